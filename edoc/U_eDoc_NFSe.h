#pragma once
#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QString>
#include <QStringList>
#include <functional>

// Service invoices (NFS-e) in the manager window: each service note travels to
// the municipality as an RPS record of TX2 text, through the same manager
// service as the NF-e. Most cities take the manager's common layout; the city
// of "SORVANI" takes its own, with invoices and service items as repeated
// groups. A send posts the batch once and applies each reply line; notes left
// in processing are finished by Resolve.
namespace zelta {

class TNFSeEdoc {
public:
    explicit TNFSeEdoc(TF_eDoc& janela);

    // --- The RPS record ---------------------------------------------------------------
    // Writes the note registro.id_nota as TX2 into registro.NFe (a new list)
    // and keeps the text on the note.
    void gerarNFSe(TNFe& registro);
    // "IMPRESSORA=" and the printer of the user's printing preference, when
    // the preference asks the manager to print and names a printer of its own.
    void incluirImpressoraTX2(QStringList& lista);

    // --- Actions of the page ----------------------------------------------------------
    void enviarNFSe(db::Query& selecao);
    // Builds the batch of the selection, posts it and applies every reply line.
    void enviarLoteNFSe(db::Query& selecao);
    void resolverNFSe(db::Query& selecao);
    void resolverLoteNFSe(db::Query& selecao);
    // The status area in its NFS-e form; no call to the service.
    void atualizarStatusNFSe();
    // False (after its warning) for an empty selection or one holding notes
    // neither authorised nor cancelled.
    bool verificaSelecaoReenviarEmailNFSe(db::Query& selecao);
    void gerenciaReenvioemailsNFSe(db::Query& selecao);
    // The same run without the question.
    void gerenciaEnvioemailsNFSe(db::Query& selecao);
    void enviarEmailNFSe(double idNota, const QString& nomeDestinatario, const QString& numeroDocumento,
                         double idEntidadeDestinatario);

    // --- Replies and the manager's copy ------------------------------------------------
    TRetornoManager lerRetornoNFSe(const QString& linha);
    void aplicarRetornoNFSe(const TRetornoManager& retorno);
    void descartarNFSe(double idNota);
    QString buscarHandleNFSe(double idNota);
    QString consultarNFSePorHandle(const QString& handle);
    QString consultarNFSePorIntegracao(const QString& idNota);
    QString consultarNFSePorRps(const QString& cnpj, const QString& numeroRps, const QString& serie);
    // The manager's record of an RPS its "already exists" line names.
    QString consultarNFSeExistente(const QString& linha);
    static bool nfseEncontrada(const QString& resposta);

    // The key dialog of a reply line that carries a handle: told the number
    // of the note the handle belongs to. Unset, the window's default is used.
    std::function<void(const QString& numeroDocumento)> informarChaveNFSe;

private:
    QString cidade() const;
    QString cnpj() const;
    bool layoutSorvani() const;
    QString primeiraLinha(const QString& resposta) const;
    void processarLinhaEnvio(const QString& linha, db::Query& selecao);
    QString numeroNota(double idNota, db::Query& selecao) const;

    TF_eDoc& janela_;
};

// A row of the manager's NFS-e query (nprotocolo, idintegracao, motivo,
// situacao, envemail, email, dtCancelamento, dtAutorizacao, nrps, serie,
// nprotcanc) cut by `delimitador`, as a reply whose situation is the note's
// letter: "AUTORIZADA" A, "CANCELADA" C, "DENEGADA" G, registered, pending or
// refused D, sent, received or in processing P, any other word as it came.
TRetornoManager lerRetornoNFSe(const QString& linha, const QString& delimitador);

// Reads the note's numbering (number, series, access key) again from
// ZELTA_NFE.NOTA_FISCAL for the source's current id_nota_fiscal and writes it
// into the window's current list row and into the source row.
void atualizarNumeracaoNota(TF_eDoc& janela, db::Query& origem);

// Installs the NFS-e page's routines and its list of the window.
void InstalaNFSe(TF_eDoc& janela);

} // namespace zelta
