// The "Anexos" tab of the earlier incoming-invoice detail window, on company
// 11's demo note 918 (300188): its service report and, read only, the bank
// slip of its payable title.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/DesktopAberturas.h"

#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Anexos.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Dialogo = TF_Nota_Entrada_Detalhe_Anexos;

class AnexosNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("87_notas_entrada_antigas_historico_bem.sql"));
    }
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    DesktopAberturas desktop;
    QTemporaryDir pasta;
};

// The note's and the title's attachments are listed; only the note's can be
// changed or deleted; a new one needs a file and a description and stores
// the file's bytes; a change of description keeps them.
TEST_F(AnexosNotaEntradaAntiga, TheNotesAttachmentsAndItsTitles) {
    static const char bytes[] = "%PDF-1.4\n\x00\xff laudo";
    const QByteArray conteudo(bytes, sizeof bytes - 1);
    const QString caminho = arquivo(QStringLiteral("laudo_caldeira.pdf"), conteudo);
    altera(300188, [&](Detalhe& d) {
        ASSERT_EQ(d.Q_NotaEntradaAnexos.recordCount(), 2);
        ASSERT_TRUE(d.Q_NotaEntradaAnexos.locate(QStringLiteral("TIPO"), QStringLiteral("T")));
        EXPECT_EQ(d.Q_NotaEntradaAnexos.fieldByName("ORIGEM").asString(), QStringLiteral("Título - 918"));
        EXPECT_FALSE(d.B_ModificaAnexos->isEnabled());
        EXPECT_FALSE(d.B_ExcluiAnexos->isEnabled());
        ASSERT_TRUE(d.Q_NotaEntradaAnexos.locate(QStringLiteral("TIPO"), QStringLiteral("N")));
        EXPECT_TRUE(d.B_ModificaAnexos->isEnabled());
        d.PageControl1->setCurrentWidget(d.tabAnexos);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos.png"));
        runner.expectForm<Dialogo>([&](Dialogo& f) {
            dialogs.expect(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."))
                .type(ui::mtError);
            EXPECT_THROW(d.Q_NotaEntradaAnexos.post(), Abort);
            dialogs.expectDialog(ui::DialogKind::OpenFile, caminho);
            ui::performClick(f.B_Anexo);
            EXPECT_EQ(d.Q_NotaEntradaAnexos.fieldByName("NOME_ARQUIVO").asString(), QStringLiteral("laudo_caldeira.pdf"));
            dialogs.expect(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por "
                                          "favor verifique."))
                .type(ui::mtError);
            EXPECT_THROW(d.Q_NotaEntradaAnexos.post(), Abort);
            d.Q_NotaEntradaAnexos.fieldByName("DESCRICAO").setValue(QStringLiteral("Laudo da caldeira após a manutenção"));
            salvaImagem(f, QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Dialogo.png"));
            ui::performClick(f.B_Grava);
            dialogs.verify();
            if (f.isVisible()) f.close();
        });
        ui::performClick(d.B_AdicionaAnexos);
        EXPECT_EQ(d.Q_NotaEntradaAnexos.recordCount(), 3);
        EXPECT_EQ(db.value(QStringLiteral("SELECT ARQUIVO FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE NOME_ARQUIVO = "
                                          "'laudo_caldeira.pdf'"))
                      .toByteArray(),
                  conteudo);
        // A new description, no new file: the stored bytes stay.
        ASSERT_TRUE(d.Q_NotaEntradaAnexos.locate(QStringLiteral("NOME_ARQUIVO"), QStringLiteral("laudo_caldeira.pdf")));
        runner.expectForm<Dialogo>([&](Dialogo& f) {
            d.Q_NotaEntradaAnexos.fieldByName("DESCRICAO").setValue(QStringLiteral("Laudo final da caldeira"));
            ui::performClick(f.B_Grava);
            if (f.isVisible()) f.close();
        });
        ui::performClick(d.B_ModificaAnexos);
        EXPECT_EQ(db.value(QStringLiteral("SELECT DESCRICAO FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE NOME_ARQUIVO = "
                                          "'laudo_caldeira.pdf'"))
                      .toString(),
                  QStringLiteral("Laudo final da caldeira"));
        EXPECT_EQ(db.value(QStringLiteral("SELECT ARQUIVO FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE NOME_ARQUIVO = "
                                          "'laudo_caldeira.pdf'"))
                      .toByteArray(),
                  conteudo);
        d.Cabecalho().cancel();
    });
}

// Mended: a stored file is opened from a private copy under its name's last
// part only; a stored name with a path cannot write outside that folder. A
// title's attachment opens too.
TEST_F(AnexosNotaEntradaAntiga, StoredFilesOpenFromAPrivateCopy) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_ANEXOS SET NOME_ARQUIVO = '../../../tmp/relatorio.sh' "
                           "WHERE ID_NOTA_ENTRADA_ANEXOS = 885201"));
    altera(300188, [&](Detalhe& d) {
        ASSERT_TRUE(d.Q_NotaEntradaAnexos.locate(QStringLiteral("TIPO"), QStringLiteral("N")));
        d.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(d.cxGridAnexos);
        ASSERT_TRUE(d.Q_NotaEntradaAnexos.locate(QStringLiteral("TIPO"), QStringLiteral("T")));
        d.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(d.cxGridAnexos);
        d.Cabecalho().cancel();
    });
    ASSERT_EQ(desktop.abertos.size(), 2);
    const QFileInfo nota(desktop.abertos.value(0));
    EXPECT_EQ(nota.fileName(), QStringLiteral("relatorio.sh"));
    EXPECT_FALSE(nota.isExecutable());
    EXPECT_EQ(desktop.conteudos.value(0),
              QByteArray("Caldeira 3107: gaxetas trocadas, tubos limpos. Digestor 3112: selo mecânico substituído."));
    EXPECT_EQ(QFileInfo(desktop.abertos.value(1)).fileName(), QStringLiteral("boleto_918.txt"));
    EXPECT_EQ(desktop.conteudos.value(1), QByteArray("Linha digitável 23790.00009 00000.000000"));
}

} // namespace
} // namespace zelta::test
