#pragma once
// An invoice to print: what the outgoing-invoice and trade-bill layouts read
// and write of the window that holds the billed invoices. The window (the
// billed-invoices browser) carries these members; the layouts know only this
// toolkit type, so they build without the billing window and the window
// dispatches to them by export name.
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Dialogs.h"

#include <QString>

#include <concepts>

namespace zelta::layouts {

class NotaParaImprimir {
public:
    // The queries on the window's database.
    explicit NotaParaImprimir(const QString& banco)
        : Q_Nota_Fiscal(banco, QStringLiteral("Q_Nota_Fiscal")),
          Q_Imprime_Nota(banco, QStringLiteral("Q_Imprime_Nota")),
          Q_Item_Nota(banco, QStringLiteral("Q_Item_Nota")),
          Q_Observacao(banco, QStringLiteral("Q_Observacao")),
          Q_Parametros(banco, QStringLiteral("Q_Parametros")),
          Q_Atualiza_Nota(banco, QStringLiteral("Q_Atualiza_Nota")),
          Q_Atualiza_NotaC(banco, QStringLiteral("Q_Atualiza_NotaC")),
          Q_Item_Nota_Frig(banco, QStringLiteral("Q_Item_Nota_Frig")),
          Q_ObservacaoMarchant(banco, QStringLiteral("Q_ObservacaoMarchant")),
          Q_Observacao_MetodoC(banco, QStringLiteral("Q_Observacao_MetodoC")),
          Q_Frete(banco, QStringLiteral("Q_Frete")),
          Q_Resumo(banco, QStringLiteral("Q_Resumo")),
          Q_VerificaPauta(banco, QStringLiteral("Q_VerificaPauta")),
          Q_VerificaReducao(banco, QStringLiteral("Q_VerificaReducao")),
          Q_Fatura(banco, QStringLiteral("Q_Fatura")),
          Q_VerificaMarchant(banco, QStringLiteral("Q_VerificaMarchant")),
          Q_VerificaDistribuicao(banco, QStringLiteral("Q_VerificaDistribuicao")),
          Q_Impressao_Duplicata(banco, QStringLiteral("Q_Impressao_Duplicata")),
          Q_DuplicataSemTitulo(banco, QStringLiteral("Q_DuplicataSemTitulo")),
          Q_Titulo_Observacao(banco, QStringLiteral("Q_Titulo_Observacao")),
          Q_Impressao_Duplicata_Agrelon(banco, QStringLiteral("Q_Impressao_Duplicata_Agrelon")),
          Q_Item_Nota_MetodoC(banco, QStringLiteral("Q_Item_Nota_MetodoC")),
          Q_PesoNota(banco, QStringLiteral("Q_PesoNota")),
          Q_Item_Pedido(banco, QStringLiteral("Q_Item_Pedido")),
          Q_Obs_Agrelon(banco, QStringLiteral("Q_Obs_Agrelon")),
          Q_Item_Nota_Aurelca(banco, QStringLiteral("Q_Item_Nota_Aurelca")),
          Q_Item_Nota_Geral(banco, QStringLiteral("Q_Item_Nota_Geral")),
          Q_TituloNota(banco, QStringLiteral("Q_TituloNota")),
          Q_PesquisaEmpresa(banco, QStringLiteral("Q_PesquisaEmpresa")) {}
    virtual ~NotaParaImprimir() = default;
    NotaParaImprimir(const NotaParaImprimir&) = delete;
    NotaParaImprimir& operator=(const NotaParaImprimir&) = delete;

    db::Query Q_Nota_Fiscal;   // the grid: the load's invoices
    db::Query Q_Imprime_Nota;  // the print query, rebuilt by the layouts from sql_impressao
    db::Query Q_Item_Nota;     // item query, given its SQL by the layouts
    db::Query Q_Observacao;    // tax observations, given its SQL by the layouts
    db::Query Q_Parametros;    // the company's sales parameters
    db::Query Q_Atualiza_Nota; // write-back: printed, numbered, titles renumbered, the company's last number
    // Write-back with the category's series and species, and the current-account
    // documents; the caller's unit of work commits it.
    db::Query Q_Atualiza_NotaC;

