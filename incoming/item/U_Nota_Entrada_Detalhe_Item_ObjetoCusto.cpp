// The item's financial distribution: its shares over commitments (or ledger
// accounts), cost objects and assets, and what of the item's value is
// distributed and what remains.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "frame/Indisponivel.h"
#include "incoming/item/ItemDistribuicaoFinanceira.h"
#include "incoming/item/NotaDoItemEntrada.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/ModalRunner.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

namespace {

using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

// clang-format off
const ui::ColumnSpec kColunasObjetoCusto[] = {
    {.name = nullptr, .field = "CODIGO_OBJETO_CUSTO", .caption = "Objeto Custo", .width = 90},
    {.name = nullptr, .field = "DESCRICAO_OBJETO_CUSTO", .caption = "Descrição", .width = 180},
    {.name = nullptr, .field = "CODIGO_EMPENHO", .caption = "Empenho", .width = 90},
    {.name = nullptr, .field = "DESCRICAO_EMPENHO", .caption = "Descrição", .width = 180},
    {.name = nullptr, .field = "CODIGO_BEM", .caption = "Bem", .width = 80},
    {.name = nullptr, .field = "VALOR", .caption = "Valor", .width = 100, .sum = "", .valueKind = ui::ValueKind::Money},
    {.name = nullptr, .field = "QUANTIDADE_COMBUSTIVEL", .caption = "Qtde. Comb", .width = 90},
    {.name = nullptr, .field = "KM_ATUAL", .caption = "Km Atual", .width = 80},
    {.name = nullptr, .field = "NUM_OS_SERVICO", .caption = "OS", .width = 80},
    {.name = nullptr, .field = "QUANTIDADE_OS_MANUTENCAO", .caption = "Qtde. OS", .width = 80},
};
// clang-format on

} // namespace

void Item::CriaPaginaDistribuicao() {
    item::PreparaDistribuicaoItem(Q_Objeto_Custo_Empenho, UPD_Objeto_Custo_Empenho, "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO",
                                  "SEQUENCIAL_NOTA_ENTRADA");
    item::PreparaTotalCustoItem(Q_Total_Custo, "CODIGO_MATERIAL", "SEQUENCIAL_NOTA_ENTRADA");

    auto* l = new QHBoxLayout(TabSheet2);
    auto* esquerda = new QVBoxLayout;
    // The allocation table the server splits the item over.
    const item::BarraTabelaRateio barra = item::CriaBarraTabelaRateio(TabSheet2);
    Edit2 = barra.tabela;
    SpeedButton1 = barra.pesquisa;
    Label29 = barra.descricao;
    SpeedButton2 = barra.aplica;
    esquerda->addLayout(barra.layout);
    grdObjetoCusto = new ui::DataGrid(QStringLiteral("grdObjetoCusto"), TabSheet2);
    grdObjetoCusto->setReadOnly(true);
    grdObjetoCusto->setDataSource(&DS_Objeto_Custo_Empenho);
    grdObjetoCusto->addColumns(kColunasObjetoCusto, QStringLiteral("grdObjetoCusto"));
    grdObjetoCusto->setFooterVisible(true);
    esquerda->addWidget(grdObjetoCusto, 1);
    auto* totais = new QHBoxLayout;
    ui::makeField({.name = "lblValorDistribuido",
                   .field = "VALOR_DISTRIBUIDO",
                   .kind = ui::ControlKind::Text,
                   .into = lblValorDistribuido},
                  &DS_Total_Custo, TabSheet2);
    ui::makeField(
        {.name = "lblADistribuir", .field = "A_DISTRIBUIR", .kind = ui::ControlKind::Text, .into = lblADistribuir},
        &DS_Total_Custo, TabSheet2);
    for (QWidget* w : {static_cast<QWidget*>(lblValorDistribuido), static_cast<QWidget*>(lblADistribuir)}) w->setMinimumWidth(110);
    totais->addWidget(new QLabel(QStringLiteral("Valor Distribuído:"), TabSheet2));
    totais->addWidget(lblValorDistribuido);
    totais->addSpacing(24);
    totais->addWidget(new QLabel(QStringLiteral("Valor a Distribuir:"), TabSheet2));
    totais->addWidget(lblADistribuir);
    totais->addStretch(1);
    esquerda->addLayout(totais);
    l->addLayout(esquerda, 1);
    auto* botoes = new QVBoxLayout;
    b_add_obj_custo_empenho = new ui::SpeedButton(QStringLiteral("b_add_obj_custo_empenho"), QStringLiteral("Adiciona"), TabSheet2);
    b_modify_obj_custo_empenho =
        new ui::SpeedButton(QStringLiteral("b_modify_obj_custo_empenho"), QStringLiteral("Modifica"), TabSheet2);
    b_exc_obj_custo_empenho = new ui::SpeedButton(QStringLiteral("b_exc_obj_custo_empenho"), QStringLiteral("Exclui"), TabSheet2);
    btnDespesa = new ui::SpeedButton(QStringLiteral("btnDespesa"), QStringLiteral("Despesa"), TabSheet2,
                                     QStringLiteral("Incluir despesas de viagem"));
    menuObjetoCusto = new ui::PopupMenu(QStringLiteral("menuObjetoCusto"), this);
    for (ui::SpeedButton* b : {b_add_obj_custo_empenho, b_modify_obj_custo_empenho, b_exc_obj_custo_empenho, btnDespesa}) {
        botoes->addWidget(b);
        ui::MenuItem* m = menuObjetoCusto->addItem(b->objectName() + QStringLiteral("Menu"), b->text());
        connect(m, &QAction::triggered, this, [b] {
            if (b->isEnabled()) b->click();
        });
    }
    botoes->addStretch(1);
    l->addLayout(botoes);
    ui::setPopupMenu(grdObjetoCusto, menuObjetoCusto);
    ui::bindClick(b_add_obj_custo_empenho, this, &Item::b_add_obj_custo_empenhoClick);
    ui::bindClick(b_modify_obj_custo_empenho, this, &Item::b_modify_obj_custo_empenhoClick);
    ui::bindClick(b_exc_obj_custo_empenho, this, &Item::b_exc_obj_custo_empenhoClick);
    ui::bindClick(btnDespesa, this, &Item::btnDespesaClick);
    ui::bindClick(SpeedButton1, this, &Item::SpeedButton1Click);
    ui::bindClick(SpeedButton2, this, &Item::SpeedButton2Click);
    ui::bindExit(Edit2, this, &Item::Edit2Exit);
    ui::bindKeyDown(Edit2, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && SpeedButton1->isEnabled()) SpeedButton1->click();
    });
    Q_Objeto_Custo_Empenho.afterInsert = [this](db::DataSet&) { Q_Objeto_Custo_EmpenhoAfterInsert(); };
    Q_Objeto_Custo_Empenho.beforePost = [this](db::DataSet&) { Q_Objeto_Custo_EmpenhoBeforePost(); };
    Q_Objeto_Custo_Empenho.beforeDelete = [this](db::DataSet&) { Q_Objeto_Custo_EmpenhoBeforeDelete(); };
    Q_Objeto_Custo_Empenho.afterScroll = [this](db::DataSet&) { AbreViagemDespesa(); };
    Q_Viagem_Despesa.setDatabaseName(Q_Objeto_Custo_Empenho.databaseName());
    F_ObjetoCusto = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo>(this);
    grdObjetoCusto->onDblClick = [this](QObject*) {
        if (b_modify_obj_custo_empenho->isEnabled()) b_modify_obj_custo_empenho->click();
    };
}

