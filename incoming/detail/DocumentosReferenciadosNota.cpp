// Referenced documents of an incoming invoice: the list, the searches and
// lookups of the dialog, with every typed value bound.
#include "incoming/detail/DocumentosReferenciadosNota.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Values.h"

namespace zelta::detalhe_entrada {

namespace {

// The SQL aliases and the messages hold accented letters, so the literals are decoded as UTF-8.
QString S(const char* texto) { return QString::fromUtf8(texto); }

// The columns every source of the list gives, in order.
// Sources 1 to 6 leave out typed producer notes and CT-e.
const char* const kSemDigitadasNemCte = " AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NULL AND NVL(D.TIPO, ' ') <> 'C'";

// A union of seven sources, one per way a reference can be stored: incoming note of a customer, of
// a supplier, outgoing note, registered producer note, a reference that found no document, typed
// producer note and CT-e. The names come from the first SELECT and the others match by position,
// so a column added to one must be added to the rest at the same place. A note that has a supplier
// is left to the second source, so it is not listed twice. The final 9 is
// ID_NOTA_ENTRADA_DOCUMENTOS.
const char* const kSqlLista = R"(SELECT /*PRG #1754*/ DECODE(D.TIPO, 'I', 'Inconsistência', 'Entrada') TIPO, N.ESPECIE, N.SERIE,
       TO_CHAR(N.NUMERO_NOTA) NUMERO_DOCUMENTO, N.DATA_EMISSAO, N.DATA_ENTRADA, C.RAZAO_SOCIAL CLIENTE_FORNECEDOR, N.VALOR_TOTAL,
       D.ID_NOTA_ENTRADA_DOCUMENTOS, C.CGC CODIGO_FORNECEDOR, NULL CODIGO_ENTIDADE, C.RAZAO_SOCIAL DESCRICAO_FORNECEDOR,
       NULL DESCRICAO_NOTA, NULL ID_RECEBIMENTO_GADO, NULL ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA,
       NULL SEQUENCIAL_NOTA_SAIDA, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0 VALOR_FRETE,
       NVL(NF.CHAVE_ACESSO, N.CHAVE_ACESSO_NFE) CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0) VALOR_RATEIO, NULL NP_MODELO_DOCUMENTO_FISCAL,
       NULL NP_ID_PROPRIEDADE_RURAL, NULL DESC_PROPRIEDADE_RURAL, NULL NP_ID_ENTIDADE, NULL ID_CTE
  FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D
  JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA
  JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_FORNECEDOR IS NULL%1
UNION ALL
SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Entrada'), N.ESPECIE, N.SERIE, TO_CHAR(N.NUMERO_NOTA), N.DATA_EMISSAO,
       N.DATA_ENTRADA, F.RAZAO_SOCIAL, N.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, F.CGC, NULL, F.RAZAO_SOCIAL, NULL, NULL, NULL,
       D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO,
       (SELECT NVL(SUM(OC.FRETE), 0) FROM ZELTA_MAT.ORDEM_COMPRA OC
         WHERE EXISTS (SELECT 1 FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE E
                        WHERE E.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
                          AND E.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA AND E.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA)),
       NVL(NF.CHAVE_ACESSO, N.CHAVE_ACESSO_NFE), NVL(D.VALOR_RATEIO, 0), NULL, NULL, NULL, NULL, NULL
  FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D
  JOIN ZELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA
  JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
  LEFT JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA%1
UNION ALL
SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Saída'), S.ESPECIE, S.SERIE, TO_CHAR(S.NOTA_SAIDA), S.DATA_EMISSAO, S.DATA_EMISSAO,
       C.RAZAO_SOCIAL, S.VALOR_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, C.CGC, NULL, C.RAZAO_SOCIAL, NULL, NULL, NULL,
       D.SEQUENCIAL_NOTA_ENTRADA, S.SEQUENCIAL_NOTA_SAIDA, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA,
       NVL(D.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_ROMANEIO), NVL(P.VALOR_FRETE_PAGAR, 0), NVL(NF.CHAVE_ACESSO, S.CHAVE_ACESSO_NFE), 0,
       NULL, NULL, NULL, NULL, NULL
  FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D
  JOIN ZELTA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = D.NOTA_SAIDA_RELACIONADA
  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE
  LEFT JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL
  LEFT JOIN ZELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA%1
UNION ALL
SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Recebimento'), NP.ESPECIE, NP.SERIE, NP.NUMERO_NOTA_FISCAL_PRODUTOR,
       NP.DATA_EMISSAO, NULL,
       (SELECT MIN(F.RAZAO_SOCIAL) FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = NP.ID_ENTIDADE), NP.VALOR_TOTAL,
       D.ID_NOTA_ENTRADA_DOCUMENTOS,
       (SELECT TO_CHAR(MIN(F.CODIGO_FORNECEDOR)) FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = NP.ID_ENTIDADE), NULL,
       (SELECT MIN(F.RAZAO_SOCIAL) FROM ZELTA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = NP.ID_ENTIDADE),
       NP.NUMERO_NOTA_FISCAL_PRODUTOR || ' - ' || TO_CHAR(NP.DATA_EMISSAO, 'DD/MM/YYYY'), RG.ID_RECEBIMENTO_GADO,
       D.ID_NOTA_FISCAL_PRODUTOR, D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA,
       D.SEQUENCIAL_ROMANEIO, NVL(RG.VALOR_FRETE, 0), NULL, 0, NULL, NULL, NULL, NULL, NULL
  FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D
  JOIN ZELTA_PEC.NOTA_FISCAL_PRODUTOR NP ON NP.ID_NOTA_FISCAL_PRODUTOR = D.ID_NOTA_FISCAL_PRODUTOR
  LEFT JOIN ZELTA_PEC.RECEBIMENTO_GADO RG
    ON RG.ID_RECEBIMENTO_GADO = NVL(D.ID_RECEBIMENTO_GADO,
                                   (SELECT MIN(R.ID_RECEBIMENTO_GADO) FROM ZELTA_PEC.RECEBIMENTO_GADO R
                                     WHERE R.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO))
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA%1
UNION ALL
SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Recebimento'), D.MODELO, D.SERIE, TO_CHAR(D.NUMERO_DOCUMENTO), D.DATA_EMISSAO, NULL,
       NULL, 0, D.ID_NOTA_ENTRADA_DOCUMENTOS, NULL, NULL,
       DECODE(D.MODELO, 'NFP', 'NFP não encontrada', 'nfe não encontrada'), NULL, NULL, NULL, D.SEQUENCIAL_NOTA_ENTRADA, NULL,
       D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0, D.CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0),
       NULL, NULL, NULL, NULL, NULL
  FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(D.NOTA_ENTRADA_RELACIONADA, 0) = 0
   AND NVL(D.NOTA_SAIDA_RELACIONADA, 0) = 0 AND D.ID_NOTA_FISCAL_PRODUTOR IS NULL%1
UNION ALL
SELECT DECODE(D.TIPO, 'I', 'Inconsistência', 'Nota Fiscal Produtor'), D.NP_ESPECIE, D.NP_SERIE, D.NP_NUMERO_NOTA_FISCAL_PRODUTOR,
       D.NP_DATA_EMISSAO, NULL, E.NOME, D.VALOR_RATEIO, D.ID_NOTA_ENTRADA_DOCUMENTOS, E.CPF_CNPJ, E.CODIGO_ENTIDADE, E.NOME, NULL,
       NULL, NULL, D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA, D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0,
       D.NP_CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0), D.NP_MODELO_DOCUMENTO_FISCAL, D.NP_ID_PROPRIEDADE_RURAL, PR.DESCRICAO,
       D.NP_ID_ENTIDADE, NULL
  FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D
  LEFT JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = D.NP_ID_ENTIDADE
  LEFT JOIN ZELTA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = D.NP_ID_PROPRIEDADE_RURAL
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.NP_NUMERO_NOTA_FISCAL_PRODUTOR IS NOT NULL
   AND D.TIPO IN ('P', 'I')
