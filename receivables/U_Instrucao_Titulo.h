#pragma once
#include "frame/C_Form.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zelta::ui {
class DataGrid;
class GridColumn;
class DateEdit;
} // namespace zelta::ui

namespace zelta {

class TF_Instrucao_Titulo_Detalhe;

// One current account of ZELTA_FIN.CONTA_CORRENTE with its bank and agency.
class TContaCorrente {
public:
    double sequencialContaCorrente = 0; // 0: none
    double numeroConta = 0;
    double codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;

    // Loads the account of the key; an unknown key clears every field.
    void carregaDados(double sequencialContaCorrente);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// "Instruções": one kind of collection instruction for many open receivable
// titles at once. The clerk names the instruction (and, for one that moves
// the titles to another collection species, the species, the local company
// and the account), picks titles from the searchable list into a list kept
// in memory, and "&Confirmar" writes that list as one unit. With `devolucao`
// set, the titles are those of a goods return (F_DevolucaoMercadoria): the
// instruction is preset by the return's kind, the complement is the return's
// value, each instruction is related to the return, and closing checks that
// the instructions add up to the return.
class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Instrucao_Titulo(QWidget* owner = nullptr);
    ~TF_Instrucao_Titulo() override;

    QString sql_anterior_titulo, sql_apos_pesquisa, sql_apos_pesquisa2;
    bool devolucao = false;
    core::Decimal valor_total;
    TContaCorrente contaCorrenteSelecionada;

    db::Query Q_Empresa, Q_Titulo, Q_Auxiliar, Q_Parametro, Q_Parametros_Financeiro;
    db::MemDataset Q_Instrucao;
    db::DataSource DS_Titulo, DS_Instrucao;

    QLineEdit *Edit_Instrucao = nullptr, *Edit_Especie = nullptr, *EdtEmpresaLocal = nullptr,
              *EdtContaCorrente = nullptr, *edEspecie = nullptr, *Word_Search = nullptr;
    ui::SpeedButton *b_instrucao = nullptr, *b_especie = nullptr, *b_pesquisaEmpresaLocal = nullptr,
                    *b_pesquisaContaCorrente = nullptr, *SpeedButton1 = nullptr, *B_Pesquisa = nullptr,
                    *b_seleciona = nullptr, *SpeedButton2 = nullptr, *b_adiciona = nullptr, *b_remove = nullptr,
                    *b_confirmar = nullptr;
    QLabel *Lb_Instrucao = nullptr, *Lb_Especie = nullptr, *lblDescricaoEmpresaLocal = nullptr,
           *lblDescricaoContaCorrente = nullptr, *lblDescricaoBanco = nullptr, *lblDescricaoAgencia = nullptr,
           *lbEspecie = nullptr, *Label6 = nullptr;
    QFrame* pnlContaCorrente = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr, *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *cbEspecie = nullptr;
    QRadioButton *RadioVencimento = nullptr, *RadioEmissao = nullptr, *RadioMaiusculas = nullptr,
                 *RadioMinusculas = nullptr, *RadioIdentico = nullptr;
    ui::DateEdit *DataInicial = nullptr, *DataFinal = nullptr;
    ui::DataGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    TF_Instrucao_Titulo_Detalhe* Detalhe = nullptr;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;

    void Edit_InstrucaoExit();
    void b_instrucaoClick();
    void Edit_EspecieExit();
    void b_especieClick();
    bool ValidarEmpresaLocal(bool pesquisa);
    bool ValidarContaCorrente(bool pesquisa);
    void B_PesquisaClick();
    void SpeedButton2Click();
    void b_selecionaClick();
    void SpeedButton1Click();
    void edEspecieExit();
    void CheckBox1Click();
    void CheckBox2Click();
    void cbEspecieClick();
    void b_adicionaClick();
    void b_removeClick();
    void b_confirmarClick();
    void Montar_SQL_Titulo();
    void Atualiza_Dados();
    // A click on a title-list column header sorts the list by that column.
    void OrdenarTitulos(ui::GridColumn* coluna);
    // The condition of the list filter on `coluna` for the operator; the
    // value is bound as :FILTRO, never written into the statement.
    static QString Predicado(const QString& coluna, const QString& operador);
    // Rounds to cents half-up, judged on the third decimal; negatives are cut.
    static core::Decimal Truncar(const core::Decimal& valor);
    // The complement of a goods-return instruction for the current title.
    QString ComplementoDevolucao() const;
    // The instruction code the return kind presets for a species of
    // COBRANCA_ELETRONICA `eletronica`; null when the kind takes none.
    QVariant InstrucaoPreset(bool eletronica) const;
    // The chosen company of the list (0: all).
    int EmpresaEscolhida() const;

private:
    QString BaseSelecao() const;
    QString CondicaoFiltro() const;
    void LigaParametros(db::Query& q) const;
    QString Exclusao() const;
    void PreparaLinha();
    void PreencheLinha(const QString& complemento, const QDate& data, const QString& observacao, bool fixos);
    void AtualizaBotoes();
    void AbreInstrucoes();
    bool especieHabilitada() const;
    // The instructions this showing wrote in return mode (their keys).
    QList<qint64> instrucoesGravadas_;

    QString sqlDevolucao_, sqlDevolucaoOriginal_;
    bool validando_ = false;
};

extern QPointer<TF_Instrucao_Titulo> F_Instrucao_Titulo;

} // namespace zelta
