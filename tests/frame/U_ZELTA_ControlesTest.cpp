/*
 * Exercises the frame's helper functions against real Qt widgets, real files and scripted dialogs.
 * The control tests build a window, call one helper and read back focus policy, background,
 * read-only and disabled state through a few small probes. The export tests queue the dialog
 * answers first, run the export on an in-memory dataset, then decode the written bytes with a
 * separate .xls reader, so writer and reader share no code. That reader turns each cell into
 * prefixed text, which lets numbers and strings be compared in one map. The PDF test also needs
 * the external pdftotext program.
 */
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_PlanilhaXLS.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/print/PdfTools.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/frame/FrameFixture.h"
#include "tests/frame/ScopedEnv.h"
#include "tests/platform/core/QStringPrinter.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Clerk.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUuid>
#include <QtEndian>

namespace zelta::test {
namespace {

using Controls = FrameTest;

// Tests the tab bit alone, so a widget that takes focus by click only counts as no tab stop, while
// one with strong focus does count.
bool tabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }
QColor fundo(const QWidget* w) { return w->palette().color(QPalette::Base); }
// The data-aware case comes first because those controls keep their read-only state in the data
// link, whatever the underlying widget says. Kinds not listed here, such as QTextEdit, buttons and
// plain combo boxes, give false, so for them the disabled flag or the background has to carry the
// check.
bool leitura(QWidget* w) {
    if (auto* d = dynamic_cast<ui::DataControl*>(w)) return d->dataLink().readOnly();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isReadOnly();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->isReadOnly();
    return false;
}
// Reads the flag that setEnabled(false) leaves on the widget itself. isEnabled() would also be
// false for a child of a disabled parent, and the tests could not tell which of the two had been
// switched off.
bool habilitado(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// A window with one control of each kind, some of them inside a panel and a tab sheet.
struct Janela {
    // Must stay the first member: the initializers below pass its address as parent, and it
    // deletes them when it is destroyed. For the same reason each panel comes before its children
    // and the page control before its sheet.
    QWidget janela;
    QLineEdit* edit = new QLineEdit(&janela);
    ui::DBEdit* dbEdit = new ui::DBEdit(QStringLiteral("DBEdit1"), &janela);
    QPlainTextEdit* memo = new QPlainTextEdit(&janela);
    ui::DBMemo* dbMemo = new ui::DBMemo(QStringLiteral("DBMemo1"), &janela);
    QTextEdit* rico = new QTextEdit(&janela);
    QPushButton* botao = new QPushButton(QStringLiteral("Botão"), &janela);
    ui::SpeedButton* rapido = new ui::SpeedButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), &janela);
    QCheckBox* caixa = new QCheckBox(&janela);
    ui::DBCheckBox* dbCaixa = new ui::DBCheckBox(QStringLiteral("DBCheckBox1"), QStringLiteral("Ativo"), &janela);
    ui::DBRadioGroup* radio = new ui::DBRadioGroup(QStringLiteral("RG"), QStringLiteral("Tipo"), &janela);
    ui::DateEdit* data = new ui::DateEdit(QStringLiteral("Data"), &janela);
    ui::DBDateEdit* dbData = new ui::DBDateEdit(QStringLiteral("DBData"), &janela);
    ui::DBLookupComboBox* lookup = new ui::DBLookupComboBox(QStringLiteral("Lookup"), &janela);
    ui::DBCurrencyEdit* dbValor = new ui::DBCurrencyEdit(QStringLiteral("DBValor"), &janela);
    ui::CurrencyEdit* valor = new ui::CurrencyEdit(QStringLiteral("Valor"), &janela);
    ui::DBComboBox* dbCombo = new ui::DBComboBox(QStringLiteral("DBCombo"), &janela);
    QComboBox* combo = new QComboBox(&janela);
    QSpinBox* spin = new QSpinBox(&janela);
    ui::DataGrid* grid = new ui::DataGrid(QStringLiteral("Grid"), &janela);
    // Two controls inside, against one in the panel further down; HabilitaEdicao treats the two
    // cases differently.
    QFrame* painel = new QFrame(&janela);
    QLineEdit* editPainel = new QLineEdit(painel);
    QPushButton* botaoPainel = new QPushButton(painel);
    QFrame* painelUnico = new QFrame(&janela);
    QLineEdit* editUnico = new QLineEdit(painelUnico);
    ui::PageControl* paginas = new ui::PageControl(QStringLiteral("PageControl1"), &janela);
    ui::TabSheet* folha = paginas->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Dados"));
    QPushButton* botaoFolha = new QPushButton(folha);
    QCheckBox* caixaFolha = new QCheckBox(folha);

    Janela() { radio->setItems({QStringLiteral("A"), QStringLiteral("B")}); }

