/*
 * Edits one follow-up comment and its optional next date, both bound to the data source the caller
 * passes in. The tick box is not bound to data: on show it is set from whether the date is null,
 * and from then on it decides whether the date can be typed. Showing the form and clicking the box
 * go through the same method, so the date control's state and look change together.
 */
#include "receivables/U_Acompanhamento_Titulo_Receber.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>

namespace zelta {

TF_Acompanhamento_Titulo_Receber::TF_Acompanhamento_Titulo_Receber(QWidget* owner, db::DataSource* comentarios)
    : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Acompanhamento_Titulo_Receber"));
    setCaption(QStringLiteral("Acompanhamento de Cobrança"));
    auto* f = new QFormLayout;
    DBRichEdit1 = new ui::DBMemo(QStringLiteral("DBRichEdit1"), this);
    DBRichEdit1->setDataSource(comentarios);
    DBRichEdit1->setDataField(QStringLiteral("COMENTARIO"));
    f->addRow(new QLabel(QStringLiteral("Comentários"), this));
    f->addRow(DBRichEdit1);
    cbProxAcompanhamento = new QCheckBox(QStringLiteral("Próximo Acompanhamento em"), this);
    cbProxAcompanhamento->setObjectName(QStringLiteral("cbProxAcompanhamento"));
    DBEDATA_PROX_OCORRENCIA = new ui::DBDateEdit(QStringLiteral("DBEDATA_PROX_OCORRENCIA"), this);
    DBEDATA_PROX_OCORRENCIA->setDataSource(comentarios);
    DBEDATA_PROX_OCORRENCIA->setDataField(QStringLiteral("DATA_PROX_OCORRENCIA"));
    f->addRow(cbProxAcompanhamento, DBEDATA_PROX_OCORRENCIA);
    ClientLayout()->addLayout(f);
    connect(cbProxAcompanhamento, &QCheckBox::clicked, this, [this] { cbProxAcompanhamentoClick(); });
    resize(560, 320);
    DBRichEdit1->setFocus();
    // Called last, so whatever it starts finds the controls built and bound.
    fireCreate();
}

void TF_Acompanhamento_Titulo_Receber::FormShow(QObject* sender) {
    FirstTabField = DBRichEdit1;
    TF_DetailGrid5::FormShow(sender);
    // Without a main table the box starts unticked. setChecked does not emit clicked, so the
    // handler is called by hand below; otherwise the date control would keep the state of the
    // previous show.
    cbProxAcompanhamento->setChecked(MainTable &&
                                     !MainTable->fieldByName("DATA_PROX_OCORRENCIA").isNull());
    cbProxAcompanhamentoClick();
}

void TF_Acompanhamento_Titulo_Receber::cbProxAcompanhamentoClick() {
    const bool marcado = cbProxAcompanhamento->isChecked();
    DBEDATA_PROX_OCORRENCIA->setEnabled(marcado);
    ui::applyLook(DBEDATA_PROX_OCORRENCIA, marcado ? ui::Look::Editable : ui::Look::Disabled);
}

} // namespace zelta
