#pragma once
#include "platform/core/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>

namespace zelta::db {
class DataSet;
}

namespace zelta::titulos_pagar {

// The charges and discounts of a payable title, in the title's currency, as
// the Documento page reads them off the row.
struct EncargosTitulo {
    core::Decimal valor{};
    core::Decimal abatimento{};
    core::Decimal multa{};
    core::Decimal moraDiaria{};
    core::Decimal valorJuros{};
    core::Decimal taxaBoleto{};
    core::Decimal desconto{};       // an amount, or a percentage of valor when tipoDesconto is "%"
    QString tipoDesconto{};
    core::Decimal descontoDiario{}; // per day paid before the original due date
    QDate vencimentoOriginal{};
    QDate dataDesconto{};           // last day of the discount
    QDate dataBaixa{};              // a settled title
};

EncargosTitulo EncargosDaLinha(const db::DataSet& titulo);
// The same from any row that answers the title's column names (a server
// row, a report's data); DESC_TIPO_DESCONTO is "%" or "$" as the list shows it.
EncargosTitulo EncargosDosCampos(const std::function<QVariant(const char* coluna)>& valor);

// What the net value is made of on `hoje`, for a title still open that day:
// the additions (fine, daily interest, fixed interest, slip fee), the
// deductions (rebate, discount, daily discount) and the net value itself,
// always valor + acrescimos - descontos.
struct ComposicaoValorLiquido {
    core::Decimal acrescimos{};
    core::Decimal descontos{};
    core::Decimal liquido{};
};
ComposicaoValorLiquido ComponeValorLiquido(const EncargosTitulo& titulo, const QDate& hoje);

// What the title costs if paid on `hoje`: 0 when settled; otherwise the value
// less the rebate, plus the fine and daily interest once past the due date (a
// due date on a weekend runs to the Monday after), plus the fixed interest
// and the slip fee, less the dated discount while it lasts or the daily
// discount for each day before the due date (with a rebate, the daily
// discount only when no dated one applies). A title without an original due
// date carries no fine, daily interest nor daily discount.
core::Decimal ApuraValorLiquido(const EncargosTitulo& titulo, const QDate& hoje);

} // namespace zelta::titulos_pagar
