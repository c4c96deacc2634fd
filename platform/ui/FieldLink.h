#pragma once
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/SourceBinding.h"

#include <QString>
#include <functional>

class QWidget;

namespace zelta::ui {

// The link of one data-aware control to one field: tells the control when to
// show the field again, when it may edit, and asks it for its pending text
// when the dataset posts.
class FieldLink : public db::DataLink {
public:
    explicit FieldLink(QWidget* control);
    ~FieldLink() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return binding_.source(); }
    bool autoEdit() const { return binding_.source() && binding_.source()->autoEdit(); }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }
    // The bound field (nullptr when unbound, closed or unknown).
    db::Field* field() const;

    // The control shows the field's current value.
    std::function<void()> onRead;
    // The control writes its pending text into the field (may throw).
    std::function<void()> onWrite;
    // Whether the user may change the value now.
    std::function<void(bool editable)> onEditable;

    bool editing() const;
    // Whether the field could be changed: open dataset that can be modified,
    // field not read-only, control not read-only.
    bool canModify() const;
    void setReadOnly(bool readOnly);
    bool readOnly() const { return readOnly_; }

    // Called when the user changes the control: enters edit state (when the
    // data source auto-edits) and marks the text pending. False when the
    // change must be refused (the control then shows the field again); a
    // failing edit goes to the exception hook.
    bool userChanged();
    bool modified() const { return modified_; }
    // Writes the pending text, if any (leaving the control; the dataset's post).
    void commit();
    // Shows the field again and drops the pending text.
    void reset();

    void activeChanged() override { refresh(); }
    void dataSetChanged() override { refresh(); }
    void layoutChanged() override { refresh(); }
    void scrolled(int) override { refresh(); }
    void recordChanged(db::Field* field) override;
    void stateChanged() override { refresh(); }
    void updateData() override { commit(); }

private:
    void refresh();

    QWidget* control_;
    SourceBinding binding_;
    QString fieldName_;
    bool readOnly_ = false;
    bool modified_ = false;
    bool writing_ = false;
};

} // namespace zelta::ui
