#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

QVariant primeiro(RoutineCall& call, const QString& sql, const QVariant& argumento) {
    db::Params p{entrada("P", argumento)};
    const db::Result r = call.connection.execute(sql, p);
    return r.rows.isEmpty() || r.rows.first().isEmpty() ? QVariant() : r.rows.first().first();
}

} // namespace

// The server routines of stand-alone outgoing invoices:
//  ZELTA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL(note) -> 1 when the note
//    is printed on paper (typed as printed by hand, or without an NF-e), else 0.
//  ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA(note): the ISS
//    taxation rows of the note's service items, one per rate, unless the note
//    has taxation rows already.
//  ZELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF-e) -> the digitable line of
//    the first slip of the note's receivable titles; null when none has one.
void registerNotaAvulsa(RoutineRegistry& registry) {
    Routine papel;
    papel.name = QStringLiteral("ZELTA_MAT.PKG_NOTA_SAIDA.IMPRIME_NOTA_AVULSA_PAPEL");
    papel.kind = Routine::Function;
    papel.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    papel.returnType = SqlType::number(1, 0);
    papel.body = [](RoutineCall& call) -> QVariant {
        const QVariant v = primeiro(call,
                                    QStringLiteral("SELECT CASE WHEN NVL(NOTA_MANUAL, 0) = 1 OR ID_NOTA_FISCAL IS NULL THEN 1 ELSE 0 END "
                                                   "FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :P"),
                                    call.args.value(0));
        return v.isValid() && !v.isNull() ? v.toInt() : 0;
    };
    registry.add(papel);

    Routine tributacao;
    tributacao.name = QStringLiteral("ZELTA_FIS.PKG_TRIBUTACAO_SAIDA.GERA_TRIBUTACAO_NOTA_AVULSA");
    tributacao.kind = Routine::Procedure;
    tributacao.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    tributacao.body = [](RoutineCall& call) -> QVariant {
        const QVariant nota = call.args.value(0);
        if (primeiro(call, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :P"), nota).toInt() > 0)
            return QVariant();
        db::Params pn{entrada("P", nota)};
        const db::Result taxas = call.connection.execute(
            QStringLiteral("SELECT NVL(ALIQUOTA_ISS, 0), SUM(NVL(VALOR_TOTAL, 0)) FROM ZELTA_MAT.ITEM_NOTA_SERVICO "
                           "WHERE SEQUENCIAL_NOTA_SAIDA = :P GROUP BY NVL(ALIQUOTA_ISS, 0) ORDER BY 1"),
            pn);
        for (const QVariantList& linha : taxas.rows) {
            const double aliquota = linha.value(0).toDouble();
            const double base = linha.value(1).toDouble();
            // Tax type 5: ISS, the tax of the service items.
            db::Params pi{entrada("NOTA", nota), entrada("BASE", base), entrada("ALIQ", aliquota)};
            call.connection.execute(
                QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                               "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) "
                               "VALUES (ZELTA_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :NOTA, 5, :BASE, :ALIQ, ROUND(:BASE * :ALIQ / 100, 2))"),
                pi);
        }
        return QVariant();
    };
    registry.add(tributacao);

    Routine linha;
    linha.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA");
    linha.kind = Routine::Function;
    linha.params = {{QStringLiteral("P_ID_NOTA_FISCAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    linha.returnType = SqlType::text(60);
    linha.body = [](RoutineCall& call) -> QVariant {
        return primeiro(call,
                        QStringLiteral("SELECT MIN(T.LINHA_DIGITAVEL_BOLETO) FROM ZELTA_FIN.TITULO_RECEBER T, "
                                       "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_MAT.NOTA_SAIDA NS "
                                       "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                                       "AND R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND NS.ID_NOTA_FISCAL = :P"),
                        call.args.value(0));
    };
    registry.add(linha);
}

} // namespace zelta::server
