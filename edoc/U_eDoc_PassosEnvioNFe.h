#pragma once
#include <functional>

namespace zelta {

class TF_eDoc;
namespace db {
class Query;
}

// The steps that the NF-e send and resolve run around the transmission for
// features of their own. Each is empty until its feature installs it on the
// window; an empty step is skipped. A step that fails stops the action like
// any other error of it.
struct TPassosEnvioNFe {
    using TPasso = std::function<void(TF_eDoc& janela)>;
    using TPassoSelecao = std::function<void(TF_eDoc& janela, db::Query& selecao)>;
    using TPassoNota = std::function<void(TF_eDoc& janela, double idNota)>;

    // Supplier Pay (installed by the Supplier Pay integration): the load's
    // pre-authorisations before a send; billing and bank-slip requests after a
    // send or resolve; the cancellation request of each resolved note.
    TPasso supplierPayValidarPreAutorizacoes;
    TPasso supplierPayEnviarFaturamento;
    TPasso supplierPaySolicitarBoletos;
    TPassoNota supplierPayCancelarNota;

    // Card sales (installed by the card-checkout integration): the payments of
    // the load's orders are checked before a send and captured afterwards.
    TPasso verificarVendasCartao;
    TPasso capturarVendasCartao;

    // Bank slips and documents of the sent notes (installed by the bank-slip
    // integration), run on the send's selection.
    TPassoSelecao gerenciarBoletosDocumentos;

    // Trip monitoring and traceability (installed by the monitoring
    // integration): the XML of the loads' trips, the traceability XML and the
    // trip integration of the company's monitoring layout.
    TPasso enviarXMLViagemMonitoramento;
    TPasso enviarXMLSafeTrace;
    TPasso integrarMonitoramentoViagem;

    // After "Envia" and "Reenvia Email" on the load page, on the action's
    // selection: the carriers' notices (installed by the carrier-notice
    // feature) and the customers' shipping file (installed by the shipping-file
    // generator), in this order.
    TPassoSelecao enviarAvisosTransportadora;
    TPassoSelecao gerarArquivoExpedicao;

    // "Reenvia Email" on the NF-e page, when the company e-mails its bank
    // slips: generates and e-mails the slips of the selection (installed by
    // the bank-slip integration); `operacao` 0 sends, 1 sends again.
    std::function<void(TF_eDoc& janela, db::Query& selecao, int operacao)> gerarEnviarBoletos;

    // Before the NF-e and NFS-e print and preview (installed by the
    // taxable-unit printing feature): tells the manager whether the DANFE of
    // the notes under key 1 prints the taxable unit.
    TPasso configurarImpressaoUnidadeTributada;
};

} // namespace zelta
