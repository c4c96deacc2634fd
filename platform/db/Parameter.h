#pragma once
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zelta::db {

class Field;

// An SQL text read for its parameters: `sql` is the text to send (every "::"
// made a single ":"), `names` the distinct parameter names in order of first
// appearance. A name follows a ":" and is made of letters, digits, "_", "$"
// and "#" (":1" is the parameter "1"). Text between single or double quotes is
// skipped, comments are not: a ":name" inside a comment is a parameter of the
// statement, which is why commented-out SQL doubles its colons. A ":" followed
// by "=" (PL/SQL assignment) or by nothing name-like stays as it is.
struct ParsedSql {
    QString sql;
    QStringList names;
};
ParsedSql parseSql(const QString& text);

// Whether the text holds nothing but comments and blanks (such a statement is not run).
bool isOnlyComment(const QString& text);

// One parameter of a statement. Each typed setter also sets the type; a value
// never assigned is null and is sent as NULL.
class Parameter {
public:
    Parameter() = default;
    explicit Parameter(const QString& name) : name_(name) {}

    const QString& name() const { return name_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType type) { type_ = type; }
    ParamDirection direction() const { return direction_; }
    void setDirection(ParamDirection direction) { direction_ = direction; }
    // Whether code assigned it (a detail query takes only the unassigned ones from its master).
    bool bound() const { return bound_; }
    void setBound(bool bound) { bound_ = bound; }

    QVariant value() const { return value_; }
    // Takes the value's own type when the parameter has none yet.
    void setValue(const QVariant& value);
    bool isNull() const { return value_.isNull(); }
    // Null, keeping the type.
    void clear();

    QString asString() const;
    void setAsString(const QString& value);
    qint64 asInteger() const;
    void setAsInteger(qint64 value);
    double asFloat() const;
    void setAsFloat(double value);
    core::Money asMoney() const;
    void setAsMoney(core::Money value);
    core::Decimal asDecimal() const;
    void setAsDecimal(const core::Decimal& value);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& value);
    void setAsDate(const QDate& value);
    bool asBoolean() const;
    void setAsBoolean(bool value);
    QByteArray asBlob() const;
    void setAsBlob(const QByteArray& value);
    void setAsMemo(const QString& value);
    // The field's type and its current value.
    void assignField(const Field& field);

private:
    void set(FieldType type, const QVariant& value);
    QString name_;
    FieldType type_ = FieldType::Unknown;
    ParamDirection direction_ = ParamDirection::In;
    QVariant value_;
    bool bound_ = false;
};

// The parameters of one statement, looked up by name without regard to case.
class ParameterList {
public:
    int count() const { return int(items_.size()); }
    Parameter& operator[](int i) { return items_[i]; }
    const Parameter& operator[](int i) const { return items_[i]; }
    // Throws DatabaseError "Parameter 'NAME' not found".
    Parameter& byName(const QString& name);
    Parameter* find(const QString& name);
    const Parameter* find(const QString& name) const;
    QStringList names() const;

    // Makes the list hold exactly `names`, in that order; a parameter whose name
    // was already there keeps its type and value.
    void reset(const QStringList& names);
    // What the connection takes: names, types and values in bind form.
    Params toParams() const;
    // Gives each parameter of this list the type and value of the one with the
    // same name in `other` (as a window puts back parameters it kept).
    void assignValues(const ParameterList& other);
    // Copies OUT and IN OUT values back after a statement ran.
    void takeOutputs(const Params& params);

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    QList<Parameter> items_;
};

} // namespace zelta::db
