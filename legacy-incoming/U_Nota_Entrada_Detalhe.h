#pragma once
#include "frame/C_DetailGrid2.h"
#include "incoming/detail/AvisoReclassificacaoNota.h"
#include "incoming/detail/DadosEnergiaNota.h"
#include "incoming/detail/RegrasItemNotaEntrada.h"
#include "platform/db/Query.h"
#include "platform/db/DataSource.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>

namespace zelta {

class TF_Nota_Entrada;
class TF_Nota_Entrada_Detalhe_Item;
class TF_Nota_Entrada_Detalhe_Custo;
class TF_Nota_Entrada_Frete;
class TF_Nota_Entrada_Detalhe_Anexos;
class TF_Nota_entrada_Detalhe_Documento_Referenciados;
class CopiasAnexos;
class TF_Nota_Entrada_Detalhe_Historico_Equipamento;
class TF_Nota_Entrada_Detalhe_Tributacao_Novo;
class TF_Nota_Entrada_Detalhe_Outra_Tributacao;
class ChamadorNotaEntrada;
class TConsultaChaveSefaz;
struct ParametrosManagerXml;
namespace print {
class Report;
class Band;
struct ReportContext;
}
namespace ui {
class PopupMenu;
class MenuItem;
struct GridCell;
}

// "Nota Entrada": the record editor of one incoming invoice of the earlier
// family. Its header is the current row of the list's Q_Nota_Entrada, bound
// through the list's data source. The header's save rules read the controls
// and the state fields below; the tabs of items, taxes, titles and documents
// come with their own work.
class TF_Nota_Entrada_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe(TF_Nota_Entrada* lista);
    ~TF_Nota_Entrada_Detalhe() override;

    db::Query Q_NumeroNFe;
    db::Query Q_ContaContabil;
    db::Query qryOrdCompAnimais;
    // The note's items (cached updates, written by the item form's save).
    db::Query Q_Item_Entrada;
    db::UpdateSQL Upd_Item_Entrada;
    db::DataSource DS_Item_Entrada;
    // The note's tax rows, as the Impostos tab lists them.
    db::Query Q_Grid_Tributacao;
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_Grid_Tributacao;
    // The note's other taxes (withheld and the like), the "Outros Impostos" group.
    db::Query Q_Outra_Tributacao;
    db::UpdateSQL Upd_Outra_Tributacao;
    db::DataSource DS_Outra_Tributacao;
    db::Query Q_Titulo_Pagar;
    // The carrier's instalment rule of the note's supplier.
    db::Query Q_VerificaTransportadora;
    db::Query Q_VerificaLoteValidade;
    // The purchase orders the note delivers ("Ordem Compra" group of the Dados tab).
    db::Query Q_Ordem_Compra_Entregue;
    db::DataSource DS_Ordem_Compra_Entregue;
    db::UpdateSQL Upd_Ordem_Compra_Entregue{QStringLiteral("Upd_Ordem_Compra_Entregue")};
    // --- Purchase orders (U_Nota_Entrada_Detalhe_Ordens.cpp) ---------------
    ui::SpeedButton *b_add_ordem = nullptr, *b_exclui_ordem = nullptr;
    // Links one more order through its dialog (with the items question and the one-order rule).
    void b_add_ordemClick(QObject* sender);
    // Unlinks the current order after the confirmation, and the orders' received quantities follow.
    void b_exclui_ordemClick(QObject* sender);
    // The order must exist for the supplier's family, be the only one where
    // the parameters say so, and be issued no later than the note when the
    // category checks it.
    void Q_Ordem_Compra_EntregueBeforePost(db::DataSet& ds);
    // The category's validar_emissao_ordem_compra is 1.
    bool validar_emissao_compra();
    void AbreOrdensCompra();
    // --- Freight apportionment and freight letter (U_Nota_Entrada_Detalhe_Frete.cpp) ---
    // The notes whose goods this freight note paid for ("Rateio de Frete" tab).
    db::Query Q_Frete_Nota{QString(), QStringLiteral("Q_Frete_Nota")};
    db::UpdateSQL Upd_Frete_Nota{QStringLiteral("Upd_Frete_Nota")};
    db::DataSource DS_Frete_Nota{QStringLiteral("DS_Frete_Nota"), &Q_Frete_Nota};
    // The CT-e and freight letter the note came from ("Carta Frete" group).
    db::Query Q_CartaFrete{QString(), QStringLiteral("Q_CartaFrete")};
    db::DataSource DS_CartaFrete{QStringLiteral("DS_CartaFrete"), &Q_CartaFrete};
    ui::DataGrid *DBGrid6 = nullptr, *DBGridCartaFrete = nullptr;
    QFrame* panelFrete = nullptr;
    ui::SpeedButton *B_Adiciona_Nota = nullptr, *B_Exclui_Nota = nullptr;
    ui::MenuItem *Adiciona4 = nullptr, *Exclui4 = nullptr;
    // The header saved, then one more note through the freight dialog.
    void B_Adiciona_NotaClick(QObject* sender);
    void B_Exclui_NotaClick(QObject* sender);
    // A note of another entry date is apportioned only when the clerk confirms.
    void Q_Frete_NotaBeforePost(db::DataSet& ds);
    // Before the freight dialog's save opens its transaction: the note named
    // is resolved and a different entry date confirmed. Aborts on a refusal or a No.
    void PerguntasAntesDeGravarFrete();
    // The note confirmed so, for the post of that save only.
    QVariant rateioConfirmado_;
    void AbreFrete();
    // Shows the group with the note's freight letter, or hides it when there is none.
    void AbreCartaFrete();
    // The header's commitment (or ledger account) and cost object: description, and active ones only.
    void DBEdit23Exit(QObject* sender);
    void DBEdit24Exit(QObject* sender);
    // --- Financial distribution (U_Nota_Entrada_Detalhe_Distribuicao.cpp) ---
    db::UpdateSQL Upd_DistribuicaoCusto{QStringLiteral("Upd_DistribuicaoCusto")};
    ui::SpeedButton *b_AdicionaCusto = nullptr, *b_ModificaCusto = nullptr, *b_ExcluiCusto = nullptr;
    // A new row proposing what is left (refused before the cost system or with nothing left).
    void b_AdicionaCustoClick(QObject* sender);
    // The current row, unless it comes from the items or the clerk may not change it.
    void b_ModificaCustoClick(QObject* sender);
    void b_ExcluiCustoClick(QObject* sender);
    // The row's commitment and cost object for the user, the commitment's group, the account.
    void Q_DistribuicaoCustoBeforePost(db::DataSet& ds);
    // The title buttons wait for the distribution to match the note's value exactly.
    void ControlaTitulosPelaDistribuicao();
    // The apportionment table of the "Tabela" panel: its key, its name, its search and its apply.
    QLineEdit* Edit2 = nullptr;
    QLabel* Label39 = nullptr;
    ui::SpeedButton *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    void SpeedButton2Click(QObject* sender);
    void Edit2Exit(QObject* sender);
    // Fills the distribution from the table on the server, after the clerk's confirmation.
    void SpeedButton3Click(QObject* sender);
    // The distribution's totals against the note's value.
    db::Query Q_Total_Custo;
    // The referenced-notes indicator (REFERENCIADA: 0, 1 or 2) that narrows the accounts a distribution may use.
    db::Query Q_VerificaNotasReferenciadas;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheetDados = nullptr;
    ui::TabSheet* TabSheetItens = nullptr;
    ui::TabSheet* TabSheetImpostos = nullptr;
    QFrame* Panel1 = nullptr;                 // header panel above the tabs
    QFrame* PnlDados = nullptr;
    ui::PageControl* PageControl2 = nullptr;  // lower page control of the Dados tab
    ui::TabSheet* tbsTransporte = nullptr;
    ui::TabSheet* tbsContabil = nullptr;
    QFrame* PnlOBjCustoEmpenho = nullptr;
    // "Ordem Compra": the delivered orders and, under the purchase workflow, the requester.
    QGroupBox* GroupBox1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QFrame* panel_Solicitante = nullptr;
    ui::DBEdit* DBEdit11 = nullptr;           // requester (CODIGO_FUNCIONARIO)
    ui::DBText* DBText16 = nullptr;           // requester's name
    QFrame* PnlTransporte = nullptr;
    QLabel* LabelPlaca = nullptr;             // "Placa Veículo / UF"
    ui::DBEdit* DBEditPlaca = nullptr;
    ui::DBEdit* DBEditUFPlaca = nullptr;
    QFrame* Panel19 = nullptr;                // the access-key panel of the header
    QFrame* PnConsultaChaveAcesso = nullptr;  // the access-key query at the tax authority, beside the key
    QLabel* LblResultadoSefaz = nullptr;
    QTimer* TimerSefaz = nullptr;
    ui::DBEdit* DBEdit25 = nullptr;           // document
    ui::DBEdit* DBEdit30 = nullptr;           // number complement
    ui::DBEdit* DBEdtCNPJPessoa = nullptr;
    ui::DBEdit* DBEdit31 = nullptr;           // currency
    ui::DBEdit* DBEdit8 = nullptr;            // invoice discount
    ui::DBEdit* DBEdit27 = nullptr;           // IPI value
    ui::DBEdit* DBEdit6 = nullptr;            // freight
    ui::DBEdit* DBEdit26 = nullptr;           // ICMS substitution
    ui::DBEdit* DBEdit29 = nullptr;           // services value
    // Itens tab.
    QFrame* Panel7 = nullptr;
    ui::SpeedButton* b_add_item = nullptr;
    ui::SpeedButton* b_modifica_item = nullptr;
    ui::SpeedButton* b_exclui_item = nullptr;
    ui::SpeedButton* B_SelecionarTodos = nullptr;
    QFrame* GroupBox2 = nullptr;
    QComboBox* cbCampoPesq = nullptr;
    QLineEdit* edtPesq = nullptr;
    ui::DataGrid* DBGrid3 = nullptr;
    // Impostos tab.
    QGroupBox* GrIcmsIpi = nullptr;
    QComboBox* Edit1 = nullptr;               // operation natures of the tax rows
    ui::SpeedButton* SpeedButton1 = nullptr;  // the nature search (F3 on the combo)
    QLabel* Label32 = nullptr;
    ui::DataGrid* DBGrid4 = nullptr;
    QFrame* Panel13 = nullptr;
    ui::SpeedButton* b_adiciona_tributacao = nullptr;
    ui::SpeedButton* b_exclui_tributacao = nullptr;
    QAction* MenuItem1 = nullptr; // the grid's menu: "Adiciona", "Exclui"
    QAction* MenuItem3 = nullptr;
    // The record editor of a row typed by hand (the current family's dialog).
    TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Tributacao = nullptr;
    // Financeiro tab: the distribution box and the note's payable titles (read here).
    ui::TabSheet* TabSheetCusto = nullptr;
    QGroupBox* GrCusto = nullptr;
    ui::DataGrid* DBGrid8 = nullptr;
    QLabel* L_Empenho = nullptr;
    QLabel* LabelTotalCusto = nullptr;        // "Valor Nota", "Distribuído", "A Distribuir"
    ui::DataGrid* DBGrid2 = nullptr;
    db::Query Q_DistribuicaoCusto;
    db::DataSource DS_DistribuicaoCusto;
    db::DataSource DS_Titulo_Pagar;
    ui::DBEdit* DBEdit5 = nullptr;            // company
    ui::SpeedButton* b_empresa = nullptr;
    ui::DBEdit* DBEdit28 = nullptr;           // category
    ui::SpeedButton* b_categoria = nullptr;
    QLabel* Label1 = nullptr;                 // "Fornecedor" or "Cliente"
    ui::DBEdit* DBEdit1 = nullptr;            // supplier (or customer) code
    ui::DBText* DBText1 = nullptr;            // its name
    ui::DBDateEdit* DBDateEdit1 = nullptr;    // entry date
    ui::DBDateEdit* DBDateEdit2 = nullptr;    // issue date
    ui::DBEdit* DBEdtModeloDocumento = nullptr;
    ui::DBEdit* DBEdit2 = nullptr;            // species
    ui::DBEdit* DBEdit3 = nullptr;            // series
    ui::DBEdit* DBEdit4 = nullptr;            // number
    ui::DBEdit* DBEdit_ChaveAcessoNFe = nullptr;
    ui::DBEdit* DBEdit10 = nullptr;           // total
    ui::SpeedButton* b_conferir_nota = nullptr;

