// The statements of the billing window's datasets and the load's update
// statement, and where the window puts them.
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_p.h"

#include <QStringList>

namespace zelta {
namespace faturamento {

// Lists the companies the connected user may see, plus a fixed row with code 0 for all of them.
// kSqlRomaneio relies on that 0: its DECODE then compares the company with itself and filters
// nothing. The (+) keeps a company that has no country. The '09' mask pads to two digits after a
// place for the sign, so company 1 is shown as "( 01) " and its name. ORDER BY 2 sorts by this
// built text, not by the code column.
const char* const kSqlEmpresa = R"(SELECT /*PRG# 4405*/ EMPRESA.CODIGO_EMPRESA,
       '(' || TO_CHAR(EMPRESA.CODIGO_EMPRESA, '09') || ') ' || EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL,
       PAIS.CODIGO_PAIS
  FROM ZELTA_FIS.EMPRESA EMPRESA, ZELTA_FIS.PAIS PAIS
 WHERE PAIS.ID_PAIS(+) = EMPRESA.ID_PAIS
   AND ZELTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1
UNION ALL
SELECT 0, '<Todas>', 55 FROM DUAL
 ORDER BY 2)";

// One company's billing parameters. The columns wrapped in NVL never come back null: the switches
// fall back to 0 and versao_xml_nfe to '3.10'. The others can be null, so their readers must allow
// for it. desc_nome_cliente is 'Razão Social' only for type 'R'; any other value, null included,
// gives 'Nome Fantasia'.
const char* const kSqlParametros = R"(SELECT /*PRG# 4405*/ DISTRIBUICAO_MARCHANT, CONFERIR_PESAGEM, FECHAMENTO_EXPEDICAO,
       DESCONTO_ABATIMENTO_BOLETO, FECHAMENTO_FRETE_FATURAMENTO, CALCULA_FRETE_AUTOMATICO,
       PESO_MAXIMO_BALANCAO, PESO_MINIMO_BALANCAO, SOLICITA_PLACA_EXPEDICAO, DESABILITAR_PESAGEM_BALANCAO,
       PESQUISA_AUTOMATICA_ROMANEIO, INCLUIR_LINHA_DIGITAVEL_DANFE, ATIVAR_CONTROLE_DT_FATURAMENTO,
       DATA_INICIO_CONTROLE_FAT, NVL(EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA,
       tipo_nome_cliente, DECODE(tipo_nome_cliente, 'R', 'Razão Social', 'Nome Fantasia') desc_nome_cliente,
       NVL(versao_xml_nfe, '3.10') versao_xml_nfe, VALIDAR_TIPO_FRETE_ROMANEIO,
       NVL(HORA_SAIDA_FATURAMENTO,0)HORA_SAIDA_FATURAMENTO, TIPO_CARGA, SEQ_PRODUTO_PREDOMINANTE,
       NVL(PREENCHER_CEP_AUTOMATICAMENTE,0)PREENCHER_CEP_AUTOMATICAMENTE,
       NVL(ATIVAR_INTEGRACAO_MULTI_CTE, 0) ATIVAR_INTEGRACAO_MULTI_CTE, CONSISTE_EXPED_PESO_LIQUIDO,
       NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO,
       ID_API_CARGA_PATHFIND, ID_API_CARGA_TRAFEGUS, ID_API_RAVEX, ID_EMPRESA_RAVEX, ID_EMBARCADOR_RAVEX
  FROM ZELTA_VEN.PARAMETROS
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Three layers: the per-load counts of the orders (PEDIDOS, grouped by the
// master load), the load with its descriptions, and the load's class; the
// outer filter keeps the classes whose boxes are checked.
// An order's notes are those of its remittance on its behalf, or its own when
// it has none: two counts, each through its own index. As one NVL(...) = x
// the planner, once statistics show the remittance column is mostly null,
// reads every note for every order.
const char* const kSqlRomaneio = R"(SELECT /*PRG# 4405*/ *
  FROM (SELECT V.*,
               NVL(V.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_TRANSBORDO,
               0 SELECAO_EDOC,
               NVL(V.VALOR_FRETE, 0) * NVL(V.CAPACIDADE_CARGA, 0) + NVL(V.DESPESA_ADICIONAL_PEDIDO, 0) TOTAL_FRETE_ROMANEIO,
               DECODE(V.MULTI_CTE, 'I', 'Integrado', 'Pendente') SITUACAO_MULTI_CTE,
               CASE
                 WHEN (V.PEDIDOS_FATURADOS < V.PEDIDOS AND V.PLACA_VEICULO IS NOT NULL AND V.UF_PLACA IS NOT NULL
                       AND V.NUMERO_LACRE IS NOT NULL)
                   OR (V.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND V.DATA_FATURAMENTO IS NULL) THEN 'A'
                 WHEN V.PEDIDOS_FATURADOS < V.PEDIDOS AND V.CODIGO_MODALIDADE_FRETE = 9
                      AND V.NUMERO_LACRE IS NOT NULL THEN 'A'
                 WHEN V.PEDIDOS_FATURADOS < V.PEDIDOS
                      AND (V.PLACA_VEICULO IS NULL OR V.UF_PLACA IS NULL OR V.NUMERO_LACRE IS NULL) THEN 'P'
                 WHEN V.NOTAS_IMPRESSAS < V.NOTAS_FISCAIS THEN 'F'
                 WHEN V.NOTAS_IMPRESSAS > 0 AND V.NOTAS_IMPRESSAS >= V.NOTAS_FISCAIS THEN 'I'
                 WHEN V.PEDIDOS_FATURADOS >= V.PEDIDOS THEN 'F'
                 ELSE 'P'
               END TIPO_ROMANEIO
          FROM (SELECT R.*,
                       TRIM(PES.PLACA) || ' - ' || TO_CHAR(PES.DATA_TARA, 'DD/MM/YYYY HH24:mi:ss') DESCRICAO_PESAGEM,
                       DECODE(UPPER(E.RAMO_ATIVIDADE), 'AGRI',
                              (SELECT MAX(C.NOME) FROM ZELTA_VEN.PEDIDO PC, ZELTA_FIN.CLIENTE C
                                WHERE PC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                  AND C.CODIGO_CLIENTE = PC.CODIGO_CLIENTE),
                              SUBSTR(R.OBSERVACOES, 1, 1024)) OBSERVACOES_ROMANEIO,
                       TRUNC(R.DATA) DATA_ROMANEIO,
                       RV.NOME DESCRICAO_REGIAO_VENDA,
                       PEDIDOS.QUANTIDADE_DUPLICATAS, PEDIDOS.QUANTIDADE_BOLETOS, PEDIDOS.PEDIDOS_FATURADOS,
                       PEDIDOS.PEDIDOS, PEDIDOS.DESPESA_ADICIONAL_PEDIDO, PEDIDOS.NOTAS_FISCAIS,
                       PEDIDOS.NOTAS_IMPRESSAS, PEDIDOS.OBRIGA_CONFERENCIA_PESAGEM,
                       (SELECT DECODE(COUNT(1), 0, 'P', DECODE(COUNT(1), SUM(NVL(IM.INTEGRADO, 0)), 'I', 'P'))
                          FROM ZELTA_VEN.ITEM_MULTICTE IM
                         WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) MULTI_CTE,
                       (SELECT COUNT(1)
                          FROM ZELTA_VEN.PEDIDO PM, ZELTA_FIN.CLIENTE CM, ZELTA_VEN.REPRESENTANTE RP,
                               ZELTA_VEN.TIPO_COMISSAO TC
                         WHERE PM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                           AND CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE
                           AND RP.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE
                           AND RP.ID_ENTIDADE = CM.ID_ENTIDADE
                           AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO
                           AND TC.COMPOSICAO = 'R') MARCHANT,
                       NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA,
                       T.RAZAO_SOCIAL,
                       E.RAMO_ATIVIDADE,
                       MOT.NOME MOTORISTA_NOME, ENT.NOME ENTREGADOR_NOME, ENT2.NOME ENTREGADOR_NOME2,
                       SUBSTR(ZELTA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO,
                       SE.CODIGO_SETOR_ENTREGA, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
                       CASE
                         WHEN NVL(VP.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN
                           (SELECT COUNT(1) FROM ZELTA_VEN.ITEM_MULTICTE IC
                             WHERE IC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IC.CTE_CHAVE_ACESSO IS NOT NULL)
                         WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0
                         ELSE (SELECT COUNT(DISTINCT CT.ID_CTE)
                                 FROM ZELTA_MAT.NOTA_SAIDA NC, ZELTA_FIS.CTE_VIAGEM_PEDIDO CVP,
                                      ZELTA_FIS.CTE_VIAGEM CV, ZELTA_FIS.CTE CT
                                WHERE NC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                  AND CVP.SEQUENCIAL_NOTA_SAIDA = NC.SEQUENCIAL_NOTA_SAIDA
                                  AND CV.ID_CTE_VIAGEM = CVP.ID_CTE_VIAGEM
                                  AND CT.ID_CTE = CVP.ID_CTE)
                       END QTD_CTE,
                       CASE
                         WHEN NVL(VP.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN
                           (SELECT COUNT(1) FROM ZELTA_VEN.ITEM_MULTICTE IC
                             WHERE IC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND IC.CTE_CHAVE_ACESSO IS NOT NULL
                               AND IC.CTE_SITUACAO = 'A')
                         WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 0 THEN 0
                         ELSE (SELECT COUNT(DISTINCT CT.ID_CTE)
                                 FROM ZELTA_MAT.NOTA_SAIDA NC, ZELTA_FIS.CTE_VIAGEM_PEDIDO CVP,
                                      ZELTA_FIS.CTE_VIAGEM CV, ZELTA_FIS.CTE CT
                                WHERE NC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                  AND CVP.SEQUENCIAL_NOTA_SAIDA = NC.SEQUENCIAL_NOTA_SAIDA
                                  AND CV.ID_CTE_VIAGEM = CVP.ID_CTE_VIAGEM
                                  AND CT.ID_CTE = CVP.ID_CTE
                                  AND CT.SITUACAO = 'A')
                       END QTD_CTE_AUTORIZADOS,
                       DECODE(AE.ID_ARMAZEM_EXPORTACAO, NULL, NULL, AE.ID_ARMAZEM_EXPORTACAO || ' - ' || AE.NOME) DESC_ARMAZEM,
                       NE.NUMERO_NOTA NOTA_ENTRADA, NE.DATA_EMISSAO,
                       (SELECT CZ.FORMA_FATURAMENTO FROM ZELTA.CONFIG_ZELTA CZ) FORMA_FATURAMENTO,
                       PR.CODIGO_PRODUTO, PR.DESCRICAO DESC_PRODUTO,
                       (SELECT MAX(NF.DATA_SAIDA) FROM ZELTA_MAT.NOTA_SAIDA NF
                         WHERE NF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) DATA_FATURAMENTO,
                       DECODE(R.SEQUENCIAL_TRANSPORTADORA, NULL, NULL,
                              DECODE(T.GERA_MDFE_AUTOMATICO, 1, 'Sim', 'Não')) GERA_MDFE_AUTOMATICO,
                       (SELECT MAX(MD.ID_MDFE) FROM ZELTA_FIS.V_MDFE MD
                         WHERE MD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) ID_MDFE,
                       (SELECT DECODE(COUNT(1), 0, 0, 1) FROM ZELTA_VEN.ROMANEIO RF
                         WHERE RF.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO) RM,
                       E.CEP PRODUTO_PREDOMINANTE_CEP,
                       CASE VP.LAYOUT_INTEGRACAO
                         WHEN 'P' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'Carregamento Confirmado',
                                                 '2', 'Viagem em Liberacao', '3', 'Viagem Liberada', 'Pendente')
                         WHEN 'T' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'Agendada', '2', 'Efetivada',
                                                 '3', 'Cancelada', 'Pendente')
                         WHEN 'X' THEN
                           CASE
                             WHEN NVL(R.ID_INTEGRACAO_RAVEX, 0) > 0 AND NVL(R.ID_VIAGEM_MONITORAMENTO, 0) > 0
                              AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO PX
                                               WHERE PX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                 AND PX.ID_INTEGRACAO_RAVEX IS NULL
                                                 AND PX.ID_MONITORAMENTO_ENTREGA IS NULL)
                              AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NX
                                               WHERE NX.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                 AND NX.ID_MONITORAMENTO IS NULL) THEN 'Enviada'
                             ELSE 'Pendente'
                           END
                         WHEN 'A' THEN DECODE(R.STATUS_MONITORAMENTO, '1', 'SMP inserida com sucesso',
                                                 '7', 'SMP em processamento', 'Pendente de envio')
                         ELSE NULL
                       END MONITORAMENTO
                  FROM ZELTA_VEN.ROMANEIO R
                  JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
                  JOIN (SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,
                               SUM(DECODE(EC.TIPO, 'CA', 1, 0)) QUANTIDADE_DUPLICATAS,
                               SUM(DECODE(EC.TIPO, 'CO', 1, 0)) QUANTIDADE_BOLETOS,
                               SUM(CASE
                                     WHEN P.SITUACAO <> 'F' THEN 0
                                     WHEN NVL(P.REENTREGA, 0) = 0 THEN 1
                                     ELSE (SELECT COUNT(1) FROM ZELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE
                                            WHERE CPE.SITUACAO = 'F'
                                              AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO
                                              AND CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
                                   END) PEDIDOS_FATURADOS,
                               SUM(DECODE(P.SITUACAO, 'C', 0, 1)) PEDIDOS,
                               SUM(NVL(P.DESPESA_ADICIONAL, 0)) DESPESA_ADICIONAL_PEDIDO,
                               SUM(CASE
                                     WHEN NVL(P.REENTREGA, 0) = 0 THEN
                                       (SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA NS
                                         WHERE NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO
                                           AND NVL(NS.ORIGEM, 'X') <> 'M')
                                       + (SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA NS
                                           WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                                             AND NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL
                                             AND NVL(NS.ORIGEM, 'X') <> 'M')
                                     ELSE (SELECT COUNT(1) FROM ZELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE
                                            WHERE CPE.SITUACAO = 'F'
                                              AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO
                                              AND CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
                                   END) NOTAS_FISCAIS,
                               SUM(CASE
                                     WHEN NVL(P.REENTREGA, 0) = 0 THEN
                                       (SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA NS
                                         WHERE NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM = P.SEQUENCIAL_PEDIDO
                                           AND NVL(NS.ORIGEM, 'X') <> 'M'
                                           AND (NS.SITUACAO IN ('C', 'R', 'I')
                                                OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0)))
                                       + (SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA NS
                                           WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                                             AND NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM IS NULL
                                             AND NVL(NS.ORIGEM, 'X') <> 'M'
                                             AND (NS.SITUACAO IN ('C', 'R', 'I')
                                                  OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0)))
                                     ELSE (SELECT COUNT(1) FROM ZELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE
                                            WHERE CPE.SITUACAO = 'F'
                                              AND CPE.SEQUENCIAL_ROMANEIO_REENTREGA = RO.SEQUENCIAL_ROMANEIO
                                              AND CPE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
                                   END) NOTAS_IMPRESSAS,
                               MAX(NVL(CP.OBRIGA_CONFERENCIA_PESAGEM, 0)) OBRIGA_CONFERENCIA_PESAGEM
                          FROM ZELTA_VEN.ROMANEIO RO
                          JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO
                          LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
                          LEFT JOIN ZELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO
                         WHERE RO.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
                           AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO IP
                                        WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                                          AND IP.QUANTIDADE_FATURAR > 0)
                         GROUP BY NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO)) PEDIDOS
                    ON PEDIDOS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                  LEFT JOIN ZELTA_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
                  LEFT JOIN ZELTA_PEC.PESAGEM PES ON PES.ID_PESAGEM = R.ID_PESAGEM
                  LEFT JOIN ZELTA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA
                  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
                  LEFT JOIN ZELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
                  LEFT JOIN ZELTA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
                  LEFT JOIN ZELTA_RH.FUNCIONARIO ENT ON ENT.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
                  LEFT JOIN ZELTA_RH.FUNCIONARIO ENT2 ON ENT2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
                  LEFT JOIN ZELTA_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
                  LEFT JOIN ZELTA_VEN.ARMAZEM_EXPORTACAO AE ON AE.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO
                  LEFT JOIN ZELTA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA
                  LEFT JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = R.SQ_PRODUTO_PREDOMINANTE
                 WHERE NVL(R.TRANSBORDO_CARGA, 0) = 0
                   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO PD, ZELTA_MAT.NOTA_SAIDA ND,
                                          ZELTA_MAT.NOTA_DEVOLUCAO DV
                                    WHERE PD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                      AND ND.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO
                                      AND DV.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA)
                   AND R.SITUACAO <> 'C'
                   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
                   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,R.CODIGO_EMPRESA,:CODIGO_EMPRESA)) V
         WHERE V.PEDIDOS > 0)
 WHERE (:PENDENTES = 1 AND TIPO_ROMANEIO = 'P')
    OR (:APTOS = 1 AND TIPO_ROMANEIO = 'A')
    OR (:FATURADOS = 1 AND TIPO_ROMANEIO = 'F')
    OR (:AURORIZADOS = 1 AND TIPO_ROMANEIO = 'I')
 ORDER BY DATA, SEQUENCIAL_ROMANEIO DESC)";

