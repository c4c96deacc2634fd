#pragma once
#include "frame/C_EntryGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QPointer>

class QFrame;

namespace zelta::ui {
class DBLookupComboBox;
}

namespace zelta {

class TF_LiberacaoPrecoDetalhe;

// "Liberação de Preço": the price releases of one company, newest first. A
// release lets one product be sold to one customer below its table price.
// The window owns the release dataset; the order window creates it (without
// showing it) to open a release for an item. Every save goes through the
// checks of MainTableBeforePost, which include the authority of the user's
// discount bands.
class TF_LiberacaoPreco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPreco(QWidget* owner = nullptr);
    ~TF_LiberacaoPreco() override;

    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    db::Query Q_Parametros;
    db::Query Q_PermissaoUsuario;
    QFrame* Panel1 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QFrame* Panel2 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    // The editor of one release, created with the list.
    QPointer<TF_LiberacaoPrecoDetalhe> F_LiberacaoPrecoDetalhe;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    // Reads the releases of the company chosen in the box.
    void B_LocalizaClick(QObject* sender) override;
    // The releases and the parameters of the newly chosen company.
    void DBLookupComboBox1CloseUp();
    // New, change or delete of the current release, by the sender.
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void SpeedButton1Click();
    void MainTableAfterOpen(db::DataSet& dataSet) override;
    // Defaults of a new release; with the billing calculation "METODO_C" the
    // customer, agent, table and condition of the company's newest release.
    void MainTableAfterInsert(db::DataSet& dataSet);
    // The save checks, in order; a failure shows its message and aborts the post.
    void MainTableBeforePost(db::DataSet& dataSet);

    // The company chosen in the box (the current row of Q_Empresa).
    QVariant EmpresaEscolhida() const;

private:
    [[noreturn]] void recusa(const QString& texto, int tipo);
    void abreParametros(const QVariant& empresa);
};

// The table-price query of a release: the product's price in the table for
// the condition and quantity, and its cost price. False when the table has
// no such row (the values are left as they are).
bool PrecoTabelaLiberacao(const QVariant& tabela, const QVariant& produto, const QVariant& condicao,
                          const QVariant& unidade, core::Decimal& preco, core::Decimal& custo,
                          const QString& database, QVariant* vendaLiberada = nullptr);

// The condition query with its own select list (`colunas`); parameters
// :CODIGO_CLIENTE and :SEQUENCIAL_TABELA_PRECO.
QString SqlCondicoesPermitidas(const QString& colunas);

// Whether a payment condition may be used with the customer and the price table.
bool CondicaoPermitidaNaTabela(const QVariant& cliente, const QVariant& condicao, const QVariant& tabela,
                               const QString& database);

} // namespace zelta
