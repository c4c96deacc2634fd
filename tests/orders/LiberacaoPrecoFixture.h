#pragma once
#include "tests/orders/PedidosFixture.h"

#include "orders/U_LiberacaoPreco.h"
#include "platform/core/Decimal.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {

// The sales-order demo with the price releases of file 73, and the release
// list of company 10 as a clerk opens it (freed at tear-down).
class LiberacaoPrecoFixture : public PedidosTest {
protected:
    using PedidosTest::PedidosTest;
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("73_liberacao_preco.sql"));
    }
    void TearDown() override {
        if (lista) lista->free();
        lista = nullptr;
        PedidosTest::TearDown();
    }
    TF_LiberacaoPreco& abreLista() {
        lista = new TF_LiberacaoPreco(nullptr);
        showActive(*lista);
        return *lista;
    }
    static core::Decimal d(const char* texto) { return core::Decimal::parse(QString::fromLatin1(texto)); }
    TF_LiberacaoPreco* lista = nullptr;
};

} // namespace zelta::test
