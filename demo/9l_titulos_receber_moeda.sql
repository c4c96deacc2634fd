-- Every demo receivable title is in a currency: the ones written without
-- one are in reais, the national currency, as billing writes its titles.
UPDATE ZELTA_FIN.TITULO_RECEBER
   SET CODIGO_INDICE = (SELECT NVL(MAX(MOEDA_NACIONAL), 1) FROM ZELTA.CONFIG_ZELTA)
 WHERE CODIGO_INDICE IS NULL;
