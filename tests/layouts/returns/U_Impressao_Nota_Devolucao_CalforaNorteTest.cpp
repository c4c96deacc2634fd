/*
 * Checks the page text and the database writes of ImprimeNotaDevolucaoCalforaNorte for a seeded
 * return, 811. The fixture stores its outgoing invoice, one item and two tax lines; each test then
 * sets the form control, which decides the number a return prints, before it prints. Results are
 * read back by page, row and column of the captured document, and as status, stored number and
 * company sequence from the database. The answer to the print dialog must be queued before the
 * print call.
 */
#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_CalforaNorte.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class CalforaNorteTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(811, 7, 4571);
        dcn = referencia(811, 7101);
        produto(1, QStringLiteral("PICANHA BOVINA RESFRIADA MATURADA EM EMBALAGEM A VACUO COM OSSO"));
        // The amount follows the weight, not the 3 pieces: 12,345 x 38,90 = 480,22. The first tax
        // line below uses that base, and 12% of it is 57,63.
        item(dcn, 1, 1, 3, 12.345, 38.9);
        observacaoDevolucao(811, QStringLiteral("RETORNO DE MERCADORIA"));
        // Invoice 500811 belongs to return 811: incoming invoice ids are the return's id plus
        // 500000, as situacaoNota also relies on.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                               "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
                               "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, OBSERVACOES) "
                               "VALUES (1, 500811, 1, 3, 1202, 480.22, 12, 57.63, 'DEVOLUCAO DE VENDA NO ESTADO')"));
        // Same invoice and tax type but taxation 1: if it were printed it would fill row 54, which
        // PrintsItsSheet expects blank.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                               "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
                               "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) "
                               "VALUES (2, 500811, 1, 1, 1202, 999, 12, 99)"));
        selecao({811});
    }
    void observacaoDevolucao(int id, const QString& texto) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :O WHERE ID_DEVOLUCAO_CLIENTE = :I"),
                params({{QStringLiteral("O"), texto}, {QStringLiteral("I"), id}}));
    }
    void controle(const QVariant& valor) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :C"),
                params({{QStringLiteral("C"), valor}}));
    }
    // Takes the return's id but changes its incoming invoice; the return's own status stays as it
    // was.
    void situacaoNota(int id, const char* s) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                params({{QStringLiteral("S"), QString::fromLatin1(s)}, {QStringLiteral("N"), id + 500000}}));
    }
    // An empty string accepts the dialog and nullopt refuses it, so the refusal test queues its
    // own answer instead of calling this.
    void imprime() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        ImprimeNotaDevolucaoCalforaNorte(&janela(811), &impressora());
    }
    int dcn = 0;
};

