#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Aurelca.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Vastoro.h"
#include "layouts/returns/AurelcaVastoro.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"
#include "tests/support/DemoRows.h"

namespace zelta::test {
namespace {

using namespace layouts;

const QString kPeriodos(43, u'.');

// Returns of the Corumbá plant whose outgoing invoice came from an order,
// its items billed under the nature 5101 whose return nature is 1202.
class AurelcaVastoroTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(901, 7, 6123);
        dcn = referencia(901, 7101);
        selecao({901});
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
                               "CODIGO_CLASSIFICACAO) VALUES (1, '02023000', '0202.30.00')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, "
                               "CODIGO_NATUREZA_REVERSA) VALUES (5101, 'VENDA DE PRODUCAO', 1202)"));
    }
    // The orders of the outgoing invoices, one order item per invoice item.
    void pedidos() {
        for (const char* sql :
             {"DELETE FROM ZELTA_VEN.ITEM_PEDIDO", "DELETE FROM ZELTA_VEN.PEDIDO",
              "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = SEQUENCIAL_NOTA_SAIDA",
              "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
              "SEQUENCIAL_CATEGORIA_PEDIDO) SELECT SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, 71 FROM "
              "ZELTA_MAT.NOTA_SAIDA",
              "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
              "SELECT ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO",
              "UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5101",
              "UPDATE ZELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1"})
            db.exec(QString::fromLatin1(sql));
    }
    void aurelca(bool confirma = true) {
        dialogs.expectDialog(ui::DialogKind::Print, confirma ? std::optional<QString>(QString()) : std::nullopt);
        ImprimeNotaDevolucaoAurelca(&janela(901), &impressora());
    }
    void vastoro() { ImprimeNotaDevolucaoVastoro(&janela(901), &impressora()); }
    void reabre() { db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A'")); }
    int dcn = 0;
};

