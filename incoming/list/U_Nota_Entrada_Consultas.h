#pragma once
// Statements of the incoming-invoice list that the earlier family's list and
// header rules read as well (defined in U_Nota_Entrada_Novo_Consultas.cpp).
namespace zelta::db {
class Query;
}

namespace zelta::notaentrada {
// Shapes the list's statement for a search without dates (a key, a note just
// imported) or with them, and for all companies or one, and sets both filters.
void FiltrosListaNotaEntrada(db::Query& q, bool semData, double empresa);
extern const char* const kSqlNotaEntrada;
extern const char* const kSqlEmpresa;
extern const char* const kSqlInsere;
extern const char* const kSqlModifica;
extern const char* const kSqlExclui;
extern const char* const kSqlDescricaoSituacao;
extern const char* const kSqlControleTimbrado;
extern const char* const kSqlRecepcaoFisica;
extern const char* const kSqlEspecieOutraCaixa;
extern const char* const kSqlCategoriaGravacao;
extern const char* const kSqlFornecedorAtivo;
extern const char* const kSqlOrgaoSefazDoEstado;
extern const char* const kSqlCnpjEmpresa;
extern const char* const kSqlDocumentoPropriedadeRural;
extern const char* const kSqlOrdemCompraPosterior;
extern const char* const kSqlRecepcaoOrigem;
extern const char* const kSqlOrigemComplemento;
extern const char* const kSqlTravaNumeracao;
extern const char* const kSqlCategoriaDoUsuario;
} // namespace zelta::notaentrada
