/*
 * Drives the paper printing panel of the electronic document window and checks what reaches a
 * recording printer and the database. Most tests prepare rows, open the window on a list of note
 * keys, tick notes, queue the answers to the coming dialogs and click a button, then compare the
 * recorded jobs and each note's SITUACAO. Answers must be queued before the click that raises
 * their dialog, because the click runs the dialog to its end. Other tests cancel printed notes,
 * preview the conference report of service notes, and print a load of the demo's paper branch with
 * a set-up of their own.
 */
#include "edoc/U_eDoc_PainelImpressao.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_ConferenciaDocumentos.h"
#include "edoc/U_eDoc_Facades.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/LogPane.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Clerk.h"
#include "platform/core/Exception.h"

#include <QScrollArea>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace zelta::test {
namespace {

QString leArquivo(const QString& caminho) {
    // A file that cannot be opened gives an empty text, the same as an empty file.
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

using print::printtest::RecordingServices;

// The jobs it took, as "printer|pages", in order.
QStringList trabalhos(const RecordingServices& impressora) {
    QStringList lista;
    // The two vectors are read side by side by index. A one-page job becomes
    // "MATRICIAL-FATURAMENTO|1".
    for (size_t i = 0; i < impressora.printed.size(); ++i)
        lista << impressora.printed[i].printerName + u'|' + QString::number(impressora.printedPageCounts[i]);
    return lista;
}
// The last job's page, in points.
QSizeF pagina(const RecordingServices& impressora) {
    // Goes from the newest document backwards and passes over those without pages. With no page at
    // all the result is a default QSizeF, whose sides are -1, so a size comparison fails instead
    // of passing by chance.
    for (auto d = impressora.printedDocuments.rbegin(); d != impressora.printedDocuments.rend(); ++d)
        if (!d->pages().empty()) return d->pages().front().size();
    return {};
}
// The texts of the last job's pages.
QStringList textos(const RecordingServices& impressora) {
    // The empty case is handled apart because back() on an empty container is undefined.
    return impressora.printedDocuments.empty() ? QStringList()
                                               : print::printtest::pageTexts(impressora.printedDocuments.back());
}

// Template 1, one instruction per line. The title band reads the note and the detail band its
// items. The tests that print with it look at jobs, page size and status, not at its texts.
const QString kLayout = QStringLiteral(
    "report \"Nota Fiscal Serie 2\"\n"
    "data RBpp_ItemNota\n"
    "band title 40\n"
    "field numero 0 0 100 12 RBpp_NotaFiscal.NUMERO_DOCUMENTO\n"
    "field tomador 100 0 300 12 RBpp_NotaFiscal.DEST_NOME\n"
    "band detail 14\n"
    "field descricao 0 0 300 12 RBpp_ItemNota.DESCRICAO\n"
    "field total 300 0 80 12 RBpp_ItemNota.VALOR_TOTAL right\n");

// The service notes of golden/nfse_tx2.sql for a company printing on paper:
// category 801 prints with template 1, category 802 has none.
class PainelPapel : public EdocTest {
protected:
    // The order counts: the script brings the notes before the update that gives them a category,
    // and the template is stored before the category that names it.
    void SetUp() override {
        EdocTest::SetUp();
        // Registers the window class that CriarGerenciadorEdoc is asked for later in abre.
        RegistraTF_eDoc();
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/nfse_tx2.sql")), QString(),
                              QStringLiteral("nfse_tx2.sql"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)"));
        // The template is bound as a parameter because its text holds quotes and line breaks.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (1, 'NF Serie 2', :L)"),
                params({{QStringLiteral("L"), kLayout}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)"
                               " VALUES (801, 'Armazenagem', 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (802, 'Frete')"));
        // Without a WHERE this puts each outgoing note in category 801, so a test that wants a
        // note without a template moves just that one to 802.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 801"));
        // The printer named in this preference is the one the recorded jobs are expected to carry.
        db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA)"
                               " VALUES (1, 1001, 0, 'MATRICIAL-FATURAMENTO')"));
        // Fills list 10 with the three notes. The same key 10 goes to gerenciarNFSe in abre, so a
        // note missing from this list would not be there to tick.
        for (int id : {3001, 3002, 3003}) InsereClausulaIn(10, id);
    }
    // The letters the tests meet: D for a note in typing, P in processing, A once printed or
    // authorised, C when cancelled.
    QString situacao(int id) {
        return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                        params({{QStringLiteral("ID"), id}}))
            .toString();
    }
    // Opens the NFS-e page of key 10 and lets `acao` act on it.
    void abre(const std::function<void(TF_eDoc&)>& acao) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        QPointer<TF_eDoc> j = dynamic_cast<TF_eDoc*>(ref.janela());
        // ASSERT leaves only this helper, so the calling test goes on to its own checks, which
        // then fail as well.
        ASSERT_TRUE(j);
        // Queued before gerenciarNFSe, which opens the window modally. The handler lets the test
        // act and then closes the window, so abre returns with the window's work done and the
        // database ready to be read.
        runner.expect(nomeJanela, [&](QDialog& d) {
            acao(*j);
            d.close();
        });
        j->gerenciarNFSe(10);
    }
    // An item of the note: "id, note, number, description, unit, commercial
    // quantity, taxable quantity, unit value, total, IVA rate, IVA, CST".
    void insereItem(const char* valores) {
        // The values are pasted into the statement as SQL text, not bound, so strings carry their
        // own quotes and the twelve values must follow the column order.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO_PRODUTO,"
                               " UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, QUANTIDADE_TRIBUTAVEL, VALOR_UNITARIO_COMERCIAL,"
                               " VALOR_PRODUTO, ALIQUOTA_ICMS, VALOR_ICMS, CST_ICMS) VALUES (%1)")
                    .arg(QString::fromUtf8(valores)));
    }
    // The name the modal runner waits for. A derived fixture changes it in SetUp to meet its own
    // window class.
    QString nomeJanela = QStringLiteral("F_eDoc");
    // Ticks exactly these notes of the list.
    static void marca(TF_eDoc& j, const QList<int>& ids) {
        db::Query& lista = j.Q_NFSe;
        // Writes 1 or 0 to each row, so a second call in one test replaces the first selection
        // instead of adding to it. An id that is not in the list is passed over without notice.
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL").setValue(ids.contains(int(lista.fieldByName("ID_NOTA_FISCAL").asInteger())) ? 1 : 0);
            lista.post();
        }
    }
    // The confirmation form answered with `numero`.
    void confirma(const QString& numero) {
        // Has to be called before the click that prints. The number is captured by value because
        // the handler runs after confirma has returned, when the reference parameter may be gone.
        runner.expect(QStringLiteral("F_eDocValidaNumeroNota"), [numero](QDialog& d) {
            // The cast to a reference throws when the dialog is of another class, so a wrong form
            // cannot go on unnoticed.
            auto& f = dynamic_cast<TF_eDocValidaNumeroNota&>(d);
            f.Edit1->setText(numero);
            f.SpeedButton2Click(nullptr);
        });
    }

    TestModalRunner runner;
    RecordingServices impressora{RecordingServices::Refusing{}};
    // Installs the recorder for the life of the fixture. It is declared after impressora, which it
    // refers to, and so is destroyed before it.
    print::ScopedPrintServices servicos{impressora};
};

