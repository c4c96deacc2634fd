#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/core/Decimal.h"
#include "platform/db/UpdateSQL.h"

#include <QPointer>

#include <memory>

class QGroupBox;
class QVBoxLayout;
class QLabel;

namespace zelta::print {
class Report;
}

namespace zelta::ui {
class DBComboBox;
class DBDateEdit;
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class DataGrid;
class PageControl;
class PopupMenu;
class SpeedButton;
class TabSheet;
}

namespace zelta {

class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Modalidade;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;
class CopiasAnexos;

// "Título Pagar Detalhe": the record editor of one payable title, the current
// row of the list's Q_TituloPagar. The list creates it with itself as owner
// and shows it again for every title: every show rebuilds the window's mode
// from the row and every close restores the neutral state, so nothing of one
// title leaks into the next.
class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar* lista);
    ~TF_Titulo_Pagar_Detalhe() override;

    // Cost lines of the title (cached), their totals, and the title's totals.
    db::Query Q_Custo_Titulo_Pagar;
    db::UpdateSQL UpdateCusto;
    db::DataSource DS_Custo_Titulo_Pagar;
    db::Query Q_Total_Custo;
    db::Query Q_Total;
    // The incoming notes the title pays (its own note, or the notes whose due dates point to it).
    db::Query Q_NotaEntrada;
    db::DataSource DS_NotaEntrada;
    // Read-only histories: cancelled electronic payments, the advance titles
    // that paid the title, cancelled settlements and the approval steps.
    db::Query Q_HistoricoCancelamentoPagFor, Q_TitulosAdiantamento, Q_HistoricoCancelamento, Q_HistoricoAprovacao;
    db::DataSource DS_HistoricoCancelamentoPagFor, DS_TitulosAdiantamento, DS_HistoricoCancelamento,
        DS_HistoricoAprovacao;
    ui::DataGrid *grdCancelamentoPagFor = nullptr, *grdTitulosAdiantamento = nullptr,
                 *grdHistoricoCancelamento = nullptr, *grdHistoricoAprovacao = nullptr;
    QLabel* lbTotalPago = nullptr;
    // An advance's compensation: its totals and the titles it settled.
    db::Query Q_TotalAdiantamento, Q_TipoBaixa;
    db::DataSource DS_TipoBaixa;
    QWidget* p_Total = nullptr;
    QLabel *lbValorTitulo = nullptr, *lbCompensado = nullptr, *lbRessarcido = nullptr, *lbSaldo = nullptr;
    QGroupBox* gbTipoBaixa = nullptr;
    // "Nota Entrada" page.
    QGroupBox* gbNotaEntrada = nullptr;
    ui::DataGrid* DBGridNotaEntrada = nullptr;
    ui::SpeedButton *SpeedButton6 = nullptr, *B_AnexosNotaEntrada = nullptr;
    // The titles of the title's conversion, origin and destination.
    db::Query Q_ConversaoOrigem, Q_ConversaoDestino;
    db::DataSource DS_ConversaoOrigem, DS_ConversaoDestino;

    // Header.
    ui::DBRadioGroup* RG_Origem = nullptr;
    ui::DBEdit *DBEdit13 = nullptr, *DBEdit20 = nullptr, *DBEdit15 = nullptr, *DBEdit1 = nullptr, *DBEdit2 = nullptr,
               *DBEdit18 = nullptr, *dbdtDocumento = nullptr, *DBEditChave = nullptr;
    ui::SpeedButton *B_Local = nullptr, *b_Empresa = nullptr, *B_Especie = nullptr, *b_Fornecedor = nullptr,
                    *B_Contrato = nullptr, *b_Matricula = nullptr;
    ui::DBText *DBText32 = nullptr;
    QLabel *Label_Contrato = nullptr, *Label_Documento = nullptr;
    // "Distribuição Financeira" page.
    ui::DataGrid* DBGrid2 = nullptr;
    ui::SpeedButton *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr;
    QWidget* Panel12 = nullptr;
    QLabel *Label_ValorTitulo = nullptr, *Label_Distribuido = nullptr, *Label_ADistribuir = nullptr;
    // "Conversão" page.
    ui::DataGrid *dbg_Origem = nullptr, *dbg_Destino = nullptr;
    QLabel *Label_Conversao = nullptr, *Label_DataConversao = nullptr, *Label_ValorConversao = nullptr;
    // The instalment dialog, created once and kept while the window lives.
    QPointer<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;
    // The distribution row dialog, created once and kept while the window lives.
    TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;
    // Pages.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheet1 = nullptr, *TabSheet2 = nullptr, *tbFavorecido = nullptr, *TabSheet4 = nullptr,
                 *TabSheet3 = nullptr, *TabSheet5 = nullptr, *tabAnexos = nullptr, *TabSheet6 = nullptr,
                 *TabSheet7 = nullptr, *tbs_Conversao = nullptr, *tabTitulosAdiantamento = nullptr,
                 *tbHistoricoCancelamentoBaixa = nullptr, *tbsHistoricoAprovacao = nullptr;
    // Documento page.
    QLabel* Label6 = nullptr;
    ui::DBDateEdit *DBDateEdit1 = nullptr, *DBDateEdit2 = nullptr, *DBDateEdit3 = nullptr, *DBDateEdit4 = nullptr;
    ui::DBEdit *DBEdit4 = nullptr, *DBEdit7 = nullptr, *dbMultaPerc = nullptr, *DBEdit8 = nullptr, *dbMoraPerc = nullptr,
               *DBEdit9 = nullptr, *DBEdit12 = nullptr, *dbEdtTaxaBoleto = nullptr, *ZozazoDBCalcEdit4 = nullptr,
               *DBEdit16 = nullptr, *DBEdit10 = nullptr, *DBEdit11 = nullptr, *DBEdit14 = nullptr;
    ui::DBComboBox* DBComboBox1 = nullptr;
    ui::SpeedButton *b_indice = nullptr, *b_Banco = nullptr, *b_parcela = nullptr;
    ui::DBMemo *edmObservacao = nullptr, *edmObservacaoPagEletronico = nullptr;
    // The day's quotation pair and the exchange closing of a foreign-currency title.
    QLabel* Label45 = nullptr;
    ui::DBText* DBText28 = nullptr;
    QWidget* pnlFechamentoCambio = nullptr;
    ui::DBDateEdit* DBDateEdit5 = nullptr;
    ui::DBEdit* DBEdit3 = nullptr;
    // "Histórico Pagamento": settlements, bill payments (also those awaiting
    // approval) and reversals, the summary in national and foreign currency.
    db::Query Q_Baixa;
    db::Query Q_Resumo;
    db::DataSource DS_Baixa;
    // "Ocorrências" page: the title's occurrence history (cached) and its dialog.
    db::Query Q_HistoricoOcorrencia;
    db::UpdateSQL UpdateOcorrencia;
    db::DataSource DS_HistoricoOcorrencia;
    ui::DataGrid* DBGrid4 = nullptr;
    ui::SpeedButton *b_add_ocorrencia = nullptr, *b_del_ocorrencia = nullptr;
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;
    // "Anexos" page: the title's attachments (cached, without the files' bytes) and their dialog.
    db::Query Q_TituloPagarAnexos;
    db::UpdateSQL UpdateAnexos;
    db::DataSource DS_TituloPagarAnexos;
    ui::DataGrid* cxGridAnexos = nullptr;
    ui::SpeedButton *B_AdicionaAnexos = nullptr, *B_ModificaAnexos = nullptr, *B_ExcluiAnexos = nullptr;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    QWidget *pLegenda = nullptr, *pMoedaNacional = nullptr, *pCotacao = nullptr, *pMoedaEstrangeira = nullptr;
    QLabel *lbMoedaNacional = nullptr, *lbMoedaEstrangeira = nullptr;
    QLabel *LbNacional = nullptr, *LbEstrangeira1 = nullptr, *LbEstrangeira2 = nullptr, *LbEmAberto = nullptr;
    // Values of the summary rows: Original, Atualizado, the three Liquidado rows and Em Aberto.
    QLabel *ValorOriginal = nullptr, *ValorAtualizado = nullptr, *ValorLiquidadoN = nullptr, *ValorLiquidado1 = nullptr,
           *ValorLiquidado2 = nullptr, *ValorEmAberto = nullptr;
    QLabel *CotacaoCambio = nullptr, *CotacaoHoje = nullptr, *CotacaoAberto = nullptr;
    QLabel *ValorTotalE = nullptr, *ValorAtualizadoE = nullptr, *ValorLiquidado1E = nullptr, *ValorLiquidado2E = nullptr,
           *ValorEmAbertoE = nullptr;
    ui::SpeedButton* b_imprimir = nullptr;
    // "Modalidade Pagamento": the title's payment modes (cached: the payment-mode
    // screen posts into it) and their total without rejected modes.
    db::Query Q_Titulo_Modalidade;
    db::UpdateSQL Upd_Titulo_Modalidade;
    db::DataSource DS_Titulo_Modalidade;
    db::Query Q_Total_Modalidade;
    ui::DataGrid* DBGrid3 = nullptr;
    ui::DBEdit* DBEditValorCarteira = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    ui::PopupMenu* PopupModalidade = nullptr;
    // The payment-mode screen, created once and kept while the window lives.
    TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;
    // Ad&iciona, &Modifica and Excl&ui of the modes: the title is saved first
    // when needed, the screen edits the mode, the list and its total reopen.
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    // "Favorecido": the favoured party's edit and lookup, locked once the title has a mode.
    ui::DBEdit* edtFavorecido = nullptr;
    ui::SpeedButton* btnFavorecido = nullptr;
    QLabel* lblCNPJ = nullptr;
    // The title's updated value as the server computes it, and the quotation of a new title.
    db::Query Q_ValorAtualizado;
    db::Query Q_Cotacao;

    int oldOrigem = 0;
    QString sql_baixa;
    int gerou_parcela = 0;
    bool aprovacao = false;
    bool v_nota_entrada_fechado = false;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;
    bool AtivaOuDesativa = false;
    // Set by a caller that offers no "Novo" (an incoming note's titles): the
    // window's own rules then do not show it again until it closes.
    bool SemNovo = false;
    bool AdiantamentoFornecedorDetalhe = false;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void B_GravaClick(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;

    // Shows the current row without putting it in edit (a blocked title).
    void MostraBloqueado();
    // Saves the list's row without a transaction of its own (goods returns).
    void Gravar(db::Query& query);
    void AtivaDesativaControle();
    // Origin choices by position, following the two layouts of the group.
    void AjustaItensOrigem();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    // Rebuilds the distribution of an incoming-invoice title from the invoice's own
    // distribution when the title is new to it or its value changed.
    void GeraCustoTituloPagar();
    // Silent abort after an error message when the distribution does not add up
    // to the title's value (compared as two-decimal texts).
    void Verifica_Rateio();
    // Returns when the user may add (0), change (1) or delete (2) distribution
    // lines of this title; otherwise tells why and aborts silently.
    bool VerificaPermissaoDistribuicao(int operacao);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    // The totals of the distribution and the captions bound to them.
    void AbreTotalCusto();
    // The title's value stored in the database (null for a title not stored yet).
    QVariant ValorGravado() const;
    // Whether the title's value differs, in cents, from the one stored.
    bool ValorMudou(db::Query& titulo);
    // True while a goods-return window drives the list (dataset operations instead of the record editor's).
    bool ModoDevolucao() const;
    TF_Titulo_Pagar* Lista() const { return lista_; }

    // Origin group, contract and registration fields, conversion page.
    void RG_OrigemEnter();
    void RG_OrigemChange();
    void RG_OrigemClick();
    void RG_OrigemExit();
    void DBEdit18Exit();
    void B_ContratoClick();
    void b_MatriculaClick();
    void AbreNotasEntrada();
    void AbreConversao();
    void DefineLocalCobrancaUsuario();
    // "Empresa não permitida!" for a company the user may not work with.
    void VerificaEmpresaPermitida(ui::DBEdit* edit);

    // Field exits and lookups.
    void DBEdit20Exit();
    void DBEdit13Exit();
    void DBEdit15Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit10Exit();
    void DBDateEdit2Exit();
    void DBDateEdit3Exit();
    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void b_BancoClick();
    // The currency search: the chosen index runs the currency exit as if typed.
    void b_indiceClick();
    void b_parcelaClick();
    // Entering a page: the distribution is regenerated, the origin choices checked again.
    void PageControl1Change();

    // Documento page: the net value, the charge and discount exits (a discount
    // and a daily discount exclude each other, as do a fixed interest amount
    // and a daily late interest), the value and currency exits.
    void Calcula_Valor_Liquido();
    core::Decimal ApuraValorLiquido() const;
    // The index's quotation of the server's day (1 when there is none).
    core::Decimal BuscaCotacaoHoje(const QVariant& indice) const;
    QString BuscaCifraMoeda(const QVariant& indice) const;
    // The exchange-closing panel shows for a title outside the national
    // currency; hidden while the title is edited, its closing is cleared.
    void MostraFechamentoCambio();
    // The "Cotação Dia" pair shows for an index other than the national and the first foreign one.
    void MostraCotacaoDia();
    void dbMultaPercExit();
    void DBEdit8Exit();
    void dbMoraPercExit();
    void DBEdit12Exit();
    void dbEdtTaxaBoletoExit();
    void ZozazoDBCalcEdit4Exit();
    void DBComboBox1Exit();
    void DBEdit16Exit();
    void DBEdit7Exit();
    void DBEdit4Exit();

    // The row back as the database holds it (after the server changed the
    // title), with nothing pending and nothing written; the distribution reopened.
    void RecarregaTitulo();
    // The payment history, its summary and the payment currencies' symbols, for the title shown.
    void AbreHistoricoPagamento();
    // The quotation and foreign-currency panels of the summary, shown or hidden.
    void ExibePaineisMoeda(bool exibe);
    // The payments not tied to a payment mode, reversals netted (0 without rows).
    core::Decimal SomaBaixasSemModalidade();
    // Prints the payment history ("Não há Dados para Imprimir! " without payments).
    void b_imprimirClick();
    void MontaRelatorioHistorico(print::Report& relatorio);
    // The captions the symbols were appended to, back as designed.
    void RestauraLegendasHistorico();

    // The occurrence history of the title shown.
    void AbreOcorrencias();
    void b_add_ocorrenciaClick();
    // Deletes the current occurrence after the rights, the logistics link, the
    // automatic due-date rule and the newest-first order allow it.
    void b_del_ocorrenciaClick();
    // A click on the description column shows the whole observation.
    void DBGrid4CellClick(int coluna);
    void Q_HistoricoOcorrenciaAfterScroll(db::DataSet& d);
    void Q_HistoricoOcorrenciaAfterInsert(db::DataSet& d);
    void Q_HistoricoOcorrenciaBeforePost(db::DataSet& d);
    void Q_HistoricoOcorrenciaBeforeDelete(db::DataSet& d);

    // The read-only histories of the title shown, and the rules of their pages.
    void AbreRelacionados();
    // An advance title's compensation panel and settled titles (hidden for other titles).
    void AbreCompensacao();
    // "&Vencimentos": the titles generated for the current invoice.
    void SpeedButton6Click();
    // " &Anexos": the attachments of the current invoice and of its titles.
    void B_AnexosNotaEntradaClick();
    // The attachments of the title shown.
    void AbreAnexos();
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    // Opens the current attachment from a private copy (the "Arquivo" link).
    void AbreArquivoAnexo();
    // A stored attachment (NOME_ARQUIVO, ARQUIVO by :ID) copied for the desktop; empty when gone.
    QString CopiaAnexo(const QString& sql, const QVariant& id);
    // The copies handed out so far are removed.
    void LimpaCopiasAnexos();

    // The payment modes and their total, for the title shown.
    void AbreModalidades();
    // Ad&iciona by the amount still to cover, the title's VALOR_CARTEIRA, the favoured lock.
    void Q_Titulo_ModalidadeAfterOpen();
    // The checks a mode passes before it is stored; refuses with the clerk's message.
    void Q_Titulo_ModalidadeBeforePost(db::DataSet& q);
    // A new mode: its key, the amount still uncovered, "01" credit, the supplier's account type.
    void Q_Titulo_ModalidadeAfterInsert(db::DataSet& q);
    // The favoured party's lookup and exit; its document caption and mask by person type.
    void btnFavorecidoClick();
    void edtFavorecidoExit();
    void MascaraDocumentoFavorecido(const QString& tipoPessoa);
    // CONFIG_ZELTA.validar_cnpj_cpf = 1.
    bool ValidarCnpjCpf() const;

    // A typed title number with accents and symbols replaced.
    static QString LimpaNumeroTitulo(const QString& numero);

private:
    void MontaTela();
    void ModoDaAprovacao();
    // Collection-place rules of the integrated billing method ("METODO_C").
    void RegraM4();
    void RestauraNeutro();
    bool Edita() const;
    bool TemNotaEntrada() const;
    void MontaDistribuicao();
    void MontaConversao();
    void MontaHistoricoPagamento();
    void MontaOcorrencias();
    void MontaAnexos();
    void MontaNotaEntrada();
    void MontaRelacionados();
    void MontaCompensacao(QWidget* pagina, QVBoxLayout* layout);
    void GravaAntesDaOcorrencia();
    void MontaModalidade();
    void MontaFavorecido();
    void LigaOrigem();
    void Q_Custo_Titulo_PagarAfterInsert(db::DataSet& DataSet);
    bool Academico() const;
    TF_Titulo_Pagar* lista_;
    std::unique_ptr<CopiasAnexos> copiasAnexos_;
};

} // namespace zelta
