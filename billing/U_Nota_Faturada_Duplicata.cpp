// The trade-bill SQL sources of the billed-invoices window.

namespace zelta::notafaturada {

// The receivable titles of any collection species linked to an invoice (or to
// its order when the link names no invoice), with the customer of the title
// and the city and state of the customer's own columns. It ends in its join
// conditions so that the layouts can append " and nf.... in (...)" and their
// order; the due date is the original one when the species prints it so.
extern const char* const kSqlImpressaoDuplicataMetodoC;
const char* const kSqlImpressaoDuplicataMetodoC = R"(SELECT /*PRG#4501*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO,
       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO), TR.DATA_VENCIMENTO) DATA_VENCIMENTO,
       TR.DESCONTO, TR.VALOR, TR.DATA_DESCONTO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,
       C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP, NVL(C.CGC, C.CNPJ) CGC, C.INSCRICAO_ESTADUAL,
       C.CIDADE DESCRICAO, C.UF
  FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR,
       ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C
 WHERE (R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
        OR (R.SEQUENCIAL_NOTA_SAIDA IS NULL AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO))
   AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND EC.ID_ESPECIE_COBRANCA(+) = TR.ID_ESPECIE_COBRANCA
   AND C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE
)";

} // namespace zelta::notafaturada