TEST_F(PainelPapel, Imprime_PrintsEachNoteWithItsCategoryTemplateAndMarksItPrinted) {
    abre([&](TF_eDoc& j) {
        EXPECT_TRUE(j.Pnl_Impressao->isVisible());
        marca(j, {3001, 3002});
        // One answer is queued for two notes: the number is asked once per run, for the first
        // note, and not once per note.
        confirma(QStringLiteral("501"));
        // A failed ASSERT in this lambda leaves only the lambda. abre still closes the window, so
        // the test does not hang on an open dialog.
        ASSERT_TRUE(test::click(j, QStringLiteral("btnImprimeNota")));
        // The button has to be back in service when the run ends, or the clerk could not print
        // again without reopening the window.
        EXPECT_TRUE(j.btnImprimeNota->isEnabled());
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("painel_papel.png")));
    });
    // Two ticked notes give two jobs of one page each, not one job of two pages.
    EXPECT_EQ(trabalhos(impressora),
              (QStringList{QStringLiteral("MATRICIAL-FATURAMENTO|1"), QStringLiteral("MATRICIAL-FATURAMENTO|1")}));
    EXPECT_EQ(situacao(3001), QStringLiteral("A"));
    EXPECT_EQ(situacao(3002), QStringLiteral("A"));
    // The 18 x 18 cm pre-printed form, not A4.
    EXPECT_NEAR(pagina(impressora).width(), 180 / 25.4 * 72, 0.5);
    EXPECT_NEAR(pagina(impressora).height(), 180 / 25.4 * 72, 0.5);
}

// The local-component window of a company printing on paper: the same
// panel prints each note through its category's layout and stops at a
// category without one.
class PainelPapelNativo : public PainelPapel {
protected:
    // The base SetUp runs first, since the update only changes a PARAMETROS row that is already
    // there. With the native class registered and MENSAGEIRO set to 'C', the unchanged call in
    // abre has to return the native window.
    void SetUp() override {
        PainelPapel::SetUp();
        RegistraTF_eDoc_Nativo();
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'C' WHERE CODIGO_EMPRESA = 1"));
        nomeJanela = QStringLiteral("F_eDoc_Nativo");
    }
};

TEST_F(PainelPapelNativo, ImprimePrintsThroughTheLayoutsAndStopsAtACategoryWithoutOne) {
    // Note 3003 is ticked with two good ones and has the one category without a template.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 802 WHERE ID_NOTA_FISCAL = 3003"));
    // The script leaves 3003 in processing, which the panel refuses before it looks at templates.
    // Set to typing, the note passes that check and reaches the one on the category.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 3003"));
    abre([&](TF_eDoc& j) {
        // Proves that the factory chose the native class. Without this the test could pass on the
        // ordinary window and say nothing about the native one.
        ASSERT_TRUE(dynamic_cast<TF_eDoc_Nativo*>(&j));
        EXPECT_TRUE(j.Pnl_Impressao->isVisible());
        marca(j, {3001, 3002, 3003});
        confirma(QStringLiteral("501"));
        // The message is expected before the click because it appears during it. The category's
        // name, Frete, comes from its DESCRICAO.
        dialogs.expect(QStringLiteral("Layout não cadastrado na Categoria Frete! Por favor, verifique!")).type(ui::mtError);
        ASSERT_TRUE(test::click(j, QStringLiteral("btnImprimeNota")));
        dialogs.verify();
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("edoc_nativo_painel_papel.png")));
    });
    // The notes are handled one after the other: 3001 and 3002 are on paper before 3003 stops the
    // run, and they keep status A while 3003 stays in typing.
    EXPECT_EQ(trabalhos(impressora),
              (QStringList{QStringLiteral("MATRICIAL-FATURAMENTO|1"), QStringLiteral("MATRICIAL-FATURAMENTO|1")}));
    EXPECT_EQ(situacao(3001), QStringLiteral("A"));
    EXPECT_EQ(situacao(3002), QStringLiteral("A"));
    EXPECT_EQ(situacao(3003), QStringLiteral("D"));
}

TEST_F(PainelPapel, Imprime_StopsAtACategoryWithoutTemplateAndKeepsWhatWasPrinted) {
    // The second of the two notes loses its template, so the run stops after one job has gone out.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 802 WHERE ID_NOTA_FISCAL = 3002"));
    abre([&](TF_eDoc& j) {
        marca(j, {3001, 3002});
        confirma(QStringLiteral("501"));
        dialogs.expect(QStringLiteral("Layout não cadastrado na Categoria Frete! Por favor, verifique!")).type(ui::mtError);
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
    });
    EXPECT_EQ(trabalhos(impressora).size(), 1);
    EXPECT_EQ(situacao(3001), QStringLiteral("A"));
    // The status is changed note by note: the stop neither takes back 3001 nor marks 3002.
    EXPECT_EQ(situacao(3002), QStringLiteral("D"));
}

TEST_F(PainelPapel, Imprime_ANoteThePrinterRefusedStaysInTyping) {
    // Makes the recorder fail one job, which is the whole run here since one note is ticked.
    impressora.printFailures = 1;
    abre([&](TF_eDoc& j) {
        marca(j, {3001});
        confirma(QStringLiteral("501"));
        // The failure reaches the clerk through the error form.
        runner.expect(QStringLiteral("F_Erro"), [](QDialog& d) { d.close(); });
        test::click(j, QStringLiteral("btnImprimeNota"));
    });
    // The note must not be marked before the printer has taken the job, or a refused note could no
    // longer be printed from the panel.
    EXPECT_EQ(situacao(3001), QStringLiteral("D"));
}

