// The item editor of the invoice detail: the item's fields, its value and
// its batches with their weighing check.
#include "billing/U_Faturamento_Nota_Saida_Item.h"

#include "billing/PesquisaFrete.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FieldRows.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

namespace {

// Column widths and captions of the weighings grid. Both names refer to columns of Q_Item_Lote, so
// renaming one in the query means renaming it here too.
const ui::ColumnSpec kColunasLote[] = {
    {"colLote", "ID_LOTE", "Lote", 120, false},
    {"colPeso", "PESO", "Peso", 90, false},
};

// Reads an amount with a missing field or a null counted as 0, so sums and products can be built
// without testing each operand. An item with no discount, for instance, is priced as if its
// discount were 0 percent.
core::Decimal valor(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal(0);
}

} // namespace

// Builds the editor on top of the invoice form. The item itself stays in the invoice form's
// dataset, while the batches have their own cached query here, saved post by post through the
// events wired below.
TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida* nota)
    : TF_DetailGrid2(nota), Q_Item_Lote(DataBaseName(), QStringLiteral("Q_Item_Lote")), nota_(nota) {
    setObjectName(QStringLiteral("F_Faturamento_Nota_Saida_Item"));
    setCaption(QStringLiteral("Detalhes Item"));
    // MainTable points at the invoice form's own query, not at a copy. Edits made here are at once
    // the invoice form's edits, and the invoice form must outlive this window.
    MainTable = &nota_->Q_Item_Saida;
    db::DataSource* fonte = &nota_->DS_Item_Saida;

    Q_Item_Lote.sql().setText(
        QStringLiteral("SELECT /*PRG#4492*/ * FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE "
                       " WHERE ID_ITEM_SAIDA_PRODUTO = :id_item_saida_produto "
                       " ORDER BY ID_ITEM_SAIDA_PRODUTO_LOTE"));
    // Posted batches stay in the cache until applyUpdates() sends them through the three
    // statements of Upd_Item_Lote. The :OLD_ parameter makes update and delete find the row by the
    // key it was read with.
    Q_Item_Lote.setCachedUpdates(true);
    Q_Item_Lote.setUpdateObject(&Upd_Item_Lote);
    Q_Item_Lote.setKeyFields(QStringLiteral("ID_ITEM_SAIDA_PRODUTO_LOTE"));
    Upd_Item_Lote.modifySQL().setText(QStringLiteral(
        "update ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE set ID_LOTE = :ID_LOTE, PESO = :PESO, NUMERO_CAIXA = :NUMERO_CAIXA, "
        " DATA_PRODUCAO = :DATA_PRODUCAO where ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE"));
    Upd_Item_Lote.insertSQL().setText(QStringLiteral(
        "insert into ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, "
        " PESO, NUMERO_CAIXA, DATA_PRODUCAO) values (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO, :ID_LOTE, "
        " :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO)"));
    Upd_Item_Lote.deleteSQL().setText(
        QStringLiteral("delete from ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE where ID_ITEM_SAIDA_PRODUTO_LOTE = "
                       ":OLD_ID_ITEM_SAIDA_PRODUTO_LOTE"));
    Q_Item_Lote.afterOpen = [](db::DataSet& d) {
        if (db::Field* f = d.findField(QStringLiteral("PESO"))) ui::setValueKind(*f, ui::ValueKind::Weight);
    };
    // A new batch takes its key from the database sequence and its parent from the item that is
    // current at that moment. The item must therefore be positioned, with its id filled, before
    // append() is called.
    Q_Item_Lote.afterInsert = [this](db::DataSet& d) {
        d.fieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE")
            .setAsFloat(ProximoValorSequence(QStringLiteral("zelta_ven.sq_item_saida_produto_lote")));
        d.fieldByName("ID_ITEM_SAIDA_PRODUTO").setValue(MainTable->fieldByName("ID_ITEM_SAIDA_PRODUTO").value());
    };
    Q_Item_Lote.beforePost = [this](db::DataSet& d) { LoteBeforePost(d); };
    // Each posted batch is written straight away in its own transaction. commitUpdates() comes
    // after it, so when the write throws, the cache still holds the change as pending.
    Q_Item_Lote.afterPost = [this](db::DataSet&) {
        ExecutaNaTransacao(Q_Item_Lote.database(), [this] { Q_Item_Lote.applyUpdates(); });
        Q_Item_Lote.commitUpdates();
    };

    // The table below drives fillForm: the entries with .into also hand their control to the
    // member the handlers use, and those with .beside share the line of the control before them.
    // PESO starts locked; FormShow opens it for a "FRIG" company.
    auto* painel = new QWidget(this);
    // clang-format off
    const ui::FieldRow linhas[] = {
        {.name = "DBEdit1", .field = "CODIGO_PRODUTO", .label = "Produto", .into = DBEdit1},
        {.name = "b_produto", .kind = ui::ControlKind::Button, .into = b_produto, .beside = true},
        {.name = "DBText1", .field = "DESCRICAO_PRODUTO", .kind = ui::ControlKind::Text, .beside = true, .fill = true},
        {.name = "DBEdit3", .field = "QUANTIDADE", .label = "Quantidade", .into = DBEdit3},
        {.name = "DBEdit4", .field = "VALOR_UNITARIO", .label = "Valor Unitário", .into = DBEdit4},
        {.name = "DBEdit5", .field = "DESCONTO", .label = "Desconto (%)", .into = DBEdit5},
        {.name = "DBEdit2", .field = "PESO", .label = "Peso", .readOnly = ui::ReadOnlyRule::Locked, .into = DBEdit2},
        {.name = "DBText2", .field = "VALOR_UNITARIO_PAUTA", .label = "Valor Unit. Pauta", .kind = ui::ControlKind::Text},
        {.name = "DBText3", .field = "VALOR_TOTAL", .label = "Valor Total", .kind = ui::ControlKind::Text},
        {.name = "DBRadioGroup1", .field = "TIPO_UNIDADE_MEDIDA", .label = nullptr, .caption = "Unidade",
         .kind = ui::ControlKind::Choice, .into = DBRadioGroup1},
    };
    // clang-format on
    ui::fillForm(new QFormLayout(painel), linhas, fonte, painel);
    // The two lists run in parallel: the clerk sees "Peso" or "Unidade", while "P" or "U" is the
    // value. Valor_Total and ChecaPesagens compare against these letters, so the order of both
    // lists must stay the same.
    DBRadioGroup1->setItems({QStringLiteral("Peso"), QStringLiteral("Unidade")},
                            {QStringLiteral("P"), QStringLiteral("U")});
    ClientLayout()->addWidget(painel);

    auto* grupo = new QGroupBox(QStringLiteral("Pesagens"), this);
    grupo->setObjectName(QStringLiteral("GroupBoxPesagens"));
    GroupBoxPesagens = grupo;
    auto* vg = new QVBoxLayout(grupo);
    b_adiciona_lote = BotaoPesquisa("b_adiciona_lote", grupo, QStringLiteral("Adiciona"));
    b_modifica_lote = BotaoPesquisa("b_modifica_lote", grupo, QStringLiteral("Modifica"));
    b_exclui_lote = BotaoPesquisa("b_exclui_lote", grupo, QStringLiteral("Exclui"));
    vg->addWidget(LinhaControles(grupo, {b_adiciona_lote, b_modifica_lote, b_exclui_lote}));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), grupo);
    DBGrid1->setDataSource(&DS_Item_Lote);
    DBGrid1->addColumns(kColunasLote);
    vg->addWidget(DBGrid1, 1);
    ClientLayout()->addWidget(grupo, 1);

    ui::bindClick(b_adiciona_lote, this, [this](QObject*) { b_adiciona_loteClick(); });
    ui::bindClick(b_modifica_lote, this, [this](QObject*) { b_modifica_loteClick(); });
    ui::bindClick(b_exclui_lote, this, [this](QObject*) { b_exclui_loteClick(); });
    ui::bindClick(b_produto, this, [this](QObject*) { b_produtoClick(); });
    pesquisafrete::LigaF3(DBEdit1, b_produto);
    // Quantity, unit price and discount each feed the total, so leaving one of them recomputes it.
    // The clicks on the unit choice are wired further down for the same reason.
    for (ui::DBEdit* e : {DBEdit3, DBEdit4, DBEdit5}) ui::ControlEvents::of(e)->onExit = [this] { Valor_Total(); };
    ui::ControlEvents::of(DBEdit1)->onExit = [this] { DBEdit1Exit(); };
    // The unit choice is followed through the button group inside the control. If no such child
    // exists, nothing is connected and a change of unit waits for the next field exit to reach the
    // total.
    if (auto* botoes = DBRadioGroup1->findChild<QButtonGroup*>())
        connect(botoes, &QButtonGroup::idClicked, this, [this](int) { Valor_Total(); });
    resize(520, 480);
}

