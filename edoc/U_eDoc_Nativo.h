#pragma once
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_ManagerLeitura.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class QComboBox;

namespace zelta::print {
class Report;
}
namespace zelta {
class TEDocNFCe;
}

// The local-component manager ("Gerenciador e-Doc" of every company whose
// MENSAGEIRO is not "M"): the same window, pages, selection, log and
// billing-date control as the manager-service window, but its NF-e, CT-e and
// MDF-e go through the fiscal components inside the process. The emission
// mode is the components' operating mode and the service status is asked of
// the tax authority by the components themselves.
//
// The document operations of the components (send, resolve, cancel, print
// and the others) install their routines as they come; until then each
// button says the operation is not available. NFS-e keeps the manager service.
namespace zelta {

// The emission form of a mode list's item: the second item is FS-DA (code 5)
// only when it says "FS-DA" (CT-e list) or "Contingência" (MDF-e list); the
// virtual contingency services and EPEC by name; anything else is normal.
TFormaEmissao RetornaFormaEmissaoModo(int indice, const QString& texto);
// The CT-e emission form of an item's name ("Normal" 1, "FS-DA" 5, "SVC-RS" 7,
// "SVC-SP" 8, "EPEC" 2, "NFF" 3).
TFormaEmissao RetornaFormaEmissaoCTeModo(const QString& texto);
// The mode lists of each kind for a state.
QStringList ModosNFe(const QString& uf);
QStringList ModosCTe(const QString& uf);
// The contingency service that stands in for a state's NF-e or CT-e
// authority; moNormal for a state outside the lists.
TModoOperacao ModoSVCNFe(const QString& uf);
TModoOperacao ModoSVCCTe(const QString& uf);

// The service status the manager service reports for NF-e and coupons.
struct TStatusNFCe {
    QString Ambiente, SitScan, SitSefaz;
    int Modo = 0;   // 0 normal, 1 FS-DA, 2 DPEC, 3 SCAN, 4 SVC-AN or EPEC, 5 SVC-RS
};
// Reads a status reply of the manager service ("AMBIENTE=... MODOATUAL=...
// SCAN=... NORMAL=... [Estatística]") over `status`: a mode text it does not
// know leaves Modo as it was; a missing marker leaves the rest of the text.
TStatusNFCe ValidarStatusNFeParametros(const QString& resposta, TStatusNFCe status = {});

// The receipt-polling settings of nfeConfig.ini ([NFe] IntervaloConsulta and
// NumeroTentativas): an absent or empty key takes its default ("5000", "2")
// and is written back. Raises for a value that is not a whole number.
struct TConfiguracaoConsultaNFe {
    int intervaloConsulta = 5000;
    int numeroTentativas = 2;
};
TConfiguracaoConsultaNFe LerConfiguracaoConsultaNFe(const QString& arquivo);

class TF_eDoc_Nativo : public TF_eDoc {
    Q_OBJECT
public:
    // Reads nfeConfig.ini beside the host program and eDOC.ini in the temporary folder.
    explicit TF_eDoc_Nativo(QWidget* owner = nullptr);
    // The same with the two folders given (tests).
    TF_eDoc_Nativo(QWidget* owner, const QString& pastaPrograma, const QString& pastaTemporaria);
    ~TF_eDoc_Nativo() override;

    // The point-of-sale coupon operations this window offers a point-of-sale
    // program (NFC-e, the PDV's NF-e, CF-e through the SAT), their statements
    // on the point-of-sale connection `bancoPDV` (the library's database when
    // empty). Made on the first call and kept with the window; a call naming
    // another connection starts over on it, unbound.
    TEDocNFCe& cupons(const QString& bancoPDV = {});

    // --- Entry operations of the CT-e, trip and MDF-e pages ---
    void gerenciarCTe() override;
    void gerenciarViagem() override;
    void gerenciarMDFe() override;
    void FormShow(QObject* sender) override;

    // --- Local settings ---
    void carregarConfiguracaoLocal(const QString& pastaPrograma, const QString& pastaTemporaria);
    // The installed printers, an empty item last when there is any; then the saved one.
    void preencherImpressoras(const QStringList& instaladas);
    void cmbImpressorasCloseUp(QObject* sender);

    // --- Emission modes ---
    TFormaEmissao RetornaFormaEmissao() const;
    TFormaEmissao RetornaFormaEmissaoCTe() const;
    QString MotivoContingenciaSelecionado() const;
    void setarFormaEmissaoNota(double idNota, int codigo, const QString& justificativa);
    void gravarFormaEmissaoNota(TNFe& nota);
    void CarregarModosNFe();
    void CarregarModosCTe();
    void CarregarModosMDFe();
    void alterarModoNFe(const QString& descricao);
    void alterarModoCTe(const QString& descricao);
    void alterarModoMDFe(const QString& descricao);
    void comboModoCloseUp(QObject* sender);
    // FS-DA on the list is refused and drawn grey while the company may not use it.
    void estiloModosNativo();

