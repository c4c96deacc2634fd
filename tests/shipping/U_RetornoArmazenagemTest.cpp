// The warehouse return file's reader, over a layout as a warehouse registers
// it: order 1-6, product 7-12, quantity 13-18, weight 19-27, barcode 28-41.
#include "shipping/U_RetornoArmazenagem.h"

#include "platform/core/Exception.h"

#include <gtest/gtest.h>

namespace zelta {
namespace {

// Each entry is a name, a start counted from 1 and a width: 19 and 9 cover columns 19 to 27. A
// test below removes QUANTIDADE by its index 2, so keep the order.
const QList<CampoLayoutRetorno> kLayout = {
    {QStringLiteral("SEQUENCIAL_PEDIDO"), 1, 6}, {QStringLiteral("CODIGO_PRODUTO"), 7, 6}, {QStringLiteral("QUANTIDADE"), 13, 6},
    {QStringLiteral("PESO"), 19, 9},            {QStringLiteral("CODIGO_BARRA"), 28, 14},
};

struct Caso {
    const char* linha;
    const char* pedido;
    const char* produto;
    const char* quantidade;
    const char* peso;
    const char* barras;
};

TEST(RetornoArmazenagem, ReadsEachFieldWithAPointDecimalAndDropsLeadingZeros) {
    for (const Caso& c : {
             // A quantity or weight that is no number reads as 0 instead of failing: "1,250" has a
             // comma and "x.10" a letter. The last line ends inside the product field, which still
             // gives 7002, with 0 and an empty barcode for the rest.
             Caso{"008108000123     2   27.315 7891234567895", "8108", "123", "2", "27.315", "7891234567895"},
             Caso{"008108020031   1.5  1,250  78912345", "8108", "20031", "1.5", "0", "78912345"},
             Caso{"008109000007   abc    x.10", "8109", "7", "0", "0", ""},
             Caso{"008109 7002", "8109", "7002", "0", "0", ""},
         }) {
        const LinhaRetornoArmazenagem r = LeLinhaRetorno(kLayout, QString::fromLatin1(c.linha));
        EXPECT_EQ(r.sequencialPedido, QLatin1String(c.pedido)) << c.linha;
        EXPECT_EQ(r.codigoProduto, QLatin1String(c.produto)) << c.linha;
        // Both sides are written with three decimals, so 2 and 2.000 compare as equal.
        EXPECT_EQ(r.quantidade.toString(3), core::Decimal::parse(QString::fromLatin1(c.quantidade)).toString(3)) << c.linha;
        EXPECT_EQ(r.peso.toString(3), core::Decimal::parse(QString::fromLatin1(c.peso)).toString(3)) << c.linha;
        EXPECT_EQ(r.codigoBarras, QLatin1String(c.barras)) << c.linha;
        EXPECT_EQ(r.caracteres, int(strlen(c.linha)));
    }
}

TEST(RetornoArmazenagem, ALayoutWithoutQuantityCountsOnePerLine) {
    QList<CampoLayoutRetorno> semQuantidade = kLayout;
    semQuantidade.removeAt(2);
    // The 99 stands in the quantity columns but no field claims it, so the count is 1. A layout
    // that has the field gives 0 when the line is too short.
    EXPECT_EQ(LeLinhaRetorno(semQuantidade, QStringLiteral("008108000123    99   27.315")).quantidade.toString(0), QStringLiteral("1"));
}

TEST(RetornoArmazenagem, AnOrderOrProductThatIsNoNumberIsAnError) {
    // Unlike the quantity, these two fields have no fallback: a letter in either, an empty line,
    // or a line ending after the order throws.
    for (const char* linha : {"00A108000123     2", "008108ABC123     2", "", "008108"})
        EXPECT_THROW(LeLinhaRetorno(kLayout, QString::fromLatin1(linha)), Exception) << linha;
}

TEST(RetornoArmazenagem, LinesSplitOnEitherBreakWithoutATrailingEmptyLine) {
    EXPECT_EQ(LinhasArquivoRetorno("a\r\nb\nc\r\n"), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // An empty line in the middle is kept, so later lines hold their position in the file; just
    // the piece after a final break is dropped.
    EXPECT_EQ(LinhasArquivoRetorno("a\n\nb"), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(LinhasArquivoRetorno("").isEmpty());
}

} // namespace
} // namespace zelta
