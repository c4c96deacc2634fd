// The import window's entry category and item mapping, the grid's checks and
// lookups, and the source documents (purchase orders, occurrence reports,
// cattle orders, expense contracts), driven as a clerk does.
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/support/DocumentoFornecedorTeste.h"
#include "tests/uisupport/Artefatos.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_ImportacaoXmlChave.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QMap>
#include <QDir>

namespace zelta::test {
namespace {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// Default entry date of categoria. It falls after the 1 March start that regrasAutomaticas writes
// and between the two dollar quotations of 1 and 12 March, so moving it changes which rules and
// which quotation apply.
const QString kEntrada = QStringLiteral("2026-03-10");

// An item of that code, description, CFOP, unit, quantity, unit value, value and extras, with those tax groups.
QString det(int n, const QStringList& prod, const QString& icms, const QString& ipi, const QString& pis,
            const QString& cofins) {
    // The list is positional: 0 code, 1 description, 2 CFOP, 3 unit, 4 quantity, 5 unit value, 6
    // value, 7 extras. The first seven are read with at() and must be present; the eighth is read
    // with value(), so a list of seven gives an item without extras.
    ItemNFeTeste i = ItemNFeTeste::de(prod.at(0), prod.at(1), prod.at(3), prod.at(4), prod.at(5), prod.at(6));
    i.cfop = prod.at(2);
    i.extras = prod.value(7);
    // ICMS, PIS and COFINS arrive as bare inner groups and are wrapped here. The IPI text must
    // bring its own outer tag, because an empty text has to leave the item with no IPI group at
    // all, as items 2 and 3 need.
    i.imposto = QStringLiteral("<ICMS>") + icms + QStringLiteral("</ICMS>") + ipi + QStringLiteral("<PIS>") + pis +
                QStringLiteral("</PIS><COFINS>") + cofins + QStringLiteral("</COFINS>");
    return i.det(QStringLiteral("4.00"), n);
}

// Three items of Salinas Pantanal: salt with a reduced ICMS base, IPI, a
// discount and other expenses; refined salt in ICMS00 without IPI and with a
// zero PIS base; sacks of an unknown code in the simplified regime.
QString nfeTresItens() {
    // The figures of item 1 agree with each other: 100 - 10 + 5 = 95, reduced by 33.33% gives the
    // base 63.34, and 17% of that is 10.77. The IPI is 5% of 60, and PIS and COFINS are taken on
    // 95. The tests check sums built from these amounts, so change them together.
    const QString itens =
        det(1,
            {QStringLiteral("SG25"), QStringLiteral("SAL GROSSO MOIDO SACO 25KG"), QStringLiteral("5102"), QStringLiteral("SC"),
             QStringLiteral("4.0000"), QStringLiteral("25.0000"), QStringLiteral("100.00"),
             QStringLiteral("<vDesc>10.00</vDesc><vOutro>5.00</vOutro>")},
            QStringLiteral("<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>63.34</vBC><pICMS>17.00</pICMS>"
                           "<vICMS>10.77</vICMS></ICMS20>"),
            QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>60.00</vBC><pIPI>5.00</pIPI><vIPI>3.00</vIPI></IPITrib></IPI>"),
            QStringLiteral("<PISAliq><CST>01</CST><vBC>95.00</vBC><pPIS>1.65</pPIS><vPIS>1.57</vPIS></PISAliq>"),
            QStringLiteral("<COFINSAliq><CST>01</CST><vBC>95.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.22</vCOFINS></COFINSAliq>")) +
        det(2,
            {QStringLiteral("SR01"), QStringLiteral("SAL REFINADO IODADO FARDO 30X1KG"), QStringLiteral("5102"),
             QStringLiteral("fd"), QStringLiteral("10.0000"), QStringLiteral("20.0000"), QStringLiteral("200.00")},
            QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>200.00</vBC><pICMS>17.00</pICMS><vICMS>34.00</vICMS></ICMS00>"),
            QString(), QStringLiteral("<PISAliq><CST>01</CST><vBC>0.00</vBC><pPIS>0.00</pPIS><vPIS>0.00</vPIS></PISAliq>"),
            QStringLiteral("<COFINSAliq><CST>01</CST><vBC>0.00</vBC><pCOFINS>0.00</pCOFINS><vCOFINS>0.00</vCOFINS></COFINSAliq>")) +
        det(3,
            {QStringLiteral("XX99"), QStringLiteral("SACARIA DE RAFIA 50KG"), QStringLiteral("6102"), QStringLiteral("UN"),
             QStringLiteral("200.0000"), QStringLiteral("1.2500"), QStringLiteral("250.00")},
            QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"), QString(),
            QStringLiteral("<PISNT><CST>07</CST></PISNT>"), QStringLiteral("<COFINSNT><CST>07</CST></COFINSNT>"));
    NFeTeste n;
    // The access key embeds the issuer's CNPJ, the model 55 and the note number. The CNPJ must
    // equal the one SetUp writes to entity 11301, and the number must match the next line.
    n.chave = QStringLiteral("50260303154872000100550010000482151000482154");
    n.numero = QStringLiteral("48215");
    n.dets = itens;
    // vProd is 100 + 200 + 250 = 550. vNF takes off the discount of 10 and adds the other expenses
    // of 5 and the IPI of 3, giving 548. The totals are built for the version of the note, so they
    // follow n.versao.
    n.total = totaisNFe(n.versao, {{QStringLiteral("vProd"), QStringLiteral("550.00")},
                                   {QStringLiteral("vNF"), QStringLiteral("548.00")}});
    return n.texto();
}

QString cteFrete() {
    // The freight document carries ICMS and no PIS, COFINS or IPI, which is why the mapping tests
    // expect zeros there. The ICMS is 12% of 850, that is 102. The CNPJ inside the id is the one
    // SetUp gives entity 11304.
    CTeTeste c;
    c.id = QStringLiteral("CTe50260302467183000185570010000077311100077319");
    c.numero = QStringLiteral("7731");
    c.vPrest = QStringLiteral("<vTPrest>850.00</vTPrest><vRec>850.00</vRec>");
    c.imp = QStringLiteral("<ICMS><ICMS00><CST>00</CST><vBC>850.00</vBC><pICMS>12.00</pICMS><vICMS>102.00</vICMS>"
                           "</ICMS00></ICMS>");
    return c.texto();
}

// Fixture for the mapping tests. SetUp lays down the lookup tables, carrega opens a window on an
// XML text, categoria triggers the mapping, and s and n read the resulting rows. Rows exist only
// after categoria or an equivalent exit of the category editor, so a test that reads them earlier
// finds the grid empty.
class Mapeamento : public NotaEntradaTest {
protected:
    // The demo notes are loaded first because the statements below mostly update or refer to
    // suppliers, materials and categories that must already be there. A test that wants other
    // settings changes them after this has run and before it calls carrega or categoria.
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        // What is left out matters as much as what is inserted. Category 1101 maps CFOP 5102 but
        // not 6102, and supplier code XX99 gets no material, so item 3 stays unmapped. Category
        // 1103 has a CFOP mapping and no tax mappings. The cleared start date of automatic taxes
        // puts the tests in manual mode until regrasAutomaticas sets it again.
        for (const char* sql : {
                 "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '03154872000100', UF = 'MS' WHERE ID_ENTIDADE = 11301",
                 "UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '02467183000185', UF = 'MS' WHERE ID_ENTIDADE = 11304",
                 "UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL",
                 "UPDATE ZELTA_MAT.MATERIAL SET NOME = DESCRICAO, CODIGO_UNIDADE_MEDIDA = 'KG', CODIGO_ALMOXARIFADO = 11 "
                 "WHERE CODIGO_MATERIAL IN (11001, 11002, 11006)",
                 "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'FD', 'FARDO' FROM DUAL "
                 "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'FD')",
                 "INSERT INTO ZELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) SELECT 'KG', 'QUILOGRAMA' FROM DUAL "
                 "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = 'KG')",
                 "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (11002, 'FD', 30)",
                 "INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (11001, 'SC', 25)",
                 "INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
                 "VALUES (11001, 11101, 'SG25')",
                 "INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
                 "VALUES (11002, 11101, 'SR01')",
                 "INSERT INTO ZELTA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1101, 5102, 1102)",
                 "INSERT INTO ZELTA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1103, 5102, 1202)",
                 "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (1101, '020', '020')",
                 "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (1101, '000', '090')",
                 "INSERT INTO ZELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (1101, '050', '000')",
                 "INSERT INTO ZELTA_MAT.DEPARA_ST_PIS_COFINS (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (1101, '01', '50')",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, "
                 "ALIQ_COFINS_CUMULATIVO) VALUES ('50', 'Crédito vinculado à receita tributada', 'E', 1, 1.65, 7.6, 0.65, 3)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('000', 'Entrada com recuperação de crédito', 'E', 1)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
                 "VALUES ('003', 'Entrada não tributada', 'E', 0)",
             })
            db.exec(QString::fromUtf8(sql));
        // The reduction type decides whether a row may carry a reduction percentage: 020 and 070
        // get 1 and accept it, 000 and 090 get 0. The reduction test depends on this split.
        for (const char* sql : {"UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1, CODIGO_TIPO_REDUCAO = 1 "
                                "WHERE CODIGO_SITUACAO_TRIBUTARIA IN ('020', '070')",
                                "UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1, CODIGO_TIPO_REDUCAO = 0 "
                                "WHERE CODIGO_SITUACAO_TRIBUTARIA IN ('000', '090')"})
            db.exec(QString::fromUtf8(sql));
        // The first arg fills the three places of %1 with the CFOP, the second fills %2 with the
        // nature: 1102 is below 2000 and becomes DE, 2352 becomes FE. The NOT EXISTS clause skips
        // a CFOP that the demo data already holds.
        for (int cfop : {1102, 1202, 2102, 1352, 2352})
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
                                   "SELECT %1, 'ENTRADA %1', 'E', '%2' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
                                   "ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = %1)")
                        .arg(cfop)
                        .arg(cfop < 2000 ? QStringLiteral("DE") : QStringLiteral("FE")));
        // Runs after the inserts so that CFOPs which were already present, and therefore skipped
        // above, are marked as entries too. Codes below 5000 are the entry side of the CFOP table.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NATUREZA_OPERACAO SET OPERACAO = 'E' WHERE CODIGO_NATUREZA_OPERACAO < 5000"));
    }
    // Opens a fresh window on the text and returns it with the document read but nothing mapped
    // yet. Company, state, kind and XML are set before ExecutaWS and CarregaDadosNotaFiscal run.
    // The window of an earlier call is destroyed when janela_ is reassigned, so a reference from
    // that call must not be used afterwards.
    Janela& carrega(const QString& xml, const QString& especie = QStringLiteral("NFE")) {
        janela_ = std::make_unique<Janela>();
        janela_->CodigoEmpresa = 10;
        janela_->UfEmpresa = QStringLiteral("MS");
        janela_->nEspecie = especie;
        janela_->XMLDocument1 = xml;
        janela_->ExecutaWS(especie);
        janela_->CarregaDadosNotaFiscal();
        return *janela_;
    }
    // The clerk types the entry date and the category and leaves the editor.
    void categoria(Janela& j, int codigo, const QString& data = kEntrada) {
        // The order counts. The date decides between manual and automatic taxes, so the mode is
        // settled before the category exit builds the rows. The exit handler is called directly
        // because setting the text by code moves no focus.
        j.edt_Data->setDate(QDate::fromString(data, Qt::ISODate));
        j.HabilitaDesabilitaImpostoEntradaAutomatico();
        j.edt_CategoriaEntrada->setText(QString::number(codigo));
        j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
    }
    // Row numbers start at 1. The read moves the dataset's cursor to that row and leaves it there,
    // so a test that goes on to edit or click must be aware of which row was read last.
    QString s(Janela& j, int linha, const char* campo) {
        j.RxMemoryData.setRecNo(linha);
        return j.RxMemoryData.fieldByName(campo).asString();
    }
    // Moves the cursor as s does. A cleared field reads as 0, so a comparison with 0 does not tell
    // an empty value from a stored zero.
    double n(Janela& j, int linha, const char* campo) {
        j.RxMemoryData.setRecNo(linha);
        return j.RxMemoryData.fieldByName(campo).asFloat();
    }
    // Switches the taxes to rules from 1 March 2026 on and gives category 1101 one rule per tax.
    // The ICMS rule is bound to a pair of states, here MS to MS, and also supplies the CFOP. The
    // ids 501 and 503 are later looked for in the rows. Call it after SetUp, which clears the
    // start date.
    void regrasAutomaticas() {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/03/2026', 'DD/MM/YYYY')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                               "UF_ORIGEM, UF_DESTINO, DATA_INICIAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, "
                               "ALIQUOTA_REDUCAO) VALUES (501, 1101, 'MS', 'MS', TO_DATE('01/01/2026', 'DD/MM/YYYY'), 1102, '051', 12, 0)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
                               "DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (502, 1101, TO_DATE('01/01/2026', 'DD/MM/YYYY'), "
                               "'003', 0)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
                               "SEQUENCIAL_CATEGORIA_ENTRADA, DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
                               "VALUES (503, 1101, TO_DATE('01/01/2026', 'DD/MM/YYYY'), '50', 1.65, 7.6)"));
    }
    // Owns the window under test. As a member of the derived fixture it is destroyed before
    // whatever the base fixture owns.
    std::unique_ptr<Janela> janela_;
};

