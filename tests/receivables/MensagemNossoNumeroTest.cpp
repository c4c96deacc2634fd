// The nosso-número range check and its dialog: when the number about to be
// drawn reaches or passes the limit, or comes within the account's warning
// margin, the clerk reads the range dialog; only a number past the limit
// answers that the range ran out.
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_MensagemNossoNumero.h"
#include "tests/receivables/AvisoFaixaNossoNumero.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Bank 237 numbers by account; bank 341 by bank (its own range).
// Account 300 is 237's, account 400 is 341's.
class FaixaNossoNumero : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, TIPO_NUMERACAO_BOLETO) "
                 "VALUES (237, 'BRADESCO', 300, 'C')",
                 "INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, TIPO_NUMERACAO_BOLETO) "
                 "VALUES (341, 'ITAÚ', 400, 'B')",
                 "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
                 "NOME) "
                 "VALUES (300, 237, '0012345', '6', 'FRIGORÍFICO COBRANÇA')",
                 "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
                 "NOME) "
                 "VALUES (400, 341, '98765', '4', 'ITAÚ COBRANÇA')",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The range of `banco`'s numbering: the next number, the limit, the margin and the warning flag.
    void faixa(int banco, const char* proximo, const char* limite, const char* resta, int avisa) {
        const QString tabela = banco == 341
                                   ? QStringLiteral("ZELTA_FIN.BANCO WHERE CODIGO_BANCO = 341")
                                   : QStringLiteral("ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 300");
        db.exec(
            QStringLiteral("UPDATE %1")
                .arg(tabela)
                .replace(
                    QStringLiteral(" WHERE"),
                    QStringLiteral(" SET PROXIMO_NOSSO_NUMERO = %1, NOSSO_NUMERO_FIM = %2, QUANTIDADE_RESTA_MSG = %3, "
                                   "FLAG_MENSAGEM = %4 WHERE")
                        .arg(QString::fromLatin1(proximo), QString::fromLatin1(limite), QString::fromLatin1(resta))
                        .arg(avisa)));
    }
    TestModalRunner runner;
};

const QString kFim = QStringLiteral("\n\nEntre em contato com o Banco BRADESCO, para obter uma nova faixa.");

TEST_F(FaixaNossoNumero, WarnsAtAndPastTheLimitAndWithinTheMargin) {
    const struct {
        const char *caso, *proximo, *limite, *resta;
        int avisa;
        bool acabou;
        const char* aviso; // nullptr: no dialog
    } casos[] = {
        {"no limit", "1000", "NULL", "10", 1, false, nullptr},
        {"far from the limit", "1000", "1099", "10", 1, false, nullptr},
        // The last number used (next - 1) plus the margin reaches the limit.
        {"margin reached", "1090", "1099", "10", 1, false,
         "A faixa de nosso-número atual da conta corrente 0012345-6(FRIGORÍFICO COBRANÇA) está acabando!!\n"
         "Nosso-Número: \n Atual  -> 1090\n Limite -> 1099"},
        {"one short of the margin", "1089", "1099", "10", 1, false, nullptr},
        {"margin reached, warning off", "1090", "1099", "10", 0, false, nullptr},
        {"margin not set", "1098", "1099", "NULL", 1, false, nullptr},
        // The limit itself is still drawn: warned, not run out.
        {"next is the limit", "1099", "1099", "10", 0, false,
         "A faixa de nosso-número da conta corrente 0012345-6(FRIGORÍFICO COBRANÇA) acabou!\n"
         "Nosso-Número: \n Atual  -> 1099\n Limite -> 1099"},
        {"past the limit", "1100", "1099", "10", 0, true,
         "A faixa de nosso-número da conta corrente 0012345-6(FRIGORÍFICO COBRANÇA) acabou!\n"
         "Nosso-Número: \n Atual  -> 1100\n Limite -> 1099"},
        // Seventeen digits (Caixa's "14" ahead of fifteen) are kept exactly.
        {"seventeen digits", "14000000000000003", "14000000000000002", "0", 0, true,
         "A faixa de nosso-número da conta corrente 0012345-6(FRIGORÍFICO COBRANÇA) acabou!\n"
         "Nosso-Número: \n Atual  -> 14000000000000003\n Limite -> 14000000000000002"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        faixa(237, c.proximo, c.limite, c.resta, c.avisa);
        QStringList avisos;
        if (c.aviso) esperaAvisoFaixa(runner, avisos);
        EXPECT_EQ(AcabouFaixaNN(237, 300), c.acabou);
        runner.verify();
        if (c.aviso) {
            ASSERT_EQ(avisos.size(), 1);
            EXPECT_EQ(avisos[0], QString::fromUtf8(c.aviso) + kFim);
        }
    }
}

TEST_F(FaixaNossoNumero, ABankThatNumbersItselfIsNamedWithoutTheAccount) {
    faixa(341, "5001", "5000", "0", 0);
    QStringList avisos;
    esperaAvisoFaixa(runner, avisos);
    EXPECT_TRUE(AcabouFaixaNN(341, 400));
    runner.verify();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(avisos[0],
              QStringLiteral("A faixa de nosso-número acabou!\nNosso-Número: \n Atual  -> 5001\n Limite -> 5000"
                             "\n\nEntre em contato com o Banco ITAÚ, para obter uma nova faixa."));

    faixa(341, "4996", "5000", "5", 1);
    esperaAvisoFaixa(runner, avisos);
    EXPECT_FALSE(AcabouFaixaNN(341, 400));
    runner.verify();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[1].startsWith(QStringLiteral("A faixa de nosso-número atual está acabando!!\n")))
        << avisos[1].toStdString();
}

TEST_F(FaixaNossoNumero, AnUnknownAccountOrAFailingReadWarnsNothing) {
    faixa(237, "1100", "1099", "0", 0);
    EXPECT_FALSE(AcabouFaixaNN(237, 999));
    EXPECT_FALSE(AcabouFaixaNN(104, 300));
    // A bank code that is no number makes the read fail: swallowed, no dialog.
    EXPECT_FALSE(AcabouFaixaNN(QStringLiteral("x'; DROP"), 300));
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_TRUE(runner.shown().isEmpty());
}

// The dialog itself: its caption, the account it is about, the fixed note and its one button.
TEST_F(FaixaNossoNumero, TheDialogShowsTheMessageForTheAccountAndClosesOnOk) {
    faixa(237, "1095", "1099", "10", 1);
    bool viu = false;
    runner.expectForm<TF_MensagemNossoNumero>([&](TF_MensagemNossoNumero& j) {
        viu = true;
        EXPECT_EQ(j.caption(), QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
        EXPECT_EQ(j.SeqNumeroConta.toInt(), 300);
        EXPECT_TRUE(j.lblMensagem->text().contains(QStringLiteral("está acabando!!")));
        EXPECT_TRUE(j.lblMensagem->wordWrap());
        EXPECT_EQ(j.lblMensagem->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        EXPECT_TRUE(j.lblObservacao->text().contains(QStringLiteral("\"Exibir aviso de término da faixa\"")));
        EXPECT_EQ(j.lblObservacao->text().count(u'\n'), 2);
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_MensagemNossoNumero.png")));
        click(j, QStringLiteral("btnOk"));
        EXPECT_EQ(j.modalResult(), ui::mrOk);
    });
    EXPECT_FALSE(AcabouFaixaNN(237, 300));
    runner.verify();
    EXPECT_TRUE(viu);
}

} // namespace
