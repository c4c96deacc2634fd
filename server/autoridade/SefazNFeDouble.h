#pragma once
#include "server/autoridade/FakeService.h"

#include <QHash>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

// A double of a state authority's NF-e services on 127.0.0.1, SOAP 1.2 as the
// authority speaks it (the tests' SEFAZ and the demo's stand-in authority);
// each reply carries the state of the request (its key's, or its cUF): authorisation (NFeAutorizacao4, asynchronous
// batch answered 103 with a receipt, 225 when the batch does not meet the published schema, or 297 when a signature
// does not verify), receipt (NFeRetAutorizacao4: 105 while the batch is "processing", then 104 with one protNFe per
// note of the batch) and situation (NFeConsultaProtocolo4), and the service status (107). The state's services and the
// virtual contingency services answer alike, each under its own path prefix. The state's registry of taxpayers
// (CadConsultaCadastro4) answers the registrations a test declares. The national event service
// (/an/ws/NFeRecepcaoEvento4) registers EPEC events (110140): 128 for the batch, 136 for each event, or 215 when the
// batch does not meet its schema; the state's disablement services (NFeInutilizacao4, and CTeInutilizacaoV4 for CT-e
// numbers) grant 102 with a protocol, or 215 for a request that does not meet its published schema. The state's event
// service (NFeRecepcaoEvento4) takes correction letters (110110, envCCe: 135 with a protocol for a note it
// authorised, 217 for one it does not know, 218 for a cancelled one) and cancellation events (110111) of notes it authorised: 128 for the batch and 135 for
// the event, which the situation query then reports as 101 with the event; 215 for a batch that does not meet
// envEventoCancNFe, 297 for a signature that does not verify, 218 for a note
// already cancelled, 222 for a protocol that is not the note's. Each state's
// CT-e 4.00 and MDF-e 3.00 services, and the CT-e's virtual contingency ones,
// answer too (see verificaCTe below).
namespace zelta::netdoubles {

class SefazNFeDouble {
public:
    // `verificaAssinatura` gets the batch (enviNFe) as sent and returns the
    // number of notes whose signature verified, or -1 with the reason.
    using Verificador = std::function<int(const QString& xml, QString* erro)>;
    explicit SefazNFeDouble(Verificador verificaAssinatura = nullptr);

    // Writes a server list for `uf` (and SVC-AN, SVC-RS, EPEC) pointing here; returns the file.
    QString escreveServidores(const QString& arquivo, const QString& uf) const;
    // The same for several states, each with its own section.
    QString escreveServidores(const QString& arquivo, const QStringList& ufs) const;
    // The answer of a note's protNFe (100 by default).
    void respostaNota(const QString& chave, const QString& cStat, const QString& motivo);

    // How many receipt queries answer 105 before the batch is processed (each batch).
    int processamentosAntes = 0;

