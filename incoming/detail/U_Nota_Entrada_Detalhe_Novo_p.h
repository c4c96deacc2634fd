#pragma once
// The incoming note's detail window itself: its members, and what only its own
// sources and its tests use. Callers go through U_Nota_Entrada_Detalhe_Novo.h.
#include <QStringList>
#include "platform/core/Decimal.h"
#include "frame/C_DetailGrid2.h"
#include "frame/PintaCampo.h"
#include "incoming/detail/AvisoReclassificacaoNota.h"
#include "incoming/detail/DadosEnergiaNota.h"
#include "incoming/detail/DocumentosReferenciadosNota.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/RegrasItemNotaEntrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/nfe/ConsultaChaveSefaz.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QGroupBox>
#include <functional>
#include <memory>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
class QBoxLayout;

class QAction;
class QTimer;

namespace zelta::print {
class Band;
class Report;
struct ReportContext;
} // namespace zelta::print

namespace zelta {

class CopiasAnexos;
class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

class TF_Nota_Entrada_Novo;
class TF_Nota_Entrada_Detalhe_Item_Novo;
class TF_Nota_Entrada_Detalhe_Tributacao_Novo;
class ChamadorNotaEntrada;

// "Detalhes Nota Entrada": the record editor of one incoming invoice. Its
// header is the current row of the list's Q_Nota_Entrada (MainTable), bound
// through the list's data source; every detail of the note lives in a query
// of this window keyed by the note's SEQUENCIAL_NOTA_ENTRADA. Saving writes
// the header only, in one transaction that also posts the reclassification
// webhook of a closed or reopened note; the details are written by their own
// dialogs. What the window lets the clerk do follows the note's situation
// (ativaDesativaTela).
class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2, public NotaEntradaDetalhe {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Novo(TF_Nota_Entrada_Novo* lista);
    ~TF_Nota_Entrada_Detalhe_Novo() override;

    // Detail datasets.
    db::Query Q_Item_Entrada;
    db::UpdateSQL Upd_Item_Entrada;
    db::DataSource DS_Item_Entrada;
    db::Query Q_Ordem_Compra_Entregue;
    db::UpdateSQL Upd_Ordem_Compra_Entregue;
    db::DataSource DS_Ordem_Compra_Entregue;
    db::Query Q_Parametros;
    db::Query Q_NumeroNFe;
    db::Query Q_EspecieSerie;
    // The ledger account behind a commitment code in the unified chart of accounts.
    db::Query Q_ContaContabil;

    // Header.
    QFrame* Panel1 = nullptr;
    QFrame* pnTopoEsquerdo = nullptr;
    ui::DBEdit* DBEdit5 = nullptr; // company
    ui::SpeedButton* b_empresa = nullptr;
    ui::DBText* lblRazaoEmpresa = nullptr;
    ui::DBEdit* DBEdit28 = nullptr; // category
    ui::SpeedButton* b_categoria = nullptr;
    ui::DBText* dbcategoria = nullptr;
    QLabel* Label1 = nullptr;      // "Fornecedor" or "Cliente"
    ui::DBEdit* DBEdit1 = nullptr; // party code
    ui::DBEdit* DBEdtCNPJPessoa = nullptr;
    ui::DBText* lblRazaoEmitente = nullptr;
    // Captions standing in front of the empty party fields.
    QLineEdit* edtCodTransparente = nullptr;
    QLineEdit* edtCNPJTransparente = nullptr;
    // The party's rural property, shown when the party has one.
    QFrame* pnPropriedade = nullptr;
    ui::DBEdit* DBEdit32 = nullptr; // ID_PROPRIEDADE_RURAL
    ui::SpeedButton* b_propriedade = nullptr;
    ui::DBText* lblPropriedade = nullptr;
    ui::DBText* lblSenha = nullptr;
    ui::DBText* lblSituacao = nullptr;
    ui::DBDateEdit* DBDateEdit1 = nullptr; // entry date
    ui::DBDateEdit* dbDataEmissao = nullptr;
    ui::DBEdit* edtModelo = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;  // species
    ui::DBEdit* DBEdit3 = nullptr;  // series
    ui::DBEdit* DBEdit4 = nullptr;  // number
    ui::DBEdit* DBEdit25 = nullptr; // document
    ui::DBEdit* DBEdit30 = nullptr; // number complement
    ui::DBEdit* edtChaveAcesso = nullptr;
    QLabel* lblNFOrigem = nullptr;
    ui::DBEdit* edtNotaComplemento = nullptr;
    ui::DBEdit* edtSerieComplemento = nullptr;
    QGroupBox* GroupBox1 = nullptr; // delivered purchase orders
    // Expense contract the note pays an instalment of.
    QGroupBox* grbContratoDespesas = nullptr;
    ui::DBEdit* edtContrato = nullptr;
    ui::SpeedButton* btnContrato = nullptr;
    ui::DBText* txtContrato = nullptr;
    ui::DBEdit* edtParcela = nullptr;
    ui::SpeedButton* btnParcela = nullptr;
    ui::DBText* txtValor = nullptr;
    ui::DBDateEdit* edtDataVencimento = nullptr;
    ui::DataGrid* grd_OrdemCompra = nullptr;
    ui::SpeedButton* b_add_ordem = nullptr;
    ui::SpeedButton* b_exclui_ordem = nullptr;
    QFrame* panel_Solicitante = nullptr;
    ui::DBEdit* edtSolicitante = nullptr;
    ui::SpeedButton* b_solicitante = nullptr;
    // The note's currency index (CODIGO_INDICE) with its search and description.
    ui::DBEdit* DBEdit31 = nullptr;
    ui::SpeedButton* b_moeda = nullptr;
    ui::DBText* lblMoeda = nullptr;
    QFrame* Panel3 = nullptr;         // totals
    QList<ui::DBEdit*> camposValores; // products, services, discounts, expenses, total
    ui::DBEdit* DBEdit7 = nullptr;    // products
    ui::DBEdit* DBEdit6 = nullptr;    // freight
    ui::DBEdit* DBEdit27 = nullptr;   // IPI
    ui::DBEdit* DBEdit29 = nullptr;   // services
    ui::DBEdit* DBEdit8 = nullptr;    // discounts
    ui::DBEdit* DBEdit9 = nullptr;    // accessory expenses
    ui::DBEdit* DBEdit26 = nullptr;   // ICMS substitution
    ui::DBEdit* DBEdit10 = nullptr;   // note total

    // Pages.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheetItens = nullptr;
    ui::TabSheet* tbsTransporte = nullptr;
    ui::TabSheet* tbsImpostos = nullptr;
    ui::TabSheet* TabSheetCusto = nullptr;
    ui::TabSheet* TabSheetConferencia = nullptr;
    ui::TabSheet* tbsDocumentosRelacionados = nullptr;
    ui::TabSheet* tbsHistoricoBem = nullptr;
    ui::TabSheet* TabInvoice = nullptr;
    ui::TabSheet* tbsContabil = nullptr;
    ui::TabSheet* tbsEnergia = nullptr;
    std::unique_ptr<DadosEnergiaNota> energia_; // the lists of tbsEnergia
    ui::DBEdit* DBEdit23 = nullptr; // commitment (ledger account in the unified chart)
    ui::SpeedButton* b_empenho = nullptr;
    ui::DBEdit* DBEdit24 = nullptr; // cost object
    ui::SpeedButton* b_objeto_custo = nullptr;
    // Commitment and cost object: search and exit.
    void b_empenhoClick(QObject* sender);
    void DBEdit23Exit(QObject* sender);
    void b_objeto_custoClick(QObject* sender);
    void DBEdit24Exit(QObject* sender);
    // Requester: search and exit (an inactive entity is refused).
    void b_solicitanteClick(QObject* sender);
    void DBEdit11Exit(QObject* sender);
    // The indices; the chosen one goes through the index's exit.
    void b_moedaClick(QObject* sender);
    // The index's description, while the note is being edited.
    void DBEdit31Exit(QObject* sender);
    // Whether the note's return bulletin comes from an order paid by card.
    static bool PossuiBoletimPedidoCartao(const QVariant& sequencial_nota_entrada);
    ui::DataGrid* grd_ItensEntrada = nullptr;
    ui::SpeedButton* b_add_item = nullptr;
    ui::SpeedButton* b_modifica_item = nullptr;
    ui::SpeedButton* b_exclui_item = nullptr;
    QLabel* lblUfDestino = nullptr;
    ui::DBEdit* edtUfDestino = nullptr;

