/*
 * Switches groups of form controls between editable and read-only, arranges and focuses them,
 * exports grids to spreadsheets, and answers questions about files, paths and the workstation. The
 * switching routines share one route: filhos lists what a container holds, conteiner decides
 * whether to go deeper, and tipoDe classifies each control so that the change is chosen by kind. A
 * new kind of control therefore has to be added to tipoDe and to the switches that test its
 * result. Grid export goes from the save dialog to one of two writers, picked by extension.
 * Nothing is remembered here between calls; tags, colours and read-only states live on the
 * controls.
 */
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_PlanilhaXLS.h"
#include "frame/U_ZELTA_p.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/print/PdfTools.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <dlfcn.h>
#include <optional>

namespace zelta {

namespace detalhe {

// Sets the Base role, the background of text-entry widgets, in all three colour groups, so the
// colour stays the same when the control loses its window's focus or is disabled.
void pintaFundo(QWidget* controle, const QColor& cor) {
    QPalette paleta = controle->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) paleta.setColor(grupo, QPalette::Base, cor);
    controle->setPalette(paleta);
}

} // namespace detalhe

namespace {

// The kinds of control the switching routines know (see U_ZELTA.h).
enum class Tipo {
    Nenhum, Edit, DBEdit, OutroEdit, Memo, DBMemo, Botao, SpeedButton, RadioGroup, CheckBox, DBCheckBox,
    DateEdit, DBDateEdit, DBLookupComboBox, DBCurrencyEdit, DBComboBox, Grid,
};

// The first matching test wins, because qobject_cast also accepts derived classes. A class tested
// after its own base would never be reached: DBCheckBox, for example, has to come before
// QCheckBox.
Tipo tipoDe(const QWidget* w) {
    // Most derived first: several of our controls derive from one Qt editor.
    if (qobject_cast<const ui::DBEdit*>(w)) return Tipo::DBEdit;
    if (qobject_cast<const ui::DBDateEdit*>(w)) return Tipo::DBDateEdit;
    if (qobject_cast<const ui::DateEdit*>(w)) return Tipo::DateEdit;
    if (qobject_cast<const ui::DBCurrencyEdit*>(w)) return Tipo::DBCurrencyEdit;
    // Has to stand between DBCurrencyEdit and QLineEdit: the data-aware edit is already answered
    // above, and a plain currency edit must not fall through to be taken for an ordinary Edit.
    if (qobject_cast<const ui::CurrencyEdit*>(w)) return Tipo::Nenhum;  // not among the switched kinds
    if (qobject_cast<const QLineEdit*>(w)) return Tipo::Edit;
    if (qobject_cast<const ui::DBMemo*>(w)) return Tipo::DBMemo;
    if (qobject_cast<const QPlainTextEdit*>(w)) return Tipo::Memo;
    if (qobject_cast<const QTextEdit*>(w)) return Tipo::OutroEdit;
    if (qobject_cast<const QPushButton*>(w)) return Tipo::Botao;
    if (qobject_cast<const QToolButton*>(w)) return Tipo::SpeedButton;
    if (qobject_cast<const ui::DBRadioGroup*>(w)) return Tipo::RadioGroup;
    if (qobject_cast<const ui::DBCheckBox*>(w)) return Tipo::DBCheckBox;
    if (qobject_cast<const QCheckBox*>(w)) return Tipo::CheckBox;
    if (qobject_cast<const ui::DBLookupComboBox*>(w)) return Tipo::DBLookupComboBox;
    if (qobject_cast<const ui::DBComboBox*>(w)) return Tipo::DBComboBox;
    if (qobject_cast<const ui::DataGrid*>(w)) return Tipo::Grid;
    return Tipo::Nenhum;
}

// Whether the control is exactly of its kind's class (not of a class derived from it).
bool classeExata(const QWidget* w, Tipo tipo) {
    // Each class with its own meta-object has exactly one, so comparing addresses tells a class
    // from its descendants, which qobject_cast cannot do. Kinds without a case below answer false,
    // and HabilitaCampo then leaves the control untouched.
    const QMetaObject* m = w->metaObject();
    switch (tipo) {
    case Tipo::Edit: return m == &QLineEdit::staticMetaObject;
    case Tipo::DBEdit: return m == &ui::DBEdit::staticMetaObject;
    case Tipo::Memo: return m == &QPlainTextEdit::staticMetaObject;
    case Tipo::DBMemo: return m == &ui::DBMemo::staticMetaObject;
    case Tipo::DateEdit: return m == &ui::DateEdit::staticMetaObject;
    case Tipo::DBDateEdit: return m == &ui::DBDateEdit::staticMetaObject;
    case Tipo::DBLookupComboBox: return m == &ui::DBLookupComboBox::staticMetaObject;
    case Tipo::DBCurrencyEdit: return m == &ui::DBCurrencyEdit::staticMetaObject;
    case Tipo::DBComboBox: return m == &ui::DBComboBox::staticMetaObject;
    default: return false;
    }
}

// Qt classes that only hold other controls; every other Qt widget (spin
// boxes, combo boxes, views...) is an editor whose inner parts are its own.
bool classeQtConteiner(const char* nome) {
    static const char* const kConteineres[] = {"QWidget", "QFrame", "QGroupBox", "QStackedWidget", "QSplitter",
                                               "QTabWidget", "QScrollArea", "QDialog"};
    for (const char* c : kConteineres)
        if (qstrcmp(nome, c) == 0) return true;
    return false;
}

// A container the walk goes into: no known control, and its nearest Qt class
// is a container (window classes and panels of our own derive from one).
bool conteiner(const QWidget* w) {
    if (tipoDe(w) != Tipo::Nenhum) return false;
    // Climbs from the widget's own class to the first class whose name starts with Q and lets that
    // one decide. A panel class of the zelta namespace derived from QFrame stops at QFrame and is
    // walked; a QSpinBox stops at its own name, which is not in the list, although QWidget lies
    // further up.
    for (const QMetaObject* m = w->metaObject(); m; m = m->superClass())
        if (m->className()[0] == 'Q') return classeQtConteiner(m->className());
    return false;
}

// The controls a container holds, in creation order: a page control's pages,
// a scroll area's content, or the direct child widgets (not windows).
QList<QWidget*> filhos(QWidget* conteinerPai) {
    QList<QWidget*> lista;
    // The pages of a QTabWidget are children of an inner stacked widget, so a search for direct
    // children would find the tab bar and that stack instead of the pages.
    if (auto* abas = qobject_cast<QTabWidget*>(conteinerPai)) {
        for (int i = 0; i < abas->count(); ++i) lista << abas->widget(i);
        return lista;
    }
    // The content widget hangs below the scroll area's viewport, not directly below the area.
    // Without a content widget the list is empty, and the scroll bars are not offered as controls.
    if (auto* rolagem = qobject_cast<QScrollArea*>(conteinerPai)) {
        if (rolagem->widget()) lista << rolagem->widget();
        return lista;
    }
    for (QWidget* w : conteinerPai->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow()) lista << w;
    return lista;
}

// The control's own Enabled, whatever its containers' state.
bool habilitado(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// The data link is tested first because a data-aware edit may also be a QLineEdit or
// QPlainTextEdit; setting the widget directly would bypass the link that holds its state. A
// control that matches no branch is left unchanged.
void somenteLeitura(QWidget* w, bool leitura) {
    if (auto* dados = dynamic_cast<ui::DataControl*>(w)) {
        dados->dataLink().setReadOnly(leitura);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(leitura);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setReadOnly(leitura);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->setReadOnly(leitura);
    }
}

// The tab stop: whether Tab reaches the control (a click still does).
void paradaTabulacao(QWidget* w, bool parada) {
    // Only the Tab bit changes. StrongFocus is 11 (Tab 1, click 2, and 8); taking Tab away leaves
    // 10, so the click bit survives. Giving it back restores 11.
    const int politica = w->focusPolicy();
    w->setFocusPolicy(Qt::FocusPolicy(parada ? (politica | Qt::TabFocus) : (politica & ~Qt::TabFocus)));
}

// What HabilitaControles does to one control of a known kind.
void alternaControle(QWidget* w, bool habilita) {
    switch (tipoDe(w)) {
    case Tipo::Edit:
    case Tipo::DBEdit:
        somenteLeitura(w, !habilita);
        break;
    case Tipo::OutroEdit: case Tipo::Memo: case Tipo::DBMemo: case Tipo::Botao: case Tipo::SpeedButton:
    case Tipo::RadioGroup: case Tipo::CheckBox: case Tipo::DBCheckBox: case Tipo::DateEdit: case Tipo::DBDateEdit:
    case Tipo::DBLookupComboBox: case Tipo::DBCurrencyEdit: case Tipo::Grid:
        w->setEnabled(habilita);
        break;
    case Tipo::DBComboBox:
    case Tipo::Nenhum:
        break;
    }
}

// The walk of HabilitaControles and, with a tag, of HabilitaControlesMarcados.
void percorreControles(QWidget* conteinerPai, bool habilita, std::optional<int> tag) {
    for (QWidget* filho : filhos(conteinerPai)) {
        // Marking comes before the switch below, which would otherwise already have disabled the
        // control. With tag 5, an enabled button gets 5 and is disabled, while one already
        // disabled keeps its old tag, say 0; enabling with 5 then switches the first and skips the
        // second. A disabled control that already held 5 would be switched on too, so the tag
        // should be one not otherwise in use.
        if (tag && !habilita && habilitado(filho)) ui::setTag(filho, *tag);
        // Goes down before the tag test, so controls inside a container are reached even when the
        // container itself does not hold the tag.
        if (conteiner(filho) && !filhos(filho).isEmpty()) percorreControles(filho, habilita, tag);
        if (tag && habilita && ui::tag(filho) != *tag) continue;
        alternaControle(filho, habilita);
    }
}

// isVisible and isEnabled also depend on the containers, so a control on a page not yet brought to
// the front fails this test.
bool podeFocar(const QWidget* w) { return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus; }

// The host program's executable, also when no application object exists.
QString executavel() {
    // applicationFilePath needs an application object; without one, the process's own link under
    // /proc gives the path.
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// The spreadsheet number format of a grid column, from its mask when it has one.
QString formatoPlanilha(const ui::GridColumn* coluna, const db::Field* campo) {
    // Dates take this fixed format whatever mask the column or field has.
    if (campo->dataType() == db::FieldType::DateTime) return QStringLiteral("dd/mm/yyyy");
    QString mascara = !coluna->displayFormat().isEmpty() ? coluna->displayFormat() : campo->displayFormat();
    // A mask may hold several sections separated by semicolons; only the first is used, so
    // "#,##0.00;-#,##0.00" becomes "#,##0.00". If that section is empty, the field's type decides
    // below.
    mascara = mascara.section(QLatin1Char(';'), 0, 0);
    if (!mascara.isEmpty()) return mascara;
    if (campo->dataType() == db::FieldType::Integer) return QStringLiteral("0");
    return campo->currency() ? QStringLiteral("#,##0.00") : QString();
}

// DateTime is left out because ExportaGridXLS converts it to a day number in a branch of its own.
bool numerico(db::FieldType tipo) {
    return tipo == db::FieldType::Integer || tipo == db::FieldType::Float || tipo == db::FieldType::Money;
}

} // namespace

// --- Control switching ---------------------------------------------------------------

void HabilitaControles(QWidget* container, bool habilita) {
    if (container) percorreControles(container, habilita, std::nullopt);
}

// The tag reaches the walk as a filled optional, so 0 is a tag like any other and does not mean
// "no tag".
void HabilitaControlesMarcados(QWidget* container, bool habilita, int tag) {
    if (container) percorreControles(container, habilita, tag);
}

void HabilitaEdicao(QWidget* container, int modo) {
    if (!container) return;
    for (QWidget* filho : filhos(container)) {
        // Direct children are what is counted. A panel holding only one inner panel counts as a
        // single control, so it falls to the switch as Nenhum and nothing below it changes.
        if (conteiner(filho) && filhos(filho).size() > 1) {
            HabilitaEdicao(filho, modo);
            continue;
        }
        switch (tipoDe(filho)) {
        case Tipo::Edit: case Tipo::DBEdit: case Tipo::OutroEdit: case Tipo::Memo: case Tipo::DBMemo:
        case Tipo::DateEdit: case Tipo::DBDateEdit: case Tipo::DBLookupComboBox: case Tipo::DBCurrencyEdit:
        case Tipo::DBComboBox:
            HabilitaCampo(filho, modo);
            break;
        case Tipo::Botao: case Tipo::SpeedButton: case Tipo::RadioGroup: case Tipo::CheckBox: case Tipo::DBCheckBox:
            filho->setEnabled(modo == 1);
            break;
        case Tipo::Grid:
        case Tipo::Nenhum:
            break;
        }
    }
}

void HabilitaCampo(QWidget* controle, int modo) {
    if (!controle) return;
    const Tipo tipo = tipoDe(controle);
    // Leaves before any change when the control belongs to a class derived from a known kind, so
    // specialised edits keep their own look and state.
    if (!classeExata(controle, tipo)) return;
    const bool memo = tipo == Tipo::Memo || tipo == Tipo::DBMemo;
    if (modo != 0) {
        controle->setEnabled(true);
        paradaTabulacao(controle, true);
        somenteLeitura(controle, false);
        detalhe::pintaFundo(controle, ui::colors::clWhite);
    } else {
        somenteLeitura(controle, true);
        // Memos keep their tab stop so that a read-only text can still be reached and scrolled
        // from the keyboard.
        paradaTabulacao(controle, memo);
        detalhe::pintaFundo(controle, ui::colors::clMenu);
    }
}

void HabilitaComponente(QWidget* controle, bool habilita) { HabilitaCampo(controle, habilita ? 1 : 0); }

void OrganizaToolBar(QWidget* toolBar) {
    if (!toolBar) return;
    auto* barra = qobject_cast<ui::ToolBar*>(toolBar);
    const QList<QWidget*> controles =
        barra ? barra->widgets() : toolBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QWidget*> ordem;
    // Looks for tag 0, then 1, and so on up to the number of controls less one, taking the first
    // control that holds each. With three controls tagged 0, 1 and 5, the last is not placed. When
    // two share a tag, only the first found is considered.
    for (int i = 0; i < controles.size(); ++i) {
        for (QWidget* c : controles) {
            if (ui::tag(c) != i) continue;
            // isHidden reads the control's own state, so the order also comes out right while the
            // bar itself is not on screen. A hidden control takes no place in the row.
            if (!c->isHidden()) ordem << c;
            break;
        }
    }
    if (barra) {
        for (int i = 0; i < ordem.size(); ++i) barra->insertWidget(i, ordem[i]);
        return;
    }
    // Packs the controls without gaps and keeps each one's vertical position: widths 20 and 30 put
    // the first at 0, the second at 20 and a third at 50.
    int x = 0;
    for (QWidget* c : ordem) {
        c->move(x, c->y());
        x += c->width();
    }
}

void FocaControle(QWidget* controle) {
    QList<QWidget*> niveis;
    // Collects the chain from the control up to, but not including, its window, outermost first. A
    // null control gives an empty chain and nothing happens.
    for (QWidget* w = controle; w && !w->isWindow(); w = w->parentWidget()) niveis.prepend(w);
    for (QWidget* nivel : niveis) {
        // The page is brought to the front before the focus test below, since a control on a
        // hidden page cannot pass it. A page of a plain QTabWidget is recognised by its parent,
        // the inner stack, whose own parent is the tab widget.
        if (auto* folha = qobject_cast<ui::TabSheet*>(nivel); folha && folha->pageControl()) {
            folha->pageControl()->setActivePage(folha);
        } else if (auto* pilha = qobject_cast<QStackedWidget*>(nivel->parentWidget())) {
            if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget())) abas->setCurrentWidget(nivel);
        }
        if (podeFocar(nivel)) nivel->setFocus(Qt::OtherFocusReason);
    }
}

