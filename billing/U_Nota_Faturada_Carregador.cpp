// What the billed-invoices window holds for the customers' layouts besides
// the invoice header and body: item weights, freight totals, the company's
// state, the titles of an invoice by number, and the trade-bill statements
// from which showing the window picks the one of the load.
#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Faturada_Sql_p.h"

#include "edoc/U_eDoc_Documentos.h"

namespace zelta {

namespace {

// One row per item by product code; a unit item is valued by its quantity,
// any other by its weight, at the net price, to the cent.
const char* const kSqlItemNotaMetodoC =
    "SELECT /*PRG#4492*/ TMP.*, COUNT(1) OVER () QUANTIDADE_REGISTROS, SUM(TMP.TOTAL_ITEM) OVER () TOTAL_PRODUTOS FROM "
    "("
    "SELECT P.CODIGO_PRODUTO, DECODE(P.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE,"
    "       SUBSTR(DECODE(C.UF, 'EX', P.DESCRICAO_EXPORTACAO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)), 1, 50) "
    "DESCRICAO,"
    "       I.PESO PESO_LIQUIDO,"
    "       (SELECT MAX(G.CODIGO_SITUACAO_TRIBUTARIA) FROM ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_MAT.ESTADO E"
    "         WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "N.SEQUENCIAL_CATEGORIA_PEDIDO"
    "           AND E.UF = C.UF AND G.DESTINO = E.CODIGO_REGIAO_UF) CODIGO_SITUACAO_TRIBUTARIA,"
    "       NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, "
    "I.VALOR_UNITARIO,"
    "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO)"
    "             * (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2) TOTAL_ITEM,"
    "       NVL((SELECT MAX(G.ALIQUOTA) FROM ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_MAT.ESTADO E"
    "             WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "N.SEQUENCIAL_CATEGORIA_PEDIDO"
    "               AND E.UF = C.UF AND G.DESTINO = E.CODIGO_REGIAO_UF), 0) ALIQUOTA_ICMS,"
    "       CF.CODIGO_NCM NBM, NVL(I.CODIGO_NCM, CF.CODIGO_NCM) CODIGO_NCM, NVL(I.ALIQUOTA_IPI, 0) ALIQUOTA_IPI, "
    "I.VALOR_IPI,"
    "       CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL"
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C,"
    "       ZELTA_FIS.CLASSIFICACAO_FISCAL CF"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE"
    "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL"
    ") TMP ORDER BY TMP.CODIGO_PRODUTO\n\n";

// The order's titles numbered after the invoice (the number less its last
// two characters), with their count and sum on every row.
const char* const kSqlTituloNota =
    R"(SELECT /*PRG#4492*/ COUNT(1) OVER () TOTAL_TITULOS, T.NUMERO_TITULO, T.VALOR VALOR_PARCELA,
       SUM(T.VALOR) OVER () VALOR,
       DECODE(CP.VENCIMENTO_NOTA, 'A', 'C/APRES.',
              TO_CHAR(DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO),
                             T.DATA_VENCIMENTO), 'DD/MM/YYYY')) VENCIMENTO
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO CP,
       ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.ESPECIE_COBRANCA EC
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = P.SEQUENCIAL_CATEGORIA_PEDIDO
   AND R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND TRIM(SUBSTR(T.NUMERO_TITULO, 1, LENGTH(T.NUMERO_TITULO) - 2)) = TO_CHAR(N.NOTA_SAIDA)
   AND EC.ID_ESPECIE_COBRANCA(+) = T.ID_ESPECIE_COBRANCA
 ORDER BY T.NUMERO_TITULO
)";

// The package of a product may be missing: its weight then counts as nothing.
const char* const kSqlPesoNota = R"(SELECT /*PRG#4492*/ SUM(I.PESO) PESO_LIQUIDO,
       SUM(I.PESO + NVL(E.PESO, 0) * NVL(I.QUANTIDADE, 0)) PESO_BRUTO
  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_VEN.EMBALAGEM E
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND E.SEQUENCIAL_EMBALAGEM(+) = P.SEQUENCIAL_EMBALAGEM
)";

