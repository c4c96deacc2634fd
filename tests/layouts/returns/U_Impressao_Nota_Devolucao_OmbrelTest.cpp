#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Ombrel.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class OmbrelTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(891, 7, 6123);
        dcn = referencia(891, 7101);
        selecao({891});
    }
    void imprime() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        ImprimeNotaDevolucaoOmbrel(&janela(891), &impressora());
    }
    void controle(const QVariant& valor) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :C"),
                params({{QStringLiteral("C"), valor}}));
    }
    void observacao(int id, const QString& texto) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :O WHERE ID_DEVOLUCAO_CLIENTE = :I"),
                params({{QStringLiteral("O"), texto}, {QStringLiteral("I"), id}}));
    }
    void situacaoEntrada(int id, const char* situacao) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = :S WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                params({{QStringLiteral("S"), QString::fromLatin1(situacao)}, {QStringLiteral("N"), id + 500000}}));
    }
    void tributacao(int seq, int id, int tipoTributacao, double base, double imposto, const char* obs) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                               "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
                               "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, OBSERVACOES) "
                               "VALUES (:S, :N, 1, :T, 1202, :B, 12, :I, :O)"),
                params({{QStringLiteral("S"), seq},
                        {QStringLiteral("N"), id + 500000},
                        {QStringLiteral("T"), tipoTributacao},
                        {QStringLiteral("B"), base},
                        {QStringLiteral("I"), imposto},
                        {QStringLiteral("O"), QString::fromLatin1(obs)}}));
    }
    int dcn = 0;
};

