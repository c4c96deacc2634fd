/*
 * Checks how a manager window for fiscal documents is chosen, built, configured and let go. The
 * fixture registers factories that build a recording window; CriarGerenciadorEdoc looks at the
 * company's MENSAGEIRO, runs the factory of the matching mode and fills a reference, through which
 * the tests reach the window. Registrations and company parameters live outside the fixture
 * object, so what one call or test sets is seen by the next until it is set again. Company rows
 * must therefore be inserted before the call that reads them.
 */
#include "edoc/U_ControleTipoDocumento.h"
#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "tests/edoc/EdocFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace zelta::test {
namespace {

// A manager window as the registrations create it: an application form that
// records what the caller asked of it and carries the three components.
class JanelaEdocTeste : public QWidget, public IImplementsEdoc {
public:
    explicit JanelaEdocTeste(TModoGerenciadorEdoc modo) : modo(modo) {}

    TModoGerenciadorEdoc modo;
    // Calls in order of arrival, written as name(arguments), so that a test can compare a whole
    // sequence with one QStringList.
    QStringList chamadas;
    // The three components are members of the window, so the pointers handed out by criadorTeste
    // are good only while the window exists.
    TspdNFe spdNFe;
    TspdCTe spdCTe;
    TspdMDFe spdMDFe;

    void parametroControleDataFaturamento(int p, const QString& data, int empresa) override {
        chamadas << QStringLiteral("parametroControleDataFaturamento(%1,%2,%3)").arg(p).arg(data).arg(empresa);
    }
    void gerenciarRomaneio() override { chamadas << QStringLiteral("gerenciarRomaneio"); }
    void gerenciarCTe() override { chamadas << QStringLiteral("gerenciarCTe"); }
    void gerenciarMDFe() override { chamadas << QStringLiteral("gerenciarMDFe"); }
    void gerenciarViagem() override { chamadas << QStringLiteral("gerenciarViagem"); }
    void gerenciarNFSe(int key) override { chamadas << QStringLiteral("gerenciarNFSe(%1)").arg(key); }
    void gerenciarOrdemCompra(int id) override { chamadas << QStringLiteral("gerenciarOrdemCompra(%1)").arg(id); }
    // Fills the caller's result besides recording the call: id 77 comes back as id_nota 77, which
    // shows that the reference passes the caller's own TNFe through.
    void gerenciarNFe(int id, TNFe& result) override {
        chamadas << QStringLiteral("gerenciarNFe(%1)").arg(id);
        result.id_nota = id;
        result.situacao = QStringLiteral("A");
    }
    void fncSetIdentificador(const QString& id) override { chamadas << QStringLiteral("fncSetIdentificador(%1)").arg(id); }
    // Leaves no trace in chamadas, and neither do the two selections below, so a test cannot tell
    // from the list whether they were called.
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
};

// Returns a factory and builds nothing yet: a window comes into being on each run, so two calls
// for the same mode give two windows. With comComponentes false the three component pointers keep
// their initial values, which is how the refusal test gets a local window that offers no
// components.
TCriadorGerenciadorEdoc criadorTeste(TModoGerenciadorEdoc modo, bool comComponentes = true) {
    return [modo, comComponentes] {
        auto* janela = Application->createForm<JanelaEdocTeste>(modo);
        // The same object fills both leading fields, as it is a QWidget and an IImplementsEdoc at
        // once.
        TGerenciadorEdocCriado criado{janela, janela};
        if (comComponentes) {
            criado.spdNFe = &janela->spdNFe;
            criado.spdCTe = &janela->spdCTe;
            criado.spdMDFe = &janela->spdMDFe;
        }
        return criado;
    };
}

// The cast gives null when the window is of another class or the pointer is null, so a test that
// is not sure of its reference has to check before it reads modo or chamadas.
JanelaEdocTeste* janelaDe(const IImplementsEdocRef& ref) { return dynamic_cast<JanelaEdocTeste*>(ref.janela()); }

// An ASSERT returns from the function it stands in, so a file that cannot be opened marks the test
// as failed but lets the caller run on. The file is not opened in text mode, so the \r\n line ends
// of the ini texts reach the disk unchanged.
void escreve(const QString& caminho, const QString& texto) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto.toUtf8());
}

