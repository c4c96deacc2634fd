// Barcodes plus digitable lines per second for a mix of banks, against a plain
// loop that only formats 44 digits; then the slip PDFs of a run, one file a
// title as the run stores and mails them, in milliseconds a slip.
#include "bankslip/qsBoleto.h"
#include "bankslip/qsCobranca.h"
#include "platform/core/PrivateTemp.h"
#include "platform/core/AtomicFile.h"
#include "platform/print/Outputs.h"
#include "platform/print/PdfWriter.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <cstdio>
#include <memory>
#include <vector>

using namespace zelta;
using Relogio = std::chrono::steady_clock;

namespace {

struct Conta { const char* banco; const char* agencia; const char* conta; const char* cedente; const char* carteira; };

// One account per bank of the mix; nosso-números vary per title.
const Conta kContas[] = {
    {"001", "1234", "12345", "12345678", "18"}, {"104", "1234", "12345", "123456", "RG"},
    {"237", "1234", "1234567", "7654321", "09"}, {"341", "0057", "12345", "12345", "109"},
    {"756", "4321", "12345", "0012345", "01"}, {"748", "1234", "54321", "12345", "1"},
    {"033", "1234", "12345", "1234567", "101"}, {"399", "1234", "12345", "1234567", "00"},
    {"021", "1234", "1234567890", "12345678901", "11"}, {"409", "1234", "12345", "123456", "20"},
};

std::vector<std::unique_ptr<TqsTitulo>> montarTitulos(int quantos) {
    std::vector<std::unique_ptr<TqsTitulo>> titulos;
    const int n = int(std::size(kContas));
    for (int i = 0; i < quantos; ++i) {
        const Conta& c = kContas[i % n];
        auto t = std::make_unique<TqsTitulo>();
        auto& conta = t->Cedente.ContaBancaria;
        conta.Banco.SetCodigo(QString::fromLatin1(c.banco));
        conta.CodigoAgencia = QString::fromLatin1(c.agencia);
        conta.DigitoAgencia = QStringLiteral("5");
        conta.NumeroConta = QString::fromLatin1(c.conta);
        conta.DigitoConta = QStringLiteral("1");
        conta.PostoAgencia = QStringLiteral("05");
        t->Cedente.CodigoCedente = QString::fromLatin1(c.cedente);
        t->Cedente.DigitoCodigoCedente = QStringLiteral("8");
        t->Cedente.CodigoConvenio = QStringLiteral("1234567");
        t->Carteira = QString::fromLatin1(c.carteira);
        t->NossoNumero = QString::number(10000000 + i * 7919 % 9000000);
        t->Parcela = QStringLiteral("1");
        t->DataVencimento = core::toNumber(QDate(2025, 3, 10).addDays(i % 365));
        t->ValorDocumento = core::Money::fromUnits(qint64(1000 + i % 100000) * 100);
        titulos.push_back(std::move(t));
    }
    return titulos;
}

template <class F>
double porSegundo(int repeticoes, F&& f) {
    const auto inicio = Relogio::now();
    for (int i = 0; i < repeticoes; ++i)
        f(i);
    const std::chrono::duration<double> s = Relogio::now() - inicio;
    return repeticoes / s.count();
}

// A bank's return file and how many of its first and last lines are the
// file's and lot's headers and trailers (the rest are its detail records).
struct RetornoBench {
    const char* nome;
    const char* arquivo;
    int cabecalhos;
    int rodapes;
};

const RetornoBench kRetornosBench[] = {
    {"CNAB400 (104)", "104-400-retorno-1.txt", 1, 1},
    {"CNAB400 (341)", "341-400-retorno-2.txt", 1, 1},
    {"CNAB240 (104)", "104-240-retorno-1.txt", 2, 2},
};

// The file with its detail records repeated until at least `titulos`
// lines of them, in a private temporary file; empty when it cannot be read.
QString retornoRepetido(const RetornoBench& r, int titulos) {
    QFile origem(QStringLiteral(BANKSLIP_CNAB_DIR "/") + QString::fromLatin1(r.arquivo));
    if (!origem.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> linhas = origem.readAll().split('\n');
    for (QByteArray& l : linhas)
        if (l.endsWith('\r'))
            l.chop(1);
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty())
        linhas.removeLast();
    if (linhas.size() <= r.cabecalhos + r.rodapes)
        return {};
    const QList<QByteArray> detalhes = linhas.mid(r.cabecalhos, linhas.size() - r.cabecalhos - r.rodapes);
    QByteArray bytes;
    for (int i = 0; i < r.cabecalhos; ++i)
        bytes += linhas[i] + "\r\n";
    for (int feitos = 0; feitos < titulos; feitos += int(detalhes.size()))
        for (const QByteArray& d : detalhes)
            bytes += d + "\r\n";
    for (qsizetype i = linhas.size() - r.rodapes; i < linhas.size(); ++i)
        bytes += linhas[i] + "\r\n";
    const QString caminho = core::privateTempFolder() + QStringLiteral("bench-retorno.ret");
    core::writeFileWhole(caminho, bytes);
    return caminho;
}

// What a reader cannot do without: the file read, decoded and split into lines.
qint64 lacoDeLinhas(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    qint64 soma = 0;
    for (const QString& l : linhas)
        soma += l.size() + (l.isEmpty() ? 0 : l.at(l.size() - 1).unicode());
    return soma;
}

} // namespace

