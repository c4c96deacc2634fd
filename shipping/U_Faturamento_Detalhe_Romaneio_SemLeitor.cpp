// The load-detail form's simpler unread-items tab ("Pedido Sem Leitor"), for
// companies of the "OUTR" business line: the clerk types the shipped quantity
// and the gross weight; each posted row updates its item at once and the
// order counts as shipped when all its items are.
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "platform/db/GuardedWrite.h"
#include "platform/db/Values.h"

#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QLocale>

namespace zelta {

namespace {

// The aliases matter to the save: QUANTIDADE_EXPEDIDA and PESO_EXPEDIDO are the item's
// QUANTIDADE_EXPEDIDO and QUANTIDADE_PESO, whose values as read Q_ItensSemLeitorCamdrelBeforePost
// compares with the table. The gross weight is not read from a column but rebuilt as net plus
// packaging: 20 units at 0.25 with a net weight of 100 give a packaging of 5 and a gross of 105. A
// missing quantity or weight counts as 0 in that sum.
const char* const kSqlItensSemLeitor = R"(SELECT /*PRG#4407*/ I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO,
       PR.DESCRICAO DESCRICAO_PRODUTO, I.TIPO_UNIDADE_MEDIDA,
       DECODE(I.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-') DESCRICAO_TIPO_UNIDADE_MEDIDA,
       I.QUANTIDADE QUANTIDADE_PEDIDO, I.EXPEDIDO, I.QUANTIDADE_EXPEDIDO QUANTIDADE_EXPEDIDA, I.QUANTIDADE_PESO PESO_EXPEDIDO,
       NVL(I.QUANTIDADE_EXPEDIDO, 0) * NVL(PR.PESO_EMBALAGEM, 0) PESO_EMBALAGEM,
       NVL(I.QUANTIDADE_PESO, 0) + NVL(I.QUANTIDADE_EXPEDIDO, 0) * NVL(PR.PESO_EMBALAGEM, 0) PESO_BRUTO,
       I.SEQUENCIAL_PRODUTO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND I.MODO_EMBARQUE = 'B' AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO)";

// Lots are summed in a subquery per item instead of being joined, so an item of 10 units with
// three lots adds 10 to the ordered units and not 30. Items of type 'P' add their ordered quantity
// to the weight and the others to the units. The totals take the load's items without the grid's
// MODO_EMBARQUE filter, and the outer NVL gives 0 for a load with no items or lots.
const char* const kSqlTotaisSemLeitor = R"(SELECT /*PRG#4407*/
       NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE, 0) ELSE 0 END), 0) PESO_PEDIDO,
       NVL(SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN 0 ELSE NVL(I.QUANTIDADE, 0) END), 0) UNIDADES_PEDIDO,
       NVL(SUM((SELECT SUM(L.PESO) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)), 0) PESO_EXPEDIDO,
       NVL(SUM((SELECT SUM(L.QUANTIDADE) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)), 0) UNIDADES_EXPEDIDO
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I
 WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)";

db::Field& campo(db::DataSet& d, const char* nome) { return d.fieldByName(nome); }

} // namespace