    // Window buttons.
    ui::SpeedButton* b_conferir_nota = nullptr;
    ui::SpeedButton* b_baixar = nullptr;
    ui::SpeedButton* b_reabrir = nullptr;
    ui::SpeedButton* btnProtocolo = nullptr;
    ui::SpeedButton* b_EnviarAnalise = nullptr;
    ui::MenuItem* FecharNota1 = nullptr;
    ui::MenuItem* BaixarDivergencias1 = nullptr;
    ui::MenuItem* ReabrirDivergencias1 = nullptr;
    ui::MenuItem* Protocolo1 = nullptr;

    // State (see the note's situation rules).
    double numero_antigo = 0;
    QString Usuario, Log_Zelta;
    QString Tipo_Operacao, EnviaWebHooks = QStringLiteral("N");
    // The notice read inside the save's transaction, posted after its commit.
    TAvisoReclassificacaoNota avisoReclassificacao;
    int v_credito_icms_ativo_permanente = 0;
    int v_larguracoluna = 0;
    int auxT = 0;
    int GERAR_ITEM_ENTRADA = 0;
    int obriga_ordem_compra = 1, contrato_despesa = 0, exige_ordem_abastecimento = 0;
    int utiliza_registroc100 = 0, vObrigatorioTituloPagar = 0, vRealizaApontamentoRetornoNotaRemessa = 0;
    bool valida_comissao = false, valida_comissao_compra = false, valida_fechamento_frete_compra = false;
    bool valida_ordem_compra_animais = false;
    int utiliza_workflow = 0, plano_contas_unificado = 0;
    core::Decimal new_total_produtos, old_total_produtos, new_descontos, old_descontos;
    core::Decimal new_despesas_acessorias, old_despesas_acessorias;
    QVariant v_codigo_cliente_old, v_codigo_fornecedor_old, vCGCFornecedorold;
    QVariant v_sequencial_categoria_entrada_old, v_codigo_modelo_documento_old;
    QString v_ChaveAcessoNfe, ErroChaveAcessoSefaz = QStringLiteral("N");
    int SincronizaTecnoSpeed = 0;
    bool V_Carrega_CPF_CNPJ = false, vSelecao = false, encontrouDivergencia = false, nao_gravou_detalhe = false;
    bool v_nf_importacao_cat108 = false;
    int vNFE_Produtor_Rural = 0, vNF_Frete = 0, quebraPeso = 0, utilizaQuantidadeCaixa = 0;
    int vInformarQtdeAuxMovEstoque = 0, NFE_transferenciaICMS = 0, NFeEstorno = 0, Estoque = 0;
    bool v_atualiza_boletim = false;
    double FsolicitarBoletimOcorrencia = 0;

    // What the list, the import and the item pages use (see NotaEntradaDetalhe).
    QWidget* janelaNota() override { return this; }
    TF_Nota_Entrada_Detalhe_Novo* janelaDetalhe() override { return this; }
    void novoRegistro(db::Query& nota) override { NovoRegistro(nota); }
    void alteraRegistro(db::Query& nota) override { AlteraRegistro(nota); }
    void excluiRegistro(db::Query& nota) override { ExcluiRegistro(nota); }
    void usaNota(db::Query* nota) override { MainTable = nota; }
    bool chaveAcessoAberta() const override { return edtChaveAcesso && edtChaveAcesso->isEnabled(); }
    void preencheContextoGravacao(notaentrada::ContextoGravacao& c, bool gravandoImportada) override;
    db::Query& itensEntrada() override { return Q_Item_Entrada; }
    db::DataSource& fonteItensEntrada() override { return DS_Item_Entrada; }
    db::Query* notaEditada() const override { return MainTable; }
    bool semEstoqueNemOrdens() const override { return Estoque == 0 && Q_Ordem_Compra_Entregue.isEmpty(); }
    int solicitaBoletimOcorrencia() const override { return solicita_boletim_ocorrencia; }
    double solicitarBoletimOcorrencia() const override { return FsolicitarBoletimOcorrencia; }
    int realizaApontamentoRetornoRemessa() const override { return vRealizaApontamentoRetornoNotaRemessa; }
    int informaQtdeAuxMovEstoque() const override { return vInformarQtdeAuxMovEstoque; }
    bool registraInconsistenciasMultiCte() const override { return bool(RegistraInconsistenciaMultiCte); }
    QWidget* totalTravadoPeloItem() const override { return DBEdit8; }
    bool descontoNotaAberto() const override { return DBEdit8 && DBEdit8->isEnabled(); }

    // Items: add (the note is saved first), change, delete of the ticked rows.
    void b_add_itemClick(QObject* sender);
    void b_modifica_itemClick(QObject* sender);
    void b_exclui_itemClick(QObject* sender);
    // How many rows of the items grid are ticked (SELECIONADO).
    int QuantidadeItensSelecionados();
    // Defaults of a new item.
    void Q_Item_EntradaAfterInsert();
    // Display formats of the item columns.
    void Q_Item_EntradaAfterOpen();
    // Normalises and checks the item row before it is posted; shows the
    // refusal and aborts on failure.
    void BeforePostItemEntrada() override;
    // The item row's own completion before it is stored (stock quantity,
    // lots, asset brand, model and control, ICMS ST, PIS/COFINS), or why it
    // cannot be stored.
    std::optional<RecusaItem> CompletaLinhaItem();
    // Whether the current item's cost-object lines add up to its value (a
    // difference is shown and let through) and, for a category that demands
    // maintenance orders for direct applications, to its quantity.
    bool Verifica_RateioItem() override;
    // Before payable titles are added: refuses, naming their materials, while
    // items whose cost is spread (by the category or as direct applications)
    // have lines that miss their value. Leaves the items on the first row.
    void verificaDivergenciaRateioItem();
    // Recomputes every item's average unit cost when the note's first item
    // has a tax that is credited (or a situation not on file).
    void atualizaDadosCustoMedioUnitario();
    // An item of a note from abroad starts its edit without IPI ("003").
    void Q_Item_EntradaAfterEdit();
    // Deletes the note's DIFAL payable titles when the company generates them.
    void ExcluiTitulosDifal(const QVariant& empresa, const QVariant& nota);
    // Set while a Multi CT-e import saves items unattended: an item whose lots
    // differ from its quantity is then logged here instead of refused.
    // After an item's post (not a tick, a row with material and value): the
    // row applied, the note's discount and totals from the items, the locks
    // of the supplier and the entry date, the automatic taxation rebuilt.
    void Q_Item_EntradaAfterPost();
    void Q_Item_EntradaAfterScroll();
    // The note's ICMS ST, freight and import tax as the sums of its items, saved.
    void AtualizaValorNota();
    // The questions before an item of the selection goes: printed lot labels,
    // and, once per material (kept in materiaisPerguntados), the physical
    // reception adjustment the selection's deletion removes. False when the
    // clerk says No.
    bool ConfirmaExclusaoItem(const QVariant& item, const QVariant& material, const QList<QVariant>& selecao,
                              QList<QVariant>& materiaisPerguntados);
    // The item search of the items tab: by material code or by name.
    QComboBox* cbCampoPesq = nullptr;
    QLineEdit* edtPesq = nullptr;
    void cbCampoPesqClick();
    void edtPesqChange();
    // "Histórico OC" shows when a delivered order of the note has the current item's material.
    void ControlaBotaoHistoricoOC();
    // The item row's checks before it is posted (the item dataset's BeforePost):
    // ticks of the grid and rows without material pass; a failure shows its
    // message, focuses the item window's editor and aborts the post.
    void Q_Item_EntradaBeforePost();
    // What an item check raises while ImportandoMultiCTe is set.
    static constexpr const char* kMsgMultiCteInconsistente = "Multi CTe importado com inconsistências.";
    using SinalizaImportacao = zelta::SinalizaImportacao;