// Under form control 0 the number is the company's next one, printed at
// rows 7 and 68; the item rows start at 28 without a product code; the
// substitution totals, the carrier, the volumes at 0 and the incoming
// invoice's ICMS lines of taxation kind 3 (from row 58) are in their boxes.
TEST_F(OmbrelTest, PrintsItsSheetWithTheNumberTakenAtPrint) {
    controle(0);
    produto(8911, QStringLiteral("COSTELA BOVINA CONGELADA"));
    item(dcn, 8911, 8911, 3, 14.785, 21.4375);
    itens(dcn, 1);
    observacao(891, QStringLiteral("MERCADORIA DEVOLVIDA\r\nPOR AVARIA"));
    tributacao(1, 891, 3, 4817.63, 578.12, "ICMS DEVOLUCAO REFERENTE A NF 71234");
    tributacao(2, 891, 2, 999.99, 11.11, "OUTRA TRIBUTACAO");
    imprime();
    ASSERT_EQ(documento().pageCount(), 1);
    EXPECT_TRUE(impressora().OpcoesPreview.Preview);
    EXPECT_EQ(impressora().TamanhoQteColunas, 170);
    EXPECT_EQ(texto(1, 7, 144, 4), QStringLiteral("5001"));
    EXPECT_EQ(texto(1, 68, 107, 4), QStringLiteral("5001"));
    EXPECT_EQ(texto(1, 8, 119, 2), QStringLiteral("XX"));
    EXPECT_EQ(texto(1, 14, 52, 4), QStringLiteral("1202"));
    EXPECT_EQ(texto(1, 17, 9, 36), QStringLiteral("7301 - CASA DE CARNES BOM CORTE LTDA"));
    EXPECT_EQ(texto(1, 17, 115, 18), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(texto(1, 19, 89, 6), QStringLiteral("CENTRO"));
    EXPECT_EQ(texto(1, 28, 18, 8), QStringLiteral("CORTE 01")) << "items in item order";
    EXPECT_EQ(texto(1, 28, 135, 10), QStringLiteral("     10,37"));
    EXPECT_EQ(texto(1, 29, 18, 24), QStringLiteral("COSTELA BOVINA CONGELADA"));
    EXPECT_EQ(texto(1, 29, 70, 12), QStringLiteral("      14,785"));
    EXPECT_EQ(texto(1, 29, 100, 7), QStringLiteral("    003"));
    EXPECT_EQ(texto(1, 29, 108, 10), QStringLiteral("     21,44"));
    EXPECT_EQ(texto(1, 29, 135, 10), QStringLiteral("    316,95")) << "14,785 kg at 21,4375";
    EXPECT_EQ(texto(1, 29, 156, 5), QStringLiteral("12,00"));
    EXPECT_EQ(texto(1, 29, 1, 17).trimmed(), QString()) << "no product code";
    EXPECT_EQ(texto(1, 41, 9, 31), QStringLiteral("MERCADORIA DEVOLVIDA POR AVARIA"));
    EXPECT_EQ(texto(1, 45, 26, 8), QStringLiteral("4.817,63"));
    EXPECT_EQ(texto(1, 45, 60, 6), QStringLiteral("578,12"));
    EXPECT_EQ(texto(1, 45, 90, 8), QStringLiteral("1.234,57"));
    EXPECT_EQ(texto(1, 45, 120, 5), QStringLiteral("98,76"));
    EXPECT_EQ(texto(1, 47, 26, 5), QStringLiteral("87,55"));
    EXPECT_EQ(texto(1, 47, 60, 4), QStringLiteral("0,00"));
    EXPECT_EQ(texto(1, 47, 148, 8), QStringLiteral("4.905,18"));
    EXPECT_EQ(texto(1, 50, 9, 33), QStringLiteral("TRANSPORTADORA PANTANAL FRIO LTDA"));
    EXPECT_EQ(texto(1, 50, 92, 1), QStringLiteral("1"));
    EXPECT_EQ(texto(1, 50, 138, 18), QStringLiteral("52.318.467/0001-88"));
    EXPECT_EQ(texto(1, 54, 20, 2), QStringLiteral("0 "));
    EXPECT_EQ(texto(1, 54, 34, 6), QStringLiteral("CAIXAS"));
    EXPECT_EQ(texto(1, 54, 130, 8), QStringLiteral("1012,400"));
    EXPECT_EQ(texto(1, 54, 152, 7), QStringLiteral("988,735"));
    EXPECT_EQ(texto(1, 57, 10, 24), QStringLiteral("Nat. Op. Base Calculo IC"));
    EXPECT_EQ(texto(1, 58, 10, 69), QStringLiteral("   1202") + QStringLiteral("  ") + QStringLiteral("    4.817,63") +
                                        u' ' + QStringLiteral("ICMS DEVOLUCAO REFER  ") + QStringLiteral("   ") +
                                        QStringLiteral("      578,12") + QStringLiteral("     ") +
                                        QStringLiteral("12,00"));
    EXPECT_EQ(texto(1, 59, 10).trimmed(), QString()) << "only taxation kind 3";
    EXPECT_EQ(situacao(891), QStringLiteral("I"));
    EXPECT_EQ(numeroGravado(891).toInt(), 5001);
    EXPECT_EQ(sequenciaEmpresa(7), 5001);
}

// The return's observation: 120 characters on one row; up to 150 on row 41
// and nothing on 42; a longer one has its first 150 on row 41 and the rest
// from character 151 on row 42, as far as the form's edge.
TEST_F(OmbrelTest, ObservationTakesOneOrTwoRows) {
    controle(1);
    QString texto460;
    for (int i = 0; i < 460; ++i) texto460 += QChar(u'A' + i % 26);
    const struct {
        int tamanho;
        bool segunda;
    } casos[] = {{120, false}, {121, false}, {150, false}, {151, true}, {460, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A'"));
        const QString obs = texto460.left(c.tamanho);
        observacao(891, obs);
        imprime();
        EXPECT_EQ(texto(1, 41, 9, std::min(c.tamanho, 150)), obs.left(150));
        // The row ends at the sheet's edge: nothing is placed past it.
        EXPECT_TRUE(documento().page(0).grid().outside().empty());
        if (c.segunda)
            EXPECT_EQ(texto(1, 42, 9, std::min(c.tamanho - 150, 20)), obs.mid(150, 20));
        else
            EXPECT_EQ(texto(1, 42, 1).trimmed(), QString());
    }
}

// The number by form control and situation: control 0 takes the next
// number and two returns of one run take two in a row; another control
// (or none) prints the incoming invoice's number and still writes it back;
// an incoming invoice "I" prints its number and writes nothing; a printed
// return reprints the number stored with it.
TEST_F(OmbrelTest, NumbersByControlAndSituation) {
    devolucao(892, 7, 6124);
    referencia(892, 7101);
    selecao({891, 892});
    controle(0);
    imprime();
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(texto(1, 7, 144, 4), QStringLiteral("5001"));
    EXPECT_EQ(texto(2, 7, 144, 4), QStringLiteral("5002"));
    EXPECT_EQ(numeroGravado(892).toInt(), 5002);
    EXPECT_EQ(sequenciaEmpresa(7), 5002);

    imprime();
    EXPECT_EQ(texto(1, 7, 144, 4), QStringLiteral("5001")) << "a reprint keeps its stored number";
    EXPECT_EQ(texto(2, 68, 107, 4), QStringLiteral("5002"));
    EXPECT_EQ(sequenciaEmpresa(7), 5002);

    for (const QVariant& c : {QVariant(1), QVariant()}) {
        SCOPED_TRACE(c.toString().toStdString());
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL"));
        controle(c);
        imprime();
        EXPECT_EQ(texto(1, 7, 144, 4), QStringLiteral("6123"));
        EXPECT_EQ(numeroGravado(891).toInt(), 6123);
        EXPECT_EQ(situacao(892), QStringLiteral("I"));
    }

    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL"));
    controle(0);
    situacaoEntrada(891, "I");
    selecao({891});
    imprime();
    EXPECT_EQ(texto(1, 7, 144, 4), QStringLiteral("6123"));
    EXPECT_EQ(situacao(891), QStringLiteral("A"));
    EXPECT_EQ(sequenciaEmpresa(7), 6124) << "unchanged by the last print";
}

// A refused print dialog touches nothing: no job, no statement, no write.
TEST_F(OmbrelTest, RefusedDialogTouchesNothing) {
    controle(0);
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    ImprimeNotaDevolucaoOmbrel(&janela(891), &impressora());
    EXPECT_EQ(documento().pageCount(), 0);
    EXPECT_EQ(situacao(891), QStringLiteral("A"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
}

} // namespace
} // namespace zelta::test