// Must run before AbreItensSemLeitor, which opens the query with the SQL text set here.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraItensSemLeitor() {
    db::Query& q = Q_ItensSemLeitorCamdrel;
    q.sql().setText(QString::fromLatin1(kSqlItensSemLeitor));
    // The post stays in the dataset's cache because the rows come from a join; the real write is
    // the UPDATE in the beforePost handler, and the afterPost handler then drops the cached
    // change.
    q.setCachedUpdates(true);
    // Rows exist only for order items already stored, so the grid may not add one.
    q.beforeInsert = [](db::DataSet&) { abort(); };
    q.beforePost = [this](db::DataSet& d) { Q_ItensSemLeitorCamdrelBeforePost(d); };
    q.afterPost = [this](db::DataSet&) { AtualizaItensSemLeitor(); };
    q.afterOpen = [](db::DataSet& d) {
        // Ordered quantities are weights or counts depending on the row's unit, so one fixed
        // display format cannot serve the column: 12345.5 shows as 12.345,500 on a 'P' row, while
        // the other units show no decimals. A null shows as blank, not as 0.
        campo(d, "QUANTIDADE_PEDIDO").onGetText = [](db::Field& f, QString& texto, bool) {
            const bool peso = f.dataSet()->fieldByName("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("P");
            texto = f.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(f.asFloat(), 'f', peso ? 3 : 0);
        };
        ui::setValueKinds(d, {{"PESO_BRUTO", ui::ValueKind::Weight},
                              {"PESO_EMBALAGEM", ui::ValueKind::Weight},
                              {"PESO_EXPEDIDO", ui::ValueKind::Weight}});
        campo(d, "QUANTIDADE_EXPEDIDA").setDisplayFormat(QStringLiteral(",0"));
    };
    DS_ItensSemLeitorCamdrel.setDataSet(&q);
    // Of the columns added below, only PESO_BRUTO and QUANTIDADE_EXPEDIDA can be edited; they are
    // the two inputs the beforePost handler works from.
    gridItensSemLeitor->setDataSource(&DS_ItensSemLeitorCamdrel);
    // clang-format off
    static const ui::ColumnSpec colunas[] = {
        {.name = "colSLPedido", .field = "SEQUENCIAL_PEDIDO", .caption = "Pedido", .width = 80, .readOnly = true},
        {.name = "colSLProduto", .field = "CODIGO_PRODUTO", .caption = "Produto", .width = 70, .readOnly = true},
        {.name = "colSLDescricao", .field = "DESCRICAO_PRODUTO", .caption = "Descrição", .width = 260, .readOnly = true},
        {.name = "colSLUnd", .field = "DESCRICAO_TIPO_UNIDADE_MEDIDA", .caption = "Und.", .width = 50, .readOnly = true},
        {.name = "colSLQtdPedido", .field = "QUANTIDADE_PEDIDO", .caption = "Qtd. Pedido", .width = 90, .readOnly = true},
        {.name = "colSLExpedido", .field = "PESO_BRUTO", .caption = "Expedido (Kg)", .width = 100},
        {.name = "colSLQuantidade", .field = "QUANTIDADE_EXPEDIDA", .caption = "Quantidade", .width = 90},
        {.name = "colSLPesoEmbalagem", .field = "PESO_EMBALAGEM", .caption = "Peso Embalagem", .width = 100, .readOnly = true},
    };
    // clang-format on
    gridItensSemLeitor->addColumns(colunas);
}

// Reads rows and totals together, so the label follows each save: AtualizaItensSemLeitor comes
// back here after every post. Reopening moves the cursor, and callers that need a certain row must
// locate it again.
void TF_Faturamento_Detalhe_Romaneio::AbreItensSemLeitor() {
    Q_ItensSemLeitorCamdrel.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio()}});
    db::Query t(QStringLiteral("Data_Base"));
    t.open(QString::fromLatin1(kSqlTotaisSemLeitor), {{QStringLiteral("ROMANEIO"), romaneio()}});
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    lblTotaisSemLeitor->setText(QStringLiteral("Pedido - Und: %1  Peso: %2     Expedido - Und: %3  Peso: %4")
                                    .arg(br.toString(campo(t, "UNIDADES_PEDIDO").asFloat(), 'f', 0),
                                         br.toString(campo(t, "PESO_PEDIDO").asFloat(), 'f', 3),
                                         br.toString(campo(t, "UNIDADES_EXPEDIDO").asFloat(), 'f', 0),
                                         br.toString(campo(t, "PESO_EXPEDIDO").asFloat(), 'f', 3)));
}

