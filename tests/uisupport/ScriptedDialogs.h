#pragma once
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zelta::test {

// Dialogs of a test: every dialog the code shows must have been expected, in
// order, with the answer to give. An unexpected dialog fails the test with
// its text; expectations left over fail it when the object goes away.
//
//   ScriptedDialogs dialogs;
//   dialogs.expect("Deseja excluir registro?", ui::mrYes);
//   dialogs.expectMatch("^Atenção!.*cliente", ui::mrOk).type(ui::mtWarning);
class ScriptedDialogs : public ui::DialogProvider {
public:
    class Expectation {
    public:
        // Also checks the kind of dialog, its message type or its buttons.
        Expectation& kind(ui::DialogKind kind);
        Expectation& type(ui::MsgDlgType type);
        Expectation& buttons(ui::MsgDlgButtons buttons);
        // Answers of input, file and check-box dialogs.
        Expectation& value(const QString& value);
        Expectation& files(const QStringList& files);
        Expectation& checked(bool checked);
        Expectation& printer(const QString& name, int copies = 1);
        // Runs while the dialog is up, before it is answered (what another
        // clerk does while this one reads the question).
        Expectation& meanwhile(std::function<void()> action);

    private:
        friend class ScriptedDialogs;
        QString describe() const;
        bool matches(const ui::DialogRequest& request) const;

        QString text_;
        std::optional<QRegularExpression> pattern_;
        bool messageKinds_ = true;
        std::optional<ui::DialogKind> kind_;
        std::optional<ui::MsgDlgType> type_;
        std::optional<ui::MsgDlgButtons> buttons_;
        std::optional<bool> checked_;
        ui::DialogAnswer answer_;
        std::function<void()> meanwhile_;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // A message (messageDlg, messageBox, showMessage) with exactly this text.
    Expectation& expect(const QString& text, int result = ui::mrOk);
    // A message whose text matches a regular expression.
    Expectation& expectMatch(const QString& pattern, int result = ui::mrOk);
    // An input query with this prompt: typed text, or cancelled when `value` is nullopt.
    Expectation& expectInput(const QString& prompt, const std::optional<QString>& value);
    // A file, folder, print or print-setup dialog (any title); nullopt cancels.
    Expectation& expectDialog(ui::DialogKind kind, const std::optional<QString>& value);

    // A message matching `pattern` answered with `result` whenever it comes
    // and the next expectation is not for it: a question a fixture's every
    // document raises. Counted in standingAnswers(), not listed in shown().
    void answerAlways(const QString& pattern, int result);
    int standingAnswers() const { return standingAnswers_; }
    // Every dialog shown so far, in order.
    const QList<ui::DialogRequest>& shown() const { return shown_; }
    QStringList shownTexts() const;
    int pending() const { return int(expected_.size()); }
    // Fails the test for each expectation not met yet, and forgets them.
    void verify();

    ui::DialogAnswer show(const ui::DialogRequest& request) override;

private:
    Expectation& add(Expectation e);

    std::deque<Expectation> expected_;
    std::vector<std::pair<QRegularExpression, int>> standing_;
    int standingAnswers_ = 0;
    QList<ui::DialogRequest> shown_;
    ui::DialogProvider* former_;
};

} // namespace zelta::test
