#pragma once

// "Observações" of the manager window's load and purchase-order pages: the
// observation text of the first selected note, edited in TF_eDocObservacao.
namespace zelta {

class TF_eDoc;
namespace db {
class Query;
}

// Refuses (warning, silent abort) an empty selection, and one holding a note
// not in typing while none is cancelled.
void verificaSelecaoObservacoes(db::Query& selecao);
void observacoes(TF_eDoc& janela);

void InstalaObservacoes(TF_eDoc& janela);

} // namespace zelta