// Checks the typed row, then writes the item itself. Stopping here, by the abort or by an
// exception, keeps the row from being posted, so afterPost does not run and the order's status is
// not recalculated.
void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorCamdrelBeforePost(db::DataSet& d) {
    // The typed "Expedido (Kg)" is the gross weight shipped.
    const core::Decimal pesoDigitado = campo(d, "PESO_BRUTO").asDecimal();
    const core::Decimal quantidade = campo(d, "QUANTIDADE_EXPEDIDA").asDecimal();
    if (!(quantidade > core::Decimal(0))) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"),
                                ui::mtWarning, ui::mbOK);
        abort();
    }
    // The packaging's weight per unit, times the units: exact, so the net weight is the typed one less it.
    const core::Decimal embalagem =
        quantidade * db::values::toDecimal(db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ NVL(PESO_EMBALAGEM, 0) "
                                                                            "  FROM ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
                                                             {{QStringLiteral("PRODUTO"), campo(d, "SEQUENCIAL_PRODUTO").value()}}, 0));
    campo(d, "PESO_EXPEDIDO").setAsDecimal(pesoDigitado);
    campo(d, "PESO_EMBALAGEM").setAsDecimal(embalagem);
    // Only over the item as the tab read it: a weight another clerk (or the
    // dock's reader) wrote since is not overwritten.
    db::Query grava(QStringLiteral("Data_Base"));
    // NVL with -1 on both sides lets a null as read match a null still stored, which a plain
    // comparison in SQL would never do. If the item was read with no weight and now holds 50, then
    // 50 = -1 fails and no row is updated. The :QUANTIDADE bind fills both the shipped quantity
    // and the quantity to invoice.
    grava.sql().setText(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = :PESO, QUANTIDADE_EXPEDIDO = :QUANTIDADE, "
                       " QUANTIDADE_FATURAR = :QUANTIDADE, QUANTIDADE_PESO_BRUTO = :BRUTO "
                       " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM "
                       "   AND NVL(QUANTIDADE_PESO, -1) = NVL(:PESO_LIDO, -1) "
                       "   AND NVL(QUANTIDADE_EXPEDIDO, -1) = NVL(:QUANTIDADE_LIDA, -1)"));
    // With a typed weight the net is gross less packaging: 105.5 typed for 10 units at 0.25 stores
    // 103 as net and 105.5 as gross. With a weight of 0 the quantity stands in for both, so 12
    // units store 12 and 12, and no packaging is taken off.
    grava.paramByName(QStringLiteral("PESO")).setAsDecimal(pesoDigitado.isZero() ? quantidade : pesoDigitado - embalagem);
    grava.paramByName(QStringLiteral("QUANTIDADE")).setAsDecimal(quantidade);
    grava.paramByName(QStringLiteral("BRUTO")).setAsDecimal(pesoDigitado.isZero() ? quantidade : pesoDigitado);
    grava.paramByName(QStringLiteral("ITEM")).setValue(campo(d, "SEQUENCIAL_ITEM_PEDIDO").value());
    // The old value is needed here: PESO_EXPEDIDO was already overwritten above and
    // QUANTIDADE_EXPEDIDA by the clerk, so their current values would not match the stored row.
    grava.paramByName(QStringLiteral("PESO_LIDO")).setValue(campo(d, "PESO_EXPEDIDO").oldValue());
    grava.paramByName(QStringLiteral("QUANTIDADE_LIDA")).setValue(campo(d, "QUANTIDADE_EXPEDIDA").oldValue());
    grava.execSql();
    // The update may match no row without any SQL error, so its outcome has to be checked. The
    // count by key tells an item that is gone from one whose values changed.
    db::requireWritten(
        grava,
        QStringLiteral("SELECT /*PRG#4407*/ COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
        {{QStringLiteral("ITEM"), campo(d, "SEQUENCIAL_ITEM_PEDIDO").value()}});
}

// Runs after every post, once the item is written, and brings order and screen up to date with the
// table.
void TF_Faturamento_Detalhe_Romaneio::AtualizaItensSemLeitor() {
    db::Query& q = Q_ItensSemLeitorCamdrel;
    // Both keys are taken before the cache is dropped and the query reopened, since the current
    // row may be another one afterwards.
    const QVariant pedido = campo(q, "SEQUENCIAL_PEDIDO").value();
    const QVariant item = campo(q, "SEQUENCIAL_ITEM_PEDIDO").value();
    q.cancelUpdates();
    db::Query expedido(QStringLiteral("Data_Base"));
    // The order gets 1 only when its 'B' items and its 'B' items with EXPEDIDO = 1 are equal in
    // number: three items with two shipped give 0. The ELSE also sets an order back to 0 when that
    // no longer holds.
    expedido.sql().setText(QStringLiteral(
        "UPDATE ZELTA_VEN.PEDIDO P SET EXPEDIDO = CASE WHEN (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I "
        "    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.MODO_EMBARQUE = 'B') = "
        "  (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "    AND I.MODO_EMBARQUE = 'B' AND I.EXPEDIDO = 1) THEN 1 ELSE 0 END "
        " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO"));
    expedido.paramByName(QStringLiteral("PEDIDO")).setValue(pedido);
    expedido.execSql();
    AbreItensSemLeitor();
    q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item);
}

// Posts the filled rows again without a change by the clerk, so net weights are recalculated with
// the packaging weight the product has now.
void TF_Faturamento_Detalhe_Romaneio::RegravaItensSemLeitor() {
    AbreItensSemLeitor();
    db::Query& q = Q_ItensSemLeitorCamdrel;
    QVariantList itens;
    // The keys are collected first because each post reopens this same query through afterPost,
    // which would upset a loop walking it. Leaving out rows without a quantity also avoids the
    // warning and abort they would cause.
    for (q.first(); !q.eof(); q.next())
        if (campo(q, "QUANTIDADE_EXPEDIDA").asFloat() > 0) itens << campo(q, "SEQUENCIAL_ITEM_PEDIDO").value();
    // Rows still without a quantity wait for the clerk; the others pass the post's rules again.
    for (const QVariant& item : itens) {
        // An item no longer in the reopened rows is skipped, so edit never lands on a different
        // row.
        if (!q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item)) continue;
        q.edit();
        q.post();
    }
}

} // namespace zelta
