// The NF-e 3.10 / CT-e 2.00 import window: its loading through FormShow
// (volumes, titles without advances, the paper notes and NF-e records of a
// CT-e), its ICMS reader without reductions, and the grid's checks as this
// generation makes them (units as typed, the CFOP rule by the first digit,
// boxes after the document number, the orders memo bound into the SQL).
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/incoming/OrigemXmlTeste.h"
#include "tests/support/DocumentoFornecedorTeste.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_FabricaDeParaXml.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/ui/NumberText.h"
#include "platform/core/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Xml.h"

#include <QCoreApplication>
#include <QFile>

namespace zelta::test {
namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

// An NF-e 3.10 of Salinas Pantanal: two items, two volumes, two instalments.
QString nfe310(const QString& vol = QStringLiteral("<vol><esp>SACO</esp><pesoL>9.000</pesoL><pesoB>10.000</pesoB></vol>"
                                                   "<vol><esp>FARDO</esp><pesoL>19.000</pesoL><pesoB>20.000</pesoB></vol>")) {
    // The amounts agree with each other, so a change to one means changing the rest: items 100.52
    // + 200.70 make vProd and vNF 301.22, and the two instalments of 150.61 add up to the same. An
    // empty vol leaves a transp that holds nothing but modFrete.
    NFeTeste n;
    n.versao = QStringLiteral("3.10");
    // The key carries the other identifying data in its digits: state 50, year and month 2603, the
    // issuer's CNPJ 03154872000100, model 55, series 001 and number 000048310. Changing the
    // number, date or issuer means changing the key too.
    n.chave = QStringLiteral("50260303154872000100550010000483101000483109");
    n.numero = QStringLiteral("48310");
    n.dhEmi = QStringLiteral("2026-03-04T09:00:00-04:00");
    ItemNFeTeste grosso = ItemNFeTeste::de(QStringLiteral("SG25"), QStringLiteral("SAL GROSSO MOIDO SACO 25KG"),
                                           QStringLiteral("SC"), QStringLiteral("4.0000"), QStringLiteral("25.1300"),
                                           QStringLiteral("100.52"));
    // A reduced ICMS base: 100.52 less 33.33% gives 67.02, and 17% of that is 11.39. PIS and
    // COFINS stay on the full 100.52, giving 1.66 and 7.64, so a reader that takes the wrong base
    // shows up in the values.
    grosso.imposto = QStringLiteral(
        "<ICMS><ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>67.02</vBC>"
        "<pICMS>17.00</pICMS><vICMS>11.39</vICMS></ICMS20></ICMS><PIS><PISAliq><CST>01</CST><vBC>100.52</vBC>"
        "<pPIS>1.65</pPIS><vPIS>1.66</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>100.52</vBC>"
        "<pCOFINS>7.60</pCOFINS><vCOFINS>7.64</vCOFINS></COFINSAliq></COFINS>");
    // The unit is in lower case on purpose for the tests of units taken as typed: the fixture
    // registers "FD", and this generation does not treat "fd" as the same code.
    ItemNFeTeste refinado = ItemNFeTeste::de(QStringLiteral("SR01"), QStringLiteral("SAL REFINADO IODADO FARDO 30X1KG"),
                                             QStringLiteral("fd"), QStringLiteral("10.0000"), QStringLiteral("20.0700"),
                                             QStringLiteral("200.70"));
    // Unlike the first item, this one has a full base (17% of 200.70 is 34.12) and PIS/COFINS
    // groups that carry a situation code without base, rate or value.
    refinado.imposto = icms00(QStringLiteral("200.70"), QStringLiteral("34.12"), QStringLiteral("17.00")) +
                       QStringLiteral("<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT>"
                                      "</COFINS>");
    n.dets = grosso.det(n.versao, 1) + refinado.det(n.versao, 2);
    n.total = totaisNFe(n.versao, {{QStringLiteral("vProd"), QStringLiteral("301.22")},
                                   {QStringLiteral("vNF"), QStringLiteral("301.22")}});
    n.transp = QStringLiteral("<modFrete>0</modFrete>") + vol;
    n.cobr = QStringLiteral("<fat><nFat>48310</nFat></fat><dup><nDup>001</nDup><dVenc>2026-04-03</dVenc><vDup>150.61"
                            "</vDup></dup><dup><nDup>002</nDup><dVenc>2026-05-03</dVenc><vDup>150.61</vDup></dup>");
    return n.texto();
}

// A CT-e 2.00 of Transportes Rota do Pantanal with that infDoc and that fat.
QString cte200(const QString& docs, const QString& fat) {
    // The two-argument arg() fills both places in one pass, so a percent sign inside docs is not
    // taken for a place of fat. The amounts differ by origin: 437.19 is the total and 401.07 the
    // freight component, which lets a test tell where a title's value came from.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="2.00"><CTe><infCte Id="CTe50260302467183000185570010000077421000077426" versao="2.00">
<ide><cUF>50</cUF><CFOP>6353</CFOP><nCT>7742</nCT><serie>1</serie><dhEmi>2026-03-06T08:00:00</dhEmi>
<cMunIni>5002704</cMunIni><UFIni>MS</UFIni><cMunFim>3550308</cMunFim><UFFim>SP</UFFim></ide>
<emit><CNPJ>02467183000185</CNPJ><xNome>Transportes Rota do Pantanal Ltda</xNome></emit>
<dest><CNPJ>27415863000186</CNPJ></dest>
<vPrest><vTPrest>437.19</vTPrest><vRec>437.19</vRec><Comp><xNome>FRETE PESO</xNome><vComp>401.07</vComp></Comp></vPrest>
<imp><ICMS><ICMS00><CST>00</CST><vBC>437.19</vBC><pICMS>12.00</pICMS><vICMS>52.46</vICMS></ICMS00></ICMS></imp>
<infCTeNorm><infDoc>%1</infDoc><cobr><fat>%2</fat></cobr></infCTeNorm>
</infCte></CTe></cteProc>)")
        .arg(docs, fat);
}

