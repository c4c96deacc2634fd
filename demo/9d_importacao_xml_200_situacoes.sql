-- The ICMS situation that the NF-e 2.00 / CT-e 1.04 import of company 10
-- remembers for the vacuum bags (category 1101) and the carrier's freight
-- parameter (category 1102) names: the window checks every remembered code
-- while it maps, so the code must exist for the demo documents to map.
INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO)
SELECT '000', 'TRIBUTADA INTEGRALMENTE', 1 FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '000');
