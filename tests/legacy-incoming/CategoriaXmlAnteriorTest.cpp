// The earlier family's mapping form after the entry category: the item rows
// built from the supplier's document and the firm's saved mappings.
#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"
#include "tests/support/DemoRows.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRegularExpression>

namespace zelta::test {

namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;

class CategoriaXmlAnteriorTest : public DadosXmlAnteriorTest {
protected:
    void SetUp() override {
        DadosXmlAnteriorTest::SetUp();
        carregaDemo(db, {"18_importacao_xml.sql", "57_importacao_xml_anterior_mapeamentos.sql"});
        dados = std::make_unique<TF_Dados_XML>();
        dados->codEmpresa = 11;
    }
    void TearDown() override {
        dados.reset();
        DadosXmlAnteriorTest::TearDown();
    }
    void mostra(const QString& texto, bool cte, const GeracaoDePara& g, const std::function<void(Form&)>& acao) {
        dados->RGPTIPO->setItemIndex(cte ? 1 : 0);
        Form f(dados.get(), g);
        f.XMLDocument1 = texto;
        f.ExecutaWS();
        runner.expectForm<Form>([&](Form& shown) {
            acao(shown);
            shown.close();
        });
        f.showModal();
        runner.verify();
    }
    static void categoria(Form& f, int codigo) {
        f.edt_CategoriaEntrada->setText(QString::number(codigo));
        f.edt_CategoriaEntradaExit(f.edt_CategoriaEntrada);
    }
    // The row `n` (from 1) as "field=value" texts of the named fields.
    static QString linha(Form& f, int n, std::initializer_list<const char*> campos) {
        f.RxMemoryData.setRecNo(n);
        QStringList l;
        for (const char* c : campos) {
            const db::Field& x = f.RxMemoryData.fieldByName(c);
            l << (x.isNull()                             ? QStringLiteral("-")
                  : x.dataType() == db::FieldType::Float ? x.asDecimal().toString()
                                                         : x.asString());
        }
        return l.join(u'|');
    }
    // The demo NF-e 4.00 of Salinas with its one item's taxes replaced.
    QString nfe(const QString& imposto, const QString& prod = QString()) {
        QString texto = documentoDemo(kChaveNFe400);
        static const QRegularExpression grupo(QStringLiteral("<imposto>.*</imposto>"));
        texto.replace(grupo, QStringLiteral("<imposto>") + imposto + QStringLiteral("</imposto>"));
        if (!prod.isEmpty())
            texto.replace(QStringLiteral("<vProd>3703.70</vProd><cEANTrib>"), prod + QStringLiteral("<cEANTrib>"));
        return texto;
    }
    // The demo CT-e with its components and (when given) its taxes replaced.
    QString cte(const QString& componentes, const QString& imp) {
        QString texto = documentoDemo(kChaveCTe300);
        static const QRegularExpression comps(QStringLiteral("<Comp>.*</Comp>"));
        texto.replace(comps, componentes);
        if (!imp.isEmpty()) {
            static const QRegularExpression proprio(QStringLiteral("<imp>.*</imp>"));
            texto.replace(proprio, imp);
        }
        return texto;
    }
    std::unique_ptr<TF_Dados_XML> dados;
};

const QString kIcms00 = QStringLiteral(
    "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>3703.70</vBC><pICMS>12.00</pICMS>"
    "<vICMS>444.44</vICMS></ICMS00></ICMS>");

} // namespace

// The demo's salt: material, CFOP and ICMS from the saved mappings; no IPI
// group, so the IPI situation of the latest earlier entry of that material
// from the supplier under the mapped CFOP.
TEST_F(CategoriaXmlAnteriorTest, NFe_SavedMappingsFillTheOwnSide) {
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        EXPECT_TRUE(f.RxMemoryData.isEmpty());
        categoria(f, 1101);
        EXPECT_EQ(f.lblCategoria->text(), QStringLiteral("Compra de insumos de produção"));
        ASSERT_EQ(f.RxMemoryData.rowCount(), 1);
        EXPECT_EQ(linha(f, 1,
                        {"ProdutoDe", "ProdutoQtde", "ProdutoUnitario", "ProdutoValor", "ProdutoValorLiquido",
                         "UnidadeMedida", "ProdutoPara", "CfopDe", "CfopPara", "IcmsDe", "IcmsPara", "AliquotaIcms",
                         "BaseCalculoIcms", "ValorIcms", "IpiDe", "IpiPara", "id_item"}),
                  QStringLiteral("SG25|104|35.6125|3703.7|3703.7|SC|11001|6102|2102|000|000|12|3703.7|444.44||003|1"));
        EXPECT_EQ(f.SeqCategoriaEntrada().toInt(), 1101);
        // The remittance column follows the category's flag, which 1101 lacks.
        EXPECT_FALSE(f.cxGrid1->columnByField(QStringLiteral("NotaRemessa"))->visible());
        salvaImagem(f, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Mapeado.png"));
    });
}