    void PreparaNovo() override;
    void PreparaAlteracao() override;
    // The category and the company cannot change once the note is saved.
    void TravaCategoria() override;
    void TravaEmpresa() override;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    void ativaDesativaTela(bool status) override;
    void b_EnviarAnaliseClick(QObject* sender);
    void b_conferir_notaClick(QObject* sender) override;
    // Inside the save's transaction (OnCommit): reads the reclassification
    // notice due for the note, to be posted once the save has committed.
    void EnviaWebhookReclassificacao(bool exclusao);
    // Saves, and then posts the notice read by the save. A notice of a save
    // made inside a caller's transaction is not posted (it stays due); a
    // refused post leaves the note saved and the notice due, and says so.
    void Grava() override;
    // "Fechar Nota": refuses a note imported by the accounting API, one without
    // an emission date and one the system generated; stores the note, takes
    // its taxation again when imported, checks later inventories, then the
    // divergence check gives the closed situation and the note is saved
    // ("I" for the partner's notice). A save that fails puts the former
    // situation back. Reopening is not available yet.
    // (b_conferir_notaClick above.)
    // What a save of an open note runs of the closing: the save has already
    // run the divergence check, which gives the situation.
    void FechamentoNota();
    // The category: applies the chosen category to the note (flags, tabs, numbering).
    void DBEdit28Exit(QObject* sender);
    void b_categoriaClick(QObject* sender);
    void SetsolicitarBoletimOcorrencia(double valor) { FsolicitarBoletimOcorrencia = valor; }
    // Locks the note's number, document, issuer, species, series and dates
    // once it has items or payable titles, and frees them otherwise (the
    // number only while the category may still change).
    void habilitaDesabilitaCampos();
    void HabilitaFornecedorOuCliente(int Devolucao) override;
    void ExibeChaveAcesso();
    // The energy tab only for energy-bill models ("06", "28", "29", "66").
    // Shows the "Energia" tab for models 06, 28, 29 and 66, taking the company's
    // default connection type and voltage group into empty fields; any other
    // model hides it and zeroes both.
    void ConfiguraDadosEnergia();

    // Header totals: VALOR_TOTAL = products - discounts + freight + expenses
    // + IPI + ICMS substitution + services (null counts as 0). Puts the row in
    // edit when it is only browsed. A failure is shown and keeps the old total.
    void Valor_Total(QObject* sender);
    void DBEdit6Exit(QObject* sender);   // freight
    void DBEdit27Exit(QObject* sender);  // IPI
    void DBEdit7Exit(QObject* sender);   // products
    void DBEdit8Exit(QObject* sender);   // discounts
    void DBEdit9Exit(QObject* sender);   // accessory expenses
    void DBEdit10Enter(QObject* sender); // total
    // The company: only one the user is permitted to use.
    void DBEdit5Exit(QObject* sender);
    // The issuer (supplier, or customer of a return): search, and the exit
    // that checks it exists and is active and fills its name, CNPJ and state.
    void b_fornecedorClick(QObject* sender);
    void DBEdit1Exit(QObject* sender);
    void DBEdtCNPJPessoaExit(QObject* sender);
    // Enter and change of either party edit.
    void ParteEnter(QObject* sender);
    void ParteChange(QObject* sender);
    // The supplier or customer lookups behind the two party edits: by code, or
    // by CNPJ when `ctrl` is the CNPJ edit. A party that does not exist leaves
    // the party columns empty; an inactive one is refused.
    void CarregaFornecedor();
    void CarregaCliente();
    // The choice among the suppliers sharing one CNPJ: code, name and state,
    // all null when nothing was chosen.
    struct FornecedorEscolhido {
        QVariant codigo, razaoSocial, uf;
    };
    FornecedorEscolhido SelecionaFornecedorPorCnpj(const QVariant& cnpj);
    void HabilitaPropriedadeRural(bool v);
    void VerificaPropriedadeRural();
    void VerificaPropriedadeRuralFornecedor();
    void VerificaPropriedadeRuralCliente();
    void b_propriedadeClick(QObject* sender);
    void DBEdit32Exit(QObject* sender);
    void ExibeCamposTransparentes();
    // Whole-form enabling: false leaves only the items, conference and
    // purchase-divergence tabs and the send-to-analysis button; true gives back
    // what false took.
    void HabilitaEdicaoNota(bool habilita);
    // The control whose exit started the current party lookup.
    QObject* ctrl = nullptr;
    void b_empresaClick(QObject* sender);
    double codigo_fornecedor_pesquisa_lupa = 0;
    ui::SpeedButton* b_fornecedor = nullptr;
    // The access key: each new key is queried once at the tax authority.
    void DBEdit_ChaveAcessoNFeExit(QObject* sender);
    // The key's situation at the tax authority, beside the key: the look-up
    // in the store of documents addressed to the company and the manager's
    // synchronisation, their outcome and the timer that clears it.
    QFrame* PnConsultaChaveAcesso = nullptr;
    ui::SpeedButton *SBConsultaSEFAZ = nullptr, *SBSinconizaSEFAZ = nullptr, *SBResultadoSefazOk = nullptr,
                    *SBResultadoSefazErro = nullptr;
    QLabel* LblResultadoSefaz = nullptr;
    QTimer* TimerSefaz = nullptr;
    // The pause before a synchronisation's outcome is shown, and each call's time-out.
    int pausaSefazMs = 1500, timeoutSefazMs = 30000;
    void CriaConsultaChaveAcesso();
    // The panel for an NF-e typed into a new note of a company that checks keys.
    void ExibeConsultaChaveAcesso();
    void SBConsultaSEFAZClick(QObject* sender);
    void SBSinconizaSEFAZClick(QObject* sender);
    // The key in the store: its situation, or one synchronisation and one more look-up when it is missing.
    void VerificaChaveNotasDestinadas();
    // Asks the manager to synchronise the distribution; the outcome on the label.
    void SincronizaDocumentosSefaz();
    // The company's manager settings; a missing one stops with its message.
    ParametrosManagerXml ConfiguraConexaoManager();
    void MostraResultadoSefaz(const QString& texto, const char* cor);

    // --- Item taxes on the header's value exits -----------------------------
    // Spreads the header's discount and accessory expenses over the items in
    // proportion to their value and recomputes their taxes; refuses expenses
    // without a products value and asks before overwriting taxes typed by hand.
    void RecalculaImpostoItens();
    // The re-spread itself, in one transaction; the taxation rows are generated
    // again once it committed.
    void ReprocessaTributacaoItens();
    // Puts what rounding left of the note's discount and expenses on the item of
    // largest value (when the items add up to the note), and its cost objects
    // with it; with a discount the unit values become net of it.
    void AjustaResiduoRateioNota(const core::Decimal& desconto, const core::Decimal& despesas, const QVariant& nota);
    // The note's spread as the header has it (or with the given discount and expenses).
    detalhe_entrada::TRateioNota RateioDaNota(const core::Decimal& desconto, const core::Decimal& despesas,
                                              const QVariant& chave, bool dados);
    // The note's gross and net weight from its items' products and packaging.
    void PesoNota();
    // Asks before a note entered on another day takes a share of this freight note.
    bool ConfirmaDataNotaRateioFrete(const QVariant& notaRateada);
    // Snapshots of the products value and the expenses as the clerk enters them.
    void DBEdit7Enter(QObject* sender);
    void DBEdit9Enter(QObject* sender);
    // Modify and delete of the other-taxes grid by the row's origin.
    void HabilitaBotoesOutraTributacao();
    ui::MenuItem* Adiciona4 = nullptr;
    ui::MenuItem* Exclui4 = nullptr;
    // A new issuer that is also a carrier may become the note's carrier.
    void AlteraEmitente();

