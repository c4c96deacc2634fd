#pragma once
#include "frame/C_JanelaModelo.h"
#include "platform/db/Query.h"
#include "platform/print/Report.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

// The print-option window of the "5" family: "Visualiza" and "Imprime" run
// the derived window's B_VisualizaClick and B_ImprimeClick, never twice at
// once; the base also carries the exports of a query or a report to a
// spreadsheet or a PDF file. Spreadsheets are written by our own writer, so
// no office program is needed.
class TF_Print_Form5 : public JanelaModelo {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* owner = nullptr);

    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Exportar = nullptr;
    ui::SpeedButton* B_Envia = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    ui::PrintDialog PrintDialog1;

    // For derived windows; the base does not use them.
    db::Query* MainTable = nullptr;
    print::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    QString forma_exportar;
    QString caminho;

    // What the derived window does on "Visualiza" and "Imprime".
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    virtual void B_ConfiguraClick(QObject* sender);
    virtual void ToolButton6Click(QObject* sender);
    void FormKeyPress(QObject* sender, QChar& key) override;

    // Shows `Report` in a preview window.
    void Preview(QObject* sender, print::Report& Report);
    // The query's rows into a workbook saved under `caminho`; the first
    // NumeroTotalColunas fields (0: all), columns widened to their texts, each
    // cell a number, a date or text by what its text reads as.
    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    // The query's rows into a workbook, each cell typed by its field; offers to open it.
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    // The report printed into a PDF file.
    void exportar_pdf(print::Report& ppRelatorio, const QString& caminho);
    // The query's rows as ";"-separated UTF-8 text, a title line first.
    void exportar_csv(db::Query& Q_Registro, const QString& caminho);
    // Lets the user choose the file and the format (TF_RelatorioExportar).
    void exportar_relatorio(db::Query* Q_Registro, print::Report* ppRelatorio, int NumeroTotalColunas);

protected:
    // Refuses a click that arrives while the previous one still runs.
    void ExecutaVisualiza(QObject* sender);
    void ExecutaImprime(QObject* sender);

private:
    void Executa(QAbstractButton* botao, void (TF_Print_Form5::*acao)(QObject*));
    bool BotaoClicado = false;
};

// Asks before an existing file is replaced; true when the file may be written.
bool PodeGravarArquivo(const QString& caminho);

// Opens a spreadsheet with the desktop's program for it; when none starts,
// says so in a warning box.
void AbrePlanilha(const QString& caminho);

} // namespace zelta