// Base of most tests here: it ties the suppliers of the test database to the issuers of nfe310()
// and cte200(), and holds the window under test so that a test can still look at it after its
// loading has thrown.
class ImportacaoXmlV310 : public NotaEntradaTest {
protected:
    // The base data and the demo notes come first because the updates below need their rows. The
    // two CNPJ updates make the issuers findable: 03154872000100 leads to supplier 11101 and
    // 02467183000185 to 11104. The NULL start date leaves automatic entry taxes unset until a test
    // gives one. For material 11002 one FD counts as 30, which the unit test turns from 10 into
    // 300.
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        for (const char* sql : {
                 "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '03154872000100', UF = 'MS' WHERE ID_ENTIDADE = 11301",
                 "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304",
                 "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL",
                 "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'KG', 'QUILOGRAMA' FROM DUAL "
                 "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'KG')",
                 "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'FD', 'FARDO' FROM DUAL "
                 "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'FD')",
                 "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
                 "VALUES (11002, 'FD', 30)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Created and parsed as the XML-data window does it; shown, which loads it.
    Janela& abre(const QString& xml, const QString& especie = QStringLiteral("NFE")) {
        // A new window replaces the one held before, so a reference returned by an earlier call is
        // dead once abre() runs again. The member is assigned before anything can throw, which
        // keeps the window reachable through janela_ when the loading aborts.
        janela_ = std::make_unique<Janela>();
        janela_->CodigoEmpresa = 10;
        janela_->UfEmpresa = QStringLiteral("MS");
        janela_->nEspecie = especie;
        janela_->XMLDocument1 = xml;
        // The company, its state, the species and the text must be in place before the parse, and
        // the parse must come before FormShow, which builds titles and related documents from it.
        janela_->ExecutaWS(especie);
        // The handler is called directly and the window is not put on screen. The tests therefore
        // ask isHidden(), which tells whether a widget was hidden explicitly, and not isVisible(),
        // which would be false for every child here.
        janela_->FormShow(janela_.get());
        return *janela_;
    }
    // One item row of the document's CFOP, already loaded (the checks on).
    void linha(Janela& j, const QString& cfopDe, const QString& material = {}) {
        // The checks are off while the row is filled and posted, so a value that a test wants to
        // examine later raises no message here. They are on again at the end, and the new row
        // stays the current one for the test to edit.
        j.Confere = false;
        j.RxMemoryData.append();
        j.RxMemoryData.fieldByName("CfopDe").setAsString(cfopDe);
        j.RxMemoryData.fieldByName("UnidadeMedida").setAsString(QStringLiteral("fd"));
        j.RxMemoryData.fieldByName("ProdutoQtde").setAsFloat(10);
        // Without a material the field is left untouched, which gives the revalidation test its
        // row with nothing to keep.
        if (!material.isEmpty()) j.RxMemoryData.fieldByName("ProdutoPara").setAsString(material);
        j.RxMemoryData.post();
        j.Confere = true;
    }
    std::unique_ptr<Janela> janela_;
};

// The window is built without parsing or showing, so whatever holds here was set by the
// constructor.
TEST_F(ImportacaoXmlV310, Opening_TheWindowIsTheMiddleGenerationAndLeavesTheBatchFlag) {
    ImportacaoEmLote = true;
    Janela j;
    EXPECT_TRUE(ImportacaoEmLote);   // only a 4.00 window clears it
    // The flag is global to the process. It is put back before the remaining checks so that a
    // failure among them cannot leave batch mode on for the tests that follow.
    ImportacaoEmLote = false;
    EXPECT_EQ(j.objectName(), QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"));
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo, &j);
    // Neither the 4.00 window's source-document panels nor its extra columns.
    for (QWidget* w : std::initializer_list<QWidget*>{j.gbOrdemCompra, j.gbBoletimOcorrencia, j.gbOrdemCompraAnimais,
                                                      j.gbContratoDespesas})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // It is the grid column that is missing, not necessarily the data: the demo test below still
    // reads a ReducaoIcms field from the item table.
    for (const char* c : {"NotaRemessa", "QtdeCxPc", "ReducaoIcms", "FORMATO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"})
        EXPECT_EQ(j.cxGrid1->columnByField(QString::fromLatin1(c)), nullptr) << c;
    EXPECT_FALSE(j.cxGrid1->bands().contains(QStringLiteral("ICMS ST")));
    EXPECT_EQ(j.cxGrid1->bands(), (QStringList{QStringLiteral("Itens"), QStringLiteral("Material"), QStringLiteral("CFOP"),
                                               QStringLiteral("ICMS"), QStringLiteral("IPI"), QStringLiteral("PIS/COFINS")}));
    // The clerk cannot type in the on-screen memo. The order lines live in Memo_OrdemCompra, and
    // the tests further down set that list directly.
    EXPECT_FALSE(j.Memo_OrdemCompraTela->isEnabled());
}

TEST_F(ImportacaoXmlV310, Loading_NFeVolumesAddUpAndTitlesComeWholeWithoutAskingForAdvances) {
    // An open advance of the supplier: this generation neither asks nor offsets it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, ORIGEM, "
                           "VALOR, NUMERO_TITULO, DATA_VENCIMENTO, SITUACAO_APROVACAO) VALUES (9103001, 11101, 10, 'A', 77.31, "
                           "'AD-1', TRUNC(SYSDATE), 'A')"));
    Janela& j = abre(nfe310());
    dialogs.verify();
    EXPECT_EQ(j.NumeroNota, QStringLiteral("48310"));
    EXPECT_EQ(j.edt_DataEmi->date(), QDate(2026, 3, 4));
    EXPECT_EQ(j.codigo_fornecedor, 11101);
    // 10 + 20 kg gross and 9 + 19 kg net: the invoice weighs all its volumes.
    EXPECT_EQ(j.PesoBruto, QStringLiteral("30"));
    EXPECT_EQ(j.PesoLiquido, QStringLiteral("28"));
    // Weights add up but the kind of volume does not: SACO comes first and FARDO last, and the
    // last one stands.
    EXPECT_EQ(j.EspVol, QStringLiteral("FARDO"));
    EXPECT_EQ(j.nValotTotalNF, core::Decimal::parse(QStringLiteral("301.22")));
    ASSERT_EQ(j.RxMTitulos.rowCount(), 2);
    for (j.RxMTitulos.first(); !j.RxMTitulos.eof(); j.RxMTitulos.next()) {
        // Both titles keep the 150.61 of the document. Had the open advance of 77.31 been offset,
        // a value would be lower or an Adiantamento filled.
        EXPECT_EQ(j.RxMTitulos.fieldByName("Valor").asDecimal(), core::Decimal::parse(QStringLiteral("150.61")));
        EXPECT_EQ(j.RxMTitulos.fieldByName("Adiantamento").asInteger(), 0);
    }
    EXPECT_TRUE(j.UfDestinatario.isEmpty());   // not read by this generation
    EXPECT_TRUE(j.Confere);
    // The global takes the spelling "NFe", although the species handed to the window was "NFE"; a
    // comparison with it must mind the case.
    EXPECT_EQ(TipoDocumentoXML, QStringLiteral("NFe"));
    for (QWidget* w : std::initializer_list<QWidget*>{j.Label2, j.Memo_OrdemCompraTela, j.B_OrdemCompra, j.B_LimpaOC, j.btnPreview})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(j.grpDocReferenciados->isHidden());
    EXPECT_EQ(j.cxGrid1->minimumHeight(), 262);
    // The rates show two decimals here, PIS and COFINS too.
    EXPECT_EQ(j.RxMemoryData.fieldByName("AliquotaPis").displayFormat(), ui::valueMask(ui::ValueKind::Percent));