TEST_F(PainelPapel, Imprime_RefusedSelectionsAndAWrongFormNumberPrintNothing) {
    abre([&](TF_eDoc& j) {
        // A note in processing cannot be printed.
        marca(j, {3001, 3003});
        // One note in the wrong status refuses the whole selection, 3001 included. No answer to
        // the number form is queued, because the check comes before that form opens.
        dialogs.expect(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!")).type(ui::mtWarning);
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
        // The form's number is checked before anything prints; the clerk gives up.
        marca(j, {3001});
        // This handler is written out instead of calling confirma, because it takes the form
        // through several wrong answers before it gives up.
        runner.expect(QStringLiteral("F_eDocValidaNumeroNota"), [&](QDialog& d) {
            auto& f = dynamic_cast<TF_eDocValidaNumeroNota&>(d);
            dialogs.expect(QStringLiteral("É necessário informar o número da Nota!")).type(ui::mtError);
            // The number box has not been filled yet, so the first click must ask for a number.
            f.SpeedButton2Click(nullptr);
            f.Edit1->setText(QStringLiteral("500"));
            // The message shows both numbers: 500 as typed and 501 as the number due for the first
            // ticked note.
            dialogs.expect(QStringLiteral("O Número de Documento informado (500) não corresponde com a Sequencia correta de "
                                          "Numeração das Notas (501). Por favor, verifique!"))
                .type(ui::mtError);
            f.SpeedButton2Click(nullptr);
            // A refused number leaves the form open for another try.
            EXPECT_TRUE(f.isVisible());
            // The number is compared as a number; a text that is none is refused.
            f.Edit1->setText(QStringLiteral("50l"));
            // The last character is a letter l, not the digit 1. The handler is called directly,
            // so the conversion error arrives here as an exception and not through the error form.
            EXPECT_THROW(f.SpeedButton2Click(nullptr), std::exception);
            EXPECT_TRUE(f.isVisible());
            // Spaces around the number and a leading zero do not matter: " 0501 " is read as 501
            // and accepted.
            f.Edit1->setText(QStringLiteral(" 0501 "));
            f.SpeedButton2Click(nullptr);
            EXPECT_EQ(f.modalResult(), ui::mrOk);
            // Takes back the acceptance just checked. Left at mrOk, the form would report a
            // confirmed number and the note would print; the other button then closes it as given
            // up.
            f.setModalResult(ui::mrNone);
            f.SpeedButton1Click(nullptr);
        });
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
    });
    EXPECT_TRUE(trabalhos(impressora).isEmpty());
    EXPECT_EQ(situacao(3001), QStringLiteral("D"));
}

TEST_F(PainelPapel, Imprime_FiftyOneNotesAreRefused) {
    // Ids 4000 to 4050 with numbers 600 to 650, one more than the limit of 50. They are outgoing
    // notes in typing, so their number is the one thing wrong with them.
    for (int i = 0; i < 51; ++i) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO,"
                               " FORMA_EMISSAO, TIPO_DOCUMENTO) VALUES (:ID, 1, :N, 2, 'D', 1, 1)"),
                params({{QStringLiteral("ID"), 4000 + i}, {QStringLiteral("N"), 600 + i}}));
        // Adds each new note to list 10 beside the three of the fixture, so that marca finds it in
        // the window.
        InsereClausulaIn(10, 4000 + i);
    }
    abre([&](TF_eDoc& j) {
        QList<int> ids;
        for (int i = 0; i < 51; ++i) ids << 4000 + i;
        marca(j, ids);
        // The limit is checked before the number form, for which no answer is queued, and the
        // selection is refused as a whole instead of being cut to 50.
        dialogs.expect(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas")).type(ui::mtWarning);
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
    });
    EXPECT_TRUE(trabalhos(impressora).isEmpty());
}

TEST_F(PainelPapel, Formulario_IsEnabledOnlyOnTheLoadPage) {
    abre([&](TF_eDoc& j) {
        // The panel object works on the window it is given, so its method can be called here
        // without going through a print or a cancellation.
        TPainelImpressao painel(j);
        painel.habilitaControlesImpressao(true);
        EXPECT_TRUE(j.BtnCancelaIntegral->isEnabled());
        // The window was opened on the service notes, so this button stays off although the
        // controls were switched on.
        EXPECT_FALSE(j.BtnCancelaFormulario->isEnabled());
        // The second argument keeps the two buttons checked below in service while the first turns
        // off the rest.
        painel.habilitaControlesImpressao(false, true);
        EXPECT_FALSE(j.BtnCancelaIntegral->isEnabled());
        EXPECT_TRUE(j.btnComprovantePy->isEnabled());
        EXPECT_TRUE(j.btnDocumentosPy->isEnabled());
        // The tab is made visible before it is made active. The controls then have to be switched
        // on again, because the button's state is worked out when habilitaControlesImpressao runs.
        j.TabSheetRomaneio->setTabVisible(true);
        j.PageControl1->setActivePage(j.TabSheetRomaneio);
        painel.habilitaControlesImpressao(true);
        EXPECT_TRUE(j.BtnCancelaFormulario->isEnabled());
    });
}

// --- The data the invoice templates read ------------------------------------------------------

const QString kLayoutPapel = QStringLiteral(
    "report \"Factura\"\n"
    "data RBpp_ItemNota\n"
    "band title 60\n"
    "field ruc 0 0 100 12 RBpp_NotaFiscal.DEST_DOCUMENTO\n"
    "field condicao 100 0 80 12 RBpp_NotaFiscal.CONDICAO_VENDA\n"
    "field prazo 180 0 40 12 RBpp_NotaFiscal.PRAZO_MAXIMO\n"
    "field iva5 220 0 80 12 RBpp_NotaFiscal.VALOR_IVA_5\n"
    "field peso 300 0 80 12 RBpp_NotaFiscal.TOTAL_PESO\n"
    "field letras 0 20 480 12 RBpp_NotaFiscal.VALOR_EXTENSO\n"
    "field anticipo 0 34 80 12 RBpp_NotaFiscal.VALOR_ADIANTAMENTO\n"
    "field buque 80 34 120 12 RBpp_NotaFiscal.NOME_NAVIO\n"
    "field incoterms 200 34 30 12 RBpp_NotaFiscal.CODIGO_INCOTERMS\n"
    "field incoterms_d 230 34 120 12 RBpp_NotaFiscal.DESC_INCOTERMS\n"
    "field contenedor 350 34 100 12 RBpp_NotaFiscal.NUMERO_CONTAINER\n"
    "field invoice 0 46 120 12 RBpp_NotaFiscal.NUMERO_INVOICE\n"
    "field referencia 120 46 100 12 RBpp_NotaFiscal.NUMERO_REFERENCIA_FRIGORIFICO\n"
    "field ordem 220 46 200 12 RBpp_NotaFiscal.DESC_ORDEM_VENDA\n"
    "band detail 14\n"
    "field descricao 0 0 150 12 RBpp_ItemNota.DESCRICAO\n"
    "field quantidade 150 0 60 12 RBpp_ItemNota.QUANTIDADE\n"
    "field peso 210 0 60 12 RBpp_ItemNota.PESO\n"
    "field iva10 270 0 70 12 RBpp_ItemNota.VALOR_IVA10_BASE\n"
    "field iva5 340 0 70 12 RBpp_ItemNota.VALOR_IVA5_BASE\n"
    "field cst 410 0 30 12 RBpp_ItemNota.CST\n");

