#pragma once
// "Motivo Cancelamento Carga MultiCTe": the reason a clerk gives for
// withdrawing a load from the partner. The caller reads the memo's text
// after a confirmed close.
#include "frame/C_Form5.h"

class QLabel;
class QPlainTextEdit;

namespace zelta {

class TF_MultiCTeMotivoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MultiCTeMotivoCancelamento(QWidget* owner = nullptr);

    ui::SpeedButton* B_Confirmar = nullptr;
    QLabel* lblMotivo = nullptr;
    QPlainTextEdit* edtMotivo = nullptr;

    void FormShow(QObject* sender) override;
    void B_ConfirmarClick(QObject* sender);
    void B_SairClick(QObject* sender) override;

    // The memo's whole text as the partner receives it: every line ends with
    // carriage return and line feed, the last one too.
    QString Motivo() const;
    // The least number of characters a reason must have, line breaks counted.
    static constexpr int kMinimoCaracteres = 20;
};

} // namespace zelta
