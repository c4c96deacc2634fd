#pragma once
#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

namespace zelta::test {

// The modal runner of tests: each modal show hands the shown form to the next
// queued action, which plays the clerk (fills fields, clicks buttons, reads
// labels) and closes it; the runner then returns the form's modal result.
// A modal form nobody expected, or one an action left open, fails the test;
// actions never used fail it when the runner goes away. Actions may open
// further modal forms: those take the next actions (nested modals).
class TestModalRunner : public ui::ModalRunner {
public:
    using Action = std::function<void(QDialog& form)>;

    TestModalRunner();
    ~TestModalRunner() override;
    TestModalRunner(const TestModalRunner&) = delete;
    TestModalRunner& operator=(const TestModalRunner&) = delete;

    // The next modal form must be named `name`: its objectName, its class name
    // (without namespace) or its caption.
    void expect(const QString& name, Action action);
    // The next modal form must be of class F.
    template <class F>
    void expectForm(std::function<void(F&)> action) {
        queue_.push_back({QString(), [action](QDialog& d) {
                              if (auto* f = dynamic_cast<F*>(&d)) action(*f);
                          },
                          [](QDialog& d) { return dynamic_cast<F*>(&d) != nullptr; }});
    }

    // Names of the forms shown modally so far, in order.
    const QStringList& shown() const { return shown_; }
    int pending() const { return int(queue_.size()); }
    void verify();

    int run(QDialog& dialog) override;

private:
    struct Entry {
        QString name;
        Action action;
        std::function<bool(QDialog&)> accepts;
    };
    std::deque<Entry> queue_;
    QStringList shown_;
    ui::ModalRunner* former_;
};

// Names a form for messages: class name, object name and caption.
QString describeForm(const QDialog& form);

} // namespace zelta::test