// The items' value by the invoice's freight rate and the product's freight type.
const char* const kSqlNotaFarinha =
    R"(SELECT /*PRG#4492*/ SUM(I.VALOR_UNITARIO * I.PESO) TOTAL, N.ALIQUOTA_FRETE ALIQUOTA,
       DECODE(P.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE, COUNT(1) CONTADOR
  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 GROUP BY N.ALIQUOTA_FRETE, DECODE(P.TIPO_FRETE, 'F', 2, 'S', 3, 1)
 ORDER BY 3
)";

const char* const kSqlPesquisaEmpresa = R"(SELECT /*PRG#4492*/ E.CODIGO_EMPRESA, E.UF UF_EMPRESA,
       (SELECT NVL(N.UF, C.UF) FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C
         WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE) UF_NOTA
  FROM ZELTA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = :codigo_empresa
)";

// One bill per instalment of the order's payment condition, for invoices
// without titles: due the instalment's days after the emission.
const char* const kSqlDuplicataSemTitulo = R"(SELECT /*PRG#4492*/ NF.DATA_EMISSAO, TO_CHAR(NF.NOTA_SAIDA) NUMERO_TITULO,
       NF.DATA_EMISSAO + NVL(PC.QUANTIDADE_DIAS, 0) DATA_VENCIMENTO, NF.DESCONTO, NF.VALOR_TOTAL VALOR, NULL DATA_DESCONTO,
       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP,
       NVL(C.CGC, C.CNPJ) CGC, C.INSCRICAO_ESTADUAL, C.CIDADE DESCRICAO, C.UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_VEN.PEDIDO P, ZELTA_VEN.PARCELA_CONDICAO PC, ZELTA_FIN.CLIENTE C
 WHERE P.SEQUENCIAL_PEDIDO(+) = NF.SEQUENCIAL_PEDIDO
   AND PC.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = P.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
)";

// Titles of species "CA" of the invoices under key 1, with the invoice's
// total, the daily late interest and where the customer pays.
const char* const kSqlImpressaoDuplicataAgrelon =
    R"(SELECT /*PRG#4492*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO,
       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO), TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.DESCONTO, TR.VALOR VALOR_DUPLICATA, NF.VALOR_TOTAL VALOR_NOTA_SAIDA, TR.MORA_DIARIA, TR.DATA_DESCONTO,
       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, C.RAZAO_SOCIAL, C.TIPO_PESSOA, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO,
       NVL(TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA), TRIM(C.ENDERECO || ' ' || C.NUMERO)) ENDERECO_COBRANCA,
       C.CIDADE_COBRANCA PRACA_PAGAMENTO, C.UF_COBRANCA, C.CEP_COBRANCA, C.CEP, NVL(C.CGC, C.CNPJ) CGC,
       C.INSCRICAO_ESTADUAL, CI.DESCRICAO, CI.UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C, ZELTA_FIN.CIDADE CI
 WHERE NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)
   AND NVL(R.SEQUENCIAL_PEDIDO, 0) = NVL(NF.SEQUENCIAL_PEDIDO, 0)
   AND NVL(R.SEQUENCIAL_NOTA_SAIDA, NF.SEQUENCIAL_NOTA_SAIDA) = NF.SEQUENCIAL_NOTA_SAIDA
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA(+) = TR.ID_ESPECIE_COBRANCA
   AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
   AND CI.NOME(+) = C.CIDADE
   AND CI.UF(+) = C.UF
)";

