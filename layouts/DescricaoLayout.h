#pragma once
// One description of a member, read by one run: its page, maps, band and blocks.
#include "layouts/AreaItens.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "platform/core/Decimal.h"
#include "platform/print/RDprint.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace zelta::db {
class DataSet;
}

namespace zelta::layouts {

class NotaParaImprimir;

// --- One description of a member ---------------------------------------------------
//
// A member is written as data: its page, its field maps, its repeated band and
// its blocks in print order, read by one run (ImprimeDescricao). Where a member
// truly differs it names a hook, and the member's code supplies it.

using LinhasLayout = std::vector<QVariantHash>;
// The current row of a dataset by upper-case column name.
QVariantHash LinhaDoConjunto(const db::DataSet& q);
// Its column names as LinhaDoConjunto keys them, and the columns a member
// computes over each row: what a source over it declares (DescricaoLayout::colunas).
QStringList ColunasDoConjunto(const db::DataSet& q, std::initializer_list<QString> calculadas = {});
// The rows from the current one to the last, the dataset left at its end.
LinhasLayout LinhasDoConjunto(db::DataSet& q);

struct PassoFolha;

// Where the run stands while it prints one document.
struct CorridaLayout {
    print::RDprint& impressora;
    int L = 0;      // the running line
    int folhas = 1; // pages the band made (known once it printed)
    int usadas = 0; // body lines a refusing band and its pieces took
};

// The data of one document: single-row sources read field by field, row
// sources read when the block that names them runs (so queries run in print
// order), the conditions the maps and blocks name, and the member's hooks.
struct DadosLayout {
    QHash<QString, FonteDados> campos;
    QHash<QString, std::function<LinhasLayout()>> linhas;
    Condicoes condicoes;
    // Conditions of a band row, given the row; a band map's condition that is
    // in neither list holds when the row's column of that name is not zero.
    QHash<QString, std::function<bool(const QVariantHash&)>> condicoesLinha;
    QHash<QString, std::function<void(CorridaLayout&)>> ganchos;
    // Sources a sheet band's foot reads with the band row the run stands on.
    QHash<QString, std::function<QVariant(const QVariantHash& linha, const QString& coluna)>> camposLinha;
    // A sheet band's hooks around each row (see FolhaLayout).
    QHash<QString, std::function<void(const PassoFolha&)>> ganchosLinha;
    // Sources a sheet band's foot reads with the band row the run stands on
    // and the sheet's sums (PassoFolha's `linha` and `atual` are that row).
    QHash<QString, std::function<QVariant(const PassoFolha& passo, const QString& coluna)>> camposFolha;
};

// What a sheet band's row hook is told: the row printed (or about to be), the
// row the run now stands on (the next one, the last once the rows are over)
// and the sheet's sums so far.
struct PassoFolha {
    const QVariantHash& linha;
    const QVariantHash& atual;
    const QVariantHash& somas;
};

// A field map and the single-row source its positions read.
struct MapaLayout {
    QString fonte;
    std::span<const Posicao> posicoes;
};

// The sheet band of a pre-printed form with a fixed number of item rows a
// sheet: every sheet ends with its foot, which reads the sheet's own sums
// (source kFonteFolha) and the band row the run stands on (kFonteLinha, or a
// source of DadosLayout::camposLinha): at a sheet change the row about to
// print, at the end the last row. Once the items are over, the sheet's empty
// rows are struck out and its last rows carry the observation, which spills
// onto further sheets when it does not fit.
struct FolhaLayout {
    int primeiraLinha = 0;      // the first item row
    int linhas = 0;             // item rows a sheet
    std::vector<QString> somas; // columns summed per sheet
    int coluna = 0;             // the strike-out's and the observation's column
    print::Fontes fontes = {};
    QString risco; // the text of a struck-out row
    // The observation: the row's column holding it, its line width and the
    // lines it may take at most. The first row's text sizes the band; it
    // prints right after the item that leaves just its lines free on the
    // first sheet, and otherwise, as the last row's text, at the foot of the
    // last sheet.
    QString colunaObservacao;
    int larguraObservacao = 0;
    int maximoObservacao = 0;
    // The stand-alone print dialog's rule: a text longer than the band takes
    // no rows of its own and follows the last item line directly; and a rest
    // carried to a further sheet keeps the band's whole rows there.
    bool bandaFixa = false;
    std::vector<MapaLayout> rodapes; // every sheet's foot
    QString ganchoRodape;            // hook run as part of every sheet's foot (ganchosLinha); its
                                     // `atual` is the row that follows, empty on the last sheet
    QString antesLinha;              // hook before each row (ganchosLinha)
    QString depoisLinha;             // hook after each row
    // Printed after the foot of a sheet that rows continue from, on the line
    // of the last item row printed; empty: nothing.
    QString textoContinua;
    int colunaContinua = 0;
    print::Fontes fontesContinua = {};
    // Row flags, each a column of the band's rows that is true where it holds:
    QString colunaNaoItem;     // not an item (a note): keeps the continuation on the last item's line
    QString colunaSemContinua; // the sheet change before this row prints no continuation text
    QString colunaForaDoTopo;  // printed only where it is not the sheet's first row
    QString colunaSoComEspaco; // printed only while the sheet has a row free (never starts one)
    // Where the continuation before this row goes, when the row's column is
    // not null: its line and its column (else the last item's line and
    // colunaContinua).
    QString colunaLinhaContinua;
    QString colunaColunaContinua;
    // Set: the observation is a block of its own, as continuous guide forms
    // print it: `abertura` and the first row's observation, cut in pieces of
    // `larguraObservacao` at `coluna`, the last one filled up with
    // `preenchimento`, each piece without blanks or control characters at its
    // ends and with line breaks as blanks. A non-empty observation reserves
    // its pieces' lines on every sheet: right after the item that leaves just
    // them free it prints whole and starts again. Once the items are over, a
    // sheet with free lines takes one line of `risco` when there is no
    // observation, else the block from where it stands and filled pieces
    // down to the end of the item rows. The observation's other fields
    // (maximoObservacao, bandaFixa) play no part.
    struct ObservacaoEmBloco {
        QString abertura;
        QChar preenchimento = u'X';
        // The reserved block stops short of a last piece of one character.
        bool semPecaDeUmCaractere = false;
        // The line without observation, when it is not `risco`, and its pitch
        // when it is not the pieces'.
        QString riscoSemObservacao = {};
        std::optional<print::Fontes> fontesRisco = {};
        // The block prints on the first sheet even when the band has no rows.
        bool tambemSemItens = false;
    };
    std::optional<ObservacaoEmBloco> emBloco = {};
    // A row whose column of this name differs, as a number, from the row
    // before it starts a sheet of its own (a new document on the form): the
    // foot over that row, no continuation text.
    QString colunaNovaFolha = {};
    // The continuation text stands this many lines below the last item row.
    int continuaAbaixo = 0;
    // Set: the notes have an area of their own on the sheet, from the first
    // item row to `ultimaLinha`, which need not be the item rows' last (the
    // boxed part below may share rows with either). The first row's
    // observation, without blanks or control characters at its ends, prints
    // in pieces of `larguraObservacao` at `coluna`, each without blanks or
    // control characters at its ends and with line breaks as blanks. Its
    // lines n are one a piece, none for a text of one character or of more
    // than `maximoObservacao` pieces; its bound b is `ultimaLinha` less n, or
    // the first item row for a text that has characters but no lines.
    struct AreaNotas {
        int ultimaLinha = 0;
        // With n lines, right after the item whose count leaves just them
        // free on the first sheet's area, the pieces print there; when that
        // item is the last, they do not print again after it.
        bool dentroDosItens = false;
        // After the last item: false, the pieces follow it (past the area's
        // last row on a further sheet, or left out once they printed within
        // the items), then one line of `risco` while the row stands above the
        // area's last and not past b; true, for a text with lines or none,
        // the rows down to b are struck out and the pieces fill the area's
        // foot, on a further sheet when they do not fit below the last item
        // (a text of one character or too long follows the last item).
        bool riscadasAteLimite = false;
        int colunaRisco = 0; // the struck-out line's column (0: `coluna`)
    };
    std::optional<AreaNotas> areaNotas = {};
    // The continuation text stands on the last item row of the sheet that
    // ends, or on its first item row when that sheet holds no item.
    bool continuaNaFolha = false;
    // A row whose column of this name holds n above 0 takes only the sheet's
    // first n item rows: once they are used, the sheet changes before it.
    QString colunaLimite = {};
    // The strike-out after the rows stops once the sheet's first n item rows
    // are used (0: at the end of the item rows); for bands without
    // `colunaObservacao`.
    int linhasRisco = 0;
    // Row flags: printed on the line after the row before it whatever the
    // sheet holds (a row's second line: it never starts a sheet); the
    // continuation before this row stands on the line the run has reached
    // (unless `colunaLinhaContinua` places it).
    QString colunaSegue = {};
    QString colunaContinuaNaLinha = {};
    // A row whose column of this name holds n above 0 opens a group of n
    // rows that prints only where it takes exactly the sheet's free item
    // rows; elsewhere the group is left out.
    QString colunaReserva = {};
    // The foot of a document that `colunaNovaFolha` ends reads the row before
    // the new one: the ending document's last.
    bool rodapeAnteriorNaNovaFolha = false;
    // A block of every sheet's foot, printed after `rodapes` and the
    // `ganchoRodape` hook (which may set what the block reads), in order:
    // its positions read `fonte` as a foot map's do, every column moved by
    // `colunaBase`, and only where the member's condition `quando` holds
    // ("a+b", "!a"; empty: always). With `lista`, a row source of
    // DadosLayout::linhas read at each foot, the positions print once a row
    // of it, reading that row, the n-th row (from 0) `passoLista` × n
    // columns further right. With `alargaPagina` (a block without a list)
    // the page first widens to the columns the block's texts need whole, but
    // those of positions that stop at the paper's edge.
    struct BlocoRodape {
        QString fonte;
        std::span<const Posicao> posicoes;
        QString quando = {};
        int colunaBase = 0;
        QString lista = {};
        int passoLista = 0;
        bool alargaPagina = false;
    };
    std::vector<BlocoRodape> blocosRodape = {};
    // The page widens once, before the first foot block prints, to the
    // columns every block that holds and has `alargaPagina` needs whole (a
    // block with a list: each of its rows where it prints), so that a name
    // stopping at the paper's edge stops at the edge of the widest page of
    // the foot; each list is read once for both.
    bool alargaComTodosOsBlocos = false;
};
// One foot block printed where its condition holds, as a sheet band prints
// it: over `dados`, or once a row of the rows `lista` reads (only then) when
// the block names a list.
void ImprimeBlocoRodape(print::RDprint& impressora, const FolhaLayout::BlocoRodape& bloco, const FonteDados& dados,
                        const std::function<LinhasLayout()>& lista, const Condicoes& condicoes);
// The foot blocks in order, as a sheet band prints its foot: each over the
// source `fonte` gives for its name, or the rows `lista` reads for its list;
// with `alargaJuntos`, the page widened first as FolhaLayout's
// `alargaComTodosOsBlocos` says.
void ImprimeBlocosRodape(print::RDprint& impressora, std::span<const FolhaLayout::BlocoRodape> blocos,
                         const std::function<FonteDados(const QString& fonte)>& fonte,
                         const std::function<LinhasLayout(const QString& lista)>& lista, const Condicoes& condicoes,
                         bool alargaJuntos);

// The carried-total band of continuous stationery: each row on the line after
// the last, by the kind its column `colunaTipo` names (an index of the band's
// kinds), each kind taking its own weight of the sheet; the rows' totals are
// carried. Once a sheet's weight reaches `capacidade` (one less once a total
// was carried in, with `menosComTransporte`) and the band has more than
// `minimoLinhas` rows, the carry-out map prints on the next line, then the
// sheet's foot (`antesRotulo`, the sheet label, `depoisRotulo`), a new page
// and the header again; the next row's line starts with the carry-in map when
// the carried total is above zero (not zero, with `transporteNegativo`). The
// carry maps read the source kFonteTransporte (its TOTAL). The band's pages
// are the rows at `capacidade` a sheet.
struct TransporteLayout {
    struct Peso {
        int peso = 1;     // the sheet's weight the row takes
        int antes = 0;    // lines the row moves down before it prints
        int depois = 0;   // lines it moves down after
        bool soma = true; // the row's total is carried
        int saidaAbaixo = 0; // the carry-out stands this many lines lower when the sheet closes on this row
    };
    QString colunaTipo;
    std::vector<Peso> pesos; // one per kind of the band
    int linhaInicial = 0;    // the line before a sheet's first row
    int capacidade = 0;
    bool menosComTransporte = false;
    int minimoLinhas = 0;
    bool quebraNaUltima = false; // a full sheet breaks after the band's last row too
    bool transporteNegativo = false;
    std::span<const Posicao> entrada;
    std::span<const Posicao> saida;
    std::vector<MapaLayout> antesRotulo;
    // The sheet label "F / P" (both in "00"), with `prefixoFolha` before it
    // and `sufixoFolha` after; no label without a line.
    int linhaFolha = 0;
    int colunaFolha = 0;
    QString prefixoFolha;
    QString sufixoFolha;
    std::vector<MapaLayout> depoisRotulo;
    // At most as many sheet changes as the band's pages: past them a full
    // sheet prints its carry-out and the rows go on on the same page.
    bool limitaQuebras = false;
    // The line before a continued sheet's first row; below 0: `linhaInicial`.
    int linhaInicialContinuada = -1;
    // `minimoLinhas` weighs the band's rows (their kinds' weights) instead of counting them.
    bool minimoPorPeso = false;
    // A full continued sheet breaks after the band's last row too (the first sheet does not).
    bool quebraNaUltimaContinuada = false;
    // Set: the band's pages are the first row's column of this name (a
    // member's own estimate) instead of the rows at `capacidade` a sheet.
    QString colunaFolhas = {};
    // A full sheet changes only while pages of the band are left after it;
    // past them it prints nothing and the rows go on on the same page.
    bool quebraSoComFolhas = false;
    // A carry-in withheld while the carried total is zero waits for the
    // first row after which it is not, instead of being dropped.
    bool entradaAguarda = false;
    // Set: the member's hook of this name runs as a continued sheet begins,
    // before its header, so the header's fields and conditions can tell it.
    QString ganchoContinuada = {};
};

// The repeated band: its rows, the continuation area (rows a page, carry
// texts), how each row prints and what a continued page shows. A band that
// does not continue prints every row on the line after the last, from the
// line after `area.linhaInicial`, and counts the lines it takes (a Capacidade
// block then refuses too many).
struct BandaLayout {
    QString fonte; // row source
    bool continua = true;
    AreaContinua area;
    QString colunaTotal;    // the value carried to the next page
    QString colunaNaoConta; // rows where it holds print but count neither for the pages nor for R
    // The first kind whose column is not null prints the row (an empty column
    // name always matches): by its map, or, with `colunaTexto`, as the
    // column's text broken at carriage returns, then its map on the text's
    // last line.
    struct Tipo {
        QString coluna;
        std::span<const Posicao> mapa = {};
        int colunaTexto = 0;
    };
    std::vector<Tipo> tipos;
    // A continued page: its map, then "Folha F / P" and the suffix.
    MapaLayout rodapeContinuacao;
    int linhaFolha = 0;
    int colunaFolha = 0;
    QString sufixoFolha;
    // Printed after the continuation footer on every continued page.
    std::vector<MapaLayout> rodapes;
    // Set: the band prints as fixed sheets instead (each row by its kind's
    // map, relative to the row's line).
    std::optional<FolhaLayout> folha;
    // Set: the band continues with a page of `area.R` rows whatever carry
    // lines it takes; a page closes only while rows follow, on the line after
    // its last row with the `saida` map, and the next page's first row comes
    // after the `entrada` map while the carried total is above zero. Both
    // maps read the carried total as TOTAL, their rows relative to their line.
    struct TransporteFixo {
        std::span<const Posicao> saida;
        std::span<const Posicao> entrada;
    };
    std::optional<TransporteFixo> transporteFixo;
    // A continued page's number as "01 / 02", without the word "Folha".
    bool soNumerosFolha = false;
    // Set: the band runs on continuous stationery by the rule of AreaTransporte
    // below: every line it takes counted against `area.R`, from the line after
    // `area.linhaInicial`; at a page change the carried-out text (`area`'s
    // texto/colunaSaida/mascaraSaida) on the line that did not fit, the
    // `rodapeContinuacao` map, the header again and the carried-in text
    // (textoEntrada, in mascaraSaida, at colunaSaida) on its next line. A
    // row's `colunaSeguintes` holds the lines that must stay on its page after
    // it; a kind with `colunaTexto` prints the text broken at carriage
    // returns, each further line counted.
    bool linhasContadas = false;
    QString colunaSeguintes;
    // Set: the band prints as carried-total stationery instead.
    std::optional<TransporteLayout> transporte;
    // Set: the band continues by a page budget instead: a page holds `area.R`
    // rows, one less on every page once a carried-in line printed. While the
    // rows make more than one page at `porPagina` a page, a full page closes,
    // after the band's last row too, with the `saida` map on the line after
    // its last row and the `rodapeContinuacao` map; the next page's rows
    // follow `linhaContinuada`, and the first row after a carried total that
    // is not zero comes after the `entrada` map. Both maps read the carried
    // total as TOTAL, their rows relative to their line; kVariasFolhas holds
    // from the first page change on, for the header of a continued page.
    struct TransporteOrcamento {
        std::span<const Posicao> saida;
        std::span<const Posicao> entrada;
        int porPagina = 0;
        int linhaContinuada = 0;
    };
    std::optional<TransporteOrcamento> transporteOrcamento;
    // Set: the member's rule places the band's rows, each on the line its
    // column `colunaLinha` holds, by the kind its column `colunaTipo` names
    // (an index of `tipos`); a row of kind below 0 closes the page instead:
    // the `rodapeContinuacao` map, the `rodapes`, a new page and the header.
    struct Colocacao {
        QString colunaTipo;
        QString colunaLinha;
    };
    std::optional<Colocacao> colocacao;
};

struct CorpoLimitadoLayout;
struct ItensTransportados;
struct ItensAgricolas;
struct ItensDuasAreas;

// One block, in print order. A block starts on `linha` (0: the running line)
// plus `deslocamento`, and the running line moves there, except for the
// one-line blocks Texto and Folha, which leave it; a Partes block whose source
// brings no rows does nothing at all.
struct BlocoLayout {
    enum Tipo {
        Mapa,          // `mapa` over the single-row `fonte`, relative rows from the start line
        Texto,         // `texto` at the start line and `coluna`
        Lista,         // `texto` and the rows' `campo` joined by `separador`, cut to `largura` (0: whole)
        Partes,        // each row's `campo` joined and printed in `partes`, the line advancing per piece
        Pares,         // "`campo`-`campo2`" of up to `maximo` rows, `porLinha` a line, `passo` columns apart
        Vencimentos,   // `texto` and the rows' dates: one alone, several each after " / "; cut to `largura`
        Resumo,        // heading `texto` (if any) at the start line, then each row (at most `maximo`,
                       // 0: all) by `mapa` on the next line
        Folha,         // "Folha P / P" when the band made more than one page
        Linha,         // only moves the running line
        Capacidade,    // more body lines than `maximo`: the message `texto` and the silent abort
        Gancho,        // the member's hook named `gancho`
        Fluxo,         // each row's `mapa` texts joined by `separador`, flowing along the line from
                       // `coluna`, `passo` blanks apart; a text that would end past `largura` starts the
                       // next line at `coluna`
        Colunas,       // row i of the first `colunas.size()` rows by `mapa` (relative rows from the
                       // start line), its columns moved right by `colunas[i]`
        Vagas,         // row i of the first `vagas.size()` rows by its own slot's map `vagas[i]`
                       // (relative rows from the start line): a form's boxes that are not evenly spaced
        Palavras,      // each row's `campo` in one line, broken after blanks into lines of `largura`
                       // (QuebraPalavras), one a line at `coluna` from the start line, in `fontes`;
                       // with `maximo`, no line past line `maximo`
        Colocados,     // each row by `mapa` on the line of its column `campo`, the map's columns moved
                       // right by its column `campo2` (ImprimeColocados)
        ContaCorpo,    // the limited body `corpo` counted before anything of the document is placed:
                       // CapacidadeExcedida when it does not fit
        Corpo,         // the limited body `corpo` placed; the running line where it ends
        Transportados, // the carried item rows `transportados`; the running line where they end
        Agricolas,     // the agricultural forms' carried item rows `agricolas`; the running line where they end
        Fixas,         // each row (at most `maximo`, 0: all) by `mapa`, one a line from the start
                       // line; the running line stays, as for Texto: a foot line at a fixed place
        ListaColunas,  // a list in columns: with a first row, `texto` on the line above the start
                       // line at `coluna`; each column's heading `titulo` (as TEXTO) on its first
                       // line, then the rows (at most `maximo`) one a line under it by `mapa` (its
                       // columns from the list column, 1 on it); a column is full when its next row
                       // would pass `ultimaLinha`, and the next starts `passo` to the right with its
                       // heading on `linhaReinicio`. The running line stays.
        Pedacos,       // each row's `campo` cut into consecutive pieces of `largura` (at most `maximo`,
                       // empty ones left out, PartesTexto), one a line at `coluna` from the start line
        DuasAreas,     // the goods and service areas side by side `duasAreas`; the running line is the
                       // goods line after the last
        Grade,         // the rows in a grid of `vagas.size()` slots a line, without a limit of lines: row
                       // i by slot i % n's map on the start line + i / n (relative rows); from the grid's
                       // second line on, a slot takes its map in `vagasSeguintes` where it has one (a form
                       // whose first box of later lines is narrower). The running line is the grid's last.
        PecasAteBranco // each row's `campo` in one line, cut into pieces of `largura` at `coluna` (in
                       // `fontes`), one a line from the start line, until what is left of it, trimmed, is
                       // blank; with `maximo`, no line past line `maximo`. The running line is the line
                       // after the last piece; the lines count for a Capacidade block.
    } tipo;
    QString fonte = {};
    QString campo = {};
    QString campo2 = {};
    int linha = 0;
    int deslocamento = 0;
    int coluna = 0;
    QString texto = {};
    QString separador = {};
    std::span<const Posicao> mapa = {};
    std::vector<ParteObservacao> partes = {};
    int porLinha = 0;
    int passo = 0;
    int maximo = 0;
    int largura = 0;
    QString quando = {}; // condition ("a+b": both); empty: always
    QString gancho = {};
    int colunaPrimeiro = 0; // Pares: the first column of each line (0: `coluna`)
    bool sempre = false;    // Resumo: the heading even without rows; Partes: the running line
                            // moves to the start line even without rows
    std::vector<int> colunas = {}; // Colunas: where each row's columns start
    std::vector<std::span<const Posicao>> vagas = {}; // Vagas: each row's map
    bool soNumerosFolha = false;   // Folha: "01 / 02", without the word "Folha"
    print::Fontes fontes = {};     // Palavras: the pitch of its lines
    int linhaMinima = 0;           // the block starts on this line at the earliest (0: anywhere)
    const CorpoLimitadoLayout* corpo = nullptr;        // ContaCorpo, Corpo
    const ItensTransportados* transportados = nullptr; // Transportados
    const ItensAgricolas* agricolas = nullptr;         // Agricolas
    QString titulo = {};                               // ListaColunas: each column's heading
    int linhaReinicio = 0;                             // ListaColunas: the heading line of every column after the first
    int ultimaLinha = 0;                               // ListaColunas: the last line a column's rows reach
    // Resumo: no row below this line (0: no limit); when no row fits, no heading either.
    int linhaMaxima = 0;
    // The start line moves one down when the running line already stands on it.
    bool desceSeOcupada = false;
    // The block leaves the running line where it found it (a form's fixed boxes printed among the body's).
    bool mantemLinha = false;
    // The block runs only while the body took fewer lines than this (0: whatever it took).
    int abaixoDeUsadas = 0;
    // Body lines the block takes, counted for a Capacidade block.
    int ocupa = 0;
    const ItensDuasAreas* duasAreas = nullptr; // DuasAreas
    // Grade: the slot maps of the grid's second and later lines (an empty or missing one: the slot's `vagas`).
    std::vector<std::span<const Posicao>> vagasSeguintes = {};
    // Pedacos: with `linhaMaxima`, each row's pieces after its first `pecasLivres`
    // print only while their line is not below it (the line still moves on).
    int pecasLivres = 0;
};

// The whole member: page, the maps every page and the first page print, the
// band, the blocks after it, the port or spooler it prints on, which
// companies' documents another member prints, and its numbering at print.
struct DescricaoLayout {
    // A company whose documents another member prints: that member is called
    // with the same argument and the silent abort ends this one's run.
    struct Repasse {
        int empresa;
        void (*layout)(NotaParaImprimir** forma);
    };

