// The incoming-invoice list's XML import tab: its list, colours and ticks,
// ignoring documents, the XML manager settings, the recipient manifestation,
// the forced download, the generation of an invoice from a document, the
// manifestation history and the export of stored XML files.
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/netdoubles/ComponentesEntradaDouble.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "incoming/list/U_HistoricoManifesto.h"
#include "incoming/list/U_Nota_Entrada_ExportarXml.h"
#include "incoming/list/U_Notas_Destinadas_Mde.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"
#include "tests/support/TestDatabase.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/UpdateSQL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>

namespace zelta::test {
namespace {

using namespace zelta::netdoubles;

// The supplier NF-e 4.00 and the CT-e whose XML the import demo stores.
const QString kNFeDemo = QStringLiteral("50260303154872000100550010000489901100489900");
// An access key has 44 digits. Digits 7 to 20 are the issuer's CNPJ, here 02467183000185, and
// digits 26 to 34 are the document number, here 000007731. The tests rely on both positions.
const QString kCTeDemo = QStringLiteral("50260302467183000185570010000077311100077319");
// Documents of this suite, with valid check digits.
const QString kNFeA = QStringLiteral("50261204592731000124550010000099511100099519");
// The issuer here, 03154872000100, is the one of kNFeDemo, while kNFeA and kNFeC share the issuer
// 04592731000124. Changing a key therefore changes which supplier its document belongs to.
const QString kNFeB = QStringLiteral("50261203154872000100550010000490121100490125");
const QString kNFeC = QStringLiteral("50261204592731000124550010000099771100099779");

// Fixture for the import tab. Its helpers insert distribution records and manifestation events,
// open the tab for company 10, and read back the list, the ticks and the coloured log. The
// inherited constructor lets a derived fixture pass in a connection it opened itself.
class ImportacaoXmlAba : public NotaEntradaTest {
protected:
    using NotaEntradaTest::NotaEntradaTest;
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("18_importacao_xml.sql"));
        // The settings form a complete set, so a test that needs one missing sets it to null
        // itself. The delimiter is ';' because the fallback for a missing one is '|', and the two
        // must be told apart.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = 'edoc.pantanal.local', XML_PORTA = 8078, "
                               "XML_GRUPO = 'pantanal', XML_USUARIO = 'edoc', XML_SENHA = 's3gr3d0', EDOC_DELIMITADOR = ';' "
                               "WHERE CODIGO_EMPRESA = 10"));
        // The manifestation tests expect this time zone in the window and in each recorded send,
        // and 50 is the state code that appears in the recorded distribution queries.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ESTADO SET FUSO_HORARIO = '-04:00', CODIGO_ORGAO_SEFAZ = 50 WHERE UF = 'MS'"));
    }

    // One distribution record of company 10, issued `dias` days ago.
    void documento(int id, const QString& chave, const QString& especie, const QString& situacao = QStringLiteral("AUTORIZADA"),
                   const QString& xml = QStringLiteral("N"), const QString& ciencia = QStringLiteral("N"), int dias = 1) {
        // The issuer's CNPJ and the number are cut from the key, so a record cannot disagree with
        // its own key. For kNFeA, mid(25, 9) gives 000009951, stored as 9951. A CT-e gets neither
        // issuer name nor value, which forces the list to find them elsewhere. The NSU is 4700
        // plus the id, so record 2 has 4702.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, NNF, "
                               "SERIE, CNPJ_EMITENTE, NOME_EMITENTE, DHEMI, VALOR_TOTAL, SITUACAO_NFE, TIPO_CONSULTA, NSU, "
                               "XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA) VALUES (:ID, 10, :CHAVE, :NNF, '1', SUBSTR(:CHAVE, 7, 14), "
                               ":NOME, TRUNC(SYSDATE) - :DIAS, :VALOR, :SIT, :ESP, :NSU, :XML, :CIENCIA)"),
                params({{QStringLiteral("ID"), id},
                        {QStringLiteral("CHAVE"), chave},
                        {QStringLiteral("NNF"), chave.mid(25, 9).toInt()},
                        {QStringLiteral("NOME"), especie == u"CTE" ? QVariant() : QVariant(QStringLiteral("Emitente ") + QString::number(id))},
                        {QStringLiteral("DIAS"), dias},
                        {QStringLiteral("VALOR"), especie == u"CTE" ? QVariant() : QVariant(100.0 + id)},
                        {QStringLiteral("SIT"), situacao},
                        {QStringLiteral("ESP"), especie},
                        {QStringLiteral("NSU"), 4700 + id},
                        {QStringLiteral("XML"), xml},
                        {QStringLiteral("CIENCIA"), ciencia}}));
    }
    // The age may be a fraction of a day, which allows several events in one day to keep a known
    // order. The reply text carries the id, "retorno 2" for event 2, so a test can tell which row
    // a window is showing.
    void evento(int id, const QString& chave, const QString& codigo, double diasAtras = 1) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO, "
                               "USUARIO, WEBSERVICE_RETORNO) VALUES (:ID, :CHAVE, :EV, SYSDATE - :D, 'FISCAL', :RET)"),
                params({{QStringLiteral("ID"), id},
                        {QStringLiteral("CHAVE"), chave},
                        {QStringLiteral("EV"), codigo},
                        {QStringLiteral("D"), diasAtras},
                        {QStringLiteral("RET"), QStringLiteral("retorno ") + QString::number(id)}}));
    }

    // The company is chosen before the tab, since the list is per company and the query is
    // expected to be open as soon as the tab is the current one. Tests insert their documents
    // before calling this, or refresh the list afterwards.
    TF_Nota_Entrada_Novo& abreAba() {
        TF_Nota_Entrada_Novo& j = abreLista();
        j.Combo_Empresa->setKeyValue(10);
        j.pgPrincipal->setCurrentWidget(j.tbsImportacaoXML);   // the clerk chooses the tab
        EXPECT_TRUE(j.Q_ImportaXML.active());
        return j;
    }
    // Keys are returned in the order of the list, so a comparison with a literal list checks the
    // sorting as well as the contents.
    QStringList chaves(TF_Nota_Entrada_Novo& j) {
        QStringList l;
        for (int i = 0; i < j.Q_ImportaXML.rowCount(); ++i)
            l << j.Q_ImportaXML.atRow(i, [&] { return j.Q_ImportaXML.fieldByName("CHAVE").asString(); });
        return l;
    }
    // Reads the ticks from the dataset's CHECK field, where "1" means ticked, and keeps the list's
    // order rather than the order in which rows were ticked.
    QStringList marcadas(TF_Nota_Entrada_Novo& j) {
        QStringList l;
        for (int i = 0; i < j.Q_ImportaXML.rowCount(); ++i)
            j.Q_ImportaXML.atRow(i, [&] {
                if (j.Q_ImportaXML.fieldByName("CHECK").asString() == u"1")
                    l << j.Q_ImportaXML.fieldByName("CHAVE").asString();
            });
        return l;
    }
    // Ticks a row as the grid's check box does: edit, tick, post.
    void marca(TF_Nota_Entrada_Novo& j, const QString& chave) {
        // A failed ASSERT leaves this helper but not the calling test, which goes on without the
        // tick. A tick the window refuses raises nothing here either: the caller has to look at
        // marcadas() or log().
        ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), chave)) << chave.toStdString();
        j.Q_ImportaXML.edit();
        j.Q_ImportaXML.fieldByName("CHECK").setAsInteger(1);
        j.Q_ImportaXML.post();
    }
    // The log pane's lines with their colours ("red: text").
    QStringList log(TF_Nota_Entrada_Novo& j) {
        // Each non-empty text block becomes one entry, so a message with line breaks is split over
        // several entries and a test on such a message has to read the plain text instead.
        QStringList l;
        for (QTextBlock b = j.redtResultado->document()->begin(); b.isValid(); b = b.next()) {
            if (b.text().isEmpty()) continue;
            // The colour is taken from the first fragment of the line. Any colour other than red,
            // clGreen or blue is reported as "black", so "black" also covers a line with no colour
            // set.
            const QColor cor = b.begin().fragment().charFormat().foreground().color();
            const QString nome = cor == QColor(Qt::red) ? QStringLiteral("red") : cor == ui::colors::clGreen ? QStringLiteral("green")
                                 : cor == QColor(Qt::blue)                    ? QStringLiteral("blue")
                                                                              : QStringLiteral("black");
            l << nome + QStringLiteral(": ") + b.text();
        }
        return l;
    }
    // A null result becomes 0 through toInt(), so this suits counts and flags but cannot tell a
    // null column from a stored zero.
    int conta(const QString& sql, db::Params p = {}) { return db.value(sql, p).toInt(); }
};

