/*
 * Checks the conference report of the `TF_eDoc` window end to end: its pages, its logo, its
 * preview and its direct printing. The fixture inserts one company with three notes and builds a
 * real window over them. A test then fills two lists of note ids through `prepara`, key 5 for what
 * the report contains and key 1 for the selection. After that it either builds the document with
 * `relatorio` and reads its pages, or calls the window's preview or print method. Modal dialogs
 * are answered by `runner` and printing is caught by recording services, so `prepara` and any
 * expected dialog must come before the call under test.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/core/CheckDigit.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/Report.h"
#include "platform/print/PreviewWindow.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <memory>
#include <vector>

namespace zelta::test {
namespace {

// A small square logo of one colour, as PNG bytes.
QByteArray logo(const QColor& cor) {
    // One solid colour keeps the centre pixel the same whatever size the report draws the logo at,
    // and that pixel is what `corDoLogo` samples.
    QImage imagem(40, 40, QImage::Format_RGB32);
    imagem.fill(cor);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG is lossless, so tests can compare the colour exactly. The format is named because a
    // buffer has no file extension to infer it from.
    imagem.save(&buffer, "PNG");
    return png;
}

// The manager window over a company with an address, a logo and two notes
// in typing (each with its own items and instalments) and a cancelled one.
class DanfeConferencia : public EdocTest {
protected:
    // The base fixture goes first because the inserts use its `db`, and the window comes last,
    // over finished data. Totals are typed by hand and must agree with the items: note 101 has 20
    // x 30 + 16 x 25 = 1000, split into instalments of 600 and 400. Note 103 deliberately gets no
    // instalment.
    void SetUp() override {
        EdocTest::SetUp();
        db.exec(QStringLiteral(
            "UPDATE ZELTA_FIS.EMPRESA SET LOGRADOURO = 'Rodovia BR-163', NUMERO = 'Km 12', BAIRRO = 'Distrito Industrial', "
            "MUNICIPIO = 'Campo Grande', UF = 'MS', CEP = '79000000', FONE = '6733334444', INSCRICAO_ESTADUAL = '283456789', "
            "LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("LOGO"), logo(Qt::red)}}));
        // `tarjaCancelada` only updates, so this row has to exist for the flag to be changed
        // later.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, NFE_TARJA_CANCELADA) VALUES (1, 0)"));
        insereNota(101, 1201, QStringLiteral("D"), QStringLiteral("Açougue Central Ltda"), 1000);
        insereItem(101, 1, QStringLiteral("PICANHA BOVINA RESFRIADA"), 20, 30);
        insereItem(101, 2, QStringLiteral("ALCATRA BOVINA RESFRIADA"), 16, 25);
        insereDuplicata(101, 1, QStringLiteral("01/02/2030"), 600);
        insereDuplicata(101, 2, QStringLiteral("01/03/2030"), 400);
        insereNota(102, 1202, QStringLiteral("D"), QStringLiteral("Mercado Boa Carne"), 250);
        insereItem(102, 1, QStringLiteral("COSTELA BOVINA CONGELADA"), 25, 10);
        insereDuplicata(102, 1, QStringLiteral("15/02/2030"), 250);
        insereNota(103, 1203, QStringLiteral("C"), QStringLiteral("Casa de Carnes Pantanal"), 80);
        insereItem(103, 1, QStringLiteral("MAMINHA BOVINA"), 4, 20);
        // Built after the logo is stored but without printing it, so a test may still replace the
        // logo before its first report.
        janela = std::make_unique<TF_eDoc>(nullptr);
    }

    // The window holds open queries, so it is destroyed before the base fixture takes down what
    // they run on.
    void TearDown() override {
        janela.reset();
        EdocTest::TearDown();
    }

    // Inserts only the header. `total` serves as product value, grand total and tax base, with the
    // tax at 12 % of it, so 1000 gives 120. Nothing recalculates it when items are added
    // afterwards. The note number also goes into the complementary text, "Pedido 1201", which
    // tests search for to see where that block was printed.
    void insereNota(int id, int numero, const QString& situacao, const QString& destinatario, double total) {
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, NUMERO_DOCUMENTO, SERIE, "
            "TIPO_DOCUMENTO, NATUREZA_OPERACAO, DATA_EMISSAO, DATA_SAIDA, DEST_NOME, DEST_CNPJ_CPF, DEST_LOGRADOURO, DEST_NUMERO, "
            "DEST_BAIRRO, DEST_CEP, DEST_MUNICIPIO, DEST_UF, VALOR_PRODUTOS, VALOR_TOTAL, VALOR_BASE_ICMS, VALOR_ICMS, "
            "CHAVE_ACESSO, INFORMACOES_COMPLEMENTARES) "
            "VALUES (:ID, 1, :S, 1, :N, 1, 1, 'Venda de produção do estabelecimento', TO_DATE('10/01/2030', 'DD/MM/YYYY'), "
            "TO_DATE('11/01/2030', 'DD/MM/YYYY'), :DEST, '12345678000195', 'Rua das Palmeiras', '450', 'Centro', '79002000', "
            "'Campo Grande', 'MS', :T, :T, :T, :T * 0.12, :CHAVE, "
            "'Pedido ' || :N)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao}, {QStringLiteral("N"), numero},
                        {QStringLiteral("DEST"), destinatario}, {QStringLiteral("T"), total},
                        {QStringLiteral("CHAVE"), chave(numero)}}));
    }

    // Each note its own key: issuer, model and series of the company, then its number.
    static QString chave(int numero) {
        // The number is padded with zeros to nine digits, so 1201 enters as 000001201, and the
        // check digit is computed over everything placed before it.
        const QString semDigito = QStringLiteral("5030011122233300018155001%1100001234").arg(numero, 9, 10, QLatin1Char('0'));
        return semDigito + QString::number(core::digitoModulo11(semDigito));
    }

    // The row id is `nota * 100 + item`, so item 2 of note 101 is 10102. Ids stay distinct between
    // notes while item numbers stay below 100. The database multiplies quantity by unit price to
    // get the line value.
    void insereItem(int nota, int item, const QString& descricao, double quantidade, double unitario) {
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO_PRODUTO, "
            "CODIGO_NCM, CST_ICMS, CFOP, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL, VALOR_PRODUTO) "
            "VALUES (:ID, :NOTA, :ITEM, :COD, :DESCR, '02013000', '000', 5101, 'KG', :Q, :U, :Q * :U)"),
                params({{QStringLiteral("ID"), nota * 100 + item}, {QStringLiteral("NOTA"), nota},
                        {QStringLiteral("ITEM"), item}, {QStringLiteral("COD"), QString::number(nota * 10 + item)},
                        {QStringLiteral("DESCR"), descricao}, {QStringLiteral("Q"), quantidade},
                        {QStringLiteral("U"), unitario}}));
    }

    // Uses the same id scheme as the items, in its own table. `vencimento` must be written as
    // DD/MM/YYYY, the mask given to the database.
    void insereDuplicata(int nota, int parcela, const QString& vencimento, double valor) {
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL_DUPLICATA (ID_NOTA_FISCAL_DUPLICATA, ID_NOTA_FISCAL, NUMERO_PARCELA, "
            "DATA_VENCIMENTO, VALOR) VALUES (:ID, :NOTA, :P, TO_DATE(:V, 'DD/MM/YYYY'), :VALOR)"),
                params({{QStringLiteral("ID"), nota * 100 + parcela}, {QStringLiteral("NOTA"), nota},
                        {QStringLiteral("P"), parcela}, {QStringLiteral("V"), vencimento},
                        {QStringLiteral("VALOR"), valor}}));
    }

    void tarjaCancelada(int valor) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = :V WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("V"), valor}}));
    }

    // Key 5 holds the report's notes; key 1 the selection, whose last row is current.
    db::Query& prepara(const std::vector<int>& conferencia, const std::vector<int>& selecao) {
        // Both lists are cleared before filling, so ids from an earlier case in the same test do
        // not leak into the next. An empty vector leaves its list empty.
        LimpaClausulaIn(5);
        for (int id : conferencia) InsereClausulaIn(5, id);
        LimpaClausulaIn(1);
        for (int id : selecao) InsereClausulaIn(1, id);
        // Closing and reopening makes the query read the new key 1. The returned reference belongs
        // to `janela`, and the next call repositions the same query.
        janela->Q_NFeSelecionada.close();
        janela->Q_NFeSelecionada.open();
        janela->Q_NFeSelecionada.last();
        return janela->Q_NFeSelecionada;
    }

    // Reopens the report query so that it picks up the present key 5 and database contents, then
    // builds the pages without previewing or printing. Call `prepara` first.
    print::Document relatorio() {
        janela->Q_DanfeConferencia.close();
        janela->Q_DanfeConferencia.open();
        return janela->Relatorio.prepare();
    }

    // The separator stops a search from matching across two neighbouring texts. An expected string
    // containing line breaks must therefore come from a single printed text.
    static QString texto(const print::Page& pagina) { return pagina.texts().join(u'|'); }

    // Reads the labels of the window's report layout, not of a finished page, so it shows the
    // titles last set there.
    static QStringList titulos(TF_eDoc& j) {
        return {j.ppLabelTitulo1->text, j.ppLabelTitulo2->text, j.ppLabelTitulo3->text};
    }

    // The colour at the centre of the logo printed on a page; invalid without a logo.
    static QColor corDoLogo(const print::Page& pagina) {
        const auto logos = pagina.findByName(QStringLiteral("ppImageLogo"));
        // A missing item and one that did not come out as an image both give the invalid colour.
        if (logos.empty() || logos.front()->kind != print::ItemKind::Image) return QColor();
        const QImage& imagem = logos.front()->image;
        return imagem.pixelColor(imagem.width() / 2, imagem.height() / 2);
    }

    std::unique_ptr<TF_eDoc> janela;
    // Queues a handler for each modal dialog a test expects and records those shown. The fixture
    // is rebuilt for every test, so counts start at zero, but they add up across the cases of one
    // test.
    TestModalRunner runner;
};

TEST_F(DanfeConferencia, Report_ListsEachNoteOnItsOwnPageWithItsOwnItemsAndInstalments) {
    prepara({101, 102}, {101});
    const print::Document doc = relatorio();
    ASSERT_EQ(doc.pageCount(), 2);

    const QString primeira = texto(doc.page(0));
    for (const char* esperado : {"Nº 000.001.201", "Açougue Central Ltda", "PICANHA BOVINA RESFRIADA",
                                 "ALCATRA BOVINA RESFRIADA", "Nº 001\nVenc. 01/02/2030\nValor R$ 600,00",
                                 "Nº 002\nVenc. 01/03/2030\nValor R$ 400,00", "1.000,00", "12.345.678/0001-95",
                                 "Em Digitação", "10/01/2030", "Pedido 1201"})
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(esperado))) << esperado << "\n" << primeira.toStdString();
    // Text from the other note here would mean that items or instalments are not restricted to the
    // note being printed.
    for (const char* alheio : {"COSTELA", "15/02/2030", "Mercado Boa Carne"})
        EXPECT_FALSE(primeira.contains(QString::fromUtf8(alheio))) << alheio;

    const QString segunda = texto(doc.page(1));
    for (const char* esperado : {"Nº 000.001.202", "Mercado Boa Carne", "COSTELA BOVINA CONGELADA",
                                 "Nº 001\nVenc. 15/02/2030\nValor R$ 250,00"})
        EXPECT_TRUE(segunda.contains(QString::fromUtf8(esperado))) << esperado << "\n" << segunda.toStdString();
    // "Nº 002" can only be the second instalment of note 101, because this note's own number
    // prints as "Nº 000.001.202".
    for (const char* alheio : {"PICANHA", "ALCATRA", "01/03/2030", "Nº 002"})
        EXPECT_FALSE(segunda.contains(QString::fromUtf8(alheio))) << alheio;
}

TEST_F(DanfeConferencia, Report_ItemColumnsShowQuantitiesAndAmountsFormatted) {
    prepara({101}, {101});
    const print::Document doc = relatorio();
    ASSERT_EQ(doc.pageCount(), 1);
    // Collects the texts of one named item in page order, one per detail row, and hides the
    // fixture's `texto` inside this test. Comparing whole lists also catches a missing, repeated
    // or reordered row.
    const auto texto = [&](const QString& item) {
        QStringList t;
        for (const print::Item* i : doc.page(0).findByName(item)) t << i->text;
        return t;
    };
    EXPECT_EQ(texto(QStringLiteral("ppItemDESCRICAO_PRODUTO")),
              (QStringList{QStringLiteral("PICANHA BOVINA RESFRIADA"), QStringLiteral("ALCATRA BOVINA RESFRIADA")}));
    // Quantities print with four decimals and amounts with two, both with a decimal comma: 20 x 30
    // shows as 20,0000 and 600,00.
    EXPECT_EQ(texto(QStringLiteral("ppItemQUANTIDADE_COMERCIAL")),
              (QStringList{QStringLiteral("20,0000"), QStringLiteral("16,0000")}));
    EXPECT_EQ(texto(QStringLiteral("ppItemVALOR_PRODUTO")), (QStringList{QStringLiteral("600,00"), QStringLiteral("400,00")}));
    EXPECT_EQ(texto(QStringLiteral("ppVALOR_TOTAL")), QStringList{QStringLiteral("1.000,00")});
}

TEST_F(DanfeConferencia, Report_ItemsOverflowingAPageContinueAndTheNextNoteStillStartsAfresh) {
    // Adds 58 rows to the two existing ones, enough to push note 101 onto a second page.
    for (int item = 3; item <= 60; ++item) insereItem(101, item, QStringLiteral("CORTE %1").arg(item), 1, 1);
    prepara({101, 102}, {101});
    const print::Document doc = relatorio();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_FALSE(doc.page(1).findText(QStringLiteral("CORTE 60")).empty());
    // The complementary text is expected on the page where the items end, together with the last
    // row.
    EXPECT_FALSE(doc.page(1).findText(QStringLiteral("Pedido 1201")).empty());
    // The second page has room left after the last item, yet the next note must not begin there.
    EXPECT_TRUE(doc.page(1).findText(QStringLiteral("COSTELA")).empty());
    EXPECT_FALSE(doc.page(2).findText(QStringLiteral("COSTELA BOVINA CONGELADA")).empty());
    // The page total counts the whole document rather than the pages of one note.
    EXPECT_FALSE(doc.page(2).findText(QStringLiteral("Página 3 / 3")).empty());
}

TEST_F(DanfeConferencia, Report_NoteWithoutInstalmentsSaysSo) {
    prepara({103}, {103});
    const print::Document doc = relatorio();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(doc.page(0).findText(QStringLiteral("Sem duplicatas.")).empty());
    // The message replaces the instalment block, so no blank instalment with an empty due date may
    // appear beside it.
    EXPECT_TRUE(doc.page(0).findText(QStringLiteral("Venc.")).empty());
}

TEST_F(DanfeConferencia, Logo_IsReadOnceForEveryNoteAndPrintOfTheWindow) {
    prepara({101, 102}, {101});
    const print::Document doc = relatorio();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(corDoLogo(doc.page(0)), QColor(Qt::red));
    EXPECT_EQ(corDoLogo(doc.page(1)), QColor(Qt::red));
    // The tag goes from 0 to 1 once the window has dealt with its logo, and that is how later
    // reports know not to read it again.
    EXPECT_EQ(janela->ppImageLogo->tag, 1);

    // A logo changed in the database meanwhile is not read again by this window.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1"),
            params({{QStringLiteral("LOGO"), logo(Qt::blue)}}));
    // `relatorio` reopens the query, so red can only come from the image the window already holds.
    EXPECT_EQ(corDoLogo(relatorio().page(0)), QColor(Qt::red));
    // Nor by one whose logo image is hidden and not yet loaded.
    TF_eDoc outra(nullptr);
    // A new window starts with tag 0 and no image. Hiding the item before `prepare` must leave
    // both untouched.
    outra.ppImageLogo->visible = false;
    outra.Q_DanfeConferencia.open();
    outra.Relatorio.prepare();
    EXPECT_EQ(outra.ppImageLogo->tag, 0);
    EXPECT_TRUE(outra.ppImageLogo->image.isNull());
}

TEST_F(DanfeConferencia, Logo_ThatIsNoImageIsIgnoredAndTheReportStillPrints) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1"),
            params({{QStringLiteral("LOGO"), QByteArray("isto nao e uma imagem")}}));
    prepara({101}, {101});
    const print::Document doc = relatorio();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_FALSE(corDoLogo(doc.page(0)).isValid());
    EXPECT_FALSE(doc.page(0).findText(QStringLiteral("PICANHA BOVINA RESFRIADA")).empty());
    // The tag records the attempt and not its success, so unreadable bytes are not decoded again
    // for each note.
    EXPECT_EQ(janela->ppImageLogo->tag, 1);
}

// What the preview does for the selection's current note, by its situation
// and its company's stamp flag.
struct CasoPreview {
    int nota;
    int tarja;
    QStringList titulos;  // empty: refused with the warning
};

// Runs four cases through one window: three open the preview and the cancelled note without the
// stamp flag is refused with a warning.
TEST_F(DanfeConferencia, Preview_TitlesFollowTheCurrentNoteAndACancelledNoteNeedsTheStamp) {
    const std::vector<CasoPreview> casos{
        {101, 0, {QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")}},
        {101, 1, {QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")}},
        {103, 1, {QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}},
        {103, 0, {}},
    };
    for (const CasoPreview& caso : casos) {
        SCOPED_TRACE(QStringLiteral("nota %1, tarja %2").arg(caso.nota).arg(caso.tarja).toStdString());
        tarjaCancelada(caso.tarja);
        db::Query& selecao = prepara({caso.nota}, {caso.nota});
        // The first two cases expect identical titles, so the labels are overwritten to keep
        // leftovers from passing as a fresh result.
        for (print::ReportItem* t : {janela->ppLabelTitulo1, janela->ppLabelTitulo2, janela->ppLabelTitulo3}) t->text = u'?';
        if (caso.titulos.isEmpty()) {
            dialogs.expect(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"))
                .type(ui::mtWarning);
        } else {
            // The handler runs inside `visualizarDanfeConferencia`, while the preview is open. It
            // has to close the dialog for that call to return.
            runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
                EXPECT_EQ(titulos(*janela), caso.titulos);
                d.close();
            });
        }
        janela->visualizarDanfeConferencia(selecao);
        EXPECT_EQ(runner.pending(), 0);
    }
    // Three previews over four cases proves that the refused one opened none.
    EXPECT_EQ(runner.shown().size(), 3);
}

TEST_F(DanfeConferencia, Preview_ShowsAllNotesOfKey5WithTheButtonsOffUntilItCloses) {
    db::Query& selecao = prepara({101, 102}, {101, 102});
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        // The cast relies on the dialog named F_Preview being a `PreviewWindow`. Two notes that
        // fit a page each give two pages.
        EXPECT_EQ(static_cast<print::PreviewWindow&>(d).pageCount(), 2);
        EXPECT_FALSE(janela->B_Imprime->isEnabled());
        EXPECT_FALSE(janela->B_Preview->isEnabled());
        EXPECT_FALSE(janela->B_Envia->isEnabled());
        d.close();
    });
    janela->visualizarDanfeConferencia(selecao);
    EXPECT_TRUE(janela->B_Imprime->isEnabled());
    EXPECT_TRUE(janela->B_Preview->isEnabled());
    EXPECT_TRUE(janela->B_Envia->isEnabled());
}

TEST_F(DanfeConferencia, Preview_EmptyKey5ShowsNothing) {
    // Note 101 is in typing and could be previewed, so the empty key 5 is the only reason for
    // nothing to open.
    db::Query& selecao = prepara({}, {101});
    janela->visualizarDanfeConferencia(selecao);
    EXPECT_TRUE(runner.shown().isEmpty());
}

TEST_F(DanfeConferencia, Print_CancelledCurrentNoteWithStampGoesStraightToThePrinter) {
    print::printtest::RecordingServices servicos;
    // Redirects printing to `servicos` for the rest of the scope. It is declared after the
    // recorder so that it is destroyed first.
    print::ScopedPrintServices instala(servicos);
    tarjaCancelada(1);
    // Key 5 also holds a note in typing that the manager could not print: it
    // must not come out on paper stamped "Cancelado".
    db::Query& selecao = prepara({101, 103}, {101, 103});
    janela->imprimirDanfeConferencia(selecao);
    // An assertion rather than an expectation, because the lines below index the first recorded
    // job.
    ASSERT_EQ(servicos.printed.size(), 1u);
    EXPECT_EQ(servicos.printDialogCalls, 0);
    EXPECT_TRUE(servicos.printed[0].printerName.isEmpty());
    // One page means that only note 103 was printed, although key 5 held 101 as well.
    EXPECT_EQ(servicos.printedPageCounts[0], 1);
    EXPECT_TRUE(servicos.previews.empty());
    EXPECT_EQ(titulos(*janela), (QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}));
    EXPECT_TRUE(runner.shown().isEmpty());
    // The window's query is left unfiltered for the preview.
    EXPECT_FALSE(janela->Q_DanfeConferencia.filtered());
}

TEST_F(DanfeConferencia, Print_NothingWhenTheCurrentNoteIsNotCancelledOrItsCompanyHasNoStamp) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instala(servicos);
    struct Caso {
        std::vector<int> selecao;
        int tarja;
    };
    // Each case fails one condition: 102 is current with the flag on but is not cancelled, then
    // 103 is current and cancelled with the flag off. Key 5 holds the cancelled 103 both times, so
    // the refusal cannot come from the report's contents.
    const std::vector<Caso> casos{{{102}, 1}, {{101, 103}, 0}};
    for (const Caso& caso : casos) {
        tarjaCancelada(caso.tarja);
        db::Query& selecao = prepara({103}, caso.selecao);
        janela->imprimirDanfeConferencia(selecao);
    }
    // The recorder is shared by both cases, so one check at the end covers them.
    EXPECT_TRUE(servicos.printed.empty());
}

TEST_F(DanfeConferencia, Page_RendersReadablyAsPng) {
    prepara({101}, {101});
    const print::Document doc = relatorio();
    ASSERT_GE(doc.pageCount(), 1);
    const QImage imagem = print::PageRenderer::toImage(doc.page(0), 110);
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    // Succeeds if the folder already exists. The image is saved under a fixed name, so each run
    // replaces the last one, and it stays on disk for a person to look at.
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(pasta + QStringLiteral("/TF_eDoc_danfe_conferencia.png")));
    EXPECT_GT(imagem.width(), 800);
}

} // namespace
} // namespace zelta::test
