#pragma once
#include "frame/C_DetailGrid2.h"
#include "frame/C_Filter.h"

class QLineEdit;
class QPlainTextEdit;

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

class TF_Titulo_Pagar_Detalhe;

// The refusal of an occurrence the clerk is not granted.
QString TextoSemPermissaoOcorrencia(const QString& descricao);

// "Detalhes Ocorrências": the record editor of one occurrence of a payable
// title, on the detail window's occurrence history. The clerk picks an
// occurrence he is granted, gives its complement (a date, a value copied from
// the title, free text, or none) and an observation.
class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* titulo, db::DataSource* ocorrencias);

    ui::DBDateEdit* ZozazoDBDateTimeEdit1 = nullptr;
    ui::DBEdit* DBEdit1 = nullptr;
    ui::SpeedButton* b_ocorrencia = nullptr;
    ui::DBText* DBText3 = nullptr;
    // Unbound: every change is copied into COMPLEMENTO (a date without its separators).
    QLineEdit* ZozazoMaskEdit1 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void Novo() override;
    // Names the occurrence, refuses one the clerk is not granted, and shapes
    // the complement by the occurrence's kind.
    void DBEdit1Exit();
    void b_ocorrenciaClick();

private:
    void CopiaComplemento();
    TF_Titulo_Pagar_Detalhe* titulo_;
    bool carregando_ = false;
    // The occurrence the complement was last shaped for: leaving the code again
    // keeps what the clerk typed.
    QVariant formatado_;
};

// "Observação": the observation of an occurrence, read only.
class TF_Titulo_Pagar_Ocorrencia : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* owner);
    QPlainTextEdit* mObservacao = nullptr;
};

} // namespace zelta
