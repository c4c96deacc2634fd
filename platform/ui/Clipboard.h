#pragma once
#include <QString>

namespace zelta::ui {

// The system clipboard's text.
class Clipboard {
public:
    static QString text();
    static void setText(const QString& text);
};

} // namespace zelta::ui
