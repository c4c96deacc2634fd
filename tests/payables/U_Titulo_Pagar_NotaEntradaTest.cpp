// The incoming invoices a payable title pays: the titles generated for the
// current invoice ("&Vencimentos") and the attachments of the invoice and of
// its titles (" &Anexos"), with their enabling and the empty-invoice warning.
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/DesktopAberturas.h"

#include <QCheckBox>
#include <QFile>

namespace zelta::test {
namespace {

// Invoice 7731 (13631) paid by the due dates of 13001 and the contract title
// 13012, and carried without a due date by the freight title 13014; the
// cattle settlement 13651 of invoice 7732 (13632) paid by 13013.
class NotaEntradaTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, {"67_anexos_titulos_pagar.sql", "68_notas_entrada_titulos_pagar.sql"});
    }
    void titulo(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        if (!lista) abre();
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
        posiciona(chave);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            acao(d);
            // A save closes the window on its own.
            if (!d.isVisible()) return;
            if (d.MainTable->updatesPending() || RegistroAlterado(d.MainTable))
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    static QString linhas(db::Query& q, std::initializer_list<const char*> colunas) {
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList c;
            for (const char* f : colunas) c << q.fieldByName(f).displayText();
            out << c.join(u'|');
        }
        return out.join(u';');
    }
};

// A title named by a due date is listed once, through the due dates; one that
// only carries the invoice is listed through the key; "T" reads "Contatos".
TEST_F(NotaEntradaTest, TheInvoiceDueDatesListEveryTitleOnce) {
    titulo(13012, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet6);
        ASSERT_EQ(d.Q_NotaEntrada.recordCount(), 1);
        EXPECT_EQ(d.Q_NotaEntrada.fieldByName("NOTA_ENTRADA").asInteger(), 7731);
        EXPECT_TRUE(d.B_AnexosNotaEntrada->isEnabled());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_nota_entrada.png")));
        runner.expectForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>([&](TF_Titulo_Pagar_Vencimentos_Notas_Entrada& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Vencimentos da Nota de Entrada"));
            EXPECT_EQ(v.pb_Sequencial_Nota_Entrada, 13631);
            EXPECT_EQ(linhas(v.Q_VencimentosNotaEntrada, {"ORIGEM", "SEQUENCIAL_TITULO_PAGAR", "CODIGO_ESPECIE",
                                                          "VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"}),
                      QStringLiteral("Notas de Entradas|13014|TIT|1.318,47|906,12|412,35;"
                                     "Contatos|13012|TIT|48.750,00|48.750,00|0,00;"
                                     "Outras Despesas|13001|DUP|48.750,00|48.750,00|0,00"));
            EXPECT_TRUE(salvaArtefato(v, QStringLiteral("TF_Titulo_Pagar_Vencimentos_Notas_Entrada.png")));
            click(v, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("SpeedButton6"));
        runner.verify();
    });
}

// The invoice's own attachment and those of its titles, named by the title's
// number; the files open from their copies.
TEST_F(NotaEntradaTest, TheInvoiceAttachmentsViewerListsInvoiceAndTitles) {
    DesktopAberturas desktop;
    titulo(13012, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet6);
        runner.expectForm<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(
            [&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& v) {
                EXPECT_EQ(linhas(v.Q_NotaEntradaAnexos, {"TIPO", "ORIGEM", "NOME_ARQUIVO"}),
                          QStringLiteral("N|Nota Entrada|danfe_7731.txt;T|Título - 7731/2|contrato_boa_vista.txt"));
                for (v.Q_NotaEntradaAnexos.first(); !v.Q_NotaEntradaAnexos.eof(); v.Q_NotaEntradaAnexos.next())
                    v.AbreArquivoAnexo();
                click(v, QStringLiteral("B_Sair"));
            });
        click(d, QStringLiteral("B_AnexosNotaEntrada"));
        runner.verify();
    });
    EXPECT_EQ(desktop.conteudos, (QList<QByteArray>{"NF-e 7731 - Agropecuaria Boa Vista - R$ 97.500,00",
                                                    "Contrato 2026/14 - 312 cabecas"}));
}

// A title paid through a cattle settlement: the settlement's invoice lists the
// title's attachment by its number.
TEST_F(NotaEntradaTest, ACattleSettlementsTitleAttachmentIsListed) {
    titulo(13013, [&](TF_Titulo_Pagar_Detalhe& d) {
        TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada v(&d);
        v.Q_NotaEntradaAnexos.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 13632}});
        EXPECT_EQ(linhas(v.Q_NotaEntradaAnexos, {"TIPO", "ORIGEM", "NOME_ARQUIVO"}),
                  QStringLiteral("T|Título - ACT-13651|pesagem_acerto_13651.txt"));
    });
}

