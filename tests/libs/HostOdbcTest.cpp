// The host on a SQLite ODBC data source (Debian's driver) over a copy of the
// demo database, as an administrator tries the ODBC road without an Oracle
// server: --odbc-sqlite puts the engine's rewriter in front of the host's
// connection and the libraries' own, the engine's SQL
// functions and the server's stand-ins loaded into the driver's connections
// (LoadExt). Every window entry of the three libraries opens there, showing
// what it shows on the embedded database; where one stops at something only
// the embedded engine runs (a PL/SQL block with logic of its own), it is
// listed with the reason and the picture shows the error form. Each window
// saves once over the source, as the host binds a library (HostOdbcSave), or
// the test says why it saves nothing there.
#include "host/zelta-host-elf.h"
#include "tests/libs/HostRuns.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/OdbcSqliteRewriter.h"
#include "server/StandIns.h"
#include "tests/support/SqliteOdbcSource.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "tests/uisupport/TestModalRunner.h"
#include "platform/db/ServerSession.h"
#include "platform/ui/DataGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QLabel>
#include <QTemporaryDir>
#include <chrono>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <thread>

namespace zelta::test {
namespace {

// What a window entry shows over the SQLite source: its window, or the error
// form naming what the source cannot run.
struct EntradaOdbc {
    const char* lib;
    const char* entrada;
    const char* janela;   // the window class pictured when it opens whole
    const char* servidor; // the text of the error form when a server package stops it
    const char* motivo;   // why the SQLite source cannot run it
};

const EntradaOdbc kEntradas[] = {
    // ZELTA_NFE.DESCRICAO_SITUACAO_TELAS gives the boxes their captions and colours.
    {"faturex", "ex_nota_avulsa", "zelta::TF_Nota_Avulsa", nullptr, nullptr},
    // ZELTA.PERMISSAO_EMPRESA, a stand-in reading the user's companies, runs in the driver's connection.
    {"faturex", "executa_faturamento", "zelta::TF_Faturamento", nullptr, nullptr},
    {"entrex", "executa_nota_entrada", "zelta::TF_Nota_Entrada", nullptr, nullptr},
    // "BEGIN Zelta_mat.pkg_nota_entrada.set_nota_suprimento(1); COMMIT; END;": the
    // literal goes as a bind, the COMMIT is the connection's.
    {"entrex", "Ex_F_Nota_Entrada_Novo", "zelta::TF_Nota_Entrada_Novo", nullptr, nullptr},
    // ZELTA.PKG_ZELTA.GET_EMPRESA answers the company the host's session step set.
    {"notex", "ex_certificado_inspecao", "zelta::ui::Form", nullptr, nullptr},
    {"notex", "Ex_F_NotasFiscais", "zelta::TF_NotasFiscais", nullptr, nullptr},
    {"notex", "ex_certificado_inspecao_avulsa", "zelta::ui::Form", nullptr, nullptr},
};

const std::pair<const char*, const char*> kBibliotecas[] = {
    {"faturex", FATUREX_SO}, {"entrex", ENTREX_SO}, {"notex", NOTEX_SO}};

// The text of the error form's message in a --textos run; empty when none showed.
QString mensagemDeErro(const HostRun& run) {
    for (const QString& line : run.output.split(u'\n'))
        if (line.startsWith(QLatin1String("texto\tMemo1\t"))) return line.mid(12);
    return {};
}

} // namespace

TEST(HostOdbc, EveryWindowEntryOpensOnASqliteSourceAndTheStandInsItNeedsAreNamed) {
    QTemporaryDir dir;
    const QDir base(dir.filePath(QStringLiteral("base")));
    QDir().mkpath(base.path());
    const QString banco = base.filePath(QStringLiteral("zelta-demo.db"));
    const HostRun demo =
        runHost({QStringLiteral("--db"), banco, QStringLiteral("--screenshot"), base.filePath(QStringLiteral("l.png"))},
                base.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.errors.toStdString();

    // Every window entry is in the table: a new one is added with what it shows.
    QSet<QString> exportadas, listadas;
    for (const auto& [lib, so] : kBibliotecas)
        for (const QString& entry : host::exportedFunctions(QString::fromLatin1(so)))
            if (host::entryKind(entry) == host::EntryKind::Form) exportadas.insert(QLatin1String(lib) + u' ' + entry);
    for (const EntradaOdbc& e : kEntradas) listadas.insert(QLatin1String(e.lib) + u' ' + QLatin1String(e.entrada));
    EXPECT_EQ(exportadas, listadas);

    // Fourteen hosts open the file at once, each writing its session rows:
    // the source waits for the lock as a firm's would, not the lock tests' 800 ms.
    SqliteOdbcSource fonte(banco, QStringLiteral("zelta_demo_odbc"), QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS),
                           10000);
    const QByteArray oldDb = qgetenv("ZELTA_DB_PASSWORD"), oldRole = qgetenv("ZELTA_ROLE_PASSWORD");
    qputenv("ZELTA_DB_PASSWORD", "Senha-Do-Usuario");
    qputenv("ZELTA_ROLE_PASSWORD", "Papel_Secreto_9");
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/odbc");
    QDir().mkpath(pasta);
    std::vector<HostCall> calls;
    for (const EntradaOdbc& e : kEntradas) {
        const QString picture =
            pasta + QStringLiteral("/%1_%2.png").arg(QLatin1String(e.lib), QLatin1String(e.entrada));
        QFile::remove(picture);
        HostCall call;
        call.arguments = {QStringLiteral("--odbc"),
                          fonte.name(),
                          QStringLiteral("--odbc-sqlite"),
                          QStringLiteral("--lib"),
                          QString::fromLatin1(e.lib),
                          QStringLiteral("--entry"),
                          QString::fromLatin1(e.entrada),
                          QStringLiteral("--screenshot"),
                          picture,
                          QStringLiteral("--textos")};
        call.workingDirectory = base.path();
        calls.push_back(std::move(call));
    }
    // The same entries on the embedded database, as the host opens it: the
    // ODBC windows show what these show (the demo's company and its rows).
    const qsizetype porOdbc = qsizetype(calls.size());
    for (const EntradaOdbc& e : kEntradas) {
        HostCall call;
        call.arguments = {QStringLiteral("--db"),
                          banco,
                          QStringLiteral("--lib"),
                          QString::fromLatin1(e.lib),
                          QStringLiteral("--entry"),
                          QString::fromLatin1(e.entrada),
                          QStringLiteral("--screenshot"),
                          dir.filePath(QStringLiteral("embutido_%1.png").arg(QLatin1String(e.entrada))),
                          QStringLiteral("--textos")};
        call.workingDirectory = base.path();
        calls.push_back(std::move(call));
    }
    const std::vector<HostRun> runs = runHosts(calls);
    for (const auto& [name, old] : {std::pair{"ZELTA_DB_PASSWORD", oldDb}, std::pair{"ZELTA_ROLE_PASSWORD", oldRole}})
        old.isNull() ? qunsetenv(name) : qputenv(name, old);

    for (std::size_t i = 0; i < std::size(kEntradas); ++i) {
        const EntradaOdbc& e = kEntradas[i];
        const HostRun& run = runs[i];
        SCOPED_TRACE(std::string(e.lib) + " " + e.entrada + (e.motivo ? std::string(" — ") + e.motivo : ""));
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("Banco: ODBC zelta_demo_odbc"))) << run.errors.toStdString();
        const QImage picture(calls[i].arguments[8]);
        EXPECT_FALSE(picture.isNull());
        const QString erro = mensagemDeErro(run);
        if (e.janela) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_TRUE(run.errors.contains(QStringLiteral("janela %1 ").arg(QLatin1String(e.janela))))
                << run.errors.toStdString();
            const HostRun& embutido = runs[size_t(porOdbc) + i];
            ASSERT_EQ(embutido.exitCode, 0) << embutido.errors.toStdString();
            EXPECT_EQ(run.output.toStdString(), embutido.output.toStdString());
        } else {
            EXPECT_TRUE(erro.contains(QLatin1String(e.servidor))) << erro.toStdString();
        }
        for (const QString& text : {run.errors, run.output}) {
            EXPECT_FALSE(text.contains(QStringLiteral("Papel_Secreto_9")));
            EXPECT_FALSE(text.contains(QStringLiteral("Senha-Do-Usuario")));
        }
    }
}

