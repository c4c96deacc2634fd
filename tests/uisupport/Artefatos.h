#pragma once
#include <QString>
#include <QWidget>

namespace zelta::test {

// Keeps a window's picture beside the test program (artifacts/`nome`), where
// CI collects it; false when the picture cannot be written.
bool salvaArtefato(QWidget& janela, const QString& nome);

} // namespace zelta::test
