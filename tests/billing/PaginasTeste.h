#pragma once
// The printed pages of the billing suite: golden files and a reader's view.
#include <QString>

namespace zelta::print {
class Document;
}

namespace zelta::test {

// A golden page file beside the tests: `texto` must equal it;
// ZELTA_REGRAVA_GOLDEN=1 writes it anew.
void confereGolden(const QString& texto, const QString& nome);
// A document's texts line by line as a reader sees them, the pieces of a line
// left to right joined by " | ", each page headed "=== page N".
QString linhasDocumento(const print::Document& doc);

} // namespace zelta::test
