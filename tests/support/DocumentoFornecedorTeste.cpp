#include "tests/support/DocumentoFornecedorTeste.h"

#include <QRegularExpression>

namespace zelta::test {

namespace {

QString elemento(const QString& nome, const QString& conteudo) {
    return conteudo.isEmpty() ? QString() : u'<' + nome + u'>' + conteudo + QStringLiteral("</") + nome + u'>';
}

// The 44 digits of an Id ("NFe..."/"CTe..." or bare), or empty.
QString chaveDe(const QString& id) {
    static const QRegularExpression r(QStringLiteral("([0-9]{44})$"));
    return r.match(id).captured(1);
}

} // namespace

QString totaisNFe(const QString& versao, const QList<QPair<QString, QString>>& valores) {
    const bool v4 = versao == u"4.00";
    QStringList campos = {QStringLiteral("vBC"), QStringLiteral("vICMS"), QStringLiteral("vICMSDeson")};
    if (v4) campos << QStringLiteral("vFCP");
    campos << QStringLiteral("vBCST") << QStringLiteral("vST");
    if (v4) campos << QStringLiteral("vFCPST") << QStringLiteral("vFCPSTRet");
    campos << QStringLiteral("vProd") << QStringLiteral("vFrete") << QStringLiteral("vSeg") << QStringLiteral("vDesc")
           << QStringLiteral("vII") << QStringLiteral("vIPI");
    if (v4) campos << QStringLiteral("vIPIDevol");
    campos << QStringLiteral("vPIS") << QStringLiteral("vCOFINS") << QStringLiteral("vOutro") << QStringLiteral("vNF");
    QString t;
    for (const QString& c : std::as_const(campos)) {
        QString v = QStringLiteral("0.00");
        for (const auto& [nome, valor] : valores)
            if (nome == c) v = valor;
        t += u'<' + c + u'>' + v + QStringLiteral("</") + c + u'>';
    }
    return QStringLiteral("<ICMSTot>") + t + QStringLiteral("</ICMSTot>");
}

QString icms00(const QString& base, const QString& valor, const QString& aliquota) {
    return QStringLiteral("<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>%3</pICMS>"
                          "<vICMS>%2</vICMS></ICMS00></ICMS>")
        .arg(base, valor, aliquota);
}

ItemNFeTeste ItemNFeTeste::de(const QString& codigo, const QString& descricao, const QString& unidade,
                              const QString& quantidade, const QString& unitario, const QString& valor) {
    ItemNFeTeste i;
    i.codigo = codigo;
    i.descricao = descricao;
    i.unidade = unidade;
    i.quantidade = quantidade;
    i.valorUnitario = unitario;
    i.valor = valor;
    return i;
}

QString ItemNFeTeste::det(const QString& versao, int numero) const {
    const QString gtin = versao == u"4.00" ? QStringLiteral("SEM GTIN") : QString();
    const QString unitario = valorUnitario.isEmpty() ? valor : valorUnitario;
    return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>%4</xProd><NCM>%5</NCM>"
                          "<CFOP>%6</CFOP><uCom>%7</uCom><qCom>%8</qCom><vUnCom>%9</vUnCom><vProd>%10</vProd>"
                          "<cEANTrib>%3</cEANTrib><uTrib>%7</uTrib><qTrib>%8</qTrib><vUnTrib>%9</vUnTrib>%11"
                          "<indTot>1</indTot>%13</prod><imposto>%12</imposto></det>")
        .arg(QString::number(numero), codigo, gtin, descricao, ncm, cfop, unidade, quantidade, unitario)
        .arg(valor, extras, imposto.isEmpty() ? icms00(QStringLiteral("0.00"), QStringLiteral("0.00")) : imposto, depoisIndTot);
}

