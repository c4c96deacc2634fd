#include "invoices/CalculoItemNotaAvulsa.h"

#include "edoc/RegrasTributacaoSaida.h"
#include "frame/Arredonda.h"
#include "frame/U_ZELTA.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"

namespace zelta::calculo_item_avulsa {

using core::Decimal;
using core::Rounding;

namespace {

const Decimal kZero(0);
const Decimal kCem(100);

Decimal dec(db::DataSet& d, const char* campo) {
    const db::Field& f = d.fieldByName(campo);
    return f.isNull() ? kZero : f.asDecimal();
}
void poe(db::DataSet& d, const char* campo, const Decimal& v) { d.fieldByName(campo).setAsDecimal(v); }
bool marcado(db::DataSet& d, const char* campo) { return dec(d, campo) != kZero; }

// Divides, giving 0 where the divisor is 0: a line or note without value has no share.
Decimal porcao(const Decimal& a, const Decimal& b) { return b == kZero ? kZero : a / b; }

bool porPeso(db::DataSet& item) {
    return item.fieldByName("CODIGO_UNIDADE_MEDIDA").asString().trimmed().toUpper() == QLatin1String("KG");
}

// The discount of the line by the field typed last. A line opened with a
// discount and recalculated before any discount field is typed keeps the
// discount it was stored with, read as the value when it has one.
void desconto(db::DataSet& item, const QString& campoDesconto, const Decimal& base, Decimal& percentual,
              Decimal& valor) {
    QString campo = campoDesconto;
    if (campo.isEmpty()) {
        if (dec(item, "DESCONTO_VALOR") > kZero)
            campo = QStringLiteral("VALOR");
        else if (dec(item, "DESCONTO_PERCENTUAL") > kZero)
            campo = QStringLiteral("PERC");
    }
    percentual = valor = kZero;
    if (campo == QLatin1String("VALOR")) {
        valor = dec(item, "DESCONTO_VALOR");
        if (valor > kZero) percentual = porcao(valor * kCem, base);
    } else if (campo == QLatin1String("PERC")) {
        percentual = dec(item, "DESCONTO_PERCENTUAL");
        if (percentual > kZero) valor = percentual * base / kCem;
    }
    poe(item, "DESCONTO_PERCENTUAL", percentual);
    poe(item, "DESCONTO_VALOR", valor);
}

Decimal reduzida(db::DataSet& item, const Decimal& cheia) {
    return cheia - RedondaValores(2, dec(item, "REDUCAO_BASE_ICMS") * cheia / kCem);
}

void diferimento(db::DataSet& item) {
    const Decimal diferido = dec(item, "ICMS_DIFERIDO");
    if (diferido > kZero) poe(item, "VALOR_ICMS_NFE", dec(item, "VALOR_ICMS_NFE") * (Decimal(1) - diferido / kCem));
}

// PIS or COFINS: the base is the net value unless it was typed.
void contribuicao(db::DataSet& item, const char* manual, const char* base, const char* aliquota, const char* valor,
                  const Decimal& liquido) {
    if (marcado(item, manual)) return;
    poe(item, base, liquido);
    poe(item, valor, dec(item, aliquota) * liquido / kCem);
}

void deducao(db::DataSet& item, bool icms, bool fecp, const char* manual, const char* base, const char* aliquota,
             const char* valor) {
    Decimal d;
    if (icms) d = d + dec(item, "VALOR_ICMS_NFE");
    if (fecp) d = d + dec(item, "VALOR_COMBATE_POBREZA");
    if (d <= kZero) return;
    if (!marcado(item, manual)) poe(item, base, dec(item, base) - d);
    poe(item, valor, dec(item, aliquota) * dec(item, base) / kCem);
}

// The destination base of an interstate sale to a final consumer, grossed up
// "por dentro" as the DIFAL itself does.
void baseDifal(db::DataSet& item, const Contexto& c, const Estado& e) {
    if (!(dec(item, "BASE_CALCULO_ICMS_UF_DESTINO") > kZero || dec(item, "ALIQ_ICMS_INTERNA_UF_DESTINO") > kZero) ||
        !c.quantidadesMudaram)
        return;
    poe(item, "BASE_CALCULO_ICMS_UF_DESTINO", e.v_base_cheia);
    if (c.indicador != 1 || c.consumidorFinal != 1) return;
    for (const char* campo : {"PERCENTUAL_COMBATE_POBREZA", "ALIQ_ICMS_INTERNA_UF_DESTINO"})
        if (item.fieldByName(campo).isNull()) poe(item, campo, kZero);
    const std::optional<Decimal> parte = tributacao_item_saida::ParteSemImpostoDifal(
        dec(item, "ALIQ_ICMS_INTERNA_UF_DESTINO"), dec(item, "PERCENTUAL_COMBATE_POBREZA"));
    if (!parte) return;
    poe(item, "BASE_CALCULO_ICMS_UF_DESTINO", (e.v_base_cheia - dec(item, "VALOR_ICMS_NFE")) / *parte);
}

} // namespace

Decimal RedondaValores(int casas, const Decimal& valor) { return Arredonda(casas, valor); }

int CasasMoeda(double codigoPaisEmpresa, double codigoIndiceNota, double moedaNacional) {
    return codigoPaisEmpresa == 5860 && codigoIndiceNota == moedaNacional ? 0 : 2;
}

Decimal ArredondaValorMoeda(const Decimal& valor, int casas) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT ROUND(:VALOR,:CASAS) VALOR_ARREDONDADO FROM DUAL"),
           {{QStringLiteral("VALOR"), valor.toVariant()}, {QStringLiteral("CASAS"), casas}});
    return q.fieldByName("VALOR_ARREDONDADO").asDecimal();
}