// --- Files and desktop ---------------------------------------------------------------

QString EscolheArquivoExcel() {
    ui::SaveDialog dialogo;
    dialogo.title = QStringLiteral("Exportar dados do grid");
    dialogo.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    dialogo.overwritePrompt = false;  // asked below, in the system's own words
    if (!dialogo.execute()) return QString();
    if (QFileInfo::exists(dialogo.fileName) &&
        ui::Dialogs::messageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::mtConfirmation,
                                ui::mbYesNo) == ui::mrNo)
        return QString();
    return dialogo.fileName;
}

void ExportaGridExcel(ui::DataGrid* grid) {
    const QString arquivo = EscolheArquivoExcel();
    if (arquivo.isEmpty()) return;
    // suffix takes only what follows the last dot, in upper case here, so "vendas.jan.xls" counts
    // as XLS. A name without an extension ends in the exception, before anything is exported.
    const QString extensao = QFileInfo(arquivo).suffix().toUpper();
    if (extensao == QLatin1String("XLS"))
        ExportaGridXLS(*grid, arquivo);
    else if (extensao == QLatin1String("XLSX"))
        grid->exportToXlsx(arquivo);
    else
        throw Exception(QStringLiteral("Extensão de arquivo não suportada!"));
    ui::Dialogs::messageDlg(QStringLiteral("Exportação do grid concluída."), ui::mtInformation, ui::mbOK);
}

