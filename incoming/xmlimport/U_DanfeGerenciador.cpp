// The DANFE download both import families offer beside a supplier's NF-e.
#include "incoming/xmlimport/U_DanfeGerenciador.h"

#include "platform/core/Exception.h"
#include "platform/core/PrivateTemp.h"
#include "platform/net/HttpClient.h"

#include <QFile>
#include <QRegularExpression>

namespace zelta {

QString ArquivoDanfeGerenciador(const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    if (!chave44.match(chave).hasMatch()) return QString();
    return core::privateTempFolder() + chave + QStringLiteral(".pdf");
}

QString BaixaDanfeGerenciador(const net::HttpClient& http, const QUrl& servidor, const QString& chave) {
    // The key names the file and goes into the request: only 44 digits pass.
    const QString arquivo = ArquivoDanfeGerenciador(chave);
    if (arquivo.isEmpty())
        throw Exception(QStringLiteral("Chave de acesso inválida para a impressão do DANFE: ") + chave);
    net::HttpClient cliente = http;
    cliente.setRaiseHttpErrors(true);
    const QString base = servidor.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::StripTrailingSlash);
    const net::HttpResponse resposta =
        cliente.get(base + QStringLiteral("/ManagerAPIWeb/nfe/imprime?ChaveNota=") + chave + QStringLiteral("&Url=1"));
    // The reply names the PDF; it is fetched only from the manager itself.
    const QUrl pdf = servidor.resolved(QUrl(resposta.text().trimmed()));
    if (!pdf.isValid() || (pdf.scheme() != QLatin1String("http") && pdf.scheme() != QLatin1String("https")) ||
        pdf.host().compare(servidor.host(), Qt::CaseInsensitive) != 0 || pdf.port(80) != servidor.port(80))
        throw Exception(
            QStringLiteral("O gerenciador de documentos fiscais devolveu um endereço de DANFE fora do seu servidor: ") +
            pdf.toString(QUrl::RemoveUserInfo));
    core::replaceWithNewFile(arquivo)->close();
    cliente.download(pdf.toString(), arquivo);
    return arquivo;
}

} // namespace zelta
