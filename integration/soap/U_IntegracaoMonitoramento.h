#pragma once
#include <QColor>
#include <QString>

class QTextEdit;

// The delivery-monitoring trip over SOAP: a company of integration layout
// "R" registers each shipped load there as a trip (its delivery places and
// the issued invoices of each place) and cancels it when its invoices are
// cancelled. The routines keep no state: every call reads the company's
// parameter row afresh. Neither raises: a failure comes back as the message.
namespace zelta::monitoramento {

// Registers the trip of `romaneio`. The code is -1 unless the service
// answered, then the reply's Id (above 0: registered under that id); the
// message is "<Id> - <Mensagem>", a parameter gap's text, or "Falha no envio
// do XML. Erro: ..." (empty when the company does not use the service).
// The copies of request (without the password) and reply are handed back,
// and with `gravar` kept on the load with its status "A" or "P".
int EnviarViagemMonitoramento(QString& xmlEnvio, QString& xmlRetorno, QString& mensagem, bool gravar,
                              double romaneio, double empresa);
// Cancels the trip the service registered under `idViagem`; with `gravar`
// an accepted cancellation marks the load "C" with date and user.
int CancelarViagemMonitoramento(int idViagem, const QString& romaneio, const QString& cnpj, QString& mensagem,
                                bool gravar, QString& xmlRetorno, double empresa);

// How long a call to the delivery-monitoring or traceability service may
// take before it is given up as failed (30 seconds unless changed);
// returns the previous time.
int defineTempoLimiteMonitoramento(int milissegundos);
int tempoLimiteMonitoramento();

// Appends a line to a log pane in the colour, bold unless black, and lets it show at once.
void AdicionarLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor);

} // namespace zelta::monitoramento
