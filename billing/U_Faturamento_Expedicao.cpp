// Billing window, shipping tab: the clerk types an order, corrects what was
// really loaded of each item (every change written at once) and concludes
// the order's shipping, which makes it a candidate for a load.
#include "billing/U_Faturamento.h"
#include "billing/GanchosFaturamento.h"
#include "billing/U_Faturamento_p.h"

#include "frame/C_JanelaModelo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Convert.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"
#include "platform/db/GuardedWrite.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PageControl.h"

#include <QAbstractItemDelegate>
#include <QGridLayout>
#include <QTreeView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelta {

using namespace faturamento;

namespace {

// Null until RegistraEdicaoPedido() is called; btnEditarPedidoClick() then reports the operation
// as unavailable.
EditaPedidoFaturamento editaPedido = nullptr;

// QUANTIA_ITENS and COUNT_EXPEDIDO drive later decisions: equal counts mean the order is fully
// shipped, and QUANTIA_ITENS is the number of rows the conclusion must write. It counts every item
// of the order, whatever its MODO_EMBARQUE, just as the conclusion's update does; filtering one
// without the other would make the counts disagree.
const char* const kSqlPedidoExpedicao =
    "SELECT /*PRG# 4405*/ 0 SELECIONA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA,\n"
    "       P.SEQUENCIAL_CATEGORIA_PEDIDO, CP.DESCRICAO DESCRICAO_CATEGORIA, P.CODIGO_CLIENTE,\n"
    "       SUBSTR(ZELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA), 1, 60) "
    "NOME_CLIENTE,\n"
    "       P.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, P.SEQUENCIAL_ROMANEIO,\n"
    "       P.EXPEDIDO,\n"
    "       (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
    "QUANTIA_ITENS,\n"
    "       (SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO I\n"
    "         WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO\n"
    "  FROM ZELTA_VEN.PEDIDO P\n"
    "  JOIN ZELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "  LEFT JOIN ZELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "  LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA";

// The shipped figures default to what was ordered until the clerk types
// them; *_LIDA keep what the row held when read, so a change another clerk
// wrote meanwhile is refused instead of overwritten. A product without net
// weight gives no derived figure rather than a division by zero.
const char* const kSqlItemPedidoExpedicao =
    "SELECT /*PRG# 4405*/ X.*,\n"
    "       SUM(X.QUANTIDADE_PESO) OVER () QUANTIDADE_QUILOS,\n"
    "       SUM(X.QUANTIDADE_PESO_BRUTO) OVER () QUANTIDADE_QUILOS_BRUTO,\n"
    "       SUM(X.VALOR_ITEM_PEDIDO_FECHAMENTO) OVER () VALOR_TOTAL_PEDIDO_FECHAMENTO,\n"
    "       SUM(X.VALOR_ITEM_PEDIDO_FECHAMENTO) OVER () VALOR_TOTAL\n"
    "  FROM (SELECT IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO, P.CODIGO_EMPRESA, P.DATA_EMISSAO,\n"
    "               PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.EXPEDIDO,\n"
    "               DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0,\n"
    "                      DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE,\n"
    "                             IP.QUANTIDADE / DECODE(NVL(PR.PESO_LIQUIDO, 0), 0, NULL, PR.PESO_LIQUIDO)),\n"
    "                      IP.QUANTIDADE_EXPEDIDO) QUANTIDADE_EXPEDIDO,\n"
    "               DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0,\n"
    "                      DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE * PR.PESO_LIQUIDO, IP.QUANTIDADE),\n"
    "                      IP.QUANTIDADE_PESO) QUANTIDADE_PESO,\n"
    "               IP.QUANTIDADE_PESO_BRUTO, IP.QUANTIDADE_FATURAR, IP.NUMERO_LOTE_PRODUTO,\n"
    "               DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE,\n"
    "                      IP.QUANTIDADE / DECODE(NVL(PR.PESO_LIQUIDO, 0), 0, NULL, PR.PESO_LIQUIDO)) "
    "QUANTIDADE_UND_PEDIDO,\n"
    "               DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE * PR.PESO_LIQUIDO, IP.QUANTIDADE) "
    "QUANTIDADE_PESO_PEDIDO,\n"
    "               ROUND(DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U',\n"
    "                            DECODE(PR.CODIGO_UNIDADE_MEDIDA, 'KG',\n"
    "                                   DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, IP.QUANTIDADE * PR.PESO_LIQUIDO,\n"
    "                                          IP.QUANTIDADE_PESO),\n"
    "                                   DECODE(NVL(IP.QUANTIDADE_EXPEDIDO, 0), 0, IP.QUANTIDADE, "
    "IP.QUANTIDADE_EXPEDIDO)),\n"
    "                            DECODE(NVL(IP.QUANTIDADE_PESO, 0), 0, IP.QUANTIDADE, IP.QUANTIDADE_PESO))\n"
    "                     * IP.VALOR_UNITARIO, 2) VALOR_ITEM_PEDIDO_FECHAMENTO,\n"
    "               NVL(IP.QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO_LIDA,\n"
    "               NVL(IP.QUANTIDADE_PESO, 0) QUANTIDADE_PESO_LIDA\n"
    "          FROM ZELTA_VEN.ITEM_PEDIDO IP\n"
    "          JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "          JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "         WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "           AND IP.MODO_EMBARQUE = 'B'\n"
    "           AND P.SITUACAO = 'A') X\n"
    " ORDER BY X.SEQUENCIAL_ITEM_PEDIDO";

// The quantity to bill takes the same parameter as the shipped quantity, so the two cannot drift
// apart here. EXPEDIDO goes back to 0, so a corrected item counts as not shipped until the order
// is concluded again. The row is found by the key as it was read.
const char* const kUpdItemPedidoExpedicao =
    "UPDATE /*PRG# 4405*/ ZELTA_VEN.ITEM_PEDIDO\n"
    "   SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\n"
    "       QUANTIDADE_PESO = :QUANTIDADE_PESO,\n"
    "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDO,\n"
    "       QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,\n"
    "       EXPEDIDO = 0,\n"
    "       NUMERO_LOTE_PRODUTO = :NUMERO_LOTE_PRODUTO\n"
    " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";

void aviso(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK); }

} // namespace

