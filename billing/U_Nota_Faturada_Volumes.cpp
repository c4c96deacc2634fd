#include "billing/U_Nota_Faturada_Volumes.h"

#include "billing/U_Nota_Faturada.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

namespace zelta {

namespace {

const ui::ColumnSpec kColunas[] = {
    {"colPedido", "NUMERO_PEDIDO", "No. Pedido", 70, true},
    {"colNota", "NOTA_SAIDA", "No. Nota", 70, true},
    {"colRazao", "RAZAO_SOCIAL", "Razão Social Cliente", 260, true},
    {"colVolume", "QUANTIDADE_VOLUMES", "Volume", 70, false},
};

} // namespace

TF_Nota_Faturada_Volumes::TF_Nota_Faturada_Volumes(TF_Nota_Faturada* notas) : TF_DetailGrid2(notas) {
    setObjectName(QStringLiteral("F_Nota_Faturada_Volumes"));
    setCaption(QStringLiteral("Alterar Volumes Nota Fiscal Saída"));
    MainTable = &notas->Q_Nota_Fiscal;
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&notas->DS_Nota_Fiscal);
    DBGrid1->addColumns(kColunas);
    ClientLayout()->addWidget(DBGrid1, 1);
    FirstTabField = DBGrid1;
    B_Novo->hide();
    Novo1->setVisible(false);
    resize(560, 340);
}

} // namespace zelta
