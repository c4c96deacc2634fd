#pragma once
#include <QString>

namespace zelta {

namespace db {
class Query;
}
class TF_eDoc;

// Whether the selection's billing may be undone: every document in typing,
// or an invoice of an order billed in advance, a third party's imported CT-e
// or a redelivery. Warns (by page) and answers false otherwise or when
// nothing is selected.
bool verificaSelecaoFaturamento(TF_eDoc& janela, db::Query& selecao);

// "Desfazer Faturamento" of the load page: after the check and the questions,
// each ticked order of the load is undone in its own transaction (the server
// package, its invoice's retained ICMS-ST rows, then the reclassification
// withdrawn at the webhooks API). The first failure rolls back its order only
// and is raised; the orders undone before it stay undone.
void desfazerFaturamentoRomaneio(TF_eDoc& janela, db::Query& selecao);

// Withdraws (operation "D") or posts a load's reclassification at the
// webhooks API when the load has lot items of EFD-typed materials and the
// resource is enabled; any failure is raised as "Erro ao comunicar com o WebHooks \r" + its message.
void enviarReclassificacaoWebhook(const QString& romaneio, const QString& operacao);

// Deletes an outgoing invoice's retained ICMS-ST control rows, in the caller's transaction.
void excluirControleICMSSTRetido(double notaSaida);

// Installs the load page's "Desfazer Faturamento".
void InstalaDesfazerFaturamento(TF_eDoc& janela);

} // namespace zelta
