#pragma once

class QTranslator;

namespace zelta::ui {

// Installs Qt's own Brazilian Portuguese translations (the print, page-setup
// and file dialogs, the standard buttons) into the running application, once
// per process; the first application object of a library asks for it. Returns
// the translator installed, or nullptr when there is no application yet or
// the translations are not installed on the machine (Qt's texts then stay in
// English; nothing else changes).
QTranslator* installQtTranslations();

} // namespace zelta::ui
