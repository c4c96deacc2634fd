#include "platform/core/Exception.h"
#include "receivables/U_LeitorCheque.h"
#include "tests/receivables/PseudoTerminal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

using namespace zelta;
using zelta::test::esperaAte;
using zelta::test::ParPseudoTerminal;

namespace {

// A CMC-7 line of a Banco do Brasil cheque: bank 001, agency 2345, cheque
// 012345, account 987654, in the reader's three groups of 8, 10 and 12 digits.
const QString kGrupo1 = QStringLiteral("00123457");
const QString kGrupo2 = QStringLiteral("0180123455");
const QString kGrupo3 = QStringLiteral("300009876541");
const QString kLinha = kGrupo1 + kGrupo2 + kGrupo3;

} // namespace

// The reader's packet and a keyboard reader's typed line give the same 30
// digits and the same fields.
TEST(LeitorCheque, PacketAndKeyboardLinesGiveTheSameThirtyDigits) {
    const QString pacote = kGrupo1 + QStringLiteral("<") + kGrupo2 + QStringLiteral(">") + kGrupo3;
    const QString teclado = QStringLiteral("<") + kGrupo1 + QStringLiteral("<") + kGrupo2 + QStringLiteral(">") +
                            kGrupo3 + QStringLiteral(":");
    for (const QString& texto : {pacote, teclado, QStringLiteral("?") + pacote + QStringLiteral("Ç!")}) {
        const LinhaCheque l = SeparaLinhaCheque(texto);
        EXPECT_EQ(l.codigoBarra, kLinha) << texto.toStdString();
        EXPECT_EQ(l.codigoBarra.size(), 30);
        EXPECT_EQ(l.banco, QStringLiteral("001"));
        EXPECT_EQ(l.agencia, QStringLiteral("2345"));
        EXPECT_EQ(l.cheque, QStringLiteral("012345"));
        EXPECT_EQ(l.conta, QStringLiteral("987654"));
    }
    // A short line gives what it has; the entry refuses its length.
    const LinhaCheque curta = SeparaLinhaCheque(kLinha.left(29));
    EXPECT_EQ(curta.codigoBarra.size(), 29);
    EXPECT_EQ(curta.conta, QStringLiteral("987654"));
    EXPECT_TRUE(SeparaLinhaCheque(QStringLiteral("<<")).banco.isEmpty());
}

// Packets split over reads, noise between them, a packet cut by a new start
// and one that never ends.
TEST(LeitorCheque, PacketsAreFramedByTheirDelimitersOverAnyReads) {
    const QByteArray p = QByteArray("\x02<") + kLinha.toLatin1() + QByteArray(":\x03");
    struct Caso {
        const char* nome;
        QList<QByteArray> leituras;
        QStringList esperado;
    } casos[] = {
        {"inteiro", {p}, {kLinha}},
        {"byte a byte", {}, {kLinha}},
        {"ruído antes e depois", {QByteArray("xx\x03:") + p + QByteArray("\x02zz")}, {kLinha}},
        {"dois numa leitura", {p + p}, {kLinha, kLinha}},
        {"STX no fim da leitura", {QByteArray("ab\x02"), QByteArray("<") + kLinha.toLatin1() + ":\x03"}, {kLinha}},
        {"cortado por novo início", {QByteArray("\x02<123") + p}, {kLinha}},
        {"sem fim", {QByteArray("\x02<") + QByteArray(300, '1'), p}, {kLinha}},
        {"vazio", {QByteArray("\x02<:\x03")}, {QString()}},
    };
    for (char c : p) casos[1].leituras << QByteArray(1, c);
    for (const Caso& caso : casos) {
        TPacoteLeitorCheque pacotes;
        QStringList lidos;
        for (const QByteArray& b : caso.leituras) lidos << pacotes.adiciona(b);
        EXPECT_EQ(lidos, caso.esperado) << caso.nome;
    }
}