// --- List, colours, ticks, ignoring ------------------------------------------------------------

TEST(LegendaImportacaoXml, ColourLineOfAnAuthorisedDocument) {
    using L = TLegendaImportacaoXml;
    // The rows fix the precedence. With the acknowledgement at "N" the result is Pendente whatever
    // the event or the XML, as in the row Sim, Sim, 2, N. With "S", a downloaded XML wins over the
    // event, but just when the MDe column starts with "Sim". After that the event code decides,
    // and an event outside the known ones, such as X, gives Nenhuma.
    const struct {
        const char *mde, *xml, *cadastrado, *evento, *ciencia;
        L legenda;
    } casos[] = {
        {"Não", "Não", "Não", "", "N", L::Pendente},
        {"Não", "Não", "Não", "", "S", L::Nenhuma},
        {"Sim", "Não", "Não", "2", "S", L::Manifestado},
        {"Sim", "Não", "Não", "CC", "S", L::Manifestado},
        {"Sim/Confirmado", "Não", "Não", "1", "S", L::ManifestadoConfirmado},
        {"Sim/Confirmado", "Não", "Não", "CO", "S", L::ManifestadoConfirmado},
        {"Sim", "Não", "Não", "3", "S", L::ManifestadoDesconhecimento},
        {"Sim", "Não", "Não", "OR", "S", L::ManifestadoDesconhecimento},
        {"Sim", "Sim", "Não", "2", "S", L::XmlBaixado},
        {"Sim/Confirmado", "Sim", "Não", "1", "S", L::XmlBaixado},
        {"Sim", "Sim", "Não", "2", "N", L::Pendente},
        {"Sim/Confirmado", "Não", "Não", "1", "N", L::Pendente},
        {"Sim", "Não", "Não", "X", "S", L::Nenhuma},
        {"Não", "Sim", "Não", "", "S", L::Nenhuma},
    };
    // The failure text leaves out the third column because it is "Não" in every row.
    for (const auto& c : casos)
        EXPECT_EQ(LegendaImportacaoXml(QString::fromUtf8(c.mde), QString::fromUtf8(c.xml), QString::fromUtf8(c.cadastrado),
                                       QString::fromUtf8(c.evento), QString::fromUtf8(c.ciencia)),
                  c.legenda)
            << c.mde << ' ' << c.xml << ' ' << c.evento << ' ' << c.ciencia;
}

TEST_F(ImportacaoXmlAba, List_DocumentsWithoutInvoiceCTeIssuerFromItsXmlColoursAndStruckOutCancelled) {
    documento(1, kNFeA, QStringLiteral("NFE"));
    documento(2, kCTeDemo, QStringLiteral("CTE"), QStringLiteral("AUTORIZADA"), QStringLiteral("S"));
    documento(3, kNFeB, QStringLiteral("NFE"), QStringLiteral("CANCELADA"));
    documento(4, kNFeC, QStringLiteral("NFE"), QStringLiteral("AUTORIZADA"), QStringLiteral("N"), QStringLiteral("S"));
    evento(1, kNFeC, QStringLiteral("2"));
    // This record was issued 90 days ago, which puts it outside the period the window opens with.
    // The others use the default of one day.
    documento(5, kNFeDemo, QStringLiteral("NFE"), QStringLiteral("AUTORIZADA"), QStringLiteral("S"), QStringLiteral("S"), 90);
    TF_Nota_Entrada_Novo& j = abreAba();
    // Newest record first; the one issued before the period stays out.
    EXPECT_EQ(chaves(j), (QStringList{kNFeC, kNFeB, kCTeDemo, kNFeA}));

    // Record 2 was inserted without name or value, so the issuer's name and the 420.0 can come
    // just from the CT-e's XML stored by the import demo. The NSU is 4702, shown padded to 15
    // digits.
    ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kCTeDemo));
    EXPECT_EQ(j.Q_ImportaXML.fieldByName("CNPJ").asString(), QStringLiteral("02467183000185"));
    EXPECT_EQ(j.Q_ImportaXML.fieldByName("NOMEEMITENTE").asString(), QStringLiteral("Transportes Rota do Pantanal Ltda"));
    EXPECT_DOUBLE_EQ(j.Q_ImportaXML.fieldByName("VALORTOTAL").asFloat(), 420.0);
    EXPECT_EQ(j.Q_ImportaXML.fieldByName("NSU_COMPLETO").asString(), QStringLiteral("000000000004702"));

    // Finds the row by its key and calls the drawing handler directly, so the colours are checked
    // without painting the grid. The cell's row keeps its default when the key is not in the list,
    // so pass a key that is listed.
    const auto celula = [&](const QString& chave) {
        ui::GridCell c;
        for (int i = 0; i < j.Q_ImportaXML.rowCount(); ++i)
            if (j.Q_ImportaXML.atRow(i, [&] { return j.Q_ImportaXML.fieldByName("CHAVE").asString(); }) == chave)
                c.row = i;
        j.view_ImportacaoXmlCustomDrawCell(c);
        return c;
    };
    // The three documents cover three outcomes: cancelled is black and struck out, one with no
    // event and no acknowledgement is red, and one acknowledged with event 2 but without XML is
    // magenta.
    EXPECT_TRUE(celula(kNFeB).strikeOut);
    EXPECT_EQ(celula(kNFeB).textColor, ui::colors::clBlack);
    EXPECT_FALSE(celula(kNFeA).strikeOut);
    EXPECT_EQ(celula(kNFeA).textColor, ui::colors::clRed);
    EXPECT_EQ(celula(kNFeC).textColor, QColor(255, 0, 255));
    // Once the XML of the acknowledged document is downloaded it turns blue.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET XML_DOWNLOAD = 'S' WHERE ID_MDECONSULTARETORNO = 4"));
    // The update above goes straight to the database, so the open list does not know of it until
    // the search button runs the query again.
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    EXPECT_EQ(celula(kNFeC).textColor, ui::colors::clBlue);

    // A document recorded as an incoming invoice leaves the list at the next refresh.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :C WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"),
            params({{QStringLiteral("C"), kNFeA}}));
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    EXPECT_EQ(chaves(j), (QStringList{kNFeC, kNFeB, kCTeDemo}));

    // The folder is created first because saving an image into a missing folder fails, which would
    // fail the test for a reason unrelated to the window.
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    showActive(j);
    j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kCTeDemo);
    EXPECT_TRUE(j.grab().toImage().save(pasta + QStringLiteral("/TF_Nota_Entrada_Novo_ImportacaoXml.png")));
}

