#pragma once
#include "frame/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QRadioButton;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_MotivoDevolucaoDetalhe;

// "Motivo Devolução": the return reasons' list, filtered by active or
// inactive reasons. It owns the reason row (Q_MotivoDevolucao, cached updates)
// and its record form; a new reason starts active, without weight break and
// confirmed at the physical reception.
class TF_MotivoDevolucao : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_MotivoDevolucao(QWidget* owner = nullptr);
    ~TF_MotivoDevolucao() override;

    db::Query Q_MotivoDevolucao;
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_MotivoDevolucao;
    ui::DataGrid* DBGrid1 = nullptr;
    // The filter "Ativo" (value 1, preselected) / "Inativo" (value 0).
    QRadioButton* RB_Ativo = nullptr;
    QRadioButton* RB_Inativo = nullptr;
    // Created with the list, released with it (nullptr when creating it failed).
    TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe = nullptr;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    // A click on the filter lists the reasons of the chosen state, focus on the grid.
    void RG_AtivoClick();

    // Reopens the list with the filter's value.
    void AbreLista();
    // 1 for "Ativo", 0 for "Inativo".
    int ValorFiltro() const;

    void Q_MotivoDevolucaoAfterInsert(db::DataSet& DataSet);
    void Q_MotivoDevolucaoBeforePost(db::DataSet& DataSet);

    // Creates the list without owner, shows it modally and releases it.
    static void MostraCadastro();
};

} // namespace zelta