// One row per item; its weight is that of all the product's batches in the
// invoice, valued at the unit price; the IPI rate is the product's fiscal
// classification's.
const char* const kSqlItemNota =
    "SELECT /*PRG#4492*/ TMP.*, TMP.PESO_LIQUIDO * TMP.VALOR_UNITARIO TOTAL_ITEM FROM ("
    "SELECT P.CODIGO_PRODUTO, DECODE(P.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE,"
    "       SUBSTR(DECODE(C.UF, 'EX', P.DESCRICAO_EXPORTACAO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)), 1, 50) "
    "DESCRICAO,"
    "       (SELECT SUM(L.PESO) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I2, ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L"
    "         WHERE I2.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND I2.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "           AND L.ID_ITEM_SAIDA_PRODUTO = I2.ID_ITEM_SAIDA_PRODUTO) PESO_LIQUIDO,"
    "       (SELECT MAX(G.CODIGO_SITUACAO_TRIBUTARIA) FROM ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_MAT.ESTADO E"
    "         WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "N.SEQUENCIAL_CATEGORIA_PEDIDO"
    "           AND E.UF = C.UF AND G.DESTINO = E.CODIGO_REGIAO_UF) CODIGO_SITUACAO_TRIBUTARIA,"
    "       NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, "
    "I.VALOR_UNITARIO,"
    "       NVL((SELECT MAX(G.ALIQUOTA) FROM ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_MAT.ESTADO E"
    "             WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "N.SEQUENCIAL_CATEGORIA_PEDIDO"
    "               AND E.UF = C.UF AND G.DESTINO = E.CODIGO_REGIAO_UF), 0) ALIQUOTA_ICMS,"
    "       I.VALOR_IPI, NVL(CF.ALIQUOTA_IPI, 0) ALIQUOTA_IPI, CF.CODIGO_NCM NBM, CF.CODIGO_CLASSIFICACAO,"
    "       CF.CODIGO_NCM CLASSIFICACAO_FISCAL"
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C,"
    "       ZELTA_FIS.CLASSIFICACAO_FISCAL CF"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE"
    "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL"
    ") TMP\n\n";

// The ICMS groups' observations of the order's customer without line breaks,
// then the invoice's own observation, each cut to 145 characters.
const char* const kSqlObservacao =
    R"(SELECT /*PRG#4492*/ DISTINCT SUBSTR(REPLACE(REPLACE(G.OBSERVACAO, CHR(13), ''), CHR(10), ''), 1, 145) OBSERVACAO
  FROM ZELTA_MAT.ESTADO E, ZELTA_VEN.PRODUTO P, ZELTA_FIN.CLIENTE C, ZELTA_VEN.PEDIDO PE, ZELTA_MAT.NOTA_SAIDA N,
       ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.ITEM_GRUPO_ICMS G
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
   AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
   AND C.CODIGO_CLIENTE = PE.CODIGO_CLIENTE
   AND E.UF = C.UF
   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO
   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS
   AND G.DESTINO = E.CODIGO_REGIAO_UF
   AND RTRIM(G.OBSERVACAO) IS NOT NULL
UNION ALL
SELECT SUBSTR(REPLACE(N.OBSERVACOES, CHR(13), ''), 1, 145) OBSERVACAO
  FROM ZELTA_MAT.NOTA_SAIDA N
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA


)";

// The customer's SUFRAMA registration, valid at the emission, under a
// category that checks it.
#define SUFRAMA_VALIDO \
    " AND NVL(CP.VALIDA_SUFRAMA, 0) = 1 AND C.SUFRAMA IS NOT NULL AND C.DATA_VALIDADE_SUFRAMA >= N.DATA_EMISSAO"

