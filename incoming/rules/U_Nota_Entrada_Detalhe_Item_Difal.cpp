#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Difal.h"

#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"

#include "incoming/rules/U_RegraImpostoEntrada.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <algorithm>
#include <optional>

namespace zelta::item {

using core::Decimal;

core::Decimal CalcularDiferencialAliquota(const QVariant& aliquotaOrigem, const QVariant& aliquotaInterna,
                                          const QString& banco) {
    return db::values::toDecimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ ABS(NVL(:INTERNA, 0) - NVL(:ORIGEM, 0)) FROM DUAL"),
        {{QStringLiteral("INTERNA"), aliquotaInterna}, {QStringLiteral("ORIGEM"), aliquotaOrigem}}, 0, banco));
}

QString RetornaFormaCalculoDifal(const TChaveFormaDifal& c, const QString& banco) {
    // A row found decides, even when it holds no form.
    const auto forma = [&banco](const QString& sql, const QVariant& chave) -> std::optional<QString> {
        db::Query q(banco);
        q.open(sql, {{QStringLiteral("CHAVE"), chave}});
        if (q.isEmpty()) return std::nullopt;
        return q.fields().value(0)->asString().trimmed();
    };
    const bool unificada = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ COUNT(*) FROM ZELTA.CONFIG_ZELTA "
                                                            "WHERE INICIO_IMPOSTO_ENTRADA_AUTO IS NOT NULL "
                                                            "AND NVL(ATIVA_NOTA_ENTRADA_UNIFICADA, 0) > 0"),
                                             {}, 0, banco)
                               .toInt() > 0;
    if (unificada) {
        const TRetornaRegra regra = BuscarRegraImpostoEntradaICMS(c.categoria.toInt(), c.ufOrigem, c.ufDestino, c.natureza.toInt(),
                                                                 c.enquadramento.toInt(), c.classificacaoFiscal.toInt(), c.dataEntrada);
        if (regra.value(0).toDouble() <= 0) return QStringLiteral("U");
        return forma(QStringLiteral("SELECT /*PRG #1757*/ DIFAL_FORMA_CALCULO FROM ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS "
                                    "WHERE ID_PARAMETRO_IMP_ENT_ICMS = :CHAVE"),
                     regra.value(0))
            .value_or(QStringLiteral("U"));
    }
    if (const auto daClassificacao = forma(QStringLiteral("SELECT /*PRG #1757*/ FORMA_CALCULO_DIFAL FROM ZELTA_FIS.CLASSIFICACAO_FISCAL "
                                                          "WHERE ID_CLASSIFICACAO_FISCAL = :CHAVE AND POSSUI_EXCECAO_REGRA_DIFAL = 1"),
                                           c.classificacaoFiscal))
        return *daClassificacao;
    return forma(QStringLiteral("SELECT /*PRG #1757*/ FORMA_CALCULO_DIFAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CHAVE"),
                 c.fornecedor)
        .value_or(QStringLiteral("U"));
}

TDifal CalcularDifal(const QString& forma, const Decimal& valorMercadoria, const Decimal& diferencial,
                     const Decimal& aliquotaOrigem, const Decimal& aliquotaInterna, bool liberaBase,
                     const Decimal& baseDigitada, const QString& banco) {
    TDifal r;
    r.base = db::values::toDecimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA(:FORMA, "
                       ":VALOR, :DIFERENCIAL, :ORIGEM, :INTERNA, :LIBERA, :BASE) FROM DUAL"),
        {{QStringLiteral("FORMA"), forma},
         {QStringLiteral("VALOR"), valorMercadoria.toVariant()},
         {QStringLiteral("DIFERENCIAL"), diferencial.toVariant()},
         {QStringLiteral("ORIGEM"), aliquotaOrigem.toVariant()},
         {QStringLiteral("INTERNA"), aliquotaInterna.toVariant()},
         {QStringLiteral("LIBERA"), liberaBase ? 1 : 0},
         {QStringLiteral("BASE"), baseDigitada.toVariant()}},
        0, banco));
    r.valor = db::values::toDecimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA(:FORMA, "
                       ":VALOR, :BASE, :DIFERENCIAL, :INTERNA, :ORIGEM) FROM DUAL"),
        {{QStringLiteral("FORMA"), forma},
         {QStringLiteral("VALOR"), valorMercadoria.toVariant()},
         {QStringLiteral("BASE"), r.base.toVariant()},
         {QStringLiteral("DIFERENCIAL"), diferencial.toVariant()},
         {QStringLiteral("INTERNA"), aliquotaInterna.toVariant()},
         {QStringLiteral("ORIGEM"), aliquotaOrigem.toVariant()}},
        0, banco));
    return r;
}