// The tax groups of an item as both families read them: the first group
// with a code, its own elements; numbers with the decimal point.
TEST_F(CategoriaXmlAnteriorTest, NFe_TaxGroupReaders) {
    // A goods item's taxes hold its ICMS group first, whatever else is read.
    const QString icms = kIcms00;
    const struct {
        QString imposto;
        std::initializer_list<const char*> campos;
        const char* esperado;
    } casos[] = {
        {"<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1234.57</vBC><pICMS>12.00</pICMS><vICMS>148.15</vICMS></"
         "ICMS00></ICMS>",
         {"IcmsDe", "BaseCalculoIcms", "AliquotaIcms", "ValorIcms", "ReducaoIcms"},
         "000|1234.57|12|148.15|0"},
        {"<ICMS><ICMS20><orig>1</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>2469.14</vBC><pICMS>7.00</pICMS>"
         "<vICMS>172.84</vICMS></ICMS20></ICMS>",
         {"IcmsDe", "ReducaoIcms", "BaseCalculoIcms", "ValorIcms"},
         "120|33.33|2469.14|172.84"},
        {"<ICMS><ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><pRedBCST>10.50</pRedBCST><vBCST>815.31</vBCST>"
         "<pICMSST>18.00</pICMSST><vICMSST>146.76</vICMSST></ICMS30></ICMS>",
         {"IcmsDe", "AliquotaIcmsST", "BaseCalculoIcmsST", "ValorIcmsST", "VALOR_ICMS_ST_RETIDO",
          "ALIQUOTA_RED_ICMS_ST_RETIDO", "FORMATO_ICMS_ST_RETIDO", "ValorIcms"},
         "030|18|815.31|146.76|146.76|10.5|1|-"},
        // A retained value of "0" is no retained ST.
        {"<ICMS><ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><vBCST>0.00</vBCST><pICMSST>0.00</pICMSST>"
         "<vICMSST>0</vICMSST></ICMS30></ICMS>",
         {"FORMATO_ICMS_ST_RETIDO"},
         "-"},
        {"<ICMS><ICMS40><orig>0</orig><CST>40</CST><vICMSDeson>77.03</vICMSDeson><motDesICMS>9</motDesICMS></ICMS40></ICMS>",
         {"IcmsDe", "ValorIcms", "BaseCalculoIcms"},
         "040|77.03|-"},
        {"<ICMS><ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.56</pCredSN><vCredICMSSN>94.81</vCredICMSSN>"
         "</ICMSSN101></ICMS>",
         {"IcmsDe", "AliquotaIcms", "ValorIcms"},
         "101|2.56|94.81"},
        {"<ICMS><ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>903.17</vBCSTRet><pST>18.00</pST><vICMSSTRet>162.57</vICMSSTRet>"
         "</ICMSSN500></ICMS>",
         {"IcmsDe", "BaseCalculoIcms", "BaseCalculoIcmsST", "ValorIcmsST"},
         "500|903.17|162.57|-"},
        {"<ICMS><ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.01</vBC><pICMS>4.00</pICMS><vICMS>4.00</vICMS>"
         "</ICMSSN900></ICMS>",
         {"IcmsDe", "BaseCalculoIcms", "AliquotaIcms", "ValorIcms"},
         "900|100.01|4|4"},
        {icms + QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"), {"IpiDe", "AliquotaIPI", "ValorIPI"}, "53|0|-"},
        // The IPI reaches the net value; the PIS base is raised only when it has one.
        {icms + QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>3703.70</vBC><pIPI>3.25</pIPI><vIPI>120.37</vIPI></IPITrib></IPI>"),
         {"IpiDe", "IpiPara", "AliquotaIPI", "BaseCalculoIPI", "ValorIPI", "ProdutoValorLiquido"},
         "50|000|3.25|3703.7|120.37|3824.07"},
        {icms + QStringLiteral("<PIS><PISOutr><CST>99</CST><vBC>3703.70</vBC><pPIS>0.65</pPIS><vPIS>24.07</vPIS></PISOutr></PIS>"),
         {"CofinsDe", "BaseCalculoPIS", "AliquotaPis", "ValorPIS"},
         "99|3703.7|0.65|24.07"},
        {icms + QStringLiteral("<PIS><PISQtde><CST>03</CST><qBCProd>104</qBCProd><vAliqProd>0.1234</vAliqProd><vPIS>12.83</vPIS></PISQtde></"
         "PIS>"),
         {"CofinsDe", "ValorPIS", "BaseCalculoPIS", "AliquotaPis"},
         "03|12.83|-|0"},
    };
    for (const auto& c : casos) {
        mostra(nfe(c.imposto), false, kGeracaoV3, [&](Form& f) {
            categoria(f, 1101);
            EXPECT_EQ(linha(f, 1, c.campos), QString::fromLatin1(c.esperado)) << c.imposto.toStdString();
        });
    }
    // The earlier generation reads no base reduction, and the IPI stays out of the net value.
    mostra(
        nfe(casos[1].imposto +
            QStringLiteral(
                "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>3703.70</vBC><pIPI>3.25</pIPI><vIPI>120.37</vIPI>"
                "</IPITrib></IPI>")),
        false, kGeracaoV2, [&](Form& f) {
            categoria(f, 1101);
            EXPECT_EQ(linha(f, 1, {"IcmsDe", "ReducaoIcms", "ValorIcms", "ValorIPI", "ProdutoValorLiquido"}),
                      QStringLiteral("120|0|172.84|120.37|3703.7"));
        });
}

// PIS and COFINS may carry different codes: the row shows the PIS one, the
// recording keeps the mapping under it, and the next import finds it there.
TEST_F(CategoriaXmlAnteriorTest, NFe_PisAndCofinsCodesDifferAndTheMappingIsFoundUnderTheShownCode) {
    const QString impostos =
        kIcms00 +
        QStringLiteral(
            "<PIS><PISAliq><CST>01</CST><vBC>1000.05</vBC><pPIS>1.65</pPIS><vPIS>16.50</vPIS></PISAliq></PIS>"
            "<COFINS><COFINSOutr><CST>49</CST><vBC>0</vBC><pCOFINS>0</pCOFINS><vCOFINS>0</vCOFINS></COFINSOutr>"
            "</COFINS>");
    // As the recording stores it: the shown (PIS) code of this supplier's item.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.DEPARA_ST_PIS_COFINS WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1101"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.DEPARA_ST_PIS_COFINS (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, "
        "CODIGO_ST_PIS_COFINS_PARA) VALUES (1101, '01', '50')"));
    mostra(nfe(impostos, QStringLiteral("<vProd>1000.05</vProd>")), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        // The situation's non-cumulative rates (the company has no incidence
        // of its own): 1.65 % and 7.6 % on the item, half to even at cents.
        EXPECT_EQ(linha(f, 1,
                        {"CofinsDe", "CofinsPara", "AliquotaPis", "BaseCalculoPIS", "ValorPIS", "AliquotaCofins",
                         "BaseCalculoCofins", "ValorCofins"}),
                  QStringLiteral("01|50|1.65|1000.05|16.5|7.6|1000.05|76"));
        EXPECT_TRUE(f.permiteAlterarAliqPISCOFINS);
    });
    mostra(nfe(impostos), false, kGeracaoV2, [&](Form& f) {
        categoria(f, 1101);
        EXPECT_EQ(linha(f, 1, {"CofinsDe", "CofinsPara", "AliquotaPis", "ValorPIS"}),
                  QStringLiteral("01|50|1.65|16.5"));
    });
}

// Each component of a CT-e is a row; one with the category's parameter takes
// its material and codes, one without is outside the IPI ("053") with no
// PIS/COFINS. The document's ICMS reaches the numbers of the latter only.
TEST_F(CategoriaXmlAnteriorTest, CTe_ComponentsWithAndWithoutParameter) {
    const QString imp = QStringLiteral(
        "<imp><ICMS><ICMS00><CST>00</CST><vBC>1587.43</vBC><pICMS>12.00</pICMS>"
        "<vICMS>190.49</vICMS></ICMS00></ICMS></imp>");
    const QString texto = cte(QStringLiteral("<Comp><xNome>frete peso</xNome><vComp>1412.18</vComp></Comp>"
                                             "<Comp><xNome>PEDAGIO</xNome><vComp>175.25</vComp></Comp>"),
                              imp);
    mostra(texto, true, kGeracaoV3, [&](Form& f) {
        categoria(f, 1102);
        ASSERT_EQ(f.RxMemoryData.rowCount(), 2);
        const auto campos = {"id_item",
                             "ProdutoDescricao",
                             "ProdutoQtde",
                             "ProdutoValor",
                             "UnidadeMedida",
                             "ProdutoPara",
                             "DescricaoProdutoPara",
                             "CfopDe",
                             "CfopPara",
                             "IcmsDe",
                             "IcmsPara",
                             "AliquotaIcms",
                             "BaseCalculoIcms",
                             "ValorIcms",
                             "IpiDe",
                             "IpiPara",
                             "CofinsDe",
                             "CofinsPara",
                             "AliquotaPis"};
        EXPECT_EQ(linha(f, 1, campos),
                  QStringLiteral("0|frete peso|1|1412.18|UN|11006|FRETE PESO|6353|2353|00|000|12|-|-|-|003|-|50|1.65"));
        EXPECT_EQ(linha(f, 2, campos),
                  QStringLiteral("1|PEDAGIO|1|175.25||-|-|6353|2353|00||12|1587.43|190.49|053|003|||0"));
    });
}