// The typed body lines with the item's own tax situation, ICMS rate and unit,
// the nature of operation of its ICMS group, and the SUFRAMA lines of the
// firms that print the ICMS relief and the registration instead.
#define ITEM_NOTA_AURELCA_LINHAS                                                                                    \
    "SELECT /*PRG#4492*/ TMP.*, COUNT(1) OVER () QUANTIDADE_REGISTROS, SUM(TMP.TOTAL_ITEM) OVER () TOTAL_PRODUTOS " \
    "FROM (" \
    "SELECT 1 TIPO, P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, PE.CODIGO_REPRESENTANTE," \
    "       DECODE(P.TIPO_FRETE, 'F', 2, 'S', 3, 1) TIPO_FRETE," \
    "       SUBSTR(DECODE(C.UF, 'EX', NVL(P.DESCRICAO_EXPORTACAO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO))," \
    "                     NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)), 1, 50) DESCRICAO," \
    "       I.PESO PESO_LIQUIDO, I.CODIGO_SITUACAO_TRIBUTARIA," \
    "       NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA," \
    "       I.QUANTIDADE, I.VALOR_UNITARIO," \
    "       ROUND(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, NVL2(I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.PESO))" \
    "             * (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2) TOTAL_ITEM," \
    "       0 DESCONTO_SUFRAMA, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI," \
    "       CF.CODIGO_CLASSIFICACAO, CF.CODIGO_NCM CLASSIFICACAO_FISCAL, NULL OBSERVACAO_CORPO, I.TIPO_UNIDADE_MEDIDA," \
    "       DECODE(TRUNC(" GRUPO_ICMS("CODIGO_NATUREZA_OPERACAO") "), " GRUPO_ICMS("CODIGO_NATUREZA_OPERACAO") "," \
    "              TO_CHAR(" GRUPO_ICMS("CODIGO_NATUREZA_OPERACAO") ", 'FM9999')," \
    "              TO_CHAR(" GRUPO_ICMS("CODIGO_NATUREZA_OPERACAO") ", 'FM9999.9')) CODIGO_NATUREZA_OPERACAO" \
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PEDIDO PE," \
    "       ZELTA_FIN.CLIENTE C, ZELTA_FIS.CLASSIFICACAO_FISCAL CF" \
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO" \
    "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND PE.SEQUENCIAL_PEDIDO(+) = N.SEQUENCIAL_PEDIDO" \
    "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND CF.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL" \
    " UNION ALL " \
    LINHA_TEXTO_A("2", "DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'CO', 'DESCONTO CONCEDIDO.......:  ', NULL) || TRIM(TO_CHAR(D.PERCENTUAL, '990.00')) || '%'", "D.VALOR", "0", "NULL") \
    "  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D" \
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND D.TIPO NOT IN ('ES', 'SF')" \
    " UNION ALL " \
    LINHAS_LACRE_OBSERVACAO_ENTREGA(LINHA_TEXTO_A) \
    " UNION ALL " \
    LINHA_TEXTO_A("10", "NULL", "0", \
                  "(SELECT SUM(D.VALOR) FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND D.TIPO = 'SF')", \
                  "'Desconto de ' || TO_CHAR((SELECT MAX(G.ALIQUOTA) FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P," \
                  " ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_MAT.ESTADO E WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA" \
                  " AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS" \
                  " AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO AND E.UF = C.UF" \
                  " AND G.DESTINO = E.CODIGO_REGIAO_UF)) || '% (Art. 84 do anexo I do RICMS)'") \
    "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_VEN.CATEGORIA_PEDIDO CP" \
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE" \
    "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = N.SEQUENCIAL_CATEGORIA_PEDIDO" SUFRAMA_VALIDO \
    "   AND EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND D.TIPO = 'SF')" \
    " UNION ALL " \
    LINHA_TEXTO_A("11", "NULL", "0", "0", "'Cod. Suframa: ' || C.SUFRAMA") \
    "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C, ZELTA_VEN.CATEGORIA_PEDIDO CP" \
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE" \
    "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = N.SEQUENCIAL_CATEGORIA_PEDIDO" SUFRAMA_VALIDO

const char* const kSqlItemNotaAurelca = ITEM_NOTA_AURELCA_LINHAS ") TMP ORDER BY TMP.CODIGO_PRODUTO, TMP.TIPO";

// The same lines and, as kind 12, each distinct observation of the items'
// ICMS groups (carriage returns removed, cut to 450).
const char* const kSqlItemNotaGeral =
    ITEM_NOTA_AURELCA_LINHAS
    " UNION ALL "
    LINHA_TEXTO_A("DISTINCT 12", "NULL", "0", "0", "SUBSTR(REPLACE(G.OBSERVACAO, CHR(13), ''), 1, 450)")
    "  FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I, ZELTA_VEN.PRODUTO P, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C,"
    "       ZELTA_MAT.ESTADO E, ZELTA_VEN.ITEM_GRUPO_ICMS G"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND E.UF = C.UF"
    "   AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"
    "   AND G.DESTINO = E.CODIGO_REGIAO_UF AND RTRIM(G.OBSERVACAO) IS NOT NULL"
    ") TMP ORDER BY TMP.CODIGO_PRODUTO, TMP.TIPO";

#undef ITEM_NOTA_AURELCA_LINHAS