// Registering null removes the editor again, since EdicaoPedidoInstalada() only tests the pointer.
void RegistraEdicaoPedido(EditaPedidoFaturamento edita) { editaPedido = edita; }
bool EdicaoPedidoInstalada() { return static_cast<bool>(editaPedido); }

// Wires the order and item queries first and builds the controls on tbsExpedicao afterwards, so
// that page must already exist. From then on a search opens Q_Pedido, its afterScroll opens the
// items, and each edited cell runs through beforePost and afterPost to the database.
void TF_Faturamento::montaAbaExpedicao() {
    Q_Pedido.sql().setText(QString::fromUtf8(kSqlPedidoExpedicao));
    Q_Pedido.setCachedUpdates(true);
    // The order heading is for display: the controls bound to it must not put the order row into
    // edit.
    DS_Pedido.setAutoEdit(false);
    // Null or 0 in a stored figure means not entered yet, and the ordered one is shown. With a net
    // weight of 2.5, an order of 10 in unit 'U' shows 10 and weight 25; an order of 25 in another
    // unit shows 10 and weight 25 too. At a unit price of 4 the first is worth 100 if the product
    // is measured in 'KG', otherwise 40, and the second 100.
    Q_Item_Pedido.sql().setText(QString::fromUtf8(kSqlItemPedidoExpedicao));
    // A post only reaches the cache; Q_Item_PedidoAfterPost() is what sends it to the database.
    Q_Item_Pedido.setCachedUpdates(true);
    Upd_Item_Pedido.modifySQL().setText(QString::fromUtf8(kUpdItemPedidoExpedicao));
    // The select joins tables and adds window sums, so the write needs a statement of its own.
    // Only a modify statement is set: the tab changes existing items and neither inserts nor
    // deletes them.
    Q_Item_Pedido.setUpdateObject(&Upd_Item_Pedido);
    Q_Item_Pedido.afterOpen = [this](db::DataSet& d) { Q_Item_PedidoAfterOpen(d); };
    Q_Item_Pedido.beforePost = [this](db::DataSet& d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.afterPost = [this](db::DataSet& d) { Q_Item_PedidoAfterPost(d); };
    // The items follow the order row.
    Q_Pedido.afterScroll = [this](db::DataSet& d) {
        // The items are closed before the test, so an empty order result leaves no items of the
        // previous order on screen. The parameter is set while the query is closed and takes
        // effect at the open, which also rebuilds expedicaoLida_.
        Q_Item_Pedido.close();
        if (!d.active() || d.isEmpty()) return;
        Q_Item_Pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            .setAsFloat(d.fieldByName("SEQUENCIAL_PEDIDO").asFloat());
        Q_Item_Pedido.open();
    };

    auto* aba = new QVBoxLayout(tbsExpedicao);
    aba->setContentsMargins(2, 2, 2, 2);
    auto* topo = new QGridLayout;
    // The search caption and box take column 0 of this grid, in rows 0 and 1; the heading fields
    // placed below start at column 1.
    topo->addWidget(rotulo(QStringLiteral("lblPedidoExpedicao"), QStringLiteral("Pedido"), tbsExpedicao), 0, 0);
    edtPedidoExpedicao = new QLineEdit(tbsExpedicao);
    edtPedidoExpedicao->setObjectName(QStringLiteral("edtPedidoExpedicao"));
    edtPedidoExpedicao->setMaximumWidth(120);
    auto* busca = new QHBoxLayout;
    busca->addWidget(edtPedidoExpedicao);
    btnLocalizaPedidos = botao(QStringLiteral("btnLocalizaPedidos"), QStringLiteral("..."), tbsExpedicao,
                               QStringLiteral("Localizar Pedido"));
    btnLocalizaPedidos->setMaximumWidth(30);
    busca->addWidget(btnLocalizaPedidos);
    topo->addLayout(busca, 1, 0);
    // The order's date, category, customer and sales agent, each caption over
    // its code and the name beside it; a whole date, or a code of up to eight
    // digits, always fits.
    using ui::ControlKind::Text;
    // clang-format off
    const ui::FieldRow cabecalho[] = {
        {.name = "DBTextDataEmissao", .field = "DATA_EMISSAO", .label = "Data", .kind = Text, .line = 1, .column = 1, .captionAbove = true, .fits = "00/00/0000"},
        {.name = "DBTextCategoria", .field = "SEQUENCIAL_CATEGORIA_PEDIDO", .label = "Categoria", .kind = Text, .line = 1, .column = 2, .captionAbove = true, .fits = "00000000"},
        {.name = "DBTextDescricaoCategoria", .field = "DESCRICAO_CATEGORIA", .kind = Text, .width = 60, .widthRule = ui::WidthRule::Minimum, .beside = true, .fill = true},
        {.name = "DBTextCliente", .field = "CODIGO_CLIENTE", .label = "Cliente", .kind = Text, .line = 1, .column = 3, .captionAbove = true, .fits = "00000000"},
        {.name = "DBTextNomeCliente", .field = "NOME_CLIENTE", .kind = Text, .width = 60, .widthRule = ui::WidthRule::Minimum, .beside = true, .fill = true},
        {.name = "DBTextRepresentante", .field = "CODIGO_REPRESENTANTE", .label = "Agente Vendas", .kind = Text, .line = 1, .column = 4, .captionAbove = true, .fits = "00000000"},
        {.name = "DBTextNomeRepresentante", .field = "RAZAO_SOCIAL_REPRESENTANTE", .kind = Text, .width = 60, .widthRule = ui::WidthRule::Minimum, .beside = true, .fill = true},
    };
    // clang-format on
    ui::placeFields(topo, cabecalho, &DS_Pedido, tbsExpedicao);
    // The names share the width left by the search box and the date.
    topo->setColumnStretch(2, 1);
    // Columns 2, 3 and 4 are those of category, customer and sales agent in the table above.
    // Moving a field to another column means moving its stretch too.
    topo->setColumnStretch(3, 1);
    topo->setColumnStretch(4, 1);
    aba->addLayout(topo);

    viewPedidoExpedicao = new ui::DataGrid(QStringLiteral("viewPedidoExpedicao"), tbsExpedicao);
    viewPedidoExpedicao->setDataSource(&DS_Item_Pedido);
    // The product, what was sold and what is shipped, each under its band.
    viewPedidoExpedicao->addBand(QString());
    // Bands are numbered in the order they are added: 0 has no title, 1 is "Vendido" and 2 is
    // "Expedido". The band value of each column below relies on that order. Only the two columns
    // of band 2 lack readOnly, so they are the ones the clerk can type in.
    viewPedidoExpedicao->addBand(QStringLiteral("Vendido"));
    viewPedidoExpedicao->addBand(QStringLiteral("Expedido"));
    // clang-format off
    static const ui::ColumnSpec colunas[] = {
        {.name = "viewPedidoExpedicaoCODIGO_PRODUTO", .field = "CODIGO_PRODUTO", .caption = "Produto", .width = 80, .readOnly = true, .band = 0},
        {.name = "viewPedidoExpedicaoDESCRICAO", .field = "DESCRICAO", .caption = "Descrição", .width = 320, .readOnly = true, .band = 0},
        {.name = "viewPedidoExpedicaoQUANTIDADE_PESO_PEDIDO", .field = "QUANTIDADE_PESO_PEDIDO", .caption = "Peso", .width = 100, .readOnly = true, .band = 1},
        {.name = "viewPedidoExpedicaoQUANTIDADE_UND_PEDIDO", .field = "QUANTIDADE_UND_PEDIDO", .caption = "Quantidade", .width = 100, .readOnly = true, .band = 1},
        {.name = "viewPedidoExpedicaoQUANTIDADE_EXPEDIDO", .field = "QUANTIDADE_EXPEDIDO", .caption = "Quantidade", .width = 100, .band = 2},
        {.name = "viewPedidoExpedicaoQUANTIDADE_PESO", .field = "QUANTIDADE_PESO", .caption = "Peso", .width = 100, .band = 2},
    };
    // clang-format on
    viewPedidoExpedicao->addColumns(colunas);
    viewPedidoExpedicao->onDrawCell = [this](ui::GridCell& cell) { viewPedidoExpedicaoCustomDrawCell(cell); };
    // Every changed cell is posted (and so written) as soon as its editor closes.
    ui::connect(viewPedidoExpedicao->view()->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint) {
                    // An editor can also close without having changed anything, and then the query
                    // is not in edit and there is nothing to post. When it is, this post starts
                    // the check in beforePost and the write in afterPost.
                    if (Q_Item_Pedido.active() && Q_Item_Pedido.state() == db::State::Edit) Q_Item_Pedido.post();
                });
    aba->addWidget(viewPedidoExpedicao, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnEditarPedido = botao(QStringLiteral("btnEditarPedido"), QStringLiteral("&Editar Pedido"), tbsExpedicao,
                            QStringLiteral("Realizar alterações no pedido selecionado"));
    btnConcluirExpedicao = botao(QStringLiteral("btnConcluirExpedicao"), QStringLiteral("&Concluir Expedição"),
                                 tbsExpedicao, QStringLiteral("Concluir Expedição do Pedido"));
    // Enter in the grid or the order box never presses them.
    for (QPushButton* b : {btnLocalizaPedidos, btnEditarPedido, btnConcluirExpedicao}) b->setAutoDefault(false);
    botoes->addWidget(btnEditarPedido);
    botoes->addWidget(btnConcluirExpedicao);
    aba->addLayout(botoes);

    ui::bindClick(btnLocalizaPedidos, this, &TF_Faturamento::btnLocalizaPedidosClick);
    ui::bindClick(btnConcluirExpedicao, this, &TF_Faturamento::btnConcluirExpedicaoClick);
    ui::bindClick(btnEditarPedido, this, &TF_Faturamento::btnEditarPedidoClick);
}

// Leaves the tab without an order. The handlers recognise that state by active() being false, so
// the text in the search box is left for the caller to keep or clear.
void TF_Faturamento::LimpaPedidoExpedicao() {
    Q_Pedido.close();
    Q_Item_Pedido.close();
}

// The focus moves only if the grid can take it, but the column is selected either way. The
// argument is the column's name, such as "viewPedidoExpedicaoQUANTIDADE_PESO", not its field; a
// name the grid does not have changes no selection.
void TF_Faturamento::FocaColunaExpedicao(const char* coluna) {
    if (PodeReceberFoco(viewPedidoExpedicao)) viewPedidoExpedicao->setFocus();
    if (ui::GridColumn* c = viewPedidoExpedicao->column(QString::fromLatin1(coluna)))
        viewPedidoExpedicao->setSelectedColumn(c);
}

void TF_Faturamento::edtPedidoExpedicaoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Zeroing the key marks it as handled, so Enter is not processed a second time after the
        // search.
        key = 0;
        btnLocalizaPedidosClick(sender);
    }
}

