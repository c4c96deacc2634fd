#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The few ZIP operations the word-processor models need (.docx and .odt are
// ZIP packages): read every entry, write them back. Entries are written
// uncompressed ("stored"), which every reader accepts; the mimetype entry of
// an .odt must stay first and uncompressed, and it does.
namespace zelta {

struct TEntradaZip {
    QString nome;
    QByteArray dados;
};

// Raises on a damaged or unsupported package (only stored and deflated entries).
QList<TEntradaZip> lerZip(const QByteArray& pacote);
QByteArray gravarZip(const QList<TEntradaZip>& entradas);

} // namespace zelta
