-- Supplier documents of Frigorífico Pantanal's Umuarama branch (company 11)
-- for the earlier XML import of executa_nota_entrada: an NF-e 4.00 of Salinas
-- Pantanal (three instalments, three volumes), an NF-e 3.10 of Embalagens
-- Guaicurus (one instalment, a discount and freight) and the CT-e 3.00 with
-- which Transportes Rota do Pantanal carried the branch's own NF-e 4410 to a
-- customer (taken by the sender, billed by its invoice). The manager holds
-- the NF-e; the CT-e reaches the branch as a file. Keys carry valid check
-- digits. Issued in mid-December, they are booked on the day the demo is
-- made, so their instalments fall due in the weeks after it.

-- The branch reaches the manager's web API on this machine (the demo starts
-- a double of it and moves the port there). The branch stays in the
-- homologation environment its own documents are signed in.
-- Demo value: 'demo' is the password of the local service doubles, never of a real service; each installation sets its own.
UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = 8079, XML_GRUPO = 'Umuarama', XML_USUARIO = 'xml',
       XML_SENHA = 'demo', EDOC_DELIMITADOR = NVL(EDOC_DELIMITADOR, '|')
 WHERE CODIGO_EMPRESA = 11;

-- The issuers' entities carry their documents, as the import looks them up.
UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '03154872000100', UF = 'MS' WHERE ID_ENTIDADE = 11301;
UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '04592731000124', UF = 'MS' WHERE ID_ENTIDADE = 11302;
UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304;

-- The branch's own NF-e the CT-e carried.
INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, SITUACAO,
       FORMA_EMISSAO, DEST_NOME, VALOR_TOTAL, DATA_EMISSAO, DATA_SAIDA, CHAVE_ACESSO)
VALUES (56001, 11, 4410, 1, 1, 'A', 1, 'Casa de Carnes Bonito Ltda', 48215.70, DATE '2026-12-16', DATE '2026-12-16',
        '41261227415863000267550010000044101144100110');

INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (56001, '41261203154872000100550010000510201151020118', '41261203154872000100550010000510201151020118-procNFe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe41261203154872000100550010000510201151020118" versao="4.00"><ide><cUF>41</cUF><cNF>15102011</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>51020</nNF><dhEmi>2026-12-15T09:30:00-03:00</dhEmi><tpNF>1</tpNF><idDest>2</idDest><cMunFG>5002704</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>8</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>EMISSOR 1.0</verProc></ide>
<emit><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome><enderEmit><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79002000</CEP></enderEmit><IE>283746510</IE><CRT>3</CRT></emit>
<dest><CNPJ>27415863000267</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda - Filial Umuarama</xNome><enderDest><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><UF>PR</UF><CEP>79002000</CEP></enderDest><indIEDest>9</indIEDest></dest>
<det nItem="1"><prod><cProd>SG25</cProd><cEAN>SEM GTIN</cEAN><xProd>SAL GROSSO MOIDO SACO 25KG</xProd><NCM>25010020</NCM><CFOP>6102</CFOP><uCom>SC</uCom><qCom>104.0000</qCom><vUnCom>35.6125</vUnCom><vProd>3703.70</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>SC</uTrib><qTrib>104.0000</qTrib><vUnTrib>35.6125</vUnTrib><indTot>1</indTot></prod>
<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>3703.70</vBC><pICMS>12.00</pICMS><vICMS>444.44</vICMS></ICMS00></ICMS></imposto></det>
<total><ICMSTot><vBC>3703.70</vBC><vICMS>444.44</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>3703.70</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>3703.70</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete><transporta><xNome>Transportes Rota do Pantanal Ltda</xNome><UF>MS</UF></transporta><veicTransp><placa>QAZ4E21</placa><UF>MS</UF></veicTransp>
<vol><qVol>40</qVol><esp>SACO</esp><pesoL>1000.000</pesoL><pesoB>1004.250</pesoB></vol><vol><qVol>40</qVol><esp>SACO</esp><pesoL>1000.000</pesoL><pesoB>1004.250</pesoB></vol><vol><qVol>24</qVol><esp>FARDO</esp><pesoL>600.000</pesoL><pesoB>603.175</pesoB></vol></transp>
<cobr><fat><nFat>51020</nFat><vOrig>3703.70</vOrig><vLiq>3703.70</vLiq></fat><dup><nDup>001</nDup><dVenc>' || TO_CHAR(TRUNC(SYSDATE) + 15, 'YYYY-MM-DD') || '</dVenc><vDup>1234.57</vDup></dup><dup><nDup>002</nDup><dVenc>' || TO_CHAR(TRUNC(SYSDATE) + 45, 'YYYY-MM-DD') || '</dVenc><vDup>1234.57</vDup></dup><dup><nDup>003</nDup><dVenc>' || TO_CHAR(TRUNC(SYSDATE) + 75, 'YYYY-MM-DD') || '</dVenc><vDup>1234.56</vDup></dup></cobr><pag><detPag><tPag>15</tPag><vPag>3703.70</vPag></detPag></pag>
</infNFe></NFe><protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>MS_PL_NFE</verAplic><chNFe>41261203154872000100550010000510201151020118</chNFe><dhRecbto>2026-12-15T09:30:00-03:00</dhRecbto><nProt>150260000005102</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>');
INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (56002, '41261204592731000124550020000077331177330109', '41261204592731000124550020000077331177330109-procNFe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="3.10"><NFe><infNFe Id="NFe41261204592731000124550020000077331177330109" versao="3.10"><ide><cUF>41</cUF><cNF>17733010</cNF><natOp>VENDA</natOp><indPag>1</indPag><mod>55</mod><serie>2</serie><nNF>7733</nNF><dhEmi>2026-12-16T14:05:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>9</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>EMISSOR 1.0</verProc></ide>
<emit><CNPJ>04592731000124</CNPJ><xNome>Embalagens Guaicurus Ltda</xNome><enderEmit><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>Dourados</xMun><UF>MS</UF><CEP>79002000</CEP></enderEmit><IE>283000001</IE><CRT>1</CRT></emit>
<dest><CNPJ>27415863000267</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda - Filial Umuarama</xNome><indIEDest>9</indIEDest></dest>
<det nItem="1"><prod><cProd>CX-PA40</cProd><cEAN></cEAN><xProd>CAIXA PAPELAO ONDULADO 40X30</xProd><NCM>25010020</NCM><CFOP>6101</CFOP><uCom>UN</uCom><qCom>1250.0000</qCom><vUnCom>1.8730</vUnCom><vProd>2341.25</vProd><cEANTrib></cEANTrib><uTrib>UN</uTrib><qTrib>1250.0000</qTrib><vUnTrib>1.8730</vUnTrib><indTot>1</indTot></prod>
<imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS></imposto></det>
<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vBCST>0.00</vBCST><vST>0.00</vST><vProd>2341.25</vProd><vFrete>58.47</vFrete><vSeg>0.00</vSeg><vDesc>11.73</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>2387.99</vNF></ICMSTot></total>
<transp><modFrete>1</modFrete><vol><qVol>25</qVol><esp>FARDO</esp><pesoL>512.500</pesoL><pesoB>520.030</pesoB></vol></transp>
<cobr><dup><nDup>7733-1</nDup><dVenc>' || TO_CHAR(TRUNC(SYSDATE) + 16, 'YYYY-MM-DD') || '</dVenc><vDup>2387.99</vDup></dup></cobr>
</infNFe></NFe><protNFe versao="3.10"><infProt><tpAmb>1</tpAmb><verAplic>MS_PL_NFE</verAplic><chNFe>41261204592731000124550020000077331177330109</chNFe><dhRecbto>2026-12-16T14:05:00-03:00</dhRecbto><nProt>150260000000773</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>');
INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (56003, '41261202467183000185570010000884121188412013', '41261202467183000185570010000884121188412013-procCTe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00"><CTe><infCte Id="CTe41261202467183000185570010000884121188412013" versao="3.00"><ide><cUF>41</cUF><cCT>18841201</cCT><CFOP>6353</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp><mod>57</mod><serie>1</serie><nCT>88412</nCT><dhEmi>2026-12-17T08:10:00-03:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>3</cDV><tpAmb>1</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>TMS 1.0</verProc><cMunEnv>4128104</cMunEnv><xMunEnv>UMUARAMA</xMunEnv><UFEnv>PR</UFEnv><modal>01</modal><tpServ>0</tpServ><cMunIni>4128104</cMunIni><xMunIni>UMUARAMA</xMunIni><UFIni>PR</UFIni><cMunFim>5002704</cMunFim><xMunFim>CAMPO GRANDE</xMunFim><UFFim>MS</UFFim><retira>1</retira><indIEToma>1</indIEToma><toma3><toma>0</toma></toma3></ide>
<emit><CNPJ>02467183000185</CNPJ><IE>283000001</IE><xNome>Transportes Rota do Pantanal Ltda</xNome><enderEmit><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><UF>MS</UF></enderEmit></emit>
<rem><CNPJ>27415863000267</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda - Filial Umuarama</xNome><enderReme><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><UF>MS</UF></enderReme></rem>
<dest><CNPJ>09273614000111</CNPJ><xNome>Casa de Carnes Bonito Ltda</xNome><enderDest><xLgr>RUA PRINCIPAL</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><UF>MS</UF></enderDest></dest>
<vPrest><vTPrest>1587.43</vTPrest><vRec>1587.43</vRec><Comp><xNome>FRETE PESO</xNome><vComp>1412.18</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>175.25</vComp></Comp></vPrest><imp><ICMS><ICMS45><CST>40</CST></ICMS45></ICMS></imp>
<infCTeNorm><infCarga><vCarga>48215.70</vCarga><proPred>CARNE BOVINA</proPred><infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>1000.0000</qCarga></infQ></infCarga>
<infDoc><infNFe><chave>41261227415863000267550010000044101144100110</chave></infNFe></infDoc>
<infModal versaoModal="3.00"><rodo><RNTRC>04518732</RNTRC></rodo></infModal><cobr><fat><nFat>88412</nFat><vOrig>1587.43</vOrig><vLiq>1587.43</vLiq></fat><dup><nDup>88412-1</nDup><dVenc>' || TO_CHAR(TRUNC(SYSDATE) + 17, 'YYYY-MM-DD') || '</dVenc></dup></cobr></infCTeNorm>
</infCte></CTe><protCTe versao="3.00"><infProt><tpAmb>1</tpAmb><verAplic>MS-CTe-1.0</verAplic><chCTe>41261202467183000185570010000884121188412013</chCTe><dhRecbto>2026-12-17T08:10:00-03:00</dhRecbto><nProt>150260000008841</nProt><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cteProc>');
