#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaPrimoza.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

struct JanelaDialogo : JanelaNotaAvulsa {
    bool resposta = true;
    bool ExecutaPrintDialog1() override { return resposta; }
    double IdPropriedade() const override { return 0; }
};

const QString kAdicional = QStringLiteral(
    "MERCADORIA INSPECIONADA PELO SIF 4470. TRANSPORTE EM TEMPERATURA CONTROLADA "
    "E SEM QUEBRA DA CADEIA DO FRIO ATE O DESTINO.");

class PrimozaAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        RegistraJanelaNotaAvulsa(&janela);
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
                           "DESCRICAO, CODIGO_CLASSIFICACAO) VALUES (91, '02013000', 'Carnes bovinas', 'A')"));
        for (int i = 1; i <= 20; ++i)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                                   "ID_CLASSIFICACAO_FISCAL) VALUES (:P, :P, 'CORTE', 91)"),
                    params({{QStringLiteral("P"), 1000 + i}}));
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        NotaAvulsaTest::TearDown();
    }
    void notaPrimoza(int n, const char* situacao = "D", int cliente = 7301) {
        limpaNotas();
        nota(9301, 7, 7030, situacao, cliente);
        itens(9301, n);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :A"),
                params({{QStringLiteral("A"), kAdicional}}));
        selecao({9301});
    }
    JanelaDialogo janela;
};

// The pages from the form's print map: 17 rows fit the first page; an 18th
// carries the running total to a second page. Every page has the foot.
TEST_F(PrimozaAvulsa, SeventeenRowsFitAndAnEighteenthCarriesToASecondPage) {
    for (int n : {17, 18}) {
        SCOPED_TRACE(n);
        notaPrimoza(n);
        ImprimeNotaAvulsaPrimoza(nullptr, &impressora);
        EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_primoza_%1.txt").arg(n)));
        EXPECT_EQ(impressora.TamanhoQteColunas, 160);
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
        EXPECT_EQ(db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA")).toDouble(), 7030);
        EXPECT_EQ(sequenciaEmpresa(7), 7030);
    }
}

// The body observations follow the items in pieces of 130, in text order,
// each line of a piece on a line of its own from column 1. An item without a
// product is still an item: it prints, counts and adds to the carried total.
TEST_F(PrimozaAvulsa, ObservationPiecesFollowTheItemsInTextOrder) {
    notaPrimoza(1);
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                       "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
                       "CODIGO_UNIDADE_MEDIDA) VALUES (930199, 9301, 'FRETE DE RETORNO DAS CAIXAS', 3, 41.237, "
                       "123.71, 'UN')"));
    const QString texto =
        QString(128, u'A') + QStringLiteral("\r\n") + QString(130, u'B') + QStringLiteral("CC\r\n\r\nDD");
    observacaoCorpo(9301, texto);
    ImprimeNotaAvulsaPrimoza(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(linha(d, 1, 19).mid(13, 8), QStringLiteral("CORTE 01"));
    EXPECT_EQ(linha(d, 1, 20).mid(13, 27), QStringLiteral("FRETE DE RETORNO DAS CAIXAS"));
    EXPECT_EQ(linha(d, 1, 20).mid(93, 7), QStringLiteral("    003")) << "a quantity in another unit at 94";
    EXPECT_EQ(linha(d, 1, 20).mid(125, 10), QStringLiteral("    123,71"));
    EXPECT_EQ(linha(d, 1, 21), QString(128, u'A'));
    EXPECT_EQ(linha(d, 1, 22), QString(130, u'B'));
    EXPECT_EQ(linha(d, 1, 23), QStringLiteral("CC"));
    EXPECT_TRUE(linha(d, 1, 24).isEmpty());
    EXPECT_EQ(linha(d, 1, 25), QStringLiteral("DD"));
}

