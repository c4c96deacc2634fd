// The purchase orders delivered on an incoming invoice: shared statements and rules.
#include "incoming/detail/OrdemCompraNota.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"

namespace zelta::detalhe_entrada {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

} // namespace

// Begins with AND, so it is appended to a statement that already has a WHERE and names the order
// O. One approved item still owed is enough: NVL reads a quantity never received as 0, so 10
// ordered with nothing recorded keeps the order open, while 10 ordered and 10 received does not.
const char* const kSqlOrdemAberta =
    " AND O.ENVIADA = 1 AND O.APROVADO = 'S' AND O.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM ZELTA_MAT.ITEM_COMPRA I "
    "WHERE I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA AND I.APROVADO = 1 "
    "AND NVL(I.QUANTIDADE, 0) > NVL(I.QUANTIDADE_RECEBIDA, 0))";

// Traced for a branch B of head office H: the first test finds B, the third B's sister branches,
// the fourth H itself. When the document is H, the first finds H and the second its branches. MAX
// keeps the inner queries to one row when several suppliers share a CNPJ; with no head office it
// gives null, which matches nothing. `coluna` enters the text as it stands, so it must be a column
// of the caller's statement.
QString SqlFamiliaFornecedor(const QString& coluna) {
    return coluna +
           S(" IN (SELECT F.CODIGO_FORNECEDOR FROM ZELTA_MAT.FORNECEDOR F WHERE F.CGC = :DOCUMENTO_FAMILIA "
             "OR F.CGC_MATRIZ = :DOCUMENTO_FAMILIA "
             "OR F.CGC_MATRIZ = (SELECT MAX(M.CGC_MATRIZ) FROM ZELTA_MAT.FORNECEDOR M WHERE M.CGC = :DOCUMENTO_FAMILIA) "
             "OR F.CGC = (SELECT MAX(M.CGC_MATRIZ) FROM ZELTA_MAT.FORNECEDOR M WHERE M.CGC = :DOCUMENTO_FAMILIA))");
}

// A head office holding just blanks counts as missing, hence the trim before the test. The result
// is meant for the :DOCUMENTO_FAMILIA bind of SqlFamiliaFornecedor.
QVariant DocumentoFamilia(const db::DataSet& nota) {
    const QString matriz = nota.fieldByName(S("CGC_MATRIZ")).asString().trimmed();
    return matriz.isEmpty() ? nota.fieldByName(S("CGC_FORNECEDOR")).value() : QVariant(matriz);
}

// Sets the texts and the caching without opening anything; the caller binds the note and opens.
// The select joins a view with the order, so the three statements below are what write the links
// to their own table.
void PreparaOrdensEntregues(db::Query& ordens, db::UpdateSQL& atualizacao, const QString& prazo) {
    // The default term calls a package function per row and is cut at 40 characters.
    const QString termo = prazo.isEmpty()
        ? S("SUBSTR(ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(OC.NUMERO_ORDEM_COMPRA, OC.ANO_ORDEM_COMPRA), 1, 40)")
        : prazo;
    // The LEFT JOIN keeps a link whose order row is not found; its number, commitment and total
    // then come as null.
    ordens.sql().setText(S("SELECT /*PRG #1754*/ OC.*, O.NUMERO_ORDEM, O.CODIGO_EMPENHO, O.VALOR_TOTAL, ") + termo +
                         S(" PRAZO_PAGAMENTO FROM ZELTA_MAT.V_ORDEM_COMPRA_ENTREGUE OC LEFT JOIN ZELTA_MAT.ORDEM_COMPRA O "
                           "ON O.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA "
                           "WHERE OC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
                           "ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA"));
    atualizacao.insertSQL().setText(S(
        "INSERT /*PRG #1754*/ INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
        "NUMERO_ORDEM_COMPRA, DATA_EMISSAO, VALOR) VALUES (:SEQUENCIAL_NOTA_ENTRADA, :ANO_ORDEM_COMPRA, "
        ":NUMERO_ORDEM_COMPRA, :DATA_EMISSAO, :VALOR)"));
    // The key columns can be edited too, so the row is located by its OLD_ values, while SET
    // writes the new ones.
    atualizacao.modifySQL().setText(S(
        "UPDATE /*PRG #1754*/ ZELTA_MAT.ORDEM_COMPRA_ENTREGUE SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, "
        "ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA, DATA_EMISSAO = :DATA_EMISSAO, "
        "VALOR = :VALOR WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA AND ANO_ORDEM_COMPRA = "
        ":OLD_ANO_ORDEM_COMPRA AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA"));
    atualizacao.deleteSQL().setText(S(
        "DELETE /*PRG #1754*/ FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = "
        ":OLD_SEQUENCIAL_NOTA_ENTRADA AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA AND NUMERO_ORDEM_COMPRA = "
        ":OLD_NUMERO_ORDEM_COMPRA"));
    ordens.setCachedUpdates(true);
    // Passed by address: `atualizacao` has to outlive the use of `ordens`.
    ordens.setUpdateObject(&atualizacao);
    ordens.setKeyFields(S("SEQUENCIAL_NOTA_ENTRADA;ANO_ORDEM_COMPRA;NUMERO_ORDEM_COMPRA"));
}

