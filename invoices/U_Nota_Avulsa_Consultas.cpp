// The SQL of the stand-alone invoice browser.
#include "invoices/U_Nota_Avulsa_p.h"

namespace zelta::notaavulsa {

// The companies the user may see, as "(NN) name".
const char* const kSqlEmpresa = R"(SELECT /*PRG #4486*/
       E.CODIGO_EMPRESA,
       '(' || TRIM(TO_CHAR(E.CODIGO_EMPRESA, '09')) || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL
  FROM ZELTA_FIS.EMPRESA E
 WHERE ZELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY 2)";

// The stand-alone notes of a company and period in the situations under key 0.
const char* const kSqlNotaSaida = R"(SELECT /*PRG #4486*/ W.*
  FROM (SELECT N.*,
               NVL(N.SITUACAO,
                   CASE WHEN (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA DV
                               WHERE DV.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) > 0 THEN 'D' ELSE 'P' END) SITUACAO_NOTA,
               SUBSTR(N.OBSERVACOES_CORPO, 1, 250) OBS_CORPO,
               C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
               C.CNPJ CGC_CLIENTE,
               C.UF ESTADO_CLIENTE,
               C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE,
               C.CIDADE CIDADE_CLIENTE,
               C.BAIRRO BAIRRO_CLIENTE,
               C.CEP CEP_CLIENTE,
               C.INSCRICAO_ESTADUAL INSCRICAO_CLIENTE,
               C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA ENDERECO_COBRANCA_CLIENTE,
               C.CEP_COBRANCA CEP_COBRANCA_CLIENTE,
               C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA, C.ORGAO_PUBLICO,
               NVL(N.ID_CUPOM, 0) NOTA_PDV,
               CP.OPERACAO, CP.DESCRICAO DESCRICAO_CATEGORIA, CP.NOTA_COMPLEMENTO, CP.NFE_PRODUTOR_RURAL,
               T.NOME RAZAO_SOCIAL_TRANSPORTADORA,
               PR.DESCRICAO,
               CPG.CODIGO_CONDICAO_PAGAMENTO, CPG.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,
               EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
               P.NUMERO_PEDIDO, P.DATA_EMISSAO EMISSAO_PEDIDO,
               I.DESCRICAO DESCRICAO_INDICE,
               PDV.CODIGO_PDV, PDV.NOME NOME_PDV,
               CA.DESCRICAO DESCRICAO_COD_ATIVIDADE,
               PO.DESCRICAO DESC_PORTO,
               CASE WHEN F.CGC IS NOT NULL THEN F.UF ELSE C.UF END UF_CLIENTE_FORNECEDOR,
               E.UF UF_EMPRESA, NVL(E.INCIDE_ISS, 0) INCIDE_ISS, E.RAMO_ATIVIDADE,
               (SELECT COUNT(*) FROM ZELTA_MAT.TRANSFERENCIA TR WHERE TR.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) TRANSFERENCIA,
               NR.NOTA_SAIDA NUMERO_NOTA_REFERENCIADA, NR.ESPECIE ESPECIE_REFERENCIADA,
               NR.SERIE SERIE_REFERENCIADA, NR.DATA_EMISSAO DATA_EMISSAO_REFERENCIADA,
               SUBSTR(CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL AND NF.SITUACAO IS NOT NULL AND NF.EMITENTE = 0
                           THEN ZELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF')
                           WHEN N.SITUACAO IS NULL THEN 'Aberta'
                           ELSE ZELTA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NS') END, 1, 255) DESC_SITUACAO,
               SUBSTR(CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL AND NF.SITUACAO IS NOT NULL AND NF.EMITENTE = 0
                           THEN ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1))
                           ELSE 'Sem NF-e' END, 1, 255) DESC_FORMA_EMISSAO,
               NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') CRIACAO,
               CASE WHEN MNF.ID_MODELO_DOCUMENTO_EFD IS NOT NULL THEN MNF.CODIGO ELSE MCP.CODIGO END MODELO_DOCUMENTO,
               CASE WHEN MNF.ID_MODELO_DOCUMENTO_EFD IS NOT NULL THEN MNF.VALIDA_CFOP ELSE MCP.VALIDA_CFOP END VALIDA_CFOP
          FROM ZELTA_MAT.NOTA_SAIDA N
          JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
          JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = N.CODIGO_INDICE
          LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
          LEFT JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
          LEFT JOIN ZELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
          LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MNF ON MNF.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD
          LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO
          LEFT JOIN ZELTA_FIS.MODELO_DOCUMENTO_EFD MCP ON MCP.ID_MODELO_DOCUMENTO_EFD = CP.ID_MODELO_DOCUMENTO_EFD
          LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA
          LEFT JOIN ZELTA_VEN.V_PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL
          LEFT JOIN ZELTA_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO
          LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = N.ID_ESPECIE_COBRANCA
          LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
          LEFT JOIN ZELTA_FIN.PDV PDV ON PDV.SEQUENCIAL_PDV = N.SEQUENCIAL_PDV
          LEFT JOIN ZELTA_MAT.CODIGO_ATIVIDADE CA ON CA.CODIGO_ATIVIDADE_SERVICO = N.CODIGO_ATIVIDADE_SERVICO
          LEFT JOIN ZELTA_VEN.PORTO PO ON PO.SEQUENCIAL_PORTO = N.SEQUENCIAL_PORTO
          LEFT JOIN ZELTA_MAT.NOTA_SAIDA NR ON NR.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL_REFERENCIA
         WHERE N.ORIGEM = 'M'
           AND N.CODIGO_EMPRESA = :EMPRESA
           AND N.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL) W
 WHERE W.SITUACAO_NOTA IN (SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)
 ORDER BY W.DATA_EMISSAO DESC, W.NOTA_SAIDA DESC)";

