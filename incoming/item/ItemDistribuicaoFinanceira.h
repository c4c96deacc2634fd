#pragma once
// An incoming item's financial distribution as both families of item windows
// keep it: the shares of the item (ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA by
// note, material and warehouse), their balance, the row check run when a
// share is posted, and what the share editor needs of the item window it
// serves. One editor and one check serve both families.
#include <QString>
#include <QVariant>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace zelta::ui {
class SpeedButton;
}

namespace zelta::db {
class DataSource;
class Query;
class UpdateSQL;
} // namespace zelta::db

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;

namespace item {

// The item window as the share editor sees it.
class ItemDistribuicaoFinanceira {
public:
    virtual ~ItemDistribuicaoFinanceira() = default;
    // The item row (the detail window's current item).
    virtual db::Query& ItemRow() const = 0;
    // The item's shares and their data source.
    virtual db::Query& Distribuicao() const = 0;
    virtual db::DataSource* FonteDistribuicao() const = 0;
    // The item's balance (VALOR_DISTRIBUIDO, A_DISTRIBUIR) and its data source.
    virtual db::Query& TotalCusto() const = 0;
    virtual db::DataSource* FonteTotalCusto() const = 0;
    // Reads the balance again from the stored shares.
    virtual void AbreTotalCusto() = 0;
    // A column of the note header; null when the header lacks it.
    virtual QVariant ValorNota(const char* campo) const = 0;
    // The item is applied directly ("Aplicação Direta").
    virtual bool AplicacaoDireta() const = 0;
    // The item's material is of the company's fuel family and group.
    virtual bool MaterialFamiliaCombustivel() const = 0;
    // The current share was made from trip expenses.
    virtual bool LinhaDeDespesaViagem() const = 0;

    QVariant ValorItem(const char* campo) const;
    // The industrial service order `os` (any, with 0) of the purchase
    // requests behind the note's delivered purchase orders; null when none.
    QVariant OrdemServicoIndustrialDaNota(const QVariant& os) const;
    // The note's referenced-notes indicator (0, 1 or 2).
    int NotaReferenciada() const;
    // The item's warehouse against the one the note's product reception has
    // for it (only the first reception row counts): a different warehouse for
    // the item's material shows the error, naming the item's warehouse as
    // the window shows it, and aborts.
    void ValidaNotaAlmoxarifado(const QString& almoxarifado, const QString& nomeAlmoxarifado) const;
};

// Sets up `shares` (cached updates through `upd`) to list an item's shares
// with their commitment, cost object, asset and work orders; the parameters
// named `material`, `almoxarifado` and `nota` select the item. A share
// another clerk changed since it was read is not overwritten.
void PreparaDistribuicaoItem(db::Query& shares, db::UpdateSQL& upd, const char* material, const char* almoxarifado,
                             const char* nota);
// Sets up `total` as the item's balance; parameters VALOR_DESCONTO (the
// item's own discount) and those named `material` and `nota`.
void PreparaTotalCustoItem(db::Query& total, const char* material, const char* nota);

// The row check of a share being posted on `item.Distribuicao()`, by the
// groups the editor `dlg` shows: the balance to the cent, the asset, the
// unified chart's account rules, the fuel and the industrial order. Shows
// the first refusal and aborts.
void VerificaLinhaDistribuicao(ItemDistribuicaoFinanceira& item, TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo& dlg);

// The bar over an item's distribution grid on `pagina`: the allocation
// table's number ("Edit2"), its search ("SpeedButton1", F3), its description
// ("Label29") and "Aplicar Tabela" ("SpeedButton2"), laid out in `layout`.
struct BarraTabelaRateio {
    QHBoxLayout* layout;
    QLineEdit* tabela;
    ui::SpeedButton* pesquisa;
    QLabel* descricao;
    ui::SpeedButton* aplica;
};
BarraTabelaRateio CriaBarraTabelaRateio(QWidget* pagina);
// The allocation table the clerk picks in the search dialog goes into the
// editor `tabela` (which takes the focus first), and its description into
// `descricao`; nothing changes when the clerk picks none.
void EscolheTabelaRateio(QLineEdit& tabela, QLabel& descricao);
// The description of the allocation table typed in `tabela` into
// `descricao`; an empty editor leaves the label as it is.
void DescreveTabelaRateio(const QLineEdit& tabela, QLabel& descricao);
// With the clerk's consent, lets the server write the item's shares from the
// allocation table typed as `tabela` (described as `descricao`) and commits.
// False when nothing was typed or the clerk said no; a text that is not a
// table number fails with its message.
bool AplicaTabelaRateio(const QString& tabela, const QString& descricao, const QVariant& almoxarifado, const QVariant& material,
                        const QVariant& nota, const QString& base);
// Lets the server bring the item's shares up to its current value, and commits.
void AtualizaDistribuicaoFinanceira(const QVariant& item, const QString& base);

} // namespace item
} // namespace zelta