// --- Group readers -------------------------------------------------------------------

QDomElement elemento(QDomDocument& doc, const QString& xml) {
    // The parsed document goes into the caller's variable so that it outlives the returned
    // element, which is only a handle into its tree. Calls whose elements are in use together need
    // separate documents.
    doc = net::xml::parse(xml);
    return doc.documentElement();
}

// The situation text is the origin digit followed by the CST, so origin 1 with CST 20 reads 120,
// while a CSOSN such as 102 is taken without the origin. The values are compared as the texts of
// the XML, and a tag that is absent gives an empty text. In the ICMS30 case the own base stays
// empty although an ST base is present.
TEST(LeitorGrupos, IcmsOfAnNFeItemReadsTheFirstFilledGroup) {
    struct Caso {
        const char* xml;
        const char *cst, *aliquota, *base, *valor, *reducao, *aliquotaST, *valorST, *reducaoST;
    } casos[] = {
        {"<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>17.00</pICMS><vICMS>17.00</vICMS></ICMS00>", "000", "17.00",
         "100.00", "17.00", "", "", "", ""},
        {"<ICMS20><orig>1</orig><CST>20</CST><modBC>3</modBC><pRedBC>33.33</pRedBC><vBC>66.67</vBC><pICMS>12.00</pICMS><vICMS>8.00</vICMS></ICMS20>",
         "120", "12.00", "66.67", "8.00", "33.33", "", "", ""},
        // ICMS30 carries its own ST base reduction and no own ICMS.
        {"<ICMS30><orig>0</orig><CST>30</CST><pRedBCST>10.00</pRedBCST><vBCST>90.00</vBCST><pICMSST>17.00</pICMSST>"
         "<vICMSST>15.30</vICMSST></ICMS30>",
         "030", "", "", "", "", "17.00", "15.30", "10.00"},
        {"<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", "102", "", "", "", "", "", "", ""},
        // A partition group has no reader: everything stays empty.
        {"<ICMSPart><orig>0</orig><CST>10</CST><vBC>10.00</vBC><pICMS>17.00</pICMS></ICMSPart>", "", "", "", "", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        QDomDocument doc;
        // The table holds only the inner group; the ICMS parent is added here because the reader
        // is given the parent and looks through its children.
        const auto r = Janela::retornaIcmsItemNFe(elemento(doc, QStringLiteral("<ICMS>") + QString::fromLatin1(c.xml) +
                                                                    QStringLiteral("</ICMS>")));
        EXPECT_EQ(r.cst, QString::fromLatin1(c.cst)) << c.xml;
        EXPECT_EQ(r.aliquota, QString::fromLatin1(c.aliquota)) << c.xml;
        EXPECT_EQ(r.base, QString::fromLatin1(c.base)) << c.xml;
        EXPECT_EQ(r.valor, QString::fromLatin1(c.valor)) << c.xml;
        EXPECT_EQ(r.reducao, QString::fromLatin1(c.reducao)) << c.xml;
        EXPECT_EQ(r.aliquotaST, QString::fromLatin1(c.aliquotaST)) << c.xml;
        EXPECT_EQ(r.valorST, QString::fromLatin1(c.valorST)) << c.xml;
        EXPECT_EQ(r.reducaoST, QString::fromLatin1(c.reducaoST)) << c.xml;
    }
}

// An IPINT group with an empty CST comes first in the IPI text, so the reader must pass over it
// and go on to IPITrib. Stopping at the first group that merely exists would return nothing.
TEST(LeitorGrupos, IpiPisAndCofinsTakeTheFirstGroupWithACst) {
    QDomDocument d1, d2, d3, d4;
    auto ipi = Janela::retornaIpiItemNFe(elemento(
        d1, QStringLiteral("<IPI><IPINT><CST></CST></IPINT><IPITrib><CST>50</CST><vBC>60.00</vBC><pIPI>5.00</pIPI><vIPI>3.00</vIPI>"
                           "</IPITrib></IPI>")));
    EXPECT_EQ(ipi.cst, QStringLiteral("50"));
    EXPECT_EQ(ipi.aliquota, QStringLiteral("5.00"));
    EXPECT_EQ(ipi.base, QStringLiteral("60.00"));
    EXPECT_EQ(ipi.valor, QStringLiteral("3.00"));
    // A non-taxed group has a CST and no amounts, so the three other texts have to stay empty and
    // not become zeros.
    auto nt = Janela::retornaPisItemNFe(elemento(d2, QStringLiteral("<PIS><PISNT><CST>07</CST></PISNT></PIS>")));
    EXPECT_EQ(nt.cst, QStringLiteral("07"));
    EXPECT_TRUE(nt.aliquota.isEmpty() && nt.base.isEmpty() && nt.valor.isEmpty());
    auto qtde = Janela::retornaCofinsItemNFe(
        elemento(d3, QStringLiteral("<COFINS><COFINSQtde><CST>03</CST><qBCProd>10</qBCProd><vAliqProd>0.5</vAliqProd>"
                                    "<vCOFINS>5.00</vCOFINS></COFINSQtde></COFINS>")));
    // For a contribution charged by quantity, 10 units at 0.5 give the value 5.00. The 0.5 is an
    // amount per unit and not a percentage, so the rate stays empty.
    EXPECT_EQ(qtde.cst, QStringLiteral("03"));
    EXPECT_EQ(qtde.valor, QStringLiteral("5.00"));
    EXPECT_TRUE(qtde.aliquota.isEmpty());
    // A CT-e in ICMS90: the reduction, base and credit fill the ST texts.
    auto cte = Janela::retornaIcmsCTe(elemento(
        d4, QStringLiteral("<imp><ICMS><ICMS90><CST>90</CST><pRedBC>20.00</pRedBC><vBC>80.00</vBC><pICMS>12.00</pICMS>"
                           "<vICMS>9.60</vICMS><vCred>1.00</vCred></ICMS90></ICMS></imp>")));
    // The CT-e group has no origin digit, so its situation keeps two characters here. The mapping
    // tests see three for an NF-e item.
    EXPECT_EQ(cte.cst, QStringLiteral("90"));
    EXPECT_EQ(cte.aliquotaST, QStringLiteral("20.00"));
    EXPECT_EQ(cte.valorST, QStringLiteral("1.00"));
}

// --- Mapping -----------------------------------------------------------------------

TEST_F(Mapeamento, ManualMode_ThreeItemsFromTheRememberedMappingsAndTheDocumentsValues) {
    // An earlier entry of the refined salt from this supplier under the mapped CFOP.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                           "CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_IPI) SELECT 990001, MIN(SEQUENCIAL_NOTA_ENTRADA), 11002, "
                           "1102, '003' FROM ZELTA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 11101"));
    // The sacks were once mapped to a material blocked since: left for the clerk, the import goes on.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.MATERIAL_FORNECEDOR (CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) "
                           "VALUES (11003, 11101, 'XX99')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 11003"));
    // The database rows above must be in place before the category exit, since that is when the
    // remembered mappings are looked up.
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    ASSERT_FALSE(j.vImpostoEntradaAutomatico);
    ASSERT_EQ(j.RxMemoryData.rowCount(), 3);
    // The label is filled by the same exit that maps the rows, so it also shows that the category
    // was found.
    EXPECT_EQ(j.lblCategoria->text(), QStringLiteral("Compra de insumos de produção"));

    // Item 1: material remembered, ICMS20 reduction, IPI into the net value.
    EXPECT_EQ(s(j, 1, "ProdutoPara"), QStringLiteral("11001"));
    EXPECT_EQ(s(j, 1, "DescricaoProdutoPara"), QStringLiteral("SAL GROSSO PARA CHARQUE (SACO 25 KG)"));
    EXPECT_EQ(s(j, 1, "CfopPara"), QStringLiteral("1102"));
    // Origin 0 and CST 20 joined. The mapping table is searched with this three-character text,
    // which is why its rows in SetUp read 020 and 000.
    EXPECT_EQ(s(j, 1, "IcmsDe"), QStringLiteral("020"));
    EXPECT_EQ(s(j, 1, "IcmsPara"), QStringLiteral("020"));
    EXPECT_DOUBLE_EQ(n(j, 1, "ReducaoIcms"), 33.33);
    // The row shows the document's two characters, yet the mapping that yields 000 is stored under
    // 050, so the lookup has to bridge the two forms.
    EXPECT_EQ(s(j, 1, "IpiDe"), QStringLiteral("50"));
    EXPECT_EQ(s(j, 1, "IpiPara"), QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(n(j, 1, "ValorIPI"), 3.0);
    EXPECT_DOUBLE_EQ(n(j, 1, "ProdutoValorLiquido"), 98.0);   // 100 - 10 + 5 + 3
    EXPECT_DOUBLE_EQ(n(j, 1, "BaseCalculoPIS"), 98.0);        // 95 + the IPI
    EXPECT_DOUBLE_EQ(n(j, 1, "BaseCalculoCofins"), 95.0);     // untouched by the IPI
    EXPECT_EQ(s(j, 1, "CofinsPara"), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(n(j, 1, "QuantidadeConvertida"), 100.0);   // 4 sacks of 25 kg
    EXPECT_EQ(n(j, 1, "CodigoAlmoxarifado"), 11);

    // Item 2: the reduction is not carried over; IPI from the last entry; PIS 1.65 on the net value.
    EXPECT_EQ(n(j, 2, "ReducaoIcms"), 0.0);
    EXPECT_EQ(s(j, 2, "IcmsPara"), QStringLiteral("090"));
    EXPECT_TRUE(s(j, 2, "IpiDe").isEmpty());
    // The item has no IPI group and so no code to translate. The 003 comes from the earlier entry
    // inserted at the top of the test, which matches on supplier 11101, material 11002 and the
    // mapped CFOP 1102. Changing one of these leaves the code without its source.
    EXPECT_EQ(s(j, 2, "IpiPara"), QStringLiteral("003"));
    // The document gives a zero base and zero rates, while CST 01 maps to the taxed situation 50.
    // The rates then come from that situation's row and the base from the net value: 200 at 1.65%
    // is 3.30 and at 7.6% is 15.20.
    EXPECT_DOUBLE_EQ(n(j, 2, "AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(n(j, 2, "BaseCalculoPIS"), 200.0);
    EXPECT_DOUBLE_EQ(n(j, 2, "ValorPIS"), 3.30);
    EXPECT_DOUBLE_EQ(n(j, 2, "ValorCofins"), 15.20);
    EXPECT_EQ(s(j, 2, "UnidadeMaterial"), QStringLiteral("FD"));   // the document's unit, upper-cased
    // Ten bales with the factor 30 stored for unit FD of material 11002.
    EXPECT_DOUBLE_EQ(n(j, 2, "QuantidadeConvertida"), 300.0);
    EXPECT_TRUE(j.permiteAlterarAliqPISCOFINS);

    // Item 3: no usable material, simplified regime.
    EXPECT_TRUE(s(j, 3, "ProdutoPara").isEmpty());
    EXPECT_TRUE(s(j, 3, "DescricaoProdutoPara").isEmpty());
    // Neither the code 102 nor the CFOP 6102 has a mapping for this category. The target fields
    // stay empty for the clerk to fill, and the exit raises nothing.
    EXPECT_EQ(s(j, 3, "IcmsDe"), QStringLiteral("102"));
    EXPECT_TRUE(s(j, 3, "IcmsPara").isEmpty());
    EXPECT_TRUE(s(j, 3, "CfopPara").isEmpty());
    EXPECT_EQ(n(j, 3, "AliquotaIcms"), 0.0);
    EXPECT_EQ(s(j, 3, "CofinsDe"), QStringLiteral("07"));
    // isVisibleTo tells whether the button would show if the window did. The window is not shown
    // in this test, so isVisible would be false whatever the mode.
    EXPECT_FALSE(j.btnVisualizaRegrasImpostos->isVisibleTo(&j));
}

// The same note under automatic rules, first with a rule that does not fit and then with one that
// does. The first half proves that a gap in the rules is an error, unlike a missing mapping in
// manual mode, which only leaves the field empty.
TEST_F(Mapeamento, AutomaticMode_RulesGiveTheCodesAndAMissingRuleStopsWithTheTaxsPrefix) {
    regrasAutomaticas();
    Janela& j = carrega(nfeTresItens());
    // The note goes from MS to MS, so a rule whose origin is SP no longer applies. The row is
    // altered and not deleted so that it can be put back below.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS SET UF_ORIGEM = 'SP' WHERE ID_PARAMETRO_IMP_ENT_ICMS = 501"));
    try {
        categoria(j, 1101);
        ADD_FAILURE() << "no ICMS rule: the mapping must stop";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \rNão foi "
                                                          "encontrado uma Regra de impostos de ICMS para entrada desse produto: ")))
            << e.message().toStdString();
        // The message joins the mapped material's code with the description printed on the
        // supplier's note, not the catalogue's description.
        EXPECT_TRUE(e.message().contains(QStringLiteral(" Produto: 11001 - SAL GROSSO MOIDO SACO 25KG")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("\r Data Entrada: 10/03/2026")));
    }
    // The rule in place, the same exit builds the rows again.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS SET UF_ORIGEM = 'MS' WHERE ID_PARAMETRO_IMP_ENT_ICMS = 501"));
    // The category text is the same as in the failed attempt, yet the rows must be built. An
    // unchanged category is left alone only after a mapping that went through, and no half-built
    // row may remain, hence exactly three.
    categoria(j, 1101);
    ASSERT_TRUE(j.vImpostoEntradaAutomatico);
    ASSERT_EQ(j.RxMemoryData.rowCount(), 3);
    // Item 3 gets the same codes as the others although it has no material and a CFOP without
    // mapping: the rules are found by category, date and states.
    for (int linha = 1; linha <= 3; ++linha) {
        EXPECT_EQ(s(j, linha, "CfopPara"), QStringLiteral("1102"));
        EXPECT_EQ(s(j, linha, "IcmsPara"), QStringLiteral("051"));
        EXPECT_EQ(s(j, linha, "IpiPara"), QStringLiteral("003"));
        EXPECT_EQ(s(j, linha, "CofinsPara"), QStringLiteral("50"));
        EXPECT_EQ(n(j, linha, "id_parametro_imp_ent_ICMS"), 501);
        EXPECT_EQ(n(j, linha, "id_parametro_imp_ent_PISCOFINS"), 503);
    }
    // The document's own bases and values stay out.
    EXPECT_EQ(n(j, 1, "ValorIPI"), 0.0);
    // 100 - 10 + 5 = 95. The IPI of 3 that manual mode adds is absent, because the IPI rule
    // replaces the document's own value.
    EXPECT_DOUBLE_EQ(n(j, 1, "ProdutoValorLiquido"), 95.0);
    EXPECT_EQ(n(j, 1, "ReducaoIcms"), 0.0);
    EXPECT_TRUE(j.btnVisualizaRegrasImpostos->isVisibleTo(&j));

    // An entry date before the start: manual mode and the button hidden.
    j.edt_Data->setDate(QDate(2026, 2, 28));
    // The mode is evaluated again by this call. 28 February lies one day before the start date, so
    // the window falls back to manual taxes.
    j.HabilitaDesabilitaImpostoEntradaAutomatico();
    EXPECT_FALSE(j.vImpostoEntradaAutomatico);
    EXPECT_FALSE(j.btnVisualizaRegrasImpostos->isVisibleTo(&j));
}

