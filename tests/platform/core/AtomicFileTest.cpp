#include "platform/core/AtomicFile.h"

#include "platform/core/Exception.h"
#include "tests/support/SmallTmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelta;
using namespace zelta::core;

namespace {

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>");
}

void gravaDireto(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}

// Everything in the folder, hidden files included: a left-over temporary file shows here.
QStringList conteudoDaPasta(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString mensagemDe(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("<sem erro>");
}

QByteArray conteudoNovo() {
    QByteArray novo;
    for (int i = 0; i < 5000; ++i) novo.append(char('A' + i % 26));
    return novo;
}

} // namespace

TEST(AtomicFile, FullDiskAtAnyByteKeepsTheOldFileAndSaysSo) {
    const QByteArray novo = conteudoNovo();
    const struct {
        const char* caso;
        qint64 livres;
        bool haviaArquivo;
    } casos[] = {
        {"disk already full, old file", 0, true},
        {"one byte fits", 1, true},
        {"half way", 2500, true},
        {"last byte missing", 4999, true},
        {"half way, no old file", 2500, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QTemporaryDir pasta;
        const QString alvo = pasta.filePath(QStringLiteral("saida.txt"));
        if (caso.haviaArquivo) gravaDireto(alvo, "versão anterior");
        const QString mensagem = mensagemDe([&] {
            SimulatedFullDisk disco(caso.livres);
            writeFileWhole(alvo, novo);
        });
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(alvo)))
            << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QStringLiteral("não há espaço livre no disco"))) << mensagem.toStdString();
        if (caso.haviaArquivo) {
            EXPECT_EQ(ler(alvo), QByteArray("versão anterior"));
            EXPECT_EQ(conteudoDaPasta(pasta.path()), QStringList{QStringLiteral("saida.txt")});
        } else {
            EXPECT_TRUE(conteudoDaPasta(pasta.path()).isEmpty());
        }
    }
    // Exactly enough room: the whole file goes in.
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("saida.txt"));
    {
        SimulatedFullDisk disco(novo.size());
        writeFileWhole(alvo, novo);
    }
    EXPECT_EQ(ler(alvo), novo);
    EXPECT_EQ(conteudoDaPasta(pasta.path()), QStringList{QStringLiteral("saida.txt")});
}

TEST(AtomicFile, AWriterThatIgnoresWriteResultsStillCannotCommitACutFile) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    gravaDireto(alvo, "anterior");
    SimulatedFullDisk disco(100);
    AtomicFile arquivo(alvo);
    for (int i = 0; i < 50; ++i) arquivo.device().write(QByteArray(10, 'x')); // results dropped, as QPdfWriter does
    EXPECT_THROW(arquivo.commit(), Exception);
    EXPECT_EQ(ler(alvo), QByteArray("anterior"));
    EXPECT_EQ(conteudoDaPasta(pasta.path()), QStringList{QStringLiteral("relatorio.pdf")});
}

TEST(AtomicFile, UncommittedFileIsDroppedAndTheOldOneStays) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("remessa.rem"));
    gravaDireto(alvo, "anterior");
    {
        AtomicFile arquivo(alvo);
        arquivo.write("metade de uma remessa");
        // an error of the caller ends the write here
    }
    EXPECT_EQ(ler(alvo), QByteArray("anterior"));
    EXPECT_EQ(conteudoDaPasta(pasta.path()), QStringList{QStringLiteral("remessa.rem")});
}

TEST(AtomicFile, ALinkAtTheNameIsReplacedNeverFollowedAndTheModeIsKept) {
    QTemporaryDir pasta, fora;
    const QString alheio = fora.filePath(QStringLiteral("alheio.txt"));
    gravaDireto(alheio, "intacto");
    const QString atalho = pasta.filePath(QStringLiteral("saida.xml"));
    ASSERT_TRUE(QFile::link(alheio, atalho));
    writeFileWhole(atalho, "<xml/>");
    EXPECT_EQ(ler(alheio), QByteArray("intacto"));
    EXPECT_FALSE(QFileInfo(atalho).isSymLink());
    EXPECT_EQ(ler(atalho), QByteArray("<xml/>"));

    const QString planilha = pasta.filePath(QStringLiteral("planilha.csv"));
    gravaDireto(planilha, "a;b");
    const auto modo = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                      QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(planilha, modo));
    writeFileWhole(planilha, "c;d");
    EXPECT_EQ(QFileInfo(planilha).permissions(), modo);

    // A new file in a folder of the user's own stays the user's own.
    ASSERT_TRUE(QFile::setPermissions(pasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                        QFileDevice::WriteUser | QFileDevice::ExeUser));
    const QString privado = pasta.filePath(QStringLiteral("boleto.pdf"));
    writeFileWhole(privado, "%PDF");
    EXPECT_EQ(QFileInfo(privado).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo(privado).permissions().testFlag(QFileDevice::WriteOwner));
}