    PaginaLayout pagina;
    std::vector<MapaLayout> cabecalho;      // every page
    std::vector<MapaLayout> primeiraPagina; // the first page only
    std::optional<BandaLayout> banda;
    std::vector<BlocoLayout> blocos;
    QString porta; // empty: as the component stands
    std::span<const SobreposicaoConhecida> sobreposicoes = {};
    std::span<const Repasse> repasses = {};
    // How each document is numbered and written back at print; unset: the
    // member writes back in its own way.
    std::optional<RegraNumeracao> numeracao;
    // Blocks of the first page that print before the band.
    std::vector<BlocoLayout> antesDaBanda = {};
    // The columns a field source gives, where the member names them: a map
    // over that source naming any other is refused when the description is
    // checked (VerificaDescricao).
    QHash<QString, QStringList> colunas = {};
};

// The condition every description may name without defining it: the band made
// more than one page.
inline const QString kVariasFolhas = QStringLiteral("variasFolhas");
// A sheet band's foot: the sheet is the last one.
inline const QString kUltimaFolha = QStringLiteral("ultimaFolha");
// A sheet band's row: it prints on the sheet's first item row.
inline const QString kTopoDaFolha = QStringLiteral("topoDaFolha");
// The sources a sheet band's foot reads: the sheet's sums, and the band row
// the run stands on.
inline const QString kFonteFolha = QStringLiteral("folha");
inline const QString kFonteLinha = QStringLiteral("linha");
// What a carried-total band's carry maps read: the carried TOTAL.
inline const QString kFonteTransporte = QStringLiteral("transporte");
// A sheet band's foot: the band's rows are over (a sheet closed after its
// last row, or the last sheet).
inline const QString kAposItens = QStringLiteral("aposItens");

// Prints one document of the description on an open job: header and first-page
// maps, the band with its continuation pages, then the blocks in order.
// Answers the pages the band made. A source, condition or hook the description
// names and the data lack is an error of the member.
int ImprimeDescricao(print::RDprint& impressora, const DescricaoLayout& descricao, const DadosLayout& dados);
// The page and port of the description set on the component (before Abrir).
void AplicaDescricao(print::RDprint& impressora, const DescricaoLayout& descricao);
} // namespace zelta::layouts
