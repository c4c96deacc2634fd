#include "incoming/item/U_Nota_Entrada_Item_Cfop.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::item {

using core::Decimal;

namespace {

bool exterior(const TNotaCfop& n) { return n.ufParte.trimmed() == QLatin1String("EX"); }
bool mesmoEstado(const TNotaCfop& n) { return n.ufEmpresa.trimmed() == n.ufParte.trimmed(); }

} // namespace

QString RecusaNaturezaCfop(const QString& tipoNatureza, const TNotaCfop& n) {
    if (n.ehFrete != 0 || n.pais == 5860) return {};
    const QString tipo = tipoNatureza.trimmed();
    if (mesmoEstado(n) && tipo != QLatin1String("DE"))
        return QStringLiteral("Não pode utilizar este CFOP, pois não é de Dentro do Estado!");
    if (exterior(n) && tipo != QLatin1String("EI"))
        return QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
    if (!mesmoEstado(n) && !exterior(n) && tipo != QLatin1String("FE"))
        return QStringLiteral("Não pode utilizar este CFOP, pois não é Fora do Estado!");
    return {};
}

QString TipoNaturezaPesquisa(const TNotaCfop& n) {
    if (n.ehFrete == 1) return {};
    if (mesmoEstado(n)) return QStringLiteral("DE");
    return exterior(n) ? QStringLiteral("EI") : QStringLiteral("FE");
}

bool AbaDifalVisivel(const QString& cfop, bool cteDifal) {
    const QString t = cfop.trimmed();
    return cteDifal || (!t.isEmpty() && (t.at(0) == QLatin1Char('2') || t.at(0) == QLatin1Char('3')));
}

std::optional<TCreditoCfop> BuscaCreditoCfop(const QVariant& cfop, const QString& banco) {
    db::Query q(banco);
    q.open(QStringLiteral("SELECT /*PRG #1757*/ B.CODIGO_BASE_CREDITO, "
                          "(SELECT D.DESCRICAO FROM ZELTA_FIS.BASE_CREDITO_PIS_COFINS D WHERE D.CODIGO_CREDITO = "
                          "B.CODIGO_BASE_CREDITO) "
                          "DESCRICAO_BASE_CREDITO, T.CODIGO_TIPO_CREDITO, "
                          "(SELECT D.DESCRICAO FROM ZELTA_FIS.TIPO_CREDITO_PIS_COFINS D WHERE D.CODIGO_CREDITO = "
                          "T.CODIGO_TIPO_CREDITO) "
                          "DESCRICAO_TIPO_CREDITO "
                          "FROM (SELECT MIN(CODIGO_BASE_CREDITO) CODIGO_BASE_CREDITO FROM ZELTA_FIS.BASE_CREDITO_CFOP "
                          "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP) B, "
                          "(SELECT MIN(CODIGO_TIPO_CREDITO) CODIGO_TIPO_CREDITO FROM ZELTA_FIS.TIPO_CREDITO_CFOP "
                          "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP) T"),
           {{QStringLiteral("CFOP"), cfop}});
    if (q.isEmpty()) return std::nullopt;
    TCreditoCfop c{q.fieldByName("CODIGO_BASE_CREDITO").value(), q.fieldByName("DESCRICAO_BASE_CREDITO").value(),
                   q.fieldByName("CODIGO_TIPO_CREDITO").value(), q.fieldByName("DESCRICAO_TIPO_CREDITO").value()};
    if (c.base.isNull() || c.tipo.isNull()) return std::nullopt;
    return c;
}

QString MsgParametrizacaoCredito(const QVariant& cfop) {
    return QStringLiteral(
               "É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de "
               "Operação, para o CFOP %1! Por favor, verifique!")
        .arg(cfop.toString());
}

Decimal BuscaAliquotaObservacaoImposto(int imposto, const QVariant& cfop, const QVariant& empresa,
                                       const QString& banco) {
    // A missing rate counts as none; a failing lookup is reported, not read as none.
    return db::values::toDecimal(db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ ALIQUOTA FROM ZELTA_MAT.OBSERVACAO_IMPOSTO "
                       "WHERE SEQUENCIAL_NATUREZA_OPERACAO = :CFOP AND CODIGO_TIPO_IMPOSTO = :IMPOSTO "
                       "AND NVL(CODIGO_EMPRESA, :CODIGO_EMPRESA) = :CODIGO_EMPRESA"),
        {{QStringLiteral("CFOP"), cfop},
         {QStringLiteral("IMPOSTO"), imposto},
         {QStringLiteral("CODIGO_EMPRESA"), empresa}},
        0, banco));
}

Decimal BuscaAliquotaPisCofins(const QVariant& material, const QVariant& cfop, const QVariant& empresa, int imposto,
                               const QString& banco) {
    // Without a classification the credit is the observation's alone; a failing lookup is reported.
    const Decimal presumido =
        db::values::toDecimal(db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1757*/ NVL(CP.CREDITO_PRESUMIDO_PIS_COFINS, CM.CREDITO_PRESUMIDO_PIS_COFINS) "
                           "FROM ZELTA_MAT.MATERIAL M "
                           "LEFT JOIN ZELTA_VEN.PRODUTO P ON P.CODIGO_PRODUTO = TO_CHAR(M.CODIGO_MATERIAL) "
                           "LEFT JOIN ZELTA_FIS.CLASSIFICACAO_FISCAL CP ON CP.ID_CLASSIFICACAO_FISCAL = "
                           "P.ID_CLASSIFICACAO_FISCAL "
                           "LEFT JOIN ZELTA_FIS.CLASSIFICACAO_FISCAL CM ON CM.ID_CLASSIFICACAO_FISCAL = "
                           "M.ID_CLASSIFICACAO_FISCAL "
                           "WHERE M.CODIGO_MATERIAL = :MATERIAL"),
            {{QStringLiteral("MATERIAL"), material}}, 0, banco)) /
        100;
    const Decimal observacao = BuscaAliquotaObservacaoImposto(imposto, cfop, empresa, banco) / 100;
    return presumido > 0 ? presumido * observacao : observacao;
}

} // namespace zelta::item
