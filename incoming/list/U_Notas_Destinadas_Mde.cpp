#include "incoming/list/U_Notas_Destinadas_Mde.h"

#include <QFormLayout>

namespace zelta {

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(QWidget* owner) : TFilter5(owner) {
    setObjectName(QStringLiteral("F_Notas_Destinadas_Mde"));
    setCaption(QStringLiteral("Manifestação do Destinatário"));
    SpeedButton2->setCaption(QStringLiteral("Envia"));

    auto* corpo = new QWidget(this);
    auto* form = new QFormLayout(corpo);
    Memo1 = new QPlainTextEdit(corpo);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    cxDataEvento = new QDateTimeEdit(QDateTime::currentDateTime(), corpo);
    cxDataEvento->setObjectName(QStringLiteral("cxDataEvento"));
    cxDataEvento->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    edFuso = new QLineEdit(QStringLiteral("-03:00"), corpo);
    edFuso->setObjectName(QStringLiteral("edFuso"));
    ComboBox1 = new QComboBox(corpo);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Conhecimento da Operação"), QStringLiteral("Confirmação da Operação"),
                         QStringLiteral("Desconhecimento da Operação"), QStringLiteral("Operação não realizada"),
                         QStringLiteral("Desacordo")});
    ComboBox1->setCurrentIndex(0);
    Memo2 = new QPlainTextEdit(corpo);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    form->addRow(QStringLiteral("Chaves de Acesso"), Memo1);
    form->addRow(QStringLiteral("Data do Evento"), cxDataEvento);
    form->addRow(QStringLiteral("Fuso Horário"), edFuso);
    form->addRow(QStringLiteral("Evento"), ComboBox1);
    form->addRow(QStringLiteral("Justificativa"), Memo2);
    ClientLayout()->addWidget(corpo, 1);
    resize(560, 420);
    fireCreate();
}

} // namespace zelta
