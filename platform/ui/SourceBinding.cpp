#include "platform/ui/SourceBinding.h"

namespace zelta::ui {

SourceBinding::SourceBinding(db::DataLink& link, std::function<void()> replaced)
    : link_(link), replaced_(std::move(replaced)) {}

SourceBinding::~SourceBinding() {
    if (source_) source_->removeClient(this);
}

void SourceBinding::bind(db::DataSource* source) {
    if (source != source_) {
        if (source_) source_->removeClient(this);
        source_ = source;
        if (source_) source_->addClient(this);
    }
    follow();
}

void SourceBinding::dataSourceReplaced(db::DataSource& source) {
    if (&source == source_) follow();
}

void SourceBinding::dataSourceDestroyed(db::DataSource& source) {
    if (&source != source_) return;
    source_ = nullptr;
    follow();
}

void SourceBinding::follow() {
    link_.setDataSet(source_ ? source_->dataSet() : nullptr);
    if (replaced_) replaced_();
}

} // namespace zelta::ui
