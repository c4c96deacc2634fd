// The load-detail form's unread items: each row written the moment it is
// posted after the customer's credit, per-order and per-day limits were
// checked; "Em Falta"; the weight import from the weighing system's files; the
// weight of the scale weighing; the prefill from the ordered quantities; and
// the customer's credit panel.
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "frame/C_DetailGridBase.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_Romaneio_Regras.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTextStream>

namespace zelta {

namespace {

// The value of an item (alias I, product PR), rounded to 2 decimals: unit
// items of a product sold by the kilo by weight (or units × net weight),
// other unit items by shipped quantity, weight and litre items by weight;
// the ordered quantity stands in for a missing shipped one.
#define ZELTA_VALOR_ITEM(I, PR)                                                                                        \
    "ROUND(NVL(" I ".VALOR_UNITARIO, 0) * CASE WHEN NVL(" I ".TIPO_UNIDADE_MEDIDA, 'P') = 'U' AND NVL(" PR            \
    ".CODIGO_UNIDADE_MEDIDA, ' ') = 'KG' THEN DECODE(NVL(" I ".QUANTIDADE_PESO, 0), 0, NVL(" I ".QUANTIDADE, 0) * NVL(" PR \
    ".PESO_LIQUIDO, 0), " I ".QUANTIDADE_PESO) WHEN NVL(" I ".TIPO_UNIDADE_MEDIDA, 'P') = 'U' THEN DECODE(NVL(" I     \
    ".QUANTIDADE_EXPEDIDO, 0), 0, NVL(" I ".QUANTIDADE, 0), " I ".QUANTIDADE_EXPEDIDO) ELSE DECODE(NVL(" I            \
    ".QUANTIDADE_PESO, 0), 0, NVL(" I ".QUANTIDADE, 0), " I ".QUANTIDADE_PESO) END, 2)"

// The outer SELECT repeats the load's totals on each row through the OVER () sums, so any row
// carries VALOR_TOTAL. VALOR_TOTAL_PEDIDO_FECHAMENTO comes from a subquery over every item of the
// order, so it also counts items the final WHERE leaves out. An item whose product is missing
// drops out, while a missing category or customer keeps the row. Example of the value rule: 5
// units of a kilo product, net weight 2, price 3.00 and no weight yet give 30.00; once weighed at
// 10.4 they give 31.20. The ordering keeps an order's rows together for the grid's grouping.
const char* const kSqlItens = "SELECT /*PRG#4407*/ X.*, SUM(X.VALOR_ITEM_PEDIDO_FECHAMENTO) OVER () VALOR_TOTAL, "
                              "       SUM(X.QUANTIDADE_PESO) OVER () QUANTIDADE_QUILOS, "
                              "       SUM(X.QUANTIDADE_PESO_BRUTO) OVER () QUANTIDADE_QUILOS_BRUTO FROM ("
                              "SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, "
                              "       NVL(CP.VENDA_EXPORTACAO_INDIRETA, 0) VENDA_EXPORTACAO_INDIRETA, P.DATA_EMISSAO, "
                              "       I.SEQUENCIAL_ITEM_PEDIDO, P.CODIGO_CLIENTE, P.NUMERO_PEDIDO, "
                              "       NVL(CP.TOLERANCIA, 0) TOLERANCIA, NVL(CP.BLOQUEIO_POR_LIMITE, 0) BLOQUEIO_POR_LIMITE, "
                              "       I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, I.EXPEDIDO, "
                              "       NVL(I.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, "
                              "       I.QUANTIDADE_PESO_BRUTO, I.QUANTIDADE_FATURAR, I.TIPO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, "
                              "       " ZELTA_VALOR_ITEM("I", "PR") " VALOR_ITEM_PEDIDO_FECHAMENTO, "
                              "       (SELECT NVL(SUM(" ZELTA_VALOR_ITEM("I2", "PR2") "), 0) "
                              "          FROM ZELTA_VEN.ITEM_PEDIDO I2, ZELTA_VEN.PRODUTO PR2 "
                              "         WHERE I2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                              "           AND PR2.SEQUENCIAL_PRODUTO = I2.SEQUENCIAL_PRODUTO) VALOR_TOTAL_PEDIDO_FECHAMENTO, "
                              "       C.CGC_MATRIZ, NVL(PR.CODIGO_UNIDADE_MEDIDA_PESO, PR.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, "
                              "       P.CODIGO_EMPRESA, NVL(PR.INF_PESO_BRUTO_FECHA_ROMANEIO, 0) INF_PESO_BRUTO_FECHA_ROMANEIO, "
                              "       I.NUMERO_LOTE_PRODUTO, NVL(C.IGNORAR_LIMITE_CREDITO_MATRIZ, 0) IGNORAR_LIMITE_CREDITO_MATRIZ, "
                              "       P.NUMERO_PEDIDO || ' - ' || C.NOME DESCRICAO_PEDIDO, NVL(I.CANCELADO, 0) CANCELADO, "
                              "       I.ROTULO, NVL(PR.PESO_LIQUIDO, 0) PESO_LIQUIDO, I.QUANTIDADE_ORIGINAL, I.MODO_EMBARQUE, "
                              "       I.QUANTIDADE "
                              "  FROM ZELTA_VEN.PEDIDO P "
                              "  JOIN ZELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                              "  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                              "  JOIN ZELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                              "  LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                              "  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                              " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A' "
                              "   AND (I.MODO_EMBARQUE = 'B' OR P.LOCAL_EXPEDICAO = 'A' OR R.LOCAL_EXPEDICAO IN ('M', 'A'))"
                              ") X ORDER BY X.SEQUENCIAL_PEDIDO, X.CODIGO_PRODUTO";

// The order's total as stored, by the same item-value rule.
const char* const kSqlTotalPedido = "SELECT /*PRG#4407*/ NVL(SUM(" ZELTA_VALOR_ITEM("I", "PR") "), 0) "
                                    "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
                                    " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO";

// The customer's other orders of the same day, not cancelled: shipped
// quantities once shipped, ordered ones before.
const char* const kSqlPedidosDia =
    "SELECT /*PRG#4407*/ NVL(SUM(ROUND(NVL(I.VALOR_UNITARIO, 0) * CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN "
    "           CASE WHEN NVL(I.TIPO_UNIDADE_MEDIDA, 'P') = 'U' AND NVL(PR.CODIGO_UNIDADE_MEDIDA, ' ') <> 'KG' "
    "                THEN NVL(I.QUANTIDADE_EXPEDIDO, 0) ELSE NVL(I.QUANTIDADE_PESO, 0) END "
    "       ELSE NVL(I.QUANTIDADE, 0) END, 2)), 0) "
    "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
    " WHERE P.CODIGO_CLIENTE = :CLIENTE AND P.SEQUENCIAL_PEDIDO <> :PEDIDO AND TRUNC(P.DATA_EMISSAO) = :DIA "
    "   AND P.SITUACAO <> 'C' AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO";

// Credit figures computed at the moment of reading by the database package. The tolerance is a
// percentage of the credit limit taken from the order's category, and an unknown category counts
// as 0. With a limit of 1000, a tolerance of 10, a financial debt of 300 and pending orders of
// 200, the tolerance is 100 and VALOR_DISPONIVEL is 1000 + 100 - 300 - 200 = 600. The outer SELECT
// exists so that these sums can use the inner columns by name.
const char* const kSqlCreditoVivo =
    "SELECT /*PRG#4407*/ X.*, X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DEBITO_TOTAL, "
    "       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO "
    "         - X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL, "
    "       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO "
    "         - X.VALOR_DEBITO_PED_EXIBICAO VALOR_DISPONIVEL_EXIBICAO FROM ("
    "SELECT NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO, "
    "       ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) * NVL(CP.TOLERANCIA, 0) / 100 VALOR_TOLERANCIA_CTG, "
    "       NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM ZELTA_FIN.CLIENTE M WHERE M.CNPJ = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE, "
    "       ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL, "
    "       ZELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO, "
    "       ZELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PEDIDOS_PENDENTES, "
    "       ZELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO, "
    "       NVL(C.BLOQUEIO_LIMITE, 0) BLOQUEIO_LIMITE_CLIENTE, C.UF "
    "  FROM ZELTA_FIN.CLIENTE C "
    "  LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
    " WHERE C.CODIGO_CLIENTE = :CLIENTE) X";

// The same credit figures taken from the stored history. The row used is the one with the latest
// DATA_ATUALIZACAO, and the highest ID where that date occurs more than once. A customer without
// history still gives a row, with zeros and the outdated-limit text. The columns that
// MostraCredito and the limit checks read carry the same names as in kSqlCreditoVivo, so either
// query can stand behind Q_Credito_Cliente; a column renamed in one must be renamed in the other.
const char* const kSqlCreditoReplicado =
    "SELECT /*PRG#4407*/ NVL(H.VALOR_CREDITO_TOTAL, 0) VALOR_CREDITO_TOTAL, "
    "       NVL(H.VALOR_CREDITO_TOTAL, 0) * NVL(CP.TOLERANCIA, 0) / 100 VALOR_TOLERANCIA_CTG, "
    "       NVL(H.VALOR_DEBITO_TOTAL, 0) - (SELECT NVL(SUM(ROUND(NVL(I.VALOR_UNITARIO, 0) * "
    "           CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(I.QUANTIDADE_PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END, 2)), 0) "
    "           FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO) VALOR_DEBITO_TOTAL, "
    "       NVL(H.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO, "
    "       NVL(H.VALOR_DEBITO_PEDIDOS, 0) VALOR_DEBITO_PEDIDOS_PENDENTES, "
    "       NVL(H.VALOR_DEBITO_PEDIDOS, 0) VALOR_DEBITO_PED_EXIBICAO, "
    "       NVL(H.VALOR_DISPONIVEL, 0) + NVL(H.VALOR_CREDITO_TOTAL, 0) * NVL(CP.TOLERANCIA, 0) / 100 VALOR_DISPONIVEL, "
    "       NVL(H.VALOR_DISPONIVEL, 0) + NVL(H.VALOR_CREDITO_TOTAL, 0) * NVL(CP.TOLERANCIA, 0) / 100 VALOR_DISPONIVEL_EXIBICAO, "
    "       NVL(H.OBSERVACAO_ATUALIZACAO, 'LIMITE DESATUALIZADO!!!') OBSERVACAO_ATUALIZACAO, "
    "       NVL(H.SITUACAO_ATUALIZACAO, 0) SITUACAO_ATUALIZACAO, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO, "
    "       NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM ZELTA_FIN.CLIENTE M WHERE M.CNPJ = C.CGC_MATRIZ), 0) VALOR_LIMITE_PEDIDO_REDE, "
    "       NVL(C.BLOQUEIO_LIMITE, 0) BLOQUEIO_LIMITE_CLIENTE "
    "  FROM ZELTA_FIN.CLIENTE C "
    "  LEFT JOIN ZELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H ON H.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
    "       AND H.ID_HISTORICO_LIMITE_CREDITO = (SELECT MAX(H2.ID_HISTORICO_LIMITE_CREDITO) "
    "             FROM ZELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H2 WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
    "              AND H2.DATA_ATUALIZACAO = (SELECT MAX(H3.DATA_ATUALIZACAO) "
    "                    FROM ZELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H3 WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE)) "
    "  LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
    " WHERE C.CODIGO_CLIENTE = :CLIENTE";

// Returns a reference, so setting a value through it changes the dataset's current row.
db::Field& campo(db::DataSet& d, const char* nome) { return d.fieldByName(nome); }

QString dinheiro(const core::Decimal& v) { return ui::valueText(ui::ValueKind::Money, v); }

} // namespace

