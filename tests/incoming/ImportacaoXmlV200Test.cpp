// The NF-e 2.00 / CT-e 1.04 import window: what it takes from the XML-data
// window and gives back, its loading (issuer by CNPJ only, the entity's
// supplier code on the titles, volumes, a CT-e's service taker, 47-character
// key and referenced documents of the sender), the page of the chosen
// orders' items, and its category step and checks (a CT-e row per
// component with IPI 053, a CFOP's default IPI situation, plain boxes).
#include "tests/incoming/ImportacaoXmlFixture.h"
#include "tests/incoming/OrigemXmlTeste.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_FabricaDeParaXml.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QFile>

namespace zelta::test {
namespace {

using Janela = importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos;

QString s(const char* t) { return QString::fromUtf8(t); }

QString demo(const char* arquivo) { return xmlDemo(arquivo); }

// The XML-data window as this window sees it.
using Origem = OrigemXmlTeste;

// A CT-e 1.04 of Transportes Rota do Pantanal with that Id, the taker's
// elements of ide, the sender's documents and the prestation components.
QString cte104(const QString& ide, const QString& rem = QString(), const QString& comp = QString(),
               const QString& id = QStringLiteral("CTe50260302467183000185570010000081061000081062"),
               const QString& norm = QString()) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="1.04"><CTe><infCte Id="%4" versao="1.04">
<ide><cUF>50</cUF><CFOP>5353</CFOP><mod>57</mod><serie>1</serie><nCT>8106</nCT><dhEmi>2026-03-11T07:30:00</dhEmi>
<cMunIni>5003702</cMunIni><UFIni>MS</UFIni><cMunFim>5002704</cMunFim><UFFim>MS</UFFim>%1</ide>
<emit><CNPJ>02467183000185</CNPJ><xNome>Transportes Rota do Pantanal Ltda</xNome></emit>
<rem><CNPJ>04592731000124</CNPJ><xNome>Embalagens Guaicurus Ltda</xNome>%2</rem>
<exped><CNPJ>11222333000181</CNPJ></exped>
<receb><CPF>12345678909</CPF></receb>
<dest><CNPJ>27415863000186</CNPJ></dest>
<vPrest><vTPrest>77.41</vTPrest><vRec>77.41</vRec>%3</vPrest>
<imp><ICMS><CST00><CST>00</CST><vBC>77.41</vBC><pICMS>12.00</pICMS><vICMS>9.29</vICMS></CST00></ICMS></imp>
<infCTeNorm>%5<cobr><fat><nFat>8106</nFat><vOrig>77.41</vOrig></fat></cobr></infCTeNorm>
</infCte></CTe></cteProc>)")
        .arg(ide, rem, comp, id, norm);
}

