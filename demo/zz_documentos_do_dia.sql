BEGIN
  -- Last of the demo: the own documents' access keys and protocols follow the
  -- dates their rows took on the day the demo is made (the files type them by
  -- hand), wherever the demo wrote them.
  ZELTA.PKG_DEMO.DOCUMENTOS_DO_DIA;
END;
/
