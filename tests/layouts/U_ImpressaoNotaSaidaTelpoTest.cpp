/*
 * Prints outgoing invoices on the Telpo, Quetzo, Carnoval and Dunvale forms and checks both the
 * page text and what the run leaves in the database. A test inserts its invoices and titles,
 * selects them by sequence, runs the form's print function, then reads the page by line and column
 * and the stored state as one joined string. Company 5's number sequence stands at 1000, so the
 * first number a run takes is 1001 unless the window's form number rules. Dialog answers, preview
 * flags and configuration have to be in place before the run starts, since the run consumes them
 * as it goes. The other forms' fixtures build on Telpo's, so a change to its helpers reaches their
 * tests too.
 */
#include "frame/U_Texto.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaTelpo.h"
#include "platform/db/Database.h"
#include "tests/layouts/NotaSaidaHistoria.h"

#include <QTimer>

namespace zelta::test {
namespace {

using namespace layouts;

// Lines and columns count from 1 as on the printed form, hence the minus one for mid. The result
// runs to the end of the line, so comparing it whole also proves that nothing follows the expected
// text; tests that want one field cut it with left().
QString desde(const print::Document& d, int pagina, int linha, int coluna) {
    return LayoutTest::linha(d, pagina, linha).mid(coluna - 1);
}

// The inherited constructors let a derived fixture hand in its own database connection, which the
// two-clerk fixture at the end of the Telpo tests needs.
class Telpo : public NotaSaidaHistoria {
protected:
    using NotaSaidaHistoria::NotaSaidaHistoria;
    // Receivable titles of the invoice's order, numbered "<invoice>-<n>".
    void titulos(int seq, int quantos) {
        // Title t is worth 100 times t and falls due 30 times t days after 10/12/2026: title 1 is
        // 100,00 on 09/01/2027, title 4 is 400,00 on 09/04/2027.
        for (int t = 1; t <= quantos; ++t) {
            // Ids are built from the invoice, so invoice 1 with five titles gets 11 to 15. More
            // than ten titles would run into the ids of the next invoice: invoice 1's eleventh
            // would be 21, which is invoice 2's first.
            const int id = seq * 10 + t;
            // The stored number starts with 0, the number of an invoice not yet printed, so a
            // title still reading "0-1" after a run shows that it was not renumbered.
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, DATA_VENCIMENTO) "
                                   "VALUES (:I, :N, :V, TO_DATE('10/12/2026', 'DD/MM/YYYY') + :D)"),
                    params({{QStringLiteral("I"), id}, {QStringLiteral("N"), QStringLiteral("0-%1").arg(t)},
                            {QStringLiteral("V"), 100.0 * t}, {QStringLiteral("D"), 30 * t}}));
            // One bound value fills both the invoice and the order column, so the helper relies on
            // an invoice's order carrying the same sequence as the invoice.
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                                   "SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:I, :S, :S, 0)"),
                    params({{QStringLiteral("I"), id}, {QStringLiteral("S"), seq}}));
        }
    }
    // Joins status, series, invoice number, the company's last number and the first title's
    // number, with a dash for null or for an invoice without titles. "I|1|1001|1001|1001-1" is a
    // recorded invoice; "-|-|0|1000|0-1" is one the run left alone. The fourth field belongs to
    // the company, so it also moves when another invoice is numbered.
    QString registro(int seq) {
        return render(db.rows(
            QStringLiteral("SELECT NVL(N.SITUACAO, '-'), NVL(N.SERIE, '-'), N.NOTA_SAIDA, S.SEQUENCIA_NOTA, "
                           "       NVL((SELECT MIN(T.NUMERO_TITULO) FROM ZELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :S * 10 + 1), '-') "
                           "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S "
                           " WHERE N.SEQUENCIAL_NOTA_SAIDA = :S AND S.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
            params({{QStringLiteral("S"), seq}})));
    }
};

