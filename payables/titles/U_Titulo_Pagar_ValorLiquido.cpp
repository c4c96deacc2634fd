#include "payables/titles/U_Titulo_Pagar_ValorLiquido.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Values.h"

namespace zelta::titulos_pagar {

namespace {

core::Decimal Valor(const QVariant& v) { return v.isNull() ? core::Decimal() : db::values::toDecimal(v); }

QDate Data(const QVariant& v) { return v.isNull() ? QDate() : db::values::toDateTime(v).date(); }

// A part worked out from a rate or a count of days is taken to the cent once,
// half away from zero, as receivables does: every reader then shows, prints,
// stores and sends the same amount, and the parts add up to the net value.
core::Decimal Centavos(const core::Decimal& v) { return v.rounded(2, core::Rounding::HalfUp); }

} // namespace

EncargosTitulo EncargosDosCampos(const std::function<QVariant(const char*)>& v) {
    EncargosTitulo t;
    t.valor = Valor(v("VALOR"));
    t.abatimento = Valor(v("ABATIMENTO"));
    t.multa = Valor(v("MULTA"));
    t.moraDiaria = Valor(v("MORA_DIARIA"));
    t.valorJuros = Valor(v("VALOR_JUROS"));
    t.taxaBoleto = Valor(v("TAXA_BOLETO"));
    t.desconto = Valor(v("DESCONTO"));
    t.tipoDesconto = v("DESC_TIPO_DESCONTO").toString();
    t.descontoDiario = Valor(v("DESCONTO_DIARIO"));
    t.vencimentoOriginal = Data(v("DATA_VENCIMENTO_ORIGINAL"));
    t.dataDesconto = Data(v("DATA_DESCONTO"));
    t.dataBaixa = Data(v("DATA_BAIXA"));
    return t;
}

EncargosTitulo EncargosDaLinha(const db::DataSet& d) {
    return EncargosDosCampos([&d](const char* campo) {
        const db::Field* f = d.findField(QString::fromLatin1(campo));
        return f && !f->isNull() ? f->value() : QVariant();
    });
}

ComposicaoValorLiquido ComponeValorLiquido(const EncargosTitulo& t, const QDate& hoje) {
    const bool comAbatimento = t.abatimento > 0;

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
            if (t.moraDiaria > 0) mora = Centavos(t.moraDiaria * core::Decimal(vencimento.daysTo(hoje)));
        }
        if (t.vencimentoOriginal > hoje && t.descontoDiario > 0)
            descontoDiario = Centavos(t.descontoDiario * core::Decimal(hoje.daysTo(t.vencimentoOriginal)));
    }
    const core::Decimal juros = t.valorJuros > 0 ? t.valorJuros : core::Decimal();
    core::Decimal desconto;
    if (t.dataDesconto.isValid() && hoje <= t.dataDesconto && t.desconto > 0)
        desconto = t.tipoDesconto == QLatin1String("%") ? Centavos(t.desconto * t.valor / core::Decimal(100)) : t.desconto;

    ComposicaoValorLiquido c;
    c.acrescimos = multa + mora + juros + t.taxaBoleto;
    c.descontos = comAbatimento ? t.abatimento : core::Decimal();
    if (!comAbatimento)
        c.descontos += desconto + descontoDiario;
    else
        c.descontos += desconto > 0 ? desconto : descontoDiario;
    c.liquido = t.valor + c.acrescimos - c.descontos;
    return c;
}

core::Decimal ApuraValorLiquido(const EncargosTitulo& t, const QDate& hoje) {
    if (t.dataBaixa.isValid()) return core::Decimal();
    return ComponeValorLiquido(t, hoje).liquido;
}

} // namespace zelta::titulos_pagar
