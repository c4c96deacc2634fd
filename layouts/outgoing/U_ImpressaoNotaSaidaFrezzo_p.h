#pragma once
// The Frezzo family of outgoing-invoice forms (Frezzo and the Frezzo_Quimica
// form of company 6): one way of printing an invoice, the members differing
// in their position tables and in the few steps named here.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"

#include <span>

namespace zelta::layouts::frezzo {

// A row of the item query as read, by upper-case column name.
using Linha = QVariantHash;

struct Familia {
    QString tag; // program tag of the member's own SQL
    // Header of every page and the first page's extra rows.
    std::span<const Posicao> cabecalho;
    std::span<const Posicao> cabecalhoPrimeiraPagina;
    // Item rows by kind (relative to the item line).
    std::span<const Posicao> produto;
    std::span<const Posicao> descricao;
    int colunaTexto = 2; // body-text rows (ImprimeTextoQuebrado)
    int R = 14;
    int linhaItens = 19; // the item counter's first line (the first row prints on the next)
    // A seal-number row without a number: not counted, skipped after a printed row.
    bool lacreVazio = false;
    // Tax observations: the window's SQL choice, or the member's own variants.
    bool observacaoPropria = false;
    bool observacaoSoComBaseDiferente = true; // printed only when products and ICMS base differ
    std::span<const ParteObservacao> partesObservacao;
    int linhaObservacoes = 34;
    int linhaTextoPedido = 36;
    int tamanhoTextoPedido = 85;
    // Printed at (linhaEmissaoAutorizada, 88) on the last page of an invoice of several pages.
    bool emissaoAutorizada = true;
    int linhaEmissaoAutorizada = 36;
    // Totals, carrier, volumes and the order line.
    std::span<const Posicao> totais;
    // ICMS summary heading (line, column); the list then starts on its line.
    int linhaResumo = 50;
    int colunaResumo = 2;
    // Export block: contract line, order note lines (pieces of 73), exchange line, L after it.
    int linhaContrato = 49;
    int linhaNotaPedido = 50;
    int pedacosNotaPedido = 3;
    int linhaFinalExportacao = 58;
    int linhaCambio = 53;
    // Fiscal price list: its heading stands on `linhaPauta`, one lower when L
    // already is there; the last line it may use on a one-page invoice (one
    // less on several pages); L after the domestic block.
    int linhaPauta = 52;
    int ultimaLinhaPauta = 56;
    int linhaFinalNacional = 56;
    // The firm's own texts printed instead of the price list for an invoice of
    // species "NS" and category 99 (none: the price list as any other).
    std::span<const QString> textosNs99;
    bool vencimentos = false; // the due-date line on line 56 (domestic invoices)
    // "Folha P / P" of the last page: at (L, 2) after the lower block, or at a fixed place.
    int linhaFolhaFixa = 0;
    int colunaFolha = 2;
    // NCM pairs: first line (0: the line after "Folha"), columns.
    int linhaPares = 0;
    int colunaPares = 2;
    std::span<const Posicao> rodape;              // lines 61 and 62, every page
    std::span<const Posicao> rodapeUltima;        // the last page's, when it differs
    std::span<const Posicao> rodapeContinuacao;   // asterisks of a continued page
    int linhaFolhaContinua = 56;
    int colunaFolhaContinua = 2;
    std::span<const SobreposicaoConhecida> sobreposicoes; // the form's own overlapping positions
};

// Prints the invoice on Q_Imprime_Nota's current row and writes it back; the job is open.
// The family's form as a description (page, port, dispatch left to the member).
DescricaoLayout Descricao(const Familia& f);

// The invoice source's own computed columns, for the member named `layout`.
LayoutNotaSaida::ColunasNota ColunasNota(const QString& layout);
// One invoice by the member's description `d` (the family's, with its own page and dispatch).
void ImprimeNota(const Familia& f, const DescricaoLayout& d, NotaParaImprimir& janela, print::RDprint& r);

} // namespace zelta::layouts::frezzo
