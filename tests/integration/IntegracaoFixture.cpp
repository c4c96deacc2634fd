/*
 * Prepares and undoes what an integration test needs around the loaded library: a role password in
 * the environment, a connection factory, the session rows that describe the test database, and one
 * API with one resource pointing at the fake service. SetUp writes its rows before it hands over
 * to the base class, and TearDown lets the base class finish before it removes the factory and
 * puts the environment back. The remaining methods run SQL on the host's own session.
 */
#include "tests/integration/IntegracaoFixture.h"

#include "server/StandIns.h"

#include <cstdlib>

namespace zelta::test {

void IntegracaoTest::SetUp() {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    // rolePassword_ stays null if the variable was unset, which TearDown tells apart from an empty
    // value.
    if (const char* old = std::getenv("ZELTA_ROLE_PASSWORD")) rolePassword_ = old;
    ::setenv("ZELTA_ROLE_PASSWORD", "Papel_Teste", 1);
    server::installConnectionFactory();
    // Numbers the session rows from 1 to 5 in N_VALUE, in the order of the list below.
    int ordem = 0;
    for (const auto& [nome, valor] : {std::pair{QStringLiteral("SERVER NAME"), QStringLiteral("EMBEDDED")},
                                      std::pair{QStringLiteral("DATABASE FILE"), file.path()},
                                      std::pair{QStringLiteral("USER NAME"), QStringLiteral("OPERADOR")},
                                      std::pair{QStringLiteral("PASSWORD"), QStringLiteral("segredo")},
                                      std::pair{QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")}})
        exec(QStringLiteral("INSERT INTO ZELTA.ZELTA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :v, :o)"),
             params({{QStringLiteral("n"), QStringLiteral("*BDE*") + nome}, {QStringLiteral("v"), valor},
                     {QStringLiteral("o"), ++ordem}}));
    exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                        "VALUES (1, 'QuorvaneWebhooks', :url, ' webhook ', ' s3nh@ ')"),
         params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/api/")}}));
    exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                        "NOME_RECURSO, STORED_PROCEDURE) VALUES (10, 1, 'Reclassificacao', 'webhooks/reclassificacao')"));
    // Runs last, so the base set-up already finds the factory and the rows above.
    LibraryTest::SetUp();
}

void IntegracaoTest::TearDown() {
    LibraryTest::TearDown();
    db::setConnectionFactory({});
    // Null means the variable did not exist before the test, so it is removed. An empty but
    // non-null value is written back as empty.
    if (rolePassword_.isNull())
        ::unsetenv("ZELTA_ROLE_PASSWORD");
    else
        ::setenv("ZELTA_ROLE_PASSWORD", rolePassword_.constData(), 1);
}

QList<QVariantList> IntegracaoTest::rows(const QString& sql, db::Params params) {
    return host->execute(sql, params).rows;
}

qint64 IntegracaoTest::exec(const QString& sql, db::Params params) { return host->execute(sql, params).rowsAffected; }

void IntegracaoTest::insereRecursos(int idApi, int primeiroId,
                                    std::initializer_list<std::pair<const char*, const char*>> recursos) {
    // Ids run upwards from primeiroId in list order: three resources from 20 on get 20, 21 and 22.
    // The caller must pick a range that is still free.
    int id = primeiroId;
    for (const auto& [nome, caminho] : recursos)
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                            "NOME_RECURSO, STORED_PROCEDURE) VALUES (:ID, :API, :N, :C)"),
             params({{QStringLiteral("ID"), id++}, {QStringLiteral("API"), idApi}, {QStringLiteral("N"), QString::fromLatin1(nome)},
                     {QStringLiteral("C"), QString::fromLatin1(caminho)}}));
}

QString IntegracaoTest::logRows() {
    return render(rows(QStringLiteral("SELECT IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO "
                                      "FROM ZELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG")));
}

} // namespace zelta::test
