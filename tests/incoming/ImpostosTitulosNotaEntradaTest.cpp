// The taxes tab's CFOP rules and other-tax checks, and the payable titles the
// financial tab adds: the carrier's instalments, stored in one transaction.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/RegrasFinanceirasNota.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

// --- CFOP rules ----------------------------------------------------------------------

TEST(RecusaCfop, StateRulesApplyOnlyToNonFreightNotesOutsideCountry5860) {
    // Each text names the rule the CFOP broke. The cases show the order of choice: a partner in EX
    // is judged as foreign first, and only then is the company's state compared with the
    // partner's.
    const QString dentro = QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
    const QString exterior = QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
    const QString fora = QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
    const struct {
        const char* caso;
        const char* ufEmpresa;
        // "EX" in place of a state marks a partner abroad. With "MS" against "EX" the states
        // differ, yet a DE type is refused with the import text and not with the out-of-state one.
        const char* ufParceiro;
        // DE goes with a partner in the same state, FE with one in another state and EI with one
        // abroad. EI in state is refused just as FE is, so matching states accept DE alone out of
        // the three.
        const char* tipo;
        // A freight note skips the state rules altogether, which is why FE in state and DE from
        // abroad both pass once this is true.
        bool frete;
        int pais;
        // An empty text means the CFOP is accepted, so callers can treat any non-empty result as a
        // refusal to show.
        QString recusa;
    } casos[] = {
        {"in-state CFOP in state", "MS", "MS", "DE", false, 1058, QString()},
        {"out-of-state CFOP in state", "MS", "MS", "FE", false, 1058, dentro},
        {"import CFOP in state", "MS", "MS", "EI", false, 1058, dentro},
        {"out-of-state CFOP out of state", "MS", "SP", "FE", false, 1058, QString()},
        {"in-state CFOP out of state", "MS", "SP", "DE", false, 1058, fora},
        {"import CFOP from abroad", "MS", "EX", "EI", false, 1058, QString()},
        {"in-state CFOP from abroad", "MS", "EX", "DE", false, 1058, exterior},
        {"out-of-state CFOP from abroad", "MS", "EX", "FE", false, 1058, exterior},
        {"freight note takes any CFOP", "MS", "MS", "FE", true, 1058, QString()},
        {"freight note from abroad", "MS", "EX", "DE", true, 1058, QString()},
        {"country 5860 takes any CFOP", "MS", "SP", "DE", false, 5860, QString()},
        {"country 5860 from abroad", "MS", "EX", "FE", false, 5860, QString()},
    };
    // The state and type codes are plain ASCII, so fromLatin1 is enough here, while the refusals
    // carry accents and are kept as QString. The case name is streamed so that a failure tells
    // which row broke.
    for (const auto& c : casos)
        EXPECT_EQ(RecusaCfop(QString::fromLatin1(c.ufEmpresa), QString::fromLatin1(c.ufParceiro), QString::fromLatin1(c.tipo), c.frete,
                             c.pais),
                  c.recusa)
            << c.caso;
}

// Exact halves go to the neighbour whose last digit is even: 0.125 lies between 0.12 and 0.13 and
// gives 0.12, while 0.375 gives 0.38. The sign does not matter, as -0.125 gives -0.12. The ties
// exist only in decimal arithmetic: 1.015 has no exact binary form, so a version based on double
// could not be relied on to see the half and return 1.02.
TEST(ArredondaCentavosPar, HalvesGoToTheEvenCent) {
    const struct {
        const char *valor, *esperado;
    } casos[] = {{"1000.004", "1000.00"}, {"1000.01", "1000.01"}, {"0.125", "0.12"}, {"0.375", "0.38"},
                 {"2.5", "2.5"},         {"-0.125", "-0.12"},    {"1.005", "1.00"},  {"1.015", "1.02"}};
    // Both sides are parsed as Decimal, so the comparison is exact, with no tolerance that could
    // hide a cent rounded the wrong way.
    for (const auto& c : casos)
        EXPECT_EQ(ArredondaCentavosPar(core::Decimal::parse(QString::fromLatin1(c.valor))),
                  core::Decimal::parse(QString::fromLatin1(c.esperado)))
            << c.valor;
}

// --- Instalment split ------------------------------------------------------------------

TEST(DivideParcelas, SharesAddUpToWhatIsOwedWithTheDifferenceOnTheLast) {
    const struct {
        const char* caso;
        // The amount to split is restante less retido. For 100.01 less 5.00 that is 95.01: 30% is
        // 28.503, rounded to 28.50 twice, and the last instalment takes 95.01 - 57.00 = 38.01.
        const char *restante, *retido;
        // There is one expected instalment for each percentage, in the same order. Order counts
        // because the last one absorbs the rounding: half of 2.03 is 1.015, which rounds to 1.02,
        // and leaves 1.01 for the second.
        std::vector<const char*> percentuais, parcelas;
    } casos[] = {
        {"30/30/40 on 100.01", "100.01", "0", {"30", "30", "40"}, {"30.00", "30.00", "40.01"}},
        // The retained taxes come off once, not from every instalment.
        {"30/30/40 on 100.01 less 5.00", "100.01", "5.00", {"30", "30", "40"}, {"28.50", "28.50", "38.01"}},
        {"thirds of 100", "100", "0", {"33.3333", "33.3333", "33.3334"}, {"33.33", "33.33", "33.34"}},
        {"one instalment", "1850", "27.75", {"100"}, {"1822.25"}},
        // A half cent goes to the even cent, the rest to the other instalment.
        {"halves of 2.03", "2.03", "0", {"50", "50"}, {"1.02", "1.01"}},
        {"halves of 0.25", "0.25", "0", {"50", "50"}, {"0.12", "0.13"}},
        {"thirds of 100.00 by a third each", "100.00", "0", {"33.333333", "33.333333", "33.333334"},
         {"33.33", "33.33", "33.34"}},
        {"100.10 + 0.30 less 0.40 in two", "100.40", "0.40", {"50", "50"}, {"50.00", "50.00"}},
    };
    // Amounts are written as text and parsed, so no case passes through a double before it reaches
    // the split.
    const auto D = [](const char* t) { return core::Decimal::parse(QString::fromLatin1(t)); };
    for (const auto& c : casos) {
        QList<core::Decimal> percentuais;
        for (const char* p : c.percentuais) percentuais.append(D(p));
        const QList<core::Decimal> parcelas = DivideParcelas(D(c.restante), D(c.retido), percentuais);
        // This has to stop the test on a mismatch, because the loop below runs over the result's
        // size and uses the same index in the expected list; a longer result would read past its
        // end.
        ASSERT_EQ(parcelas.size(), qsizetype(c.parcelas.size())) << c.caso;
        for (qsizetype i = 0; i < parcelas.size(); ++i)
            EXPECT_EQ(parcelas[i], D(c.parcelas[std::size_t(i)])) << c.caso << " #" << i;
        // This is the rule the titles depend on: whatever the rounding did, the instalments add up
        // to exactly what is owed after the retained taxes. Thirds of 100 come to 33.33 + 33.33 +
        // 33.34 = 100.00.
        EXPECT_EQ(core::Decimal::sum(parcelas), D(c.restante) - D(c.retido)) << c.caso;
    }
}

