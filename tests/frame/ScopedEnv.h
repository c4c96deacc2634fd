/*
 * Saves an environment variable's value, replaces or removes it, and puts the earlier state back
 * on destruction.
 */
#pragma once
#include <QByteArray>
#include <cstdlib>

namespace zelta::test {

// Sets (or, with nullptr, removes) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = QByteArray(old);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A null array means the variable was absent; a variable set to empty text gives a
        // non-null array.
        if (old_.isNull())
            ::unsetenv(name_);
        else
            ::setenv(name_, old_.constData(), 1);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive this object.
    const char* name_;
    QByteArray old_;
};

} // namespace zelta::test
