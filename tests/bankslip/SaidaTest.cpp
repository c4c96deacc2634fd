// The slip out of a title: the PDF in the temporary folder, preview, print,
// the pictures, and a barcode that reads back at the printed size.
#include "BoletoFixture.h"
#include "bankslip/qsBoleto.h"
#include "platform/core/Exception.h"
#include "platform/print/PageRenderer.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

using namespace zelta;

namespace {

// Runs a command-line tool and hands back what it wrote to standard output, read as UTF-8. A tool
// that cannot start, crashes or takes longer than 30 seconds gives an empty string, so the caller
// sees it as a failed comparison.
QString executar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString textoPdf(const QString& arquivo, int pagina = 0) {
    // With -layout the words of a row stay on one line of text, so a digitable line can be looked
    // up as a single string.
    QStringList args{QStringLiteral("-layout")};
    // Page 0 means the whole document. For page 2 the arguments become "-f 2 -l 2", first and last
    // page alike; the closing "-" sends the text to standard output.
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    return executar(QStringLiteral("pdftotext"), args << arquivo << QStringLiteral("-"));
}

// "Page    N size: W x H pts (A4)" of every page.
QStringList tamanhosPaginas(const QString& arquivo) {
    // Given a page range, pdfinfo prints a size line for each page instead of one "Page size:"
    // line, which the pattern below would not match. 99 is just an upper bound: pdfinfo stops at
    // the last page.
    const QString info = executar(QStringLiteral("pdfinfo"),
                                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                   QStringLiteral("99"), arquivo});
    QStringList r;
    // MultilineOption lets ^ and $ match at each line of the output. "Page    1 size: 595 x 842
    // pts (A4)" yields "595 x 842 pts (A4)".
    static const QRegularExpression linha(QStringLiteral("^Page\\s+\\d+ size:\\s+(.*)$"),
                                          QRegularExpression::MultilineOption);
    for (auto it = linha.globalMatch(info); it.hasNext();)
        r << it.next().captured(1).trimmed();
    return r;
}

// Print services recorded and the temporary folder pointed at a fresh one.
class Saida : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta_.isValid());
        // The old value has to be read before it is overwritten: the environment belongs to the
        // whole process and outlives this test.
        tmpAnterior_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", pasta_.path().toLocal8Bit());
    }
    void TearDown() override {
        // qgetenv gives an empty array for an unset variable, so an empty value is put back by
        // unsetting it.
        if (tmpAnterior_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpAnterior_);
    }
    QString pasta() const { return pasta_.path(); }
    // Only builds the path, for user 1000 "<pasta>/zelta-1000"; nothing is created here. Tests
    // that need the folder or a link in its place make it themselves.
    QString pastaPrivada() const { return pasta_.path() + QStringLiteral("/zelta-") + QString::number(::getuid()); }

    teste::ServicosGravados servicos;

private:
    // Deleted with its contents when the fixture is destroyed, after TearDown has restored TMPDIR.
    QTemporaryDir pasta_;
    QByteArray tmpAnterior_;
    // Must stay declared after servicos: members are destroyed in reverse order, so the scope ends
    // while the services it was given still exist.
    print::ScopedPrintServices escopo_{servicos};
};

// Two names contain PDF, in different case, and neither is the default printer. Picking "Cups-Pdf"
// therefore shows both that case is ignored and that the first match wins.
TqsImpressoras impressorasComPdf() {
    return {{QStringLiteral("Laser Expedicao"), QStringLiteral("Matricial Faturamento"), QStringLiteral("Cups-Pdf"),
             QStringLiteral("Outro PDF")},
            QStringLiteral("Laser Expedicao")};
}

// The compensation slip's top on a page, in pixels at the given resolution.
int topoFicha(const print::Page& pagina, double dpi) {
    // The layout measures in points, 72 to the inch: a top at 36 points is pixel row 150 at 300
    // dpi.
    return qRound(TBoleto::TopoFichaCompensacao(pagina) * dpi / 72.0);
}

} // namespace

