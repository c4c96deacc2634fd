// The freight-apportionment tab of a freight invoice: the goods invoices it
// carries, linked by supplier and number (a number the supplier used twice
// resolved by the clerk's choice), the freight invoice saved first.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/support/DemoRows.h"

#include "frame/C_PesquisaGlobal2.h"
#include "frame/C_PesquisaGlobal5.h"
#include "incoming/detail/U_Nota_Entrada_Frete_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;
using Frete = TF_Nota_Entrada_Frete_Novo;

// Gives each test an open freight note, 110004, with two goods invoices already linked, and a
// supplier, 11103, with two invoices under one number. Tests reach the link window through the tab
// and compare the stored links with that starting count of two.
class RateioFreteNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"13_titulos_pagar_distribuicao.sql", "41_itens_patrimonio.sql", "83_notas_entrada_distribuicao.sql"});
        // The carrier's CT-e is still open; two of the pallet supplier's invoices are numbered 123.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', DATA_BAIXA_DIVERGENCIA = NULL "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
        // Key and age in days of the issue date. The two invoices share supplier, series, number
        // and value, so the issue date is what tells them apart in the clerk's list: 110091 is 40
        // days old, 110092 is 8.
        for (const auto& [chave, dias] : {std::pair{110091, 40}, std::pair{110092, 8}})
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                                   "SEQUENCIAL_CATEGORIA_ENTRADA, ESPECIE, SERIE, NUMERO_NOTA, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, "
                                   "TOTAL_PRODUTOS, VALOR_TOTAL) VALUES (%1, 10, 11103, 1101, 'NFe', '1', 123, 'F', "
                                   "TRUNC(SYSDATE) - %2, TRUNC(SYSDATE) - 20, 912.37, 912.37)")
                        .arg(chave)
                        .arg(dias));
    }
    // Counts stored rows, not those in the tab's list, so it also tells whether a link shown in
    // the window was really written.
    int links() { return conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = 110004")); }
};

TEST_F(RateioFreteNotaEntrada, TheTabListsTheCarriedInvoices) {
    altera(110004, [&](Detalhe& d, db::Query&) {
        ASSERT_TRUE(d.TabSheetFrete->tabVisible()) << "a freight category shows the tab";
        clickTab(*d.PageControl1, d.TabSheetFrete);
        ASSERT_EQ(d.Q_Frete_Nota.rowCount(), 2);
        EXPECT_EQ(d.Q_Frete_Nota.fieldByName("NOTA_ENTRADA").asInteger(), 48215);
        EXPECT_EQ(d.Q_Frete_Nota.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("4.375,00"));
        // Delivers the events still queued, such as pending layout and repaint requests, before
        // the picture is taken.
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_rateio_frete.png"));
    });
    // A goods invoice has no such tab.
    altera(110001, [&](Detalhe& d, db::Query&) { EXPECT_FALSE(d.TabSheetFrete->tabVisible()); });
}

