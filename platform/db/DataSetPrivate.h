#pragma once
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/FilterExpression.h"

#include <memory>
#include <vector>

namespace zelta::db {

// One row held by a dataset.
struct DataRow {
    quint64 id = 0;
    int ordinal = -1;           // position in the fetched result; -1 for rows added since
    QVariantList values;        // posted values
    QVariantList original;      // what the database holds (as fetched or last written)
    QVariantList calc;          // calculated and lookup values
    quint64 calcGeneration = 0; // calc is good while equal to the dataset's generation
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 changeSeq = 0;      // order of the pending change, for applying
};

struct DataSet::Impl {
    explicit Impl(DataSet& owner) : self(owner) {}

    DataSet& self;
    QString name;
    State state = State::Inactive;

    std::vector<std::unique_ptr<Field>> owned;   // every field ever made; detached ones have index -1
    QList<Field*> fields;
    int dataCount = 0;
    int calcCount = 0;

    std::vector<std::unique_ptr<DataRow>> rows;  // in order, deleted-but-pending ones included
    std::vector<DataRow*> view;                  // rows that pass the filter, plus a new one being inserted
    int cur = -1;
    bool bof = true;
    bool eof = true;
    quint64 serial = 0;
    quint64 nextRowId = 1;
    quint64 nextChange = 1;
    quint64 calcGeneration = 1;

    DataRow* editRow = nullptr;                  // the row being edited or inserted
    bool editNew = false;
    QVariantList buf;                            // its values while editing
    std::vector<bool> bufBlobModified;
    bool modified = false;

    std::vector<DataRow*> rowStack;              // rows the fields read instead of the current one
    std::vector<DataRow*> computing;             // rows inside onCalcFields
    const Field* pendingField = nullptr;         // the field being validated and its proposed value
    QVariant pendingValue;

    QString filterText;
    std::unique_ptr<detail::FilterExpression> filterExpr;
    bool filtered = false;
    FilterOptions filterOptions;
    QStringList keyFields;

    std::vector<DataLink*> links;
    int disableCount = 0;
    State disableState = State::Inactive;

    DataRow* current() const { return cur >= 0 && cur < int(view.size()) ? view[cur] : nullptr; }
    DataRow* activeRow() const { return rowStack.empty() ? current() : rowStack.back(); }
    QVariantList& valuesOf(DataRow* r) { return r == editRow ? buf : r->values; }
    bool editing() const { return editRow != nullptr; }

    template <class Fn>
    void notify(Fn&& fn) {
        if (disableCount > 0) return;
        const std::vector<DataLink*> copy = links;
        for (DataLink* link : copy) fn(*link);
    }
    void notifyDataSetChanged() {
        ++calcGeneration;
        notify([](DataLink& l) { l.dataSetChanged(); });
    }
    void notifyState() { notify([](DataLink& l) { l.stateChanged(); }); }

    QVariant readField(const Field& field);
    void writeField(Field& field, const QVariant& value);
    void ensureCalc(DataRow* row);
    bool accepts(DataRow* row);
    void rebuildView();
    int indexInView(const DataRow* row) const;
};

// Makes the fields read `row` for a while.
class RowPush {
public:
    RowPush(DataSet::Impl& d, DataRow* row) : d_(d) { d_.rowStack.push_back(row); }
    ~RowPush() { d_.rowStack.pop_back(); }
    RowPush(const RowPush&) = delete;
    RowPush& operator=(const RowPush&) = delete;

private:
    DataSet::Impl& d_;
};

} // namespace zelta::db
