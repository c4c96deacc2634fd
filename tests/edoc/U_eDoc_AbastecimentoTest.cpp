/*
 * Runs the refuelling order report of the e-doc window against a demo database and checks what it
 * selects, how it lays the orders out and where the output goes. The fixture first writes trips,
 * drivers, stations and orders, then opens the window on its CT-e tab. Each test ticks CT-e in the
 * window's list, calls previewAbastecimentoViagem and afterwards reads the window's own order
 * query, which still holds the rows of that run. Expected dialogs have to be registered before the
 * call that raises them.
 */
#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>

namespace zelta::test {
namespace {

// Trip 7001 of the demo (CT-e 95001 and 95002) with its refuelling orders:
// 501 fills the tank, 502 takes 120 litres, 503 was cancelled, 504 is billed
// by the station's incoming invoice, 506 takes 85.5 litres at another
// station. Trip 7002's only CT-e (95003) was typed in by hand; its order 505
// never prints.
class Abastecimento : public EdocDemo {
protected:
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(90);
        // The two drivers of CT-e 95002 go in with the higher id first, so insertion order and id
        // order disagree. The preview test expects the name stored under 88001, which the first
        // row inserted would not give.
        for (const char* sql : {
                 "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF) VALUES (88001, 'AUTO POSTO TREVO LTDA',"
                 " '12.345.678/0001-95', 'DOURADOS', 'MS')",
                 "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF) VALUES (88002, 'POSTO RODOSERV LTDA',"
                 " '23.456.789/0001-06', 'PRESIDENTE PRUDENTE', 'SP')",
                 "INSERT INTO ZELTA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (88002, 95002, 'SEGUNDO MOTORISTA', '11144477735')",
                 "INSERT INTO ZELTA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (88001, 95002, 'JOSE APARECIDO RAMOS', '52998224725')",
                 "INSERT INTO ZELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (7002, 10, SYSDATE)",
                 "INSERT INTO ZELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, DOCUMENTO_MANUAL, ID_CTE_VIAGEM,"
                 " DATA_EMISSAO) VALUES (95003, 10, 3122, 1, 'A', 1, 7002, SYSDATE)",
             })
            db.exec(QString::fromUtf8(sql));
        // Order 502 is inserted before 501 and with the lower row id, so the expected sequence
        // 501, 502, 506 can only come from sorting by order code.
        ordem(1, 7001, 502, 88001, 0, 120, 0, false);
        ordem(2, 7001, 501, 88001, 1, 0, 0, false);
        ordem(3, 7001, 503, 88001, 0, 300, 1, false);
        ordem(4, 7001, 504, 88001, 0, 200, 0, true);
        ordem(5, 7002, 505, 88001, 1, 0, 0, false);
        ordem(6, 7001, 506, 88002, 0, 85.5, 0, false);
        for (int id : {95001, 95002, 95003}) InsereClausulaIn(15, id);
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 10);
        // The cast gives null if the manager's window is of another type. The assertion then ends
        // SetUp, and GoogleTest skips the test body but still runs TearDown, where deleting null
        // does nothing.
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(janela);
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetCTe);
        janela->PageControl1->setActivePage(janela->TabSheetCTe);
    }
    void TearDown() override {
        // The window contains the queries the tests use, so it goes before the base fixture is
        // torn down. QPointer turns null if the window has already been destroyed, which prevents
        // a second delete.
        delete janela.data();
        EdocDemo::TearDown();
    }

    // A billed order gets an incoming invoice number derived from its row id, so id 4 stores 7704.
    // For the others the empty QVariant binds SQL NULL.
    void ordem(int id, int viagem, int codigo, int posto, int completar, double litros, int cancelado, bool faturada) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM,"
                               " CODIGO_ORDEM_ABASTECIMENTO, DATA_EMISSAO, ID_ENTIDADE_FORNECEDOR, PLACA, COMPLETAR_TANQUE,"
                               " QUANTIDADE_LITROS, GESTOR, CANCELADO, SEQUENCIAL_NOTA_ENTRADA)"
                               " VALUES (:ID, :V, :C, SYSDATE, :P, 'RPT2C18', :T, :L, 'MARCOS TEIXEIRA', :X, :N)"),
                params({{QStringLiteral("ID"), id},
                        {QStringLiteral("V"), viagem},
                        {QStringLiteral("C"), codigo},
                        {QStringLiteral("P"), posto},
                        {QStringLiteral("T"), completar},
                        {QStringLiteral("L"), litros},
                        {QStringLiteral("X"), cancelado},
                        {QStringLiteral("N"), faturada ? QVariant(7700 + id) : QVariant()}}));
    }

    // Ticks exactly the given CT-e in the CT-e list.
    void marca(const QList<int>& ids) {
        // Writes SEL on every row, not just the wanted ones, so ticks from an earlier call are
        // cleared: 95003 followed by 95001 leaves only 95001 ticked. An id absent from the list is
        // ignored without an error.
        db::Query& lista = janela->Q_Cte;
        lista.close();
        lista.open();
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL").setValue(ids.contains(int(lista.fieldByName("ID_CTE").asInteger())) ? 1 : 0);
            lista.post();
        }
    }

    // Walks the query from its first row and leaves the cursor at the end. The values come back in
    // report order, and an empty result gives an empty list.
    QList<QVariant> coluna(const char* campo) {
        QList<QVariant> valores;
        db::Query& q = janela->Q_CTE_Viagem_Abastecimento;
        for (q.first(); !q.eof(); q.next()) valores << q.fieldByName(campo).value();
        return valores;
    }

    QStringList textosDe(const char* campo) {
        QStringList valores;
        for (const QVariant& v : coluna(campo)) valores << v.toString();
        return valores;
    }

    QPointer<TF_eDoc> janela;
};

