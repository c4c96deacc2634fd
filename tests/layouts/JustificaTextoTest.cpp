#include "layouts/U_JustificaTexto.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

struct CasoJustifica {
    const char* texto;
    int largura;
    const char* esperado;
};

class JustificaTextoCasos : public ::testing::TestWithParam<CasoJustifica> {};

TEST_P(JustificaTextoCasos, WidensByDoublingBlanksFromTheLeft) {
    const CasoJustifica& c = GetParam();
    EXPECT_EQ(JustificaTexto(QString::fromUtf8(c.texto), c.largura), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, JustificaTextoCasos,
    ::testing::Values(CasoJustifica{"CARNEIRO", 5, "CARNE"},         // longer than the width: cut
                      CasoJustifica{"BOI", 6, "BOI"},                // no blank to widen
                      CasoJustifica{"AB CD", 8, "AB    CD"},         // the rest goes in front of the last word
                      CasoJustifica{"A B C", 9, "A  B    C"},        // one per gap from the left, then the rest
                      CasoJustifica{"A B C", 5, "A B C"},            // exactly as long as the width
                      CasoJustifica{"GUIA DE TRANSITO", 18, "GUIA  DE  TRANSITO"},
                      CasoJustifica{"", 4, ""}));

} // namespace
} // namespace zelta::test
