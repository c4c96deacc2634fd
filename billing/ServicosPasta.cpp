// What billing installs when a library carrying it starts, and the hooks its
// windows call.
#include "billing/ChamadaNotaFaturada.h"
#include "billing/GanchosFaturamento.h"
#include "billing/ChamadaFaturamento.h"
#include "frame/ServicosPastas.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integration/partner-tms/window/U_MultiCTe.h"

namespace zelta {

namespace {

// Billing's "&Multi CTe" opens the partner transport-management window, its
// "Monitoramento" the trip-monitoring window of the integration layer.
void RegistraJanelasIntegracao() {
    RegistraMultiCTe(&CriaJanelaMultiCTe);
    RegistraMonitoramentoViagens(&monitoramento::CriaJanelaMonitoramentoViagens);
}

const RegistroBiblioteca kInstala[] = {
    {"janelas Multi CTe e monitoramento de viagens do faturamento", &RegistraJanelasIntegracao},
    {"impressão pelas notas faturadas para quem chama um leiaute pelo nome", &RegistraChamadoresNotaFaturada},
};

const GanchoPasta kGanchos[] = {
    {"janela Multi CTe do faturamento", "zelta_billing", &MultiCTeInstalado},
    {"monitoramento de viagens do faturamento", "zelta_billing", &MonitoramentoViagensInstalado},
    {"detalhe do romaneio", "zelta_shipping", &DetalheRomaneioInstalado},
    {"verificação do peso do romaneio", "zelta_shipping", &VerificaPesoInstalada},
    {"consulta de pedidos do romaneio", "zelta_shipping", &ConsultaPedidosInstalada},
    {"abertura da consulta de pedidos na pesagem", "zelta_shipping", &AbreConsultaPedidosInstalada},
    {"faturamento antecipado de contêiner", "zelta_shipping", &FaturamentoAntecipadoContainerInstalado},
    {"detalhe dos pedidos do romaneio", "zelta_shipping", &DetalhePedidosRomaneioInstalado},
    {"agrupamento de romaneios", "zelta_shipping", &AgruparRomaneiosInstalado},
    {"distribuição marchant por quantidade", "zelta_shipping", &DistribuicaoMarchantInstalada},
    {"distribuição marchant por peso", "zelta_shipping", &DistribuicaoMarchantPesoInstalada},
    {"notas da distribuição manual do faturamento", "zelta_invoices", &GeraNotaSaidaInstalada},
    // Compositions of folders that cannot see each other, in faturex's block.
    {"edição de pedido na expedição do faturamento", "faturex", &EdicaoPedidoInstalada},
    {"DANFE da consulta do faturamento pelo componente de NF-e", "faturex", &ExportadorDanfeInstalado},
    {"geração de NF-e na impressão das notas faturadas", "faturex", &GeracaoNFeNotasFaturadasInstalada},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_billing, kInstala, kGanchos)

} // namespace zelta
