/*
 * Cuts SQL or PL/SQL text into tokens in one left-to-right pass, with no state kept between calls.
 * Each turn of the main loop looks at the character at `i`, lets the first matching branch consume
 * a whole lexeme, and moves `i` past it. The order of the branches decides ambiguous starts, so
 * comments, literals and binds are tried before operators. Text that fits no branch, or a quote or
 * comment left open, ends the scan with a DatabaseError and no partial list.
 */
#include "platform/db/oracompat/Lexer.h"

#include "platform/db/Connection.h"

namespace zelta::db::oracompat {

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

} // namespace

QList<Token> tokenize(const QString& sql) {
    QList<Token> out;
    const int n = int(sql.size());
    int i = 0;
    // `end` is exclusive and both offsets count the delimiters, so the source slice can differ
    // from `text`: 'it''s' spans 7 characters but its text holds 4.
    auto push = [&](Token::Kind kind, QString text, int begin, int end) {
        out.append(Token{kind, std::move(text), begin, end});
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int close = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (close < 0)
                throw DatabaseError(QStringLiteral("ORA-01756: quoted string not properly terminated (unterminated comment)"), 1756);
            i = close + 2;
            continue;
        }
        const int begin = i;
        // Must come before the identifier branch, which would otherwise take the N of N'abc' as a
        // word. `begin` still points at the N.
        if (c == u'\'' || ((c == u'n' || c == u'N') && i + 1 < n && sql[i + 1] == u'\'')) {
            if (c != u'\'') ++i;
            QString value;
            ++i;
            for (;;) {
                if (i >= n)
                    throw DatabaseError(QStringLiteral("ORA-01756: quoted string not properly terminated"), 1756);
                if (sql[i] == u'\'') {
                    // A doubled quote adds one quote and the literal goes on; a single one ends
                    // it.
                    if (i + 1 < n && sql[i + 1] == u'\'') { value += u'\''; i += 2; continue; }
                    ++i;
                    break;
                }
                value += sql[i++];
            }
            push(Token::String, value, begin, i);
            continue;
        }
        if (c == u'"') {
            const int close = int(sql.indexOf(u'"', i + 1));
            if (close < 0)
                throw DatabaseError(QStringLiteral("ORA-01740: missing double quote in identifier"), 1740);
            push(Token::QuotedIdentifier, sql.mid(i + 1, close - i - 1), begin, close + 1);
            i = close + 1;
            continue;
        }
        if (isIdentStart(c)) {
            while (i < n && isIdentPart(sql[i])) ++i;
            push(Token::Identifier, sql.mid(begin, i - begin).toUpper(), begin, i);
            continue;
        }
        if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && sql[i].isDigit()) ++i;
            // "1..10" is a range, not the number "1."
            if (i < n && sql[i] == u'.' && !(i + 1 < n && sql[i + 1] == u'.')) {
                ++i;
                while (i < n && sql[i].isDigit()) ++i;
            }
            // The exponent is taken only if a digit follows: "1e-3" is one number, while "1else"
            // gives 1 and then ELSE.
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                int j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-')) ++j;
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit()) ++i;
                }
            }
            push(Token::Number, sql.mid(begin, i - begin), begin, i);
            continue;
        }
        // ":=" is left for the operator table below. Digits may start a bind name, so :1 works.
        if (c == u':' && i + 1 < n && sql[i + 1] != u'=') {
            int j = i + 1;
            if (j < n && sql[j] == u'"') {
                const int close = int(sql.indexOf(u'"', j + 1));
                if (close < 0)
                    throw DatabaseError(QStringLiteral("ORA-01740: missing double quote in identifier"), 1740);
                // Unlike a quoted identifier, a quoted bind name is upper-cased, so :"a" and :a
                // give the same text.
                push(Token::Bind, sql.mid(j + 1, close - j - 1).toUpper(), begin, close + 1);
                i = close + 1;
                continue;
            }
            if (j < n && (isIdentPart(sql[j]))) {
                while (j < n && isIdentPart(sql[j])) ++j;
                push(Token::Bind, sql.mid(i + 1, j - i - 1).toUpper(), begin, j);
                i = j;
                continue;
            }
        }
        // Tried before single characters, or "<=" would split in two. '|', '!', '^' and '~' are
        // valid only in these pairs.
        static const char* const two[] = {"||", "<>", "!=", "^=", "~=", "<=", ">=", ":=", "=>", "..", "**"};
        bool matched = false;
        if (i + 1 < n) {
            for (const char* s : two) {
                if (sql[i] == QLatin1Char(s[0]) && sql[i + 1] == QLatin1Char(s[1])) {
                    push(Token::Symbol, QString::fromLatin1(s, 2), begin, i + 2);
                    i += 2;
                    matched = true;
                    break;
                }
            }
        }
        if (matched) continue;
        if (QStringLiteral("(),;.+-*/=<>%@:").contains(c)) {
            push(Token::Symbol, QString(c), begin, i + 1);
            ++i;
            continue;
        }
        throw DatabaseError(QStringLiteral("ORA-00911: invalid character '%1'").arg(c), 911);
    }
    // Closes every list, so even empty text gives one token, placed at the end offset.
    out.append(Token{Token::End, QString(), n, n});
    return out;
}

} // namespace zelta::db::oracompat
