#pragma once
// The limited body of the one-page stand-alone forms (a kit's ContaCorpo and
// Corpo block): the invoice's row, its items ("itens") and tax-group
// observations ("observacoes"), and the family's freight note.
#include "layouts/CorpoLimitadoLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"

namespace zelta::layouts {

struct CorpoLimitado : CorpoLimitadoLayout {
    CorpoLimitado() {
        fonte = kFonteNota;
        fonteItens = QStringLiteral("itens");
        fonteObservacoes = QStringLiteral("observacoes");
        textoFrete = kTextoFreteCif;
        mascaraFrete = kMascaraFreteCif;
    }
};

} // namespace zelta::layouts
