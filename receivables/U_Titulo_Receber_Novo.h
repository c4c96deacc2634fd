#pragma once
#include <functional>
#include "platform/db/MarkRows.h"
#include "frame/C_EntryGrid2.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QDate>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

namespace zelta::ui {
class DataGrid;
class MenuItem;
struct GridCell;
class SpeedButton;
}

namespace zelta::print {
class Report;
}

namespace zelta {

class TF_Titulo_Receber_Novo_Detalhe;
class TF_Titulo_Receber_Inconsistencias;

// "Títulos a Receber": the browse of receivable titles and the owner of the
// title row. The title window it creates edits Q_Titulo_Receber through
// DS_Titulo_Receber and owns no row of its own; other windows create the
// browse, insert or position its query and show that window.
class TF_Titulo_Receber_Novo : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo() override;

    db::Query Q_Empresa;
    db::Query Q_Titulo_Receber;
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_Titulo_Receber;

    QComboBox* DBLookupComboBox1 = nullptr;   // company (0: every company)
    QComboBox* ComboBox1 = nullptr;           // search field
    QComboBox* ComboBox2 = nullptr;           // search operator
    QLineEdit* Word_Search = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;
    QRadioButton *RadioMaiuscula = nullptr, *RadioMinuscula = nullptr, *RadioIdentico = nullptr;
    QWidget* pnlPeriodo = nullptr;
    QDateEdit *edtDataInicial = nullptr, *edtDataFinal = nullptr;
    QCheckBox* ToggleSwitchFiltros = nullptr; // "Opções de filtragem": the grid holds every row
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton *b_SelecionarTodos = nullptr, *b_DesmarcarTodos = nullptr, *b_InverterSelecao = nullptr;

    // The query text as designed; every search starts from it.
    QString sql_anterior;
    // The ORDER BY list of the grid's sorted columns (empty: none).
    QString OrdenacaoCxGrid;
    // Set while the "Gerar" ticks change: such a post is no change of the title.
    bool vSelecao = false;

    // Set by the opening window: 1 when opened from the stand-alone invoice.
    int avulsa = 0;
    // Titles to be linked to a CT-e.
    int cte = 0;
    double id_cte = 0;
    // The invoice and order the instalment titles generated here are linked
    // to when the browse goes (0: none).
    double vSeqNotaSaida = 0;
    double vSeqPedido = 0;
    bool telaAdiantamentoFornecedor = false;
    int plano_contas_unificado = 0;
    // The company the chooser starts on when shown (0: "<Todas>").
    int EmpresaInicial = 0;
    // ZELTA.CONFIG_ZELTA.CALCULO_FATURAMENTO, read when shown.
    QString CALCULO_FATURAMENTO;

    // Flags the title window reads.
    bool consulta = false;
    bool AdiantamentoFornecedorDetalhe = false;
    bool ConsultaParametrosCobranca = false;
    double id_adiantamento_fornecedor = 0;
    // The last slip choice, for the later titles of a batch: "V" or "I", the
    // base date, the justification and the value option.
    QString ImprimeVisualiza;
    int BoletosNovos = 0;
    QDate ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    // The title the list moves to after a search (0: none).
    double v_new_sequencial = 0;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void B_PesquisaClick();
    // The conditions of the next open, from the parameters and the search panel.
    void Q_Titulo_ReceberBeforeOpen(db::DataSet& DataSet);
    void ComboBox1Change();
    void Word_SearchExit();
    // At least one situation box stays checked.
    void CliqueCheck(QCheckBox* clicada);
    void DBLookupComboBox1Click();
    void view_TituloReceberSortingChanged();
    void ToggleSwitchFiltrosClick();
    void MarcaTodosTitulos(bool marca);
    void InverteSelecaoTitulos();
    void view_TituloReceberCustomDrawCell(ui::GridCell& cell);
    // Whether the focused row's "Gerado" cell offers its button: no slip yet
    // and inconsistencies recorded.
    bool GeradoTemBotao();
    // The "Gerado" cell's button ("Visualizar as inconsistências"): the
    // focused title's inconsistencies, shown modally.
    void view_TituloReceberGeradoButtonClick();
    // The inconsistencies window the browse owns.
    TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias = nullptr;
    // Links the instalment titles listed under key 33 to vSeqNotaSaida (and
    // vSeqPedido), creating the link where there is none.
    void RelacionaTitulosNota();
    // In every SQL line naming the block, "==" becomes the chosen operator.
    static QString AplicaOperadorCriterio(const QString& sql, const QString& bloco, const QString& operador);
    // The blocks on for the three situation boxes ("S"/"N").
    static QStringList BlocosSituacao(const QString& aberto, const QString& liquidado, const QString& vencido);
    // The operators offered for a search field.
    static QStringList OperadoresCampo(int campo);
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    // Deletes the current title with its observations, instructions,
    // comments, links and stored reports, in the detail form's one
    // transaction; a title with settlements, a slip, a bordero, a
    // remittance or a conversion is refused.
    void B_ExcluiClick(QObject* sender) override;
    // Why title `chave` may not be deleted; empty when it may.
    static QString RecusaExclusaoTitulo(const QVariant& chave);
    // Deletes the rows that belong to title `chave` (inside the caller's transaction).
    static void ExcluiRelacoesTitulo(const QVariant& chave);

