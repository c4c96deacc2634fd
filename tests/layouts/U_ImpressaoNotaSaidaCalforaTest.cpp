/*
 * Checks a narrow and a wide printed form of outgoing invoices by running them against a seeded
 * database. A test inserts invoices, selects them, runs a form, then reads the printed document
 * back by page, line and column and compares the invoice's row with its company's number sequence.
 * Selection and window settings must be in place before the run that reads them. Database, window
 * and printers are shared by the runs of one test, so a form run second meets the invoice already
 * marked "I" and reprints it under its number. Whole pages are compared with stored golden texts.
 */
#include "layouts/ColocadosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaCalfora.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// The Calfora firm's companies 1 (plant 1) and 2 (plant 2) numbering at
// print; the window controls no forms unless a test says so.
class SaidaCalfora : public NotaSaidaHistoria {
protected:
    // The rows go in on top of what the base fixture sets up, so the base runs first. The sequence
    // holds the last number used: with company 1 at 1000 the first invoice printed takes 1001.
    // Category 220 and collection species 6 serve the tests that move an invoice away from its
    // default category or give its order a collection type.
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 1000)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (2, 7000)",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE) "
                 "VALUES (220, 'TRANSFERENCIA', '1', 'NF')",
                 "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (6, 'BOLETO', "
                 "'CO')",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The narrow form runs after the print dialog, confirmed here.
    void narrow() {
        // The answer has to be queued before the form runs, and one answer serves one run. An
        // empty string confirms the dialog; std::nullopt, used in the refusal test, dismisses it.
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        executa(&ImprimeNotaSaidaCalfora);
    }
    // The wide form runs with no print dialog queued, and it prints on RDprint where the narrow
    // one prints on RDprint4. Reading the wrong document would show another run's pages.
    void wide() { executa(&ImprimeNotaSaidaCalforaNorte); }
    const print::Document& narrowDoc() const { return janela->RDprint4.documento(); }
    const print::Document& wideDoc() const { return janela->RDprint.documento(); }
    // Columns count from 1 as on the print map, so column 86 becomes offset 85. With n left at -1
    // the text runs to the end of the line, and an equality check then also proves that nothing is
    // printed after it. A column past the line's end gives an empty string.
    static QString at(const print::Document& d, int pagina, int linha, int coluna, int n = -1) {
        return LayoutTest::linha(d, pagina, linha).mid(coluna - 1, n);
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.exec(sql, params(p));
    }
    // Lets a loop over cases insert invoice 1 again. The number sequences are left alone, as are
    // carriers and tax groups: a case that depends on a given sequence value must set it itself
    // after this call. Table names cannot be bound as SQL parameters, hence the text substitution.
    void limpa() {
        for (const char* t :
             {"ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO",
              "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER", "ZELTA_FIN.TITULO_RECEBER"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    // Gives "status|number|sequence", with "-" for an invoice not yet marked printed. The sequence
    // is read when this is called, so after a run of several invoices it shows the last number
    // taken on every invoice's row. The join needs a sequence row for the invoice's company;
    // without one the result has no row.
    QString registro(int seq) {
        return render(
            db.rows(QStringLiteral("SELECT NVL(N.SITUACAO, '-'), N.NOTA_SAIDA, S.SEQUENCIA_NOTA "
                                   "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S "
                                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = :S AND S.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
                    params({{QStringLiteral("S"), seq}})));
    }
};

TEST_F(SaidaCalfora, ARunIsOneJobWithAPagePerInvoiceInInvoiceOrder) {
    // Inserted as 3, 1, 2 and selected in that same order, while the numbers 10, 20 and 30 follow
    // the ids. Printing in insertion or selection order would therefore put invoice 3 first and
    // fail the checks below.
    nota({3, 30, 1});
    nota({1, 10, 1});
    nota({2, 20, 1});
    seleciona({3, 1, 2});
    narrow();
    // ASSERT rather than EXPECT, because the page reads below make no sense without one job of
    // three pages.
    ASSERT_EQ(servicos.raw.size(), 1u);
    const print::Document& d = narrowDoc();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(janela->RDprint4.TamanhoQteLinhas, 66);
    EXPECT_EQ(janela->RDprint4.TamanhoQteColunas, 96);
    // Ascending invoice number: the invoice numbered 10 first, taking 1001.
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(at(d, p, 3, 86), QStringLiteral("%1").arg(1000 + p, 6, 10, QChar(u'0')));
        EXPECT_EQ(at(d, p, 62, 86), QStringLiteral("%1").arg(1000 + p, 6, 10, QChar(u'0')));
    }
    // The last field is 1003 for all three, since the sequence is read after the whole run; the
    // middle field shows which number each invoice received.
    EXPECT_EQ(registro(1), QStringLiteral("I|1001|1003"));
    EXPECT_EQ(registro(2), QStringLiteral("I|1002|1003"));
    EXPECT_EQ(registro(3), QStringLiteral("I|1003|1003"));
}

TEST_F(SaidaCalfora, ARefusedPrintDialogPrintsAndWritesNothing) {
    nota({1, 10, 1});
    seleciona({1});
    // narrow() would queue a confirmation, so the form is started directly with a dismissed
    // dialog. The invoice must keep its old number 10 and the sequence its 1000.
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    executa(&ImprimeNotaSaidaCalfora);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_EQ(registro(1), QStringLiteral("-|10|1000"));
}

// A number that is a whole multiple of a million would print "000000" on the
// narrow form: it is passed over. The wide form prints every number whole.
TEST_F(SaidaCalfora, TheNarrowFormPassesOverAMillionAndTheWidePrintsTheNumberWhole) {
    // From 1999999 the next number is 2000000, whose last six digits are zeros; the narrow form
    // takes 2000001 and prints "000001", while the wide one keeps 2000000 and prints seven digits.
    // From 1999998 the next is 1999999, printed "999999" with nothing passed over. The database
    // gets the full number in every case, so paper and record differ once a number passes six
    // digits.
    struct Caso {
        bool estreita;
        int sequencia;
        const char* impresso;
        const char* gravado;
    } casos[] = {
        {true, 1999999, "000001", "I|2000001|2000001"},
        {true, 2999999, "000001", "I|3000001|3000001"},
        {true, 1999998, "999999", "I|1999999|1999999"},
        {false, 1999999, "2000000", "I|2000000|2000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sequencia);
        limpa();
        // Needed in each case: limpa() leaves the sequence where the previous case moved it.
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :N WHERE CODIGO_EMPRESA = 1"),
             {{QStringLiteral("N"), c.sequencia}});
        nota({1, 0, 1});
        seleciona({1});
        if (c.estreita) {
            narrow();
            EXPECT_EQ(at(narrowDoc(), 1, 3, 86), QString::fromLatin1(c.impresso));
            EXPECT_EQ(at(narrowDoc(), 1, 62, 86), QString::fromLatin1(c.impresso));
        } else {
            wide();
            EXPECT_EQ(at(wideDoc(), 1, 2, 86), QString::fromLatin1(c.impresso));
            EXPECT_EQ(at(wideDoc(), 1, 61, 86), QString::fromLatin1(c.impresso));
        }
        EXPECT_EQ(registro(1), QString::fromLatin1(c.gravado));
    }
}

// The body text's line follows the item count (ten items leave it where the
// rows ended), wrapped at 61 columns from column 11.
TEST_F(SaidaCalfora, TheBodyTextLineFollowsTheItemCount) {
    struct Caso {
        int itens;
        int estreita;
        int larga;
    } casos[] = {{0, 35, 34}, {9, 35, 34}, {10, 29, 33}, {11, 36, 35}, {12, 36, 35}, {13, 37, 36}};
    // The line break inside the text must come out as a blank, joining "HORAS" and "COM". That
    // first line is 51 characters long; a blank and "AGENDAMENTO" would bring it to 63, over the
    // 61 allowed, so the word opens the second line.
    const QString texto = QStringLiteral(
        "ENTREGAR NO DEPOSITO CENTRAL ENTRE 6 E 14 HORAS\r\nCOM AGENDAMENTO "
        "PREVIO JUNTO AO SETOR DE RECEBIMENTO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        limpa();
        nota({1, 0, 1, 901, c.itens});
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :O"), {{QStringLiteral("O"), texto}});
        seleciona({1});
        narrow();
        EXPECT_EQ(at(narrowDoc(), 1, c.estreita, 11),
                  QStringLiteral("ENTREGAR NO DEPOSITO CENTRAL ENTRE 6 E 14 HORAS COM"));
        EXPECT_EQ(at(narrowDoc(), 1, c.estreita + 1, 11),
                  QStringLiteral("AGENDAMENTO PREVIO JUNTO AO SETOR DE RECEBIMENTO"));
        wide();
        EXPECT_EQ(at(wideDoc(), 1, c.larga, 11), QStringLiteral("ENTREGAR NO DEPOSITO CENTRAL ENTRE 6 E 14 HORAS COM"));
        // Checks that the last item sits where the row arithmetic puts it, its code being 1000
        // plus the item count. With no items that line would lie above the first row, so the check
        // is skipped.
        if (c.itens > 0) {
            EXPECT_EQ(at(narrowDoc(), 1, 19 + c.itens - 1, 1, 5), QStringLiteral(" %1").arg(1000 + c.itens));
            EXPECT_EQ(at(wideDoc(), 1, 23 + c.itens - 1, 1, 5), QStringLiteral(" %1").arg(1000 + c.itens));
        }
    }
}

// Calls the wrapping function directly, with no invoice or printer involved. An empty text gives
// an empty list, not one blank line.
TEST_F(SaidaCalfora, WordWrapBreaksAfterBlanksAndNeverInsideQuotesOrLongWords) {
    struct Caso {
        const char* texto;
        int largura;
        std::vector<const char*> linhas;
    } casos[] = {
        {"", 10, {}},
        {"CURTO", 10, {"CURTO"}},
        {"UM DOIS TRES QUATRO", 10, {"UM DOIS", "TRES", "QUATRO"}},
        {"ABCDEFGHIJ KL", 10, {"ABCDEFGHIJ", "KL"}},
        {"ABCDEFGHIJKLMNO PQ", 10, {"ABCDEFGHIJKLMNO", "PQ"}},
        {"A   \tB", 3, {"A", "B"}},
        {"ABC DEF", 3, {"ABC", "DEF"}},
        {"DIGA 'UM DOIS TRES' FIM", 10, {"DIGA", "'UM DOIS TRES'", "FIM"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QStringList esperado;
        for (const char* l : c.linhas) esperado << QString::fromLatin1(l);
        EXPECT_EQ(QuebraPalavras(QString::fromLatin1(c.texto), c.largura), esperado);
    }
}

// The tax observations wrap at 61 and fill the additional-data box: four
// lines on the narrow form (53 to 56) and on the wide (52 to 55).
TEST_F(SaidaCalfora, AdditionalDataStopsAtTheBoxsLastLine) {
    // Each of the first four parts is 58 characters long. The next part's opening word has at
    // least six letters and would bring the line to 65, past 61, so every part starts a line of
    // its own. The fifth then needs a line the box does not have.
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '"
                       "PRIMEIRA PARTE DA OBSERVACAO FISCAL DO GRUPO DE ICMS DA NO SEGUNDA PAR"
                       "TE DA OBSERVACAO FISCAL DO GRUPO DE ICMS DA NOT TERCEIRA PARTE DA OBSE"
                       "RVACAO FISCAL DO GRUPO DE ICMS DA NO QUARTA PARTE DA OBSERVACAO FISCAL"
                       " DO GRUPO DE ICMS DA NOTA QUINTA PARTE QUE NAO CABE"
                       "'"));
    nota({1, 0, 1});
    seleciona({1});
    narrow();
    wide();
    const char* ordem[] = {"PRIMEIRA", "SEGUNDA", "TERCEIRA", "QUARTA"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(at(narrowDoc(), 1, 53 + i, 2).startsWith(QString::fromLatin1(ordem[i]))) << i;
        EXPECT_TRUE(at(wideDoc(), 1, 52 + i, 2).startsWith(QString::fromLatin1(ordem[i]))) << i;
    }
    // The whole page text is searched, so the dropped part may not turn up elsewhere on the form
    // either.
    EXPECT_FALSE(paginas(narrowDoc()).contains(QStringLiteral("QUINTA")));
    EXPECT_FALSE(paginas(wideDoc()).contains(QStringLiteral("QUINTA")));
}

// The volume species, plant lines and carrier id, by invoice.
TEST_F(SaidaCalfora, VolumeSpeciesPlantLinesAndCarrierIdFollowTheirRules) {
    // Quantity 2 is expected as "DIVERSOS", 1 and 0.5 as "CAIXAS". Category 220 prints no plant
    // lines for company 1 but still does for company 2. A 14-digit carrier id gets punctuation on
    // the narrow form, an 11-digit one stays bare there, and the wide form prints both as stored.
    struct Caso {
        int empresa;
        int categoria;
        const char* quantidade;
        const char* cgcTransp;
        const char* especie;
        const char* planta; // the first plant line's firm, or none
        const char* transpEstreita;
    } casos[] = {
        {1, 1, "2", "22333444000155", "DIVERSOS", "CALFORA ALIMENTOS LTDA", "22.333.444/0001-55"},
        {1, 220, "1", "12345678901", "CAIXAS", nullptr, "12345678901"},
        {2, 220, "0.5", "12345678901", "CAIXAS", "GRANIVA FRIGORIFICO LTDA", "12345678901"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.planta ? c.planta : "sem planta");
        limpa();
        // Two items, because the quantity under test is set on the row with id 101, the second
        // one; item ids start at 100.
        nota({1, 0, c.empresa, 901, 2});
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
             {{QStringLiteral("C"), c.categoria}});
        exec(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = :Q WHERE ID_ITEM_SAIDA_PRODUTO = 101"),
            {{QStringLiteral("Q"), core::Decimal::parse(QString::fromLatin1(c.quantidade)).toVariant()}});
        exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET CGC = :G"),
             {{QStringLiteral("G"), QString::fromLatin1(c.cgcTransp)}});
        seleciona({1});
        narrow();
        wide();
        EXPECT_EQ(at(narrowDoc(), 1, 50, 20, 8).trimmed(), QString::fromLatin1(c.especie));
        EXPECT_EQ(at(wideDoc(), 1, 49, 20, 8).trimmed(), QString::fromLatin1(c.especie));
        EXPECT_EQ(at(narrowDoc(), 1, 46, 75), QString::fromLatin1(c.transpEstreita));
        EXPECT_EQ(at(wideDoc(), 1, 45, 75), QString::fromLatin1(c.cgcTransp));
        if (c.planta) {
            EXPECT_EQ(at(narrowDoc(), 1, 57, 1), QStringLiteral("GADO ABATIDO NO ") + QString::fromLatin1(c.planta));
            EXPECT_EQ(at(wideDoc(), 1, 56, 1), QStringLiteral("GADO ABATIDO NO ") + QString::fromLatin1(c.planta));
            EXPECT_TRUE(at(narrowDoc(), 1, 58, 1).contains(QStringLiteral(" - CNPJ ")));
        } else {
            // Without a plant the line has to be empty, not hold the fixed words with no name
            // after them.
            EXPECT_TRUE(at(narrowDoc(), 1, 57, 1).isEmpty());
            EXPECT_TRUE(at(wideDoc(), 1, 56, 1).isEmpty());
        }
    }
}

