// The FrezzoCP form: Frezzo's run on a form whose blocks stand lower, through
// the spooler, after the set-up dialog of each invoice.
#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/NotaSaidaHistoria.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using namespace layouts;

class FrezzoCP : public NotaSaidaHistoria {
protected:
    static QString desde(const print::Document& d, int pagina, int linha, int coluna) {
        return LayoutTest::linha(d, pagina, linha).mid(coluna - 1);
    }
};

// 13 rows fill lines 25 to 37 of one page; a 14th carries the total to a second.
TEST_F(FrezzoCP, ThirteenRowsFitOnePageFourteenContinue) {
    nota({1, 4521, 5, 901, 13});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzoCP);
    {
        const print::Document& d = documento();
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_TRUE(desde(d, 1, 25, 2).startsWith(QStringLiteral("   1001   CORTE BOVINO 1")));
        EXPECT_TRUE(desde(d, 1, 37, 2).startsWith(QStringLiteral("   1013")));
        EXPECT_FALSE(paginas(d).contains(QStringLiteral("A TRANSPORTAR")));
        EXPECT_FALSE(paginas(d).contains(QStringLiteral("Folha")));
        EXPECT_TRUE(desde(d, 1, 63, 115).startsWith(QStringLiteral("Total: 2.600,00 ")));
        EXPECT_EQ(desde(d, 1, 4, 144).trimmed(), QStringLiteral("004521"));
        EXPECT_EQ(desde(d, 1, 8, 102).left(2), QStringLiteral("XX"));
        EXPECT_TRUE(janela->RDprint.UsaGerenciadorImpr) << "through the spooler";
        EXPECT_GE(janela->RDprint.TamanhoQteColunas, 159) << "the ICMS rate at column 156 reaches the page";
        EXPECT_EQ(servicos.setupCalls, 1);
        EXPECT_EQ(estado(1), QStringLiteral("I|1|4521|11/12"));
    }

    nota({2, 4522, 5, 901, 14});
    seleciona({2});
    executa(&ImprimeNotaSaidaFrezzoCP);
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(desde(d, 1, 37, 2).startsWith(QStringLiteral("   1013")));
    EXPECT_EQ(desde(d, 1, 38, 28), QStringLiteral("A TRANSPORTAR....    2.600,00"));
    EXPECT_EQ(desde(d, 1, 52, 2), QStringLiteral("Folha 01 / 02 - Continua..."));
    EXPECT_EQ(desde(d, 1, 39, 12).left(56), QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
    EXPECT_TRUE(desde(d, 1, 42, 12).startsWith(QStringLiteral("******"))) << "the first page's totals are voided";
    EXPECT_TRUE(desde(d, 1, 63, 115).startsWith(QStringLiteral("Valor Total: 2.800,00")));
    EXPECT_EQ(desde(d, 2, 25, 10), QStringLiteral("DE TRANSPORTE .....  2.600,00"));
    EXPECT_TRUE(desde(d, 2, 26, 2).startsWith(QStringLiteral("   1014")));
    EXPECT_EQ(desde(d, 2, 52, 2).left(13), QStringLiteral("Folha 02 / 02"));
    EXPECT_TRUE(
        desde(d, 2, 39, 88).startsWith(QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32")));
    EXPECT_TRUE(desde(d, 2, 63, 115).startsWith(QStringLiteral("Total: 2.800,00")));
    EXPECT_TRUE(LayoutTest::linha(d, 2, 22).trimmed().isEmpty()) << "the seal line is not printed again";
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(print::PageRenderer::toImage(d.page(0), 60).save(pasta + QStringLiteral("/frezzocp_14_folha1.png")));
}

// A cancelled set-up abandons the job: nothing printed, nothing written, the run stops.
TEST_F(FrezzoCP, ACancelledSetUpStopsTheRunWithNothingWritten) {
    nota({1, 100, 5, 901, 1});
    nota({2, 200, 5, 901, 1});
    seleciona({1, 2});
    servicos.setupAnswers = {false};
    EXPECT_THROW(executa(&ImprimeNotaSaidaFrezzoCP), Abort);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_TRUE(servicos.printed.empty());
    EXPECT_EQ(estado(1), QStringLiteral("-|-|100|-"));
    EXPECT_EQ(estado(2), QStringLiteral("-|-|200|-"));
}

// A grid row of company 6 prints here: this form hands nothing on.
TEST_F(FrezzoCP, CompanySixPrintsOnThisForm) {
    nota({1, 7001, 6, 901, 1});
    janela->Ativa_Query(77);
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzoCP);
    ASSERT_EQ(documento().pageCount(), 1);
    EXPECT_TRUE(desde(documento(), 1, 25, 2).startsWith(QStringLiteral("   1001")));
    EXPECT_EQ(estado(1), QStringLiteral("I|2|7001|11/12")) << "with company 6's own series";
}

// Below the ICMS summary (heading on 53): the fiscal price list from line 55,
// or, on an NS/99 invoice, the firm's three texts and no price list.
TEST_F(FrezzoCP, ThePriceListOrTheFirmsTextsOfAnNs99Invoice) {
    nota({1, 100, 5, 901, 1});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzoCP);
    {
        const print::Document& d = documento();
        EXPECT_EQ(desde(d, 1, 53, 2),
                  QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
        EXPECT_TRUE(desde(d, 1, 54, 2).startsWith(QStringLiteral("   5101        200,00 VENDA NO ESTADO")));
        EXPECT_EQ(desde(d, 1, 55, 2), QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS"));
        EXPECT_TRUE(desde(d, 1, 56, 16).startsWith(QStringLiteral("   1001")));
    }
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, "
             "VALIDA_SUFRAMA) "
             "VALUES (99, 'REMESSA', '1', 'NS', 1)",
             "INSERT INTO ZELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (4, 'LPT1')",
         })
        db.exec(QString::fromUtf8(sql));
    nota({2, 200, 5, 901, 1});
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ESPECIE = 'NS', SEQUENCIAL_CATEGORIA_PEDIDO = 99 WHERE "
                       "SEQUENCIAL_NOTA_SAIDA = 2"));
    seleciona({2});
    executa(&ImprimeNotaSaidaFrezzoCP);
    const print::Document& d = documento();
    EXPECT_TRUE(desde(d, 1, 54, 2).startsWith(QStringLiteral("   5101")));
    EXPECT_EQ(desde(d, 1, 55, 2), QStringLiteral("NOVA INSCRICAO ESTADUAL: 283.117.904.116"));
    EXPECT_TRUE(desde(d, 1, 56, 2).startsWith(QStringLiteral("NOVO ENDERECO: ")));
    EXPECT_TRUE(desde(d, 1, 57, 2).startsWith(QStringLiteral("DISTRITO INDUSTRIAL")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Pauta Fiscal"))) << "even for a product sold below the list";
}

// A foreign customer's order note of 500 characters: seven pieces of 73 on
// lines 53 to 59, the last of 62; the exchange rate shares line 55.
TEST_F(FrezzoCP, AForeignNoteOf500CharactersTakesSevenPieces) {
    nota({1, 4522, 5, 902, 1});
    QString nota500;
    for (int i = 0; i < 500; ++i) nota500 += QChar(u'A' + i % 26);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET OBSERVACAO_NOTA = :N WHERE SEQUENCIAL_PEDIDO = 1"),
            params({{QStringLiteral("N"), nota500}}));
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')",
             "INSERT INTO ZELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_MOEDA, NUMERO_CONTRATO) VALUES (1, 2, "
             "'HK-2026/118')",
             "INSERT INTO ZELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (1, 1)",
             "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, ID_INVOICE, SEQUENCIAL_PEDIDO, VALOR_TAXA_CAMBIO) VALUES "
             "(1, 1, 1, 5.4321)",
             "INSERT INTO ZELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO) VALUES "
             "(1, 1, 1)",
         })
        db.exec(QString::fromUtf8(sql));
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzoCP);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 52, 60), QStringLiteral("HK-2026/118"));
    EXPECT_EQ(desde(d, 1, 53, 2), nota500.mid(0, 73));
    EXPECT_EQ(desde(d, 1, 54, 2), nota500.mid(73, 73));
    const QString cotacao = QStringLiteral("COTACAO DOLAR R$5,432");
    EXPECT_EQ(desde(d, 1, 55, 2), cotacao + nota500.mid(146 + cotacao.size(), 73 - cotacao.size()));
    EXPECT_EQ(desde(d, 1, 58, 2), nota500.mid(365, 73));
    EXPECT_EQ(desde(d, 1, 59, 2), nota500.mid(438));
    EXPECT_EQ(desde(d, 1, 59, 2).size(), 62);
    EXPECT_TRUE(desde(d, 1, 60, 2).startsWith(QStringLiteral("C1-")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Nat. Op.")));
    ASSERT_EQ(SobreposicoesFrezzoCP().size(), 2u);
    EXPECT_EQ(SobreposicoesFrezzoCP()[1].linha, 55);
}

// Tax observations print from line 37 even when products equal the ICMS base.
TEST_F(FrezzoCP, TaxObservationsPrintOnEveryInvoice) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO' || CHR(13) || ' CONFORME "
                       "ARTIGO 12 DO RICMS'"));
    nota({1, 100, 5, 901, 1});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzoCP);
    EXPECT_EQ(desde(documento(), 1, 37, 3), QStringLiteral("ICMS DIFERIDO CONFORME ARTIGO 12 DO RICMS"));
}

} // namespace
} // namespace zelta::test
