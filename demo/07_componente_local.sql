-- The Umuarama plant of Frigorífico Pantanal (company 11, Paraná) issues its
-- NF-e through the fiscal components of the local manager (MENSAGEIRO "N"):
-- load 7101 billed two days ago, an EPEC note still to be transmitted, and
-- stand-alone notes typed by hand in every situation, for the plant and for
-- the head office (company 10). Dates are relative to the day the database is
-- made; CNPJ and access-key check digits are valid.

-- Reference rows other files may also bring: added only when missing.
INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO)
SELECT 1, 'Real' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = 1);
INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, VALIDA_CFOP)
SELECT 55, '55', 'Nota Fiscal Eletrônica', 1 FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD WHERE ID_MODELO_DOCUMENTO_EFD = 55);

INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, QTD_DIAS_NOTIFICACAO, EDOC_MOTIVOS_CONTINGENCIA,
                                  ATIVA_CONTROLE_EPEC, CONTROLE_EPEC_INTERVALO, IDENTIFICACAO_AMBIENTE_NFE)
VALUES (11, 'N', 30, 'Falha de comunicação com a SEFAZ;Queda de energia na unidade', 1, 10, 2);
INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR)
VALUES (11, 1, 2, 1);

-- What the plants sell by hand: chilled beef to retailers, slaughter services
-- to cattle farmers, and hides whose NF-e the tannery's own system transmits.
INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, ID_MODELO_DOCUMENTO_EFD, OPERACAO,
       NFE_TRANSMITIDA_FORA_SISTEMA)
VALUES (701, 'Venda avulsa de carne bovina', 1, 55, 'S', 0);
INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, OPERACAO, NFE_TRANSMITIDA_FORA_SISTEMA)
VALUES (702, 'Prestação de serviço de abate', 1, 'S', 0);
INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, ID_MODELO_DOCUMENTO_EFD, OPERACAO,
       NFE_TRANSMITIDA_FORA_SISTEMA)
VALUES (703, 'Venda de couro verde (emissor do curtume)', 1, 55, 'S', 1);

INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CNPJ, UF, ENDERECO, NUMERO, CIDADE, BAIRRO, CEP,
       INSCRICAO_ESTADUAL, CONSUMIDOR_FINAL)
VALUES (7001, 'Supermercado Noroeste', 'Supermercado Noroeste Ltda', '41.827.365/0001-71', 'PR', 'Av. Paraná', '3120',
        'Umuarama', 'Zona I', '87501-000', '9041827365', 0);
INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CNPJ, UF, ENDERECO, NUMERO, CIDADE, BAIRRO, CEP,
       INSCRICAO_ESTADUAL, CONSUMIDOR_FINAL)
VALUES (7002, 'Casa de Carnes Boa Vista', 'Casa de Carnes Boa Vista ME', '52.931.847/0001-93', 'PR', 'Rua Desembargador Munhoz de Mello', '88',
        'Cianorte', 'Centro', '87200-000', '9052931847', 0);
INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CNPJ, UF, ENDERECO, NUMERO, CIDADE, BAIRRO, CEP,
       INSCRICAO_ESTADUAL, CONSUMIDOR_FINAL)
VALUES (7003, 'Agropecuária Três Barras', 'Agropecuária Três Barras Ltda', '63.719.428/0001-09', 'MS', 'Rodovia MS-040', 'km 12',
        'Campo Grande', 'Zona Rural', '79100-000', '283719428', 0);
INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, CNPJ, UF, ENDERECO, NUMERO, CIDADE, BAIRRO, CEP,
       INSCRICAO_ESTADUAL, CONSUMIDOR_FINAL)
VALUES (7004, 'Curtume Paranavaí', 'Curtume Paranavaí S.A.', '74.258.193/0001-11', 'PR', 'Av. Distrito Industrial', '700',
        'Paranavaí', 'Distrito Industrial', '87700-000', '9074258193', 0);

