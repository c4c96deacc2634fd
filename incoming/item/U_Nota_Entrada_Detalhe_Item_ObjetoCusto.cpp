// The item's financial distribution: its shares over commitments (or ledger
// accounts), cost objects and assets, and what of the item's value is
// distributed and what remains.
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "frame/Indisponivel.h"
#include "incoming/detail/CamposDetalhe.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Field.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

using Item = TF_Nota_Entrada_Detalhe_Item_Novo;

const char* const kSqlObjetosCusto =
    "SELECT /*PRG #1757*/ O.ID_OBJETO_CUSTO_ITEM_ENTRADA, O.CODIGO_MATERIAL, O.CODIGO_ALMOXARIFADO, "
    "O.SEQUENCIAL_NOTA_ENTRADA, O.CODIGO_EMPENHO, O.CODIGO_OBJETO_CUSTO, O.VALOR, O.ID_BEM, O.QUANTIDADE_COMBUSTIVEL, "
    "O.KM_ATUAL, O.NUM_OS_MANUTENCAO_INDUSTRIAL, O.NUM_OS_FROTAS, O.QUANTIDADE_OS_MANUTENCAO, "
    "E.DESCRICAO DESCRICAO_EMPENHO, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO, B.DESCRICAO DESCRICAO_BEM, B.CODIGO_BEM, "
    "NVL(O.NUM_OS_FROTAS, O.NUM_OS_MANUTENCAO_INDUSTRIAL) NUM_OS_SERVICO "
    "FROM ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
    "JOIN ZELTA_GER.EMPENHO E ON E.CODIGO_EMPENHO = O.CODIGO_EMPENHO "
    "LEFT JOIN ZELTA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
    "LEFT JOIN ZELTA_FIS.BEM B ON B.ID_BEM = O.ID_BEM "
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
    menuObjetoCusto = new ui::PopupMenu(QStringLiteral("menuObjetoCusto"), this);
    for (ui::SpeedButton* b : {b_add_obj_custo_empenho, b_modify_obj_custo_empenho, b_exc_obj_custo_empenho}) {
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
    Q_Total_Custo.open({{QStringLiteral("VALOR_DESCONTO"), valorItem("VALOR_DESCONTO_ITEM")},
                        {QStringLiteral("CODIGO_MATERIAL"), valorItem("CODIGO_MATERIAL")},
                        {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), valorNota("SEQUENCIAL_NOTA_ENTRADA")}});
}

void Item::b_add_obj_custo_empenhoClick(QObject*) {
    if (!b_add_obj_custo_empenho->isEnabled()) return;
    AvisaIndisponivel(QStringLiteral("A inclusão de distribuição financeira ainda não está disponível."));
}

void Item::b_modify_obj_custo_empenhoClick(QObject*) {
    if (!b_modify_obj_custo_empenho->isEnabled()) return;
    AvisaIndisponivel(QStringLiteral("A alteração de distribuição financeira ainda não está disponível."));
}

void Item::b_exc_obj_custo_empenhoClick(QObject*) {
    if (!b_exc_obj_custo_empenho->isEnabled() || !Q_Objeto_Custo_Empenho.active() || Q_Objeto_Custo_Empenho.isEmpty()) return;
    ExcluiRegistro(Q_Objeto_Custo_Empenho);
    AbreObjetosCusto();
    HabilitaMaterialPorObjetosCusto();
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