TEST_F(Mapeamento, CTe_OneFreightRowWithOrWithoutTheCategorysParameter) {
    // cteFrete sets no CFOP of its own. The document is issued under 5353, and this row turns it
    // into 1352 for the freight category 1102.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1102, 5353, 1352)"));
    Janela& sem = carrega(cteFrete(), QStringLiteral("CTE"));
    categoria(sem, 1102);
    // A CT-e has no item list, so a single row is made up for it: one unit of freight at the
    // service total of 850.
    ASSERT_EQ(sem.RxMemoryData.rowCount(), 1);
    EXPECT_EQ(s(sem, 1, "ProdutoDescricao"), QStringLiteral("FRETE"));
    EXPECT_DOUBLE_EQ(n(sem, 1, "ProdutoValor"), 850.0);
    EXPECT_DOUBLE_EQ(n(sem, 1, "ProdutoQtde"), 1.0);
    EXPECT_TRUE(s(sem, 1, "ProdutoPara").isEmpty());
    EXPECT_TRUE(s(sem, 1, "UnidadeMedida").isEmpty());
    EXPECT_EQ(s(sem, 1, "CfopPara"), QStringLiteral("1352"));
    EXPECT_DOUBLE_EQ(n(sem, 1, "AliquotaIcms"), 12.0);
    // These taxes do not occur in the CT-e and no parameter supplies them yet, so their amounts
    // must read as zero.
    for (const char* c : {"AliquotaIPI", "BaseCalculoIPI", "ValorIPI", "AliquotaPis", "BaseCalculoPIS", "ValorPIS", "AliquotaCofins"})
        EXPECT_EQ(n(sem, 1, c), 0.0) << c;
    EXPECT_TRUE(s(sem, 1, "CofinsDe").isEmpty());
    EXPECT_TRUE(s(sem, 1, "CofinsPara").isEmpty());

    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PARAMETRO_IMPORT_XML_CTE (SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, "
                           "CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, "
                           "ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1102, 'Frete', 11006, 'UN', '090', 12, '003', 0, '50', 1.65, 7.6)"));
    // From here on the first window is gone, and the reference sem with it. The new window is
    // needed because the parameter is read while the category is mapped.
    Janela& com = carrega(cteFrete(), QStringLiteral("CTE"));
    categoria(com, 1102);
    ASSERT_EQ(com.RxMemoryData.rowCount(), 1);
    EXPECT_EQ(s(com, 1, "ProdutoPara"), QStringLiteral("11006"));
    EXPECT_EQ(s(com, 1, "DescricaoProdutoPara"), QStringLiteral("Frete"));
    EXPECT_EQ(s(com, 1, "UnidadeMedida"), QStringLiteral("UN"));
    EXPECT_EQ(s(com, 1, "IcmsPara"), QStringLiteral("090"));
    EXPECT_EQ(s(com, 1, "IpiPara"), QStringLiteral("003"));
    EXPECT_EQ(s(com, 1, "CofinsPara"), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(n(com, 1, "AliquotaCofins"), 7.6);
    // The unit value is the whole service value, 850 / 1, since the row always stands for a
    // quantity of one.
    EXPECT_DOUBLE_EQ(n(com, 1, "ProdutoUnitario"), 850.0);
}

