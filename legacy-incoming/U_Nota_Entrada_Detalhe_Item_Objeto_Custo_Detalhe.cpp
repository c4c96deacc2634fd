// The detail dialog of one row of an earlier incoming item's financial distribution.
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe.h"

#include "incoming/item/ItemDistribuicaoFinanceira.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item_p.h"

namespace zelta {

QPointer<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe> F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe;

namespace {

// The earlier item form as the distribution editor sees it.
class ItemAntigoDistribuicao final : public item::ItemDistribuicaoFinanceira {
public:
    explicit ItemAntigoDistribuicao(TF_Nota_Entrada_Detalhe_Item* item) : i_(item) {}
    db::Query& ItemRow() const override { return i_->Detalhe()->Q_Item_Entrada; }
    db::Query& Distribuicao() const override { return i_->Q_Objeto_Custo_Empenho; }
    db::DataSource* FonteDistribuicao() const override { return &i_->DS_Objeto_Custo_Empenho; }
    db::Query& TotalCusto() const override { return i_->Q_Total_Custo; }
    db::DataSource* FonteTotalCusto() const override { return &i_->DS_Total_Custo; }
    void AbreTotalCusto() override { i_->AbreTotalCusto(); }
    QVariant ValorNota(const char* campo) const override { return item_antigo::valorDe(i_->Detalhe()->Cabecalho(), campo); }
    bool AplicacaoDireta() const override { return i_->cbTipoAplicacao->isChecked(); }
    bool MaterialFamiliaCombustivel() const override { return i_->MaterialFamiliaCombustivel(); }
    bool LinhaDeDespesaViagem() const override { return i_->Q_Viagem_Despesa.active() && !i_->Q_Viagem_Despesa.isEmpty(); }

private:
    TF_Nota_Entrada_Detalhe_Item* i_;
};

core::Decimal doTotal(const item::ItemDistribuicaoFinanceira& item, const char* campo) {
    db::Query& t = item.TotalCusto();
    return t.active() && !t.isEmpty() ? t.fieldByName(QString::fromLatin1(campo)).asDecimal() : core::Decimal();
}

} // namespace

TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe(
    TF_Nota_Entrada_Detalhe_Item* item)
    : TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(std::make_unique<ItemAntigoDistribuicao>(item)) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe"));
}

core::Decimal TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::Distribuido() const { return doTotal(Item(), "VALOR_DISTRIBUIDO"); }
core::Decimal TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe::ADistribuir() const { return doTotal(Item(), "A_DISTRIBUIR"); }

} // namespace zelta
