#pragma once
// "Multi CTe": the window through which billing hands one shipping load and its
// issued NF-e to the partner's transport-management service and follows what
// the partner does with them. Billing opens it for exactly one load.
#include "frame/C_Form5.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "platform/net/SoapValue.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/InputLock.h"

#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <functional>
#include <vector>
#include <memory>
#include <optional>

class QGroupBox;

namespace zelta::ui {
class DataGrid;
class DBText;
class LogPane;
} // namespace zelta::ui
namespace zelta::net::soap {
class SoapClient;
} // namespace zelta::net::soap

namespace zelta {

class TF_MultiCTe : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MultiCTe(QWidget* owner = nullptr);
    ~TF_MultiCTe() override;

    // The load the window works on; set by the opener before it is shown.
    double FSequencialRomaneio = 0;
    // The last request as sent (its token masked) and the last reply as received.
    QByteArray FXMLRequest, FXMLResponse;

    db::Query Q_Romaneio, Q_NotasFiscais, Q_ItensNotaFiscal, Q_DadosAPI, Q_Remetente, Q_ItemMultiCTe, Q_Transportadora,
        Q_RomaneioMultiCTe, Q_Veiculo;
    db::UpdateSQL UPD_NotasFiscais{QStringLiteral("UPD_NotasFiscais")};
    db::UpdateSQL UPD_ItemMultiCTe{QStringLiteral("UPD_ItemMultiCTe")};
    db::UpdateSQL UPD_RomaneioMultiCTe{QStringLiteral("UPD_RomaneioMultiCTe")};
    db::DataSource DS_Romaneio{QStringLiteral("DS_Romaneio"), &Q_Romaneio};
    db::DataSource DS_NotasFiscais{QStringLiteral("DS_NotasFiscais"), &Q_NotasFiscais};

    ui::SpeedButton* B_Localiza = nullptr;
    ui::DBText *txtRomaneio = nullptr, *txtTransportador = nullptr, *txtPlaca = nullptr,
               *txtSituacaoCargaMuliCTe = nullptr, *txtNumeroMDFe = nullptr, *txtSituacaoMDFe = nullptr;
    ui::DataGrid* cxGridNotasFiscais = nullptr;
    QAbstractButton *b_SelecionarTodos = nullptr, *b_DesmarcarTodos = nullptr, *b_InverterSelecao = nullptr;
    QAbstractButton *btnEnviarNFe = nullptr, *btnResolveNFe = nullptr, *btnCancelaNFe = nullptr;
    // Open only while an action runs: stops its partner call and the calls after it.
    QAbstractButton* btnParar = nullptr;
    QAbstractButton *btnVisualizaCTe = nullptr, *btnImprimeCTe = nullptr, *btnVisualizaMDFe = nullptr,
                    *btnImprimeMDFe = nullptr;
    ui::LogPane* RichProgresso = nullptr;

    void FormShow(QObject* sender) override;
    void B_LocalizaClick(QObject* sender);
    void b_SelecionarTodosClick(QObject* sender);
    void b_DesmarcarTodosClick(QObject* sender);
    void b_InverterSelecaoClick(QObject* sender);
    // Runs one action of the clerk's. The window's operations stay disabled
    // until it ends and a click that arrives meanwhile (queued behind one of
    // its dialogs or its log's repaints) is dropped; false for such a click.
    // `recarrega`: the load is reloaded after it, also after a failure's log.
    bool executaAcao(const std::function<void()>& acao, bool recarrega);
    void btnEnviarNFeClick(QObject* sender);
    void btnResolveNFeClick(QObject* sender);
    // Asks the reason, withdraws the load at the partner and follows the
    // cancellation; the situation refresh and the reload run in every case.
    void btnCancelaNFeClick(QObject* sender);
    // The request: on acceptance the record goes to 'E' and the state query
    // runs at once. Raises on any failure.
    void SolicitarCancelamentoMultiCTe(qint64 protocoloIntegracaoCarga, const QString& motivo, const QString& usuario);
    // The cancellation's state at the partner, stored in the load's record
    // ('C', 'E' or 'R' with the rejection reason). Raises on any failure.
    void ConsultarCancelamentoMultiCTe(qint64 protocoloIntegracaoCarga);

