// The NF-e 3.10 / CT-e 2.00 window's entry category and mapping: the rows
// built again under another category, the unknown category's box, one CT-e
// row per prestation component, the rule lookups told in dialogs with the
// close request, the items' orders into the order list, the manual mapping
// without the 4.00 extras, and the boxes of the titles and the distribution.
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"
#include "tests/support/DocumentoFornecedorTeste.h"

#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace zelta::test {
namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

QString s(const char* t) { return QString::fromUtf8(t); }

// An NF-e 3.10 of Salinas Pantanal: items 1 and 3 name order OC-2026/117,
// item 2 none; item 1 bears 3.00 of IPI on 100.00, item 3 has no IPI group.
QString nfe() {
    NFeTeste n;
    n.versao = s("3.10");
    n.chave = s("50260303154872000100550010000483111000483114");
    n.numero = s("48311");
    n.dhEmi = s("2026-03-04T09:00:00-04:00");
    ItemNFeTeste um = ItemNFeTeste::de(s("SG25"), s("SAL GROSSO MOIDO SACO 25KG"), s("SC"), s("4.0000"), s("25.0000"),
                                       s("100.00"));
    um.depoisIndTot = s("<xPed>OC-2026/117</xPed>");
    um.imposto = s("<ICMS><ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>66.67</vBC>"
                   "<pICMS>17.00</pICMS><vICMS>11.33</vICMS></ICMS20></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>"
                   "<vBC>100.00</vBC><pIPI>3.00</pIPI><vIPI>3.00</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST>"
                   "<vBC>100.00</vBC><pPIS>0.65</pPIS><vPIS>0.65</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
                   "<vBC>100.00</vBC><pCOFINS>3.00</pCOFINS><vCOFINS>3.00</vCOFINS></COFINSAliq></COFINS>");
    const QString semPisCofins =
        s("<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>");
    ItemNFeTeste dois = ItemNFeTeste::de(s("SR01"), s("SAL REFINADO IODADO FARDO 30X1KG"), s("FD"), s("10.0000"),
                                         s("20.0700"), s("200.70"));
    dois.imposto = icms00(s("200.70"), s("34.12"), s("17.00")) + semPisCofins;
    ItemNFeTeste tres = ItemNFeTeste::de(s("SG50"), s("SAL GROSSO SACO 50KG"), s("SC"), s("2.0000"), s("41.3700"),
                                         s("82.74"));
    tres.depoisIndTot = s("<xPed>OC-2026/117</xPed>");
    tres.imposto = icms00(s("82.74"), s("14.07"), s("17.00")) + semPisCofins;
    n.dets = um.det(n.versao, 1) + dois.det(n.versao, 2) + tres.det(n.versao, 3);
    n.total = totaisNFe(n.versao, {{s("vProd"), s("383.44")}, {s("vIPI"), s("3.00")}, {s("vNF"), s("386.44")}});
    n.transp = s("<modFrete>0</modFrete>");
    n.cobr = s("<fat><nFat>48311</nFat></fat><dup><nDup>001</nDup><dVenc>2026-04-03</dVenc><vDup>386.44</vDup></dup>");
    return n.texto();
}

// A CT-e 2.00 of Transportes Rota do Pantanal whose prestation has the components given.
QString cte(const QString& componentes) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="2.00"><CTe><infCte Id="CTe50260302467183000185570010000077431000077431" versao="2.00">
<ide><cUF>50</cUF><CFOP>5353</CFOP><nCT>7743</nCT><serie>1</serie><dhEmi>2026-03-06T08:00:00</dhEmi>
<cMunIni>5002704</cMunIni><UFIni>MS</UFIni><cMunFim>5003702</cMunFim><UFFim>MS</UFFim><toma03><toma>0</toma></toma03></ide>
<emit><CNPJ>02467183000185</CNPJ><xNome>Transportes Rota do Pantanal Ltda</xNome></emit>
<dest><CNPJ>27415863000186</CNPJ></dest>
<vPrest><vTPrest>112.80</vTPrest><vRec>112.80</vRec>%1</vPrest>
<imp><ICMS><ICMS00><CST>00</CST><vBC>112.80</vBC><pICMS>12.00</pICMS><vICMS>13.54</vICMS></ICMS00></ICMS></imp>
<infCTeNorm><cobr><fat><nFat>7743</nFat><vOrig>112.80</vOrig><vLiq>112.80</vLiq></fat></cobr></infCTeNorm>
</infCte></CTe></cteProc>)")
        .arg(componentes);
}
const QString kDoisComponentes = QStringLiteral(
    "<Comp><xNome>FRETE PESO</xNome><vComp>100.50</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>12.30</vComp></Comp>");