QString NFeTeste::texto() const {
    const bool v4 = versao == u"4.00";
    const QString k = chaveDe(chave);
    const QString ide =
        QStringLiteral("<cUF>%1</cUF><cNF>%2</cNF><natOp>VENDA DE MERCADORIA</natOp>%3<mod>55</mod><serie>%4</serie>"
                       "<nNF>%5</nNF><dhEmi>%6</dhEmi><tpNF>1</tpNF><idDest>1</idDest><cMunFG>5002704</cMunFG>"
                       "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%7</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe>"
                       "<indFinal>0</indFinal><indPres>9</indPres><procEmi>0</procEmi><verProc>SALINAS 2.1</verProc>")
            .arg(k.left(2), k.mid(35, 8), v4 ? QString() : QStringLiteral("<indPag>1</indPag>"), serie, numero, dhEmi,
                 k.right(1));
    const QString endereco = QStringLiteral("<xLgr>Rua do Porto</xLgr><nro>120</nro><xBairro>Centro</xBairro>"
                                            "<cMun>5002704</cMun><xMun>Campo Grande</xMun><UF>MS</UF><CEP>79002000</CEP>"
                                            "<cPais>1058</cPais><xPais>BRASIL</xPais>");
    QString pag;
    if (v4)
        pag = cobr.isEmpty() ? QStringLiteral("<pag><detPag><tPag>90</tPag><vPag>0.00</vPag></detPag></pag>")
                             : QStringLiteral("<pag><detPag><tPag>15</tPag><vPag>0.00</vPag></detPag></pag>");
    const QString nfe =
        QStringLiteral("<NFe><infNFe Id=\"NFe%1\" versao=\"%2\"><ide>%3</ide><emit>%4<xNome>%5</xNome><enderEmit>%6"
                       "</enderEmit><IE>283456789</IE><CRT>3</CRT></emit><dest>%7<xNome>%8</xNome><enderDest>%6"
                       "</enderDest><indIEDest>9</indIEDest></dest>")
            .arg(k, versao, ide, emitente, nomeEmitente, endereco, destinatario, nomeDestinatario) +
        dets + QStringLiteral("<total>") + (total.isEmpty() ? totaisNFe(versao, {}) : total) +
        QStringLiteral("</total><transp>") + transp + QStringLiteral("</transp>") + elemento(QStringLiteral("cobr"), cobr) +
        pag + elemento(QStringLiteral("infAdic"), infAdic) + QStringLiteral("</infNFe></NFe>");
    QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"%1\">")
                        .arg(versao) +
                    nfe;
    if (protocolo)
        texto += QStringLiteral("<protNFe versao=\"%1\"><infProt><tpAmb>1</tpAmb><verAplic>MS_4.0</verAplic><chNFe>%2"
                                "</chNFe><dhRecbto>2026-03-05T10:16:02-04:00</dhRecbto><nProt>150260%3</nProt>"
                                "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
                     .arg(versao, k, k.mid(25, 9));
    return texto + QStringLiteral("</nfeProc>");
}

QString CTeTeste::texto() const {
    const QString k = chaveDe(id);
    const QString ide =
        QStringLiteral("<cUF>50</cUF><cCT>%1</cCT><CFOP>%2</CFOP><natOp>PRESTACAO DE SERVICO DE TRANSPORTE</natOp>"
                       "<mod>57</mod><serie>%3</serie><nCT>%4</nCT><dhEmi>%5</dhEmi><tpImp>1</tpImp><tpEmis>1</tpEmis>"
                       "<cDV>%6</cDV><tpAmb>1</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi><verProc>TMS 4.2</verProc>"
                       "<cMunEnv>5002704</cMunEnv><xMunEnv>CAMPO GRANDE</xMunEnv><UFEnv>MS</UFEnv><modal>01</modal>"
                       "<tpServ>0</tpServ>")
            .arg(k.isEmpty() ? QStringLiteral("00000000") : k.mid(35, 8), cfop, serie, numero, dhEmi,
                 k.isEmpty() ? QStringLiteral("0") : k.right(1)) +
        QStringLiteral("<cMunIni>%1</cMunIni><xMunIni>%2</xMunIni><UFIni>%3</UFIni><cMunFim>%4</cMunFim>"
                       "<xMunFim>%5</xMunFim><UFFim>%6</UFFim><retira>1</retira><indIEToma>1</indIEToma>"
                       "<toma3><toma>3</toma></toma3>")
            .arg(cMunIni, xMunIni, ufIni, cMunFim, xMunFim, ufFim);
    const QString cte =
        QStringLiteral("<CTe><infCte Id=\"%1\" versao=\"%2\"><ide>%3</ide><emit><CNPJ>%4</CNPJ><IE>283201774</IE>"
                       "<xNome>%5</xNome><enderEmit><xLgr>Avenida Costa e Silva</xLgr><nro>4120</nro>"
                       "<xBairro>Universitario</xBairro><cMun>5002704</cMun><xMun>CAMPO GRANDE</xMun>"
                       "<CEP>79070900</CEP><UF>MS</UF></enderEmit></emit>")
            .arg(id, versao, ide, emitente, nomeEmitente) +
        QStringLiteral("<dest>%1<xNome>Frigorifico Pantanal Ltda</xNome><enderDest><xLgr>Rodovia BR 163</xLgr>"
                       "<nro>KM 12</nro><xBairro>Zona Rural</xBairro><cMun>5003702</cMun><xMun>DOURADOS</xMun>"
                       "<CEP>79100000</CEP><UF>MS</UF></enderDest></dest>")
            .arg(destinatario) +
        elemento(QStringLiteral("vPrest"), vPrest) + elemento(QStringLiteral("imp"), imp) +
        QStringLiteral("<infCTeNorm>") + elemento(QStringLiteral("infCarga"), infCarga) +
        elemento(QStringLiteral("infDoc"), infDoc) +
        QStringLiteral("<infModal versaoModal=\"%1\">%2</infModal>").arg(versao, modal) +
        elemento(QStringLiteral("cobr"), cobr) + QStringLiteral("</infCTeNorm></infCte></CTe>");
    QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"%1\">")
                        .arg(versao) +
                    cte;
    if (protocolo)
        texto += QStringLiteral("<protCTe versao=\"%1\"><infProt><tpAmb>1</tpAmb><verAplic>MS-CTe-1.0</verAplic><chCTe>%2"
                                "</chCTe><dhRecbto>2026-03-06T08:01:12-04:00</dhRecbto><nProt>150260%3</nProt>"
                                "<cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo></infProt></protCTe>")
                     .arg(versao, k, k.mid(25, 9));
    return texto + QStringLiteral("</cteProc>");
}

