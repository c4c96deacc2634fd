-- Demo firms beside the seed's Serra Azul group: a meat-packer in Mato Grosso
-- do Sul with a second plant in Paraná, and a cold-storage distributor.
-- CNPJ check digits are valid.

INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, RAMO_ATIVIDADE)
VALUES (10, 'Frigorífico Pantanal Carnes Ltda', '27.415.863/0001-86', 'MS', 'FRIG');
INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, RAMO_ATIVIDADE)
VALUES (11, 'Frigorífico Pantanal Carnes Ltda - Filial Umuarama', '27.415.863/0002-67', 'PR', 'FRIG');
INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, RAMO_ATIVIDADE)
VALUES (12, 'Entreposto Frio Campo Grande Ltda', '08.193.647/0001-99', 'MS', 'COMERCIO');

-- Billing clerk of the demo firms.
INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE, CODIGO_FUNCAO, CTE_PERMITIR_FATURAR, PERMITE_CLIENTE_DEV_ROMANEIO)
VALUES (10, 'FATURAMENTO', 1010, 1, 1, 0);
