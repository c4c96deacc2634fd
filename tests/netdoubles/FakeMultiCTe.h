#pragma once
#include "tests/netdoubles/SoapDoubles.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace zelta::netdoubles {

// A double of the partner's transport-management service: the endpoints
// "Cargas.svc", "NFe.svc", "CTe.svc" and "MDFe.svc" under baseUrl(), dispatched on the
// SOAPAction of each post. Every request must carry the API token in the
// header element Token (namespace "Token"); one without it, or with another
// token, gets a fault, as does an action the endpoint does not have. Each
// operation answers with its reply envelope, as the service writes it,
// built from the case set for it (a code, a message, a payload or none).
// Under baseUrl() + "/Lento" the same endpoints never answer.
class FakeMultiCTe {
public:
    // How one operation answers.
    struct Caso {
        int codigo = 200;
        QString mensagem = QStringLiteral("Sucesso");
        bool status = true;
        // The payload's inner XML (prefix "b" bound to its namespace by the
        // double, "c" to the arrays namespace); ignored when semObjeto.
        QString objeto;
        bool semObjeto = false;
        // Answer a SOAP fault with this text instead of an envelope; with
        // naChamada, only on that call of the operation (from 1).
        QString falha;
        int naChamada = 0;
    };

    explicit FakeMultiCTe(QString token = QStringLiteral("9f3c1e7a-52b4-4d0e-8a61-d2c7b05f4e93"));

    QString baseUrl() const { return service_.baseUrl(); }
    const QString& token() const { return token_; }
    FakeService& service() { return service_; }

    // The case an operation answers with from now on; every operation starts
    // with a successful one carrying a typical payload.
    void define(const QString& operacao, Caso caso) { casos_.insert(operacao, std::move(caso)); }
    Caso& caso(const QString& operacao) { return casos_[operacao]; }

    // Typical payloads, as the service writes them.
    static QString protocolos(int carga, int pedido);
    static QString situacoes(const QStringList& situacoesPorCarga);
    static QString cancelamento(const QString& data, const QString& situacao, const QString& motivoRejeicao = {});
    // A page of CT-e: `numeros` one item each (order protocols 55000 + n,
    // none for 0), `total` the whole query's count. Each carries its CT-e
    // 4.00 document (xmlCTe) under the key that names it.
    static QString paginaDeCTes(const QList<int>& numeros, int total, bool comProtocolos = true);

    // One MDF-e as the service writes it (its elements under `prefixo`, the
    // arrays namespace under "c"): series 3, key and protocol from its
    // number, its own small PDF in Base64, the issuing carrier with its
    // address; the status only when given, the CT-e keys and protocols only
    // with comCTes.
    struct Manifesto {
        int numero = 0;
        QString status;
        bool comCTes = true;
    };
    static QString mdfe(const Manifesto& m, QChar prefixo);
    static QString pdfDoMDFe(int numero); // the Base64 text
    // A CT-e distribution document (cteProc with its authorisation) as the
    // partner hands it over: a carrier's road freight of `valor` with 12 %
    // ICMS, from Campo Grande to Dourados, the shipper (taker) `tomador`,
    // emitted on `emissao`, its key's check digit computed as the authority
    // defines it, signed by the carrier. `versao` is the layout ("2.00",
    // "3.00" or "4.00"); 3.00 and 4.00 validate against the authority's schemas.
    struct DocumentoCTe {
        QString versao = QStringLiteral("3.00");
        int numero = 0;
        QDate emissao;
        QString valor = QStringLiteral("1387.45");
        QString icms = QStringLiteral("166.49");
        QString emitente = QStringLiteral("02467183000185");
        QString tomador = QStringLiteral("27415863000186");
    };
    static QString chaveCTe(const DocumentoCTe& d);
    static QString xmlCTe(const DocumentoCTe& d);
    // The same CT-e in the form the CT-e endpoint sends and fetches it by key
    // (BuscarCTePorChave): its parties' places, cargo, road modal, insurance
    // and observations, and the document as its XML text; elements under "b".
    static QString cteEnviado(const DocumentoCTe& d);
    // The digit that closes a 43-digit access key (weights 2 to 9 from the right, modulo 11).
    static int digitoChave(const QString& chave43);
    // A page of MDF-e, `total` the whole query's count.
    static QString paginaDeMDFes(const QList<Manifesto>& manifestos, int total);

    // The SOAP actions received, in order.
    QStringList acoes() const;
    // The operation element of the last request to an action.
    SoapCall ultimaChamada(const QString& operacao) const;
    // Every request to an action, in order: read, and as posted.
    QList<SoapCall> chamadas(const QString& operacao) const;
    QList<QByteArray> corpos(const QString& operacao) const;
    // The answer of an endpoint to a request, for routes a test puts in front.
    FakeReply resposta(const QString& arquivo, const QString& interface, const RecordedRequest& r) const {
        return responde(arquivo, interface, r);
    }

private:
    FakeReply responde(const QString& arquivo, const QString& interface, const RecordedRequest& r) const;

    QString token_;
    QHash<QString, Caso> casos_;
    FakeService service_;
};

} // namespace zelta::netdoubles
