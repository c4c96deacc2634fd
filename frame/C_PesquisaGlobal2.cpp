/*
 * Lets the user search the caller's SQL by field, operator and word, and returns one column of the
 * chosen row. Both Open overloads hand over to AbrePesquisa in the base class, which wraps the
 * SQL, runs it and shows the dialog. While it is shown, the button and the Enter key in the word
 * box lead to ExecutaPesquisa, and Enter in the grid confirms the row.
 */
#include "frame/C_PesquisaGlobal2.h"

#include "frame/C_JanelaModelo.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"

namespace zelta {

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

namespace {
// The order is part of the interface, since DefaultOperator is a 1-based position in it: 1 is
// "Contendo", 4 is "=". TF_PesquisaGlobal5 orders its list differently, so the numbers do not
// carry over. Predicado recognises the three words by their exact text and puts the other entries
// into the SQL as they stand.
const QStringList kOperadores2{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                               QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                               QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner) : PesquisaPalavraBase(owner, kOperadores2) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setKeyPreview(true);
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // The base constructor has finished before the button exists, so the panel can be laid out no
    // earlier than here.
    MontaPainel(B_Pesquisa);
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
    ui::setPopupMenu(Panel1, PopupMenu2);

    ui::bindClick(B_Pesquisa, this, &TF_PesquisaGlobal2::B_PesquisaClick);
    ui::bindMenuClick(Localizar1, this, &TF_PesquisaGlobal2::Localizar1Click);
    ui::bindKeyDown(Word_Search, this, &TF_PesquisaGlobal2::Word_SearchKeyDown);
    DBGrid1->onKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) { DBGrid1KeyDown(sender, key, shift); };
    Query.afterOpen = [this](db::DataSet&) { AjustaColunas(); };
    onShow = [this](QObject* sender) { FormShow(sender); };
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int resultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    // The empty order string makes AbrePesquisa leave out the ORDER BY line.
    return AbrePesquisa(SQL, resultField, DefaultField, DefaultOperator, Style, QString());
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, const QList<std::pair<QString, QVariant>>& binds, int resultField,
                                  int DefaultField, int DefaultOperator, pgStyle Style) {
    return AbrePesquisa(SQL, resultField, DefaultField, DefaultOperator, Style, QString(), binds);
}

void TF_PesquisaGlobal2::FormShow(QObject*) {
    // With pgSingle the panel is already hidden when the dialog shows, so the word box may be
    // unable to take the focus.
    if (PodeReceberFoco(Word_Search)) Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject*) { ExecutaPesquisa(); }

void TF_PesquisaGlobal2::Word_SearchKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ui::performClick(B_Pesquisa);
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    // Goes through the button, so Enter on a row ends the dialog the same way as a click on OK.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) ui::performClick(B_OK);
}

} // namespace zelta
