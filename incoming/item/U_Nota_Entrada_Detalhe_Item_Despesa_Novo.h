#pragma once
// "Distribuição Financiera de Despesa": the trip expenses a carrier charged
// that no distribution holds yet; the ticked ones become shares of the item,
// each linked to its expense so it is never imported twice.
#include "frame/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
class SpeedButton;
}

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    // `item` names the item the shares go to: its note, material and warehouse.
    TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(QWidget* owner, const QVariant& sequencialNota, const QVariant& material,
                                              const QVariant& almoxarifado);

    db::Query Q_ViagemDespesa;   // parameters codigo_empresa and codigo_fornecedor
    db::UpdateSQL UPD_ViagemDespesa;
    db::DataSource ds_ViagemDespesa;
    ui::DataGrid* cxGrid1 = nullptr;
    QComboBox* cbCampo = nullptr;     // "&Campo"
    QComboBox* cbOperador = nullptr;  // "&Operador"
    QLineEdit* edtConteudo = nullptr; // "Co&nteúdo"
    ui::SpeedButton *btnLocalizar = nullptr, *btnGravar = nullptr, *btnMarcarTodosImportar = nullptr,
                    *btnDesmarcarTodosImportar = nullptr, *btnInverterTodosImportar = nullptr;
    QLabel* lblTotalSelecionado = nullptr;

    void FormShow(QObject* sender) override;
    void B_FiltroClick(QObject*) override {}
    // The chosen column compared with the content; an empty content shows every expense.
    void btnLocalizarClick(QObject* sender);
    void btnMarcarTodosImportarClick(QObject* sender);
    void btnDesmarcarTodosImportarClick(QObject* sender);
    void btnInverterTodosImportarClick(QObject* sender);
    // One share per ticked expense, linked to it, all in one transaction; the form closes.
    void btnGravarClick(QObject* sender);
    // The total of the ticked rows.
    void ds_ViagemDespesaUpdateData();

protected:
    // The quick filter's content travels as a bound parameter.
    RespostaFiltroGlobal ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido) override;

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void marca(Marca m);
    QVariant nota_, material_, almoxarifado_;
    QVariant conteudoFiltro_;
};

// The comparison of the quick filter for an operator ("Contendo", "Iniciado",
// "Finalizado" or a relational operator) on the bound parameter :pConteudo,
// and the value to bind (with its LIKE wildcards).
namespace item {
struct PredicadoFiltro {
    QString texto;
    QString valor;
};
PredicadoFiltro Predicado(const QString& operador, const QString& valor);
} // namespace item

} // namespace zelta
