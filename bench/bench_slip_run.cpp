// A slip run as the receivables run makes it: one PDF a title in the user's
// temporary folder, for a mix of banks, through one run's printer list, its
// files concluded (brought to the disk together) a batch at a time, each
// batch's sync beside the drawing of the next.
// Printed per size: the time a slip (the wall clock, and the processor's
// split into the program's own and the system's, which creating a file a slip
// and a batch's sync cost), the highest heap the run reached above its start and
// what it still holds a slip once its files are written, and the ratio
// against writing the same bytes as plain files (the least a run writing
// those files can cost).
// Then the run's files merged into one PDF, as the run's print merges them: its time a slip and its peak heap.
//   zelta-bench-slip-run [--quick] [N]...   (default: 100 1000 2000; --quick: 20)
// Goal: at most 1 ms a slip with its merge, and the heap held flat in the number of slips.
#include "bankslip/qsCobranca.h"
#include "platform/core/DateTime.h"
#include "platform/core/PrivateTemp.h"
#include "platform/print/PdfTools.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <thread>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <memory>

using namespace zelta;
using Relogio = std::chrono::steady_clock;

namespace {

QTextStream out(stdout);

struct Conta {
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* cedente;
    const char* carteira;
};

// One account per bank of the mix; nosso-números vary per title.
const Conta kContas[] = {
    {"001", "1234", "12345", "12345678", "18"},   {"104", "1234", "12345", "123456", "RG"},
    {"237", "1234", "1234567", "7654321", "09"},  {"341", "0057", "12345", "12345", "109"},
    {"756", "4321", "12345", "0012345", "01"},    {"748", "1234", "54321", "12345", "1"},
    {"033", "1234", "12345", "1234567", "101"},   {"399", "1234", "12345", "1234567", "00"},
    {"021", "1234", "1234567890", "12345678901", "11"}, {"409", "1234", "12345", "123456", "20"},
};

void preencher(TqsTitulo& t, int i) {
    const Conta& c = kContas[size_t(i) % std::size(kContas)];
    auto& conta = t.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(QString::fromLatin1(c.banco));
    conta.CodigoAgencia = QString::fromLatin1(c.agencia);
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QString::fromLatin1(c.conta);
    conta.DigitoConta = QStringLiteral("1");
    conta.PostoAgencia = QStringLiteral("05");
    t.Cedente.CodigoCedente = QString::fromLatin1(c.cedente);
    t.Cedente.DigitoCodigoCedente = QStringLiteral("8");
    t.Cedente.CodigoConvenio = QStringLiteral("1234567");
    t.Cedente.Nome = QStringLiteral("Frigorífico Boa Carne Ltda");
    t.Cedente.RazaoSocial = t.Cedente.Nome;
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Carteira = QString::fromLatin1(c.carteira);
    t.CobrancaRegistrada = 1;
    t.NossoNumero = QString::number(10000000 + i * 7919 % 9000000);
    t.NumeroDocumento = QStringLiteral("%1/1").arg(100000 + i);
    t.Parcela = QStringLiteral("1");
    t.DataDocumento = core::toNumber(QDate(2025, 2, 20));
    t.DataProcessamento = t.DataDocumento;
    t.DataVencimento = core::toNumber(QDate(2025, 3, 10).addDays(i % 365));
    t.ValorDocumento = core::Money::fromUnits(qint64(123456 + i * 37 % 100000));
    t.LocalPagamento = QStringLiteral("Pagável em qualquer banco até o vencimento");
    t.EspecieDocumento = edDuplicataMercantil;
    t.AceiteDocumento = adNao;
    t.Sacado.Nome = QStringLiteral("Açougue São João Ltda %1").arg(i);
    t.Sacado.TipoInscricao = tiPessoaJuridica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
    t.Sacado.Endereco.Rua = QStringLiteral("Rua das Palmeiras");
    t.Sacado.Endereco.Numero = QString::number(10 + i % 900);
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("Anápolis");
    t.Sacado.Endereco.Estado = "GO";
    t.Sacado.Endereco.CEP = "75020010";
    t.Instrucoes = QStringList{QStringLiteral("Não receber após 30 dias do vencimento."),
                               QStringLiteral("Referente à nota fiscal %1.").arg(5000 + i)};
}

// The process's processor time: on a machine shared with other work the
// wall clock counts their time too.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// The processor time of the program's own code and of the system on its behalf.
std::pair<double, double> usuarioSistemaMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return {ms(u.ru_utime), ms(u.ru_stime)};
}

struct Medida {
    double msPorBoleto = 0;
    double cpuMsPorBoleto = 0;
    double usuarioMsPorBoleto = 0;
    double sistemaMsPorBoleto = 0;
    double picoKB = 0;
    double bytesRetidosPorBoleto = 0;
    qint64 bytesArquivos = 0;
    double msJuntarPorBoleto = 0; // the run's PDFs merged into one, as the run's print does
    double picoJuntarKB = 0;      // its peak resident memory above the run's
};

// The resident memory of the process now, in KB (cheap to read: the heap's own figures walk its lists
// under its lock and would slow the call they measure).
double residenteKB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024 : 0;
}

