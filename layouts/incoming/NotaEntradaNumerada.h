#pragma once
// The engine of the incoming-invoice forms that number the invoice at its
// first print from the company's outgoing-invoice series (Camdrel and
// Agrelon): the invoice's customer as the other party, the items over as
// many pages as they need with the carried total, and the number stored with
// the print mark in the toolkit's numbering unit once the job is sent; the
// printing window's row then shows it.
#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

struct FormaNumerada {
    QString tag;
    PaginaLayout pagina;
    bool setupAposAbrir = false;    // the set-up dialog after Abrir; cancelled: the silent abort
    int linhaInicial = 0;           // the row before the first item
    int linhaAposQuebra = 0;        // the same on a continued page
    int capacidade = 0;             // items a page (one less after the carried-in line)
    int itensOrcamento = 0;         // items a page the page budget counts by
    int colunaEntrada = 0;          // "DE TRANSPORTE"
    int colunaSaida = 0;            // "A TRANSPORTAR"
    std::span<const Posicao> cabecalho;
    std::span<const Posicao> rodapeContinua;
    std::span<const Posicao> final;
    std::span<const Posicao> item; // one item's places, line 0 = the item's line
    // The observation's lines from row (this + the page budget) at `colunaObservacao`; 0: none.
    int linhaObservacaoLinhas = 0;
    int colunaObservacao = 0;
    // The party's address from the rural property chosen at the earlier
    // list window (its CNPJ as CGC_CAMDREL), and its id stored with the number.
    bool propriedadeRural = false;
    // The carrier of the printing window's row instead of the invoice's.
    bool transportadoraDaJanela = false;
    // What an item's TAXA_ICMS and TAXA_IPI read for a null rate.
    QString taxaNula = QStringLiteral("%");
};

// Prints the invoice on the form. Besides the invoice's own columns the maps
// may name NUMERO_IMPRESSO, CGC_CAMDREL, POSTO_FISCAL, CLIENTE_CAMDREL, BAIRRO_CAMDREL,
// CIDADE_CAMDREL, UF_CAMDREL, CEP_CAMDREL (CEP_CAMDREL_TRACO: with its dash),
// DATA_EMISSAO_TEXTO, DATA_ENTRADA_DIA, DATA_ENTRADA_HORA and OBSERVACAO_1
// to 3; an item's places besides its columns TAXA_ICMS and TAXA_IPI, each
// rate with its sign ("12%"). A company
// without its series row is refused before anything prints.
// The customer (and, with transportadoraDaJanela, the carrier) is that of
// the owner window's row when it stands on this invoice, else the invoice's.
void ImprimeNotaEntradaNumerada(const FormaNumerada& forma, QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