void ExportaGridXLS(const ui::DataGrid& grid, const QString& arquivo) {
    QList<ui::GridColumn*> colunas;
    // Columns without a field are dropped here because the loops below use the field without
    // testing it. The index in this list is also the sheet column and the index into formatos.
    for (ui::GridColumn* c : grid.columns())
        if (c->visible() && c->field()) colunas << c;

    PlanilhaXLS planilha(QStringLiteral("Plan1"));
    QList<int> formatos;
    for (int i = 0; i < colunas.size(); ++i) {
        planilha.texto(0, i, colunas[i]->caption().replace(u'\n', u' ').trimmed(), true);
        // A grid width of 140 gives 20; a width of 35 would give 5 and is raised to 8.
        planilha.largura(i, std::max(8.0, colunas[i]->width() / 7.0));
        formatos << planilha.formato(formatoPlanilha(colunas[i], colunas[i]->field()));
    }
    db::DataSet* dados = grid.dataSet();
    // Row 0 holds the captions, so the data starts at 1.
    int linha = 1;
    for (int registro : grid.displayRows()) {
        dados->atRow(registro, [&] {
            for (int i = 0; i < colunas.size(); ++i) {
                const db::Field* campo = colunas[i]->field();
                // A null leaves its cell unwritten, so it does not turn into a 0 or a date; the
                // row still counts, because linha advances outside this loop.
                if (campo->isNull()) continue;
                // Check box columns are written as the text the grid displays, even when their
                // field is numeric.
                if (numerico(campo->dataType()) && !colunas[i]->isCheckBox())
                    planilha.numero(linha, i, campo->asFloat(), formatos[i]);
                else if (campo->dataType() == db::FieldType::DateTime)
                    // Spreadsheets count days from the same 1899-12-30 epoch.
                    planilha.numero(linha, i, core::toNumber(campo->asDateTime()), formatos[i]);
                else
                    planilha.texto(linha, i, grid.displayText(registro, colunas[i]));
            }
        });
        ++linha;
    }
    planilha.grava(arquivo);
}

