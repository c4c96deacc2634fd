-- Schema ZELTA: configuration, session hand-over, selection lists, audit log
-- and per-user preferences of the library frame.

-- Session parameters the host leaves for the library (one row per parameter).
-- Private to each session, so two hosts on one database never read each other's.
CREATE GLOBAL TEMPORARY TABLE ZELTA_SESSION (
  NAME     VARCHAR2(100) NOT NULL,
  C_VALUE  VARCHAR2(4000),
  N_VALUE  NUMBER
) ON COMMIT PRESERVE ROWS;

-- The one-row global configuration.
CREATE TABLE CONFIG_ZELTA (
  ID_CONFIG_ZELTA          NUMBER(4) DEFAULT 1 NOT NULL,
  ATIVA_LOG_AUDITORIA      NUMBER(1),
  CODIGO_PAIS_EMPRESA      NUMBER(5),
  CODIGO_FUNCAO_MOTORISTA  NUMBER(6),
  FORMA_FATURAMENTO        VARCHAR2(1),
  CONSTRAINT PK_CONFIG_ZELTA PRIMARY KEY (ID_CONFIG_ZELTA)
);

-- Selection lists windows hand to each other; kept apart per session.
CREATE GLOBAL TEMPORARY TABLE CLAUSULA_IN (
  CHAVE     NUMBER(10) NOT NULL,
  NUMERO    NUMBER,
  DATA      DATE,
  CARACTER  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

CREATE TABLE LOG_ZELTA (
  USUARIO     VARCHAR2(30),
  DATA        DATE,
  FORM        VARCHAR2(100),
  ACTION      VARCHAR2(100),
  OBSERVACAO  VARCHAR2(4000)
);

CREATE TABLE PREFERENCIA_USUARIO (
  ID_PREFERENCIA_USUARIO  NUMBER(10) NOT NULL,
  USERNAME                VARCHAR2(30) NOT NULL,
  FORM                    VARCHAR2(100) NOT NULL,
  PREFERENCIA             BLOB,
  CONSTRAINT PK_PREFERENCIA_USUARIO PRIMARY KEY (ID_PREFERENCIA_USUARIO),
  CONSTRAINT UK_PREFERENCIA_USUARIO UNIQUE (USERNAME, FORM)
);
CREATE SEQUENCE SQ_PREFERENCIA_USUARIO START WITH 1 INCREMENT BY 1 NOCACHE;

-- The database's name.
CREATE TABLE PARAMETERS (
  NAME  VARCHAR2(60)
);

-- Printing preferences of the fiscal-document manager, one row per user entity.
CREATE TABLE USUARIO_PREFERENCIAS (
  ID_USUARIO_PREFERENCIAS  NUMBER(10) NOT NULL,
  UTILIZA_IMPRESSAO_EDOC   NUMBER(1) DEFAULT 0,
  IMPRESSORA               VARCHAR2(255),
  ID_ENTIDADE              NUMBER(10),
  CONSTRAINT PK_USUARIO_PREFERENCIAS PRIMARY KEY (ID_USUARIO_PREFERENCIAS)
);
CREATE SEQUENCE SQ_USUARIO_PREFERENCIAS START WITH 1 INCREMENT BY 1 NOCACHE;

-- The configured national currency (index code), read by the incoming-item rules.
ALTER TABLE CONFIG_ZELTA ADD (MOEDA_NACIONAL NUMBER(4));

-- The schema's own one-row table, as some statements name it (zelta.dual).
CREATE VIEW DUAL AS SELECT DUMMY FROM SYS.DUAL;

-- Credentials the supervisor confirmation checks on a database without
-- database users: a salted PBKDF2-SHA256 digest (hex) per user name, never the password.
CREATE TABLE USUARIO_CREDENCIAL (
  USERNAME    VARCHAR2(30) NOT NULL,
  SAL         VARCHAR2(64) NOT NULL,
  HASH_SENHA  VARCHAR2(128) NOT NULL,
  ITERACOES   NUMBER(10) NOT NULL,
  CONSTRAINT PK_USUARIO_CREDENCIAL PRIMARY KEY (USERNAME)
);

-- --- Fiscal-notes browser (notex): companies a user may see (a user without rows sees every company) ---
CREATE TABLE USUARIO_EMPRESA (
  USERNAME        VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(4) NOT NULL,
  CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USERNAME, CODIGO_EMPRESA)
);


-- Billing window: configuration it reads, and the companies each user may see.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  CALCULO_FATURAMENTO         VARCHAR2(20),
  CALCULO_MORA                VARCHAR2(20),
  UTILIZA_LIBERACAO_ROMANEIO  NUMBER(1) DEFAULT 0,
  UTILIZA_PEDIDO_BALCAO       NUMBER(1) DEFAULT 0
);
-- A user with rows here sees only those companies; a user without rows sees all.


-- The export names of the invoice print layouts, and whether the clerk gives the first form number.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  IMPRIME_NOTA_SAIDA    VARCHAR2(100),
  IMPRIME_NOTA_ENTRADA  VARCHAR2(100),
  CONTROLA_FORMULARIO   NUMBER(1) DEFAULT 0
);
