#pragma once
// Private to the U_NotasFiscais unit: its SQL texts.

namespace zelta::notasfiscais {

extern const char* const kSqlEmpresa;
extern const char* const kSqlNotas;
extern const char* const kSqlDescricaoSituacao;
extern const char* const kSqlContaHistorico;

} // namespace zelta::notasfiscais
