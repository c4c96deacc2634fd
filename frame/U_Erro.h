#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <exception>
#include <memory>

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// The borderless error form and the application's exception handler: a
// message is shown translated by the server, the untranslated text kept as
// the technical message; accounting-integration errors ("CTB_ONLINE") show
// the accounting inconsistencies instead and clear them.
class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* owner = nullptr);

    QLabel* Image1 = nullptr;   // background
    QLabel* Image2 = nullptr;   // the picture at the top
    QPlainTextEdit* Memo1 = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Copiarinformaestcnicas1 = nullptr;
    ui::MenuItem* Fechar1 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;

    QString sMensagemTecnica;

    void Translate(QObject* sender, const std::exception& e);
    void SpeedButton1Click(QObject* sender);
    void Copiarinformaestcnicas1Click(QObject* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mostraMensagemTraduzida(const QString& mensagem);
    void processaInconsistenciasContabeis();
};

// The library's one error form (created at start-up, freed by LibExit).
extern TF_Erro* F_Erro;

// The accounting inconsistencies the server recorded for the failed posting.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query Q_Inconsistencia;
    db::DataSource DS_Inconsistencia{QStringLiteral("DS_Inconsistencia"), &Q_Inconsistencia};
    ui::DataGrid* cxGrid1 = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;

    print::Report Relatorio;
    std::unique_ptr<print::DataSetPipeline> Q_Relatorio;
    print::ReportItem* pplbEmpresa = nullptr;
    print::ReportItem* pplbPeriodo = nullptr;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void B_ImprimeClick(QObject* sender);
    void RelatorioBeforePrint(print::Report& report);

private:
    void montaGrade();
    void montaRelatorio();
};

} // namespace zelta
