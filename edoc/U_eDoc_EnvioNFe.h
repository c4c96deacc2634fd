#pragma once
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocTX2NFe.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// Sending NF-e from the manager window: the ticked notes go to the manager
// service as one TX2 batch, the lot is queried once and every reply row is
// recorded on its note in ZELTA_NFE.NOTA_FISCAL.
namespace zelta {

// Situation changes of a note, each committed at once; a database error is
// raised as the operation's prefix followed by the database's message. Each
// states what the note must still be: processing never takes a note the
// authority denied or found misused (a cancelled one goes back when the
// partner's cancellation is to be asked again); the authority's authorisation
// lands only on the note in processing (or already authorised under that
// protocol, a retry); the authorised XML only on the note of its key (or on
// one whose key is not stored yet). A note changed out of that meanwhile is refused and written nothing.
void setarSituacaoNFeProcessamento(double idNota, const QString& databaseName = DataBaseName());
void setarSituacaoNFeAutorizada(double idNota, const QString& dataAutorizacao, const QString& protocolo,
                                const QString& databaseName = DataBaseName());
void setarSituacaoNFeDenegada(double idNota, const QString& databaseName = DataBaseName());
// Puts a note back in the situation it had before a batch that was never
// sent: only over the processing mark the send wrote, so a note another clerk
// settled meanwhile keeps what he made of it.
void restaurarSituacaoNFe(double idNota, const QString& situacao, const QString& databaseName = DataBaseName());
void gravarXMLNFe(double idNota, const QString& chave, const QString& xml,
                  const QString& databaseName = DataBaseName());
// Runs a PL/SQL block (which commits itself) with the given binds; a database
// error is raised as `prefixo` followed by the database's message.
void executaBloco(const QString& bloco, const QList<QPair<QString, QVariant>>& parametros, const QString& prefixo,
                  const QString& databaseName = DataBaseName());
// Runs `grava` on a query of its own in one transaction, committed when it
// returns (a write that states the row it read and counts what it reached); a
// failure writes nothing and is raised as `prefixo` followed by its message.
void executaGravacao(const QString& prefixo, const std::function<void(db::Query&)>& grava,
                     const QString& databaseName = DataBaseName());
// The same under replication mode, so the copy sites take the write as the
// authority's; the mode is switched off whatever happens.
void executaGravacaoReplicada(const QString& prefixo, const std::function<void(db::Query&)>& grava,
                              const QString& databaseName = DataBaseName());
// A COUNT of a note by its key alone (bind p_id_nota), for requireWritten.
extern const QString kContaNotaFiscal;
// The first 100 characters of the database's description of a situation letter.
QString descricaoSituacao(const QString& letra, const QString& databaseName = DataBaseName());

// The checks a selection of NF-e passes before a send (operacao "E") or a
// resolve ("R"): something chosen, at most 50 notes to send, every note in
// typing (send) or in processing (resolve), and a reason for a contingency
// send, whose emission form is asked only then. Each failed check shows its
// warning; false when any did. Both managers' roads share it.
bool validaSelecaoNFe(db::Query& selecao, const QString& operacao, const std::function<TFormaEmissao()>& formaEmissao);

class TEnvioNFe {
public:
    explicit TEnvioNFe(TF_eDoc& janela);

    // The "Envia" action of the NF-e page.
    void enviarNFe(db::Query& selecao);
    // validaSelecaoNFe with this window's emission form.
    bool validarSelecaoEnvioNFe(db::Query& selecao, const QString& operacao);
    // Builds the batch of the selection, sends it, queries the lot once and
    // applies each reply row to its note; returns the last reply read.
    TRetornoManager transmitirLoteNFe(db::Query& selecao);

    TRetornoManager interpretarRetornoEnvio(double idDocumento, const QString& chave, const QString& modo,
                                            const QString& linha);
    TRetornoManager lerRetornoConsultaNFe(const QString& linha, double idDocumento);
    // With `permiteReenvio`, an EPEC note still in processing is discarded at
    // the manager and sent again alone, once.
    void aplicarRetornoNFe(const TRetornoManager& retorno, bool permiteReenvio = true);
    // Sends one note alone again, outside the emission mode.
    TRetornoManager transmitirNFe(double idNota, const QString& chave);
    void exibirRetorno(const TRetornoManager& retorno, const QString& tipo);
    void descartarNFe(const QString& chave);

    // The "Resolve" action of the NF-e page: finishes notes left in processing.
    void resolverNFeFacade(db::Query& selecao);
    TRetornoManager resolverNFe(double idNota, const QString& chave);
    // The manager's current record of a note, read by its key.
    TRetornoManager consultarNFePorChave(const QString& chave, double idNota);

    // Writes one note's TX2 record; the window's NF-e record by default.
    std::function<void(TNFe&)> gerarTX2;
    // The checks and the batch of "Envia": the manager service's by default;
    // the local-component window puts its components' road in their place.
    std::function<bool(db::Query& selecao, const QString& operacao)> validarSelecao;
    std::function<TRetornoManager(db::Query& selecao)> transmitirLote;
    // Runs after the bank slips and documents of a send, before the list is
    // marked again; none by default (the local-component window shows the
    // pallet voucher of the sent note here).
    std::function<void(db::Query& selecao)> aposDocumentos;
    // The TX2 writer of the default gerarTX2, told the window's company, environment and printer.
    TDataModule_TX2NFe& moduloTX2() { return *tx2_; }

private:
    TF_eDoc& janela_;
    std::shared_ptr<TDataModule_TX2NFe> tx2_;
};

// Installs sending and resolving as the NF-e page's "Envia" and "Resolve" routines of the window.
void InstalaEnvioNFe(TF_eDoc& janela);

} // namespace zelta