QString CopiaForaDoEsquema::copia(const QString& xml) const {
    if (!de.match(xml).hasMatch()) return QString();
    return QString(xml).replace(de, para);
}

const QList<CopiaForaDoEsquema>& copiasForaDoEsquema() {
    static const QList<CopiaForaDoEsquema> copias = {
        {"a required element missing", QRegularExpression(QStringLiteral("<natOp>[^<]*</natOp>")), QString(),
         QStringLiteral("<natOp>"), QString()},
        {"a value out of its pattern", QRegularExpression(QStringLiteral("<CEP>[0-9]*</CEP>")),
         QStringLiteral("<CEP>7900200</CEP>"), QStringLiteral("<CEP>"), QString()},
        {"an element out of order", QRegularExpression(QStringLiteral("(<natOp>[^<]*</natOp>)(<mod>55</mod>)")),
         QStringLiteral("\\2\\1"), QStringLiteral("<mod>"), QString()},
        {"a version that is none", QRegularExpression(QStringLiteral("versao=\"4\\.00\"")),
         QStringLiteral("versao=\"4.01\""), QStringLiteral("\"4.01\""), QStringLiteral("(Versão de XML não suportada! |Layout da NF-e \\(4\\.01\\) não suportado)")},
        {"a negative decimal", QRegularExpression(QStringLiteral("<vNF>[^<]*</vNF>")),
         QStringLiteral("<vNF>-1365.00</vNF>"), QStringLiteral("vNF"), QString()},
        {"an exponent decimal", QRegularExpression(QStringLiteral("<vNF>[^<]*</vNF>")),
         QStringLiteral("<vNF>1.365e3</vNF>"), QStringLiteral("vNF"), QString()},
    };
    return copias;
}

const QList<CopiaForaDoEsquema>& copiasCTeForaDoEsquema() {
    static const QList<CopiaForaDoEsquema> copias = {
        {"a required element missing", QRegularExpression(QStringLiteral("<natOp>[^<]*</natOp>")), QString(),
         QStringLiteral("<natOp>"), QString()},
        {"a value out of its pattern", QRegularExpression(QStringLiteral("<CEP>79070900</CEP>")),
         QStringLiteral("<CEP>7907090</CEP>"), QStringLiteral("<CEP>"), QString()},
        {"an element out of order", QRegularExpression(QStringLiteral("(<natOp>[^<]*</natOp>)(<mod>57</mod>)")),
         QStringLiteral("\\2\\1"), QStringLiteral("<mod>"), QString()},
        {"a version that is none", QRegularExpression(QStringLiteral("versao=\"3\\.00\"")),
         QStringLiteral("versao=\"3.01\""), QStringLiteral("\"3.01\""), QStringLiteral("Versão de XML não suportada! ")},
        {"a negative decimal", QRegularExpression(QStringLiteral("<vTPrest>[^<]*</vTPrest>")),
         QStringLiteral("<vTPrest>-1000.00</vTPrest>"), QStringLiteral("vTPrest"), QString()},
        {"an exponent decimal", QRegularExpression(QStringLiteral("<vTPrest>[^<]*</vTPrest>")),
         QStringLiteral("<vTPrest>1.0e3</vTPrest>"), QStringLiteral("vTPrest"), QString()},
    };
    return copias;
}

QRegularExpression recusaForaDoEsquema(const CopiaForaDoEsquema& c) {
    const QString leitor = QStringLiteral("O XML d[ao] (NF-e|CT-e|documento) (não atende ao leiaute|traz a versão)"
                                          "(?=.*%1).*O documento não foi carregado\\.")
                               .arg(QRegularExpression::escape(c.elemento));
    return QRegularExpression(c.roteador.isEmpty()
                                  ? u'^' + leitor + u'$'
                                  : QStringLiteral("^(%1|%2.*)$").arg(leitor, c.roteador));
}

} // namespace zelta::test
