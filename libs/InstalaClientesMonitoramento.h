#pragma once
// What faturex and the demo library install at start-up for the managers'
// trip-XML send, trip cancellation and traceability send: the SOAP clients
// of the integration layer.
#include "edoc/U_eDoc_Monitoramento.h"
#include "integration/soap/U_IntegracaoMonitoramento.h"
#include "integration/soap/U_IntegracaoSafeTrace.h"

namespace zelta::monitoramento {

inline void InstalaClientesSoap(TClientesMonitoramento& clientes) {
    clientes.EnviarViagemMonitoramento = [](QString& envio, QString& retorno, QString& mensagem, bool gravar,
                                            double romaneio, double empresa) {
        return EnviarViagemMonitoramento(envio, retorno, mensagem, gravar, romaneio, empresa);
    };
    clientes.CancelarViagemMonitoramento = [](int protocolo, const QString& romaneio, const QString& cnpj,
                                              QString& mensagem, bool gravar, QString& xml, double empresa) {
        return CancelarViagemMonitoramento(protocolo, romaneio, cnpj, mensagem, gravar, xml, empresa);
    };
    clientes.EnviarRomaneioSafeTrace = [](QString& xml, bool gravar, double romaneio, double empresa) {
        EnviarRomaneioSafeTrace(xml, gravar, romaneio, empresa);
    };
}

} // namespace zelta::monitoramento