    // --- Transport tab -----------------------------------------------------------
    QFrame* pnTransporte = nullptr;
    QFrame* pnModalidadeFrete = nullptr;
    QFrame* pnModalidadeTransporte = nullptr;
    ui::DBLookupComboBox* cbTipoFrete = nullptr; // TIPO_FRETE, from Q_ModalidadeFrete
    ui::DBEdit* DBEdit17 = nullptr;              // CODIGO_MODALIDADE_TRANSPORTE
    ui::DBEdit* edtTransportadora = nullptr;     // SEQUENCIAL_TRANSPORTADORA
    ui::DBText* lblTransportadora = nullptr;
    ui::DBText* lblModalidadeTransporte = nullptr;
    ui::DBEdit* edtPlaca = nullptr;
    ui::DBEdit* edtUfPlaca = nullptr;
    QLabel* lblPlaca = nullptr;
    // Transport fields by document model and category (CT-e models lock them).
    void ConfiguraTransportePorModelo();
    void HabilitaTransporte();
    void DesabilitaTransporte();
    void DBEdit17Exit(QObject* sender);
    void ExibePlacaVeiculo(bool visivel);
    // Header lookups: the document model (not found: warning and abort; a new
    // model re-arranges the transport tab), the series formatted by the model,
    // and the carrier (not found or inactive entity: message and abort).
    ui::SpeedButton* b_transportadora = nullptr;
    void edtModeloExit(QObject* sender);
    void btnContratoClick(QObject* sender);
    void edtContratoExit(QObject* sender);
    void btnParcelaClick(QObject* sender);
    void edtParcelaExit(QObject* sender);
    void edtDataVencimentoExit(QObject* sender);
    // Shows the contract group when the category settles an expense contract.
    void mostraContrato();
    void DBEdit3Exit(QObject* sender);
    void edtTransportadoraExit(QObject* sender);
    void b_transportadoraClick(QObject* sender);

    // --- Product reception and freight towns --------------------------------------
    ui::DBEdit* DBEdit16 = nullptr;          // ID_RECEPCAO_PRODUTO
    ui::SpeedButton* SpeedButton5 = nullptr; // reception search beside the field
    ui::SpeedButton* SpeedButton7 = nullptr; // the same search on the conference tab
    ui::DBEdit* DBEdit19 = nullptr;          // ORIGEM_FRETE
    ui::SpeedButton* btnCidadeOrigem = nullptr;
    ui::DBEdit* DBEdit22 = nullptr; // DESTINO_FRETE
    ui::SpeedButton* btnCidadeDestino = nullptr;
    // The receptions of the note's company and supplier not taken by another note.
    void SpeedButton7Click(QObject* sender);
    void DBEdit16Exit(QObject* sender);
    void btnCidadeOrigemClick(QObject* sender);
    void btnCidadeDestinoClick(QObject* sender);
    void DBEdit19Exit(QObject* sender);
    void DBEdit22Exit(QObject* sender);

    // --- Purchase-order item history ----------------------------------------------
    ui::SpeedButton* b_Historico_OC = nullptr; // "Histórico OC"
    // The delivered orders' items of the current item's material, as the dialog shows them.
    std::unique_ptr<db::Query> Q_ItensOrdemCompra;
    std::unique_ptr<db::DataSource> DS_ItensOrdemCompra;
    void b_Historico_OCClick(QObject* sender);

    // --- Taxation (taxes tab) ----------------------------------------------------
    db::Query Q_Grid_Tributacao;
    db::UpdateSQL Upd_Grid_Tributacao;
    db::DataSource DS_Grid_Tributacao;
    ui::DataGrid* grd_Tributacao = nullptr;
    ui::SpeedButton* b_gera_tributacao = nullptr;
    ui::SpeedButton* b_adiciona_tributacao = nullptr;
    ui::SpeedButton* b_exclui_tributacao = nullptr;
    QComboBox* Edit1 = nullptr; // CFOPs of the note's taxation
    QLabel* Label32 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr; // CFOP search (also F3 in Edit1)
    // Natures of entry that suit where the partner is; the chosen one goes through the CFOP exit.
    void SpeedButton1Click(QObject* sender);
    // A click on a taxation row brings its CFOP (and name) to the tab's field.
    void view_TributacaoCellClick(QObject* sender);
    // Removes the generated rows (typed ones stay) and has the server build them again.
    void b_gera_tributacaoClick(QObject* sender);
    void b_exclui_tributacaoClick(QObject* sender);
    // Reloads both taxation grids, then takes the first row's CFOP (or the one
    // typed) through the CFOP field exit; "Processar" follows the field.
    void AtualizaGridsTributacao();
    // Reopens the ICMS/IPI grid on the note (freight notes leave ISS out).
    void abreGridTributacao();
    // The note whose taxation is generated: the one an XML import is creating, else the current one.
    // Adds a typed ICMS/IPI row through the taxation dialog (a CFOP must be chosen; the note is saved first).
    void b_adiciona_tributacaoClick(QObject* sender);
    // Defaults of a typed row, and what its post takes from the tab (CFOP, treatment text, observation).
    void Q_Grid_TributacaoAfterInsert();
    void Q_Grid_TributacaoBeforePost();
    // The taxation dialog, created once with this window.
    TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Tributacao = nullptr;
    // Other taxes (" Outros Impostos "): the grid, its buttons and its dialog.
    QGroupBox* GrOutrosImpostos = nullptr;
    ui::DataGrid* view_OutrosImpostos = nullptr;
    ui::SpeedButton* b_add_tributacao = nullptr;
    ui::SpeedButton* b_modifica_tributacao = nullptr;
    ui::SpeedButton* b_del_tributacao = nullptr;
    class TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Outra_Tributacao = nullptr;
    void b_add_tributacaoClick(QObject* sender);
    void b_modifica_tributacaoClick(QObject* sender);
    void b_del_tributacaoClick(QObject* sender);
    // Key, note, CFOP and flags of a new other-tax row; the row's checks before it is posted.
    void Q_Outra_TributacaoAfterInsert();
    void Q_Outra_TributacaoBeforePost();
    // Country code of the note's company (the installation's when the company has none).
    int PaisEmpresaNota();
    QString Observacao_Imposto(const QVariant& Codigo_empresa, const QVariant& Tipo_Tributacao,
                               const QVariant& Tipo_Imposto, const QVariant& natureza);
    core::Decimal ValorNotaTransferenciaICMS(double SequencialNotaEntrada);
    // Links the paid advances of the note's purchase orders to the note.
    void VinculaAdiantamentosOrdemCompra(db::Query& ordens, db::Query& adiantamentos, const core::Decimal& valor,
                                         double nota);
    // First due date suggested from the purchase orders' plans, or from the
    // sales orders listed under hand-over key 70; empty when none.
    QString SugereVencimento(bool ordemCompra);
    // A finished inventory after the note's entry date blocks closing ("Fechar") or reopening ("Reabrir").
    bool ExisteInventarioPosterior(const QString& operacao);
    static QString DescricaoSituacaoSefaz(const QString& situacao);
    QString UFPorOrgaoSefaz(int codigo);

    // --- Payable titles ----------------------------------------------------------
    db::Query Q_Titulo_Pagar;
    db::DataSource DS_Titulo_Pagar;
    db::Query Q_Empenho;
    // Defaults of a new payable title of the note.
    void Q_Titulo_PagarAfterInsert();

    // --- Tabs ----------------------------------------------------------------------
    db::Query Q_VerificaNotasReferenciadas;
    db::Query Q_Outra_Tributacao;
    db::UpdateSQL Upd_Outra_Tributacao;
    db::DataSource DS_Outra_Tributacao;
    db::Query Q_Compra;
    db::DataSource DS_Compra;
    ui::DataGrid* grd_Divergencias = nullptr;
    // Reception divergences by product: what the note, the reception and the
    // later documents say of each product, in bands.
    db::Query Q_DivergenciaRecepcaoFisica;
    db::DataSource DS_DivergenciaRecepcaoFisica;
    ui::DataGrid* view_RecepcaoFisica = nullptr;
    ui::GridColumn *RecepcaoFisicaDBProduto = nullptr, *RecepcaoFisicaDBTolerancia = nullptr;
    ui::GridColumn *RecepcaoFisicaDBQtdeSaida = nullptr, *RecepcaoFisicaDBPesoSaida = nullptr;
    ui::GridColumn *RecepcaoFisicaDBQtdeCompl = nullptr, *RecepcaoFisicaDBPesoCompl = nullptr;
    ui::GridColumn *RecepcaoFisicaDBQtdeDev = nullptr, *RecepcaoFisicaDBPesoDev = nullptr;
    // Occurrence-bulletin notes compare with the outgoing note; the others with complements and returns.
    void LayoutRecepcaoFisica();
    // Loads the active tab's data; also called after commands change the data.
    void PageControl1Change(QObject* sender);

