// The occurrence bulletins of a return note of the earlier family, on company
// 11's demo return note 19 (300184, customer 11201, no issue date nor value
// yet) and the customer's bulletins 18401 (order paid by slip: 12.35 kg and
// 0.415 kg at 31.90, and 3 units at 17.45, worth 459.55) and 18402 (order
// paid by card: 8.4 kg without unit at 29.75, worth 249.90); 18403 has no
// items yet. And the origin-note search.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_Texto.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

core::Decimal D(const char* v) { return core::Decimal::parse(QString::fromLatin1(v)); }

class BoletinsNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("84_notas_entrada_antigas_boletins.sql"));
        // Returns carry a financial rule since last month.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_NOVA_DEV_FINANCEIRA = TRUNC(SYSDATE) - 30"));
    }
    // The bulletin search picks `boletim` (or cancels with 0) and keeps what it offered.
    void escolheBoletim(int boletim, QStringList* oferecidos = nullptr) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [boletim, oferecidos](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            if (oferecidos)
                for (p.Query.first(); !p.Query.eof(); p.Query.next()) *oferecidos << p.Query.fieldByName("Número").asString();
            if (boletim && p.Query.locate(QStringLiteral("Número"), boletim)) p.B_OK->click();
            else dlg.reject();
        });
    }
    // The bulletin's note and flag as stored.
    QString vinculo(int boletim) {
        const QList<QVariantList> r = db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA FROM "
                                                             "ZELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = %1")
                                                  .arg(boletim));
        return r.value(0).value(0).toString() + QLatin1Char('/') + r.value(0).value(1).toString();
    }
    static core::Decimal total(Detalhe& d, const char* campo) { return d.Cabecalho().fieldByName(campo).asDecimal(); }
};

// The first bulletin names the customer and today as issue date, sets the
// products and the total to its value and saves the note before the link;
// the second, card-paid, adds its value and holds the rule on "Reembolso";
// removing it takes its value off, frees it and opens the rule again.
TEST_F(BoletinsNotaEntradaAntiga, FirstAndSecondBulletinAndRemovingOne) {
    altera(300184, [&](Detalhe& d) {
        ASSERT_TRUE(d.GroupBox6->isVisibleTo(d.TabSheetDados));
        ASSERT_TRUE(d.SpeedButton8->isEnabled());
        ASSERT_TRUE(d.GRB_RegraFinanceira->isVisibleTo(d.TabSheetDados));
        d.Cabecalho().fieldByName("CODIGO_CLIENTE").setValue(11201);
        escolheBoletim(18401);
        ui::performClick(d.SpeedButton8);
        dialogs.verify();
        EXPECT_EQ(d.Cabecalho().fieldByName("CODIGO_CLIENTE").asInteger(), 11201);
        EXPECT_EQ(d.Cabecalho().fieldByName("DATA_EMISSAO").asDateTime().date(), QDate::currentDate());
        EXPECT_EQ(total(d, "TOTAL_PRODUTOS"), D("459.55"));
        EXPECT_EQ(total(d, "VALOR_TOTAL"), D("459.55"));
        EXPECT_EQ(vinculo(18401), QStringLiteral("300184/1"));
        // The first link saved the note.
        EXPECT_EQ(db::values::toDecimal(valor(QStringLiteral(
                      "SELECT TOTAL_PRODUTOS FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300184"))),
                  D("459.55"));
        EXPECT_TRUE(d.cxDB_RegraFinanceira->isEnabled());
        escolheBoletim(18402);
        ui::performClick(d.SpeedButton8);
        dialogs.verify();
        EXPECT_EQ(total(d, "TOTAL_PRODUTOS"), D("709.45"));
        EXPECT_EQ(total(d, "VALOR_TOTAL"), D("709.45"));
        EXPECT_EQ(vinculo(18402), QStringLiteral("300184/1"));
        EXPECT_EQ(d.Q_BO.recordCount(), 2);
        EXPECT_EQ(d.Cabecalho().fieldByName("REGRA_FINANCEIRA_DEVOLUCAO").asString(), QStringLiteral("R"));
        EXPECT_FALSE(d.cxDB_RegraFinanceira->isEnabled());
        escolhe(d, d.TabSheetDados);
        salvaImagem(*d.GroupBox6, QStringLiteral("TF_Nota_Entrada_Detalhe_Boletim.png"));
        ASSERT_TRUE(d.Q_BO.locate(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), 18402));
        dialogs.expect(QStringLiteral("Deseja excluir o registro selecionado?"), ui::mrNo);
        ui::performClick(d.SpeedButton9);
        EXPECT_EQ(d.Q_BO.recordCount(), 2);
        ASSERT_TRUE(d.Q_BO.locate(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), 18402));
        dialogs.expect(QStringLiteral("Deseja excluir o registro selecionado?"), ui::mrYes);
        ui::performClick(d.SpeedButton9);
        dialogs.verify();
        EXPECT_EQ(total(d, "TOTAL_PRODUTOS"), D("459.55"));
        EXPECT_EQ(total(d, "VALOR_TOTAL"), D("459.55"));
        EXPECT_EQ(vinculo(18402), QStringLiteral("/0"));
        EXPECT_EQ(d.Q_BO.recordCount(), 1);
        EXPECT_TRUE(d.cxDB_RegraFinanceira->isEnabled());
        d.Cabecalho().cancel();
    });
}