UNION ALL
SELECT 'CT-e', T.ESPECIE, TO_CHAR(T.SERIE), TO_CHAR(T.NUMERO_DOCUMENTO), T.DATA_EMISSAO, NULL,
       NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL), T.VALOR_PRESTACAO_SERVICO_TOTAL, D.ID_NOTA_ENTRADA_DOCUMENTOS, NVL(F.CGC, C.CGC), NULL,
       NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL), NULL, NULL, NULL, D.SEQUENCIAL_NOTA_ENTRADA, NULL, D.NOTA_ENTRADA_RELACIONADA,
       D.NOTA_SAIDA_RELACIONADA, D.SEQUENCIAL_ROMANEIO, 0, T.CHAVE_ACESSO, NVL(D.VALOR_RATEIO, 0), NULL, NULL, NULL, NULL, D.ID_CTE
  FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D
  JOIN ZELTA_FIS.CTE T ON T.ID_CTE = D.ID_CTE
  JOIN ZELTA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE
 WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND D.TIPO = 'C'
 ORDER BY 9)";

// The stored code of the row's kind, whether TIPO holds it or the list's text.
const char* const kCodigoTipo =
    "DECODE(:TIPO, 'Entrada', 'E', 'Saída', 'S', 'Recebimento', 'R', 'Nota Fiscal Produtor', 'P', 'CT-e', 'C', "
    "'Inconsistência', 'I', :TIPO)";

// The columns a reference is written with; the typed producer note's only for kind "P".
const char* const kValoresDocumento =
    "DECODE(:NOTA_ENTRADA_RELACIONADA, 0, NULL, :NOTA_ENTRADA_RELACIONADA)|"
    "DECODE(:NOTA_SAIDA_RELACIONADA, 0, NULL, :NOTA_SAIDA_RELACIONADA)|:ID_NOTA_FISCAL_PRODUTOR|%1|:ID_RECEBIMENTO_GADO|"
    ":VALOR_RATEIO|:SEQUENCIAL_ROMANEIO|DECODE(%1, 'P', :NP_MODELO_DOCUMENTO_FISCAL, NULL)|DECODE(%1, 'P', :ESPECIE, NULL)|"
    "DECODE(%1, 'P', :CHAVE_ACESSO, NULL)|DECODE(%1, 'P', SUBSTR(:NUMERO_DOCUMENTO, 1, 9), NULL)|DECODE(%1, 'P', UPPER(:SERIE), NULL)|"
    "DECODE(%1, 'P', :NP_ID_PROPRIEDADE_RURAL, NULL)|DECODE(%1, 'P', :NP_ID_ENTIDADE, NULL)|"
    "DECODE(%1, 'P', TRUNC(:DATA_EMISSAO), NULL)|:ID_CTE";
// Paired by position with the pieces of kValoresDocumento between the "|" signs, 16 on each side.
// A column added here needs its expression at the same place there, or the values that follow land
// in the wrong columns.
const char* const kColunasDocumento[] = {
    "NOTA_ENTRADA_RELACIONADA", "NOTA_SAIDA_RELACIONADA", "ID_NOTA_FISCAL_PRODUTOR", "TIPO", "ID_RECEBIMENTO_GADO",
    "VALOR_RATEIO", "SEQUENCIAL_ROMANEIO", "NP_MODELO_DOCUMENTO_FISCAL", "NP_ESPECIE", "NP_CHAVE_ACESSO",
    "NP_NUMERO_NOTA_FISCAL_PRODUTOR", "NP_SERIE", "NP_ID_PROPRIEDADE_RURAL", "NP_ID_ENTIDADE", "NP_DATA_EMISSAO", "ID_CTE"};

// The first row of the statement, column by name (none when there is no row).
using Linha = QVariantMap;
// The stored reference is still as the list read it: its apportionment, CT-e
// and producer note, and for a typed producer note its own columns.
const char* const kComoFoiLido =
    " AND NVL(VALOR_RATEIO, 0) = NVL(:OLD_VALOR_RATEIO, 0) AND NVL(ID_CTE, 0) = NVL(:OLD_ID_CTE, 0)"
    " AND NVL(ID_NOTA_FISCAL_PRODUTOR, 0) = NVL(:OLD_ID_NOTA_FISCAL_PRODUTOR, 0)"
    " AND (NVL(TIPO, ' ') <> 'P' OR (NVL(NP_NUMERO_NOTA_FISCAL_PRODUTOR, ' ') = NVL(:OLD_NUMERO_DOCUMENTO, ' ')"
    " AND NVL(NP_SERIE, ' ') = NVL(:OLD_SERIE, ' ') AND NVL(NP_CHAVE_ACESSO, ' ') = NVL(:OLD_CHAVE_ACESSO, ' ')"
    " AND NVL(NP_ID_PROPRIEDADE_RURAL, 0) = NVL(:OLD_NP_ID_PROPRIEDADE_RURAL, 0)"
    " AND NVL(NP_MODELO_DOCUMENTO_FISCAL, 0) = NVL(:OLD_NP_MODELO_DOCUMENTO_FISCAL, 0)))";

// For lookups that need one row: the values are copied into a map, so they outlive the query. When
// several rows can match, the statement's ORDER BY decides which one is taken.
std::optional<Linha> primeiraLinha(const QString& sql, db::Query::Binds binds) {
    db::Query q(DataBaseName());
    q.open(sql, binds);
    if (q.isEmpty()) return std::nullopt;
    Linha linha;
    // Names go in upper case because `campo` looks them up that way; a column with a quoted
    // mixed-case alias would otherwise be missed.
    for (const db::Field* f : q.fields()) linha.insert(f->fieldName().toUpper(), f->value());
    return linha;
}

// A name the statement did not select gives an invalid QVariant and no error, so the names used
// here must match the SELECT list.
QVariant campo(const Linha& l, const char* nome) { return l.value(S(nome)); }
QVariant campo(const db::Query& q, const char* nome) { return q.fieldByName(S(nome)).value(); }

// A load or the loads it is master of (:ROMANEIO).
const char* const kDoRomaneio =
    "S.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R "
    "WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO)";
// Loads the supplier carried (:FORNECEDOR).
const char* const kTransportadosPeloFornecedor =
    "S.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.TRANSPORTADORA T, "
    "ZELTA_MAT.FORNECEDOR F WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND T.ID_ENTIDADE = F.ID_ENTIDADE "
    "AND F.CODIGO_FORNECEDOR = :FORNECEDOR)";
// Notes addressed to the supplier as a customer: the customer on its entity,
// or, for a customer with no supplier on its entity, the one of its code.
const char* const kEnderecadasAoFornecedor =
    "S.CODIGO_CLIENTE IN (SELECT C.CODIGO_CLIENTE FROM ZELTA_FIN.CLIENTE C, ZELTA_MAT.FORNECEDOR F "
    "WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND (C.ID_ENTIDADE = F.ID_ENTIDADE OR (C.CODIGO_CLIENTE = F.CODIGO_FORNECEDOR "
    "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.FORNECEDOR F2 WHERE F2.ID_ENTIDADE = C.ID_ENTIDADE))))";

// Ends in AND, so the caller must append a condition. Notes with situation "R" or "C" and those
// the invoice already references are left out. The NVL inside NOT IN matters: a single null among
// the related notes would make the condition true for no row, and the search would come back
// empty.
const char* const kColunasNotaSaida =
    "SELECT /*PRG #1754*/ S.NOTA_SAIDA \"Número Documento\", C.RAZAO_SOCIAL \"Cliente\", S.SEQUENCIAL_ROMANEIO \"Romaneio\", "
    "S.SERIE \"Série\", S.ESPECIE \"Espécie\", S.SEQUENCIAL_NOTA_SAIDA \"Sequencial\" "
    "FROM ZELTA_MAT.NOTA_SAIDA S LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE "
    "WHERE NVL(S.SITUACAO, ' ') NOT IN ('R', 'C') AND S.SEQUENCIAL_NOTA_SAIDA NOT IN (SELECT NVL(D.NOTA_SAIDA_RELACIONADA, 0) "
    "FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA) AND ";

// Blank text counts as empty, just as null does, because the values can come from typed fields.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Outgoing notes with their customer, load and NF-e key (%1: the condition).
const char* const kLeNotaSaida =
    "SELECT /*PRG #1754*/ S.SEQUENCIAL_NOTA_SAIDA, C.RAZAO_SOCIAL, S.NOTA_SAIDA, S.SEQUENCIAL_ROMANEIO, S.SERIE, S.ESPECIE, "
    "NVL(NF.CHAVE_ACESSO, S.CHAVE_ACESSO_NFE) CHAVE_ACESSO, S.DATA_EMISSAO FROM ZELTA_MAT.NOTA_SAIDA S "
    "LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE "
    "LEFT JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL WHERE %1 ORDER BY S.SEQUENCIAL_NOTA_SAIDA";

