// The entry-tax rule lookups: one query per lookup, a union of one select per
// level of the ladder, the best level's first row returned.
#include "incoming/rules/U_RegraImpostoEntrada.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace zelta {

namespace {

const char* const kColunasICMS =
    "ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, "
    "ENQUADRAMENTO_ESTABELECIMENTO, DATA_INICIAL, DATA_FINAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
    "ALIQUOTA, ALIQUOTA_REDUCAO, PERC_ST_INTERNO, PERC_ST_MVA, PERC_ST_REDUCAO, ALIQUOTA_DIFERIMENTO, USUARIO_CRIACAO, "
    "DATA_CRIACAO, USUARIO_ALTERACAO, DATA_ALTERACAO, ID_CLASSIFICACAO_FISCAL, ALIQUOTA_DIFERENCIAL, CREDITA_ICMS, "
    "CREDITA_ICMS_ST, CREDITA_DIFERENCIAL_ALIQUOTA, FORMATO_ICMS_ST_RETIDO, ALIQUOTA_ORIGEM, ALIQUOTA_ICMS_INTERNO";
const char* const kColunasIPI =
    "ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, DATA_INICIAL, DATA_FINAL, "
    "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO, DATA_ALTERACAO, "
    "ID_CLASSIFICACAO_FISCAL, CREDITA_IPI, DEBITA_IPI";
const char* const kColunasPisCofins =
    "ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, "
    "DATA_INICIAL, DATA_FINAL, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, "
    "ALIQUOTA_COFINS, CREDITO_PRESUMIDO, USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO, DATA_ALTERACAO, "
    "ID_CLASSIFICACAO_FISCAL, CREDITA_PIS, CREDITA_COFINS";

// "given": the column equals the argument (a null column never does);
// "empty": the column is null or 0.
QString dado(const char* coluna, const char* parametro) {
    return QStringLiteral("%1 = :%2").arg(QLatin1String(coluna), QLatin1String(parametro));
}
QString vazio(const char* coluna) { return QStringLiteral("NVL(%1, 0) = 0").arg(QLatin1String(coluna)); }

// One select per level, in priority order, each with the common conditions.
TRetornaRegra busca(const char* tabela, const char* colunas, const QString& comum, const QList<QStringList>& niveis,
                    db::Query::Binds binds) {
    QStringList partes;
    for (int i = 0; i < niveis.size(); ++i)
        partes << QStringLiteral("SELECT %1, %2 PRIORIDADE FROM ZELTA_FIS.%3 WHERE %4 AND %5")
                      .arg(QLatin1String(colunas))
                      .arg(i + 1)
                      .arg(QLatin1String(tabela), comum, niveis[i].join(QStringLiteral(" AND ")));
    const QString idColuna = QString::fromLatin1(colunas).section(u',', 0, 0);
    // Among rules of one level the lowest id wins, so the answer never
    // depends on the order the database happens to read them in.
    const QString sql = QStringLiteral("SELECT /*PRG #1766*/ %1 FROM (%2 ORDER BY PRIORIDADE, %3) WHERE ROWNUM <= 1")
                            .arg(QLatin1String(colunas), partes.join(QStringLiteral(" UNION ALL ")), idColuna);
    db::Query q(DataBaseName());
    q.open(sql, binds);
    if (q.isEmpty()) return {QVariant(0)};
    TRetornaRegra regra;
    regra.reserve(q.fieldCount());
    for (int i = 0; i < q.fieldCount(); ++i) regra << q.field(i).value();
    return regra;
}

// Validity on whole days; both bounds count.
const char* const kVigencia = "(DATA_INICIAL IS NULL OR TRUNC(DATA_INICIAL) <= TRUNC(:DATA_ENTRADA)) "
                              "AND (DATA_FINAL IS NULL OR TRUNC(DATA_FINAL) >= TRUNC(:DATA_ENTRADA))";

} // namespace

bool ImpostoEntradaAutomaticoAtivo() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1766*/ DECODE(INICIO_IMPOSTO_ENTRADA_AUTO, NULL, 0, 1) ATIVO FROM ZELTA.CONFIG_ZELTA"));
    return !q.isEmpty() && q.fieldByName("ATIVO").asInteger() == 1;
}

QVariant RetornaInicioImpostoEntradaAuto() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT /*PRG #1766*/ INICIO_IMPOSTO_ENTRADA_AUTO FROM ZELTA.CONFIG_ZELTA"));
    if (q.isEmpty()) return QVariant();
    const db::Field& f = q.fieldByName("INICIO_IMPOSTO_ENTRADA_AUTO");
    if (f.isNull()) return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return f.asDateTime();
}

bool ImpostoEntradaAutomaticoAplica(const QDateTime& dataDocumento) {
    if (!ImpostoEntradaAutomaticoAtivo()) return false;
    const QVariant inicio = RetornaInicioImpostoEntradaAuto();
    return !inicio.isNull() && dataDocumento.date() >= inicio.toDateTime().date();
}

