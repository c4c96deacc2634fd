#include "platform/db/oracompat/ScriptSplitter.h"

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
    };
    for (const Caso& c : casos) {
        const auto partes = splitScript(QString::fromUtf8(c.script));
        QStringList textos;
        for (const auto& p : partes) textos << p.text;
        EXPECT_EQ(textos, c.primeiras) << c.nome;
    }
}

} // namespace
