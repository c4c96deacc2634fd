#pragma once
// The window of one authorised load that billing hands over to trip
// monitoring. It shows the load as the integration will receive it; the
// service's own client comes with the integration layer, and until it
// registers its window the sending button says so.
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLabel;
class QPlainTextEdit;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Integração Monioramento de Viagem": the trip of one load.
class TF_IntegracaoMonitoramentoViagens : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_IntegracaoMonitoramentoViagens(QWidget* owner = nullptr);

    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    // "Faturamento" when billing opened the window for the layout "X".
    QString vForm;
    // 1 once the trip was sent.
    int vViagemFaturada = 0;
    // The company's integration layout, read on show.
    QString vLayoutIntegracao;

    db::Query Q_Romaneio, Q_Notas;
    db::DataSource DS_Notas{QStringLiteral("DS_Notas"), &Q_Notas};
    QLabel *lblRomaneio = nullptr, *lblVeiculo = nullptr, *lblSituacao = nullptr;
    ui::DataGrid* grdNotas = nullptr;
    QPlainTextEdit* memoRetorno = nullptr;
    ui::SpeedButton *btn_Envia = nullptr, *btnCorrige = nullptr, *btnCancela = nullptr;

    // Reads the company's layout and the load (the caller sets the two fields first).
    void FormShow(QObject* sender) override;
    void btn_EnviaClick(QObject* sender);
};

} // namespace zelta
