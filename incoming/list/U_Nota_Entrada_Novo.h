#pragma once
#include "frame/C_EntryGrid2.h"
#include "platform/db/MarkRows.h"
#include "incoming/list/DetalheSobDemanda.h"
#include "incoming/list/U_BuscaNFOrigem.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStringList>
#include <QTextEdit>
#include <functional>
#include <memory>

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;
class NotaEntradaDetalhe;
class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
class TF_Notas_Destinadas_Mde;


// "Notas Entrada": the incoming invoices of the permitted companies entered
// in a period and in the situations ticked, coloured by situation. It owns
// the detail window, whose header is the current row of Q_Nota_Entrada, and
// runs the header's defaults, save rules and update statements. The window
// opens only while the configuration ATIVA_NOTA_ENTRADA_UNIFICADA is on.
class TF_Nota_Entrada_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Novo(QWidget* owner = nullptr);
    ~TF_Nota_Entrada_Novo() override;

    db::Query Q_Nota_Entrada;
    db::UpdateSQL Upd_Nota_Entrada;
    db::DataSource DS_Nota_Entrada;
    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    db::Query Q_NotaEntradaParametro;
    db::Query Q_ConfigZelta;
    db::Query SP_DESCRICAO_SITUACAO_TELAS;

    ui::PageControl* pgPrincipal = nullptr;
    ui::TabSheet* tbsNotasEntrada = nullptr;
    ui::TabSheet* tbsImportacaoXML = nullptr;
    ui::TabSheet* tbsMultiCTe = nullptr;
    ui::DBLookupComboBox* Combo_Empresa = nullptr;
    QComboBox* ComboCampo = nullptr;
    QComboBox* ComboOperador = nullptr;
    QLineEdit* Word_Search = nullptr;
    QLabel* lbEmitente = nullptr;
    ui::SpeedButton* btnPesquisaEmitente = nullptr;
    ui::DateEdit* DataInicialEd = nullptr;
    ui::DateEdit* DataFinalEd = nullptr;
    QCheckBox* CkbAbertas = nullptr;
    QCheckBox* CkbAdvertencia = nullptr;
    QCheckBox* CkbDivergentes = nullptr;
    QCheckBox* CkbCanceladas = nullptr;
    QCheckBox* CkbDenegadas = nullptr;
    QCheckBox* CkbFechadas = nullptr;
    QCheckBox* ChkAgAnalise = nullptr;
    QCheckBox* ChkAnalisado = nullptr;
    ui::DataGrid* view_NotasEntrada = nullptr;
    ui::SpeedButton* btnLocaliza = nullptr;
    ui::SpeedButton* BtneDoc = nullptr;
    ui::SpeedButton* btn_ExportaExcelNotaEntrada = nullptr;
    QTextEdit* redtResultado = nullptr;

    // --- The XML import tab: documents the tax authority distributed to the company ---
    db::Query Q_ImportaXML;
    db::DataSource DS_ImportaXML;
    db::Query Q_ParametrosEDoc;
    ui::DataGrid* view_ImportacaoXml = nullptr;
    QCheckBox* cbExibiDocumentosImportacaoXmllgnorada = nullptr;
    ui::SpeedButton* b_importa_nota = nullptr;
    ui::SpeedButton* b_mde = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    ui::SpeedButton* btnIgnorarImportacao = nullptr;
    ui::SpeedButton* btnDesfazerIgnorarImportacao = nullptr;
    ui::SpeedButton* btnExportaExcel = nullptr;
    ui::SpeedButton* btnExportarXML = nullptr;
    ui::SpeedButton* btnForcarDownloadXML = nullptr;
    ui::SpeedButton* btnHistoricoManifesto = nullptr;
    // The legend: each label's font colour is the colour of its rows.
    QLabel* lbPendente = nullptr;
    QLabel* lbManifestado = nullptr;
    QLabel* lbManifestadoConfirmado = nullptr;
    QLabel* lbManifestadoDesconhecimento = nullptr;
    QLabel* lbXmlBaixado = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    // The company's XML manager, set up by ConectarManagerXml.
    net::HttpClient IdHTTP1;
    QString ServerURL;
    QString e_delimitador;
    // Runs in the mapping window of a generated invoice once its showing has
    // loaded the document, as the clerk's first steps there would.
    std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)> aposCarregarMapeamento;

    // Form state the detail window and the save rules read.
    bool vAtivaCadNotaEntrada = false;
    QString SQLOriginalNotaEntrada;
    QString vFluxoEntrada;
    bool v_AprovacaoTituloPagar = false;
    bool v_ExibeMensagem = true;
    QString v_numero_titulo;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    QString vCalculoFaturamento;
    bool encontrouDivergencia = false;
    bool geraCustoMedio = false;
    bool vLimpaMemo = true;

    // The detail window, built the first time it is asked for and kept with
    // the list (opening the list pays nothing for it); null while the gate is off.
    NotaEntradaDetalhe* notaDetalhe() const;
    // Its class, for the window's own tests; built as notaDetalhe builds it.
    TF_Nota_Entrada_Detalhe_Novo* detalhe() const;
    // The company chosen in the combo (0 for "<Todas>").
    double EmpresaSelecionada() const;

    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void btnLocalizaClick(QObject* sender);
    void ComboCampoCloseUp(QObject* sender);
    void Word_SearchChange();
    void Word_SearchExit(QObject* sender);
    void btnPesquisaEmitenteClick(QObject* sender);
    void BtneDocClick(QObject* sender);
    void btn_ExportaExcelNotaEntradaClick(QObject* sender);
    void view_NotasEntradaCustomDrawCell(ui::GridCell& cell);
    // One line of the import tab's log pane.
    void AdicionarLog(const QString& texto, const QColor& cor, bool negrito = false);

    // --- XML import tab ---
    void Q_ImportaXMLBeforeOpen(db::DataSet& ds);
    void Q_ImportaXMLAfterOpen(db::DataSet& ds);
    void cbExibiDocumentosImportacaoXmllgnoradaClick(QObject* sender);
    void MarcarTodos(int valor);
    void InverterSelecao();
    void MarcaDocumentos(db::Mark marca);
    int ContarSelecionadas();
    int ContarSelecionadasAutorizadas();
    // Undoes the current row's tick, with a red line, when another species is ticked.
    void ValidarEspecieSelecionada(const QString& especie);
    void view_ImportacaoXmlCustomDrawCell(ui::GridCell& cell);
    void btnIgnorarImportacaoClick(QObject* sender);
    void btnDesfazerIgnorarImportacaoClick(QObject* sender);
    void cxEditRepository1ButtonItem1PropertiesButtonClick(QObject* sender);
    void btnExportaExcelClick(QObject* sender);
    void btnExportarXMLClick(QObject* sender);
    // Opens Q_ImportaXML for the selected company and the search bar.
    void AtualizaImportacaoXml();

    // --- Multi CTe tab: the partner's CT-e not yet finished, imported without the clerk's mapping ---
    db::Query Q_MultiCTE;
    db::DataSource DS_MultiCTE;
    db::Query Q_ParametroMultiCte;
    ui::DataGrid* view_MultiCTe = nullptr;
    ui::SpeedButton* btnImportarMultiCTE = nullptr;
    ui::SpeedButton* btnPosicinarInconcistencia = nullptr;
    QLabel* pnlAguardeMultiCTe = nullptr;
    double id_categoria_MultiCTe = 0;
    // What the import windows recorded about the CT-e being imported, kept
    // under the error that ends the import.
    QStringList inconsistenciasMultiCte;
    void AtualizaMultiCTe();
    void btnImportarMultiCTEClick(QObject* sender);
    void ImportarXmlMultiCTe(const QVariant& empresa, const QString& chave, const QString& documento);
    // Writes (an empty text clears) the error log of the CT-e of that protocol,
    // in the table of the current row's kind.
    void GravaLogErroMultiCTE(qint64 protocoloIntegracao, const QString& mensagem);
    void NotificarErroMultiCTE(QObject* sender, const std::exception& e);
    void btnPosicinarInconcistenciaClick(QObject* sender);

    // --- Tax authority: manager connection, manifestation, download, generation ---
    // Sets up IdHTTP1 for the company's XML manager; a red line per missing
    // setting, then raises.
    void ConectarManagerXml();
    void b_mdeClick(QObject* sender);
    void EnviarManifestacao(const QString& especie, const QString& arquivoInvalido, const QString& cienciaConfirmada);
    void btnForcarDownloadXMLClick(QObject* sender);
    void b_importa_notaClick(QObject* sender);
    void ImportarXmlNota(const QVariant& empresa, const QString& chave, const QString& especie, const QString& documento);
    QString RetornarVersaoXml(const QStringList& linhas, const QString& especie);
    void PrepararImportacaoCTe(const QStringList& linhas, const QString& especie);
    static QString DescricaoSituacaoSefaz(const QString& letra);
    static QString VerificarNotaCancelada(const QString& situacao);
    static QString UfPorCodigoOrgaoSefaz(int codigo);
    static QString CodigoOrgaoSefazPorUf(const QString& uf);

    void Q_Nota_EntradaBeforeOpen(db::DataSet& ds);
    void Q_Nota_EntradaAfterOpen(db::DataSet& ds);
    void Q_Nota_EntradaAfterInsert(db::DataSet& ds);
    void Q_Nota_EntradaBeforePost(db::DataSet& ds);
    void Q_Nota_EntradaAfterPost(db::DataSet& ds);
    void Q_Nota_EntradaBeforeDelete(db::DataSet& ds);

    // Walks complement links back to the first invoice; a link that leads to
    // an invoice already visited ends the walk there.
    TRetornoNFOrigem BuscaNFOrigem(const TRetornoNFOrigem& origem);
    bool ModeloDocumentoEletronico();

