// What the billed-invoices window carries for the customers' layouts: the
// text helpers, the amount in words and the printer text file.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Nota_Faturada.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"

#include <QTemporaryDir>
#include <memory>

namespace zelta::test {
namespace {

class CarregadorNotas : public FaturamentoTest {
protected:
    void TearDown() override {
        notas.reset();
        FaturamentoTest::TearDown();
    }
    TF_Nota_Faturada& janela() {
        if (!notas) notas = std::make_unique<TF_Nota_Faturada>();
        return *notas;
    }
    std::unique_ptr<TF_Nota_Faturada> notas;
};

TEST_F(CarregadorNotas, PaddingHelpersFillOrCutToTheWidth) {
    const struct {
        const char* texto;
        int largura;
        const char *rec, *zero, *space;
    } casos[] = {
        {"12", 5, "   12", "00012", "12   "},
        {"123456", 5, "123456", "123456", "12345"},
        {"12345", 5, "12345", "12345", "12345"},
        {"", 3, "   ", "000", "   "},
        {"AB", 0, "AB", "AB", ""},
        {"Mês", 4, " Mês", "0Mês", "Mês "},
    };
    TF_Nota_Faturada& n = janela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(n.RetRec(texto, c.largura), QString::fromUtf8(c.rec));
        EXPECT_EQ(n.RetZero(texto, c.largura), QString::fromUtf8(c.zero));
        EXPECT_EQ(n.RetSpace(texto, c.largura), QString::fromUtf8(c.space));
    }
}

// Amounts written out as Portuguese writes them: "e" joins the last group
// to the thousands only when it is below a hundred or whole hundreds, whole
// millions take "de" before the currency, singular for one.
TEST_F(CarregadorNotas, TheAmountInWordsIsWrittenInPortuguese) {
    const struct {
        const char* valor;
        const char* texto;
    } casos[] = {
        {"1234.56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"16478.40", "dezesseis mil quatrocentos e setenta e oito reais e quarenta centavos"},
        {"1001.99", "mil e um reais e noventa e nove centavos"},
        {"1100.25", "mil e cem reais e vinte e cinco centavos"},
        {"101.05", "cento e um reais e cinco centavos"},
        {"100.10", "cem reais e dez centavos"},
        {"1.01", "um real e um centavo"},
        {"0.01", "um centavo"},
        {"2000000.37", "dois milhões de reais e trinta e sete centavos"},
        {"1250317.83", "um milhão duzentos e cinquenta mil trezentos e dezessete reais e oitenta e três centavos"},
        {"999.995", "mil reais"},
    };
    TF_Nota_Faturada& n = janela();
    EXPECT_EQ(n.Extenso1.Currency, QStringList({QStringLiteral("real"), QStringLiteral("reais"),
                                                QStringLiteral("centavo"), QStringLiteral("centavos")}));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        n.Extenso1.setValue(core::Decimal::parse(QString::fromLatin1(c.valor)));
        EXPECT_EQ(n.Extenso1.Text(), QString::fromUtf8(c.texto));
    }
}

TEST_F(CarregadorNotas, SkippingLinesWritesThemToTheOpenFileAndAClosedOneRaises) {
    TF_Nota_Faturada& n = janela();
    n.num = 3;
    EXPECT_THROW(n.pula_linha(), Exception);
    QTemporaryDir dir;
    n.F.setFileName(dir.filePath(QStringLiteral("nota.txt")));
    ASSERT_TRUE(n.F.open(QIODevice::WriteOnly));
    n.F.write("NOTA 12462");
    n.pula_linha();
    n.F.close();
    ASSERT_TRUE(n.F.open(QIODevice::ReadOnly));
    EXPECT_EQ(n.F.readAll(), QByteArray("NOTA 12462\r\n\r\n\r\n"));
    n.F.close();
}

} // namespace
} // namespace zelta::test