    // Controls HabilitaControles enables or disables.
    QList<QWidget*> alternados() const {
        return {memo, dbMemo, rico, botao, rapido, caixa, dbCaixa, radio, data, dbData, lookup, dbValor, grid,
                botaoPainel, botaoFolha, caixaFolha};
    }
    QList<QWidget*> edits() const { return {edit, dbEdit, editPainel, editUnico}; }
    // The panels, page control and sheet are listed here although their children are switched: the
    // helper acts on the controls inside and leaves the containers enabled.
    QList<QWidget*> intocados() const { return {valor, dbCombo, combo, spin, painel, painelUnico, paginas, folha}; }
};

TEST_F(Controls, HabilitaControles_EditsTurnReadOnlyOtherKnownKindsAreDisabled) {
    Janela j;
    HabilitaControles(&j.janela, false);
    // Edits become read-only but stay enabled, so both states are checked; a helper that simply
    // disabled them would fail the second line.
    for (QWidget* w : j.edits()) {
        EXPECT_TRUE(leitura(w)) << w->metaObject()->className();
        EXPECT_TRUE(habilitado(w)) << w->metaObject()->className();
    }
    for (QWidget* w : j.alternados()) EXPECT_FALSE(habilitado(w)) << w->metaObject()->className();
    for (QWidget* w : j.intocados()) EXPECT_TRUE(habilitado(w)) << w->metaObject()->className();
    // The spin box's own line edit is part of the spin box, not a control of the window.
    EXPECT_FALSE(j.spin->findChild<QLineEdit*>()->isReadOnly());

    HabilitaControles(&j.janela, true);
    for (QWidget* w : j.edits()) EXPECT_FALSE(leitura(w));
    for (QWidget* w : j.alternados()) EXPECT_TRUE(habilitado(w)) << w->metaObject()->className();
}

// The tag is the memory between the two calls. Disabling stamps 7 on the controls it switches off,
// and enabling with 7 touches only those. A control that was already disabled gets no stamp:
// caixaFolha keeps its 3 and stays disabled afterwards, as does botao.
TEST_F(Controls, HabilitaControlesMarcados_ReenablesOnlyWhatItDisabled) {
    Janela j;
    j.botao->setEnabled(false);
    j.caixaFolha->setEnabled(false);
    ui::setTag(j.caixaFolha, 3);
    HabilitaControlesMarcados(&j.janela, false, 7);
    EXPECT_EQ(ui::tag(j.rapido), 7);
    EXPECT_EQ(ui::tag(j.caixaFolha), 3);
    EXPECT_FALSE(habilitado(j.rapido));
    EXPECT_TRUE(leitura(j.edit));
    HabilitaControlesMarcados(&j.janela, true, 7);
    EXPECT_FALSE(habilitado(j.botao));
    EXPECT_FALSE(habilitado(j.caixaFolha));
    EXPECT_TRUE(habilitado(j.rapido));
    EXPECT_TRUE(habilitado(j.botaoFolha));
    // Edits come back to editable as well, although they were made read-only and not disabled.
    EXPECT_FALSE(leitura(j.edit));
    // Another tag switches nothing back on.
    HabilitaControlesMarcados(&j.janela, false, 7);
    HabilitaControlesMarcados(&j.janela, true, 8);
    EXPECT_FALSE(habilitado(j.rapido));
}

TEST_F(Controls, HabilitaCampo_ReadOnlyAndEditableLooksOfTheExactKinds) {
    Janela j;
    const QList<QWidget*> campos = {j.edit, j.dbEdit, j.memo, j.dbMemo, j.data, j.dbData, j.lookup, j.dbValor, j.dbCombo};
    for (QWidget* w : campos) {
        // Starting from disabled makes both modes visible: mode 0 must leave that state as it is,
        // and mode 2 must enable the control.
        w->setEnabled(false);
        HabilitaCampo(w, 0);
        // The enabled state is untouched (a data-aware combo box shows read-only by its enabled state).
        if (w != j.dbCombo) {
            EXPECT_FALSE(habilitado(w)) << w->metaObject()->className();
        }
        EXPECT_EQ(fundo(w), ui::colors::clMenu) << w->metaObject()->className();
        // Memos keep their tab stop when read-only, while the other kinds drop out of the tab
        // order.
        const bool memo = w == j.memo || w == j.dbMemo;
        EXPECT_EQ(tabStop(w), memo) << w->metaObject()->className();
        // The lookup and the data-aware combo box are left out of this read-only check; for them
        // the background and the tab stop are what mode 0 is judged by.
        if (w != j.lookup && w != j.dbCombo) {
            EXPECT_TRUE(leitura(w)) << w->metaObject()->className();
        }
        HabilitaCampo(w, 2);
        EXPECT_TRUE(habilitado(w));
        EXPECT_TRUE(tabStop(w));
        EXPECT_FALSE(leitura(w));
        EXPECT_EQ(fundo(w), ui::colors::clWhite);
    }
    // Related but different kinds must be left alone, for example QTextEdit beside QPlainTextEdit,
    // or the plain currency edit beside its data-aware form. The unchanged background is the
    // telling check, since the read-only probe gives false for several of these kinds anyway.
    for (QWidget* w : QList<QWidget*>{j.rico, j.valor, j.combo, j.botao}) {
        const QColor antes = fundo(w);
        HabilitaCampo(w, 0);
        EXPECT_EQ(fundo(w), antes) << w->metaObject()->className();
        EXPECT_FALSE(leitura(w));
    }
    HabilitaComponente(j.edit, false);
    EXPECT_TRUE(j.edit->isReadOnly());
    HabilitaComponente(j.edit, true);
    EXPECT_FALSE(j.edit->isReadOnly());
}

