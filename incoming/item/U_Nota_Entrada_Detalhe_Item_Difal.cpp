/*
 * Works out the rate difference of an incoming item and how its value is shared out. The first
 * functions read the database `banco`: the difference of the two rates, the form of calculation,
 * then a base and value from the stored package. The result travels on as a TDifal, which
 * CalculaPartilha splits in memory between destination, origin and the poverty fund, with no query
 * of its own. The form chosen by RetornaFormaCalculoDifal steers both steps, "U" being the
 * fallback and the one form CalculaPartilha treats apart. BasesPisCofinsLiminar stands beside this
 * path and is plain arithmetic too.
 */
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Difal.h"

#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Valores.h"

#include "incoming/xmlimport/U_RegraImpostoEntrada.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <optional>

namespace zelta::item {

// ABS makes the order of the rates irrelevant to the result: 12 and 18 give 6, and so do 18 and
// 12. An origin rate higher than the internal one therefore still yields a positive difference.
double CalcularDiferencialAliquota(const QVariant& aliquotaOrigem, const QVariant& aliquotaInterna, const QString& banco) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ ABS(NVL(:INTERNA, 0) - NVL(:ORIGEM, 0)) FROM DUAL"),
                             {{QStringLiteral("INTERNA"), aliquotaInterna}, {QStringLiteral("ORIGEM"), aliquotaOrigem}}, 0, banco)
        .toDouble();
}

QString RetornaFormaCalculoDifal(const TChaveFormaDifal& c, const QString& banco) {
    // A row found decides, even when it holds no form.
    const auto forma = [&banco](const QString& sql, const QVariant& chave) -> std::optional<QString> {
        // The two kinds of nothing must stay apart: no row gives nullopt and lets the caller go on
        // to its next source, while a row with a blank form gives an empty text that ends the
        // search.
        db::Query q(banco);
        q.open(sql, {{QStringLiteral("CHAVE"), chave}});
        if (q.isEmpty()) return std::nullopt;
        return q.fields().value(0)->asString().trimmed();
    };
    // Both conditions must hold in the same configuration row: the automatic entry taxes have a
    // start and the unified note is active.
    const bool unificada = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA.CONFIG_ZELTA "
                                                            "WHERE INICIO_IMPOSTO_ENTRADA_AUTO IS NOT NULL "
                                                            "AND NVL(ATIVA_NOTA_ENTRADA_UNIFICADA, 0) > 0"),
                                             {}, 0, banco)
                               .toInt() > 0;
    if (unificada) {
        const TRetornaRegra regra = BuscarRegraImpostoEntradaICMS(c.categoria.toInt(), c.ufOrigem, c.ufDestino, c.natureza.toInt(),
                                                                 c.enquadramento.toInt(), c.classificacaoFiscal.toInt(), c.dataEntrada);
        // The first value of the rule is its key in PARAMETRO_IMP_ENT_ICMS. Zero or less means no
        // rule applied, and the answer is "U" at once: in this mode the classification and the
        // supplier are not consulted.
        if (regra.value(0).toDouble() <= 0) return QStringLiteral("U");
        return forma(QStringLiteral("SELECT /*PRG #1757*/ DIFAL_FORMA_CALCULO FROM ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS "
                                    "WHERE ID_PARAMETRO_IMP_ENT_ICMS = :CHAVE"),
                     regra.value(0))
            .value_or(QStringLiteral("U"));
    }
    // The exception flag sits in the WHERE, so a classification without it returns no row and the
    // supplier decides below. Moving the flag out of the query would let an ordinary
    // classification override the supplier.
    if (const auto daClassificacao = forma(QStringLiteral("SELECT /*PRG #1757*/ FORMA_CALCULO_DIFAL FROM ZELTA_FIS.CLASSIFICACAO_FISCAL "
                                                          "WHERE ID_CLASSIFICACAO_FISCAL = :CHAVE AND POSSUI_EXCECAO_REGRA_DIFAL = 1"),
                                           c.classificacaoFiscal))
        return *daClassificacao;
    return forma(QStringLiteral("SELECT /*PRG #1757*/ FORMA_CALCULO_DIFAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CHAVE"),
                 c.fornecedor)
        .value_or(QStringLiteral("U"));
}

TDifal CalcularDifal(const QString& forma, double valorMercadoria, double diferencial, double aliquotaOrigem,
                     double aliquotaInterna, bool liberaBase, double baseDigitada, const QString& banco) {
    TDifal r;
    // The places in the SQL text decide which argument the package receives, not the order of the
    // bind list. The two calls here place their arguments differently, so a change to one text
    // cannot be copied to the other.
    r.base = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA(:FORMA, "
                                              ":VALOR, :DIFERENCIAL, :ORIGEM, :INTERNA, :LIBERA, :BASE) FROM DUAL"),
                               {{QStringLiteral("FORMA"), forma},
                                {QStringLiteral("VALOR"), valorMercadoria},
                                {QStringLiteral("DIFERENCIAL"), diferencial},
                                {QStringLiteral("ORIGEM"), aliquotaOrigem},
                                {QStringLiteral("INTERNA"), aliquotaInterna},
                                {QStringLiteral("LIBERA"), liberaBase ? 1 : 0},
                                {QStringLiteral("BASE"), baseDigitada}},
                               0, banco)
                 .toDouble();
    r.valor = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA(:FORMA, "
                                               ":VALOR, :BASE, :DIFERENCIAL, :INTERNA, :ORIGEM) FROM DUAL"),
                                {{QStringLiteral("FORMA"), forma},
                                 {QStringLiteral("VALOR"), valorMercadoria},
                                 {QStringLiteral("BASE"), r.base},
                                 {QStringLiteral("DIFERENCIAL"), diferencial},
                                 {QStringLiteral("INTERNA"), aliquotaInterna},
                                 {QStringLiteral("ORIGEM"), aliquotaOrigem}},
                                0, banco)
                  .toDouble();
    return r;
}

