#pragma once
#include "tests/netdoubles/FakeService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The trip-risk SMP service (a WCF service, basic HTTP binding) on a fake:
// InsereSMP, BuscaSMP and CancelaSMP answered as the service writes them,
// each request checked for its SOAPAction, its wrapper, the token and the
// namespaces of its elements. What did not match goes to `problemas`.
namespace zelta::netdoubles {

class FakeApisulSMP {
public:
    static constexpr const char* kCaminho = "/ApisulLog.Integracao.SMP.svc";

    explicit FakeApisulSMP(FakeService& service);

    struct Mensagem {
        int codigo = 0;
        QString texto;
    };

    // InsereSMP: the number and year given to a registered SMP and the reply's lists.
    bool insereOk = true;
    int numeroSMP = 48213, anoSMP = 2026;
    qint64 idSMP = 991204;
    QList<Mensagem> sucessos{{1, QStringLiteral("SMP cadastrada com sucesso")},
                             {3, QStringLiteral("SMP aguardando início de viagem")}};
    QList<Mensagem> avisos{{57, QStringLiteral("Veículo sem rastreador homologado; monitoramento por macro")}};
    QList<Mensagem> erros{{102, QStringLiteral("CNPJ da transportadora não cadastrado")}};
    // The control numbers of the SMPs registered; a stall of the registration's answer.
    QStringList registradas;
    int atrasoInsereMs = 0;
    // BuscaSMP: the SMP's status, or an SMP left out of the reply.
    bool buscaOk = true, buscaComSMP = true;
    QString statusSMP = QStringLiteral("Em viagem");
    // CancelaSMP
    bool cancelaOk = true, cancelada = true;
    // An operation answered with a SOAP fault instead.
    QString falhaEm;

    // Run once on the next request, with its operation, before the reply is built.
    std::function<void(const QString& operacao)> aoReceber;

    QStringList operacoes;   // in the order they came
    QStringList problemas;   // whatever in a request did not match the contract
    int token = 0;           // the last token received

private:
    FakeReply responde(const RecordedRequest& r);
    FakeService& service_;
};

} // namespace zelta::netdoubles
