#pragma once
#include <QString>
#include <QVariant>

// The checks both incoming-invoice families make before a note is closed or
// reopened: a finished stock inventory that already fixed the stock the note
// moves, and a closed tax assessment of its entry date.
namespace zelta::detalhe_entrada {

// The first finished inventory (lowest id) of the note's company holding a
// product of the note's items that blocks `operacao` ("Fechar" or "Reabrir"),
// for a category that does not move stock on entry; null when none does, and
// for any other operation. `somenteContagemProduto` keeps only inventories
// whose operation counts by product (TIPO_OPERACAO "C", neither by address
// nor by pallet).
QVariant InventarioPosterior(const QVariant& nota, const QString& operacao, bool somenteContagemProduto,
                             const QString& banco);

// As above, telling the clerk which inventory blocks the operation; true then.
bool AvisaInventarioPosterior(const QVariant& nota, const QString& operacao, bool somenteContagemProduto,
                              const QString& banco);

// The refusal to reopen a note booked in a closed ICMS/IPI or PIS/COFINS
// assessment of its company whose period holds its entry date; empty when
// neither is closed.
QString MotivoApuracaoFechada(const QVariant& nota, const QString& banco);

// Validates the note on the server; when obligatory divergences are left
// unresolved, tells the clerk they must be resolved first and returns true.
bool RecusaDivergenciaObrigatoria(const QVariant& nota, const QString& banco);

// Stamps the end of the process (now, by this user) on the return batches of
// the note's bulletins, or clears it when `fim` is false.
void MarcaLotesDevolucao(const QVariant& nota, bool fim, const QString& banco);

// Reopening over payable titles that went through financial approval: with
// the payment approval on and a note of origin M, D or R, tells the clerk the
// approval must be cancelled first and returns true, unless the company
// approves at closing, or creators may approve and the user holds an
// approving level of the titles' species.
bool RecusaReaberturaTitulosAprovados(const QVariant& nota, const QVariant& empresa, const QString& origem,
                                      const QString& banco);

} // namespace zelta::detalhe_entrada
