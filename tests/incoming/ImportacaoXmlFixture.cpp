/*
 * Builds electronic invoice (NF-e) and freight (CT-e) documents as XML text and drives an import
 * window with them against a prepared test database. The free functions only compose text: item
 * data becomes a full invoice whose access key is worked out from its number, and an edited
 * document can have its key recomputed. The class methods share the database, the scripted dialogs
 * and one window held in janela_. SetUp ties the issuers' tax ids to demo entities, carrega opens
 * a document in a new window, and categoria and grava then act on that window. A test that saves
 * also needs the rows preparaGravacao writes.
 */
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "platform/core/CheckDigit.h"

#include <QRegularExpression>

namespace zelta::test {

// The fixed prefix holds 25 digits: state 50, year and month 2603, the issuer's CNPJ, model 55 and
// series 001. Number 1234 becomes 000001234, then come the 1 and 00000123, which makes 43 digits,
// and the modulo 11 digit closes the key at 44. Padding never shortens, so a number of more than
// nine digits gives a key that is too long. State, month and issuer must agree with the literals
// in nfeImportacao.
QString chaveImportacao(const QString& numero) {
    // Model 55, series 1, that number, normal emission, the number's first eight digits as the code.
    const QString n = numero.rightJustified(9, u'0');
    const QString chave43 = QStringLiteral("5026030315487200010055001") + n + u'1' + n.left(8);
    return chave43 + QString::number(core::digitoModulo11(chave43));
}

// Recomputes the access key of a document whose fields were edited, so that key and content agree
// again. Text with no 44-digit Id, or with fields that do not add up to a key, comes back
// unchanged.
QString comChaveDoDocumento(const QString& xml) {
    static const QRegularExpression id(QStringLiteral("Id=\"(NFe|CTe)([0-9]{44})\""));
    const QRegularExpressionMatch m = id.match(xml);
    if (!m.hasMatch()) return xml;
    const bool nfe = m.captured(1) == u"NFe";
    // Reads one leaf field inside the first group of that name. Limiting the search to the group
    // keeps the CNPJ of emit apart from the one in dest. The group tag must carry no attributes,
    // and an absent group or field gives an empty string.
    const auto campo = [&xml](const QString& grupo, const QString& nome) {
        const qsizetype g = xml.indexOf(u'<' + grupo + u'>');
        const qsizetype fim = xml.indexOf(QStringLiteral("</") + grupo + u'>', g);
        // When the group is missing, g is -1 and the second search starts from the last character,
        // so both positions have to be tested.
        if (g < 0 || fim < 0) return QString();
        const QRegularExpression r(u'<' + nome + QStringLiteral(">([^<]*)</") + nome + u'>');
        return r.match(xml.mid(g, fim - g)).captured(1).trimmed();
    };
    const QString antiga = m.captured(2);
    QString emissao = campo(QStringLiteral("ide"), QStringLiteral("dhEmi"));
    // Older layouts carry dEmi, a date without time. Both forms begin with year-month-day, so the
    // offsets used below fit either one.
    if (emissao.isEmpty()) emissao = campo(QStringLiteral("ide"), QStringLiteral("dEmi"));
    QString emitente = campo(QStringLiteral("emit"), QStringLiteral("CNPJ"));
    // An issuer who is a person has an 11-digit CPF, which is padded with zeros to the 14 places
    // of the CNPJ.
    if (emitente.isEmpty()) emitente = campo(QStringLiteral("emit"), QStringLiteral("CPF"));
    QString modelo = campo(QStringLiteral("ide"), QStringLiteral("mod"));
    if (modelo.isEmpty()) modelo = nfe ? QStringLiteral("55") : QStringLiteral("57");
    // The order and widths are those of the key: state 2, year and month 4, issuer 14, model 2,
    // series 3, number 9. A date of 2026-03-05 gives 26 and 03, and series 1 gives 001. The last
    // nine digits, emission type and numeric code, are carried over from the old key at offset 34.
    const QString chave43 = campo(QStringLiteral("ide"), QStringLiteral("cUF")) + emissao.mid(2, 2) +
                            emissao.mid(5, 2) + emitente.rightJustified(14, u'0') + modelo +
                            campo(QStringLiteral("ide"), QStringLiteral("serie")).rightJustified(3, u'0') +
                            campo(QStringLiteral("ide"), nfe ? QStringLiteral("nNF") : QStringLiteral("nCT"))
                                .rightJustified(9, u'0') +
                            antiga.mid(34, 9);
    // A missing field shows up as a wrong length: without cUF the text has 41 digits, and the
    // document is left as it was.
    if (chave43.size() != 43) return xml;
    // Works on a copy and replaces every occurrence of the old key, so the protocol's chNFe or
    // chCTe follows the Id.
    return QString(xml).replace(antiga, chave43 + QString::number(core::digitoModulo11(chave43)));
}

// cobr is the inner content of the billing group, without its own tag. vNF is printed as given,
// both as product total and note total; nothing is summed from the items, so the caller chooses
// figures that fit the test.
QString nfeImportacao(const QList<ItemNFe>& itens, const QString& vNF, const QString& cobr, const QString& numero) {
    QString dets;
    int n = 1;
    for (const ItemNFe& i : itens) {
        // valor fills the unit price as well as the line total, whatever the quantity: 10 units at
        // 50.00 show 50.00 in both.
        QString prod = QStringLiteral("<cProd>%1</cProd><cEAN>SEM GTIN</cEAN><xProd>%2</xProd><NCM>25010020</NCM>"
                                      "<CFOP>%3</CFOP><uCom>%4</uCom><qCom>%5</qCom><vUnCom>%6</vUnCom><vProd>%6</vProd>"
                                      "<cEANTrib>SEM GTIN</cEANTrib><uTrib>%4</uTrib><qTrib>%5</qTrib><vUnTrib>%6</vUnTrib>")
                           .arg(i.codigo, i.descricao, i.cfop, i.unidade, i.quantidade, i.valor);
        // The layout fixes the order of elements, so freight and discount must come after the
        // taxable unit value and before indTot. Empty values leave the element out.
        if (!i.frete.isEmpty()) prod += QStringLiteral("<vFrete>") + i.frete + QStringLiteral("</vFrete>");
        if (!i.desconto.isEmpty()) prod += QStringLiteral("<vDesc>") + i.desconto + QStringLiteral("</vDesc>");
        prod += QStringLiteral("<indTot>1</indTot>");
        // The item number goes in first and the texts follow in a single call, so a percent sign
        // in one text is not taken for a marker of another. ipi is inserted bare and must bring
        // its own group tag, while icms, pis and cofins receive theirs here.
        dets += QStringLiteral("<det nItem=\"%1\"><prod>%2</prod><imposto><ICMS>%3</ICMS>%4%5%6</imposto></det>")
                    .arg(n++)
                    .arg(prod, i.icms, i.ipi,
                         i.pis.isEmpty() ? QString() : QStringLiteral("<PIS>") + i.pis + QStringLiteral("</PIS>"),
                         i.cofins.isEmpty() ? QString() : QStringLiteral("<COFINS>") + i.cofins + QStringLiteral("</COFINS>"));
    }
    // The same key supplies the Id, chNFe, cNF (the eight digits from offset 35) and cDV (the last
    // digit), which keeps these four in step.
    const QString chave = chaveImportacao(numero);
    // Whole as the authority authorises it (every group the layout requires, the protocol after the note); the
    // issuer's signature is left out, as for a document the clerk books on their word.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe%4" versao="4.00">
<ide><cUF>50</cUF><cNF>%7</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>%6</nNF><dhEmi>2026-03-05T10:15:00-04:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%8</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>SALINAS 2.1</verProc></ide>
<emit><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome><enderEmit><xLgr>Rua do Porto</xLgr><nro>120</nro><xBairro>Centro</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79002000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>283456789</IE><CRT>3</CRT></emit>
<dest><CNPJ>27415863000186</CNPJ><xNome>Frigorifico Pantanal Ltda</xNome><enderDest><xLgr>Rodovia BR 163</xLgr><nro>KM 12</nro><xBairro>Zona Rural</xBairro><cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79100000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>1</indIEDest><IE>283123456</IE></dest>
%2
<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>%1</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete></transp>
%3<pag><detPag><tPag>%9</tPag><vPag>%10</vPag></detPag></pag>
</infNFe></NFe><protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic><chNFe>%4</chNFe><dhRecbto>2026-03-05T10:16:02-04:00</dhRecbto><nProt>1502600%5</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>)")
        .arg(vNF, dets, cobr.isEmpty() ? QString() : QStringLiteral("<cobr>") + cobr + QStringLiteral("</cobr>"), chave,
             numero.rightJustified(8, u'0'), numero, chave.mid(35, 8), chave.right(1))
        .arg(cobr.isEmpty() ? QStringLiteral("90") : QStringLiteral("15"), cobr.isEmpty() ? QStringLiteral("0.00") : vNF);
}

