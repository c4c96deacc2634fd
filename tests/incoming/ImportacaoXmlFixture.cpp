#include "tests/incoming/ImportacaoXmlFixture.h"

namespace zelta::test {

QString nfeImportacao(const QList<ItemNFe>& itens, const QString& vNF, const QString& cobr, const QString& numero) {
    QString dets;
    int n = 1;
    for (const ItemNFe& i : itens) {
        QString prod = QStringLiteral("<cProd>%1</cProd><xProd>%2</xProd><CFOP>%3</CFOP><uCom>%4</uCom><qCom>%5</qCom>"
                                      "<vUnCom>%6</vUnCom><vProd>%6</vProd>")
                           .arg(i.codigo, i.descricao, i.cfop, i.unidade, i.quantidade, i.valor);
        if (!i.frete.isEmpty()) prod += QStringLiteral("<vFrete>") + i.frete + QStringLiteral("</vFrete>");
        if (!i.desconto.isEmpty()) prod += QStringLiteral("<vDesc>") + i.desconto + QStringLiteral("</vDesc>");
        dets += QStringLiteral("<det nItem=\"%1\"><prod>%2</prod><imposto><ICMS>%3</ICMS>%4%5%6</imposto></det>")
                    .arg(n++)
                    .arg(prod, i.icms, i.ipi,
                         i.pis.isEmpty() ? QString() : QStringLiteral("<PIS>") + i.pis + QStringLiteral("</PIS>"),
                         i.cofins.isEmpty() ? QString() : QStringLiteral("<COFINS>") + i.cofins + QStringLiteral("</COFINS>"));
    }
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><NFe><infNFe Id="NFe5026030315487200010055001%4%5" versao="4.00">
<ide><cUF>50</cUF><nNF>%6</nNF><serie>1</serie><mod>55</mod><dhEmi>2026-03-05T10:15:00-04:00</dhEmi></ide>
<emit><CNPJ>03154872000100</CNPJ><xNome>Salinas Pantanal Sal Grosso Ltda</xNome></emit>
<dest><CNPJ>27415863000186</CNPJ></dest>
<total><ICMSTot><vProd>%1</vProd><vNF>%1</vNF></ICMSTot></total>
<transp><modFrete>0</modFrete></transp>
%2%3
</infNFe></NFe></nfeProc>)")
        .arg(vNF, dets, cobr.isEmpty() ? QString() : QStringLiteral("<cobr>") + cobr + QStringLiteral("</cobr>"),
             numero.rightJustified(9, u'0'), QStringLiteral("1") + numero.rightJustified(9, u'0'), numero);
}

QString cteImportacao(const QString& cobr, const QString& docs) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="3.00"><CTe><infCte Id="CTe50260302467183000185570010000077311100077319" versao="3.00">
<ide><cUF>50</cUF><CFOP>5353</CFOP><nCT>7731</nCT><serie>1</serie><dhEmi>2026-03-06T08:00:00-04:00</dhEmi>
<UFIni>MS</UFIni><UFFim>MS</UFFim></ide>
<emit><CNPJ>02467183000185</CNPJ><xNome>Transportes Rota do Pantanal Ltda</xNome></emit>
<dest><CNPJ>27415863000186</CNPJ></dest>
<vPrest><vTPrest>1000.00</vTPrest><vRec>1000.00</vRec></vPrest>
<imp><ICMS><ICMS00><CST>00</CST><vBC>1000.00</vBC><pICMS>12.00</pICMS><vICMS>120.00</vICMS></ICMS00></ICMS></imp>
<infCTeNorm><infDoc>%2</infDoc><cobr>%1</cobr></infCTeNorm>
</infCte></CTe></cteProc>)")
        .arg(cobr, docs);
}

void ImportacaoXmlTeste::SetUp() {
    NotaEntradaTest::SetUp();
    carregaNotasDemo();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '03154872000100', UF = 'MS' WHERE ID_ENTIDADE = 11301"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL, UTILIZA_FECHAMENTO_FIN_FRETE = 1"));
}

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

void ImportacaoXmlTeste::categoria(Janela& j, int codigo, const QDate& entrada) {
    j.edt_Data->setDate(entrada);
    j.HabilitaDesabilitaImpostoEntradaAutomatico();
    j.edt_CategoriaEntrada->setText(QString::number(codigo));
    j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
}

} // namespace zelta::test
