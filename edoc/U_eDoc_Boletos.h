#pragma once
#include <QString>
#include <functional>
#include <memory>

// Bank slips of the titles of the notes the manager window sent. The
// remittance type of the titles' account chooses the road: slips made and
// e-mailed by the system's slip worker ("SM", also when empty) or titles
// registered at the bank-slip API ("PM", "PA", and "PG" for an account
// registered there, whatever its type); any other type has no slip step. The slip worker and the API client belong to
// the receivables side; the window reaches them through TServicosBoleto.
namespace zelta {

class TF_eDoc;
namespace db {
class Query;
}

// The system's slip worker for one company's titles (keys 7 and 9).
class TImpressaoBoleto {
public:
    virtual ~TImpressaoBoleto() = default;
    double Empresa = 0;
    bool EnviaBoletoApenasSeNaoExistir = false;
    // operacao 0 sends, 1 sends again, 2 shows (opVisualizar); true when every slip was made.
    static constexpr int opVisualizar = 2;
    virtual bool GerenciarGeracaoBoleto(int operacao, bool enviar, bool somenteLinhaDigitavel) = 0;
};

struct TServicosBoleto {
    std::function<std::unique_ptr<TImpressaoBoleto>(TF_eDoc& janela)> criaImpressaoBoleto;
    // Registers every title of `titulos` at the bank-slip API, logging each result.
    std::function<void(db::Query& titulos, db::Query& obsBancos, TF_eDoc& janela)> EnviarBoletosLote;
    // The PDF and the print of the titles of `titulos` (SEQUENCIAL_TITULO_RECEBER, ID_INTEGRACAO_PLUGBOLETO).
    std::function<void(TF_eDoc& janela, db::Query& titulos, const QString& sistema, const QString& pasta,
                       const QString& origem)>
        GerarPdfBoletoTitulo;
    std::function<void(TF_eDoc& janela, db::Query& titulos, const QString& acao, const QString& pasta)>
        ImprimirBoletosLote;
};

// The services in use; until the receivables side installs its own, each
// call raises that it is not available.
TServicosBoleto& servicosBoleto();
TServicosBoleto defineServicosBoleto(TServicosBoleto servicos);
// Whether every one of them is installed (none left on its default).
bool servicosBoletoInstalados();

// The title query's text as designed (both optional blocks on).
QString sqlParametrosPlugBoleto();

// The remittance type of the account of the first title of the current list
// ("SM" when empty or when there is no title). After a send (`envio`) the
// loads page lists only the selection's authorised invoices that are not
// trade bills; otherwise every selected invoice.
QString tipoRemessaContaPadrao(TF_eDoc& janela, bool envio = false);
void gerenciarBoletosDocumentos(TF_eDoc& janela, db::Query& selecao);
void gerarEnviarBoletos(TF_eDoc& janela, db::Query& selecao, int operacao);
// Registers the current list's titles at the slip service and prints their
// slips; `envio` as for tipoRemessaContaPadrao.
void incluirBoletosPlugBoleto(TF_eDoc& janela, bool envio = false);
// The titles of the documents under key 7 grouped by species, collection
// account and Supplier Pay authorisation: true when every group may print
// slips (a group with an authorisation always may); false without groups.
bool verificarHomologacaoBoletosDocumentos();
// Gives a title its bank number; a failure is logged in red.
void gerarNossoNumero(TF_eDoc& janela, double titulo);

void InstalaBoletos(TF_eDoc& janela);

} // namespace zelta
