#pragma once
#include "edoc/U_ManagerLeitura.h"

#include <QString>
#include <functional>

// What the manager pages of the transport documents (CT-e, MDF-e) do alike,
// each page's differences given as data: how a result reads in the log, the
// Resolve of a selection and the XML export of one.
namespace zelta {
class TF_eDoc;
struct TRetornoManager;
} // namespace zelta

namespace zelta::manager {

// How a page's results read in its log: the document's name ("CTe"), the
// emission form whose pending result is the authority's own text ("FS-DA"),
// and the situations besides "A" that read as done ("E": a closed manifest).
struct LeituraRetorno {
    const char* documento;
    const char* formaPendente;
    const char* concluidas = "";
};
// "<doc>: <number> : Resultado: " then the code and text of the reply, in
// red for one pending, typed again or denied, in green for one done; a
// cancelled one, or one pending in `formaPendente`, shows its text alone in green.
void exibeRetorno(TF_eDoc& janela, const LeituraRetorno& leitura, const TRetornoManager& r);

// A page's Resolve, its steps the page's own.
struct Resolve {
    int formaEmissao;                       // the mode in use: 1 is the normal one
    std::function<bool()> valida;           // the selection may be resolved
    std::function<void()> consultaStatus;   // the authority's service status, before the first
    std::function<QList<ItemSelecao>()> itens;
    std::function<void(const ItemSelecao&)> resolve;
    std::function<void()> remarca;          // the selection ticked again in the page's list
    bool remarcaRecusada;                   // also after a refused selection
};
// Only in the normal mode (else told); each document resolved, a blank line
// after each; the selection ticked again however the run ends; a failure is
// logged in red, an abort passes on.
void resolveSelecao(TF_eDoc& janela, const Resolve& r);

// A page's "Exporta XML": the selection's check (`verifica`: false or an abort
// stops), the question, the folder, then `exporta` for each document; done in
// green (after a blank line where `linhaAntes`), a failure logged in red.
void exportaXmlSelecao(TF_eDoc& janela, const std::function<bool()>& verifica,
                       const std::function<QList<ItemSelecao>()>& itens,
                       const std::function<void(const ItemSelecao&, const QString& pasta)>& exporta,
                       bool linhaAntes = false);

} // namespace zelta::manager
