#pragma once
// Database links: NAME@LINK in SQL reaches a second database attached to the
// session, inside the session's own transaction (internal to this folder).
#include "platform/db/oracompat/Sequences.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <map>
#include <memory>

struct sqlite3;

namespace zelta::db::oracompat {

// The parser keeps the link of a name as its last part, "@LINK".
inline bool isLinkPart(const QString& part) { return part.startsWith(u'@'); }
// Removes the link of a name and answers it (empty for a local name).
QString takeLink(QStringList& parts);
// The name without its link.
QStringList withoutLink(const QStringList& parts);
// "NAME@LINK" as the writer hands a linked sequence or routine to the functions.
inline QString linkedName(const QString& name, const QString& link) {
    return link.isEmpty() ? name : name + u'@' + link;
}
// Splits "NAME@LINK" back; `link` is left empty for a local name.
QString splitLinkedName(const QString& text, QString& link);

// The links attached to one session. A link's database is a replica of the
// local one (same schemas), so names behind a link resolve against the local
// catalog; its tables are written as "LINK"."SCHEMA.TABLE".
class DatabaseLinks {
public:
    explicit DatabaseLinks(sqlite3* db) : db_(db) {}
    ~DatabaseLinks();
    DatabaseLinks(const DatabaseLinks&) = delete;
    DatabaseLinks& operator=(const DatabaseLinks&) = delete;

    // Attaches the database file as the link; the file must exist. Only
    // between transactions (SQLite attaches nothing inside one).
    void attach(const QString& name, const QString& file);
    // Names the link as attach() does, checked alike, and leaves the file to
    // be attached by attachNeeded() before the first statement or transaction
    // that may reach it: a start whose first windows never reach the link
    // does not read its database.
    void declare(const QString& name, const QString& file);
    bool anyDeclared() const { return !declared_.empty(); }
    // Attaches the declared links `sql` names after an "@" (all of them for a
    // transaction about to begin, `sql` empty); true when one was attached.
    bool attachNeeded(const QString& sql);
    bool has(const QString& name) const { return links_.count(name.toUpper()) > 0; }
    // ORA-02019 for a link that is not attached.
    void require(const QString& name) const;
    // Where NEXTVAL of a sequence behind the link draws.
    SequenceStore& sequences(const QString& name);

    // The link a routine called through it runs behind: its SQL reaches the
    // link's tables and sequences, and its package state is the link's.
    const QString& current() const { return current_; }
    class Enter {
    public:
        Enter(DatabaseLinks& links, const QString& name, QVariantHash& packageState);
        ~Enter();
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;
    private:
        DatabaseLinks& links_;
        QString previous_;
        QVariantHash& packageState_;
        bool swapped_ = false;
    };

private:
    QString checked(const QString& name, const QString& file) const;
    struct Link {
        QString file;
        sqlite3* declarations = nullptr;   // the file on a handle of its own, for its sequences
        std::unique_ptr<SequenceStore> sequences;
        QVariantHash packageState;         // the session's package variables on that side
    };
    sqlite3* db_;
    std::map<QString, Link> links_;
    std::map<QString, QString> declared_; // link -> file, not attached yet
    QString current_;
};

} // namespace zelta::db::oracompat
