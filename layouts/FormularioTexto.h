#pragma once
// Forms written as text lines with the printer's own control codes, sent to
// the printer as they stand.
#include <QByteArray>
#include <QString>

namespace zelta::layouts {

// Sends the form's bytes unchanged to the printer that port `porta` stands
// for, through a file of the user's own (created exclusively, never a fixed
// name in the working folder, gone once sent); `prefixo` names the file.
void EnviaFormularioTexto(const QByteArray& dados, const QString& porta, const QString& titulo, const QString& prefixo);

} // namespace zelta::layouts
