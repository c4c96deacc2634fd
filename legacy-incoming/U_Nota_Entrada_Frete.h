#pragma once
#include "frame/C_DetailGrid2.h"

namespace zelta::db {
class DataSet;
}

namespace zelta::ui {
class DBEdit;
class DBText;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe;

// "Rateio de Frete": one more incoming note whose goods the freight note open
// in the detail window paid for (a row of the window's Q_Frete_Nota). The
// clerk names the note by its supplier and number, typed or searched; before
// the row posts the note is resolved and its key written into the row.
class TF_Nota_Entrada_Frete : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Frete(TF_Nota_Entrada_Detalhe* detalhe);

    ui::DBEdit* DBEdit1 = nullptr;  // supplier code
    ui::SpeedButton* b_fornecedor = nullptr;
    ui::DBText* DBText1 = nullptr;  // supplier name
    ui::DBEdit* DBEdit2 = nullptr;  // note number
    ui::SpeedButton* b_nota = nullptr;

    void FormShow(QObject* sender) override;
    // Suppliers by name, code or CNPJ.
    void b_fornecedorClick(QObject* sender);
    // The supplier's notes of the freight note's company that can take the freight.
    void b_notaClick(QObject* sender);
    // The typed supplier's name, or a warning and the code cleared.
    void DBEdit1Exit(QObject* sender);
    // Resolves the note from supplier and number (its key, series, species,
    // entry date and total into the row) or refuses the row.
    void ResolveNota(db::DataSet& linha);

private:
    TF_Nota_Entrada_Detalhe* detalhe_;
};

} // namespace zelta