// The rows are chained by keys: the note leads to category 803 and template 2, to index 7 and
// terms 91, and through order 9101 to the containers, their invoice and the sales order. A break
// in the chain shows as a missing text at the end.
TEST_F(PainelPapel, Imprime_TheTemplateReadsTermsIvaByRateTheExportSaleAndTheTotalInSpanishWords) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (2, 'Factura', :L)"),
            params({{QStringLiteral("L"), kLayoutPapel}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)"
                           " VALUES (803, 'Venta', 2)"));
    // The description of the index, in capitals, heads the amount in words: "GUARANÍES: MIL
    // SEISCIENTOS CINCUENTA".
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'Guaraníes')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO,"
                           " DESCRICAO, TIPO_CONDICAO) VALUES (91, '30/60', '30/60 dias', 1)"));
    // dias / 30 numbers the instalments: 30 gives 1 and 60 gives 2. The longest term, 60, is what
    // PRAZO_MAXIMO prints, and terms with days to pay read as CREDITO.
    for (int dias : {30, 60})
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL)"
                               " VALUES (91, :P, :D, 50)"),
                params({{QStringLiteral("P"), dias / 30}, {QStringLiteral("D"), dias}}));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 803, CODIGO_INDICE = 7,"
                           " SEQUENCIAL_CONDICAO_PAGAMENTO = 91 WHERE ID_NOTA_FISCAL = 3001"));
    // The total is the sum of the two items, 1100 + 550. The document is stored as digits and
    // printed with the last one split off: 800123456 becomes 80012345-6.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1650, DEST_CNPJ_CPF = '800123456' WHERE ID_NOTA_FISCAL = 3001"));
    // An export sale: the order fills two containers of one export invoice;
    // the note prints once, with the first container.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 9101 WHERE ID_NOTA_FISCAL = 3001"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.INCOTERMS (CODIGO_INCOTERMS, DESCRICAO) VALUES ('CFR', 'Cost and Freight')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, VALOR_ADIANTAMENTO, NOME_NAVIO, CODIGO_INCOTERMS,"
        " NUMERO_REFERENCIA_FRIGORIFICO, DESCRICAO) VALUES (91, 412.5, 'Rio Paraná Express', 'CFR', 'FRG-20931', 'OV 88/2026 Valparaíso')"));
    // The invoice is the link between a container and the sales order: each container names
    // invoice 91, which names sales order 91 with the advance, ship and incoterms.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (91, 91, 'EXP-2026/0088')"));
    // Container 92 is stored before 91, so a query that took the rows as they were inserted would
    // print the wrong one. The expected first container is the one with the lower id.
    for (const auto& [id, numero] : {std::pair{92, "TGHU 771203-5"}, std::pair{91, "MSKU 486120-3"}})
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, ID_INVOICE)"
                    " VALUES (:ID, 9101, :N, 91)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), QString::fromLatin1(numero)}}));
    // Meat sold by the kilo (its pieces in the taxable quantity) at 10 %, bones by the unit at 5 %.
    insereItem("1, 3001, 1, 'PICANHA', 'KG', 10.5, 3, 104.7619, 1100, 10, 100, '0'");
    // The unit decides which quantity is which. For KG the commercial 10.5 is weight and the
    // taxable 3 is pieces; for UN the commercial 5 is pieces and the taxable 12 is weight.
    // TOTAL_PESO is therefore 10.5 + 12 = 22.5, and VALOR_IVA_5 is the 26.19 of this item alone.
    insereItem("2, 3001, 2, 'OSSO', 'UN', 5, 12, 110, 550, 5, 26.19, '40'");
    abre([&](TF_eDoc& j) {
        marca(j, {3001});
        confirma(QStringLiteral("501"));
        test::click(j, QStringLiteral("btnImprimeNota"));
    });
    ASSERT_EQ(trabalhos(impressora).size(), 1);
    // Texts are compared as printed, with a decimal comma, three places for quantities and two for
    // weights and amounts. The CST is padded to three digits, so '0' reads 000 and '40' reads 040.
    const QStringList esperados{
        QStringLiteral("80012345-6"), QStringLiteral("CREDITO"), QStringLiteral("60"), QStringLiteral("26,19"),
        QStringLiteral("22,50"), QStringLiteral("GUARANÍES: MIL SEISCIENTOS CINCUENTA"),
        // the export sale: advance, ship, incoterms, first container, export invoice
        QStringLiteral("412,50"), QStringLiteral("Rio Paraná Express"), QStringLiteral("CFR"),
        QStringLiteral("Cost and Freight"), QStringLiteral("MSKU 486120-3"), QStringLiteral("EXP-2026/0088"),
        QStringLiteral("FRG-20931"), QStringLiteral("OV 88/2026 Valparaíso"),
        // the kilo item: pieces as quantity, kilos as weight; the unit item the reverse
        QStringLiteral("PICANHA"), QStringLiteral("3,000"), QStringLiteral("10,50"), QStringLiteral("1100,00"),
        QStringLiteral("OSSO"), QStringLiteral("5,000"), QStringLiteral("12,00"), QStringLiteral("550,00"),
        QStringLiteral("000"), QStringLiteral("040")};
    // contains on a string list matches a whole text, not a part of one, so "60" has to be printed
    // by itself and is not found inside a longer number.
    for (const QString& texto : esperados)
        EXPECT_TRUE(textos(impressora).contains(texto))
            << texto.toStdString() << " in " << textos(impressora).join(u'|').toStdString();
    // The second container must neither appear on the page nor, by the single job checked above,
    // cause a second print of the note.
    EXPECT_FALSE(textos(impressora).contains(QStringLiteral("TGHU 771203-5")));
    EXPECT_EQ(situacao(3001), QStringLiteral("A"));
}

