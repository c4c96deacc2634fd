// The item's financial distribution: its shares over commitments (or ledger
// accounts), cost objects and assets, and what of the item's value is
// distributed and what remains.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "frame/Indisponivel.h"
#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Estoque.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "platform/ui/ModalRunner.h"
#include "frame/C_PesquisaGlobal2.h"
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

const char* const kSqlObjetosCusto =
    "SELECT /*PRG #1757*/ O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.CODIGO_MATERIAL, O.CODIGO_ALMOXARIFADO, "
    "O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_EMPENHO, O.CODIGO_OBJETO_CUSTO, O.VALOR, O.ID_BEM, O.QUANTIDADE_COMBUSTIVEL, "
    "O.KM_ATUAL, O.NUM_OS_MANUTENCAO_INDUSTRIAL, O.NUM_OS_FROTAS, O.QUANTIDADE_OS_MANUTENCAO, "
    "E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, B.DESCRICAO DESCRICAO_BEM, B.CODIGO_BEM, "
    "NVL(O.NUM_OS_FROTAS, O.NUM_OS_MANUTENCAO_INDUSTRIAL) NUM_OS_SERVICO, "
    "SUBSTR(NVL(TO_CHAR(FO.DATA_ABERTURA, 'DD/MM/YYYY'), MO.DESCRICAO), 1, 255) DESC_ORDEM_SERVICO "
    "FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
    "JOIN ZELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO "
    "LEFT JOIN ZELTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
    "LEFT JOIN ZELTA_FIS.BEM B ON B.ID_BEM = O.ID_BEM "
    "LEFT JOIN ZELTA_MAN.ORDEM_SERVICO MO ON MO.SEQUENCIAL_ORDEM_SERVICO = O.NUM_OS_MANUTENCAO_INDUSTRIAL "
    "LEFT JOIN ZELTA_FRO.ORDEM_SERVICO FO ON FO.NUMERO_ORDEM_SERVICO = O.NUM_OS_FROTAS "
    "WHERE O.CODIGO_MATERIAL = :CODIGO_MATERIAL AND O.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO "
    "AND O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA";

#define ZELTA_COLUNAS_OBJETO_CUSTO                                                                                     \
    "ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "   \
    "CODIGO_OBJETO_CUSTO, VALOR, ID_BEM, QUANTIDADE_COMBUSTIVEL, KM_ATUAL, NUM_OS_MANUTENCAO_INDUSTRIAL, NUM_OS_FROTAS, " \
    "QUANTIDADE_OS_MANUTENCAO"
const char* const kSqlObjetoCustoInsert =
    "INSERT /*PRG #1757*/ INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (" ZELTA_COLUNAS_OBJETO_CUSTO ") VALUES "
    "(:ID_OBJETO_CUSTO_ITEM_ENTRADA, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPENHO, "
    ":CODIGO_OBJETO_CUSTO, :VALOR, :ID_BEM, :QUANTIDADE_COMBUSTIVEL, :KM_ATUAL, :NUM_OS_MANUTENCAO_INDUSTRIAL, "
    ":NUM_OS_FROTAS, :QUANTIDADE_OS_MANUTENCAO)";
// A share another clerk changed since it was read is not overwritten.
const char* const kSqlObjetoCustoModify =
    "UPDATE /*PRG #1757*/ ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = "
    ":ID_OBJETO_CUSTO_ITEM_ENTRADA, CODIGO_MATERIAL = :CODIGO_MATERIAL, CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, "
    "SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO = :CODIGO_EMPENHO, "
    "CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO, VALOR = :VALOR, ID_BEM = :ID_BEM, "
    "QUANTIDADE_COMBUSTIVEL = :QUANTIDADE_COMBUSTIVEL, KM_ATUAL = :KM_ATUAL, "
    "NUM_OS_MANUTENCAO_INDUSTRIAL = :NUM_OS_MANUTENCAO_INDUSTRIAL, NUM_OS_FROTAS = :NUM_OS_FROTAS, "
    "QUANTIDADE_OS_MANUTENCAO = :QUANTIDADE_OS_MANUTENCAO "
    "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA AND NVL(VALOR, -1) = NVL(:OLD_VALOR, -1) "
    "AND NVL(CODIGO_EMPENHO, -1) = NVL(:OLD_CODIGO_EMPENHO, -1) AND NVL(CODIGO_OBJETO_CUSTO, -1) = NVL(:OLD_CODIGO_OBJETO_CUSTO, -1)";
