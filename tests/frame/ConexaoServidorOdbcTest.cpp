// The library's own connections to the firm's server go through the backend
// the session's lines choose: the supervisor check and Database1 on the
// SQLite ODBC driver, with no embedded backend installed.
#include "frame/U_DataModule_Library.h"
#include "frame/U_Login_Confirmacao.h"
#include "platform/core/Exception.h"
#include "platform/db/ServerSession.h"
#include "tests/frame/ScopedEnv.h"
#include "tests/support/SqliteOdbcSource.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

class ConexaoServidorOdbc : public ::testing::Test {
protected:
    void SetUp() override {
        arquivo.open(); // the schema, as the firm's server holds it
        db::setConnectionFactory({});
    }
    void TearDown() override { db::forgetServerSession(); }
    TestDatabaseFile arquivo;
    SqliteOdbcSource fonte{arquivo.path(), QStringLiteral("zelta_firma")};
    const QStringList linhas{QStringLiteral("SERVER NAME=zelta_firma"), QStringLiteral("ODBC DSN=zelta_firma"),
                             QStringLiteral("USER NAME=OPERADOR"), QStringLiteral("DEFAULT COMPANY=10")};
};

TEST_F(ConexaoServidorOdbc, SupervisorCheckConnectsThroughTheDataSource) {
    CredenciaisServidor servidor(linhas);
    EXPECT_TRUE(servidor.Confere(QStringLiteral("SUPERVISOR"), QStringLiteral("Segredo#1")));
    // A source that is not there, or a pair without a password, proves nothing.
    CredenciaisServidor outra({QStringLiteral("ODBC DSN=nao_existe"), QStringLiteral("USER NAME=OPERADOR")});
    EXPECT_FALSE(outra.Confere(QStringLiteral("SUPERVISOR"), QStringLiteral("Segredo#1")));
    db::OdbcOptions sessao;
    sessao.dataSource = QStringLiteral("zelta_firma");
    sessao.userName = QStringLiteral("SUPERVISOR");
    sessao.password = QStringLiteral("Senha-Da-Sessao");
    db::rememberServerSession(sessao);
    ScopedEnv senha("ZELTA_DB_PASSWORD", "Senha-Do-Ambiente");
    EXPECT_FALSE(servidor.Confere(QStringLiteral("SUPERVISOR"), QString()));
}

TEST_F(ConexaoServidorOdbc, Database1OpensOnTheServerWithTheHostsRewriter) {
    // Without the host's session the SQLite source gets Oracle SQL as written and refuses it.
    {
        const auto crua = AbreConexaoBanco(linhas);
        EXPECT_THROW(crua->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA")), db::DatabaseError);
    }
    db::OdbcOptions sessao;
    sessao.dataSource = QStringLiteral("ZELTA_FIRMA");
    sessao.userName = QStringLiteral("OPERADOR");
    const QString arquivoBanco = arquivo.path();
    db::rememberServerSession(sessao, [arquivoBanco] { return std::make_shared<SessaoServidorSqlite>(arquivoBanco); });
    const auto conexao = AbreConexaoBanco(linhas);
    EXPECT_TRUE(conexao->authenticatesUsers());
    EXPECT_EQ(conexao->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA")).rows.value(0).value(0).toInt(),
              0);
}

TEST_F(ConexaoServidorOdbc, ADataSourceThatDoesNotOpenSaysSoWithoutThePassword) {
    QStringList ruins{QStringLiteral("ODBC DSN=nao_existe"), QStringLiteral("USER NAME=OPERADOR"),
                      QStringLiteral("PASSWORD=s3gr3d0-da-linha")};
    try {
        AbreConexaoBanco(ruins);
        ADD_FAILURE() << "opened";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Não foi possível conectar ao banco de dados pela fonte de dados ODBC \"nao_existe\".")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("s3gr3d0")));
    }
}

} // namespace
} // namespace zelta::test
