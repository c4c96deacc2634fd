#include "platform/db/oracompat/ScriptSplitter.h"
#include "platform/db/oracompat/EmbeddedConnection.h"

#include <gtest/gtest.h>

using zelta::db::oracompat::splitScript;

namespace {

// How a demo or schema script is cut into statements: a quote or a comment
// must never swallow the statements that follow it.
TEST(ScriptSplitter, QuotesAndCommentsKeepEveryStatement) {
    struct Caso {
        const char* nome;
        const char* script;
        QStringList primeiras; // the start of each statement, in order
    };
    const Caso casos[] = {
        {"apostrophe in a whole-line comment", "-- the clerk's order\nINSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);",
         {"-- the clerk's order\nINSERT INTO T VALUES (1)", "INSERT INTO T VALUES (2)"}},
        {"apostrophe in a comment after a statement", "INSERT INTO T VALUES (1); -- it's the first\nINSERT INTO T VALUES (2);",
         {"INSERT INTO T VALUES (1)", "-- it's the first\nINSERT INTO T VALUES (2)"}},
        {"apostrophe in a comment inside a statement",
         "INSERT INTO T (A, -- the customer's code\n B) VALUES (1, 2);\nINSERT INTO T VALUES (3);",
         {"INSERT INTO T (A, -- the customer's code\n B) VALUES (1, 2)", "INSERT INTO T VALUES (3)"}},
        {"apostrophe in a block comment", "/* don't */ INSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);",
         {"/* don't */ INSERT INTO T VALUES (1)", "INSERT INTO T VALUES (2)"}},
        {"dashes and semicolon inside a string", "INSERT INTO T VALUES ('a -- b; c');\nINSERT INTO T VALUES ('d''e');",
         {"INSERT INTO T VALUES ('a -- b; c')", "INSERT INTO T VALUES ('d''e')"}},
        {"a block ends at its slash line", "BEGIN\n  X := 1; -- it's set\nEND;\n/\nINSERT INTO T VALUES (1);",
         {"BEGIN\n  X := 1; -- it's set\nEND;", "INSERT INTO T VALUES (1)"}},
        {"comments before BEGIN keep the block whole",
         "-- last step\n-- of the demo\nBEGIN\n  X := 1;\n  Y := 2;\nEND;\n/\nINSERT INTO T VALUES (1);",
         {"-- last step\n-- of the demo\nBEGIN\n  X := 1;\n  Y := 2;\nEND;", "INSERT INTO T VALUES (1)"}},
        {"a block comment before DECLARE", "/* one;\ntwo */ DECLARE\n  N NUMBER;\nBEGIN\n  N := 1;\nEND;\n/",
         {"/* one;\ntwo */ DECLARE\n  N NUMBER;\nBEGIN\n  N := 1;\nEND;"}},
        {"a comment before a plain statement does not make it a block",
         "-- begin here\nINSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);",
         {"-- begin here\nINSERT INTO T VALUES (1)", "INSERT INTO T VALUES (2)"}},
    };
    for (const Caso& c : casos) {
        const auto partes = splitScript(QString::fromUtf8(c.script));
        QStringList textos;
        for (const auto& p : partes) textos << p.text;
        EXPECT_EQ(textos, c.primeiras) << c.nome;
    }
}

// Each statement knows the line it starts on (its first character that is not
// a blank, a comment included), so an error in a long script names its line.
TEST(ScriptSplitter, StatementsStartOnTheLineOfTheirFirstCharacter) {
    struct Caso {
        const char* nome;
        const char* script;
        QList<int> linhas;
    };
    const Caso casos[] = {
        {"blank lines before and between", "\n\nINSERT INTO T VALUES (1);\n\n\n  INSERT INTO T VALUES (2);", {3, 6}},
        {"a comment opens the statement", "INSERT INTO T VALUES (1);\n-- second\nINSERT INTO T VALUES (2);", {1, 2}},
        {"a text over lines moves the count on", "INSERT INTO T VALUES ('a\nb\nc');\nINSERT INTO T VALUES (2);", {1, 4}},
        {"a block comment over lines", "/* one\ntwo */\nINSERT INTO T VALUES (1);\nINSERT INTO T VALUES (2);", {1, 4}},
        {"after a block's slash line", "BEGIN\n  NULL;\nEND;\n/\n\nINSERT INTO T VALUES (1);", {1, 6}},
        {"two on one line", "INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);\nINSERT INTO T VALUES (3);", {1, 1, 2}},
    };
    for (const Caso& c : casos) {
        QList<int> linhas;
        for (const auto& p : splitScript(QString::fromUtf8(c.script))) linhas << p.line;
        EXPECT_EQ(linhas, c.linhas) << c.nome;
    }
}

// A script's block opened by comments runs whole, as the demo's last file does.
TEST(ScriptSplitter, ABlockAfterCommentsRunsInTheEngine) {
    auto db = zelta::db::oracompat::EmbeddedConnection::openEmpty();
    db->runScript(QStringLiteral("CREATE TABLE ZELTA.T_BLOCO (A NUMBER);\n"
                                 "-- two rows, one block\n"
                                 "BEGIN\n  INSERT INTO ZELTA.T_BLOCO (A) VALUES (1);\n"
                                 "  INSERT INTO ZELTA.T_BLOCO (A) VALUES (2);\nEND;\n/\n"));
    EXPECT_EQ(db->execute(QStringLiteral("SELECT SUM(A) FROM ZELTA.T_BLOCO")).rows.value(0).value(0).toInt(), 3);
}

} // namespace
