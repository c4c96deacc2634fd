-- Supplier documents of Frigorífico Pantanal (company 10) waiting for import:
-- an NF-e 4.00 of Salinas Pantanal (salt in ICMS00 with IPI, in ICMS20 with a
-- reduced base, sacks in ICMSSN102; three instalments, two volumes) and the
-- CT-e 3.00 of Transportes Rota do Pantanal that carried it, which also names
-- an NF-e of Embalagens Guaicurus the plant never received. Both were issued
-- two days before the database was made; the automatic entry-tax rules of the
-- purchase category apply from the start of the current month.

-- The issuers' entities carry their documents, as the import looks them up.
UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '03154872000100', UF = 'MS' WHERE ID_ENTIDADE = 11301;
UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '04592731000124', UF = 'MS' WHERE ID_ENTIDADE = 11302;
UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304;
UPDATE ZELTA_MAT.FORNECEDOR SET NATUREZA_ESTABELECIMENTO = 2 WHERE CODIGO_FORNECEDOR = 11101;

-- The manager's web API, from which the DANFE of a received NF-e is printed.
UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = 8078, XML_USUARIO = 'edoc', XML_SENHA = 'demo'
 WHERE CODIGO_EMPRESA = 10;

INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (18001, '50260303154872000100550010000489901100489900', '50260303154872000100550010000489901100489900-procNFe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe50260303154872000100550010000489901100489900" versao="4.00">
<ide><cUF>50</cUF><cNF>10048990</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>48990</nNF>
<dhEmi>' || TO_CHAR(SYSDATE - 2, 'YYYY-MM-DD') || 'T09:30:00-04:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG><tpEmis>1</tpEmis><cDV>0</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe></ide>
<emit><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome><enderEmit><xMun>Campo Grande</xMun><UF>MS</UF></enderEmit><IE>283746510</IE><CRT>3</CRT></emit>
<dest><CNPJ>27415863000186</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda</xNome><enderDest><UF>MS</UF></enderDest></dest>
<det nItem="1"><prod><cProd>SG25</cProd><xProd>SAL GROSSO MOIDO SACO 25KG</xProd><NCM>25010020</NCM><CFOP>5102</CFOP><uCom>SC</uCom><qCom>40.0000</qCom><vUnCom>32.5000</vUnCom><vProd>1300.00</vProd></prod>
<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1300.00</vBC><pICMS>17.00</pICMS><vICMS>221.00</vICMS></ICMS00></ICMS>
<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>1300.00</vBC><pIPI>5.00</pIPI><vIPI>65.00</vIPI></IPITrib></IPI>
<PIS><PISAliq><CST>01</CST><vBC>1300.00</vBC><pPIS>1.65</pPIS><vPIS>21.45</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>1300.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>98.80</vCOFINS></COFINSAliq></COFINS></imposto></det>
<det nItem="2"><prod><cProd>SR01</cProd><xProd>SAL REFINADO IODADO FARDO 30X1KG</xProd><NCM>25010019</NCM><CFOP>5102</CFOP><uCom>FD</uCom><qCom>10.0000</qCom><vUnCom>45.0000</vUnCom><vProd>450.00</vProd></prod>
<imposto><ICMS><ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>41.18</pRedBC><vBC>264.69</vBC><pICMS>17.00</pICMS><vICMS>45.00</vICMS></ICMS20></ICMS>
<PIS><PISAliq><CST>01</CST><vBC>450.00</vBC><pPIS>1.65</pPIS><vPIS>7.43</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>450.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>34.20</vCOFINS></COFINSAliq></COFINS></imposto></det>
<det nItem="3"><prod><cProd>SC50</cProd><xProd>SACARIA DE RAFIA 50KG (REVENDA SIMPLES)</xProd><NCM>63053390</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>200.0000</qCom><vUnCom>1.2500</vUnCom><vProd>250.00</vProd></prod>
<imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>
<PIS><PISOutr><CST>49</CST><vBC>0.00</vBC><pPIS>0.00</pPIS><vPIS>0.00</vPIS></PISOutr></PIS><COFINS><COFINSOutr><CST>49</CST><vBC>0.00</vBC><pCOFINS>0.00</pCOFINS><vCOFINS>0.00</vCOFINS></COFINSOutr></COFINS></imposto></det>
<total><ICMSTot><vBC>1564.69</vBC><vICMS>266.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>2000.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vIPI>65.00</vIPI><vPIS>28.88</vPIS><vCOFINS>133.00</vCOFINS><vOutro>0.00</vOutro><vNF>2065.00</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete><transporta><CNPJ>02467183000185</CNPJ><xNome>Transportes Rota do Pantanal Ltda</xNome><UF>MS</UF></transporta><veicTransp><placa>HQX4B21</placa><UF>MS</UF></veicTransp>
<vol><qVol>50</qVol><esp>SACO</esp><pesoL>1000.000</pesoL><pesoB>1010.000</pesoB></vol>
<vol><qVol>10</qVol><esp>FARDO</esp><pesoL>300.000</pesoL><pesoB>305.000</pesoB></vol></transp>
<cobr><fat><nFat>48990</nFat><vOrig>2065.00</vOrig><vLiq>2065.00</vLiq></fat>
<dup><nDup>001</nDup><dVenc>' || TO_CHAR(SYSDATE + 28, 'YYYY-MM-DD') || '</dVenc><vDup>688.34</vDup></dup>
<dup><nDup>002</nDup><dVenc>' || TO_CHAR(SYSDATE + 58, 'YYYY-MM-DD') || '</dVenc><vDup>688.33</vDup></dup>
<dup><nDup>003</nDup><dVenc>' || TO_CHAR(SYSDATE + 88, 'YYYY-MM-DD') || '</dVenc><vDup>688.33</vDup></dup></cobr>
</infNFe></NFe><protNFe versao="4.00"><infProt><chNFe>50260303154872000100550010000489901100489900</chNFe><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>');
INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (18002, '50260302467183000185570010000077311100077319', '50260302467183000185570010000077311100077319-procCTe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00"><CTe><infCte Id="CTe50260302467183000185570010000077311100077319" versao="3.00">
<ide><cUF>50</cUF><cCT>10007731</cCT><CFOP>5353</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp><mod>57</mod><serie>1</serie><nCT>7731</nCT>
<dhEmi>' || TO_CHAR(SYSDATE - 2, 'YYYY-MM-DD') || 'T14:00:00-04:00</dhEmi><tpCTe>0</tpCTe><cMunIni>5002704</cMunIni><xMunIni>CAMPO GRANDE</xMunIni><UFIni>MS</UFIni><cMunFim>5003702</cMunFim><xMunFim>DOURADOS</xMunFim><UFFim>MS</UFFim></ide>
<emit><CNPJ>02467183000185</CNPJ><xNome>Transportes Rota do Pantanal Ltda</xNome><enderEmit><UF>MS</UF></enderEmit></emit>
<rem><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome></rem>
<dest><CNPJ>27415863000186</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda</xNome></dest>
<vPrest><vTPrest>420.00</vTPrest><vRec>420.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>380.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>40.00</vComp></Comp></vPrest>
<imp><ICMS><ICMS00><CST>00</CST><vBC>420.00</vBC><pICMS>12.00</pICMS><vICMS>50.40</vICMS></ICMS00></ICMS></imp>
<infCTeNorm><infCarga><vCarga>2065.00</vCarga><proPred>SAL</proPred></infCarga>
<infDoc><infNFe><chave>50260303154872000100550010000489901100489900</chave></infNFe><infNFe><chave>50260304592731000124550010000099301100099307</chave></infNFe></infDoc>
<cobr><fat><nFat>7731</nFat><vOrig>420.00</vOrig><vLiq>420.00</vLiq></fat></cobr></infCTeNorm>
</infCte></CTe><protCTe versao="3.00"><infProt><chCTe>50260302467183000185570010000077311100077319</chCTe><cStat>100</cStat></infProt></protCTe></cteProc>');

-- Automatic entry taxes from the first day of the month.
UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TRUNC(SYSDATE, 'MM');
INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO)
SELECT 1801, '25010020', 'Sal grosso' FROM DUAL
 WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.CLASSIFICACAO_FISCAL WHERE ID_CLASSIFICACAO_FISCAL = 1801);
