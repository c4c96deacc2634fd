#pragma once
#include "frame/U_ConfiguraPortaSerial.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSocketNotifier;

namespace zelta {

// A cheque's magnetic line taken apart: the reader (or the clerk) gives the
// line with its delimiters, which are dropped before the fields are cut.
struct LinhaCheque {
    QString banco;       // positions 1-3
    QString agencia;     // 4-7
    QString cheque;      // 12-17
    QString conta;       // 24-29
    QString codigoBarra; // the cleaned line, all of it
};
LinhaCheque SeparaLinhaCheque(const QString& texto);

// Splits what the serial reader sends into cheque lines: a packet starts with
// STX "<" and ends with ":" ETX; bytes outside a packet are noise and dropped.
// A packet that never ends is dropped once it passes kTamanhoMaximo bytes, so
// a babbling device cannot grow the buffer without end.
class TPacoteLeitorCheque {
public:
    static constexpr int kTamanhoMaximo = 256;
    // The texts of the packets completed by these bytes, in order (Latin-1).
    QStringList adiciona(const QByteArray& bytes);
    void limpa() { buffer_.clear(); }

private:
    QByteArray buffer_;
};

// The reader's serial settings as the workstation's peripheral row gives
// them; before any: COM2 at 2400 baud, 7 data bits, no parity, one stop bit,
// no flow control.
struct ConfiguracaoPortaLeitor : ConfiguracaoPortaSerial {
    ConfiguracaoPortaLeitor() {
        velocidade = 2400;
        bitsDados = 7;
    }
    ConfiguracaoPortaLeitor(const ConfiguracaoPortaSerial& c) : ConfiguracaoPortaSerial(c) {}
};
// The row's values over the current settings: an unknown rate, data size or
// flow control keeps the current one; unknown stop bits are two, an unknown
// parity is space (the row's columns PORTA_LEITOR, BITS_SEGUNDOS_LEITOR,
// BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR).
ConfiguracaoPortaLeitor AplicaParametroLeitor(ConfiguracaoPortaLeitor atual, const QVariant& porta,
                                              const QVariant& velocidade, const QVariant& bitsDados,
                                              const QVariant& parada, const QVariant& paridade, const QVariant& fluxo);

// The device of a configured port: "COM1" is the first serial port
// (/dev/ttyS0), a bare name lives under /dev, a /dev/ path stands. Anything
// else (a relative climb, another folder) gives an empty name and is not opened.
QString DispositivoPortaSerial(const QString& porta);

// The serial cheque reader: opens the device with the settings and reports
// each packet's text on the thread that opened it.
class TLeitorSerialCheque : public QObject {
    Q_OBJECT
public:
    explicit TLeitorSerialCheque(QObject* parent = nullptr);
    ~TLeitorSerialCheque() override;

    // Throws Exception with the reason when the port cannot be opened
    // or does not take the settings.
    void abre(const ConfiguracaoPortaLeitor& configuracao);
    // The settings of the last opening (the defaults before any).
    const ConfiguracaoPortaLeitor& configuracao() const { return configuracao_; }
    void fecha();
    bool aberto() const { return fd_ >= 0; }
    QString dispositivo() const { return dispositivo_; }

signals:
    void pacote(const QString& texto);
    void aberturaMudou(bool aberto);

private:
    void le();

    int fd_ = -1;
    QString dispositivo_;
    ConfiguracaoPortaLeitor configuracao_;
    QSocketNotifier* notificador_ = nullptr;
    TPacoteLeitorCheque pacotes_;
};

} // namespace zelta
