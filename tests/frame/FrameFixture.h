#pragma once
#include "frame/LibraryFrame.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "tests/uisupport/TestModalRunner.h"

#include <gtest/gtest.h>

namespace zelta::test {

// A loaded library bound to a fresh database: the start-up block has run and
// DBSync has adopted the test session (unless a test binds it itself). Every
// dialog and modal form must be expected.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // DBSync with the test session.
    void bind();
    // Rows the host leaves in ZELTA.ZELTA_SESSION.
    void addSessionRow(const QString& name, const QString& value, int order);

    TestDatabase db;
    ScriptedDialogs dialogs;
    TestModalRunner runner;
    bool bindOnSetUp = true;
};

} // namespace zelta::test
