#pragma once
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/RoutineRegistry.h"

#include <memory>

// The database server's side of the system: its schema and the C++ stand-ins
// of its PL/SQL packages, for the embedded engine.
namespace zelta::server {

// Registers every stand-in (PKG_ZELTA, PKG_ERRO, SET_NLS_PARAMETERS...).
void registerStandIns(db::oracompat::RoutineRegistry& registry);
void registerPkgZelta(db::oracompat::RoutineRegistry& registry);
void registerPkgErro(db::oracompat::RoutineRegistry& registry);
void registerPkgRpl(db::oracompat::RoutineRegistry& registry);
void registerPkgRomaneioRemessa(db::oracompat::RoutineRegistry& registry);
void registerPkgPedidoCheckoutCartao(db::oracompat::RoutineRegistry& registry);
void registerPkgSaldoEstoque(db::oracompat::RoutineRegistry& registry);
void registerComplementoTitulo(db::oracompat::RoutineRegistry& registry);
void registerPkgInconsistenciaContabil(db::oracompat::RoutineRegistry& registry);
void registerCnpj(db::oracompat::RoutineRegistry& registry);
void registerPkgProdutoOrigemCombustivel(db::oracompat::RoutineRegistry& registry);
void registerPkgItemNotaServico(db::oracompat::RoutineRegistry& registry);
void registerPkgTituloPagar(db::oracompat::RoutineRegistry& registry);
void registerValoresTituloPagar(db::oracompat::RoutineRegistry& registry);
void registerCustoTituloPagar(db::oracompat::RoutineRegistry& registry);
void registerPkgTituloReceber(db::oracompat::RoutineRegistry& registry);
void registerPkgSerasaPefinItem(db::oracompat::RoutineRegistry& registry);
void registerDataVigenciaNotaTecnica(db::oracompat::RoutineRegistry& registry);
void registerPkgAcerto(db::oracompat::RoutineRegistry& registry);
void registerPkgNotaFiscal(db::oracompat::RoutineRegistry& registry);
void registerPkgNotaFiscalCancelamento(db::oracompat::RoutineRegistry& registry);
void registerDescricaoSituacaoCupom(db::oracompat::RoutineRegistry& registry);
void registerFuncoesPDV(db::oracompat::RoutineRegistry& registry);
void registerDescricaoSituacaoTelas(db::oracompat::RoutineRegistry& registry);
void registerCobranca(db::oracompat::RoutineRegistry& registry);
void registerValoresTituloReceber(db::oracompat::RoutineRegistry& registry);
void registerBaixaTituloReceber(db::oracompat::RoutineRegistry& registry);
void registerPkgInstrucaoCobranca(db::oracompat::RoutineRegistry& registry);
void registerPkgOcorrenciaPagar(db::oracompat::RoutineRegistry& registry);
void registerReciboTituloPagar(db::oracompat::RoutineRegistry& registry);
void registerCarteiraAtual(db::oracompat::RoutineRegistry& registry);
void registerExtenso(db::oracompat::RoutineRegistry& registry);
void registerExtensoEspanhol(db::oracompat::RoutineRegistry& registry);

void registerPkgNotaSaida(db::oracompat::RoutineRegistry& registry);
void registerNotaAvulsa(db::oracompat::RoutineRegistry& registry);
void registerNotaSaidaDetalhe(db::oracompat::RoutineRegistry& registry);
void registerPkgNotaSaidaGeraTitulo(db::oracompat::RoutineRegistry& registry);
void registerPkgPedidoCancelarNota(db::oracompat::RoutineRegistry& registry);
void registerPkgPedidoMover(db::oracompat::RoutineRegistry& registry);
void registerPkgPedidoCancelar(db::oracompat::RoutineRegistry& registry);
void registerPkgPedidoOrdemCarregamento(db::oracompat::RoutineRegistry& registry);

void registerPkgNotaSaidaFaturamento(db::oracompat::RoutineRegistry& registry);
void registerFuncoesFaturamento(db::oracompat::RoutineRegistry& registry);
void registerFuncoesNFeFaturamento(db::oracompat::RoutineRegistry& registry);
void registerFuncoesRomaneio(db::oracompat::RoutineRegistry& registry);
void registerPkgEmissaoReceituario(db::oracompat::RoutineRegistry& registry);
void registerComposicaoVirtual(db::oracompat::RoutineRegistry& registry);
void registerFuncoesFrete(db::oracompat::RoutineRegistry& registry);
void registerPkgFreteCtrc(db::oracompat::RoutineRegistry& registry);

void registerPkgNotaEntrada(db::oracompat::RoutineRegistry& registry);
void registerPkgItemEntrada(db::oracompat::RoutineRegistry& registry);
void registerPkgTabelaRateioItem(db::oracompat::RoutineRegistry& registry);
void registerPkgLoteValidade(db::oracompat::RoutineRegistry& registry);

void registerFuncoesNotaEntrada(db::oracompat::RoutineRegistry& registry);
void registerFuncoesImportacaoXml(db::oracompat::RoutineRegistry& registry);
void registerFuncoesLayoutsSaida(db::oracompat::RoutineRegistry& registry);
void registerPkgSupplierPay(db::oracompat::RoutineRegistry& registry);
void registerPkgMdfe(db::oracompat::RoutineRegistry& registry);
void registerPkgCteCartaFrete(db::oracompat::RoutineRegistry& registry);
void registerPkgEquipamento(db::oracompat::RoutineRegistry& registry);
void registerPkgEntidade(db::oracompat::RoutineRegistry& registry);

void registerFuncoesPedido(db::oracompat::RoutineRegistry& registry);
void registerPkgCondicaoDesconto(db::oracompat::RoutineRegistry& registry);
void registerPkgTabelaPreco(db::oracompat::RoutineRegistry& registry);
void registerFuncoesPedidoFechamento(db::oracompat::RoutineRegistry& registry);
void registerBoletimPedidoRefaturado(db::oracompat::RoutineRegistry& registry);
void registerPkgDevolucaoPedido(db::oracompat::RoutineRegistry& registry);

void registerVencimentoProrrogado(db::oracompat::RoutineRegistry& registry);

void registerPkgNotaFiscalGeracao(db::oracompat::RoutineRegistry& registry);
void registerGatilhoNotaFiscal(db::oracompat::RoutineRegistry& registry);
void registerGatilhoInstrucaoTitulo(db::oracompat::RoutineRegistry& registry);
void registerFuncoesDivergenciaEntrada(db::oracompat::RoutineRegistry& registry);

// Schema scripts (one per Oracle schema), seed rows and stand-ins of a new database.
db::oracompat::DatabaseSetup databaseSetup();
// The same with the demo rows: every *.sql of `pastaDemo`, in name order,
// after the seed. Throws Exception when a file cannot be read.
db::oracompat::DatabaseSetup databaseSetupWithDemo(const QString& pastaDemo);
// The setup's database, built once per process; copy it with EmbeddedConnection::openImage.
std::shared_ptr<const db::oracompat::DatabaseImage> databaseImage();
// Makes db::openConnection open embedded connections with the stand-ins registered.
void installConnectionFactory();

// Package variables kept per session (SessionState::packageState).
inline constexpr const char* kEmpresa = "ZELTA.PKG_ZELTA.EMPRESA";
inline constexpr const char* kUsuario = "ZELTA.PKG_ZELTA.USUARIO";
inline constexpr const char* kNoInsert = "ZELTA.PKG_ZELTA.NO_INSERT";
inline constexpr const char* kNoUpdate = "ZELTA.PKG_ZELTA.NO_UPDATE";
inline constexpr const char* kNoDelete = "ZELTA.PKG_ZELTA.NO_DELETE";
inline constexpr const char* kReplicationMode = "ZELTA.PKG_RPL.REPLICATION_MODE";
// Pending accounting inconsistencies of the session: a QVariantList of QVariantMaps.
inline constexpr const char* kInconsistencias = "ZELTA_FIS.PKG_INCONSISTENCIA_CONTABIL.PENDENTES";

} // namespace zelta::server
