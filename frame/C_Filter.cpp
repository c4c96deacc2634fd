/*
 * Builds a centred window with two buttons whose handlers only close it and set no modal result,
 * so closing alone does not tell OK from Cancel.
 */
#include "frame/C_Filter.h"

#include "platform/ui/Guard.h"

namespace zelta {

TFilter::TFilter(QWidget* owner) : JanelaModelo(owner, FamiliaJanela::Classica) {
    setObjectName(QStringLiteral("Filter"));
    setCaption(QStringLiteral("Filter"));
    setCentered(true);
    setKeyPreview(true);

    B_OK = AdicionaBotao(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = AdicionaBotao(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    // Bound through a virtual method, so an override runs without a new binding.
    ui::bindClick(B_OK, this, &TFilter::B_OKClick);
    ui::bindClick(B_Cancela, this, &TFilter::B_CancelaClick);
}

void TFilter::B_OKClick(QObject*) { close(); }

void TFilter::B_CancelaClick(QObject*) { close(); }

void TFilter::FormKeyPress(QObject*, QChar& key) { enterKey(key, regra_enter::MemoNovaLinha); }

} // namespace zelta
