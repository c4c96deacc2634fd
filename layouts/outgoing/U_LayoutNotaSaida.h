#pragma once
// The frame of the outgoing-invoice layouts: the run every member shares
// (company dispatch, billing method, page set-up, the selection appended to
// the window's print SQL in invoice-number order, one job per invoice on the
// port of its billing type, a failure closing the job) and the numbering at
// print. An invoice another workstation numbered meanwhile leaves no paper
// (its own job, or its pages of the shared job, are dropped), the run goes on
// and the clerk is told which invoices went out under which numbers. A
// member is its data and the code that prints one invoice.
#include "layouts/DescricaoLayout.h"
#include "layouts/NotaParaImprimir.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"

#include <span>

namespace zelta::layouts {

struct LayoutNotaSaida {
    using Repasse = DescricaoLayout::Repasse;
    // A company whose invoices another member prints, chosen per invoice by
    // the invoice's own company (not the grid row's): that member's page,
    // set-up and printing take the invoice; the rest print here.
    struct MembroEmpresa {
        int empresa;
        const LayoutNotaSaida& (*layout)();
    };

    print::RDprint NotaParaImprimir::*impressora = &NotaParaImprimir::RDprint;
    // The member's description: its page and port are set on the component
    // before each job, its dispatch decides who prints, its numbering rule
    // numbers each invoice (NumeroNotaSaida).
    DescricaoLayout descricao;
    // Program tag of the port query; empty: the member does not choose the port.
    QString tagPorta;
    bool portaPorFaturamento = false;
    // Where the selection comes from: key 0 of ZELTA.CLAUSULA_IN appended to
    // sql_impressao, or the window's clausula_in inside the member's own SELECT
    // (`sqlProprio` ends with "... IN (", `ordemPropria` follows the list).
    enum class Selecao { Chave0, ClausulaIn } selecao = Selecao::Chave0;
    QString sqlProprio;
    QString ordemPropria;
    // One job for the whole run (a new page per invoice) instead of one per invoice.
    bool umTrabalho = false;
    // The printer dialog first; not confirmed, the run ends with nothing printed.
    bool dialogoImpressora = false;
    // The kit's set-up dialog after each Abrir; with `setupObrigatorio` a refusal
    // aborts even when the component has no cancel event.
    bool setup = false;
    bool setupObrigatorio = false;
    // Preview set on the component before the job (unset: as the component stands).
    std::optional<bool> preview;
    // Members by the printed invoice's company (one job per invoice only).
    std::span<const MembroEmpresa> membrosPorNota = {};
    // Set: the description's invoice source "nota" reads the print query's row
    // through ValorNotaSaida and the member's own computed columns; once the
    // query is open the run declares those columns and checks the description
    // (named `layout` in the refusal) before anything prints.
    struct ColunasNota {
        QString layout;
        QStringList calculadas;
    };
    std::optional<ColunasNota> colunasNota;
    // Prints the current row of Q_Imprime_Nota (blocks and write-back); the job is open.
    std::function<void(NotaParaImprimir&, print::RDprint&)> imprimeNota;
    // Instead of imprimeNota, for a member with one job per invoice whose
    // write-back waits for the printer: prints the current row and answers
    // its write-back (empty: none), run once the invoice's job reaches the
    // printer, never for a preview closed unprinted.
    std::function<std::function<void()>(NotaParaImprimir&, print::RDprint&)> imprimeNotaGravaAoImprimir;
};

// Runs the member over the selection of the window held by *forma.
void ExecutaLayoutNotaSaida(NotaParaImprimir** forma, const LayoutNotaSaida& layout);
template <class Janela>
void ExecutaLayoutNotaSaida(Janela** forma, const LayoutNotaSaida& layout) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ExecutaLayoutNotaSaida(&nota, layout);
}

// A value the members' position tables name, for the invoice on
// Q_Imprime_Nota's current row: the number being printed, the printed CFOP,
// the customer's formatted document and registration, the seal and order
// lines, the stub's customer (60 characters) and total; any other name is the
// print query's column.
QVariant ValorNotaSaida(NotaParaImprimir& janela, const QString& nome);
// A title's number under the invoice's new number: the number, then the old
// one from its first "-" on (what the write-back will store).
QString TituloRenumerado(double nota, const QString& antigo);

