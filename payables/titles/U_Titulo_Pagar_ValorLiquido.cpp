#include "payables/titles/U_Titulo_Pagar_ValorLiquido.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace zelta::titulos_pagar {

namespace {

core::Decimal Valor(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDecimal() : core::Decimal();
}

QDate Data(const db::DataSet& d, const char* campo) {
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

} // namespace

EncargosTitulo EncargosDaLinha(const db::DataSet& d) {
    EncargosTitulo t;
    t.valor = Valor(d, "VALOR");
    t.abatimento = Valor(d, "ABATIMENTO");
    t.multa = Valor(d, "MULTA");
    t.moraDiaria = Valor(d, "MORA_DIARIA");
    t.valorJuros = Valor(d, "VALOR_JUROS");
    t.taxaBoleto = Valor(d, "TAXA_BOLETO");
    t.desconto = Valor(d, "DESCONTO");
    if (const db::Field* f = d.findField(QStringLiteral("DESC_TIPO_DESCONTO"))) t.tipoDesconto = f->asString();
    t.descontoDiario = Valor(d, "DESCONTO_DIARIO");
    t.vencimentoOriginal = Data(d, "DATA_VENCIMENTO_ORIGINAL");
    t.dataDesconto = Data(d, "DATA_DESCONTO");
    t.dataBaixa = Data(d, "DATA_BAIXA");
    return t;
}

core::Decimal ApuraValorLiquido(const EncargosTitulo& t, const QDate& hoje) {
    if (t.dataBaixa.isValid()) return core::Decimal();
    const bool comAbatimento = t.abatimento > 0;
    const core::Decimal base = comAbatimento ? t.valor - t.abatimento : t.valor;

    core::Decimal multa, mora, descontoDiario;
    if (t.vencimentoOriginal.isValid()) {
        // A due date on a weekend is paid without charges on the Monday after.
        QDate vencimento = t.vencimentoOriginal;
        if (hoje.dayOfWeek() == Qt::Monday) {
            if (vencimento.dayOfWeek() == Qt::Saturday) vencimento = vencimento.addDays(2);
            else if (vencimento.dayOfWeek() == Qt::Sunday) vencimento = vencimento.addDays(1);
        }
        if (hoje > vencimento) {
            if (t.multa > 0) multa = t.multa;
            if (t.moraDiaria > 0) mora = t.moraDiaria * core::Decimal(vencimento.daysTo(hoje));
        }
        if (t.vencimentoOriginal > hoje && t.descontoDiario > 0)
            descontoDiario = t.descontoDiario * core::Decimal(hoje.daysTo(t.vencimentoOriginal));
    }
    const core::Decimal juros = t.valorJuros > 0 ? t.valorJuros : core::Decimal();
    core::Decimal desconto;
    if (t.dataDesconto.isValid() && hoje <= t.dataDesconto && t.desconto > 0)
        desconto = t.tipoDesconto == QLatin1String("%") ? t.desconto * t.valor / core::Decimal(100) : t.desconto;

    const core::Decimal bruto = base + multa + mora + juros;
    core::Decimal liquido;
    if (!comAbatimento)
        liquido = bruto - desconto - descontoDiario;
    else
        liquido = desconto > 0 ? bruto - desconto : bruto - descontoDiario;
    return t.taxaBoleto + liquido;
}

} // namespace zelta::titulos_pagar
