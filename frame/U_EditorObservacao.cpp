#include "frame/U_EditorObservacao.h"

#include <utility>

namespace zelta {

namespace {

TEditorObservacaoEdoc& registrado() {
    static TEditorObservacaoEdoc editor;
    return editor;
}

} // namespace

TEditorObservacaoEdoc RegistraEditorObservacaoEdoc(TEditorObservacaoEdoc editor) {
    return std::exchange(registrado(), std::move(editor));
}

const TEditorObservacaoEdoc& EditorObservacaoEdoc() { return registrado(); }

} // namespace zelta
