#pragma once
#include "tests/support/LibraryTest.h"

namespace zelta::test {

// A loaded library bound to a fresh database: the start-up block has run and
// DBSync has adopted the test session (unless a test binds it itself). Every
// dialog and modal form must be expected.
class FrameTest : public LibraryTest {
protected:
    void SetUp() override;

    // DBSync with the test session.
    void bind();
    // Rows the host leaves in ZELTA.ZELTA_SESSION.
    void addSessionRow(const QString& name, const QString& value, int order);

    bool bindOnSetUp = true;
};

} // namespace zelta::test
