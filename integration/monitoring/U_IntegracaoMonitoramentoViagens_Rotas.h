#pragma once
#include <QColor>
#include <QString>
#include <functional>

// The route-planning partner's route import and route cancellation, as the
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

    // What the form keeps of the last run, and the pending log of a failure.
    QString vIdRota;
    double vSequencialRomaneio = 0;
    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador;
    int timeoutMs = 30000;

private:
    struct Recurso;
    struct Resposta;
    Recurso recurso(const QString& nome);
    Resposta chama(const Recurso& r, const QString& metodo, const QString& url);
    int obterItensRota(const QString& ARecurso, const QString& placa, double idRetorno, const QString& rota);
    bool cancelarPedido(const QString& url, const QString& ARecurso);
    void falha(int status, const QString& recurso, const QString& identificador, const QString& mensagem);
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
// resource is "obterRotas".
void GravaLogMonitoramento(const QString& recurso, const QString& letra, const QString& rotulo,
                           const QString& retorno, const QString& envio, const QString& chave, int status, int idApi,
                           bool moveOPonteiro = true);

} // namespace zelta
