#include "incoming/item/U_Nota_Entrada_Detalhe_Item_ImpostoAuto.h"

#include "incoming/rules/U_RegraImpostoEntrada.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace zelta::item {

bool VerificaImpostoEntradaAutomatico(const QVariant& categoria, const QVariant& dataEntrada, QDate* inicio) {
    const QVariant devolucao = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1757*/ NVL(DEVOLUCAO, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                       "WHERE CODIGO_CATEGORIA = :CATEGORIA"),
        {{QStringLiteral("CATEGORIA"), categoria}}, 0);
    if (devolucao.toInt() != 0) return false;
    if (!ImpostoEntradaAutomaticoAtivo()) return false;
    const QVariant desde = RetornaInicioImpostoEntradaAuto();
    if (desde.isNull()) return false;
    const QDate dia = desde.toDateTime().date();
    if (inicio) *inicio = dia;
    // Without an entry date there is no day to compare: the rules do not apply.
    if (dataEntrada.isNull()) return false;
    return dataEntrada.toDateTime().date() >= dia;
}

const QStringList& CamposTributacao() {
    static const QStringList campos{
        QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
        QStringLiteral("ICMS"), QStringLiteral("REDUCAO_ICMS"), QStringLiteral("ICMS_DIFERIDO"),
        QStringLiteral("DIFERENCIAL_ALIQUOTA"), QStringLiteral("ALIQUOTA_ICMS_INTERNO"),
        QStringLiteral("ALIQUOTA_REDUCAO_ICMS_ST"), QStringLiteral("ALIQUOTA_ICMS_ST"),
        QStringLiteral("ALIQUOTA_ESTADO_ORIGEM"), QStringLiteral("FORMATO_ICMS_ST_RETIDO"),
        QStringLiteral("SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("IPI"), QStringLiteral("CODIGO_BASE_CREDITO"),
        QStringLiteral("CODIGO_TIPO_CREDITO"), QStringLiteral("SITUACAO_TRIBUTARIA_PIS"),
        QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"), QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"),
        QStringLiteral("CREDITO_PRESUMIDO_PIS_COFINS")};
    return campos;
}

const QStringList& DescricoesTributacao() {
    static const QStringList campos{
        QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"),
        QStringLiteral("DESCRICAO_SITUACAO_IPI"), QStringLiteral("DESCRICAO_BASE_CREDITO"),
        QStringLiteral("DESCRICAO_TIPO_CREDITO"), QStringLiteral("DESCRICAO_SITUACAO_PIS_COFINS")};
    return campos;
}

void LimpaCamposTributacao(db::DataSet& item) {
    for (const QStringList* lista : {&CamposTributacao(), &DescricoesTributacao()})
        for (const QString& nome : *lista)
            if (db::Field* f = item.findField(nome)) f->clear();
}

} // namespace zelta::item