protected:
    db::Query* TabelaLista() override { return &Q_Nota_Entrada; }

private:
    QString CondicaoPesquisa(QString& valor, bool& valido);
    // The list's SQL and parameters from the search bar; false (after telling why) when the value is refused.
    bool PreparaConsulta();
    // Switches the key block on for a key (with :CHAVE), else the period block.
    void AtivaBlocos(double chave);
    void LeParametrosEmpresa();
    // False, after telling the clerk and choosing the current company, while the combo shows "<Todas>".
    bool EmpresaEscolhida();
    void MontaAbaImportacaoXml();
    void MontaAbaMultiCTe();
    // Keeps the row of the key current after a reload; false when it is gone.
    bool LocalizaChave(const QString& chave);
    QVariant ValorImportacao(const char* campo);
    mutable DetalheSobDemanda<NotaEntradaDetalhe> detalhe_;
    bool marcando_ = false;
    // The manifestation dialog while its events are sent.
    TF_Notas_Destinadas_Mde* mde_ = nullptr;
    // The mapping window of the document being generated.
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> mapeamento_;
};

// The legend line whose colour an authorised document of the XML tab takes,
// from its grid texts: MDe, XML and Cadastrado, the last event code and the
// acknowledgement flag ("S"/"N"). Nenhuma keeps the row black.
enum class TLegendaImportacaoXml { Nenhuma, Pendente, Manifestado, ManifestadoConfirmado, ManifestadoDesconhecimento, XmlBaixado };
TLegendaImportacaoXml LegendaImportacaoXml(const QString& mde, const QString& xml, const QString& cadastrado,
                                           const QString& evento, const QString& ciencia);

extern QPointer<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;
// Set while an invoice generated from a supplier's XML is being saved.
extern bool vGravandoNotaImportada;

// The work of the export Ex_F_Nota_Entrada_Novo.
void ExecutaNotaEntradaNovo(bool modal);
void ExecutaNotaEntradaNovo(bool modal, const std::function<QDateTime()>& relogioLocal);

} // namespace zelta