    // Sources of SQL text the layouts copy into Q_Item_Nota and Q_Observacao; never opened themselves.
    db::Query Q_Item_Nota_Frig;       // body rows of an invoice: products, then text rows by kind
    db::Query Q_ObservacaoMarchant;   // the items' ICMS-group observations cut to 145
    db::Query Q_Observacao_MetodoC;   // the same cut to 450
    db::Query Q_Frete;                // freight price type of the customer's city
    db::Query Q_Resumo;               // ICMS summary by nature of operation
    db::Query Q_VerificaPauta;        // a product's price in a price table, when above 0
    db::Query Q_VerificaReducao;      // a product's ICMS rate and reduction for an order
    db::Query Q_Fatura;               // the invoice's receivable titles
    db::Query Q_VerificaMarchant;     // merchant orders of the load
    db::Query Q_VerificaDistribuicao; // the load's distribution

    print::RDprint RDprint{QStringLiteral("RDprint")};
    print::RDprint RDprint1{QStringLiteral("RDprint1")};
    print::RDprint RDprint2{QStringLiteral("RDprint2")};
    print::RDprint RDprint3{QStringLiteral("RDprint3")};
    print::RDprint RDprint4{QStringLiteral("RDprint4")};
    ui::PrintDialog PrintDialog1;

    // Trade bills. The trade-bill layouts reopen Q_Impressao_Duplicata with the
    // text of sql_impressao_duplicata, followed by their selection and order
    // lines, and print on RDPrintDup.
    db::Query Q_Impressao_Duplicata;
    print::RDprint RDPrintDup{QStringLiteral("RDPrintDup")};
    // The bills of invoices without titles (one per instalment of the order's
    // payment condition), a source of SQL text the layouts fall back on.
    db::Query Q_DuplicataSemTitulo;
    // A title's observation rows; no statement of its own: a layout gives it one.
    db::Query Q_Titulo_Observacao;
    // The titles of species "CA" of the invoices under key 1 with the
    // collection columns Agrelon's form prints (its statement set by the window).
    db::Query Q_Impressao_Duplicata_Agrelon;
    // Reset by every trade-bill caller, so that a layout that asks the special
    // conditions asks them once per run.
    QString CondEspeciais;
    bool VerificouCondEspeciais = false;

    // Set by the window at creation, bound by the layouts: one row per item in
    // product-code order (the source of the item query's text under the
    // "METODO_E" billing method), and the items' net and gross weight.
    db::Query Q_Item_Nota_MetodoC;
    db::Query Q_PesoNota;
    // Set by the window at creation, bound by the layouts (SEQ_NOTA): the
    // invoice's items with their substitution ICMS, then its discounts, ICMS
    // groups' observations, own observation and retained substitution; and
    // the observations of the Agrelon form.
    db::Query Q_Item_Pedido;
    db::Query Q_Obs_Agrelon;
    // Set by the window at creation, copied into Q_Item_Nota by the Aurelca
    // form: the typed body lines with the item's own tax situation, ICMS rate
    // and unit and its group's nature of operation.
    db::Query Q_Item_Nota_Aurelca;
    // The same lines and the items' ICMS-group observations (the Vastoro form).
    db::Query Q_Item_Nota_Geral;
    // The order's titles numbered after the invoice, with their printed due date.
    db::Query Q_TituloNota;
    // The company's state and the invoice's (parameters codigo_empresa, sequencial_nota_saida).
    db::Query Q_PesquisaEmpresa;

    QString sql_impressao;
    QString sql_impressao_duplicata;
    QString clausula_in;
    double controla_formulario = 0;
    double numero_nota_inicial = 0;
    // The number the invoice on Q_Imprime_Nota's row is printed under: its
    // stored number until the numbering at print gives it another. The run
    // tells the clerk from it which invoice left under which number.
    double numero_impresso = 0;
};

// A layout prints from the window held by *forma, the address of the window's
// form variable. The exports receive the form variable of the window's own
// type; this is the window it holds seen as an invoice to print (null when
// either is null).
template <std::derived_from<NotaParaImprimir> Janela>
NotaParaImprimir* NotaDaForma(Janela** forma) {
    return forma ? *forma : nullptr;
}

} // namespace zelta::layouts