-- Purchases of supplies within the state: credit of ICMS at 17%, IPI of the salt
-- credited, PIS/COFINS non-cumulative credit.
INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO,
       NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO,
       CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, CREDITA_ICMS, USUARIO_CRIACAO, DATA_CRIACAO)
VALUES (1801, 1101, 'MS', 'MS', NULL, NULL, NULL, TRUNC(SYSDATE, 'MM'), '1102', '00', 17, 0, 1, 'FISCAL', TRUNC(SYSDATE, 'MM'));
INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO,
       NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO,
       CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, CREDITA_ICMS, USUARIO_CRIACAO, DATA_CRIACAO, DIFAL_FORMA_CALCULO)
VALUES (1802, 1101, 'MS', 'MS', 2, NULL, 1801, TRUNC(SYSDATE, 'MM'), '1101', '20', 17, 41.18, 1, 'FISCAL', TRUNC(SYSDATE, 'MM'), 'U');
INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, DATA_INICIAL,
       CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ID_CLASSIFICACAO_FISCAL, CREDITA_IPI, DEBITA_IPI, USUARIO_CRIACAO, DATA_CRIACAO)
VALUES (1801, 1101, 11301, TRUNC(SYSDATE, 'MM'), '00', 5, 1801, 1, 0, 'FISCAL', TRUNC(SYSDATE, 'MM'));
INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA,
       ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, DATA_INICIAL, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO,
       CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITA_PIS, CREDITA_COFINS, USUARIO_CRIACAO, DATA_CRIACAO)
VALUES (1801, 1101, NULL, NULL, TRUNC(SYSDATE, 'MM'), '01', '101', '50', 1.65, 7.6, 1, 1, 'FISCAL', TRUNC(SYSDATE, 'MM'));
