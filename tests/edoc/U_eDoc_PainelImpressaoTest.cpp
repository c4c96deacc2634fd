#include "edoc/U_eDoc_PainelImpressao.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/uisupport/Clerk.h"
#include "platform/core/Exception.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace zelta::test {
namespace {

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Records the jobs sent to the printer; the next `falhas` jobs fail.
class Impressora : public print::PrintServices {
public:
    QStringList trabalhos;
    int falhas = 0;
    QSizeF pagina;   // the last job's page, in points
    bool runSetupDialog(print::JobSettings&) override { return false; }
    bool runPrintDialog(print::PrinterRequest&) override { return false; }
    void showPreview(const print::Document&, const print::PreviewOptions&, const std::function<void()>&) override {}
    QString destinationForPort(const QString&, bool) override { return {}; }
    void sendRaw(const QString&, const QByteArray&, const QString&, int) override {}
    void printDocument(const print::Document& doc, const print::PrinterRequest& pedido) override {
        if (falhas > 0) {
            --falhas;
            throw Exception(QStringLiteral("A impressora recusou o trabalho."));
        }
        trabalhos << pedido.printerName + u'|' + QString::number(doc.pages().size());
        if (!doc.pages().empty()) pagina = doc.pages().front().size();
    }
    void openFile(const QString&) override {}
    void printFile(const QString&, const QString&) override {}
};

const QString kLayout = QStringLiteral(
    "report \"Nota Fiscal Serie 2\"\n"
    "data RBpp_ItemNota\n"
    "band title 40\n"
    "field numero 0 0 100 12 RBpp_NotaFiscal.NUMERO_DOCUMENTO\n"
    "field tomador 100 0 300 12 RBpp_NotaFiscal.DEST_NOME\n"
    "band detail 14\n"
    "field descricao 0 0 300 12 RBpp_ItemNota.DESCRICAO\n"
    "field total 300 0 80 12 RBpp_ItemNota.VALOR_TOTAL right\n");

// The service notes of golden/nfse_tx2.sql for a company printing on paper:
// category 801 prints with template 1, category 802 has none.
class PainelPapel : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/nfse_tx2.sql")), QString(),
                              QStringLiteral("nfse_tx2.sql"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) VALUES (1, 'NF Serie 2', :L)"),
                params({{QStringLiteral("L"), kLayout}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL)"
                               " VALUES (801, 'Armazenagem', 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (802, 'Frete')"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 801"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA)"
                               " VALUES (1, 1001, 0, 'MATRICIAL-FATURAMENTO')"));
        for (int id : {3001, 3002, 3003}) InsereClausulaIn(10, id);
    }
    QString situacao(int id) {
        return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                        params({{QStringLiteral("ID"), id}}))
            .toString();
    }
    // Opens the NFS-e page of key 10 and lets `acao` act on it.
    void abre(const std::function<void(TF_eDoc&)>& acao) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        QPointer<TF_eDoc> j = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(j);
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            acao(*j);
            d.close();
        });
        j->gerenciarNFSe(10);
    }
    // Ticks exactly these notes of the list.
    static void marca(TF_eDoc& j, const QList<int>& ids) {
        db::Query& lista = j.Q_NFSe;
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName(QStringLiteral("SEL")).setValue(ids.contains(int(lista.fieldByName(QStringLiteral("ID_NOTA_FISCAL")).asInteger())) ? 1 : 0);
            lista.post();
        }
    }
    // The confirmation form answered with `numero`.
    void confirma(const QString& numero) {
        runner.expect(QStringLiteral("F_eDocValidaNumeroNota"), [numero](QDialog& d) {
            auto& f = dynamic_cast<TF_eDocValidaNumeroNota&>(d);
            f.edNumeroNota->setText(numero);
            f.B_OKClick(nullptr);
        });
    }

    TestModalRunner runner;
    Impressora impressora;
    print::ScopedPrintServices servicos{impressora};
};

TEST_F(PainelPapel, Imprime_PrintsEachNoteWithItsCategoryTemplateAndMarksItPrinted) {
    abre([&](TF_eDoc& j) {
        EXPECT_TRUE(j.Pnl_Impressao->isVisible());
        marca(j, {3001, 3002});
        confirma(QStringLiteral("501"));
        ASSERT_TRUE(test::click(j, QStringLiteral("btnImprimeNota")));
        EXPECT_TRUE(j.btnImprimeNota->isEnabled());
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(j.grab().save(pasta + QStringLiteral("/painel_papel.png")));
    });
    EXPECT_EQ(impressora.trabalhos, (QStringList{QStringLiteral("MATRICIAL-FATURAMENTO|1"), QStringLiteral("MATRICIAL-FATURAMENTO|1")}));
    EXPECT_EQ(situacao(3001), QStringLiteral("A"));
    EXPECT_EQ(situacao(3002), QStringLiteral("A"));
    // The 18 x 18 cm pre-printed form, not A4.
    EXPECT_NEAR(impressora.pagina.width(), 180 / 25.4 * 72, 0.5);
    EXPECT_NEAR(impressora.pagina.height(), 180 / 25.4 * 72, 0.5);
}

