/*
 * Checks how the next note number is chosen, from one arithmetic rule up to the whole choice for a
 * company. The first test works on plain numbers; the others share a fixture that stores sales
 * parameters, three order categories and a small set of notes. The expected numbers follow from
 * those notes or from a key handed in by the caller, so changing one stored number shifts results
 * in several tests.
 */
#include "invoices/NumeracaoNotaAvulsa.h"

#include "tests/support/LibraryTest.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using notaavulsa::Numeracao;

// A number is raised by one when it has at least seven digits and its last six are zeros: 12000000
// becomes 12000001. Both conditions matter: 100000 has only six digits, and 1200000 ends in five
// zeros, so both stay.
TEST(SemSeisZeros, OnlyNumbersOfMoreThanSixDigitsEndingInSixZerosMoveOn) {
    const std::pair<qint64, qint64> casos[] = {
        {1, 1},
        {999999, 999999},
        {100000, 100000},
        {1000000, 1000001},
        {2000000, 2000001},
        {1000001, 1000001},
        {10000000, 10000001},
        {12000000, 12000001},
        {1200000, 1200000},
    };
    for (const auto& [numero, esperado] : casos) EXPECT_EQ(notaavulsa::SemSeisZeros(numero), esperado) << numero;
}

// Company 51 numbers its notes: outgoing NF of series 1 up to 41, a lower-case
// "nf" 57, NF of series 3 up to 77, NFe of series 2 up to 310; its own-issued
// incoming NF of series 1 reached 45; an incoming note of a supplier (origin
// "T") and company 52's notes do not count.
class Numeracao51 : public LibraryTest {
protected:
    // The base fixture is set up first because the statements below already use db. Category 5101
    // has a species and series in the plain columns, 5102 has them in the specific columns with
    // the flag on, and 5103 has none, so it depends on the company's settings.
    void SetUp() override {
        LibraryTest::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (51, 'CORTE "
                 "NOROESTE', 'DIST')",
                 "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, ESPECIE, SERIE, CONTROLA_NUMERACAO_NOTA) VALUES "
                 "(51, 'NF', '1', 0)",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                 "PERMITE_NOTA_AVULSA, "
                 "ESPECIE, SERIE) VALUES (5101, 'REMESSA SEM VALOR', 1, 1, 'nf', '3')",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                 "PERMITE_NOTA_AVULSA, "
                 "UTILIZA_SERIE_ESPECIFICA, ESPECIE_ESPECIFICA, SERIE_ESPECIFICA) VALUES (5102, 'VENDA SERIE 2', 1, 1, "
                 "1, 'NFe', '2')",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                 "PERMITE_NOTA_AVULSA) "
                 "VALUES (5103, 'VENDA', 1, 1)",
             })
            db.exec(QString::fromLatin1(sql));
        // Fields are key, company, species, series and number. The "nf" 57 is above the "NF" 41,
        // so comparing species with or without case gives different answers.
        const std::tuple<int, int, const char*, const char*, int> notas[] = {
            {5101, 51, "NF", "1", 40},   {5102, 51, "NF", "1", 41},   {5103, 51, "nf", "1", 57},
            {5104, 51, "NF", "3", 77},   {5105, 51, "NFe", "2", 309}, {5106, 51, "NFe", "2", 310},
            {5107, 52, "NF", "1", 5000},
        };
        for (const auto& [chave, empresa, especie, serie, numero] : notas)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, "
                                   "SERIE, NOTA_SAIDA, "
                                   "ORIGEM) VALUES (%1, %2, '%3', '%4', %5, 'M')")
                        .arg(chave)
                        .arg(empresa)
                        .arg(QString::fromLatin1(especie), QString::fromLatin1(serie))
                        .arg(numero));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ESPECIE, SERIE, NUMERO_NOTA, "
            "ORIGEM) VALUES (5201, 51, 'NF', '1', 45, 'D')"));
        // If a note of origin "T" were counted, the next number of series 1 would be 901.
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ESPECIE, SERIE, NUMERO_NOTA, "
            "ORIGEM) VALUES (5202, 51, 'NF', '1', 900, 'T')"));
    }
};

TEST_F(Numeracao51, NextNumberTakesTheGreaterOfOutgoingAndOwnIncomingNotesOfTheSpeciesAndSeries) {
    EXPECT_EQ(notaavulsa::ProximoNumero(51, QStringLiteral("NF"), QStringLiteral("1"), false), 46)
        << "exact species: 41 and 45";
    EXPECT_EQ(notaavulsa::ProximoNumero(51, QStringLiteral("NF"), QStringLiteral("1"), true), 58)
        << "any case: the lower-case 57";
    EXPECT_EQ(notaavulsa::ProximoNumero(51, QStringLiteral("NF"), QStringLiteral("7"), false), 1)
        << "a series without notes";
    EXPECT_EQ(notaavulsa::ProximoNumero(52, QStringLiteral("NF"), QStringLiteral("1"), false), 5001);
    // No other row uses series 9, so this note alone decides: 999999 plus one is 1000000, which
    // ends in six zeros and moves on to 1000001.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM) "
        "VALUES (5199, 51, 'NF', '9', 999999, 'M')"));
    EXPECT_EQ(notaavulsa::ProximoNumero(51, QStringLiteral("NF"), QStringLiteral("9"), false), 1000001);
}