// docs and cobr are inner contents too, and an empty one drops its group. The second argument
// lands ahead of the first in the text, because infDoc precedes infModal and cobr follows it. The
// key is a literal written in both Id and chCTe, so a change to issuer, month, series or number
// here means changing both, or passing the result through comChaveDoDocumento.
QString cteImportacao(const QString& cobr, const QString& docs) {
    // Whole as the authority authorises it, the firm (the recipient) its taker; unsigned.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00"><CTe><infCte Id="CTe50260302467183000185570010000077311100077319" versao="3.00">
<ide><cUF>50</cUF><cCT>00077319</cCT><CFOP>5353</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp><mod>57</mod><serie>1</serie><nCT>7731</nCT><dhEmi>2026-03-06T08:00:00-04:00</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>9</cDV><tpAmb>1</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>TMS 4.2</verProc><cMunEnv>5002704</cMunEnv><xMunEnv>CAMPO GRANDE</xMunEnv><UFEnv>MS</UFEnv><modal>01</modal><tpServ>0</tpServ><cMunIni>5002704</cMunIni><xMunIni>CAMPO GRANDE</xMunIni>
<UFIni>MS</UFIni><cMunFim>5003702</cMunFim><xMunFim>DOURADOS</xMunFim><UFFim>MS</UFFim><retira>1</retira><indIEToma>1</indIEToma><toma3><toma>3</toma></toma3></ide>
<emit><CNPJ>02467183000185</CNPJ><IE>283201774</IE><xNome>Transportes Rota do Pantanal Ltda</xNome><enderEmit><xLgr>Avenida Costa e Silva</xLgr><nro>4120</nro><xBairro>Universitario</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun><CEP>79070900</CEP><UF>MS</UF></enderEmit></emit>
<dest><CNPJ>27415863000186</CNPJ><IE>283123456</IE><xNome>Frigorifico Pantanal Ltda</xNome><enderDest><xLgr>Rodovia BR 163</xLgr><nro>KM 12</nro><xBairro>Zona Rural</xBairro><cMun>5003702</cMun><xMun>DOURADOS</xMun><CEP>79100000</CEP><UF>MS</UF></enderDest></dest>
<vPrest><vTPrest>1000.00</vTPrest><vRec>1000.00</vRec></vPrest>
<imp><ICMS><ICMS00><CST>00</CST><vBC>1000.00</vBC><pICMS>12.00</pICMS><vICMS>120.00</vICMS></ICMS00></ICMS></imp>
<infCTeNorm><infCarga><vCarga>21487.36</vCarga><proPred>SAL GROSSO</proPred><infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>1619.4920</qCarga></infQ></infCarga>%2<infModal versaoModal="3.00"><rodo><RNTRC>04518732</RNTRC></rodo></infModal>%1</infCTeNorm>
</infCte></CTe><protCTe versao="3.00"><infProt><tpAmb>1</tpAmb><verAplic>MS-CTe-1.0</verAplic><chCTe>50260302467183000185570010000077311100077319</chCTe><dhRecbto>2026-03-06T08:01:12-04:00</dhRecbto><nProt>150260000007731</nProt><digVal>q8Jc0dYx1eJm4Y9Pb6rQ2Vb0xqE=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe></cteProc>)")
        .arg(cobr.isEmpty() ? QString() : QStringLiteral("<cobr>") + cobr + QStringLiteral("</cobr>"),
             docs.isEmpty() ? QString() : QStringLiteral("<infDoc>") + docs + QStringLiteral("</infDoc>"));
}