// Producer notes of CIF cattle orders that have a reception.
const char* const kNotasProdutorCif =
    "FROM ZELTA_PEC.NOTA_FISCAL_PRODUTOR NP, ZELTA_PEC.ORDEM_COMPRA_GADO O WHERE O.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO "
    "AND O.TIPO_FRETE = 'C' AND EXISTS (SELECT 1 FROM ZELTA_PEC.RECEBIMENTO_GADO R WHERE R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)";

// Entities related to the farmers' entity type (code 5).
const char* const kPecuaristas =
    "FROM ZELTA_VEN.ENTIDADE E, ZELTA_VEN.RELACIONAMENTO_ENTIDADE RE, ZELTA_VEN.TIPO_ENTIDADE TE "
    "WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE AND TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE AND TE.CODIGO_TIPO_ENTIDADE = 5";

// CT-e the entity takes part in, authorised, referenced by no other invoice.
const char* const kCteDaEntidade =
    "FROM ZELTA_FIS.CTE T, ZELTA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :ENTIDADE AND T.SITUACAO = 'A' "
    "AND E.ID_ENTIDADE IN (T.EMITENTE_ID_ENTIDADE, T.ID_ENTIDADE_REMETENTE, T.ID_ENTIDADE_DESTINATARIO, T.ID_ENTIDADE_TOMADOR, "
    "T.ID_ENTIDADE_EXPEDIDOR) AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.ID_CTE = T.ID_CTE "
    "AND D.SEQUENCIAL_NOTA_ENTRADA <> :NOTA)";

} // namespace

// QString::arg replaces each %1 in the text, so one call puts the filter into the first five
// sources. The typed producer note and CT-e sources have no marker, since they select the very
// rows the filter drops from the others.
QString SqlDocumentosRelacionados() { return S(kSqlLista).arg(S(kSemDigitadasNemCte)); }

// Deletes the current row of `documentos` and stores the deletion at once, so that the list and
// the table agree on return. The query must be positioned on the row to delete.
void ExcluiDocumentoRelacionado(db::Query& documentos) {
    try {
        // The transaction lives inside the try block, so it has already been destroyed when the
        // handler below runs.
        db::Transaction transacao(documentos.database());
        // With cached updates this just marks the row; applyUpdates sends the DELETE to the
        // database.
        documentos.del();
        documentos.applyUpdates();
        transacao.commit();
    } catch (...) {
        // Takes the pending deletion back, so the row shows again in the list; the error then goes
        // on to the caller. Without this the failed deletion would stay in the cache and be sent
        // again with the next applyUpdates.
        documentos.cancelUpdates();
        throw;
    }
    // The cache is cleared after the database commit, since until then the pending change is still
    // needed for cancelUpdates.
    documentos.commitUpdates();
}

// "Saída" gives "S", and "S" comes back as "S", because a text that is not in the table is
// returned unchanged. The row's TIPO can thus be read whether it comes from the list or was set as
// a code. The pairs repeat those of kCodigoTipo in SQL and must change together with them.
QString CodigoTipoDocumento(const QString& tipo) {
    static const QList<std::pair<QString, QString>> kTextos = {
        {S("Entrada"), S("E")},         {S("Saída"), S("S")},          {S("Recebimento"), S("R")},
        {S("Nota Fiscal Produtor"), S("P")}, {S("CT-e"), S("C")}, {S("Inconsistência"), S("I")}};
    for (const auto& [texto, codigo] : kTextos)
        if (tipo == texto) return codigo;
    return tipo;
}

// Builds the INSERT and the UPDATE from the same column and value lists, so both store a reference
// alike. The UPDATE is a block that raises an error when no row matches the values read; its
// message sits inside a quoted SQL literal, which is why its apostrophes are doubled.
void PreparaAtualizacaoDocumentos(db::UpdateSQL& atualizacao) {
    // The type expression goes into each %1 first and the text is cut at "|" afterwards. No
    // expression may therefore contain that sign, which also rules out SQL's || operator here.
    const QStringList valores = S(kValoresDocumento).arg(S(kCodigoTipo)).split(u'|');
    QStringList colunas, atribuicoes;
    // The index joins a column to its value, for instance position 3 gives TIPO and the DECODE of
    // :TIPO. The loop runs over the values, so there must be a column for each of them.
    for (int i = 0; i < valores.size(); ++i) {
        colunas << S(kColunasDocumento[i]);
        atribuicoes << S(kColunasDocumento[i]) + S(" = ") + valores[i];
    }
    // The key and the invoice are written at insertion and are absent from the shared lists, so an
    // update does not move a reference to another invoice.
    atualizacao.insertSQL().setText(S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, "
                                      "SEQUENCIAL_NOTA_ENTRADA, ") +
                                    colunas.join(S(", ")) + S(") VALUES (:ID_NOTA_ENTRADA_DOCUMENTOS, :SEQUENCIAL_NOTA_ENTRADA, ") +
                                    valores.join(S(", ")) + S(")"));
    // The list is a union, so the row is compared here with what was read of it:
    // a reference another clerk changed meanwhile is not overwritten.
    atualizacao.modifySQL().setText(
        S("BEGIN UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS SET ") + atribuicoes.join(S(", ")) +
        S(" WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS") + S(kComoFoiLido) +
        S("; IF SQL%ROWCOUNT = 0 THEN RAISE_APPLICATION_ERROR(-20001, '") + QString(db::UpdateSQL::kRegistroAlterado).replace(u'\'', S("''")) +
        S("'); END IF; END;"));
    // Deletion goes by the key alone, without the comparison the update makes with the values
    // read.
    atualizacao.deleteSQL().setText(S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                                      "WHERE ID_NOTA_ENTRADA_DOCUMENTOS = :OLD_ID_NOTA_ENTRADA_DOCUMENTOS"));
    // The block names its row for the platform's own check.
    atualizacao.declareRow(S("ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS"), S("ID_NOTA_ENTRADA_DOCUMENTOS"), colunas.join(u';'));
}

// ---- Incoming-note tab ------------------------------------------------------

PesquisaDocumento PesquisaParteNotaEntrada() {
    // Offers the customers and suppliers that have at least one incoming note. UNION, unlike UNION
    // ALL, merges equal rows, so a party registered on both sides with the same name, CNPJ and
    // code is shown once.
    return {S("SELECT /*PRG #1754*/ C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\", C.CODIGO_CLIENTE \"Código\" "
              "FROM ZELTA_FIN.CLIENTE C WHERE EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_CLIENTE = C.CODIGO_CLIENTE) "
              "UNION SELECT F.RAZAO_SOCIAL, F.CGC, F.CODIGO_FORNECEDOR FROM ZELTA_MAT.FORNECEDOR F "
              "WHERE EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR)"),
            {}};
}

// When a customer and a supplier share the CNPJ, the customer's name wins: ORDEM is 1 for
// customers and 2 for suppliers, and the first row is taken. A CNPJ found on neither side gives
// the null default.
QVariant NomeParteCnpj(const QString& cnpj) {
    return db::Query::scalar(S("SELECT /*PRG #1754*/ NOME FROM (SELECT C.RAZAO_SOCIAL NOME, 1 ORDEM FROM ZELTA_FIN.CLIENTE C "
                               "WHERE C.CGC = :CGC UNION ALL SELECT F.RAZAO_SOCIAL, 2 FROM ZELTA_MAT.FORNECEDOR F WHERE F.CGC = :CGC) "
                               "ORDER BY ORDEM"),
                             {{S("CGC"), cnpj}}, QVariant(), DataBaseName());
}

namespace {

// Incoming notes of customers and suppliers that `nota` may reference (%1: more conditions).
const char* const kNotasEntradaRelacionaveis =
    "SELECT /*PRG #1754*/ * FROM (SELECT N.NUMERO_NOTA \"Número Documento\", N.SERIE \"Série\", N.ESPECIE \"Espécie\", "
    "C.RAZAO_SOCIAL \"Fornecedor/Cliente\", N.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\", N.DATA_ENTRADA \"Data\", C.CGC CGC "
    "FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND N.CODIGO_FORNECEDOR IS NULL "
    "UNION ALL SELECT N.NUMERO_NOTA, N.SERIE, N.ESPECIE, F.RAZAO_SOCIAL, N.SEQUENCIAL_NOTA_ENTRADA, N.DATA_ENTRADA, F.CGC "
    "FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR) X "
    "WHERE X.\"Sequencial\" <> :NOTA AND X.\"Sequencial\" IN (SELECT N.SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA N "
    "WHERE NVL(N.SITUACAO, ' ') NOT IN ('R', 'C')) AND X.\"Sequencial\" NOT IN (SELECT NVL(D.NOTA_ENTRADA_RELACIONADA, 0) "
    "FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA)%1";

} // namespace