// Without --odbc-sqlite the statements go to the source as written, and
// SQLite refuses the first; --odbc-sqlite on a source that is not SQLite's,
// or without --odbc, is refused before any window, saying why.
TEST(HostOdbc, TheRewriterIsTheHostsChoiceAndNeedsASqliteSource) {
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("firma.db"));
    db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());
    const QByteArray oldDb = qgetenv("ZELTA_DB_PASSWORD"), oldRole = qgetenv("ZELTA_ROLE_PASSWORD");
    qputenv("ZELTA_DB_PASSWORD", "x");
    qputenv("ZELTA_ROLE_PASSWORD", "y");
    SqliteOdbcSource fonte(banco, QStringLiteral("zelta_firma_sqlite"), QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS));
    // Two more sources in the same odbc.ini, as a firm may write them (the driver's NoCreat left out): one
    // naming a file that does not exist, one on a SQLite file no engine made.
    const QString sumido = dir.filePath(QStringLiteral("sumido.db"));
    const QString alheio = dir.filePath(QStringLiteral("alheio.db"));
    {
        QFile vazio(alheio);
        ASSERT_TRUE(vazio.open(QIODevice::WriteOnly)); // SQLite takes an empty file as an empty database
        QFile ini(QString::fromLocal8Bit(qgetenv("ODBCINI")));
        ASSERT_TRUE(ini.open(QIODevice::Append));
        for (const auto& [nome, arquivo] : {std::pair{"zelta_sem_arquivo", sumido}, std::pair{"zelta_outro_banco", alheio}})
            ini.write("\n[" + QByteArray(nome) + "]\nDriver=ZeltaSQLite3\nDatabase=" + arquivo.toUtf8() + "\n");
    }
    const QString picture = dir.filePath(QStringLiteral("x.png"));
    struct Caso {
        QStringList argumentos;
        int saida;
        const char* erro; // in the standard error; none: it ran
    } casos[] = {
        {{QStringLiteral("--odbc"), fonte.name()}, 1, "o papel ZELTA_USER não foi ativado"},
        {{QStringLiteral("--odbc"), fonte.name(), QStringLiteral("--odbc-sqlite")}, 0, nullptr},
        {{QStringLiteral("--odbc"), QStringLiteral("zelta_nao_existe"), QStringLiteral("--odbc-sqlite")},
         1,
         "a fonte de dados ODBC \"zelta_nao_existe\" não abriu o seu arquivo de banco SQLite"},
        {{QStringLiteral("--odbc"), QStringLiteral("zelta_sem_arquivo"), QStringLiteral("--odbc-sqlite")},
         1,
         "a fonte de dados ODBC \"zelta_sem_arquivo\" não abriu o seu arquivo de banco SQLite (confira o caminho"},
        {{QStringLiteral("--odbc"), QStringLiteral("zelta_outro_banco"), QStringLiteral("--odbc-sqlite")},
         1,
         "que não é um banco de dados do ZELTA (feito pelo banco embutido, com --db): nada foi gravado nele"},
        {{QStringLiteral("--db"), banco, QStringLiteral("--odbc-sqlite")}, 1, "--odbc-sqlite vale só com --odbc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(u' ').toStdString());
        QFile::remove(picture);
        const HostRun run = runHost(c.argumentos + QStringList{QStringLiteral("--lib"), QStringLiteral("notex"),
                                                               QStringLiteral("--screenshot"), picture});
        EXPECT_EQ(run.exitCode, c.saida) << run.errors.toStdString();
        if (c.erro) {
            EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.erro))) << run.errors.toStdString();
            EXPECT_FALSE(QFileInfo::exists(picture));
        } else {
            EXPECT_TRUE(QFileInfo::exists(picture)) << run.errors.toStdString();
        }
    }
    // Neither refusal leaves a file behind or writes into one.
    EXPECT_FALSE(QFileInfo::exists(sumido));
    EXPECT_EQ(QFileInfo(alheio).size(), 0);
    for (const auto& [name, old] : {std::pair{"ZELTA_DB_PASSWORD", oldDb}, std::pair{"ZELTA_ROLE_PASSWORD", oldRole}})
        old.isNull() ? qunsetenv(name) : qputenv(name, old);
}

} // namespace zelta::test

