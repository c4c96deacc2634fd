#pragma once
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Modos.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_RetornoNFCe.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_RetornoManager.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QComboBox;

namespace zelta::ui {
class LogPane;
}

// The point-of-sale side of the manager window: a point-of-sale program binds
// the window to one company and PDV, then issues, queries and cancels that
// PDV's coupons (ZELTA_PDV.CUPOM) through the manager service, or through the
// SAT equipment of the PDV for CF-e. The coupons' statements run on the
// point-of-sale connection the caller hands over.
namespace zelta {

// Where the manager's parameters are read from: the library's own
// ZELTA_NFE.PARAMETROS (tcBDE) or the point of sale's ZELTA_PDV.PARAMETROS
// (tcDBE).
enum TTipoConexao : int { tcBDE = 0, tcDBE = 1 };

// Who is sending: the point-of-sale program, this window, a background sender.
// Only the window keeps the coupon log in its pane until "Gravar".
enum TOrigemEnvio_Log : int { oePDV = 0, oeGerenciadoreDOC = 1, oeThreadEnvio = 2 };

// A coupon being issued.
struct TNFCe {
    double id_NFCe = 0;
    QStringList NFCe;   // the TX2 being built
    QString chave_acesso, situacao, descricao_situacao;
    TTipoEnvioNFCe TipoEnvio = teNFCE;
};

// The coupon status reply ("AMBIENTE=... MODOATUAL=... SCAN=... NORMAL=...
// [Estatística]") read over `status`: "Normal" is mode 0, "FSDA"/"FS" 1,
// "DPEC" 2, "SCAN" 3; any other mode text leaves Modo as it was.
TStatusNFCe ValidarStatusNFCe(const QString& resposta, TStatusNFCe status = {});
// The contingency reasons of a ";"-separated list, trimmed, blanks left out.
QStringList motivosContingenciaNFCe(const QString& lista);
// The manager's NFC-e mode for an emission-type code ("1", "5" FSDA, "9" "10");
// empty for any other code.
QString modoManagerNFCe(const QString& codigo);
// The card brand's code (VISA "01", MASTERCARD "02", ...) of an operator or
// administrator name, "99" when none is named.
QString bandeiraCartaoNFCe(const QString& nome);

class TEDocNFCe {
public:
    // The coupons' statements run on `bancoPDV`, the caller's point-of-sale
    // connection (by default the library's own database).
    explicit TEDocNFCe(TF_eDoc& janela, QString bancoPDV = DataBaseName());

    TF_eDoc& janela() { return janela_; }
    const QString& bancoPDV() const { return bancoPDV_; }
    TTipoConexao tipoConexao() const { return tipoConexao_; }
    TOrigemEnvio_Log origemEnvio() const { return origem_; }
    const QString& delimitador() const { return janela_.conexaoManager.delimitador(); }

    // --- Binding, status and emission modes (U_eDoc_NFCe.cpp) ----------------------------
    // Reads the manager's address, cookie and delimiter of the company (and
    // PDV, 0 meaning any of the company's) and keeps the connection kind and
    // origin. A company without a row changes nothing; a blank setting fails
    // with its own message ("Atenção! Host não configurado!", ...).
    void setarParametrosEDocNFCe(int empresa, TTipoConexao tipo, TOrigemEnvio_Log origem, double pdv);
    // The company's contingency reasons into the combo box, none selected.
    void CarregarMotivosContingenciaNFCe(QComboBox& combo);
    void ConsultarStatusNFCe(ui::LogPane* pane, TStatusNFCe& status);
    void ConsultarStatusNFe(ui::LogPane* pane, TStatusNFCe& status);
    QString ConsultarStatusNFeParametros();
    // False when the manager answers its NFC-e mode query with an exception.
    bool verificarManagerAtivoNFCe();
    QString ConsultaFormaEmissaoNFCE();
    QString ConsultaFormaEmissaoNFE();
    // Mode switches: a failure, or an exception reply, is shown as "Problemas
    // ao alterar Modo!" and never raised; the result tells whether it took.
    bool SetarModoManagerNFCe(const QString& codigo);
    bool AlterarModoNFeParametros(const QString& nome);
    // Records a new emission type on every active PDV of the company
    // (contingency date null for an invalid date) and commits.
    void AtualizarTipoEmissaoPDVs(const QString& tipoEmissao, TTipoConexao tipo, const QDateTime& dataContingencia,
                                  const QString& motivo, int empresa);
    // One log row per active online PDV of the company; the others' motive
    // names the PDV that made the change.
    void InserirLogTipoEmissao(const QString& motivo, const QString& usuario, TTipoConexao tipo,
                               const QString& formaContingencia, int empresa, double idUsuario,
                               const QString& tipoEmissao, double pdv);

    // The parameter row of the bound company and PDV (ZELTA_PDV), opened on
    // first use: EDOC_*, VERSAO_XML*, CNPJ, NFCE_IMPRESSORA, FORMA_IMPRESSAO...
    db::Query& Q_Parametros_NFCe_DBE();

