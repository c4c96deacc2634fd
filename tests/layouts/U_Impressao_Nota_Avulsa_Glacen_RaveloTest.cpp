#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

const QString kObs130 = QStringLiteral(
    "PEDIDO 4471 - ENTREGA NO CD CAMPO GRANDE - DESCARGA COM AGENDAMENTO PREVIO - "
    "MANTER A CARGA ENTRE 0 E 4 GRAUS - CONFERIR OS LACRES");

class GlacenPlanta : public NotaAvulsaTest {
protected:
    // Invoice 9101 of Ravelo: 18 items, six titles, a body observation of two pieces.
    void notaCheia(int seq = 9101, int empresa = 4, double numero = 5012) {
        nota(seq, empresa, numero);
        itens(seq, 18);
        for (int i = 1; i <= 6; ++i)
            titulo(seq, seq * 10 + i, QStringLiteral("77-%1").arg(i), QDate(2027, i, 9), 817.53);
        observacaoCorpo(seq, kObs130);
    }
    int enviados() const { return int(servicos.raw.size() + servicos.printed.size()); }
};

// 18 items and a body observation of two pieces fill the 20 body lines: the
// invoice prints, its last body line is 41, five of its six titles print.
TEST_F(GlacenPlanta, RaveloPrintsTwentyBodyLinesOnItsForm) {
    notaCheia();
    selecao({9101});
    ImprimeNotaAvulsaGlacenRavelo(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_ravelo_20.txt")));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 96);
    EXPECT_EQ(impressora.TamanhoQteColunas, 150);
    EXPECT_EQ(print::TamanhoLPP(impressora.TamanhoQteLPP), print::Oito);
    EXPECT_EQ(servicos.setupCalls, 1);
    EXPECT_EQ(enviados(), 1);
    EXPECT_EQ(situacao(9101), QStringLiteral("I"));
    EXPECT_EQ(numeroTitulo(91011), QStringLiteral("5012-1"));
}

// Tavesso: its own positions, four due dates, no lower section.
TEST_F(GlacenPlanta, TavessoPrintsFourTitlesAndNoLowerSection) {
    notaCheia(9201, 5, 6120);
    selecao({9201});
    ImprimeNotaAvulsaGlacenTavesso(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_tavesso_20.txt")));
    const print::Document& d = impressora.documento();
    EXPECT_EQ(linha(d, 1, 2).mid(84, 2), QStringLiteral("XX"));
    EXPECT_EQ(linha(d, 1, 18).mid(78, 4), QStringLiteral("77-4"));
    EXPECT_EQ(linha(d, 1, 19).trimmed(), QString());
    EXPECT_EQ(linha(d, 1, 21).mid(15, 8), QStringLiteral("CORTE 01"));
    EXPECT_EQ(linha(d, 1, 70).trimmed(), QString());
    EXPECT_EQ(linha(d, 1, 64).mid(117, 6), QStringLiteral("006120"));
}

// 18 items, one with a description of 120 characters (three pieces), and one
// observation piece: 18 + 2 + 1 lines. The limit is found before the invoice
// is placed: the earlier invoice prints and stays marked, this one and the
// later one are neither printed nor marked.
TEST_F(GlacenPlanta, ABodyOverTheCapacityStopsBeforeItsInvoiceWithEarlierFormsPrinted) {
    notaCheia(9101, 4, 5012);
    nota(9102, 4, 5013);
    itens(9102, 17);
    item(9102, 18, QString(120, u'D'), 1, 1.25, 8.296, 10.37);
    observacaoCorpo(9102, QStringLiteral("LOTE 7"));
    nota(9103, 4, 5014);
    itens(9103, 1);
    selecao({9101, 9102, 9103});
    dialogs.expect(kMensagemCapacidade).type(ui::mtInformation);
    EXPECT_THROW(ImprimeNotaAvulsaGlacenRavelo(nullptr, &impressora), Abort);
    EXPECT_EQ(situacao(9101), QStringLiteral("I"));
    EXPECT_EQ(situacao(9102), QStringLiteral("D"));
    EXPECT_EQ(situacao(9103), QStringLiteral("D"));
    EXPECT_EQ(enviados(), 1);
    ASSERT_EQ(impressora.documento().pageCount(), 1);
    EXPECT_EQ(linha(impressora.documento(), 1, 3).mid(119, 6), QStringLiteral("005012"));
    EXPECT_FALSE(impressora.aberto());
}

// The freight note, the blank line before it and the foreign customer's boxes.
TEST_F(GlacenPlanta, FreightNoteAndForeignCustomer) {
    nota(9101, 4, 5012, "D", 7302);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C', FRETE = 150.37"));
    itens(9101, 3);
    selecao({9101});
    ImprimeNotaAvulsaGlacenRavelo(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    EXPECT_EQ(linha(d, 1, 11).mid(91, 18), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(linha(d, 1, 15).mid(91, 6), QStringLiteral("ISENTO"));
    // items on 22-24, line 25 after them, one blank (count below 19): the note on 26.
    EXPECT_EQ(linha(d, 1, 25).trimmed(), QString());
    EXPECT_EQ(linha(d, 1, 26).mid(15),
              QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,37"));
    EXPECT_EQ(linha(d, 1, 45).mid(20, 4), QStringLiteral("0,00"));
}

} // namespace
} // namespace zelta::test
