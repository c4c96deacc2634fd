#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/DataSource.h"

#include <QPointer>

class QGroupBox;
class QLineEdit;

namespace zelta::ui {
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
}

namespace zelta {

// "Detalhes Romaneio": the transport data of the billing window's current
// load (plate, seal, carrier, freight modality, hooks, weighing, CT-e order,
// driver, vehicle, delivery sector) and, while the billing window closes the
// freight (its flag `frete`), the freight with its justification. It edits
// the window's load list in place; the list's post rules check every save.
class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio(QWidget* owner = nullptr);

    db::DataSource DS_Romaneio;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit6 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr,
               *DBEdit5 = nullptr, *edtPedidoCTe = nullptr, *DBEdit7 = nullptr, *DBEdit8 = nullptr, *DBEdit9 = nullptr,
               *DBEdit10 = nullptr, *edtFrete = nullptr;
    ui::DBText *DBText_Transportadora = nullptr, *DBText_Pesagem = nullptr, *DBText_Motorista = nullptr,
               *DBText_Veiculo = nullptr, *DBText_Setor = nullptr;
    ui::DBRadioGroup* rgModalidadeFrete = nullptr;
    QGroupBox* gbFrete = nullptr;
    ui::DBMemo* DBMemo_Justificativa = nullptr;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // Marks the save for the load rules: a save of this editor, and a
    // freight change (closed with the user and the server's time) when the
    // freight value changed while the window closes the freight.
    void Grava() override;

    // Exit handlers of the code fields: fill the description or refuse the code.
    void DBEdit3Exit();
    void DBEdit5Exit();
    void DBEdit7Exit();
    void DBEdit8Exit();
    void DBEdit9Exit();
};

// The editor while it is open (the billing window's load rules look at it).
extern QPointer<TF_Faturamento_Detalhe_Romaneio> F_Faturamento_Detalhe_Romaneio;

} // namespace zelta
