#pragma once
// "Devolução de Produtos": the demo's stand-in for the host's goods-return
// form. The clerk loads a billed order, keeps the returned items with their
// quantities and values, chooses the kind and extent of the return, and
// "Processar Devolução" hands all of it to the goods-return assistant, then
// shows whether the return was concluded and its record.
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/ui/Form.h"
#include "receivables/U_DevolucaoMercadoria.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelta::ui {
class DataGrid;
}

namespace zelta::demo {

class DevolucaoProdutos : public ui::Form {
    Q_OBJECT
public:
    explicit DevolucaoProdutos(QWidget* owner = nullptr);
    ~DevolucaoProdutos() override;

    db::MemDataset Itens;
    db::DataSource DS_Itens;
    TF_DevolucaoMercadoria devolucao;

    QLineEdit *E_Pedido = nullptr, *E_Placa = nullptr, *E_Lacre = nullptr, *E_Transportadora = nullptr;
    QLabel *L_Cliente = nullptr, *L_Nota = nullptr, *L_Valor = nullptr, *L_Situacao = nullptr;
    QComboBox *CB_TipoDevolucao = nullptr, *CB_Extensao = nullptr;
    QCheckBox *CK_QuebraPeso = nullptr, *CK_Agrupado = nullptr;
    QPushButton *B_Carregar = nullptr, *B_RemoveItem = nullptr, *B_Processar = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    // Loads the billed order typed: its customer, invoice and items.
    void Carrega();
    void B_RemoveItemClick();
    // Fills the return's state from the window and runs the assistant.
    void B_ProcessarClick();

private:
    void AtualizaValor();
};

} // namespace zelta::demo