// Loads the typed order into the tab or refuses it. The order is opened first and judged
// afterwards, so each refusal has to close it again; otherwise its items would stay open for
// editing.
void TF_Faturamento::btnLocalizaPedidosClick(QObject*) {
    // Common end of every refusal: message, both queries closed, and the cursor back in the box
    // with the typed number still there to correct.
    const auto recusa = [this](const QString& texto) {
        aviso(texto);
        LimpaPedidoExpedicao();
        if (PodeReceberFoco(edtPedidoExpedicao)) edtPedidoExpedicao->setFocus();
    };
    const QString texto = edtPedidoExpedicao->text().trimmed();
    if (texto.isEmpty()) {
        recusa(QStringLiteral("Informe o número do pedido!"));
        return;
    }
    const int pedido = core::strToInt(texto);
    Q_Pedido.close();
    // The company is part of the search, so an order of another company is reported as not found.
    Q_Pedido.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(EmpresaSelecionada());
    Q_Pedido.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsInteger(pedido);
    Q_Pedido.open();
    if (Q_Pedido.isEmpty()) {
        recusa(QStringLiteral("Pedido não encontrado!"));
        return;
    }
    const QString situacao = Q_Pedido.fieldByName("SITUACAO").asString();
    const QString naoAprovado = QStringLiteral("Pedido deve estar com situação \"Aprovado\".");
    // The situation is tested in both branches, so only 'A' gets through. The split changes the
    // message: a billed order ('F') flagged as shipped is told that it is billed, while one
    // without the flag gets the general text about approval.
    if (Q_Pedido.fieldByName("EXPEDIDO").asInteger() == 1) {
        if (situacao == QLatin1String("F")) {
            recusa(QStringLiteral("Pedido já faturado. Nenhuma alteração será permitida."));
            return;
        }
        if (situacao != QLatin1String("A")) {
            recusa(naoAprovado);
            return;
        }
        // The question is asked only when every item is flagged. With 5 items and 5 flagged the
        // clerk must confirm; with 3 flagged, for instance after a correction put two back to 0,
        // the order opens straight away.
        if (Q_Pedido.fieldByName("QUANTIA_ITENS").asInteger() == Q_Pedido.fieldByName("COUNT_EXPEDIDO").asInteger() &&
            ui::Dialogs::messageDlg(QStringLiteral("Pedido já foi expedido. Deseja alterar os dados de expedição?"),
                                    ui::mtWarning, ui::mbYesNo) != ui::mrYes) {
            // Declining is not an error, so this does the same clean-up as a refusal but without a
            // message.
            LimpaPedidoExpedicao();
            if (PodeReceberFoco(edtPedidoExpedicao)) edtPedidoExpedicao->setFocus();
            return;
        }
    } else if (situacao != QLatin1String("A")) {
        recusa(naoAprovado);
        return;
    }
    // The cursor starts on the shipped quantity, the first of the two figures the clerk may
    // correct.
    FocaColunaExpedicao("viewPedidoExpedicaoQUANTIDADE_EXPEDIDO");
}

