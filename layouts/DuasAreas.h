#pragma once
// Two item areas side by side: goods and services, each carried.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <span>

// --- Two item areas side by side ----------------------------------------------------
//
// The item turns of a form with a goods area and a service area side by
// side, each with its rows, running total and carry lines: a goods row per
// turn, the service block once the goods area of the page is full or the
// goods are done (a few service pieces a page), and a page break whenever
// the block ran and anything of the invoice is left. The last service waits
// for the last goods row; the last goods row waits while many short service
// steps are pending, but never so long that the run stalls.
namespace zelta::layouts {

// What a member gives the engine.
struct DesenhoDuasAreas {
    int linhaMercadoria;     // the first goods row of the first page
    int linhaServico;        // the first service row of the first page
    int linhaMercadoriaNova; // the same on a continued page (the carry-in's row)
    int linhaServicoNova;
    int capacidadeMercadorias = 10; // goods-area rows before the service block runs
    int passosServico = 5;          // service pieces a block prints
    int larguraServico;             // a service description piece
    int colunaServico;
    print::Fontes fontesServico = {};
    int larguraOrcamento; // the width the goods budget counts description rows by
    int maximoOrcamentoMercadoria = 4;
    int colunaDescricaoMercadoria;
    print::Fontes fontesDescricaoMercadoria = {};
    int colunaSaida = 28; // "A TRANSPORTAR" of both areas
    int colunaEntradaMercadoria = 8;
    int colunaEntradaServico = 2;
    const char* textoSaida = "A TRANSPORTAR....    ";
    const char* textoEntrada = "DE TRANSPORTE ..... ";
    // A full service area ends its block on the row of its last piece (false)
    // or on the next one (true).
    bool avancaAoEncher = false;
    // The withheld income tax line: after a service's first pass (false) or
    // after its last piece (true).
    bool retencaoNoFim = false;
    // A long service's second piece prints in the same turn even when the
    // block's last turn takes two rows.
    bool segundaPecaSempre = false;

    // The goods row's pieces of description (the first on the row itself).
    std::function<QStringList(const QVariantHash&)> pecasMercadoria;
    // A row of the goods query that prints nothing but keeps its row blank
    // (a note row), outside the page's goods count (may be empty: none).
    std::function<bool(const QVariantHash&)> linhaEmBranco;
    // What such a row prints on its own row (may be empty: nothing).
    std::function<void(const QVariantHash&, int linha)> colunasEmBranco;
    // A row of the service query that is a discount (may be empty: none): it
    // prints on the row below the area's row, which then stands on it, and
    // adds nothing to the carried total.
    std::function<bool(const QVariantHash&)> descontoServico;
    std::function<void(const QVariantHash&, int linha)> colunasDescontoServico;
    // After every run of the service block, with the area's next row (may be
    // empty): a member's text under the services of each page.
    std::function<void(int& linha)> depoisDoBlocoServico;
    // A goods row's columns on its row.
    std::function<void(const QVariantHash&, int linha)> colunasMercadoria;
    // A service's columns on the row its description starts (may do nothing).
    std::function<void(const QVariantHash&, int linha)> colunasServico;
    // The withheld-tax line of a service (rate, running total); may be empty:
    // the form prints none.
    std::function<void(int linha, const core::Decimal& aliquota, const core::Decimal& retido)> linhaRetencao;
    // The page left behind (its boxes voided, its foot) and the next page's header.
    std::function<void()> fechaPagina;
    std::function<void()> abrePagina;
};

class DuasAreas {
public:
    DuasAreas(print::RDprint& impressora, const DesenhoDuasAreas& desenho, const LinhasLayout& mercadorias,
              const LinhasLayout& servicos);

    // Places every goods and service row; answers the goods line after the last.
    int imprime();

    core::Decimal totalMercadorias() const { return totalMercadorias_; }
    core::Decimal totalServicos() const { return totalServicos_; }
    core::Decimal retido() const { return retido_; }

private:
    bool parada() const;
    void imprimeMercadoria();
    void imprimeServicosETransporta();
    void transporta();

    print::RDprint& r_;
    const DesenhoDuasAreas& d_;
    const LinhasLayout& mercadorias_;
    const LinhasLayout& servicos_;
    size_t m_ = 0, s_ = 0;
    int linhaMercadoria_, linhaServico_;
    int mercadoriasNaPagina_ = 0;
    int demanda_ = 0, pendentes_ = 0;
    core::Decimal totalMercadorias_, totalServicos_, retido_;
    QString resto_;
    bool aposDesconto_ = false; // the service row stands on a discount line
};

// The two item areas as a block of a description (BlocoLayout::DuasAreas): the
// engine's numbers, the maps of a goods row, a blank row, a service and a
// service discount (each relative to its row's line, over the row; a goods
// row's condition "codigo": it has a product code), and the boxes of a page
// that continues and the next page's header, read from the field source
// `fonte` with the data's conditions.
struct ItensDuasAreas {
    QString fonteMercadorias = {}; // the row sources
    QString fonteServicos = {};
    QString fonte = {};
    int linhaMercadoria = 0;
    int linhaServico = 0;
    int linhaMercadoriaNova = 0;
    int linhaServicoNova = 0;
    int capacidadeMercadorias = 10;
    int passosServico = 5;
    int larguraServico = 0;
    int colunaServico = 0;
    print::Fontes fontesServico = {};
    int larguraOrcamento = 0;
    int maximoOrcamentoMercadoria = 4;
    int colunaDescricaoMercadoria = 0;
    print::Fontes fontesDescricaoMercadoria = {};
    int colunaSaida = 28;
    int colunaEntradaMercadoria = 8;
    int colunaEntradaServico = 2;
    bool avancaAoEncher = false;
    bool retencaoNoFim = false;
    bool segundaPecaSempre = false;
    // A goods description (accents removed, in one line): its first piece of
    // `larguraPrimeiraPeca`, then at most `pecasSeguintes` of `larguraPecas`.
    int larguraPrimeiraPeca = 0;
    int larguraPecas = 0;
    int pecasSeguintes = 0;
    bool pecasSemAcentos = false; // each piece through TiraAcentos as well
    std::span<const Posicao> mercadoria = {};
    // A goods row whose column `colunaTipo` is not `tipoItem` keeps its row
    // blank (outside the page's goods count) and prints `emBranco`; a service
    // row of that kind is a discount, printed by `descontoServico` on the row
    // below (empty `colunaTipo`: no such rows).
    QString colunaTipo = {};
    QString tipoItem = {};
    std::span<const Posicao> emBranco = {};
    std::span<const Posicao> servico = {};
    std::span<const Posicao> descontoServico = {};
    // The withheld income tax line at the service column: `textoRetencao` and
    // the running withheld total (empty: the form prints none).
    QString textoRetencao = {};
    print::Fontes fontesRetencao = {};
    // Blocks run after every service block from the service area's next row,
    // which moves to the running line they leave (empty: none).
    std::span<const BlocoLayout> depoisDoBlocoServico = {};
    std::span<const Posicao> anulados = {};
    std::span<const Posicao> rodape = {}; // the foot of a page that continues, after its boxes
    QString novaPagina = {};              // the data's hook a continued page runs before its header
    std::span<const Posicao> cabecalho = {};
    // The withheld-tax line's own column (0: `colunaServico`), and the
    // service's rate after `textoRetencao` in `mascaraAliquota`, followed by
    // `textoAposAliquota`, before the total (empty mask: no rate).
    int colunaRetencao = 0;
    QString mascaraAliquota = {};
    QString textoAposAliquota = {};
};
} // namespace zelta::layouts