// Wires the item dataset, its UPDATE statement, its events and the grid columns. It opens nothing:
// AbreItens binds the load and opens the query, and it looks the columns up by the names given
// here, as does AtualizaEditabilidadeItens.
void TF_Faturamento_Detalhe_Romaneio::ConfiguraItens() {
    Q_Item_Pedido.sql().setText(QString::fromLatin1(kSqlItens));
    // A post first stays in the dataset's cache; Q_Item_PedidoAfterPost sends it to the database
    // at once. This leaves Q_Item_PedidoBeforePost free to refuse a row before anything is
    // written.
    Q_Item_Pedido.setCachedUpdates(true);
    // The joined SELECT spans several tables, so the write is spelled out for ITEM_PEDIDO alone.
    // The row is found by the key as it was read. The quantity to invoice is taken from the
    // shipped quantity, and an item whose EXPEDIDO is null is stored as 1, whereas an explicit 0
    // stays 0.
    Upd_Item_Pedido.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO = :QUANTIDADE_PESO, "
        " QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, "
        " EXPEDIDO = NVL(:EXPEDIDO, 1), NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO, CANCELADO = :CANCELADO, "
        " ROTULO = :ROTULO, QUANTIDADE = :QUANTIDADE "
        " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido.setUpdateObject(&Upd_Item_Pedido);
    Q_Item_Pedido.beforePost = [this](db::DataSet& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.afterPost = [this](db::DataSet& d) { Q_Item_PedidoAfterPost(d); };
    Q_Item_Pedido.afterScroll = [this](db::DataSet& d) { Q_Item_PedidoAfterScroll(d); };
    // An item row cannot be added here.
    Q_Item_Pedido.beforeInsert = [](db::DataSet&) { abort(); };
    // Remembers the order total and the item value as they stood before the edit.
    // Q_Item_PedidoBeforePost needs both: the item value to take this row's old share out of the
    // stored total, the order total to tell by how much the order has grown. They have to be taken
    // before any field changes.
    Q_Item_Pedido.beforeEdit = [this](db::DataSet& d) {
        totalPedidoLido_ = campo(d, "VALOR_TOTAL_PEDIDO_FECHAMENTO").asDecimal();
        valorItemLido_ = campo(d, "VALOR_ITEM_PEDIDO_FECHAMENTO").asDecimal();
    };
    // Runs again on every reopening, so the display kinds and the change handler are set on the
    // fields of the freshly opened query.
    Q_Item_Pedido.afterOpen = [this](db::DataSet& d) {
        ui::setValueKinds(d, {{"QUANTIDADE_EXPEDIDO", ui::ValueKind::Quantity},
                              {"QUANTIDADE_PESO", ui::ValueKind::Weight},
                              {"QUANTIDADE_PESO_BRUTO", ui::ValueKind::Weight}});
        // Hooked to the field and not to the grid, so the rule for a missing item follows the
        // value itself, whatever control changes it.
        campo(d, "CANCELADO").onChange = [this](db::Field&) { EmFaltaMudou(); };
    };
    DS_Item_Pedido.setDataSet(&Q_Item_Pedido);
    gridItens->setDataSource(&DS_Item_Pedido);
    gridItens->addColumn(QStringLiteral("colPedido"), QStringLiteral("DESCRICAO_PEDIDO"), QStringLiteral("Pedido"), 220);
    gridItens->addColumn(QStringLiteral("colProduto"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 70)->setReadOnly(true);
    gridItens->addColumn(QStringLiteral("colDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260)->setReadOnly(true);
    gridItens->addColumn(QStringLiteral("colEmFalta"), QStringLiteral("CANCELADO"), QStringLiteral("Em Falta"), 70)
        ->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    // Hidden from the start; AbreItens shows it when v_pedido_exportacao is set.
    auto* lote = gridItens->addColumn(QStringLiteral("colLote"), QStringLiteral("NUMERO_LOTE_PRODUTO"), QStringLiteral("Nr. Lote"), 90);
    lote->setVisible(false);
    gridItens->addColumn(QStringLiteral("colQuantidade"), QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("Quantidade"), 90)
        ->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Quantity));
    gridItens->addColumn(QStringLiteral("colPeso"), QStringLiteral("QUANTIDADE_PESO"), QStringLiteral("Peso"), 100)
        ->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Weight));
    gridItens->addColumn(QStringLiteral("colUnd"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Und"), 50)->setReadOnly(true);
    gridItens->addColumn(QStringLiteral("colPesoBruto"), QStringLiteral("QUANTIDADE_PESO_BRUTO"), QStringLiteral("Peso Bruto"), 100)
        ->setReadOnly(true);
    // Rows are grouped by DESCRICAO_PEDIDO, the order number and customer name joined in the
    // query.
    gridItens->setGroupColumn(gridItens->column(QStringLiteral("colPedido")));
    gridItens->setFooterVisible(true);
}

// Loads the items of the current load again from the database. The import calls it after writing
// past the dataset, because those changes would not appear otherwise. The query is closed first so
// that the new parameter value takes effect on opening.
void TF_Faturamento_Detalhe_Romaneio::AbreItens() {
    Q_Item_Pedido.close();
    Q_Item_Pedido.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setValue(romaneio());
    Q_Item_Pedido.open();
    gridItens->column(QStringLiteral("colLote"))->setVisible(v_pedido_exportacao);
    // The gross weight can be typed when the product asks for it; in that case
    // Q_Item_PedidoBeforePost does not calculate it either, unless the two conditions are changed
    // apart. An empty load has no row to read, hence the check.
    if (!Q_Item_Pedido.isEmpty())
        gridItens->column(QStringLiteral("colPesoBruto"))
            ->setReadOnly(campo(Q_Item_Pedido, "INF_PESO_BRUTO_FECHA_ROMANEIO").asInteger() == 0);
    // Cleared first so that the answer found for the previous load does not linger. The export
    // table is queried just for categories flagged as indirect export, and one matching record is
    // enough to lock the items.
    itensExportados_ = false;
    if (!Q_Item_Pedido.isEmpty() && campo(Q_Item_Pedido, "VENDA_EXPORTACAO_INDIRETA").asInteger() == 1)
        itensExportados_ =
            db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ COUNT(1) FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO "
                                             " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                              {{QStringLiteral("ITEM"), campo(Q_Item_Pedido, "SEQUENCIAL_ITEM_PEDIDO").value()}}, 0)
                .toInt() > 0;
    AtualizaTotalItens();
    // Has to follow the check above, because the column locks depend on itensExportados_.
    AtualizaEditabilidadeItens();
}

// Sums from the database, not from the dataset, so a change shows up here only after it has been
// applied. Unlike the item-value rule of the grid query, the ordered quantity does not stand in:
// an item not yet weighed or counted adds 0. A kilo item of 12.5 at 4.00 and a unit item of 3 at
// 10.00 give 50.00 + 30.00 = 80.00. Items whose MODO_EMBARQUE is not 'B' are left out, even when
// the grid lists them.
void TF_Faturamento_Detalhe_Romaneio::AtualizaTotalItens() {
    const core::Decimal total = db::values::toDecimal(db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG#4407*/ NVL(SUM(CASE WHEN NVL(PR.CODIGO_UNIDADE_MEDIDA, ' ') = 'KG' "
            "  THEN ROUND(NVL(I.QUANTIDADE_PESO, 0) * NVL(I.VALOR_UNITARIO, 0), 2) "
            "  ELSE ROUND(NVL(I.QUANTIDADE_EXPEDIDO, 0) * NVL(I.VALOR_UNITARIO, 0), 2) END), 0) "
            "  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
            " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND P.SITUACAO = 'A' AND I.MODO_EMBARQUE = 'B' "
            "   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
        {{QStringLiteral("ROMANEIO"), romaneio()}}, 0));
    lblValorTotal->setText(QStringLiteral("Valor Total: ") + dinheiro(total));
}

// Sets the read-only state of the quantity, weight and missing-item columns from the load, the
// export check, the import check box and the current row. The state belongs to the whole column
// but depends on the row, so it has to be worked out again at every scroll and whenever one of
// those inputs changes.
void TF_Faturamento_Detalhe_Romaneio::AtualizaEditabilidadeItens() {
    // The method may be called before the grid exists, and then there is nothing to lock.
    if (!gridItens) return;
    bool editavel = !reabrir() && !itensExportados_;
    // A row marked as missing keeps its zero quantities until it is unmarked, so its quantity and
    // weight are locked while the mark itself stays editable.
    if (Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty() && campo(Q_Item_Pedido, "CANCELADO").asInteger() == 1)
        editavel = false;
    for (const char* c : {"colQuantidade", "colPeso"})
        gridItens->column(QString::fromLatin1(c))->setReadOnly(!editavel || cbImportarPesos->isChecked());
    // A missing item is unmarked while the load is open.
    gridItens->column(QStringLiteral("colEmFalta"))
        ->setReadOnly(reabrir() || itensExportados_ || cbImportarPesos->isChecked());
}

// Both steps depend on the current row: the locks on its missing mark, and the credit panel on its
// customer and head-office fields.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterScroll(db::DataSet&) {
    AtualizaEditabilidadeItens();
    MostraCredito();
}

