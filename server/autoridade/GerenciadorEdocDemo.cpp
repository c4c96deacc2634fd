#include "server/autoridade/GerenciadorEdocDemo.h"

#include <QSet>

namespace zelta::netdoubles {

namespace {

const QString kRaiz = QStringLiteral("/ManagerAPIWeb/");

bool temParametro(const RecordedRequest& r, const QString& nome) {
    for (const auto& [n, v] : r.query + r.form)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString parametro(const RecordedRequest& r, const QString& nome) {
    for (const auto& [n, v] : r.query + r.form)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
    return QString();
}

} // namespace

GerenciadorEdocDemo::GerenciadorEdocDemo(QList<Instalacao> instalacoes, QDate vencimentoCertificado,
                                         QString delimitador)
    : instalacoes_(std::move(instalacoes)), vencimento_(vencimentoCertificado), delimitador_(std::move(delimitador)) {
    http_.onPrefix(QStringLiteral("*"), kRaiz, [this](const RecordedRequest& r) { return responde(r); });
}

QString GerenciadorEdocDemo::modo(const QString& tipo) const {
    std::lock_guard lock(mutex_);
    return modos_.value(tipo, QStringLiteral("NORMAL"));
}

QString GerenciadorEdocDemo::excecao(const QString& classe, const QString& mensagem) const {
    return QStringLiteral("EXCEPTION") + delimitador_ + classe + delimitador_ + mensagem;
}

bool GerenciadorEdocDemo::autenticado(const RecordedRequest& r) const {
    const QByteArray a = r.header("Authorization");
    if (a.startsWith("Basic ")) {
        const QString par = QString::fromUtf8(QByteArray::fromBase64(a.mid(6)));
        for (const Instalacao& i : instalacoes_)
            if (par == i.usuario + u':' + i.senha) return true;
        return false;
    }
    // The cookie carries its fields verbatim, not percent-encoded.
    for (const QByteArray& cookie : r.header("Cookie").split(';')) {
        const QByteArray c = cookie.trimmed();
        if (!c.startsWith("ManagerAPIWeb=")) continue;
        QHash<QString, QString> campos;
        for (const QByteArray& pedaco : c.mid(14).split('&')) {
            const qsizetype igual = pedaco.indexOf('=');
            if (igual > 0) campos.insert(QString::fromUtf8(pedaco.left(igual)), QString::fromUtf8(pedaco.mid(igual + 1)));
        }
        for (const Instalacao& i : instalacoes_)
            if (campos.value(QStringLiteral("cnpj")) == i.cnpj && campos.value(QStringLiteral("grupo")) == i.grupo &&
                campos.value(QStringLiteral("usuario")) == i.usuario && campos.value(QStringLiteral("senha")) == i.senha)
                return true;
        return false;
    }
    return false;
}

QString GerenciadorEdocDemo::status(const QString& tipo) const {
    return QStringLiteral("[Status]\r\n"
                          "AMBIENTE=2 - Homologação%1\r\n"
                          "MODOATUAL=%2%1\r\n"
                          "SCAN=0 - Serviço SCAN inativo%1\r\n"
                          "NORMAL=1 - 107 Serviço em Operação%1\r\n"
                          "[Estatística]\r\n"
                          "TempoMedio=1\r\n")
        .arg(delimitador_, modo(tipo));
}

FakeReply GerenciadorEdocDemo::responde(const RecordedRequest& r) {
    const QStringList partes = r.path.mid(kRaiz.size()).split(u'/');
    static const QSet<QString> tipos{QStringLiteral("nfe"), QStringLiteral("nfce"), QStringLiteral("nfse"),
                                     QStringLiteral("cte"), QStringLiteral("mdfe")};
    if (partes.size() != 2 || !tipos.contains(partes[0]))
        return FakeReply::text(QStringLiteral("Not found: ") + r.path, 404);
    const QString tipo = partes[0], operacao = partes[1];
    if (!autenticado(r))
        return FakeReply::text(excecao(QStringLiteral("EspdManAutenticacaoException"),
                                       QStringLiteral("Usuário, senha, grupo ou CNPJ inválidos")));
    if (operacao == u"status" && tipo != u"nfse") return FakeReply::text(status(tipo));
    if (operacao == u"modo") {
        if (temParametro(r, QStringLiteral("GETVENCIMENTOCERTIFICADO")))
            return FakeReply::text(vencimento_.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00:00"));
        if (temParametro(r, QStringLiteral("getconfig")))
            return FakeReply::text(QStringLiteral("[Configuracao]\r\nModoOperacao=%1\r\nNumeroAutomatico=0\r\n").arg(modo(tipo)));
        const QString pedido = parametro(r, QStringLiteral("Modo")).trimmed().toUpper();
        if (pedido.isEmpty())
            return FakeReply::text(excecao(QStringLiteral("EspdManModoInvalidoException"),
                                           QStringLiteral("Modo de operação não informado")));
        {
            std::lock_guard lock(mutex_);
            modos_.insert(tipo, pedido);
        }
        return FakeReply::text(QStringLiteral("OK") + delimitador_ + QStringLiteral("Modo de operação alterado para ") + pedido);
    }
    return FakeReply::text(excecao(QStringLiteral("EspdManOperacaoNaoDisponivelException"),
                                   QStringLiteral("O Manager eDoc de demonstração não envia, consulta nem cancela "
                                                  "documentos (%1/%2).")
                                       .arg(tipo, operacao)));
}

} // namespace zelta::netdoubles
