-- The order item window: the company of the demo orders locks the shipping
-- mode of its items, and the clerk OPERADOR is among those who may change it.
UPDATE ZELTA_VEN.PARAMETROS SET BLOQUEIA_FORMA_EXPEDICAO = 1 WHERE CODIGO_EMPRESA = 10;
INSERT INTO ZELTA_VEN.USUARIO_FORMA_EXPEDICAO (USUARIO, CODIGO_EMPRESA) VALUES ('OPERADOR', 10);