    // --- Divergences ---------------------------------------------------------------
    db::Query Q_Divergencias;
    // Validates the note on the server and sets its situation from its open divergences.
    void Verifica_Divergencia();
    // After a closing has committed: the divergences it found, for the clerk to read.
    void MostraDivergencias();
    // Writes the warnings off with a justification (or through the approval workflow).
    void b_baixarClick(QObject* sender);
    void verificaAdvertenciaObrigatoria();
    // Direct write-off or the approval workflow: the reopen button, and the
    // form locked while the newest approval row waits ("Pendente", "Vistado").
    void verificaWorkflow();
    // The note's approval rows on the conference tab, newest first (shown in workflow mode).
    QGroupBox* gbWorkflow = nullptr;
    // The direct write-off's date, user and justification (shown in direct mode).
    QGroupBox* gbBaixaDivergencia = nullptr;
    std::unique_ptr<db::Query> qryWorkflow;
    std::unique_ptr<db::DataSource> DS_Workflow;
    ui::DataGrid* grd_Workflow = nullptr;
    void CriaWorkflowConferencia();
    // The conference tab's pages: the note's divergences ("Divergências Nota")
    // and, with the purchasing console, those it still handles ("Divergências
    // Compra") and the occurrence items it resolved ("Divergências Resolvidas").
    ui::PageControl* pgcConferencia = nullptr;
    ui::TabSheet *tbsDivergenciaNota = nullptr, *tbsDivergenciaCompra = nullptr, *tbsDivergenciaResolvida = nullptr;
    std::unique_ptr<db::Query> Q_DivergenciaCompra, Q_ItensOcorencias;
    std::unique_ptr<db::DataSource> DS_DivergenciaCompra, DS_ItensOcorencias;
    ui::DataGrid *grd_DivergenciaCompra = nullptr, *grd_ItensOcorrencias = nullptr;
    // What was decided about the note on import, by whom and when (ZELTA_MAT.NOTA_ENTRADA_HISTORICO).
    ui::TabSheet* tbsHistoricoNota = nullptr;
    std::unique_ptr<db::Query> Q_HistoricoNota;
    std::unique_ptr<db::DataSource> DS_HistoricoNota;
    ui::DataGrid* grd_HistoricoNota = nullptr;
    void CriaSubAbasConferencia();
    // Showing the conference tab: the console's pages only for a company that uses it.
    void ExibeSubAbasConferencia();
    void pgcConferenciaChange(QObject* sender);
    bool UtilizaConsoleDivergencia() const;
    // The component products under each composite material of the reception
    // grid, every material opened; no second level for a note without composites.
    std::unique_ptr<db::Query> Q_DivergenciaRecepcaoFisicaDet;
    void AbreComponentesRecepcao(const QVariant& chave);
    // Write-off through the workflow: mandatory divergences refuse it; warnings
    // ask for the justification and leave a pending approval row with it.
    void verificaAdvertencia();
    // The divergences worked out again, then the workflow's state.
    void b_reabrirClick(QObject* sender);
    // The newest approval row's situation as text; empty when the note has none.
    QString SituacaoWorkflow() const;
    class TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia = nullptr;
    // Factories the tests replace to script the re-authentication and justification.
    std::function<class TF_Login_Confirmacao*(QWidget*)> CriaLoginConfirmacao;
    // Set while the supplier-XML import creates and closes a note through this
    // window: divergences are then only flagged in encontrouDivergencia.

    // Lookups the save rules use.
    bool NotaPossuiItemComposto(double nota);
    // Whether the note's category asks for orders issued before the note (validar_emissao_ordem_compra).
    bool validar_emissao_compra() const;
    QString retornaSituacaoNfe(double nota);
    // True, after its error message, when the invoice has items booked in a
    // closed ICMS/IPI or PIS/COFINS assessment of its entry date.
    bool ApuracaoFechada(double notaEntrada);
    // Reopening a closed or divergent note, inside the closing's transaction
    // and after the checks both directions share.
    void Reabre(const QVariant& chave);
    // Refuses closing a return whose bulletins leave weight missing at the
    // physical reception beyond the company's limit.
    void VerificaDiferencaRecepcaoBoletim(const QVariant& chave);
    // What the window shows again once a closing or reopening is stored.
    void AtualizaAposFechamento(const QVariant& chave);
    // Due-date buttons: all off for categories that forbid payable titles; an
    // expense contract's titles may only be modified, and only when there are some.
    void controlaBotoesTitulosPagar();
    // Whether the entry date is on or after the configured start of the new
    // financial return rule (never when it is not configured).
    bool VerificaNovaDevolucaoFinanceira();
    QVariant ProximoNumeroNFe(const QVariant& empresa, const QString& tipo);
    // Reopens Q_ContaContabil for the commitment and the note's company and
    // applies what the account asks of the note's cost object: its single
    // linked object filled in and locked, free choice while the account has a
    // cost centre, cleared and locked when it has none (or no account exists).
    // Puts the note row in edit when it is not being edited.
    void verifica_conta_contabil(const QVariant& codigo_empenho);

    // --- Taxes tab: CFOP, typed rows, other taxes -----------------------------------
    // CFOP field exit: looks the code up, refuses one that does not suit the
    // note's states (flags encontrouDivergencia), names it and reloads the grid.
    void Edit1Exit(QObject* sender);
    // The other-tax row about to be posted, as its dialog left it.
    using OutraTributacao = detalhe_entrada::TOutraTributacao;
    // Checks an other-tax row before it is posted: the type allowed for the
    // company's country and the note's category, the withholding code, and a
    // base not above the note's total. Shows the failure and aborts.
    void ValidaOutraTributacao(OutraTributacao& linha);
    // After an other-tax row is stored: entry date lock and regenerated taxation.
    void Q_Outra_TributacaoAfterPost();
    // False (after one warning naming them) when retained taxes that generate
    // payable titles have no title settings for the note's company.
    bool Valida_GeracaoTitPagar_ImpostosRetidos(double nota);
    // Country code of the installation's company (ZELTA.CONFIG_ZELTA).
    int PaisEmpresaConfig();

