// The demo tells one story: every receivable title of the company the
// receivables list opens on (10) is owed by a customer the demo has, so the
// list never shows a row without one.
#include "tests/support/DemoRows.h"

#include <gtest/gtest.h>

using namespace zelta;

TEST(DemoTitulosReceber, EveryTitleIsOwedByACustomerOfTheDemo) {
    test::TestDatabase db;
    test::carregaDemoCompleta(db);
    EXPECT_EQ(test::render(db.rows("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_CLIENTE"
                                   "  FROM ZELTA_FIN.TITULO_RECEBER T"
                                   " WHERE T.CODIGO_EMPRESA = 10 AND (T.CODIGO_CLIENTE IS NULL"
                                   "    OR NOT EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE))"
                                   " ORDER BY 1"))
                  .toStdString(),
              "");
    // The ranch's refund of its advance is owed by the ranch.
    EXPECT_EQ(test::render(db.rows("SELECT C.RAZAO_SOCIAL FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.CLIENTE C"
                                   " WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND T.NUMERO_TITULO = 'RES-0102'")),
              QStringLiteral("Agropecuária Boa Vista Ltda"));
}
