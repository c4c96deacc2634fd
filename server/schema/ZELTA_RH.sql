-- Schema ZELTA_RH: employees, by the database user name they log in with.

CREATE TABLE FUNCIONARIO (
  CODIGO_FUNCIONARIO            NUMBER(6) NOT NULL,
  USERNAME                      VARCHAR2(30),
  ID_ENTIDADE                   NUMBER(10),
  CODIGO_FUNCAO                 NUMBER(6),
  CTE_PERMITIR_FATURAR          NUMBER(1),
  PERMITE_CLIENTE_DEV_ROMANEIO  NUMBER(1) DEFAULT 0,
  VISUALIZAR_PEDIDOS            NUMBER(1) DEFAULT 1,
  CONSTRAINT PK_FUNCIONARIO PRIMARY KEY (CODIGO_FUNCIONARIO)
);

-- Billing window: employees' names (drivers, delivery men).
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (NOME VARCHAR2(100));


-- "V": the employee views fiscal documents and slips instead of printing them.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (MODO_EMISSAO_DOCUMENTO_EDOC VARCHAR2(1));


-- --- Payable titles: who sees every title (else only his own) and who may change distributions ---
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (
  VISUALIZAR_TITULO_PAGAR  NUMBER(1) DEFAULT 0,
  ALTERAR_DISTRIBUICAO     NUMBER(1)
);


-- Load detail: who may type hooks and pallets of a load.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (
  PERMITE_INF_QTDE_GANCHOS_ROMAN  NUMBER(1) DEFAULT 1,
  PERMITE_INF_QTDE_PALLET_ROMAN   NUMBER(1) DEFAULT 1
);

-- --- Payable titles: who may change a title's financial distribution at all ---
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (PERMITE_EXCLUIR_DISTRIB_FIN NUMBER(1) DEFAULT 0);
