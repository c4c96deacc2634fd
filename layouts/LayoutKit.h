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

// The text a row prints for the current data (the steps applied).
QString TextoPosicao(const Posicao& p, const FonteDados& dados);
QString AplicaFormato(const QVariant& valor, const std::vector<Passo>& formato);
// The characters of a text that fit the printer's page from the column to its
// right edge, in the text's pitch.
QString CabeAteBorda(const print::RDprint& impressora, int coluna, const QString& texto, print::Fontes fontes);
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
};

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
};

// One block, in print order. A block starts on `linha` (0: the running line)
// plus `deslocamento`, and the running line moves there, except for the
// one-line blocks Texto and Folha, which leave it; a Partes block whose source
// brings no rows does nothing at all.
struct BlocoLayout {
    enum Tipo {
        Mapa,        // `mapa` over the single-row `fonte`, relative rows from the start line
        Texto,       // `texto` at the start line and `coluna`
        Lista,       // `texto` and the rows' `campo` joined by `separador`, cut to `largura` (0: whole)
        Partes,      // each row's `campo` joined and printed in `partes`, the line advancing per piece
        Pares,       // "`campo`-`campo2`" of up to `maximo` rows, `porLinha` a line, `passo` columns apart
        Vencimentos, // `texto` and the rows' dates: one alone, several each after " / "; cut to `largura`
        Resumo,      // heading `texto` (if any) at the start line, then each row (at most `maximo`,
                     // 0: all) by `mapa` on the next line
        Folha,       // "Folha P / P" when the band made more than one page
        Linha,       // only moves the running line
        Capacidade,  // more body lines than `maximo`: the message `texto` and the silent abort
        Gancho,      // the member's hook named `gancho`
        Fluxo,       // each row's `mapa` texts joined by `separador`, flowing along the line from
                     // `coluna`, `passo` blanks apart; a text that would end past `largura` starts the
                     // next line at `coluna`
        Colunas,     // row i of the first `colunas.size()` rows by `mapa` (relative rows from the
                     // start line), its columns moved right by `colunas[i]`
        Vagas,       // row i of the first `vagas.size()` rows by its own slot's map `vagas[i]`
                     // (relative rows from the start line): a form's boxes that are not evenly spaced
        Palavras,    // each row's `campo` in one line, broken after blanks into lines of `largura`
                     // (QuebraPalavras), one a line at `coluna` from the start line, in `fontes`;
                     // with `maximo`, no line past line `maximo`
        Colocados    // each row by `mapa` on the line of its column `campo`, the map's columns moved
                     // right by its column `campo2` (ImprimeColocados)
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
    bool sempre = false;    // Resumo: the heading even without rows
    std::vector<int> colunas = {}; // Colunas: where each row's columns start
    std::vector<std::span<const Posicao>> vagas = {}; // Vagas: each row's map
    bool soNumerosFolha = false;   // Folha: "01 / 02", without the word "Folha"
    print::Fontes fontes = {};     // Palavras: the pitch of its lines
    int linhaMinima = 0;           // the block starts on this line at the earliest (0: anywhere)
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
// The sources a sheet band's foot reads: the sheet's sums, and the band row
// the run stands on.
inline const QString kFonteFolha = QStringLiteral("folha");
inline const QString kFonteLinha = QStringLiteral("linha");
// What a carried-total band's carry maps read: the carried TOTAL.
inline const QString kFonteTransporte = QStringLiteral("transporte");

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
