// The manager window's buttons as a clerk meets them: each either does its
// work or says its operation is not available yet; captions fit at the
// window's default size; the failure panel keeps the actions off.
#include "edoc/U_eDoc.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelta::test {
namespace {

QString naoDisponivel(const QString& operacao) {
    return QStringLiteral("Atenção! A operação \"%1\" não está disponível para este documento.").arg(operacao);
}

// The window over the demo load, shown at its default size while `naJanela` runs.
class BotoesEdoc : public EdocDemo {
protected:
    void abreDemo(const std::function<void(TF_eDoc&, QDialog&)>& naJanela) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 10);
        auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(j);
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            d.show();
            QCoreApplication::processEvents();
            naJanela(*j, d);
            d.close();
        });
        ref->gerenciarRomaneio();
        ref.release();
    }
    // Clicks a button and gives back what the window said of it (the text of its error).
    static QString clica(QPushButton* b) {
        QString dito;
        ui::Application::instance()->onException = [&](QObject*, const std::exception& e) { dito = QString::fromUtf8(e.what()); };
        const bool habilitado = b->isEnabled();
        b->setEnabled(true);
        b->click();
        b->setEnabled(habilitado);
        return dito;
    }
};

TEST_F(BotoesEdoc, FeatureButtonsSayTheOperationIsNotAvailableYetUntilTheirFeatureIsInstalled) {
    preparaDemo(40);
    abreDemo([&](TF_eDoc& j, QDialog&) {
        const std::pair<QPushButton*, const char*> botoes[] = {
            {j.B_Certificados, "Certificados"}, {j.B_Encerra, "Encerra"},
        };
        for (const auto& [b, operacao] : botoes) {
            ASSERT_TRUE(b);
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_EQ(clica(b), naoDisponivel(QString::fromUtf8(operacao)));
            EXPECT_TRUE(b->isEnabled() || !b->isVisibleTo(&j));
        }
        // The trip and MDF-e pages' observations route by their own page.
        for (const auto& [b, pagina] : {std::pair{j.B_ObservacoesViagem, j.TabSheetViagem}}) {
            SCOPED_TRACE(b->objectName().toStdString());
            j.PageControl1->setCurrentWidget(pagina);
            EXPECT_EQ(clica(b), naoDisponivel(QStringLiteral("Observações")));
        }
        j.PageControl1->setCurrentWidget(j.TabSheetRomaneio);
        // Once a feature installs its routine, its button does the work.
        int observacoes = 0;
        j.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Observacoes, [&](TF_eDoc&, db::Query&) { ++observacoes; });
        EXPECT_EQ(clica(j.B_ObservacoesRomaneio), QString());
        EXPECT_EQ(observacoes, 1);
    });
}

TEST_F(BotoesEdoc, PagesCarryTheirOwnButtons) {
    preparaDemo(40);
    abreDemo([&](TF_eDoc& j, QDialog&) {
        auto naPagina = [](QPushButton* b, ui::TabSheet* p) { return p->isAncestorOf(b); };
        EXPECT_TRUE(naPagina(j.B_AverbarSeguroCte, j.TabSheetCTe));
        for (QPushButton* b : {j.B_DesfazerManifestacao, j.B_ObservacoesViagem, j.B_AverbarSeguroViagem})
            EXPECT_TRUE(naPagina(b, j.TabSheetViagem)) << b->text().toStdString();
        for (QPushButton* b : {j.B_ObservacoesMDFe, j.B_InserirCondutor})
            EXPECT_TRUE(naPagina(b, j.TabSheetMDFe)) << b->text().toStdString();
        j.PageControl1->setCurrentWidget(j.TabSheetViagem);
        QCoreApplication::processEvents();
        EXPECT_TRUE(j.B_DesfazerManifestacao->isVisible());
        EXPECT_EQ(j.B_DesfazerManifestacao->text(), QStringLiteral("Desfazer Manifestação"));
        // The MDF-e page keeps "Inserir Condutor" hidden; "Encerra" comes with it.
        j.PageControl1->setCurrentWidget(j.TabSheetMDFe);
        QCoreApplication::processEvents();
        EXPECT_FALSE(j.B_InserirCondutor->isVisible());
        EXPECT_TRUE(j.B_ObservacoesMDFe->isVisible());
        EXPECT_TRUE(j.B_Encerra->isVisible());
    });
}

