#pragma once
#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Rate difference (DIFAL) of an incoming item: the difference of the two
// rates, the calculation form and the base and value, each worked out by the
// database `banco`.
namespace zelta::db {
class Query;
}

namespace zelta::item {

// |internal − origin|, each empty rate as 0.
core::Decimal CalcularDiferencialAliquota(const QVariant& aliquotaOrigem, const QVariant& aliquotaInterna,
                                          const QString& banco);

// What the DIFAL form of an item is looked up by.
struct TChaveFormaDifal {
    QVariant categoria;
    QString ufOrigem, ufDestino;
    QVariant natureza, enquadramento;
    QVariant classificacaoFiscal;
    QDateTime dataEntrada;
    QVariant fornecedor;
};
// The form: the ICMS entry rule's while automatic entry taxes are on (the
// unified incoming note active), else the fiscal classification's when it
// is an exception, else the supplier's; "U" when none of them has a row, an
// empty text when the row holds none.
QString RetornaFormaCalculoDifal(const TChaveFormaDifal& chave, const QString& banco);

struct TDifal {
    core::Decimal base;
    core::Decimal valor;
};
// The base first, then the value from that base.
TDifal CalcularDifal(const QString& forma, const core::Decimal& valorMercadoria, const core::Decimal& diferencial,
                     const core::Decimal& aliquotaOrigem, const core::Decimal& aliquotaInterna, bool liberaBase,
                     const core::Decimal& baseDigitada, const QString& banco);

// The DIFAL as the destination state states it: its base, the difference
// split between the state where the transport starts and the destination,
// and the poverty-fund surcharge.
struct TPartilhaDifal {
    core::Decimal baseDestino, valorInicio, valorDestino, valorPobreza;
};
// For an ICMS base `base` with the destination's internal rate `destino`, the
// interstate rate `interestadual`, the destination's share `partilha`, its
// base reduction `reducao` and the poverty fund `pobreza` (all percent), given
// `difal`, the base and value the database works out for the form and base.
// Single base ("U"): the difference on the (reduced) base; any other form: the
// base grossed up by the destination's rate and the fund.
TPartilhaDifal CalculaPartilha(const QString& forma, const core::Decimal& base, const core::Decimal& destino,
                               const core::Decimal& interestadual, const core::Decimal& partilha,
                               const core::Decimal& reducao, const core::Decimal& pobreza, const TDifal& difal);

// True when the company ticks "DIF (+)" by itself for items with a difference.
bool MarcarAutoDifal(const QVariant& empresa, const QString& banco);

// The supplier's court injunction that takes the highlighted ICMS out of the
// PIS/COFINS bases: 1 when it holds, 0 otherwise or for an unknown supplier.
int BuscaLiminarExcluirIcmsBasePis(const QVariant& fornecedor, const QString& banco);

// What an injunction supplier's PIS and COFINS bases leave out.
struct TDeducoesPisCofins {
    bool icmsPis = false, icmsCofins = false, pobrezaPis = false, pobrezaCofins = false;
};
struct TBasesPisCofins {
    core::Decimal pis, cofins;
};
// The bases `g` (goods value plus expenses less discounts plus freight) less
// the highlighted ICMS and the poverty fund each deducts; never below 0, not rounded.
TBasesPisCofins BasesPisCofinsLiminar(const core::Decimal& g, const core::Decimal& icmsDestacado,
                                      const core::Decimal& pobreza, const TDeducoesPisCofins& deduz);

// What the PIS/COFINS recomputation of an item reads from its invoice.
struct TNotaPisCofins {
    QVariant fornecedor, empresa;
    bool creditoCiap = false;  // a CIAP credit note spreads neither expenses nor discounts
    bool complemento = false;  // a complementary note keeps its bases
};
// The PIS/COFINS bases and values of the item row `item` (edited by the
// caller), both item forms' one routine: the bases rebuilt on request, an
// injunction supplier's deductions when the supplier's NF-e highlights ICMS,
// then the values by the PIS/COFINS situation's type (1 and 3 carry rates;
// any other type zeroes both rates and values).
void RecalculaPisCofinsItem(db::Query& item, const TNotaPisCofins& nota, bool atualizaBase, bool atualizaValorPis,
                            bool atualizaValorCofins);

} // namespace zelta::item
