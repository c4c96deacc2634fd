// The billing window's loading order and merchant distribution: the range
// dialog with only its range, the invoices of the range that count, the
// report page (golden), the logo once and none for a company without one,
// the distribution windows by quantity and by weight, and "Distribuir" in
// the load list's context menu beside "e&Doc"'s Ctrl+D.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Nota_Faturada.h"
#include "platform/print/Document.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Menus.h"
#include "receivables/U_Faturamento_Impressao_Parametros.h"
#include "tests/uisupport/Clerk.h"

#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <optional>
#include <cmath>

namespace zelta::test {
namespace {


int logos(const print::Document& doc) {
    int n = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const print::Item& i : doc.page(p).items())
            if (i.kind == print::ItemKind::Image && !i.image.isNull()) ++n;
    return n;
}


class OrdemEntrega : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, "67_ordem_entrega.sql");
        db.exec(QStringLiteral(
            "UPDATE ZELTA_VEN.ROMANEIO SET DATA_SAIDA = DATE '2026-12-14' WHERE SEQUENCIAL_ROMANEIO = 5104"));
    }

    // Presses "&Ordem Entrega" and answers the range dialog; the previewed
    // document when a preview opened.
    std::optional<print::Document> imprime(const char* inicial, const char* final, bool confirma = true,
                                           bool salvaFigura = false) {
        TF_Faturamento& f = janela ? *janela : abre();
        bool controlesBoleto = true;
        runner.expectForm<TF_Faturamento_Impressao_Parametros>([&](TF_Faturamento_Impressao_Parametros& d) {
            controlesBoleto = d.boleto_1->isVisible() || d.CurrencyEdit1->isVisible() || d.rgTipoImpressao->isVisible();
            d.Romaneio_Inicial->setText(QString::fromLatin1(inicial));
            d.Romaneio_Final->setText(QString::fromLatin1(final));
            click(d, confirma ? QStringLiteral("B_OK") : QStringLiteral("B_Cancela"));
        });
        std::optional<print::Document> doc;
        if (confirma && !esperaMensagem) {
            runner.expectForm<print::PreviewWindow>([&](print::PreviewWindow& p) {
                doc = p.document();
                if (salvaFigura) {
                    EXPECT_TRUE(salvaArtefato(p, QStringLiteral("TF_Faturamento_OrdemEntrega.png")));
                }
                p.close();
            });
        }
        f.b_ordem_entrega->setEnabled(true);
        f.b_ordem_entregaClick(f.b_ordem_entrega);
        runner.verify();
        EXPECT_FALSE(controlesBoleto) << "the loading order asks only for the range";
        EXPECT_FALSE(f.Q_Ordem_Carregamento.active());
        return doc;
    }
    bool esperaMensagem = false;
};

TEST_F(OrdemEntrega, TheLoadsAuthorisedInvoicesPrintOneGroupSignedByBothSides) {
    const auto doc = imprime("5104", "5104", true, true);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0")).toInt(), 2)
        << "the cancelled invoice 91005 stays out";
    confereGolden(linhasDocumento(*doc), QStringLiteral("ordem_entrega_5104.txt"));
    EXPECT_EQ(logos(*doc), 0) << "company 10 has no logo: the page prints without one";
}

TEST_F(OrdemEntrega, ARangeWithoutBilledInvoicesSaysSoAndACancelPrintsNothing) {
    esperaMensagem = true;
    dialogs.expect(QStringLiteral("Não há ordens de entrega a serem impressas !")).type(ui::mtInformation);
    EXPECT_FALSE(imprime("5101", "5102").has_value());
    dialogs.verify();
    // Every invoice of the load cancelled: the same message.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_ROMANEIO = 5104"));
    dialogs.expect(QStringLiteral("Não há ordens de entrega a serem impressas !")).type(ui::mtInformation);
    EXPECT_FALSE(imprime("5104", "5104").has_value());
    dialogs.verify();
    EXPECT_FALSE(imprime("5104", "5104", false).has_value());
}

TEST_F(OrdemEntrega, TheCompanysLogoIsReadOncePerReport) {
    QImage imagem(24, 12, QImage::Format_RGB32);
    imagem.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    imagem.save(&buf, "PNG");
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("L"), png}}));
    const auto primeira = imprime("5104", "5104");
    ASSERT_TRUE(primeira.has_value());
    EXPECT_EQ(logos(*primeira), 1);
    // Changing the logo afterwards does not reach a report already printed once.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 10"));
    const auto segunda = imprime("5104", "5104");
    ASSERT_TRUE(segunda.has_value());
    EXPECT_EQ(logos(*segunda), 1);
}

