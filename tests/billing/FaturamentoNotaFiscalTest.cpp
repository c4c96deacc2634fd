// What billing a load leaves for the fiscal side: whole NF-e rows (items by
// weight for products sold by the kilo, their CFOP and taxes from the tax
// rules, instalments adding up to the note, the means of payment, emission
// form 1 so the day's panels count them), the TX2 the manager sends with its
// item, tax, instalment and payment groups, and the local component's NF-e
// XML of that TX2 checked against the authority's published schema.
#include "tests/billing/FaturamentoFixture.h"
#include "tests/billing/NFeEsquema.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "frame/U_ZELTA.h"
#include "tests/edoc/RegistroTX2.h"
#include "tests/uisupport/Clerk.h"

#include <QDate>

namespace zelta::test {
namespace {

using Grupo = GrupoTX2;
using Registro = RegistroTX2;
const auto leRegistro = leRegistroTX2;

// Adds the load, collection and tax rows to the basic billing demo, and gives the tests their
// three steps: bill load 5150 through the window, find an order's note, and build that note's TX2
// record.
class NotaFaturadaNFe : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        // These scripts come after the ones the base SetUp loaded, and in this order.
        carregaDemo(db, {"14_romaneio.sql", "20_cobranca_caixa.sql", "23_faturamento_carga.sql",
                         "52_nfe_faturamento_carga.sql", "9j_faturamento_tributacao.sql"});
        // parametros issues UPDATEs, so the company's parameter row must already exist, and
        // running it after the scripts makes these values the ones that stand.
        parametros(
            {{QStringLiteral("INCLUIR_LINHA_DIGITAVEL_DANFE"), 0}, {QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"), 2}});
    }

    // Bills load 5150 as the clerk does.
    void fatura5150() {
        // The window has to be open before the filters and the tick, since both act on its
        // controls. With all four boxes checked the load is listed whichever of those states it is
        // in; marca fails the test if it isn't in the grid.
        TF_Faturamento& f = abre();
        filtros(true, true, true, true);
        marca(5150);
        // Both answers are scripted before the click, because the dialogs come up while the click
        // is still being handled. The first is answered yes, the second only has to appear, and
        // verify then checks the script against what was shown.
        dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
        dialogs.expect(QStringLiteral("Processamento Concluído!"));
        // ASSERT_TRUE returns from the enclosing function, which is why this helper is void.
        ASSERT_TRUE(click(f, QStringLiteral("b_faturar")));
        dialogs.verify();
    }

    // Goes from the order to its outgoing note, so it is meaningful only once the load has been
    // billed; a null result turns into 0.
    int nfeDoPedido(int pedido) {
        return db
            .value(QStringLiteral("SELECT ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :P"),
                   params({{QStringLiteral("P"), pedido}}))
            .toInt();
    }

    // Only the note's id is filled in beforehand. gerarTX2NFe takes the record and completes it
    // from the database, and the tests then parse its NFe text with leRegistro.
    TNFe tx2(int idNota) {
        TDataModule_TX2NFe modulo;
        modulo.codigoEmpresa = 10;
        modulo.rotuloAmbiente = QStringLiteral("Homologação");
        modulo.gruposComponenteLocal = true;
        TNFe registro;
        registro.id_nota = idNota;
        modulo.gerarTX2NFe(registro);
        return registro;
    }

    // Due dates are counted from the day of the run, so the expected text is computed, as
    // yyyy-MM-dd, and not written as a constant.
    static QString dia(int dias) { return QDate::currentDate().addDays(dias).toString(Qt::ISODate); }
};

// --- The rows --------------------------------------------------------------------------------

// Load 5105 (demo/14) sells units of products sold by the kilo: they are billed
// by their weight, as the load detail values them, and a unit product by its units.
TEST_F(NotaFaturadaNFe, ItemsOfProductsSoldByTheKiloAreBilledByWeight) {
    // Calls the billing procedure directly, so no window is opened and no dialog needs scripting.
    db.exec(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5105); END;"));
    struct Caso {
        int itemPedido;
        const char* unidade;
        double quantidade, valor;
    } casos[] = {
        {81081, "KG", 301.2, 21053.88}, // 250 units weighed at 301.2 kg x 69.90
        {81082, "KG", 400, 13000.00},   // by weight, none typed yet: the ordered 400 kg x 32.50
        {81091, "CX", 120, 2208.00},    // boxes: 120 x 18.40
        {81092, "KG", 96, 6864.00},     // 80 units at the product's 1.2 kg x 71.50
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itemPedido);
        // The invoice item is reached through the order and the product code, since the query has
        // no direct link from the order item to it.
        const auto linha =
            db.rows(QStringLiteral(
                        "SELECT I.UNIDADE_COMERCIAL, I.QUANTIDADE_COMERCIAL, I.VALOR_PRODUTO "
                        "  FROM ZELTA_NFE.ITEM_NOTA I, ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.ITEM_PEDIDO IP, "
                        "       ZELTA_VEN.PRODUTO PR "
                        " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :IP AND N.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO "
                        "   AND I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
                        "   AND I.CODIGO_PRODUTO = PR.CODIGO_PRODUTO"),
                    params({{QStringLiteral("IP"), c.itemPedido}}));
        // Exactly one row is required: none would mean the item was not billed, and two would
        // leave it unclear which one the checks below read.
        ASSERT_EQ(linha.size(), 1);
        EXPECT_EQ(linha[0].value(0).toString(), QString::fromLatin1(c.unidade));
        // Both sides are turned into core::Decimal, so the expected double is not compared in
        // binary with the database's number.
        EXPECT_EQ(core::Decimal::fromVariant(linha[0].value(1)), core::Decimal::fromDouble(c.quantidade));
        EXPECT_EQ(core::Decimal::fromVariant(linha[0].value(2)), core::Decimal::fromDouble(c.valor));
    }
    // The invoices come to what the load detail showed for each order.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, VALOR_TOTAL FROM ZELTA_MAT.NOTA_SAIDA "
                                            " WHERE SEQUENCIAL_ROMANEIO = 5105 ORDER BY SEQUENCIAL_PEDIDO"))),
              QStringLiteral("8108|34053.88;8109|9072"));
}