// The order items' statement's common pieces. Each item reads its fiscal data
// from the base product (B) of its material: the one in the material's unit
// with a box quantity of 1, else the product itself; the ICMS group row (G) is
// the one of the invoice's category and of the region of the rural
// property's state, else the customer's.
#define ITEM_PEDIDO_DE                                                                                                \
    "  FROM (SELECT I.*, NVL((SELECT MIN(PB.SEQUENCIAL_PRODUTO) FROM ZELTA_VEN.PRODUTO PX, ZELTA_VEN.PRODUTO PB,"     \
    "                               ZELTA_MAT.MATERIAL M"                                                             \
    "                         WHERE PX.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"                                     \
    "                           AND PB.CODIGO_MATERIAL = PX.CODIGO_MATERIAL AND M.CODIGO_MATERIAL = "                 \
    "PX.CODIGO_MATERIAL"                                                                                              \
    "                           AND PB.QUANTIDADE_CAIXA = 1 AND PB.CODIGO_UNIDADE_MEDIDA = M.CODIGO_UNIDADE_MEDIDA)," \
    "                        I.SEQUENCIAL_PRODUTO) SEQUENCIAL_PRODUTO_BASE"                                           \
    "          FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA) I,"                     \
    "       ZELTA_VEN.PRODUTO P, ZELTA_VEN.PRODUTO B, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.CLIENTE C,"                   \
    "       ZELTA_AGR.PROPRIEDADE_RURAL PR, ZELTA_MAT.ESTADO E, ZELTA_VEN.ITEM_GRUPO_ICMS G,"                         \
    "       ZELTA_VEN.GRUPO_ICMS GI"
#define ITEM_PEDIDO_ONDE                                                                                            \
    " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND B.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO_BASE"       \
    "   AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE"              \
    "   AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL AND E.UF(+) = NVL(PR.UF, C.UF)"                     \
    "   AND G.SEQUENCIAL_GRUPO_ICMS(+) = B.SEQUENCIAL_GRUPO_ICMS"                                                   \
    "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO(+) = N.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO(+) = E.CODIGO_REGIAO_UF" \
    "   AND GI.SEQUENCIAL_GRUPO_ICMS(+) = B.SEQUENCIAL_GRUPO_ICMS"
#define ITEM_PEDIDO_BASE ITEM_PEDIDO_DE ITEM_PEDIDO_ONDE

// A text row of the order items' statement: only its observation (or its
// name and values) set.
#define ITEM_PEDIDO_TEXTO(ordem, observacao, grupo, nome, unitario, total, nomeGrupo)                                 \
    "SELECT " ordem " ORDEM, NULL DESCRICAO_UNIDADE, " observacao                                                     \
    " OBSERVACAO, 0 ID_ITEM_SAIDA_PRODUTO,"                                                                           \
    " NULL SEQUENCIAL_PRODUTO, NULL QUANTIDADE, " unitario                                                            \
    " VALOR_UNITARIO, NULL DESCONTO, NULL CODIGO_PRODUTO, " nome                                                      \
    " NOME_PRODUTO, NULL DESCRICAO_EXPORTACAO, NULL CLASSIFICACAO_FISCAL, NULL CODIGO_UNIDADE_MEDIDA, " grupo         \
    " SEQUENCIAL_GRUPO_ICMS, NULL ALIQUOTA_IPI, NULL QUANTIDADE_CAIXA, NULL EMBALAGEM, NULL OBSERVACAO_PRODUTO,"      \
    " 0 SUBSTITUICAO_TRIBUTARIA, NULL CODIGO_ICMS, NULL ALIQUOTA_ICMS, NULL MARGEM_LUCRO, NULL REDUCAO_SUBSTITUICAO," \
    " NULL ANULACAO_PROPORCIONAL, NULL ICMS_INTERNO, NULL PESO_LIQUIDO, NULL PESO_BRUTO,"                             \
    " NULL CODIGO_SITUACAO_TRIBUTARIA, NULL SUBSTITUICAO_PIS_COFINS, NULL DESCONTA_DIFERENCA_ICMS, " total            \
    " VALOR_TOTAL_PRODUTO, " nomeGrupo " NOME_GRUPO, NULL NOME_LINHA"

