/*
 * Decides the relieved ICMS of an item as a Resultado, an action with an optional value and
 * reason, and writes it into the dataset in a separate step. Decide serves billed items and
 * DecideAvulsa stand-alone ones; both share the SUFRAMA and public-body test and the formulas F1,
 * F2 and F3. The order of their checks is part of the rules, because the first one that matches
 * settles the answer. Aplica alone touches the fields, so the decisions can be computed without a
 * dataset.
 */
#include "fiscalnotes/DesoneracaoIcms.h"

#include "platform/core/Exception.h"
#include "platform/db/DataSet.h"

namespace zelta::desoneracao_icms {

using core::Decimal;
using Acao = Resultado::Acao;

const char* const kAliquotaInvalida =
    "A alíquota de desoneração deve ser menor que 100% para o cálculo do ICMS desonerado!";

namespace {
const Decimal kCem(100);

// Must run before F2 or F3, whose divisor 1 - a/100 is zero at 100 and negative above it.
void exigeAliquotaMenorQueCem(const Decimal& a) {
    if (a >= kCem) throw Exception(QString::fromUtf8(kAliquotaInvalida));
}
Resultado nada() { return {}; }
Resultado limpa() { return {Acao::Limpa, std::nullopt, 0}; }
Resultado define(const Decimal& v, int motivo) { return {Acao::Define, v, motivo}; }
Resultado defineComCodigo(const Decimal& v, int motivo) { return {Acao::DefineComCodigo, v, motivo}; }

Resultado comF2(const Entrada& e) {
    exigeAliquotaMenorQueCem(e.aliquota);
    return defineComCodigo(F2(e.aliquota, e.preco), MotivoOutros);
}
Resultado comF3(const Entrada& e) {
    exigeAliquotaMenorQueCem(e.aliquota);
    return defineComCodigo(F3(e.aliquota, e.preco, e.reducao), MotivoOutros);
}

// Deferral and reduction type decide between the two grossed-up formulas.
Resultado regraDR(const Entrada& e) {
    // Without both a deferral and a reduction type, only deferral 1 yields a value, through F2.
    // With both, F3 applies as long as the reduction is above zero.
    if (e.diferimento == 0 || e.tipoReducao < 1) return e.diferimento == 1 ? comF2(e) : limpa();
    return e.reducao <= Decimal(0) ? limpa() : comF3(e);
}

// Differs from regraDR when deferral and reduction type are not both present: instead of clearing,
// it marks the item. Deferral 1 supplies an F2 value; otherwise valor stays empty and Aplica keeps
// the item's own value, adding reason and code if it is above zero.
Resultado regraH(const Entrada& e) {
    if (e.diferimento != 0 && e.tipoReducao >= 1) return e.reducao <= Decimal(0) ? limpa() : comF3(e);
    Resultado r{Acao::MarcaValor, std::nullopt, MotivoOutros};
    if (e.diferimento == 1) {
        exigeAliquotaMenorQueCem(e.aliquota);
        r.valor = F2(e.aliquota, e.preco);
    }
    return r;
}

bool casoSuframaOuOrgaoPublico(const Entrada& e) {
    // Leaving on the last day of validity still counts. Operation "B" rules out only the SUFRAMA
    // half, so a public body still qualifies.
    const bool suframaValida = !e.suframa.trimmed().isEmpty() && e.validadeSuframa.isValid() && e.dataSaida.isValid() &&
                               e.dataSaida <= e.validadeSuframa && e.operacao != QLatin1String("B");
    return suframaValida || e.orgaoPublico == 1;
}
Resultado suframaOuOrgaoPublico(const Entrada& e) {
    // Reason 8 needs a blank SUFRAMA; any filled one gives 7, even when the public-body flag is
    // what let the item in.
    const int motivo = e.orgaoPublico == 1 && e.suframa.trimmed().isEmpty() ? MotivoOrgaoPublico : MotivoSuframa;
    return define(F1(e.aliquota, e.base), motivo);
}

bool beneficio(const Entrada& e) {
    // The callback comes last so that it runs only after the cheaper tests pass. An unset one
    // counts as no benefit, since calling an empty std::function would throw.
    return e.exigeBeneficio == 1 && e.aliquota > Decimal(0) && e.empresaPossuiBeneficio && e.empresaPossuiBeneficio();
}
} // namespace

// A rate of 18 on a base of 1000 gives 180.
Decimal F1(const Decimal& a, const Decimal& B) { return a / kCem * B; }
// A rate of 18 on a price of 82 gives 82 / 0.82 × 0.18 = 18, which is 18% of the grossed-up 100.
Decimal F2(const Decimal& a, const Decimal& P) { return P / (Decimal(1) - a / kCem) * (a / kCem); }
Decimal F3(const Decimal& a, const Decimal& P, const Decimal& r) {
    // With rate 20, price 80 and reduction 50, this is 0.9 × 80 / 0.8 - 80 = 10.
    return (Decimal(1) - a / kCem * (Decimal(1) - r / kCem)) * P / (Decimal(1) - a / kCem) - P;
}

Resultado Decide(const Entrada& e) {
    const QString& m = e.metodo;
    const bool metodoM = m == QLatin1String("METODO_M");
    const bool metodoH = m == QLatin1String("METODO_H");
    const bool metodoOP = m == QLatin1String("METODO_O") || m == QLatin1String("METODO_P");
    if (!metodoM && !metodoH && !metodoOP && m != QLatin1String("METODO_E")) return nada();
    // Tested before the benefit, so these exemptions give a value even when the note demands no
    // benefit.
    if ((metodoM || metodoH) && casoSuframaOuOrgaoPublico(e)) return suframaOuOrgaoPublico(e);
    if (metodoOP && !e.suframa.trimmed().isEmpty()) return nada();

    if (!beneficio(e)) return limpa();
    // METODO_M accepts any non-zero flag, the other methods only 1. When it fails, METODO_M falls
    // back to F1 without an adjustment code and the others leave the item alone.
    const bool resolucao = metodoM ? e.resolucaoSefaz33 != 0 : e.resolucaoSefaz33 == 1;
    if (!resolucao) return metodoM ? define(F1(e.aliquota, e.base), MotivoOutros) : nada();
    if (e.tipoTributacao == 1) return metodoH ? regraH(e) : regraDR(e);
    return comF2(e);
}

Resultado DecideAvulsa(const EntradaAvulsa& e) {
    const Decimal zero;
    const bool E = e.exigeBeneficio == 1;
    if (e.resolucaoSefaz33 == 0) {
        // Half-even rounding to cents: 250.50 at 1% is 2.505 and becomes 2.50, while 251.50 gives
        // 2.515 and becomes 2.52.
        if (E && e.total > zero) return {Acao::SoValor, (e.total * e.aliquota / kCem).rounded(2, core::Rounding::HalfEven), 0};
        return nada();
    }
    // Carries just the fields that the shared exemption test reads. Here an exempt item is left as
    // it is, whereas Decide gives it a value.
    Entrada isencao;
    isencao.suframa = e.suframa;
    isencao.dataSaida = e.dataSaida;
    isencao.validadeSuframa = e.validadeSuframa;
    isencao.operacao = e.operacao;
    isencao.orgaoPublico = e.orgaoPublico;
    if (casoSuframaOuOrgaoPublico(isencao) || e.total <= zero) return nada();
    const auto K = [&e] { return e.empresaPossuiBeneficio && e.empresaPossuiBeneficio(); };
    const auto grossa = [&e] {
        exigeAliquotaMenorQueCem(e.aliquota);
        return defineComCodigo(F2(e.aliquota, e.base), MotivoOutros);
    };
    if (e.tipoTributacao != 1) {
        if (!E || e.aliquota <= zero || !K()) return limpa();
        return e.resolucaoSefaz33 == 1 ? grossa() : nada();
    }
    if (!E || e.aliquota <= zero || !K()) return limpa();
    if (e.resolucaoSefaz33 != 1) return nada();
    if (e.diferimento != 0 || e.tipoReducao < 1) {
        if (e.diferimento == 1) return grossa();
        return {Acao::Zera, std::nullopt, 0};
    }
    if (e.reducao <= zero) return limpa();
    exigeAliquotaMenorQueCem(e.aliquota);
    const Decimal v = F3(e.aliquota, e.base, e.reducao);
    // A base of zero makes F3 zero, and the item is then zeroed instead of receiving a reason and
    // code.
    if (v > zero) return defineComCodigo(v, MotivoOutros);
    return {Acao::Zera, std::nullopt, 0};
}

Decimal BaseDesoneracaoAvulsa(const NotaDesoneracao& nota, const Decimal& total, const QString& unidade,
                              const Decimal& peso, const Decimal& quantidade, const Decimal& valorUnitario) {
    if (!nota.existe) return Decimal();
    if (nota.complemento || (nota.pontoVenda && !nota.cupom && nota.descontoValor == Decimal())) return total;
    // A unit of "kg" with weight 2.5 and price 10 gives 25; any other unit multiplies the
    // quantity.
    return (unidade.toUpper() == QLatin1String("KG") ? peso : quantidade) * valorUnitario;
}

// Define, DefineComCodigo and SoValor dereference valor, so a Resultado with one of these actions
// must carry a value.
void Aplica(const Resultado& r, db::DataSet& item, const QString& codigoAjuste, const char* campoValor) {
    db::Field& valor = item.fieldByName(campoValor);
    db::Field& motivo = item.fieldByName("MOTIVO_DESONERACAO_ICMS");
    db::Field& codigo = item.fieldByName("COD_AJUSTE_ICMS_DESONERADO");
    switch (r.acao) {
    case Acao::Nada:
        return;
    case Acao::Limpa:
        // A value that is null, zero or negative is left alone together with its reason and code;
        // Zera is the action that resets them unconditionally.
        if (valor.asDecimal() > Decimal(0)) {
            valor.setAsDecimal(Decimal(0));
            motivo.clear();
            codigo.clear();
        }
        return;
    case Acao::Define:
    case Acao::DefineComCodigo:
        valor.setAsDecimal(*r.valor);
        if (*r.valor > Decimal(0)) {
            motivo.setAsInteger(r.motivo);
            // An empty adjustment code is stored as null, not as an empty string.
            if (r.acao == Acao::DefineComCodigo)
                codigo.setValue(codigoAjuste.isEmpty() ? QVariant() : QVariant(codigoAjuste));
        }
        return;
    case Acao::SoValor:
        valor.setAsDecimal(*r.valor);
        return;
    case Acao::Zera:
        valor.setAsDecimal(Decimal(0));
        motivo.clear();
        codigo.clear();
        return;
    case Acao::MarcaValor:
        if (r.valor) valor.setAsDecimal(*r.valor);
        // Reads the field after the possible write above, so the test sees the new value when
        // there is one and the item's own otherwise.
        if (valor.asDecimal() > Decimal(0)) {
            motivo.setAsInteger(r.motivo);
            codigo.setValue(codigoAjuste.isEmpty() ? QVariant() : QVariant(codigoAjuste));
        }
        return;
    }
}

} // namespace zelta::desoneracao_icms