    int pedidos(const QString& caminho) const;
    int assinaturasVerificadas() const;
    // The schema errors of the batches refused with 225 (events: 215), for the test's message.
    QStringList errosEsquemaRecebidos() const;
    // The keys whose EPEC event (110140) the national event service registered, in order.
    QStringList eventosEPEC() const;
    // The recipient events (210200 confirmation, 210210 awareness, 210220
    // unknown, 210240 not done) the national event service registered, as
    // "<type> <key>", in order. The same type again for a key is refused with 573.
    QStringList manifestacoes() const;
    // The disablement requests (inutNFe, inutCTe) the state's services granted (102), in order.
    QStringList inutilizadas() const;
    // The code and reason a disablement is refused with instead of 102, when set.
    QPair<QString, QString> recusaInutilizacao;
    QStringList chavesRecebidas() const;
    // A note the authority holds as authorised with this protocol (as if sent here).
    void autoriza(const QString& chave, const QString& protocolo);
    // Checks each cancellation batch's signatures (VerificarAssinaturasEvento); none when unset.
    Verificador verificaEvento;
    // The code and reason a cancellation event is refused with instead of 135, when set.
    QPair<QString, QString> recusaCancelamento;
    // Milliseconds the event service waits before it answers (a slow authority).
    int atrasoEventoMs = 0;
    // The keys whose cancellation the state's event service registered, in order.
    QStringList cancelamentos() const;
    // The code and reason a correction letter (110110) is refused with instead of 135, when set.
    QPair<QString, QString> recusaCartaCorrecao;
    // The keys whose correction letter the state's event service registered, in order.
    QStringList cartasCorrecao() const;
    // The signed envEvento batches the event service received, in order.
    QStringList lotesEvento() const;
    // Every reply is checked against the published schema of that reply; the
    // errors of those that did not validate (none when the double speaks the protocol).
    QStringList errosEsquemaRespostas() const;
    // The state's CT-e 4.00 and MDF-e 3.00 services (CTeRecepcaoSincV4,
    // CTeConsultaV4, CTeRecepcaoEventoV4; MDFeRecepcaoSinc, MDFeConsulta,
    // MDFeRecepcaoEvento). Each document, unpacked, meets cte_v4.00.xsd or
    // mdfe_v3.00.xsd (215), its key's check digit (253) and its signature
    // (297, by these verifiers when set); a sound one is authorised (100 with
    // a protocol) and kept, the same key again is a duplicate (204). The
    // situation answers 100, 101 once cancelled, 132 once closed (MDF-e) with
    // the registered events, 217 for a document it does not know. Events meet
    // their schema and their detail's (215) and their signature (297, by
    // verificaEvento): cancellation (110111: 218 when cancelled, 222 for
    // another protocol), and for MDF-e closing (110112) and driver inclusion
    // (110114); an event of a type and sequence already registered is 631.
    // The MDF-e's asynchronous batch (MDFeRecepcao) answers 103 with a
    // receipt, whose query (MDFeRetRecepcao) brings the manifest's answer.
    Verificador verificaCTe, verificaMDFe;
    // A CT-e or MDF-e the state holds as authorised with this protocol (as if
    // sent here), signed with `digest` (the DigestValue of its signature).
    void autorizaTransporte(const QString& chave, const QString& protocolo, const QString& digest = QString());
    // The keys of the CT-e and MDF-e the receptions authorised, in order.
    QStringList documentosTransporte() const;
    // The CT-e and MDF-e events registered, "<tpEvento>:<key>:<nSeqEvento>", in order.
    QStringList eventosTransporte() const;
    // Replies carry the current time (the authority's, Brasília) instead of a
    // fixed one, as a running authority does: for the demo.
    bool horaAtual = false;
    FakeService& servico() { return servico_; }