    // A single volume leaves its own values; none leaves them empty.
    Janela& um = abre(nfe310(QStringLiteral("<vol><esp>CAIXA</esp><pesoL>40.125</pesoL><pesoB>42.500</pesoB></vol>")));
    // The weights are kept as text with trailing zeros dropped: 42.500 is read as "42.5", while
    // 40.125 keeps its three decimals. From here on j refers to a window that has been replaced
    // and must not be used.
    EXPECT_EQ(um.PesoBruto, QStringLiteral("42.5"));
    EXPECT_EQ(um.PesoLiquido, QStringLiteral("40.125"));
    Janela& nenhum = abre(nfe310(QString()));
    EXPECT_TRUE(nenhum.PesoBruto.isEmpty());
    EXPECT_TRUE(nenhum.EspVol.isEmpty());
}

TEST_F(ImportacaoXmlV310, Loading_CTePaperNotesByModelAndNFeKeysFromTheNFeRecordsOnly) {
    // The first key is that of nfe310() and gets a record in company 10. The second gets one in
    // company 20 alone, so a lookup that forgot the company would find it and fill in number 1 and
    // series 9.
    const QString conhecida = QStringLiteral("50260303154872000100550010000483101000483109");
    const QString desconhecida = QStringLiteral("50260311222333000181550020000099991000099994");
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, NUMERO_DOCUMENTO, "
                           "SERIE, DATA_EMISSAO, TIPO_DOCUMENTO, ESPECIE) VALUES (9103001, 10, '%1', 48310, 1, "
                           "TO_DATE('04/03/2026', 'DD/MM/YYYY'), 0, 'NFE')")
                .arg(conhecida));
    // The same key in another company's records is not this company's note.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, NUMERO_DOCUMENTO, "
                           "SERIE) VALUES (9103002, 20, '%1', 1, 9)")
                .arg(desconhecida));
    // Three notes without a key, each with another model: 01, a 4 written without its leading
    // zero, and 55, which is no paper model. The last shows what happens to a model that has no
    // species of its own.
    const QString papel =
        QStringLiteral("<infNF><serie>1</serie><nDoc>1201</nDoc><dEmi>2026-03-01</dEmi><vNF>1533.07</vNF><mod>01</mod></infNF>"
                       "<infNF><serie>2</serie><nDoc>88</nDoc><dEmi>2026-03-02</dEmi><vNF>412.90</vNF><mod>4</mod></infNF>"
                       "<infNF><serie>3</serie><nDoc>5501</nDoc><dEmi>2026-03-03</dEmi><vNF>99.99</vNF><mod>55</mod></infNF>");
    Janela& j = abre(cte200(papel, QStringLiteral("<nFat>7742</nFat><vOrig>437.19</vOrig>")), QStringLiteral("CTE"));
    db::MemDataset& d = j.RxMemoryDocRelacionados;
    // Expected rows in document order. The date is turned from 2026-03-01 into 01/03/2026, whereas
    // value, series and model stay as text exactly as written, so "412.90" keeps its final zero.
    // Model 55 leaves the species empty but its row is still listed.
    struct Linha {
        const char *especie, *mod, *serie, *data, *valor;
        int nota;
    } esperadas[] = {{"NF", "01", "1", "01/03/2026", "1533.07", 1201},
                     {"NFP", "4", "2", "02/03/2026", "412.90", 88},
                     {"", "55", "3", "03/03/2026", "99.99", 5501}};
    // The loop below steps through the table by the expected rows without asking for its end, so a
    // wrong count has to stop the test here.
    ASSERT_EQ(d.rowCount(), 3);
    d.first();
    for (const Linha& l : esperadas) {
        SCOPED_TRACE(l.mod);
        EXPECT_TRUE(d.fieldByName("chaveacesso").asString().isEmpty());
        EXPECT_EQ(d.fieldByName("especie").asString(), QString::fromLatin1(l.especie));
        EXPECT_EQ(d.fieldByName("Mod").asString(), QString::fromLatin1(l.mod));
        EXPECT_EQ(d.fieldByName("serie").asString(), QString::fromLatin1(l.serie));
        EXPECT_EQ(d.fieldByName("DataEmissao").asString(), QString::fromLatin1(l.data));
        EXPECT_EQ(d.fieldByName("Valor").asString(), QString::fromLatin1(l.valor));
        EXPECT_EQ(d.fieldByName("Nota").asInteger(), l.nota);
        d.next();
    }
    // A CT-e of this generation: states not read, a lower item grid, no orders memo.
    EXPECT_TRUE(j.UFIni.isEmpty());
    // The document does state MS and SP, so the empty fields come from not reading them and not
    // from missing data. The destination municipality, 3550308 from cMunFim, is read all the same.
    EXPECT_TRUE(j.UFFim.isEmpty());
    EXPECT_EQ(j.cMunicipioDestino, QStringLiteral("3550308"));
    // The CT-e grid is 135 high against 262 for an NF-e, where the group of related documents is
    // hidden; here that group is shown.
    EXPECT_EQ(j.cxGrid1->minimumHeight(), 135);
    for (QWidget* w : std::initializer_list<QWidget*>{j.Label2, j.Memo_OrdemCompraTela, j.B_OrdemCompra, j.B_LimpaOC, j.btnPreview})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(j.grpDocReferenciados->isHidden());

    // The NF-e keys: the company's record gives its number, series and date;
    // an unknown key keeps only itself, with nothing marking it.
    Janela& k = abre(cte200(QStringLiteral("<infNFe><chave>%1</chave></infNFe><infNFe><chave>%2</chave></infNFe>")
                                .arg(conhecida, desconhecida),
                            QStringLiteral("<nFat>7742</nFat><vOrig>437.19</vOrig>")),
                     QStringLiteral("CTE"));
    db::MemDataset& e = k.RxMemoryDocRelacionados;
    ASSERT_EQ(e.rowCount(), 2);
    e.first();
    EXPECT_EQ(e.fieldByName("chaveacesso").asString(), conhecida);
    EXPECT_EQ(e.fieldByName("Nota").asInteger(), 48310);
    EXPECT_EQ(e.fieldByName("serie").asString(), QStringLiteral("1"));
    // The full date can come from the company's record alone, since the digits of the key hold no
    // more than year and month.
    EXPECT_EQ(e.fieldByName("DataEmissao").asString(), QStringLiteral("04/03/2026"));
    EXPECT_EQ(e.fieldByName("especie").asString(), QStringLiteral("NFe"));
    EXPECT_EQ(e.fieldByName("Mod").asString(), QStringLiteral("NFe"));
    e.next();
    EXPECT_EQ(e.fieldByName("chaveacesso").asString(), desconhecida);
    EXPECT_EQ(e.fieldByName("especie").asString(), QStringLiteral("NFe"));
    EXPECT_EQ(e.fieldByName("Mod").asString(), QStringLiteral("NFe"));
    // The digits of this key spell series 002 and number 9999, yet neither is taken from there:
    // without a record of the company, number, series and date stay empty. The species and model
    // above are still set, as they do not depend on the record.
    EXPECT_TRUE(e.fieldByName("Nota").isNull());
    EXPECT_TRUE(e.fieldByName("serie").asString().isEmpty());
    EXPECT_TRUE(e.fieldByName("DataEmissao").asString().isEmpty());
    EXPECT_EQ(e.fieldByName("NotaNaoEncontrada").asInteger(), 0);
}