// Adds CFOP 2101, of type FE, to the base data. The supplier of note 110001 is in the plant's
// state, so 2101 is a CFOP that exists but is refused there, which is a different case from an
// unknown code.
class ImpostosNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        // The description has accented letters, so the literal is decoded as UTF-8; reading it as
        // Latin-1 would turn each accented letter into two characters.
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO, NOME, TIPO_NATUREZA) "
                 "VALUES (2101, 'Compra para industrialização', 'COMPRA INTERESTADUAL', 'FE')",
             })
            db.exec(QString::fromUtf8(sql));
    }
};

// --- CFOP field ---------------------------------------------------------------------------

TEST_F(ImpostosNotaEntrada, CfopExit_UnknownOrWrongStateIsRefusedAndFlagged) {
    // altera opens the detail window on the given note and hands the test the window and the
    // note's query. The three exits share one window, so state left by one step is still there for
    // the next.
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // A Qt combo box takes setEditText only while it has a line edit, so it must be editable
        // before a code is put in.
        d.Edit1->setEditable(true);
        d.Edit1->setEditText(QStringLiteral("0"));
        // The flag is cleared before each exit. Otherwise a true left by the previous refusal
        // would make the next check pass without the handler having set anything.
        d.encontrouDivergencia = false;
        // The expected message is registered before the action that shows it, and verify
        // afterwards confirms that it came up. Every dialog check here keeps this order.
        dialogs.expect(QStringLiteral("CFOP inexistente !"));
        d.Edit1Exit(d.Edit1);
        dialogs.verify();
        // An unknown CFOP also disables the button, because there is no operation to process. The
        // wrong-state refusal further down differs: it raises the same flag but leaves the button
        // enabled.
        EXPECT_FALSE(d.b_gera_tributacao->isEnabled());
        EXPECT_TRUE(d.encontrouDivergencia);

        // The salt supplier is in the plant's state.
        d.encontrouDivergencia = false;
        // 2101 is of type FE while company and supplier share a state, so the same-state rule asks
        // for DE and the refusal is the "Dentro do Estado" text.
        d.Edit1->setEditText(QStringLiteral("2101"));
        dialogs.expect(QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"));
        d.Edit1Exit(d.Edit1);
        dialogs.verify();
        EXPECT_TRUE(d.encontrouDivergencia);
        EXPECT_TRUE(d.b_gera_tributacao->isEnabled());

        // 1101 is accepted: the flag stays false, the label shows the operation's name and the
        // taxation grid is opened. No message is registered for this exit.
        d.encontrouDivergencia = false;
        d.Edit1->setEditText(QStringLiteral("1101"));
        d.Edit1Exit(d.Edit1);
        EXPECT_FALSE(d.encontrouDivergencia);
        EXPECT_EQ(d.Label32->text(), QStringLiteral("COMPRA PARA INDUSTRIALIZACAO"));
        EXPECT_TRUE(d.Q_Grid_Tributacao.active());
    });
}

// When the note has a taxation row, its CFOP replaces what was typed and goes through the same
// checks as a manual exit. Without a row the typed text stays and decides whether the button is
// enabled.
TEST_F(ImpostosNotaEntrada, RefreshGrids_TakesTheFirstRowsCfopThroughTheCfopChecks) {
    const QString dentro = QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
    const struct {
        const char* caso;
        int cfop;  // of the note's one ICMS row; 0: no taxation
        // The typed "0" would be refused as unknown if it were checked itself. In the third case
        // the row's 1101 takes its place first, so no message is expected.
        const char* digitado;
        const char* campo;
        // processar is the expected state of b_gera_tributacao and divergencia that of
        // encontrouDivergencia. They are independent: 2101 exists, so the button is enabled, yet
        // it breaks the state rule, so the flag is set too. An empty field gives false for both.
        bool processar, divergencia;
        int avisos;  // the exit runs twice once the field holds the row's CFOP
    } casos[] = {
        {"no taxation, nothing typed", 0, "", "", false, false, 0},
        {"no taxation, a CFOP typed", 0, "1101", "1101", true, false, 0},
        {"in-state CFOP replaces the typed 0", 1101, "0", "1101", true, false, 0},
        {"out-of-state CFOP on an in-state note", 2101, "", "2101", true, true, 2},
    };
    for (const auto& c : casos) {
        // The cases share one database, so the note's taxation rows are removed first; a row left
        // from the case before would supply its CFOP to the next.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
        // cfop 0 inserts nothing, which gives the "no taxation" cases. The other values become the
        // note's single row, so there is no doubt which row comes first.
        if (c.cfop != 0)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                   "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                                   "IMPOSTO_CREDITADO, ORIGEM) VALUES (900701, 110001, 1, 1, %1, 4375, 12, 525, 'A')")
                        .arg(c.cfop));
        altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            d.Edit1->setEditText(QString::fromLatin1(c.digitado));
            d.encontrouDivergencia = false;
            // Each expect answers one showing, so a message that appears twice has to be
            // registered twice. With 2101 the two exits give two identical refusals.
            for (int i = 0; i < c.avisos; ++i) dialogs.expect(dentro);
            d.AtualizaGridsTributacao();
            dialogs.verify();
            // The field is compared after the refresh, so this tells whether the row's CFOP
            // replaced the typed text ("0" became "1101") or the text was left alone ("1101" with
            // no rows).
            EXPECT_EQ(d.Edit1->currentText(), QString::fromLatin1(c.campo)) << c.caso;
            EXPECT_EQ(d.b_gera_tributacao->isEnabled(), c.processar) << c.caso;
            EXPECT_EQ(d.encontrouDivergencia, c.divergencia) << c.caso;
            EXPECT_TRUE(d.Q_Grid_Tributacao.active() && d.Q_Outra_Tributacao.active()) << c.caso;
            // The grid holds exactly the inserted row, or none. The line before requires both
            // queries to be open even then, so an empty grid is an open query without rows and not
            // a closed one.
            EXPECT_EQ(d.Q_Grid_Tributacao.rowCount(), c.cfop != 0 ? 1 : 0) << c.caso;
        });
    }
}

