#include "frame/U_ZELTA.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaVastoro.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Company 5's invoices of load 77; each item weighed 10,25 kg at 13,457
// (137,93 a row); the load sealed, the order the load's first.
class SaidaVastoro : public NotaSaidaHistoria {
protected:
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = '778899' WHERE SEQUENCIAL_ROMANEIO = 77",
                 "UPDATE ZELTA_FIN.CLIENTE SET NOME_FANTAZIA = 'BOA CARNE' WHERE CODIGO_CLIENTE = 901",
             })
            db.exec(QString::fromUtf8(sql));
    }

    // An invoice of `produtos` items; its order is the load's `ordem`-th.
    int notaVastoro(int seq, int numero, int produtos, int ordem = 1, const QString& situacao = {}) {
        nota({seq, numero, 5, 901, produtos, situacao});
        exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 13.457, PESO = 10.25, "
                            "CODIGO_SITUACAO_TRIBUTARIA = '000', ALIQUOTA_ICMS = 12 WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq}});
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :O "
                            "WHERE SEQUENCIAL_PEDIDO = :S"),
             {{QStringLiteral("S"), seq}, {QStringLiteral("O"), ordem}});
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = :T, VALOR_TOTAL = :T + 17.37, "
                            "FRETE = 17.37, PESO_LIQUIDO = :P, PESO_BRUTO = :P + 7.3, SELO_FISCAL = 'SF-20931' "
                            "WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq},
              {QStringLiteral("T"), (core::Decimal::parse(QStringLiteral("137.93")) * produtos).toDouble()},
              {QStringLiteral("P"), (core::Decimal::parse(QStringLiteral("10.25")) * produtos).toDouble()}});
        return seq;
    }
    // Titles of the invoice's order, one per value.
    void titulos(int seq, std::initializer_list<const char*> valores) {
        int k = 0;
        for (const char* v : valores) {
            ++k;
            exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (:T, 5, "
                                "'0-' || :K, 901, :V, TO_DATE('10/12/2026', 'DD/MM/YYYY'), "
                                "TO_DATE('10/12/2026', 'DD/MM/YYYY') + 14 * :K)"),
                 {{QStringLiteral("T"), seq * 100 + k},
                  {QStringLiteral("K"), k},
                  {QStringLiteral("V"), core::Decimal::parse(QString::fromLatin1(v)).toDouble()}});
            exec(
                QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:T, :S, :S, 0)"),
                {{QStringLiteral("T"), seq * 100 + k}, {QStringLiteral("S"), seq}});
        }
    }
    void vastoro() { executa(&ImprimeNotaSaidaVastoro); }
    void limpa() {
        for (const char* t :
             {"ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    // The preview's print button pressed on every job.
    void imprimeNaPrevia() {
        servicos.onPreview = [](const print::Document&, const print::PreviewOptions&,
                                const std::function<void()>& imprime) { imprime(); };
    }
    const print::Document& doc() const { return janela->RDprint.documento(); }
    QString at(int pagina, int linha, int coluna, int n = -1) const {
        return LayoutTest::linha(doc(), pagina, linha).mid(coluna - 1, n);
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.exec(sql, params(p));
    }
};

// Twenty products and the load's seal: twenty rows on the first sheet, its
// boxes voided and labelled 01 / 02; the total carried to the second with
// the seal, the totals and the classifications from line 78; the due dates
// two a line (tests/layouts/golden/gera_saida_vastoro.py).
TEST_F(SaidaVastoro, TheSheetsOfATwentyOneRowInvoice) {
    notaVastoro(1, 4711, 20);
    titulos(1, {"922.43", "922.43", "922.44"});
    seleciona({1});
    imprimeNaPrevia();
    vastoro();
    ASSERT_EQ(servicos.previews.size(), 1u);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 175);
    confereGolden(QStringLiteral("saida_vastoro_21.txt"));
    EXPECT_EQ(estado(1), QStringLiteral("I|1|4711|11/12"));
}

// Twenty rows fit one sheet without any label; a full sheet always carries,
// so forty rows end on a third sheet of totals alone, labelled as the
// second; a second invoice of the run numbers its sheets from 01 again.
TEST_F(SaidaVastoro, SheetsByRowCount) {
    struct Caso {
        int produtos; // the seal makes one row more
        int paginas;
        std::vector<const char*> rotulos; // line 89 of each page
    } casos[] = {{19, 1, {""}}, {20, 2, {"01 / 02", "02 / 02"}}, {39, 3, {"01 / 02", "02 / 02", "02 / 02"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produtos);
        limpa();
        notaVastoro(1, 4711, c.produtos);
        seleciona({1});
        vastoro();
        ASSERT_EQ(doc().pageCount(), c.paginas);
        for (int p = 1; p <= c.paginas; ++p) {
            EXPECT_EQ(at(p, 89, 153), QString::fromLatin1(c.rotulos[size_t(p - 1)])) << p;
            EXPECT_EQ(at(p, 90, 80, 9), QStringLiteral("BOA CARNE"));
        }
        for (int p = 1; p < c.paginas; ++p) {
            // The line after the sheet's twentieth row, one lower under a carried line.
            EXPECT_EQ(at(p, p == 1 ? 52 : 53, 8, 13), QStringLiteral("A TRANSPORTAR"));
            EXPECT_EQ(at(p, 60, 3, 10), QStringLiteral("**********"));
            EXPECT_EQ(at(p + 1, 20, 152), QStringLiteral("14:30:00")) << "the header again, with the time";
        }
        // The totals on the last page; a second sheet's rows start under the carried line.
        EXPECT_EQ(at(c.paginas, 60, 145, 10).trimmed().isEmpty(), false);
        if (c.paginas > 1) {
            EXPECT_EQ(at(2, 32, 8, 13), QStringLiteral("DE TRANSPORTE"));
        }
    }

    limpa();
    notaVastoro(1, 4711, 20);
    notaVastoro(2, 4712, 20);
    seleciona({1, 2});
    vastoro();
    ASSERT_EQ(servicos.previewDocuments.size(), 2u + 3u);
    const print::Document& segunda = servicos.previewDocuments.back();
    EXPECT_EQ(LayoutTest::linha(segunda, 1, 89).mid(152), QStringLiteral("01 / 02"));
    EXPECT_EQ(LayoutTest::linha(segunda, 1, 4).mid(154), QStringLiteral("004712"));
}

// Discounts add to the carried total; the items' ICMS-group observation is a
// body row; a SUFRAMA-exempt invoice prints no ICMS rate and its registration.
TEST_F(SaidaVastoro, RowKindsAndTheCarriedTotal) {
    notaVastoro(1, 4711, 19);
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (1, 'PR', 2.5, 34.48)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO ' || CHR(13) || "
                       "'CONFORME ART. 313'"));
    seleciona({1});
    vastoro();
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(at(1, 51, 2, 33), QStringLiteral("DESCONTO PROMOCIONAL.....:  2.50%"));
    EXPECT_EQ(at(1, 51, 65, 10), QStringLiteral("     34,48"));
    // 19 x 137,93 + 34,48
    EXPECT_EQ(at(1, 52, 66, 9), QStringLiteral(" 2.655,15"));
    EXPECT_EQ(at(2, 32, 65, 10), QStringLiteral("  2.655,15"));
    EXPECT_EQ(at(2, 33, 11, 34), QStringLiteral("NUMERO DO LACRE..........:  778899"));
    EXPECT_EQ(at(2, 34, 2), QStringLiteral("ICMS DIFERIDO CONFORME ART. 313"));
    EXPECT_EQ(at(1, 32, 160, 2), QStringLiteral("12"));

    limpa();
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200117734', "
                       "DATA_VALIDADE_SUFRAMA = TO_DATE('10/12/2026', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 901"));
    notaVastoro(1, 4711, 1);
    vastoro();
    EXPECT_EQ(at(1, 32, 145, 10), QStringLiteral("    137,93"));
    EXPECT_EQ(at(1, 32, 160), QString());
    EXPECT_EQ(at(1, 34, 2), QStringLiteral("Cod. Suframa: 200117734"));
}