// Follows one window through a refused category, a valid one, an exit without change and a real
// change. The rule behind it: chosen orders survive as long as the category stays the same and are
// dropped when it changes, because they were chosen under the old one.
TEST_F(Mapeamento, Category_UnknownRefusedChangeRebuildsUnderTheNewOneAndAnUnchangedExitKeepsTheOrders) {
    Janela& j = carrega(nfeTresItens());
    j.edt_Data->setDate(QDate(2026, 3, 10));
    j.edt_CategoriaEntrada->setText(QStringLiteral("9999"));
    // The inner try compares the message and rethrows, so that EXPECT_THROW still sees the
    // exception. Without the rethrow the outer check would fail even though the text was right.
    EXPECT_THROW(
        {
            try {
                j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Categoria de entrada não cadastrada"));
                throw;
            }
        },
        Exception);
    EXPECT_TRUE(j.RxMemoryData.isEmpty());
    EXPECT_TRUE(j.lblCategoria->text().isEmpty());

    categoria(j, 1101);
    EXPECT_EQ(s(j, 1, "CfopPara"), QStringLiteral("1102"));
    // A purchase order chosen, then the focus passes through the editor.
    j.RxMemoryOrdemCompra.append();
    // The order is written straight into the table, bypassing the search. Posting the row is what
    // refreshes Memo_OrdemCompra, which lists orders as year/number.
    j.RxMemoryOrdemCompra.fieldByName("ANO_ORDEM_COMPRA").setAsFloat(2026);
    j.RxMemoryOrdemCompra.fieldByName("NUMERO_ORDEM_COMPRA").setAsString(QStringLiteral("77"));
    j.RxMemoryOrdemCompra.post();
    EXPECT_EQ(j.Memo_OrdemCompra, QStringList{QStringLiteral("2026/77")});
    // Same category text as before: the handler must return without rebuilding, since a rebuild
    // would discard the order just added.
    j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
    EXPECT_EQ(j.RxMemoryOrdemCompra.rowCount(), 1);
    EXPECT_EQ(j.RxMemoryData.rowCount(), 3);

    // Another category: the rows are mapped under it and the documents dropped.
    j.edt_CategoriaEntrada->setText(QStringLiteral("1103"));
    j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
    EXPECT_EQ(j.SeqCategoriaEntrada().toInt(), 1103);
    ASSERT_EQ(j.RxMemoryData.rowCount(), 3);
    // The supplier's 5102 is mapped again under category 1103, which has its own row leading to
    // 1202. The ICMS text is empty because the situation mappings were stored for 1101 only; a
    // value left over from the first mapping would show here.
    EXPECT_EQ(s(j, 1, "CfopPara"), QStringLiteral("1202"));
    EXPECT_TRUE(s(j, 1, "IcmsPara").isEmpty());
    EXPECT_TRUE(j.RxMemoryOrdemCompra.isEmpty());
    EXPECT_TRUE(j.Memo_OrdemCompra.isEmpty());
}

// At most one group of source documents is open at a time, and purchase orders are the default
// when no flag is set. The last case sets two flags: the cattle orders win, and the occurrence
// report is neither shown nor requested.
TEST_F(Mapeamento, Panels_FollowTheCategorysFlags) {
    struct Caso {
        const char* ajuste;
        bool oc, bo, contrato, animais;
    } casos[] = {
        {"", true, false, false, false},
        {"SOLICITAR_BOLETIM_OCORRENCIA = 1", false, true, false, false},
        {"CONTRATO_DESPESA = 1", false, false, true, false},
        {"EXIGE_ORDEM_COMPRA_ANIMAIS = 1, SOLICITAR_BOLETIM_OCORRENCIA = 1", false, false, false, true},
    };
    for (const Caso& c : casos) {
        // The flags are reset in each turn, otherwise those of an earlier case would still be set
        // and the cases would add up.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 0, CONTRATO_DESPESA = 0, "
                               "EXIGE_ORDEM_COMPRA_ANIMAIS = 0 WHERE CODIGO_CATEGORIA = 1101"));
        // The first case has no adjustment. It must skip the update, as an empty SET list is not
        // valid SQL.
        if (*c.ajuste)
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET %1 WHERE CODIGO_CATEGORIA = 1101")
                        .arg(QLatin1String(c.ajuste)));
        Janela& j = carrega(nfeTresItens());
        categoria(j, 1101);
        EXPECT_EQ(j.gbOrdemCompra->isVisibleTo(&j), c.oc) << c.ajuste;
        EXPECT_EQ(j.gbBoletimOcorrencia->isVisibleTo(&j), c.bo) << c.ajuste;
        EXPECT_EQ(j.gbContratoDespesas->isVisibleTo(&j), c.contrato) << c.ajuste;
        EXPECT_EQ(j.gbOrdemCompraAnimais->isVisibleTo(&j), c.animais) << c.ajuste;
        EXPECT_EQ(j.solicita_boletim_ocorrencia, c.bo ? 1 : 0) << c.ajuste;
        EXPECT_EQ(j.ordem_compra_animais, c.animais ? 1 : 0) << c.ajuste;
    }
}

// --- Grid checks -----------------------------------------------------------------------

TEST_F(Mapeamento, CfopDirection_NFeAndCTeCases) {
    // The first digit ties the two CFOPs together. A supplier's 5 (same state) calls for an entry
    // in 1, a 6 (another state) for one in 2, and a 7 (export) does not go with an entry in 1. A
    // source code that is itself an entry CFOP, as 1102 here, is not checked. For a CT-e the rule
    // gives way only when an exception row and the permission are both present.
    struct Caso {
        const char *especie, *de, *para;
        int permite;
        bool excecao;
        const char* erro;   // empty: passes
    } casos[] = {
        {"NFE", "6102", "1102", 0, false, "Fora do Estado"},
        {"NFE", "6102", "2102", 0, false, ""},
        {"NFE", "5102", "2102", 0, false, "Dentro do Estado"},
        {"NFE", "7101", "1102", 0, false, "em Exportação"},
        {"NFE", "1102", "2102", 0, false, ""},
        {"CTE", "5353", "2352", 0, false, "Dentro do Estado"},   // issuer and company both in MS
        {"CTE", "5353", "2352", 1, true, ""},                    // exception row and interstate permitted
        {"CTE", "5353", "2352", 1, false, "Dentro do Estado"},
    };
    // One exception row for category 1102 serves the whole loop. Its state XX matches no company,
    // and the loop rewrites it for the case that needs a match.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_EXCECAO_UF_CFOP VALUES (1102, 'XX')"));
    for (const Caso& c : casos) {
        const bool nfe = QByteArray(c.especie) == "NFE";
        Janela& j = carrega(nfe ? nfeTresItens() : cteFrete(), QString::fromLatin1(c.especie));
        // The category is typed without running the exit, so nothing is mapped and the row
        // appended below is the only one checked.
        j.edt_CategoriaEntrada->setText(QStringLiteral("1102"));
        j.vPermiteTrasporteInterestadual = c.permite;
        // The state comes from the loaded document, so this update has to follow carrega.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_EXCECAO_UF_CFOP SET UF = '%1'").arg(c.excecao ? j.UfDestinatario : QStringLiteral("XX")));
        j.RxMemoryData.append();
        j.RxMemoryData.fieldByName("CfopDe").setAsString(QString::fromLatin1(c.de));
        j.RxMemoryData.post();
        j.Confere = false;   // the value as the save finds it, without the grid's own check
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName("CfopPara").setAsString(QString::fromLatin1(c.para));
        j.RxMemoryData.post();
        const QString trace = QStringLiteral("%1 %2 -> %3").arg(QLatin1String(c.especie), QLatin1String(c.de), QLatin1String(c.para));
        if (!*c.erro) {
            EXPECT_NO_THROW(j.verificaCfopEntrada()) << trace.toStdString();
            continue;
        }
        try {
            j.verificaCfopEntrada();
            ADD_FAILURE() << trace.toStdString();
        } catch (const Exception& e) {
            // The whole message is compared: it quotes the target CFOP and then the direction that
            // would have been accepted. For 6102 to 1102 that is the out-of-state one.
            EXPECT_EQ(e.message(), QStringLiteral(" - O CFOP informado %1 está inválido para esta operação! Somente é permitido gravar "
                                                  "CFOP de Entrada para utilização %2! Por favor, verifique!")
                                       .arg(QLatin1String(c.para), QString::fromUtf8(c.erro)))
                << trace.toStdString();
        }
    }
}

