// The purchase orders an earlier incoming invoice delivers, on company 11's
// demo note 300001 (supplier 11101, one item of 205 of material 11001) and
// the demo orders OC-7301 (of the supplier's Dourados branch) and OC-7302
// (of the head office): linking through "Detalhes Ordem Compra", the checks
// of the link, and unlinking with the received quantities brought up to date.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_Erro.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Ordem.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Ordem = TF_Nota_Entrada_Detalhe_Ordem;

const QString kItens = QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?");

class OrdensCompraNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("76_notas_entrada_antigas_ordens.sql"));
    }
    int links(int nota) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                         .arg(nota))
            .toInt();
    }
    QString recebida(int item) {
        return valor(QStringLiteral("SELECT QUANTIDADE_RECEBIDA FROM ZELTA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = %1").arg(item))
            .toString();
    }
    // "Adiciona" of the group, answering the items question, with `acao` on the dialog.
    void adiciona(Detalhe& d, const std::function<void(Ordem&)>& acao) {
        dialogs.expect(kItens, ui::mrYes);
        runner.expectForm<Ordem>([&](Ordem& o) {
            acao(o);
            if (o.isVisible()) {
                if (d.Q_Ordem_Compra_Entregue.state() != db::State::Browse) d.Q_Ordem_Compra_Entregue.cancel();
                o.close();
            }
        });
        ui::performClick(d.b_add_ordem);
    }
};