// The grid keeps two filters: the withheld income tax is left out on both notes, and ISS is left
// out only on the freight one. The same three types are inserted on each note so that only the
// kind of note can explain the difference.
TEST_F(ImpostosNotaEntrada, TaxationGrid_HoldsItsOwnTaxTypesAndLeavesIssOffFreightNotes) {
    // ICMS, ISS and the income tax withheld, each on the goods note and on the freight CT-e (still open, so listed).
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    // The key is raised before use, so the six rows take 900801 to 900806, three for each note.
    int id = 900800;
    for (int nota : {110001, 110004})
        for (int tipo : {1, 11, 20})
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                   "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                                   "IMPOSTO_CREDITADO, ORIGEM) VALUES (%1, %2, %3, 1, 1101, 100, 1, 1, 'M')")
                        .arg(++id)
                        .arg(nota)
                        .arg(tipo));
    const struct {
        int nota;
        // The whole list is compared, so the order of the rows and the absence of extra ones are
        // checked along with the names.
        QStringList tipos;
    } casos[] = {{110001, {QStringLiteral("ICMS"), QStringLiteral("ISS")}}, {110004, {QStringLiteral("ICMS")}}};
    for (const auto& c : casos)
        altera(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            d.abreGridTributacao();
            QStringList tipos;
            // atRow runs the reader with the query placed on row i, so the type is read for each
            // row and not just for the current one.
            for (int i = 0; i < d.Q_Grid_Tributacao.rowCount(); ++i)
                tipos << d.Q_Grid_Tributacao.atRow(i, [&] { return d.Q_Grid_Tributacao.fieldByName("TIPO_IMPOSTO").asString(); });
            EXPECT_EQ(tipos, c.tipos) << c.nota;
        });
}

// --- Other taxes ----------------------------------------------------------------------------

TEST_F(ImpostosNotaEntrada, OtherTax_TypeWithholdingCodeAndBaseAreChecked) {
    // The total is set to a round 1000.00, the figure the base checks below compare against.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 1000.00 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // With PERMITIR_TODAS_CATEGORIAS at 0, type 30 is accepted only for entry categories listed
    // for it. None is listed yet, so its first attempt below is refused.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE, "
                           "PERMITIR_TODAS_CATEGORIAS) VALUES (30, 'CSLL RETIDA', 1, 1, 0)"));
    // The type must also belong to the country. Both refusals use the same text, so without this
    // row type 30 would be refused by the country check and the category check would go untested.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1058, 30)"));
    using Linha = TF_Nota_Entrada_Detalhe_Novo::OutraTributacao;
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // The line is taken by value because the validation writes its results into it, such as
        // zeraDestacado and idTipoRetencaoIrrf. A refusal must both show its text and throw Abort,
        // which is what stops the caller from saving.
        const auto recusa = [&](Linha linha, const QString& mensagem) {
            dialogs.expect(mensagem);
            EXPECT_THROW(d.ValidaOutraTributacao(linha), Abort) << mensagem.toStdString();
            dialogs.verify();
        };
        // Not an entry tax of the country; then one restricted to categories that do not list the note's.
        recusa(Linha{99, 10}, QStringLiteral("Tipo imposto inválido !"));
        recusa(Linha{30, 10}, QStringLiteral("Tipo imposto inválido !"));
        // The 1101 here is the key of the note's entry category and not the CFOP with the same
        // number. Once it is listed, the very line refused just before is accepted.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (CODIGO_TIPO_IMPOSTO, SEQUENCIAL_CATEGORIA_ENTRADA) "
                               "VALUES (30, 1101)"));
        Linha csll{30, 10};
        d.ValidaOutraTributacao(csll);
        EXPECT_TRUE(csll.zeraDestacado);  // withheld at source: never highlighted

        // The withholding code is demanded only when the line says so: type 20 without a code is
        // refused here, but the base checks below accept it without one because
        // exigeCodigoRetencao is left unset.
        Linha semCodigo{20, 10};
        semCodigo.exigeCodigoRetencao = true;
        recusa(semCodigo, QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."));
        // The code has to be allowed for the tax type as well as exist: 8045 is refused for type
        // 30 and accepted for type 20, where the validation also fills in the key it found.
        recusa(Linha{30, 10, QStringLiteral("8045")},
               QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!"));
        Linha irrf{20, 10, QStringLiteral("8045")};
        d.ValidaOutraTributacao(irrf);
        EXPECT_EQ(irrf.idTipoRetencaoIrrf.toInt(), 1101);

        // Base against the total, both rounded to cents (halves to even).
        Linha base{20, core::Decimal::parse(QStringLiteral("1000.004"))};
        // 1000.004 rounds to 1000.00, which equals the total and therefore passes. The line
        // carries no withholding code, so the key it would have looked up stays null.
        d.ValidaOutraTributacao(base);
        EXPECT_TRUE(base.idTipoRetencaoIrrf.isNull());
        // One cent more is enough to be refused, as 1000.01 is above 1000.00 after rounding. The
        // message shows both rounded amounts with a decimal comma.
        recusa(Linha{20, core::Decimal::parse(QStringLiteral("1000.01"))}, QStringLiteral("ATENÇÃO: a base de cálculo informada (1000,01) está maior que o total da nota (1000,00)"));
        // A cumulative base may exceed the note.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.TIPO_IMPOSTO SET BASE_CALCULO_CUMULATIVA = 1 WHERE CODIGO_TIPO_IMPOSTO = 20"));
        // 5000 is five times the note's total and would be refused a moment earlier; with the
        // cumulative flag on type 20 the comparison with the total no longer applies.
        Linha cumulativa{20, 5000};
        d.ValidaOutraTributacao(cumulativa);
    });
}

