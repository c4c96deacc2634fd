#pragma once
// A real file system that fills up: the test binary runs again, filtered to the given cases, inside a
// private user and mount namespace where a tmpfs of a few kilobytes is mounted on a fresh folder. The
// cases inside find the folder with smallTmpfsFolder() and skip when it is empty (the normal run).
// Where the machine allows no such namespace, available is false and the caller skips.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace zelta::test {

struct SmallTmpfsRun {
    bool available = false;
    bool passed = false;
    QString output;
};

inline QString smallTmpfsFolder() { return qEnvironmentVariable("ZELTA_TESTE_TMPFS"); }

inline SmallTmpfsRun runOnSmallTmpfs(const QString& gtestFilter, int kilobytes) {
    SmallTmpfsRun result;
    QTemporaryDir ponto;
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELTA_TESTE_TMPFS"), ponto.path());
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("unshare"),
              {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
               QStringLiteral("mount -t tmpfs -o size=%1k tmpfs \"$1\" || exit 77; exec \"$2\" --gtest_filter=\"$3\"")
                   .arg(kilobytes),
               QStringLiteral("sh"), ponto.path(), QCoreApplication::applicationFilePath(), gtestFilter});
    if (!run.waitForStarted(5000) || !run.waitForFinished(120000)) return result;
    result.output = QString::fromLocal8Bit(run.readAllStandardOutput() + run.readAllStandardError());
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() == 77 ||
        result.output.contains(QLatin1String("unshare failed")))
        return result;
    result.available = true;
    // Every case of the filter ran (none skipped) and passed.
    result.passed = run.exitCode() == 0 && result.output.contains(QLatin1String("[       OK ]")) &&
                    !result.output.contains(QLatin1String("[  SKIPPED ]"));
    return result;
}

} // namespace zelta::test