const char* const kSqlObjetoCustoDelete =
    "DELETE /*PRG #1757*/ FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
    "WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA";

// What the note and material have distributed, and what of the item's value
// remains: its total, accessory expenses and freight less its share of the
// note's discount (none when any item has its own discount).
#define ZELTA_DISTRIBUIDO                                                                                              \
    "NVL((SELECT SUM(O.VALOR) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.SEQUENCIAL_NOTA_ENTRADA = "           \
    "N.SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL), 0)"
const char* const kSqlTotalCusto =
    "SELECT /*PRG #1757*/ " ZELTA_DISTRIBUIDO " VALOR_DISTRIBUIDO, "
    "NVL(ROUND(I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0) - "
    "CASE WHEN NVL((SELECT SUM(NVL(X.VALOR_DESCONTO_ITEM, 0)) FROM ZELTA_MAT.ITEM_ENTRADA X "
    "               WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
    "                 AND X.SEQUENCIAL_ITEM_ENTRADA <> I.SEQUENCIAL_ITEM_ENTRADA), 0) + NVL(:VALOR_DESCONTO, 0) > 0 "
    "       OR NVL(N.TOTAL_PRODUTOS + N.VALOR_SERVICO, 0) = 0 OR NVL(N.DESCONTOS, 0) = 0 THEN 0 "
    "     ELSE ROUND(N.DESCONTOS * (I.VALOR_MERCADORIA * 100 / (N.TOTAL_PRODUTOS + N.VALOR_SERVICO)) / 100, 2) END, 2) - "
    ZELTA_DISTRIBUIDO ", 0) A_DISTRIBUIR "
    "FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_MAT.NOTA_ENTRADA N "
    "WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL "
    "AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.SEQUENCIAL_ITEM_ENTRADA";

struct ColunaObjetoCusto {
    const char* campo;
    const char* titulo;
    int largura;
};
const ColunaObjetoCusto kColunasObjetoCusto[] = {
    {"CODIGO_OBJETO_CUSTO", "Objeto Custo", 90},  {"DESCRICAO_OBJETO_CUSTO", "Descrição", 180},
    {"CODIGO_EMPENHO", "Empenho", 90},            {"DESCRICAO_EMPENHO", "Descrição", 180},
    {"CODIGO_BEM", "Bem", 80},                    {"VALOR", "Valor", 100},
    {"QUANTIDADE_COMBUSTIVEL", "Qtde. Comb", 90}, {"KM_ATUAL", "Km Atual", 80},
    {"NUM_OS_SERVICO", "OS", 80},                 {"QUANTIDADE_OS_MANUTENCAO", "Qtde. OS", 80},
};

} // namespace