// The invoice remarks of one load's orders, each cut to its first 1024 characters. Orders without
// a remark give no row, so an empty result means that the load has nothing to show. The load
// number is this statement's only parameter.
const char* const kSqlObservacaoFaturamento = R"(SELECT /*PRG# 4405*/ P.NUMERO_PEDIDO,
       SUBSTR(P.OBSERVACAO_NOTA, 1, 1024) OBSERVACAO_NOTA
  FROM ZELTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND P.OBSERVACAO_NOTA IS NOT NULL
 ORDER BY P.NUMERO_PEDIDO)";

// The opening and closing record of one company's billing day. The date is compared for equality
// with no TRUNC, so the bound value must match the stored one, time of day included. In Oracle a
// null joins as empty text, so a day not yet closed, with no closing user or date, gives a
// DESC_FECHAMENTO of one space and not null. Test SITUACAO or DATA_FECHAMENTO to know whether it
// is closed.
const char* const kSqlControleDataFaturamento = R"(SELECT /*PRG# 4405*/ C.ID_CONTROLE_DATA_FATURAMENTO, C.CODIGO_EMPRESA,
       C.DATA_FATURAMENTO, C.USUARIO_ABERTURA, C.DATA_ABERTURA, C.USUARIO_FECHAMENTO, C.DATA_FECHAMENTO, C.SITUACAO,
       C.USUARIO_ABERTURA || ' ' || TO_CHAR(C.DATA_ABERTURA, 'DD/MM/YYYY HH24:MI:SS') DESC_ABERTURA,
       C.USUARIO_FECHAMENTO || ' ' || TO_CHAR(C.DATA_FECHAMENTO, 'DD/MM/YYYY HH24:MI:SS') DESC_FECHAMENTO
  FROM ZELTA_FIS.CONTROLE_DATA_FATURAMENTO C
 WHERE C.DATA_FATURAMENTO = :DATA_FATURAMENTO
   AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Every panel's count over the company's outgoing invoices of billing (origin
// "A") in one statement: the day's notes read once through the (company,
// departure date) index, the contingencies of earlier days through its range.
const char* const kSqlPainel = R"(SELECT /*PRG# 4405*/ C.*,
       (SELECT NVL(SUM(1), 0) FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.PEDIDO PED
         WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND PED.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
           AND NS.ORIGEM = 'A' AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NS.DATA_SAIDA < :DATA_FATURAMENTO
           AND NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)) QTD_ANTERIORES,
       USER USUARIO_CONECTADO
  FROM (SELECT NVL(SUM(CASE WHEN PED.SITUACAO = 'F' AND NF.FORMA_EMISSAO = 1 THEN 1 END), 0) QTD_FATURADA,
               NVL(SUM(CASE WHEN NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 1 THEN 1 END), 0) QTD_AUTORIZADA,
               NVL(SUM(CASE WHEN NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 THEN 1 END), 0) QTD_DIGITACAO,
               NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 1 THEN 1 END), 0) QTD_PROCESSAMENTO,
               NVL(SUM(CASE WHEN NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5) THEN 1 END), 0) QTD_CONTINGENCIA,
               NVL(SUM(CASE WHEN NF.SITUACAO = 'G' AND NF.FORMA_EMISSAO = 1 THEN 1 END), 0) QTD_DENEGADA,
               NVL(SUM(CASE WHEN NF.SITUACAO = 'C' THEN 1 END), 0) QTD_CANCELADA
          FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.PEDIDO PED
         WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND PED.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
           AND NS.ORIGEM = 'A' AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NS.DATA_SAIDA = :DATA_FATURAMENTO) C)";