TEST_F(ImportacaoXmlV310, Loading_ACTeTitleWithoutVOrigKeepsAnEmptyValue) {
    // The invoice group has vLiq but no vOrig. The title is created all the same, and its value is
    // taken neither from vLiq nor from the total of 437.19.
    Janela& j = abre(cte200(QString(), QStringLiteral("<nFat>7742</nFat><vLiq>437.19</vLiq>")), QStringLiteral("CTE"));
    ASSERT_EQ(j.RxMTitulos.rowCount(), 1);
    j.RxMTitulos.first();
    // No fallback to the prestation's first component (401.07).
    EXPECT_TRUE(j.RxMTitulos.fieldByName("Valor").isNull());
    // The title takes its number from nFat and, as the document gives no due date, falls due on
    // the day of issue, 06/03/2026.
    EXPECT_EQ(j.RxMTitulos.fieldByName("NumeroDuplicata").asString(), QStringLiteral("7742"));
    EXPECT_EQ(j.RxMTitulos.fieldByName("DataVencimento").asDateTime().date(), QDate(2026, 3, 6));
    EXPECT_EQ(j.RxMTitulos.fieldByName("Aprovado").asInteger(), 0);
    EXPECT_EQ(j.RxMTitulos.fieldByName("Fornecedor").asInteger(), 11104);
}

TEST_F(ImportacaoXmlV310, Loading_AnIssuerWithoutEntityStopsBeforeTheTitles) {
    // The issuer's CNPJ is swapped for one that no entity carries. It is also part of the access
    // key, which is why the changed text goes through comChaveDoDocumento before it is opened.
    QString xml = nfe310();
    xml.replace(QStringLiteral("<CNPJ>03154872000100</CNPJ>"), QStringLiteral("<CNPJ>11222333000181</CNPJ>"));
    dialogs.expect(QStringLiteral("Entidade não cadastrada"));
    EXPECT_THROW(abre(comChaveDoDocumento(xml)), Abort);
    dialogs.verify();
    // janela_ still holds the window although abre() threw. No titles and Confere still off show
    // that the loading stopped midway, before the step that turns the grid's checks on.
    EXPECT_EQ(janela_->RxMTitulos.rowCount(), 0);
    EXPECT_FALSE(janela_->Confere);
}

TEST_F(ImportacaoXmlV310, IcmsReaderOfThisGenerationIgnoresTheBaseReductions) {
    QDomDocument doc;
    // The group has both reductions, 41.18 on the own base and 10.00 on the ST base, and all
    // values differ, so a field filled from the wrong tag is noticed.
    ASSERT_TRUE(doc.setContent(QStringLiteral("<ICMS><ICMS70><orig>0</orig><CST>70</CST><pRedBC>41.18</pRedBC><vBC>264.69</vBC>"
                                              "<pICMS>17.00</pICMS><vICMS>45.00</vICMS><pRedBCST>10.00</pRedBCST>"
                                              "<vBCST>12.34</vBCST><pICMSST>18.00</pICMSST><vICMSST>2.22</vICMSST></ICMS70></ICMS>")));
    const auto r = Janela::retornaIcmsItemNFe(doc.documentElement());
    // The situation is the origin digit followed by the CST: 0 and 70 give "070".
    EXPECT_EQ(r.cst, QStringLiteral("070"));
    EXPECT_EQ(r.aliquota, QStringLiteral("17.00"));
    EXPECT_EQ(r.base, QStringLiteral("264.69"));
    EXPECT_EQ(r.valor, QStringLiteral("45.00"));
    EXPECT_EQ(r.baseST, QStringLiteral("12.34"));
    EXPECT_EQ(r.valorST, QStringLiteral("2.22"));
    EXPECT_TRUE(r.reducao.isEmpty());
    // Empty text is the sign of a reduction not read. The same element goes through the other
    // reader next, which proves that the tags are there to be found.
    EXPECT_TRUE(r.reducaoST.isEmpty());
    // The 4.00 window reads them from the same group.
    const auto q = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::retornaIcmsItemNFe(doc.documentElement());
    EXPECT_EQ(q.reducao, QStringLiteral("41.18"));
    EXPECT_EQ(q.reducaoST, QStringLiteral("10.00"));
}

TEST_F(ImportacaoXmlV310, AutomaticTaxStateIsTheOneOfTheEntryDateAtTheShowing) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/03/2026', 'DD/MM/YYYY')"));
    // The steps of abre() are written out here because the entry date has to be set between the
    // parse and FormShow, the moment at which the tax state is decided.
    janela_ = std::make_unique<Janela>();
    Janela& j = *janela_;
    j.CodigoEmpresa = 10;
    j.nEspecie = QStringLiteral("NFE");
    j.XMLDocument1 = nfe310();
    j.ExecutaWS(j.nEspecie);
    // Two days before the rules start on 01/03/2026, so the showing leaves them off. The date
    // typed later, 10/03, is past the start, and would turn them on if the state were worked out
    // again on each change.
    j.edt_Data->setDate(QDate(2026, 2, 27));
    j.FormShow(&j);
    EXPECT_FALSE(j.vImpostoEntradaAutomatico);
    // A later date typed afterwards does not switch the rules on.
    j.edt_Data->setDate(QDate(2026, 3, 10));
    EXPECT_FALSE(j.vImpostoEntradaAutomatico);
    EXPECT_TRUE(j.btnVisualizaRegrasImpostos->isHidden());
}

