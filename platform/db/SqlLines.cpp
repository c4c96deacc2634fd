#include "platform/db/SqlLines.h"

#include "platform/core/Exception.h"

#include <QRegularExpression>

namespace zelta::db {

namespace {
void checkIndex(int index, int count) {
    if (index < 0 || index >= count)
        throw Exception(QStringLiteral("SQL line index out of range (%1)").arg(index));
}
} // namespace

void SqlLines::add(const QString& line) {
    lines_.append(line);
    changed();
}

void SqlLines::insert(int index, const QString& line) {
    lines_.insert(qBound(0, index, int(lines_.size())), line);
    changed();
}

void SqlLines::replace(int index, const QString& line) {
    checkIndex(index, count());
    lines_[index] = line;
    changed();
}

void SqlLines::removeAt(int index) {
    checkIndex(index, count());
    lines_.removeAt(index);
    changed();
}

void SqlLines::clear() {
    lines_.clear();
    changed();
}

void SqlLines::setLines(const QStringList& lines) {
    lines_ = lines;
    changed();
}

QString SqlLines::text() const {
    QString out;
    for (const QString& line : lines_) {
        out += line;
        out += u'\n';
    }
    return out;
}

void SqlLines::setText(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    setLines(lines);
}

} // namespace zelta::db
