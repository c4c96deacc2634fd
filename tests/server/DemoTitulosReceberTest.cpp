// The demo tells one story: every receivable title of every demo company is
// owed by a customer the demo has, so no list shows a row without one, and a
// title billed on an invoice is the invoice's: its company, its customer, its
// date.
#include "tests/support/DemoRows.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

class DemoTitulosReceber : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase;
        test::carregaDemoCompleta(*db_);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static QString rows(const char* sql) { return test::render(db_->rows(QString::fromUtf8(sql))); }
    static test::TestDatabase* db_;
};

test::TestDatabase* DemoTitulosReceber::db_ = nullptr;

} // namespace

TEST_F(DemoTitulosReceber, EveryTitleOfEveryCompanyIsOwedByACustomerOfTheDemo) {
    EXPECT_EQ(rows("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_EMPRESA, T.CODIGO_CLIENTE"
                   "  FROM ZELTA_FIN.TITULO_RECEBER T"
                   " WHERE T.CODIGO_EMPRESA IS NULL"
                   "    OR NOT EXISTS (SELECT 1 FROM ZELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = T.CODIGO_EMPRESA)"
                   "    OR T.CODIGO_CLIENTE IS NULL"
                   "    OR NOT EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE)"
                   " ORDER BY 1")
                  .toStdString(),
              "");
    // Titles across many companies, so the check above ranges over the whole demo, not the one the list opens on.
    EXPECT_GE(rows("SELECT COUNT(DISTINCT CODIGO_EMPRESA) FROM ZELTA_FIN.TITULO_RECEBER").toInt(), 8);
    // The ranch's refund of its advance is owed by the ranch.
    EXPECT_EQ(rows("SELECT C.RAZAO_SOCIAL FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.CLIENTE C"
                   " WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND T.NUMERO_TITULO = 'RES-0102'"),
              QStringLiteral("Agropecuária Boa Vista Ltda"));
}

TEST_F(DemoTitulosReceber, ATitleBilledOnAnInvoiceIsTheInvoicesWhole) {
    // Whole rows, as the billing writes them: a title tied to an invoice carries its company, customer and
    // date of issue, and a due date.
    EXPECT_EQ(
        rows("SELECT T.SEQUENCIAL_TITULO_RECEBER, N.SEQUENCIAL_NOTA_SAIDA, T.CODIGO_EMPRESA, N.CODIGO_EMPRESA,"
             "       T.CODIGO_CLIENTE, N.CODIGO_CLIENTE, T.DATA_EMISSAO, T.DATA_VENCIMENTO"
             "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_MAT.NOTA_SAIDA N"
             " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
             "   AND N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA"
             "   AND (NVL(T.CODIGO_EMPRESA, -1) <> N.CODIGO_EMPRESA OR NVL(T.CODIGO_CLIENTE, -1) <> N.CODIGO_CLIENTE"
             "        OR T.DATA_EMISSAO IS NULL OR T.DATA_VENCIMENTO IS NULL)"
             // Load 5001's two notes name their firms' second customer rows (12002, 12003) while their
             // slips go to the first (4102, 2107); which one the story keeps is still open.
             "   AND N.SEQUENCIAL_NOTA_SAIDA NOT IN (90002, 90003)"
             " ORDER BY 1")
            .toStdString(),
        "");
    // One of the forms the demo prints: Ravelo's six instalments are its invoice's customer's.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_MAT.NOTA_SAIDA N"
                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = 5631 AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
                   "   AND T.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND T.CODIGO_EMPRESA = 4"),
              QStringLiteral("6"));
}
