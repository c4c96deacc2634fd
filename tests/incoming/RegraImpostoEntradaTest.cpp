// The automatic entry-tax rules: the switch and its start day, and the three
// ladders that pick the most specific rule valid on the entry date.
#include "tests/incoming/NotaEntradaFixture.h"

#include "incoming/rules/U_RegraImpostoEntrada.h"
#include "platform/db/Connection.h"

namespace zelta::test {
namespace {

QDateTime dia(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

class RegraImpostoEntrada : public NotaEntradaTest {
protected:
    void insere(const QString& tabela, const QString& colunas, const QStringList& linhas) {
        for (const QString& valores : linhas)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.%1 (%2) VALUES (%3)").arg(tabela, colunas, valores));
    }
    static int id(const TRetornaRegra& r) { return r.value(0).toInt(); }
};

TEST_F(RegraImpostoEntrada, Switch_NoRowOffNullOffAndTheStartDayCounts) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL"));
    EXPECT_FALSE(ImpostoEntradaAutomaticoAtivo());
    EXPECT_EQ(RetornaInicioImpostoEntradaAuto().toDateTime(), dia(1899, 12, 30));
    EXPECT_FALSE(ImpostoEntradaAutomaticoAplica(dia(2026, 3, 1)));

    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/03/2026 15:30', "
                           "'DD/MM/YYYY HH24:MI')"));
    EXPECT_TRUE(ImpostoEntradaAutomaticoAtivo());
    EXPECT_EQ(RetornaInicioImpostoEntradaAuto().toDateTime(), dia(2026, 3, 1, 15, 30));
    EXPECT_TRUE(ImpostoEntradaAutomaticoAplica(dia(2026, 3, 1, 8, 0)));   // same day, earlier hour
    EXPECT_TRUE(ImpostoEntradaAutomaticoAplica(dia(2026, 3, 2)));
    EXPECT_FALSE(ImpostoEntradaAutomaticoAplica(dia(2026, 2, 28, 23, 59)));

    db.exec(QStringLiteral("DELETE FROM ZELTA.CONFIG_ZELTA"));
    EXPECT_FALSE(ImpostoEntradaAutomaticoAtivo());
    EXPECT_TRUE(RetornaInicioImpostoEntradaAuto().isNull());
}

TEST_F(RegraImpostoEntrada, ICMS_TheMostSpecificLevelWinsWhateverTheIds) {
    insere(QStringLiteral("PARAMETRO_IMP_ENT_ICMS"),
           QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                          "NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO"),
           {QStringLiteral("10, 1101, 'SP', 'MS', 2, 1, 7, '2101'"),          // level 1
            QStringLiteral("9, 1101, 'SP', 'MS', 2, 1, NULL, '2102'"),        // level 2
            QStringLiteral("8, 1101, 'SP', 'MS', 2, NULL, 7, '2103'"),        // level 3
            QStringLiteral("7, 1101, 'SP', 'MS', 0, 1, 7, '2104'"),           // level 4 (and 1 for nature 0)
            QStringLiteral("6, 1101, 'SP', 'MS', 2, 0, 0, '2105'"),           // level 5
            QStringLiteral("5, 1101, 'SP', 'MS', NULL, NULL, 7, '2106'"),     // level 6
            QStringLiteral("4, 1101, 'SP', 'MS', NULL, 1, NULL, '2107'"),     // level 7
            QStringLiteral("3, 1101, 'SP', 'MS', NULL, NULL, NULL, '2108'"),  // level 8
            QStringLiteral("1, 1101, 'SP', 'MS', NULL, 1, 7, '2109'"),        // level 4 only: a null nature is never given
            QStringLiteral("20, 1102, 'SP', 'MS', NULL, NULL, NULL, '2110'"), // another category
            QStringLiteral("21, 1101, 'PR', 'MS', NULL, NULL, NULL, '2111'")}); // another origin
    const struct {
        int natureza, enquadramento, classificacao;
        const char* uf;
        int esperado;
    } casos[] = {
        {2, 1, 7, "SP", 10}, {2, 1, 8, "SP", 9}, {2, 2, 7, "SP", 8}, {3, 1, 7, "SP", 1},
        {2, 2, 8, "SP", 6},  {3, 2, 7, "SP", 5}, {3, 1, 8, "SP", 4}, {3, 2, 8, "SP", 3},
        {0, 1, 7, "SP", 7},   // nature 0 is given for a rule of nature 0: level 1 beats the level-4 rule 1
        {3, 2, 8, "MT", 0},   // no rule for that origin
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.natureza << '/' << c.enquadramento << '/' << c.classificacao << ' ' << c.uf);
        const TRetornaRegra r = BuscarRegraImpostoEntradaICMS(1101, QString::fromLatin1(c.uf), QStringLiteral("MS"), c.natureza,
                                                              c.enquadramento, c.classificacao, dia(2026, 3, 10));
        EXPECT_EQ(id(r), c.esperado);
        EXPECT_EQ(r.size(), c.esperado ? kColunasRegraICMS : 1);
    }
    const TRetornaRegra r = BuscarRegraImpostoEntradaICMS(1101, QStringLiteral("SP"), QStringLiteral("MS"), 2, 1, 7, dia(2026, 3, 10));
    EXPECT_EQ(r.value(8).toString(), QStringLiteral("2101"));   // CFOP in its place of the row
    EXPECT_EQ(r.value(2).toString(), QStringLiteral("SP"));
    EXPECT_EQ(r.value(1).toInt(), 1101);
}

