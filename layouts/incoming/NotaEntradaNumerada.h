#pragma once
// The engine of the incoming-invoice forms that number the invoice at its
// first print from the company's outgoing-invoice series (Camdrel and
// Agrelon): the invoice's customer as the other party, the items over as
// many pages as they need with the carried total, and the number stored with
// the print mark in the toolkit's numbering unit once the job is sent.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

#include <functional>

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
    std::function<void(print::RDprint&, const QVariantHash&, int linha)> item;
    // The observation's lines from row (this + the page budget) at `colunaObservacao`; 0: none.
    int linhaObservacaoLinhas = 0;
    int colunaObservacao = 0;
};

// Prints the invoice on the form. Besides the invoice's own columns the maps
// may name NUMERO_IMPRESSO, POSTO_FISCAL, CLIENTE_CAMDREL, BAIRRO_CAMDREL,
// CIDADE_CAMDREL, UF_CAMDREL, CEP_CAMDREL, DATA_EMISSAO_TEXTO,
// DATA_ENTRADA_DIA, DATA_ENTRADA_HORA and OBSERVACAO_1 to 3. A company
// without its series row is refused before anything prints.
void ImprimeNotaEntradaNumerada(const FormaNumerada& forma, print::RDprint* impressora, double nota);

// Rates with the sign: "12%"; a null rate `nulo`.
QString TaxaPercentual(const QVariant& v, int largura, const QString& nulo);

} // namespace zelta::layouts
