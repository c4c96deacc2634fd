#pragma once
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Modos.h"
#include "edoc/U_eDocTX2CTe.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

// The CT-e pages of the manager window ("CTe" and "Viagem"): the ticked
// bills go to the manager service (a lot below layout 4.00, one request per
// CT-e in 4.00), every answer is recorded on its CT-e in ZELTA_FIS.CTE, and a
// CT-e left in processing is finished with "Resolve". Each situation setter
// commits by itself, so a failure half-way keeps what was recorded.
namespace zelta {

// A bill as its cancellation reads it: situation, key, issuer, its own
// justification, the state's time zone ("-03:00" when the state has none),
// authorisation protocol and the cancellation date (now when it has none).
struct TCTeCancelamento {
    QString situacao, chave, cnpj, justificativa, fuso, numero, protocolo;
    QDateTime data;
    int empresa = 0;
};
// An unknown bill reads with every value empty.
TCTeCancelamento leCancelamentoCTe(double idCte);

class TCTeEdoc {
public:
    explicit TCTeEdoc(TF_eDoc& janela);

    // --- Modes and service status ------------------------------------------------------
    // "Normal", "FS-DA", "SVC-RS", "SVC-SP"; FS-DA marked disabled when the company does not allow it.
    void carregarModosCTe();
    // Index 1 FS-DA (5), 2 SVC-RS (7), 3 SVC-SP (8), any other Normal (1), with the chosen reason;
    // `formaEmissao` instead when set (the local window's mode list differs).
    TFormaEmissao formaEmissaoCTe() const;
    std::function<TFormaEmissao()> formaEmissao;
    void alterarModoCTe(const QString& modo);
    // Only while "Atualiza" is enabled; the status timer gives it back.
    // `mantemLog`: a step that follows an action leaves the action's log lines.
    void consultarStatusServicoCTe(bool mantemLog = false);
    void validarStatusCTe(const QString& resposta);

    // --- Send ----------------------------------------------------------------------------
    void enviarCTe(db::Query& selecao);
    bool validarSelecaoEnvioCTe(db::Query& selecao, const QString& operacao);
    // Logs every fault of the CT-e's vehicles and ICMS group; false when any is red.
    bool validarTagsCTe(const QString& numero, int idCte);
    TRetornoManager transmitirCTe(db::Query& selecao);
    void setarFormaEmissaoCTe(TCTe& registro);

    // --- Replies and state ----------------------------------------------------------------
    TRetornoManager consultarCTePorChave(const QString& chave, double idCte);
    void aplicarRetornoCTe(const TRetornoManager& retorno, bool permiteDescarte);
    void gravarXMLCTe(const TRetornoManager& retorno);
    void exibirRetornoCTe(const TRetornoManager& retorno);
    void descartarCTe(const QString& chave);

    void setarSituacaoCTeProcessamento(double idCte);
    void setarSituacaoCTeDigitacao(double idCte);
    void setarSituacaoCTeAutorizado(const TRetornoManager& retorno);
    void setarSituacaoCTeDenegado(double idCte);

    // --- Resolve ---------------------------------------------------------------------------
    void resolverCTes(db::Query& selecao);
    // `numero` is the bill's own, from the row resolved: the log names it when the manager's line does not.
    TRetornoManager resolverCTe(double idCte, const QString& chave, const QString& numero);
    // Ticks the selection's CT-e again in the reopened list; a failure is only logged.
    void remarcarSelecaoCTe(db::Query& selecao);

    // --- Cancellation, XML export and e-mail -------------------------------------------------
    // Each refuses with its warning (false) before any request.
    bool verificaSelecaoCancelamentoCTe(db::Query& selecao);
    bool verificaSelecaoExportaXMLCTe(db::Query& selecao);
    bool verificaSelecaoReenviarEmailCTe(db::Query& selecao);
    // The reply of cte/cancela: protocol, code, message. Codes 101 and 135
    // record the cancellation with the justification; any other raises the message.
    QString validaRetornoCancelamentoCTe(const QString& resposta, double idCte, const QString& justificativa);
    // Records a cancelled CT-e with its date and cancellation XML; type "R" (a
    // cancellation met in a reply) also undoes the CT-e's billing.
    void setarSituacaoCTeCancelado(const QString& chave, const QString& tipo, double idCte);
    // The authority's cancellation found on a reply (with the database's side
    // when `comBanco`), and the cancellation registered by an event or, for a
    // bill issued outside the system, by the database alone: both roads share them.
    void gravarCanceladoCTe(double idCte, const QString& xml, const QString& data, bool comBanco);
    void gravarEventoCancelamentoCTe(double idCte, const QString& protocolo, const QString& justificativa,
                                     const QString& data, const QString& xml, bool replicada);
    QString consultarXMLCancelamentoCTe(const QString& chave);
    void exportarXMLCTe(const QString& chave, const QString& pasta);
    // Mails each selected CT-e to the billing addresses of its taker.
    void gerenciaReenvioEmailsCte(db::Query& selecao);
    void enviarEmailCTe(const QString& chave, const QString& entidade, const QString& numero, double idEntidade);
    // The last cancellation reply's message.
    QString ultimoRetorno;