TEST_F(Telpo, TwentyBodyLinesPrintAndAreWrittenBackWithTheNextNumber) {
    nota({1, 0, 5, 901, 18});
    // Eighteen rows and a body text of two lines (one carriage return): twenty lines.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MANTER CONGELADO' || CHR(13) || CHR(10) || 'A -18 GRAUS' "
                           " WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    // The current account entry carries the invoice number as its document, so the write-back has
    // to change it from 0 to 1001 along with the invoice and its title.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, SEQUENCIAL_NOTA_SAIDA, DOCUMENTO, VALOR) "
                           "VALUES (1, 1, '0', 3600)"));
    titulos(1, 1);
    seleciona({1});
    executa(&ImprimeNotaSaidaTelpo);
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(desde(d, 1, 1, 127), QStringLiteral("001001"));
    // The title is still stored as "0-1" while the page is being built; the page has to show the
    // number that the write-back will give it.
    EXPECT_EQ(desde(d, 1, 23, 59), QStringLiteral("              1001-1")) << "the title shows the number it is given";
    EXPECT_TRUE(desde(d, 1, 32, 11).startsWith(QStringLiteral("   1001  CORTE BOVINO 1")));
    EXPECT_EQ(desde(d, 1, 50, 20), QStringLiteral("MANTER CONGELADO"));
    EXPECT_EQ(desde(d, 1, 51, 20), QStringLiteral("A -18 GRAUS"));
    EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 100);
    EXPECT_EQ(janela->RDprint.TamanhoQteLPP, print::Oito);
    EXPECT_EQ(registro(1), QStringLiteral("I|1|1001|1001|1001-1"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT DOCUMENTO FROM ZELTA_VEN.CONTA_CORRENTE_ENTIDADE")).toString(), QStringLiteral("1001"));
    // The assertions above name the fields that matter; the golden file holds the rest of the
    // page, so moving any field means renewing it as well.
    confereGolden(QStringLiteral("telpo_20.txt"));
}

// Nineteen rows and two text lines make 21. The middle invoice fails, which shows both sides of
// the stop: the one before it stays printed and recorded, the one after it is not reached.
TEST_F(Telpo, TwentyOneBodyLinesStopTheRunWithNothingWritten) {
    nota({1, 0, 5, 901, 1});
    nota({2, 0, 5, 901, 19});
    nota({3, 0, 5, 901, 1});
    // Distinct numbers 1, 2 and 3 make a change visible. They do not exempt the invoices from
    // numbering: invoice 1 still becomes 1001, because its status is not "I".
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'UM' || CHR(13) || 'DOIS' WHERE SEQUENCIAL_NOTA_SAIDA = 2"));
    titulos(2, 1);
    seleciona({1, 2, 3});
    dialogs.expect(QStringLiteral("A nota possui mais itens que o permitido!")).type(ui::mtInformation);
    EXPECT_THROW(executa(&ImprimeNotaSaidaTelpo), Abort);
    // The sum covers both ways a job can leave, as a print job or as raw data, so the check does
    // not depend on which one the form uses.
    EXPECT_EQ(servicos.printed.size() + servicos.raw.size(), 1u) << "only the first invoice was sent";
    EXPECT_EQ(registro(1), QStringLiteral("I|1|1001|1001|-"));
    // The company's number is 1001 from invoice 1. The number meant for invoice 2 was not used up,
    // so the sequence did not move to 1002.
    EXPECT_EQ(registro(2), QStringLiteral("-|-|2|1001|0-1")) << "its titles keep their numbers: nothing was renumbered";
    EXPECT_EQ(registro(3), QStringLiteral("-|-|3|1001|-"));
    // The exception must not leave the report open, or a later run would start on a job that was
    // never closed.
    EXPECT_FALSE(janela->RDprint.aberto());
}

TEST_F(Telpo, OfFiveTitlesTheFirstFourPrint) {
    nota({1, 0, 5, 901, 1});
    titulos(1, 5);
    seleciona({1});
    executa(&ImprimeNotaSaidaTelpo);
    const print::Document& d = documento();
    const int colunas[] = {59, 85, 113, 139};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(desde(d, 1, 23, colunas[t]).left(20), AlinhaDireita(QStringLiteral("1001-%1").arg(t + 1), 20));
        EXPECT_EQ(desde(d, 1, 26, colunas[t]).left(20), AlinhaDireita(Picture(QStringLiteral("###,###,##0.00"), 100.0 * (t + 1)), 20));
    }
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("1001-5")));
    // Id 15 is invoice 1's fifth title, the one without a box on the page.
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 15")).toString(),
              QStringLiteral("1001-5")) << "every title is renumbered by the write-back";
}

