-- REST integrations configured in the demo: the webhooks of the product's
-- integration API (reclassification of lots) and the bank-slip API. The
-- addresses are placeholders of the reserved .invalid domain: nothing is
-- ever reached from the demo.

INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL)
VALUES (1, 'QuorvaneWebhooks', 'https://webhooks.quorvane.invalid/api');
INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO)
VALUES (1, 'Reclassificacao');

INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL)
VALUES (2, 'PlugBoleto', NULL);
INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO)
VALUES (2, 'Boletos');