TEST_F(CategoriaXmlAnteriorTest, CTe_WithoutComponentsOneFreightRow) {
    mostra(cte(QString(), QString()), true, kGeracaoV3, [&](Form& f) {
        categoria(f, 1102);
        ASSERT_EQ(f.RxMemoryData.rowCount(), 1);
        // The demo's parameter of "FRETE" in the freight category.
        EXPECT_EQ(
            linha(f, 1,
                  {"ProdutoDescricao", "ProdutoQtde", "ProdutoUnitario", "ProdutoValor", "ProdutoPara", "IcmsPara"}),
            QStringLiteral("FRETE|1|1587.43|1587.43|11006|000"));
    });
    // Without any parameter of the category either.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE"));
    mostra(cte(QString(), QString()), true, kGeracaoV2, [&](Form& f) {
        categoria(f, 1102);
        ASSERT_EQ(f.RxMemoryData.rowCount(), 1);
        EXPECT_EQ(
            linha(f, 1,
                  {"ProdutoDescricao", "ProdutoValor", "ProdutoPara", "IpiDe", "IpiPara", "ValorPIS", "UnidadeMedida"}),
            QStringLiteral("FRETE|1587.43|-|053|003|0|"));
        EXPECT_TRUE(f.Q_parametros_cte.active());
        EXPECT_TRUE(f.Q_parametros_cte.isEmpty());
    });
}

// The rows follow the category: another one maps them again, the focus
// merely passing keeps what the clerk changed, an unknown one is told and
// changes nothing, and a build that failed is tried again.
TEST_F(CategoriaXmlAnteriorTest, Category_ChangeRebuildsUnchangedExitKeepsFailedBuildRetried) {
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        EXPECT_EQ(linha(f, 1, {"CfopPara", "IcmsPara"}), QStringLiteral("2102|000"));
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("IcmsPara").setAsString(QStringLiteral("090"));
        f.RxMemoryData.post();
        categoria(f, 1101);
        EXPECT_EQ(linha(f, 1, {"CfopPara", "IcmsPara"}), QStringLiteral("2102|090"));
        // Category 1102 keeps no mapping of the salt's CFOP or ICMS.
        categoria(f, 1102);
        EXPECT_EQ(linha(f, 1, {"ProdutoPara", "CfopPara", "IcmsPara"}), QStringLiteral("11001||"));
        EXPECT_EQ(f.SeqCategoriaEntrada().toInt(), 1102);
        dialogs.expect(QStringLiteral("Categoria de entrada não cadastrada"));
        f.edt_CategoriaEntrada->setText(QStringLiteral("999"));
        EXPECT_THROW(f.edt_CategoriaEntradaExit(f.edt_CategoriaEntrada), Abort);
        dialogs.verify();
        EXPECT_EQ(f.RxMemoryData.rowCount(), 1);
        EXPECT_EQ(f.SeqCategoriaEntrada().toInt(), 1102);
        EXPECT_TRUE(f.lblCategoria->text().isEmpty());
    });
    // An item without its quantity (no document the reader lets in has one:
    // the build meets it in the document held) stops the build with the rows
    // before it; the next exit builds again from the start, never adding to the half.
    QString texto = nfe(kIcms00);
    static const QRegularExpression item(QStringLiteral("<det nItem=\"1\">.*?</det>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QString segundo = item.match(texto).captured(0);
    ASSERT_FALSE(segundo.isEmpty());
    segundo.replace(QStringLiteral("nItem=\"1\""), QStringLiteral("nItem=\"2\""));
    texto.replace(QStringLiteral("</det>"), QStringLiteral("</det>") + segundo);
    struct Janela : TF_Nota_Entrada_DE_PARA_Produtos_V3 {
        using TF_Nota_Entrada_DE_PARA_Produtos_V3::TF_Nota_Entrada_DE_PARA_Produtos_V3;
        QDomElement conteudo() const { return inf(); }
    };
    dados->RGPTIPO->setItemIndex(0);
    Janela j(dados.get(), kGeracaoV3);
    j.XMLDocument1 = texto;
    j.ExecutaWS();
    const QDomElement dets = j.conteudo();
    for (QDomElement d = dets.firstChildElement(QStringLiteral("det")); !d.isNull();
         d = d.nextSiblingElement(QStringLiteral("det")))
        if (d.attribute(QStringLiteral("nItem")) == u"2") {
            QDomElement q = d.firstChildElement(QStringLiteral("prod")).firstChildElement(QStringLiteral("qCom"));
            ASSERT_FALSE(q.isNull());
            while (!q.firstChild().isNull()) q.removeChild(q.firstChild());
        }
    runner.expectForm<Form>([&](Form& f) {
        EXPECT_THROW(categoria(f, 1101), Exception);
        EXPECT_EQ(f.RxMemoryData.rowCount(), 1);
        EXPECT_EQ(f.RxMemoryData.state(), db::State::Browse);
        EXPECT_THROW(categoria(f, 1101), Exception);
        EXPECT_EQ(f.RxMemoryData.rowCount(), 1);
        f.close();
    });
    j.showModal();
    runner.verify();
}

// The search lists the categories and its choice is taken at once; F3 in the editor runs it.
TEST_F(CategoriaXmlAnteriorTest, Category_SearchAndF3) {
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 1101));
            p.B_OK->click();
        });
        f.edt_CategoriaEntrada->setFocus();
        QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &f3);
        runner.verify();
        EXPECT_EQ(f.edt_CategoriaEntrada->text(), QStringLiteral("1101"));
        EXPECT_EQ(f.RxMemoryData.rowCount(), 1);
        // Another caller than the button does nothing.
        f.b_PesquisaClick(nullptr);
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) { d.reject(); });
        ui::performClick(f.b_Pesquisa);
        runner.verify();
        EXPECT_EQ(f.edt_CategoriaEntrada->text(), QStringLiteral("1101"));
    });
}

// --- The grid's CFOP and tax-situation rules ---------------------------------

