#pragma once
#include "frame/C_Filter.h"
#include "platform/db/Query.h"

namespace zelta::db {
class DataSource;
}
namespace zelta::ui {
class DBDateEdit;
class DBEdit;
class DBMemo;
} // namespace zelta::ui

namespace zelta {

class TF_Instrucao_Titulo;

// "Detalhes Instrução" of the bulk instructions: the complement, date and
// observation of the pending row of the window's instruction list. OK checks
// the complement by the instruction's type (a real date, a number not below
// zero) and stays open when it is refused; the result is the modal result.
class TF_Instrucao_Titulo_Detalhe : public TFilter {
    Q_OBJECT
public:
    TF_Instrucao_Titulo_Detalhe(TF_Instrucao_Titulo* janela, db::DataSource* instrucoes);

    ui::DBEdit* DBEdit1 = nullptr;
    ui::DBDateEdit* ZozazoDBDateTimeEdit1 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    db::Query Q_Verifica_Tipo_Complemento;

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;

private:
    TF_Instrucao_Titulo* janela_;
    db::DataSource* instrucoes_;
};

} // namespace zelta
