#pragma once
#include "platform/core/Decimal.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace zelta::db {
class DataSet;
}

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
    // The weight-break box ("Quebra de Peso"): a kind-0 return counts as
    // classification, and the return's type letter is "Q".
    bool Classificacao = false;
    // COMPOSICAO of the return: "O" makes the price-excess discount the complement.
    QString Composicao;
    core::Decimal TotalDesconto, TotalDesconto2, TotalValorIcmsSt, TotalGeral, DescontoSobrepreco;
    // Of the company's financial parameters.
    QVariant CodigoInstrucaoIntegral, CodigoInstrucaoParcial, ClassificacaoSemEnvio, CodigoBonificacao,
        DevolucaoOutraVendaSemEnvio, DevolucaoOutraVendaComEnvio;

    // What the goods-return assistant reads besides: the returned invoice, the
    // payee (the customer's supplier code) and value of a payable title, the
    // returned items (SEQUENCIAL_PRODUTO, DESCONTO, QUANTIDADE,
    // TIPO_UNIDADE_MEDIDA, QUANTIDADE_CAIXAS, valor_unitario,
    // VALOR_UNITARIO_TABELA and the three billing-unit columns), the action
    // that removes the current returned item, and the transport of the load a
    // re-billing order goes out on.
    double SequencialNotaSaida = 0;
    double CodigoFornecedor = 0;
    core::Decimal ValorDevolucao;
    db::DataSet* Itens = nullptr;
    std::function<void()> RemoveItem;
    double SequencialTransportadora = 0;
    QString PlacaVeiculo, NumeroLacre;

    // Written back by the assistant: the return was concluded (false after a
    // cancel), the assistant is showing (1) or finished from the re-billing
    // choice (0).
    bool Concluido = false;
    int AssistenteMostrado = 0;
    // Set while a receivable title launched from the assistant is entered:
    // the title's detail then saves by applying and closing, closes without
    // asking, and adds instructions or observations without saving first.
    bool TituloDevolucao = false;
    // The receivable titles saved while TituloDevolucao was set, so that
    // cancelling the return can take them back.
    QList<qint64> TitulosLancados;
};

// The return being processed, set by whoever holds the return (nullptr when none).
extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;

// True while a receivable title launched by the goods-return assistant is entered.
bool TituloDevolucaoEmAndamento();

// The open titles of a return's customer in any of the user's companies: the
// settlement list's own statement, with a local company of 0 meaning any.
QString SqlTitulosAbertosDevolucao();

// The wizard's "&Baixa Título": opens the settlement in return mode on the
// return in F_DevolucaoMercadoria (every company, base date today, the
// return's customer fixed), modally, and releases it. Without a return it
// says so and opens nothing. Every settlement it writes is marked with
// `execucao`, for the wizard to find its own.
void B_BaixaTituloClick(QWidget* assistente, const QString& execucao = {});

// The bulk instruction list's columns over the open titles of a returned
// order (:SEQUENCIAL_PEDIDO), as the goods return hands them to the window.
QString SqlTitulosInstrucaoDevolucao();

// The wizard's "&Instrução": the bulk instructions in return mode on the
// return's titles, the instruction preset by the return's kind, the search
// fixed. Without a return it says so and opens nothing.
// `pedidoTitulos` (when not 0) is the order whose titles are listed instead
// of the returned one.
void B_InstrucaoClick(QWidget* assistente, double pedidoTitulos = 0);
// The wizard's instruction button of the totals page: the same window with
// only the partial or integral preset, the period and company left free.
void SpeedButton6Click(QWidget* assistente, double pedidoTitulos = 0);

} // namespace zelta
