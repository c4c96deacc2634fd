#pragma once
#include "fiscalnotes/U_JanelasNotasFiscais.h"
#include "frame/C_DetailGrid5.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>

namespace zelta {

class TF_NotasFiscaisTributacaoDetalhe;
class TF_NotasFiscaisFaturamentoItensDetalhe;
class TF_NotasFiscaisGadoItensDetalhe;
class TF_NotasFiscaisDevolucaoItensDetalhe;
class TF_NotasFiscaisAvulsasItensDetalhe;

// "Detalhes Nota Fiscal": one outgoing note of the fiscal-notes browser, as
// a fiscal clerk corrects it. The note's identity, dates and freight amounts
// are shown locked; the category, access key (unless its NF-e text exists),
// reference, coupon, currency, volumes, observations, stamp, transport,
// values, discounts and tax lines stay editable within the user's rights.
//
// It edits the browser's current row; saving writes only the columns these
// controls change, guarded against another clerk's change since the row was
// read. It holds the note's item lists, whose rows the item forms edit in
// place: an item's save checks the row, logs it, writes it, reweighs the
// note (METODO_B) and rebuilds the tax summary, all in the item's transaction.
// After a tax line was saved, closing validates the note on the server once.
class TF_NotasFiscaisDetalhe : public TF_DetailGrid5, public IDetalheNotaFiscal {
    Q_OBJECT
public:
    explicit TF_NotasFiscaisDetalhe(QWidget* owner = nullptr);
    ~TF_NotasFiscaisDetalhe() override;

    // Opens the form on MTable's current row (the browser's MainTable).
    void AlteraRegistro(db::Query& MTable) override;

    // --- Operations the item and tax-line forms call ---------------------------
    bool Usuario_Autorizado_Alterar_Notas();
    core::Decimal ArredondaValores(const core::Decimal& Vr, int Casas) const;
    // The item's share of the note's discount and expenses and its ICMS, by the server.
    void CalculoIcms(const core::Decimal& p_descontos, const core::Decimal& p_valor_mercadoria,
                     const core::Decimal& p_total_produtos, const core::Decimal& p_despesas_acessorias_nota,
                     const core::Decimal& p_valor_frete, const core::Decimal& p_valor_ipi, int p_tipo_tributacao_icms,
                     bool p_atualiza_base, bool p_atualiza_valor_imposto, core::Decimal& p_aliquota_icms,
                     core::Decimal& p_reducao_icms, core::Decimal& p_base_calculo_icms, core::Decimal& p_valor_desconto,
                     core::Decimal& p_despesas_acessorias_item, core::Decimal& p_valor_icms_nfe);
    QString obrigaNaturezaReceitaNTributada(const QString& codigoSituacaoPisCofins);
    // Rebuilds the note's tax summary; the tax lines are reopened also when it fails.
    void GerarTributacao(double sequencial_nota, const QString& tipo_nota, double sequencial_nota_saida,
                         double codigo_empresa);
    // True when the NCM is registered; otherwise the error is shown and false returned.
    bool validaNCM(const QString& ncm);

    // --- Data --------------------------------------------------------------------
    db::DataSource DS_Nota;
    db::Query Q_ModalidadeFrete;
    db::DataSource DS_ModalidadeFrete;
    db::Query Q_Totais;
    db::DataSource DS_Totais;
    db::Query Q_Desconto_Nota;
    db::UpdateSQL Upd_Desconto_Nota;
    db::DataSource DS_Desconto_Nota;
    db::Query Q_Tributacao_Saida;
    db::UpdateSQL Upd_Tributacao_Saida;
    db::DataSource DS_Tributacao_Saida;
    db::Query Q_NotaSaidaDocumentos;
    db::DataSource DS_NotaSaidaDocumentos;
    db::Query Q_Item_Saida;
    db::UpdateSQL Upd_Item_Saida;
    db::DataSource DS_Item_Saida;
    db::Query Q_Item_Servico;
    db::UpdateSQL Upd_Item_Servico;
    db::DataSource DS_Item_Servico;
    db::Query Q_Item_Devolucao;
    db::UpdateSQL Upd_Item_Devolucao;
    db::DataSource DS_Item_Devolucao;
    db::Query Q_Item_Gado;
    db::UpdateSQL Upd_Item_Gado;
    db::DataSource DS_Item_Gado;
    db::Query Q_UF;

