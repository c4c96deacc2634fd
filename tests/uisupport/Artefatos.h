#pragma once
#include <QImage>
#include <QString>
#include <QWidget>

namespace zelta::test {

// Keeps a window's picture beside the test program (artifacts/`nome`), where
// CI collects it; false when the picture cannot be written.
bool salvaArtefato(QWidget& janela, const QString& nome);
// The same for a picture already drawn (a printed page).
bool salvaArtefato(const QImage& imagem, const QString& nome);

// The texts `janela` cuts, one line each ("control: text (needed/available px)"), as
// the host's --clipped lists them; empty when every text fits.
QString textosCortados(const QWidget& janela);

} // namespace zelta::test