    // --- Service status ---
    void ConsultarStatusServicoNFe();
    void ConsultarStatusServicoCTe();
    void ConsultarStatusServicoMDFe();
    void atualizarStatusNFe();
    // "Atualiza" on the CT-e (and trip) and MDF-e pages, as on the NF-e page:
    // one query per timer period, none while the certificate has expired.
    void atualizarStatusCTe();
    void atualizarStatusMDFe();
    // The certificate's expiry into the certificate panel ("nfe", "cte", "mdfe").
    void verificarCertificadoComponente(const QString& tipo);

    // --- Pallet voucher (U_eDoc_Nativo_ValePallet.cpp) ---
    // Previews the voucher of the selection's current note when its load
    // carries pallets; a failure is swallowed, since the send is already done.
    void mostrarValePallet(db::Query& selecao);
    void abrirValePallet(double idNota);
    std::unique_ptr<print::Report> relatorioValePallet();
    db::Query Q_ValePallet{DataBaseName(), QStringLiteral("Q_ValePallet")};

    // --- NF-e mail (U_eDoc_Nativo_Email.cpp) ---
    // Mails each selected note; right after the send (`aposAutorizacao`)
    // only the authorised ones and without log lines.
    void gerenciaReenvioemailsNativo(db::Query& selecao, bool aposAutorizacao);
    // Mails one note to every billing address of its recipient through the
    // NF-e component; a failure is logged (with `mostrarLog`) and ends only this note.
    void EnviarEmailNFe(const QString& chave, bool mostrarLog, const QString& xml, int codigoEmpresa,
                        const QString& nomeDest, const QString& numero, const QVariant& idEntidadeDest);
    // "Reenvia Email" on the NF-e pages.
    void reenviarEmailNativo(db::Query& selecao);
    // "Exporta XML": the XML each selected note keeps from its authorisation.
    void gerenciaExportacao(db::Query& selecao, const QString& pasta) override;
    // The DANFE PDF of a note for its mail (the file's path); by default
    // exportarDanfePdf. A failure raises: the mail then goes with the XML alone.
    std::function<QString(const QString& chave, const QString& xml)> arquivoDanfePdf;
    // Writes the DANFE the NF-e component draws from the note's stored XML
    // (`xml` instead, when given; a cancelled note under the cancelled mark)
    // as the temporary folder's <key>.pdf; raises when the note is not found,
    // keeps no XML, its XML is no NF-e, or nothing was written.
    QString exportarDanfePdf(const QString& chave, const QString& xml = QString());

    // --- Printing and preview (U_eDoc_Nativo_Impressao.cpp) ---
    // "Imprime" and "Preview" of the NF-e pages: the imported incoming
    // document through the manager service, or the selection's notes.
    void imprimeFacadeNativo(db::Query& selecao);
    void previewFacadeNativo(db::Query& selecao);
    // Prints the DANFE of each printable note (authorised, or emitted in
    // contingency) on the chosen printer, or merged from PDFs when the
    // company prints PDFs; a cancelled note of a company that stamps them
    // comes out of the conference DANFE. The others are listed to the clerk.
    void ImprimirNFe(db::Query& selecao);
    // Opens the printable notes' DANFE merged into one PDF and shows the
    // others in the conference DANFE.
    void VisualizarNFe(db::Query& selecao);
    // The DANFE of the note with this access key, from its stored XML, on the chosen printer.
    void imprimirDanfe(const QString& chave);
    // The DANFE PDFs of the preview running, in selection order.
    QStringList sDanfes;