// The carrier's number in the form of its kind; a number without digits (or
// The additional observations in pieces of 79 at column 1: from row 54
// without an ICMS summary, from the line after its last row with one; a fifth
// piece prints only while it stays within row 59. Row 59 also holds the NCM
// pair at column 1, which prints after them.
TEST_F(PrimozaAvulsa, AdditionalObservationsFollowTheSummaryAndAFifthPieceStopsAt59) {
    const QString texto =
        QStringLiteral("CARGA PALETIZADA, DESCARGA POR CONTA DO DESTINATARIO. ").repeated(8).left(395);
    struct Caso {
        int resumo; // ICMS summary rows
        int primeira;
        int pecas; // pieces printed
    } casos[] = {{0, 54, 5}, {1, 56, 4}, {2, 57, 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resumo);
        notaPrimoza(1);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :A"),
                params({{QStringLiteral("A"), texto}}));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.TRIBUTACAO_SAIDA"));
        for (int k = 0; k < c.resumo; ++k)
            db.exec(QStringLiteral(
                        "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                        "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                        "ALIQUOTA, IMPOSTO_DEBITADO) VALUES (:S, 9301, 1, 1, :N, 4817.63, 12, 578.12)"),
                    params({{QStringLiteral("S"), 9310 + k}, {QStringLiteral("N"), 5101 + k}}));
        ImprimeNotaAvulsaPrimoza(nullptr, &impressora);
        const print::Document& d = impressora.documento();
        if (c.resumo) {
            EXPECT_TRUE(linha(d, 1, 54).mid(1).startsWith(QStringLiteral("Nat. Op.")));
        }
        for (int p = 0; p < c.pecas; ++p) {
            const int de = c.primeira + p == 59 ? 12 : 0;
            EXPECT_EQ(linha(d, 1, c.primeira + p).left(79).mid(de), texto.mid(79 * p, 79).mid(de)) << p;
        }
        EXPECT_EQ(linha(d, 1, 59).left(10), QStringLiteral("A-02013000"));
        // The piece after the last printed one is nowhere on the page.
        if (c.pecas < 5) {
            EXPECT_FALSE(paginas(d).contains(texto.mid(79 * c.pecas, 79))) << c.pecas;
        }
    }
}

// of another kind) as stored, without stopping the run.
TEST_F(PrimozaAvulsa, TheCarriersNumberTakesTheFormOfItsKind) {
    struct Caso {
        const char* tipo;
        const char* numero;
        const char* impresso;
    } casos[] = {
        {"J", "52318467000188", "52.318.467/0001-88"},
        {"F", "12345678909", "123.456.789-09"},
        {"J", "ISENTO", "ISENTO"},
        {"X", "52318467000188", "52318467000188"},
    };
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET ID_ENTIDADE = 7301"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.impresso);
        notaPrimoza(1);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = :T WHERE ID_ENTIDADE = 7301"),
                params({{QStringLiteral("T"), QString::fromLatin1(c.tipo)}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET CGC = :C"),
                params({{QStringLiteral("C"), QString::fromLatin1(c.numero)}}));
        ImprimeNotaAvulsaPrimoza(nullptr, &impressora);
        EXPECT_EQ(linha(impressora.documento(), 1, 47).mid(127), QString::fromLatin1(c.impresso));
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    }
}

// A foreign customer's boxes; an invoice already printed is printed again
// with nothing written.
TEST_F(PrimozaAvulsa, AForeignCustomerAndAReprint) {
    notaPrimoza(1, "I", 7302);
    titulo(9301, 1, QStringLiteral("7030-1"), QDate(2027, 1, 9), 817.53);
    sequencia(7, 7100);
    ImprimeNotaAvulsaPrimoza(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    EXPECT_EQ(linha(d, 1, 11).mid(103, 18), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(linha(d, 1, 15).mid(105), QStringLiteral("ISENTO"));
    EXPECT_EQ(sequenciaEmpresa(7), 7100);
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("7030-1"));
}

} // namespace
} // namespace zelta::test
