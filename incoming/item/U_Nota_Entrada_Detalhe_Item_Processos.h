#pragma once
// "Valores não retidos por Processos Administrativos/Judiciais": for one
// item and one kind of pension retention ("P" principal, "A" additional), the
// amounts an administrative or judicial process keeps back, each naming a
// suspension of a process of the company's register. Each line is written as
// it is posted or deleted.
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace zelta::ui {
class DataGrid;
class SpeedButton;
}

// Both item windows open this dialog; the earlier one through its own
// constructor (zelta::TF_Nota_Entrada_Detalhe_Item_Processos).
namespace zelta::item {

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_Nota_Entrada_Detalhe_Item_Processos(QWidget* owner, const QVariant& pCodigoEmpresa, const QString& pTipo,
                                           const QVariant& pSequencialItemEntrada);

    QVariant FCodigoEmpresa;
    QString FTipo;
    QVariant FSequencialItemEntrada;

    db::Query qryItemProcesso;
    db::UpdateSQL updItemProcesso;
    db::DataSource dsItemProcesso;
    ui::DataGrid* grdProcessos = nullptr;
    ui::SpeedButton *btnAdiciona = nullptr, *btnExclui = nullptr;

    // The sum of every line's amount.
    core::Decimal valorTotalDosProcessos();

    void FormShow(QObject* sender) override;
    // The suspensions of the register's processes (the "Processo" cell's
    // ellipsis); the chosen one fills the line, a cancelled search drops the
    // line being edited.
    void btnProcessoClick(QObject* sender);
    void btnAdicionaClick(QObject* sender);
    void btnExcluiClick(QObject* sender);
    void qryItemProcessoAfterInsert();
    // A line with a process needs an amount above 0.
    void qryItemProcessoBeforePost();
    // Each posted or deleted line goes to the database at once.
    void qryItemProcessoAfterPost();
    void B_SairClick(QObject* sender) override;
};

} // namespace zelta::item