namespace zelta::test {
namespace {

QVariant umValor(db::Connection& c, const QString& sql, db::Params params = {}) {
    const db::Result r = c.execute(sql, params);
    return r.rows.isEmpty() || r.rows[0].isEmpty() ? QVariant() : r.rows[0][0];
}

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

} // namespace

// The stand-ins run in the driver's connection on the driver's own handle:
// the company step reaches them, a stand-in that reads tables answers as the
// engine does on the same file, and a row trigger of the server fires on a
// write the rewriter sent, in the same transaction (read back through the
// engine on a second connection).
TEST(HostOdbc, TheStandInsRunInTheDriversConnectionWithTheSessionsCompany) {
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("zelta-demo.db"));
    const HostRun demo =
        runHost({QStringLiteral("--db"), banco, QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("l.png"))},
                dir.path());
    ASSERT_EQ(demo.exitCode, 0) << demo.errors.toStdString();
    auto engine = db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());

    SqliteOdbcSource fonte(banco, QStringLiteral("zelta_demo_rotinas"), QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS));
    db::OdbcOptions options;
    options.dataSource = fonte.name();
    options.rewriter = std::make_shared<db::oracompat::OdbcSqliteRewriter>(
        banco, db::oracompat::OdbcSqliteRewriter::SessionSteps::Taken, &server::registerStandIns);
    auto odbc = std::make_unique<db::OdbcConnection>(options);

    const QString setEmpresa = QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;");
    const QString getEmpresa = QStringLiteral("SELECT ZELTA.PKG_ZELTA.GET_EMPRESA FROM DUAL");
    const QString permissao = QStringLiteral("SELECT ZELTA.PERMISSAO_EMPRESA(:e) FROM DUAL");
    EXPECT_TRUE(umValor(*odbc, getEmpresa).isNull());
    for (int empresa : {3, 1}) {
        SCOPED_TRACE(empresa);
        db::Params passo{entrada("empresa", empresa)};
        odbc->execute(setEmpresa, passo);
        engine->execute(setEmpresa, passo);
        EXPECT_EQ(umValor(*odbc, getEmpresa).toInt(), empresa);
        for (int pedida : {1, 2, 99}) {
            SCOPED_TRACE(pedida);
            EXPECT_EQ(umValor(*odbc, permissao, {entrada("e", pedida)}).toString(),
                      umValor(*engine, permissao, {entrada("e", pedida)}).toString());
        }
    }

    // An NF-e authorised makes its billed invoice issued ("A" -> "I").
    const db::Result notas = engine->execute(
        QStringLiteral("SELECT N.ID_NOTA_FISCAL, S.SITUACAO FROM ZELTA_NFE.NOTA_FISCAL N JOIN ZELTA_MAT.NOTA_SAIDA S "
                       "ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE NVL(N.SITUACAO, ' ') <> 'A' AND NVL(S.SITUACAO, ' "
                       "') NOT IN ('I', 'C') "
                       "ORDER BY N.ID_NOTA_FISCAL"));
    ASSERT_FALSE(notas.rows.isEmpty()) << "the demo has an NF-e not yet authorised for a billed invoice";
    const QVariant id = notas.rows[0][0];
    odbc->startTransaction();
    db::Params autoriza{entrada("id", id)};
    EXPECT_EQ(
        odbc->execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id"),
                      autoriza)
            .rowsAffected,
        1);
    odbc->rollback();
    const QString situacao = QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = :id");
    EXPECT_EQ(umValor(*engine, situacao, {entrada("id", id)}).toString(), notas.rows[0][1].toString());
    db::Params again{entrada("id", id)};
    odbc->execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :id"), again);
    EXPECT_EQ(umValor(*engine, situacao, {entrada("id", id)}).toString(), QStringLiteral("I"));
}

} // namespace zelta::test

namespace zelta::test {
namespace {

db::Param comDirecao(const char* nome, const QVariant& valor, db::ParamDirection direcao) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, direcao};
}

// The values a bind holds after a call: text, or "<null>".
QString valorDe(const db::Params& params, const char* nome) {
    for (const db::Param& p : params)
        if (p.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return p.value.isNull() || !p.value.isValid() ? QStringLiteral("<null>") : p.value.toString();
    return QStringLiteral("<no bind>");
}

struct DuasSessoes {
    QTemporaryDir dir;
    QString banco;
    std::unique_ptr<db::oracompat::EmbeddedConnection> engine;
    std::unique_ptr<SqliteOdbcSource> fonte;
    std::unique_ptr<db::OdbcConnection> odbc;

    explicit DuasSessoes(const char* nomeFonte) {
        banco = dir.filePath(QStringLiteral("zelta-demo.db"));
        const HostRun demo = runHost(
            {QStringLiteral("--db"), banco, QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("l.png"))},
            dir.path());
        EXPECT_EQ(demo.exitCode, 0) << demo.errors.toStdString();
        engine = db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());
        fonte = std::make_unique<SqliteOdbcSource>(banco, QString::fromLatin1(nomeFonte),
                                                   QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS));
        db::OdbcOptions options;
        options.dataSource = fonte->name();
        options.rewriter = std::make_shared<db::oracompat::OdbcSqliteRewriter>(
            banco, db::oracompat::OdbcSqliteRewriter::SessionSteps::Taken, &server::registerStandIns);
        odbc = std::make_unique<db::OdbcConnection>(options);
    }
};

} // namespace