    // State the header's save rules read, with the values a fresh show gives.
    QString ErroChaveAcessoSefaz = QStringLiteral("N");
    int vNFE_Produtor_Rural = 0;
    int plano_contas_unificado = 0;
    int contrato_despesa = 0;
    bool valida_ordem_compra_animais = true;
    // Show state (see FormShow): 1 when the window opened on a stored note.
    int auxT = 0;
    int V_Carrega_CPF_CNPJ = 0;
    int v_credito_icms_ativo_permanente = 0;
    int GERAR_ITEM_ENTRADA = 0;
    int obriga_ordem_compra = 1;
    int solicita_boletim_ocorrencia = 0;
    int exige_ordem_abastecimento = 0;
    int utiliza_registroc100 = 0;
    int vObrigatorioTituloPagar = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    // The category moves stock; its stock quantity is typed by the clerk.
    int Estoque = 1;
    int vInformarQtdeAuxMovEstoque = 0;
    int utiliza_workflow = 0;
    bool valida_comissao = false;
    bool valida_comissao_compra = false;
    bool valida_fechamento_frete_compra = false;
    QVariant numero_antigo;
    QString Usuario;
    QVariant v_codigo_fornecedor_old, v_codigo_cliente_old;
    QVariant v_codigo_modelo_documento_old, v_sequencial_categoria_entrada_old;
    QString vCGCFornecedorold;
    core::Decimal old_despesas_acessorias, new_despesas_acessorias;
    core::Decimal old_total_produtos, new_total_produtos;
    core::Decimal old_descontos, new_descontos;
    // Set by the closing ("I") and reopening ("D") of the note; "S" while its
    // reclassification webhook is due.
    QString Tipo_Operacao;
    QString EnviaWebHooks;
    // Time-outs of the webhook call, posted once the save has committed.
    int webhookConexaoMs = 5000;
    int webhookTotalMs = 20000;
    // The notice read inside the save's transaction, posted after its commit.
    TAvisoReclassificacaoNota avisoReclassificacao;

