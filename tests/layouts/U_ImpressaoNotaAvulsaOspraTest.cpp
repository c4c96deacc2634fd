#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaOspra.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// The stand-alone window's print dialog, confirmed or cancelled.
struct JanelaDialogo : JanelaNotaAvulsa {
    bool resposta = true;
    int chamadas = 0;
    bool ExecutaPrintDialog1() override { return ++chamadas, resposta; }
    double IdPropriedade() const override { return 0; }
};

class OspraAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        RegistraJanelaNotaAvulsa(&janela);
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        NotaAvulsaTest::TearDown();
    }
    JanelaDialogo janela;
    // The invoice 9301 with `n` one-line goods rows.
    void notaOspra(int n) {
        limpaNotas();
        nota(9301, 7, 7030);
        itens(9301, n);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P'"));
        selecao({9301});
    }
    void servico(int seq, const QString& descricao, double total, double irrf = 0) {
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                    "DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, IRRF, ISS, CODIGO_UNIDADE_MEDIDA, TIPO) "
                    "VALUES (:Q, 9301, :D, 2, 312.457, :T, :I, 5, 'UN', 'S')"),
                params({{QStringLiteral("Q"), 940000 + seq},
                        {QStringLiteral("D"), descricao},
                        {QStringLiteral("T"), total},
                        {QStringLiteral("I"), irrf}}));
    }
    void impostoServico(double valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, "
                               "SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) "
                               "VALUES (99301, 9301, 11, 1, :V)"),
                params({{QStringLiteral("V"), valor}}));
    }
    static QString descricao(int i) { return QStringLiteral("DESOSSA E EMBALAGEM %1").arg(i, 2, 10, QChar(u'0')); }
};

// Ten goods rows fill the first form, which carries their total and is
// voided; the eleventh row and the totals go on the second form after the
// brought-forward line, with the header repeated and the time.
TEST_F(OspraAvulsa, ElevenGoodsRowsCarryToASecondForm) {
    notaOspra(11);
    for (int i = 1; i <= 5; ++i) titulo(9301, 93010 + i, QStringLiteral("77-%1").arg(i), QDate(2027, i, 9), 817.53);
    ImprimeNotaAvulsaOspra(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_ospra_11.txt")));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 100);
    EXPECT_EQ(impressora.TamanhoQteColunas, 165);
    EXPECT_TRUE(impressora.OpcoesPreview.Preview);
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
}

// Five service steps a form; the withheld income tax runs on over the rows
// (2 % of 512,35 twice: 10,25 then 20,49, exact to the cent); the service
// totals print only on the last form.
TEST_F(OspraAvulsa, SixServicesTakeTwoFormsWithTheRunningWithheldTax) {
    notaOspra(0);
    servico(1, descricao(1), 512.35, 2);
    servico(2, descricao(2), 512.35, 2);
    for (int i = 3; i <= 6; ++i) servico(i, descricao(i), 624.91);
    impostoServico(144.97);
    ImprimeNotaAvulsaOspra(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_ospra_servicos_6.txt")));
}

// One goods row left while more than twelve service steps are pending and the
// goods area is not full: the row is released, the run ends, every service
// prints and the totals land on the last form.
TEST_F(OspraAvulsa, TheLastGoodsRowHeldBackByManyServicesIsReleased) {
    notaOspra(1);
    for (int i = 1; i <= 13; ++i) servico(i, descricao(i), 624.91);
    ImprimeNotaAvulsaOspra(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(linha(d, 1, 30).mid(15, 8), QStringLiteral("CORTE 01"));
    EXPECT_EQ(linha(d, 1, 52).mid(19, 22), descricao(1));
    EXPECT_EQ(linha(d, 1, 56).mid(19, 22), descricao(5));
    EXPECT_EQ(linha(d, 2, 53).mid(19, 22), descricao(6));
    EXPECT_EQ(linha(d, 3, 52).mid(1, 28), QStringLiteral("DE TRANSPORTE ..... 6.249,10"));
    EXPECT_EQ(linha(d, 3, 55).mid(19, 22), descricao(13));
    EXPECT_EQ(linha(d, 3, 62).mid(143).trimmed(), QStringLiteral("8.123,83"));
    EXPECT_EQ(linha(d, 1, 62).mid(143).trimmed(), QStringLiteral("**********"));
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
}

// Twenty observation lines print; a twenty-first ends the run with the
// message and leaves the invoice unmarked.
TEST_F(OspraAvulsa, MoreThanTwentyObservationLinesStopTheRun) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', '5')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS) VALUES (91)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                       "SEQUENCIAL_GRUPO_ICMS) VALUES (1001, 1001, 'CORTE', 91)"));
    auto grupo = [&](int i) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, "
                               "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) "
                               "VALUES (91, 71, 5, '000', :O)"),
                params({{QStringLiteral("O"), QString(399, QChar(u'A' + i))}}));
    };
    notaOspra(1);
    observacaoCorpo(9301, QString(266, u'O'));
    for (int i = 0; i < 6; ++i) grupo(i);
    ImprimeNotaAvulsaOspra(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    EXPECT_EQ(linha(d, 1, 32).mid(15), QString(133, u'O'));
    EXPECT_EQ(linha(d, 1, 51).mid(15, 133), QString(133, u'F')) << "twenty lines, 32 to 51";
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));

    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'D'"));
    grupo(6);
    dialogs.expect(kMensagemCapacidade).type(ui::mtInformation);
    EXPECT_THROW(ImprimeNotaAvulsaOspra(nullptr, &impressora), Abort);
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
}

// A cancelled print dialog ends the run before anything is printed or marked.
TEST_F(OspraAvulsa, ACancelledDialogPrintsAndMarksNothing) {
    notaOspra(2);
    janela.resposta = false;
    EXPECT_THROW(ImprimeNotaAvulsaOspra(nullptr, &impressora), Abort);
    EXPECT_EQ(janela.chamadas, 1);
    EXPECT_FALSE(impressora.OpcoesPreview.Preview) << "the caller's component is left as it was";
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
    EXPECT_TRUE(servicos.raw.empty() && servicos.printed.empty());
}

} // namespace
} // namespace zelta::test
