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
ALTER TABLE CONFIG_ZELTA ADD (MOEDA_ESTRANGEIRA1 NUMBER(4), MOEDA_ESTRANGEIRA2 NUMBER(4), CONTA_MOEDA_INTERNACIONAL NUMBER(1) DEFAULT 0);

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

-- --- Notifications queued for the mailer ---
-- A kind of notice and the sender its e-mails go out from.
CREATE TABLE PROCESSO_NOTIFICACAO (
  ID_PROCESSO_NOTIFICACAO  NUMBER(10) NOT NULL,
  DESCRICAO                VARCHAR2(100),
  REMETENTE_DEFAULT        VARCHAR2(200),
  CONSTRAINT PK_PROCESSO_NOTIFICACAO PRIMARY KEY (ID_PROCESSO_NOTIFICACAO)
);

-- Subject and body templates of notices, with <TAG> placeholders.
CREATE TABLE AUTO_TEXTO (
  ID_AUTO_TEXTO            NUMBER(10) NOT NULL,
  ID_PROCESSO_NOTIFICACAO  NUMBER(10),
  ASSUNTO                  VARCHAR2(200),
  MENSAGEM                 CLOB,
  CONSTRAINT PK_AUTO_TEXTO PRIMARY KEY (ID_AUTO_TEXTO)
);

-- The queue: one row per e-mail (ENVIADO 0 until the mailer sends it), with its attachments.
CREATE TABLE NOTIFICACAO (
  ID_NOTIFICACAO           NUMBER(12) NOT NULL,
  ID_PROCESSO_NOTIFICACAO  NUMBER(10),
  TIPO                     VARCHAR2(1),
  REMETENTE                VARCHAR2(200),
  DESTINATARIO             VARCHAR2(2000),
  ASSUNTO                  VARCHAR2(500),
  MENSAGEM                 CLOB,
  ENVIADO                  NUMBER(1) DEFAULT 0,
  TABELA                   VARCHAR2(60),
  CHAVE                    VARCHAR2(60),
  CODIGO_EMPRESA           NUMBER(4),
  DATA_CRIACAO             DATE DEFAULT SYSDATE,
  CONSTRAINT PK_NOTIFICACAO PRIMARY KEY (ID_NOTIFICACAO)
);
CREATE SEQUENCE SQ_NOTIFICACAO START WITH 1 INCREMENT BY 1 NOCACHE;

CREATE TABLE NOTIFICACAO_ANEXO (
  ID_NOTIFICACAO_ANEXO  NUMBER(12) NOT NULL,
  ID_NOTIFICACAO        NUMBER(12) NOT NULL,
  NOME_ARQUIVO          VARCHAR2(200),
  TAMANHO_ARQUIVO       VARCHAR2(30),
  ARQUIVO               BLOB,
  CONSTRAINT PK_NOTIFICACAO_ANEXO PRIMARY KEY (ID_NOTIFICACAO_ANEXO)
);
CREATE SEQUENCE SQ_NOTIFICACAO_ANEXO START WITH 1 INCREMENT BY 1 NOCACHE;

-- How the slips compute the daily interest ("METODO_C": a percentage) and the
-- fine ("METODO_A": a percentage), and the customer-specific billing method.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  CALCULO_FATURAMENTO  VARCHAR2(20),
  CALCULO_MORA         VARCHAR2(20),
  CALCULO_MULTA        VARCHAR2(20)
);

-- --- Fiscal-notes browser (notex): companies a user may see (a user without rows sees every company) ---
CREATE TABLE USUARIO_EMPRESA (
  USERNAME        VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(4) NOT NULL,
  CONSTRAINT PK_USUARIO_EMPRESA PRIMARY KEY (USERNAME, CODIGO_EMPRESA)
);


-- Billing window: configuration it reads, and the companies each user may see.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  UTILIZA_LIBERACAO_ROMANEIO  NUMBER(1) DEFAULT 0,
  UTILIZA_PEDIDO_BALCAO       NUMBER(1) DEFAULT 0
);
-- A user with rows here sees only those companies; a user without rows sees all.