// A title paid through a cattle settlement shows the settlement's invoice with
// the cattle order and the settlement's date and advance, and not the invoice
// it carries itself.
TEST_F(NotaEntradaTest, ACattleSettlementsInvoiceShowsItsOrderAndAdvance) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 13633 WHERE SEQUENCIAL_TITULO_PAGAR = 13013"));
    titulo(13013, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(linhas(d.Q_NotaEntrada, {"NOTA_ENTRADA", "VALOR_PAGO", "ADIANTAMENTO", "ORDEM_COMPRA"}),
                  QStringLiteral("7732|61.318,47|8.000,00|4477 - 18/12/2026"));
    });
    // A title paid by due dates shows the invoice once per due date that points to it.
    titulo(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(linhas(d.Q_NotaEntrada, {"NOTA_ENTRADA", "VALOR_PAGO", "ADIANTAMENTO"}),
                  QStringLiteral("7731|48.750,00|0,00"));
    });
}

// Each invoice shows its entry category and the purchase orders it delivers,
// the orders cut at 250 characters.
TEST_F(NotaEntradaTest, TheInvoicesShowTheirCategoryAndDeliveredOrders) {
    titulo(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(linhas(d.Q_NotaEntrada, {"NOTA_ENTRADA", "DESC_CATEGORIA", "ORDEM_COMPRA"}),
                  QStringLiteral("7731|1363 - Compra de gado para abate|1187/2026, 1192/2026"));
    });
    titulo(13013, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(linhas(d.Q_NotaEntrada, {"NOTA_ENTRADA", "DESC_CATEGORIA", "ORDEM_COMPRA"}),
                  QStringLiteral("7732|1363 - Compra de gado para abate|4477 - 18/12/2026"));
    });
    for (int n = 0; n < 40; ++n)
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
                               "NUMERO_ORDEM_COMPRA) VALUES (13631, 2025, %1)")
                    .arg(20001 + n));
    titulo(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        const QString ordens = d.Q_NotaEntrada.fieldByName("ORDEM_COMPRA").asString();
        EXPECT_EQ(ordens.size(), 250);
        EXPECT_TRUE(ordens.startsWith(QStringLiteral("20001/2025, 20002/2025, "))) << ordens.toStdString();
    });
}

// Without attachments the clerk is warned instead of shown an empty list; a
// title without invoices cannot ask.
TEST_F(NotaEntradaTest, AnInvoiceWithoutAttachmentsWarns) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 13012"));
    titulo(13012, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet6);
        dialogs.expect(QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos."));
        click(d, QStringLiteral("B_AnexosNotaEntrada"));
        dialogs.verify();
    });
    titulo(13003, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.Q_NotaEntrada.isEmpty());
        EXPECT_FALSE(d.B_AnexosNotaEntrada->isEnabled());
    });
}

// A note's title saved from the payables list is measured against the note
// inside the save: the freight title 13014 of invoice 7731 may rise until the
// note's titles reach its total (99.000,00 here), not a cent past it.
TEST_F(NotaEntradaTest, ATitleOfANoteSavedFromTheListNeverPassesTheNote) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 99000 WHERE SEQUENCIAL_NOTA_ENTRADA = 13631"));
    const QString valor13014 =
        QStringLiteral("SELECT TO_CHAR(VALOR * 100) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13014");
    titulo(13014, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.MainTable->fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("1500.01")));
        QString erro;
        runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
            erro = e.Memo1->toPlainText();
            e.SpeedButton1->click();
        });
        click(d, QStringLiteral("B_Grava"));
        runner.verify();
        EXPECT_EQ(erro, QStringLiteral("Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota "
                                       "(99.000,01) é superior ao valor total da nota (99.000,00)!"));
        EXPECT_EQ(db.value(valor13014).toString(), QStringLiteral("131847"));
        d.MainTable->fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("1500.00")));
        click(d, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(db.value(valor13014).toString(), QStringLiteral("150000"));
    // A save that adds nothing is not refused for a note its titles already passed.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 97500 WHERE SEQUENCIAL_NOTA_ENTRADA = 13631"));
    titulo(13014, [&](TF_Titulo_Pagar_Detalhe& d) {
        d.MainTable->fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("1499.99")));
        click(d, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(db.value(valor13014).toString(), QStringLiteral("149999"));
}

} // namespace
} // namespace zelta::test