// The check returns false, after telling the user which tax is at fault, when a retained tax on
// the note generates titles but lacks the settings to do so. A tax that generates no titles needs
// no settings.
TEST_F(ImpostosNotaEntrada, RetainedTaxWithoutTitleSettingsBlocksTitles) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // The demo's income tax does not generate titles.
        EXPECT_TRUE(d.Valida_GeracaoTitPagar_ImpostosRetidos(110004));
        // GERA_TITULO_PAGAR is what brings type 31 under the check. No title settings are inserted
        // for it, so it is the one the message has to name.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, RETENCAO_FONTE, "
                               "GERA_TITULO_PAGAR) VALUES (31, 'PIS RETIDO', 1, 1, 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO, ORIGEM) VALUES (900101, 110004, 31, 1, 12.03, 'M')"));
        // The message lists the type as code and description after a carriage return, so the
        // separators are part of the text that must match.
        dialogs.expect(QStringLiteral("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\r"
                                      "Tipo Imposto: \r31-PIS RETIDO"));
        EXPECT_FALSE(d.Valida_GeracaoTitPagar_ImpostosRetidos(110004));
        dialogs.verify();
        // INSS has its settings for company 10.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.TRIBUTACAO_ENTRADA SET CODIGO_TIPO_IMPOSTO = 21 WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 900101"));
        // Only the tax type of the same row was changed, so passing now shows that the missing
        // settings caused the refusal and not the row or its amount.
        EXPECT_TRUE(d.Valida_GeracaoTitPagar_ImpostosRetidos(110004));
    });
}

// --- Payable titles -------------------------------------------------------------------------

class TitulosNotaEntrada : public DetalheAberto {
protected:
    using DetalheAberto::DetalheAberto;
    void SetUp() override {
        DetalheAberto::SetUp();
        // The freight CT-e still open, so titles may be added.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    }
    // One arg call fills both %1 markers, keeping the note's total and its product total equal.
    // The value is written with two decimals and a point, as SQL expects, whatever the user's
    // locale is.
    void total(double valor) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = %1, TOTAL_PRODUTOS = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = 110004")
                    .arg(valor, 0, 'f', 2));
    }
    // Row 110401 holds the note's retained tax. A test that does not call this works with the
    // 27.75 already there, which is why 1822.25 and 72.25 are expected further down.
    void retido(double valor) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.TRIBUTACAO_ENTRADA SET IMPOSTO_CREDITADO = %1 WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = 110401")
                    .arg(valor, 0, 'f', 2));
    }
    // Clicks "Adiciona" on the financial tab.
    void adiciona(TF_Nota_Entrada_Detalhe_Novo& d) {
        // The tab comes first, as in real use, and the button is then forced on because the click
        // handler does nothing while its button is disabled. Refusals that throw Abort pass
        // through here to the caller.
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        d.b_add_vencimentoClick(d.b_add_vencimento);
    }
    // Reads the stored titles with its own query and not through the window's. Ordering by due
    // date makes position i the instalment number, so the list can be compared directly with the
    // expected split.
    QList<double> valores() {
        QList<double> v;
        db::Query q(DataBaseName());
        q.open(QStringLiteral("SELECT VALOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004 "
                              "ORDER BY DATA_VENCIMENTO"));
        for (q.first(); !q.eof(); q.next()) v.append(q.fieldByName("VALOR").asFloat());
        return v;
    }
    // Counts titles that carry the note's key themselves. A title tied to the note only through
    // VENCIMENTOS_NOTA is not counted, so the refusal tests can insert one and still expect 0.
    int titulos() { return conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004")); }
};

// Runs the split through the window and then checks the stored rows. The two cases use the same
// 100.01 with and without 5.00 retained, so the retained tax is seen to come off once and not from
// each instalment.
TEST_F(TitulosNotaEntrada, CarrierRule_SplitsWhatIsOwedOnceAndApprovesOnlyTheFirst) {
    const struct {
        double retido;
        QList<double> parcelas;
    } casos[] = {{0, {30.00, 30.00, 40.01}}, {5.00, {28.50, 28.50, 38.01}}};
    for (const auto& c : casos) {
        // Titles generated for the previous case would count as already covering the note, so they
        // are removed before the next one.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
        total(100.01);
        retido(c.retido);
        altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            adiciona(d);
            EXPECT_EQ(d.flag, QStringLiteral("Adiciona"));
            EXPECT_EQ(valores(), c.parcelas) << c.retido;
            // The window's own grid must show the three new titles without being reopened by the
            // user.
            EXPECT_EQ(d.Q_Titulo_Pagar.rowCount(), 3);
            if (c.retido > 0) guardaImagem(d, QStringLiteral("nota_entrada_financeiro_parcelas.png"));
        });
        db::Query q(DataBaseName());
        // The window is closed by now, so this reads what was really stored. DIAS is the distance
        // between due and issue dates, which keeps the check independent of the day the test runs.
        q.open(QStringLiteral("SELECT SITUACAO_APROVACAO, ORIGEM, CODIGO_FORNECEDOR, DATA_VENCIMENTO - DATA_EMISSAO DIAS, NUMERO_TITULO, "
                              "SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPRESA_LOCAL, NUMERO_TITULO_BANCO "
                              "FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004 ORDER BY DATA_VENCIMENTO"));
        // With several instalments the first is stored as approved and the others as not. The
        // single-instalment test below shows that being first is not enough on its own.
        const char* aprovacao[] = {"A", "N", "N"};
        const int dias[] = {30, 60, 90};
        const char* numeros[] = {"3318/1", "3318/2", "3318/3"};
        int i = 0;
        for (q.first(); !q.eof(); q.next(), ++i) {
            EXPECT_EQ(q.fieldByName("SITUACAO_APROVACAO").asString(), QLatin1String(aprovacao[i])) << i;
            EXPECT_EQ(q.fieldByName("ORIGEM").asString(), QStringLiteral("M"));
            EXPECT_EQ(q.fieldByName("CODIGO_FORNECEDOR").asInteger(), 11104);
            EXPECT_EQ(q.fieldByName("DIAS").asInteger(), dias[i]);
            EXPECT_EQ(q.fieldByName("NUMERO_TITULO").asString(), QLatin1String(numeros[i]));
            EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger(), 10);
            EXPECT_EQ(q.fieldByName("NUMERO_TITULO_BANCO").asString(), QStringLiteral("."));
        }
        // Without this count an empty result would skip the loop and the test would pass with
        // nothing checked.
        EXPECT_EQ(i, 3);
    }
}

