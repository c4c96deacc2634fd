#include "server/StandIns.h"

#include <QRegularExpression>

namespace zelta::server {

using namespace db::oracompat;

namespace {

// The clerk's text for a server message: an application error raised with
// RAISE_APPLICATION_ERROR shows its own text without the code and the
// call-stack lines; any other message is shown as it is.
QString userText(const QString& message) {
    static const QRegularExpression appError(QStringLiteral("ORA-20\\d{3}:\\s*(.*?)(?:\\s*ORA-\\d{5}:.*)?$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = appError.match(message);
    if (m.hasMatch()) {
        const QString text = m.captured(1).trimmed();
        if (!text.isEmpty()) return text;
    }
    return message;
}

Routine translator(const char* name) {
    Routine r;
    r.name = QStringLiteral("ZELTA.PKG_ERRO.") + QLatin1String(name);
    r.kind = Routine::Function;
    r.params = {RoutineParam{QStringLiteral("P_MENSAGEM"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::text(4000);
    r.body = [](RoutineCall& call) -> QVariant {
        const QString message = call.args.value(0).toString();
        if (message.isEmpty()) return QVariant();
        return userText(message);
    };
    return r;
}

} // namespace

void registerPkgErro(RoutineRegistry& registry) {
    registry.add(translator("MENSAGEM_ERRO"));
    registry.add(translator("MENSAGEM_PKG"));
}

} // namespace zelta::server
