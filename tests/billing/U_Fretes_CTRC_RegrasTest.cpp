// Rules of the road freight bills worked out by hand: the commands each
// state offers, the freight value and its double rounding, the totals with
// and without the ICMS, the title data the server receives, the observation
// slices of the printed form and the invoice list of a manifest.
#include "billing/U_Fretes_CTRC_Regras.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using core::Decimal;
using namespace fretectrc;

// Amounts go in as text, so a value such as 264.4316 never passes through binary floating point
// and the checks below can ask for exact equality.
Decimal d(const char* texto) { return Decimal::parse(QString::fromLatin1(texto)); }

// --- Commands -------------------------------------------------------------------------------

struct CasoBotoes {
    // Becomes the suffix of the test name through the lambda at the end of the suite, so it must
    // be unique and hold only letters, digits or underscores, as GoogleTest requires.
    const char* nome;
    EstadoFrete frete;
    // The commands as they stood before the call. EstadoDosBotoes needs them because some
    // combinations leave a command as it was instead of deciding it.
    Botoes antes;
    // Expected flags in the order the cases list them. All are plain bools, so two swapped values
    // still compile. Note that libera and liberar are different commands: liberar is checked
    // against liberarEmissao.
    bool exclui, imprime, visualiza, cancela, libera, manifesto, imprimeManifesto, liberar;
    const char* legenda;
};

class BotoesFrete : public ::testing::TestWithParam<CasoBotoes> {};

// Uses EXPECT throughout, so one run reports each command that differs for a case and not just the
// first.
TEST_P(BotoesFrete, FollowTheStateTheCompanyAndTheEnvironment) {
    const CasoBotoes& c = GetParam();
    const Botoes b = EstadoDosBotoes(c.frete, c.antes);
    EXPECT_EQ(b.exclui, c.exclui);
    EXPECT_EQ(b.imprime, c.imprime);
    EXPECT_EQ(b.visualiza, c.visualiza);
    EXPECT_EQ(b.cancela, c.cancela);
    EXPECT_EQ(b.libera, c.libera);
    EXPECT_EQ(b.manifesto, c.manifesto);
    EXPECT_EQ(b.imprimeManifesto, c.imprimeManifesto);
    EXPECT_EQ(b.liberarEmissao, c.liberar);
    // The captions hold accented letters stored as UTF-8, so fromLatin1, which serves the plain
    // numbers elsewhere, would garble them here. The ampersand is part of the expected caption.
    EXPECT_EQ(b.legendaLiberar, QString::fromUtf8(c.legenda));
}

// Gives every command the same starting value, so a result that differs from it proves the rule
// wrote that flag. CanceladoSemCte starts with all on and must end with exclui off. The caption is
// not set here, so it has to come from EstadoDosBotoes.
Botoes todos(bool v) {
    Botoes b;
    b.exclui = b.imprime = b.visualiza = b.cancela = b.libera = b.manifesto = b.imprimeManifesto = b.liberarEmissao = v;
    return b;
}

