#pragma once
#include "frame/U_ConsultaCadastroSefaz.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace zelta::test {

// A registry lookup that answers what the test says and counts its calls.
struct ConsultaSefazFixa : IConsultaCadastroSefaz {
    int resultado = 0;
    bool falha = false;
    int chamadas = 0;
    int ConsultaCNPJ(double, const QString&, const QString&) override;
    QString XMLCadastro() const override { return QStringLiteral("<retConsCad><cStat>111</cStat></retConsCad>"); }
};

// The library bound to a fresh database with the sales-order demo rows of
// company 10 (files 01, 10 and 31), every dialog and modal form scripted; the
// registry lookup is a fixed answer (`sefaz`).
class PedidosTest : public LibraryTest {
protected:
    PedidosTest() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit PedidosTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : LibraryTest(std::move(sessao)) {}

    void SetUp() override;
    void TearDown() override;

    // The browser, created and shown as a clerk opens it; F_DigitacaoPedido points at it.
    TF_DigitacaoPedido& abreNavegador();
    // Chooses field, operator and text and presses Localiza.
    void pesquisa(const QString& campo, const QString& operador, const QString& texto);
    // NUMERO_PEDIDO of the listed rows, in list order.
    QStringList pedidosListados();
    // Ticks exactly the named situation boxes.
    void situacoes(const QStringList& marcadas);
    static bool salvaArtefato(QWidget& janela, const QString& nome);
    // The entry window over one order of the last week, the order row in edit;
    // `antes` runs on the window before its FormShow; `exibir` shows it as the
    // clerk sees it (showing runs FormShow). Freed at tear-down.
    TF_DigitacaoPedidoDetalhe& detalheEmEdicao(int numeroPedido,
                                               const std::function<void(TF_DigitacaoPedidoDetalhe&)>& antes = {},
                                               bool exibir = false);
    TF_DigitacaoPedidoDetalhe* detalhe = nullptr;

    ConsultaSefazFixa sefaz;
    TF_DigitacaoPedido* navegador = nullptr;

private:
    CriaConsultaCadastroSefaz anterior_;
};

} // namespace zelta::test