// Asks the database function for the gross weight of the current row's product, net weight and
// shipped quantity, and leaves the result unposted. The net weight and quantity must already hold
// their final values, which is why ObtemPesoPesagem sets the weight first and
// Q_Item_PedidoBeforePost calls this before its checks.
void TF_Faturamento_Detalhe_Romaneio::CalculaPesoBrutoItem() {
    // During a post the row is already being edited; for other callers this opens the edit, which
    // also makes beforeEdit record the values as read.
    if (Q_Item_Pedido.state() != db::State::Edit && Q_Item_Pedido.state() != db::State::Insert) Q_Item_Pedido.edit();
    campo(Q_Item_Pedido, "QUANTIDADE_PESO_BRUTO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG#4407*/ ZELTA_VEN.PESO_BRUTO_PRODUTO(:PRODUTO, :PESO, 0, :QUANTIDADE) FROM DUAL"),
                                    {{QStringLiteral("PRODUTO"), campo(Q_Item_Pedido, "SEQUENCIAL_PRODUTO").value()},
                                     {QStringLiteral("PESO"), campo(Q_Item_Pedido, "QUANTIDADE_PESO").asFloat()},
                                     {QStringLiteral("QUANTIDADE"), campo(Q_Item_Pedido, "QUANTIDADE_EXPEDIDO").asFloat()}}));
}

