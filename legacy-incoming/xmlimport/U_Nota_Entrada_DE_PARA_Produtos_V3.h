#pragma once
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/print/Report.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Menus.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <memory>

namespace zelta {

namespace gravacaoxml {
struct RegrasAgrupamento;
}

namespace print {
class DataSetPipeline;
}

// What sets the two later generations of the mapping form apart; the form
// is one class and reads these.
struct GeracaoDePara {
    const char* nome; // class name of the generation
    const char* caption;
    int alturaGradeCTe; // the item grid's height for a CT-e (262 for an NF-e)
    // NF-e 4.00 / CT-e 3.00: the retained ICMS ST band and fields, remittance
    // notes, boxes and pieces, the ST format choices, the CT-e's states.
    bool camposV3;
    ui::ValueKind aliquotaPisCofins; // four places (a rate) or two (a percent)
};
extern const GeracaoDePara kGeracaoV2, kGeracaoV3;

// "Importação de XML CTe 3.00 e NFe 4.00" (and, with kGeracaoV2, "...CTe 2.00
// e NFe 3.10"): the window in which a supplier's document becomes an incoming
// invoice. The dialog creates it, puts the text into XMLDocument1, calls
// ExecutaWS and shows it; the showing loads the header, issuer, transport,
// payable titles and (CT-e) referenced documents. The item rows come with the
// entry category.
class TF_Nota_Entrada_DE_PARA_Produtos_V3 : public TF_Nota_Entrada_DE_PARA_Base {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3(TF_Dados_XML* dados, const GeracaoDePara& geracao = kGeracaoV3);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V3() override;

    const GeracaoDePara& geracao() const { return geracao_; }

    // Form state.
    bool ExisteRegraCTE = false, ExisteRegraNFE = false, Confere = false;
    QString SQLRegraCFOPCTE, SQLRegraCFOPNFE;
    QVariant SeqCategoriaEntrada() const { return FSeqCategoriaEntrada; }
    void SetSeqCategoriaEntrada(const QVariant& v) { FSeqCategoriaEntrada = v; }
    double CodigoProdutoAux = 0, codFornec = 0, IdEntidade = 0;
    QString UF, NomeEntidade;
    QString ChaveAcessoNFe, DataEmissao, NumeroNota, Serie, Especie;
    QString DespesasAcessorias, ValorTotal, Descontos, TotalProdutos, valorServico, ValorFrete, SubstituicaoICMS,
        ValorIPI, ValorIPINota;
    QString PlacaTransporte, UFTransportadora, PesoBruto, PesoLiquido, EspVol;
    QString cMunicipioOrigem, cMunicipioDestino, UFIni, UFFim;
    int ordemCompraDireta = 0, vRealizaApontamentoRetornoNotaRemessa = 0, vCategoriaServico = 0;
    bool geraCustoMedio = false, permiteAlterarAliqPISCOFINS = false;
    double old_Categoria = 0, calcula_qtd = 0;
    QVariant FormatoIcmsStRetido;
    // Kept for the callers of the three generations.
    QString ChaveNFe, SenhaInvoice, UrlWebService, UsuarioInvoice;

    db::MemDataset RxMemoryData, RxMemoryDataAux, RxMTitulos, RxMemoryDocRelacionados, RxMDistribuicaoCusto,
        RxMDistribuicaoCustoAux, RxMemoryOrdemCompra;
    db::DataSource DataSource, DS_RxMTitulos, DS_RxMemoryDocRelacionados, DS_RxMDistribuicaoCusto;
    db::Query Q_ParametrosMateriais, Q_VerificaTransportadora, Q_BuscaNfe, Q_FormatoST, Q_Divergencia, Q_Fornecedor;
    db::DataSource DS_FormatoST; // after its query

