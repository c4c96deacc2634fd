// The layout tests' own check of text outside the page: on by default, it
// fails a test with the text, line and column, and lets a text that fits or
// only blanks past the edge pass.
#include "platform/print/RDprint.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using namespace zelta::print;
using namespace zelta::print::printtest;

class ForaDaPaginaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qgetenv("ZELTA_FORA_DA_PAGINA") == "aviso") GTEST_SKIP() << "the check is off (ZELTA_FORA_DA_PAGINA=aviso)";
        rd.Titulo = QStringLiteral("Guia 4471");
        rd.TamanhoQteLinhas = 48;
        rd.TamanhoQteColunas = 136;
        rd.Abrir();
    }
    void TearDown() override { rd.Descartar(); }
    RecordingServices services;
    ScopedPrintServices scope{services};
    RDprint rd;
};

TEST_F(ForaDaPaginaTest, TextPastTheLastLineOrColumnFailsTheTestWithItsPlace) {
    EXPECT_NONFATAL_FAILURE(rd.Imp(49, 123, QStringLiteral("2026")),
                            "texto fora da página em Guia 4471, página 1, linha 49, coluna 123: \"2026\"");
    EXPECT_NONFATAL_FAILURE(rd.Imp(40, 135, QStringLiteral("2026")),
                            "linha 40, coluna 135: \"2026\" (perdido: \"26\")");
    // 17 characters at 17 cpi take ten columns: from 128 the last two pass column 136.
    EXPECT_NONFATAL_FAILURE(rd.ImpF(7, 128, QStringLiteral("12345678901234567"), comp17), "(perdido: \"67\")");
}

TEST_F(ForaDaPaginaTest, TextThatFitsOrBlanksPastTheEdgePass) {
    rd.Imp(48, 133, QStringLiteral("2026"));
    rd.Imp(41, 120, QStringLiteral("NOME") + QString(40, u' '));
    rd.ImpF(7, 127, QStringLiteral("12345678901234567"), comp17);
    rd.Fechar();
    EXPECT_EQ(rd.documento().page(0).grid().lineText(48).mid(132), QStringLiteral("2026"));
}

} // namespace
} // namespace zelta::test
