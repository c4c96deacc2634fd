#pragma once
// The agribusiness firms' carried item rows.
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"

#include <QString>
#include <QVariant>

#include <span>

namespace zelta::layouts {

// --- The agribusiness firms' carried item rows --------------------------------------
//
// Each item's description in pieces, each piece after the first on its own row
// through the carry step and added to the document's rows as it prints, then
// the product's observation in condensed print under the item (55
// characters, and the next 100 on the row after), each of its rows through
// the carry step.

struct PecasItemAgricola {
    int largura;          // characters a description piece takes
    int colunaDescricao;  // where the pieces print
    int colunaObservacao; // where the observation's rows print
    bool observacaoSemAcentos = true;
};

// From the item's first row (`t.linha`, already counted on the page): the
// first piece, the further pieces (at most five in all), the row after the
// item, and the observation's rows when it has one; `t.linha` ends on the row
// after the item's last.
void ImprimeDescricaoEObservacao(print::RDprint& impressora, TransporteItens& t, const QString& descricao,
                                 const QVariant& observacao, const PecasItemAgricola& pecas);
// The description as the forms cut it: accents removed, in one line.
QString DescricaoItemAgricola(const QVariant& descricao);
// The rows an item takes on the form, counted before the items print: its
// own, and one for each row of its product's observation.
int LinhasItemAgricola(const QVariant& observacao);
// The forms' carry lines: the carry-out on the row where the next line would
// go, at column 28, the carry-in at `colunaEntrada` on the next page's first.
LinhasTransporte TransporteAgricola(int colunaEntrada);

// The item rows as a block (BlocoLayout::Agricolas): each row of `fonteItens`
// with its value carried, its first row by `item` (the condition "codigo": the
// row has a product code), its description and observation pieces; a page
// that continues voids its boxes, runs the data's hook `novaPagina` (when
// named) and prints the header maps again, both read from the field source `fonte`.
struct ItensAgricolas {
    int capacidade = 0;
    int reinicio = 0;
    int colunaEntrada = 0;
    int linhaInicial = 0;
    std::span<const Posicao> item = {};
    PecasItemAgricola pecas = {};
    QString fonte = {};
    std::span<const Posicao> anulados = {};
    std::span<const Posicao> cabecalho = {};
    QString novaPagina = {};
    QString fonteItens = {};
};
} // namespace zelta::layouts
