-- The Pedro Juan Caballero branch of Frigorífico Pantanal (company 14, in
-- Paraguay) does not send electronic invoices: it prints them on pre-printed
-- 18 x 18 cm forms through the template of each order category, with the IVA
-- of 5 and 10 % and the total in Spanish words in guaraníes. Today's load 4601
-- holds three invoices still to print, one printed this morning and one the
-- clerk cancelled; the export of today's container to Taiwan (invoice 4604,
-- in dollars, FOB, with the customer's advance) prints on the branch's export
-- form. Open with: zelta-host --lib demo --entry ex_demo_gerenciador_papel
-- (the paper panel: tick the notes in typing, "Imprime" asks for the number of
-- the first form, 4601; "Integral" cancels a printed one).

INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, RAMO_ATIVIDADE)
VALUES (14, 'Frigorífico Pantanal Paraguay S.A. - Pedro Juan Caballero', '27.415.863/0004-29', 'EX', 'FRIGORIFICO');
INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, NFE_TARJA_CANCELADA) VALUES (14, 0, 0);
-- The manager window of the manager-service mode serves it, without a service to reach.
INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, QTD_DIAS_NOTIFICACAO) VALUES (14, 'M', 30);

INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO)
SELECT 60, 'Guaraníes' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = 60);

-- Cash and 30-day sales.
INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO)
VALUES (4601, 'CONT', 'Contado', 0);
INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO)
VALUES (4602, '30D', 'Crédito 30 días', 1);
INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL)
VALUES (4601, 1, 0, 100);
INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, PERCENTUAL)
VALUES (4602, 1, 30, 100);

-- The branch's invoice form, as the users laid it out in the report designer.
INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT)
VALUES (4601, 'Factura PJC 18x18', 'report "Factura PJC 18x18" margins 8 8 8 8
data RBpp_ItemNota
band title 118
label titulo 0 0 250 14 "FACTURA" bold size 12
field numero 330 0 130 14 RBpp_NotaFiscal.NUMERO_DOCUMENTO bold right
label fecha_l 0 22 70 10 "Fecha de emisión:" size 7
field fecha 72 22 90 10 RBpp_NotaFiscal.DATA_EMISSAO size 7
label condicion_l 200 22 70 10 "Condición de venta:" size 7
field condicion 272 22 60 10 RBpp_NotaFiscal.CONDICAO_VENDA bold size 7
field plazo 340 22 40 10 RBpp_NotaFiscal.PRAZO_MAXIMO size 7
label cliente_l 0 36 70 10 "Nombre o razón social:" size 7
field cliente 72 36 300 10 RBpp_NotaFiscal.DEST_NOME size 7
label ruc_l 0 48 70 10 "RUC / CI:" size 7
field ruc 72 48 120 10 RBpp_NotaFiscal.DEST_DOCUMENTO size 7
label direccion_l 0 60 70 10 "Dirección:" size 7
field direccion 72 60 300 10 RBpp_NotaFiscal.DEST_LOGRADOURO size 7
line separador 0 76 470 76
label c_desc 0 82 170 10 "Descripción" bold size 7
label c_cant 172 82 48 10 "Cant." bold size 7 right
label c_peso 222 82 48 10 "Kilos" bold size 7 right
label c_exenta 272 82 60 10 "Exentas" bold size 7 right
label c_cinco 334 82 64 10 "Gravadas 5%" bold size 7 right
label c_diez 400 82 64 10 "Gravadas 10%" bold size 7 right
line separador2 0 96 470 96
band detail 12
field desc 0 0 170 10 RBpp_ItemNota.DESCRICAO size 7
field cant 172 0 48 10 RBpp_ItemNota.QUANTIDADE size 7 right
field peso 222 0 48 10 RBpp_ItemNota.PESO size 7 right
field exenta 272 0 60 10 RBpp_ItemNota.VALOR_EXENTO size 7 right
field cinco 334 0 64 10 RBpp_ItemNota.VALOR_IVA5_BASE size 7 right
field diez 400 0 64 10 RBpp_ItemNota.VALOR_IVA10_BASE size 7 right
band summary 70
line separador3 0 2 470 2
label total_l 0 8 100 10 "Total a pagar:" bold size 8
field total 400 8 64 10 RBpp_NotaFiscal.VALOR_TOTAL bold size 8 right
field letras 0 22 470 10 RBpp_NotaFiscal.VALOR_EXTENSO size 7
label iva_l 0 38 100 10 "Liquidación del IVA (5%):" size 7
field iva5 110 38 60 10 RBpp_NotaFiscal.VALOR_IVA_5 size 7 right
label kilos_l 200 38 60 10 "Total kilos:" size 7
field kilos 262 38 60 10 RBpp_NotaFiscal.TOTAL_PESO size 7 right
memo obs 0 52 470 16 RBpp_NotaFiscal.OBSERVACOES_CORPO size 7
');

INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)
VALUES (4601, 'Venta mercado interno PY', 4601);

INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (4601, 14);

-- Invoices 4601 to 4603 wait for the printer; 4599 was printed this morning and
-- 4600 cancelled after a paper jam.
INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, SITUACAO,
       FORMA_EMISSAO, DEST_NOME, DEST_CNPJ_CPF, DEST_LOGRADOURO, DEST_MUNICIPIO, VALOR_PRODUTOS, VALOR_TOTAL, DATA_EMISSAO,
       DATA_SAIDA, SEQUENCIAL_CATEGORIA_PEDIDO)
SELECT ID, 14, NUMERO, 1, 1, SITUACAO, 1, NOME, RUC, ENDERECO, 'Pedro Juan Caballero', TOTAL, TOTAL, TRUNC(SYSDATE),
       TRUNC(SYSDATE), 4601
  FROM (SELECT 94599 ID, 4599 NUMERO, 'A' SITUACAO, 'Supermercado Amambay S.A.' NOME, '800456127' RUC,
               'Av. Dr. Francia 1120' ENDERECO, 15750000 TOTAL FROM DUAL
        UNION ALL SELECT 94600, 4600, 'C', 'Carnicería La Frontera', '45871236', 'Calle Mariscal López 455', 3280000 FROM DUAL
        UNION ALL SELECT 94601, 4601, 'D', 'Supermercado Amambay S.A.', '800456127', 'Av. Dr. Francia 1120', 22660000 FROM DUAL
        UNION ALL SELECT 94602, 4602, 'D', 'Parrillada El Gaucho', '801236549', 'Ruta PY05 km 3', 8470000 FROM DUAL
        UNION ALL SELECT 94603, 4603, 'D', 'Carnicería La Frontera', '45871236', 'Calle Mariscal López 455', 4125000 FROM DUAL);
UPDATE ZELTA_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CANCELAMENTO = 'Formulario atascado en la impresora',
       DATA_CANCELAMENTO = TRUNC(SYSDATE) + 9 / 24, USUARIO_CANCELAMENTO = 'FATURAMENTO'
 WHERE ID_NOTA_FISCAL = 94600;

INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO,
       SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_INDICE, SEQUENCIAL_CONDICAO_PAGAMENTO, OBSERVACOES_CORPO)
SELECT ID, 14, NUMERO, ID, 4601, 4601, 60, CONDICAO, 'Carga 4601 - camión AAB 123'
  FROM (SELECT 94599 ID, 4599 NUMERO, 4602 CONDICAO FROM DUAL
        UNION ALL SELECT 94600, 4600, 4601 FROM DUAL
        UNION ALL SELECT 94601, 4601, 4602 FROM DUAL
        UNION ALL SELECT 94602, 4602, 4601 FROM DUAL
        UNION ALL SELECT 94603, 4603, 4601 FROM DUAL);

-- The items: beef sold by the kilo at 10 %, offal by the unit at 5 %. IVA is
-- included in the price (1/11 and 1/21 of it).
INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO_PRODUTO, UNIDADE_COMERCIAL,
       QUANTIDADE_COMERCIAL, QUANTIDADE_TRIBUTAVEL, VALOR_UNITARIO_COMERCIAL, VALOR_PRODUTO, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS,
       CST_ICMS)