// Counts the day's contingency invoices still in situation 'P' by the same conditions as the
// panel's QTD_CONTINGENCIA, but without joining the order; an invoice with no order is therefore
// counted here and not on the panel. SUM over no rows is null, and the NVL turns that into 0. A
// change to the emission forms in the list must be made in kSqlPainel too, where it appears twice.
const char* const kSqlContingenciasPendentes = R"(SELECT /*PRG# 4405*/ NVL(SUM(1), 0) QTDE
  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF
 WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
   AND NF.SITUACAO = 'P'
   AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)
   AND NS.ORIGEM = 'A'
   AND NS.DATA_SAIDA = :DATA_FATURAMENTO
   AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The load's columns that the window may write. montaQueries makes the update statement from this
// list and LinhaAlterada compares the same columns, so a column added here is both saved and
// noticed, while one left out is neither. The names must be columns of ZELTA_VEN.ROMANEIO, and the
// size must follow the list: with fewer than 46 names the rest would be null pointers and give
// empty names in the statement, and with more it does not compile.
const char* const kColunasUpdRomaneio[46] = {
    "PLACA_VEICULO", "UF_PLACA", "NUMERO_LACRE", "NUMERO_CERTIFICADO", "SEQUENCIAL_TRANSPORTADORA",
    "QUANTIDADE_GANCHO", "QUANTIDADE_GANCHEIRA", "CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR",
    "CODIGO_ENTREGADOR2", "FRETE", "VALOR_FRETE_TABELA", "HORARIO_LACRE", "NUMERO_CONTAINER",
    "NUMERO_LACRE_AGENCIA", "PLACA_CARRETA", "PLACA_CARRETA2", "CARREGAMENTO", "ID_SETOR_ENTREGA",
    "PAGAR_DESCARGA", "PAGAR_ENTREGA", "DESPESA_ADICIONAL_FRETE", "JUSTIFICATIVA_ALTERACAO_FRETE",
    "USUARIO_FECHAMENTO_FRETE", "DATA_FECHAMENTO_FRETE", "ID_PESAGEM", "QUANTIDADE_PALLET", "ID_CTE_PEDIDO",
    "SELO_FISCAL_NUMERO", "SELO_FISCAL_DIGITO", "SELO_FISCAL_SERIE", "SEQUENCIAL_NOTA_ENTRADA", "LACRE_NAVIO",
    "LACRE_INSPECAO", "CODIGO_MODALIDADE_FRETE", "VALOR_DESCARGA", "VALOR_PEDAGIO", "VALOR_SEGURO",
    "SQ_PRODUTO_PREDOMINANTE", "TIPO_CARGA", "CEP_INICIAL", "CEP_FINAL", "DATA_LIBERACAO_FATURAMENTO",
    "USUARIO_LIBERACAO_FATURAMENTO", "ID_TIPO_OPERACAO_TRANSP",
};

} // namespace faturamento