TEST(AtomicFile, RefusalsNameTheCause) {
    QTemporaryDir pasta;
    const struct {
        const char* caso;
        QString caminho;
        const char* trecho;
    } casos[] = {
        {"no path", QStringLiteral("  "), "Não foi informado o caminho do arquivo."},
        {"missing folder", pasta.filePath(QStringLiteral("nao-existe/saida.txt")), "a pasta não existe"},
        {"a folder of that name", pasta.path(), "já existe uma pasta com esse nome"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QString mensagem = mensagemDe([&] { writeFileWhole(caso.caminho, "x"); });
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(caso.trecho))) << mensagem.toStdString();
    }
}

// The same on a real file system that fills up, where the machine allows a private one.
TEST(AtomicFile, RealFullFileSystemKeepsTheOldFile) {
    const test::SmallTmpfsRun run = test::runOnSmallTmpfs(QStringLiteral("AtomicFileOnTmpfs.*"), 64);
    if (!run.available) GTEST_SKIP() << "no private tmpfs on this machine: " << run.output.toStdString();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST(AtomicFileOnTmpfs, WriteThatDoesNotFit) {
    const QString pasta = test::smallTmpfsFolder();
    if (pasta.isEmpty()) GTEST_SKIP() << "runs inside the tmpfs case above";
    const QString alvo = pasta + QStringLiteral("/remessa.rem");
    gravaDireto(alvo, "remessa anterior");
    const QString mensagem = mensagemDe([&] { writeFileWhole(alvo, QByteArray(200 * 1024, 'x')); });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("não há espaço livre no disco"))) << mensagem.toStdString();
    EXPECT_EQ(ler(alvo), QByteArray("remessa anterior"));
    EXPECT_EQ(conteudoDaPasta(pasta), QStringList{QStringLiteral("remessa.rem")});
    // The space the failed write took is given back: a file that fits still goes in.
    writeFileWhole(alvo, QByteArray(16 * 1024, 'y'));
    EXPECT_EQ(ler(alvo), QByteArray(16 * 1024, 'y'));
}

// The disk fills part-way through a stream of writes, small or large: the message still gives the cause, never
// an unknown error, and nothing is left behind.
TEST(AtomicFileOnTmpfs, DiskFillsMidStream) {
    const QString pasta = test::smallTmpfsFolder();
    if (pasta.isEmpty()) GTEST_SKIP() << "runs inside the tmpfs case above";
    const QString alvo = pasta + QStringLiteral("/retorno.ret");
    for (const qint64 pedaco : {qint64(97), qint64(4093), qint64(17 * 1024 + 3), qint64(90 * 1024)}) {
        SCOPED_TRACE(pedaco);
        const QString mensagem = mensagemDe([&] {
            AtomicFile arquivo(alvo);
            const QByteArray bloco(pedaco, 'z');
            for (qint64 escritos = 0; escritos < 200 * 1024; escritos += pedaco) arquivo.device().write(bloco);
            arquivo.commit();
        });
        EXPECT_TRUE(mensagem.contains(QStringLiteral("não há espaço livre no disco"))) << mensagem.toStdString();
        EXPECT_FALSE(conteudoDaPasta(pasta).join(u' ').contains(QStringLiteral("retorno.ret")));
    }
}

// Writers of one name at once each get a temporary file of their own: the
// last commit is the file, nothing of the other is mixed in or left behind;
// a name near the system's limit is written as well as a short one.
TEST(AtomicFile, WritersOfOneNameAtOnceAndLongNames) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString alvo = pasta.filePath(QStringLiteral("boleto.pdf"));
    // Unnamed temporaries show no name until their commit; named ones, one each.
    for (const bool semNome : {true, false}) {
        SCOPED_TRACE(semNome ? "unnamed temporaries" : "named temporaries");
        AtomicFileTesting::refuseUnnamedTemporaries(!semNome);
        {
            AtomicFile primeiro(alvo);
            AtomicFile segundo(alvo);
            primeiro.write(QByteArray(7000, 'a'));
            segundo.write(QByteArray(3000, 'b'));
            EXPECT_EQ(conteudoDaPasta(pasta.path()).size(), semNome ? (QFile::exists(alvo) ? 1 : 0) : 2 + QFile::exists(alvo));
            segundo.commit();
            EXPECT_EQ(ler(alvo), QByteArray(3000, 'b'));
            primeiro.commit();
        }
        AtomicFileTesting::refuseUnnamedTemporaries(false);
        EXPECT_EQ(ler(alvo), QByteArray(7000, 'a'));
        EXPECT_EQ(conteudoDaPasta(pasta.path()), QStringList{QStringLiteral("boleto.pdf")});
    }

    const QString longo = pasta.filePath(QString(250, u'x') + QStringLiteral(".pdf"));
    writeFileWhole(longo, conteudoNovo());
    EXPECT_EQ(ler(longo), conteudoNovo());
    EXPECT_EQ(conteudoDaPasta(pasta.path()).size(), 2);

    // In a folder others may enter, a new file gets what any program creates: 0666 less the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(pasta.path()).constData(), 0755), 0);
    const mode_t mascara = ::umask(027);
    const QString comum = pasta.filePath(QStringLiteral("relatorio.txt"));
    writeFileWhole(comum, "x");
    ::umask(mascara);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(comum).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode_t(0640));
}

