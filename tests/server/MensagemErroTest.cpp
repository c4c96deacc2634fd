// The clerk's text for each server error the system meets.
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;
using test::params;

namespace {

QString traduz(test::TestDatabase& db, const QString& mensagem, const char* funcao = "mensagem_erro") {
    return db
        .value(QStringLiteral("select zelta.pkg_erro.%1(:1) mensagem from dual").arg(QLatin1String(funcao)),
               params({{"1", mensagem}}))
        .toString();
}

} // namespace

// Server texts as Oracle writes them, alone, behind a component's name, and
// followed by the call stack.
TEST(MensagemErro, EachOracleErrorBecomesATextTheClerkReads) {
    test::TestDatabase db;
    struct Caso {
        const char* servidor;
        const char* balconista;
    };
    const Caso casos[] = {
        {"ORA-00001: unique constraint (ZELTA_MAT.PK_NOTA_ENTRADA) violated",
         "Atenção! Já existe um registro gravado com estes dados (restrição PK_NOTA_ENTRADA). Por favor, verifique!"},
        {"ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired",
         "Atenção! O registro está em uso por outro usuário. Aguarde um instante e tente novamente."},
        {"ORA-01400: cannot insert NULL into (\"ZELTA_MAT\".\"NOTA_ENTRADA\".\"SERIE\")",
         "Atenção! O campo SERIE (ZELTA_MAT.NOTA_ENTRADA) é obrigatório e não foi informado. Por favor, verifique!"},
        {"ORA-01407: cannot update (\"ZELTA_MAT\".\"NOTA_ENTRADA\".\"DATA_ENTRADA\") to NULL",
         "Atenção! O campo DATA_ENTRADA (ZELTA_MAT.NOTA_ENTRADA) é obrigatório e não pode ficar em branco. Por favor, "
         "verifique!"},
        {"ORA-01438: value larger than specified precision allowed for this column",
         "Atenção! Um valor informado é maior do que o campo comporta. Por favor, verifique!"},
        {"ORA-01722: invalid number", "Atenção! Um valor informado não é um número válido. Por favor, verifique!"},
        {"ORA-01830: date format picture ends before converting entire input string",
         "Atenção! Uma data informada não é válida. Por favor, verifique!"},
        {"ORA-01840: input value not long enough for date format",
         "Atenção! Uma data informada não é válida. Por favor, verifique!"},
        {"ORA-01847: day of month must be between 1 and last day of month",
         "Atenção! Uma data informada não é válida. Por favor, verifique!"},
        {"ORA-02291: integrity constraint (ZELTA_MAT.FK_NOTA_ENTRADA_FORNECEDOR) violated - parent key not found",
         "Atenção! Um código informado não existe no cadastro a que se refere (restrição FK_NOTA_ENTRADA_FORNECEDOR). "
         "Por favor, verifique!"},
        {"ORA-02292: integrity constraint (ZELTA_MAT.FK_ITEM_ENTRADA_NOTA) violated - child record found",
         "Atenção! O registro não pode ser excluído porque há outros registros ligados a ele (restrição "
         "FK_ITEM_ENTRADA_NOTA). Por favor, verifique!"},
        {"UpdateSQL1: ORA-02292: integrity constraint (ZELTA_MAT.FK_ITEM_ENTRADA_NOTA) violated - child record "
         "found\nORA-06512: at line 4",
         "Atenção! O registro não pode ser excluído porque há outros registros ligados a ele (restrição "
         "FK_ITEM_ENTRADA_NOTA). Por favor, verifique!"},
        {"ORA-02292: integrity constraint violated - child record found",
         "Atenção! O registro não pode ser excluído porque há outros registros ligados a ele. Por favor, verifique!"},
        // Application errors keep their own text, wherever they stand.
        {"ORA-20001: Título já baixado", "Título já baixado"},
        {"ORA-20999: Nota fechada!\nORA-06512: at \"ZELTA_MAT.PKG_NOTA_ENTRADA\", line 12", "Nota fechada!"},
        {"ORA-06550: line 1, column 7:\nORA-20005: Saldo insuficiente", "Saldo insuficiente"},
        // Anything else is shown as it is.
        {"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
        {"Atenção! O registro foi alterado por outro usuário. Por favor, verifique!",
         "Atenção! O registro foi alterado por outro usuário. Por favor, verifique!"},
    };
    for (const Caso& c : casos) {
        const QString servidor = QString::fromUtf8(c.servidor);
        EXPECT_EQ(traduz(db, servidor), QString::fromUtf8(c.balconista)) << c.servidor;
        EXPECT_EQ(traduz(db, servidor, "MENSAGEM_PKG"), QString::fromUtf8(c.balconista)) << c.servidor;
    }
}

// The engine's own errors, as a failed statement raises them, reach the clerk translated.
TEST(MensagemErro, ErrorsOfTheEngineAreTranslated) {
    test::TestDatabase db;
    db.exec(QStringLiteral("CREATE TABLE ZELTA.ERRO_TESTE (ID NUMBER(3) PRIMARY KEY, NOME VARCHAR2(10) NOT NULL)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA.ERRO_TESTE VALUES (1, 'um')"));
    struct Caso {
        const char* sql;
        const char* balconista;
    };
    const Caso casos[] = {
        {"INSERT INTO ZELTA.ERRO_TESTE (ID) VALUES (2)",
         "Atenção! O campo NOME (ZELTA.ERRO_TESTE) é obrigatório e não foi informado. Por favor, verifique!"},
        {"UPDATE ZELTA.ERRO_TESTE SET NOME = NULL",
         "Atenção! O campo NOME (ZELTA.ERRO_TESTE) é obrigatório e não pode ficar em branco. Por favor, verifique!"},
        {"INSERT INTO ZELTA.ERRO_TESTE VALUES (1234, 'x')",
         "Atenção! O valor informado é maior do que o campo ID (ZELTA.ERRO_TESTE) comporta. Por favor, verifique!"},
        {"SELECT TO_NUMBER('abc') FROM DUAL",
         "Atenção! Um valor informado não é um número válido. Por favor, verifique!"},
        {"SELECT TO_DATE('32/01/2026', 'DD/MM/YYYY') FROM DUAL",
         "Atenção! Uma data informada não é válida. Por favor, verifique!"},
    };
    for (const Caso& c : casos) {
        QString erro;
        try {
            db.exec(QString::fromUtf8(c.sql));
        } catch (const db::DatabaseError& e) {
            erro = e.message();
        }
        ASSERT_FALSE(erro.isEmpty()) << c.sql;
        EXPECT_EQ(traduz(db, erro), QString::fromUtf8(c.balconista)) << erro.toStdString();
    }
}
