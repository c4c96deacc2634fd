// What makes a well-formed key impossible, worked out by hand: the state
// codes of the IBGE table, months 01-12, and the issuer's CNPJ or a person's
// CPF after three zeros by the federal check digits.
#include "edoc/ComponentesFiscais_Chave.h"
#include "platform/core/CheckDigit.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// A key of that state, year-month and issuer document, model 55, closed with its digit.
QString chave(const char* uf, const char* aamm, const char* documento) {
    const QString k43 = QLatin1String(uf) + QLatin1String(aamm) + QLatin1String(documento) +
                        QStringLiteral("55001000012345100001234");
    return k43 + QString::number(core::digitoModulo11(k43));
}

TEST(ChaveReferenciada, ImpossibleStateMonthOrIssuerDocumentIsNamed) {
    const struct {
        const char* caso;
        QString chave;
        const char* motivo; // empty: a key a document can have
    } casos[] = {
        {"company's CNPJ", chave("51", "2612", "11222333000181"), ""},
        {"person's CPF after three zeros", chave("35", "2601", "00012345678909"), ""},
        {"December and the Federal District", chave("53", "2512", "11222333000181"), ""},
        {"state 99", chave("99", "2612", "11222333000181"), "código de UF 99"},
        {"state 00", chave("00", "2612", "11222333000181"), "código de UF 00"},
        {"state 20 (no state)", chave("20", "2612", "11222333000181"), "código de UF 20"},
        {"month 13", chave("51", "2613", "11222333000181"), "mês de emissão 13"},
        {"month 00", chave("51", "2600", "11222333000181"), "mês de emissão 00"},
        {"CNPJ's second digit", chave("51", "2612", "11222333000182"), "CNPJ/CPF do emitente 11222333000182"},
        {"CNPJ of zeros", chave("51", "2612", "00000000000000"), "CNPJ/CPF do emitente 00000000000000"},
        {"CPF's digits", chave("51", "2612", "00012345678901"), "CNPJ/CPF do emitente 00012345678901"},
        {"CPF of ones", chave("51", "2612", "00011111111111"), "CNPJ/CPF do emitente 00011111111111"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString motivo = componentes::campoImpossivelDaChave(c.chave);
        if (*c.motivo == '\0') {
            EXPECT_EQ(motivo.toStdString(), "");
        } else {
            EXPECT_TRUE(motivo.startsWith(QString::fromUtf8(c.motivo))) << motivo.toStdString();
        }
    }
}

} // namespace
} // namespace zelta::test
