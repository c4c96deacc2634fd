/*
 * Keeps a single maker function, replaced by each registration, and calls it anew for every editor
 * requested.
 */
#include "billing/U_Faturamento_DetalheRomaneio.h"
#include "billing/GanchosFaturamento.h"

#include "platform/core/Exception.h"
#include "platform/ui/Application.h"

namespace zelta {

QPointer<TF_DetailGrid2> F_Faturamento_Detalhe_Romaneio;

namespace {
CriaDetalheRomaneio criaDetalhe = nullptr;
}

void RegistraDetalheRomaneio(CriaDetalheRomaneio cria) { criaDetalhe = cria; }
bool DetalheRomaneioInstalado() { return static_cast<bool>(criaDetalhe); }

TF_DetailGrid2* NovoDetalheRomaneio() {
    // Without this check an unregistered maker would mean a call through a null pointer.
    if (!criaDetalhe) throw Exception(QStringLiteral("Operação não disponível: detalhes do romaneio."));
    TF_DetailGrid2* form = criaDetalhe();
    return form;
}

} // namespace zelta