-- Load 7101 of the plant: one note typed, one in processing, one authorised
-- and one cancelled; and a note sent under EPEC that still waits for the
-- tax authority.
INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7101, 11);
-- The load leaves on a tractor registered in Paraná pulling a trailer
-- registered in Santa Catarina, with 18 pallets the customer signs for.
INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, RAZAO_SOCIAL, CNPJ_CPF, UF, MUNICIPIO)
VALUES (7101, 'Transportes Noroeste', 'Transportes Noroeste do Paraná Ltda', '58.314.927/0001-86', 'PR', 'Umuarama');
UPDATE ZELTA_VEN.ROMANEIO
   SET DATA = TRUNC(SYSDATE) - 2, PLACA_VEICULO = 'BEE4R22', UF_PLACA = 'PR', PLACA_CARRETA = 'MLK-7G31',
       QUANTIDADE_PALLET = 18, SEQUENCIAL_TRANSPORTADORA = 7101
 WHERE SEQUENCIAL_ROMANEIO = 7101;
INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, UF_PLACA, CAPACIDADE_CARGA, ATIVO_INATIVO)
VALUES (7110, 'Cavalo mecânico 6x2', 'BEE4R22', 'PR', 0, 'A');
INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, UF_PLACA, CAPACIDADE_CARGA, ATIVO_INATIVO)
VALUES (7111, 'Semirreboque frigorífico 3 eixos', 'MLK7G31', 'SC', 27000, 'A');

INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, SITUACAO,
       FORMA_EMISSAO, DEST_NOME, VALOR_TOTAL, DATA_EMISSAO, DATA_SAIDA, EMITENTE, USUARIO_CRIACAO, DATA_CRIACAO,
       ID_MODELO_DOCUMENTO_EFD)
SELECT 97100 + N, 11, 4300 + N, 1, 1, S, F, D, V, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) - 2, 0, 'FATURAMENTO',
       TRUNC(SYSDATE) - 2 + 9 / 24, 55
  FROM (SELECT 1 N, 'D' S, 1 F, 'Supermercado Noroeste Ltda' D, 38450.20 V FROM DUAL
        UNION ALL SELECT 2, 'P', 1, 'Casa de Carnes Boa Vista ME', 7215.00 FROM DUAL
        UNION ALL SELECT 3, 'A', 1, 'Supermercado Noroeste Ltda', 52118.75 FROM DUAL
        UNION ALL SELECT 4, 'C', 1, 'Casa de Carnes Boa Vista ME', 3980.40 FROM DUAL
        UNION ALL SELECT 5, 'P', 4, 'Supermercado Noroeste Ltda', 21760.90 FROM DUAL);
UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '141250000731128', DATA_AUTORIZACAO = TRUNC(SYSDATE) - 2 + 10 / 24,
       USUARIO_AUTORIZACAO = 'FATURAMENTO'
 WHERE ID_NOTA_FISCAL = 97103;
UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO_CANCELAMENTO = '141250000731140', DATA_CANCELAMENTO = TRUNC(SYSDATE) - 1,
       USUARIO_CANCELAMENTO = 'FATURAMENTO'
 WHERE ID_NOTA_FISCAL = 97104;

INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO,
       ESPECIE, SERIE, DATA_EMISSAO, DATA_SAIDA, ORIGEM, CODIGO_CLIENTE, VALOR_TOTAL, CODIGO_INDICE)
SELECT NF.ID_NOTA_FISCAL, 11, NF.NUMERO_DOCUMENTO, NF.ID_NOTA_FISCAL, 7101, 'NFe', '1', NF.DATA_EMISSAO, NF.DATA_SAIDA, 'F',
       DECODE(MOD(NF.ID_NOTA_FISCAL, 2), 1, 7001, 7002), NF.VALOR_TOTAL, 1
  FROM ZELTA_NFE.NOTA_FISCAL NF
 WHERE NF.ID_NOTA_FISCAL BETWEEN 97101 AND 97105;

