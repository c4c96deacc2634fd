#pragma once
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc_PassosEnvioNFe.h"
#include "edoc/U_eDoc_Modos.h"
#include "frame/C_Form5.h"
#include "frame/U_ZELTA.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QColor>
#include <QDateTime>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <span>

class QAbstractItemDelegate;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zelta::print {
class Band;
class DataSetPipeline;
class Report;
struct ReportContext;
class ReportItem;
}

namespace zelta::ui {
struct ColumnSpec;
class DataGrid;
class LogPane;
class PageControl;
class TabSheet;
class Timer;
}

// The window of manager-service mode ("Gerenciador e-Doc"). Its members are
// defined across the U_eDoc*.cpp units, one group each, as the group
// headings below name; the widget classes of its controls come with
// U_eDoc_Controles.h.
//
// One window class serves every document kind: each gerenciar* entry shows
// only the page of its kind, and every action button goes to the routine of
// the page that is showing. A new window is created on each factory call, owned by the
// application; it frees itself once closed, and a caller's interface
// reference never frees it.
namespace zelta {

struct TPedidoInutilizacaoLocal;
struct TRetornoInutilizacaoLocal;

// The kinds of document an action button is routed to.
enum class TPaginaEdoc { NFe, CTe, NFSe, MDFe };

// The action buttons that route by page.
// AlteraModo is the mode list's confirmed change. After it come the buttons
// of the window's other features (side buttons, page buttons, the selection
// bar's export and the paper panel), routed the same way, so that each says
// it is not available until its feature installs a routine.
enum class TAcaoEdoc {
    Envia, Resolve, Cancela, ReenviaEmail, ExportaXML, Imprime, Preview, Inutiliza, Atualiza, AlteraModo,
    Observacoes, DesfazerFaturamento, Documentos, Certificados, Comprovantes, Encerra, Monitoramento,
    TermoCompromisso, ExportarExcel, DesfazerManifestacao, AverbarSeguro, InserirCondutor,
    ImprimeFormulario, CancelaIntegral, CancelaFormulario
};
// The caption an action is named by in the window's messages.
QString nomeAcaoEdoc(TAcaoEdoc acao);

class TF_eDoc : public TF_Single_Form5, public IImplementsEdoc {
    Q_OBJECT
public:
    explicit TF_eDoc(QWidget* owner = nullptr);
    ~TF_eDoc() override;

    // A list grid's columns: the tick column, then `colunas`, which the clerk
    // only reads (the amounts, VALOR columns, as #,0.00).
    static void colunasLista(ui::DataGrid* grade, std::span<const ui::ColumnSpec> colunas);

    // --- IImplementsEdoc (U_eDoc.cpp; remarcarSelecaoNFe in U_eDoc_EnvioNFe.cpp) ---
    void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                          int pCodigoEmpresa) override;
    void gerenciarRomaneio() override;
    void gerenciarCTe() override;
    void gerenciarMDFe() override;
    void gerenciarViagem() override;
    void gerenciarNFSe(int key) override;
    void gerenciarOrdemCompra(int id_ordem_compra) override;
    void gerenciarNFe(int id_nota_fiscal, TNFe& result) override;
    void fncSetIdentificador(const QString& pIdentificador) override;
    void fncSetEmitenteCTe(double pEmitente) override;
    db::Query* selecionarNFe() override;
    db::Query* selecionarCTe() override;
    db::Query* selecionarMDFe();
    db::Query* selecionarNFSe();
    // Key 1 from the ticked rows of the load grid, in display order; counts
    // the ticked redelivery rows in V_QtdeReentradaSelecionado.
    void selecionarNotasRomaneio();
    // Key 1 from the ticked rows of the purchase-order grid, in display order.
    void selecionarNotasOrdemCompra();
    // After an action on a selection the lists show the notes' new state with
    // the clerk's ticks kept: every note of the selection is ticked again in
    // the active list and, on the NF-e page, the cancellation group shows for
    // a cancelled note. A failure here is only logged (black): the action is done.
    void remarcarSelecaoNFe(db::Query& selecao);

