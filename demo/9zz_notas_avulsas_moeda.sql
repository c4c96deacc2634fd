-- Every stand-alone invoice is in a currency: the stand-alone invoice window
-- lists only invoices whose index it finds, so one loaded without it could
-- not be chosen there (nor printed through it). Domestic ones are in reais,
-- the one to a foreign customer in dollars.
UPDATE ZELTA_MAT.NOTA_SAIDA
   SET CODIGO_INDICE = CASE WHEN (SELECT C.UF FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE) = 'EX'
                            THEN 2 ELSE 1 END
 WHERE ORIGEM = 'M' AND CODIGO_INDICE IS NULL;