TEST_F(RegraImpostoEntrada, ValidityIsOnWholeDaysWithBothBoundsIncluded) {
    insere(QStringLiteral("PARAMETRO_IMP_ENT_IPI"),
           QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL"),
           {QStringLiteral("1, 1101, 7, TO_DATE('10/03/2026 18:00', 'DD/MM/YYYY HH24:MI'), "
                           "TO_DATE('20/03/2026 06:00', 'DD/MM/YYYY HH24:MI')")});
    const std::pair<QDateTime, int> casos[] = {
        {dia(2026, 3, 9, 23, 59), 0}, {dia(2026, 3, 10, 8, 0), 1}, {dia(2026, 3, 20, 23, 0), 1}, {dia(2026, 3, 21), 0}};
    for (const auto& [data, esperado] : casos) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(id(BuscarRegraImpostoEntradaIPI(1101, 7, 500, data)), esperado);
    }
}

TEST_F(RegraImpostoEntrada, IPI_TheSuppliersRuleThenAnySuppliersRuleForTheClassificationThenTheGeneralOne) {
    insere(QStringLiteral("PARAMETRO_IMP_ENT_IPI"),
           QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, ID_ENTIDADE, ALIQUOTA"),
           {QStringLiteral("22, 1101, 7, 500, 5"), QStringLiteral("21, 1101, 7, 600, 10"), QStringLiteral("20, 1101, NULL, NULL, 15")});
    const struct {
        int classificacao, entidade, esperado;
    } casos[] = {{7, 500, 22}, {7, 501, 21}, {8, 500, 20}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.classificacao << '/' << c.entidade);
        const TRetornaRegra r = BuscarRegraImpostoEntradaIPI(1101, c.classificacao, c.entidade, dia(2026, 3, 10));
        EXPECT_EQ(id(r), c.esperado);
        EXPECT_EQ(r.size(), kColunasRegraIPI);
    }
    EXPECT_EQ(BuscarRegraImpostoEntradaIPI(1199, 7, 500, dia(2026, 3, 10)), TRetornaRegra{QVariant(0)});
}

TEST_F(RegraImpostoEntrada, PisCofins_FrameworkAndEntityLadder) {
    insere(QStringLiteral("PARAMETRO_IMP_ENT_PISCOFINS"),
           QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, "
                          "ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, CODIGO_SITUACAO_TRIBUTARIA"),
           {QStringLiteral("30, 1101, 7, 1, 500, '50'"), QStringLiteral("31, 1101, 7, NULL, NULL, '51'"),
            QStringLiteral("32, 1101, 7, 0, 500, '52'"), QStringLiteral("33, 1101, 7, 2, 600, '53'"),
            QStringLiteral("34, 1101, NULL, NULL, NULL, '70'")});
    const struct {
        int classificacao, enquadramento, entidade, esperado;
    } casos[] = {
        {7, 1, 500, 30},   // level 1: framework and entity given
        {7, 0, 0, 31},     // level 1: empty framework and entity match the arguments 0
        {7, 0, 500, 32},   // level 1 with a 0 framework
        {7, 3, 500, 32},   // level 3: empty framework, entity given
        {7, 1, 700, 30},   // level 4: any rule of the classification, the lowest id
        {8, 1, 500, 34},   // level 5
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.classificacao << '/' << c.enquadramento << '/' << c.entidade);
        const TRetornaRegra r = BuscarRegraImpostoEntradaPisCofins(1101, c.classificacao, c.enquadramento, c.entidade, dia(2026, 3, 10));
        EXPECT_EQ(id(r), c.esperado);
        EXPECT_EQ(r.size(), kColunasRegraPisCofins);
    }
}

TEST_F(RegraImpostoEntrada, ADatabaseFailureReachesTheCallerInsteadOfLookingLikeAMissingRule) {
    db.exec(QStringLiteral("DROP TABLE ZELTA_FIS.PARAMETRO_IMP_ENT_ICMS"));
    EXPECT_THROW(BuscarRegraImpostoEntradaICMS(1101, QStringLiteral("SP"), QStringLiteral("MS"), 2, 1, 7, dia(2026, 3, 10)),
                 db::DatabaseError);
}

} // namespace
} // namespace zelta::test
