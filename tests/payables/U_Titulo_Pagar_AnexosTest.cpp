// The attachments of a payable title: the buttons' enabling, the refusals of
// a row without file or description, the file stored in the save and read
// back byte for byte, a change of description that keeps the file, and the
// private copy a stored file is opened from.
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/DesktopAberturas.h"
#include "tests/support/SmallTmpfs.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using Dialogo = TF_Titulo_Pagar_Detalhe_Anexos;

// Title 13002 with the demo's debit note (PDF) and weighing report; title
// 13001 without attachments.
class AnexosTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, QStringLiteral("67_anexos_titulos_pagar.sql"));
    }
    void anexos(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        if (!lista) abre();
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
        posiciona(chave);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setActivePage(d.tabAnexos);
            acao(d);
            if (d.MainTable->updatesPending() || RegistroAlterado(d.MainTable))
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    // A file of the clerk's, with bytes that are not text.
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    QByteArray guardado(const QString& condicao) {
        return db.value(QStringLiteral("SELECT ARQUIVO FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE ") + condicao)
            .toByteArray();
    }
    QTemporaryDir pasta;
    const QByteArray binario = QByteArray::fromHex("255044462d312e340a00ff10fe0d0a1b2c3d4e5f00");
};

TEST_F(AnexosTest, ModifyAndDeleteNeedAttachments) {
    anexos(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.B_AdicionaAnexos->isEnabled());
        EXPECT_FALSE(d.B_ModificaAnexos->isEnabled());
        EXPECT_FALSE(d.B_ExcluiAnexos->isEnabled());
        EXPECT_EQ(d.B_ExcluiAnexos->text(), QStringLiteral("E&xclui   "));
    });
    anexos(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.Q_TituloPagarAnexos.recordCount(), 2);
        EXPECT_TRUE(d.B_ModificaAnexos->isEnabled());
        EXPECT_TRUE(d.B_ExcluiAnexos->isEnabled());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_anexos.png")));
    });
}

// A row without file, or without description, is refused and nothing is written.
TEST_F(AnexosTest, FileAndDescriptionAreRequired) {
    const QString semArquivo =
        QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
    const QString semDescricao =
        QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
    anexos(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        runner.expectForm<Dialogo>([&](Dialogo& a) {
            a.MainTable->fieldByName("DESCRICAO").setAsString(QStringLiteral("Contrato de frete"));
            dialogs.expect(semArquivo);
            click(a, QStringLiteral("B_Grava"));
            dialogs.verify();
            dialogs.expectDialog(ui::DialogKind::OpenFile, arquivo(QStringLiteral("frete.bin"), binario));
            a.B_Anexo->click();
            a.MainTable->fieldByName("DESCRICAO").clear();
            dialogs.expect(semDescricao);
            click(a, QStringLiteral("B_Grava"));
            dialogs.verify();
            a.MainTable->cancel();
            click(a, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("B_AdicionaAnexos"));
        runner.verify();
    });
    EXPECT_EQ(db.value(QStringLiteral(
                           "SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 13001"))
                  .toInt(),
              0);
}

// The chosen file is stored under its name without folder and read back as it
// was; changing only the description later keeps it; a deleted row goes.
TEST_F(AnexosTest, TheFileIsStoredAndKeptWhenOnlyTheDescriptionChanges) {
    const QString caminho = arquivo(QStringLiteral("contrato frete.bin"), binario);
    anexos(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        runner.expectForm<Dialogo>([&](Dialogo& a) {
            EXPECT_EQ(a.windowTitle(), QStringLiteral("Título Pagar Detalhe Anexos"));
            dialogs.expectDialog(ui::DialogKind::OpenFile, caminho);
            a.B_Anexo->click();
            EXPECT_EQ(a.arquivoAnexado, caminho);
            a.MainTable->fieldByName("DESCRICAO").setAsString(QStringLiteral("Contrato de frete 2027"));
            click(a, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("B_AdicionaAnexos"));
        runner.verify();
        ASSERT_EQ(d.Q_TituloPagarAnexos.recordCount(), 1);
        EXPECT_TRUE(d.B_ModificaAnexos->isEnabled());
        runner.expectForm<Dialogo>([&](Dialogo& a) {
            EXPECT_TRUE(a.arquivoAnexado.isEmpty());
            a.MainTable->fieldByName("DESCRICAO").setAsString(QStringLiteral("Contrato de frete 2027 assinado"));
            click(a, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("B_ModificaAnexos"));
        runner.verify();
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NOME_ARQUIVO, DESCRICAO FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS "
                                            "WHERE SEQUENCIAL_TITULO_PAGAR = 13001"))),
              QStringLiteral("contrato frete.bin|Contrato de frete 2027 assinado"));
    EXPECT_EQ(guardado(QStringLiteral("SEQUENCIAL_TITULO_PAGAR = 13001")), binario);
    anexos(13001, [&](TF_Titulo_Pagar_Detalhe& d) {
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        click(d, QStringLiteral("B_ExcluiAnexos"));
        dialogs.verify();
        EXPECT_FALSE(d.B_ExcluiAnexos->isEnabled());
    });
    EXPECT_TRUE(
        db.rows(QStringLiteral("SELECT 1 FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = 13001"))
            .isEmpty());
}

// A stored name with folders opens as its last component only, inside a
// private folder of its own per open, never executable; two attachments of one
// name do not overwrite each other; the copies go when the window closes.
TEST_F(AnexosTest, AStoredFileOpensFromAPrivateCopy) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR_ANEXOS SET NOME_ARQUIVO = '../../x.sh', "
                       "ARQUIVO = 'echo primeiro' WHERE ID_TITULO_PAGAR_ANEXOS = 13301"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR_ANEXOS SET NOME_ARQUIVO = 'x.sh', "
                       "ARQUIVO = 'echo segundo' WHERE ID_TITULO_PAGAR_ANEXOS = 13302"));
    DesktopAberturas desktop;
    anexos(13002, [&](TF_Titulo_Pagar_Detalhe& d) {
        for (int id : {13301, 13302}) {
            ASSERT_TRUE(d.Q_TituloPagarAnexos.locate(QStringLiteral("ID_TITULO_PAGAR_ANEXOS"), id));
            d.AbreArquivoAnexo();
        }
        ASSERT_EQ(desktop.abertos.size(), 2);
        EXPECT_EQ(desktop.conteudos, (QList<QByteArray>{"echo primeiro", "echo segundo"}));
        for (const QString& aberto : desktop.abertos) {
            const QFileInfo info(aberto);
            EXPECT_EQ(info.fileName(), QStringLiteral("x.sh"));
            EXPECT_FALSE(info.isExecutable());
            EXPECT_TRUE(info.absolutePath().startsWith(QDir::tempPath())) << aberto.toStdString();
            EXPECT_EQ(QFileInfo(info.absolutePath()).permissions() &
                          (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                      QFileDevice::Permissions());
        }
        EXPECT_NE(QFileInfo(desktop.abertos[0]).absolutePath(), QFileInfo(desktop.abertos[1]).absolutePath());
    });
    for (const QString& aberto : desktop.abertos) EXPECT_FALSE(QFileInfo::exists(aberto)) << aberto.toStdString();
}

