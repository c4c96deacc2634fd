#pragma once
#include <QList>
#include <QString>

namespace zelta::db::oracompat {

struct ScriptStatement {
    QString text;
    int line = 1; // where the statement starts in the script
};

// Splits a SQL*Plus-style script into statements: SQL ends at a ';' outside
// quotes and comments; a PL/SQL block (BEGIN, DECLARE, CREATE ... PROCEDURE
// and the like) ends at a line that holds only '/'. Blank statements are dropped.
QList<ScriptStatement> splitScript(const QString& script);

} // namespace zelta::db::oracompat