PesquisaDocumento PesquisaNotaEntradaRelacionavel(const QString& cnpj, const QVariant& nota) {
    // Without a CNPJ the marker is replaced by nothing, and :CGC is not bound either, since the
    // statement then does not name it.
    if (cnpj.trimmed().isEmpty()) return {S(kNotasEntradaRelacionaveis).arg(QString()), {{S("NOTA"), nota}}};
    return {S(kNotasEntradaRelacionaveis).arg(S(" AND X.CGC = :CGC")), {{S("NOTA"), nota}, {S("CGC"), cnpj}}};
}

// Finds the key of a typed note number with the same statement as the search, so a note the search
// would not offer (the invoice itself, one already referenced, one in situation "R" or "C") is not
// found by typing either. Returns null when nothing matches.
QVariant BuscaNotaEntrada(const QString& cnpj, const QString& numero, const QVariant& nota) {
    db::Query q(DataBaseName());
    // The number is compared as text, so letters typed by mistake find nothing instead of raising
    // a conversion error. When the party has the number under several series or species, the
    // lowest sequential is taken.
    q.open(S(kNotasEntradaRelacionaveis).arg(S(" AND X.CGC = :CGC AND TO_CHAR(X.\"Número Documento\") = :NOTA_ENTRADA "
                                               "ORDER BY X.\"Sequencial\"")),
           {{S("NOTA"), nota}, {S("CGC"), cnpj}, {S("NOTA_ENTRADA"), numero.trimmed()}});
    return q.isEmpty() ? QVariant() : q.fieldByName(S("Sequencial")).value();
}

// Reads a note already chosen, by its key, to fill the dialog. It does not test the situation or
// whether the note is already referenced; the searches above and LocalizaNotaDigitada do that.
std::optional<NotaReferenciada> LeNotaEntrada(const QVariant& chave) {
    // The joins are LEFT because a note may belong to a supplier or to a customer; the supplier's
    // data win when both are there. The access key comes from the linked electronic note when it
    // has one, else from the note's own column.
    auto q = primeiraLinha(
        S("SELECT /*PRG #1754*/ NVL(F.CGC, C.CGC) CGC, NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) RAZAO_SOCIAL, N.NUMERO_NOTA, N.SERIE, "
          "N.ESPECIE, NVL(NF.CHAVE_ACESSO, N.CHAVE_ACESSO_NFE) CHAVE_ACESSO, N.DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA N "
          "LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
          "LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
          "LEFT JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE"),
        {{S("CHAVE"), chave}});
    if (!q) return std::nullopt;
    // The values are placed by position, in the same order as in LeNotaSaida. The last one, the
    // load, stays null, since this statement reads no load for an incoming note.
    return NotaReferenciada{chave,           campo(*q, "CGC"),     campo(*q, "RAZAO_SOCIAL"), campo(*q, "NUMERO_NOTA"),
                            campo(*q, "SERIE"), campo(*q, "ESPECIE"), campo(*q, "CHAVE_ACESSO"), campo(*q, "DATA_ENTRADA"),
                            QVariant()};
}

// ---- Outgoing-note tab -------------------------------------------------------

PesquisaDocumento PesquisaRomaneiosFornecedor(const QVariant& fornecedor) {
    // Joins two ways a load can concern the supplier: it carries notes addressed to the supplier,
    // or the supplier was its carrier. The second subquery names ROMANEIO as S because the shared
    // condition is written for S.SEQUENCIAL_ROMANEIO. Newest load numbers come first.
    return {S("SELECT /*PRG #1754*/ R.SEQUENCIAL_ROMANEIO \"Romaneio\", TRUNC(R.DATA) \"Data\", "
              "R.PLACA_VEICULO || ' / ' || R.UF_PLACA \"Placa / U.F.\" FROM ZELTA_VEN.ROMANEIO R "
              "WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT S.SEQUENCIAL_ROMANEIO FROM ZELTA_MAT.NOTA_SAIDA S WHERE ") +
                S(kEnderecadasAoFornecedor) + S(") OR R.SEQUENCIAL_ROMANEIO IN (SELECT S.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO S WHERE ") +
                S(kTransportadosPeloFornecedor) + S(") ORDER BY 1 DESC"),
            {{S("FORNECEDOR"), fornecedor}}};
}

// Wraps the search itself and counts the given load in it, so a typed load is accepted exactly
// when the search would offer it. A change to the search changes this check too, and its
// "Romaneio" alias is needed here.
bool RomaneioDoFornecedor(const QVariant& romaneio, const QVariant& fornecedor) {
    const PesquisaDocumento p = PesquisaRomaneiosFornecedor(fornecedor);
    return db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM (") + p.sql + S(") X WHERE X.\"Romaneio\" = :ROMANEIO"),
                             {{S("FORNECEDOR"), fornecedor}, {S("ROMANEIO"), romaneio}}, 0, DataBaseName())
               .toInt() > 0;
}

// The load, when given, replaces the supplier as the filter: the notes of that load and of the
// loads under it are offered whoever they are addressed to. Without a load, the notes come from
// the supplier's own transports or are addressed to the supplier.
PesquisaDocumento PesquisaNotaSaidaRelacionavel(const QVariant& romaneio, const QVariant& fornecedor, const QVariant& nota) {
    // The OR stands in parentheses because the fixed conditions before it are joined with AND;
    // without them the second half would bring in cancelled and already referenced notes.
    if (vazio(romaneio))
        return {S(kColunasNotaSaida) + S("(") + S(kTransportadosPeloFornecedor) + S(" OR ") + S(kEnderecadasAoFornecedor) +
                    S(") ORDER BY 1"),
                {{S("NOTA"), nota}, {S("FORNECEDOR"), fornecedor}}};
    // Binds the load and not the supplier, which this form of the statement does not name.
    return {S(kColunasNotaSaida) + S(kDoRomaneio) + S(" ORDER BY 1"), {{S("NOTA"), nota}, {S("ROMANEIO"), romaneio}}};
}

// Reads an outgoing note either by its key, after a pick in the search, or by its typed number. In
// both cases the note must also belong to the load or, without one, to the supplier, so a key from
// outside that range finds nothing.
std::optional<NotaReferenciada> LeNotaSaida(bool porChave, const QVariant& valor, const QVariant& romaneio,
                                            const QVariant& fornecedor) {
    // The number is compared as text, as in BuscaNotaEntrada. Numbers can repeat between series,
    // and then the first row by key order is returned.
    QString condicao = porChave ? S("S.SEQUENCIAL_NOTA_SAIDA = :VALOR") : S("TO_CHAR(S.NOTA_SAIDA) = :VALOR");
    QList<std::pair<QString, QVariant>> binds = {{S("VALOR"), porChave ? valor : QVariant(valor.toString().trimmed())}};
    // The condition and its parameter are added in the same branch, so the statement and the list
    // of binds stay in step; paramByName below is given names the text contains.
    if (!vazio(romaneio)) {
        condicao += S(" AND ") + S(kDoRomaneio);
        binds.append({S("ROMANEIO"), romaneio});
    } else {
        condicao += S(" AND (") + S(kTransportadosPeloFornecedor) + S(" OR ") + S(kEnderecadasAoFornecedor) + S(")");
        binds.append({S("FORNECEDOR"), fornecedor});
    }
    db::Query q(DataBaseName());
    q.sql().setText(S(kLeNotaSaida).arg(condicao));
    for (const auto& [nome, v] : binds) q.paramByName(nome).setValue(v);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    // The second value, the CNPJ, stays null because this statement does not select it. The date
    // is the issue date, and the load is the one stored on the note, not the one passed in.
    return NotaReferenciada{campo(q, "SEQUENCIAL_NOTA_SAIDA"), QVariant(),       campo(q, "RAZAO_SOCIAL"),
                            campo(q, "NOTA_SAIDA"),            campo(q, "SERIE"), campo(q, "ESPECIE"),
                            campo(q, "CHAVE_ACESSO"),          campo(q, "DATA_EMISSAO"), campo(q, "SEQUENCIAL_ROMANEIO")};
}

