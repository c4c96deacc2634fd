#pragma once
#include "platform/ui/Dialogs.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelta::db {
class DataSet;
}

namespace zelta {

// The item-row rules both incoming families run before an item is stored.

// A refusal of an item row: the message and the item column the clerk is
// sent back to (empty: none); each window focuses its own control of it.
struct RecusaItem {
    // How the refusal reaches the clerk: a dialog of its type, the "Atenção"
    // box with the error icon, or nothing more (the check that refused told
    // the clerk itself).
    enum Forma { Dialogo, CaixaAtencao, JaAvisada };
    QString texto;
    QString campo;
    ui::MsgDlgType tipo = ui::mtError;
    Forma forma = Dialogo;
    // An unattended Multi CT-e import records the note as inconsistent instead.
    bool multiCte = true;
    // The name of the check that refused (see VerificacoesItemNota).
    const char* verificacao = nullptr;
};

using ResultadoItem = std::optional<RecusaItem>;

// What the item checks ask of the window they run in. None of it refuses by
// itself: a step that fails says so, and the checks return the refusal.
class JanelaChecagemItem {
public:
    virtual ~JanelaChecagemItem() = default;
    // CIAP instalments and the item's assets; false when the instalments do
    // not agree (the clerk was told).
    virtual bool gravaPatrimonio() = 0;
    // The unit cost again, then the situations with every refresh off.
    virtual void recalcula() = 0;
    // The cost objects agree with the item's value (the clerk is told when not).
    virtual bool rateioConfere() = 0;
    // The row's own completion before it is stored (quantity, lots, assets,
    // ICMS ST, PIS/COFINS), or why it cannot be stored.
    virtual ResultadoItem completaLinha() = 0;
    // The index of the intermediary choice; -1 without an item window.
    virtual int tipoIntermediador() = 0;
};

// The note, the row and the category's switches the checks read.
struct ChecagemItem {
    ChecagemItem(db::DataSet& i, const db::DataSet& n, const QString& b) : item(i), nota(n), banco(b) {}
    db::DataSet& item;
    const db::DataSet& nota;
    QString banco;
    // Where the families differ.
    // The material and the warehouse must be registered ones (the earlier
    // family's list reads only items it can join to both).
    bool exigeCadastros = false;
    // Quantities, prices, discounts and IPI are never negative, nor the
    // discount above 100 % (the unified family).
    bool recusaValoresNegativos = false;
    // The category moves stock, asks for an order or a contract.
    bool exigeQuantidade = false;
    int transferenciaIcms = 0;
    // An unattended Multi CT-e import leaves the CFOP unchecked.
    bool checaCfop = true;
    bool controlePatrimonial = false;
    QString operacaoPatrimonial;
    bool solicitaBoletim = false;
    bool utilizaQuantidadeCaixa = false;
    bool informaQtdeAuxiliar = false;
    bool retornoRemessa = false;
    // Out: the bulletin's reason is a weight loss.
    int quebraPeso = 0;
};

// The category's switches both detail windows keep under the same names.
template <class Detalhe>
void LeChavesCategoria(ChecagemItem& c, const Detalhe& d) {
    c.exigeQuantidade = d.Estoque != 0 || d.obriga_ordem_compra != 0 || d.contrato_despesa != 0;
    c.transferenciaIcms = int(d.NFE_transferenciaICMS);
    c.solicitaBoletim = d.solicita_boletim_ocorrencia == 1;
    c.utilizaQuantidadeCaixa = d.utilizaQuantidadeCaixa == 1;
    c.informaQtdeAuxiliar = d.vInformarQtdeAuxMovEstoque == 1;
    c.retornoRemessa = d.vRealizaApontamentoRetornoNotaRemessa == 1;
}

// One named check of an item row: it lets the row go on (perhaps completing
// it) or returns why it is refused.
struct VerificacaoItem {
    const char* nome;
    ResultadoItem (*verifica)(ChecagemItem&, JanelaChecagemItem&);
    // It judges only what the supplier's document says of the item (asks the
    // window nothing): an import refuses on it before it writes anything.
    bool doDocumento = false;
};

// The checks an item row of either family passes before it is posted, in
// their order: registered material and warehouse, values not negative, quantity, the entry taxes of a Brazilian note and the
// deferral, assets, clearance, cost, import, bulletin, CIAP, the books'
// observation, boxes, warehouse, intermediary, remittance, the ST operation,
// the ICMS situation and the double DIFAL base. A check may rely on what the
// ones before it set; the families differ only in what `ChecagemItem` and
// their window say.
const std::vector<VerificacaoItem>& VerificacoesItemNota();

// Runs the checks in their order and stops at the first refusal, which it
// returns unshown, named after its check. What the checks before it set stays.
ResultadoItem PrimeiraRecusaItem(ChecagemItem& c, JanelaChecagemItem& janela);

// The same, over the checks of the document's own facts only (values not
// negative, a discount that leaves the cost positive): what an import cannot
// book. The rest (entry taxes, CFOP, cost split...) the clerk finishes in the
// detail after the import.
ResultadoItem PrimeiraRecusaItemDocumento(ChecagemItem& c);

// The import declaration of an item of an import category: the first column
// missing, in the declaration's order (customs expenses and IOF may be 0).
ResultadoItem RecusaDadosImportacaoItem(const db::DataSet& item);


// A deferred share only under a situation that defers: elsewhere it would
// cut the ICMS. True when the situation defers.
bool AplicaDiferimentoItem(db::DataSet& item, const QString& banco);

// The ICMS ST of an item row whose category is not refunded the
// substitution: a situation with substitution demands base, rate and value
// and drops the retained ST; without it, the substitution's base, rate and
// reduction are zeroed, and a value needs its format, the format "apurado na
// entrada" its base and rate, either format its retained value. What the rule
// clears stays cleared when it refuses. Reads the situation on `banco`.
std::optional<RecusaItem> AplicaIcmsStItem(db::DataSet& item, const QString& banco);

// PIS and COFINS share the situation; the typed rates are the credit rates
// stored with the item; without a highlighted ICMS the COFINS base is PIS's.
void CompletaPisCofinsItem(db::DataSet& item);

} // namespace zelta