class ImportacaoXmlV310Categoria : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("18_importacao_xml.sql"));
        for (const char* sql : {
                 "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '03154872000100', UF = 'MS' WHERE ID_ENTIDADE = 11301",
                 "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304",
                 // Manual mapping unless a test switches the rules on.
                 "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL",
                 // The weight freight has a parameter of its own; the toll has none.
                 "INSERT INTO ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE (SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
                 "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, "
                 "ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1102, 'Frete Peso', 11006, 'UN', '090', 7, '049', 0, '98', 0.65, 3)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Shown on that entry date (the automatic rules follow it at the showing).
    Janela& abre(const QString& xml, const QString& especie, const QDate& entrada = QDate::currentDate()) {
        janela_ = std::make_unique<Janela>();
        janela_->CodigoEmpresa = 10;
        janela_->UfEmpresa = QStringLiteral("MS");
        janela_->nEspecie = especie;
        janela_->XMLDocument1 = xml;
        janela_->ExecutaWS(especie);
        janela_->edt_Data->setDate(entrada);
        janela_->FormShow(janela_.get());
        return *janela_;
    }
    void categoria(Janela& j, int codigo) {
        j.edt_CategoriaEntrada->setText(QString::number(codigo));
        j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
    }
    // The rows as "field=value" of the columns named, one text per row.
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
    std::unique_ptr<Janela> janela_;
};

// The mended exit: another category builds the rows again under its own
// mappings (CFOP 5102 maps to 1102 under 1101 and to nothing under 1104).
TEST_F(ImportacaoXmlV310Categoria, AnotherCategoryBuildsTheRowsAgainUnderItsOwnMappings) {
    Janela& j = abre(nfe(), s("NFE"));
    categoria(j, 1101);
    EXPECT_EQ(j.FSeqCategoriaEntrada.toInt(), 1101);
    EXPECT_EQ(linhas(j, {"id_item", "CfopPara", "IcmsPara"}), (QStringList{s("1|1102|020"), s("2|1102|000"), s("3|1102|000")}));
    EXPECT_EQ(j.lblCategoria->text(), s("Compra de insumos de produção"));
    categoria(j, 1104);
    EXPECT_EQ(j.FSeqCategoriaEntrada.toInt(), 1104);
    EXPECT_EQ(linhas(j, {"id_item", "CfopPara", "IcmsPara"}), (QStringList{s("1||"), s("2||"), s("3||")}));
    EXPECT_EQ(j.lblCategoria->text(), s("Ativo imobilizado com crédito CIAP"));
    // Leaving the editor again on the same category keeps the rows as they are.
    j.RxMemoryData.first();
    j.RxMemoryData.edit();
    j.RxMemoryData.fieldByName("CfopPara").setAsString(s("1102"));
    j.RxMemoryData.post();
    categoria(j, 1104);
    EXPECT_EQ(linhas(j, {"id_item", "CfopPara"}).value(0), s("1|1102"));
}

TEST_F(ImportacaoXmlV310Categoria, AnUnknownCategoryIsABoxAndLeavesTheRowsOfTheLastOne) {
    Janela& j = abre(nfe(), s("NFE"));
    dialogs.expect(s(" - Categoria de entrada não cadastrada")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(categoria(j, 7777), Abort);
    dialogs.verify();
    EXPECT_EQ(j.RxMemoryData.rowCount(), 0);
    EXPECT_EQ(j.old_Categoria, 0);
    EXPECT_EQ(j.lblCategoria->text(), QString());
    categoria(j, 1101);
    ASSERT_EQ(j.RxMemoryData.rowCount(), 3);
    // After an accepted category an unknown one is refused too, and the rows stay.
    dialogs.expect(s(" - Categoria de entrada não cadastrada"));
    EXPECT_THROW(categoria(j, 7778), Abort);
    dialogs.verify();
    EXPECT_EQ(j.FSeqCategoriaEntrada.toInt(), 1101);
    EXPECT_EQ(linhas(j, {"CfopPara"}), (QStringList{s("1102"), s("1102"), s("1102")}));
}

// Each prestation component is a row of its own, with its own freight parameter.
TEST_F(ImportacaoXmlV310Categoria, ACTeBecomesOneRowPerComponentEachWithItsOwnParameter) {
    Janela& j = abre(cte(kDoisComponentes), s("CTE"));
    // Shown first (the showing loads the document again), then categorised, as the clerk does.
    j.resize(1280, 720);
    j.show();
    categoria(j, 1102);
    EXPECT_EQ(linhas(j, {"id_item", "ProdutoDescricao", "ProdutoQtde", "ProdutoUnitario", "ProdutoValor", "ProdutoValorLiquido",
                         "ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}),
              (QStringList{s("0|FRETE PESO|1|100,5|100,5|100,5|11006|1352|090|049|98"),
                           s("1|PEDAGIO|1|12,3|12,3|12,3||1352|||")}));
    EXPECT_TRUE(salvaArtefato(j, s("importacao_xml_310_cte_componentes.png")));
    // Without any component, the one freight row of the whole prestation.
    janela_.reset();
    Janela& k = abre(cte(QString()), s("CTE"));
    categoria(k, 1102);
    EXPECT_EQ(linhas(k, {"id_item", "ProdutoDescricao", "ProdutoValor", "ProdutoPara"}), QStringList{s("0|FRETE|112,8|11006")});
}

// Two suppliers on the issuer's CNPJ (a second registration of the same
// firm): the material remembered under either is found, where one lookup of
// a single supplier would fail.
TEST_F(ImportacaoXmlV310Categoria, TheMaterialIsFoundUnderEverySupplierOfTheIssuersCnpj) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF, CIDADE, ID_ENTIDADE, SITUACAO) "
             "VALUES (9108101, 'Salinas Pantanal Sal Grosso Ltda - Filial', '03.154.872/0001-00', 'MS', 'Campo Grande', 11301, 'A')",
             "INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (11002, 9108101, 'SG50')",
         })
        db.exec(QString::fromUtf8(sql));
    Janela& j = abre(nfe(), s("NFE"));
    categoria(j, 1101);
    EXPECT_EQ(linhas(j, {"id_item", "ProdutoPara"}).value(2), s("3|11002"));
}

