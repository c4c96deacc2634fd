-- Schema ZELTA_FRO: the fleet (vehicles and other equipment).

-- ATIVO_INATIVO "A" active, "I" inactive; CAPACIDADE_CARGA in tonnes.
CREATE TABLE EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  PLACA               VARCHAR2(8),
  UF_PLACA            VARCHAR2(2),
  CAPACIDADE_CARGA    NUMBER(12,3),
  ATIVO_INATIVO       VARCHAR2(1) DEFAULT 'A',
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);

-- Load detail: the trailer plate of a vehicle, offered as the load's plate.
ALTER TABLE ZELTA_FRO.EQUIPAMENTO ADD (PLACA_CARRETA VARCHAR2(10));
