/*
 * Runs a modal search over a query the caller has written, filtering it through the :WordSearch
 * parameter when WordSearch is set. Open prepares the panel and the query, shows the dialog, then
 * copies the chosen row into Results so that GetResults can serve it after the query has closed.
 * Each search rewrites the parameter from the typed word and the chosen mode, then closes and
 * reopens Query; the SQL text itself is left alone here.
 */
#include "frame/C_PesquisaGlobal.h"

#include "frame/C_OrdenaTitulo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"

#include <QLabel>

namespace zelta {

// QPointer turns null by itself once the dialog is destroyed, so test it before use.
QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner) : PesquisaGlobalBase(owner) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    Word_Search->setText(QStringLiteral("%"));

    auto* modo = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    // The radio buttons exclude one another because they share Panel1 as parent. This one is the
    // starting mode and also the fallback branch in AtribuiPalavra, which tests just the other
    // two.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa = new QPushButton(QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    LinhaPainel()->addWidget(Word_Search, 1);
    LinhaPainel()->addWidget(B_Pesquisa);
    LinhaPainel()->addWidget(modo);
    LinhaPainel()->addWidget(RadioButton1);
    LinhaPainel()->addWidget(RadioButton2);
    LinhaPainel()->addWidget(RadioButton3);

    Pesquisar2 = PopupMenu2->addItem(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"), QKeySequence(Qt::Key_Return));
    ui::setPopupMenu(Panel1, PopupMenu2);

    ui::bindClick(B_Pesquisa, this, &TF_PesquisaGlobal::B_PesquisaClick);
    ui::bindMenuClick(Pesquisar2, this, &TF_PesquisaGlobal::Pesquisar2Click);
    DBGrid1->onTitleClick = [this](QObject* sender, ui::GridColumn* column) { DBGrid1TitleClick(sender, column); };
    // The dialog is reused with other queries, so the grid columns are checked against the fields
    // after each open.
    Query.afterOpen = [this](db::DataSet&) { AjustaColunas(); };
    onShow = [this](QObject* sender) { FormShow(sender); };
}

// Typing " ana " gives "%ANA%" by default, "ANA%" with RadioButton2 and "%ANA" with RadioButton3.
// The word is upper-cased here, so the caller's SQL has to upper-case the column too. An empty
// word leaves nothing but wildcards, which match every non-null value.
void TF_PesquisaGlobal::AtribuiPalavra() {
    const QString palavra = Word_Search->text().toUpper().trimmed();
    QString padrao;
    if (RadioButton2->isChecked())
        padrao = palavra + QLatin1Char('%');
    else if (RadioButton3->isChecked())
        padrao = QLatin1Char('%') + palavra;
    else
        padrao = QLatin1Char('%') + palavra + QLatin1Char('%');
    Query.paramByName(QStringLiteral("WordSearch")).setValue(padrao);
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    // Open has prepared the search already, so that a failing query reaches its caller.
    if (!Query.active()) PreparaPesquisa();
}

void TF_PesquisaGlobal::PreparaPesquisa() {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus();
        // Must follow the clear, so that the first result is unfiltered. Without WordSearch the
        // parameter is not touched, and the caller's SQL need not contain it.
        AtribuiPalavra();
    } else {
        Panel1->hide();
    }
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    AtribuiPalavra();
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*) { // NOLINT(bugprone-virtual-near-miss)
    ui::performClick(B_Pesquisa);
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(QObject*, ui::GridColumn* column) { OrdenaGridPorTitulo(DBGrid1, column); }

QVariant TF_PesquisaGlobal::Open() {
    // Closes the query on every way out: cancel, normal return or an exception from the steps
    // below. The column values must therefore be read before Open returns.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.close(); }
    } fecha{Query};
    PreparaPesquisa();
    if (showModal() != ui::mrOk) return QVariant();
    // The row is gathered in a local list and stored last. A cancel, or a ResultField out of
    // range, leaves the Results of the previous search in place.
    QVariantList linha;
    for (int i = 1; i <= Query.fieldCount(); ++i) linha << ValorColuna(i);
    const QVariant resultado = ValorColuna(ResultField);
    Results = linha;
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const {
    // Index 1 is the first column, stored at position 0. Before any successful Open the list is
    // empty, so every index throws.
    if (index < 1 || index > Results.size())
        throw Exception(QStringLiteral("A coluna %1 não existe no último resultado da pesquisa.").arg(index));
    return Results.at(index - 1);
}

} // namespace zelta