// The wide form's due dates for an order collected by the firm: on line 55
// over the plant lines, on 57 when none print.
TEST_F(SaidaCalfora, TheWideFormsDueDatesStandAboveThePlantLines) {
    struct Caso {
        int categoria;
        int linha;
    } casos[] = {{1, 55}, {220, 57}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.categoria);
        limpa();
        nota({1, 0, 1});
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
             {{QStringLiteral("C"), c.categoria}});
        // Species 6 has type "CO", the collection type this test needs on the order for the dates
        // to print.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 6"));
        // Due dates are 28 and 56 days after 10/12/2026: 07/01/2027 and 04/02/2027. Titles 11 and
        // 12 can be inserted again in the second case because limpa() also empties both title
        // tables.
        for (int t = 1; t <= 2; ++t) {
            exec(
                QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR, "
                               "DATA_VENCIMENTO) VALUES (:I, :N, 100.37, TO_DATE('10/12/2026', 'DD/MM/YYYY') + :D)"),
                {{QStringLiteral("I"), 10 + t},
                 {QStringLiteral("N"), QStringLiteral("0-%1").arg(t)},
                 {QStringLiteral("D"), 28 * t}});
            exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:I, 1, 1, 0)"),
                 {{QStringLiteral("I"), 10 + t}});
        }
        seleciona({1});
        wide();
        EXPECT_EQ(at(wideDoc(), 1, c.linha, 1), QStringLiteral("Venc. 07/01/2027  04/02/2027"));
        // The narrow form must leave the dates out even for the same order and titles.
        narrow();
        EXPECT_FALSE(paginas(narrowDoc()).contains(QStringLiteral("Venc.")));
    }
}

