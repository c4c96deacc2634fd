#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class Frezzo : public NotaSaidaHistoria {};

} // namespace

// The text printed from a column to the end of a line (the grid's own text).
static QString desde(const print::Document& d, int pagina, int linha, int coluna) {
    return LayoutTest::linha(d, pagina, linha).mid(coluna - 1);
}

namespace {

TEST_F(Frezzo, FourteenRowsFillOnePageAndTheNcmLineFallsOnLine34) {
    nota({1, 4521, 5, 901, 14});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzo);
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_TRUE(desde(d, 1, 20, 2).startsWith(QStringLiteral("   1001   CORTE BOVINO 1")));
    EXPECT_TRUE(desde(d, 1, 33, 2).startsWith(QStringLiteral("   1014")));
    EXPECT_TRUE(desde(d, 1, 34, 2).startsWith(QStringLiteral("NCM: 02011001 / ")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Folha")));
    EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 66);
    EXPECT_FALSE(janela->RDprint.UsaGerenciadorImpr) << "straight to the port";
    ASSERT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(servicos.raw[0].destination, QStringLiteral("file:/tmp/lpt3"));
    EXPECT_EQ(estado(1), QStringLiteral("I|1|4521|11/12"));
    confereGolden(QStringLiteral("frezzo_14.txt"));
}

TEST_F(Frezzo, FifteenRowsCarryTheTotalToASecondPage) {
    nota({1, 4521, 5, 901, 15});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzo);
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(desde(d, 1, 34, 28), QStringLiteral("A TRANSPORTAR....    2.800,00"));
    EXPECT_EQ(desde(d, 1, 56, 2), QStringLiteral("Folha 01 / 02 - Continua..."));
    EXPECT_TRUE(desde(d, 1, 39, 12).startsWith(QStringLiteral("******"))) << "the first page's totals are voided";
    EXPECT_EQ(desde(d, 2, 20, 10), QStringLiteral("DE TRANSPORTE .....  2.800,00"));
    EXPECT_TRUE(desde(d, 2, 21, 2).startsWith(QStringLiteral("   1015")));
    EXPECT_TRUE(desde(d, 2, 22, 2).startsWith(QStringLiteral("NCM: ")));
    EXPECT_EQ(desde(d, 2, 56, 2).left(13), QStringLiteral("Folha 02 / 02"));
    EXPECT_TRUE(desde(d, 2, 36, 88).startsWith(QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32")));
    confereGolden(QStringLiteral("frezzo_15.txt"));
}

TEST_F(Frezzo, AForeignCustomerGetsTheExportBlock) {
    nota({1, 4522, 5, 902, 1});
    for (const char* sql : {
             "UPDATE ZELTA_VEN.PEDIDO SET OBSERVACAO_NOTA = RPAD('EMBARQUE PORTO DE SANTOS NAVIO MSC ALINA ', 80, 'X') WHERE SEQUENCIAL_PEDIDO = 1",
             "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')",
             "INSERT INTO ZELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_MOEDA, NUMERO_CONTRATO) VALUES (1, 2, 'HK-2026/118')",
             "INSERT INTO ZELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (1, 1)",
             "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, ID_INVOICE, SEQUENCIAL_PEDIDO, VALOR_TAXA_CAMBIO) VALUES (1, 1, 1, 5.4321)",
             "INSERT INTO ZELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO) VALUES (1, 1, 1)",
         })
        db.exec(QString::fromUtf8(sql));
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzo);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 12, 104).left(18), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(desde(d, 1, 16, 106), QStringLiteral("ISENTO"));
    EXPECT_EQ(desde(d, 1, 49, 60), QStringLiteral("HK-2026/118"));
    EXPECT_EQ(desde(d, 1, 50, 2).size(), 73);
    EXPECT_EQ(desde(d, 1, 51, 2), QStringLiteral("XXXXXXX"));
    EXPECT_EQ(desde(d, 1, 53, 2), QStringLiteral("COTACAO DOLAR R$5,432"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Nat. Op."))) << "no ICMS summary for a foreign customer";
    confereGolden(QStringLiteral("frezzo_exportacao.txt"));
}

TEST_F(Frezzo, AGridRowOfCompanySixHandsTheRunToTheQuimicaForm) {
    nota({1, 300, 5, 901, 1});
    nota({2, 7001, 6, 901, 1});
    janela->Ativa_Query(77);
    while (janela->Q_Nota_Fiscal.fieldByName("CODIGO_EMPRESA").asInteger() != 6)
        janela->Q_Nota_Fiscal.next();
    seleciona({1, 2});
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    EXPECT_THROW(executa(&ImprimeNotaSaidaFrezzo), Abort);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 166) << "the Quimica form printed the run";
    EXPECT_TRUE(janela->RDprint.UsaGerenciadorImpr);
    EXPECT_EQ(servicos.raw.size() + servicos.printed.size(), 2u);
    EXPECT_EQ(estado(1), QStringLiteral("I|1|300|11/12"));
    EXPECT_EQ(estado(2), QStringLiteral("I|2|7001|11/12"));
}

TEST_F(Frezzo, ACompanyWithoutSeriesStopsTheRunBeforeItsInvoicePrints) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE) VALUES (8, 'SEM SERIE', 'SP', 'FRIG')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, SERIE) VALUES (8, NULL)"));
    nota({1, 100, 5, 901, 1});
    nota({2, 200, 8, 901, 1});
    nota({3, 300, 5, 901, 1});
    seleciona({1, 2, 3});
    dialogs.expect(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 8."))
        .type(ui::mtWarning);
    EXPECT_THROW(executa(&ImprimeNotaSaidaFrezzo), Abort);
    EXPECT_EQ(servicos.raw.size(), 1u) << "only the invoice before it was sent; its own form was never printed";
    EXPECT_EQ(estado(1), QStringLiteral("I|1|100|11/12"));
    EXPECT_EQ(estado(2), QStringLiteral("-|-|200|-"));
    EXPECT_EQ(estado(3), QStringLiteral("-|-|300|-"));
    EXPECT_FALSE(janela->RDprint.aberto());
}