// Follows one document through both directions. Answering No must leave the list as it was, so the
// same question is expected twice with different answers before the flag is checked in the table.
TEST_F(ImportacaoXmlAba, Ignore_MarkedDocumentsShowOnlyWithTheBoxAndOnlyTheUndoButtonThen) {
    documento(1, kNFeA, QStringLiteral("NFE"));
    documento(2, kNFeC, QStringLiteral("NFE"));
    TF_Nota_Entrada_Novo& j = abreAba();
    ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kNFeA));
    dialogs.expect(QStringLiteral("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?"), ui::mrNo);
    ASSERT_TRUE(click(j, QStringLiteral("btnIgnorarImportacao")));
    EXPECT_EQ(chaves(j).size(), 2);
    dialogs.expect(QStringLiteral("Deseja realmente marcar esse documento como \"Importação de XML ignorada\"?"), ui::mrYes);
    ASSERT_TRUE(click(j, QStringLiteral("btnIgnorarImportacao")));
    EXPECT_EQ(chaves(j), QStringList{kNFeC});
    EXPECT_EQ(conta(QStringLiteral("SELECT IGNORAR_IMPORTACAO FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 1")), 1);

    // The box swaps the list rather than extending it: with it ticked just the ignored kNFeA is
    // shown, and kNFeC, which was not ignored, is gone.
    j.cbExibiDocumentosImportacaoXmllgnorada->click();
    EXPECT_EQ(chaves(j), QStringList{kNFeA});
    // isHidden() reports the button's own state. isVisible() would also be false when a parent
    // widget is not on screen, which would prove nothing about the button.
    EXPECT_TRUE(j.btnIgnorarImportacao->isHidden());
    EXPECT_FALSE(j.btnDesfazerIgnorarImportacao->isHidden());
    dialogs.expect(QStringLiteral("Deseja realmente desmarcar esse documento como \"Importação de XML ignorada\"?"), ui::mrYes);
    ASSERT_TRUE(click(j, QStringLiteral("btnDesfazerIgnorarImportacao")));
    // The box is still ticked, so the document just restored leaves this list and nothing remains
    // in it. Clearing the box brings both documents back.
    EXPECT_TRUE(chaves(j).isEmpty());
    j.cbExibiDocumentosImportacaoXmllgnorada->click();
    EXPECT_EQ(chaves(j).size(), 2);
    EXPECT_FALSE(j.btnIgnorarImportacao->isHidden());
    EXPECT_TRUE(j.btnDesfazerIgnorarImportacao->isHidden());
    dialogs.verify();
}

// A second clerk, on a session of his own, on the same distributed documents.
class ImportacaoXmlAbaDuasEstacoes : private ArquivoCompartilhado, public ImportacaoXmlAba {
protected:
    // ArquivoCompartilhado comes first in the base list because bases are built in that order, and
    // the database file must exist before its open() supplies the connection for ImportacaoXmlAba.
    // On destruction the second session closes first, then the fixture, then the file, so this
    // order must be kept.
    ImportacaoXmlAbaDuasEstacoes() : ImportacaoXmlAba(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// While clerk A's question to mark (or unmark) document 1 is up, clerk B
// marks (or unmarks) it himself, or deletes its record: A is told, and the
// record stays as B left it.
TEST_F(ImportacaoXmlAbaDuasEstacoes, Ignore_ADocumentTheOtherClerkChangedMeanwhileIsTold) {
    // In the first two cases B writes the same value A was about to write, so the final column
    // alone could not show a conflict. The expected message is what proves that A's write was
    // refused. The deletion is last because the reset at the top of the loop is an UPDATE and
    // cannot bring the record back.
    struct Caso {
        const char* nome;
        bool desfazer;     // A's button: the undo instead of the mark
        const char* outro; // what B writes while A's question is up
        const QString& mensagem;
        const char* final; // IGNORAR_IMPORTACAO afterwards (none: the record is gone)
    } casos[] = {
        {"marked by B", false, "UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET IGNORAR_IMPORTACAO = 1 WHERE ID_MDECONSULTARETORNO = 1",
         db::UpdateSQL::kRegistroAlterado, "1"},
        {"unmarked by B", true, "UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET IGNORAR_IMPORTACAO = 0 WHERE ID_MDECONSULTARETORNO = 1",
         db::UpdateSQL::kRegistroAlterado, "0"},
        {"deleted by B", false, "DELETE FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 1",
         db::UpdateSQL::kRegistroExcluido, ""},
    };
    documento(1, kNFeA, QStringLiteral("NFE"));
    documento(2, kNFeC, QStringLiteral("NFE"));
    TF_Nota_Entrada_Novo& j = abreAba();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The starting flag is the opposite of what A's button would store: 0 before a mark, 1
        // before an undo. Without this the document would not be in the list that the button works
        // on.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDE_CONSULTARETORNO SET IGNORAR_IMPORTACAO = %1 WHERE ID_MDECONSULTARETORNO = 1")
                    .arg(c.desfazer ? 1 : 0));
        // The window is shared by the cases, so the box is clicked just when its state differs
        // from the one needed, as a click toggles it. The search that follows reloads the row, so
        // A starts from the value set above.
        if (j.cbExibiDocumentosImportacaoXmllgnorada->isChecked() != c.desfazer) j.cbExibiDocumentosImportacaoXmllgnorada->click();
        ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kNFeA));
        // B's statement runs while the question is up, after A's list has read the row and before
        // A's answer leads to the write. That is the moment in which a stale record must be
        // noticed.
        dialogs.expect(QStringLiteral("Deseja realmente %1 esse documento como \"Importação de XML ignorada\"?")
                           .arg(c.desfazer ? QStringLiteral("desmarcar") : QStringLiteral("marcar")),
                       ui::mrYes)
            .meanwhile([this, &c] { outro->execute(QString::fromUtf8(c.outro)); });
        runner.expectForm<TF_Erro>([&](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), c.mensagem);
            e.close();
        });
        click(j, QString::fromLatin1(c.desfazer ? "btnDesfazerIgnorarImportacao" : "btnIgnorarImportacao"));
        runner.verify();
        dialogs.verify();
        // Reads the table rather than A's list, to show that B's value stands. For the deleted
        // record the query gives no rows.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT IGNORAR_IMPORTACAO FROM ZELTA_FIS.MDE_CONSULTARETORNO "
                                                "WHERE ID_MDECONSULTARETORNO = 1"))),
                  QString::fromUtf8(c.final));
    }
}

// The one-species rule is checked on single ticks, and the bulk buttons are then checked on a list
// that mixes NF-e and CT-e.
TEST_F(ImportacaoXmlAba, Ticks_OneSpeciesPerSelectionAndSelectAllThenInvertLeavesNoneOnTheSameRow) {
    documento(1, kNFeA, QStringLiteral("NFE"));
    documento(2, kCTeDemo, QStringLiteral("CTE"));
    documento(3, kNFeC, QStringLiteral("NFE"));
    TF_Nota_Entrada_Novo& j = abreAba();
    marca(j, kNFeA);
    marca(j, kNFeC);
    EXPECT_EQ(marcadas(j), (QStringList{kNFeC, kNFeA}));
    marca(j, kCTeDemo);
    // The refused CT-e tick leaves the two NF-e ticks in place and writes one red line.
    EXPECT_EQ(marcadas(j), (QStringList{kNFeC, kNFeA}));
    EXPECT_EQ(log(j), QStringList{QStringLiteral("red: Não é permitido selecionar NF-e e CTe simultaneamente!")});

    ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kCTeDemo));
    const int linha = j.Q_ImportaXML.recNo();
    ASSERT_TRUE(click(j, QStringLiteral("b_SelecionarTodos")));
    // Select-all ticks all three rows, the CT-e included, so the one-species refusal seen above
    // does not apply to it. The inversion then turns three ticks into none, and the cursor must
    // still be on the CT-e row it was placed on.
    EXPECT_EQ(marcadas(j).size(), 3);
    EXPECT_EQ(j.ContarSelecionadas(), 3);
    ASSERT_TRUE(click(j, QStringLiteral("b_InverterSelecao")));
    EXPECT_TRUE(marcadas(j).isEmpty());
    EXPECT_EQ(j.Q_ImportaXML.recNo(), linha);
    // The ticks live in memory only: a refresh loses them and nothing was written.
    marca(j, kNFeA);
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    EXPECT_TRUE(marcadas(j).isEmpty());
}

// --- The XML manager -----------------------------------------------------------------------------