// Runs at each opening of the items and replaces the whole map, so figures of the previous order
// cannot be compared with the new one.
void TF_Faturamento::Q_Item_PedidoAfterOpen(db::DataSet& d) {
    expedicaoLida_.clear();
    for (int r = 0; r < d.rowCount(); ++r)
        d.atRow(r, [this, &d] {
            // The key is the item and the pair is shipped quantity, then weight. They come from
            // the *_LIDA columns, not from the displayed ones: an untouched item ordered as 10 is
            // displayed as 10 but stored here as 0, which is what the table holds.
            expedicaoLida_.insert(d.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asInteger(),
                                  {d.fieldByName("QUANTIDADE_EXPEDIDO_LIDA").asDecimal(),
                                   d.fieldByName("QUANTIDADE_PESO_LIDA").asDecimal()});
        });
    // Fields are looked up with findField(), so a column taken out of the select is skipped here
    // instead of failing.
    for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_UND_PEDIDO"})
        if (db::Field* f = d.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Money);
    for (const char* campo : {"QUANTIDADE_PESO", "QUANTIDADE_PESO_BRUTO", "QUANTIDADE_QUILOS",
                              "QUANTIDADE_QUILOS_BRUTO", "QUANTIDADE_PESO_PEDIDO"})
        if (db::Field* f = d.findField(QString::fromLatin1(campo))) ui::setValueKind(*f, ui::ValueKind::Weight);
}