Decimal Truncar(const Decimal& valor) {
    const Decimal inteiro = valor.truncated(0);
    const Decimal fracao = valor - inteiro;
    const Decimal a = fracao * kCem + Decimal::parse(QStringLiteral("0.0001"));
    const Decimal centavos = a.truncated(0);
    const Decimal terceiro = ((a - centavos) * Decimal(10)).truncated(0);
    Decimal r = centavos / kCem + inteiro;
    if (terceiro >= Decimal(5)) r = r + Decimal::parse(QStringLiteral("0.01"));
    return r;
}

void CalculaISS(db::DataSet& item, bool notaServicoEletronica) {
    if (!notaServicoEletronica) return;
    const Decimal total = dec(item, "VALOR_TOTAL");
    poe(item, "BASE_CALCULO_ISS", total);
    const Decimal iss = dec(item, "ISS");
    poe(item, "VALOR_ISS", iss <= kZero ? kZero : iss / kCem * total);
}

void Valor_Total(db::DataSet& item, const Contexto& c, Estado& e) {
    auto moeda = [&](const Decimal& v) { return ArredondaValorMoeda(v, c.casasMoeda); };
    e.valorTotalProdutosNota = c.totalProdutosDetalhe;

    const Decimal quantidade = dec(item, "QUANTIDADE"), unitario = dec(item, "VALOR_UNITARIO");
    const bool agri = c.ramoAtividade == QLatin1String("AGRI");
    const Decimal bruto = !agri && porPeso(item) ? Truncar(dec(item, "PESO") * unitario) : quantidade * unitario;
    poe(item, "VALOR_TOTAL", bruto);

    Decimal percentual, valorDesconto;
    desconto(item, e.campoDesconto, bruto, percentual, valorDesconto);

    const Decimal liquido = bruto - valorDesconto;
    e.valorTotalProdutosNota = e.valorTotalProdutosNota + liquido - bruto;
    if (e.valorTotalProdutosNota == kZero) e.valorTotalProdutosNota = bruto;
    const Decimal parte = liquido == kZero ? kZero : porcao(liquido * kCem, e.valorTotalProdutosNota);
    const Decimal despesas = c.despesasNota * parte / kCem;

    const Decimal aliquotaIpi = dec(item, "IPI");
    const Decimal ipi =
        aliquotaIpi != kZero ? aliquotaIpi / kCem * (bruto + despesas - valorDesconto) : dec(item, "IPI_VALOR");
    poe(item, "VALOR_TOTAL", c.notaPdv != QLatin1String("0") ? bruto : liquido);

    const Decimal ipiIcms = c.somaIpiBaseIcms ? ipi : kZero;
    const Decimal cheia = liquido + despesas + ipiIcms;
    if (!c.complementar) {
        poe(item, "BASE_CALCULO_IPI", bruto + despesas - valorDesconto);
        poe(item, "IPI_VALOR", ipi);
        e.v_base_cheia = cheia;
        if (!marcado(item, "BASE_ICMS_MANUAL")) poe(item, "BASE_CALCULO_ICMS", reduzida(item, cheia));
        poe(item, "VALOR_ICMS_NFE", dec(item, "ICMS") * dec(item, "BASE_CALCULO_ICMS") / kCem);
        contribuicao(item, "BASE_PIS_MANUAL", "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", liquido);
        contribuicao(item, "BASE_COFINS_MANUAL", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS",
                     "VALOR_COFINS_NFE", liquido);
        baseDifal(item, c, e);
        diferimento(item);
    }

    const Decimal aliquotaIcms = dec(item, "ICMS");
    if (aliquotaIcms != kZero && (!c.complementar || bruto > kZero)) {
        Decimal iva;
        if (c.ivaVisivel) {
            const Decimal ivaCheia = liquido + despesas + ipi;
            iva = moeda(aliquotaIcms * reduzida(item, ivaCheia) / kCem);
        }
        if (marcado(item, "BASE_ICMS_MANUAL")) {
            poe(item, "VALOR_ICMS_NFE", moeda(dec(item, "BASE_CALCULO_ICMS") * aliquotaIcms) / kCem);
        } else {
            const Decimal r = reduzida(item, cheia);
            poe(item, "BASE_CALCULO_ICMS", moeda(r - iva));
            poe(item, "VALOR_ICMS_NFE", moeda(aliquotaIcms * r / kCem));
        }
        diferimento(item);
        e.v_base_cheia = cheia;
    } else if (aliquotaIcms == kZero) {
        poe(item, "VALOR_ICMS_NFE", kZero);
        if (!marcado(item, "BASE_ICMS_MANUAL")) poe(item, "BASE_CALCULO_ICMS", moeda(reduzida(item, cheia)));
        e.v_base_cheia = cheia;
    }

    const bool g = c.excecaoGrupo;
    deducao(item, g ? c.grupoIcmsPis : c.empresaIcmsPis, g ? c.grupoFecpPis : c.empresaFecpPis, "BASE_PIS_MANUAL",
            "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE");
    deducao(item, g ? c.grupoIcmsCofins : c.empresaIcmsCofins, g ? c.grupoFecpCofins : c.empresaFecpCofins,
            "BASE_COFINS_MANUAL", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE");
    poe(item, "DESPESAS_ACESSORIAS", despesas);
    if (c.monofasico) c.monofasico();
}

void Valor_Unitario(db::DataSet& item, const Contexto& c, Estado& e) {
    if (c.transferenciaIcms) return;
    const Decimal total = dec(item, "VALOR_TOTAL");
    Decimal percentual, valorDesconto;
    desconto(item, e.campoDesconto, total, percentual, valorDesconto);

    if (e.valorTotalProdutosNota == kZero) e.valorTotalProdutosNota = total;
    const Decimal parte = total == kZero ? kZero : porcao(total * kCem, e.valorTotalProdutosNota);
    const Decimal despesas = c.despesasNota * parte / kCem;

    const Decimal x = valorDesconto + total - despesas;
    const bool agri = c.ramoAtividade == QLatin1String("AGRI");
    if (!agri && porPeso(item)) {
        const Decimal peso = dec(item, "PESO");
        if (peso != kZero) poe(item, "VALOR_UNITARIO", Truncar(x / peso));
    } else {
        const Decimal quantidade = dec(item, "QUANTIDADE");
        if (quantidade != kZero) poe(item, "VALOR_UNITARIO", x / quantidade);
    }
    const Decimal aliquotaIpi = dec(item, "IPI");
    if (aliquotaIpi != kZero) poe(item, "IPI_VALOR", x * aliquotaIpi / kCem);
    poe(item, "DESPESAS_ACESSORIAS", despesas);
    CalculaISS(item, c.notaServicoEletronica);

    if (dec(item, "BASE_CALCULO_ICMS_UF_DESTINO") > kZero && c.quantidadesMudaram) {
        poe(item, "BASE_CALCULO_ICMS_UF_DESTINO", e.v_base_cheia);
        if (dec(item, "ALIQ_ICMS_INTERNA_UF_DESTINO") > kZero && dec(item, "VALOR_ICMS_INTER_UF_DESTINO") > kZero &&
            c.difal)
            c.difal();
    }
    if (c.monofasico) c.monofasico();
}

Desoneracao DesoneracaoBeneficio(const EntradaDesoneracao& e) {
    using A = Desoneracao::Acao;
    if (e.valorTotal <= kZero) return {};
    const Decimal a = e.aliquota / kCem, r = e.reducao / kCem;
    if (!e.beneficioAplicavel || a <= kZero) return {A::Limpa, kZero};
    if (!e.resolucao) return {};
    if (a >= Decimal(1)) return {A::Recusa, kZero};
    const Decimal isenta = e.base / (Decimal(1) - a) * a;
    if (e.tipoTributacao != 1) return {A::Marca, isenta};
    if (e.diferimento == 0 && e.tipoReducao > 0) {
        if (r <= kZero) return {A::Limpa, kZero};
        return {A::Marca, e.base * (Decimal(1) - a * (Decimal(1) - r)) / (Decimal(1) - a) - e.base};
    }
    return e.diferimento == 1 ? Desoneracao{A::Marca, isenta} : Desoneracao{A::Limpa, kZero};
}

namespace {

// 100 for a percentage above 2, else 1: the destination share is typed either way.
Decimal divisorDestino(const Decimal& destino) { return destino > Decimal(2) ? kCem : Decimal(1); }

void zeraCampos(db::DataSet& item, std::initializer_list<const char*> campos) {
    for (const char* c : campos) poe(item, c, kZero);
}

} // namespace

void AplicaParametrosMonofasico(db::DataSet& item, const QString& situacao, bool monofasica,
                                const ParametrosMonofasico& p) {
    const auto zera = [&] {
        zeraCampos(item, {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
                              "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
                              "PERCENTUAL_DESTINO"});
        item.fieldByName("MOTREDADREM").setAsInteger(9);
    };
    const QString digitos = situacao.right(2);
    if (!monofasica) {
        zera();
    } else if (digitos == QLatin1String("02")) {
        poe(item, "ICMS", p.adRem);
        zera();
    } else if (digitos == QLatin1String("15")) {
        poe(item, "ICMS", p.adRem - p.adRem * p.reducao / kCem);
        poe(item, "ADREMICMSRETEN", p.destino / divisorDestino(p.destino) * p.adRem);
        poe(item, "REDUCAO_BASE_ICMS", p.reducao);
        item.fieldByName("MOTREDADREM").setAsInteger(p.motivoReducao);
        poe(item, "PERCENTUAL_INDICE_MISTURA", p.indiceMistura);
        poe(item, "PERCENTUAL_DESTINO", p.destino);
        if (p.encontrado) item.fieldByName("CODIGO_PRODUTO_ANP").setValue(p.codigoAnp.isEmpty() ? QVariant() : QVariant(p.codigoAnp));
        zeraCampos(item, {"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (digitos == QLatin1String("53")) {
        poe(item, "ICMS", p.adRem);
        poe(item, "REDUCAO_BASE_ICMS", p.reducao);
        poe(item, "ICMS_DIFERIDO", p.diferido);
        zera();
    } else if (digitos == QLatin1String("61")) {
        poe(item, "ICMS", kZero);
        poe(item, "ADREMICMSRET", p.adRemRetido);
        item.fieldByName("MOTREDADREM").setAsInteger(9);
        zeraCampos(item, {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
                              "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    } else {
        zera();
    }
}

Decimal QuantidadeTributavel(const QString& unidadeLinha, const QString& unidadeTributavel, const Decimal& q) {
    const QString u = unidadeLinha.trimmed().toUpper(), t = unidadeTributavel.trimmed().toUpper();
    if (u == t) return q;
    if (t == QLatin1String("TON") && u == QLatin1String("KG")) return q > kZero ? q / Decimal(1000) : kZero;
    if (t == QLatin1String("G") && u == QLatin1String("KG")) return q > kZero ? q * Decimal(1000) : kZero;
    if (t == QLatin1String("KG") && u == QLatin1String("MC")) return kZero;
    return q;
}

void CalculaMonofasico(db::DataSet& item, const QString& situacao, const Decimal& q) {
    const auto r = [](const Decimal& v) { return RedondaValores(2, v); };
    const QString digitos = situacao.right(2);
    if (digitos == QLatin1String("02")) {
        poe(item, "BASE_CALCULO_ICMS", q);
        poe(item, "VALOR_ICMS_NFE", r(dec(item, "ICMS") * q));
    } else if (digitos == QLatin1String("15")) {
        const Decimal m = dec(item, "PERCENTUAL_INDICE_MISTURA") / kCem;
        const Decimal base = r(q - q * m);
        poe(item, "BASE_CALCULO_ICMS", base);
        poe(item, "VALOR_ICMS_NFE", r(dec(item, "ICMS") * base));
        // A blend of 100 % leaves no fuel of its own to divide by: nothing is subject to retention.
        const Decimal retencao = m >= Decimal(1) ? kZero : r(base / (Decimal(1) - m) * m);
        poe(item, "QBCMONORETEN", retencao);
        poe(item, "VICMSMONORETEN", r(dec(item, "ADREMICMSRETEN") * retencao));
        const QString anp = item.fieldByName("CODIGO_PRODUTO_ANP").asString().trimmed();
        if (anp == QLatin1String("420102004") || anp == QLatin1String("420102005") || anp == QLatin1String("420105001")) {
            const Decimal destino = dec(item, "PERCENTUAL_DESTINO");
            poe(item, "VICMSMONORETEN", dec(item, "VICMSMONORETEN") * destino / divisorDestino(destino));
        }
    } else if (digitos == QLatin1String("53")) {
        poe(item, "BASE_CALCULO_ICMS", q);
        const Decimal operacao = r(dec(item, "ICMS") * q);
        poe(item, "VICMSMONOOP", operacao);
        const Decimal diferido = dec(item, "ICMS_DIFERIDO");
        const Decimal valorDiferido = diferido <= kZero ? kZero : r(diferido / kCem * operacao);
        poe(item, "VICMSMONODIF", valorDiferido);
        poe(item, "VALOR_ICMS_NFE", r(operacao - valorDiferido));
    } else if (digitos == QLatin1String("61")) {
        poe(item, "BASE_CALCULO_ICMS", kZero);
        poe(item, "VALOR_ICMS_NFE", kZero);
        poe(item, "QBCMONORET", q);
        poe(item, "VICMSMONORET", r(dec(item, "ADREMICMSRET") * q));
    }
}

ResultadoDifal CalculaDifal(db::DataSet& item, const QString& formaGrupo, const DestinatarioDifal& d) {
    const auto r = [](const Decimal& v) { return RedondaValores(2, v); };
    QString forma = formaGrupo;
    const auto fim = [&](ResultadoDifal resultado) {
        if (dec(item, "VALOR_ICMS_INTER_UF_DESTINO") == kZero) forma = QStringLiteral("N");
        item.fieldByName("FORMA_CALCULO_DIFAL").setAsString(forma);
        return resultado;
    };
    if (dec(item, "PERCENTUAL_ICMS_INTER_PART") <= kZero) poe(item, "PERCENTUAL_ICMS_INTER_PART", kCem);
    const Decimal interna = dec(item, "ALIQ_ICMS_INTERNA_UF_DESTINO");
    if (interna <= kZero || dec(item, "ICMS") <= kZero) {
        zeraCampos(item, {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"});
        forma = QStringLiteral("N");
        item.fieldByName("FORMA_CALCULO_DIFAL").setAsString(forma);
        return ResultadoDifal::Calculado;
    }
    if (dec(item, "PERCENTUAL_COMBATE_POBREZA") <= kZero) poe(item, "PERCENTUAL_COMBATE_POBREZA", kZero);
    poe(item, "ALIQUOTA_ICMS_INTER", dec(item, "ICMS"));
    const bool consumidorContribuinte = d.indicador == 1 && d.consumidorFinal;
    const bool unica = d.naoContribuinte || (forma == QLatin1String("U") && consumidorContribuinte);
    const bool dupla = !unica && forma == QLatin1String("D") && consumidorContribuinte;
    const Decimal partilha = dec(item, "PERCENTUAL_ICMS_INTER_PART");
    const Decimal fundo = dec(item, "PERCENTUAL_COMBATE_POBREZA");
    const Decimal reducao = dec(item, "ALIQ_INT_REDUCAO_DEST_DIFAL");
    if (unica) {
        forma = QStringLiteral("U");
        Decimal base = dec(item, "BASE_CALCULO_ICMS");
        if (reducao > kZero) base = r(base - base * reducao / kCem);
        poe(item, "BASE_CALCULO_ICMS_UF_DESTINO", base);
        const Decimal q = r(interna / kCem * base) - dec(item, "VALOR_ICMS_NFE");
        poe(item, "VALOR_ICMS_INTER_UF_DESTINO", r(partilha / kCem * q));
        poe(item, "VALOR_ICMS_INTER_UF_REM", r((kCem - partilha) / kCem * q));
        poe(item, "VALOR_COMBATE_POBREZA", fundo <= kZero ? kZero : r(base * fundo / kCem));
        return fim(ResultadoDifal::Calculado);
    }
    if (dupla) {
        // The tax inside its own base cannot reach the whole base.
        const std::optional<Decimal> parte = tributacao_item_saida::ParteSemImpostoDifal(interna, fundo);
        if (!parte) return ResultadoDifal::RecusaTaxa;
        const Decimal total = dec(item, "VALOR_TOTAL");
        Decimal b = r(total - dec(item, "VALOR_ICMS_NFE"));
        if (reducao > kZero) b = r(b - reducao * b / kCem);
        const Decimal a = Decimal(1) - *parte;
        const Decimal base = r(b / *parte);
        poe(item, "BASE_CALCULO_ICMS_UF_DESTINO", base);
        const Decimal q = r(base * a) - r(dec(item, "ALIQUOTA_ICMS_INTER") * total / kCem);
        const Decimal valorFundo = fundo <= kZero ? kZero : r(total * fundo / kCem);
        poe(item, "VALOR_COMBATE_POBREZA", valorFundo);
        const Decimal destino = r(partilha * (q - valorFundo) / kCem);
        poe(item, "VALOR_ICMS_INTER_UF_DESTINO", destino);
        poe(item, "VALOR_ICMS_INTER_UF_REM", r(q - valorFundo - destino));
        return fim(ResultadoDifal::Calculado);
    }
    zeraCampos(item, {"BASE_CALCULO_ICMS_UF_DESTINO", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM",
                          "VALOR_COMBATE_POBREZA"});
    const bool semForma = forma.isEmpty() || forma == QLatin1String("N");
    forma = QStringLiteral("N");
    return fim(semForma ? ResultadoDifal::SemDifal : ResultadoDifal::Zerado);
}

} // namespace zelta::calculo_item_avulsa
