/*
 * Keeps the databases attached to a session as links and moves a session's package state when a
 * routine runs behind one. A link is either attached at once or declared and attached later, when
 * a statement's text mentions it; its name is in one of the two maps, in upper case. Sequences
 * behind a link use a second connection to its file, opened on first use and closed with this
 * object.
 */
#include "platform/db/oracompat/DatabaseLinks.h"

#include "platform/db/Connection.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace zelta::db::oracompat {

namespace {

// The code is padded to five digits, so 2019 reads ORA-02019. The text is put in last, so a
// percent sign in it is not taken for a place marker.
[[noreturn]] void oraError(int code, const QString& text) {
    throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

} // namespace

// HR, EMP, @SALES becomes HR, EMP and the answer is SALES.
QString takeLink(QStringList& parts) {
    if (parts.isEmpty() || !isLinkPart(parts.last())) return QString();
    return parts.takeLast().mid(1);
}

QStringList withoutLink(const QStringList& parts) {
    QStringList copy = parts;
    takeLink(copy);
    return copy;
}

QString splitLinkedName(const QString& text, QString& link) {
    const qsizetype at = text.indexOf(u'@');
    if (at < 0) {
        link.clear();
        return text;
    }
    link = text.mid(at + 1);
    return text.left(at);
}

DatabaseLinks::~DatabaseLinks() {
    for (auto& [name, l] : links_) {
        // The store was built on this handle, so it goes before the handle is closed. The
        // session's own db_ is left open.
        l.sequences.reset();
        if (l.declarations) sqlite3_close(l.declarations);
    }
}

// The link's name as it is kept; refuses a name, a file or a moment no link can take.
QString DatabaseLinks::checked(const QString& name, const QString& file) const {
    // The quote is refused because attach() puts the key between double quotes in its SQL; MAIN
    // and TEMP are SQLite's own database names.
    const QString key = name.trimmed().toUpper();
    static const QStringList reserved{QStringLiteral("MAIN"), QStringLiteral("TEMP")};
    if (key.isEmpty() || reserved.contains(key) || key.contains(u'"') || key.contains(u'@'))
        oraError(2082, QStringLiteral("a loopback database link must have a connection qualifier: %1").arg(name));
    if (links_.count(key) || declared_.count(key)) oraError(2011, QStringLiteral("duplicate database link name: %1").arg(key));
    if (!QFileInfo(file).isFile())
        oraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified: %1").arg(file));
    if (!sqlite3_get_autocommit(db_))
        oraError(2080, QStringLiteral("database link is in use: %1 cannot be attached inside a transaction").arg(key));
    return key;
}

void DatabaseLinks::declare(const QString& name, const QString& file) { declared_.emplace(checked(name, file), file); }

bool DatabaseLinks::attachNeeded(const QString& sql) {
    bool attached = false;
    for (auto it = declared_.begin(); it != declared_.end();) {
        // A test on the text, not on parsed names: @SALES is also found within @SALES2, and then
        // both links are attached.
        if (!sql.isEmpty() && !sql.contains(u'@' + it->first, Qt::CaseInsensitive) &&
            !sql.contains(QStringLiteral("@\"") + it->first, Qt::CaseInsensitive)) {
            ++it;
            continue;
        }
        // Copied and erased first, because attach() runs checked() again and that refuses a name
        // still in declared_.
        const QString key = it->first, file = it->second;
        it = declared_.erase(it);
        try {
            attach(key, file);
        } catch (...) {
            declared_.emplace(key, file); // still declared: a later moment may attach it
            throw;
        }
        attached = true;
    }
    return attached;
}

void DatabaseLinks::attach(const QString& name, const QString& file) {
    const QString key = checked(name, file);
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "ATTACH DATABASE ?1 AS \"" + key.toUtf8() + '"';
    sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr);
    const QByteArray path = file.toUtf8();
    sqlite3_bind_text(s, 1, path.constData(), -1, SQLITE_TRANSIENT);
    // A failed prepare leaves the statement null. ATTACH returns no rows, so success is
    // SQLITE_DONE.
    const int rc = s ? sqlite3_step(s) : SQLITE_ERROR;
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        oraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified: %1 (%2)")
                                .arg(file, QString::fromUtf8(sqlite3_errmsg(db_))));
    Link link;
    link.file = file;
    links_.emplace(key, std::move(link));
}

// A link that is declared but not yet attached is refused too, so attachNeeded() has to come
// first.
void DatabaseLinks::require(const QString& name) const {
    if (!has(name))
        oraError(2019, QStringLiteral("connection description for remote database not found"));
}

SequenceStore& DatabaseLinks::sequences(const QString& name) {
    // Checked first, since the map's operator[] below would create an entry for an unknown name.
    require(name);
    Link& l = links_[name.toUpper()];
    if (!l.sequences) {
        // Values are drawn outside the transaction, as local ones are: the
        // declarations are read on a handle of their own.
        if (sqlite3_open_v2(l.file.toUtf8().constData(), &l.declarations, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails: it supplies the message
            // and must still be closed. Setting it to null keeps the destructor from closing it
            // again.
            const QString why = QString::fromUtf8(sqlite3_errmsg(l.declarations));
            sqlite3_close(l.declarations);
            l.declarations = nullptr;
            oraError(12154, QStringLiteral("TNS:could not resolve the connect identifier specified: %1 (%2)").arg(l.file, why));
        }
        sqlite3_busy_timeout(l.declarations, 5000);
        l.sequences = std::make_unique<SequenceStore>(l.declarations, l.file);
    }
    return *l.sequences;
}

DatabaseLinks::Enter::Enter(DatabaseLinks& links, const QString& name, QVariantHash& packageState)
    : links_(links), previous_(links.current_), packageState_(packageState) {
    // Before any change, because a constructor that throws gets no destructor call to undo it.
    links.require(name);
    links_.current_ = name.toUpper();
    // Entering the link already current must not swap, or its live state would be exchanged for
    // what its slot holds.
    swapped_ = links_.current_ != previous_;
    if (swapped_) std::swap(packageState_, links_.links_[links_.current_].packageState);
}

DatabaseLinks::Enter::~Enter() {
    // The swap finds the slot through current_, so it comes before the restore. Nested Enter
    // objects have to end in reverse order for each state to return to its place.
    if (swapped_) std::swap(packageState_, links_.links_[links_.current_].packageState);
    links_.current_ = previous_;
}

} // namespace zelta::db::oracompat
