#pragma once
#include "tests/netdoubles/FakeManagerService.h"

#include <QHash>
#include <QStringList>

namespace zelta::netdoubles {

// The CT-e side of the manager double: keeps what it holds of each key, takes
// lots (ID_3=CTe<key> lines) on cte/envia, answers cte/consulta by key or by
// lot, cte/resolve with the key's row (or a paralysis or an exception), and
// records every discard.
class FakeCTeManager {
public:
    struct Estado {
        QString cstat = QStringLiteral("100");
        QString motivo = QStringLiteral("Autorizado o uso do CT-e");
        QString situacao = QStringLiteral("AUTORIZADA");
        QString protocolo = QStringLiteral("151260000054321");
        QString dataAutorizacao = QStringLiteral("17/12/2026 18:01:02");
        QString numero, serie = QStringLiteral("1");
        QString dataCancelamento;
    };
    // What cte/cancela answers for a key: the code and the message (135 by default).
    struct Cancelamento {
        QString codigo = QStringLiteral("135");
        QString motivo = QStringLiteral("Evento registrado e vinculado a CT-e");
        QString protocolo = QStringLiteral("151260000077777");
    };

    explicit FakeCTeManager(FakeManagerService& service);

    // The outcome a key takes when it is sent, or resolved.
    void aoEnviar(const QString& chave, Estado estado) { saidas_.insert(chave, std::move(estado)); }
    void aoResolver(const QString& chave, Estado estado) { resolucoes_.insert(chave, std::move(estado)); }
    // What the manager holds of a key now.
    void define(const QString& chave, Estado estado) { estados_.insert(chave, std::move(estado)); }
    // cte/resolve answers the tax authority's paralysis with this code ("108", "109") when set.
    QString paralisacao;
    // cte/resolve answers this exception (class, message) when set.
    QPair<QString, QString> excecaoResolve;
    // cte/xml answers this exception (class, message) when set, whatever the key.
    QPair<QString, QString> excecaoXml;

    QStringList lotes;        // each posted arquivo, in order
    QStringList resolvidas;   // keys posted to cte/resolve
    QList<Pairs> pedidosXml;  // the parameters of each cte/xml request, in order
    QStringList descartadas;  // keys posted to cte/descarta
    QStringList modos;        // modes asked of cte/modo
    // Each cte/cancela request as its fields (ChaveNota, Justificativa, fuso, CNPJ, Grupo).
    QList<QHash<QString, QString>> cancelamentos;
    // For each of them, whether the caller held a write transaction open (the
    // whole database's writes waiting on the manager's answer).
    QList<bool> cancelamentosComTransacao;
    void aoCancelar(const QString& chave, Cancelamento c) { cancelas_.insert(chave, std::move(c)); }

    // What cte/inutiliza answers: granted ("102" with this protocol) unless
    // recusaInutilizacao holds the refusal's text (code 241 and that text);
    // a range voided before is refused with code 256. Each request is kept
    // ("concedida" is 1 on the granted ones).
    QString protocoloInutilizacao = QStringLiteral("151260000088888");
    QString recusaInutilizacao;
    // Each cte/inutiliza request as its fields (Ano, cnpj, Serie, CTIni, CTFin, Justificativa).
    QList<QHash<QString, QString>> inutilizacoes;

    // The consultation row of a key as the manager writes it.
    QString linhaConsulta(const QString& chave) const;

private:
    FakeManagerService& service_;
    QHash<QString, Estado> saidas_, resolucoes_, estados_;
    QHash<QString, Cancelamento> cancelas_;
    QHash<QString, QStringList> chavesDoLote_;
};

} // namespace zelta::netdoubles
