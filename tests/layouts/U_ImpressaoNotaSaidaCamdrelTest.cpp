/*
 * Checks two variants of another outgoing invoice form, an earlier and a later one, which share
 * one printer on the window. Invoices reach the form through an id list placed on the window, not
 * through the selection the other fixture uses. Each test seeds rows, sets the list, runs a
 * variant, then compares text at page positions and the invoice's record with its company's
 * sequence. The document read is that of the latest run, so results must be checked before the
 * next one starts. The tests cover numbering, failure, continuation pages, discount and
 * observation rows, and whole pages against golden texts.
 */
#include "layouts/outgoing/U_ImpressaoNotaSaidaCamdrel.h"
#include "platform/core/Decimal.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Company 5 numbering at print (its sequence at 1000); the customer's tax id
// where the Camdrel statement reads it; items at a non-round price and weight.
class SaidaCamdrel : public NotaSaidaHistoria {
protected:
    // The tax id is copied into CGC, the column the form reads. Group code "07 " carries a
    // trailing blank on purpose of the data: the page shows "(07)" without it. The number sequence
    // for company 5 comes from the base fixture, so no insert is needed here.
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_FIN.CLIENTE SET CGC = CNPJ",
                 "INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS) VALUES (1, '07 ')",
                 "INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS) VALUES (2, '12')",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Gives the items of this invoice a price and weight whose product needs rounding: 10.25 x
    // 13.457 = 137.93425, printed as 137,93. The WHERE keeps other invoices' items unchanged. An
    // empty status means not yet printed; "I" makes the run a reprint.
    int notaCamdrel(int seq, int numero, int itens, const QString& situacao = {}, int empresa = 5) {
        nota({seq, numero, empresa, 901, itens, situacao});
        exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 13.457, PESO = 10.25 "
                            "WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq}});
        return seq;
    }
    // Ids are comma separated. The list stays on the window after a run, so a test can print the
    // same invoices repeatedly without setting it again.
    void lista(const QString& ids) { janela->clausula_in = ids; }
    // Neither variant needs a print dialog queued. Both write to RDprint1, so doc() serves either
    // one.
    void camdrel() { executa(&ImprimeNotaSaidaCamdrel); }
    void novo() { executa(&ImprimeNotaSaidaCamdrelNovo); }
    const print::Document& doc() const { return janela->RDprint1.documento(); }
    // Line and column count from 1; n = -1 reads to the end of the line.
    QString at(int pagina, int linha, int coluna, int n = -1) const {
        return LayoutTest::linha(doc(), pagina, linha).mid(coluna - 1, n);
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.exec(sql, params(p));
    }
    // Status, number and the company's current sequence in one string, "-" standing for a null
    // status. An invoice whose company has no sequence row yields nothing.
    QString registro(int seq) {
        return render(
            db.rows(QStringLiteral("SELECT NVL(N.SITUACAO, '-'), N.NOTA_SAIDA, S.SEQUENCIA_NOTA "
                                   "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S "
                                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = :S AND S.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
                    params({{QStringLiteral("S"), seq}})));
    }
};

// The list order does not matter: ascending number, one job, a page each.
// Invoices printed before keep their numbers and write nothing.
TEST_F(SaidaCamdrel, ListedInvoicesPrintInNumberOrderInOneJob) {
    // The lower id has the higher number, so list order 1,2 and number order 400, 900 disagree and
    // the page order shows which one is followed.
    notaCamdrel(1, 900, 1, QStringLiteral("I"));
    notaCamdrel(2, 400, 1, QStringLiteral("I"));
    lista(QStringLiteral("1,2"));
    camdrel();
    ASSERT_EQ(servicos.raw.size(), 1u);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(janela->RDprint1.TamanhoQteLinhas, 68);
    EXPECT_EQ(at(1, 3, 130, 3), QStringLiteral("400"));
    EXPECT_EQ(at(1, 64, 124, 3), QStringLiteral("400"));
    EXPECT_EQ(at(2, 3, 130, 3), QStringLiteral("900"));
    // Reprints leave the sequence at 1000 for both invoices.
    EXPECT_EQ(registro(1), QStringLiteral("I|900|1000"));
    EXPECT_EQ(registro(2), QStringLiteral("I|400|1000"));
}

// An invoice not yet printed takes the next number (a multiple of a million
// is passed over) and is written back with it.
TEST_F(SaidaCamdrel, AnInvoiceNotYetPrintedTakesTheNextNumber) {
    // After 2999999 comes 3000000, which would print as six zeros, so 3000001 is taken and
    // "000001" printed. Below a million the number is printed without leading zeros: "1001". The
    // record keeps the full number.
    struct Caso {
        int sequencia;
        const char* impresso;
        const char* gravado;
    } casos[] = {
        {1000, "1001", "I|1001|1001"},
        {2999999, "000001", "I|3000001|3000001"},
        {1999998, "999999", "I|1999999|1999999"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sequencia);
        for (const char* t :
             {"ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Deleting the invoices does not move the sequence back, so each case sets its own
        // starting value.
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :N WHERE CODIGO_EMPRESA = 5"),
             {{QStringLiteral("N"), c.sequencia}});
        notaCamdrel(1, 0, 1);
        lista(QStringLiteral("1"));
        camdrel();
        EXPECT_EQ(at(1, 3, 130).trimmed(), QString::fromLatin1(c.impresso));
        EXPECT_EQ(at(1, 64, 124).trimmed(), QString::fromLatin1(c.impresso));
        EXPECT_EQ(registro(1), QString::fromLatin1(c.gravado));
    }
}

// A failure part-way closes the job: the invoices written back before it are
// sent, the failing one is neither numbered nor marked printed.
TEST_F(SaidaCamdrel, AFailureClosesTheJobWithTheInvoicesAlreadyWrittenBack) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (9, 'SEM SEQUENCIA', 'TO')"));
    // Numbers 10 and 20 put the good invoice first; company 9, which has no sequence row, makes
    // the second one throw after the first has been written back.
    notaCamdrel(1, 10, 1);
    notaCamdrel(2, 20, 1, {}, 9);
    lista(QStringLiteral("1,2"));
    EXPECT_THROW(camdrel(), Exception);
    ASSERT_EQ(servicos.raw.size(), 1u);
    // The printer must not be left open by the exception.
    EXPECT_FALSE(janela->RDprint1.aberto());
    EXPECT_EQ(at(1, 3, 130, 4), QStringLiteral("1001"));
    EXPECT_EQ(registro(1), QStringLiteral("I|1001|1001"));
    // Read through estado() because registro() joins on the sequence that company 9 lacks.
    EXPECT_EQ(estado(2).left(1), QStringLiteral("-"));
}

// Under form control each invoice prints the window's number, is written back
// with it and moves it on.
TEST_F(SaidaCamdrel, UnderFormControlTheWindowsNumberAdvancesPerInvoice) {
    notaCamdrel(1, 0, 1);
    notaCamdrel(2, 0, 1);
    lista(QStringLiteral("1,2"));
    // Must be set before the run. The window's number then replaces the company's sequence as the
    // source, and the sequence is set to the last one printed, 501, while the window moves on to
    // 502.
    janela->controla_formulario = 3;
    janela->numero_nota_inicial = 500;
    camdrel();
    EXPECT_EQ(at(1, 3, 130, 3), QStringLiteral("500"));
    EXPECT_EQ(at(2, 3, 130, 3), QStringLiteral("501"));
    EXPECT_EQ(registro(1), QStringLiteral("I|500|501"));
    EXPECT_EQ(registro(2), QStringLiteral("I|501|501"));
    EXPECT_EQ(janela->numero_nota_inicial, 502);
}

TEST_F(SaidaCamdrel, AnEmptyListPrintsNothingAndAPreviewWritesNothing) {
    notaCamdrel(1, 10, 1);
    lista(QString());
    // The message is queued before the form runs. With an empty list it must be the sole outcome:
    // no job, and the invoice still at its old number 10.
    dialogs.expect(QStringLiteral("Nenhuma nota selecionada para impressão.")).type(ui::mtInformation);
    camdrel();
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_EQ(registro(1), QStringLiteral("-|10|1000"));

    lista(QStringLiteral("1"));
    // The preview uses the later variant and shows 1001, the next number, without storing it or
    // advancing the sequence.
    janela->RDprint1.OpcoesPreview.Preview = true;
    novo();
    EXPECT_EQ(at(1, 3, 130, 4), QStringLiteral("1001"));
    EXPECT_EQ(registro(1), QStringLiteral("-|10|1000"));
}

// Twenty rows fill one page; the twenty-first carries the total to a second
// page, the first closed with asterisks in its boxes. A person's tax id keeps
// its picture on the continuation page.
TEST_F(SaidaCamdrel, TheTwentyFirstRowCarriesTheTotalToAContinuationPage) {
    // An 11-digit id with person type "F" prints as 123.456.789-01, which is checked on both
    // pages.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '12345678901'"));
    struct Caso {
        int itens;
        int paginas;
    } casos[] = {{20, 1}, {21, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        for (const char* t :
             {"ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        notaCamdrel(1, 0, c.itens);
        lista(QStringLiteral("1"));
        camdrel();
        ASSERT_EQ(doc().pageCount(), c.paginas);
        // 10.25 x 13.457 = 137.93425: 137.93 a row.
        EXPECT_EQ(at(1, 38, 122, 11), QStringLiteral("     137,93"));
        EXPECT_EQ(at(1, 11, 101, 14), QStringLiteral("123.456.789-01"));
        if (c.paginas == 1) {
            EXPECT_FALSE(paginas(doc()).contains(QStringLiteral("A TRANSPORTAR")));
            continue;
        }
        // The carried total adds the rounded rows: 20 x 137,93 = 2.758,60. Summing the unrounded
        // products would give 2.758,69.
        EXPECT_EQ(at(1, 39, 32), QStringLiteral("A TRANSPORTAR....    2.758,60"));
        EXPECT_EQ(at(1, 41, 24, 6), QStringLiteral("******"));
        EXPECT_EQ(at(1, 64, 124, 4), QStringLiteral("1002"));
        EXPECT_EQ(at(2, 19, 32), QStringLiteral("DE TRANSPORTE .....  2.758,60"));
        EXPECT_EQ(at(2, 20, 24, 7), QStringLiteral("   1001"));
        EXPECT_EQ(at(2, 11, 101, 14), QStringLiteral("123.456.789-01"));
        EXPECT_EQ(at(2, 41, 105, 21).trimmed(), QStringLiteral("4.200,00"));
    }
}

// Discounts and observations weigh two rows, yet 16 rows make one page: no break.
TEST_F(SaidaCamdrel, DiscountAndObservationRowsFollowTheProducts) {
    notaCamdrel(1, 0, 10);
    // Splits the ten items between two tax groups so that two group codes and two observations are
    // printed.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 2 WHERE SEQUENCIAL_PRODUTO > 5"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO'"));
    // Inserted after the update above, which has no WHERE and would otherwise overwrite this
    // observation with the other group's.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, "
                       "DESTINO, ALIQUOTA, REDUCAO, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) "
                       "VALUES (2, 1, 3, 7, 0, '020', 'BASE REDUZIDA')"));
    const char* tipos[] = {"PR", "ES", "CO", "TR"};
    // The amounts rise by one per type, from 12,37 for "PR" to 15,37 for "TR", so each printed
    // description can be matched to its type.
    for (int i = 0; i < 4; ++i)
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, "
                            "VALOR) VALUES (1, :T, 1.5, :V)"),
             {{QStringLiteral("T"), QString::fromLatin1(tipos[i])}, {QStringLiteral("V"), 12.37 + i}});
    lista(QStringLiteral("1"));
    camdrel();
    ASSERT_EQ(doc().pageCount(), 1);
    const QString texto = paginas(doc());
    EXPECT_FALSE(texto.contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_EQ(at(1, 19, 20, 4), QStringLiteral("(07)"));
    EXPECT_EQ(at(1, 28, 20, 4), QStringLiteral("(12)"));
    QStringList descontos;
    // The four discount lines are sorted before comparing, so the test does not fix their order.
    // The description with "**" sorts ahead of the plain one because a blank comes before "|".
    for (int l = 29; l <= 32; ++l) descontos << at(1, l, 33, 35).trimmed() + u'|' + at(1, l, 101, 11);
    descontos.sort();
    EXPECT_EQ(descontos.join(u'/').toStdString(),
              QStringLiteral("DESCONTO CONCEDIDO|      14,37/DESCONTO ESPECIAL|      13,37/"
                             "DESCONTO PROMOCIONAL **|      15,37/DESCONTO PROMOCIONAL|      12,37")
                  .toStdString());
    EXPECT_EQ(at(1, 33, 24), QStringLiteral("(07) ICMS DIFERIDO"));
    // An observation takes two lines: the first stands on 33, its second line is blank, and the
    // next starts on 35.
    EXPECT_TRUE(at(1, 34, 1).isEmpty());
    EXPECT_EQ(at(1, 35, 24), QStringLiteral("(12) BASE REDUZIDA"));
}

// The order reference prints unless it reads "S/N" or "-".
TEST_F(SaidaCamdrel, TheOrderReferenceLine) {
    // Marked as printed, so every case reprints number 10 and no cleanup is needed between runs.
    notaCamdrel(1, 10, 1, QStringLiteral("I"));
    lista(QStringLiteral("1"));
    // A null reference is not treated like "S/N" or "-": the label still prints, with nothing
    // after it.
    struct Caso {
        QVariant ref;
        const char* linha;
    } casos[] = {{QStringLiteral("S/N"), ""},
                 {QStringLiteral("-"), ""},
                 {QVariant(), "Ref. Pedido Nº "},
                 {QStringLiteral("PC-7731"), "Ref. Pedido Nº PC-7731"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET PEDIDO_CLIENTE = :R"), {{QStringLiteral("R"), c.ref}});
        camdrel();
        EXPECT_EQ(at(1, 51, 55).trimmed(), QString::fromUtf8(c.linha).trimmed());
    }
}

// An invoice of a rural property prints the property's address and tax id; the
// later form prints that id in the company picture even for a person.
TEST_F(SaidaCamdrel, ARuralPropertyStandsForTheCustomer) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = 'F', CGC = '12345678901'"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP, ENDERECO, BAIRRO, "
        "INSCRICAO_ESTADUAL, UF, CNPJ, TELEFONE, CIDADE) VALUES (7, 'FAZENDA BOA VISTA', '13900-000', "
        "'ESTRADA DO CAFE KM 12', 'ZONA RURAL', '111.222.333.444', 'MG', '99888777000166', '19 3807-1122', 'AMPARO')"));
    notaCamdrel(1, 10, 1, QStringLiteral("I"));
    // No WHERE is needed, as one invoice exists here.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 7"));
    lista(QStringLiteral("1"));
    novo();
    EXPECT_EQ(at(1, 11, 101, 18), QStringLiteral("99.888.777/0001-66"));
    EXPECT_EQ(at(1, 13, 24, 21), QStringLiteral("ESTRADA DO CAFE KM 12"));
    EXPECT_EQ(at(1, 13, 81, 10), QStringLiteral("ZONA RURAL"));
    EXPECT_EQ(at(1, 15, 24, 6), QStringLiteral("AMPARO"));
    EXPECT_EQ(at(1, 15, 75, 12), QStringLiteral("19 3807-1122"));
    EXPECT_EQ(at(1, 15, 92, 2), QStringLiteral("MG"));
    EXPECT_EQ(at(1, 15, 102, 15), QStringLiteral("111.222.333.444"));
    // The later variant also turns on this printer setting during its run.
    EXPECT_TRUE(janela->RDprint1.UsaGerenciadorImpr);
}