// The retained tax substitution of each product whose base product retains
// it: its base is the converted quantity at the retention unit value.
#define ITEM_PEDIDO_RETENCAO                                                                                         \
    "SELECT 'PRODUTO ' || CODIGO_PRODUTO || RPAD('(' || NOME_PRODUTO || ')', 35) || '  B.C.S.T.: ' ||"               \
    "       TO_CHAR(BASE, '99990D99') || '    ICMS ST RETIDO: ' || TO_CHAR(BASE * ALIQUOTA / 100, '99990D99')"       \
    "       OBSERVACAO, NOME_GRUPO"                                                                                  \
    "  FROM (SELECT P.CODIGO_PRODUTO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) NOME_PRODUTO, GI.DESCRICAO "         \
    "NOME_GRUPO,"                                                                                                    \
    "               NVL(B.ALIQUOTA_RETENCAO, 0) ALIQUOTA,"                                                           \
    "               SUM(CASE WHEN NVL(P.QUANTIDADE_CAIXA, 1) = 1 THEN I.QUANTIDADE"                                  \
    "                        WHEN B.METODO_CONVERSAO_UNIDADE = 'E' THEN I.QUANTIDADE / P.QUANTIDADE_CAIXA"           \
    "                        ELSE I.QUANTIDADE * P.QUANTIDADE_CAIXA END * NVL(B.VALOR_UNITARIO_RETENCAO, 0)) "       \
    "BASE" ITEM_PEDIDO_BASE                                                                                          \
    "   AND NVL(B.SUBSTITUICAO_RETENCAO, 0) = 1"                                                                     \
    " GROUP BY P.CODIGO_PRODUTO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO), GI.DESCRICAO, NVL(B.ALIQUOTA_RETENCAO, " \
    "0))"