TEST_F(RateioFreteNotaEntrada, ANumberUsedTwiceIsResolvedByTheClerksChoice) {
    altera(110004, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetFrete);
        // Registered before the button that opens the window is pressed, since the window is modal
        // and this handler has to work it from inside.
        runner.expectForm<Frete>([&](Frete& f) {
            EXPECT_FALSE(f.b_Nota->isEnabled());
            // Field and edit are both filled and the exit handler is called by hand, because
            // nothing here moves the keyboard focus. The exit is what brings the supplier's name
            // and enables the search for the note.
            f.MainTable->fieldByName("CODIGO_FORNECEDOR").setValue(11103);
            f.DBEdit1->setText(QStringLiteral("11103"));
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_TRUE(f.b_Nota->isEnabled());
            EXPECT_EQ(f.MainTable->fieldByName("RAZAO_SOCIAL").asString(), QStringLiteral("Madeireira Aquidauana Paletes Ltda"));
            f.MainTable->fieldByName("NOTA_ENTRADA").setAsString(QStringLiteral("123"));
            f.DBEdit2->setText(QStringLiteral("123"));
            // The message and the list both come out of the same click on B_Grava below, so both
            // are announced before it.
            dialogs.expect(QStringLiteral("Existe  mais de uma Nota de Entrada com o Número 123 cadastrada para este Fornecedor\r"
                                          "Por favor clique em OK e selecione a Nota desejada"));
            // The list, newest issue first: the older one is chosen.
            runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
                auto& p = static_cast<TF_PesquisaGlobal2&>(dlg);
                ASSERT_EQ(p.Query.rowCount(), 2);
                // With the newest issue first, the last row is 110091. Taking the last one
                // matters: a link made without regard to the choice, to the first row found, would
                // give 110092 and fail the final count.
                p.Query.last();
                EXPECT_EQ(p.Query.fieldByName(QStringLiteral("Sequencial")).asInteger(), 110091);
                dlg.accept();
            });
            click(f, QStringLiteral("B_Grava"));
        });
        d.B_Adiciona_NotaClick(d.B_Adiciona_Nota);
        runner.verify();
        dialogs.verify();
        // The tab's list must already show the new link when the window returns, without being
        // opened again by the test.
        EXPECT_EQ(d.Q_Frete_Nota.rowCount(), 3);
    });
    EXPECT_EQ(links(), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110091")), 1);
}

TEST_F(RateioFreteNotaEntrada, ANumberTheSupplierNeverUsedKeepsNoLink) {
    altera(110004, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetFrete);
        runner.expectForm<Frete>([&](Frete& f) {
            f.MainTable->fieldByName("CODIGO_FORNECEDOR").setValue(11103);
            f.DBEdit1->setText(QStringLiteral("11103"));
            f.MainTable->fieldByName("NOTA_ENTRADA").setAsString(QStringLiteral("999"));
            f.DBEdit2->setText(QStringLiteral("999"));
            dialogs.expect(QStringLiteral("Nota de Entrada não encontrada para este Fornecedor! Por favor verifique.")).type(ui::mtWarning);
            // The handler is called directly so that Abort reaches this check instead of passing
            // through the event handling of a click.
            EXPECT_THROW(f.B_GravaClick(f.B_Grava), Abort);
            dialogs.verify();
            // The refusal leaves the window open with its new row pending. The row is cancelled
            // before closing so that it is not left as an unsaved change.
            f.MainTable->cancel();
            f.close();
        });
        d.B_Adiciona_NotaClick(d.B_Adiciona_Nota);
        runner.verify();
    });
    // The two links from the set-up remain and no third was written.
    EXPECT_EQ(links(), 2);
}

TEST_F(RateioFreteNotaEntrada, TheOriginNoteOfACustomerGivesTheCustomersCode) {
    // The customer of return 7 also sells to the plant under the same code.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, CIDADE, SITUACAO) "
                           "SELECT CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, 'Campo Grande', 'A' FROM ZELTA_FIN.CLIENTE "
                           "WHERE CODIGO_CLIENTE = 11201"));
    altera(110001, [&](Detalhe& d, db::Query& n) {
        ASSERT_TRUE(d.b_NF_Origem);
        // The note may already be in edit state when it opens; edit is requested just when it is
        // not, since fields can be changed in that state.
        if (n.state() != db::State::Edit) n.edit();
        // Emptied first, so that the code found after the choice can only have come from the
        // chosen origin note.
        n.fieldByName("CODIGO_FORNECEDOR").clear();
        d.b_NF_Origem->setEnabled(true);
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Chave NF"), 110006));
            EXPECT_EQ(p.Query.fieldByName(QStringLiteral("Fornecedor")).asInteger(), 11201) << "falls back to the customer";
            dlg.accept();
        });
        d.b_NF_OrigemClick(d.b_NF_Origem);
        runner.verify();
        // Number and series of the origin note go into the complement fields, while the customer's
        // code goes into the supplier field. The cancel below discards these changes.
        EXPECT_EQ(n.fieldByName("NOTA_COMPLEMENTO").asInteger(), 7);
        EXPECT_EQ(n.fieldByName("SERIE_COMPLEMENTO").asString(), QStringLiteral("2"));
        EXPECT_EQ(n.fieldByName("CODIGO_FORNECEDOR").asInteger(), 11201);
        n.cancel();
    });
}