-- --- Incoming invoices: the system switches their windows read ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  ATIVA_NOTA_ENTRADA_UNIFICADA   NUMBER(1) DEFAULT 0,
  GERAR_ITEM_ENTRADA             NUMBER(1) DEFAULT 0,
  VISUALIZA_NUMERO_COMPLEMENTO   NUMBER(1) DEFAULT 0,
  DOCUMENTO_NOTA_ENTRADA         NUMBER(1) DEFAULT 0,
  UTILIZA_OBJETO_CUSTO_ENTRADA   NUMBER(1) DEFAULT 0,
  DATA_SISTEMA_CUSTO_NE          DATE,
  PLANO_CONTAS_UNIFICADO         NUMBER(1) DEFAULT 0,
  INICIO_NOVA_DEV_FINANCEIRA     DATE
);


-- --- Payable titles: configuration they read, and the companies the session's user may work with ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  APROVACAO_PAGAMENTO       NUMBER(1) DEFAULT 0,
  UTILIZA_ACADEMICO         NUMBER(1) DEFAULT 0,
  UTILIZA_REPLICACAO_DADOS  NUMBER(1) DEFAULT 0,
  RECIBO_TITULO_PAGAR       NUMBER(1) DEFAULT 0,
  IMPRIME_RECIBO_PAGAR      VARCHAR2(20)
);


-- The export names of the invoice print layouts, and whether the clerk gives the first form number.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  IMPRIME_NOTA_SAIDA    VARCHAR2(100),
  IMPRIME_NOTA_ENTRADA  VARCHAR2(100),
  CONTROLA_FORMULARIO   NUMBER(1) DEFAULT 0
);


-- --- Document models: printable documents defined by the administrators, their queries, parameters and access ---
CREATE TABLE MODELO_DOCUMENTO (
  ID_MODELO_DOCUMENTO       NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  TIPO                      VARCHAR2(1),
  NOME_ARQUIVO              VARCHAR2(200),
  MODELO                    BLOB,
  ID_GRUPO_DOCUMENTO_PASTA  NUMBER(10),
  CONSTRAINT PK_MODELO_DOCUMENTO PRIMARY KEY (ID_MODELO_DOCUMENTO)
);
CREATE TABLE MODELO_DOCUMENTO_QUERY (
  ID_MODELO_DOCUMENTO_QUERY  NUMBER(10) NOT NULL,
  ID_MODELO_DOCUMENTO        NUMBER(10) NOT NULL,
  NOME                       VARCHAR2(60),
  COMANDO_SQL                CLOB,
  ID_QUERY_MASTER            NUMBER(10),
  PESQUISA                   NUMBER(1) DEFAULT 0,
  CONSTRAINT PK_MODELO_DOCUMENTO_QUERY PRIMARY KEY (ID_MODELO_DOCUMENTO_QUERY)
);
CREATE TABLE MODELO_DOCUMENTO_PARAMETRO (
  ID_MODELO_DOCUMENTO        NUMBER(10) NOT NULL,
  NOME                       VARCHAR2(60) NOT NULL,
  LABEL                      VARCHAR2(100),
  TIPO                       VARCHAR2(30),
  VALOR_DEFAULT              VARCHAR2(200),
  TAMANHO                    NUMBER(5),
  ORDEM                      NUMBER(5),
  PESQUISA_DESCRICAO         NUMBER(1) DEFAULT 0,
  PARAMETRO_INTERNO          NUMBER(1) DEFAULT 0,
  ID_MODELO_DOCUMENTO_QUERY  NUMBER(10),
  CONSTRAINT PK_MODELO_DOCUMENTO_PARAMETRO PRIMARY KEY (ID_MODELO_DOCUMENTO, NOME)
);
CREATE TABLE GRUPO_DOCUMENTO_PASTA (
  ID_GRUPO_DOCUMENTO_PASTA  NUMBER(10) NOT NULL,
  ID_GRUPO_DOCUMENTO        NUMBER(10) NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  CONSTRAINT PK_GRUPO_DOCUMENTO_PASTA PRIMARY KEY (ID_GRUPO_DOCUMENTO_PASTA)
);
CREATE TABLE GRUPO_DOCUMENTO_USUARIO (
  ID_GRUPO_DOCUMENTO  NUMBER(10) NOT NULL,
  USUARIO             VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_GRUPO_DOCUMENTO_USUARIO PRIMARY KEY (ID_GRUPO_DOCUMENTO, USUARIO)
);

-- --- NF-e preparation of billed notes: the fiscal guideline price table and IPI recovery ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  TABELA_PAUTA  NUMBER(10),
  RECUPERA_IPI  NUMBER(1)
);


