#pragma once
// Statements of the earlier incoming-invoice list (U_Nota_Entrada_Consultas.cpp).
namespace zelta::notaentradaantiga {
extern const char* const kSqlNotaEntrada;
extern const char* const kSqlInsere;
extern const char* const kSqlModifica;
extern const char* const kSqlExclui;
extern const char* const kSqlObjetoCustoDaConta;
extern const char* const kSqlEmpenhoValido;
} // namespace zelta::notaentradaantiga
