/*
 * Loads the demo companies and banks and drives the bank list for the tests. The open list stays
 * in `lista` from abre() until TearDown frees it, before the base fixture is torn down. altera()
 * opens the list on first use, then reuses it for later banks.
 */
#include "tests/payables/BancosFixture.h"

#include "frame/U_ZELTA.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {

void BancosTest::SetUp() {
    LibraryTest::SetUp();
    carregaDemo(db, {"01_empresas.sql", "56_bancos.sql"});
}

void BancosTest::TearDown() {
    if (lista) lista->free();
    lista = nullptr;
    LibraryTest::TearDown();
}

TF_Banco& BancosTest::abre() {
    lista = new TF_Banco(nullptr);
    showActive(*lista);
    return *lista;
}

void BancosTest::posiciona(int codigo) {
    ASSERT_TRUE(lista->Q_Banco.locate(QStringLiteral("CODIGO_BANCO"), codigo)) << "bank " << codigo << " not listed";
}

void BancosTest::altera(int codigo, std::function<void(TF_Banco_Detalhe&)> acao) {
    if (!lista) abre();
    posiciona(codigo);
    // Registered before the click, so the steps are waiting when B_Altera opens the editor.
    runner.expectForm<TF_Banco_Detalhe>(std::move(acao));
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
}

QVariant BancosTest::coluna(int codigo, const char* nome) {
    return db.value(
        QStringLiteral("SELECT %1 FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :C").arg(QString::fromLatin1(nome)),
        {{QStringLiteral("C"), codigo}});
}

} // namespace zelta::test
