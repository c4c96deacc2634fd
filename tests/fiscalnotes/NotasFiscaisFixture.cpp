#include "platform/db/oracompat/ScriptSplitter.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"

#include "fiscalnotes/C_PesquisaGlobalXE.h"
#include "frame/C_PesquisaGlobalBase.h"
#include "platform/ui/PageControl.h"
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

void NotasFiscaisTest::situacoesIsentas() {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                           "SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO) SELECT '041', 'Não tributada', 0, 3 FROM DUAL "
                           "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '041')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                           "OPERACAO, CODIGO_TIPO_TRIBUTACAO) SELECT '07', 'Operação isenta da contribuição', 'S', 0 FROM DUAL "
                           "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                           "WHERE CODIGO_SITUACAO_PIS_COFINS = '07')"));
}

void NotasFiscaisTest::escolheSituacao(QWidget& janela, db::DataSet& item, const BotaoSituacao& b) {
    SCOPED_TRACE(b.botao);
    // The clerk is on the button's page.
    for (QWidget* w = janela.findChild<QWidget*>(QString::fromLatin1(b.botao)); w; w = w->parentWidget())
        if (auto* aba = qobject_cast<ui::TabSheet*>(w)) aba->pageControl()->setActivePage(aba);
    const QString antes = item.fieldByName(b.campo).asString();
    ASSERT_NE(antes, QString::fromLatin1(b.codigo)) << "the case must change the code";
    const QString dialogo = QString::fromLatin1(b.dialogo);
    runner.expect(dialogo, [](QDialog& d) { d.reject(); });
    ASSERT_TRUE(click(janela, QString::fromLatin1(b.botao)));
    runner.verify();
    EXPECT_EQ(item.fieldByName(b.campo).asString(), antes) << "a cancelled search changes nothing";
    runner.expect(dialogo, [&b](QDialog& d) {
        auto& pesquisa = dynamic_cast<PesquisaGlobalBase&>(d);
        ASSERT_TRUE(pesquisa.Query.locate(QString::fromUtf8(b.coluna), QString::fromLatin1(b.codigo))) << b.codigo;
        click(d, QStringLiteral("B_OK"));
    });
    ASSERT_TRUE(click(janela, QString::fromLatin1(b.botao)));
    runner.verify();
    EXPECT_EQ(item.fieldByName(b.campo).asString(), QString::fromLatin1(b.codigo));
    const QString nome = db.value(QStringLiteral("SELECT DESCRICAO FROM %1 WHERE %2 = '%3'")
                                      .arg(QString::fromLatin1(b.tabela), QString::fromLatin1(b.chave),
                                           QString::fromLatin1(b.codigo)))
                             .toString();
    ASSERT_FALSE(nome.isEmpty());
    EXPECT_EQ(item.fieldByName(b.descricao).asString(), nome) << "the edit's exit ran on the chosen code";
}

} // namespace zelta::test
