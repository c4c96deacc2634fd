-- The demo's banks number their slips per account, from each account's own
-- range (the Caixa's seventeen digits among them): they say so, since a bank
-- without a numbering type numbers from its own range.
UPDATE ZELTA_FIN.BANCO B SET TIPO_NUMERACAO_BOLETO = 'C'
 WHERE B.TIPO_NUMERACAO_BOLETO IS NULL
   AND EXISTS (SELECT 1 FROM ZELTA_FIN.CONTA_CORRENTE C WHERE C.CODIGO_BANCO = B.CODIGO_BANCO);
