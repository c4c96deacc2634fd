#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace zelta {

namespace db {
class Query;
}
class IImplementsEdoc;

// The observation editor of the fiscal-document manager, which belongs to the
// stand-alone invoices: the manager reaches it through this registration
// because not every library that carries the manager links those invoices.
//
// `observacoes` is open on one document's observation (field OBSERVACOES,
// with cached updates through its update object); the editor saves it there.
// `situacao` is the document's situation letter and `tipo` the observation's
// kind ("ne", "ns", "ct" or "mdf").
using TEditorObservacaoEdoc = std::function<void(QWidget* dono, const QString& situacao, const QString& tipo,
                                                 db::Query& observacoes, IImplementsEdoc* tela)>;

// Installs the editor (an empty one removes it) and returns the previous one.
TEditorObservacaoEdoc RegistraEditorObservacaoEdoc(TEditorObservacaoEdoc editor);
// The installed editor; empty while no library part registered one.
const TEditorObservacaoEdoc& EditorObservacaoEdoc();

} // namespace zelta
