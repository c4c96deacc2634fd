#include "tests/uisupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace zelta::test {

using ui::DialogKind;

namespace {

bool isMessageKind(DialogKind kind) {
    return kind == DialogKind::Message || kind == DialogKind::MessageBox || kind == DialogKind::ShowMessage;
}

// What an unexpected dialog answers: the button Esc would give.
int escapeAnswer(const ui::DialogRequest& r) {
    if (r.kind == DialogKind::MessageBox) {
        const auto buttons = ui::messageBoxButtons(r.flags);
        if (buttons.contains(ui::mbCancel)) return ui::IDCANCEL;
        if (buttons.contains(ui::mbNo)) return ui::IDNO;
        return ui::IDOK;
    }
    if (!isMessageKind(r.kind)) return ui::mrCancel;
    if (r.buttons & ui::mbCancel) return ui::mrCancel;
    if (r.buttons & ui::mbNo) return ui::mrNo;
    return ui::mrOk;
}

QString describeRequest(const ui::DialogRequest& r) {
    QString s = ui::dialogKindName(r.kind) + QStringLiteral(" \"") + r.text + QLatin1Char('"');
    if (!r.caption.isEmpty()) s += QStringLiteral(" (caption \"") + r.caption + QStringLiteral("\")");
    return s;
}

} // namespace

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::kind(DialogKind kind) {
    kind_ = kind;
    return *this;
}
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::type(ui::MsgDlgType type) {
    type_ = type;
    return *this;
}
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::buttons(ui::MsgDlgButtons buttons) {
    buttons_ = buttons;
    return *this;
}
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::value(const QString& value) {
    answer_.value = value;
    return *this;
}
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::files(const QStringList& files) {
    answer_.files = files;
    answer_.value = files.value(0);
    return *this;
}
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::checked(bool checked) {
    checked_ = checked;
    return *this;
}
ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::printer(const QString& name, int copies) {
    answer_.printerName = name;
    answer_.copies = copies;
    return *this;
}

ScriptedDialogs::Expectation& ScriptedDialogs::Expectation::meanwhile(std::function<void()> action) {
    meanwhile_ = std::move(action);
    return *this;
}

QString ScriptedDialogs::Expectation::describe() const {
    QString what = kind_ ? ui::dialogKindName(*kind_) : messageKinds_ ? QStringLiteral("message") : QStringLiteral("dialog");
    if (pattern_) return what + QStringLiteral(" matching /") + pattern_->pattern() + QLatin1Char('/');
    return what + QStringLiteral(" \"") + text_ + QLatin1Char('"');
}

bool ScriptedDialogs::Expectation::matches(const ui::DialogRequest& r) const {
    if (kind_ && *kind_ != r.kind) return false;
    if (!kind_ && messageKinds_ && !isMessageKind(r.kind)) return false;
    if (pattern_) return pattern_->match(r.text).hasMatch();
    return text_.isNull() || text_ == r.text;
}

ScriptedDialogs::ScriptedDialogs() : former_(ui::Dialogs::setProvider(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    ui::Dialogs::setProvider(former_);
    verify();
}

ScriptedDialogs::Expectation& ScriptedDialogs::add(Expectation e) {
    expected_.push_back(std::move(e));
    return expected_.back();
}

ScriptedDialogs::Expectation& ScriptedDialogs::expect(const QString& text, int result) {
    Expectation e;
    e.text_ = text.isNull() ? QStringLiteral("") : text;
    e.answer_.result = result;
    return add(std::move(e));
}

ScriptedDialogs::Expectation& ScriptedDialogs::expectMatch(const QString& pattern, int result) {
    Expectation e;
    QRegularExpression re(pattern, QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(re.isValid()) << "bad pattern " << pattern.toStdString();
    e.pattern_ = re;
    e.answer_.result = result;
    return add(std::move(e));
}

ScriptedDialogs::Expectation& ScriptedDialogs::expectInput(const QString& prompt, const std::optional<QString>& value) {
    Expectation e;
    e.text_ = prompt.isNull() ? QStringLiteral("") : prompt;
    e.kind_ = DialogKind::Input;
    e.messageKinds_ = false;
    e.answer_.result = value ? ui::mrOk : ui::mrCancel;
    e.answer_.value = value.value_or(QString());
    return add(std::move(e));
}

ScriptedDialogs::Expectation& ScriptedDialogs::expectDialog(DialogKind kind, const std::optional<QString>& value) {
    Expectation e;
    e.kind_ = kind;
    e.messageKinds_ = false;
    e.answer_.result = value ? ui::mrOk : ui::mrCancel;
    e.answer_.value = value.value_or(QString());
    if (value && (kind == DialogKind::OpenFile || kind == DialogKind::SaveFile)) e.answer_.files = {*value};
    if (value && (kind == DialogKind::Print || kind == DialogKind::PrintSetup)) e.answer_.printerName = *value;
    return add(std::move(e));
}

QStringList ScriptedDialogs::shownTexts() const {
    QStringList texts;
    for (const auto& r : shown_) texts << r.text;
    return texts;
}

void ScriptedDialogs::verify() {
    for (const Expectation& e : expected_)
        ADD_FAILURE() << "expected dialog never shown: " << e.describe().toStdString();
    expected_.clear();
}

void ScriptedDialogs::answerAlways(const QString& pattern, int result) {
    QRegularExpression re(pattern, QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(re.isValid()) << "bad pattern " << pattern.toStdString();
    standing_.emplace_back(re, result);
}

ui::DialogAnswer ScriptedDialogs::show(const ui::DialogRequest& request) {
    if (expected_.empty() || !expected_.front().matches(request))
        for (const auto& [pattern, result] : standing_)
            if (request.kind == DialogKind::Message && pattern.match(request.text).hasMatch()) {
                ++standingAnswers_;
                ui::DialogAnswer answer;
                answer.result = result;
                return answer;
            }
    shown_.append(request);
    if (expected_.empty() || !expected_.front().matches(request)) {
        ADD_FAILURE() << "unexpected dialog: " << describeRequest(request).toStdString()
                      << (expected_.empty() ? std::string(" (none expected)")
                                            : " (next expected: " + expected_.front().describe().toStdString() + ")");
        ui::DialogAnswer answer;
        answer.result = escapeAnswer(request);
        return answer;
    }
    Expectation e = std::move(expected_.front());
    expected_.pop_front();
    if (e.type_ && *e.type_ != request.type)
        ADD_FAILURE() << "dialog " << describeRequest(request).toStdString() << " has type " << int(request.type)
                      << ", expected " << int(*e.type_);
    if (e.buttons_ && *e.buttons_ != request.buttons)
        ADD_FAILURE() << "dialog " << describeRequest(request).toStdString() << " has buttons " << request.buttons
                      << ", expected " << *e.buttons_;
    if (e.meanwhile_) e.meanwhile_();
    ui::DialogAnswer answer = e.answer_;
    if (request.kind == DialogKind::Print && answer.result == ui::mrOk) {
        if (answer.printerName.isEmpty()) answer.printerName = request.printerName;
        answer.fromPage = request.fromPage;
        answer.toPage = request.toPage;
        answer.printRange = request.printRange;
    }
    answer.checked = e.checked_.value_or(request.checked);
    if (answer.filterIndex < 1) answer.filterIndex = request.filterIndex;
    return answer;
}

} // namespace zelta::test
