// zelta-host: the stand-in for the host program of the three libraries.
//   zelta-host [--db FILE] [--lib NAME|PATH]
//              [--entry NAME [--modal] [--notas IDS [--primeiro-boleto N | --numero-documento N]]]
//              [--screenshot FILE.png]
//              [--clipped] [--textos] [--company N] [--language N] [--user NAME] [--list]
//              [--odbc DSN [--odbc-sqlite] [--user NAME]]
// With --odbc the session is on the firm's server through that ODBC data
// source instead (its password from ZELTA_DB_PASSWORD or asked on the
// terminal, never on the command line; the role ZELTA_USER set with
// ZELTA_ROLE_PASSWORD, as the libraries set it on their own connections).
// With --odbc-sqlite that source is SQLite's driver on a file the embedded
// engine made: the engine's rewriter goes in front of every connection to it.
// Opens (or creates, with the demo rows) the embedded database, leaves the
// session rows the libraries read, loads a library, binds it with DBSync and
// either shows a launcher with its exported entries or calls one entry. With
// --screenshot the first window that shows is saved as PNG and closed (a
// message box only when no window follows it; its text goes to stderr).
// With --notas a print entry (ex_impressao...) runs on those invoices, as the
// host's own print command does: their ids under key 0 of ZELTA.CLAUSULA_IN,
// the host's window as owner, its dot-matrix component with the preview on and
// a cancel event that ends the run silently; the preview is what a
// --screenshot pictures. An incoming-invoice layout gets each id in turn, as
// the incoming window calls it. A layout that takes what its caller in the
// library builds (the billed-invoices window's form, a slip query, the
// certificate windows' forms) is called through the caller the library
// registered for its kind, on those invoices (a slip form numbered from
// --primeiro-boleto; a certificate or guide numbered --numero-documento, the
// certificate window's invoices of one load, the stand-alone ones of one
// note); one without such a caller is refused, naming the window that calls
// it. A return-invoice entry (ex_impressao_nota_devolucao...) opens the
// host's return list "Devoluções Notas Saída" on that layout: with --notas
// those returns (ID_DEVOLUCAO_CLIENTE, the first one current) print through
// it, with --propriedade on that rural property; without, the list shows.
#include "host/zelta-host-demo-cert.h"
#include "host/zelta-host-elf.h"
#include "host/zelta-host-window.h"
#include "host/TF_Devolucao_Nota_Saida.h"
#include "platform/core/Exception.h"
#include "platform/core/LibraryExports.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/ServerSession.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/OdbcSqliteRewriter.h"
#include "platform/print/RDprint.h"
#include "platform/ui/Application.h"
#include "server/BancoMaster.h"
#include "server/StandIns.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextStream>
#include <dlfcn.h>
#include <limits>
#include <sqlite3.h>
#include <termios.h>
#include <unistd.h>
#include <cstdio>
#include <memory>
#include <optional>

using namespace zelta;

