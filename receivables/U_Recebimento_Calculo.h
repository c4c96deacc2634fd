#pragma once
#include "platform/core/Decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zelta {

// The company's financial parameters that shape a settlement's work row: the
// default account number of each addition and discount and the eight
// switches that say what goes into them.
struct ParametroRecebimento {
    QString contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
    bool acrescimo1Multa = false, acrescimo1Mora = false;
    bool acrescimo2Multa = false, acrescimo2Mora = false;
    bool desconto1DescontoAte = false, desconto1Abatimento = false;
    bool desconto2DescontoAte = false, desconto2Abatimento = false;
};

// One open title as the open-titles list gives it, valued at the base date
// by the server (fine, interest and updated value are never computed here).
struct TituloAbertoRecebimento {
    core::Decimal valorAberto, valorAtualizado, valorMulta, valorMora, desconto /* % */, abatimento;
    int diasAtraso = 0;
    QDate dataDesconto; // null: no early-payment discount
};

// The amounts and accounts of one title's settlement.
struct ValoresRecebimento {
    core::Decimal bruto, liquido, acrescimo1, acrescimo2, desconto1, desconto2;
    QString contaAcrescimo1, contaAcrescimo2, contaDesconto1, contaDesconto2;
    core::Decimal acrescimos() const { return acrescimo1 + acrescimo2; }
    core::Decimal descontos() const { return desconto1 + desconto2; }
};

// The work row's defaults: gross is the open value, net the server's updated
// value (the open value plus the fine and the interest, each to the cent) less
// the discount lines; fine and interest only on an overdue title, the
// early-payment discount only up to its day, the abatement always, each where
// its switch puts it. With fine and interest switched into the additions, net
// is gross plus additions less discounts to the cent. A full goods return settles with zeros and no accounts. Amounts
// are kept to the cent, half away from zero, as the work table stores them.
ValoresRecebimento ValoresPadraoRecebimento(const TituloAbertoRecebimento& titulo,
                                            const ParametroRecebimento& parametros, const QDate& dataBase,
                                            bool devolucaoIntegral);

// Which of gross and net the clerk types; the other follows from the lines.
enum class ModoValorRecebimento { Bruto, Liquido };
void AtualizaValorRecebimento(ValoresRecebimento& valores, ModoValorRecebimento modo);

// The confirmation's checks in order: an addition or discount above zero
// needs its account; no amount may be negative (a negative line would turn a
// discount into a charge without anyone seeing it). The first failing
// check's message, empty when the row may be confirmed.
QString VerificaValoresRecebimento(const ValoresRecebimento& valores);

// Net values of the titles against the cheques, compared as both print to the
// cent (",##0.00"): a difference that does not show passes.
bool ValoresChequeConferem(const QList<core::Decimal>& liquidos, const QList<core::Decimal>& cheques);
inline const QString kMensagemValoresChequeDiferentes = QStringLiteral(
    "Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !\rProcessamento Cancelado.");

// Several titles are paid by one cheque, or one title by several cheques.
inline bool PermiteAdicionarCheque(int titulos, int cheques) { return !(titulos > 1 && cheques >= 1); }

} // namespace zelta
