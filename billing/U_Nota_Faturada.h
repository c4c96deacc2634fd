#pragma once
// The billed-invoices browser TF_Nota_Faturada ("Notas Faturadas"): the
// invoices of the billing window's current load, their row states, the
// manual-billing rules of a new or changed invoice, and the members its
// print commands and the outgoing-invoice layouts share. The layouts reach
// the window through the address of the form variable F_Nota_Faturada and
// read and change its members as an invoice to print (layouts::NotaParaImprimir).
#include "billing/U_GerarFrete.h"
#include "frame/C_EntryGrid2.h"
#include "layouts/NotaParaImprimir.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/print/Extenso.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLabel;

namespace zelta::ui {
class DataGrid;
class DBText;
struct GridCell;
}

namespace zelta::print {
class Report;
class DataSetPipeline;
} // namespace zelta::print

namespace zelta {

class TF_Faturamento_Nota_Saida;
class TF_Nota_Faturada_Volumes;
class TF_Receituarios;
class TF_Nota_Faturada;

// Signature of an outgoing-invoice layout export.
using LayoutNotaSaidaFn = void (*)(TF_Nota_Faturada** forma);

class TF_Nota_Faturada : public TF_EntryGrid2, public layouts::NotaParaImprimir {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada(QWidget* owner = nullptr);
    ~TF_Nota_Faturada() override;

    // A row the clerk selected in the grid, with its situation's description.
    struct NotaSelecionada {
        double sequencialNotaSaida = 0;
        QString situacao;
    };
    // The grid's selected rows, in selection order.
    QList<NotaSelecionada> selecao;
    // The load whose invoices the grid lists.
    double romaneio = 0;

    // Print command: routes the selection (key 0 of ZELTA.CLAUSULA_IN for
    // companies of line of business "FRIG"/"SOAP", `clausula_in` for the
    // others, cancelled and denied invoices left out) and checks each order's
    // value; where forms are controlled the clerk confirms the first form
    // number (proposed, confirmed when changed, refused when a slaughterhouse
    // already printed it). Then the NF-e records of the run (in runs of at most
    // 200), the document without fiscal validity, and the layout named in
    // imprime_nota_saida. A missing or unknown name shows "Não foi possível
    // executar a impressão da(s) nota(s)!"; a layout's failure goes on to the
    // caller and the grid is not refreshed.
    void b_imprime_notaClick();
    // The same run on the layout a caller names instead of the configured one
    // (null: the configured one). A named form is what the caller asks for:
    // the run prints as a company without NF-e does, with no NF-e records
    // nor document without fiscal validity.
    void ImprimeNotasCom(LayoutNotaSaidaFn layout);
    // The value check of one invoice to print; false when the clerk stops the run.
    bool ConfereValorPedido(double sequencialNotaSaida);
    // The first form number proposed for the current row's company and series.
    double PropostaNumeroNota();
    // Whether the billing company already has an invoice of this number in the
    // current row's category series and species.
    bool NumeroJaImpresso(double numero);
    // The NF-e list of one run is cut into runs of this many invoices.
    static constexpr int kMaximoNFePorGeracao = 200;

