/*
 * Checks how the NF-e, CT-e and MDF-e components get their settings: a test writes an ini file
 * into a temporary folder, loads one company's parameters from the database, then configures a
 * component from both. The load has to come first, because the configuring functions take only the
 * component and the folder and read the company from shared parameters. Three of the tests run the
 * same expectations over a table of document kinds. The last one covers the text type that holds
 * the certificate password.
 */
#include "edoc/ComponentesFiscais.h"
#include "edoc/TextoSecreto.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "platform/core/Exception.h"
#include "tests/edoc/EdocFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zelta::test {
namespace {

void escreve(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    // ASSERT_TRUE returns from this helper only: a failed open marks the test as failed, but the
    // caller carries on without the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

// One document kind: its component, its ini file and how it is configured.
struct Documento {
    const char* nome;
    QString arquivoIni;
    std::function<std::unique_ptr<TspdComponenteFiscal>()> cria;
    // The component must come from cria of the same entry; the dynamic_cast to a reference throws
    // std::bad_cast for another kind.
    std::function<void(TspdComponenteFiscal&, const QString&)> configura;
};

QList<Documento> documentos() {
    return {
        {"NF-e", QStringLiteral("nfeConfig.ini"), [] { return std::make_unique<TspdNFe>(); },
         [](TspdComponenteFiscal& c, const QString& p) { ConfigurarComponenteNFe(dynamic_cast<TspdNFe&>(c), p); }},
        {"CT-e", QStringLiteral("cteConfig.ini"), [] { return std::make_unique<TspdCTe>(); },
         [](TspdComponenteFiscal& c, const QString& p) { ConfigurarComponenteCTe(dynamic_cast<TspdCTe&>(c), p); }},
        {"MDF-e", QStringLiteral("mdfeConfig.ini"), [] { return std::make_unique<TspdMDFe>(); },
         [](TspdComponenteFiscal& c, const QString& p) { ConfigurarComponenteMDFe(dynamic_cast<TspdMDFe&>(c), p); }},
    };
}

class ComponentesFiscais : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        // Company 1 has a logo and company 2 below has none, which the logo fallback test depends
        // on. The passwords differ so that a test can tell whose parameters a component received.
        insereParametros(1, {{QStringLiteral("CAMINHO_CERTIFICADO"), QStringLiteral("/certs/serra.pfx")},
                             {QStringLiteral("SENHA_CERTIFICADO"), QStringLiteral("s3nh4")},
                             {QStringLiteral("ARQUIVO_LOGO"), QStringLiteral("/logos/serra.bmp")}});
        insereParametros(2, {{QStringLiteral("CAMINHO_CERTIFICADO"), QStringLiteral("/certs/alimentos.pfx")},
                             {QStringLiteral("SENHA_CERTIFICADO"), QStringLiteral("outra")}});
    }

    // The ini file of a component with every key it reads, values that the database must override included.
    void escreveIni(const TspdComponenteFiscal& c, const QString& arquivo) {
        // The section names come from the component, so one text serves the three kinds. CNPJ, UF,
        // certificate path and logo differ from the database values on purpose: with equal values
        // a wrong precedence would go unnoticed.
        escreve(QDir(pasta.path()).filePath(arquivo),
                QStringLiteral("[%1]\r\nCNPJ=99999999000199\r\nUF=RS\r\nCaminhoCertificado=/ini.pfx\r\n"
                               "TipoCertificado=A1\r\nAmbiente=1\r\nVersaoManual=4.00\r\n"
                               "DiretorioEsquemas=/esquemas\r\nDiretorioTemplates=/templates\r\nDiretorioLog=/log\r\n"
                               "DiretorioXmlDestinatario=/xml\r\nArquivoServidoresHom=hom.ini\r\n"
                               "ArquivoServidoresProd=prod.ini\r\n[%2]\r\nLogotipoEmitente=/ini-logo.bmp\r\n")
                    .arg(c.secaoDocumento(), c.secaoImpressao()));
    }

    QTemporaryDir pasta;
};