class ControleTipoDocumento : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        // Both modes are registered anew for each test, because some tests below put an empty or
        // component-less factory in their place and that change would otherwise last into the next
        // test.
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, criadorTeste(TModoGerenciadorEdoc::ManagerEdoc));
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal,
                                criadorTeste(TModoGerenciadorEdoc::ComponenteLocal));
    }
    // The folder passed as the place of the ini files. It starts empty, so a test that writes
    // nothing into it runs without any configuration file.
    QTemporaryDir pasta;
};

// --- The choice of manager ---------------------------------------------------------

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_ChoosesByMensageiroExactlyM) {
    struct Caso {
        QVariant mensageiro;
        // False leaves the company without a parameters row at all, which is a different case from
        // a row whose MENSAGEIRO is null; both must end in ComponenteLocal.
        bool comLinha;
        TModoGerenciadorEdoc esperado;
    };
    // Only the exact text "M" selects ManagerEdoc. The lower-case letter and the two values with a
    // blank guard against a comparison that folds case or trims.
    const QList<Caso> casos{
        {QStringLiteral("M"), true, TModoGerenciadorEdoc::ManagerEdoc},
        {QStringLiteral("m"), true, TModoGerenciadorEdoc::ComponenteLocal},
        {QStringLiteral(" M"), true, TModoGerenciadorEdoc::ComponenteLocal},
        {QStringLiteral("M "), true, TModoGerenciadorEdoc::ComponenteLocal},
        {QStringLiteral("N"), true, TModoGerenciadorEdoc::ComponenteLocal},
        {QVariant(), true, TModoGerenciadorEdoc::ComponenteLocal},
        {QVariant(), false, TModoGerenciadorEdoc::ComponenteLocal},
    };
    int empresa = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("MENSAGEIRO '%1' com linha %2").arg(c.mensageiro.toString()).arg(c.comLinha).toStdString());
        // Each case gets a company of its own, 11 for the first and 17 for the last, so the row of
        // one case cannot decide another.
        ++empresa;
        // The company itself is inserted even when comLinha is false, so that in the last case the
        // parameters row is the one thing lacking.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:e, 'X')"),
                params({{QStringLiteral("e"), empresa}}));
        if (c.comLinha) insereParametros(empresa, {{QStringLiteral("MENSAGEIRO"), c.mensageiro}});
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, empresa, pasta.path());
        ASSERT_TRUE(ref.assigned());
        ASSERT_NE(janelaDe(ref), nullptr);
        EXPECT_EQ(janelaDe(ref)->modo, c.esperado);
    }
}

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_KindArgumentChangesNothing) {
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("M")}});
    // The values take in both ends of the uint8_t range. They all lead to ManagerEdoc because the
    // choice rests on MENSAGEIRO, here "M", and not on this argument.
    for (std::uint8_t tipo : {0, 1, 2, 255}) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(tipo, ref, 1, pasta.path());
        EXPECT_EQ(janelaDe(ref)->modo, TModoGerenciadorEdoc::ManagerEdoc);
    }
}

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_UnregisteredManagerIsNotAvailable) {
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("M")}});
    insereParametros(2, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("N")}});
    // Registering an empty function takes the mode out of use, and GerenciadorEdocRegistrado then
    // answers false for it.
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, {});
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, {});
    EXPECT_FALSE(GerenciadorEdocRegistrado(TModoGerenciadorEdoc::ManagerEdoc));

    // One reference serves both attempts, so the check at the end covers the two: a call that
    // throws must not leave it assigned.
    IImplementsEdocRef ref;
    try {
        CriarGerenciadorEdoc(0, ref, 1, pasta.path());
        // FAIL returns from the test at once, so a call that wrongly succeeds is reported here and
        // never reaches the message check. The messages differ in the mode they name, which is why
        // both modes are tried.
        FAIL() << "the manager-service window is not registered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Gerenciador de documentos fiscais (modo Manager e-Doc) não disponível nesta instalação."));
    }
    try {
        CriarGerenciadorEdoc(0, ref, 2, pasta.path());
        FAIL() << "the local-component window is not registered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Gerenciador de documentos fiscais (modo componente local) não disponível nesta instalação."));
    }
    EXPECT_FALSE(ref.assigned());
}

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_LocalWindowWithoutComponentsIsRefused) {
    // No MENSAGEIRO is set for company 1 in this test, so the call takes the local mode, whose
    // factory is replaced here by one that hands over a window without components. The window gets
    // built, yet the reference must stay unassigned.
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal,
                            criadorTeste(TModoGerenciadorEdoc::ComponenteLocal, false));
    IImplementsEdocRef ref;
    EXPECT_THROW(CriarGerenciadorEdoc(0, ref, 1, pasta.path()), Exception);
    EXPECT_FALSE(ref.assigned());
}

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_NewApplicationWindowPerCallThatOutlivesTheReference) {
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("M")}});
    IImplementsEdocRef primeiro, segundo;
    CriarGerenciadorEdoc(0, primeiro, 1, pasta.path());
    CriarGerenciadorEdoc(0, segundo, 1, pasta.path());
    // The same company and mode were asked for twice; different pointers prove that no window is
    // kept for reuse.
    ASSERT_NE(primeiro.janela(), segundo.janela());
    EXPECT_TRUE(Application->forms().contains(primeiro.janela()));

    // A QPointer turns null by itself when its widget is destroyed, so it can still tell a living
    // window from a freed one after the reference has let go.
    QPointer<QWidget> janela = primeiro.janela();
    primeiro.release();
    EXPECT_FALSE(primeiro.assigned());
    EXPECT_FALSE(janela.isNull());   // releasing the interface never frees the window
    // Use after release must raise an Exception at the arrow itself, before any method of the
    // window is reached.
    EXPECT_THROW(primeiro->gerenciarRomaneio(), Exception);

    // The calling contract: identify, pass the billing-date control, manage, release.
    segundo->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
    segundo->parametroControleDataFaturamento(1, QStringLiteral("05/03/2024"), 1);
    TNFe nfe;
    segundo->gerenciarNFe(77, nfe);
    EXPECT_EQ(nfe.id_nota, 77);
    EXPECT_EQ(janelaDe(segundo)->chamadas,
              (QStringList{QStringLiteral("fncSetIdentificador(Ex_F_Nota_Entrada_Novo)"),
                           QStringLiteral("parametroControleDataFaturamento(1,05/03/2024,1)"),
                           QStringLiteral("gerenciarNFe(77)")}));

    // A window the application has freed is not reached through an old reference.
    delete segundo.janela();
    EXPECT_FALSE(segundo.assigned());
    EXPECT_THROW(segundo->gerenciarRomaneio(), Exception);
}

