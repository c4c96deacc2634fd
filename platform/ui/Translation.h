#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace zelta::ui {

class Translator;

// One text in the three languages; an empty translation means "keep the Portuguese".
struct Translation {
    QString portuguese;
    QString spanish;
    QString english;
    // The text in language 1 (Portuguese), 2 (Spanish) or 3 (English).
    QString in(int language) const;
};

// The library-wide translation dispatcher: the languages and the active one.
// Every translator bound to it follows a language change at once.
class TranslationDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TranslationDispatcher(const QString& name = QString(), QObject* parent = nullptr);

    static QStringList languages();
    // 1 = Portuguese, 2 = Spanish, 3 = English.
    int activeLanguage() const { return active_; }
    // Numbers outside 1..3 select Portuguese.
    void setActiveLanguage(int language);

    void attach(Translator* translator);
    void detach(Translator* translator);

signals:
    void languageChanged(int language);

private:
    int active_ = 1;
    QList<QPointer<Translator>> translators_;
};

// The translation table of one form: captions and hints of its components
// by name, and its message texts by id ("IDS_0").
class Translator : public QObject {
    Q_OBJECT
public:
    // `form` is also the owner; with no dispatcher the texts stay Portuguese.
    Translator(QObject* form, TranslationDispatcher* dispatcher);
    ~Translator() override;

    // An empty component name (or the form's own name) means the form's caption.
    void addCaption(const QString& component, const Translation& texts);
    void addHint(const QString& component, const Translation& texts);
    void addString(const QString& id, const Translation& texts);

    int language() const;
    // A message text in the active language (the Portuguese when not translated;
    // the id itself when unknown).
    QString text(const QString& id) const;
    // Translates a Portuguese text the table knows (captions, hints or strings);
    // other texts come back unchanged.
    QString translate(const QString& portuguese) const;

    // Puts the active language's captions and hints on the form.
    void apply();

private:
    QObject* form_;
    QPointer<TranslationDispatcher> dispatcher_;
    QHash<QString, Translation> captions_;
    QHash<QString, Translation> hints_;
    QHash<QString, Translation> strings_;
};

// Sets the caption of any component: form title, button, label, group box,
// menu item, page tab, or an object with a "caption" or "text" property.
bool setComponentCaption(QObject* component, const QString& caption);
QString componentCaption(const QObject* component);
bool setComponentHint(QObject* component, const QString& hint);

} // namespace zelta::ui
