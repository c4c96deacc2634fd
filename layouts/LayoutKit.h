#pragma once
// The toolkit every dot-matrix layout is written with: a member is its page
// set-up and its position tables as rows of data, plus code only where it
// differs. Pictures always use the Brazilian separators the pre-printed forms
// are made for, whatever the workstation's regional settings.
#include "layouts/ChamadaLayout.h"
#include "layouts/NumeracaoImpressao.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/print/RDprint.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zelta::db {
class DataSet;
}

namespace zelta::layouts {

// --- Shared rules -------------------------------------------------------------

// The number in a picture ("###,###,##0.00", "000000", "00#.###"...) with decimal
// comma and thousands point; null reads as 0.
QString Picture(const QString& mascara, const QVariant& valor);
// Characters taken by position, not checked: 1-2 "." 3-5 "." 6-8 "/" 9-12 "-" 13-14.
QString PictureCnpj(const QString& id);
// Characters taken by position: 1-3 "." 4-6 "." 7-9 "-" 10-11.
QString PictureCpf(const QString& id);
// CNPJ form for a text of more than 11 characters, CPF form otherwise.
QString PictureDocumentoPorTamanho(const QString& id);
// Blanks and the text, `largura` characters in all; a longer text comes back whole.
QString PadLeft(const QString& texto, int largura);
// Consecutive pieces of `largura` characters, at most `maximo`, empty pieces left out.
QStringList PartesTexto(const QString& texto, int largura, int maximo);
// The amount in words (F10): the number-to-words text in capitals, accented
// letters too, cut in pieces of `largura`, each without accents; no piece for
// zero. Capitals come first so "TRÊS" loses its accent as "TRES", not "TReS".
QStringList ValorPorExtenso(const core::Decimal& valor, int largura, int maximo = 100);
// Each carriage return or line feed within the text (its leading and trailing
// blanks and control characters aside) becomes one blank; the text keeps its
// length and is not trimmed.
QString TrocaQuebraLinhaPorEspaco(const QString& texto);

// The text split at carriage returns, line feeds removed.
QStringList LinhasQuebradas(const QString& texto);

// The text's lines joined into one and printed in up to three pieces of
// `largura` at `coluna`, one piece a line from `linha`, which advances by one
// for each piece printed; an empty piece prints nothing.
void ImprimeObservacaoEmPartes(print::RDprint& impressora, const QString& texto, int& linha, int largura, int coluna,
                               print::Fontes fontes = {});
// One piece of an observation printed in pieces: its width and its column.
struct ParteObservacao {
    int largura;
    int coluna;
    print::Fontes fontes = {}; // the piece's pitch
};
// The text's lines joined into one, cut into consecutive pieces of the given
// widths, each printed at its own column on `linha`, which advances by one for
// each piece printed; an empty piece prints nothing. Answers the pieces printed.
int ImprimeObservacaoEmPartes(print::RDprint& impressora, const QString& texto, int& linha,
                              std::span<const ParteObservacao> partes);
// The text without accents and line feeds, printed at `coluna` one line per
// carriage return: each piece before a carriage return on `linha`, which then
// advances; the last piece on `linha` without advancing.
void ImprimeTextoQuebrado(print::RDprint& impressora, const QString& texto, int& linha, int coluna);

// The customer's tax id in the form of its kind: "J" a CNPJ, a foreign
// customer ("E") "00.000.000/0000-00", any other a CPF.
QString DocumentoCliente(const QString& tipoPessoa, const QString& cgc);
// The state registration as delivered, "ISENTO" for a foreign customer.
QString InscricaoCliente(const QString& tipoPessoa, const QString& inscricao);

// --- Page set-up ----------------------------------------------------------------

// What a member writes on the printer component before Abrir; unset fields
// keep the component's value.
struct PaginaLayout {
    int linhas = 0;
    int colunas = 0;
    std::optional<print::TamanhoLPP> lpp;
    std::optional<print::TamanhoFonte> fonte;
    std::optional<bool> spooler;
};
void AplicaPagina(print::RDprint& impressora, const PaginaLayout& pagina);

// --- Position tables ------------------------------------------------------------

// One format step; steps apply left to right.
struct Passo {
    enum Tipo {
        Primeiros,
        Mascara,
        AlinhaDireita,
        PadLeft,
        AlinhaEsquerda,
        RemoveAcentos,
        SoPositivo,
        Cnpj,
        Cpf,
        DocumentoPorTamanho,
        Prefixo
    };
    Tipo tipo;
    int largura = 0;
    QString mascara;
};
inline Passo primeiros(int n) { return {Passo::Primeiros, n, {}}; }
inline Passo mascara(const char* m) { return {Passo::Mascara, 0, QString::fromLatin1(m)}; }
inline Passo alinhaDireita(int n) { return {Passo::AlinhaDireita, n, {}}; }
inline Passo padLeft(int n) { return {Passo::PadLeft, n, {}}; }
inline Passo alinhaEsquerda(int n) { return {Passo::AlinhaEsquerda, n, {}}; }
inline Passo removeAcentos() { return {Passo::RemoveAcentos, 0, {}}; }
// Nothing at all unless the value is greater than zero.
inline Passo soPositivo() { return {Passo::SoPositivo, 0, {}}; }
inline Passo cnpj() { return {Passo::Cnpj, 0, {}}; }
inline Passo cpf() { return {Passo::Cpf, 0, {}}; }
inline Passo documentoPorTamanho() { return {Passo::DocumentoPorTamanho, 0, {}}; }
// The text before the value; nothing at all when the value is empty.
inline Passo prefixo(const char* t) { return {Passo::Prefixo, 0, QString::fromUtf8(t)}; }

// One row of a member's position table. `conteudo` is a column name, or a
// literal when it starts with a double quote ("\"XX\""). `relativa` lines
// count from the block's running line L (0 is L, 1 is L+1). `quando` names a
// condition of the member ("a+b": both, "!a": not a); empty means always.
struct Posicao {
    int linha;
    int coluna;
    QString conteudo;
    std::vector<Passo> formato = {};
    print::Fontes fontes = {};
    QString quando = {};
    bool relativa = false;
    // A name in the form's last cell of its line: what the sheet holds from
    // the column to its right edge prints, the rest would fall off the paper.
    bool ateBorda = false;
};

using FonteDados = std::function<QVariant(const QString& coluna)>;
using Condicoes = QHash<QString, std::function<bool()>>;
// Whether `quando` holds: "a+b" every named condition, "!a" not a; empty:
// always. A condition the member does not define is an error of the member.
bool CondicaoVale(const Condicoes& condicoes, const QString& quando);

// The text a row prints for the current data (the steps applied).
QString TextoPosicao(const Posicao& p, const FonteDados& dados);
QString AplicaFormato(const QVariant& valor, const std::vector<Passo>& formato);
// The characters of a text that fit the printer's page from the column to its
// right edge, in the text's pitch.
QString CabeAteBorda(const print::RDprint& impressora, int coluna, const QString& texto, print::Fontes fontes);
// Whether a position names a party of a certificate or guide (sender,
// consignee, shipper) or its destination: on those forms they stand in the
// last cell of their line, so a long one prints up to the sheet's edge
// (`ateBorda`) instead of falling off the paper.
bool PosicaoDeParte(const QString& conteudo);
// Prints every row whose condition holds; `L` is the running line of relative rows.
// A condition the member does not define is an error of the member.
void ImprimeMapa(print::RDprint& impressora, std::span<const Posicao> mapa, const FonteDados& dados, int L = 0,
                 const Condicoes& condicoes = {});
// The columns a grid needs so that every position of the tables reaches the
// page: the declared count or the furthest column a table names (a literal's
// last character, each as wide as its pitch makes it on a page of `pitch`).
int ColunasNecessarias(int declaradas, std::initializer_list<std::span<const Posicao>> mapas,
                       print::TamanhoFonte pitch = print::S10cpp);
// The lines a grid needs so that every fixed row of the tables reaches the
// page: the declared count or the furthest row a table names.
int LinhasNecessarias(int declaradas, std::initializer_list<std::span<const Posicao>> mapas);
// The columns a page needs so that every text the map prints for the data
// reaches it whole: the declared count or the furthest column such a text
// reaches in its pitch on a page of `pitch`. Rows that stop at the paper's
// edge (`ateBorda`), rows whose condition does not hold and empty texts take
// no room.
int ColunasDosTextos(int declaradas, std::span<const Posicao> mapa, const FonteDados& dados,
                     print::TamanhoFonte pitch = print::S10cpp, const Condicoes& condicoes = {});

// Where a form's own positions overlap on a line, the later text wins, as it
// does on the firm's pre-printed form. A member lists each such case, so that
// a firm's form can be checked against the list.
struct SobreposicaoConhecida {
    const char* bloco;  // the block (or band) of the line
    int linha;          // the line, 0 for every line of a band
    int coluna;         // the first column the later text covers
    const char* efeito; // what the page shows, e.g. CFOP 5101 as "510"
};

// --- Data of the billed-invoices window ----------------------------------------

// A column of the current row of one of the window's queries.
QVariant ValorColuna(const db::DataSet& q, const char* coluna);
// The same of a query the window may not have open (its parameters, counts):
// null when it is closed or empty.
QVariant ValorSeAberta(const db::DataSet& q, const char* coluna);
// The QUANTIDADE of a count query the window keeps; 0 when it is not open.
double ContagemSeAberta(const db::DataSet& q);
// The nature of operation as the forms print it: its first character, ".",
// then characters 2 to 16 ("5101" prints "5.101"); empty stays empty.
QString CfopImpresso(const QVariant& codigo);

// --- Jobs -----------------------------------------------------------------------

// One print job: opened on construction, sent by fechar(); a job left open by
// an abort or an error is discarded, so the component's next job starts clean.
class TrabalhoImpressao {
public:
    explicit TrabalhoImpressao(print::RDprint& impressora);
    ~TrabalhoImpressao();
    TrabalhoImpressao(const TrabalhoImpressao&) = delete;
    TrabalhoImpressao& operator=(const TrabalhoImpressao&) = delete;
    void fechar();

private:
    print::RDprint& impressora_;
    bool fechado_ = false;
};

// --- Item areas -----------------------------------------------------------------

// The refusing area: more rows than fit show the system's message and end the
// run with the silent abort.
void VerificaCapacidade(int linhasUsadas, int capacidade, const QString& mensagem);

// The continuing area: at most R rows on the first page and, once a total was
// brought forward, R-1 on each further page, whose first line carries it.
// The planner says, row by row, what the member prints around it.
struct PassoContinuacao {
    enum Tipo { TransporteEntrada, Item, TransporteSaida, RodapeContinuacao } tipo;
    int item = -1;       // Item: the row's index
    int folha = 0;       // RodapeContinuacao: the page number F
    int folhas = 0;      // RodapeContinuacao: the page count P
    core::Decimal total; // carried total at that point
};
std::vector<PassoContinuacao> PlanoContinuacao(const std::vector<core::Decimal>& totais, int R);
// The same when only `contados` of the rows count towards the pages (the
// others print but are left out of the page count P and of the test N > R).
std::vector<PassoContinuacao> PlanoContinuacao(const std::vector<core::Decimal>& totais, int R, int contados);

// A member's continuing item area: R, the line the item counter starts from
// (the first row prints on the line after it), and the carry texts, each
// followed by the carried total in its picture.
struct AreaContinua {
    int R = 0;
    int linhaInicial = 0;
    QString textoSaida;
    int colunaSaida = 0;
    QString mascaraSaida;
    QString textoEntrada;
    int colunaEntrada = 0;
    QString mascaraEntrada;
};
struct ResultadoAreaContinua {
    int linha = 0;  // the item counter after the last row
    int folhas = 1; // pages made; the last page's footer prints "Folha P / P" when above 1
};
// Prints the rows through the member's callbacks: each row on its line, the
// carry texts, and at each break the continuation footer, Novapagina and the
// header again.
ResultadoAreaContinua ImprimeAreaContinua(print::RDprint& impressora, const AreaContinua& area,
                                          const std::vector<core::Decimal>& totais,
                                          const std::function<void(int item, int linha)>& imprimeItem,
                                          const std::function<void(int folha, int folhas)>& rodapeContinuacao,
                                          const std::function<void()>& cabecalho);
// As above, for rows that may take several lines: the row printer starts on
// `linha` and leaves it on the last line it used. `contados` rows count
// towards the pages (see PlanoContinuacao).
ResultadoAreaContinua ImprimeAreaContinuaLinhas(print::RDprint& impressora, const AreaContinua& area,
                                                const std::vector<core::Decimal>& totais, int contados,
                                                const std::function<void(int item, int& linha)>& imprimeItem,
                                                const std::function<void(int folha, int folhas)>& rodapeContinuacao,
                                                const std::function<void()>& cabecalho);
// "Folha 01 / 02" (both numbers in "00").
QString TextoFolha(int folha, int folhas);
// The page count P of N rows at R a page (0 for no rows).
int PaginasContinuacao(int N, int R);

} // namespace zelta::layouts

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

