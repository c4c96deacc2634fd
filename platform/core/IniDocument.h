#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <utility>

namespace zelta::core {

// An ini text held in memory: "[Section]" headers and "Key=Value" lines.
//
// Section and key names are looked up without regard to case; the text keeps
// its own order, spelling, comments (lines starting with ';' or '#'), blank
// lines and line ends, so a document read and written back unchanged gives the
// same text. Names and values are trimmed of surrounding blanks when read; a
// value is everything after the first '=', so it may itself hold '='. Lines
// before the first section and lines without '=' are kept but hold no keys.
// A section written more than once is one section: its keys are looked up in
// all of its parts, first occurrence first.
//
// Typed values are stored as text: booleans "1"/"0";
// numbers, dates and times through the current format settings (floatToStr,
// dateToStr "dd/mm/yyyy", timeToStr "hh:nn:ss", dateTimeToStr with the time
// left out at midnight) and read back with the matching conversions. A missing
// key or a text that does not convert reads as the default; a key that is
// present with an empty value reads as an empty string.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(const QString& text);
    virtual ~IniDocument() = default;
    IniDocument(const IniDocument&) = default;
    IniDocument& operator=(const IniDocument&) = default;

    // Replaces the whole document with the text.
    void setText(const QString& text);
    QString text() const;
    void clear();

    // Line end used for written text: the one found by setText, else CR LF.
    QString lineBreak() const { return lineBreak_; }
    void setLineBreak(const QString& lineBreak);

    QString readString(const QString& section, const QString& ident, const QString& defaultValue = {}) const;
    // Decimal, or hexadecimal with "0x" or "$".
    int readInteger(const QString& section, const QString& ident, int defaultValue = 0) const;
    double readFloat(const QString& section, const QString& ident, double defaultValue = 0.0) const;
    // Any non-zero integer is true; "True"/"False" are understood as well.
    bool readBool(const QString& section, const QString& ident, bool defaultValue = false) const;
    QDate readDate(const QString& section, const QString& ident, const QDate& defaultValue = {}) const;
    QDateTime readDateTime(const QString& section, const QString& ident, const QDateTime& defaultValue = {}) const;
    QTime readTime(const QString& section, const QString& ident, const QTime& defaultValue = {}) const;

    // Section and key names must be non-blank and fit on one line; a key may not
    // hold '=' nor start like a comment or a section; a value may not hold a line
    // break (it would split into lines that read back as something else). Other
    // input raises zelta::Exception and leaves the document untouched. Blanks
    // around a value are not kept, since reads trim them.
    void writeString(const QString& section, const QString& ident, const QString& value);
    void writeInteger(const QString& section, const QString& ident, int value);
    void writeFloat(const QString& section, const QString& ident, double value);
    void writeBool(const QString& section, const QString& ident, bool value);
    // An invalid date, date-time or time is written as an empty value.
    void writeDate(const QString& section, const QString& ident, const QDate& value);
    void writeDateTime(const QString& section, const QString& ident, const QDateTime& value);
    void writeTime(const QString& section, const QString& ident, const QTime& value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& ident) const;
    // Key names of a section, in order, each once; empty when the section is missing.
    QStringList readSection(const QString& section) const;
    QStringList readSections() const;
    // "Key=Value" lines of a section, in order.
    QStringList readSectionValues(const QString& section) const;

    // Removes every part of the section with its keys and comments.
    void eraseSection(const QString& section);
    // Removes every line of the key in the section.
    void deleteKey(const QString& section, const QString& ident);

    // Set by every change since the text was set or the flag cleared.
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

protected:
    // Called after each change of the content, for a subclass that persists it.
    virtual void contentChanged() {}
    // Replaces the content from text without counting it as a change.
    void load(const QString& text);

private:
    struct Line {
        QString raw;           // the line as written, without its line end
        QString key;           // trimmed key; empty for lines that hold no key
        QString value;         // trimmed value
        bool isKey = false;
    };
    struct Section {
        QString name;          // trimmed name as written
        QString header;        // the header line as written
        QList<Line> lines;
    };

    struct KeyRef { qsizetype section = -1; qsizetype line = -1; };
    std::optional<KeyRef> findKey(const QString& section, const QString& ident) const;
    QList<std::pair<QString, QString>> sectionEntries(const QString& section) const;
    qsizetype findSection(const QString& section) const;
    void changed();

    QList<Line> preamble_;
    QList<Section> sections_;
    QString lineBreak_ = QStringLiteral("\r\n");
    bool finalLineBreak_ = true;
    bool modified_ = false;
};

// Boolean text conversion: "True"/"False" in any case, or a
// number (zero is false, anything else true; decimal comma or point).
// Surrounding blanks are ignored.
std::optional<bool> tryStrToBool(const QString& text);
// Throws zelta::Exception "'<text>' não é um valor lógico válido" on other text.
bool strToBool(const QString& text);
bool strToBoolDef(const QString& text, bool defaultValue);
// "True" or "False", the text the system stores for booleans it writes as strings.
QString boolToStr(bool value);

} // namespace zelta::core