TF_Faturamento_Nota_Saida_Item::~TF_Faturamento_Nota_Saida_Item() = default;

// True when the invoice's company has the "FRIG" line of business, compared without regard to
// case. It answers false while the invoice form has no main table, which leaves the total based on
// quantity.
bool TF_Faturamento_Nota_Saida_Item::frig() const {
    return nota_->MainTable &&
           RamoAtividadeEmpresa(nota_->MainTable->fieldByName("CODIGO_EMPRESA").asFloat()).toUpper() ==
               QLatin1String("FRIG");
}

// Prepares the window for the current item. The controls are set up before the base FormShow runs,
// and the batches are opened after it, for the item then current.
void TF_Faturamento_Nota_Saida_Item::FormShow(QObject* sender) {
    if (frig()) {
        GroupBoxPesagens->hide();
        HabilitaControle(DBEdit2, true);
    }
    // The product can be chosen only while the item is being inserted. For an existing item the
    // code and its search button are disabled, and the first field becomes the quantity instead.
    const bool novo = MainTable->state() == db::State::Insert;
    HabilitaControle(DBEdit1, novo);
    b_produto->setEnabled(novo);
    FirstTabField = novo ? static_cast<QWidget*>(DBEdit1) : static_cast<QWidget*>(DBEdit3);
    TF_DetailGrid2::FormShow(sender);
    // Closing first drops the batches of the item shown before; the query is then opened again
    // with the current item's id as its parameter.
    Q_Item_Lote.close();
    Q_Item_Lote.open(
        {{QStringLiteral("id_item_saida_produto"), MainTable->fieldByName("ID_ITEM_SAIDA_PRODUTO").value()}});
    // The discount is hidden from the clerk, yet Valor_Total still reads DESCONTO, so a value
    // already stored in the item goes on lowering the total.
    DBEdit5->hide();
}

