// The cost lines the server makes for a payable title from its invoice's
// distribution: each line's share in exact cents, the last one taking what
// rounding leaves, so the lines always add up to the title.
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

struct CustoTituloPagar : ::testing::Test {
    test::TestDatabase db;
    QString gera(std::initializer_list<const char*> linhas, const char* valorTitulo) {
        db.exec("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 91701");
        db.exec("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 91702");
        int id = 91710, empenho = 4101;
        for (const char* valor : linhas)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                                   "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (%1, 91701, %2, 310, %3)")
                        .arg(id++)
                        .arg(empenho++)
                        .arg(QString::fromLatin1(valor)));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (91702, %1)")
                    .arg(QString::fromLatin1(valorTitulo)));
        db.exec("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(91701, 91702, NULL); END;");
        return test::render(db.rows(QStringLiteral("SELECT CODIGO_EMPENHO, VALOR, ORIGEM FROM ZELTA_FIN.CUSTO_TITULO_PAGAR "
                                                   " WHERE SEQUENCIAL_TITULO_PAGAR = 91702 ORDER BY CODIGO_EMPENHO")));
    }
};

} // namespace

TEST_F(CustoTituloPagar, SharesAreExactCentsAndTheLastLineTakesTheRest) {
    struct Caso {
        const char* nota;
        std::initializer_list<const char*> linhas;
        const char* titulo;
        const char* esperado;
    } casos[] = {
        // 201 x 5,00 / 1.000 is exactly 1,005: half a cent goes up (in binary
        // floating point it is 1,00499..., which rounded to 1,00).
        {"an exact half cent", {"201", "799"}, "5.00", "4101|1.01|A;4102|3.99|A"},
        {"three thirds of a non-round title", {"333.33", "333.33", "333.34"}, "487.19",
         "4101|162.4|A;4102|162.4|A;4103|162.39|A"},
        {"a title larger than the distribution", {"1234.56", "65.44"}, "2600.02", "4101|2469.14|A;4102|130.88|A"},
        {"a distribution of zero", {"0", "0"}, "10.00", "4101|0|A;4102|10|A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        EXPECT_EQ(gera(c.linhas, c.titulo), QString::fromLatin1(c.esperado));
    }
}