// The sheet: the number without leading zeros, 53 characters of the
// description, weights with three decimals, the freight, the return's own
// observation and the invoice's ICMS lines of taxation 3 only.
TEST_F(CalforaNorteTest, PrintsItsSheet) {
    controle(1);
    imprime();
    struct Celula {
        int linha, coluna;
        const char* texto;
    } celulas[] = {
        {2, 101, "XX"},
        {2, 145, "4571"},
        {10, 2, "7301 - CASA DE CARNES BOM CORTE LTDA"},
        {10, 110, "11.222.333/0001-81"},
        {22, 2, "   1001  PICANHA BOVINA RESFRIADA MATURADA EM EMBALAGEM A VACU"},
        {22, 86, "000  KG"},
        {22, 97, "    003       12,345     38,90"},
        {22, 138, "    480,22"},
        {22, 157, "12,0"},
        {36, 11, "RETORNO DE MERCADORIA"},
        {40, 12, "4.817,63"},
        {42, 12, "87,55"},
        {42, 80, "87,55"},
        {49, 15, "0"},
        {49, 116, "1012,400"},
        {49, 142, "988,735"},
        {52, 4, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
        {53, 4, "   1202        480,22 DEVOLUCAO DE VENDA N            57,63     12,00"},
        {61, 142, "4571"},
    };
    // Only as many characters as the expected text has are compared, so anything printed after it
    // goes unnoticed here; the blank checks below cover that.
    for (const Celula& c : celulas) {
        const QString esperado = QString::fromLatin1(c.texto);
        EXPECT_EQ(texto(1, c.linha, c.coluna, int(esperado.size())), esperado) << c.linha << ":" << c.coluna;
    }
    // The description starts at column 11, so 53 characters end at 63 and columns 64 to 85 stay
    // blank up to the "000" at 86.
    EXPECT_EQ(texto(1, 22, 64, 22).trimmed(), QString()) << "53 characters of the description";
    // The expanded number's four characters cover columns 145 to 152 of the sheet.
    EXPECT_EQ(texto(1, 2, 149), QStringLiteral("71"));
    // Two columns a digit: 4 at 145, 5 at 147, 7 at 149 and 1 at 151, which leaves 153 as the
    // first free column.
    EXPECT_EQ(texto(1, 2, 153).trimmed(), QString());
    EXPECT_EQ(texto(1, 54, 1).trimmed(), QString());
    EXPECT_EQ(impressora().TamanhoQteColunas, 166);
    EXPECT_EQ(servicos.setupCalls, 0);
    EXPECT_EQ(situacao(811), QStringLiteral("I"));
    EXPECT_EQ(numeroGravado(811).toInt(), 4571);
}

// Under form control 0 an open return takes the company's next number,
// two in one run one after the other; a return whose incoming invoice is
// "I" or "C" prints its own number and writes nothing.
TEST_F(CalforaNorteTest, FormControlZeroNumbersOpenReturnsOnly) {
    controle(0);
    notaSaida(7102, 7, 71235);
    // Own numbers are 5312, 5313 and 5314, far enough from the sequence, which starts at 5000, to
    // tell which source a page used.
    for (int id : {812, 813, 814}) {
        devolucao(id, 7, 4500 + id);
        itens(referencia(id, 7102), 1);
    }
    situacaoNota(813, "I");
    situacaoNota(814, "C");
    selecao({811, 812, 813, 814});
    imprime();
    ASSERT_EQ(documento().pageCount(), 4);
    // Pages follow the order of the selection. 811 and 812 take 5001 and 5002 and become "I"; 813
    // and 814 keep their own numbers and stay "A".
    struct Caso {
        int id;
        int numero;
        const char* situacao;
    } casos[] = {{811, 5001, "I"}, {812, 5002, "I"}, {813, 5313, "A"}, {814, 5314, "A"}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(casos[p].id);
        EXPECT_EQ(texto(p + 1, 61, 142).trimmed(), QString::number(casos[p].numero));
        EXPECT_EQ(situacao(casos[p].id), QString::fromLatin1(casos[p].situacao));
    }
    EXPECT_EQ(sequenciaEmpresa(7), 5002);
    EXPECT_TRUE(numeroGravado(813).isNull());
    EXPECT_TRUE(numeroGravado(814).isNull());
}

// Up to 120 characters on row 36; longer, 150 on row 36 and the rest (at
// most 300) on row 37, which the 166-column form cuts at its edge.
TEST_F(CalforaNorteTest, ObservationIn120Or150AndThe300After) {
    controle(1);
    struct Caso {
        int tamanho;
        // The 500 case leaves 350 characters after row 36, limited to 300; from column 11 to 166
        // only 156 of them fit.
        int linha36, linha37;
    } casos[] = {{120, 120, 0}, {121, 121, 0}, {151, 150, 1}, {500, 150, 156}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        // Printing leaves the return at "I", so this gives the first case the same starting status
        // as the later ones.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'"));
        QString obs;
        // The repeating alphabet makes a wrong split visible: index 150 is "U" (150 mod 26 = 20),
        // the letter row 37 must begin with.
        for (int i = 0; i < c.tamanho; ++i) obs += QChar(u'A' + (i % 26));
        observacaoDevolucao(811, obs);
        imprime();
        EXPECT_EQ(texto(1, 36, 11).size(), c.linha36);
        EXPECT_EQ(texto(1, 37, 11).size(), c.linha37);
        // The row ends at the sheet's edge: nothing is placed past it.
        EXPECT_TRUE(documento().page(0).grid().outside().empty());
        if (c.linha37 > 0) {
            EXPECT_EQ(texto(1, 37, 11, 1), obs.mid(150, 1));
        }
    }
}

// A refused print dialog touches nothing: no job, no write.
TEST_F(CalforaNorteTest, RefusedDialogTouchesNothing) {
    // With control 0 an accepted dialog would raise the sequence to 5001, so the 5000 below shows
    // that no number was taken.
    controle(0);
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    ImprimeNotaDevolucaoCalforaNorte(&janela(811), &impressora());
    EXPECT_EQ(documento().pageCount(), 0);
    EXPECT_EQ(situacao(811), QStringLiteral("A"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
}

} // namespace
} // namespace zelta::test