    // --- Frame (U_eDoc.cpp) ----------------------------------------------------------
    // Appends a line to the "Progresso" log (bold unless black) and lets the
    // window repaint; an empty text appends an empty line.
    void exibirLog(const QString& texto, const QColor& cor = Qt::black);
    // Whether the manager's answer to a request for a document's XML is a copy
    // to store. A blank answer is not; nor is the manager's error, which would
    // overwrite the copy stored (an authorised one among them): the log says,
    // in red after `documento` ("CTe: 4501"), what the manager answered.
    bool xmlDoManagerGravavel(const QString& xml, const QString& documento);
    // Enables or disables the action buttons together; with manterExtras the
    // side buttons (observations, documents, commitment term, receipts) stay enabled.
    void habilitarBotoes(bool on, bool manterExtras = false);
    // The first list with a current row (Q_NFe, Q_Romaneio, Q_OrdemCompra,
    // Q_Cte, Q_Viagem, Q_NFSe, Q_MDFe, then Q_NotasDestinadas for the
    // incoming-invoice caller); nullptr when all are empty.
    db::Query* documentosAtivos();
    // The company every parameter read uses: codigo_empresa of the active list.
    int codigoEmpresaJanela();

    bool abaMDFeAtiva() const;
    bool abaCTeAtiva() const;
    bool abaNFSeAtiva() const;
    TPaginaEdoc paginaAtiva() const;

    // The routines the action buttons reach, per page. Each document kind's
    // unit installs its own; an action without a routine for the page refuses.
    using TRotinaAcao = std::function<void(TF_eDoc& janela, db::Query& selecao)>;
    void defineRotinaAcao(TPaginaEdoc pagina, TAcaoEdoc acao, TRotinaAcao rotina);
    // The routine installed for the action on the page; empty when there is none.
    TRotinaAcao rotinaAcao(TPaginaEdoc pagina, TAcaoEdoc acao) const;
    // A number-range disablement through the window's own fiscal component:
    // false when the window has none (the manager service's), so the
    // disablement dialog goes its other way. Component failures pass through.
    virtual bool inutilizaPeloComponente(const TPedidoInutilizacaoLocal& pedido, TRetornoInutilizacaoLocal& retorno);

    // Selection bar.
    void B_SelecionarTodosClick(QObject* sender);
    void B_DesmarcarTodosClick(QObject* sender);
    void B_InverterSelecaoClick(QObject* sender);

    // Action buttons.
    void executarAcao(TAcaoEdoc acao);
    // Whether an action is running (a send waiting on the manager included):
    // the mode list, its reason and the pages stay as they were until it ends.
    bool acaoEmAndamento() const { return acaoEmAndamento_; }

    void PageControl1Change(QObject* sender);

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;