// Without a write-back the sequence stays at 1000, so each previewed invoice is offered 1001
// again.
TEST_F(Telpo, APreviewShowsTheSameProvisionalNumberAndWritesNothing) {
    nota({1, 0, 5, 901, 1});
    nota({2, 0, 5, 901, 1});
    titulos(1, 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA"));
    seleciona({1, 2});
    janela->RDprint.OpcoesPreview.Preview = true;
    executa(&ImprimeNotaSaidaTelpo);
    ASSERT_EQ(servicos.previews.size(), 2u);
    // The preview's print button is off, since printing from there would put a number on paper
    // that no record holds.
    EXPECT_EQ(servicos.previews[0].printButton, print::Inativo);
    EXPECT_EQ(registro(1), QStringLiteral("-|-|1|1000|0-1"));
    EXPECT_EQ(registro(2), QStringLiteral("-|-|2|1000|-"));
    EXPECT_EQ(desde(documento(), 1, 1, 127), QStringLiteral("001001")) << "the second invoice shows the same next number";
}

// Under form control the window's number is used in place of the company's next one. Invoice 1 is
// already recorded and does not use it up, so invoice 2 takes the same 500 and the window moves on
// to 501, not 502.
TEST_F(Telpo, AnInvoiceAlreadyPrintedIsNotWrittenBackAndTheFormNumberStays) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    // The form is shown again after the configuration changes so that it works with the new
    // setting; the starting number is set after that.
    janela->FormShow();
    janela->numero_nota_inicial = 500;
    nota({1, 10, 5, 901, 1, QStringLiteral("I")});
    nota({2, 20, 5, 901, 1});
    seleciona({1, 2});
    executa(&ImprimeNotaSaidaTelpo);
    // The 500 here is the company's sequence as invoice 2 left it. Invoice 1 itself keeps number
    // 10 and an empty series.
    EXPECT_EQ(registro(1), QStringLiteral("I|-|10|500|-")) << "printed with this run's number, nothing written";
    EXPECT_EQ(registro(2), QStringLiteral("I|1|500|500|-"));
    EXPECT_EQ(janela->numero_nota_inicial, 501);
}

// The discount is 7 % of the single item's 200,00, hence 14,00. It takes a body row of its own
// below the product, and the registration line stands where the price list and the ICMS summary
// would otherwise be.
TEST_F(Telpo, TheSuframaExemptionHidesTheRateAndPrintsTheRegistration) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2027', 'DD/MM/YYYY') "
                           " WHERE CODIGO_CLIENTE = 901"));
    nota({1, 0, 5, 901, 1});
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) VALUES (1, 'SF', 7, 14)"));
    seleciona({1});
    executa(&ImprimeNotaSaidaTelpo);
    const print::Document& d = documento();
    EXPECT_TRUE(desde(d, 1, 32, 157).isEmpty()) << "no ICMS rate under the exemption";
    EXPECT_TRUE(desde(d, 1, 33, 20).startsWith(QStringLiteral("Desconto Referente ICMS Suframa")));
    EXPECT_EQ(desde(d, 1, 33, 145), QStringLiteral("     14,00"));
    EXPECT_EQ(desde(d, 1, 76, 12), QStringLiteral("CADASTRO SUFRAMA Nº 200123456"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Pauta Fiscal:")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Nat. Op.")));
}

// The form is 165 columns wide at 20 cpi and the page is the form: the list
// keeps its 24-column step, five entries to a line after the first, so all
// twelve print whole within the form and the thirteenth is left out.
TEST_F(Telpo, ThePriceListShowsTwelveProductsTwentyFourColumnsApartWithinTheForm) {
    // The items sell at 20,00, so a listed price of 30 puts these products below the fiscal price.
    // With product 1, listed at 25,00, that makes fourteen candidates for twelve places.
    for (int p = 3; p <= 15; ++p)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (50, :P, 30)"),
                params({{QStringLiteral("P"), p}}));
    nota({1, 0, 5, 901, 15});
    seleciona({1});
    executa(&ImprimeNotaSaidaTelpo);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 75, 12).left(13), QStringLiteral("Pauta Fiscal:"));
    EXPECT_EQ(desde(d, 1, 75, 97), QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
    EXPECT_EQ(desde(d, 1, 76, 12).left(21), QStringLiteral("Produto   Valor Pauta"));
    // An entry is 21 columns wide: the code in 7, two blanks, the price in 12. The comparisons
    // below cut 21 columns for that reason.
    auto produto = [](const char* codigo, const char* preco) {
        return AlinhaDireita(QString::fromLatin1(codigo), 7) + QStringLiteral("  ") + AlinhaDireita(QString::fromLatin1(preco), 12);
    };
    EXPECT_EQ(desde(d, 1, 77, 12).left(21), produto("1001", "25,00"));
    const struct {
        int linha, coluna;
        const char* codigo;
    } entradas[] = {{78, 36, "1003"},  {78, 60, "1004"},  {78, 132, "1007"}, {79, 36, "1008"},
                    {79, 60, "1009"},  {79, 132, "1012"}, {80, 36, "1013"}};
    for (const auto& e : entradas)
        EXPECT_EQ(desde(d, 1, e.linha, e.coluna).left(21), produto(e.codigo, "30,00")) << e.codigo;
    EXPECT_EQ(desde(d, 1, 80, 60).trimmed(), QString()) << "a thirteenth entry printed";
    EXPECT_EQ(desde(d, 1, 82, 97).left(15), QStringLiteral("C1-02011001    "));
    EXPECT_EQ(d.page(0).grid().columns(), 165);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 165);
    // Checks the whole page and not just the list, so a field that pushes any line past the form's
    // width fails with its line number.
    for (int l = 1; l <= d.page(0).grid().lines(); ++l)
        EXPECT_LE(linha(d, 1, l).size(), 165) << "line " << l;
}

