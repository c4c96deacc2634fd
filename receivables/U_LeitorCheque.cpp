#include "receivables/U_LeitorCheque.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"

#include <QRegularExpression>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace zelta {

LinhaCheque SeparaLinhaCheque(const QString& texto) {
    LinhaCheque linha;
    linha.codigoBarra = RemoveCaracteresInvalidos(texto);
    linha.banco = linha.codigoBarra.mid(0, 3);
    linha.agencia = linha.codigoBarra.mid(3, 4);
    linha.cheque = linha.codigoBarra.mid(11, 6);
    linha.conta = linha.codigoBarra.mid(23, 6);
    return linha;
}

QStringList TPacoteLeitorCheque::adiciona(const QByteArray& bytes) {
    static const QByteArray inicio("\x02<", 2);
    static const QByteArray fim(":\x03", 2);
    QStringList textos;
    buffer_ += bytes;
    for (;;) {
        const qsizetype i = buffer_.indexOf(inicio);
        if (i < 0) {
            // Keep a trailing STX: the "<" may come in the next read.
            buffer_ = buffer_.endsWith('\x02') ? QByteArray(1, '\x02') : QByteArray();
            break;
        }
        buffer_.remove(0, i);
        // A new start inside the packet means the earlier one was cut short.
        const qsizetype f = buffer_.indexOf(fim, inicio.size());
        const qsizetype outro = buffer_.indexOf(inicio, inicio.size());
        if (outro >= 0 && (f < 0 || outro < f)) {
            buffer_.remove(0, outro);
            continue;
        }
        if (f < 0) {
            if (buffer_.size() > kTamanhoMaximo) buffer_.clear();
            break;
        }
        if (f - inicio.size() <= kTamanhoMaximo)
            textos << QString::fromLatin1(buffer_.mid(inicio.size(), f - inicio.size()));
        buffer_.remove(0, f + fim.size());
    }
    return textos;
}

ConfiguracaoPortaLeitor AplicaParametroLeitor(ConfiguracaoPortaLeitor c, const QVariant& porta,
                                              const QVariant& velocidade, const QVariant& bitsDados,
                                              const QVariant& parada, const QVariant& paridade, const QVariant& fluxo) {
    c.porta = porta.toString().trimmed();
    bool ok = false;
    const int v = velocidade.toInt(&ok);
    if (ok && (v == 2400 || v == 4800 || v == 9600 || v == 14400 || v == 19200 || v == 38400)) c.velocidade = v;
    const int d = bitsDados.toInt(&ok);
    if (ok && d >= 5 && d <= 8) c.bitsDados = d;
    const auto p = core::Decimal::tryParse(parada.toString().trimmed());
    c.parada = p && *p == core::Decimal(1)                              ? ConfiguracaoPortaLeitor::Parada::Um
               : p && *p == core::Decimal::parse(QStringLiteral("1.5")) ? ConfiguracaoPortaLeitor::Parada::UmEMeio
                                                                        : ConfiguracaoPortaLeitor::Parada::Dois;
    const QString par = paridade.toString();
    c.paridade = par == QStringLiteral("Nenhum")  ? ConfiguracaoPortaLeitor::Paridade::Nenhuma
                 : par == QStringLiteral("Par")   ? ConfiguracaoPortaLeitor::Paridade::Par
                 : par == QStringLiteral("Ímpar") ? ConfiguracaoPortaLeitor::Paridade::Impar
                 : par == QStringLiteral("Marca") ? ConfiguracaoPortaLeitor::Paridade::Marca
                                                  : ConfiguracaoPortaLeitor::Paridade::Espaco;
    const QString f = fluxo.toString();
    if (f == QStringLiteral("Nenhum"))
        c.fluxo = ConfiguracaoPortaLeitor::Fluxo::Nenhum;
    else if (f == QStringLiteral("Hardware"))
        c.fluxo = ConfiguracaoPortaLeitor::Fluxo::Hardware;
    else if (f == QStringLiteral("Software"))
        c.fluxo = ConfiguracaoPortaLeitor::Fluxo::Software;
    return c;
}

