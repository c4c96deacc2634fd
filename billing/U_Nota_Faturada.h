#pragma once
// The billed-invoices window TF_Nota_Faturada: the members its invoice print
// command and the outgoing-invoice layouts share. The layouts reach the
// window through the address of the form variable F_Nota_Faturada and read
// and change these members; the grid and the rest of the window come with
// the billed-invoices browser.
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QObject>
#include <QString>

namespace zelta {

class TF_Nota_Faturada : public QObject {
public:
    explicit TF_Nota_Faturada(QObject* owner = nullptr);
    ~TF_Nota_Faturada() override;

    // A row the clerk selected in the grid, with its situation's description.
    struct NotaSelecionada {
        double sequencialNotaSaida = 0;
        QString situacao;
    };
    // The grid's selected rows, in selection order.
    QList<NotaSelecionada> selecao;
    // The load whose invoices the grid lists.
    double romaneio = 0;

    // Print command: routes the selection (key 0 of ZELTA.CLAUSULA_IN for
    // companies of line of business "FRIG"/"SOAP", `clausula_in` for the
    // others, cancelled and denied invoices left out), asks the first form
    // number when forms are controlled, then runs the layout named in
    // imprime_nota_saida. A missing or unknown name shows "Não foi possível
    // executar a impressão da(s) nota(s)!"; a layout's failure goes on to the
    // caller and the grid is not refreshed.
    void b_imprime_notaClick();
    // Reads controla_formulario and opens the grid for the load.
    void FormShow();
    // Re-opens the grid for a load and returns to the invoice that was current.
    void Ativa_Query(double romaneio);
    // The printer components' cancel event: the silent abort.
    [[noreturn]] void RDprintCancel();
    // Blanks and the text, `largura` characters in all; a longer text unchanged.
    QString RetRec(const QString& texto, int largura) const;

    db::Query Q_Nota_Fiscal;   // the grid: the load's invoices
    db::Query Q_Imprime_Nota;  // the print query, rebuilt by the layouts from sql_impressao
    db::Query Q_Item_Nota;     // item query, given its SQL by the layouts
    db::Query Q_Observacao;    // tax observations, given its SQL by the layouts
    db::Query Q_Parametros;    // the company's sales parameters
    db::Query Q_Atualiza_Nota; // write-back: printed, numbered, titles renumbered, the company's last number
    db::Query Q_Atualiza_Titulo;
    // Write-back with the category's series and species, and the current-account
    // documents; the caller's unit of work commits it.
    db::Query Q_Atualiza_NotaC;

    // Sources of SQL text the layouts copy into Q_Item_Nota and Q_Observacao; never opened themselves.
    db::Query Q_Item_Nota_Frig;     // body rows of an invoice: products, then text rows by kind
    db::Query Q_ObservacaoMarchant; // the items' ICMS-group observations cut to 145
    db::Query Q_Observacao_MetodoC; // the same cut to 450
    // Counts kept open for the load (FormShow): marchant orders and distribution.
    db::Query Q_VerificaMarchant;
    db::Query Q_VerificaDistribuicao;
    db::Query Q_Frete;           // freight price type of the customer's city
    db::Query Q_Resumo;          // ICMS summary by nature of operation
    db::Query Q_VerificaPauta;   // a product's price in a price table, when above 0
    db::Query Q_VerificaReducao; // a product's ICMS rate and reduction for an order
    db::Query Q_Fatura;          // the invoice's receivable titles

    print::RDprint RDprint{QStringLiteral("RDprint")};
    print::RDprint RDprint1{QStringLiteral("RDprint1")};
    print::RDprint RDprint2{QStringLiteral("RDprint2")};
    print::RDprint RDprint3{QStringLiteral("RDprint3")};
    print::RDprint RDprint4{QStringLiteral("RDprint4")};

    ui::PrintDialog PrintDialog1;

    // Trade bills. The trade-bill layouts reopen Q_Impressao_Duplicata with the
    // text of sql_impressao_duplicata (one of the SQL sources below), followed
    // by their selection and order lines, and print on RDPrintDup.
    db::Query Q_Impressao_Duplicata;
    db::Query Q_Impressao_Duplicata_MetodoC; // titles of any species, customer of the title; never opened itself
    print::RDprint RDPrintDup{QStringLiteral("RDPrintDup")};
    QString sql_impressao_duplicata;
    // Reset by every trade-bill caller, so that a layout that asks the special
    // conditions asks them once per run.
    bool VerificouCondEspeciais = false;
    QString CondEspeciais;

    QString sql_impressao;
    QString clausula_in;
    QString extenso;
    double controla_formulario = 0;
    double numero_nota_inicial = 0;
};

// The form variable whose address the layouts receive.
extern TF_Nota_Faturada* F_Nota_Faturada;

// Signature of an outgoing-invoice layout export.
using LayoutNotaSaidaFn = void (*)(TF_Nota_Faturada** forma);

} // namespace zelta