// A block calling one stand-in procedure runs in the driver's connection and
// gives its OUT and IN OUT values back to the binds as the engine does on the
// same file: an IN OUT the procedure leaves keeps the caller's value, an OUT
// it leaves empty is NULL whatever the bind held, exact decimals stay exact.
TEST(HostOdbc, AProcedureBlockGivesItsOutValuesAsTheEngineGivesThem) {
    DuasSessoes s("zelta_demo_proc");
    ASSERT_TRUE(s.engine && s.odbc);
    const auto inOut = db::ParamDirection::InOut;
    const auto out = db::ParamDirection::Out;
    const auto in = db::ParamDirection::In;

    const QString telas = QStringLiteral("BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;");
    struct Situacao {
        QVariant codigo;
        const char* descricao;
        const char* cor;
    } situacoes[] = {
        {QStringLiteral("E"), "Em Emissão", "clBlue"},
        {QStringLiteral("A"), "Emitida", "clWindowText"},
        {QStringLiteral("C"), "Cancelada", "clRed"},
        {QStringLiteral("R"), "Denegada", "8388736"},
        {QStringLiteral("V"), "Advertências", "$000080FF"},
        {QStringLiteral("O"), "Ag. Análise", "clPurple"},
        // Unknown codes: the procedure leaves the IN OUT alone.
        {QStringLiteral("X"), "X", "clWindowText"},
        {QVariant(), "<null>", "clWindowText"},
    };
    // Named arguments in another order put each bind in its parameter's place.
    const QString nomeados = QStringLiteral(
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(COR_LABEL => :COR_LABEL, SITUACAO => :SITUACAO); END;");
    for (const auto& [bloco, c] : [&] {
             std::vector<std::pair<QString, Situacao>> casos;
             for (const Situacao& c : situacoes) casos.emplace_back(telas, c);
             casos.emplace_back(nomeados, situacoes[2]);
             casos.emplace_back(nomeados, situacoes[6]);
             return casos;
         }()) {
        SCOPED_TRACE((bloco + u' ' + c.codigo.toString()).toStdString());
        db::Params viaOdbc{comDirecao("SITUACAO", c.codigo, inOut),
                           comDirecao("COR_LABEL", QStringLiteral("lixo"), out)};
        db::Params viaEngine = viaOdbc;
        s.odbc->execute(bloco, viaOdbc);
        s.engine->execute(bloco, viaEngine);
        EXPECT_EQ(valorDe(viaOdbc, "SITUACAO"), QString::fromUtf8(c.descricao));
        EXPECT_EQ(valorDe(viaOdbc, "COR_LABEL"), QString::fromUtf8(c.cor));
        EXPECT_EQ(valorDe(viaOdbc, "SITUACAO"), valorDe(viaEngine, "SITUACAO"));
        EXPECT_EQ(valorDe(viaOdbc, "COR_LABEL"), valorDe(viaEngine, "COR_LABEL"));
    }

    // A note that does not exist has no title number: NULL, not the bind's old text.
    const QString complemento =
        QStringLiteral("BEGIN ZELTA_FIN.COMPLEMENTO_TITULO(:NOTA, :FLAG, :COMPL, :NUMERO); END;");
    db::Params semNota{comDirecao("NOTA", -7, in), comDirecao("FLAG", 1, in), comDirecao("COMPL", 3, in),
                       comDirecao("NUMERO", QStringLiteral("antigo"), out)};
    db::Params semNotaEngine = semNota;
    s.odbc->execute(complemento, semNota);
    s.engine->execute(complemento, semNotaEngine);
    EXPECT_EQ(valorDe(semNota, "NUMERO"), QStringLiteral("<null>"));
    EXPECT_EQ(valorDe(semNotaEngine, "NUMERO"), QStringLiteral("<null>"));

    // Decimals in and out: 1234.57 x 11% = 135.8027 -> 135.80; 987.65 x 2.5% = 24.69125 -> 24.69.
    const QString previdencia = QStringLiteral(
        "BEGIN ZELTA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA(:B, :A, :PRINCIPAL, :B15, :A15, :B20, :A20, "
        ":B25, :A25, :ADICIONAL); END;");
    const auto dec = [](const char* t) { return core::Decimal::parse(QString::fromLatin1(t)).toVariant(); };
    db::Params valores{comDirecao("B", dec("1234.57"), in),
                       comDirecao("A", 11, in),
                       comDirecao("PRINCIPAL", dec("9.99"), inOut),
                       comDirecao("B15", dec("987.65"), in),
                       comDirecao("A15", dec("2.5"), in),
                       comDirecao("B20", QVariant(), in),
                       comDirecao("A20", 9, in),
                       comDirecao("B25", dec("0.01"), in),
                       comDirecao("A25", QVariant(), in),
                       comDirecao("ADICIONAL", QVariant(), inOut)};
    db::Params valoresEngine = valores;
    s.odbc->execute(previdencia, valores);
    s.engine->execute(previdencia, valoresEngine);
    for (const char* nome : {"PRINCIPAL", "ADICIONAL"}) {
        SCOPED_TRACE(nome);
        const auto valor = [nome](const db::Params& ps) {
            for (const db::Param& p : ps)
                if (p.name == QLatin1String(nome)) return core::Decimal::fromVariant(p.value);
            return core::Decimal(-1);
        };
        EXPECT_EQ(valor(valores), valor(valoresEngine));
        EXPECT_EQ(valor(valores),
                  core::Decimal::parse(QString::fromLatin1(QByteArrayView(nome) == "PRINCIPAL" ? "135.80" : "24.69")));
    }

    // IN OUT numbers the procedure leaves come back exact, past a double's
    // digits and at scale 6; those it writes equal the engine's.
    QStringList nomes;
    for (int i = 0; i < 16; ++i) nomes << QStringLiteral("V%1").arg(i);
    QString icms = QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_ENTRADA.CALCULOICMS(");
    for (int i = 0; i < 16; ++i) icms += (i ? QStringLiteral(", :") : QStringLiteral(":")) + nomes[i];
    icms += QStringLiteral("); END;");
    const QVariant entradas[16] = {dec("10.37"), dec("1234.56"), dec("2469.12"), dec("7.03"), dec("15.5"),
                                   0,            1,              1,              1,            dec("1234567890123.456789"),
                                   dec("-0.000001"), dec("1000.01"), QVariant(),  QVariant(),  dec("3.33"),
                                   0};
    db::Params icmsOdbc;
    for (int i = 0; i < 16; ++i)
        icmsOdbc.append(db::Param{nomes[i], entradas[i], db::FieldType::Unknown, i >= 9 && i <= 14 ? inOut : in});
    db::Params icmsEngine = icmsOdbc;
    s.odbc->execute(icms, icmsOdbc);
    s.engine->execute(icms, icmsEngine);
    EXPECT_EQ(core::Decimal::fromVariant(icmsOdbc[9].value), core::Decimal::parse(QStringLiteral("1234567890123.456789")));
    EXPECT_EQ(core::Decimal::fromVariant(icmsOdbc[10].value), core::Decimal::parse(QStringLiteral("-0.000001")));
    for (int i = 9; i <= 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(icmsOdbc[i].value.isNull(), icmsEngine[i].value.isNull());
        if (!icmsEngine[i].value.isNull()) {
            EXPECT_EQ(core::Decimal::fromVariant(icmsOdbc[i].value), core::Decimal::fromVariant(icmsEngine[i].value));
        }
    }
}

// The procedure runs once per execute: one return recorded, its id the OUT
// value; a refusal of the procedure reaches the caller with its text and
// records nothing.
TEST(HostOdbc, AProcedureBlockRunsOnceAndItsRefusalReachesTheCaller) {
    DuasSessoes s("zelta_demo_proc_uma");
    ASSERT_TRUE(s.engine && s.odbc);
    const auto in = db::ParamDirection::In;
    const QVariant pedido = umValor(*s.engine, QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM ZELTA_VEN.PEDIDO"));
    const QVariant motivo = umValor(
        *s.engine, QStringLiteral("SELECT MIN(CODIGO_MOTIVO_DEVOLUCAO_VENDA) FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA"));
    ASSERT_FALSE(pedido.isNull());
    ASSERT_FALSE(motivo.isNull());
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO");
    const QString inclui = QStringLiteral(
        "BEGIN ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:PEDIDO, :NOTA, :MOTIVO, :TIPO, :ABATIMENTO, :ID); "
        "END;");
    const auto chamada = [&](const QVariant& p) {
        return db::Params{comDirecao("PEDIDO", p, in),
                          comDirecao("NOTA", QVariant(), in),
                          comDirecao("MOTIVO", motivo, in),
                          comDirecao("TIPO", QStringLiteral("D"), in),
                          comDirecao("ABATIMENTO", QVariant(), in),
                          comDirecao("ID", QVariant(), db::ParamDirection::Out)};
    };
    const db::Result antes = s.engine->execute(contagem);
    db::Params uma = chamada(pedido);
    s.odbc->execute(inclui, uma);
    const db::Result depois = s.engine->execute(contagem);
    EXPECT_EQ(depois.rows[0][0].toLongLong(), antes.rows[0][0].toLongLong() + 1);
    EXPECT_EQ(umValor(*s.engine,
                      QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :ID "
                                     "AND SEQUENCIAL_PEDIDO = :P"),
                      {entrada("ID", uma.back().value), entrada("P", pedido)})
                  .toInt(),
              1)
        << valorDe(uma, "ID").toStdString();

    db::Params recusada = chamada(-5);
    QString erro;
    try {
        s.odbc->execute(inclui, recusada);
    } catch (const db::DatabaseError& e) {
        erro = e.message();
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("Pedido -5 não encontrado."))) << erro.toStdString();
    EXPECT_EQ(s.engine->execute(contagem).rows[0][0].toLongLong(), depois.rows[0][0].toLongLong());
}

// Literal arguments travel as binds. A COMMIT after the call commits nothing
// inside the caller's transaction (its rollback undoes what was written
// before the block, the block and what came after, read back through the
// engine on a second connection); outside one the call commits.
TEST(HostOdbc, ABlockWithLiteralsAndACommitRunsTheCallAndLeavesTheCommitToTheTransactionsOwner) {
    DuasSessoes s("zelta_demo_proc_commit");
    ASSERT_TRUE(s.engine && s.odbc);
    const QVariant pedido = umValor(*s.engine, QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM ZELTA_VEN.PEDIDO"));
    const QVariant motivo = umValor(
        *s.engine, QStringLiteral("SELECT MIN(CODIGO_MOTIVO_DEVOLUCAO_VENDA) FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA"));
    ASSERT_FALSE(pedido.isNull());
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO");
    const auto devolucoes = [&] { return umValor(*s.engine, contagem).toLongLong(); };
    const QString bloco =
        QStringLiteral(
            "BEGIN ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(%1, NULL, %2, 'D', NULL, :ID); COMMIT; END;")
            .arg(pedido.toString(), motivo.toString());
    // The same call with binds and no COMMIT: a write of the transaction.
    const QString semCommit = QStringLiteral(
        "BEGIN ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:PEDIDO, NULL, :MOTIVO, 'D', NULL, :ID); END;");
    const auto escreve = [&] {
        db::Params p{entrada("PEDIDO", pedido), entrada("MOTIVO", motivo),
                     comDirecao("ID", QVariant(), db::ParamDirection::Out)};
        s.odbc->execute(semCommit, p);
        return p.back().value;
    };
    const qint64 antes = devolucoes();

    s.odbc->startTransaction();
    const QVariant antesDoBloco = escreve();
    db::Params id{comDirecao("ID", QVariant(), db::ParamDirection::Out)};
    s.odbc->execute(bloco, id);
    EXPECT_FALSE(id[0].value.isNull());
    EXPECT_TRUE(s.odbc->inTransaction());
    const QVariant depoisDoBloco = escreve();
    // The block's COMMIT inside the caller's transaction commits nothing of
    // it: the rollback undoes what came before the block, the block and what
    // came after alike.
    s.odbc->rollback();
    EXPECT_EQ(devolucoes(), antes);
    const QString existe = QStringLiteral(
        "SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = :i AND "
        "TIPO_DEVOLUCAO = 'D' AND SEQUENCIAL_PEDIDO = :p");
    for (const QVariant& valor : {antesDoBloco, id[0].value, depoisDoBloco})
        EXPECT_EQ(umValor(*s.engine, existe, {entrada("i", valor), entrada("p", pedido)}).toInt(), 0)
            << valor.toString().toStdString();

    // Outside a transaction the call commits as any statement; a signed literal
    // reaches the procedure as the number it is, and its refusal the caller.
    db::Params outro{comDirecao("ID", QVariant(), db::ParamDirection::Out)};
    s.odbc->execute(bloco, outro);
    EXPECT_EQ(devolucoes(), antes + 1);
    QString erro;
    try {
        db::Params recusado{comDirecao("ID", QVariant(), db::ParamDirection::Out)};
        s.odbc->execute(
            QStringLiteral(
                "BEGIN ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(-5, NULL, %1, 'D', NULL, :ID); COMMIT; END;")
                .arg(motivo.toString()),
            recusado);
    } catch (const db::DatabaseError& e) {
        erro = e.message();
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("Pedido -5 não encontrado."))) << erro.toStdString();
    EXPECT_EQ(devolucoes(), antes + 1);
}

// Several calls in one block run once, in order, as one block: their OUT
// values reach their binds, and a refusal of a later call leaves nothing of
// the earlier ones.
TEST(HostOdbc, ABlockOfSeveralCallsRunsThemInOrderAllOrNone) {
    DuasSessoes s("zelta_demo_proc_varias");
    ASSERT_TRUE(s.engine && s.odbc);
    const QVariant pedido = umValor(*s.engine, QStringLiteral("SELECT MIN(SEQUENCIAL_PEDIDO) FROM ZELTA_VEN.PEDIDO"));
    const QVariant motivo = umValor(
        *s.engine, QStringLiteral("SELECT MIN(CODIGO_MOTIVO_DEVOLUCAO_VENDA) FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA"));
    ASSERT_FALSE(pedido.isNull());
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO");
    const auto devolucoes = [&] { return umValor(*s.engine, contagem).toLongLong(); };
    const QString bloco = QStringLiteral(
        "BEGIN ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
        " ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P1, NULL, :M, 'D', NULL, :ID1);\n"
        " ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C);\n"
        " ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(:P2, NULL, :M, 'D', NULL, :ID2);\n"
        " ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE;\nEND;");
    const auto chamada = [&](const QVariant& segundo) {
        return db::Params{entrada("P1", pedido),
                          entrada("M", motivo),
                          comDirecao("ID1", QVariant(), db::ParamDirection::Out),
                          comDirecao("S", QStringLiteral("C"), db::ParamDirection::InOut),
                          comDirecao("C", QVariant(), db::ParamDirection::Out),
                          entrada("P2", segundo),
                          comDirecao("ID2", QVariant(), db::ParamDirection::Out)};
    };
    const qint64 antes = devolucoes();
    db::Params duas = chamada(pedido);
    s.odbc->execute(bloco, duas);
    EXPECT_EQ(devolucoes(), antes + 2);
    EXPECT_EQ(valorDe(duas, "S"), QStringLiteral("Cancelada"));
    EXPECT_EQ(valorDe(duas, "C"), QStringLiteral("clRed"));
    // In order: the second return's id comes after the first's.
    EXPECT_LT(duas[2].value.toLongLong(), duas[6].value.toLongLong()) << valorDe(duas, "ID1").toStdString();

    db::Params recusada = chamada(-5);
    QString erro;
    try {
        s.odbc->execute(bloco, recusada);
    } catch (const db::DatabaseError& e) {
        erro = e.message();
    }
    EXPECT_TRUE(erro.contains(QStringLiteral("Pedido -5 não encontrado."))) << erro.toStdString();
    EXPECT_EQ(devolucoes(), antes + 2);
}

// Any other block is refused before it reaches the driver, the message naming it.
TEST(HostOdbc, BlocksOfAnyOtherShapeAreRefusedNamingTheBlock) {
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("firma.db"));
    db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());
    SqliteOdbcSource fonte(banco, QStringLiteral("zelta_firma_blocos"), QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS));
    db::OdbcOptions options;
    options.dataSource = fonte.name();
    options.rewriter = std::make_shared<db::oracompat::OdbcSqliteRewriter>(
        banco, db::oracompat::OdbcSqliteRewriter::SessionSteps::Taken, &server::registerStandIns);
    db::OdbcConnection odbc(options);
    const char* blocos[] = {
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C); COMMIT; COMMIT; END;",
        "BEGIN COMMIT; ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C); END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C); ROLLBACK; END;",
        // A literal cannot take an OUT value.
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS('E', :C); END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, 'x'); COMMIT; END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, UPPER(:C)); END;",
        // A value one call writes, read or written by another.
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C); ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:C, :X); END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:X, :C); ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C); END;",
        "BEGIN ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; NULL; END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(SITUACAO => :S, COR => :C); END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, SITUACAO => :C); END;", "BEGIN ZELTA.NAO_EXISTE(:S, :C); END;",
        "DECLARE v VARCHAR2(10); BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C); END;",
        "BEGIN :S := ZELTA_NFE.DESCRICAO_FORMA_EMISSAO(1); END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C) END;", // does not parse
    };
    for (const char* bloco : blocos) {
        SCOPED_TRACE(bloco);
        db::Params p{comDirecao("S", QStringLiteral("E"), db::ParamDirection::InOut),
                     comDirecao("C", QVariant(), db::ParamDirection::Out)};
        QString erro;
        int codigo = 0;
        try {
            odbc.execute(QString::fromLatin1(bloco), p);
        } catch (const db::DatabaseError& e) {
            erro = e.message();
            codigo = e.oraCode();
        }
        EXPECT_EQ(codigo, 3001) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromLatin1(bloco))) << erro.toStdString();
        EXPECT_EQ(valorDe(p, "S"), QStringLiteral("E"));
    }
}

} // namespace zelta::test

