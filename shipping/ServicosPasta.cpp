// What shipping installs when a library carrying it starts: billing's load
// windows, the managers' shipped-box transfer and the check of a load's
// customers at the tax registry.
#include "billing/U_FaturamentoConsultaClienteSefaz.h"
#include "frame/ConsultaClienteSefazRomaneio.h"
#include "frame/ServicosPastas.h"
#include "shipping/U_ExportacaoProdutosExpedidos.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

namespace zelta {

namespace {

void RegistraConsultaClienteSefazDoRomaneio() {
    RegistraConsultaClienteSefazRomaneio(
        [](QWidget* owner) -> ui::Form* { return new TF_ExpedicaoNovoConsultaClienteSefaz(owner); });
}

const RegistroBiblioteca kInstala[] = {
    {"janelas do romaneio no faturamento", &RegistraDetalheRomaneioShipping},
    {"transferência da expedição entre pedidos", &RegistraTransferenciaExpedicaoShipping},
    {"consulta de cadastro dos clientes do romaneio", &RegistraConsultaClienteSefazDoRomaneio},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_shipping, kInstala, {})

} // namespace zelta
