#pragma once
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <cstddef>
#include <functional>

class QWidget;

namespace zelta::ui {

// Connects data-aware controls and grids to a dataset. With autoEdit (the
// default) typing into a control puts the dataset into edit state; without
// it the controls only show the data until code calls edit or insert.
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, QObject* parent, db::DataSet* dataSet = nullptr);

    db::DataSet* dataSet() const { return dataSet_; }
    void setDataSet(db::DataSet* dataSet);

    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

signals:
    void dataSetReplaced();

private:
    db::DataSet* dataSet_;
    bool autoEdit_ = true;
};

// A data source of either kind, as controls, grids and navigators take one:
// our DataSource above, or the window's db::DataSource component. This class
// and SourceBinding are the only code that knows there are two kinds; when the
// component can tell its clients that it was pointed at another dataset, the
// first kind goes and only these two places change.
class DataSourceRef {
public:
    DataSourceRef() = default;
    DataSourceRef(std::nullptr_t) {}
    DataSourceRef(DataSource* source) : ui_(source) {}
    DataSourceRef(db::DataSource* source) : db_(source) {}

    bool isNull() const { return !ui_ && !db_; }
    db::DataSet* dataSet() const;
    bool autoEdit() const;
    QString name() const;
    DataSource* uiSource() const { return ui_.data(); }
    db::DataSource* dbSource() const { return db_; }

    friend bool operator==(const DataSourceRef& a, const DataSourceRef& b) {
        return a.ui_.data() == b.ui_.data() && a.db_ == b.db_;
    }

private:
    QPointer<DataSource> ui_;
    db::DataSource* db_ = nullptr;   // the component must outlive its clients
};

// Keeps one data link on the dataset of its data source: binding points the
// link at the source's dataset, and again whenever the source is pointed at
// another one, then runs `replaced` so the owner can show it anew.
class SourceBinding {
public:
    SourceBinding(QObject* context, db::DataLink& link, std::function<void()> replaced = {});
    ~SourceBinding();
    SourceBinding(const SourceBinding&) = delete;
    SourceBinding& operator=(const SourceBinding&) = delete;

    void bind(const DataSourceRef& source);
    const DataSourceRef& source() const { return source_; }

private:
    void follow();

    QObject* context_;
    db::DataLink& link_;
    std::function<void()> replaced_;
    DataSourceRef source_;
    QMetaObject::Connection connection_;
};

// The link of one data-aware control to one field: tells the control when to
// show the field again, when it may edit, and asks it for its pending text
// when the dataset posts.
class FieldLink : public db::DataLink {
public:
    explicit FieldLink(QWidget* control);
    ~FieldLink() override;

    void setDataSource(const DataSourceRef& source);
    const DataSourceRef& dataSource() const { return binding_.source(); }
    bool autoEdit() const { return binding_.source().autoEdit(); }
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