// The form's own positions overlap in a few places; the page keeps them as
// the form prints them, and the member's list names each one.
TEST_F(Telpo, TheKnownOverlapsOfTheFormsShowOnTheirPages) {
    // CFOP 5101 ends at column 104, where the base field begins. The base is written later and its
    // leading blank covers the last digit, so columns 98 to 103 read "   510".
    nota({1, 0, 5, 901, 1});
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 34"));
    seleciona({1});
    executa(&ImprimeNotaSaidaTelpo);
    ASSERT_EQ(SobreposicoesTelpo().size(), 1u);
    EXPECT_EQ(SobreposicoesTelpo()[0].coluna, 104);
    EXPECT_EQ(desde(documento(), 1, 76, 98).left(6), QStringLiteral("   510"))
        << "CFOP 5101 under the base's first column";

    nota({2, 0, 5, 901, 1});
    // The weight is set again because the invoice just inserted brings its own item rows.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 34"));
    seleciona({2});
    executa(&ImprimeNotaSaidaQuetzo);
    ASSERT_EQ(SobreposicoesQuetzo().size(), 1u);
    EXPECT_EQ(SobreposicoesQuetzo()[0].coluna, 115);
    // The ten-column price field starts at column 115, on the last digit of the weight, so 34,00
    // shows as 34,0 and the price follows.
    EXPECT_EQ(desde(documento(), 1, 34, 109).left(16), QStringLiteral("  34,0     20,00"))
        << "the net weight under the unit price";
}

// Two clerks on one database file. The other prints invoice 1 as 1001 while
// this clerk's run, which read invoices 1 and 2 unnumbered, waits for the
// number: this clerk is told, invoice 1's page is dropped and keeps 1001,
// and invoice 2 prints and is written back as 1002.
class TelpoDuasEstacoes : private ArquivoCompartilhado, public Telpo {
protected:
    // Bases are built in the order they are declared, so the shared file has to come before Telpo:
    // its connection is opened from that file. With the two swapped, Telpo's constructor would use
    // an object that does not exist yet.
    TelpoDuasEstacoes() : Telpo(arquivo.open()) {}
    void SetUp() override {
        Telpo::SetUp();
        baseB.adopt(outra.get());
    }
    // Declared before the database that adopts it, and therefore destroyed after it; adopt
    // receives a plain pointer, so the connection has to outlive baseB.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outra = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
    db::Database baseB{QStringLiteral("Estacao_B")};
    NumeracaoImpressao segunda{QStringLiteral("Estacao_B")};
};

