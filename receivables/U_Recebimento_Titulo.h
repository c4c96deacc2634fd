#pragma once
#include "frame/C_Form.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QDate>
#include <QHash>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace zelta::ui {
class DataGrid;
class DateEdit;
} // namespace zelta::ui

namespace zelta {

struct ParametroRecebimento;

// "Liquidação de Títulos": settles open receivable titles of one customer
// while a goods return is processed. The clerk picks a settlement kind and
// titles; "&Baixar" prepares one work row per title with the company's
// defaults and either records a direct settlement ("A Vista", "Desconto
// Folha", "Cancelamento", one title, after the detail dialog's confirmation)
// or hands the rows to the bank, cheque or conversion settlement. Every
// settlement is written as one unit, and refused when another session
// settled or changed a title since the list was read.
class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* owner);
    ~TF_Recebimento_Titulo() override;

    int devolucao = 0;
    int devolucao_integral = 0;
    // The run every settlement this window writes is marked with (empty: none),
    // so whoever opened the window can find its own settlements again.
    QString execucao;
    // The mark for a settlement row: the run, or null outside one.
    QVariant ExecucaoBaixa() const;
    QString sql_anterior, sql_anterior_titulo, sql_anterior_cheque, clausula_in_titulo;
    double v_total_cheques_inserido = 0;
    QDate v_data_base;
    QString v_tipo_baixa;
    int permite_cancelar = 0;

    db::Query Q_Titulo_Aberto;
    db::Query Q_Recebimento_Titulo;
    db::UpdateSQL Upd_Recebimento_Titulo;
    db::Query Q_Empresa;
    // The cheques of the cheque settlement, kept in the cache until its OK writes them.
    db::Query Q_Cheque_Pre;
    db::UpdateSQL UpdateSQL3;
    // "Títulos Liquidados": one line per recorded settlement, and the titles of the current line.
    db::Query Q_Baixa;
    db::Query Q_Titulos_Baixa;
    db::DataSource DS_Baixa;
    db::DataSource DS_Titulos_Baixa;
    db::DataSource DS_Titulo_Aberto;
    db::DataSource DS_Recebimento_Titulo;
    db::DataSource DS_Cheque_Pre;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox3 = nullptr, *ComboBox1 = nullptr;
    ui::DateEdit *DataBase = nullptr, *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit_Mes = nullptr;
    QLabel *Label2 = nullptr, *Label4 = nullptr;
    ui::SpeedButton *b_cliente = nullptr, *b_executa = nullptr, *b_tipobaixa = nullptr;
    ui::SpeedButton *b_baixar = nullptr, *b_detalhes = nullptr, *B_Imprime = nullptr;
    ui::DataGrid* DBGrid3 = nullptr;
    QWidget* TabSheet2 = nullptr;
    ui::DateEdit *ZozazoDateTimeEdit1 = nullptr, *ZozazoDateTimeEdit2 = nullptr;
    QComboBox* DBLookupComboBox2 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *b_cancelar = nullptr, *B_Imprime_Conversao = nullptr;
    ui::SpeedButton *SpeedButton2 = nullptr, *b_modifica = nullptr;
    ui::DataGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QLabel *Label_Valor_Total = nullptr, *Label_Quantidade = nullptr;

    void FormShow(QObject* sender) override;
    void b_executaClick();
    void ComboBox1Change();
    void Edit1Exit();
    void Edit4Exit();
    void Edit2Exit();
    void b_clienteClick();
    void DataBaseEnter();
    void DataBaseExit();
    void DBLookupComboBox1CloseUp();
    // False when the kind is zero, unknown, not granted or of no settling letter ("&Baixar" disabled).
    bool Edit3Exit();
    void b_tipobaixaClick();
    void b_baixarClick();
    void b_detalhesClick();
    void Reativa_Sql();

    // The settled-titles tab.
    enum class TipoLinha { Nenhuma, Direta, Banco, Cheque, Conversao };
    void PageControl1Change();
    void SpeedButton1Click();
    void Q_BaixaAfterScroll();
    TipoLinha TipoLinhaAtual() const;
    // Cancels the whole settlement of the current line, as one unit.
    void b_cancelarClick();
    // Inside the caller's transaction: removes settlement `chave` of kind
    // `tipo` whole (the settlement row; the bank movement with its title
    // rows; the pre-dated cheque; the conversion), as the tab's cancel does.
    static void DesfazBaixa(TipoLinha tipo, const QVariant& chave);
    struct Baixa {
        TipoLinha tipo;
        qint64 chave;
        bool operator==(const Baixa&) const = default;
    };
    // Every settlement written by the window run `execucao`, by kind and key.
    static QList<Baixa> BaixasDaExecucao(const QString& execucao);
    // Takes the current title out of the current bank movement, as one unit.
    void SpeedButton2Click();
    void b_modificaClick();
    void B_Imprime_ConversaoClick();

    // The return mode's company lists: "&Local" takes the companies with "<Todas>".
    void UsaEmpresasNoLocal();
    static void SelecionaEmpresa(QComboBox* combo, int empresa);
    static int EmpresaDe(const QComboBox* combo);
    // The company of a settlement: the listed title's local company in return mode.
    int EmpresaBaixa() const;
    // Opens the work rows of `titulos` (only rows still being prepared when `preparando`).
    void AbreTrabalho(const QList<qint64>& titulos, bool preparando);
    // Inside the caller's transaction: locks the title and throws when it was
    // settled, removed or its open value changed since the list read it.
    void ConfereTitulo(qint64 titulo);

private:
    // The titles being settled: the selected rows in list order, else the current one.
    QList<qint64> TitulosDaBaixa() const;
    void PreparaLinha(qint64 titulo, const ParametroRecebimento& p, int empresa);
    void BaixaDireta(qint64 titulo);
    void GravaBaixaDireta(qint64 titulo);
    void BaixaBanco(const QList<qint64>& titulos, int empresa);
    void BaixaCheque();
    void BaixaConversao();
    void Q_Cheque_PreAfterInsert(db::DataSet& d);
    void Q_Cheque_PreBeforePost(db::DataSet& d);
    void AbreTitulos(const QString& sql, bool comCodigo);
    void MontaLiquidados();
    bool tiposAbertos_ = false;

    // The open value of each title as the list showed it when its row was prepared.
    QHash<qint64, core::Decimal> abertoLido_;
};

// The settlement window being shown; the dialogs reach it through here.
extern QPointer<TF_Recebimento_Titulo> F_Recebimento_Titulo;

// Reads the financial parameters of `empresa` for a settlement; false without a row.
bool LeParametroRecebimento(int empresa, ParametroRecebimento& p);
// The ledger account id of account number `conta` of `empresa` or of a branch
// it heads; null for an empty or zero number or an unknown account.
QVariant IdContaContabil(const QString& conta, int empresa);
// "(codigo_empresa = N) OR a branch of N", the chart-of-accounts condition.
QString FiltroEmpresaContabil(int empresa);

} // namespace zelta