TEST_F(ImportacaoXmlV310, Units_AreComparedAsTyped) {
    Janela& j = abre(nfe310());
    // "KG" is registered; "kg" is not the same code here.
    EXPECT_NO_THROW(j.validaUnidadeMedida(QStringLiteral("KG")));
    dialogs.expect(QStringLiteral(" - Unidade de Medida informada não existe! Por Favor verifique!"));
    EXPECT_THROW(j.validaUnidadeMedida(QStringLiteral("kg")), Abort);
    dialogs.verify();
    // The factor of a unit typed in another case is not found: the row keeps its own.
    linha(j, QStringLiteral("5102"));
    // The conversion is registered for "FD". Asking for "fd" finds nothing and leaves the factor
    // null, not 1 or 0; the same call with "FD" then brings 30.
    j.AtualizaFatorConversao(QStringLiteral("11002"), QStringLiteral("fd"));
    EXPECT_TRUE(j.RxMemoryData.fieldByName("FatorConversao").isNull());
    j.AtualizaFatorConversao(QStringLiteral("11002"), QStringLiteral("FD"));
    j.RxMemoryData.post();
    EXPECT_EQ(j.RxMemoryData.fieldByName("FatorConversao").asDecimal(), core::Decimal(30));
    // Quantity times factor: the 10 that linha() gave the row, by 30, is 300.
    EXPECT_EQ(j.RxMemoryData.fieldByName("QuantidadeConvertida").asDecimal(), core::Decimal(300));
    // Any unit is taken for the material (no conversion check of its own).
    j.RxMemoryData.edit();
    // No conversion to CX is set up by the fixture for this row, yet with the checks on the unit
    // is accepted without a message.
    EXPECT_NO_THROW(j.RxMemoryData.fieldByName("UnidadeMaterial").setAsString(QStringLiteral("CX")));
    j.RxMemoryData.post();
}

TEST_F(ImportacaoXmlV310, CfopRule_ByTheFirstDigitForNFeAndCTeAlike) {
    // The first digit of the document's CFOP decides the entry digit: 5 asks for 1, 6 for 2 and 7
    // for 3. So 6102 to 1102 is refused as "Fora do Estado" and 7358 to 1353 as "em Exportação". A
    // first digit below 5, as in 1353, sets no rule and lets 2353 through.
    struct Caso {
        const char *especie, *de, *para, *uso;   // uso empty: passes
    } casos[] = {
        {"NFE", "5102", "1102", ""},
        {"NFE", "6102", "1102", "Fora do Estado"},
        {"NFE", "7101", "3101", ""},
        {"CTE", "5353", "1353", ""},
        {"CTE", "6353", "1353", "Fora do Estado"},   // issuer and company in MS: the 4.00 window would want 1
        {"CTE", "6353", "2353", ""},
        {"CTE", "7358", "1353", "em Exportação"},
        {"CTE", "1353", "2353", ""},
    };
    for (const Caso& c : casos) {
        const QString trace = QStringLiteral("%1 %2 -> %3").arg(QLatin1String(c.especie), QLatin1String(c.de), QLatin1String(c.para));
        SCOPED_TRACE(trace.toStdString());
        const bool nfe = QByteArray(c.especie) == "NFE";
        // Each case opens a fresh window, so no rule found for one CFOP carries over to the next.
        // The item's CFOP comes from linha() and not from the document, whose own CFOP therefore
        // does not matter.
        Janela& j = nfe ? abre(nfe310()) : abre(cte200(QString(), QStringLiteral("<vOrig>437.19</vOrig>")), QStringLiteral("CTE"));
        linha(j, QString::fromLatin1(c.de));
        // The rule is drawn from the current row's CfopDe, hence after linha() has added that row
        // and before the entry CFOP is judged.
        j.defineRegraCFOP();
        const QString primeiro = QString::fromLatin1(c.de).left(1);
        // The flag says that a rule exists, for a CT-e as well in spite of its name. Comparing the
        // first digit as text is enough, since it is a single character.
        EXPECT_EQ(j.ExisteRegraNFE, primeiro >= QLatin1String("5"));
        // With the checks off the CFOP can be stored whatever its value, so the explicit call to
        // verificaCfopEntrada() below is what gives the verdict.
        j.Confere = false;
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName("CfopPara").setAsString(QString::fromLatin1(c.para));
        j.RxMemoryData.post();
        // An empty text in the table marks a case that passes; the others give the words expected
        // in the middle of the warning.
        if (!*c.uso) {
            EXPECT_NO_THROW(j.verificaCfopEntrada());
            continue;
        }
        // The warning has nothing in front, then the silent stop.
        dialogs.expect(QStringLiteral("O CFOP informado %1 está inválido para esta operação! Somente é permitido gravar CFOP de "
                                      "Entrada para utilização %2! Por favor, verifique!")
                           .arg(QLatin1String(c.para), QString::fromUtf8(c.uso)));
        EXPECT_THROW(j.verificaCfopEntrada(), Abort);
        dialogs.verify();
    }
}

TEST_F(ImportacaoXmlV310, CfopLookupOfACTeStartingWith6OffersTheEntriesStartingWith2) {
    // Codes of both kinds are made sure to exist, without failing on those already there. Without
    // 1353 in the table its absence from the list would prove nothing.
    for (const char* cfop : {"1353", "2353", "2352"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, OPERACAO, "
                               "TIPO_NATUREZA) SELECT %1, 'FRETE', 'FRETE', 'E', 'DE' FROM DUAL WHERE NOT EXISTS "
                               "(SELECT 1 FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = %1)")
                    .arg(QLatin1String(cfop)));
    Janela& j = abre(cte200(QString(), QStringLiteral("<vOrig>437.19</vOrig>")), QStringLiteral("CTE"));
    linha(j, QStringLiteral("6353"));
    // The window hands back the statement and its parameters apart. The test runs them itself and
    // so checks the rows the lookup would offer, not the wording of the SQL.
    QList<std::pair<QString, QVariant>> binds;
    const QString sql = j.sqlCfopEntrada(binds);
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    // The parameters come by name from the window, so a new condition in its statement needs no
    // change here; they must all be set before the query opens.
    for (const auto& [nome, valor] : binds) q.paramByName(nome).setValue(valor);
    q.open();
    QStringList codigos;
    for (q.first(); !q.eof(); q.next()) codigos << q.fields().front()->asString();
    // This check also keeps the loop at the end from passing on an empty list.
    EXPECT_TRUE(codigos.contains(QStringLiteral("2353")));
    EXPECT_FALSE(codigos.contains(QStringLiteral("1353")));
    for (const QString& c : codigos) EXPECT_TRUE(c.startsWith(u'2')) << c.toStdString();
}