void Item::CriaPaginaDistribuicao() {
    Q_Objeto_Custo_Empenho.sql().setText(QString::fromUtf8(kSqlObjetosCusto));
    UPD_Objeto_Custo_Empenho.insertSQL().setText(QString::fromUtf8(kSqlObjetoCustoInsert));
    UPD_Objeto_Custo_Empenho.modifySQL().setText(QString::fromUtf8(kSqlObjetoCustoModify));
    UPD_Objeto_Custo_Empenho.deleteSQL().setText(QString::fromUtf8(kSqlObjetoCustoDelete));
    Q_Objeto_Custo_Empenho.setCachedUpdates(true);
    Q_Objeto_Custo_Empenho.setUpdateObject(&UPD_Objeto_Custo_Empenho);
    Q_Objeto_Custo_Empenho.afterOpen = [](db::DataSet& q) {
        const std::pair<const char*, const char*> formatos[] = {{"VALOR", ",0.00"},
                                                                {"QUANTIDADE_COMBUSTIVEL", "##,###,##0.00"},
                                                                {"KM_ATUAL", "##,###,##0"},
                                                                {"QUANTIDADE_OS_MANUTENCAO", "###,###,##0.00"}};
        for (const auto& [campo, formato] : formatos) q.fieldByName(QString::fromLatin1(campo)).setDisplayFormat(QString::fromLatin1(formato));
    };
    Q_Total_Custo.sql().setText(QString::fromUtf8(kSqlTotalCusto));
    Q_Total_Custo.afterOpen = [](db::DataSet& q) {
        for (const char* c : {"VALOR_DISTRIBUIDO", "A_DISTRIBUIR"})
            q.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0.00"));
    };

    auto* l = new QHBoxLayout(TabSheet2);
    auto* esquerda = new QVBoxLayout;
    // The allocation table the server splits the item over.
    auto* tabela = new QHBoxLayout;
    Edit2 = new QLineEdit(TabSheet2);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFixedWidth(80);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("..."), TabSheet2,
                                       QStringLiteral("Pesquisa a tabela de rateio (F3)"));
    Label29 = new QLabel(TabSheet2);
    Label29->setObjectName(QStringLiteral("Label29"));
    SpeedButton2 = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Aplicar Tabela"), TabSheet2,
                                       QStringLiteral("Inclui a distribuição financeira pela tabela de rateio"));
    tabela->addWidget(new QLabel(QStringLiteral("Tabela"), TabSheet2));
    tabela->addWidget(Edit2);
    tabela->addWidget(SpeedButton1);
    tabela->addWidget(Label29, 1);
    tabela->addWidget(SpeedButton2);
    esquerda->addLayout(tabela);
    grdObjetoCusto = new ui::DataGrid(QStringLiteral("grdObjetoCusto"), TabSheet2);
    grdObjetoCusto->setReadOnly(true);
    grdObjetoCusto->setDataSource(&DS_Objeto_Custo_Empenho);
    for (const ColunaObjetoCusto& c : kColunasObjetoCusto) {
        ui::GridColumn* col = grdObjetoCusto->addColumn(QStringLiteral("grdObjetoCusto") + QString::fromLatin1(c.campo),
                                                        QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        if (QLatin1String(c.campo) == QLatin1String("VALOR")) col->setSummary(ui::SummaryKind::Sum, QStringLiteral(",0.00"));
    }
    grdObjetoCusto->setFooterVisible(true);
    esquerda->addWidget(grdObjetoCusto, 1);
    auto* totais = new QHBoxLayout;
    lblValorDistribuido = detalhe_entrada::novoTexto(TabSheet2, "lblValorDistribuido", &DS_Total_Custo, "VALOR_DISTRIBUIDO");
    lblADistribuir = detalhe_entrada::novoTexto(TabSheet2, "lblADistribuir", &DS_Total_Custo, "A_DISTRIBUIR");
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

namespace {
core::Decimal centavos(const core::Decimal& v) { return v.rounded(2, core::Rounding::HalfEven); }

[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    if (foco) foco->setFocus();
    zelta::abort();
}
} // namespace

void Item::Q_Objeto_Custo_EmpenhoBeforePost() {
    db::Query& o = Q_Objeto_Custo_Empenho;
    const QString base = o.databaseName();
    const auto numero = [&](const char* c) { return o.fieldByName(QString::fromLatin1(c)).asDecimal(); };
    // 1. The share fits what the item's other shares leave of its value with IPI and ST.
    const core::Decimal outras = db::values::toDecimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ NVL(SUM(VALOR), 0) FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE CODIGO_MATERIAL = :M "
                       "AND CODIGO_ALMOXARIFADO = :A AND SEQUENCIAL_NOTA_ENTRADA = :N AND ID_OBJETO_CUSTO_ITEM_ENTRADA <> :ID"),
        {{QStringLiteral("M"), o.fieldByName("CODIGO_MATERIAL").value()},
         {QStringLiteral("A"), o.fieldByName("CODIGO_ALMOXARIFADO").value()},
         {QStringLiteral("N"), o.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
         {QStringLiteral("ID"), o.fieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").value()}},
        QVariant(0), base));
    const core::Decimal saldo = centavos(decimalItem("VALOR_MERCADORIA") + decimalItem("DESPESAS_ACESSORIAS") +
                                         decimalItem("VALOR_IPI") + decimalItem("VALOR_FRETE") - outras + decimalItem("VALOR_ICMS_ST"));
    if (centavos(numero("VALOR")) > saldo) recusa(QStringLiteral("Valor maior que saldo a ser Distribuído!!!"), ui::mtWarning);
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& dlg = *F_ObjetoCusto;
    // 2. An asset, not written off, and a cost object of no written-off asset.
    if (dlg.MostraBem()) {
        const QVariant codigoBem = o.fieldByName("CODIGO_BEM").value();
        o.fieldByName("ID_BEM").setValue(codigoBem.isNull() ? QVariant()
                                                            : BuscaValor(QStringLiteral("ZELTA_FIS.BEM"), QStringLiteral("ID_BEM"),
                                                                         QStringLiteral("CODIGO_BEM"), QString(), codigoBem));
        if (o.fieldByName("ID_BEM").isNull())
            recusa(QStringLiteral("É obrigatório a escolha um patrimônio.!"), ui::mtWarning, dlg.DBEdit4);
        const auto baixado = [&](const QString& sql, const QVariant& v) {
            return !db::Query::scalar(sql, {{QStringLiteral("V"), v}}, QVariant(), base).isNull();
        };
        if (baixado(QStringLiteral("SELECT /*PRG #1757*/ DATA_BAIXA FROM ZELTA_FIS.BEM WHERE ID_BEM = :V"), o.fieldByName("ID_BEM").value()))
            recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."), ui::mtError);
        if (!o.fieldByName("CODIGO_OBJETO_CUSTO").isNull() &&
            baixado(QStringLiteral("SELECT /*PRG #1757*/ DATA_BAIXA FROM ZELTA_FIS.BEM WHERE ID_BEM = (SELECT MIN(ID_BEM) FROM "
                                   "ZELTA_FIS.BEM WHERE CODIGO_OBJETO_CUSTO = :V)"),
                    o.fieldByName("CODIGO_OBJETO_CUSTO").value()))
            recusa(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. "
                                  "Por favor verifique."),
                   ui::mtError);
    }
    // 3. The unified chart: the account decides the cost object, and the account must be the company's.
    if (dlg.plano_contas_unificado == 1) {
        const QVariant empenho = o.fieldByName("CODIGO_EMPENHO").value();
        dlg.verifica_conta_contabil(empenho);
        db::Query c(base);
        c.open(QStringLiteral("SELECT /*PRG #1757*/ CC.CODIGO_CONTA_CONTABIL, NVL(CC.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO, "
                              "(SELECT COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_CONTA_CONTABIL = "
                              "CC.CODIGO_CONTA_CONTABIL) OBJETOS FROM ZELTA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :E AND (CC.CODIGO_EMPRESA = :P "
                              "OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :P)) "
                              "ORDER BY CC.CODIGO_CONTA_CONTABIL"),
               {{QStringLiteral("E"), empenho}, {QStringLiteral("P"), valorNota("CODIGO_EMPRESA")}});
        if (!c.isEmpty() && c.fieldByName("OBJETOS").asInteger() > 0 &&
            db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, "
                                             "ZELTA_GER.OBJETO_CUSTO OC WHERE X.CODIGO_CONTA_CONTABIL = :C AND X.CODIGO_OBJETO_CUSTO = :O "
                                             "AND OC.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO AND OC.ATIVO = 1"),
                              {{QStringLiteral("C"), c.fieldByName("CODIGO_CONTA_CONTABIL").value()},
                               {QStringLiteral("O"), o.fieldByName("CODIGO_OBJETO_CUSTO").value()}},
                              QVariant(0), base)
                    .toInt() == 0)
            recusa(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), ui::mtError);
        if (c.isEmpty() || c.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 0) {
            o.fieldByName("CODIGO_OBJETO_CUSTO").clear();
            o.fieldByName("DESCRICAO_OBJETO_CUSTO").clear();
        }
        if (!empenho.isNull()) {
            db::Query v(base);
            v.sql().setText(SqlEmpenhoObjetoCusto(1, NotaReferenciada(), false) +
                            QStringLiteral(" AND E.CODIGO_GRUPO_EMPENHO = CC.CODIGO_GRUPO_EMPENHO"));
            for (const auto& [nome, valor] : {std::pair{"empenho", empenho}, {"empresa", valorNota("CODIGO_EMPRESA")},
                                              {"material", valorItem("CODIGO_MATERIAL")}, {"nota", valorNota("SEQUENCIAL_NOTA_ENTRADA")}})
                if (db::Parameter* p = v.findParam(QString::fromLatin1(nome))) p->setValue(valor);
            v.open();
            if (v.isEmpty())
                recusa(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                      "necessário configurá-la no cadastro de Plano de Contas! "),
                       ui::mtError);
        }
    }
    // 4. A vehicle's fuel: quantity and odometer.
    if (dlg.MostraFrotas() && (numero("QUANTIDADE_COMBUSTIVEL") <= 0 || numero("KM_ATUAL") < 1))
        recusa(QStringLiteral("O Material pertence a um Grupo da Família combustível. \nOs campos Quantidade e KM Atual são obrigatórios!"),
               ui::mtWarning);
    // 5. Industrial maintenance: the order and its quantity, one of the note's orders when it has any.
    if (dlg.MostraManutencaoIndustrial() && valorNota("SITUACAO").toString() != QLatin1String("F")) {
        if (numero("NUM_OS_MANUTENCAO_INDUSTRIAL") == 0)
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item!"),
                   ui::mtWarning);
        if (numero("QUANTIDADE_OS_MANUTENCAO") == 0)
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a quantidade executada da ordem de serviço na "
                                  "distribuição financeira do item!"),
                   ui::mtWarning);
        if (!OrdemServicoIndustrialDaNota(0).isNull() &&
            OrdemServicoIndustrialDaNota(o.fieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").value()).isNull())
            recusa(QStringLiteral("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição financeira do item "
                                  "que esteja relacionado com as Orden(s) de Compra(s) informado(s) na Nota de Entrada!"),
                   ui::mtWarning);
    }
}

