// Invoice-level checks of the incoming-invoice detail: closed tax periods
// before a reopening, the due-date buttons of expense contracts and the start
// of the new financial return rule.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/detail/FechamentoNotaEntrada.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

bool TF_Nota_Entrada_Detalhe_Novo::ApuracaoFechada(double notaEntrada) {
    const QString texto = detalhe_entrada::MotivoApuracaoFechada(notaEntrada, DataBaseName());
    if (texto.isEmpty()) return false;
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    return true;
}

void TF_Nota_Entrada_Detalhe_Novo::controlaBotoesTitulosPagar() {
    if (!b_add_vencimento) return;
    if (vObrigatorioTituloPagar == 2) {
        for (ui::SpeedButton* b : {b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento}) b->setEnabled(false);
        return;
    }
    if (contrato_despesa != 1) return;
    // An expense contract's titles come from the contract: they are only adjusted.
    const bool temTitulos = Q_Titulo_Pagar.active() && !Q_Titulo_Pagar.isEmpty();
    b_add_vencimento->setEnabled(false);
    b_exclui_vencimento->setEnabled(false);
    b_modifica_vencimento->setEnabled(temTitulos && v_credito_icms_ativo_permanente == 0);
}

bool TF_Nota_Entrada_Detalhe_Novo::VerificaNovaDevolucaoFinanceira() {
    const QVariant inicio = LeConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    if (inicio.isNull()) return false;
    const QDate entrada = DBDateEdit1->date();
    return entrada.isValid() && entrada >= inicio.toDate();
}

} // namespace zelta
