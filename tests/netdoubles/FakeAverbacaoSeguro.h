#pragma once
#include "tests/netdoubles/FakeService.h"

#include <QHash>
#include <QStringList>

namespace zelta::netdoubles {

// Double of the cargo-insurance integrator (averbaCTe20 of ATMWebSvrPortType,
// RPC encoded, ISO-8859-1) at <baseUrl>/20/index.soap. Each call is recorded
// with its four arguments and answered with the reply document set for its
// kind: endorsed (AVERBADO), the integrator's test mode (TESTE) or a refusal
// (ERRO with a code), or a raw text, or a SOAP fault.
class FakeAverbacaoSeguro {
public:
    enum class Resposta { Averbado, Teste, Erro, Texto, Falha };

    struct Chamada {
        QString usuario, senha, codatm, xmlCTe;
    };

    FakeAverbacaoSeguro();

    QString endereco() const { return http_.baseUrl() + QStringLiteral("/20/index.soap"); }
    FakeService& http() { return http_; }

    // What the next calls get (until changed).
    Resposta resposta = Resposta::Averbado;
    QString protocolo = QStringLiteral("06513502000001728450010010000045011");
    QString data = QStringLiteral("17/12/2026"), hora = QStringLiteral("18:05:09");
    QString codigoErro = QStringLiteral("002"), descricaoErro = QStringLiteral("Apolice nao encontrada");
    QString texto;   // the reply document of Resposta::Texto
    // With `guardaAverbados`, the documents it endorsed, with their protocols.
    bool guardaAverbados = false;
    QHash<QString, QString> averbados;

    // The reply document for a kind of answer, number NUMDOC.
    QString documento(Resposta r, const QString& numDoc) const;

    QList<Chamada> chamadas() const;

private:
    mutable QList<Chamada> chamadas_;
    // Last: it stops before the calls its routes record are gone.
    FakeService http_;
};

} // namespace zelta::netdoubles