namespace zelta::test {

// Two connections on one file: the engine holds the write lock while the
// ODBC source's connection writes. The engine on the driver's handle leaves
// the driver's lock waits as they are: the wait ends at the data source's
// Timeout, shorter or longer than the engine's own 5 s.
TEST(HostOdbc, LockWaitsFollowTheDataSourcesTimeout) {
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("firma.db"));
    auto engine = db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());
    engine->execute(QStringLiteral("CREATE TABLE ZELTA.PROVA_TRAVA (ID NUMBER(9))"));
    SqliteOdbcSource fonte(banco, QStringLiteral("zelta_firma_trava"), QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS));
    const QString insere = QStringLiteral("INSERT INTO ZELTA.PROVA_TRAVA (ID) VALUES (:id)");
    struct Caso {
        int timeoutMs; // the data source's Timeout
        int liberaMs;  // when the engine commits and lets the lock go
        bool grava;    // the ODBC write waits long enough
    } casos[] = {{300, 1500, false}, {8000, 5600, true}};
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.timeoutMs);
        fonte.write(banco, c.timeoutMs);
        db::OdbcOptions options;
        options.dataSource = fonte.name();
        options.rewriter = std::make_shared<db::oracompat::OdbcSqliteRewriter>(
            banco, db::oracompat::OdbcSqliteRewriter::SessionSteps::Taken, &server::registerStandIns);
        db::OdbcConnection odbc(options);
        odbc.execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.PROVA_TRAVA"));

        engine->startTransaction();
        db::Params primeiro{entrada("id", ++id)};
        engine->execute(insere, primeiro);
        std::thread libera([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.liberaMs));
            engine->commit();
        });
        const auto inicio = std::chrono::steady_clock::now();
        QString erro;
        try {
            db::Params segundo{entrada("id", ++id)};
            odbc.execute(insere, segundo);
        } catch (const db::DatabaseError& e) {
            erro = e.message();
        }
        const auto esperou =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
        libera.join();
        if (c.grava) {
            EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
            EXPECT_GE(esperou, c.liberaMs - 200);
        } else {
            EXPECT_FALSE(erro.isEmpty());
            EXPECT_LT(esperou, c.liberaMs - 500); // gave up at its own Timeout, before the lock went
        }
        EXPECT_EQ(umValor(*engine, QStringLiteral("SELECT COUNT(*) FROM ZELTA.PROVA_TRAVA WHERE ID = :id"),
                          {entrada("id", id)})
                      .toInt(),
                  c.grava ? 1 : 0);
    }
}

} // namespace zelta::test