namespace {

struct Options {
    QString database;
    QString odbc; // the data source of the firm's server; empty: the embedded database
    bool odbcSqlite = false; // that source is SQLite's driver on a file the engine made
    QString master; // the database the link MASTER reaches, once linked
    QString library = QStringLiteral("faturex");
    QString entry;
    bool modal = false;
    QString screenshot;
    bool reportClipped = false;
    bool reportTexts = false;
    std::optional<int> company; // by default the demo company on the demo database, else 1
    int language = 1;
    QString user = QStringLiteral("OPERADOR");
    bool list = false;
    std::optional<QList<qint64>> notas; // the invoices a print entry prints
    std::optional<double> propriedade;  // the rural property a return prints with
    std::optional<qint64> primeiroBoleto; // the first pre-printed slip form's number
    std::optional<qint64> numeroDocumento; // a certificate's or transit guide's number
};

// A return-invoice layout, which prints through the host's return list.
bool isReturnEntry(const QString& name) {
    return name.startsWith(QLatin1String("ex_impressao_nota_devolucao")) ||
           name.startsWith(QLatin1String("ex_ImpressaoNotaDevolucao"));
}

[[noreturn]] void fail(const QString& message) { throw Exception(message); }

Options readOptions(const QApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Carrega uma biblioteca ZELTA sobre o banco embutido."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Arquivo do banco (criado com os dados de demonstração)."), QStringLiteral("FILE"));
    const QCommandLineOption lib(QStringLiteral("lib"), QStringLiteral("faturex, entrex, notex, demo ou o caminho de um .so."), QStringLiteral("NAME"));
    const QCommandLineOption entry(QStringLiteral("entry"), QStringLiteral("Chama esta entrada em vez de abrir o lançador."), QStringLiteral("NAME"));
    const QCommandLineOption modal(QStringLiteral("modal"), QStringLiteral("Chama a entrada em modo modal."));
    const QCommandLineOption shot(QStringLiteral("screenshot"), QStringLiteral("Grava a primeira janela mostrada e fecha."), QStringLiteral("FILE.png"));
    const QCommandLineOption company(
        QStringLiteral("company"),
        QStringLiteral(
            "Empresa da sessão (padrão: 10, a empresa de demonstração, no banco de demonstração; 1 nos demais)."),
        QStringLiteral("N"));
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("Idioma: 1 português, 2 espanhol, 3 inglês."), QStringLiteral("N"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Usuário do banco (padrão OPERADOR)."), QStringLiteral("NAME"));
    const QCommandLineOption clipped(
        QStringLiteral("clipped"),
        QStringLiteral("Com --screenshot: lista na saída os textos que não cabem nos seus controles."));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("Lista as entradas exportadas da biblioteca e sai."));
    const QCommandLineOption odbc(QStringLiteral("odbc"),
                                  QStringLiteral("Usa o servidor da empresa por esta fonte de dados ODBC (senha em "
                                                 "ZELTA_DB_PASSWORD ou pedida no terminal)."),
                                  QStringLiteral("DSN"));
    const QCommandLineOption odbcSqlite(
        QStringLiteral("odbc-sqlite"),
        QStringLiteral("Com --odbc: a fonte de dados é o driver ODBC do SQLite sobre um banco feito pelo banco "
                       "embutido (uma cópia do banco de demonstração); o SQL Oracle das bibliotecas é reescrito "
                       "para ela."));
    const QCommandLineOption notas(
        QStringLiteral("notas"),
        QStringLiteral("Com --entry de impressão: as notas (SEQUENCIAL_NOTA_SAIDA, separadas por vírgula) a imprimir; "
                       "numa entrada de devolução, as devoluções (ID_DEVOLUCAO_CLIENTE)."),
        QStringLiteral("IDS"));
    const QCommandLineOption propriedade(
        QStringLiteral("propriedade"),
        QStringLiteral("Com --entry de devolução: a propriedade rural (ID_PROPRIEDADE_RURAL) da impressão."),
        QStringLiteral("ID"));
    const QCommandLineOption primeiroBoleto(
        QStringLiteral("primeiro-boleto"),
        QStringLiteral("Com --notas numa entrada de boletos pré-impressos: o número do primeiro formulário."),
        QStringLiteral("N"));
    const QCommandLineOption numeroDocumento(
        QStringLiteral("numero-documento"),
        QStringLiteral("Com --notas numa entrada de certificado ou guia de trânsito: o número do documento."),
        QStringLiteral("N"));
    const QCommandLineOption texts(QStringLiteral("textos"),
                                   QStringLiteral("Com --screenshot: lista na saída os textos que a janela mostra."));
    parser.addOptions({db, lib, entry, modal, shot, company, language, user, list, clipped, texts, odbc, odbcSqlite,
                       notas, propriedade, primeiroBoleto, numeroDocumento});
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("argumento inesperado: %1").arg(parser.positionalArguments().first()));

    Options o;
    o.database = parser.isSet(db) ? parser.value(db)
                                  : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                        QStringLiteral("/zelta/zelta-demo.db");
    if (parser.isSet(lib)) o.library = parser.value(lib);
    o.odbc = parser.value(odbc).trimmed();
    if (parser.isSet(odbc) && o.odbc.isEmpty()) fail(QStringLiteral("--odbc espera o nome de uma fonte de dados"));
    if (!o.odbc.isEmpty() && parser.isSet(db)) fail(QStringLiteral("--odbc e --db não valem juntos"));
    o.odbcSqlite = parser.isSet(odbcSqlite);
    if (o.odbcSqlite && o.odbc.isEmpty()) fail(QStringLiteral("--odbc-sqlite vale só com --odbc"));
    o.entry = parser.value(entry);
    o.list = parser.isSet(list);
    o.modal = parser.isSet(modal);
    if (o.modal && o.entry.isEmpty()) fail(QStringLiteral("--modal só vale com --entry"));
    if (parser.isSet(notas)) {
        if (o.entry.isEmpty()) fail(QStringLiteral("--notas só vale com --entry"));
        QList<qint64> ids;
        const QString texto = parser.value(notas).trimmed();
        for (const QString& parte : texto.isEmpty() ? QStringList() : texto.split(u',')) {
            bool ok = false;
            const qint64 id = parte.trimmed().toLongLong(&ok);
            if (!ok || id <= 0)
                fail(QStringLiteral("--notas espera números de nota separados por vírgula: %1").arg(parte));
            ids << id;
        }
        o.notas = ids;
    }
    if (parser.isSet(propriedade)) {
        if (!isReturnEntry(o.entry)) fail(QStringLiteral("--propriedade só vale com uma entrada de devolução"));
        bool ok = false;
        const qint64 id = parser.value(propriedade).trimmed().toLongLong(&ok);
        if (!ok || id <= 0) fail(QStringLiteral("--propriedade espera um número: %1").arg(parser.value(propriedade)));
        o.propriedade = double(id);
    }
    if (parser.isSet(primeiroBoleto)) {
        if (!o.notas) fail(QStringLiteral("--primeiro-boleto só vale com --notas"));
        bool ok = false;
        const qint64 n = parser.value(primeiroBoleto).trimmed().toLongLong(&ok);
        if (!ok || n <= 0)
            fail(QStringLiteral("--primeiro-boleto espera um número: %1").arg(parser.value(primeiroBoleto)));
        o.primeiroBoleto = n;
    }
    if (parser.isSet(numeroDocumento)) {
        if (!o.notas) fail(QStringLiteral("--numero-documento só vale com --notas"));
        if (o.primeiroBoleto) fail(QStringLiteral("--numero-documento e --primeiro-boleto não valem juntos"));
        bool ok = false;
        const qint64 n = parser.value(numeroDocumento).trimmed().toLongLong(&ok);
        if (!ok || n <= 0 || n > std::numeric_limits<int>::max())
            fail(QStringLiteral("--numero-documento espera um número: %1").arg(parser.value(numeroDocumento)));
        o.numeroDocumento = n;
    }
    o.screenshot = parser.value(shot);
    // Without a screen nobody could see or close the window: the host pictures
    // it beside the database (the launcher as zelta-host.png) and says where.
    if (o.screenshot.isEmpty() && !o.list && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        const QString dir = o.odbc.isEmpty() ? QFileInfo(o.database).absolutePath() : QDir::currentPath();
        const QString name = o.entry.isEmpty() ? QStringLiteral("zelta-host.png") : QStringLiteral("zelta-host-%1.png").arg(o.entry);
        o.screenshot = QDir(dir).filePath(name);
        QTextStream(stderr) << "zelta-host: sem tela; a janela será gravada em " << o.screenshot << Qt::endl;
    }
    o.reportClipped = parser.isSet(clipped);
    o.reportTexts = parser.isSet(texts);
    if (o.reportTexts && o.screenshot.isEmpty()) fail(QStringLiteral("--textos só vale com --screenshot"));
    if (o.reportClipped && o.screenshot.isEmpty()) fail(QStringLiteral("--clipped só vale com --screenshot"));
    const auto number = [&](const QCommandLineOption& option, int fallback) {
        if (!parser.isSet(option)) return fallback;
        bool ok = false;
        const int n = parser.value(option).toInt(&ok);
        if (!ok || n < 0) fail(QStringLiteral("--%1 espera um número: %2").arg(option.names().first(), parser.value(option)));
        return n;
    };
    if (parser.isSet(company)) o.company = number(company, 1);
    o.language = number(language, 1);
    if (parser.isSet(user)) o.user = parser.value(user).trimmed().toUpper();
    if (!QRegularExpression(QStringLiteral("^[A-Z][A-Z0-9_$#]{0,29}$")).match(o.user).hasMatch())
        fail(QStringLiteral("--user: nome de usuário inválido: %1").arg(o.user));
    return o;
}

