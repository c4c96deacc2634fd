#pragma once
#include <QString>
#include <stdexcept>

namespace zelta {

// The system's own error: a message meant for the clerk, in the system's language.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// Ends the current action without any message (the silent abort).
class Abort : public Exception {
public:
    Abort() : Exception(QStringLiteral("Operation aborted")) {}
};

// Raises the silent abort.
[[noreturn]] void abort();

} // namespace zelta
