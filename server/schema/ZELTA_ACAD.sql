-- Schema ZELTA_ACAD: the school side that school-contract payable titles
-- point to (an enrolment in a grade of a course of a company).

-- --- Payable titles: enrolments, grades and courses of a company ---
CREATE TABLE CURSO (
  ID_CURSO        NUMBER(10) NOT NULL,
  DESCRICAO       VARCHAR2(100),
  CODIGO_EMPRESA  NUMBER(4),
  CONSTRAINT PK_CURSO PRIMARY KEY (ID_CURSO)
);
CREATE TABLE SERIE (
  ID_SERIE   NUMBER(10) NOT NULL,
  ID_CURSO   NUMBER(10),
  DESCRICAO  VARCHAR2(100),
  CONSTRAINT PK_SERIE PRIMARY KEY (ID_SERIE)
);
CREATE TABLE MATRICULA (
  ID_MATRICULA             NUMBER(10) NOT NULL,
  ID_SERIE                 NUMBER(10),
  ID_PESSOA_MATRICULADA    NUMBER(10),
  ANO                      NUMBER(4),
  SITUACAO                 VARCHAR2(1),
  CONSTRAINT PK_MATRICULA PRIMARY KEY (ID_MATRICULA)
);

-- --- Payable titles: the enrolled people ---
CREATE TABLE PESSOA (
  ID_PESSOA  NUMBER(10) NOT NULL,
  NOME       VARCHAR2(100),
  CONSTRAINT PK_PESSOA PRIMARY KEY (ID_PESSOA)
);
