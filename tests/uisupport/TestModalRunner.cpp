#include "tests/uisupport/TestModalRunner.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <gtest/gtest.h>

namespace zelta::test {

namespace {

// The C++ class of the form, so classes without Q_OBJECT are named too.
QString className(const QDialog& form) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(form).name());
    std::free(demangled);
    const int colon = name.lastIndexOf(QLatin1Char(':'));
    return colon >= 0 ? name.mid(colon + 1) : name;
}

bool nameMatches(const QDialog& form, const QString& name) {
    return form.objectName() == name || className(form) == name || form.windowTitle() == name;
}

// Closes a form a test left open, whatever its close handlers say.
void forceClose(QDialog& form) {
    if (auto* f = qobject_cast<ui::Form*>(&form)) {
        f->setModalResult(ui::mrCancel);
        if (!f->isVisible()) return;
        // Its close query refused: take it down without asking again.
        auto query = std::move(f->onCloseQuery);
        f->onCloseQuery = nullptr;
        f->close();
        f->onCloseQuery = std::move(query);
    }
    if (form.isVisible()) form.done(QDialog::Rejected);
    if (form.isVisible()) form.hide();
}

} // namespace

QString describeForm(const QDialog& form) {
    return QStringLiteral("%1 \"%2\" (caption \"%3\")").arg(className(form), form.objectName(), form.windowTitle());
}

TestModalRunner::TestModalRunner() : former_(ui::ModalRunner::install(this)) {}

TestModalRunner::~TestModalRunner() {
    ui::ModalRunner::install(former_);
    verify();
}

void TestModalRunner::expect(const QString& name, Action action) {
    queue_.push_back({name, std::move(action), [name](QDialog& d) { return nameMatches(d, name); }});
}

void TestModalRunner::verify() {
    for (const Entry& e : queue_)
        ADD_FAILURE() << "expected modal form never shown: "
                      << (e.name.isEmpty() ? std::string("(by class)") : e.name.toStdString());
    queue_.clear();
}

int TestModalRunner::run(QDialog& dialog) {
    shown_ << describeForm(dialog);
    if (queue_.empty() || !queue_.front().accepts(dialog)) {
        // What the form says (an error window's message, say) tells why it came.
        QStringList textos;
        for (const QLabel* l : dialog.findChildren<QLabel*>())
            if (!l->text().trimmed().isEmpty()) textos << l->text().trimmed();
        for (const QPlainTextEdit* e : dialog.findChildren<QPlainTextEdit*>())
            if (!e->toPlainText().trimmed().isEmpty()) textos << e->toPlainText().trimmed();
        ADD_FAILURE() << "unexpected modal form: " << describeForm(dialog).toStdString() << " saying \""
                      << textos.join(QStringLiteral(" | ")).left(800).toStdString() << "\""
                      << (queue_.empty() ? std::string(" (none expected)")
                                         : " (next expected: " + queue_.front().name.toStdString() + ")");
        return QDialog::Rejected;
    }
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QPointer<QDialog> alive(&dialog);
    try {
        entry.action(dialog);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "action on " << describeForm(dialog).toStdString() << " threw: " << e.what();
    }
    if (!alive) {
        ADD_FAILURE() << "a modal form was deleted while shown";
        return QDialog::Rejected;
    }
    if (dialog.isVisible()) {
        ADD_FAILURE() << "modal form " << describeForm(dialog).toStdString() << " still open after the test's action";
        forceClose(dialog);
    }
    return dialog.result();
}

} // namespace zelta::test
