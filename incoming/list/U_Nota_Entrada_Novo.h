#pragma once
#include "frame/C_EntryGrid2.h"
#include "incoming/list/U_BuscaNFOrigem.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QTextEdit>
#include <functional>

namespace zelta {

class TF_Nota_Entrada_Detalhe_Novo;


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

    TF_Nota_Entrada_Detalhe_Novo* detalhe() const { return detalhe_; }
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
    TF_Nota_Entrada_Detalhe_Novo* detalhe_ = nullptr;
};

extern QPointer<TF_Nota_Entrada_Novo> F_Nota_Entrada_Novo;
// Set while an invoice generated from a supplier's XML is being saved.
extern bool vGravandoNotaImportada;

// The work of the export Ex_F_Nota_Entrada_Novo.
void ExecutaNotaEntradaNovo(bool modal);
void ExecutaNotaEntradaNovo(bool modal, const std::function<QDateTime()>& relogioLocal);

} // namespace zelta
