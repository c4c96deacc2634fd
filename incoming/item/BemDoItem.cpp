// The item's save rewriting its asset, for both item windows.
#include "incoming/item/BemDoItem.h"

#include "platform/db/DataSet.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace zelta::bem_item {

namespace {

// Shared by the column table and the test in grava, so both keep naming the same column.
const char* const kDepreciacao = "VALOR_DEPRECIACAO_ACUMULADA";

// Each asset column the save sets, with the item field it takes.
const struct {
    const char* coluna;
    const char* campo;
} kColunas[] = {{"DESCRICAO", "DESCRICAO_BEM"},
                {"COMPLEMENTO", "COMPLEMENTO_BEM"},
                {"ID_CATEGORIA", "ID_CATEGORIA_BEM"},
                {"ID_MARCA_BEM", "ID_MARCA_BEM"},
                {"ID_MODELO_BEM", "ID_MODELO_BEM"},
                {"VALOR_AQUISICAO", "VALOR_UNITARIO_ITEM"},
                {"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
                {kDepreciacao, "VALOR_DEPRECIACAO_ACUMULADA"},
                {"VIDA_UTIL", "VIDA_UTIL_BEM"},
                {"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
                {"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
                {"ID_LOCAL", "ID_LOCAL_BEM"},
                {"RESPONSAVEL", "RESPONSAVEL_BEM"},
                {"OBSERVACAO_LOCAL", "OBSERVACAO_LOCAL_BEM"},
                {"VALOR_BASE_CIAP", "VALOR_BASE_CIAP_BEM"},
                {"CREDITA_PIS", "CREDITA_PIS"},
                {"ALIQUOTA_PIS", "ALIQUOTA_PIS"},
                {"CREDITA_COFINS", "CREDITA_COFINS"},
                {"ALIQUOTA_COFINS", "ALIQUOTA_COFINS"},
                {"NUMERO_PARCELA_CIAP", "NUMERO_PARCELA_CIAP_BEM"},
                {"VALOR_ORIGINAL_CIAP", "VALOR_ORIGINAL_CIAP_BEM"}};

// A field the item's data set lacks reads as null, and grava then writes null to the column that
// takes it.
QVariant valorDe(const db::DataSet& item, const char* campo) {
    const db::Field* f = item.findField(QString::fromLatin1(campo));
    return f ? f->value() : QVariant();
}

// Compares the current value with the one the row had before editing; a missing field counts as
// unchanged.
bool mudou(const db::DataSet& item, const char* campo) {
    const db::Field* f = item.findField(QString::fromLatin1(campo));
    return f && f->value() != f->oldValue();
}

} // namespace

BemLido le(const QVariant& empresa, const QVariant& codigo, const QString& databaseName) {
    BemLido lido;
    if (codigo.isNull() || codigo.toString().isEmpty()) return lido;
    QStringList itens;
    // The select list comes from the same table that grava walks, so each column it may set has a
    // value read here to compare with.
    for (const auto& c : kColunas) itens << QString::fromLatin1(c.coluna);
    db::Query q(databaseName);
    q.open(QStringLiteral("SELECT /*PRG #1757*/ ID_BEM, %1 FROM ZELTA_FIS.BEM WHERE CODIGO_EMPRESA = :EMPRESA "
                          "AND CODIGO_BEM = :CODIGO")
               .arg(itens.join(QStringLiteral(", "))),
           {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("CODIGO"), codigo}});
    if (q.isEmpty()) return lido;
    lido.id = q.fieldByName("ID_BEM").value();
    for (const auto& c : kColunas) lido.colunas.insert(QString::fromLatin1(c.coluna), q.fieldByName(c.coluna).value());
    return lido;
}

void grava(BemLido& lido, const db::DataSet& item, const QString& databaseName) {
    if (lido.id.isNull()) return;
    QStringList sets, confere;
    QList<std::pair<QString, QVariant>> binds{{QStringLiteral("ID_BEM"), lido.id}};
    // Starts as a copy of what was read, so a column skipped below keeps its read value for the
    // next save.
    QVariantMap gravado = lido.colunas;
    for (const auto& c : kColunas) {
        const QString coluna = QString::fromLatin1(c.coluna);
        // Skipping leaves the column out of both the SET and the WHERE, so a change made to it
        // elsewhere neither gets overwritten nor blocks this save.
        if (coluna == QLatin1String(kDepreciacao) && !mudou(item, c.campo)) continue;
        sets << coluna + QStringLiteral(" = :") + coluna;
        // DECODE treats two nulls as equal, which a plain = would not. VIDA_UTIL gives
        // DECODE(VIDA_UTIL, :VIDA_UTIL_LIDO, 1, 0) = 1, true when the stored value is still the
        // one read, null included.
        confere << QStringLiteral("DECODE(%1, :%1_LIDO, 1, 0) = 1").arg(coluna);
        binds.append({coluna, valorDe(item, c.campo)});
        binds.append({coluna + QStringLiteral("_LIDO"), lido.colunas.value(coluna)});
        gravado.insert(coluna, valorDe(item, c.campo));
    }
    db::Query q(databaseName);
    q.sql().setText(QStringLiteral("UPDATE /*PRG #1757*/ ZELTA_FIS.BEM SET %1 WHERE ID_BEM = :ID_BEM AND %2")
                        .arg(sets.join(QStringLiteral(", ")), confere.join(QStringLiteral(" AND "))));
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.execSql();
    // The count goes by key alone, so when the update touched no row it tells a removed asset (0)
    // from one whose values changed (1).
    db::requireWritten(q, QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.BEM WHERE ID_BEM = :ID_BEM"),
                       {{QStringLiteral("ID_BEM"), lido.id}});
    // Assigned last, so a save that throws leaves the values read in place. After a success the
    // next save compares against what this one wrote, not against its own change.
    lido.colunas = gravado;
}

} // namespace zelta::bem_item
