// What the stand-alone invoices install when a library carrying them starts:
// the managers' observation editor and certificates, the taxpayer lookup,
// the invoice detail, billing's hand-made invoices and how the host calls
// their layouts.
#include "frame/ServicosPastas.h"
#include "invoices/ChamadaCertificadoNotaAvulsa.h"
#include "invoices/U_Gera_Nota_Saida.h"
#include "invoices/U_Nota_Avulsa.h"
#include "invoices/U_Nota_Avulsa_Detalhe.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "invoices/U_SEFAZ.h"
#include "invoices/U_eDocObservacao.h"
#include "billing/ChamadaFaturamento.h"

namespace zelta {

namespace {

// A load distributed by hand is billed into invoices made one by one in "Gera Nota Fiscal".
void RegistraGeraNotaSaidaManual() {
    RegistraGeraNotaSaida([](QWidget* owner) -> ui::Form* {
        return new distribuicao::TF_Gera_Nota_Saida(owner, distribuicao::CargaDoFaturamento());
    });
}

const RegistroBiblioteca kInstala[] = {
    {"consulta de cadastro de contribuintes", &RegistraConsultaCadastroSefazNotaAvulsa},
    {"editor de observações do gerenciador", &RegistraEditorObservacaoNotaAvulsa},
    {"certificados e guias no gerenciador", &RegistraCertificadosEdocNotaAvulsa},
    {"detalhe das notas fiscais manuais", &RegistraDetalheNotaAvulsaPadrao},
    {"notas da distribuição manual do faturamento", &RegistraGeraNotaSaidaManual},
    {"impressão dos certificados e guias da nota avulsa para quem chama um leiaute pelo nome",
     &RegistraChamadorCertificadoNotaAvulsa},
    {"impressão das notas avulsas pela janela de notas manuais para quem chama um leiaute pelo nome",
     &RegistraChamadorNotaAvulsa},
};

const GanchoPasta kGanchos[] = {
    {"detalhe das notas fiscais manuais", "zelta_invoices", &DetalheNotaAvulsaInstalado},
};

} // namespace

ZELTA_SERVICOS_PASTA(zelta_invoices, kInstala, kGanchos)

} // namespace zelta
