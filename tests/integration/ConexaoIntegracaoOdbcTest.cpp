// A REST module's own connection on a session through the firm's server: the
// backend the session's lines choose (here the SQLite ODBC driver on the same
// file, the engine's rewriter in front), with no embedded backend installed.
#include "frame/U_DataModule_Library.h"
#include "integration/rest/Integracao.API.Comum.h"
#include "platform/db/ServerSession.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/support/SqliteOdbcSource.h"

namespace zelta::test {
namespace {

class ConexaoIntegracaoOdbc : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        db::setConnectionFactory({});
        fonte = std::make_unique<SqliteOdbcSource>(file.path(), QStringLiteral("zelta_firma"),
                                                   QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS));
        DataModule_Library->Database1.setParams(
            {QStringLiteral("SERVER NAME=zelta_firma"), QStringLiteral("ODBC DSN=zelta_firma"),
             QStringLiteral("USER NAME=OPERADOR"), QStringLiteral("DEFAULT COMPANY=10")});
        db::OdbcOptions sessao;
        sessao.dataSource = QStringLiteral("zelta_firma");
        sessao.userName = QStringLiteral("OPERADOR");
        sessao.password = QStringLiteral("Senha-Da-Sessao");
        const QString arquivo = file.path();
        db::rememberServerSession(sessao, [this, arquivo] {
            servidor = std::make_shared<SessaoServidorSqlite>(arquivo);
            return servidor;
        });
    }
    void TearDown() override {
        db::forgetServerSession();
        IntegracaoTest::TearDown();
    }
    std::unique_ptr<SqliteOdbcSource> fonte;
    std::shared_ptr<SessaoServidorSqlite> servidor;
};

TEST_F(ConexaoIntegracaoOdbc, OpensOnTheServerSetsTheSessionUpAndWritesApartFromTheCaller) {
    exec(QStringLiteral("INSERT INTO ZELTA.LOG_ZELTA (USUARIO, FORM) VALUES ('OPERADOR', 'Anterior')"));
    {
        ConexaoIntegracao conexao;
        db::Connection& c = conexao.database().connection();
        EXPECT_NE(dynamic_cast<db::OdbcConnection*>(&c), nullptr);
        ASSERT_TRUE(servidor);
        // The role, the national settings and the session's company, in that order, as the libraries assume them.
        EXPECT_EQ(servidor->recebidos(),
                  (QStringList{QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY Papel_Teste"),
                               QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"),
                               QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;")}));
        EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA")).rows.value(0).value(0).toInt(), 1);
        conexao.database().startTransaction();
        db::Params p{db::Param{QStringLiteral("FORM"), QStringLiteral("Reclassificação")}};
        c.execute(QStringLiteral("INSERT INTO ZELTA.LOG_ZELTA (USUARIO, FORM) VALUES ('OPERADOR', :FORM)"), p);
        conexao.confirma();
    }
    // The host's own session on the file sees what the module committed.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA WHERE FORM = 'Reclassificação'")).toInt(), 1);
}

} // namespace
} // namespace zelta::test
