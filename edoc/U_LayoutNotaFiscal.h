#pragma once
#include "frame/C_EntryGrid5.h"

#include <QPointer>
#include <QSizeF>
#include <QString>

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_LayoutNotaFiscalDetalhe;

// "Layout Nota Fiscal": the templates the paper invoices print through
// (ZELTA_FIS.LAYOUT_NOTA_FISCAL), listed by code and description; new,
// alter and delete go through the record editor, whose designer writes the
// template itself.
class TF_LayoutNotaFiscal : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LayoutNotaFiscal(QWidget* owner = nullptr);
    ~TF_LayoutNotaFiscal() override;

    ui::DataGrid* DBGrid1 = nullptr;
    // The record editor, created with the list and freed with it.
    QPointer<TF_LayoutNotaFiscalDetalhe> F_LayoutNotaFiscalDetalhe;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void B_NovoClick();
    void B_AlteraClick(QObject* sender) override;
    void B_ExcluiClick(QObject* sender) override;
    void MainTableAfterInsert(db::DataSet& dataSet);

    // The paper form of the default printer: replaces the form of that name
    // by one of the given size (centimetres), which the invoice layouts then
    // print on. Raises for a form without name or size.
    static void SetCustomForm(const QString& nome, double largura, double altura);
    // The size of the named form in millimetres; empty when none was set.
    static QSizeF formulario(const QString& nome);
};

} // namespace zelta
