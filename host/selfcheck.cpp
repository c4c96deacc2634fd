// zelta-selfcheck: checks that this machine can run the libraries — the GUI
// platform, the embedded database engine and the platform runtime — and
// prints one line per check. Exit status 1 when any check fails.
#include "platform/core/Exception.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <QWidget>
#include <sqlite3.h>

namespace {

struct Check {
    const char* name;
    bool (*run)(QString& detail);
};

bool checkGui(QString& detail) {
    QWidget w;
    w.resize(200, 100);
    w.show();
    detail = QStringLiteral("Qt %1 on platform \"%2\"").arg(qVersion(), QApplication::platformName());
    return w.isVisible();
}

bool checkSqlite(QString& detail) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        detail = QStringLiteral("cannot open an in-memory database");
        return false;
    }
    char* err = nullptr;
    const int rc = sqlite3_exec(db, "create table t(x); insert into t values (1);", nullptr, nullptr, &err);
    detail = QStringLiteral("SQLite %1").arg(QString::fromLatin1(sqlite3_libversion()));
    if (err) {
        detail += QStringLiteral(": ") + QString::fromUtf8(err);
        sqlite3_free(err);
    }
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

bool checkTempFolder(QString& detail) {
    QTemporaryFile f;
    detail = QDir::tempPath();
    return f.open() && f.write("ok") == 2;
}

bool checkRuntime(QString& detail) {
    try {
        zelta::abort();
    } catch (const zelta::Abort&) {
        detail = QStringLiteral("platform runtime loaded, exceptions cross it");
        return true;
    }
    return false;
}

const Check kChecks[] = {
    {"user interface", checkGui},
    {"embedded database", checkSqlite},
    {"temporary folder", checkTempFolder},
    {"platform runtime", checkRuntime},
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    int failed = 0;
    for (const Check& c : kChecks) {
        QString detail;
        const bool ok = c.run(detail);
        failed += ok ? 0 : 1;
        out << (ok ? "ok     " : "FAILED ") << c.name << ": " << detail << Qt::endl;
    }
    out << (failed ? "self-check failed" : "self-check passed") << Qt::endl;
    return failed ? 1 : 0;
}