    // --- State rebuilt at each show ----------------------------------------------
    QString v_calculo_faturamento;
    QString numero_pedido;
    int utiliza_nfe = 0;
    int valida_cfop = 0;
    int NFE_transferencia_icms = 0;
    bool alterou_tributacao = false;
    QString versao_xml_nfe;

    // --- Controls ----------------------------------------------------------------
    QWidget* pnlCabecalho = nullptr;
    ui::DBEdit* edtNumero = nullptr;
    ui::DBEdit* edtEspecie = nullptr;
    ui::DBEdit* edtSerie = nullptr;
    QLabel* lblDestinatario = nullptr;
    ui::DBEdit* edtCodigoDestinatario = nullptr;
    ui::DBText* txtDestinatario = nullptr;
    ui::DBEdit* edtEmpresa = nullptr;
    ui::DBEdit* edtUF = nullptr;
    ui::DBEdit* edtPropriedade = nullptr;
    ui::SpeedButton* btnPropriedade = nullptr;
    ui::DBEdit* edtCategoria = nullptr;
    ui::SpeedButton* btnCategoria = nullptr;
    ui::DBEdit* edtChaveAcesso = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* tbCorpo = nullptr;
    ui::TabSheet* tbItensFaturamento = nullptr;
    ui::TabSheet* tbItensAvulsa = nullptr;
    ui::TabSheet* tbItensDevolucao = nullptr;
    ui::TabSheet* tbItensGado = nullptr;
    ui::TabSheet* tbTransporte = nullptr;
    ui::TabSheet* tbValores = nullptr;
    ui::TabSheet* tbDocumentos = nullptr;
    QGroupBox* pnlNotaReferencia = nullptr;
    ui::DBEdit* edtEspecieReferenciada = nullptr;
    ui::DBEdit* edtSerieReferenciada = nullptr;
    ui::DBEdit* edtNumeroReferenciada = nullptr;
    ui::SpeedButton* btnNotaReferencia = nullptr;
    QGroupBox* pnlCupomFiscal = nullptr;
    ui::DBEdit* edtPdv = nullptr;
    ui::SpeedButton* btnPdv = nullptr;
    ui::DBEdit* edtIndice = nullptr;
    ui::SpeedButton* btnIndice = nullptr;
    ui::DBEdit* edtEmissao = nullptr;
    ui::DBEdit* edtSaida = nullptr;
    ui::DBEdit* edtValorFrete = nullptr;
    ui::DBEdit* edtAliquotaFrete = nullptr;
    QLabel* lblValorFrete = nullptr;
    ui::DBEdit* edtTransportadora = nullptr;
    ui::SpeedButton* btnTransportadora = nullptr;
    ui::DBLookupComboBox* cbModalidadeFrete = nullptr;
    ui::DBEdit* edtTotalProdutos = nullptr;
    ui::DBEdit* edtValorIpi = nullptr;
    ui::DBEdit* edtValorTotal = nullptr;
    QLabel* lblDescontos = nullptr;
    ui::DataGrid* DBGrid_Itens = nullptr;
    ui::DataGrid* DBGrid_Servicos = nullptr;
    ui::DataGrid* DBGrid_Devolucao = nullptr;
    ui::DataGrid* DBGrid_Gado = nullptr;
    ui::DataGrid* DBGrid_Desconto = nullptr;
    ui::DataGrid* DBGrid_Tributacao = nullptr;
    ui::DataGrid* DBGrid_Documentos = nullptr;
    ui::SpeedButton* B_Modifica = nullptr;
    ui::SpeedButton* b_modifica_item = nullptr;
    ui::SpeedButton* b_modifica_item_devolucao = nullptr;
    ui::SpeedButton* b_modifica_item_gado = nullptr;
    ui::SpeedButton* B_Modifica_Desconto = nullptr;
    ui::SpeedButton* B_Adiciona_Tributacao = nullptr;
    ui::SpeedButton* B_Modifica_Tributacao = nullptr;
    ui::SpeedButton* B_Exclui_Tributacao = nullptr;