// A return note (an incoming NF-e) prints with its incoming category's
// template and reaches the order through the return occurrence: the order's
// terms and load, the load's vehicle brand and driver, the note's carrier
// and the two ends of the trip. An export sale's reference and description
// come from its sales order.
TEST_F(PainelPapel, Imprime_AReturnNoteReadsItsIncomingCategoryTheLoadsDriverAndTheCarrier) {
    // Template 4 puts the fields read from the note, its category, the order, the load and the
    // carrier on one form, so each join is seen by a text of its own.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (4, 'Devolucion', :L)"),
            params({{QStringLiteral("L"),
                     QStringLiteral("report \"Devolucion\"\n"
                                    "data RBpp_ItemNota\n"
                                    "band title 90\n"
                                    "field tipo 0 0 60 10 RBpp_NotaFiscal.TIPO\n"
                                    "field entrada 60 0 20 10 RBpp_NotaFiscal.ENTRADA\n"
                                    "field categoria 80 0 120 10 RBpp_NotaFiscal.DESC_CATEGORIA\n"
                                    "field condicao 200 0 80 10 RBpp_NotaFiscal.CONDICAO_VENDA\n"
                                    "field prazo 280 0 40 10 RBpp_NotaFiscal.PRAZO\n"
                                    "field marca 0 12 120 10 RBpp_NotaFiscal.DESC_MARCA_VEICULO\n"
                                    "field motorista 120 12 160 10 RBpp_NotaFiscal.NOME_MOTORISTA\n"
                                    "field rg 280 12 100 10 RBpp_NotaFiscal.RG_MOTORISTA\n"
                                    "field endmot 380 12 160 10 RBpp_NotaFiscal.ENDERECO_MOTORISTA\n"
                                    "field transp 0 24 200 10 RBpp_NotaFiscal.RAZAO_SOCIAL_TRANSP\n"
                                    "field cnpjt 200 24 100 10 RBpp_NotaFiscal.CPF_CNPJ_TRANS\n"
                                    "field endt 300 24 160 10 RBpp_NotaFiscal.XENDER_TRANS\n"
                                    "field munt 460 24 80 10 RBpp_NotaFiscal.XMUN_TRANS\n"
                                    "field chegada 0 36 300 10 RBpp_NotaFiscal.PONTO_CHEGADA\n"
                                    "field rodape 0 48 300 10 RBpp_NotaFiscal.RODAPE\n"
                                    "field totprod 300 48 80 10 RBpp_NotaFiscal.TOTAL_PRODUTOS\n"
                                    "field seguro 380 48 80 10 RBpp_NotaFiscal.VALOR_SEGURO\n"
                                    "field desp 460 48 80 10 RBpp_NotaFiscal.DESPESAS_ACESSORIAS\n"
                                    "field compl 0 60 120 10 RBpp_NotaFiscal.DEST_COMPLEMENTO\n"
                                    "band detail 14\n"
                                    "field descricao 0 0 150 10 RBpp_ItemNota.DESCRICAO\n")}}));
    // Template 4 hangs on an incoming category, which lives in a table apart from the order
    // categories used for outgoing notes.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)"
                           " VALUES (901, 'Devolucion de venta', 4)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA,"
                           " SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (7001, 1, 502, 901)"));
    // The occurrence joins incoming note 7001 to order 9103. Without this row the return note
    // would have no way to the terms, the vehicle or the driver.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO,"
                           " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_PEDIDO) VALUES (61, 'F', 7001, 9103)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO,"
                           " DESCRICAO, TIPO_CONDICAO) VALUES (92, '28', '28 dias', 1)"));
    // A single instalment of 28 days: PRAZO prints 28 and the sale counts as CREDITO.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL)"
                           " VALUES (92, 1, 28, 100)"));
    // The order carries both the terms 92 and the load 7732, so one row opens the way to the
    // payment texts and to the vehicle.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO,"
                           " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (9103, 1, 4410, 7732, 92)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.MARCA (ID_MARCA, DESCRICAO) VALUES (3, 'SCANIA R450')"));
    // The brand is reached in steps: the load names vehicle 55, the vehicle names brand 3, and the
    // brand's description is printed.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, ID_MARCA) VALUES (55, 'CAVALO 55', 3)"));
    // The driver's papers and address are on the entity, while the load names employee 77, who
    // points to entity 8801. Street and number are printed as one text: "RUA DAS PALMEIRAS, 120".
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, RG_INSCRICAO, ENDERECO, NUMERO)"
                           " VALUES (8801, 'JOAO PEREIRA', '12.345.678-9', 'RUA DAS PALMEIRAS', '120')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, NOME) VALUES (77, 8801, 'JOAO PEREIRA')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_VEICULO, CODIGO_MOTORISTA)"
                           " VALUES (7732, 1, 55, 77)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO,"
                           " MUNICIPIO, UF) VALUES (7202, 'TRANSPORTES PANTANEIRA LTDA', '33444555000181', '132456789',"
                           " 'ROD. BR-364 KM 12', 'VARZEA GRANDE', 'MT')"));
    // The returned goods come back as an incoming NF-e of the company.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, SEQUENCIAL_NOTA_ENTRADA = 7001,"
                           " VALOR_PRODUTOS = 1234.56, VALOR_SEGURO = 17.03, VALOR_OUTRAS_DESPESAS = 8.91, DEST_COMPLEMENTO = 'DOCA 4'"
                           " WHERE ID_NOTA_FISCAL = 3002"));
    // With its outgoing row gone, note 3002 can get its category and order only by way of incoming
    // note 7001.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 3002"));
    insereItem("1, 3002, 1, 'COSTELA', 'KG', 80.4, 4, 15.355, 1234.56, 0, 0, '0'");
    abre([&](TF_eDoc& j) {
        marca(j, {3002});
        // The number is read from the database because the form expects that of the ticked note,
        // and here it is not the 501 the other tests type.
        confirma(db.value(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 3002")).toString());
        test::click(j, QStringLiteral("btnImprimeNota"));
    });
    ASSERT_EQ(trabalhos(impressora).size(), 1);
    const QStringList esperados{
        QStringLiteral("Entrada"), QStringLiteral("X"), QStringLiteral("Devolucion de venta"), QStringLiteral("CREDITO"),
        QStringLiteral("28"), QStringLiteral("SCANIA R450"), QStringLiteral("JOAO PEREIRA"), QStringLiteral("12.345.678-9"),
        QStringLiteral("RUA DAS PALMEIRAS, 120"), QStringLiteral("TRANSPORTES PANTANEIRA LTDA"),
        QStringLiteral("33444555000181"), QStringLiteral("ROD. BR-364 KM 12"), QStringLiteral("VARZEA GRANDE"),
        QStringLiteral("AV. FERNANDO CORREA, 1200 - CUIABA"), QStringLiteral("1234,56"), QStringLiteral("17,03"),
        QStringLiteral("8,91"), QStringLiteral("COSTELA"),
        // any column of the note itself
        QStringLiteral("DOCA 4")};
    for (const QString& texto : esperados)
        EXPECT_TRUE(textos(impressora).contains(texto))
            << texto.toStdString() << " in " << textos(impressora).join(u'|').toStdString();
    // The footer is looked for as a part of a text, since it may carry more than the load and the
    // order. Exactly one text may hold it.
    EXPECT_TRUE(textos(impressora).filter(QStringLiteral("EMBARQUE No.: 7732 Pedido: 9103")).size() == 1)
        << textos(impressora).join(u'|').toStdString();
    EXPECT_EQ(situacao(3002), QStringLiteral("A"));
}

// An incoming note whose category names no template stops the run with the
// category's name, as an outgoing one does.
TEST_F(PainelPapel, Imprime_AnIncomingNoteWithoutTemplateNamesItsCategory) {
    // The layout column is left out and so is null, which is how a category without a template
    // looks.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO) VALUES (902, 'Retorno de armazem')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA,"
                           " SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (7002, 1, 503, 902)"));
    // The note keeps its outgoing row, whose category 801 does have a template. The message must
    // still name the incoming category, so the document type decides which of the two is read.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, SEQUENCIAL_NOTA_ENTRADA = 7002 WHERE ID_NOTA_FISCAL = 3002"));
    abre([&](TF_eDoc& j) {
        marca(j, {3002});
        confirma(db.value(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 3002")).toString());
        dialogs.expect(QStringLiteral("Layout não cadastrado na Categoria Retorno de armazem! Por favor, verifique!")).type(ui::mtError);
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
    });
    EXPECT_TRUE(trabalhos(impressora).isEmpty());
    // The stop comes before any job, so the note is left in typing and can be printed once its
    // category has a template.
    EXPECT_EQ(situacao(3002), QStringLiteral("D"));
}

// --- Cancelling printed notes -----------------------------------------------------------------

QString justificativa(TestDatabase& db, int id) {
    // A null column reads as an empty text, which the tests take to mean that no justification was
    // stored.
    return db.value(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                    params({{QStringLiteral("ID"), id}}))
        .toString();
}

// The columns the stored layouts read by name: the item's description line
// (pieces, description, kilos cut to two places), the totals by IVA rate, the
// amount in English words and the footer of the load.
TEST_F(PainelPapel, Imprime_TheContractColumnsOfTheLayoutsHoldTheInvoicesTermsInWordsAndByRate) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (3, 'Contrato', :L)"),
            params({{QStringLiteral("L"),
                     QStringLiteral("report \"Contrato\"\n"
                                    "data RBpp_ItemNota\n"
                                    "band title 60\n"
                                    "field ext 0 0 450 10 RBpp_NotaFiscal.VALOR_TOTAL_EXTENSO_INGLES\n"
                                    "field iva10 0 12 80 10 RBpp_NotaFiscal.VALOR_IVA_10\n"
                                    "field iva 100 12 80 10 RBpp_NotaFiscal.VALOR_IVA\n"
                                    "field liquido 200 12 80 10 RBpp_NotaFiscal.VALOR_LIQUIDO\n"
                                    "field rodape 0 24 450 10 RBpp_NotaFiscal.RODAPE\n"
                                    "band detail 14\n"
                                    "field qtot 460 0 60 10 RBpp_ItemNota.QUANTIDADE_TOTAL\n"
                                    "field ptot 530 0 60 10 RBpp_ItemNota.PESO_TOTAL\n"
                                    "field desc 0 0 300 10 RBpp_ItemNota.DESC_ITEM\n"
                                    "field base10 300 0 70 10 RBpp_ItemNota.BASE_IVA_10\n"
                                    "field total5 380 0 70 10 RBpp_ItemNota.TOTAL_IVA_5\n")}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)"
                           " VALUES (804, 'Venta contrato', 3)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (8, 'Dolares')"));
    // The load and the order are set on the note itself here, and both ids appear in the footer
    // beside the note's number: "EMBARQUE No.: 7731 Pedido: 9102 NF: 501".
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 804, CODIGO_INDICE = 8,"
                           " SEQUENCIAL_ROMANEIO = 7731, SEQUENCIAL_PEDIDO = 9102 WHERE ID_NOTA_FISCAL = 3001"));
    // The total equals the two items, 1100.12 + 550.25. In English words the cents are written as
    // a fraction, "AND 37/100".
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 1650.37 WHERE ID_NOTA_FISCAL = 3001"));
    // Weight 250.456 must print as 250,45 in the item's line. Rounding would give 250,46, so this
    // value shows that the figure is cut. The ten pieces come from the taxable quantity, as the
    // unit is KG.
    insereItem("1, 3001, 1, 'PICANHA', 'KG', 250.456, 10, 4.3919, 1100.12, 10, 100.01, '0'");
    // The second item makes the sums differ from the first one's figures: VALOR_IVA is 100.01 +
    // 26.19 = 126.20, while VALOR_IVA_10 stays at 100.01.
    insereItem("2, 3001, 2, 'OSSO', 'UN', 5, 12.5, 110.05, 550.25, 5, 26.19, '40'");
    abre([&](TF_eDoc& j) {
        marca(j, {3001});
        confirma(QStringLiteral("501"));
        test::click(j, QStringLiteral("btnImprimeNota"));
    });
    ASSERT_EQ(trabalhos(impressora).size(), 1);
    const QStringList esperados{
        QStringLiteral("DOLARES: ONE THOUSAND SIX HUNDRED FIFTY AND 37/100"), QStringLiteral("100,01"),
        QStringLiteral("126,20"), QStringLiteral("1650,37"), QStringLiteral("EMBARQUE No.: 7731 Pedido: 9102 NF: 501"),
        QStringLiteral("10 UNID. PICANHA 250,45 KG."), QStringLiteral("1100,12"), QStringLiteral("550,25"),
        // The note's units and kilos over both lines: 10 + 5 and 250.456 + 12.5.
        QStringLiteral("15,000"), QStringLiteral("262,956")};
    for (const QString& texto : esperados)
        EXPECT_TRUE(textos(impressora).contains(texto))
            << texto.toStdString() << " in " << textos(impressora).join(u'|').toStdString();
}

