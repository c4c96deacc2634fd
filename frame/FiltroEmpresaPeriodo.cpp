#include "frame/FiltroEmpresaPeriodo.h"

#include "platform/ui/DataControls.h"

#include <QGridLayout>
#include <QLabel>

namespace zelta {

ui::DBLookupComboBox* ComboEmpresas(const QString& nome, db::DataSource& empresas, QWidget* pai, int largura) {
    auto* combo = new ui::DBLookupComboBox(nome, pai);
    combo->keyField = QStringLiteral("CODIGO_EMPRESA");
    combo->listField = QStringLiteral("RAZAO_SOCIAL");
    combo->setListSource(&empresas);
    combo->setMinimumWidth(largura);
    return combo;
}

double EmpresaDoCombo(const ui::DBLookupComboBox& combo) {
    const QVariant chave = combo.keyValue();
    return chave.isNull() ? 0 : chave.toDouble();
}

DatasPeriodo CriaDatasPeriodo(const QString& inicial, const QString& final, QWidget* pai) {
    return {new ui::DateEdit(inicial, pai), new ui::DateEdit(final, pai)};
}

void PoeEmpresaPeriodo(QGridLayout& grade, ui::DBLookupComboBox* empresa, QWidget* tituloPeriodo,
                       const DatasPeriodo& periodo) {
    grade.addWidget(new QLabel(QStringLiteral("Empresa"), empresa->parentWidget()), 0, 0);
    grade.addWidget(empresa, 1, 0);
    grade.addWidget(tituloPeriodo, 0, 1, 1, 2);
    grade.addWidget(periodo.inicial, 1, 1);
    grade.addWidget(periodo.final, 1, 2);
}

} // namespace zelta