-- The customers' billing addresses, which receive their authorised notes
-- through the plant's mail server.
INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA)
SELECT 7001, 'Supermercado Noroeste Ltda', 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = 7001);
INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA)
SELECT 7002, 'Casa de Carnes Boa Vista ME', 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = 7002);
INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
VALUES (70011, 7001, 'nfe@supernoroeste.com.br', 'FA');
INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
VALUES (70012, 7001, 'compras@supernoroeste.com.br', 'CO');
UPDATE ZELTA_NFE.NOTA_FISCAL
   SET ID_ENTIDADE_DEST = (SELECT NS.CODIGO_CLIENTE FROM ZELTA_MAT.NOTA_SAIDA NS WHERE NS.ID_NOTA_FISCAL = ZELTA_NFE.NOTA_FISCAL.ID_NOTA_FISCAL)
 WHERE ID_NOTA_FISCAL BETWEEN 97101 AND 97105 AND ID_ENTIDADE_DEST IS NULL;
UPDATE ZELTA_NFE.PARAMETROS
   SET SERVIDOR_SMTP = 'smtp.frigopantanal.com.br', PORTA_SMTP = 587, EMAIL_REMETENTE = 'nfe.umuarama@frigopantanal.com.br'
 WHERE CODIGO_EMPRESA = 11;

-- The authorised note is paid by a bank slip due in four weeks; its digitable
-- line (bank 341) is computed from the due date, with valid check digits.
INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, VALOR,
       DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_BANCO, SEQUENCIAL_NOTA_SAIDA)
VALUES (97131, 11, '4303-1', 7001, 52118.75, TRUNC(SYSDATE) - 2, TRUNC(SYSDATE) + 26, 341, 97103);
INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (97131, 97103);
DECLARE
  v_livre VARCHAR2(25) := '1090000430361234567897000';
  v_dias NUMBER;
  v_fator VARCHAR2(4);
  v_valor VARCHAR2(10) := '0005211875';
  v_barras VARCHAR2(43);
  v_campo VARCHAR2(11);
  v_campos VARCHAR2(60);
  v_soma NUMBER;
  v_peso NUMBER;
  v_produto NUMBER;
  v_resto NUMBER;
  v_dv VARCHAR2(1);
BEGIN
  -- The due-date factor counts days from 07/10/1997 and starts again at 1000 every 9000 days.
  v_dias := TRUNC(SYSDATE) + 26 - TO_DATE('07/10/1997', 'DD/MM/YYYY');
  v_fator := TO_CHAR(MOD(v_dias - 1000, 9000) + 1000);
  v_barras := '3419' || v_fator || v_valor || v_livre;
  v_soma := 0;
  v_peso := 2;
  FOR i IN 0 .. 42 LOOP
    v_soma := v_soma + TO_NUMBER(SUBSTR(v_barras, 43 - i, 1)) * v_peso;
    IF v_peso = 9 THEN
      v_peso := 2;
    ELSE
      v_peso := v_peso + 1;
    END IF;
  END LOOP;
  v_resto := 11 - MOD(v_soma, 11);
  IF v_resto = 0 OR v_resto > 9 THEN
    v_dv := '1';
  ELSE
    v_dv := TO_CHAR(v_resto);
  END IF;
  -- Each of the first three fields ends with its own modulus-10 digit.
  FOR f IN 1 .. 3 LOOP
    IF f = 1 THEN
      v_campo := '3419' || SUBSTR(v_livre, 1, 5);
    ELSIF f = 2 THEN
      v_campo := SUBSTR(v_livre, 6, 10);
    ELSE
      v_campo := SUBSTR(v_livre, 16, 10);
    END IF;
    v_soma := 0;
    v_peso := 2;
    FOR i IN 0 .. LENGTH(v_campo) - 1 LOOP
      v_produto := TO_NUMBER(SUBSTR(v_campo, LENGTH(v_campo) - i, 1)) * v_peso;
      v_soma := v_soma + TRUNC(v_produto / 10) + MOD(v_produto, 10);
      v_peso := 3 - v_peso;
    END LOOP;
    v_campo := v_campo || TO_CHAR(MOD(10 - MOD(v_soma, 10), 10));
    v_campos := v_campos || SUBSTR(v_campo, 1, 5) || '.' || SUBSTR(v_campo, 6) || ' ';
  END LOOP;
  UPDATE ZELTA_FIN.TITULO_RECEBER
     SET LINHA_DIGITAVEL_BOLETO = v_campos || v_dv || ' ' || v_fator || v_valor
   WHERE SEQUENCIAL_TITULO_RECEBER = 97131;
