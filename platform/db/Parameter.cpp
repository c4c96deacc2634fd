/*
 * Finds the ":name" markers in an SQL text and carries their values to the connection and back.
 * The names parseSql collects go to ParameterList::reset, which builds the list. The typed
 * setters, setValue or assignField then fill it, toParams turns it into bind form, and takeOutputs
 * brings results back after the run. Assigning a value also marks the parameter as bound, so code
 * that wants it unbound must clear that flag afterwards.
 */
#include "platform/db/Parameter.h"

#include "platform/db/Field.h"
#include "platform/db/Values.h"

namespace zelta::db {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

} // namespace

ParsedSql parseSql(const QString& text) {
    ParsedSql out;
    out.sql.reserve(text.size());
    // Null while outside quotes. A doubled quote needs no case of its own: in 'it''s :x' the
    // second quote closes the literal and the third reopens it, so :x stays text.
    QChar quote;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            out.sql += c;
            if (c == quote) quote = QChar();
            ++i;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            out.sql += c;
            ++i;
        } else if (c == u':' && i + 1 < n && text.at(i + 1) == u':') {
            // Stepping over both colons keeps the second from starting a name: "a::b" gives "a:b"
            // and no parameter. The result must therefore not be parsed again, or ":b" would
            // become one.
            out.sql += u':';
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(text.at(i + 1))) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(text.at(end))) ++end;
            const QString name = text.mid(i + 1, end - i - 1);
            // ":Id" and ":ID" make one entry, spelled as first met, while the SQL keeps each
            // spelling as written.
            if (!out.names.contains(name, Qt::CaseInsensitive)) out.names.append(name);
            out.sql += text.mid(i, end - i);
            i = end;
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

bool isOnlyComment(const QString& text) {
    // Stays false for empty or blank text, which therefore does not count as a comment.
    bool sawComment = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            sawComment = true;
            while (i < n && text.at(i) != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            sawComment = true;
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            if (close < 0) return true;   // an unterminated comment runs to the end
            i = close + 2;
        } else {
            return false;
        }
    }
    return sawComment;
}

// Parameter ------------------------------------------------------------------

void Parameter::set(FieldType type, const QVariant& value) {
    type_ = type;
    value_ = value;
    bound_ = true;
}

void Parameter::setValue(const QVariant& value) {
    // A type already set wins over the value's own, even after clear().
    if (type_ == FieldType::Unknown) type_ = values::typeOf(value);
    value_ = value.isNull() ? QVariant() : value;
    bound_ = true;
}

void Parameter::clear() {
    value_ = QVariant();
    // A null set on purpose counts as assigned, so a detail query does not replace it with the
    // master's value.
    bound_ = true;
}

QString Parameter::asString() const { return values::toText(value_); }
void Parameter::setAsString(const QString& value) { set(FieldType::String, value); }
qint64 Parameter::asInteger() const { return values::toInteger(value_); }
void Parameter::setAsInteger(qint64 value) { set(FieldType::Integer, value); }
double Parameter::asFloat() const { return values::toFloat(value_); }
void Parameter::setAsFloat(double value) { set(FieldType::Float, value); }
core::Money Parameter::asMoney() const { return values::toMoney(value_); }
void Parameter::setAsMoney(core::Money value) { set(FieldType::Money, QVariant::fromValue(value)); }
core::Decimal Parameter::asDecimal() const { return values::toDecimal(value_); }
void Parameter::setAsDecimal(const core::Decimal& value) { set(FieldType::Float, value.toVariant()); }
QDateTime Parameter::asDateTime() const { return values::toDateTime(value_); }
void Parameter::setAsDateTime(const QDateTime& value) {
    set(FieldType::DateTime, value.isValid() ? QVariant(value) : QVariant());
}
// The date is stored as the first moment of that day in local time; an invalid date becomes null
// but still sets the type.
void Parameter::setAsDate(const QDate& value) {
    set(FieldType::DateTime, value.isValid() ? QVariant(value.startOfDay()) : QVariant());
}
bool Parameter::asBoolean() const { return values::toBoolean(value_); }
void Parameter::setAsBoolean(bool value) { set(FieldType::Boolean, value); }
QByteArray Parameter::asBlob() const { return values::toBytes(value_); }
void Parameter::setAsBlob(const QByteArray& value) { set(FieldType::Blob, value); }
void Parameter::setAsMemo(const QString& value) { set(FieldType::Memo, value); }

// This marks the parameter bound, which is why Query::bindParams resets the flag right after
// calling it.
void Parameter::assignField(const Field& field) {
    set(field.dataType(), field.value());
}

// ParameterList ---------------------------------------------------------------

Parameter* ParameterList::find(const QString& name) {
    // The pointer returned leads into items_, so it must not be kept across reset().
    for (Parameter& p : items_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const Parameter* ParameterList::find(const QString& name) const {
    return const_cast<ParameterList*>(this)->find(name);
}

Parameter& ParameterList::byName(const QString& name) {
    if (Parameter* p = find(name)) return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

QStringList ParameterList::names() const {
    QStringList out;
    for (const Parameter& p : items_) out.append(p.name());
    return out;
}

void ParameterList::reset(const QStringList& names) {
    // Built apart because find() still needs the old items_ during the loop.
    QList<Parameter> next;
    for (const QString& name : names) {
        const Parameter* old = find(name);
        if (old) {
            Parameter kept = *old;
            Parameter fresh(name);
            fresh.setDataType(kept.dataType());
            fresh.setDirection(kept.direction());
            // Only bound values move over, since setValue would mark the others as assigned. With
            // A = 5 bound and B unbound, reset to "b", "a" gives an unbound b and a = 5, in the
            // new spelling.
            if (kept.bound()) fresh.setValue(kept.value());
            next.append(fresh);
        } else {
            next.append(Parameter(name));
        }
    }
    items_ = next;
}

Params ParameterList::toParams() const {
    Params out;
    for (const Parameter& p : items_)
        out.append(Param{p.name(), values::toBind(p.value(), p.dataType()), p.dataType(), p.direction()});
    return out;
}

void ParameterList::assignValues(const ParameterList& other) {
    for (Parameter& p : items_) {
        if (const Parameter* from = other.find(p.name())) {
            p.setDataType(from->dataType());
            p.setDirection(from->direction());
            p.setValue(from->value());
            // Must follow setValue, which turns the flag on.
            p.setBound(from->bound());
        }
    }
}

void ParameterList::takeOutputs(const Params& params) {
    for (const Param& out : params) {
        if (out.direction == ParamDirection::In) continue;
        if (Parameter* p = find(out.name)) {
            // A known type decides the form of the returned value; with none, setValue takes the
            // type from the value.
            const FieldType type = p->dataType();
            p->setValue(type == FieldType::Unknown ? out.value : values::normalize(out.value, type));
        }
    }
}

} // namespace zelta::db