TEST_F(NotaFaturadaNFe, TheNfeRowsCarryItemsTaxesInstalmentsAndPaymentAddingUpToTheNote) {
    // Counted before billing because the demo rows may already hold notes that match; the last
    // check expects this count plus two, one for each order of the load.
    const QString painelAntes =
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF WHERE "
                                "NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                                "   AND NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 AND NS.ORIGEM = 'A'"))
            .toString();
    fatura5150();
    // Per note: products, ICMS base and value, PIS, COFINS, total; instalments and payment add up to it.
    EXPECT_EQ(
        render(db.rows(QStringLiteral("SELECT NF.SEQUENCIAL_PEDIDO, NF.VALOR_PRODUTOS, NF.VALOR_BASE_ICMS, "
                                      "NF.VALOR_ICMS, NF.VALOR_PIS, NF.VALOR_COFINS, "
                                      "       NF.VALOR_TOTAL, (SELECT SUM(D.VALOR) FROM "
                                      "ZELTA_NFE.NOTA_FISCAL_DUPLICATA D WHERE D.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                                      "       (SELECT SUM(P.VALOR) FROM ZELTA_NFE.NOTA_FISCAL_PAGAMENTO P WHERE "
                                      "P.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                                      "       (SELECT SUM(I.VALOR_PRODUTO) FROM ZELTA_NFE.ITEM_NOTA I WHERE "
                                      "I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL), "
                                      "       NF.FORMA_EMISSAO, NF.MODALIDADE_FRETE "
                                      "  FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_MAT.NOTA_SAIDA NS "
                                      " WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND NS.SEQUENCIAL_ROMANEIO = 5150 "
                                      "ORDER BY NF.SEQUENCIAL_PEDIDO"))),
        QStringLiteral("8150|39789.96|39789.96|4774.8|656.53|3024.04|39789.96|39789.96|39789.96|39789.96|1|0;"
                       "8151|35164|20511.16|2461.34|580.21|2672.46|35164|35164|35164|35164|1|0"));
    // The day's panel counts the new notes in typing.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF WHERE "
                                      "NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                                      "   AND NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1 AND NS.ORIGEM = 'A'"))
                  .toInt(),
              painelAntes.toInt() + 2);
}

// --- The TX2 ---------------------------------------------------------------------------------

TEST_F(NotaFaturadaNFe, TheTx2HasTheItemTaxInstalmentAndPaymentGroups) {
    fatura5150();
    // Order 8150 has two items: 512.4 kg x 62.90 = 32229.96, and 7560.00. Together they make the
    // note's 39789.96, and their ICMS of 3867.60 and 907.20 makes 4774.80.
    const Registro a = leRegistro(tx2(nfeDoPedido(8150)).NFe);
    EXPECT_EQ(a.nota.value(QStringLiteral("TPEMIS_B22")), QStringLiteral("1"));
    EXPECT_EQ(a.nota.value(QStringLiteral("VBC_W03")), QStringLiteral("39789.96"));
    EXPECT_EQ(a.nota.value(QStringLiteral("VICMS_W04")), QStringLiteral("4774.80"));
    EXPECT_EQ(a.nota.value(QStringLiteral("VPIS_W13")), QStringLiteral("656.53"));
    EXPECT_EQ(a.nota.value(QStringLiteral("VCOFINS_W14")), QStringLiteral("3024.04"));
    EXPECT_EQ(a.nota.value(QStringLiteral("VNF_W16")), QStringLiteral("39789.96"));
    // Fatal, because the items are read by index below.
    ASSERT_EQ(a.itens.size(), 2);
    const Grupo& picanha = a.itens[0];
    // The taxes follow from the item's value, rounded to cents: 12 % of 32229.96 is 3867.5952, so
    // 3867.60; 1.65 % gives 531.79 and 7.6 % gives 2449.48. The values are compared as text, so
    // the number of decimals counts too: four for the quantity, ten for the unit price.
    for (const auto& [campo, valor] :
         std::initializer_list<std::pair<const char*, const char*>>{{"NCM_I05", "02013000"},
                                                                    {"CFOP_I08", "5101"},
                                                                    {"UCOM_I09", "KG"},
                                                                    {"QCOM_I10", "512.4000"},
                                                                    {"VUNCOM_I10A", "62.9000000000"},
                                                                    {"VPROD_I11", "32229.96"},
                                                                    {"CST_N12", "00"},
                                                                    {"VBC_N15", "32229.96"},
                                                                    {"PICMS_N16", "12.0000"},
                                                                    {"VICMS_N17", "3867.60"},
                                                                    {"CST_O09", "53"},
                                                                    {"CST_Q06", "01"},
                                                                    {"PPIS_Q08", "1.6500"},
                                                                    {"VPIS_Q09", "531.79"},
                                                                    {"CST_S06", "01"},
                                                                    {"PCOFINS_S08", "7.6000"},
                                                                    {"VCOFINS_S11", "2449.48"}})
        EXPECT_EQ(picanha.value(QString::fromLatin1(campo)), QString::fromLatin1(valor)) << campo;
    EXPECT_EQ(a.itens[1].value(QStringLiteral("VPROD_I11")), QStringLiteral("7560.00"));
    EXPECT_EQ(a.itens[1].value(QStringLiteral("VICMS_N17")), QStringLiteral("907.20"));
    // Two instalments of the 28/35 condition after the invoice group.
    QStringList duplicatas;
    // The collection groups also hold the invoice group, which has no NDUP_Y08, so only groups
    // with that field are taken as instalments.
    for (const Grupo& g : a.cobrancas)
        if (g.contains(QStringLiteral("NDUP_Y08")))
            duplicatas << g.value(QStringLiteral("NDUP_Y08")) + u'|' + g.value(QStringLiteral("DVENC_Y09")) + u'|' +
                              g.value(QStringLiteral("VDUP_Y10"));
    // The total splits evenly: 39789.96 / 2 = 19894.98, with nothing left over to place in either
    // instalment.
    EXPECT_EQ(duplicatas, (QStringList{QStringLiteral("001|") + dia(28) + QStringLiteral("|19894.98"),
                                       QStringLiteral("002|") + dia(35) + QStringLiteral("|19894.98")}));
    // The two instalments still give a single payment group, carrying the whole total.
    ASSERT_EQ(a.pagamentos.size(), 1);
    EXPECT_EQ(a.pagamentos[0].value(QStringLiteral("TPAG_YA02")), QStringLiteral("15"));
    EXPECT_EQ(a.pagamentos[0].value(QStringLiteral("VPAG_YA03")), QStringLiteral("39789.96"));

    // The hindquarter's base is reduced by 41.67 %.
    const Registro b = leRegistro(tx2(nfeDoPedido(8151)).NFe);
    ASSERT_EQ(b.itens.size(), 1);
    // 35164.00 x (1 - 0.4167) = 20511.16, and 12 % of that is 2461.34. The reduction touches ICMS
    // only: PIS and COFINS are taken on the full 35164.00, giving 580.21 and 2672.46.
    for (const auto& [campo, valor] :
         std::initializer_list<std::pair<const char*, const char*>>{{"QCOM_I10", "1180.0000"},
                                                                    {"VPROD_I11", "35164.00"},
                                                                    {"CST_N12", "20"},
                                                                    {"PREDBC_N14", "41.6700"},
                                                                    {"VBC_N15", "20511.16"},
                                                                    {"VICMS_N17", "2461.34"},
                                                                    {"VPIS_Q09", "580.21"},
                                                                    {"VCOFINS_S11", "2672.46"}})
        EXPECT_EQ(b.itens[0].value(QString::fromLatin1(campo)), QString::fromLatin1(valor)) << campo;
    ASSERT_EQ(b.pagamentos.size(), 1);
    EXPECT_EQ(b.pagamentos[0].value(QStringLiteral("VPAG_YA03")), QStringLiteral("35164.00"));
}

// --- The XML ---------------------------------------------------------------------------------

TEST_F(NotaFaturadaNFe, TheLocalComponentsXmlOfTheTx2IsValidByThePublishedSchema) {
    fatura5150();
    ConversorNFe conversor;
    // The two notes cover different tax cases: 8150 has an item taxed on its full value, 8151 one
    // with a reduced base. SCOPED_TRACE puts the order number in a failure message.
    for (int pedido : {8150, 8151}) {
        SCOPED_TRACE(pedido);
        QString falha;
        const QString nota = conversor.nfe(nfeDoPedido(pedido), 10, &falha);
        // An empty result means the conversion failed, and falha is printed as the reason. This
        // stops the test, as there would be no XML to validate.
        ASSERT_FALSE(nota.isEmpty()) << falha.toStdString();
        // validaNFe returns the schema errors as text, so empty means valid. The check is
        // non-fatal, so a schema error in the first note still lets the second be checked, and the
        // whole XML is printed with the errors.
        const QString erros = validaNFe(nota.toUtf8());
        EXPECT_TRUE(erros.isEmpty()) << erros.toStdString() << "\n" << nota.toStdString();
    }
}

} // namespace
} // namespace zelta::test