TEST_F(Frezzo, ThePriceListTakesProductsSoldBelowItsPriceUpToItsLastLine) {
    // Product 1 costs 25 on the list (above the 20 sold), product 2 exactly 20.
    nota({1, 100, 5, 901, 2});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzo);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 50, 2), QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    EXPECT_TRUE(desde(d, 1, 51, 2).startsWith(QStringLiteral("   5101        400,00 VENDA NO ESTADO"))) << desde(d, 1, 51, 2).toStdString();
    EXPECT_EQ(desde(d, 1, 52, 2), QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS"));
    // 10 kg at 25 less the 200 invoiced: base 50, ICMS 12% 6; the ICMS column
    // starts inside the base's and covers it, as on the form.
    EXPECT_EQ(desde(d, 1, 53, 16), QStringLiteral("   1001                    6,00"));
    ASSERT_EQ(SobreposicoesFrezzo().size(), 1u) << "the member lists this overlap";
    EXPECT_EQ(SobreposicoesFrezzo()[0].coluna, 35);
    EXPECT_TRUE(desde(d, 1, 54, 2).isEmpty()) << "a product at its list price is not listed";

    // Ten products below the list: one page stops at line 56.
    for (int p = 3; p <= 10; ++p)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (50, :P, 30)"),
                params({{QStringLiteral("P"), p}}));
    nota({2, 200, 5, 901, 10});
    seleciona({2});
    executa(&ImprimeNotaSaidaFrezzo);
    const print::Document& e = documento();
    EXPECT_FALSE(desde(e, 1, 56, 16).isEmpty());
    EXPECT_TRUE(desde(e, 1, 57, 16).left(7).trimmed().isEmpty() || desde(e, 1, 57, 2).startsWith(QStringLiteral("C")))
        << "nothing of the list after line 56";
}

TEST_F(Frezzo, NineNcmCodesAllInTheNcmLineButOnlyEightPairs) {
    nota({1, 100, 5, 901, 9});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzo);
    const print::Document& d = documento();
    const QString linhaNcm = desde(d, 1, 29, 2);
    EXPECT_TRUE(linhaNcm.startsWith(QStringLiteral("NCM: 02011001"))) << linhaNcm.toStdString();
    EXPECT_TRUE(linhaNcm.endsWith(QStringLiteral("02011009")));
    EXPECT_EQ(desde(d, 1, 57, 2), QStringLiteral("C1-02011001     C2-02011002     C3-02011003     C4-02011004"));
    EXPECT_EQ(desde(d, 1, 58, 2), QStringLiteral("C5-02011005     C6-02011006     C7-02011007     C8-02011008"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("C9-")));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