    // --- Financial tab: payable titles --------------------------------------------
    // On the financial tab (TabSheetCusto).
    QGroupBox* GroupBoxTitulos = nullptr;
    ui::DataGrid* view_Titulo_Pagar = nullptr;
    ui::SpeedButton* b_add_vencimento = nullptr;
    ui::SpeedButton* b_modifica_vencimento = nullptr;
    ui::SpeedButton* b_exclui_vencimento = nullptr;
    db::Query Q_VerificaTransportadora;
    // With financial compensation the payables sit on a sub-tab beside the
    // receivables compensated against them (" Título a Receber Compensados ").
    ui::PageControl* pgcTitulos = nullptr;
    ui::TabSheet* tbsTituloPagar = nullptr;
    ui::TabSheet* tbsTituloReceber = nullptr;
    db::Query Q_Titulo_Compensacao;
    db::UpdateSQL Up_Titulo_Compensacao;
    db::DataSource DS_Titulo_Compensacao;
    ui::DataGrid* grd_TitulosCompensados = nullptr;
    // Whether the company compensates receivables against payables.
    static bool UtilizaCompensacao(const QVariant& empresa);
    // Shows the compensated receivables' sub-tab for a company that compensates
    // and a note that is not a return, and loads it.
    void ConfiguraAbaTitulosReceber();
    void AbreTitulosCompensados();
    // Reloads the compensated receivables while their sub-tab is shown.
    void ReabreTitulosCompensados();
    QString flag;
    // "S" when the new title's due date came from the orders' payment terms;
    // the payables detail window leaves the due date to the clerk otherwise.
    QString InsereDataVencimentoTitulo;
    // The note row the dialogs of this window work on (the list's current note).
    db::Query& RegistroNota() const { return nota(); }
    // Adds the note's payable titles: the carrier's instalments, or one title.
    void b_add_vencimentoClick(QObject* sender);
    void b_modifica_vencimentoClick(QObject* sender);
    void b_exclui_vencimentoClick(QObject* sender);
    // What is still to be paid on the note; shows the refusal and returns
    // false when the total is zero or the linked titles exceed it.
    bool RestanteTitulos(core::Decimal& restante);
    // Sum of the note's retained taxes deducted from its payable titles.
    core::Decimal TotalImpostosRetidos(double nota);
    // Stores the titles of what is owed: the carrier's instalments, or one title; returns the last key (0: none).
    double GeraTitulos(const core::Decimal& restante, const core::Decimal& retido);
    // Offers the partner's open receivables for compensation; true when some were tied to the note.
    bool OfereceCompensacao(bool compensa);
    // Ties the note's compensated receivables to the generated title (or the grid's current one).
    void VinculaCompensacao(double titulo, bool inseriuCompensacao);
    // Stores one title per instalment of the carrier's rule in one transaction;
    // nothing is kept when one fails. Returns the last title's key.
    double GeraParcelasTransportadora(const core::Decimal& restante, const core::Decimal& retido,
                                      const QVariant& fornecedor, const QVariant& empresaLocal);
    // One title pre-filled with what is owed, completed by the clerk in the
    // payables detail window. Returns its key when it was stored (0: none).
    double GeraTituloPelaJanela(const core::Decimal& restante, const core::Decimal& retido, const QVariant& fornecedor,
                                const QVariant& empresaLocal);
    // Links the supplier's paid advances (those of the delivered purchase
    // orders at once, the others chosen in the advance dialog) while the
    // linked titles are below the note's total.
    void VinculaAdiantamentos(const core::Decimal& total);

    // --- Invoices tab: the export invoices whose expenses the note pays ------------------
    // Each row is written as soon as it is posted or deleted.
    std::unique_ptr<db::Query> Q_NotaEntradaInvoice;
    std::unique_ptr<db::UpdateSQL> Upd_NotaEntradaInvoice;
    std::unique_ptr<db::DataSource> DS_NotaEntradaInvoice;
    std::unique_ptr<db::Query> Q_Invoice;
    ui::DataGrid* grd_NotaEntradaInvoice = nullptr;
    ui::SpeedButton* SpeedButton4 = nullptr; // add an invoice
    ui::SpeedButton* SpeedButton6 = nullptr; // delete the current invoice
    ui::SpeedButton* b_invoice = nullptr;    // the invoice-number search of the current row
    ui::PopupMenu* PopupMenuInvoice = nullptr;
    ui::MenuItem* MenuItem12 = nullptr; // the grid's menu: add and delete
    ui::MenuItem* MenuItem14 = nullptr;
    void SpeedButton4Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    // Chooses the export invoice of the current row.
    void cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(QObject* sender);
    void Q_NotaEntradaInvoiceAfterInsert();
    // Refuses an invoice another row of the note already links.
    void Q_NotaEntradaInvoiceBeforePost();
    void abreInvoices();

    // --- Return occurrence bulletins ("B.O.") linked to the note -----------------------
    // A return note takes its customer, emission date and products value from
    // its bulletins. A link or unlink and the note's new totals are one
    // transaction: a failure leaves both as they were.
    QGroupBox* gbBoletim = nullptr;
    std::unique_ptr<db::Query> Q_BoletimOcorrencia;
    std::unique_ptr<db::DataSource> DS_BoletimOcorrencia;
    ui::DataGrid* grd_Boletim = nullptr;
    ui::SpeedButton* SpeedButton8 = nullptr; // link a bulletin
    ui::SpeedButton* SpeedButton9 = nullptr; // unlink the current one
    ui::PopupMenu* PopupMenuBoletim = nullptr;
    QGroupBox* gbRegraFinanceira = nullptr;
    ui::DBRadioGroup* rgRegraFinanceira = nullptr; // REGRA_FINANCEIRA_DEVOLUCAO: "R" refund, "C" compensation
    void CriaBoletins();
    // The group by the category, the buttons while the note is edited, the grid and the rule.
    void ConfiguraBoletins();
    void AbreBoletins();
    // The chosen bulletin (of the note's customer or of its head office) is linked and its products value added.
    void SpeedButton8Click(QObject* sender);
    // After the question the current bulletin is unlinked and its products value taken off.
    void SpeedButton9Click(QObject* sender);
    // Moves bulletin `boletim`'s products total into (Adiciona) or out of the note's values.
    void PreencherDados(bool Adiciona, const QVariant& boletim);
    // The bulletin's products total as the server works it out.
    core::Decimal TotalProdutosBoletim(const QVariant& boletim) const;
    // The rule is open unless a linked bulletin's order was paid by card: then "Reembolso", fixed.
    void AplicaRegraFinanceiraBoletim();
    // At closing: with bulletins linked and the rule group shown, a rule must be chosen.
    bool ValidaRegraFinanceiraBoletim();
    // While bulletins are linked (on a note that asks for them) the entry and
    // emission dates of a printed note and the products value are held.
    void DBDateEdit1Enter(QObject* sender);
    void dbDataEmissaoEnter(QObject* sender);
    // Leaving the entry date: the rule group shows for returns under the new financial rules.
    void DBDateEdit1Exit(QObject* sender);
    bool PossuiBoletimVinculado() const;
    void travaDataPorBoletim(ui::DBDateEdit* data, const char* mensagem);

    // --- Attachments tab ---------------------------------------------------------------
    ui::TabSheet* tbsAnexos = nullptr;
    db::Query Q_NotaEntradaAnexos;
    db::UpdateSQL Upd_NotaEntradaAnexos;
    db::DataSource DS_NotaEntradaAnexos;
    ui::DataGrid* grd_Anexos = nullptr;
    ui::SpeedButton* b_add_anexo = nullptr;
    ui::SpeedButton* b_modifica_anexo = nullptr;
    ui::SpeedButton* b_exclui_anexo = nullptr;
    // The attachment dialog, created once with this window.
    class TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Anexos = nullptr;
    // Add (the note is saved first), change and delete an attachment of the note.
    void b_add_anexoClick(QObject* sender);
    void b_modifica_anexoClick(QObject* sender);
    void b_exclui_anexoClick(QObject* sender);
    // The note's own attachments can be changed; its titles' are kept with the titles.
    void Q_NotaEntradaAnexosAfterScroll();
    // Opens the current row's file from a private copy.
    void AbreArquivoAnexo();
    std::unique_ptr<CopiasAnexos> copiasAnexos_;

