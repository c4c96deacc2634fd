#include "layouts/incoming/U_NotaEntradaGlacen.h"
#include "layouts/incoming/U_NotaEntradaGlacenRavelo.h"
#include "layouts/incoming/U_NotaEntradaGlacenTavesso.h"
#include "tests/layouts/NotaEntradaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

const char kTransportar[] = "A TRANSPORTAR....           ";
const char kTransporte[] = "DE TRANSPORTE....           ";

// Invoice 7803 of company 2, another Glacen plant.
class GlacenEntrada : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        nota(7803, 2, 61907);
    }
    QString texto(int pagina, int l) { return linha(impressora.documento(), pagina, l); }
    int paginasImpressas() { return impressora.documento().pageCount(); }
};

struct Membro {
    const char* nome;
    RotinaNotaEntrada rotina;
};
const Membro kMembros[] = {
    {"Glacen", &ImprimeNotaEntradaGlacen},
    {"Continuo", &ImprimeNotaEntradaGlacenContinuo},
    {"Sorrada", &ImprimeNotaEntradaGlacenSorrada},
    {"Morendo", &ImprimeNotaEntradaGlacenMorendo},
};

// Companies 4 and 5 print on the plants' own forms, exactly as the plants'
// exports print them, and the run then ends with the silent abort.
TEST_F(GlacenEntrada, CompaniesFourAndFiveGoToThePlantsForms) {
    itens(7803, 3);
    parcelas(7803, 2);
    observacao(7803, QStringLiteral("LOTE 7 - GTA 51-004417"));
    struct Planta {
        int empresa;
        RotinaNotaEntrada planta;
    } plantas[] = {{4, &ImprimeNotaEntradaGlacenRavelo}, {5, &ImprimeNotaEntradaGlacenTavesso}};
    for (const Planta& p : plantas) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = :E"), params({{QStringLiteral("E"), p.empresa}}));
        p.planta(nullptr, &impressora, 7803);
        const QString esperado = paginas(impressora.documento());
        for (const Membro& m : kMembros) {
            SCOPED_TRACE(testing::Message() << m.nome << ", company " << p.empresa);
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL"));
            const size_t antes = servicos.raw.size();
            EXPECT_THROW(m.rotina(nullptr, &impressora, 7803), Abort);
            EXPECT_EQ(paginas(impressora.documento()), esperado);
            EXPECT_EQ(impressora.TamanhoQteLinhas, 96);
            EXPECT_EQ(servicos.raw.size(), antes + 1) << "the plant's form was sent, once";
            EXPECT_EQ(marca(7803), QStringLiteral("I"));
        }
    }
}

// The one-page form: the amount in words from row 27, and the three
// instalment slots, the first on the words' last line.
TEST_F(GlacenEntrada, OwnFormPrintsTheAmountInWordsAndMovesTheInstalments) {
    itens(7803, 6);
    parcelas(7803, 4);
    observacao(7803, QStringLiteral("CARGA 1183\r\nPESAGEM NA BALANCA DA UNIDADE"));
    struct Caso {
        double total;
        QStringList palavras;
        int primeira;
    } casos[] = {
        {0, {}, 27},
        {565.27, {QStringLiteral("QUINHENTOS E SESSENTA E CINCO REAIS E VINTE E SETE CENTAVOS")}, 27},
        {1234567.89,
         {QStringLiteral("UM MILHAO DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESSENTA E SETE REAIS E OI"),
          QStringLiteral("TENTA E NOVE CENTAVOS")},
         28},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        valorTotal(7803, c.total);
        ImprimeNotaEntradaGlacen(nullptr, &impressora, 7803);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(em(1, 27 + k, 14, 80).trimmed(), k < c.palavras.size() ? c.palavras[k].trimmed() : QString()) << k;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(em(1, c.primeira + k, 101, 2), QStringLiteral("P%1").arg(k + 1)) << k;
        EXPECT_EQ(em(1, c.primeira + 3, 101, 2).trimmed(), QString()) << "three slots";
        if (c.total == 1234567.89) {
            confere(QStringLiteral("entrada_glacen_6.txt"));
            guarda(0, QStringLiteral("nota_entrada_glacen.png"));
        }
    }
    EXPECT_EQ(marca(7803), QStringLiteral("I"));
}

TEST_F(GlacenEntrada, OwnFormRefusesMoreThanTwentyRows) {
    itens(7803, 20);
    observacao(7803, QStringLiteral("X"));
    dialogs.expect(kMensagemItensExcedidos).type(ui::mtInformation).buttons(ui::mbOK);
    EXPECT_THROW(ImprimeNotaEntradaGlacen(nullptr, &impressora, 7803), Abort);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_TRUE(marca(7803).isEmpty());
}