// --- Company parameters -----------------------------------------------------------

TEST_F(ControleTipoDocumento, CarregarParametrosEdocEmpresa_CopiesTheSixValuesAndClearsForACompanyWithoutRow) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MT', 'Mato Grosso', '-04:00')"));
    // CNPJ and UF are not among the values set here. They are expected all the same, because the
    // load takes them from the company along with the parameters.
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("M")},
                         {QStringLiteral("CAMINHO_CERTIFICADO"), QStringLiteral("/certs/serra.pfx")},
                         {QStringLiteral("SENHA_CERTIFICADO"), QStringLiteral("s3nh4")},
                         {QStringLiteral("ARQUIVO_LOGO"), QStringLiteral("/logos/serra.bmp")}});
    CarregarParametrosEdocEmpresa(1);
    // A reference to the library's own set, not a copy, so the checks after the second load see
    // the new values through the same p.
    const TParametrosEdocEmpresa& p = ParametrosEdocEmpresa();
    EXPECT_EQ(p.Mensageiro, QStringLiteral("M"));
    EXPECT_EQ(p.CNPJ, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(p.UF, QStringLiteral("MT"));
    EXPECT_EQ(p.CaminhoCertificado, QStringLiteral("/certs/serra.pfx"));
    EXPECT_EQ(p.SenhaCertificado.reveal(), QStringLiteral("s3nh4"));
    EXPECT_EQ(p.ArquivoLogo, QStringLiteral("/logos/serra.bmp"));

    // Company 2 has no parameters row (and its state no row of ESTADO).
    CarregarParametrosEdocEmpresa(2);
    EXPECT_TRUE(p.Mensageiro.isEmpty());
    EXPECT_TRUE(p.CNPJ.isEmpty());
    EXPECT_TRUE(p.UF.isEmpty());
    EXPECT_TRUE(p.CaminhoCertificado.isEmpty());
    EXPECT_TRUE(p.SenhaCertificado.isEmpty());
    EXPECT_TRUE(p.ArquivoLogo.isEmpty());
}

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_SecondCompanyOverwritesTheLibraryParameters) {
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("M")}});
    insereParametros(2, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("M")}});
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1, pasta.path());
    EXPECT_EQ(ParametrosEdocEmpresa().UF, QStringLiteral("MT"));
    // There is one set of parameters for the whole library, not one per window. After this call UF
    // has gone from MT to GO, so code that still needs company 1's values must load them again.
    CriarGerenciadorEdoc(0, ref, 2, pasta.path());
    EXPECT_EQ(ParametrosEdocEmpresa().UF, QStringLiteral("GO"));
    EXPECT_EQ(ParametrosEdocEmpresa().CNPJ, QStringLiteral("12.345.678/0001-95"));
}