// 12 rows of 1,25 kg at 8,2960 (10,37 each): page 1 holds 11 on rows 25 to
// 35 and "A TRANSPORTAR" with 114,07 on row 36, the boxes struck out and
// "Folha 01 / 02 - Continua..."; page 2 opens with "DE TRANSPORTE" on row
// 25, the twelfth row on 26 and the closing boxes. The return takes the
// incoming invoice's number and the company's sequence rises to it.
TEST_F(AurelcaVastoroTest, AurelcaCarriesTheTwelfthRowToASecondPage) {
    itens(dcn, 12);
    pedidos();
    aurelca();
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(impressora().TamanhoQteLinhas, 72);
    EXPECT_EQ(impressora().TamanhoQteColunas, 83);
    EXPECT_EQ(texto(1, 6, 61, 2), QStringLiteral("XX"));
    EXPECT_EQ(texto(1, 6, 70, 6), QStringLiteral("006123"));
    EXPECT_EQ(texto(1, 11, 28, 5), QStringLiteral("1.202"));
    EXPECT_EQ(texto(1, 14, 53, 18), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(texto(1, 18, 53, 12), QStringLiteral("28.345.761-2"));
    EXPECT_EQ(texto(1, 25, 2, 20), QStringLiteral(" 1101 CORTE 01 - 001")) << "00#.### of 1";
    EXPECT_EQ(texto(1, 25, 31, 12), QStringLiteral(" 12020202000"));
    EXPECT_EQ(texto(1, 25, 45, 10), QStringLiteral("     1,250")) << "the weight of a KG row";
    EXPECT_EQ(texto(1, 25, 55, 9), QStringLiteral("     8,30"));
    EXPECT_EQ(texto(1, 25, 65, 10), QStringLiteral("     10,37"));
    EXPECT_EQ(texto(1, 25, 76, 2), QStringLiteral("12"));
    EXPECT_EQ(texto(1, 35, 8, 8), QStringLiteral("CORTE 11"));
    EXPECT_EQ(texto(1, 36, 8), QStringLiteral("A TRANSPORTAR") + kPeriodos + QStringLiteral("     114,07"));
    EXPECT_EQ(texto(1, 37, 8, 20), QStringLiteral("EMISSAO AUTORIZADA P"));
    EXPECT_EQ(texto(1, 47, 2, 10), QString(10, u'*'));
    EXPECT_EQ(texto(1, 65, 13), QStringLiteral("Folha 01 / 02 - Continua..."));
    EXPECT_EQ(texto(1, 69, 71, 6), QStringLiteral("006123"));
    EXPECT_EQ(texto(2, 25, 8, 56), QStringLiteral("DE TRANSPORTE") + kPeriodos);
    EXPECT_EQ(texto(2, 25, 65, 10), QStringLiteral("    114,07"));
    EXPECT_EQ(texto(2, 26, 8, 8), QStringLiteral("CORTE 12"));
    EXPECT_EQ(texto(2, 47, 70, 10), QStringLiteral("  4.817,63"));
    EXPECT_EQ(texto(2, 49, 3, 10), QStringLiteral("     87,55"));
    EXPECT_EQ(texto(2, 49, 70, 10), QStringLiteral("  4.905,18"));
    EXPECT_EQ(texto(2, 52, 65, 18), QStringLiteral("52.318.467/0001-88"));
    EXPECT_EQ(texto(2, 56, 56, 10).trimmed(), QString()) << "no gross weight for a domestic customer";
    EXPECT_EQ(texto(2, 56, 70, 10), QStringLiteral("    988,74"));
    EXPECT_EQ(texto(2, 59, 2), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    EXPECT_EQ(texto(2, 60, 2), QStringLiteral("NOTA FISCAL Nro. 71234 EMITIDA EM: 23/11/2026"));
    EXPECT_EQ(texto(2, 65, 13), QStringLiteral("Folha 02 / 02"));
    // The header, totals and carrier boxes the Aurelca sheet has every family
    // fill alike: the return's customer and values, its carrier's record.
    struct Quadro {
        int linha, coluna;
        const char* texto;
    } quadros[] = {
        {11, 2, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"}, {14, 2, "7301 - CASA DE CARNES BOM CORTE LTDA "},
        {14, 73, "09/12/2026"},  {16, 2, "RUA DAS PALMEIRAS 455 "}, {16, 49, "CENTRO "},
        {16, 62, "79002-100 "},  {16, 73, "10/12/2026"},            {18, 2, "CAMPO GRANDE "},
        {18, 38, "(67) 3321-4455 "}, {18, 49, "MS "},
        {47, 3, "  4.817,63"},   {47, 20, "    578,12"},            {49, 36, "     87,55"},
        {49, 50, "     12,34"},  {52, 2, "TRANSPORTADORA PANTANAL FRIO LTDA "}, {52, 50, "1 "},
        {52, 53, "HTR4B17 "},    {54, 2, "AV DUQUE DE CAXIAS 2210 "}, {54, 44, "CAMPO GRANDE "},
        {56, 6, "12 "},          {56, 19, "CAIXAS "},
        {69, 24, "7301 - CASA DE CARNES BOM CORTE LTDA "}, {69, 57, "   4905,18"},
    };
    for (const Quadro& q : quadros)
        EXPECT_EQ(texto(2, q.linha, q.coluna, int(qstrlen(q.texto))), QString::fromLatin1(q.texto))
            << q.linha << "," << q.coluna;
    EXPECT_EQ(texto(2, 69, 57, 10), QStringLiteral("   4905,18"));
    EXPECT_EQ(situacao(901), QStringLiteral("I"));
    EXPECT_EQ(numeroGravado(901).toDouble(), 6123);
    EXPECT_EQ(sequenciaEmpresa(7), 6123);
}

// Pages by row count: 11 rows one page without "A TRANSPORTAR" or "Folha",
// 22 rows exactly two, 23 rows three.
TEST_F(AurelcaVastoroTest, AurelcaPagesByRowCount) {
    struct Caso {
        int itens;
        int paginas;
    };
    for (const Caso c : {Caso{11, 1}, Caso{22, 2}, Caso{23, 3}}) {
        SCOPED_TRACE(c.itens);
        limpaItens();
        reabre();
        itens(dcn, c.itens);
        pedidos();
        aurelca();
        ASSERT_EQ(documento().pageCount(), c.paginas);
        EXPECT_EQ(texto(1, 35, 8, 8), QStringLiteral("CORTE 11"));
        EXPECT_EQ(texto(1, 36, 8, 13), c.paginas == 1 ? QString() : QStringLiteral("A TRANSPORTAR"));
        EXPECT_EQ(texto(c.paginas, 65, 13).isEmpty(), c.paginas == 1);
        if (c.paginas > 1) {
            EXPECT_EQ(texto(2, 36, 8, 8), QStringLiteral("CORTE 22"));
        }
    }
}

// A foreign customer ("E") with a valid SUFRAMA code: the fixed tax number
// and "ISENTO", the gross weight, no ICMS rate on the rows; the discount row
// (adding its value) and the SUFRAMA line come after the products; the
// carrier's "." prints as stored; four referenced invoices print three; the
// tax note of the first invoice prints in pieces of 70 from row 64.
TEST_F(AurelcaVastoroTest, AurelcaForeignCustomerDiscountSuframaAndTaxNotes) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = 'E', SUFRAMA = '200123456', "
                           "DATA_VALIDADE_SUFRAMA = DATE '2027-06-30' WHERE CODIGO_CLIENTE = 7301"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET CGC = '.'"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET BASE_ICMS = 4500.12"));
    const QString nota = QStringLiteral("ICMS DIFERIDO NOS TERMOS DO RICMS/MS\r\n") + QString(113, u'Z');
    produto(9011, QStringLiteral("PICANHA BOVINA RESFRIADA EMBALADA"), "CX", nota);
    item(dcn, 9011, 9011, 7, 31.415, 27.1875);
    desconto(7101, "CO", 2.5, 12.34);
    for (int n : {7102, 7103, 7104}) {
        notaSaida(n, 7, n * 10);
        referencia(901, n);
    }
    pedidos();
    aurelca();
    ASSERT_EQ(documento().pageCount(), 1);
    EXPECT_EQ(texto(1, 14, 53, 18), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(texto(1, 18, 53, 6), QStringLiteral("ISENTO"));
    EXPECT_EQ(texto(1, 25, 2, 29), QStringLiteral("10011 PICANHA BOVINA RESFRIAD"));
    EXPECT_EQ(texto(1, 25, 45, 10), QStringLiteral("     7,000")) << "the quantity of another unit";
    EXPECT_EQ(texto(1, 25, 65, 10), QStringLiteral("    190,31")) << "7 x 27,1875";
    EXPECT_EQ(texto(1, 25, 76, 2).trimmed(), QString()) << "no rate with SUFRAMA";
    EXPECT_EQ(texto(1, 26, 8, 34), QStringLiteral("DESCONTO CONCEDIDO.......:  2.50% "));
    EXPECT_EQ(texto(1, 26, 65, 10), QStringLiteral("     12,34"));
    EXPECT_EQ(texto(1, 27, 8), QStringLiteral("Cod. Suframa: 200123456"));
    EXPECT_EQ(texto(1, 52, 65, 2), QStringLiteral("."));
    EXPECT_EQ(texto(1, 56, 56, 10), QStringLiteral("   1012,40"));
    EXPECT_EQ(texto(1, 59, 2), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    EXPECT_TRUE(texto(1, 62, 2).startsWith(QStringLiteral("NOTA FISCAL Nro. ")));
    EXPECT_EQ(texto(1, 63, 2).trimmed(), QString()) << "the fourth note is left out";
    const QString junta = QStringLiteral("ICMS DIFERIDO NOS TERMOS DO RICMS/MS ") + QString(113, u'Z');
    EXPECT_EQ(texto(1, 64, 2), junta.left(70));
    EXPECT_EQ(texto(1, 65, 2), junta.mid(70, 70));
    EXPECT_EQ(texto(1, 66, 2), junta.mid(140));
}

// A refused print dialog opens no job and writes nothing.
TEST_F(AurelcaVastoroTest, AurelcaRefusedDialogWritesNothing) {
    itens(dcn, 2);
    pedidos();
    aurelca(false);
    EXPECT_EQ(documento().pageCount(), 0);
    EXPECT_EQ(situacao(901), QStringLiteral("A"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
}

// Vastoro: 16 rows, 15 on rows 32 to 46 with "A TRANSPORTAR" on 47 and "01
// / 02" at row 89, column 153; the second page's "DE TRANSPORTE" on 32 and
// the sixteenth row on 33; the number on every page at row 90; seven
// referenced invoices print six; a carrier id without a digit prints
// nothing. 15 rows stay on one page.
TEST_F(AurelcaVastoroTest, VastoroFifteenRowsAPage) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET CGC = 'ISENTO'"));
    for (int n = 7102; n <= 7107; ++n) {
        notaSaida(n, 7, n * 10);
        referencia(901, n);
    }
    itens(dcn, 16);
    pedidos();
    vastoro();
    EXPECT_TRUE(impressora().OpcoesPreview.Preview);
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(impressora().TamanhoQteColunas, 175);
    EXPECT_EQ(texto(1, 4, 155, 6), QStringLiteral("006123"));
    EXPECT_EQ(texto(1, 15, 110, 18), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(texto(1, 32, 1, 16), QStringLiteral(" 1101     CORTE "));
    EXPECT_EQ(texto(1, 32, 69, 12), QStringLiteral("       1,250"));
    EXPECT_EQ(texto(1, 32, 103, 12), QStringLiteral("       1,000"));
    EXPECT_EQ(texto(1, 32, 145, 10), QStringLiteral("     10,37"));
    EXPECT_EQ(texto(1, 46, 11, 5), QStringLiteral("CORTE"));
    EXPECT_EQ(texto(1, 47, 8), QStringLiteral("A TRANSPORTAR") + kPeriodos + QStringLiteral("     155,55"));
    EXPECT_EQ(texto(1, 60, 3, 10), QString(10, u'*'));
    EXPECT_EQ(texto(1, 89, 153), QStringLiteral("01 / 02"));
    EXPECT_EQ(texto(1, 90, 151), QStringLiteral("006123"));
    EXPECT_EQ(texto(2, 32, 8, 56), QStringLiteral("DE TRANSPORTE") + kPeriodos);
    EXPECT_EQ(texto(2, 33, 11, 5), QStringLiteral("CORTE"));
    EXPECT_EQ(texto(2, 60, 145, 10), QStringLiteral("  4.817,63"));
    EXPECT_EQ(texto(2, 67, 135).trimmed(), QString()) << "no digits, no tax id";
    EXPECT_EQ(texto(2, 50, 2), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    EXPECT_TRUE(texto(2, 56, 2).startsWith(QStringLiteral("NOTA FISCAL Nro. ")));
    EXPECT_EQ(texto(2, 57, 2).trimmed(), QString()) << "the seventh is left out";
    EXPECT_EQ(texto(2, 89, 153), QStringLiteral("02 / 02"));
    // The header, item, totals and carrier boxes the Vastoro sheet has every
    // family fill alike: the return's customer and values, its carrier's record.
    struct Quadro {
        int pagina, linha, coluna;
        const char* texto;
    } quadros[] = {
        {1, 11, 2, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"}, {1, 11, 62, "1.202"},
        {1, 15, 2, "7301 - CASA DE CARNES BOM CORTE LTDA "},    {1, 15, 151, "09/12/2026"},
        {1, 17, 2, "RUA DAS PALMEIRAS 455 "},  {1, 17, 90, "CENTRO "},     {1, 17, 130, "79002-100 "},
        {1, 17, 151, "10/12/2026"},            {1, 20, 2, "CAMPO GRANDE "}, {1, 20, 75, "(67) 3321-4455 "},
        {1, 20, 103, "MS "},                   {1, 20, 115, "28.345.761-2"},
        {1, 32, 87, "0202 "},                  {1, 32, 93, "000 "},        {1, 32, 122, "     8,30"},
        {2, 60, 3, "  4.817,63"},              {2, 60, 40, "    578,12"},  {2, 63, 110, "     12,34"},
        {2, 63, 145, "  4.905,18"},            {2, 67, 2, "TRANSPORTADORA PANTANAL FRIO LTDA"},
        {2, 67, 89, "1 "},                     {2, 67, 105, "HTR4B17"},    {2, 69, 2, "AV DUQUE DE CAXIAS 2210 "},
        {2, 69, 75, "CAMPO GRANDE "},          {2, 69, 124, "MS "},        {2, 72, 6, "16 "},
        {2, 72, 30, "CAIXAS "},
    };
    for (const Quadro& q : quadros)
        EXPECT_EQ(texto(q.pagina, q.linha, q.coluna, int(qstrlen(q.texto))), QString::fromLatin1(q.texto))
            << q.pagina << "," << q.linha << "," << q.coluna;
    EXPECT_EQ(texto(2, 90, 151), QStringLiteral("006123"));
    EXPECT_EQ(situacao(901), QStringLiteral("I"));

    limpaItens();
    reabre();
    itens(dcn, 15);
    pedidos();
    vastoro();
    ASSERT_EQ(documento().pageCount(), 1);
    EXPECT_EQ(texto(1, 47, 8).trimmed(), QString());
    EXPECT_EQ(texto(1, 89, 153).trimmed(), QString());
}

// A return's goods print whether or not its outgoing invoice came from an
// order: without one the items take the product's own description and unit.
TEST_F(AurelcaVastoroTest, TheGoodsPrintWithAndWithoutAnOrder) {
    itens(dcn, 3);
    for (const bool comPedido : {false, true}) {
        SCOPED_TRACE(comPedido ? "with its order" : "without an order");
        reabre();
        pedidos();
        if (!comPedido)
            for (const char* sql : {"DELETE FROM ZELTA_VEN.ITEM_PEDIDO", "DELETE FROM ZELTA_VEN.PEDIDO",
                                    "UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = NULL"})
                db.exec(QString::fromLatin1(sql));
        aurelca();
        ASSERT_EQ(documento().pageCount(), 1);
        EXPECT_EQ(texto(1, 25, 2, 20), QStringLiteral(" 1101 CORTE 01 - 001"));
        EXPECT_EQ(texto(1, 25, 65, 10), QStringLiteral("     10,37"));
        EXPECT_EQ(texto(1, 27, 8, 8), QStringLiteral("CORTE 03"));
        EXPECT_EQ(texto(1, 28, 8, 8).trimmed(), QString());
    }
}

// The demo's return 71533 (26 lines over seven outgoing invoices, none of
// them from an order) keeps every one of its lines.
TEST(AurelcaVastoroDemo, Return71533KeepsItsTwentySixLines) {
    TestDatabase db;
    carregaDemoCompleta(db);
    ASSERT_EQ(
        db.value(QStringLiteral(
                     "SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM I, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA N "
                     "WHERE N.ID_DEVOLUCAO_CLIENTE_NOTA = I.ID_DEVOLUCAO_CLIENTE_NOTA "
                     "AND N.ID_DEVOLUCAO_CLIENTE = 71533"))
            .toInt(),
        26);
    const QList<QVariantList> linhas =
        db.rows(SqlItensAurelcaVastoro(false), params({{QStringLiteral("ID_DEVOLUCAO_CLIENTE"), 71533}}));
    int itens = 0;
    for (const QVariantList& l : linhas)
        if (!l.value(0).isNull()) {
            ++itens;
            EXPECT_EQ(l.value(13).toString().trimmed(), QStringLiteral("1202")) << "the return nature of 5101";
        }
    EXPECT_EQ(itens, 26);
}

} // namespace
} // namespace zelta::test
