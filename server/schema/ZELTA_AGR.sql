-- The agribusiness schema's names of the livestock schema's tables, as the
-- agribusiness stand-alone forms read them: the rural property with its name.
CREATE VIEW PROPRIEDADE_RURAL AS
SELECT P.ID_PROPRIEDADE_RURAL, P.DESCRICAO NOME, P.DESCRICAO, P.ENDERECO, P.NUMERO, P.BAIRRO, P.INSCRICAO_ESTADUAL,
       P.INSCRICAO_PRODUTOR, P.CEP
  FROM ZELTA_PEC.PROPRIEDADE_RURAL P;