// The schema, the seed and the demo rows of a new database.
db::oracompat::DatabaseSetup demoSetup() { return server::databaseSetupWithDemo(QStringLiteral(":/zelta/demo")); }

// What a database made by this program was made from: a digest of every
// schema, seed and demo script.
QByteArray setupDigest(const db::oracompat::DatabaseSetup& setup) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QList<db::oracompat::SqlScript>* scripts : {&setup.schema, &setup.seed})
        for (const db::oracompat::SqlScript& script : *scripts) {
            hash.addData(script.origin.toUtf8());
            hash.addData(QByteArrayView("\0", 1));
            hash.addData(script.text.toUtf8());
            hash.addData(QByteArrayView("\0", 1));
        }
    return hash.result().toHex();
}

// The mark of a database this program made: that digest and where its master
// database was made, kept inside the database, so that a copy of the file is
// the same demo database wherever it goes. Databases made before the mark
// moved inside keep it beside the file ("<file>.versao"); it is read there once.
struct DemoMark {
    bool found = false;
    bool besideTheFile = false;
    QByteArray digest;
    QString master;
};

const char* const kDemoMarkTable = "ZELTA.ZELTA_DEMO";

// Databases made before the mark moved inside keep it beside the file.
DemoMark demoMarkBesideTheFile(const QString& file) {
    DemoMark mark;
    QFile side(file + QStringLiteral(".versao"));
    if (side.open(QIODevice::ReadOnly)) {
        mark.found = true;
        mark.besideTheFile = true;
        mark.digest = side.readAll().trimmed();
    }
    return mark;
}

DemoMark readDemoMark(const QString& file) {
    DemoMark mark;
    if (!QFileInfo::exists(file)) return mark;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        // Another session may be opening or writing the file: a busy file is
        // waited for as the engine waits, never taken for one without the mark.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* s = nullptr;
        const QByteArray sql = QByteArray("SELECT DIGESTO, BANCO_MASTER FROM \"") + kDemoMarkTable + "\"";
        rc = sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            mark.found = true;
            mark.digest = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).trimmed();
            mark.master = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        fail(QStringLiteral("o banco %1 está ocupado por outra sessão; tente de novo em instantes").arg(file));
    return mark.found ? mark : demoMarkBesideTheFile(file);
}

// The mark read through the session opened on the file: a connection of its own would read
// the whole schema of the database once more.
DemoMark readDemoMark(db::Connection& connection, const QString& file) {
    try {
        db::Params none;
        const db::Result r =
            connection.execute(QStringLiteral("SELECT DIGESTO, BANCO_MASTER FROM %1").arg(QString::fromLatin1(kDemoMarkTable)), none);
        if (!r.rows.isEmpty()) {
            DemoMark mark;
            mark.found = true;
            mark.digest = r.rows[0].value(0).toString().trimmed().toLatin1();
            mark.master = r.rows[0].value(1).toString();
            return mark;
        }
    } catch (const db::DatabaseError& e) {
        if (e.oraCode() != 942) throw; // only a database without the mark's table has none
    }
    return demoMarkBesideTheFile(file);
}

void writeDemoMark(db::Connection& connection, const QByteArray& digest, const QString& master) {
    const QString table = QString::fromLatin1(kDemoMarkTable);
    try {
        connection.execute(
            QStringLiteral("CREATE TABLE %1 (DIGESTO VARCHAR2(64), BANCO_MASTER VARCHAR2(4000))").arg(table));
    } catch (const db::DatabaseError&) {
        // Already there: the row is replaced below.
    }
    connection.execute(QStringLiteral("DELETE FROM %1").arg(table));
    db::Params p{db::Param{QStringLiteral("DIGESTO"), QString::fromLatin1(digest), db::FieldType::String},
                 db::Param{QStringLiteral("MASTER"), master, db::FieldType::String}};
    connection.execute(QStringLiteral("INSERT INTO %1 (DIGESTO, BANCO_MASTER) VALUES (:DIGESTO, :MASTER)").arg(table),
                       p);
}

// A demo database made by an older build lacks the tables added since: it is
// moved aside ("<file>.anterior", replacing an older one) and made anew. A
// file without the mark was not made by this program and is left as it is.
void renewStaleDemoDatabase(const QFileInfo& info, const QByteArray& digest, DemoMark& mark) {
    if (!mark.found || mark.digest == digest) return;
    const QString aside = info.absoluteFilePath() + QStringLiteral(".anterior");
    QFile::remove(aside);
    if (!QFile::rename(info.absoluteFilePath(), aside))
        fail(QStringLiteral("o banco %1 foi feito por uma versão anterior e não pôde ser posto de lado").arg(info.absoluteFilePath()));
    QFile::remove(info.absoluteFilePath() + QStringLiteral(".versao"));
    QTextStream(stderr) << "zelta-host: o banco " << info.absoluteFilePath()
                        << " foi feito com um esquema anterior; ele foi guardado como " << aside
                        << " e um novo banco de demonstração foi criado." << Qt::endl;
    mark = DemoMark();
}

// For tests only: ZELTA_TESTE_HOJE (yyyy-MM-dd) makes a new demo database and
// runs its session as on that day, the clock going on from the day's present
// time, so a test sees the demo any day would make; with an hour
// (yyyy-MM-ddTHH:mm) the clock starts at that hour of that day.
std::function<QDateTime()> relogioDeTeste() {
    const QString texto = qEnvironmentVariable("ZELTA_TESTE_HOJE").trimmed();
    if (texto.isEmpty()) return {};
    if (texto.contains(u'T')) {
        const QDateTime inicio = QDateTime::fromString(texto, Qt::ISODate);
        if (!inicio.isValid())
            fail(QStringLiteral("ZELTA_TESTE_HOJE espera uma data AAAA-MM-DD ou AAAA-MM-DDTHH:MM: %1").arg(texto));
        const qint64 desvio = QDateTime::currentDateTime().msecsTo(inicio);
        return [desvio] { return QDateTime::currentDateTime().addMSecs(desvio); };
    }
    const QDate dia = QDate::fromString(texto, Qt::ISODate);
    if (!dia.isValid())
        fail(QStringLiteral("ZELTA_TESTE_HOJE espera uma data AAAA-MM-DD ou AAAA-MM-DDTHH:MM: %1").arg(texto));
    const qint64 dias = QDate::currentDate().daysTo(dia);
    return [dias] { return QDateTime::currentDateTime().addDays(dias); };
}