namespace zelta::test {
namespace {

using FormEntry = void (*)(void*, bool);

// The host's session on the SQLite source, in this process, set up as
// zelta-host sets it up: the rewriter in front, the role, language and
// company steps, the session rows, the libraries' own connections told of
// the source, and one library bound to it through DBSync. The engine on the
// same file is the second connection that reads back what a window saved.
class HostNoProcesso {
public:
    HostNoProcesso(const QString& banco, const QString& nomeFonte, const char* biblioteca, int empresa)
        // A firm's source waits for a lock as long as a save may take on a
        // loaded workstation, not the short wait of the lock tests.
        : fonte_(banco, nomeFonte, QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS), 10000) {
        db::OdbcOptions options;
        options.dataSource = fonte_.name();
        options.userName = QStringLiteral("OPERADOR");
        const db::OdbcRewriterFactory rewriter = [banco] {
            return std::make_shared<db::oracompat::OdbcSqliteRewriter>(
                banco, db::oracompat::OdbcSqliteRewriter::SessionSteps::Taken, &server::registerStandIns);
        };
        options.rewriter = rewriter();
        odbc_ = std::make_unique<db::OdbcConnection>(options);
        db::rememberServerSession(options, rewriter);
        db::setSessionRole(*odbc_, QStringLiteral("ZELTA_USER"), QStringLiteral("Papel_Secreto_9"));
        odbc_->execute(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
        db::Params company{db::Param{QStringLiteral("empresa"), empresa, db::FieldType::Integer}};
        odbc_->execute(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"), company);
        int ordem = 0;
        for (const auto& [nome, valor] :
             {std::pair{"SERVER NAME", fonte_.name()}, std::pair{"ODBC DSN", fonte_.name()},
              std::pair{"USER NAME", QStringLiteral("OPERADOR")},
              std::pair{"DEFAULT COMPANY", QString::number(empresa)}, std::pair{"LANGUAGE", QStringLiteral("1")}}) {
            db::Params p{entrada("NAME", QStringLiteral("*BDE*") + QLatin1String(nome)), entrada("VALUE", valor),
                         entrada("ORDEM", ++ordem)};
            odbc_->execute(QStringLiteral("INSERT INTO ZELTA.ZELTA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, "
                                          ":VALUE, :ORDEM)"),
                           p);
        }
        handle_ = dlopen(biblioteca, RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            ADD_FAILURE() << dlerror();
            return;
        }
        reinterpret_cast<void (*)(void*, void*, void*)>(dlsym(handle_, "DBSync"))(nullptr, odbc_.get(), nullptr);
    }
    ~HostNoProcesso() {
        // The clerk closes the windows (each frees itself as it closes); the
        // forms left (a detail's hidden item form) go while the library still
        // holds what they point at, except those LibExit frees itself (the
        // error form, the global searches); then the library's code goes.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The windows the entries opened first: each frees the forms it owns.
        for (const QPointer<QWidget>& w : abertas_)
            if (w) delete w.data();
        QList<QPointer<QWidget>> janelas;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            const QLatin1String classe(w->metaObject()->className());
            if (classe != QLatin1String("zelta::TF_Erro") &&
                !classe.startsWith(QLatin1String("zelta::TF_PesquisaGlobal")))
                janelas.append(w);
        }
        for (const QPointer<QWidget>& w : janelas)
            if (w) delete w.data();
        if (handle_) reinterpret_cast<void (*)()>(dlsym(handle_, "LibExit"))();
        if (handle_) dlclose(handle_);
        db::forgetServerSession();
    }
    HostNoProcesso(const HostNoProcesso&) = delete;
    HostNoProcesso& operator=(const HostNoProcesso&) = delete;

    // Calls a window entry as the host does and gives the window it showed.
    QWidget* abre(const char* entrada, const char* classe) {
        if (!handle_) return nullptr;
        auto chamada = reinterpret_cast<FormEntry>(dlsym(handle_, entrada));
        if (!chamada) {
            ADD_FAILURE() << entrada << " is not exported";
            return nullptr;
        }
        chamada(nullptr, false);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String(classe)) {
                abertas_.append(w);
                return w;
            }
        ADD_FAILURE() << entrada << " showed no " << classe;
        return nullptr;
    }
    db::OdbcConnection& odbc() { return *odbc_; }

private:
    SqliteOdbcSource fonte_;
    std::unique_ptr<db::OdbcConnection> odbc_;
    void* handle_ = nullptr;
    QList<QPointer<QWidget>> abertas_;
};

// A copy of the demo database the host made, for one case.
QString bancoDemo(const QTemporaryDir& dir) {
    const QString banco = dir.filePath(QStringLiteral("zelta-demo.db"));
    const HostRun demo =
        runHost({QStringLiteral("--db"), banco, QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("l.png"))},
                dir.path());
    EXPECT_EQ(demo.exitCode, 0) << demo.errors.toStdString();
    return banco;
}

