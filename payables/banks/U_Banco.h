#pragma once
#include "frame/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_Banco_Detalhe;

// "Banco": the bank registry's list. It owns the bank row (Q_Banco, cached
// updates) and its record editor; the editor, its tabs and their dialogs all
// edit the list's current row. A new row gets the registry's defaults however
// it is inserted; a first remittance number below 1, or none, is stored as 1.
class TF_Banco : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco(QWidget* owner = nullptr);
    ~TF_Banco() override;

    db::Query Q_Banco;
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_Banco;
    ui::DataGrid* DBGrid1 = nullptr;
    // Created with the list, released with it.
    TF_Banco_Detalhe* F_Banco_Detalhe = nullptr;

    void FormCreate(QObject* sender) override;
    // The base show, with the grid's listing enabled (the base leaves it to the window).
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;

    void Q_BancoAfterInsert(db::DataSet& DataSet);
    void Q_BancoBeforePost(db::DataSet& DataSet);

    // Creates the list without owner, shows it modally and releases it (also
    // when showing fails): the registry as the payment-mode window opens it.
    static void MostraCadastro();
};

} // namespace zelta
