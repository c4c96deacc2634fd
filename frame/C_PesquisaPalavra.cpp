/*
 * Turns a field, an operator and a word into a WHERE condition and runs it over the caller's
 * statement. AbrePesquisa wraps that statement as a subquery followed by two marker lines, opens
 * it, prepares the panel and shows the dialog. Each search then finds the markers again in the
 * query's own text and replaces what stands between them, so the SQL lines held by Query are the
 * state shared by both steps. Derived constructors must create their search button and call
 * MontaPainel, since the methods here reach the button through BotaoPesquisa.
 */
#include "frame/C_PesquisaPalavra.h"

#include "frame/C_OrdenaTitulo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"

namespace zelta {

PesquisaPalavraBase::PesquisaPalavraBase(QWidget* owner, const QStringList& operadores)
    : PesquisaGlobalBase(owner), operadores_(operadores) {
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(operadores);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    DBGrid1->onTitleClick = [this](QObject* sender, ui::GridColumn* column) { DBGrid1TitleClick(sender, column); };
}

// The order of the calls is the order on screen; the word box takes the spare width.
void PesquisaPalavraBase::MontaPainel(QAbstractButton* botao) {
    LinhaPainel()->addWidget(ComboBox1);
    LinhaPainel()->addWidget(ComboBox2);
    LinhaPainel()->addWidget(Word_Search, 1);
    LinhaPainel()->addWidget(botao);
    LinhaPainel()->addWidget(RadioMaiuscula);
    LinhaPainel()->addWidget(RadioMinuscula);
    LinhaPainel()->addWidget(RadioIdentico);
}

QString PesquisaPalavraBase::Predicado(const QString& operador, const QString& valor) const {
    // The operator goes into the SQL unquoted at the last return, so it must be one of the listed
    // entries. An empty operator, as when nothing is selected, throws here too.
    if (!operadores_.contains(operador))
        throw Exception(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    const QString v = valor.trimmed();
    // For the value " D'Ávila ", "Contendo" gives LIKE '%D''Ávila%', "Iniciado" gives LIKE
    // 'D''Ávila%', and "=" gives = 'D''Ávila'.
    if (operador == QLatin1String("Contendo")) return QStringLiteral("LIKE ") + LiteralSQL(u'%' + v + u'%') + u' ';
    if (operador == QLatin1String("Iniciado")) return QStringLiteral("LIKE ") + LiteralSQL(v + u'%') + u' ';
    if (operador == QLatin1String("Finalizado")) return QStringLiteral("LIKE ") + LiteralSQL(u'%' + v) + u' ';
    return operador + u' ' + LiteralSQL(v) + u' ';
}

QVariant PesquisaPalavraBase::AbrePesquisa(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                           pgStyle style, const QString& ordem,
                                           const QList<std::pair<QString, QVariant>>& binds) {
    ResultField = resultField;
    Query.close();
    // As a subquery the caller's SQL keeps its own conditions, and the search filters by the names
    // of its output columns. The marker lines show ExecutaPesquisa where a condition may go.
    QStringList linhas{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"), MarcadorWhere, MarcadorOrderBy};
    if (!ordem.trimmed().isEmpty()) linhas << QStringLiteral("ORDER BY ") + CampoCitado(ordem.trimmed());
    Query.sql().setLines(linhas);
    // Values are bound once the text is set, because the parameters belong to the new statement,
    // and before the open that needs them.
    for (const auto& [nome, valor] : binds) Query.paramByName(nome).setValue(valor);
    // Closes the query however the method ends, including when the open or the column check
    // throws. The return value is read before this runs.
    struct Fecha {
        db::Query& q;
        ~Fecha() { q.close(); }
    } fecha{Query};
    Query.open();
    // Needs the open query, whose fields fill the field list.
    PreparaEstilo(style, defaultField, defaultOperator);
    if (showModal() != ui::mrOk) return QVariant();
    return ValorColuna(ResultField);
}

void PesquisaPalavraBase::PreparaEstilo(pgStyle style, int defaultField, int defaultOperator) {
    QAbstractButton* botao = BotaoPesquisa();
    if (style == pgWordSearch) {
        botao->show();
        Panel1->show();
        Pesquisar1->setEnabled(true);
        ComboBox1->clear();
        for (db::Field* f : Query.fields()) ComboBox1->addItem(f->fieldName());
        // Positions count from 1. With 5 fields, 5 selects index 4, while 0 or 6 selects nothing,
        // and a search then asks for a field first.
        ComboBox1->setCurrentIndex(defaultField >= 1 && defaultField <= ComboBox1->count() ? defaultField - 1 : -1);
        ComboBox2->setCurrentIndex(defaultOperator >= 1 && defaultOperator <= ComboBox2->count() ? defaultOperator - 1
                                                                                                 : -1);
    } else {
        botao->hide();
        Panel1->hide();
        Pesquisar1->setEnabled(false);
    }
}

void PesquisaPalavraBase::ExecutaPesquisa() {
    ui::BusyCursor ampulheta;
    const QString campo = ComboBox1->currentText();
    // The field comes from the query's own column list, never from typed text.
    if (ComboBox1->currentIndex() < 0 || Query.findField(campo) == nullptr)
        throw Exception(QStringLiteral("Selecione o campo da pesquisa."));
    QStringList linhas = Query.sql().lines();
    int where = -1, ordem = -1;
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].contains(MarcadorWhere)) where = i;
        if (linhas[i].contains(MarcadorOrderBy)) ordem = i;
    }
    int inicio = where >= 0 ? where : int(linhas.size());
    if (where >= 0 && ordem >= 0) inicio = std::min(where, ordem);
    else if (ordem >= 0) inicio = ordem;
    const int fim = std::max(where, ordem);  // exclusive: the later marker stays
    if (where >= 0 && ordem >= 0) {
        for (int i = fim - 1; i >= inicio; --i) linhas.removeAt(i);
    }

    QString coluna = CampoCitado(campo);
    QString palavra = Word_Search->text();
    // Column and word get the same case, so "ana" finds "Ana" in either mode. RadioIdentico
    // changes neither, and the comparison is left to the database.
    if (RadioMaiuscula->isChecked()) {
        coluna = QStringLiteral("Upper(") + coluna + u')';
        palavra = palavra.toUpper();
    } else if (RadioMinuscula->isChecked()) {
        coluna = QStringLiteral("Lower(") + coluna + u')';
        palavra = palavra.toLower();
    }
    linhas.insert(inicio, MarcadorWhere);
    linhas.insert(inicio + 1, QStringLiteral("WHERE ") + coluna + u' ' + Predicado(ComboBox2->currentText(), palavra));
    // Field and operator have been checked by now, so an invalid choice throws while the previous
    // result is still open.
    Query.close();
    Query.sql().setLines(linhas);
    Query.open();
}

void PesquisaPalavraBase::Localizar1Click(QObject*) {
    ui::performClick(BotaoPesquisa());
    DBGrid1->setFocus();
}

void PesquisaPalavraBase::DBGrid1TitleClick(QObject*, ui::GridColumn* column) {
    OrdenaColuna(DBGrid1, column, ordenacao::TituloPesquisa);
}

// TF_PesquisaGlobal5 calls this on each text change. Blanks count as text here, though Predicado
// trims them later.
void PesquisaPalavraBase::Word_SearchChange(QObject*) { BotaoPesquisa()->setEnabled(!Word_Search->text().isEmpty()); }

} // namespace zelta