    // --- Coupon state and log (U_eDoc_NFCe_Cupom.cpp) ------------------------------------
    // The pane's colour and weight for the next lines, as a caller sets them
    // before an error (red, bold) or success (green, bold) line.
    void corLog(const QColor& cor, bool negrito);
    void corLogPadrao() { corLog(Qt::black, false); }
    // The operation log: to the pane (unless "Gravar") and, for a sender
    // other than this window or on "Gravar", to the coupon row.
    void RegistrarLogNFCe(const QString& ocorrencia, ui::LogPane* pane, double idCupom);

    // Situation setters. Each commits its change, unless the caller holds a
    // transaction on the point-of-sale connection, which the change then joins.
    void MarcarNFCeProcessamento(double idCupom);
    void MarcarNFCeDigitacao(double idCupom);
    void MarcarNFCeDenegada(double idCupom);
    void MarcarNFCeNaoTransmitida(double idCupom);
    void MarcarNFCeAutorizada(const TRetornoManager& retorno);
    // Part of the caller's transaction: situation "C" with the date-time text
    // ("DD/MM/YYYY HH24:MI:SS"), motive and user; card receipts to be sent again.
    void MarcarNFCeCancelada(const QString& dataHora, const QString& motivo, const QString& usuario, double idCupom);
    void GravarProtocoloCancelamentoNFCe(const QString& chave, const QString& protocolo, double idCupom);
    void AtualizarDataEmissaoNFCe(double idCupom);
    // A cash closing of the coupon's PDV at or after the coupon's creation.
    bool CaixaFechadoNFCe(double idCupom);
    QDateTime fDataServidor();

    // --- Lot numbers and the coupon's TX2 (U_eDoc_NFCe_Cupom.cpp, U_eDoc_NFCe_TX2.cpp) ------
    // CODIGO_EMPRESA of a coupon; 0 when there is no such coupon.
    double empresaCupomPDV(double idCupom);
    // The environment letter: the window's environment label, else the
    // manager's coupon status, else "P".
    QString ambienteNFCe();
    // From when a version of a technical note (by default the intermediary
    // one) applies to the company, model and environment; invalid when it
    // has no date.
    QDateTime vigenciaNotaTecnicaNFCe(double versao, double empresa, const QString& modelo, const QString& ambiente,
                                      const QString& nota = QStringLiteral("2020.006"));
    // Writes the coupon's TX2 into cupom.NFCe (INCLUIR ... SALVAR) and takes
    // its access key. A payment code 16 to 19 before the note that brought
    // them is in force aborts, with the reason in the window's log.
    void GerarTX2NFCe(TNFCe& cupom, ui::LogPane* pane);
    void GerarItensTX2NFCe(QStringList& linhas, ui::LogPane* pane, double idCupom, TTipoEnvioNFCe tipoEnvio = teNFCE);
    void GerarPagamentosTX2NFCe(QStringList& linhas, double idCupom);
    void GerarEmailTX2NFCe(QStringList& linhas, ui::LogPane* pane, bool nfe, double idCupom);
    // The next lot number: the NFC-e sequence for NFC-e, the NF-e one otherwise.
    double GerarNFCeNumeroLote(TTipoEnvioNFCe tipoEnvio);
    // Stores the coupon's TX2 on the coupon. The send goes on when this fails:
    // the failure is only logged.
    void GravarTX2Cupom(const TNFCe& cupom);

    // --- Sending through the manager (U_eDoc_NFCe_Envio.cpp) ------------------------------
    // Moves the coupon by a reply's situation ("D" also discards the key at the manager).
    void AplicarSituacaoNFCe(const TRetornoManager& retorno, ui::LogPane* pane, TTipoEnvioNFCe tipoEnvio);
    TRetornoManager ConsultarChaveNFCe(const QString& chave, TTipoEnvioNFCe tipoEnvio, double idCupom);
    // The coupon row the send and resend work from (SITUACAO, CHAVE_ACESSO, ...).
    db::Query& Q_NFCe(double idCupom);
    // False (after a warning) when the coupon may not take the action: "E"
    // send only from typing, with a motive for a contingency; "R" resolve only
    // from processing.
    bool ValidarSituacaoEnvioNFCe(const QString& situacao, const QString& acao, const TFormaEmissao& forma);
    // Sends a coupon in typing as NF-e (TeNFE) or NFC-e (teNFCE). True when it
    // ends authorised or denied, or when it went out in contingency; failures
    // are logged, never raised. The reply goes to `retorno` when given.
    bool EnviarNFCe(ui::LogPane* pane, const TFormaEmissao& forma, TTipoEnvioNFCe tipoEnvio, double idCupom,
                    TRetornoManager* retorno = nullptr);
    void EnviarLoteNFCe(ui::LogPane* pane, const TFormaEmissao& forma, TRetornoManager& result,
                        TTipoEnvioNFCe tipoEnvio, double idCupom);
    void EnviarLoteNFeCupom(ui::LogPane* pane, const TFormaEmissao& forma, TRetornoManager& result,
                            TTipoEnvioNFCe tipoEnvio, double idCupom);
    // Asks the manager about the coupon's key first and copies its "A" or "C",
    // resolves a pending one, and sends again one it does not know.
    bool ReenviarNFCe(ui::LogPane* pane, const TFormaEmissao& forma, int pendente, TTipoEnvioNFCe tipoEnvio,
                      const QString& usuario, double idCupom);
    // Finishes a coupon left in processing. A failure discards the key at the
    // manager (unless it is unknown there or the manager is in contingency or
    // stand-by) and brings the coupon back to typing; it is never raised.
    void ResolverNFCe(const QString& chave, ui::LogPane* pane, QString& resposta, TTipoEnvioNFCe tipoEnvio,
                      double idCupom);
    TRetornoManager ConsultarNFCe(const QString& chave, ui::LogPane* pane, TTipoEnvioNFCe tipoEnvio, double idCupom);
    void DescartarNFCe(const QString& chave, ui::LogPane* pane, TTipoEnvioNFCe tipoEnvio, double idCupom);
    // Disables a range of numbers. With `mostrarExcecao` an exception or a
    // rejection in the reply is raised; a granted one ("|102|") is not.
    TRetornoManager InutilizarNFCe(const QString& serie, const QString& numeroInicial, TTipoEnvioNFCe tipoEnvio,
                                   bool mostrarExcecao, const QString& motivo, const QString& numeroFinal);
    // A late emission or a stand-by manager: the coupon leaves the offline
    // contingency resolver.
    void TratarRejeicaoManagerNFCe(const QString& resposta, double idCupom);

