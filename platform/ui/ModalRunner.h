#pragma once
#include <QDialog>

namespace zelta::ui {

// Every modal show goes through the installed runner. Real runs run the
// dialog's own event loop; tests install a runner that hands the shown form
// to the test and returns the modal result once the form has closed.
class ModalRunner {
public:
    virtual ~ModalRunner();
    // Shows `dialog` modally and returns its modal result.
    virtual int run(QDialog& dialog) = 0;

    // Installs a runner (nullptr: the exec() runner); returns the former one.
    static ModalRunner* install(ModalRunner* runner);
    static ModalRunner& current();
};

// The runner of real runs.
class ExecModalRunner : public ModalRunner {
public:
    int run(QDialog& dialog) override;
};

} // namespace zelta::ui
