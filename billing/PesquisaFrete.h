#pragma once
// The lookups of the freight windows: the library's search dialogs over a
// list's SQL, and F3 in a code field pressing the lookup button beside it.
#include <QString>
#include <QVariant>

class QAbstractButton;
class QWidget;

namespace zelta::pesquisafrete {

// Column `resultado` (1-based) of the row chosen in the word-search dialog
// over `sql`, searching column `padrao` first; null when the clerk cancels.
QVariant Pesquisa(const QString& sql, int resultado, int padrao = 1);
// The same in the word-search form, whose `sql` compares with :WordSearch.
QVariant PesquisaPalavra(const QString& sql, int resultado);
// F3 in `campo` clicks `botao`, when the button is enabled.
void LigaF3(QWidget* campo, QAbstractButton* botao);

// The lists the freight windows share, each with the calling window's program tag:
// the entities the user's entity setup lets him pick as a party ("Entidade",
// "Razão Social", "Fantasia", "CPF / CNPJ"), the company's freight prices
// ("Código", "Descrição", "Tipo Frete") and the natures of cargo in use
// ("Código", "Descrição").
QString SqlEntidades(const QString& programa);
QString SqlPrecosFrete(const QString& programa, int empresa);
QString SqlNaturezasCarga(const QString& programa);

} // namespace zelta::pesquisafrete
