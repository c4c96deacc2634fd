#pragma once
// The frame every incoming-invoice layout is built on: the calling contract
// (owner, printer component, invoice id), the invoice, instalment and item
// queries, the family's formats, the item-area check, the closing sequence
// and the print mark. A member is its page, its position tables and its
// capacity; LayoutNotaEntrada prints any such member.
#include "layouts/LayoutKit.h"

#include <QObject>

namespace zelta::layouts {

// An incoming-invoice member written as data.
struct LayoutNotaEntrada {
    QString tag;                        // program tag of the member's queries ("/*PRG#7783*/")
    PaginaLayout pagina;
    std::span<const Posicao> cabecalho; // header, totals, carrier and volumes rows
    // Instalment slots in filling order: line, then the columns of NUMERO_TITULO, DATA_VENCIMENTO and VALOR.
    struct Parcela {
        int linha, colunaTitulo, colunaVencimento, colunaValor;
    };
    std::span<const Parcela> parcelas;
    int linhaItens = 0;                 // the first item's line
    std::span<const Posicao> item;      // rows of one item, line 0 = the item's line
    int larguraObservacao = 0;          // F8: piece width (0: no observations)
    int colunaObservacao = 0;
    int capacidade = 0;                 // M2: item plus observation rows
    int linhaSegundaLista = 0;          // second item list (0: none)
    std::span<const Posicao> itemSegundaLista;
};

// Prints the invoice through the member on the caller's printer component:
// page set-up, Abrir, header, instalments (M1), items and observations,
// capacity check (M2), totals, second item list, Novapagina, the set-up
// dialog at the component's first print (M3), Fechar, the print mark (M4).
// An invoice id that matches no invoice prints nothing. An abort or an
// error discards the job.
void ImprimeNotaEntrada(const LayoutNotaEntrada& layout, QObject* owner, print::RDprint* impressora, double nota);

// The print mark: USO_INTERNO = 'I' on the invoice, inside a unit of work of
// its own, so that it never commits work the caller holds uncommitted.
void MarcaNotaEntradaImpressa(double nota);

// Money and weights (F2) as printed right-aligned in ten.
QString ValorF2Alinhado(const QVariant& valor);

extern const QString kMensagemItensExcedidos;

} // namespace zelta::layouts
