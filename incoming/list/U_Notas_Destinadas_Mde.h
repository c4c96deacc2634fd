#pragma once
#include "frame/C_Filter5.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zelta {

// "Manifestação do Destinatário": the keys to manifest (one per line, read
// only), the event, its date and zone, and the justification. The caller
// fills the keys, the zone and the event list, shows it modally and on OK
// ("Envia") reads them back.
class TF_Notas_Destinadas_Mde : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Notas_Destinadas_Mde(QWidget* owner = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QDateTimeEdit* cxDataEvento = nullptr;
    QLineEdit* edFuso = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
};

} // namespace zelta
