// The computations of a returned item of an outgoing note: its DIFAL by the
// incoming-invoice DIFAL routines (the server's base and value functions on a
// fresh database), the percentage of goods returned and the PIS/COFINS bases
// of an injunction supplier.
#include "fiscalnotes/RegrasItemDevolucao.h"
#include "frame/U_ZELTA.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"

namespace zelta::test {
namespace {

using core::Decimal;
namespace r = regras_item_devolucao;

Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }
QString S(const std::optional<Decimal>& v) { return v ? v->toString() : QStringLiteral("-"); }

class DifalDevolucaoTest : public NotasFiscaisTest {};

TEST_F(DifalDevolucaoTest, EachPathWritesItsValues_TheDefaultsAlways) {
    struct Caso {
        const char* nome;
        const char* forma;
        const char *G, *I, *Dd;
        const char* P; // nullptr: empty
        const char* F;
        const char *R, *mercadoria;
        // Expected: base, origin share, destination share, fund (- unset), share and fund used, refused.
        const char *base, *inicio, *destino, *fundo, *partilha, *pobreza;
        bool recusa;
    };
    const Caso casos[] = {
        // Double base: 880.00 / 0.80 = 1100.00; Q = 220.00 - 120.00; the fund (on G) comes off the share.
        {"base dupla", "D", "1000", "12", "18", "100", "2", "0", "1000", "1100", "0", "80", "20", "100", "2", false},
        {"base dupla, partilha 60", "D", "1000", "12", "18", "60", "2", "0", "1000", "1100", "32", "48", "20", "60",
         "2", false},
        // Single base: the server's base and difference; the share splits it, the fund is on the base.
        {"base unica", "U", "1000", "12", "18", "100", "2", "0", "1000", "1000", "0", "60", "20", "100", "2", false},
        {"base unica, valores quebrados", "U", "2279.01", "12", "19", "60", "0", "0", "2279.01", "2279.01", "63.81",
         "95.72", "0", "60", "0", false},
        // Empty share and fund: the whole DIFAL goes to the destination, no fund; the server's
        // double base (1000.00 - 120.00) / 0.82 = 1073.17, and 193.17 - 120.00.
        {"partilha e fundo vazios", "D", "1000", "12", "18", nullptr, nullptr, "0", "1000", "1073.17", "0", "73.17",
         "0", "100", "0", false},
        // A rate of 0 or less: the three values 0, the base untouched.
        {"aliquota de destino 0", "D", "1000", "12", "0", "100", "2", "0", "1000", "-", "0", "0", "0", "100", "2",
         false},
        {"interestadual 0", "U", "1000", "0", "18", "100", "2", "0", "1000", "-", "0", "0", "0", "100", "2", false},
        // No goods value: only the defaults are written.
        {"mercadoria 0", "D", "1000", "12", "18", nullptr, nullptr, "0", "0", "-", "-", "-", "-", "100", "0", false},
        // 100 + 2 cannot be grossed up: refused, the values zeroed.
        {"base dupla impossivel", "D", "1000", "12", "100", "100", "2", "0", "1000", "-", "0", "0", "0", "100", "2",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        r::DifalDevolucao d;
        d.forma = QString::fromLatin1(c.forma);
        d.baseIcms = D(c.G);
        d.aliquotaInterestadual = D(c.I);
        d.aliquotaDestino = D(c.Dd);
        if (c.P) d.partilha = D(c.P);
        if (c.F) d.pobreza = D(c.F);
        d.reducaoDestino = D(c.R);
        d.valorMercadoria = D(c.mercadoria);
        r::CalculaDifalDevolucao(d, DataBaseName());
        EXPECT_EQ(S(d.baseDestino), QString::fromLatin1(c.base));
        EXPECT_EQ(S(d.valorInicio), QString::fromLatin1(c.inicio));
        EXPECT_EQ(S(d.valorDestino), QString::fromLatin1(c.destino));
        EXPECT_EQ(S(d.valorPobreza), QString::fromLatin1(c.fundo));
        EXPECT_EQ(d.partilhaUsada.toString(), QString::fromLatin1(c.partilha));
        EXPECT_EQ(d.pobrezaUsada.toString(), QString::fromLatin1(c.pobreza));
        EXPECT_EQ(d.baseDuplaImpossivel, c.recusa);
    }
}

TEST(PercentualDevolvido, ReturnedAgainstIncomingQuantity_NothingWhileAnyIsZero) {
    EXPECT_EQ(S(r::PercentualDevolvido(D("120"), D("30"), D("15.00"))), QStringLiteral("25"));
    EXPECT_EQ(S(r::PercentualDevolvido(D("7"), D("2"), D("3.17"))), QStringLiteral("28.57"));
    EXPECT_EQ(S(r::PercentualDevolvido(D("0"), D("30"), D("15"))), QStringLiteral("-"));
    EXPECT_EQ(S(r::PercentualDevolvido(D("120"), D("30"), D("-1"))), QStringLiteral("-"));
}

TEST(BasesPisCofinsLiminar, TheFlagsTakeTheHighlightedIcmsAndTheFundOut_NeverBelowZero) {
    const r::DeducoesLiminar flags{true, true, true, false};
    const r::PisCofinsLiminar a =
        r::BasesPisCofinsLiminar(D("1000.00"), D("120.00"), D("20.00"), flags, D("1.65"), D("7.6"));
    EXPECT_EQ(a.basePis.toString(), QStringLiteral("860"));
    EXPECT_EQ(S(a.valorPis), QStringLiteral("14.19"));
    EXPECT_EQ(a.baseCofins.toString(), QStringLiteral("880"));
    EXPECT_EQ(S(a.valorCofins), QStringLiteral("66.88"));
    // A highlighted ICMS above the base: both bases 0, the values stay as they were.
    const r::PisCofinsLiminar b =
        r::BasesPisCofinsLiminar(D("1000.00"), D("1200.00"), D("20.00"), flags, D("1.65"), D("7.6"));
    EXPECT_EQ(b.basePis.toString(), QStringLiteral("0"));
    EXPECT_EQ(b.baseCofins.toString(), QStringLiteral("0"));
    EXPECT_FALSE(b.valorPis);
    EXPECT_FALSE(b.valorCofins);
}

} // namespace
} // namespace zelta::test
