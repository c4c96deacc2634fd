#pragma once
#include <QString>
#include <QStringList>
#include "integration/rest/Webhooks.API.Reclassificacao.h"

#include <QString>
#include <optional>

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
// each ticked order of the load is undone in its own transaction (the
// reclassification's withdrawal made ready, the server package, its invoice's
// retained ICMS-ST rows). The withdrawal is posted at the webhooks API only
// once that order's undo committed; a post that fails is shown and leaves the
// undo in place. The first failure inside an order rolls back that order only
// and is raised; the orders undone before it stay undone.
void desfazerFaturamentoRomaneio(TF_eDoc& janela, db::Query& selecao);

// A load's reclassification post (operation "D" withdraws it) made ready in
// the caller's transaction: none when the load has no lot items of EFD-typed
// materials or the resource is off. A document that cannot be made is raised
// as "Erro ao comunicar com o WebHooks \r" + its message.
std::optional<TReclassificacao::Envio> preparaReclassificacaoWebhook(const QString& romaneio, const QString& operacao);

// Deletes an outgoing invoice's retained ICMS-ST control rows, in the caller's
// transaction; refused unless it reaches the `lidas` rows the undo read.
void excluirControleICMSSTRetido(double notaSaida, qint64 lidas);

// What an undo order by order stands at when one fails: the orders undone and
// those not (the failed one first), as the clerk reads it. Shared with the CT-e page.
QString relatoDesfazimento(const QStringList& desfeitos, const QStringList& naoDesfeitos,
                           const QString& itens = QStringLiteral("pedido(s)"));

// Installs the load page's "Desfazer Faturamento".
void InstalaDesfazerFaturamento(TF_eDoc& janela);

} // namespace zelta
