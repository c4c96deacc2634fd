/*
 * Builds the SQL for the searches of the XML import: ledger accounts for a material, cost objects
 * for an account, and storage-remittance notes for a supplier. The sql functions return the text
 * and append the matching parameters to the caller's binds, so the two must be used together. Most
 * only compose text, but sqlObjetosCusto queries the database first to decide on a filter.
 * sequencialNotaRemessa resolves a note number to its key with the same conditions that produced
 * the list.
 */
#include "incoming/xmlimport/U_PesquisasImportacaoXml.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"

namespace zelta::importacaoxml {

// The material's group decides which accounts qualify. With PERMITE_TODAS_CONTAS_CONSUMO at 1,
// every account passes this join. With 0 or null, the group's own CODIGO_EMPENHO is the sole
// choice if filled, and otherwise those listed in GRUPO_OBJETO_EMPENHO. In all cases the account
// must be active and its group of type D or I.
QString sqlContasMaterial(double material, const QVariant& empresa, bool planoDaEmpresa, Binds& binds) {
    QString sql = QStringLiteral(
        "SELECT /*PRG #1766*/ DISTINCT E.CODIGO_EMPENHO \"Conta Contábil\", E.DESCRICAO \"Descrição\" "
        "FROM ZELTA_MAT.MATERIAL M JOIN ZELTA_MAT.GRUPO GR ON GR.CODIGO_FAMILIA = M.CODIGO_FAMILIA "
        "AND GR.CODIGO_GRUPO = M.CODIGO_GRUPO "
        "JOIN ZELTA_GER.EMPENHO E ON ((NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 "
        "AND GR.CODIGO_EMPENHO IS NOT NULL AND E.CODIGO_EMPENHO = GR.CODIGO_EMPENHO) "
        "OR (NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 AND GR.CODIGO_EMPENHO IS NULL "
        "AND E.CODIGO_EMPENHO IN (SELECT GO.CODIGO_EMPENHO FROM ZELTA_MAT.GRUPO_OBJETO_EMPENHO GO "
        "WHERE GO.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GO.CODIGO_GRUPO = M.CODIGO_GRUPO)) "
        "OR NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 1) "
        "JOIN ZELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO ");
    // The alias C exists only with this join, so the company filter below has to depend on the
    // same flag.
    if (planoDaEmpresa) sql += QStringLiteral("JOIN ZELTA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO ");
    sql += QStringLiteral("WHERE M.CODIGO_MATERIAL = :MATERIAL AND E.ATIVO = 1 AND G.TIPO IN ('D', 'I')");
    binds << std::pair{QStringLiteral("MATERIAL"), QVariant(material)};
    if (planoDaEmpresa) {
        // Accepts accounts of the given company or of a company that has it as a branch. The name
        // EMPRESA occurs twice in the text but is bound once. An account found in both companies
        // still appears once, thanks to the DISTINCT.
        sql += QStringLiteral(
            " AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
            "FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))");
        binds << std::pair{QStringLiteral("EMPRESA"), empresa};
    }
    return sql + QStringLiteral(" ORDER BY 1");
}

// Lists the active cost objects linked to the current user's employee record, narrowed by the
// account where it has links of its own. Each call runs a query, so building this text can raise a
// database error.
QString sqlObjetosCusto(double conta, const QVariant& empresa, Binds& binds) {
    db::Query c(DataBaseName());
    // The account may exist in several companies; the ordering makes the lowest
    // CODIGO_CONTA_CONTABIL the row that is read below.
    c.open(QStringLiteral(
               "SELECT /*PRG #1766*/ C.CODIGO_CONTA_CONTABIL, (SELECT COUNT(*) FROM "
               "ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X "
               "WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO "
               "FROM ZELTA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA OR "
               "C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM ZELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = "
               ":EMPRESA)) "
               "ORDER BY C.CODIGO_CONTA_CONTABIL"),
           {{QStringLiteral("CONTA"), conta}, {QStringLiteral("EMPRESA"), empresa}});
    QString sql = QStringLiteral(
        "SELECT /*PRG #1766*/ DISTINCT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\" "
        "FROM ZELTA_GER.OBJETO_CUSTO O JOIN ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO OCF ON "
        "OCF.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO JOIN ZELTA_RH.FUNCIONARIO FU ON "
        "FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO WHERE O.ATIVO = 1 AND UPPER(FU.USERNAME) = UPPER(:USUARIO)");
    binds << std::pair{QStringLiteral("USUARIO"), QVariant(UsuarioAtual())};
    // An account that isn't found, or has a link count of 0 or 1, leaves the user's list
    // unfiltered; from 2 links on, only linked objects remain. The parameter is added in the same
    // branch as its placeholder, so text and binds stay in step.
    if (!c.isEmpty() && c.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() > 1) {
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_OBJETO_CUSTO = "
            "O.CODIGO_OBJETO_CUSTO AND X.CODIGO_CONTA_CONTABIL = :CONTA_CONTABIL)");
        binds << std::pair{QStringLiteral("CONTA_CONTABIL"), c.fieldByName("CODIGO_CONTA_CONTABIL").value()};
    }
    return sql + QStringLiteral(" ORDER BY 1");
}

namespace {

// The notes of the list, without their columns.
const char kNotasRemessa[] =
    "FROM ZELTA_MAT.NOTA_SAIDA N JOIN ZELTA_VEN.CATEGORIA_PEDIDO C "
    "ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO "
    "JOIN ZELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
    "JOIN ZELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CL.ID_ENTIDADE "
    "WHERE N.SITUACAO = 'I' AND C.REMESSA_ARMAZENAGEM = 1 AND F.CODIGO_FORNECEDOR = :FORNECEDOR "
    "AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I JOIN ZELTA_VEN.PRODUTO P "
    "ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
    "AND P.CODIGO_MATERIAL = :MATERIAL)";

} // namespace

// The shared text ends inside its WHERE clause, so a caller can add " AND ..." or an ORDER BY
// directly. A note with several items of the material isn't repeated, because the items are tested
// with EXISTS. The sort is by exit date, the second column.
QString sqlNotasRemessa(double fornecedor, double material, Binds& binds) {
    binds << std::pair{QStringLiteral("FORNECEDOR"), QVariant(fornecedor)}
          << std::pair{QStringLiteral("MATERIAL"), QVariant(material)};
    return QStringLiteral("SELECT DISTINCT /*PRG #1766*/ N.NOTA_SAIDA \"Nota Saída\", N.DATA_SAIDA \"Data Saída\" ") +
           QLatin1String(kNotasRemessa) + QStringLiteral(" ORDER BY 2");
}

// Takes the same supplier and material as the list, so a number chosen there resolves under the
// same conditions. If several notes share the number, MIN picks the lowest key.
QVariant sequencialNotaRemessa(double fornecedor, double nota, double material) {
    const QVariant seq =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1766*/ MIN(N.SEQUENCIAL_NOTA_SAIDA) ") +
                              QLatin1String(kNotasRemessa) + QStringLiteral(" AND N.NOTA_SAIDA = :NOTA"),
                          {{QStringLiteral("FORNECEDOR"), fornecedor},
                           {QStringLiteral("NOTA"), nota},
                           {QStringLiteral("MATERIAL"), material}},
                          QVariant());
    return seq.isValid() ? seq : QVariant();
}

} // namespace zelta::importacaoxml