bool MarcarAutoDifal(const QVariant& empresa, const QString& banco) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0) FROM ZELTA_MAT.PARAMETRO_MATERIAIS "
                                            "WHERE CODIGO_EMPRESA = :EMPRESA"),
                             {{QStringLiteral("EMPRESA"), empresa}}, 0, banco)
               .toInt() > 0;
}

// Hands back the stored number itself, not a yes or no; an empty column reads as 0.
int BuscaLiminarExcluirIcmsBasePis(const QVariant& fornecedor, const QString& banco) {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ NVL(LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) FROM ZELTA_MAT.FORNECEDOR "
                              "WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
               {{QStringLiteral("CODIGO_FORNECEDOR"), fornecedor}}, 0, banco)
        .toInt();
}

// Each tax deducts by its own pair of flags. With g 1000, ICMS 180 and fund 20, a PIS that deducts
// both gets 800 while a COFINS that deducts only the ICMS gets 820. Deductions larger than g give
// 0, never a negative base.
TBasesPisCofins BasesPisCofinsLiminar(double g, double icmsDestacado, double pobreza, const TDeducoesPisCofins& deduz) {
    const auto base = [&](bool icms, bool fundo) {
        return std::max(0.0, g - (icms ? icmsDestacado : 0) - (fundo ? pobreza : 0));
    };
    return {base(deduz.icmsPis, deduz.pobrezaPis), base(deduz.icmsCofins, deduz.pobrezaCofins)};
}

TPartilhaDifal CalculaPartilha(const QString& forma, double base, double destino, double interestadual, double partilha,
                               double reducao, double pobreza, const TDifal& difal) {
    // Two decimals, halves to the even neighbour.
    const auto rt = [](double v) { return RedondaValores(v, 2); };
    TPartilhaDifal r;
    const double icmsOrigem = rt(interestadual * base / 100);
    // Form "U" keeps the DIFAL base as it came and takes the fund on top, without lowering the
    // shared difference. A reduction recomputes it: base 1000, reduction 10, destination 18 and
    // origin ICMS 120 give a reduced base of 900 and a difference of 162 - 120 = 42. baseDestino
    // still reports the unreduced 1000.
    if (forma == QLatin1String("U")) {
        r.baseDestino = difal.base;
        double baseReduzida = difal.base, diferenca = difal.valor;
        if (reducao > 0) {
            baseReduzida = Redonda(difal.base - reducao * difal.base / 100, 2);
            diferenca = rt(destino / 100 * baseReduzida) - icmsOrigem;
        }
        r.valorDestino = rt(partilha / 100 * diferenca);
        r.valorInicio = rt(diferenca * (100 - partilha) / 100);
        r.valorPobreza = pobreza > 0 ? rt(pobreza / 100 * baseReduzida) : 0;
        return r;
    }
    double diferenca = difal.valor;
    if (reducao <= 0 && pobreza <= 0) {
        r.baseDestino = difal.base;
    } else {
        // The origin ICMS is taken out and the destination rate, fund included, is grossed up in.
        // Base 1000 at 12 % leaves 880; destination 18 plus fund 2 gives 880 / 0.80 = 1100, and
        // the difference is 220 - 120 = 100.
        double semIcms = rt(base - icmsOrigem);
        if (reducao > 0) semIcms = rt(semIcms - reducao * semIcms / 100);
        double aliquota = (pobreza + destino) / 100;
        // When only the fund pushes the rate to 100 % or beyond, it is dropped so that a divisor
        // remains: 99 + 2 falls back to 0.99.
        if (aliquota >= 1 && destino < 100) aliquota = destino / 100;
        // A rate of 100 % or more leaves nothing to gross up by.
        const double divisor = 1 - aliquota;
        r.baseDestino = divisor > 0 ? rt(semIcms / divisor) : 0;
        diferenca = rt(aliquota * r.baseDestino) - icmsOrigem;
    }
    r.valorPobreza = pobreza > 0 ? rt(pobreza / 100 * base) : 0;
    r.valorDestino = rt((diferenca - r.valorPobreza) * partilha / 100);
    // The origin share is the remainder, not a percentage of its own, so that fund, destination
    // and origin add up to the difference with no cent lost to rounding.
    r.valorInicio = rt(diferenca - r.valorPobreza - r.valorDestino);
    return r;
}

} // namespace zelta::item