TEST_F(Controls, HabilitaEdicao_SingleControlPanelsCountAsOneControl) {
    Janela j;
    HabilitaEdicao(&j.janela, 0);
    EXPECT_TRUE(j.edit->isReadOnly());
    EXPECT_EQ(fundo(j.edit), ui::colors::clMenu);
    EXPECT_TRUE(j.editPainel->isReadOnly());       // a panel of two is walked
    EXPECT_FALSE(habilitado(j.botaoPainel));
    EXPECT_FALSE(j.editUnico->isReadOnly());       // a panel of one is not
    for (QWidget* w : QList<QWidget*>{j.botao, j.rapido, j.caixa, j.dbCaixa, j.radio}) EXPECT_FALSE(habilitado(w));
    // The grid stays enabled here, whereas HabilitaControles disables it. The data-aware currency
    // edit differs too: it turns read-only here and is disabled there.
    EXPECT_TRUE(habilitado(j.grid));
    EXPECT_TRUE(leitura(j.dbValor));
    HabilitaEdicao(&j.janela, 1);
    EXPECT_FALSE(j.edit->isReadOnly());
    for (QWidget* w : QList<QWidget*>{j.botao, j.rapido, j.caixa, j.dbCaixa, j.radio, j.botaoPainel}) EXPECT_TRUE(habilitado(w));
    HabilitaEdicao(&j.janela, 2);  // only mode 1 enables the buttons
    EXPECT_FALSE(habilitado(j.botao));
    EXPECT_FALSE(j.edit->isReadOnly());  // but any mode but 0 makes edits editable
}

TEST_F(Controls, OrganizaToolBar_VisibleControlsByTagOnAPlainBar) {
    QWidget barra;
    auto botao = [&](int tag, int largura) {
        auto* b = new QPushButton(&barra);
        // Every button starts at x = 500, so one that was never placed is recognised by still
        // being there. The y of 3 must survive, because only the horizontal position is arranged.
        b->setGeometry(500, 3, largura, 20);
        ui::setTag(b, tag);
        return b;
    };
    QPushButton* t2 = botao(2, 30);
    QPushButton* t0 = botao(0, 50);
    QPushButton* t1 = botao(1, 40);
    QPushButton* t3 = botao(3, 20);
    QPushButton* t9 = botao(9, 10);
    // The bar itself is never shown, so isVisible() is false for every button. Only the explicit
    // hide sets this one apart, and that is what the helper has to look at.
    t1->hide();
    OrganizaToolBar(&barra);
    EXPECT_EQ(t0->pos(), QPoint(0, 3));
    EXPECT_EQ(t2->pos(), QPoint(50, 3));  // tag 1 is hidden: tag 2 follows tag 0
    // Each button starts where the previous one ends: 0 + 50 = 50 for tag 2, then 50 + 30 = 80 for
    // tag 3.
    EXPECT_EQ(t3->pos(), QPoint(80, 3));
    EXPECT_EQ(t1->x(), 500);
    // Tag 9 is not placed at 100, the next free position. No control carries the tags 4 to 8 in
    // between.
    EXPECT_EQ(t9->x(), 500);
}

TEST_F(Controls, OrganizaToolBar_PutsTheButtonsOfAToolBarInTagOrder) {
    ui::ToolBar barra(QStringLiteral("ToolBar1"), nullptr);
    ui::SpeedButton* sair = barra.addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    ui::SpeedButton* novo = barra.addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"));
    ui::SpeedButton* oculto = barra.addButton(QStringLiteral("B_Oculto"), QStringLiteral("&Oculto"));
    ui::SpeedButton* grava = barra.addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    ui::setTag(sair, 3);
    ui::setTag(novo, 0);
    ui::setTag(oculto, 1);
    ui::setTag(grava, 2);
    oculto->hide();
    OrganizaToolBar(&barra);
    // Visible buttons come first in tag order 0, 2, 3. The hidden one goes to the end, although
    // its tag 1 would put it second.
    EXPECT_EQ(barra.widgets(), (QList<QWidget*>{novo, grava, sair, oculto}));
    barra.resize(600, 40);
    // The layout gives the buttons their positions once the bar is shown, so the x values are
    // compared only after this.
    showActive(barra);
    EXPECT_LT(novo->x(), grava->x());
    EXPECT_LT(grava->x(), sair->x());
}