// Kept commands are shown by pairs of cases: in test, visualiza goes from off to off and from on
// to on, and in production imprime does the same. The release command is off in just one case, on
// paper with release 1 and situation A; the same pair under CT-e still offers it.
INSTANTIATE_TEST_SUITE_P(
    Casos, BotoesFrete,
    ::testing::Values(
        // Paper form: a pending bill prints and may be deleted; a printed one cancels, returns and has manifests.
        CasoBotoes{"PendenteSemCte",
                   {"P", 0, "D", 0, 0},
                   todos(false),
                   true,
                   true,
                   true,
                   false,
                   false,
                   false,
                   false,
                   true,
                   "Libera&r p/ Emissão"},
        CasoBotoes{"ImpressoSemCte",
                   {"I", 0, "D", 0, 0},
                   todos(false),
                   false,
                   false,
                   true,
                   true,
                   true,
                   true,
                   true,
                   true,
                   "Libera&r p/ Emissão"},
        CasoBotoes{"CanceladoSemCte",
                   {"C", 0, "D", 0, 0},
                   todos(true),
                   false,
                   false,
                   true,
                   false,
                   true,
                   false,
                   false,
                   true,
                   "Libera&r p/ Emissão"},
        // Released and authorised: no way back for change.
        CasoBotoes{"LiberadoAutorizadoSemCte",
                   {"P", 1, "A", 0, 0},
                   todos(false),
                   true,
                   true,
                   true,
                   false,
                   false,
                   false,
                   false,
                   false,
                   "Libera&r p/ Alteração"},
        CasoBotoes{"LiberadoDigitadoSemCte",
                   {"P", 1, "D", 0, 0},
                   todos(false),
                   true,
                   true,
                   true,
                   false,
                   false,
                   false,
                   false,
                   true,
                   "Libera&r p/ Alteração"},
        // CT-e in test: the paper rules, the preview keeps its state, the release always offered.
        CasoBotoes{"ImpressoCteHomologacaoVisualizaDesligado",
                   {"I", 1, "A", 1, 2},
                   todos(false),
                   false,
                   false,
                   false,
                   true,
                   true,
                   true,
                   true,
                   true,
                   "Libera&r p/ Alteração"},
        CasoBotoes{"PendenteCteHomologacaoVisualizaLigado",
                   {"P", 0, "D", 1, 2},
                   todos(true),
                   true,
                   true,
                   true,
                   false,
                   false,
                   false,
                   false,
                   true,
                   "Libera&r p/ Emissão"},
        // CT-e in production: none of the paper commands; print keeps its state.
        CasoBotoes{"PendenteCteProducaoImprimeDesligado",
                   {"P", 0, "D", 1, 1},
                   todos(false),
                   true,
                   false,
                   false,
                   false,
                   false,
                   false,
                   false,
                   true,
                   "Libera&r p/ Emissão"},
        CasoBotoes{"ImpressoCteProducaoImprimeLigado",
                   {"I", 1, "A", 1, 1},
                   todos(true),
                   false,
                   true,
                   false,
                   false,
                   false,
                   false,
                   false,
                   true,
                   "Libera&r p/ Alteração"}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Composition ----------------------------------------------------------------------------

TEST(FreteComposicao, FreightValueRoundsToThreePlacesThenTwoHalvesToEven) {
    // The value is weight times rate divided by 1000, so the rate is per tonne and the weight in
    // kilograms. The row 2.125 tells half-even from half-up, which would give 2.13, while 2.135
    // goes up because 4 is the even digit.
    const struct {
        const char *peso, *tonelada, *valor;
    } casos[] = {
        {"10000.123", "213.50", "2135.03"}, // 2135.0262605 -> 2135.026 -> 2135.03
        {"1000", "1.2346", "1.24"},         // 1.2346 -> 1.235 -> tie to even 1.24 (directly: 1.23)
        {"1000", "2.125", "2.12"},          // a tie at two places goes to the even cent
        {"1000", "2.135", "2.14"},          {"37.5", "0.01", "0"}, // 0.000375 -> 0 at three places
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.peso);
        const auto v = ValorFrete(d(c.peso), d(c.tonelada));
        // Must stop the test on failure, since the next check dereferences the optional. The last
        // row also shows that a product rounding to zero is still a value, unlike a zero operand.
        ASSERT_TRUE(v.has_value());
        // Compares the printed text, so the number of places counts too: a zero has to read "0"
        // and not "0.00".
        EXPECT_EQ(v->toString(), QString::fromLatin1(c.valor));
    }
    // A zero weight or a zero rate means there is nothing to calculate, and the result is empty
    // instead of zero.
    EXPECT_FALSE(ValorFrete(d("0"), d("213.50")).has_value());
    EXPECT_FALSE(ValorFrete(d("10000.123"), d("0")).has_value());
}

TEST(FreteComposicao, TotalAddsTheIcmsOnlyWhenTheTomadorPaysIt) {
    // The first five parts add up to 2213.83. The last is the ICMS, taken as given: 264.4316 is
    // not 12% of that base, so a total that recalculated the tax would show up here.
    const Composicao c{d("2135.03"), d("17.41"), d("9.99"), d("48.37"), d("3.03"), d("264.4316")};
    const Totais sem = CalculaTotal(c, 0);
    EXPECT_EQ(sem.baseCalculo, d("2213.83"));
    EXPECT_EQ(sem.valorTotal, d("2213.83"));
    // The flag 1 adds the tax to the total only: 2213.83 + 264.4316 = 2478.2616, kept at four
    // places. The base stays the same, so the tax never feeds its own base.
    const Totais com = CalculaTotal(c, 1);
    EXPECT_EQ(com.baseCalculo, d("2213.83"));
    EXPECT_EQ(com.valorTotal, d("2478.2616"));
}

TEST(FreteComposicao, IcmsIsBaseTimesRateUnroundedAndNeedsBoth) {
    // 2213.83 x 12 / 100 = 265.6596, with no rounding to cents. Comparing the optional directly
    // makes an empty result fail the check without being dereferenced.
    EXPECT_EQ(ValorIcms(d("2213.83"), d("12")), d("265.6596"));
    EXPECT_EQ(ValorIcms(d("1999.99"), d("7.5")), d("149.99925"));
    EXPECT_FALSE(ValorIcms(d("2213.83"), d("0")).has_value());
    EXPECT_FALSE(ValorIcms(d("0.004"), d("12")).has_value()); // shows "0,00"
    // The base may itself be missing, and the absence carries through to the result.
    EXPECT_FALSE(ValorIcms(std::nullopt, d("12")).has_value());
}

// --- Title data -----------------------------------------------------------------------------

TEST(FreteTitulo, DialogIsDueForAffiliatedOutsidePayerOrConfiguration) {
    // The inner parentheses are needed because the preprocessor would otherwise split the braced
    // list at its commas. The flags are, in order, affiliated, outside payer and configuration.
    EXPECT_FALSE((CasoTitulo{false, false, false}).dialogoDevido());
    EXPECT_TRUE((CasoTitulo{true, false, false}).dialogoDevido());
    EXPECT_TRUE((CasoTitulo{false, true, false}).dialogoDevido());
    EXPECT_TRUE((CasoTitulo{false, false, true}).dialogoDevido());
}

TEST(FreteTitulo, RefusalsOfTheDialogData) {
    const QString naoImpresso = QStringLiteral("\nO frete não será impresso.");
    const QString semObjeto =
        QStringLiteral("Objeto de custo do Titulo a Pagar/Nota Entrada não informado!") + naoImpresso;
    const QString semReceber = QStringLiteral("Dados para o Titulo a Receber não informados!") + naoImpresso;
    DadosTitulo vazio;
    // Holds only the two fields the refusals look at, the payable cost object and the receivable
    // collection kind; the rest may stay empty.
    DadosTitulo completo;
    completo.objetoCusto = QStringLiteral("31");
    completo.especieCobrancaReceber = QStringLiteral("2");
    const struct {
        CasoTitulo caso;
        DadosTitulo dados;
        // Decides whether an affiliated bill needs the cost object: the same empty data are
        // refused with 1 and accepted with 0. For an outside payer it does not matter, as the row
        // with 1 still complains about the receivable.
        int incluiPagar;
        QString recusa;
    } casos[] = {
        {{true, false, false}, vazio, 1, semObjeto},  // affiliated, nature with a payable title
        {{true, false, false}, vazio, 0, QString()},  // affiliated without titles: no receivable needed
        {{true, false, true}, vazio, 0, semReceber},  // affiliated with titles of every bill
        {{false, true, false}, vazio, 1, semReceber}, // outside payer
        {{false, false, true}, completo, 1, QString()}, {{true, false, true}, completo, 1, QString()},
    };
    // An empty text means the data are accepted.
    for (const auto& c : casos) EXPECT_EQ(RecusaDadosTitulo(c.caso, c.dados, c.incluiPagar), c.recusa);
}

TEST(FreteTitulo, ServerArgumentsBySide) {
    // Today is passed in as an argument, so the expected dates do not depend on the clock.
    const QDate hoje(2026, 12, 11);
    DadosTitulo t;
    t.objetoCusto = QStringLiteral("31");
    t.observacao = QStringLiteral("frete coligada");
    t.empenhoPagar = QStringLiteral("4102");
    // Differs from both today and the receivable date, so a swapped or replaced due date is
    // visible in the checks.
    t.vencimentoPagar = QDate(2027, 1, 10);
    t.objetoCustoReceber = QString();
    t.especieCobrancaReceber = QStringLiteral("2");
    t.observacaoReceber = QStringLiteral("receber");
    t.empenhoReceber = QStringLiteral("3101");
    t.vencimentoReceber = QDate(2027, 1, 15);

    // Configuration only: both sides, the payable due date as typed.
    ArgumentosGeraNota g = MontaArgumentosGeraNota({false, false, true}, t, hoje);
    EXPECT_EQ(g.objetoCustoPagar.toInt(), 31);
    EXPECT_EQ(g.empenhoPagar.toInt(), 4102);
    EXPECT_EQ(g.vencimentoPagar.toDate(), QDate(2027, 1, 10));
    EXPECT_EQ(g.observacao.toString(), t.observacao);
    // With the configuration alone the receivable fields get the no-title values although t is
    // filled in: kind 2 becomes 0 and 15 January 2027 becomes today.
    EXPECT_EQ(g.objetoCustoReceber.toInt(), 0);
    EXPECT_EQ(g.especieCobrancaReceber.toInt(), 0);
    EXPECT_EQ(g.vencimentoReceber.toDate(), hoje);

    // Affiliated without the configuration: an incoming note dated today, no receivable.
    ArgumentosGeraNota c = MontaArgumentosGeraNota({true, false, false}, t, hoje);
    // The typed date of 10 January 2027 gives way to today here, while the commitment number 4102
    // is still sent.
    EXPECT_EQ(c.vencimentoPagar.toDate(), hoje);
    EXPECT_EQ(c.empenhoPagar.toInt(), 4102);
    EXPECT_EQ(c.especieCobrancaReceber.toInt(), 0);

    // Outside payer: the receivable only; an empty cost object goes as null.
    ArgumentosGeraNota o = MontaArgumentosGeraNota({false, true, false}, t, hoje);
    EXPECT_EQ(o.objetoCustoPagar.toInt(), 0);
    EXPECT_EQ(o.empenhoPagar.toInt(), 0);
    // The payable note is dropped together with its title, even though t carries one.
    EXPECT_EQ(o.observacao.toString(), QString());
    // Checked with isNull because toInt would also give 0 for a null and could not tell it from
    // the zero used when no title is due.
    EXPECT_TRUE(o.objetoCustoReceber.isNull());
    EXPECT_EQ(o.especieCobrancaReceber.toInt(), 2);
    EXPECT_EQ(o.empenhoReceber.toInt(), 3101);
    EXPECT_EQ(o.vencimentoReceber.toDate(), QDate(2027, 1, 15));

    // None due: the no-title values.
    ArgumentosGeraNota n = MontaArgumentosGeraNota({false, false, false}, t, hoje);
    EXPECT_EQ(n.empenhoPagar.toInt(), 0);
    EXPECT_EQ(n.especieCobrancaReceber.toInt(), 0);
    EXPECT_EQ(n.vencimentoPagar.toDate(), hoje);

    DadosTitulo ruim = t;
    // The third character is the letter O, not a zero. Text that is not a whole number must raise
    // an exception, not travel to the server as 0 or as a shortened number.
    ruim.empenhoPagar = QStringLiteral("41O2");
    EXPECT_THROW(MontaArgumentosGeraNota({false, false, true}, ruim, hoje), Exception);
}

TEST(FreteTitulo, TodayIsAValidDueDate) {
    const QDate hoje(2026, 12, 11);
    EXPECT_TRUE(VencimentoValido(hoje, hoje));
    EXPECT_TRUE(VencimentoValido(hoje.addDays(1), hoje));
    EXPECT_FALSE(VencimentoValido(hoje.addDays(-1), hoje));
    // A date left blank is refused as well, not read as "no due date".
    EXPECT_FALSE(VencimentoValido(QDate(), hoje));
}

// --- Printed form ---------------------------------------------------------------------------

TEST(FreteObservacao, InsuranceDataFollowTheTextWithTheirLabels) {
    DadosObservacao o;
    // Carriage return and line feed are each replaced by one space, which is why two spaces stand
    // between the sentences in the expected text.
    o.observacao = QStringLiteral("CARGA RESFRIADA\r\nNAO EMPILHAR");
    o.rntrc = QStringLiteral("45879632");
    o.seguradora = QStringLiteral("SEGURADORA ALFA");
    // Only blanks, so the policy is left out along with its label.
    o.apolice = QStringLiteral("  ");
    o.averbacao = QStringLiteral("AV-778");
    o.responsavelSeguro = 4;
    // The word SEGURADORA appears twice because the label is followed by a name that begins with
    // the same word. Code 4 is printed as its description, not as a number.
    EXPECT_EQ(TextoObservacao(o),
              QStringLiteral("CARGA RESFRIADA  NAO EMPILHAR RNTRC 45879632 SEGURADORA SEGURADORA ALFA "
                             "AVERBACAO AV-778 RESPONSAVEL SEGURO EMITENTE CTE"));
    o.seguradora.clear();
    // A code without a description drops the whole entry, label included, just as the cleared
    // insurer does.
    o.responsavelSeguro = 9;
    EXPECT_EQ(TextoObservacao(o), QStringLiteral("CARGA RESFRIADA  NAO EMPILHAR RNTRC 45879632 AVERBACAO AV-778"));
}

TEST(FreteObservacao, SlicesOf54Then56AndNothingAfter390) {
    QString texto;
    // Ten characters more than the form holds. The repeating alphabet makes a slice that starts
    // one or two places off differ from the expected one.
    for (int i = 0; i < 400; ++i) texto += QChar(u'A' + i % 26);
    const QStringList f = FatiasObservacao(texto);
    // Seven slices, 54 + 6 x 56 = 390. The size is asserted first because the indexes below rely
    // on it.
    ASSERT_EQ(f.size(), 7);
    EXPECT_EQ(f[0], texto.left(54));
    EXPECT_EQ(f[1], texto.mid(54, 56));
    // The last slice starts at 54 + 5 x 56 = 334 and ends at 390.
    EXPECT_EQ(f[6], texto.mid(334, 56));
    EXPECT_EQ(f.join(QString()), texto.left(390));
}

// --- Manifests and transported invoices -----------------------------------------------------

TEST(FreteManifesto, InvoiceListIsNumbersOnly) {
    // Spaces around a number are accepted, and a repeated number is kept once, at its first
    // position.
    EXPECT_EQ(NumerosManifesto(QStringLiteral("12463, 12462,12463")), (QList<qint64>{12463, 12462}));
    // An empty text is a valid list with no invoices, which is different from the empty optional
    // of a refused text.
    EXPECT_EQ(NumerosManifesto(QString()), QList<qint64>{});
    // One bad item refuses the whole list, with no partial result: hexadecimal, an empty item
    // between commas and a negative number all count as bad.
    for (const char* hostil :
         {"12463) OR (1=1", "12463, 0x10", "1;DELETE FROM ZELTA_MAT.NOTA_SAIDA", "12463,,12462", "-5"})
        EXPECT_FALSE(NumerosManifesto(QString::fromLatin1(hostil)).has_value()) << hostil;
}

TEST(FreteNotas, OneModelPerBill) {
    // The first argument is the model already on the bill. While it is empty, any model may open
    // the list.
    EXPECT_EQ(RecusaModelo(QString(), QStringLiteral("1A")), QString());
    EXPECT_EQ(RecusaModelo(QStringLiteral("55"), QStringLiteral("55")), QString());
    // The message names the model already present, not the one being added: 55 reads as NFe, and
    // below 1A reads as NF Modelo 1A.
    EXPECT_EQ(RecusaModelo(QStringLiteral("55"), QStringLiteral("1A")),
              QStringLiteral(
                  "Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a "
                  "espécie NFe!\nSomente é possível inserir notas com a mesma espécie."));
    EXPECT_TRUE(
        RecusaModelo(QStringLiteral("1A"), QStringLiteral("55")).contains(QStringLiteral("espécie NF Modelo 1A!")));
}

} // namespace
} // namespace zelta::test