void Item::Q_Objeto_Custo_EmpenhoBeforeDelete() {
    if (!Q_Viagem_Despesa.active() || Q_Viagem_Despesa.isEmpty()) return;
    db::Query q(Q_Objeto_Custo_Empenho.databaseName());
    q.sql().setText(QStringLiteral("begin\n   update zelta_fis.cte_viagem_despesa\n   set id_objeto_custo_item_entrada = null \n"
                                   "   where id_cte_viagem_despesa = :id_cte_viagem_despesa;\nend;  "));
    q.paramByName(QStringLiteral("id_cte_viagem_despesa")).setValue(Q_Viagem_Despesa.fieldByName("ID_CTE_VIAGEM_DESPESA").value());
    q.execSql();
}

QVariant Item::OrdemServicoIndustrialDaNota(const QVariant& os) const {
    return db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ MIN(S.SEQUENCIAL_ORDEM_SERVICO) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E, "
                       "ZELTA_MAT.ORDEM_COMPRA C, ZELTA_MAT.SOLICITACAO_COMPRA S WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                       "AND C.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA AND C.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA "
                       "AND S.ANO_PROCESSO = C.ANO_PROCESSO AND S.NUMERO_PROCESSO = C.NUMERO_PROCESSO "
                       "AND S.SEQUENCIAL_ORDEM_SERVICO IS NOT NULL AND (NVL(:OS, 0) = 0 OR S.SEQUENCIAL_ORDEM_SERVICO = :OS)"),
        {{QStringLiteral("NOTA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")}, {QStringLiteral("OS"), os.isNull() ? QVariant(0) : os}},
        QVariant(), detalhe_->Q_Item_Entrada.databaseName());
}

