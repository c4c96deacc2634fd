-- More supplier documents of Salinas Pantanal waiting for import, issued in
-- March 2026 as their keys say (they build
-- on the registry rows of 18_importacao_xml.sql): a total written without
-- decimals with three volumes, instalments that do not add up to the total,
-- and a document addressed to the branch rather than to the head office.
-- The coarse salt they carry has two codes of this supplier (SG25 here and
-- SG-25 from the incoming-items demo), as a firm's registry often has.

-- Salt in three volumes of sacks, its total written without decimals, as the schema allows: 1365 is 1365.00, in two instalments.
INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (18011, '50260303154872000100550010000489911100489916', '50260303154872000100550010000489911100489916-procNFe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe50260303154872000100550010000489911100489916" versao="4.00"><ide><cUF>50</cUF><cNF>10048991</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>48991</nNF>
<dhEmi>2026-03-09T09:30:00-04:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>6</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>EMISSOR 1.0</verProc></ide>
<emit><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome><enderEmit><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79002000</CEP></enderEmit><IE>283746510</IE><CRT>3</CRT></emit>
<dest><CNPJ>27415863000186</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda</xNome><enderDest><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><UF>MS</UF><CEP>79002000</CEP></enderDest><indIEDest>9</indIEDest></dest>
<det nItem="1"><prod><cProd>SG25</cProd><cEAN>SEM GTIN</cEAN><xProd>SAL GROSSO MOIDO SACO 25KG</xProd><NCM>25010020</NCM><CFOP>5102</CFOP><uCom>SC</uCom><qCom>40.0000</qCom><vUnCom>32.5000</vUnCom><vProd>1300.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>SC</uTrib><qTrib>40.0000</qTrib><vUnTrib>32.5000</vUnTrib><indTot>1</indTot></prod>
<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1300.00</vBC><pICMS>17.00</pICMS><vICMS>221.00</vICMS></ICMS00></ICMS>
<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>1300.00</vBC><pIPI>5.00</pIPI><vIPI>65.00</vIPI></IPITrib></IPI>
<PIS><PISAliq><CST>01</CST><vBC>1300.00</vBC><pPIS>1.65</pPIS><vPIS>21.45</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>1300.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>98.80</vCOFINS></COFINSAliq></COFINS></imposto></det>
<total><ICMSTot><vBC>1300.00</vBC><vICMS>221.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>1300.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>65.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>21.45</vPIS><vCOFINS>98.80</vCOFINS><vOutro>0.00</vOutro><vNF>1365</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete><vol><qVol>50</qVol><esp>SACO</esp><pesoL>1000.250</pesoL><pesoB>1010.500</pesoB></vol><vol><qVol>10</qVol><esp>SACO</esp><pesoL>250.125</pesoL><pesoB>255.375</pesoB></vol><vol><qVol>4</qVol><esp>SACO</esp><pesoL>50.000</pesoL><pesoB>51.000</pesoB></vol></transp>
<cobr><fat><nFat>48991</nFat><vOrig>1365</vOrig><vLiq>1365</vLiq></fat><dup><nDup>001</nDup><dVenc>' || TO_CHAR(SYSDATE + 28, 'YYYY-MM-DD') || '</dVenc><vDup>682.50</vDup></dup><dup><nDup>002</nDup><dVenc>' || TO_CHAR(SYSDATE + 58, 'YYYY-MM-DD') || '</dVenc><vDup>682.50</vDup></dup></cobr><pag><detPag><tPag>15</tPag><vPag>1365</vPag></detPag></pag>
</infNFe></NFe><protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>MS_PL_NFE</verAplic><chNFe>50260303154872000100550010000489911100489916</chNFe><dhRecbto>2026-03-09T09:30:00-04:00</dhRecbto><nProt>150260000004899</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>');

-- Salt whose instalments (680.00 + 680.00) fall 5.00 short of the total: the clerk corrects them before importing.
INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (18012, '50260303154872000100550010000489921100489921', '50260303154872000100550010000489921100489921-procNFe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe50260303154872000100550010000489921100489921" versao="4.00"><ide><cUF>50</cUF><cNF>10048992</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>48992</nNF>
<dhEmi>2026-03-09T09:30:00-04:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>1</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>EMISSOR 1.0</verProc></ide>
<emit><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome><enderEmit><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79002000</CEP></enderEmit><IE>283746510</IE><CRT>3</CRT></emit>
<dest><CNPJ>27415863000186</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda</xNome><enderDest><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><UF>MS</UF><CEP>79002000</CEP></enderDest><indIEDest>9</indIEDest></dest>
<det nItem="1"><prod><cProd>SG25</cProd><cEAN>SEM GTIN</cEAN><xProd>SAL GROSSO MOIDO SACO 25KG</xProd><NCM>25010020</NCM><CFOP>5102</CFOP><uCom>SC</uCom><qCom>40.0000</qCom><vUnCom>32.5000</vUnCom><vProd>1300.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>SC</uTrib><qTrib>40.0000</qTrib><vUnTrib>32.5000</vUnTrib><indTot>1</indTot></prod>
<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1300.00</vBC><pICMS>17.00</pICMS><vICMS>221.00</vICMS></ICMS00></ICMS>
<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>1300.00</vBC><pIPI>5.00</pIPI><vIPI>65.00</vIPI></IPITrib></IPI>
<PIS><PISAliq><CST>01</CST><vBC>1300.00</vBC><pPIS>1.65</pPIS><vPIS>21.45</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>1300.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>98.80</vCOFINS></COFINSAliq></COFINS></imposto></det>
<total><ICMSTot><vBC>1300.00</vBC><vICMS>221.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>1300.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>65.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>21.45</vPIS><vCOFINS>98.80</vCOFINS><vOutro>0.00</vOutro><vNF>1365.00</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete><vol><qVol>50</qVol><esp>SACO</esp><pesoL>1000.000</pesoL><pesoB>1010.000</pesoB></vol></transp>
<cobr><fat><nFat>48992</nFat><vOrig>1365.00</vOrig><vLiq>1365.00</vLiq></fat><dup><nDup>001</nDup><dVenc>' || TO_CHAR(SYSDATE + 28, 'YYYY-MM-DD') || '</dVenc><vDup>680.00</vDup></dup><dup><nDup>002</nDup><dVenc>' || TO_CHAR(SYSDATE + 58, 'YYYY-MM-DD') || '</dVenc><vDup>680.00</vDup></dup></cobr><pag><detPag><tPag>15</tPag><vPag>1365.00</vPag></detPag></pag>
</infNFe></NFe><protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>MS_PL_NFE</verAplic><chNFe>50260303154872000100550010000489921100489921</chNFe><dhRecbto>2026-03-09T09:30:00-04:00</dhRecbto><nProt>150260000004899</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>');

-- Salt addressed to the Umuarama branch (company 11): not booked into the head office.
INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (18013, '50260303154872000100550010000489931100489937', '50260303154872000100550010000489931100489937-procNFe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe50260303154872000100550010000489931100489937" versao="4.00"><ide><cUF>50</cUF><cNF>10048993</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>48993</nNF>
<dhEmi>2026-03-09T09:30:00-04:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>7</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>EMISSOR 1.0</verProc></ide>
<emit><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome><enderEmit><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79002000</CEP></enderEmit><IE>283746510</IE><CRT>3</CRT></emit>
<dest><CNPJ>27415863000267</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda</xNome><enderDest><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><UF>MS</UF><CEP>79002000</CEP></enderDest><indIEDest>9</indIEDest></dest>
<det nItem="1"><prod><cProd>SG25</cProd><cEAN>SEM GTIN</cEAN><xProd>SAL GROSSO MOIDO SACO 25KG</xProd><NCM>25010020</NCM><CFOP>5102</CFOP><uCom>SC</uCom><qCom>40.0000</qCom><vUnCom>32.5000</vUnCom><vProd>1300.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>SC</uTrib><qTrib>40.0000</qTrib><vUnTrib>32.5000</vUnTrib><indTot>1</indTot></prod>
<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1300.00</vBC><pICMS>17.00</pICMS><vICMS>221.00</vICMS></ICMS00></ICMS>
<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>1300.00</vBC><pIPI>5.00</pIPI><vIPI>65.00</vIPI></IPITrib></IPI>
<PIS><PISAliq><CST>01</CST><vBC>1300.00</vBC><pPIS>1.65</pPIS><vPIS>21.45</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>1300.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>98.80</vCOFINS></COFINSAliq></COFINS></imposto></det>
<total><ICMSTot><vBC>1300.00</vBC><vICMS>221.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>1300.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>65.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>21.45</vPIS><vCOFINS>98.80</vCOFINS><vOutro>0.00</vOutro><vNF>1365.00</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete><vol><qVol>50</qVol><esp>SACO</esp><pesoL>1000.000</pesoL><pesoB>1010.000</pesoB></vol></transp>
<cobr><fat><nFat>48993</nFat><vOrig>1365.00</vOrig><vLiq>1365.00</vLiq></fat><dup><nDup>001</nDup><dVenc>' || TO_CHAR(SYSDATE + 28, 'YYYY-MM-DD') || '</dVenc><vDup>1365.00</vDup></dup></cobr><pag><detPag><tPag>15</tPag><vPag>1365.00</vPag></detPag></pag>
</infNFe></NFe><protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>MS_PL_NFE</verAplic><chNFe>50260303154872000100550010000489931100489937</chNFe><dhRecbto>2026-03-09T09:30:00-04:00</dhRecbto><nProt>150260000004899</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>');

-- The distribution announced them to their recipients, with their XML stored
-- (each on the day its XML says): the first two to the head office, the third
-- to the Umuarama branch.
INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, NNF, SERIE, CNPJ_EMITENTE, NOME_EMITENTE,
       DHEMI, VALOR_TOTAL, SITUACAO_NFE, TIPO_CONSULTA, NSU, HANDLE, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA, IGNORAR_IMPORTACAO)
VALUES (52001, 10, '50260303154872000100550010000489911100489916', 48991, '1', '03154872000100', 'Salinas Pantanal Sal Grosso Ltda',
       TO_DATE('09/03/2026 09:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1365.00, 'AUTORIZADA', 'NFE', 5201, 905201, 'S', 'S', 0);
INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, NNF, SERIE, CNPJ_EMITENTE, NOME_EMITENTE,
       DHEMI, VALOR_TOTAL, SITUACAO_NFE, TIPO_CONSULTA, NSU, HANDLE, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA, IGNORAR_IMPORTACAO)
VALUES (52002, 10, '50260303154872000100550010000489921100489921', 48992, '1', '03154872000100', 'Salinas Pantanal Sal Grosso Ltda',
       TO_DATE('09/03/2026 09:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1365.00, 'AUTORIZADA', 'NFE', 5202, 905202, 'S', 'S', 0);
INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, NNF, SERIE, CNPJ_EMITENTE, NOME_EMITENTE,
       DHEMI, VALOR_TOTAL, SITUACAO_NFE, TIPO_CONSULTA, NSU, HANDLE, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA, IGNORAR_IMPORTACAO)
VALUES (52003, 11, '50260303154872000100550010000489931100489937', 48993, '1', '03154872000100', 'Salinas Pantanal Sal Grosso Ltda',
       TO_DATE('09/03/2026 09:30:00', 'DD/MM/YYYY HH24:MI:SS'), 1365.00, 'AUTORIZADA', 'NFE', 5203, 905203, 'S', 'S', 0);
UPDATE ZELTA_FIS.MDE_XMLNFE SET ID_MDECONSULTARETORNO = 52001, TIPO_CONSULTA = 'NFE' WHERE ID_MDE_XMLNFE = 18011;
UPDATE ZELTA_FIS.MDE_XMLNFE SET ID_MDECONSULTARETORNO = 52002, TIPO_CONSULTA = 'NFE' WHERE ID_MDE_XMLNFE = 18012;
UPDATE ZELTA_FIS.MDE_XMLNFE SET ID_MDECONSULTARETORNO = 52003, TIPO_CONSULTA = 'NFE' WHERE ID_MDE_XMLNFE = 18013;
