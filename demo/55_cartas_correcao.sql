-- Correction letters of NF-e 12452 of Frigorífico Pantanal (company 10, sent
-- through the fiscal-document manager): the gross weight and the volumes were
-- corrected by two letters; the first was mailed to the customer, the second
-- was not yet (its row shows in red until it is re-sent). The fiscal clerk
-- prints letters on the manager's printers.

-- Reference rows other files may also bring: added only when missing.
INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO)
SELECT 'MS', 'Mato Grosso do Sul', '-04:00' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTADO WHERE UF = 'MS');
UPDATE ZELTA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = 50 WHERE UF = 'MS';
INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ)
SELECT 4901, 'Rede Carnes Nobres S.A.', '11222333000181' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = 4901);
INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
SELECT 4901, 4901, 'recebimento@carnesnobres.com.br', 'FA' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE_EMAIL = 4901);
INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
VALUES (5501, 4901, 'fiscal@carnesnobres.com.br', 'FA');

-- The authorised note with its access key and the customer it went to.
UPDATE ZELTA_NFE.NOTA_FISCAL
   SET CHAVE_ACESSO = '50251227415863000186550010000124521124529039', UF = 50, ESPECIE = 'NFE',
       ID_ENTIDADE_DEST = 4901, DEST_CNPJ_CPF = '11222333000181'
 WHERE ID_NOTA_FISCAL = 90003;

-- The two letters as the authority registered them.
UPDATE ZELTA_NFE.NOTA_FISCAL_CCE
   SET TEXTO_CORRECAO = CORRECAO, SEQUENCIAL_EVENTO = SEQUENCIA, DATA_REGISTRO_EVENTO = DATA_EVENTO,
       NUMERO_PROTOCOLO = PROTOCOLO, DATA_CRIACAO = DATA_EVENTO, USUARIO_CRIACAO = 'FISCAL'
 WHERE ID_NOTA_FISCAL = 90003;
UPDATE ZELTA_NFE.NOTA_FISCAL_CCE
   SET DATA_ULTIMO_EMAIL = DATA_EVENTO + 3 / 1440, USUARIO_ULTIMO_EMAIL = 'FISCAL'
 WHERE ID_NOTA_FISCAL_CCE = 12401;

-- The manager's printers: its own default first, then the office printers.
UPDATE ZELTA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = 'PADRAO;EXPEDICAO-HP; ;FISCAL-LASER' WHERE CODIGO_EMPRESA = 10;
INSERT INTO ZELTA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA, ID_ENTIDADE)
VALUES (5501, 1, 'FISCAL-LASER', 1001);

-- The Umuarama plant (company 11) signs and sends its own NF-e: NF-e 4321,
-- authorised on 16/12/2025, was corrected the next day by one letter through
-- the NF-e component; the events query later stored the letter's event as the
-- authority reported it. The letter is stored signed (demo/9m), so the note
-- and the letter keep the days the signed event names, whatever day the demo
-- is made.
INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO)
SELECT 'PR', 'Paraná', '-03:00' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTADO WHERE UF = 'PR');
UPDATE ZELTA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = 41 WHERE UF = 'PR';
INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ)
SELECT 5510, 'Supermercado Noroeste Ltda', '41827365000171' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = 5510);
INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)
VALUES (5510, 5510, 'nfe@supernoroeste.com.br', 'FA');
INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, SITUACAO,
       FORMA_EMISSAO, ESPECIE, DEST_NOME, DEST_CNPJ_CPF, ID_ENTIDADE_DEST, VALOR_TOTAL, DATA_EMISSAO, DATA_SAIDA,
       CHAVE_ACESSO, UF, NUMERO_PROTOCOLO, DATA_AUTORIZACAO, USUARIO_AUTORIZACAO, EMITENTE, ID_MODELO_DOCUMENTO_EFD,
       USUARIO_CRIACAO, DATA_CRIACAO)
