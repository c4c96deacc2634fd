// The server values and rights the receivable settlement reads: fine and
// interest of an overdue title (the parts the updated value adds), and who
// may use a settlement kind and into which accounts it deposits.
#include "platform/core/Decimal.h"
#include "tests/support/TestDatabase.h"

#include <QDate>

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

// One rule for the settlement's values: the fine and the interest are each
// rounded half-up to the cent, and the updated value is the open value plus
// those two parts, so a settlement of net = updated value, gross = open value
// and addition = fine + interest adds up to the cent. Billing stores daily
// interest with four decimals (6,5621 a day); rounding only the whole sum put
// such titles a cent off.
TEST_F(BaixaTituloReceber, TheUpdatedValueIsTheOpenValuePlusTheRoundedFineAndInterest) {
    const struct {
        const char *valor, *multa, *mora;
        int dias;
        const char* esperado; // fine|interest|updated
    } casos[] = {
        // 397,8996 -> 397,90 and 78,7452 -> 78,75: 19.894,98 + 476,65 (the whole sum rounded gave 20.371,62).
        {"19894.98", "2", "6.5621", 12, "397.9|78.75|20371.63"},
        // 96,347 -> 96,35 and 19,32.
        {"4817.35", "2", "1.61", 12, "96.35|19.32|4933.02"},
        // Half a cent goes up in each part: 20,005 -> 20,01 and 0,3705 -> 0,37.
        {"1000.25", "2", "0.1235", 3, "20.01|0.37|1020.63"},
        // 30,864 -> 30,86 and 2,3331 -> 2,33.
        {"1234.56", "2.5", "0.3333", 7, "30.86|2.33|1267.75"},
        // Due today: nothing to add.
        {"1234.56", "2.5", "0.3333", 0, "0|0|1234.56"},
    };
    int titulo = 7200;
    for (const auto& c : casos) {
        ++titulo;
        SCOPED_TRACE(c.valor);
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                           "CODIGO_EMPRESA_LOCAL, VALOR, MULTA, MORA_DIARIA, DATA_VENCIMENTO) VALUES (%1, 10, 10, %2, "
                           "%3, %4, DATE '2027-03-10')")
                .arg(titulo)
                .arg(QString::fromLatin1(c.valor), QString::fromLatin1(c.multa), QString::fromLatin1(c.mora)));
        const QString data = QDate(2027, 3, 10).addDays(c.dias).toString(Qt::ISODate);
        const QString v = test::render(
            db.rows(QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(%1, DATE '%2'), "
                                   "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(%1, DATE '%2'), "
                                   "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(%1, DATE '%2') FROM DUAL")
                        .arg(titulo)
                        .arg(data)));
        EXPECT_EQ(v, QString::fromLatin1(c.esperado));
        const QStringList partes = v.split(u'|');
        ASSERT_EQ(partes.size(), 3);
        EXPECT_EQ(core::Decimal::parse(QString::fromLatin1(c.valor)) + core::Decimal::parse(partes[0]) +
                      core::Decimal::parse(partes[1]),
                  core::Decimal::parse(partes[2]));
    }
}

// What a settlement takes off its title is its gross value, as the trigger
// settles it: interest received on top does not leave the title owing less
// than nothing, and a discount given does not keep a remainder open.
TEST_F(BaixaTituloReceber, OpenValueFollowsTheGrossValueOfEachSettlement) {
    const char* aberto =
        "SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(7101, SYSDATE), "
        "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(7101), "
        "NVL2(DATA_BAIXA, 'baixado', 'aberto'), VALOR_RECEBIDO "
        "FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7101";
    // A part of 500,00 paid with 12,37 of interest, by bank.
    db.exec(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, "
        "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (71, 7101, DATE '2027-03-17', 500, 512.37)");
    EXPECT_EQ(test::render(db.rows(aberto)), QStringLiteral("734.57|500|aberto|512.37"));
    // The rest, 734,57, paid less a discount of 21,03: the title is settled and owes nothing.
    db.exec(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, "
        "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (72, 7101, DATE '2027-03-18', 734.57, 713.54)");
    EXPECT_EQ(test::render(db.rows(aberto)), QStringLiteral("0|1234.57|baixado|1225.91"));
    // Taking the discounted settlement back opens the title again for its gross value.
    db.exec("DELETE FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 72");
    EXPECT_EQ(test::render(db.rows(aberto)), QStringLiteral("734.57|500|aberto|512.37"));
    // A whole settlement with interest by cheque: nothing open, never a negative open value.
    db.exec(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
        "DATA, "
        "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (73, 7101, DATE '2027-03-19', 734.57, 748.23)");
    EXPECT_EQ(test::render(db.rows(aberto)), QStringLiteral("0|1234.57|baixado|1260.6"));
}