// A supplier's 5102 allows only entry CFOPs of digit 1: the search lists them,
// 2102 is refused with the in-state warning alone and the cell keeps its value.
TEST_F(CategoriaXmlAnteriorTest, Cfop_TheSuppliersCfopDecidesTheEntryDigit) {
    QString texto = documentoDemo(kChaveNFe400);
    texto.replace(QStringLiteral("<CFOP>6102</CFOP>"), QStringLiteral("<CFOP>5102</CFOP>"));
    mostra(texto, false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        EXPECT_EQ(linha(f, 1, {"CfopDe", "CfopPara"}), QStringLiteral("5102|1102"));
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
            EXPECT_FALSE(p.Query.isEmpty());
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                EXPECT_TRUE(p.Query.fields().at(0)->asString().startsWith(u'1'));
            d.reject();
        });
        f.botaoColunaClick(QStringLiteral("CfopPara"));
        runner.verify();
        EXPECT_EQ(f.RxMemoryData.state(), db::State::Browse);
        f.RxMemoryData.edit();
        dialogs.expect(
            QStringLiteral("O CFOP informado 2102 está inválido para esta operação! Somente é permitido gravar CFOP "
                           "de Entrada para utilização Dentro do Estado! Por favor, verifique!"));
        EXPECT_THROW(f.RxMemoryData.fieldByName("CfopPara").setAsString(QStringLiteral("2102")), Abort);
        dialogs.verify();
        EXPECT_EQ(f.RxMemoryData.fieldByName("CfopPara").asString(), QStringLiteral("1102"));
        // Clearing needs no check; 1102 is accepted again.
        f.RxMemoryData.fieldByName("CfopPara").setAsString(QString());
        f.RxMemoryData.fieldByName("CfopPara").setAsString(QStringLiteral("1102"));
        f.RxMemoryData.post();
        // A digit that matches but no registered entry CFOP.
        f.RxMemoryData.edit();
        dialogs.expect(QStringLiteral("CFOP Inválido, ou não cadastrado!"));
        EXPECT_THROW(f.RxMemoryData.fieldByName("CfopPara").setAsString(QStringLiteral("1999")), Abort);
        dialogs.verify();
        f.RxMemoryData.cancel();
    });
}

// A CT-e's route: same state 1, out of the state 2, from abroad 3, abroad to abroad 1.
TEST_F(CategoriaXmlAnteriorTest, Cfop_TheCTeRouteDecidesTheEntryDigit) {
    const struct {
        const char *origem, *destino;
        int digito;
    } casos[] = {{"SP", "SP", 1}, {"SP", "MG", 2}, {"EX", "SP", 3}, {"EX", "EX", 1}};
    mostra(cte(QString(), QString()), true, kGeracaoV3, [&](Form& f) {
        for (const auto& c : casos) {
            f.UFIni = QString::fromLatin1(c.origem);
            f.UFFim = QString::fromLatin1(c.destino);
            f.defineRegraCfop();
            EXPECT_TRUE(f.ExisteRegraCTE);
            EXPECT_TRUE(f.SQLRegraCFOPCTE.contains(QStringLiteral("= '%1'").arg(c.digito))) << c.origem << c.destino;
        }
        // From abroad only digit 3 passes.
        dialogs.expect(
            QStringLiteral("O CFOP informado 2353 está inválido para esta operação! Somente é permitido gravar CFOP "
                           "de Entrada para utilização em Exportação! Por favor, verifique!"));
        f.UFIni = QStringLiteral("EX");
        f.UFFim = QStringLiteral("SP");
        EXPECT_THROW(f.validaCfopEntrada(QStringLiteral("2353")), Abort);
        dialogs.verify();
        f.validaCfopEntrada(QStringLiteral("3353"));
    });
    // The earlier layout finds the states by its cities: Umuarama (PR) to Campo Grande (MS).
    mostra(cte(QString(), QString()), true, kGeracaoV2, [&](Form& f) {
        f.defineRegraCfop();
        EXPECT_TRUE(f.SQLRegraCFOPCTE.contains(QStringLiteral("= '2'")));
    });
}

// Situation codes must exist; a refused one keeps the cell's value. A CT-e's
// situation that bears no tax zeroes and locks its rate.
TEST_F(CategoriaXmlAnteriorTest, Situations_ExistenceRatesAndDefaults) {
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        f.RxMemoryData.edit();
        dialogs.expect(QStringLiteral("ICMS inválido."));
        EXPECT_THROW(f.RxMemoryData.fieldByName("IcmsPara").setAsString(QStringLiteral("999")), Abort);
        dialogs.verify();
        EXPECT_EQ(f.RxMemoryData.fieldByName("IcmsPara").asString(), QStringLiteral("000"));
        dialogs.expect(QStringLiteral("IPI inválido."));
        EXPECT_THROW(f.RxMemoryData.fieldByName("IpiPara").setAsString(QStringLiteral("777")), Abort);
        dialogs.verify();
        // The situation's non-cumulative rates, the base the net value when it had none.
        f.RxMemoryData.fieldByName("BaseCalculoCofins").setAsDecimal(core::Decimal::parse(QStringLiteral("1234.57")));
        f.RxMemoryData.fieldByName("CofinsPara").setAsString(QStringLiteral("50"));
        EXPECT_EQ(linha(f, 1, {"AliquotaPis", "BaseCalculoPIS", "AliquotaCofins", "BaseCalculoCofins"}),
                  QStringLiteral("1.65|3703.7|7.6|1234.57"));
        f.RxMemoryData.edit();
        // An NF-e's situation change locks its rate column for every row.
        EXPECT_TRUE(f.cxGrid1->columnByField(QStringLiteral("AliquotaIcms"))->readOnly());
        f.RxMemoryData.fieldByName("IcmsPara").setAsString(QString());
        f.RxMemoryData.post();
    });
    mostra(cte(QString(), QStringLiteral("<imp><ICMS><ICMS00><CST>00</CST><vBC>1587.43</vBC><pICMS>12.00</pICMS>"
                                         "<vICMS>190.49</vICMS></ICMS00></ICMS></imp>")),
           true, kGeracaoV3, [&](Form& f) {
               categoria(f, 1102);
               f.RxMemoryData.edit();
               f.RxMemoryData.fieldByName("AliquotaIcms").setAsFloat(12);
               // 090 is registered without a taxed type.
               f.RxMemoryData.fieldByName("IcmsPara").setAsString(QStringLiteral("090"));
               EXPECT_EQ(f.RxMemoryData.fieldByName("AliquotaIcms").asDecimal(), core::Decimal(0));
               EXPECT_TRUE(f.cxGrid1->columnByField(QStringLiteral("AliquotaIcms"))->readOnly());
               db.exec(
                   QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 "
                                  "WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'"));
               f.RxMemoryData.fieldByName("IcmsPara").setAsString(QStringLiteral("000"));
               EXPECT_FALSE(f.cxGrid1->columnByField(QStringLiteral("AliquotaIcms"))->readOnly());
               f.RxMemoryData.post();
           });
}

// A reduction of the retained ST only for the reduced situations 020 and 070.
TEST_F(CategoriaXmlAnteriorTest, Reduction_OnlyForSituations020And070) {
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        const struct {
            const char *icms, *texto, *mensagem;
        } casos[] = {
            {"000", "33.33", "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!"},
            {"", "33.33", "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!"},
            {"020", "33.33", nullptr},
            {"070", "41.67", nullptr},
            {"000", "", nullptr},
        };
        for (const auto& c : casos) {
            f.RxMemoryData.edit();
            f.RxMemoryData.fieldByName("IcmsPara").clear();
            f.Confere = false; // the situation itself is not what is checked here
            if (*c.icms) f.RxMemoryData.fieldByName("IcmsPara").setAsString(QString::fromLatin1(c.icms));
            f.Confere = true;
            f.RxMemoryData.fieldByName("ReducaoIcms").setAsFloat(10);
            if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_EQ(f.cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(QString::fromLatin1(c.texto)),
                      !c.mensagem)
                << c.icms << ' ' << c.texto;
            dialogs.verify();
            EXPECT_EQ(f.RxMemoryData.fieldByName("ReducaoIcms").isNull(), c.mensagem != nullptr) << c.icms;
            f.RxMemoryData.cancel();
        }
    });
}

