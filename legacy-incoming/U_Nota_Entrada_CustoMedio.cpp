// The earlier list's part in an XML import of the first generation: once the
// import has committed, the new invoice's items get their unit costs again
// through the earlier detail and item windows, the list standing on it.
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"

namespace zelta {

void TF_Nota_Entrada::AtualizaCustoMedioNotaImportada(double sequencial, QObject* importacao) {
    RecalculaCustosNota(sequencial,
                        [importacao](TF_Nota_Entrada_Detalhe_Item& item) { item.AtualizarCustoMedioItemDePara(importacao); });
}

bool TF_Nota_Entrada::RecalculaCustosNota(double sequencial,
                                          const std::function<void(TF_Nota_Entrada_Detalhe_Item&)>& recalcula) {
    TF_Nota_Entrada_Detalhe* det = detalhe();
    TF_Nota_Entrada_Detalhe_Item* item = det ? det->itemForm() : nullptr;
    if (!item) return false;
    // The item form takes the invoice's totals from the list's current row:
    // the list shows the new invoice alone, whatever the clerk had filtered.
    Q_Nota_Entrada.close();
    Q_Nota_Entrada.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(0);
    for (const char* p : {"ABERTA", "DIVERGENTE", "ADVERTENCIA", "CANCELADA", "DENEGADA", "FECHADA"})
        Q_Nota_Entrada.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    Q_Nota_Entrada.paramByName(QStringLiteral("CHAVE")).setAsFloat(sequencial);
    Q_Nota_Entrada.open();
    if (!Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), sequencial)) return false;
    db::Query& itens = det->Q_Item_Entrada;
    itens.close();
    itens.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(sequencial);
    itens.open();
    det->solicita_boletim_ocorrencia = 0;
    if (itens.isEmpty()) return true;
    try {
        for (itens.first(); !itens.eof(); itens.next()) {
            item->MainTable = &itens;
            det->MainTable = &Q_Nota_Entrada;
            itens.edit();
            recalcula(*item);
            itens.post();
        }
        // The item query keeps its changes until applied: the costs must reach the rows.
        if (itens.cachedUpdates()) {
            itens.applyUpdates();
            itens.commitUpdates();
        }
    } catch (...) {
        // A refused item leaves nothing pending for the clerk's next change.
        if (itens.state() != db::State::Browse) itens.cancel();
        if (itens.cachedUpdates()) itens.cancelUpdates();
        throw;
    }
    return true;
}

} // namespace zelta