END;
/

-- Stand-alone notes typed by hand (ORIGEM "M"), NF-e and service notes, in
-- every situation of the browser: open, open with divergences, in emission,
-- issued, cancelled and denied. Ids 97111-97117 are the plant's, 97121-97125
-- the head office's.
INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, SITUACAO,
       FORMA_EMISSAO, DEST_NOME, VALOR_TOTAL, DATA_EMISSAO, DATA_SAIDA, EMITENTE, USUARIO_CRIACAO, DATA_CRIACAO,
       ID_MODELO_DOCUMENTO_EFD)
SELECT ID, EMPRESA, NUMERO, 1, 1, S, 1, D, V, TRUNC(SYSDATE) - DIAS, TRUNC(SYSDATE) - DIAS, 0, 'FATURAMENTO',
       TRUNC(SYSDATE) - DIAS + 14 / 24, M
  FROM (SELECT 97111 ID, 11 EMPRESA, 4401 NUMERO, 'D' S, 'Supermercado Noroeste Ltda' D, 1250.00 V, 3 DIAS, 55 M FROM DUAL
        UNION ALL SELECT 97112, 11, 4402, 'D', 'Casa de Carnes Boa Vista ME', 860.40, 4, 55 FROM DUAL
        UNION ALL SELECT 97113, 11, 4403, 'P', 'Supermercado Noroeste Ltda', 4320.00, 5, 55 FROM DUAL
        UNION ALL SELECT 97114, 11, 4404, 'A', 'Casa de Carnes Boa Vista ME', 2775.35, 6, 55 FROM DUAL
        UNION ALL SELECT 97115, 11, 4405, 'C', 'Supermercado Noroeste Ltda', 990.00, 7, 55 FROM DUAL
        UNION ALL SELECT 97116, 11, 4406, 'R', 'Casa de Carnes Boa Vista ME', 1530.10, 8, 55 FROM DUAL
        UNION ALL SELECT 97117, 11, 118, 'D', 'Agropecuária Três Barras Ltda', 18400.00, 3, NULL FROM DUAL
        UNION ALL SELECT 97121, 10, 12601, 'D', 'Agropecuária Três Barras Ltda', 3100.00, 2, 55 FROM DUAL
        UNION ALL SELECT 97122, 10, 12602, 'P', 'Supermercado Noroeste Ltda', 6480.00, 4, 55 FROM DUAL
        UNION ALL SELECT 97123, 10, 12603, 'A', 'Curtume Paranavaí S.A.', 14250.00, 6, 55 FROM DUAL
        UNION ALL SELECT 97124, 10, 12604, 'C', 'Casa de Carnes Boa Vista ME', 720.00, 8, 55 FROM DUAL
        UNION ALL SELECT 97125, 10, 245, 'D', 'Agropecuária Três Barras Ltda', 9600.00, 5, NULL FROM DUAL);
UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '1412500007' || ID_NOTA_FISCAL, DATA_AUTORIZACAO = DATA_EMISSAO + 15 / 24,
       USUARIO_AUTORIZACAO = 'FATURAMENTO'
 WHERE ID_NOTA_FISCAL IN (97114, 97115, 97123, 97124);

INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, ESPECIE, SERIE,
       DATA_EMISSAO, DATA_SAIDA, ORIGEM, SITUACAO, NOTA_MANUAL, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS,
       VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, CODIGO_INDICE, OBSERVACOES_CORPO)
