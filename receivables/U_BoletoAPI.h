#pragma once
#include "platform/core/Decimal.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QWidget;

namespace zelta::db {
class DataSet;
class Query;
}
namespace zelta::net {
class HttpClient;
}
namespace zelta::ui {
class LogPane;
}

// The client of the outside bank-slip service: titles are included as slips,
// rendered as PDF, stored per title and printed. Everything blocks the
// calling (user-interface) thread. Each routine takes the calling window
// first and does not use it.
namespace zelta {

class TListaCamposJSON;

// Where the service is and how we identify ourselves to it: the integration
// row named "PlugBoleto" of ZELTA_MAT.INTEGRACAO_API (URL the service, URL_DOWNLOAD
// the host that hands out rendered batches, the same as URL when empty;
// CNPJ_SOFTWARE_HOUSE and TOKEN our software-house id and token; CNPJ_CEDENTE
// the issuer; TEMPO_LIMITE_IMPRESSAO seconds to wait for a rendered batch).
struct TConfiguracaoBoletoAPI {
    QString EnderecoServico;
    QString EnderecoDownload;
    QString CnpjSoftwareHouse;
    QString TokenSoftwareHouse;
    QString CnpjCedente;
    int TempoLimiteImpressaoSegundos = 60;
    int IntervaloConsultaMs = 500;

    // Raises "Atenção! ..." when the row or its service address is missing.
    static TConfiguracaoBoletoAPI Le();
};

// One rendered slip to store.
struct TDadosBoleto {
    double sequencialTitulo = 0;
    core::Decimal valorBoleto;
    QString nomeArquivo;
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;
};

// A new client speaking to the service: JSON, an empty basic authentication
// and the identification headers (the token marked secret, never logged).
std::unique_ptr<net::HttpClient> CriarClienteHttpBoletos(QWidget* Sender, const TConfiguracaoBoletoAPI& configuracao);

// Includes every row of `titulos` in the service, one request per title; an
// accepted title keeps the service's integration id and its account's
// remittance type. `observacao` (column OBSERVACAO_BOLETO, parameters named
// after title columns) gives each slip's bank message. Outcomes go to `log`,
// or to dialogs without one. Each slip is first written as owed in the
// outbox (ZELTA_MAT.AVISO_INTEGRACAO) and posted with that entry's identity
// ("Idempotency-Key"); the id and the entry's mark are one transaction. Slips
// still owed by an earlier batch go out first, under their old identity, so
// a resend never registers a slip twice. Failures other than the service's
// refusals (network, unreadable replies) end the batch and propagate; titles
// accepted before keep their ids, the rest stay owed for the next batch.
void EnviarBoletosLote(QWidget* Sender, db::DataSet& titulos, db::Query& observacao, ui::LogPane* log);

// Renders the slips of the rows that carry an integration id and stores each
// PDF for its title: mode "TITULOS_RECEBER" always, "E-DOC" only for titles
// without a stored slip yet, any other mode never. `origem` "FINANCEIRO"
// stores origin "M", "GESTAO_VENDAS" origin "A". A slip the service holds in
// failure is shown with its motive and the operation aborts silently; other
// failures propagate (slips stored before stay).
void GerarPdfBoletoTitulo(QWidget* Sender, db::DataSet& titulos, const QString& origem, const QString& modo,
                          const QString& justificativa);

// Renders every included row of `titulos` (reopened first) as one PDF and
// prints it ("Print") or opens it ("Open"); any other action only writes it.
// An empty `pasta` writes it under a new name in the user's private temporary
// folder; otherwise `pasta` + "QUORVANEPlugBoleto.pdf" is replaced. Answers
// the file written, empty when nothing was rendered.
QString ImprimirBoletosLote(QWidget* Sender, db::Query& titulos, const QString& acao, ui::LogPane* log,
                            const QString& pasta);

// Installs this client as the bank-slip service of the fiscal-document
// managers (their slip generation is left as it is). Run at start-up.
void RegistraClienteBoletoAPI();

// --- The pieces ------------------------------------------------------------------

// A JSON array with one slip object per row of `titulos`, first to last, each
// with its message lines (the dataset ends on its last row).
QString MontarJsonBoletos(db::DataSet& titulos, const TListaCamposJSON& campos, db::Query& observacao);
// The print request for the current row and the integration ids.
QString MontarJsonImpressao(const db::DataSet& dados, const TListaCamposJSON& campos, const QStringList& ids);
// The bank message of the current title with its placeholders replaced.
QString MensagemBoletoTitulo(db::DataSet& titulos, const QString& modelo);
// The eight message lines of a bank message: sentence by sentence up to each
// ".", trimmed, 70 characters, without accents; text after the last "." is dropped.
QStringList LinhasMensagemBoleto(const QString& mensagem);
void GravarIntegracaoTitulo(const QString& idIntegracao, double sequencialTitulo, const QString& tipoRemessa);
// TIPO_REMESSA of the account, "" when there is no such account.
QString TipoRemessaConta(const QVariant& sequencialContaCorrente);
bool TituloSemBoletoGravado(double sequencialTitulo);
// Stores one slip; a database failure is shown in a message box and answers false.
bool GravarBoletoTitulo(const TDadosBoleto& dados, const QString& origem, const QString& justificativa);
// Adds lines to the log in the colour (bold unless black) and focuses it.
void AdicionarLog(ui::LogPane* log, const QStringList& linhas, const QColor& cor);

} // namespace zelta