    // The document without fiscal validity of the invoices under key 0 whose
    // category asks for it, an A4 report with the items and the titles of
    // each; previewed in a print run, after which those invoices are printed ('I').
    db::Query Q_Doc, Q_Item, Q_Tit;
    print::Report& ppReport_Doc();
    void ppReport_DocBeforePrint();
    void ppHeaderBand2BeforePrint(const QVariant& sequencialNota);
    void ppReport_DocPrintingComplete();
    // Trade bills of the selected invoices through the layout named by the
    // configuration (imprime_duplicata): key 1 always, key 0 or clausula_in by branch.
    void b_imprime_duplicataClick();
    // The same on the trade-bill layout a caller names (null: the configured one).
    void ImprimeDuplicatasCom(LayoutNotaSaidaFn layout);
    // "&Boleto": the slip window over the load's invoices (the merchant list
    // for a merchant or distributed load), shown modally and released.
    void b_imprime_boletoClick();
    // "Liberar Notas": the selected invoices go back to "G" with their
    // numbers moved 1000 up, so that they can be printed again.
    void SpeedButton1Click();
    // Reads the company's NF-e settings and the configuration, lays the
    // buttons and columns out by the company's branch and opens the grid and
    // its totals for the load.
    void FormShow(QObject* sender = nullptr) override;
    // Re-opens the grid for a load, returns to the invoice that was current
    // and re-reads the load's total.
    void Ativa_Query(double romaneio);
    // Re-reads the weight of the load's valid invoices.
    void CalculaPeso();
    // The buttons' states for the current invoice, its situation and branch.
    void Q_Nota_FiscalAfterScroll(db::DataSet& dataSet);
    // Text colour of a row by its situation.
    void DBGrid1DrawColumnCell(ui::GridCell& cell);
    // Bookmarks every invoice of the load and returns to the first.
    void b_SelecionarClick(QObject* sender);
    // Defaults of an invoice added by hand (refused unless novo_registro is 1).
    void Q_Nota_FiscalAfterInsert(db::DataSet& dataSet);
    // Slip and trade-bill flags, seal, payment condition and load checks.
    void Q_Nota_FiscalBeforePost(db::DataSet& dataSet);
    // Audit, a row without number deleted again, the changes committed.
    void Q_Nota_FiscalAfterPost(db::DataSet& dataSet);
    // The grid's selection, in selection order, as the print commands read it.
    void LeSelecao();
    // The branch of the current invoice's company (upper case).
    QString RamoEmpresa();
    bool EmpresaFrigSoap() { const QString r = RamoEmpresa(); return r == QLatin1String("FRIG") || r == QLatin1String("SOAP"); }
    // What the billing window says of the load: merchant orders, distribution, distributed.
    double MarchantRomaneio = 0;
    QString DistribuirRomaneio;
    bool Distribuido() const;
    // "Gerar CTRC" (freight bills of the selected invoices) or "CTRC" (options, not yet available).
    void b_Exportacao_FreteClick(QObject* sender);
    // Manual billing: a new invoice, or the current one, in the invoice
    // detail (audited); the list is re-read afterwards.
    void b_AdicionaClick();
    void b_modificaClick();
    // "&Cancela": the cancellation dialog (not with the NF-e emitter in production).
    void b_CancelarClick();
    // "Exclui": the current generated invoice deleted (audited), all of it in one transaction.
    void b_excluirClick();
    // "&Desfazer": the billing of the current invoice's order undone on the server.
    void B_DesfazerClick();
    // What freight generation needs: the company, the load, its freight and the selected invoices.
    PedidoGerarFrete PedidoFrete();
    // "&Alterar Volumes": the volumes of the listed invoices.
    void b_volumesClick();
    // "Alterar Obs": the body observation of the selected generated invoices.
    void SpeedButton2Click();
    TF_Nota_Faturada_Volumes* F_Nota_Faturada_Volumes = nullptr;
    // "&Receituário" (agribusiness companies): the selected invoices'
    // prescriptions, issued on the server for those that have none yet (the
    // agronomist asked once per run), listed in F_Receituarios to print.
    // Cancelled and denied invoices are left out.
    void b_receituarioClick();
    // Prints the prescriptions under key 0 on RDReceituario, one page each;
    // a refused printer set-up ends the run silently.
    void Imprime_Receituario();
    // "&Ordem Entrega" (agribusiness companies): the delivery order of the
    // current invoice's load, previewed on screen.
    void b_ordem_entregaClick();
    TF_Receituarios* F_Receituarios = nullptr;
    db::Query Q_Receituario{QStringLiteral("Data_Base"), QStringLiteral("Q_Receituario")};
    print::RDprint RDReceituario{QStringLiteral("RDReceituario")};
    db::Query Q_Ordem_Carregamento{QStringLiteral("Data_Base"), QStringLiteral("Q_Ordem_Carregamento")};
    print::Report& RP_Ordem_Carregamento();
    // The invoice detail, created with the browser and owned by it.
    TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;
    // The printer components' cancel event: the silent abort.
    [[noreturn]] void RDprintCancel();
    // Blanks and the text, `largura` characters in all; a longer text unchanged.
    QString RetRec(const QString& texto, int largura) const;
    // Zeros and the text, `largura` characters in all; a longer text unchanged.
    QString RetZero(const QString& texto, int largura) const;
    // The text and blanks, cut to exactly `largura` characters.
    QString RetSpace(const QString& texto, int largura) const;
    // Writes `num` empty lines to the text file F (an I/O error raises).
    void pula_linha();