bool MarcarAutoDifal(const QVariant& empresa, const QString& banco) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(MARCAR_AUTO_NOTA_ENTRADA_DIFAL, 0) FROM ZELTA_MAT.PARAMETRO_MATERIAIS "
                                            "WHERE CODIGO_EMPRESA = :EMPRESA"),
                             {{QStringLiteral("EMPRESA"), empresa}}, 0, banco)
               .toInt() > 0;
}

int BuscaLiminarExcluirIcmsBasePis(const QVariant& fornecedor, const QString& banco) {
    return db::Query::scalar(
               QStringLiteral("SELECT /*PRG #1757*/ NVL(LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) FROM ZELTA_MAT.FORNECEDOR "
                              "WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
               {{QStringLiteral("CODIGO_FORNECEDOR"), fornecedor}}, 0, banco)
        .toInt();
}

TBasesPisCofins BasesPisCofinsLiminar(const Decimal& g, const Decimal& icmsDestacado, const Decimal& pobreza,
                                      const TDeducoesPisCofins& deduz) {
    const auto base = [&](bool icms, bool fundo) {
        return std::max(Decimal(), g - (icms ? icmsDestacado : Decimal()) - (fundo ? pobreza : Decimal()));
    };
    return {base(deduz.icmsPis, deduz.pobrezaPis), base(deduz.icmsCofins, deduz.pobrezaCofins)};
}

namespace {

QVariant valorItem(db::Query& item, const char* campo) {
    const db::Field* f = item.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

Decimal decimalItem(db::Query& item, const char* campo) { return db::values::toDecimal(valorItem(item, campo)); }

// Writes only a value that differs (an empty field counts as 0).
void poeItem(db::Query& item, const char* campo, const Decimal& valor) {
    db::Field* f = item.findField(QString::fromLatin1(campo));
    if (f && (f->isNull() ? Decimal() : f->asDecimal()) != valor) f->setAsDecimal(valor);
}

} // namespace

void RecalculaPisCofinsItem(db::Query& item, const TNotaPisCofins& nota, bool atualizaBase, bool atualizaValorPis,
                            bool atualizaValorCofins) {
    const QString banco = item.databaseName();
    const Decimal m = decimalItem(item, "VALOR_MERCADORIA");
    const Decimal f = decimalItem(item, "VALOR_FRETE");
    const Decimal d = nota.creditoCiap ? Decimal() : decimalItem(item, "DESPESAS_ACESSORIAS");
    const Decimal n = nota.creditoCiap ? Decimal() : decimalItem(item, "DESCONTO_NOTA");
    // The discount always comes off the PIS/COFINS bases.
    if (atualizaBase && !nota.complemento) {
        poeItem(item, "BASE_CALCULO_PIS", d + m - n + f);
        poeItem(item, "BASE_CALCULO_COFINS", d + m - n + f);
    }
    const Decimal destacado = decimalItem(item, "VALOR_ICMS_DESTACADO_NFE");
    if (destacado > 0 && BuscaLiminarExcluirIcmsBasePis(nota.fornecedor, banco) == 1) {
        TDeducoesPisCofins deduz;
        if (valorItem(item, "POSSUI_EXCECAO_BASE_PIS_COFINS").toInt() == 1) {
            deduz = {valorItem(item, "DEDUZ_ICMS_BASE_PIS").toInt() == 1,
                     valorItem(item, "DEDUZ_ICMS_BASE_COFINS").toInt() == 1,
                     valorItem(item, "DEDUZ_FECP_BASE_PIS").toInt() == 1,
                     valorItem(item, "DEDUZ_FECP_BASE_COFINS").toInt() == 1};
        } else {
            db::Query e(banco);
            e.open(QStringLiteral("SELECT /*PRG #1757*/ NVL(DEDUZ_ICMS_PIS, 0) A, NVL(DEDUZ_ICMS_COFINS, 0) B, "
                                  "NVL(DEDUZ_FECP_BASE_PIS, 0) C, NVL(DEDUZ_FECP_BASE_COFINS, 0) D "
                                  "FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                   {{QStringLiteral("CODIGO_EMPRESA"), nota.empresa}});
            if (!e.isEmpty())
                deduz = {e.fieldByName("A").asInteger() == 1, e.fieldByName("B").asInteger() == 1,
                         e.fieldByName("C").asInteger() == 1, e.fieldByName("D").asInteger() == 1};
        }
        const TBasesPisCofins bases =
            BasesPisCofinsLiminar(m + d - n + f, destacado, decimalItem(item, "DIFAL_VALOR_COMBATE_POBREZA"), deduz);
        poeItem(item, "BASE_CALCULO_PIS", bases.pis);
        poeItem(item, "BASE_CALCULO_COFINS", bases.cofins);
    }
    const int tipo = db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM "
                                                      "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                                      "WHERE CODIGO_SITUACAO_PIS_COFINS = :S"),
                                       {{QStringLiteral("S"), valorItem(item, "SITUACAO_TRIBUTARIA_PIS")}}, 0, banco)
                         .toInt();
    if (tipo != 1 && tipo != 3) {
        for (const char* c : {"ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            poeItem(item, c, Decimal());
        return;
    }
    if (atualizaValorPis)
        poeItem(item, "VALOR_PIS_NFE",
                decimalItem(item, "ALIQUOTA_PERCENTUAL_PIS") * decimalItem(item, "BASE_CALCULO_PIS") / 100);
    if (atualizaValorCofins) {
        if (destacado == 0) poeItem(item, "BASE_CALCULO_COFINS", decimalItem(item, "BASE_CALCULO_PIS"));
        poeItem(item, "VALOR_COFINS_NFE",
                decimalItem(item, "ALIQUOTA_PERCENTUAL_COFINS") * decimalItem(item, "BASE_CALCULO_COFINS") / 100);
    }
}

TPartilhaDifal CalculaPartilha(const QString& forma, const Decimal& base, const Decimal& destino,
                               const Decimal& interestadual, const Decimal& partilha, const Decimal& reducao,
                               const Decimal& pobreza, const TDifal& difal) {
    // Two decimals, halves to the even neighbour.
    const auto rt = [](const Decimal& v) { return RedondaValores(v, 2); };
    TPartilhaDifal r;
    const Decimal icmsOrigem = rt(interestadual * base / 100);
    if (forma == QLatin1String("U")) {
        r.baseDestino = difal.base;
        Decimal baseReduzida = difal.base, diferenca = difal.valor;
        if (reducao > 0) {
            baseReduzida = Redonda(difal.base - reducao * difal.base / 100, 2);
            diferenca = rt(destino / 100 * baseReduzida) - icmsOrigem;
        }
        r.valorDestino = rt(partilha / 100 * diferenca);
        r.valorInicio = rt(diferenca * (100 - partilha) / 100);
        r.valorPobreza = pobreza > 0 ? rt(pobreza / 100 * baseReduzida) : Decimal();
        return r;
    }
    Decimal diferenca = difal.valor;
    if (reducao <= 0 && pobreza <= 0) {
        r.baseDestino = difal.base;
    } else {
        Decimal semIcms = rt(base - icmsOrigem);
        if (reducao > 0) semIcms = rt(semIcms - reducao * semIcms / 100);
        Decimal aliquota = (pobreza + destino) / 100;
        if (aliquota >= 1 && destino < 100) aliquota = destino / 100;
        // A rate of 100 % or more leaves nothing to gross up by.
        const Decimal divisor = 1 - aliquota;
        r.baseDestino = divisor > 0 ? rt(semIcms / divisor) : Decimal();
        diferenca = rt(aliquota * r.baseDestino) - icmsOrigem;
    }
    r.valorPobreza = pobreza > 0 ? rt(pobreza / 100 * base) : Decimal();
    r.valorDestino = rt((diferenca - r.valorPobreza) * partilha / 100);
    r.valorInicio = rt(diferenca - r.valorPobreza - r.valorDestino);
    return r;
}

} // namespace zelta::item
