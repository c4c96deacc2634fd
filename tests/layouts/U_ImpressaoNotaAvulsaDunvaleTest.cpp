#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaDunvale.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class DunvaleAvulsa : public NotaAvulsaTest {
protected:
    void notaDunvale(int n, bool frete, const QString& observacao = {}) {
        limpaNotas();
        nota(9301, 7, 7030);
        itens(9301, n);
        if (frete) db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'C', FRETE = 87.55"));
        if (!observacao.isEmpty()) observacaoCorpo(9301, observacao);
        selecao({9301});
    }
};

// 13 counted lines fit; a 14th stops the run with the message, nothing printed or marked.
TEST_F(DunvaleAvulsa, ThirteenBodyLinesFitAndAFourteenthStopsTheRun) {
    notaDunvale(13, false);
    ImprimeNotaAvulsaDunvale(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_dunvale_13.txt")));
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 66);
    EXPECT_EQ(print::TamanhoLPP(impressora.TamanhoQteLPP), print::Seis);

    notaDunvale(13, true);
    dialogs.expect(kMensagemCapacidade).type(ui::mtInformation);
    const size_t antes = servicos.raw.size() + servicos.printed.size();
    EXPECT_THROW(ImprimeNotaAvulsaDunvale(nullptr, &impressora), Abort);
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
    EXPECT_EQ(servicos.raw.size() + servicos.printed.size(), antes + 1) << "the job is closed";
    EXPECT_EQ(impressora.documento().page(0).grid().lastUsedLine(), 0) << "the stopped invoice left its form blank";
}

// A description prints whole from column 9, under the columns after it.
TEST_F(DunvaleAvulsa, ALongDescriptionRunsUnderTheColumnsToTheFormsEdge) {
    notaDunvale(0, false);
    item(9301, 1, QString(120, u'D'), 1, 1.25, 8.296, 10.37);
    ImprimeNotaAvulsaDunvale(nullptr, &impressora);
    const QString l = linha(impressora.documento(), 1, 22);
    EXPECT_EQ(l.mid(8, 67), QString(67, u'D'));
    EXPECT_EQ(l.mid(83, 5), QStringLiteral("000DD"));
    EXPECT_EQ(l.mid(92, 2), QStringLiteral("KG"));
    EXPECT_EQ(l.mid(96, 12), QStringLiteral("  1,25DDDDD "));
}

// The blank line before the freight sentence only while the count is below 12.
TEST_F(DunvaleAvulsa, TheFreightSentenceFollowsTheBodyWithABlankLineBelowTwelve) {
    struct Caso {
        int itens;
        int linhaFrete;
    } casos[] = {{11, 34}, {10, 34}, {3, 27}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        notaDunvale(c.itens, true, QStringLiteral("ENTREGA AGENDADA"));
        ImprimeNotaAvulsaDunvale(nullptr, &impressora);
        const print::Document& d = impressora.documento();
        EXPECT_EQ(linha(d, 1, 22 + c.itens).mid(8), QStringLiteral("ENTREGA AGENDADA"));
        EXPECT_EQ(linha(d, 1, c.linhaFrete).mid(10, 24), QStringLiteral("VENDA SOB. CLAUSULA CIF."));
        EXPECT_EQ(linha(d, 1, 43).mid(18, 4), QStringLiteral("0,00"));
    }
}

// Due dates flow along line 18, ten blanks apart, and wrap before column 146.
TEST_F(DunvaleAvulsa, DueDatesFlowAcrossTheLine) {
    notaDunvale(1, false);
    for (int i = 1; i <= 4; ++i)
        titulo(9301, 93010 + i, QStringLiteral("DUPLICATA-7030-0000%1").arg(i), QDate(2027, i, 9), 817.53);
    ImprimeNotaAvulsaDunvale(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    const QString texto = QStringLiteral("DUPLICATA-7030-00001  09/01/2027  817,53");
    ASSERT_EQ(texto.size(), 40);
    EXPECT_EQ(linha(d, 1, 18).mid(0, 40), texto);
    EXPECT_EQ(linha(d, 1, 18).mid(50, 20), QStringLiteral("DUPLICATA-7030-00002"));
    EXPECT_EQ(linha(d, 1, 18).mid(100, 20), QStringLiteral("DUPLICATA-7030-00003"));
    EXPECT_EQ(linha(d, 1, 19).mid(0, 20), QStringLiteral("DUPLICATA-7030-00004"));
}

} // namespace
} // namespace zelta::test
