#include "platform/net/HttpHeaders.h"

namespace zelta::net {

namespace {
bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
    remove(name);
    add(name, value);
}

void HttpHeaders::add(const QByteArray& name, const QByteArray& value) {
    items_.append({name, value});
}

void HttpHeaders::remove(const QByteArray& name) {
    items_.removeIf([&](const Item& i) { return sameName(i.first, name); });
}

bool HttpHeaders::contains(const QByteArray& name) const {
    for (const Item& i : items_)
        if (sameName(i.first, name)) return true;
    return false;
}

QByteArray HttpHeaders::value(const QByteArray& name) const {
    for (const Item& i : items_)
        if (sameName(i.first, name)) return i.second;
    return {};
}

QList<QByteArray> HttpHeaders::values(const QByteArray& name) const {
    QList<QByteArray> out;
    for (const Item& i : items_)
        if (sameName(i.first, name)) out.append(i.second);
    return out;
}

} // namespace zelta::net