bool AbreArquivo(const QString& arquivo) {
    // isFile is false for a folder as well as for a missing path, so neither is passed to the
    // desktop.
    if (!QFileInfo(arquivo).isFile()) return false;
    try {
        print::printServices().openFile(arquivo);
    } catch (const std::exception&) {
        return false;  // the desktop refused it: the caller tells the clerk
    }
    return true;
}

bool ImprimeArquivo(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile()) return false;
    try {
        print::printServices().printFile(arquivo, QString());
    } catch (const std::exception&) {
        return false;  // no printer took it: the caller tells the clerk
    }
    return true;
}

QString MesclaPDF(const QStringList& arquivos, const QString& nome) {
    // The output goes inside the temporary folder, never elsewhere.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..") || nome.contains(u'/') ||
        nome.contains(u'\\') || nome.contains(QChar(0)))
        throw Exception(QStringLiteral("Nome de arquivo PDF inválido: \"%1\"").arg(nome));
    // PastaTemporaria already ends in the separator, so the name can be appended directly. An
    // error raised by the merge passes on to the caller, and the path is answered only after the
    // merge returns.
    const QString saida = PastaTemporaria() + nome;
    print::mergePdfs(arquivos, saida);
    return saida;
}

bool DLLDisponivel(const QString& biblioteca) {
    const QByteArray nome = QFile::encodeName(biblioteca);
    // Loading runs the library's initialisers, so the test is not free of effects. RTLD_LAZY
    // leaves functions to be resolved on first use, so success does not prove that each function
    // it needs exists; RTLD_LOCAL keeps its symbols from serving libraries loaded later.
    void* modulo = ::dlopen(nome.constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!modulo) return false;
    ::dlclose(modulo);
    return true;
}

