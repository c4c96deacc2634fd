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
// The whole demo as the host makes its database: every demo file, in the
// order of their names, then what the host adds once the rows are in (the
// companies' test certificates, in a folder the test program keeps, and
// the authorised documents stored signed with them). In zelta_testdemo.
void carregaDemoCompleta(db::Connection& sessao);
// Every demo file's rows alone, for a program that loads the plug-in
// libraries and so must not carry the fiscal components a second time.
void carregaLinhasDemo(db::Connection& sessao);
// The same on a test database's session.
inline void carregaDemo(TestDatabase& db, const QString& arquivo) { carregaDemo(db.connection(), arquivo); }
inline void carregaDemo(TestDatabase& db, std::initializer_list<const char*> arquivos) {
    carregaDemo(db.connection(), arquivos);
}

inline void carregaDemoCompleta(TestDatabase& db) { carregaDemoCompleta(db.connection()); }
inline void carregaLinhasDemo(TestDatabase& db) { carregaLinhasDemo(db.connection()); }

} // namespace zelta::test