// Under form control the window's number is printed and advanced per invoice
// written back.
TEST_F(SaidaCalfora, UnderFormControlTheWindowsNumberAdvancesPerInvoice) {
    nota({1, 0, 1});
    nota({2, 0, 1});
    seleciona({1, 2});
    // Both fields are set before the run. With form control on, the numbers come from the window
    // and not from the company's sequence at 1000.
    janela->controla_formulario = 3;
    janela->numero_nota_inicial = 500;
    narrow();
    EXPECT_EQ(at(narrowDoc(), 1, 3, 86), QStringLiteral("000500"));
    EXPECT_EQ(at(narrowDoc(), 2, 3, 86), QStringLiteral("000501"));
    // The sequence ends at 501, the last number printed, replacing 1000. The window's field ends
    // at 502, one further, because it holds the next number to use.
    EXPECT_EQ(registro(1), QStringLiteral("I|500|501"));
    EXPECT_EQ(registro(2), QStringLiteral("I|501|501"));
    EXPECT_EQ(janela->numero_nota_inicial, 502);
}

// An invoice printed before prints again under its own number: it is not
// renumbered, its titles keep theirs, and the sequence is untouched.
TEST_F(SaidaCalfora, AReprintedInvoiceKeepsItsNumberAndWritesNothing) {
    nota({1, 812, 1, 901, 1, QStringLiteral("I")});
    exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR) "
                       "VALUES (11, '812-1', 200)"));
    // The title is linked to the invoice so that a renumbering would reach it and change the "812"
    // in its number.
    exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                       "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (11, 1, 1, 0)"));
    seleciona({1});
    // Both forms run on the same invoice in turn; the second pass also proves that the first left
    // number, sequence and title as they were.
    for (bool estreita : {true, false}) {
        SCOPED_TRACE(estreita);
        if (estreita)
            narrow();
        else
            wide();
        const print::Document& d = estreita ? narrowDoc() : wideDoc();
        EXPECT_EQ(at(d, 1, estreita ? 3 : 2, 86), QStringLiteral("000812"));
        EXPECT_EQ(registro(1), QStringLiteral("I|812|1000"));
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER"))),
                  QStringLiteral("812-1"));
    }
}

