// Attachments of an incoming note: the chosen file's name and bytes stored
// with its description, and nothing kept when the file cannot be read.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"

#include <QFile>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

class AnexosNotaEntrada : public DetalheAberto {
protected:
    // The file is opened without text mode, so the bytes are written unchanged, and it is closed
    // when `f` goes out of scope, before the caller uses the path.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    int anexos() { return conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")); }
    QTemporaryDir pasta;
};

TEST_F(AnexosNotaEntrada, ChosenFileIsStoredWithItsNameBytesAndDescription) {
    // Bytes that text handling would damage: a zero, a high byte, a line break.
    static const char bytes[] = "%PDF-1.4\n\x00\xff laudo";
    // The length is passed because the data contains a zero byte, at which a plain C string would
    // end; the 1 taken off is the terminator of the literal.
    const QByteArray conteudo(bytes, sizeof bytes - 1);
    const QString caminho = arquivo(QStringLiteral("laudo_sanitario.pdf"), conteudo);
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsAnexos);
        // The handler is registered first because the form opens inside b_add_anexoClick further
        // down, and this block then plays the user's part.
        runner.expectForm<TF_Nota_Entrada_Detalhe_Anexos_Novo>([&](TF_Nota_Entrada_Detalhe_Anexos_Novo& f) {
            EXPECT_TRUE(f.arquivoAnexado.isEmpty());
            dialogs.expectDialog(ui::DialogKind::OpenFile, caminho);
            int f3 = Qt::Key_F3;
            f.edtArquivoKeyDown(f.edtArquivo, f3, Qt::NoModifier);
            dialogs.verify();
            EXPECT_EQ(f.arquivoAnexado, caminho);
            EXPECT_EQ(f.MainTable->fieldByName("NOME_ARQUIVO").asString(), QStringLiteral("laudo_sanitario.pdf"));
            // 300 characters go in and 250 remain. The field assignment that follows replaces
            // them, so the stored description is the real text.
            f.edtDescricao->setPlainText(QString(300, u'x'));
            EXPECT_EQ(f.edtDescricao->toPlainText().size(), 250) << "the column holds 250 characters";
            f.MainTable->fieldByName("DESCRICAO").setAsString(QStringLiteral("Laudo sanitário do lote"));
            guardaImagem(f, QStringLiteral("nota_entrada_anexo.png"));
            click(f, QStringLiteral("B_Grava"));
        });
        d.b_add_anexo->setEnabled(true);
        d.b_add_anexoClick(d.b_add_anexo);
        runner.verify();
        // After the save the list in the detail shows the new row, and the attachment form has
        // forgotten its path, so the next attachment does not start with this file.
        EXPECT_EQ(d.Q_NotaEntradaAnexos.rowCount(), 1);
        EXPECT_TRUE(d.F_Anexos->arquivoAnexado.isEmpty());
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOME_ARQUIVO || '|' || DESCRICAO FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS "
                                      "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))
                  .toString(),
              QStringLiteral("laudo_sanitario.pdf|Laudo sanitário do lote"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT ARQUIVO FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))
                  .toByteArray(),
              conteudo);
}

TEST_F(AnexosNotaEntrada, AFileGoneBeforeTheSaveKeepsNoRow) {
    const QString caminho = arquivo(QStringLiteral("nota_despesa.xml"), "<nfe/>");
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsAnexos);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Anexos_Novo>([&](TF_Nota_Entrada_Detalhe_Anexos_Novo& f) {
            dialogs.expectDialog(ui::DialogKind::OpenFile, caminho);
            f.B_AnexoClick(f.B_Anexo);
            f.MainTable->fieldByName("DESCRICAO").setAsString(QStringLiteral("Nota de despesa"));
            // The file disappears between choosing and saving. The form holds only the path until
            // Grava() reads the content, so the failure surfaces there.
            QFile::remove(caminho);
            try {
                f.Grava();
                // Without this line a save that raised nothing would slip through the try block
                // unnoticed.
                ADD_FAILURE() << "saved without the file";
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Não foi possível ler o arquivo nota_despesa.xml!"));
            }
            // Counted while the form is still open, to show that the failed save itself left no
            // row; the count at the end repeats this after closing.
            EXPECT_EQ(anexos(), 0);
            // The failed save leaves the edits pending, so closing asks whether to store them, and
            // answering no discards them.
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            f.close();
        });
        d.b_add_anexo->setEnabled(true);
        d.b_add_anexoClick(d.b_add_anexo);
        runner.verify();
    });
    EXPECT_EQ(anexos(), 0);
}

} // namespace
} // namespace zelta::test
