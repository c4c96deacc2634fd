#pragma once
#include "frame/C_DetailGrid2.h"

#include <QPointer>

namespace zelta {

// The load-detail editor ("Detalhes Romaneio") that the billing window opens
// on its current load. The editor lives in the shipping library, which builds
// on billing; it registers its maker here so that billing only needs this.
using CriaDetalheRomaneio = TF_DetailGrid2* (*)();
void RegistraDetalheRomaneio(CriaDetalheRomaneio cria);
// A new editor as an application form; throws when none is registered.
TF_DetailGrid2* NovoDetalheRomaneio();

// The editor while it is open (the billing window's load rules look at it).
extern QPointer<TF_DetailGrid2> F_Faturamento_Detalhe_Romaneio;

} // namespace zelta