    // --- Checks, certificate notices and lookups (U_eDoc_Verificacoes.cpp;
    //     copiarChaveAcesso in U_eDoc.cpp) -----------------------------------------
    void VerificaVencimentoCertificado(const QString& tipoDocumento);
    // Shows the certificate's expiry date ("dd/mm/yyyy hh:mm:ss") and, from
    // the company's QTD_DIAS_NOTIFICACAO days before it (50 when not set),
    // the days left, "today" or "expired", the date in red.
    void mostraDiasCertificado(const QString& data);
    void exibirFalhaComunicacao(bool exibir, const QString& texto);
    bool verificaCertificadoVencido(const QString& resposta);
    void verificaControleDataFaturamento(const QString& dataFaturamento, const QString& dataSaidaNota,
                                         int codigoEmpresa);
    QString retornaModoCTe();
    QString extrairXMLProc(const QString& campo) const;
    // Puts the NF-e page's access key on the clipboard (its click and pop-up menu).
    void copiarChaveAcesso();
    // CNPJ_INTERMEDIADOR and IDENTIFICACAO_PERFIL of the note's order category.
    QVariant cnpjIntermediadorNota(double idNota);
    QVariant perfilCategoriaNota(double idNota);
    // The same two columns of a point-of-sale order category (ZELTA_PDV).
    QVariant cnpjIntermediadorCategoriaPDV(double categoria);
    QVariant perfilCategoriaPDV(double categoria);
    // SEQUENCIAL_CATEGORIA_PEDIDO of a coupon.
    QVariant categoriaCupom(double idCupom);
    // FORMATO of a shipping/receiving file layout.
    QVariant formatoLayoutExpedicao(double idLayout);
    // True when the order the note bills has an occurrence report of return.
    bool VerificaBO(double idNota);
    // Stores what was sent to (or came back from) the tax authority for a
    // coupon and the authority's return text, the XML out of its CDATA wrapping.
    void GravarXMLRetornoSefaz(const QString& xml, const QString& retorno, double idCupom);
    // The user's temporary folder; empty when it cannot be read.
    QString GetNomeDiretorioTemp() const;
    // Gives back to the retained ICMS-ST control the units an outgoing
    // invoice held, now that its billing is undone.
    void atualizarControleICMSSTRetido(const QString& sequencialNotaSaida);
    // When a version of the tax authority's technical note starts to apply to
    // an MDF-e (its company and model, the environment last reported);
    // 01/01/2021 when the MDF-e is unknown.
    QDateTime dataVigenciaNotaTecnica(const QString& nota, double versao, double idMdfe);
    QDateTime consultarVigenciaNotaTecnica(const QString& nota, const QString& modelo, const QString& ambiente,
                                           double versao, int empresa);
    // True when that start date is after 01/01/2021 and not after the server's clock.
    bool notaTecnicaVigente(const QString& nota, double versao, double idMdfe);
    bool notaTecnicaVigente(double idMdfe);
    // True when a receivable title of the CT-e has received some amount.
    bool cteComTituloRecebido(double idCte);
    // DOCUMENTO_EMITIDO_FORA_SISTEMA of the CT-e's category; 0 when null.
    int cteEmitidoForaSistema(double idCte);
    // The company asks for ICMS collection guides on its cattle purchases and
    // the order has at least one.
    bool existeGuiaRecolhimentoICMS(double idOrdemCompra, double codigoEmpresa);
    // The same for the order of the settlement an entry note of ORIGEM "FE" belongs to.
    bool existeGuiaRecolhimentoNotaAcerto(double idNota);
    // A slaughter lot of the order's settlements is counted in a SIGSIF
    // slaughter tally that is closed (closing date set, situation not "A").
    bool existeApuracaoAbateAberta(int idOrdemCompra);

    // --- Trips and MDF-e of the loads (U_eDoc.cpp) --------------------------------------
    // Remembers the load's first CT-e trip and shows the trip page with the
    // CT-e of the trips carrying the load's notes.
    void verificaViagemRomaneio(int sequencialRomaneio);
    void habilitaEdoc_Nfe_Cte(int sequencialRomaneio);
    // Shows the MDF-e page with the MDF-e of the load (of its master load when
    // it has one) and of the trip, when there are any.
    void verificarMDFeRomaneioViagem(int sequencialRomaneio, int idCteViagem);
    void habilitaEdocViagem(int sequencialRomaneio, int idCteViagem);
    // Amounts as "#,0.00" and the gross weight as "#,0.000"; the first row's
    // load becomes the one remembered, and its trips and MDF-e are looked up
    // when it is not the one remembered already.
    void Q_RomaneioAfterOpen(db::DataSet& dataSet);
    void Q_RomaneioAfterScroll(db::DataSet& dataSet);
    // On the trip page of the CT-e caller (no load page): the MDF-e of the
    // new row's trip, once per trip.
    void Q_ViagemAfterScroll(db::DataSet& dataSet);
    int v_sequencial_viagem_selecionada = 0;

    // --- NF-e XML export and e-mail resend (U_eDoc_ExportacaoNFe.cpp) ------------------------
    // Each refuses (warning and abort) a selection that is empty or holds a
    // note neither authorised nor cancelled, naming those notes.
    void verificaSelecaoExportaXml(db::Query& selecao);
    void verificaSelecaoReenviarEmail(db::Query& selecao);
    // Runs the export or the e-mail of every selected note in order.
    virtual void gerenciaExportacao(db::Query& selecao, const QString& pasta);
    void gerenciaReenvioemails(db::Query& selecao);