TEST_F(ImportacaoXmlV310, GridChecks_BoxesAfterTheDocumentNumberAndPisCofinsExistenceOnly) {
    Janela& j = abre(nfe310());
    linha(j, QStringLiteral("5102"));
    struct Caso {
        const char *campo, *valor, *mensagem;
    } casos[] = {
        {"IcmsPara", "999", " - ICMS inválido."},
        {"IpiPara", "ZZ", " - IPI inválido."},
        {"CofinsPara", "ZZ", " - PIS/Cofins inválido."},
    };
    // The refusal happens at the assignment of the field, not at the post. The Abort leaves the
    // row in edit, so cancel() is needed before the next case, and the bad value must not have
    // stayed in the row.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        j.RxMemoryData.edit();
        dialogs.expect(QString::fromUtf8(c.mensagem));
        EXPECT_THROW(j.RxMemoryData.fieldByName(c.campo).setAsString(QString::fromLatin1(c.valor)), Abort);
        dialogs.verify();
        j.RxMemoryData.cancel();
        EXPECT_NE(j.RxMemoryData.fieldByName(c.campo).asString(), QString::fromLatin1(c.valor));
    }
    // A known PIS/COFINS situation with rates leaves the row's rates and bases as they were.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
                           "CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) "
                           "VALUES ('50', 'Crédito vinculado à receita tributada', 'E', 1, 1.65, 7.6)"));
    j.RxMemoryData.edit();
    // The row gets a rate of 0.65 that differs from the 1.65 of situation 50. It must still be
    // 0.65 afterwards, and the COFINS rate must stay at zero instead of becoming 7.6, so the code
    // is checked for existence and nothing is copied from it.
    j.RxMemoryData.fieldByName("AliquotaPis").setAsDecimal(core::Decimal::parse(QStringLiteral("0.65")));
    j.RxMemoryData.fieldByName("CofinsPara").setAsString(QStringLiteral("50"));
    j.RxMemoryData.post();
    EXPECT_EQ(j.RxMemoryData.fieldByName("AliquotaPis").asDecimal(), core::Decimal::parse(QStringLiteral("0.65")));
    EXPECT_EQ(j.RxMemoryData.fieldByName("AliquotaCofins").asDecimal(), core::Decimal());
    EXPECT_TRUE(j.RxMemoryData.fieldByName("BaseCalculoPIS").isNull() ||
                j.RxMemoryData.fieldByName("BaseCalculoPIS").asDecimal() == core::Decimal());
    // On an NF-e both rate columns stay locked, whatever a remembered mapping allowed.
    j.permiteAlterarAliqPISCOFINS = true;
    j.RxMemoryData.edit();
    j.RxMemoryData.fieldByName("CofinsPara").setAsString(QStringLiteral("50"));
    j.RxMemoryData.post();
    EXPECT_TRUE(j.cxGrid1->columnByField(QStringLiteral("AliquotaPis"))->readOnly());
    EXPECT_TRUE(j.cxGrid1->columnByField(QStringLiteral("AliquotaCofins"))->readOnly());

    // A blocked material is told and cleared, and the edit goes on.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 11003"));
    j.RxMemoryData.edit();
    dialogs.expect(QStringLiteral(" - Material não existe ou está bloqueado!"));
    // Unlike the tax codes above, a refused material raises no Abort: the message is shown, the
    // field is emptied and the same edit can be posted.
    EXPECT_NO_THROW(j.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("11003")));
    dialogs.verify();
    j.RxMemoryData.post();
    EXPECT_TRUE(j.RxMemoryData.fieldByName("ProdutoPara").asString().isEmpty());
}

TEST_F(ImportacaoXmlV310, RevalidationTellsTheRowsWithoutMaterialOnceAndKeepsTheOthers) {
    Janela& j = abre(nfe310());
    // One row without a material stands between two good ones. This shows that the check goes on
    // past a failing row and that clearing does not reach its neighbours.
    linha(j, QStringLiteral("5102"), QStringLiteral("11002"));
    linha(j, QStringLiteral("5102"));
    linha(j, QStringLiteral("5102"), QStringLiteral("11001"));
    j.RxMemoryData.first();
    dialogs.expect(QStringLiteral(" - Material não existe ou está bloqueado!"));
    // One message is expected for the one bad row. linha() left the last row current, hence the
    // return to the first before the call.
    j.validaMateriaisItens();
    dialogs.verify();
    QStringList materiais;
    for (j.RxMemoryData.first(); !j.RxMemoryData.eof(); j.RxMemoryData.next())
        materiais << j.RxMemoryData.fieldByName("ProdutoPara").asString();
    EXPECT_EQ(materiais, (QStringList{QStringLiteral("11002"), QString(), QStringLiteral("11001")}));
}

TEST_F(ImportacaoXmlV310, OrdersMemo_LinesAreBoundSoAnApostropheCannotChangeTheQuery) {
    // A direct order of the company, and an indirect one.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET DIRETA = 0"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                           "CODIGO_FORNECEDOR, DIRETA) VALUES (2026, 9103001, 10, 11101, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                           "CODIGO_FORNECEDOR, DIRETA) VALUES (2026, 9103002, 10, 11101, 0)"));
    Janela& j = abre(nfe310());
    // Each line of the memo is compared as one whole value. A line that matches no order gives 0,
    // the same as an indirect order, so the quoted lines must yield 0 even though a direct order,
    // 9103001, exists and could be reached by a widened condition.
    const struct {
        const char* linha;
        int direta;
    } casos[] = {
        {"2026/9103001", 1},
        {"2026/9103002", 0},
        // Quoted into the statement, these lines would have matched every order.
        {"2026/9103002' OR '1' = '1", 0},
        {"2026/0') OR (DIRETA = 1", 0},
        {"x' OR 1=1 --", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        // The list is replaced for each case, so the answer rests on this one line, and a 1 left
        // over from the first case would be seen in the second.
        j.Memo_OrdemCompra = QStringList{QString::fromUtf8(c.linha)};
        j.verificaOrdemCompraDireta();
        EXPECT_EQ(j.ordemCompraDireta, c.direta);
    }
}

TEST_F(ImportacaoXmlV310, OrdersMemo_ClearEmptiesTheLinesAndTheSaveChecksTheEntryDateFirst) {
    Janela& j = abre(nfe310());
    // abre() does not put the window on screen, and the buttons are clicked here as a clerk would.
    j.show();
    j.Memo_OrdemCompra = QStringList{QStringLiteral("2026/15"), QStringLiteral("2026/16")};
    j.RxMemoryOrdemCompra.append();
    j.RxMemoryOrdemCompra.fieldByName("NUMERO_ORDEM_COMPRA").setAsString(QStringLiteral("2026/15"));
    j.RxMemoryOrdemCompra.post();
    // Nothing rebuilds the memo from the order table.
    EXPECT_EQ(j.Memo_OrdemCompra.size(), 2);
    ASSERT_TRUE(click(j, QStringLiteral("B_LimpaOC")));
    EXPECT_TRUE(j.Memo_OrdemCompra.isEmpty());
    EXPECT_TRUE(j.Memo_OrdemCompraTela->toPlainText().isEmpty());
    // The button empties the list and its display; the order table is a store of its own and keeps
    // its row.
    EXPECT_EQ(j.RxMemoryOrdemCompra.rowCount(), 1);
    // "&Importar" runs the save: without an entry date it tells so and writes nothing.
    dialogs.expect(QString::fromUtf8(" - Operação não realizada! Data Entrada deve ser informada")).kind(ui::DialogKind::MessageBox);
    // abre() sets no entry date, which is what the save stumbles on. The count afterwards goes by
    // the document's own number, 48310, so notes of the demo data do not disturb it.
    ASSERT_TRUE(click(j, QStringLiteral("B_Grava")));
    dialogs.verify();
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE NUMERO_NOTA = 48310"), {}, 0).toInt(),
              0);
}

