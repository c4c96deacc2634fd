// The earlier incoming note's payable titles: which of them the clerk may
// change or delete, the category's rule over the buttons, and the deletion of
// a carrier-instalment note's titles or the unlinking of an advance or
// contract title (one routine with the current family's).
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/Indisponivel.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"

#include <QAction>
#include <QScopeGuard>

namespace zelta {

void TF_Nota_Entrada_Detalhe::ReabreTitulosPagar() {
    Q_Titulo_Pagar.close();
    Q_Titulo_Pagar.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

void TF_Nota_Entrada_Detalhe::Q_Titulo_PagarAfterScroll() {
    if (!b_exclui_vencimento || Situacao() == QLatin1String("F")) return;
    const bool linha = Q_Titulo_Pagar.active() && !Q_Titulo_Pagar.isEmpty();
    const bool livre = linha && v_credito_icms_ativo_permanente == 0;
    // A withheld tax's title follows its tax row.
    const bool imposto = linha && !Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull();
    b_modifica_vencimento->setEnabled(livre);
    Modifica2->setEnabled(livre);
    b_exclui_vencimento->setEnabled(livre && !imposto);
    Exclui2->setEnabled(livre && !imposto);
}

void TF_Nota_Entrada_Detalhe::controlaBotoesTitulosPagar() {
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

void TF_Nota_Entrada_Detalhe::b_exclui_vencimentoClick(QObject*) {
    if (!b_exclui_vencimento->isEnabled() || !Q_Titulo_Pagar.active() || Q_Titulo_Pagar.isEmpty()) return;
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    b_exclui_vencimento->setEnabled(false);
    const auto fim = qScopeGuard([this] {
        ReabreTitulosPagar();
        b_exclui_vencimento->setEnabled(!Q_Titulo_Pagar.isEmpty() && v_credito_icms_ativo_permanente == 0);
    });
    Q_VerificaTransportadora.close();
    Q_VerificaTransportadora.open({{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()},
                                   {QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}});
    if (!Q_VerificaTransportadora.isEmpty() &&
        Q_VerificaTransportadora.fieldByName("GERA_TITULO_FRETE_AUTO").asInteger() != 0) {
        detalhe_entrada::ExcluiTitulosParcelasNota(nota, DataBaseName());
        return;
    }
    const QString origem = Q_Titulo_Pagar.fieldByName("ORIGEM").asString();
    if (origem == QLatin1String("A") || origem == QLatin1String("T")) {
        detalhe_entrada::DesvinculaTituloNota(Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value(),
                                              Q_Titulo_Pagar.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value(), nota,
                                              Q_Titulo_Pagar.fieldByName("CODIGO_FORNECEDOR").value(), DataBaseName());
        return;
    }
    // The note's own titles go through the payable-title windows.
    AvisaIndisponivel(QStringLiteral("A exclusão dos títulos da própria nota ainda não está disponível nesta tela."));
}

} // namespace zelta
