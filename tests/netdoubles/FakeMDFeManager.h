#pragma once
#include "tests/netdoubles/FakeManagerService.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace zelta::netdoubles {

// The MDF-e side of the manager service double: keeps the manifests it
// received by access key and answers mdfe/envia, consulta, resolve, descarta,
// status, modo and xml in the service's reply forms. A batch's manifests are
// found by their "ID_3=MDFe<key>" lines; each is answered with the outcome
// set for its key (authorised unless told otherwise). In contingency mode the
// send answers each key with a registered-in-contingency line ("999").
// The events: cancela answers "protocol|cStat|message" (135 unless a code is
// set for the key) and cancels the manifest; encerra closes it (the
// consultation then reports it closed); inccond takes a driver; email and
// imprime answer as the manager does (imprime: the PDF's address, served
// by the double itself).
class FakeMDFeManager {
public:
    // The manifest as the manager holds it; fields of a consultation row.
    struct Estado {
        QString cstat = QStringLiteral("100");
        QString motivo = QStringLiteral("Autorizado o uso do MDF-e");
        QString situacao = QStringLiteral("AUTORIZADA");
        QString protocolo = QStringLiteral("951260000012345");
        QString dataAutorizacao;      // dd/MM/yyyy hh:mm:ss
        QString dataEncerramento, protocoloEncerramento, dataCancelamento;
        QString numero, serie = QStringLiteral("1");
    };

    explicit FakeMDFeManager(FakeManagerService& service);

    // The outcome a key takes when it is sent (or resolved).
    void aoEnviar(const QString& chave, Estado estado) { saidas_.insert(chave, std::move(estado)); }
    void aoResolver(const QString& chave, Estado estado) { resolucoes_.insert(chave, std::move(estado)); }
    // What the manager holds of a key now (as if sent before).
    void define(const QString& chave, Estado estado) { estados_.insert(chave, std::move(estado)); }
    // Extra lines the send reply carries (keys outside the batch, say).
    QStringList linhasExtrasEnvio;
    // The resolve answers with this exception (class, message) when set.
    QPair<QString, QString> excecaoResolve;
    // The xml operation answers with an exception for these keys, and with an empty text for those.
    QStringList xmlComFalha, xmlVazio;
    // "Normal" or "Contingencia", as mdfe/modo last set it.
    QString modo = QStringLiteral("Normal");
    // Whether the manager numbers the manifests itself (its configuration).
    bool numeracaoAutomatica = false;

    // Consultation row of a key in the order the system asks for its fields.
    QString linhaConsulta(const QString& chave) const;
    QString statusTexto() const;

    // The cStat and message cancela answers for a key instead of 135.
    void aoCancelar(const QString& chave, const QString& cstat, const QString& motivo) {
        recusasCancelamento_.insert(chave, {cstat, motivo});
    }
    // cancela answers with this exception (class, message) when set.
    QPair<QString, QString> excecaoCancela;
    // encerra answers with this exception (class, message) when set, closing nothing.
    QPair<QString, QString> excecaoEncerra;
    // The event forms as they arrived (decoded pairs), in order.
    QList<Pairs> cancelamentos, encerramentos, condutores, emails;
    QStringList impressas;      // keys whose PDF was asked for
    // The PDF the imprime addresses lead to.
    QByteArray pdf;

    QStringList lotes;          // the "arquivo" of each send
    QStringList consultadas;    // keys consulted, in order (every consultation form)
    QStringList resolvidas, descartadas, xmls;

private:
    FakeManagerService& service_;
    QHash<QString, Estado> estados_, saidas_, resolucoes_;
    QHash<QString, QPair<QString, QString>> recusasCancelamento_;
};

} // namespace zelta::netdoubles
