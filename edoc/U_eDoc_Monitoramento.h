#pragma once
#include <QString>
#include <functional>

// What the manager window tells the logistics services about the loads of
// the notes it sent: the trip XML to the delivery-monitoring service
// (companies of integration layout "R"), the trip-monitoring integration
// (layouts "T" and "A") and the traceability service for the customers that
// take part in it. Which loads go, and what the log shows, is decided here;
// the services' clients belong to the integration layer and are reached
// through TClientesMonitoramento.
namespace zelta {

class TF_eDoc;

struct TClientesMonitoramento {
    // Sends the load's trip; a code above 0 is the protocol. With `gravar`
    // the client records the result on the load. Configuration and transport
    // faults raise.
    std::function<int(QString& xmlEnvio, QString& xmlRetorno, QString& mensagem, bool gravar, double romaneio,
                      double empresa)>
        EnviarViagemMonitoramento;
    // Cancels the trip sent under `protocolo`; a code above 0 means cancelled,
    // -1 that the company does not use the service.
    std::function<int(int protocolo, const QString& romaneio, const QString& motivo, QString& mensagem, bool gravar,
                      QString& xml, double empresa)>
        CancelarViagemMonitoramento;
    // Sends the load's orders to the traceability service; a refusal raises.
    std::function<void(QString& mensagem, bool gravar, double romaneio, double empresa)> EnviarRomaneioSafeTrace;
    // The trip-monitoring integration of one load: true when the trip was
    // sent; `retorno` gets the integration's own log text.
    std::function<bool(TF_eDoc& janela, double empresa, double romaneio, QString& retorno)> IntegrarViagem;
};

// The clients in use; a client not installed (empty) makes its step say once
// that the company's integration is not available, and only when a load of
// the selection uses it.
TClientesMonitoramento& clientesMonitoramento();
// Replaces the clients; returns the previous ones.
TClientesMonitoramento defineClientesMonitoramento(TClientesMonitoramento clientes);

void enviarXMLViagemMonitoramento(TF_eDoc& janela);
void cancelarIntegracaoViagem(TF_eDoc& janela);
// The client leaves its own notice of a refusal; the log shows it in red too.
void enviarXMLSafeTrace(TF_eDoc& janela);
void integrarMonitoramentoViagem(TF_eDoc& janela);
// "Monitoramento": asks, then sends the trip XML of the selection's loads.
void BtnMonitoramentoClick(TF_eDoc& janela);

// The sends after the NF-e road and the "Monitoramento" button.
void InstalaMonitoramento(TF_eDoc& janela);

} // namespace zelta
