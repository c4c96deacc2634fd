#pragma once
// "Frete CTRC - Notas Fiscais Transportadas" (TF_Frete_CTRC_Nota): one
// invoice whose goods a freight bill carries, an NF-e (the firm's own, or
// another issuer's by its key) or a paper invoice of model "1A" typed with
// its values. All invoices of a bill have one model.
#include "frame/C_DetailGrid2.h"
#include "platform/db/DataSet.h"

#include <QMap>

class QLabel;

namespace zelta::ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Fretes_CTRC_Detalhe;

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe* frete);
    ~TF_Frete_CTRC_Nota() override;

    void FormShow(QObject* sender) override;
    // The own invoice's number left: its company's invoice of that number
    // becomes the row's invoice and gives the access key.
    void DBEdit1Exit();
    // Picks an own invoice by its sequence: number and key come from it.
    void EscolheNotaSaida(const QVariant& sequencialNotaSaida);
    // The panels of the model.
    void AplicaModelo();
    // The clerk changed the model (the values are cleared) or the own/other box.
    void cxDBRadioGroup1PropertiesChange();
    void checkNotaPropriaPropertiesChange();
    // Clears the date, CFOP, numbers, key, series and values.
    void LimparCampos();
    // The search of an own invoice.
    void b_nota_saidaClick();

    QMap<QString, ui::DBEdit*> campos;
    ui::DBCheckBox* checkNotaPropria = nullptr;
    ui::DBRadioGroup* cxDBRadioGroup1 = nullptr;
    ui::SpeedButton* b_nota_saida = nullptr;
    QLabel* lblChave = nullptr;

private:
    void BeforePost(db::DataSet& d);
    TF_Fretes_CTRC_Detalhe* frete_;
};

} // namespace zelta