-- --- Receivable-title window: its configuration switches ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  UTILIZA_EMPRESA_LOCAL          NUMBER(1) DEFAULT 0,
  CODIGO_COOPERATIVA             NUMBER(10) DEFAULT 0,
  CONTROLA_LUCRO_PERDA           NUMBER(1) DEFAULT 0,
  CONTA_CORRENTE_TITULO_RECEBER  NUMBER(1) DEFAULT 0
);


-- --- Outgoing-invoice layouts: the fiscal price list's table ---




-- --- Incoming XML import: the day from which automatic entry taxes apply (null: off) ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (INICIO_IMPOSTO_ENTRADA_AUTO DATE);
-- Whether freight documents are closed financially by the carriers' instalment rules.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (UTILIZA_FECHAMENTO_FIN_FRETE NUMBER(1));


-- --- Billed-invoices browser: invoices added by hand, and road freight bills from billing ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  FATURAMENTO_MANUAL  NUMBER(1) DEFAULT 0,
  EXPORTACAO_FRETE    NUMBER(1) DEFAULT 0
);


-- --- The export name of the trade-bill print layout ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (IMPRIME_DUPLICATA VARCHAR2(100));

-- --- Sanitary certificates and transit guides: the export names of the layouts to print them with ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  IMPRIME_CERTIFICADO_INSPECAO  VARCHAR2(100),
  IMPRIME_GUIA_TRANSITO         VARCHAR2(100)
);


-- --- Earlier incoming detail window: items bought by grid keep the material they were made with ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (COMPRA_GRADE NUMBER(1) DEFAULT 0);

-- --- Taxpayer-registry replies kept for a day (DATA set on insert) ---
CREATE TABLE CACHE_CADASTRO (
  CNPJ  VARCHAR2(18) NOT NULL,
  UF    VARCHAR2(2) NOT NULL,
  XML   VARCHAR2(4000),
  DATA  DATE DEFAULT SYSDATE
);
-- Sales orders: whether platform orders are grouped (text "1").
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (UTILIZA_PEDIDO_PLATAFORMA VARCHAR2(1), GERAR_ROMANEIO_PEDIDO NUMBER(1), CONTROLA_NUMERACAO_PEDIDO NUMBER(1));



-- --- Incoming items 3: the material search shows the supplier's own codes ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (UTILIZA_MATERIAL_FORNECEDOR NUMBER(1) DEFAULT 0);

-- Stock control version (2: reception divergences cannot be written off).
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (VERSAO_CONTROLE_ESTOQUE NUMBER(2) DEFAULT 1);

-- --- Incoming invoices 4: the web server of the product's XML store ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (ENDERECO_ARMAZEM_XML VARCHAR2(200));

-- 1: the payable title an incoming note adds through the payables window is stored before the window opens.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (INSERE_TITULO_AUTOMATICO_NF NUMBER(1) DEFAULT 0);

-- Who queued a notice, and the attachment's content as the shipping files store it.
ALTER TABLE ZELTA.NOTIFICACAO ADD (USUARIO_CRIACAO VARCHAR2(30));
ALTER TABLE ZELTA.NOTIFICACAO_ANEXO ADD (ANEXO BLOB);


-- Receivable titles: whether the issuer of a title may be typed.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (UTILIZA_EMITENTE_TITULO NUMBER(1) DEFAULT 0);

-- Road freight bills: titles of every bill, and the customer layout of the printed form.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  GERAR_TITULO_FRETE_CTRC  NUMBER(1) DEFAULT 0,
  IMPRIME_CTRC             VARCHAR2(100)
);

ALTER TABLE ZELTA.CONFIG_ZELTA ADD (FILTRA_AGENTE_TITULO_RECEBER NUMBER(1) DEFAULT 0);

-- The order window's set-up: several price tables per order (their columns
-- in the item grid), prices from price tables, the items an order and an
-- invoice may hold.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  MULTI_TABELA_APP_PEDIDO  NUMBER(1) DEFAULT 0,
  UTILIZA_TABELA_PRECO     NUMBER(1),
  LIMITE_ITENS_PEDIDO      NUMBER(5) DEFAULT 0,
  TOTAL_ITENS_NOTA         NUMBER(5)
);

-- --- Stand-alone invoice layouts: "O" prints each title's first due date ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1));

