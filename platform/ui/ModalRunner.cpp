#include "platform/ui/ModalRunner.h"

namespace zelta::ui {

namespace {

ModalRunner*& installedRunner() {
    static ModalRunner* runner = nullptr;
    return runner;
}

} // namespace

ModalRunner::~ModalRunner() = default;

ModalRunner* ModalRunner::install(ModalRunner* runner) {
    ModalRunner* former = installedRunner();
    installedRunner() = runner;
    return former;
}

ModalRunner& ModalRunner::current() {
    if (ModalRunner* runner = installedRunner()) return *runner;
    static ExecModalRunner execRunner;
    return execRunner;
}

int ExecModalRunner::run(QDialog& dialog) { return dialog.exec(); }

} // namespace zelta::ui