class ImportacaoXmlV200 : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("18_importacao_xml.sql"));
        carregaDemo(db, QStringLiteral("91_importacao_xml_200.sql"));
        carregaDemo(db, QStringLiteral("9d_importacao_xml_200_situacoes.sql"));
        for (const char* sql : {
                 "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '04592731000124', UF = 'MS' WHERE ID_ENTIDADE = 11302",
                 "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304",
                 // The rules' start is long past: this window maps by hand all the same.
                 "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = DATE '2020-01-01'",
                 "INSERT INTO ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE (SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
                 "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, "
                 "ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1102, 'Frete Peso', 11006, 'UN', '000', 12, '003', 0, '50', 1.65, 7.6)",
                 "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, "
                 "CODIGO_SITUACAO_IPI_PARA) VALUES (1102, '053', '003')",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Created, parsed and shown as the XML-data window does it.
    Janela& abre(const QString& xml, const QString& especie = QStringLiteral("NFE")) {
        janela_.reset();
        origem_.especie = especie;
        origem_.texto = xml;
        janela_ = std::make_unique<Janela>(origem_);
        janela_->XMLDocument1 = xml;
        janela_->ExecutaWS();
        janela_->edt_Data->setDate(QDate::currentDate());
        janela_->FormShow(janela_.get());
        return *janela_;
    }
    void categoria(Janela& j, int codigo) {
        j.edt_CategoriaEntrada->setText(QString::number(codigo));
        j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
    }
    QStringList linhas(Janela& j, std::initializer_list<const char*> campos) {
        QStringList out;
        for (int i = 0; i < j.RxMemoryData.rowCount(); ++i)
            out << j.RxMemoryData.atRow(i, [&] {
                QStringList l;
                for (const char* c : campos) l << j.RxMemoryData.fieldByName(c).asString();
                return l.join(u'|');
            });
        return out;
    }
    Origem origem_;
    std::unique_ptr<Janela> janela_;
};

TEST_F(ImportacaoXmlV200, TheNFeTakesCompanyAndKindFromTheOriginAndWritesTheRecipientBack) {
    origem_.empresa = 10;
    // A key typed in the XML-data window that is not the document's.
    origem_.chave = s("50260399888777000166550010000000011000000011");
    Janela& j = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    dialogs.verify();
    EXPECT_EQ(j.objectName(), s("F_Nota_Entrada_DE_PARA_Produtos"));
    EXPECT_EQ(j.windowTitle(), s("Importação de XML"));
    EXPECT_EQ(importacaoxml::F_Nota_Entrada_DE_PARA_Produtos, &j);
    EXPECT_EQ(origem_.destinatario, s("27415863000186"));
    EXPECT_EQ(j.CodigoEmpresa, 10);
    EXPECT_EQ(TipoDocumentoXML, s("NFe"));
    // The NF-e key keeps its prefix in the header; the DANFE asks for the
    // document's digits, not for the key typed.
    EXPECT_EQ(j.ChaveAcessoNFe, s("NFe50260304592731000124550010000318701000318702"));
    EXPECT_EQ(j.nChaveAcesso, s("50260304592731000124550010000318701000318702"));
    // A 2.00 document dates itself in dEmi.
    EXPECT_EQ(j.DataEmissao, s("09/03/2026"));
    EXPECT_EQ(j.edt_DataEmi->date(), QDate(2026, 3, 9));
    EXPECT_FALSE(j.edt_DataEmi->isEnabled());
    EXPECT_EQ(j.ValorIPI, s("145.18"));
    // No automatic entry taxes, whatever the rules' start.
    EXPECT_FALSE(j.vImpostoEntradaAutomatico);
    EXPECT_TRUE(j.btnVisualizaRegrasImpostos->isHidden());
    // The entity's supplier code goes to the titles; the entity stays known.
    EXPECT_EQ(j.codFornec, 11102);
    EXPECT_EQ(j.IdEntidade, 11302);
    ASSERT_EQ(j.RxMTitulos.rowCount(), 2);
    const char* valores[] = {"1524.43", "1524.44"};
    j.RxMTitulos.first();
    for (const char* v : valores) {
        EXPECT_EQ(j.RxMTitulos.fieldByName("Valor").asDecimal(), core::Decimal::parse(QString::fromLatin1(v)));
        EXPECT_EQ(j.RxMTitulos.fieldByName("Fornecedor").asFloat(), 11102);
        EXPECT_EQ(j.RxMTitulos.fieldByName("RazaoSocial").asString(), s("Embalagens Guaicurus Ltda"));
        j.RxMTitulos.next();
    }
    EXPECT_EQ(j.pgcItens->currentWidget(), j.tabItensNota);
    EXPECT_TRUE(j.pgcItens->isTabVisible(j.pgcItens->indexOf(j.tabItensCompra)));
    EXPECT_EQ(j.pgcItens->minimumHeight(), 347);
    EXPECT_TRUE(j.grpDocReferenciados->isHidden());
    // The grid of this generation: "Valor" and "Quantidade", no net value, order or stock columns.
    EXPECT_EQ(j.cxGrid1->columnByField(s("ProdutoValor"))->caption(), s("Valor"));
    EXPECT_EQ(j.cxGrid1->columnByField(s("QuantidadeConvertida"))->caption(), s("Quantidade"));
    for (const char* c : {"ProdutoValorLiquido", "QuantidadeCompra", "UnidadeEstoque", "AgruparMaterial"})
        if (ui::GridColumn* col = j.cxGrid1->columnByField(QString::fromLatin1(c))) {
            EXPECT_FALSE(col->visible()) << c;
        }
}

// The weights of all volumes add up, as in the other windows; the last species stays.
TEST_F(ImportacaoXmlV200, ThreeVolumesAddTheirWeightsAndKeepTheLastSpecies) {
    QString xml = demo("91_nfe_200_embalagens_guaicurus.xml");
    xml.replace(s("</vol></transp>"), s("</vol><vol><esp>PALETE</esp><pesoL>0.317</pesoL><pesoB>12.003</pesoB></vol></transp>"));
    Janela& j = abre(xml);
    EXPECT_EQ(j.PesoBruto, s("206.073"));   // 150.250 + 43.820 + 12.003
    EXPECT_EQ(j.PesoLiquido, s("183.217"));  // 141.600 + 41.300 + 0.317
    EXPECT_EQ(j.EspVol, s("PALETE"));
    EXPECT_EQ(j.PlacaTransporte, s("HQR4B17"));
    EXPECT_EQ(j.UFTransportadora, s("MS"));
}

// An issuer known only by its CPF is no CNPJ to look up, even where an
// entity without a document exists.
TEST_F(ImportacaoXmlV200, AnIssuerWithACpfOnlyIsNoEntity) {
    db.exec(s("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '' WHERE ID_ENTIDADE = 11301"));
    QString xml = demo("91_nfe_200_embalagens_guaicurus.xml");
    xml.replace(s("<emit><CNPJ>04592731000124</CNPJ>"), s("<emit><CPF>52998224725</CPF>"));
    xml = comChaveDoDocumento(xml);
    origem_.texto = xml;
    janela_ = std::make_unique<Janela>(origem_);
    janela_->XMLDocument1 = xml;
    janela_->ExecutaWS();
    EXPECT_TRUE(janela_->CNPJEmitente.isEmpty());
    dialogs.expect(s("Entidade não cadastrada")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(janela_->FormShow(janela_.get()), Abort);
    dialogs.verify();
    EXPECT_FALSE(janela_->Confere);
    EXPECT_EQ(janela_->RxMTitulos.rowCount(), 0);
}

// The service taker by its code: under "toma3" or "toma03", a fourth party
// under "toma4", and the sender for anything else. Only CNPJs are read.
TEST_F(ImportacaoXmlV200, TheServiceTakerByItsCode) {
    struct Caso {
        const char *ide, *cnpj, *papel;
    } casos[] = {
        {"<toma3><toma>2</toma></toma3>", "", "Recebedor"},   // the receiver has a CPF only
        {"<toma03><toma>1</toma></toma03>", "11222333000181", "Expedidor"},
        {"<toma3><toma>3</toma></toma3>", "27415863000186", "Destinatario"},
        {"<toma3><toma>4</toma></toma3><toma4><toma>4</toma><CNPJ>44555666000199</CNPJ></toma4>", "44555666000199", "Tomador"},
        {"<toma4><toma>4</toma><CNPJ>44555666000199</CNPJ></toma4>", "44555666000199", "Tomador"},
        {"<toma3><toma>0</toma></toma3>", "04592731000124", "Remetente"},
        {"<toma3><toma></toma></toma3>", "04592731000124", "Remetente"},
        {"", "04592731000124", "Remetente"},
        {"<toma03><toma>7</toma></toma03>", "04592731000124", "Remetente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ide);
        origem_.especie = s("CTE");
        origem_.texto = cte104(QString::fromLatin1(c.ide));
        Janela j(origem_);
        j.XMLDocument1 = origem_.texto;
        j.ExecutaWS();
        EXPECT_EQ(j.CNPJEmitenteCTe, QString::fromLatin1(c.cnpj));
        EXPECT_EQ(j.CNPJTipoCTe, QString::fromLatin1(c.papel));
        EXPECT_EQ(j.CNPJEmitente, s("02467183000185"));
        EXPECT_EQ(origem_.destinatario, s("27415863000186"));
    }
}

// A CT-e key of 47 characters loses its "CTe"; the sender's paper notes come
// before its NF-e keys; without paper notes of the sender, the CT-e's own.
TEST_F(ImportacaoXmlV200, TheCTeKeyAndTheSendersDocuments) {
    const QString conhecida = s("50260304592731000124550010000318701000318702");
    db.exec(s("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, NUMERO_DOCUMENTO, SERIE, "
              "DATA_EMISSAO, TIPO_DOCUMENTO, ESPECIE) VALUES (9103001, 10, '%1', 31870, 1, DATE '2026-03-09', 0, 'NFE')")
                .arg(conhecida));
    const QString rem =
        s("<infNF><serie>1</serie><nDoc>1203</nDoc><dEmi>2026-03-01</dEmi><vNF>1533.07</vNF><mod>01</mod></infNF>"
          "<infNF><serie>2</serie><nDoc>89</nDoc><dEmi>2026-03-02</dEmi><vNF>412.93</vNF><mod>04</mod></infNF>"
          "<infNFe><chave>%1</chave></infNFe>")
            .arg(conhecida);
    Janela& j = abre(cte104(s("<toma3><toma>3</toma></toma3>"), rem), s("CTE"));
    EXPECT_EQ(j.ChaveAcessoNFe, s("50260302467183000185570010000081061000081062"));
    EXPECT_EQ(j.ChaveAcessoNFe.size(), 44);
    EXPECT_EQ(j.nChaveAcesso, j.ChaveAcessoNFe);
    EXPECT_EQ(TipoDocumentoXML, s("CTe"));
    EXPECT_FALSE(j.pgcItens->isTabVisible(j.pgcItens->indexOf(j.tabItensCompra)));
    EXPECT_EQ(j.pgcItens->minimumHeight(), 135);
    EXPECT_TRUE(j.Memo_OrdemCompraTela->isHidden());
    EXPECT_TRUE(j.cMunicipioOrigem.isEmpty());
    db::MemDataset& d = j.RxMemoryDocRelacionados;
    ASSERT_EQ(d.rowCount(), 3);
    QStringList vistas;
    for (d.first(); !d.eof(); d.next())
        vistas << QStringList{d.fieldByName("especie").asString(), d.fieldByName("Nota").asString(),
                              d.fieldByName("DataEmissao").asString(), d.fieldByName("chaveacesso").asString()}
                      .join(u'|');
    EXPECT_EQ(vistas, (QStringList{s("NF|1203|01/03/2026|"), s("NFP|89|02/03/2026|"), s("NFe|31870|09/03/2026|") + conhecida}));

    // A CT-e whose sender lists none takes the paper notes of the normal CT-e.
    Janela& k = abre(cte104(QString(), QString(), QString(), s("CTe50260302467183000185570010000081061000081062"),
                            s("<infNF><serie>3</serie><nDoc>77</nDoc><dEmi>2026-03-05</dEmi><vNF>10.01</vNF><mod>1</mod></infNF>")),
                     s("CTE"));
    ASSERT_EQ(k.RxMemoryDocRelacionados.rowCount(), 1);
    EXPECT_EQ(k.RxMemoryDocRelacionados.fieldByName("especie").asString(), s("NF"));
}

// The issuer's entity 1500 is the supplier 700: the titles and the freight
// rule get the supplier's code, not the entity's id.
TEST_F(ImportacaoXmlV200, TheEntitysSupplierCodeGoesToTheTitlesAndTheFreightRule) {
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, UF) VALUES (1500, 'Transportes Bodoquena Ltda', 1, "
             "'33444555000172', 'MS')",
             "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, CIDADE, ID_ENTIDADE, SITUACAO) "
             "VALUES (700, 'Transportes Bodoquena Ltda', '33.444.555/0001-72', 'MS', 'Bonito', 1500, 'A')",
         })
        db.exec(s(sql));
    QString xml = cte104(s("<toma3><toma>3</toma></toma3>"));
    xml.replace(s("<emit><CNPJ>02467183000185</CNPJ>"), s("<emit><CNPJ>33444555000172</CNPJ>"));
    Janela& j = abre(comChaveDoDocumento(xml), s("CTE"));
    EXPECT_EQ(j.IdEntidade, 1500);
    EXPECT_EQ(j.codFornec, 700);
    ASSERT_EQ(j.RxMTitulos.rowCount(), 1);
    EXPECT_EQ(j.RxMTitulos.fieldByName("Fornecedor").asFloat(), 700);
    EXPECT_EQ(j.RxMTitulos.fieldByName("Valor").asDecimal(), core::Decimal::parse(s("77.41")));
    EXPECT_EQ(j.Q_VerificaTransportadora.paramByName(s("CODIGO_FORNECEDOR")).value().toDouble(), 700);
}

// One row per component; the toll has no freight parameter and shows IPI
// 053, mapped under the category (053 to 003). The ICMS of layout 1.04
// (group CST00) reaches every row.
TEST_F(ImportacaoXmlV200, ACTeRowPerComponentAndIpi053WithoutAParameter) {
    Janela& j = abre(cte104(s("<toma3><toma>3</toma></toma3>"), QString(),
                            s("<Comp><xNome>FRETE PESO</xNome><vComp>70.13</vComp></Comp>"
                              "<Comp><xNome>PEDAGIO</xNome><vComp>7.28</vComp></Comp>")),
                     s("CTE"));
    categoria(j, 1102);
    EXPECT_EQ(linhas(j, {"ProdutoDescricao", "ProdutoValor", "ProdutoPara", "CfopPara", "IcmsDe", "IpiDe", "IpiPara"}),
              (QStringList{s("FRETE PESO|70,13|11006|1352|00||003"), s("PEDAGIO|7,28||1352|00|053|003")}));
    j.RxMemoryData.setRecNo(2);
    EXPECT_EQ(j.RxMemoryData.fieldByName("AliquotaIcms").asDecimal(), core::Decimal::parse(s("12")));
    EXPECT_EQ(j.RxMemoryData.fieldByName("ValorIcms").asDecimal(), core::Decimal::parse(s("9.29")));
}

// An accepted CFOP brings its nature's default IPI situation; the mapping
// comes after the CFOP, so a remembered IPI mapping is what the row keeps.
TEST_F(ImportacaoXmlV200, TheCfopsDefaultIpiThenTheMapping) {
    Janela& j = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    categoria(j, 1101);
    EXPECT_EQ(linhas(j, {"ProdutoDe", "ProdutoPara", "CfopPara", "IpiDe", "IpiPara", "CofinsPara"}),
              (QStringList{s("VAC-3040|11002|1101|50|000|50"), s("VAC-3040|11002|1101|50|000|50")}));
    j.RxMemoryData.first();
    auto muda = [&j](const char* campo, const char* valor) {
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName(campo).setAsString(QString::fromLatin1(valor));
        j.RxMemoryData.post();
    };
    muda("IpiPara", "003");
    muda("CfopPara", "1102");   // no default situation
    EXPECT_EQ(j.RxMemoryData.fieldByName("IpiPara").asString(), s("003"));
    muda("CfopPara", "1101");
    EXPECT_EQ(j.RxMemoryData.fieldByName("IpiPara").asString(), s("000"));
}

// During the mapping of a CT-e row with a freight parameter the CFOP comes
// after the parameter's IPI situation, so the CFOP's default replaces it;
// the toll's row then takes its IPI mapping (053 to 003) over the default.
TEST_F(ImportacaoXmlV200, ACTeRowsCfopDefaultReplacesTheParametersIpi) {
    db.exec(s("UPDATE ZELTA_MAT.NATUREZA_OPERACAO SET CST_PADRAO_IPI = '000' WHERE CODIGO_NATUREZA_OPERACAO = 1352"));
    Janela& j = abre(demo("91_cte_104_rota_pantanal.xml"), s("CTE"));
    categoria(j, 1102);
    EXPECT_EQ(linhas(j, {"ProdutoDescricao", "CfopPara", "IpiDe", "IpiPara"}),
              (QStringList{s("FRETE PESO|1352||000"), s("PEDAGIO|1352|053|003")}));
}

// A refused PARA code is a plain box and leaves the value it replaced.
TEST_F(ImportacaoXmlV200, ARefusedParaCodeIsABoxAndKeepsTheValue) {
    Janela& j = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    categoria(j, 1101);
    struct Caso {
        const char *campo, *valor, *mensagem, *antes;
    } casos[] = {{"CfopPara", "5101", "CFOP inválido.", "1101"},
                 {"IcmsPara", "999", "ICMS inválido.", "000"},
                 {"IpiPara", "777", "IPI inválido.", "000"},
                 {"CofinsPara", "88", "PIS/Cofins inválido.", "50"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        j.RxMemoryData.first();
        j.RxMemoryData.edit();
        dialogs.expect(s(c.mensagem)).kind(ui::DialogKind::MessageBox);
        EXPECT_THROW(j.RxMemoryData.fieldByName(c.campo).setAsString(QString::fromLatin1(c.valor)), Abort);
        dialogs.verify();
        EXPECT_EQ(j.RxMemoryData.fieldByName(c.campo).asString(), QString::fromLatin1(c.antes));
        j.RxMemoryData.cancel();
    }
}

// The second item of the demo NF-e changed by `de` -> `para` (the first stays as it is).
QString segundoItem(const char* de, const char* para) {
    QString xml = demo("91_nfe_200_embalagens_guaicurus.xml");
    const qsizetype inicio = xml.indexOf(QStringLiteral("<det nItem=\"2\">"));
    const qsizetype fim = xml.indexOf(QStringLiteral("</det>"), inicio);
    QString item = xml.mid(inicio, fim - inicio);
    EXPECT_TRUE(item.contains(QString::fromLatin1(de))) << de;
    item.replace(QString::fromLatin1(de), QString::fromLatin1(para));
    return xml.replace(inicio, fim - inicio, item);
}

// A remembered PARA code that no longer passes its check stops the mapping
// at that item with the check's box: the first item's row stays, nothing is
// left half built, and once the code is mended the category builds both.
TEST_F(ImportacaoXmlV200, ARememberedCodeThatFailsItsCheckStopsTheMappingAtThatItem) {
    struct Caso {
        const char *nome, *de, *para, *lembrado, *corrigido, *mensagem, *legenda;
    } casos[] = {
        {"CFOP", "<CFOP>5101</CFOP>", "<CFOP>5102</CFOP>",
         "UPDATE ZELTA_MAT.DEPARA_NATUREZA_OPERACAO SET CODIGO_NATUREZA_OPERACAO_PARA = 5102 "
         "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND CODIGO_NATUREZA_OPERACAO_DE = 5102",
         "UPDATE ZELTA_MAT.DEPARA_NATUREZA_OPERACAO SET CODIGO_NATUREZA_OPERACAO_PARA = 1102 "
         "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND CODIGO_NATUREZA_OPERACAO_DE = 5102",
         "CFOP inválido.", "CFOP"},
        {"ICMS", "<orig>0</orig><CST>00</CST>", "<orig>1</orig><CST>00</CST>",
         "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) "
         "VALUES (1101, '100', '999')",
         "UPDATE ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA SET CODIGO_ST_PARA = '000' WHERE CODIGO_ST_DE = '100'",
         "ICMS inválido.", "ICMS"},
        {"IPI", "<IPITrib><CST>50</CST>", "<IPITrib><CST>99</CST>",
         "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, "
         "CODIGO_SITUACAO_IPI_PARA) VALUES (1101, '099', '777')",
         "UPDATE ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI SET CODIGO_SITUACAO_IPI_PARA = '003' WHERE CODIGO_SITUACAO_IPI_DE = '099'",
         "IPI inválido.", "IPI"},
        {"PIS/COFINS", "<COFINSAliq><CST>01</CST>", "<COFINSAliq><CST>49</CST>",
         "UPDATE ZELTA_MAT.DEPARA_ST_PIS_COFINS SET CODIGO_ST_PIS_COFINS_PARA = '88' "
         "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND CODIGO_ST_PIS_COFINS_DE = '49'",
         "UPDATE ZELTA_MAT.DEPARA_ST_PIS_COFINS SET CODIGO_ST_PIS_COFINS_PARA = '98' "
         "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND CODIGO_ST_PIS_COFINS_DE = '49'",
         "PIS/Cofins inválido.", "PIS/Cofins"},
    };
    const QString primeiro = s("VAC-3040|EMBALAGEM VACUO 30X40 LOTE 2611|11002|1101|000|000|50");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.lembrado));
        Janela& j = abre(segundoItem(c.de, c.para));
        dialogs.expect(s(c.mensagem)).kind(ui::DialogKind::MessageBox);
        EXPECT_THROW(categoria(j, 1101), Abort);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().last().caption, s(c.legenda));
        dialogs.verify();
        const QStringList campos = linhas(j, {"ProdutoDe", "ProdutoDescricao", "ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"});
        EXPECT_EQ(campos, QStringList{primeiro});
        EXPECT_EQ(j.RxMemoryData.state(), db::State::Browse) << "no half-built row is left pending";
        // Each case mends what it spoiled: the category is tried again and both items map silently.
        db.exec(QString::fromUtf8(c.corrigido));
        categoria(j, 1101);
        EXPECT_EQ(j.RxMemoryData.rowCount(), 2);
        EXPECT_EQ(linhas(j, {"ProdutoDe", "ProdutoDescricao", "ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}).first(),
                  primeiro);
    }
}