TEST_F(PainelPapel, Imprime_StopsAtACategoryWithoutTemplateAndKeepsWhatWasPrinted) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 802 WHERE ID_NOTA_FISCAL = 3002"));
    abre([&](TF_eDoc& j) {
        marca(j, {3001, 3002});
        confirma(QStringLiteral("501"));
        dialogs.expect(QStringLiteral("Layout não cadastrado na Categoria Frete! Por favor, verifique!")).type(ui::mtError);
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
    });
    EXPECT_EQ(impressora.trabalhos.size(), 1);
    EXPECT_EQ(situacao(3001), QStringLiteral("A"));
    EXPECT_EQ(situacao(3002), QStringLiteral("D"));
}

TEST_F(PainelPapel, Imprime_ANoteThePrinterRefusedStaysInTyping) {
    impressora.falhas = 1;
    abre([&](TF_eDoc& j) {
        marca(j, {3001});
        confirma(QStringLiteral("501"));
        // The failure reaches the clerk through the error form.
        runner.expect(QStringLiteral("F_Erro"), [](QDialog& d) { d.close(); });
        test::click(j, QStringLiteral("btnImprimeNota"));
    });
    EXPECT_EQ(situacao(3001), QStringLiteral("D"));
}

TEST_F(PainelPapel, Imprime_RefusedSelectionsAndAWrongFormNumberPrintNothing) {
    abre([&](TF_eDoc& j) {
        // A note in processing cannot be printed.
        marca(j, {3001, 3003});
        dialogs.expect(QStringLiteral("Atenção! Somente é permitido imprimir Notas em Digitação!")).type(ui::mtWarning);
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
        // The form's number is checked before anything prints; the clerk gives up.
        marca(j, {3001});
        runner.expect(QStringLiteral("F_eDocValidaNumeroNota"), [&](QDialog& d) {
            auto& f = dynamic_cast<TF_eDocValidaNumeroNota&>(d);
            dialogs.expect(QStringLiteral("É necessário informar o número da Nota!")).type(ui::mtWarning);
            f.B_OKClick(nullptr);
            f.edNumeroNota->setText(QStringLiteral("500"));
            dialogs.expect(QStringLiteral("O Número de Documento informado (500) não corresponde com a Sequencia correta de "
                                          "Numeração das Notas (501). Por favor, verifique!"))
                .type(ui::mtWarning);
            f.B_OKClick(nullptr);
            EXPECT_TRUE(f.isVisible());
            f.B_CancelaClick(nullptr);
        });
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
    });
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
    EXPECT_EQ(situacao(3001), QStringLiteral("D"));
}

TEST_F(PainelPapel, Imprime_FiftyOneNotesAreRefused) {
    for (int i = 0; i < 51; ++i) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO,"
                               " FORMA_EMISSAO, TIPO_DOCUMENTO) VALUES (:ID, 1, :N, 2, 'D', 1, 1)"),
                params({{QStringLiteral("ID"), 4000 + i}, {QStringLiteral("N"), 600 + i}}));
        InsereClausulaIn(10, 4000 + i);
    }
    abre([&](TF_eDoc& j) {
        QList<int> ids;
        for (int i = 0; i < 51; ++i) ids << 4000 + i;
        marca(j, ids);
        dialogs.expect(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 Notas")).type(ui::mtWarning);
        test::click(j, QStringLiteral("btnImprimeNota"));
        dialogs.verify();
    });
    EXPECT_TRUE(impressora.trabalhos.isEmpty());
}

TEST_F(PainelPapel, Formulario_IsEnabledOnlyOnTheLoadPage) {
    abre([&](TF_eDoc& j) {
        TPainelImpressao painel(j);
        painel.habilitaControlesImpressao(true);
        EXPECT_TRUE(j.BtnCancelaIntegral->isEnabled());
        EXPECT_FALSE(j.BtnCancelaFormulario->isEnabled());
        painel.habilitaControlesImpressao(false, true);
        EXPECT_FALSE(j.BtnCancelaIntegral->isEnabled());
        EXPECT_TRUE(j.btnComprovantePy->isEnabled());
        EXPECT_TRUE(j.btnDocumentosPy->isEnabled());
        j.TabSheetRomaneio->setTabVisible(true);
        j.PageControl1->setActivePage(j.TabSheetRomaneio);
        painel.habilitaControlesImpressao(true);
        EXPECT_TRUE(j.BtnCancelaFormulario->isEnabled());
    });
}

} // namespace
} // namespace zelta::test
