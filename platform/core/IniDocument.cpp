#include "platform/core/IniDocument.h"

#include "platform/core/Convert.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"

#include <QRegularExpression>
#include <QSet>

namespace zelta::core {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool isCommentOrBlank(const QString& trimmed) {
    return trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

bool hasLineBreak(const QString& s) { return s.contains(u'\n') || s.contains(u'\r'); }

// --- name checks ---------------------------------------------------------------

void checkSectionName(const QString& section) {
    if (section.trimmed().isEmpty())
        throw Exception(QStringLiteral("Ini section name is empty"));
    if (hasLineBreak(section) || section.contains(u']'))
        throw Exception(QStringLiteral("Invalid ini section name '%1'").arg(section));
}

void checkKeyName(const QString& ident) {
    const QString t = ident.trimmed();
    if (t.isEmpty())
        throw Exception(QStringLiteral("Ini key name is empty"));
    if (hasLineBreak(ident) || ident.contains(u'=') || t.startsWith(u';') || t.startsWith(u'#') || t.startsWith(u'['))
        throw Exception(QStringLiteral("Invalid ini key name '%1'").arg(ident));
}

void checkValue(const QString& ident, const QString& value) {
    if (hasLineBreak(value))
        throw Exception(QStringLiteral("Ini value of '%1' cannot hold a line break").arg(ident));
}

} // namespace

// --- text ----------------------------------------------------------------------

IniDocument::IniDocument(const QString& text) { load(text); }

void IniDocument::load(const QString& text) {
    preamble_.clear();
    sections_.clear();
    modified_ = false;

    QString body = text;
    if (body.startsWith(QChar(QChar::ByteOrderMark)))
        body.remove(0, 1);
    lineBreak_ = QStringLiteral("\r\n");
    const qsizetype lf = body.indexOf(u'\n');
    if (lf > 0 && body.at(lf - 1) == u'\r')
        lineBreak_ = QStringLiteral("\r\n");
    else if (lf >= 0)
        lineBreak_ = QStringLiteral("\n");
    else if (body.contains(u'\r'))
        lineBreak_ = QStringLiteral("\r");

    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList rawLines = body.split(breaks);
    finalLineBreak_ = rawLines.size() > 1 && rawLines.last().isEmpty();
    if (finalLineBreak_ || (rawLines.size() == 1 && rawLines.first().isEmpty()))
        rawLines.removeLast();
    if (rawLines.isEmpty())
        finalLineBreak_ = true;

    for (const QString& raw : std::as_const(rawLines)) {
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.contains(u']')) {
            const qsizetype close = trimmed.indexOf(u']');
            sections_.append(Section{trimmed.mid(1, close - 1).trimmed(), raw, {}});
            continue;
        }
        Line line{raw, {}, {}, false};
        const qsizetype eq = trimmed.indexOf(u'=');
        if (!isCommentOrBlank(trimmed) && eq > 0 && !sections_.isEmpty()) {
            line.key = trimmed.left(eq).trimmed();
            line.value = trimmed.mid(eq + 1).trimmed();
            line.isKey = !line.key.isEmpty();
        }
        (sections_.isEmpty() ? preamble_ : sections_.last().lines).append(line);
    }
}

void IniDocument::setText(const QString& text) {
    load(text);
    changed();
}

QString IniDocument::text() const {
    QStringList lines;
    for (const Line& l : preamble_)
        lines.append(l.raw);
    for (const Section& s : sections_) {
        lines.append(s.header);
        for (const Line& l : s.lines)
            lines.append(l.raw);
    }
    if (lines.isEmpty())
        return {};
    return lines.join(lineBreak_) + (finalLineBreak_ ? lineBreak_ : QString());
}

void IniDocument::clear() {
    preamble_.clear();
    sections_.clear();
    finalLineBreak_ = true;
    changed();
}

void IniDocument::setLineBreak(const QString& lineBreak) {
    if (lineBreak != u"\r\n" && lineBreak != u"\n" && lineBreak != u"\r")
        throw Exception(QStringLiteral("Invalid line break for an ini text"));
    lineBreak_ = lineBreak;
}

void IniDocument::changed() {
    modified_ = true;
    contentChanged();
}

// --- lookup --------------------------------------------------------------------

qsizetype IniDocument::findSection(const QString& section) const {
    const QString name = section.trimmed();
    for (qsizetype i = 0; i < sections_.size(); ++i)
        if (sameName(sections_[i].name, name))
            return i;
    return -1;
}

std::optional<IniDocument::KeyRef> IniDocument::findKey(const QString& section, const QString& ident) const {
    const QString name = section.trimmed();
    const QString key = ident.trimmed();
    for (qsizetype s = 0; s < sections_.size(); ++s) {
        if (!sameName(sections_[s].name, name))
            continue;
        const auto& lines = sections_[s].lines;
        for (qsizetype l = 0; l < lines.size(); ++l)
            if (lines[l].isKey && sameName(lines[l].key, key))
                return KeyRef{s, l};
    }
    return std::nullopt;
}

bool IniDocument::sectionExists(const QString& section) const { return findSection(section) >= 0; }

bool IniDocument::valueExists(const QString& section, const QString& ident) const {
    return findKey(section, ident).has_value();
}

QStringList IniDocument::readSection(const QString& section) const {
    QStringList keys;
    for (const auto& [key, value] : sectionEntries(section))
        keys.append(key);
    return keys;
}

QStringList IniDocument::readSections() const {
    QStringList names;
    for (const Section& s : sections_)
        if (!names.contains(s.name, Qt::CaseInsensitive))
            names.append(s.name);
    return names;
}

