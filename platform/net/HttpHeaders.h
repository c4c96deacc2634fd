#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>

namespace zelta::net {

// Header lines in the order given; names compare without regard to case.
class HttpHeaders {
public:
    using Item = QPair<QByteArray, QByteArray>;

    // Replaces every line of that name by one line.
    void set(const QByteArray& name, const QByteArray& value);
    void add(const QByteArray& name, const QByteArray& value);
    void remove(const QByteArray& name);
    bool contains(const QByteArray& name) const;
    // The first value of that name, empty when there is none.
    QByteArray value(const QByteArray& name) const;
    QList<QByteArray> values(const QByteArray& name) const;

    const QList<Item>& items() const { return items_; }
    bool isEmpty() const { return items_.isEmpty(); }
    void clear() { items_.clear(); }

private:
    QList<Item> items_;
};

} // namespace zelta::net
