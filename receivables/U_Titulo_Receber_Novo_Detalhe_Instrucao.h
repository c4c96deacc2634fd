#pragma once
#include "frame/C_DetailGrid2.h"
#include "frame/C_Filter.h"

class QLabel;

namespace zelta::db {
class DataSource;
}
namespace zelta::ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBText;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Titulo_Receber_Novo_Detalhe;

// "Detalhes Instrução": the record editor of one collection instruction of a
// receivable title, on the title window's instruction query. A new
// instruction takes its kind (only the kinds the clerk is granted), its
// complement by the kind's type and an observation; an existing one only
// changes its observation.
class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Instrucao(TF_Titulo_Receber_Novo_Detalhe* titulo, db::DataSource* instrucoes);

    ui::DBDateEdit* ZozazoDBDateTimeEdit1 = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr;
    ui::SpeedButton* b_instrucao = nullptr;
    ui::DBText* DBText3 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void Novo() override;
    // Names the typed instruction, refuses one not offered or not granted,
    // and shapes the complement by the kind's type.
    void DBEdit1Exit();
    void b_instrucaoClick();

private:
    TF_Titulo_Receber_Novo_Detalhe* titulo_;
};

// "Observação Instrução": the observation of the current instruction, read only.
class TF_Titulo_Receber_Novo_Observacao_Instrucao : public TFilter {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Observacao_Instrucao(QWidget* owner, db::DataSource* instrucoes);

    ui::DBMemo* DBMemo1 = nullptr;
    void FormShow(QObject* sender) override;
};

} // namespace zelta