SELECT ID, NOTA, ITEM, CODIGO, DESCRICAO, UNIDADE, QCOM, QTRIB, ROUND(TOTAL / QCOM, 2), TOTAL, ALIQ, TOTAL,
       ROUND(TOTAL / DECODE(ALIQ, 10, 11, 21), 0), '0'
  FROM (SELECT 945991 ID, 94599 NOTA, 1 ITEM, '10021' CODIGO, 'Lomo fino envasado al vacío' DESCRICAO, 'KG' UNIDADE,
               250 QCOM, 25 QTRIB, 15750000 TOTAL, 10 ALIQ FROM DUAL
        UNION ALL SELECT 946001, 94600, 1, '10034', 'Costilla vacuna', 'KG', 80, 8, 3280000, 10 FROM DUAL
        UNION ALL SELECT 946011, 94601, 1, '10021', 'Lomo fino envasado al vacío', 'KG', 320, 32, 20160000, 10 FROM DUAL
        UNION ALL SELECT 946012, 94601, 2, '20110', 'Mondongo limpio', 'UN', 100, 250, 2500000, 5 FROM DUAL
        UNION ALL SELECT 946021, 94602, 1, '10034', 'Costilla vacuna', 'KG', 210, 21, 8470000, 10 FROM DUAL
        UNION ALL SELECT 946031, 94603, 1, '10045', 'Carne molida especial', 'KG', 75, 15, 3375000, 10 FROM DUAL
        UNION ALL SELECT 946032, 94603, 2, '20118', 'Hígado vacuno', 'UN', 30, 60, 750000, 5 FROM DUAL);

-- --- The export sale ---------------------------------------------------------------------------

INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO)
SELECT 61, 'Dólares americanos' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = 61);
INSERT INTO ZELTA_VEN.INCOTERMS (CODIGO_INCOTERMS, DESCRICAO)
SELECT CODIGO, DESCRICAO
  FROM (SELECT 'EXW' CODIGO, 'Ex Works' DESCRICAO FROM DUAL
        UNION ALL SELECT 'FCA', 'Free Carrier' FROM DUAL
        UNION ALL SELECT 'FAS', 'Free Alongside Ship' FROM DUAL
        UNION ALL SELECT 'FOB', 'Free On Board' FROM DUAL
        UNION ALL SELECT 'CFR', 'Cost and Freight' FROM DUAL
        UNION ALL SELECT 'CIF', 'Cost, Insurance and Freight' FROM DUAL
        UNION ALL SELECT 'CPT', 'Carriage Paid To' FROM DUAL
        UNION ALL SELECT 'CIP', 'Carriage and Insurance Paid To' FROM DUAL
        UNION ALL SELECT 'DAP', 'Delivered at Place' FROM DUAL
        UNION ALL SELECT 'DPU', 'Delivered at Place Unloaded' FROM DUAL
        UNION ALL SELECT 'DDP', 'Delivered Duty Paid' FROM DUAL) T
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_VEN.INCOTERMS I WHERE I.CODIGO_INCOTERMS = T.CODIGO);

-- The export form: the invoice and sale data in the title, the advance under the total.
INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT)
VALUES (4602, 'Factura Exportación PJC', 'report "Factura Exportación PJC" margins 8 8 8 8
data RBpp_ItemNota
band title 120
label titulo 0 0 250 14 "FACTURA DE EXPORTACIÓN" bold size 12
field numero 330 0 130 14 RBpp_NotaFiscal.NUMERO_DOCUMENTO bold right
label fecha_l 0 22 70 10 "Fecha de emisión:" size 7
field fecha 72 22 90 10 RBpp_NotaFiscal.DATA_EMISSAO size 7
label invoice_l 200 22 60 10 "Invoice:" size 7
field invoice 262 22 100 10 RBpp_NotaFiscal.NUMERO_INVOICE bold size 7
label cliente_l 0 36 70 10 "Comprador:" size 7
field cliente 72 36 300 10 RBpp_NotaFiscal.DEST_NOME size 7
label direccion_l 0 48 70 10 "Dirección:" size 7
field direccion 72 48 300 10 RBpp_NotaFiscal.DEST_LOGRADOURO size 7
label buque_l 0 60 70 10 "Buque:" size 7
field buque 72 60 120 10 RBpp_NotaFiscal.NOME_NAVIO size 7
label contenedor_l 200 60 60 10 "Contenedor:" size 7
field contenedor 262 60 100 10 RBpp_NotaFiscal.NUMERO_CONTAINER size 7
label incoterms_l 0 72 70 10 "Incoterms:" size 7
field incoterms 72 72 30 10 RBpp_NotaFiscal.CODIGO_INCOTERMS bold size 7
field incoterms_d 104 72 150 10 RBpp_NotaFiscal.DESC_INCOTERMS size 7
line separador 0 86 470 86
label c_desc 0 92 220 10 "Descripción" bold size 7
label c_cant 222 92 60 10 "Cajas" bold size 7 right
label c_peso 284 92 60 10 "Kilos" bold size 7 right
label c_total 400 92 64 10 "Total" bold size 7 right
line separador2 0 106 470 106
band detail 12
field desc 0 0 220 10 RBpp_ItemNota.DESCRICAO size 7
field cant 222 0 60 10 RBpp_ItemNota.QUANTIDADE size 7 right
field peso 284 0 60 10 RBpp_ItemNota.PESO size 7 right
field total 400 0 64 10 RBpp_ItemNota.VALOR_TOTAL size 7 right
band summary 50
line separador3 0 2 470 2
label total_l 0 8 100 10 "Total FOB:" bold size 8
field total 400 8 64 10 RBpp_NotaFiscal.VALOR_TOTAL bold size 8 right
field letras 0 22 470 10 RBpp_NotaFiscal.VALOR_EXTENSO size 7
label anticipo_l 0 36 100 10 "Anticipo recibido:" size 7
field anticipo 110 36 60 10 RBpp_NotaFiscal.VALOR_ADIANTAMENTO size 7 right
');

INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)
VALUES (4602, 'Exportación', 4602);

