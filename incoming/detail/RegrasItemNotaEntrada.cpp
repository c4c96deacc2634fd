#include "incoming/detail/RegrasItemNotaEntrada.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta {

namespace {

QVariant valor(const db::DataSet& d, const char* c) {
    const db::Field* f = d.findField(QString::fromLatin1(c));
    return f ? f->value() : QVariant();
}

void poe(db::DataSet& d, const char* c, const QVariant& v) {
    if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setValue(v);
}

// Zero and null are both "not given".
bool falta(const db::DataSet& d, const char* c) { return db::values::toDecimal(valor(d, c)) == 0; }

RecusaItem recusa(const char* texto, const char* campo) {
    return {QString::fromUtf8(texto), QString::fromLatin1(campo)};
}

} // namespace

std::optional<RecusaItem> AplicaIcmsStItem(db::DataSet& it, const QString& banco) {
    const int substituicao =
        db::Query::scalar(QStringLiteral("SELECT NVL(SUBSTITUICAO_TRIBUTARIA, 0) FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
                                         "WHERE CODIGO_SITUACAO_TRIBUTARIA = :S"),
                          {{QStringLiteral("S"), valor(it, "CODIGO_SITUACAO_TRIBUTARIA").toString()}}, 0, banco)
            .toInt();
    if (substituicao == 1) {
        if (falta(it, "BASE_CALCULO_ICMS_ST")) return recusa("Informe Base Calculo ICMS ST ", "BASE_CALCULO_ICMS_ST");
        if (falta(it, "ALIQUOTA_ICMS_ST")) return recusa("Informe Aliquota ICMS ST ", "ALIQUOTA_ICMS_ST");
        if (falta(it, "VALOR_ICMS_ST")) return recusa("Informe Valor ICMS ST ", "VALOR_ICMS_ST");
        poe(it, "FORMATO_ICMS_ST_RETIDO", QVariant());
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
            poe(it, c, 0);
        return std::nullopt;
    }
    for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"}) poe(it, c, 0);
    const QVariant formatoV = valor(it, "FORMATO_ICMS_ST_RETIDO");
    const int formato = formatoV.toString().trimmed().isEmpty() ? 0 : formatoV.toInt();
    if (formato == 2 || valor(it, "VALOR_ICMS_ST").isNull()) poe(it, "VALOR_ICMS_ST", 0);
    const char* combo = "FORMATO_ICMS_ST_RETIDO";
    if (db::values::toDecimal(valor(it, "VALOR_ICMS_ST")) > 0 && formato != 1 && formato != 2)
        return recusa(
            "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório "
            "Informar o Formato!",
            combo);
    if (formato == 2 && (falta(it, "BASE_CALCULO_ICMS_ST_RETIDO") || falta(it, "ALIQUOTA_ICMS_ST_RETIDO")))
        return recusa(
            "Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no "
            "Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!",
            combo);
    if ((formato == 1 || formato == 2) && falta(it, "VALOR_ICMS_ST_RETIDO"))
        return recusa(
            "Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o "
            "valor de ICMS ST!",
            combo);
    return std::nullopt;
}

void CompletaPisCofinsItem(db::DataSet& it) {
    poe(it, "SITUACAO_TRIBUTARIA_COFINS", valor(it, "SITUACAO_TRIBUTARIA_PIS"));
    poe(it, "ALIQUOTA_PIS", valor(it, "ALIQUOTA_PERCENTUAL_PIS"));
    poe(it, "ALIQUOTA_COFINS", valor(it, "ALIQUOTA_PERCENTUAL_COFINS"));
    if (db::values::toDecimal(valor(it, "VALOR_ICMS_DESTACADO_NFE")) == 0)
        poe(it, "BASE_CALCULO_COFINS", valor(it, "BASE_CALCULO_PIS"));
}

} // namespace zelta
