/*
 * Exercises the helpers behind the certificate print: turning line breaks into blanks, choosing
 * the lot mark, deciding when "DIVERSOS" replaces the consignee and destination, marking lots, and
 * telling whether products are edible. The first tests work on plain values and need no fixture.
 * The later ones share a fixture that seeds a chain from plant to order, item and lot, and the
 * marking tests read the result back as one text. Marks made through MarcacaoLotes last only once
 * conclui has run. The selection of orders lives outside the fixture, so the tests clear it before
 * filling it.
 */
#include "frame/U_ZELTA.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/U_CertificadoContrato.h"
#include "tests/layouts/LayoutFixture.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Carriage return and line feed are replaced one by one, so "\r\n" gives two blanks. In the last
// case the text trims to three characters, so positions 0 to 2 are examined and the "\r" at
// position 3 stays.
TEST(CertificadoContrato, LineBreaksBecomeBlanksAndTheTextKeepsItsLength) {
    struct Caso {
        QString texto, esperado;
    } casos[] = {
        {QStringLiteral("AB\r\nCD"), QStringLiteral("AB  CD")},
        {QStringLiteral("AB"), QStringLiteral("AB")},
        {QString(), QString()},
        {QStringLiteral("A\nB\nC"), QStringLiteral("A B C")},
        // Only as many characters as the trimmed text holds are examined, from the start.
        {QStringLiteral("A\rB\r"), QStringLiteral("A B\r")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TrocaQuebraLinhaPorEspaco(c.texto), c.esperado) << c.texto.toStdString();
}

// Kinds 1 and 2 share the mark "C", so the mark on a lot cannot tell a sanitary certificate from
// an additional one.
TEST(CertificadoContrato, TheDocumentKindGivesTheLotMark) {
    EXPECT_EQ(TipoDocumentoCertificado(0), QStringLiteral("G")) << "transit guide";
    EXPECT_EQ(TipoDocumentoCertificado(1), QStringLiteral("C")) << "sanitary certificate";
    EXPECT_EQ(TipoDocumentoCertificado(2), QStringLiteral("C")) << "additional certificate";
}

TEST(CertificadoContrato, DiversosIsDecidedOncePerPrintWhenConsigneeAndDestinationBothChange) {
    // "DIVERSOS" needs another consignee, another destination and a quantity of 2 rather than 1,
    // all together. Against the first values MERCADO A and CAMPINAS, the first case meets all
    // three conditions and each other case misses exactly one.
    struct Caso {
        const char* consignatario2;
        const char* destino2;
        int quantidade;
        bool diversos;
        const char* celulaConsignatario;
        const char* celulaDestino;
    } casos[] = {
        {"MERCADO B", "SANTOS", 2, true, "DIVERSOS", "DIVERSOS"},
        {"MERCADO B", "SANTOS", 1, false, "MERCADO A", "SANTOS"},
        {"MERCADO B", "CAMPINAS", 2, false, "MERCADO A", "CAMPINAS"},
        {"MERCADO A", "SANTOS", 2, false, "MERCADO A", "SANTOS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consignatario2);
        DiversosCertificado d;
        d.QuantidadeDiversos = c.quantidade;
        d.iniciaImpressao(QStringLiteral("MERCADO A"), QStringLiteral("CAMPINAS"));
        // After the first row the report stands on the second.
        d.VerificaDiversosCertificado(QString::fromLatin1(c.consignatario2), QString::fromLatin1(c.destino2), false);
        EXPECT_EQ(d.ImprimeDiversos, c.diversos);
        // Without "DIVERSOS" the two cells fall back differently: the consignee to the value kept
        // from the start of the print, the destination to the one passed in. In the second case
        // that puts MERCADO A beside SANTOS.
        EXPECT_EQ(d.consignatario(QString()), QString::fromLatin1(c.celulaConsignatario));
        EXPECT_EQ(d.destino(QString(), QString::fromLatin1(c.destino2)), QString::fromLatin1(c.celulaDestino));
        // Later rows never change the decision of this print.
        d.VerificaDiversosCertificado(QStringLiteral("MERCADO A"), QStringLiteral("CAMPINAS"), false);
        // The row just passed equals the first values, so comparing again would turn the first
        // case from true to false.
        EXPECT_EQ(d.ImprimeDiversos, c.diversos);
        // What the clerk typed always wins.
        EXPECT_EQ(d.consignatario(QStringLiteral("OUTRO")), QStringLiteral("OUTRO"));
    }
}

// iniciaImpressao has to drop the earlier decision as well as the first values. If the true
// reached by B/Y against A/X survived, a print holding only C/Z would show "DIVERSOS" instead of
// C.
TEST(CertificadoContrato, EachPrintDecidesDiversosAgain) {
    DiversosCertificado d;
    d.QuantidadeDiversos = 2;
    d.iniciaImpressao(QStringLiteral("A"), QStringLiteral("X"));
    d.VerificaDiversosCertificado(QStringLiteral("B"), QStringLiteral("Y"), false);
    ASSERT_TRUE(d.ImprimeDiversos);
    // The next print of the same window has one consignee and destination only.
    d.iniciaImpressao(QStringLiteral("C"), QStringLiteral("Z"));
    d.VerificaDiversosCertificado(QStringLiteral("C"), QStringLiteral("Z"), false);
    EXPECT_FALSE(d.ImprimeDiversos);
    EXPECT_EQ(d.consignatario(QString()), QStringLiteral("C"));
}

// With true as the last argument, Consignatario_Ini moves from A to B, so the row B/Y no longer
// counts as a change. The same rows passed with false give "DIVERSOS", as the test above shows.
TEST(CertificadoContrato, UnderMethodCTheFirstValuesFollowThePage) {
    DiversosCertificado d;
    d.QuantidadeDiversos = 2;
    d.iniciaImpressao(QStringLiteral("A"), QStringLiteral("X"));
    d.Consignatario_Formulario = QStringLiteral("B");
    d.Destino_Formulario = QStringLiteral("Y");
    d.VerificaDiversosCertificado(QStringLiteral("B"), QStringLiteral("Y"), true);
    EXPECT_FALSE(d.ImprimeDiversos);
    EXPECT_EQ(d.Consignatario_Ini, QStringLiteral("B"));
}

// Plant 41 (SIF 2601) ships order 1 with product 10 (two lots of its own and
// one of another plant) and product 11 (one lot); order 2 has product 10.
class CertificadoLotes : public LayoutTest {
protected:
    // The base SetUp comes first because the inserts go through the db it shares with the tests.
    // Lots 1 to 3 belong to order 1, product 10, and lot 3 carries SIF 4410 instead of the plant's
    // 2601. Lot 4 is order 1, product 11, and lot 5 is order 2.
    void SetUp() override {
        LayoutTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, SIF) VALUES (41, 'PLANTA', 'MT', 'FRIG', 2601)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (1, 41)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (2, 41)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (101, 1, 10)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (102, 1, 11)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (201, 2, 10)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1011, 101)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1012, 101)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1013, 101)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1021, 102)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (2011, 201)",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (1, 1011, '2601')",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (2, 1012, '2601')",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (3, 1013, '4410')",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (4, 1021, '2601')",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (5, 2011, '2601')",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // NVL gives an unmarked lot a visible form, so lot 3 without a mark reads "3|-|0". The ORDER
    // BY keeps the text comparable from run to run.
    QString marcas() {
        return render(db.rows(QStringLiteral("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) "
                                             "  FROM ZELTA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")));
    }
};