// A lone instalment is also the first one, yet it must not be approved; automatic approval needs
// more instalments after it.
TEST_F(TitulosNotaEntrada, CarrierRule_SingleInstalmentIsNotApproved) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS WHERE NUMERO > 1"));
    // The remaining instalment must carry the whole percentage, since the other two, which made up
    // the rest, have just been deleted.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS SET PERCENTUAL = 100 WHERE NUMERO = 1"));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) { adiciona(d); });
    // The note keeps the amounts it came with: 1850 less 27.75 retained is 1822.25, as in the "one
    // instalment" case of the split.
    EXPECT_EQ(valores(), (QList<double>{1822.25}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004 "
                                   "AND SITUACAO_APROVACAO = 'A'")),
              0);
}

// The instalments are stored in one transaction, so a failure on the third must take the first two
// with it.
TEST_F(TitulosNotaEntrada, CarrierRule_AFailingInstalmentLeavesNone) {
    // The key the third instalment would take is already used.
    const int proxima = db.value(QStringLiteral("SELECT ZELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL")).toInt();
    // NEXTVAL has used up proxima, so the three instalments take proxima + 1, + 2 and + 3, and the
    // last one collides. The blocking title has no note, so titulos does not count it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
                           "VALUES (%1, 10, 'OUTRO', 1)")
                .arg(proxima + 3));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        EXPECT_ANY_THROW(adiciona(d));
        // Counted while the window is still open: the first two inserts must already be undone
        // when the exception arrives. The count after closing shows that closing did not store
        // them either.
        EXPECT_EQ(titulos(), 0);
    });
    EXPECT_EQ(titulos(), 0);
}

// The refusals behave in two ways. A zero total and an excess only show their message and return,
// while the species check also throws Abort. In all of them no title is stored.
TEST_F(TitulosNotaEntrada, Refusals_ZeroTotalLinkedAboveTotalSpeciesAndCustomer) {
    total(0);
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expect(QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
        adiciona(d);
        dialogs.verify();
    });
    EXPECT_EQ(titulos(), 0);

    total(100);
    // The linked title has no note key of its own; only the VENCIMENTOS_NOTA row ties it to the
    // note. Its 150 against a total of 100 is what triggers the refusal.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, ORIGEM) "
                           "VALUES (900201, 10, 'AD-1', 150, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, "
                           "VALOR_PAGO) VALUES (110004, 900201, 11104, 150)"));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expect(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"));
        adiciona(d);
        dialogs.verify();
    });
    EXPECT_EQ(titulos(), 0);

    // Linked exactly what is owed less the retained tax: nothing to generate, nothing shown.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.VENCIMENTOS_NOTA SET VALOR_PAGO = 72.25 WHERE SEQUENCIAL_TITULO_PAGAR = 900201"));
    // 100.00 less 27.75 retained is 72.25, which the linked amount now equals. Nothing is left to
    // split, and no message is registered.
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) { adiciona(d); });
    EXPECT_EQ(titulos(), 0);

    // The link has to go first, or nothing would be owed and the click would end before it had a
    // title whose species could be refused.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.VENCIMENTOS_NOTA"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 1105"));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expect(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
        // The permission is checked before anything is written, and Abort ends the click, so the
        // count below is still 0.
        EXPECT_THROW(adiciona(d), Abort);
        dialogs.verify();
    });
    EXPECT_EQ(titulos(), 0);
}

// The total here is derived by the window from its parts and not set by SQL, so it checks that
// 100.10 + 0.30 equals the advance of 100.40 to the cent. A sum off by a fraction would make the
// advance look larger than the note.
TEST_F(TitulosNotaEntrada, Advance_CoveringTheExactTotalIsNotTakenForMore) {
    // Products 100,10 and freight 0,30 make 100,40 to the cent; an advance of
    // 100,40 covers the note: it is not above the total, nothing is left to add.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 100.10, FRETE = 0.30, DESCONTOS = 0, "
                       "DESPESAS_ACESSORIAS = 0, VALOR_IPI = 0, SUBSTITUICAO_ICMS = 0, VALOR_SERVICO = 0 "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, ORIGEM) "
        "VALUES (900201, 10, 'AD-1', 100.40, 'A')"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, "
        "VALOR_PAGO) VALUES (110004, 900201, 11104, 100.40)"));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // The note may already be in edit mode when the window opens, so edit is called only when
        // needed; the recalculation writes to the record and requires that state.
        if (n.state() != db::State::Edit) n.edit();
        // Leaving the field recalculates VALOR_TOTAL from the parts set above, which the next
        // check reads back from the record.
        d.DBEdit7Exit(d.DBEdit7);
        EXPECT_EQ(n.fieldByName("VALOR_TOTAL").asDecimal(),
                  core::Decimal::parse(QStringLiteral("100.40")));
        // This text is for titles equal to the full total, unlike the "superior" one for an
        // excess. Covering only the total less the retained tax, as the 72.25 case does, shows no
        // message.
        dialogs.expect(QStringLiteral(
            "Atenção! Não é possível adicionar título, pois os títulos da nota já somam o valor total da nota!"));
        adiciona(d);
        dialogs.verify();
    });
    EXPECT_EQ(titulos(), 0);
}

