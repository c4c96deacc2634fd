#pragma once
// Statements of the incoming-invoice list (U_Nota_Entrada_Novo_Consultas.cpp);
// those the earlier family shares are in U_Nota_Entrada_Consultas.h.
#include "incoming/list/U_Nota_Entrada_Consultas.h"

namespace zelta::notaentrada {
extern const char* const kSqlBuscaNFOrigem;
extern const char* const kSqlObjetoCustoDaConta;
extern const char* const kSqlContaEmpenhoValida;
} // namespace zelta::notaentrada
