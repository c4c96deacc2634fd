// The default slip layout: its page, its sections and where they land, and
// the controls the fillers write.
#include "BoletoFixture.h"
#include "bankslip/qsBoleto.h"
#include "platform/core/Exception.h"

#include <gtest/gtest.h>

using namespace zelta;

namespace {

// A rectangle in design pixels, relative to the page.
QRectF pixels(const QRectF& pontos) {
    return {pontos.x() / TBoleto::Px, pontos.y() / TBoleto::Px, pontos.width() / TBoleto::Px,
            pontos.height() / TBoleto::Px};
}

void esperarRetangulo(const QRectF& real, const QRectF& esperado, const char* nome) {
    EXPECT_NEAR(real.x(), esperado.x(), 0.01) << nome;
    EXPECT_NEAR(real.y(), esperado.y(), 0.01) << nome;
    EXPECT_NEAR(real.width(), esperado.width(), 0.01) << nome;
    EXPECT_NEAR(real.height(), esperado.height(), 0.01) << nome;
}

} // namespace

TEST(TBoleto, OptionalSectionsDecideTheFlowOverPages) {
    // Sections switched off take no room; with both optional sections the
    // compensation slip no longer fits and starts the second page.
    const struct {
        TImprimeComprovanteEntrega entrega;
        TImprimeFichaRegistro registro;
        int paginas;
        int paginaEntrega, paginaRegistro, paginaCompensacao;
        double topoCompensacao; // design pixels from the sheet's top
    } casos[] = {
        {aNao, tNao, 1, 0, 0, 1, 19 + 367},
        {aSim, tNao, 1, 1, 0, 1, 19 + 187 + 367},
        {aNao, tSim, 1, 0, 1, 1, 19 + 367 + 339},
        {aSim, tSim, 2, 1, 1, 2, 19},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "entrega " << c.entrega << " registro " << c.registro);
        TqsTitulo t;
        teste::montarBoleto(t, QStringLiteral("237"));
        t.ImprimeComprovanteEntrega = c.entrega;
        t.ImprimeFichaRegistro = c.registro;
        TBoleto b;
        t.PreencherBoleto(b);
        const print::Document doc = b.prepare();
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(teste::paginaDe(doc, QStringLiteral("txtNomeBancoEntrega")), c.paginaEntrega);
        EXPECT_EQ(teste::paginaDe(doc, QStringLiteral("txtNomeBanco")), 1);
        EXPECT_EQ(teste::paginaDe(doc, QStringLiteral("txtNomeBanco2")), c.paginaRegistro);
        EXPECT_EQ(teste::paginaDe(doc, QStringLiteral("txtNomeBanco3")), c.paginaCompensacao);
        const double topo = TBoleto::TopoFichaCompensacao(doc.page(c.paginaCompensacao - 1)) / TBoleto::Px;
        EXPECT_NEAR(topo, c.topoCompensacao, 0.01);
        for (const print::Page& p : doc.pages()) {
            EXPECT_NEAR(p.size().width(), print::kA4WidthPt, 0.01);
            EXPECT_NEAR(p.size().height(), print::kA4HeightPt, 0.01);
            for (const print::Item& i : p.items())
                EXPECT_LE(i.rect.bottom(), p.size().height() - 5 * print::kPointsPerMm + 0.01) << i.name.toStdString();
        }
    }
}

