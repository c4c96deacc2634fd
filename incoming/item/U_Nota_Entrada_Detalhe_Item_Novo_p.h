#pragma once
// Statements of the incoming item window (U_Nota_Entrada_Detalhe_Item_Novo_Consultas.cpp).

namespace zelta::item {

// The item's lots: its own and those transferred to it from another item.
extern const char* const kSqlLoteValidade;
// Whether the entry category :C asks for a cost object on every item (0 when not).
extern const char* const kSqlObjetoCustoCategoria;

// The asset page.
// The registry rows of an item: serial number and plate of each asset.
extern const char* const kSqlSeriePlaca;
extern const char* const kSqlAlteraSeriePlaca;
// Where an item's assets stand, by cost object.
extern const char* const kSqlLocalizacaoBem;
extern const char* const kSqlInsereLocalizacaoBem;
extern const char* const kSqlAlteraLocalizacaoBem;
extern const char* const kSqlExcluiLocalizacaoBem;
// The CIAP instalments of an item, with their month from the acquisition date.
extern const char* const kSqlCiapBem;
extern const char* const kSqlAlteraCiapBem;
// The next location row's id.
extern const char* const kSqlProximaLocalizacaoBem;
// The description of a cost object in use (:C).
extern const char* const kSqlObjetoCustoAtivo;
// An asset brand by its code (:C): its id and description.
extern const char* const kSqlMarcaBem;
// An asset model by its code (:C) within its brand (:M): its id and description.
extern const char* const kSqlModeloBem;
// The description of an asset's place (:L).
extern const char* const kSqlLocalBem;

} // namespace zelta::item