core::Decimal TF_Faturamento_Nota_Saida_Item::CalculaTotal(bool frig, bool porUnidade, const core::Decimal& quantidade,
                                                           const core::Decimal& peso, const core::Decimal& unitario,
                                                           const core::Decimal& desconto) {
    // Weight is the base only for a "FRIG" company in weight mode; every other combination
    // multiplies the quantity. With frig true, porUnidade false, quantity 10 and weight 12.5, the
    // base is 12.5; with frig false it is 10.
    const core::Decimal base = !frig || porUnidade ? quantidade : peso;
    const core::Decimal bruto = base * unitario;
    // The discount is a percentage and its division keeps 18 places, so the cents are rounded
    // once, at the end. A base of 12.5 at 3.33 gives 41.625; 10 percent takes off 4.1625, leaving
    // 37.4625, stored as 37.46. A tie goes to the even digit: 0.125 becomes 0.12 and 0.135 becomes
    // 0.14.
    return (bruto - (bruto * desconto).divided(100, 18, core::Rounding::HalfEven)).rounded(2, core::Rounding::HalfEven);
}

// Recomputes VALOR_TOTAL from the item's current fields. An item that is merely being browsed is
// put in edit first, because its field is about to be written.
void TF_Faturamento_Nota_Saida_Item::Valor_Total() {
    db::DataSet& d = *MainTable;
    if (d.state() == db::State::Browse) d.edit();
    // Unit mode needs both signs: the field must not hold "P" and the radio group must show "U".
    // If either one says otherwise, the item counts as sold by weight.
    const bool porUnidade = d.fieldByName("TIPO_UNIDADE_MEDIDA").asString() != QLatin1String("P") &&
                            DBRadioGroup1->value() == QLatin1String("U");
    d.fieldByName("VALOR_TOTAL")
        .setAsDecimal(CalculaTotal(frig(), porUnidade, valor(d, "QUANTIDADE"), valor(d, "PESO"),
                                   valor(d, "VALOR_UNITARIO"), valor(d, "DESCONTO")));
}

