-- Payee data the payment-mode window starts from: Boa Vista keeps its
-- account at Banco do Brasil (13_titulos_pagar.sql), Rio Pardo has neither
-- account nor key, Pantaneiras receives by a PIX key (e-mail) besides its
-- Bradesco account. The social-security payment parameters the tax
-- sub-tabs look up by their GPS code. The demo workstation has no barcode
-- reader settings, so the window opens without a reader.
-- Needs 13_titulos_pagar.sql.

UPDATE ZELTA_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'FINANCEIRO@PANTANEIRAS.COM.BR'
 WHERE CODIGO_FORNECEDOR = 13103;

INSERT INTO ZELTA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)
VALUES (6401, '1007', 'Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP');
INSERT INTO ZELTA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)
VALUES (6402, '2100', 'Empresas em Geral CNPJ');
INSERT INTO ZELTA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)
VALUES (6403, '2631', 'Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ');
INSERT INTO ZELTA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO)
VALUES (6404, '9016', 'Devolução de pagamento de benefício referente a depósito judicial efetuado pelo INSS - NB '
                      || '(preenchimento exclusivo pelo INSS)');
