// The dialog of one row of an earlier incoming invoice's financial distribution.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Custo.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/DataControls.h"

#include <QLabel>

#include <QFormLayout>
#include <QHBoxLayout>

namespace zelta {

TF_Nota_Entrada_Detalhe_Custo::TF_Nota_Entrada_Detalhe_Custo(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe), detalhe_(detalhe) {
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
    LabelDistribuido = new QLabel(this);
    LabelDistribuido->setObjectName(QStringLiteral("LabelDistribuido"));
    LabelADistribuir = new QLabel(this);
    LabelADistribuir->setObjectName(QStringLiteral("LabelADistribuir"));
    auto* saldo = new QHBoxLayout;
    saldo->setSpacing(24);
    saldo->addWidget(LabelDistribuido);
    saldo->addWidget(LabelADistribuir);
    saldo->addStretch(1);
    ClientLayout()->addLayout(f);
    ClientLayout()->addLayout(saldo);
    resize(460, 220);
    fireCreate();
}

void TF_Nota_Entrada_Detalhe_Custo::FormShow(QObject* sender) {
    FirstTabField = vchecaFormShow ? static_cast<QWidget*>(DBEdit2) : DBEdit4;
    TF_DetailGrid2::FormShow(sender);
    vchecaFormShow = true;
    db::Query& totais = detalhe_->Q_Total_Custo;
    const auto valor = [&totais](const char* campo) {
        return core::formatFloat(QStringLiteral(",0.00"),
                                 totais.active() && !totais.isEmpty() ? totais.fieldByName(campo).asDecimal() : core::Decimal());
    };
    LabelDistribuido->setText(QStringLiteral("Distribuído R$ ") + valor("VALOR_DISTRIBUIDO"));
    LabelADistribuir->setText(QStringLiteral("A Distribuir R$ ") + valor("A_DISTRIBUIR"));
    const bool fechada = detalhe_->Cabecalho().fieldByName("SITUACAO").asString() == QLatin1String("F");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, DBEdit1, DBEdit3, DBEdit4, B_Grava, B_Novo})
        w->setEnabled(!fechada);
}

} // namespace zelta
