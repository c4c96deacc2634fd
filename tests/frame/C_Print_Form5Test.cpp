#include "frame/C_Print_Form5.h"
#include "frame/U_Preview.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrintServices.h"
#include "tests/frame/FrameFixture.h"
#include "tests/platform/print/PrintTestSupport.h"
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

TEST_F(ImpressaoTest, ExcelTypesEachCellByWhatItsTextReadsAs) {
    q.close();
    q.sql().setText(QStringLiteral("SELECT 1.5 VALOR, '0123' CODIGO, 'Boi gordo' NOME, '15/12/2026' DIA_TEXTO, "
                                   "TO_DATE('16/12/2026 08:30:00', 'DD/MM/YYYY HH24:MI:SS') SAIDA FROM DUAL"));
    q.open();
    const QString arquivo = dir.filePath(QStringLiteral("tipos.xlsx"));
    dialogs.expect(QStringLiteral("Relatório exportado com sucesso"));
    TF_Print_Form5 f;
    f.exportar_excel(q, arquivo, 0);
    const QString planilha = parteXlsx(arquivo, QStringLiteral("xl/worksheets/sheet1.xml"));
    auto numero = [&](const char* celula, const QString& valor) {
        return planilha.contains(QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*><v>%2</v>").arg(QLatin1String(celula), valor)));
    };
    EXPECT_TRUE(numero("A2", QStringLiteral("1.5"))) << planilha.toStdString();
    EXPECT_TRUE(numero("B2", QStringLiteral("123")));                       // text that reads as a number
    EXPECT_TRUE(planilha.contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*t=\"s\""))));  // plain text
    EXPECT_TRUE(numero("D2", QStringLiteral("46371")));                     // text that reads as a date: 15/12/2026
    EXPECT_TRUE(numero("E2", QStringLiteral("46372\\.3541666[0-9]*")));     // 16/12/2026 08:30
}

TEST_F(ImpressaoTest, SpreadsheetOpensWithTheDesktopProgramOrAWarningSaysNoneStarted) {
    struct Servicos : print::printtest::RecordingServices {
        bool falha = false;
        void openFile(const QString& path) override {
            if (falha) throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
            opened << path;
        }
    } servicos;
    print::ScopedPrintServices escopo(servicos);
    const QString arquivo = dir.filePath(QStringLiteral("abrir.xlsx"));
    const QString pergunta = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
    TF_Print_Form5 f;
    dialogs.expect(pergunta, ui::IDYES);
    f.exportar_excel2(q, arquivo);
    EXPECT_EQ(servicos.opened, QStringList{arquivo});

    servicos.falha = true;
    dialogs.expect(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"), ui::mrYes);
    dialogs.expect(pergunta, ui::IDYES);
    dialogs.expect(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                  "Verifique se algum destes softwares estão instalado!"))
        .type(ui::mtWarning);
    f.exportar_excel2(q, arquivo);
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
