-- Frigorífico Pantanal (company 10) prints the slips of its billed invoices
-- on plain paper through the bank-slip engine; the Itaú has no dot-matrix
-- layout of its own (pre-printed forms are not used there).
UPDATE ZELTA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1 WHERE CODIGO_EMPRESA = 10;
