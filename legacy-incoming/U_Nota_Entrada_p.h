#pragma once
// Statements of the earlier incoming-invoice list (U_Nota_Entrada_Consultas.cpp).
namespace zelta::notaentradaantiga {
extern const char* const kSqlNotaEntrada;
extern const char* const kSqlInsere;
extern const char* const kSqlModifica;
extern const char* const kSqlExclui;
extern const char* const kSqlCategoria;
extern const char* const kSqlRecepcaoOrigem;
extern const char* const kSqlOrigemComplemento;
} // namespace zelta::notaentradaantiga