    // --- The entry category (U_Nota_Entrada_Detalhe_Categoria.cpp) ---------
    // Leaving the category edit (also after its search, and once while the
    // window is shown): the category's flags, tabs, groups and panels, the
    // counterpart, and on a new note its model, series, species and number.
    // It shows no message and never aborts.
    void DBEdit28Exit(QObject* sender);
    // F3 (114) clicks the search while it is enabled.
    void DBEdit28KeyDown(int key);
    // The search over the active categories the user may use.
    void b_categoriaClick(QObject* sender);
    // The regime of financial returns applies from the configured start date on.
    bool verificaNovaDevolucaoFinanceira();
    db::Query Q_Parametros, Q_EspecieSerie, Q_UF;
    db::DataSource DS_UF;
    bool v_atualiza_boletim = false;
    double NFE_transferenciaICMS = 0, NFeEstorno = 0;
    int utilizaQuantidadeCaixa = 0, vNF_Frete = 0;
    double solicitarBoletimOcorrencia = 0;
    bool v_nf_importacao_cat108 = false;
    QLabel* LblNFOrigem = nullptr;
    ui::DBEdit* dbNFOrigem = nullptr;
    ui::SpeedButton* b_NF_Origem = nullptr;
    QLabel* LblSerieComplemento = nullptr;
    ui::DBEdit* dbSerieOrigem = nullptr;
    ui::DBEdit* DBEdit7 = nullptr; // products total
    ui::DBEdit* DBEdit9 = nullptr; // accessory expenses
    QLabel* LabelUFDestino = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr; // destination state of a freight note
    QFrame* PnRecepcao = nullptr;
    QFrame* Panel9 = nullptr;       // freight-table selector of the Financeiro tab
    QGroupBox* GroupBox6 = nullptr; // occurrence bulletins
    ui::SpeedButton* SpeedButton8 = nullptr;
    ui::SpeedButton* SpeedButton9 = nullptr;
    QGroupBox* GRB_RegraFinanceira = nullptr;
    QGroupBox* gbOrdemAbastecimento = nullptr;
    QGroupBox* grbContratoDespesas = nullptr;
    QGroupBox* gbCartaFrete = nullptr;
    QGroupBox* groupOrdemCompraAnimais = nullptr;
    QGroupBox* GrOutrosImpostos = nullptr;
    QFrame* PnlQuantVol = nullptr;
    QFrame* PnlContaCorrente = nullptr;
    QFrame* Pnl_FechamentoComissaEntidade = nullptr;
    QLabel* Lb_ComissaoEntidade = nullptr;
    ui::SpeedButton* b_add_vencimento = nullptr;
    ui::SpeedButton* b_modifica_vencimento = nullptr;
    ui::SpeedButton* b_exclui_vencimento = nullptr;
    QAction* Adiciona2 = nullptr;
    QAction* Modifica2 = nullptr;
    QAction* Exclui2 = nullptr;
    ui::TabSheet* TabSheetEquipamento = nullptr;
    ui::TabSheet* TabInvoice = nullptr;
    ui::TabSheet* tsDocumentosRelacionados = nullptr;
    ui::TabSheet* TabSheetFrete = nullptr;
    ui::TabSheet* TabSheetConferencia = nullptr;
    QGroupBox* grpRecepcaoFisica = nullptr;
    ui::DataGrid* RecepcaoFisica = nullptr;
    // --- The counterpart (U_Nota_Entrada_Detalhe_Parte.cpp) -----------------
    // Entering either edit remembers the supplier code, which holds the
    // supplier lookup back until the code changes (or is empty or 0).
    void DBEdit1Enter(QObject* sender);
    void DBEdit1Change(QObject* sender);
    void b_fornecedorClick(QObject* sender);
    // Leaving the code or the CNPJ looks the supplier (or customer) up; an
    // inactive one is refused, a CNPJ shared by several suppliers is chosen
    // from; a rural property's state wins over the counterpart's.
    void DBEdit1Exit(QObject* sender);
    void DBEdtCNPJPessoaExit(QObject* sender);
    void CarregaFornecedor();
    void CarregaCliente();
    // The choice among the suppliers of one CNPJ; all null when cancelled.
    void EscolheFornecedorPorCNPJ(const QVariant& cnpj, QVariant& codigo, QVariant& uf, QVariant& razaoSocial);
    // Over two empty edits the words "Código" and "CNPJ" show.
    void AlternaCamposTransparentes();
    void VerificaPropriedadeRural();
    void VerificaPropriedadeFornecedor();
    void VerificaPropriedadeCliente();
    void ExibePropriedadeRural(bool mostra);
    void b_propriedadeClick(QObject* sender);
    void DBEdit32Exit(QObject* sender);
    double codigo_fornecedor_pesquisa_lupa = 0;
    QWidget* ctrl = nullptr;
    ui::SpeedButton* b_fornecedor = nullptr;
    QLineEdit* edtCodTransparente = nullptr;
    QLineEdit* edtCNPJTransparente = nullptr;
    QFrame* panel_propriedade = nullptr;
    ui::DBEdit* DBEdit32 = nullptr;
    ui::SpeedButton* b_propriedade = nullptr;
    ui::DBText* DBText15 = nullptr;

    // --- The access key at the tax authority (U_Nota_Entrada_Detalhe_ChaveAcesso.cpp) ---
    ui::SpeedButton* SBConsultaSEFAZ = nullptr;
    ui::SpeedButton* SBSinconizaSEFAZ = nullptr;
    ui::SpeedButton* SBResultadoSefazOk = nullptr;
    ui::SpeedButton* SBResultadoSefazErro = nullptr;
    // 1 once a synchronisation was asked: a later lookup that finds nothing reports the key as not found.
    int SincronizaTecnoSpeed = 0;
    // The key's text at the last exit of its edit.
    QString v_ChaveAcessoNfe;
    QString ServerURL;
    // Each call to the store or the manager waits at most this long.
    int timeoutSefazMs = 30000;
    // The pause before a synchronisation's outcome is shown.
    unsigned long pausaSefazMs = 300;
    void MontaConsultaChave();
    // A new key is looked up when the query panel shows.
    void DBEdit_ChaveAcessoNFeExit(QObject* sender);
    void SBConsultaSEFAZClick(QObject* sender);
    void SBSinconizaSEFAZClick(QObject* sender);
    // The key in the store: authorised clears the error; any other situation
    // is kept and told; none at all asks for a synchronisation, or after one
    // reports the key as not found.
    void ConsultaChaveAcessoSefaz();
    // Asks the manager to fill the store, then looks the key up again while
    // the reply says there may be more.
    void SincronizaDocumentosSefaz();
    // The company's manager parameters; a missing one is shown and raises.
    ParametrosManagerXml ConfiguraConexaoManager();
    std::unique_ptr<TConsultaChaveSefaz> ConexaoManager();
    // NF-e model 55 of a company that has its keys checked.
    bool VerificaParametroConsultaChave();
    // The key is typed only for an electronic model the company does not print.
    void ExibeChaveAcesso();
    void MostraResultadoSefaz(const QString& texto, const char* cor);
    void PreparaResultadoSefaz();

    // --- Company, requester, currency, reception, item search (U_Nota_Entrada_Detalhe_Pesquisas.cpp) ---
    void MontaPesquisas();
    void b_empresaClick(QObject* sender);
    // Only a company the user may work for; the access key is checked again.
    void DBEdit5Exit(QObject* sender);
    void b_solicitanteClick(QObject* sender);
    // The requester's name; an inactive one is refused.
    void DBEdit11Exit(QObject* sender);
    void b_moedaClick(QObject* sender);
    void DBEdit31Exit(QObject* sender);
    // The entity of the supplier, or of the customer when there is none.
    QVariant EntidadeContraparte();
    void SpeedButton7Click(QObject* sender);
    // A reception of the company and the counterpart that no other note has taken.
    void DBEdit16Exit(QObject* sender);
    void cbCampoPesqClick(QObject* sender);
    // Moves the items to the first one of that code, or whose name starts with the text.
    void edtPesqChange(QObject* sender);
    ui::SpeedButton* b_solicitante = nullptr;
    ui::SpeedButton* b_moeda = nullptr;
    ui::DBText* DBText10 = nullptr;
    ui::DBEdit* DBEdit16 = nullptr;
    ui::SpeedButton* SpeedButton7 = nullptr;
    ui::SpeedButton* SpeedButton5 = nullptr;

