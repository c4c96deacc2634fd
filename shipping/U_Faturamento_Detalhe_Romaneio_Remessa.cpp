/*
 * Shows the lots of one load, grouped by order, with a panel for total weight, total quantity and
 * average weight. A single query feeds both: each row describes one lot and repeats the load's
 * totals. The constructor builds the grid, the labels and the afterOpen handler, and each open of
 * the query then refreshes the panel through AtualizaTotais and expands the groups. The panel
 * therefore follows the query, not the grid's own footer sums.
 */
#include "shipping/U_Faturamento_Detalhe_Romaneio_Remessa.h"

#include "platform/core/Decimal.h"
#include "frame/U_ZELTA.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"

#include <QFormLayout>
#include <QLabel>

namespace zelta {

namespace {

// The load's totals come with every row, so the panel reads them from any.
const char* const kLotes = R"(SELECT /*PRG#4407*/ P.NUMERO_PEDIDO || ' - ' || C.NOME PEDIDO, P.SEQUENCIAL_PEDIDO,
       PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO, PR.CODIGO_PRODUTO,
       1 QUANTIDADE, L.PESO, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.ID_LOTE, L.ID_ITEM_PEDIDO_LOTE,
       T.PESO_TOTAL, T.QUANTIDADE_TOTAL
  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.PRODUTO PR,
       (SELECT NVL(SUM(L2.PESO), 0) PESO_TOTAL, COUNT(L2.ID_ITEM_PEDIDO_LOTE) QUANTIDADE_TOTAL
          FROM ZELTA_VEN.PEDIDO P2, ZELTA_VEN.ITEM_PEDIDO I2, ZELTA_VEN.ITEM_PEDIDO_LOTE L2
         WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I2.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO
           AND L2.SEQUENCIAL_ITEM_PEDIDO = I2.SEQUENCIAL_ITEM_PEDIDO) T
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE
   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
   AND PR.SEQUENCIAL_PRODUTO = NVL(L.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_PRODUTO)
 ORDER BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, L.ID_LOTE DESC)";

} // namespace

// Sets the query text without giving :SEQUENCIAL_ROMANEIO a value; that parameter is needed when
// the query is opened. The labels have no text until afterOpen runs.
TF_Faturamento_Detalhe_Romaneio_Remessa::TF_Faturamento_Detalhe_Romaneio_Remessa(QWidget* owner)
    : TF_Single_Form(owner), Q_Item_Pedido_Lote(DataBaseName(), QStringLiteral("Q_Item_Pedido_Lote")) {
    setObjectName(QStringLiteral("F_Faturamento_Detalhe_Romaneio_Remessa"));
    setCaption(QStringLiteral("Detalhes Pedidos Remessa Armazenagem"));
    Q_Item_Pedido_Lote.sql().setText(QString::fromLatin1(kLotes));
    gridLotes = new ui::DataGrid(QStringLiteral("gridLotes"), this);
    gridLotes->setReadOnly(true);
    gridLotes->setDataSource(&DS_Item_Pedido_Lote);
    static const ui::ColumnSpec colunas[] = {
        {"colPedido", "PEDIDO", "Pedido", 200, true},          {"colProduto", "PRODUTO", "Produto", 240, true},
        {"colQuantidade", "QUANTIDADE", "Quantidade", 80, true}, {"colPeso", "PESO", "Peso", 90, true},
        {"colNumeroCaixa", "NUMERO_CAIXA", "Número Caixa", 120, true}, {"colDataProducao", "DATA_PRODUCAO", "Data Produção", 100, true},
        {"colCodigoBarra", "ID_LOTE", "Código Barra", 220, true},
    };
    // The columns must exist before the calls below, which look them up by name.
    gridLotes->addColumns(colunas);
    gridLotes->column(QStringLiteral("colPeso"))->setValueKind(ui::ValueKind::Weight);
    // Each row stands for one lot with QUANTIDADE fixed at 1, so counting rows gives the same
    // figure as adding the column.
    gridLotes->column(QStringLiteral("colQuantidade"))->setSummary(ui::SummaryKind::Count, QStringLiteral("0"));
    gridLotes->column(QStringLiteral("colPeso"))->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Weight));
    gridLotes->setFooterVisible(true);
    gridLotes->setGroupColumn(gridLotes->column(QStringLiteral("colPedido")));
    ClientLayout()->addWidget(gridLotes, 1);
    auto* totais = new QFormLayout;
    lblPesoTotal = new QLabel(this);
    lblPesoTotal->setObjectName(QStringLiteral("lblPesoTotal"));
    lblQuantidadeTotal = new QLabel(this);
    lblQuantidadeTotal->setObjectName(QStringLiteral("lblQuantidadeTotal"));
    lblPesoMedio = new QLabel(this);
    lblPesoMedio->setObjectName(QStringLiteral("lblPesoMedio"));
    totais->addRow(QStringLiteral("Peso Total"), lblPesoTotal);
    totais->addRow(QStringLiteral("Quantidade Total"), lblQuantidadeTotal);
    totais->addRow(QStringLiteral("Peso Médio"), lblPesoMedio);
    ClientLayout()->addLayout(totais);
    // Runs on each open, so reloading for another load replaces the old totals. The groups are
    // expanded here because they depend on the rows just read.
    Q_Item_Pedido_Lote.afterOpen = [this](db::DataSet&) {
        AtualizaTotais();
        gridLotes->expandAll();
    };
    resize(1000, 520);
    // Comes last so that whatever it triggers finds the widgets and the handler in place.
    fireCreate();
}

void TF_Faturamento_Detalhe_Romaneio_Remessa::AtualizaTotais() {
    // Reads a total from the current row, which is enough as all rows carry the same one. With no
    // rows there is nothing to read, so an empty load and a null both count as zero.
    const auto valor = [this](const char* campo) {
        if (Q_Item_Pedido_Lote.isEmpty()) return core::Decimal();
        const db::Field& f = Q_Item_Pedido_Lote.fieldByName(campo);
        return f.isNull() ? core::Decimal() : core::Decimal::fromVariant(f.value());
    };
    const core::Decimal peso = valor("PESO_TOTAL"), quantidade = valor("QUANTIDADE_TOTAL");
    // The zero test avoids a division by zero when the load has no lots; the average is then shown
    // as zero. With 1250.5 over 50 lots it is 25.01.
    const core::Decimal medio = (quantidade <=> core::Decimal()) == 0 ? core::Decimal() : peso / quantidade;
    lblPesoTotal->setText(ui::valueText(ui::ValueKind::Weight, peso));
    lblQuantidadeTotal->setText(ui::valueText(ui::ValueKind::Quantity, quantidade));
    lblPesoMedio->setText(ui::valueText(ui::ValueKind::Weight, medio));
}

} // namespace zelta
