#pragma once
#include "payables/titles/U_Titulo_Pagar_TitulosNota.h"
#include "platform/core/Decimal.h"

#include <QString>
#include <optional>
#include <QVariant>

namespace zelta::db {
class DataSet;
class Query;
} // namespace zelta::db

// What both incoming-invoice families do alike with a note's totals: its
// value from the header, the discount and expenses spread over its items,
// the rounding residue, its weights, its generated tax rows and the ICMS a
// transfer note credits.
namespace zelta::detalhe_entrada {

// VALOR_TOTAL := products − discounts + freight + expenses + IPI + ICMS ST +
// services (empty as 0); the header goes into edit first. A failure is told
// to the clerk and the total shown stays; false then.
bool CalculaValorTotalNota(db::Query& nota);

struct TRateioNota {
    QVariant nota; // SEQUENCIAL_NOTA_ENTRADA
    core::Decimal descontos, despesas, totalProdutos, valorServico;
    // A note that transfers ICMS keeps the base of its "090" items.
    bool transferenciaIcms = false;
    // The residue item's cost lines also cover its retained ICMS ST.
    bool residuoComStRetido = true;
    // The discount the items were given (none when some item has its own):
    // only that leaves a residue; unset, the header's.
    std::optional<core::Decimal> descontoRateado;
    QString banco;
};
// Each item's share of the note's discount (none when an item has its own)
// and expenses, its ICMS recomputed and its manual taxation released, its
// financial distribution moved by the change; then the residue on the
// largest item and its cost lines, and the unit costs net of the discount.
// One transaction: a failure leaves every item as it was. An item another
// clerk changed meanwhile stops the whole spread.
void RateiaNotaNosItens(const TRateioNota& rateio);
// The residue part alone (inside the caller's transaction).
void AjustaResiduoRateioNota(const TRateioNota& rateio);

struct TPesosNota {
    bool algum = false; // some item is a product
    core::Decimal liquido, bruto;
};
// The note's net and gross weights from its product items; the unit in KG
// is read from the item's purchase unit, or with `unidadeDoMaterial` from
// its stock unit.
TPesosNota PesosNota(const QVariant& nota, bool unidadeDoMaterial, const QString& banco);

// "Processar": the note's generated tax rows replaced by the server's from
// its items (rows typed by hand stay), in one transaction: a failed
// generation leaves the old rows.
void GeraTributacaoNota(const QVariant& nota, const QString& banco);

// The standard remark of a tax row for its operation nature, tax type and
// taxation type: the company's own first, then the one for any company; an
// empty text (never null) when there is none.
QString ObservacaoImposto(const QVariant& natureza, const QVariant& tipoImposto, const QVariant& tipoTributacao,
                          const QVariant& empresa, const QString& banco);

// The note's ICMS/IPI/PIS/COFINS/ISS rows as the taxes tab lists them
// (:SEQUENCIAL_NOTA_ENTRADA; :FRETE 1 leaves ISS out), and the statements
// that write a row typed there.
extern const char* const kSqlTributacaoNota;
extern const char* const kSqlExcluiTributacao;
extern const char* const kSqlInsereTributacao;
extern const char* const kSqlAlteraTributacao;

// The kind of entry nature (NATUREZA_OPERACAO.TIPO_NATUREZA) the nature
// search offers for the note's states: "DE" within the state, "EI" from
// abroad, "FE" from another state; empty (any) on a freight note.
QString TipoNaturezaPesquisa(const QString& ufEmpresa, const QString& ufParceiro, bool frete);
// The search's statement over the entry natures of that kind (any when
// empty), its columns "Descrição" and "Código"; the search orders it.
QString SqlPesquisaNatureza(const QString& tipo);

// The note's other taxes (withheld and the like: taxation type 1, not the
// ICMS/IPI grid's for a Brazilian company unless on a freight note), with
// their tax type's rules and withholding code (:SEQUENCIAL_NOTA_ENTRADA,
// :CODIGO_PAIS, :FRETE), and the statements that write a row typed by hand
// (deleted with kSqlExcluiTributacao).
extern const char* const kSqlOutraTributacao;
extern const char* const kSqlInsereOutraTributacao;
extern const char* const kSqlAlteraOutraTributacao;

// An other-tax row about to be posted, as its dialog left it.
struct TOutraTributacao {
    QVariant tipoImposto;
    core::Decimal baseCalculo;
    QVariant codigoRetencao{};
    bool exigeCodigoRetencao = false; // the withholding-code panel is shown
    // Set by the check.
    bool zeraDestacado = false;
    QVariant idTipoRetencaoIrrf{};
};
// Checks an other-tax row of `nota` before it is posted: the type must be an
// entry tax of the country `pais` allowed for the note's category (for
// Brazil not one of the ICMS/IPI grid's), the withholding code present when
// asked for and permitted for the type, and a base not above the note's
// total unless the type's base is cumulative. Shows the failure and aborts.
void ValidaOutraTributacao(TOutraTributacao& linha, const db::Query& nota, int pais, const QString& banco);

// The note's own payable titles at their value and the titles linked to it
// at the part this note uses (:SEQUENCIAL_NOTA_ENTRADA), by due date.
extern const char* const kSqlTitulosPagarNota;
// The carrier's instalment rule for a note (:CATEGORIA, :CODIGO_FORNECEDOR):
// one row per instalment, or one row without instalment data when the
// issuer has no rule; GERA_TITULO_FRETE_AUTO 1 when the titles are the
// carrier's instalments.
extern const char* const kSqlVerificaTransportadora;
// A carrier-instalment note's titles go together, in one transaction: its
// own titles (and their cost lines) deleted, advance and contract titles
// only unlinked, its due-date links removed. `titulosLidos` are the keys the
// clerk's list of the note's titles shows: unless the list reads the same
// inside the transaction (a title or link another clerk added, moved or
// removed since), nothing is written and the usual changed error is raised.
void ExcluiTitulosParcelasNota(const QVariant& nota, const QVariantList& titulosLidos, const QString& banco);
// The keys of the titles `titulos` (a note's list) read; its current row is kept.
QVariantList TitulosLidos(db::DataSet& titulos);
// An advance or contract title taken off the note, in one transaction: only
// while it is still linked as the clerk read it (`notaLida`); a title another
// clerk unlinked or deleted since raises the usual changed/deleted error.
void DesvinculaTituloNota(const QVariant& titulo, const QVariant& notaLida, const QVariant& nota,
                          const QVariant& fornecedor, const QString& banco);

// True when every withheld tax of the note that makes payable titles has its
// title setup for the note's company; otherwise lists the missing types to
// the clerk and returns false.
bool ValidaImpostosRetidosTitulos(double nota, const QString& banco);
// What the note's withheld taxes take off its own title: those that make no
// title of their own, and those whose title counts against the note's value.
core::Decimal ImpostosRetidosNota(double nota, const QString& banco);

// What a note's payable titles already cover (the payables' own rule): a
// second "Adiciona", or another clerk's, is offered only the rest.
using titulos_pagar::ValorTitulosDaNota;

// The ICMS an ICMS-transfer note credits (0 for a key ≤ 0 or without rows).
core::Decimal ValorNotaTransferenciaICMS(double sequencialNotaEntrada, const QString& banco);

// The header's products total, discounts and accessory expenses as the items
// were spread from them, or as the clerk typed them now.
struct TTotaisRateio {
    core::Decimal produtos, descontos, despesas;
};
enum class TRespostaRateio {
    SemProdutos, // expenses without products or services: refused, its message shown
    Nenhuma,     // nothing changed, nothing to spread, or no items: the items stay
    Desfeita,    // the clerk keeps the manual taxation: the header is back at `antes`
    Reprocessa,  // the items take the header's new values
};
// What a change of the header's totals does to the note's items: refuses
// expenses on a note without products or services ("Para informar despesas
// acessórias o campo Valor Produtos deve ser maior que zero!"), and asks
// before a spread that drops taxation changed by hand; a "no" puts the
// header's three fields back.
TRespostaRateio DecideRateioItens(db::DataSet& nota, const TTotaisRateio& antes, const TTotaisRateio& agora,
                                  const QString& banco);

} // namespace zelta::detalhe_entrada
