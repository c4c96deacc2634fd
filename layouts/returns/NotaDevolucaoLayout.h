#pragma once
// The frame every return-invoice layout runs on: a customer return
// (ZELTA_VEN.DEVOLUCAO_CLIENTE) printed as the firm's incoming invoice on one
// plant's pre-printed form. Built on the stand-alone invoice frame: the same
// entry contract (owner, printer), members table, working values of the
// document being printed and limit message; its own queries, run, sheet of a
// refusing form and write-back. A member gives its page, its sheet as data
// and code only where it differs.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"

#include <QObject>

#include <functional>
#include <initializer_list>
#include <span>

namespace zelta::layouts {

// The entry of a return layout: the calling return window as owner, and its
// dot-matrix component, on which the layout opens its one job.
using EntradaNotaDevolucao = void (*)(QObject* owner, print::RDprint* impressora);

// How a member hands the run to another plant's form by the company of the
// calling window's current return (its outgoing invoices' company).
// Direto: a failing lookup reaches the caller before anything is printed.
// Guardado: a failing lookup warns and this member prints.
enum class DespachoDevolucao { Nenhum, Direto, Guardado };

// One row of the family's table.
struct MembroNotaDevolucao {
    const char* nome;
    const char* rotina;
    const char* exportacao;
    PaginaLayout pagina;
    const char* tag;  // the program tag after each query's first keyword ("" none)
    int capacidade;   // item and observation lines before the limit message; 0: the body carries over
    DespachoDevolucao despacho = DespachoDevolucao::Nenhum;
};
std::span<const MembroNotaDevolucao> MembrosNotaDevolucao();
// The member of that name (throws for an unknown one).
const MembroNotaDevolucao& MembroNotaDevolucaoPorNome(const char* nome);

// --- Shared queries -------------------------------------------------------------

// How a member numbers a return. Proprio: the incoming invoice's number.
// ControleFormulario: under form control 0, the company's next number,
// reserved before the form and written back after it. AntesDoFormulario:
// the company's next number (one that would print as "000000" skipped) and
// the write-back, in one unit of work before the form. Only a return still
// to print whose incoming invoice is neither "I" nor "C" takes a number; any
// other prints the incoming invoice's number.
// ControleFormularioSerie: under form control 0, the greater of the company's
// next number and the next number of its series-6 invoices, reserved before
// the form and written back after it.
// ControleFormularioSemZeros: under form control 0, the company's next
// number, one that would print as "000000" skipped.
enum class NumeroDevolucao { Proprio, ControleFormulario, AntesDoFormulario, ControleFormularioSerie, ControleFormularioSemZeros };

// One return of a run to write back: its number, whether the run drew it,
// and its incoming invoice's situation.
struct GravacaoDevolucao {
    QVariant id;
    double nota = 0;
    int empresa = 0;
    bool numerada = false;
    QString situacaoNota;
};

// What a member changes in the family's run and return query.
struct VariacaoDevolucao {
    QString tag;
    bool horaEntrada = true;  // HORA_ENTRADA, the server's time of the printout
    bool tipoNota = true;     // DEVOLUCAO_CLIENTE.TIPO_NOTA
    bool substituicao = true; // BASE_ICMS_SUBSTITUICAO and IMPOSTO_ICMS_SUBSTITUICAO
    // The return's own observation (OBSERVACAO) instead of the incoming invoice's.
    bool observacaoDaDevolucao = false;
    // No sum of the returned quantities: QUANTIDADE_VOLUMES 0.
    bool volumesZero = false;
    // The kind of the carrier's entity (TIPO_PESSOA_TRANSP).
    bool tipoPessoaTransportadora = false;
    // The window's print dialog first: a refusal ends the run with no effect.
    bool dialogo = false;
    bool setup = true;       // the kit's set-up dialog after Abrir
    bool propriedade = true; // the window's rural property replaces the address
    // A member's own return query (with `comPropriedade` as SqlDevolucoes) and item query.
    std::function<QString(bool comPropriedade)> sqlDevolucoes = {};
    QString sqlItens = {};
    NumeroDevolucao numero = NumeroDevolucao::Proprio;
    // The write-back decided by the incoming invoice's situation (SITUACAO)
    // instead of the return's (SITUACAO_DEVOLUCAO).
    bool situacaoDaNota = false;
    // A member whose texts run past its declared columns widens the page to them.
    int colunasMinimas = 0;
    // The run's write-backs and numbers are one unit of work, committed once
    // every return is laid out and before the job is sent; a refusal or an
    // error writes nothing and discards the job. Numbers drawn in the run
    // follow one another under each company's numbering lock.
    bool unidadeDaCorrida = false;
    // The job is shown in the kit's preview when it ends.
    bool preview = false;
    // A return already printed prints the number stored with it
    // (NUMERO_NOTA_ENTRADA) instead of the incoming invoice's.
    bool reimprimeNumeroGravado = false;
    // The write-back marks the return "I" and nothing else, unless its
    // incoming invoice is cancelled ("C").
    bool gravaSoSituacao = false;
    // The customer's name and tax id as the customer record holds them
    // (CLIENTE.RAZAO_SOCIAL, CLIENTE.CGC) instead of the entity's.
    bool clienteDoCadastro = false;
    // The order of the returns ("" as the database returns them).
    QString ordem = {};
    // The customer's SUFRAMA validity (DATA_VALIDADE_SUFRAMA).
    bool validadeSuframa = false;
    // Which returns take a number from the company (by their row of the
    // return query); empty: a return not yet printed whose incoming invoice
    // is neither "I" nor "C". Form control still applies.
    std::function<bool(const QVariantHash& devolucao)> numeraDevolucao = {};
    // The member's own write-back of each return of a run that is one unit,
    // inside that unit; empty: the family's.
    std::function<void(const GravacaoDevolucao&)> gravacao = {};
};
// The company of a return's outgoing invoices (bind :ID_DEVOLUCAO_CLIENTE).
QString SqlEmpresaDevolucao(const QString& tag);
// The outgoing invoices a return sends back: number and issue date.
QString SqlNotasReferenciadas(const QString& tag);
// The rural property's address, "0" for each value it lacks (bind :propriedade).
QString SqlPropriedadeDevolucao(const QString& tag);
// The returns listed under key 0. With `comPropriedade` the recipient's six
// address columns are the binds :PROP_ENDERECO, :PROP_BAIRRO,
// :PROP_INSCRICAO, :PROP_CIDADE, :PROP_CEP and :PROP_UF instead of the
// customer's: a property's text never becomes part of the statement.
QString SqlDevolucoes(const VariacaoDevolucao& v, bool comPropriedade);
// The return's items and the discounts of its outgoing invoices (bind
// :ID_DEVOLUCAO_CLIENTE), by product code then item ("ORDER BY 11, 1"), or,
// `porDescricao`, by description with each row's count of rows (QTD_ITENS).
QString SqlItensDevolucao(const QString& tag, bool porDescricao = false);
// What a member adds to the family's item query.
struct VariacaoItens {
    bool ipi = false;                // the outgoing item's VALOR_IPI and the product's ALIQUOTA_IPI
    bool regimeDecreto49113 = false; // a tax-group note flagged for that regime only for a client flagged for it
    bool observacoesCorpo = false;   // the referenced invoices' body observations, pieces of 130, as rows
};
QString SqlItensDevolucao(const QString& tag, const VariacaoItens& v, bool porDescricao = false);
// The returned items alone, without discount rows, in item order. The total
// is weight times price for products sold by KG unless `porQuantidade`;
// with `ipi` the outgoing item's ALIQUOTA_IPI and VALOR_IPI.
QString SqlItensSemDescontos(bool porQuantidade, bool ipi);
// The number as the forms print it: its plain decimal text.
QString TextoNumero(double numero);
// The carrier's tax id by its entity's kind: "." as stored, a company's in
// the CNPJ form, a person's in the CPF form, any other as stored; an id
// without a digit prints nothing.
QString DocumentoTransportadora(const QString& cgc, const QString& tipoPessoa);

// --- Dispatch -------------------------------------------------------------------

// The company of the calling window's current return; 0 when it has no
// outgoing invoice. A window without a current return or a database error throws.
int EmpresaDevolucaoCorrente(const QObject* owner, const QString& tag);
struct RepasseNotaDevolucao {
    int empresa;
    EntradaNotaDevolucao layout;
};
// The Glacen rule: company 4 to the Ravelo plant, 5 to the Tavesso plant.
std::span<const RepasseNotaDevolucao> RepassesDevolucaoGlacen();
// The Frezzo rule: company 6 to the Frezzo_Quimica plant.
std::span<const RepasseNotaDevolucao> RepassesDevolucaoFrezzo();
// The member's dispatch: the plant's layout for the current return's
// company, then the silent abort; nothing when no plant takes it.
void RepassaNotaDevolucao(const MembroNotaDevolucao& membro, std::span<const RepasseNotaDevolucao> repasses,
                          QObject* owner, print::RDprint* impressora);
// The warning of a company that cannot be read.
inline const QString kNotaNaoEncontrada = QStringLiteral("Nota Fiscal não encontrada para impressão.");
inline const QString kCaptionAdvertencia = QStringLiteral(".:: Advertência ::.");
void AvisaNotaNaoEncontrada();

// --- The run ---------------------------------------------------------------------

// The return being printed: its row of the return query (NUMERO the number
// printed, DOCUMENTO the masked tax id), its rows of the item query and its
// outgoing invoices, and the row and line counters of its form.
struct DevolucaoCorrente : NotaAvulsaCorrente {
    DevolucaoCorrente(print::RDprint& r, QVariantHash l) : NotaAvulsaCorrente{r, std::move(l), 0, {}, {}} {}
    LinhasLayout itens;
    LinhasLayout referenciadas;
    QString observacao; // the invoice observations in one trimmed line
    int linhaAtual = 0; // the form row of the line being printed
    int linhas = 0;     // item and observation lines of the form (or of its page)
    QVariant id() const { return linha.value(QStringLiteral("ID_DEVOLUCAO_CLIENTE")); }
};

// The rows an item-query row takes: one, and one per carriage return of an
// observation row.
int LinhasItemDevolucao(const QVariantHash& item);
// The pieces of `largura` the observation text takes.
int PartesObservacaoDevolucao(const QString& observacao, int largura);
// The kind of an item-query row.
enum class TipoItemDevolucao { Produto, Desconto, Observacao };
TipoItemDevolucao TipoItem(const QVariantHash& item);

// Runs a member over the returns under key 0: page set-up, one job and the
// kit's set-up (a refusal ends the run with nothing written), the property
// lookup, each return placed by `imprime`, then written back when it is
// neither "I" nor "C" (situation "I", its number, the company's sequence
// brought up to it, never lowered, in one unit of work), a new form between
// returns, and the job's end. A return the member refuses (CapacidadeExcedida)
// shows the limit message, the forms before it go out, and the run ends with
// the silent abort. An error discards the job and reaches the caller.
void ExecutaNotaDevolucao(const MembroNotaDevolucao& membro, const VariacaoDevolucao& v, QObject* owner,
                          print::RDprint& impressora, const std::function<void(DevolucaoCorrente&)>& imprime,
                          bool porDescricao = false);

// --- A return's sheet described ----------------------------------------------------

// The sources every return's description may read: kFonteDevolucao, the
// return's row with the computed columns of NotaAvulsaCorrente and
// NUMERO_TEXTO (the number as the forms print it) and OBSERVACAO_LINHA (the
// invoice observations in one trimmed line), OBSERVACAO_PRIMEIRA and
// OBSERVACAO_SEGUNDA (that line on a one-row form: up to 120 characters
// whole on the first row, a longer one its first 150 there and the next 300
// on the second); kItensDevolucao, its item rows;
// kReferenciadasDevolucao, its outgoing invoices, each with TEXTO_REFERENCIA
// (TextoNotaReferenciada).
inline const QString kFonteDevolucao = QStringLiteral("devolucao");
inline const QString kItensDevolucao = QStringLiteral("itens");
inline const QString kReferenciadasDevolucao = QStringLiteral("referenciadas");
DadosLayout DadosDevolucao(const DevolucaoCorrente& d);
// The columns of kFonteDevolucao (the return's row as its query answered it,
// and the computed ones) and of kReferenciadasDevolucao declared on the
// description, so that a map naming another is refused before it prints.
void DeclaraColunasDevolucao(DescricaoLayout& descricao, const DevolucaoCorrente& d);
// The description with those declared and `fonte`, a member's source over the
// return's row, giving that row, kFonteDevolucao's computed columns and the
// member's own `calculadas`. Every return of a member comes from the same
// query: the first one declares them for all.
DescricaoLayout ComColunasDevolucao(DescricaoLayout descricao, const DevolucaoCorrente& d, const QString& fonte,
                                    std::initializer_list<const char*> calculadas);
// A source's column PARTE_OBSERVACAO_n: the n-th of the (at most `maximo`)
// pieces of `largura` the invoice observations take, empty past the last;
// null for any other column.
QVariant ParteObservacao(const DevolucaoCorrente& d, const QString& coluna, int largura, int maximo);
// The forms' box of referenced invoices described: "ENTRADA DEVOLUCAO
// REFERENTE A:" on `linha` at column 23, then up to four of them, one a row.
BlocoLayout BlocoNotasReferenciadas(int linha);
// The member's own sources, conditions and hooks of the return being printed.
using DadosMembroDevolucao = std::function<void(const DevolucaoCorrente& d, DadosLayout& dados)>;
// Runs a member whose sheet is its description: the family's run, each
// return printed by ImprimeDescricao over DadosDevolucao and the member's data.
void ExecutaDevolucaoDescrita(const MembroNotaDevolucao& membro, const VariacaoDevolucao& v, QObject* owner,
                              print::RDprint& impressora, const DescricaoLayout& descricao,
                              const DadosMembroDevolucao& dadosMembro = {}, bool porDescricao = false);

// --- A form without continuation ----------------------------------------------------

// The sheet of a form whose item area never continues: header rows, the item
// rows from the line after `linhaAntesItens` (product and discount rows as
// relative maps, observation rows broken at `colunaTextoItem`), an empty row,
// the invoice observations in pieces, the totals and carrier rows, the
// referenced invoices (heading at `linhaReferencias`, at most
// `maximoReferencias` after it) and what the member prints last.
struct FolhaDevolucao {
    std::span<const Posicao> cabecalho;
    int linhaAntesItens = 0;
    std::span<const Posicao> produto;
    std::span<const Posicao> desconto;
    int colunaTextoItem = 0;
    int larguraObservacao = 141;
    int colunaObservacao = 0;
    std::span<const Posicao> totais;
    int linhaReferencias = 0;
    int colunaReferencias = 0;
    int maximoReferencias = 0;
    std::span<const Posicao> final = {};
};
// The lines the form takes (items and observation pieces), checked against
// the member's capacity before anything of it is placed; then the sheet,
// printed from its description.
void ImprimeFolhaDevolucao(DevolucaoCorrente& d, const FolhaDevolucao& folha, int capacidade);
// The item rows with their kind as columns a band's kinds name: kItemProduto
// on a product row (which also carries its total as kItemTransporte, the
// value a form carries to its next page), kItemTexto on an observation row
// (its text without accents).
inline const QString kItemProduto = QStringLiteral("#PRODUTO");
inline const QString kItemTexto = QStringLiteral("#TEXTO");
inline const QString kItemTransporte = QStringLiteral("#TRANSPORTE");
LinhasLayout ItensPorTipo(const LinhasLayout& itens);
// One referenced invoice as the forms list it.
QString TextoNotaReferenciada(const QVariantHash& nota);
// A source over an item-query row.
FonteDados FonteItem(const QVariantHash& item);

// The pages a carried item area takes, each full page continuing on a new
// one: `capacidade` rows on the first page and one less once a carried total
// (printed only when it is above zero) has taken a row, for an area of more
// than `limite` rows. The page is checked before each row, or with
// `aposLinha` after it (a full last row then leaves a page for the totals).
int PaginasTransportadas(const LinhasLayout& itens, int capacidade, int limite, bool aposLinha);

// The carried-total lines the Frezzo and Primoza forms share: "A TRANSPORTAR"
// at column 28 and "DE TRANSPORTE" at column 10, the total after each.
extern const Posicao kATransportarDevolucao[2];
extern const Posicao kDeTransporteDevolucao[2];

} // namespace zelta::layouts
