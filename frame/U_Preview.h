#pragma once
#include "platform/print/Report.h"

#include <QWidget>

namespace zelta {

// The report preview: the caller creates it, runs Execute and frees it. The
// pages are shown modally in the print layer's viewer (paging, zoom, print
// and save as PDF); its print button asks for the printer first.
class TF_Preview {
public:
    explicit TF_Preview(QWidget* owner = nullptr) : owner_(owner) {}

    void Execute(print::Report& Report);

private:
    QWidget* owner_;
};

} // namespace zelta
