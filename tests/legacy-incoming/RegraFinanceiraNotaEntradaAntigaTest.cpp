// The earlier incoming note's return rules: the entry and issue dates locked
// while bulletins are linked to a note that prints its return invoice, the
// financial rule a return with bulletins must choose before closing, the
// note's bulletins as listed, and the company a title row may keep.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

// The salt note 300001, entered yesterday, under a category that asks for
// occurrence bulletins.
class RegraFinanceiraNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1 WHERE CODIGO_CATEGORIA "
                 "= 1101",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                 "SEQUENCIAL_PEDIDO) "
                 "VALUES (98101, 11, 40127, 98011)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (98102, "
                 "11, 40133)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // A bulletin of the note: its order's invoice, or for option "C" the one it names.
    void boletim(int id, const char* operacao, const char* opcao = "null", const char* notaSaida = "null") {
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, DATA, "
                    "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, OPERACAO, OPCAO_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, "
                    "SEQUENCIAL_NOTA_ENTRADA) VALUES (%1, 'A', TRUNC(SYSDATE) - 3, 98011, 11, '%2', %3, %4, 300001)")
                    .arg(id)
                    .arg(QLatin1String(operacao))
                    .arg(QLatin1String(opcao))
                    .arg(QLatin1String(notaSaida)));
    }
    static void entra(QWidget* w) { ui::ControlEvents::of(w)->onEnter(); }
};

// Bulletins of operation "R" are never the note's; an option "C" bulletin is
// listed with the invoice it names as well as its order's.
TEST_F(RegraFinanceiraNotaEntradaAntiga, TheNotesBulletinsAreListedWithTheirInvoices) {
    boletim(98001, "P");
    boletim(98002, "R");
    boletim(98003, "I", "'C'", "98102");
    altera(300001, [&](Detalhe& d) {
        QStringList linhas;
        for (int i = 0; i < d.Q_BO.rowCount(); ++i)
            linhas << d.Q_BO.atRow(i, [&d] {
                return d.Q_BO.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").asString() + QLatin1Char('|') +
                       d.Q_BO.fieldByName("NOTA_SAIDA").asString() + QLatin1Char('|') +
                       d.Q_BO.fieldByName("TIPO_DEVOLUCAO").asString();
            });
        EXPECT_EQ(linhas, (QStringList{QStringLiteral("98001|40127|Parcial"), QStringLiteral("98003|40127|Integral"),
                                       QStringLiteral("98003|40133|Integral")}));
    });
}

TEST_F(RegraFinanceiraNotaEntradaAntiga, DatesAreLockedWhileBulletinsAreLinkedToANoteThatPrintsItsReturn) {
    const struct {
        const char* caso;
        bool comBoletim;
        int imprime;
        bool trava;
    } casos[] = {
        {"bulletin, prints its return", true, 1, true},
        {"bulletin, prints nothing", true, 0, false},
        {"no bulletin", false, 1, false},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV"));
        if (c.comBoletim) boletim(98001, "P");
        db.exec(
            QStringLiteral(
                "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPRIME_NOTA_DEVOLUCAO = %1 WHERE CODIGO_CATEGORIA = 1101")
                .arg(c.imprime));
        altera(300001, [&](Detalhe& d) {
            ASSERT_EQ(d.solicitarBoletimOcorrencia, 1) << c.caso;
            const struct {
                ui::DBDateEdit* data;
                const char* nome;
            } datas[] = {{d.DBDateEdit1, "Data de Entrada"}, {d.DBDateEdit2, "Data de Emissão"}};
            for (const auto& x : datas) {
                x.data->setReadOnly(!c.trava);
                if (c.trava)
                    dialogs.expect(
                        QStringLiteral("Não é possível alterar a \"") + QString::fromUtf8(x.nome) +
                        QStringLiteral("\", pois existe Boletim de Ocorrencia vinculado na Nota de Entrada "));
                entra(x.data);
                dialogs.verify();
                EXPECT_EQ(x.data->isReadOnly(), c.trava) << c.caso << " " << x.nome;
            }
        });
    }
}

// From the start of the returns' financial rule on, the rule group shows once
// the entry date is left; then a note with bulletins may not close without a
// rule chosen.
TEST_F(RegraFinanceiraNotaEntradaAntiga, AReturnWithBulletinsMustChooseItsFinancialRule) {
    boletim(98001, "P");
    const struct {
        const char* caso;
        const char* inicio; // days after today the rule starts
        const char* regra;
        bool recusa;
    } casos[] = {
        {"rule in force, none chosen", "-30", "NULL", true},
        {"rule in force, compensation", "-30", "'C'", false},
        {"rule starts after the entry", "5", "NULL", false},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_NOVA_DEV_FINANCEIRA = TRUNC(SYSDATE) + %1")
                    .arg(QLatin1String(c.inicio)));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = %1 WHERE "
                               "SEQUENCIAL_NOTA_ENTRADA = 300001")
                    .arg(QLatin1String(c.regra)));
        altera(300001, [&](Detalhe& d) {
            d.GRB_RegraFinanceira->setVisible(false);
            d.DBDateEdit1Exit(d.DBDateEdit1);
            EXPECT_EQ(d.GRB_RegraFinanceira->isVisibleTo(&d), !QLatin1String(c.inicio).startsWith(QLatin1Char('5')))
                << c.caso;
            if (c.recusa) {
                salvaImagem(d, QStringLiteral("nota_entrada_antiga_regra_financeira.png"));
                dialogs.expect(QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"));
                EXPECT_THROW(d.VerificaRegraFinanceira(), Abort) << c.caso;
                dialogs.verify();
            } else {
                EXPECT_NO_THROW(d.VerificaRegraFinanceira()) << c.caso;
            }
        });
    }
}

// A title row keeps its company only when the user may see it: the clerk
// works with companies 10 and 11, not with 12.
TEST_F(RegraFinanceiraNotaEntradaAntiga, ATitleRowKeepsOnlyACompanyTheUserMaySee) {
    for (const char* sql : {"DELETE FROM ZELTA.USUARIO_EMPRESA",
                            "INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)",
                            "INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 11)"})
        db.exec(QString::fromUtf8(sql));
    const struct {
        int empresa;
        QVariant esperado;
    } casos[] = {{11, 11}, {12, QVariant()}};
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 93021"));
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                    "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES "
                    "(93021, %1, 11101, '50211', TRUNC(SYSDATE), TRUNC(SYSDATE) + 28, 4631.27, 'M', 300001)")
                    .arg(c.empresa));
        altera(300001, [&](Detalhe& d) {
            escolhe(d, d.TabSheetCusto);
            ASSERT_EQ(d.Q_Titulo_Pagar.recordCount(), 1);
            d.Q_Titulo_Pagar.edit();
            d.Q_Titulo_Pagar.post();
            const QVariant empresa = d.Q_Titulo_Pagar.fieldByName("CODIGO_EMPRESA").value();
            if (c.esperado.isValid())
                EXPECT_EQ(empresa.toInt(), c.esperado.toInt()) << c.empresa;
            else
                EXPECT_TRUE(empresa.isNull()) << c.empresa;
            d.Q_Titulo_Pagar.cancelUpdates();
        });
        // Nothing was written: the grid only keeps its rows in memory.
        EXPECT_EQ(valor(QStringLiteral(
                            "SELECT CODIGO_EMPRESA FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 93021"))
                      .toInt(),
                  c.empresa);
    }
}

} // namespace
} // namespace zelta::test
