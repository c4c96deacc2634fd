#pragma once
// A serial device for the reader tests: a pseudo-terminal pair.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

namespace zelta::test {

// The reader opens the secondary end as its port; the test writes what the
// device would send on the primary end.
struct ParPseudoTerminal {
    int primario = -1;
    QString secundario;
    ParPseudoTerminal() {
        primario = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (primario < 0 || ::grantpt(primario) != 0 || ::unlockpt(primario) != 0) return;
        secundario = QString::fromLocal8Bit(::ptsname(primario));
    }
    ~ParPseudoTerminal() {
        if (primario >= 0) ::close(primario);
    }
    ParPseudoTerminal(const ParPseudoTerminal&) = delete;
    ParPseudoTerminal& operator=(const ParPseudoTerminal&) = delete;
    void envia(const QByteArray& bytes) const {
        ASSERT_EQ(::write(primario, bytes.constData(), bytes.size()), bytes.size());
    }
};

inline bool esperaAte(const std::function<bool()>& pronto) {
    QElapsedTimer relogio;
    relogio.start();
    while (!pronto() && relogio.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pronto();
}

} // namespace zelta::test