// Tries a reduction of 10% on one row under four ICMS situations. Row 3 is used because its
// document brings neither a reduction nor a mapped situation, so what the row holds is what the
// test wrote.
TEST_F(Mapeamento, ReductionNeedsAnIcmsSituationThatReducesTheBase) {
    struct Caso {
        const char *icms, *mensagem;
    } casos[] = {
        {"", "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!"},
        {"040", "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!"},
        {"020", ""},
        {"070", ""},
    };
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    for (const Caso& c : casos) {
        j.RxMemoryData.setRecNo(3);
        // The grid's checks are off while the starting state is written, so that only the
        // reduction typed afterwards is judged. The clear matters from one case to the next: the
        // accepted 020 case leaves 10 in the row.
        j.Confere = false;
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName("IcmsPara").setAsString(QString::fromLatin1(c.icms));
        j.RxMemoryData.fieldByName("ReducaoIcms").clear();
        j.RxMemoryData.post();
        j.Confere = true;
        j.RxMemoryData.edit();
        if (*c.mensagem) {
            // The expected message is registered before the value is set, because the dialog opens
            // inside setAsFloat. The clerk sees the text and the handler then ends with Abort.
            dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_THROW(j.RxMemoryData.fieldByName("ReducaoIcms").setAsFloat(10), Abort) << c.icms;
            dialogs.verify();
            // The refused assignment leaves the dataset in edit state. Cancel closes the edit, and
            // the reading below confirms that nothing was stored.
            j.RxMemoryData.cancel();
            EXPECT_EQ(n(j, 3, "ReducaoIcms"), 0.0) << c.icms;
            // In batch mode the text is raised.
            ImportacaoEmLote = true;
            // Nobody can answer a dialog in batch mode, so no message is registered here and the
            // same refusal has to come as an exception.
            j.RxMemoryData.edit();
            EXPECT_THROW(j.RxMemoryData.fieldByName("ReducaoIcms").setAsFloat(10), Exception) << c.icms;
            // ImportacaoEmLote is shared state outside the window and must be switched back, or
            // later edits in this and other tests would run in batch mode. EXPECT_THROW does not
            // leave the function when it fails, so this line is reached either way.
            ImportacaoEmLote = false;
            j.RxMemoryData.cancel();
        } else {
            j.RxMemoryData.fieldByName("ReducaoIcms").setAsFloat(10);
            j.RxMemoryData.post();
            EXPECT_DOUBLE_EQ(n(j, 3, "ReducaoIcms"), 10.0) << c.icms;
        }
    }
}

TEST_F(Mapeamento, UnitConversionFactorAndBlockedMaterial) {
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    j.RxMemoryData.setRecNo(2);
    // A unit without conversion for the material is refused.
    j.RxMemoryData.edit();
    dialogs.expect(QStringLiteral("Unidade de Medida não cadastrada para este material!"));
    EXPECT_THROW(j.RxMemoryData.fieldByName("UnidadeMaterial").setAsString(QStringLiteral("CX")), Abort);
    dialogs.verify();
    // The refused unit is rolled back with the edit, which is why the row still shows FD.
    j.RxMemoryData.cancel();
    EXPECT_EQ(s(j, 2, "UnidadeMaterial"), QStringLiteral("FD"));
    // A factor of 0.3333 on 10 units: three places, halves to even.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (11002, 'KG', 0.33335)"));
    j.RxMemoryData.edit();
    // The same kind of edit that was refused for CX now passes, because KG has just received a
    // conversion for this material.
    j.RxMemoryData.fieldByName("UnidadeMaterial").setAsString(QStringLiteral("KG"));
    // The unit is given in lower case on purpose: the factor is stored under KG and has to be
    // found all the same.
    j.AtualizaFatorConversao(QStringLiteral("11002"), QStringLiteral("kg"));
    j.RxMemoryData.post();
    EXPECT_DOUBLE_EQ(n(j, 2, "FatorConversao"), 0.33335);
    // 10 × 0.33335 = 3.3335, an exact half at the third place, and the even neighbour is 3.334.
    // The purchase quantity stays at the document's 10.
    EXPECT_DOUBLE_EQ(n(j, 2, "QuantidadeConvertida"), 3.334);
    EXPECT_DOUBLE_EQ(n(j, 2, "QuantidadeCompra"), 10.0);
    // Factor times quantity is exact before the rounding: 25 × 1.2347 is
    // 30.8675, an exact half, which goes to the even 30.868 (binary floating
    // point saw 30.86749… and gave 30.867); 25 × 4.0213 = 100.5325 → 100.532.
    const struct {
        const char *fator, *quantidade, *convertida;
    } conversoes[] = {{"25", "1.2347", "30.868"}, {"25", "4.0213", "100.532"}, {"0.33335", "10", "3.334"}};
    for (const auto& c : conversoes) {
        SCOPED_TRACE(c.quantidade);
        j.RxMemoryData.setRecNo(2);
        j.RxMemoryData.edit();
        // Quantity and factor are set as decimals parsed from text, so no binary fraction enters
        // the product, and the result is compared as a decimal as well. The factor is set last, so
        // the final conversion uses both new values.
        j.RxMemoryData.fieldByName("ProdutoQtde")
            .setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.quantidade)));
        j.RxMemoryData.fieldByName("FatorConversao")
            .setAsDecimal(core::Decimal::parse(QString::fromLatin1(c.fator)));
        j.RxMemoryData.post();
        j.RxMemoryData.setRecNo(2);
        EXPECT_EQ(j.RxMemoryData.fieldByName("QuantidadeConvertida").asDecimal(),
                  core::Decimal::parse(QString::fromLatin1(c.convertida)));
    }

    // A blocked material typed: refused and the row left without one.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = 11003"));
    j.RxMemoryData.setRecNo(3);
    j.RxMemoryData.edit();
    try {
        // The refusal comes as an exception with its text, not as a dialog followed by Abort, so
        // no message is registered.
        j.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("11003"));
        ADD_FAILURE() << "a blocked material was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Material não existe ou está bloqueado!"));
    }
    // The edit is posted and not cancelled. This shows that the refused code is absent from the
    // row itself and not merely undone by a rollback.
    j.RxMemoryData.post();
    EXPECT_TRUE(s(j, 3, "ProdutoPara").isEmpty());
    EXPECT_TRUE(s(j, 3, "DescricaoProdutoPara").isEmpty());

    // The purchase quantity in stock units, through the server's factor, unless the clerk converted it.
    EXPECT_EQ(j.retornaQtd(11002, 10, 0, QStringLiteral("fd")), core::Decimal(300));
    EXPECT_EQ(j.retornaQtd(11002, core::Decimal::parse(QStringLiteral("10.125")), 0, QStringLiteral("fd")),
              core::Decimal::parse(QStringLiteral("303.75")));
    // CX has no conversion for this material, so the quantity comes back unchanged, as if the
    // factor were 1.
    EXPECT_EQ(j.retornaQtd(11002, 10, 0, QStringLiteral("CX")), core::Decimal(10));
    j.calcula_qtd = 1;
    // With calcula_qtd at 1 the clerk's figure of 7 is returned and the stored factor of 30 is not
    // applied.
    EXPECT_EQ(j.retornaQtd(11002, 10, 7, QStringLiteral("fd")), core::Decimal(7));
    j.calcula_qtd = 0;

    // The unit the save checks, and the warehouse permission raised in batch mode.
    EXPECT_NO_THROW(j.validaUnidadeMedida(QStringLiteral("kg")));
    EXPECT_THROW(j.validaUnidadeMedida(QStringLiteral("ZZ")), Exception);
    ImportacaoEmLote = true;
    // Material 11002 is not stocked in warehouse 99. Batch mode turns the refusal into an
    // exception; after the stock row for warehouse 11 is inserted below, the check returns true.
    EXPECT_THROW(j.verificaAlmoxarifadoMaterial(99, 11002), Exception);
    ImportacaoEmLote = false;
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (11, 11002)"));
    EXPECT_TRUE(j.verificaAlmoxarifadoMaterial(11, 11002));
}