using namespace faturamento;

// Gives each dataset its statement and sets up how the load list is saved. It only sets texts and
// links and opens nothing, so it has to run before the first opening. The texts are decoded as
// UTF-8 because several hold accented literals.
void TF_Faturamento::montaQueries() {
    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresa));
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    // TIPO_ROMANEIO takes the first case that fits. With 3 of 5 orders billed, a load with plate,
    // state and seal is 'A', and one without a seal is 'P', unless its billing was released by a
    // user and no note has a departure date yet. With 5 of 5 billed, 3 of 5 notes printed gives
    // 'F' and 5 of 5 gives 'I'; with no notes at all it is 'F'. The outer filter keeps a class
    // only when its parameter is 1, so with none set the list is empty.
    Q_Romaneio.sql().setText(QString::fromUtf8(kSqlRomaneio));
    Q_ObservacaoFaturamento.sql().setText(QString::fromUtf8(kSqlObservacaoFaturamento));
    // The load number comes from the current row of Q_Romaneio, so the remarks follow the selected
    // load. The name of the parameter must stay equal to the field's, SEQUENCIAL_ROMANEIO.
    Q_ObservacaoFaturamento.setMasterSource(&Q_Romaneio);
    Q_ControleDataFaturamento.sql().setText(QString::fromUtf8(kSqlControleDataFaturamento));
    Q_ControleDataFaturamento.setCachedUpdates(true);
    // The panel's counts are not exclusive. A normal invoice (form 1) that is authorised, with its
    // order in 'F', adds 1 to both QTD_FATURADA and QTD_AUTORIZADA, so the counts do not add up to
    // the day's total. Cancelled invoices are counted whatever their form. The CASEs have no ELSE:
    // rows that do not fit give null, which SUM ignores, and NVL makes an empty day 0.
    // QTD_ANTERIORES looks only at days before the given one, so it never overlaps
    // QTD_CONTINGENCIA.
    Q_Painel.sql().setText(QString::fromUtf8(kSqlPainel));

    QStringList sets;
    for (const char* coluna : kColunasUpdRomaneio) {
        const QString c = QString::fromLatin1(coluna);
        // arg() fills both places of %1, so "FRETE" gives "  FRETE = :FRETE". The parameter has
        // the field's own name, which ties it to the row's value.
        sets << QStringLiteral("  %1 = :%1").arg(c);
    }
    // Every listed column is set on each save, even when only one was edited. The key is not among
    // them; it appears only in the WHERE, under its OLD_ name, so the statement addresses the row
    // by the key it was read with.
    Upd_Romaneio.modifySQL().setText(QStringLiteral("update ZELTA_VEN.ROMANEIO\nset\n") + sets.join(QStringLiteral(",\n")) +
                                     QStringLiteral("\nwhere\n  SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO"));
    // The list is a query over many tables with computed columns, so edits are held in the cache
    // and reach the database only through the statement built above.
    Q_Romaneio.setCachedUpdates(true);
    Q_Romaneio.setUpdateObject(&Upd_Romaneio);
    // This number identifies a row of the list. The counts are grouped by
    // NVL(SEQUENCIAL_ROMANEIO_MESTRE, SEQUENCIAL_ROMANEIO), so their join adds at most one row per
    // load. Orders of a load that has a master are counted on the master: if load 11 belongs to
    // load 10, its orders raise the counts of 10, and 11 has no row of its own unless it is a
    // master too.
    Q_Romaneio.setKeyFields(QStringLiteral("SEQUENCIAL_ROMANEIO"));
}

