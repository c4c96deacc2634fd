-- The plant's stand-alone note 12456 (demo/12) is an NF-e of the chilled-beef
-- sales category: the browser shows its species as the system writes it and
-- the model of its category.
UPDATE ZELTA_MAT.NOTA_SAIDA SET ESPECIE = 'NFe', SEQUENCIAL_CATEGORIA_PEDIDO = 1201
 WHERE SEQUENCIAL_NOTA_SAIDA = 90007 AND ESPECIE = 'NFE'
   AND EXISTS (SELECT 1 FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1201);
