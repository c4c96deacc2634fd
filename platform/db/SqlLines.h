#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace zelta::db {

// The SQL text of a query or update statement, kept as lines the way the
// system builds it (add, insert, replace a line, clear). Every change calls the
// owner's hook, which closes the query and re-reads its parameters.
class SqlLines {
public:
    SqlLines() = default;
    explicit SqlLines(std::function<void()> changed) : changed_(std::move(changed)) {}
    SqlLines(const SqlLines&) = delete;
    SqlLines& operator=(const SqlLines&) = delete;

    int count() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const QString& operator[](int i) const { return lines_.at(i); }
    const QStringList& lines() const { return lines_; }

    void add(const QString& line);
    void insert(int index, const QString& line);
    void replace(int index, const QString& line);
    void removeAt(int index);
    void clear();
    void setLines(const QStringList& lines);
    SqlLines& operator<<(const QString& line) { add(line); return *this; }

    // All lines, each followed by a line break.
    QString text() const;
    // Replaces the lines by those of `text` (split at \r\n, \n or \r; a final break adds no line).
    void setText(const QString& text);

private:
    void changed() { if (changed_) changed_(); }
    QStringList lines_;
    std::function<void()> changed_;
};

} // namespace zelta::db