// A new demo database names a master database beside it: it is made anew
// with the master's demo rows (an older one would hold keys of an older story).
// Returns where it was made.
QString criaBancoMasterDemo(db::Connection& connection, const QString& arquivo,
                            const db::oracompat::ConnectionOptions& options) {
    const QString master = server::arquivoBancoMaster(connection, arquivo);
    if (master.isEmpty()) return master;
    // The file and the values its sequences reached, kept beside it.
    for (const QString& velho : {master, master + QStringLiteral("-seq")}) QFile::remove(velho);
    db::oracompat::DatabaseSetup setup = server::databaseSetupWithDemo(QStringLiteral(":/zelta/demo-master"));
    setup.clock = relogioDeTeste();
    db::oracompat::EmbeddedConnection::openFile(master, setup, options);
    return QFileInfo(master).absoluteFilePath();
}

// The company whose story the demo rows tell.
constexpr int kDemoCompany = 10;

// The demo rows name the folders of a test machine for what the windows write
// (the NF-e batch files, the suppliers' XML books). A database this program
// makes keeps those files beside it, as it keeps its certificates, and not in
// the machine's shared temporary folder, where every new database would add
// to what the last one left. The folders belong to the file, not to where it
// was made: each time a demo database is opened they are resolved beside it,
// so a copy writes beside the copy and never into the original's folders.
void pastasDemoAoLadoDoBanco(db::Connection& connection, const QString& databasePath) {
    const QFileInfo banco(databasePath);
    const QString raiz = banco.absolutePath() + u'/' + banco.fileName() + QStringLiteral(".arquivos");
    struct Pasta {
        const char* tabela;
        const char* coluna;
        const char* demo;
        const char* nome;
    };
    const Pasta pastas[] = {
        {"ZELTA_VEN.PARAMETROS", "PASTA_DESTINO_NFE", "/tmp", "nfe"},
        {"ZELTA_FIS.PARAMETRO_LIVROS", "CAMINHO_BASE", "/tmp/zelta/xml-fornecedores", "xml-fornecedores"},
    };
    for (const Pasta& p : pastas) {
        const QString pasta = raiz + u'/' + QLatin1String(p.nome);
        if (!QDir().mkpath(pasta))
            throw Exception(QStringLiteral("Não foi possível criar a pasta %1 da demonstração.").arg(pasta));
        // The value the demo files give, or the folder of a demo database of
        // any name or place (this one's, moved or copied).
        db::Params valores{db::Param{QStringLiteral("PASTA"), pasta, db::FieldType::String},
                           db::Param{QStringLiteral("DEMO"), QString::fromLatin1(p.demo), db::FieldType::String},
                           db::Param{QStringLiteral("FEITA"), QStringLiteral("%.arquivos/") + QLatin1String(p.nome),
                                     db::FieldType::String}};
        const QString onde = QStringLiteral(" WHERE (%1 = :DEMO OR %1 LIKE :FEITA) AND %1 <> :PASTA").arg(QLatin1String(p.coluna));
        // Read first: a database already resolved here is not written at every start.
        if (connection.execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(p.tabela)) + onde, valores)
                .rows.value(0)
                .value(0)
                .toInt() == 0)
            continue;
        connection.execute(
            QStringLiteral("UPDATE %1 SET %2 = :PASTA").arg(QLatin1String(p.tabela), QLatin1String(p.coluna)) + onde,
            valores);
    }
    // The test certificates made beside a demo database: a copy with its own beside it signs with those.
    const db::Result certificados = connection.execute(QStringLiteral(
        "SELECT CODIGO_EMPRESA, CAMINHO_CERTIFICADO FROM ZELTA_NFE.PARAMETROS"
        " WHERE CAMINHO_CERTIFICADO LIKE '%.empresa%.certificado-teste.pfx'"));
    for (const QVariantList& linha : certificados.rows) {
        const int empresa = linha.value(0).toInt();
        const QString aqui = host::arquivoCertificadoTesteDemo(databasePath, empresa);
        if (linha.value(1).toString() == aqui || !QFileInfo::exists(aqui)) continue;
        db::Params p{db::Param{QStringLiteral("CAMINHO"), aqui, db::FieldType::String},
                     db::Param{QStringLiteral("EMPRESA"), empresa, db::FieldType::Integer}};
        connection.execute(
            QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :CAMINHO WHERE CODIGO_EMPRESA = :EMPRESA"), p);
    }
}