TEST_F(Controls, FocaControle_ShowsEveryTabAroundTheControlAndFocusesIt) {
    QWidget janela;
    auto* layout = new QHBoxLayout(&janela);
    auto* externo = new ui::PageControl(QStringLiteral("PC"), &janela);
    layout->addWidget(externo);
    // This first page keeps the second from being active at the start, so the test begins with the
    // target out of sight on both tab levels. The expectation before the call confirms it for the
    // outer level.
    externo->addPage(QStringLiteral("TS1"), QStringLiteral("Um"));
    ui::TabSheet* segunda = externo->addPage(QStringLiteral("TS2"), QStringLiteral("Dois"));
    auto* interno = new QTabWidget(segunda);
    (new QHBoxLayout(segunda))->addWidget(interno);
    interno->addTab(new QWidget, QStringLiteral("A"));
    auto* pagina = new QWidget;
    interno->addTab(pagina, QStringLiteral("B"));
    auto* edit = new QLineEdit(pagina);
    showActive(janela);
    EXPECT_NE(externo->activePage(), segunda);
    FocaControle(edit);
    // Lets pending events run before the focus widget is read.
    QApplication::processEvents();
    EXPECT_EQ(externo->activePage(), segunda);
    EXPECT_EQ(interno->currentWidget(), pagina);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

// --- Files and desktop ----------------------------------------------------------------

TEST_F(Controls, AbreEImprimeArquivo_ThroughTheDesktopServicesOnlyForExistingFiles) {
    // Declared before the scope object that refers to it, so it is destroyed after that object.
    print::printtest::RecordingServices servicos{print::printtest::RecordingServices::Refusing{}};
    print::ScopedPrintServices uso(servicos);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("boleto.pdf"));
    EXPECT_FALSE(AbreArquivo(arquivo));
    EXPECT_FALSE(ImprimeArquivo(arquivo));
    // A folder exists but is not a file, so it is refused just like a missing path.
    EXPECT_FALSE(AbreArquivo(pasta.path()));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    EXPECT_TRUE(AbreArquivo(arquivo));
    EXPECT_TRUE(ImprimeArquivo(arquivo));
    // One entry in each list, although more calls were made: the three refused ones above never
    // reached the services.
    EXPECT_EQ(servicos.opened, QStringList{arquivo});
    EXPECT_EQ(servicos.printedFilePaths(), QStringList{arquivo});
    // From here the services themselves report a failure, and the helpers must pass it on as false
    // even though the file exists.
    servicos.openFailure = QStringLiteral("sem programa");
    servicos.printFileFailure = QStringLiteral("sem impressora");
    EXPECT_FALSE(AbreArquivo(arquivo));
    EXPECT_FALSE(ImprimeArquivo(arquivo));
}

// A PDF with one page per text.
void pdf(const QString& arquivo, const QStringList& paginas) {
    QPdfWriter escritor(arquivo);
    // Starting the painter already opens the first page, so newPage() is called only from the
    // second text on; otherwise the file would begin with a blank page. Being declared after the
    // writer, the painter ends first, and the file is complete when the function returns.
    QPainter p(&escritor);
    for (int i = 0; i < paginas.size(); ++i) {
        if (i > 0) escritor.newPage();
        p.drawText(QPointF(500, 500), paginas[i]);
    }
}

// The argument "-" sends the text to standard output. If the program is not installed or runs
// beyond 30 seconds the result is empty, and the order check in the merge test then fails at its
// first page.
QString textoPdf(const QString& arquivo) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

TEST_F(Controls, MesclaPDF_JoinsThePagesInListOrderInsideTheTemporaryFolder) {
    QTemporaryDir pasta;
    const QString a = pasta.filePath(QStringLiteral("a.pdf")), b = pasta.filePath(QStringLiteral("b.pdf")),
                  c = pasta.filePath(QStringLiteral("c.pdf"));
    pdf(a, {QStringLiteral("PAGINA-A1")});
    pdf(b, {QStringLiteral("PAGINA-B1"), QStringLiteral("PAGINA-B2")});
    pdf(c, {QStringLiteral("PAGINA-C1")});
    // The output goes to the shared temporary folder and not to the test's own directory, so a
    // unique name avoids clashing with another run, and the file has to be removed by hand below.
    const QString nome = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".pdf");
    const QString saida = MesclaPDF({c, a, b}, nome);
    EXPECT_EQ(saida, PastaTemporaria() + nome);
    EXPECT_EQ(print::pdfPageCount(saida), 4);
    const QString texto = textoPdf(saida);
    const QStringList ordem = {QStringLiteral("PAGINA-C1"), QStringLiteral("PAGINA-A1"), QStringLiteral("PAGINA-B1"),
                               QStringLiteral("PAGINA-B2")};
    // Starting at -1 makes a missing text fail as well, because indexOf then returns -1, which is
    // not greater.
    int anterior = -1;
    for (const QString& pagina : ordem) {
        const int onde = int(texto.indexOf(pagina));
        EXPECT_GT(onde, anterior) << pagina.toStdString();
        anterior = onde;
    }
    QFile::remove(saida);
    // Names that are empty or carry a folder part are refused, so the result cannot land outside
    // the temporary folder.
    for (const char* invalido : {"../fora.pdf", "", "sub/x.pdf", ".."})
        EXPECT_THROW(MesclaPDF({a}, QString::fromLatin1(invalido)), Exception) << invalido;
    EXPECT_THROW(MesclaPDF({pasta.filePath(QStringLiteral("nao-existe.pdf"))}, nome), std::exception);
}

