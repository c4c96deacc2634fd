#include "platform/ui/Translation.h"

#include "platform/ui/PageControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace zelta::ui {

QString Translation::in(int language) const {
    const QString& chosen = language == 2 ? spanish : language == 3 ? english : portuguese;
    return chosen.isEmpty() ? portuguese : chosen;
}

TranslationDispatcher::TranslationDispatcher(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

QStringList TranslationDispatcher::languages() {
    return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")};
}

void TranslationDispatcher::setActiveLanguage(int language) {
    if (language < 1 || language > int(languages().size())) language = 1;
    if (language == active_) return;
    active_ = language;
    for (const auto& t : translators_)
        if (t) t->apply();
    emit languageChanged(active_);
}

void TranslationDispatcher::attach(Translator* translator) {
    if (!translators_.contains(translator)) translators_.append(translator);
}

void TranslationDispatcher::detach(Translator* translator) { translators_.removeAll(translator); }

Translator::Translator(QObject* form, TranslationDispatcher* dispatcher)
    : QObject(form), form_(form), dispatcher_(dispatcher) {
    if (dispatcher) dispatcher->attach(this);
}

Translator::~Translator() {
    if (dispatcher_) dispatcher_->detach(this);
}

void Translator::addCaption(const QString& component, const Translation& texts) {
    captions_.insert(component, texts);
}

void Translator::addHint(const QString& component, const Translation& texts) { hints_.insert(component, texts); }

void Translator::addString(const QString& id, const Translation& texts) { strings_.insert(id, texts); }

int Translator::language() const { return dispatcher_ ? dispatcher_->activeLanguage() : 1; }

QString Translator::text(const QString& id) const {
    auto it = strings_.constFind(id);
    return it == strings_.constEnd() ? id : it->in(language());
}

QString Translator::translate(const QString& portuguese) const {
    for (const auto* table : {&strings_, &captions_, &hints_})
        for (const Translation& t : *table)
            if (t.portuguese == portuguese) return t.in(language());
    return portuguese;
}

void Translator::apply() {
    const int lang = language();
    auto find = [this](const QString& name) -> QObject* {
        if (name.isEmpty() || name == form_->objectName()) return form_;
        return form_->findChild<QObject*>(name);
    };
    for (auto it = captions_.constBegin(); it != captions_.constEnd(); ++it)
        if (QObject* c = find(it.key())) setComponentCaption(c, it->in(lang));
    for (auto it = hints_.constBegin(); it != hints_.constEnd(); ++it)
        if (QObject* c = find(it.key())) setComponentHint(c, it->in(lang));
}

bool setComponentCaption(QObject* component, const QString& caption) {
    if (auto* page = qobject_cast<TabSheet*>(component)) page->setCaption(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(component)) button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(component)) label->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(component)) group->setTitle(caption);
    else if (auto* action = qobject_cast<QAction*>(component)) action->setText(caption);
    else if (component->metaObject()->indexOfProperty("caption") >= 0) component->setProperty("caption", caption);
    else if (auto* widget = qobject_cast<QWidget*>(component); widget && widget->isWindow()) widget->setWindowTitle(caption);
    else if (component->metaObject()->indexOfProperty("text") >= 0) component->setProperty("text", caption);
    else return false;
    return true;
}

QString componentCaption(const QObject* component) {
    if (auto* page = qobject_cast<const TabSheet*>(component)) return page->caption();
    if (auto* button = qobject_cast<const QAbstractButton*>(component)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(component)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(component)) return group->title();
    if (auto* action = qobject_cast<const QAction*>(component)) return action->text();
    if (component->metaObject()->indexOfProperty("caption") >= 0) return component->property("caption").toString();
    if (auto* widget = qobject_cast<const QWidget*>(component); widget && widget->isWindow()) return widget->windowTitle();
    return component->property("text").toString();
}

bool setComponentHint(QObject* component, const QString& hint) {
    if (auto* widget = qobject_cast<QWidget*>(component)) widget->setToolTip(hint);
    else if (auto* action = qobject_cast<QAction*>(component)) action->setToolTip(hint);
    else return false;
    return true;
}

} // namespace zelta::ui
