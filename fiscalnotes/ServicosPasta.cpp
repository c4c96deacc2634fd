// What the fiscal-notes browser installs when a library carrying it starts,
// and the windows it opens through them.
#include "fiscalnotes/U_CartaCorrecaoEletronica.h"
#include "fiscalnotes/U_Consultar_Eventos_NFe.h"
#include "fiscalnotes/U_JanelasNotasFiscais.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "frame/ServicosPastas.h"

namespace zelta {

namespace {

const RegistroBiblioteca kInstala[] = {
    {"detalhe da nota fiscal de saída", &RegistraDetalheNotaFiscalNotex},
    {"eventos fiscais da NF-e", &RegistraConsultaEventosNFeNotex},
    {"cartas de correção da NF-e", &RegistraCartaCorrecaoNotex},
};

const GanchoPasta kGanchos[] = {
    {"detalhe da nota fiscal de saída", "zelta_fiscalnotes",
     [] { return static_cast<bool>(CriadorDetalheNotaFiscal()); }},
    {"eventos fiscais da NF-e", "zelta_fiscalnotes", [] { return static_cast<bool>(CriadorConsultaEventosNFe()); }},
    {"carta de correção do gerenciador", "zelta_fiscalnotes",
     [] { return static_cast<bool>(CriadorCartaCorrecao(TJanelaCartaCorrecao::ManagerEdoc)); }},
    {"carta de correção do componente local", "zelta_fiscalnotes",
     [] { return static_cast<bool>(CriadorCartaCorrecao(TJanelaCartaCorrecao::Componente)); }},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_fiscalnotes, kInstala, kGanchos)

} // namespace zelta