    // --- NF-e cancellation (U_eDoc_CancelamentoNFe.cpp) -----------------------------------
    // What the cancellation dialog hands over for the cancellation run.
    struct TDadosCancelamento {
        QString justificativa;
        QString motivo;
        bool cancelamento_nota = false;     // the clerk confirmed the cancellation
        int sequencial_pedido_destino = 0;
        int id_recepcao_produto = 0;
        int reimprime = 0;
        // The dialog's choice to take each note's own reception and destination order.
        bool variosDocumentosComLeitor = false;
    };
    void dadosCancelamento(const QString& justificativa, const QString& motivo, bool cancelamento_nota,
                           int sequencial_pedido_destino, int id_recepcao_produto, int reimprime);
    const TDadosCancelamento& dadosCancelamentoAtuais() const { return dadosCancelamento_; }
    // The dialog's choice to take each note's own reception and destination from the selection.
    void setVariosDocumentosComLeitor(bool varios) { dadosCancelamento_.variosDocumentosComLeitor = varios; }
    // Records a note as cancelled: the cancellation event's XML from the
    // manager, the database's cancellation, then protocol, situation "C" and
    // date (text "dd/MM/YYYY HH24:MI:ss") in one committed block.
    void setarSituacaoNFeCancelada(const QString& chave, const QString& protocolo, const QString& dataCancelamento,
                                   double idNota);
    // The database's cancellation of a note (ZELTA_NFE.PKG_NOTA_FISCAL.cancelar_nfe)
    // with the handed-over data; runs in the caller's transaction.
    void cancelarNFeBanco(double idNota, const QDateTime& dataCancelamento);
    // Marks the note cancelled at the authority: protocol, situation "C", the
    // event's XML and date (text "dd/MM/YYYY HH24:MI:ss"); an empty XML or date
    // keeps the stored one. Only on a note in force (in processing or
    // authorised) or one cancelled already under the same protocol (a retry):
    // one another clerk typed again, saw denied or cancelled under another
    // protocol meanwhile is refused. Runs in the caller's transaction, if any.
    void gravaNFeCancelada(double idNota, const QString& protocolo, const QString& dataCancelamento, const QString& xml);
    // How one authorised NF-e is cancelled once the dialog was confirmed: at
    // the manager service when empty (cancelarNotaFiscal); the local-component
    // window sends the event through its component.
    std::function<void(TF_eDoc& janela, const QString& justificativa, double idNota)> cancelarNotaEletronica;
    // The cancellation event's XML of a note, for the cancelled-state write;
    // empty when it cannot be had. The manager service's copy by default.
    virtual QString xmlCancelamentoNota(const QString& chave);
    db::Query Q_cancelamento;

    // --- Emission modes and contingency (U_eDoc_Modos.cpp) ------------------------------
    // The emission form of the mode list's choice, with the chosen reason.
    TFormaEmissao formaEmissaoNFe() const;
    // The text of the reason list (also in Normal form).
    QString motivoContingencia() const;
    // Fills the reason list from the ";"-separated reasons; nothing chosen.
    void carregarMotivosContingencia(const QString& motivos);
    // The NF-e modes: Normal, FS-DA, the company's virtual contingency
    // service and EPEC, FS-DA marked when the company may not use it.
    void preencherModosNFe();
    void alterarModoNFe(const QString& descricao);
    // Reads the manager's current mode when the window starts; an
    // unreachable manager leaves the window without control.
    virtual void carregarModoAtual();
    void consultarStatusServicoNFe();
    // Reads a status reply into the labels and the mode list; `modo` is the
    // mode the service reports.
    void validarStatus(const QString& resposta, QString& modo);
    void validarModo(const QString& resposta);
    // NumeroAutomatico of the manager's configuration for "NFCE", "NFE",
    // "MDFE" or "CTE" ("1": the manager numbers the documents itself).
    QString numeracaoAutomaticaManager(const QString& tipoDocumento);
    void HabilitarControleContingenciaEPEC(bool habilitar);
    void TrataIndicadoresContingencia(const TFormaEmissao& forma);
    void comboModoChange(QObject* sender);
    void comboModoCloseUp(QObject* sender);
    void TimerAtualizaStatusTimer(QObject* sender);
    void TimerStandByTimer(QObject* sender);
    void B_AlertaClick(QObject* sender);
    // Opens the window of EPEC documents not yet authorised; the unit of
    // that window installs it.
    std::function<void(TF_eDoc&)> abreContingenciaEPEC;

    // --- Printing through the manager, per user (U_eDoc.cpp) ---------------------------
    // Reads the user's choice when the window shows; stores it when it closes.
    void carregarPreferenciasImpressao();
    void gravarPreferenciasImpressao();
    void CheckUtilizaImpressaoEdocClick(QObject* sender);
    void ComboBoxImpressorasCloseUp(QObject* sender);
    // Fills the printer list from the ";"-separated names and selects the saved
    // one (the first when it is not among them).
    void preencherImpressorasEdoc(const QString& impressoras, const QString& impressoraSalva);
    db::Query Q_UsuarioPreferencias;
    db::UpdateSQL Upd_UsuarioPreferencias;

