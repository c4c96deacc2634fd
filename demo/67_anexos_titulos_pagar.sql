-- Attachments of the payable titles of Frigorifico Pantanal: the debit note
-- (a one-page PDF) and the weighing report of title 13002.

INSERT INTO ZELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO, ARQUIVO)
VALUES (13301, 13002, 'Nota de débito do abatimento de peso', 'nota_debito_4521-2.pdf', '%PDF-1.4
1 0 obj
<< /Type /Catalog /Pages 2 0 R >>
endobj
2 0 obj
<< /Type /Pages /Kids [3 0 R] /Count 1 >>
endobj
3 0 obj
<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 144] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>
endobj
4 0 obj
<< /Length 66 >>
stream
BT /F1 14 Tf 20 100 Td (Nota de debito 4521/2 - R$ 1.318,47) Tj ET
endstream
endobj
5 0 obj
<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>
endobj
xref
0 6
0000000000 65535 f 
0000000009 00000 n 
0000000058 00000 n 
0000000115 00000 n 
0000000241 00000 n 
0000000357 00000 n 
trailer
<< /Size 6 /Root 1 0 R >>
startxref
427
%%EOF
');
INSERT INTO ZELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO, ARQUIVO)
VALUES (13302, 13002, 'Romaneio de pesagem da fazenda', 'pesagem_boa_vista.txt', 'Lote 77 - 312 cabecas - 158.417,30 kg');