// A branch's order typed with blanks around its number is found (same head
// office), shows its date and value, and is stored with the order's key.
TEST_F(OrdensCompraNotaEntradaAntiga, ABranchsOrderIsLinkedByItsTrimmedNumber) {
    altera(300001, [&](Detalhe& d) {
        adiciona(d, [&](Ordem& o) {
            d.Q_Ordem_Compra_Entregue.fieldByName("NUMERO_ORDEM").setAsString(QStringLiteral("  OC-7301 "));
            o.DBEdit1Exit(o.DBEdit1);
            EXPECT_EQ(o.Edit4->text(), QStringLiteral("2.537,40"));
            salvaImagem(o, QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem.png"));
            ui::performClick(o.B_Grava);
        });
        dialogs.verify();
        EXPECT_EQ(d.Q_Ordem_Compra_Entregue.recordCount(), 1);
        EXPECT_EQ(d.Q_Ordem_Compra_Entregue.fieldByName("NUMERO_ORDEM").asString(), QStringLiteral("OC-7301"));
        EXPECT_TRUE(d.b_exclui_ordem->isEnabled());
        escolhe(d, d.TabSheetDados);
        salvaImagem(*d.GroupBox1, QStringLiteral("TF_Nota_Entrada_Detalhe_OrdemCompra.png"));
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT NUMERO_ORDEM_COMPRA FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                  .toInt(),
              7301);
    EXPECT_EQ(db::values::toDecimal(valor(QStringLiteral("SELECT VALOR FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))),
              core::Decimal::parse(QStringLiteral("2537.40")));
}

// The link's refusals: an order of another supplier, the one-order rule at
// the post and at the button, and an order issued after the note where the
// category checks it.
TEST_F(OrdensCompraNotaEntradaAntiga, TheLinksChecks) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET CODIGO_FORNECEDOR = 11102 WHERE NUMERO_ORDEM_COMPRA = 7302"));
    altera(300001, [&](Detalhe& d) {
        adiciona(d, [&](Ordem& o) {
            d.Q_Ordem_Compra_Entregue.fieldByName("NUMERO_ORDEM").setAsString(QStringLiteral("OC-7302"));
            dialogs.expect(QStringLiteral("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !"))
                .type(ui::mtError);
            EXPECT_THROW(d.Q_Ordem_Compra_Entregue.post(), Abort);
            d.Q_Ordem_Compra_Entregue.cancel();
            o.close();
        });
    });
    EXPECT_EQ(links(300001), 0);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET CODIGO_FORNECEDOR = 11101 WHERE NUMERO_ORDEM_COMPRA = 7302"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    F_Nota_Entrada->free();
    altera(300001, [&](Detalhe& d) {
        const QString nota = d.Cabecalho().fieldByName("DATA_EMISSAO").asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        const QString ordem = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        adiciona(d, [&](Ordem& o) {
            d.Q_Ordem_Compra_Entregue.fieldByName("NUMERO_ORDEM").setAsString(QStringLiteral("OC-7302"));
            dialogs.expect(QStringLiteral("A emissão da ordem compra (") + ordem +
                           QStringLiteral(") não pode ser maior que a emissão da nota (") + nota + QStringLiteral(") !"))
                .type(ui::mtError);
            EXPECT_THROW(d.Q_Ordem_Compra_Entregue.post(), Abort);
            d.Q_Ordem_Compra_Entregue.cancel();
            o.close();
        });
    });
    EXPECT_EQ(links(300001), 0);
    // One order per note: the second is refused at the button.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, PERMITE_VARIAS_ORDENS_COMPRA) VALUES (11, 0)"));
    F_Nota_Entrada->free();
    altera(300002, [&](Detalhe& d) {
        ASSERT_EQ(d.Q_Ordem_Compra_Entregue.recordCount(), 1);
        dialogs.expect(kItens, ui::mrYes);
        dialogs.expect(QStringLiteral("Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite "
                                      "Várias Ordens de Compra para a mesma nota fiscal. Por favor verifique."))
            .type(ui::mtError);
        ui::performClick(d.b_add_ordem);
        dialogs.verify();
        // The demo's note with divergences asks before it closes.
        dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
        d.close();
    });
    EXPECT_EQ(links(300002), 1);
}

// Mended: unlinking asks first, and No changes nothing; Yes deletes the link
// and then brings the order's received quantity up to date, in one transaction.
TEST_F(OrdensCompraNotaEntradaAntiga, UnlinkingAsksFirstAndThenUpdatesTheOrder) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
                           "NUMERO_ORDEM_COMPRA, DATA_EMISSAO, VALOR) VALUES (300001, EXTRACT(YEAR FROM SYSDATE), 7302, "
                           "TRUNC(SYSDATE), 5125)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = 205 WHERE ID_ITEM_COMPRA = 73021"));
    altera(300001, [&](Detalhe& d) {
        ASSERT_EQ(d.Q_Ordem_Compra_Entregue.recordCount(), 1);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        ui::performClick(d.b_exclui_ordem);
        dialogs.verify();
        EXPECT_EQ(links(300001), 1);
        EXPECT_EQ(recebida(73021), QStringLiteral("205"));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(d.b_exclui_ordem);
        dialogs.verify();
        EXPECT_TRUE(d.Q_Ordem_Compra_Entregue.isEmpty());
    });
    EXPECT_EQ(links(300001), 0);
    EXPECT_EQ(recebida(73021), QStringLiteral("0"));
}

// The unlink and the orders' refresh are one piece of work: when the database
// refuses the refresh, the link stays, the received quantity is untouched and
// the group still lists the order.
TEST_F(OrdensCompraNotaEntradaAntiga, ARefusedOrderRefreshKeepsTheLink) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
                           "NUMERO_ORDEM_COMPRA, DATA_EMISSAO, VALOR) VALUES (300001, EXTRACT(YEAR FROM SYSDATE), 7302, "
                           "TRUNC(SYSDATE), 5125)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = 205 WHERE ID_ITEM_COMPRA = 73021"));
    // Purchasing holds the order's items under audit: the refresh cannot write them.
    ASSERT_EQ(db.execNativo("CREATE TRIGGER AUDITA_73021 BEFORE UPDATE ON \"ZELTA_MAT.ITEM_COMPRA\" "
                            "WHEN OLD.ID_ITEM_COMPRA = 73021 "
                            "BEGIN SELECT RAISE(ABORT, 'ORA-20001: Ordem de compra em auditoria'); END"),
              QString());
    altera(300001, [&](Detalhe& d) {
        ASSERT_EQ(d.Q_Ordem_Compra_Entregue.recordCount(), 1);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        QString erro;
        runner.expectForm<TF_Erro>([&erro](TF_Erro& f) {
            erro = f.sMensagemTecnica;
            f.SpeedButton1->click();
        });
        ui::performClick(d.b_exclui_ordem);
        dialogs.verify();
        runner.verify();
        EXPECT_TRUE(erro.contains(QStringLiteral("Ordem de compra em auditoria"))) << erro.toStdString();
        EXPECT_EQ(d.Q_Ordem_Compra_Entregue.recordCount(), 1);
    });
    EXPECT_EQ(links(300001), 1);
    EXPECT_EQ(recebida(73021), QStringLiteral("205"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Where the installation generates items, the saved link has the server add
// the order's items and the header takes the order's products; without it
// the link alone is stored.
TEST_F(OrdensCompraNotaEntradaAntiga, TheOrdersItemsAndTotalsWhereTheInstallationGeneratesThem) {
    const QString itens = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001");
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIA, "
                           "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO) VALUES (EXTRACT(YEAR FROM SYSDATE), 7301, 1, 11001, "
                           "100, 25.374)"));
    for (const int gera : {0, 1}) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET GERAR_ITEM_ENTRADA = %1").arg(gera));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        altera(300001, [&](TF_Nota_Entrada_Detalhe& d) {
            adiciona(d, [&](TF_Nota_Entrada_Detalhe_Ordem& o) {
                d.Q_Ordem_Compra_Entregue.fieldByName("NUMERO_ORDEM").setAsString(QStringLiteral("OC-7301"));
                ui::performClick(o.B_Grava);
            });
            dialogs.verify();
            EXPECT_EQ(d.Cabecalho().fieldByName("TOTAL_PRODUTOS").asDecimal(),
                      core::Decimal::parse(gera == 1 ? QStringLiteral("2537.40") : QStringLiteral("5125.00")))
                << gera;
            if (d.Cabecalho().state() != db::State::Browse) d.Cabecalho().cancel();
        });
        EXPECT_EQ(valor(itens).toInt(), gera == 1 ? 2 : 1) << gera;
        F_Nota_Entrada->free();
    }
}