TEST_F(Saida, GerarPdfWritesAnA4FileInTheTemporaryFolder) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    // An old entry shows that the call replaces the list with the title's instructions instead of
    // adding to it.
    QStringList linhas{QStringLiteral("linha de antes")};
    // The two readings of the clock bracket the call, so the time in the file name can be checked
    // without a fixed clock.
    const QDateTime antes = QDateTime::currentDateTime();
    const QString caminho = t.GerarPDF(QStringLiteral("X"), QStringLiteral("M"), linhas);
    const QDateTime depois = QDateTime::currentDateTime();

    // "Tit" + nosso número + document number (its slash made harmless) + the
    // clock's digits, in the user's own folder inside the temporary one.
    const QFileInfo arquivo(caminho);
    EXPECT_EQ(arquivo.absolutePath(), QFileInfo(pastaPrivada()).absoluteFilePath());
    // Neither group nor others may read or write the slip, which carries the payer's data.
    EXPECT_EQ(arquivo.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    const QRegularExpressionMatch nome =
        QRegularExpression(QStringLiteral("^Tit12345678000123_1(\\d{14})\\.pdf$")).match(arquivo.fileName());
    ASSERT_TRUE(nome.hasMatch()) << caminho.toStdString();
    QStringList instantes;
    // The start is cut to the whole second. For a call from 10:00:00.900 to 10:00:01.100, steps
    // from .900 would give only 10:00:00, as the next one lies past the end; steps from .000 give
    // both seconds the name may show.
    for (QDateTime i = antes.addMSecs(-antes.time().msec()); i <= depois; i = i.addSecs(1))
        instantes << i.toString(QStringLiteral("ddMMyyyyHHmmss"));
    EXPECT_TRUE(instantes.contains(nome.captured(1))) << nome.captured(1).toStdString();
    ASSERT_TRUE(arquivo.exists());

    // Comparing the whole list also proves that the title's default sections fit on a single page.
    EXPECT_EQ(tamanhosPaginas(caminho), QStringList{QStringLiteral("595 x 842 pts (A4)")});
    const QString texto = textoPdf(caminho);
    // In the last block of the line, 10160000123456, 1016 is the due date's factor and 0000123456
    // the amount in cents, 1.234,56.
    for (const char* esperado :
         {"34190.09125 34567.861231 41234.510000 1 10160000123456", "Recibo do Pagador", "FRIGORÍFICO BOA CARNE LTDA",
          "AÇOUGUE SÃO JOÃO LTDA", "CNPJ: 98.765.432/0001-10", "1.234,56", "10/03/2025", "009/12345678-6",
          "Não receber após 30 dias do vencimento.", "Autenticação mecânica - Ficha de Compensação",
          "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Não receber após 30 dias do vencimento."),
                                   QStringLiteral("Referente à nota fiscal 123.")}));
    // "X" is neither print nor preview, so the file is the only result.
    EXPECT_TRUE(servicos.printed.empty());
    EXPECT_TRUE(servicos.previews.empty());
}

TEST_F(Saida, GerarPdfHasOneA4PagePerLayoutPage) {
    // Either optional section still fits on the page with the rest; only both together push the
    // slip to a second page.
    const struct {
        TImprimeComprovanteEntrega entrega;
        TImprimeFichaRegistro registro;
        int paginas;
    } casos[] = {{aNao, tNao, 1}, {aSim, tNao, 1}, {aNao, tSim, 1}, {aSim, tSim, 2}};
    for (const auto& c : casos) {
        TqsTitulo t;
        // The nosso número is mixed from the case's values because it is part of the file name,
        // which otherwise changes only with the second. The pointer into the temporary QByteArray
        // is valid just until this statement ends, so the field list must not be kept for later.
        teste::montarBoleto(t, QStringLiteral("237"), {{"nn", QByteArray::number(c.paginas * 10 + c.registro * 2 + c.entrega).constData()}});
        t.ImprimeComprovanteEntrega = c.entrega;
        t.ImprimeFichaRegistro = c.registro;
        QStringList linhas;
        const QString caminho = t.GerarPDF(QString(), QStringLiteral("A"), linhas);
        EXPECT_EQ(tamanhosPaginas(caminho).size(), c.paginas);
        for (const QString& tamanho : tamanhosPaginas(caminho))
            EXPECT_TRUE(tamanho.endsWith(QLatin1String("(A4)"))) << tamanho.toStdString();
        // The compensation slip with its digitable line has to be on the last page, whose number
        // equals the page count.
        const QString ultima = textoPdf(caminho, c.paginas);
        EXPECT_TRUE(ultima.contains(t.CodigoBarra().LinhaDigitavel()));
        // The optional sections are looked for on page 1 even in the two-page case, and must be
        // absent when switched off.
        EXPECT_EQ(textoPdf(caminho, 1).contains(QLatin1String("Comprovante de Entrega")), c.entrega == aSim);
        EXPECT_EQ(textoPdf(caminho, 1).contains(QLatin1String("Ficha de Registro")), c.registro == tSim);
    }
}