// A run's files, each put in place at once and readable by its name, their
// folder synced once: a run the disk stops half-way keeps the files it put in
// place whole, leaves no temporary file and nothing of the file it was writing
// (an older file of that name stays as it was).
TEST(AtomicFileBatch, ARunStoppedHalfWayKeepsItsEarlierFilesWholeAndLeavesNoTemporary) {
    QTemporaryDir pasta;
    const QString antigo = pasta.filePath(QStringLiteral("Tit4.pdf"));
    gravaDireto(antigo, "versão anterior");
    const QByteArray novo = conteudoNovo();
    const QString mensagem = mensagemDe([&] {
        AtomicFileBatch lote;
        // Room for three files and part of the fourth.
        SimulatedFullDisk disco(3 * novo.size() + 1234);
        for (int i = 1; i <= 6; ++i) {
            const QString caminho = pasta.filePath(QStringLiteral("Tit%1.pdf").arg(i));
            lote.writeWhole(caminho, novo);
            EXPECT_EQ(ler(caminho), novo) << "the run reads each file by its name once written";
            EXPECT_EQ(lote.pendingFolders(), 1);
        }
        lote.commit();
    });
    EXPECT_TRUE(mensagem.contains(QStringLiteral("não há espaço livre no disco"))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(antigo))) << mensagem.toStdString();
    EXPECT_EQ(conteudoDaPasta(pasta.path()), (QStringList{QStringLiteral("Tit1.pdf"), QStringLiteral("Tit2.pdf"),
                                                          QStringLiteral("Tit3.pdf"), QStringLiteral("Tit4.pdf")}));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ler(pasta.filePath(QStringLiteral("Tit%1.pdf").arg(i))), novo) << i;
    EXPECT_EQ(ler(antigo), QByteArray("versão anterior"));
}

// The folders wait for one sync each, whatever the number of files; a folder
// that vanished before the sync is told, naming it.
TEST(AtomicFileBatch, FoldersAreSyncedOnceAtTheCommit) {
    QTemporaryDir raiz;
    const QString a = raiz.filePath(QStringLiteral("a")), b = raiz.filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(a) && QDir().mkpath(b));
    AtomicFileBatch lote;
    for (int i = 0; i < 20; ++i) lote.writeWhole(QStringLiteral("%1/f%2.pdf").arg(i % 2 ? a : b).arg(i), "%PDF-1.4");
    EXPECT_EQ(lote.pendingFolders(), 2);
    EXPECT_EQ(conteudoDaPasta(a).size(), 10);
    lote.commit();
    EXPECT_EQ(lote.pendingFolders(), 0);

    lote.writeWhole(a + QStringLiteral("/g.pdf"), "%PDF-1.4");
    ASSERT_TRUE(QDir(a).removeRecursively());
    const QString mensagem = mensagemDe([&] { lote.commit(); });
    EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(a))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("a pasta não existe"))) << mensagem.toStdString();
}

// A batch's files wait for its commit, which brings them to the disk together;
// a commit the disk does not confirm is told, naming the folder and the cause,
// and leaves the files in place as written. A commit with nothing written asks
// nothing of the disk.
TEST(AtomicFileBatch, TheFilesWaitForTheCommitAndACommitTheDiskDoesNotConfirmIsTold) {
    QTemporaryDir pasta;
    const QByteArray novo = conteudoNovo();
    AtomicFileBatch lote;
    SimulatedSyncFailure disco(1);
    lote.commit(); // nothing written: not counted as the disk's
    for (int i = 1; i <= 3; ++i) lote.writeWhole(pasta.filePath(QStringLiteral("Tit%1.pdf").arg(i)), novo);
    EXPECT_EQ(lote.pendingFiles(), 3);
    EXPECT_NO_THROW(lote.commit());
    EXPECT_EQ(lote.pendingFiles(), 0);
    lote.writeWhole(pasta.filePath(QStringLiteral("Tit4.pdf")), novo);
    EXPECT_EQ(lote.pendingFiles(), 1);
    const QString mensagem = mensagemDe([&] { lote.commit(); });
    EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(pasta.path()))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("houve um erro de leitura ou gravação no disco"))) << mensagem.toStdString();
    EXPECT_EQ(conteudoDaPasta(pasta.path()).size(), 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(ler(pasta.filePath(QStringLiteral("Tit%1.pdf").arg(i))), novo) << i;
}