// --- The material band -----------------------------------------------------------

namespace {

// A boxed material of the test: stock unit UN, entering in CX of 12; its own
// warehouse 9 is another company's, its stock rows in this company's 7 and 3.
void materialCaixa(TestDatabase& db, const char* situacao = "D") {
    for (const char* u : {"CX", "UN"})
        db.exec(
            QStringLiteral(
                "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT '%1', '%1' FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = '%1')")
                .arg(QLatin1String(u)));
    for (const auto& [almox, empresa] : {std::pair{9, 10}, std::pair{7, 11}, std::pair{3, 11}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES "
                               "(%1, 'ALMOX %1', %2)")
                    .arg(5700 + almox)
                    .arg(empresa));
    db.exec(QStringLiteral(
                "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, NOME, CODIGO_UNIDADE_MEDIDA, SITUACAO, "
                "APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) VALUES (57101, 'SAL GROSSO CAIXA', 'SAL GROSSO CAIXA', 'UN', "
                "'%1', 0, 5709)")
                .arg(QLatin1String(situacao)));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
        "VALUES (57101, 'CX', 12)"));
    for (int almox : {5707, 5703})
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES (57101, %1)")
                .arg(almox));
}

} // namespace

// The supplier's "cx" is a unit the material enters in: factor 12, 10 boxes
// are 120 in stock; the warehouse is the smallest of this company's that
// keep it, as its own is another company's.
TEST_F(CategoriaXmlAnteriorTest, Material_UnitFactorQuantitiesAndWarehouse) {
    materialCaixa(db);
    mostra(nfe(kIcms00, QStringLiteral("<vProd>3703.70</vProd>")), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("UnidadeMedida").setAsString(QStringLiteral("cx"));
        f.RxMemoryData.fieldByName("ProdutoQtde").setAsFloat(10);
        f.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("57101"));
        EXPECT_EQ(linha(f, 1,
                        {"DescricaoProdutoPara", "UnidadeEstoque", "UnidadeMaterial", "FatorConversao",
                         "QuantidadeCompra", "QuantidadeConvertida", "CodigoAlmoxarifado", "AplicacaoDireta"}),
                  QStringLiteral("SAL GROSSO CAIXA|UN|CX|12|10|120|5703|0"));
        EXPECT_EQ(f.RxMemoryData.state(), db::State::Browse);
        // A typed factor: 0.3333 × 7.5 = 2.49975, three places half to even.
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("ProdutoQtde").setAsDecimal(core::Decimal::parse(QStringLiteral("7.5")));
        f.RxMemoryData.fieldByName("FatorConversao").setAsDecimal(core::Decimal::parse(QStringLiteral("0.3333")));
        EXPECT_EQ(linha(f, 1, {"QuantidadeCompra", "QuantidadeConvertida"}), QStringLiteral("7.5|2.5"));
        EXPECT_EQ(f.RxMemoryData.fieldByName("QuantidadeConvertida").asDecimal().toString(3), QStringLiteral("2.500"));
        // Clearing the factor keeps the quantities.
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("FatorConversao").clear();
        f.RxMemoryData.post();
        EXPECT_EQ(linha(f, 1, {"QuantidadeCompra", "QuantidadeConvertida"}), QStringLiteral("7.5|2.5"));
        // A unit the material does not enter in is refused; the cell keeps CX.
        f.RxMemoryData.edit();
        dialogs.expect(QStringLiteral("Unidade de Medida não cadastrada para este material!"));
        EXPECT_THROW(f.RxMemoryData.fieldByName("UnidadeMaterial").setAsString(QStringLiteral("FD")), Abort);
        dialogs.verify();
        EXPECT_EQ(f.RxMemoryData.fieldByName("UnidadeMaterial").asString(), QStringLiteral("CX"));
        f.RxMemoryData.cancel();
        // No stock box for a stock material.
        EXPECT_FALSE(f.GBDistribuicao->isVisibleTo(&f));
    });
}

TEST_F(CategoriaXmlAnteriorTest, Material_BlockedIsToldAndCleared) {
    materialCaixa(db, "B");
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        f.RxMemoryData.edit();
        dialogs.expect(QStringLiteral("Material não existe ou está bloqueado!"));
        f.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("57101"));
        dialogs.verify();
        EXPECT_EQ(linha(f, 1, {"ProdutoPara", "DescricaoProdutoPara"}), QStringLiteral("-|-"));
        // A code that is no number is refused before any lookup.
        f.RxMemoryData.edit();
        EXPECT_THROW(f.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("57'01")), Exception);
        f.RxMemoryData.cancel();
    });
}

// A direct-application material shows the distribution box with its own lines only.
TEST_F(CategoriaXmlAnteriorTest, Material_DirectApplicationShowsItsDistribution) {
    materialCaixa(db);
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET APLICACAO_DIRETA = 1, CODIGO_ALMOXARIFADO = 5707 WHERE "
                       "CODIGO_MATERIAL = 57101"));
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        db::MemDataset& d = f.RxMDistribuicaoCusto;
        for (const auto& [material, valor] :
             {std::pair{"57101", "1234.57"}, std::pair{"11001", "99.99"}, std::pair{"57101'", "1.01"}}) {
            d.append();
            d.fieldByName("ProdutoPara").setAsString(QString::fromLatin1(material));
            d.fieldByName("Valor").setAsDecimal(core::Decimal::parse(QString::fromLatin1(valor)));
            d.post();
        }
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("57101"));
        EXPECT_EQ(linha(f, 1, {"AplicacaoDireta", "CodigoAlmoxarifado"}), QStringLiteral("1|5707"));
        EXPECT_TRUE(f.GBDistribuicao->isVisibleTo(&f));
        EXPECT_EQ(d.rowCount(), 1);
        d.first();
        EXPECT_EQ(d.fieldByName("Valor").asDecimal().toString(2), QStringLiteral("1234.57"));
        // A stock material hides it.
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("11001"));
        EXPECT_FALSE(f.GBDistribuicao->isVisibleTo(&f));
    });
}

// --- Purchase orders and cost distribution --------------------------------------

