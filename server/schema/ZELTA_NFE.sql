-- Schema ZELTA_NFE: electronic fiscal documents.

-- Fiscal-document parameters of each company: the manager mode (MENSAGEIRO
-- "M" uses the manager service), the in-process components' set-up and the
-- manager service's connection.
CREATE TABLE PARAMETROS (
  CODIGO_EMPRESA              NUMBER(4) NOT NULL,
  MENSAGEIRO                  VARCHAR2(10),
  ARQUIVO_SERVIDORES_HOM      VARCHAR2(500),
  ARQUIVO_SERVIDORES_PROD     VARCHAR2(500),
  DIRETORIO_ESQUEMAS          VARCHAR2(500),
  DIRETORIO_TEMPLATES         VARCHAR2(500),
  DIRETORIO_LOG               VARCHAR2(500),
  DIRETORIO_XML_DEST          VARCHAR2(500),
  TIPO_CERTIFICADO            VARCHAR2(10),
  CAMINHO_CERTIFICADO         VARCHAR2(500),
  SENHA_CERTIFICADO           VARCHAR2(100),
  IDENTIFICACAO_AMBIENTE_NFE  NUMBER(1),
  ARQUIVO_LOGO                VARCHAR2(500),
  EDOC_HOST                   VARCHAR2(200),
  EDOC_PORTA                  NUMBER(5),
  EDOC_GRUPO                  VARCHAR2(100),
  EDOC_USUARIO                VARCHAR2(100),
  EDOC_SENHA                  VARCHAR2(100),
  EDOC_DELIMITADOR            VARCHAR2(5),
  CONSTRAINT PK_PARAMETROS_NFE PRIMARY KEY (CODIGO_EMPRESA),
  CONSTRAINT FK_PARAMETROS_NFE_EMPRESA FOREIGN KEY (CODIGO_EMPRESA) REFERENCES ZELTA_FIS.EMPRESA (CODIGO_EMPRESA)
);

-- The NF-e of the outgoing invoices: situation ("D" typing, "P" processing,
-- "A" authorised, "C" cancelled, "G" denied, "E" closed, "X" improper use) and
-- emission form (1 normal, other values a contingency form).
CREATE TABLE NOTA_FISCAL (
  ID_NOTA_FISCAL  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA  NUMBER(4),
  CHAVE_ACESSO    VARCHAR2(44),
  SITUACAO        VARCHAR2(1),
  FORMA_EMISSAO   NUMBER(1),
  CONSTRAINT PK_NOTA_FISCAL PRIMARY KEY (ID_NOTA_FISCAL)
);
