#pragma once
#include "server/autoridade/FakeService.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <mutex>

namespace zelta::netdoubles {

// The demo's fiscal-document manager on 127.0.0.1, as the eDoc windows reach
// it: /ManagerAPIWeb/<kind>/status answers the service's status text (the
// homologation environment, the kind's current mode, the contingency service
// inactive and the authority's service in operation), <kind>/modo answers the
// certificate's expiry (GETVENCIMENTOCERTIFICADO), the configuration
// (getconfig) and a mode switch (Modo=<mode>, kept for the kind), every reply
// in the service's text with its fields split by the delimiter. Every request
// must carry one installation's cookie ("ManagerAPIWeb=cnpj=...&grupo=...
// &usuario=...&senha=...") or its basic authentication, else the reply is the
// service's authentication exception. It sends, consults and cancels no
// document: those operations answer an exception saying so, which the
// windows show in their log.
class GerenciadorEdocDemo {
public:
    struct Instalacao {
        QString cnpj, grupo, usuario, senha;
    };

    GerenciadorEdocDemo(QList<Instalacao> instalacoes, QDate vencimentoCertificado,
                        QString delimitador = QStringLiteral("|"));

    int port() const { return http_.port(); }
    QString baseUrl() const { return http_.baseUrl(); }

    // The mode the kind is in ("NORMAL" until switched).
    QString modo(const QString& tipo) const;

    QList<RecordedRequest> requests() const { return http_.requests(); }

private:
    FakeReply responde(const RecordedRequest& r);
    bool autenticado(const RecordedRequest& r) const;
    QString excecao(const QString& classe, const QString& mensagem) const;
    QString status(const QString& tipo) const;

    const QList<Instalacao> instalacoes_;
    const QDate vencimento_;
    const QString delimitador_;
    mutable std::mutex mutex_;
    QHash<QString, QString> modos_;
    FakeService http_; // last: stops serving before the tables above go away
};

} // namespace zelta::netdoubles