void TF_Faturamento_Nota_Saida_Item::b_produtoClick() {
    // FormShow enables the button only for an item being inserted, so this test also keeps the
    // product of an existing item from being replaced.
    if (!b_produto->isEnabled() || !MainTable) return;
    QString sql = QStringLiteral(
        "SELECT /*PRG#4494*/ P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Código\" FROM ZELTA_VEN.PRODUTO P "
        " WHERE UPPER(P.DESCRICAO) LIKE :WordSearch");
    // Outside METODO_C an invoice of an order sells only what the order holds.
    const db::Field* pedido =
        nota_->MainTable ? nota_->MainTable->findField(QStringLiteral("SEQUENCIAL_PEDIDO")) : nullptr;
    // A null or zero order number means the invoice has no order, and then the whole product list
    // is offered. The number goes into the text as a 64-bit integer, so no quoting is involved.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C") && pedido &&
        !pedido->isNull() && pedido->asFloat() > 0)
        sql += QStringLiteral(
                   " AND EXISTS (select 1 from zelta_ven.item_pedido i where i.sequencial_pedido = %1 "
                   "and i.sequencial_produto = p.sequencial_produto)")
                   .arg(qint64(pedido->asFloat()));
    sql += QStringLiteral(" ORDER BY P.DESCRICAO");
    // The 2 is the place of CODIGO_PRODUTO in the select list. Reordering the columns without
    // changing it would put the description into the code field.
    const QVariant codigo = pesquisafrete::PesquisaPalavra(sql, 2);
    if (codigo.isNull()) return;
    MainTable->fieldByName("CODIGO_PRODUTO").setValue(codigo);
    // The exit handler is called directly so that a chosen code gets its id and description in the
    // same way as a typed one.
    DBEdit1Exit();
}

void TF_Faturamento_Nota_Saida_Item::DBEdit1Exit() {
    db::DataSet& d = *MainTable;
    // While the item is only browsed, leaving the field looks nothing up and changes nothing.
    if (d.state() == db::State::Browse) return;
    db::Query p(DataBaseName());
    p.open(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, DESCRICAO FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :C"),
           {{QStringLiteral("C"), d.fieldByName("CODIGO_PRODUTO").asString()}});
    // An unknown code clears both the id and the description, so the item does not keep those of
    // the product entered before.
    d.fieldByName("SEQUENCIAL_PRODUTO")
        .setValue(p.isEmpty() ? QVariant() : p.fieldByName("SEQUENCIAL_PRODUTO").value());
    d.fieldByName("DESCRICAO_PRODUTO").setValue(p.isEmpty() ? QVariant() : p.fieldByName("DESCRICAO").value());
}

// Every post adds to the invoice's net weight only what the batch's weight changed.
void TF_Faturamento_Nota_Saida_Item::LoteBeforePost(db::DataSet& d) {
    const db::Field& peso = d.fieldByName("PESO");
    core::Decimal anterior;
    // Only an edited batch has an earlier weight to take off; for a new one anterior stays at its
    // initial value. With a net weight of 100, changing a batch from 12.5 to 13.1 gives 100.6,
    // while adding a batch of 5 gives 105.
    if (d.state() == db::State::Edit && !peso.oldValue().isNull())
        anterior = core::Decimal::fromVariant(peso.oldValue());
    const core::Decimal novo = peso.isNull() ? core::Decimal(0) : peso.asDecimal();
    // An unchanged weight leaves here, so correcting only the batch's lot does not put the invoice
    // in edit.
    if (novo == anterior) return;
    db::Query& nota = *nota_->MainTable;
    if (nota.state() == db::State::Browse) nota.edit();
    nota.fieldByName("PESO_LIQUIDO").setAsDecimal(valor(nota, "PESO_LIQUIDO") + novo - anterior);
}

void TF_Faturamento_Nota_Saida_Item::b_adiciona_loteClick() {
    DBGrid1->setFocus();
    // A pending item is saved before a batch refers to its id, then put back in edit so the clerk
    // can go on with it. An item in browse needs neither step.
    if (MainTable->state() != db::State::Browse) {
        Grava();
        MainTable->edit();
    }
    Q_Item_Lote.append();
}

