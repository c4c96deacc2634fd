-- REST integrations configured in the demo: the webhooks of the product's
-- integration API (reclassification of lots) and the bank-slip API. Neither
-- has an address, so the demo's saves and billings skip the posts: a clerk
-- trying the system reaches no outside service.

INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO)
VALUES (1, 'QuorvaneWebhooks', NULL, 'zelta-demo');
INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE)
VALUES (1, 1, 'Reclassificacao', 'webhooks/reclassificacao');

INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL)
VALUES (2, 'PlugBoleto', NULL);
INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO)
VALUES (2, 2, 'Boletos');
