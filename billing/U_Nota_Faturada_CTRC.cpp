#include "billing/U_Nota_Faturada_CTRC.h"

#include "billing/U_Fretes_CTRC.h"
#include "billing/U_GerarFrete.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelta {

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(TF_Nota_Faturada* notas)
    : TFilter5(notas), Q_FreteCTRC(DataBaseName(), QStringLiteral("Q_FreteCTRC")), notas_(notas) {
    setObjectName(QStringLiteral("F_Nota_Faturada_CTRC"));
    setCaption(QStringLiteral("Opções"));
    Q_FreteCTRC.sql().setText(QStringLiteral(
        "SELECT /*PRG# 8372*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO, "
        "       V.DATA_FECHAMENTO_FRETE "
        "  FROM ZELTA_PEC.FRETE_CTRC F, ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.VIAGEM_TRANSPORTADORA V "
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio "
        "   AND V.ID_VIAGEM_TRANSPORTADORA (+) = F.ID_VIAGEM_TRANSPORTADORA "
        " ORDER BY F.DATA_EMISSAO, F.NUMERO_CTRC"));
    auto* grupo = new QGroupBox(this);
    grupo->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto* v = new QVBoxLayout(grupo);
    rbEditar = new QRadioButton(QStringLiteral("Editar CTRC"), grupo);
    rbEditar->setObjectName(QStringLiteral("rbEditar"));
    rbEditar->setChecked(true);
    rbGerar = new QRadioButton(QStringLiteral("Gerar CTRC"), grupo);
    rbGerar->setObjectName(QStringLiteral("rbGerar"));
    v->addWidget(rbEditar);
    v->addWidget(rbGerar);
    ClientLayout()->addWidget(grupo);
    resize(260, 140);
}

void TF_Nota_Faturada_CTRC::SpeedButton2Click(QObject* sender) {
    TFilter5::SpeedButton2Click(sender);
    if (rbGerar->isChecked()) {
        TF_GerarFrete gerar(notas_->PedidoFrete());
        gerar.showModal();
        return;
    }
    EditarCTRC();
}

void TF_Nota_Faturada_CTRC::EditarCTRC() {
    Q_FreteCTRC.close();
    Q_FreteCTRC.open({{QStringLiteral("sequencial_romaneio"), notas_->romaneio}});
    const QVariant empresa =
        Q_FreteCTRC.isEmpty() ? QVariant(EmpresaAtual()) : Q_FreteCTRC.fieldByName("CODIGO_EMPRESA").value();
    const QDate hoje = DataHoraServidor().date();
    const QDate inicio = Q_FreteCTRC.isEmpty() ? hoje : Q_FreteCTRC.fieldByName("DATA_EMISSAO").asDateTime().date();
    TF_Fretes_CTRC fretes(this);
    fretes.editar_frete = true;
    fretes.Q_Fretes.sql().setText(fretes.Q_Fretes.sql().text() +
                                  QStringLiteral("\nWHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "));
    fretes.DBLookupComboBox1->setKeyValue(empresa);
    fretes.ZozazoDateTimeEdit1->setDate(inicio);
    fretes.ZozazoDateTimeEdit2->setDate(hoje);
    for (QCheckBox* c : {fretes.cbPendentes, fretes.cbImpressos, fretes.cbCancelados}) c->setChecked(true);
    fretes.Q_Fretes.paramByName(QStringLiteral("Pendentes")).setValue(QStringLiteral("P"));
    fretes.Q_Fretes.paramByName(QStringLiteral("Impressos")).setValue(QStringLiteral("I"));
    fretes.Q_Fretes.paramByName(QStringLiteral("Cancelados")).setValue(QStringLiteral("C"));
    fretes.Q_Fretes.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    fretes.Q_Fretes.paramByName(QStringLiteral("DATA_INICIAL")).setValue(inicio);
    fretes.Q_Fretes.paramByName(QStringLiteral("DATA_FINAL")).setValue(hoje);
    fretes.Q_Fretes.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(notas_->romaneio);
    fretes.Q_Fretes.open();
    fretes.showModal();
}

} // namespace zelta
