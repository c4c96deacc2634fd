-- The cooperative's names of the livestock schema's tables, as the Camdrel
-- stand-alone and return forms read them: the rural property with the city
-- and state of its postal code.
CREATE VIEW PROPRIEDADE_RURAL AS
SELECT P.ID_PROPRIEDADE_RURAL, P.DESCRICAO, P.ENDERECO, P.NUMERO, P.BAIRRO, P.INSCRICAO_ESTADUAL,
       P.INSCRICAO_PRODUTOR, C.DESCRICAO CIDADE, P.CEP, C.UF, P.CNPJ_PROPRIEDADE CNPJ, P.FONE TELEFONE
  FROM ZELTA_PEC.PROPRIEDADE_RURAL P, ZELTA_FIN.CEP CEP, ZELTA_FIN.CIDADE C
 WHERE CEP.CEP(+) = P.CEP
   AND C.ID_CIDADE(+) = CEP.CODIGO_CIDADE;