TEST(TBoleto, CompensationSlipBoxesSitWhereTheDesignPutsThem) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("237"));
    TBoleto b;
    t.PreencherBoleto(b);
    const print::Document doc = b.prepare();
    const double topo = TBoleto::TopoFichaCompensacao(doc.page(0)) / TBoleto::Px;
    // Band-relative design boxes, shifted to the page by 38 pixels of margin and the band's top.
    const struct {
        const char* nome;
        QRectF caixa;
    } caixas[] = {
        {"txtNomeBanco3", {-1, 6, 136, 30}},       {"txtCodigoBanco3", {136, 6, 84, 30}},
        {"txtLinhaDigitavel3", {225, 16, 481, 19}}, {"txtLocalPagamento3", {8, 47, 502, 15}},
        {"txtDataVencimento3", {510, 46, 179, 16}}, {"txtAgenciaCodigoCedente3", {510, 72, 179, 15}},
        {"txtDataDocumento3", {8, 96, 117, 15}},    {"txtNossoNumero3", {510, 96, 179, 15}},
        {"txtUsoBanco3", {2, 120, 91, 15}},         {"txtCIP3", {99, 120, 25, 15}},
        {"txtValorDocumento3", {510, 119, 179, 16}}, {"txtInstrucoes3", {8, 145, 502, 105}},
        {"txtValorCobrado3", {510, 240, 179, 15}},  {"txtSacadoNome3", {32, 256, 475, 13}},
        {"txtSacadoCPFCGC3", {528, 264, 181, 25}},  {"txtCodigoBaixa3", {528, 294, 181, 16}},
    };
    for (const auto& c : caixas) {
        const print::Item* i = teste::item(doc, QString::fromLatin1(c.nome));
        ASSERT_NE(i, nullptr) << c.nome;
        esperarRetangulo(pixels(i->rect), c.caixa.translated(38, topo), c.nome);
    }
    // Fonts of the design: Arial 18 bold code, Arial 12 line, Arial 9 bold due date and value, Arial 7 instructions.
    EXPECT_EQ(teste::item(doc, QStringLiteral("txtCodigoBanco3"))->font.pointSizeF(), 18);
    EXPECT_TRUE(teste::item(doc, QStringLiteral("txtCodigoBanco3"))->font.bold());
    EXPECT_EQ(teste::item(doc, QStringLiteral("txtLinhaDigitavel3"))->font.pointSizeF(), 12);
    EXPECT_EQ(teste::item(doc, QStringLiteral("txtDataVencimento3"))->font.pointSizeF(), 9);
    EXPECT_TRUE(teste::item(doc, QStringLiteral("txtValorDocumento3"))->font.bold());
    EXPECT_TRUE(teste::item(doc, QStringLiteral("txtValorDocumento3"))->alignment.testFlag(Qt::AlignRight));
    EXPECT_EQ(teste::item(doc, QStringLiteral("txtInstrucoes3"))->font.pointSizeF(), 7);
    EXPECT_EQ(teste::item(doc, QStringLiteral("txtEnderecoCedente3"))->font.pointSizeF(), 5);
    // The barcode starts at the band's left edge, 316 pixels down, 49 high.
    const print::Item* barras = teste::item(doc, QStringLiteral("imgCodigoBarras3"));
    ASSERT_NE(barras, nullptr);
    EXPECT_NEAR(barras->rect.left() / TBoleto::Px, 38, 0.01);
    EXPECT_NEAR(barras->rect.top() / TBoleto::Px, topo + 316, 0.01);
    EXPECT_NEAR(barras->rect.height() / TBoleto::Px, 49, 0.01);
    EXPECT_EQ(teste::texto(doc, QStringLiteral("lblAutenticacao3")),
              QStringLiteral("Autenticação mecânica - Ficha de Compensação"));
}

TEST(TBoleto, DeliveryReceiptCarriesItsReasonsAndSignatureBoxes) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("237"));
    t.ImprimeComprovanteEntrega = aSim;
    TBoleto b;
    t.PreencherBoleto(b);
    // A wrapped caption counts as one text.
    QStringList textos;
    for (const QString& texto : b.prepare().page(0).texts())
        textos << QString(texto).replace(u'\n', u' ');
    for (const char* legenda :
         {"Comprovante de Entrega", "Motivos de não entrega(para uso da empresa entregadora)", "(  ) Mudou-se",
          "(  ) Recusado", "(  ) Desconhecido", "(  ) Ausente", "(  ) Não Procurado", "(  ) Endereço insuficiente",
          "(  ) Não existe n. indicado", "(  ) Falecido", "(  ) Outros(anotar no verso)", "Recebi(emos) o bloqueto",
          "Data", "Assinatura", "Entregador"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(legenda))) << legenda;
}