TEST_F(ImportacaoXmlV310, DirectMaterial_MemoOrdersBecomeTheOrderTableAndTheCostShareLeavesIpiOut) {
    // Two orders of the salt supplier for the refined salt, asked for direct
    // use under two commitments: 300.00 and 100.00 of the items' value.
    for (int n : {1, 2}) {
        // The loop digit is joined to the end of every identifier: 1 gives order and item 9103001
        // with commitment 501, and 2 gives 9103002 with 502. It must therefore stay a single
        // digit. The item values, 300 and 100 out of 400, make the shares 0.75 and 0.25.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                               "CODIGO_FORNECEDOR, DIRETA) VALUES (2026, 910300%1, 10, 11101, 0)")
                    .arg(n));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                               "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, APROVADO) "
                               "VALUES (910300%1, 2026, 910300%1, 11002, 10, %2, %3, 1)")
                    .arg(n)
                    .arg(n == 1 ? 30 : 10)
                    .arg(n == 1 ? 300 : 100));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, "
                               "TIPO, CODIGO_EMPENHO) VALUES (910300%1, 910300%1, 11002, 2, 50%1)")
                    .arg(n));
    }
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 11002"));
    Janela& j = abre(nfe310());
    // The memo has to hold the orders before the material is picked, because it is the pick that
    // turns its lines into order rows and shares out the cost.
    j.Memo_OrdemCompra = QStringList{QStringLiteral("2026/9103001"), QStringLiteral("2026/9103002")};
    linha(j, QStringLiteral("5102"));
    j.RxMemoryData.edit();
    // The amounts are chosen so that the shares do not fall on whole cents, and the IPI is large
    // enough to be noticed if it were counted: it would add 7.53 to the first share and 2.51 to
    // the second.
    for (const auto& [campo, valor] : {std::pair{"ProdutoValor", "200.70"}, std::pair{"DescontoItem", "3.31"},
                                       std::pair{"DespesasAcessorias", "1.17"}, std::pair{"ValorFrete", "5.03"},
                                       std::pair{"ValorIPI", "10.04"}})
        j.RxMemoryData.fieldByName(campo).setAsDecimal(core::Decimal::parse(QString::fromLatin1(valor)));
    j.RxMemoryData.post();
    // The search window opens inside the button's call and holds it until closed, so its handler
    // must be registered first.
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
        ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 11002));
        p.B_OK->click();
    });
    j.botaoColunaClick(QStringLiteral("ProdutoPara"));
    runner.verify();
    EXPECT_EQ(j.RxMemoryData.fieldByName("AplicacaoDireta").asInteger(), 1);
    // The memo's two lines, in order, as order rows.
    QStringList ordens;
    for (j.RxMemoryOrdemCompra.first(); !j.RxMemoryOrdemCompra.eof(); j.RxMemoryOrdemCompra.next())
        ordens << j.RxMemoryOrdemCompra.fieldByName("NUMERO_ORDEM_COMPRA").asString();
    EXPECT_EQ(ordens, j.Memo_OrdemCompra);
    // Each share is value - discount + expenses + freight, each part to the
    // even cent: 0.75 gives 150.52 - 2.48 + 0.88 + 3.77, 0.25 gives
    // 50.18 - 0.83 + 0.29 + 1.26; no IPI share.
    db::MemDataset& c = j.RxMDistribuicaoCusto;
    ASSERT_EQ(c.rowCount(), 2);
    c.first();
    EXPECT_EQ(c.fieldByName("CodigoContaContabil").asInteger(), 501);
    // Rounding goes to the even cent at a half: 150.525 becomes 150.52, and 50.175 in the other
    // share becomes 50.18. The parts then still add up to 200.70, and both shares to 203.59, which
    // is 200.70 - 3.31 + 1.17 + 5.03. Rounding each half upwards would give one cent too many.
    EXPECT_EQ(c.fieldByName("Valor").asDecimal(), core::Decimal::parse(QStringLiteral("152.69")));
    c.next();
    EXPECT_EQ(c.fieldByName("CodigoContaContabil").asInteger(), 502);
    EXPECT_EQ(c.fieldByName("Valor").asDecimal(), core::Decimal::parse(QStringLiteral("50.90")));
    EXPECT_FALSE(j.GBDistribuicao->isHidden());
}

// Base of the tests that open the demo's own files through ImportaXmlNotaV310, the entry point of
// the import, instead of building the window by hand. It relies on the demo data as loaded,
// without the changes to suppliers and units made by the other fixture.
class ImportacaoXmlV310Demo : public NotaEntradaTest {
protected:
    // The import script is loaded on top of the entry notes, after the base data.
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("18_importacao_xml.sql"));
    }
    // The demo NF-e as the demo entry opens it: today's entry date and the purchase category.
    static void abreDemo(QFile& arquivo) {
        // The call returns after the window is closed, so each test registers its runner handler
        // beforehand and has it click B_Sair. The file must already be open, since it is read
        // here.
        ImportaXmlNotaV310(10, QString::fromUtf8(arquivo.readAll()), QStringLiteral("NFE"), nullptr, [](Janela& j) {
            j.edt_Data->setDate(DataHoraServidor().date());
            j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
            // Setting the text from code does not count as leaving the field, so the exit handler
            // is called by hand to make the category take effect.
            j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
        });
    }
};

TEST_F(ImportacaoXmlV310Demo, TheDemoFileOpensMappedUnderThePurchaseCategoryWithAnOrderAndKeepsThePicture) {
    QFile arquivo(QStringLiteral(ZELTA_DEMO_DIR "/91_nfe_310_salinas_pantanal.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The handler runs while abreDemo() is waiting below. j belongs to that call and must not be
    // used after it returns.
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<Janela&>(d);
        EXPECT_EQ(j.codigo_fornecedor, 11101);
        EXPECT_EQ(j.nChaveAcesso, QStringLiteral("50260303154872000100550010000491021100491024"));
        EXPECT_EQ(j.NumeroNota, QStringLiteral("49102"));
        EXPECT_EQ(j.PesoBruto, QStringLiteral("1275.6"));
        EXPECT_EQ(j.RxMTitulos.rowCount(), 2);
        ASSERT_EQ(j.RxMemoryData.rowCount(), 3);
        for (j.RxMemoryData.first(); !j.RxMemoryData.eof(); j.RxMemoryData.next())
            EXPECT_FALSE(j.RxMemoryData.fieldByName("ProdutoPara").asString().isEmpty());
        // The second item's ICMS20 base reduction is not read by this generation.
        j.RxMemoryData.setRecNo(2);
        EXPECT_TRUE(j.RxMemoryData.fieldByName("ReducaoIcms").isNull() ||
                    j.RxMemoryData.fieldByName("ReducaoIcms").asDecimal() == core::Decimal());
        // The open purchase order of the salt, into the memo.
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& p) {
            auto& pg = dynamic_cast<TF_PesquisaGlobal&>(p);
            EXPECT_EQ(pg.Query.recordCount(), 1);
            pg.B_OK->click();
        });
        // The earlier checks moved the cursor to the second item; the order is to be sought from
        // the first.
        j.RxMemoryData.first();
        ASSERT_TRUE(click(j, QStringLiteral("B_OrdemCompra")));
        EXPECT_EQ(j.Memo_OrdemCompra.size(), 1);
        // The order chosen goes into the list and onto the screen alike; with a single line the
        // two texts are equal.
        EXPECT_EQ(j.Memo_OrdemCompraTela->toPlainText(), j.Memo_OrdemCompra.value(0));
        // Lets the pending repaint happen first, so that the picture shows the order just added.
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo_demo.png")));
        j.B_Sair->click();
    });
    abreDemo(arquivo);
    runner.verify();
}

