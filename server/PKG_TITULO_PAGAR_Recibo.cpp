#include "payables/titles/U_Titulo_Pagar_ValorLiquido.h"
#include "platform/db/Values.h"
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
// or client, that a receipt covers; with a party kind ('F' supplier, 'C'
// client), only that party's, as the two registers number apart. With a date, the layouts that print one
// day's payments keep only the titles paid on that day, as the receipt's own
// rows do.
const char* const kTitulosRecibo = R"(SELECT T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.OBSERVACAO
  FROM ZELTA_FIN.TITULO_PAGAR T, ZELTA.CLAUSULA_IN CI
 WHERE CI.CHAVE = 0 AND T.SEQUENCIAL_TITULO_PAGAR = CI.NUMERO
   AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = :FORNECEDOR
   AND (:TIPO IS NULL OR DECODE(T.CODIGO_CLIENTE, NULL, 'F', 'C') = :TIPO)
   AND (:DATA IS NULL
        OR NVL((SELECT MAX(C.IMPRIME_RECIBO_PAGAR) FROM ZELTA.CONFIG_ZELTA C), ' ') NOT IN ('LAYOUT_C', 'LAYOUT_D')
        OR EXISTS (SELECT 1 FROM ZELTA_FIN.PAGAMENTO_TITULO P
                    WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND TRUNC(P.DATA) = TRUNC(:DATA)))
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_PAGAR)";

// One column of those titles as texts, each once, in the titles' order.
QString concatena(RoutineCall& call, int coluna, const QString& separador) {
    QStringList partes;
    for (const QVariantList& l : linhas(call, QString::fromLatin1(kTitulosRecibo),
                                        {entrada("FORNECEDOR", call.args.value(0)), entrada("DATA", call.args.value(1)),
                                         entrada("TIPO", call.args.value(2))})) {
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

// A payable title's charges as the list reads them, with the server's day:
// its net value is the detail window's own rule; a settled title's, what was
// paid for it.
const char* const kTituloValorLiquido =
    R"(SELECT T.VALOR, T.ABATIMENTO, T.MULTA, T.MORA_DIARIA, T.VALOR_JUROS, T.TAXA_BOLETO,
       T.DESCONTO, DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO, T.DESCONTO_DIARIO,
       T.DATA_VENCIMENTO_ORIGINAL, T.DATA_DESCONTO, T.DATA_BAIXA, TRUNC(SYSDATE) HOJE,
       NVL((SELECT SUM(NVL(P.VALOR_LIQUIDO, P.VALOR_PAGO)) FROM ZELTA_FIN.PAGAMENTO_TITULO P
             WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), NVL(T.VALOR_PAGO, 0)) PAGO
  FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE)";

QVariant valorLiquido(RoutineCall& call) {
    db::Params p{entrada("CHAVE", call.args.value(0))};
    const db::Result r = call.connection.execute(QString::fromLatin1(kTituloValorLiquido), p);
    if (r.rows.isEmpty()) return QVariant();
    const QVariantList& linha = r.rows.first();
    const auto coluna = [&](const char* nome) {
        for (int i = 0; i < r.columns.size(); ++i)
            if (r.columns[i].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return linha.value(i);
        return QVariant();
    };
    const titulos_pagar::EncargosTitulo t = titulos_pagar::EncargosDosCampos(coluna);
    if (t.dataBaixa.isValid()) return coluna("PAGO");
    return titulos_pagar::ApuraValorLiquido(t, db::values::toDateTime(coluna("HOJE")).date()).toVariant();
}

QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

} // namespace

// The server's texts of the payment receipts of payable titles:
//  PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(supplier, date[, party kind]), CONCATENA_DATA_EMISSAO,
//    CONCATENA_DATA_VENCIMENTO and CONCATENA_OBS_TITULO_RECIBO: the numbers,
//    emission dates, due dates ("dd/mm/yyyy") and observations of the
//    supplier's selected titles, each once, joined by ", " (observations by " / ").
//  ZELTA_FIN.VALOR_LIQUIDO_PAGAR(key): the title's net value today, as the
//    title's detail window computes it; a settled title's, what was paid.
//  ZELTA.FORMATA_CPF(document): eleven digits as 000.000.000-00; anything
//    else comes back as given.
//  ZELTA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(note): the
//    purchase orders the incoming note delivers, as number/year, ", " between.
void registerReciboTituloPagar(RoutineRegistry& registry) {
    const SqlType texto = SqlType::text(4000);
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
        // Called with the supplier and the date, and the party kind when the caller knows it.
        Routine r = funcao(t.nome, {}, texto, [coluna, separador](RoutineCall& call) -> QVariant {
            const QString s = concatena(call, coluna, separador);
            return s.isEmpty() ? QVariant() : QVariant(s);
        });
        r.variadic = true;
        registry.add(r);
    }
    registry.add(
        funcao("ZELTA_FIN.VALOR_LIQUIDO_PAGAR", {numero("P_CHAVE")}, SqlType::of(SqlType::Number), valorLiquido));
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
