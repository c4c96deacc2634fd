#pragma once
// The commission and purchase-freight closings an incoming note settles: the
// searches over the closed entries no other note took, and the checks both
// incoming-invoice families run when the clerk types one.
#include <QString>
#include <QVariant>

namespace zelta::detalhe_entrada {

// The sales-commission entries of the representatives of :FORNECEDOR's
// entity, closed since the day the commission closing starts, not tied to
// another note than :NOTA. The fourth column is the entry's id.
QString SqlPesquisaComissaoVenda();
// The warning for a sales-commission entry the note may not take (empty: it may).
QString RecusaComissaoVenda(const QVariant& id, const QString& fornecedor, const QVariant& nota, const QString& base);

// "CG" for a purchase-commission closing, "FG" for a purchase-freight one.
QString TipoFechamentoCompra(bool comissaoCompra);
// The purchase closings of type :TIPO of :FORNECEDOR's entity that generate
// no title, closed since the day the purchase closing starts, not tied to
// another note than :NOTA. The fourth column is the entry's id.
QString SqlPesquisaFechamentoCompra();
// The warning for a purchase closing the note may not take (empty: it may).
QString RecusaFechamentoCompra(const QVariant& id, const QString& tipo, const QString& fornecedor, const QVariant& nota,
                               const QString& base);

} // namespace zelta::detalhe_entrada
