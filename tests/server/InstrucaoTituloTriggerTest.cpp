// Collection instructions that update their receivable title: the server
// applies each one to the title in the instruction's own statement, and
// deleting it (latest first) gives the title its former value back.
#include "server/StandIns.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

// Title 7001 of R$ 4.318,77 due on 10/03/2027 at local company 10, 1,5% discount
// and R$ 12,34 rebated. Kinds: 1 discount, 2 rebate, 3 local company, 4 new due
// date (all updating), 5 a discount kind that does not update, 6 protest.
struct InstrucaoTituloTrigger : ::testing::Test {
    test::TestDatabase db;

    void SetUp() override {
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "VALOR, "
            "DESCONTO, ABATIMENTO, DATA_VENCIMENTO) VALUES (7001, 10, 10, 4318.77, 1.5, 12.34, DATE '2027-03-10')");
        const char* const tipos[] = {
            "(1, 'Conceder desconto', 'T', 'N', 1)",      "(2, 'Conceder abatimento', 'V', 'N', 1)",
            "(3, 'Transferir local', 'L', 'N', 1)",       "(4, 'Prorrogar vencimento', NULL, 'D', 1)",
            "(5, 'Desconto sem atualizar', 'T', 'N', 0)", "(6, 'Protestar', NULL, NULL, 1)",
        };
        for (const char* t : tipos)
            db.exec(
                QStringLiteral(
                    "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
                    "TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES %1")
                    .arg(QString::fromLatin1(t)));
    }
    void instrui(int id, int tipo, const QString& complemento) {
        db.exec(
            "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
            "ID_INSTRUCAO_COBRANCA, "
            "COMPLEMENTO) VALUES (:I, 7001, :T, :C)",
            test::params({{"I", id}, {"T", tipo}, {"C", complemento}}));
    }
    void exclui(int id) {
        db.exec("DELETE FROM ZELTA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_TITULO = :I", test::params({{"I", id}}));
    }
    QString titulo() {
        return test::render(
            db.rows("SELECT DESCONTO, ABATIMENTO, CODIGO_EMPRESA_LOCAL, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') "
                    "FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7001"));
    }
};

} // namespace

TEST_F(InstrucaoTituloTrigger, EachKindChangesItsColumnAndDeletionRestoresIt) {
    const QString antes = QStringLiteral("1.5|12.34|10|10/03/2027");
    struct Caso {
        int tipo;
        const char* complemento;
        const char* depois;
    } casos[] = {
        {1, "2,75", "2.75|12.34|10|10/03/2027"}, {2, "305,73", "1.5|318.07|10|10/03/2027"},
        {3, "11", "1.5|12.34|11|10/03/2027"},    {4, "28/04/2027", "1.5|12.34|10|28/04/2027"},
        {5, "9", "1.5|12.34|10|10/03/2027"}, // its kind does not update the title
        {6, ".", "1.5|12.34|10|10/03/2027"}, // a protest changes no column
    };
    int id = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        instrui(++id, c.tipo, QString::fromLatin1(c.complemento));
        EXPECT_EQ(titulo(), QString::fromLatin1(c.depois));
        exclui(id);
        EXPECT_EQ(titulo(), antes);
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO_ALTERACAO").toInt(), 0);
    }
}

TEST_F(InstrucaoTituloTrigger, StackedInstructionsComeOffLatestFirst) {
    instrui(201, 2, QStringLiteral("305,73"));
    instrui(202, 2, QStringLiteral("120,45"));
    instrui(203, 4, QStringLiteral("28/04/2027"));
    instrui(204, 4, QStringLiteral("15/05/2027"));
    EXPECT_EQ(titulo(), QStringLiteral("1.5|438.52|10|15/05/2027"));
    exclui(204);
    EXPECT_EQ(titulo(), QStringLiteral("1.5|438.52|10|28/04/2027"));
    exclui(203);
    exclui(202);
    EXPECT_EQ(titulo(), QStringLiteral("1.5|318.07|10|10/03/2027"));
    exclui(201);
    EXPECT_EQ(titulo(), QStringLiteral("1.5|12.34|10|10/03/2027"));
}

TEST_F(InstrucaoTituloTrigger, AComplementThatDoesNotFitFailsTheInstructionAndChangesNothing) {
    struct Caso {
        int tipo;
        const char* complemento;
    } casos[] = {{1, "dois"}, {2, "-50,00"}, {4, "31/02/2027"}, {4, "2027-04-28"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.complemento);
        EXPECT_THROW(instrui(301, c.tipo, QString::fromLatin1(c.complemento)), db::DatabaseError);
        EXPECT_EQ(titulo(), QStringLiteral("1.5|12.34|10|10/03/2027"));
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO").toInt(), 0);
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO_ALTERACAO").toInt(), 0);
    }
}