// The package procedure creates the items; an exception from it leaves before the commit.
void GeraItensDaOrdem(const QVariant& nota, const QVariant& ano, const QVariant& ordem) {
    db::Query gera(DataBaseName());
    db::Transaction t(gera.database());
    gera.sql().setText(S("BEGIN zelta_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota, :ano, :ordem); END;"));
    gera.paramByName(S("sequencial_nota")).setValue(nota);
    gera.paramByName(S("ano")).setValue(ano);
    gera.paramByName(S("ordem")).setValue(ordem);
    gera.execSql();
    t.commit();
}

// Adds up one query per linked order; with no links the totals stay at zero. `ordens` must be open
// already.
TTotaisOrdens TotaisOrdens(db::Query& ordens) {
    TTotaisOrdens t;
    for (int i = 0; i < ordens.rowCount(); ++i) {
        const db::DataSet::RowScope linha(ordens, i);
        db::Query q(DataBaseName());
        // Items split by material type: anything but 'S' is goods, and a missing type counts as
        // 'M'. Items of 100 (type 'M'), 40 (no type) and 60 (type 'S') give 140 of goods and 60 of
        // services. A company without a parameter row gets discount 0 and keeps the other amounts.
        q.open(S("SELECT /*PRG #1754*/ CASE WHEN NVL(P.CONSIDERA_DESC_OC_NE, 0) = 1 THEN NVL(N.VALOR_DESCONTOS, 0) ELSE 0 END "
                 "DESCONTO, NVL(N.IPI, 0) VALOR_IPI, NVL(N.VALOR_ACRESCIMOS, 0) ACRESCIMO, "
                 "NVL((SELECT SUM(I.VALOR_TOTAL) FROM ZELTA_MAT.ITEM_COMPRA I, ZELTA_MAT.MATERIAL M "
                 "WHERE I.ANO_ORDEM_COMPRA = N.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = N.NUMERO_ORDEM_COMPRA "
                 "AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND NVL(M.TIPO_MATERIAL, 'M') <> 'S'), 0) VALOR_TOTAL, "
                 "NVL((SELECT SUM(I.VALOR_TOTAL) FROM ZELTA_MAT.ITEM_COMPRA I, ZELTA_MAT.MATERIAL M "
                 "WHERE I.ANO_ORDEM_COMPRA = N.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = N.NUMERO_ORDEM_COMPRA "
                 "AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND M.TIPO_MATERIAL = 'S'), 0) VALOR_SERVICO "
                 "FROM ZELTA_MAT.ORDEM_COMPRA N LEFT JOIN ZELTA_MAT.PARAMETRO_MATERIAIS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                 "WHERE N.ANO_ORDEM_COMPRA = :ANO AND N.NUMERO_ORDEM_COMPRA = :NUMERO"),
               {{S("ANO"), ordens.fieldByName(S("ANO_ORDEM_COMPRA")).value()},
                {S("NUMERO"), ordens.fieldByName(S("NUMERO_ORDEM_COMPRA")).value()}});
        if (q.isEmpty()) continue;
        t.desconto += q.fieldByName(S("DESCONTO")).asDecimal();
        t.ipi += q.fieldByName(S("VALOR_IPI")).asDecimal();
        t.acrescimo += q.fieldByName(S("ACRESCIMO")).asDecimal();
        t.produtos += q.fieldByName(S("VALOR_TOTAL")).asDecimal();
        t.servicos += q.fieldByName(S("VALOR_SERVICO")).asDecimal();
    }
    return t;
}

} // namespace zelta::detalhe_entrada
