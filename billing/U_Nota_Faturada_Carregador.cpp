// What the billed-invoices window holds for the customers' layouts besides
// the invoice header and body: item weights, freight totals, the company's
// state, the titles of an invoice by number, and the trade-bill statements
// from which showing the window picks the one of the load.
#include "billing/U_Nota_Faturada.h"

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

} // namespace

void TF_Nota_Faturada::PreparaConsultasLayouts() {
    Q_Item_Nota_MetodoC.sql().setText(QString::fromUtf8(kSqlItemNotaMetodoC));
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