TEST_F(ImportacaoXmlAba, Manager_EachMissingSettingARedLineThenTheErrorAndAFullSetConnects) {
    // Three of the settings are removed while port, group and user stay, so exactly three red
    // lines are expected.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = NULL, XML_SENHA = NULL, EDOC_DELIMITADOR = NULL "
                           "WHERE CODIGO_EMPRESA = 10"));
    TF_Nota_Entrada_Novo& j = abreAba();
    // A try block is used instead of EXPECT_THROW because the message matters. The log lists all
    // three missing settings, yet the exception names the first one, the host, together with the
    // company's CNPJ.
    try {
        j.ConectarManagerXml();
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! Host não configurado para CNPJ 27415863000186"));
    }
    EXPECT_EQ(log(j), (QStringList{QStringLiteral("red: Atenção! Host não configurado!"), QStringLiteral("red: Atenção! Senha não configurada!"),
                                   QStringLiteral("red: Atenção! Delimitador não configurado!")}));
    EXPECT_EQ(j.e_delimitador, QStringLiteral("|"));

    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = 'HTTPS://Edoc.Local', XML_SENHA = 's3gr3d0', "
                           "EDOC_DELIMITADOR = ';' WHERE CODIGO_EMPRESA = 10"));
    // The log is emptied by hand so that the comparison after the second attempt sees just the
    // line of the successful connection.
    j.redtResultado->clear();
    j.ConectarManagerXml();
    EXPECT_EQ(j.ServerURL, QStringLiteral("https://edoc.local:8078"));
    EXPECT_EQ(j.e_delimitador, QStringLiteral(";"));
    EXPECT_EQ(log(j), QStringList{QStringLiteral("black: Conectado no e-Doc (https://edoc.local:8078). CNPJ: 27415863000186")});
    // The log is shown to the clerk, so the value of XML_SENHA must not turn up in it even when
    // the connection succeeds.
    EXPECT_FALSE(log(j).join(QString()).contains(QStringLiteral("s3gr3d0")));
}

// --- Manifestation ---------------------------------------------------------------------------------

TEST_F(ImportacaoXmlAba, Manifestation_NoTickAndMoreThanFiftyKeysRefusedBeforeAnySend) {
    ComponentesEntradaDouble sefaz;
    for (int i = 1; i <= 51; ++i) {
        // Builds 51 distinct keys of 44 digits: a prefix of 25, the number in 9, a "1", the number
        // again in 8, and a closing "0" added below. For i = 51 the number part is 000000051,
        // which documento() cuts back out as 51.
        QString base = QStringLiteral("5026120459273100012455001%1").arg(i, 9, 10, QLatin1Char('0')) + QStringLiteral("1") +
                       QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
        documento(100 + i, base + QStringLiteral("0"), QStringLiteral("NFE"));
    }
    TF_Nota_Entrada_Novo& j = abreAba();
    ASSERT_TRUE(click(j, QStringLiteral("b_mde")));
    EXPECT_EQ(log(j), QStringList{QStringLiteral("red: Nenhuma nota foi selecionada para Manifestar!")});
    // All 51 rows get ticked, one above the limit of 50. The expected log holds just the new
    // refusal, so the line of the earlier attempt must be gone by then.
    ASSERT_TRUE(click(j, QStringLiteral("b_SelecionarTodos")));
    ASSERT_TRUE(click(j, QStringLiteral("b_mde")));
    EXPECT_EQ(log(j), QStringList{QStringLiteral("red: Selecione no mímino 1 chave e no máximo 50 chaves.")});
    // Both refusals have to come before anything is sent: the double recorded no call, and no
    // history row exists.
    EXPECT_TRUE(sefaz.chamadas.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.HISTORICO_MANIFESTO")), 0);
}

TEST_F(ImportacaoXmlAba, Manifestation_NFe135And573RecordTheHistoryOtherRepliesAreRedAndRecordNothing) {
    ComponentesEntradaDouble sefaz;
    // Two keys get a prepared reply, 573 for kNFeC and 656 for kNFeB. kNFeA has none and receives
    // the double's standard reply, which the log below shows as a registered event. One run thus
    // covers a new event, a duplicate and a rejection.
    sefaz.manifestacoes.insert(kNFeC, retornoManifestacaoNFe(QStringLiteral("573"), kNFeC));
    sefaz.manifestacoes.insert(kNFeB, retornoManifestacaoNFe(QStringLiteral("656"), kNFeB));
    documento(1, kNFeA, QStringLiteral("NFE"));
    documento(2, kNFeB, QStringLiteral("NFE"));
    documento(3, kNFeC, QStringLiteral("NFE"));
    TF_Nota_Entrada_Novo& j = abreAba();
    ASSERT_TRUE(click(j, QStringLiteral("b_SelecionarTodos")));
    runner.expectForm<TF_Notas_Destinadas_Mde>([&](TF_Notas_Destinadas_Mde& d) {
        // The window receives the ticked keys in the order of the list, the newest record first,
        // and the sends follow the same order.
        EXPECT_EQ(d.Memo1->toPlainText(), kNFeC + u'\n' + kNFeB + u'\n' + kNFeA);
        EXPECT_EQ(d.edFuso->text(), QStringLiteral("-04:00"));
        EXPECT_EQ(d.ComboBox1->count(), 4);   // no "Desacordo" for NF-e
        EXPECT_TRUE(d.ComboBox1->isEnabled());
        EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
        // The position in the combo is not the event code. Position 2 is sent as event 3, while
        // position 0, used in the next test, is sent as event 2.
        d.ComboBox1->setCurrentIndex(2);      // Desconhecimento da Operação
        d.Memo2->setPlainText(QStringLiteral("Mercadoria não pedida"));
        d.SpeedButton2->click();
    });
    ASSERT_TRUE(click(j, QStringLiteral("b_mde")));
    runner.verify();
    // The rejection of the second key does not stop the batch: all three are sent.
    ASSERT_EQ(sefaz.quantas(QStringLiteral("Manifestacao")), 3);
    EXPECT_TRUE(sefaz.chamadas.at(0).startsWith(QStringLiteral("Manifestacao 3 ") + kNFeC +
                                                QStringLiteral(" 27415863000186 [Mercadoria não pedida] ")));
    EXPECT_TRUE(sefaz.chamadas.at(0).endsWith(QStringLiteral(" 1 -04:00 91")));
    // Each key writes three lines: the key in black, the sending in blue and the outcome. The
    // duplicate event, 573, is green like a new registration, because the authority already has
    // the event. The 656 is red.
    EXPECT_EQ(log(j), (QStringList{
                          QStringLiteral("black: Chave: ") + kNFeC, QStringLiteral("blue: Enviando MDe a Sefaz..."),
                          QStringLiteral("green: Manifesto da Chave ") + kNFeC + QStringLiteral(" - Rejeicao: Duplicidade de evento!"),
                          QStringLiteral("black: Chave: ") + kNFeB, QStringLiteral("blue: Enviando MDe a Sefaz..."),
                          QStringLiteral("red: Manifesto da Chave ") + kNFeB + QStringLiteral(" - Rejeicao: Consumo indevido!"),
                          QStringLiteral("black: Chave: ") + kNFeA, QStringLiteral("blue: Enviando MDe a Sefaz..."),
                          QStringLiteral("green: Manifesto da Chave ") + kNFeA +
                              QStringLiteral(" - Evento registrado e vinculado a NF-e!")}));
    const QList<QVariantList> historico =
        db.rows(QStringLiteral("SELECT CHAVE_ACESSO, EVENTO, JUSTIFICATIVA, USUARIO, WEBSERVICE_RETORNO FROM ZELTA_NFE.HISTORICO_MANIFESTO "
                               "ORDER BY ID_HISTORICO_MANIFESTO"));
    // Two rows for three sends: kNFeC and kNFeA are recorded and the rejected kNFeB is not, so the
    // history holds just events that the authority has.
    ASSERT_EQ(historico.size(), 2);
    EXPECT_EQ(historico[0][0].toString(), kNFeC);
    EXPECT_EQ(historico[1][0].toString(), kNFeA);
    for (const QVariantList& h : historico) {
        EXPECT_EQ(h[1].toString(), QStringLiteral("3"));
        EXPECT_TRUE(h[2].isNull());   // the justification goes to the authority, never into the history
        EXPECT_FALSE(h[3].toString().isEmpty());
        EXPECT_TRUE(h[4].toString().contains(QStringLiteral("<retEnvEvento")));
    }
    EXPECT_TRUE(j.ProgressBar1->isHidden());
}

// Covers how the window treats the justification and the two species. The NF-e and the CT-e go in
// separate runs, as one selection cannot hold both.
TEST_F(ImportacaoXmlAba, Manifestation_AcknowledgementSendsNoJustificationAndCTeOnlyDisagreement) {
    ComponentesEntradaDouble sefaz;
    documento(1, kNFeA, QStringLiteral("NFE"));
    documento(2, kCTeDemo, QStringLiteral("CTE"));
    TF_Nota_Entrada_Novo& j = abreAba();
    marca(j, kNFeA);
    runner.expectForm<TF_Notas_Destinadas_Mde>([&](TF_Notas_Destinadas_Mde& d) {
        // The combo is left at position 0, the acknowledgement. The recorded call must show empty
        // brackets, which proves that the typed text was dropped before the send.
        d.Memo2->setPlainText(QStringLiteral("texto que não vai"));
        d.SpeedButton2->click();
    });
    ASSERT_TRUE(click(j, QStringLiteral("b_mde")));
    ASSERT_EQ(sefaz.quantas(QStringLiteral("Manifestacao 2 ") + kNFeA + QStringLiteral(" 27415863000186 [] ")), 1);

    sefaz.manifestacoes.insert(kCTeDemo, retornoDesacordoCTe(QStringLiteral("631"), kCTeDemo));
    // The NF-e tick is cleared first, otherwise ticking the CT-e would be refused by the
    // one-species rule.
    ASSERT_TRUE(click(j, QStringLiteral("b_DesmarcarTodos")));
    marca(j, kCTeDemo);
    runner.expectForm<TF_Notas_Destinadas_Mde>([&](TF_Notas_Destinadas_Mde& d) {
        // For a CT-e the choice is fixed on "Desacordo" and the combo is disabled, so the clerk
        // can just type the justification, which is sent this time.
        EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Desacordo"));
        EXPECT_FALSE(d.ComboBox1->isEnabled());
        d.Memo2->setPlainText(QStringLiteral("Frete não contratado"));
        d.SpeedButton2->click();
    });
    ASSERT_TRUE(click(j, QStringLiteral("b_mde")));
    runner.verify();
    ASSERT_EQ(sefaz.quantas(QStringLiteral("Desacordo ") + kCTeDemo), 1);
    EXPECT_TRUE(sefaz.chamadas.last().contains(QStringLiteral("-04:00 01 [Frete não contratado]")));
    // The two runs leave one row each: "2" for the acknowledgement and "X" for the disagreement.
    // The CT-e reply 631 therefore counts as accepted.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT EVENTO FROM ZELTA_NFE.HISTORICO_MANIFESTO ORDER BY ID_HISTORICO_MANIFESTO")),
              (QList<QVariantList>{{QStringLiteral("2")}, {QStringLiteral("X")}}));
}