// Last step before a row is written: completes the gross weight, works out how much the order
// grows and checks the customer's limits. A refusal ends in abort(), so the post does not go on to
// Q_Item_PedidoAfterPost and nothing reaches the database.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoBeforePost(db::DataSet& d) {
    // Export orders and products that ask for a typed gross weight keep the value the user
    // entered.
    if (!v_pedido_exportacao && campo(d, "INF_PESO_BRUTO_FECHA_ROMANEIO").asInteger() == 0) CalculaPesoBrutoItem();
    // The order's total as stored now, then this row's new value in place of the one read.
    const core::Decimal totalGravado = db::values::toDecimal(db::Query::scalar(
        QString::fromLatin1(kSqlTotalPedido), {{QStringLiteral("PEDIDO"), campo(d, "SEQUENCIAL_PEDIDO").value()}}, 0));
    const bool porUnidade = campo(d, "TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("U") &&
                            campo(d, "CODIGO_UNIDADE_MEDIDA").asString() != QLatin1String("KG");
    const core::Decimal valor =
        campo(d, "VALOR_UNITARIO").asDecimal() *
        (porUnidade ? campo(d, "QUANTIDADE_EXPEDIDO").asDecimal() : campo(d, "QUANTIDADE_PESO").asDecimal());
    if (valor > core::Decimal(0)) campo(d, "VALOR_ITEM_PEDIDO_FECHAMENTO").setAsDecimal(ArredondaValor(2, valor));
    // The old item value goes out and the new one comes in. With 500 stored, 100 read for the item
    // and 130 now, the order total becomes 500 + (130 - 100) = 530. UltrapassouLimitePedido reads
    // this field, so it must be set before the checks.
    campo(d, "VALOR_TOTAL_PEDIDO_FECHAMENTO").setAsDecimal(totalGravado + (valor - valorItemLido_));
    // Growth since the row was read: with the 530 above and 500 read at the start of the edit, 30
    // is pending. Because the stored total is read afresh, growth from other items changed in the
    // meantime counts too: had the stored total risen to 550, the result would be 580 - 500 = 80.
    const core::Decimal pendente =
        ArredondaValor(2, campo(d, "VALOR_TOTAL_PEDIDO_FECHAMENTO").asDecimal() - totalPedidoLido_);
    // A change that keeps or lowers the order's total is written without asking about limits, so a
    // quantity can be reduced even when the customer is already over the limit.
    if (!(d.state() == db::State::Insert || pendente > core::Decimal(0))) return;

    // Shows the reason first and then aborts, so a caller of the lambda never continues past a
    // refusal.
    const auto recusa = [](const QString& texto) {
        ui::Dialogs::messageBox(texto, QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        abort();
    };
    // Credit comes before the order and day limits, so when several are exceeded the user sees the
    // credit message alone.
    if (UltrapassouLimiteCredito(pendente)) recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
    const QString tipoLimite = db::Query::scalar(
        QStringLiteral("SELECT /*PRG#4407*/ C.TIPO_LIMITE_PEDIDO FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C "
                       " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE ORDER BY P.SEQUENCIAL_PEDIDO"),
        {{QStringLiteral("ROMANEIO"), romaneio()}}).toString();
    lblLimite->setText(tipoLimite == QLatin1String("D") ? QStringLiteral("Limite p/ Dia") : QStringLiteral("Limite p/ Pedido"));
    // Any type other than 'D', an empty one included, is treated as a limit per order; the caption
    // above follows the same test.
    if (tipoLimite != QLatin1String("D")) {
        if (UltrapassouLimitePedido(pendente)) recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
    } else if (UltrapassouLimiteDia(pendente)) {
        recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
    }
}

// Writes the posted row and brings the screen up to date. The order matters: the total and the
// credit figures are read by queries of their own, so the row has to be in the database before
// they run.
void TF_Faturamento_Detalhe_Romaneio::Q_Item_PedidoAfterPost(db::DataSet&) {
    Q_Item_Pedido.applyUpdates();
    Q_Item_Pedido.commitUpdates();
    AtualizaTotalItens();
    // Lets the replicated credit history be refreshed once more, since the debt may have changed
    // with this row. Without the reset AtualizaCreditoCliente would skip the procedure and show
    // the earlier figures.
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

namespace {

// The customer's order limit; a failed read refuses the post (never "no limit").
core::Decimal LeLimitePedido(db::Query& credito) {
    if (!credito.active() || credito.isEmpty())
        throw Exception(QStringLiteral("Não foi possível ler o limite de pedidos do cliente."));
    // Both credit queries turn an unset limit into 0, so a null never arrives here.
    return credito.fieldByName("VALOR_LIMITE_PEDIDO").asDecimal();
}

} // namespace

// Tells whether the growth of the order exceeds the customer's available credit. The decision
// itself lies in LimiteCreditoExcedido, which receives the category's block flag, the customer's
// block flag, the growth and the available amount with the tolerance already added.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteCredito(const core::Decimal& pendente) {
    // Live figures are read again for every check. Replicated ones are reused while the query is
    // open, which spares the refresh procedure at each post.
    if (!Q_Credito_Cliente.active() || vUtilizaLimiteCreditoRpl.toInt() == 0) AtualizaCreditoCliente();
    // The block flag is read from the category now and not from the item row, which may have been
    // loaded much earlier. An unknown category counts as 0.
    const int bloqueioCategoria =
        db::Query::scalar(QStringLiteral("SELECT /*PRG#270*/ NVL(BLOQUEIO_POR_LIMITE, 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                                         " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                          {{QStringLiteral("CATEGORIA"), campo(Q_Item_Pedido, "SEQUENCIAL_CATEGORIA_PEDIDO").value()}}, 0)
            .toInt();
    if (!Q_Credito_Cliente.active() || Q_Credito_Cliente.isEmpty()) return false;
    return LimiteCreditoExcedido(bloqueioCategoria, campo(Q_Credito_Cliente, "BLOQUEIO_LIMITE_CLIENTE").asInteger(),
                                 pendente, campo(Q_Credito_Cliente, "VALOR_DISPONIVEL").asDecimal());
}

// The growth is not needed here: the limit is compared with the whole order, using the total that
// Q_Item_PedidoBeforePost has just put into the row. Calling this before that assignment would
// test the old total.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimitePedido(const core::Decimal&) {
    if (!Q_Credito_Cliente.active()) AtualizaCreditoCliente();
    return LimitePedidoExcedido(LeLimitePedido(Q_Credito_Cliente),
                                campo(Q_Item_Pedido, "VALOR_TOTAL_PEDIDO_FECHAMENTO").asDecimal());
}

// Adds up the customer's other orders of the same issue date and passes them, with the order
// limit, the load's total and the growth, to LimiteDiaExcedido. The current order is excluded from
// the query so that it is not counted from its stored values.
bool TF_Faturamento_Detalhe_Romaneio::UltrapassouLimiteDia(const core::Decimal& pendente) {
    const core::Decimal outros = db::values::toDecimal(db::Query::scalar(
        QString::fromLatin1(kSqlPedidosDia),
        {{QStringLiteral("CLIENTE"), campo(Q_Item_Pedido, "CODIGO_CLIENTE").value()},
         {QStringLiteral("PEDIDO"), campo(Q_Item_Pedido, "SEQUENCIAL_PEDIDO").value()},
         {QStringLiteral("DIA"), campo(Q_Item_Pedido, "DATA_EMISSAO").asDateTime().date().startOfDay()}},
        0));
    if (!Q_Credito_Cliente.active()) AtualizaCreditoCliente();
    return LimiteDiaExcedido(LeLimitePedido(Q_Credito_Cliente), outros, campo(Q_Item_Pedido, "VALOR_TOTAL").asDecimal(),
                             pendente);
}

// Reloads the credit figures for the customer of the current item, from the live functions or from
// the replicated history depending on vUtilizaLimiteCreditoRpl, and then shows them.
void TF_Faturamento_Detalhe_Romaneio::AtualizaCreditoCliente() {
    // Closed before the early returns, so that when there is no item or no such customer the query
    // does not keep another customer's figures.
    Q_Credito_Cliente.close();
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return;
    const QVariant cliente = campo(Q_Item_Pedido, "CODIGO_CLIENTE").value();
    if (BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                   QString(), cliente.toString())
            .isNull())
        return;
    const bool replicado = vUtilizaLimiteCreditoRpl.toInt() == 1;
    // The refresh procedure can be slow, so it runs once and then not again until a post clears
    // the flag. Scrolling or reopening the query in between reads the history as it is.
    if (replicado && !vExecutouAtualizacaoLimiteCredCliente && !cliente.toString().trimmed().isEmpty()) {
        // Up to three attempts, ending early when the procedure reports 1. An attempt that ends
        // normally with another result is repeated at once; one that throws waits a second first,
        // so the waiting adds up to three seconds at most.
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            try {
                db::Query proc(QStringLiteral("Data_Base"));
                proc.sql().setText(QStringLiteral("BEGIN ZELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(:P_CODIGO_CLIENTE, "
                                                  ":P_ATUALIZOU, :P_EMPRESA_LOCAL); END;"));
                proc.paramByName(QStringLiteral("P_CODIGO_CLIENTE")).setValue(cliente);
                db::Parameter& atualizou = proc.paramByName(QStringLiteral("P_ATUALIZOU"));
                // The parameter goes in as 0 and comes back changed, so a procedure that leaves it
                // alone counts as not updated.
                atualizou.setDataType(db::FieldType::Integer);
                atualizou.setDirection(db::ParamDirection::InOut);
                atualizou.setValue(0);
                proc.paramByName(QStringLiteral("P_EMPRESA_LOCAL")).setValue(campo(Q_Item_Pedido, "CODIGO_EMPRESA").value());
                ExecutaNaTransacao(proc.database(), [&proc] { proc.execSql(); });
                if (atualizou.value().toInt() == 1) break;
            } catch (const std::exception&) {
                // The history is a convenience: a refresh that fails is retried, then the last figures serve.
                Espera(1000);
            }
        }
        // Set even when all attempts failed; otherwise each later call would go through the
        // attempts and their waits again.
        vExecutouAtualizacaoLimiteCredCliente = true;
    }
    // The SQL text has to be in place before the parameters are bound, since they belong to the
    // text. PEDIDO occurs in the replicated query alone, where the order's own stored value is
    // taken out of the total debt, and is therefore bound just for that one.
    Q_Credito_Cliente.sql().setText(QString::fromLatin1(replicado ? kSqlCreditoReplicado : kSqlCreditoVivo));
    Q_Credito_Cliente.paramByName(QStringLiteral("CLIENTE")).setValue(cliente);
    Q_Credito_Cliente.paramByName(QStringLiteral("CATEGORIA")).setValue(campo(Q_Item_Pedido, "SEQUENCIAL_CATEGORIA_PEDIDO").value());
    if (replicado) Q_Credito_Cliente.paramByName(QStringLiteral("PEDIDO")).setValue(campo(Q_Item_Pedido, "SEQUENCIAL_PEDIDO").value());
    Q_Credito_Cliente.open();
    MostraCredito();
}

