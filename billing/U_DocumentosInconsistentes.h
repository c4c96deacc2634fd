#pragma once
#include "frame/C_Consult_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLabel;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// The documents behind a status panel of the billing day: the company's
// outgoing invoices of billing whose optional criteria (named blocks of the
// query) the panel switched on, with the list's totals. Its search marks the
// listed loads for the billing window and shows them there.
class TF_DocumentosInconsistentes : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_DocumentosInconsistentes(QWidget* owner = nullptr);

    db::Query Q_DocumentosInconsistentes;
    db::DataSource DS_DocumentosInconsistentes;
    ui::DataGrid* grdDocumentos = nullptr;
    QLabel *lblNotasFiscais = nullptr, *lblNotasImpressas = nullptr;

    // The names of the query's twelve optional blocks.
    static const QStringList& Blocos();

    // Key 99 gets the listed loads; the billing window shows every class of
    // load over the documents' dates; the list closes.
    void B_LocalizaClick(QObject* sender) override;
    void Q_DocumentosInconsistentesAfterOpen(db::DataSet& dataSet);
};

} // namespace zelta
