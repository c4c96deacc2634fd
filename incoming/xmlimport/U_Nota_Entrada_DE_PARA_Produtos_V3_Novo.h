#pragma once
#include "frame/C_DetailGrid5.h"
#include "incoming/xmlimport/GeracaoImportacaoXml.h"
#include "incoming/xmlimport/LinhaDeParaXml.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/print/Report.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"

#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <optional>
#include <QRadioButton>

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto;

// Batch mode of the import windows: checks raise their text instead of
// showing it. The batch callers set it after creating a window; creating an
// NF-e 4.00 window clears it.
extern bool ImportacaoEmLote;
// The closing check of the invoice the last import saved failed.
extern bool ImportadoComInconsistencia;
// "NFe" or "CTe": the kind of the document the last loading read.
extern QString TipoDocumentoXML;

// "Importação de XML CTe 3.00 e NFe 4.00": turns a supplier's NF-e (layout
// 4.00) or CT-e (layout 3.00) into an incoming invoice. A caller creates it,
// sets CodigoEmpresa, UfEmpresa, nChaveAcesso and nEspecie, puts the document
// into XMLDocument1, calls ExecutaWS ("NFE" or "CTE"), looks the supplier up
// by CNPJEmitente into codigo_fornecedor, and shows the window, whose showing
// loads the document (CarregaDadosNotaFiscal); batch callers run the steps
// without showing it. The document is outside input: it is read with our XML
// reader, which refuses document types and entities.
// It is also the engine of the earlier generations' windows: each derives
// from it with its own GeracaoImportacaoXml, which the engine follows.
class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QWidget* owner = nullptr);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() override;
    // The generation this window is.
    const GeracaoImportacaoXml& geracao() const { return geracao_; }

    // What callers set and read.
    QString nEspecie;
    QString nChaveAcesso;
    double CodigoEmpresa = 0;
    QString UfEmpresa;
    double codigo_fornecedor = 0;
    QString CNPJEmitente;
    QString UfDestinatario;
    double MultiCte_CONTA = 0, MultiCte_OBJETO_CUSTO = 0;
    QString MultiCte_DESCR_CONTA_CONTABIL_MC, MultiCte_DESCR_OBJETO_CUSTO_MC;
    QVariant SeqCategoriaEntrada() const { return FSeqCategoriaEntrada; }
    void SetSeqCategoriaEntrada(const QVariant& v) { FSeqCategoriaEntrada = v; }
    // Kept for the callers of the three window generations; nothing here reads them.
    QString ChaveNFe, UrlWebService;
    // The document's text, as the caller put it.
    QString XMLDocument1;

    // Header texts of the loaded document (XML decimal point).
    QString ChaveAcessoNFe, DataEmissao, NumeroNota, Serie, Especie, DespesasAcessorias, ValorTotal, Descontos,
        TotalProdutos, valorServico, ValorIPINota, ValorIPI, ValorFrete, SubstituicaoICMS, PesoBruto, PesoLiquido, EspVol,
        PlacaTransporte, UFTransportadora, cMunicipioOrigem, cMunicipioDestino, UFIni, UFFim, CNPJDestinatario;
    core::Decimal nValotTotalNF;
    // The issuer.
    double codFornec = 0, codFornecNf = 0, IdEntidade = 0;
    QString UF, NomeEmitente;
    int NaturezaEstabelecimento = 0, EnquadramentoCliente = 0, EnquadramentoFornecedor = 0;
    QString NaturezaEstabelecimentoDescricao, EnquadramentoClienteDescricao, EnquadramentoFornecedorDescricao;
    // Entry category and automatic entry taxes (the category step fills them).
    QVariant FSeqCategoriaEntrada;
    bool vImpostoEntradaAutomatico = false;
    QVariant vDataImpostoEntradaAutomatico;
    int vCategoriaServico = 0;
    bool Confere = false, ExisteRegraCTE = false, ExisteRegraNFE = false;
    // The document number the grid's and the save's texts begin with; no step fills it.
    QString nNF;

    // Memory tables.
    db::MemDataset RxMemoryData, RxMemoryDataAux, RxMTitulos, RxMemoryDocRelacionados, RxMDistribuicaoCusto,
        RxMDistribuicaoCustoAux, RxMemoryOrdemCompra, RxMemoryBO, RxMemoryOcAnimais;
    db::DataSource DS_RxMemoryData, DS_RxMTitulos, DS_RxMemoryDocRelacionados, DS_RxMDistribuicaoCusto, DS_RxMemoryOrdemCompra,
        DS_RxMemoryBO, DS_RxMemoryOcAnimais;

    // Queries the loading runs.
    db::Query Q_FormatoST, Q_ParametrosMateriais, Q_Titulo_Adiantamento, Q_VerificaTransportadora, Q_BuscaNotaEntradaSaida,
        Q_Divergencia;

    // Header.
    QFrame* Panel_Dados = nullptr;
    QLabel* L_Documento = nullptr;
    QLabel* L_Remetente = nullptr;
    QLabel* L_Valor = nullptr;
    ui::DateEdit* edt_DataEmi = nullptr;
    ui::DateEdit* edt_Data = nullptr;
    QLineEdit* edt_CategoriaEntrada = nullptr;
    ui::SpeedButton* b_Pesquisa = nullptr;
    QLabel* lblCategoria = nullptr;
    QLabel* lbPreenchimento = nullptr;
    ui::SpeedButton* btnPreview = nullptr;
    // Grids.
    ui::DataGrid* cxGrid1 = nullptr;   // items, banded
    ui::SpeedButton* btnVisualizaRegrasImpostos = nullptr;
    QGroupBox* grpTituloPagar = nullptr;
    ui::DataGrid* cxGrid2DBTableView1 = nullptr;
    QFrame* pTituloPagar = nullptr;
    // The supplier's open advances, told in the window once the document is
    // loaded; its button adds them and the document's instalments are redone.
    QFrame* pnlAdiantamentos = nullptr;
    QLabel* lbAdiantamentos = nullptr;
    ui::SpeedButton* btnAdiantamentos = nullptr;
    ui::SpeedButton* sbInserirTitulo = nullptr;
    ui::SpeedButton* sbExcluirTitulo = nullptr;
    QGroupBox* GBDistribuicao = nullptr;
    ui::DataGrid* grdDistribuicao = nullptr;
    QGroupBox* grpDocReferenciados = nullptr;
    ui::DataGrid* cxGridDBTableView1 = nullptr;
    QLabel* pnlDocRefNaoEncontrado = nullptr;
    QLabel* pnlDocRefNaoEncontradoSaida = nullptr;
    QLabel* pnlGerandoNota = nullptr;

    // Parses XMLDocument1: "NFE" reads an NF-e, anything else a CT-e. Fills
    // CNPJEmitente and CNPJDestinatario. A document that is not well-formed,
    // or that declares a document type, raises.
    void ExecutaWS(const QString& sEspecie);
    // infNFe or infCte of the document ExecutaWS parsed as `nEspecie` says (null before).
    QDomElement raizDocumento() const { return raiz(); }
    // Loads the parsed document into the window (header, issuer, transport,
    // titles, referenced documents). An issuer without an entity stops with a
    // message and the silent abort.
    void CarregaDadosNotaFiscal();
    // Sum of the advance titles among the payable titles.
    core::Decimal somaTitulosAdiantamento();
    // (Re)opens the supplier group's open advance titles not yet chosen here.
    void abreTitulosAdiantamento();
    // The notice's button: one open advance is added as it stands, several
    // are picked; the document's own instalments are then taken again, the
    // advances' total off them from the first on.
    void btnAdiantamentosClick(QObject* sender);

    // --- Payable titles --------------------------------------------------------
    // A CT-e's titles again, from its invoice or from the carrier's
    // instalment rules (then read-only); nothing for an NF-e.
    void geraTitulosAutomaticos();
    // A title typed by hand (CT-e only; an NF-e's buttons do nothing).
    void sbInserirTituloClick(QObject* sender);
    void sbExcluirTituloClick(QObject* sender);
    // The supplier's name follows its code; an unknown code raises "Fornecedor não existe!".
    void RxMTitulosfornecedorChange(db::Field& campo);
    void cxGrid2DBTableView1FornedeorPropertiesButtonClick(QObject* sender);
    // Whether automatic entry taxes apply to this document (switch and start day).
    void HabilitaDesabilitaImpostoEntradaAutomatico();
    void HabilitaDesabilitaColunasImpostoAuto();

    void FormShow(QObject* sender) override;
    // Runs at the end of the showing, once the document is loaded.
    std::function<void()> aposCarregar;
    void B_NovoClick(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;
    // The divergence report of today's imports into the company; B_NovoClick
    // reads Q_Divergencia and shows it in the preview.
    print::Report ppRDivergencia;
    void ppRDivergenciaBeforePrint(print::Report& report);
    // The DANFE of the NF-e from the fiscal-document manager, opened on the desktop.
    void btnPreviewClick(QObject* sender);
    // The entry-tax rules applied to the current item (nothing without items).
    void btnVisualizaRegrasImpostosClick(QObject* sender);
    // Where btnPreviewClick puts the DANFE: the user's private temporary folder,
    // named by the 44 digits of the key. Empty for a key that is not 44 digits.
    QString ArquivoDanfe() const;
    // F3 on the item grid runs the focused column's search (NF-e without automatic taxes).
    void cxGrid1DBBandedTableView1EditKeyDown(int key);
    void RxMemoryDataAfterScroll(db::DataSet&);

    // --- Entry category and item mapping -------------------------------------
    // One tax group of an NF-e item or of a CT-e as the XML writes it (decimal
    // point); a text the document does not carry stays empty.
    using IcmsXml = deparaxml::IcmsXml;
    struct TributoXml {
        QString aliquota, cst, valor, base;
    };
    // det/imposto/ICMS: the first group with a CST (CSOSN for the simplified
    // regime); ICMSSN900 last and without that test. Without `reducoes` the
    // base reductions (pRedBC, pRedBCST) are not read.
    static IcmsXml retornaIcmsItemNFe(const QDomElement& icms, bool reducoes = true);
    // infCte/imp: the first ICMS group with a CST.
    static IcmsXml retornaIcmsCTe(const QDomElement& imp);
    static TributoXml retornaIpiItemNFe(const QDomElement& ipi);
    static TributoXml retornaCofinsItemNFe(const QDomElement& cofins);
    static TributoXml retornaPisItemNFe(const QDomElement& pis);

    // Leaving the category editor: the category's flags, columns and panels,
    // the item rows (built once), the automatic titles and the tax mode.
    // Raises "Categoria de entrada não cadastrada" for an unknown category.
    void edt_CategoriaEntradaExit(QObject* sender);
    void b_PesquisaClick(QObject* sender);
    void atualizaHintPreenchimento();
    void buscaDeParaCategoria();
    void exibeColunaNotaRemessa();
    void configuraPaineisCategoria();
    bool utilizaNovaDevolucaoFinanceira();
    int vRealizaApontamentoRetornoNotaRemessa = 0, vIdModalidadeTransporte = 0, vPermiteTrasporteInterestadual = 0;
    double old_Categoria = 0;
    bool permiteAlterarAliqPISCOFINS = false;
    int solicita_boletim_ocorrencia = 0, contrato_despesa = 0, ordem_compra_animais = 0;
    int IdClassificacaoFiscal = 0;
    db::Query q_CategoriaEntrada;

    // --- Item grid editing and lookups ---------------------------------------
    // The search of kind 0-10 (codes bound, never written into the SQL); the
    // chosen code, empty when the clerk closed it or for another kind.
    QString retornaPesquisa(int tipo);
    QString abrePesquisa(const QString& sql, const QList<std::pair<QString, QVariant>>& binds, int campoPadrao);
    void AtualizaFatorConversao(const QString& material, const QString& unidade);
    core::Decimal retornaQtd(double material, const core::Decimal& quantidade,
                             const core::Decimal& quantidadeConvertida, const QString& unidade);
    // Refused (the generation's box or error) when the unit is not registered.
    void validaUnidadeMedida(const QString& unidade);
    // The unit as this generation compares it (upper case or as typed).
    QString unidadeComparada(const QString& unidade) const;
    bool verificaAlmoxarifadoMaterial(double almoxarifado, double material);
    void verificaCfopEntrada();
    void defineRegraCFOP();
    void validaMateriaisItens();
    void limpaDocumentosOrigem();
    void preencheMemoOrdemCompra();
    // The column buttons of the item grid, by the row field they write.
    void botaoColunaClick(const QString& campo);
    // The "% Redução" typed for the current row: refused (message, or raised
    // in batch mode) unless its ICMS situation reduces the base.
    void validaReducaoIcms(const QString& valor);
    // The search-list query of the entry CFOPs (kind 1) for the current row.
    QString sqlCfopEntrada(QList<std::pair<QString, QVariant>>& binds);
    int ordemCompraDireta = 0, calcula_qtd = 0;
    QString SQLRegraCFOPNFE;

    // --- Saving ------------------------------------------------------------------
    // Whether the category asks for a purchase order.
    bool verificaObrigatorioOrdemCompra(double categoria);
    // The checks before the transaction: told and silently stopped (raised in batch mode).
    void verificaAntesDeGravar();
    // Every item of an NF-e has its row (else the first one missing is named),
    // then the mapped codes, CFOP direction and remittance note of every item.
    void verificaItensDaGravacao();
    // "item 2 (SR01 - SAL REFINADO)": an NF-e item as the clerk finds it in the document.
    static QString descricaoItemXml(const QDomElement& det);
    // Per direct-application material, the distribution adds up to its items (in cents).
    void verificaDistribuicaoContraItens();
    // The titles against the total, and the issuer's role and activity.
    void verificaEmitente();
    void gravaNotaEntrada();
    void gravaCodigosFornecedor();
    void agrupaItens();
    void gravaConversoesEMapeamentos();
    void gravaItens();
    // The ICMS base and value of the current aggregated row under automatic rules.
    void calculaIcmsAutomatico(int tipoTributacao, const core::Decimal& ipiBase);
    void gravaParametrosCte(const QString& descricao, const QList<std::pair<QString, QVariant>>& item);
    // The cost lines of the distribution table; a line without a warehouse
    // takes the last item group's.
    void gravaDistribuicaoCusto();
    // The titles grid by due date: new titles numbered "<invoice>-<position>",
    // advance titles linked to the invoice, each with its cost lines and,
    // when marked approved, approved.
    void gravaTitulos();
    // The invoice's animal purchase orders; a failure is raised with its refusal text.
    void gravaOrdensCompraAnimais();
    // The occurrence reports linked to the invoice and, for a return whose
    // report belongs to a card-paid sales order, the refund rule ("R") forced.
    void gravaBoletinsOcorrencia();
    // Whether an occurrence report linked to the invoice belongs to a sales
    // order collected by card.
    bool verificaBOPedidoCartao(double sequencial);
    // The memo's purchase orders (each existing order once) delivered by the
    // invoice; settled at once unless the configured settlement start day is
    // on or before the entry date.
    void gravaOrdensCompra();
    // The documents the invoice refers to, with the relation kind of the last
    // fiscal note found ("NS" outgoing, "NE" incoming).
    void gravaDocumentosReferenciados(double sequencial);
    // Box quantities of the transfer orders the invoice returns.
    void atualizaCaixasOrdemTransferencia();
    // After the commit: the invoice handed to the incoming-invoice list and
    // detail, its XML stored, its closing check, the recipient's confirmation
    // of an NF-e, the outcome told and the detail opened on it.
    void finalizaGravacao(QObject* sender);
    // The ending of a generation that finishes inside its transaction: the
    // XML, the CT-e file's move (after the commit), the average costs, the
    // commit, the list and detail refreshed, the outcome told and the detail
    // opened on the new invoice.
    void finalizaNaTransacao(QObject* sender, db::Transaction& transacao);
    // The list reopened on the new invoice and the detail handed its items.
    void atualizaTelasNotaEntrada(double sequencial);
    // The list's query on the new invoice alone, whatever its situation and date.
    void reabreListaNaNota(double sequencial);
    // The ending of the earlier family: the XML, the commit, the success (and
    // direct-application) boxes, the window closed, then the average costs
    // through the earlier incoming-invoice windows.
    void finalizaFamiliaAnterior(QObject* sender, db::Transaction& transacao);
    // The cost split of the current aggregated item (direct application) from
    // the listed orders' cost groups; nothing when its product is in none.
    void rateiaCustoItemOrdens();
    // Set by the save when it wrote a direct-application item whose cost
    // distribution the clerk still has to complete.
    bool aplicacaoDiretaGravada = false;
    // The whole document text into the invoice's ARQUIVO_XML, on the save's
    // connection (inside the save's transaction where it is still open).
    void gravaXMLNotaEntrada(double sequencial);
    // The recipient's confirmation of the operation of the NF-e, once per key;
    // a refusal is told and ends with the silent abort.
    void manifestaDestinatario(int empresa, const QString& cnpj);
    // Set once the save has committed: the same document is never saved twice.
    bool notaGravada = false;
    // The key of the incoming invoice the last save wrote.
    double SequenciaNotaGravada = 0;
    bool geraCustoMedio = false;
    // After a save that wrote an item with a tax credit: every item of the
    // saved invoice `sequencial` gets its unit and average cost again from
    // the item window, and the rows are written. Nothing otherwise.
    void atualizaDadosCustoMedioUnitario(double sequencial);

    // --- Cost distribution -----------------------------------------------------
    // Lines for one material from the chosen orders' split by purchase request,
    // unless the material already has lines (the table stays filtered to it).
    void distribuiCustoItemOrdemCompra(const QString& material);
    // The save's proposals: the orders' lines when the table has none, the
    // batch import's line, and a freight category's line.
    void distribuiCustoOrdensCompra();
    void distribuiCustoImportacaoEmLote();
    void distribuiCustoFrete();
    void BIncluirDistribuicaoClick(QObject* sender);
    void BExcluirDistribuicaoClick(QObject* sender);
    // The search of the distribution column (account or cost object) into the current line.
    void botaoDistribuicaoClick(const QString& campo);
    // Half to the even cent.
    static core::Decimal arredondaPar2(const core::Decimal& valor);
    // The current item's value times a share, each of its six parts brought
    // to cents first; the item is the mapping row, or `linha` when given.
    core::Decimal parcelaDoItem(const core::Decimal& rateio, const db::MemDataset* linha = nullptr);
    // The account's name in the company's chart or its head company's; empty when none.
    QString descricaoContaContabil(double conta);
    // A CT-e's referenced documents: red when missing or an incoming invoice
    // not closed, blue when an outgoing invoice not authorised; the panels say why.
    void cxGridDBTableView1CustomDrawCell(ui::GridCell& cell);
    ui::SpeedButton* BIncluirDistribuicao = nullptr;
    ui::SpeedButton* BExcluirDistribuicao = nullptr;

    // --- Source documents ----------------------------------------------------
    void verificaOrdemCompraDireta();
    void atualizaMemoOrdemCompra();
    QString retornaNumeroOrdem(const QString& ordem);
    // The payment terms shown for a chosen order (40 characters at most).
    QString prazoPagamentoOrdem(const QVariant& ano, const QVariant& numero, const QVariant& fornecedor,
                                const QVariant& anoProcesso, const QVariant& numeroProcesso);
    // The search of the supplier group's open purchase orders; the chosen
    // order's "year/number", or null when the clerk closed it.
    QVariant pesquisaOrdemCompra();
    void b_add_ordemClick(QObject* sender);
    void b_exclui_ordemClick(QObject* sender);
    void btnAdicionaBOClick(QObject* sender);
    void btnExcluiBOClick(QObject* sender);
    void btnAdicionaOcAnimaisClick(QObject* sender);
    void btnExcluiOcAnimaisClick(QObject* sender);
    void btnContratoClick(QObject* sender);
    void edtContratoExit(QObject* sender);
    void btnParcelaClick(QObject* sender);
    void edtParcelaExit(QObject* sender);
    // False (after the warning) when the instalment falls due before the entry.
    bool edtDataVencimentoExit(QObject* sender);
    // The chosen purchase orders, one "year/number" line each.
    QStringList Memo_OrdemCompra;
    double ClienteBOCodigo = 0, SeqTituloPagar = 0;
    QString ClienteBOCnpj, NumeroTitulo;
    QGroupBox* gbOrdemCompra = nullptr;
    QGroupBox* gbBoletimOcorrencia = nullptr;
    QGroupBox* gbOrdemCompraAnimais = nullptr;
    QGroupBox* gbContratoDespesas = nullptr;
    QGroupBox* GRB_RegraFinanceira = nullptr;
    QRadioButton* rbReembolso = nullptr;
    QRadioButton* rbCompensacao = nullptr;
    ui::DataGrid* grd_OC = nullptr;
    ui::DataGrid* grd_BoletimOcorrencia = nullptr;
    ui::DataGrid* grd_OrdCompAnimais = nullptr;
    ui::SpeedButton *b_add_ordem = nullptr, *b_exclui_ordem = nullptr, *btnAdicionaBO = nullptr, *btnExcluiBO = nullptr,
                    *btnAdicionaOcAnimais = nullptr, *btnExcluiOcAnimais = nullptr, *btnContrato = nullptr,
                    *btnParcela = nullptr;
    QLineEdit* edtContrato = nullptr;
    QLineEdit* edtParcela = nullptr;
    QLabel* txtContrato = nullptr;
    QLabel* txtValor = nullptr;
    ui::DateEdit* edtDataVencimento = nullptr;

protected:
    // An earlier generation's window: the engine with that generation's choices.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QWidget* owner, const GeracaoImportacaoXml& geracao);
    void keyPressEvent(QKeyEvent* event) override;
    // The chosen orders' lines changed (a window that shows them refreshes).
    virtual void ordensCompraAlteradas() {}
    // After a save that ends as the earlier family does, once committed: the
    // window that chose the document forgets it.
    virtual void importacaoConcluida() {}
    // A CT-e's referenced documents into RxMemoryDocRelacionados.
    virtual void carregaDocumentosReferenciados(const QDomElement& inf);
    // An invalid grid entry: the generation's box (its text after nNF and " - ")
    // and the silent abort; otherwise `texto` raised as an error.
    [[noreturn]] void recusaEntrada(const QString& titulo, const QString& texto);
    // A code of the titles or the distribution that names nothing: the
    // generation's box (" - " and the text) and the silent abort; otherwise,
    // and in an unattended import, `texto` raised as an error.
    [[noreturn]] void recusaCadastro(const QString& titulo, const QString& texto);
    // The item rows' lookups and checks read these.
    bool mapeando() const { return mapeando_; }

public:
    // A failed tax-rule lookup asked the window to close (it closes once the mapping is over).
    bool fechamentoSolicitado() const { return fechamentoSolicitado_; }

private:
    void criaTabelas();
    void criaPaineisOrigem();
    void ligaEventosItens();
    void mapeiaItemNFe(const QDomElement& det, bool devolucao);
    // One freight row of a CT-e: its description, value and position among the components.
    void mapeiaFreteCTe(const QDomElement& inf, bool devolucao, const QString& descricao, const QString& valor, int idItem);
    // The category exit of a generation that reads no category flags.
    void saidaCategoriaSemFlags();
    // One tax-rule lookup: the rule's columns; a missing rule or a failure is
    // raised with the tax's prefix, or, where the generation tells it in
    // dialogs, told, the window asked to close, and nothing returned.
    std::optional<QVector<QVariant>> buscaRegra(const char* imposto, const std::function<QVector<QVariant>()>& busca,
                                                const std::function<QString()>& naoEncontrada);
    bool fechamentoSolicitado_ = false;
    // The three rule lookups of one item; a failure is raised with its tax's prefix.
    void aplicaRegraICMS(bool devolucao);
    void aplicaRegraIPI();
    void aplicaRegraPisCofins(bool devolucao);
    QString linhasRegraProduto(int categoria);
    QString linhasRegraEstado(int categoria, bool devolucao);
    // The material's name, units and warehouse for the current row (kept in edit).
    void rxmDataProdutoChange();
    bool leMaterial(const QString& material, bool maiusculas, bool restricaoBO, QString& nome, QString& unidadePrincipal,
                    QString& unidade);
    void almoxarifadoEAplicacao(const QString& material, bool validacao);
    void aplicaSituacaoICMS();
    void aplicaSituacaoIPI();
    void aplicaSituacaoPisCofins();
    bool temCategoriaExcecaoUF();
    double codigoFornecedorEmitente(QString* uf = nullptr);
    void limpaCamposContrato();
    void aplicaSituacaoReducaoColuna();
    // The chosen purchase orders as a condition on `ano` and `numero`, one pair of parameters per order.
    QString condicaoOrdens(const QString& ano, const QString& numero, QList<std::pair<QString, QVariant>>& binds) const;
    bool mapeando_ = false;
    // Whether the checks of the PARA codes act now: once the document is
    // loaded, and during the mapping only where the generation says so.
    bool confereCodigosPara() const { return Confere && (!mapeando_ || geracao_.verificaParaNoMapeamento); }
    // The item whose mapping failed (an NF-e item or a CT-e component); empty when all were mapped.
    QString itemNaoMapeado_;
    bool construcaoFalhou_ = false;
    // Set while the window itself derives row values: the clerk's checks stay out of it.
    int derivando_ = 0;
    void criaRelatorioDivergencia();
    std::unique_ptr<print::DataSetPipeline> pipeDivergencia_;
    bool logoCarregado_ = false;
    void criaTela();
    void carregaCabecalhoNFe(const QDomElement& inf);
    void carregaCabecalhoCTe(const QDomElement& inf);
    void carregaEmitente();
    // The advances not yet among the titles, told in the notice (hidden when none).
    void mostraAvisoAdiantamentos();
    // The document's own titles again after the advances already taken.
    void refazTitulosDocumento();
    void abreVerificaTransportadora(const QVariant& categoria);
    void permiteEditarTitulos(bool permite);
    void ligaEventosTitulos();
    void ligaEventosDistribuicao();
    bool itemMarcado() const;
    // The item rows' order of the save: by product, the quantity rows after the others.
    QList<int> ordemItensGravacao();
    // A refused save: raised in an unattended import, else an information box
    // (with the caption given) and the silent abort; the generation's boxes
    // put nNF and " - " before the text.
    [[noreturn]] void recusaGravacao(const QString& texto, QWidget* foco = nullptr,
                                     const QString& legenda = QStringLiteral(".:: Informação ::."));
    // The same refusal as the generation tells it: its dialog of that kind,
    // or the 4.00 window's raised error.
    [[noreturn]] void recusaGravacaoDlg(const QString& texto, ui::MsgDlgType tipo);
    void buscaNotaEntradaSaida(const QString& chave);
    QVariant codigoClienteGravacao_, ultimoAlmoxarifado_;
    bool parametroCteGravado_ = false;
    struct RateioCusto {
        QVariant empenho, objetoCusto;
        QString descEmpenho, descObjetoCusto;
        core::Decimal rateio;
    };
    QList<RateioCusto> rateioCusto(const QString& material, bool porCustoDaOrdem);
    void adicionaLinhasRateio(const QString& material, bool porCustoDaOrdem, bool naGrade);
    bool propondoNaGrade_ = false;
    void filtraDistribuicao(const QString& material);
    int preenchendoTitulos_ = 0;
    // What ExecutaWS read: the kind and its signatures (-1: nothing read yet),
    // and the clerk's word once given for a document without one.
    QString especieLida_;
    int assinaturasLidas_ = -1;
    QString semConfiancaLida_;
    ConfirmacaoSemAssinatura semAssinatura_;
    void carregaTitulosNFe(const QDomElement& inf, const core::Decimal& adiantamentos, int& parcela);
    void carregaTitulosCTe(const QDomElement& inf, const core::Decimal& adiantamentos, int& parcela);
    void adicionaDocumentoReferenciado(const QString& chave, const QString& especieNaoEncontrado);
    void adicionaTitulo(const QVariant& valor, const QString& numero, const QVariant& vencimento, int parcela, int aprovado);
    QDomElement raiz() const;   // infNFe or infCte of the parsed document
    QDomDocument DocXML_;
    TF_Nota_Entrada_Detalhe_Item_RegrasImposto* regras_ = nullptr;
    const GeracaoImportacaoXml& geracao_;
    void inicia();
};

// The unit's form variable: the window the callers created last.
extern QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

} // namespace zelta
