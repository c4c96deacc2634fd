#pragma once
#include "frame/C_EntryGrid2.h"
#include "invoices/NumeracaoNotaAvulsa.h"
#include "layouts/JanelaNotaAvulsa.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QPointer>
#include <functional>

class QCheckBox;

namespace zelta::ui {
class DataGrid;
struct GridCell;
}

namespace zelta {

class TF_DetailGrid2;
class TF_Nota_Faturada;

// What the save rules of the browser read of the detail window.
struct EstadoDetalheNotaAvulsa {
    // The category's NFE_PRODUTOR_RURAL as the detail applied it.
    int vCategoria = 0;
    bool painelNotaReferenciada = false;
    bool painelCupom = false;
    bool painelPorto = false;
    // The text of the rural-property edit.
    QString propriedadeRural;
    // The keys of the titles the detail lists.
    QVariantList titulos;
};

// What the detail window of a stand-alone note offers the browser: the
// record editor over the list's query, with its controls and menu entries
// switched on or off as a whole.
class IDetalheNotaAvulsa {
public:
    virtual ~IDetalheNotaAvulsa() = default;
    virtual TF_DetailGrid2& editor() = 0;
    virtual void HabilitaControles(bool habilitar) = 0;
    virtual void HabilitaMenus(bool habilitar) = 0;
    // A stock-transfer note: only the number, the observations and the
    // carrier stay editable, and only saving and leaving stay available.
    virtual void HabilitaTransferencia() = 0;
    virtual EstadoDetalheNotaAvulsa EstadoParaGravacao() { return {}; }
    // Reopens the detail's taxation list on `nota`; whether the note has taxation rows.
    virtual bool ReabreTributacao(const QVariant& nota) = 0;
    // A refused save points at the edit of `campo` (on the first tab when asked).
    virtual void FocaCampo(const QString& campo, bool primeiraAba) {
        Q_UNUSED(campo);
        Q_UNUSED(primeiraAba);
    }
};
// The detail window's unit registers how it is created (owned by the browser).
using TCriadorDetalheNotaAvulsa = std::function<IDetalheNotaAvulsa*(QWidget* owner)>;
TCriadorDetalheNotaAvulsa RegistraDetalheNotaAvulsa(TCriadorDetalheNotaAvulsa criador);
bool DetalheNotaAvulsaInstalado();

// "Nota Fiscal de Saída Manual": the stand-alone outgoing invoices (ORIGEM "M")
// of one company and period, in the situations the boxes choose. From it the
// clerk opens a note's detail, deletes notes and hands notes to the
// fiscal-document manager.
class TF_Nota_Avulsa : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Avulsa(QWidget* owner = nullptr);
    ~TF_Nota_Avulsa() override;

    db::Query Q_Nota_Saida;
    db::UpdateSQL Upd_Nota_Saida;
    db::DataSource DS_Nota_Saida;
    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    db::Query SP_DESCRICAO_SITUACAO_TELAS;
    // What the service-invoice layout prints from, opened by its caller:
    // the manual invoices under ZELTA.CLAUSULA_IN key 3 (the rural property's
    // address and producer registration when the invoice names one), an
    // invoice's service rows in entry order, and its distinct ISS rows.
    db::Query Q_NotaSaida;
    db::Query Q_Itens;
    db::Query Q_Tributacao;

    ui::DBLookupComboBox* combo_empresas = nullptr;
    ui::DateEdit* DataInicial = nullptr;
    ui::DateEdit* DataFinal = nullptr;
    QCheckBox *CkbAbertas = nullptr, *CkbDivergentes = nullptr, *CkbEmEmissao = nullptr, *CkbEmitidas = nullptr,
              *CkbCanceladas = nullptr, *CkbDenegadas = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton* b_eDoc = nullptr;
    ui::SpeedButton* b_imprime_duplicata = nullptr;
    // The sanitary certificate or transit guide of the current note.
    ui::SpeedButton* b_certificado = nullptr;
    // The current note's cancellation (the dialog, or the fiscal-document manager's word).
    ui::SpeedButton* b_cancela = nullptr;
    // The current note's bank slips.
    ui::SpeedButton* b_imprime_boleto = nullptr;
    ui::MenuItem* Localiza1 = nullptr;
    ui::MenuItem* eDoc1 = nullptr;

