-- The reserve driver of trip 71101 (load 7101 of the Umuarama plant, company
-- 11): an employee of the driver function with his CPF, whom "Inserir
-- Condutor" on the MDF-e page of the local-component manager finds and adds
-- to the authorised manifest 511. The load's carrier tracks its trucks; the
-- plant itself does not send trips to a monitoring service.
INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES (71151, 'Valdir Aparecido Moreira', '40837126517', 1);
INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE, CODIGO_FUNCAO, NOME)
VALUES (7151, 'VMOREIRA', 71151, 10, 'Valdir Aparecido Moreira');
UPDATE ZELTA_VEN.TRANSPORTADORA SET UTILIZA_SISTEMA_MONITORAMENTO = 1 WHERE CODIGO_TRANSPORTADORA = 7101;