    // --- DANFE conference report (U_eDoc_Conferencia.cpp) ----------------------------------
    // The notes under key 5 that the manager cannot print yet (or that are
    // cancelled), their items and their instalments.
    db::Query Q_DanfeConferencia{DataBaseName(), QStringLiteral("Q_DanfeConferencia")};
    db::Query Q_DanfeConferenciaItem{DataBaseName(), QStringLiteral("Q_DanfeConferenciaItem")};
    db::Query Q_DanfeConferenciaFatura{DataBaseName(), QStringLiteral("Q_DanfeConferenciaFatura")};
    // One group per note: issuer, recipient, instalments and totals in the
    // group header, the items below it; the three title labels stamp the page.
    // Held through a pointer so that this header needs no report classes.
    std::unique_ptr<print::Report> relatorioConferencia_;
    print::Report& Relatorio;
    print::ReportItem *ppLabelTitulo1 = nullptr, *ppLabelTitulo2 = nullptr, *ppLabelTitulo3 = nullptr;
    print::ReportItem* ppImageLogo = nullptr;
    void RelatorioBeforePrint(print::Report& report);
    void ppGroupHeaderBand1BeforePrint(print::Band& band, const print::ReportContext& context);
    void ppDetailBand1BeforePrint(print::Band& band, const print::ReportContext& context);
    // Shows the notes under key 5 in the preview window, stamped for
    // conference or, when the selection's current note is cancelled, as
    // cancelled; refuses a cancelled note when its company does not stamp
    // them (NFE_TARJA_CANCELADA 0). The action buttons are off meanwhile.
    void visualizarDanfeConferencia(db::DataSet& selecao);
    // When the selection's current note is cancelled and its company stamps
    // cancelled notes, prints the cancelled notes under key 5 on the default
    // printer, stamped as cancelled.
    void imprimirDanfeConferencia(db::DataSet& selecao);

    // --- Refuelling orders of the CT-e trips (U_eDoc_Abastecimento.cpp) ------------------
    // The refuelling orders still open (neither cancelled nor billed by the
    // station) of the trips of the selected CT-e issued by the system, two to
    // a page: to the printer without a dialog (true) or to the preview, with
    // the action buttons off meanwhile. Nothing to print is said, not hidden.
    void previewAbastecimentoViagem(bool imprimir);
    // The orders of the trips of the CT-e under key 5, by order code; PAG_PAR_IMPAR
    // is 1 for the first order of each page.
    db::Query Q_CTE_Viagem_Abastecimento{DataBaseName(), QStringLiteral("Q_CTE_Viagem_Abastecimento")};
    // The report over that query, built on first use.
    print::Report& ppRViagemAbastecimento();

    // --- Print and preview through the manager (U_eDoc_Impressao.cpp) -----------------
    // Refuses (after its warning, with a silent abort) an empty selection or
    // one holding a note that is neither authorised nor in typing or
    // processing under a contingency emission.
    void verificaSelecaoAutorizada(db::DataSet& selecao);
    // The grid whose ticks make the selection: the purchase-order or load
    // grid when its page is there, none on the NF-e page, else `padrao`.
    ui::DataGrid* gridAtiva(ui::DataGrid* padrao) const;
    // The printer the clerk chose for printing through the manager; empty for
    // the manager's default printer or when printing through it is not ticked.
    QString impressoraEdocEscolhida() const;
    // The window shows an imported incoming document for the incoming-invoice caller.
    bool documentoImportadoAtivo();
    // Exports, shows or prints the imported incoming document, as vTipo asks
    // ("Exportar", "Visualizar" or "Imprimir").
    void gerenciarDocumentoImportado();
    QString vTipo;
    // The stored XML of an incoming document by its key (parameter CHAVE).
    db::Query Q_XMLMDeExportados{DataBaseName(), QStringLiteral("Q_XMLMDeExportados")};

