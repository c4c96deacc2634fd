#pragma once
// A description checked when it is built rather than when it prints: a
// misplaced or misspelt position is refused the first time the member is
// reached, naming the member and the position, instead of printing blank or
// off the paper on a clerk's form.
#include "layouts/DescricaoLayout.h"
#include "platform/core/Exception.h"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace zelta::layouts {

class DescricaoInvalida : public Exception {
public:
    using Exception::Exception;
};

// Every fixed position within the page (line and column, a literal or a
// text of fixed width whole), the page's pitch given wherever a width is
// measured in it, no two texts of one map on the same columns of a line
// (unless both cannot print together, or the member lists the overlap in
// `sobreposicoes`), every name a literal or a column, and a column of a
// source whose columns the member declares (`colunas`) one of them.
// Throws DescricaoInvalida naming `nome` and the position.
void VerificaDescricao(const QString& nome, const DescricaoLayout& descricao);
// The names the first SELECT of `sql` gives its columns, in upper case (a
// quoted alias as written): each item's alias, else its column's name; an
// item of neither kind (a literal, an expression left unnamed) names nothing.
// A member declares a source's columns from the same text its query runs, so
// a map naming another is refused when the description is built. A list
// with "*" cannot be declared this way: DescricaoInvalida, as for a text
// without a SELECT list.
QStringList ColunasDaConsulta(const QString& sql);
// The same and the columns the member computes over that row.
QStringList ColunasDaConsulta(const QString& sql, std::initializer_list<const char*> calculadas);
// The description, checked.
inline DescricaoLayout Verificada(const QString& nome, DescricaoLayout descricao) {
    VerificaDescricao(nome, descricao);
    return descricao;
}

} // namespace zelta::layouts