// Fills the six labels of the credit panel from the open credit query, or shows dashes when there
// is no customer row.
void TF_Faturamento_Detalhe_Romaneio::MostraCredito() {
    if (!Q_Credito_Cliente.active() || Q_Credito_Cliente.isEmpty()) {
        // Items are there but the credit was never loaded, so it is loaded now.
        // AtualizaCreditoCliente calls back here after opening the query, and because the query is
        // then active this branch is not entered a second time.
        if (Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty() && !Q_Credito_Cliente.active()) {
            AtualizaCreditoCliente();
            return;
        }
        for (QLabel* l : lblCredito) l->setText(QStringLiteral("-"));
        return;
    }
    // The network's order limit is shown when the customer has a head office and is not set to
    // ignore the head office's limit.
    const bool rede = !campo(Q_Item_Pedido, "CGC_MATRIZ").isNull() && campo(Q_Item_Pedido, "IGNORAR_LIMITE_CREDITO_MATRIZ").asInteger() != 1;
    // The order of the columns must match the order of the labels in lblCredito, because the loop
    // below pairs them by index. The network setting changes just the last one.
    const char* const colunas[6] = {"VALOR_CREDITO_TOTAL", "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_FINANCEIRO",
                                    "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO",
                                    rede ? "VALOR_LIMITE_PEDIDO_REDE" : "VALOR_LIMITE_PEDIDO"};
    for (int i = 0; i < 6; ++i) lblCredito[i]->setText(dinheiro(campo(Q_Credito_Cliente, colunas[i]).asDecimal()));
    GroupBox4->setTitle(rede ? QStringLiteral("Situação do Cliente (Rede) ") : QStringLiteral("Situação do Cliente "));
}