    // --- Transport, carrier and freight cities (U_Nota_Entrada_Detalhe_Transporte.cpp) ---
    void MontaTransporte();
    // The freight modalities the company's NF-e layout knows.
    void AbreModalidadeFrete();
    // On a transport document, the category's freight and transport
    // modalities are imposed (and locked); applied only when the category or
    // the model changed since the last exit.
    void AplicaModalidadesCategoria();
    void LiberaModalidades(bool frete, bool transporte);
    void b_modalidadeClick(QObject* sender);
    void DBEdit17Exit(QObject* sender);
    void b_transportadoraClick(QObject* sender);
    // The carrier's name, and its plate over what was typed; an inactive one is refused.
    void DBEdit13Exit(QObject* sender);
    // A CT-e's issuer is its carrier: put without asking on a new note, asked
    // before replacing another on a stored one.
    void AtualizaTransportadoraEmitente();
    void btnCidadeOrigemClick(QObject* sender);
    void btnCidadeDestinoClick(QObject* sender);
    void DBEdit19Exit(QObject* sender);
    void DBEdit22Exit(QObject* sender);
    void EscolheCidade(ui::DBEdit* edit, const char* codigo);
    void DescreveCidade(const char* codigo, const char* descricao);
    db::Query Q_ModalidadeFrete, Q_ModalidadeTransporte;
    db::DataSource DS_ModalidadeFrete;
    QFrame* Pn_ModalidadeFrete = nullptr;
    QFrame* Pn_ModalidadeTransporte = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label20 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr;
    ui::DBEdit* DBEdit17 = nullptr;
    ui::SpeedButton* b_modalidade = nullptr;
    ui::DBText* DBText19 = nullptr;
    ui::DBEdit* DBEdit13 = nullptr;
    ui::SpeedButton* b_transportadora = nullptr;
    ui::DBText* DBText18 = nullptr;
    ui::DBEdit* DBEdit19 = nullptr;
    ui::SpeedButton* btnCidadeOrigem = nullptr;
    ui::DBText* DBText3 = nullptr;
    ui::DBEdit* DBEdit22 = nullptr;
    ui::SpeedButton* btnCidadeDestino = nullptr;
    ui::DBText* DBText20 = nullptr;

    // --- The document model, series and stamp (U_Nota_Entrada_Detalhe_Modelo.cpp) ---
    void MontaModelo();
    static bool ModeloTransporte(const QString& modelo);   // "57", "63" or "67"
    // The model's description and id, its sub-tabs, the transport defaults
    // on a change, the CT-e's carrier, and the access key checked again.
    void DBEdtModeloDocumentoExit(QObject* sender);
    void DBEdtModeloDocumentoKeyDown(int key);
    void B_ModeloDocumentoClick(QObject* sender);
    // Energy bills show their sub-tab, with the company's connection type
    // and voltage group where the note has none; other models zero both.
    void ExibeAbaEnergia();
    // The typed series in the model's format ("1" becomes "001").
    void DBEdit3Exit(QObject* sender);
    // The stamp's id and earliest validity; a foreign counterpart's is not checked.
    void DBETimbradoExit(QObject* sender);
    ui::SpeedButton* B_ModeloDocumento = nullptr;
    ui::DBText* TxtModeloDocumento = nullptr;
    ui::TabSheet* tbsEnergia = nullptr;
    std::unique_ptr<DadosEnergiaNota> energia_; // the lists of tbsEnergia
    QFrame* PnlControleTimbrado = nullptr;
    ui::DBEdit* DBETimbrado = nullptr;
    ui::DBText* DBText17 = nullptr;
    ui::DBComboBox* DBComboBox1 = nullptr;