// "&Importar" on the demo NF-e: its direct-use bags (11802) have no cost
// lines yet, so the save names the item and writes nothing.
TEST_F(ImportacaoXmlV310Demo, TheDemoNFeSaveAsksForTheDirectUseItemsCostLines) {
    QFile arquivo(QStringLiteral(ZELTA_DEMO_DIR "/91_nfe_310_salinas_pantanal.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The demo data may have entry notes already, so the test compares the count before and after
    // instead of expecting zero.
    const int antes = db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt();
    QString saida;
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<Janela&>(d);
        // Each row given its quantity, as the clerk does: a row without one is refused before the save opens.
        for (j.RxMemoryData.first(); !j.RxMemoryData.eof(); j.RxMemoryData.next())
            if (j.RxMemoryData.fieldByName("QuantidadeConvertida").asDecimal() == 0) {
                // Rows that already have a converted quantity keep it; the others take the
                // quantity of the document unchanged, as if the factor were 1.
                j.RxMemoryData.edit();
                j.RxMemoryData.fieldByName("QuantidadeConvertida").setValue(j.RxMemoryData.fieldByName("ProdutoQtde").value());
                j.RxMemoryData.post();
            }
        dialogs.expect(QString::fromUtf8("Valor da Distribuição Financeira não confere com os itens da nota. Item:11802"))
            .type(ui::mtWarning);
        // The save is called directly and its exceptions are caught on the spot, since Qt does not
        // support letting them travel through its event loop, in which this handler runs. saida
        // tells three outcomes apart: empty when the save returned, "<silent>" for an Abort, and
        // otherwise the message of the error.
        try {
            j.B_GravaClick(nullptr);
        } catch (const Abort&) {
            saida = QStringLiteral("<silent>");
        } catch (const Exception& e) {
            saida = e.message();
        }
        // A refused save leaves the window open for the clerk to correct, so the test has to close
        // it itself.
        EXPECT_TRUE(j.isVisible());
        j.B_Sair->click();
    });
    abreDemo(arquivo);
    runner.verify();
    dialogs.verify();
    // The refusal told, nothing more after it.
    EXPECT_EQ(saida, QStringLiteral("<silent>"));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA")).toInt(), antes);
}

TEST_F(ImportacaoXmlV310Demo, TheDemoCTeListsItsThreePaperNotesByModel) {
    QFile arquivo(QStringLiteral(ZELTA_DEMO_DIR "/91_cte_200_rota_pantanal.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<Janela&>(d);
        EXPECT_EQ(j.NumeroNota, QStringLiteral("7750"));
        EXPECT_EQ(j.codigo_fornecedor, 11104);
        QStringList especies;
        db::MemDataset& r = j.RxMemoryDocRelacionados;
        for (r.first(); !r.eof(); r.next()) especies << r.fieldByName("especie").asString();
        // The same mapping as for the built CT-e above, now from a file: the third note has a
        // model without a species and is listed with an empty one.
        EXPECT_EQ(especies, (QStringList{QStringLiteral("NF"), QStringLiteral("NFP"), QString()}));
        ASSERT_EQ(j.RxMTitulos.rowCount(), 1);
        j.RxMTitulos.first();
        EXPECT_EQ(j.RxMTitulos.fieldByName("Valor").asDecimal(), core::Decimal::parse(QStringLiteral("386.47")));
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo_cte_demo.png")));
        j.B_Sair->click();
    });
    // No preparation is passed here: the related notes and the title are there from the loading
    // alone, without an entry date or category.
    ImportaXmlNotaV310(10, QString::fromUtf8(arquivo.readAll()), QStringLiteral("CTE"));
    runner.verify();
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The XML-data window as the registry's windows see it: a 3.10 document of the demo supplier.
using OrigemV310 = OrigemXmlTeste;

TEST_F(ImportacaoXmlV310, Registry_TheXmlDataWindowGetsThisWindowForA310Document) {
    // The generation has to be registered before a window can be created for it; stopping here
    // avoids working with a null pointer below.
    ASSERT_TRUE(DeParaXmlDisponivel(GeracaoDeParaXml::NFe310CTe200));
    // Declared before the window that is given a reference to it, so that it is destroyed after
    // it.
    OrigemV310 origem;
    origem.texto = nfe310();
    std::unique_ptr<JanelaDeParaXml> janela = CriaDeParaXml(GeracaoDeParaXml::NFe310CTe200, origem, nullptr);
    ASSERT_TRUE(janela);
    // The parse fills both sides before anything is shown: the recipient's CNPJ goes back to the
    // origin, and the issuer's is asked of the window. The caller then finds the supplier and
    // hands over its code.
    janela->ExecutaWS();
    EXPECT_EQ(origem.CNPJDestinatario(), QStringLiteral("27415863000186"));
    EXPECT_EQ(janela->CNPJEmitente(), QStringLiteral("03154872000100"));
    janela->setCodigoFornecedor(11101);
    // Access to the concrete window behind the registry's interface; a null result would mean that
    // the generation is tied to another class.
    auto* j = dynamic_cast<Janela*>(janela->Janela());
    ASSERT_NE(j, nullptr);
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V2_Novo"), [](QDialog& d) {
        auto& w = dynamic_cast<Janela&>(d);
        // The showing loaded it.
        EXPECT_EQ(w.NumeroNota, QStringLiteral("48310"));
        EXPECT_EQ(w.codigo_fornecedor, 11101);
        w.B_Sair->click();
    });
    // Stays here until the handler above clicks B_Sair. The number and the supplier are checked
    // while it is open, because the loading happens at the showing and not in ExecutaWS().
    janela->Mostra();
    runner.verify();
}

} // namespace
} // namespace zelta::test