    // Header panel.
    QFrame* Panel_Dados = nullptr;
    QLabel* L_Documento = nullptr;
    QLabel* L_Remetente = nullptr;
    QLabel* L_Valor = nullptr;
    ui::DateEdit* edt_DataEmi = nullptr;
    ui::DateEdit* edt_Data = nullptr;
    QLineEdit* edt_CategoriaEntrada = nullptr;
    ui::SpeedButton* b_Pesquisa = nullptr;
    QLabel* lblCategoria = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo_OrdemCompra = nullptr;
    ui::SpeedButton* B_OrdemCompra = nullptr;
    ui::SpeedButton* B_LimpaOC = nullptr;
    ui::SpeedButton* btnPreview = nullptr;
    // Grids.
    ui::DataGrid* cxGrid1 = nullptr;
    QGroupBox* grpDocReferenciados = nullptr;
    ui::DataGrid* cxGrid3 = nullptr;
    QGroupBox* grpTituloPagar = nullptr;
    ui::DataGrid* cxGrid2 = nullptr;
    QFrame* pTituloPagar = nullptr;
    ui::SpeedButton* sbInserirTitulo = nullptr;
    ui::SpeedButton* sbExcluirTitulo = nullptr;
    QGroupBox* GBDistribuicao = nullptr;
    ui::DataGrid* cxGrid5 = nullptr;
    ui::SpeedButton* BIncluirDistribuicao = nullptr;
    ui::SpeedButton* BExcluirDistribuicao = nullptr;

    // The divergence report of today's imports into the company.
    print::Report ppRDivergencia;
    void B_NovoClick(QObject* sender) override;
    void ppRDivergenciaBeforePrint(print::Report& report);
    void B_GravaClick(QObject* sender) override;

    // The loading of the document (see the class comment). An issuer that is
    // no registered entity, or whose entity is no supplier, is told to the
    // clerk; the window still opens, without what the loading had not reached.
    void FormShow(QObject* sender) override;
    // The steps of the loading, in their order; each raises what stops it.
    void carregaCabecalho();
    void carregaEmitente();
    void carregaTransporte();
    // The payable titles from the document's billing, or for a CT-e from the
    // carrier's instalment rules of the entry category.
    void carregaTitulos();
    void carregaDocumentosReferenciados();
    // The items by ProdutoPara, ascending, case-sensitive.
    void ordenaItens();
    // The DANFE of the dialog's key, from its manager, opened on the desktop.
    void btnPreviewClick(QObject* sender);

    // --- Entry category and saved mappings --------------------------------
    // Leaving the category editor: the category's flags and columns and, the
    // first time and whenever the category changes or the last build failed,
    // the item rows mapped under it and the automatic titles. An unknown
    // category is told ("Categoria de entrada não cadastrada") and aborts.
    void edt_CategoriaEntradaExit(QObject* sender);
    // F3 (114) runs the search.
    void edt_CategoriaEntradaKeyDown(int key);
    // The category search; only from its own button.
    void b_PesquisaClick(QObject* sender);
    // The document's items (NF-e) or freight components (CT-e) as rows, each
    // with what the firm's earlier imports remembered for it.
    void buscaDeParaCategoria();
    void exibeColunaNotaRemessa();
    db::Query q_CategoriaEntrada, Q_SituacaoTributaria, Q_parametros_cte;

    // --- Searches and rules of the mapping grid -----------------------------
    using Binds = QList<std::pair<QString, QVariant>>;
    // The search of kind 0-10 (0 material, 1 entry CFOP, 2-4 ICMS, IPI and
    // PIS/COFINS situations, 5 warehouse, 6 supplier, 7 unit, 8 account and
    // 9 cost object of a distribution line, 10 remittance note; the earlier
    // generation has no 10), the row's values bound; the chosen code, or ''
    // when cancelled or of another kind.
    QString pesquisaCodigo(int tipo, QString& codigo);
    QString abrePesquisaGlobal(const QString& sql, const Binds& binds);
    // A "PARA" column's search button (F3 on the column): the choice goes
    // through the field's rules and the row is posted.
    void botaoColunaClick(const QString& campo);
    void cxGrid1DBBandedTableView1EditKeyDown(int key);
    // The first digit the entry CFOP must have: by the supplier's CFOP
    // (NF-e) or by the transport's states (CT-e).
    void defineRegraCfop();
    // Warns and aborts when `cfopPara` breaks the rule.
    void validaCfopEntrada(const QString& cfopPara);
    void RxMemoryDataCfopParaValidate(db::Field& campo);
    void RxMemoryDataCofinsParaValidate(db::Field& campo);
    void RxMemoryDataIcmsParaChange(db::Field& campo);
    void RxMemoryDataIpiParaChange(db::Field& campo);
    void RxMemoryDataCofinsParaChange(db::Field& campo);
    // --- Material band ---------------------------------------------------------
    // The focused row after its material changed: name, units, factor,
    // quantities, warehouse and direct application; a missing or blocked
    // material is told and cleared.
    void rxmDataProdutoChange();
    // Every row with a material resolved again; the focus stays.
    void atualizaDadosMateriais();
    // The factor of the material's conversion for the unit, when it has one.
    void AtualizaFatorConversao(const QString& material, const QString& unidade);
    // Quantities in purchase and stock units, half to even at 3 places.
    void RxMemoryDataFatorConversaoChange(db::Field& campo);
    void RxMemoryDataProdutoParaValidate(db::Field& campo);
    void RxMemoryDataUnidadeMaterialValidate(db::Field& campo);
    // The cost-distribution box follows the row's direct application.
    void mostraDistribuicao();

