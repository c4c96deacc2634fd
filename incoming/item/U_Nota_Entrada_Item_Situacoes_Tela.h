#pragma once
#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"

#include <QPointer>

class QAbstractButton;
class QLineEdit;

// The situation checks' screen interface over plain Qt edits and check
// boxes: any item window hands its own controls in through these. A
// data-aware edit is zeroed through its field, so the row follows.
namespace zelta::item {

class TCampoImpostoEdit : public ICampoImposto {
public:
    explicit TCampoImpostoEdit(QLineEdit* edit) : edit_(edit) {}
    core::Decimal valor() const override;
    void zera() override;
    void habilita(bool sim) override;
    void libera(bool sim) override;

private:
    QPointer<QLineEdit> edit_;
};

class TMarcaCheckBox : public IMarcaLiberacao {
public:
    explicit TMarcaCheckBox(QAbstractButton* caixa) : caixa_(caixa) {}
    bool marcada() const override;
    void desmarca() override;
    void habilita(bool sim) override;

private:
    QPointer<QAbstractButton> caixa_;
};

// Light yellow: a value the clerk took into his own hands.
inline constexpr int kCorLiberadoR = 255, kCorLiberadoG = 255, kCorLiberadoB = 174;

} // namespace zelta::item
