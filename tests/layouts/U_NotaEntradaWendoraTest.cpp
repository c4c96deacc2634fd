#include "layouts/incoming/U_NotaEntradaWendora.h"
#include "tests/layouts/NotaEntradaHistoria.h"

namespace zelta::test {
namespace {

using layouts::ImprimeNotaEntradaWendora;

// Invoice 7831 of company 2.
class WendoraEntrada : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        nota(7831, 2, 11523);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = VALOR_UNITARIO_ITEM"));
    }
    void imprime() { ImprimeNotaEntradaWendora(nullptr, &impressora, 7831); }
    void tipoNota(const QVariant& tipo) {
        db.exec(QStringLiteral("DELETE ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 2"));
        if (!tipo.isNull())
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_TIPO_NOTA) VALUES (2, :T)"),
                    params({{QStringLiteral("T"), tipo}}));
    }
    void itensWendora(int n) {
        itens(7831, n);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = VALOR_UNITARIO_ITEM"));
    }
};

// Two instalments in one run on row 24; the mark for IMPRIME_TIPO_NOTA 2.
TEST_F(WendoraEntrada, PrintsTheInstalmentsAsOneRunAndTheEntryMark) {
    tipoNota(2);
    itensWendora(13);
    parcelas(7831, 2);
    observacao(7831, QStringLiteral("RECEBIMENTO CONFERIDO\r\nLACRE 0047711"));
    imprime();
    confere(QStringLiteral("entrada_wendora_13.txt"));
    guarda(0, QStringLiteral("nota_entrada_wendora.png"));
    EXPECT_EQ(linha(impressora.documento(), 1, 24),
              QString(8, u' ') + QStringLiteral("P1 - 10/01/2027 - 1.000,37P2 - 10/02/2027 - 2.000,37"));
    EXPECT_EQ(em(1, 8, 119, 2), QStringLiteral("XX"));
    EXPECT_EQ(em(1, 40, 18, 7), QStringLiteral("ITEM 13"));
    // The line break stays inside the stored text (the page shows its two characters as blanks).
    EXPECT_EQ(linha(impressora.documento(), 1, 41), QString(6, u' ') + QStringLiteral("RECEBIMENTO CONFERIDO  LACRE 0047711"));
    EXPECT_EQ(marca(7831), QStringLiteral("I"));
}

TEST_F(WendoraEntrada, TheEntryMarkFollowsTheCompanysSetting) {
    itensWendora(1);
    struct Caso {
        QVariant tipo;
        bool marca;
    } casos[] = {{QVariant(), false}, {0, false}, {1, false}, {2, true}, {3, true}, {4, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo.toString().toStdString());
        tipoNota(c.tipo);
        imprime();
        EXPECT_EQ(em(1, 8, 119, 2), c.marca ? QStringLiteral("XX") : QString());
    }
}

// 13 items fit whatever the observation; a 14th is refused. 250 characters
// print 80 + 80 + 80 (the third trimmed) and lose the last 10.
TEST_F(WendoraEntrada, ThirteenItemsAndTheObservationApart) {
    itensWendora(13);
    const QString texto = letras(165) + QString(5, u' ') + letras(80);
    observacao(7831, texto);
    imprime();
    EXPECT_EQ(linha(impressora.documento(), 1, 41), QString(6, u' ') + texto.left(80));
    EXPECT_EQ(linha(impressora.documento(), 1, 42), QString(6, u' ') + texto.mid(80, 80));
    EXPECT_EQ(linha(impressora.documento(), 1, 43), QString(6, u' ') + texto.mid(160, 80).trimmed());
    itensWendora(14);
    dialogs.expect(layouts::kMensagemItensExcedidos).type(ui::mtInformation).buttons(ui::mbOK);
    EXPECT_THROW(imprime(), Abort);
    dialogs.verify();
}

// Zero values print: quantity "000", unit value and total "0,00", rate "0,00".
TEST_F(WendoraEntrada, ZeroValuesPrint) {
    item(7831, 1, QStringLiteral("AMOSTRA"), 0, QStringLiteral("KG"), 0, 0, 0);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 0"));
    imprime();
    EXPECT_EQ(em(1, 28, 110, 3), QStringLiteral("000"));
    EXPECT_EQ(em(1, 28, 122, 10), QStringLiteral("      0,00"));
    EXPECT_EQ(em(1, 28, 148, 10), QStringLiteral("      0,00"));
    EXPECT_EQ(em(1, 28, 159, 4), QStringLiteral("0,00"));
}

// The set-up dialog after Abrir at every print, and M3's at the first.
TEST_F(WendoraEntrada, TheSetUpDialogShowsAtEveryPrint) {
    itensWendora(1);
    imprime();
    EXPECT_EQ(servicos.setupCalls, 2);
    imprime();
    EXPECT_EQ(servicos.setupCalls, 3);
    // Refused after Abrir: nothing printed, nothing marked.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL"));
    servicos.setupAnswer = false;
    const size_t antes = servicos.raw.size();
    imprime();
    EXPECT_EQ(servicos.raw.size(), antes);
    EXPECT_TRUE(marca(7831).isEmpty());
}

} // namespace
} // namespace zelta::test