// On a note under the carrier rule the instalments belong together, so one removal clears them
// all. The advance existed before the note, so it loses its link and is not deleted.
TEST_F(TitulosNotaEntrada, Remove_OnACarrierRuleNoteAllTitlesGoAndAdvancesAreOnlyUnlinked) {
    total(100.01);
    retido(0);
    // The advance carries the note's key and also has a VENCIMENTOS_NOTA row. Removal must undo
    // both ties, and the two checks at the end look at one each.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                           "VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_VENCIMENTO) VALUES (900301, 10, 11104, 'AD-9', 10, 'A', 110004, SYSDATE + 200)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, "
                           "VALOR_PAGO) VALUES (110004, 900301, 11104, 10)"));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        // With 10 already covered, 90.01 is left to split, 27.00 + 27.00 + 36.01 by the same
        // percentages. Only the number of titles is checked here.
        adiciona(d);
        // What the advance did not cover, in three instalments, plus the advance itself.
        EXPECT_EQ(titulos(), 4);
        d.Q_Titulo_Pagar.first();
        d.b_exclui_vencimento->setEnabled(true);
        // One click, with a single title selected and no question registered, removes all four
        // from the note.
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        EXPECT_EQ(titulos(), 0);
        EXPECT_TRUE(d.Q_Titulo_Pagar.isEmpty());
    });
    // The advance stays, free of the note.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 900301 "
                                   "AND SEQUENCIAL_NOTA_ENTRADA IS NULL")),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.VENCIMENTOS_NOTA")), 0);
}

// Unlinking touches a title that is not the note's own, so it asks first. Answering no must leave
// both ties in place, and answering yes removes them but keeps the title.
TEST_F(TitulosNotaEntrada, Remove_AnAdvanceIsUnlinkedOnlyWhenConfirmed) {
    // With this setting off, the removal acts on the selected title and asks, where the
    // carrier-rule test cleared the whole note in one click.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET UTILIZA_FECHAMENTO_FIN_FRETE = 0"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                           "VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA) VALUES (900301, 10, 11104, 'AD-9', 10, 'A', 110004)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, "
                           "VALOR_PAGO) VALUES (110004, 900301, 11104, 10)"));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        // The query is opened for the note by hand, so the advance, its only title, is the current
        // row when the button is clicked.
        d.Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110004}});
        const QString pergunta = QStringLiteral("Deseja DESVINCULAR o título de adiantamento da Nota?");
        dialogs.expect(pergunta, ui::mrNo);
        d.b_exclui_vencimento->setEnabled(true);
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_EQ(titulos(), 1);
        dialogs.expect(pergunta, ui::mrYes);
        // The button is enabled again before the second click, since a disabled one would make the
        // handler return without asking and verify would fail.
        d.b_exclui_vencimento->setEnabled(true);
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        dialogs.verify();
        EXPECT_EQ(titulos(), 0);
    });
    // Counting by key and not by note shows that the advance itself survived; titulos already went
    // to 0 because its note key was cleared.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 900301")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.VENCIMENTOS_NOTA")), 0);
}

// The question appears only because the company now uses compensation and the carrier has an open
// receivable. Either answer lets the titles be generated; only yes opens the window to pick
// receivables.
TEST_F(TitulosNotaEntrada, Compensation_TickedReceivablesAreTiedToTheGeneratedTitle) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (10, 1)"));
    const QString pergunta = QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?");
    // Declined: titles are generated and nothing is compensated.
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expect(pergunta, ui::mrNo);
        adiciona(d);
        dialogs.verify();
    });
    EXPECT_EQ(titulos(), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO")), 0);

    // The three titles from the declined run already cover the note, so they are removed to give
    // the second run something to generate.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expect(pergunta, ui::mrYes);
        // The picking window opens from inside the click, so the steps to take in it must be
        // registered before adiciona is called. The receivables are ticked first and then added,
        // which closes the choice.
        runner.expectForm<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>([](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("Adicionar Títulos a Receber"));
            EXPECT_EQ(f.Q_Titulo_Compensacao.rowCount(), 1);  // the carrier's duplicate
            f.b_MarcarTodosClick(f.b_MarcarTodos);
            f.btnAdicionaClick(f.btnAdiciona);
        });
        adiciona(d);
        dialogs.verify();
    });
    runner.verify();
    EXPECT_EQ(titulos(), 3);
    // The keys come from a sequence, so the highest one is the last instalment written. The ticked
    // receivable is tied to that title, and the check below requires exactly one such row.
    const int ultimo = conta(QStringLiteral("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 110004 "
                                   "AND SEQUENCIAL_TITULO_RECEBER = 1104001 AND SEQUENCIAL_TITULO_PAGAR = %1")
                        .arg(ultimo)),
              1);
}