    // The registry of taxpayers (CadConsultaCadastro4): one registration of a
    // CNPJ, in the order the service lists them. A CNPJ with one is answered
    // 111, with several 112, without any 259; a request that does not meet
    // consCad_v2.00 215.
    struct TInscricao {
        QString ie, cSit, nome;
    };
    void inscricao(const QString& cnpj, const TInscricao& registro);
    // The ConsCad requests the registry service received, in order.
    QStringList consultasCadastro() const;
    // The keys the situation service was asked about, in order.
    QStringList consultasSituacao() const;
    // When set, the registry service answers a SOAP fault with this reason (HTTP 500).
    QString falhaCadastro;
    // Milliseconds the registry service waits before it answers (a slow authority).
    int atrasoCadastroMs = 0;

private:
    struct TResposta {
        QString cStat, motivo;
    };
    struct TLote {
        QStringList chaves;
        QStringList notas; // the signed NFe elements, for the situation query
        int consultas = 0;
    };
    // The reply element wrapped in the service's SOAP 1.2 result, after it was checked against `esquema`.
    FakeReply responde(const QString& wsdl, const QString& retorno, const QString& esquema,
                       const QString& elementoResultado = QStringLiteral("nfeResultMsg"),
                       const QString& namespaceWsdl = QString());
    QString horario(const QString& fixo) const;
    // The server-list lines of a CT-e virtual contingency service under `prefixo`.
    QString servicosContingenciaCTe(const QString& prefixo) const;
    FakeReply status(const RecordedRequest& pedido);
    // The CT-e 4.00 (`cte`) or MDF-e 3.00 status service of the state `cUF`: in operation (107).
    FakeReply statusCTeMDFe(const QString& cUF, bool cte);
    FakeReply autorizacao(const RecordedRequest& pedido);
    FakeReply recibo(const RecordedRequest& pedido);
    FakeReply situacao(const RecordedRequest& pedido);
    FakeReply eventoNacional(const RecordedRequest& pedido);
    FakeReply manifestacaoDestinatario(const QString& lote);
    FakeReply eventoEstado(const RecordedRequest& pedido);
    QString cartaCorrecao(const QString& evento, const QString& chave);
    FakeReply inutilizacao(const RecordedRequest& pedido, bool cte);
    FakeReply consultaCadastro(const RecordedRequest& pedido);
    // `ufServico` is the state whose service answers; empty for a virtual
    // contingency service, which answers as the state of the document's key.
    // What the reception made of one CT-e or MDF-e: its key, the answering
    // state, the code and reason, and the protocol element (none when refused
    // before one).
    struct TRecepcao {
        QString chave, cUF, cStat, motivo, protocolo;
    };
    TRecepcao recebeTransporte(const QString& documento, const QString& ufServico, bool cte);
    FakeReply recepcaoTransporte(const RecordedRequest& pedido, const QString& ufServico, bool cte);
    // The MDF-e's batch reception (MDFeRecepcao, enviMDFe: 103 with a
    // receipt, or 215) and the receipt's query (MDFeRetRecepcao: 104 with
    // the manifest's answer, 106 for a receipt it does not know).
    FakeReply recepcaoLoteMDFe(const RecordedRequest& pedido, const QString& cUF);
    FakeReply retornoLoteMDFe(const RecordedRequest& pedido, const QString& cUF);
    FakeReply situacaoTransporte(const RecordedRequest& pedido, const QString& ufServico, bool cte);
    FakeReply eventoTransporte(const RecordedRequest& pedido, const QString& ufServico, bool cte);
    TResposta respostaDe(const QString& chave) const;

    Verificador verifica_;
    mutable QMutex trava_;
    QHash<QString, TResposta> respostas_;
    QHash<QString, TLote> lotes_;
    QHash<QString, QString> autorizadas_; // key -> protocol
    QHash<QString, QString> digests_;     // key -> digest of the note authorised
    int verificadas_ = 0;
    QStringList errosEsquema_;
    QStringList eventosEPEC_;
    QStringList manifestacoes_;
    QStringList inutilizadas_;
    QHash<QString, QString> canceladas_; // key -> the registered event and its reply (procEventoNFe content)
    QStringList cancelamentos_, lotesEvento_, cartas_;
    int inutilizacoes_ = 0;
    mutable QMutex travaRespostas_;
    QStringList errosRespostas_;
    qint64 proximoRecibo_ = 511000000000001;
    QStringList chaves_;
    QHash<QString, QList<TInscricao>> inscricoes_; // CNPJ digits -> registrations
    QStringList consultasCadastro_, consultasSituacao_;
    // A CT-e or MDF-e the state authorised: its protocol, the digest it was
    // signed with, and its registered events (each eventoX with its retEventoX).
    struct TTransporte {
        QString protocolo, digest, dhRecbto;
        QStringList eventos;
        QStringList registrados; // "<tpEvento>:<nSeqEvento>"
        bool cancelado = false, encerrado = false;
    };
    QHash<QString, TTransporte> transportes_;
    QHash<QString, TRecepcao> recibosMDFe_; // receipt -> the batch's manifest
    QStringList documentosTransporte_, eventosTransporte_;
    int protocolosTransporte_ = 0;
    // Last, so it stops (and waits for a request still being answered, as
    // after a client's time-out) before the state its routes read is gone.
    FakeService servico_;
};

} // namespace zelta::netdoubles
