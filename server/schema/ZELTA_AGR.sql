-- The agribusiness schema's names of the livestock schema's tables, as the
-- agribusiness forms read them: the rural property with its name and its state
-- (the billed invoices take the ICMS group row of the property's state).
CREATE VIEW PROPRIEDADE_RURAL AS
SELECT P.ID_PROPRIEDADE_RURAL, P.DESCRICAO NOME, P.DESCRICAO, P.ENDERECO, P.NUMERO, P.BAIRRO, P.INSCRICAO_ESTADUAL,
       P.INSCRICAO_PRODUTOR, P.CEP, P.UF, P.CIDADE, P.FONE
  FROM ZELTA_PEC.PROPRIEDADE_RURAL P;
