#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

// "Histórico de Manifestação do Destinatário": the recipient events recorded
// for one access key, newest first, with the service's reply below. The
// caller binds :chave of Q_Historico, opens it and shows the window; from the
// invoices list it also shows "&Sincronizar" (B_Grava), which reloads the events.
class TF_HistoricoManifesto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_HistoricoManifesto(QWidget* owner = nullptr);

    db::Query Q_Historico;
    db::DataSource DS_Historico;
    ui::DataGrid* view_Historico = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    // What the caller knows of the note; kept for the synchronisation.
    QString sEspecie;
    QString empresa;

    void B_GravaClick(QObject* sender) override;
};

// The text of an event code ("1"/"CO" "Confirmação da Operação", ...); empty for any other.
QString DescricaoEventoManifesto(const QString& evento);

} // namespace zelta