// The browser asks the open and updated values of every title it lists: each
// costs one statement of its own beside the one that calls it, whatever the
// title has received or owes.
TEST_F(BaixaTituloReceber, EachValueOfATitleIsReadInOneStatement) {
    db.exec(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, DATA, "
        "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (74, 7101, DATE '2027-03-12', 300.13, 301.07)");
    struct Caso {
        const char* chamada;
        const char* valor;
    };
    const Caso casos[] = {
        // 934,44 open; 2% = 18,6888; 7 days x 0,4115 = 2,8805.
        {"ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(7101, DATE '2027-03-17')", "934.44"},
        {"ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(7101, DATE '2027-03-17')", "956.01"},
        {"ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(7101, DATE '2027-03-17')", "18.69"},
        {"ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(7101, DATE '2027-03-17')", "2.88"},
        {"ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(9999, DATE '2027-03-17')", "0"},
    };
    for (const Caso& c : casos) {
        int comandos = 0;
        db.engine().setStatementHook([&](const QString&, bool) { ++comandos; });
        const QString valor =
            test::render(db.rows(QStringLiteral("SELECT %1 FROM DUAL").arg(QString::fromLatin1(c.chamada))));
        db.engine().setStatementHook({});
        EXPECT_EQ(valor, QString::fromLatin1(c.valor)) << c.chamada;
        EXPECT_EQ(comandos, 2) << c.chamada;
    }
}

// GERANOSSONUMERO numbers from the bank's own range when the bank numbers
// ("B") and also when it says nothing, as the range check and a new bank do;
// from the title's account ("C") only when the bank says so.
TEST(NossoNumero, ABankWithoutNumberingTypeNumbersFromItsOwnRange) {
    const struct {
        const char* tipo;
        const char* esperado; // the title's number|the bank's next|the account's next
    } casos[] = {
        {"NULL", "71|72|NULL"},
        {"'B'", "71|72|NULL"},
        {"'C'", "14000000000000501|71|14000000000000502"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        test::TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE,"
                               " TIPO_NUMERACAO_BOLETO, PROXIMO_NOSSO_NUMERO) VALUES (104, 'CAIXA', 10401, %1, 71)")
                    .arg(QString::fromLatin1(c.tipo)));
        db.exec(
            "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA,"
            " NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM) VALUES (10401, 104, '1234', 14000000000000501, 14000000000099999)");
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR, CODIGO_BANCO,"
            " SEQUENCIAL_CONTA_CORRENTE) VALUES (7301, 10, 100, 104, 10401)");
        db.exec("BEGIN ZELTA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(7301); END;");
        EXPECT_EQ(
            test::render(db.rows("SELECT T.NUMERO_TITULO_BANCO, B.PROXIMO_NOSSO_NUMERO, C.PROXIMO_NOSSO_NUMERO"
                                 "  FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.BANCO B, ZELTA_FIN.CONTA_CORRENTE C"
                                 " WHERE T.SEQUENCIAL_TITULO_RECEBER = 7301 AND B.CODIGO_BANCO = 104"
                                 "   AND C.SEQUENCIAL_CONTA_CORRENTE = 10401")),
            QString::fromLatin1(c.esperado));
    }
}
