#pragma once
#include "platform/core/Money.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// JSON of the outside services: parsing with clear errors, reading and
// building by path, and amounts of money without floating-point drift.
namespace zelta::net::json {

// Parses a JSON text (object or array); raises JsonError naming `what` and
// the offset of the fault.
QJsonDocument parse(const QByteArray& text, const QString& what = {});
QJsonDocument parse(const QString& text, const QString& what = {});
// The same for a reply that must be one object (a token, a payment): raises
// JsonError naming `what` when it is not JSON or is an array or a bare value.
QJsonObject parseObject(const QByteArray& text, const QString& what = {});
QJsonObject parseObject(const QString& text, const QString& what = {});

// Value at a path of member names and indexes: "_dados._sucesso[0].idintegracao",
// "[2].nome". Undefined when any step is missing or of the wrong kind.
QJsonValue at(const QJsonValue& root, const QString& path);
QJsonValue at(const QJsonDocument& root, const QString& path);

// The value at the path as text: strings as they are, numbers in their
// shortest form (integers without a decimal point), booleans as "true" or
// "false"; empty for null, missing, objects and arrays.
QString text(const QJsonValue& root, const QString& path);
QString text(const QJsonDocument& root, const QString& path);

// Sets a member by path inside `root`, creating the objects on the way
// ("a.b.c"); array steps are not created.
void set(QJsonObject& root, const QString& path, const QJsonValue& value);

// Reads an amount from a JSON number or a numeric string ("12.34", "-0,5").
// Raises JsonError for anything else. Exact to four places: a JSON number
// is the nearest double to its text, and rounding that back to four places
// restores the written digits.
core::Money money(const QJsonValue& value);
// An amount as a JSON number. Qt writes numbers in their shortest
// round-trip form, so 1234.5 goes out as 1234.5, never 1234.4999999
// (amounts under 0.001 take the exponent form, 1e-04, still exact).
QJsonValue fromMoney(core::Money value);

enum class Format { Compact, Indented };
// Serialises. With asciiOnly every character outside ASCII is written as a
// "\uXXXX" escape (surrogate pairs beyond the basic plane), as some services expect.
QByteArray toText(const QJsonDocument& doc, Format format = Format::Compact, bool asciiOnly = false);
QByteArray toText(const QJsonObject& object, Format format = Format::Compact, bool asciiOnly = false);
QByteArray toText(const QJsonArray& array, Format format = Format::Compact, bool asciiOnly = false);

} // namespace zelta::net::json
