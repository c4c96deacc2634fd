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
    DBEdtEmpenho = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdtEmpenho"), this), fonte, "CODIGO_EMPENHO");
    DBEdtObjetoCusto = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdtObjetoCusto"), this), fonte, "CODIGO_OBJETO_CUSTO");
    DBEdtConta = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdtConta"), this), fonte, "CONTA");
    DBEdtValor = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdtValor"), this), fonte, "VALOR");
    f->addRow(plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"), DBEdtEmpenho);
    f->addRow(QStringLiteral("Objeto Custo"), DBEdtObjetoCusto);
    f->addRow(QStringLiteral("Conta"), DBEdtConta);
    f->addRow(QStringLiteral("Valor"), DBEdtValor);
    ClientLayout()->addLayout(f);
    resize(460, 220);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Custo::FormShow(QObject* sender) {
    FirstTabField = DBEdtEmpenho;
    TF_DetailGrid2::FormShow(sender);
    vchecaFormShow = true;
}

} // namespace zelta