// 25 items fill rows 28 to 52 of one page; the 26th carries 25 x 29,34 =
// 733,50 to a second page, where the totals stand.
TEST_F(GlacenEntrada, ContinuoCarriesTheTotalToTheNextPage) {
    itens(7803, 25);
    ImprimeNotaEntradaGlacenContinuo(nullptr, &impressora, 7803);
    ASSERT_EQ(paginasImpressas(), 1);
    EXPECT_EQ(em(1, 52, 14, 7), QStringLiteral("ITEM 25"));
    EXPECT_EQ(em(1, 28, 14, 7), QStringLiteral("ITEM 01"));
    EXPECT_EQ(texto(1, 53), QString());

    itens(7803, 26);
    ImprimeNotaEntradaGlacenContinuo(nullptr, &impressora, 7803);
    confere(QStringLiteral("entrada_continuo_26.txt"));
    guarda(0, QStringLiteral("nota_entrada_glacen_continuo.png"));
    ASSERT_EQ(paginasImpressas(), 2);
    EXPECT_EQ(texto(1, 53), QString(9, u' ') + QString::fromLatin1(kTransportar) + QStringLiteral("733,50"));
    EXPECT_EQ(texto(2, 28), QString(9, u' ') + QString::fromLatin1(kTransporte) + QStringLiteral("733,50"));
    EXPECT_EQ(em(2, 29, 14, 7), QStringLiteral("ITEM 26"));
    EXPECT_EQ(em(1, 57, 145, 8), QStringLiteral("********"));
    EXPECT_EQ(em(1, 63, 99, 2), QStringLiteral("* "));
    EXPECT_EQ(em(2, 57, 145, 10), QStringLiteral("    762,84"));
    EXPECT_EQ(em(2, 59, 145, 10), QStringLiteral("    799,99"));
    for (int p : {1, 2}) {
        EXPECT_EQ(em(p, 4, 147, 6), QStringLiteral("061907")) << p;
        EXPECT_EQ(em(p, 84, 147, 6), QStringLiteral("061907")) << p;
    }
    EXPECT_EQ(marca(7803), QStringLiteral("I"));
}

