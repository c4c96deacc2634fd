#include "platform/db/oracompat/ScriptSplitter.h"

#include <QRegularExpression>

namespace zelta::db::oracompat {

namespace {

// Whether the statement opens a PL/SQL block, after the blanks and comments
// that may come before its first word.
bool startsBlock(const QString& text) {
    static const QRegularExpression block(
        QStringLiteral("^(?>\\s+|--[^\\n]*+|/\\*.*?\\*/)*(BEGIN|DECLARE|<<|CREATE\\s+(OR\\s+REPLACE\\s+)?"
                       "(PROCEDURE|FUNCTION|PACKAGE|TRIGGER|TYPE))\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return block.match(text).hasMatch();
}

bool slashLine(const QString& script, int pos, int& lineEnd) {
    // True when the line starting at pos holds only '/' (and blanks).
    int i = pos;
    while (i < script.size() && (script[i] == u' ' || script[i] == u'\t')) ++i;
    if (i >= script.size() || script[i] != u'/') return false;
    ++i;
    while (i < script.size() && (script[i] == u' ' || script[i] == u'\t' || script[i] == u'\r')) ++i;
    if (i < script.size() && script[i] != u'\n') return false;
    lineEnd = i;
    return true;
}

} // namespace

QList<ScriptStatement> splitScript(const QString& script) {
    QList<ScriptStatement> out;
    static const QRegularExpression lineComment(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression blockComment(QStringLiteral("/\\*.*?\\*/"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    QString current;
    bool blank = true; // current holds nothing but blanks so far
    int startLine = 1, line = 1;
    bool atLineStart = true;
    auto flush = [&] {
        QString t = current.trimmed();
        // Only comments left: nothing to run.
        QString probe = t;
        probe.remove(lineComment);
        probe.remove(blockComment);
        if (!probe.trimmed().isEmpty()) out.append({t, startLine});
        current.clear();
        blank = true;
    };
    const int n = int(script.size());
    int i = 0;
    while (i < n) {
        if (atLineStart) {
            int lineEnd = 0;
            if (slashLine(script, i, lineEnd)) {
                flush();
                i = lineEnd;
                continue;
            }
            atLineStart = false;
        }
        const QChar c = script[i];
        if (blank && !c.isSpace()) {
            startLine = line;
            blank = false; // whatever c starts (a word, a text, a comment) is kept in current
        }
        if (c == u'\n') {
            ++line;
            atLineStart = true;
            current += c;
            ++i;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const int close = int(script.indexOf(c, i + 1));
            const int end = close < 0 ? n : close + 1;
            const QString piece = script.mid(i, end - i);
            line += int(piece.count(u'\n'));
            current += piece;
            i = end;
            continue;
        }
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const int nl = int(script.indexOf(u'\n', i));
            const int end = nl < 0 ? n : nl;
            current += script.mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const int close = int(script.indexOf(QLatin1String("*/"), i + 2));
            const int end = close < 0 ? n : close + 2;
            const QString piece = script.mid(i, end - i);
            line += int(piece.count(u'\n'));
            current += piece;
            i = end;
            continue;
        }
        if (c == u';' && !startsBlock(current)) {
            flush();
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    flush();
    return out;
}

} // namespace zelta::db::oracompat
