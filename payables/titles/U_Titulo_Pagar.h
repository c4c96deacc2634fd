#pragma once
#include "frame/C_EntryGrid2.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QDate>
#include <QImage>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace zelta::ui {
class DataGrid;
class SpeedButton;
}
namespace zelta::print {
class Report;
}

namespace zelta {

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

// "Título a Pagar": the browse list of payable titles and the owner of the
// payable-title record. Other windows create it without showing it, set its
// parameters and public fields, insert into or edit Q_TituloPagar and show
// the detail form it owns. Every handler of Q_TituloPagar runs whatever
// window inserts, edits or posts the row.
class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar() override;

    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    db::Query Q_TituloPagar;
    db::UpdateSQL UpdateSQL1;
    db::DataSource DS_TituloPagar;
    db::Query Q_BloqueiaAlteracaoTitulo;
    db::Query Q_Ocorrencias;
    db::Query Q_ValidaEmpresa;

    QComboBox* Combo_Empresa = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton *RadioMaiuscula = nullptr, *RadioMinuscula = nullptr, *RadioIdentico = nullptr;
    ui::SpeedButton* B_Pesquisa = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton* B_Recibo = nullptr;

    // The detail form, owned by the list.
    QPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;
    // The receipts' payment-date dialog, owned by the list.
    QPointer<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;

    // Public state other windows and the detail form read or set.
    QString Log_Zelta;
    bool v_atualiza_modalidade = false;
    QString sql_titulo_pagar;
    bool titulo = false;
    bool v_CadastroContrato = false;
    bool vCapitalGiro = false;
    QString v_origem;
    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0, v_ClienteDevolucao = 0;
    core::Decimal v_ValorDevolucao, v_ValorContrato;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void Combo_EmpresaCloseUp();
    void ComboBox1Change();
    void CheckBox2Click();
    void CheckBox4Click();
    void B_PesquisaClick();
    void B_NovoClick();
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void B_ReciboClick();
    // The title's latest payment of a paying settlement kind ("B", "C" or
    // "D"), of its own or of its invoice; invalid when none.
    QDate UltimoPagamentoRecibo(const QVariant& chave);
    // The listing of the titles shown, previewed.
    void B_PrintClick(QObject* sender) override;
    // Lays out that listing (the rows are the caller's to attach).
    void MontaRelatorio(print::Report& relatorio);

    // Handlers of the payable-title record.
    void Q_TituloPagarBeforeOpen(db::DataSet& DataSet);
    void Q_TituloPagarAfterOpen(db::DataSet& DataSet);
    void Q_TituloPagarAfterInsert(db::DataSet& DataSet);
    void Q_TituloPagarAfterEdit(db::DataSet& DataSet);
    void Q_TituloPagarBeforePost(db::DataSet& DataSet);
    void Q_TituloPagarAfterPost(db::DataSet& DataSet);
    void Q_TituloPagarBeforeDelete(db::DataSet& DataSet);

    // Switches "=" of the search block `marcador` to the quick search's operator.
    void AjustaOperadorFiltro(const QString& marcador);
    // True when the user sees only the titles he created.
    bool SomenteTitulosDoUsuario();
    // A new manual title under an emission window may have its emission date edited.
    bool habilitarDataEmissao(db::DataSet& DataSet);
    // The manual-title emission window in days (0: no check).
    int DiasEmissaoTituloAvulso();
    // The emission date lies inside the window (the date edit then locks).
    bool ValidaDataEmissao(db::DataSet& DataSet);
    void AjustaTipoDesconto();
    // Writes `Log` to the audit log when the audit switch reads 0, then empties it.
    void Registra_Log_Zelta(QString& Log, const QString& Action, const QString& Form);

    // The audit texts of an alteration and of a deletion of the current title.
    QString TextoLogAlteracao();
    QString TextoLogExclusao();

private:
    void MontaTela();
    void DefineParametrosBusca(int empresa);
    void AplicaBuscaRapida();
    int EmpresaEscolhida() const;
    int retornoPagforUltimaBusca_ = 0;
    QImage logotipo_;
    bool logotipoLido_ = false;
};

// The list held by the window that created it (the detail form works with it).
extern QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

} // namespace zelta