// A stand-in distribution window that records the load it was opened for.
class JanelaDistribuicao : public ui::Form {
public:
    using ui::Form::Form;
    double romaneio = 0;
};
ui::Form* criaPorQuantidade(QWidget* dono, double romaneio) {
    auto* j = new JanelaDistribuicao(dono);
    j->romaneio = romaneio;
    j->setObjectName(QStringLiteral("TF_DistribuicaoMarchant"));
    return j;
}
ui::Form* criaPorPeso(QWidget* dono, double romaneio) {
    auto* j = new JanelaDistribuicao(dono);
    j->romaneio = romaneio;
    j->setObjectName(QStringLiteral("TF_DistribuicaoMarchantPeso"));
    return j;
}

TEST_F(FaturamentoTest, TheCompanysDistributionRuleChoosesTheWindow) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5101"));
    RegistraDistribuicaoMarchant(&criaPorQuantidade);
    RegistraDistribuicaoMarchantPeso(&criaPorPeso);
    const auto desfaz = qScopeGuard([] {
        RegistraDistribuicaoMarchant(nullptr);
        RegistraDistribuicaoMarchantPeso(nullptr);
    });
    struct Caso {
        const char* regra;
        const char* janela;
    } casos[] = {{"A", "TF_DistribuicaoMarchant"}, {"M", "TF_DistribuicaoMarchantPeso"}};
    TF_Faturamento& f = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        parametros({{QStringLiteral("DISTRIBUICAO_MARCHANT"), QString::fromLatin1(c.regra)}});
        EXPECT_EQ(db.value(QStringLiteral("SELECT DISTRIBUICAO_MARCHANT FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 10"))
                      .toString(),
                  QString::fromLatin1(c.regra))
            << "the parameter keeps the letter";
        filtros(true, true, false, false);
        click(f, QStringLiteral("B_Localiza"));
        ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
        QString nome;
        double romaneio = 0;
        QPointer<JanelaDistribuicao> vista;
        runner.expectForm<JanelaDistribuicao>([&](JanelaDistribuicao& j) {
            nome = j.objectName();
            romaneio = j.romaneio;
            vista = &j;
            j.close();
        });
        ui::performClick(f.b_distribuir);
        runner.verify();
        EXPECT_EQ(nome, QString::fromLatin1(c.janela));
        EXPECT_EQ(romaneio, 5101);
        EXPECT_TRUE(vista.isNull()) << "the window is freed after closing";
    }
}

TEST_F(FaturamentoTest, DistribuirSitsInTheLoadListsMenuWithAShortcutOfItsOwn) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5101"));
    TF_Faturamento& f = abre();
    EXPECT_EQ(ui::popupMenuOf(f.cxGrid1), f.PopupMenu1);
    EXPECT_NE(f.Distribuir1->shortcut(), f.eDoc1->shortcut());
    EXPECT_EQ(f.PopupMenu1->findShortcut(QKeySequence(Qt::CTRL | Qt::Key_D)), nullptr);
    EXPECT_EQ(f.PopupMenu1->findShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)), f.Distribuir1);
    filtros(true, true, false, false);
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5102));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = NULL WHERE SEQUENCIAL_ROMANEIO = 5102"));
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5101));
    ASSERT_TRUE(f.Distribuir1->isEnabled());
    ASSERT_TRUE(f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5102));
    f.Distribuir1->click();
    EXPECT_EQ(db.value(QStringLiteral("SELECT DISTRIBUIR FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5102"))
                  .toString(),
              QString())
        << "disabled for a load that is not the merchant's";
}

TEST_F(FaturamentoTest, TheWindowKeepsTheBrowserAndThePrintDialogForItsWholeLife) {
    TF_Faturamento& f = abre();
    QPointer<TF_Nota_Faturada> notas = f.NotasFaturadas;
    QPointer<TF_Faturamento_Impressao_Parametros> faixa = f.F_Faturamento_Impressao_Parametros;
    ASSERT_FALSE(notas.isNull());
    ASSERT_FALSE(faixa.isNull());
    EXPECT_EQ(F_Nota_Faturada, notas.data());
    EXPECT_FALSE(notas->isVisible());
    // The loading order asks through that same dialog.
    TF_Faturamento_Impressao_Parametros* vista = nullptr;
    runner.expectForm<TF_Faturamento_Impressao_Parametros>([&](TF_Faturamento_Impressao_Parametros& d) {
        vista = &d;
        click(d, QStringLiteral("B_Cancela"));
    });
    f.b_ordem_entregaClick(f.b_ordem_entrega);
    runner.verify();
    EXPECT_EQ(vista, faixa.data());
    EXPECT_FALSE(faixa.isNull()) << "a cancelled print keeps the dialog";
    f.free();
    janela = nullptr;
    ui::Application::processMessages();
    EXPECT_TRUE(notas.isNull());
    EXPECT_TRUE(faixa.isNull());
    EXPECT_EQ(F_Nota_Faturada, nullptr);
}

} // namespace
} // namespace zelta::test
