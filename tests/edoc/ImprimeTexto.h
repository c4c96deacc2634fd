#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

// Texts in test failures as text, not as bytes.
inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }
inline void PrintTo(const QStringList& lista, std::ostream* os) {
    *os << "[\n";
    for (const QString& linha : lista) *os << "  " << linha.toStdString() << '\n';
    *os << ']';
}