// Marked printed once its job prints (the series by the company's numbering
// control), never from a preview closed unprinted, nor again when printed before.
TEST_F(SaidaVastoro, WrittenBackOnceTheJobPrints) {
    notaVastoro(1, 4711, 1);
    notaVastoro(2, 4712, 1, 1, QStringLiteral("I"));
    seleciona({2, 1});
    vastoro();
    ASSERT_EQ(servicos.previewDocuments.size(), 2u);
    EXPECT_EQ(LayoutTest::linha(servicos.previewDocuments[0], 1, 4).mid(154), QStringLiteral("004711"));
    EXPECT_EQ(estado(1), QStringLiteral("-|-|4711|-"));

    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '3' "
                       "WHERE CODIGO_EMPRESA = 5"));
    imprimeNaPrevia();
    vastoro();
    EXPECT_EQ(estado(1), QStringLiteral("I|3|4711|11/12"));
    EXPECT_EQ(estado(2), QStringLiteral("I|-|4712|-"));
    EXPECT_EQ(janela->numero_nota_inicial, 4712);
}

// Due dates two a line; a foreign customer shows the placeholder tax id,
// "ISENTO" and the gross weight, others no gross weight.
TEST_F(SaidaVastoro, DueDatesAndTheForeignCustomer) {
    notaVastoro(1, 4711, 1);
    titulos(1, {"1234.56", "2.07", "3.5"});
    seleciona({1});
    vastoro();
    EXPECT_EQ(at(1, 25, 52, 10), QStringLiteral("  1.234,56"));
    EXPECT_EQ(at(1, 25, 90, 10), QStringLiteral("24/12/2026"));
    EXPECT_EQ(at(1, 25, 120, 10), QStringLiteral("      2,07"));
    EXPECT_EQ(at(1, 25, 149, 10), QStringLiteral("07/01/2027"));
    EXPECT_EQ(at(1, 26, 52, 10), QStringLiteral("      3,50"));
    EXPECT_EQ(at(1, 26, 120), QString());
    EXPECT_EQ(at(1, 72, 90, 10), QString(10, u' '));

    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 902"));
    vastoro();
    EXPECT_EQ(at(1, 15, 110, 18), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(at(1, 20, 115, 6), QStringLiteral("ISENTO"));
    EXPECT_EQ(at(1, 72, 90, 10), QStringLiteral("     17,55"));
}

} // namespace
} // namespace zelta::test