int Item::NotaReferenciada() const {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ ZELTA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA(:NOTA) "
                                            "REFERENCIADA FROM DUAL"),
                             {{QStringLiteral("NOTA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")}}, QVariant(0),
                             detalhe_->Q_Item_Entrada.databaseName())
        .toInt();
}

void Item::SpeedButton1Click(QObject*) {
    if (!SpeedButton1->isEnabled() || !F_PesquisaGlobal2) return;
    Edit2->setFocus();
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM ZELTA_GER.TABELA_RATEIO"), 1, 2, 1,
        pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid()) return;
    Edit2->setText(escolhido.toString());
    Edit2Exit(SpeedButton1);
}

void Item::Edit2Exit(QObject*) {
    const QString id = Edit2->text().trimmed();
    if (id.isEmpty()) return;
    Label29->setText(BuscaValor(QStringLiteral("ZELTA_GER.TABELA_RATEIO"), QStringLiteral("DESCRICAO"),
                                QStringLiteral("ID_TABELA_RATEIO"), QString(), id)
                         .toString());
}

void Item::SpeedButton2Click(QObject*) {
    if (!SpeedButton2->isEnabled()) return;
    SalvaItemPrimeiro(true);
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + Label29->text() +
                                    QStringLiteral("?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    bool numero = false;
    const qlonglong tabela = texto.toLongLong(&numero);
    if (!numero) throw Exception(QStringLiteral("'%1' não é um número de tabela válido.").arg(texto));
    db::Query q(MainTable->databaseName());
    q.sql().setText(QStringLiteral(" begin   /*PRG #1757*/   \n ZELTA_GER.pkg_tabela_rateio_item.incluir_distribuicao_entrada("
                                   ":p_id_tabela_rateio, :p_codigo_almoxarifado, :p_codigo_material, :p_sequencial_nota_entrada); \n"
                                   "   commit; \n end;      "));
    q.paramByName(QStringLiteral("p_id_tabela_rateio")).setValue(tabela);
    q.paramByName(QStringLiteral("p_codigo_almoxarifado")).setValue(valorItem("CODIGO_ALMOXARIFADO"));
    q.paramByName(QStringLiteral("p_codigo_material")).setValue(valorItem("CODIGO_MATERIAL"));
    q.paramByName(QStringLiteral("p_sequencial_nota_entrada")).setValue(valorNota("SEQUENCIAL_NOTA_ENTRADA"));
    q.execSql();
    Q_Objeto_Custo_Empenho.close();
    Q_Objeto_Custo_Empenho.open();
    HabilitaMaterialPorObjetosCusto();
}

void Item::AtualizarDistribuicaoFinanceira() {
    SalvaItemPrimeiro(false);
    db::Query q(MainTable->databaseName());
    q.sql().setText(QStringLiteral("BEGIN\n ZELTA_MAT.PKG_ITEM_ENTRADA.atualizar_distribuicao_financ(:SEQUENCIAL_ITEM_ENTRADA); \n"
                                   " COMMIT; \nEND;"));
    q.paramByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")).setValue(valorItem("SEQUENCIAL_ITEM_ENTRADA"));
    q.execSql();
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
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA_MAT.MATERIAL M, ZELTA_FRO.PARAMETRO_EMPRESA P "
                                            "WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                                            "AND M.CODIGO_GRUPO = P.CODIGO_GRUPO_COMBUSTIVEL "
                                            "AND M.CODIGO_FAMILIA = P.CODIGO_FAMILIA_COMBUSTIVEL"),
                             {{QStringLiteral("CODIGO_MATERIAL"), valorItem("CODIGO_MATERIAL")},
                              {QStringLiteral("CODIGO_EMPRESA"), valorNota("CODIGO_EMPRESA")}},
                             QVariant(0), detalhe_->Q_Item_Entrada.databaseName())
               .toInt() > 0;
}

void Item::TabSheet2Show(QObject*) {
    const bool equipamento =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(INFORMAR_EQUIPAMENTO_ITEM, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                                         "WHERE CODIGO_CATEGORIA = :C"),
                          {{QStringLiteral("C"), valorNota("SEQUENCIAL_CATEGORIA_ENTRADA")}}, QVariant(0),
                          detalhe_->Q_Item_Entrada.databaseName())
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
