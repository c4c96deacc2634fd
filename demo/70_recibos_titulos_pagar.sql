-- Receipts of payable titles: the bank payment of settled title 13004 is of
-- a payables settlement kind, so the receipts of one day's payments find it.

INSERT INTO ZELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR)
VALUES (1361, 'Pagamento bancário', 'B', 1);
UPDATE ZELTA_FIN.PAGAMENTO_TITULO SET CODIGO_TIPO_BAIXA = 1361 WHERE SEQUENCIAL_PAGAMENTO_TITULO = 13504;