std::unique_ptr<db::oracompat::EmbeddedConnection> openDatabase(Options& o) {
    const QFileInfo info(o.database);
    if (!info.exists()) QDir().mkpath(info.absolutePath());
    db::oracompat::ConnectionOptions options;
    options.userName = o.user;
    options.userId = 101;
    db::oracompat::DatabaseSetup setup = demoSetup();
    setup.clock = relogioDeTeste();
    const QByteArray digest = setupDigest(setup);
    // A file there is opened once: its mark is read through the session, which is let go only when
    // the file is an older demo database made anew.
    std::unique_ptr<db::oracompat::EmbeddedConnection> connection;
    DemoMark mark;
    if (QFileInfo::exists(info.absoluteFilePath())) {
        connection = db::oracompat::EmbeddedConnection::openFile(info.absoluteFilePath(), setup, options);
        mark = readDemoMark(*connection, info.absoluteFilePath());
        if (mark.found && mark.digest != digest) {
            connection.reset();
            renewStaleDemoDatabase(info, digest, mark);
        }
    }
    const bool creating = !QFileInfo::exists(info.absoluteFilePath());
    // A database this program made holds the demo rows: the session starts on their company.
    const bool demo = creating || mark.found;
    if (!o.company) o.company = demo ? kDemoCompany : 1;
    if (!connection) connection = db::oracompat::EmbeddedConnection::openFile(info.absoluteFilePath(), setup, options);
    if (setup.clock) connection->setClock(setup.clock);
    if (demo) pastasDemoAoLadoDoBanco(*connection, info.absoluteFilePath());
    if (creating) {
        // The companies that sign in the process get test certificates of their own.
        host::criaCertificadosTesteDemo(*connection, info.absoluteFilePath());
        host::assinaDocumentosAutorizadosDemo(*connection);
        mark.master = criaBancoMasterDemo(*connection, info.absoluteFilePath(), options);
        writeDemoMark(*connection, digest, mark.master);
    } else if (mark.besideTheFile) {
        // Its mark moves inside; the master is the one beside it.
        writeDemoMark(*connection, mark.digest, server::arquivoBancoMaster(*connection, info.absoluteFilePath()));
        QFile::remove(info.absoluteFilePath() + QStringLiteral(".versao"));
    }
    // A replicated installation reaches its master database through the link
    // MASTER; without it the windows work on this database alone. A copy of
    // the demo database without the master beside it reaches the one it was made with.
    try {
        QString master = server::arquivoBancoMaster(*connection, info.absoluteFilePath());
        if (!master.isEmpty() && !QFileInfo::exists(master) && demo && !mark.master.isEmpty() &&
            QFileInfo::exists(mark.master))
            master = mark.master;
        if (!master.isEmpty()) {
            connection->attachDatabaseLink(QStringLiteral("MASTER"), master);
            o.master = master;
        }
    } catch (const db::DatabaseError& e) {
        QTextStream(stderr) << "zelta-host: o banco master não pôde ser ligado: " << e.message() << Qt::endl;
    }
    // What the real host's session carries before any library sees it.
    connection->execute(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
    db::Params company{db::Param{QStringLiteral("empresa"), *o.company, db::FieldType::Integer}};
    connection->execute(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"), company);
    return connection;
}

// The password of the server's user: from the environment, or typed on the
// terminal without echo; never from the command line.
QString serverPassword(const Options& o) {
    if (const QByteArray env = qgetenv("ZELTA_DB_PASSWORD"); !env.isEmpty()) return QString::fromLocal8Bit(env);
    if (!isatty(STDIN_FILENO))
        fail(QStringLiteral("defina ZELTA_DB_PASSWORD com a senha de %1 (não há terminal para pedi-la)").arg(o.user));
    QTextStream(stderr) << "Senha de " << o.user << " em " << o.odbc << ": " << Qt::flush;
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    QTextStream in(stdin);
    const QString password = in.readLine();
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    QTextStream(stderr) << "\n" << Qt::flush;
    return password;
}

// The database file a SQLite data source has open, asked of the source itself. The probe never
// creates the file (SQLite's driver would make an empty one for a name that does not exist) and
// writes nothing: a file that is not a database the engine made is refused before the rewriter
// would write its catalogue into it.
QString sqliteSourceFile(const db::OdbcOptions& options) {
    db::OdbcOptions semCriar = options;
    semCriar.extraAttributes += QStringLiteral("NoCreat=1;");
    QString file;
    bool doZelta = false;
    try {
        db::OdbcConnection probe(semCriar);
        const db::Result files = probe.execute(QStringLiteral("PRAGMA database_list"));
        for (const QVariantList& row : files.rows)
            if (row.value(1).toString() == QLatin1String("main") && !row.value(2).toString().isEmpty())
                file = row.value(2).toString();
        doZelta = probe.execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                               "name = 'ZELTA$TEMP_TABLE'"))
                      .rows.value(0)
                      .value(0)
                      .toInt() > 0;
    } catch (const db::DatabaseError& e) {
        fail(QStringLiteral("a fonte de dados ODBC \"%1\" não abriu o seu arquivo de banco SQLite (confira o "
                            "caminho do arquivo no odbc.ini: ele precisa existir): %2")
                 .arg(options.dataSource, e.message()));
    }
    if (file.isEmpty())
        fail(QStringLiteral("a fonte de dados ODBC \"%1\" não tem um arquivo de banco SQLite aberto")
                 .arg(options.dataSource));
    if (!doZelta)
        fail(QStringLiteral("a fonte de dados ODBC \"%1\" abre o arquivo %2, que não é um banco de dados do ZELTA "
                            "(feito pelo banco embutido, com --db): nada foi gravado nele")
                 .arg(options.dataSource, file));
    return file;
}

// The session on the firm's server, set up as the real host sets it up.
std::unique_ptr<db::Connection> openServer(Options& o) {
    db::OdbcOptions options;
    options.dataSource = o.odbc;
    options.userName = o.user;
    options.password = serverPassword(o);
    // A source that does not speak Oracle SQL (SQLite's driver on a file the
    // embedded engine made) gets the engine's rewriter in front; the file it
    // rewrites against is the one the source itself has open.
    db::OdbcRewriterFactory rewriter;
    if (o.odbcSqlite) {
        const QString file = sqliteSourceFile(options);
        // A copy of the demo database starts on the demo's company, as the embedded session does.
        if (!o.company && readDemoMark(file).found) o.company = kDemoCompany;
        rewriter = [file] {
            return std::make_shared<db::oracompat::OdbcSqliteRewriter>(
                file, db::oracompat::OdbcSqliteRewriter::SessionSteps::Taken, &server::registerStandIns);
        };
    }
    std::unique_ptr<db::OdbcConnection> connection;
    try {
        if (rewriter) options.rewriter = rewriter();
        connection = std::make_unique<db::OdbcConnection>(options);
    } catch (const db::DatabaseError& e) {
        fail(QStringLiteral("não foi possível conectar pela fonte de dados ODBC \"%1\": %2").arg(o.odbc, e.message()));
    }
    // The libraries' own connections to this source take the password typed here, and the same rewriter.
    db::rememberServerSession(options, rewriter);
    options.password.fill(u' ');
    if (!o.company) o.company = 1;
    // The role the libraries' statements assume, as every connection of theirs sets it.
    const QString rolePassword = qEnvironmentVariable("ZELTA_ROLE_PASSWORD");
    if (rolePassword.isEmpty())
        fail(QStringLiteral("defina ZELTA_ROLE_PASSWORD com a senha do papel ZELTA_USER do servidor"));
    try {
        db::setSessionRole(*connection, QStringLiteral("ZELTA_USER"), rolePassword);
    } catch (const db::DatabaseError& e) {
        fail(QStringLiteral("o papel ZELTA_USER não foi ativado em \"%1\": %2").arg(o.odbc, e.message()));
    }
    connection->execute(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
    db::Params company{db::Param{QStringLiteral("empresa"), *o.company, db::FieldType::Integer}};
    connection->execute(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"), company);
    return connection;
}

// One row per connection parameter, as the host leaves them for DBSync. No
// password is ever written here.
void writeSessionRows(db::Connection& connection, const Options& o, const QString& databaseFile) {
    QList<std::pair<QString, QString>> rows;
    if (o.odbc.isEmpty())
        rows = {{QStringLiteral("SERVER NAME"), QStringLiteral("EMBEDDED")},
                {QStringLiteral("DATABASE FILE"), databaseFile}};
    else
        rows = {{QStringLiteral("SERVER NAME"), o.odbc}, {QStringLiteral("ODBC DSN"), o.odbc}};
    rows += {
        {QStringLiteral("USER NAME"), o.user},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(o.company.value_or(1))},
        {QStringLiteral("LANGUAGE"), QString::number(o.language)},
    };
    int order = 0;
    for (const auto& [name, value] : rows) {
        db::Params p{db::Param{QStringLiteral("NAME"), QStringLiteral("*BDE*") + name, db::FieldType::String},
                     db::Param{QStringLiteral("VALUE"), value, db::FieldType::String},
                     db::Param{QStringLiteral("ORDEM"), ++order, db::FieldType::Integer}};
        connection.execute(QStringLiteral("INSERT INTO ZELTA.ZELTA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :VALUE, :ORDEM)"), p);
    }
}

// A library by name (faturex, entrex, notex: looked for beside this program,
// in the build tree and in ZELTA_LIB_DIR) or by the path of its file.
QString libraryPath(const QString& library) {
    if (library.contains(u'/')) {
        const QFileInfo info(library);
        if (!info.isFile() || !library.endsWith(QLatin1String(".so"))) fail(QStringLiteral("biblioteca não encontrada: %1").arg(library));
        return info.absoluteFilePath();
    }
    if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(library).hasMatch())
        fail(QStringLiteral("nome de biblioteca inválido: %1").arg(library));
    const QString file = QStringLiteral("lib%1.so").arg(library);
    const QString here = QCoreApplication::applicationDirPath();
    QStringList folders;
    if (const QString env = qEnvironmentVariable("ZELTA_LIB_DIR"); !env.isEmpty()) folders << env;
    folders << here << here + QStringLiteral("/../libs/") + library << here + QStringLiteral("/../lib");
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(file));
        if (candidate.isFile()) return candidate.canonicalFilePath();
    }
    fail(QStringLiteral("biblioteca %1 não encontrada em: %2").arg(file, folders.join(QStringLiteral(", "))));
}

