// The list's "e&Doc": an incoming invoice with an NF-e of its own is handed
// to its company's fiscal-document manager, and the row shows the outcome.
#include "edoc/U_ControleTipoDocumento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QPointer>

namespace zelta::test {
namespace {

// A manager that records what the list asks of it and, as the real one
// would after an authorisation, moves the NF-e's situation.
struct GerenciadorFalso : public QWidget, public IImplementsEdoc {
    // Calls are kept in order and compared as one list, so an extra or misplaced call fails the
    // test as surely as a missing one.
    QStringList chamadas;
    bool falha = false;
    TspdNFe nfe;
    TspdCTe cte;
    TspdMDFe mdfe;

    // Only the fact of the call is kept, which is enough to show that the list did not ask for the
    // date control.
    void parametroControleDataFaturamento(int, const QString&, int) override { chamadas << QStringLiteral("controle"); }
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    // The call is noted before the failure is thrown, and the throw comes before the UPDATE, so a
    // failing manager leaves a trace in chamadas but does not touch the NF-e itself.
    void gerenciarNFe(int id, TNFe&) override {
        chamadas << QStringLiteral("NFe %1").arg(id);
        if (falha) throw Exception(QStringLiteral("Gerenciador fora do ar"));
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = :ID"));
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.execSql();
    }
    void fncSetIdentificador(const QString& id) override { chamadas << QStringLiteral("id ") + id; }
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
};

class EdocNotaEntradaTest : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        // Builds a creator for one mode. The inner lambda runs only when a manager is asked for:
        // until then modos stays empty, and falhar is read at that moment, so a test may set it
        // after SetUp.
        const auto cria = [this](const char* modo) {
            return [this, modo] {
                modos << QString::fromLatin1(modo);
                falso = new GerenciadorFalso;
                falso->falha = falhar;
                TGerenciadorEdocCriado c;
                // The window and the interface are two views of one object, and the three
                // component pointers lead into its own members, so none of them may be used once
                // the window is destroyed.
                c.janela = falso;
                c.edoc = falso;
                c.spdNFe = &falso->nfe;
                c.spdCTe = &falso->cte;
                c.spdMDFe = &falso->mdfe;
                return c;
            };
        };
        // What the registration returns is kept and registered again in TearDown, because the
        // creators set here capture this fixture and must not be called after it is gone.
        manager_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, cria("manager"));
        nativo_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, cria("local"));
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("53_nota_entrada_edoc_apuracao.sql"));
    }
    void TearDown() override {
        // The QPointer is null when no manager was opened or its window is already destroyed, and
        // deleting null does nothing.
        delete falso.data();
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, manager_);
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, nativo_);
        NotaEntradaTest::TearDown();
    }
    QString situacao(TF_Nota_Entrada_Novo& j) {
        return j.Q_Nota_Entrada.fieldByName("DESC_SITUACAO").asString();
    }

    QPointer<GerenciadorFalso> falso;
    QStringList modos;
    bool falhar = false;

private:
    TCriadorGerenciadorEdoc manager_, nativo_;
};

TEST_F(EdocNotaEntradaTest, WithoutAnNFeTheClerkIsToldAndNoManagerOpens) {
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(vaiPara(j, 110001));
    dialogs.expect(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"))
        .type(ui::mtInformation);
    ASSERT_TRUE(click(j, QStringLiteral("BtneDoc")));
    dialogs.verify();
    // Both modes note themselves in modos, so an empty list rules out either kind of manager.
    EXPECT_TRUE(modos.isEmpty());
}

TEST_F(EdocNotaEntradaTest, TheInvoicesCompanyManagerGetsTheNFeAndTheRowShowsItsNewSituation) {
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(vaiPara(j, 110006));
    const QString antes = situacao(j);
    ASSERT_TRUE(click(j, QStringLiteral("BtneDoc")));
    EXPECT_EQ(modos, QStringList{QStringLiteral("manager")}); // company 10 sends through the service
    // Fatal on purpose, since the next check dereferences the pointer.
    ASSERT_FALSE(falso.isNull());
    // Identified by the argument alone: no date control, no key list.
    EXPECT_EQ(falso->chamadas, (QStringList{QStringLiteral("id Ex_F_Nota_Entrada_Novo"), QStringLiteral("NFe 91106")}));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN")).toInt(), 0);
    // The list was read again and stays on the same invoice.
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 110006);
    // Without this check the comparison below would also pass if the invoice had started out as
    // 'A'.
    EXPECT_NE(situacao(j), antes);
    EXPECT_EQ(situacao(j),
              db.value(QStringLiteral("SELECT ZELTA_NFE.DESCRICAO_SITUACAO('A', 'NF') FROM DUAL")).toString());
}

TEST_F(EdocNotaEntradaTest, AFailingManagerReachesTheClerkAndTheListIsNotReadAgain) {
    falhar = true;
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(vaiPara(j, 110006));
    const QString antes = situacao(j);
    // The row is changed behind the list's back: a fresh read would show the text for 'A', so an
    // unchanged text at the end proves that there was none.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 91106"));
    QString dito;
    auto* app = ui::Application::instance();
    // The handler writes to the local dito by reference, so the previous one is put back straight
    // after the click.
    const auto anterior = app->onException;
    app->onException = [&](QObject*, const std::exception& e) { dito = QString::fromUtf8(e.what()); };
    ASSERT_TRUE(click(j, QStringLiteral("BtneDoc")));
    app->onException = anterior;
    EXPECT_EQ(dito, QStringLiteral("Gerenciador fora do ar"));
    EXPECT_EQ(situacao(j), antes);
}

} // namespace
} // namespace zelta::test
