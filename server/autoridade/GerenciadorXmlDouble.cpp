#include "server/autoridade/GerenciadorXmlDouble.h"

#include <QThread>

namespace zelta::netdoubles {

namespace {
const QString kRaiz = QStringLiteral("/ManagerAPIWeb/nfe/");
}

GerenciadorXmlDouble::GerenciadorXmlDouble(QString usuario, QString senha, QString delimitador)
    : usuario_(std::move(usuario)), senha_(std::move(senha)), delimitador_(std::move(delimitador)) {
    http_.onPrefix(QStringLiteral("GET"), QStringLiteral("/ManagerAPIWeb/"),
                   [this](const RecordedRequest& r) { return responde(r); });
}

void GerenciadorXmlDouble::documento(const QString& chave, const QString& xml) {
    std::lock_guard lock(mutex_);
    documentos_.insert(chave, xml);
}

void GerenciadorXmlDouble::danfe(const QString& chave, const QByteArray& pdf) {
    std::lock_guard lock(mutex_);
    danfes_.insert(chave, pdf);
}

void GerenciadorXmlDouble::excecao(const QString& chave, const QString& classe, const QString& mensagem) {
    std::lock_guard lock(mutex_);
    excecoes_.insert(chave, excecaoTexto(classe, mensagem));
}

void GerenciadorXmlDouble::semResposta() {
    std::lock_guard lock(mutex_);
    semResposta_ = true;
}

QString GerenciadorXmlDouble::excecaoTexto(const QString& classe, const QString& mensagem) const {
    return QStringLiteral("EXCEPTION") + delimitador_ + classe + delimitador_ + mensagem;
}

bool GerenciadorXmlDouble::autenticado(const RecordedRequest& r) const {
    const QByteArray a = r.header("Authorization");
    if (!a.startsWith("Basic ")) return false;
    return QString::fromUtf8(QByteArray::fromBase64(a.mid(6))) == usuario_ + u':' + senha_;
}

FakeReply GerenciadorXmlDouble::responde(const RecordedRequest& r) {
    const QString chave = r.queryValue(QStringLiteral("ChaveNota"));
    bool espera = false;
    {
        std::lock_guard lock(mutex_);
        espera = semResposta_ && r.path == kRaiz + QStringLiteral("xml");
    }
    if (espera) {
        // The client's time-out ends the call; the double only has to stay quiet long enough.
        QThread::sleep(5);
        return FakeReply::text(QString(), 504);
    }
    std::lock_guard lock(mutex_);
    if (r.path.startsWith(QStringLiteral("/ManagerAPIWeb/danfe/"))) {
        const QString nome = r.path.mid(21).chopped(4);
        if (!r.path.endsWith(QStringLiteral(".pdf")) || !danfes_.contains(nome))
            return FakeReply::text(QStringLiteral("Not found"), 404);
        return FakeReply::bytes(danfes_.value(nome), "application/pdf");
    }
    if (!autenticado(r))
        return FakeReply::text(
            excecaoTexto(QStringLiteral("EspdManAutenticacaoException"), QStringLiteral("Usuário ou senha inválidos")));
    if (r.path == kRaiz + QStringLiteral("xml")) {
        if (excecoes_.contains(chave)) return FakeReply::text(excecoes_.take(chave));
        if (!documentos_.contains(chave))
            return FakeReply::text(
                excecaoTexto(QStringLiteral("EspdManNFeHandleNotFoundException"),
                             QStringLiteral("Nota fiscal ") + chave + QStringLiteral(" não encontrada")));
        return FakeReply::text(documentos_.value(chave));
    }
    if (r.path == kRaiz + QStringLiteral("imprime")) {
        if (!danfes_.contains(chave))
            return FakeReply::text(
                excecaoTexto(QStringLiteral("EspdManNFeHandleNotFoundException"),
                             QStringLiteral("Nota fiscal ") + chave + QStringLiteral(" não encontrada")));
        return FakeReply::text(http_.baseUrl() + QStringLiteral("/ManagerAPIWeb/danfe/") + chave +
                               QStringLiteral(".pdf"));
    }
    return FakeReply::text(QStringLiteral("Not found: ") + r.path, 404);
}

} // namespace zelta::netdoubles