TEST_F(Controls, NomeEstacao_RemoteClientNameOrTheHostName) {
    // The fallback name is cut to 15 characters and put in upper case.
    const QString host = QSysInfo::machineHostName().left(15).toUpper();
    struct Caso {
        const char* cliente;
        QString esperado;
    } casos[] = {
        {"estacao07", QStringLiteral("ESTACAO07")}, {"  caixa-2 ", QStringLiteral("CAIXA-2")}, {"ABC", host},
        {"Console", host}, {"MS Sans Serif", host}, {"EST?01", host}, {"ESTÿ01", host}, {"   ", host}, {nullptr, host},
    };
    for (const Caso& c : casos) {
        // Set afresh in each turn, so no case sees the value of the one before. The null entry
        // stands for having no such variable.
        ScopedEnv cliente("ClientName", c.cliente);
        EXPECT_EQ(NomeEstacao(), c.esperado) << (c.cliente ? c.cliente : "(none)");
    }
}

TEST_F(Controls, FolderAndFileNameHelpers) {
    // Each forbidden character becomes one hyphen and runs are not merged, so the length stays the
    // same: "1/2:" gives "1-2-" and "<x>|y" gives "-x--y". Spaces are kept.
    EXPECT_EQ(NomeArquivoValido(QStringLiteral("NF 1/2: \"A*B\" <x>|y?\\z")), QStringLiteral("NF 1-2- -A-B- -x--y--z"));
    EXPECT_EQ(NomeArquivoValido(QStringLiteral("boleto.pdf")), QStringLiteral("boleto.pdf"));
    // This code is linked into the test program here, as into a library elsewhere.
    EXPECT_EQ(CaminhoModulo(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(PastaModulo(), QCoreApplication::applicationDirPath() + u'/');
    EXPECT_EQ(PastaExecutavel(), QCoreApplication::applicationDirPath() + u'/');
    EXPECT_TRUE(DLLDisponivel(QStringLiteral("libc.so.6")));
    EXPECT_FALSE(DLLDisponivel(QStringLiteral("/nao/existe/libnada.so")));
    QTemporaryDir pasta;
    // An existing file with a library's extension is not enough; it must really be loadable, and
    // plain text is not.
    const QString texto = pasta.filePath(QStringLiteral("nao-e-biblioteca.so"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto");
    f.close();
    EXPECT_FALSE(DLLDisponivel(texto));
}

// --- Grid export -------------------------------------------------------------------------

// What a written .xls holds: its cells as text ("n:12.5", "s:texto") and number formats.
struct XlsLido {
    // Keys are (row, column) counted from zero, with the headings in row 0. An empty cell has no
    // entry at all.
    QMap<QPair<int, int>, QString> celulas;
    QMap<QPair<int, int>, QString> formatos;
    QString aba;
};

// Neither reader checks bounds: the caller must make sure that enough bytes follow the offset.
quint16 u16(const QByteArray& b, qsizetype i) { return qFromLittleEndian<quint16>(b.constData() + i); }
quint32 u32(const QByteArray& b, qsizetype i) { return qFromLittleEndian<quint32>(b.constData() + i); }

// Reads the compound file and the records of its workbook stream, independently of the writer.
XlsLido leXls(const QByteArray& arquivo) {
    XlsLido lido;
    // Anything without the compound file signature gives an empty result, which makes the
    // comparisons in the tests fail instead of reading nonsense.
    if (!arquivo.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) return lido;
    // Sectors are numbered after the 512-byte header, so sector 0 starts at byte 512 and sector 3
    // at byte 2048.
    auto setor = [&](quint32 s) { return arquivo.mid(512 + qsizetype(s) * 512, 512); };
    QList<quint32> fat;
    // Joins the allocation table from the sectors whose numbers stand in the header. Each sector
    // gives 128 entries of four bytes, and entry n names the sector that follows sector n.
    for (quint32 i = 0; i < u32(arquivo, 0x2C); ++i) {
        const QByteArray f = setor(u32(arquivo, 0x4C + 4 * i));
        for (int k = 0; k < 128; ++k) fat << u32(f, 4 * k);
    }
    auto cadeia = [&](quint32 inicio) {
        QByteArray dados;
        // Follows a chain until a reserved marker. A sector outside the table counts as the end,
        // and the size limit stops a chain that loops back on itself.
        for (quint32 s = inicio; s < 0xFFFFFFFA && dados.size() < arquivo.size(); s = fat.value(s, 0xFFFFFFFE))
            dados += setor(s);
        return dados;
    };
    const QByteArray diretorio = cadeia(u32(arquivo, 0x30));
    QByteArray fluxo;
    for (int e = 0; e + 128 <= diretorio.size(); e += 128) {
        // The stored length is in bytes and includes the closing null: "Workbook" has 18, and 18 /
        // 2 - 1 = 8 characters. An unused entry has 0, which the max keeps from becoming -1.
        const int bytesNome = u16(diretorio, e + 64);
        const QString nome = QString::fromUtf16(reinterpret_cast<const char16_t*>(diretorio.constData() + e),
                                                std::max(0, bytesNome / 2 - 1));
        // A chain yields whole sectors, so the stated size cuts off the padding of the last one.
        // The stream is followed through the main allocation table and must therefore lie in
        // ordinary sectors.
        if (nome == QLatin1String("Workbook")) fluxo = cadeia(u32(diretorio, e + 116)).left(u32(diretorio, e + 120));
    }
    QStringList textos;
    QMap<int, QString> formatosPorCodigo;
    QList<int> formatoDoEstilo;
    QByteArray sst;
    QList<int> fronteiras;  // where each CONTINUE begins inside the joined table
    // Each record is a type and a length of two bytes each, followed by that many bytes of data.
    for (qsizetype i = 0; i + 4 <= fluxo.size();) {
        const quint16 tipo = u16(fluxo, i), tamanho = u16(fluxo, i + 2);
        const QByteArray d = fluxo.mid(i + 4, tamanho);
        i += 4 + tamanho;
        if (tipo == 0x00FC) sst = d;
        // Every CONTINUE is taken as part of the shared string table. Its start offset is noted
        // before the data is appended, because a string cut there needs special treatment when it
        // is read.
        if (tipo == 0x003C) {
            fronteiras << int(sst.size());
            sst += d;
        }
        if (tipo == 0x041E)
            formatosPorCodigo[u16(d, 0)] = QString::fromUtf16(reinterpret_cast<const char16_t*>(d.constData() + 5), u16(d, 2));
        if (tipo == 0x00E0) formatoDoEstilo << u16(d, 2);
        if (tipo == 0x0085) lido.aba = QString::fromUtf16(reinterpret_cast<const char16_t*>(d.constData() + 8), quint8(d[6]));
        if (tipo == 0x00FD || tipo == 0x0203) {
            const QPair<int, int> onde(u16(d, 0), u16(d, 2));
            // Resolved in three steps: the cell names a style, the style a format code, and the
            // code its text. Formats and styles must therefore come before the cells in the
            // stream. A code without a format record gives an empty text.
            lido.formatos[onde] = formatosPorCodigo.value(formatoDoEstilo.value(u16(d, 4)));
            if (tipo == 0x0203) {
                double v;
                // Read as an integer first so that the byte order is converted, then copied bit by
                // bit into the double.
                const quint64 bits = qFromLittleEndian<quint64>(d.constData() + 6);
                std::memcpy(&v, &bits, 8);
                lido.celulas[onde] = QStringLiteral("n:") + QString::number(v, 'g', 15);
            } else {
                lido.celulas[onde] = QStringLiteral("s:") + textos.value(int(u32(d, 6)));
            }
        }
        if (tipo == 0x00FC || tipo == 0x003C) {
            // More of the table follows, so parsing waits for the last piece; i already points to
            // the next record.
            if (i + 4 <= fluxo.size() && u16(fluxo, i) == 0x003C) continue;
            // The whole table is in: read its strings (all written as 16-bit characters).
            qsizetype p = 8;
            const int unicos = int(u32(sst, 4));
            for (int s = 0; s < unicos; ++s) {
                int restantes = u16(sst, p);
                // Skips the two-byte length and the byte with the character width.
                p += 3;
                QString texto;
                while (restantes > 0) {
                    qsizetype fim = sst.size();
                    for (int f : fronteiras)
                        if (f > p) { fim = f; break; }
                    // Takes only what fits before the next boundary. With 10 characters left and 8
                    // bytes to go it reads 4, skips the width byte and continues with the other 6.
                    const int n = std::min<int>(restantes, int((fim - p) / 2));
                    texto += QString::fromUtf16(reinterpret_cast<const char16_t*>(sst.constData() + p), n);
                    p += 2 * n;
                    restantes -= n;
                    if (restantes > 0) ++p;  // the continued part states its width again
                }
                textos << texto;
            }
        }
    }
    return lido;
}

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct GridTitulos {
    db::MemDataset dados;
    db::DataSource fonte{QStringLiteral("DS"), &dados};
    QWidget janela;
    // Declared after its parent so that it is destroyed first and leaves the parent's child list.
    // In the other order the window would delete a member that was never allocated on the heap.
    // The dataset and the source come earlier because the grid uses them until its end.
    ui::DataGrid grid{QStringLiteral("cxGrid1"), &janela};

    GridTitulos() {
        dados.addField(QStringLiteral("NUMERO"), db::FieldType::String, db::FieldKind::Data, 20);
        dados.addField(QStringLiteral("VALOR"), db::FieldType::Float);
        dados.addField(QStringLiteral("VENCIMENTO"), db::FieldType::DateTime);
        dados.addField(QStringLiteral("PARCELA"), db::FieldType::Integer);
        dados.addField(QStringLiteral("OCULTO"), db::FieldType::String, db::FieldKind::Data, 5);
        dados.open();
        linha(QStringLiteral("NF-1/1"), 1234.5, QDate(2024, 12, 31), 1);
        linha(QStringLiteral("Ação"), -0.25, QDate(2025, 1, 2), 2);
        // Repeats the first number, so two cells share one text, and leaves value and due date
        // empty.
        linha(QStringLiteral("NF-1/1"), QVariant(), QDate(), 3);
        grid.setDataSource(&fonte);
        grid.addColumn(QStringLiteral("c1"), QStringLiteral("NUMERO"), QStringLiteral("Número"));
        // The line break in this heading is expected to arrive as a space in the sheet.
        grid.addColumn(QStringLiteral("c2"), QStringLiteral("VALOR"), QStringLiteral("Valor\nR$"))->setDisplayFormat(QStringLiteral("#,##0.00"));
        grid.addColumn(QStringLiteral("c3"), QStringLiteral("VENCIMENTO"), QStringLiteral("Vencimento"));
        grid.addColumn(QStringLiteral("c4"), QStringLiteral("PARCELA"), QStringLiteral("Parcela"));
        grid.addColumn(QStringLiteral("c5"), QStringLiteral("OCULTO"), QStringLiteral("Oculto"))->setVisible(false);
    }
    void linha(const QString& numero, const QVariant& valor, const QDate& vencimento, int parcela) {
        dados.append();
        dados.fieldByName("NUMERO").setAsString(numero);
        // An invalid value or date leaves the field unset, which is how the third row gets its
        // empty cells.
        if (valor.isValid()) dados.fieldByName("VALOR").setAsFloat(valor.toDouble());
        if (vencimento.isValid()) dados.fieldByName("VENCIMENTO").setAsDateTime(vencimento.startOfDay());
        dados.fieldByName("PARCELA").setAsInteger(parcela);
        dados.fieldByName("OCULTO").setAsString(QStringLiteral("x"));
        dados.post();
    }
};

TEST_F(Controls, ExportaGridExcel_XlsWithNativeCellsAndTheClosingMessage) {
    GridTitulos g;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("titulos.xls"));
    // The answers are queued before the call, in the order in which the dialogs will appear.
    dialogs.expectDialog(ui::DialogKind::SaveFile, arquivo);
    dialogs.expect(QStringLiteral("Exportação do grid concluída.")).type(ui::mtInformation).buttons(ui::mbOK);
    ExportaGridExcel(&g.grid);
    ASSERT_GE(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Exportar dados do grid"));
    EXPECT_EQ(dialogs.shown()[0].filter, QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS"));
    EXPECT_TRUE(dialogs.shown()[0].defaultExt.isEmpty());

    const XlsLido xls = leXls(conteudo(arquivo));
    EXPECT_EQ(xls.aba, QStringLiteral("Plan1"));
    // Dates are stored as day numbers: 31/12/2024 is 45657 and 02/01/2025, two days later, is
    // 45659. The cells (3, 1) and (3, 2) are absent because those fields are empty, and the hidden
    // fifth column does not appear.
    const QMap<QPair<int, int>, QString> esperado = {
        {{0, 0}, QStringLiteral("s:Número")}, {{0, 1}, QStringLiteral("s:Valor R$")},
        {{0, 2}, QStringLiteral("s:Vencimento")}, {{0, 3}, QStringLiteral("s:Parcela")},
        {{1, 0}, QStringLiteral("s:NF-1/1")}, {{1, 1}, QStringLiteral("n:1234.5")}, {{1, 2}, QStringLiteral("n:45657")},
        {{1, 3}, QStringLiteral("n:1")},
        {{2, 0}, QStringLiteral("s:Ação")}, {{2, 1}, QStringLiteral("n:-0.25")}, {{2, 2}, QStringLiteral("n:45659")},
        {{2, 3}, QStringLiteral("n:2")},
        {{3, 0}, QStringLiteral("s:NF-1/1")}, {{3, 3}, QStringLiteral("n:3")},
    };
    EXPECT_EQ(xls.celulas, esperado);
    EXPECT_EQ(xls.formatos.value({1, 1}), QStringLiteral("#,##0.00"));
    EXPECT_EQ(xls.formatos.value({1, 2}), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(xls.formatos.value({1, 3}), QStringLiteral("0"));
}

TEST_F(Controls, ExportaGridExcel_XlsxByExtensionIgnoringCase) {
    GridTitulos g;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("titulos.XlsX"));
    dialogs.expectDialog(ui::DialogKind::SaveFile, arquivo);
    dialogs.expect(QStringLiteral("Exportação do grid concluída."));
    ExportaGridExcel(&g.grid);
    // An .xlsx file is a zip package, and those begin with "PK".
    EXPECT_TRUE(conteudo(arquivo).startsWith("PK"));
}

TEST_F(Controls, ExportaGridExcel_RefusesOtherExtensionsAndRespectsTheClerksAnswers) {
    GridTitulos g;
    QTemporaryDir pasta;
    // No extension, a foreign one, and one that merely begins with ".xls": the whole extension has
    // to match. No closing message is queued, because the export must stop before it.
    for (const char* nome : {"titulos", "titulos.csv", "titulos.xlsm"}) {
        dialogs.expectDialog(ui::DialogKind::SaveFile, pasta.filePath(QString::fromLatin1(nome)));
        try {
            ExportaGridExcel(&g.grid);
            ADD_FAILURE() << "no error for " << nome;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Extensão de arquivo não suportada!"));
        }
    }
    dialogs.expectDialog(ui::DialogKind::SaveFile, std::nullopt);  // cancelled
    ExportaGridExcel(&g.grid);

    const QString existente = pasta.filePath(QStringLiteral("antigo.xls"));
    QFile f(existente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    dialogs.expectDialog(ui::DialogKind::SaveFile, existente);
    // After "no" neither the closing message nor a write may follow, so the old content is
    // compared byte for byte. The second round answers "yes" and must replace it.
    dialogs.expect(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::mrNo)
        .type(ui::mtConfirmation).buttons(ui::mbYesNo);
    ExportaGridExcel(&g.grid);
    EXPECT_EQ(conteudo(existente), QByteArray("antigo"));
    dialogs.expectDialog(ui::DialogKind::SaveFile, existente);
    dialogs.expect(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Exportação do grid concluída."));
    ExportaGridExcel(&g.grid);
    EXPECT_EQ(leXls(conteudo(existente)).celulas.value({2, 0}), QStringLiteral("s:Ação"));
}

TEST(PlanilhaXLSFile, LongSharedStringsCrossContinuationRecords) {
    // Characters not allowed in a sheet name become underscores one by one, so ":[" turns into
    // two.
    PlanilhaXLS planilha(QStringLiteral("Dados:[1]"));
    QStringList textos;
    for (int i = 0; i < 300; ++i) {
        // The number makes every text distinct, and the varying length lets the record boundaries
        // fall at different places within the strings. Together they take some 45,000 bytes, far
        // more than one record holds.
        textos << QStringLiteral("Linha %1 ").arg(i) + QString(40 + i % 50, QChar(u'ã' + i % 3));
        planilha.texto(i, 0, textos.last());
        planilha.numero(i, 1, i * 1.5, planilha.formato(QStringLiteral("0.0")));
    }
    // These 9003 characters take 18,006 bytes, so this single string spans several records. The
    // ending shows that nothing was lost after the last boundary.
    const QString longo = QString(9000, u'x') + QStringLiteral("fim");
    planilha.texto(300, 0, longo);
    const XlsLido lido = leXls(planilha.arquivo());
    EXPECT_EQ(lido.aba, QStringLiteral("Dados__1_"));
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(lido.celulas.value({i, 0}), QStringLiteral("s:") + textos[i]) << i;
        EXPECT_EQ(lido.celulas.value({i, 1}), QStringLiteral("n:") + QString::number(i * 1.5, 'g', 15)) << i;
    }
    EXPECT_EQ(lido.celulas.value({300, 0}), QStringLiteral("s:") + longo);
    // Rows and columns count from zero, so the limit itself is already the first index refused.
    EXPECT_THROW(planilha.texto(PlanilhaXLS::kMaxLinhas, 0, QStringLiteral("x")), Exception);
    EXPECT_THROW(planilha.numero(0, PlanilhaXLS::kMaxColunas, 1, 0), Exception);
}

} // namespace
} // namespace zelta::test