// --- Forced download -----------------------------------------------------------------------------

TEST_F(ImportacaoXmlAba, Download_138StoresTheUnpackedXmlAndFlagsTheRecordOtherRepliesStoreNothing) {
    ComponentesEntradaDouble sefaz;
    const QString xml = QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe versao=\"4.00\">Guaicurus</infNFe></NFe></nfeProc>");
    // Just kNFeA has a document waiting at the authority. The other two keys have no prepared
    // reply, so their downloads exercise the path without a document.
    sefaz.distribuicoes.insert(kNFeA, retornoDistribuicao(QStringLiteral("138"), xml));
    documento(1, kNFeA, QStringLiteral("NFE"));
    documento(2, kNFeC, QStringLiteral("NFE"));
    documento(3, kCTeDemo, QStringLiteral("CTE"));
    TF_Nota_Entrada_Novo& j = abreAba();
    ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kNFeA));
    j.btnForcarDownloadXMLClick(nullptr);
    EXPECT_EQ(sefaz.chamadas.first(), QStringLiteral("DistribuicaoChave 50 27415863000186 ") + kNFeA);
    // The column is read as bytes and decoded as UTF-8, then compared with the whole text, so a
    // document stored packed or cut short would fail here.
    EXPECT_EQ(QString::fromUtf8(db.value(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                                         params({{QStringLiteral("C"), kNFeA}}))
                                    .toByteArray()),
              xml);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT ID_MDECONSULTARETORNO, TIPO_CONSULTA FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"),
                      params({{QStringLiteral("C"), kNFeA}})),
              (QList<QVariantList>{{1, QStringLiteral("NFE")}}));
    // One download sets three flags on the distribution record, for the XML, its export and the
    // acknowledgement, and stores a fixed text as the reply. The list and its legend read this
    // record, so the flags and the stored XML must go together.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT XML_DOWNLOAD, XML_EXPORTADO, CIENCIAOPERACAO_CONFIRMADA, WEBSERVICE_RETORNO "
                                     "FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 1")),
              (QList<QVariantList>{{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"),
                                    QStringLiteral("Download NFe gerado a partir da importação")}}));
    EXPECT_EQ(log(j).last(), QStringLiteral("green: Download da NFE concluído."));
    EXPECT_EQ(j.Q_ImportaXML.fieldByName("CHAVE").asString(), kNFeA);   // the row is found again
    EXPECT_EQ(j.Q_ImportaXML.fieldByName("XML").asString(), QStringLiteral("Sim"));

    // 656: nothing stored, the red line.
    ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kNFeC));
    j.btnForcarDownloadXMLClick(nullptr);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"), params({{QStringLiteral("C"), kNFeC}})), 0);
    EXPECT_EQ(log(j).last(), QStringLiteral("red: Download da NFE não retornado da Sefaz."));

    // A CT-e is asked by its NSU, padded to 15 digits, of the CT-e component's state.
    ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kCTeDemo));
    // Record 3 has the NSU 4703. Unlike the NF-e, whose query carries the key, the CT-e query
    // carries this number and the word "especifico".
    j.btnForcarDownloadXMLClick(nullptr);
    EXPECT_EQ(sefaz.chamadas.last(), QStringLiteral("Distribuicao 50 27415863000186 especifico 000000000004703"));
}

// --- Generation of an incoming invoice ----------------------------------------------------------------

