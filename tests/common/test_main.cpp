// Shared main of every test binary: a QApplication on the offscreen platform,
// so widgets, fonts and printing work without a display.
#include "platform/core/WriteLockWatch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#ifdef ZELTA_SANITIZE
// Defaults of the sanitizer runtimes for every test binary, so that a report
// fails the test however the binary is started (ctest, by hand, a debugger);
// the environment's *SAN_OPTIONS still add to or override them.
extern "C" const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1";
}
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" ZELTA_SANITIZER_DIR "/ubsan.supp";
}
extern "C" const char* __lsan_default_options() {
    return "suppressions=" ZELTA_SANITIZER_DIR "/lsan.supp";
}
#endif

int main(int argc, char** argv) {
    // The system's zone, named once: with TZ unset the C library looks at
    // /etc/localtime again on every local date, which the database tests do
    // by the million.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt wants a private runtime folder; CI machines often have none.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/zelta-tests-runtime-%1").arg(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    // Each test is a process of its own: the database image built by the first
    // is kept in the build folder for the others.
#ifdef ZELTA_TEST_IMAGE_CACHE
    if (qEnvironmentVariableIsEmpty("ZELTA_IMAGE_CACHE"))
        qputenv("ZELTA_IMAGE_CACHE", ZELTA_TEST_IMAGE_CACHE);
#endif
    // Every test process gets a temporary folder of its own: ctest runs many
    // at once, and two of them writing a file of the same name in the same
    // second (a slip of the same title, say) would read each other's half.
    QByteArray modelo = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zelta-test-XXXXXX"));
    const bool propria = ::mkdtemp(modelo.data()) != nullptr;
    if (propria)
        qputenv("TMPDIR", modelo);
    int resultado = 0;
    {
        QApplication app(argc, argv);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        ::testing::InitGoogleTest(&argc, argv);
        // A dialog or an outside call while a write transaction is open holds
        // every other workstation: it fails the test that made it. With
        // ZELTA_ESPERA_COM_TRANSACAO=0 each is only told on the error output.
        const bool falha = qgetenv("ZELTA_ESPERA_COM_TRANSACAO") != "0";
        zelta::core::setHeldLockHandler([falha](const QString& what) {
            const std::string texto = "com uma transação de gravação aberta: " + what.toStdString();
            if (falha) {
                ADD_FAILURE() << texto;
                return;
            }
            const ::testing::TestInfo* teste = ::testing::UnitTest::GetInstance()->current_test_info();
            std::fprintf(stderr, "ESPERA-COM-TRANSACAO %s.%s: %s\n", teste ? teste->test_suite_name() : "-",
                         teste ? teste->name() : "-", texto.c_str());
        });
        resultado = RUN_ALL_TESTS();
    }
    if (propria)
        QDir(QFile::decodeName(modelo)).removeRecursively();
    return resultado;
}

