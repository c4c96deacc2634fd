#pragma once
// The continuous-form engine of the Glacen continuous members and
// BreltonsQuessaly: a header on every page, an item area of fixed capacity
// whose overflow carries the running item total to the next page while the
// boxes of the page left behind are voided, and totals, carrier and the
// lower block on the invoice's last page. A member is one table of it,
// which the engine reads as a description.
#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"

#include <vector>

namespace zelta::layouts {

struct FormularioContinuo {
    const char* membro;
    std::span<const Posicao> cabecalho = {}; // every page
    int linhaAntesItens = 0;                 // the running line the header leaves
    int capacidade = 0;
    int linhaAntesExtenso = 0; // 0: no amount in words; else one piece of 80 a line after it
    int primeiraLinhaVencimento = 0;
    int ultimaLinhaVencimento = 0;
    int colunasVencimento[3] = {};
    std::span<const Posicao> item = {}; // the value columns, relative to the item's line
    int colunaDescricao = 0;
    int colunaQ4 = 0;
    int colunaFrete = 0;                    // 0: no freight line
    std::span<const Posicao> totais = {};   // totals, carrier and volumes (last page)
    std::span<const Posicao> anulados = {}; // the voided boxes of a page that continues
    // The producer line: by company (none for 15 or without SIF) or always.
    bool produtorSempre = false;
    bool produtorEmpresa9 = false;
    int linhaProdutor = 0;
    int linhaObservacao = 0;
    bool tributos = true; // the ICMS rows and the classification list
    int linhaQ5 = 0;
    int colunasQ5[5] = {};
    int linhaQ6 = 0;
    std::vector<int> colunasQ6 = {};      // one per line, or several a line
    std::span<const Posicao> rodape = {}; // the foot (last page)
};

// Each invoice printed from the member's table as one description: the
// header on every page, the amount in words and the titles on the first, the
// counted item area (each item, each further piece of its description, of the
// body observation and of the tax-group notes, and the freight note one line
// of it) carried from page to page, then the last page's boxes.
void ImprimeNotaAvulsaContinua(const FormularioContinuo& f, print::RDprint* impressora);

} // namespace zelta::layouts