void TF_Faturamento_Nota_Saida_Item::b_modifica_loteClick() {
    DBGrid1->setFocus();
    if (!Q_Item_Lote.isEmpty()) Q_Item_Lote.edit();
}

void TF_Faturamento_Nota_Saida_Item::b_exclui_loteClick() {
    if (Q_Item_Lote.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    try {
        // The deletion and its write share one transaction, and the cache is committed only after
        // that has succeeded. A failure skips the commit and reaches the handler below.
        ExecutaNaTransacao(Q_Item_Lote.database(), [this] {
            Q_Item_Lote.del();
            Q_Item_Lote.applyUpdates();
        });
        Q_Item_Lote.commitUpdates();
    } catch (const std::exception&) {
        // The batch is back as it was; the clerk learns the deletion failed.
        Q_Item_Lote.cancelUpdates();
        throw;
    }
}

// Counts and sums the batches in the database, not those in the grid. A batch still being edited
// is therefore not seen, which is why Novo and FormClose post it before the check.
QString TF_Faturamento_Nota_Saida_Item::ChecaPesagens() {
    const QVariant id = MainTable->fieldByName("ID_ITEM_SAIDA_PRODUTO").value();
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT COUNT(1) QUANTIDADE, SUM(PESO) PESO FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE "
                          " WHERE ID_ITEM_SAIDA_PRODUTO = :ID"),
           {{QStringLiteral("ID"), id}});
    // An item without batches passes the check: weighings are optional, but once there is one,
    // they must match.
    if (q.fieldByName("QUANTIDADE").asInteger() == 0) return {};
    const core::Decimal quantidade = valor(*MainTable, "QUANTIDADE");
    const bool porUnidade = DBRadioGroup1->value() == QLatin1String("U");
    // Exact values are compared; the message shows them as the clerk reads them.
    const core::Decimal pesagens =
        porUnidade ? core::Decimal(q.fieldByName("QUANTIDADE").asInteger()) : q.fieldByName("PESO").asDecimal();
    if (pesagens == quantidade) return {};
    // The mask follows the mode: a whole quantity such as 12 in unit mode shows no decimals, 2.5
    // shows up to three, and weights show exactly three.
    const QString mascara = porUnidade && quantidade == quantidade.truncated(0) ? QStringLiteral(",0")
                            : porUnidade                                        ? QStringLiteral(",0.###")
                                                                                : QStringLiteral(",0.000");
    return QStringLiteral("O total de pesagens ( ") + core::formatFloat(mascara, pesagens) +
           QStringLiteral(" ), não confere com a quantidade do item ( ") + core::formatFloat(mascara, quantidade) +
           QStringLiteral(" ) !");
}

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
    if (DBEdit1->isEnabled()) DBEdit1->setFocus();
    const QString recusa = ChecaPesagens();
    if (recusa.isEmpty()) return;
    ui::Dialogs::messageDlg(recusa, ui::mtError, ui::mbOK);
    if (MainTable->state() == db::State::Browse) MainTable->edit();
    // The abort leaves the caller as well: Novo does not go on to a new item, and FormClose does
    // not reach the reopening of the items.
    zelta::abort();
}

void TF_Faturamento_Nota_Saida_Item::Novo() {
    // A batch left open is posted first, which writes it through afterPost, so the check that
    // follows counts it.
    if (Q_Item_Lote.active() && Q_Item_Lote.state() != db::State::Browse) Q_Item_Lote.post();
    Verifica_Pesagens();
    TF_DetailGrid2::Novo();
}

void TF_Faturamento_Nota_Saida_Item::FormClose(QObject* sender, ui::CloseAction& action) {
    TF_DetailGrid2::FormClose(sender, action);
    // Same order as in Novo: post the open batch, then check. Under METODO_C the check is skipped
    // and the window closes with whatever the batches add up to.
    if (Q_Item_Lote.active() && Q_Item_Lote.state() != db::State::Browse) Q_Item_Lote.post();
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C"))
        Verifica_Pesagens();
    // The items are queried again so that the invoice form shows them as the database now holds
    // them.
    nota_->Q_Item_Saida.close();
    nota_->Q_Item_Saida.open();
}

} // namespace zelta
