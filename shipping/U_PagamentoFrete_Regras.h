#pragma once
// Rules of a load's freight payment and toll vouchers that need no window:
// the checks before a record is saved, the checks before the payment dialog
// closes and the deletion of a payment with its sub-rows.
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace zelta {

// A payment record as the clerk left it (null where nothing was typed).
struct PagamentoFrete {
    QVariant responsavel;
    QVariant tipoPagamento;
    QVariant valorTotalFrete;
    QVariant cnpjEpef;
    QVariant codigoBanco;
    QVariant agencia;
    QVariant chavePix;
    QVariant valorContrato;
};

// The refusal of the first check before saving a payment that fails (the
// responsible, type, total, where the money goes, PIX key, the institution's
// CNPJ, the contract value), empty when the record may be saved. `cnpjValido`
// answers whether a typed CNPJ is valid.
QString ValidaPagamentoFrete(const PagamentoFrete& p, const std::function<bool(const QString&)>& cnpjValido);

// Component type "99" (others) requires its description.
QString ValidaComponentePagamento(const QVariant& tipo, const QVariant& valor, const QVariant& descricao);

// An instalment needs a due date and a value above 0; a changed due date may
// not come before the due date of another instalment of the payment (the
// same day is accepted). Reads the payment's other instalments.
QString ValidaParcelaPagamento(double pagamento, double parcela, const QVariant& vencimento, const QVariant& valor,
                               bool vencimentoMudou);

// Supplier CNPJ, voucher number, responsible CNPJ and value are required.
QString ValidaValePedagio(const QVariant& fornecedor, const QVariant& comprovante, const QVariant& responsavel,
                          const QVariant& valor);

// The close checks over the stored components and instalments of a payment:
// components must add up to the contract and, by instalments, at least one
// instalment must exist and instalments plus advance must add up to the
// contract. Sums are exact: a difference of up to one cent passes, whatever
// the amounts.
QString VerificaFechamentoPagamento(double pagamento, int tipoPagamento, const core::Decimal& contrato,
                                    const core::Decimal& adiantamento);

// The payment with its components and instalments, in one transaction, and
// only while it holds the contract and advance values the clerk saw: one
// another clerk changed or deleted meanwhile is told, and a failure leaves all
// of them stored.
void ExcluiPagamentoFrete(double pagamento, const core::Decimal& contratoLido, const core::Decimal& adiantamentoLido);

} // namespace zelta