// The order items as the Vitamor and Agrelon forms print them: the items, the
// discounts, the ICMS groups' observations, the invoice's observation and the
// retained substitution lines, in that order; an item's VALOR_SUBSTITUICAO is
// the substitution ICMS its group row and base product give.
const char* const kSqlItemPedido =
    "SELECT /*PRG#4492*/ X.*,"
    "       CASE WHEN NVL(X.SUBSTITUICAO_TRIBUTARIA, 0) = 0 THEN 0"
    "            ELSE ROUND(X.VALOR_TOTAL_PRODUTO * (1 + NVL(X.MARGEM_LUCRO, 0) / 100)"
    "                       * (1 - NVL(X.REDUCAO_SUBSTITUICAO, 0) / 100) * (1 - NVL(X.ANULACAO_PROPORCIONAL, 0) / 100)"
    "                       * NVL(X.ICMS_INTERNO, 0) / 100 - X.VALOR_TOTAL_PRODUTO * NVL(X.ALIQUOTA_ICMS, 0) / 100, 2)"
    "       END VALOR_SUBSTITUICAO"
    "  FROM ("
    "SELECT 1 ORDEM, U.DESCRICAO DESCRICAO_UNIDADE, NULL OBSERVACAO, I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_PRODUTO,"
    "       I.QUANTIDADE, I.VALOR_UNITARIO, I.DESCONTO, P.CODIGO_PRODUTO,"
    "       NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) NOME_PRODUTO, P.DESCRICAO_EXPORTACAO,"
    "       CF.CODIGO_NCM CLASSIFICACAO_FISCAL, NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,"
    "       B.SEQUENCIAL_GRUPO_ICMS, I.ALIQUOTA_IPI, P.QUANTIDADE_CAIXA, EM.DESCRICAO EMBALAGEM,"
    "       CASE WHEN P.OBSERVACAO IS NULL AND ZELTA_VEN.PKG_ITEM_SAIDA_PRODUTO.LOTE_COMPRA(I.ID_ITEM_SAIDA_PRODUTO) IS NULL"
    "            THEN NULL"
    "            ELSE TRIM(P.OBSERVACAO || ' ' ||"
    "                      SUBSTR(ZELTA_VEN.PKG_ITEM_SAIDA_PRODUTO.LOTE_COMPRA(I.ID_ITEM_SAIDA_PRODUTO), 1, 100)) END"
    "       OBSERVACAO_PRODUTO,"
    "       NVL(B.SUBSTITUICAO_TRIBUTARIA, 0) SUBSTITUICAO_TRIBUTARIA,"
    "       CASE WHEN G.OBSERVACAO IS NOT NULL THEN '(' || TRIM(GI.CODIGO_GRUPO_ICMS) || ')' ELSE '    ' END CODIGO_ICMS,"
    "       NVL(G.ALIQUOTA, 0) ALIQUOTA_ICMS, G.MARGEM_LUCRO, G.REDUCAO_SUBSTITUICAO, G.ANULACAO_PROPORCIONAL,"
    "       G.ICMS_INTERNO, I.PESO PESO_LIQUIDO, NVL(I.PESO, 0) + NVL(EM.PESO, 0) * NVL(I.QUANTIDADE, 0) PESO_BRUTO,"
    "       G.CODIGO_SITUACAO_TRIBUTARIA, NVL(B.SUBSTITUICAO_PIS_COFINS, 0) SUBSTITUICAO_PIS_COFINS,"
    "       NVL(B.DESCONTA_DIFERENCA_ICMS, 0) DESCONTA_DIFERENCA_ICMS,"
    "       ROUND(I.QUANTIDADE * (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.DESCONTO, 0) / 100), 2) VALOR_TOTAL_PRODUTO,"
    "       GI.DESCRICAO NOME_GRUPO, L.DESCRICAO NOME_LINHA"
    ITEM_PEDIDO_DE ", ZELTA_FIS.CLASSIFICACAO_FISCAL CF, ZELTA_VEN.EMBALAGEM EM, ZELTA_VEN.UNIDADE_MEDIDA U,"
    "       ZELTA_VEN.LINHA L"
    ITEM_PEDIDO_ONDE
    "   AND CF.ID_CLASSIFICACAO_FISCAL(+) = B.ID_CLASSIFICACAO_FISCAL AND EM.SEQUENCIAL_EMBALAGEM(+) = P.SEQUENCIAL_EMBALAGEM"
    "   AND U.CODIGO_UNIDADE_MEDIDA(+) = NVL(I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA)"
    "   AND L.SEQUENCIAL_LINHA(+) = P.SEQUENCIAL_LINHA"
    " UNION ALL "
    ITEM_PEDIDO_TEXTO("2", "NULL", "NULL",
                      "DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL', 'CO', "
                      "'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', '')",
                      "NVL(D.PERCENTUAL, 0)", "D.VALOR", "'0'")
    "  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA"
    " UNION ALL "
    "SELECT DISTINCT * FROM ("
    ITEM_PEDIDO_TEXTO("3", "'(' || TRIM(GI.CODIGO_GRUPO_ICMS) || ') ' || G.OBSERVACAO", "G.SEQUENCIAL_GRUPO_ICMS",
                      "NULL", "NULL", "NULL", "NULL")
    ITEM_PEDIDO_BASE
    "   AND TRIM(G.OBSERVACAO) IS NOT NULL)"
    " UNION ALL "
    ITEM_PEDIDO_TEXTO("4", "N.OBSERVACOES", "NULL", "NULL", "NULL", "NULL", "'0'")
    "  FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND TRIM(N.OBSERVACOES) IS NOT NULL"
    " UNION ALL "
    ITEM_PEDIDO_TEXTO("5", "R.OBSERVACAO", "NULL", "NULL", "NULL", "NULL", "R.NOME_GRUPO")
    "  FROM (" ITEM_PEDIDO_RETENCAO ") R"
    ") X ORDER BY X.ORDEM, X.DESCRICAO_UNIDADE, X.NOME_LINHA, X.CODIGO_PRODUTO, X.OBSERVACAO\n\n";