TEST(LeitorCheque, SettingsFromTheWorkstationRowKeepWhatTheyDoNotName) {
    using C = ConfiguracaoPortaLeitor;
    const C padrao;
    EXPECT_EQ(padrao.porta, QStringLiteral("COM2"));
    EXPECT_EQ(padrao.velocidade, 2400);
    EXPECT_EQ(padrao.bitsDados, 7);
    struct Caso {
        QVariant velocidade, dados, parada;
        QString paridade, fluxo;
        int velocidadeEsperada, dadosEsperados;
        C::Parada paradaEsperada;
        C::Paridade paridadeEsperada;
        C::Fluxo fluxoEsperado;
    } casos[] = {
        {57600, 9, 1, "Nenhum", "Nenhum", 2400, 7, C::Parada::Um, C::Paridade::Nenhuma, C::Fluxo::Nenhum},
        {9600, 8, 1.5, "Par", "Hardware", 9600, 8, C::Parada::UmEMeio, C::Paridade::Par, C::Fluxo::Hardware},
        {38400, 5, QStringLiteral("1,5"), "Ímpar", "Software", 38400, 5, C::Parada::UmEMeio, C::Paridade::Impar,
         C::Fluxo::Software},
        {14400, 6, 2, "Marca", "Xon", 14400, 6, C::Parada::Dois, C::Paridade::Marca, C::Fluxo::Nenhum},
        {QVariant(), QVariant(), QVariant(), "Espaço", "", 2400, 7, C::Parada::Dois, C::Paridade::Espaco,
         C::Fluxo::Nenhum},
    };
    for (const Caso& k : casos) {
        const C c =
            AplicaParametroLeitor(padrao, QStringLiteral("COM3"), k.velocidade, k.dados, k.parada, k.paridade, k.fluxo);
        EXPECT_EQ(c.porta, QStringLiteral("COM3"));
        EXPECT_EQ(c.velocidade, k.velocidadeEsperada) << k.velocidade.toString().toStdString();
        EXPECT_EQ(c.bitsDados, k.dadosEsperados);
        EXPECT_EQ(c.parada, k.paradaEsperada) << k.parada.toString().toStdString();
        EXPECT_EQ(c.paridade, k.paridadeEsperada);
        EXPECT_EQ(c.fluxo, k.fluxoEsperado);
    }
    // A rate the row does not name keeps the one set before, not the default.
    C rapida = padrao;
    rapida.velocidade = 19200;
    EXPECT_EQ(AplicaParametroLeitor(rapida, "COM2", 57600, 7, 1, "Nenhum", "Nenhum").velocidade, 19200);
}

TEST(LeitorCheque, PortNamesBecomeDevicesAndNothingOutsideDev) {
    const struct {
        const char* porta;
        const char* dispositivo;
    } casos[] = {
        {"COM1", "/dev/ttyS0"},
        {"com2", "/dev/ttyS1"},
        {"COM10", "/dev/ttyS9"},
        {"ttyUSB0", "/dev/ttyUSB0"},
        {"/dev/ttyACM1", "/dev/ttyACM1"},
        {"/dev/pts/7", "/dev/pts/7"},
        {"COM0", ""},
        {"../etc/passwd", ""},
        {"/dev/../etc/shadow", ""},
        {"/tmp/porta", ""},
        {"pts/.x", ""},
        {"", ""},
        {"ttyS0; rm -rf /", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DispositivoPortaSerial(QString::fromUtf8(c.porta)), QString::fromUtf8(c.dispositivo)) << c.porta;
}

// The reader on a pseudo-terminal: the settings reach the port (an unknown
// rate keeps 2400), packets sent in pieces arrive whole, and a closed port
// reports nothing more.
TEST(LeitorCheque, SerialReaderThroughAPseudoTerminal) {
    ParPseudoTerminal par;
    ASSERT_FALSE(par.secundario.isEmpty());
    TLeitorSerialCheque leitor;
    QSignalSpy pacotes(&leitor, &TLeitorSerialCheque::pacote);
    QSignalSpy abertura(&leitor, &TLeitorSerialCheque::aberturaMudou);
    const ConfiguracaoPortaLeitor c = AplicaParametroLeitor(ConfiguracaoPortaLeitor{}, par.secundario, 57600, 8, 2,
                                                            QStringLiteral("Par"), QStringLiteral("Nenhum"));
    leitor.abre(c);
    ASSERT_TRUE(leitor.aberto());
    EXPECT_EQ(leitor.dispositivo(), par.secundario);
    ASSERT_EQ(abertura.size(), 1);
    EXPECT_TRUE(abertura[0][0].toBool());

    const int fd = ::open(par.secundario.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(fd, &t), 0);
    ::close(fd);
    // A pseudo-terminal always keeps eight bits without parity; the rate and
    // the stop bits are what it keeps of the settings.
    EXPECT_EQ(::cfgetispeed(&t), speed_t(B2400));
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B2400));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_iflag & IXON);

    par.envia(QByteArray("\x02<") + kGrupo1.toLatin1() + "<" + kGrupo2.left(4).toLatin1());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(pacotes.size(), 0);
    par.envia(kGrupo2.mid(4).toLatin1() + ">" + kGrupo3.toLatin1() + ":\x03");
    ASSERT_TRUE(esperaAte([&] { return pacotes.size() == 1; }));
    EXPECT_EQ(SeparaLinhaCheque(pacotes[0][0].toString()).codigoBarra, kLinha);

    leitor.fecha();
    EXPECT_FALSE(leitor.aberto());
    ASSERT_EQ(abertura.size(), 2);
    EXPECT_FALSE(abertura[1][0].toBool());

    // The unsupported rate, a bad name and a missing device are refused with their reason.
    for (const auto& [porta, velocidade] : {std::pair{par.secundario, 14400}, std::pair{QStringLiteral("../x"), 2400},
                                            std::pair{QStringLiteral("/dev/ttyNaoExiste9"), 2400}}) {
        ConfiguracaoPortaLeitor r;
        r.porta = porta;
        r.velocidade = velocidade;
        EXPECT_THROW(leitor.abre(r), Exception) << porta.toStdString();
        EXPECT_FALSE(leitor.aberto());
    }
}