using namespace layouts;

class FrezzoQuimica : public NotaSaidaHistoria {
protected:
    // Runs the Quimica form with the print dialog confirmed.
    void imprime() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        executa(&ImprimeNotaSaidaFrezzoQuimica);
        dialogs.verify();
    }
    void lacre(const char* numero) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = :L WHERE SEQUENCIAL_ROMANEIO = 77"),
                params({{QStringLiteral("L"), QString::fromLatin1(numero)}}));
    }
};

TEST_F(FrezzoQuimica, ACancelledPrintDialogChangesNothing) {
    nota({1, 7001, 6, 901, 1});
    seleciona({1});
    const QString sql = janela->Q_Imprime_Nota.sql().text();
    const int colunas = janela->RDprint.TamanhoQteColunas;
    janela->numero_nota_inicial = 55;
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    executa(&ImprimeNotaSaidaFrezzoQuimica);
    EXPECT_EQ(janela->Q_Imprime_Nota.sql().text(), sql);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, colunas);
    EXPECT_EQ(janela->numero_nota_inicial, 55);
    EXPECT_TRUE(servicos.raw.empty() && servicos.printed.empty());
    EXPECT_EQ(estado(1), QStringLiteral("-|-|7001|-"));
}

TEST_F(FrezzoQuimica, AnEmptySealRowIsNeitherCountedNorPrintedAfterAPrintedRow) {
    lacre(".");
    nota({1, 7001, 6, 901, 2});
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) VALUES (1, 'PR', 2, 8)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'PRODUTO SOB INSPECAO FEDERAL' WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    EXPECT_TRUE(desde(d, 1, 22, 12).startsWith(QStringLiteral("DESCONTO PROMOCIONAL.....:  2.00%")));
    EXPECT_EQ(desde(d, 1, 23, 3), QStringLiteral("PRODUTO SOB INSPECAO FEDERAL")) << "the seal row after the discount is skipped";
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("NUMERO DO LACRE")));
    EXPECT_EQ(estado(1), QStringLiteral("I|2|7001|11/12"));
}

TEST_F(FrezzoQuimica, AnEmptySealRowFirstIsPrintedButNotCounted) {
    lacre(".");
    nota({1, 7001, 6, 901, 0});
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'CARGA PALETIZADA' WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 20, 12), QStringLiteral("NUMERO DO LACRE..........:  ."));
    EXPECT_EQ(desde(d, 1, 21, 3), QStringLiteral("CARGA PALETIZADA"));
}

TEST_F(FrezzoQuimica, FifteenRowsFitOnePageSixteenBreakAfterTheFifteenth) {
    nota({1, 7001, 6, 901, 15});
    seleciona({1});
    imprime();
    EXPECT_EQ(documento().pageCount(), 1);
    EXPECT_FALSE(paginas(documento()).contains(QStringLiteral("Folha")));

    nota({2, 7002, 6, 901, 16});
    seleciona({2});
    imprime();
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(desde(d, 1, 35, 28), QStringLiteral("A TRANSPORTAR....    3.000,00"));
    EXPECT_EQ(desde(d, 1, 56, 3), QStringLiteral("Folha 01 / 02 - Continua..."));
    EXPECT_EQ(desde(d, 2, 20, 10), QStringLiteral("DE TRANSPORTE .....  3.000,00"));
    EXPECT_TRUE(desde(d, 2, 21, 6).startsWith(QStringLiteral("   1016")));
    EXPECT_TRUE(desde(d, 2, 56, 45).startsWith(QStringLiteral("Folha 02 / 02")));
    confereGolden(QStringLiteral("quimica_16.txt"));
}