// Lists the notes of a load, or of the loads under it as master, that the invoice does not
// reference yet, each with the load number to store. For a transhipment load the master's number
// is stored: a note on load 51, transhipped under master 50, gives 50. Without transhipment it
// gives 51, even when 50 is its master.
QList<NotaRomaneio> NotasDisponiveisRomaneio(const QVariant& romaneio, const QVariant& nota, bool frete) {
    QString sql = S("SELECT /*PRG #1754*/ S.SEQUENCIAL_NOTA_SAIDA, DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1, "
                    "NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, S.SEQUENCIAL_ROMANEIO), S.SEQUENCIAL_ROMANEIO) ROMANEIO "
                    "FROM ZELTA_MAT.NOTA_SAIDA S, ZELTA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO "
                    "AND (S.SEQUENCIAL_ROMANEIO = :ROMANEIO OR NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO) "
                    "AND NVL(S.SITUACAO, ' ') NOT IN ('C', 'R') AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D "
                    "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA)");
    // A freight invoice also leaves out notes already referenced by another invoice of a freight
    // category, so that the same transport is not charged twice. RecusaNotaSaidaFrete applies the
    // same rule to a single note, and the two conditions must agree.
    if (frete)
        sql += S(" AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D, ZELTA_MAT.NOTA_ENTRADA N, "
                 "ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CT WHERE D.NOTA_SAIDA_RELACIONADA = S.SEQUENCIAL_NOTA_SAIDA AND D.TIPO = 'S' "
                 "AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA "
                 "AND CT.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA AND CT.FRETE = 1)");
    db::Query q(DataBaseName());
    q.open(sql + S(" ORDER BY S.SEQUENCIAL_NOTA_SAIDA"), {{S("ROMANEIO"), romaneio}, {S("NOTA"), nota}});
    QList<NotaRomaneio> notas;
    for (q.first(); !q.eof(); q.next()) notas.append({campo(q, "SEQUENCIAL_NOTA_SAIDA"), campo(q, "ROMANEIO")});
    return notas;
}

// Meant for the list given by NotasDisponiveisRomaneio, which has already left out the notes the
// invoice references; this method does not look for them again. It opens no transaction of its
// own, so keeping the rows together is up to the caller. An empty list writes nothing.
void InsereNotasRomaneio(const QVariant& nota, const QList<NotaRomaneio>& notas) {
    db::Query q(DataBaseName());
    q.sql().setText(S("INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, "
                      "SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, TIPO, SEQUENCIAL_ROMANEIO) "
                      "VALUES (ZELTA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS.NEXTVAL, :NOTA, NULL, :NOTA_SAIDA, 'S', :ROMANEIO)"));
    // One statement serves the whole list: the text is set once and the three parameters are
    // replaced before each execution. The row's key comes from the sequence, so nothing has to be
    // read back.
    for (const NotaRomaneio& n : notas) {
        q.paramByName(S("NOTA")).setValue(nota);
        q.paramByName(S("NOTA_SAIDA")).setValue(n.notaSaida);
        q.paramByName(S("ROMANEIO")).setValue(n.romaneio);
        q.execSql();
    }
}