// A commit begun in the background lets the run write its next files, which
// wait for a commit of their own; what the disk said of the begun commit is
// told when it is finished, and a commit begun while another is on its way
// finishes that one first, throwing its failure there with the later files
// still waiting. A batch dropped with a commit on its way waits for it.
TEST(AtomicFileBatch, ACommitBegunInTheBackgroundIsToldWhenFinished) {
    QTemporaryDir pasta;
    const QByteArray novo = conteudoNovo();
    const auto arquivo = [&pasta](int i) { return pasta.filePath(QStringLiteral("Tit%1.pdf").arg(i)); };
    AtomicFileBatch lote;
    SimulatedSyncFailure disco(1);
    lote.startCommit(); // nothing written: nothing begun
    EXPECT_FALSE(lote.committing());
    for (int i = 1; i <= 3; ++i) lote.writeWhole(arquivo(i), novo);
    lote.startCommit();
    EXPECT_TRUE(lote.committing());
    EXPECT_EQ(lote.pendingFiles(), 0);
    lote.writeWhole(arquivo(4), novo);
    EXPECT_EQ(lote.pendingFiles(), 1);
    EXPECT_NO_THROW(lote.finishCommit());
    EXPECT_FALSE(lote.committing());
    EXPECT_NO_THROW(lote.finishCommit()); // nothing begun: nothing to tell

    lote.startCommit(); // the fourth file: the disk does not confirm it
    lote.writeWhole(arquivo(5), novo);
    const QString mensagem = mensagemDe([&] { lote.startCommit(); });
    EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(pasta.path()))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(QStringLiteral("houve um erro de leitura ou gravação no disco"))) << mensagem.toStdString();
    EXPECT_FALSE(lote.committing());
    EXPECT_EQ(lote.pendingFiles(), 1);
    EXPECT_EQ(conteudoDaPasta(pasta.path()).size(), 5);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(ler(arquivo(i)), novo) << i;

    {
        AtomicFileBatch largado;
        largado.writeWhole(arquivo(6), novo);
        largado.startCommit();
    }
    EXPECT_EQ(ler(arquivo(6)), novo);
}

// A writer killed in the middle of a file leaves nothing in the target's folder: an unnamed temporary
// goes with the process; on the named road, the next write into the folder sweeps what the dead
// writer left, and never the temporary of a writer still alive.
TEST(AtomicFile, AWriterKilledMidWriteLeavesNothingBehind) {
    for (const bool semNome : {true, false}) {
        SCOPED_TRACE(semNome ? "unnamed temporaries" : "named temporaries");
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString alvo = pasta.filePath(QStringLiteral("remessa.rem"));
        gravaDireto(alvo, "anterior");
        AtomicFileTesting::refuseUnnamedTemporaries(!semNome);
        const pid_t filho = ::fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            AtomicFile arquivo(alvo);
            arquivo.write(QByteArray(1 << 20, 'x'));
            ::raise(SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(filho, &status, 0), filho);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(ler(alvo), QByteArray("anterior"));
        if (semNome) {
            EXPECT_EQ(conteudoDaPasta(pasta.path()), QStringList{QStringLiteral("remessa.rem")});
        } else {
            EXPECT_EQ(conteudoDaPasta(pasta.path()).size(), 2) << "the dead writer's temporary, until the next write";
            AtomicFile vivo(pasta.filePath(QStringLiteral("outro.rem"))); // a live writer's temporary stays
            writeFileWhole(pasta.filePath(QStringLiteral("retorno.ret")), "novo");
            QStringList esperado{QStringLiteral("remessa.rem"), QStringLiteral("retorno.ret")};
            QStringList visto = conteudoDaPasta(pasta.path());
            EXPECT_EQ(visto.size(), 3) << visto.join(u' ').toStdString();
            EXPECT_TRUE(visto.contains(esperado[0]) && visto.contains(esperado[1]));
        }
        AtomicFileTesting::refuseUnnamedTemporaries(false);
    }
}
