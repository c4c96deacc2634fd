#pragma once
#include "edoc/U_eDoc.h"

// The action buttons' routes that no document unit owns: "Inutiliza" on the
// MDF-e page, where the disablement of manifest numbers is still to come.
namespace zelta {

void inutilizarMDFeFacade(TF_eDoc& janela, db::Query& selecao);

void InstalaFacades(TF_eDoc& janela);

} // namespace zelta
