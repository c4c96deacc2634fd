#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QPointer>

class QLabel;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Gera Nota Fiscal": the commission-agent invoices of the billing window's
// current load. It lists what the load shipped and what its invoices already
// carry, generates the invoices of the load's merchant distribution for the
// billing day ("&Gerar Notas"), and opens the current invoice in the
// billed-invoices browser with its taxes computed ("&Detalhes").
class TF_Gera_Nota_Saida : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Gera_Nota_Saida(QWidget* owner = nullptr);
    ~TF_Gera_Nota_Saida() override;

    // The load and billing day, read from the billing window at creation.
    double sequencial_romaneio = 0;
    QString distribuir;
    QDate data_faturamento;

    db::Query Q_Item_Pedido, Q_Nota_Saida;
    db::DataSource DS_Item_Pedido{QStringLiteral("DS_Item_Pedido"), &Q_Item_Pedido};
    db::DataSource DS_Nota_Saida{QStringLiteral("DS_Nota_Saida"), &Q_Nota_Saida};
    QLabel* lblRomaneio = nullptr;
    ui::DataGrid *grdItens = nullptr, *grdNotas = nullptr;
    ui::SpeedButton *B_Gerar = nullptr, *B_Detalhes = nullptr;

    void B_GerarClick(QObject* sender);
    void B_DetalhesClick(QObject* sender);
    void Reabre();
};

// The open invoice-generation window of billing, when there is one.
extern QPointer<TF_Gera_Nota_Saida> F_Gera_Nota_Saida;

} // namespace zelta
