#pragma once
// Texts that find their own place: words cut to a width, rows placed by their own line and column.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"

#include <QString>
#include <QStringList>

#include <span>

namespace zelta::layouts {

// The text cut into lines of at most `largura` characters after a blank or a
// tab, the next line's leading blanks dropped; text within single or double
// quotes is never cut and a word longer than the width stays whole.
QStringList QuebraPalavras(const QString& texto, int largura);

// Each row by `mapa` on the line of its column `colunaLinha`, the map's
// columns moved right by its column `colunaDeslocamento`: a list whose texts
// each find their own place. A map row's condition holds when the row's
// column of that name is not null.
void ImprimeColocados(print::RDprint& impressora, std::span<const Posicao> mapa, const LinhasLayout& linhas,
                      const QString& colunaLinha, const QString& colunaDeslocamento);
} // namespace zelta::layouts