    TspdNFe& spdNFe() { return *spdNFe_; }
    // Declares a range of NF-e numbers void through the NF-e component and
    // returns the authority's reply (code, date, description and protocol).
    // A refusal comes back in the reply; component failures pass through.
    TRetornoManager InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                  const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                  const QString& aJustificativa);
    bool inutilizaPeloComponente(const TPedidoInutilizacaoLocal& pedido, TRetornoInutilizacaoLocal& retorno) override;
    // The same request for a range of CT-e numbers, through the CT-e
    // component, the reply read by the same reader into `pRetorno`. The
    // manager offers no CT-e disablement of its own (the authority withdrew
    // the service); this serves callers with the CT-e voiding dialog's shape.
    void prcInutilizarCTe(QObject* sender, const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                          const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                          const QString& aJustificativa, TRetornoManager& pRetorno);
    // --- NF-e cancellation (U_eDoc_Nativo_Cancelamento.cpp) ---
    // Cancels one authorised note with the dialog's answers: the note goes to
    // processing (refused when another clerk took it first), the component
    // sends the cancellation event and asks the note's situation, and a note
    // the authority reports cancelled gets the database's cancellation and
    // its cancelled state, protocol, date and event XML in one transaction;
    // the credit service hears of it afterwards. A refusal is logged in red
    // (a note still authorised goes back to "A"); a failure is shown and
    // raised again, the note left in processing for "Resolve".
    void CancelarNFeEletronica(double idNota);
    // The event the component kept for the note (DiretorioXmlDestinatario + key + "-caneve.xml").
    QString xmlCancelamentoNota(const QString& chave) override;

    // --- CT-e export and mail (U_eDoc_Nativo_DocumentosCTe.cpp) ---
    // Writes the XML the bill keeps from its authorisation as <folder>/<key>.xml;
    // a bill without it, or holding an exception text, shows and raises
    // "Problemas ao exportar XML!" with the reason.
    void exportarXMLCTeNativo(double idCte, const QString& pasta);
    // Mails each bill of the selection to its taker; right after the send
    // (`aposAutorizacao`) only the authorised ones, and without log lines.
    void gerenciaReenvioEmailsCteNativo(db::Query& selecao, bool aposAutorizacao);
    // Mails one bill's XML and DACTE to every billing address ("FA") of the
    // entity through the CT-e component; a failure is logged (with
    // `mostrarLog`) and ends only this bill.
    void enviarEmailCTeNativo(double idCte, double idEntidade, const QString& nome, bool mostrarLog);

    TspdCTe& spdCTe() { return *spdCTe_; }
    TspdMDFe& spdMDFe() { return *spdMDFe_; }

    // Waits between the NF-e send and its receipt queries while the log pane
    // keeps repainting; `esperaConsulta`, when set, waits instead (tests).
    void aguardarConsulta(int ms);
    std::function<void(int ms)> esperaConsulta;

    int FIntervaloConsultaSefaz = 5000;
    int FNumeroTentativas = 2;
    QString FNomeImpressora;
    QComboBox* cmbImpressoras = nullptr;
    QLabel* Label22 = nullptr;

protected:
    // The common preparation of an NF-e page: parameters, certificate,
    // contingency reasons, the NF-e modes and the service status.
    void modoManager(int altura) override;
    // The mode is the components'; there is no manager to ask.
    void carregarModoAtual() override;

private:
    std::unique_ptr<TEDocNFCe> cupons_;
    // The XML a note keeps for its DANFE and whether it is cancelled; raises
    // for an unknown key, a note without XML or an XML holding a service
    // error. `xmlDado`, when given, stands for the stored one.
    struct TXmlDanfe {
        QString xml;
        bool cancelada = false;
    };
    TXmlDanfe xmlDanfe(const QString& chave, const QString& xmlDado = QString());
    bool marcarCancelamentoEmProcessamento(double idNota);
    void setarSituacaoNFeCanceladaNativo(double idNota, const QDateTime& dataCancelamentoBanco,
                                         const QString& protocolo, const QString& dataCancelamento, const QString& xml);
    void montaNativo();
    // The CT-e and trip lists of this window: closed bills, with their mode,
    // kind, protocols and the endorsement of the issuer's insurance.
    void montaGradesCTe();
    // Q_NFe also returns the digitable line of the note's slip, shown on the NF-e page.
    void mostraLinhaDigitavel();
    void instalaRotinas();
    void prepararPagina(const QString& tipo);
    // Reopens the window company's parameters and points the manager-service
    // connection at that company's service (or at none).
    void AbreParametrosEmpresa();
    void mostraAmbiente(const TspdComponenteFiscal& componente);
    void mostraMotivo(const TspdComponenteFiscal& componente);
    void informaModo(const QString& descricao, bool normal);
    // Sets the component's operating mode named by the description (upper
    // case, one of `modos`; any other keeps the mode) and tells the clerk.
    void alterarModo(TspdComponenteFiscal& componente, const QString& descricao,
                     std::initializer_list<std::pair<const char*, TModoOperacao>> modos);
    // Shows only `pagina` over `lista`; an empty list warns `aviso` and
    // shows nothing, otherwise the kind's preparation runs and the window shows.
    void abrePaginaDocumento(ui::TabSheet* pagina, db::Query& lista, const QString& aviso, const QString& tipo,
                             const QString& rotulo);
    void falhaModo(const std::exception& e);
    // "Atualiza" of one kind: the button off, the query, and whether the
    // certificate is still valid (the caller then starts the button's timer).
    bool atualizaStatusComponente(const TspdComponenteFiscal& componente, const std::function<void()>& consulta);
    // Asks a component's status in one mode; the text for the label.
    static QString statusNoModo(TspdComponenteFiscal& componente, TModoOperacao modo, bool* emOperacao = nullptr);