TEST_F(ImportacaoXmlAba, Generation_RefusalsEachARedLineAndNoMappingWindow) {
    // Walks a document through the refusals in the order the generation meets them. Each document
    // is prepared to fail at one point, and kNFeDemo is kept good for the last two refusals, which
    // depend on the company's own data.
    ComponentesEntradaDouble sefaz;
    // The import demo's NF-e rewritten as layout 3.10, under another key.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_XML) "
                           "SELECT 99001, :C, REPLACE(ARQUIVO_XML, 'versao=\"4.00\"', 'versao=\"3.10\"') FROM ZELTA_FIS.MDE_XMLNFE "
                           "WHERE ID_MDE_XMLNFE = 18001"),
            params({{QStringLiteral("C"), kNFeB}}));
    documento(1, kNFeA, QStringLiteral("NFE"));
    documento(2, kNFeB, QStringLiteral("NFE"), QStringLiteral("AUTORIZADA"), QStringLiteral("S"));
    documento(3, kNFeC, QStringLiteral("NFE"));
    evento(1, kNFeC, QStringLiteral("DO"));
    documento(4, kNFeDemo, QStringLiteral("NFE"), QStringLiteral("AUTORIZADA"), QStringLiteral("S"));
    // Reply 101 reports kNFeA as cancelled although its stored situation is authorised, so the
    // refusal can come just from the query made at generation time.
    sefaz.situacoes.insert(kNFeA, retornoSituacaoNFe(QStringLiteral("101"), kNFeA));
    TF_Nota_Entrada_Novo& j = abreAba();

    // Nothing ticked, then two ticked: refused before any query.
    ASSERT_TRUE(click(j, QStringLiteral("b_importa_nota")));
    // The two counting errors are told differently: no tick gives a red line in the log, while two
    // ticks give a warning dialog. Neither may reach the authority.
    EXPECT_EQ(log(j), QStringList{QStringLiteral("red: Nenhuma nota foi selecionada para gerar a entrada!")});
    marca(j, kNFeA);
    marca(j, kNFeC);
    dialogs.expect(QStringLiteral("Não é permitido selecionar mais que 1 nota simultaneamente!")).type(ui::mtWarning);
    ASSERT_TRUE(click(j, QStringLiteral("b_importa_nota")));
    dialogs.verify();
    EXPECT_TRUE(sefaz.chamadas.isEmpty());

    // The expected lines show how far each document gets. kNFeA stops at the situation query.
    // kNFeC has no XML, so a download is tried, and its failure does not end the run: the
    // manifested event is still checked and gives the last line. kNFeB has its XML stored, so no
    // download is tried and the layout version stops it.
    struct Caso {
        const char* nome;
        QString chave;
        QStringList linhas;
    } casos[] = {
        {"cancelled at the tax authority", kNFeA,
         {QStringLiteral("black: Consultando situação da NFe na Sefaz."),
          QStringLiteral("red: Essa NFe foi cancelada na SEFAZ! Chave de acesso: ") + kNFeA}},
        {"unknown-operation manifested", kNFeC,
         {QStringLiteral("black: Consultando situação da NFe na Sefaz."),
          QStringLiteral("black: Buscando xml pendente de importação."), QStringLiteral("black: Executando download da NFe."),
          QStringLiteral("red: Download da NFE não retornado da Sefaz."),
          QStringLiteral("red: Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da Operação\", "
                         "\"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: ") + kNFeC}},
        {"layout 3.10", kNFeB,
         {QStringLiteral("black: Consultando situação da NFe na Sefaz."),
          // Told once, in its own words.
          QStringLiteral("red: Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: ") + kNFeB}},
    };
    for (const Caso& c : casos) {
        // The previous tick must be cleared, or the second document would make two and bring up
        // the warning instead. Comparing the whole log also requires that each run starts with an
        // empty one.
        ASSERT_TRUE(click(j, QStringLiteral("b_DesmarcarTodos")));
        marca(j, c.chave);
        ASSERT_TRUE(click(j, QStringLiteral("b_importa_nota"))) << c.nome;
        EXPECT_EQ(log(j), c.linhas) << c.nome;
    }
    // The cancelled document is marked and struck out from now on.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO_NFE FROM ZELTA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 1")).toString(),
              QStringLiteral("CANCELADA"));
    // The situation query asked the issuer's CNPJ in the key's state.
    EXPECT_EQ(sefaz.chamadas.first(), QStringLiteral("ConsultarNF ") + kNFeA + QStringLiteral(" CNPJ=04592731000124 UF=MS"));

    // Duplicate: the key already is an incoming invoice of the company (it would leave the list at a refresh).
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :C WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"),
            params({{QStringLiteral("C"), kNFeDemo}}));
    // Date and number are fetched as one value, "date|number", and split below: section 0 is the
    // entry date, and section 1 onwards is the note's number.
    const QString entrada = db.value(QStringLiteral("SELECT TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY') || '|' || NUMERO_NOTA FROM "
                                                    "ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"))
                                .toString();
    ASSERT_TRUE(click(j, QStringLiteral("b_DesmarcarTodos")));
    marca(j, kNFeDemo);
    ASSERT_TRUE(click(j, QStringLiteral("b_importa_nota")));
    // The message spans several lines, which log() would split into separate entries and strip of
    // the blank one, so the pane's plain text is searched.
    EXPECT_TRUE(j.redtResultado->toPlainText().contains(
        QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\n\nDocumento: ") +
        entrada.section(u'|', 1) + QStringLiteral("\nData de Entrada: ") + entrada.section(u'|', 0, 0) +
        QStringLiteral("\nChave de Acesso: ") + kNFeDemo))
        << j.redtResultado->toPlainText().toStdString();
    // The note must let go of the key first. Otherwise kNFeDemo would be left out of the list at
    // the refresh below and could not be ticked for the last refusal.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"));

    // Unknown supplier: no entity carries the issuer's CNPJ.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE CPF_CNPJ = '03154872000100'"));
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    marca(j, kNFeDemo);
    ASSERT_TRUE(click(j, QStringLiteral("b_importa_nota")));
    EXPECT_TRUE(log(j).contains(QStringLiteral("red: Fornecedor não cadastrado! Chave de Acesso: ") + kNFeDemo)) << log(j).join(u'\n').toStdString();
    runner.verify();
}

// Two stored copies of a key: the newest is the one read, as the import by key
// reads it (here a later copy addressed to another company, refused).
TEST_F(ImportacaoXmlAba, Generation_TheNewestStoredXmlOfTheKeyIsTheOneRead) {
    ComponentesEntradaDouble sefaz;
    // The copy gets the higher id, 99002 against 18001, and a different recipient. The two copies
    // would lead to different results, so the refusal naming 11222333000181 shows which one was
    // read.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_XML) SELECT 99002, :C, "
                           "REPLACE(ARQUIVO_XML, '<dest><CNPJ>27415863000186', '<dest><CNPJ>11222333000181') FROM "
                           "ZELTA_FIS.MDE_XMLNFE WHERE ID_MDE_XMLNFE = 18001"),
            params({{QStringLiteral("C"), kNFeDemo}}));
    documento(4, kNFeDemo, QStringLiteral("NFE"), QStringLiteral("AUTORIZADA"), QStringLiteral("S"));
    TF_Nota_Entrada_Novo& j = abreAba();
    marca(j, kNFeDemo);
    ASSERT_TRUE(click(j, QStringLiteral("b_importa_nota")));
    EXPECT_TRUE(log(j).contains(QStringLiteral("red: O documento da chave ") + kNFeDemo +
                                QStringLiteral(" não é destinado a esta empresa (CNPJ 27415863000186). Destinatário: "
                                               "11222333000181. Importe-o na empresa destinatária.")))
        << log(j).join(u'\n').toStdString();
    // The document is refused before the mapping stage: no window with DE_PARA in its name was
    // opened.
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
}

