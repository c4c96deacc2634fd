#pragma once
// Details shared by the helper unit's source files; not part of its interface.
#include <QColor>
#include <QString>

class QWidget;

namespace zelta::detalhe {

// The line break inside messages: carriage return and line feed.
inline const QString kQuebraLinha = QStringLiteral("\r\n");

// The background an edit-like control is drawn on (white when editable, the
// menu colour when read-only).
void pintaFundo(QWidget* controle, const QColor& cor);

} // namespace zelta::detalhe
