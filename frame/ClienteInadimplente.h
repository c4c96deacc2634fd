#pragma once
// The overdue-customer check that puts an order on a load (billing's load
// building; the orders family uses it for the same rule).
#include <QDateTime>
#include <QString>

namespace zelta {

// Who put the order on the load and when: the session's user, or the
// supervisor who released an overdue customer.
struct InclusaoRomaneio {
    QString usuario;
    QDateTime data;
};

// Whether the customer's order may join a load of the company. With the
// company's VALIDA_CLIENTE_DEV_ROMANEIO at 1, an overdue bank-slip or
// trade-bill title, or a returned post-dated cheque, asks the clerk and then
// a supervisor with the right to release such customers. False when refused
// (the refusal's messages were shown); an error of the login dialog is thrown.
bool ValidaClienteInadimplente(double empresa, double cliente, InclusaoRomaneio& inclusao);

} // namespace zelta
