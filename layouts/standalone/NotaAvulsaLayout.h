#pragma once
// The frame every stand-alone invoice layout runs on: the entry contract
// (owner, printer), the members table, the shared queries, the run skeleton,
// the number at print and the printed mark. A member gives its page map and
// the code where it truly differs.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"

#include <QDateTime>
#include <QObject>
#include <QVariantHash>

#include <functional>
#include <optional>
#include <span>

namespace zelta::layouts {

// The entry of a stand-alone layout: the owner of what it creates and the
// caller's dot-matrix component, on which it opens its one job.
using EntradaNotaAvulsa = void (*)(QObject* owner, print::RDprint* impressora);

// The kit's set-up dialog after Abrir, or the stand-alone window's print
// dialog first (before anything else, or once the invoices are read).
// SetupAntesQ1: the page set-up, Abrir and the kit's set-up dialog before
// the invoice query, so a refusal reads nothing.
enum class DialogoNotaAvulsa { Nenhum, Setup, ImpressaoAntes, ImpressaoAposQ1, ImpressaoAposQ1ESetup, SetupAntesQ1 };
// The stored number, the number at print (optionally skipping one that shows
// as "000000"), or the member's own rule.
// AntesDoFormulario: an invoice not yet printed is numbered before its form,
// in one unit of work (the numbering lock, the company's next number never
// ending in six zeros, the invoice marked "I" with the client's state and its
// number, its titles renumbered, the sequence set); a printed one keeps its
// number and writes nothing. After the form the situation is marked again.
enum class NumeroNotaAvulsa { Proprio, NaImpressao, NaImpressaoSaltaZeros, ProprioDoMembro, AntesDoFormulario };
// How a printed invoice is marked: the family's mark (situation "I" once,
// its titles renumbered and the company's sequence brought up to the number),
// or the situation alone on every print, with the series "U" under a form
// control other than 0.
// NumeradaAoImprimir is the family's mark written only once the job reached
// the printer (at once, or from the preview's print button), never for a
// preview closed unprinted.
// NumeroMantido is the family's mark, the invoice writing the number it has,
// with the company's sequence left alone.
enum class MarcaNotaAvulsa { Numerada, Situacao, NumeradaAoImprimir, NumeroMantido };

// One row of the family's table.
struct MembroNotaAvulsa {
    const char* nome;
    const char* rotina;
    const char* exportacao;
    PaginaLayout pagina;
    DialogoNotaAvulsa dialogo;
    NumeroNotaAvulsa numero;
    int capacidade;  // body lines before the limit message; 0: the body carries over
    const char* tag; // the program tag after each query's first keyword ("" none)
    MarcaNotaAvulsa marca = MarcaNotaAvulsa::Numerada;
};
// The members, in the family's order.
std::span<const MembroNotaAvulsa> MembrosNotaAvulsa();
// The member of that name (throws for an unknown one).
const MembroNotaAvulsa& MembroNotaAvulsaPorNome(const char* nome);

// --- Shared queries -------------------------------------------------------------

// What a member changes in the invoice query of the family's core.
struct VariacaoQ1 {
    QString tag;
    bool horaSaida = true;
    bool substituicao = true;
    bool substituicaoComoImposto = false; // VALOR_ICMS_SUBSTITUICAO named IMPOSTO_ICMS_SUBSTITUICAO
    bool empresa = true;                  // the company's name and SIF (the EMPRESA join)
    bool vendaOrgaoPublico = false;       // CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO
    bool nomeSemCodigo = false;           // NOME_CLIENTE the entity's name alone
    // The address and district of the rural property's description and
    // district, the entity's where the property has none.
    bool enderecoDescricaoPropriedade = false;
    // The carrier's person type (TIPO_PESSOA_TRANSP) from the carrier's entity.
    bool tipoPessoaTransportadora = false;
    // The client's entity an optional join: a client without one still prints.
    bool entidadeOpcional = false;
    // The invoice's freight rate (ALIQUOTA_FRETE) and rural property (ID_PROPRIEDADE_RURAL).
    bool freteEPropriedade = false;
    // The payment condition's and charge species' descriptions
    // (DESCRICAO_PAGAMENTO, DESCRICAO_ESPECIE_COBRANCA), both optional joins.
    bool condicaoEEspecie = false;
    // A member's own invoice query, whole, with its binds (empty: the core's).
    QString sqlProprio = {};
    QVariantHash parametros = {};
    // A run that stops sends the forms already placed instead of discarding
    // them, for a member whose invoices are numbered before they print.
    bool enviaFormulariosEmErro = false;
    // A member that sets no page of its own keeps the caller's, widened only
    // where it would cut the form's furthest row or column.
    int linhasMinimas = 0;
    int colunasMinimas = 0;
    // The preview on before the job opens (and so before its set-up).
    bool previewLigado = false;
    // The rural property under the agribusiness schema's name
    // (ZELTA_AGR.PROPRIEDADE_RURAL), its state registration in
    // INSCRICAO_ESTADUAL_CLIENTE and its address as `enderecoPropriedade` says.
    bool propriedadeAgricola = false;
    enum class EnderecoPropriedade { ComNumero, SemNumero, NomeEEndereco };
    EnderecoPropriedade enderecoPropriedade = EnderecoPropriedade::ComNumero;
    // The invoice's ISS (VALOR_ISS): each item's value at its ISS rate, summed.
    bool valorIss = false;
    // A member numbered before its form numbers only under form control 0;
    // under any other control (Null too) the stored number prints.
    bool numeraSoComControleZero = false;
};
QString SqlQ0();
QString SqlQ1(const VariacaoQ1& v);
QString SqlQ2(const QString& tag);
// `soMercadorias`: the goods rows alone (TIPO 'P'), with the constant 'I' as TIPO.
QString SqlQ3(const QString& tag, bool unidadeDoProduto = true, bool soMercadorias = false);
// `regimeDecreto49113`: a note marked for that tax regime only for a client
// marked for it; an unmarked note for every client.
QString SqlQ4(const QString& tag, bool regimeDecreto49113 = false);
// FROM and WHERE of the invoice's tax-group notes (bind :sequencial_nota).
QString SqlOrigemNotasGrupo();
QString SqlQ5(const QString& tag);
QString SqlQ6(const QString& tag);

// The greatest company among the selected invoices, whatever their origin; 0 for none.
int EmpresaDaSelecao();
// The rows of one per-invoice query bound to the invoice.
LinhasLayout LinhasDaNota(const QString& sql, const QString& parametro, const QVariant& nota);

// --- Shared rules ---------------------------------------------------------------

// The producer line's name: the Glacen firm's legal name for company 2, the
// Nova Véspera firm for company 6, the company's own otherwise.
QString NomeProdutor(int empresa, const QString& razaoSocialEmpresa);
inline const QString kRazaoSocialGlacen = QStringLiteral("GLACEN ALIMENTOS S.A.");
// The limit message of the members with a capacity.
inline const QString kMensagemCapacidade = QStringLiteral("A nota possui mais itens que o permitido!");
// The freight note of an invoice whose freight the sender pays: the text and the freight in its picture.
inline const QString kTextoFreteCif =
    QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ");
inline const QString kMascaraFreteCif = QStringLiteral("#,###,##0.00");
QString TextoFreteCif(const QVariant& frete);

// The number at print: the company's next number under the numbering lock,
// increased by one when it would print as "000000" and the member skips it.
double ProximoNumeroSaltandoZeros(double proximo, bool saltaZeros);

// The workstation's clock, for the forms that print its time of day (a
// test sets its own; an empty one restores the system's).
QDateTime HoraEstacao();
void DefineRelogioEstacao(std::function<QDateTime()> relogio);

// --- The run ---------------------------------------------------------------------

// One invoice being printed: its Q1 row, the number it prints, the masked tax
// id and the state registration as the forms print them.
struct NotaAvulsaCorrente {
    print::RDprint& impressora;
    QVariantHash linha;
    double numero = 0;
    QString documento;
    QString inscricao;
    // A column of the row, or one of the computed NUMERO, DOCUMENTO, INSCRICAO,
    // CFOP and FRETE_CAIXA (the freight box: FRETE for freight type 2, else "0,00").
    QVariant valor(const QString& coluna) const;
    FonteDados fonte() const;
    int empresa() const;
    QVariant sequencial() const;
};

// A member's description reads the invoice through the field source
// kFonteNota (its row and the computed columns above), and its additional
// observations through the row source kFonteAdicionais (one row whose
// OBSERVACOES_ADICIONAIS holds them; none when the invoice has none).
inline const QString kFonteNota = QStringLiteral("nota");
inline const QString kFonteAdicionais = QStringLiteral("adicionais");
DadosLayout DadosNotaAvulsa(const NotaAvulsaCorrente& nota);
// The description with the columns of kFonteNota declared: the invoice's row
// as its query answered it, the computed ones of NotaAvulsaCorrente::valor and
// those the member computes (`calculadas`), so that a map naming another is
// refused when the description is checked. Every invoice of a member comes
// from the same query: the first one declares them for all.
DescricaoLayout ComColunasDaNota(DescricaoLayout descricao, const NotaAvulsaCorrente& nota,
                                 std::initializer_list<const char*> calculadas = {});

// The invoice's body does not fit the form (CapacidadeExcedida, thrown by a
// member before it places the invoice): the run shows the limit message,
// ends the job with what was already placed (those invoices are marked) and
// ends with the silent abort.

// Runs a member over the selection: dialogs, the invoice query, the page
// set-up, one job, each invoice placed by `imprimeNota` and then marked
// printed when it was not yet, a new form between invoices, and the job's
// end. A refused set-up ends the run before anything is marked, whatever the
// component's cancel event does; an error discards the job and reaches the
// caller; marks already committed stay. A text past the form's columns is
// cut there, as the firm's printer cuts it.
void ExecutaNotaAvulsa(const MembroNotaAvulsa& membro, const VariacaoQ1& q1, print::RDprint& impressora,
                       const std::function<void(NotaAvulsaCorrente&)>& imprimeNota);
// A dispatching member's first step: the plant's layout for the selection's
// company, then the silent abort; false when no plant takes it.
struct RepasseNotaAvulsa {
    int empresa;
    EntradaNotaAvulsa layout;
};
// The Glacen rule: company 4 to the Ravelo plant, 5 to the Tavesso plant.
std::span<const RepasseNotaAvulsa> RepassesGlacen();
bool RepassaNotaAvulsa(std::span<const RepasseNotaAvulsa> repasses, QObject* owner, print::RDprint* impressora);

// The printed mark of one invoice: situation "I", its receivable titles
// renumbered after the number from their first "-", the company's sequence
// brought up to the number (never lowered), in one transaction. With
// `gravaNumero` the invoice also takes the number. An invoice another
// workstation marked meanwhile is left as it is (false).
bool MarcaNotaAvulsaImpressa(const QString& tag, const QVariant& sequencial, double nota, int empresa,
                             bool gravaNumero = false, const QString& database = QStringLiteral("Data_Base"),
                             bool sobeSequencia = true);
// The situation mark alone: situation "I", and with `serieUnica` the series
// "U", while the invoice is not cancelled and still in the situation it was
// read in (or marked already; without `situacaoLida`, a run that read none,
// any situation but cancelled). The statement only: the caller holds the
// transaction it belongs to. False, with nothing written, when another clerk
// cancelled or changed the invoice meanwhile.
bool MarcaSituacaoNotaAvulsa(const QVariant& sequencial, const std::optional<QVariant>& situacaoLida, bool serieUnica,
                             const QString& database = QStringLiteral("Data_Base"));
// The warning for invoices (their numbers) printed but left unmarked so.
QString AvisoNotaAvulsaNaoMarcada(const QStringList& notas);

} // namespace zelta::layouts