// An order in euros is offered and shown at the euro's value on the note's
// issue date (the last quotation on or before it; none counts as 1), with the
// payment term its own supplier quoted in the purchase process; an order
// without a quotation keeps its own instalments.
TEST_F(OrdensCompraNotaEntradaAntiga, TheSearchTakesTheOrdersIndexAndQuotedTerm) {
    carregaDemo(db, QStringLiteral("88_notas_entrada_antigas_ordens_indice.sql"));
    // The Dourados branch's order comes out of the same process: its term is the branch's own quote.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET ANO_PROCESSO = TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')), "
                           "NUMERO_PROCESSO = 7303 WHERE NUMERO_ORDEM_COMPRA = 7301"));
    const QString semCotacao = valor(QStringLiteral(
        "SELECT SUBSTR(ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(7302, TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY'))), 1, 40) "
        "FROM DUAL")).toString();
    altera(300001, [&](Detalhe& d) {
        adiciona(d, [&](Ordem& o) {
            QMap<QString, QStringList> oferecidas;
            runner.expect(QStringLiteral("F_PesquisaGlobal"), [&oferecidas](QDialog& dlg) {
                auto& p = dynamic_cast<TF_PesquisaGlobal&>(dlg);
                for (p.Query.first(); !p.Query.eof(); p.Query.next()) {
                    QStringList linha;
                    for (const char* c : {"Valor", "Vr.Pendente", "Índice", "Valor Índice", "Prazo Pagamento", "Cód. NIMBI",
                                          "Atraso"})
                        linha << p.Query.fieldByName(QString::fromUtf8(c)).asString();
                    oferecidas.insert(p.Query.fieldByName("Documento").asString(), linha);
                }
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Documento"), QStringLiteral("OC-7303")));
                p.B_OK->click();
            });
            ui::performClick(o.b_pesquisa);
            runner.verify();
            EXPECT_EQ(oferecidas.value(QStringLiteral("OC-7303")),
                      (QStringList{QStringLiteral("4994,57"), QStringLiteral("3745,93"), QStringLiteral("Euro"),
                                   QStringLiteral("812,35"), QStringLiteral("30/60/90 DDL"), QStringLiteral("NB-450117"),
                                   QStringLiteral("4")}));
            EXPECT_EQ(oferecidas.value(QStringLiteral("OC-7301")).value(4), QStringLiteral("À VISTA"));
            EXPECT_EQ(oferecidas.value(QStringLiteral("OC-7302")).mid(0, 5),
                      (QStringList{QStringLiteral("5125"), QStringLiteral("5125"), QString(), QStringLiteral("5125"),
                                   semCotacao}));
            EXPECT_EQ(o.Edit4->text(), QStringLiteral("4.994,57"));
            EXPECT_EQ(o.Edit2->text(), QString::number(QDate::currentDate().year()) + QStringLiteral("/7303"));
            salvaImagem(o, QStringLiteral("TF_Nota_Entrada_Detalhe_Ordem_Indice.png"));
            // The same order on other issue dates.
            for (auto [dias, esperado] : {std::pair{0, "5.037,95"}, std::pair{-3, "4.994,57"}, std::pair{-7, "4.957,12"},
                                          std::pair{-20, "812,35"}}) {
                d.Cabecalho().fieldByName("DATA_EMISSAO").setValue(QDateTime(QDate::currentDate().addDays(dias), QTime()));
                o.DBEdit1Exit(o.DBEdit1);
                EXPECT_EQ(o.Edit4->text(), QString::fromLatin1(esperado)) << dias;
            }
            d.Cabecalho().fieldByName("DATA_EMISSAO").setValue(QDateTime(QDate::currentDate().addDays(-2), QTime()));
            ui::performClick(o.B_Grava);
        });
        dialogs.verify();
        ASSERT_EQ(d.Q_Ordem_Compra_Entregue.recordCount(), 1);
        EXPECT_EQ(d.Q_Ordem_Compra_Entregue.fieldByName("PRAZO_PAGAMENTO").asString(), QStringLiteral("30/60/90 DDL"));
        d.AbreOrdensCompra();
        EXPECT_EQ(d.Q_Ordem_Compra_Entregue.fieldByName("PRAZO_PAGAMENTO").asString(), QStringLiteral("30/60/90 DDL"));
        d.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
