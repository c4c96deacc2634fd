-- The banks whose collection slips are printed on the bank's own pre-printed
-- form through the billing desk's dot-matrix printer: each bank names the
-- layout that fills its form (the "Imprimir" of the billed invoices' slips).
-- HSBC's collection of the Ombrel group goes on Ombrel's own form; the
-- Credinosp cooperative takes slips of that kind only.
UPDATE ZELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_banco_do_brasil'
 WHERE CODIGO_BANCO = 1;
UPDATE ZELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_bradesco'
 WHERE CODIGO_BANCO = 237;
UPDATE ZELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_real'
 WHERE CODIGO_BANCO = 356;
UPDATE ZELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_impressao_boleto_ombrel'
 WHERE CODIGO_BANCO = 399;
INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, PROCEDURE_IMPRIME_BOLETO)
SELECT 89, 'CREDINOSP COOPERATIVA DE CREDITO', 'ex_imprime_boletos_nota_saida_credinosp' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = 89);