// The highest resident memory a call reaches above its start, sampled beside it.
template <class F>
double picoResidenteKB(F&& chamada) {
    const double antes = residenteKB();
    std::atomic<bool> fim{false};
    double pico = antes;
    std::thread amostra([&] {
        while (!fim.load()) {
            pico = std::max(pico, residenteKB());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    chamada();
    fim.store(true);
    amostra.join();
    return std::max(pico, residenteKB()) - antes;
}

// One run of n slips, each title a component of its own as the run makes it.
Medida execucao(int n, int& impressorasListadas) {
    Medida m;
    const size_t antes = mallinfo2().uordblks;
    const auto t0 = Relogio::now();
    const double cpu0 = cpuMs();
    const auto [usuario0, sistema0] = usuarioSistemaMs();
    size_t pico = antes;
    {
        TqsExecucaoBoletos execucao([&impressorasListadas] {
            ++impressorasListadas;
            return TqsImpressoras::DoSistema();
        });
        for (int i = 0; i < n; ++i) {
            TqsTitulo t;
            preencher(t, i);
            execucao.Preparar(t);
            QStringList linhas;
            t.GerarPDF(QStringLiteral("X"), QStringLiteral("M"), linhas);
            // As the receivables run: a full batch goes to the disk in the
            // background while the next is drawn.
            if (execucao.ArquivosPendentes() >= TqsExecucaoBoletos::kBoletosPorLote) execucao.IniciarConclusao();
            // Sampled: reading the heap's figures walks its lists.
            if (i % 10 == 9) pico = std::max(pico, mallinfo2().uordblks);
        }
        execucao.Concluir();
    }
    m.msPorBoleto = std::chrono::duration<double, std::milli>(Relogio::now() - t0).count() / n;
    m.cpuMsPorBoleto = (cpuMs() - cpu0) / n;
    const auto [usuario1, sistema1] = usuarioSistemaMs();
    m.usuarioMsPorBoleto = (usuario1 - usuario0) / n;
    m.sistemaMsPorBoleto = (sistema1 - sistema0) / n;
    m.picoKB = (double(pico) - double(antes)) / 1024;
    malloc_trim(0);
    const size_t depois = mallinfo2().uordblks;
    m.bytesRetidosPorBoleto = (double(depois) - double(antes)) / n;
    // The files are found in the folder afterwards: a list of their names
    // kept during the run would be heap the run itself does not hold.
    QDir pasta(core::privateTempFolder());
    QStringList arquivos;
    for (const QFileInfo& f : pasta.entryInfoList({QStringLiteral("Tit*.pdf")}, QDir::Files)) {
        m.bytesArquivos += f.size();
        arquivos << f.filePath();
    }
    const QString junto = pasta.filePath(QStringLiteral("bench-junto.pdf"));
    const auto j0 = Relogio::now();
    m.picoJuntarKB = picoResidenteKB([&] { print::mergePdfs(arquivos, junto); });
    m.msJuntarPorBoleto = std::chrono::duration<double, std::milli>(Relogio::now() - j0).count() / n;
    QFile::remove(junto);
    for (const QString& f : arquivos) QFile::remove(f);
    return m;
}

// The same bytes written as n plain files.
double arquivosSimples(int n, qint64 bytes) {
    const QByteArray conteudo(int(bytes / n), 'x');
    const QString pasta = core::privateTempFolder();
    const auto t0 = Relogio::now();
    for (int i = 0; i < n; ++i) {
        QFile f(pasta + QStringLiteral("bench-simples-%1.bin").arg(i));
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
    }
    const double ms = std::chrono::duration<double, std::milli>(Relogio::now() - t0).count() / n;
    for (int i = 0; i < n; ++i) QFile::remove(pasta + QStringLiteral("bench-simples-%1.bin").arg(i));
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The files go to a folder of the bench's own.
    QTemporaryDir pasta;
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    QList<int> tamanhos;
    for (const QString& a : app.arguments().mid(1))
        tamanhos << (a == QLatin1String("--quick") ? 20 : a.toInt());
    if (tamanhos.isEmpty()) tamanhos = {100, 1000, 2000};

    int aquecimento = 0;
    execucao(5, aquecimento); // fonts, logos and the PDF writer's first use

    out << "slips   ms a slip  cpu ms  user ms  sys ms  plain ms  ratio  peak heap KB  heap held B/slip  file KB/slip  "
           "printers listed  merge ms a slip  merge peak RSS KB\n";
    for (const int n : tamanhos) {
        int listadas = 0;
        const Medida m = execucao(n, listadas);
        const double simples = arquivosSimples(n, m.bytesArquivos);
        out << QString::number(n).rightJustified(5) << QString::number(m.msPorBoleto, 'f', 3).rightJustified(12)
            << QString::number(m.cpuMsPorBoleto, 'f', 3).rightJustified(8)
            << QString::number(m.usuarioMsPorBoleto, 'f', 3).rightJustified(9)
            << QString::number(m.sistemaMsPorBoleto, 'f', 3).rightJustified(8)
            << QString::number(simples, 'f', 3).rightJustified(10)
            << QString::number(simples > 0 ? m.msPorBoleto / simples : 0, 'f', 0).rightJustified(7)
            << QString::number(m.picoKB, 'f', 0).rightJustified(14)
            << QString::number(m.bytesRetidosPorBoleto, 'f', 0).rightJustified(18)
            << QString::number(double(m.bytesArquivos) / n / 1024, 'f', 1).rightJustified(14)
            << QString::number(listadas).rightJustified(17)
            << QString::number(m.msJuntarPorBoleto, 'f', 3).rightJustified(17)
            << QString::number(m.picoJuntarKB, 'f', 0).rightJustified(19) << "\n";
        out.flush();
    }
    out << "goal: at most 1 ms a slip with its merged print, the peak heap (the merge's too) and the heap held flat "
           "in the number of slips\n";
    return 0;
}
