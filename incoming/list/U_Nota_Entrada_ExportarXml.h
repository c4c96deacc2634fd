#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"

#include <QLabel>

namespace zelta {

// "Exportar XML": the incoming notes of a company and entry period whose
// supplier XML is stored; the ticked ones are written as files under the
// company's base folder (caminho_base / CNPJ / year-month / NF<key>.xml),
// never over an existing file. The list window creates it, sets the period
// and legend colours, calls AtualizaDados and shows it modally.
class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_ExportarXml(QWidget* owner = nullptr);

    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    db::Query Q_Nota_Entrada;
    db::DataSource DS_Nota_Entrada;
    ui::DBLookupComboBox* Combo_Empresa = nullptr;
    QLabel* lbCaminho = nullptr;
    ui::DateEdit* DataInicialEd = nullptr;
    ui::DateEdit* DataFinalEd = nullptr;
    ui::DataGrid* view_NotasEntrada = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    QLabel* lbLegendaAbertas = nullptr;
    QLabel* lbLegendaAdvertencias = nullptr;
    QLabel* lbLegendaDivergentes = nullptr;
    QLabel* lbLegendaCanceladas = nullptr;
    QLabel* lbLegendaDenegadas = nullptr;
    QLabel* lbLegendaFechadas = nullptr;

    // Reloads the companies (on the list window's company) and the notes.
    void AtualizaDados();
    // "&Exportar".
    void B_GravaClick(QObject* sender) override;
    void MarcarTodasNotas(int valor);
    void InverterSelecaoNotas();
    int QuantidadeNotasSelecionadas();
    void view_NotasEntradaCustomDrawCell(ui::GridCell& cell);

private:
    void AbreNotas(const QVariant& empresa);
};

// The file a note's XML is exported to: base / cnpj / yyyy-MM / "NF" + key + ".xml",
// joined with the platform's separators. Empty when the key is not 44 digits
// or the CNPJ is not digits only, so that nothing is written outside the base.
QString CaminhoExportacaoXml(const QString& base, const QString& cnpj, const QDate& entrada, const QString& chave);

} // namespace zelta