SELECT NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA, NF.NUMERO_DOCUMENTO, NF.ID_NOTA_FISCAL, X.ESPECIE, DECODE(X.ESPECIE, 'NFe', '1', 'U'),
       NF.DATA_EMISSAO, NF.DATA_SAIDA, 'M', X.SITUACAO, X.MANUAL, X.CLIENTE, X.CATEGORIA, NF.VALOR_TOTAL, NF.VALOR_TOTAL,
       X.PESO, X.PESO * 1.04, 1, X.OBS
  FROM ZELTA_NFE.NOTA_FISCAL NF,
       (SELECT 97111 ID, 'NFe' ESPECIE, CAST(NULL AS VARCHAR2(1)) SITUACAO, 0 MANUAL, 7001 CLIENTE, 701 CATEGORIA, 62.5 PESO,
               'Venda balcão: acém e músculo resfriados.' OBS FROM DUAL
        UNION ALL SELECT 97112, 'NFe', NULL, 0, 7002, 701, 41.2, 'Peso da balança diverge do romaneio de carga.' FROM DUAL
        UNION ALL SELECT 97113, 'NFe', 'G', 0, 7001, 701, 216.0, 'Fechada para emissão.' FROM DUAL
        UNION ALL SELECT 97114, 'NFe', 'I', 1, 7002, 701, 138.8, 'Impressa em formulário durante queda do sistema.' FROM DUAL
        UNION ALL SELECT 97115, 'NFe', 'C', 0, 7001, 701, 49.5, 'Cancelada a pedido do cliente.' FROM DUAL
        UNION ALL SELECT 97116, 'NFe', 'R', 0, 7002, 701, 76.5, 'Denegada: irregularidade fiscal do destinatário.' FROM DUAL
        UNION ALL SELECT 97117, 'NFSe', NULL, 0, 7003, 702, 0, 'Abate de 46 cabeças para a Agropecuária Três Barras.' FROM DUAL
        UNION ALL SELECT 97121, 'NFe', NULL, 0, 7003, 701, 155.0, 'Venda de miúdos congelados.' FROM DUAL
        UNION ALL SELECT 97122, 'NFe', 'G', 0, 7001, 701, 324.0, 'Fechada para emissão.' FROM DUAL
        UNION ALL SELECT 97123, 'NFe', 'I', 0, 7004, 703, 2850.0, 'Couro verde salgado, 190 peças.' FROM DUAL
        UNION ALL SELECT 97124, 'NFe', 'C', 0, 7002, 701, 36.0, 'Cancelada: duplicidade de digitação.' FROM DUAL
        UNION ALL SELECT 97125, 'NFSe', NULL, 0, 7003, 702, 0, 'Desossa terceirizada de 24 carcaças.' FROM DUAL) X
 WHERE NF.ID_NOTA_FISCAL = X.ID;

INSERT INTO ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA, DESCRICAO)
VALUES (97112, 'Peso líquido da nota difere do peso da balança em 1,8 kg.');
INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, VALOR_UNITARIO,
       VALOR_TOTAL, ALIQUOTA_ISS)
VALUES (971171, 97117, 46, 400, 18400.00, 3);
INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, VALOR_UNITARIO,
       VALOR_TOTAL, ALIQUOTA_ISS)
VALUES (971251, 97125, 24, 400, 9600.00, 2);

DECLARE
  -- Access keys of the NF-e that left typing, from their own fields: state
  -- (41 PR for the plant, 50 MS for the head office), year and month, CNPJ,
  -- model, series, number, emission form, a numeric code and the modulo-11
  -- check digit.
  v_chave VARCHAR2(44);
  v_soma NUMBER;
  v_peso NUMBER;
  v_resto NUMBER;
