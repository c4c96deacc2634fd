// The fiscal keys' modulus-11 check digit, against sums worked by hand:
// weights 2, 3, ... 9 from the rightmost digit, then 2 again.
#include "platform/core/CheckDigit.h"

#include <QString>
#include <gtest/gtest.h>

namespace zelta::core {
namespace {

TEST(CheckDigit, Modulo11AsTheKeysRuleWorksIt) {
    const struct {
        const char* digitos;
        int digito;
    } casos[] = {
        // 0·2 + 9·3 + 8·4 + 7·5 + 6·6 + 5·7 + 4·8 + 3·9 + 2·2 (weights start again) + 1·3 = 231, rest 0.
        {"1234567890", 0}, {"0000000001", 9}, // 2, rest 2: 11 - 2
        {"0000000005", 1},                    // 10, rest 10: 11 - 10
        {"0000000006", 0},                    // 12, rest 1: 0, never 10
        {"9", 4},                             // 18, rest 7
        {"", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(digitoModulo11(QString::fromLatin1(c.digitos)), c.digito) << c.digitos;
}

} // namespace
} // namespace zelta::core