    // The CT-e per order and the load's MDF-e, fetched and stored with their
    // PDF files; the window reloads after either. Raise on a refused reply.
    void BuscarCTesCarga();
    void BuscarMDFesCarga();
    // The situation letter of a CT-e; one that came without it is pending.
    static QString RetornaSituacaoCTe(const std::optional<QString>& situacao);
    // Writes the stored PDF of a CT-e item (tipo 0) or of the load's MDF-e
    // record (tipo 1) into the temporary folder; empty when there is none.
    QString GravarPDFDocumento(double id, int tipo);
    // The chosen documents' PDFs merged into "Merge.pdf", printed (modo 0)
    // or opened (modo 1). Raises when there is nothing to show.
    void ExibirPDFDocumentos(int modo, int tipo);
    void btnImprimeCTeClick(QObject* sender);
    void btnVisualizaCTeClick(QObject* sender);
    void btnImprimeMDFeClick(QObject* sender);
    void btnVisualizaMDFeClick(QObject* sender);

    // Sets SEL of the listed invoices to valor (1 all, 0 none), after a reload;
    // more than 50 to select asks whether to take only the first 50.
    void MarcarNotas(int valor);
    // The rows whose selection box is ticked.
    int ContarNotasSelecionadas() const;
    void InverterSelecaoNotas();
    // One line in the log pane: black progress, green success, red (bold) error.
    void exibirLog(const QString& texto, const QColor& cor = Qt::black);
    // Raise the first missing setting / the first invoice not yet authorised.
    void ValidarConfiguracaoAPI();
    void ValidarSituacaoNotas();
    // Asks the partner for the load's situation and stores it; never raises.
    void AtualizarSituacaoCarga(qint64 protocoloIntegracaoCarga);

    // A partner call waits at most this long when the API sets no time-out.
    static constexpr int kTempoLimitePadraoSegundos = 30;
    // The partner calls' time-out in seconds: the API's TEMPO_LIMITE_CHAMADA
    // (at most ten minutes), else the default.
    int tempoLimiteSegundos() const;
    // The service client (one per call, carrying the API token, the time-out
    // and the wait that keeps the window painting and "Parar" clickable).
    static QString ArquivoServicoMultiCTe(int tipo);
    QString UrlServicoMultiCTe(int tipo) const;
    std::unique_ptr<net::soap::SoapClient> CriarClienteSOAP();
    // Writes or updates the operation's log row for the key; a failure is shown
    // in red and never raised.
    void GravarLogIntegracao(const QString& recurso, const QString& chave, const QString& identificador,
                             const QString& mensagem, int situacao);
    // The text's UTF-16 code units, little-endian, without byte-order mark.
    static QByteArray TextoParaStreamBody(const QString& texto);

    // Hand-over of the load's NF-e to the partner (first step of "Resolve").
    void EntregarNotasFiscais();
    QString EnviarXMLNFe(double idNotaFiscal, double sequencialPedido);
    void IntegrarNotaFiscalPedido(qint64 protocoloCarga, qint64 protocoloPedido, const QString& token,
                                  double sequencialPedido);

    // The load number as the identifiers write it.
    QString NumeroCarga() const;