TEST_F(ComponentesFiscais, Configurar_IniFirstThenCompanyValuesWinPerDocument) {
    for (const Documento& d : documentos()) {
        SCOPED_TRACE(d.nome);
        auto c = d.cria();
        escreveIni(*c, d.arquivoIni);
        CarregarParametrosEdocEmpresa(1);
        d.configura(*c, pasta.path());

        // The flag is true on a component that was never configured, as the test without an ini
        // file shows, so false here proves the configuration ran.
        EXPECT_FALSE(c->AtualizarArquivoServidores);
        EXPECT_EQ(c->ArquivoConfiguracao(), QDir(pasta.path()).filePath(d.arquivoIni));
        // From the ini file.
        EXPECT_EQ(c->TipoCertificado, QStringLiteral("A1"));
        EXPECT_EQ(c->Ambiente, TspdComponenteFiscal::AmbienteProducao);
        EXPECT_EQ(c->VersaoManual, QStringLiteral("4.00"));
        EXPECT_EQ(c->DiretorioEsquemas, QStringLiteral("/esquemas"));
        EXPECT_EQ(c->DiretorioTemplates, QStringLiteral("/templates"));
        EXPECT_EQ(c->DiretorioLog, QStringLiteral("/log"));
        EXPECT_EQ(c->DiretorioXmlDestinatario, QStringLiteral("/xml"));
        EXPECT_EQ(c->ArquivoServidoresHom, QStringLiteral("hom.ini"));
        EXPECT_EQ(c->ArquivoServidoresProd, QStringLiteral("prod.ini"));
        // From the database, over the ini file.
        EXPECT_EQ(c->CNPJ, QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(c->UF, QStringLiteral("MT"));
        EXPECT_EQ(c->CaminhoCertificado, QStringLiteral("/certs/serra.pfx"));
        // The ini text has no password key, so this value can only come from the database.
        EXPECT_EQ(c->SenhaCertificado.reveal(), QStringLiteral("s3nh4"));
        EXPECT_EQ(c->impressaoSettings().LogotipoEmitente, QStringLiteral("/logos/serra.bmp"));
    }
}

TEST_F(ComponentesFiscais, Configurar_EmptyLogoColumnLeavesTheComponentLogo) {
    for (const Documento& d : documentos()) {
        SCOPED_TRACE(d.nome);
        auto c = d.cria();
        escreveIni(*c, d.arquivoIni);
        CarregarParametrosEdocEmpresa(2);
        d.configura(*c, pasta.path());
        // Precedence is decided value by value: the missing logo keeps the ini file's, while the
        // certificate path of the same company still replaces /ini.pfx.
        EXPECT_EQ(c->impressaoSettings().LogotipoEmitente, QStringLiteral("/ini-logo.bmp"));
        EXPECT_EQ(c->CaminhoCertificado, QStringLiteral("/certs/alimentos.pfx"));
    }
}

TEST_F(ComponentesFiscais, Configurar_WithoutItsIniFileTheComponentIsLeftAlone) {
    // Only the NF-e file exists: the other two documents are not touched.
    escreve(QDir(pasta.path()).filePath(QStringLiteral("nfeConfig.ini")), QStringLiteral("[NFE]\r\nDiretorioLog=/log\r\n"));
    CarregarParametrosEdocEmpresa(1);
    // mid(1) skips the first entry, so this relies on NF-e staying at the head of documentos().
    for (const Documento& d : documentos().mid(1)) {
        SCOPED_TRACE(d.nome);
        auto c = d.cria();
        d.configura(*c, pasta.path());
        EXPECT_TRUE(c->AtualizarArquivoServidores);
        // Company 1 is loaded at this point, yet none of its values may reach a component whose
        // ini file is absent.
        EXPECT_TRUE(c->CNPJ.isEmpty());
        EXPECT_TRUE(c->UF.isEmpty());
        EXPECT_TRUE(c->CaminhoCertificado.isEmpty());
        EXPECT_TRUE(c->SenhaCertificado.isEmpty());
        EXPECT_TRUE(c->impressaoSettings().LogotipoEmitente.isEmpty());
        EXPECT_TRUE(c->ArquivoConfiguracao().isEmpty());
    }
}

TEST_F(ComponentesFiscais, Configurar_EachComponentCarriesTheCompanyLoadedJustBefore) {
    escreve(QDir(pasta.path()).filePath(QStringLiteral("nfeConfig.ini")), QStringLiteral("[NFE]\r\n"));
    TspdNFe primeiro, segundo;
    CarregarParametrosEdocEmpresa(1);
    ConfigurarComponenteNFe(primeiro, pasta.path());
    CarregarParametrosEdocEmpresa(2);
    ConfigurarComponenteNFe(segundo, pasta.path());
    // Read only after company 2 was loaded and used: the second load must not reach back into a
    // component already configured.
    EXPECT_EQ(primeiro.UF, QStringLiteral("MT"));
    EXPECT_EQ(primeiro.SenhaCertificado.reveal(), QStringLiteral("s3nh4"));
    EXPECT_EQ(segundo.UF, QStringLiteral("GO"));
    EXPECT_EQ(segundo.SenhaCertificado.reveal(), QStringLiteral("outra"));
}

TEST_F(ComponentesFiscais, LoadConfig_RefusesAnUnknownEnvironment) {
    escreve(QDir(pasta.path()).filePath(QStringLiteral("nfeConfig.ini")),
            QStringLiteral("[NFE]\r\nDiretorioLog=/log\r\nAmbiente=3\r\n"));
    CarregarParametrosEdocEmpresa(1);
    TspdNFe nfe;
    try {
        ConfigurarComponenteNFe(nfe, pasta.path());
        FAIL() << "Ambiente=3 must be refused";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Ambiente=3"))) << e.message().toStdString();
    }
    // DiretorioLog stands before Ambiente=3 in the file and is still empty, so a refused file
    // leaves nothing half applied.
    EXPECT_TRUE(nfe.DiretorioLog.isEmpty());
    EXPECT_TRUE(nfe.CNPJ.isEmpty());
    // Called directly, LoadConfig throws for a missing file, whereas the configuring functions
    // pass over it quietly.
    EXPECT_THROW(nfe.LoadConfig(QDir(pasta.path()).filePath(QStringLiteral("nada.ini"))), Exception);
}

TEST_F(ComponentesFiscais, CriarComponenteNFe_ConfiguredForTheCompanyAndPasswordGoneFromTheLibrary) {
    escreve(QDir(pasta.path()).filePath(QStringLiteral("nfeConfig.ini")), QStringLiteral("[NFE]\r\nDiretorioLog=/log\r\n"));
    // No separate load here: this call takes the company number and does both the load and the
    // configuration.
    const std::unique_ptr<TspdNFe> nfe = CriarComponenteNFe(1, pasta.path());
    ASSERT_TRUE(nfe);
    EXPECT_EQ(nfe->CNPJ, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(nfe->DiretorioLog, QStringLiteral("/log"));
    EXPECT_EQ(nfe->SenhaCertificado.reveal(), QStringLiteral("s3nh4"));
    EXPECT_EQ(nfe->DanfeSettings.LogotipoEmitente, QStringLiteral("/logos/serra.bmp"));
    // Only the password is wiped from the shared parameters once the component has its own copy;
    // the CNPJ stays readable.
    EXPECT_TRUE(ParametrosEdocEmpresa().SenhaCertificado.isEmpty());
    EXPECT_EQ(ParametrosEdocEmpresa().CNPJ, QStringLiteral("11.222.333/0001-81"));
}

TEST(TextoSecreto, NeverPrintsItselfAndCopiesAreIndependent) {
    TextoSecreto senha(QStringLiteral("s3nh4"));
    QString saida;
    // The temporary QDebug is destroyed at the end of the statement, so its text is complete in
    // saida before the checks read it.
    QDebug(&saida) << senha;
    EXPECT_FALSE(saida.contains(QStringLiteral("s3nh4")));
    EXPECT_TRUE(saida.contains(QStringLiteral("***")));

    TextoSecreto copia = senha;
    // Clearing the source after the copy shows that copia does not share its text.
    senha.limpa();
    EXPECT_TRUE(senha.isEmpty());
    EXPECT_EQ(copia.reveal(), QStringLiteral("s3nh4"));
    copia = QStringLiteral("nova");
    EXPECT_EQ(copia.reveal(), QStringLiteral("nova"));
}

} // namespace
} // namespace zelta::test
