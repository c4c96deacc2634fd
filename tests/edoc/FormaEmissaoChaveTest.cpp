// A note's emission form lives in its access key: changing the form gives the
// note a new key, emission digit and check digit worked out by hand from the
// key's rule (modulus 11, weights 2 to 9 from the right).
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

TEST(FormaEmissaoChave, EachFormRebuildsTheKeysEmissionAndCheckDigits) {
    TestDatabase db;
    const QString normal = QStringLiteral("51261211222333000181550010000123451482135774");
    db.exec(
        QStringLiteral(
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO, FORMA_EMISSAO) "
            "VALUES (77, 1, :C, 'D', 1)"),
        params({{QStringLiteral("C"), normal}}));
    const struct {
        int forma;
        const char* chave;
    } casos[] = {
        {4, "51261211222333000181550010000123454482135779"}, // EPEC
        {5, "51261211222333000181550010000123455482135777"}, // FS-DA
        {6, "51261211222333000181550010000123456482135775"}, // SVC-AN
        {7, "51261211222333000181550010000123457482135773"}, // SVC-RS
        {9, "51261211222333000181550010000123459482135770"}, // NFC-e off line
        {1, "51261211222333000181550010000123451482135774"}, // back to normal: the first key again
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        db.exec(
            QStringLiteral(
                "BEGIN ZELTA_NFE.pkg_nota_fiscal.setarformaemissao(77, :F, 'Falha de comunicacao com a SEFAZ'); END;"),
            params({{QStringLiteral("F"), c.forma}}));
        EXPECT_EQ(db.value(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 77"))
                      .toString(),
                  QString::fromLatin1(c.chave));
        EXPECT_EQ(db.value(QStringLiteral("SELECT FORMA_EMISSAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 77"))
                      .toInt(),
                  c.forma);
    }

    // A note still without its key keeps none.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO) "
                       "VALUES (78, 1, 'D', 1)"));
    db.exec(QStringLiteral(
        "BEGIN ZELTA_NFE.pkg_nota_fiscal.setarformaemissao(78, 4, 'Falha de comunicacao com a SEFAZ'); END;"));
    EXPECT_TRUE(
        db.value(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 78")).isNull());
}

} // namespace
} // namespace zelta::test
