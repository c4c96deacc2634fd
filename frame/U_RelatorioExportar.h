#pragma once
#include "frame/C_Consult_Form5.h"
#include "platform/ui/Dialogs.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace zelta::db {
class Query;
}
namespace zelta::print {
class Report;
}

namespace zelta {

class TF_Print_Form5;

// The export dialog ("Exportar"): the user picks a file and a format and
// "&Salvar" writes the query's rows as a workbook or CSV text, or the report
// as a PDF file, through a print-option window of its own.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* owner = nullptr);
    ~TF_RelatorioExportar() override;

    db::Query* Q_Registro = nullptr;
    print::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    QLineEdit* caminho = nullptr;
    ui::SpeedButton* b_arquivo = nullptr;
    QComboBox* cxComboFormaExportar = nullptr;
    ui::SaveDialog SaveDialog1;

    void FormShow(QObject* sender) override;
    void b_arquivoClick(QObject* sender);
    void B_LocalizaClick(QObject* sender) override;

private:
    std::unique_ptr<TF_Print_Form5> F_Print_Form5;
};

} // namespace zelta
