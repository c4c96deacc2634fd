#pragma once
// "Adição": one addition of an incoming item's import declaration (its
// number, manufacturer and discount), edited on the item window's Q_Adicao.
#include "frame/C_DetailGrid5.h"

namespace zelta::db {
class DataSource;
}
namespace zelta::ui {
class DBEdit;
class DBText;
class SpeedButton;
}

namespace zelta {

class TF_NotaEntradaDetalheItemAdicao_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // Bound to `adicao`, the item window's additions; the window opens it
    // through NovoRegistro, AlteraRegistro and ExcluiRegistro.
    explicit TF_NotaEntradaDetalheItemAdicao_Novo(db::DataSource* adicao);

    ui::DBEdit* edtNumeroAdicao = nullptr;     // NUMERO_ADICAO, at most three characters
    ui::DBEdit* edtCodigoFabricante = nullptr; // CODIGO_FORNECEDOR of the manufacturer
    ui::SpeedButton* b_fabricante = nullptr;
    ui::DBText* lblRazaoFabricante = nullptr;  // RAZAO_SOCIAL_FABRICANTE
    ui::DBEdit* edtDesconto = nullptr;         // DESCONTO

    // The active suppliers; the chosen code goes through the code's exit.
    void b_fabricanteClick(QObject* sender);
    // An active supplier's name and entity id (CODIGO_FABRICANTE); any other
    // code clears both, without a message (the post then refuses the row).
    void edtCodigoFabricanteExit(QObject* sender);

private:
    bool editando() const;
};

} // namespace zelta