TEST_F(PainelPapel, Integral_CancelsThePrintedNoteInTheDatabaseAndSairChangesNothing) {
    // Cancelling is open only to authorised notes, so the two are moved out of typing first. Note
    // 3003 is left as it is and must come out unchanged.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (3001, 3002)"));
    abre([&](TF_eDoc& j) {
        marca(j, {3001, 3002});
        // The clerk leaves the dialog by "Sair": nothing is cancelled.
        dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrYes);
        // The question is queued before the form because the clerk is asked first and gets the
        // justification form after answering yes.
        runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
            // The button is off while the cancellation is under way, so it cannot be started a
            // second time from under the open form.
            EXPECT_FALSE(j.BtnCancelaIntegral->isEnabled());
            // A text is typed before leaving, to show that a filled justification alone does not
            // cancel anything.
            t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Nota impressa no formulário errado"));
            t.B_Sair->click();
        });
        ASSERT_TRUE(test::click(j, QStringLiteral("BtnCancelaIntegral")));
        dialogs.verify();
        EXPECT_EQ(situacao(3001), QStringLiteral("A"));
        // Giving up must switch the button on again, or the second try below could not be clicked.
        EXPECT_TRUE(j.BtnCancelaIntegral->isEnabled());

        dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrYes);
        runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
            // A justification left from before is not offered again.
            EXPECT_TRUE(t.MemoJustificativaCancelamento->toPlainText().isEmpty());
            t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Nota impressa no formulário errado"));
            t.B_OK->click();
        });
        ASSERT_TRUE(test::click(j, QStringLiteral("BtnCancelaIntegral")));
        dialogs.verify();
        EXPECT_TRUE(j.BtnCancelaIntegral->isEnabled());
        // The controls come back by the rule of the page: this button belongs to the load page,
        // and the service notes are open.
        EXPECT_FALSE(j.BtnCancelaFormulario->isEnabled());
    });
    // Zero pending means that each queued form did appear. A form that was skipped would otherwise
    // leave the test green.
    EXPECT_EQ(runner.pending(), 0);
    for (int id : {3001, 3002}) {
        EXPECT_EQ(situacao(id), QStringLiteral("C"));
        EXPECT_EQ(justificativa(db, id), QStringLiteral("Nota impressa no formulário errado"));
    }
    EXPECT_EQ(situacao(3003), QStringLiteral("P"));
}

