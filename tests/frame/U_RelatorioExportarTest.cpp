/*
 * Exports the fixture's open query through TF_Print_Form5, first straight to CSV and then by way
 * of the export dialog, and reads the files back. Messages are queued in dialogs before the call
 * or click that shows them. Files go to a temporary folder that is deleted together with the
 * fixture.
 */
#include "frame/C_Print_Form5.h"
#include "frame/U_RelatorioExportar.h"
#include "tests/frame/FrameFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");
const QString kPergunta = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");

class ExportarTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The name holds an apostrophe, doubled for SQL, and a semicolon, which is also the CSV
        // separator; both have to survive the export.
        q.sql().setText(QStringLiteral("SELECT 1.5 VALOR, 'D''OURO; X' NOME FROM DUAL"));
        q.open();
    }
    // A file that cannot be opened reads as empty, so the comparison fails instead of the helper.
    static QByteArray le(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    db::Query q{QStringLiteral("Data_Base")};
    QTemporaryDir dir;
};

TEST_F(ExportarTest, CsvIsReadBackAndAnExistingFileNeedsConsent) {
    const QString arquivo = dir.filePath(QStringLiteral("saida.csv"));
    TF_Print_Form5 f;
    dialogs.expect(kSucesso);
    f.exportar_csv(q, arquivo);
    // Trimming removes the final line break, which would otherwise add an empty third line.
    const QList<QByteArray> linhas = le(arquivo).trimmed().split('\n');
    ASSERT_EQ(linhas.size(), 2);
    // UTF-8 with its byte-order mark, so spreadsheet programs read the accents.
    EXPECT_EQ(linhas[0].trimmed(), QByteArray("\xEF\xBB\xBFVALOR;NOME")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].contains("D'OURO; X")) << linhas[1].toStdString();

    const QByteArray antes = le(arquivo);
    // Answering No ends the export without a success message and leaves the file's bytes alone;
    // answering Yes brings the second message.
    dialogs.expect(kPergunta, ui::mrNo);
    f.exportar_csv(q, arquivo);
    EXPECT_EQ(le(arquivo), antes);
    dialogs.expect(kPergunta, ui::mrYes);
    dialogs.expect(kSucesso);
    f.exportar_csv(q, arquivo);
}

TEST_F(ExportarTest, SaveWritesTheChosenFormatAndRefusesAnEmptyPath) {
    const QString base = dir.filePath(QStringLiteral("relatorio"));
    TF_Print_Form5 f;
    // Runs when exportar_relatorio opens the dialog at the end of the test.
    runner.expectForm<TF_RelatorioExportar>([&](TF_RelatorioExportar& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Exportar"));
        EXPECT_EQ(d.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        dialogs.expect(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        click(d, QStringLiteral("B_Localiza"));
        d.caminho->setText(base + QStringLiteral(".xlsx"));
        // Answering no keeps the test from opening the spreadsheet.
        dialogs.expect(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"), ui::IDNO);
        click(d, QStringLiteral("B_Localiza"));
        EXPECT_TRUE(QFile::exists(base + QStringLiteral(".xlsx")));
        // The dialog stays open after a save, so the second format goes through the same window,
        // and close is needed at the end.
        d.cxComboFormaExportar->setCurrentText(QStringLiteral("CSV"));
        d.caminho->setText(base + QStringLiteral(".csv"));
        dialogs.expect(kSucesso);
        click(d, QStringLiteral("B_Localiza"));
        EXPECT_TRUE(le(base + QStringLiteral(".csv")).contains("NOME"));
        d.close();
    });
    f.exportar_relatorio(&q, nullptr, 0);
}

} // namespace
} // namespace zelta::test
