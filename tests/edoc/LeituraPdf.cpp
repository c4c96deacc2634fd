#include "tests/edoc/LeituraPdf.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace zelta::test {

QString executa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool temFerramentas(std::initializer_list<const char*> nomes, QString& falta) {
    for (const char* n : nomes)
        if (QStandardPaths::findExecutable(QLatin1String(n)).isEmpty()) {
            falta = QStringLiteral("%1 is not installed (packages zbar-tools, poppler-utils)").arg(QLatin1String(n));
            return false;
        }
    return true;
}

QList<QStringList> lidosPorPagina(const QString& pdf) {
    QTemporaryDir paginas;
    executa(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), pdf, paginas.filePath(QStringLiteral("pagina"))});
    const QDir pasta(paginas.path());
    QList<QStringList> r;
    for (const QString& png : pasta.entryList({QStringLiteral("pagina*.png")}, QDir::Files, QDir::Name))
        r << executa(QStringLiteral("zbarimg"), {QStringLiteral("-q"), pasta.filePath(png)})
                 .split(u'\n', Qt::SkipEmptyParts);
    return r;
}

} // namespace zelta::test
