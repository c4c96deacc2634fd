#include "layouts/outgoing/U_ImpressaoNotaSaidaVitamor.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Invoices of load 77 listed in the window's clausula_in, each tied to its
// order by a general load item; each item 2 units at 13,457 (26,91 a row).
class SaidaVitamor : public NotaSaidaHistoria {
protected:
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        DefineRelogioEstacao([] { return QDateTime(QDate(2026, 12, 11), QTime(9, 15, 42)); });
        servicos.ports[QStringLiteral("LPT1")] = QStringLiteral("file:/tmp/lpt1");
    }
    void TearDown() override {
        DefineRelogioEstacao({});
        NotaSaidaHistoria::TearDown();
    }
    int notaVitamor(int seq, int numero, int produtos, int itensCarga = 1) {
        nota({seq, numero, 5, 901, produtos});
        exec(QStringLiteral(
                 "UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 13.457 WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq}});
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_TRANSPORTADORA = 1 WHERE SEQUENCIAL_PEDIDO = :S"),
             {{QStringLiteral("S"), seq}});
        for (int k = 0; k < itensCarga; ++k)
            exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, "
                                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TIPO_ITEM) VALUES (:I, 77, :S, :S, 'GE')"),
                 {{QStringLiteral("I"), seq * 10 + k}, {QStringLiteral("S"), seq}});
        return seq;
    }
    void lista(const QString& ids) { janela->clausula_in = ids; }
    void vitamor() { executa(&ImprimeNotaSaidaVitamor); }
    const print::Document& doc() const { return janela->RDprint2.documento(); }
    QString at(int pagina, int linha, int coluna, int n = -1) const {
        return LayoutTest::linha(doc(), pagina, linha).mid(coluna - 1, n);
    }
    QString marca(int seq) {
        return render(db.rows(QStringLiteral("SELECT NVL(SITUACAO, '-'), NVL(SERIE, '-'), NOTA_SAIDA FROM "
                                             "ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                              params({{QStringLiteral("S"), seq}})));
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.exec(sql, params(p));
    }
};

// Eighteen rows fit the first sheet; with nineteen, rows 1 to 18 on lines 21
// to 38, the carry-out on 39 and the boxes voided; the second sheet brings
// the total forward on line 21, row 19 on 22, and the totals.
TEST_F(SaidaVitamor, EighteenRowsOnTheFirstSheet) {
    notaVitamor(1, 4711, 18);
    notaVitamor(2, 4712, 19);
    lista(QStringLiteral("2,1"));
    vitamor();
    ASSERT_EQ(servicos.raw.size() + servicos.printed.size(), 1u) << "one job for the run";
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_GE(janela->RDprint2.TamanhoQteColunas, 136);
    EXPECT_EQ(at(1, 3, 124), QStringLiteral("4711"));
    // The header and item boxes the Vitamor sheet has every family fill alike.
    struct Caixa {
        int linha, coluna;
        const char* texto;
    } caixas[] = {
        {7, 47, "5101"},          {10, 2, "MERCADO BOA CARNE LTDA "}, {10, 90, "11.222.333/0001-81"},
        {10, 125, "10/12/2026"},  {12, 2, "RUA DAS FLORES 120 "},     {12, 65, "CENTRO "},
        {12, 104, "13010-000 "},  {12, 125, "11/12/2026"},            {14, 2, "CAMPINAS "},
        {14, 84, "SP "},          {14, 90, "244.123.456.119 "},       {14, 126, "09:15:42"},
        {21, 67, "000 "},         {21, 74, "KG "},                    {21, 84, "  2,00"},
        {21, 95, "      13,457"},
    };
    for (const Caixa& c : caixas)
        EXPECT_EQ(at(1, c.linha, c.coluna, int(qstrlen(c.texto))), QString::fromLatin1(c.texto))
            << c.linha << "," << c.coluna;
    EXPECT_EQ(at(1, 38, 1, 8), QStringLiteral("    1018"));
    EXPECT_EQ(at(1, 39, 1), QString());
    EXPECT_EQ(at(1, 42, 10, 15), QStringLiteral("       3.600,00"));

    EXPECT_EQ(at(2, 3, 124), QStringLiteral("4712"));
    EXPECT_EQ(at(2, 21, 1, 8), QStringLiteral("    1001"));
    EXPECT_EQ(at(2, 21, 119, 14), QStringLiteral("         26,91"));
    EXPECT_EQ(at(2, 21, 134, 3), QStringLiteral("12%"));
    EXPECT_EQ(at(2, 38, 1, 8), QStringLiteral("    1018"));
    // 18 x 26,91
    EXPECT_EQ(at(2, 39, 28), QStringLiteral("A TRANSPORTAR....    484,38"));
    EXPECT_EQ(at(2, 42, 14, 6), QStringLiteral("******"));
    EXPECT_EQ(at(2, 63, 124), QStringLiteral("4712"));
    EXPECT_EQ(at(3, 21, 10), QStringLiteral("DE TRANSPORTE .....  484,38"));
    EXPECT_EQ(at(3, 22, 1, 8), QStringLiteral("    1019"));
    EXPECT_EQ(at(3, 14, 126), QStringLiteral("09:15:42"));
    EXPECT_EQ(at(3, 42, 114, 21), QStringLiteral("             3.800,00"));
    // The totals and carrier boxes of the sheet: the invoice's values, its
    // carrier's record, 19 volumes.
    const Caixa totais[] = {
        {42, 35, "         456,00"}, {42, 72, "0,00"},     {42, 99, "0,00"},
        {44, 10, "           0,00"}, {44, 72, "0,00"},     {44, 91, "        0,00"},
        {47, 2, "TRANSPORTES RAPIDO LTDA "},               {47, 81, "1 "},
        {47, 85, "ABC1D23 "},        {47, 107, "22.333.444/0001-55"},
        {49, 2, "AV BRASIL 900 "},   {49, 64, "JUNDIAI "}, {49, 101, "SP "},
        {49, 107, "407.000.111.222"}, {51, 4, "19 "},      {51, 21, "CAIXAS "},
        {51, 103, "  199,500"},      {51, 126, "  190,000"},
    };
    for (const Caixa& c : totais)
        EXPECT_EQ(at(3, c.linha, c.coluna, int(qstrlen(c.texto))), QString::fromLatin1(c.texto))
            << c.linha << "," << c.coluna;
    EXPECT_EQ(at(3, 47, 2, 23), QStringLiteral("TRANSPORTES RAPIDO LTDA"));
    EXPECT_EQ(marca(1), QStringLiteral("I|-|4711"));
    EXPECT_EQ(marca(2), QStringLiteral("I|-|4712"));
}

// Under form control the window's number prints (its last six digits, no
// leading zeros) and advances per invoice; the stored numbers stay and the
// series becomes "U".
TEST_F(SaidaVitamor, TheNumberPrinted) {
    notaVitamor(1, 4711, 1);
    notaVitamor(2, 4712, 1);
    lista(QStringLiteral("1,2"));
    janela->controla_formulario = 1;
    janela->numero_nota_inicial = 1234567;
    vitamor();
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(at(1, 3, 124), QStringLiteral("234567"));
    EXPECT_EQ(at(2, 63, 124), QStringLiteral("234568"));
    EXPECT_EQ(janela->numero_nota_inicial, 1234569);
    EXPECT_EQ(marca(1), QStringLiteral("I|U|4711"));
    EXPECT_EQ(marca(2), QStringLiteral("I|U|4712"));
}

// An empty list prints nothing and runs no statement; an invoice tied to its
// order by two load items prints once; a refused set-up marks nothing.
TEST_F(SaidaVitamor, EmptyListDuplicateLoadItemsAndARefusedSetUp) {
    notaVitamor(1, 4711, 2, 2);
    lista(QString());
    dialogs.expect(QStringLiteral("Nenhuma nota selecionada para impressão."));
    vitamor();
    EXPECT_EQ(servicos.setupCalls, 0);
    EXPECT_EQ(marca(1), QStringLiteral("-|-|4711"));

    servicos.setupAnswers = {false};
    lista(QStringLiteral("1"));
    EXPECT_THROW(vitamor(), Abort);
    EXPECT_EQ(marca(1), QStringLiteral("-|-|4711"));

    vitamor();
    EXPECT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(marca(1), QStringLiteral("I|-|4711"));
}

// A discount row takes its line and prints nothing; a text row prints on the
// next line at column 15 and counts two.
TEST_F(SaidaVitamor, DiscountAndTextRows) {
    notaVitamor(1, 4711, 17);
    notaVitamor(2, 4712, 16);
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (1, 'PR', 2.5, 11.43)"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO CONFORME ART. 313'"));
    lista(QStringLiteral("1,2"));
    vitamor();
    ASSERT_EQ(doc().pageCount(), 3);
    // Seventeen products and the discount fill the first sheet.
    EXPECT_EQ(at(1, 37, 1, 8), QStringLiteral("    1017"));
    EXPECT_EQ(at(1, 38, 1), QString());
    EXPECT_EQ(at(1, 39, 28), QStringLiteral("A TRANSPORTAR....    457,47"));
    EXPECT_EQ(at(2, 21, 10), QStringLiteral("DE TRANSPORTE .....  457,47"));
    EXPECT_EQ(at(2, 22, 1), QString());
    EXPECT_TRUE(at(2, 23, 15).contains(QStringLiteral("ICMS DIFERIDO CONFORME ART. 313")));
    // Sixteen products and the text row, counted two, fit one sheet.
    EXPECT_EQ(at(3, 36, 1, 8), QStringLiteral("    1016"));
    EXPECT_EQ(at(3, 37, 1), QString());
    EXPECT_TRUE(at(3, 38, 15).contains(QStringLiteral("ICMS DIFERIDO CONFORME ART. 313")));
    EXPECT_EQ(at(3, 39, 1), QString());
}

} // namespace
} // namespace zelta::test