-- Whether a payment mode's favoured CPF/CNPJ is checked (1), and the masks its document is shown with.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  VALIDAR_CNPJ_CPF  NUMBER(1) DEFAULT 0,
  MASCARA_CNPJ      VARCHAR2(30),
  MASCARA_CPF       VARCHAR2(30)
);
-- The tax checkpoint code the Camdrel stand-alone forms print ("CODIGO DO
-- POSTO FISCAL: "), a fixed code of the firm's pre-printed form.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (CODIGO_POSTO_FISCAL_CAMDREL VARCHAR2(10));
-- The printer the Velumia stand-alone form is sent to, as a port name of the
-- print layer (the workstation's default printer port unless set).
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (PORTA_IMPRESSORA_VELUMIA VARCHAR2(60) DEFAULT 'LPT1');

-- The order item window: which commercial-stock routine the company runs, and
-- whether export data is kept elsewhere (1) or on the order items (0).
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (
  VERSAO_ESTOQUE_COMERCIAL  NUMBER(1) DEFAULT 1,
  UTILIZA_EXPORTACAO        NUMBER(1) DEFAULT 0
);
-- "T": an order item of an agent paid on the price's composition keeps the
-- table's own unit value of the product as its reference value.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (VALOR_UNITARIO_TABELA_PRECO VARCHAR2(1));
-- 1: a bank deposit takes its movement number as document number; 1: the
-- cheque entry reads cheques with a reader.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (GERA_DOC_SEQUENCIAL_BANCARIO NUMBER(1) DEFAULT 0, UTILIZA_LEITOR_CHEQUE NUMBER(1) DEFAULT 0);

-- Where empty agrochemical packages go back, printed in the Agrelon form's
-- declaration for products under lot and validity control (104 characters).
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (LOCAL_DEVOLUCAO_EMBALAGEM VARCHAR2(104) DEFAULT 'CENTRAL DE RECEBIMENTO DE EMBALAGENS VAZIAS - ROD. MS-080 KM 9, CAMPO GRANDE/MS - AGENDAR (67) 3341-7700');
-- How PIS/COFINS of an outgoing line is found ("METODO_A", "METODO_B", ...).
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (METODO_PIS_COFINS VARCHAR2(20));

-- The plant's registration at the agriculture ministry, printed on the
-- Agrelon outgoing form (19 characters).
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (REGISTRO_MINISTERIO_AGRELON VARCHAR2(19) DEFAULT 'REG. MAPA MS-1234-5');

-- --- Goods returns: the cash condition whose prices cash and collection price tables are checked against ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (CONDICAO_PAGAMENTO_VISTA NUMBER(10));
-- Entries before this day bring their purchase orders' delivered quantities
-- up to date when they are recorded; none means always.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (INICIO_BAIXA_OC_FECHAMENTO DATE);

-- The day from which an incoming note of a commission category is tied to a
-- representative's closed sales commission.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (INICIO_FECHAMENTO_COMISSAO DATE);

-- The day from which an incoming note of a purchase-commission or
-- purchase-freight category is tied to a closed entry of its supplier.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (INI_FECHAMENTO_COMISSAO_COMPRA DATE);

-- --- Replicated installations: the master database the link MASTER reaches
-- (a database file; a relative name is beside this database's file) ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (BANCO_MASTER VARCHAR2(400));

-- The plants of the group and the database link that reaches each one's database.
CREATE TABLE UNIDADE (
  CODIGO_EMPRESA  NUMBER(4) NOT NULL,
  DESCRICAO       VARCHAR2(100),
  DBLINK          VARCHAR2(30),
  CONSTRAINT PK_UNIDADE PRIMARY KEY (CODIGO_EMPRESA)
);
-- The plants' inspection numbers that the Camdrel and Bovanti transit guides
-- print in their fixed texts.
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (SIF_GUIA_CAMDREL VARCHAR2(10) DEFAULT '1842');
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (SIF_GUIA_BOVANTI VARCHAR2(10) DEFAULT '3104');
-- --- Incoming invoices: closing an NF-e or CT-e asks the tax authority for its key's situation first (1) ---
ALTER TABLE ZELTA.CONFIG_ZELTA ADD (VALIDA_SITUACAO_NE_FECHAMENTO NUMBER(1) DEFAULT 0);

-- --- The table and key column each sequence numbers (a server keeps no such
-- tie; its stand-in declares it so a database loaded with rows of fixed keys
-- can move its sequences past them) ---
CREATE TABLE SEQUENCIA_CHAVE (
  SEQUENCIA  VARCHAR2(61) NOT NULL,
  TABELA     VARCHAR2(61) NOT NULL,
  COLUNA     VARCHAR2(30) NOT NULL,
  CONSTRAINT PK_SEQUENCIA_CHAVE PRIMARY KEY (SEQUENCIA)
);