    int utiliza_nfe = 0;
    int tipo_ambiente = 0;
    int tipo_emissor = 0;
    double Incide_ISS = 0;
    QString sql_q_nota_saida;
    // The detail window, created with the browser once its unit is installed.
    IDetalheNotaAvulsa* F_Nota_Avulsa_Detalhe = nullptr;
    // The billed-invoices window that carries the trade-bill layouts' data
    // (owned by this window); the layouts receive the address of this field.
    TF_Nota_Faturada* F_Nota_Faturada = nullptr;
    // The printer dialog the stand-alone layouts that ask for a printer show
    // while this window is open; the window itself prints nothing with it.
    ui::PrintDialog PrintDialog1;
    // The rural property some stand-alone layouts print in place of the
    // customer's address; nothing in the window sets it, so it stays 0.
    double id_propriedade = 0;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;

    void Q_Nota_SaidaBeforeOpen(db::DataSet& dataSet);
    void Q_Nota_SaidaAfterOpen(db::DataSet& dataSet);
    void Q_Nota_SaidaAfterScroll(db::DataSet& dataSet);
    void Q_Nota_SaidaBeforeDelete(db::DataSet& dataSet);
    // The defaults of a new note.
    void Q_Nota_SaidaAfterInsert(db::DataSet& dataSet);
    // The checks before a note is stored, in the system's order; a refusal
    // shows its message and aborts the post. A new note takes its number
    // again here, under the exclusive lock of the note tables that lasts
    // until the save's transaction ends.
    void Q_Nota_SaidaBeforePost(db::DataSet& dataSet);

    // Species, series and number of the current row from its category (a
    // category without fiscal validity, or the others); a refusal shows its
    // message and aborts.
    void ValidarCategoria_SemValidacao();
    void ValidarCategoria_ComValidacao();
    // The number the row was last given and how, for the save to take again.
    std::optional<notaavulsa::Numeracao> numeracao;
    // The company as the numbering tests it.
    notaavulsa::EmpresaNumeracao EmpresaParaNumeracao();
    void DBGrid1DrawColumnCell(ui::GridCell& cell);

    void B_LocalizaClick(QObject* sender);
    void B_NovoClick(QObject* sender);
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void B_FiltroClick(QObject* sender) override;
    void b_eDocClick(QObject* sender);
    // The current note's trade bills through the layout named in
    // imprime_duplicata, with F_Nota_Faturada as its print context (the
    // note under key 0 and in clausula_in); an empty or unknown name says so.
    void b_imprime_duplicataClick(QObject* sender);

    // Operations no control of the window calls.
    void b_cancelaClick(QObject* sender);
    void SpeedButton1Click(QObject* sender);
    void b_imprime_boletoClick(QObject* sender);

    // The company chosen in the company box.
    int EmpresaEscolhida() const;
    // The category of the current note transmits its NF-e outside the system.
    bool NFeTrasmitidaForaSistema();

private:
    void MontaTela();
    // The list's insert and modify statements and its save events.
    void PreparaGravacao();
    void ReabreMantendoLinha();
    bool DetalheDisponivel();

    std::unique_ptr<TF_DetailGrid2> editorExclusao_;

    // What the stand-alone layouts reach of this window, registered while it exists.
    class ParaLayouts : public layouts::JanelaNotaAvulsa {
    public:
        explicit ParaLayouts(TF_Nota_Avulsa& janela) : janela_(janela) {}
        bool ExecutaPrintDialog1() override { return janela_.PrintDialog1.execute(); }
        double IdPropriedade() const override { return janela_.id_propriedade; }

    private:
        TF_Nota_Avulsa& janela_;
    } paraLayouts_{*this};
};

// Creates the browser and shows it: modally (then freed) behind the check of
// the server's clock, or modelessly.
void ExecutaNotaAvulsa(bool modal);

extern QPointer<TF_Nota_Avulsa> F_Nota_Avulsa;

} // namespace zelta
