-- Schema ZELTA_PDV: points of sale, their coupons, and the validity of the
-- tax authority's technical notes.

-- From when each version of a technical note is in force for a document
-- model and environment ("P" production, "H" homologation); a company's own
-- row wins over the general one (CODIGO_EMPRESA null).
CREATE TABLE NOTA_TECNICA_VIGENCIA (
  ID_NOTA_TECNICA_VIGENCIA  NUMBER(10) NOT NULL,
  CODIGO_NOTA_TECNICA       VARCHAR2(10) NOT NULL,
  VERSAO                    NUMBER(5,2) NOT NULL,
  MODELO_DOCUMENTO          VARCHAR2(2) NOT NULL,
  AMBIENTE                  VARCHAR2(1) NOT NULL,
  CODIGO_EMPRESA            NUMBER(4),
  DATA_VIGENCIA             DATE NOT NULL,
  CONSTRAINT PK_NOTA_TECNICA_VIGENCIA PRIMARY KEY (ID_NOTA_TECNICA_VIGENCIA)
);

-- Fiscal document models of the points of sale ("65" NFC-e, "59" CF-e SAT).
CREATE TABLE MODELO_DOCUMENTO_EFD (
  ID_MODELO_DOCUMENTO_EFD  NUMBER(10) NOT NULL,
  CODIGO                   VARCHAR2(2) NOT NULL,
  DESCRICAO                VARCHAR2(100),
  CONSTRAINT PK_MODELO_DOCUMENTO_EFD_PDV PRIMARY KEY (ID_MODELO_DOCUMENTO_EFD)
);

-- Coupons issued by the points of sale.
CREATE TABLE CUPOM (
  ID_CUPOM                 NUMBER(10) NOT NULL,
  CODIGO_EMPRESA           NUMBER(4),
  ID_MODELO_DOCUMENTO_EFD  NUMBER(10),
  NUMERO_CUPOM             NUMBER(9),
  SITUACAO                 VARCHAR2(1),
  CONSTRAINT PK_CUPOM PRIMARY KEY (ID_CUPOM)
);

-- What the tax authority was sent and answered for a coupon, and the order
-- category it was sold under.
ALTER TABLE ZELTA_PDV.CUPOM ADD (
  XML_SEFAZ                    CLOB,
  RETORNO_SEFAZ                CLOB,
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10)
);

-- Order categories of the points of sale, with the intermediary of the sale
-- and the profile the coupon is identified by.
CREATE TABLE CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(100),
  CNPJ_INTERMEDIADOR           VARCHAR2(14),
  IDENTIFICACAO_PERFIL         VARCHAR2(60),
  CONSTRAINT PK_CATEGORIA_PEDIDO_PDV PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO)
);
