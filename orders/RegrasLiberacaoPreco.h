#pragma once
#include "platform/core/Decimal.h"

#include <QList>
#include <QString>

namespace zelta {

// One discount band of a user: limits in percent of the previous price, or
// in money below it for a value band (TIPO_FAIXA 'V'). Both limits count.
struct FaixaLiberacaoPreco {
    core::Decimal minimo;
    core::Decimal maximo;
    QString tipo;
    bool valor() const { return tipo == u"V"; }
};

// What the user's bands and general permission make of one discount.
struct AutorizacaoLiberacaoPreco {
    enum Resultado {
        SemDesconto, // the released price is not below the previous one: nothing to authorise
        Coberta,     // a band covers the discount
        ForaAlcada,  // no band covers it, the general permission lets it through
        Recusada,    // no band and no permission: `mensagem` says why
    };
    Resultado resultado = SemDesconto;
    QString mensagem;
    bool autorizada() const { return resultado != Recusada; }
};

// The discount of a release, in percent of the previous price and in money,
// each rounded to 2 places (half up). A previous price of 0 gives 0 %.
core::Decimal DescontoPercentual(const core::Decimal& anterior, const core::Decimal& liberado);
core::Decimal DescontoValor(const core::Decimal& anterior, const core::Decimal& liberado);

// The authority walk over the bands in their order (by PERCENTUAL_MINIMO): the
// first band that covers the discount authorises it; when none does, the
// general permission decides, and the type of the last band picks the wording
// of the refusal (the percent, or the released price for a value band).
AutorizacaoLiberacaoPreco AutorizaLiberacaoPreco(const core::Decimal& anterior, const core::Decimal& liberado,
                                                 const QList<FaixaLiberacaoPreco>& faixas, bool permissaoGeral);

// The bands given to the database user, ordered by PERCENTUAL_MINIMO.
QList<FaixaLiberacaoPreco> FaixasLiberacaoDoUsuario(const QString& database);
// Whether the database user may release beyond his bands (PERMITE_PREC_FORA_FX_LIBERACAO not 0).
bool PermiteLiberacaoForaDaFaixa(const QString& database);

// The walk for the database user, read from the database.
AutorizacaoLiberacaoPreco AutorizaLiberacaoPrecoDoUsuario(const core::Decimal& anterior,
                                                          const core::Decimal& liberado, const QString& database);

} // namespace zelta
