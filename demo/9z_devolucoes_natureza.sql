-- The returns' ICMS group bills its cuts under 5101 (sale of own production),
-- whose return nature is 1202: without it the return layouts that print the
-- item's nature found none for return 71533 and left out its goods.
UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5101
 WHERE SEQUENCIAL_GRUPO_ICMS = 715350 AND CODIGO_NATUREZA_OPERACAO IS NULL;
