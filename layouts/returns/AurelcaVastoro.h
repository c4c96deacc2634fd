#pragma once
// What the Aurelca and Vastoro return forms share: their three-part item
// query (products, the outgoing invoices' discounts, a SUFRAMA line) and
// the run of a form whose item area continues on new pages at a fixed
// number of rows, with "DE TRANSPORTE" / "A TRANSPORTAR" lines of periods,
// its closing boxes struck out on a page that continues.
#include "layouts/PosicoesLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"

namespace zelta::layouts {

// The item query of both forms (bind :ID_DEVOLUCAO_CLIENTE), by product code
// then item when `ordenado` (the discount and SUFRAMA rows last), else in
// the database's order.
QString SqlItensAurelcaVastoro(bool ordenado);

// One form of the pair, as data. Item maps are relative to the item row;
// their conditions are "kg" (the row's unit is KG), "semSuframa" (the
// customer has no SUFRAMA code) and "comValor" (the row has a total); the
// other maps' is "estrangeiro" (a foreign customer). An item row also
// offers DESCRICAO_KG: the description's first 20, " - " and the quantity.
struct FormularioAurelcaVastoro {
    const char* membro;
    int itensPorPagina;
    int linhaAntesItens;
    std::span<const Posicao> cabecalho;   // every page
    std::span<const Posicao> produto;     // a row with a product code
    std::span<const Posicao> semProduto;  // a discount or SUFRAMA row
    std::span<const Posicao> anulacao;    // a page that continues
    std::span<const Posicao> fechamento;  // the return's last page
    std::span<const Posicao> canhoto;     // every page
    int linhaFolha = 0;
    int colunaFolha = 0;
    bool palavraFolha = true;             // "Folha 01 / 02" (else "01 / 02")
    int linhaReferencias = 0;             // the heading's row
    int maximoReferencias = 0;
    int colunaReferencias = 2;
    bool observacoesFiscais = false;      // the tax notes of the first invoice, in pieces of 70
    bool dialogo = false;                 // the window's print dialog first
    bool preview = false;
    bool ordenaItens = false;             // products by code, the other rows last
};

// Runs the form over the returns under key 0: the frame's property and return
// query, its own item query, the write-back by the incoming invoice's
// situation, the run's write-backs as one unit.
void ExecutaAurelcaVastoro(const FormularioAurelcaVastoro& f, QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
