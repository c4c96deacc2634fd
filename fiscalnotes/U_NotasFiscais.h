#pragma once
#include "fiscalnotes/U_JanelasNotasFiscais.h"
#include "frame/C_EntryGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QDateTime>
#include <QPointer>
#include <functional>

namespace zelta {

// "Notas Fiscais": the outgoing notes of one company issued in a period, in
// the situations ticked, coloured by situation as the server says. From the
// current note it opens the note's detail form, the fiscal-document manager,
// the correction letters, the fiscal events and the change history. The
// browser itself writes nothing but the situation letters under key 0 of
// ZELTA.CLAUSULA_IN before each open of its list.
//
// The detail, correction-letter and events windows come from their units'
// registrations (U_JanelasNotasFiscais); a button whose window is not
// registered stays disabled.
class TF_NotasFiscais : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_NotasFiscais(QWidget* owner = nullptr);
    ~TF_NotasFiscais() override;

    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    db::Query SP_DESCRICAO_SITUACAO_TELAS;
    ui::DBLookupComboBox* combo_empresas = nullptr;
    ui::DateEdit* ZozazoDateTimeEdit1 = nullptr;
    ui::DateEdit* ZozazoDateTimeEdit2 = nullptr;
    QCheckBox* CkbEmEmissao = nullptr;
    QCheckBox* CkbEmitidas = nullptr;
    QCheckBox* CkbCanceladas = nullptr;
    QCheckBox* CkbDenegadas = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton* Btn_Edoc = nullptr;
    ui::SpeedButton* btnCartaCorrecao = nullptr;
    ui::SpeedButton* btnHistorico = nullptr;
    ui::SpeedButton* btnEventos = nullptr;

    // The note detail form, kept while the browser lives (null while its unit is not part of the library).
    QPointer<QWidget> F_NotasFiscaisDetalhe;

    // The chosen company (Q_Empresa's current row).
    double EmpresaSelecionada() const;

    void FormShow(QObject* sender) override;
    void FormDestroy(QObject* sender) override;
    void B_LocalizaClick(QObject* sender) override;
    void B_AlteraClick(QObject* sender) override;
    void MainTableAfterOpen(db::DataSet& dataSet) override;
    virtual void MainTableBeforeOpen(db::DataSet& dataSet);
    virtual void MainTableAfterScroll(db::DataSet& dataSet);
    virtual void DBGrid1DrawColumnCell(ui::GridCell& cell);
    virtual void ZozazoDateTimeEdit2Exit(QObject* sender);
    virtual void Btn_EdocClick(QObject* sender);
    virtual void btnCartaCorrecaoClick(QObject* sender);
    virtual void btnEventosClick(QObject* sender);
    virtual void btnHistoricoClick(QObject* sender);

private:
    // Enables the buttons whose windows exist and which have a note to act on.
    void AtivaBotoesJanelas();
    IDetalheNotaFiscal* detalhe_ = nullptr;
};

extern QPointer<TF_NotasFiscais> F_NotasFiscais;

// The work of the export Ex_F_NotasFiscais: a new browser as an application
// form, shown modally or not (ShowLibraryForm). `relogioLocal` stands in for
// the local clock.
void ExecutaNotasFiscais(bool modal);
void ExecutaNotasFiscais(bool modal, const std::function<QDateTime()>& relogioLocal);

} // namespace zelta
