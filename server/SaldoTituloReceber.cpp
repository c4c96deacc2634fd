#include "server/SaldoTituloReceber.h"

namespace zelta::server {

namespace {

db::Param parametro(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

QVariantList linha(db::Connection& c, const QString& sql, db::Params p) { return c.execute(sql, p).rows.value(0); }

} // namespace

core::Decimal valorRecebidoTitulo(db::Connection& c, const QVariant& titulo) {
    return core::Decimal::fromVariant(
        linha(
            c,
            QStringLiteral("SELECT NVL((SELECT SUM(NVL(VALOR_BRUTO, VALOR_LIQUIDO)) FROM ZELTA_FIN.RECEBIMENTO_TITULO "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) + "
                           "NVL((SELECT SUM(NVL(VALOR_BRUTO, VALOR_LIQUIDO)) FROM ZELTA_FIN.RECEBIMENTO_FATURA "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) + "
                           "NVL((SELECT SUM(NVL(VALOR_BRUTO, VALOR_LIQUIDO)) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE "
                           "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) FROM DUAL"),
            {parametro("TITULO", titulo)})
            .value(0));
}

core::Decimal valorAbertoTitulo(db::Connection& c, const QVariant& titulo) {
    const QVariant valor = linha(c,
                                 QStringLiteral("SELECT MAX(VALOR) FROM ZELTA_FIN.TITULO_RECEBER "
                                                "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                                 {parametro("TITULO", titulo)})
                               .value(0);
    return core::Decimal::fromVariant(valor) - valorRecebidoTitulo(c, titulo);
}

ValoresTituloReceber valoresTituloReceber(db::Connection& c, const QVariant& titulo, const QVariant& data) {
    ValoresTituloReceber v;
    v.aberto = valorAbertoTitulo(c, titulo);
    const QVariantList t =
        linha(c,
              QStringLiteral("SELECT TRUNC(:DATA) - TRUNC(DATA_VENCIMENTO), NVL(MULTA, 0), NVL(MORA_DIARIA, 0) "
                             "FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
              {parametro("DATA", data), parametro("TITULO", titulo)});
    if (t.isEmpty() || t.value(0).isNull()) return v;
    v.dias = int(core::Decimal::fromVariant(t.value(0)).truncated(0).toInt64());
    if (v.dias <= 0 || !(v.aberto > core::Decimal(0))) return v;
    const auto centavos = [](const core::Decimal& d) { return d.rounded(2, core::Rounding::HalfUp); };
    v.multa = centavos(v.aberto * core::Decimal::fromVariant(t.value(1)) / core::Decimal(100));
    v.mora = centavos(core::Decimal(v.dias) * core::Decimal::fromVariant(t.value(2)));
    return v;
}

} // namespace zelta::server