constexpr int kEmpresaDemo = 10;

} // namespace

// The fiscal-notes browser: a note's brand changed in its detail ("Altera",
// "Grava") is on the file for the engine's connection.
TEST(HostOdbcSave, TheFiscalNotesBrowserSavesANotesDetail) {
    QTemporaryDir dir;
    const QString banco = bancoDemo(dir);
    auto engine = db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());
    ScriptedDialogs dialogs;
    TestModalRunner runner;
    HostNoProcesso host(banco, QStringLiteral("zelta_salva_notas"), NOTEX_SO, kEmpresaDemo);
    const QString marcadas = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE MARCA = 'ODBC 9355'");
    ASSERT_EQ(umValor(*engine, marcadas).toInt(), 0);
    QWidget* janela = host.abre("Ex_F_NotasFiscais", "zelta::TF_NotasFiscais");
    ASSERT_TRUE(janela);
    for (const char* caixa : {"CkbEmEmissao", "CkbEmitidas", "CkbCanceladas", "CkbDenegadas"})
        find<QCheckBox>(*janela, QString::fromLatin1(caixa))->setChecked(true);
    ASSERT_TRUE(click(*janela, QStringLiteral("B_Localiza")));
    runner.expect(QStringLiteral("TF_NotasFiscaisDetalhe"), [](QDialog& f) {
        typeInto(f, QStringLiteral("edtMarca"), QStringLiteral("ODBC 9355"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("odbc/notex_Ex_F_NotasFiscais_detalhe.png")));
        click(f, QStringLiteral("B_Grava")); // saves and closes the form
    });
    ASSERT_TRUE(click(*janela, QStringLiteral("B_Altera")));
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(umValor(*engine, marcadas).toInt(), 1);
}

} // namespace zelta::test

namespace zelta::test {

// The incoming-invoice list of the current family: the first note of the
// list opened with "Altera", its discount typed and saved ("Grava").
TEST(HostOdbcSave, TheIncomingInvoiceListSavesANotesHeader) {
    QTemporaryDir dir;
    const QString banco = bancoDemo(dir);
    auto engine = db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());
    const QString comDesconto =
        QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE DESCONTOS = 9.35 AND CODIGO_EMPRESA = 10");
    ASSERT_EQ(umValor(*engine, comDesconto).toInt(), 0);
    ScriptedDialogs dialogs;
    TestModalRunner runner;
    HostNoProcesso host(banco, QStringLiteral("zelta_salva_entrada"), ENTREX_SO, kEmpresaDemo);
    QWidget* janela = host.abre("Ex_F_Nota_Entrada_Novo", "zelta::TF_Nota_Entrada_Novo");
    ASSERT_TRUE(janela);
    ASSERT_TRUE(click(*janela, QStringLiteral("btnLocaliza")));
    runner.expect(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](QDialog& d) {
        typeInto(d, QStringLiteral("DBEdit8"), QStringLiteral("9,35"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("odbc/entrex_Ex_F_Nota_Entrada_Novo_detalhe.png")));
        // The save validates the note (the server's checks through the
        // driver): the demo's note has divergences, shown to the clerk.
        runner.expect(QStringLiteral("TF_Consulta_Divergencia_Detalhe_Novo"), [](QDialog& f) { f.close(); });
        dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                       ui::mrYes);
        click(d, QStringLiteral("B_Grava"));
        if (d.isVisible()) d.close();
    });
    ASSERT_TRUE(click(*janela, QStringLiteral("B_Altera")));
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(umValor(*engine, comDesconto).toInt(), 1);
}

} // namespace zelta::test

