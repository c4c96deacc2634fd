// Substitute and complementary slips over the demo titles: the slip page's
// refusals, the next free number, the conversion and its undo, and the
// generated title's slip.
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Demo titles: 92281 taken back from the bank, no receipts; 92282 taken
// back, 2000.00 received; 92201 billed, still at the bank.
class BoletoComplementar : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
    }
    void TearDown() override {
        if (browse) browse->free();
        BibliotecaReceber::TearDown();
    }
    // The title window on `chave`, its slip page shown; `acao` runs, then it closes.
    void mostra(int chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao) {
        if (!browse) browse = new TF_Titulo_Receber_Novo(nullptr);
        db::Query& q = browse->Q_Titulo_Receber;
        q.close();
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
        q.open();
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1->setActivePage(d.tsBoleto);
            d.PageControl1Change(nullptr);
            acao(d);
            if (d.MainTable->state() != db::State::Browse) d.MainTable->cancel();
            click(d, QStringLiteral("B_Sair"));
        });
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(q);
        runner.verify();
    }
    QString gerados(int origem) {
        return render(db.rows("SELECT T.NUMERO_TITULO, T.VALOR, T.CODIGO_CLIENTE, T.SEQUENCIAL_CONTA_CORRENTE, "
                              "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') FROM ZELTA_FIN.TITULO_RECEBER T "
                              "WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT D.SEQUENCIAL_TITULO_DESTINO FROM "
                              "ZELTA_FIN.ITEM_CONVERSAO_RECEBER O, ZELTA_FIN.ITEM_CONVERSAO_RECEBER D WHERE "
                              "O.SEQUENCIAL_TITULO_ORIGEM = :T AND O.ORIGEM = 'B' AND D.SEQUENCIAL_CONVERSAO = "
                              "O.SEQUENCIAL_CONVERSAO AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL)",
                              params({{QStringLiteral("T"), origem}})));
    }
    QString hoje(int dias = 0) {
        return db.value("SELECT TO_CHAR(TRUNC(SYSDATE) + :D, 'DD/MM/YYYY') FROM DUAL", params({{QStringLiteral("D"), dias}}))
            .toString();
    }
    TestModalRunner runner;
    TF_Titulo_Receber_Novo* browse = nullptr;
};

} // namespace

TEST(NumeroTitulo, SplitAroundTheInstalmentSeparator) {
    const struct {
        const char* numero;
        char separador;
        const char* prefixo;
        qint64 parcela;
    } casos[] = {
        {"12470-1", '-', "12470", 1},
        {"12470/12", '-', "12470", 12},   // "/" counts as the separator too
        {"12470/3", '/', "12470", 3},
        {"NF12470-A", '-', "NF12470", 1}, // no digits after it: the first instalment
    };
    for (const auto& c : casos) {
        const NumeroTituloDividido d = DivideNumeroTitulo(QString::fromLatin1(c.numero), QChar::fromLatin1(c.separador));
        EXPECT_EQ(d.prefixo, QString::fromLatin1(c.prefixo)) << c.numero;
        EXPECT_EQ(d.parcela, c.parcela) << c.numero;
        EXPECT_TRUE(d.sufixo.isEmpty()) << c.numero;
    }
}

// Each refusal of the page in its own words; nothing is converted.
TEST_F(BoletoComplementar, ThePageRefusesWhatCannotBeReplacedOrComplemented) {
    const struct {
        const char* nome;
        int titulo;
        const char* preparo;
        const char* botao;
        const char* recusa;
    } casos[] = {
        {"no slip yet", 92201, nullptr, "btnComplementar",
         "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"},
        {"substitute without a slip", 92201, nullptr, "btnSubstituirBoleto",
         "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"},
        {"complement without receipts", 92281, nullptr, "btnComplementar",
         "Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"},
        {"substitute after receipts", 92282, nullptr, "btnSubstituirBoleto",
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!"},
        {"still at the bank", 92281, "DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = 92284",
         "btnSubstituirBoleto",
         "Operação não permitida! O título não possui a instrução (2) de retirada do banco. Por favor verifique!"},
        {"complement, still at the bank", 92282, "DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = 92285",
         "btnComplementar",
         "Operação não permitida! O título não possui a instrução (2) de retirada do banco, ou já está baixado. Por favor "
         "verifique!"},
        {"itself a substitute", 92283,
         "BEGIN INSERT INTO ZELTA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_DESTINO, ORIGEM) VALUES (92289, 92271, 92283, 'B'); INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO "
         "(ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, ORIGEM) VALUES (92290, 92283, 'b.pdf', 'M'); END;",
         "btnSubstituirBoleto",
         "Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto ou Complementar! "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo) db.exec(QString::fromUtf8(c.preparo));
        mostra(c.titulo, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            dialogs.expect(QString::fromUtf8(c.recusa));
            click(d, QString::fromLatin1(c.botao));
            dialogs.verify();
        });
        EXPECT_TRUE(gerados(c.titulo).isEmpty());
    }
}