TEST(CopiasAnexos, SafeNames) {
    const struct {
        const char *guardado, *copia;
    } casos[] = {
        {"../../x.sh", "x.sh"}, {"C:\\Users\\ana\\nota.pdf", "nota.pdf"}, {"..", "anexo"},          {"pasta/", "anexo"},
        {"", "anexo"},          {"nota fiscal.pdf", "nota fiscal.pdf"},   {"/etc/passwd", "passwd"}};
    for (const auto& c : casos)
        EXPECT_EQ(CopiasAnexos::NomeSeguro(QString::fromUtf8(c.guardado)), QString::fromUtf8(c.copia)) << c.guardado;
}

// A copy that does not fit is told with its cause, and nothing of it is left to be opened as the attachment.
void copiaNaoCabe(const QString& pastaTemporaria) {
    qputenv("TMPDIR", pastaTemporaria.toLocal8Bit());
    const auto volta = qScopeGuard([] { qunsetenv("TMPDIR"); });
    CopiasAnexos copias;
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(48 * 1024 + 37, '7');
    try {
        const QString caminho = copias.Grava(QStringLiteral("nota de débito.pdf"), pdf);
        ADD_FAILURE() << "copy reported written: " << caminho.toStdString();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o anexo \"nota de débito.pdf\".")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("não há espaço livre no disco"))) << e.message().toStdString();
    }
    EXPECT_EQ(QDir(pastaTemporaria).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST(CopiasAnexos, ACopyThatDoesNotFitIsToldAndLeavesNothing) {
    QTemporaryDir pasta;
    {
        core::SimulatedFullDisk disco(4096);
        copiaNaoCabe(pasta.path());
    }
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    CopiasAnexos copias;
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(48 * 1024 + 37, '7');
    QFile copia(copias.Grava(QStringLiteral("nota de débito.pdf"), pdf));
    qunsetenv("TMPDIR");
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), pdf);
}

TEST(CopiasAnexos, OnAFullTmpfs) {
    const SmallTmpfsRun run = runOnSmallTmpfs(QStringLiteral("CopiasAnexos.InsideTmpfs"), 16);
    if (!run.available) GTEST_SKIP() << "no private tmpfs on this machine: " << run.output.toStdString();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST(CopiasAnexos, InsideTmpfs) {
    if (smallTmpfsFolder().isEmpty()) GTEST_SKIP() << "runs inside the tmpfs case above";
    copiaNaoCabe(smallTmpfsFolder());
}

} // namespace
} // namespace zelta::test
