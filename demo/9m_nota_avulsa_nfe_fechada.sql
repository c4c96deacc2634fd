-- Note 9184002 (demo/9m_nota_avulsa_nfe.sql) closed as the clerk closes it:
-- the database makes its NF-e in typing from its line (key with check digit,
-- DIFAL of the consumer's state) and its title at sight becomes the NF-e's
-- instalment, so "e&Doc" of the stand-alone browser sends it as it stands.
-- Note 9184001 stays open for the clerk to close.
UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 9184002 AND SITUACAO IS NULL;
BEGIN
  ZELTA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(9184002);
END;
/
