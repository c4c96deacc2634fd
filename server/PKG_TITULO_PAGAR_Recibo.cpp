#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include <QDateTime>
#include <QStringList>

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

QList<QVariantList> linhas(RoutineCall& call, const QString& sql, db::Params p) {
    return call.connection.execute(sql, p).rows;
}

// The selected titles (key 0 of the session's CLAUSULA_IN) of one supplier,
// or client, that a receipt covers. With a date, the layouts that print one
// day's payments keep only the titles paid on that day, as the receipt's own
// rows do.
const char* const kTitulosRecibo = R"(SELECT T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.OBSERVACAO
  FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI
 WHERE CI.CHAVE = 0 AND T.SEQUENCIAL_TITULO_PAGAR = CI.NUMERO
   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :FORNECEDOR
   AND (:DATA IS NULL
        OR NVL((SELECT MAX(C.IMPRIME_RECIBO_PAGAR) FROM ZELTA.CONFIG_ZELTA C), ' ') NOT IN ('LAYOUT_C', 'LAYOUT_D')
        OR EXISTS (SELECT 1 FROM ZELTA_FIN.PAGAMENTO_TITULO P
                    WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:DATA)))
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR)";

// One column of those titles as texts, each once, in the titles' order.
QString concatena(RoutineCall& call, int coluna, const QString& separador) {
    QStringList partes;
    for (const QVariantList& l :
         linhas(call, QString::fromLatin1(kTitulosRecibo),
                {entrada("FORNECEDOR", call.args.value(0)), entrada("DATA", call.args.value(1))})) {
        const QVariant v = l.value(coluna);
        QString texto;
        if (coluna == 1 || coluna == 2)
            texto = v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        else
            texto = v.toString().trimmed();
        if (!texto.isEmpty() && !partes.contains(texto)) partes << texto;
    }
    return partes.join(separador);
}

// Net value of a payable title: what was paid, once settled; otherwise the
// face value less the rebate plus the fixed interest, plus the fine and the
// daily interest once past due, less the discount up to the due date and the
// daily discount before the first due date.
const char* const kValorLiquido = R"(SELECT CASE WHEN T.DATA_BAIXA IS NOT NULL
            THEN NVL((SELECT SUM(NVL(P.VALOR_LIQUIDO, P.VALOR_PAGO)) FROM ZELTA_FIN.PAGAMENTO_TITULO P
                       WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), NVL(T.VALOR_PAGO, 0))
            ELSE NVL(T.VALOR, 0) - NVL(T.ABATIMENTO, 0) + NVL(T.VALOR_JUROS, 0)
               + CASE WHEN TRUNC(T.DATA_VENCIMENTO) < TRUNC(SYSDATE)
                      THEN NVL(T.MULTA, 0) + NVL(T.MORA_DIARIA, 0) * (TRUNC(SYSDATE) - TRUNC(T.DATA_VENCIMENTO)) ELSE 0 END
               - CASE WHEN TRUNC(SYSDATE) <= TRUNC(T.DATA_VENCIMENTO) THEN NVL(T.DESCONTO, 0) ELSE 0 END
               - CASE WHEN TRUNC(SYSDATE) < TRUNC(T.DATA_VENCIMENTO_ORIGINAL)
                      THEN NVL(T.DESCONTO_DIARIO, 0) * (TRUNC(T.DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE)) ELSE 0 END END
  FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE)";

QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

} // namespace

// The server's texts of the payment receipts of payable titles:
//  PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(supplier, date), CONCATENA_DATA_EMISSAO,
//    CONCATENA_DATA_VENCIMENTO and CONCATENA_OBS_TITULO_RECIBO: the numbers,
//    emission dates, due dates ("dd/mm/yyyy") and observations of the
//    supplier's selected titles, each once, joined by ", " (observations by " / ").
//  ZELTA_FIN.VALOR_LIQUIDO_PAGAR(key): the title's net value today.
//  ZELTA.FORMATA_CPF(document): eleven digits as 000.000.000-00; anything
//    else comes back as given.
//  ZELTA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(note): the
//    purchase orders the incoming note delivers, as number/year, ", " between.
void registerReciboTituloPagar(RoutineRegistry& registry) {
    const SqlType texto = SqlType::text(4000);
    const QList<RoutineParam> porFornecedor = {
        numero("P_CODIGO_FORNECEDOR"), {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)}};
    const struct {
        const char* nome;
        int coluna;
        const char* separador;
    } textos[] = {
        {"ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO", 0, ", "},
        {"ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO", 1, ", "},
        {"ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO", 2, ", "},
        {"ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO", 3, " / "},
    };
    for (const auto& t : textos) {
        const int coluna = t.coluna;
        const QString separador = QString::fromLatin1(t.separador);
        registry.add(funcao(t.nome, porFornecedor, texto, [coluna, separador](RoutineCall& call) -> QVariant {
            const QString s = concatena(call, coluna, separador);
            return s.isEmpty() ? QVariant() : QVariant(s);
        }));
    }
    registry.add(funcao("ZELTA_FIN.VALOR_LIQUIDO_PAGAR", {numero("P_CHAVE")}, SqlType::of(SqlType::Number),
                        [](RoutineCall& call) -> QVariant {
                            const QList<QVariantList> r = linhas(call, QString::fromLatin1(kValorLiquido),
                                                                 {entrada("CHAVE", call.args.value(0))});
                            return r.isEmpty() ? QVariant() : r.first().value(0);
                        }));
    registry.add(funcao("ZELTA.FORMATA_CPF", {{QStringLiteral("P_CPF"), db::ParamDirection::In, SqlType::text(20)}},
                        SqlType::text(20), [](RoutineCall& call) -> QVariant {
                            const QString d = digitos(call.args.value(0).toString());
                            if (d.size() != 11) return call.args.value(0);
                            return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
                        }));
    registry.add(funcao("ZELTA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA", {numero("P_SEQUENCIAL_NOTA_ENTRADA")},
                        texto, [](RoutineCall& call) -> QVariant {
                            QStringList ordens;
                            for (const QVariantList& l :
                                 linhas(call,
                                        QStringLiteral("SELECT NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE "
                                                       " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                                       " ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA"),
                                        {entrada("NOTA", call.args.value(0))}))
                                ordens << QStringLiteral("%1/%2").arg(l.value(0).toLongLong()).arg(l.value(1).toLongLong());
                            return ordens.isEmpty() ? QVariant() : QVariant(ordens.join(QStringLiteral(", ")));
                        }));
}

} // namespace zelta::server
