#pragma once
// "Integração Monioramento de Viagem": sends, resolves and cancels the trip of
// one load with the monitoring service the company's parameters choose, and
// shows the progress in its log pane. Billing opens it for the chosen load;
// the fiscal-document managers run its send without showing it.
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QColor>
#include <functional>
#include <memory>

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace zelta::ui {
class LogPane;
}
namespace zelta::net::soap {
class SoapClient;
}

namespace zelta {
class TRotasPathfind;
class TRiscoTrafegus;
class TClienteRavex;
}

namespace zelta::monitoramento {

class TF_IntegracaoMonitoramentoViagens : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_IntegracaoMonitoramentoViagens(QWidget* owner = nullptr);
    ~TF_IntegracaoMonitoramentoViagens() override;

    // Set by the caller before FormShow.
    int vCodigoEmpresa = 0;
    double vSequencialRomaneio = 0;
    // "Faturamento" when billing opened the window for layout X.
    QString vForm;

    // Set by FormShow: the chosen service's API and the company's layout.
    int vIdApi = 0;
    QString vLayout;

    // The operation in progress and what is known of its failure, for the
    // pending log row the button handler writes.
    QString actionButton;
    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador, vMsgRetorno;
    QString accessToken;
    bool vErro = false;
    // 1 once a send completed; the managers report the send by it.
    int vViagemFaturada = 0;
    // The last imported route and the routing return the route cancellation targets.
    QString vIdRota;
    double vidRetornoRoteirizador = 0;
    // The order and customer of a delivery-monitoring sequence.
    double vSequencialPedido = 0, vCodigoCliente = 0, vSequencialTipoCliente = 0;

    db::Query Q_Parametros, Q_Romaneio, Q_Pedido, Q_NotasFiscais;
    db::DataSource DS_Romaneio{QStringLiteral("DS_Romaneio"), &Q_Romaneio};

    QLineEdit *edtRomaneio = nullptr, *edtCodigoTransportador = nullptr, *edtNomeTransportador = nullptr,
              *edtPlaca = nullptr;
    ui::LogPane* memoRetorno = nullptr;
    QWidget* pnlOperacoes = nullptr;
    QAbstractButton *btn_Envia = nullptr, *btnCorrige = nullptr, *btnCancela = nullptr;
    // Never shown: the dispatchers and the route-planning runs press them.
    QAbstractButton *btnEnviaCarga = nullptr, *btnEnviaPedidos = nullptr, *btnProcessaRetorno = nullptr,
                    *btnCancelaRota = nullptr, *btnApisulEnvia = nullptr, *btnApisulCancela = nullptr,
                    *btnApisulBusca = nullptr;

    // The company's layout, the API and caption it gives, and the load's header.
    void FormShow(QObject* sender) override;
    void btn_EnviaClick(QObject* sender);
    void btnCorrigeClick(QObject* sender);
    void btnCancelaClick(QObject* sender);
    void btnEnviaCargaClick(QObject* sender);
    void btnEnviaPedidosClick(QObject* sender);
    void btnProcessaRetornoClick(QObject* sender);
    void btnCancelaRotaClick(QObject* sender);
    // The trip-risk SMP of the load (layout A): register, query, cancel.
    void btnApisulEnviaClick(QObject* sender);
    void btnApisulBuscaClick(QObject* sender);
    void btnApisulCancelaClick(QObject* sender);
    // The SMP service's token, read before each call, and the client of the
    // registration, whose before-execute hook copies each request into mmRequest.
    qint32 token = 0;
    std::unique_ptr<net::soap::SoapClient> HTTPRIO;
    QString mmRequest;

    // One line in the log pane, bold unless black; repainted at once. While
    // `logGerenciador` is set, the line goes there instead.
    void exibirLog(const QString& texto, const QColor& cor = Qt::black);
    std::function<bool(const QString& texto, const QColor& cor)> logGerenciador;
    void GravaLogMonitoramento(const QString& recurso, const QString& letra, const QString& rotulo, const QString& retorno,
                               const QString& envio, const QString& chave, int status, int idApi);
    void TrataStatusResposta(int status);
    // Runs the checks of the current operation; false, with the pending
    // fields and vErro set, when one refused it.
    bool ValidaParametrizacao(int AIdAPI, const QString& AIntegracao);
    // Puts the API's token (P, X) or login (T) in use; false when it failed.
    bool Autenticacao(int AIdAPI, const QString& ARecurso);
    // The datasets of a delivery-monitoring process (layout X).
    void openQuerys(const QString& vProcesso);
    // The route import's order checks: true when the order must be skipped,
    // after its red line.
    bool PedidoNaoPertenceEmpresa(int empresa, double pedido, double romaneio);
    bool PedidoVinculadoRomaneio(int empresa, double pedido, double romaneio);
    bool PedidoCancelado(int empresa, double pedido, double romaneio);

    void OperacaoEnvia(int AIdAPI, const QString& AIntegracao);
    void OperacaoResolve(int AIdAPI, const QString& AIntegracao);
    void OperacaoCancela(int AIdAPI, const QString& AIntegracao);
    void OperacaoEnviaCarga(int AIdAPI, const QString& AIntegracao);
    void OperacaoEnviaPedido(int AIdAPI, const QString& AIntegracao);
    void OperacaoRoteirizadorRetorno(int AIdAPI, const QString& AIntegracao);
    void OperacaoRoteirizadorCancelaRotas(int AIdAPI, const QString& AIntegracao);
    void OperacaoRoteirizadorCancelaPedidos(int AIdAPI, const QString& AIntegracao);

    // Milliseconds a call may take; the service's default is 30 seconds.
    int timeoutMs = 30000;

private:
    int statusRomaneio();
    void pendente(int status, const QString& recurso, const QString& identificador, const QString& mensagem);
    TRotasPathfind pathfind(int idApi);
    void absorve(const TRotasPathfind& rotas);
    TRiscoTrafegus trafegus(int idApi);
    void absorveTrafegus(const TRiscoTrafegus& t);
    TClienteRavex ravexCliente(int idApi);
    void absorveRavex(const TClienteRavex& ravex);
    bool antes(int AIdAPI, const QString& AIntegracao, bool validaA);
    void servicoIndisponivel(const QString& servico);
    void executa(const QString& acao, bool envia, void (TF_IntegracaoMonitoramentoViagens::*operacao)(int, const QString&));
    int statusInicial_ = 0;
    // The risk-management API's login, read by the authentication step.
    QString usuario_, senha_;
};

// Billing's "Monitoramento": the window for one load, the buttons placed for layout X.
ui::Form* CriaJanelaMonitoramentoViagens(QWidget* owner, double empresa, double romaneio, bool formaFaturamento);
// The managers' post-send step: the window's send, run without showing it.
// True when the send completed; `retorno` gets the pane's text. While the
// manager's window is visible the lines go to its pane (`exibirLogGerenciador`).
using ExibirLog = std::function<void(const QString& texto, const QColor& cor)>;
bool IntegraViagemSemJanela(QWidget* owner, double empresa, double romaneio, QString& retorno,
                            const ExibirLog& exibirLogGerenciador = {});

} // namespace zelta::monitoramento