QString DispositivoPortaSerial(const QString& porta) {
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression outroCom(QStringLiteral("^COM[0-9]*$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_]+(/[A-Za-z0-9_:.-]+)*$"));
    const QString p = porta.trimmed();
    if (const auto m = com.match(p); m.hasMatch()) return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (outroCom.match(p).hasMatch()) return {};
    QString resto = p.startsWith(QLatin1String("/dev/")) ? p.mid(5) : p;
    if (!nome.match(resto).hasMatch()) return {};
    for (const QString& parte : resto.split(QLatin1Char('/')))
        if (parte.startsWith(QLatin1Char('.'))) return {};
    return QStringLiteral("/dev/") + resto;
}

namespace {

speed_t velocidadeTermios(int v) {
    switch (v) {
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    default:
        return B0;
    }
}

[[noreturn]] void falhaPorta(const QString& dispositivo, int erro) {
    throw Exception(QStringLiteral("Porta %1: %2").arg(dispositivo, QString::fromLocal8Bit(std::strerror(erro))));
}

} // namespace

TLeitorSerialCheque::TLeitorSerialCheque(QObject* parent) : QObject(parent) {}

TLeitorSerialCheque::~TLeitorSerialCheque() { fecha(); }

void TLeitorSerialCheque::abre(const ConfiguracaoPortaLeitor& c) {
    fecha();
    // Kept even when the port refuses them: the clerk's next settings start from these.
    configuracao_ = c;
    const QString dispositivo = DispositivoPortaSerial(c.porta);
    if (dispositivo.isEmpty()) throw Exception(QStringLiteral("Porta inválida: \"%1\".").arg(c.porta));
    const speed_t velocidade = velocidadeTermios(c.velocidade);
    // The terminal layer has no 14400 rate.
    if (velocidade == B0)
        throw Exception(
            QStringLiteral("Velocidade %1 não suportada pela porta %2.").arg(c.velocidade).arg(dispositivo));
    const QByteArray caminho = dispositivo.toLocal8Bit();
    const int fd = ::open(caminho.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) falhaPorta(dispositivo, errno);
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        const int erro = errno;
        ::close(fd);
        falhaPorta(dispositivo, erro);
    }
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS | CMSPAR);
    t.c_cflag |= c.bitsDados == 5 ? CS5 : c.bitsDados == 6 ? CS6 : c.bitsDados == 7 ? CS7 : CS8;
    // With five data bits the second stop bit is a half one.
    if (c.parada != ConfiguracaoPortaLeitor::Parada::Um) t.c_cflag |= CSTOPB;
    switch (c.paridade) {
    case ConfiguracaoPortaLeitor::Paridade::Nenhuma:
        break;
    case ConfiguracaoPortaLeitor::Paridade::Par:
        t.c_cflag |= PARENB;
        break;
    case ConfiguracaoPortaLeitor::Paridade::Impar:
        t.c_cflag |= PARENB | PARODD;
        break;
    case ConfiguracaoPortaLeitor::Paridade::Marca:
        t.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case ConfiguracaoPortaLeitor::Paridade::Espaco:
        t.c_cflag |= PARENB | CMSPAR;
        break;
    }
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (c.fluxo == ConfiguracaoPortaLeitor::Fluxo::Hardware) t.c_cflag |= CRTSCTS;
    if (c.fluxo == ConfiguracaoPortaLeitor::Fluxo::Software) t.c_iflag |= IXON | IXOFF;
    ::cfsetispeed(&t, velocidade);
    ::cfsetospeed(&t, velocidade);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        const int erro = errno;
        ::close(fd);
        falhaPorta(dispositivo, erro);
    }
    fd_ = fd;
    dispositivo_ = dispositivo;
    pacotes_.limpa();
    notificador_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, [this] { le(); });
    emit aberturaMudou(true);
}

void TLeitorSerialCheque::fecha() {
    if (fd_ < 0) return;
    delete notificador_;
    notificador_ = nullptr;
    ::close(fd_);
    fd_ = -1;
    pacotes_.limpa();
    emit aberturaMudou(false);
}

void TLeitorSerialCheque::le() {
    char bloco[512];
    for (;;) {
        const ssize_t n = ::read(fd_, bloco, sizeof bloco);
        if (n > 0) {
            for (const QString& texto : pacotes_.adiciona(QByteArray(bloco, int(n)))) {
                emit pacote(texto);
                if (fd_ < 0) return; // a receiver closed the port
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN: all read. End of file or an error: the device went away.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) notificador_->setEnabled(false);
        return;
    }
}

} // namespace zelta
