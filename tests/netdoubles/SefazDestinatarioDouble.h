#pragma once
#include "tests/netdoubles/FakeService.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

// A double of the tax authority's services a recipient talks to, on
// 127.0.0.1, SOAP 1.2 as the authority speaks it: the national environment's
// NF-e event reception (NFeRecepcaoEvento4) and the NF-e and CT-e
// distributions (NFeDistribuicaoDFe, CTeDistribuicaoDFe) under "/an/", and
// each state's CT-e situation (CTeConsultaV4) and event reception
// (CTeRecepcaoEventoV4) under "/<uf>/". Every request is checked against the
// published layout (elements and their order, versions, namespaces, the
// event's Id, the signature of an event verified back with the certificate
// it carries, no signature where none belongs); a request with a problem is
// answered 215, and the problem is kept for the test to read.
namespace zelta::netdoubles {

class SefazDestinatarioDouble {
public:
    SefazDestinatarioDouble();

    // Writes a server list pointing here: [AN] and a section per state in `ufs`; returns the file.
    QString escreveServidores(const QString& arquivo, const QStringList& ufs) const;

    // Scripted answers. Events by key (135 when unscripted), CT-e situations
    // by key (100), and distributed documents by NF-e key or by the CT-e's
    // 15-digit NSU (138 with the document; 137 nothing found).
    void respostaEvento(const QString& chave, const QString& cStat);
    void situacaoCTe(const QString& chave, const QString& cStat);
    // The state's MDF-e situation (MDFeConsulta, consSitMDFe checked against
    // its schema) by key: 100 when unscripted; 101 and 132 carry the
    // registered cancellation or closing; 105 still in processing; 217 unknown.
    void situacaoMDFe(const QString& chave, const QString& cStat);
    void documento(const QString& chaveOuNsu, const QString& xml);
    // The state's synchronous CT-e and MDF-e receptions (CTeRecepcaoSincV4,
    // MDFeRecepcaoSinc): each document, unpacked, is checked against
    // cte_v4.00.xsd or mdfe_v3.00.xsd (215) and its signature verified (297);
    // a sound one gets its key's scripted code (100 when unscripted, with a
    // protocol; 204 duplicity, as a key already authorised here always gets;
    // any rejection code). Every protocol's digVal is the digest computed
    // here of the copy received, and the situation queries name the digest
    // of the copy authorised (none for a key never received).
    void respostaEnvioCTe(const QString& chave, const QString& cStat);
    // The bills and manifests the receptions accepted for reading (schema and signature sound), as sent.
    QStringList ctesRecebidos() const;
    // The justifications of the CT-e cancellations (110111) the event service
    // received, in order; a cancellation is answered by its key's scripted
    // code of respostaEvento (135 with a protocol when unscripted).
    QStringList justificativasCancelamentoCTe() const;
    // The MDF-e events the state's event service (MDFeRecepcaoEvento) received,
    // "<tpEvento>:<key>", in order; each is checked against eventoMDFe_v3.00.xsd
    // and its detail's schema, its signature verified, and answered by its
    // key's scripted code of respostaEvento (135 with a protocol when unscripted).
    QStringList eventosMDFe() const;
    // The drivers the driver-inclusion events (110114) carried, "<CPF>:<name>", in order.
    QStringList condutoresMDFe() const;
    // Replaces every answer of a path ("/an/NFeRecepcaoEvento4", "/MS/CTeConsultaV4", ...).
    void falha(const QString& caminho, const FakeReply& resposta);
    // The requests of a path are taken and worked as ever (a document
    // authorised, its digest kept for the consultations), and their answers
    // lost on the way back: an envelope cut short.
    void perdeResposta(const QString& caminho);

    // What the requests got wrong, "<path>: <problem>"; empty when all were as the layouts ask.
    QStringList problemas() const;
    // The request document (inside the data element) of each call of a path, in order, as sent.
    QStringList pedidos(const QString& caminho) const;

    // A SOAP 1.2 fault with status 500, and an envelope cut short.
    static FakeReply falhaSoap(const QString& texto);
    static FakeReply respostaTruncada();

    FakeService& servico() { return servico_; }

private:
    FakeReply atende(const RecordedRequest& pedido);
    FakeReply recepcaoSincrona(const RecordedRequest& pedido);

    mutable QMutex trava_;
    QHash<QString, QString> eventos_, situacoes_, documentos_, envios_;
    // The keys the receptions authorised (or denied), with the digest of the copy: what the consultations name.
    QHash<QString, QString> autorizados_;
    QStringList ctesRecebidos_, cancelamentosCTe_, eventosMDFe_, condutoresMDFe_;
    QSet<QString> eventosRegistradosMDFe_;
    QHash<QString, FakeReply> falhas_;
    QSet<QString> perdidas_;
    QStringList problemas_;
    QHash<QString, QStringList> pedidos_;
    // Last: it stops (waiting for a request still being answered) before the state its routes read is gone.
    FakeService servico_;
};

} // namespace zelta::netdoubles