    // --- Referenced documents tab ----------------------------------------------------------
    db::Query q_DocumentosRelacionados{QStringLiteral("Data_Base"), QStringLiteral("q_DocumentosRelacionados")};
    db::UpdateSQL UPD_DocumentosRelacionados{QStringLiteral("UPD_DocumentosRelacionados")};
    db::DataSource DS_DocumentosRelacionados{QStringLiteral("DS_DocumentosRelacionados"), &q_DocumentosRelacionados};
    db::Query Q_TipoDocRelacionados{QStringLiteral("Data_Base"), QStringLiteral("Q_TipoDocRelacionados")};
    db::DataSource DS_TipoDocRelacionados{QStringLiteral("DS_TipoDocRelacionados"), &Q_TipoDocRelacionados};
    ui::DataGrid* grdDocumentosRelacionados = nullptr;
    ui::DBLookupComboBox* dbcomboTipo = nullptr; // TIPO_DOCUMENTOS_RELACIONADOS
    ui::DBCheckBox* checkRateioManual = nullptr; // RATEIO_MANUAL
    ui::SpeedButton* b_addDocumentosRelacionados = nullptr;
    ui::SpeedButton* B_modificaRef = nullptr;
    ui::SpeedButton* b_delDocumentosRelacionados = nullptr;
    QAction* AdicionaDocumento1 = nullptr;
    QAction* ModificaDocumento1 = nullptr;
    QAction* ExcluiDocumento1 = nullptr;
    // The dialog of the reference being added or changed (none between uses).
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* F_DocumentosReferenciados = nullptr;
    // Add and change (the note is saved first) and delete a reference.
    void b_addDocumentosRelacionadosClick(QObject* sender);
    void B_modificaRefClick(QObject* sender);
    void b_delDocumentosRelacionadosClick(QObject* sender);
    // Reopens the note's references; the kind and the apportionment lock while any exists.
    void abreDocumentosRelacionados();
    void editaDocumento(bool novo);
    void dbcomboTipoCloseUp(QObject* sender);
    void checkRateioManualClick(QObject* sender);
    void q_DocumentosRelacionadosAfterOpen();
    void q_DocumentosRelacionadosAfterInsert();
    // Checks and completes a reference before it is posted; a refusal shows its message and aborts.
    void q_DocumentosRelacionadosBeforePost();
    // The key of the note typed on the dialog, or -1 after a message.
    QVariant sequencial_nota(detalhe_entrada::TipoNota tipo);
    // False after "Documento já relacionado!" when the note already references it.
    bool verificaNotaRelacionada(const QVariant& relacionada);
    // Always accepts (what the load's transhipment and the category's flag should refuse is not settled).
    bool verificaRomaneioRelacionado(const QVariant& notaSaida, const QVariant& romaneio);
    core::Money retornaValorPendenteRel();
    void validaValorRateioDocRel();

    // --- Payment protocol ----------------------------------------------------------------
    db::Query Q_Protocolo{QString(), QStringLiteral("Q_Protocolo")};
    void btnProtocoloClick(QObject* sender);
    void MontaProtocolo(print::Report& r);
    void ppProtocoloBeforePrint(print::Report& r);
    void ppDetailBand1BeforePrint(print::Band& b, const print::ReportContext& c);
    int blocosPorPagina_ = 1;

    // --- Commission and purchase-freight closings -------------------------------------------
    QWidget* PnlContaCorrente = nullptr;
    ui::DBEdit* DBContaCorrente = nullptr; // ID_CONTA_CORRENTE_AGENTE
    ui::SpeedButton* SbtContaCorrente = nullptr;
    QWidget* Pnl_FechamentoComissaEntidade = nullptr;
    QLabel* Lb_ComissaoEntidade = nullptr;
    ui::DBEdit* DBE_ComissaoEntidade = nullptr; // ID_CONTA_CORRENTE_ENTIDADE
    ui::SpeedButton* b_comissaoentidade = nullptr;
    void SbtContaCorrenteClick(QObject* sender);
    void DBContaCorrenteExit(QObject* sender);
    void b_comissaoentidadeClick(QObject* sender);
    void DBE_ComissaoEntidadeExit(QObject* sender);
    // Shows the closing the category asks for.
    void mostraFechamentos();

    // --- Cattle purchase orders the note pays ----------------------------------------------
    QGroupBox* groupOrdemCompraAnimais = nullptr;
    db::Query qryOrdCompAnimais{QString(), QStringLiteral("qryOrdCompAnimais")};
    db::UpdateSQL updOrdCompAnimais{QStringLiteral("updOrdCompAnimais")};
    db::DataSource DS_OrdCompAnimais{QStringLiteral("DS_OrdCompAnimais"), &qryOrdCompAnimais};
    ui::DataGrid* grdOrdCompAnimais = nullptr;
    ui::SpeedButton* btnAdicionaOc = nullptr;
    ui::SpeedButton* btnExcluiOc = nullptr;
    void btnAdicionaOcClick(QObject* sender);
    void btnExcluiOcClick(QObject* sender);
    // Shown (and read) when the category asks for cattle orders; the supply
    // orders when it asks for them and not for occurrence bulletins.
    void mostraOrdensAnimais();

    // --- Refuelling orders the note pays -----------------------------------------------------
    QGroupBox* gbOrdemAbastecimento = nullptr;
    db::Query Q_OrdemAbastecimento{QString(), QStringLiteral("Q_OrdemAbastecimento")};
    db::DataSource DS_OrdemAbastecimento{QStringLiteral("DS_OrdemAbastecimento"), &Q_OrdemAbastecimento};
    ui::DataGrid* grdOrdemAbastecimento = nullptr;
    ui::SpeedButton* btnAdicionaOrdemAbastecimento = nullptr;
    ui::SpeedButton* btnExcluiOrdemAbastecimento = nullptr;

    // --- The freight letter the note was generated from (read only) --------------------------
    QGroupBox* gbCartaFrete = nullptr;
    db::Query Q_CartaFrete{QString(), QStringLiteral("Q_CartaFrete")};
    db::DataSource DS_CartaFrete{QStringLiteral("DS_CartaFrete"), &Q_CartaFrete};
    ui::DataGrid* DBGridCartaFrete = nullptr;
    // Opens the note's letter and shows the group, or hides it.
    void abreCartaFrete();
    // A CT-e note's carrier follows its party: run when the party or the model
    // was looked up; nothing happens while the party codes are the remembered ones.
    void AtualizaTransportadoraCTe();
    // A CT-e (model "57") with its transport tab shown.
    bool ehCTeComTransporte();
    QAction* MenuItem15 = nullptr;
    void btnAdicionaOrdemAbastecimentoClick(QObject* sender);
    void btnExcluiOrdemAbastecimentoClick(QObject* sender);

    // --- Financial tab: the distribution of the invoice's value -------------------------
    // Rows of ZELTA_MAT.NOTA_ENTRADA_CUSTO (cached, written by the row dialog's
    // save) and the balance; the titles wait until nothing is left to distribute.
    db::Query Q_DistribuicaoCusto;
    db::UpdateSQL Upd_DistribuicaoCusto;
    db::DataSource DS_DistribuicaoCusto;
    db::Query Q_Total_Custo;
    db::DataSource DS_Total_Custo;
    QGroupBox* GrCusto = nullptr; // " Distribuição Financeira "
    ui::DataGrid* view_DistribuicaoCusto = nullptr;
    ui::SpeedButton* b_AdicionaCusto = nullptr;
    ui::SpeedButton* b_ModificaCusto = nullptr;
    ui::SpeedButton* b_ExcluiCusto = nullptr;
    ui::PopupMenu* PopupMenuCusto = nullptr;
    ui::MenuItem *MenuItem2 = nullptr, *MenuItem4 = nullptr, *MenuItem5 = nullptr;
    ui::DBText* lblValorDistribuido = nullptr;
    ui::DBText* lblADistribuir = nullptr;
    // The apportionment table applied to the invoice by the server.
    QLineEdit* Edit2 = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    QLabel* Label39 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;
    class TF_Nota_Entrada_Detalhe_Custo_Novo* F_Custo = nullptr;
    // Add (the invoice saved first; refused without balance), modify (not a
    // row distributed from the items; the user's rights and, under payment
    // approval, every approved title checked) and delete (the current title).
    void b_AdicionaCustoClick(QObject* sender);
    void b_ModificaCustoClick(QObject* sender);
    void b_ExcluiCustoClick(QObject* sender);
    // Key, invoice and origin of a new row, which proposes the whole balance.
    void Q_DistribuicaoCustoAfterInsert();
    // The row's checks; a refusal is shown, the dialog's field focused, the post aborted.
    void Q_DistribuicaoCustoBeforePost();
    void Q_DistribuicaoCustoAfterScroll();
    void Q_Total_CustoAfterOpen();
    // Title change: none changed while the list approves titles; a retained
    // tax's title may be changed but not deleted; none without titles.
    void Q_Titulo_PagarAfterScroll();
    // Reopens the rows and the balance of the invoice.
    void AbreDistribuicaoCusto();
    void AbreTotalCusto();
    void SpeedButton2Click(QObject* sender);
    void Edit2Exit(QObject* sender);
    void SpeedButton3Click(QObject* sender);
    // The title keeps its company only when the user may use it; otherwise it is cleared.
    void Q_Titulo_PagarBeforePost();
    // After the rows open: half the tab, or as tall as the rows (up to ten) need; never below 115.
    void Q_DistribuicaoCustoAfterOpen();