QStringList IniDocument::readSectionValues(const QString& section) const {
    QStringList values;
    for (const auto& [key, value] : sectionEntries(section))
        values.append(key + u'=' + value);
    return values;
}

// One pass over the section's parts, first occurrence of each key only, so
// large files (translation tables) list in linear time.
QList<std::pair<QString, QString>> IniDocument::sectionEntries(const QString& section) const {
    QList<std::pair<QString, QString>> entries;
    QSet<QString> seen;
    const QString name = section.trimmed();
    for (const Section& s : sections_) {
        if (!sameName(s.name, name))
            continue;
        for (const Line& l : s.lines) {
            if (!l.isKey)
                continue;
            const QString folded = l.key.toCaseFolded();
            if (seen.contains(folded))
                continue;
            seen.insert(folded);
            entries.append({l.key, l.value});
        }
    }
    return entries;
}

// --- reads ---------------------------------------------------------------------

QString IniDocument::readString(const QString& section, const QString& ident, const QString& defaultValue) const {
    const auto ref = findKey(section, ident);
    return ref ? sections_[ref->section].lines[ref->line].value : defaultValue;
}

int IniDocument::readInteger(const QString& section, const QString& ident, int defaultValue) const {
    return strToIntDef(readString(section, ident), defaultValue);
}

double IniDocument::readFloat(const QString& section, const QString& ident, double defaultValue) const {
    return strToFloatDef(readString(section, ident), defaultValue);
}

bool IniDocument::readBool(const QString& section, const QString& ident, bool defaultValue) const {
    const QString text = readString(section, ident);
    int number = 0;
    if (tryStrToInt(text, number))
        return number != 0;
    return strToBoolDef(text, defaultValue);
}

QDate IniDocument::readDate(const QString& section, const QString& ident, const QDate& defaultValue) const {
    return strToDateDef(readString(section, ident), defaultValue);
}

QDateTime IniDocument::readDateTime(const QString& section, const QString& ident, const QDateTime& defaultValue) const {
    return strToDateTimeDef(readString(section, ident), defaultValue);
}

QTime IniDocument::readTime(const QString& section, const QString& ident, const QTime& defaultValue) const {
    return strToTimeDef(readString(section, ident), defaultValue);
}

// --- writes --------------------------------------------------------------------

void IniDocument::writeString(const QString& section, const QString& ident, const QString& value) {
    checkSectionName(section);
    checkKeyName(ident);
    checkValue(ident, value);
    const QString stored = value.trimmed();

    if (const auto ref = findKey(section, ident)) {
        Line& line = sections_[ref->section].lines[ref->line];
        if (line.value == stored)
            return;
        line.value = stored;
        line.raw = line.key + u'=' + stored; // the key keeps its spelling
        changed();
        return;
    }

    const Line line{ident.trimmed() + u'=' + stored, ident.trimmed(), stored, true};
    const qsizetype s = findSection(section);
    if (s >= 0) {
        // After the section's last key, so its trailing comments and blank lines stay below.
        auto& lines = sections_[s].lines;
        qsizetype at = 0;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].isKey)
                at = i + 1;
        lines.insert(at, line);
    } else {
        QList<Line>& last = sections_.isEmpty() ? preamble_ : sections_.last().lines;
        const bool documentEmpty = sections_.isEmpty() && preamble_.isEmpty();
        if (!documentEmpty && (last.isEmpty() || !last.last().raw.trimmed().isEmpty()))
            last.append(Line{});
        const QString name = section.trimmed();
        sections_.append(Section{name, u'[' + name + u']', {line}});
    }
    changed();
}

void IniDocument::writeInteger(const QString& section, const QString& ident, int value) {
    writeString(section, ident, QString::number(value));
}

void IniDocument::writeFloat(const QString& section, const QString& ident, double value) {
    writeString(section, ident, floatToStr(value));
}

void IniDocument::writeBool(const QString& section, const QString& ident, bool value) {
    writeString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniDocument::writeDate(const QString& section, const QString& ident, const QDate& value) {
    writeString(section, ident, dateToStr(value));
}

void IniDocument::writeDateTime(const QString& section, const QString& ident, const QDateTime& value) {
    writeString(section, ident, dateTimeToStr(value));
}

void IniDocument::writeTime(const QString& section, const QString& ident, const QTime& value) {
    writeString(section, ident, value.isValid() ? timeToStr(value) : QString());
}

void IniDocument::eraseSection(const QString& section) {
    const QString name = section.trimmed();
    const qsizetype removed = sections_.removeIf([&](const Section& s) { return sameName(s.name, name); });
    if (removed > 0)
        changed();
}

void IniDocument::deleteKey(const QString& section, const QString& ident) {
    const QString name = section.trimmed();
    const QString key = ident.trimmed();
    qsizetype removed = 0;
    for (Section& s : sections_)
        if (sameName(s.name, name))
            removed += s.lines.removeIf([&](const Line& l) { return l.isKey && sameName(l.key, key); });
    if (removed > 0)
        changed();
}

// --- boolean text --------------------------------------------------------------

std::optional<bool> tryStrToBool(const QString& text) {
    const QString t = text.trimmed();
    if (sameName(t, QStringLiteral("True")))
        return true;
    if (sameName(t, QStringLiteral("False")))
        return false;
    double number = 0;
    if (tryStrToFloat(t, number))
        return number != 0;
    return std::nullopt;
}

bool strToBool(const QString& text) {
    if (const auto b = tryStrToBool(text))
        return *b;
    throw Exception(QStringLiteral("'%1' não é um valor lógico válido").arg(text));
}

bool strToBoolDef(const QString& text, bool defaultValue) { return tryStrToBool(text).value_or(defaultValue); }

QString boolToStr(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace zelta::core