TEST_F(FrezzoQuimica, TheDueDateLineListsOneDateAloneAndSeveralAfterSlashes) {
    struct Caso {
        std::vector<const char*> datas;
        const char* linha;
    } casos[] = {
        {{}, "Data Vencimento:"},
        {{"10/01/2027"}, "Data Vencimento: 10/01/2027"},
        {{"10/01/2027", "10/02/2027"}, "Data Vencimento:  / 10/01/2027 / 10/02/2027"},
        {{"10/02/2027", "10/01/2027"}, "Data Vencimento:  / 10/01/2027 / 10/02/2027"},
    };
    int seq = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        nota({seq, 7000 + seq, 6, 901, 1});
        int t = 0;
        for (const char* data : c.datas) {
            const int id = seq * 10 + t++;
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, DATA_VENCIMENTO) "
                                   "VALUES (:I, :N, 100, TO_DATE(:D, 'DD/MM/YYYY'))"),
                    params({{QStringLiteral("I"), id}, {QStringLiteral("N"), QStringLiteral("%1-%2").arg(7000 + seq).arg(t)},
                            {QStringLiteral("D"), QString::fromLatin1(data)}}));
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                                   "SEQUENCIAL_PEDIDO) VALUES (:I, :S, :S)"),
                    params({{QStringLiteral("I"), id}, {QStringLiteral("S"), seq}}));
        }
        seleciona({seq});
        imprime();
        EXPECT_EQ(desde(documento(), 1, 56, 5), QString::fromLatin1(c.linha));
        ++seq;
    }
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

using namespace layouts;

class FrezzoObservacoes : public NotaSaidaHistoria {
protected:
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO' || CHR(13) || ' CONFORME ARTIGO 12 DO RICMS'"));
    }
};

// Frezzo prints the ICMS-group observations only when products and ICMS base
// differ; the Quimica form always, one piece per observation from line 36.
TEST_F(FrezzoObservacoes, WhereEachFormPrintsTheTaxObservations) {
    nota({1, 100, 5, 901, 1});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzo);
    EXPECT_FALSE(paginas(documento()).contains(QStringLiteral("ICMS DIFERIDO"))) << "products equal the ICMS base";

    db.exec(QStringLiteral("UPDATE ZELTA_FIS.TRIBUTACAO_SAIDA SET BASE_CALCULO = 120 WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    executa(&ImprimeNotaSaidaFrezzo);
    EXPECT_EQ(desde(documento(), 1, 34, 2), QStringLiteral("ICMS DIFERIDO CONFORME ARTIGO 12 DO RICMS"));

    nota({2, 7001, 6, 901, 1});
    seleciona({2});
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    executa(&ImprimeNotaSaidaFrezzoQuimica);
    EXPECT_EQ(desde(documento(), 1, 36, 3), QStringLiteral("ICMS DIFERIDO CONFORME ARTIGO 12 DO RICMS"));
    EXPECT_TRUE(janela->Q_Observacao.sql().text().contains(QStringLiteral("CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE")))
        << "no marchant order and no distribution: variant B";

    // A marchant order on the load switches to variant A (the customer through the order).
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_TIPO_COMISSAO) VALUES (3, 'MARCHANT', 3)"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 3 WHERE SEQUENCIAL_PEDIDO = 2"));
    janela->FormShow();
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    executa(&ImprimeNotaSaidaFrezzoQuimica);
    EXPECT_TRUE(janela->Q_Observacao.sql().text().contains(QStringLiteral("CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE")));
    EXPECT_EQ(desde(documento(), 1, 36, 3), QStringLiteral("ICMS DIFERIDO CONFORME ARTIGO 12 DO RICMS"));
}