// Deleting a note from the list.
const char* const kSqlExcluiNota = R"(DELETE /*PRG #4486*/ FROM ZELTA_MAT.NOTA_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :OLD_SEQUENCIAL_NOTA_SAIDA)";

// The columns the list writes, in the order of its statements; the key is
// written on insert only.
const char* const kColunasGravadas[] = {"SEQUENCIAL_LANCAMENTO",
                                        "NOTA_SAIDA",
                                        "SEQUENCIAL_PEDIDO",
                                        "CODIGO_FORNECEDOR",
                                        "CODIGO_EMPRESA",
                                        "ESPECIE",
                                        "SERIE",
                                        "DATA_SAIDA",
                                        "DATA_EMISSAO",
                                        "TOTAL_PRODUTOS",
                                        "VALOR_TOTAL",
                                        "OBSERVACOES",
                                        "DESCONTO",
                                        "FRETE",
                                        "DESPESAS_ACESSORIAS",
                                        "OBSERVACOES_LIVROS_FISCAIS",
                                        "OBSERVACOES_CORPO",
                                        "OBSERVACOES_ADICIONAIS",
                                        "QUANTIDADE_VOLUMES",
                                        "ESPECIE_VOLUMES",
                                        "MARCA",
                                        "SITUACAO",
                                        "PRORROGACAO_VENCIMENTO",
                                        "SEQUENCIAL_ROMANEIO",
                                        "TIPO_FRETE",
                                        "SEQUENCIAL_TIPO_TRANSFERENCIA",
                                        "NUMERO_LIVROS",
                                        "CODIGO_CLIENTE",
                                        "CODIGO_EMPRESA_ORIGEM",
                                        "SEQUENCIAL_DISPLAY",
                                        "DATA_CANCELAMENTO",
                                        "SEQUENCIAL_TRANSPORTADORA",
                                        "USUARIO_CANCELAMENTO",
                                        "SEQUENCIAL_CATEGORIA_PEDIDO",
                                        "PESO_BRUTO",
                                        "PESO_LIQUIDO",
                                        "ORIGEM",
                                        "PLACA_VEICULO",
                                        "ID_PROPRIEDADE_RURAL",
                                        "NOTA_MANUAL",
                                        "VALOR_IPI",
                                        "ALIQUOTA_FRETE",
                                        "ID_ESPECIE_COBRANCA",
                                        "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                        "SELO_FISCAL",
                                        "UF",
                                        "NUMERO_COMPLEMENTO",
                                        "CODIGO_INDICE",
                                        "UF_PLACA",
                                        "ID_NOTA_FISCAL_REFERENCIA",
                                        "SEQUENCIAL_PDV",
                                        "NUMERO_CUPOM_FISCAL",
                                        "DATA_EMISSAO_CUPOM_FISCAL",
                                        "CHAVE_ACESSO_NFE",
                                        "CODIGO_ATIVIDADE_SERVICO",
                                        "ID_PESAGEM",
                                        "FINALIDADE_EMISSAO",
                                        "DESCONTO_VALOR",
                                        "SEQUENCIAL_PORTO"};
// Dividing the array's size by one element's size keeps the count tied to the list above, which
// now has 59 names: with 8-byte pointers that is 472 / 8 = 59. A name added or removed changes the
// count by itself, but its position still matters, since the statements follow the array's order.
// Columns that the list query joins or computes, such as RAZAO_SOCIAL_CLIENTE, DESC_SITUACAO or
// SITUACAO_NOTA, are absent because they are not stored under those names in NOTA_SAIDA. SITUACAO
// is the stored one: while it is null, the query derives 'D' from existing divergence rows and 'P'
// otherwise.
const int kTotalColunasGravadas = int(sizeof(kColunasGravadas) / sizeof(kColunasGravadas[0]));

// This is an anonymous PL/SQL block around a procedure, unlike the function DESCRICAO_SITUACAO
// that the list query calls inside its SELECT. A procedure cannot stand in a SELECT, so it has to
// be executed as a statement of its own with both binds, SITUACAO and COR_LABEL, supplied by name.
// The semicolon after END belongs to the block and must stay, whereas the SELECT texts of this
// unit carry none at their end.
const char* const kSqlDescricaoSituacao = "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;";

} // namespace zelta::notaavulsa
