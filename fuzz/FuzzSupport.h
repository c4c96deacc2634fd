#pragma once
// What every fuzz driver shares: the input as bytes or text, a Qt application
// object for the whole run, and the rule that a zelta::Exception is a parser's
// documented answer to bad input while anything else (another exception, a
// sanitizer report, a hang) is a finding.
#include "platform/core/Exception.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace zelta::fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString text(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Some parsers reach Qt facilities that expect an application object.
inline void startApplication() {
    static int argc = 1;
    static char name[] = "zelta-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Drivers of printed documents measure text with fonts, which wants a GUI
// application; the offscreen platform needs no display.
inline void startGuiApplication() {
    static int argc = 1;
    static char name[] = "zelta-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

template <typename F>
void tolerateErrors(F&& f) {
    try {
        f();
    } catch (const zelta::Exception&) {
    }
}

// Splits the input at the first NUL byte: a short head (a mask, a selector)
// and the rest.
inline std::pair<QByteArray, QByteArray> splitAtNul(const QByteArray& input) {
    const qsizetype nul = input.indexOf('\0');
    if (nul < 0) return {input, {}};
    return {input.left(nul), input.mid(nul + 1)};
}

} // namespace zelta::fuzz

#define ZELTA_FUZZ_INIT                                                                                   \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                \
        zelta::fuzz::startApplication();                                                                  \
        return 0;                                                                                         \
    }

#define ZELTA_FUZZ_INIT_GUI                                                                               \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                \
        zelta::fuzz::startGuiApplication();                                                               \
        return 0;                                                                                         \
    }
