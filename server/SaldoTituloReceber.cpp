#include "server/SaldoTituloReceber.h"

namespace zelta::server {

namespace {

db::Param parametro(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

QVariantList linha(db::Connection& c, const QString& sql, db::Params p) { return c.execute(sql, p).rows.value(0); }

// What was settled on the title, by gross value, over its three kinds of
// settlement.
const char* const kRecebido = "NVL((SELECT SUM(NVL(VALOR_BRUTO, VALOR_LIQUIDO)) FROM ZELTA_FIN.RECEBIMENTO_TITULO "
                              "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) + "
                              "NVL((SELECT SUM(NVL(VALOR_BRUTO, VALOR_LIQUIDO)) FROM ZELTA_FIN.RECEBIMENTO_FATURA "
                              "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) + "
                              "NVL((SELECT SUM(NVL(VALOR_BRUTO, VALOR_LIQUIDO)) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE "
                              "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0)";

} // namespace

core::Decimal valorRecebidoTitulo(db::Connection& c, const QVariant& titulo) {
    return core::Decimal::fromVariant(
        linha(c, QStringLiteral("SELECT %1 FROM DUAL").arg(QLatin1String(kRecebido)), {parametro("TITULO", titulo)})
            .value(0));
}

// The value and what was received read in one statement: the browser asks
// this of every title it lists.
core::Decimal valorAbertoTitulo(db::Connection& c, const QVariant& titulo) {
    const QVariantList t = linha(c,
                                 QStringLiteral("SELECT (SELECT MAX(VALOR) FROM ZELTA_FIN.TITULO_RECEBER "
                                                "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), %1 FROM DUAL")
                                     .arg(QLatin1String(kRecebido)),
                                 {parametro("TITULO", titulo)});
    return core::Decimal::fromVariant(t.value(0)) - core::Decimal::fromVariant(t.value(1));
}

ValoresTituloReceber valoresTituloReceber(db::Connection& c, const QVariant& titulo, const QVariant& data) {
    ValoresTituloReceber v;
    const QVariantList t =
        linha(c,
              QStringLiteral("SELECT (SELECT MAX(VALOR) FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), %1, "
                             "(SELECT TRUNC(:DATA) - TRUNC(DATA_VENCIMENTO) FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), "
                             "(SELECT NVL(MULTA, 0) FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), "
                             "(SELECT NVL(MORA_DIARIA, 0) FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO) FROM DUAL")
                  .arg(QLatin1String(kRecebido)),
              {parametro("DATA", data), parametro("TITULO", titulo)});
    v.aberto = core::Decimal::fromVariant(t.value(0)) - core::Decimal::fromVariant(t.value(1));
    if (t.value(2).isNull()) return v;
    v.dias = int(core::Decimal::fromVariant(t.value(2)).truncated(0).toInt64());
    if (v.dias <= 0 || !(v.aberto > core::Decimal(0))) return v;
    const auto centavos = [](const core::Decimal& d) { return d.rounded(2, core::Rounding::HalfUp); };
    v.multa = centavos(v.aberto * core::Decimal::fromVariant(t.value(3)) / core::Decimal(100));
    v.mora = centavos(core::Decimal(v.dias) * core::Decimal::fromVariant(t.value(4)));
    return v;
}

} // namespace zelta::server