void ImportacaoXmlTeste::SetUp() {
    NotaEntradaTest::SetUp();
    sefaz = std::make_unique<netdoubles::ComponentesEntradaDouble>();
    carregaNotasDemo();
    // These tax ids are the issuers written in the invoice and the freight document. An UPDATE
    // changes nothing when its row is absent, so entities 11301 and 11304 must exist by this
    // point.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '03154872000100', UF = 'MS' WHERE ID_ENTIDADE = 11301"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL, UTILIZA_FECHAMENTO_FIN_FRETE = 1"));
}

// Each call replaces janela_ and destroys the previous window, so a reference from an earlier call
// must not be used afterwards. Company, state, kind and XML are set before ExecutaWS runs. Only
// the hidden path calls CarregaDadosNotaFiscal from here; with mostra the window is shown and
// activated instead.
ImportacaoXmlTeste::Janela& ImportacaoXmlTeste::carrega(const QString& xml, const QString& especie, bool mostra) {
    janela_ = std::make_unique<Janela>();
    janela_->CodigoEmpresa = 10;
    janela_->UfEmpresa = QStringLiteral("MS");
    janela_->nEspecie = especie;
    janela_->XMLDocument1 = xml;
    janela_->ExecutaWS(especie);
    if (mostra) {
        janela_->show();
        janela_->activateWindow();
    } else {
        janela_->CarregaDadosNotaFiscal();
    }
    return *janela_;
}

