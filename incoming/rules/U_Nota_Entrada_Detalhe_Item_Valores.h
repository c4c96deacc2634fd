#pragma once
#include "platform/core/Decimal.h"

#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace zelta::db {
class Query;
}

// Values and average unit cost of an incoming item. The routines read the
// item through a field reader and write only through their results, so the
// item form, the detail window and the XML mapping forms share them on any
// row that carries the item columns.
namespace zelta::item {

// Reads one column of a row by name; Null for an absent or null column.
using LeCampo = std::function<QVariant(const QString&)>;

// Two decimals, halves away from zero, as a "0.00" format reads back.
core::Decimal r2(const core::Decimal& valor);
// Rounded as the database's ROUND does it (decimal, halves away from zero).
core::Decimal Redonda(const core::Decimal& valor, int casasDecimais);
// Rounded to `casas` places with halves to the even neighbour. Every caller
// passes 2.
core::Decimal RedondaValores(const core::Decimal& valor, int casas);

// Unit price from the goods value, when a goods value was typed and the unit
// price is still empty. Empty when nothing is to change: no goods value, a unit
// price already there, and also a purchase quantity of 0 or a discount of
// 100 %, where no price can be derived (the typed price is left as it is).
std::optional<core::Decimal> ValorUnitarioItem(const LeCampo& item);

// Goods value from the purchase quantity, the unit price and the discount.
struct TValorMercadoria {
    std::optional<core::Decimal> valorMercadoria; // none: leave the goods value as it is (gross of 0)
    bool descontoAcimaDoBruto = false;            // a discount value other than 0 above the gross: it must become 0
};
TValorMercadoria ValorTotalItem(const LeCampo& item);
inline constexpr const char* kMsgDescontoAcimaDoBruto =
    "O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços.";

// Item total: goods value + IPI + ICMS ST.
core::Decimal ValorTotal(const LeCampo& item);

// Net cost of the material's item in one note: goods value, plus the IPI, the
// expenses share, the item's own freight, the ICMS ST that enters the cost and
// the rate difference, minus the credited taxes and the discount share. The
// row carries the item columns and the note's totals under TOTAL_PRODUTOS_NOTA,
// DESCONTOS_NOTA, DESPESAS_ACESSORIAS_NOTA and FRETE_NOTA. `quantidade` takes
// the row's stock quantity (QUANTIDADE_UND).
core::Decimal CustoLiquidoItemNota(const LeCampo& linha, core::Decimal& quantidade);

// A note in a complement chain and the partner the chain follows: the supplier
// for purchases, the customer for returns (the category's DEVOLUCAO).
struct TNotaCadeia {
    double sequencial = 0;
    QVariant empresa;
    int devolucao = 0;
    QVariant parceiro;
};

// The complement chain, read from the database `banco`. A note complements
// another when its NOTA_COMPLEMENTO and SERIE_COMPLEMENTO name the other's
// number and series, for the same partner and company.
class TCadeiaComplemento {
public:
    explicit TCadeiaComplemento(QString banco = QStringLiteral("Data_Base"));
    // The note's chain entry (company, partner by its category's DEVOLUCAO).
    TNotaCadeia nota(double sequencial) const;
    // The first complement of the note, or nothing (sequencial 0).
    TNotaCadeia complemento(const TNotaCadeia& nota) const;
    // The note that this one complements, or nothing (sequencial 0).
    TNotaCadeia origem(const TNotaCadeia& nota) const;
    // The first stored item of the note for the material, with the note's
    // totals under the *_NOTA names; empty when the note has none.
    QVariantMap item(double sequencialNota, const QVariant& material) const;

private:
    QString banco_;
};

// Average unit cost of the current item: the net costs of the material over
// the whole complement chain of the current note, divided by the stock
// quantity of the chain's first note that has the material (0 counts as 1).
// `itemAtual` is the form's row with the current note's totals already copied
// into it. Both walks stop at a note already visited, so notes that name each
// other as complements end the walk instead of looping.
core::Decimal CustoMedioUnitario(const TCadeiaComplemento& cadeia, double notaAtual, const QVariant& material,
                                 const LeCampo& itemAtual);
// The same walk with the family's own cost of one row (which sets `quantidade`
// to the row's stock quantity): the earlier family shares the note's values
// by a truncated percentage of the goods before the item discount.
using CustoLinha = std::function<core::Decimal(const LeCampo& linha, core::Decimal& quantidade)>;
core::Decimal CustoMedioUnitario(const TCadeiaComplemento& cadeia, double notaAtual, const QVariant& material,
                                 const LeCampo& itemAtual, const CustoLinha& custo);

// The unit cost of item row `linha` (in edit) as the current family's item
// form works it out: the note's company and totals, read by `nota` under the
// note's column names, are written into the row's CODIGO_EMPRESA,
// TOTAL_PRODUTOS_NOTA, DESCONTOS_NOTA, DESPESAS_ACESSORIAS_NOTA and
// FRETE_NOTA (where it has them); `antesDoCusto` runs next (the form's own
// DIFAL refresh); then the average unit cost over the note's complement
// chain. The caller stores the result in VALOR_UNITARIO.
core::Decimal CustoMedioUnitarioDaNota(db::Query& linha, const LeCampo& nota, double notaAtual,
                                       const std::function<void()>& antesDoCusto = {});

} // namespace zelta::item