// "Substituir" on the overdue title taken back: the next free number, today's
// due date and the updated value are proposed; the conversion makes the new
// title, settles the old one, and undo brings it back.
TEST_F(BoletoComplementar, ASubstituteIsConvertedAndUndone) {
    mostra(92281, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& j) {
                EXPECT_EQ(j.caption(), QStringLiteral("Título a Receber Detalhe - Boleto Substituto"));
                EXPECT_EQ(j.edtTitulo->text(), QStringLiteral("12470-3"));
                EXPECT_EQ(j.edtBanco->text(), QStringLiteral("341"));
                EXPECT_EQ(j.edtContaCorrente->text(), QStringLiteral("45877"));
                // 7389.65 + 2% fine 147.79 + 5 days of 2.46.
                EXPECT_EQ(j.txtValor->text(), QStringLiteral("7.549,74"));
                EXPECT_FALSE(j.b_detalhe->isEnabled());
                EXPECT_FALSE(j.b_imprime->isEnabled());
                EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.png")));
                dialogs.expectMatch(QStringLiteral("^Conversão realizada com sucesso! Gerado a Chave \\d+$"));
                click(j, QStringLiteral("B_Gravar"));
                dialogs.verify();
                EXPECT_EQ(j.B_Gravar->text(), QStringLiteral("&Desfazer"));
                EXPECT_TRUE(j.b_detalhe->isEnabled() && j.b_imprime->isEnabled());
                EXPECT_EQ(gerados(92281), QStringLiteral("12470-3|7549.74|2003|34102|") + hoje());
                EXPECT_EQ(db.value("SELECT TO_CHAR(DATA_BAIXA, 'DD/MM/YYYY') FROM ZELTA_FIN.TITULO_RECEBER WHERE "
                                   "SEQUENCIAL_TITULO_RECEBER = 92281")
                              .toString(),
                          hoje());
                runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza& v) {
                    EXPECT_EQ(find<QLabel>(v, QStringLiteral("DBTextNUMERO_TITULO"))->text(), QStringLiteral("12470-3"));
                    EXPECT_TRUE(salvaArtefato(v, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza.png")));
                    click(v, QStringLiteral("B_Sair"));
                });
                click(j, QStringLiteral("b_detalhe"));
                dialogs.expect(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), ui::mrYes);
                dialogs.expect(QStringLiteral("Conversão desfeita com sucesso!"));
                click(j, QStringLiteral("B_Gravar"));
                dialogs.verify();
                EXPECT_EQ(j.B_Gravar->text(), QStringLiteral("&Gravar"));
                click(j, QStringLiteral("B_Sair"));
            });
        click(d, QStringLiteral("btnSubstituirBoleto"));
        runner.verify();
    });
    EXPECT_TRUE(gerados(92281).isEmpty());
    EXPECT_TRUE(db.value("SELECT DATA_BAIXA FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92281").isNull());
}

// "Complementar" of the open part (value "Aberto"): 5212.37 less the 2000.00
// received; once the new title's slip is stored, undo is refused.
TEST_F(BoletoComplementar, AComplementOfTheOpenPartAndUndoRefusedOnceItsSlipIsStored) {
    mostra(92282, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& j) {
                EXPECT_EQ(j.caption(), QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
                EXPECT_EQ(j.edtTitulo->text(), QStringLiteral("12471-2"));
                j.rbAberto->click();
                EXPECT_EQ(j.txtValor->text(), QStringLiteral("3.212,37"));
                j.edtDataVencimento->setDate(DataHoraServidor().date().addDays(10));
                dialogs.expectMatch(QStringLiteral("^Conversão realizada com sucesso!"));
                click(j, QStringLiteral("B_Gravar"));
                dialogs.verify();
                db.exec("INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                        "NOME_ARQUIVO, ORIGEM) SELECT 92299, SEQUENCIAL_TITULO_RECEBER, 'b.pdf', 'M' FROM "
                        "ZELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '12471-2'");
                dialogs.expect(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), ui::mrYes);
                dialogs.expect(QStringLiteral("Operação não permitida o boleto já foi impresso!")).type(ui::mtError);
                click(j, QStringLiteral("B_Gravar"));
                dialogs.verify();
                EXPECT_EQ(j.B_Gravar->text(), QStringLiteral("&Desfazer"));
                click(j, QStringLiteral("B_Sair"));
            });
        click(d, QStringLiteral("btnComplementar"));
        runner.verify();
    });
    EXPECT_EQ(gerados(92282), QStringLiteral("12471-2|3212.37|2004|34102|") + hoje(10));
}

// The exits refuse a bank or an account that does not exist, and the
// conversion refuses an account of another bank.
TEST_F(BoletoComplementar, BankAndAccountChecks) {
    mostra(92281, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& j) {
                j.edtBanco->setText(QStringLiteral("998"));
                dialogs.expect(QStringLiteral("Banco inválido! Verifique!")).type(ui::mtWarning);
                EXPECT_THROW(j.edtBancoExit(), Abort);
                dialogs.verify();
                j.edtBanco->setText(QStringLiteral("341"));
                j.edtContaCorrente->setText(QStringLiteral("99999"));
                dialogs.expect(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!")).type(ui::mtWarning);
                click(j, QStringLiteral("B_Gravar"));
                dialogs.verify();
                EXPECT_EQ(j.B_Gravar->text(), QStringLiteral("&Gravar"));
                click(j, QStringLiteral("B_Sair"));
            });
        click(d, QStringLiteral("btnSubstituirBoleto"));
        runner.verify();
    });
    EXPECT_TRUE(gerados(92281).isEmpty());
}

// The generated title without a stored slip prints through the slip window.
TEST_F(BoletoComplementar, TheGeneratedTitlesSlipOpensTheSlipWindow) {
    mostra(92281, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& j) {
                dialogs.expectMatch(QStringLiteral("^Conversão realizada com sucesso!"));
                click(j, QStringLiteral("B_Gravar"));
                dialogs.verify();
                const int gerado = j.Q_TituloReceberGerado.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
                runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& b) {
                    EXPECT_EQ(int(b.SequencialTitulo), gerado);
                    click(b, QStringLiteral("B_Sair"));
                });
                click(j, QStringLiteral("b_imprime"));
                runner.verify();
                click(j, QStringLiteral("B_Sair"));
            });
        click(d, QStringLiteral("btnSubstituirBoleto"));
        runner.verify();
    });
}