TEST_F(PainelPapel, Cancelamento_SelectionChecksStopBeforeAnyQuestion) {
    // Each case changes one thing about note 3001, by SQL or by one of the two window flags, and
    // lists the messages the click must raise, in order.
    struct Caso {
        const char* nome;
        const char* preparo;   // SQL run before the window opens, and its undoing; empty for none
        const char* desfaz;
        bool sigsif, guia;
        QStringList mensagens;
    };
    // Follows the return occurrence message: the single ticked note is ruled out, nothing is left
    // to cancel, and the clerk is asked to select a note.
    const QString selecione = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");
    const QList<Caso> casos{
        {"note still in typing", "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 3001",
         "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 3001", false, false,
         {QStringLiteral("Não é permitido o cancelamento da(s) nota(s) 501 pois somente é permitido o cancelamento de notas "
                         "fiscais Autorizadas! ")}},
        {"return occurrence report", "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM,"
                                     " ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (1, 1, 9001)",
         "DELETE FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM", false, false,
         {QStringLiteral("Nota fiscal [00000501] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"), selecione}},
        {"SCAN note outside SCAN mode", "UPDATE ZELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 3 WHERE ID_NOTA_FISCAL = 3001",
         "UPDATE ZELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 3001", false, false,
         {QStringLiteral("Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em "
                         "Contigência SCAN ")}},
        {"closed SIGSIF tally", "", "", true, false,
         {QStringLiteral("Atenção! Operação não permitida, Data de Abate está fechada na Apuração do Mapa de Abate SIGSIF. Caso "
                         "seja necessário reabra a apuração.!")}},
        {"ICMS collection guides", "", "", false, true,
         {QStringLiteral("Atenção! Operação não permitida, Nota(s) de Entrada de Acerto selecionada(s) possui(em) Guia(s) de "
                         "Recolhimento de ICMS vinculada(s). Deverá excluir todas as Guia Recolhimento ICMS Antes de prosseguir "
                         "com o cancelamento.")}},
    };
    // The state the cases start from. The undoing statements return to it, because one database
    // serves the whole loop and a leftover would spoil the next case.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 3001"));
    // Ties the note to order 9001, the order that the return occurrence item names.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 9001 WHERE ID_NOTA_FISCAL = 3001"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty string starts with its terminating zero, so this test skips the SQL for the two
        // cases that need none.
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        abre([&](TF_eDoc& j) {
            // The flags are set after the window has opened and before the click, so the values
            // the check reads are those of the case.
            j.V_ValidaSigSifApuracaoFechamentoAbate = c.sigsif;
            j.V_ExistGuiaRecolhimento = c.guia;
            marca(j, {3001});
            // In a case with two messages the first is information and the second a warning; a
            // message that stands alone is a warning.
            for (int i = 0; i < c.mensagens.size(); ++i)
                dialogs.expect(c.mensagens[i]).type(i == 0 && c.mensagens.size() > 1 ? ui::mtInformation : ui::mtWarning);
            // The question whether to cancel is not queued, so a check that let the note through
            // would raise a dialog nobody expects.
            test::click(j, QStringLiteral("BtnCancelaIntegral"));
            dialogs.verify();
            EXPECT_TRUE(j.BtnCancelaIntegral->isEnabled());
        });
        EXPECT_EQ(runner.pending(), 0);
        // Nothing was cancelled.
        EXPECT_NE(situacao(3001), QStringLiteral("C"));
        // Undone after the status has been checked, since the first case has to leave the loop's
        // database at A again.
        if (*c.desfaz) db.exec(QString::fromUtf8(c.desfaz));
    }
}

// A database failure rolls the note back and reaches the log in red; the
// error box only outside the country 5860, whose clerks read every log line in a box instead.
TEST_F(PainelPapel, Cancelamento_DatabaseFailureRollsBackAndIsShownUnlessTheCountryHidesIt) {
    // A routine registered under the name of the cancelling procedure, so that the window's own
    // call ends in the body below.
    db::oracompat::Routine falha;
    falha.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE");
    falha.kind = db::oracompat::Routine::Procedure;
    // Seven text parameters, declared to match the number the window passes. Their names play no
    // part, as the body does not read them.
    for (const char* p : {"P1", "P2", "P3", "P4", "P5", "P6", "P7"})
        falha.params.push_back({QString::fromLatin1(p), db::ParamDirection::In, db::oracompat::SqlType::text(255)});
    // The row is changed before the error is thrown. Status A at the end is therefore proof of a
    // rollback and not of a procedure that did nothing.
    falha.body = [](db::oracompat::RoutineCall& call) -> QVariant {
        call.connection.execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 3001"));
        throw db::DatabaseError(QStringLiteral("ORA-20001: Nota com título baixado."), 20001);
    };
    db.routines().add(falha);
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 3001"));
    for (int pais : {1058, 5860}) {
        SCOPED_TRACE(pais);
        // Changed before the window opens, so that the window works with the country of this
        // round.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = :P"), params({{QStringLiteral("P"), pais}}));
        abre([&](TF_eDoc& j) {
            marca(j, {3001});
            dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) Nota(s)?"), ui::mrYes);
            runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
                t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Nota impressa no formulário errado"));
                t.B_OK->click();
            });
            // Outside 5860 a general error box points to the log. For 5860 the logged line itself
            // comes up as a warning, with the database text freed of its ORA-20001 prefix.
            if (pais != 5860)
                dialogs.expect(QStringLiteral("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em "
                                              "vermelho no campo \"Progresso\" !"))
                    .type(ui::mtError);
            else
                dialogs.expect(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                                              "retornado.\rNota com título baixado."))
                    .type(ui::mtWarning);
            test::click(j, QStringLiteral("BtnCancelaIntegral"));
            dialogs.verify();
            const QStringList log = j.RichProgresso->lines();
            ASSERT_FALSE(log.isEmpty());
            EXPECT_TRUE(log.last().contains(QStringLiteral("Nota com título baixado."))) << log.last().toStdString();
            // Lines are counted from 0, so the last one is size - 1. The ASSERT on an empty log
            // keeps that index from becoming -1.
            EXPECT_EQ(j.RichProgresso->lineColor(int(log.size()) - 1), QColor(Qt::red));
        });
        EXPECT_EQ(situacao(3001), QStringLiteral("A"));
        // The justification must be gone too: a note still authorised may not carry the reason for
        // a cancellation that failed.
        EXPECT_TRUE(justificativa(db, 3001).isEmpty());
    }
}

// --- The service notes' conference report ----------------------------------------------------