TEST_F(Abastecimento, PreviewListsTheOpenOrdersOfTheSystemTripsTwoToAPage) {
    // Starts as true so that the later check for false also fails if the preview handler never
    // runs.
    bool botoesDuranteVisualizacao = true;
    int paginas = 0, divisorias = 0;
    QStringList textos;
    // The handler runs while the preview is open, the only time the disabled button and the pages
    // can be observed. Closing the dialog at its end lets previewAbastecimentoViagem return.
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        auto& preview = static_cast<print::PreviewWindow&>(d);
        botoesDuranteVisualizacao = janela->B_Envia->isEnabled();
        paginas = preview.pageCount();
        for (const print::Page& p : preview.document().pages()) {
            divisorias += int(p.findByName(QStringLiteral("ppLinhaDivisoria")).size());
            for (const print::Item& i : p.items()) textos << i.text;
        }
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        // Saving returns false when the image cannot be written, so an unwritable artifacts folder
        // fails the test.
        EXPECT_TRUE(print::PageRenderer::toImage(preview.document().page(0), 96).save(pasta + QStringLiteral("/ordem_abastecimento.png")));
        d.close();
    });
    // Both CT-e of trip 7001 and the typed-in one of trip 7002.
    marca({95001, 95002, 95003});
    janela->previewAbastecimentoViagem(false);
    EXPECT_EQ(runner.pending(), 0);

    // Each order once, by its code; the cancelled, the billed and the typed-in trip's left out.
    EXPECT_EQ(coluna("CODIGO_ORDEM_ABASTECIMENTO"), (QList<QVariant>{501, 502, 506}));
    // The flag alternates by position in the result: first order 1, second 0, third 1.
    EXPECT_EQ(coluna("PAG_PAR_IMPAR"), (QList<QVariant>{1, 0, 1}));
    // Order 501 has 0 litres but prints the fill-up text, because its flag decides. Whole litres
    // show no decimals, and 85.5 takes a decimal comma.
    EXPECT_EQ(textosDe("COMBUSTIVEL"), (QStringList{QStringLiteral("COMPLETAR O TANQUE"), QStringLiteral("120 LITROS"),
                                                   QStringLiteral("85,5 LITROS")}));
    EXPECT_EQ(textosDe("MOTORISTA_NOME").value(0), QStringLiteral("JOSE APARECIDO RAMOS")) << "the trip's first driver";
    EXPECT_EQ(textosDe("FORNECEDOR_NOME").value(2), QStringLiteral("POSTO RODOSERV LTDA"));

    // Three orders at two to a page need two pages. The dividing line appears after 501 and after
    // 506, even though nothing follows 506.
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(divisorias, 2) << "the cutting line follows the first order of each page only";
    for (const char* t : {"COMPLETAR O TANQUE", "120 LITROS", "RPT2C18", "MARCOS TEIXEIRA", "Nº 506"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(botoesDuranteVisualizacao);
    EXPECT_TRUE(janela->B_Envia->isEnabled());
    // Key 5 holds the selection the report read.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 5")).toInt(), 3);
}

TEST_F(Abastecimento, NothingToPrintIsSaidAndPrintingGoesToThePrinterWithoutADialog) {
    // Declared before the object that installs it, so it is destroyed after it.
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instala{servicos};
    // Only the typed-in CT-e: its trip's order does not print.
    marca({95003});
    dialogs.expect(QStringLiteral("Não foi Encontrado Dados para a Impressão!")).type(ui::mtWarning);
    janela->previewAbastecimentoViagem(true);
    dialogs.verify();
    EXPECT_TRUE(servicos.printed.empty());
    // Once every order of trip 7001 is cancelled or billed there is nothing either.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET CANCELADO = 1 WHERE CODIGO_ORDEM_ABASTECIMENTO IN (501, 506)"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = 7790 WHERE CODIGO_ORDEM_ABASTECIMENTO = 502"));
    // One ticked CT-e is enough to bring in the whole trip; 95002 stays unticked.
    marca({95001});
    dialogs.expect(QStringLiteral("Não foi Encontrado Dados para a Impressão!")).type(ui::mtWarning);
    janela->previewAbastecimentoViagem(true);
    dialogs.verify();
    EXPECT_TRUE(servicos.printed.empty());

    // Only 506 becomes printable again, and the tick on 95001 still applies. Both earlier runs
    // printed nothing, so the single recorded job belongs to this call.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET CANCELADO = 0 WHERE CODIGO_ORDEM_ABASTECIMENTO = 506"));
    janela->previewAbastecimentoViagem(true);
    ASSERT_EQ(servicos.printed.size(), 1u);
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(coluna("CODIGO_ORDEM_ABASTECIMENTO"), (QList<QVariant>{506}));
    EXPECT_FALSE(janela->ppRViagemAbastecimento().showPrintDialog);
}

} // namespace
} // namespace zelta::test