// Of the five lots only 1 and 2 match order, product and plant: 3 has another SIF, 4 another
// product and 5 another order.
TEST_F(CertificadoLotes, AnItemRowMarksOnlyItsOwnPlantsLotsOfThatProduct) {
    MarcacaoLotes m(TipoDocumentoCertificado(1), 7781);
    m.marcaItem(1, 10);
    m.conclui();
    EXPECT_EQ(marcas(), QStringLiteral("1|C|7781;2|C|7781;3|-|0;4|-|0;5|-|0"));
}

// marcaSelecao takes no order; it works from selection list 0, which holds order 1 here. Product
// does not matter, so lot 4 is marked too, while lot 3 is left out by its SIF and lot 5 by its
// order.
TEST_F(CertificadoLotes, APrintMarksEveryOrderOfTheSelectionAsAGuide) {
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 1);
    MarcacaoLotes m(TipoDocumentoCertificado(0), 95);
    m.marcaSelecao();
    m.conclui();
    EXPECT_EQ(marcas(), QStringLiteral("1|G|95;2|G|95;3|-|0;4|G|95;5|-|0"));
}

TEST_F(CertificadoLotes, APrintThatFailsLeavesNoLotMarked) {
    // The marking object must live inside the try block: the throw skips conclui and destroys the
    // object before the handler runs, so its marks are gone when marcas reads the table.
    try {
        MarcacaoLotes m(QStringLiteral("C"), 12);
        m.marcaItem(1, 10);
        m.marcaItem(1, 11);
        throw Exception(QStringLiteral("impressora"));
    } catch (const Exception&) {
    }
    EXPECT_EQ(marcas(), QStringLiteral("1|-|0;2|-|0;3|-|0;4|-|0;5|-|0"));
}

// Note 1 ties order 1 to edible product 10, and note 2 ties order 2 to product 11, whose NULL flag
// counts as not edible.
TEST_F(CertificadoLotes, TheEdibleTestInBothScopes) {
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, COMESTIVEL) VALUES (10, '10', 1)",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, COMESTIVEL) VALUES (11, '11', NULL)",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (1, 41, 1)",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (2, 41, 2)",
             "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (1, 1, 10)",
             "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (2, 2, 11)",
         })
        db.exec(QString::fromUtf8(sql));
    EXPECT_TRUE(TesteComestivel(EscopoComestivel::Pedido, 1));
    EXPECT_FALSE(TesteComestivel(EscopoComestivel::Pedido, 2));
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 2);
    EXPECT_FALSE(TesteComestivel(EscopoComestivel::Selecao));

    // Having no product at all is not the same as false: an empty selection or the unknown order
    // 99 shows an error and aborts. Each expected dialog is registered before the call that opens
    // it.
    LimpaClausulaIn(0);
    dialogs.expect(QStringLiteral("Não há produtos para imprimir!")).type(ui::mtError);
    EXPECT_THROW(TesteComestivel(EscopoComestivel::Selecao), Abort);
    dialogs.expect(QStringLiteral("Não há produtos para imprimir!")).type(ui::mtError);
    EXPECT_THROW(TesteComestivel(EscopoComestivel::Pedido, 99), Abort);
}

} // namespace
} // namespace zelta::test