// Two strengths of check are covered. An unknown IPI or PIS/COFINS situation is reported and
// refused with Abort, whereas an unknown ICMS situation is only reported and stays in the row.
TEST_F(Mapeamento, SituationsTypedAreCheckedAndTheirRatesFollow) {
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    j.RxMemoryData.setRecNo(3);
    struct Caso {
        const char *campo, *valor, *mensagem;
        bool recusa;
    } casos[] = {
        {"IcmsPara", "999", "ICMS inválido.", false},   // told, but kept
        {"IpiPara", "ZZ", "IPI inválido.", true},
        {"CofinsPara", "ZZ", "PIS/Cofins inválido.", true},
    };
    for (const Caso& c : casos) {
        j.RxMemoryData.edit();
        dialogs.expect(QString::fromUtf8(c.mensagem));
        if (c.recusa) {
            EXPECT_THROW(j.RxMemoryData.fieldByName(c.campo).setAsString(QString::fromLatin1(c.valor)), Abort)
                << c.campo;
            j.RxMemoryData.cancel();
            // Read after the cancel: the invalid code must not have reached the row. What it held
            // before is left open, so the check is only that it differs.
            EXPECT_NE(s(j, 3, c.campo), QString::fromLatin1(c.valor)) << c.campo;
        } else {
            j.RxMemoryData.fieldByName(c.campo).setAsString(QString::fromLatin1(c.valor));
            j.RxMemoryData.post();
            EXPECT_EQ(s(j, 3, c.campo), QString::fromLatin1(c.valor)) << c.campo;
        }
        dialogs.verify();
    }
    // A taxed PIS/COFINS situation brings its rates, and the net value as a zero base.
    j.permiteAlterarAliqPISCOFINS = false;
    // With the permission to change rates switched off, the rates have to come from the
    // situation's own row, where SetUp stored 1.65 and 7.6 for code 50.
    j.RxMemoryData.edit();
    j.RxMemoryData.fieldByName("CofinsPara").setAsString(QStringLiteral("50"));
    j.RxMemoryData.post();
    EXPECT_DOUBLE_EQ(n(j, 3, "AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(n(j, 3, "AliquotaCofins"), 7.6);
    // Item 3 came with a non-taxed PIS group and so without a base. Its net value, 200 × 1.25 =
    // 250 with no discount or expenses, takes that place.
    EXPECT_DOUBLE_EQ(n(j, 3, "BaseCalculoPIS"), 250.0);
    // On an NF-e the rates come with the situation: the columns stay closed.
    EXPECT_TRUE(j.cxGrid1->columnByField(QStringLiteral("AliquotaPis"))->readOnly());
}

// Covers the search buttons in the grid's tax columns. Under automatic rules the codes belong to
// the rules, so the buttons must abort before a search window opens.
TEST_F(Mapeamento, TaxSearchesAreRefusedUnderAutomaticRulesAndAClosedSearchChangesNothing) {
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    j.RxMemoryData.setRecNo(1);
    j.vImpostoEntradaAutomatico = true;
    for (const char* c : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
        EXPECT_THROW(j.botaoColunaClick(QString::fromLatin1(c)), Abort) << c;
    j.vImpostoEntradaAutomatico = false;
    // The callback runs when the named dialog opens, which happens inside the click below, so it
    // has to be registered first. The verify after the click then confirms that the dialog really
    // appeared.
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
        // Only entry CFOPs beginning with 1 for a supplier's 5102.
        for (p.Query.first(); !p.Query.eof(); p.Query.next())
            EXPECT_TRUE(p.Query.fields().at(0)->asString().startsWith(u'1'));
        // An empty result would let the loop above pass without checking a single row.
        EXPECT_FALSE(p.Query.isEmpty());
        d.reject();
    });
    j.botaoColunaClick(QStringLiteral("CfopPara"));
    runner.verify();
    EXPECT_EQ(s(j, 1, "CfopPara"), QStringLiteral("1102"));
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
        // A fatal assertion leaves only this callback and not the test. The confirm button is then
        // not pressed, and the checks after the click show the failure.
        ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), QStringLiteral("003")));
        p.B_OK->click();
    });
    j.botaoColunaClick(QStringLiteral("IpiPara"));
    runner.verify();
    EXPECT_EQ(s(j, 1, "IpiPara"), QStringLiteral("003"));
}

// --- Source documents ---------------------------------------------------------------

class OrigemImportacao : public Mapeamento {
protected:
    // Adds eight purchase orders on top of the mapping data, each differing from an acceptable one
    // in the point its remark names. Only the first two may be offered. Their items are all the
    // refined salt of row 2, so the effects of choosing an order show in that row.
    void SetUp() override {
        Mapeamento::SetUp();
        // Makes supplier 11102 share the head office of the note's issuer. The CNPJ is stored with
        // punctuation here and as bare digits on the entity, so the comparison must cope with both
        // forms.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET CGC_MATRIZ = '03.154.872/0001-00' WHERE CODIGO_FORNECEDOR = 11102"));
        // Made a branch of the salt supplier, the packaging supplier's advance would
        // be offered on loading; these cases are about the source documents only.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 11102 AND ORIGEM = 'A'"));
        // (ano, número, empresa, fornecedor, enviada, aprovado, baixa, recebido de 10, direta)
        const char* ordens[] = {
            "2026, 1, 10, 11101, 1, 'S', NULL, 4, 0",   // offered
            "2026, 2, 10, 11102, 1, 'S', NULL, 0, 1",   // the head office's branch: offered
            "2026, 3, 20, 11101, 1, 'S', NULL, 0, 0",   // another company
            "2026, 4, 10, 11101, 0, 'S', NULL, 0, 0",   // not sent
            "2026, 5, 10, 11101, 1, 'N', NULL, 0, 0",   // not approved
            "2026, 6, 10, 11101, 1, 'S', SYSDATE, 0, 0",   // closed by hand
            "2026, 7, 10, 11101, 1, 'S', NULL, 10, 0",  // fully received
            "2026, 8, 10, 11103, 1, 'S', NULL, 0, 0",   // another supplier
        };
        for (const char* o : ordens) {
            // The pieces go into the SQL as they stand, which is why the quotes around S, the word
            // NULL and SYSDATE are part of the text. The separator is a comma with a space. Piece
            // 7, the received quantity, belongs to the item and is skipped in the order's insert.
            const QStringList v = QString::fromLatin1(o).split(QStringLiteral(", "));
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                                   "CODIGO_FORNECEDOR, ENVIADA, APROVADO, DATA_BAIXA, DIRETA, NUMERO_ORDEM, VALOR_TOTAL, DATA_EMISSAO) "
                                   "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, 'OC-%2', 200, SYSDATE)")
                        .arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[8]));
            // The item takes the order's number as its id, so item 1 belongs to order 1, which the
            // requisition below relies on. Ten units at 20 make up the order's total of 200.
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                                   "CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, APROVADO, TIPO_APLICACAO) "
                                   "VALUES (%1, %2, %1, 11002, 10, %3, 20, 1, 'A')")
                        .arg(v[1], v[0], v[7]));
        }
        // The refined salt of order 1 was asked for direct use, for warehouse 12.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET ANO_PROCESSO = 2026, NUMERO_PROCESSO = 501 WHERE NUMERO_ORDEM_COMPRA = 1"));
        // The requisition is tied to order 1 through its item and through the purchase process set
        // just above. Type 2 shows up in the row as direct use; a later test changes it to 1 and
        // sees that mark disappear.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, ANO_PROCESSO, "
                               "NUMERO_PROCESSO, CODIGO_MATERIAL, TIPO, CODIGO_ALMOXARIFADO) VALUES (1, 1, 2026, 501, 11002, 2, 12)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO) VALUES (1, 'BOLETO')"));
        // Two instalments, numbered by dividing the days by 28: 28 gives 1 and 56 gives 2. They
        // are the source of the text 28/56 DIAS - BOLETO.
        for (int dias : {28, 56})
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.PAGAMENTO_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIA, "
                                   "ID_FORMA_PAGAMENTO, DIAS) VALUES (2026, 1, %1, 1, %2)")
                        .arg(dias / 28)
                        .arg(dias));
    }
    // Opens the order search, notes what it lists in the order shown, and closes it without
    // choosing, so the window's orders stay as they were. The callback may write to the local list
    // because the dialog runs within the click, before this method returns.
    QStringList ofertadas(Janela& j) {
        QStringList r;
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [&r](QDialog& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(d);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) r << p.Query.fieldByName("Documento").asString();
            d.reject();
        });
        j.b_add_ordemClick(nullptr);
        runner.verify();
        return r;
    }
    // Chooses an order as a clerk does, through the search. The document is given as year/number
    // and must be among those offered. Keep the cursor of RxMemoryData on a row with a material
    // before calling, since the rows are refreshed from there.
    void escolhe(Janela& j, const QString& documento) {
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [documento](QDialog& d) {
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(d);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Documento"), documento));
            p.B_OK->click();
        });
        j.b_add_ordemClick(nullptr);
        runner.verify();
    }
};

TEST_F(OrigemImportacao, PurchaseOrders_SearchFiltersMemoAfterAddAndRemoveAndDirectOrders) {
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    EXPECT_EQ(ofertadas(j), (QStringList{QStringLiteral("2026/1"), QStringLiteral("2026/2")}));
    // With no order chosen yet the flag must settle at 0. It is not kept up by itself here: the
    // test calls this method again after the orders change.
    j.verificaOrdemCompraDireta();
    EXPECT_EQ(j.ordemCompraDireta, 0);

    j.RxMemoryData.setRecNo(1);   // the refresh runs from a row with a material
    escolhe(j, QStringLiteral("2026/1"));
    escolhe(j, QStringLiteral("2026/2"));
    EXPECT_EQ(j.Memo_OrdemCompra, (QStringList{QStringLiteral("2026/1"), QStringLiteral("2026/2")}));
    // The refined salt is bought for direct use, into the requisition's warehouse.
    EXPECT_EQ(n(j, 2, "AplicacaoDireta"), 1);
    EXPECT_EQ(n(j, 2, "CodigoAlmoxarifado"), 12);
    j.RxMemoryOrdemCompra.first();
    EXPECT_EQ(j.RxMemoryOrdemCompra.fieldByName("PRAZO_PAGAMENTO").asString(), QStringLiteral("28/56 DIAS - BOLETO"));
    // Translates the year/number shown to the clerk into the order's own number text, which SetUp
    // builds as OC- and the number.
    EXPECT_EQ(j.retornaNumeroOrdem(QStringLiteral("2026/2")), QStringLiteral("OC-2"));

    // The removal acts on the current row of the order table, so the cursor is put on order 1
    // first.
    j.RxMemoryOrdemCompra.first();
    dialogs.expect(QStringLiteral("Confirma exclusão do registro selecionado?"), ui::mrYes);
    j.b_exclui_ordemClick(nullptr);
    dialogs.verify();
    EXPECT_EQ(j.Memo_OrdemCompra, QStringList{QStringLiteral("2026/2")});
    j.verificaOrdemCompraDireta();
    // Order 2, the one left, was inserted as a direct order.
    EXPECT_EQ(j.ordemCompraDireta, 1);
}