// A title added by hand on a CT-e comes without the 4.00 window's defaults.
TEST_F(ImportacaoXmlV310Categoria, ATitleAddedByHandStartsWithoutASequence) {
    Janela& j = abre(cte(kDoisComponentes), s("CTE"));
    categoria(j, 1102);
    const int antes = j.RxMTitulos.rowCount();
    j.sbInserirTituloClick(nullptr);
    ASSERT_EQ(j.RxMTitulos.rowCount(), antes + 1);
    EXPECT_TRUE(j.RxMTitulos.fieldByName("Sequencial").isNull());
    EXPECT_EQ(j.RxMTitulos.fieldByName("Fornecedor").asInteger(), 11104);
    // The grid shows the supplier as the code it is, not as an amount.
    EXPECT_EQ(j.RxMTitulos.fieldByName("Fornecedor").displayText(), s("11104"));
}

// Automatic mode without an ICMS rule of the freight category: two dialogs
// per row, the parameter's ICMS kept, the other rules applied, the window
// asked to close once the mapping is over.
TEST_F(ImportacaoXmlV310Categoria, AMissingRuleIsToldInTwoDialogsTheMappingGoesOnAndTheWindowCloses) {
    db.exec(s("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/01/2026', 'DD/MM/YYYY')"));
    db.exec(s("DELETE FROM ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1102"));
    Janela& j = abre(cte(kDoisComponentes), s("CTE"));
    ASSERT_TRUE(j.vImpostoEntradaAutomatico);
    for (int linha = 0; linha < 2; ++linha) {
        dialogs.expectMatch(s("^Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: ")).type(ui::mtWarning);
        dialogs.expect(s("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \rOperation aborted")).type(ui::mtError);
    }
    j.show();
    categoria(j, 1102);
    dialogs.verify();
    EXPECT_TRUE(j.fechamentoSolicitado());
    // The weight freight keeps its parameter's ICMS; both rows took the IPI and PIS/COFINS rules.
    EXPECT_EQ(linhas(j, {"ProdutoDescricao", "IcmsPara", "AliquotaIcms", "id_parametro_imp_ent_ICMS"}),
              (QStringList{s("FRETE PESO|090|7|"), s("PEDAGIO||0|")}));
    for (const QString& l : linhas(j, {"id_parametro_imp_ent_IPI", "id_parametro_imp_ent_PISCOFINS", "CofinsPara"}))
        EXPECT_EQ(l, s("1803|1803|50"));
    EXPECT_TRUE(j.isVisible()) << "the close waits for the mapping to end";
    QCoreApplication::processEvents();
    EXPECT_FALSE(j.isVisible());
}

