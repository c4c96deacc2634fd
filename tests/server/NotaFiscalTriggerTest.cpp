// The billed invoice follows its NF-e's situation on the server: authorised
// issues it, cancelled cancels it, denied denies it, in the same transaction.
#include "server/StandIns.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

// Invoice 9001 linked to NF-e 8001 and invoice 9002 to NF-e 8002; invoice 9003 has no NF-e.
struct NotaFiscalTrigger : ::testing::Test {
    test::TestDatabase db;

    void SetUp() override {
        for (const auto& [nf, ns] : {std::pair{8001, 9001}, std::pair{8002, 9002}})
            db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, TIPO_DOCUMENTO) "
                                   "VALUES (%1, 1, 'D', 1)").arg(nf));
        db.exec("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SITUACAO) VALUES (9001, 8001, 'G')");
        db.exec("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SITUACAO) VALUES (9002, 8002, 'G')");
        db.exec("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SITUACAO) VALUES (9003, NULL, 'G')");
    }

    void setNFe(int id, const QString& situacao) {
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = :S WHERE ID_NOTA_FISCAL = :ID"),
                test::params({{"S", situacao}, {"ID", id}}));
    }
    QString invoices() {
        return test::render(db.rows("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (9001, 9002, 9003) "
                                    "ORDER BY SEQUENCIAL_NOTA_SAIDA"));
    }
};

} // namespace

TEST_F(NotaFiscalTrigger, InvoiceFollowsTheNFeSituation) {
    // Each step moves NF-e 8001 along; only its own invoice changes.
    struct Case {
        const char* nfe;
        const char* invoice; // of 9001, then the untouched 9002 and 9003
    } cases[] = {
        {"P", "G;G;G"}, {"A", "I;G;G"}, {"P", "I;G;G"}, {"A", "I;G;G"}, {"C", "C;G;G"},
        // A late authorisation does not bring a cancelled invoice back.
        {"A", "C;G;G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nfe);
        setNFe(8001, QString::fromLatin1(c.nfe));
        EXPECT_EQ(invoices(), QString::fromLatin1(c.invoice));
    }
    setNFe(8002, QStringLiteral("G"));
    EXPECT_EQ(invoices(), "C;R;G");
}

TEST_F(NotaFiscalTrigger, ManagerBlockAuthorisesAndIssuesTogether) {
    // The manager's setter: one block with its own commit.
    db.exec("BEGIN\n"
            "  UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (8001, 8002);\n"
            "  COMMIT;\n"
            "END;");
    EXPECT_EQ(invoices(), "I;I;G");
}

TEST_F(NotaFiscalTrigger, RolledBackAuthorisationLeavesTheInvoiceGenerated) {
    db.engine().startTransaction();
    setNFe(8001, QStringLiteral("A"));
    EXPECT_EQ(invoices(), "I;G;G");
    db.engine().rollback();
    EXPECT_EQ(invoices(), "G;G;G");
    EXPECT_EQ(db.value("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 8001").toString(), "D");
}
