#pragma once
// The demo's numbered SQL files (demo/NN_*.sql) loaded into a test database
// as the host loads them, for tests that start from the demo story's rows.
#include "tests/support/TestDatabase.h"

#include <QString>
#include <initializer_list>

namespace zelta::test {

// Runs one demo file; a file that cannot be read fails the test.
void carregaDemo(TestDatabase& db, const QString& arquivo);
// Runs the named demo files in the order given.
void carregaDemo(TestDatabase& db, std::initializer_list<const char*> arquivos);

} // namespace zelta::test
