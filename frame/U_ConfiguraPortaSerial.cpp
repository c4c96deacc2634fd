#include "frame/U_ConfiguraPortaSerial.h"

#include <QComboBox>
#include <QFormLayout>
#include <QWidget>

#include <algorithm>

namespace zelta {

const QStringList& VelocidadesPortaSerial() {
    static const QStringList l = {QStringLiteral("2400"),  QStringLiteral("4800"),  QStringLiteral("9600"),
                                  QStringLiteral("14400"), QStringLiteral("19200"), QStringLiteral("38400")};
    return l;
}

const QStringList& ParadasPortaSerial() {
    static const QStringList l = {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")};
    return l;
}

const QStringList& ParidadesPortaSerial() {
    static const QStringList l = {QStringLiteral("Nenhum"), QStringLiteral("Par"), QStringLiteral("Ímpar"),
                                  QStringLiteral("Marca"), QStringLiteral("Espaço")};
    return l;
}

const QStringList& FluxosPortaSerial() {
    static const QStringList l = {QStringLiteral("Nenhum"), QStringLiteral("Hardware"), QStringLiteral("Software")};
    return l;
}

TF_ConfiguraPortaSerial::TF_ConfiguraPortaSerial(const ConfiguracaoPortaSerial& atual, const QString& titulo,
                                                 QWidget* owner)
    : TFilter(owner) {
    setObjectName(QStringLiteral("F_ConfiguraPortaSerial"));
    setCaption(titulo);
    resize(320, 240);
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    auto combo = [&](const char* nome, const char* rotulo, const QStringList& itens, const QString& atualTexto,
                     bool editavel) {
        auto* c = new QComboBox(painel);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        c->setEditable(editavel);
        if (editavel)
            c->setEditText(atualTexto);
        else
            c->setCurrentIndex(std::max(0, int(itens.indexOf(atualTexto))));
        f->addRow(QString::fromUtf8(rotulo), c);
        return c;
    };
    QStringList portas;
    for (int i = 1; i <= 8; ++i) portas << QStringLiteral("COM%1").arg(i);
    cbPorta = combo("cbPorta", "Porta", portas, atual.porta, true);
    cbVelocidade =
        combo("cbVelocidade", "Bits por segundo", VelocidadesPortaSerial(), QString::number(atual.velocidade), false);
    cbBitsDados = combo("cbBitsDados", "Bits de dados",
                        {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                        QString::number(atual.bitsDados), false);
    cbParada =
        combo("cbParada", "Bits de parada", ParadasPortaSerial(), ParadasPortaSerial().at(int(atual.parada)), false);
    cbParidade =
        combo("cbParidade", "Paridade", ParidadesPortaSerial(), ParidadesPortaSerial().at(int(atual.paridade)), false);
    cbFluxo =
        combo("cbFluxo", "Controle de fluxo", FluxosPortaSerial(), FluxosPortaSerial().at(int(atual.fluxo)), false);
    ClientLayout()->addWidget(painel, 1);
    fireCreate();
}

void TF_ConfiguraPortaSerial::B_OKClick(QObject* sender) {
    aceito = true;
    TFilter::B_OKClick(sender);
}

ConfiguracaoPortaSerial TF_ConfiguraPortaSerial::configuracaoPorta() const {
    ConfiguracaoPortaSerial c;
    c.porta = cbPorta->currentText().trimmed();
    c.velocidade = cbVelocidade->currentText().toInt();
    c.bitsDados = cbBitsDados->currentText().toInt();
    c.parada = ConfiguracaoPortaSerial::Parada(cbParada->currentIndex());
    c.paridade = ConfiguracaoPortaSerial::Paridade(cbParidade->currentIndex());
    c.fluxo = ConfiguracaoPortaSerial::Fluxo(cbFluxo->currentIndex());
    return c;
}

} // namespace zelta