namespace zelta::layouts {

// --- The carried-total area of continuous stationery --------------------------------
//
// Every line the area takes is counted. A line past the capacity (or one that
// must keep `seguintes` more lines with it on the same page) first closes the
// page: the carried-out text with the running total on that line, the page's
// boxes masked, Novapagina, the header again, the carried-in text on the
// header's next line; the line then moves on below it.
struct RegrasTransporte {
    int capacidade = 0;
    int linhaCabecalho = 0; // the line the header leaves
    int coluna = 0;         // both carry lines
    QString textoSaida;     // each followed by the total in `mascara`
    QString textoEntrada;
    QString mascara;
};

class AreaTransporte {
public:
    AreaTransporte(print::RDprint& impressora, RegrasTransporte regras, std::function<void()> anulaQuadros,
                   std::function<void()> cabecalho);
    // The next line of the area, the page changed first when that line and
    // `seguintes` more do not fit on the current one.
    int proxima(int seguintes = 0);
    void soma(const core::Decimal& valor) { total_ = total_ + valor; }
    const core::Decimal& total() const { return total_; }
    int linha() const { return linha_; }
    int paginas() const { return paginas_; }

private:
    void mudaPagina();

    print::RDprint& impressora_;
    RegrasTransporte regras_;
    std::function<void()> anulaQuadros_, cabecalho_;
    int linha_ = 0;
    int contagem_ = 0;
    int paginas_ = 1;
    core::Decimal total_;
};

} // namespace zelta::layouts

