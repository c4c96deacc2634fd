#include "server/StandIns.h"

#include <QRegularExpression>

namespace zelta::server {

using namespace db::oracompat;

namespace {

// A column or table named in a server message: ("SCHEMA"."TABLE"."COLUMN"),
// SCHEMA.TABLE.COLUMN or (SCHEMA.CONSTRAINT).
struct Named {
    QString owner; // SCHEMA.TABLE, or the schema of a constraint
    QString name;  // the column, or the constraint
};

Named qualifiedColumn(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("\"?([A-Za-z0-9_$#]+)\"?\\.\"?([A-Za-z0-9_$#]+)\"?\\.\"?([A-Za-z0-9_$#]+)\"?"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    return {m.captured(1) + u'.' + m.captured(2), m.captured(3)};
}

Named constraint(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("\\(\\s*\"?([A-Za-z0-9_$#]+)\"?\\.\"?([A-Za-z0-9_$#]+)\"?\\s*\\)"));
    static const QRegularExpression bare(QStringLiteral("\\(\\s*\"?([A-Za-z0-9_$#]+)\"?\\s*\\)"));
    if (const auto m = re.match(text); m.hasMatch()) return {m.captured(1), m.captured(2)};
    if (const auto m = bare.match(text); m.hasMatch()) return {QString(), m.captured(1)};
    return {};
}

// " (restrição X)", or nothing when the message names none.
QString constraintPart(const QString& text) {
    const Named c = constraint(text);
    return c.name.isEmpty() ? QString() : QStringLiteral(" (restrição %1)").arg(c.name);
}

QString columnText(const QString& text, const char* withColumn, const char* without) {
    const Named c = qualifiedColumn(text);
    if (c.name.isEmpty()) return QString::fromUtf8(without);
    return QString::fromUtf8(withColumn).arg(c.name, c.owner);
}

// What a clerk is told for each server error the system can meet; `text` is
// the server's own text after the code.
QString translate(int code, const QString& text) {
    switch (code) {
    case 1:
        return QStringLiteral("Atenção! Já existe um registro gravado com estes dados%1. Por favor, verifique!")
            .arg(constraintPart(text));
    case 54:
        return QStringLiteral(
            "Atenção! O registro está em uso por outro usuário. Aguarde um instante e tente novamente.");
    case 1400:
        return columnText(text, "Atenção! O campo %1 (%2) é obrigatório e não foi informado. Por favor, verifique!",
                          "Atenção! Um campo obrigatório não foi informado. Por favor, verifique!");
    case 1407:
        return columnText(text,
                          "Atenção! O campo %1 (%2) é obrigatório e não pode ficar em branco. Por favor, verifique!",
                          "Atenção! Um campo obrigatório não pode ficar em branco. Por favor, verifique!");
    case 1438:
        return columnText(text,
                          "Atenção! O valor informado é maior do que o campo %1 (%2) comporta. Por favor, verifique!",
                          "Atenção! Um valor informado é maior do que o campo comporta. Por favor, verifique!");
    case 1722:
        return QStringLiteral("Atenção! Um valor informado não é um número válido. Por favor, verifique!");
    case 1830:
    case 1840:
    case 1847:
        return QStringLiteral("Atenção! Uma data informada não é válida. Por favor, verifique!");
    case 2291:
        return QStringLiteral(
                   "Atenção! Um código informado não existe no cadastro a que se refere%1. Por favor, verifique!")
            .arg(constraintPart(text));
    case 2292:
        return QStringLiteral(
                   "Atenção! O registro não pode ser excluído porque há outros registros ligados a ele%1. "
                   "Por favor, verifique!")
            .arg(constraintPart(text));
    default:
        return QString();
    }
}

// The clerk's text for a server message. An application error raised with
// RAISE_APPLICATION_ERROR (20000-20999), wherever it stands, shows its own text
// without the code and the call-stack lines; otherwise the first ORA error
// decides: the errors above get a text of their own, any other message is
// shown as it is.
QString userText(const QString& message) {
    static const QRegularExpression oraError(QStringLiteral("ORA-(\\d{5}):\\s*(.*?)\\s*(?=ORA-\\d{5}:|$)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    int first = 0;
    QString firstText;
    for (auto it = oraError.globalMatch(message); it.hasNext();) {
        const auto m = it.next();
        const int code = m.captured(1).toInt();
        const QString text = m.captured(2).trimmed();
        if (code >= 20000 && code <= 20999 && !text.isEmpty()) return text;
        if (first == 0) {
            first = code;
            firstText = text;
        }
    }
    const QString translated = first == 0 ? QString() : translate(first, firstText);
    return translated.isEmpty() ? message : translated;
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
