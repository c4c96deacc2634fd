#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace zelta::ui {
class DataGrid;
class DBCheckBox;
class DBEdit;
class DBText;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Banco_Detalhe;
class TF_Config_Boleto;

// "Tipo de CodBar": the record editor of one barcode layout type of the bank
// (the bank editor's Q_TipoCodBar) with the type's fields, grouped by kind
// (barcode, typed line). Field lines are stored one by one by the field
// editor; the type is saved first, so a new type exists before its fields.
// At most one type of a bank is its default: the check runs before the post
// and again inside the save's transaction, after the write.
class TF_TipoCodBar : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_TipoCodBar(TF_Banco_Detalhe* banco);
    ~TF_TipoCodBar() override;

    // The type's fields: read through the view, written to ZELTA_FIN.CONFIG_BOLETO.
    db::Query Q_Config_Boleto;
    db::UpdateSQL Upd_Config_Boleto;
    db::DataSource DS_Config_Boleto;

    ui::DBText* DBText_Codigo = nullptr;
    ui::DBEdit* DBEdit_Descricao = nullptr;
    ui::DBCheckBox* DBCheckBox_Padrao = nullptr;
    ui::DataGrid* DBGrid_Config = nullptr;
    ui::SpeedButton *B_Adiciona = nullptr, *B_Modifica = nullptr, *B_ExcluiCampo = nullptr;
    TF_Config_Boleto* F_Config_Boleto = nullptr;

    void FormShow(QObject* sender) override;
    // Adds, changes or deletes a field line, by the button pressed.
    void ChamaCadastroConfigBoleto(QObject* sender);
    void Q_Config_BoletoAfterInsert(db::DataSet& DataSet);
    void Q_Config_BoletoBeforePost(db::DataSet& DataSet);
    // Reopens the field grid for the current type, every group expanded.
    void AbreCampos();

    db::Query& Tipos() const;

private:
    void MontaTela();
    TF_Banco_Detalhe* banco_;
};

// Whether another type of `banco` than `tipo` is its default (both bound).
bool ExisteOutroTipoCodBarPadrao(const QVariant& banco, const QVariant& tipo);

// Whether `nome` may receive a slip piece: a column of the payment-mode table,
// written exactly as the catalogue has it, other than the mode's key and its
// title (a slip piece must never rewrite them).
bool CampoConfigBoletoValido(const QString& nome);

} // namespace zelta
