/*
 * Reads lines from a barcode reader on a serial port. AplicaParametrosLeitor turns stored settings
 * into a configuration, CriaPortaLeitor hands out the port object, and its abre() opens the device
 * that DispositivoDaPorta finds for the configured name. Incoming bytes are gathered until CR LF
 * ends a line; each whole line leaves as a `pacote` signal, while `conexao` tells of opening and
 * closing. A factory set before CriaPortaLeitor is called takes the place of the serial port.
 */
#include "payables/paymentmode/U_LeitorCodBar.h"

#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QWidget>

namespace zelta {

namespace {

// Null becomes empty text, and trimming lets a blank-padded column match the fixed words it is
// compared with.
QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// The reader on a serial port of the workstation.
class PortaSerial : public PortaLeitor {
public:
    PortaSerial() {
        QObject::connect(&porta_, &QSerialPort::readyRead, this, [this] {
            // One readyRead may bring half a line or several lines; the separator keeps the
            // unfinished rest for the next read.
            for (const QString& linha : separador_.recebe(porta_.readAll())) Q_EMIT pacote(linha);
        });
        // A reader unplugged: the port is closed and the lights go out.
        QObject::connect(&porta_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if (e == QSerialPort::ResourceError && porta_.isOpen()) fecha();
        });
    }
    void abre(const ConfiguracaoLeitor& c) override {
        // open() fails on a port that is already open, so a change of settings closes it first.
        // Listeners then get conexao(false) before conexao(true).
        fecha();
        porta_.setPortName(DispositivoDaPorta(c.porta));
        porta_.setBaudRate(c.velocidade);
        // The cast relies on a count from 5 to 8, the values QSerialPort::DataBits has;
        // AplicaParametrosLeitor lets no other count in.
        porta_.setDataBits(QSerialPort::DataBits(c.bitsDados));
        porta_.setStopBits(c.parada == ConfiguracaoLeitor::Parada::Um        ? QSerialPort::OneStop
                           : c.parada == ConfiguracaoLeitor::Parada::UmEMeio ? QSerialPort::OneAndHalfStop
                                                                             : QSerialPort::TwoStop);
        switch (c.paridade) {
        case ConfiguracaoLeitor::Paridade::Nenhuma:
            porta_.setParity(QSerialPort::NoParity);
            break;
        case ConfiguracaoLeitor::Paridade::Par:
            porta_.setParity(QSerialPort::EvenParity);
            break;
        case ConfiguracaoLeitor::Paridade::Impar:
            porta_.setParity(QSerialPort::OddParity);
            break;
        case ConfiguracaoLeitor::Paridade::Marca:
            porta_.setParity(QSerialPort::MarkParity);
            break;
        case ConfiguracaoLeitor::Paridade::Espaco:
            porta_.setParity(QSerialPort::SpaceParity);
            break;
        }
        porta_.setFlowControl(c.fluxo == ConfiguracaoLeitor::Fluxo::Hardware   ? QSerialPort::HardwareControl
                              : c.fluxo == ConfiguracaoLeitor::Fluxo::Software ? QSerialPort::SoftwareControl
                                                                               : QSerialPort::NoFlowControl);
        if (!porta_.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("%1: %2").arg(porta_.portName(), porta_.errorString()));
        // Half a line left from the former connection must not be joined to the first line of this
        // one.
        separador_ = SeparadorPacotes();
        Q_EMIT conexao(true);
    }
    void fecha() override {
        // A call on a closed port does nothing, so conexao(false) is told once for each
        // connection.
        if (!porta_.isOpen()) return;
        porta_.close();
        Q_EMIT conexao(false);
    }
    bool conectada() const override { return porta_.isOpen(); }

private:
    QSerialPort porta_;
    SeparadorPacotes separador_;
};

FabricaPortaLeitor& Fabrica() {
    // Built on first use, so a factory can be set at any moment of program start without depending
    // on the order of static objects.
    static FabricaPortaLeitor f;
    return f;
}

} // namespace

