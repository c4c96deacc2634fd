-- Schema ZELTA_VEN: products, order categories, entities, sales parameters
-- and shipping loads.

CREATE TABLE PRODUTO (
  SEQUENCIAL_PRODUTO       NUMBER(10) NOT NULL,
  CODIGO_PRODUTO           VARCHAR2(20) NOT NULL,
  DESCRICAO                VARCHAR2(200),
  ID_CLASSIFICACAO_FISCAL  NUMBER(10),
  CONSTRAINT PK_PRODUTO PRIMARY KEY (SEQUENCIAL_PRODUTO)
);

-- Fuel origins of a product; single-phase taxation marks monophasic fuels.
CREATE TABLE PRODUTO_ORIGEM_COMBUSTIVEL (
  SEQUENCIAL_PRODUTO     NUMBER(10) NOT NULL,
  CODIGO_PRODUTO_ANP     VARCHAR2(20),
  TRIBUTACAO_MONOFASICA  NUMBER(1) DEFAULT 0
);

-- Order categories; SOMA_IPI_BASE_ICMS, when set, decides whether the IPI
-- enters the ICMS base of their items.
CREATE TABLE CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10) NOT NULL,
  DESCRICAO                    VARCHAR2(100),
  ATIVA                        NUMBER(1) DEFAULT 1,
  SOMA_IPI_BASE_ICMS           NUMBER(1),
  CONSTRAINT PK_CATEGORIA_PEDIDO PRIMARY KEY (SEQUENCIAL_CATEGORIA_PEDIDO)
);

CREATE TABLE ENTIDADE (
  ID_ENTIDADE  NUMBER(10) NOT NULL,
  NOME         VARCHAR2(100),
  ATIVA        NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_ENTIDADE PRIMARY KEY (ID_ENTIDADE)
);

-- Sales parameters of each company.
CREATE TABLE PARAMETROS (
  CODIGO_EMPRESA                 NUMBER(4) NOT NULL,
  DESABILITAR_PESAGEM_BALANCAO   NUMBER(1) DEFAULT 0,
  PERMITE_PESAGEM_MULT_ROMANEIO  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_PARAMETROS_VEN PRIMARY KEY (CODIGO_EMPRESA)
);

-- Shipping loads; a child load names its master load.
CREATE TABLE ROMANEIO (
  SEQUENCIAL_ROMANEIO         NUMBER(10) NOT NULL,
  CODIGO_EMPRESA              NUMBER(4),
  ID_PESAGEM                  NUMBER(10),
  SEQUENCIAL_ROMANEIO_MESTRE  NUMBER(10),
  CONSTRAINT PK_ROMANEIO PRIMARY KEY (SEQUENCIAL_ROMANEIO)
);

-- Whether intermunicipal operations leave the vehicle out of the NF-e.
ALTER TABLE ZELTA_VEN.PARAMETROS ADD (NAO_ENVIAR_TRANSP_OP_INTERMUN NUMBER(1) DEFAULT 0);

-- The intermediary (marketplace) of the orders of a category and the profile
-- the buyer has there.
ALTER TABLE ZELTA_VEN.CATEGORIA_PEDIDO ADD (
  CNPJ_INTERMEDIADOR    VARCHAR2(14),
  IDENTIFICACAO_PERFIL  VARCHAR2(60)
);

-- E-mail addresses of an entity by purpose (TIPO_MAIL "FA": billing).
CREATE TABLE ENTIDADE_EMAIL (
  ID_ENTIDADE_EMAIL  NUMBER(10) NOT NULL,
  ID_ENTIDADE        NUMBER(10) NOT NULL,
  EMAIL              VARCHAR2(100) NOT NULL,
  TIPO_MAIL          VARCHAR2(2),
  CONSTRAINT PK_ENTIDADE_EMAIL PRIMARY KEY (ID_ENTIDADE_EMAIL)
);

-- Carriers, each an entity.
CREATE TABLE TRANSPORTADORA (
  CODIGO_TRANSPORTADORA  NUMBER(10) NOT NULL,
  ID_ENTIDADE            NUMBER(10),
  NOME                   VARCHAR2(60),
  CNPJ_CPF               VARCHAR2(18),
  INSCRICAO_ESTADUAL     VARCHAR2(20),
  ENDERECO               VARCHAR2(60),
  MUNICIPIO              VARCHAR2(60),
  UF                     VARCHAR2(2),
  RNTC                   VARCHAR2(20),
  CONSTRAINT PK_TRANSPORTADORA PRIMARY KEY (CODIGO_TRANSPORTADORA)
);