TEST_F(ImportacaoXmlAba, Generation_AMissingXmlIsDownloadedFirstThenTheMappingWindowOpensOnTheDocument) {
    ComponentesEntradaDouble sefaz;
    // The demo XML is read before its row is deleted, as it then serves as the authority's reply.
    // The generation has to fetch and store it before it can continue.
    const QString xml = QString::fromUtf8(db.value(QStringLiteral("SELECT ARQUIVO_XML FROM ZELTA_FIS.MDE_XMLNFE WHERE ID_MDE_XMLNFE = 18001"))
                                              .toByteArray());
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.MDE_XMLNFE WHERE ID_MDE_XMLNFE = 18001"));
    sefaz.distribuicoes.insert(kNFeDemo, retornoDistribuicao(QStringLiteral("138"), xml));
    documento(1, kNFeDemo, QStringLiteral("NFE"));
    documento(2, kNFeA, QStringLiteral("NFE"), QStringLiteral("CANCELADA"));
    TF_Nota_Entrada_Novo& j = abreAba();
    // A cancelled tick beside the authorised one does not count.
    marca(j, kNFeA);
    // Two rows are ticked, but kNFeA was inserted as cancelled and is left out of the count, so
    // the warning about more than one note must not appear.
    marca(j, kNFeDemo);
    bool mostrou = false;
    runner.expectForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>([&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& m) {
        mostrou = true;
        // These values are what the window receives on opening: the key and species of the ticked
        // document, the company and its state, and the supplier 11101, who belongs to the issuer's
        // CNPJ. The window is left without importing anything.
        EXPECT_EQ(m.nChaveAcesso, kNFeDemo);
        EXPECT_EQ(m.nEspecie, QStringLiteral("NFE"));
        EXPECT_EQ(m.CodigoEmpresa, 10);
        EXPECT_EQ(m.UfEmpresa, QStringLiteral("MS"));
        EXPECT_EQ(m.codigo_fornecedor, 11101);
        m.B_Sair->click();
    });
    ASSERT_TRUE(click(j, QStringLiteral("b_importa_nota")));
    runner.verify();
    EXPECT_TRUE(mostrou);
    // One download and one stored row: the XML fetched is kept, and it is not fetched or inserted
    // a second time on the way to the window.
    EXPECT_EQ(sefaz.quantas(QStringLiteral("DistribuicaoChave")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDE_XMLNFE WHERE CHAVE = :C"), params({{QStringLiteral("C"), kNFeDemo}})), 1);
}

// --- History --------------------------------------------------------------------------------------------

TEST_F(ImportacaoXmlAba, History_NewestFirstWithTheReplyAndSynchronisationReloads) {
    documento(1, kNFeC, QStringLiteral("NFE"));
    // The older event has the lower id and is three days old, the newer one a single day old. The
    // window must therefore start on event 2, whose reply is "retorno 2".
    evento(1, kNFeC, QStringLiteral("CC"), 3);
    evento(2, kNFeC, QStringLiteral("1"), 1);
    TF_Nota_Entrada_Novo& j = abreAba();
    ASSERT_TRUE(j.Q_ImportaXML.locate(QStringLiteral("CHAVE"), kNFeC));
    runner.expectForm<TF_HistoricoManifesto>([&](TF_HistoricoManifesto& h) {
        EXPECT_EQ(h.caption(), QStringLiteral("Histórico de Manifestação do Destinatário"));
        EXPECT_TRUE(h.B_Grava->isHidden());
        ASSERT_EQ(h.Q_Historico.rowCount(), 2);
        EXPECT_EQ(h.Q_Historico.fieldByName("DESCR_EVENTO").asString(), QStringLiteral("Confirmação da Operação"));
        EXPECT_EQ(h.DBMemo1->toPlainText(), QStringLiteral("retorno 2"));
        h.Q_Historico.next();
        EXPECT_EQ(h.Q_Historico.fieldByName("DESCR_EVENTO").asString(), QStringLiteral("Ciência da Operação"));
        // Adds a newer event while the window is open, to show that the reload runs the query
        // again. The handler is called directly because its button is hidden in this window, and
        // afterwards the cursor is on the new first row.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO) "
                               "VALUES (3, :C, 'X', SYSDATE)"),
                params({{QStringLiteral("C"), kNFeC}}));
        h.B_GravaClick(nullptr);
        EXPECT_EQ(h.Q_Historico.rowCount(), 3);
        EXPECT_EQ(h.Q_Historico.fieldByName("DESCR_EVENTO").asString(), QStringLiteral("Desacordo"));
        h.B_Sair->click();
    });
    ASSERT_TRUE(click(j, QStringLiteral("cxEditRepository1ButtonItem1")));
    runner.verify();
    // Four of the events have two codes each, a digit and a pair of letters, such as 1 and CO, and
    // both must give the same description. The disagreement is tested with X alone, and an unknown
    // code gives an empty text instead of an error.
    const struct {
        const char *codigo, *texto;
    } eventos[] = {{"1", "Confirmação da Operação"}, {"CO", "Confirmação da Operação"}, {"2", "Ciência da Operação"},
                   {"CC", "Ciência da Operação"},   {"3", "Desconhecimento"},         {"DO", "Desconhecimento"},
                   {"4", "Operação não Realizada"}, {"OR", "Operação não Realizada"}, {"X", "Desacordo"},
                   {"Z", ""}};
    for (const auto& e : eventos)
        EXPECT_EQ(DescricaoEventoManifesto(QString::fromLatin1(e.codigo)), QString::fromUtf8(e.texto)) << e.codigo;
}

// --- Export of stored XML ------------------------------------------------------------------------------------

TEST(CaminhoExportacaoXml, BaseCnpjYearMonthAndKeyOnlyForAProperKey) {
    // The path is built as base, CNPJ, year-month and "NF" plus the key. For base "/srv/xml/" and
    // 1 December 2026 the folder is /srv/xml/27415863000186/2026-12. An empty result means no file
    // can be written: the base is empty, the CNPJ is not digits, or the key is not 44 digits. The
    // digit rule also keeps a "../" in either value from becoming part of the path.
    const QDate jan(2026, 1, 15);
    const struct {
        const char* nome;
        QString base, cnpj;
        QDate data;
        QString chave, esperado;
    } casos[] = {
        {"folder with a backslash base", QStringLiteral("C:\\xml\\fornecedores"), QStringLiteral("27415863000186"), jan, kNFeA,
         QStringLiteral("C:/xml/fornecedores/27415863000186/2026-01/NF") + kNFeA + QStringLiteral(".xml")},
        {"trailing separator", QStringLiteral("/srv/xml/"), QStringLiteral("27415863000186"), QDate(2026, 12, 1), kNFeA,
         QStringLiteral("/srv/xml/27415863000186/2026-12/NF") + kNFeA + QStringLiteral(".xml")},
        {"key with a path in it", QStringLiteral("/srv/xml"), QStringLiteral("27415863000186"), jan, QStringLiteral("../../etc/passwd"), QString()},
        {"short key", QStringLiteral("/srv/xml"), QStringLiteral("27415863000186"), jan, kNFeA.left(43), QString()},
        {"cnpj not digits", QStringLiteral("/srv/xml"), QStringLiteral("../x"), jan, kNFeA, QString()},
        {"no base", QString(), QStringLiteral("27415863000186"), jan, kNFeA, QString()},
    };
    for (const auto& c : casos) EXPECT_EQ(CaminhoExportacaoXml(c.base, c.cnpj, c.data, c.chave), c.esperado) << c.nome;
}

