#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelta::ui {

QTranslator* installQtTranslations() {
    static QTranslator* installed = nullptr;
    if (installed || !QCoreApplication::instance()) return installed;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // "qtbase" holds the widgets' and print support's texts.
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return installed;
}

} // namespace zelta::ui