-- Sales orders; OBS_CONT is the branch text the order's NF-e reports to the tax authority.
CREATE TABLE PEDIDO (
  SEQUENCIAL_PEDIDO            NUMBER(10) NOT NULL,
  CODIGO_EMPRESA               NUMBER(4),
  NUMERO_PEDIDO                NUMBER(10),
  SEQUENCIAL_CATEGORIA_PEDIDO  NUMBER(10),
  OBS_CONT                     VARCHAR2(60),
  CONSTRAINT PK_PEDIDO PRIMARY KEY (SEQUENCIAL_PEDIDO)
);

-- Export settings of each company.
CREATE TABLE PARAMETROS_EXPORTACAO (
  CODIGO_EMPRESA           NUMBER(4) NOT NULL,
  INFORMA_VALOR_CONTAINER  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_PARAMETROS_EXPORTACAO PRIMARY KEY (CODIGO_EMPRESA)
);

-- Whether the company issues NF-e (otherwise it prints invoices on paper) and
-- what the manager sends after a send: trip monitoring (layout "R") and traceability.
ALTER TABLE ZELTA_VEN.PARAMETROS ADD (
  UTILIZA_NFE                      NUMBER(1) DEFAULT 1,
  UTILIZA_MONITORAMENTO_VIAGEM     NUMBER(1) DEFAULT 0,
  LAYOUT_INTEGRACAO_MONITORAMENTO  VARCHAR2(1),
  INTEGRA_SAFE_TRACE               NUMBER(1) DEFAULT 0
);

-- The items of an occurrence report of return, by the order they come from.
CREATE TABLE BOLETIM_OCORRENCIA_DEV_ITEM (
  ID_BOLETIM_OCORRENCIA_DEV_ITEM  NUMBER(10) NOT NULL,
  ID_BOLETIM_OCORRENCIA_DEV       NUMBER(10),
  SEQUENCIAL_PEDIDO               NUMBER(10),
  CONSTRAINT PK_BOLETIM_OCORRENCIA_DEV_ITEM PRIMARY KEY (ID_BOLETIM_OCORRENCIA_DEV_ITEM)
);

-- Layouts of shipping and receiving files; FORMATO is the file kind letter.
CREATE TABLE LAYOUT_ARQUIVO_EXP_REC (
  ID_LAYOUT_ARQUIVO_EXP_REC  NUMBER(10) NOT NULL,
  DESCRICAO                  VARCHAR2(100),
  FORMATO                    VARCHAR2(1),
  ATIVO                      NUMBER(1) DEFAULT 1,
  EXPEDICAO                  NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_LAYOUT_ARQUIVO_EXP_REC PRIMARY KEY (ID_LAYOUT_ARQUIVO_EXP_REC)
);

-- Units of an incoming invoice's material with retained ICMS-ST used by each
-- outgoing invoice, and those still available.
CREATE TABLE CONTROLE_ICMSST_RETIDO (
  ID_CONTROLE_ICMSST_RETIDO  NUMBER(10) NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA    NUMBER(10),
  SEQUENCIAL_NOTA_SAIDA      NUMBER(10),
  CODIGO_MATERIAL            NUMBER(10),
  UNIDADES_UTILIZADAS        NUMBER(15,4),
  UNIDADES_DISPONIVEIS       NUMBER(15,4),
  CONSTRAINT PK_CONTROLE_ICMSST_RETIDO PRIMARY KEY (ID_CONTROLE_ICMSST_RETIDO)
);

-- An order delivered again on another load after a return (1), and so billed
-- on that load without new invoices.
ALTER TABLE ZELTA_VEN.PEDIDO ADD (REENTREGA NUMBER(1) DEFAULT 0);

-- Whether the company may issue its NF-e in FS-DA contingency (allowed when null).
ALTER TABLE ZELTA_VEN.PARAMETROS ADD (PERMITE_CONTIGENCIA_FSDA NUMBER(1));

-- Whether a cancelled NF-e may be printed as a conference DANFE stamped
-- "Cancelado" (1); otherwise a cancelled note is not shown at all.
ALTER TABLE ZELTA_VEN.PARAMETROS ADD (NFE_TARJA_CANCELADA NUMBER(1) DEFAULT 0);

-- The company prints its NF-e from the manager's PDFs on the workstation's
-- printer instead of having the manager print them.
ALTER TABLE ZELTA_VEN.PARAMETROS ADD (IMPRIME_DOCUMENTO_PDF NUMBER(1) DEFAULT 0);