    // --- Purchase orders and cost distribution --------------------------------
    void B_LimpaOCClick(QObject* sender);
    // The search of the company's open orders of the issuer's family; the
    // chosen order becomes a line of the memo and the rows are resolved again.
    void B_OrdemCompraClick(QObject* sender);
    // The supplier's quoted orders merged into the listed ones, each once.
    void carregaOrdensCompraXML();
    // The order number of a quoted "year/number", or '' when there is no such order.
    QString retornaNumeroOrdem(const QString& referencia);
    void verificaOrdemCompraDireta();
    // A direct-application material's lines from the orders' request shares,
    // unless it has lines already.
    void carregaDistribuicaoCusto(double material);
    // At recording: every direct-application row's lines, when none exist.
    void geraDistribuicaoCustoOrdens();
    void RxMDistribuicaoCustoCodigoContaContabilChange(db::Field& campo);
    void RxMDistribuicaoCustoCodigoObjetoCustoChange(db::Field& campo);
    void RxMDistribuicaoCustoBeforePost(db::DataSet& d);
    // The account (kind 8) and cost-object (kind 9) buttons of the lines, and
    // F3 (114) on those columns: a choice puts the line in edit and is set.
    void botaoDistribuicaoClick(const QString& campo);
    void cxGrid5KeyDown(int key);
    void BIncluirDistribuicaoClick(QObject* sender);
    void BExcluirDistribuicaoClick(QObject* sender);
    db::Query Q_RateioCusto;

    // The ICMS ST reduction typed in the grid ("Alíq Red.", the column
    // cxGrid1DBBandedTableView1ReducaoIcms): only for situations 020 and 070.
    // The grid's cell validation runs it and refuses the text when it says no.
    bool cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(const QString& texto);
    ui::GridColumn* cxGrid1DBBandedTableView1ReducaoIcms = nullptr;
    // The remittance note of the row (kind 10's list, for the supplier and
    // the row's material) gives SequencialNotaSaida; another is refused.
    void RxMemoryDataNotaRemessaValidate(db::Field& campo);

    // The supplier's name follows its code; an unknown code refuses with
    // "Fornecedor não existe!" and the silent abort.
    void RxMTitulosFornecedorChange(db::Field& campo);