namespace {

// The demo NF-e quoting order 2026/418 on its item, of the given item value.
QString comPedido(QString texto, const QString& pedido, const QString& vProd = QStringLiteral("3703.70")) {
    // The order's number follows the item's indicator of the total.
    texto.replace(QStringLiteral("<vProd>3703.70</vProd><cEANTrib>"),
                  QStringLiteral("<vProd>") + vProd + QStringLiteral("</vProd><cEANTrib>"));
    texto.replace(QStringLiteral("<indTot>1</indTot></prod>"),
                  QStringLiteral("<indTot>1</indTot><xPed>") + pedido + QStringLiteral("</xPed></prod>"));
    return texto;
}

QStringList linhasDistribuicao(db::MemDataset& d) {
    d.setFiltered(false);
    QStringList l;
    for (d.first(); !d.eof(); d.next())
        l << QStringLiteral("%1|%2|%3|%4")
                 .arg(d.fieldByName("ProdutoPara").asString(),
                      d.fieldByName("CodigoContaContabil").asDecimal().toString(),
                      d.fieldByName("CodigoObjetoCusto").asString(), d.fieldByName("Valor").asDecimal().toString(2));
    return l;
}

} // namespace

// The supplier's quoted order joins the listed ones once; its salt is of
// direct application by its requests, whose shares split the item's value.
TEST_F(CategoriaXmlAnteriorTest, Orders_MergedOnceAndTheRequestsSplitTheItem) {
    mostra(comPedido(documentoDemo(kChaveNFe400), QStringLiteral("2026/418")), false, kGeracaoV3, [&](Form& f) {
        f.Memo_OrdemCompra->setPlainText(QStringLiteral("2026/418\n2026/418\n   "));
        categoria(f, 1101);
        EXPECT_EQ(f.Memo_OrdemCompra->toPlainText(), QStringLiteral("2026/418"));
        EXPECT_EQ(linha(f, 1, {"ProdutoPara", "AplicacaoDireta"}), QStringLiteral("11001|1"));
        EXPECT_EQ(linhasDistribuicao(f.RxMDistribuicaoCusto),
                  (QStringList{QStringLiteral("11001|4311|571|2492.88"), QStringLiteral("11001|4311|572|1210.82")}));
        EXPECT_EQ(f.ordemCompraDireta, 0);
        f.RxMemoryData.first();
        EXPECT_TRUE(f.GBDistribuicao->isVisibleTo(&f));
        salvaImagem(f, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Distribuicao.png"));
        // The material keeps its lines when it is resolved again.
        f.atualizaDadosMateriais();
        EXPECT_EQ(linhasDistribuicao(f.RxMDistribuicaoCusto).size(), 2);
        f.B_LimpaOCClick(nullptr);
        EXPECT_TRUE(f.Memo_OrdemCompra->toPlainText().isEmpty());
    });
    // A quoted order that does not exist stays out.
    mostra(comPedido(documentoDemo(kChaveNFe400), QStringLiteral("2026/999")), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        EXPECT_TRUE(f.Memo_OrdemCompra->toPlainText().isEmpty());
        EXPECT_TRUE(f.RxMDistribuicaoCusto.isEmpty());
    });
}

// The order search lists the issuer's open orders of the company; the chosen
// one becomes a memo line and the rows follow it.
TEST_F(CategoriaXmlAnteriorTest, Orders_SearchAddsALineAndTheRowsFollow) {
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        EXPECT_EQ(linha(f, 1, {"AplicacaoDireta"}), QStringLiteral("0"));
        f.edt_Data->setDate(QDate(2026, 12, 18));
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(d);
            ASSERT_EQ(p.Query.rowCount(), 1);
            EXPECT_EQ(p.Query.fieldByName(QStringLiteral("Documento")).asString(), QStringLiteral("2026/418"));
            EXPECT_EQ(p.Query.fieldByName(QStringLiteral("Vr.Pendente")).asString().trimmed(),
                      QStringLiteral("3.703,70"));
            p.B_OK->click();
        });
        ui::performClick(f.B_OrdemCompra);
        runner.verify();
        EXPECT_EQ(f.Memo_OrdemCompra->toPlainText(), QStringLiteral("2026/418"));
        // Its requests make the salt of direct application.
        EXPECT_EQ(linha(f, 1, {"AplicacaoDireta"}), QStringLiteral("1"));
        // Cancelled, nothing changes.
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& d) { d.reject(); });
        ui::performClick(f.B_OrdemCompra);
        runner.verify();
        EXPECT_EQ(f.Memo_OrdemCompra->toPlainText(), QStringLiteral("2026/418"));
    });
}

// Each part of a line is its share rounded by itself, half to the even cent;
// the cents left over are not placed.
TEST_F(CategoriaXmlAnteriorTest, Orders_ShareValuesRoundEachPartToTheEvenCent) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (573, 'EXPEDICAO', 1)"));
    const struct {
        std::initializer_list<const char*> partes;
        const char* vProd;
        QStringList esperado;
    } casos[] = {
        {{"1", "2"}, "100.00", {"33.33", "66.67"}},
        {{"1", "1", "1"}, "100.00", {"33.33", "33.33", "33.33"}},
        // 0.125 and 0.875 of 1.00: the halves go to the even cent.
        {{"1", "7"}, "1.00", {"0.12", "0.88"}},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.SOLICITACAO_COMPRA WHERE ID_SOLICITACAO_COMPRA >= 57001"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA >= 57001"));
        int i = 0;
        for (const char* parte : c.partes) {
            ++i;
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                        "CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, APROVADO, VALOR_TOTAL) "
                        "VALUES (%1, 2026, 418, 11001, 1, 0, 1, %2)")
                        .arg(57000 + i)
                        .arg(QString::fromLatin1(parte)));
            db.exec(
                QStringLiteral(
                    "INSERT INTO ZELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, ANO_PROCESSO, "
                    "NUMERO_PROCESSO, CODIGO_MATERIAL, TIPO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) "
                    "VALUES (%1, %1, 2026, 77, 11001, 2, 4311, %2)")
                    .arg(57000 + i)
                    .arg(570 + i));
        }
        mostra(comPedido(documentoDemo(kChaveNFe400), QStringLiteral("2026/418"), QString::fromLatin1(c.vProd)), false,
               kGeracaoV3, [&](Form& f) {
                   categoria(f, 1101);
                   QStringList valores;
                   for (const QString& l : linhasDistribuicao(f.RxMDistribuicaoCusto)) valores << l.section(u'|', 3);
                   EXPECT_EQ(valores, c.esperado) << c.vProd;
               });
    }
}

// A memo line is a value of the statements, never their text: a quote in it
// finds no order and breaks nothing.
TEST_F(CategoriaXmlAnteriorTest, Orders_AQuoteInAMemoLineChangesNothing) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.ORDEM_COMPRA SET DIRETA = 1 WHERE ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = 418"));
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        f.Memo_OrdemCompra->setPlainText(QStringLiteral("2026/418' OR '1' = '1"));
        categoria(f, 1101);
        f.verificaOrdemCompraDireta();
        EXPECT_EQ(f.ordemCompraDireta, 0);
        f.RxMemoryData.first();
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("AplicacaoDireta").setAsInteger(1);
        f.RxMemoryData.post();
        f.geraDistribuicaoCustoOrdens();
        EXPECT_TRUE(f.RxMDistribuicaoCusto.isEmpty());
        f.Memo_OrdemCompra->setPlainText(QStringLiteral("2026/418"));
        f.verificaOrdemCompraDireta();
        EXPECT_EQ(f.ordemCompraDireta, 1);
    });
}