// Only the customer's free bulletins of the company are offered; a bulletin
// without items is refused and nothing is linked; cancelling the search still
// recomputes the note's value; an imported note keeps its values while its
// bulletins are linked and unlinked.
TEST_F(BoletinsNotaEntradaAntiga, WhatIsOfferedAndWhatIsRefused) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, "
                           "CODIGO_CLIENTE, CODIGO_EMPRESA, OPERACAO, NOTA_ENTRADA) VALUES (18404, TRUNC(SYSDATE), 18401, "
                           "11201, 11, 'R', 0)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, "
                           "CODIGO_CLIENTE, CODIGO_EMPRESA, OPERACAO, NOTA_ENTRADA) VALUES (18405, TRUNC(SYSDATE), 18401, "
                           "11201, 10, 'P', 0)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DATA_EMISSAO = TRUNC(SYSDATE) WHERE SEQUENCIAL_NOTA_ENTRADA = 300184"));
    altera(300184, [&](Detalhe& d) {
        QStringList oferecidos;
        escolheBoletim(18403, &oferecidos);
        dialogs.expect(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "))
            .type(ui::mtWarning);
        ui::performClick(d.SpeedButton8);
        dialogs.verify();
        EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("18401"), QStringLiteral("18402"), QStringLiteral("18403")}));
        EXPECT_EQ(vinculo(18403), QStringLiteral("/0"));
        EXPECT_TRUE(d.Q_BO.isEmpty());
        // A cancelled search: the note's value comes from its items and values again.
        d.Cabecalho().fieldByName("VALOR_TOTAL").setAsDecimal(D("12.34"));
        escolheBoletim(0);
        ui::performClick(d.SpeedButton8);
        EXPECT_EQ(total(d, "VALOR_TOTAL"), D("0"));
        d.Cabecalho().cancel();
    });
    F_Nota_Entrada->free();
    // Issued yesterday: its key carries yesterday's year and month (another month on the 1st).
    QString chave = valor(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA "
                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = 300184"))
                        .toString();
    chave = chave.left(2) + QDate::currentDate().addDays(-1).toString(QStringLiteral("yyMM")) + chave.mid(6, 37);
    chave += DigitoModulo11(chave, 9, false);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1, DATA_EMISSAO = TRUNC(SYSDATE) - 1, "
                           "TOTAL_PRODUTOS = 700, VALOR_TOTAL = 700, CHAVE_ACESSO_NFE = '%1' "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 300184")
                .arg(chave));
    altera(300184, [&](Detalhe& d) {
        escolheBoletim(18401);
        ui::performClick(d.SpeedButton8);
        dialogs.verify();
        EXPECT_EQ(vinculo(18401), QStringLiteral("300184/1"));
        EXPECT_EQ(total(d, "TOTAL_PRODUTOS"), D("700"));
        EXPECT_EQ(d.Cabecalho().fieldByName("DATA_EMISSAO").asDateTime().date(), QDate::currentDate().addDays(-1));
        dialogs.expect(QStringLiteral("Deseja excluir o registro selecionado?"), ui::mrYes);
        ui::performClick(d.SpeedButton9);
        dialogs.verify();
        EXPECT_EQ(vinculo(18401), QStringLiteral("/0"));
        EXPECT_EQ(total(d, "TOTAL_PRODUTOS"), D("700"));
        d.Cabecalho().cancel();
    });
}