// A loaded library: unloaded (after LibExit, when it was bound) on destruction.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const QString& path) : path_(path) {
        handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) fail(QStringLiteral("não foi possível carregar %1: %2").arg(path, QString::fromLocal8Bit(dlerror())));
    }
    ~LoadedLibrary() {
        if (bound_) {
            try {
                call<void (*)()>(QStringLiteral("LibExit"))();
            } catch (const std::exception& e) {
                QTextStream(stderr) << "zelta-host: LibExit falhou: " << e.what() << Qt::endl;
            }
        }
        dlclose(handle_);
    }
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    template <class F>
    F call(const QString& name) const {
        void* address = dlsym(handle_, name.toLatin1().constData());
        if (!address) fail(QStringLiteral("%1 não exporta %2").arg(path_, name));
        return reinterpret_cast<F>(address);
    }
    void bind(db::Connection& connection) {
        call<void (*)(void*, void*, void*)>(QStringLiteral("DBSync"))(nullptr, &connection, nullptr);
        bound_ = true;
    }

private:
    QString path_;
    void* handle_ = nullptr;
    bool bound_ = false;
};

using FormEntry = void (*)(void*, bool);
using PrintEntry = void (*)(QObject* owner, print::RDprint* printer);
using IncomingPrintEntry = void (*)(void* owner, void* printer, double nota);

// What a print entry the host cannot call needs instead: the window that
// calls it hands it its own form.
QString callerOf(core::ExportSignature signature) {
    switch (signature) {
    case core::ExportSignature::BilledInvoicesForm:
    case core::ExportSignature::BilledInvoicesTradeBill:
        return QStringLiteral("de notas faturadas");
    case core::ExportSignature::SlipQuery:
        return QStringLiteral("de boletos das notas faturadas");
    case core::ExportSignature::CertificateForm:
        return QStringLiteral("de certificados de inspeção");
    case core::ExportSignature::StandaloneCertificateForm:
        return QStringLiteral("de certificado de inspeção avulso");
    case core::ExportSignature::StandaloneNoteDialog:
        return QStringLiteral("de impressão da nota avulsa");
    default:
        return {};
    }
}

// Refuses, before anything runs, an entry the host would call with an
// argument list it does not take.
void requireSignature(const QString& entry, const QString& libraryName, core::ExportSignature signature,
                      std::initializer_list<core::ExportSignature> callable) {
    for (core::ExportSignature s : callable)
        if (s == signature) return;
    const QString caller = callerOf(signature);
    if (!caller.isEmpty())
        fail(QStringLiteral("a entrada %1 de %2 imprime a partir da janela %3, que lhe passa a própria forma; "
                            "o host não pode chamá-la")
                 .arg(entry, libraryName, caller));
    fail(QStringLiteral("a entrada %1 de %2 recebe argumentos que o host não sabe passar; ela não foi chamada")
             .arg(entry, libraryName));
}

// Leaves the chosen invoices under key 0 of the selection table, as the
// windows that print through a layout do.
void writeSelection(db::Connection& connection, const QList<qint64>& notas) {
    connection.execute(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"));
    for (qint64 id : notas) {
        db::Params p{db::Param{QStringLiteral("NUMERO"), id, db::FieldType::Integer}};
        connection.execute(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :NUMERO)"), p);
    }
}

// While a picture is taken of a print run, the kit's set-up dialog and a
// return window's print dialog are confirmed (the preview is on, so nothing
// reaches a printer); every other dialog goes as the picture's dialogs answer it.
class ConfirmaSetup : public ui::DialogProvider {
public:
    explicit ConfirmaSetup(ui::DialogProvider& resto, bool confirmaImpressao = false)
        : resto_(resto), confirmaImpressao_(confirmaImpressao) {}
    ui::DialogAnswer show(const ui::DialogRequest& request) override {
        if (request.kind != ui::DialogKind::PrintSetup && !(confirmaImpressao_ && request.kind == ui::DialogKind::Print))
            return resto_.show(request);
        QTextStream(stderr) << "zelta-host: " << ui::dialogKindName(request.kind) << ": " << request.text << ": confirmado"
                            << Qt::endl;
        ui::DialogAnswer answer;
        answer.result = ui::mrOk;
        answer.copies = std::max(1, request.copies);
        return answer;
    }

private:
    ui::DialogProvider& resto_;
    bool confirmaImpressao_;
};

bool screenshotOnly(const Options& o) { return !o.screenshot.isEmpty(); }

// The window an entry left on screen (the launcher and hidden windows aside).
QWidget* shownWindow(const QWidget* launcher) {
    if (QWidget* active = QApplication::activeWindow(); active && active != launcher && active->isVisible()) return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->isVisible() && *it != launcher && (*it)->isWindow()) return *it;
    return nullptr;
}