// Last check before a figure is posted. The two rules differ: the quantity must be present, while
// the weight may be null. Zero passes in both, and only a negative value is refused.
void TF_Faturamento::Q_Item_PedidoBeforePost(db::DataSet& d) {
    db::Field& quantidade = d.fieldByName("QUANTIDADE_EXPEDIDO");
    if (quantidade.isNull() || quantidade.asDecimal() < core::Decimal(0)) {
        aviso(QStringLiteral("A \"quantidade\" não pode ser menor que zero!"));
        // The message and the move to the offending column come before abort(), because nothing
        // after it runs.
        FocaColunaExpedicao("viewPedidoExpedicaoQUANTIDADE_EXPEDIDO");
        zelta::abort();
    }
    db::Field& peso = d.fieldByName("QUANTIDADE_PESO");
    if (!peso.isNull() && peso.asDecimal() < core::Decimal(0)) {
        aviso(QStringLiteral("O \"peso\" não pode ser menor zero!"));
        FocaColunaExpedicao("viewPedidoExpedicaoQUANTIDADE_PESO");
        zelta::abort();
    }
}

// Writes the posted item at once. The shown figures may be defaults derived
// from the order, so the stored ones are compared with what was read: a
// change another clerk wrote since is refused, and the cached change stays
// unapplied.
void TF_Faturamento::Q_Item_PedidoAfterPost(db::DataSet& d) {
    // Opened on the database that Q_Item_Pedido writes to, so that it covers applyUpdates(). Each
    // throw below leaves before commit().
    db::Transaction unidade(Q_Item_Pedido.database());
    db::Query atual(DataBaseName());
    // NVL turns null into 0 here just as it does in the *_LIDA columns; without it an item never
    // entered would look changed. The key is taken from the old value, that of the row as it was
    // read.
    atual.open(QStringLiteral("SELECT /*PRG# 4405*/ NVL(QUANTIDADE_EXPEDIDO, 0) QUANTIDADE_EXPEDIDO, "
                              "NVL(QUANTIDADE_PESO, 0) QUANTIDADE_PESO FROM ZELTA_VEN.ITEM_PEDIDO "
                              "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
               {{QStringLiteral("ITEM"), d.fieldByName("SEQUENCIAL_ITEM_PEDIDO").oldValue()}});
    // No row means the item was deleted after it was read, which gets its own error instead of
    // passing for a changed one.
    if (atual.isEmpty()) throw db::DatabaseError(db::UpdateSQL::kRegistroExcluido);
    const qint64 item = d.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asInteger();
    const auto lida = expedicaoLida_.value(item);
    // Either figure being different is enough to refuse. If the map holds 0 and 0 and another
    // clerk has stored 8 meanwhile, 8 differs from 0 and this write does not happen.
    if (atual.fieldByName("QUANTIDADE_EXPEDIDO").asDecimal() != lida.first ||
        atual.fieldByName("QUANTIDADE_PESO").asDecimal() != lida.second)
        throw db::DatabaseError(db::UpdateSQL::kRegistroAlterado);
    Q_Item_Pedido.applyUpdates();
    unidade.commit();
    // The cache is settled only after the database commit, so a failed commit does not leave the
    // change looking as if it had been written.
    Q_Item_Pedido.commitUpdates();
    // The map must follow the write, or the clerk's own change would be taken for someone else's.
    // After an item goes from 0 to 8, the next edit finds 8 in the table and has to find 8 here.
    expedicaoLida_.insert(
        item, {d.fieldByName("QUANTIDADE_EXPEDIDO").asDecimal(), d.fieldByName("QUANTIDADE_PESO").asDecimal()});
}

// Flags all items of the order at once, including those the grid does not list because of their
// MODO_EMBARQUE.
void TF_Faturamento::btnConcluirExpedicaoClick(QObject*) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja concluir a expedição do pedido?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    const bool lido = Q_Pedido.active() && !Q_Pedido.isEmpty();
    // With no order read the key is a null variant, which matches no row in SQL, and the number of
    // rows expected further down is 0.
    const QVariant pedido = lido ? Q_Pedido.fieldByName("SEQUENCIAL_PEDIDO").value() : QVariant();
    {
        // The order as read, in the situation it was read in and with the
        // items the clerk saw: an order another clerk billed, cancelled or
        // gave an item meanwhile is refused and nothing is flagged.
        db::Query conclui(DataBaseName());
        // The transaction starts before the update so that the row count can be judged while
        // nothing is final yet.
        db::Transaction transacao(conclui.database());
        conclui.sql().setText(
            QStringLiteral(" UPDATE ZELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 "
                           " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
                           "   AND EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "
                           "                  AND P.SITUACAO = :SITUACAO_LIDA)"));
        conclui.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setValue(pedido);
        // This is the situation from the moment the order was opened. If it has changed since,
        // EXISTS fails for every item and the update writes 0 rows.
        conclui.paramByName(QStringLiteral("SITUACAO_LIDA"))
            .setValue(lido ? Q_Pedido.fieldByName("SITUACAO").value() : QVariant());
        conclui.execSql();
        // Must stand between execSql() and commit(). An order read with 5 items has to give 5
        // written rows; a sixth item added meanwhile gives 6, and a changed situation gives 0.
        db::requireWrittenAll(conclui.rowsAffected(), lido ? Q_Pedido.fieldByName("QUANTIA_ITENS").asInteger() : 0);
        transacao.commit();
    }
    // The date figures and the panel are refreshed only after the commit, so they can take the new
    // flags into account.
    if (FparametroControleDataFaturamento == 1) {
        AtualizaSituacaoDataFaturamento();
        AtualizaPainel();
    }
    // The concluded order leaves the tab and, unlike in a refusal, the number is cleared too,
    // ready for the next order.
    LimpaPedidoExpedicao();
    edtPedidoExpedicao->clear();
    if (PodeReceberFoco(edtPedidoExpedicao)) edtPedidoExpedicao->setFocus();
}

