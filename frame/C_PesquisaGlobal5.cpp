/*
 * Searches the caller's SQL like its sibling dialog, but takes an initial order, keeps ROWID out
 * of the user's sight and accepts a lone match without asking. AbrePesquisa calls PreparaEstilo
 * before the modal show, and the form's tag carries the chosen style from there to FormShow. After
 * every open of the query, QueryAfterOpen brings the grid columns up to date.
 */
#include "frame/C_PesquisaGlobal5.h"

#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

namespace zelta {

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

namespace {
// DefaultOperator counts from 1 in this order: 1 is "Iniciado", 3 is "Contendo", 9 is "<>". Moving
// an entry changes what existing callers get.
const QStringList kOperadores5{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                               QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                               QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};

// Ignores case, so "RowId" and "rowid" match as well.
bool EhRowId(const QString& campo) { return campo.toUpper() == QLatin1String("ROWID"); }
} // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner) : PesquisaPalavraBase(owner, kOperadores5) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = new QPushButton(QStringLiteral("&Localizar"), Panel1);
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // Stays disabled until text is typed; the textChanged connection below updates it through
    // Word_SearchChange.
    B_Localiza->setEnabled(false);
    MontaPainel(B_Localiza);
    Pesquisar1->setText(QStringLiteral("&Localizar"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), QKeySequence(Qt::Key_Return));
    ui::setPopupMenu(Word_Search, PopupMenu2);

    ui::bindClick(B_Localiza, this, &TF_PesquisaGlobal5::B_LocalizaClick);
    ui::bindMenuClick(Localizar1, this, &TF_PesquisaGlobal5::Localizar1Click);
    ui::bindKeyDown(Word_Search, this, &TF_PesquisaGlobal5::Word_SearchKeyDown);
    QObject::connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(Word_Search); });
    Query.afterOpen = [this](db::DataSet& ds) { QueryAfterOpen(ds); };
    onShow = [this](QObject* sender) { FormShow(sender); };
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int resultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    return AbrePesquisa(SQL, resultField, DefaultField, DefaultOperator, Style, OrderField);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, const QList<std::pair<QString, QVariant>>& binds, int resultField,
                                  int DefaultField, int DefaultOperator, pgStyle Style, const QString& OrderField) {
    return AbrePesquisa(SQL, resultField, DefaultField, DefaultOperator, Style, OrderField, binds);
}

void TF_PesquisaGlobal5::PreparaEstilo(pgStyle style, int defaultField, int defaultOperator) {
    // The base fills the field list and applies defaultField first, so that number still counts a
    // ROWID column. With fields ROWID and NOME, NOME is 2 although the user sees it as the first
    // entry.
    PesquisaPalavraBase::PreparaEstilo(style, defaultField, defaultOperator);
    if (style == pgWordSearch) {
        // Runs backwards so that a removal does not shift the entries still to be checked.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (EhRowId(ComboBox1->itemText(i))) ComboBox1->removeItem(i);
        ui::setTag(this, 1);
    } else {
        ui::setTag(this, 0);
    }
}

void TF_PesquisaGlobal5::FormShow(QObject*) {
    if (ui::tag(this) == 1) {
        Word_Search->setFocus();
        // Open does not clear the word of an earlier search; selecting it lets the user type over
        // it.
        Word_Search->selectAll();
    } else {
        DBGrid1->view()->setFocus();
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::DataSet&) {
    // Has to come first, because it may recreate the columns and with them lose the hiding done
    // below.
    AjustaColunas();
    // Hides just the grid column. The field stays in the query, so resultField can still name
    // ROWID as the value to return.
    for (ui::GridColumn* c : DBGrid1->columns())
        if (EhRowId(c->fieldName())) c->setVisible(false);
}

// Steps one row past the first to tell a single match from several without counting them. With one
// row, next reaches eof and OK is clicked; with two or more it does not, and the user chooses. The
// second call to first puts the cursor back, since the value returned is read from the current
// row. An empty result leaves the dialog open for another try.
void TF_PesquisaGlobal5::B_LocalizaClick(QObject*) {
    ExecutaPesquisa();
    if (Query.isEmpty()) return;
    Query.first();
    Query.next();
    const bool varias = !Query.eof();
    Query.first();
    if (!varias) ui::performClick(B_OK);
}

void TF_PesquisaGlobal5::Word_SearchKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ui::performClick(B_Localiza);
}

void TF_PesquisaGlobal5::B_SairClick(QObject*) { close(); }
void TF_PesquisaGlobal5::B_SairClick2(QObject*) { close(); }

} // namespace zelta