QString PastaExecutavel() { return QFileInfo(executavel()).absolutePath() + u'/'; }

QString CaminhoModulo() {
    Dl_info info{};
    // dladdr finds the loaded file that contains this very function, which is the library when the
    // code is linked into one and the program otherwise. The program's path is the fallback when
    // the lookup fails.
    if (::dladdr(reinterpret_cast<void*>(&CaminhoModulo), &info) == 0 || !info.dli_fname) return executavel();
    // The loader may report a relative name; it is completed with the directory current at the
    // time of the call.
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

QString PastaModulo() { return QFileInfo(CaminhoModulo()).absolutePath() + u'/'; }

QString NomeArquivoValido(const QString& texto) {
    QString nome = texto;
    // Each character is replaced one for one, so the length stays the same: "NF 12/3: A" becomes
    // "NF 12-3- A".
    for (QChar c : QStringLiteral("\\/:*?\"<>|")) nome.replace(c, u'-');
    return nome;
}

QString NomeEstacao() {
    const QString cliente = qEnvironmentVariable("ClientName");
    const QString nome = cliente.trimmed();
    // Values a remote session leaves when it has no real client name.
    const bool semCliente = nome.isEmpty() || nome == QLatin1String("Console") ||
                            nome == QLatin1String("MS Sans Serif") || nome.size() < 4 ||
                            cliente.contains(u'?') || cliente.contains(u'ÿ');
    // Only the host name is cut: "estacao-financeiro" becomes "ESTACAO-FINANCE", while a usable
    // client name is kept at full length. A client name such as "PC1", under four characters,
    // gives way to the host name.
    return (semCliente ? QSysInfo::machineHostName().left(15) : nome).toUpper();
}

void AplicaSituacaoTela(db::Query& sp, QAbstractButton* caixa, const QString& codigoTela) {
    sp.paramByName(QStringLiteral("SITUACAO")).setAsString(codigoTela);
    // Cleared so that a colour left by an earlier call on the same query is not taken for this
    // one's.
    sp.paramByName(QStringLiteral("COR_LABEL")).clear();
    sp.execSql();
    // SITUACAO carried the screen code in and now holds the caption, so it has to be read after
    // execSql.
    caixa->setText(sp.paramByName(QStringLiteral("SITUACAO")).asString());
    const QColor cor = ui::colorFromName(sp.paramByName(QStringLiteral("COR_LABEL")).asString());
    // A colour name that is not recognised leaves the box's font colour as it was.
    if (cor.isValid()) ui::setFontColor(caixa, cor);
}

} // namespace zelta