namespace zelta::test {

// The incoming-invoice list of the earlier family saves nothing in the demo:
// its company works with the unified incoming list, and the earlier one says
// so in itself, over ODBC as on the embedded database, before any note can be
// opened, with no box.
TEST(HostOdbcSave, TheEarlierIncomingInvoiceListSendsTheClerkToTheUnifiedOne) {
    QTemporaryDir dir;
    const QString banco = bancoDemo(dir);
    ScriptedDialogs dialogs;
    TestModalRunner runner;
    HostNoProcesso host(banco, QStringLiteral("zelta_salva_entrada_antiga"), ENTREX_SO, kEmpresaDemo);
    QWidget* janela = host.abre("executa_nota_entrada", "zelta::TF_Nota_Entrada");
    ASSERT_NE(janela, nullptr);
    const auto* motivo = janela->findChild<QLabel*>(QStringLiteral("Label_Desativada"));
    ASSERT_NE(motivo, nullptr);
    EXPECT_TRUE(motivo->text().startsWith(QStringLiteral(
        "É necessário configurar o sistema para ativar a utilização da tela! "
        "Desative o parâmetro \"Ativa Nota de Entrada Unificada\"")))
        << motivo->text().toStdString();
    dialogs.verify();
}

} // namespace zelta::test

namespace zelta::test {

// Billing a load is the save the billing window does not reach over the
// SQLite source: for a meat-packing company (the demo's, business line FRIG)
// it bills the load and its children in a PL/SQL loop, a block with logic of
// its own, which the driver's connection does not run. The step is refused
// naming the block, before anything is written.
TEST(HostOdbcSave, BillingAMeatPackersLoadStopsAtItsLoopBlock) {
    QTemporaryDir dir;
    const QString banco = bancoDemo(dir);
    auto engine = db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());
    EXPECT_EQ(umValor(*engine, QStringLiteral("SELECT UPPER(RAMO_ATIVIDADE) FROM ZELTA_FIS.EMPRESA WHERE "
                                              "CODIGO_EMPRESA = 10"))
                  .toString(),
              QStringLiteral("FRIG"));
    const QVariant romaneio = umValor(
        *engine, QStringLiteral("SELECT MIN(SEQUENCIAL_ROMANEIO) FROM ZELTA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = 10"));
    ASSERT_FALSE(romaneio.isNull());
    const QString notas = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA");
    const qint64 antes = umValor(*engine, notas).toLongLong();
    HostNoProcesso host(banco, QStringLiteral("zelta_fatura"), FATUREX_SO, kEmpresaDemo);
    // The window's own text (billing/U_Faturamento_Faturar.cpp).
    const QString laco = QStringLiteral(
        "BEGIN /*PRG# 4405*/\n  FOR REG IN (SELECT R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R\n"
        "               WHERE R.SEQUENCIAL_ROMANEIO = :seq_romaneio\n"
        "                  OR R.SEQUENCIAL_ROMANEIO_MESTRE = :seq_romaneio) LOOP\n"
        "    ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(REG.SEQUENCIAL_ROMANEIO, :data);\n"
        "  END LOOP;\nEND;");
    db::Params p{entrada("seq_romaneio", romaneio), entrada("data", QDateTime(QDate(2026, 12, 29), QTime()))};
    QString erro;
    int codigo = 0;
    try {
        host.odbc().execute(laco, p);
    } catch (const db::DatabaseError& e) {
        erro = e.message();
        codigo = e.oraCode();
    }
    EXPECT_EQ(codigo, 3001) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("FOR REG IN (SELECT R.SEQUENCIAL_ROMANEIO"))) << erro.toStdString();
    EXPECT_EQ(umValor(*engine, notas).toLongLong(), antes);
}

} // namespace zelta::test

namespace zelta::test {

// The hand-made invoices: an open note of the list opened with "Altera",
// its freight rate typed and saved ("Grava").
TEST(HostOdbcSave, TheHandMadeInvoicesSaveANotesFreightRate) {
    QTemporaryDir dir;
    const QString banco = bancoDemo(dir);
    auto engine = db::oracompat::EmbeddedConnection::openFile(banco, server::databaseSetup());
    const QString aliquota12701 = QStringLiteral(
        "SELECT ALIQUOTA_FRETE FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12701 AND CODIGO_EMPRESA = 10");
    ASSERT_TRUE(umValor(*engine, aliquota12701).isNull());
    ScriptedDialogs dialogs;
    TestModalRunner runner;
    HostNoProcesso host(banco, QStringLiteral("zelta_salva_avulsa"), FATUREX_SO, kEmpresaDemo);
    QWidget* janela = host.abre("ex_nota_avulsa", "zelta::TF_Nota_Avulsa");
    ASSERT_TRUE(janela);
    ASSERT_TRUE(click(*janela, QStringLiteral("B_Localiza")));
    // The clerk picks note 12701, open and without its NF-e yet (the first
    // row's NF-e is being typed: its detail opens read-only).
    auto* dados = find<ui::DataGrid>(*janela, QStringLiteral("DBGrid1"));
    ASSERT_TRUE(dados && dados->view() && dados->view()->model());
    QAbstractItemView* grade = dados->view();
    int linha = -1;
    for (int r = 0; r < grade->model()->rowCount() && linha < 0; ++r)
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            if (grade->model()->index(r, c).data().toString() == QLatin1String("12701")) linha = r;
    ASSERT_GE(linha, 0);
    grade->setCurrentIndex(grade->model()->index(linha, 0));
    runner.expect(QStringLiteral("TF_Nota_Avulsa_Detalhe"), [&](QDialog& d) {
        // Typed as the clerk types: keys into an open box.
        auto* aliquota = find<QLineEdit>(d, QStringLiteral("edAliquotaFrete"));
        ASSERT_TRUE(aliquota && aliquota->isEnabled() && !aliquota->isReadOnly());
        typeInto(d, QStringLiteral("edAliquotaFrete"), QStringLiteral("3,57"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("odbc/faturex_ex_nota_avulsa_detalhe.png")));
        // The note has no title yet: the clerk leaves it for later.
        dialogs.expect(QStringLiteral("Não existe título gerado para esta nota! Deseja gerar um título neste momento?"),
                       ui::mrNo);
        click(d, QStringLiteral("B_Grava"));
        if (d.isVisible()) d.close();
    });
    ASSERT_TRUE(click(*janela, QStringLiteral("B_Altera")));
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(core::Decimal::fromVariant(umValor(*engine, aliquota12701)),
              core::Decimal::parse(QStringLiteral("3.57")));
}

} // namespace zelta::test