void AplicaParametrosLeitor(ConfiguracaoLeitor& c, const ParametrosLeitor& p) {
    // Unlike the speed, the port name is replaced even when the column is empty.
    c.porta = Texto(p.porta);
    if (const QString v = Texto(p.velocidade); VelocidadesPortaSerial().contains(v)) c.velocidade = v.toInt();
    // toInt() gives 0 for empty or non-numeric text, which falls outside the range and keeps the
    // current count.
    if (const int bits = Texto(p.bitsDados).toInt(); bits >= 5 && bits <= 8) c.bitsDados = bits;
    const QString parada = Texto(p.parada).replace(u',', u'.');
    // A null column reads as empty text and so ends in the last branch: two stop bits here, space
    // parity below.
    c.parada = parada == QLatin1String("1")     ? ConfiguracaoLeitor::Parada::Um
               : parada == QLatin1String("1.5") ? ConfiguracaoLeitor::Parada::UmEMeio
                                                : ConfiguracaoLeitor::Parada::Dois;
    const QString paridade = Texto(p.paridade);
    c.paridade = paridade == QLatin1String("Nenhum")   ? ConfiguracaoLeitor::Paridade::Nenhuma
                 : paridade == QLatin1String("Par")    ? ConfiguracaoLeitor::Paridade::Par
                 : paridade == QStringLiteral("Ímpar") ? ConfiguracaoLeitor::Paridade::Impar
                 : paridade == QLatin1String("Marca")  ? ConfiguracaoLeitor::Paridade::Marca
                                                       : ConfiguracaoLeitor::Paridade::Espaco;
    const QString fluxo = Texto(p.fluxo);
    if (fluxo == QLatin1String("Nenhum"))
        c.fluxo = ConfiguracaoLeitor::Fluxo::Nenhum;
    else if (fluxo == QLatin1String("Hardware"))
        c.fluxo = ConfiguracaoLeitor::Fluxo::Hardware;
    else if (fluxo == QLatin1String("Software"))
        c.fluxo = ConfiguracaoLeitor::Fluxo::Software;
}

QStringList SeparadorPacotes::recebe(const QByteArray& dados) {
    resto_ += dados;
    QStringList linhas;
    // When "789" arrives and then "12" CR LF "34", the second call returns "78912" and "34" waits
    // for its own line end.
    for (qsizetype fim = resto_.indexOf("\r\n"); fim >= 0; fim = resto_.indexOf("\r\n")) {
        linhas << QString::fromLatin1(resto_.left(fim));
        resto_.remove(0, fim + 2);
    }
    // A reader that never ends its line would fill the memory: one barcode is far shorter.
    if (resto_.size() > 4096) resto_.clear();
    return linhas;
}

std::unique_ptr<PortaLeitor> CriaPortaLeitor() {
    if (Fabrica()) return Fabrica()();
    return std::make_unique<PortaSerial>();
}

// Setting an empty function brings the serial port back, since CriaPortaLeitor tests the factory
// before calling it.
void DefineFabricaPortaLeitor(FabricaPortaLeitor fabrica) { Fabrica() = std::move(fabrica); }

QString DispositivoDaPorta(const QString& porta) {
    const QString nome = porta.trimmed();
    try {
        core::UserSettings s;
        if (s.openKey(QStringLiteral("\\Software\\Quorvane\\ZELTA\\PortasSeriais"), false) && s.valueExists(nome)) {
            const QString dispositivo = s.readString(nome).trimmed();
            // A blank setting counts as none and falls through to the usual device.
            if (!dispositivo.isEmpty()) return dispositivo;
        }
    } catch (const Exception&) {
        // A name the store refuses has no setting: the usual device serves.
    }
    // Takes COM1 to COM99 in any letter case: COM2 becomes /dev/ttyS1. COM0 and COM01 do not match
    // and are returned as they are, like a full device path.
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]?)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = com.match(nome); m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return nome;
}

TF_ConfiguraLeitor::TF_ConfiguraLeitor(const ConfiguracaoLeitor& atual, QWidget* owner)
    : TF_ConfiguraPortaSerial(atual, QStringLiteral("Leitor CodBar"), owner) {
    setObjectName(QStringLiteral("F_ConfiguraLeitor"));
}

} // namespace zelta