TEST_F(TelpoDuasEstacoes, AnInvoiceNumberedByTheOtherClerkMeanwhileIsDroppedAndTheRunGoesOn) {
    nota({1, 0, 5, 901, 2});
    nota({2, 0, 5, 901, 2});
    seleciona({1, 2});
    // The second clerk takes 1001 for company 5 first, which is what makes this clerk's run wait
    // at its own reservation.
    ASSERT_EQ(segunda.reserva(5), 1001);
    QString erro;
    // Fires 300 ms after the point at which the wait becomes visible, so the other clerk writes
    // while the run is already waiting. It depends on the wait processing Qt events; the timer
    // cannot fire otherwise.
    QTimer::singleShot(NumeracaoImpressao::kMostraEsperaAposMs + 300, [&] {
        try {
            // Recording the number and marking the invoice go through the other clerk's
            // connection, so this run meets them as changes made by someone else.
            segunda.grava(5, 1001, [&] {
                outra->execute(
                    QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', "
                                   "NOTA_SAIDA = 1001 WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
            });
        } catch (const std::exception& e) {
            // An exception must not leave a Qt timer callback, so its text is kept and checked
            // after the run.
            erro = QString::fromUtf8(e.what());
        }
    });
    // The invoice was read with number 0, so the warning names it by its sequence. The parentheses
    // are escaped because the text is matched as a regular expression.
    dialogs.expectMatch(QStringLiteral("^A nota de saída sem número \\(sequencial 1\\) foi numerada por outro usuário"))
        .type(ui::mtWarning);
    executa(&ImprimeNotaSaidaTelpo);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The last number of the company is 1002 because invoice 2 followed; invoice 1 keeps the 1001
    // the other clerk gave it.
    EXPECT_EQ(registro(1), QStringLiteral("I|1|1001|1002|-"));
    EXPECT_EQ(registro(2), QStringLiteral("I|1|1002|1002|-"));
    ASSERT_EQ(servicos.raw.size(), 1u) << "invoice 1's page went out";
    // Looks into the bytes sent to the printer, not just the page in memory, to prove that the one
    // job sent is invoice 2's.
    EXPECT_TRUE(servicos.raw[0].data.contains("001002"));
    EXPECT_EQ(desde(documento(), 1, 1, 127), QStringLiteral("001002"));
}

// Adds nothing to Telpo's fixture; it groups the tests of this form under its own name.
class Quetzo : public Telpo {};

TEST_F(Quetzo, ALoadWithoutADriverLeavesNameAndTaxIdBlank) {
    nota({1, 0, 5, 901, 1});
    seleciona({1});
    executa(&ImprimeNotaSaidaQuetzo);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 7, 106), QStringLiteral("001001"));
    EXPECT_EQ(desde(d, 1, 67, 1).trimmed(), QStringLiteral("1    ABC1D23"));
    EXPECT_EQ(desde(d, 1, 67, 99), QStringLiteral("1    ABC1D23"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Nat. Op."))) << "no ICMS summary on this form";
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("C1-02011001"))) << "no NCM list on this form";
    EXPECT_EQ(registro(1), QStringLiteral("I|1|1001|1001|-"));
    EXPECT_EQ(d.page(0).grid().columns(), 165) << "the page is the form's width";
    confereGolden(QStringLiteral("quetzo_sem_motorista.txt"));

    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE) VALUES (7001, 'JOSE MOTORISTA', '52998224725', 'F')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE, NOME) VALUES (70, 'JOSE', 7001, 'JOSE MOTORISTA')"));
    // The driver is reached from the load through the employee to the entity that holds name and
    // tax id. The load is changed before invoice 2 is inserted, so the test counts on that invoice
    // using a load that is already there.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 70"));
    nota({2, 0, 5, 901, 1});
    seleciona({2});
    executa(&ImprimeNotaSaidaQuetzo);
    EXPECT_EQ(desde(documento(), 1, 67, 12).left(14), QStringLiteral("JOSE MOTORISTA"));
    // The tax id is stored as bare digits and printed with its punctuation, as an individual's,
    // which the entity type "F" marks.
    EXPECT_EQ(desde(documento(), 1, 67, 133), QStringLiteral("529.982.247-25"));
    EXPECT_EQ(desde(documento(), 1, 7, 106), QStringLiteral("001002"));
}

// The Carnoval form prints as Telpo's body on its own page map.
class Carnoval : public Telpo {
protected:
    // Sets the observation on every ICMS group row, so it reaches the items whichever group they
    // use. Call it before the run whose body should carry the extra line.
    void observacaoFiscal() {
        db.exec(QStringLiteral(
            "UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO CONFORME ARTIGO 12 DO RICMS'"));
    }
};

// Twenty body lines print from line 35 and the invoice is recorded with the
// next number; a twenty-first line, here a tax observation's piece, stops the
// run before anything of that invoice is written.
TEST_F(Carnoval, TwentyLinesPrintAndAnObservationPieceMoreStopsTheRun) {
    nota({1, 0, 5, 901, 20});
    titulos(1, 1);
    seleciona({1});
    executa(&ImprimeNotaSaidaCarnoval);
    {
        const print::Document& d = documento();
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(desde(d, 1, 4, 106), QStringLiteral("001001"));
        EXPECT_EQ(desde(d, 1, 6, 108), QStringLiteral("XX"));
        EXPECT_EQ(desde(d, 1, 14, 58).left(5), QStringLiteral("5.101"));
        EXPECT_EQ(desde(d, 1, 20, 149), QStringLiteral("11/12/2026"));
        EXPECT_EQ(desde(d, 1, 26, 59), QStringLiteral("              1001-1"));
        EXPECT_EQ(desde(d, 1, 29, 59), QStringLiteral("              100,00"));
        EXPECT_TRUE(desde(d, 1, 35, 11).startsWith(QStringLiteral("   1001  CORTE BOVINO 1")));
        EXPECT_TRUE(desde(d, 1, 54, 11).startsWith(QStringLiteral("   1020")));
        // Twenty items of 200,00 each.
        EXPECT_EQ(desde(d, 1, 61, 141), QStringLiteral("4.000,00"));
        EXPECT_EQ(desde(d, 1, 75, 23), QStringLiteral("Pedido No. - 5001"));
        EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 100);
        EXPECT_TRUE(janela->RDprint.UsaGerenciadorImpr);
        EXPECT_EQ(registro(1), QStringLiteral("I|1|1001|1001|1001-1"));
    }
    observacaoFiscal();
    // Twenty rows plus the one observation line make 21, although the item count alone is within
    // the limit.
    nota({2, 0, 5, 901, 20});
    titulos(2, 1);
    seleciona({2});
    dialogs.expect(QStringLiteral("A nota possui mais itens que o permitido!")).type(ui::mtInformation);
    EXPECT_THROW(executa(&ImprimeNotaSaidaCarnoval), Abort);
    EXPECT_EQ(registro(2), QStringLiteral("-|-|0|1001|0-1")) << "nothing written, its titles not renumbered";
}