// Carries the missing mark over to the row's quantities and then writes the row. Marking 20
// ordered units sets the quantities and the weight to 0; unmarking brings the 20 back from
// QUANTIDADE_ORIGINAL, which marking leaves untouched and which must stay so for the mark to be
// reversible.
void TF_Faturamento_Detalhe_Romaneio::EmFaltaMudou() {
    // Stops the rule from starting again while it is still assigning fields.
    if (emFaltaMudando_) return;
    emFaltaMudando_ = true;
    // Resets the flag on every way out, an exception in one of the assignments included; otherwise
    // later clicks on the check box would be ignored.
    const auto fim = qScopeGuard([this] { emFaltaMudando_ = false; });
    db::DataSet& d = Q_Item_Pedido;
    if (campo(d, "CANCELADO").asInteger() == 1) {
        for (const char* c : {"QUANTIDADE_FATURAR", "QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "QUANTIDADE"}) campo(d, c).setValue(0);
        // A missing item counts as dealt with, so it does not keep PreencheItensDosPedidos from
        // marking the whole order as shipped.
        campo(d, "EXPEDIDO").setValue(1);
        campo(d, "ROTULO").setAsString(QStringLiteral("CANCELADO"));
    } else {
        // The ordered quantity and the quantity to invoice are restored, but shipped quantity and
        // weight stay at 0 and the item counts as not shipped. They have to be entered again.
        campo(d, "ROTULO").clear();
        campo(d, "EXPEDIDO").setValue(0);
        campo(d, "QUANTIDADE_FATURAR").setValue(campo(d, "QUANTIDADE_ORIGINAL").value());
        campo(d, "QUANTIDADE").setValue(campo(d, "QUANTIDADE_ORIGINAL").value());
    }
    // The mark has just changed without a scroll, so the locks on quantity and weight are worked
    // out here.
    AtualizaEditabilidadeItens();
    // The grid's check box writes the item at once, once the change is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // By the time the queued call runs, the row may already have been posted or cancelled
            // or the query closed, hence the check. Posting directly in the change handler would
            // write the row while its field is still being changed. The post goes through the
            // limit checks like any other and may be refused.
            if (Q_Item_Pedido.active() && Q_Item_Pedido.state() == db::State::Edit)
                ui::runGuarded(this, [this] { Q_Item_Pedido.post(); });
        },
        Qt::QueuedConnection);
}