    // --- Window state ----------------------------------------------------------------
    TConexaoManagerEdoc conexaoManager;
    bool FSemControle = false;
    // The CT-e manager was in FS-DA contingency when the window read its mode.
    bool vCTeEmContingencia = false;
    int vParametroDataFaturamento = 0;
    QString vDataFaturamento;
    int vCodigoEmpresa = 0;
    QString vIdentificador;
    bool utilizaSistemaMonitoramento = false;
    bool utilizaIntegracaoSafeTrace = false;
    bool vPermiteContigenciaFSDA = false;
    bool V_ValidaSigSifApuracaoFechamentoAbate = false;
    bool V_ExistGuiaRecolhimento = false;
    int v_sequencial_romaneio_viagem = 0;
    int V_QtdeReentradaSelecionado = 0;
    // What the NF-e send and resolve run around the transmission for other features.
    TPassosEnvioNFe passosEnvioNFe;
    // The trip of the load shown on the trip page, and the load last scrolled to.
    int v_id_viagem_romaneio = 0;
    int v_sequencial_romaneio_selecionado = 0;
    // The trade-bill SQL base "Documentos" chose for the notes of the run; the
    // customer trade-bill layouts complete and run it.
    QString sql_impressao_duplicata;

    // --- Queries ---------------------------------------------------------------------
    db::Query Q_NFe, Q_Romaneio, Q_OrdemCompra, Q_Cte, Q_Viagem, Q_NFSe, Q_MDFe, Q_NotasDestinadas;
    db::Query Q_Parametros, Q_ParametrosVendas;
    db::Query Q_NFeSelecionada, Q_CTeSelecionada, Q_MDFeSelecionada, Q_NFSeSelecionada;
    // The trips and MDF-e of a load.
    db::Query Q_VerificaFat_NFe_CTe{DataBaseName(), QStringLiteral("Q_VerificaFat_NFe_CTe")};
    db::Query Q_ViagemCteNfe{DataBaseName(), QStringLiteral("Q_ViagemCteNfe")};
    db::Query Q_VerificaFatVia_MDFe{DataBaseName(), QStringLiteral("Q_VerificaFatVia_MDFe")};
    db::Query Q_MDFeRomaneioViagem{DataBaseName(), QStringLiteral("Q_MDFeRomaneioViagem")};
    db::DataSource DS_NFe, DS_Romaneio, DS_OrdemCompra, DS_Cte, DS_Viagem, DS_NFSe, DS_MDFe, DS_NotasDestinadas;

    // --- Controls --------------------------------------------------------------------
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheetNFe = nullptr, *TabSheetRomaneio = nullptr, *TabSheetOrdemCompra = nullptr,
                 *TabSheetCTe = nullptr, *TabSheetViagem = nullptr, *TabSheetNFSe = nullptr,
                 *TabSheetMDFe = nullptr, *TabSheetDFe = nullptr;
    ui::DataGrid *GridRomaneio = nullptr, *GridOrdemCompra = nullptr, *GridCte = nullptr, *GridViagem = nullptr,
                 *GridNFSe = nullptr, *GridMDFe = nullptr, *GridDFe = nullptr;
    QGroupBox* GroupBoxCancelamento = nullptr;
    QLabel *lblCancelamentoProtocolo = nullptr, *lblCancelamentoFeitoPor = nullptr;

    QWidget* Panel1 = nullptr;
    QGroupBox *GroupBoxOperacoes = nullptr, *GroupBoxImpressao = nullptr, *GroupBoxExtras = nullptr;
    QPushButton *B_Envia = nullptr, *B_Resolve = nullptr, *B_Cancela = nullptr;
    QLabel* LblDanfeDacte = nullptr;
    QPushButton *B_Imprime = nullptr, *B_Preview = nullptr;
    QPushButton *B_ReenviaEmail = nullptr, *B_ExportaXML = nullptr, *B_Inutiliza = nullptr, *B_Documentos = nullptr,
                *B_Certificados = nullptr, *B_Comprovantes = nullptr, *B_Encerra = nullptr,
                *B_Monitoramento = nullptr, *B_TermoCompromisso = nullptr;
    QPushButton *B_ObservacoesRomaneio = nullptr, *B_DesfazerFaturamento = nullptr, *B_ObservacoesOrdemCompra = nullptr;
    QPushButton* B_AverbarSeguroCte = nullptr;
    QPushButton *B_DesfazerManifestacao = nullptr, *B_ObservacoesViagem = nullptr, *B_AverbarSeguroViagem = nullptr;
    QPushButton *B_ObservacoesMDFe = nullptr, *B_InserirCondutor = nullptr;