TEST_F(Carnoval, NineteenRowsAndAnObservationPieceFit) {
    observacaoFiscal();
    nota({1, 0, 5, 901, 19});
    seleciona({1});
    executa(&ImprimeNotaSaidaCarnoval);
    EXPECT_EQ(desde(documento(), 1, 54, 20), QStringLiteral("ICMS DIFERIDO CONFORME ARTIGO 12 DO RICMS"));
    EXPECT_EQ(registro(1), QStringLiteral("I|1|1001|1001|-"));
}

TEST_F(Carnoval, OfFiveTitlesTheFirstFourPrintAndAllAreRenumbered) {
    nota({1, 0, 5, 901, 1});
    titulos(1, 5);
    seleciona({1});
    executa(&ImprimeNotaSaidaCarnoval);
    const print::Document& d = documento();
    const int colunas[] = {59, 85, 113, 139};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(desde(d, 1, 26, colunas[t]).left(20), AlinhaDireita(QStringLiteral("1001-%1").arg(t + 1), 20));
        EXPECT_EQ(desde(d, 1, 28, colunas[t]).left(20),
                  AlinhaDireita(QDate(2026, 12, 10).addDays(30 * (t + 1)).toString(QStringLiteral("dd/MM/yyyy")), 20));
        EXPECT_EQ(desde(d, 1, 29, colunas[t]).left(20),
                  AlinhaDireita(Picture(QStringLiteral("###,###,##0.00"), 100.0 * (t + 1)), 20));
    }
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("1001-5")));
    EXPECT_EQ(db.value(QStringLiteral(
                           "SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 15"))
                  .toString(),
              QStringLiteral("1001-5"));
}

// A preview and an invoice already printed ("I") write nothing and renumber no title.
TEST_F(Carnoval, PreviewAndAPrintedInvoiceWriteNothing) {
    nota({1, 0, 5, 901, 1});
    titulos(1, 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA"));
    seleciona({1});
    janela->RDprint.OpcoesPreview.Preview = true;
    executa(&ImprimeNotaSaidaCarnoval);
    ASSERT_EQ(servicos.previews.size(), 1u);
    EXPECT_EQ(servicos.previews[0].printButton, print::Inativo);
    EXPECT_EQ(registro(1), QStringLiteral("-|-|1|1000|0-1"));

    // The same invoice now goes to paper, but its status is "I": the sequence stays at 1000 and
    // the title at "0-1", exactly as after the preview.
    janela->RDprint.OpcoesPreview.Preview = false;
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    executa(&ImprimeNotaSaidaCarnoval);
    EXPECT_EQ(registro(1), QStringLiteral("I|-|1|1000|0-1"));
}

// A valid SUFRAMA registration hides the rate and takes the lower block; one
// that expired the day before the issue leaves the ICMS summary there.
TEST_F(Carnoval, SuframaValidOrExpired) {
    // The issue date is 10/12/2026, so the second case misses it by one day. Each check compares a
    // condition with valida, so one set of lines covers both outcomes.
    struct Caso {
        const char* validade;
        bool valida;
    } casos[] = {{"31/12/2027", true}, {"09/12/2026", false}};
    int seq = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.validade);
        db.exec(
            QStringLiteral(
                "UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = TO_DATE(:V, 'DD/MM/YYYY') "
                " WHERE CODIGO_CLIENTE = 901"),
            params({{QStringLiteral("V"), QString::fromLatin1(c.validade)}}));
        // Each case needs a fresh invoice, because the first run records its invoice as printed.
        ++seq;
        nota({seq, 0, 5, 901, 1});
        seleciona({seq});
        executa(&ImprimeNotaSaidaCarnoval);
        const print::Document& d = documento();
        EXPECT_EQ(desde(d, 1, 79, 12) == QStringLiteral("CADASTRO SUFRAMA Nº 200123456"), c.valida);
        EXPECT_EQ(desde(d, 1, 35, 157).isEmpty(), c.valida) << "the ICMS rate";
        EXPECT_EQ(desde(d, 1, 78, 97) == QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"),
                  !c.valida);
    }
}