TEST_F(FrezzoObservacoes, OnAnInvoiceOfSeveralPagesThePriceListStopsAtLine55) {
    for (int p = 3; p <= 15; ++p)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (50, :P, 30)"),
                params({{QStringLiteral("P"), p}}));
    nota({1, 100, 5, 901, 15});
    seleciona({1});
    executa(&ImprimeNotaSaidaFrezzo);
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 2);
    // Summary on 50 and 51, heading on 52, the list on 53 to 55; line 56 holds "Folha".
    EXPECT_TRUE(desde(d, 2, 53, 16).startsWith(QStringLiteral("   1001")));
    EXPECT_TRUE(desde(d, 2, 55, 16).startsWith(QStringLiteral("   1004")));
    EXPECT_EQ(desde(d, 2, 56, 2), QStringLiteral("Folha 02 / 02"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Text stored with control characters (typed, pasted, imported from XML)
// reaches the port as blanks: the bytes are those of the same invoice with
// spaces in their place, so the printer hears only the kit's own commands.
// (This domestic invoice prints no observation; the order's carries the
// characters all the same.)
TEST_F(Frezzo, ControlCharactersInTheNameAndThePlateReachThePortAsBlanks) {
    auto imprime = [this](int seq, const QString& c) {
        nota({seq, 4500 + seq, 5, 901, 1});
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_FIN.CLIENTE SET NOME = 'ACOUGUE' || :C || 'BOI GORDO' WHERE CODIGO_CLIENTE = 901"),
                params({{QStringLiteral("C"), c}}));
        db.exec(
            QStringLiteral(
                "UPDATE ZELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC' || :C || '1D23' WHERE SEQUENCIAL_ROMANEIO = 77"),
            params({{QStringLiteral("C"), c}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'ENTREGAR' || :C || '@DOCA 3' WHERE "
                               "SEQUENCIAL_PEDIDO = :S"),
                params({{QStringLiteral("C"), c}, {QStringLiteral("S"), seq}}));
        seleciona({seq});
        servicos.raw.clear();
        executa(&ImprimeNotaSaidaFrezzo);
        EXPECT_EQ(servicos.raw.size(), 1u);
        return servicos.raw.empty() ? QByteArray() : servicos.raw.back().data;
    };
    const QByteArray limpo = imprime(1, QStringLiteral(" "));
    ASSERT_TRUE(limpo.contains("ACOUGUE BOI GORDO"));
    ASSERT_TRUE(limpo.contains("ABC 1D23"));
    const struct {
        const char* nome;
        QChar c;
    } casos[] = {{"ESC", QChar(0x1B)}, {"FF", QChar(0x0C)}, {"TAB", QChar(0x09)}, {"NUL", QChar(0x00)}};
    int seq = 1;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = NULL"));
        QByteArray porta = imprime(++seq, QString(caso.c));
        // The invoice's own number and order differ; everything else is the clean page.
        porta.replace(QByteArray::number(4500 + seq), QByteArray::number(4501));
        porta.replace(QByteArray::number(5000 + seq), QByteArray::number(5001));
        EXPECT_EQ(porta, limpo);
    }
}

// The price list's ICMS of rows whose exact tax ends in half a cent, worked
// by hand; in binary doubles each printed a cent low.
TEST_F(Frezzo, ThePriceListTaxIsExactToTheCent) {
    struct Caso {
        const char* peso;
        const char* unitario;
        const char* pauta;
        int reducao;
        int aliquota;
        const char* icms;
    } casos[] = {
        // 145 x 49,33 = 7.152,85 less 145 x 47,98 = 6.957,10: 195,75 at 18% = 35,235
        {"145", "47.98", "49.33", 0, 18, "35,24"},
        // 425,7 x 53,25 = 22.668,525 less ROUND(425,7 x 52,71) = 22.438,65: 229,875 at 12% = 27,585
        {"425.7", "52.71", "53.25", 0, 12, "27,59"},
        // 625 x 50,91 = 31.818,75 less 625 x 49,05 = 30.656,25: 1.162,50, 10% off 1.046,25, at 18% = 188,325
        {"625", "49.05", "50.91", 10, 18, "188,33"},
        // 138,928 x 87,50 = 12.156,20 less ROUND(138,928 x 86,89) = 12.071,45: 84,75 at 18% = 15,255
        {"138.928", "86.89", "87.5", 0, 18, "15,26"},
    };
    int seq = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.icms);
        ++seq;
        nota({seq, 100 + seq, 5, 901, 1});
        // The values as SQL literals: exact, whatever the session's decimal separator.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET PESO = %1, VALOR_UNITARIO = %2 "
                               "WHERE SEQUENCIAL_NOTA_SAIDA = %3")
                    .arg(QString::fromLatin1(c.peso), QString::fromLatin1(c.unitario))
                    .arg(seq));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PRECO SET PRECO = %1 WHERE SEQUENCIAL_PRODUTO = 1")
                    .arg(QString::fromLatin1(c.pauta)));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = :R, ALIQUOTA = :A"),
                params({{QStringLiteral("R"), c.reducao}, {QStringLiteral("A"), c.aliquota}}));
        seleciona({seq});
        executa(&ImprimeNotaSaidaFrezzo);
        const print::Document& d = documento();
        ASSERT_EQ(desde(d, 1, 52, 2), QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS"));
        EXPECT_EQ(desde(d, 1, 53, 35), QString::fromLatin1(c.icms).rightJustified(12, u' '));
    }
}

} // namespace
} // namespace zelta::test
