// ZELTA.EXTENSO_ESPANHOL: the invoice total in Spanish words of the paper invoices.
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;
using test::params;

TEST(ExtensoEspanhol, WordsOfTheAmount) {
    test::TestDatabase db;
    struct Caso {
        double valor;
        const char* texto;
    };
    const Caso casos[] = {
        {0, "CERO"},
        {1, "UNO"},
        {16, "DIECISÉIS"},
        {21, "VEINTIUNO"},
        {35, "TREINTA Y CINCO"},
        {100, "CIEN"},
        {101, "CIENTO UNO"},
        {515, "QUINIENTOS QUINCE"},
        {1000, "MIL"},
        {1001, "MIL UNO"},
        {21000, "VEINTIÚN MIL"},
        {31000, "TREINTA Y UN MIL"},
        {100000, "CIEN MIL"},
        {1000000, "UN MILLÓN"},
        {2501750.5, "DOS MILLONES QUINIENTOS UN MIL SETECIENTOS CINCUENTA CON 50/100"},
        {21000000, "VEINTIÚN MILLONES"},
        {1234567890, "MIL DOSCIENTOS TREINTA Y CUATRO MILLONES QUINIENTOS SESENTA Y SIETE MIL OCHOCIENTOS NOVENTA"},
        {48215.7, "CUARENTA Y OCHO MIL DOSCIENTOS QUINCE CON 70/100"},
        {0.05, "CERO CON 05/100"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(db.value("SELECT ZELTA.EXTENSO_ESPANHOL(:V, NULL) FROM DUAL", params({{"V", c.valor}})).toString(),
                  QString::fromUtf8(c.texto));
    }
}

TEST(ExtensoEspanhol, CurrencyOfTheIndexComesFirstAndNullStaysNull) {
    test::TestDatabase db;
    db.exec("INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'Guaraníes')");
    EXPECT_EQ(db.value("SELECT ZELTA.EXTENSO_ESPANHOL(120000, 7) FROM DUAL").toString(),
              QStringLiteral("GUARANÍES: CIENTO VEINTE MIL"));
    // An index without a row gives the words alone.
    EXPECT_EQ(db.value("SELECT ZELTA.EXTENSO_ESPANHOL(3, 99) FROM DUAL").toString(), QStringLiteral("TRES"));
    EXPECT_TRUE(db.value("SELECT ZELTA.EXTENSO_ESPANHOL(NULL, 7) FROM DUAL").isNull());
}
