#pragma once
#include "frame/C_DetailGrid2.h"

namespace zelta::ui {
class DBEdit;
class DBRadioGroup;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_TipoCodBar;

// "Detalhes Pagamento Eletrônico": the record editor of one field line of a
// barcode layout type: the payment-mode column that receives the piece, its
// position and size in the code and the kind of code it is cut from.
class TF_Config_Boleto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Config_Boleto(TF_TipoCodBar* tipo);

    ui::DBEdit *DBEdit_Ordem = nullptr, *DBEdit2 = nullptr, *DBEdit_Descricao = nullptr, *DBEdit_Posicao = nullptr,
               *DBEdit_Tamanho = nullptr;
    ui::SpeedButton* B_Campo = nullptr;
    ui::DBRadioGroup* DBRadioGroup_Tipo = nullptr;

    void FormShow(QObject* sender) override;
    // Leaving the column name: an unknown name is told (the clerk may go on);
    // a known one becomes the description of a new line without one.
    void DBEdit2Exit();
    void DBEdit2KeyDown(int& key, Qt::KeyboardModifiers shift);
    // Searches the payment-mode table's columns.
    void B_CampoClick();

private:
    TF_TipoCodBar* tipo_;
};

} // namespace zelta
