#pragma once
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The route-planning partner's trip operations (the form's "Envia", "Resolve"
// and "Cancela"), and its route import and route cancellation, as the
// trip-monitoring form runs them from its hidden buttons "Processa Retorno"
// and "Cancelar Rotas". Every call is one REST call with the form's bearer
// token, logged in ZELTA_MAT.INTEGRACAO_LOG; the form's pane gets a line per step.
namespace zelta {

class TRotasPathfind {
public:
    // The form's company and API; the token its authentication put in use.
    TRotasPathfind(int codigoEmpresa, int idApi, QString accessToken);

    // The form's log pane: one line in a colour.
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;

    // The trip of the load `vSequencialRomaneio`. Each writes the load's
    // STATUS_MONITORAMENTO only after the partner's success answer:
    // the loading confirmed (1, HTTP 200), the release asked (2, HTTP 202),
    // the release done (3, status "DONE"), the release reverted (0, status
    // "REVERTED"). False on a failure, with the pending log's fields filled
    // and `vAbortado` set when the run must stop there (the form then writes
    // the pending row); a release still pending or a reversal refused is True.
    bool ConfirmarCarregamento(const QString& ARecurso = QStringLiteral("confirmarCarregamento"));
    bool LiberarViagem(const QString& ARecurso);
    bool ConsultarLiberacaoViagem(const QString& ARecurso = QStringLiteral("consultaliberacaoViagem"));
    bool ReverterLiberacaoViagem(const QString& ARecurso = QStringLiteral("reverterliberacaoViagem"));
    // The loading document: one object with the route id of the first of the
    // load's (point of interest, route id) pairs and every point, as texts.
    static QString DocumentoCarregamento(const QList<QPair<QString, QString>>& poisRotas);

    // Imports the routes planned from the resource's pointer to a day after:
    // one load per route, each route with its load, routing-return row and
    // orders in one transaction. True when the import ran to its end or
    // stopped at a route with an order that could not be put on its load
    // (the pointer then stays). False when the partner's reply failed.
    bool obterRotas(const QString& ARecurso = QStringLiteral("obterRotas"));
    // The vehicle code of a plate ("-" and blanks ignored), active vehicles
    // only; 0 when none matches, after writing the inconsistency row.
    double ObterVeiculoPlaca(const QString& placa, int empresa, double romaneio);
    // Cancels the routing of the load's routing-return id, then its orders.
    // Refused without a routing-return id.
    bool cancelarRota(double idRetornoRoteirizador, const QString& ARecurso = QStringLiteral("cancelarRota"));

    // The route import's order checks, by order number: true when the order
    // must be left out, after its red line.
    bool PedidoNaoPertenceEmpresa(int empresa, double pedido, double romaneio);
    bool PedidoVinculadoRomaneio(int empresa, double pedido, double romaneio);
    bool PedidoCancelado(int empresa, double pedido, double romaneio);

    // What the form keeps of the last run, and the pending log of a failure.
    QString vIdRota;
    double vSequencialRomaneio = 0;
    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador;
    bool vAbortado = false;
    int timeoutMs = 30000;

private:
    struct Recurso;
    struct Resposta;
    Recurso recurso(const QString& nome);
    Resposta chama(const QString& metodo, const QString& url, const QByteArray& corpo = "{}");
    QString rotaDoRomaneio();
    QVariant situacaoLida();
    void situacaoRomaneio(int status, const QVariant& lida);
    // The route's items as the partner answers them; asked before the load's
    // transaction begins, so no workstation waits on the partner.
    Resposta buscaItensRota(const QString& ARecurso, const QString& rota);
    int obterItensRota(const QString& ARecurso, const QString& placa, double idRetorno, const Resposta& resposta);
    bool cancelarPedido(const QString& url, const QString& ARecurso);
    void falha(int status, const QString& recurso, const QString& identificador, const QString& mensagem,
               const QString& envio = QStringLiteral("{}"));
    void log(const QString& recurso, const QString& rotulo, const QString& retorno, const QString& envio,
             const QString& chave, int status);
    void linha(const QString& texto, const QColor& cor);

    int empresa_;
    int idApi_;
    QString token_;
};

// The trip-monitoring form's log writer: one row of ZELTA_MAT.INTEGRACAO_LOG
// for the API's resource (nothing without it), its reply and message cut to
// 2000 characters, and the resource's pointer moved to now unless the
// resource is "obterRotas". The risk-management layout keeps its outcome
// word as the message (`mensagemRetorno`).
void GravaLogMonitoramento(const QString& recurso, const QString& letra, const QString& rotulo,
                           const QString& retorno, const QString& envio, const QString& chave, int status, int idApi,
                           bool moveOPonteiro = true, const std::optional<QString>& mensagemRetorno = std::nullopt);

} // namespace zelta