// A link the database refuses: the bulletin stays free, the note's products
// and total go back to what they were, and the clerk is told why.
TEST_F(BoletinsNotaEntradaAntiga, ARefusedLinkIsUndone) {
    altera(300184, [&](Detalhe& d) {
        d.Cabecalho().fieldByName("CODIGO_CLIENTE").setValue(11201);
        escolheBoletim(18401);
        ui::performClick(d.SpeedButton8);
        dialogs.verify();
        ASSERT_EQ(total(d, "VALOR_TOTAL"), D("459.55"));
        // Sales holds bulletin 18402 under review: the database refuses to link it, but lets it be freed.
        ASSERT_EQ(db.execNativo("CREATE TRIGGER RECUSA_18402 BEFORE UPDATE ON \"ZELTA_VEN.BOLETIM_OCORRENCIA_DEV\" "
                                "WHEN OLD.ID_BOLETIM_OCORRENCIA_DEV = 18402 AND NEW.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL "
                                "BEGIN SELECT RAISE(ABORT, 'ORA-20001: Boletim em revisão pelo comercial'); END"),
                  QString());
        escolheBoletim(18402);
        dialogs.expectMatch(QStringLiteral("^Problemas ao adicionar o B\\.O\\.! .*Boletim em revisão pelo comercial"))
            .type(ui::mtError);
        ui::performClick(d.SpeedButton8);
        dialogs.verify();
        EXPECT_EQ(vinculo(18402), QStringLiteral("/0"));
        EXPECT_EQ(vinculo(18401), QStringLiteral("300184/1"));
        EXPECT_EQ(d.Q_BO.recordCount(), 1);
        EXPECT_EQ(total(d, "TOTAL_PRODUTOS"), D("459.55"));
        EXPECT_EQ(total(d, "VALOR_TOTAL"), D("459.55"));
        // The card-paid bulletin never got in: the rule stays open.
        EXPECT_TRUE(d.cxDB_RegraFinanceira->isEnabled());
        d.Cabecalho().cancel();
    });
    EXPECT_EQ(db::values::toDecimal(valor(QStringLiteral(
                  "SELECT VALOR_TOTAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300184"))),
              D("459.55"));
}

// A bulletin linked to a live note is refused by name; one of a cancelled note is free.
TEST_F(BoletinsNotaEntradaAntiga, ABulletinOfALiveNoteIsRefused) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 300183 "
                           "WHERE ID_BOLETIM_OCORRENCIA_DEV = 18401"));
    altera(300184, [&](Detalhe& d) {
        dialogs.expect(QStringLiteral("Este B.O. já está cadastrado para a Nota Fiscal de Nº 12. Verifique esta Nota "
                                      "Fiscal ou selecione um novo B.O. !"))
            .type(ui::mtWarning);
        EXPECT_THROW(d.PesquisaBO(18401), Abort);
        dialogs.verify();
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = 300183"));
        EXPECT_NO_THROW(d.PesquisaBO(18401));
        EXPECT_NO_THROW(d.PesquisaBO(18402));
        d.Cabecalho().cancel();
    });
}

// The origin note: by the customer on a customer's note, by the supplier on a
// supplier's; the chosen note's number and series fill the origin fields.
TEST_F(BoletinsNotaEntradaAntiga, TheOriginNoteSearchByCustomerAndBySupplier) {
    const auto escolheNota = [&](int chave, QStringList* oferecidas) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [chave, oferecidas](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) *oferecidas << p.Query.fieldByName("Chave NF").asString();
            if (p.Query.locate(QStringLiteral("Chave NF"), chave)) p.B_OK->click();
            else dlg.reject();
        });
    };
    altera(300184, [&](Detalhe& d) {
        QStringList oferecidas;
        escolheNota(300183, &oferecidas);
        ui::performClick(d.b_NF_Origem);
        oferecidas.sort();
        EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("300183"), QStringLiteral("300184")}));
        EXPECT_EQ(d.Cabecalho().fieldByName("NOTA_COMPLEMENTO").asString(), QStringLiteral("12"));
        EXPECT_EQ(d.Cabecalho().fieldByName("SERIE_COMPLEMENTO").asString(), QStringLiteral("2"));
        EXPECT_EQ(d.Cabecalho().fieldByName("CODIGO_CLIENTE").asInteger(), 11201);
        d.Cabecalho().cancel();
    });
    F_Nota_Entrada->free();
    altera(300001, [&](Detalhe& d) {
        QStringList oferecidas;
        escolheNota(300005, &oferecidas);
        ui::performClick(d.b_NF_Origem);
        oferecidas.sort();
        EXPECT_TRUE(oferecidas.contains(QStringLiteral("300005")));
        EXPECT_FALSE(oferecidas.contains(QStringLiteral("300002")));  // another supplier's
        EXPECT_FALSE(oferecidas.contains(QStringLiteral("300184")));  // a customer's
        EXPECT_EQ(d.Cabecalho().fieldByName("NOTA_COMPLEMENTO").asString(), QStringLiteral("50188"));
        EXPECT_EQ(d.Cabecalho().fieldByName("CODIGO_FORNECEDOR").asInteger(), 11101);
        d.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
