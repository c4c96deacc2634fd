// The demo's slip range at the Caixa is read back exactly as its SQL gives it
// (17 digits), and the stand-in hands out a new number from it each time.
#include "tests/support/DemoRows.h"

#include <gtest/gtest.h>

using namespace zelta;

TEST(FaixaNossoNumeroDemo, AFaixaDaCaixaVoltaComoFoiPedidaEOsNumerosNaoSeRepetem) {
    test::TestDatabase db;
    test::carregaDemoCompleta(db);
    EXPECT_EQ(test::render(db.rows("SELECT NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM, TO_CHAR(NOSSO_NUMERO_FIM - NOSSO_NUMERO_INI + 1)"
                                   "  FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 10401")),
              QStringLiteral("14000000000000001|14000000999999999|999999999"));
    // Two new titles of the account, numbered one after the other.
    for (int titulo : {990101, 990102}) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, CODIGO_BANCO,"
                               " SEQUENCIAL_CONTA_CORRENTE) VALUES (%1, 10, 100, 104, 10401)")
                    .arg(titulo));
        db.exec(QStringLiteral("BEGIN ZELTA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(%1); END;").arg(titulo));
    }
    const QList<QVariantList> numeros = db.rows("SELECT NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_RECEBER"
                                                " WHERE SEQUENCIAL_TITULO_RECEBER IN (990101, 990102) ORDER BY SEQUENCIAL_TITULO_RECEBER");
    ASSERT_EQ(numeros.size(), 2);
    const qlonglong primeiro = numeros[0].value(0).toString().toLongLong(), segundo = numeros[1].value(0).toString().toLongLong();
    EXPECT_GE(primeiro, 14000000000000001LL);
    EXPECT_LE(segundo, 14000000999999999LL);
    EXPECT_EQ(segundo, primeiro + 1);
    EXPECT_EQ(db.value("SELECT TO_CHAR(PROXIMO_NOSSO_NUMERO) FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 10401").toString(),
              QString::number(segundo + 1));
}