// Opens a demo entry in a host of its own on the same database and session,
// as `--lib demo --entry NAME` would: the demo library keeps its own
// registrations apart from the library this launcher drives.
void openDemoEntry(const Options& o, const QString& entry) {
    const QStringList arguments{o.odbc.isEmpty() ? QStringLiteral("--db") : QStringLiteral("--odbc"),
                                o.odbc.isEmpty() ? QFileInfo(o.database).absoluteFilePath() : o.odbc,
                                QStringLiteral("--lib"),
                                QStringLiteral("demo"),
                                QStringLiteral("--company"),
                                QString::number(o.company.value_or(1)),
                                QStringLiteral("--language"),
                                QString::number(o.language),
                                QStringLiteral("--user"),
                                o.user,
                                QStringLiteral("--entry"),
                                entry};
    const QStringList sqlite = o.odbcSqlite ? QStringList{QStringLiteral("--odbc-sqlite")} : QStringList();
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments + sqlite))
        QMessageBox::critical(nullptr, QStringLiteral("ZELTA"),
                              QStringLiteral("Não foi possível abrir a demonstração %1.").arg(entry));
}

int run(QApplication& app) {
    Options o = readOptions(app);
    const QString path = libraryPath(o.library);
    QStringList formEntries, printEntries;
    for (const QString& name : host::exportedFunctions(path)) {
        switch (host::entryKind(name)) {
        case host::EntryKind::Form: formEntries << name; break;
        case host::EntryKind::Print: printEntries << name; break;
        case host::EntryKind::Housekeeping: break;
        }
    }
    if (o.list) {
        QTextStream out(stdout);
        for (const QString& name : formEntries) out << "janela " << name << Qt::endl;
        for (const QString& name : printEntries) out << "impressao " << name << Qt::endl;
        return 0;
    }

    std::unique_ptr<db::Connection> connection;
    if (o.odbc.isEmpty())
        connection = openDatabase(o);
    else
        connection = openServer(o);
    writeSessionRows(*connection, o, QFileInfo(o.database).absoluteFilePath());
    const QString session =
        QStringLiteral("Banco: %1 — empresa %2 — usuário %3 — idioma %4")
            .arg(o.odbc.isEmpty() ? QFileInfo(o.database).absoluteFilePath() : QStringLiteral("ODBC ") + o.odbc)
            .arg(*o.company)
            .arg(o.user)
            .arg(o.language);
    // Without a screen the picture is all a run shows: the session goes to the standard error.
    if (screenshotOnly(o)) {
        QTextStream(stderr) << "zelta-host: " << session << Qt::endl;
        if (!o.master.isEmpty()) QTextStream(stderr) << "zelta-host: link MASTER em " << o.master << Qt::endl;
    }

    host::Screenshot screenshot(o.screenshot);
    screenshot.setReportClipped(o.reportClipped);
    screenshot.setReportTexts(o.reportTexts);
    std::unique_ptr<host::ScreenshotModalRunner> modalRunner;
    std::unique_ptr<host::ScreenshotDialogs> dialogs;
    if (screenshot.enabled()) {
        modalRunner = std::make_unique<host::ScreenshotModalRunner>(screenshot);
        dialogs = std::make_unique<host::ScreenshotDialogs>(screenshot);
        ui::ModalRunner::install(modalRunner.get());
        ui::Dialogs::setProvider(dialogs.get());
    }

    int status = 0;
    {
        LoadedLibrary library(path);
        library.bind(*connection);
        const QString libraryName = QFileInfo(path).completeBaseName().mid(3);

        if (!o.entry.isEmpty() && isReturnEntry(o.entry)) {
            if (!printEntries.contains(o.entry))
                fail(QStringLiteral("%1 não é uma entrada de impressão de %2").arg(o.entry, libraryName));
            requireSignature(o.entry, libraryName, core::libraryExportSignature(libraryName, o.entry),
                             {core::ExportSignature::Printer});
            QStringList returnEntries;
            for (const QString& name : printEntries)
                if (isReturnEntry(name) &&
                    core::libraryExportSignature(libraryName, name) == core::ExportSignature::Printer)
                    returnEntries << name;
            host::TF_Devolucao_Nota_Saida window(*connection, returnEntries,
                                                 [&](const QString& name, QObject* owner, print::RDprint* printer) {
                                                     library.call<PrintEntry>(name)(owner, printer);
                                                 });
            window.SelecionaLayout(o.entry);
            if (o.propriedade && !window.SelecionaPropriedade(*o.propriedade))
                fail(QStringLiteral("a propriedade rural %1 não existe").arg(qint64(*o.propriedade)));
            if (o.notas) {
                for (qint64 id : *o.notas)
                    if (!window.SelecionaDevolucao(id)) fail(QStringLiteral("a devolução %1 não existe").arg(id));
                if (!o.notas->isEmpty()) window.SelecionaDevolucao(o.notas->first());
                window.MarcaDevolucoes(*o.notas);
                std::unique_ptr<ConfirmaSetup> confirma;
                if (dialogs) {
                    confirma = std::make_unique<ConfirmaSetup>(*dialogs, true);
                    ui::Dialogs::setProvider(confirma.get());
                }
                window.B_ImprimirClick();
                if (dialogs) ui::Dialogs::setProvider(dialogs.get());
                if (screenshot.enabled() && !screenshot.taken()) {
                    if (screenshot.pending())
                        screenshot.finish();
                    else
                        fail(QStringLiteral("a entrada %1 não mostrou nenhuma janela").arg(o.entry));
                }
            } else {
                window.show();
                if (screenshot.enabled())
                    screenshot.take(window);
                else
                    status = app.exec();
            }
        } else if (!o.entry.isEmpty() && o.notas) {
            if (!printEntries.contains(o.entry))
                fail(QStringLiteral("%1 não é uma entrada de impressão de %2 (entradas: %3)")
                         .arg(o.entry, libraryName,
                              printEntries.isEmpty() ? QStringLiteral("nenhuma")
                                                     : printEntries.join(QStringLiteral(", "))));
            const core::ExportSignature signature = core::libraryExportSignature(libraryName, o.entry);
            // What the library's own caller of that kind builds, it builds here
            // too (faturex's stand-alone invoice window for its invoice layouts).
            const core::ExportCaller caller = signature == core::ExportSignature::IncomingInvoice
                                                  ? core::ExportCaller()
                                                  : core::libraryExportCaller(libraryName, signature);
            if (!caller)
                requireSignature(o.entry, libraryName, signature,
                                 {core::ExportSignature::Printer, core::ExportSignature::IncomingInvoice});
            if (o.notas->isEmpty()) fail(QStringLiteral("--notas espera ao menos uma nota"));
            writeSelection(*connection, *o.notas);
            QWidget owner;
            owner.setObjectName(QStringLiteral("zelta-host"));
            owner.setWindowTitle(QStringLiteral("zelta-host"));
            print::RDprint printer(QStringLiteral("RDprint"));
            printer.OpcoesPreview.Preview = true;
            printer.OnCancel = [] { zelta::abort(); };
            std::unique_ptr<ConfirmaSetup> confirma;
            if (dialogs) {
                // A window's print dialog is the run the host was asked for.
                confirma = std::make_unique<ConfirmaSetup>(*dialogs, bool(caller));
                ui::Dialogs::setProvider(confirma.get());
            }
            try {
                if (caller) {
                    core::ExportCall call;
                    call.notas = *o.notas;
                    call.owner = &owner;
                    call.printer = &printer;
                    call.firstFormNumber = o.numeroDocumento ? o.numeroDocumento : o.primeiroBoleto;
                    call.entry = o.entry;
                    caller(library.call<void*>(o.entry), call);
                } else if (signature == core::ExportSignature::IncomingInvoice) {
                    // An incoming layout prints one invoice a call, as the incoming window calls it.
                    for (qint64 id : *o.notas) library.call<IncomingPrintEntry>(o.entry)(&owner, &printer, double(id));
                } else {
                    library.call<PrintEntry>(o.entry)(&owner, &printer);
                }
            } catch (const Abort&) {
                // The silent abort: the layout ended the run as it meant to.
            } catch (const std::exception& e) {
                // Its message is copied while the library that threw it is
                // loaded: a literal's text lives in the library's own file.
                const QString message = ui::exceptionMessage(e);
                if (dialogs) ui::Dialogs::setProvider(dialogs.get());
                fail(QString(message.constData(), message.size()));
            }
            if (dialogs) ui::Dialogs::setProvider(dialogs.get());
            if (screenshot.enabled() && !screenshot.taken()) {
                if (screenshot.pending())
                    screenshot.finish();
                else
                    fail(QStringLiteral("a entrada %1 não mostrou nenhuma janela").arg(o.entry));
            }
        } else if (!o.entry.isEmpty()) {
            if (!formEntries.contains(o.entry))
                fail(QStringLiteral("%1 não é uma entrada de janela de %2 (entradas: %3)")
                         .arg(o.entry, libraryName, formEntries.isEmpty() ? QStringLiteral("nenhuma") : formEntries.join(QStringLiteral(", "))));
            requireSignature(o.entry, libraryName, core::libraryExportSignature(libraryName, o.entry),
                             {core::ExportSignature::Window});
            {
                host::PictureBeforeClose beforeClose(screenshot);
                if (screenshot.enabled()) app.installEventFilter(&beforeClose);
                // A demo entry plays the clerk's steps up to what it shows: the
                // print set-up and print dialog its print asks for are
                // confirmed, as the clerk would (its printer previews, so
                // nothing reaches a printer).
                std::unique_ptr<ConfirmaSetup> confirma;
                if (dialogs && libraryName == QLatin1String("demo")) {
                    confirma = std::make_unique<ConfirmaSetup>(*dialogs, true);
                    ui::Dialogs::setProvider(confirma.get());
                }
                const auto devolve = qScopeGuard([&] {
                    if (confirma) ui::Dialogs::setProvider(dialogs.get());
                });
                library.call<FormEntry>(o.entry)(nullptr, o.modal);
                app.removeEventFilter(&beforeClose);
            }
            if (screenshot.enabled()) {
                if (!screenshot.taken()) {
                    if (QWidget* window = shownWindow(nullptr))
                        screenshot.take(*window);
                    else if (screenshot.pending())
                        screenshot.finish();
                    else
                        fail(QStringLiteral("a entrada %1 não mostrou nenhuma janela").arg(o.entry));
                }
            } else if (!o.modal) {
                status = app.exec();
            }
        } else {
            // The demo library's entries, when it is built beside this one.
            QList<host::DemoEntry> demo;
            if (libraryName != QLatin1String("demo")) {
                try {
                    demo = host::demoEntries(libraryPath(QStringLiteral("demo")));
                } catch (const std::exception& e) {
                    QTextStream(stderr) << "zelta-host: sem as demonstrações: " << ui::exceptionMessage(e) << Qt::endl;
                }
            }
            host::Launcher launcher(
                libraryName, session, formEntries, printEntries,
                [&](const QString& entry, bool modal) {
                    try {
                        library.call<FormEntry>(entry)(nullptr, modal);
                    } catch (const std::exception& e) {
                        QMessageBox::critical(nullptr, QStringLiteral("ZELTA"), ui::exceptionMessage(e));
                    }
                },
                demo, [&](const QString& entry) { openDemoEntry(o, entry); });
            launcher.show();
            if (screenshot.enabled()) {
                screenshot.take(launcher);
                screenshot.finish();
            }
            else
                status = app.exec();
        }
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    }
    ui::ModalRunner::install(nullptr);
    ui::Dialogs::setProvider(nullptr);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // With no display to connect to, Qt would abort: draw off screen instead.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelta-host"));
    try {
        return run(app);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "zelta-host: " << ui::exceptionMessage(e) << Qt::endl;
        return 1;
    }
}