    // Before New and Change: which header edits the clerk may type in.
    void PreparaNovo();
    void PreparaAlteracao();
    // Returns are typed against a customer, other notes against a supplier:
    // the counterpart edit and its label follow the category.
    void HabilitaFornecedorOuCliente(int devolucao);
    // After a post: category and company stay as saved.
    void TravaCategoria();
    void TravaEmpresa();
    // The linked NF-e row's situation; "D" when the invoice has none.
    QString retornaSituacaoNfe(double nota);
    // The next own-issued number of the company for a kind ("DS", "NEP", "NE").
    QVariant ProximoNumeroNFe(const QVariant& empresa, const QString& tipo);
    // Loads the ledger account of a commitment code into Q_ContaContabil and
    // applies its cost-object rule to the header: fixed, typed, or none.
    void verifica_conta_contabil(const QVariant& conta);
    // The header's account (commitment) and cost object of the "Contábil" sub-tab, with their searches.
    QLabel* LabelEmpenho = nullptr;
    ui::DBEdit *DBEdit23 = nullptr, *DBEdit24 = nullptr;
    ui::SpeedButton *b_empenho = nullptr, *b_objeto_custo = nullptr;
    void b_empenhoClick(QObject* sender);
    void b_objeto_custoClick(QObject* sender);
    // The searches the header and the distribution dialog share, each giving
    // the chosen code (null when cancelled): active financial commitments
    // (under the unified chart the company's last-level accounts); active cost
    // objects, only the given ledger account's when one is given; the last-level
    // account numbers of the company or its branches.
    QVariant PesquisaEmpenho(QString* descricao);
    QVariant PesquisaObjetoCusto(const QVariant& contaContabil, QString* descricao);
    QVariant PesquisaContaContabil();
    // Under the unified chart, the key of the commitment's ledger account when
    // that account has more than one cost object; null otherwise.
    QVariant ContaComVariosObjetos(const QVariant& empenho);
    // The representative's closed sales commission the note is tied to (no other note may use it).
    ui::DBEdit* DBContaCorrente = nullptr;
    ui::SpeedButton* SbtContaCorrente = nullptr;
    void SbtContaCorrenteClick(QObject* sender);
    void DBContaCorrenteExit(QObject* sender);
    // The supplier's closed purchase commission ("CG") or purchase freight ("FG") the note is tied to.
    ui::DBEdit* DBE_ComissaoEntidade = nullptr;
    ui::SpeedButton* b_comissaoentidade = nullptr;
    void b_comissaoentidadeClick(QObject* sender);
    void DBE_ComissaoEntidadeExit(QObject* sender);
    QString TipoFechamentoCompra() const;  // "CG" when the commission closing is required, else "FG"
    // The note has composite-item rows, whose stock the integration reclassifies.
    bool VerificaItensReclassificacao(double sequencialNotaEntrada);
    // The save's commit hook: reads the reclassification notice of a closed or
    // reopened note, which Grava posts once the save has committed.
    void OnCommitNotaEntrada(bool exclusao);
    // Saves, then posts the notice the save read; a refused post leaves the
    // note saved and the notice due, and says so.
    void Grava() override;
    // Save and close: the requester check, the closing check of an open note
    // and the number-change audit line, then the base save; the webhook's call
    // log is written once the save's transaction ended.
    void B_GravaClick(QObject* sender) override;
    // Save and new: a note the closing check leaves in "D" stays on screen.
    void B_NovoClick(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // Screens 780 to 820 pixels wide take the window at top 1, left 11; any other is centred.
    static bool CentralizaNaTela(int larguraTela);

    // Screen state (U_Nota_Entrada_Detalhe_Tela.cpp).
    void ativaDesativaTela(bool aberta);
    void habilitaDesabilitaCampos();
    void PageControl1Change(QObject* sender);
    void exibePageControlInferior();
    void ExibePlacaVeiculo(bool visivel);
    void ReiniciaConsultaChaveAcesso();
    // The tax-authority result label is transient: the timer's tick clears it.
    void TimerSefazTimer();
    // The distribution box is shown, and the server's distribution generated,
    // for notes entered since the cost system started.
    bool DepoisSistemaCusto() const;
    // The Financeiro tab's work: the header saved, the server's distribution
    // regenerated, its rows, totals and the note's titles read again.
    void AtualizaFinanceiro();
    void AbreTotalCusto();
    void AbreNotasReferenciadas();
    // Sorting by a clicked column title of the items or the distribution grid.
    void DBGrid3TitleClick(ui::GridColumn* coluna);
    void DBGrid8TitleClick(ui::GridColumn* coluna);
    // The value edits of the header recompute the note's totals on their way out.
    void DBEdit6Exit(QObject* sender);
    void DBEdit10Enter(QObject* sender);
    bool SituacaoFechada() const;   // "F", "C" or "R"
    QString Situacao() const;

    // Items tab (U_Nota_Entrada_Detalhe_Itens.cpp).
    void AbreItens();
    void b_add_itemClick(QObject* sender);
    void b_modifica_itemClick(QObject* sender);
    void b_exclui_itemClick(QObject* sender);
    void B_SelecionarTodosClick(QObject* sender);
    void Q_Item_EntradaAfterOpen(db::DataSet& ds);
    void Q_Item_EntradaAfterInsert(db::DataSet& ds);
    void Q_Item_EntradaAfterEdit(db::DataSet& ds);
    void Q_Item_EntradaBeforePost(db::DataSet& ds);
    // Before an item's deletion opens its transaction: the printed lot labels
    // and the reception adjustment are confirmed. Aborts on a No.
    void PerguntasAntesDeExcluirItem();
    void Q_Item_EntradaBeforeDelete(db::DataSet& ds);
    void Q_Item_EntradaAfterDelete(db::DataSet& ds);
    void Q_Item_EntradaAfterScroll(db::DataSet& ds);
    // What follows an item's save once its transaction committed.
    void Q_Item_EntradaAfterPost(db::DataSet& ds);
    bool existemItensCompostos();
    // Whether the current item's financial distribution agrees with its value:
    // a difference only warns (true); a service-order quantity that differs
    // from the item's on a category that demands it refuses (false).
    bool Verifica_RateioItem();
    // The row's normalisation and ICMS ST checks, also run by the item form
    // before it stores the row itself; shows the refusal and aborts.
    void BeforePostItemEntrada();
    // The same, returning why the row cannot be stored instead of showing it.
    std::optional<RecusaItem> CompletaLinhaItem();
    // Refuses the item being posted: the message (unless its check told the
    // clerk) and the item form's edit of its column, on its tab.
    [[noreturn]] void MostraRecusaItem(const RecusaItem& r);
    // The item form's edit of a refused column, on its tab (none for an empty one).
    void focaColunaRecusada(const QString& campo);
    // The bulletin reason's weight-loss mark of the item last checked.
    int quebraPeso = 0;
    // The generated tax rows of the note rebuilt from its items (hand-typed rows stay).
    void RefazTributacaoAutomatica();
    // The note's DIFAL payable titles, when its company generates them.
    void ExcluiTitulosDifal(double empresa, double nota);
    TF_Nota_Entrada_Detalhe_Item* itemForm() const { return item_; }

    // --- Totals and their spread to the items (U_Nota_Entrada_Detalhe_Totais.cpp) ---
    // The ICMS ST, freight and import tax summed from the items into the header, saved.
    void AtualizaValorNota();
    // VALOR_TOTAL from the header's totals (not for a CAT 108 import note).
    void Valor_Total();
    // The header's weights from its product items.
    void PesoNota();
    core::Decimal ValorNotaTransferenciaICMS(double SequencialNotaEntrada);
    // Products, discount and expenses: the entries keep the value, the exits
    // spread a change over the items.
    void DBEdit7Enter(QObject* sender);
    void DBEdit7Exit(QObject* sender);
    void DBEdit8Exit(QObject* sender);
    void DBEdit9Enter(QObject* sender);
    void DBEdit9Exit(QObject* sender);
    void RecalculaImpostoItens();
    void RecalculaItensNota();
    // --- The taxes tab (U_Nota_Entrada_Detalhe_Impostos.cpp) ---------------
    // "Processar": the header saved, the generated tax rows rebuilt, the grid refreshed.
    ui::SpeedButton* b_gera_tributacao = nullptr;
    void b_gera_tributacaoClick(QObject* sender);
    // The grid reopened and the combo on its first row's operation nature.
    void AtualizaGradeTributacao(QObject* sender);
    // The chosen operation nature must exist and suit the note's states.
    void Edit1Exit(QObject* sender);
    // A clicked row's operation nature goes to the combo.
    void DBGrid4CellClick();
    // The standard remark of a tax row (an empty text when there is none).
    QVariant Observacao_Imposto(double CFOP, double Tipo_Imposto, double Tipo_Tributacao, double Codigo_empresa);
    bool abrindoGradeTributacao_ = false;
    void ReabreGradeTributacao();
    // The natures of entry that suit the note's states, searched; a chosen one is checked.
    void SpeedButton1Click(QObject* sender);
    // "Adiciona": a row typed by hand on the chosen nature, through the taxation dialog.
    void b_adiciona_tributacaoClick(QObject* sender);
    // "Exclui": the current row, after the clerk's confirmation.
    void b_exclui_tributacaoClick(QObject* sender);
    void Q_Grid_TributacaoAfterInsert();
    void Q_Grid_TributacaoBeforePost();
    // Which rows may be added and deleted: generated ones only by "Processar"
    // while the note has its items tab.
    void ds_grid_tributacaoDataChange();

    // --- Other taxes (U_Nota_Entrada_Detalhe_Outros_Impostos.cpp) ------------
    ui::DataGrid* DBGrid5 = nullptr;
    QFrame* Panel12 = nullptr;
    ui::SpeedButton* b_add_tributacao = nullptr;
    ui::SpeedButton* b_modifica_tributacao = nullptr;
    ui::SpeedButton* b_del_tributacao = nullptr;
    QAction* Adiciona5 = nullptr;
    QAction* Modifica5 = nullptr;
    QAction* Exclui5 = nullptr;
    TF_Nota_Entrada_Detalhe_Outra_Tributacao* F_Outra_Tributacao = nullptr;
    // The group's grid, buttons and menu inside GrOutrosImpostos.
    void MontaOutrosImpostos();
    // Reopened for the note with the company's country and the freight mark.
    void AbreOutraTributacao();
    // The country of the note's company (its ZELTA_FIS.PAIS code).
    QVariant PaisEmpresaNota();
    void b_add_tributacaoClick(QObject* sender);
    void b_modifica_tributacaoClick(QObject* sender);
    void b_del_tributacaoClick(QObject* sender);
    void Q_Outra_TributacaoAfterInsert();
    // Only rows typed by hand change; a closed note's are not deleted.
    void Q_Outra_TributacaoAfterScroll();
    // The shared checks of the row; aborts after their message.
    void Q_Outra_TributacaoBeforePost();
    // Once a row is stored: the entry date's lock and the note's taxes regenerated.
    void Q_Outra_TributacaoAfterPost();

    // --- Payable titles (U_Nota_Entrada_Detalhe_Titulos.cpp) ------------------
    // Modifica and Exclui for the current title: a withheld-tax title only changes.
    void Q_Titulo_PagarAfterScroll();
    // Exclui: a carrier-instalment note's titles all at once; an advance or
    // contract title only unlinked from the note; one of its own through the
    // payable-title windows, the withheld-tax titles' dates following.
    void b_exclui_vencimentoClick(QObject* sender);
    // Modifica: the current title in the payable-title windows, as of a
    // closed note when the note is closed or its titles are the carrier's.
    void b_modifica_vencimentoClick(QObject* sender);
    // Refuses new titles while an item's cost apportionment misses its value.
    void verificaDivergenciaRateioItem();
    void ReabreTitulosPagar();
    // Adiciona (U_Nota_Entrada_Detalhe_Titulos_Adiciona.cpp): the note turned
    // into payable titles, the carrier's instalments written at once.
    void b_add_vencimentoClick(QObject* sender);
    // "Adiciona" or "Modifica" while a title operation runs.
    QString flag;
    // "S" when the new title's due date came from the payment terms.
    QString InsereDataVencimentoTitulo;
    bool InseriuCompensacao = false;
    // The carrier's instalments written in one transaction; the last title's
    // key, or an invalid value when the clerk was refused.
    QVariant GeraParcelasTransportadoraTitulos(const core::Decimal& restante, const core::Decimal& retido,
                                               const QVariant& fornecedor);
    // The one title the clerk completes in the payable-title windows; its key
    // when stored, 0 when the clerk left it, invalid when refused.
    QVariant GeraTituloPelaJanelaTitulos(const core::Decimal& total, const core::Decimal& restante,
                                         const core::Decimal& retido, const QVariant& fornecedor);
    // Where the titles are collected: the company's setting, the user's, else the current company.
    QVariant EmpresaLocalTitulos();
    // The note's occurrence bulletins (not those of operation "R"), each with
    // the outgoing invoice of its order or the one it names.
    db::Query Q_BO;
    void AbreBoletins();
    // --- Livestock and fuel-supply orders (U_Nota_Entrada_Detalhe_Animais_Abastecimento.cpp) ---
    db::UpdateSQL updOrdCompAnimais{QStringLiteral("updOrdCompAnimais")};
    db::DataSource DS_OrdCompAnimais{QStringLiteral("DS_OrdCompAnimais")};
    ui::DataGrid* gridOrdCompAnimais = nullptr;
    ui::SpeedButton *btnAdicionaOc = nullptr, *btnExcluiOc = nullptr;
    // The fuel-supply orders the note bills (each order names its note).
    db::Query Q_OrdemAbastecimento{QString(), QStringLiteral("Q_OrdemAbastecimento")};
    db::DataSource DS_OrdemAbastecimento{QStringLiteral("DS_OrdemAbastecimento")};
    ui::DataGrid* gridOrdemAbastecimento = nullptr;
    ui::SpeedButton *btnAdicionaOrdemAbastecimento = nullptr, *btnExcluiOrdemAbastecimento = nullptr;
    void AbreAnimaisAbastecimento();
    // The header saved (its animal-order check set aside), then an order chosen and linked.
    void btnAdicionaOcClick(QObject* sender);
    void btnExcluiOcClick(QObject* sender);
    // The header saved, then one of the supplier's free supply orders linked.
    void btnAdicionaOrdemAbastecimentoClick(QObject* sender);
    void btnExcluiOrdemAbastecimentoClick(QObject* sender);
    // --- Equipment history (U_Nota_Entrada_Detalhe_Historico_Equipamento.cpp) ---
    db::Query Q_HistoricoEquip{QString(), QStringLiteral("Q_HistoricoEquip")};
    db::UpdateSQL Upd_HistoricoEquip{QStringLiteral("Upd_HistoricoEquip")};
    db::DataSource DS_HistoricoEquip{QStringLiteral("DS_HistoricoEquip")};
    ui::DataGrid* DBGrid9 = nullptr;
    ui::SpeedButton *b_AdicionaHistorico = nullptr, *b_ModificaHist = nullptr, *b_ExcluiHistorico = nullptr;
    void AbreHistoricoEquipamento();
    // The header saved, then a new history row through its dialog.
    void b_AdicionaHistoricoClick(QObject* sender);
    void b_ModificaHistClick(QObject* sender);
    void b_ExcluiHistoricoClick(QObject* sender);
    // Only an asset with a cost row on this invoice takes a history note.
    void Q_HistoricoEquipBeforePost(db::DataSet& ds);
    TF_Nota_Entrada_Detalhe_Historico_Equipamento& DialogoHistorico();
    // --- Attachments (U_Nota_Entrada_Detalhe_Anexos.cpp) ---
    // The note's attachments (TIPO "N") and, read only, its titles' ("T").
    ui::TabSheet* tabAnexos = nullptr;
    db::Query Q_NotaEntradaAnexos{QString(), QStringLiteral("Q_NotaEntradaAnexos")};
    db::UpdateSQL UPD_NotaEntradaAnexos{QStringLiteral("UPD_NotaEntradaAnexos")};
    db::DataSource DS_NotaEntradaAnexos{QStringLiteral("DS_NotaEntradaAnexos")};
    ui::DataGrid* cxGridAnexos = nullptr;
    QFrame* Panel26 = nullptr;
    ui::SpeedButton *B_AdicionaAnexos = nullptr, *B_ModificaAnexos = nullptr, *B_ExcluiAnexos = nullptr;
    void AbreAnexos();
    void B_AdicionaAnexosClick(QObject* sender);
    void B_ModificaAnexosClick(QObject* sender);
    void B_ExcluiAnexosClick(QObject* sender);
    // Change and delete only on the note's own attachments.
    void Q_NotaEntradaAnexosAfterScroll();
    // A file and a description are required.
    void Q_NotaEntradaAnexosBeforePost(db::DataSet& ds);
    // Inside the dialog's save: the newly chosen file's bytes into the stored row.
    void GravaArquivoAnexo();
    // Opens the row's stored file from a private copy.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(QObject* sender);
    TF_Nota_Entrada_Detalhe_Anexos& DialogoAnexos();
    // --- Invoices tab (U_Nota_Entrada_Detalhe_Invoices.cpp) ---
    // The export invoices whose expenses the note pays, one amount each.
    db::Query Q_NotaEntradaInvoice{QString(), QStringLiteral("Q_NotaEntradaInvoice")};
    db::UpdateSQL Upd_NotaEntradaInvoice{QStringLiteral("Upd_NotaEntradaInvoice")};
    db::DataSource DS_NotaEntradaInvoice{QStringLiteral("DS_NotaEntradaInvoice"), &Q_NotaEntradaInvoice};
    db::Query Q_Invoice{QString(), QStringLiteral("Q_Invoice")};
    ui::DataGrid* cxGrid1 = nullptr;
    ui::SpeedButton *SpeedButton4 = nullptr, *SpeedButton6 = nullptr, *b_invoice = nullptr;
    // The invoices' amounts as the grid's footer last summed them.
    core::Decimal valor_total_invoice;
    void AbreInvoices();
    // The header saved, then a new row (Adiciona) or the current one deleted after the question (Exclui).
    void SpeedButton4Click(QObject* sender);
    void SpeedButton6Click(QObject* sender);
    // The invoice of the current row, chosen from the export invoices.
    void cxGrid1DBTableView1NUMERO_INVOICEPropertiesButtonClick(QObject* sender);
    // An invoice already on the note is refused and the row removed.
    void Q_NotaEntradaInvoiceBeforePost(db::DataSet& ds);
    core::Decimal SomaInvoices() const;
    // The footer's sum, with the warning when it passes the note's total.
    void RodapeInvoices(QString& texto);
    // --- Occurrence bulletins and origin note (U_Nota_Entrada_Detalhe_Boletins.cpp) ---
    db::DataSource DS_BO{QStringLiteral("DS_BO")};
    ui::DataGrid* DBGrid10 = nullptr;
    // Links a chosen bulletin (the first one saves the note; a failure undoes the link and the totals).
    void SpeedButton8Click(QObject* sender);
    // Unlinks the current bulletin and takes its value off the note.
    void SpeedButton9Click(QObject* sender);
    // A bulletin's value into (Adiciona) or out of the note's products and total;
    // the first one also names the customer and the issue date. Imported notes keep theirs.
    void PreencherDados(bool Adiciona, const QVariant& BO);
    // Refuses a bulletin already linked to a live note.
    void PesquisaBO(const QVariant& BO);
    // A bulletin of the note belongs to an order paid by card.
    bool verificaBoletimPedidoCartao(const QVariant& nota);
    // The financial rule open, or held on "Reembolso" by a card-paid bulletin.
    void AplicaRegraBoletins();
    // The origin note of a complement or return, by counterpart.
    void b_NF_OrigemClick(QObject* sender);

    // --- Return rules (U_Nota_Entrada_Detalhe_Regra_Financeira.cpp) ---------
    // REGRA_FINANCEIRA_DEVOLUCAO: "Reembolso" (R) or "Compensação" (C).
    ui::DBRadioGroup* cxDB_RegraFinanceira = nullptr;
    void MontaRegraFinanceira();
    // Before closing: a note with bulletins whose rule group shows must have
    // its rule chosen; otherwise the clerk is told and the closing aborts.
    void VerificaRegraFinanceira();
    // Entering the entry or issue date: read-only, after a warning, while
    // bulletins are linked to a note that prints its return invoice.
    void DBDateEdit1Enter(QObject* sender);
    void DBDateEdit2Enter(QObject* sender);
    // Leaving the entry date, or picking it in the calendar: the rule group
    // shows for entries since the returns' financial rule applies.
    void DBDateEdit1Exit(QObject* sender);
    void DBDateEdit1PropertiesCloseUp(QObject* sender);
    // A title row keeps its company only when the user may see it.
    void Q_Titulo_PagarBeforePost();

    // --- The expense contract's title (U_Nota_Entrada_Detalhe_Contrato.cpp) ---
    ui::DBEdit* edtContrato = nullptr; // ID_CONTRATO
    ui::SpeedButton* btnContrato = nullptr;
    ui::DBText* txtContrato = nullptr; // DESCRICAO_CONTRATO
    ui::DBEdit* edtParcela = nullptr;  // NUMERO_TITULO
    ui::SpeedButton* btnParcela = nullptr;
    ui::DBText* txtValor = nullptr;              // VALOR_TITULO
    ui::DBDateEdit* edtDataVencimento = nullptr; // VENCIMENTO_PARCELA
    void MontaContrato();
    // The supplier's contracts with something pending; the chosen one is checked.
    void btnContratoClick(QObject* sender);
    // The contract's name when it has something pending (the typed id stays otherwise).
    void edtContratoExit(QObject* sender);
    // The contract's open titles not linked to another note; the chosen one is checked.
    void btnParcelaClick(QObject* sender);
    // The title's due date, number and value.
    void edtParcelaExit(QObject* sender);
    // An expense contract's title may not fall due before the entry date.
    void edtDataVencimentoExit(QObject* sender);
    void LimpaContrato(std::initializer_list<const char*> campos);

    // --- Closing and reopening (U_Nota_Entrada_Detalhe_Fechamento.cpp) ------
    // "&Fechar Nota" closes (the server validates, the divergences say the
    // situation); any other caption reopens. Refusals come first; the writes
    // and the save are one transaction, the notice goes out after it.
    void b_conferir_notaClick(QObject* sender);
    // Clicks the closing as a save does; false when it was refused.
    bool FechaAoGravar();
    // A finished inventory (counted by product) blocks "Fechar" or "Reabrir"; the clerk is told.
    bool VerificaInventarioFinalizado(const QString& acao);
    // A closed ICMS/IPI or PIS/COFINS assessment of the entry date blocks reopening; the clerk is told.
    bool VerificaApuracaoFechada(double sequencialNotaEntrada);
    // Validates the note on the server and sets its situation by its divergences.
    void Verifica_Divergencia();
    // Closing a return without physical reception stops while a product lost more weight than allowed.
    void VerificaQuebraPeso();
    void MostraDivergencias();
    class TF_Consulta_Divergencia_Detalhe_Novo* F_Consulta_Divergencia = nullptr;
    // "&Baixar Divergências": a note closed with divergences or warnings is
    // written off with a justification (after a confirming login when the
    // company asks for one), and becomes closed.
    ui::SpeedButton* b_baixar = nullptr;
    void b_baixarClick(QObject* sender);
    // Validates the note; obligatory divergences left unresolved stop the write-off.
    void verificaAdvertenciaObrigatoria();
    // The confirming login of a write-off (tests give their own).
    std::function<class TF_Login_Confirmacao*(QWidget*)> CriaLoginConfirmacao;

    // --- Divergence workflow (U_Nota_Entrada_Detalhe_Workflow.cpp) ---------
    // "Rea&brir Divergências" (workflow mode only) and "Protocolo", and the
    // window's popup items that click the toolbar's buttons.
    ui::SpeedButton* b_reabrir = nullptr;
    ui::SpeedButton* btnProtocolo = nullptr;
    ui::MenuItem* FecharNota1 = nullptr;
    ui::MenuItem* BaixarDivergncias1 = nullptr;
    ui::MenuItem* ReabrirDivergncias1 = nullptr;
    ui::MenuItem* Protocolo1 = nullptr;
    // The note's workflow requests, the latest first; the form reads the first.
    db::Query qryWorkflow;
    db::DataSource DS_Workflow;
    // The note's physical-reception divergences ("RF").
    db::Query Q_Divergencias;
    void Q_DivergenciasBeforeOpen();
    void MontaWorkflow();
    // The company's way of writing divergences off: 0 direct, else workflow.
    int FormaBaixarDivergencia() const;
    // Validates the note; obligatory divergences stop the request; warnings
    // are sent for approval with the clerk's justification.
    void verificaAdvertencia();
    // Shows the write-off or the workflow panel; in workflow mode an open
    // note is locked while its request is pending, endorsed or rejected and
    // unlocked while it has none.
    void verificaWorkflow();
    void TravaPeloWorkflow();
    void LiberaPeloWorkflow();
    // The server validates the note again, then the workflow state is read.
    void b_reabrirClick(QObject* sender);
    void AtualizaEstadoWorkflow() { verificaWorkflow(); }

    // --- Conference tab and protocol (U_Nota_Entrada_Detalhe_Conferencia.cpp) ---
    db::Query Q_Compra;
    db::DataSource DS_Compra;
    db::Query Q_DivergenciaRecepcaoFisica;
    db::DataSource DS_DivergenciaRecepcaoFisica;
    // The components of each composite material, beneath its row.
    db::Query Q_DivergenciaRecepcaoFisicaDet;
    ui::DataGrid* cxGrdConferencia = nullptr;
    QFrame* Panel14 = nullptr;     // the write-off: date, user, justification
    QFrame* pnlWorkflow = nullptr; // the workflow request: date, user, situation, justification
    QPlainTextEdit* mmResolucaoDivergecia = nullptr;
    void MontaConferencia();
    // The tab's lists for the note (the components only when it has composite items).
    void AbreConferencia();
    // Again after closing or reopening, when the tab was read.
    void ReabreConferencia();
    void Q_DivergenciaRecepcaoFisicaAfterOpen();
    void Q_DivergenciaRecepcaoFisicaDetAfterOpen();
    // A negative weight difference is red and bold.
    void RecepcaoFisicaDBDifPesoCustomDrawCell(ui::GridCell& c);
    // One block per payable title of the note, in the preview; without titles the clerk is told.
    db::Query Q_Protocolo;
    void btnProtocoloClick(QObject* sender);
    void MontaProtocolo(print::Report& r);
    void ppDetailBand1BeforePrint(print::Band& b, const print::ReportContext& c);
    void ppProtocoloBeforePrint(print::Report& r);
    int blocosNaPagina(const print::ReportContext& c) const;
    int blocosPorPagina_ = 1;

    // --- Referenced documents (U_Nota_Entrada_Detalhe_Documentos.cpp) ------
    // The one kind of document the note refers to (TIPO_DOCUMENTOS_RELACIONADOS
    // over the fixed list), the manual apportionment switch, and the list of
    // references: display only, each row typed in the dialog and checked by
    // the storage rules when it is stored.
    db::Query Q_TipoDocRelacionados{QString(), QStringLiteral("Q_TipoDocRelacionados")};
    db::DataSource DS_TipoDocRelacionados{QStringLiteral("DS_TipoDocRelacionados"), &Q_TipoDocRelacionados};
    db::Query q_DocumentosRelacionados{QString(), QStringLiteral("q_DocumentosRelacionados")};
    db::UpdateSQL UPD_DocumentosRelacionados{QStringLiteral("UPD_DocumentosRelacionados")};
    db::DataSource DS_DocumentosRelacionados{QStringLiteral("DS_DocumentosRelacionados"), &q_DocumentosRelacionados};
    ui::DBLookupComboBox* dbcomboTipo = nullptr;
    // "Rateio Manual": the list's "Rateio" column shows exactly while it is checked.
    ui::DBCheckBox* checkRateioManual = nullptr;
    ui::DataGrid* cxGridDocRelacionados = nullptr;
    ui::SpeedButton *b_addDocumentosRelacionados = nullptr, *B_modificaRef = nullptr, *b_delDocumentosRelacionados = nullptr;
    void MontaDocumentosRelacionados();
    // Reopens the list; with rows the kind and the switch are locked, without
    // them the kind is free again and its rules are applied.
    void AbreDocumentosRelacionados();
    // The columns by kind when the tab is entered.
    void AplicaColunasDocumentos();
    // Add and modify open the dialog (the header saved first); modify refuses
    // an imported reference not found in the system; delete asks and removes
    // the row at once.
    void b_addDocumentosRelacionadosClick(QObject* sender);
    void B_modificaRefClick(QObject* sender);
    void b_delDocumentosRelacionadosClick(QObject* sender);
    // Only kind "NE" may apportion; "Valor Frete" shows for a freight note of
    // kind "NS" when the company closes freight at billing.
    void dbcomboTipoCloseUp(QObject* sender);
    void checkRateioManualClick(QObject* sender);
    // A new reference: its key, the pending value when apportioning, and a
    // producer note's defaults from the header.
    void q_DocumentosRelacionadosAfterInsert(db::DataSet& ds);
    // The storage rules, reading the open dialog; a refusal shows its
    // message and aborts silently.
    void q_DocumentosRelacionadosBeforePost(db::DataSet& ds);
    // The dialog while it is open.
    QPointer<TF_Nota_entrada_Detalhe_Documento_Referenciados> F_Documento_Referenciados;

    // Work of later tabs, reached by name; each does nothing until it lands.
    // The title buttons by category: none when it forbids titles; an expense
    // contract's titles only change.
    void controlaBotoesTitulosPagar();
    // The import declaration of the current item: the first missing datum is
    // refused with its warning and the item form's edit for it takes the focus.
    void validaDadosImportacao();

    TF_Nota_Entrada* lista() const { return lista_; }
    // The list's header row this window edits.
    db::Query& Cabecalho() const;

    // The firm's country code (CODIGO_PAIS_EMPRESA of the configuration).
    int PaisEmpresa() const;

private:
    void PreparaItens();
    void MontaTela();
    void MontaCategoria();
    void MontaParte();
    bool modoFornecedor() const;
    void trocaCapa(QLineEdit* capa, ui::DBEdit* campo);
    void saiParte(ui::DBEdit* saiu, ui::DBEdit* outro);
    void AplicaCategoria(db::Query& categoria, bool inserindo);
    void AbreParametros();
    void muda(const char* nome, const QVariant& valor);
    void AbreEspecieSerie();
    void EspecieSerieProdutorRural();
    // The own-issued number a new note was given, and its kind.
    QVariant numeroNFe_;
    QString numeroNFeTipo_;
    db::Field& campo(const char* nome) const;
    void GravaCabecalho();   // the header saved in edit state before and after
    void MostraDistribuicaoCusto();
    // Shows the item form's control of that name, on its tab, when it has one.
    void focaNoItem(const char* nome);
    // Cleared when a closing starts, set when it ends: a refused one leaves it clear.
    bool fechamentoConcluido_ = true;
    TF_Nota_Entrada* lista_;
    // What the payable-title windows read of this window while they serve it.
    std::unique_ptr<ChamadorNotaEntrada> chamador_;
    void RegistraNaJanelaTitulos();
    void TravaDataBoletim(ui::DBDateEdit* data, const QString& nome);
    TF_Nota_Entrada_Detalhe_Item* item_ = nullptr;   // created without owner, freed with this window
    void LigaOrdensCompra();
    void LigaDistribuicao();
    QPointer<TF_Nota_Entrada_Detalhe_Custo> custo_;
    QPointer<TF_Nota_Entrada_Frete> frete_;
    void LigaFrete();
    void MontaBoletins();
    void MontaInvoices();
    void MontaAnexos();
    QPointer<TF_Nota_Entrada_Detalhe_Anexos> anexos_;
    std::unique_ptr<CopiasAnexos> copiasAnexos_;
    void MontaHistoricoEquipamento();
    QPointer<TF_Nota_Entrada_Detalhe_Historico_Equipamento> historico_;
    void MontaAnimaisAbastecimento();
    int FechamentoFreteFaturamento() const;
    bool AntesSistemaCusto() const;
    // ZELTA_RH.FUNCIONARIO's flag of the session's user; `semLinha` when he has no row.
    int DireitoUsuario(const char* coluna, int semLinha) const;
};

} // namespace zelta
