#pragma once
// Carried item rows: the running item total carried from page to page.
#include "layouts/PosicoesLayout.h"
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

#include <QString>

#include <functional>
#include <span>
#include <vector>

namespace zelta::layouts {

// --- Carried item rows ------------------------------------------------------------
//
// Once a page holds its capacity of rows and the document has more rows than
// one page takes, the running item total is carried out on the line after the
// last row, the page is closed (the member voids its boxes and prints its
// foot), the next page opens with the member's header, and the total is
// carried in there as soon as it is positive.

// Where a form puts its carry lines.
struct LinhasTransporte {
    int colunaSaida = 28;
    int colunaEntrada = 10;
    bool avancaAposPasso = true;      // each step moves to the next line
    bool soTotalPositivo = true;      // the carry-in waits for a positive total (else any but zero)
    bool saidaNaLinhaSeguinte = true; // the carry-out on the line after the row (else on the row's line)
    const char* textoEntrada = "DE TRANSPORTE .....  ";
};

class TransporteItens {
public:
    TransporteItens(print::RDprint& impressora, int capacidade, int reinicio, std::function<void()> fechaPagina,
                    std::function<void()> abrePagina, const LinhasTransporte& linhas = {});

    // The step; true when a new page started. A full page always continues,
    // so no row runs past the item area.
    bool transporta();

    int linha = 0;       // the line of the row being printed
    int naPagina = 0;    // rows counted on the current page
    int totalLinhas = 0; // rows of the document
    core::Decimal acumulado;
    // A break the form needs besides a full page (a second area run past its rows).
    std::function<bool()> quebraAlem;
    // After the carry-in line (a second area moving down with it).
    std::function<void()> aposEntrada;

private:
    print::RDprint& impressora_;
    int capacidade_;
    int reinicio_;
    std::function<void()> fechaPagina_;
    std::function<void()> abrePagina_;
    LinhasTransporte linhas_;
    int transportado_ = 0; // the carry-in line takes a row of a continued page
    bool pendente_ = false;
};

// One run of text pieces of a carried row (TipoTransportado::pecas).
struct PecasTransportadas {
    enum Corte {
        UmaLinhaSemAcentos, // accents removed, in one line
        SemAcentos,         // accents removed, its line breaks kept
        Inteiro,            // as stored
        // Cut at carriage returns, line feeds dropped, one piece a line: each
        // piece ended by a carriage return is added to the document's lines
        // as it prints (the first too) and, but the first, takes its line
        // through the carry step before it counts on the page; the text after
        // the last carriage return takes the next line without a step and is
        // not added. `larguras` play no part.
        Retornos,
        // In one line: whole, its accents kept, when it fits the first width;
        // else its accents removed and one piece for every width, empty ones too.
        InteiroOuPecas
    };
    QString coluna; // the text
    Corte corte = UmaLinhaSemAcentos;
    std::vector<int> larguras = {}; // consecutive pieces; an empty one is left out
    int colunaImpressa = 0;
    print::Fontes fontes = {};
    // The first piece prints on the row's line with its map; otherwise (and
    // for every further piece) a piece takes a line of its own through the
    // carry step.
    bool primeiraNaLinha = true;
    // A text that is not null has its first piece even when it is empty.
    bool primeiraSempre = false;
    // Each piece through the carry step adds a line to the document's lines
    // as it prints (else the run counted them before the first row).
    bool contadas = false;
    // A piece whose step opened a page is that page's first line.
    bool reinicia = true;
    // Each piece keeps what fits the page from its column to the right edge.
    bool ateBorda = false;
};

// A kind of row of the carried item rows (ItensTransportados::tipos).
struct TipoTransportado {
    // The row takes a line of its own, counted on the page, where its map prints.
    bool linhaPropria = true;
    std::span<const Posicao> mapa = {}; // on the row's line
    bool soma = true;                   // the row's value is carried
    std::vector<PecasTransportadas> pecas = {};
    // The lines the row counts towards the document's before the first row
    // prints: these and the pieces of each run not counted as they print, at
    // least `minimoContado`.
    int linhasContadas = 1;
    int minimoContado = 0;
    // Printed in the block's second area (ItensTransportados::linhaSegunda)
    // before the row's own pieces: the first piece on the area's line, each
    // further one on the next; the area's line then moves `avancaSegunda`
    // lines down once the row's pieces printed.
    std::vector<PecasTransportadas> segundaArea = {};
    int avancaSegunda = 0;
};

// The carried item rows as a block of a description (BlocoLayout::Transportados):
// each row of `fonteItens` by the item map on its line, its value added to the
// carried total, then its description in pieces (accents removed, in one
// line), each further piece counted and carried; a page that continues voids
// its boxes and the next one prints the header maps again. The void and header
// maps read the field source `fonte`, with the data's conditions.
struct ItensTransportados {
    int capacidade = 0;
    int reinicio = 0;
    LinhasTransporte linhas = {};
    int linhaInicial = 0;               // the first row's line
    std::span<const Posicao> item = {}; // relative to the row's line
    QString colunaValor = {};           // carried
    QString colunaDescricao = {};
    int larguraDescricao = 0;
    int pecasDescricao = 0;
    int colunaPecas = 0;
    QString fonte = {};                      // the field source of the maps below
    std::span<const Posicao> anulados = {};  // the boxes of a page that continues
    std::span<const Posicao> cabecalho = {}; // every page's header
    QString fonteItens = {};                 // the rows
    // A row's own width of the description pieces, in its column of that name
    // (empty: `larguraDescricao` for every row).
    QString colunaLargura = {};
    // Only rows whose column of that name is not zero add their value to the
    // carried total (empty: every row). An item map's condition that the data
    // do not define holds where the row's column of that name is not zero.
    QString colunaSoma = {};
    // The data's hook a continued page runs before its header (empty: none).
    QString novaPagina = {};
    // With `linhaDepois`: the line the block leaves is the one after the last
    // row while that row stands above `abaixoAte` (above 0), else `linhaDepois`.
    int abaixoAte = 0;
    int linhaDepois = 0;
    print::Fontes fontesPecas = {}; // the description pieces' pitch
    // The rows' lines (each row's pieces, at least one) counted before the
    // first prints, instead of as the pieces print.
    bool linhasContadasAntes = false;
    // Set: each row prints by the kind its column of this name holds (an
    // index of `tipos`; a row of any other prints nothing), with the carry
    // numbers, `linhaInicial`, `colunaValor`, the maps of a page that
    // continues and `novaPagina` above; the item and description fields play
    // no part. A kind's map condition that neither the data nor their row
    // conditions define holds where the row's column of that name is not zero.
    QString colunaTipo = {};
    std::vector<TipoTransportado> tipos = {};
    // With `tipos`: every line a row takes moves the running line on itself
    // (for carry lines that do not advance on their step), the row's own line
    // once its map and first piece printed.
    bool linhaAposCada = false;
    // With `tipos`: the carry step runs before each row instead of after it,
    // none after the last.
    bool passoAntes = false;
    // With `tipos`, above 0: a second area beside the rows (a form's services
    // beside its goods) from this line, from `linhaSegundaNova` on a
    // continued page and one line lower once a total was carried in there;
    // the page breaks at the carry step once the area's line passes
    // `ultimaLinhaSegunda`.
    int linhaSegunda = 0;
    int linhaSegundaNova = 0;
    int ultimaLinhaSegunda = 0;
};
} // namespace zelta::layouts
