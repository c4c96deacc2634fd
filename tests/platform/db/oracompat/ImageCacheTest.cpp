// How a database image is built from its scripts, and kept between processes in the folder ZELTA_IMAGE_CACHE names.
#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace zelta;
using db::oracompat::DatabaseSetup;
using db::oracompat::EmbeddedConnection;

namespace {

// Points ZELTA_IMAGE_CACHE at a folder of the test's own while it lives.
class KeptImages {
public:
    KeptImages() : before_(qgetenv("ZELTA_IMAGE_CACHE")) { qputenv("ZELTA_IMAGE_CACHE", folder().toUtf8()); }
    ~KeptImages() { qputenv("ZELTA_IMAGE_CACHE", before_); }
    QString folder() const { return dir_.path() + QStringLiteral("/imagens"); }
    QStringList images() const { return QDir(folder()).entryList({QStringLiteral("*.img")}, QDir::Files); }
    QString file(const QString& name) const { return dir_.path() + u'/' + name; }

private:
    QTemporaryDir dir_;
    QByteArray before_;
};

DatabaseSetup setupWithRow(const QString& nome, std::function<void(db::oracompat::RoutineRegistry&)> rotinas = {}) {
    DatabaseSetup s;
    s.schema.append({QStringLiteral("ZELTA"), QStringLiteral("CREATE TABLE ORIGEM (NOME VARCHAR2(20));"), QStringLiteral("t")});
    s.seed.append({QStringLiteral("ZELTA"), QStringLiteral("INSERT INTO ORIGEM VALUES ('%1');").arg(nome), QStringLiteral("t")});
    s.registerRoutines = std::move(rotinas);
    return s;
}

QString origem(EmbeddedConnection& c) {
    db::Params p;
    return c.execute(QStringLiteral("select nome from zelta.origem"), p).rows.value(0).value(0).toString();
}

} // namespace

// A program that makes databases of two kinds keeps both images, so the
// second never drives the first out and neither is built again.
TEST(KeptImage, EachSetupOfAProgramKeepsItsOwnImage) {
    KeptImages kept;
    EmbeddedConnection::openFile(kept.file("a.db"), setupWithRow("A"));
    EmbeddedConnection::openFile(kept.file("b.db"), setupWithRow("B"));
    ASSERT_EQ(kept.images().size(), 2) << kept.images().join(u' ').toStdString();

    // The kept image is what a new database is made from: swap the two and
    // the next "A" database holds the "B" row.
    QDir pasta(kept.folder());
    const QStringList imgs = kept.images();
    const QString a0 = pasta.filePath(imgs[0]), a1 = pasta.filePath(imgs[1]), tmp = pasta.filePath("swap");
    ASSERT_TRUE(QFile::rename(a0, tmp) && QFile::rename(a1, a0) && QFile::rename(tmp, a1));
    auto a = EmbeddedConnection::openFile(kept.file("a2.db"), setupWithRow("A"));
    EXPECT_EQ(origem(*a), QStringLiteral("B"));
}

// Sessions that start together wait for the one building the image instead of
// each building it again.
TEST(KeptImage, SessionsStartedTogetherBuildTheImageOnce) {
    KeptImages kept;
    std::atomic<int> registros{0};
    // The routines are registered once on the building connection and once on each file's session.
    const DatabaseSetup setup = setupWithRow("A", [&registros](db::oracompat::RoutineRegistry&) {
        ++registros;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    });
    std::vector<std::thread> sessoes;
    std::vector<QString> lidos(3);
    for (int i = 0; i < 3; ++i)
        sessoes.emplace_back([&, i] {
            auto c = EmbeddedConnection::openFile(kept.file(QStringLiteral("s%1.db").arg(i)), setup);
            lidos[size_t(i)] = origem(*c);
        });
    for (auto& t : sessoes) t.join();
    EXPECT_EQ(registros.load(), 1 + 3);
    for (const QString& l : lidos) EXPECT_EQ(l, QStringLiteral("A"));
    EXPECT_EQ(kept.images().size(), 1);
}

// Columns a schema script adds with ALTER TABLE come out as if the table had
// been created with them, in the order written, whatever form the ALTER takes.
TEST(SchemaBuild, AddedColumnsJoinTheirTableInOrder) {
    DatabaseSetup s;
    s.schema.append({QStringLiteral("ZELTA"), QStringLiteral(R"(
CREATE TABLE NOTA (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20));
CREATE SEQUENCE SQ_NOTA;
ALTER TABLE NOTA ADD (VALOR NUMBER(12,2) DEFAULT 0 NOT NULL, OBS VARCHAR2(200));
INSERT INTO NOTA (ID, NOME) VALUES (1, 'um');
ALTER TABLE ZELTA.NOTA ADD SITUACAO VARCHAR2(1) DEFAULT 'A';
)"),
                     QStringLiteral("a.sql")});
    s.schema.append({QStringLiteral("ZELTA_FIN"), QStringLiteral("ALTER TABLE ZELTA.NOTA ADD (DATA DATE);"),
                     QStringLiteral("b.sql")});
    auto c = EmbeddedConnection::openImage(*EmbeddedConnection::buildImage(s));
    db::Params p;
    const auto cols = c->execute(QStringLiteral("select column_name, data_type, nullable from all_tab_columns "
                                                "where table_name = 'NOTA' order by column_id"),
                                 p)
                          .rows;
    QStringList seen;
    for (const auto& r : cols) seen << r[0].toString() + u':' + r[1].toString() + u':' + r[2].toString();
    EXPECT_EQ(
        seen.join(u' '),
        QStringLiteral("ID:NUMBER:N NOME:VARCHAR2:Y VALOR:NUMBER:N OBS:VARCHAR2:Y SITUACAO:VARCHAR2:Y DATA:DATE:Y"));
    // The row inserted before the ALTERs has their defaults.
    const auto row = c->execute(QStringLiteral("select valor, situacao from zelta.nota"), p).rows;
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0].toInt(), 0);
    EXPECT_EQ(row[0][1].toString(), QStringLiteral("A"));
}

// An ALTER that cannot be folded still runs where it stands and fails there.
TEST(SchemaBuild, AColumnAddedTwiceFailsAtItsOwnLine) {
    DatabaseSetup s;
    s.schema.append({QStringLiteral("ZELTA"),
                     QStringLiteral("CREATE TABLE T (A NUMBER);\n\nALTER TABLE T ADD (A NUMBER);\n"),
                     QStringLiteral("dup.sql")});
    try {
        EmbeddedConnection::buildImage(s);
        ADD_FAILURE() << "a repeated column must fail";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("ORA-01430"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("dup.sql, line 3"))) << e.message().toStdString();
    }
}
