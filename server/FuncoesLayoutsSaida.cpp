#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// A function whose value is the first column of `sql` run with :P1 (and :P2,
// :P3) bound to its arguments; null when there is no row.
Routine consulta(const char* nome, QList<SqlType::Kind> argumentos, SqlType retorno, const char* sql) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Function;
    for (int i = 0; i < argumentos.size(); ++i)
        r.params.append({QStringLiteral("P%1").arg(i + 1), db::ParamDirection::In, SqlType::of(argumentos[i])});
    r.returnType = retorno;
    const QString texto = QString::fromLatin1(sql);
    const int n = int(argumentos.size());
    r.body = [texto, n](RoutineCall& call) -> QVariant {
        db::Params p;
        for (int i = 0; i < n; ++i)
            p.append(db::Param{QStringLiteral("P%1").arg(i + 1), call.args.value(i), db::FieldType::Unknown, db::ParamDirection::In});
        const db::Result r = call.connection.execute(texto, p);
        return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    };
    return r;
}

// Sum of a column of the invoice's taxation rows of one tax type and taxation type.
#define SOMA_TRIBUTACAO(coluna, imposto, tributacao)                                                        \
    "SELECT NVL(SUM(" coluna "), 0) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :P1 "    \
    "   AND CODIGO_TIPO_IMPOSTO = " imposto " AND CODIGO_TIPO_TRIBUTACAO = " tributacao

} // namespace