TEST_F(ImportacaoXmlV310Categoria, TheItemsOrderNumbersJoinTheOrderListOncePerItem) {
    Janela& j = abre(nfe(), s("NFE"));
    categoria(j, 1101);
    QStringList ordens;
    for (int i = 0; i < j.RxMemoryOrdemCompra.rowCount(); ++i)
        ordens << j.RxMemoryOrdemCompra.atRow(i, [&] { return j.RxMemoryOrdemCompra.fieldByName("NUMERO_ORDEM_COMPRA").asString(); });
    EXPECT_EQ(ordens, (QStringList{s("OC-2026/117"), s("OC-2026/117")}));
    // Built again under another category, the list is not doubled.
    categoria(j, 1104);
    EXPECT_EQ(j.RxMemoryOrdemCompra.rowCount(), 2);
}

// Manual mode: the IPI stays beside the net value and the PIS base, the base
// reduction is not read, no IPI from an earlier entry, and the PIS/COFINS
// mapping leaves the document's rates even where its situation has defaults.
TEST_F(ImportacaoXmlV310Categoria, ManualMappingWithoutTheExtrasOfThe400Window) {
    for (const char* sql : {
             "UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET ALIQ_PIS_NAO_CUMULATIVO = 1.65, "
             "ALIQ_COFINS_NAO_CUMULATIVO = 7.6 WHERE CODIGO_SITUACAO_PIS_COFINS = '50'",
             // Item 3's material came before from this supplier under IPI situation 49.
             "INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
             "VALUES (11001, 11101, 'SG50')",
             "UPDATE ZELTA_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_IPI = '49', CODIGO_NATUREZA_OPERACAO = 1102 "
             "WHERE CODIGO_MATERIAL = 11001",
         })
        db.exec(QString::fromUtf8(sql));
    Janela& j = abre(nfe(), s("NFE"));
    ASSERT_FALSE(j.vImpostoEntradaAutomatico);
    categoria(j, 1101);
    const QStringList l = linhas(j, {"id_item", "ProdutoValorLiquido", "ValorIPI", "BaseCalculoPIS", "ReducaoIcms", "IpiPara",
                                     "CofinsPara", "AliquotaPis", "AliquotaCofins"});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], s("1|100|3|100||000|50|0,65|3"));
    // Item 3 has no IPI group: the mapping of the empty situation, not the 49 of its last entry.
    EXPECT_EQ(l[2].section(u'|', 0, 0) + u'|' + l[2].section(u'|', 5, 5), s("3|003"));
}