TEST_F(ImportacaoXmlAba, Export_TickedNotesByMonthNeverOverwritingAndEveryTickCleared) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The base folder comes from the company's fiscal parameters, here a temporary folder that is
    // removed when the test ends.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) VALUES (10, :P)"),
            params({{QStringLiteral("P"), pasta.path()}}));
    // Three notes of company 10 with stored XML: January, February and one not ticked.
    const QList<QVariantList> notas = db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA "
                                                             "WHERE CODIGO_EMPRESA = 10 ORDER BY SEQUENCIAL_NOTA_ENTRADA"));
    ASSERT_GE(notas.size(), 3);
    const QString chavesNotas[] = {kNFeA, kNFeB, kNFeC};
    const QDate datas[] = {QDate(2026, 1, 20), QDate(2026, 2, 3), QDate(2026, 2, 4)};
    // Each note gets its own key, date and XML, and the XML carries the index, so
    // "<nfeProc>0</nfeProc>" can belong just to the first. The last two share a month, so what
    // separates them is the tick and not the folder.
    for (int i = 0; i < 3; ++i) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :C, DATA_ENTRADA = :D WHERE SEQUENCIAL_NOTA_ENTRADA = :S"),
                params({{QStringLiteral("C"), chavesNotas[i]}, {QStringLiteral("D"), QDateTime(datas[i], QTime())},
                        {QStringLiteral("S"), notas[i][0]}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_XML) VALUES (:I, :C, :X)"),
                params({{QStringLiteral("I"), 99100 + i}, {QStringLiteral("C"), chavesNotas[i]},
                        {QStringLiteral("X"), QStringLiteral("<nfeProc>%1</nfeProc>").arg(i).toUtf8()}}));
    }
    // The February note's file exists already: it stays as it is.
    const QString fevereiro = pasta.path() + QStringLiteral("/27415863000186/2026-02/NF") + kNFeB + QStringLiteral(".xml");
    QDir().mkpath(QFileInfo(fevereiro).path());
    {
        // The inner block closes the file before the export runs, so its contents are on disk when
        // the exporter looks for it.
        QFile f(fevereiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("original");
    }
    TF_Nota_Entrada_Novo& j = abreAba();
    runner.expectForm<TF_Nota_Entrada_ExportarXml>([&](TF_Nota_Entrada_ExportarXml& e) {
        EXPECT_EQ(e.caption(), QStringLiteral("Exportar XML"));
        EXPECT_EQ(e.lbCaminho->text(), pasta.path());
        EXPECT_EQ(ui::fontColor(e.lbLegendaDivergentes), ui::fontColor(j.CkbDivergentes));
        dialogs.expect(QStringLiteral("Não há notas fiscais selecionadas.")).type(ui::mtInformation);
        // The first click comes before any note is selected: it must give just the message and
        // leave the window usable for the rest of the test.
        e.B_GravaClick(nullptr);
        e.DataInicialEd->setDate(QDate(2026, 1, 1));
        e.DataFinalEd->setDate(QDate(2026, 2, 28));
        e.AtualizaDados();
        ASSERT_EQ(e.Q_Nota_Entrada.rowCount(), 3);
        // All three notes are ticked and kNFeC is then unticked through the dataset, as the grid
        // would do it, which leaves two selected.
        e.MarcarTodasNotas(1);
        ASSERT_TRUE(e.Q_Nota_Entrada.locate(QStringLiteral("CHAVE"), kNFeC));
        e.Q_Nota_Entrada.edit();
        e.Q_Nota_Entrada.fieldByName("CHECK").setAsInteger(0);
        e.Q_Nota_Entrada.post();
        EXPECT_EQ(e.QuantidadeNotasSelecionadas(), 2);
        dialogs.expect(QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"), ui::mrYes);
        // The plain success message is expected although the February file already existed and was
        // left alone. An existing file is thus not reported as a note that failed to export.
        dialogs.expect(QStringLiteral("Arquivos exportados com sucesso no caminho \"") + pasta.path() + QStringLiteral("\"!"))
            .type(ui::mtInformation);
        e.B_GravaClick(nullptr);
        // The ticks are cleared after the export for both notes, the one written and the one whose
        // file was already there.
        EXPECT_EQ(e.QuantidadeNotasSelecionadas(), 0);
        e.B_Sair->click();
    });
    ASSERT_TRUE(click(j, QStringLiteral("btnExportarXML")));
    runner.verify();
    dialogs.verify();
    QFile janeiro(pasta.path() + QStringLiteral("/27415863000186/2026-01/NF") + kNFeA + QStringLiteral(".xml"));
    ASSERT_TRUE(janeiro.open(QIODevice::ReadOnly));
    EXPECT_EQ(janeiro.readAll(), QByteArray("<nfeProc>0</nfeProc>"));
    QFile existente(fevereiro);
    ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
    EXPECT_EQ(existente.readAll(), QByteArray("original"));
    // The unticked kNFeC has stored XML and a date in the period, so the missing file is due to
    // the tick alone.
    EXPECT_FALSE(QFileInfo::exists(pasta.path() + QStringLiteral("/27415863000186/2026-02/NF") + kNFeC + QStringLiteral(".xml")));
}

// What cannot become a file is listed with its reason: a key that is not one,
// a note without its XML, and every note when the company's CNPJ is not digits.
TEST_F(ImportacaoXmlAba, Export_SkippedNotesAreListedWithTheirReason) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) VALUES (10, :P)"),
            params({{QStringLiteral("P"), pasta.path()}}));
    const QList<QVariantList> notas =
        db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA "
                               "WHERE CODIGO_EMPRESA = 10 ORDER BY SEQUENCIAL_NOTA_ENTRADA"));
    ASSERT_GE(notas.size(), 3);
    // Two good notes and one whose key lost a digit.
    const QString chaves[] = {kNFeA, kNFeB.left(43), kNFeC};
    for (int i = 0; i < 3; ++i) {
        // The dates are 20, 21 and 22 January, so all three notes fall in the period chosen below
        // and would share one folder.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :C, DATA_ENTRADA = :D WHERE "
                               "SEQUENCIAL_NOTA_ENTRADA = :S"),
                params({{QStringLiteral("C"), chaves[i]},
                        {QStringLiteral("D"), QDateTime(QDate(2026, 1, 20 + i), QTime())},
                        {QStringLiteral("S"), notas[i][0]}}));
        // The note with the short key gets an XML under that same key, so the key is the one
        // reason it can be skipped for, and not a missing XML.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_XML) VALUES (:I, :C, :X)"),
            params({{QStringLiteral("I"), 99200 + i},
                    {QStringLiteral("C"), chaves[i]},
                    {QStringLiteral("X"), QStringLiteral("<nfeProc>%1</nfeProc>").arg(i).toUtf8()}}));
    }
    const QString numero[] = {notas[0][1].toString(), notas[1][1].toString(), notas[2][1].toString()};
    struct Caso {
        const char* nome;
        const char* cnpj;
        int exportados;
        QStringList ignoradas;
    };
    // The first CNPJ is stored with punctuation and must still work: its folder is 27415863000186.
    // In the second case the middle note has two faults, the CNPJ and the short key, and is listed
    // once, with the CNPJ's reason, so the company is checked before the key.
    const Caso casos[] = {
        {"cnpj válido",
         "27.415.863/0001-86",
         2,
         {QStringLiteral("Nota ") + numero[1] + QStringLiteral(": a chave de acesso \"") + kNFeB.left(43) +
          QStringLiteral("\" não tem 44 dígitos")}},
        {"cnpj não numérico",
         "ISENTO",
         0,
         {QStringLiteral("Nota ") + numero[0] +
              QStringLiteral(": o CNPJ da empresa não está cadastrado ou não é numérico"),
          QStringLiteral("Nota ") + numero[1] +
              QStringLiteral(": o CNPJ da empresa não está cadastrado ou não é numérico"),
          QStringLiteral("Nota ") + numero[2] +
              QStringLiteral(": o CNPJ da empresa não está cadastrado ou não é numérico")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The folder is emptied and created again for each case. Otherwise the file exported in
        // the first case would still be there in the second, where none is expected.
        QDir(pasta.path()).removeRecursively();
        QDir().mkpath(pasta.path());
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET CGC = :C WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("C"), QString::fromLatin1(c.cnpj)}}));
        TF_Nota_Entrada_Novo& j = abreAba();
        runner.expectForm<TF_Nota_Entrada_ExportarXml>([&](TF_Nota_Entrada_ExportarXml& e) {
            e.DataInicialEd->setDate(QDate(2026, 1, 1));
            e.DataFinalEd->setDate(QDate(2026, 1, 31));
            e.AtualizaDados();
            ASSERT_EQ(e.Q_Nota_Entrada.rowCount(), 3);
            e.MarcarTodasNotas(1);
            dialogs.expect(QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"), ui::mrYes);
            dialogs
                .expect(QString::number(c.exportados) + QStringLiteral(" arquivo(s) exportado(s) no caminho \"") +
                        pasta.path() + QStringLiteral("\".\n\nNotas não exportadas:\n") + c.ignoradas.join(u'\n'))
                .type(ui::mtWarning);
            e.B_GravaClick(nullptr);
            e.B_Sair->click();
        });
        ASSERT_TRUE(click(j, QStringLiteral("btnExportarXML")));
        runner.verify();
        dialogs.verify();
        // kNFeA is the good note in both cases, so its file exists exactly when the case exports
        // something: 2 files with the numeric CNPJ, 0 with "ISENTO".
        EXPECT_EQ(QFileInfo::exists(pasta.path() + QStringLiteral("/27415863000186/2026-01/NF") + kNFeA +
                                    QStringLiteral(".xml")),
                  c.exportados > 0);
        // Each case opens a new list window. The global pointer is cleared along with it, or it
        // would still point to the freed window when the next case opens its own.
        j.free();
        F_Nota_Entrada_Novo = nullptr;
    }
}

TEST_F(ImportacaoXmlAba, Export_WithoutABaseFolderTellsWhereToSetIt) {
    TF_Nota_Entrada_Novo& j = abreAba();
    runner.expectForm<TF_Nota_Entrada_ExportarXml>([&](TF_Nota_Entrada_ExportarXml& e) {
        // No base folder is stored in this test. The note is dated today so that it falls within
        // the period the window opens with, as the dates are not touched here.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :C, DATA_ENTRADA = TRUNC(SYSDATE) "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = 110002"),
                params({{QStringLiteral("C"), kNFeDemo}}));
        e.AtualizaDados();
        ASSERT_EQ(e.Q_Nota_Entrada.rowCount(), 1);
        e.MarcarTodasNotas(1);
        // This message is the one dialog expected: the missing folder is told before the clerk is
        // asked to confirm the export.
        dialogs.expect(QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais."))
            .type(ui::mtInformation);
        e.B_GravaClick(nullptr);
        e.B_Sair->click();
    });
    ASSERT_TRUE(click(j, QStringLiteral("btnExportarXML")));
    runner.verify();
    dialogs.verify();
}

} // namespace
} // namespace zelta::test
