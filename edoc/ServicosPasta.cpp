// What edoc installs when a library carrying it starts, and the hooks the
// managers call.
#include "edoc/ConferenciaNFeSaida.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_Certificados.h"
#include "edoc/U_eDoc_Documentos.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "frame/ServicosPastas.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "integration/soap/U_IntegracaoMonitoramento.h"
#include "integration/soap/U_IntegracaoSafeTrace.h"

namespace zelta {

namespace {

// The managers' trip-XML send, trip cancellation and traceability send go to
// the integration layer's SOAP clients; the post-send step runs its window's
// send without showing it, its lines in the manager's pane.
void InstalaClientesMonitoramento() {
    TClientesMonitoramento& clientes = clientesMonitoramento();
    clientes.EnviarViagemMonitoramento = [](QString& envio, QString& retorno, QString& mensagem, bool gravar,
                                            double romaneio, double empresa) {
        return monitoramento::EnviarViagemMonitoramento(envio, retorno, mensagem, gravar, romaneio, empresa);
    };
    clientes.CancelarViagemMonitoramento = [](int protocolo, const QString& romaneio, const QString& cnpj,
                                              QString& mensagem, bool gravar, QString& xml, double empresa) {
        return monitoramento::CancelarViagemMonitoramento(protocolo, romaneio, cnpj, mensagem, gravar, xml, empresa);
    };
    clientes.EnviarRomaneioSafeTrace = [](QString& xml, bool gravar, double romaneio, double empresa) {
        monitoramento::EnviarRomaneioSafeTrace(xml, gravar, romaneio, empresa);
    };
    clientes.IntegrarViagem = [](TF_eDoc& janela, double empresa, double romaneio, QString& retorno) {
        return monitoramento::IntegraViagemSemJanela(
            &janela, empresa, romaneio, retorno, [&janela](const QString& t, const QColor& c) { janela.exibirLog(t, c); });
    };
}

bool clientesMonitoramentoInstalados() {
    const TClientesMonitoramento& c = clientesMonitoramento();
    return c.EnviarViagemMonitoramento && c.CancelarViagemMonitoramento && c.EnviarRomaneioSafeTrace && c.IntegrarViagem;
}

const RegistroBiblioteca kInstala[] = {
    {"gerenciadores de documentos fiscais", &RegistraGerenciadoresEdoc},
    {"clientes do monitoramento de viagens dos gerenciadores", &InstalaClientesMonitoramento},
};

const GanchoPasta kGanchos[] = {
    {"gerenciadores de documentos fiscais", "zelta_edoc",
     [] { return GerenciadorEdocRegistrado(TModoGerenciadorEdoc::ManagerEdoc); }},
    {"clientes do monitoramento de viagens dos gerenciadores", "zelta_edoc", &clientesMonitoramentoInstalados},
    {"boletos do gerenciador", "zelta_receivables", &servicosBoletoInstalados},
    {"duplicatas dos clientes no gerenciador", "zelta_receivables", [] { return !layoutsDuplicataEdoc().empty(); }},
    {"certificados e guias no gerenciador", "zelta_invoices", [] { return static_cast<bool>(dialogoCertificadosEdoc()); }},
    // The check is the process's (every library's server roads pass it), so
    // only the library that bills installs it.
    {"conferência das NF-e do faturamento no leiaute da SEFAZ", "faturex", &ConferenciaNFeSaidaInstalada},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_edoc, kInstala, kGanchos)

} // namespace zelta
