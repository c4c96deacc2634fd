#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

// The trip-monitoring form's rules that stand apart from its window: the
// checks of a load before a service operation, the reading of a failing
// status, and the bearer token of the route-planning and delivery services.
namespace zelta {

// What the form knows of the load and the company when it checks an operation.
struct SituacaoMonitoramento {
    QString layout;            // layout_integracao: P, T, X, A or another
    bool possuiApi = false;    // the layout's API id is set
    bool possuiPgr = false;    // codigo_pgr_padrao is set (layout T)
    int status = 0;            // the load's status_monitoramento, 0 when empty
    QString operacao;          // "Envia", "Resolve", "Cancela", ...
    QString romaneio;          // the load number as text
    QString pedidoSemRota;     // the first order without a route id, empty when none
    bool possuiPoi = true;     // some order of the load has a point of interest
    QString pedidoPoi;         // the order the missing-POI message names
};

// One refused check: the pending log's resource label, its identifier, and the red line.
struct RecusaMonitoramento {
    QString recurso, identificador, mensagem;
};

// Every check that refuses the operation, in order; empty when it may run.
QList<RecusaMonitoramento> ValidaParametrizacao(const SituacaoMonitoramento& s);

// Raises the text of a failing HTTP status (400 to 499); returns for any other.
void TrataStatusResposta(int status);

// The bearer token of a route-planning API (layout P) or a delivery API
// (layout X): the stored one while the last token request of the resource is
// less than 120 minutes old, else a new one, stored and logged without the
// secret. Empty on failure, with the pending log's fields filled; a failed
// request does not restart the 120 minutes.
struct PendenciaMonitoramento {
    int status = 0;
    QString recurso, envio, identificador;
};
QString Autenticacao(int idApi, const QString& recurso, const QString& layout, const QString& chave,
                     const std::function<void(const QString&, const QColor&)>& exibirLog, PendenciaMonitoramento& pendencia,
                     int timeoutMs = 30000);

// The basic login of a risk-management API (layout T): the API's user and
// password for the resource, after "Executando Autenticação". False, with the
// pending log's fields filled and a red line, when the login or the resource
// is not set up.
bool LoginBasico(int idApi, const QString& recurso, const std::function<void(const QString&, const QColor&)>& exibirLog,
                 PendenciaMonitoramento& pendencia, QString& usuario, QString& senha);

} // namespace zelta
