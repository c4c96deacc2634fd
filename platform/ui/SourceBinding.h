#pragma once
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"

#include <functional>

namespace zelta::ui {

// Keeps one data link on the dataset of its data source: binding points the
// link at the source's dataset, and again whenever the source is pointed at
// another one, then runs `replaced` so the owner can show it anew. A source
// destroyed first leaves the link on no dataset.
class SourceBinding : public db::DataSourceClient {
public:
    explicit SourceBinding(db::DataLink& link, std::function<void()> replaced = {});
    ~SourceBinding() override;
    SourceBinding(const SourceBinding&) = delete;
    SourceBinding& operator=(const SourceBinding&) = delete;

    void bind(db::DataSource* source);
    db::DataSource* source() const { return source_; }

    void dataSourceReplaced(db::DataSource& source) override;
    void dataSourceDestroyed(db::DataSource& source) override;

private:
    void follow();

    db::DataLink& link_;
    std::function<void()> replaced_;
    db::DataSource* source_ = nullptr;
};

} // namespace zelta::ui
