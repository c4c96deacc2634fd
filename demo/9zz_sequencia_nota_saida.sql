-- The main plant (company 10) numbers its outgoing invoices at print like
-- every plant of the story: its sequence stands at the last number its
-- invoices carry, so the layouts that number at print (and their previews)
-- give the next one. Loaded last, after every file that bills for it.
INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA)
SELECT 10, ULTIMA
  FROM (SELECT NVL(MAX(NOTA_SAIDA), 0) ULTIMA FROM ZELTA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 10)
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 10);