// A CT-e component whose remembered code fails stops there too: the rows
// before it stay and the one being built is dropped, not left pending.
TEST_F(ImportacaoXmlV200, ACTeComponentWithAFailingRememberedCodeStopsThere) {
    db.exec(s("UPDATE ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI SET CODIGO_SITUACAO_IPI_PARA = '777' "
              "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1102 AND CODIGO_SITUACAO_IPI_DE = '053'"));
    Janela& j = abre(demo("91_cte_104_rota_pantanal.xml"), s("CTE"));
    dialogs.expect(s("IPI inválido.")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(categoria(j, 1102), Abort);
    dialogs.verify();
    EXPECT_EQ(linhas(j, {"ProdutoDescricao", "CfopPara", "IpiPara"}), QStringList{s("FRETE PESO|1352|003")});
    EXPECT_EQ(j.RxMemoryData.state(), db::State::Browse);
    EXPECT_TRUE(salvaArtefato(j, s("TF_Nota_Entrada_DE_PARA_Produtos_mapeamento_interrompido.png")));
}

// In an NF-e row the IPI mapping comes after the CFOP: it replaces the
// nature's default IPI situation, or empties it when there is no mapping.
TEST_F(ImportacaoXmlV200, TheIpiMappingReplacesOrEmptiesTheCfopsDefault) {
    db.exec(s("UPDATE ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI SET CODIGO_SITUACAO_IPI_PARA = '003' "
              "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 AND CODIGO_SITUACAO_IPI_DE = '050'"));
    Janela& j = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    categoria(j, 1101);
    EXPECT_EQ(linhas(j, {"CfopPara", "IpiDe", "IpiPara"}), (QStringList{s("1101|50|003"), s("1101|50|003")}));
    db.exec(s("DELETE FROM ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101 "
              "AND CODIGO_SITUACAO_IPI_DE = '050'"));
    Janela& k = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    categoria(k, 1101);
    EXPECT_EQ(linhas(k, {"CfopPara", "IpiDe", "IpiPara"}), (QStringList{s("1101|50|"), s("1101|50|")}));
}

// A title's supplier code that names nobody is a plain box; the code stays typed.
TEST_F(ImportacaoXmlV200, ATitlesUnknownSupplierIsABox) {
    Janela& j = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    j.RxMTitulos.first();
    j.RxMTitulos.edit();
    dialogs.expect(s("Fornecedor não existe!")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j.RxMTitulos.fieldByName("Fornecedor").setAsInteger(99999), Abort);
    dialogs.verify();
    EXPECT_EQ(j.RxMTitulos.fieldByName("RazaoSocial").asString(), s("Embalagens Guaicurus Ltda"));
    j.RxMTitulos.cancel();
}

// The mended exit: another category is checked and builds the rows again.
TEST_F(ImportacaoXmlV200, CategoryAThenBBuildsTheRowsAgain) {
    Janela& j = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    categoria(j, 1101);
    EXPECT_EQ(linhas(j, {"CfopPara"}), (QStringList{s("1101"), s("1101")}));
    categoria(j, 1104);
    EXPECT_EQ(j.FSeqCategoriaEntrada.toInt(), 1104);
    EXPECT_EQ(linhas(j, {"CfopPara", "IpiPara"}), (QStringList{s("|"), s("|")}));
    dialogs.expect(s("Categoria de entrada não cadastrada")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(categoria(j, 7779), Abort);
    dialogs.verify();
    EXPECT_EQ(j.FSeqCategoriaEntrada.toInt(), 1104);
    EXPECT_EQ(j.RxMemoryData.rowCount(), 2);
}

// The "Itens Compra" page lists the items of the orders in the memo; a line
// is one bound value, and clearing the memo empties the page.
TEST_F(ImportacaoXmlV200, TheOrderItemsPageFollowsTheMemo) {
    Janela& j = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    EXPECT_EQ(j.qryItensCompra.rowCount(), 0);
    j.Memo_OrdemCompra << s("2026/9103001") << s("  ") << s("2026/9103001' OR '1' = '1");
    j.atualizaItensCompra();
    ASSERT_EQ(j.qryItensCompra.rowCount(), 1);
    EXPECT_EQ(j.qryItensCompra.fieldByName("ORDEM_COMPRA").asString(), s("2026/9103001"));
    EXPECT_EQ(j.qryItensCompra.fieldByName("DESCRICAO_MATERIAL").asString(), s("EMBALAGEM A VÁCUO 30X40 CM"));
    EXPECT_EQ(j.qryItensCompra.fieldByName("VALOR_TOTAL").asDecimal(), core::Decimal::parse(s("2997.36")));
    EXPECT_EQ(j.qryItensCompra.fieldByName("CODIGO_UNIDADE_MEDIDA").asString(), s("MI"));
    j.B_LimpaOCClick(j.B_LimpaOC);
    EXPECT_EQ(j.qryItensCompra.rowCount(), 0);
}

// The XML-data window's registry opens this window for layout 2.00 and 1.04.
TEST_F(ImportacaoXmlV200, TheRegistryOpensItForTheFirstGeneration) {
    EXPECT_TRUE(DeParaXmlDisponivel(GeracaoDeParaXml::NFe200CTe104));
    origem_.especie = s("CTE");
    origem_.texto = demo("91_cte_104_rota_pantanal.xml");
    std::unique_ptr<JanelaDeParaXml> d = CriaDeParaXml(GeracaoDaVersaoXml(s("CTE"), s("1.04")), origem_, nullptr);
    auto* j = dynamic_cast<Janela*>(d->Janela());
    ASSERT_NE(j, nullptr);
    d->ExecutaWS();
    EXPECT_EQ(d->CNPJEmitente(), s("02467183000185"));
    EXPECT_EQ(origem_.destinatario, s("27415863000186"));
    EXPECT_EQ(j->CNPJTipoCTe, s("Destinatario"));
    EXPECT_EQ(j->nChaveAcesso, s("50260302467183000185570010000081051000081057"));
}

// The demo documents, mapped, keep their pictures.
TEST_F(ImportacaoXmlV200, TheDemoDocumentsMappedKeepTheirPictures) {
    Janela& j = abre(demo("91_nfe_200_embalagens_guaicurus.xml"));
    j.resize(1280, 760);
    j.show();
    categoria(j, 1101);
    ASSERT_EQ(j.RxMemoryData.rowCount(), 2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(salvaArtefato(j, s("TF_Nota_Entrada_DE_PARA_Produtos_demo.png")));
    j.Memo_OrdemCompra << s("2026/9103001");
    j.atualizaItensCompra();
    j.pgcItens->setCurrentWidget(j.tabItensCompra);
    QCoreApplication::processEvents();
    EXPECT_TRUE(salvaArtefato(j, s("TF_Nota_Entrada_DE_PARA_Produtos_itens_compra.png")));
    j.close();

    Janela& c = abre(demo("91_cte_104_rota_pantanal.xml"), s("CTE"));
    c.resize(1280, 760);
    c.show();
    categoria(c, 1102);
    EXPECT_EQ(linhas(c, {"ProdutoDescricao", "IpiDe", "IpiPara"}), (QStringList{s("FRETE PESO||003"), s("PEDAGIO|053|003")}));
    EXPECT_EQ(c.CNPJTipoCTe, s("Destinatario"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(salvaArtefato(c, s("TF_Nota_Entrada_DE_PARA_Produtos_cte_demo.png")));
}

} // namespace
} // namespace zelta::test