    std::unique_ptr<TspdNFe> spdNFe_;
    std::unique_ptr<TspdCTe> spdCTe_;
    std::unique_ptr<TspdMDFe> spdMDFe_;
    QString arquivoEdocIni_;
};

// A component's mail settings from the current row of a mail query (the
// company's SMTP server, sender, login and the recipient's address), with
// the subject and text; no copies.
void ConfiguraEmailComponente(TEmailSettings& email, db::Query& Q_email, const QString& assunto, const QString& mensagem);

// Installs the local-component window in the document-type control's factory.
void RegistraTF_eDoc_Nativo();

// "Envia" and "Resolve" of the CT-e page through the window's CT-e component
// (U_eDoc_Nativo_EnvioCTe.cpp): each ticked bill in typing goes alone, the
// synchronous reply setting its situation; a bill whose checks fail is
// reported and skipped. Resolve asks the authority for bills in processing.
void InstalaEnvioCTeNativo(TF_eDoc_Nativo& janela);

// A document of a selection as the send roads walk it.
using TItemGradeNativo = manager::ItemSelecao;
// The selection's documents in the order the page's grid shows them, found
// by their number (`campoNumero`); a number shown twice finds the first
// document of the selection with it. Without a grid, the selection's order.
QList<TItemGradeNativo> itensNaOrdemDaGrade(TF_eDoc& janela, db::Query& selecao, const char* campoId,
                                            const char* campoNumero);

// "Envia", "Resolve" of the MDF-e page through the window's MDF-e component
// (U_eDoc_Nativo_EnvioMDFe.cpp): the ticked manifests in typing are written
// as TX2 with one batch number for the run, converted, signed and sent one
// by one, the synchronous reply setting each one's situation and keeping its
// authorised XML. Resolve asks the authority for manifests in processing.
void InstalaEnvioMDFeNativo(TF_eDoc_Nativo& janela);

// "Encerra" and "Cancela" of the MDF-e page through the MDF-e component
// (U_eDoc_Nativo_EventosMDFe.cpp): only authorised manifests; the registered
// event records the closing or the cancellation, a refusal keeps "A".
void InstalaEventosMDFeNativo(TF_eDoc_Nativo& janela);
// What the MDF-e event service answered (retEventoMDFe): its code, reason,
// protocol and registration time. Raises for text that is no such answer.
struct TRetornoEventoMDFe {
    QString cStat, motivo, protocolo, dataRegistro;
    bool registrado() const { return cStat == u"135"; }
};
TRetornoEventoMDFe LerRetornoEventoMDFe(const QString& resposta);
// "Inserir Condutor": the employee of that code (the driver search's answer;
// nothing when null) joins each selected authorised manifest through the
// MDF-e component's driver event, recorded in ZELTA_FIS.MDFE_MOTORISTA only
// when registered. A refusal or failure is logged in red and shown; what the
// run registered before it stays.
void inserirCondutorMDFeNativo(TF_eDoc_Nativo& janela, db::Query& selecao, const QVariant& codigo);
// Mails one manifest's XML and DAMDFE to every billing address of its parties
// through the MDF-e component and the company's SMTP server; a failure is
// logged (with `mostrarLog`) and never raised. No address: nothing is sent.
void enviarEmailMDFeNativo(TF_eDoc_Nativo& janela, double idMdfe, bool mostrarLog);

// The insurance endorsement that ends a send, resolve or cancellation run of
// the CT-e page: the selection reopened as the run left it, then the
// cancellations still pending; the list ticks the pending ones afterwards.
void AverbarSeguroCTeNativo(TF_eDoc_Nativo& janela, db::Query& selecao);

// "Cancela" of the CT-e and trip pages through the CT-e component
// (U_eDoc_Nativo_CancelamentoCTe.cpp), then the endorsement.
void InstalaCancelamentoCTeNativo(TF_eDoc_Nativo& janela);

// "Exporta XML", "Reenvia Email", "Imprime" and "Preview" of the CT-e and
// trip pages through the CT-e component (U_eDoc_Nativo_DocumentosCTe.cpp).
void InstalaDocumentosCTeNativo(TF_eDoc_Nativo& janela);

} // namespace zelta
