#pragma once
// The Frezzo firm's return forms (its own form and its Frezzo_Quimica
// plant's): one design of 14 item rows on the first page and 13 on each
// further one, with the total carried, "Folha n / m" and the boxes of a page
// that continues struck out; each form is its maps.
#include "layouts/PosicoesLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"

namespace zelta::layouts {

struct FolhaFrezzo {
    std::span<const Posicao> cabecalho;  // every page
    std::span<const Posicao> produto;    // relative to the item's row
    std::span<const Posicao> desconto;
    std::span<const Posicao> totais;     // the last page
    std::span<const Posicao> asteriscos; // a page that continues
    std::span<const Posicao> canhoto;    // every page's stub
    int linhaAntesContinuacao = 0;       // the row counter on a continued page (0: as the first)
    int colunaFolha = 0;                 // "Folha n / m"
    int linhaFolha = 56;
    int linhaAntes = 19;                 // the row counter before the first item row
};
// One return on the sheet: header, items carried over pages, totals,
// referenced invoices and stub.
void ImprimeFormularioFrezzo(DevolucaoCorrente& d, const FolhaFrezzo& folha);

} // namespace zelta::layouts
