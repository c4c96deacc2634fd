#pragma once
#include "tests/netdoubles/FakeService.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zelta::test {

// A loaded library bound, as the host binds it, to a session on a database
// file, so that the integration modules can open connections of their own to
// the same database. One API "QuorvaneWebhooks" (id 1) points at a fake
// service with the resource "Reclassificacao" (service path "webhooks/reclassificacao").
class IntegracaoTest : private ArquivoCompartilhado, public LibraryTest {
protected:
    IntegracaoTest() : LibraryTest(arquivo.open()) {}
    void SetUp() override;
    void TearDown() override;

    // Rows of the log as "IDENTIFICADOR|CHAVE|SITUACAO|RESOLVE|ID_RESOLVE", in id order.
    QString logRows();
    QVariant value(const QString& sql) { return rows(sql).value(0).value(0); }
    QList<QVariantList> rows(const QString& sql, db::Params params = {});
    qint64 exec(const QString& sql, db::Params params = {});
    // The resources (name, service path) of an API, with ids from `primeiroId` on.
    void insereRecursos(int idApi, int primeiroId, std::initializer_list<std::pair<const char*, const char*>> recursos);

    TestDatabaseFile& file = arquivo;
    db::oracompat::EmbeddedConnection* host = &db.engine();
    netdoubles::FakeService service;

private:
    QByteArray rolePassword_;
};

} // namespace zelta::test
