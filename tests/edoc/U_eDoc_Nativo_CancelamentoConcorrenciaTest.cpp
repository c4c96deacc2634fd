// Two clerks of the Umuarama plant on one database file cancel the same
// authorised note. Whoever takes it from "A" to "P" first sends the event;
// the other, who read it still authorised a moment before, is told and sends
// nothing, so the authority never sees two cancellations and neither clerk
// overwrites the other's processing mark.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_Nativo.h"
#include "tests/support/LibraryTest.h"
#include "frame/U_ZELTA.h"
#include "platform/db/oracompat/ScriptSplitter.h"
#include "platform/ui/LogPane.h"
#include "server/autoridade/AutoridadeDemo.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace zelta::test {
namespace {

constexpr int kNota = 97103;

class CancelamentoDuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        a = arquivo.open(QStringLiteral("FATURAMENTO"));
        b = arquivo.open(QStringLiteral("EXPEDICAO"), 102);
        carregaDemo(*a, {"01_empresas.sql", "07_componente_local.sql", "55_componente_local_envio.sql"});
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("planta.pfx")), QStringLiteral("Teste#Planta11"), 300,
                              true);
        db::Params p{
            db::Param{QStringLiteral("C"), pasta.filePath(QStringLiteral("planta.pfx")), db::FieldType::String}};
        a->execute(QStringLiteral(
                       "UPDATE ZELTA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :C, SENHA_CERTIFICADO = 'Teste#Planta11'"
                       " WHERE CODIGO_EMPRESA = 11"),
                   p);
        autoridade =
            std::make_unique<netdoubles::AutoridadeDemo>(pasta.filePath(QStringLiteral("sefaz")), QStringLiteral("PR"),
                                                         VerificarAssinaturasNFe, VerificarAssinaturasEvento);
        autoridade->conheceAutorizadas(*a, 11);
        startLibrary(*a);
        a->execute(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
        manager_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, {});
        nativo_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, {});
        RegistraNativosTeste(autoridade->pasta(), janelas);
    }
    void TearDown() override {
        LiberaNativosTeste(janelas);
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, manager_);
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, nativo_);
        stopLibrary();
        autoridade.reset();
    }

    // The note as the second clerk's session sees it: situation and who marked it.
    QString nota() {
        const db::Result r = b->execute(QStringLiteral(
            "SELECT SITUACAO || '|' || USUARIO_TRANSMISSAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103"));
        return r.rows.value(0).value(0).toString();
    }

    // The first clerk's "Cancela" on the note, confirmed with a justification;
    // `aviso` is the warning he is expected to get, when any.
    void cancelaNaPrimeiraEstacao(const QString& aviso = QString()) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 11, autoridade->pasta());
        auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
        ASSERT_NE(j, nullptr);
        runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
            LimpaClausulaIn(1);
            InsereClausulaIn(1, kNota);
            j->Q_NFeSelecionada.close();
            j->Q_NFeSelecionada.open();
            dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
            if (!aviso.isEmpty()) dialogs.expect(aviso).type(ui::mtWarning);
            runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
                t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido em duplicidade no faturamento"));
                t.B_OK->click();
            });
            const auto rotina = j->rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela);
            ASSERT_TRUE(rotina);
            rotina(*j, j->Q_NFeSelecionada);
            log = j->RichProgresso->lines();
            d.close();
        });
        TNFe nfe;
        j->gerenciarNFe(kNota, nfe);
    }

    QTemporaryDir pasta;
    TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> a, b;
    std::unique_ptr<netdoubles::AutoridadeDemo> autoridade;
    ScriptedDialogs dialogs;
    TestModalRunner runner;
    QList<QPointer<TF_eDoc_Nativo>> janelas;
    QStringList log;

private:
    TCriadorGerenciadorEdoc manager_, nativo_;
};

TEST_F(CancelamentoDuasEstacoes, SecondClerkWhoTakesTheNoteFirstKeepsItAndTheFirstSendsNothing) {
    // The first clerk's run reads the note authorised; while it checks the
    // note's MDF-e, the second clerk takes the note for his own cancellation
    // and commits, as his window does.
    const auto descricao = a->routines().find(QStringLiteral("ZELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO"));
    ASSERT_TRUE(descricao);
    int tomadas = 0;
    db::oracompat::Routine intercalada = *descricao;
    intercalada.body = [&, original = descricao->body](db::oracompat::RoutineCall& call) {
        if (tomadas++ == 0)
            b->execute(
                QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)"
                               " WHERE ID_NOTA_FISCAL = 97103 AND SITUACAO = 'A'"));
        return original(call);
    };
    a->routines().add(intercalada);

    cancelaNaPrimeiraEstacao(
        QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na "
                       "situação \"Autorizada\"!"));

    EXPECT_GE(tomadas, 1);
    EXPECT_EQ(nota(), QStringLiteral("P|EXPEDICAO")) << log.join(u'\n').toStdString();
    EXPECT_EQ(autoridade->sefaz().lotesEvento(), QStringList());
    const db::Result cancelada = b->execute(QStringLiteral(
        "SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97103 AND DATA_CANCELAMENTO IS NOT NULL"));
    EXPECT_EQ(cancelada.rows.value(0).value(0).toInt(), 0);
}

TEST_F(CancelamentoDuasEstacoes, WithNobodyElseTheFirstClerkCancelsAndTheOtherSessionSeesIt) {
    cancelaNaPrimeiraEstacao();
    EXPECT_EQ(nota(), QStringLiteral("C|FATURAMENTO")) << log.join(u'\n').toStdString();
    EXPECT_EQ(autoridade->sefaz().cancelamentos().size(), 1);
}

} // namespace
} // namespace zelta::test
