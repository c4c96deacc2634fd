// The demo's manager stand-in as the eDoc window reaches it: the window's
// own connection, cookie and reply parsing against the service's text.
#include "edoc/U_eDoc.h"
#include "edoc/U_ManagerEdoc.h"
#include "server/autoridade/GerenciadorEdocDemo.h"
#include "tests/edoc/EdocFixture.h"

#include <QLabel>

namespace zelta::test {
namespace {

using netdoubles::GerenciadorEdocDemo;

// Runs a real eDoc window against the demo service on a local port. The database clock and the
// certificate's date are both fixed, so the days left do not depend on the day the tests run.
class GerenciadorDemo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.setClock(QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
        // The service is a member, so it already exists and has its port when SetUp runs. Fifty
        // days is the warning limit, against the 180 days from 1 January to 30 June 2030.
        insereParametrosManager(1, gerenciador.port(), {{QStringLiteral("QTD_DIAS_NOTIFICACAO"), 50}});
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
    }
    // Creates company 1's window and configures its connection from the parameters stored at that
    // moment, so a test must change them before calling. The caller deletes the window; null comes
    // back when the created window is not a TF_eDoc.
    TF_eDoc* janela() {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
        EXPECT_NE(j, nullptr);
        if (j) {
            EXPECT_TRUE(j->conexaoManager.configurarConexaoManager(1, QString()));
        }
        return j;
    }
    // Company 1's installation as the fixture writes its parameters.
    GerenciadorEdocDemo gerenciador{{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                      QStringLiteral("S3nh@")}},
                                    QDate(2030, 6, 30)};
};

TEST_F(GerenciadorDemo, TheWindowReadsTheCertificateAndTheServiceStatus) {
    TF_eDoc* j = janela();
    ASSERT_NE(j, nullptr);
    j->VerificaVencimentoCertificado(QStringLiteral("nfe"));
    EXPECT_EQ(j->lblInfoDataCertificado->text(), QStringLiteral("30/06/2030 00:00:00"));
    EXPECT_EQ(j->lblInfoCertificado->text(), QString());   // 180 days: no warning yet
    QString modo;
    // validarStatus both fills the window's labels and hands the mode back through `modo`.
    j->validarStatus(j->conexaoManager.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status"))),
                     modo);
    EXPECT_EQ(modo, QStringLiteral("NORMAL"));
    EXPECT_TRUE(j->lblAmbiente->text().contains(QStringLiteral("Homologação"))) << j->lblAmbiente->text().toStdString();
    EXPECT_TRUE(j->lblSituacaoSefaz->text().contains(QStringLiteral("107"))) << j->lblSituacaoSefaz->text().toStdString();
    delete j;
}

TEST_F(GerenciadorDemo, AModeSwitchIsKeptForItsKindAndToldByTheStatusAndTheConfiguration) {
    TF_eDoc* j = janela();
    ASSERT_NE(j, nullptr);
    TConexaoManagerEdoc& c = j->conexaoManager;
    // Sending a Modo value is what switches the mode; the same path with "?getconfig" further down
    // only reads it.
    const QString resposta =
        c.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("modo")), {{QStringLiteral("Modo"), QStringLiteral("SVC-AN")}});
    EXPECT_NO_THROW(c.validaException(resposta));
    // The service is asked directly, which shows that the switch reached it and that the bill's
    // mode did not move with the note's.
    EXPECT_EQ(gerenciador.modo(QStringLiteral("nfe")), QStringLiteral("SVC-AN"));
    EXPECT_EQ(gerenciador.modo(QStringLiteral("cte")), QStringLiteral("NORMAL"));
    EXPECT_TRUE(c.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("modo")) + QStringLiteral("?getconfig"))
                    .contains(QStringLiteral("ModoOperacao=SVC-AN")));
    QString modo;
    // The window must learn the new mode from the service's status, not from the switch it has
    // just sent.
    j->validarStatus(c.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status"))), modo);
    EXPECT_EQ(modo, QStringLiteral("SVC-AN"));
    // No mode named is refused as the service refuses it.
    EXPECT_THROW(c.validaException(c.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("modo")),
                                         {{QStringLiteral("Modo"), QString()}})),
                 EManagerEdoc);
    delete j;
}

// Another installation's login is refused, and what the stand-in does not do
// (send, consult, cancel) is an exception the window tells, never a success.
TEST_F(GerenciadorDemo, AForeignLoginIsRefusedAndDocumentOperationsAnswerAnException) {
    // Changed before the window is created, because its connection takes the password when it is
    // configured.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_SENHA = 'outra' WHERE CODIGO_EMPRESA = 1"));
    TF_eDoc* j = janela();
    ASSERT_NE(j, nullptr);
    j->VerificaVencimentoCertificado(QStringLiteral("nfe"));
    // The label carries the readable message, while the service's own exception name goes to the
    // tooltip.
    EXPECT_TRUE(j->lblInfoCertificado->text().startsWith(QStringLiteral("Não foi possível localizar o certificado digital")));
    EXPECT_TRUE(j->lblInfoCertificado->toolTip().contains(QStringLiteral("EspdManAutenticacaoException")))
        << j->lblInfoCertificado->toolTip().toStdString();
    delete j;
    // The right password is put back and a second window made, so the refusals below come from the
    // operations and not from the login.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_SENHA = 'S3nh@' WHERE CODIGO_EMPRESA = 1"));
    TF_eDoc* k = janela();
    ASSERT_NE(k, nullptr);
    for (const char* operacao : {"envia", "consulta", "cancela"}) {
        const QString resposta = k->conexaoManager.post(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QString::fromLatin1(operacao)),
                                                        {{QStringLiteral("chaveNota"), QStringLiteral("5030")}});
        // validaException must throw for each operation. If it returns, ADD_FAILURE records the
        // reply; it throws nothing itself, so the catch below cannot hide it. The message must
        // also say that this is a demonstration.
        try {
            k->conexaoManager.validaException(resposta);
            ADD_FAILURE() << operacao << " answered as done: " << resposta.toStdString();
        } catch (const EManagerEdoc& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("demonstração"))) << e.message().toStdString();
        }
    }
    delete k;
}

} // namespace
} // namespace zelta::test