// A failure part-way ends the job: the pages of the invoices written back
// before it are sent, so none is marked printed without its paper.
TEST_F(SaidaCalfora, AFailureSendsThePagesOfTheInvoicesAlreadyWrittenBack) {
    nota({1, 10, 1});
    // Its number 20 sorts after invoice 1's 10, so the run completes one invoice before it meets
    // company 9 and throws.
    nota({2, 20, 9}); // a company without a number sequence
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (9, 'SEM SEQUENCIA', 'TO')"));
    seleciona({1, 2});
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    EXPECT_THROW(executa(&ImprimeNotaSaidaCalfora), Exception);
    // The exception still reaches the caller, but the job must have been closed and sent with page
    // 1.
    ASSERT_EQ(servicos.raw.size(), 1u);
    EXPECT_FALSE(janela->RDprint4.aberto());
    EXPECT_EQ(at(narrowDoc(), 1, 3, 86), QStringLiteral("001001"));
    EXPECT_EQ(registro(1), QStringLiteral("I|1001|1001"));
    // registro(2) would find no row, as company 9 has no sequence to join, so the status is read
    // through estado().
    EXPECT_EQ(estado(2).left(1), QStringLiteral("-"));
}

// A preview numbers nothing and writes nothing.
TEST_F(SaidaCalfora, APreviewWritesNothing) {
    nota({1, 10, 1});
    seleciona({1});
    // The flag belongs to RDprint, the wide form's printer, hence wide() below. The page shows
    // 1001, the number the invoice would take, while the record stays at 10 and the sequence at
    // 1000.
    janela->RDprint.OpcoesPreview.Preview = true;
    wide();
    EXPECT_EQ(at(wideDoc(), 1, 2, 86), QStringLiteral("001001"));
    EXPECT_EQ(registro(1), QStringLiteral("-|10|1000"));
}