    // --- Cancellation, printing, e-mail, XML (U_eDoc_NFCe_Cancelamento.cpp) --------------
    // Cancels an authorised coupon: the "C" mark and the manager's answer in
    // one transaction (rolled back unless the manager shows it cancelled).
    // A closed cash register or a failure shows the error and aborts.
    void CancelarNFCe(const QString& chave, const QString& justificativa, TTipoEnvioNFCe tipoEnvio,
                      const QString& usuario, ui::LogPane* pane, double idCupom);
    // Prints the DANFE by the PDV's FORMA_IMPRESSAO and the kind ("I" first,
    // "R" second copy); an NF-e is fetched as a PDF and opened.
    void ImprimirNFe_NFCeManagerEdoc(const QString& idCupom, const QString& chave, QString& resposta,
                                     const QString& tipoImpressao, TTipoEnvioNFCe tipoEnvio);
    void ImprimirNFCe(const QString& chave, ui::LogPane* pane);
    void PreviewNFCe(const QString& chave, ui::LogPane* pane);
    void EnviarEmailNFCe(const QString& enderecos, const QString& chave, TTipoEnvioNFCe tipoEnvio, ui::LogPane* pane,
                         double idCupom);
    // Saves the recipient's XML as temporary folder + key + ".xml" and offers to open it.
    void RecuperarXMLNFCe(const QString& chave, ui::LogPane* pane, TTipoEnvioNFCe tipoEnvio, double idCupom);
    // temporary folder + key + extension; the key can never leave the folder.
    QString arquivoTemporario(const QString& chave, const QString& extensao) const;

    // --- CF-e through the PDV's SAT (U_eDoc_NFCe_SAT.cpp) --------------------------------
    // Sends one coupon to the SAT; failures never escape: they are in
    // result.situacao / result.descricaoRetorno and the pane.
    void EnviarCFeSAT(ui::LogPane* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
                      TTipoEnvioNFCe tipoEnvio, double idCupom);
    // Asks the SAT first; sends again only a coupon it has not authorised or cancelled.
    bool ReenviarCFe(ui::LogPane* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe tipoEnvio,
                     const QString& usuario, double idCupom);
    // Cancels an authorised coupon at the SAT, recording it in one transaction.
    void CancelarCFe(const QString& chaveAcesso, const QString& justificativa, TTipoEnvioNFCe tipoEnvio,
                     const QString& usuario, ui::LogPane& mmFita, double idCupom);

    // Set when the last failed operation's message showed the manager in stand-by.
    bool exceptionStandBy = false;

private:
    void log(const QString& texto, ui::LogPane* pane, double idCupom);
    void enviarLote(ui::LogPane* pane, const TFormaEmissao& forma, TRetornoManager& result, TTipoEnvioNFCe tipoEnvio,
                    double idCupom);
    void executaSetter(const QString& situacao, const QString& condicao, double idCupom, const QString& falha);
    void anexarLogVenda(const QString& painel, double idCupom);
    QString bancoDaConexao(TTipoConexao tipo) const;

    TF_eDoc& janela_;
    QString bancoPDV_;
    TTipoConexao tipoConexao_ = tcBDE;
    TOrigemEnvio_Log origem_ = oeGerenciadoreDOC;
    int empresa_ = 0;
    double pdv_ = 0;
    std::unique_ptr<db::Query> parametros_;
    std::unique_ptr<db::Query> qNFCe_;
    QColor corLog_ = Qt::black;
    bool negritoLog_ = false;
};

} // namespace zelta
