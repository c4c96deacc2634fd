#pragma once
// Pieces of the billed-invoice body statements that the window's own item
// statement and the layouts' typed-line statement share. Text macros, so each
// statement stays one literal the database sees as written.

// The ICMS group of an item's product for the invoice's category and the
// customer's state region (correlated on I, N and C of the product rows).
#define GRUPO_ICMS(coluna)                                                                                     \
    "(SELECT MAX(G." coluna ") FROM ZELTA_VEN.ITEM_GRUPO_ICMS G, ZELTA_MAT.ESTADO E"                          \
    "   WHERE G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS"                                               \
    "     AND G.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO"                                   \
    "     AND E.UF = C.UF AND G.DESTINO = E.CODIGO_REGIAO_UF)"

// A text row of the body: kind, description, total, SUFRAMA discount and body
// text; `ultima` is the statement's last column, which the two statements name
// apart.
#define LINHA_TEXTO_COM(ultima, tipo, descricao, total, suframa, corpo)                                         \
    "SELECT " tipo " TIPO, NULL SEQUENCIAL_PRODUTO, NULL CODIGO_PRODUTO, NULL CODIGO_REPRESENTANTE, NULL TIPO_FRETE, " \
    descricao " DESCRICAO, 0 PESO_LIQUIDO, NULL CODIGO_SITUACAO_TRIBUTARIA, NULL CODIGO_UNIDADE_MEDIDA, 0 QUANTIDADE, " \
    "0 VALOR_UNITARIO, " total " TOTAL_ITEM, " suframa " DESCONTO_SUFRAMA, 0 ALIQUOTA_ICMS, 0 ALIQUOTA_IPI, 0 VALOR_IPI, " \
    "NULL CODIGO_CLASSIFICACAO, NULL CLASSIFICACAO_FISCAL, " corpo " OBSERVACAO_CORPO, NULL TIPO_UNIDADE_MEDIDA, "      \
    ultima " "
// The window's statement ends on the billing unit, the typed lines' on the nature of operation.
#define LINHA_TEXTO(...) LINHA_TEXTO_COM("NULL CODIGO_UNIDADE_MEDIDA_FATURAM", __VA_ARGS__)
#define LINHA_TEXTO_A(...) LINHA_TEXTO_COM("NULL CODIGO_NATUREZA_OPERACAO", __VA_ARGS__)

// Kinds 3 to 9, the same in both: the load's seal, the body observation in
// slices of 130, the delivery place's observation and its address, each a row
// made by `LT`.
#define LINHAS_LACRE_OBSERVACAO_ENTREGA(LT)                                                                                                \
    LT("3", "'NUMERO DO LACRE..........:  ' || R.NUMERO_LACRE", "0", "0", "NULL")                                                          \
    "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.ROMANEIO R"                                                                                  \
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO"                            \
    "   AND R.NUMERO_LACRE IS NOT NULL AND R.NUMERO_LACRE <> '0'"                                                                          \
    " UNION ALL "                                                                                                                          \
    LT("4", "NULL", "0", "0", "SUBSTR(N.OBSERVACOES_CORPO, 1, 130)")                                                                       \
    "  FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND N.OBSERVACOES_CORPO IS NOT NULL"             \
    " UNION ALL "                                                                                                                          \
    LT("5", "NULL", "0", "0", "SUBSTR(N.OBSERVACOES_CORPO, 131, 130)")                                                                     \
    "  FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND LENGTH(N.OBSERVACOES_CORPO) > 130"           \
    " UNION ALL "                                                                                                                          \
    LT("6", "NULL", "0", "0", "SUBSTR(N.OBSERVACOES_CORPO, 261, 130)")                                                                     \
    "  FROM ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND LENGTH(N.OBSERVACOES_CORPO) > 260"           \
    " UNION ALL "                                                                                                                          \
    LT("7", "NULL", "0", "0", "SUBSTR(PA.OBSERVACAO_LOCAL_ENTREGA, 1, 80)")                                                                \
    "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PEDIDO PE, ZELTA_VEN.PARAMETROS PA"                                                          \
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"                               \
    "   AND PE.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL AND PA.CODIGO_EMPRESA = N.CODIGO_EMPRESA"                                              \
    "   AND PA.OBSERVACAO_LOCAL_ENTREGA IS NOT NULL"                                                                                       \
    " UNION ALL "                                                                                                                          \
    LT("8", "NULL", "0", "0", "SUBSTR('Local de Entrega: ' || L.NOME || ' Endereco: ' || L.ENDERECO || ' ' || L.NUMERO, 1, 130)")          \
    "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PEDIDO PE, ZELTA_FIN.LOCAL_ENTREGA L"                                                        \
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"                               \
    "   AND L.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA"                                                                      \
    " UNION ALL "                                                                                                                          \
    LT("9", "NULL", "0", "0", "SUBSTR('Bairro: ' || L.BAIRRO || ' Cidade: ' || L.CIDADE || ' Cep: ' || L.CEP || ' UF: ' || L.UF, 1, 130)") \
    "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.PEDIDO PE, ZELTA_FIN.LOCAL_ENTREGA L"                                                        \
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO"                               \
    "   AND L.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA"