// The distribution grid's own rules: a new line posts with nothing, an
// account must exist for the company and needs a value, a cost object must exist.
TEST_F(CategoriaXmlAnteriorTest, Distribution_LinesEditedByHand) {
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        db::MemDataset& d = f.RxMDistribuicaoCusto;
        f.BIncluirDistribuicaoClick(nullptr);
        ASSERT_EQ(d.rowCount(), 1);
        EXPECT_EQ(d.fieldByName("ProdutoPara").asString(), QStringLiteral("11001"));
        d.edit();
        dialogs.expect(QStringLiteral("Conta Contábil não existe!"));
        EXPECT_THROW(d.fieldByName("CodigoContaContabil").setAsFloat(9999), Abort);
        dialogs.verify();
        d.fieldByName("CodigoContaContabil").setAsFloat(4311);
        EXPECT_EQ(d.fieldByName("ContaContabil").asString(), QStringLiteral("INSUMOS DE SALGA"));
        dialogs.expect(QStringLiteral("Objeto de Custo não existe!"));
        EXPECT_THROW(d.fieldByName("CodigoObjetoCusto").setAsString(QStringLiteral("999")), Abort);
        dialogs.verify();
        d.fieldByName("CodigoObjetoCusto").setAsString(QStringLiteral("571"));
        EXPECT_EQ(d.fieldByName("ObjetoCusto").asString(), QStringLiteral("SALA DE SALGA"));
        dialogs.expect(QStringLiteral("É necessário informar o Valor! "));
        EXPECT_THROW(d.post(), Abort);
        dialogs.verify();
        d.fieldByName("Valor").setAsDecimal(core::Decimal::parse(QStringLiteral("1851.85")));
        d.post();
        f.BExcluirDistribuicaoClick(nullptr);
        EXPECT_TRUE(d.isEmpty());
        f.BExcluirDistribuicaoClick(nullptr);
    });
}

// --- Searches of the distribution lines and of the remittance note -------------

namespace {

// Accounts 5701-5705 for the salt's groups: 5703 is of a revenue group and
// 5704 inactive, so neither is ever offered; 5705 is in no company's chart.
// The user's cost objects 5751-5753 (5754 inactive); account 5701 names two.
void contasEObjetos(TestDatabase& db) {
    for (const char* sql : {
             "INSERT INTO ZELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (5791, 'Despesas', "
             "'D')",
             "INSERT INTO ZELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (5792, 'Receitas', "
             "'R')",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (5701, "
             "'SALGA', 1, 5791)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (5702, "
             "'CONDIMENTOS', 1, 5791)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (5703, "
             "'VENDAS', 1, 5792)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (5704, "
             "'ANTIGA', 0, 5791)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) VALUES (5705, "
             "'SEM PLANO', 1, 5791)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES "
             "(57011, 5701, 'INSUMOS DE SALGA', 11)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA) VALUES "
             "(57021, 5702, 'CONDIMENTOS', 11)",
             "INSERT INTO ZELTA_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (57, 'INSUMOS DE SALGA')",
             "INSERT INTO ZELTA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_EMPENHO, "
             "PERMITE_TODAS_CONTAS_CONSUMO) VALUES (57, 1, 'SAL', 5701, 0)",
             "INSERT INTO ZELTA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_EMPENHO, "
             "PERMITE_TODAS_CONTAS_CONSUMO) VALUES (57, 2, 'TEMPEROS', NULL, 0)",
             "INSERT INTO ZELTA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, CODIGO_EMPENHO, "
             "PERMITE_TODAS_CONTAS_CONSUMO) VALUES (57, 3, 'DIVERSOS', 5701, 1)",
             "INSERT INTO ZELTA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (57, 2, "
             "5702)",
             "INSERT INTO ZELTA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (57, 2, "
             "5705)",
             "INSERT INTO ZELTA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (57, 1, "
             "5702)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5751, 'SALGA', 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5752, 'TRIPARIA', 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5753, 'EXPEDICAO', 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5754, 'DESATIVADO', "
             "0)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) SELECT "
             "O.CODIGO_OBJETO_CUSTO, "
             "F.CODIGO_FUNCIONARIO FROM ZELTA_GER.OBJETO_CUSTO O, ZELTA_RH.FUNCIONARIO F WHERE O.CODIGO_OBJETO_CUSTO "
             "BETWEEN 5751 AND 5754 "
             "AND UPPER(F.USERNAME) = UPPER(USER)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES "
             "(57011, 5751)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES "
             "(57011, 5752)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES "
             "(57021, 5751)",
         })
        db.exec(QString::fromUtf8(sql));
}

// What a search offers (the codes of these tests, 57xx and 58xx), choosing `escolha` when it is listed.
QStringList ofertas(TestModalRunner& runner, const std::function<void()>& abre, const QString& coluna, int escolha) {
    QStringList codigos;
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
        for (p.Query.first(); !p.Query.eof(); p.Query.next()) {
            const QString c = p.Query.fields().at(0)->asString();
            if (c.startsWith(QLatin1String("57")) || c.startsWith(QLatin1String("58"))) codigos << c;
        }
        if (escolha && p.Query.locate(coluna, escolha))
            p.B_OK->click();
        else
            d.reject();
    });
    abre();
    runner.verify();
    codigos.sort();
    return codigos;
}

} // namespace

