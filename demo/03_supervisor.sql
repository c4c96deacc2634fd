-- Password of the seed's supervisor (ZELTA_RH.FUNCIONARIO 'SUPERVISOR'), who
-- confirms operations that need a second person. DEMO CREDENTIAL, for trying
-- the confirmation dialog on the demo database only: user SUPERVISOR,
-- password Supervisor-Demo (stored as a salted PBKDF2-SHA256 digest).
INSERT INTO ZELTA.USUARIO_CREDENCIAL (USERNAME, SAL, HASH_SENHA, ITERACOES)
VALUES ('SUPERVISOR', '5a454c54412d64656d6f2d73616c7431', '4f8aa72378e331ed49a08d5a5a2ea5dc8ce80230b472c8a4bf855ac0f79d91f0', 20000);
