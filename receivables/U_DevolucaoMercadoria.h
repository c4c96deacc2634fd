#pragma once
#include "platform/core/Decimal.h"

#include <QString>
#include <QVariant>

class QWidget;

namespace zelta {

// What the settlement and the collection instructions read of the goods
// return being processed: the customer, the company, whether the return is
// full, and the SQL text of the return's open titles. The text declares
// :EMPRESA, :LOCAL and :DATA_BASE and delivers the open-title columns of the
// settlement list; the settlement appends the customer and month conditions
// to it. The instructions read the titles statement (the bulk instruction
// list's columns over titles aliased T, taking :SEQUENCIAL_PEDIDO and ending
// inside its WHERE clause), the kind of return and its totals.
struct TF_DevolucaoMercadoria {
    int CodigoCliente = 0;
    int CodigoEmpresa = 0;
    bool DevolucaoIntegral = false;
    double SequencialPedido = 0;
    double IdDevolucaoPedido = 0;
    QString SqlTitulosAbertos;

    QString SqlTitulos;
    // 1: the orders of one distribution returned together.
    bool Agrupado = false;
    // 0 and 1 partial or integral, 3 and 4 bonus, 6 classification, 8 against another sale.
    int TipoDevolucao = 0;
    // 0 partial, 1 integral.
    int ParcialIntegral = 0;
    // The classification box: a kind-0 return counts as classification.
    bool Classificacao = false;
    // COMPOSICAO of the return: "O" makes the price-excess discount the complement.
    QString Composicao;
    core::Decimal TotalDesconto, TotalDesconto2, TotalValorIcmsSt, TotalGeral, DescontoSobrepreco;
    // Of the company's financial parameters.
    QVariant CodigoInstrucaoIntegral, CodigoInstrucaoParcial, ClassificacaoSemEnvio, CodigoBonificacao,
        DevolucaoOutraVendaSemEnvio;
};

// The return being processed, set by whoever holds the return (nullptr when none).
extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;

// The open titles of a return's customer in any of the user's companies: the
// settlement list's own statement, with a local company of 0 meaning any.
QString SqlTitulosAbertosDevolucao();

// The wizard's "&Baixa Título": opens the settlement in return mode on the
// return in F_DevolucaoMercadoria (every company, base date today, the
// return's customer fixed), modally, and releases it. Without a return it
// says so and opens nothing.
void B_BaixaTituloClick(QWidget* assistente);

// The bulk instruction list's columns over the open titles of a returned
// order (:SEQUENCIAL_PEDIDO), as the goods return hands them to the window.
QString SqlTitulosInstrucaoDevolucao();

// The wizard's "&Instrução": the bulk instructions in return mode on the
// return's titles, the instruction preset by the return's kind, the search
// fixed. Without a return it says so and opens nothing.
void B_InstrucaoClick(QWidget* assistente);
// The wizard's instruction button of the totals page: the same window with
// only the partial or integral preset, the period and company left free.
void SpeedButton6Click(QWidget* assistente);

} // namespace zelta