TEST_F(PainelPapel, ConferenciaNFSe_ShowsEachNoteWithItsServicesAndInstalments) {
    // List 5 is emptied first, so that the report shows the two notes added here and nothing left
    // by earlier work.
    LimpaClausulaIn(5);
    for (int id : {3001, 3002}) InsereClausulaIn(5, id);
    abre([&](TF_eDoc& j) {
        TConferenciaNFSe conferencia(j);
        db::Query selecao(DataBaseName());
        // The selection holds note 3002 alone, yet the preview must have two pages: the notes
        // shown come from list 5, and the selection supplies the status and the stamp setting. The
        // constant 0 stands for a company that does not stamp cancelled notes.
        selecao.open(QStringLiteral("SELECT ID_NOTA_FISCAL, SITUACAO, 0 NFE_TARJA_CANCELADA FROM ZELTA_NFE.NOTA_FISCAL"
                                    " WHERE ID_NOTA_FISCAL = 3002"));
        runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
            const auto& preview = static_cast<print::PreviewWindow&>(d);
            // ASSERT and not EXPECT, because the second page is read just below and must exist.
            ASSERT_EQ(preview.pageCount(), 2);
            const QStringList primeira = preview.document().page(0).texts();
            const QStringList segunda = preview.document().page(1).texts();
            EXPECT_TRUE(primeira.contains(QStringLiteral("RECIBO PROVISÓRIO DE SERVIÇOS - CONFERÊNCIA")));
            EXPECT_TRUE(primeira.contains(QStringLiteral("ARMAZENAGEM EM CAMARA FRIA")));
            EXPECT_TRUE(primeira.contains(QStringLiteral("MOVIMENTACAO DE PALETES")));
            // Services must stay on the page of their own note, so the text expected on the second
            // page is refused on the first.
            EXPECT_FALSE(primeira.contains(QStringLiteral("FRETE REFRIGERADO CUIABA-VARZEA GRANDE")));
            EXPECT_TRUE(segunda.contains(QStringLiteral("FRETE REFRIGERADO CUIABA-VARZEA GRANDE")));
            // The three instalments of note 502, one line each.
            const QString parcelas = segunda.filter(QStringLiteral("502-")).join(u'\n');
            // Counted in the joined text, so three instalments printed in one field pass as well
            // as three separate fields.
            EXPECT_EQ(parcelas.count(QStringLiteral("Nº 502-")), 3) << parcelas.toStdString();
            EXPECT_TRUE(salvaArtefato(d, QStringLiteral("conferencia_nfse.png")));
            // The page fills the preview's width, not a thumbnail in its corner.
            const auto* area = d.findChild<QScrollArea*>();
            ASSERT_TRUE(area);
            ASSERT_TRUE(area->widget());
            EXPECT_EQ(preview.zoomMode(), print::PreviewWindow::Zoom::PageWidth);
            // The page may be up to 10 pixels narrower than the view but not wider: in a view of
            // 800 it must measure from 790 to 800.
            EXPECT_GE(area->widget()->width(), area->viewport()->width() - 10)
                << area->widget()->width() << " of " << area->viewport()->width();
            EXPECT_LE(area->widget()->width(), area->viewport()->width());
            d.close();
        });
        EXPECT_TRUE(conferencia.visualizar(selecao));
        // A cancelled note of a company that does not stamp them is not shown.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 3002"));
        // The query has to be run again, or it would still hold the status it read before the
        // cancellation.
        selecao.close();
        selecao.open();
        dialogs.expect(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!")).type(ui::mtWarning);
        // No handler for the preview is queued now: the refusal has to come before the window
        // opens, and the result must be false.
        EXPECT_FALSE(conferencia.visualizar(selecao));
        dialogs.verify();
    });
    EXPECT_EQ(runner.pending(), 0);
}

// --- The branch of the demo that prints on paper ------------------------------------------------

// Its load opens on the paper panel with "Formulário" on (the load page);
// the four notes in typing print through their category's template in
// Spanish, the export one with its sales order's data.
TEST_F(EdocTest, PapelDemo_LoadPagePrintsTheBranchInvoicesOnItsForm) {
    // Built on EdocTest and not on PainelPapel, whose service notes and company 1 would get in the
    // way of the demo rows. The runner and the recorder are therefore local.
    RegistraTF_eDoc();
    carregaDemo(db, QStringLiteral("46_nota_papel.sql"));
    TestModalRunner runner;
    RecordingServices impressora{RecordingServices::Refusing{}};
    print::ScopedPrintServices servicos{impressora};
    // List 14 is left with the one entry 4601, the load that gerenciarRomaneio opens for company
    // 14.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 4601);
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 14);
    QPointer<TF_eDoc> j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_TRUE(j->Pnl_Impressao->isVisible());
        // The two panels exclude each other: a company printing on paper sees the printing panel
        // in place of the usual one.
        EXPECT_FALSE(j->Panel1->isVisible());
        TPainelImpressao(*j).habilitaControlesImpressao(true);
        EXPECT_TRUE(j->BtnCancelaFormulario->isEnabled());
        // Queued from within the window's handler, because the number form opens on top of that
        // window while this handler is still running.
        runner.expect(QStringLiteral("F_eDocValidaNumeroNota"), [](QDialog& f) {
            auto& v = dynamic_cast<TF_eDocValidaNumeroNota&>(f);
            // The form itself must expect 4601, the first number due. Typing the right number
            // would not show this by itself.
            EXPECT_EQ(v.v_numero_nota, 4601);
            v.Edit1->setText(QStringLiteral("4601"));
            v.SpeedButton2Click(nullptr);
        });
        // No note is ticked here beforehand, and the click still has to print the four notes of
        // the load after one confirmation.
        ASSERT_TRUE(test::click(*j, QStringLiteral("btnImprimeNota")));
        EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("painel_papel_romaneio.png")));
        d.close();
    });
    j->gerenciarRomaneio();
    EXPECT_EQ(runner.pending(), 0);
    // The cases below fetch jobs 2 and 3 by index, so a short run has to end the test here.
    ASSERT_EQ(trabalhos(impressora).size(), 4);
    // trabalho counts jobs from 0, so 2 is invoice 4603 and 3 is 4604, as the notes print in
    // number order. The words of 4603 agree with its two items: 750000 + 3375000 = 4125000.
    const struct {
        int trabalho;
        QStringList textos;
    } casos[] = {
        // invoice 4603, cash sale of minced beef and liver
        {2,
         {QStringLiteral("4603"), QStringLiteral("CONTADO"), QStringLiteral("Carnicería La Frontera"),
          QStringLiteral("GUARANÍES: CUATRO MILLONES CIENTO VEINTICINCO MIL"), QStringLiteral("Hígado vacuno"),
          QStringLiteral("750000,00"), QStringLiteral("3375000,00")}},
        // invoice 4604, the container to Taiwan on the export form
        {3,
         {QStringLiteral("FACTURA DE EXPORTACIÓN"), QStringLiteral("4604"),
          QStringLiteral("Formosa Prime Foods Co., Ltd."), QStringLiteral("PJC-EXP-2026/0112"),
          QStringLiteral("Rio Paraná Express"), QStringLiteral("MSKU 486120-3"), QStringLiteral("FOB"),
          QStringLiteral("Free On Board"), QStringLiteral("18000,00"),
          QStringLiteral("DÓLARES AMERICANOS: SESENTA Y UN MIL DOSCIENTOS"), QStringLiteral("Asado de tira congelado"),
          QStringLiteral("450,000"), QStringLiteral("9000,00"), QStringLiteral("40500,00")}},
    };
    for (const auto& c : casos) {
        const QStringList impressos = print::printtest::pageTexts(impressora.printedDocuments.at(c.trabalho));
        for (const QString& texto : c.textos)
            EXPECT_TRUE(impressos.contains(texto))
                << texto.toStdString() << " in " << impressos.join(u'|').toStdString();
    }
    const auto situacoes = db.rows(QStringLiteral("SELECT ID_NOTA_FISCAL, SITUACAO FROM ZELTA_NFE.NOTA_FISCAL"
                                                  " WHERE CODIGO_EMPRESA = 14 ORDER BY 1"));
    QStringList lidas;
    // Writes each row as id=status, so one comparison covers the whole branch in id order.
    for (const auto& linha : situacoes) lidas << linha[0].toString() + u'=' + linha[1].toString();
    // Six notes are read back although four jobs were printed, and the cancelled 94600 must keep
    // its C.
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("94599=A"), QStringLiteral("94600=C"), QStringLiteral("94601=A"),
                                  QStringLiteral("94602=A"), QStringLiteral("94603=A"), QStringLiteral("94604=A")}));
}

} // namespace
} // namespace zelta::test