// Server functions the outgoing- and stand-alone-invoice layouts' queries call,
// over the invoice's taxation rows (ZELTA_FIS.TRIBUTACAO_SAIDA):
//  ZELTA_VEN.CODIGO_NATUREZA / DESCRICAO_NATUREZA(invoice): the nature of its
//    ICMS rows (the lowest code when there are several) and that nature's description.
//  ZELTA_FIS.BASE_ICMS, VALOR_ICMS, ALIQUOTA_ICMS(invoice): ICMS (tax type 1,
//    taxation 1) base, value and highest rate; BASE_ICMS_SUBSTITUICAO and
//    VALOR_ICMS_SUBSTITUICAO: the ICMS rows of taxation type 2 (substitution).
//  ZELTA_FIS.VALOR_IPI(invoice): the IPI rows' value (tax type 2); when it is 0
//    the invoice's stored VALOR_IPI.
//  ZELTA_PCP.NUMERO_CONTRATO(invoice): the contract of the sales order whose
//    export containers carry the invoice's order; null for a domestic sale.
//  ZELTA.FORMATA_RG_INSCRICAO(registration, person type, state): the
//    registration trimmed and in capitals, "ISENTO" when it is empty.
//  ZELTA_VEN.PKG_ITEM_SAIDA_PRODUTO.LOTE_COMPRA(invoice item): the purchase
//    batches of the item's order item (ITEM_PEDIDO_LOTE), as "Lote(s): " and
//    the batch ids in order, separated by ", "; null without batches.
void registerFuncoesLayoutsSaida(RoutineRegistry& registry) {
    const SqlType numero = SqlType::of(SqlType::Number);
    registry.add(consulta("ZELTA_VEN.CODIGO_NATUREZA", {SqlType::Number}, numero,
                          "SELECT MIN(CODIGO_NATUREZA_OPERACAO) FROM ZELTA_FIS.TRIBUTACAO_SAIDA "
                          " WHERE SEQUENCIAL_NOTA_SAIDA = :P1 AND CODIGO_TIPO_IMPOSTO = 1"));
    registry.add(consulta("ZELTA_VEN.DESCRICAO_NATUREZA", {SqlType::Number}, SqlType::text(200),
                          "SELECT N.DESCRICAO FROM ZELTA_MAT.NATUREZA_OPERACAO N "
                          " WHERE N.CODIGO_NATUREZA_OPERACAO = (SELECT MIN(CODIGO_NATUREZA_OPERACAO) FROM ZELTA_FIS.TRIBUTACAO_SAIDA "
                          "                                      WHERE SEQUENCIAL_NOTA_SAIDA = :P1 AND CODIGO_TIPO_IMPOSTO = 1)"));
    registry.add(consulta("ZELTA_FIS.BASE_ICMS", {SqlType::Number}, SqlType::number(15, 2), SOMA_TRIBUTACAO("BASE_CALCULO", "1", "1")));
    registry.add(consulta("ZELTA_FIS.VALOR_ICMS", {SqlType::Number}, SqlType::number(15, 2), SOMA_TRIBUTACAO("IMPOSTO_DEBITADO", "1", "1")));
    registry.add(consulta("ZELTA_FIS.ALIQUOTA_ICMS", {SqlType::Number}, numero,
                          "SELECT NVL(MAX(ALIQUOTA), 0) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :P1 "
                          "   AND CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1"));
    registry.add(consulta("ZELTA_FIS.BASE_ICMS_SUBSTITUICAO", {SqlType::Number}, SqlType::number(15, 2),
                          SOMA_TRIBUTACAO("BASE_CALCULO", "1", "2")));
    registry.add(consulta("ZELTA_FIS.VALOR_ICMS_SUBSTITUICAO", {SqlType::Number}, SqlType::number(15, 2),
                          SOMA_TRIBUTACAO("IMPOSTO_DEBITADO", "1", "2")));
    registry.add(consulta("ZELTA_FIS.VALOR_IPI", {SqlType::Number}, SqlType::number(15, 2),
                          "SELECT DECODE(NVL(SUM(T.IMPOSTO_DEBITADO), 0), 0, NVL(MAX(N.VALOR_IPI), 0), SUM(T.IMPOSTO_DEBITADO)) "
                          "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIS.TRIBUTACAO_SAIDA T "
                          " WHERE N.SEQUENCIAL_NOTA_SAIDA = :P1 AND T.SEQUENCIAL_NOTA_SAIDA(+) = N.SEQUENCIAL_NOTA_SAIDA "
                          "   AND T.CODIGO_TIPO_IMPOSTO(+) = 2"));
    registry.add(consulta("ZELTA_PCP.NUMERO_CONTRATO", {SqlType::Number}, SqlType::text(30),
                          "SELECT MIN(O.NUMERO_CONTRATO) FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.CONTAINER C, ZELTA_VEN.INVOICE I, "
                          "       ZELTA_VEN.ORDEM_VENDA O "
                          " WHERE N.SEQUENCIAL_NOTA_SAIDA = :P1 AND C.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
                          "   AND I.ID_INVOICE = C.ID_INVOICE AND O.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA"));
    Routine rg;
    rg.name = QStringLiteral("ZELTA.FORMATA_RG_INSCRICAO");
    rg.kind = Routine::Function;
    rg.params = {{QStringLiteral("P_INSCRICAO"), db::ParamDirection::In, SqlType::of(SqlType::Text)},
                 {QStringLiteral("P_TIPO_PESSOA"), db::ParamDirection::In, SqlType::of(SqlType::Text)},
                 {QStringLiteral("P_UF"), db::ParamDirection::In, SqlType::of(SqlType::Text)}};
    rg.returnType = SqlType::text(40);
    rg.body = [](RoutineCall& call) -> QVariant {
        const QString inscricao = call.args.value(0).toString().trimmed().toUpper();
        return inscricao.isEmpty() ? QStringLiteral("ISENTO") : inscricao;
    };
    registry.add(rg);

    Routine lote;
    lote.name = QStringLiteral("ZELTA_VEN.PKG_ITEM_SAIDA_PRODUTO.LOTE_COMPRA");
    lote.kind = Routine::Function;
    lote.params = {{QStringLiteral("P_ID_ITEM_SAIDA_PRODUTO"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    lote.returnType = SqlType::text(4000);
    lote.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("P1"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r = call.connection.execute(
            QStringLiteral(
                "SELECT DISTINCT L.ID_LOTE FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.ITEM_PEDIDO_LOTE L "
                " WHERE I.ID_ITEM_SAIDA_PRODUTO = :P1 AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO "
                "   AND L.ID_LOTE IS NOT NULL ORDER BY L.ID_LOTE"),
            p);
        QStringList lotes;
        for (const QVariantList& linha : r.rows) lotes << linha.value(0).toString().trimmed();
        if (lotes.isEmpty()) return {};
        return QStringLiteral("Lote(s): ") + lotes.join(QStringLiteral(", "));
    };
    registry.add(lote);
}

} // namespace zelta::server