    void Q_Titulo_ReceberAfterOpen(db::DataSet& DataSet);
    void Q_Titulo_ReceberNewRecord(db::DataSet& DataSet);
    void Q_Titulo_ReceberBeforePost(db::DataSet& DataSet);
    void Q_Titulo_ReceberAfterPost(db::DataSet& DataSet);
    // "&Boletos": the slips of the titles ticked under "Gerar".
    void b_BoletoClick();
    // Ticked titles (only those without a slip when asked).
    int QuantidadeTitulosSelecionados(bool somenteNovos);
    ui::SpeedButton* b_Boleto = nullptr;
    // "E&xportar" (and the popup's "Exportar"): the listed titles as a .csv file.
    ui::SpeedButton* b_exportar = nullptr;
    ui::MenuItem* Exportar1 = nullptr;
    void b_exportarClick();
    // "&Imprime": the listing of the titles found, with the search it came from.
    void B_PrintClick(QObject* sender) override;
    void MontaListagem(print::Report& r);
    // "&Reabertura": created hidden and disabled; a caller that shows it reopens
    // the focused title as a new one.
    ui::SpeedButton* b_reabertura = nullptr;
    void b_reaberturaClick();
    // One text field of the export, quoted when it holds a comma, a quote or a line break.
    static QString CampoExportacao(const QString& valor);

    // Whether the issue date of the row may be typed: a manual title
    // ("Diversos") being inserted, with a window of days configured.
    bool habilitarDataEmissao(db::DataSet& DataSet);
    // The days back a manual title may be dated (ZELTA_FIS.PARAMETRO_CONTABIL
    // "p$dias_emissao_titulo_avulso"; 0 when missing).
    static int DiasEmissaoTituloAvulso();
    // The issue date within that window (today included); otherwise the
    // clerk is told the window and false is returned.
    bool ValidaDataEmissao(db::DataSet& DataSet);
    // Set by the billed-invoice title form while it inserts titles of origin
    // "F", which the browse itself refuses.
    bool InsercaoFaturamento = false;
    // The save rules of a title (none for a selection post); a refusal is
    // told and aborts the post. The due date is extended here, with the
    // rest of the row, so the title is written once with it.
    void RegrasGravacao(db::DataSet& d);
    // The cost object and, under the unified chart of accounts, the title's
    // accounting account (part of the save rules).
    void VerificaObjetoCusto(db::DataSet& d, bool unificado, bool inserindo);
    // Half to even at `casas` places, as the advance check compares cents.
    static core::Decimal ArredondaCasas(int casas, const core::Decimal& valor);
    void VerificaAdiantamentoFornecedor(db::DataSet& d);
    // The invoice and CT-e links of a saved title, on the session's own
    // connection, inside the save's transaction when there is one.
    void VinculosTitulo(db::DataSet& d);
    // The report of one manual title at `Data`: previewed, or with GeraArquivo 1
    // written as PDF and kept as the title's attachment (the title's earlier one
    // replaced). A title the user may not see gives nothing (a message when
    // previewing). The store joins the caller's transaction, so the report lands
    // with the caller's update or not at all; a failure propagates.
    void GeraRelatorio(int GeraArquivo, const QDate& Data, const QVariant& Chave);
    // The title of that report, and its layout over that query's row.
    db::Query Q_RelatorioTituloReceber;
    void AbreRelatorioTituloReceber(const QVariant& Chave, const QDate& Data);
    void MontaRelatorioTitulo(print::Report& r);
    // Records why the title's slip failed (ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA);
    // errors reach the caller.
    void InsereInconsistencia(const QString& msg, double sequencial_titulo_receber);

    // Shows one title in the title window as the billing and settlement
    // windows do: a browse made for it, not shown, its query on the title,
    // "Novo" hidden; the browse is released afterwards. Raises when the title
    // does not exist.
    static void MostraTitulo(double sequencialTitulo);
    // The same title read-only, as the goods-return details show it: a list
    // of `empresa` (0: any) on the title, its detail with only "&Sair" left
    // (new, save and instalments hidden), opened through "&Altera", and no
    // instruction deleted afterwards. Raises when the title does not exist.
    static void MostraTituloSomenteLeitura(double sequencialTitulo, int empresa);

    // The search fields offered in ComboBox1.
    static QStringList CamposPesquisa();

private:
    void MontaTela();
    void AplicaPesquisa(db::Query& q);
    static bool SoMarcacao(db::DataSet& d);
    // Ticks, clears or inverts every listed title's tick: one pass with the grid held and one commit
    // of the ticks at the end.
    void MarcaEmMassa(db::Mark marca);
    bool marcando_ = false;
};

// The title window of the browse that created it last.
extern QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;
// The browse the title window works with.
extern QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

} // namespace zelta
