#pragma once
#include "frame/C_DetailGrid5.h"

class QCheckBox;

namespace zelta::db {
class DataSource;
}
namespace zelta::ui {
class DBDateEdit;
class DBMemo;
} // namespace zelta::ui

namespace zelta {

// "Acompanhamento de Cobrança": the record editor of one collection
// follow-up comment of a receivable title, on the title window's comment
// query. The next follow-up date is typed only while its box is ticked;
// unticking keeps a date already typed.
class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Acompanhamento_Titulo_Receber(QWidget* owner, db::DataSource* comentarios);

    ui::DBMemo* DBRichEdit1 = nullptr;
    QCheckBox* cbProxAcompanhamento = nullptr;
    ui::DBDateEdit* DBEDATA_PROX_OCORRENCIA = nullptr;

    void FormShow(QObject* sender) override;
    void cbProxAcompanhamentoClick();
};

} // namespace zelta