    QGroupBox* GroupBoxEdoc = nullptr;
    QLabel *lblAmbiente = nullptr, *lblSituacaoSefaz = nullptr, *lblSituacaoScan = nullptr;
    QComboBox* comboModo = nullptr;
    QPushButton* B_Atualiza = nullptr;
    QGroupBox* GroupBoxMotivoContingencia = nullptr;
    QComboBox* ComboBoxMotivoContingencia = nullptr;
    QCheckBox* CheckUtilizaImpressaoEdoc = nullptr;
    QComboBox* ComboBoxImpressoras = nullptr;

    QGroupBox* GroupBoxProgresso = nullptr;
    ui::LogPane* RichProgresso = nullptr;

    QWidget* pnlStatusComunicacaoManager = nullptr;
    QPlainTextEdit* MemoMensagemFalhaComunicacao = nullptr;
    QWidget* pnlVerificaCertificado = nullptr;
    QLabel *lblInfoCertificado = nullptr, *lblInfoDataCertificado = nullptr;
    // The paper panel of companies that print their invoices on pre-printed forms.
    QWidget* Pnl_Impressao = nullptr;
    QPushButton *btnImprimeNota = nullptr, *BtnCancelaIntegral = nullptr, *BtnCancelaFormulario = nullptr,
                *btnComprovantePy = nullptr, *btnDocumentosPy = nullptr;
    QWidget* pnlAlerta = nullptr;
    QLabel* lblAlerta = nullptr;
    QPushButton* B_Alerta = nullptr;

    QWidget* Panel4 = nullptr;
    QPushButton *B_SelecionarTodos = nullptr, *B_DesmarcarTodos = nullptr, *B_InverterSelecao = nullptr,
                *B_ExportarExcel = nullptr;

    ui::Timer* TimerAtualizaStatus = nullptr;
    ui::Timer* TimerStandBy = nullptr;

    // The NF-e page's fields by column of Q_NFe.
    std::map<QString, QLabel*> camposNFe;

protected:
    // Building the window, its lists and its selection (U_eDoc.cpp; the
    // conference report's in U_eDoc_Conferencia.cpp).
    void montaJanela();
    void montaPaginas();
    void montaPainelOperacoes(QWidget* pai);
    void montaPainelPapel(QWidget* pai);
    void ligaAcoes();
    void montaQueries();
    void montaRelatorioConferencia();
    void tituloConferencia(const QString& linha1, const QString& linha2, const QString& linha3);
    void reabreConferencia(db::Query& consulta, const print::ReportContext& context);
    void montaQueriesRomaneio(const QString& colunasCte);
    void viagensDoRomaneio(int sequencialRomaneio);
    void mostraSomente(ui::TabSheet* pagina);
    void abreParametros(int empresa);
    bool utilizaNFe();
    void modoPapel();
    virtual void modoManager(int altura);
    void carregaMotivosContingencia();
    void montaModos();
    void estiloModos();
    void mostraNFe();
    void abreLista(db::Query& lista);
    db::Query* listaSelecao();
    ui::DataGrid* gradeDe(db::Query* lista) const;
    void marcaSelecao(int modo);
    db::Query& selecionar(ui::DataGrid* grade, db::Query& lista, const QString& campoId, db::Query& selecao);
    void controleDataFaturamentoRomaneio();
    QList<QPushButton*> botoesAcao() const;
    QList<QPushButton*> botoesExtras() const;

    std::map<std::pair<TPaginaEdoc, TAcaoEdoc>, TRotinaAcao> rotinas_;
    bool acaoEmAndamento_ = false;
    std::unique_ptr<print::DataSetPipeline> dadosConferencia_;
    std::unique_ptr<print::DataSetPipeline> dadosConferenciaItem_;
    std::unique_ptr<print::Report> relatorioAbastecimento_;
    std::unique_ptr<print::DataSetPipeline> dadosAbastecimento_;
    int codigoEmpresa_ = 0;
    TDadosCancelamento dadosCancelamento_;
    QAbstractItemDelegate* delegateModoPadrao_ = nullptr;
    QVariant idEntidadeUsuario_;
};

// Installs the manager-service window in the document-type control's factory.
void RegistraTF_eDoc();

// The manager window while one lives (the newest, when several do); windows
// that report into an open manager's log look for it here.
extern TF_eDoc* F_eDoc;

} // namespace zelta
