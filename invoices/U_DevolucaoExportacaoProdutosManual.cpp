// The manual export of shipped products of a re-billing order.
#include "invoices/U_DevolucaoExportacaoProdutosManual.h"

#include "invoices/PesquisaDevolucao.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

namespace {

// Picks the orders whose numbers stand in ZELTA.CLAUSULA_IN under CHAVE 0, so those rows must be
// in place before the form is shown. It has no ORDER BY, which FormShow appends.
const char* const kOrdensDaClausula = "SELECT P.SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO P\n"
                                      " WHERE P.SEQUENCIAL_PEDIDO IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C"
                                      " WHERE C.CHAVE = 0)";

} // namespace

// Builds the query, its update statements and the controls, but opens nothing: the order parameter
// is first set in E_PedidoExit, which FormShow calls.
TF_DevolucaoExportacaoProdutosManual::TF_DevolucaoExportacaoProdutosManual(QWidget* owner)
    : TF_Single_Form(owner),
      Q_Item_Pedido(DataBaseName(), QStringLiteral("Q_Item_Pedido")),
      U_Item_Pedido(QStringLiteral("U_Item_Pedido")),
      DS_Item_Pedido(QStringLiteral("DS_Item_Pedido"), &Q_Item_Pedido) {
    setObjectName(QStringLiteral("F_DevolucaoExportacaoProdutosManual"));
    setCaption(QStringLiteral("Exportação dos Produtos Expedidos - Manual"));
    resize(680, 420);
    // SEQUENCIAL_ITEM_PEDIDO has no grid column, yet it must stay selected: it is the key field,
    // and the update finds its row by it.
    Q_Item_Pedido.sql().setText(QStringLiteral(
        R"(SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO,
       I.QUANTIDADE_FATURAR
  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY PR.CODIGO_PRODUTO)"));
    // The quantity to bill follows the shipped one: changing QUANTIDADE_EXPEDIDO from 10 to 8
    // stores 8 in both columns, while the weight is stored as typed. The OLD_ prefix binds the key
    // as it was before the edit.
    U_Item_Pedido.modifySQL().setText(QStringLiteral(R"(UPDATE ZELTA_VEN.ITEM_PEDIDO
   SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,
       QUANTIDADE_PESO = :QUANTIDADE_PESO,
       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO)"));
    // No row is added or removed here: both statements do nothing.
    U_Item_Pedido.insertSQL().setText(QStringLiteral("/* no insert */"));
    U_Item_Pedido.deleteSQL().setText(QStringLiteral("/* no delete */"));
    // With cached updates a post stays in memory until applyUpdates. The rows come from a join, so
    // U_Item_Pedido supplies the statement that writes ITEM_PEDIDO alone.
    Q_Item_Pedido.setCachedUpdates(true);
    Q_Item_Pedido.setUpdateObject(&U_Item_Pedido);
    Q_Item_Pedido.setKeyFields(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    // Rows cannot be added: an insert is refused before it happens.
    Q_Item_Pedido.beforeInsert = [](db::DataSet&) { throw Abort(); };
    Q_Item_Pedido.afterOpen = [](db::DataSet& d) {
        for (const char* c : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO"})
            ui::setValueKind(d.fieldByName(c), ui::ValueKind::Money);
    };
    // Sends each row to the database as soon as it is posted. The order matters: applyUpdates runs
    // the update, then commitUpdates clears the cache. Without this, edits would be lost when
    // E_PedidoExit closes the query to load another order.
    Q_Item_Pedido.afterPost = [](db::DataSet& d) {
        auto& q = static_cast<db::Query&>(d);
        q.applyUpdates();
        q.commitUpdates();
    };

    auto* topo = new QWidget(this);
    auto* f = new QFormLayout(topo);
    E_Pedido = new QLineEdit(topo);
    E_Pedido->setObjectName(QStringLiteral("E_Pedido"));
    // Limits typing only; setText bypasses a validator, and an emptied field reads as 0, which
    // E_PedidoExit turns away.
    E_Pedido->setValidator(new QIntValidator(0, 2147483647, E_Pedido));
    E_Pedido->setMaximumWidth(110);
    B_Pedido = BotaoPesquisa("B_Pedido", topo);
    B_Pedido->setHint(QStringLiteral("Pesquisa assessores"));
    f->addRow(QStringLiteral("Pedido"), LinhaControles(topo, {E_Pedido, B_Pedido}));
    L_Cliente = new QLabel(topo);
    L_Cliente->setObjectName(QStringLiteral("L_Cliente"));
    f->addRow(QStringLiteral("Cliente"), L_Cliente);
    ClientLayout()->addWidget(topo);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_Item_Pedido);
    DBGrid1->setStyles(EstiloGrade());
    const ui::ColumnSpec colunas[] = {{nullptr, "CODIGO_PRODUTO", "Produto", 80, true},
                                      {nullptr, "DESCRICAO", "Descrição", 300, true},
                                      {nullptr, "QUANTIDADE_EXPEDIDO", "Qtd. Expedida", 110},
                                      {nullptr, "QUANTIDADE_PESO", "Peso", 110}};
    DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1"));
    ClientLayout()->addWidget(DBGrid1, 1);

    ui::bindExit(E_Pedido, this, &TF_DevolucaoExportacaoProdutosManual::E_PedidoExit);
    ui::bindClick(B_Pedido, this, &TF_DevolucaoExportacaoProdutosManual::B_PedidoClick);
    fireCreate();
}

void TF_DevolucaoExportacaoProdutosManual::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    // Starts with the lowest order number: with 500 and 320 listed, 320 is shown. With none listed
    // the number is 0 and no items are opened.
    const QVariant primeiro = db::Query::scalar(
        QString::fromLatin1(kOrdensDaClausula) + QStringLiteral(" ORDER BY P.SEQUENCIAL_PEDIDO"), {}, 0);
    E_Pedido->setText(QString::number(primeiro.toLongLong()));
    // Setting the text from code does not leave the field, so the load is called directly.
    E_PedidoExit();
}

// Posts the row still being edited, which through afterPost also writes it to the database.
// Checking for Edit is enough because beforeInsert refuses new rows; in any other state nothing
// happens.
void TF_DevolucaoExportacaoProdutosManual::PostaPendente() {
    if (Q_Item_Pedido.state() == db::State::Edit) Q_Item_Pedido.post();
}

void TF_DevolucaoExportacaoProdutosManual::FormClose(QObject* sender, ui::CloseAction& action) {
    // Must come before the base class closes the form, so that the last edit is still written.
    PostaPendente();
    TF_Single_Form::FormClose(sender, action);
}

// Loads the customer name and items of the order in the field. The pending edit is posted first,
// while the previous order's rows are still open; for 0 or empty text the label and grid then stay
// as they were.
void TF_DevolucaoExportacaoProdutosManual::E_PedidoExit() {
    PostaPendente();
    const qlonglong pedido = E_Pedido->text().toLongLong();
    if (pedido <= 0) return;
    L_Cliente->setText(db::Query::scalar(QStringLiteral("SELECT C.RAZAO_SOCIAL FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C\n"
                                                        " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                                        "   AND P.SEQUENCIAL_PEDIDO = :P"),
                                         {{QStringLiteral("P"), pedido}})
                           .toString());
    // The query is closed and reopened so that the new parameter value takes effect.
    Q_Item_Pedido.close();
    Q_Item_Pedido.paramByName("SEQUENCIAL_PEDIDO").setValue(pedido);
    Q_Item_Pedido.open();
}

void TF_DevolucaoExportacaoProdutosManual::B_PedidoClick() {
    // The outer join (+) keeps orders without a matching customer in the list, with an empty name.
    // A null result leaves the current order in place.
    const QVariant escolhido = PesquisaDevolucao().Open(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", "
                       "C.RAZAO_SOCIAL \"Cliente\"\n  FROM ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C\n"
                       " WHERE C.CODIGO_CLIENTE (+) = P.CODIGO_CLIENTE\n"
                       "   AND P.SEQUENCIAL_PEDIDO IN (SELECT K.NUMERO FROM ZELTA.CLAUSULA_IN K WHERE K.CHAVE = 0)"),
        1, 1, 1, pgWordSearch);
    if (escolhido.isNull()) return;
    E_Pedido->setText(QString::number(escolhido.toLongLong()));
    E_PedidoExit();
}

} // namespace zelta