-- The sales order of Formosa Prime Foods, its export invoice and the container
-- the load's order fills, sailing on the Rio Paraná Express.
INSERT INTO ZELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, NUMERO_REFERENCIA_FRIGORIFICO, NUMERO_REFERENCIA_CLIENTE, CODIGO_MOEDA,
       NUMERO_CONTRATO, VALOR_ADIANTAMENTO, NOME_NAVIO, CODIGO_INCOTERMS)
VALUES (4601, 'PJC-0456/26', 'FPF-PO-88213', 61, 'TW-2026/031', 18000, 'Rio Paraná Express', 'FOB');
INSERT INTO ZELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, NUMERO_INVOICE) VALUES (4601, 4601, 'PJC-EXP-2026/0112');
INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO,
       SEQUENCIAL_CATEGORIA_PEDIDO)
VALUES (94604, 14, 46104, 4601, 'F', 4602);
INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, ID_INVOICE)
VALUES (4601, 94604, 'MSKU 486120-3', 4601);

INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, SITUACAO,
       FORMA_EMISSAO, DEST_NOME, DEST_LOGRADOURO, DEST_MUNICIPIO, VALOR_PRODUTOS, VALOR_TOTAL, DATA_EMISSAO, DATA_SAIDA,
       SEQUENCIAL_CATEGORIA_PEDIDO)
VALUES (94604, 14, 4604, 1, 1, 'D', 1, 'Formosa Prime Foods Co., Ltd.', 'No. 88 Chenggong 2nd Rd., Kaohsiung', 'Kaohsiung',
        61200, 61200, TRUNC(SYSDATE), TRUNC(SYSDATE), 4602);
INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO,
       SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_INDICE, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PEDIDO, OBSERVACOES_CORPO)
VALUES (94604, 14, 4604, 94604, 4601, 4602, 61, 4602, 94604, 'Contenedor MSKU 486120-3 - precinto 0045871');
-- Frozen cuts, exempt of IVA as every export: boxes as the quantity, kilos as the weight.
INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO_PRODUTO, UNIDADE_COMERCIAL,
       QUANTIDADE_COMERCIAL, QUANTIDADE_TRIBUTAVEL, VALOR_UNITARIO_COMERCIAL, VALOR_PRODUTO, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS,
       CST_ICMS)
SELECT ID, 94604, ITEM, CODIGO, DESCRICAO, 'KG', KILOS, CAJAS, ROUND(TOTAL / KILOS, 2), TOTAL, 0, 0, 0, '0'
  FROM (SELECT 946041 ID, 1 ITEM, '30110' CODIGO, 'Asado de tira congelado' DESCRICAO, 9000 KILOS, 450 CAJAS, 40500 TOTAL FROM DUAL
        UNION ALL SELECT 946042, 2, '30124', 'Brisket congelado', 4500, 225, 20700 FROM DUAL);

-- Net and gross weights of the load's invoices, the gross one with boxes and pallets.
UPDATE ZELTA_NFE.NOTA_FISCAL
   SET PESO_LIQUIDO = DECODE(ID_NOTA_FISCAL, 94599, 250, 94600, 80, 94601, 570, 94602, 210, 94603, 135, 94604, 13500),
       PESO_BRUTO = DECODE(ID_NOTA_FISCAL, 94599, 256.4, 94600, 82.15, 94601, 583.7, 94602, 215.3, 94603, 138.25, 94604, 14085.6)
 WHERE CODIGO_EMPRESA = 14;
