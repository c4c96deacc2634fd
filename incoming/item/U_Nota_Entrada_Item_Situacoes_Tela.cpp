#include "incoming/item/U_Nota_Entrada_Item_Situacoes_Tela.h"

#include "platform/core/Convert.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace zelta::item {

namespace {

void fundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(g, QPalette::Base, cor);
    w->setPalette(p);
}

} // namespace

core::Decimal TCampoImpostoEdit::valor() const {
    if (!edit_) return {};
    if (auto* d = qobject_cast<ui::DBEdit*>(edit_.data()); d && d->field())
        return d->field()->isNull() ? core::Decimal() : d->field()->asDecimal();
    return core::strToDecimalDef(edit_->text().trimmed(), core::Decimal());
}

void TCampoImpostoEdit::zera() {
    if (!edit_) return;
    if (auto* d = qobject_cast<ui::DBEdit*>(edit_.data()); d && d->field()) {
        db::Field* f = d->field();
        const db::DataSet* ds = f->dataSet();
        const bool editando = ds && (ds->state() == db::State::Edit || ds->state() == db::State::Insert);
        // Writing only a real change keeps an untouched row from counting as changed.
        if (editando && (f->isNull() || f->asDecimal() != 0)) f->setAsDecimal(0);
        return;
    }
    edit_->setText(QStringLiteral("0"));
}

void TCampoImpostoEdit::habilita(bool sim) {
    if (!edit_) return;
    edit_->setEnabled(sim);
    fundo(edit_, sim ? ui::colors::clWindow : ui::colors::clMenu);
}

void TCampoImpostoEdit::libera(bool sim) {
    if (!edit_) return;
    if (auto* d = qobject_cast<ui::DBEdit*>(edit_.data()))
        d->setDataReadOnly(!sim);
    else
        edit_->setReadOnly(!sim);
    fundo(edit_, sim ? QColor(kCorLiberadoR, kCorLiberadoG, kCorLiberadoB) : ui::colors::clBtnFace);
    ui::setFontColor(edit_, sim ? QColor(Qt::black) : QColor(128, 128, 128));
}

bool TMarcaCheckBox::marcada() const { return caixa_ && caixa_->isChecked(); }

void TMarcaCheckBox::desmarca() {
    if (caixa_) caixa_->setChecked(false);
}

void TMarcaCheckBox::habilita(bool sim) {
    if (caixa_) caixa_->setEnabled(sim);
}

} // namespace zelta::item
