-- Conversion of receivable titles into promissory notes during the goods
-- return of Rede Carnes Nobres (customer 2003) at Frigorífico Pantanal: the
-- promissory-note species the new titles take, and the revenue account the
-- customer's three open titles (and so the notes made from them) are booked to.

INSERT INTO ZELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)
SELECT 6502, 'NPR', 'Nota Promissória' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = 'NPR');
UPDATE ZELTA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 4901
 WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 96401 AND 96403;
