// The slip out of a title: PDF file, preview, print and pictures.
#include "BoletoFixture.h"
#include "bankslip/qsBoleto.h"
#include "platform/print/PageRenderer.h"

#include <gtest/gtest.h>

using namespace zelta;

TEST(ImagemBoleto, SavesRenderedSlipForInspection) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    t.ImprimeComprovanteEntrega = aSim;
    TBoleto b;
    t.PreencherBoleto(b);
    const print::Document doc = b.prepare();
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString arquivo = teste::pastaSaida() + QStringLiteral("/boleto-341-p%1.png").arg(i + 1);
        ASSERT_TRUE(print::PageRenderer::toImage(doc.page(i), 150).save(arquivo));
        std::printf("slip picture: %s\n", qPrintable(arquivo));
    }
}
