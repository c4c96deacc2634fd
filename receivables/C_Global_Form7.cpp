/*
 * Gives a record window its Enter-key rule and keeps, per field, the flags for generated
 * statements. Both setters write to one hash and ProviderFlags reads it, so their order matters:
 * SetFlagField replaces a field's flags outright, while SetFlagKey builds on those the non-key
 * fields already have.
 */
#include "receivables/C_Global_Form7.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace zelta {

TCF_Global_Form7::TCF_Global_Form7(QWidget* owner) : JanelaModelo(owner, FamiliaJanela::Cinco) {
    setObjectName(QStringLiteral("CF_Global_Form7"));
    setCentered(true);
    setKeyPreview(true);
    resize(615, 335);
    Template_Separator1 = new QFrame(ToolBar1);
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    Template_Separator1->setFixedWidth(8);
    ToolBar1->addWidget(Template_Separator1);
}

void TCF_Global_Form7::FormKeyPress(QObject*, QChar& key) {
    enterKey(key, ui::EnterRule{ui::EnterRule::Memo::NextControl, ui::EnterRule::Grid::NextColumn, true});
}

void TCF_Global_Form7::SetFlagField(db::DataSet& dataSet, const QStringList& fields, TProviderFlags flags) {
    // A name that fails stops the loop, and the fields before it keep their new flags.
    for (const QString& nome : fields) {
        db::Field& f = dataSet.fieldByName(nome);
        flags_[&f] = flags;
        f.setRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(db::DataSet& dataSet, const QStringList& keys) {
    for (db::Field* f : dataSet.fields()) {
        // A key ends at 1 | 2 | 4 = 7; an unmarked other field goes from 3 to 3 & ~2 = 1.
        if (keys.contains(f->fieldName(), Qt::CaseInsensitive))
            flags_[f] = pfInUpdate | pfInWhere | pfInKey;
        else
            flags_[f] = ProviderFlags(*f) & ~pfInWhere;
    }
}

TProviderFlags TCF_Global_Form7::ProviderFlags(const db::Field& field) const {
    return flags_.value(&field, pfInUpdate | pfInWhere);
}

} // namespace zelta