// A direct-application item's share of an order's split: its value less the
// discount plus expenses and freight, each in cents; no IPI share in this window.
TEST_F(ImportacaoXmlV310Categoria, AnItemsCostShareLeavesTheIpiOut) {
    Janela& j = abre(nfe(), s("NFE"));
    categoria(j, 1101);
    j.RxMemoryData.first();
    j.RxMemoryData.edit();
    for (const auto& [campo, valor] : {std::pair{"ProdutoValor", "1000"}, {"DescontoItem", "100"}, {"DespesasAcessorias", "0"},
                                       {"ValorFrete", "50"}, {"ValorIPI", "80"}})
        j.RxMemoryData.fieldByName(campo).setAsDecimal(core::Decimal::parse(QString::fromLatin1(valor)));
    // 250 - 25 + 0 + 12.50.
    EXPECT_EQ(j.parcelaDoItem(core::Decimal::parse(s("0.25"))), core::Decimal::parse(s("237.50")));
    // A share that is not a round quarter: 333.33 - 33.33 + 16.67.
    EXPECT_EQ(j.parcelaDoItem(core::Decimal::parse(s("0.333333"))), core::Decimal::parse(s("316.67")));
    j.RxMemoryData.cancel();
}

// Driven unattended (a partner's CT-e), the window's boxes become refusals its caller records.
TEST_F(ImportacaoXmlV310Categoria, UnattendedTheBoxesAreRaisedInstead) {
    Janela& j = abre(nfe(), s("NFE"));
    ImportacaoEmLote = true;
    const auto lote = qScopeGuard([] { ImportacaoEmLote = false; });
    const auto recusa = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Abort&) {
            return s("silent abort");
        } catch (const Exception& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(recusa([&] { j.validaUnidadeMedida(s("kg")); }), s("Unidade de Medida informada não existe! Por Favor verifique!"));
    EXPECT_EQ(recusa([&] { categoria(j, 7777); }), s("Categoria de entrada não cadastrada"));
    categoria(j, 1101);
    j.RxMTitulos.first();
    j.RxMTitulos.edit();
    EXPECT_EQ(recusa([&] { j.RxMTitulos.fieldByName("Fornecedor").setAsInteger(99999); }), s("Fornecedor não existe!"));
    j.RxMTitulos.cancel();
}

TEST_F(ImportacaoXmlV310Categoria, TitlesAndDistributionCodesThatNameNothingAreBoxes) {
    Janela& j = abre(nfe(), s("NFE"));
    categoria(j, 1101);
    ASSERT_FALSE(j.RxMTitulos.isEmpty());
    j.RxMTitulos.first();
    j.RxMTitulos.edit();
    dialogs.expect(s(" - Fornecedor não existe!")).kind(ui::DialogKind::MessageBox);
    EXPECT_THROW(j.RxMTitulos.fieldByName("Fornecedor").setAsInteger(99999), Abort);
    dialogs.verify();
    j.RxMTitulos.cancel();

    j.RxMDistribuicaoCusto.append();
    dialogs.expect(s(" - Objeto de Custo não existe!"));
    EXPECT_THROW(j.RxMDistribuicaoCusto.fieldByName("CodigoObjetoCusto").setAsString(s("98765")), Abort);
    dialogs.expect(s(" - Conta Contábil não existe!"));
    EXPECT_THROW(j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsInteger(98765), Abort);
    dialogs.verify();
    j.RxMDistribuicaoCusto.fieldByName("CodigoContaContabil").setAsInteger(4104);
    dialogs.expect(s("É necessário informar o Valor! ")).type(ui::mtError);
    EXPECT_THROW(j.RxMDistribuicaoCusto.post(), Abort);
    dialogs.verify();
    EXPECT_EQ(j.RxMDistribuicaoCusto.state(), db::State::Insert) << "the row stays in editing";
}

} // namespace
} // namespace zelta::test
