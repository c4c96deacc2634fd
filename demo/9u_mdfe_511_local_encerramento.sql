-- Manifest 511 of the Umuarama plant (company 11), authorised yesterday and
-- still open, names where its issuer is, as the one typed today does: the
-- closing at the end of its trip is registered at the plant's state (41) and
-- city (Umuarama, 4128104), so "Encerra" on the local manager's MDF-e page
-- closes it at the demo's stand-in authority.
UPDATE ZELTA_FIS.MDFE
   SET EMITENTE_UF_CODIGO_IBGE = 41, EMITENTE_MUNICIPIO_CODIGO = 4128104
 WHERE ID_MDFE = 97151 AND EMITENTE_MUNICIPIO_CODIGO IS NULL;
