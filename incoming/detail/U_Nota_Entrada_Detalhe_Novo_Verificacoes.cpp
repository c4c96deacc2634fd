// Invoice-level checks of the incoming-invoice detail: closed tax periods
// before a reopening, the due-date buttons of expense contracts and the start
// of the new financial return rule.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

namespace {

// Items of the invoice booked in a closed assessment of its company whose
// period holds the invoice's entry date, per book.
const char* const kSqlApuracaoFechada = R"(SELECT /*PRG #1754*/
       (SELECT COUNT(*)
          FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_FIS.V_NOTA_ENTRADA_ICMS V, ZELTA_MAT.NOTA_ENTRADA N, ZELTA_FIS.APURACAO_ICMS A
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
           AND V.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA
           AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
           AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA
           AND A.DATA_FECHAMENTO IS NOT NULL
           AND V.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL) APURACAO_ICMS_IPI,
       (SELECT COUNT(*)
          FROM ZELTA_MAT.ITEM_ENTRADA I, ZELTA_FIS.V_NOTA_ENTRADA_PIS_COFINS V, ZELTA_MAT.NOTA_ENTRADA N,
               ZELTA_FIS.APURACAO_PIS_COFINS A
         WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
           AND V.ID_ITEM_NOTA = I.SEQUENCIAL_ITEM_ENTRADA
           AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA
           AND A.CODIGO_EMPRESA = N.CODIGO_EMPRESA
           AND A.DATA_FECHAMENTO IS NOT NULL
           AND V.DATA_ENTRADA BETWEEN A.DATA_INICIAL AND A.DATA_FINAL) APURACAO_PIS_COFINS
  FROM DUAL)";

} // namespace

bool TF_Nota_Entrada_Detalhe_Novo::ApuracaoFechada(double notaEntrada) {
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlApuracaoFechada), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), notaEntrada}});
    const bool icms = q.fieldByName("APURACAO_ICMS_IPI").asInteger() > 0;
    const bool pisCofins = q.fieldByName("APURACAO_PIS_COFINS").asInteger() > 0;
    QString texto;
    if (icms && pisCofins)
        texto = QStringLiteral(
            "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão "
            "fechadas. Por favor, reabra as apurações para prosseguir com a reabertura da Nota!");
    else if (icms)
        texto = QStringLiteral(
            "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, "
            "reabra a apuração para prosseguir com a reabertura da Nota!");
    else if (pisCofins)
        texto = QStringLiteral(
            "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por "
            "favor, reabra a apuração para prosseguir com a reabertura da Nota!");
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