// Under the "METODO_E" billing method the items come one per row in product
// code order, each valued by its weight at the discounted price; the volume
// box's net weight is the items' sum on both forms.
TEST_F(SaidaCalfora, MetodoEPrintsItemsByProductCodeAndTheItemsNetWeight) {
    nota({1, 0, 1, 901, 2});
    // The first item gets the higher product and the second the lower, so product order is the
    // reverse of item order and the two cannot be confused.
    exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = 3, PESO = 10.25, "
                       "VALOR_UNITARIO = 13.457, DESCONTO = 7.5 WHERE ID_ITEM_SAIDA_PRODUTO = 100"));
    exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_PRODUTO = 1, PESO = 7.125, "
                       "VALOR_UNITARIO = 21.93 WHERE ID_ITEM_SAIDA_PRODUTO = 101"));
    // The invoice's own net weight differs from its items': the box reads the items.
    exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = 99.9"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_E'"));
    seleciona({1});
    narrow();
    // 7.125 x 21.93 = 156.25125; 10.25 x (13.457 less 7.5%) = 127.5891...
    struct Linha {
        int linha;
        const char* codigo;
        const char* total;
    } linhas[] = {{19, "1001", "156,25"}, {20, "1003", "127,59"}};
    for (const Linha& l : linhas) {
        SCOPED_TRACE(l.linha);
        EXPECT_EQ(at(narrowDoc(), 1, l.linha, 1, 5).trimmed(), QString::fromLatin1(l.codigo));
        EXPECT_EQ(at(narrowDoc(), 1, l.linha, 83, 10).trimmed(), QString::fromLatin1(l.total));
    }
    // 10.25 + 7.125 = 17.375, against the 99.9 stored on the invoice.
    EXPECT_EQ(at(narrowDoc(), 1, 50, 84, 7).trimmed(), QStringLiteral("17,375"));
    // Under this method the item query must have run with the SQL text of Q_Item_Nota_MetodoC.
    EXPECT_EQ(janela->Q_Item_Nota.sql().text(), janela->Q_Item_Nota_MetodoC.sql().text());
    // With its status cleared the invoice counts as not yet printed, so the wide form handles it
    // as a new one and not as a reprint.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = NULL"));
    wide();
    EXPECT_EQ(at(wideDoc(), 1, 23, 1, 5).trimmed(), QStringLiteral("1001"));
    EXPECT_EQ(at(wideDoc(), 1, 49, 84, 7).trimmed(), QStringLiteral("17,375"));
}

// Whole pages as the forms' print maps place them
// (tests/layouts/golden/gera_calfora.py).
TEST_F(SaidaCalfora, ThePagesOfBothForms) {
    nota({1, 0, 1, 901, 3});
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 13.457, PESO = 10.25"));
    // The totals agree with the items: 3 x 10.25 x 13.457 = 413.80 after rounding, and 413.80 plus
    // the freight of 17.37 is 431.17.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 413.80, VALOR_TOTAL = 431.17, "
                       "FRETE = 17.37, PESO_BRUTO = 32.4, OBSERVACOES_CORPO = 'MANTER RESFRIADO'"));
    seleciona({1});
    narrow();
    EXPECT_EQ(paginas(narrowDoc()).toStdString(), golden(QStringLiteral("saida_calfora_3.txt")).toStdString());
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = NULL"));
    // Together with the cleared status this makes the wide run take 1001 again; otherwise its page
    // would carry 1002.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1000 WHERE CODIGO_EMPRESA = 1"));
    wide();
    EXPECT_EQ(paginas(wideDoc()).toStdString(), golden(QStringLiteral("saida_calforanorte_3.txt")).toStdString());
}

} // namespace
} // namespace zelta::test
