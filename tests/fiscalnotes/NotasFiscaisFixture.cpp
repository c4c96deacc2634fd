#include "platform/db/oracompat/ScriptSplitter.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"

#include "fiscalnotes/C_PesquisaGlobalXE.h"
#include "tests/uisupport/Clerk.h"

#include <QFile>
#include <QRegularExpression>

namespace zelta::test {

namespace {
LibraryLoad cargaNotex() { return LibraryLoad{QStringLiteral("notex"), {&CriaPesquisaGlobalXE, &LiberaPesquisaGlobalXE}}; }
} // namespace

NotasFiscaisTest::NotasFiscaisTest() : LibraryTest(cargaNotex()) {}

NotasFiscaisTest::NotasFiscaisTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
    : LibraryTest(std::move(sessao), cargaNotex()) {}

void NotasFiscaisTest::SetUp() {
    LibraryTest::SetUp();
    manager_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, {});
    nativo_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, {});
    detalhe_ = RegistraDetalheNotaFiscal({});
    cceManager_ = RegistraCartaCorrecao(TJanelaCartaCorrecao::ManagerEdoc, {});
    cceComponente_ = RegistraCartaCorrecao(TJanelaCartaCorrecao::Componente, {});
    eventos_ = RegistraConsultaEventosNFe({});
}

void NotasFiscaisTest::TearDown() {
    if (TF_NotasFiscais* janela = F_NotasFiscais) janela->free();
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, manager_);
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, nativo_);
    RegistraDetalheNotaFiscal(detalhe_);
    RegistraCartaCorrecao(TJanelaCartaCorrecao::ManagerEdoc, cceManager_);
    RegistraCartaCorrecao(TJanelaCartaCorrecao::Componente, cceComponente_);
    RegistraConsultaEventosNFe(eventos_);
    LibraryTest::TearDown();
}

void NotasFiscaisTest::carregaNotasDemo() {
    carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "12_notas_fiscais.sql"});
}

TF_NotasFiscais& NotasFiscaisTest::abreNavegador() {
    ExecutaNotasFiscais(false);
    EXPECT_TRUE(F_NotasFiscais);
    return *F_NotasFiscais;
}

void NotasFiscaisTest::localiza(TF_NotasFiscais& janela, int empresa, const QStringList& caixas) {
    janela.combo_empresas->setKeyValue(empresa);
    for (QCheckBox* c : {janela.CkbEmEmissao, janela.CkbEmitidas, janela.CkbCanceladas, janela.CkbDenegadas})
        c->setChecked(caixas.contains(c->objectName()));
    ASSERT_TRUE(click(janela, QStringLiteral("B_Localiza")));
}

QStringList NotasFiscaisTest::notasListadas(TF_NotasFiscais& janela) {
    QStringList notas;
    db::Query& q = janela.MainTable;
    for (int i = 0; i < q.rowCount(); ++i)
        notas << q.atRow(i, [&] { return q.fieldByName("NOTA_SAIDA").asString(); });
    return notas;
}

} // namespace zelta::test