TEST_F(BotoesEdoc, CaptionsFitAtTheDefaultSizeOnEveryPage) {
    preparaDemo(40);
    abreDemo([&](TF_eDoc& j, QDialog& d) {
        for (ui::TabSheet* pagina : {j.TabSheetRomaneio, j.TabSheetViagem, j.TabSheetMDFe}) {
            SCOPED_TRACE(pagina->objectName().toStdString());
            j.PageControl1->setCurrentWidget(pagina);
            QCoreApplication::processEvents();
            int vistos = 0;
            for (QPushButton* b : d.findChildren<QPushButton*>()) {
                if (!b->isVisible()) continue;
                ++vistos;
                // Room for the whole caption inside the style's margins (the
                // style's wish for a wider plain button aside).
                const int texto = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&')) +
                                  2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
                EXPECT_GE(b->width(), std::min(b->sizeHint().width(), texto))
                    << b->objectName().toStdString() << " \"" << b->text().toStdString() << '"';
                // Nor cut by the window's edge.
                EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
            }
            EXPECT_GT(vistos, 10);
        }
    });
}

TEST_F(BotoesEdoc, FailurePanelKeepsTheActionsOffWhateverRunsAndIsDrawn) {
    preparaDemo(40);
    // The manager service is down: nothing listens on its port any more.
    int porta = 0;
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(s, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
        socklen_t tamanho = sizeof endereco;
        ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
        porta = ntohs(endereco.sin_port);
        ::close(s);
    }
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("P"), porta}}));
    abreDemo([&](TF_eDoc& j, QDialog& d) {
        EXPECT_TRUE(j.lblInfoCertificado->toolTip().contains(QStringLiteral("conexão recusada")))
            << j.lblInfoCertificado->toolTip().toStdString();
        ASSERT_TRUE(j.pnlStatusComunicacaoManager->isVisible());
        const QList<QPushButton*> acoes{j.B_Envia, j.B_Resolve, j.B_Cancela, j.B_Imprime, j.B_Preview,
                                        j.B_ReenviaEmail, j.B_ExportaXML, j.B_Inutiliza};
        auto desligadas = [&] {
            for (QPushButton* b : acoes) EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        };
        desligadas();
        EXPECT_TRUE(j.B_Documentos->isEnabled());
        // A side action runs and ends, and asks for every button back: the actions stay off.
        EXPECT_EQ(clica(j.B_Certificados), naoDisponivel(QStringLiteral("Certificados")));
        j.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Documentos, [](TF_eDoc&, db::Query&) {});
        EXPECT_EQ(clica(j.B_Documentos), QString());
        desligadas();
        j.habilitarBotoes(true);
        desligadas();
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_falha_comunicacao.png")));
        // Once the manager answers again the panel hides and the actions come back.
        j.exibirFalhaComunicacao(false, QString());
        for (QPushButton* b : acoes) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    });
}

// The MDF-e list shows the issuer's type and name whole: the longest type
// there is and the demo's longest issuer name fit their columns, no "…".
TEST_F(BotoesEdoc, TheMDFeListShowsTheIssuersTypeAndNameWhole) {
    preparaDemo(40);
    abreDemo([&](TF_eDoc& j, QDialog&) {
        QTreeView* v = j.GridMDFe->view();
        const QFontMetrics medida(v->font());
        const auto coluna = [&](const QString& titulo) {
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (v->model()->headerData(c, Qt::Horizontal).toString() == titulo) return c;
            return -1;
        };
        const std::pair<const char*, QStringList> casos[] = {
            {"Tipo Emitente",
             {db.value(QStringLiteral("SELECT ZELTA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE(3) FROM DUAL")).toString()}},
            {"Razão Social", {QStringLiteral("FRIGORIFICO PANTANAL CARNES LTDA - FILIAL UMUARAMA")}},
        };
        for (const auto& [titulo, textos] : casos) {
            const int c = coluna(QString::fromUtf8(titulo));
            ASSERT_GE(c, 0) << titulo;
            for (const QString& t : textos) {
                ASSERT_FALSE(t.isEmpty());
                EXPECT_GE(v->columnWidth(c), medida.horizontalAdvance(t) + 12) << titulo << ": " << t.toStdString();
            }
        }
    });
}

} // namespace
} // namespace zelta::test
