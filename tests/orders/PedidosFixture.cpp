/*
 * Prepares the database and windows of the sales-order tests and works those windows as a clerk
 * would. SetUp loads the demo rows, selects company 10 and registers a factory that lends out the
 * fixture's own lookup; TearDown frees the windows and puts the former factory back. The search
 * and list helpers act on the current browser, so abreNavegador or detalheEmEdicao has to run
 * before them.
 */
#include "tests/orders/PedidosFixture.h"

#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {

// The call is counted before the failure is raised, so failed lookups are counted too.
int ConsultaSefazFixa::ConsultaCNPJ(double, const QString&, const QString&) {
    ++chamadas;
    if (falha) throw Exception(QStringLiteral("sem conexão"));
    return resultado;
}

namespace {
// Hands out the test's lookup without giving up its ownership.
struct Emprestada : IConsultaCadastroSefaz {
    explicit Emprestada(IConsultaCadastroSefaz& c) : c_(c) {}
    int ConsultaCNPJ(double e, const QString& cnpj, const QString& uf) override { return c_.ConsultaCNPJ(e, cnpj, uf); }
    QString XMLCadastro() const override { return c_.XMLCadastro(); }
    // A reference, so calls and answers go through the fixture's object however many wrappers the
    // factory hands out.
    IConsultaCadastroSefaz& c_;
};
} // namespace

void PedidosTest::SetUp() {
    LibraryTest::SetUp();
    carregaDemo(db, {"01_empresas.sql", "10_faturamento.sql", "31_pedidos.sql"});
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    // The lambda captures the fixture, so it must not stay registered after the test; the former
    // factory is kept for TearDown.
    anterior_ = RegistraConsultaCadastroSefaz(
        [this](QWidget*) -> std::unique_ptr<IConsultaCadastroSefaz> { return std::make_unique<Emprestada>(sefaz); });
}

void PedidosTest::TearDown() {
    // The order window reads the browser's table through a pointer, so it goes first.
    if (detalhe) detalhe->free();
    detalhe = nullptr;
    if (navegador) navegador->free();
    navegador = nullptr;
    RegistraConsultaCadastroSefaz(anterior_);
    LibraryTest::TearDown();
}

TF_DigitacaoPedido& PedidosTest::abreNavegador() {
    navegador = new TF_DigitacaoPedido(nullptr);
    F_DigitacaoPedido = navegador;
    showActive(*navegador);
    navegador->ComboEmpresa->setKeyValue(10);
    return *navegador;
}

void PedidosTest::pesquisa(const QString& campo, const QString& operador, const QString& texto) {
    navegador->ComboCampo->setCurrentText(campo);
    navegador->ComboOperador->setCurrentText(operador);
    navegador->Word_Search->setText(texto);
    // A failure here ends only this helper; the calling test goes on.
    ASSERT_TRUE(click(*navegador, QStringLiteral("B_Localiza")));
}

QStringList PedidosTest::pedidosListados() {
    QStringList lista;
    db::Query& q = navegador->MainTable;
    // Before any search the list is empty, just as for a search without results.
    if (!q.active()) return lista;
    for (int i = 0; i < q.rowCount(); ++i)
        lista << q.atRow(i, [&q] { return q.fieldByName("NUMERO_PEDIDO").asString(); });
    return lista;
}

void PedidosTest::situacoes(const QStringList& marcadas) {
    for (QCheckBox* c : navegador->gbSituacoes->findChildren<QCheckBox*>())
        if (c != navegador->cbSituacoes) c->setChecked(marcadas.contains(c->objectName()));
}

TF_DigitacaoPedidoDetalhe& PedidosTest::detalheEmEdicao(int numeroPedido,
                                                        const std::function<void(TF_DigitacaoPedidoDetalhe&)>& antes,
                                                        bool exibir) {
    if (detalhe) detalhe->free();
    detalhe = nullptr;
    if (navegador) navegador->free();
    navegador = nullptr;
    abreNavegador();
    navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
    navegador->Data->setDate(QDate::currentDate().addDays(-7));
    navegador->DataFinal->setDate(QDate::currentDate());
    pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
    // EXPECT, since ASSERT cannot be used in a function that returns a reference.
    EXPECT_EQ(navegador->MainTable.recordCount(), 1);
    detalhe = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
    detalhe->MainTable = &navegador->MainTable;
    if (antes) antes(*detalhe);
    // The row enters edit after the test's own preparation and before FormShow runs.
    navegador->MainTable.edit();
    if (exibir)
        showActive(*detalhe);
    else
        detalhe->FormShow(detalhe);
    return *detalhe;
}

bool PedidosTest::salvaArtefato(QWidget& janela, const QString& nome) { return test::salvaArtefato(janela, nome); }

} // namespace zelta::test
