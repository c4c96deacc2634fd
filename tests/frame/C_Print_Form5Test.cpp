#include "frame/C_Print_Form5.h"
#include "frame/U_Preview.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrintServices.h"
#include "tests/frame/FrameFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

// The XML of one part of an XLSX package.
QString parteXlsx(const QString& arquivo, const QString& parte) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, parte});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

class ImpressaoTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        q.sql().setText(QStringLiteral("SELECT 1.5 VALOR, '0123' CODIGO, 7 QTD FROM DUAL"));
        q.open();
    }
    db::Query q{QStringLiteral("Data_Base")};
    QTemporaryDir dir;
};

class Relatorio5 : public TF_Print_Form5 {
public:
    int vezes = 0;
    void B_VisualizaClick(QObject*) override {
        ++vezes;
        ui::performClick(B_Visualiza);  // a second click while the first still runs
    }
};

TEST_F(ImpressaoTest, ASecondClickWhileThePreviewRunsIsRefused) {
    Relatorio5 f;
    showActive(f);
    click(f, QStringLiteral("B_Visualiza"));
    EXPECT_EQ(f.vezes, 1);
    click(f, QStringLiteral("B_Visualiza"));
    EXPECT_EQ(f.vezes, 2);
}

TEST_F(ImpressaoTest, Excel2WritesFloatsAsNumbersAndNumericLookingTextAsText) {
    const QString arquivo = dir.filePath(QStringLiteral("saida.xlsx"));
    dialogs.expect(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"), ui::IDNO);
    TF_Print_Form5 f;
    f.exportar_excel2(q, arquivo);
    const QString planilha = parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    // A2 holds the number 1.5, B2 a shared string ("0123"), C2 the number 7.
    EXPECT_TRUE(planilha.contains(QStringLiteral("<c r=\"A2\""))) << planilha.toStdString();
    EXPECT_TRUE(planilha.contains(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]*><v>1.5</v>"))));
    EXPECT_TRUE(planilha.contains(QRegularExpression(QStringLiteral("<c r=\"B2\"[^>]*t=\"s\""))));
    EXPECT_TRUE(planilha.contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*><v>7</v>"))));
    EXPECT_TRUE(parteXlsx(arquivo, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("0123")));
    EXPECT_TRUE(parteXlsx(arquivo, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("Relatório")));
}

TEST_F(ImpressaoTest, AnExistingFileIsKeptWhenTheUserRefusesToOverwrite) {
    const QString arquivo = dir.filePath(QStringLiteral("existe.xlsx"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    const QString pergunta = QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
    TF_Print_Form5 f;
    dialogs.expect(pergunta, ui::mrNo);
    f.exportar_excel2(q, arquivo);
    dialogs.expect(pergunta, ui::mrNo);
    f.exportar_excel(q, arquivo, 0);
    QFile lido(arquivo);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("antigo"));

    dialogs.expect(pergunta, ui::mrYes);
    dialogs.expect(QStringLiteral("Relatório exportado com sucesso"));
    f.exportar_excel(q, arquivo, 2);
    const QString planilha = parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(planilha.contains(QStringLiteral("r=\"B2\"")));
    EXPECT_FALSE(planilha.contains(QStringLiteral("r=\"C2\"")));  // only the first two fields
}

TEST_F(ImpressaoTest, PdfExportWritesTheReportAndPreviewShowsItsPages) {
    print::Report r;
    r.title = QStringLiteral("Teste");
    r.detail.height = 20;
    r.detail.addLabel(QStringLiteral("L1"), QRectF(0, 0, 100, 12), QStringLiteral("Linha"));
    const QString arquivo = dir.filePath(QStringLiteral("rel.pdf"));
    dialogs.expect(QStringLiteral("Relatório exportado com sucesso"));
    TF_Print_Form5 f;
    f.exportar_pdf(r, arquivo);
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) {
        auto& janela = static_cast<print::PreviewWindow&>(d);
        EXPECT_EQ(janela.pageCount(), 1);
        EXPECT_EQ(janela.caption(), QStringLiteral("Visualização"));
        janela.close();
    });
    f.Preview(&f, r);
}

} // namespace
} // namespace zelta::test
