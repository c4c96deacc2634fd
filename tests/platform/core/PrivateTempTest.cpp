/*
 * Checks the per-user temporary folder and the creation of files inside it, on a real file system
 * with Unix permissions. The fixture redirects TMPDIR before each test, so privateTempFolder works
 * inside a throwaway folder. The tests then place links, folders and plain files where the code
 * wants its own, and check both the refusal and that whatever a link points to stays untouched.
 */
#include "platform/core/PrivateTemp.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zelta::core;

namespace {

// The system's temporary folder pointed at a fresh one for each test.
class PrivateTemp : public ::testing::Test {
protected:
    // TMPDIR must be changed before a test first asks for the private folder, and the old value
    // saved before that.
    void SetUp() override {
        ASSERT_TRUE(sistema.isValid());
        anterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", sistema.path().toLocal8Bit());
    }
    void TearDown() override {
        // qgetenv gives an empty array for an unset variable, so an empty saved value is restored
        // by unsetting it.
        if (anterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", anterior);
    }
    // The name carries the user id, so each user gets a separate folder. It has no trailing slash,
    // which lets it name a link or a plain file too.
    QString esperada() const { return sistema.path() + QStringLiteral("/zelta-") + QString::number(::getuid()); }
    // lstat reports on a link itself rather than its target. The mask keeps the permission and
    // special bits and drops the file type.
    static mode_t modo(const QString& caminho) {
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(caminho).constData(), &info), 0);
        return info.st_mode & 07777;
    }
    // The marker text keeps an unreadable file from passing for an empty one.
    static QByteArray ler(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>");
    }
    static void gravar(const QString& caminho, const QByteArray& conteudo) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    QTemporaryDir sistema;
    QByteArray anterior;
};

} // namespace

TEST_F(PrivateTemp, FolderIsTheUsersOwnAndMadeOnce) {
    const QString pasta = privateTempFolder();
    EXPECT_EQ(pasta, esperada() + u'/');
    EXPECT_EQ(modo(esperada()), 0700u);
    // This file must outlive the second call, which shows that the folder is reused and not made
    // afresh.
    gravar(pasta + QStringLiteral("fica.txt"), "x");
    EXPECT_EQ(privateTempFolder(), pasta);
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("fica.txt")));
}

TEST_F(PrivateTemp, FolderThatIsALinkOrOpenToOthersIsRefused) {
    QTemporaryDir outra;
    // QTemporaryDir makes its folder private to the user, so the target would pass on permissions;
    // the refusal comes from the link.
    ASSERT_TRUE(QFile::link(outra.path(), esperada()));
    EXPECT_THROW(privateTempFolder(), zelta::Exception);
    ASSERT_TRUE(QFile::remove(esperada()));

    ASSERT_TRUE(QDir().mkdir(esperada()));
    // The mode is set explicitly because what mkdir leaves depends on the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(esperada()).constData(), 0755), 0);
    try {
        privateTempFolder();
        ADD_FAILURE() << "a folder others can read was accepted";
    } catch (const zelta::Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("não pertence somente a este usuário"))) << e.what();
    }

    ASSERT_TRUE(QDir().rmdir(esperada()));
    gravar(esperada(), "um arquivo no lugar da pasta");
    EXPECT_THROW(privateTempFolder(), zelta::Exception);
}

TEST_F(PrivateTemp, NewFileIsExclusiveAndFollowsNoLink) {
    const QString pasta = privateTempFolder();
    QTemporaryDir outra;
    const QString vitima = outra.filePath(QStringLiteral("vitima.txt"));
    gravar(vitima, "intacto");

    // A link, live or dangling, holds the name: exclusive creation refuses it.
    const QString viaLink = pasta + QStringLiteral("link.pdf");
    ASSERT_TRUE(QFile::link(vitima, viaLink));
    EXPECT_THROW(createNewFile(viaLink), zelta::Exception);
    const QString pendente = pasta + QStringLiteral("pendente.pdf");
    ASSERT_TRUE(QFile::link(outra.filePath(QStringLiteral("ainda-nao.txt")), pendente));
    EXPECT_THROW(createNewFile(pendente), zelta::Exception);
    // QFileInfo::exists follows links, so this shows that nothing was created at the dangling
    // link's target.
    EXPECT_FALSE(QFileInfo::exists(outra.filePath(QStringLiteral("ainda-nao.txt"))));

    const QString novo = pasta + QStringLiteral("novo.pdf");
    {
        // The block ends the life of the handle, which closes the file and flushes it before its
        // mode and content are checked.
        const auto f = createNewFile(novo);
        EXPECT_TRUE(f->isOpen());
        f->write("pdf");
    }
    EXPECT_EQ(modo(novo), 0600u);
    // The name is now taken by a plain file; the refusal must also leave its content as it was.
    EXPECT_THROW(createNewFile(novo), zelta::Exception);
    EXPECT_EQ(ler(novo), QByteArray("pdf"));

    // Replacing removes the link itself and writes a file of our own.
    {
        const auto f = replaceWithNewFile(viaLink);
        f->write("novo");
    }
    // The old target keeps its text, so the write did not pass through the link.
    EXPECT_EQ(ler(vitima), QByteArray("intacto"));
    EXPECT_FALSE(QFileInfo(viaLink).isSymLink());
    EXPECT_EQ(ler(viaLink), QByteArray("novo"));
    {
        const auto f = replaceWithNewFile(novo);
        f->write("outro");
    }
    EXPECT_EQ(ler(novo), QByteArray("outro"));

    // Replacement covers links and plain files; a folder holding the name is an error.
    ASSERT_TRUE(QDir().mkdir(pasta + QStringLiteral("pasta.pdf")));
    EXPECT_THROW(replaceWithNewFile(pasta + QStringLiteral("pasta.pdf")), zelta::Exception);
}
