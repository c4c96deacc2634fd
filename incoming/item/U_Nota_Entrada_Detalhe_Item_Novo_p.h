#pragma once
// Statements of the incoming item window (U_Nota_Entrada_Detalhe_Item_Novo_Consultas.cpp).

namespace zelta::item {

// The item's lots: its own and those transferred to it from another item.
extern const char* const kSqlLoteValidade;
// Whether the entry category :C asks for a cost object on every item (0 when not).
extern const char* const kSqlObjetoCustoCategoria;

} // namespace zelta::item
