#pragma once
// Reading printed forms back as their reader does: pages rasterised by
// pdftoppm and scanned by zbarimg, text extracted by pdftotext.
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace zelta::test {

// The standard output of the program (empty when it does not finish in a minute).
QString executa(const QString& programa, const QStringList& argumentos);

// Whether every program is installed; `falta` names the first missing one and its package.
bool temFerramentas(std::initializer_list<const char*> nomes, QString& falta);

// What a scanner reads on each page of the PDF at 300 dpi: "CODE-128:..." and
// "QR-Code:..." lines, page after page.
QList<QStringList> lidosPorPagina(const QString& pdf);

} // namespace zelta::test
