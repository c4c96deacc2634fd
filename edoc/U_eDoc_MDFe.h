#pragma once
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocTX2MDFe.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QString>
#include <functional>
#include <memory>

// The MDF-e page of the manager window: the ticked manifests go to the
// manager service as one TX2 batch, each key is consulted once right after
// the post, and every answer is recorded on its manifest in ZELTA_FIS.MDFE.
// A manifest left in processing is finished with "Resolve". Each situation
// setter commits by itself, so a failure half-way keeps what was recorded.
namespace zelta {

class TMDFeEdoc {
public:
    explicit TMDFeEdoc(TF_eDoc& janela);

    // --- Modes and service status ---------------------------------------------------
    // The page's modes: "Normal" and "Contingência".
    void carregarModosMDFe();
    // Code 2 "CONTINGENCIA" for the second mode, else 1 "NORMAL", with the chosen reason.
    TFormaEmissao formaEmissaoMDFe() const;
    // Asks the service's status (only while "Atualiza" is enabled; the
    // status timer gives it back) and shows environment, mode and the tax
    // authority's status; an expired certificate stops with its notice.
    void consultarStatusServicoMDFe();
    void exibirStatusServicoMDFe(const QString& resposta);
    // Asks the manager to change its mode ("NORMAL" or "CONTINGENCIA");
    // a failure is shown and the status read again.
    void alterarModoMDFe(const QString& descricao);

    // --- Send -------------------------------------------------------------------------
    // Each failed check shows its warning; false when any did. Operation
    // "E" (send) wants manifests in typing, "R" (resolve) in processing.
    bool validarSelecaoMDFe(db::Query& selecao, const QString& operacao);
    // The "Envia" action: refuses (and aborts) a selection whose manifests
    // travel with invoices neither authorised, cancelled nor in contingency.
    void enviarMDFe(db::Query& selecao);
    // False, after its warning, when a selected manifest's load has an
    // invoice neither authorised, cancelled nor typed in contingency.
    bool notasDaCargaProntas();
    TRetornoManager transmitirLoteMDFe(db::Query& selecao);
    void gravarFormaEmissaoMDFe(TMDFe& registro);

    // --- Replies and state ---------------------------------------------------------------
    // A line of the consultation (nprotenvio, chave, cstat, motivo, situacao,
    // envemail, email, dtCancelamento, dtAutorizacao, nmdf, serie, nprotcanc,
    // dtEncerramento, nprotenc) as a reply; `descricaoForma` "CONTINGENCIA"
    // turns a registered contingency line into processing with code 999.
    TRetornoManager lerRetornoMDFe(const QString& linha, double idMdfe, const QString& descricaoForma = QString());
    TRetornoManager consultarMDFePorChave(const QString& chave, double idMdfe);
    void aplicarRetornoMDFe(const TRetornoManager& retorno, bool permiteDescarte);
    void gravarXMLMDFe(const TRetornoManager& retorno);
    void exibirRetornoMDFe(const TRetornoManager& retorno);
    QString obterXMLCancelamentoMDFe(const QString& chave);
    void descartarMDFe(const QString& chave);

    // Each states in its WHERE the state the authority's answer follows and
    // counts what it reached: a manifest another clerk changed out of it
    // meanwhile is refused and written nothing.
    void setarSituacaoMDFeProcessamento(double idMdfe);
    void setarSituacaoMDFeAutorizado(const TRetornoManager& retorno);
    void setarSituacaoMDFeCancelado(const QString& chave, double idMdfe);
    void setarSituacaoMDFeDenegado(double idMdfe);
    void setarSituacaoMDFeDigitacao(double idMdfe);
    void setarSituacaoMDFeEncerrado(const TRetornoManager& retorno);
    // The authority's cancellation found on a reply (both managers' resolve
    // and send), and the cancellation event it registered (both event roads;
    // `data` as "DD/MM/YYYY HH24:MI:SS", empty keeps what is stored).
    void gravarCanceladoMDFe(double idMdfe, const QString& xml, const QString& data);
    void gravarEventoCancelamentoMDFe(double idMdfe, const QString& protocolo, const QString& justificativa,
                                      const QString& data, const QString& xml, bool replicada);

    // --- Resolve ------------------------------------------------------------------------
    void resolverMDFe(db::Query& selecao);
    void resolverMDFeDocumento(double idMdfe, const QString& chave);
    // Ticks the selection's manifests again in the reopened list; a failure is only logged.
    void remarcarSelecaoMDFe(db::Query& selecao);

    // --- XML export -----------------------------------------------------------------------
    // Refuses (warning and silent abort) an empty selection or one holding
    // manifests neither authorised nor cancelled, naming them.
    void verificaSelecaoExportaXMLMDFe(db::Query& selecao);
    // Saves the manifest's XML as <pasta>/<chave>.xml (CR LF lines); a
    // failure is shown, the buttons come back and the error is raised.
    void exportarXMLMDFe(const QString& chave, const QString& pasta);
    // The manifest's XML by its key for the export; the manager's by default.
    std::function<QString(const QString& chave)> buscaXml;

    TDataModule_TX2MDFe& moduloTX2() { return *tx2_; }

private:
    QString numeroMDFeAtual(db::Query& selecao) const;
    void registraLog(const QString& prefixo, const QString& numero, const QString& texto);

    TF_eDoc& janela_;
    std::shared_ptr<TDataModule_TX2MDFe> tx2_;
};

// True when the document (a CT-e when idNota is 0, an invoice when idCte
// is 0) travels on an MDF-e neither in typing nor cancelled; `descricao`
// gets that MDF-e's situation.
bool existeMDFeVigenteDocumento(double idCte, double idNota, QString* descricao = nullptr);
// Company and model of an MDF-e ("58" when none is typed); false, company 0
// and an empty model when the row is missing.
bool modeloMDFe(double idMdfe, int& empresa, QString& modelo);
// The keys a send reply of the manager names, each once, in order: a
// contingency line ("999" or "CONTINGÊNCIA") names its key in its first
// field, the others in their second.
QStringList chavesRetornoEnvioMDFe(const QString& resposta, const QString& delimitador);
// A line of the MDF-e consultation (nprotenvio, chave, cstat, motivo,
// situacao, envemail, email, dtCancelamento, dtAutorizacao, nmdf, serie,
// nprotcanc, dtEncerramento, nprotenc) cut by `delimitador`, as a reply;
// `descricaoForma` "CONTINGENCIA" turns a registered contingency line into
// processing with code 999.
TRetornoManager lerRetornoMDFe(const QString& linha, double idMdfe, const QString& delimitador,
                               const QString& descricaoForma);
// Some order of the load has an item of an EFD-typed material with lot rows.
bool romaneioComLotesEFD(double sequencialRomaneio);
// No receivable title of the notes under key 9 is open.
bool titulosNotasQuitados();

// "Exporta XML": the checks, the question and the folder, then each
// selected manifest's XML through `mdfe`.
void exportarXMLMDFeFacade(TMDFeEdoc& mdfe, TF_eDoc& janela, db::Query& selecao);

// Installs the MDF-e page's "Envia", "Resolve", "Atualiza", mode change and
// "Exporta XML" routines of the window.
void InstalaMDFe(TF_eDoc& janela);

} // namespace zelta