// The Agrelon form's observations: the ICMS groups' (state and base product as
// in the order items), the invoice's own, the PIS/COFINS line of a base
// product that pays them in advance and the retained substitution lines.
const char* const kSqlObsAgrelon =
    "SELECT DISTINCT OBSERVACAO FROM ("
    "SELECT '(' || TRIM(GI.CODIGO_GRUPO_ICMS) || ') ' || G.OBSERVACAO OBSERVACAO" ITEM_PEDIDO_BASE
    "   AND TRIM(G.OBSERVACAO) IS NOT NULL"
    " UNION ALL "
    "SELECT N.OBSERVACOES FROM ZELTA_MAT.NOTA_SAIDA N"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA AND TRIM(N.OBSERVACOES) IS NOT NULL"
    " UNION ALL "
    "SELECT '* Pis e Cofins recolhido antecipado conf. Lei 10.147/00'" ITEM_PEDIDO_BASE
    "   AND NVL(B.SUBSTITUICAO_PIS_COFINS, 0) = 1"
    " UNION ALL "
    "SELECT R.OBSERVACAO FROM (" ITEM_PEDIDO_RETENCAO
    ") R"
    ") ORDER BY OBSERVACAO\n\n";

#undef ITEM_PEDIDO_RETENCAO
#undef ITEM_PEDIDO_TEXTO
#undef ITEM_PEDIDO_BASE
#undef ITEM_PEDIDO_ONDE
#undef ITEM_PEDIDO_DE

} // namespace

void TF_Nota_Faturada::PreparaConsultasLayouts() {
    Q_Item_Nota.sql().setText(QString::fromUtf8(kSqlItemNota));
    Q_Observacao.sql().setText(QString::fromUtf8(kSqlObservacao));
    Q_Item_Nota_Aurelca.sql().setText(QString::fromUtf8(kSqlItemNotaAurelca));
    Q_Item_Nota_Geral.sql().setText(QString::fromUtf8(kSqlItemNotaGeral));
    Q_Item_Nota_MetodoC.sql().setText(QString::fromUtf8(kSqlItemNotaMetodoC));
    Q_Item_Pedido.sql().setText(QString::fromUtf8(kSqlItemPedido));
    Q_Obs_Agrelon.sql().setText(QString::fromUtf8(kSqlObsAgrelon));
    Q_TituloNota.sql().setText(QString::fromUtf8(kSqlTituloNota));
    Q_PesoNota.sql().setText(QString::fromUtf8(kSqlPesoNota));
    Q_Nota_Farinha.sql().setText(QString::fromUtf8(kSqlNotaFarinha));
    Q_PesquisaEmpresa.sql().setText(QString::fromUtf8(kSqlPesquisaEmpresa));
    // The trade-bill statements the fiscal-document manager's prints read too.
    Q_Impressao_Duplicata.sql().setText(sqlBaseDuplicata(QStringLiteral("Q_Impressao_Duplicata")));
    Q_Duplicata_Marchant.sql().setText(sqlBaseDuplicata(QStringLiteral("Q_Duplicata_Marchant")));
    Q_DuplicataSemTitulo.sql().setText(QString::fromUtf8(kSqlDuplicataSemTitulo));
    Q_Impressao_Duplicata_Agrelon.sql().setText(QString::fromUtf8(kSqlImpressaoDuplicataAgrelon));
}

void TF_Nota_Faturada::EscolheSqlDuplicata(bool frigSoap) {
    if (!frigSoap) {
        sql_impressao_duplicata = Q_Impressao_Duplicata.sql().text();
        return;
    }
    if (MarchantRomaneio <= 0 && DistribuirRomaneio != QLatin1String("C")) {
        sql_impressao_duplicata = Q_Impressao_Duplicata_MetodoC.sql().text();
        if (Q_Nota_Fiscal.active() && !Q_Nota_Fiscal.isEmpty()) {
            const db::Bookmark atual = Q_Nota_Fiscal.bookmark();
            Q_Nota_Fiscal.first();
            const QVariant carga = Q_Nota_Fiscal.fieldByName("SEQUENCIAL_ROMANEIO").value();
            if (Q_Nota_Fiscal.bookmarkValid(atual)) Q_Nota_Fiscal.gotoBookmark(atual);
            Q_VerificaMarchant.close();
            Q_VerificaMarchant.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), carga}});
            if (!Q_VerificaMarchant.isEmpty() && Q_VerificaMarchant.fields().front()->asFloat() > 0)
                sql_impressao_duplicata = Q_DuplicataSemTitulo.sql().text();
        }
    } else {
        sql_impressao_duplicata = Q_Duplicata_Marchant.sql().text();
    }
}

} // namespace zelta
