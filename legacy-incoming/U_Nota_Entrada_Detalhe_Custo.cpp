// The dialog of one row of an earlier incoming invoice's financial distribution.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Custo.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/ui/DataControls.h"

#include <QFormLayout>

namespace zelta {

TF_Nota_Entrada_Detalhe_Custo::TF_Nota_Entrada_Detalhe_Custo(TF_Nota_Entrada_Detalhe* detalhe) : TF_DetailGrid2(detalhe) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Custo"));
    setCaption(QStringLiteral("Detalhes Distribuição Financeira"));
    MainTable = &detalhe->Q_DistribuicaoCusto;
    db::DataSource* fonte = &detalhe->DS_DistribuicaoCusto;
    auto* f = new QFormLayout;
    plano_contas_unificado = LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    DBEdit2 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit2"), this), fonte, "CODIGO_EMPENHO");
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), this), fonte, "CODIGO_OBJETO_CUSTO");
    DBEdit3 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit3"), this), fonte, "CONTA");
    DBEdit4 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit4"), this), fonte, "VALOR");
    f->addRow(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"), DBEdit2);
    f->addRow(QStringLiteral("Objeto Custo"), DBEdit1);
    f->addRow(QStringLiteral("Conta"), DBEdit3);
    f->addRow(QStringLiteral("Valor"), DBEdit4);
    ClientLayout()->addLayout(f);
    resize(460, 220);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Custo::FormShow(QObject* sender) {
    FirstTabField = DBEdit2;
    TF_DetailGrid2::FormShow(sender);
    vchecaFormShow = true;
}

} // namespace zelta
