#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zelta::ui {

QString Clipboard::text() { return QGuiApplication::clipboard()->text(); }

void Clipboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

} // namespace zelta::ui
