-- The carrier's closed freight CT-e 3318 of the plant (company 10) goes to the
-- payment department with its payment protocol: three titles, paid into the
-- carrier's account at Banco do Brasil. The DACTE is attached to the note, and
-- the signed delivery receipt to its first title (shown read only on the note).
UPDATE ZELTA_MAT.FORNECEDOR
   SET NOME_FANTASIA = 'Rota do Pantanal', ENDERECO = 'Avenida Duque de Caxias', NUMERO = '4821', CEP = '79101-000',
       BAIRRO = 'Vila Alba', NOME = 'Marcos Teodoro Arantes', CODIGO_BANCO = 1, CODIGO_AGENCIA = '2947', DIGITO_AGENCIA = '3',
       CONTA_CORRENTE_FORNECEDOR = '48117', DIGITO_CONTA_CORRENTE = '6'
 WHERE CODIGO_FORNECEDOR = 11104;
UPDATE ZELTA_FIN.TITULO_PAGAR SET OBSERVACAO = 'Frete Campo Grande - Três Lagoas, carga 5512 (1ª parcela)'
 WHERE SEQUENCIAL_TITULO_PAGAR = 430401;
INSERT INTO ZELTA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO, ARQUIVO)
VALUES (8401, 110004, 'DACTE do CT-e 3318', 'dacte_3318.pdf', '%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj
trailer << /Root 1 0 R >>
%%EOF
');
INSERT INTO ZELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO, ARQUIVO)
VALUES (8401, 430401, 'Comprovante de entrega assinado', 'comprovante_entrega_5512.pdf', '%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj
trailer << /Root 1 0 R >>
%%EOF
');