// The account search of a line follows the salt's group (its own account, the
// group's list, or every account); the cost-object search the account.
TEST_F(CategoriaXmlAnteriorTest, Distribution_AccountAndCostObjectSearches) {
    contasEObjetos(db);
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        ASSERT_EQ(f.RxMemoryData.fieldByName("ProdutoPara").asString(), QStringLiteral("11001"));
        f.BIncluirDistribuicaoClick(nullptr);
        db::MemDataset& d = f.RxMDistribuicaoCusto;
        const auto contas = [&](int escolha) {
            return ofertas(
                runner, [&] { f.botaoDistribuicaoClick(QStringLiteral("CodigoContaContabil")); },
                QStringLiteral("Conta Contábil"), escolha);
        };
        const struct {
            int grupo;
            QStringList contas;
        } casos[] = {
            {1, {QStringLiteral("5701")}},                                                 // its own account only
            {2, {QStringLiteral("5702"), QStringLiteral("5705")}},                         // the group's list
            {3, {QStringLiteral("5701"), QStringLiteral("5702"), QStringLiteral("5705")}}, // every account
        };
        for (const auto& c : casos) {
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_FAMILIA = 57, CODIGO_GRUPO = %1 "
                                   "WHERE CODIGO_MATERIAL = 11001")
                        .arg(c.grupo));
            EXPECT_EQ(contas(0), c.contas) << c.grupo;
        }
        // The choice is set in the line, with its name.
        EXPECT_EQ(contas(5701), casos[2].contas);
        EXPECT_EQ(d.fieldByName("CodigoContaContabil").asDecimal().toString(), QStringLiteral("5701"));
        EXPECT_EQ(d.fieldByName("ContaContabil").asString(), QStringLiteral("INSUMOS DE SALGA"));
        // 5701 names two cost objects: only they; the user's others for 5702, which names one.
        const auto objetos = [&](int escolha) {
            return ofertas(
                runner, [&] { f.botaoDistribuicaoClick(QStringLiteral("CodigoObjetoCusto")); },
                QStringLiteral("Código"), escolha);
        };
        EXPECT_EQ(objetos(5752), (QStringList{QStringLiteral("5751"), QStringLiteral("5752")}));
        EXPECT_EQ(d.fieldByName("CodigoObjetoCusto").asString(), QStringLiteral("5752"));
        EXPECT_EQ(d.fieldByName("ObjetoCusto").asString(), QStringLiteral("TRIPARIA"));
        d.fieldByName("CodigoContaContabil").setAsFloat(5702);
        EXPECT_EQ(objetos(0), (QStringList{QStringLiteral("5751"), QStringLiteral("5752"), QStringLiteral("5753")}));
        // F3 on the account column runs its search; a cancel changes nothing.
        f.cxGrid5->setSelectedColumn(f.cxGrid5->columnByField(QStringLiteral("CodigoContaContabil")));
        EXPECT_EQ(ofertas(
                      runner, [&] { f.cxGrid5KeyDown(114); }, QStringLiteral("Conta Contábil"), 0),
                  casos[2].contas);
        EXPECT_EQ(d.fieldByName("CodigoContaContabil").asDecimal().toString(), QStringLiteral("5702"));
    });
}

namespace {

// Storage remittances to Salinas' own entity: note 5801 of the salt, 5802 of
// another material, 5803 cancelled, 5804 of an ordinary sale.
void remessas(TestDatabase& db) {
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) "
             "VALUES (5801, 'REMESSA PARA ARMAZENAGEM', 1)",
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REMESSA_ARMAZENAGEM) "
             "VALUES (5802, 'VENDA', 0)",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) SELECT 58001, ID_ENTIDADE FROM "
             "ZELTA_MAT.FORNECEDOR "
             "WHERE CODIGO_FORNECEDOR = 11101",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (58001, "
             "58001, 11001)",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (58002, "
             "58002, 11801)",
         })
        db.exec(QString::fromUtf8(sql));
    const struct {
        int nota;
        const char* situacao;
        int categoria, produto;
    } notas[] = {
        {5801, "I", 5801, 58001}, {5802, "I", 5801, 58002}, {5803, "C", 5801, 58001}, {5804, "I", 5802, 58001}};
    for (const auto& n : notas) {
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, DATA_SAIDA, SITUACAO, "
                    "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE) VALUES (%1, %2, DATE '2026-11-0%3', '%4', %5, 58001)")
                    .arg(n.nota + 90000)
                    .arg(n.nota)
                    .arg(n.nota - 5800)
                    .arg(QLatin1String(n.situacao))
                    .arg(n.categoria));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO) VALUES (%1, %1, %2)")
                .arg(n.nota + 90000)
                .arg(n.produto));
    }
}

} // namespace

// The remittance note of a row: only the supplier's issued storage
// remittances of the row's material are offered and taken.
TEST_F(CategoriaXmlAnteriorTest, RemittanceNote_SearchAndCheck) {
    remessas(db);
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        ASSERT_EQ(f.RxMemoryData.fieldByName("ProdutoPara").asString(), QStringLiteral("11001"));
        EXPECT_EQ(
            ofertas(
                runner, [&] { f.botaoColunaClick(QStringLiteral("NotaRemessa")); }, QStringLiteral("Nota Saída"), 5801),
            QStringList{QStringLiteral("5801")});
        EXPECT_EQ(f.RxMemoryData.state(), db::State::Browse);
        EXPECT_EQ(linha(f, 1, {"NotaRemessa", "SequencialNotaSaida"}), QStringLiteral("5801|95801"));
        for (const char* outra : {"5802", "5803", "5804", "9999"}) {
            f.RxMemoryData.edit();
            dialogs.expect(QStringLiteral("Nota Remessa inválido ou não localizada."));
            EXPECT_THROW(f.RxMemoryData.fieldByName("NotaRemessa").setAsString(QString::fromLatin1(outra)), Abort)
                << outra;
            dialogs.verify();
            EXPECT_EQ(linha(f, 1, {"NotaRemessa", "SequencialNotaSaida"}), QStringLiteral("5801|-")) << outra;
            f.RxMemoryData.cancel();
        }
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("NotaRemessa").clear();
        EXPECT_EQ(linha(f, 1, {"NotaRemessa", "SequencialNotaSaida"}), QStringLiteral("-|-"));
        f.RxMemoryData.cancel();
    });
}

// The "Alíq Red." cell refuses a reduction the row's ICMS situation does not
// allow, through the grid's own cell validation.
TEST_F(CategoriaXmlAnteriorTest, Reduction_TheGridCellRefusesIt) {
    mostra(documentoDemo(kChaveNFe400), false, kGeracaoV3, [&](Form& f) {
        categoria(f, 1101);
        ui::GridColumn* coluna = f.cxGrid1->column(QStringLiteral("cxGrid1DBBandedTableView1ReducaoIcms"));
        ASSERT_TRUE(coluna);
        EXPECT_EQ(coluna, f.cxGrid1DBBandedTableView1ReducaoIcms);
        EXPECT_EQ(coluna->fieldName(), QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO"));
        QAbstractItemModel* model = f.cxGrid1->view()->model();
        const QModelIndex celula = model->index(0, coluna->index());
        dialogs.expect(
            QStringLiteral("Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!"));
        EXPECT_FALSE(model->setData(celula, QStringLiteral("33,33"), Qt::EditRole));
        dialogs.verify();
        EXPECT_TRUE(f.RxMemoryData.fieldByName("ALIQUOTA_RED_ICMS_ST_RETIDO").isNull() ||
                    f.RxMemoryData.fieldByName("ALIQUOTA_RED_ICMS_ST_RETIDO").asDecimal() == 0);
        EXPECT_EQ(f.cxGrid1->selectedColumn(), f.cxGrid1->columnByField(QStringLiteral("IcmsPara")));
        if (f.RxMemoryData.state() != db::State::Browse) f.RxMemoryData.cancel();
        f.Confere = false;
        f.RxMemoryData.edit();
        f.RxMemoryData.fieldByName("IcmsPara").setAsString(QStringLiteral("020"));
        f.RxMemoryData.post();
        f.Confere = true;
        EXPECT_TRUE(model->setData(celula, QStringLiteral("33,33"), Qt::EditRole));
        f.RxMemoryData.post();
        EXPECT_EQ(f.RxMemoryData.fieldByName("ALIQUOTA_RED_ICMS_ST_RETIDO").asDecimal().toString(),
                  QStringLiteral("33.33"));
    });
}

} // namespace zelta::test
