// The settlement's work rows live in a table private to each session: two
// clerks preparing settlements at once never see or empty each other's rows,
// and preparing them neither commits nor loses what the session had pending.
#include "tests/support/TestDatabase.h"

#include "platform/core/Decimal.h"

#include <gtest/gtest.h>

using namespace zelta;
using test::params;

namespace {

void preparaLinha(db::Connection& c, int titulo, const char* bruto, const char* liquido) {
    db::Params p = params({{"T", titulo},
                           {"B", core::Decimal::parse(QString::fromLatin1(bruto)).toVariant()},
                           {"L", core::Decimal::parse(QString::fromLatin1(liquido)).toVariant()}});
    c.execute(QStringLiteral("INSERT INTO ZELTA_FIN.WORK_RECEBIMENTO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                             "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA) "
                             "VALUES (:T, 21, :B, :L, 0, 0, 0, 0, DATE '2027-03-17')"),
              p);
}

QString linhas(db::Connection& c) {
    return test::render(c.execute(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_MOVIMENTO_BANCARIO, "
                                                 "SEQUENCIAL_CHEQUE_PRE, VALOR_BRUTO, VALOR_LIQUIDO "
                                                 "FROM ZELTA_FIN.WORK_RECEBIMENTO ORDER BY 1"))
                            .rows);
}

} // namespace

TEST(TrabalhoRecebimento, EachClerkSeesAndEmptiesOnlyItsOwnRows) {
    test::TestDatabaseFile arquivo;
    auto primeiro = arquivo.open();
    auto segundo = arquivo.open(QStringLiteral("CAIXA2"), 102);
    preparaLinha(*primeiro, 7101, "1234.57", "1262.14");
    preparaLinha(*primeiro, 7102, "812.33", "812.33");
    preparaLinha(*segundo, 7201, "407.44", "409.01");
    EXPECT_EQ(linhas(*primeiro), QStringLiteral("7101|1|1|1234.57|1262.14;7102|1|1|812.33|812.33"));
    EXPECT_EQ(linhas(*segundo), QStringLiteral("7201|1|1|407.44|409.01"));
    // A new settlement empties the clerk's own rows only.
    segundo->execute(QStringLiteral("DELETE FROM ZELTA_FIN.WORK_RECEBIMENTO"));
    EXPECT_EQ(linhas(*segundo), QString());
    EXPECT_EQ(linhas(*primeiro), QStringLiteral("7101|1|1|1234.57|1262.14;7102|1|1|812.33|812.33"));
}

// A cancellation left pending on the session (as the settled-titles tab leaves
// it) stays pending while a new settlement is prepared: a rollback still
// undoes it, and the other clerk never saw it.
TEST(TrabalhoRecebimento, PreparingRowsKeepsThePendingTransactionOpen) {
    test::TestDatabaseFile arquivo;
    auto primeiro = arquivo.open();
    auto segundo = arquivo.open(QStringLiteral("CAIXA2"), 102);
    const QString recebidos = QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_FATURA");
    primeiro->startTransaction();
    primeiro->execute(
        QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
                       "SEQUENCIAL_TITULO_RECEBER, VALOR_LIQUIDO) VALUES (1, 7101, 1262.14)"));
    primeiro->execute(QStringLiteral("DELETE FROM ZELTA_FIN.WORK_RECEBIMENTO"));
    preparaLinha(*primeiro, 7101, "1234.57", "1262.14");
    EXPECT_TRUE(primeiro->inTransaction());
    EXPECT_EQ(segundo->execute(recebidos).rows.value(0).value(0).toInt(), 0);
    primeiro->rollback();
    EXPECT_EQ(primeiro->execute(recebidos).rows.value(0).value(0).toInt(), 0);
}