    // --- Payable titles and recording helpers ---------------------------------
    // A CT-e's title typed in: a new one of 0 due on the issue date, from the
    // issuer; delete drops the current one. An NF-e's titles stay as loaded.
    void sbInserirTituloClick(QObject* sender);
    void sbExcluirTituloClick(QObject* sender);
    // The supplier search of the title's "Fornecedor" column (and F3).
    void cxGrid2DBTableView1FornedeorPropertiesButtonClick();
    // A CT-e's titles built again for the category: the carrier's instalments
    // or the CT-e's own collection data.
    void geraTitulosAutomaticos();
    // The material and taxes the item just bound teaches for the next CT-e of
    // the same description under the category, once per recording.
    void gravaParametrosCte(const QList<std::pair<QString, QVariant>>& item);
    // The CT-e's carried documents, when the category relates them.
    void gravaDocumentosRelacionados(double sequencialNota);
    bool categoriaExigeOrdemCompra(double categoria);
    // False, after saying so, when the warehouse does not stock the material.
    bool almoxarifadoPermitido(double almoxarifado, double material);
    // Aborts, after saying so, on a unit that is not registered.
    void validaUnidadeMedida(const QString& unidade);
    // The quantity in the material's purchase unit.
    core::Decimal retornaQtd(const QString& unidade, double material, const core::Decimal& quantidade,
                             const core::Decimal& convertida);
    // The supplier's document, whole, on the invoice (inside the recording).
    void gravaArquivoXML(double sequencialNota);
    // The average unit cost of the invoice's items, through the open
    // incoming-invoice windows, when the recording's taxes ask for it.
    void atualizaDadosCustoMedioUnitario(double sequencialNota);
    double SequenciaNotaGravada = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    double fornecedorEmitente(bool porEntidade);
    QString sqlCfopEntrada(double fornecedor, Binds& binds);
    void ufsTransporte(QString& origem, QString& destino);
    int digitoCfopEntrada();
    void validaSituacao(db::Field& campo, const char* sql, const char* mensagem, const char* titulo);
    void regraAliquota(const QString& codigo, const char* sql, std::initializer_list<const char*> aliquotas);
    void ligaRegrasItens();
    void ligaRegrasMaterial();
    void ligaRegrasOrdens();
    QStringList linhasOrdens() const;
    QString ordensEmTexto(const QString& ano, const QString& numero, Binds& binds) const;
    void rateioCusto(double material, bool direta);
    core::Decimal valorRateio(const core::Decimal& rateio) const;
    void insereLinhasRateio();
    QVariant empresaImportacao() const;
    double codigoMaterial(const QString& texto) const;
    QString condicaoOrdens(const QString& ano, const QString& numero, Binds& binds) const;
    void posta();
    void armazemAplicacao(double material);
    bool resolveMaterial(bool unidadeComoGuardada);
    void materialBotao();
    void unidadeBotao();
    void almoxarifadoBotao();
    bool construindo_ = false, resolvendo_ = false;

private:
    // The recording's steps (U_Nota_Entrada_DE_PARA_Produtos_V3_Grava.cpp).
    void recusa(const QString& texto, const QString& titulo, QWidget* foco = nullptr);
    QList<int> ordemGravacao(bool comMarca);
    bool linhaMarcada() const;
    void verificaCabecalho();
    void verificaLinhas();
    void verificaDistribuicao();
    void verificaTitulos();
    void verificaEmitente();
    gravacaoxml::RegrasAgrupamento regrasAgrupamento();
    void verificaQuantidades();
    void gravaNotaEntrada();
    void gravaCodigosFornecedor();
    void agrupaItens();
    void gravaConversoesEMapeamentos();
    void gravaItens();
    void gravaDistribuicaoCusto();
    void gravaOrdensCompra();
    void gravaTitulos();
    QVariant codigoClienteGravacao_, ultimoAlmoxarifado_;
    core::Decimal valorTotalNota_;
    bool parametroCteGravado_ = false;

    void mapeiaItemNFe(const QDomElement& det);
    void mapeiaFreteCTe(int posicao, const QString& nome, const QString& valor);
    void aplicaSituacaoReducaoColuna();
    bool construcaoFalhou_ = false;
    void criaTabelas();
    void criaTela();
    void criaGrades(QWidget* pai);
    void adicionaTitulo(const QVariant& valor, const QString& numero, const QVariant& vencimento, int aprovado);
    void adicionaDocumento(const QString& chave, const QString& data, const QString& serie, const QVariant& nota,
                           const QString& mod, const QString& valor, const QString& especie);
    const GeracaoDePara& geracao_;
    QVariant FSeqCategoriaEntrada;
    int contadorTitulo_ = 1;
    bool logoCarregado_ = false;
    std::unique_ptr<print::DataSetPipeline> pipeDivergencia_;
};

// "Importação de XML CTe 2.00 e NFe 3.10": the same form on generation-2 data.
class TF_Nota_Entrada_DE_PARA_Produtos_V2 : public TF_Nota_Entrada_DE_PARA_Produtos_V3 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V2(TF_Dados_XML* dados)
        : TF_Nota_Entrada_DE_PARA_Produtos_V3(dados, kGeracaoV2) {}
};

namespace legado {
// "NFe" or "CTe": the kind of the document the last loading of this family read.
extern QString TipoDocumentoXML;
} // namespace legado

} // namespace zelta
