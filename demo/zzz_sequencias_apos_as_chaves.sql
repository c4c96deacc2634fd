BEGIN
  -- After every other demo file: each sequence goes on past the largest key
  -- its table holds, so what a clerk makes on the demo meets no demo row's key.
  ZELTA.PKG_DEMO.SEQUENCIAS_APOS_AS_CHAVES;
END;
/