TRetornaRegra BuscarRegraImpostoEntradaICMS(int categoria, const QString& ufOrigem, const QString& ufDestino,
                                            int naturezaEstabelecimento, int enquadramentoEstabelecimento,
                                            int idClassificacaoFiscal, const QDateTime& dataEntrada) {
    const QString nat = dado("NATUREZA_ESTABELECIMENTO", "NATUREZA"), natVazia = vazio("NATUREZA_ESTABELECIMENTO");
    const QString enq = dado("ENQUADRAMENTO_ESTABELECIMENTO", "ENQUADRAMENTO"),
                  enqVazio = vazio("ENQUADRAMENTO_ESTABELECIMENTO");
    const QString cf = dado("ID_CLASSIFICACAO_FISCAL", "CLASSIFICACAO"), cfVazia = vazio("ID_CLASSIFICACAO_FISCAL");
    const QList<QStringList> niveis = {{nat, enq, cf},           {nat, enq, cfVazia},      {nat, enqVazio, cf},
                                       {natVazia, enq, cf},      {nat, enqVazio, cfVazia}, {natVazia, enqVazio, cf},
                                       {natVazia, enq, cfVazia}, {natVazia, enqVazio, cfVazia}};
    const QString comum = QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND UF_ORIGEM = :UF_ORIGEM "
                                         "AND UF_DESTINO = :UF_DESTINO AND ") +
                          QLatin1String(kVigencia);
    return busca("PARAMETRO_IMP_ENT_ICMS", kColunasICMS, comum, niveis,
                 {{QStringLiteral("CATEGORIA"), categoria},
                  {QStringLiteral("UF_ORIGEM"), ufOrigem},
                  {QStringLiteral("UF_DESTINO"), ufDestino},
                  {QStringLiteral("NATUREZA"), naturezaEstabelecimento},
                  {QStringLiteral("ENQUADRAMENTO"), enquadramentoEstabelecimento},
                  {QStringLiteral("CLASSIFICACAO"), idClassificacaoFiscal},
                  {QStringLiteral("DATA_ENTRADA"), dataEntrada}});
}

TRetornaRegra BuscarRegraImpostoEntradaIPI(int categoria, int idClassificacaoFiscal, int idEntidade,
                                           const QDateTime& dataEntrada) {
    const QString cf = dado("ID_CLASSIFICACAO_FISCAL", "CLASSIFICACAO");
    const QList<QStringList> niveis = {{cf, dado("ID_ENTIDADE", "ENTIDADE")}, {cf}, {vazio("ID_CLASSIFICACAO_FISCAL")}};
    const QString comum = QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND ") + QLatin1String(kVigencia);
    return busca("PARAMETRO_IMP_ENT_IPI", kColunasIPI, comum, niveis,
                 {{QStringLiteral("CATEGORIA"), categoria},
                  {QStringLiteral("CLASSIFICACAO"), idClassificacaoFiscal},
                  {QStringLiteral("ENTIDADE"), idEntidade},
                  {QStringLiteral("DATA_ENTRADA"), dataEntrada}});
}

TRetornaRegra BuscarRegraImpostoEntradaPisCofins(int categoria, int idClassificacaoFiscal, int enquadramentoEstabelecimento,
                                                 int idEntidade, const QDateTime& dataEntrada) {
    const QString cf = dado("ID_CLASSIFICACAO_FISCAL", "CLASSIFICACAO");
    // Levels 1 and 2 take a null framework on either side as 0.
    const QString enqIgual = QStringLiteral("NVL(ENQUADRAMENTO_ESTABELECIMENTO, 0) = NVL(:ENQUADRAMENTO, 0)");
    const QString entIgual = QStringLiteral("NVL(ID_ENTIDADE, 0) = :ENTIDADE");
    const QList<QStringList> niveis = {{cf, enqIgual, entIgual},
                                       {cf, enqIgual, vazio("ID_ENTIDADE")},
                                       {cf, vazio("ENQUADRAMENTO_ESTABELECIMENTO"), dado("ID_ENTIDADE", "ENTIDADE")},
                                       {cf},
                                       {vazio("ID_CLASSIFICACAO_FISCAL")}};
    const QString comum = QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND ") + QLatin1String(kVigencia);
    return busca("PARAMETRO_IMP_ENT_PISCOFINS", kColunasPisCofins, comum, niveis,
                 {{QStringLiteral("CATEGORIA"), categoria},
                  {QStringLiteral("CLASSIFICACAO"), idClassificacaoFiscal},
                  {QStringLiteral("ENQUADRAMENTO"), enquadramentoEstabelecimento},
                  {QStringLiteral("ENTIDADE"), idEntidade},
                  {QStringLiteral("DATA_ENTRADA"), dataEntrada}});
}

} // namespace zelta
