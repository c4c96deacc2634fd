#pragma once
#include "frame/C_Form5.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"

class QLabel;

namespace zelta {

// "Valores não retidos por Processos Administrativos/Judiciais": the amounts
// of one item's pension retention ("P" principal or "A" additional) that a
// suspension of a REINF process of the company keeps back. Each row names
// the suspension and the amount; a row is written as soon as it is posted or
// deleted. The caller reads the total back and frees the dialog.
class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Item_Processos(QWidget* owner, double sequencialItem, const QString& tipo,
                                           double empresa);

    db::Query Q_Processos;
    db::UpdateSQL Upd_Processos{QStringLiteral("Upd_Processos")};
    db::DataSource DS_Processos;
    ui::DataGrid* grdProcessos = nullptr;
    ui::SpeedButton *btnAdiciona = nullptr, *btnExclui = nullptr, *btnProcesso = nullptr;
    QLabel* lblTotal = nullptr;

    // The sum of the amounts of the dialog's rows.
    core::Decimal valorTotalDosProcessos() const;
    // A new row whose suspension the clerk chooses; cancelling the choice drops the row.
    void Adiciona();
    // Chooses the suspension of the current row among the company's processes.
    void PesquisaProcesso();
    void Exclui();

private:
    void Totaliza();
    QVariant empresaProcessos() const;
    double item_;
    QString tipo_;
    double empresa_;
};

} // namespace zelta
