#include "layouts/incoming/U_NotaEntradaFrezzoCP.h"
#include "tests/layouts/NotaEntradaHistoria.h"

namespace zelta::test {
namespace {

using layouts::ImprimeNotaEntradaFrezzoCP;

// Invoice 7841 of company 2, not yet printed; the company's invoices of
// especie "NF" go up to 57 (a returned one, origem "D", to 90).
class FrezzoCPEntrada : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        nota(7841, 2, 0);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = NULL, ESPECIE = 'NF'"));
        anterior(7842, 57, "NF", "1", "A");
        anterior(7843, 90, "NF", "1", "D");
        anterior(7844, 12, "NFE", "2", "A");
        parametros(0);
    }
    void anterior(int seq, int numero, const char* especie, const char* serie, const char* origem) {
        nota(seq, 2, numero);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ESPECIE = :E, SERIE = :S, ORIGEM = :O, USO_INTERNO = 'I' "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                params({{QStringLiteral("E"), QString::fromLatin1(especie)}, {QStringLiteral("S"), QString::fromLatin1(serie)},
                        {QStringLiteral("O"), QString::fromLatin1(origem)}, {QStringLiteral("N"), seq}}));
    }
    void parametros(const QVariant& controla) {
        db.exec(QStringLiteral("DELETE ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
        if (!controla.isNull())
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_NUMERACAO_NOTA, ESPECIE, SERIE) "
                                   "VALUES (2, :C, 'NFE', '2')"),
                    params({{QStringLiteral("C"), controla}}));
    }
    void imprime() { ImprimeNotaEntradaFrezzoCP(nullptr, &impressora, 7841); }
    QVariant numero() {
        return db.value(QStringLiteral("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 7841"));
    }
};

// The first print prints and stores the series' next number; a reprint
// prints the stored one and takes no other.
TEST_F(FrezzoCPEntrada, TheFirstPrintPrintsAndStoresTheNextNumber) {
    itens(7841, 13);
    observacao(7841, letras(200));
    imprime();
    confere(QStringLiteral("entrada_frezzocp_13.txt"));
    guarda(0, QStringLiteral("nota_entrada_frezzocp.png"));
    EXPECT_EQ(em(1, 4, 144, 6), QStringLiteral("000058"));
    EXPECT_EQ(em(1, 62, 144, 6), QStringLiteral("000058"));
    EXPECT_EQ(numero().toInt(), 58);
    EXPECT_EQ(marca(7841), QStringLiteral("I"));
    EXPECT_FALSE(impressora.UsaGerenciadorImpr);
    EXPECT_EQ(servicos.raw.back().destination, QStringLiteral("device:/dev/null"));
    // 80, 80 and 40 characters.
    EXPECT_EQ(linha(impressora.documento(), 1, 33), QString(6, u' ') + letras(200).left(80));
    EXPECT_EQ(linha(impressora.documento(), 1, 35), QString(6, u' ') + letras(200).mid(160));

    anterior(7845, 58, "NF", "1", "A"); // another invoice took 58 meanwhile: the reprint keeps its own
    imprime();
    EXPECT_EQ(em(1, 4, 144, 6), QStringLiteral("000058"));
    EXPECT_EQ(numero().toInt(), 58);
}

// Series B: the company's especie and serie when it controls its numbering.
TEST_F(FrezzoCPEntrada, SeriesBWhenTheCompanyControlsItsNumbering) {
    itens(7841, 1);
    parametros(1);
    imprime();
    EXPECT_EQ(em(1, 4, 144, 6), QStringLiteral("000013"));
    EXPECT_EQ(numero().toInt(), 13);
}

// A company without its parameters row has no series: refused before
// anything prints, nothing numbered.
TEST_F(FrezzoCPEntrada, ACompanyWithoutParametersIsRefused) {
    itens(7841, 1);
    parametros(QVariant());
    dialogs.expect(layouts::MensagemSemParametrosNumeracao(2)).type(ui::mtWarning);
    EXPECT_THROW(imprime(), Abort);
    dialogs.verify();
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_TRUE(numero().isNull());
    EXPECT_TRUE(marca(7841).isEmpty());
    // Once printed, the invoice keeps printing its own number.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = 'I', NUMERO_NOTA = 31 WHERE SEQUENCIAL_NOTA_ENTRADA = 7841"));
    imprime();
    EXPECT_EQ(em(1, 4, 144, 6), QStringLiteral("000031"));
}

// 14 items are refused and take no number.
TEST_F(FrezzoCPEntrada, FourteenItemsAreRefusedAndTakeNoNumber) {
    itens(7841, 14);
    dialogs.expect(layouts::kMensagemItensExcedidos).type(ui::mtInformation).buttons(ui::mbOK);
    EXPECT_THROW(imprime(), Abort);
    dialogs.verify();
    EXPECT_TRUE(numero().isNull());
    EXPECT_TRUE(marca(7841).isEmpty());
}

TEST_F(FrezzoCPEntrada, TheCarrierPrintsWithoutAccents) {
    itens(7841, 1);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET RAZAO_SOCIAL = 'TRANSPORTES SÃO JOSÉ LTDA'"));
    imprime();
    EXPECT_EQ(em(1, 44, 2, 25), QStringLiteral("TRANSPORTES SAO JOSE LTDA"));
}

} // namespace
} // namespace zelta::test