// Whole pages as the form's print map places them
// (tests/layouts/golden/gera_camdrel.py): a continued invoice of 21 rows, and a
// rural property's invoice on the later form with ICMS groups, discounts and
// their observations, whose order reference "S/N" prints no line.
TEST_F(SaidaCamdrel, ThePagesOfBothForms) {
    // Starts from sequence 1000, so the continued invoice is number 1001 on both of its pages.
    notaCamdrel(1, 0, 21);
    lista(QStringLiteral("1"));
    camdrel();
    EXPECT_EQ(paginas(doc()).toStdString(), golden(QStringLiteral("saida_camdrel_21.txt")).toStdString());

    // The rows go so that invoice 1 can be inserted again with ten items.
    for (const char* t :
         {"ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // Puts the sequence back so that the second page is numbered 1001 too; without this it would
    // take 1002.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1000 WHERE CODIGO_EMPRESA = 5"));
    notaCamdrel(1, 0, 10);
    // Order matters here: the observation update touches the whole table and has to run before the
    // second group's row is inserted, and the property is inserted before the invoice points to
    // it.
    for (const char* sql : {
             "UPDATE ZELTA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 2 WHERE SEQUENCIAL_PRODUTO > 5",
             "UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO'",
             "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
             "ALIQUOTA, REDUCAO, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (2, 1, 3, 7, 0, '020', 'BASE "
             "REDUZIDA')",
             "INSERT INTO ZELTA_VEN.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP, ENDERECO, BAIRRO, "
             "INSCRICAO_ESTADUAL, UF, CNPJ, TELEFONE, CIDADE) VALUES (7, 'FAZENDA BOA VISTA', '13900-000', "
             "'ESTRADA DO CAFE KM 12', 'ZONA RURAL', '111.222.333.444', 'MG', '99888777000166', '19 3807-1122', "
             "'AMPARO')",
             "UPDATE ZELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 7",
             "UPDATE ZELTA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N'",
         })
        db.exec(QString::fromUtf8(sql));
    // The discount amounts are added as decimals, giving exactly 12.37 to 15.37 with no binary
    // fraction error.
    const char* tipos[] = {"PR", "ES", "CO", "TR"};
    for (int i = 0; i < 4; ++i)
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, "
                            "VALOR) VALUES (1, :T, 1.5, :V)"),
             {{QStringLiteral("T"), QString::fromLatin1(tipos[i])},
              {QStringLiteral("V"), (core::Decimal::parse(QStringLiteral("12.37")) + i).toVariant()}});
    novo();
    EXPECT_EQ(paginas(doc()).toStdString(), golden(QStringLiteral("saida_camdrelnovo_rural.txt")).toStdString());
}

} // namespace
} // namespace zelta::test
