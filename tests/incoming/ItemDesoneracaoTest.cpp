// The ICMS relief of an incoming item: the free zone and public bodies under
// methods M and H, the benefit gate, the formulas by method and situation,
// a rate of 100 % refused, the fields it opens and its lookups.
#include "tests/incoming/NotaEntradaFixture.h"

#include "incoming/item/U_Nota_Entrada_Item_Desoneracao.h"

namespace zelta::test {
namespace {

using core::Decimal;
using namespace item;

// Values go in as text and are parsed exactly, so a figure such as 1987.53 reaches the formula
// without the binary error a double would bring. Whole numbers are assigned to the fields
// directly.
Decimal D(const char* v) { return Decimal::parse(QString::fromLatin1(v)); }

// The common starting point holds the benefit, an adjustment code and a fixed entry date, so that
// no result depends on the day the test runs. A case sets only the fields its rule reads; the rest
// keep the defaults of TEntradaDesoneracao.
TEntradaDesoneracao entrada(const char* metodo) {
    TEntradaDesoneracao e;
    e.metodo = QString::fromLatin1(metodo);
    e.entrada = QDate(2026, 11, 17);
    e.codigoAjuste = QStringLiteral("MS10000011");
    e.beneficio = true;
    return e;
}

TEST(ItemDesoneracao, FreeZoneAndPublicBodyUnderMethodsMAndH) {
    const TDesoneracao vazio;
    // Public body without a free-zone registration: on the base, reason 8, code untouched.
    TEntradaDesoneracao e = entrada("METODO_M");
    e.orgaoPublico = 1;
    e.aliquota = 18;
    e.base = 1000;
    e.beneficio = false; // the free-zone rule comes before the benefit gate
    // 18 % of the base of 1000 gives 180. The code stays null although the entry carries
    // MS10000011, which shows that this rule writes the value and the reason but not the code.
    TDesoneracao r = CalcularDesoneracaoIcms(e, vazio);
    EXPECT_EQ(r.valor.toString(), QStringLiteral("180"));
    EXPECT_EQ(r.motivo, QVariant(8));
    EXPECT_TRUE(r.codigo.isNull());
    // A valid registration on its last day: reason 7.
    e = entrada("METODO_H");
    e.suframa = QStringLiteral("200123456");
    // The validity is compared inclusively: a registration ending on the day of entry still
    // counts, and 7 % of 500 gives 35.
    e.validadeSuframa = e.entrada;
    e.aliquota = 7;
    e.base = 500;
    r = CalcularDesoneracaoIcms(e, vazio);
    EXPECT_EQ(r.valor.toString(), QStringLiteral("35"));
    EXPECT_EQ(r.motivo, QVariant(7));
    // Expired the day before: the rule does not apply, method H without a resolution leaves it.
    e.validadeSuframa = e.entrada.addDays(-1);
    EXPECT_EQ(CalcularDesoneracaoIcms(e, vazio), vazio);
}

TEST(ItemDesoneracao, FormulasByMethodSituationAndResolution) {
    // The previous contents differ from every computed value and from the entry's code, so a case
    // that leaves the columns alone can be told from one that clears or rewrites them.
    const TDesoneracao antes{D("41.37"), 9, QStringLiteral("MS99999999")};
    // Grossed up means goods × rate / (100 - rate): 880 × 12 / 88 = 120, and 930 × 7 / 93 = 70.
    // The reduction case takes the reduced part of the goods first: 1000 × 50 % × 12 / 88 = 68.18.
    // Method M without a resolution uses the base instead, 1987.53 × 17 % = 337.88; its goods
    // value differs on purpose, as 2345.67 would give 398.76.
    const struct {
        const char* nome;
        const char* metodo;
        int tipo, resolucao, diferimento, tipoReducao;
        const char *aliquota, *mercadoria, *reducao, *base;
        const char* valor; // rounded to cents; nullptr: the columns stay as they were
        int motivo;
        bool codigo;
    } casos[] = {
        {"E, type 2 with a resolution: grossed up", "METODO_E", 2, 1, 0, 0, "12", "880", "0", "880", "120", 9, true},
        {"E, type 2 without a resolution: unchanged", "METODO_E", 2, 0, 0, 0, "12", "880", "0", "880", nullptr, 0,
         false},
        {"E, type 1 with reduction: the relieved reduction", "METODO_E", 1, 1, 0, 1, "12", "1000", "50", "500", "68.18",
         9, true},
        {"E, type 1 with a reduction type but no reduction: cleared", "METODO_E", 1, 1, 0, 1, "12", "1000", "0", "1000",
         "0", 0, false},
        {"E, type 1 deferred: grossed up", "METODO_E", 1, 1, 1, 0, "12", "1234.57", "0", "1234.57", "168.35", 9, true},
        {"M, type 1 without a resolution: on the base", "METODO_M", 1, 0, 0, 0, "17", "2345.67", "0", "1987.53",
         "337.88", 9, false},
        {"M, type 4 with a resolution: grossed up", "METODO_M", 4, 3, 0, 0, "7", "930", "0", "930", "70", 9, true},
        {"P with an empty free zone, as H", "METODO_P", 2, 1, 0, 0, "12", "880", "0", "880", "120", 9, true},
        {"an unknown method: unchanged", "METODO_X", 2, 1, 0, 0, "12", "880", "0", "880", nullptr, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaDesoneracao e = entrada(c.metodo);
        e.tipoTributacao = c.tipo;
        e.resolucao = c.resolucao;
        e.diferimento = c.diferimento;
        e.tipoReducao = c.tipoReducao;
        e.aliquota = D(c.aliquota);
        e.mercadoria = D(c.mercadoria);
        e.reducao = D(c.reducao);
        e.base = D(c.base);
        const TDesoneracao r = CalcularDesoneracaoIcms(e, antes);
        // The whole structure is compared here, so the reason and the code must also be the ones
        // passed in.
        if (!c.valor) {
            EXPECT_EQ(r, antes);
            continue;
        }
        // The routine returns more places than cents, so the rounding is done here and not
        // expected of it.
        EXPECT_EQ(r.valor.rounded(2, core::Rounding::HalfUp).toString(), QString::fromLatin1(c.valor));
        // An expected "0" stands for the cleared state, in which reason and code become null too.
        // A zero that comes from a rate of 0 is another matter and keeps them, as the benefit test
        // shows.
        if (QByteArray(c.valor) == "0") {
            EXPECT_TRUE(r.motivo.isNull());
            EXPECT_TRUE(r.codigo.isNull());
            continue;
        }
        EXPECT_EQ(r.motivo.toInt(), c.motivo);
        // The computed case without a resolution keeps the code that was there before; those with
        // a resolution take the one of the entry.
        EXPECT_EQ(r.codigo.toString(), c.codigo ? QStringLiteral("MS10000011") : QStringLiteral("MS99999999"));
    }
    // The relieved reduction is stored unrounded.
    TEntradaDesoneracao e = entrada("METODO_E");
    e.tipoTributacao = 1;
    e.resolucao = 1;
    e.tipoReducao = 1;
    e.aliquota = 12;
    e.mercadoria = 1000;
    e.reducao = 50;
    // 60 / 0.88 has no finite decimal form, so only the leading digits are compared. The base is
    // not set in this case, which shows that the formula starts from the goods value and the
    // reduction.
    EXPECT_TRUE(CalcularDesoneracaoIcms(e, {}).valor.toString().startsWith(QStringLiteral("68.181818")));
}

TEST(ItemDesoneracao, WithoutTheBenefitAPositiveReliefIsClearedAndAZeroOneLeft) {
    TEntradaDesoneracao e = entrada("METODO_E");
    e.beneficio = false;
    e.tipoTributacao = 2;
    e.resolucao = 1;
    e.aliquota = 12;
    e.mercadoria = D("880");
    // With the benefit this entry would give the very 120 passed in; without it the method is not
    // applied, and the positive relief is emptied together with its reason and code. A previous
    // value of zero takes the other path and comes back whole, reason 9 included.
    const TDesoneracao r = CalcularDesoneracaoIcms(e, {D("120"), 9, QStringLiteral("MS10000011")});
    EXPECT_EQ(r, (TDesoneracao{Decimal(), QVariant(), QVariant()}));
    const TDesoneracao zero{Decimal(), 9, QStringLiteral("MS10000011")};
    EXPECT_EQ(CalcularDesoneracaoIcms(e, zero), zero);
    // A computed value of 0 is written, the reason and code keep their contents.
    e.beneficio = true;
    e.aliquota = 0;
    const TDesoneracao comMotivo{D("12.34"), 9, QStringLiteral("MS10000011")};
    const TDesoneracao depois = CalcularDesoneracaoIcms(e, comMotivo);
    EXPECT_TRUE(depois.valor.isZero());
    EXPECT_EQ(depois.motivo, QVariant(9));
}

TEST(ItemDesoneracao, ARateOfAHundredPercentIsRefusedAndNeverDividesByZero) {
    // The limit is exclusive: 99.99 still passes, 100 and anything above it do not.
    EXPECT_TRUE(AliquotaDesoneracaoValida(D("99.99")));
    EXPECT_FALSE(AliquotaDesoneracaoValida(100));
    EXPECT_FALSE(AliquotaDesoneracaoValida(D("120.5")));
    TEntradaDesoneracao e = entrada("METODO_E");
    e.tipoTributacao = 2;
    e.resolucao = 1;
    e.aliquota = 100;
    e.mercadoria = 880;
    const TDesoneracao antes{D("15.5"), 9, QStringLiteral("MS10000011")};
    // The gross-up divides by 100 - rate, which is zero here. The routine returns the previous
    // relief of 15.5 unchanged instead of computing or clearing it.
    EXPECT_EQ(CalcularDesoneracaoIcms(e, antes), antes);
}

TEST(ItemDesoneracao, FieldsOpenByBulletinBenefitAndSpecialRegime) {
    // With bulletin 1, the reason, the demand or the regime each open the rate alone. With
    // bulletin 0 only the regime does, and a demand without the regime asks for the values to be
    // zeroed. The value field opens in the one case where the mark is ticked as well.
    const struct {
        int boletim;
        bool motivo;
        int exige, regime;
        bool ticada;
        bool aliquota, valor, zera;
    } casos[] = {
        {1, true, 0, 0, false, true, false, false},  {1, false, 1, 0, true, true, true, false},
        {1, false, 0, 1, false, true, false, false}, {1, false, 0, 0, false, false, false, false},
        {0, false, 1, 1, false, true, false, false}, {0, false, 1, 0, false, false, false, true},
        {0, true, 0, 0, false, false, false, false},
    };
    for (const auto& c : casos) {
        const TCamposDesoneracao r = HabilitaCamposDesoneracao(c.boletim, c.motivo, c.exige, c.regime, c.ticada);
        EXPECT_EQ(r.aliquota, c.aliquota) << c.boletim << c.motivo << c.exige << c.regime;
        EXPECT_EQ(r.marca, c.aliquota);
        EXPECT_EQ(r.valor, c.valor);
        EXPECT_EQ(r.zera, c.zera);
    }
}

// Only the lookups need the database fixture; the formula tests above are plain TESTs and run
// without it.
class ItemDesoneracaoConsultas : public NotaEntradaTest {};

TEST_F(ItemDesoneracaoConsultas, BenefitAdjustmentCodeAndTheCompanysDemand) {
    const QString banco = QStringLiteral("Data_Base");
    // The two adjustment rows share the category but differ in state and purpose: MS has 'ID' and
    // SP has 'CR'. The SP lookup therefore finds its state and category and still has to come back
    // empty.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, "
             "CODIGO_BENEFICIO) "
             "VALUES (10, '040', 'MS800001')",
             "INSERT INTO ZELTA_MAT.CATEGORIA_AJUSTES_EFD (ID_CATEGORIA_AJUSTES_EFD, SEQUENCIAL_CATEGORIA_ENTRADA, UF, "
             "FINALIDADE, "
             "CODIGO_AJUSTE) VALUES (1, 1101, 'MS', 'ID', 'MS10000011')",
             "INSERT INTO ZELTA_MAT.CATEGORIA_AJUSTES_EFD (ID_CATEGORIA_AJUSTES_EFD, SEQUENCIAL_CATEGORIA_ENTRADA, UF, "
             "FINALIDADE, "
             "CODIGO_AJUSTE) VALUES (2, 1101, 'SP', 'CR', 'SP20000099')",
         })
        db.exec(QString::fromUtf8(sql));
    EXPECT_TRUE(PossuiBeneficioIcms(QStringLiteral("040"), 10, banco));
    EXPECT_FALSE(PossuiBeneficioIcms(QStringLiteral("040"), 11, banco));
    EXPECT_EQ(BuscaCodigoAjusteDesoneracao(QStringLiteral("MS"), 1101, banco), QStringLiteral("MS10000011"));
    EXPECT_EQ(BuscaCodigoAjusteDesoneracao(QStringLiteral("SP"), 1101, banco), QString()); // another purpose
    // A company that does not exist counts as one that demands nothing: the result is 0, not an
    // error. Company 9902, inserted below without the column, gives the same.
    EXPECT_EQ(ExigeBeneficioFiscalIcms(9999, banco), 0);
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, EXIGE_BENEFICIO_FISCAL_ICMS) "
                       "VALUES (9901, 'Frigorífico Beneficiado Ltda', 'MS', 1)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (9902, 'Entreposto Sem "
                       "Regime', 'MS')"));
    EXPECT_EQ(ExigeBeneficioFiscalIcms(9901, banco), 1);
    EXPECT_EQ(ExigeBeneficioFiscalIcms(9902, banco), 0);
}

} // namespace
} // namespace zelta::test
