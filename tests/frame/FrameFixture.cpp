#include "tests/frame/FrameFixture.h"

namespace zelta::test {

void FrameTest::SetUp() {
    if (bindOnSetUp)
        LibraryTest::SetUp();
    else
        IniciaBiblioteca();
}

void FrameTest::bind() { BibliotecaDBSync(&db.connection()); }

void FrameTest::addSessionRow(const QString& name, const QString& value, int order) {
    db.exec(QStringLiteral("INSERT INTO ZELTA.ZELTA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"),
            params({{QStringLiteral("n"), name}, {QStringLiteral("v"), value}, {QStringLiteral("o"), order}}));
}

} // namespace zelta::test