TEST_F(OrigemImportacao, OccurrenceReports_IssuerMustBeACustomerAndUsedOrRefundReportsAreLeftOut) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    // Removed after the mapping, so that only the button's own check of the customer can fail.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.CLIENTE WHERE ID_ENTIDADE = 11301"));
    dialogs.expect(QStringLiteral("Cliente não encontrado! "));
    EXPECT_THROW(j.btnAdicionaBOClick(nullptr), Abort);
    dialogs.verify();
    // The check comes before the search: no window may have opened.
    EXPECT_EQ(runner.shown().size(), 0);

    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ID_ENTIDADE) "
                           "VALUES (88101, 'Salinas Pantanal Sal Grosso Ltda', '03154872000100', 11301)"));
    // (id, nota de entrada, operação)
    for (const char* b : {"7001, 0, 'I'", "7002, 110001, 'I'", "7003, 0, 'R'", "7004, 0, 'P'"}) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, NOTA_ENTRADA, OPERACAO, "
                               "CODIGO_CLIENTE, CODIGO_EMPRESA, DATA, GERA_RECEPCAO_FISICA) VALUES (%1, 88101, 10, SYSDATE, 1)")
                    .arg(QLatin1String(b)));
    }
    // Report 7001 gets an item and 7004 does not. The second choice below relies on that
    // difference.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV) "
                           "VALUES (1, 7001)"));
    QStringList numeros;
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&numeros](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
        for (p.Query.first(); !p.Query.eof(); p.Query.next()) numeros << p.Query.fields().at(0)->asString();
        ASSERT_TRUE(p.Query.locate(QStringLiteral("Número"), 7001));
        p.B_OK->click();
    });
    j.btnAdicionaBOClick(nullptr);
    runner.verify();
    // Sorted because the test is about which reports are offered and not about their order.
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("7001"), QStringLiteral("7004")}));
    ASSERT_EQ(j.RxMemoryBO.rowCount(), 1);
    EXPECT_EQ(j.RxMemoryBO.fieldByName("TIPO_DEVOLUCAO").asString(), QStringLiteral("Integral"));
    EXPECT_EQ(j.RxMemoryBO.fieldByName("DESC_RECEPCAO_FISICA").asString(), QStringLiteral("Sim"));

    // A report without items is refused.
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
        // 7004 is offered by the search although it has no items; the refusal comes only after it
        // is chosen. The table must then still hold just the first report.
        ASSERT_TRUE(p.Query.locate(QStringLiteral("Número"), 7004));
        p.B_OK->click();
    });
    dialogs.expect(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "));
    EXPECT_THROW(j.btnAdicionaBOClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(j.RxMemoryBO.rowCount(), 1);
}

// Contract 61 has two open titles under the same number and contract 62 has only a settled one.
// The test goes from the missing supplier through the search and the typed codes to the due date.
TEST_F(OrigemImportacao, ExpenseContracts_SupplierRequiredEarliestDueDateWinsAndAnEarlyDueDateWarns) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    ASSERT_EQ(j.contrato_despesa, 1);
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO, CODIGO_FORNECEDOR) VALUES (61, 'Sal anual', 11101)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO, CODIGO_FORNECEDOR) VALUES (62, 'Sal quitado', 11101)"));
    // (sequencial, contrato, número, vencimento, valor, baixa)
    for (const char* t : {"9101, 61, '03', DATE '2026-05-10', 300, NULL", "9102, 61, '03', DATE '2026-04-10', 250, NULL",
                          "9103, 62, '01', DATE '2026-04-10', 100, SYSDATE"})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, ID_CONTRATO, NUMERO_TITULO, "
                               "DATA_VENCIMENTO, VALOR, DATA_BAIXA, CODIGO_FORNECEDOR, CODIGO_EMPRESA) VALUES (%1, 11101, 10)")
                    .arg(QLatin1String(t)));

    // The supplier found on loading is kept and put back after the check, because the contract
    // search that follows needs it.
    const double fornecedor = j.codFornec;
    j.codFornec = 0;
    j.edtContrato->setText(QStringLiteral("61"));
    dialogs.expect(QStringLiteral("É necessário informar o fornecedor!"));
    EXPECT_THROW(j.btnContratoClick(nullptr), Abort);
    dialogs.verify();
    // The contract typed beforehand is wiped by the refusal, so no contract remains without a
    // supplier.
    EXPECT_TRUE(j.edtContrato->text().isEmpty());
    j.codFornec = fornecedor;

    QStringList contratos;
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&contratos](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
        for (p.Query.first(); !p.Query.eof(); p.Query.next()) contratos << p.Query.fields().at(0)->asString();
        ASSERT_TRUE(p.Query.locate(QStringLiteral("Contrato"), 61));
        p.B_OK->click();
    });
    j.btnContratoClick(nullptr);
    runner.verify();
    EXPECT_EQ(contratos, QStringList{QStringLiteral("61")});   // the settled one is not offered
    EXPECT_EQ(j.txtContrato->text(), QStringLiteral("Sal anual"));
    j.edtContrato->setText(QStringLiteral("62"));
    j.edtContratoExit(nullptr);
    // The settled contract is not accepted when typed either: leaving the field clears the
    // description that the search had filled in.
    EXPECT_TRUE(j.txtContrato->text().isEmpty());
    j.edtContrato->setText(QStringLiteral("61"));

    j.edtParcela->setText(QStringLiteral("03"));
    j.edtParcelaExit(nullptr);
    // Number 03 has titles due on 10 May for 300 and on 10 April for 250. The earlier one is
    // taken, and its value must come with it.
    EXPECT_EQ(j.edtDataVencimento->date(), QDate(2026, 4, 10));
    EXPECT_EQ(j.txtValor->text(), QStringLiteral("250,00"));
    EXPECT_EQ(j.NumeroTitulo, QStringLiteral("03"));

    // One day before the entry date of 10 March, so the handler warns and returns false. The due
    // date equal to the entry date, tried next, is accepted: the limit is inclusive.
    j.edtDataVencimento->setDate(QDate(2026, 3, 9));
    dialogs.expect(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                                  "título do contrato!"));
    EXPECT_FALSE(j.edtDataVencimentoExit(nullptr));
    dialogs.verify();
    j.edtDataVencimento->setDate(QDate(2026, 3, 10));
    EXPECT_TRUE(j.edtDataVencimentoExit(nullptr));
}

// The amount of a formatted column ("  1.050,00"): its digits are the cents.
double valorColuna(const QString& texto) {
    // The text "  1.050,00" leaves the digits 105000, and dividing by 100 gives 1050. This holds
    // only for texts with exactly two decimal places; a minus sign would be lost, and an empty
    // text gives 0.
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit()) digitos += c;
    return digitos.toDouble() / 100.0;
}

TEST_F(OrigemImportacao, PurchaseOrders_ValuesInTheOrdersPriceIndexAndTermsQuotedInItsPurchaseProcess) {
    // Order 2 is priced in dollars: 5.25 on the entry date (a later quotation does not count).
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'DOLAR COMERCIAL')"));
    // The quotation in force on the entry date is the latest one not after it. For 10 March that
    // is the 5.25 of 1 March; taking the 6 of 12 March would turn 200 into 1200 and not 1050.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (7, TO_DATE('01/03/2026', "
                           "'DD/MM/YYYY'), 5.25)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (7, TO_DATE('12/03/2026', "
                           "'DD/MM/YYYY'), 6)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET CODIGO_INDICE = 7 WHERE NUMERO_ORDEM_COMPRA = 2"));
    // The purchase process of order 1 was quoted by two suppliers; the order's supplier quoted 30/60/90.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONDICAO_PAGAMENTO_COMPRA VALUES (1, '30/60/90 DDL BOLETO BANCARIO')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.CONDICAO_PAGAMENTO_COMPRA VALUES (2, 'A VISTA')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.COTACAO_COMPRA VALUES (1, 2026, 501)"));
    // The other supplier's quotation is inserted first, so a lookup that ignored the supplier
    // could come back with A VISTA.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.COTACAO_COMPRA_FORNECEDOR VALUES (1, 11103, 2)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.COTACAO_COMPRA_FORNECEDOR VALUES (1, 11101, 1)"));

    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    struct Linha {
        double valor, pendente, valorIndice;
        QString indice;
    };
    QMap<QString, Linha> linhas;
    runner.expect(QStringLiteral("F_PesquisaGlobal"), [&linhas](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal&>(d);
        for (p.Query.first(); !p.Query.eof(); p.Query.next()) {
            // The columns are read by the captions the clerk sees, so renaming a caption in the
            // search breaks this test.
            auto c = [&p](const QString& nome) { return p.Query.fieldByName(nome).asString(); };
            linhas.insert(c(QStringLiteral("Documento")),
                          {valorColuna(c(QStringLiteral("Valor"))), valorColuna(c(QStringLiteral("Vr.Pendente"))),
                           valorColuna(c(QStringLiteral("Valor Índice"))), c(QStringLiteral("Índice"))});
        }
        d.reject();
    });
    j.b_add_ordemClick(nullptr);
    runner.verify();
    // Checked before the lookups below, since operator[] on the map would add an empty entry for a
    // missing key and hide the cause.
    ASSERT_EQ(linhas.size(), 2);
    // Order 1 in reais: total 200, 6 of 10 still to come at 20.
    EXPECT_DOUBLE_EQ(linhas[QStringLiteral("2026/1")].valor, 200.0);
    EXPECT_DOUBLE_EQ(linhas[QStringLiteral("2026/1")].pendente, 120.0);
    EXPECT_TRUE(linhas[QStringLiteral("2026/1")].indice.isEmpty());
    // Order 2 in dollars: its values times 5.25; the stored total beside them.
    EXPECT_DOUBLE_EQ(linhas[QStringLiteral("2026/2")].valor, 1050.0);
    // Nothing of order 2 has been received, so what is pending equals the total: 10 units at 20,
    // times 5.25.
    EXPECT_DOUBLE_EQ(linhas[QStringLiteral("2026/2")].pendente, 1050.0);
    EXPECT_DOUBLE_EQ(linhas[QStringLiteral("2026/2")].valorIndice, 200.0);
    EXPECT_EQ(linhas[QStringLiteral("2026/2")].indice, QStringLiteral("DOLAR COMERCIAL"));

    // The terms the order's supplier quoted win over the order's own instalments.
    j.RxMemoryData.setRecNo(1);
    escolhe(j, QStringLiteral("2026/1"));
    j.RxMemoryOrdemCompra.first();
    // Order 1 still has its instalments of 28 and 56 days, but the terms quoted in the process it
    // came from are shown in their place.
    EXPECT_EQ(j.RxMemoryOrdemCompra.fieldByName("PRAZO_PAGAMENTO").asString(),
              QStringLiteral("30/60/90 DDL BOLETO BANCARIO"));
    // The server's text of the instalments takes the order's number, then its year, as the package declares it.
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(1, 2026) FROM DUAL"))
                  .toString(),
              QStringLiteral("28/56 DIAS - BOLETO"));
}