// Of the products sold below the fiscal price list twelve print, in two
// columns of six on lines 80 to 85; the NCM pairs stand on lines 85 and 86.
TEST_F(Carnoval, ThePriceListTakesTwoColumnsOfSix) {
    for (int p = 3; p <= 15; ++p)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
                               "VALUES (50, :P, 30)"),
                params({{QStringLiteral("P"), p}}));
    nota({1, 0, 5, 901, 15});
    seleciona({1});
    executa(&ImprimeNotaSaidaCarnoval);
    const print::Document& d = documento();
    auto produto = [](const char* codigo, const char* preco) {
        return AlinhaDireita(QString::fromLatin1(codigo), 7) + QStringLiteral("  ") +
               AlinhaDireita(QString::fromLatin1(preco), 12);
    };
    EXPECT_EQ(desde(d, 1, 78, 12).left(13), QStringLiteral("Pauta Fiscal:"));
    EXPECT_EQ(desde(d, 1, 79, 12).left(21), QStringLiteral("Produto   Valor Pauta"));
    EXPECT_EQ(desde(d, 1, 79, 36).left(21), QStringLiteral("Produto   Valor Pauta"));
    EXPECT_EQ(desde(d, 1, 80, 12).left(21), produto("1001", "25,00"));
    EXPECT_EQ(desde(d, 1, 81, 12).left(21), produto("1003", "30,00"));
    EXPECT_EQ(desde(d, 1, 85, 12).left(21), produto("1007", "30,00"));
    EXPECT_EQ(desde(d, 1, 80, 36).left(21), produto("1008", "30,00"));
    EXPECT_EQ(desde(d, 1, 85, 36).left(21), produto("1013", "30,00"));
    EXPECT_FALSE(paginas(d).contains(produto("1014", "30,00"))) << "a thirteenth entry printed";
    EXPECT_EQ(desde(d, 1, 85, 97).left(11), QStringLiteral("C1-02011001"));
    // The second line opens with C5, so the first one holds the pairs C1 to C4.
    EXPECT_EQ(desde(d, 1, 86, 97).left(11), QStringLiteral("C5-02011005"));
    EXPECT_EQ(desde(d, 1, 79, 98).left(7), QStringLiteral("   510 "))
        << "the summary's known overlap, as on Telpo's form";
}

// The freight box reads the freight type of the last product row, not of the
// discount row that follows it.
TEST_F(Carnoval, TheFreightTypeIsTheLastProductRows) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = "
                       "TO_DATE('31/12/2027', 'DD/MM/YYYY') "
                       " WHERE CODIGO_CLIENTE = 901"));
    nota({1, 0, 5, 901, 1});
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (1, 'SF', 7, 14)"));
    seleciona({1});
    executa(&ImprimeNotaSaidaCarnoval);
    ASSERT_TRUE(desde(documento(), 1, 36, 20).startsWith(QStringLiteral("Desconto Referente ICMS Suframa")))
        << "a trailing discount row";
    // A discount row has no freight type, so reading it from there would leave the query's
    // parameter null.
    EXPECT_FALSE(janela->Q_Frete.paramByName(QStringLiteral("TIPO_FRETE")).value().isNull());
}

// The Dunvale form: Telpo's body rules on a 66-line page.
class Dunvale : public Telpo {
protected:
    void frete(int seq) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = 123.45 WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                params({{QStringLiteral("S"), seq}}));
    }
    // The amount matches the 123.45 that frete() stores; change the two together.
    static QString frase() {
        return QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 123,45");
    }
};

