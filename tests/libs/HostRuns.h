// Runs of the built host program, as a clerk's machine would start it: on the
// offscreen platform, with a time limit that allows for a sanitized build.
// Many runs go a few at a time, each on its own copy of a database when it
// writes, so a suite of hundreds of runs takes minutes, not a quarter hour.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelta::test {

struct HostRun {
    int exitCode = -1; // -1: it crashed or did not end within the limit
    QString errors;
    QString output;
};

struct HostCall {
    QStringList arguments;
    QString workingDirectory;
    std::function<void()> before; // right before the host starts (copy its database)
    std::function<void()> after;  // once it has ended (drop that copy)
};

// Copies a demo database the host prepared in `from` (with its side files,
// not its pictures) into the folder `to`, made if missing.
void copyDemoDatabase(const QString& from, const QString& to);

// How long one run may take, in milliseconds.
int hostRunLimit();

HostRun runHost(const QStringList& arguments, const QString& workingDirectory = {});

// Every call, at most `simultaneous` at once (0: half the machine's threads,
// between 2 and 8; one in a sanitized build); the results in the calls' order.
std::vector<HostRun> runHosts(const std::vector<HostCall>& calls, int simultaneous = 0);

} // namespace zelta::test
