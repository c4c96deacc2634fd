// The item's financial distribution tab: its split rows over accounts, cost
// objects and assets (each edited in its dialog), the allocation table the
// server splits the item by, and the server's refresh of the split.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_p.h"

#include "frame/U_ZELTA.h"
#include "frame/PintaCampo.h"
#include "incoming/item/ItemDistribuicaoFinanceira.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QScopeGuard>

namespace zelta {

using namespace item_antigo;
using Item = TF_Nota_Entrada_Detalhe_Item;

namespace {

// The ones hidden at first are shown by the tab's show for fuels or work orders.
const ui::ColumnSpec kColunasCusto[] = {
    {"colObjetoCusto", "CODIGO_OBJETO_CUSTO", "Objeto Custo", 90},
    {"colDescricaoObjetoCusto", "DESCRICAO_OBJETO_CUSTO", "Descrição", 170},
    {"colEmpenho", "CODIGO_EMPENHO", "Empenho", 90},
    {"colDescricaoEmpenho", "DESCRICAO_EMPENHO", "Descrição", 170},
    {"colBem", "CODIGO_BEM", "Bem", 70},
    {"colValor", "VALOR", "Valor", 100},
    {.name = "colQtdeCombustivel",
     .field = "QUANTIDADE_COMBUSTIVEL",
     .caption = "Qtde. Comb",
     .width = 80,
     .hidden = true},
    {.name = "colKmAtual", .field = "KM_ATUAL", .caption = "Km Atual", .width = 80, .hidden = true},
    {.name = "colOrdemServico", .field = "NUM_OS_SERVICO", .caption = "OS", .width = 80, .hidden = true},
    {.name = "colQtdeOrdemServico",
     .field = "QUANTIDADE_OS_MANUTENCAO",
     .caption = "Qtde. OS",
     .width = 80,
     .hidden = true},
};

} // namespace

// Only statements and events are set here; the totals and the trip expenses are opened later by
// AbreTotalCusto and AbreViagemDespesa, whose parameter names must match the ones used here.
void Item::PreparaDistribuicao() {
    item::PreparaDistribuicaoItem(Q_Objeto_Custo_Empenho, Upd_Objeto_Custo_Empenho, "MATERIAL", "ALMOXARIFADO",
                                  "SEQUENCIAL_NOTA_ENTRADA");
    Q_Total_Custo.setDatabaseName(DataBaseName());
    DS_Total_Custo.setDataSet(&Q_Total_Custo);
    item::PreparaTotalCustoItem(Q_Total_Custo, "MATERIAL", "NOTA_ENTRADA");
    Q_Viagem_Despesa.setDatabaseName(DataBaseName());
    Q_Viagem_Despesa.sql().setText(QStringLiteral("SELECT /*PRG #1757*/ ID_CTE_VIAGEM, ID_CTE_VIAGEM_DESPESA FROM "
                                                  "ZELTA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = "
                                                  ":id_objeto_custo_item_entrada"));
    Q_Objeto_Custo_Empenho.afterInsert = [this](db::DataSet&) { Q_Objeto_Custo_EmpenhoAfterInsert(); };
    // Moving to another split row reopens the trip expenses, so Q_Viagem_Despesa follows the row
    // the grid stands on.
    Q_Objeto_Custo_Empenho.afterScroll = [this](db::DataSet&) { AbreViagemDespesa(); };
    Q_Objeto_Custo_Empenho.beforePost = [this](db::DataSet&) { Q_Objeto_Custo_EmpenhoBeforePost(); };
    // A deleted split row lets its trip expenses be taken again, in the delete's transaction.
    Q_Objeto_Custo_Empenho.beforeDelete = [](db::DataSet& ds) {
        // The id has to be read while the row is still the current one, which is why this hangs on
        // beforeDelete. A row typed by hand has no linked expense and the update then matches
        // nothing; a row with several linked frees them all.
        db::Query solta(DataBaseName());
        solta.sql().setText(QStringLiteral("BEGIN UPDATE /*PRG #1757*/ ZELTA_FIS.CTE_VIAGEM_DESPESA SET "
                                           "ID_OBJETO_CUSTO_ITEM_ENTRADA = NULL WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID; END;"));
        solta.paramByName(QStringLiteral("ID")).setValue(ds.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").value());
        solta.execSql();
    };
}

// The buttons hold the enabled state for the whole tab: the popup menu, the double click and F3
// all go through a button's click and do nothing while it is disabled. To block an action it is
// enough to disable its button.
void Item::MontaDistribuicao() {
    auto* distribuicao = new QVBoxLayout(TabSheet2);
    // The allocation table the server splits the item by.
    const item::BarraTabelaRateio barra = item::CriaBarraTabelaRateio(TabSheet2);
    // The bar creates these controls; the members only point to them, for the handlers bound
    // further down.
    Edit2 = barra.tabela;
    SpeedButton1 = barra.pesquisa;
    Label29 = barra.descricao;
    SpeedButton2 = barra.aplica;
    distribuicao->addLayout(barra.layout);
    auto* linha = new QHBoxLayout();
    DBGridCusto = new ui::DataGrid(QStringLiteral("DBGridCusto"), TabSheet2);
    DBGridCusto->setReadOnly(true);
    DBGridCusto->setDataSource(&DS_Objeto_Custo_Empenho);
    DBGridCusto->addColumns(kColunasCusto);
    DBGridCusto->column(QStringLiteral("colValor"))
        ->setSummary(ui::SummaryKind::Sum, ui::valueMask(ui::ValueKind::Money));
    colEmpenho = DBGridCusto->column(QStringLiteral("colEmpenho"));
    DBGridCusto->setFooterVisible(true);
    linha->addWidget(DBGridCusto, 1);
    auto* botoes = new QVBoxLayout();
    b_adiciona_custo = new ui::SpeedButton(QStringLiteral("b_add_obj_custo_empenho"), QStringLiteral("Adiciona"), TabSheet2);
    b_modifica_custo = new ui::SpeedButton(QStringLiteral("b_modify_obj_custo_empenho"), QStringLiteral("Modifica"), TabSheet2);
    b_exclui_custo = new ui::SpeedButton(QStringLiteral("b_exc_obj_custo_empenho"), QStringLiteral("Exclui   "), TabSheet2);
    b_despesa = new ui::SpeedButton(QStringLiteral("btnDespesa"), QStringLiteral("Despesa"), TabSheet2,
                                    QStringLiteral("Incluir despesas de viagem"));
    PopupMenuCusto = new ui::PopupMenu(QStringLiteral("PopupMenuCusto"), this);
    const std::pair<ui::SpeedButton*, const char*> itens[] = {
        {b_adiciona_custo, "Adiciona1"}, {b_modifica_custo, "Modifica1"}, {b_exclui_custo, "Exclui1"}, {b_despesa, "Despesa1"}};
    for (const auto& [botao, menu] : itens) {
        // The menu's lambda outlives this loop and the local array, so it captures a copy of the
        // pointer instead of the loop's reference.
        ui::SpeedButton* b = botao;
        botoes->addWidget(b);
        // The caption comes from the button, trimmed because "Exclui   " carries trailing blanks.
        ui::MenuItem* m = PopupMenuCusto->addItem(QString::fromLatin1(menu), b->text().trimmed());
        connect(m, &QAction::triggered, this, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    botoes->addStretch(1);
    linha->addLayout(botoes);
    distribuicao->addLayout(linha, 1);
    ui::setPopupMenu(DBGridCusto, PopupMenuCusto);
    DBGridCusto->onDblClick = [this](QObject*) {
        if (b_modifica_custo->isEnabled()) b_modifica_custo->click();
    };
    ui::bindClick(b_adiciona_custo, this, &Item::b_add_obj_custo_empenhoClick);
    ui::bindClick(b_modifica_custo, this, &Item::b_modify_obj_custo_empenhoClick);
    ui::bindClick(b_exclui_custo, this, &Item::b_exc_obj_custo_empenhoClick);
    ui::bindClick(b_despesa, this, &Item::btnDespesaClick);
    ui::bindClick(SpeedButton1, this, &Item::SpeedButton1Click);
    ui::bindClick(SpeedButton2, this, &Item::SpeedButton2Click);
    ui::bindExit(Edit2, this, &Item::Edit2Exit);
    ui::bindKeyDown(Edit2, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && SpeedButton1->isEnabled()) SpeedButton1->click();
    });
}

// Closing comes first, so an item without a material leaves the query closed instead of showing
// the totals of the item before. Q_Objeto_Custo_EmpenhoAfterInsert tests active() for that case.
void Item::AbreTotalCusto() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    Q_Total_Custo.close();
    if (valorDe(it, "CODIGO_MATERIAL").isNull()) return;
    Q_Total_Custo.open({{QStringLiteral("VALOR_DESCONTO"), valorDe(it, "VALOR_DESCONTO_ITEM")},
                        {QStringLiteral("MATERIAL"), valorDe(it, "CODIGO_MATERIAL")},
                        {QStringLiteral("NOTA_ENTRADA"), valorDe(it, "SEQUENCIAL_NOTA_ENTRADA")}});
}

// With no split row to stand on, the query stays closed and no expenses of a previous row linger.
void Item::AbreViagemDespesa() {
    Q_Viagem_Despesa.close();
    if (!Q_Objeto_Custo_Empenho.active() || Q_Objeto_Custo_Empenho.isEmpty()) return;
    Q_Viagem_Despesa.open({{QStringLiteral("id_objeto_custo_item_entrada"),
                            Q_Objeto_Custo_Empenho.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").value()}});
}

// Split rows refer to the item by its keys in the database, so the item is saved before they are
// touched. Its beforePost handler is taken off and BeforePostItemEntrada called directly, so the
// handler does not run a second time when Grava posts. On return the item is back in edit, ready
// for the clerk to go on.
void Item::SalvaItemPrimeiro() {
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (it.active() && !emEdicao(it) && !it.isEmpty()) it.edit();
    const db::DataSet::Event eventoBefore = it.beforePost;
    it.beforePost = nullptr;
    // The guard also runs when the checks or Grava throw; without it the item would keep posting
    // with no beforePost handler.
    const auto restaura = qScopeGuard([&] {
        it.beforePost = eventoBefore;
        // Only an item that came back to browse is reopened. One still in edit or insert, as a
        // failed save can leave it, keeps its state and its typed values.
        if (it.active() && it.state() == db::State::Browse && !it.isEmpty()) it.edit();
    });
    if (emEdicao(it)) detalhe_->BeforePostItemEntrada();
    Grava();
}

namespace {
// The material and its supplier code stay while split rows hang on them.
void ligaMaterial(Item& f) {
    // A closed query counts as having no rows, so the material can be changed then.
    const bool semLinhas = !f.Q_Objeto_Custo_Empenho.active() || f.Q_Objeto_Custo_Empenho.isEmpty();
    f.DBEdit1->setEnabled(semLinhas);
    PintaCampo(f.DBEdit1, semLinhas);
    f.b_fornecedor->setEnabled(semLinhas);
}
} // namespace

// The order matters: the warehouse is checked before anything is saved, the item is saved before
// its totals are read, and the totals are open before the dialog inserts, because the new row
// takes its value from them.
void Item::b_add_obj_custo_empenhoClick(QObject*) {
    if (!b_adiciona_custo->isEnabled()) return;
    db::Query& it = detalhe_->Q_Item_Entrada;
    // A null or zero warehouse skips this check, since a null converts to 0. When the validation
    // comes back empty, the insert stops here and direct application is switched off in the box,
    // and in the field too if the item is in edit.
    if (valorDe(it, "CODIGO_ALMOXARIFADO").toDouble() > 0 &&
        item::ValidaAlmoxarifado(valorDe(it, "CODIGO_MATERIAL"), valorDe(it, "CODIGO_EMPRESA"), valorDe(it, "CODIGO_ALMOXARIFADO"),
                                 DataBaseName())
            .isEmpty()) {
        if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        if (emEdicao(it))
            if (db::Field* f = it.findField(QStringLiteral("APLICACAO_DIRETA"))) f->setAsInteger(0);
        cbTipoAplicacao->setChecked(false);
        return;
    }
    SalvaItemPrimeiro();
    AbreTotalCusto();
    // Both conditions are needed. With 1000.00 distributed and 0 left the insert is refused, but
    // an item with 0 distributed and 0 left, such as one without a value yet, may still receive
    // its first row.
    if (!Q_Total_Custo.isEmpty() && Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal().isZero() &&
        Q_Total_Custo.fieldByName("VALOR_DISTRIBUIDO").asDecimal() > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    ValidaNotaAlmoxarifado();
    if (!Q_Objeto_Custo_Empenho.active()) AbreDistribuicao();
    // Runs however the dialog ends, also by an exception. The split is reloaded first because
    // ligaMaterial decides by whether the query has rows.
    const auto depois = qScopeGuard([this] {
        AbreDistribuicao();
        ligaMaterial(*this);
    });
    dialogoCusto_->NovoRegistro(Q_Objeto_Custo_Empenho);
}

// Editing a row does not change whether the item has rows, so the material's state is not worked
// out again here, unlike after an insert or a delete.
void Item::b_modify_obj_custo_empenhoClick(QObject*) {
    if (!b_modifica_custo->isEnabled()) return;
    SalvaItemPrimeiro();
    // Asked again after the save, because the dialog needs an enabled action and a current row at
    // this point, not at the time of the click.
    if (!b_modifica_custo->isEnabled() || !Q_Objeto_Custo_Empenho.active() || Q_Objeto_Custo_Empenho.isEmpty()) return;
    AbreViagemDespesa();
    const auto depois = qScopeGuard([this] { AbreDistribuicao(); });
    dialogoCusto_->AlteraRegistro(Q_Objeto_Custo_Empenho);
}

// The item itself is not saved on this path. Deleting the last split row frees the material and
// the supplier code again, through ligaMaterial after the reload.
void Item::b_exc_obj_custo_empenhoClick(QObject*) {
    if (!b_exclui_custo->isEnabled() || !Q_Objeto_Custo_Empenho.active() || Q_Objeto_Custo_Empenho.isEmpty()) return;
    AbreViagemDespesa();
    const auto depois = qScopeGuard([this] {
        AbreDistribuicao();
        ligaMaterial(*this);
    });
    dialogoCusto_->ExcluiRegistro(Q_Objeto_Custo_Empenho);
}

// Runs for every row inserted in the query and gives it its key and its link to the item. The
// value proposed is whatever is left to distribute, as AbreTotalCusto last read it: with
// A_DISTRIBUIR at 400.00 the row starts at 400.00. If the totals are closed or empty, VALOR is
// left untouched.
void Item::Q_Objeto_Custo_EmpenhoAfterInsert() {
    db::Query& o = Q_Objeto_Custo_Empenho;
    db::Query& it = detalhe_->Q_Item_Entrada;
    o.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA")));
    if (Q_Total_Custo.active() && !Q_Total_Custo.isEmpty()) o.fieldByName("VALOR").setValue(Q_Total_Custo.fieldByName("A_DISTRIBUIR").value());
    o.fieldByName("CODIGO_MATERIAL").setValue(valorDe(it, "CODIGO_MATERIAL"));
    o.fieldByName("CODIGO_ALMOXARIFADO").setValue(valorDe(it, "CODIGO_ALMOXARIFADO"));
    // The note's key is taken from the header, while material and warehouse come from the item.
    o.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_NOTA_ENTRADA"));
}

void Item::ValidaNotaAlmoxarifado() {
    dialogoCusto_->Item().ValidaNotaAlmoxarifado(DBEdit11->text(),
                                                 valorDe(detalhe_->Q_Item_Entrada, "NOME_ALMOXARIFADO").toString());
}

void Item::SpeedButton1Click(QObject*) {
    if (SpeedButton1->isEnabled()) item::EscolheTabelaRateio(*Edit2, *Label29);
}

void Item::Edit2Exit(QObject*) { item::DescreveTabelaRateio(*Edit2, *Label29); }

// AplicaTabelaRateio receives only the table, the keys and the database name, so the item's typed
// values must be saved beforehand. When it returns false the split is not reloaded and the grid
// stays as it was.
void Item::SpeedButton2Click(QObject*) {
    if (!SpeedButton2->isEnabled()) return;
    SalvaItemPrimeiro();
    db::Query& it = detalhe_->Q_Item_Entrada;
    if (!item::AplicaTabelaRateio(Edit2->text(), Label29->text(), valorDe(it, "CODIGO_ALMOXARIFADO"), valorDe(it, "CODIGO_MATERIAL"),
                                  valorDe(detalhe_->Cabecalho(), "SEQUENCIAL_NOTA_ENTRADA"), DataBaseName()))
        return;
    AbreDistribuicao();
    ligaMaterial(*this);
}

// The refresh is given just the item's key, so an edit not yet saved would not reach it; hence the
// save before it and the reload after.
void Item::AtualizarDistribuicaoFinanceira() {
    SalvaItemPrimeiro();
    item::AtualizaDistribuicaoFinanceira(valorDe(detalhe_->Q_Item_Entrada, "SEQUENCIAL_ITEM_ENTRADA"), DataBaseName());
    AbreDistribuicao();
}

} // namespace zelta