// Two clerks on one database file: after the first ticked a receivable to
// compensate, and before its payable titles are written, the other undoes
// that compensation or ties it to another title. The first clerk's titles
// are written, the compensation is not put over the other's, and he is told.
class TitulosDuasEstacoes : private ArquivoCompartilhado, public TitulosNotaEntrada {
protected:
    // Base classes are built in the order they are listed, so ArquivoCompartilhado comes first and
    // its arquivo can already be opened when the connection is passed to the second base. Swapping
    // the bases would use it before it exists.
    TitulosDuasEstacoes() : TitulosNotaEntrada(arquivo.open()) {}
    // The other clerk's connection to the same file. As a member it is destroyed before the base
    // classes, so it is gone before the shared file is.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

// The change is made between ticking the receivables and writing the titles, and is done once by
// deleting the rows and once by tying them to another title. In both cases the later write must
// notice that the rows are no longer as it left them.
TEST_F(TitulosDuasEstacoes, Compensation_UndoneOrTiedMeanwhileIsNotOverwritten) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (10, 1)"));
    const struct {
        const char* nome;
        const char* outro;
        const char* depois; // the note's compensation rows: receivable|payable
    } casos[] = {
        {"desfeita", "DELETE FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 110004", ""},
        {"ligada a outro titulo", "UPDATE ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO SET SEQUENCIAL_TITULO_PAGAR = 900301 "
                                  " WHERE SEQUENCIAL_NOTA_ENTRADA = 110004", "1104001|900301"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Titles are kept even when the compensation is refused, so the first case leaves three
        // behind, along with whatever compensation rows remain. Both tables are emptied for the
        // second.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO"));
        altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            dialogs.expect(QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"), ui::mrYes);
            runner.expectForm<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>([&](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& f) {
                f.b_MarcarTodosClick(f.b_MarcarTodos);
                f.btnAdicionaClick(f.btnAdiciona);
                // Runs after the first clerk's choice was added but before adiciona goes on to
                // write the titles. The other connection has to see the ticked rows for its change
                // to have any effect, as the expected "1104001|900301" confirms.
                outro->execute(QString::fromLatin1(c.outro));
            });
            // The text of the exception matters as much as its type, so it is caught by hand.
            // Reaching ADD_FAILURE means that the change by the other clerk went unnoticed.
            try {
                adiciona(d);
                ADD_FAILURE() << "the compensation was tied over the other clerk's change";
            } catch (const Exception& e) {
                // Only the start of the message is compared, so whatever follows it is free to
                // vary.
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Os títulos a receber escolhidos para compensação foram "
                                                                  "alterados por outro usuário")))
                    << e.message().toStdString();
            }
            dialogs.verify();
            // The error comes after the titles were stored, so the window must not leave a
            // transaction open when it reports it.
            EXPECT_FALSE(db.connection().inTransaction());
        });
        runner.verify();
        // This differs from a failing instalment, which leaves none: the titles are stored in
        // full, and only tying the receivables to them is given up.
        EXPECT_EQ(titulos(), 3) << "the titles are kept";
        // render joins the columns with a bar and gives an empty text for no rows, so an undone
        // compensation must stay undone and a row tied to 900301 must keep that title.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR FROM "
                                                "ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"))),
                  QString::fromLatin1(c.depois));
    }
}

TEST_F(TitulosNotaEntrada, CompensatedTab_ShownOnlyWhenTheCompanyCompensatesAndTheNoteIsNoReturn) {
    // The row is inserted with compensation off so that the UPDATE in each case has something to
    // change.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (10, 0)"));
    const struct {
        const char* caso;
        int compensa, devolucao;
        bool visivel;
    } casos[] = {{"no compensation", 0, 0, false}, {"compensation", 1, 0, true}, {"compensation on a return", 1, 1, false}};
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET UTILIZA_COMPENSACAO_FINANCEIRA = %1 WHERE CODIGO_EMPRESA = 10").arg(c.compensa));
        // Category 1102 is the one the freight note belongs to. A return hides the tab even when
        // the company compensates.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = %1 WHERE CODIGO_CATEGORIA = 1102").arg(c.devolucao));
        altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            EXPECT_EQ(d.tbsTituloReceber->tabVisible(), c.visivel) << c.caso;
            // isVisibleTo tells whether the control would be visible if the cost tab were, so the
            // check does not depend on which tab is selected at the time.
            EXPECT_EQ(d.pgcTitulos->isVisibleTo(d.TabSheetCusto), c.visivel) << c.caso;
            // The payables sit on their sub-tab (its caption names them), else on the tab itself.
            EXPECT_EQ(d.GroupBoxTitulos->parentWidget(), c.visivel ? static_cast<QWidget*>(d.tbsTituloPagar) : d.TabSheetCusto) << c.caso;
            // The group loses its own title when it sits on the sub-tab, since the tab's caption
            // already names the payables.
            EXPECT_EQ(d.GroupBoxTitulos->title(), c.visivel ? QString() : QStringLiteral(" Titulos a Pagar ")) << c.caso;
            EXPECT_EQ(d.Q_Titulo_Compensacao.active(), c.visivel) << c.caso;
        });
    }
}

