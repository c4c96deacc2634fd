#pragma once
#include <QList>
#include <QString>

namespace zelta::db::oracompat {

// One lexical unit of Oracle SQL or PL/SQL.
struct Token {
    enum Kind {
        End,
        Identifier,        // unquoted: `text` is upper-cased
        QuotedIdentifier,  // "Name": `text` as written, without the quotes
        String,            // 'it''s': `text` is the value
        Number,            // 12, 1.5, .5, 1e3: `text` as written
        Bind,              // :name or :1 — `text` is the upper-cased name without the colon
        Symbol             // ( ) , ; . + - * / || = <> != ^= ~= < > <= >= := => .. % ** @
    };
    Kind kind = End;
    QString text;
    int begin = 0;  // offsets into the statement text
    int end = 0;

    bool is(Kind k, const char* s) const { return kind == k && text == QLatin1String(s); }
    bool isSymbol(const char* s) const { return is(Symbol, s); }
    bool isWord(const char* s) const { return is(Identifier, s); }
};

// Splits a statement into tokens by Oracle's rules: strings with doubled
// quotes, "quoted" identifiers, -- and /* */ comments (skipped), bind
// variables. Throws DatabaseError on an unterminated string or comment.
QList<Token> tokenize(const QString& sql);

} // namespace zelta::db::oracompat
