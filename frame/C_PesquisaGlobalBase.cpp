/*
 * Builds the window common to the search dialogs and carries the user's choice back to their Open
 * methods. Double click and the menu items are routed to the OK, Cancel or search button, and the
 * buttons set the modal result that Open tests after showModal. ValorColuna then reads the current
 * row, so the query must still be open at that point.
 */
#include "frame/C_PesquisaGlobalBase.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"

#include <QVBoxLayout>

namespace zelta {

// Turns O'Brien into 'O''Brien', and empty text into two single quotes. The doubling keeps a quote
// in the text from ending the literal early.
QString LiteralSQL(const QString& texto) {
    QString dobrado = texto;
    dobrado.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + dobrado + QLatin1Char('\'');
}

PesquisaGlobalBase::PesquisaGlobalBase(QWidget* owner)
    : ui::Form(owner), Query(DataBaseName(), QStringLiteral("Query")), DataSource1(QStringLiteral("DataSource1"), &Query) {
    setCaption(QStringLiteral("Pesquisa "));
    setCentered(true);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    ToolBar1 = new ui::ToolBar(QStringLiteral("ToolBar1"), this);
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    B_Tabela = ToolBar1->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"));
    B_Tabela->hide();
    raiz->addWidget(ToolBar1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    linhaPainel_ = new QHBoxLayout(Panel1);
    // Created here but not yet placed; each dialog adds it to the panel row at its own position.
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    raiz->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DataSource1);
    // The stretch of 1 gives the grid the height left over by the tool bar and the panel, also
    // when a dialog hides the panel.
    raiz->addWidget(DBGrid1, 1);

    PopupMenu1 = new ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"), QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu1);
    ui::setPopupMenu(DBGrid1, PopupMenu1);
    // Left empty for the derived constructors, which add their own search item and attach the
    // menu.
    PopupMenu2 = new ui::PopupMenu(QStringLiteral("PopupMenu2"), this);

    // The handlers are virtual, so a member pointer bound here reaches an override in a derived
    // dialog.
    ui::bindClick(B_OK, this, &PesquisaGlobalBase::B_OKClick);
    ui::bindClick(B_Cancela, this, &PesquisaGlobalBase::B_CancelaClick);
    ui::bindMenuClick(Pesquisar1, this, &PesquisaGlobalBase::Pesquisar1Click);
    ui::bindMenuClick(OK1, this, &PesquisaGlobalBase::OK1Click);
    ui::bindMenuClick(Cancela1, this, &PesquisaGlobalBase::Cancela1Click);
    DBGrid1->onDblClick = [this](QObject* sender) { DBGrid1DblClick(sender); };
}

// Of the modal results, mrOk alone makes Open return a value; any other counts as cancelled.
void PesquisaGlobalBase::B_OKClick(QObject*) { setModalResult(ui::mrOk); }
void PesquisaGlobalBase::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }
void PesquisaGlobalBase::DBGrid1DblClick(QObject*) { ui::performClick(B_OK); }
void PesquisaGlobalBase::DBGrid3D1DblClick(QObject*) { ui::performClick(B_OK); }
void PesquisaGlobalBase::OK1Click(QObject*) { ui::performClick(B_OK); }
void PesquisaGlobalBase::Cancela1Click(QObject*) { ui::performClick(B_Cancela); }

void PesquisaGlobalBase::Pesquisar1Click(QObject*) {
    // The derived class supplies the button; a null one makes the menu item do nothing.
    if (QAbstractButton* botao = BotaoPesquisa()) ui::performClick(botao);
}

// Column 1 maps to field 0. In a query of 3 columns, 0 and 4 both throw, and 3 reads field 2.
QVariant PesquisaGlobalBase::ValorColuna(int coluna) const {
    if (coluna < 1 || coluna > Query.fieldCount())
        throw Exception(QStringLiteral("A coluna %1 não existe na pesquisa (a consulta tem %2 colunas).")
                            .arg(coluna)
                            .arg(Query.fieldCount()));
    return Query.field(coluna - 1).value();
}

void PesquisaGlobalBase::AjustaColunas() {
    QStringList campos;
    for (db::Field* f : Query.fields())
        if (f->visible()) campos << f->fieldName();
    QStringList atuais;
    for (ui::GridColumn* c : DBGrid1->columns()) atuais << c->fieldName();
    // Compares names and order. Fields ID, NOME against columns ID, NOME leave the grid as it is,
    // so a repeated search keeps the existing columns; NOME, ID would rebuild them. Fields marked
    // invisible are not counted.
    if (campos == atuais) return;
    DBGrid1->clearColumns();
    DBGrid1->createDefaultColumns();
}

} // namespace zelta
