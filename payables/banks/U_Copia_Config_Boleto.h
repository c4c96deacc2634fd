#pragma once
#include "frame/C_Filter.h"

#include <QVariant>

class QLabel;
class QLineEdit;

namespace zelta::ui {
class SpeedButton;
}

namespace zelta {

// "Copiar Configuração do Boleto de um Banco para Outro": copies one barcode
// layout type with its fields to another bank, in one transaction that is
// rolled back, with its message, when any part fails. The copy is never the
// destination's default type. OK closes the dialog in every case.
class TF_Copia_Config_Boleto : public TFilter {
    Q_OBJECT
public:
    explicit TF_Copia_Config_Boleto(QWidget* owner = nullptr);

    // Set by the caller before showing.
    QVariant codigoBancoOrigem;
    QVariant idTipoCodBarOrigem;

    QLabel *lblBancoOrigem = nullptr, *lblTipoCodBarOrigem = nullptr, *lblBancoDestino = nullptr;
    QLineEdit* edtBanco = nullptr;
    ui::SpeedButton* b_banco = nullptr;

    void b_bancoClick();
    void edtBancoExit();
    void edtBancoKeyDown(int& key, Qt::KeyboardModifiers shift);
    void B_OKClick(QObject* sender) override;

    // Copies the origin type to bank `destino` in one transaction; throws what failed.
    static void CopiaTipo(const QVariant& idTipoOrigem, const QVariant& destino);
};

} // namespace zelta
