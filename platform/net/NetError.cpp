#include "platform/net/NetError.h"

namespace zelta::net {

namespace {
QString composeMessage(const QString& host, const QString& operation, const QString& cause) {
    return QStringLiteral("Falha de comunicação com %1 (%2): %3").arg(host, operation, cause);
}
} // namespace

NetError::NetError(QString host, QString operation, QString cause, NetFailure failure)
    : Exception(composeMessage(host, operation, cause)),
      host_(std::move(host)), operation_(std::move(operation)), cause_(std::move(cause)),
      failure_(failure) {}

HttpStatusError::HttpStatusError(QString host, QString operation, int status, QByteArray reason,
                                 QByteArray body)
    : NetError(std::move(host), std::move(operation),
               reason.trimmed().isEmpty()
                   ? QStringLiteral("HTTP %1").arg(status)
                   : QStringLiteral("HTTP %1 %2").arg(status).arg(QString::fromLatin1(reason.trimmed())),
               NetFailure::HttpStatus),
      status_(status), reason_(std::move(reason)), body_(std::move(body)) {}

SoapFault::SoapFault(QString code, QString text, QString actor, QString detail)
    : Exception(text.isEmpty() ? code : text),
      code_(std::move(code)), text_(std::move(text)), actor_(std::move(actor)), detail_(std::move(detail)) {}

} // namespace zelta::net
