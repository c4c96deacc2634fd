#pragma once
// Private to the order browser: its statements and the pure parts of its search.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace zelta::pedidos {

QString SqlMainTable();
extern const char* const kSqlItemPedido;
extern const char* const kSqlEmpresa;
extern const char* const kSqlParametros;
extern const char* const kSqlVerificaPermissao;
extern const char* const kSqlFuncionario;
extern const char* const kSqlObservacoes;
extern const char* const kUpdObservacoes;
extern const char* const kUpdModify;
extern const char* const kUpdInsert;
extern const char* const kUpdDelete;
extern const char* const kSqlAcordoComercial;

// The save rules' statements.
extern const char* const kSqlItensSemGrupoIcms;
extern const char* const kSqlEnderecoEntidadeCliente;
extern const char* const kSqlEnderecoCliente;
extern const char* const kSqlRegiaoExiste;
extern const char* const kSqlRegiaoDoUsuario;
extern const char* const kSqlEquipeDoUsuario;
extern const char* const kSqlRepresentanteDaEquipe;
extern const char* const kSqlPedidoMesmaEntrega;
extern const char* const kSqlUltimoBloqueio;
extern const char* const kSqlClienteDoRepresentante;
extern const char* const kSqlTabelaPorNumero;
extern const char* const kSqlSituacaoTabela;
extern const char* const kSqlTabelaDoRepresentanteOuCliente;
extern const char* const kSqlCondicaoDaSituacao;
extern const char* const kSqlCondicaoDaTabela;
extern const char* const kSqlEspecieDoCliente;
extern const char* const kSqlEspecieDoRepresentante;
extern const char* const kSqlAgenteDaRegiao;
extern const char* const kSqlRegiaoDoUsuarioSemEspacos;
extern const char* const kSqlFiltroCategoria;
extern const char* const kSqlAlmoxarifadoDeTerceiro;
extern const char* const kSqlConsistenciaEntrada;
extern const char* const kSqlSecoesDoCliente;
extern const char* const kSqlSecaoDoCliente;
extern const char* const kSqlValidaSuframa;
extern const char* const kSqlSuframaVencida;
extern const char* const kSqlDistribuicoesDoPedido;
extern const char* const kSqlDistribuicoesFaturadas;
extern const char* const kSqlSituacaoNfeDoPedido;
extern const char* const kSqlExportacaoIndireta;
extern const char* const kSqlPortoExiste;
extern const char* const kDelDistribuicaoRede;
QString SqlCategoriaPermitida(int filtroCategoria);

// The search fields and operators, in the order the combos list them.
extern const QStringList kCamposPesquisa;
extern const QStringList kOperadoresPesquisa;
extern const QStringList kPeriodos;

// Where a search puts its condition and the value it binds as :PESQUISA.
struct CondicaoPesquisa {
    QString marcador;   // "/*FILTRO*/", "/*FILTRO_PEDIDO*/" or "/*FILTRO_ROMANEIO*/"
    QString texto;      // the column and comparison, e.g. " AND CODIGO_CLIENTE = :PESQUISA"
    QVariant valor;
};

// The condition for the field and operator with the trimmed search text W
// (not empty). Throws zelta::Exception when a comparison on a numeric field
// gets a text that is not a number.
CondicaoPesquisa MontaCondicao(const QString& campo, const QString& operador, const QString& W);

// The search text as the field reads it: only its digits for "Equipe de Venda".
QString TextoPesquisa(const QString& campo, const QString& texto);

// Whether the field and text make the period and situations be ignored.
bool IgnoraPeriodo(const QString& campo, const QString& texto);

// First and last day of the period chosen (index into kPeriodos) on day `hoje`;
// the custom period takes `data`..`dataFinal`.
QPair<QDate, QDate> Periodo(int indice, const QDate& hoje, const QDate& data, const QDate& dataFinal);

// The situation words of the ticked boxes, in list order (Incompleto,
// Pendente, Expedido, Em Expedição, Aprovado, Cancelado, Faturado,
// Reprovado), as the filter text; empty when none or all are ticked.
QString FiltroSituacoes(const QList<bool>& marcadas);

} // namespace zelta::pedidos
