// The bank-slip service client as the fiscal-document managers reach it.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "receivables/U_BoletoAPI.h"

namespace zelta {

void RegistraClienteBoletoAPI() {
    TServicosBoleto servicos = servicosBoleto();
    servicos.EnviarBoletosLote = [](db::Query& titulos, db::Query& obsBancos, TF_eDoc& janela) {
        EnviarBoletosLote(&janela, titulos, obsBancos, janela.RichProgresso);
    };
    // The managers name the mode last and pass no justification.
    servicos.GerarPdfBoletoTitulo = [](TF_eDoc& janela, db::Query& titulos, const QString& sistema, const QString& justificativa,
                                       const QString& modo) { GerarPdfBoletoTitulo(&janela, titulos, sistema, modo, justificativa); };
    servicos.ImprimirBoletosLote = [](TF_eDoc& janela, db::Query& titulos, const QString& acao, const QString& pasta) {
        ImprimirBoletosLote(&janela, titulos, acao, nullptr, pasta);
    };
    defineServicosBoleto(std::move(servicos));
}

} // namespace zelta