// Weights come either from the files or from the keyboard: while the import is chosen the grid is
// locked and the import button enabled, and clearing the box reverses both.
void TF_Faturamento_Detalhe_Romaneio::cbImportarPesosClick() {
    btnImportarPesos->setEnabled(cbImportarPesos->isChecked());
    gridItens->setReadOnly(cbImportarPesos->isChecked());
    AtualizaEditabilidadeItens();
}

// Puts the net weight of the load's scale weighing into the current item. The row is left in edit
// state, so the user can still cancel; the limits are checked when it is posted.
void TF_Faturamento_Detalhe_Romaneio::ObtemPesoPesagem() {
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return;
    // Shows the message and returns normally, unlike the refusal in Q_Item_PedidoBeforePost, so
    // each use below needs its own return.
    const auto recusa = [this](const QString& texto) {
        ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
        // Focus is moved only to a control that can take it; the field may be hidden or disabled
        // at the time.
        if (DBEdit5->isVisible() && DBEdit5->isEnabled()) DBEdit5->setFocus();
    };
    const db::Field& pesagem = MainTable->fieldByName("ID_PESAGEM");
    if (pesagem.isNull() || pesagem.asString().trimmed().isEmpty()) {
        recusa(QStringLiteral("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por favor verifique!"));
        return;
    }
    db::Query p(QStringLiteral("Data_Base"));
    // Net weight is gross minus tare, with a missing value taken as 0: 15200 gross and 5200 tare
    // give 10000.
    p.open(QStringLiteral("SELECT /*PRG#4407*/ NVL(PESO_BRUTO, 0) - NVL(TARA, 0) PESO_LIQUIDO FROM ZELTA_PEC.PESAGEM "
                          " WHERE ID_PESAGEM = :PESAGEM"),
           {{QStringLiteral("PESAGEM"), pesagem.value()}});
    if (p.isEmpty()) {
        recusa(QStringLiteral("Atenção: A Pesagem informada não foi localizada. Por favor verifique!"));
        return;
    }
    if (Q_Item_Pedido.state() != db::State::Edit) Q_Item_Pedido.edit();
    campo(Q_Item_Pedido, "QUANTIDADE_PESO").setValue(p.fieldByName("PESO_LIQUIDO").value());
    // Comes after the weight is set, because the gross weight is derived from it.
    CalculaPesoBrutoItem();
}

// Reads the folder from the user's settings. A missing key, a missing value and one made of blanks
// all lead to the system's temporary folder, so the result is never empty.
QString TF_Faturamento_Detalhe_Romaneio::PastaArquivosPeso() {
    core::UserSettings ajustes;
    QString pasta;
    if (ajustes.openKey(QStringLiteral("\\Software\\Quorvane\\Romaneio"), false))
        pasta = ajustes.readString(QStringLiteral("PastaArquivosPeso")).trimmed();
    return pasta.isEmpty() ? QDir::tempPath() : pasta;
}

// Imports one file per order in two passes: first every file must exist, then each is read,
// checked and written in turn. Each order has a transaction of its own, so when a later order
// stops the import, those before it remain imported.
void TF_Faturamento_Detalhe_Romaneio::ImportarPesosClick() {
    const QString pasta = PastaArquivosPeso();
    db::Query pedidos(QStringLiteral("Data_Base"));
    pedidos.open(QStringLiteral("SELECT /*PRG#4407*/ SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO "
                                " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SITUACAO = 'A' ORDER BY SEQUENCIAL_PEDIDO"),
                 {{QStringLiteral("ROMANEIO"), romaneio()}});
    // The keys are copied into a list because the orders are walked twice.
    QList<int> chaves;
    for (pedidos.first(); !pedidos.eof(); pedidos.next()) chaves << pedidos.field(0).asInteger();

    lblImportacao->setText(QStringLiteral("Buscando arquivos..."));
    // A missing file ends the import here, before anything is written, so a forgotten file does
    // not leave the load half imported. The name in the message is padded to six digits: order 42
    // is reported as 000042.EXP.
    for (int chave : chaves) {
        if (!QFile::exists(ArquivoPesoPedido(pasta, chave))) {
            ui::Dialogs::messageDlg(QStringLiteral("Arquivo: (%1.EXP) para importação não Encontrado!!!").arg(chave, 6, 10, QLatin1Char('0')),
                                    ui::mtError, ui::mbOK);
            lblImportacao->setText(QStringLiteral("Erro na Busca de Arquivos..."));
            abort();
        }
    }
    lblImportacao->setText(QStringLiteral("Importando dados do arquivo..."));
    db::Database& base = MainTable->database();
    for (int chave : chaves) {
        // The whole file is read before anything of its order is written: a
        // line that does not convert leaves the order as it was.
        QFile arquivo(ArquivoPesoPedido(pasta, chave));
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
            throw Exception(QStringLiteral("Não foi possível abrir o arquivo ") + arquivo.fileName());
        QList<LinhaPeso> linhas;
        QTextStream in(&arquivo);
        // Counted before blank lines are skipped, so the number in the message matches the line
        // shown by a text editor.
        int numero = 0;
        while (!in.atEnd()) {
            const QString texto = in.readLine();
            ++numero;
            if (texto.trimmed().isEmpty()) continue;
            try {
                linhas << LeLinhaPeso(texto);
            } catch (const Exception& e) {
                lblImportacao->clear();
                ui::Dialogs::messageDlg(QStringLiteral("Arquivo %1, linha %2: %3").arg(QFileInfo(arquivo).fileName()).arg(numero).arg(e.message()),
                                        ui::mtError, ui::mbOK);
                // Orders finished earlier in the loop are already in the database, so the grid is
                // reloaded to show them before the import stops.
                AbreItens();
                abort();
            }
        }
        // Taken once per file, so all of its lots carry the same movement time.
        const QDateTime agora = QDateTime::currentDateTime();
        ExecutaNaTransacao(base, [&] {
            for (const LinhaPeso& l : linhas) {
                db::Query item(QStringLiteral("Data_Base"));
                // Finds the product by its code and, within the order, the item for it. When the
                // order has the product on several items, MIN picks the one with the lowest key;
                // when it has none, the product is still found and ITEM is null.
                item.open(QStringLiteral("SELECT /*PRG#4407*/ PR.SEQUENCIAL_PRODUTO, "
                                         "       (SELECT MIN(I.SEQUENCIAL_ITEM_PEDIDO) FROM ZELTA_VEN.ITEM_PEDIDO I "
                                         "         WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO) ITEM "
                                         "  FROM ZELTA_VEN.PRODUTO PR WHERE PR.CODIGO_PRODUTO = :PRODUTO"),
                          {{QStringLiteral("PEDIDO"), l.pedido}, {QStringLiteral("PRODUTO"), l.produto}});
                db::Query grava(QStringLiteral("Data_Base"));
                grava.sql().setText(QStringLiteral(
                    "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
                    "  NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM) "
                    "VALUES (ZELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :ITEM, :LOTE, :PESO, :CAIXA, :PRODUCAO, :PRODUTO, "
                    "  :QUANTIDADE, :MOVIMENTACAO, :EMBALAGEM)"));
                // An unknown product code gives no row at all, and the item and product keys are
                // then bound as null instead of being read from an empty result.
                grava.paramByName(QStringLiteral("ITEM")).setValue(item.isEmpty() ? QVariant() : item.fieldByName("ITEM").value());
                grava.paramByName(QStringLiteral("LOTE")).setValue(l.idLote);
                grava.paramByName(QStringLiteral("PESO")).setValue(l.peso);
                grava.paramByName(QStringLiteral("CAIXA")).setValue(l.caixa);
                grava.paramByName(QStringLiteral("PRODUCAO")).setValue(l.producao);
                grava.paramByName(QStringLiteral("PRODUTO")).setValue(item.isEmpty() ? QVariant() : item.fieldByName("SEQUENCIAL_PRODUTO").value());
                grava.paramByName(QStringLiteral("QUANTIDADE")).setValue(l.quantidade);
                grava.paramByName(QStringLiteral("MOVIMENTACAO")).setValue(agora);
                grava.paramByName(QStringLiteral("EMBALAGEM")).setValue(l.pesoEmbalagem);
                grava.execSql();
            }
            lblImportacao->setText(QStringLiteral("Atualizando dados nos pedidos..."));
            db::Query itens(QStringLiteral("Data_Base"));
            // Done after all lots of the file are inserted and in the same transaction, so the
            // lots and the item updates are kept or dropped together. Every item of the order is
            // handled, including those for which the file had no line.
            itens.open(QStringLiteral("SELECT /*PRG#4407*/ SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"),
                       {{QStringLiteral("PEDIDO"), chave}});
            for (itens.first(); !itens.eof(); itens.next()) {
                db::Query atualiza(QStringLiteral("Data_Base"));
                // Both statements run as one block for the item, and :ITEM is bound once for its
                // two uses.
                atualiza.sql().setText(QStringLiteral("BEGIN UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM; "
                                                      "ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:ITEM); END;"));
                atualiza.paramByName(QStringLiteral("ITEM")).setValue(itens.field(0).value());
                atualiza.execSql();
            }
        });
    }
    lblImportacao->clear();
    // The import wrote past the dataset, so the grid, the total and the locks are loaded anew.
    AbreItens();
}

