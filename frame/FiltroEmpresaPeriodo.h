#pragma once
// The company-plus-period filter of the list windows: the company choice over
// the window's list of companies and the two dates of the period, named as
// each window names its controls.
#include <QString>

class QGridLayout;
class QWidget;

namespace zelta {

namespace db {
class DataSource;
}
namespace ui {
class DBLookupComboBox;
class DateEdit;
} // namespace ui

// The company choice: the list's CODIGO_EMPRESA is the key, its RAZAO_SOCIAL
// what the clerk reads.
ui::DBLookupComboBox* ComboEmpresas(const QString& nome, db::DataSource& empresas, QWidget* pai, int largura = 320);

// The company chosen in the combo; 0 when none is ("<Todas>").
double EmpresaDoCombo(const ui::DBLookupComboBox& combo);

// The period's first and last day.
struct DatasPeriodo {
    ui::DateEdit* inicial = nullptr;
    ui::DateEdit* final = nullptr;
};
DatasPeriodo CriaDatasPeriodo(const QString& inicial, const QString& final, QWidget* pai);

// Lays the strip on a grid from its first column: the captions on the first
// row, the controls on the second; the company under "Empresa", the two dates
// under `tituloPeriodo` (a caption, or a box that switches the period on).
void PoeEmpresaPeriodo(QGridLayout& grade, ui::DBLookupComboBox* empresa, QWidget* tituloPeriodo,
                       const DatasPeriodo& periodo);

} // namespace zelta