// Follows one window through the life of a compensation: empty at first, filled after the ticks,
// updated on returning to the tab and empty again once the titles are removed.
TEST_F(TitulosNotaEntrada, CompensatedTab_ListsTheTickedReceivablesAndFollowsTheTitles) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (10, 1)"));
    // A second duplicate of the carrier, due later; one already half received.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, CODIGO_CLIENTE, "
                           "VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, CODIGO_EMPRESA_LOCAL, MULTA, MORA_DIARIA) "
                           "VALUES (1104002, 10, 'SEBO-0419', 11104, 410.00, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 25, 1, 10, 2, 0.5)"));
    // Collects the title numbers in the order the query gives them, so the comparison checks the
    // sorting by due date too.
    const auto numeros = [](db::Query& q) {
        QStringList r;
        for (int i = 0; i < q.rowCount(); ++i) r << q.atRow(i, [&q] { return q.fieldByName("NUMERO_TITULO").asString(); });
        return r;
    };
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        ASSERT_TRUE(d.tbsTituloReceber->tabVisible());
        // Open but empty: receivables that could be compensated are not listed here until they
        // have been ticked.
        EXPECT_TRUE(d.Q_Titulo_Compensacao.isEmpty());
        dialogs.expect(QStringLiteral("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?"), ui::mrYes);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>([](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& f) {
            EXPECT_EQ(f.Q_Titulo_Compensacao.rowCount(), 2);
            f.b_MarcarTodosClick(f.b_MarcarTodos);
            f.btnAdicionaClick(f.btnAdiciona);
        });
        adiciona(d);
        dialogs.verify();
        runner.verify();
        // Both are listed at once, by due date, with what is still open.
        EXPECT_EQ(numeros(d.Q_Titulo_Compensacao), (QStringList{QStringLiteral("SEBO-0412"), QStringLiteral("SEBO-0419")}));
        // The last row is the later duplicate, SEBO-0419, which has no receipt yet: all 410.00 is
        // open and nothing is compensated.
        d.Q_Titulo_Compensacao.last();
        EXPECT_DOUBLE_EQ(d.Q_Titulo_Compensacao.fieldByName("VALOR_ABERTO").asFloat(), 410.00);
        EXPECT_DOUBLE_EQ(d.Q_Titulo_Compensacao.fieldByName("VALOR_COMPENSADO").asFloat(), 0);
        d.pgcTitulos->setCurrentIndex(d.pgcTitulos->indexOf(d.tbsTituloReceber));
        guardaImagem(d, QStringLiteral("nota_entrada_titulos_compensados.png"));

        // The settlement receives 150.00 of the first against the payables.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO SET ID_TRANSACAO_LIQUIDACAO = 77 "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = 1104001"));
        // The receipt and the compensation row share transaction 77, and that match is what makes
        // its 150.00 count as compensated. A receipt alone would only reduce the open amount.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, DATA, "
                               "VALOR_LIQUIDO, ID_TRANSACAO_LIQUIDACAO) VALUES (880001, 1104001, TRUNC(SYSDATE), 150.00, 77)"));
        // Leaving the cost tab and coming back makes it read the list again; the two SQL changes
        // were made without the window knowing.
        clickTab(*d.PageControl1, d.TabSheetItens);
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.Q_Titulo_Compensacao.first();
        EXPECT_DOUBLE_EQ(d.Q_Titulo_Compensacao.fieldByName("VALOR_COMPENSADO").asFloat(), 150.00);

        // Compensations undone behind the window are gone once the titles change.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 110004"));
        // Removing the titles is the event that refreshes the list here. The query must end up
        // open and empty, showing that it was read again and not just closed.
        d.Q_Titulo_Pagar.first();
        d.b_exclui_vencimento->setEnabled(true);
        d.b_exclui_vencimentoClick(d.b_exclui_vencimento);
        EXPECT_EQ(titulos(), 0);
        EXPECT_TRUE(d.Q_Titulo_Compensacao.active());
        EXPECT_TRUE(d.Q_Titulo_Compensacao.isEmpty());
    });
}

// Uses the base fixture directly, so the CT-e keeps its closed state and the titles come from the
// loaded scripts and not from a click.
TEST_F(DetalheAberto, CompensatedTab_DemoCarrierNoteShowsItsCompensatedDuplicates) {
    for (const char* arquivo : {"13_titulos_pagar.sql", "43_titulos_entrada.sql"}) carregaDemo(db, QString::fromLatin1(arquivo));
    // A closed note appears in the list only with this box ticked, and altera has to find it
    // there.
    abreLista().CkbFechadas->setChecked(true);  // the CT-e is closed
    altera(110004, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.pgcTitulos->setCurrentIndex(d.pgcTitulos->indexOf(d.tbsTituloReceber));
        db::Query& q = d.Q_Titulo_Compensacao;
        // Both rows are read by index below, so the test stops here if the count is different.
        ASSERT_EQ(q.rowCount(), 2);
        // The first is settled by the compensation; the second still waits for it.
        const struct {
            const char* numero;
            // The amounts show the two ends of a compensation: 640.00 compensated leaves 0 open,
            // while 385.40 still open has nothing compensated.
            double aberto, compensado;
        } linhas[] = {{"SEBO-0412", 0, 640.00}, {"SEBO-0431", 385.40, 0}};
        for (int i = 0; i < 2; ++i)
            q.atRow(i, [&] {
                EXPECT_EQ(q.fieldByName("NUMERO_TITULO").asString(), QString::fromLatin1(linhas[i].numero));
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_ABERTO").asFloat(), linhas[i].aberto) << linhas[i].numero;
                EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_COMPENSADO").asFloat(), linhas[i].compensado) << linhas[i].numero;
            });
        EXPECT_EQ(d.Q_Titulo_Pagar.rowCount(), 3);
        guardaImagem(d, QStringLiteral("nota_entrada_demo_titulos_compensados.png"));
    });
}

// Two conditions must hold for the title buttons to be enabled: the note is open and there is no
// ICMS credit on permanent assets. Each is broken in turn.
TEST_F(TitulosNotaEntrada, ButtonsFollowTheNoteSituationAndThePermanentAssetCredit) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        EXPECT_TRUE(d.b_add_vencimento->isEnabled());
        EXPECT_TRUE(d.b_exclui_vencimento->isEnabled());
        d.ativaDesativaTela(false);  // closed
        EXPECT_FALSE(d.b_add_vencimento->isEnabled());
        EXPECT_FALSE(d.b_exclui_vencimento->isEnabled());
        // The field is set before ativaDesativaTela(true), which works out the buttons from it.
        // Even on an open note, the credit keeps all three off.
        d.v_credito_icms_ativo_permanente = 1;
        d.ativaDesativaTela(true);
        EXPECT_FALSE(d.b_add_vencimento->isEnabled());
        EXPECT_FALSE(d.b_exclui_vencimento->isEnabled());
        EXPECT_FALSE(d.b_modifica_vencimento->isEnabled());
        // A disabled button does nothing.
        d.b_add_vencimentoClick(d.b_add_vencimento);
        // The handler was called directly, which bypasses Qt's own blocking of disabled buttons,
        // so it must check the state itself. This is why the other tests enable the button before
        // calling it.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")), 0);
    });
}

// On a customer note the title would be payable to that customer, who therefore has to be
// registered as a supplier too. If not, the message is shown and Abort ends the click.
TEST_F(TitulosNotaEntrada, CustomerNoteNeedsACustomerThatIsAlsoASupplier) {
    altera(110006, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        dialogs.expect(QStringLiteral("Atenção! Este cliente não é um fornecedor!"));
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        // The steps of adiciona are written out here so that the expected Abort can come only from
        // the click and not from changing tabs.
        EXPECT_THROW(d.b_add_vencimentoClick(d.b_add_vencimento), Abort);
        dialogs.verify();
    });
}

} // namespace
} // namespace zelta::test
