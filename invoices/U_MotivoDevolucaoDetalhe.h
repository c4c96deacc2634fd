#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
} // namespace zelta::ui

namespace zelta {

class TF_MotivoDevolucao;

// "Motivo Devolução Detalhe": the record form of one return reason. A reason
// once stored as a weight break keeps the flag: the box is locked for it.
class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* lista);

    db::Query Q_Setor;
    db::DataSource DS_Setor;
    ui::DBEdit *DBEdit_Codigo = nullptr, *DBEdit_Descricao = nullptr;
    ui::DBCheckBox *DBCheckBox_QuebraPeso = nullptr, *DBCheckBox_Confirmar = nullptr, *DBCheckBox_Ativo = nullptr;
    ui::DBLookupComboBox* DBLookup_Setor = nullptr;

    // Reopens the sectors and locks "Quebra de Peso" for a stored weight-break reason.
    void FormShow(QObject* sender) override;
    // After the base close: the sectors are closed, the list reopened with its filter.
    void FormClose(QObject* sender, ui::CloseAction& action) override;

private:
    TF_MotivoDevolucao* lista_;
};

} // namespace zelta