TEST_F(Saida, GerarPdfPrintsOrPreviewsByOperation) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    // Replacing the listing keeps the test independent of the printers installed on the machine.
    t.ListarImpressoras = impressorasComPdf;
    QStringList linhas;

    // Any origin but "A" switches to the first printer named like PDF; "I" prints there.
    t.GerarPDF(QStringLiteral("Imprimir"), QStringLiteral("M"), linhas);
    // The word "Imprimir" has to print just as "I" does. The recorded jobs add up through the
    // whole test, so later checks use the next index.
    ASSERT_EQ(servicos.printed.size(), 1u);
    EXPECT_EQ(servicos.printed[0].printerName, QStringLiteral("Cups-Pdf"));
    EXPECT_EQ(servicos.printed[0].title,
              QStringLiteral(" Cobrança - 000123/1  Banco Itaú S.A. - Sacado: Açougue São João Ltda"));
    EXPECT_EQ(servicos.printDialogCalls, 0) << "the slip prints without asking";

    // Origin "A" keeps the layout's printer: the default one.
    t.GerarPDF(QStringLiteral("I"), QStringLiteral("A"), linhas);
    ASSERT_EQ(servicos.printed.size(), 2u);
    EXPECT_EQ(servicos.printed[1].printerName, QString());

    t.GerarPDF(QStringLiteral("V"), QStringLiteral("A"), linhas);
    ASSERT_EQ(servicos.previews.size(), 1u);
    // Print and preview are to show the same document title.
    EXPECT_EQ(servicos.previews[0].title, servicos.printed[0].title);
    EXPECT_EQ(servicos.previewPageCounts[0], 1);

    // The letters count only as capitals: "i" and "v", like an empty or unknown operation, leave
    // the counts at two prints and one preview.
    for (const char* operacao : {"", "X", "i", "v"})
        t.GerarPDF(QString::fromLatin1(operacao), QStringLiteral("M"), linhas);
    EXPECT_EQ(servicos.printed.size(), 2u);
    EXPECT_EQ(servicos.previews.size(), 1u);

    // Without a PDF printer the layout keeps its own.
    t.ListarImpressoras = [] { return TqsImpressoras{{QStringLiteral("Laser Expedicao")}, QStringLiteral("Laser Expedicao")}; };
    t.GerarPDF(QStringLiteral("I"), QStringLiteral("M"), linhas);
    ASSERT_EQ(servicos.printed.size(), 3u);
    EXPECT_EQ(servicos.printed[2].printerName, QString());
}

TEST_F(Saida, TheTitlesOfARunShareOnePrinterListing) {
    int listagens = 0;
    // The counter is captured by reference, so calls made through any copy of the run add to the
    // same number.
    const TqsExecucaoBoletos execucao([&listagens] {
        ++listagens;
        return impressorasComPdf();
    });
    // The titles outlive the run object, as the run's title component does.
    std::vector<std::unique_ptr<TqsTitulo>> titulos;
    {
        // The titles are prepared through a copy that dies with this block, so what Preparar
        // leaves in them must not depend on that copy.
        const TqsExecucaoBoletos copia = execucao;
        for (const char* banco : {"341", "237", "104", "021", "399"}) {
            // Each title sits on the heap, so its address stays the same while the vector grows.
            titulos.push_back(std::make_unique<TqsTitulo>());
            teste::montarBoleto(*titulos.back(), QString::fromLatin1(banco));
            copia.Preparar(*titulos.back());
        }
    }
    QStringList linhas;
    for (auto& t : titulos) {
        // The PDF is read before the next title is written: names are made of the title's numbers
        // and the second, so two titles could get the same one.
        const QString caminho = t->GerarPDF(QStringLiteral("I"), QStringLiteral("M"), linhas);
        EXPECT_TRUE(textoPdf(caminho).contains(t->CodigoBarra().LinhaDigitavel())) << caminho.toStdString();
    }
    // Each of the five titles needed a printer name, as their origin is not "A", yet the list was
    // fetched once.
    EXPECT_EQ(listagens, 1);
    ASSERT_EQ(servicos.printed.size(), titulos.size());
    for (const auto& impresso : servicos.printed)
        EXPECT_EQ(impresso.printerName, QStringLiteral("Cups-Pdf"));
}

