#pragma once
// Private to the U_Nota_Avulsa unit: its SQL texts.

namespace zelta::notaavulsa {

extern const char* const kSqlEmpresa;
extern const char* const kSqlNotaSaida;
extern const char* const kSqlExcluiNota;
extern const char* const kColunasGravadas[];
extern const int kTotalColunasGravadas;
extern const char* const kSqlDescricaoSituacao;

} // namespace zelta::notaavulsa