int main(int argc, char** argv) {
    // --quick: 2,000 repetitions, the run CI makes to see that it runs.
    const bool quick = argc > 1 && std::string_view(argv[1]) == "--quick";
    // --pdf: the slip files alone (barcodes once), for a profiler's run.
    const bool soPdf = argc > 1 && std::string_view(argv[1]) == "--pdf";
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kTitulos = 1000;
    const int kRepeticoes = quick ? 2'000 : soPdf ? 1 : 200'000;
    auto titulos = montarTitulos(kTitulos);
    qint64 soma = 0; // keeps the work observable

    // Warm-up: builds the bank registry and touches every title once.
    for (auto& t : titulos)
        soma += t->CodigoBarra().LinhaDigitavel().size();

    const double motor = porSegundo(kRepeticoes, [&](int i) {
        const TqsCobCodBar codBar = titulos[size_t(i % kTitulos)]->CodigoBarra();
        soma += codBar.Codigo.size() + codBar.LinhaDigitavel().size();
    });

    const double simples = porSegundo(kRepeticoes, [&](int i) {
        const qulonglong a = 10160000123456ULL + qulonglong(i);
        const qulonglong b = 1234567812345678901ULL + qulonglong(i) * 7919;
        const QString codigo = QStringLiteral("2379%1%2")
                                   .arg(a, 20, 10, QChar(u'0'))
                                   .arg(b, 20, 10, QChar(u'0'));
        soma += codigo.size();
    });

    std::printf("bank mix of %d banks, %d titles\n", int(std::size(kContas)), kTitulos);
    std::printf("barcode + digitable line : %12.0f per second\n", motor);
    std::printf("plain 44-digit formatting: %12.0f per second\n", simples);
    std::printf("ratio (engine / plain)   : %12.4f  (plain is %.1fx faster)\n", motor / simples, simples / motor);

    // The slip PDFs of a run: the first file pays what a process pays once.
    const int kPdfs = quick ? 20 : 300;
    QStringList mensagens;
    const auto antesPdf = Relogio::now();
    QFile::remove(titulos[0]->GerarPDF(QString(), QStringLiteral("A"), mensagens));
    const std::chrono::duration<double, std::milli> primeiro = Relogio::now() - antesPdf;
    const auto inicioPdf = Relogio::now();
    for (int i = 1; i <= kPdfs; ++i) {
        const QString arquivo = titulos[size_t(i % kTitulos)]->GerarPDF(QString(), QStringLiteral("A"), mensagens);
        soma += QFileInfo(arquivo).size();
        QFile::remove(arquivo);
    }
    const std::chrono::duration<double, std::milli> pdfs = Relogio::now() - inicioPdf;
    std::printf("slip PDF, first of the run   : %10.2f ms\n", primeiro.count());
    std::printf("slip PDF, each of %4d more   : %10.2f ms  (goal 1 ms: %.1fx)\n", kPdfs, pdfs.count() / kPdfs,
                pdfs.count() / kPdfs);

    // What a slip's file costs, step by step, on the default layout: filling
    // the layout, laying out its pages, making the PDF's bytes with the run's
    // writer, putting them whole in place; and Qt's engine for the same pages.
    std::chrono::duration<double, std::milli> preencher{}, preparar{}, montar{}, gravar{}, qt{};
    print::PdfWriter escritor;
    const QString caminho = core::privateTempFolder() + QStringLiteral("bench-boleto.pdf");
    for (int i = 1; i <= kPdfs; ++i) {
        auto t0 = Relogio::now();
        TBoleto boleto;
        titulos[size_t(i % kTitulos)]->PreencherBoleto(boleto);
        auto t1 = Relogio::now();
        const print::Document paginas = boleto.prepare();
        auto t2 = Relogio::now();
        const QByteArray bytes = escritor.bytes(paginas);
        auto t3 = Relogio::now();
        core::writeFileWhole(caminho, bytes);
        auto t4 = Relogio::now();
        print::writePdf(paginas, caminho);
        auto t5 = Relogio::now();
        preencher += t1 - t0;
        preparar += t2 - t1;
        montar += t3 - t2;
        gravar += t4 - t3;
        qt += t5 - t4;
        soma += QFileInfo(caminho).size();
    }
    QFile::remove(caminho);
    std::printf("  fill the layout            : %10.2f ms\n", preencher.count() / kPdfs);
    std::printf("  lay out the pages          : %10.2f ms\n", preparar.count() / kPdfs);
    std::printf("  the PDF's bytes            : %10.2f ms\n", montar.count() / kPdfs);
    std::printf("  the file, whole, in place  : %10.2f ms\n", gravar.count() / kPdfs);
    std::printf("  (Qt's engine, bytes + file : %10.2f ms)\n", qt.count() / kPdfs);

    // Return files of a month's run: the banks' own files with their detail
    // records repeated, read by the return reader, against a loop that only
    // reads, decodes and splits the same file into its lines.
    const int kRetornos = quick ? 500 : 20'000;
    for (const RetornoBench& r : kRetornosBench) {
        const QString arquivo = retornoRepetido(r, kRetornos);
        if (arquivo.isEmpty()) {
            std::printf("%s: the file cannot be read\n", r.nome);
            continue;
        }
        TqsCobranca cobranca;
        cobranca.NomeArquivo = arquivo;
        double leitor = 1e300;
        double laco = 1e300;
        int titulosLidos = 0;
        for (int volta = 0; volta < 3; ++volta) {
            // The titles of the previous round are freed outside the time: a
            // clerk reads one file into an empty list.
            cobranca.Titulos.Clear();
            auto t0 = Relogio::now();
            cobranca.LerRetorno();
            leitor = std::min(leitor, std::chrono::duration<double, std::milli>(Relogio::now() - t0).count());
            titulosLidos = cobranca.Titulos.Count();
            t0 = Relogio::now();
            soma += lacoDeLinhas(arquivo);
            laco = std::min(laco, std::chrono::duration<double, std::milli>(Relogio::now() - t0).count());
        }
        QFile::remove(arquivo);
        std::printf("return %-22s: %6d titles in %8.2f ms; line loop %7.2f ms; reads at 1/%.1f of it "
                    "(goal >= 1/10)\n",
                    r.nome, titulosLidos, leitor, laco, leitor / laco);
        soma += titulosLidos;
    }
    std::printf("(checksum %lld)\n", static_cast<long long>(soma));
    return 0;
}