// The result keeps the category's "nf" as stored, while the search for the highest number ignores
// case and so finds the NF 77.
TEST_F(Numeracao51, CategoryWithoutFiscalValidityTakesItsOwnSpeciesAndSeries) {
    const Numeracao n = notaavulsa::NumeracaoSemValidacao({51, QStringLiteral("DIST"), 0, 0, QString()}, 5101);
    EXPECT_EQ(n.especie.value_or(QString()), QStringLiteral("nf"));
    EXPECT_EQ(n.serie.value_or(QString()), QStringLiteral("3"));
    EXPECT_EQ(n.numero, 78) << "species compared without case: NF 77 of series 3";
}

// Each way a company numbers, with the sales parameters it has.
TEST_F(Numeracao51, EachCompanyNumbersAsItsParametersAndNFeSay) {
    // controla is the CONTROLA_NUMERACAO_NOTA value stored before the call. In the company record
    // the two integers are the NF-e flag and its environment, 1 for production and 2 for tests,
    // and the numbering method comes last.
    struct Caso {
        const char* nome;
        int categoria;
        notaavulsa::EmpresaNumeracao empresa;
        int controla;
        const char* especie;
        const char* serie; // nullptr: the row's series stays
        qint64 numero;
        Numeracao::Fonte fonte;
    };
    const QString semMetodo;
    // 311 follows the stored NFe 310 of series 2, even where the result names series 1. The
    // METODO_I case shows that the key wins although controlled numbering is on. Controlled
    // numbering ignores case and goes from 57 to 58; uncontrolled numbering compares exactly and
    // goes from 45 to 46. With a method and no control the series is not looked at, so 77 gives
    // 78, except for branch FRIG, which keeps to the series.
    const Caso casos[] = {
        {"own series of the category",
         5102,
         {51, "DIST", 0, 0, semMetodo},
         0,
         "NFe",
         "2",
         311,
         Numeracao::Fonte::GeradorNfe},
        {"NF-e in production", 5103, {51, "DIST", 1, 1, semMetodo}, 0, "NF", "1", 311, Numeracao::Fonte::GeradorNfe},
        {"NF-e in tests", 5103, {51, "DIST", 1, 2, semMetodo}, 0, "NF", "1", 311, Numeracao::Fonte::GeradorNfe},
        {"METODO_A without NF-e: the key",
         5103,
         {51, "DIST", 0, 0, QStringLiteral("METODO_A")},
         0,
         "NF",
         nullptr,
         98765,
         Numeracao::Fonte::Chave},
        {"METODO_I without NF-e: the key",
         5103,
         {51, "DIST", 0, 0, QStringLiteral("METODO_I")},
         1,
         "NF",
         nullptr,
         98765,
         Numeracao::Fonte::Chave},
        {"controlled numbering",
         5103,
         {51, "DIST", 0, 0, QStringLiteral("METODO_C")},
         1,
         "NF",
         "1",
         58,
         Numeracao::Fonte::MaiorMaisUm},
        {"uncontrolled, no method: NF of the series",
         5103,
         {51, "DIST", 0, 0, semMetodo},
         0,
         "NF",
         "1",
         46,
         Numeracao::Fonte::SemControle},
        {"uncontrolled, a method: NF of any series",
         5103,
         {51, "DIST", 0, 0, QStringLiteral("METODO_C")},
         0,
         "NF",
         nullptr,
         78,
         Numeracao::Fonte::SemControle},
        {"uncontrolled slaughterhouse: NF of the series",
         5103,
         {51, "FRIG", 0, 0, QStringLiteral("METODO_C")},
         0,
         "NF",
         "1",
         46,
         Numeracao::Fonte::SemControle},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = %1 WHERE CODIGO_EMPRESA = 51")
                    .arg(c.controla));
        // 98765 is the key offered by the caller; it comes back as the number only where the
        // source is Chave.
        const Numeracao n = notaavulsa::NumeracaoComValidacao(c.empresa, c.categoria, 98765);
        EXPECT_EQ(n.especie.value_or(QStringLiteral("-")), QString::fromLatin1(c.especie)) << c.nome;
        EXPECT_EQ(n.serie.value_or(QStringLiteral("-")), c.serie ? QString::fromLatin1(c.serie) : QStringLiteral("-"))
            << c.nome;
        EXPECT_EQ(n.numero, c.numero) << c.nome;
        EXPECT_EQ(int(n.fonte), int(c.fonte)) << c.nome;
        // Only the earlier result and the company are passed, so Numeracao must hold enough to
        // repeat its own choice, even a key that no stored note contains.
        EXPECT_EQ(notaavulsa::RetomaNumero(n, 51), c.numero)
            << c.nome << ": taken again, the same while nothing was stored";
    }
}

// Category 5103 has no series of its own, so without NF-e or a method the parameters must give
// one; clearing that column forces the refusal.
TEST_F(Numeracao51, ParametersWithoutTheSeriesTheyMustGiveAreRefused) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 51"));
    try {
        notaavulsa::NumeracaoComValidacao({51, QStringLiteral("DIST"), 0, 0, QString()}, 5103, 98765);
        FAIL() << "no refusal";
    } catch (const notaavulsa::SerieNaoInformada& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, "
                           "para a empresa 51."));
    }
    // A company that numbers by its NF-e in production does not take the parameters' series.
    EXPECT_NO_THROW(notaavulsa::NumeracaoComValidacao({51, QStringLiteral("DIST"), 1, 1, QString()}, 5103, 98765));
}

} // namespace
} // namespace zelta::test