// The freight sentence counts as a body line: 12 rows and the sentence fit
// the 13 of the form, 13 rows and the sentence do not. Under 12 rows a blank
// line stands before it.
TEST_F(Dunvale, TwelveRowsAndTheFreightSentenceFitThirteenDoNot) {
    nota({1, 0, 5, 901, 12});
    frete(1);
    nota({2, 0, 5, 901, 11});
    frete(2);
    seleciona({1});
    executa(&ImprimeNotaSaidaDunvale);
    {
        const print::Document& d = documento();
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(desde(d, 1, 4, 128), QStringLiteral("001001"));
        EXPECT_EQ(desde(d, 1, 4, 96).left(2), QStringLiteral("XX"));
        EXPECT_TRUE(desde(d, 1, 22, 1).startsWith(QStringLiteral(" 1001   CORTE BOVINO 1")));
        EXPECT_TRUE(desde(d, 1, 33, 1).startsWith(QStringLiteral(" 1012")));
        EXPECT_EQ(desde(d, 1, 34, 11), frase());
        EXPECT_EQ(desde(d, 1, 43, 19).left(6), QStringLiteral("0,00  "))
            << "the freight box: this company does not print it and the freight is not of type 1";
        EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 66);
        EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 160);
        EXPECT_TRUE(janela->RDprint.UsaGerenciadorImpr);
        EXPECT_EQ(registro(1), QStringLiteral("I|1|1001|1001|-"));
    }
    seleciona({2});
    executa(&ImprimeNotaSaidaDunvale);
    EXPECT_TRUE(desde(documento(), 1, 32, 1).startsWith(QStringLiteral(" 1011")));
    EXPECT_TRUE(linha(documento(), 1, 33).trimmed().isEmpty()) << "the blank line under twelve rows";
    EXPECT_EQ(desde(documento(), 1, 34, 11), frase());

    // Thirteen rows and the sentence make fourteen lines. The sequence stays at 1002, the number
    // of the second invoice.
    nota({3, 0, 5, 901, 13});
    frete(3);
    seleciona({3});
    dialogs.expect(QStringLiteral("A nota possui mais itens que o permitido!")).type(ui::mtInformation);
    EXPECT_THROW(executa(&ImprimeNotaSaidaDunvale), Abort);
    EXPECT_EQ(registro(3), QStringLiteral("-|-|0|1002|-"));

    // Without freight the thirteen rows fit.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 3"));
    // The selection from the stopped run still stands. The invoice now gets 1003, so the stopped
    // run left no gap in the numbering.
    executa(&ImprimeNotaSaidaDunvale);
    EXPECT_EQ(registro(3), QStringLiteral("I|1|1003|1003|-"));
}

// The titles follow one another along line 18, ten blanks apart, and go on
// at column 1 of the next line when one would pass column 146.
TEST_F(Dunvale, TheTitlesFlowAndWrap) {
    nota({1, 0, 5, 901, 1});
    titulos(1, 5);
    seleciona({1});
    executa(&ImprimeNotaSaidaDunvale);
    const print::Document& d = documento();
    // A title here is 26 columns wide. With ten blanks between them, four start at columns 1, 37,
    // 73 and 109 and end at 134; a fifth would run from 145 to 170 and therefore wraps.
    auto titulo = [](int t) {
        return QStringLiteral("1001-%1  %2  %3")
            .arg(t)
            .arg(QDate(2026, 12, 10).addDays(30 * t).toString(QStringLiteral("dd/MM/yyyy")))
            .arg(Picture(QStringLiteral("###,###,##0.00"), 100.0 * t));
    };
    EXPECT_EQ(linha(d, 1, 18), titulo(1) + QString(10, u' ') + titulo(2) + QString(10, u' ') + titulo(3) +
                                   QString(10, u' ') + titulo(4));
    EXPECT_EQ(linha(d, 1, 19), titulo(5));
}

// A note of three lines takes three body lines at column 11.
TEST_F(Dunvale, ANoteOfThreeLines) {
    nota({1, 0, 5, 901, 1});
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MANTER CONGELADO' || CHR(13) || 'A -18 "
                       "GRAUS' || CHR(13) || 'NAO EMPILHAR' "
                       " WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    seleciona({1});
    executa(&ImprimeNotaSaidaDunvale);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 23, 11), QStringLiteral("MANTER CONGELADO"));
    EXPECT_EQ(desde(d, 1, 24, 11), QStringLiteral("A -18 GRAUS"));
    EXPECT_EQ(desde(d, 1, 25, 11), QStringLiteral("NAO EMPILHAR"));
}

// A cancelled set-up ends the run: nothing printed, nothing written.
TEST_F(Dunvale, ACancelledSetUpEndsTheRun) {
    nota({1, 0, 5, 901, 1});
    seleciona({1});
    // Makes the printer set-up answer no. The run then ends with Abort, as it does for an overfull
    // invoice, but before any number is taken: the sequence stays at 1000.
    servicos.setupAnswers = {false};
    EXPECT_THROW(executa(&ImprimeNotaSaidaDunvale), Abort);
    EXPECT_TRUE(servicos.raw.empty() && servicos.printed.empty());
    EXPECT_EQ(registro(1), QStringLiteral("-|-|0|1000|-"));
}

} // namespace
} // namespace zelta::test
