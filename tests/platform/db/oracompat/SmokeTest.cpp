#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;

TEST(EngineSmoke, SeedRowsAreThere) {
    test::TestDatabase db;
    EXPECT_EQ(db.value("select count(*) from zelta_fis.empresa").toInt(), 3);
    EXPECT_EQ(db.value("SELECT RAZAO_SOCIAL NOME FROM ZELTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa", test::params({{"empresa", 2}})).toString(),
              QString("Serra Azul Alimentos S/A"));
}
