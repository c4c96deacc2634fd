#pragma once
// What only the incoming note's detail window's own sources use.
#include "incoming/detail/RateioNotaEntrada.h"

#include <QStringList>

namespace zelta {

// The stored item columns the item window writes (besides the two keys).
QStringList ColunasGravadasItem();

} // namespace zelta

// Statements of the window (U_Nota_Entrada_Detalhe_Novo_Consultas.cpp).

namespace zelta::detalhe_entrada {

// The note's items with their material, unit, warehouse and asset descriptions.
extern const char* const kSqlItens;
extern const char* const kSqlExcluiItem;
// The purchase orders delivered on the note, with their payment terms.
extern const char* const kSqlOrdens;
extern const char* const kSqlExcluiOrdem;
// The items of the orders delivered on the note, of one material.
extern const char* const kSqlItensOrdemCompra;
// The company's sales parameters and whether it compensates titles.
extern const char* const kSqlParametros;
// The next NF-e number of the company for the note's kind.
extern const char* const kSqlNumeroNFe;
// A document model's default kind and series, the series in its format.
extern const char* const kSqlEspecieSerie;
extern const char* const kSqlModalidadeFrete;
extern const char* const kSqlModalidadeTransporte;

// The note's quantities against the physical reception, product by product.
extern const char* const kSqlDivergenciaRecepcaoFisica;
// The note's physical-reception divergences.
extern const char* const kSqlDivergenciasRecepcao;
// Whether the note is referenced by others.
extern const char* const kSqlNotasReferenciadas;
// The supplier's commitment, the default of a new payable title.
extern const char* const kSqlEmpenhoFornecedor;

} // namespace zelta::detalhe_entrada
