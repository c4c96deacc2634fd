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

-- --- Freight closing and weighing-divergence rights; who answers to whom ---
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (
  PERMITE_FECHAMENTO_FRETE_VENDA  NUMBER(1) DEFAULT 0,
  LIBERA_CARREGAMENTO_DIVERGENTE  NUMBER(1) DEFAULT 0,
  ENCERRAR_ITEM_EXPEDICAO         NUMBER(1) DEFAULT 0,
  LIBERAR_EXPEDICAO               NUMBER(1) DEFAULT 0
);
-- One row per superior (CODIGO_FUNCIONARIO) and subordinate (CODIGO_SUBORDINADO).
CREATE TABLE FUNCIONARIO_SUBORDINADO (
  CODIGO_FUNCIONARIO  NUMBER(6) NOT NULL,
  CODIGO_SUBORDINADO  NUMBER(6) NOT NULL,
  CONSTRAINT PK_FUNCIONARIO_SUBORDINADO PRIMARY KEY (CODIGO_FUNCIONARIO, CODIGO_SUBORDINADO)
);


-- --- Payable titles: who may change a title's financial distribution at all ---
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (PERMITE_EXCLUIR_DISTRIB_FIN NUMBER(1) DEFAULT 0);


-- --- Billed-invoices browser: who may change outgoing invoices and cancel them ---
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (
  ALTERAR_NOTA_SAIDA  NUMBER(1) DEFAULT 0,
  CANCELAR_PEDIDO     NUMBER(1) DEFAULT 0
);

-- --- Sales orders: the clerk's order rights ---
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (
  VISUALIZA_PEDIDOS_USUARIO    NUMBER(1) DEFAULT 0,
  ALTERAR_PEDIDOS              NUMBER(1) DEFAULT 1,
  ALTERA_PEDIDO_APROVADO       NUMBER(1) DEFAULT 0,
  VISUALIZAR_REGIOES           NUMBER(1) DEFAULT 0,
  PERMITE_LIBERAR_PRECO_VENDA  NUMBER(1) DEFAULT 0
);

-- Right to reopen a closed sales order.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (PERMITE_REABRIR_PEDIDO NUMBER(1) DEFAULT 0);

-- --- Customer registry check before billing: who may release orders whose customers were not consulted ---
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (LIBERA_PEDIDO_SEM_SINTEGRA NUMBER(1) DEFAULT 0);


-- Receivable titles: "1" lets the employee change a title that did not come from billing.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (ALTERAR_TITULO VARCHAR2(1));

-- Whether the clerk may delete collection instructions of receivable titles.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (PERMITE_EXCLUIR_INSTRUCOES NUMBER(1) DEFAULT 0);

-- Who may change an outgoing note's values.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (ALTERAR_VALOR_NOTA NUMBER(1) DEFAULT 0);

-- Whether the clerk sees and types an order's freight charge.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (VISUALIZA_FRETE_PEDIDO NUMBER(1) DEFAULT 0);

-- Social-security payment parameters a tax payment mode refers to.
CREATE TABLE PARAMETRO_PAGAMENTO_INSS (
  ID_PARAMETRO_PAGAMENTO_INSS  NUMBER(10) NOT NULL,
  CODIGO                       VARCHAR2(10),
  DESCRICAO                    VARCHAR2(500),
  CONSTRAINT PK_PARAMETRO_PAGAMENTO_INSS PRIMARY KEY (ID_PARAMETRO_PAGAMENTO_INSS)
);

-- The item window's dispatch-criteria tab and order-validation switch.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (VISUALIZA_CRITERIO_EXPEDICAO NUMBER(1) DEFAULT 0, PERMITE_DESATIVAR_VALIDACAO NUMBER(1) DEFAULT 0);

-- Receivable titles: 0 when the employee sees only the titles he created.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (VISUALIZAR_TITULO_RECEBER NUMBER(1) DEFAULT 1);
-- Who sees the commission of order items, and which way he may change it (0 not lower, 1 not higher).
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (PERMITE_VISUALIZAR_COMISSAO NUMBER(1) DEFAULT 0, MODO_ALTERACAO_COMISSAO NUMBER(1));
-- 1: the user may cancel a settlement of receivable titles.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (CANCELAR_LIQUIDACAO NUMBER(1) DEFAULT 0);


-- Payable titles: 0 = the employee may not delete a title's occurrences.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (PERMITE_EXCLUIR_OCORRENCIA NUMBER(1) DEFAULT 0);
-- Load assembly: 1 = the employee may build loads from the order browser, and
-- may change the orders of a load already sent to the routing system.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (PERMITE_GERAR_ROM_TELA_PEDIDO NUMBER(1) DEFAULT 0, PERMITE_ALTERAR_ROM_INTEGRADO NUMBER(1) DEFAULT 0);
-- A user allowed to release prices beyond his discount bands.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (PERMITE_PREC_FORA_FX_LIBERACAO NUMBER(1) DEFAULT 0);

-- The risk-management partner's code of a driver or delivery assistant.
ALTER TABLE ZELTA_RH.FUNCIONARIO ADD (ID_MOTORISTA_TRAFEGUS VARCHAR2(30));
