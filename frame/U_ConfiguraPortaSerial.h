#pragma once
// A serial device's port settings and the dialog a clerk changes them in
// (the barcode and cheque readers').
#include "frame/C_Filter.h"

#include <QString>
#include <QStringList>

class QComboBox;

namespace zelta {

struct ConfiguracaoPortaSerial {
    enum class Parada { Um, UmEMeio, Dois };
    enum class Paridade { Nenhuma, Par, Impar, Marca, Espaco };
    enum class Fluxo { Nenhum, Hardware, Software };
    QString porta = QStringLiteral("COM2");
    int velocidade = 9600;
    int bitsDados = 8;
    Parada parada = Parada::Um;
    Paridade paridade = Paridade::Nenhuma;
    Fluxo fluxo = Fluxo::Nenhum;
    bool operator==(const ConfiguracaoPortaSerial&) const = default;
};

// The speeds a port may take and the captions of stop bits, parity and flow
// control, in the order of their enums.
const QStringList& VelocidadesPortaSerial();
const QStringList& ParadasPortaSerial();
const QStringList& ParidadesPortaSerial();
const QStringList& FluxosPortaSerial();

// The port's settings, for the caller to apply when accepted.
class TF_ConfiguraPortaSerial : public TFilter {
    Q_OBJECT
public:
    TF_ConfiguraPortaSerial(const ConfiguracaoPortaSerial& atual, const QString& titulo, QWidget* owner = nullptr);
    ConfiguracaoPortaSerial configuracaoPorta() const;
    void B_OKClick(QObject* sender) override;
    // OK pressed: the settings chosen apply.
    bool aceito = false;

    QComboBox *cbPorta = nullptr, *cbVelocidade = nullptr, *cbBitsDados = nullptr, *cbParada = nullptr,
              *cbParidade = nullptr, *cbFluxo = nullptr;
};

} // namespace zelta