// The freight modalities follow the company's NF-e layout (every one from
// 4.00 on, "3.10" when none is set); the category's fixed freight and transport
// mode is read for the invoice's own category.
TEST_F(RateioFreteNotaEntrada, TheHeaderLookupsTakeTheLayoutVersionAndTheInvoicesCategory) {
    // Modality 5 is the one that tells the layouts apart: it appears in the expected list of 4.00
    // and is absent from the others.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (5, 'Outros')"));
    const QString ate4 = QStringLiteral("C F 2 3 4 9");
    // The version is written as an SQL literal, quotes included, so that NULL and a blank string
    // can pass through the same statement. Both must give the list of 3.10.
    const struct {
        const char* versao;
        QString codigos;
    } casos[] = {{"'3.10'", ate4}, {"'4.00'", QStringLiteral("C F 2 3 4 5 9")}, {"NULL", ate4}, {"'  '", ate4}};
    altera(110004, [&](Detalhe& d, db::Query& n) {
        for (const auto& c : casos) {
            db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET VERSAO_XML_NFE = %1 WHERE CODIGO_EMPRESA = 10")
                        .arg(QLatin1String(c.versao)));
            // The parameters were read before the update, so they are opened again before the
            // modalities are loaded; otherwise each case would still see the previous version.
            d.Q_Parametros.close();
            d.Q_Parametros.open();
            d.AbreModalidadeFrete();
            QStringList codigos;
            for (d.Q_ModalidadeFrete.first(); !d.Q_ModalidadeFrete.eof(); d.Q_ModalidadeFrete.next())
                codigos << d.Q_ModalidadeFrete.fieldByName("CODIGO").asString();
            EXPECT_EQ(codigos.join(QLatin1Char(' ')), c.codigos) << c.versao;
            // The combo box is filled from the same rows, so its number of entries must follow the
            // query in each case.
            EXPECT_EQ(d.cbTipoFrete->count(), int(codigos.size())) << c.versao;
        }
        d.Q_ModalidadeFrete.first();
        EXPECT_EQ(d.Q_ModalidadeFrete.fieldByName("DESCRICAO").asString(),
                  QStringLiteral("0 - Contratação do Frete por conta do Remetente (CIF)"));

        const QVariant categoria = n.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value();
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_FRETE = 'F' WHERE CODIGO_CATEGORIA = %1")
                    .arg(categoria.toLongLong()));
        // Closed and opened again to read the changed category; the parameter is checked as well,
        // so a match by chance with another category is ruled out.
        d.Q_ModalidadeTransporte.close();
        d.Q_ModalidadeTransporte.open();
        EXPECT_EQ(d.Q_ModalidadeTransporte.paramByName("sequencial_categoria_entrada").value().toLongLong(), categoria.toLongLong());
        ASSERT_FALSE(d.Q_ModalidadeTransporte.isEmpty());
        EXPECT_EQ(d.Q_ModalidadeTransporte.fieldByName("TIPO_FRETE").asString(), QStringLiteral("F"));
        // Another category fixing a mode is not the invoice's.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_FRETE = NULL, ID_MODALIDADE_TRANSPORTE = NULL "
                               "WHERE CODIGO_CATEGORIA = %1")
                    .arg(categoria.toLongLong()));
        // The reverse case: the invoice's own category now fixes nothing while the others fix 'C'.
        // A query that ignored its parameter would return rows, so it has to come back empty.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_FRETE = 'C' WHERE CODIGO_CATEGORIA <> %1")
                    .arg(categoria.toLongLong()));
        d.Q_ModalidadeTransporte.close();
        d.Q_ModalidadeTransporte.open();
        EXPECT_TRUE(d.Q_ModalidadeTransporte.isEmpty());
    });
}

} // namespace
} // namespace zelta::test