TEST_F(Saida, EverySectionsLogoIsTheBanksOneDrawnOnce) {
    // Layouts built one after the other carry the same picture for a bank in
    // every section, so a PDF holds it once however many sections show it.
    TBoleto a;
    // The second layout shows that the pictures are shared between objects and not only between
    // the sections of one.
    TBoleto b;
    for (const TqsLogoBanco& l : a.Logos()) {
        const QImage recibo = a.LogoDesenho(l.Recibo);
        // A null picture has the cache key 0, so without this check missing logos would compare as
        // equal.
        ASSERT_FALSE(recibo.isNull()) << l.Recibo.toStdString();
        // cacheKey compares identity, not looks: copies sharing their pixels have one key, while
        // the same picture loaded twice has two.
        EXPECT_EQ(recibo.cacheKey(), a.LogoDesenho(l.Compensacao).cacheKey()) << l.Codigo.toStdString();
        EXPECT_EQ(recibo.cacheKey(), b.LogoDesenho(l.Recibo).cacheKey()) << l.Codigo.toStdString();
    }
}

TEST_F(Saida, GerarPdfOfATitleThatCannotBeFilledWritesNothing) {
    TqsTitulo t;
    // A nosso número of zeros only cannot be turned into a slip. Operation "I" is used below so
    // that a print slipping through would be recorded.
    teste::montarBoleto(t, QStringLiteral("341"), {{"nn", "000"}});
    QStringList linhas{QStringLiteral("linha de antes")};
    EXPECT_THROW(t.GerarPDF(QStringLiteral("I"), QStringLiteral("M"), linhas), Exception);
    // The caller's list must survive the exception unchanged.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("linha de antes")});
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty());
    // Holds whether or not the private folder was made, since listing a missing folder gives an
    // empty list.
    EXPECT_TRUE(QDir(pastaPrivada()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(servicos.printed.empty());
}

TEST_F(Saida, GerarPdfNeverWritesThroughAPlantedLink) {
    // Someone who can guess the name (it is made of the title and the clock)
    // plants links to a file of ours, in the shared folder and in the private
    // one, for every second the call may take.
    QTemporaryDir outra;
    const QString vitima = outra.filePath(QStringLiteral("contrato.txt"));
    {
        QFile f(vitima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    ASSERT_TRUE(QDir().mkpath(pastaPrivada()));
    // What mkpath grants depends on the umask, so the owner-only rights are set explicitly;
    // GerarPDF refuses a folder that others can reach.
    ASSERT_TRUE(QFile::setPermissions(pastaPrivada(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QStringList plantados;
    const QDateTime agora = QDateTime::currentDateTime();
    // Seconds -1 to 29 make 31 names, each linked in both folders: 62 links in all.
    for (int s = -1; s < 30; ++s) {
        const QString nome = QStringLiteral("Tit12345678000123_1") +
                             agora.addSecs(s).toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".pdf");
        for (const QString& pastaLink : {pasta(), pastaPrivada()}) {
            // Asserted, because a link that was not made would let the test pass without trying
            // anything.
            ASSERT_TRUE(QFile::link(vitima, pastaLink + u'/' + nome));
            plantados << pastaLink + u'/' + nome;
        }
    }

    QStringList linhas;
    const QString caminho = t.GerarPDF(QStringLiteral("X"), QStringLiteral("A"), linhas);

    QFile f(vitima);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("intacto"));
    // The returned path is one of the linked names, which proves that the call did meet a link and
    // not a free name.
    EXPECT_TRUE(plantados.contains(caminho)) << caminho.toStdString();
    EXPECT_TRUE(caminho.startsWith(pastaPrivada() + u'/')) << caminho.toStdString();
    const QFileInfo arquivo(caminho);
    // At that name there is now a regular file: the link was replaced, not followed. Its size
    // rules out the seven bytes of "intacto".
    EXPECT_FALSE(arquivo.isSymLink());
    EXPECT_TRUE(arquivo.isFile());
    EXPECT_GT(arquivo.size(), 1000);
    EXPECT_EQ(tamanhosPaginas(caminho), QStringList{QStringLiteral("595 x 842 pts (A4)")});
}

TEST_F(Saida, GerarPdfRefusesATemporaryFolderOthersCanReach) {
    // The user's folder replaced by a link to a folder everyone can write.
    QTemporaryDir comum;
    // Works only while nothing exists at that path, so it has to come before the first GerarPDF.
    ASSERT_TRUE(QFile::link(comum.path(), pastaPrivada()));
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    QStringList linhas;
    EXPECT_THROW(t.GerarPDF(QStringLiteral("I"), QStringLiteral("A"), linhas), Exception);
    // The refusal comes before anything is written at the link's target, and despite operation "I"
    // before anything is printed.
    EXPECT_TRUE(QDir(comum.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(servicos.printed.empty());
}

TEST_F(Saida, VisualizarAndImprimirUseTheFilledLayout) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("237"));
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    t.Visualizar();
    ASSERT_EQ(servicos.previews.size(), 1u);
    EXPECT_EQ(servicos.previews[0].title, QStringLiteral(" Cobrança - 000123/1  BRADESCO S.A. - Sacado: Açougue São João Ltda"));
    // With both optional sections on, the layout takes two pages, in the preview as in print.
    EXPECT_EQ(servicos.previewPageCounts[0], 2);
    EXPECT_TRUE(servicos.printed.empty());

    t.Imprimir();
    ASSERT_EQ(servicos.printed.size(), 1u);
    EXPECT_EQ(servicos.printed[0].printerName, QString());
    EXPECT_EQ(servicos.printedPageCounts[0], 2);
    EXPECT_EQ(servicos.printDialogCalls, 0);
    EXPECT_TRUE(QDir(pasta()).entryList(QDir::Files).isEmpty()) << "only GerarPDF writes files";
    EXPECT_TRUE(QDir(pastaPrivada()).entryList(QDir::Files).isEmpty()) << "only GerarPDF writes files";

    // The same title is filled again with a number that cannot be used. Both calls must throw
    // before they reach the print services, so the counts stay at one.
    teste::montarBoleto(t, QStringLiteral("237"), {{"nn", "0"}});
    EXPECT_THROW(t.Visualizar(), Exception);
    EXPECT_THROW(t.Imprimir(), Exception);
    EXPECT_EQ(servicos.previews.size(), 1u);
    EXPECT_EQ(servicos.printed.size(), 1u);
}

TEST(ImagemBoleto, IsAMonochromeScreenPictureWhoseBarcodeReads) {
    for (const char* banco : {"341", "001", "237"}) {
        SCOPED_TRACE(banco);
        TqsTitulo t;
        teste::montarBoleto(t, QString::fromLatin1(banco));
        const QImage imagem = t.ImagemBoleto();
        // A4 at 96 dpi: 210 mm are 793.7 pixels and 297 mm 1122.5, rounded to 794 and 1123.
        EXPECT_EQ(imagem.size(), QSize(794, 1123));
        EXPECT_EQ(imagem.format(), QImage::Format_Mono);
        // Payer receipt from row 19, compensation slip 367 rows below; its bars 316 rows further.
        const int barras = 19 + 367 + 316;
        // The bars start at row 702 and are 49 rows high; rows 704 to 749 keep clear of their
        // upper edge.
        const teste::LeituraI25 leitura = teste::lerI25(imagem, barras + 2, barras + 47);
        EXPECT_EQ(leitura.digitos, t.CodigoBarra().Codigo) << leitura.erro.toStdString();
        // One pixel to a module and three to a wide bar: whole numbers, so no bar is blurred or
        // uneven on screen.
        EXPECT_DOUBLE_EQ(leitura.estreita, 1);
        EXPECT_DOUBLE_EQ(leitura.larga, 3);
        EXPECT_EQ(leitura.inicio, 38);
    }
}

TEST(ImagemBoleto, FichaCompensacaoIsTheStripOfTheCompensationSlip) {
    // With the registration slip the compensation slip starts at row 725: the
    // strip is rows 720 to the bottom, columns 35 to 762, copied pixel for
    // pixel into the middle of the picture (stretching would spoil the bars).
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    t.ImprimeFichaRegistro = tSim;
    const QImage boleto = t.ImagemBoleto();
    const QImage ficha = t.ImagemFichaCompensacao();
    // The 404 rows start five above the slip's top at 725, hence the offset 5 in the rows read
    // from strips below.
    ASSERT_EQ(ficha.size(), QSize(794, 404));
    QImage esperada(794, 404, QImage::Format_RGB32);
    esperada.fill(Qt::white);
    {
        QPainter p(&esperada);
        // Column 33 centres the 727 columns: (794 - 727) / 2 = 33.5, cut to 33. The boleto ends at
        // row 1122, so the source has 403 rows and the last row of the expected picture stays
        // white.
        p.drawImage(QPoint(33, 0), boleto, QRect(35, 720, 727, 404));
    }
    // QImage's comparison also looks at the format, so the strip is converted before its pixels
    // are compared.
    EXPECT_EQ(ficha.convertToFormat(QImage::Format_RGB32), esperada);

    // Whatever the sections, the strip holds the whole slip and its bars still read.
    for (bool registro : {false, true}) {
        TqsTitulo outro;
        teste::montarBoleto(outro, QStringLiteral("237"));
        // Without the registration slip the compensation slip stands higher on the page; the cut
        // has to follow it, so the bars are expected at the same rows of the strip in both cases.
        outro.ImprimeComprovanteEntrega = aSim;
        outro.ImprimeFichaRegistro = registro ? tSim : tNao;
        const QImage strip = outro.ImagemFichaCompensacao();
        EXPECT_EQ(strip.size(), QSize(794, 404));
        const teste::LeituraI25 leitura = teste::lerI25(strip, 5 + 316 + 2, 5 + 316 + 47);
        EXPECT_EQ(leitura.digitos, outro.CodigoBarra().Codigo) << leitura.erro.toStdString();
        EXPECT_DOUBLE_EQ(leitura.estreita, 1);
        EXPECT_DOUBLE_EQ(leitura.larga, 3);
    }
}

TEST(ImagemBoleto, PicturesScanWithAnOrdinaryReader) {
    // An ordinary reader wants bars of whole, even modules and a quiet zone of
    // ten modules or more on either side of the symbol.
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed";
    for (const char* banco : {"341", "237", "001"}) {
        SCOPED_TRACE(banco);
        TqsTitulo t;
        teste::montarBoleto(t, QString::fromLatin1(banco));
        t.ImprimeFichaRegistro = tSim;
        const QString codigo = t.CodigoBarra().Codigo;
        const QImage ficha = t.ImagemFichaCompensacao();
        const QImage boleto = t.ImagemBoleto();
        const QString nome = QStringLiteral("/ficha-compensacao-%1.png").arg(QString::fromLatin1(banco));
        const QString arquivoFicha = teste::pastaSaida() + nome;
        const QString arquivoBoleto = teste::pastaSaida() + QStringLiteral("/imagem-boleto-%1.png").arg(QString::fromLatin1(banco));
        // Saved as PNG, which is lossless, so the reader gets exactly the pixels that were drawn.
        ASSERT_TRUE(ficha.save(arquivoFicha));
        ASSERT_TRUE(boleto.save(arquivoBoleto));
        // The order of the options matters: every symbology is switched off first, then only
        // Interleaved 2 of 5 on. With --raw the reader prints the bare digits, and trimmed() drops
        // the line break.
        for (const QString& arquivo : {arquivoFicha, arquivoBoleto})
            EXPECT_EQ(executar(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                         QStringLiteral("-Si25.enable"), arquivo})
                          .trimmed(),
                      codigo)
                << arquivo.toStdString();

        const teste::LeituraI25 leitura = teste::lerI25(ficha, 5 + 316 + 2, 5 + 316 + 47);
        ASSERT_EQ(leitura.digitos, codigo) << leitura.erro.toStdString();
        // A module is one pixel here, so the index of the first dark column is the width of the
        // left quiet zone in modules.
        EXPECT_GE(leitura.inicio, 10);
        const int y = 5 + 316 + 25;
        // If nothing dark follows the symbol, the right quiet zone reaches to the picture's edge.
        // With the last bar ending at 442 and the next dark pixel at 460, it is 460 - 442 - 1 = 17
        // columns.
        int proximo = ficha.width();
        for (int x = leitura.fim + 1; x < ficha.width(); ++x)
            if (qGray(ficha.pixel(x, y)) < 128) {
                proximo = x;
                break;
            }
        EXPECT_GE(proximo - leitura.fim - 1, 10);
    }
}

TEST(CodigoBarras, ReadsAtPrintResolutionWithTheBanksModuleWidths) {
    constexpr double dpi = 300;
    // About 11.8 pixels to the millimetre; the limits below are in millimetres and the readings in
    // pixels.
    constexpr double pxPorMm = dpi / 25.4;
    for (const char* banco : {"341", "237"}) {
        SCOPED_TRACE(banco);
        TqsTitulo t;
        teste::montarBoleto(t, QString::fromLatin1(banco));
        TBoleto b;
        t.PreencherBoleto(b);
        const print::Document doc = b.prepare();
        const QImage pagina = print::PageRenderer::toImage(doc.page(0), dpi);
        // Px turns the layout's rows into points, and dpi / 72 turns points into pixels. The bars
        // start 316 rows below the slip's top.
        const int topo = topoFicha(doc.page(0), dpi) + qRound(316 * TBoleto::Px * dpi / 72.0);
        const int altura = qRound(49 * TBoleto::Px * dpi / 72.0);

        const teste::LeituraI25 leitura = teste::lerI25(pagina, topo + altura / 2);
        // Has to stop the test on failure, since all the measurements below start from the
        // positions found by this reading.
        ASSERT_EQ(leitura.digitos, t.CodigoBarra().Codigo) << leitura.erro.toStdString();
        // Narrow bars about a quarter of a millimetre, wide ones three times that.
        const double estreitaMm = leitura.estreita / pxPorMm;
        // The range is 2.95 to 3.9 pixels at 300 dpi: a module of 3 pixels is 0.254 mm and passes,
        // one of 4 pixels is 0.339 mm and does not.
        EXPECT_GE(estreitaMm, 0.25);
        EXPECT_LE(estreitaMm, 0.33);
        EXPECT_NEAR(leitura.larga / leitura.estreita, 3.0, 0.2);
        // 13 mm high, quiet zones of at least 5 mm on either side.
        int linhasBarra = 0;
        // Counts dark pixels down a column inside the first bar, from one bar height above to one
        // below, so bars that are too tall are noticed as well as short ones.
        for (int y = topo - altura; y < topo + 2 * altura; ++y)
            linhasBarra += qGray(pagina.pixel(leitura.inicio + 1, y)) < 128;
        EXPECT_NEAR(linhasBarra / pxPorMm, 13.0, 1.0);
        EXPECT_GE(leitura.inicio / pxPorMm, 5.0);
        const int y = topo + altura / 2;
        int proximo = pagina.width();
        for (int x = leitura.fim + 1; x < pagina.width(); ++x)
            if (qGray(pagina.pixel(x, y)) < 128) {
                proximo = x;
                break;
            }
        EXPECT_GE((proximo - leitura.fim - 1) / pxPorMm, 5.0);
        const double comprimentoMm = (leitura.fim - leitura.inicio + 1) / pxPorMm;
        // Interleaved 2 of 5 with 44 digits and wide bars of three modules takes 405 modules: 4 to
        // start, 22 pairs of 18 and 5 to stop. At 0.254 mm each that is 102.9 mm.
        EXPECT_GT(comprimentoMm, 100);
        EXPECT_LT(comprimentoMm, 110);
    }
}

TEST(CodigoBarras, SavedSlipPictureScansWithAnOrdinaryReader) {
    TqsTitulo t;
    teste::montarBoleto(t, QStringLiteral("341"));
    t.ImprimeComprovanteEntrega = aSim;
    TBoleto b;
    t.PreencherBoleto(b);
    const print::Document doc = b.prepare();
    // Left for a look at the slip: the whole sheet as printed at 150 dpi.
    const QString arquivo = teste::pastaSaida() + QStringLiteral("/boleto-341.png");
    // Saved before the reader is looked for, so the picture is there even when the test is
    // skipped.
    ASSERT_TRUE(print::PageRenderer::toImage(doc.page(0), 150).save(arquivo));
    std::printf("slip picture: %s\n", qPrintable(arquivo));

    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed";
    const QString saida = executar(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                             QStringLiteral("-Sdisable"), QStringLiteral("-Si25.enable"), arquivo});
    EXPECT_EQ(saida.trimmed(), t.CodigoBarra().Codigo);
}
