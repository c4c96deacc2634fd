-- The Umuarama plant signs with its local component, but its NFS-e page talks
-- to the fiscal-document manager service as the head office's does: it gets
-- the same service settings, so the page opens without "Host não configurado".
-- Demo value: 'demo' is the password of the local service doubles, never of a real service; each installation sets its own.
UPDATE ZELTA_NFE.PARAMETROS
   SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = 8077, EDOC_GRUPO = 'Pantanal', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'demo',
       EDOC_DELIMITADOR = '|'
 WHERE CODIGO_EMPRESA = 11 AND EDOC_HOST IS NULL;