TEST(TBoleto, HasEveryControlTheFillersWrite) {
    TBoleto b;
    const char* const porSecao[] = {
        "txtNomeBanco", "txtCodigoBanco", "lblLocalPagamento", "txtLocalPagamento", "txtDataVencimento",
        "txtNomeCedente", "lblNomeCedente", "txtEnderecoCedente", "txtAgenciaCodigoCedente", "lblInstrucoes",
        "txtDataDocumento", "txtNumeroDocumento", "txtEspecieDocumento", "txtAceite", "txtDataProcessamento",
        "txtNossoNumero", "txtUsoBanco", "txtCarteira", "txtEspecieMoeda", "txtQuantidadeMoeda", "txtValorMoeda",
        "txtValorDocumento", "txtValorDescontoAbatimento", "txtValorDescontoAbatimentoB", "txtValorMoraMulta",
        "txtValorMoraMultaB", "txtValorCobrado", "lblOutrasDeducoes", "lblOutrosAcrescimos", "txtSacadoNome",
        "txtSacadoCPFCGC", "txtSacadoRuaNumeroComplemento", "txtSacadoCEPBairroCidadeEstado", "txtCodigoBaixa",
        "txtInstrucoes"};
    for (const char* s : {"", "2", "3"})
        for (const char* base : porSecao)
            EXPECT_NE(b.BuscarControle(QString::fromLatin1(base) + QString::fromLatin1(s)), nullptr) << base << s;
    for (const char* nome :
         {"txtCIP", "txtCip2", "txtCIP3", "lblSacadoAvalista", "txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC",
          "lblSacadoAvalista3", "txtSacadoAvalistaNome3", "txtSacadoAvalistaCPFCGC3", "txtLinhaDigitavel",
          "lblReciboSacado", "lblReciboPagador", "lblFichaCaixa", "txtLinhaDigitavel3", "imgCodigoBarras3",
          "txtNomeBancoEntrega", "txtCodigoBancoEntrega", "lblLocalPagamentoEntrega", "txtLocalPagamentoEntrega",
          "txtDataVencimentoEntrega", "txtNomeCedenteEntrega", "txtAgenciaCodigoCedenteEntrega",
          "txtNumeroDocumentoEntrega", "txtDataProcessamentoEntrega", "txtNossoNumeroEntrega", "txtEspecieMoedaEntrega",
          "txtValorDocumentoEntrega", "txtSacadoNomeEntrega", "imgNomeBanco03", "imgNomebancoFibra2",
          "imgNomeBancoDaycoval1", "imgNomeBancoEntregaFinaxis"})
        EXPECT_NE(b.BuscarControle(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_EQ(b.BuscarControle(QStringLiteral("imgNomeBancoEntregaDaycoval")), nullptr);
    EXPECT_EQ(b.Controle(QStringLiteral("lblFichaCaixa")).text, QStringLiteral("Ficha de Registro"));
    EXPECT_EQ(b.Controle(QStringLiteral("txtInstrucoes")).text.split(u'\n').size(), 9);
    EXPECT_THROW(b.Controle(QStringLiteral("txtNaoExiste")), Exception);
    // Every logo of every bank starts with its picture, the bank's code written in it.
    for (const TqsLogoBanco& l : LogosBancos()) {
        for (const QString& nome : {l.Recibo, l.Registro, l.Compensacao, l.Entrega}) {
            if (!nome.isEmpty()) {
                EXPECT_FALSE(b.Controle(nome).image.isNull()) << nome.toStdString();
            }
        }
    }
}

TEST(TBoleto, BringingAControlToTheFrontDrawsItLast) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    TBoleto b;
    t.PreencherBoleto(b);
    const print::Document doc = b.prepare();
    const auto& itens = doc.page(0).items();
    qsizetype logo = -1, rotulo = -1;
    for (size_t k = 0; k < itens.size(); ++k) {
        if (itens[k].name == QLatin1String("imgNomeBancoItau3"))
            logo = qsizetype(k);
        if (itens[k].name == QLatin1String("txtNomeBanco3"))
            rotulo = qsizetype(k);
    }
    ASSERT_GE(logo, 0);
    EXPECT_GT(logo, rotulo) << "the logo covers the bank-name label";
}