    // --- Importing the partner's CT-e as incoming invoices (end of "Resolve") ---
    // The entry category of the run and its company.
    double id_categoria_MultiCTe = 0;
    QVariant codEmpresa;
    // The company's import parameters (category, account, cost object) and its state.
    db::Query Q_ParametroMultiCte, Q_ParametrosEDoc;
    // Every listed order whose invoice and CT-e are authorised and whose CT-e
    // is not yet registered: registered, checked and imported; the errors go
    // to the order's CTE_LOG_ERROS. A failed check ends the walk.
    void ImportarCTesAutorizados();
    // Imports the current invoice row's stored CT-e. False when the row's
    // error was written instead (no XML, an unreadable one, or an error that
    // reached the error hook during the import); other errors raise.
    bool ImportaXmlMultiCTE(const QVariant& CodigoEmpresa, const QString& ChaveAcesso, const QString& nNF);
    // The layout version of a document: for "NFE" the versao attribute's text
    // ("4.00" wins over "3.10"; `versao` when none); for a CT-e the versao of
    // its cteProc root. An unreadable CT-e raises.
    static QString RetornaVersaoXML(const QStringList& linhas, const QString& especie, const QString& versao = {});
    // The most reply bytes the last partner call held in memory at once (its
    // streamed documents are not held): large replies stay out of the memory.
    qint64 picoRespostaEmMemoria() const { return picoResposta_; }
    // Writes the message into every item row of the order protocol (empty clears).
    void GravaLogErroMultiCTE(qint64 protocoloIntegracao, const QString& mensagem);
    // The error hook while an import runs: the error goes to the current row, nothing is shown.
    void NotificarErroMultiCTE(QObject* sender, const std::exception& e);

private:
    // Makes the endpoint's client, calls the operation and keeps the copies;
    // the envelope, none when the reply had no result. Faults and transport
    // failures raise. With `campoDocumento`, the reply's documents in the
    // Base64 elements of that name stream to files (Retorno::documento).
    std::optional<multicte::Retorno> chamaOperacao(int tipo, const QString& operacao,
                                                   const QList<net::soap::SoapValue>& args,
                                                   const QString& campoDocumento = {});
    // The load's documents of one kind from the partner: the call with the
    // rows listed as its limit, the refusals, the log row (without the reply's
    // PDFs) and the success lines; the accepted envelope. Refusals raise.
    multicte::Retorno buscaDocumentosCarga(int tipo, const QString& operacao, const QString& formato,
                                           const QString& plural, const QString& singular);
    // Sends one invoice as read in `n` (a snapshot taken before the run's
    // first call, never the grid's row): its order is committed as owed
    // (SITUACAO_ENVIO 'P') before AdicionarCarga, and what the partner answers
    // is recorded with the mark cleared in one transaction; a mark left by an
    // answer never recorded is resolved by the same request, which the partner
    // knows by its load and order numbers and answers with its protocols.
    void enviaNota(const db::DataSet& n, bool reenvio, bool fechaCarga);
    void exibeDocumentos(QAbstractButton* botao, int modo, int tipo, const QString& prefixo);
    void abreItem(double sequencialPedido);
    // Off: every operation disabled, each one's state kept; on: those states back.
    void habilitaOperacoes(bool ligado);
    ui::InputLock travaOperacoes_;
    void enviaCarga();
    void resolveCarga();
    void cancelaCarga();
    void configuraQueries();
    void montaTela();
    bool executando_ = false;
    // Set by "Parar"; the action's partner calls end with a clear error.
    bool paraSolicitado_ = false;
    // A partner call of the action failed on the way (no answer, refused,
    // stopped): the situation refresh would only wait again.
    bool falhaTransporte_ = false;
    qint64 picoResposta_ = 0;

    // Set by the error hook during an import.
    bool erroNaImportacao_ = false;
    // The first failed check of an import's settings; empty when all pass.
    QString verificaImportacao();
};

// Billing's "&Multi CTe": the window for one load, for billing to show modally
// and release.
ui::Form* CriaJanelaMultiCTe(QWidget* owner, double empresa, double romaneio, bool formaFaturamento);

namespace multicte_janela {

// Raises when what the partner says of a CT-e is not what the CT-e says:
// its key must be 44 digits closed by their check digit and name the XML's
// infCte, its number and series those of the XML's ide. Every message names
// both values. An empty key or an XML without infCte is left to the import,
// which refuses it.
void confereCTeDoParceiro(const QString& chave, const QString& numero, const QString& serie, const QString& xml);

} // namespace multicte_janela

} // namespace zelta
