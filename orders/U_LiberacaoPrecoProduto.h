#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QDate>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
class DateEdit;
class DBLookupComboBox;
class GridColumn;
class MenuItem;
class PopupMenu;
} // namespace zelta::ui

namespace zelta {

// "Planilha de Liberação": prices released at once for many products, for one
// customer, agent, price table, condition and period of the company chosen
// in the box. The rows are the standard products and every product with a
// release for those criteria; each posted row is written (updated when a
// release of the period exists, inserted otherwise) and committed at once,
// after the user's authority over its discount was checked.
class TF_LiberacaoPrecoProduto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProduto(QWidget* owner = nullptr);

    db::Query QEmpresa;
    db::DataSource DS_Empresa;
    db::Query Q_Produtos;
    db::DataSource DS_Produtos;
    db::Query Q_Entidade;
    db::Query Q_Parametros;

    ui::DBLookupComboBox* dblEmpresa = nullptr;
    QLineEdit* NumEdit2 = nullptr; // customer's entity code
    QLabel* Label5 = nullptr;
    ui::SpeedButton* SpeedButton8 = nullptr;
    QLineEdit* NumEdit1 = nullptr; // agent's entity code
    QLabel* Label2 = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    QLineEdit* NumEdit3 = nullptr; // table number
    QLabel* Label6 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    QLineEdit* NumEdit4 = nullptr; // condition code
    QLabel* Label9 = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    ui::DateEdit* ZozazoDateTimeEdit1 = nullptr;
    ui::DateEdit* ZozazoDateTimeEdit2 = nullptr;
    ui::SpeedButton* b_execute = nullptr;
    QGroupBox* cxGrid3 = nullptr;
    ui::DataGrid* DTVProduto = nullptr;
    ui::GridColumn* DTVProdutoPESO_MINIMO = nullptr;
    ui::SpeedButton* B_Adiciona = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::SpeedButton* b_produtos = nullptr;
    QLabel* Panel1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Incluir1 = nullptr;
    ui::MenuItem* Excluir1 = nullptr;
    ui::MenuItem* ProdutosPadrao1 = nullptr;

    void FormShow(QObject* sender) override;
    using TF_Single_Form5::B_SairClick;
    void B_SairClick();
    void b_executeClick();
    void NumEdit2Exit();
    void NumEdit1Exit();
    void NumEdit3Exit();
    void NumEdit4Exit();
    void SpeedButton8Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void CheckBox1Click();
    // F3 in the code column searches a product; Tab or Enter in the
    // commission of a new row saves it and appends the next.
    void DTVProdutoKeyDown(int& key);
    // The forced-sale hint under the grid while its column has the focus.
    void DTVProdutoFocusedItemChanged();
    void B_AdicionaClick();
    void B_ExcluiClick();
    void b_produtosClick();
    void CarregaProdutoPlanilha();
    // The typed quantity's price on a table priced by quantity.
    void PesoMinimoValidate();
    void Q_ProdutosAfterOpen(db::DataSet& dataSet);
    void Q_ProdutosAfterInsert(db::DataSet& dataSet);
    // The checks and the write of one product row.
    void Q_ProdutosBeforePost(db::DataSet& dataSet);

    // The criteria, 0 when not chosen.
    qint64 v_codigo_cliente = 0;
    qint64 v_codigo_representante = 0;
    qint64 v_sequencial_tabela_preco = 0;
    qint64 v_sequencial_condicao_pagamento = 0;
    int v_variacao_unidade_vendida = 0;

    // The company chosen in the box (0 for "<Todas>").
    qint64 empresa() const;

private:
    [[noreturn]] void recusa(QWidget* campo, const QString& texto, int tipo);
    // Posts a row in edit or insert; a row without a product is dropped.
    void posta();
    void atualizaBotoes();
    bool criterios() const;
    bool liberaQuantidade(bool olhaVariacao) const;
    // Locks the releases the row stands for and refuses when they are no
    // longer the ones it was read with; returns how many there are.
    qint64 confereLiberacoesLidas(const db::DataSet& linha, const db::Params& chave);
    bool carregando_ = false;
    QList<std::pair<QString, QVariant>> gravados_; // what the save being posted wrote
};

// "Produtos Padrão": the products the worksheet always offers.
class TF_LiberacaoPrecoProdutoPadrao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPrecoProdutoPadrao(QWidget* owner = nullptr);

    db::Query Q_ProdutosPadrao;
    db::DataSource DS_ProdutosPadrao;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton* B_Adiciona = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;

    void FormShow(QObject* sender) override;
    void B_AdicionaClick();
    void B_ExcluiClick();
};

// The products that are not standard ones, searched by code or name: the code chosen, null when none.
QVariant PesquisaProdutoNaoPadrao();

} // namespace zelta
