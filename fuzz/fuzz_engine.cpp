// The whole embedded engine: the input as a script run statement by statement
// on a fresh in-memory copy of a small database (tables with rows and
// constraints, a sequence, a view, a package routine).
#include "fuzz/FuzzSupport.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/ScriptSplitter.h"

using namespace zelta;
using namespace zelta::db;
using namespace zelta::db::oracompat;

ZELTA_FUZZ_INIT

namespace {

const DatabaseImage& image() {
    static const std::shared_ptr<const DatabaseImage> built = EmbeddedConnection::buildImage(DatabaseSetup{
        {SqlScript{QStringLiteral("ZELTA"),
                   QStringLiteral("CREATE TABLE CLIENTE (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL,"
                                  " LIMITE NUMBER(15,2), CADASTRO DATE);\n"
                                  "CREATE TABLE PEDIDO (ID NUMBER(10) PRIMARY KEY, CLIENTE NUMBER(10) REFERENCES CLIENTE(ID),"
                                  " TOTAL NUMBER(15,2) DEFAULT 0, OBS VARCHAR2(200));\n"
                                  "CREATE SEQUENCE SEQ_PEDIDO START WITH 10;\n"
                                  "CREATE VIEW V_PEDIDO AS SELECT P.ID, C.NOME, P.TOTAL FROM PEDIDO P JOIN CLIENTE C ON C.ID = P.CLIENTE;\n"),
                   QStringLiteral("fuzz")}},
        {SqlScript{QStringLiteral("ZELTA"),
                   QStringLiteral("INSERT INTO CLIENTE VALUES (1, 'Frigorífico São Jorge', 1500.5, SYSDATE);\n"
                                  "INSERT INTO CLIENTE VALUES (2, 'Açougue Boi Gordo', NULL, DATE '2024-02-29');\n"
                                  "INSERT INTO PEDIDO VALUES (1, 1, 99.9, 'primeiro');\n"
                                  "INSERT INTO PEDIDO VALUES (2, 2, 0, NULL);\n"),
                   QStringLiteral("fuzz")}},
        {},
        {}});
    return *built;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString script = fuzz::text(data, size);
    fuzz::tolerateErrors([&] {
        const auto connection = EmbeddedConnection::openImage(image());
        connection->setFixedTime(QDateTime(QDate(2024, 3, 1), QTime(8, 30)));
        int n = 0;
        for (const ScriptStatement& s : splitScript(script)) {
            if (++n > 16) break;
            Params params{{QStringLiteral("1"), QVariant(7)}, {QStringLiteral("NOME"), QVariant(QStringLiteral("x"))}};
            fuzz::tolerateErrors([&] { (void)connection->execute(s.text, params); });
            Params none;
            fuzz::tolerateErrors([&] { (void)connection->execute(s.text, none); });
        }
    });
    return 0;
}