VALUES (95501, 11, 4321, 1, 1, 'A', 1, 'NFE', 'Supermercado Noroeste Ltda', '41827365000171', 5510, 21873.46,
        TO_DATE('16/12/2025', 'DD/MM/YYYY'), TO_DATE('16/12/2025', 'DD/MM/YYYY'), '41251227415863000267550010000043211143210007', 41, '141250000432101',
        TO_DATE('16/12/2025', 'DD/MM/YYYY') + 10 / 24, 'FATURAMENTO', 0, 55, 'FATURAMENTO', TO_DATE('16/12/2025', 'DD/MM/YYYY') + 9 / 24);
INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, ESPECIE, SERIE,
       DATA_EMISSAO, DATA_SAIDA, ORIGEM, SITUACAO, CODIGO_INDICE, VALOR_TOTAL, TOTAL_PRODUTOS)
VALUES (95501, 11, 4321, 95501, 'NFe', '1', TO_DATE('16/12/2025', 'DD/MM/YYYY'), TO_DATE('16/12/2025', 'DD/MM/YYYY'), 'M', 'I', 1, 21873.46, 21873.46);
INSERT INTO ZELTA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL, TEXTO_CORRECAO, SEQUENCIAL_EVENTO,
       DATA_REGISTRO_EVENTO, NUMERO_PROTOCOLO, DATA_CRIACAO, USUARIO_CRIACAO, DATA_ULTIMO_EMAIL, USUARIO_ULTIMO_EMAIL, XML)
VALUES (12501, 95501, 'Endereço de entrega: Av. Paraná, 3120, doca 4.', 1, TO_DATE('17/12/2025', 'DD/MM/YYYY') + 15 / 24,
        '141250007000081', TO_DATE('17/12/2025', 'DD/MM/YYYY') + 15 / 24, 'FISCAL', TO_DATE('17/12/2025', 'DD/MM/YYYY') + 15.05 / 24, 'FISCAL',
        '<?xml version="1.0" encoding="UTF-8"?><procEventoNFe versao="1.00" xmlns="http://www.portalfiscal.inf.br/nfe"><evento versao="1.00"><infEvento Id="ID1101104125122741586300026755001000004321114321000701"><cOrgao>41</cOrgao><tpAmb>2</tpAmb><CNPJ>27415863000267</CNPJ><chNFe>41251227415863000267550010000043211143210007</chNFe><dhEvento>2025-12-17T15:00:00-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao="1.00"><descEvento>Carta de Correcao</descEvento><xCorrecao>Endereco de entrega: Av. Parana, 3120, doca 4.</xCorrecao><xCondUso>A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.</xCondUso></detEvento></infEvento></evento><retEvento versao="1.00"><infEvento><tpAmb>2</tpAmb><verAplic>PR-NFE</verAplic><cOrgao>41</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>41251227415863000267550010000043211143210007</chNFe><tpEvento>110110</tpEvento><xEvento>Carta de Correcao</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2025-12-17T15:00:04-03:00</dhRegEvento><nProt>141250007000081</nProt></infEvento></retEvento></procEventoNFe>');
INSERT INTO ZELTA_NFE.NOTA_FISCAL_EVENTOS (ID_NOTA_FISCAL_EVENTOS, ID_NOTA_FISCAL, HANDLE_EDOC, DATA_HORA, TIPO, PROTOCOLO,
       SITUACAO, MOTIVO, XML)
VALUES (ZELTA_NFE.SQ_NOTA_FISCAL_EVENTOS.NEXTVAL, 95501, NULL, TO_DATE('17/12/2025', 'DD/MM/YYYY') + 15 / 24, 'Carta de Correção',
        '141250007000081', '135', 'Evento registrado e vinculado a NF-e',
        '<retConsSitNFe versao="4.00" xmlns="http://www.portalfiscal.inf.br/nfe"><tpAmb>2</tpAmb><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><chNFe>41251227415863000267550010000043211143210007</chNFe><procEventoNFe versao="1.00"><retEvento versao="1.00"><infEvento><cStat>135</cStat><tpEvento>110110</tpEvento><nProt>141250007000081</nProt><dhRegEvento>2025-12-17T15:00:04-03:00</dhRegEvento><xMotivo>Evento registrado e vinculado a NF-e</xMotivo></infEvento></retEvento></procEventoNFe></retConsSitNFe>');
