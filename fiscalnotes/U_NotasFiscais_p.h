#pragma once
// Private to the U_NotasFiscais unit: its SQL texts.

#include <QString>

namespace zelta::notasfiscais {

extern const char* const kSqlEmpresa;
// The notes query, its two branches sharing their common column lists.
QString sqlNotas();
extern const char* const kSqlDescricaoSituacao;
extern const char* const kSqlContaHistorico;

} // namespace zelta::notasfiscais
