#pragma once
// Load manifests: the list TF_ManifestoCarga of a company's manifests (the
// freight-bill list creates it, unshown, to start a manifest of its current
// bill) and the editor TF_ManifestoCargaDetalhe ("Manifesto Carga Detalhe"),
// which numbers a new manifest and fills it with the invoices the bill lists.
#include "frame/C_DetailGrid2.h"
#include "frame/C_EntryGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QMap>

namespace zelta::ui {
class DataGrid;
class DBEdit;
class DBMemo;
} // namespace zelta::ui

namespace zelta {

class TF_Fretes_CTRC;

class TF_ManifestoCarga : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_ManifestoCarga(TF_Fretes_CTRC* fretes);

    // Opens the company's manifests of every state.
    void abre(int empresa);
    // New, change and delete through the editor, by the sender.
    void B_AlteraClick(QObject* sender) override;

    // The manifest was started from a freight bill.
    bool frete = false;
    int empresa = 0;
    TF_Fretes_CTRC* fretes = nullptr;

    db::Query Q_ManifestoCarga;
    db::UpdateSQL upd_ManifestoCarga{QStringLiteral("upd_ManifestoCarga")};
    db::DataSource DS_ManifestoCarga{QStringLiteral("DS_ManifestoCarga"), &Q_ManifestoCarga};
    ui::DataGrid* DBGrid1 = nullptr;
};

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_ManifestoCargaDetalhe(TF_ManifestoCarga* lista);

    void FormShow(QObject* sender) override;
    // The bill number left: the bill of the manifest's company, and its invoice list.
    void DBNumEdit2Exit();
    // The company's bills to choose the manifest's bill from.
    void SpeedButton1Click();
    // Saves the manifest and adds the bill's invoices it does not hold yet.
    void SpeedButton2Click();
    // Deletes the current invoice of the manifest.
    void b_ExcluiClick();
    void AbreItens();

    // The invoice numbers last read from the bill.
    QString notas;
    QMap<QString, ui::DBEdit*> campos;
    ui::DBMemo* DBMemo1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *b_Exclui = nullptr;
    db::Query Q_ManifestoCargaItem;
    db::DataSource DS_ManifestoCargaItem{QStringLiteral("DS_ManifestoCargaItem"), &Q_ManifestoCargaItem};

private:
    TF_ManifestoCarga* lista_;
};

} // namespace zelta
