// The server values and rights the receivable settlement reads: fine and
// interest of an overdue title (the parts the updated value adds), and who
// may use a settlement kind and into which accounts it deposits.
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

// Title 7101 of R$ 1.234,57 due on 10/03/2027, a 2% fine and R$ 0,4115 a day.
struct BaixaTituloReceber : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "VALOR, MULTA, MORA_DIARIA, DATA_VENCIMENTO) VALUES (7101, 10, 10, 1234.57, 2, 0.4115, DATE '2027-03-10')");
    }
    QString valores(const char* data) {
        return test::render(
            db.rows(QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(7101, DATE '%1'), "
                                   "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(7101, DATE '%1'), "
                                   "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(7101, DATE '%1') FROM DUAL")
                        .arg(QString::fromLatin1(data))));
    }
};

} // namespace

TEST_F(BaixaTituloReceber, FineAndInterestOnlyPastTheDueDateAndAddUpToTheUpdatedValue) {
    // 1.234,57 x 2% = 24,6914; 7 days x 0,4115 = 2,8805.
    EXPECT_EQ(valores("2027-03-10"), QStringLiteral("0|0|1234.57"));
    EXPECT_EQ(valores("2027-03-01"), QStringLiteral("0|0|1234.57"));
    EXPECT_EQ(valores("2027-03-17"), QStringLiteral("24.69|2.88|1262.14"));
    // A partial receipt lowers the fine, not the daily interest.
    db.exec(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, "
        "VALOR_LIQUIDO) VALUES (1, 7101, DATE '2027-03-05', 234.57)");
    EXPECT_EQ(valores("2027-03-17"), QStringLiteral("20|2.88|1022.88"));
    // A received title has nothing to charge.
    db.exec("UPDATE ZELTA_FIN.RECEBIMENTO_FATURA SET VALOR_LIQUIDO = 1234.57");
    EXPECT_EQ(valores("2027-03-17"), QStringLiteral("0|0|0"));
    EXPECT_EQ(test::render(db.rows("SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(9999, SYSDATE), "
                                   "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(9999, SYSDATE) FROM DUAL")),
              QStringLiteral("0|0"));
}

TEST_F(BaixaTituloReceber, KindsAreGrantedPerUserAndAccountsPerKind) {
    db.exec(
        "INSERT INTO ZELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (21, 'Banco', 'B', 1)");
    db.exec(
        "INSERT INTO ZELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (22, 'Cheque', 'C', 1)");
    db.exec("INSERT INTO ZELTA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (21, 'operador')");
    db.exec("INSERT INTO ZELTA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (22, 'OUTRO')");
    db.exec(
        "INSERT INTO ZELTA_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (21, "
        "301)");
    EXPECT_EQ(
        test::render(db.rows("SELECT CODIGO_TIPO_BAIXA, ZELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) "
                             "FROM ZELTA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA IN (21, 22) ORDER BY 1")),
        QStringLiteral("21|1;22|0"));
    EXPECT_EQ(test::render(db.rows("SELECT ZELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(21, 301), "
                                   "ZELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(21, 302), "
                                   "ZELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(22, 301) FROM DUAL")),
              QStringLiteral("1|0|0"));
}

// The updated value rounds the exact sum as the database's ROUND does: R$ 1.234,50
// with a 1% fine and three days of R$ 0,10 is 1.247,145, which becomes 1.247,15
// (the sum in binary floating point lies just below the half cent).
TEST_F(BaixaTituloReceber, TheUpdatedValueRoundsTheExactHalfCentUp) {
    db.exec(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
        "VALOR, MULTA, MORA_DIARIA, DATA_VENCIMENTO) VALUES (7102, 10, 10, 1234.50, 1, 0.10, DATE '2027-03-10')");
    EXPECT_EQ(test::render(db.rows("SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(7102, DATE '2027-03-13'), "
                                   "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(7102, DATE '2027-03-13') FROM DUAL")),
              QStringLiteral("1247.15|1234.5"));
}
