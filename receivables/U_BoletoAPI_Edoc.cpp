// The bank-slip service client as the fiscal-document managers reach it.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "receivables/U_BoletoAPI.h"
#include "receivables/U_EdocImpressaoBoleto.h"

#include <memory>

namespace zelta {

namespace {

// The slip run of the titles of the managers' sent notes (key 9), on the worker
// that billing and the receivables screens use.
class ImpressaoBoletoGerenciador : public TImpressaoBoleto {
public:
    bool GerenciarGeracaoBoleto(int operacao, bool enviar, bool somenteLinhaDigitavel) override {
        auto trabalho = std::make_unique<TF_eDocImpressaoBoleto>();
        trabalho->Empresa = Empresa;
        trabalho->setEnviaBoletoApenasSeNaoExistir(EnviaBoletoApenasSeNaoExistir ? 1 : 0);
        const TOperacaoBoleto op = operacao == 1   ? TOperacaoBoleto::opReenviar
                                   : operacao == 2 ? TOperacaoBoleto::opVisualizar
                                                   : TOperacaoBoleto::opEnviar;
        return trabalho->GerenciarGeracaoBoleto(op, enviar, somenteLinhaDigitavel);
    }
};

} // namespace

void RegistraClienteBoletoAPI() {
    TServicosBoleto servicos = servicosBoleto();
    servicos.criaImpressaoBoleto = [](TF_eDoc&) -> std::unique_ptr<TImpressaoBoleto> {
        return std::make_unique<ImpressaoBoletoGerenciador>();
    };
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
