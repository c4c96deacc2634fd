#pragma once
#include "frame/C_JanelaModelo.h"

#include <QHash>
#include <QStringList>

namespace zelta::db {
class DataSet;
class Field;
} // namespace zelta::db

namespace zelta {

// How a field takes part in the statements generated for its dataset.
enum TProviderFlag { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = int;

// The base window of the "7" family of record forms: the tool-bar strip with
// its two separators, 615 by 335, centred, with key preview: Enter moves on
// (in a data grid to the next column, wrapping to the first).
//
// The family marks fields for the update statements it generates; the flags
// live in the form, per field, and a field never marked has in-update and
// in-where, as every field starts.
class TCF_Global_Form7 : public JanelaModelo {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* owner = nullptr);

    QFrame* Template_Separator1 = nullptr;

    void FormKeyPress(QObject* sender, QChar& key) override;
    // Each named field of `dataSet` gets `flags` and stops being required;
    // an unknown name fails with the dataset's error.
    void SetFlagField(db::DataSet& dataSet, const QStringList& fields, TProviderFlags flags);
    // The key fields get in-update, in-where and in-key; every other field
    // loses in-where and keeps the rest.
    void SetFlagKey(db::DataSet& dataSet, const QStringList& keys);
    TProviderFlags ProviderFlags(const db::Field& field) const;

private:
    QHash<const db::Field*, TProviderFlags> flags_;
};

} // namespace zelta
