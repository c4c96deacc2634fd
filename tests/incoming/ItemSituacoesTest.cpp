// The tax situation checks of an incoming item over the screen interface:
// which rate, value and release box stay open for each ICMS, IPI and
// PIS/COFINS situation, the messages of a row check, the CFOP and credit
// checks, the natural-person rule and the ICMS with a relieved base.
#include "tests/incoming/NotaEntradaFixture.h"

#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"
#include "incoming/item/U_Nota_Entrada_Item_Situacoes_Tela.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QLineEdit>

namespace zelta::test {
namespace {

using core::Decimal;
using namespace item;

// An edit as the checks see it, remembering its last looks.
struct Campo : ICampoImposto {
    // Without an argument the edit starts at 0 with no looks recorded. Tests that watch for
    // zeroing start from another number, since a 0 written by the check could not be told from the
    // 0 it started with.
    explicit Campo(const char* v = "0") : numero(Decimal::parse(QString::fromLatin1(v))) {}
    Decimal valor() const override { return numero; }
    // Zeroing changes the number alone. Whether the edit was also closed shows in aberto, so a
    // check that does one without the other is seen as such.
    void zera() override { numero = Decimal(); }
    void habilita(bool sim) override { aberto = sim; }
    void libera(bool sim) override { digitavel = sim; }
    Decimal numero;
    // Empty means that the check made no call, which differs from a call with false. A comparison
    // with a plain bool therefore fails on an edit that was left alone, and has_value() shows
    // whether a refusal stopped before touching the looks.
    std::optional<bool> aberto, digitavel;
};
struct Marca : IMarcaLiberacao {
    explicit Marca(bool m = false) : ticada(m) {}
    bool marcada() const override { return ticada; }
    // The tick and the open state are recorded apart because a check may untick a box, close it or
    // do both, and the tests compare the two separately.
    void desmarca() override { ticada = false; }
    void habilita(bool sim) override { aberta = sim; }
    bool ticada;
    std::optional<bool> aberta;
};

const QString kBanco = QStringLiteral("Data_Base");

// Seeds the situations whose kind, direction and flags the tests rely on and runs the checks on
// Campo and Marca objects, without a window. Changing a kind in these rows changes what the case
// tables below have to expect.
class ItemSituacoes : public NotaEntradaTest {
protected:
    // The base set-up comes first, then the rows. Codes are deleted before they are inserted, so
    // rows already present cannot collide. Kind 1 is taxed; '051' is the ICMS code with
    // DIFERIMENTO 1; IPI '03' and PIS/COFINS '73' are taxed at rate zero; IPI '50' and PIS/COFINS
    // '01' have operation 'S', which the entry checks refuse.
    void SetUp() override {
        NotaEntradaTest::SetUp();
        for (const char* sql : {
                 "DELETE FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA IN ('000', '020', '051', "
                 "'090')",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO, "
                 "DIFERIMENTO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 1, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO, "
                 "DIFERIMENTO) VALUES ('020', 'COM REDUCAO DE BASE', 1, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO, "
                 "DIFERIMENTO) VALUES ('051', 'DIFERIMENTO', 1, 1)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO, "
                 "DIFERIMENTO) VALUES ('090', 'OUTRAS', 3, 0)",
                 "DELETE FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI IN ('00', '02', '03', '50')",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, "
                 "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('00', 'ENTRADA COM RECUPERACAO DE CREDITO', 'E', 1, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, "
                 "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('02', 'ENTRADA ISENTA', 'E', 2, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, "
                 "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('03', 'ENTRADA NAO TRIBUTADA', 'E', 1, 1)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, "
                 "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'SAIDA TRIBUTADA', 'S', 1, 0)",
                 "DELETE FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS IN ('50', "
                 "'70', '73', '98', '01')",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                 "OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES ('50', 'COM DIREITO A "
                 "CREDITO', 'E', 1, 0, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                 "OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO, PERMITE_PESSOA_FISICA) VALUES ('70', 'SEM DIREITO A "
                 "CREDITO', 'E', 2, 0, 1)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                 "OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('73', 'ALIQUOTA ZERO', 'E', 1, 1)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                 "OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('98', 'OUTRAS ENTRADAS', 'E', 4, 0)",
                 "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                 "OPERACAO, "
                 "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'SAIDA TRIBUTAVEL', 'S', 1, 0)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The defaults describe an ordinary note: no transfer, no special regime, no category.
    // mensagens is true for the row check and false for the exit of a single box, and the two
    // treat an untaxed situation differently.
    bool icms(const char* codigo, bool mensagens, Campo& aliquota, Campo& valor, Marca* marca, int transferencia = 0,
              int regime = 0, const char* categoria = "") {
        // The category goes first in the braces although it is the last parameter here. The two
        // ints behind it would swap places without a compile error.
        return ValidarSituacaoTributariaICMSEntrada(QString::fromLatin1(codigo), mensagens, aliquota, valor, marca,
                                                    {QString::fromLatin1(categoria), transferencia, regime}, kBanco);
    }
};

// ICMS and IPI part ways over the same gap. A taxed ICMS situation with rate or value 0 shows its
// message and still returns true; IPI shows its own and returns false. A caller that stops on the
// result is therefore stopped by IPI and not by ICMS.
TEST_F(ItemSituacoes, IcmsRateZeroOfATaxedSituationWarnsButPassesIpiRefuses) {
    Campo aliquota("0"), valor("0");
    dialogs.expect(QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"))
        .type(ui::mtError);
    // Rate and value are both 0, yet a single message is announced: the rate is looked at first,
    // and the value's message does not follow in the same call.
    EXPECT_TRUE(icms("000", true, aliquota, valor, nullptr));
    dialogs.verify();
    // The rate is there, the value is not: the value's message, still true.
    Campo aliquota12("12"), semValor("0");
    dialogs.expect(QStringLiteral("O valor de ICMS deve ser maior que zero. Por favor verifique!"));
    EXPECT_TRUE(icms("020", true, aliquota12, semValor, nullptr));
    dialogs.verify();
    // A deferred situation needs no value.
    EXPECT_TRUE(icms("051", true, aliquota12, semValor, nullptr));
    // A category of ST reimbursement asks for nothing.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA, DESCRICAO, RESSARCIMENTO_ST) "
                       "VALUES (9771, 'RESSARCIMENTO ST', 1)"));
    // The same zero edits raised the rate's message under '000' above. With RESSARCIMENTO_ST at 1
    // in the category, no dialog is announced for them.
    EXPECT_TRUE(icms("000", true, aliquota, valor, nullptr, 0, 0, "9771"));

    Campo ipiAliquota("0"), ipiValor("0");
    dialogs.expect(QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!")).type(ui::mtError);
    EXPECT_FALSE(
        ValidarSituacaoTributariaIPIEntrada(QStringLiteral("00"), true, ipiAliquota, ipiValor, nullptr, kBanco));
    Campo ipi5("5"), ipiSemValor("0");
    dialogs.expect(QStringLiteral("O valor de IPI deve ser maior que zero. Por favor verifique!"));
    // With the rate at 5 the check gets past the first question and stops at the value, again with
    // false.
    EXPECT_FALSE(ValidarSituacaoTributariaIPIEntrada(QStringLiteral("00"), true, ipi5, ipiSemValor, nullptr, kBanco));
    dialogs.verify();
    // Refused, the edits are left as they were.
    EXPECT_FALSE(ipi5.aberto.has_value());
}

// How much stays open depends on the taxation kind, on the caller and, for 090, on the category.
// The transfer exception belongs to that code: 041 on a transfer category closes rate and box even
// in the row check.
TEST_F(ItemSituacoes, IcmsRateAndBoxByTaxationTransferAndSpecialRegime) {
    const struct {
        const char* nome;
        const char* codigo;
        bool mensagens;
        int transferencia, regime;
        bool taxaAberta, marcaAberta;
    } casos[] = {
        {"taxed, from a box", "020", false, 0, 0, true, true},
        {"not taxed, from a box, no mark: closed and zeroed", "090", false, 0, 0, false, false},
        {"not taxed, from the row check: the rate stays open", "090", true, 0, 0, true, false},
        {"090 on a transfer category keeps rate and box", "090", false, 1, 0, true, true},
        {"090 under a special regime keeps rate and box", "090", true, 0, 1, true, true},
        {"another untaxed code on a transfer category closes both", "041", true, 1, 0, false, false},
    };
    // SetUp does not reset '041', so the row may or may not exist. The insert adds it when it is
    // missing, and the update below sets kind 4 in both cases.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
        "SELECT '041', 'NAO TRIBUTADA', 4 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA "
        "WHERE CODIGO_SITUACAO_TRIBUTARIA = '041')"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 4 WHERE "
                       "CODIGO_SITUACAO_TRIBUTARIA = '041'"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rate and value start above zero and the box starts ticked, so zeroing and unticking
        // leave a trace. For '090' from a box, 17 and 185.47 end as 0 and the box ends closed.
        // From the row check both numbers stay and just the box closes.
        Campo aliquota("17"), valor("185.47");
        Marca marca(true);
        EXPECT_TRUE(icms(c.codigo, c.mensagens, aliquota, valor, &marca, c.transferencia, c.regime));
        // aberto is optional, so this also demands that the check set the rate's state, even where
        // the rate stays open.
        EXPECT_EQ(aliquota.aberto, c.taxaAberta);
        EXPECT_EQ(aliquota.numero.toString(), c.taxaAberta ? QStringLiteral("17") : QStringLiteral("0"));
        EXPECT_EQ(valor.numero.toString(), c.taxaAberta ? QStringLiteral("185.47") : QStringLiteral("0"));
        EXPECT_EQ(marca.aberta, c.marcaAberta);
        EXPECT_EQ(marca.ticada, c.marcaAberta);
        // The value can be typed over while the box is ticked. The box started ticked and loses
        // its tick when it closes, so its open state decides here.
        EXPECT_EQ(valor.digitavel, c.marcaAberta);
    }
    dialogs.expect(QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"));
    Campo a, v;
    // '099' is not seeded. The message is expected although mensagens is false, so that switch
    // does not silence the refusal of an unknown code.
    EXPECT_FALSE(icms("099", false, a, v, nullptr));
    EXPECT_FALSE(a.aberto.has_value());
}

// Untaxed and taxed at rate zero look alike for the rate but not for the box: '03' closes the rate
// and keeps the box open, '02' closes both. In the row check '02' leaves rate and value as they
// are and closes just the box.
TEST_F(ItemSituacoes, IpiRateClosesForUntaxedOrRateZeroOnlyWithoutMessages) {
    const struct {
        const char* codigo;
        bool mensagens;
        bool taxaAberta, marcaAberta;
    } casos[] = {
        {"00", false, true, true},
        {"02", false, false, false},
        {"03", false, false, true},
        {"02", true, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.mensagens ? " row check" : " box"));
        Campo aliquota("3.25"), valor("41.87");
        Marca marca(true);
        EXPECT_TRUE(ValidarSituacaoTributariaIPIEntrada(QString::fromLatin1(c.codigo), c.mensagens, aliquota, valor,
                                                        &marca, kBanco));
        EXPECT_EQ(aliquota.aberto, c.taxaAberta);
        // The value is zeroed exactly where the rate closes: 41.87 survives for '00', and for '02'
        // in the row check.
        EXPECT_EQ(valor.numero.isZero(), !c.taxaAberta);
        EXPECT_EQ(marca.aberta, c.marcaAberta);
        EXPECT_EQ(valor.digitavel, c.marcaAberta);
    }
    Campo a, v;
    dialogs.expect(QStringLiteral(
        "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!"));
    // '50' is registered, but with operation 'S', so its message differs from that of an
    // unregistered code such as '77'.
    EXPECT_FALSE(ValidarSituacaoTributariaIPIEntrada(QStringLiteral("50"), false, a, v, nullptr, kBanco));
    dialogs.expect(QStringLiteral("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!"));
    EXPECT_FALSE(ValidarSituacaoTributariaIPIEntrada(QStringLiteral("77"), false, a, v, nullptr, kBanco));
}

// One situation governs both taxes: a single call sets up the rate, value and box of PIS and of
// COFINS.
TEST_F(ItemSituacoes, PisCofinsOpensClosesOrRefusesByTaxationKind) {
    const struct {
        const char* codigo;
        bool resultado;
        // True means open, false means closed and zeroed, and nullopt demands that the check did
        // not set the state of the edits at all.
        std::optional<bool> aberto; // the four edits
        bool marcas;
    } casos[] = {
        {"50", true, true, true},
        {"70", true, false, false},
        {"73", true, false, true},          // taxed at rate zero: closed, the boxes still open
        {"98", false, std::nullopt, false}, // kind 4: refused without a message, edits untouched
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Campo ap("1.65"), vp("13.57"), ac("7.6"), vc("62.51");
        Marca mp(true), mc(true);
        // The pointers go PIS rate, PIS value, COFINS rate, COFINS value, then the PIS and COFINS
        // boxes. The edits share one type, so a swapped pair still compiles.
        EXPECT_EQ(ValidarSituacaoTributariaPisCofinsEntrada(QString::fromLatin1(c.codigo), false,
                                                            {&ap, &vp, &ac, &vc, &mp, &mc}, kBanco),
                  c.resultado);
        for (Campo* e : {&ap, &vp, &ac, &vc}) EXPECT_EQ(e->aberto, c.aberto);
        // An empty optional compared with false gives false. So '98' demands that 13.57 is kept,
        // while '70' and '73' demand a zero.
        EXPECT_EQ(vp.numero.isZero(), c.aberto == false);
        // For '98' the result is a refusal, yet its boxes are closed and unticked and the COFINS
        // value is made read-only. This part of the set-up does not depend on an accepted
        // situation.
        EXPECT_EQ(mp.aberta, c.marcas);
        EXPECT_EQ(mc.ticada, c.marcas);
        EXPECT_EQ(vc.digitavel, c.marcas);
    }
    // The row check of a taxed situation: a missing COFINS rate refuses, the boxes set up all the same.
    Campo ap("1.65"), vp("13.57"), ac("0"), vc("0");
    // Unticked from the start, so '50' opens the box while the PIS value stays closed to typing.
    Marca mp(false);
    dialogs.expect(QStringLiteral("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
    // The PIS pair is complete with 1.65 and 13.57; the COFINS rate of 0 is enough to refuse the
    // whole call. The COFINS box is null, which the check has to accept.
    EXPECT_FALSE(ValidarSituacaoTributariaPisCofinsEntrada(QStringLiteral("50"), true,
                                                           {&ap, &vp, &ac, &vc, &mp, nullptr}, kBanco));
    EXPECT_EQ(mp.aberta, true);
    EXPECT_EQ(vp.digitavel, false);
    // The rates get their open state after the messages, so a refusal leaves this edit without
    // one, although the box above has already been set up.
    EXPECT_FALSE(ap.aberto.has_value());
    ac.numero = Decimal::parse(QStringLiteral("7.6"));
    dialogs.expect(QStringLiteral("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!"));
    // With 7.6 as the COFINS rate the check reaches the values and stops at vc, which is still 0.
    EXPECT_FALSE(ValidarSituacaoTributariaPisCofinsEntrada(QStringLiteral("50"), true, {&ap, &vp, &ac, &vc}, kBanco));
    dialogs.expect(QStringLiteral(
        "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!"));
    EXPECT_FALSE(ValidarSituacaoTributariaPisCofinsEntrada(QStringLiteral("01"), false, {&ap, &vp, &ac, &vc}, kBanco));
}

// The box opens when base and rate are both above zero, and the value then follows the tick:
// 1234.56 at 2.5 % with an unticked box opens the box but keeps the value read-only.
TEST_F(ItemSituacoes, IssReleaseNeedsBaseAndRateAndTheValueFollowsTheBox) {
    const struct {
        const char *base, *aliquota;
        bool ticada, aberta, digitavel;
    } casos[] = {
        {"1234.56", "2.5", true, true, true},
        {"1234.56", "2.5", false, true, false},
        {"1234.56", "0", true, false, false}, // ISS at rate 0 leaves the box unticked
        {"0", "5", true, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.base) + " " + c.aliquota);
        Campo base(c.base), aliquota(c.aliquota), valor("30.86");
        Marca marca(c.ticada);
        // The result is true in all of the cases, also where the box is closed and loses its tick.
        // It does not tell the caller whether the release held; the box does.
        EXPECT_TRUE(HabilitarCampoLiberado(base, aliquota, valor, &marca));
        EXPECT_EQ(marca.aberta, c.aberta);
        EXPECT_EQ(marca.ticada, c.ticada && c.aberta);
        EXPECT_EQ(valor.digitavel, c.digitavel);
    }
    Campo valor;
    Marca ticada(true);
    // This function gets neither base nor rate and just carries the tick over to the value. With a
    // null box it returns true and leaves the value's state unset.
    EXPECT_TRUE(HabilitarCampoPorMarcacao(valor, &ticada));
    EXPECT_EQ(valor.digitavel, true);
    Campo semMarca;
    EXPECT_TRUE(HabilitarCampoPorMarcacao(semMarca, nullptr));
    EXPECT_FALSE(semMarca.digitavel.has_value());
}

TEST_F(ItemSituacoes, CfopOfEntriesAndTheCreditTypesAndBasesItAllows) {
    // Types 101 and 108 and bases 1 and 13 are all registered, but 1102 is linked to type 101 and
    // base 1 alone. Type 108 and base 13 are thus known codes that this CFOP does not allow.
    for (const char* sql : {
             "DELETE FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO IN (1102, 5102)",
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES (1102, "
             "'COMPRA', 'E')",
             "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES (5102, "
             "'VENDA', 'S')",
             "INSERT INTO ZELTA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'ALIQUOTA BASICA "
             "MERCADO INTERNO')",
             "INSERT INTO ZELTA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (108, 'IMPORTACAO')",
             "INSERT INTO ZELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1102, "
             "101)",
             "INSERT INTO ZELTA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO DE BENS "
             "PARA REVENDA')",
             "INSERT INTO ZELTA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (13, 'OUTRAS "
             "OPERACOES')",
             "INSERT INTO ZELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1102, 1)",
         })
        db.exec(QString::fromUtf8(sql));
    // Three answers: 1102 with operation 'E' passes, 5102 with 'S' is refused as not being an
    // entry, and 1999, which is not seeded, is refused as not valid.
    EXPECT_TRUE(ValidarCFOPEntrada(1102, kBanco));
    dialogs.expect(QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! ")).type(ui::mtError);
    EXPECT_FALSE(ValidarCFOPEntrada(5102, kBanco));
    dialogs.expect(QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!"));
    EXPECT_FALSE(ValidarCFOPEntrada(1999, kBanco));

    // Starts with an old text, so the test sees it replaced by the description found.
    QString descricao = QStringLiteral("anterior");
    EXPECT_TRUE(ValidarTipoCreditoCFOP(descricao, 1102, 101, kBanco));
    EXPECT_EQ(descricao, QStringLiteral("ALIQUOTA BASICA MERCADO INTERNO"));
    dialogs.expect(QStringLiteral("Tipo de Crédito não permitido para o CFOP 1102! ")).type(ui::mtError);
    // A refusal empties the description, so no text of an earlier code stays beside a refused one.
    EXPECT_FALSE(ValidarTipoCreditoCFOP(descricao, 1102, 108, kBanco));
    EXPECT_TRUE(descricao.isEmpty());
    EXPECT_TRUE(ValidarBaseCreditoCFOP(descricao, 1102, 1, kBanco));
    EXPECT_EQ(descricao, QStringLiteral("AQUISICAO DE BENS PARA REVENDA"));
    dialogs.expect(QStringLiteral("Base de Crédito não permitido para o CFOP 1102! "));
    EXPECT_FALSE(ValidarBaseCreditoCFOP(descricao, 1102, 13, kBanco));
    EXPECT_TRUE(descricao.isEmpty());
}

// The supplier leads through ID_ENTIDADE to its entity, where TIPO_ENTIDADE 'F' marks a natural
// person. For such a supplier PERMITE_PESSOA_FISICA of the situation decides: 0 for '50', 1 for
// '70'.
TEST_F(ItemSituacoes, NaturalPersonSupplierOnlyWithASituationThatAllowsIt) {
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES (977101, 'JOAO PRODUTOR RURAL', "
             "'F')",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES (977102, 'FRIGORIFICO SA', 'J')",
             "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (97711, 'JOAO "
             "PRODUTOR RURAL', 977101)",
             "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (97712, "
             "'FRIGORIFICO SA', 977102)",
         })
        db.exec(QString::fromUtf8(sql));
    dialogs
        .expect(QStringLiteral(
            "Situação Tributária 50 de Pis/Cofins não permitida para pessoa física!\rVerifique o parâmetro "
            "\"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação Tributária de Pis/Cofins."))
        .kind(ui::DialogKind::MessageBox);
    EXPECT_FALSE(ValidarPisCofinsPessoaFisica(QStringLiteral("50"), 97711, kBanco));
    // The caption is not part of the announced text, so it is read from the last dialog shown,
    // before another one can take that place.
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("..:: Atenção ::.."));
    EXPECT_TRUE(ValidarPisCofinsPessoaFisica(QStringLiteral("70"), 97711, kBanco)); // allowed
    EXPECT_TRUE(ValidarPisCofinsPessoaFisica(QStringLiteral("50"), 97712, kBanco)); // legal person
    EXPECT_TRUE(ValidarPisCofinsPessoaFisica(QStringLiteral("50"), 99999, kBanco)); // unknown supplier
}

// In the first case a reduction of 10 % leaves 900 of 1000, and 12 % of that is 108; the 100 taken
// off give the 12 relieved.
TEST_F(ItemSituacoes, IcmsWithReducedBase) {
    const struct {
        const char *base, *aliquota, *reducao, *icms, *desonerado;
    } casos[] = {
        {"1000", "12", "10", "108", "12"},
        {"2345.67", "17", "33.33", "265.86", "132.91"}, // 1563.858189 x 17 % = 265.8558...; relieved 132.9080...
        {"987.65", "18", "0", "177.78", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base);
        const TIcmsReduzido r = CalcularIcmsComReducao(Decimal::parse(QString::fromLatin1(c.base)),
                                                       Decimal::parse(QString::fromLatin1(c.aliquota)),
                                                       Decimal::parse(QString::fromLatin1(c.reducao)));
        // The two results are rounded to cents separately, so their sum may differ from the
        // rounded whole: 265.86 + 132.91 is 398.77, while 17 % of 2345.67 is 398.7639.
        EXPECT_EQ(r.icms.toString(), QString::fromLatin1(c.icms));
        EXPECT_EQ(r.desonerado.toString(), QString::fromLatin1(c.desonerado));
    }
}

// The widget side: a data-aware rate edit is zeroed through its field and greyed.
TEST_F(ItemSituacoes, TheEditAdapterZeroesTheFieldAndPaintsTheLooks) {
    QLineEdit edit;
    // The text is read the Brazilian way, with a point for thousands and a comma for decimals:
    // 1.234,56 is 1234.56.
    edit.setText(QStringLiteral("1.234,56"));
    TCampoImpostoEdit campo(&edit);
    EXPECT_EQ(campo.valor().toString(), QStringLiteral("1234.56"));
    campo.habilita(false);
    EXPECT_FALSE(edit.isEnabled());
    // Comes after habilita(false), so the adapter has to be able to write the zero into an edit
    // that is already disabled.
    campo.zera();
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    // Read-only and enabled are separate states of a QLineEdit: libera() moves the first together
    // with the background colour, habilita() the second.
    campo.libera(true);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 255, 174));
    campo.libera(false);
    EXPECT_TRUE(edit.isReadOnly());
    QCheckBox caixa;
    caixa.setChecked(true);
    TMarcaCheckBox marca(&caixa);
    EXPECT_TRUE(marca.marcada());
    marca.desmarca();
    marca.habilita(false);
    EXPECT_FALSE(caixa.isChecked());
    EXPECT_FALSE(caixa.isEnabled());
}

} // namespace
} // namespace zelta::test
