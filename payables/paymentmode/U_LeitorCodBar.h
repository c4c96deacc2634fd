#pragma once
// The serial barcode reader of the payment-mode window: its port settings
// (from the workstation's settings row), the lines it sends, and the port it
// is read through. Tests replace the port with their own.
#include "frame/U_ConfiguraPortaSerial.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace zelta {

// The reader as installed: COM2 at 9600 baud, 8 data bits, no parity, one
// stop bit, RTS/CTS handshake.
struct ConfiguracaoLeitor : ConfiguracaoPortaSerial {
    ConfiguracaoLeitor() { fluxo = Fluxo::Hardware; }
    ConfiguracaoLeitor(const ConfiguracaoPortaSerial& c) : ConfiguracaoPortaSerial(c) {}
};

// The reader columns of a ZELTA_PCP.PARAMETRO_BALANCA row.
struct ParametrosLeitor {
    QVariant porta, velocidade, bitsDados, parada, paridade, fluxo;
};

// The row's settings over `c`: a speed, data-bit count or flow control the
// port does not know keeps the current one; stop bits "1", "1.5" (or "1,5"),
// anything else two; parity "Nenhum", "Par", "Ímpar", "Marca", anything else space.
void AplicaParametrosLeitor(ConfiguracaoLeitor& c, const ParametrosLeitor& p);

// The reader's lines out of the bytes it sends: each ends with CR LF; the
// text before the end of a line waits for the rest.
class SeparadorPacotes {
public:
    QStringList recebe(const QByteArray& dados);

private:
    QByteArray resto_;
};

// The port the reader is read through. A line read is one `pacote`; the
// connection's changes are told by `conexao`.
class PortaLeitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Opens with these settings; throws zelta::Exception when the port cannot be opened.
    virtual void abre(const ConfiguracaoLeitor& c) = 0;
    virtual void fecha() = 0;
    virtual bool conectada() const = 0;

Q_SIGNALS:
    void pacote(const QString& texto);
    void conexao(bool ligada);
};

using FabricaPortaLeitor = std::function<std::unique_ptr<PortaLeitor>()>;
// The port every new payment-mode window reads through (the serial port unless a test sets its own).
std::unique_ptr<PortaLeitor> CriaPortaLeitor();
void DefineFabricaPortaLeitor(FabricaPortaLeitor fabrica);

// The device of a port name: the workstation setting of that name under
// "\Software\Quorvane\ZELTA\PortasSeriais", else COMn as /dev/ttyS(n-1), else the name itself.
QString DispositivoDaPorta(const QString& porta);

// The reader's port settings, for the window's life only.
class TF_ConfiguraLeitor : public TF_ConfiguraPortaSerial {
    Q_OBJECT
public:
    explicit TF_ConfiguraLeitor(const ConfiguracaoLeitor& atual, QWidget* owner = nullptr);
    ConfiguracaoLeitor configuracao() const { return configuracaoPorta(); }
};

} // namespace zelta