BEGIN
  FOR d IN (SELECT NF.ID_NOTA_FISCAL ID, NF.CODIGO_EMPRESA, NF.SERIE, NF.NUMERO_DOCUMENTO, NF.FORMA_EMISSAO, NF.DATA_EMISSAO
              FROM ZELTA_NFE.NOTA_FISCAL NF
             WHERE NF.ID_NOTA_FISCAL BETWEEN 97101 AND 97125 AND NF.SITUACAO <> 'D'
               AND NF.ID_MODELO_DOCUMENTO_EFD = 55) LOOP
    v_chave := DECODE(d.CODIGO_EMPRESA, 11, '41', '50') || TO_CHAR(d.DATA_EMISSAO, 'YYMM')
               || DECODE(d.CODIGO_EMPRESA, 11, '27415863000267', '27415863000186') || '55' || LPAD(d.SERIE, 3, '0')
               || LPAD(d.NUMERO_DOCUMENTO, 9, '0') || d.FORMA_EMISSAO || LPAD(d.NUMERO_DOCUMENTO + 71530000, 8, '0');
    v_soma := 0;
    v_peso := 2;
    FOR i IN 0 .. 42 LOOP
      v_soma := v_soma + TO_NUMBER(SUBSTR(v_chave, 43 - i, 1)) * v_peso;
      IF v_peso = 9 THEN
        v_peso := 2;
      ELSE
        v_peso := v_peso + 1;
      END IF;
    END LOOP;
    v_resto := MOD(v_soma, 11);
    IF v_resto < 2 THEN
      v_chave := v_chave || '0';
    ELSE
      v_chave := v_chave || TO_CHAR(11 - v_resto);
    END IF;
    UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = v_chave WHERE ID_NOTA_FISCAL = d.ID;
  END LOOP;
END;
/

-- The plant's notes in typing already have the access key the server gave
-- them when they were billed, so "Envia" writes, converts and signs them.
UPDATE ZELTA_NFE.NOTA_FISCAL
   SET CHAVE_ACESSO = (SELECT SUBSTR(A.CHAVE_ACESSO, 1, 25) || LPAD(ZELTA_NFE.NOTA_FISCAL.NUMERO_DOCUMENTO, 9, '0') || '1' ||
                              LPAD(ZELTA_NFE.NOTA_FISCAL.NUMERO_DOCUMENTO + 71530000, 8, '0')
                         FROM ZELTA_NFE.NOTA_FISCAL A WHERE A.ID_NOTA_FISCAL = 97103)
 WHERE ID_NOTA_FISCAL IN (97101, 97111) AND CHAVE_ACESSO IS NULL;
DECLARE
  v_soma NUMBER;
  v_peso NUMBER;
  v_resto NUMBER;
BEGIN
  FOR d IN (SELECT ID_NOTA_FISCAL ID, CHAVE_ACESSO CHAVE FROM ZELTA_NFE.NOTA_FISCAL
             WHERE ID_NOTA_FISCAL IN (97101, 97111) AND LENGTH(CHAVE_ACESSO) = 43) LOOP
    v_soma := 0;
    v_peso := 2;
    FOR i IN 0 .. 42 LOOP
      v_soma := v_soma + TO_NUMBER(SUBSTR(d.CHAVE, 43 - i, 1)) * v_peso;
      IF v_peso = 9 THEN
        v_peso := 2;
      ELSE
        v_peso := v_peso + 1;
      END IF;
    END LOOP;
    v_resto := MOD(v_soma, 11);
    UPDATE ZELTA_NFE.NOTA_FISCAL
       SET CHAVE_ACESSO = d.CHAVE || CASE WHEN v_resto < 2 THEN '0' ELSE TO_CHAR(11 - v_resto) END
     WHERE ID_NOTA_FISCAL = d.ID;
  END LOOP;
END;
/

-- The key's numeric code is the note's own (cNF): the NF-e carries both and
-- the authority refuses a note whose key does not match it.
UPDATE ZELTA_NFE.NOTA_FISCAL
   SET SENHA_CHAVE_ACESSO = TO_NUMBER(SUBSTR(CHAVE_ACESSO, 36, 8))
 WHERE ID_NOTA_FISCAL BETWEEN 97101 AND 97125 AND LENGTH(CHAVE_ACESSO) = 44;
