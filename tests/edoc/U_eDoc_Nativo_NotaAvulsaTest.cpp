// A stand-alone note of the demo company, typed and closed by the clerk, sent
// from the local-component manager: signed, authorised by the authority's
// double, its nfeProc stored and valid by the published schema, and the note
// issued with it.
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/ComponentesFiscais.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/SefazNFeDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

// The fixture puts all its files in one temporary folder: the certificate, the server list and
// nfeConfig.ini. Company 10 is used throughout, in SET_EMPRESA, in the PARAMETROS update and in
// CriarGerenciadorEdoc, so a change of company has to be made in each place.
class NotaAvulsaNativo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        // A fatal failure here ends SetUp and gtest skips the test body, but TearDown still runs,
        // so TearDown must cope with a half-built fixture.
        ASSERT_TRUE(pasta.isValid());
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "10_faturamento.sql", "14_romaneio.sql",
                         "20_cobranca_caixa.sql", "23_faturamento_carga.sql", "52_nfe_faturamento_carga.sql",
                         "9m_nota_avulsa_nfe.sql"});
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Cert#2030!"), 300, true);
        // The password written here must equal the one given to criaCertificadoPkcs12, or the key
        // cannot be opened for signing. The path is bound as :C, so its characters need no
        // quoting.
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = :C, "
                    "SENHA_CERTIFICADO = 'Cert#2030!', IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("C"), pasta.filePath(QStringLiteral("a1.pfx"))}}));
        sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MS"));
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The two-argument arg fills both places in one pass: %1 becomes the path of
        // servidores.ini and %2 the folder, which gives "<folder>/xml/".
        ini.write(QStringLiteral("[NFE]\nAmbiente=2\nArquivoServidoresHom=%1\nDiretorioXmlDestinatario=%2/xml/\n"
                                 "[NFe]\nIntervaloConsulta=1000\nNumeroTentativas=2\n")
                      .arg(pasta.filePath(QStringLiteral("servidores.ini")), pasta.path())
                      .toUtf8());
        // Closing flushes the buffered text, so whoever reads the ini from here on finds it
        // complete.
        ini.close();
        RegistraNativosTeste(pasta.path(), janelas);
        // The clerk closed the note and had its titles generated.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 9184001"));
        db.exec(QStringLiteral("BEGIN ZELTA_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(9184001); END;"));
    }
    void TearDown() override {
        // The double's own replies are checked after the test body, so a reply that breaks the
        // schema fails the test even when the window accepted it.
        EXPECT_TRUE(sefaz.errosEsquemaRespostas().isEmpty()) << sefaz.errosEsquemaRespostas().join(u'\n').toStdString();
        LiberaNativosTeste(janelas);
        EdocTest::TearDown();
    }

    QString valor(const QString& sql) { return db::Query::scalar(sql).toString(); }

    // Members are destroyed in reverse order, so the folder is removed from disk last, after the
    // window list and the double that may still refer to it.
    QTemporaryDir pasta;
    netdoubles::SefazNFeDouble sefaz{VerificarAssinaturasNFe};
    QList<QPointer<TF_eDoc_Nativo>> janelas;
    TestModalRunner runner;
};

TEST_F(NotaAvulsaNativo, TheClosedNoteIsSentAuthorisedAndIssued) {
    // A null ID_NOTA_FISCAL converts to 0, which is why the check that follows asks for more than
    // 0.
    const int id =
        db::Query::scalar(
            QStringLiteral("SELECT ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9184001"))
            .toInt();
    ASSERT_GT(id, 0);
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10, pasta.path());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    QStringList log;
    // The handler is queued before gerenciarNFe, because that call opens the window modally and
    // the handler has to send the note and close it.
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        j->esperaConsulta = [](int) {};
        j->executarAcao(TAcaoEdoc::Envia);
        // The log is copied while the window is open, since the failure messages further down
        // print it after the window has closed.
        log = j->RichProgresso->lines();
        d.close();
    });
    TNFe nfe;
    j->gerenciarNFe(id, nfe);

    const QString chave =
        valor(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id));
    // Comparing the whole list also proves that the note was sent once and that no other key
    // reached the double.
    EXPECT_EQ(sefaz.chavesRecebidas(), QStringList{chave}) << log.join(u'\n').toStdString();
    EXPECT_EQ(sefaz.assinaturasVerificadas(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT NF.SITUACAO || '/' || N.SITUACAO FROM ZELTA_NFE.NOTA_FISCAL NF, "
                                   "ZELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = 9184001 "
                                   "AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL")),
              QStringLiteral("A/I"))
        << log.join(u'\n').toStdString();
    const QString proc =
        valor(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id));
    ASSERT_TRUE(proc.contains(QStringLiteral("<nfeProc"))) << log.join(u'\n').toStdString();
    // An empty list means a valid document. The totals looked for next agree with each other:
    // 7033.16 + 105.77 + 41.97 = 7180.90.
    EXPECT_EQ(netdoubles::errosEsquema(proc, QStringLiteral("nfe-4.00/procNFe_v4.00.xsd")), QStringList());
    // The authorised XML carries the note's totals and its two instalments.
    for (const char* trecho :
         {"<vProd>7033.16</vProd>", "<vST>105.77</vST>", "<vIPI>41.97</vIPI>", "<vNF>7180.90</vNF>", "<nDup>001</nDup>",
          "<nDup>002</nDup>", "<vICMSSTRet>20.54</vICMSSTRet>"})
        EXPECT_TRUE(proc.contains(QString::fromLatin1(trecho))) << trecho;
}

} // namespace
} // namespace zelta::test