// Deletes the invoice's references that point to no outgoing note: incoming notes, producer notes,
// CT-e and documents not found alike. A stored 0 counts as no note, the same as null. Returns how
// many rows went.
int ExcluiDocumentosSemNotaSaida(const QVariant& nota) {
    db::Query q(DataBaseName());
    q.sql().setText(S("DELETE /*PRG #1754*/ FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                      "AND NVL(NOTA_SAIDA_RELACIONADA, 0) = 0"));
    q.paramByName(S("NOTA")).setValue(nota);
    q.execSql();
    return int(q.rowsAffected());
}

// ---- Cattle-reception tab ------------------------------------------------------

PesquisaDocumento PesquisaFornecedoresTodos() {
    // Adds a row with code 0 for all suppliers. Sorted by code, it comes ahead of the positive
    // codes, and PesquisaNotasProdutorCif reads that 0 as no supplier filter.
    return {S("SELECT /*PRG #1754*/ 0 \"Código\", '<Todos>' \"Razão Social\", NULL \"Fantasia\" FROM DUAL UNION ALL "
              "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL, F.NOME_FANTASIA FROM ZELTA_MAT.FORNECEDOR F ORDER BY 1"),
            {}};
}

// Starts from the producer notes that have a reception and narrows them by what the dialog has
// filled in. Each added condition brings its own bind, so the list holds just the names the final
// text uses.
PesquisaDocumento PesquisaNotasProdutorCif(const QVariant& fornecedor, const QVariant& recebimento, const QVariant& nota,
                                          PoliticaRecebimentoGado politica) {
    const bool cif = politica == PoliticaRecebimentoGado::Cif;
    QString ordens = S(kNotasProdutorCif);
    // The freight condition is cut out of the shared text by an exact match. If its wording or
    // spacing in kNotasProdutorCif changes, this line must change too, or the other policy would
    // keep filtering by CIF without any error.
    if (!cif) ordens.remove(S(" AND O.TIPO_FRETE = 'C'"));
    PesquisaDocumento p{S("SELECT /*PRG #1754*/ NP.ID_NOTA_FISCAL_PRODUTOR \"Código\", NP.NUMERO_NOTA_FISCAL_PRODUTOR \"Número\", "
                          "TRUNC(NP.DATA_EMISSAO) \"Data\", NP.ESPECIE \"Espécie\" ") +
                            ordens,
                        {}};
    // Under the CIF policy a producer note is offered once per invoice. The NVL keeps references
    // without a producer note from putting a null into NOT IN, which would empty the result.
    if (cif) {
        p.sql += S(" AND NP.ID_NOTA_FISCAL_PRODUTOR NOT IN (SELECT NVL(D.ID_NOTA_FISCAL_PRODUTOR, 0) "
                   "FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA)");
        p.binds.append({S("NOTA"), nota});
    }
    if (db::values::toInteger(fornecedor) > 0) {
        p.sql += S(" AND NP.ID_ENTIDADE = (SELECT F.ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR)");
        p.binds.append({S("FORNECEDOR"), fornecedor});
    }
    // A chosen reception limits the list to the notes of its purchase order; PesquisaRecebimentos
    // applies the reverse limit when the producer note is chosen first.
    if (!vazio(recebimento)) {
        p.sql += S(" AND O.ID_ORDEM_COMPRA_GADO IN (SELECT R.ID_ORDEM_COMPRA_GADO FROM ZELTA_PEC.RECEBIMENTO_GADO R "
                   "WHERE R.ID_RECEBIMENTO_GADO = :RECEBIMENTO)");
        p.binds.append({S("RECEBIMENTO"), recebimento});
    }
    // Added last, because the conditions above have to come before the ORDER BY. The key breaks
    // ties between notes of the same day, so the order is stable.
    p.sql += S(" ORDER BY NP.DATA_EMISSAO DESC, NP.ID_NOTA_FISCAL_PRODUTOR DESC");
    return p;
}

// Reads a producer note with the reception of its purchase order. An order may have several
// receptions; MIN takes the lowest key, so the join yields one row and the freight of one
// reception. Without a reception its key is null and the freight is 0.
std::optional<NotaProdutor> LeNotaProdutor(const QVariant& id) {
    auto q = primeiraLinha(
        S("SELECT /*PRG #1754*/ NP.NUMERO_NOTA_FISCAL_PRODUTOR, TRUNC(NP.DATA_EMISSAO) DATA_EMISSAO, NP.SERIE, "
          "NVL(NP.VALOR_TOTAL, 0) VALOR_TOTAL, R.ID_RECEBIMENTO_GADO, NVL(R.VALOR_FRETE, 0) VALOR_FRETE "
          "FROM ZELTA_PEC.NOTA_FISCAL_PRODUTOR NP LEFT JOIN ZELTA_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = "
          "(SELECT MIN(R2.ID_RECEBIMENTO_GADO) FROM ZELTA_PEC.RECEBIMENTO_GADO R2 WHERE R2.ID_ORDEM_COMPRA_GADO = NP.ID_ORDEM_COMPRA_GADO) "
          "WHERE NP.ID_NOTA_FISCAL_PRODUTOR = :ID"),
        {{S("ID"), id}});
    if (!q) return std::nullopt;
    return NotaProdutor{id,
                        campo(*q, "NUMERO_NOTA_FISCAL_PRODUTOR"),
                        campo(*q, "SERIE"),
                        db::values::toDateTime(campo(*q, "DATA_EMISSAO")).date(),
                        db::values::toMoney(campo(*q, "VALOR_TOTAL")),
                        campo(*q, "ID_RECEBIMENTO_GADO"),
                        db::values::toMoney(campo(*q, "VALOR_FRETE"))};
}

// The mirror of PesquisaNotasProdutorCif: cattle receptions whose order has at least one producer
// note, limited to the order of the given note when there is one.
PesquisaDocumento PesquisaRecebimentos(const QVariant& notaProdutor, PoliticaRecebimentoGado politica) {
    // The text stops inside the EXISTS subquery, with its parenthesis still open, so that the
    // condition on the producer note can be added where NP is visible.
    PesquisaDocumento p{S("SELECT /*PRG #1754*/ R.ID_RECEBIMENTO_GADO \"Código\", TRUNC(R.DATA_EMISSAO) \"Data Emissão\", "
                          "R.VALOR_FRETE \"Valor\" FROM ZELTA_PEC.RECEBIMENTO_GADO R, ZELTA_PEC.ORDEM_COMPRA_GADO O "
                          "WHERE O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO AND O.TIPO_FRETE = 'C' AND EXISTS "
                          "(SELECT 1 FROM ZELTA_PEC.NOTA_FISCAL_PRODUTOR NP WHERE NP.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"),
                        {}};
    // Depends on the exact text of the condition above; both must be changed together.
    if (politica != PoliticaRecebimentoGado::Cif) p.sql.remove(S(" AND O.TIPO_FRETE = 'C'"));
    if (!vazio(notaProdutor)) {
        p.sql += S(" AND NP.ID_NOTA_FISCAL_PRODUTOR = :NOTA_PRODUTOR");
        p.binds.append({S("NOTA_PRODUTOR"), notaProdutor});
    }
    // Closes the EXISTS left open above, so it must be added whether or not a note was given.
    p.sql += S(") ORDER BY 1 DESC");
    return p;
}

// A lookup by key with no extra condition; it gives the reception's stored freight as it is, while
// LeNotaProdutor turns a null one into 0.
QVariant FreteRecebimento(const QVariant& recebimento) {
    return BuscaValor(S("ZELTA_PEC.RECEBIMENTO_GADO"), S("VALOR_FRETE"), S("ID_RECEBIMENTO_GADO"), QString(), recebimento);
}

// ---- Producer-note tab ------------------------------------------------------------

const QList<ModeloDocumentoFiscal>& ModelosDocumentoFiscal() {
    // The first number is the key a row stores, not the fiscal model: key 6 stands for model 01
    // and key 1 for 1B. Stored rows depend on these keys, so they must not be renumbered. The
    // species matters too: "NFe" is what makes VerificaNotaProdutorDigitada demand an access key.
    static const QList<ModeloDocumentoFiscal> kModelos = {
        {1, "1B - Nota Fiscal Avulsa", "NFP", false},     {4, "04 - Nota Fiscal de Produtor", "NFP", false},
        {5, "55 - Nota Fiscal Eletrônica", "NFe", true},  {6, "01 - Nota Fiscal Modelo 1", "NF", false},
        {7, "GTA - Guia Trânsito Animal", "GTA", false}};
    // The list is static and is built once, so references to it and the pointers given by
    // ModeloDocumento stay valid for the rest of the program.
    return kModelos;
}

// Returns a pointer into the static list, which the caller must not delete, or null for a blank or
// unknown key; the result has to be tested before use.
const ModeloDocumentoFiscal* ModeloDocumento(const QVariant& chave) {
    if (vazio(chave)) return nullptr;
    const qint64 k = db::values::toInteger(chave);
    for (const ModeloDocumentoFiscal& m : ModelosDocumentoFiscal())
        if (m.chave == k) return &m;
    return nullptr;
}

// Turns the code the clerk types into the entity's name and internal key. An entity that exists
// but is not related to the farmers' type gives nothing, just like an unknown code.
std::optional<Pecuarista> LePecuarista(const QVariant& codigoEntidade) {
    auto q = primeiraLinha(S("SELECT /*PRG #1754*/ E.NOME, E.ID_ENTIDADE ") + S(kPecuaristas) + S(" AND E.CODIGO_ENTIDADE = :CODIGO"),
                           {{S("CODIGO"), codigoEntidade}});
    if (!q) return std::nullopt;
    return Pecuarista{campo(*q, "NOME"), campo(*q, "ID_ENTIDADE")};
}

// A default for a farmer just chosen: the property with the lowest key. Gives nothing when the
// farmer has none.
std::optional<PropriedadeRural> PrimeiraPropriedade(const QVariant& idEntidade) {
    auto q = primeiraLinha(S("SELECT /*PRG #1754*/ P.ID_PROPRIEDADE_RURAL, P.DESCRICAO FROM ZELTA_PEC.PROPRIEDADE_RURAL P "
                             "WHERE P.ID_ENTIDADE = :ENTIDADE ORDER BY P.ID_PROPRIEDADE_RURAL"),
                           {{S("ENTIDADE"), idEntidade}});
    if (!q) return std::nullopt;
    return PropriedadeRural{campo(*q, "ID_PROPRIEDADE_RURAL"), campo(*q, "DESCRICAO")};
}

// Asks for the property and its owner together, so a property of another farmer gives null, as one
// that does not exist does. The answer can therefore serve as a check as well as a text.
QVariant DescricaoPropriedade(const QVariant& propriedade, const QVariant& idEntidade) {
    return db::Query::scalar(S("SELECT /*PRG #1754*/ P.DESCRICAO FROM ZELTA_PEC.PROPRIEDADE_RURAL P "
                               "WHERE P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE AND P.ID_ENTIDADE = :ENTIDADE"),
                             {{S("PROPRIEDADE"), propriedade}, {S("ENTIDADE"), idEntidade}}, QVariant(), DataBaseName());
}

// Built on the same kPecuaristas text as LePecuarista, so an entity picked here is also found
// there by its code.
PesquisaDocumento PesquisaPecuaristas() {
    return {S("SELECT /*PRG #1754*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ \"CPF/CNPJ\" ") + S(kPecuaristas) +
                S(" ORDER BY E.NOME"),
            {}};
}

// Takes the entity's internal key, as LePecuarista returns it, and not the code the clerk types.
// Ordered by property key, so its first row is the one PrimeiraPropriedade would choose.
PesquisaDocumento PesquisaPropriedades(const QVariant& idEntidade) {
    return {S("SELECT /*PRG #1754*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.INSCRICAO_PRODUTOR \"Inscrição Produtor\", "
              "P.CEP \"Cep\", P.CNPJ_PROPRIEDADE \"CNPJ\", P.ENDERECO || ' ' || P.NUMERO \"Endereço\", P.FONE \"Telefone\" "
              "FROM ZELTA_PEC.PROPRIEDADE_RURAL P WHERE P.ID_ENTIDADE = :ENTIDADE ORDER BY 1"),
            {{S("ENTIDADE"), idEntidade}}};
}

// ---- CT-e tab ---------------------------------------------------------------------

QVariant EntidadeParteNota(const QVariant& fornecedor, const QVariant& cliente) {
    // The supplier is tried first, and the customer counts when there is no positive supplier
    // code. If a supplier code is given but its row is not found, the customer is not tried. With
    // neither code the answer is 0, not null.
    if (db::values::toInteger(fornecedor) > 0)
        return BuscaValor(S("ZELTA_MAT.FORNECEDOR"), S("ID_ENTIDADE"), S("CODIGO_FORNECEDOR"), QString(), fornecedor);
    if (db::values::toInteger(cliente) > 0)
        return BuscaValor(S("ZELTA_FIN.CLIENTE"), S("ID_ENTIDADE"), S("CODIGO_CLIENTE"), QString(), cliente);
    return 0;
}

// Offers the CT-e in which the entity has one of five roles (issuer, sender, recipient, taker or
// dispatcher), in situation "A" and referenced by no other invoice. Those this invoice references
// itself are still offered, since :NOTA is exempt.
PesquisaDocumento PesquisaCte(const QVariant& entidade, const QVariant& nota) {
    return {S("SELECT /*PRG #1754*/ T.ID_CTE \"CTE\", T.NUMERO_DOCUMENTO \"Número Documento\", T.SERIE \"Série\", "
              "T.ESPECIE \"Espécie\", E.NOME \"Fornecedor/Cliente\", T.DATA_EMISSAO \"Data Emissão\", T.CHAVE_ACESSO \"Chave Acesso\" ") +
                S(kCteDaEntidade) + S(" ORDER BY T.DATA_EMISSAO DESC"),
            {{S("ENTIDADE"), entidade}, {S("NOTA"), nota}}};
}

// Checks a typed CT-e against the conditions of PesquisaCte plus one on the invoice it was entered
// as. With this invoice at 90, a CT-e entered as invoice 80 is refused once a reference row points
// to it, and accepted while none does. A CT-e that was not entered as an invoice counts as
// belonging to 90 and passes.
std::optional<CteReferenciado> LeCte(const QVariant& idCte, const QVariant& entidade, const QVariant& nota) {
    // A CT-e entered as another invoice is not referenced while a row refers to it.
    auto q = primeiraLinha(S("SELECT /*PRG #1754*/ E.NOME, T.NUMERO_DOCUMENTO, T.SERIE, T.ESPECIE, T.CHAVE_ACESSO, T.DATA_EMISSAO ") +
                               S(kCteDaEntidade) +
                               S(" AND T.ID_CTE = :ID_CTE AND NOT (NVL(T.SEQUENCIAL_NOTA_ENTRADA, :NOTA) <> :NOTA AND EXISTS "
                                 "(SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D2 WHERE D2.ID_CTE = T.ID_CTE))"),
                           {{S("ENTIDADE"), entidade}, {S("NOTA"), nota}, {S("ID_CTE"), idCte}});
    if (!q) return std::nullopt;
    return CteReferenciado{campo(*q, "NOME"),    campo(*q, "NUMERO_DOCUMENTO"), campo(*q, "SERIE"),
                           campo(*q, "ESPECIE"), campo(*q, "CHAVE_ACESSO"),     campo(*q, "DATA_EMISSAO")};
}

// ---- Before a reference is stored -------------------------------------------------

namespace {

const char* const kNotaEmEdicao =
    "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!";
const char* const kNotaCancelada = "Operação não permitida! Nota Fiscal Cancelada ou Denegada!";

// Plain number text, as the system writes an amount into its messages ("1000,01").
QString textoValor(core::Money valor) { return core::Decimal(valor).toString().replace(u'.', u','); }

// Trimmed text of a row's field; a null one is treated as blank, which the comparisons below rely
// on to skip or refuse a value.
QString texto(const db::DataSet& linha, const char* campo) { return linha.fieldByName(S(campo)).asString().trimmed(); }

} // namespace

// Resolves a note the clerk typed, without the search, into its key. The result holds either a key
// with an empty refusal or a null key with the reason. The tests run from finding the note to
// judging it: none found, several found, the invoice itself, then its situation.
LocalizacaoNota LocalizaNotaDigitada(TipoNota tipo, const db::DataSet& linha, const QVariant& nota) {
    db::Query q(DataBaseName());
    const QString numero = texto(linha, "NUMERO_DOCUMENTO");
    if (tipo == TipoNota::Saida) {
        // A blank typed value matches any value the note has (not a note without one).
        q.open(S("SELECT /*PRG #1754*/ S.SEQUENCIAL_NOTA_SAIDA, S.SITUACAO FROM ZELTA_MAT.NOTA_SAIDA S "
                 "WHERE TO_CHAR(S.NOTA_SAIDA) = :NUMERO AND S.SEQUENCIAL_ROMANEIO = DECODE(:ROMANEIO, '', S.SEQUENCIAL_ROMANEIO, :ROMANEIO) "
                 "AND S.SERIE = DECODE(:SERIE, '', S.SERIE, :SERIE) AND S.ESPECIE = DECODE(:ESPECIE, '', S.ESPECIE, :ESPECIE)"),
               {{S("NUMERO"), numero},
                {S("ROMANEIO"), texto(linha, "SEQUENCIAL_ROMANEIO")},
                {S("SERIE"), texto(linha, "SERIE")},
                {S("ESPECIE"), texto(linha, "ESPECIE")}});
    } else {
        // A blank CNPJ is passed as the text "null" and matches any party.
        const QString cnpj = texto(linha, "CODIGO_FORNECEDOR");
        // Number, series and species must match here, while for outgoing notes just the number is
        // mandatory. The note must also have a supplier or customer on file; the supplier's CNPJ
        // is compared first, and the customer's when the supplier has none.
        q.open(S("SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_ENTRADA, N.SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA N "
                 "LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
                 "LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
                 "WHERE TO_CHAR(N.NUMERO_NOTA) = :NUMERO AND N.SERIE = :SERIE AND N.ESPECIE = :ESPECIE "
                 "AND (F.CODIGO_FORNECEDOR IS NOT NULL OR C.CODIGO_CLIENTE IS NOT NULL) "
                 "AND (:CGC = 'null' OR NVL(F.CGC, C.CGC) = :CGC)"),
               {{S("NUMERO"), numero},
                {S("SERIE"), texto(linha, "SERIE")},
                {S("ESPECIE"), texto(linha, "ESPECIE")},
                {S("CGC"), cnpj.isEmpty() ? S("null") : cnpj}});
    }
    const bool saida = tipo == TipoNota::Saida;
    if (q.isEmpty())
        return {QVariant(), {saida ? S("A nota de saída informada não foi localizada. Por favor, verifique os dados!")
                                   : S("A nota de entrada informada não foi localizada. Por favor, verifique os dados!")}};
    // Several matches are refused instead of taking the first, because the choice would decide
    // which note gets stored. The clerk is sent to the search, where the rows can be told apart.
    if (q.rowCount() > 1)
        return {QVariant(), {(saida ? S("Existe mais de uma nota de saída cadastrada com os parametros informados. ")
                                    : S("Existe mais de uma nota de entrada cadastrada com os parametros informados. ")) +
                             S("\r\nPor favor, localize a nota desejada pelo botão de pesquisa!")}};
    // Both statements select the key as their first column, under different names, so it is read
    // by position. A new column must not be put ahead of it.
    const QVariant chave = q.fields().first()->value();
    // An outgoing note has its own numbering, so an equal key there would be a coincidence and not
    // the invoice itself; the test is made for incoming notes.
    if (!saida && db::values::toInteger(chave) == db::values::toInteger(nota)) return {QVariant(), {S(kNotaEmEdicao)}};
    const QString situacao = q.fieldByName(S("SITUACAO")).asString();
    // Tested after the search, and not filtered in the SQL, so the clerk is told that the note is
    // cancelled or denied instead of that it does not exist.
    if (situacao == QLatin1String("C") || situacao == QLatin1String("R")) return {QVariant(), {S(kNotaCancelada)}};
    return {chave, {}};
}

// True when the invoice already has a reference to that note. The count takes in each stored row,
// including the one being edited, so asking again about an unchanged reference also gives true.
bool DocumentoJaRelacionado(const QVariant& nota, TipoNota tipo, const QVariant& relacionada) {
    // The column name cannot be bound as a parameter, so it is chosen from two fixed names; the
    // values stay bound.
    const QString coluna = tipo == TipoNota::Entrada ? S("NOTA_ENTRADA_RELACIONADA") : S("NOTA_SAIDA_RELACIONADA");
    return db::Query::scalar(S("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ") +
                                 coluna + S(" = :RELACIONADA"),
                             {{S("NOTA"), nota}, {S("RELACIONADA"), relacionada}}, 0, DataBaseName())
               .toInt() > 0;
}

// Says which other freight invoice already references the outgoing note, so the clerk can find it.
// With several, the one with the earliest entry date is named. An empty refusal means the note is
// free; references of the invoice itself are not counted.
RecusaDocumento RecusaNotaSaidaFrete(const QVariant& notaSaida, const QVariant& nota) {
    auto q = primeiraLinha(
        S("SELECT /*PRG #1754*/ N.ESPECIE, N.NUMERO_NOTA, N.SERIE, TO_CHAR(N.DATA_ENTRADA, 'DD/MM/YYYY') DATA_ENTRADA "
          "FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D, ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CT "
          "WHERE D.NOTA_SAIDA_RELACIONADA = :NOTA_SAIDA AND D.TIPO = 'S' AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA "
          "AND N.SEQUENCIAL_NOTA_ENTRADA <> :NOTA AND CT.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA AND CT.FRETE = 1 "
          "ORDER BY N.DATA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA"),
        {{S("NOTA_SAIDA"), notaSaida}, {S("NOTA"), nota}});
    if (!q) return {};
    return {S("Não é permitido referenciar esta nota de saída neste documento de frete pois ela está sendo referenciada no documento ") +
            campo(*q, "ESPECIE").toString() + S("-") + campo(*q, "NUMERO_NOTA").toString() + S("-") + campo(*q, "SERIE").toString() +
            S(" do dia ") + campo(*q, "DATA_ENTRADA").toString() + S("!")};
}

// What the invoice's total leaves for the next document's apportionment. A total of 1000,00 with
// 300,00 and 200,00 apportioned gives 500,00. The LEFT JOIN keeps an invoice without documents in
// the result, with its whole total pending.
core::Money ValorPendenteRateio(const QVariant& nota) {
    auto q = primeiraLinha(S("SELECT /*PRG #1754*/ NE.VALOR_TOTAL - SUM(NVL(T.VALOR_RATEIO, 0)) PENDENTE FROM ZELTA_MAT.NOTA_ENTRADA NE "
                             "LEFT JOIN ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS T ON T.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA "
                             "WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA GROUP BY NE.VALOR_TOTAL"),
                           {{S("NOTA"), nota}});
    const core::Money pendente = q ? db::values::toMoney(campo(*q, "PENDENTE")) : core::Money();
    // A sum beyond the total, for instance 1100,00 of 1000,00, gives zero and not a negative value
    // to propose. An invoice that was not found gives zero as well.
    return pendente > core::Money() ? pendente : core::Money();
}

// Refuses an apportionment that takes the sum beyond the invoice's total, which the caller passes
// in. With 700,00 on the other documents and a total of 1000,00, 300,00 passes and 300,01 is
// refused, the message showing 1000,01.
RecusaDocumento RecusaRateio(const QVariant& nota, const QVariant& documento, core::Money valor, core::Money total) {
    // The document's own stored value is left out, because `valor` replaces it; counted twice, an
    // unchanged row could be refused. `documento` must hold the row's key, also for a new row: a
    // comparison with null would leave the other rows out of the sum.
    const core::Money outros = db::values::toMoney(
        db::Query::scalar(S("SELECT /*PRG #1754*/ NVL(SUM(VALOR_RATEIO), 0) FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                            "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND ID_NOTA_ENTRADA_DOCUMENTOS <> :DOCUMENTO"),
                          {{S("NOTA"), nota}, {S("DOCUMENTO"), documento}}, 0, DataBaseName()));
    const core::Money soma = outros + valor;
    if (soma <= total) return {};
    return {S("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ ") + textoValor(soma) +
                S(" ultrapassou o valor da nota Fiscal R$ ") + textoValor(total) + S("! Por Favor Verifique!"),
            true};
}

// Checks a typed producer note before it is stored, and writes to the row: it fills
// NP_ID_ENTIDADE, or clears the property when it does not fit the farmer. The row must be in
// insert or edit state. The order is owner, mandatory fields and, for an NFe, the access key; the
// first failure is returned.
RecusaDocumento VerificaNotaProdutorDigitada(db::DataSet& linha, const QDate& emissao) {
    auto valor = [&linha](const char* c) { return linha.fieldByName(S(c)).value(); };
    // One query confirms that the entity is a farmer and that the property is the farmer's. A
    // blank code or property finds nothing either, so these two cases are answered here, before
    // the mandatory fields are looked at.
    const auto dono = primeiraLinha(S("SELECT /*PRG #1754*/ E.ID_ENTIDADE FROM ZELTA_VEN.RELACIONAMENTO_ENTIDADE RE, ZELTA_VEN.ENTIDADE E, "
                                      "ZELTA_VEN.TIPO_ENTIDADE TE, ZELTA_PEC.PROPRIEDADE_RURAL P WHERE RE.ID_ENTIDADE = E.ID_ENTIDADE "
                                      "AND TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE AND TE.CODIGO_TIPO_ENTIDADE = 5 "
                                      "AND E.CODIGO_ENTIDADE = :CODIGO AND P.ID_ENTIDADE = E.ID_ENTIDADE "
                                      "AND P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE"),
                                    {{S("CODIGO"), valor("CODIGO_ENTIDADE")}, {S("PROPRIEDADE"), valor("NP_ID_PROPRIEDADE_RURAL")}});
    if (!dono) {
        // The property that does not match is removed, so that the clerk has to choose again and
        // it cannot be stored with this farmer.
        linha.fieldByName(S("NP_ID_PROPRIEDADE_RURAL")).clear();
        return {S("Propriedade Rural inválida para o Pecuarista informado ! ")};
    }
    // The list shows the farmer through the entity the row stores.
    linha.fieldByName(S("NP_ID_ENTIDADE")).setValue(campo(*dono, "ID_ENTIDADE"));
    // The order of the table is the order in which the messages appear, one per attempt.
    const struct {
        const char* campo;
        const char* mensagem;
    } obrigatorios[] = {
        {"NP_MODELO_DOCUMENTO_FISCAL", "O modelo do documento fiscal deve ser informado ! "},
        {"ESPECIE", "A Espécie deve ser informada ! "},
        {"NUMERO_DOCUMENTO", "O número do documento fiscal deve ser informado ! "},
        {"SERIE", "A Série deve ser informada ! "},
        {"CODIGO_ENTIDADE", "O Pecuarista deve ser informado ! "},
        {"NP_ID_PROPRIEDADE_RURAL", "A Propriedade Rural deve ser informada ! "},
        {"DATA_EMISSAO", "A Data de Emissão deve ser informada ! "},
    };
    for (const auto& o : obrigatorios)
        if (vazio(valor(o.campo))) return {S(o.mensagem)};
    // The access key exists for electronic notes, so other species are finished here. The
    // comparison is exact and uses the species as ModelosDocumentoFiscal spells it.
    if (texto(linha, "ESPECIE") != QLatin1String("NFe")) return {};
    const QString chave = texto(linha, "CHAVE_ACESSO");
    if (chave.isEmpty()) return {S("A chave de acesso deve ser informada quando espécie for NFe! ")};
    // Collects what the key must agree with: the tax office code of the state where the property
    // lies, reached through its CEP and city, and the producer's document. The property's own CNPJ
    // comes first, then the farmer's record, then the entity's number with its punctuation
    // removed. LEFT joins keep the row when the CEP or the farmer's record is missing.
    const auto registro = primeiraLinha(
        S("SELECT /*PRG #1754*/ ES.CODIGO_ORGAO_SEFAZ, NVL(P.CNPJ_PROPRIEDADE, NVL(DECODE(NVL(PC.POSSUI_CNPJ, 0), 0, PC.CPF_CNPJ, PC.CNPJ), "
          "REPLACE(REPLACE(REPLACE(E.CPF_CNPJ, '.', ''), '-', ''), '/', ''))) CPF_CNPJ "
          "FROM ZELTA_PEC.PROPRIEDADE_RURAL P JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
          "LEFT JOIN ZELTA_PEC.PECUARISTA PC ON PC.ID_ENTIDADE = E.ID_ENTIDADE "
          "LEFT JOIN ZELTA_FIN.CEP CP ON CP.CEP = REPLACE(P.CEP, '-', '') LEFT JOIN ZELTA_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CP.CODIGO_CIDADE "
          "LEFT JOIN ZELTA_MAT.ESTADO ES ON ES.UF = CI.UF WHERE P.ID_PROPRIEDADE_RURAL = :PROPRIEDADE"),
        {{S("PROPRIEDADE"), valor("NP_ID_PROPRIEDADE_RURAL")}});
    const QString cpfCnpj = registro ? campo(*registro, "CPF_CNPJ").toString() : QString();
    // An NF-e key opens with two digits for the state and four for year and month; the issuer's
    // document takes the next 14, hence the start at index 6. An 11-digit CPF such as 12345678901
    // is compared as 00012345678901.
    const QString daChave = chave.mid(6, 14);
    // A farmer's CPF travels in the key's 14 places with leading zeros.
    if (daChave != (cpfCnpj.size() == 11 ? cpfCnpj.rightJustified(14, u'0') : cpfCnpj))
        return {S("O CNPJ ") + daChave + S(" informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou Entidade ") +
                    cpfCnpj + S(" !"),
                true};
    // The document has matched by now; the rest of the key is compared with the row: state, issue
    // date, model 55, series and number. When the property's record was not found the state code
    // is passed as 0. The returned text is shown as the refusal, and a blank one means that the
    // key agrees.
    const QString divergencia =
        ValidaChaveAcesso(chave, registro ? int(db::values::toInteger(campo(*registro, "CODIGO_ORGAO_SEFAZ"))) : 0, cpfCnpj, emissao, 55,
                          int(db::values::toInteger(valor("SERIE"))), db::values::toInteger(valor("NUMERO_DOCUMENTO")));
    if (!divergencia.trimmed().isEmpty()) return {divergencia, true};
    return {};
}

} // namespace zelta::detalhe_entrada
