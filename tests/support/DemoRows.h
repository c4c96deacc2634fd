#pragma once
// The demo's numbered SQL files (demo/NN_*.sql) loaded into a test database
// as the host loads them, for tests that start from the demo story's rows.
#include "tests/support/TestDatabase.h"

#include <QString>
#include <initializer_list>

namespace zelta::test {

// Runs one demo file; a file that cannot be read fails the test.
void carregaDemo(db::Connection& sessao, const QString& arquivo);
// Runs the named demo files in the order given.
void carregaDemo(db::Connection& sessao, std::initializer_list<const char*> arquivos);
// Every demo file, in the order of their names, as the host makes the demo database.
void carregaDemoCompleta(db::Connection& sessao);
// The same on a test database's session.
inline void carregaDemo(TestDatabase& db, const QString& arquivo) { carregaDemo(db.connection(), arquivo); }
inline void carregaDemo(TestDatabase& db, std::initializer_list<const char*> arquivos) {
    carregaDemo(db.connection(), arquivos);
}

inline void carregaDemoCompleta(TestDatabase& db) { carregaDemoCompleta(db.connection()); }

} // namespace zelta::test