    QPointer<TF_NotasFiscaisTributacaoDetalhe> F_NotasFiscaisTributacaoDetalhe;
    QPointer<TF_NotasFiscaisFaturamentoItensDetalhe> F_NotasFiscaisFaturamentoItensDetalhe;
    QPointer<TF_NotasFiscaisGadoItensDetalhe> F_NotasFiscaisGadoItensDetalhe;
    QPointer<TF_NotasFiscaisDevolucaoItensDetalhe> F_NotasFiscaisDevolucaoItensDetalhe;
    QPointer<TF_NotasFiscaisAvulsasItensDetalhe> F_NotasFiscaisAvulsasItensDetalhe;

    // --- Handlers ----------------------------------------------------------------
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    void validaCategoria();
    virtual void edtCategoriaExit(QObject* sender);
    virtual void edtIndiceExit(QObject* sender);
    virtual void edtTransportadoraExit(QObject* sender);
    virtual void edtPdvExit(QObject* sender);
    virtual void edtNumeroReferenciadaExit(QObject* sender);
    virtual void btnCategoriaClick(QObject* sender);
    virtual void btnIndiceClick(QObject* sender);
    virtual void btnTransportadoraClick(QObject* sender);
    virtual void btnPdvClick(QObject* sender);
    virtual void btnNotaReferenciaClick(QObject* sender);
    virtual void B_Modifica_DescontoClick(QObject* sender);
    // A key typed in the discount grid's "Tipo" cell.
    virtual void DBGrid_DescontoKeyPress(QChar& key);
    virtual void B_Adiciona_TributacaoClick(QObject* sender);
    virtual void B_Modifica_TributacaoClick(QObject* sender);
    virtual void B_Exclui_TributacaoClick(QObject* sender);
    virtual void B_ModificaClick(QObject* sender);
    virtual void Q_Desconto_NotaBeforePost(db::DataSet& ds);
    virtual void Q_Desconto_NotaAfterPost(db::DataSet& ds);
    virtual void Q_Tributacao_SaidaNewRecord(db::DataSet& ds);
    virtual void Q_Tributacao_SaidaBeforePost(db::DataSet& ds);
    virtual void Q_Item_SaidaBeforePost(db::DataSet& ds);
    virtual void Q_Item_SaidaAfterPost(db::DataSet& ds);
    virtual void Q_Item_ServicoBeforePost(db::DataSet& ds);
    virtual void Q_Item_ServicoAfterPost(db::DataSet& ds);
    virtual void Q_Item_DevolucaoBeforePost(db::DataSet& ds);
    virtual void Q_Item_DevolucaoAfterPost(db::DataSet& ds);
    virtual void Q_Item_GadoAfterPost(db::DataSet& ds);
    // Warns of the return's materials whose product is kept in another unit.
    void validaUnidadeMedida();

private:
    void MontaCabecalho();
    void MontaCorpo();
    void MontaItens();
    void MontaTransporte();
    void MontaValores();
    void MontaDocumentos();
    void LigaEventos();
    // The header's identity, dates and freight: enabled, or locked in the menu colour.
    void TravaCabecalho(bool trava);
    // Saves the note when it is being edited (post, apply, commit) and edits it again.
    void GravaNotaAntes();
    void AbreItens();
    void AbreTributacao();
    double Sequencial() const;
    double Empresa() const;
    db::Field& Campo(const char* nome) const;
    // The weights the server computed, taken into the note row without losing
    // what the clerk typed meanwhile.
    void AtualizaPesosNota();
    // Refuses the note's save when another session changed a column it writes since the note was read.
    void VerificaNotaInalterada();
    QVariant Pesquisa(const char* sql, const QList<std::pair<QString, QVariant>>& binds, int resultado, int padrao,
                      int operador = 1);
};

// Registers the detail form as the browser's "Altera" window.
void RegistraDetalheNotaFiscalNotex();

} // namespace zelta