// Works on the items rather than on the order heading, so at least one item must be listed. That
// also guarantees a current row for the three values passed to the editor.
void TF_Faturamento::btnEditarPedidoClick(QObject* sender) {
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) {
        aviso(QStringLiteral("Informe o número do pedido!"));
        if (PodeReceberFoco(edtPedidoExpedicao)) edtPedidoExpedicao->setFocus();
        return;
    }
    if (!editaPedido) {
        OperacaoIndisponivel(sender);
        return;
    }
    editaPedido(Q_Item_Pedido.fieldByName("CODIGO_EMPRESA").asFloat(),
                Q_Item_Pedido.fieldByName("SEQUENCIAL_PEDIDO").asFloat(),
                Q_Item_Pedido.fieldByName("DATA_EMISSAO").asDateTime().date());
    // The editor may have changed the order, so it is searched again with all its checks. The
    // search goes by the number in the box.
    btnLocalizaPedidosClick(sender);
    // The new search may have refused the order and closed the items, with the cursor already back
    // in the search box; the grid takes the focus only if they are open.
    if (Q_Item_Pedido.active()) FocaColunaExpedicao("viewPedidoExpedicaoQUANTIDADE_EXPEDIDO");
}

void TF_Faturamento::viewPedidoExpedicaoCustomDrawCell(ui::GridCell& cell) {
    // A cell without a column gives an empty name, which matches neither field and keeps its
    // background.
    const QString campo = cell.column ? cell.column->fieldName() : QString();
    if (campo == QLatin1String("QUANTIDADE_EXPEDIDO") || campo == QLatin1String("QUANTIDADE_PESO")) {
        // The window's colours are blue-green-red: $B3FFFF and $D5FFFF are light yellows.
        cell.background =
            cell.background == QColor(0xF4, 0xF4, 0xF4) ? QColor(0xFF, 0xFF, 0xB3) : QColor(0xFF, 0xFF, 0xD5);
    }
    // Outside the condition on purpose of reach: it applies to the cells of every column, not just
    // to the two yellow ones.
    cell.textColor = palette().color(QPalette::WindowText);
}

} // namespace zelta
