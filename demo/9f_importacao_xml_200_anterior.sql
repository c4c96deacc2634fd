-- An NF-e of the earlier 2.00 layout for Frigorífico Pantanal's Umuarama
-- branch (company 11): Embalagens Guaicurus of Dourados (MS) billed vacuum
-- bags of two lots on an interstate sale (CFOP 6101), with IPI credited to the
-- plant, in two instalments. The branch's manager holds it beside the
-- documents of file 56, so the earlier "Dados XML" opens it by its key in the
-- NF-e 2.00 import window; under the purchase category 1101 the sale maps to
-- an interstate industrial purchase (2101). The key carries a valid check digit;
-- its instalments fall due after the day the demo is made, when it is booked.
INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, OPERACAO, TIPO_NATUREZA)
SELECT 2101, 'Compra para industrialização (de fora do estado)', 'COMPRA PARA INDUSTRIALIZACAO FORA DO ESTADO', 'E', 'FE'
  FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = 2101);
-- Like the in-state purchase, it credits the IPI by default and gives the
-- PIS/COFINS credit on the basic rate.
UPDATE ZELTA_MAT.NATUREZA_OPERACAO SET CST_PADRAO_IPI = '000' WHERE CODIGO_NATUREZA_OPERACAO = 2101 AND CST_PADRAO_IPI IS NULL;
INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO)
SELECT 2101, B.CODIGO_CREDITO FROM ZELTA_FIS.BASE_CREDITO_PIS_COFINS B WHERE B.CODIGO_CREDITO = 2
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.BASE_CREDITO_CFOP C WHERE C.CODIGO_NATUREZA_OPERACAO = 2101 AND C.CODIGO_BASE_CREDITO = 2);
INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO)
SELECT 2101, T.CODIGO_CREDITO FROM ZELTA_FIS.TIPO_CREDITO_PIS_COFINS T WHERE T.CODIGO_CREDITO = 101
   AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.TIPO_CREDITO_CFOP C WHERE C.CODIGO_NATUREZA_OPERACAO = 2101 AND C.CODIGO_TIPO_CREDITO = 101);
INSERT INTO ZELTA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA)
SELECT 1101, 6101, 2101 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.DEPARA_NATUREZA_OPERACAO
 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND CODIGO_NATUREZA_OPERACAO_DE = 6101);

INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML)
VALUES (9117001, '50261204592731000124550010000319051000319055', '50261204592731000124550010000319051000319055-procNFe.xml',
'<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="2.00"><NFe><infNFe Id="NFe50261204592731000124550010000319051000319055" versao="2.00">
<ide><cUF>50</cUF><cNF>00031905</cNF><natOp>VENDA DE PRODUCAO DO ESTABELECIMENTO</natOp><indPag>1</indPag><mod>55</mod><serie>1</serie><nNF>31905</nNF><dEmi>2026-12-14</dEmi><tpNF>1</tpNF><cMunFG>5003702</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>5</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><procEmi>0</procEmi><verProc>2.00</verProc></ide>
<emit><CNPJ>04592731000124</CNPJ><xNome>Embalagens Guaicurus Ltda</xNome><enderEmit><xLgr>Avenida das Industrias</xLgr><nro>2250</nro><xBairro>Distrito Industrial</xBairro><cMun>5003702</cMun><xMun>Dourados</xMun><UF>MS</UF></enderEmit><IE>283901447</IE><CRT>3</CRT></emit>
<dest><CNPJ>27415863000267</CNPJ><xNome>Frigorifico Pantanal Carnes Ltda - Filial Umuarama</xNome><enderDest><xLgr>Rodovia PR-323</xLgr><nro>km 4</nro><xBairro>Parque Industrial</xBairro><cMun>4128104</cMun><xMun>Umuarama</xMun><UF>PR</UF></enderDest><IE>9087716504</IE></dest>
<det nItem="1"><prod><cProd>VAC-3040</cProd><cEAN/><xProd>EMBALAGEM VACUO 30X40 LOTE 2648</xProd><NCM>39232190</NCM><CFOP>6101</CFOP><uCom>MI</uCom><qCom>8.0000</qCom><vUnCom>191.4270</vUnCom><vProd>1531.42</vProd><cEANTrib/><uTrib>MI</uTrib><qTrib>8.0000</qTrib><vUnTrib>191.4270</vUnTrib><indTot>1</indTot></prod>
<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1531.42</vBC><pICMS>12.00</pICMS><vICMS>183.77</vICMS></ICMS00></ICMS>
<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>1531.42</vBC><pIPI>5.00</pIPI><vIPI>76.57</vIPI></IPITrib></IPI>
<PIS><PISAliq><CST>01</CST><vBC>1531.42</vBC><pPIS>1.65</pPIS><vPIS>25.27</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>1531.42</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>116.39</vCOFINS></COFINSAliq></COFINS></imposto></det>
<det nItem="2"><prod><cProd>VAC-3040</cProd><cEAN/><xProd>EMBALAGEM VACUO 30X40 LOTE 2649</xProd><NCM>39232190</NCM><CFOP>6101</CFOP><uCom>MI</uCom><qCom>2.5000</qCom><vUnCom>191.4270</vUnCom><vProd>478.57</vProd><cEANTrib/><uTrib>MI</uTrib><qTrib>2.5000</qTrib><vUnTrib>191.4270</vUnTrib><indTot>1</indTot></prod>
<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>478.57</vBC><pICMS>12.00</pICMS><vICMS>57.43</vICMS></ICMS00></ICMS>
<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>478.57</vBC><pIPI>5.00</pIPI><vIPI>23.93</vIPI></IPITrib></IPI>
<PIS><PISAliq><CST>01</CST><vBC>478.57</vBC><pPIS>1.65</pPIS><vPIS>7.90</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>478.57</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>36.37</vCOFINS></COFINSAliq></COFINS></imposto></det>
<total><ICMSTot><vBC>2009.99</vBC><vICMS>241.20</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>2009.99</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>100.50</vIPI><vPIS>33.17</vPIS><vCOFINS>152.76</vCOFINS><vOutro>0.00</vOutro><vNF>2110.49</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete><transporta><xNome>Embalagens Guaicurus Ltda</xNome><UF>MS</UF></transporta><veicTransp><placa>HQR4B17</placa><UF>MS</UF></veicTransp>
<vol><qVol>8</qVol><esp>CAIXA</esp><pesoL>94.400</pesoL><pesoB>100.170</pesoB></vol><vol><qVol>3</qVol><esp>FARDO</esp><pesoL>29.500</pesoL><pesoB>31.300</pesoB></vol></transp>
<cobr><fat><nFat>31905</nFat><vOrig>2110.49</vOrig><vLiq>2110.49</vLiq></fat><dup><nDup>31905/1</nDup><dVenc>' || TO_CHAR(TRUNC(SYSDATE) + 14, 'YYYY-MM-DD') || '</dVenc><vDup>1055.24</vDup></dup><dup><nDup>31905/2</nDup><dVenc>' || TO_CHAR(TRUNC(SYSDATE) + 44, 'YYYY-MM-DD') || '</dVenc><vDup>1055.25</vDup></dup></cobr>
<infAdic><infCpl>Mercadoria destinada a filial de Umuarama.</infCpl></infAdic>
</infNFe></NFe><protNFe versao="2.00"><infProt><tpAmb>1</tpAmb><verAplic>MS_2.00</verAplic><chNFe>50261204592731000124550010000319051000319055</chNFe><dhRecbto>2026-12-14T15:40:02</dhRecbto><nProt>150260000319051</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>');
