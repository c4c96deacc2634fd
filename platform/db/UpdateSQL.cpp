#include "platform/db/UpdateSQL.h"

#include "platform/db/Database.h"
#include "platform/db/Parameter.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::db {

namespace {

const char* kindName(UpdateKind kind) {
    switch (kind) {
    case UpdateKind::Modify: return "modify";
    case UpdateKind::Insert: return "insert";
    case UpdateKind::Delete: return "delete";
    }
    return "";
}

// The statement's first word, past blanks and comments, in upper case.
QString firstWord(const QString& sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == u"--") {
            while (i < n && sql.at(i) != u'\n') ++i;
        } else if (sql.mid(i, 2) == u"/*") {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < n && sql.at(end).isLetter()) ++end;
    return sql.mid(i, end - i).toUpper();
}

} // namespace

UpdateSQL::UpdateSQL(const QString& name) : name_(name) {}

UpdateSQL::~UpdateSQL() {
    if (dataSet_) dataSet_->setUpdateObject(nullptr);
}

SqlLines& UpdateSQL::sql(UpdateKind kind) {
    switch (kind) {
    case UpdateKind::Modify: return modify_;
    case UpdateKind::Insert: return insert_;
    case UpdateKind::Delete: break;
    }
    return delete_;
}

const SqlLines& UpdateSQL::sql(UpdateKind kind) const { return const_cast<UpdateSQL*>(this)->sql(kind); }

void UpdateSQL::apply(UpdateKind kind, Query& query) {
    const QString prefix = name_.isEmpty() ? QString() : name_ + QStringLiteral(": ");
    const QString text = sql(kind).text();
    if (text.trimmed().isEmpty())
        throw DatabaseError(prefix + QStringLiteral("No SQL statement for %1").arg(QLatin1String(kindName(kind))));
    if (isOnlyComment(text)) return;

    const ParsedSql parsed = parseSql(text);
    Params params;
    for (const QString& name : parsed.names) {
        bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        Field* field = query.findField(old ? name.mid(4) : name);
        if (!field && old) {
            field = query.findField(name);
            old = false;
        }
        Param param{name, QVariant(), FieldType::Unknown, ParamDirection::In};
        if (field) {
            param.type = field->dataType();
            param.value = values::toBind(old ? field->oldValue() : field->value(), param.type);
        }
        params.append(param);
    }
    const Result result = query.database().connection().execute(parsed.sql, params);
    const QString verb = firstWord(parsed.sql);
    if ((verb == u"UPDATE" || verb == u"INSERT" || verb == u"DELETE") && result.rowsAffected != 1)
        throw DatabaseError(prefix + QStringLiteral("Update failed"));
}

} // namespace zelta::db
