// What receivables installs when a library carrying it starts: the managers'
// bank-slip service and trade bills, and how the host calls the pre-printed slips.
#include "frame/ServicosPastas.h"
#include "receivables/ChamadaBoletoMatricial.h"
#include "receivables/U_BoletoAPI.h"
#include "receivables/U_ImpressaoDuplicata.h"

namespace zelta {

namespace {

const RegistroBiblioteca kInstala[] = {
    {"cliente da API de boletos", &RegistraClienteBoletoAPI},
    {"duplicatas dos clientes no gerenciador", &duplicatas::RegistraDuplicatasEdoc},
    {"impressão dos boletos pré-impressos para quem chama um leiaute pelo nome", &RegistraChamadorBoletoMatricial},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_receivables, kInstala, {})

} // namespace zelta
