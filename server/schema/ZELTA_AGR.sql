-- The agribusiness schema's name of the rural property table, as the
-- billed-invoice print statements of the AGRI branches read it.
CREATE VIEW PROPRIEDADE_RURAL AS
SELECT * FROM ZELTA_VEN.PROPRIEDADE_RURAL;
