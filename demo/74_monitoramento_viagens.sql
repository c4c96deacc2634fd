-- Trip monitoring of company 10 (layout P, route planning): the partner's API
-- without an address or password (the demo never reaches the partner; Envia
-- answers that the login is not set up and logs the pending call), its
-- resources, and load 5152, authorised, whose order came from a route
-- planned at the partner: its route id, its points of interest, the driver
-- and truck, and the routing return it was imported with.

INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, DOMINIO)
VALUES (31, 'PathFind', NULL, 'zelta-demo', NULL, 'FRIGO-DOURADOS');
INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE,
       PONTEIRO_INTEGRACAO)
SELECT 320 + ROWNUM, 31, NOME, CAMINHO, TO_CHAR(TRUNC(SYSDATE) - 1, 'DD/MM/YYYY HH24:MI:SS') FROM (
  SELECT 'Authenticate' NOME, 'auth/login' CAMINHO FROM DUAL UNION ALL
  SELECT 'confirmarCarregamento', 'loading/confirm' FROM DUAL UNION ALL
  SELECT 'consultarliberacaoViagem', 'routes/:idRoute/release' FROM DUAL UNION ALL
  SELECT 'liberarViagem', 'routes/:idRoute/release' FROM DUAL UNION ALL
  SELECT 'consultaliberacaoViagem', 'routes/:idRoute/release/status' FROM DUAL UNION ALL
  SELECT 'reverterliberacaoViagem', 'routes/:idRoute/release/revert' FROM DUAL UNION ALL
  SELECT 'obterRotas', 'routes?' FROM DUAL UNION ALL
  SELECT 'obterItensRota', 'routes/:id_rota/items' FROM DUAL UNION ALL
  SELECT 'cancelarRota', 'routings/:roteiro_integracao_ravex/cancel' FROM DUAL UNION ALL
  SELECT 'cancelarPedido', 'routings/:roteiro_integracao_ravex/orders/cancel' FROM DUAL);

UPDATE ZELTA_VEN.PARAMETROS SET ID_API_CARGA_PATHFIND = 31 WHERE CODIGO_EMPRESA = 10;

INSERT INTO ZELTA_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, DATA_IMPORTACAO, NOME_ARQUIVO, SITUACAO)
VALUES (7401, 10, TRUNC(SYSDATE) + 7/24, 'Retorno Integração RAVEX', 'F');
UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 11, ID_RETORNO_ROTEIRIZADOR = 7401, ID_INTEGRACAO_RAVEX = 880152,
       KM_TOTAL_VIAGEM_ROTEIRIZACAO = 184.25
 WHERE SEQUENCIAL_ROMANEIO = 5152;
UPDATE ZELTA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = '880152', ROTA_MONITORAMENTO_POI = 'POI-ACOUGUE-CENTRAL'
 WHERE SEQUENCIAL_PEDIDO = 8152;
INSERT INTO ZELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA,
       PLACA, ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO)
VALUES (74011, 7401, 10, 'QAB-1C23', 1, 8152);