    // --- Freight and transport lookups of the header ------------------------------------------
    // The NF-e freight modalities the company's layout version knows (every
    // one from 4.00 on), and the category's fixed freight and transport mode.
    db::Query Q_ModalidadeFrete;
    db::DataSource DS_ModalidadeFrete;
    db::Query Q_ModalidadeTransporte;
    void AbreModalidadeFrete();

    // --- Delivered purchase orders (group "Ordem Compra") ----------------------------------
    class TF_Nota_Entrada_Detalhe_Ordem_Novo* F_Ordem = nullptr;
    ui::PopupMenu* PopupMenuOrdem = nullptr;
    // Links an order (the note saved first; asked when it has items; refused
    // when the company allows one order per note and it has one), then the
    // note's weights and totals again.
    void b_add_ordemClick(QObject* sender);
    // Asks, then unlinks the current order and updates the orders' received
    // quantities in one transaction.
    void b_exclui_ordemClick(QObject* sender);
    // The typed order before its link is stored: one order per note when the
    // company says so, an order of the supplier's group (its key, commitment
    // and payment terms taken), issued no later than the note when the
    // category asks. A refusal is shown and the post aborted.
    void Q_Ordem_Compra_EntregueBeforePost();

    // --- Marking the items the taxation generation takes ------------------------------------
    ui::SpeedButton* b_MarcarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    // Ticks (1) or unticks (0) every item; the current row is kept.
    void MarcaItensEntrada(int valor);

    // --- Freight-apportionment tab of a freight invoice -----------------------------------
    ui::TabSheet* TabSheetFrete = nullptr; // "Rateio de Frete"
    db::Query Q_Frete_Nota;
    db::UpdateSQL Upd_Frete_Nota;
    db::DataSource DS_Frete_Nota;
    ui::DataGrid* view_FreteNota = nullptr;
    ui::SpeedButton* B_Adiciona_Nota = nullptr;
    ui::SpeedButton* B_Exclui_Nota = nullptr;
    ui::PopupMenu* PopupMenuFrete = nullptr;
    class TF_Nota_Entrada_Frete_Novo* F_Frete = nullptr;
    // Links a goods invoice (the freight invoice saved first) or removes the current link.
    void B_Adiciona_NotaClick(QObject* sender);
    void B_Exclui_NotaClick(QObject* sender);
    // A link needs its goods invoice; one entered on another day is confirmed.
    void Q_Frete_NotaBeforePost();
    void AbreFreteNota();
    // The origin note of a complement or return (also F3 in its number): the
    // company's incoming notes of the party; the chosen one gives its number,
    // series and party to the note.
    ui::SpeedButton* b_NF_Origem = nullptr;
    void b_NF_OrigemClick(QObject* sender);
    // The search's statement for the note's party (customer or supplier), with its binds.
    QString SqlNotasOrigem(bool cliente, bool filtraParte) const;

    // --- Asset history tab ------------------------------------------------------------------
    // Notes on the assets charged on this invoice (ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO).
    db::Query Q_HistoricoEquip;
    db::UpdateSQL Upd_HistoricoEquip;
    db::DataSource DS_HistoricoEquip;
    ui::DataGrid* view_HistoricoEquip = nullptr;
    ui::SpeedButton* b_AdicionaHistorico = nullptr;
    ui::SpeedButton* b_ModificaHist = nullptr;
    ui::SpeedButton* b_ExcluiHistorico = nullptr;
    ui::PopupMenu* PopupMenuHistorico = nullptr;
    ui::MenuItem *MenuItem6 = nullptr, *MenuItem7 = nullptr, *MenuItem8 = nullptr;
    class TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo* F_HistoricoEquip = nullptr;
    void b_AdicionaHistoricoClick(QObject* sender);
    void b_ModificaHistClick(QObject* sender);
    void b_ExcluiHistoricoClick(QObject* sender);
    void Q_HistoricoEquipAfterInsert();
    // Refuses an asset that has no cost-object line on this invoice.
    void Q_HistoricoEquipBeforePost();
    void AbreHistoricoEquip();

private:
    void CriaProtocolo();
    void CriaFechamentos();
    void CriaOrdensAnimais();
    void abreOrdensAnimais();
    void CriaOrdensAbastecimento();
    void abreOrdensAbastecimento();
    void CriaCartaFrete();
    bool fornecedorDoFechamento();
    void recusaFechamento(const QString& aviso, const char* campo, QWidget* edit);
    // The window, built in its parts; the events bound in one block.
    void PreparaConsultas();
    void CriaCabecalho();
    void CriaOrdensCompra();
    void CriaContrato();
    void limpaContrato(std::initializer_list<const char*> campos);
    void CriaPaginas();
    void CriaTotais();
    void CriaBotoes();
    void LigaEventos();
    void criaAbaAnexos();
    void criaAbaDocumentos();
    void criaAbaInvoices(QBoxLayout* pagina);
    void criaOutrosImpostos(QLayout* pagina);
    // The list's note row.
    db::Query& nota() const;
    QString situacao() const;
    void abreDetalhes();
    bool emitenteCliente() const;
    // The exits of the two party edits; `porCnpj` when the CNPJ edit was left.
    void saiParte(bool porCnpj);
    // Plate and note-number masks by the supplier's country and entity type.
    void aplicaMascarasFornecedor(const QVariant& codigoPais, const QString& tipoEntidade);
    // Shows or hides a header field together with its caption.
    void mostraCampo(QWidget* campo, bool visivel);
    void montaPesquisaItens(class QGridLayout* itens);
    void marcaSelecaoItens();
    // Refuses the item being posted: the Multi CT-e import's error when the
    // refusal says so and that import is running, else the message (unless
    // its check told the clerk) and the item window's editor of its column.
    [[noreturn]] void MostraRecusaItem(const RecusaItem& r);
    // Builds the taxes, transport and conference tabs and their datasets.
    void criaAbas();
    void criaAbaImpostos();
    void criaAbaTransporte();
    void criaAbaConferencia();
    void preparaConsultasNota();
    void criaAbaFinanceiro();
    void criaDistribuicaoFinanceira();
    void criaAbaHistoricoBem();
    void criaOrdensEntregues();
    void criaAbaFrete();
    void criaMarcacaoItens();
    // A generated taxation row cannot be deleted by hand.
    void HabilitaExclusaoTributacao();
    QHash<QWidget*, QLabel*> rotulos_;
    TF_Nota_Entrada_Novo* lista_;
    QList<QWidget*> desabilitadosAnalise_;
    // How the payables windows see this window while it lives.
    std::unique_ptr<ChamadorNotaEntrada> chamador_;
};

} // namespace zelta

namespace zelta {

// The stored item columns the item window writes (besides the two keys).
QStringList ColunasGravadasItem();

} // namespace zelta

// Statements of the window (U_Nota_Entrada_Detalhe_Novo_Consultas.cpp).

namespace zelta::detalhe_entrada {

// The note's items with their material, unit, warehouse and asset descriptions.
extern const char* const kSqlItens;
extern const char* const kSqlExcluiItem;
// The purchase orders delivered on the note, with their payment terms.
extern const char* const kSqlOrdens;
extern const char* const kSqlExcluiOrdem;
// The items of the orders delivered on the note, of one material.
extern const char* const kSqlItensOrdemCompra;
// The company's sales parameters and whether it compensates titles.
extern const char* const kSqlParametros;
// The next NF-e number of the company for the note's kind.
extern const char* const kSqlNumeroNFe;
// A document model's default kind and series, the series in its format.
extern const char* const kSqlEspecieSerie;
extern const char* const kSqlModalidadeFrete;
extern const char* const kSqlModalidadeTransporte;

// The note's quantities against the physical reception, product by product.
extern const char* const kSqlDivergenciaRecepcaoFisica;
// The note's physical-reception divergences.
extern const char* const kSqlDivergenciasRecepcao;
// Whether the note is referenced by others.
extern const char* const kSqlNotasReferenciadas;
// The supplier's commitment, the default of a new payable title.
extern const char* const kSqlEmpenhoFornecedor;

} // namespace zelta::detalhe_entrada
