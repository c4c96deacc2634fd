// Which backend Database1 opens, by the session rows the host left.
#include "frame/U_DataModule_Library.h"
#include "platform/core/Exception.h"
#include "platform/db/OdbcConnection.h"
#include "tests/frame/ScopedEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

const char* kDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// A data source of Debian's SQLite ODBC driver on a file of its own.
class FonteDados {
public:
    // The member initialisers have already set both variables when this body runs, so the files go
    // into a directory the environment names by then.
    FonteDados() {
        EXPECT_TRUE(QFileInfo::exists(QString::fromLatin1(kDriver)))
            << "scripts/install-deps.sh installs libsqliteodbc";
        // The section name here must match the Driver entry in odbc.ini below, since the driver
        // manager finds the library through it.
        escreve(QStringLiteral("odbcinst.ini"), QByteArray("[ZeltaSQLite3]\nDriver=") + kDriver + "\n");
        escreve(QStringLiteral("odbc.ini"),
                "[zelta_frame]\nDriver=ZeltaSQLite3\nDatabase=" + dir.filePath(QStringLiteral("f.db")).toUtf8() + "\n");
    }
    // Declared before the two variables because members are initialised in this order and both
    // values come from its path; on destruction the variables go first and the directory last.
    QTemporaryDir dir;
    ScopedEnv sistema{"ODBCSYSINI", dir.path().toUtf8().constData()};
    ScopedEnv usuario{"ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toUtf8().constData()};

private:
    // A void helper, because the ASSERT macros return from the function they fail in and so can't
    // be used in a constructor.
    void escreve(const QString& nome, const QByteArray& texto) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
};

} // namespace

TEST(BackendBanco, TheSessionRowsChooseTheBackend) {
    const struct {
        QStringList linhas;
        BackendBanco backend;
        const char* fonte;
        const char* usuario;
    } casos[] = {
        {{}, BackendBanco::Embutido, "", ""},
        {{QStringLiteral("SERVER NAME=EMBEDDED"), QStringLiteral("DATABASE FILE=/tmp/z.db"),
          QStringLiteral("USER NAME=OPERADOR")},
         BackendBanco::Embutido,
         "",
         "OPERADOR"},
        {{QStringLiteral("SERVER NAME=PRODUCAO"), QStringLiteral("ODBC DSN=ZELTA_PROD"),
          QStringLiteral("USER NAME=ANA")},
         BackendBanco::Odbc,
         "ZELTA_PROD",
         "ANA"},
        {{QStringLiteral("odbc dsn =  Filial Sul "), QStringLiteral("LANGUAGE=1")},
         BackendBanco::Odbc,
         "Filial Sul",
         ""},
        {{QStringLiteral("ODBC DSN="), QStringLiteral("USER NAME=OPERADOR")}, BackendBanco::Embutido, "", "OPERADOR"},
    };
    // Key names match in any case and outer spaces are dropped: "odbc dsn =  Filial Sul " must
    // give the source "Filial Sul". An ODBC DSN with no value counts as absent, so that case
    // expects Embutido but keeps its user.
    for (const auto& c : casos) {
        const EscolhaBackendBanco e = EscolheBackendBanco(c.linhas);
        EXPECT_EQ(e.backend, c.backend) << c.linhas.join(u';').toStdString();
        EXPECT_EQ(e.fonteDados, QString::fromUtf8(c.fonte));
        EXPECT_EQ(e.usuario, QString::fromUtf8(c.usuario));
    }
}

TEST(BackendBanco, Database1OpensTheNamedDataSource) {
    // Built before the module so that the ini files exist when open runs, and destroyed after it.
    FonteDados fonte;
    TDataModule_Library modulo;
    modulo.Database1.afterConnect = nullptr; // the role and NLS blocks are the Oracle server's, not this driver's
    modulo.Database1.setParams({QStringLiteral("SERVER NAME=PRODUCAO"), QStringLiteral("ODBC DSN=zelta_frame")});
    modulo.Database1.open();
    ASSERT_TRUE(modulo.Database1.connected());
    // The cast proves which backend was opened; the query then proves that the driver answers, as
    // 6 * 7 must come back as 42.
    auto* odbc = dynamic_cast<db::OdbcConnection*>(&modulo.Database1.connection());
    ASSERT_NE(odbc, nullptr);
    EXPECT_EQ(odbc->execute(QStringLiteral("SELECT 6 * 7")).rows.at(0).at(0).toInt(), 42);
    modulo.Database1.close();
}

TEST(BackendBanco, ABadDataSourceSaysSoInPortugueseAndOpensNothing) {
    FonteDados fonte;
    ScopedEnv senha("ZELTA_DB_PASSWORD", "segredo-da-filial");
    TDataModule_Library modulo;
    // The odbc.ini written by the fixture declares just zelta_frame, so this name can't be
    // resolved.
    modulo.Database1.setParams({QStringLiteral("ODBC DSN=nao_cadastrada"), QStringLiteral("USER NAME=ANA")});
    // Stays empty if open throws nothing, which makes the check on its start fail.
    QString texto;
    try {
        modulo.Database1.open();
    } catch (const Exception& e) {
        texto = e.message();
    }
    EXPECT_TRUE(texto.startsWith(
        QStringLiteral("Não foi possível conectar ao banco de dados pela fonte de dados ODBC \"nao_cadastrada\".")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("segredo-da-filial")));
    EXPECT_FALSE(modulo.Database1.connected());
    EXPECT_EQ(db::Database::find(modulo.Database1.databaseName()), nullptr);
}

} // namespace zelta::test
