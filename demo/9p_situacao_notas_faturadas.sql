-- Outgoing notes of the demo's loads written without their situation: billing
-- writes 'G' (generated) on every note it makes, so the billed-invoices lists
-- show each note's situation, and their totals (which leave out only the
-- cancelled and denied ones, and so every note without a situation) count them.
UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G'
 WHERE SITUACAO IS NULL AND SEQUENCIAL_ROMANEIO IS NOT NULL;
