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

// Another emission form is another key: the 35th digit takes the form and
// the check digit is worked again; what is not a key of 44 digits stays as it is.
TEST(CheckDigit, KeyWithAnotherEmissionForm) {
    const struct {
        const char* chave;
        int forma;
        const char* esperada;
    } casos[] = {
        // The CT-e of the tests' bill 4501 in FS-DA (5) and back in the normal form.
        {"51261211222333000181570010000045011000030010", 5, "51261211222333000181570010000045015000030013"},
        {"51261211222333000181570010000045015000030013", 1, "51261211222333000181570010000045011000030010"},
        // The MDF-e of manifest 301 in contingency (2).
        {"51261211222333000181580010000003011000020010", 2, "51261211222333000181580010000003012000020018"},
        {"51261211222333000181580010000003011000020010", 1, "51261211222333000181580010000003011000020010"},
        {"5126121122233300018158001000000301100002001", 2, "5126121122233300018158001000000301100002001"},
        {"5126121122233300018158001000000301100002001X", 2, "5126121122233300018158001000000301100002001X"},
        {"", 4, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(chaveAcessoComForma(QString::fromLatin1(c.chave), c.forma), QString::fromLatin1(c.esperada))
            << c.chave << " " << c.forma;
}

} // namespace
} // namespace zelta::core