// Writes the master data and conversions a save relies on: materials 11001 and 11002 in store 71
// of company 10, the company carrega sets, and the mappings of entry category 1101. Supplier code
// SG-25B leads to material 11001 and SR01 to 11002, so items need those codes to be matched. CFOP
// 5102 maps to 1102, and PIS/COFINS status 01, the one itemSal writes, to 70.
void ImportacaoXmlTeste::preparaGravacao() {
    // The statements run in list order. Rows that may already be there are guarded by NOT EXISTS;
    // the status 000 is updated after its guarded insert, so it gets its type in both cases. The
    // other inserts have no guard, so this is meant to run once per test.
    for (const char* sql : {
             "UPDATE ZELTA_MAT.MATERIAL SET NOME = DESCRICAO, CODIGO_UNIDADE_MEDIDA = 'KG', CODIGO_ALMOXARIFADO = 71, "
             "APLICACAO_DIRETA = 0 WHERE CODIGO_MATERIAL IN (11001, 11002)",
             "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (71, 'INSUMOS', 10)",
             "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (71, 11001)",
             "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (71, 11002)",
             "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'KG', 'QUILOGRAMA' FROM DUAL "
             "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'KG')",
             "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (11002, 'KG', 1)",
             "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT) "
             "VALUES (11001, 'KG', 1, 1)",
             "INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (11002, 11101, 'SR01')",
             "INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (11001, 11101, 'SG-25B')",
             "INSERT INTO ZELTA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, "
             "CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1101, 5102, 1102)",
             "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) "
             "VALUES (1101, '000', '000')",
             "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, "
             "CODIGO_SITUACAO_IPI_PARA) VALUES (1101, '000', '003')",
             "INSERT INTO ZELTA_MAT.DEPARA_ST_PIS_COFINS (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, "
             "CODIGO_ST_PIS_COFINS_PARA) VALUES (1101, '01', '70')",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('003', 'Entrada não tributada', 'E', 0)",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
             "CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'Aquisição sem crédito', 'E', 0)",
             "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) SELECT '000', 'Tributada "
             "integralmente' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE "
             "CODIGO_SITUACAO_TRIBUTARIA = '000')",
             "UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'",
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) SELECT 1102, "
             "'COMPRA', 'E', 'DE' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE "
             "CODIGO_NATUREZA_OPERACAO = 1102)",
         })
        db.exec(QString::fromUtf8(sql));
}

// Leaves cfop, icms, ipi and desconto as ItemNFe initialises them, for the test to fill in when it
// needs them. An empty frete means the item has no vFrete element.
ItemNFe ImportacaoXmlTeste::itemSal(const QString& codigo, const QString& quantidade, const QString& valor,
                                    const QString& frete) {
    ItemNFe i;
    i.codigo = codigo;
    i.descricao = QStringLiteral("SAL ") + codigo;
    i.unidade = QStringLiteral("kg");
    i.quantidade = quantidade;
    i.valor = valor;
    i.frete = frete;
    i.pis = QStringLiteral("<PISAliq><CST>01</CST><vBC>0.00</vBC><pPIS>0.00</pPIS><vPIS>0.00</vPIS></PISAliq>");
    i.cofins = QStringLiteral("<COFINSAliq><CST>01</CST><vBC>0.00</vBC><pCOFINS>0.00</pCOFINS><vCOFINS>0.00</vCOFINS></COFINSAliq>");
    return i;
}

QString ImportacaoXmlTeste::sucesso(const Janela& j) {
    return QStringLiteral("Documento ") + j.NumeroNota + QStringLiteral(" - Dados Importados com sucesso.");
}

// The expected text is built from NumeroNota before the click, so the document must already be
// loaded. The expectation has to be in place before the handler runs, and verify comes last to
// check it.
void ImportacaoXmlTeste::grava(Janela& j) {
    dialogs.expect(sucesso(j));
    j.B_GravaClick(nullptr);
    dialogs.verify();
}

// The date is set before the automatic tax state is refreshed, and the category comes last, so its
// exit handler runs with both settled. That handler is called by hand because setting text from
// code does not move the focus. Category 1101 is the one preparaGravacao provides mappings for.
void ImportacaoXmlTeste::categoria(Janela& j, int codigo, const QDate& entrada) {
    j.edt_Data->setDate(entrada);
    j.HabilitaDesabilitaImpostoEntradaAutomatico();
    j.edt_CategoriaEntrada->setText(QString::number(codigo));
    j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
}

} // namespace zelta::test
