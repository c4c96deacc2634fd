// The host on a SQLite ODBC data source (Debian's driver) over a copy of the
// demo database, as an administrator tries the ODBC road without an Oracle
// server: --odbc-sqlite puts the engine's rewriter in front of the host's
// connection and the libraries' own, the engine's SQL
// functions and the server's stand-ins loaded into the driver's connections
// (LoadExt). Every window entry of the three libraries opens there; where it
// stops at something only the embedded engine runs (a PL/SQL block other than
// the call of one procedure with binds), it is listed below with the reason,
// and the picture shows the error form.
#include "host/zelta-host-elf.h"
#include "tests/libs/HostRuns.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/OdbcSqliteRewriter.h"
#include "server/StandIns.h"
#include "tests/support/SqliteOdbcSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

constexpr const char* kBloco =
    "a block with a literal argument and a COMMIT: only the call of one procedure with binds runs through the driver";

const EntradaOdbc kEntradas[] = {
    // ZELTA_NFE.DESCRICAO_SITUACAO_TELAS gives the boxes their captions and colours.
    {"faturex", "ex_nota_avulsa", "zelta::TF_Nota_Avulsa", nullptr, nullptr},
    // ZELTA.PERMISSAO_EMPRESA, a stand-in reading the user's companies, runs in the driver's connection.
    {"faturex", "executa_faturamento", "zelta::TF_Faturamento", nullptr, nullptr},
    {"entrex", "executa_nota_entrada", "zelta::TF_Nota_Entrada", nullptr, nullptr},
    {"entrex", "Ex_F_Nota_Entrada_Novo", nullptr,
     "the PL/SQL block \"BEGIN Zelta_mat.pkg_nota_entrada.set_nota_suprimento(1); COMMIT; END;\"", kBloco},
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

    SqliteOdbcSource fonte(banco, QStringLiteral("zelta_demo_odbc"), QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS));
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
    const std::vector<HostRun> runs = runHosts(calls);
    for (const auto& [name, old] : {std::pair{"ZELTA_DB_PASSWORD", oldDb}, std::pair{"ZELTA_ROLE_PASSWORD", oldRole}})
        old.isNull() ? qunsetenv(name) : qputenv(name, old);

    for (std::size_t i = 0; i < runs.size(); ++i) {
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
         "a fonte de dados ODBC \"zelta_nao_existe\" não respondeu como SQLite"},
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
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, :C); COMMIT; END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS('E', :C); END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(SITUACAO => :S, COR => :C); END;",
        "BEGIN ZELTA_NFE.DESCRICAO_SITUACAO_TELAS(:S, SITUACAO => :C); END;",
        "BEGIN ZELTA.NAO_EXISTE(:S, :C); END;",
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
