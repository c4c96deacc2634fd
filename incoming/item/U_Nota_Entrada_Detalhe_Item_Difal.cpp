#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Difal.h"

#include "incoming/xmlimport/U_RegraImpostoEntrada.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <optional>

namespace zelta::item {

double CalcularDiferencialAliquota(const QVariant& aliquotaOrigem, const QVariant& aliquotaInterna, const QString& banco) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1757*/ ABS(NVL(:INTERNA, 0) - NVL(:ORIGEM, 0)) FROM DUAL"),
                             {{QStringLiteral("INTERNA"), aliquotaInterna}, {QStringLiteral("ORIGEM"), aliquotaOrigem}}, 0, banco)
        .toDouble();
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

TDifal CalcularDifal(const QString& forma, double valorMercadoria, double diferencial, double aliquotaOrigem,
                     double aliquotaInterna, bool liberaBase, double baseDigitada, const QString& banco) {
    TDifal r;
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

} // namespace zelta::item
