#include "layouts/TextosLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// The selection's greatest company chooses the form, for the whole selection.
TEST_F(NotaAvulsaTest, GlacenHandsTheSelectionToThePlantOfItsGreatestCompany) {
    nota(9101, 4, 5012);
    nota(9201, 5, 6120);
    nota(9301, 7, 7030);
    for (int n : {9101, 9201, 9301}) itens(n, 1);
    struct Caso {
        const char* nome;
        std::initializer_list<int> notas;
        bool repassa;
        int linhas;  // the form's page
        int paginas; // forms printed
        int linhaXX, colunaXX;
    } casos[] = {
        {"Ravelo", {9101}, true, 96, 1, 3, 87},
        {"Ravelo e Tavesso: Tavesso imprime as duas", {9101, 9201}, true, 96, 2, 2, 85},
        {"Ravelo e Corumbá: o formulário Glacen", {9101, 9301}, false, 86, 2, 6, 98},
        {"nenhuma nota", {}, false, 86, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I'"));
        selecao(c.notas);
        servicos.setupCalls = 0;
        if (c.repassa) {
            EXPECT_THROW(ImprimeNotaAvulsaGlacen(nullptr, &impressora), Abort);
        } else {
            ImprimeNotaAvulsaGlacen(nullptr, &impressora);
        }
        EXPECT_EQ(impressora.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(servicos.setupCalls, 1) << "one job, one set-up";
        if (c.paginas == 0) {
            EXPECT_EQ(impressora.documento().page(0).grid().lastUsedLine(), 0) << "an empty selection places nothing";
        } else {
            EXPECT_EQ(impressora.documento().pageCount(), c.paginas);
        }
        if (c.paginas > 0) {
            EXPECT_EQ(linha(impressora.documento(), 1, c.linhaXX).mid(c.colunaXX - 1, 2), QStringLiteral("XX"));
        }
    }
}

// A Corumbá invoice on the firm's own form: the amount in words, five of its
// six titles from the line the amount left, the producer line and the ICMS row.
TEST_F(NotaAvulsaTest, GlacenPrintsItsOwnForm) {
    nota(9301, 7, 7030);
    itens(9301, 2);
    for (int i = 1; i <= 6; ++i) titulo(9301, 93010 + i, QStringLiteral("77-%1").arg(i), QDate(2027, i, 9), 817.53);
    selecao({9301});
    ImprimeNotaAvulsaGlacen(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_glacen_2.txt")));
    EXPECT_EQ(impressora.TamanhoQteColunas, 160);
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
}

// The amount in words in capitals throughout, accents dropped after.
TEST(NotaAvulsaExtenso, CapitalsThroughoutWithoutAccents) {
    EXPECT_EQ(ValorPorExtenso(core::Decimal::parse(QStringLiteral("33656.40")), 80),
              QStringList{QStringLiteral("TRINTA E TRES MIL SEISCENTOS E CINQUENTA E SEIS REAIS E QUARENTA CENTAVOS")});
    EXPECT_EQ(ValorPorExtenso(core::Decimal::parse(QStringLiteral("1000000.01")), 12),
              (QStringList{QStringLiteral("UM MILHAO DE"), QStringLiteral(" REAIS E UM "), QStringLiteral("CENTAVO")}));
    EXPECT_TRUE(ValorPorExtenso(0, 80).isEmpty());
}

// The own form: the amount in words moves the due dates down, five titles at
// most; the producer line by company; the additional observations in two
// lines of 70 after the ICMS rows.
TEST_F(NotaAvulsaTest, GlacenOwnFormAmountInWordsDueDatesAndProducerLine) {
    nota(9301, 7, 7030);
    itens(9301, 2);
    for (int i = 1; i <= 6; ++i) titulo(9301, 93010 + i, QStringLiteral("77-%1").arg(i), QDate(2027, i, 9), 817.53);
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 777777777777.77, OBSERVACOES_ADICIONAIS = :O"),
        params({{QStringLiteral("O"), QString(70, u'A') + QString(70, u'B') + QString(60, u'C')}}));
    selecao({9301});
    ImprimeNotaAvulsaGlacen(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    const QStringList extenso = ValorPorExtenso(core::Decimal::parse(QStringLiteral("777777777777.77")), 80, 3);
    ASSERT_EQ(extenso.size(), 3) << extenso.join(u'|').toStdString();
    EXPECT_EQ(linha(d, 1, 25).mid(13, 80), extenso[0]);
    EXPECT_EQ(linha(d, 1, 27).mid(13, extenso[2].size()), extenso[2]);
    EXPECT_EQ(linha(d, 1, 27).mid(100, 4), QStringLiteral("77-1"));
    EXPECT_EQ(linha(d, 1, 31).mid(100, 4), QStringLiteral("77-5"));
    EXPECT_EQ(linha(d, 1, 32).mid(100).trimmed(), QString());
    EXPECT_EQ(linha(d, 1, 71).mid(1),
              QStringLiteral("MERCADORIA PRODUZIDA POR GLACEN ALIMENTOS S.A. UNIDADE CORUMBA SIF 4470"));
    EXPECT_EQ(linha(d, 1, 72).mid(80, 7), QStringLiteral("   5101"));
    EXPECT_EQ(linha(d, 1, 73).mid(1, 70), QString(70, u'A'));
    EXPECT_EQ(linha(d, 1, 74).mid(1), QString(70, u'B'));
    // The total's box is the last of the 160-column line: from column 145 the
    // page holds 16 characters of "777.777.777.777,77".
    EXPECT_EQ(linha(d, 1, 59).mid(144), QStringLiteral("777.777.777.777,"));

    struct Caso {
        int empresa;
        const char* produtor; // empty: no line
    } casos[] = {{15, ""},
                 {6, "MERCADORIA PRODUZIDA POR IND. COM. ALIM. NOVA VESPERA LTDA SIF 0606"},
                 {2, "MERCADORIA PRODUZIDA POR GLACEN ALIMENTOS S.A. SIF 0202"}};
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA IN (2, 6)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (6, 'SEIS', '0606')"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (2, 'DOIS', '0202')"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = :E"),
                params({{QStringLiteral("E"), c.empresa}}));
        ImprimeNotaAvulsaGlacen(nullptr, &impressora);
        EXPECT_EQ(linha(impressora.documento(), 1, 71).trimmed(), QString::fromLatin1(c.produtor));
    }
}

} // namespace
} // namespace zelta::test
