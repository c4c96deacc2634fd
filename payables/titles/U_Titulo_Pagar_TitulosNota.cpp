/*
 * Keeps the titles of an incoming invoice from adding up to more than the invoice itself.
 * RecusaTitulosAcimaDaNota reads the invoice total, gets the sum of its titles from
 * ValorTitulosDaNota and throws when the sum is higher. Both read the given database and write
 * nothing.
 */
#include "payables/titles/U_Titulo_Pagar_TitulosNota.h"

#include "platform/ui/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"

namespace zelta::titulos_pagar {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

core::Decimal dec(const QVariant& v) { return v.isNull() || !v.isValid() ? core::Decimal() : core::Decimal::fromVariant(v); }

} // namespace

core::Decimal ValorTitulosDaNota(const QVariant& nota, const QString& banco) {
    // A title with instalments on this invoice counts by their VALOR_PAGO, any other by its full
    // VALOR; NOT EXISTS keeps it from counting twice. An instalment of 60 plus a direct title of
    // 40 gives 100.
    return dec(db::Query::scalar(S(R"(SELECT /*PRG #1754*/ NVL((SELECT SUM(VN.VALOR_PAGO)
  FROM ZELTA_MAT.VENCIMENTOS_NOTA VN, ZELTA_FIN.TITULO_PAGAR TP
 WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR
   AND VN.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL), 0) +
       NVL((SELECT SUM(TP.VALOR) FROM ZELTA_FIN.TITULO_PAGAR TP
 WHERE TP.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TP.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA VN
                    WHERE VN.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR
                      AND VN.SEQUENCIAL_NOTA_ENTRADA = :NOTA)), 0) FROM DUAL)"),
                                 {{S("NOTA"), nota}}, 0, banco));
}

void RecusaTitulosAcimaDaNota(const QVariant& nota, const QString& banco) {
    if (nota.isNull() || !nota.isValid()) return;
    const core::Decimal total = dec(db::Query::scalar(
        S("SELECT /*PRG #1754*/ NVL(VALOR_TOTAL, 0) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
        {{S("NOTA"), nota}}, 0, banco));
    // An invoice that is missing or has no positive total sets no ceiling.
    if (total <= 0) return;
    const core::Decimal titulos = ValorTitulosDaNota(nota, banco);
    // Cents against cents: the titles may add up to the total exactly.
    if (titulos.rounded(2, core::Rounding::HalfUp) <= total.rounded(2, core::Rounding::HalfUp)) return;
    // Against a total of 100.00, titles of 100.004 round to 100.00 and pass, while 100.005 rounds
    // to 100.01 and ends here.
    throw Exception(S("Atenção! Não é possível gravar o título, pois a somatória dos títulos da nota (") +
                    ui::valueText(ui::ValueKind::Money, titulos) + S(") é superior ao valor total da nota (") +
                    ui::valueText(ui::ValueKind::Money, total) + S(")!"));
}

} // namespace zelta::titulos_pagar