// Fills in items that have neither weight nor shipped quantity from what was ordered, as if
// everything had been shipped as ordered. It works directly in the database and does not reload
// the grid. The limit checks of Q_Item_PedidoBeforePost are not involved, as no dataset row is
// posted.
void TF_Faturamento_Detalhe_Romaneio::PreencheItensDosPedidos() {
    db::Query itens(QStringLiteral("Data_Base"));
    itens.open(QStringLiteral("SELECT /*PRG#4407*/ I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO P, "
                              "       ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
                              " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                              "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO ORDER BY PR.CODIGO_PRODUTO"),
               {{QStringLiteral("ROMANEIO"), romaneio()}});
    for (itens.first(); !itens.eof(); itens.next()) {
        db::Query bloco(QStringLiteral("Data_Base"));
        // The first UPDATE skips items that already have a weight or a shipped quantity, so
        // entered values are kept. A unit item of 10 with net weight 1.5 gets weight 15 and 10
        // shipped; a kilo item of 25 gets weight 25, and its shipped quantity stays null or turns
        // from 0 to 1. The gross weight is a second statement because an UPDATE reads the columns
        // as they were before it. The order is marked as shipped once none of its items is open,
        // so the last item handled completes it.
        bloco.sql().setText(QStringLiteral(
            "BEGIN "
            "UPDATE ZELTA_VEN.ITEM_PEDIDO I SET "
            "  QUANTIDADE_PESO = CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN "
            "      (SELECT NVL(PR.PESO_LIQUIDO, 0) FROM ZELTA_VEN.PRODUTO PR WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO) "
            "      * NVL(I.QUANTIDADE, 0) ELSE NVL(I.QUANTIDADE, 0) END, "
            "  QUANTIDADE_EXPEDIDO = CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE "
            "      WHEN I.QUANTIDADE_EXPEDIDO IS NULL THEN NULL ELSE 1 END, "
            "  EXPEDIDO = 1 "
            " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND NVL(I.QUANTIDADE_PESO, 0) = 0 "
            "   AND NVL(I.QUANTIDADE_EXPEDIDO, 0) = 0 AND I.MODO_EMBARQUE = 'B'; "
            "UPDATE ZELTA_VEN.ITEM_PEDIDO I SET QUANTIDADE_PESO_BRUTO = "
            "  ZELTA_VEN.PESO_BRUTO_PRODUTO(I.SEQUENCIAL_PRODUTO, I.QUANTIDADE_PESO, 0, I.QUANTIDADE_EXPEDIDO) "
            " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND I.MODO_EMBARQUE = 'B' AND I.EXPEDIDO = 1 "
            "   AND I.QUANTIDADE_PESO_BRUTO IS NULL; "
            "UPDATE ZELTA_VEN.PEDIDO P SET EXPEDIDO = 1 WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO "
            "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
            "                    AND NVL(I.EXPEDIDO, 0) = 0); "
            "END;"));
        bloco.paramByName(QStringLiteral("ITEM")).setValue(itens.field(0).value());
        // The order's key goes with each item, because the check for a completed order runs after
        // every item and not once at the end.
        bloco.paramByName(QStringLiteral("PEDIDO")).setValue(itens.field(1).value());
        bloco.execSql();
    }
}

} // namespace zelta