TEST_F(Mapeamento, WarehouseOfATypedMaterialIsOneOfTheCompanys) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (61, 'MATRIZ A', 10)",
             "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (62, 'FILIAL', 20)",
             "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (63, 'SEM EMPRESA', NULL)",
             "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (64, 'MATRIZ B', 10)",
             "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (60, 11006)",
             "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (62, 11006)",
             "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (63, 11006)",
             "INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (64, 11006)",
         })
        db.exec(QString::fromUtf8(sql));
    // The warehouses must exist before the material is typed. 61 is given no stock row for 11006
    // and 64 is, which separates the case where the material's own warehouse is kept from those
    // where one is searched for.
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    // (the material's warehouse, the row's warehouse once the code is typed)
    const std::pair<const char*, double> casos[] = {
        {"61", 61},     // the company's own
        {"62", 63},     // another company's: the lowest stocking one of the company or of none
        {"NULL", 63},   // none: the same
    };
    for (const auto& [almox, esperado] : casos) {
        // The value goes into the statement unquoted, so the text NULL clears the material's
        // warehouse.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = %1 WHERE CODIGO_MATERIAL = 11006")
                    .arg(QString::fromLatin1(almox)));
        j.RxMemoryData.setRecNo(3);
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("11006"));
        j.RxMemoryData.post();
        EXPECT_EQ(n(j, 3, "CodigoAlmoxarifado"), esperado) << almox;
        // The material is cleared between the cases, otherwise typing the same code again would be
        // no change and might not look up the warehouse.
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName("ProdutoPara").clear();
        j.RxMemoryData.post();
    }
    // A material stocked by no warehouse of the company keeps its own.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ESTOQUE WHERE CODIGO_MATERIAL = 11006 AND CODIGO_ALMOXARIFADO <> 62"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 62 WHERE CODIGO_MATERIAL = 11006"));
    j.RxMemoryData.setRecNo(3);
    j.RxMemoryData.edit();
    j.RxMemoryData.fieldByName("ProdutoPara").setAsString(QStringLiteral("11006"));
    j.RxMemoryData.post();
    EXPECT_EQ(n(j, 3, "CodigoAlmoxarifado"), 62);
    // The warehouse search offers the company's warehouses that stock the material.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (64, 11006)"));
    QStringList oferecidos;
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&oferecidos](QDialog& d) {
        auto& p = dynamic_cast<TF_PesquisaGlobal5&>(d);
        for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidos << p.Query.fields().at(0)->asString();
        d.reject();
    });
    // The search works on the current row, which is still row 3 after the reading above. Warehouse
    // 62 stocks the material as well but belongs to another company, so 64 is the only one listed.
    j.botaoColunaClick(QStringLiteral("CodigoAlmoxarifado"));
    runner.verify();
    EXPECT_EQ(oferecidos, QStringList{QStringLiteral("64")});
}

TEST_F(OrigemImportacao, AMaterialTypedInTheGridFirstRefreshesEveryMappedRowAgainstTheOrders) {
    Janela& j = carrega(nfeTresItens());
    categoria(j, 1101);
    // Order 1 is chosen; then its requisition changes to stock use in warehouse 14.
    j.RxMemoryData.setRecNo(1);
    escolhe(j, QStringLiteral("2026/1"));
    ASSERT_EQ(n(j, 2, "AplicacaoDireta"), 1);
    // Changed behind the window's back, after the order was chosen. Values kept from that moment
    // would still say direct use and warehouse 12, so only a new reading of the requisition gives
    // the expected result.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.SOLICITACAO_COMPRA SET TIPO = 1, CODIGO_ALMOXARIFADO = 14 WHERE ID_SOLICITACAO_COMPRA = 1"));
    // The clerk types another material over the coarse salt's on the first row of the grid.
    QAbstractItemModel* m = j.cxGrid1->view()->model();
    const int coluna = j.cxGrid1->columnByField(QStringLiteral("ProdutoPara"))->index();
    // The value goes through the grid's model, as typing in a cell does, and not straight into the
    // dataset. Model rows start at 0, so row 0 is the record that s and n call 1.
    ASSERT_TRUE(m->setData(m->index(0, coluna), QStringLiteral("11006"), Qt::EditRole));
    // Depending on what the model does with the edit, the record may still be open; it is posted
    // only in that case.
    if (j.RxMemoryData.state() != db::State::Browse) j.RxMemoryData.post();
    EXPECT_EQ(s(j, 1, "ProdutoPara"), QStringLiteral("11006"));
    // The refined salt's row followed the requisition as it stands now.
    EXPECT_EQ(n(j, 2, "AplicacaoDireta"), 0);
    // The typing happened on row 1, yet row 2 has to change: the refresh covers the other mapped
    // rows too.
    EXPECT_EQ(n(j, 2, "CodigoAlmoxarifado"), 14);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Runs on the demo scripts alone, without the adjustments of Mapeamento, so these tests show that
// the shipped demo data is enough for a document to map itself.
class MapeamentoDemo : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("18_importacao_xml.sql"));
    }
};

TEST_F(MapeamentoDemo, TheDemoSuppliersNFeMapsItselfUnderThePurchaseCategoryAndKeepsThePicture) {
    // Characters 21 and 22 of an access key hold the document model, 55 for an NF-e and 57 for a
    // CT-e. This finds the demo document without fixing its key in the test.
    const QString chave = db::Query::scalar(QStringLiteral("SELECT CHAVE FROM ZELTA_FIS.MDE_XMLNFE WHERE SUBSTR(CHAVE, 21, 2) = '55'"))
                              .toString();
    // The import opens the window and does not return until it closes, so everything the clerk
    // does in it happens inside this callback, registered before the import is called.
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
        j.edt_Data->setDate(DataHoraServidor().date());
        j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
        j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
        ASSERT_EQ(j.RxMemoryData.rowCount(), 3);
        EXPECT_TRUE(j.vImpostoEntradaAutomatico);
        const QStringList materiais{QStringLiteral("11001"), QStringLiteral("11801"), QStringLiteral("11802")};
        int linha = 0;
        for (j.RxMemoryData.first(); !j.RxMemoryData.eof(); j.RxMemoryData.next(), ++linha) {
            // Compares the materials in the order of the note's items. value() gives an empty text
            // past the end of the list, so an extra row would fail here and not run out of range.
            EXPECT_EQ(j.RxMemoryData.fieldByName("ProdutoPara").asString(), materiais.value(linha));
            EXPECT_FALSE(j.RxMemoryData.fieldByName("CfopPara").asString().isEmpty());
            EXPECT_FALSE(j.RxMemoryData.fieldByName("IpiPara").asString().isEmpty());
            // A rule id above zero shows that the PIS/COFINS codes came from a rule and not from a
            // remembered mapping.
            EXPECT_GT(j.RxMemoryData.fieldByName("id_parametro_imp_ent_PISCOFINS").asFloat(), 0);
        }
        // The open purchase order of the salt is offered.
        runner.expect(QStringLiteral("F_PesquisaGlobal"), [](QDialog& p) {
            // Registered while the outer dialog is still open, so the two searches nest. The
            // single order offered is already the current one and can be confirmed without
            // locating it.
            auto& pg = dynamic_cast<TF_PesquisaGlobal&>(p);
            EXPECT_EQ(pg.Query.recordCount(), 1);
            pg.B_OK->click();
        });
        // The loop left the cursor past the last row. It goes back to the first, which has a
        // material, because the order's refresh starts from the current row.
        j.RxMemoryData.first();
        j.b_add_ordemClick(nullptr);
        EXPECT_EQ(j.Memo_OrdemCompra.size(), 1);
        j.show();
        // Lets the pending layout and paint events run, so that the picture shows the finished
        // window.
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo_mapeado.png")));
        // Closes the window without saving. Without it the import call below would not return.
        j.B_Sair->click();
    });
    ImportaXmlPorChaveAcesso(10, chave);
    runner.verify();
}

TEST_F(MapeamentoDemo, TheDemoCTeGetsTheFreightParameterOfItsCategory) {
    const QString chave = db::Query::scalar(QStringLiteral("SELECT CHAVE FROM ZELTA_FIS.MDE_XMLNFE WHERE SUBSTR(CHAVE, 21, 2) = '57'"))
                              .toString();
    // Same approach as for the NF-e: the window is driven from within the import call and left
    // through its exit button.
    runner.expect(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](QDialog& d) {
        auto& j = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(d);
        j.edt_Data->setDate(DataHoraServidor().date());
        j.edt_CategoriaEntrada->setText(QStringLiteral("1102"));
        j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
        ASSERT_EQ(j.RxMemoryData.rowCount(), 1);
        // A freight row has no supplier code to look up, so the material can only come from the
        // parameter that the demo data stores for category 1102.
        EXPECT_EQ(j.RxMemoryData.fieldByName("ProdutoPara").asString(), QStringLiteral("11006"));
        EXPECT_EQ(j.RxMemoryData.fieldByName("CfopPara").asString(), QStringLiteral("1352"));
        EXPECT_DOUBLE_EQ(j.RxMemoryData.fieldByName("ProdutoValor").asFloat(), 420.0);
        j.B_Sair->click();
    });
    ImportaXmlPorChaveAcesso(10, chave);
    runner.verify();
}

} // namespace
} // namespace zelta::test