// The invoice's rows as the window's statements give them, for the invoice on
// Q_Imprime_Nota's current row. Items: Q_Item_Nota run with the text of
// Q_Item_Nota_Frig.
LinhasLayout LinhasItensNota(NotaParaImprimir& janela);
// The tax observations in Q_Observacao: Q_ObservacaoMarchant's text for a
// merchant or distributed load, Q_Observacao_MetodoC's otherwise.
bool ObservacaoMarchant(NotaParaImprimir& janela);
LinhasLayout LinhasObservacoesNota(NotaParaImprimir& janela);
// The ICMS summary (Q_Resumo).
LinhasLayout LinhasResumoNota(NotaParaImprimir& janela);
// The invoice's distinct tax classifications, CODIGO_CLASSIFICACAO and
// CLASSIFICACAO_FISCAL, under the member's program tag.
LinhasLayout LinhasNcmNota(const QString& tag, const QVariant& sequencialNota);
// The four above as the description's row sources "itens", "observacoes",
// "resumo" and "ncm"; the items, once read, are kept in `itens` for the
// member's own steps (freight type, price list, receipt).
void InsereLinhasNotaSaida(DadosLayout& dados, NotaParaImprimir& janela, const QString& tag, LinhasLayout& itens);

// The series a member's own write-back stores: the company's when its sales
// parameters control the numbering, else "1".
QString SerieImpressao(const QString& tag, const QVariant& empresa);
// A member's own write-back: the invoice printed under the series, and the
// order's print date, in one block that commits.
void GravaNotaImpressa(const QString& tag, const QVariant& sequencialNota, const QVariant& sequencialPedido,
                       const QString& serie);

// The own write-back of the invoice on the print query's current row, to run
// once its job prints: empty for an invoice printed before ("I"). The
// company's series is read now.
std::function<void()> GravacaoNotaImpressa(const db::DataSet& nota);
// The SUFRAMA exemption of the invoice: its category validates SUFRAMA and
// the customer's registration is valid on the emission date.
bool IsentoSuframa(const db::DataSet& nota);
// The carrier's tax id: "." as stored, else by the carrier's kind ("J" a
// CNPJ, "F" a CPF, any other as stored).
QString CgcTransportadoraFormatado(const db::DataSet& nota);

// The print conditions the full-page forms share, over the invoice on the
// print query and the body row being printed (both read when a condition is
// asked, so they must outlive the set): "suframa", "estrangeiro",
// "primeiraOrdem" (the load's first order), "descontoSuframa", "freteZerado"
// and "inscricaoTransportadora".
Condicoes CondicoesNotaSaida(NotaParaImprimir& j, const db::DataSet& nota, const QVariantHash& linhaAtual);

// The window's clausula_in checked to be ids separated by commas (it goes into SQL text).
QString ListaIdsValidada(const QString& lista);

// 4 for species "NS" with category "99", 5 for "NA" with "150", 3 otherwise.
int TipoFaturamento(const QString& especie, const QString& categoria);
// The printer port of a billing type; without one the warning "Não há cadastro
// de porta para impressão para o tipo de faturamento." and the silent abort.
QString PortaTipoFaturamento(int tipo, const QString& tag);

// Numbering at print of one invoice. With form control 0 the number is the
// company's last plus one (the lock then held until gravaNumero or the end
// of the invoice); above 0 it is numero_nota_inicial as the window holds it.
class NumeroNotaSaida {
public:
    NumeroNotaSaida(NotaParaImprimir& janela, const RegraNumeracao& regra);
    // By the description's rule; a description without one is an error of the member.
    NumeroNotaSaida(NotaParaImprimir& janela, const DescricaoLayout& descricao);
    // The number this invoice prints; also left in numero_nota_inicial. An
    // invoice of Q_Imprime_Nota's row numbered by another workstation since
    // it was read throws NotaNumeradaPorOutro (nothing taken); the write-back
    // checks it again.
    double determina(int empresa, bool preview, const QString& situacao);
    // Writes back with Q_Atualiza_Nota (when the rule says so), commits, and
    // advances numero_nota_inicial under form control.
    void grava(double sequencialNota, double sequencialPedido, int empresa);
    // The same with the member's own write-back (given the number), in the
    // unit of work that holds the numbering lock.
    void grava(int empresa, const std::function<void(double nota)>& escrita);
    // Whether this invoice is written back (known after determina).
    bool gravaNota() const { return grava_; }

private:
    NotaParaImprimir& janela_;
    RegraNumeracao regra_;
    NumeracaoImpressao numeracao_;
    NotaLida lida_;
    bool grava_ = false;
};

} // namespace zelta::layouts