// --- The load list's cache ----------------------------------------------------------------

bool QueryRomaneio::LinhaAlterada() const {
    // Only the columns that the update statement writes are compared. A change in another field,
    // such as the tick in SELECAO_EDOC or a computed description, therefore does not make the row
    // count as altered.
    for (const char* coluna : kColunasUpdRomaneio) {
        const db::Field* campo = findField(QString::fromLatin1(coluna));
        // A column the open dataset does not have cannot have been edited, so it is passed over.
        if (!campo) continue;
        const QVariant novo = campo->value(), antigo = campo->oldValue();
        // Nulls are compared before values, so filling or clearing a field is always a change. A
        // seal going from null to "123" differs in its null state; "123" to "456" differs in
        // value; "123" edited to "456" and back to "123" is equal again; null to null is no
        // change. The first difference ends the search.
        if (novo.isNull() != antigo.isNull() || (!novo.isNull() && novo != antigo)) return true;
    }
    return false;
}

// Stands between the cached rows and the database. Only modified rows are tested; inserts and
// deletes always go on to the base class. A skipped row returns normally, so to the caller it
// looks the same as a written one, and no statement is run for it.
void QueryRomaneio::writeRow(db::UpdateKind kind) {
    // A row that was only ticked, or edited back to what it was, is no change of the load.
    if (kind == db::UpdateKind::Modify && !LinhaAlterada()) return;
    // The qualified name calls the base version; without it the method would call itself without
    // end.
    db::Query::writeRow(kind);
}

} // namespace zelta