void Item::AbreObjetosCusto() {
    Q_Objeto_Custo_Empenho.close();
    Q_Total_Custo.close();
    if (valorItem("CODIGO_MATERIAL").isNull()) return;
    Q_Objeto_Custo_Empenho.open({{QStringLiteral("CODIGO_MATERIAL"), valorItem("CODIGO_MATERIAL")},
                                 {QStringLiteral("CODIGO_ALMOXARIFADO"), valorItem("CODIGO_ALMOXARIFADO")},
                                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")}});
    AbreTotalCusto();
    AbreViagemDespesa();
}

void Item::AbreTotalCusto() {
    Q_Total_Custo.close();
    if (valorItem("CODIGO_MATERIAL").isNull()) return;
    Q_Total_Custo.open({{QStringLiteral("VALOR_DESCONTO"), valorItem("VALOR_DESCONTO_ITEM")},
                        {QStringLiteral("CODIGO_MATERIAL"), valorItem("CODIGO_MATERIAL")},
                        {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")}});
}

void Item::AbreViagemDespesa() {
    Q_Viagem_Despesa.close();
    if (!Q_Objeto_Custo_Empenho.active() || Q_Objeto_Custo_Empenho.isEmpty()) return;
    Q_Viagem_Despesa.open(
        QStringLiteral("SELECT /*PRG #1757*/ ID_CTE_VIAGEM, ID_CTE_VIAGEM_DESPESA FROM ZELTA_FIS.CTE_VIAGEM_DESPESA "
                       "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :ID_OBJETO_CUSTO_ITEM_ENTRADA"),
        {{QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), Q_Objeto_Custo_Empenho.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").value()}});
}

void Item::SalvaItemPrimeiro(bool editaAntes) {
    db::Query& it = *MainTable;
    // The checks write into the row, so a row shown in browse is put into edit too.
    Q_UNUSED(editaAntes);
    if (it.active() && !emEdicao() && !it.isEmpty()) it.edit();
    auto antes = std::move(it.beforePost);
    it.beforePost = nullptr;
    const auto restaura = qScopeGuard([&] {
        it.beforePost = std::move(antes);
        if (it.active() && it.state() == db::State::Browse && !it.isEmpty()) it.edit();
    });
    detalhe_->BeforePostItemEntrada();
    Grava();
}

void Item::b_add_obj_custo_empenhoClick(QObject*) {
    if (!b_add_obj_custo_empenho->isEnabled()) return;
    if (valorItem("CODIGO_ALMOXARIFADO").toDouble() > 0 &&
        item::ValidaAlmoxarifado(valorItem("CODIGO_MATERIAL"), valorNota("CODIGO_EMPRESA"), valorItem("CODIGO_ALMOXARIFADO"),
                                 MainTable->databaseName())
            .isEmpty()) {
        if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
        if (emEdicao()) campoItem("APLICACAO_DIRETA")->setValue(0);
        return;
    }
    SalvaItemPrimeiro(true);
    AbreTotalCusto();
    if (Q_Total_Custo.active() && !Q_Total_Custo.isEmpty() && Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal() == 0 &&
        Q_Total_Custo.fieldByName("VALOR_DISTRIBUIDO").asDecimal() > 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), ui::mtWarning, ui::mbOK);
        return;
    }
    ValidaNotaAlmoxarifado();
    if (!Q_Objeto_Custo_Empenho.active()) AbreObjetosCusto();
    F_ObjetoCusto->NovoRegistro(Q_Objeto_Custo_Empenho);
    AbreObjetosCusto();
    HabilitaMaterialPorObjetosCusto();
}

void Item::b_modify_obj_custo_empenhoClick(QObject*) {
    if (!b_modify_obj_custo_empenho->isEnabled()) return;
    SalvaItemPrimeiro(true);
    if (!b_modify_obj_custo_empenho->isEnabled() || !Q_Objeto_Custo_Empenho.active() || Q_Objeto_Custo_Empenho.isEmpty()) return;
    AbreViagemDespesa();
    F_ObjetoCusto->AlteraRegistro(Q_Objeto_Custo_Empenho);
    AbreObjetosCusto();
}

void Item::b_exc_obj_custo_empenhoClick(QObject*) {
    if (!b_exc_obj_custo_empenho->isEnabled() || !Q_Objeto_Custo_Empenho.active() || Q_Objeto_Custo_Empenho.isEmpty()) return;
    AbreViagemDespesa();
    // The share editor deletes it, so the item window's own save is not run for a share.
    F_ObjetoCusto->ExcluiRegistro(Q_Objeto_Custo_Empenho);
    AbreObjetosCusto();
    HabilitaMaterialPorObjetosCusto();
}

void Item::Q_Objeto_Custo_EmpenhoAfterInsert() {
    db::Query& o = Q_Objeto_Custo_Empenho;
    o.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA")));
    if (Q_Total_Custo.active() && !Q_Total_Custo.isEmpty())
        o.fieldByName("VALOR").setValue(Q_Total_Custo.fieldByName("A_DISTRIBUIR").value());
    o.fieldByName("CODIGO_MATERIAL").setValue(valorItem("CODIGO_MATERIAL"));
    o.fieldByName("CODIGO_ALMOXARIFADO").setValue(valorItem("CODIGO_ALMOXARIFADO"));
    o.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(valorNota("SEQUENCIAL_NOTA_ENTRADA"));
}

void Item::Q_Objeto_Custo_EmpenhoBeforePost() { item::VerificaLinhaDistribuicao(F_ObjetoCusto->Item(), *F_ObjetoCusto); }

void Item::Q_Objeto_Custo_EmpenhoBeforeDelete() {
    if (!Q_Viagem_Despesa.active() || Q_Viagem_Despesa.isEmpty()) return;
    db::Query q(Q_Objeto_Custo_Empenho.databaseName());
    // Freed only while it still points at the deleted share: an expense another clerk moved
    // to his own share meanwhile stays with it.
    q.sql().setText(QStringLiteral("begin\n   update zelta_fis.cte_viagem_despesa\n   set id_objeto_custo_item_entrada = null \n"
                                   "   where id_cte_viagem_despesa = :id_cte_viagem_despesa\n"
                                   "     and id_objeto_custo_item_entrada = :id_objeto_custo_lido;\nend;  "));
    q.paramByName(QStringLiteral("id_cte_viagem_despesa")).setValue(Q_Viagem_Despesa.fieldByName("ID_CTE_VIAGEM_DESPESA").value());
    q.paramByName(QStringLiteral("id_objeto_custo_lido"))
        .setValue(Q_Objeto_Custo_Empenho.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").value());
    q.execSql();
}

QVariant Item::OrdemServicoIndustrialDaNota(const QVariant& os) const { return F_ObjetoCusto->Item().OrdemServicoIndustrialDaNota(os); }

int Item::NotaReferenciada() const { return F_ObjetoCusto->Item().NotaReferenciada(); }

void Item::SpeedButton1Click(QObject*) {
    if (SpeedButton1->isEnabled()) item::EscolheTabelaRateio(*Edit2, *Label29);
}

void Item::Edit2Exit(QObject*) { item::DescreveTabelaRateio(*Edit2, *Label29); }

void Item::SpeedButton2Click(QObject*) {
    if (!SpeedButton2->isEnabled()) return;
    SalvaItemPrimeiro(true);
    if (!item::AplicaTabelaRateio(Edit2->text(), Label29->text(), valorItem("CODIGO_ALMOXARIFADO"), valorItem("CODIGO_MATERIAL"),
                                  valorNota("SEQUENCIAL_NOTA_ENTRADA"), MainTable->databaseName()))
        return;
    Q_Objeto_Custo_Empenho.close();
    Q_Objeto_Custo_Empenho.open();
    HabilitaMaterialPorObjetosCusto();
}

void Item::AtualizarDistribuicaoFinanceira() {
    SalvaItemPrimeiro(false);
    item::AtualizaDistribuicaoFinanceira(valorItem("SEQUENCIAL_ITEM_ENTRADA"), MainTable->databaseName());
    Q_Objeto_Custo_Empenho.close();
    Q_Objeto_Custo_Empenho.open();
}

void Item::btnDespesaClick(QObject*) {
    if (!btnDespesa->isEnabled()) return;
    SalvaItemPrimeiro(false);
    // The shares are read again however the import ended.
    const auto rele = qScopeGuard([this] {
        Q_Objeto_Custo_Empenho.close();
        Q_Objeto_Custo_Empenho.open();
        AbreViagemDespesa();
        HabilitaMaterialPorObjetosCusto();
    });
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo dlg(this, valorNota("SEQUENCIAL_NOTA_ENTRADA"), valorItem("CODIGO_MATERIAL"),
                                                  valorItem("CODIGO_ALMOXARIFADO"));
    dlg.Q_ViagemDespesa.paramByName(QStringLiteral("codigo_empresa")).setValue(valorNota("CODIGO_EMPRESA"));
    dlg.Q_ViagemDespesa.paramByName(QStringLiteral("codigo_fornecedor")).setValue(valorNota("CODIGO_FORNECEDOR"));
    dlg.Q_ViagemDespesa.open();
    dlg.showModal();
}

void Item::HabilitaMaterialPorObjetosCusto() {
    const bool semObjetos = !Q_Objeto_Custo_Empenho.active() || Q_Objeto_Custo_Empenho.isEmpty();
    DBEdit1->setEnabled(semObjetos);
    b_fornecedor->setEnabled(semObjetos);
}

bool Item::MaterialFamiliaCombustivel() const {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.MATERIAL M, ZELTA_FRO.PARAMETRO_EMPRESA P "
                              "WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                              "AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL "
                              "AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL"),
               {{QStringLiteral("CODIGO_MATERIAL"), valorItem("CODIGO_MATERIAL")},
                {QStringLiteral("CODIGO_EMPRESA"), valorNota("CODIGO_EMPRESA")}},
               QVariant(0), detalhe_->itensEntrada().databaseName())
               .toInt() > 0;
}

void Item::TabSheet2Show(QObject*) {
    const bool equipamento =
        db::Query::scalar(
            QStringLiteral(
                "SELECT /*PRG #1757*/ NVL(INFORMAR_EQUIPAMENTO_ITEM, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                "WHERE CODIGO_CATEGORIA = :C"),
            {{QStringLiteral("C"), valorNota("SEQUENCIAL_CATEGORIA_ENTRADA")}}, QVariant(0),
            detalhe_->itensEntrada().databaseName())
            .toInt() == 1;
    const bool combustivel = equipamento && MaterialFamiliaCombustivel();
    const bool os = valorNota("EXIGE_OS_MNT_APLICACAO_DIRETA").toInt() == 1;
    const std::pair<const char*, bool> opcionais[] = {{"QUANTIDADE_COMBUSTIVEL", combustivel},
                                                      {"KM_ATUAL", combustivel},
                                                      {"NUM_OS_SERVICO", os},
                                                      {"QUANTIDADE_OS_MANUTENCAO", os}};
    for (ui::GridColumn* c : grdObjetoCusto->columns())
        for (const auto& [campo, visivel] : opcionais)
            if (c->fieldName() == QLatin1String(campo)) c->setVisible(visivel);
}

} // namespace zelta