// The last item goes on with its observation rows when they do not fit
// beside it: 24 items carried (704,16), the 25th and its rows on page 2.
TEST_F(GlacenEntrada, ContinuoMovesTheLastItemWithItsObservation) {
    itens(7803, 25);
    struct Caso {
        int tamanho, linhas;
    } casos[] = {{1, 1}, {130, 1}, {131, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        observacao(7803, letras(c.tamanho));
        ImprimeNotaEntradaGlacenContinuo(nullptr, &impressora, 7803);
        ASSERT_EQ(paginasImpressas(), 2);
        EXPECT_EQ(texto(1, 52), QString(9, u' ') + QString::fromLatin1(kTransportar) + QStringLiteral("704,16"));
        EXPECT_EQ(em(2, 29, 14, 7), QStringLiteral("ITEM 25"));
        EXPECT_EQ(texto(2, 30), QString(10, u' ') + letras(c.tamanho).left(130));
        EXPECT_EQ(texto(2, 31), c.linhas == 2 ? QString(10, u' ') + QStringLiteral("A") : QString());
    }
    // Several lines are joined first: 65 + blank + 64 = 130 characters, one row.
    observacao(7803, letras(65) + QStringLiteral("\r\n") + letras(64));
    itens(7803, 24);
    ImprimeNotaEntradaGlacenContinuo(nullptr, &impressora, 7803);
    ASSERT_EQ(paginasImpressas(), 1);
    EXPECT_EQ(texto(1, 52).size(), 10 + 130);
}

TEST_F(GlacenEntrada, ContinuoWithoutItemsPrintsNoObservation) {
    observacao(7803, QStringLiteral("NAO IMPRESSA"));
    ImprimeNotaEntradaGlacenContinuo(nullptr, &impressora, 7803);
    ASSERT_EQ(paginasImpressas(), 1);
    for (int l = 28; l <= 53; ++l) EXPECT_EQ(texto(1, l), QString()) << l;
    EXPECT_EQ(em(1, 59, 17, 5), QStringLiteral("37,15"));
    EXPECT_EQ(marca(7803), QStringLiteral("I"));
}

// The longest observation the invoice holds (2000 characters, 16 rows)
// moves the last item with it and still ends above the totals.
TEST_F(GlacenEntrada, ContinuoLongestObservationEndsAboveTheTotals) {
    itens(7803, 12);
    observacao(7803, letras(2000));
    ImprimeNotaEntradaGlacenContinuo(nullptr, &impressora, 7803);
    ASSERT_EQ(paginasImpressas(), 2);
    // 11 x 29,34 carried.
    EXPECT_EQ(texto(1, 39), QString(9, u' ') + QString::fromLatin1(kTransportar) + QStringLiteral("322,74"));
    EXPECT_EQ(em(2, 29, 14, 7), QStringLiteral("ITEM 12"));
    for (int l = 30; l <= 45; ++l) EXPECT_EQ(em(2, l, 11, 3), letras(2000).mid((l - 30) * 130, 3)) << l;
    EXPECT_EQ(texto(2, 45), QString(10, u' ') + letras(2000).mid(15 * 130));
    for (int l = 46; l <= 56; ++l) EXPECT_EQ(texto(2, l), QString()) << l;
}

// Sorrada: 24 items a first page and its own places; Morendo: 25, the
// number again under the volumes, and no spooler.
TEST_F(GlacenEntrada, SorradaAndMorendoAreTheirPlaces) {
    itens(7803, 25);
    ImprimeNotaEntradaGlacenSorrada(nullptr, &impressora, 7803);
    confere(QStringLiteral("entrada_sorrada_25.txt"));
    guarda(0, QStringLiteral("nota_entrada_glacen_sorrada.png"));
    ASSERT_EQ(paginasImpressas(), 2);
    EXPECT_EQ(impressora.TamanhoQteColunas, 165);
    EXPECT_EQ(texto(1, 52), QString(9, u' ') + QString::fromLatin1(kTransportar) + QStringLiteral("704,16"));
    EXPECT_EQ(em(2, 29, 10, 7), QStringLiteral("ITEM 25"));
    EXPECT_EQ(em(1, 1, 147, 6), QStringLiteral("061907"));
    EXPECT_EQ(em(1, 81, 147, 6), QStringLiteral("061907"));
    EXPECT_EQ(servicos.raw.back().destination, QStringLiteral("cups:"));

    ImprimeNotaEntradaGlacenMorendo(nullptr, &impressora, 7803);
    confere(QStringLiteral("entrada_morendo_25.txt"));
    guarda(0, QStringLiteral("nota_entrada_glacen_morendo.png"));
    ASSERT_EQ(paginasImpressas(), 1);
    EXPECT_EQ(em(1, 26, 14, 7), QStringLiteral("ITEM 01"));
    EXPECT_EQ(em(1, 50, 14, 7), QStringLiteral("ITEM 25"));
    EXPECT_EQ(em(1, 50, 61, 6), QStringLiteral("001,25"));
    EXPECT_EQ(em(1, 69, 108, 6), QStringLiteral("061907"));
    EXPECT_FALSE(impressora.UsaGerenciadorImpr);
    EXPECT_EQ(servicos.raw.back().destination, QStringLiteral("device:/dev/null"));
}

// A failing read of the company: the warning, then the layout's own form.
TEST_F(GlacenEntrada, AFailingCompanyReadWarnsAndPrintsTheOwnForm) {
    itens(7803, 2);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = 4"));
    falhaLeituraEmpresa();
    for (RotinaNotaEntrada rotina : {&ImprimeNotaEntradaGlacenContinuo, &ImprimeNotaEntradaGlacenSorrada,
                                      &ImprimeNotaEntradaGlacenMorendo}) {
        dialogs.expect(QStringLiteral("Nota Fiscal não encontrada para impressão.")).kind(ui::DialogKind::MessageBox);
        rotina(nullptr, &impressora, 7803);
        dialogs.verify();
        EXPECT_EQ(dialogs.shown().back().caption, QStringLiteral(".:: Advertência ::."));
        EXPECT_EQ(dialogs.shown().back().flags, ui::MB_OK | ui::MB_ICONWARNING);
        EXPECT_EQ(impressora.TamanhoQteLinhas, 88) << "the own form, not Ravelo's";
    }
    // The one-page form lets the error go on to its caller.
    EXPECT_THROW(ImprimeNotaEntradaGlacen(nullptr, &impressora, 7803), db::DatabaseError);
}

// The mark is written once the job is sent: a refused set-up dialog or a
// printer that refuses the job leaves the invoice unmarked.
TEST_F(GlacenEntrada, ContinuoMarksTheInvoiceOnlyOnceTheJobIsSent) {
    itens(7803, 2);
    servicos.setupAnswer = false;
    ImprimeNotaEntradaGlacenContinuo(nullptr, &impressora, 7803);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_TRUE(marca(7803).isEmpty());

    print::RDprint outra;
    servicos.setupAnswer = true;
    servicos.rawFailures = 1;
    EXPECT_THROW(ImprimeNotaEntradaGlacenContinuo(nullptr, &outra, 7803), Exception);
    EXPECT_TRUE(marca(7803).isEmpty());

    ImprimeNotaEntradaGlacenContinuo(nullptr, &outra, 7803);
    EXPECT_EQ(servicos.setupCalls, 2) << "the set-up dialog once per component";
    EXPECT_EQ(marca(7803), QStringLiteral("I"));
}

// No such invoice: an empty document, no mark.
TEST_F(GlacenEntrada, ContinuoWithoutTheInvoiceSendsAnEmptyDocument) {
    ImprimeNotaEntradaGlacenContinuo(nullptr, &impressora, 12345);
    EXPECT_EQ(servicos.setupCalls, 1);
    EXPECT_EQ(paginas(impressora.documento()), QStringLiteral("=== page 1\n--- fonts\n"));
}

} // namespace
} // namespace zelta::test