TEST_F(ControleTipoDocumento, RetornaMensageiroEmpresa_ReadsOnlyMensageiro) {
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("N")}});
    insereParametros(3, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("M")}});
    CarregarParametrosEdocEmpresa(1);
    QString mensageiro = QStringLiteral("?");
    // Company 3 is read while company 1 is loaded. The answer goes to the variable alone, and the
    // loaded Mensageiro stays "N".
    RetornaMensageiroEmpresa(3, mensageiro);
    EXPECT_EQ(mensageiro, QStringLiteral("M"));
    EXPECT_EQ(ParametrosEdocEmpresa().Mensageiro, QStringLiteral("N"));
    // Company 2 has no row here, so the "M" left by the previous read must be cleared; a function
    // that wrote only when it found a row would fail.
    RetornaMensageiroEmpresa(2, mensageiro);
    EXPECT_TRUE(mensageiro.isEmpty());
}

// --- Configuration of the local-component window ---------------------------------

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_LocalWindowComponentsTakeIniThenCompanyValues) {
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("N")},
                         {QStringLiteral("CAMINHO_CERTIFICADO"), QStringLiteral("/certs/serra.pfx")},
                         {QStringLiteral("SENHA_CERTIFICADO"), QStringLiteral("s3nh4")},
                         {QStringLiteral("ARQUIVO_LOGO"), QStringLiteral("/logos/serra.bmp")}});
    const QDir dir(pasta.path());
    // The three files hold values that the company's must override: the CNPJ here, UF=SP in the
    // second and /ini.bmp in the third. Ambiente and DiretorioLog have no counterpart in the
    // company's row, so they show that the files were really read.
    escreve(dir.filePath(QStringLiteral("nfeConfig.ini")),
            QStringLiteral("[NFE]\r\nCNPJ=00000000000000\r\nAmbiente=1\r\nDiretorioLog=/log/nfe\r\n"));
    escreve(dir.filePath(QStringLiteral("cteConfig.ini")), QStringLiteral("[CTE]\r\nUF=SP\r\nDiretorioLog=/log/cte\r\n"));
    escreve(dir.filePath(QStringLiteral("mdfeConfig.ini")),
            QStringLiteral("[MDFE]\r\nDiretorioLog=/log/mdfe\r\n[DAMDFE]\r\nLogotipoEmitente=/ini.bmp\r\n"));

    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1, pasta.path());
    JanelaEdocTeste* janela = janelaDe(ref);
    ASSERT_EQ(janela->modo, TModoGerenciadorEdoc::ComponenteLocal);
    // The components are checked through their common base, each paired with the log folder of its
    // own file, so a component that read another's file would be found out.
    const QList<std::pair<TspdComponenteFiscal*, QString>> componentes{
        {&janela->spdNFe, QStringLiteral("/log/nfe")},
        {&janela->spdCTe, QStringLiteral("/log/cte")},
        {&janela->spdMDFe, QStringLiteral("/log/mdfe")}};
    for (const auto& [c, log] : componentes) {
        SCOPED_TRACE(c->secaoDocumento().toStdString());
        // The default is true, as the test without ini files shows, so false here means that
        // configuring the component switched it off.
        EXPECT_FALSE(c->AtualizarArquivoServidores);
        EXPECT_EQ(c->DiretorioLog, log);
        EXPECT_EQ(c->CNPJ, QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(c->UF, QStringLiteral("MT"));
        EXPECT_EQ(c->CaminhoCertificado, QStringLiteral("/certs/serra.pfx"));
        EXPECT_EQ(c->SenhaCertificado.reveal(), QStringLiteral("s3nh4"));
        EXPECT_EQ(c->impressaoSettings().LogotipoEmitente, QStringLiteral("/logos/serra.bmp"));
    }
    // Ambiente=1 in the NFE section is what becomes AmbienteProducao.
    EXPECT_EQ(janela->spdNFe.Ambiente, TspdComponenteFiscal::AmbienteProducao);
    // Once the components hold it, the library keeps no copy of the password.
    EXPECT_TRUE(ParametrosEdocEmpresa().SenhaCertificado.isEmpty());
}

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_LocalWindowWithoutIniFilesKeepsComponentDefaults) {
    insereParametros(1, {{QStringLiteral("CAMINHO_CERTIFICADO"), QStringLiteral("/certs/serra.pfx")},
                         {QStringLiteral("SENHA_CERTIFICADO"), QStringLiteral("s3nh4")}});
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1, pasta.path());
    JanelaEdocTeste* janela = janelaDe(ref);
    for (TspdComponenteFiscal* c : std::initializer_list<TspdComponenteFiscal*>{&janela->spdNFe, &janela->spdCTe, &janela->spdMDFe}) {
        // Without its ini file a component is left wholly alone: the company does have a
        // certificate path and a password, yet neither is passed on, and the switch keeps its
        // default.
        EXPECT_TRUE(c->AtualizarArquivoServidores);
        EXPECT_TRUE(c->CNPJ.isEmpty());
        EXPECT_TRUE(c->CaminhoCertificado.isEmpty());
        EXPECT_TRUE(c->SenhaCertificado.isEmpty());
        EXPECT_TRUE(c->ArquivoConfiguracao().isEmpty());
    }
    // The library drops its copy of the password even though no component has taken it.
    EXPECT_TRUE(ParametrosEdocEmpresa().SenhaCertificado.isEmpty());
}

TEST_F(ControleTipoDocumento, CriarGerenciadorEdoc_ManagerWindowLeavesNoPasswordBehind) {
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("M")},
                         {QStringLiteral("SENHA_CERTIFICADO"), QStringLiteral("s3nh4")}});
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1, pasta.path());
    // Clearing touches the password alone; Mensageiro from the same load is still there on the
    // next line.
    EXPECT_TRUE(ParametrosEdocEmpresa().SenhaCertificado.isEmpty());
    EXPECT_EQ(ParametrosEdocEmpresa().Mensageiro, QStringLiteral("M"));
}

} // namespace
} // namespace zelta::test
