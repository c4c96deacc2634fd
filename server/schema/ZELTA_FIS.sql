-- Schema ZELTA_FIS: companies and accounting-integration inconsistencies.

CREATE TABLE EMPRESA (
  CODIGO_EMPRESA  NUMBER(4) NOT NULL,
  RAZAO_SOCIAL    VARCHAR2(60) NOT NULL,
  CGC             VARCHAR2(18),
  UF              VARCHAR2(2),
  RAMO_ATIVIDADE  VARCHAR2(60),
  LOGOTIPO        BLOB,
  CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Filled by the accounting integration on the server, emptied once shown.
CREATE TABLE INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(4),
  DATA            DATE,
  CHAVE           VARCHAR2(100),
  ESPECIE         VARCHAR2(30),
  DOCUMENTO       VARCHAR2(60),
  DESCRICAO_ERRO  VARCHAR2(4000)
);
