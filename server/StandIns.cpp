#include "server/StandIns.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>

namespace zelta::server {

using namespace db::oracompat;

namespace {

QString resourceText(const QString& name) {
    QFile f(QStringLiteral(":/zelta/schema/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DatabaseError(QStringLiteral("The schema script %1 is missing from the program").arg(name));
    return QString::fromUtf8(f.readAll());
}

} // namespace

void registerPkgCte(RoutineRegistry& registry);
void registerPkgNotaSaidaDesfazer(RoutineRegistry& registry);
void registerPkgDemo(RoutineRegistry& registry);
void registerPkgDemoSequencias(RoutineRegistry& registry);

void registerStandIns(RoutineRegistry& registry) {
    registerPkgZelta(registry);
    registerPkgErro(registry);
    registerPkgRpl(registry);
    registerPkgSaldoEstoque(registry);
    registerComplementoTitulo(registry);
    registerPkgInconsistenciaContabil(registry);
    registerCnpj(registry);
    registerPkgProdutoOrigemCombustivel(registry);
    registerPkgItemNotaServico(registry);
    registerPkgTituloPagar(registry);
    registerPkgTituloReceber(registry);
    registerPkgSerasaPefinItem(registry);
    registerDataVigenciaNotaTecnica(registry);
    registerPkgAcerto(registry);
    registerPkgNotaFiscal(registry);
    registerPkgNotaFiscalCancelamento(registry);
    registerDescricaoSituacaoCupom(registry);
    registerFuncoesPDV(registry);
    registerDescricaoSituacaoTelas(registry);
    registerCobranca(registry);
    registerValoresTituloReceber(registry);
    registerBaixaTituloReceber(registry);
    registerPkgInstrucaoCobranca(registry);
    registerPkgOcorrenciaPagar(registry);
    registerReciboTituloPagar(registry);
    registerCarteiraAtual(registry);
    registerGatilhoInstrucaoTitulo(registry);

    registerPkgNotaSaida(registry);
    registerNotaAvulsa(registry);
    registerNotaSaidaDetalhe(registry);
    registerPkgNotaSaidaGeraTitulo(registry);
    registerPkgPedidoCancelarNota(registry);
    registerPkgPedidoMover(registry);
    registerPkgPedidoCancelar(registry);
    registerPkgPedidoOrdemCarregamento(registry);

    registerPkgNotaSaidaFaturamento(registry);
    registerFuncoesFaturamento(registry);

    registerPkgNotaEntrada(registry);
    registerOrdensEntradaXml(registry);
    registerPkgItemEntrada(registry);
    registerPkgTabelaRateioItem(registry);
    registerPkgLoteValidade(registry);

    registerFuncoesRomaneio(registry);
    registerPkgRomaneioRemessa(registry);
    registerPkgEmissaoReceituario(registry);
    registerComposicaoVirtual(registry);
    registerFuncoesFrete(registry);
    registerPkgFreteCtrc(registry);

    registerFuncoesNotaEntrada(registry);
    registerFuncoesImportacaoXml(registry);
    registerFuncoesLayoutsSaida(registry);
    registerFuncoesNFeFaturamento(registry);
    registerPkgSupplierPay(registry);
    registerPkgMdfe(registry);
    registerPkgCteCartaFrete(registry);
    registerPkgCte(registry);
    registerPkgNotaSaidaDesfazer(registry);
    registerPkgEquipamento(registry);
    registerPkgEntidade(registry);

    registerFuncoesPedido(registry);
    registerPkgCondicaoDesconto(registry);
    registerPkgTabelaPreco(registry);
    registerFuncoesPedidoFechamento(registry);
    registerPkgPedidoCheckoutCartao(registry);
    registerBoletimPedidoRefaturado(registry);
    registerPkgDevolucaoPedido(registry);

    registerVencimentoProrrogado(registry);

    registerPkgNotaFiscalGeracao(registry);
    registerGatilhoNotaFiscal(registry);
    registerFuncoesDivergenciaEntrada(registry);
    registerExtenso(registry);
    registerExtensoEspanhol(registry);
    registerPkgComprovanteRetencaoIva(registry);
    registerExtensoIngles(registry);
    registerPkgDemo(registry);
    registerPkgDemoSequencias(registry);
}

DatabaseSetup databaseSetup() {
    DatabaseSetup setup;
    QDir dir(QStringLiteral(":/zelta/schema"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (file == QLatin1String("seed.sql")) continue;
        setup.schema.append(SqlScript{file.chopped(4).toUpper(), resourceText(file), file});
    }
    setup.seed.append(SqlScript{QStringLiteral("ZELTA"), resourceText(QStringLiteral("seed.sql")), QStringLiteral("seed.sql")});
    setup.registerRoutines = registerStandIns;
    return setup;
}

DatabaseSetup databaseSetupWithDemo(const QString& pastaDemo) {
    DatabaseSetup setup = databaseSetup();
    QDir demo(pastaDemo);
    for (const QString& file : demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(demo.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("dados de demonstração ilegíveis: %1").arg(file));
        setup.seed.append({QStringLiteral("ZELTA"), QString::fromUtf8(f.readAll()), QStringLiteral("demo/") + file});
    }
    return setup;
}

std::shared_ptr<const DatabaseImage> databaseImage() {
    return EmbeddedConnection::sharedImage(QStringLiteral("zelta-server"), databaseSetup());
}

void installConnectionFactory() {
    db::setConnectionFactory([](const QStringList& params) -> std::unique_ptr<db::Connection> {
        return openFromParameters(params, databaseSetup());
    });
}

} // namespace zelta::server
