#pragma once
#include "platform/core/Decimal.h"

#include <QString>
#include <QVariant>

#include <optional>

// The CFOP of an incoming item: which natures a note may use, its PIS/COFINS
// credit defaults, the DIFAL page it opens, and the PIS/COFINS credit rate
// the detail window stores when an item is posted.
namespace zelta::item {

// What of the note decides the natures it accepts.
struct TNotaCfop {
    int ehFrete = 0;            // a freight category accepts every entry CFOP
    QString ufEmpresa, ufParte; // the party's state, "EX" abroad
    int pais = 0;               // the company's country code (5860 checks nothing)
};

// The refusal of a CFOP of nature type `tipoNatureza` ("DE" inside the state,
// "FE" outside, "EI" import) on the note; empty when it is accepted.
QString RecusaNaturezaCfop(const QString& tipoNatureza, const TNotaCfop& nota);
// The nature type the CFOP search offers for the note; empty: every entry CFOP.
QString TipoNaturezaPesquisa(const TNotaCfop& nota);

// The DIFAL page is shown for CFOPs of other states or abroad (first digit 2
// or 3) and for an item taken from a CT-e with DIFAL.
bool AbaDifalVisivel(const QString& cfop, bool cteDifal);

// The lowest credit base and type configured for the CFOP, with their
// descriptions. Nothing when the CFOP lacks either: the clerk must first
// configure both (kMsgParametrizacaoCredito).
struct TCreditoCfop {
    QVariant base, descricaoBase, tipo, descricaoTipo;
};
std::optional<TCreditoCfop> BuscaCreditoCfop(const QVariant& cfop, const QString& banco);
QString MsgParametrizacaoCredito(const QVariant& cfop);

// The PIS (3) or COFINS (4) credit rate of an item, as a fraction: the
// company's observation rate of the CFOP, times the material's presumed
// credit when it has one. 0 when nothing is configured; a failing lookup raises.
core::Decimal BuscaAliquotaPisCofins(const QVariant& material, const QVariant& cfop, const QVariant& empresa,
                                     int imposto, const QString& banco);
// The observation rate (percent) of a tax for the CFOP, the company's own or one for every company.
core::Decimal BuscaAliquotaObservacaoImposto(int imposto, const QVariant& cfop, const QVariant& empresa,
                                             const QString& banco);

} // namespace zelta::item