    // --- Cancellation of one CT-e ------------------------------------------------------------
    // Shows the cancellation dialog, then cancels each selected CT-e in order
    // and ticks the selection again; nothing happens when the clerk gives up.
    void gerenciaCancelamentoCTe(db::Query& selecao);
    // Cancels one authorised CT-e: refuses (warning, false) one not
    // authorised, carried by an MDF-e in force or with a received title; puts
    // it in processing, runs the database's cancellation and asks the manager
    // to cancel it. True once the CT-e is recorded cancelled; a refused
    // cancellation rolls the database's part back and leaves the CT-e in
    // processing for Resolve; an error is shown, rolled back and raised.
    bool cancelarCTe(double idCte);
    // The refusals of a cancellation, each a warning (true): a bill not
    // authorised, carried by an MDF-e in force, or with a received title.
    bool recusaCancelamentoCTe(double idCte, const TCTeCancelamento& cte);
    // The database's cancellation of a CT-e (ZELTA_FIS.PKG_CTE.CANCELAR_CTE),
    // in the caller's transaction; an empty justification is taken from the CT-e.
    void cancelarCTeBanco(double idCte, const QDateTime& dataCancelamento);
    // The message of the last cancellation, shown at its end.
    QString resultadoCancelamento;

    // --- Trip and CT-e page actions ------------------------------------------------------------
    // "Desfazer Manifestação": permission, billing check, the question, then
    // each ticked CT-e of the page's list is undone in its own committed block.
    void desfazerFaturamentoCTe(db::Query& selecao);
    // Undoes one CT-e's billing: a CT-e of a load's trip through the load's
    // undo, any other through its trip's.
    void desfaturarCTe(double idViagem, double idCte);
    // "Observações": the general observations of the first selected CT-e, in typing only.
    bool verificaSelecaoObservacaoCTe(db::Query& selecao);
    void observacoesCTe(db::Query& selecao);
    // A tick changed in a CT-e grid: the buttons follow the species of the
    // last CT-e of the new selection.
    void selecaoCTeAlterada(db::Query& lista);

    TDataModule_TX2CTe& moduloTX2() { return *tx2_; }

private:
    TF_eDoc& janela_;
    std::shared_ptr<TDataModule_TX2CTe> tx2_;
};

// A CT-e reply line (or a key query's) as a reply: the situation words of the
// manager turned into the CT-e letters.
TRetornoManager lerRetornoCTe(const QString& linha, double idCte, const QString& delimitador);
// The manager's reply to a CT-e cancellation: protocol, the authority's code
// (101 and 135 accept it) and the rest of the row, its text.
struct TRetornoCancelamentoCTe {
    QString protocolo, codigo, texto;
    bool aceito() const { return codigo == QLatin1String("101") || codigo == QLatin1String("135"); }
};
TRetornoCancelamentoCTe lerRetornoCancelamentoCTe(const QString& linha, const QString& delimitador);

// The taker of a CT-e by its role (0 sender, 1 shipper, 2 receiver, 3
// recipient, 4 another taker): that entity's id and name; entity 0 and no
// name for any other role.
std::pair<double, QString> tomadorCTe(int papel, double idCte);

// Whether the state's abbreviation is valid for a vehicle (an empty one is).
bool ufValidaCTe(const QString& uf);

// Puts under key 1 the ID_CTE of every ticked row the grid shows, without
// clearing the key first.
void selecionarCTeAvulso(TF_eDoc& janela);
void selecionarCTeViagem(TF_eDoc& janela);


// "Exporta XML" of the CT-e pages: the selection's checks, the question and
// the folder, then `exporta` for each selected bill; a failure is logged in red.
void exportarXMLSelecaoCTe(TF_eDoc& janela, db::Query& selecao,
                           const std::function<void(double idCte, const QString& chave, const QString& pasta)>& exporta);

// The CT-e page's "Cancela"; the trip and CT-e pages' undo, observations and tick handlers.
void InstalaCancelamentoCTe(TF_eDoc& janela);
void InstalaAcoesCTe(TF_eDoc& janela);

// Installs the CT-e and trip pages' "Envia", "Resolve", "Atualiza" and mode change routines of the window.
void InstalaCTe(TF_eDoc& janela);

} // namespace zelta
