#pragma once
#include "platform/db/DataSet.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace zelta::db::detail {

struct FilterNode;

// A compiled client-side filter (the grammar is described at DataSet::setFilter).
class FilterExpression {
public:
    // Throws DatabaseError naming the problem for text that is not an expression.
    explicit FilterExpression(const QString& text);
    ~FilterExpression();
    FilterExpression(const FilterExpression&) = delete;
    FilterExpression& operator=(const FilterExpression&) = delete;

    // Whether a row passes; `fieldValue` gives the row's value of a field by name
    // (and throws for an unknown one). A condition that is null (unknown) fails.
    bool matches(const std::function<QVariant(const QString&)>& fieldValue, FilterOptions options) const;

private:
    std::unique_ptr<FilterNode> root_;
};

} // namespace zelta::db::detail
