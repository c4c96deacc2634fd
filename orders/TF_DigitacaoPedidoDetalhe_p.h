#pragma once
// Private to the order window: the statements its builder gives its queries.

namespace zelta::detalhe {

extern const char* const kSqlItemPedido;
extern const char* const kUpdItemInsert;
extern const char* const kUpdItemModify;
extern const char* const kUpdItemDelete;
extern const char* const kSqlModalidadePadrao;
extern const char* const kSqlCategoria;
extern const char* const kSqlBuscaSituacao;

} // namespace zelta::detalhe
