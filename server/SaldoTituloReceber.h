#pragma once
// What a receivable title has received and owes at a date, as every stand-in
// of the receivable package reckons it: one rule, so the open, fine, interest
// and updated values of a title always add up to the cent.
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"

#include <QVariant>

namespace zelta::server {

// Everything settled on the title, by gross value (NVL(VALOR_BRUTO,
// VALOR_LIQUIDO)) over its bank, invoice and cheque settlements: what a
// settlement takes off the title, whatever interest was added to it or
// discount taken from it. 0 for a title without settlements or unknown.
core::Decimal valorRecebidoTitulo(db::Connection& c, const QVariant& titulo);

// The title's value less what was settled on it (0 for an unknown title).
core::Decimal valorAbertoTitulo(db::Connection& c, const QVariant& titulo);

// A title valued at a date: the open value and, once the date is past the due
// date and something is open, the fine (the open value times MULTA %) and the
// interest (the days times MORA_DIARIA), each half-up to the cent. The
// updated value is the open value plus those two rounded parts.
struct ValoresTituloReceber {
    core::Decimal aberto, multa, mora;
    int dias = 0;
    core::Decimal atualizado() const { return aberto + multa + mora; }
};
ValoresTituloReceber valoresTituloReceber(db::Connection& c, const QVariant& titulo, const QVariant& data);

} // namespace zelta::server
