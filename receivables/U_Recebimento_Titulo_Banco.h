#pragma once
#include "frame/C_Filter.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
class DateEdit;
} // namespace zelta::ui

namespace zelta {

class TF_Recebimento_Titulo;

// "Recebimento Título": the settlement of the prepared titles as one deposit:
// one bank movement (origin "R") for the titles' total net value and one
// settlement row per title, written as one unit of its own on OK, never
// committing or undoing other work of the session, and refused when another
// session settled or changed a title meanwhile. Cancel writes nothing.
class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco(QWidget* owner);
    ~TF_Recebimento_Titulo_Banco() override;

    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    QString operacao;

    QLineEdit *Edit3 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr;
    ui::SpeedButton *b_conta = nullptr, *b_especie = nullptr, *b_historico = nullptr;
    ui::SpeedButton *b_modifica = nullptr, *b_exclui = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    QLabel *Label6 = nullptr, *Label22 = nullptr, *Label16 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    QLabel *Label13 = nullptr, *Label9 = nullptr, *Label14 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;
    // Each check speaks only when the clerk left the field (a sender); false when it refuses.
    bool Edit3Exit(QObject* sender);
    bool Edit5Exit(QObject* sender);
    bool Edit7Exit(QObject* sender);
    void b_contaClick();
    void b_historicoClick();
    void b_especieClick();
    void b_modificaClick();
    void b_excluiClick();
    // The sum of the work rows' net values, shown in "Total".
    void AtualizaTotal();

private:
    bool GeraDocumento() const;
    TF_Recebimento_Titulo* form_;
};

extern QPointer<TF_Recebimento_Titulo_Banco> F_Recebimento_Titulo_Banco;

} // namespace zelta