namespace zelta::layouts {

// The text cut into lines of at most `largura` characters after a blank or a
// tab, the next line's leading blanks dropped; text within single or double
// quotes is never cut and a word longer than the width stays whole.
QStringList QuebraPalavras(const QString& texto, int largura);

// Each row by `mapa` on the line of its column `colunaLinha`, the map's
// columns moved right by its column `colunaDeslocamento`: a list whose texts
// each find their own place. A map row's condition holds when the row's
// column of that name is not null.
void ImprimeColocados(print::RDprint& impressora, std::span<const Posicao> mapa, const LinhasLayout& linhas,
                      const QString& colunaLinha, const QString& colunaDeslocamento);

} // namespace zelta::layouts

namespace zelta::layouts {

// --- The limited body of a one-page form -----------------------------------------
//
// Items, their description pieces, the body observation and the tax-group
// observations, and the freight note, counted against the form's capacity
// before anything of the document is placed. The rows come from the row
// sources `fonteItens` (DESCRICAO and the item map's columns) and
// `fonteObservacoes` (OBSERVACAO), read once for the count and the placing;
// the document's OBSERVACOES_CORPO, TIPO_FRETE and FRETE from the field
// source `fonte`.
struct CorpoLimitadoLayout {
    QString fonte;
    QString fonteItens;
    QString fonteObservacoes;
    int linhaAntes = 0;            // the running line before the first item
    std::span<const Posicao> item; // the item's columns, relative to its line
    int colunaDescricao = 0;
    int larguraDescricao = 0; // 0: the description whole, as stored
    int pecasDescricao = 1;
    bool descricaoLimpa = true; // without accents, joined into one line
    int colunaCorpo = 0;
    int larguraCorpo = 0;
    int pecasCorpo = 0;
    int colunaQ4 = 0;       // first piece of each tax-group observation
    int colunaQ4Demais = 0; // its further pieces
    int larguraQ4 = 0;
    int pecasQ4 = 0;
    // The freight note of a document whose freight the sender pays (TIPO_FRETE
    // 1 and FRETE above zero): `textoFrete` and the freight in `mascaraFrete`.
    bool notaFrete = true;
    int colunaFrete = 0;
    QString textoFrete;
    QString mascaraFrete;
    int limiteBranco = 0; // a blank line before the freight note while the count is below it
    int capacidade = 0;
};

// The body of a document does not fit its form: thrown before the document is placed.
class CapacidadeExcedida : public std::exception {};

} // namespace zelta::layouts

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

} // namespace zelta::layouts

namespace zelta::layouts {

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

namespace zelta::layouts {

// The rows of the maps one after another, as one map: a page's boxes and its
// foot voided together, a header in two parts printed again.
std::vector<Posicao> MapasJuntos(std::initializer_list<std::span<const Posicao>> mapas);

} // namespace zelta::layouts