    db::UpdateSQL Upd_Nota_Fiscal{QStringLiteral("Upd_Nota_Fiscal")};
    db::DataSource DS_Nota_Fiscal{QStringLiteral("DS_Nota_Fiscal"), &Q_Nota_Fiscal};
    db::Query Q_Total, Q_Peso_Romaneio, Q_ItemPedidoLote, Q_Distribuido, Q_VerificaBExcluir, Q_Romaneio,
        Q_VerificaFreteCTRC;
    db::DataSource DS_Peso_Romaneio{QStringLiteral("DS_Peso_Romaneio"), &Q_Peso_Romaneio};

    ui::DataGrid* DBGrid1 = nullptr;
    QLabel *Label3 = nullptr, *Label4 = nullptr;
    ui::DBText* DBText1 = nullptr;
    ui::SpeedButton *b_imprime_nota = nullptr, *b_imprime_boleto = nullptr, *b_imprime_duplicata = nullptr,
                    *SpeedButton1 = nullptr, *b_Selecionar = nullptr, *b_volumes = nullptr, *b_Exportacao_Frete = nullptr,
                    *SpeedButton2 = nullptr, *b_ordem_entrega = nullptr, *B_Desfazer = nullptr, *b_Adiciona = nullptr,
                    *b_modifica = nullptr, *b_excluir = nullptr, *b_Cancelar = nullptr, *b_receituario = nullptr;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui2 = nullptr, *Cancela1 = nullptr,
                 *NotaFiscal1 = nullptr, *Boleto1 = nullptr, *SelecionarTodos1 = nullptr, *Duplicata1 = nullptr,
                 *Legenda1 = nullptr;
    // A source of sql_impressao_duplicata: titles of any species, customer of the title; never opened itself
    db::Query Q_Impressao_Duplicata_MetodoC;
    // What the layouts read besides the header and body (statements set at
    // creation, parameters bound by the layouts): the items' value by freight
    // rate and type. The items by product code, the weights, the Aurelca and
    // general body lines, the order's titles and the company's and invoice's
    // state are members of the invoice to print.
    db::Query Q_Nota_Farinha;
    // Trade bills of a merchant's load (one per invoice, its total), of
    // invoices without titles (one per instalment of the payment condition),
    // and the titles of the invoices under key 1 with collection columns.
    db::Query Q_Duplicata_Marchant;

    // The amount in words the layouts print: its Value in, its Text out.
    print::TExtenso Extenso1;
    // The text file some layouts write for the printer; pula_linha writes to it.
    QFile F;
    QString sql_generico;
    QString extenso;
    QString texto1, texto2, texto3;
    QString v_aux, forma_faturamento;
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0, num = 0;
    // 1 while an invoice is being added by hand.
    int novo_registro = 0;
    double sequencial_romaneio = 0, v_numero_aux = 0, numero_nota = 0;

private:
    double EmpresaFaturamento() const;
    void PreparaConsultasLayouts();
    // The trade-bill statement of the load for the layouts (sql_impressao_duplicata).
    void EscolheSqlDuplicata(bool frigSoap);
    void montaTela();
    std::unique_ptr<print::Report> ppReport_Doc_;
    std::unique_ptr<print::Report> ordemCarregamento_;
    // Creates the prescription list and binds the agribusiness prints.
    void MontaReceituarios();
    std::unique_ptr<print::DataSetPipeline> dadosDoc_, dadosItem_, dadosTit_;
    void AplicaRamo();
    // The feature behind a button that comes later: says so.
    void OperacaoIndisponivel(QObject* sender);
    bool Permite_Cancelar = false;
    int utiliza_selo_fiscal_ = 0;
};

// The NF-e generation of a print run (the NF-e run window's gerarNFe over the
// first `quantidade` invoices, interactive, kind "F"); a library that carries
// that window registers it. `primeiroNumero` -1 keeps the invoices' numbers.
using GeraNFeNotasFaturadas =
    std::function<void(QWidget* dono, const QList<qint64>& notas, int quantidade, double primeiroNumero)>;
// Installs the generation (an empty one removes it) and returns the previous one.
GeraNFeNotasFaturadas RegistraGeracaoNFeNotasFaturadas(GeraNFeNotasFaturadas gera);

// The form variable whose address the layouts receive.
extern TF_Nota_Faturada* F_Nota_Faturada;

} // namespace zelta
