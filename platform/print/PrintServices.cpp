#include "platform/print/PrintServices.h"

#include "platform/core/Exception.h"
#include "platform/print/DefaultPrintServices.h"

#include <QDir>
#include <QRegularExpression>

namespace zelta::print {

namespace {

PrintServices* installed = nullptr;

[[noreturn]] void badDestination(const QString& destination, const QString& why)
{
    throw Exception(QStringLiteral("Destino de impressão inválido \"%1\": %2").arg(destination, why));
}

} // namespace

PrintServices::~PrintServices() = default;

PrintServices& printServices()
{
    if (installed)
        return *installed;
    static DefaultPrintServices defaults;
    return defaults;
}

PrintServices* setPrintServices(PrintServices* services)
{
    PrintServices* previous = installed;
    installed = services;
    return previous;
}

Destination parseDestination(const QString& destination)
{
    const qsizetype colon = destination.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        badDestination(destination, QStringLiteral("use device:, cups:, printer: ou file:"));
    Destination d{destination.left(colon).toLower(), destination.mid(colon + 1)};
    if (d.kind == QLatin1String("device") || d.kind == QLatin1String("file")) {
        if (!QDir::isAbsolutePath(d.target) || QDir::cleanPath(d.target) != d.target)
            badDestination(destination, QStringLiteral("o caminho deve ser absoluto e sem \"..\""));
        if (d.kind == QLatin1String("device") && !d.target.startsWith(QLatin1String("/dev/")))
            badDestination(destination, QStringLiteral("um dispositivo fica em /dev"));
        return d;
    }
    if (d.kind == QLatin1String("cups")) {
        // Queue names as the spooler accepts them; anything else could be read
        // as an option of the submitting program.
        static const QRegularExpression queue(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@-]*$"));
        if (!d.target.isEmpty() && !queue.match(d.target).hasMatch())
            badDestination(destination, QStringLiteral("nome de fila inválido"));
        return d;
    }
    if (d.kind == QLatin1String("printer"))
        return d;
    badDestination(destination, QStringLiteral("use device:, cups:, printer: ou file:"));
}

} // namespace zelta::print
