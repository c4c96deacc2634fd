// The interactive registry lookup: the user picks the state, sees the
// registered address next to the postal code's, chooses one and confirms.
#include "invoices/U_CEP.h"
#include "invoices/U_SEFAZ.h"

#include "tests/support/LibraryTest.h"
#include "frame/WS_CEP.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/net/SoapClient.h"
#include "platform/net/SoapRegistry.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/netdoubles/SoapDoubles.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Artefatos.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;
using netdoubles::FakeReply;
using netdoubles::FakeService;

// Both texts go in through a single two-string arg() call, so neither is rescanned for place
// markers. The registry's address has house number 1200 and the postal-code double's has none,
// which lets the tests tell from Numero which address was kept.
QString cadastro(const char* cSit, const char* cep) {
    return QStringLiteral("<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo>"
                          "<infCad><IE>283456789</IE><CNPJ>03456789000188</CNPJ><UF>MS</UF><cSit>%1</cSit>"
                          "<xNome>SUPERMERCADOS BOM PRECO LTDA</xNome><ender><xLgr>AV AFONSO PENA</xLgr><nro>1200</nro>"
                          "<xBairro>CENTRO</xBairro><xMun>CAMPO GRANDE</xMun><CEP>%2</CEP></ender></infCad></infCons>"
                          "</retConsCad>")
        .arg(QString::fromLatin1(cSit), QString::fromLatin1(cep));
}

// One address of the postal-code service, RPC/encoded as it answers.
FakeReply enderecoCep(bool encontrado) {
    const QString enc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
    // An unknown code is an ordinary successful reply holding an array of size 0, not a fault. The
    // dialog test expects 3 for this reply and 9 for a fault, so the two must stay distinct.
    if (!encontrado)
        return netdoubles::soapReply(
            QStringLiteral("<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_KDX-IKDXCep\" soap:encodingStyle=\"%1\">"
                           "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[0]\" "
                           "xmlns:NS2=\"urn:ActionWebService\"/></NS1:ConsultaCepResponse>")
                .arg(enc));
    // The array item holds just a reference, "#1"; the structure with that id follows the response
    // element as its sibling in the body. A reader has to resolve the reference to get any field.
    return netdoubles::soapReply(
        QStringLiteral("<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_KDX-IKDXCep\" soap:encodingStyle=\"%1\">"
                       "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[1]\" "
                       "xmlns:NS2=\"urn:ActionWebService\"><item href=\"#1\"/></return></NS1:ConsultaCepResponse>"
                       "<NS2:CepStruct id=\"1\" xsi:type=\"NS2:CepStruct\" xmlns:NS2=\"urn:ActionWebService\">"
                       "<cod_munic xsi:type=\"xsd:string\">5002704</cod_munic><cep xsi:type=\"xsd:string\">79002000</cep>"
                       "<endereco xsi:type=\"xsd:string\">AVENIDA AFONSO PENA</endereco><uf xsi:type=\"xsd:string\">MS</uf>"
                       "<nome_munic xsi:type=\"xsd:string\">CAMPO GRANDE</nome_munic>"
                       "<bairro xsi:type=\"xsd:string\">CENTRO</bairro></NS2:CepStruct>")
            .arg(enc));
}

// The postal-code interface, as a library's load registers it.
void registraServicoCep() {
    // A function-local static runs its initialiser once per process, so every fixture and plain
    // test can call this without registering the interface twice in the global registry.
    static const bool registrado = [] {
        RegistraWS_CEP(net::soap::SoapRegistry::global());
        return true;
    }();
    (void)registrado;
}

// Drives the dialog against two local doubles, one for the registry and one for the postal code. A
// test sets `resposta` and `respostaCep`, arms the form callback, then calls ConsultaNovoCNPJ,
// which leads to both doubles.
class DialogoCadastro : public LibraryTest {
protected:
    void SetUp() override {
        registraServicoCep();
        LibraryTest::SetUp();
        // The row is for company 1, the code the tests pass to ConsultaNovoCNPJ. The port comes
        // from the running double, and group, user and password must equal those `manager` is
        // built with below.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                               "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', :P, 'Frigo', 'edoc', 'S3nh@')"),
                params({{QStringLiteral("P"), manager.port()}}));
        // This handler and the next capture `this` and read the reply member when a call arrives,
        // so a test can change the answer after SetUp, and between turns of a loop.
        manager.on(QStringLiteral("nfe"), QStringLiteral("conscad"), [this](const FakeManagerService::Call&) { return resposta; });
        cep.on(QStringLiteral("POST"), QStringLiteral("/soap/IKDXCep"),
               [this](const netdoubles::RecordedRequest&) { return respostaCep; });
    }
    // The dialog with its postal-code lookup pointed at the double.
    std::unique_ptr<TF_SEFAZ> dialogo() {
        auto d = std::make_unique<TF_SEFAZ>(nullptr);
        // A TF_CEP reads the installation's settings when it is created, so these assignments have
        // to come after the constructor to replace what it loaded.
        d->_F_CEP->EnderecoServico = cep.baseUrl() + QStringLiteral("/soap/IKDXCep");
        d->_F_CEP->HashAut = QStringLiteral("hash-da-instalacao");
        d->_F_CEP->Info = QStringLiteral("zelta");
        return d;
    }

    FakeManagerService manager{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    FakeService cep;
    QString resposta;
    FakeReply respostaCep;
};

// The lambda plays the user and does not run here: it is stored until ConsultaNovoCNPJ shows the
// dialog. What the user chose is then read back from `d` once that call returns.
TEST_F(DialogoCadastro, EnderecoDoCepEscolhidoSubstituiODoCadastro) {
    resposta = cadastro("1", "79002000");
    respostaCep = enderecoCep(true);
    auto d = dialogo();
    // Expectations inside a callback that never ran cannot fail, so this flag shows that the
    // dialog really appeared.
    bool mostrou = false;
    runner.expectForm<TF_SEFAZ>([&](TF_SEFAZ& f) {
        mostrou = true;
        EXPECT_EQ(f.lblDocumento->text(), QStringLiteral("CNPJ"));
        EXPECT_EQ(f.edDocumento->text(), QStringLiteral("03456789000188"));
        // isHidden() reports the panel's own hidden state, whereas isVisible() would also depend
        // on whether its parents are on screen.
        EXPECT_TRUE(f.Panel1->isHidden());
        f.cmbUF->setCurrentText(QStringLiteral("MS"));
        // click() runs the connected handler before it returns, so the lines below already see the
        // finished lookup.
        f.cxButton1->click();
        EXPECT_FALSE(f.Panel1->isHidden());
        EXPECT_TRUE(f.b_confirmar->isEnabled());
        EXPECT_EQ(f.LProgresso->text(), QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
        EXPECT_EQ(f.L_nome->text(), QStringLiteral("SUPERMERCADOS BOM PRECO LTDA"));
        // The parts are joined by single spaces with "-UF" at the end. The registry's line
        // includes 1200; the postal code's has no number, and the next expectation shows that this
        // leaves no double space.
        EXPECT_EQ(f.R_endereco1->text(), QStringLiteral("AV AFONSO PENA 1200 CENTRO CAMPO GRANDE-MS"));
        EXPECT_EQ(f.R_endereco2->text(), QStringLiteral("AVENIDA AFONSO PENA CENTRO CAMPO GRANDE-MS"));
        EXPECT_EQ(f.L_cep->text(), QStringLiteral("79002-000"));
        EXPECT_TRUE(salvaArtefato(f, QStringLiteral("consulta_cadastro_enderecos.png")));
        // Without this choice the registry's address would be the one confirmed, as the table test
        // below shows.
        f.R_endereco2->setChecked(true);
        f.b_confirmar->click();
    });
    EXPECT_EQ(d->ConsultaNovoCNPJ(1, QStringLiteral("03456789000188")), 0);
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(d->modalResult(), ui::mrOk);
    EXPECT_EQ(d->XMLCadastro_.Endereco, QStringLiteral("AVENIDA AFONSO PENA"));
    EXPECT_EQ(d->XMLCadastro_.Cidade, QStringLiteral("CAMPO GRANDE"));
    // Taking the postal code's address replaces the whole address: the registry's 1200 must not be
    // left attached to a street that came from the other source.
    EXPECT_TRUE(d->XMLCadastro_.Numero.isEmpty());
    // The postal-code call carried the installation's texts and the bare digits.
    const auto chamada = netdoubles::readSoapCall(cep.lastRequest());
    EXPECT_EQ(netdoubles::childText(chamada.operation, QStringLiteral("pHashAut")), QStringLiteral("hash-da-instalacao"));
    EXPECT_EQ(netdoubles::childText(chamada.operation, QStringLiteral("cep")), QStringLiteral("79002000"));
    EXPECT_EQ(netdoubles::childText(chamada.operation, QStringLiteral("pInfo")), QStringLiteral("zelta"));
    // The city and the postal code learnt are recorded once.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT C.CEP, C.LOGRADOURO, C.BAIRRO, D.DESCRICAO, D.UF, D.CODIGO_MUNICIPIO_IBGE "
                                            "FROM ZELTA_FIN.CEP C, ZELTA_FIN.CIDADE D WHERE C.CEP = '79002-000' "
                                            "AND D.ID_CIDADE = C.CODIGO_CIDADE"))),
              QStringLiteral("79002-000|AVENIDA AFONSO PENA|CENTRO|CAMPO GRANDE|MS|5002704"));
    runner.verify();
    dialogs.verify();
}

// Runs the dialog once per row and checks the return value, the progress text and whether the
// addresses are offered. These vary separately: an unknown postal code returns 3 yet still offers
// the panel, while a failed service returns 9 and does not.
TEST_F(DialogoCadastro, ResultadoPeloCadastroEPeloCep) {
    struct Caso {
        const char* nome;
        QString cadastro;
        bool cepResponde;
        // Read only when `cepResponde` is true; otherwise a fault is sent and this value has no
        // effect.
        bool cepEncontrado;
        int resultado;
        bool painel;          // the addresses are offered
        const char* progresso;
    };
    // The first row shows that cSit "0" does not stop the addresses from being offered. The last
    // has no infCad in its reply, so it ends in -1 without a panel although the postal-code double
    // is set to answer.
    const Caso casos[] = {
        {"nao habilitado com cep", cadastro("0", "79002000"), true, true, 0, true,
         "Escolha o endereço e clique em \"Confirmar\"."},
        {"cep desconhecido", cadastro("1", "79002000"), true, false, 3, true, "CEP não encontrado!"},
        {"servico de cep fora", cadastro("1", "79002000"), false, false, 9, false,
         "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar novamente."},
        {"cadastro indeciso", QStringLiteral("<retConsCad><infCons><cStat>259</cStat><xMotivo>Rejeicao</xMotivo></infCons></retConsCad>"),
         true, true, -1, false, "Retorno: 259 - Rejeicao"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        resposta = c.cadastro;
        // A new document each time: replies are kept for a day.
        db.exec(QStringLiteral("DELETE FROM ZELTA.CACHE_CADASTRO"));
        // The double still answers over HTTP, but with a SOAP fault; the dialog is expected to
        // report that as a communication problem, result 9.
        respostaCep = c.cepResponde ? enderecoCep(c.cepEncontrado)
                                    : netdoubles::soapFault(QStringLiteral("soap:Server"), QStringLiteral("indisponível"));
        auto d = dialogo();
        runner.expectForm<TF_SEFAZ>([&](TF_SEFAZ& f) {
            f.cmbUF->setCurrentText(QStringLiteral("MS"));
            // The question comes up inside the click, so its answer must be queued first.
            // Answering No ends the dialog, which is why these rows press no other button and
            // expect mrCancel.
            if (!c.painel) dialogs.expect(QStringLiteral("Deseja efetuar nova consulta?"), ui::mrNo);
            f.cxButton1->click();
            EXPECT_EQ(f.Panel1->isHidden(), !c.painel);
            EXPECT_EQ(f.LProgresso->text(), QString::fromUtf8(c.progresso));
            // With no address from the postal code, the second choice shows the message in place
            // of an address and is disabled, leaving the registry's as the one to confirm.
            if (c.resultado == 3) {
                EXPECT_FALSE(f.R_endereco2->isEnabled());
                EXPECT_EQ(f.R_endereco2->text(), QStringLiteral("CEP não encontrado!"));
            }
            if (c.painel) f.b_confirmar->click();
        });
        EXPECT_EQ(d->ConsultaNovoCNPJ(1, QStringLiteral("03456789000188")), c.resultado);
        EXPECT_EQ(d->modalResult(), c.painel ? ui::mrOk : ui::mrCancel);
        // Confirming with the registry's address keeps it.
        if (c.painel) {
            // The callback never touches the address choice, so the registry's stays selected even
            // in the row where the postal code was found.
            EXPECT_EQ(d->XMLCadastro_.Numero, QStringLiteral("1200"));
        }
        runner.verify();
        dialogs.verify();
    }
}

TEST(ConsultaCep, SoCodigoNoFormatoCincoHifenTresVaiAoServico) {
    registraServicoCep();
    FakeService cep;
    // A successful reply is ready, so a badly formed code that slipped through would be recorded
    // as a request and would not come back as -1.
    cep.reply(QStringLiteral("POST"), QStringLiteral("/soap/IKDXCep"), enderecoCep(true));
    TF_CEP f;
    f.EnderecoServico = cep.baseUrl() + QStringLiteral("/soap/IKDXCep");
    // The samples break the format in different ways: no hyphen, hyphen after four digits, two
    // digits after it, a letter among the digits, and empty text.
    for (const char* invalido : {"79002000", "7900-2000", "79002-00", "79a02-000", ""})
        EXPECT_EQ(f.Consulta(QString::fromLatin1(invalido)), -1) << invalido;
    EXPECT_TRUE(cep.requests().isEmpty());
    // Without the service's address configured the lookup fails as the service would.
    f.EnderecoServico.clear();
    EXPECT_EQ(f.Consulta(QStringLiteral("79002-000")), 9);
    EXPECT_TRUE(cep.requests().isEmpty());
}


// The service's answer to an address search: `n` streets of Campo Grande, RPC/encoded.
FakeReply enderecosCep(int n) {
    const QString enc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
    // The loop below indexes this table with `i`, so `n` must stay between 0 and 3. The first row
    // has the same code and street as the single-address reply above.
    const char* const ruas[][3] = {{"79002000", "AVENIDA AFONSO PENA", "CENTRO"},
                                   {"79002010", "AVENIDA AFONSO PENA (LADO PAR)", "CENTRO"},
                                   {"79004620", "AVENIDA AFONSO PENA (FINAL)", "JARDIM DOS ESTADOS"}};
    QString itens, structs;
    for (int i = 0; i < n; ++i) {
        // The reference and the structure's id both use i + 1, so they match. With n = 0 both
        // texts stay empty and the reply is an array of size 0.
        itens += QStringLiteral("<item href=\"#%1\"/>").arg(i + 1);
        structs += QStringLiteral("<NS2:CepStruct id=\"%1\" xsi:type=\"NS2:CepStruct\" xmlns:NS2=\"urn:ActionWebService\">"
                                  "<cod_munic xsi:type=\"xsd:string\">5002704</cod_munic>"
                                  "<cep xsi:type=\"xsd:string\">%2</cep><endereco xsi:type=\"xsd:string\">%3</endereco>"
                                  "<uf xsi:type=\"xsd:string\">MS</uf>"
                                  "<nome_munic xsi:type=\"xsd:string\">CAMPO GRANDE</nome_munic>"
                                  "<bairro xsi:type=\"xsd:string\">%4</bairro></NS2:CepStruct>")
                       .arg(i + 1)
                       .arg(QString::fromLatin1(ruas[i][0]), QString::fromLatin1(ruas[i][1]),
                            QString::fromLatin1(ruas[i][2]));
    }
    return netdoubles::soapReply(
        QStringLiteral("<NS1:ConsultaEnderecoResponse xmlns:NS1=\"urn:U_KDX-IKDXCep\" soap:encodingStyle=\"%1\">"
                       "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[%2]\" "
                       "xmlns:NS2=\"urn:ActionWebService\">%3</return></NS1:ConsultaEnderecoResponse>%4")
            .arg(enc)
            .arg(n)
            .arg(itens, structs));
}

// The service's proxy: the address given, else the installation's settings
// (endpoint, or the description with its service and port); none is an error.
TEST(ObterServicoCep, TakesTheGivenAddressOrTheConfiguredLocation) {
    registraServicoCep();
    // A new, empty folder means no settings exist yet, which the first expectation below relies
    // on. It must therefore run before the block that writes them.
    QTemporaryDir pasta;
    const QByteArray anterior = qgetenv("ZELTA_USER_SETTINGS");
    qputenv("ZELTA_USER_SETTINGS", pasta.filePath(QStringLiteral("user.ini")).toLocal8Bit());
    // qgetenv gives a null array for an unset variable, so the guard can tell unset from empty and
    // restore either. It runs even if the ASSERT below returns early, and before `anterior` and
    // `pasta` are destroyed.
    const auto restaura = qScopeGuard([&anterior] {
        if (anterior.isNull())
            qunsetenv("ZELTA_USER_SETTINGS");
        else
            qputenv("ZELTA_USER_SETTINGS", anterior);
    });
    EXPECT_THROW(ObterServicoCep(), Exception);
    // The address given works with no settings at all, and its surrounding spaces are trimmed.
    EXPECT_EQ(ObterServicoCep(false, QStringLiteral(" http://cep.local/soap/IKDXCep "))->url(),
              QStringLiteral("http://cep.local/soap/IKDXCep"));
    {
        // The inner block ends the writer's life before ObterServicoCep reads the same settings.
        core::UserSettings configuracao;
        ASSERT_TRUE(configuracao.openKey(QString::fromLatin1(TF_CEP::kChaveServicoCep), true));
        configuracao.writeString(QStringLiteral("Endereco"), QStringLiteral("http://cep.quorvane.local/soap/IKDXCep"));
        configuracao.writeString(QStringLiteral("WSDL"), QStringLiteral("http://cep.quorvane.local/wsdl/IKDXCep"));
    }
    // Both locations are now stored; the argument decides. By default the endpoint is used and the
    // description ignored, while true selects the description.
    const auto porEndereco = ObterServicoCep();
    EXPECT_EQ(porEndereco->url(), QStringLiteral("http://cep.quorvane.local/soap/IKDXCep"));
    EXPECT_FALSE(porEndereco->usesWsdl());
    const auto porDescricao = ObterServicoCep(true);
    EXPECT_EQ(porDescricao->wsdlLocation(), QStringLiteral("http://cep.quorvane.local/wsdl/IKDXCep"));
    // Neither the service name nor the port name was written to the settings above, so both are
    // supplied by the code itself.
    EXPECT_EQ(porDescricao->wsdlService(), QStringLiteral("IKDXCepservice"));
    EXPECT_EQ(porDescricao->wsdlPort(), QStringLiteral("IKDXCepPort"));
    // The form reads the same settings when it is created.
    TF_CEP f;
    EXPECT_EQ(f.EnderecoServico, QStringLiteral("http://cep.quorvane.local/soap/IKDXCep"));
}

// Search and single lookup share one endpoint here. `quantos` sets how many streets a search
// returns and `falha` turns it into a fault.
class PesquisaCep : public LibraryTest {
protected:
    void SetUp() override {
        registraServicoCep();
        LibraryTest::SetUp();
        cep.on(QStringLiteral("POST"), QStringLiteral("/soap/IKDXCep"), [this](const netdoubles::RecordedRequest& r) {
            const auto chamada = netdoubles::readSoapCall(r);
            // Tested before `falha`, so a fault affects the address search while the lookup of a
            // single code still succeeds.
            if (chamada.operation.localName() == u"ConsultaCep") return enderecoCep(true);
            if (falha) return netdoubles::soapFault(QStringLiteral("soap:Server"), QStringLiteral("indisponível"));
            return enderecosCep(quantos);
        });
        f.EnderecoServico = cep.baseUrl() + QStringLiteral("/soap/IKDXCep");
        f.HashAut = QStringLiteral("hash-da-instalacao");
        f.Info = QStringLiteral("zelta");
    }
    FakeService cep;
    // As a member, the form is constructed before SetUp runs, so SetUp has to point it at the
    // double afterwards.
    TF_CEP f;
    int quantos = 3;
    bool falha = false;
};

// The address search lists the service's streets with their hyphenated codes
// (none, one or many) and sends the edits and the limit.
TEST_F(PesquisaCep, LocalizarListsTheServicesStreetsWithTheirCodes) {
    f.edtEnd->setText(QStringLiteral("AVENIDA AFONSO PENA"));
    f.edtMunic->setText(QStringLiteral("CAMPO GRANDE"));
    f.edtUf->setText(QStringLiteral("MS"));
    f.spnLimite->setValue(12);
    // Searching three times on one form shows that a new result replaces the old list: adding to
    // it would give 4 rows, not 3, on the last turn. Ending on 3 also leaves the rows the checks
    // below need.
    for (int n : {0, 1, 3}) {
        quantos = n;
        f.B_Localiza->click();
        EXPECT_EQ(f.CDS.rowCount(), n);
    }
    f.CDS.first();
    EXPECT_EQ(f.CDS.fieldByName("Cep").asString(), QStringLiteral("79002-000"));
    f.CDS.last();
    EXPECT_EQ(f.CDS.fieldByName("Bairro").asString(), QStringLiteral("JARDIM DOS ESTADOS"));
    const auto chamada = netdoubles::readSoapCall(cep.lastRequest());
    EXPECT_EQ(chamada.operation.localName(), QStringLiteral("ConsultaEndereco"));
    for (const auto& [campo, esperado] :
         {std::pair{"endereco", "AVENIDA AFONSO PENA"}, std::pair{"bairro", ""}, std::pair{"nome_munic", "CAMPO GRANDE"},
          std::pair{"uf", "MS"}, std::pair{"limit", "12"}, std::pair{"pHashAut", "hash-da-instalacao"},
          std::pair{"pInfo", "zelta"}})
        EXPECT_EQ(netdoubles::childText(chamada.operation, QString::fromLatin1(campo)), QString::fromLatin1(esperado))
            << campo;
    EXPECT_TRUE(salvaArtefato(f, QStringLiteral("pesquisa_cep.png")));
}

// OK on a chosen row looks its code up and records it; Cancel gives -2; a
// failing service reaches the application's error handler and lists nothing.
TEST_F(PesquisaCep, OkLooksTheChosenCodeUpAndCancelGivesMinusTwo) {
    runner.expectForm<TF_CEP>([&](TF_CEP& p) {
        p.edtEnd->setText(QStringLiteral("AFONSO PENA"));
        p.B_Localiza->click();
        // A failed ASSERT leaves just this lambda, so OK would then not be clicked.
        ASSERT_EQ(p.CDS.rowCount(), 3);
        p.B_OK->click();
    });
    // Two calls reach the service: the search that fills the list, then the lookup of the row OK
    // was pressed on. No row is picked explicitly, and the code expected is the first street's.
    EXPECT_EQ(f.Pesquisa(), 0);
    runner.verify();
    EXPECT_EQ(f.Dados.CEP, QStringLiteral("79002-000"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT LOGRADOURO FROM ZELTA_FIN.CEP WHERE CEP = '79002-000'")).toString(),
              QStringLiteral("AVENIDA AFONSO PENA"));

    runner.expectForm<TF_CEP>([&](TF_CEP& p) { p.B_Cancela->click(); });
    EXPECT_EQ(f.Pesquisa(), -2);
    runner.verify();

    falha = true;
    // The handler is called directly, not through click(), so the exception reaches the assertion
    // without crossing Qt's signal delivery, which does not support exceptions thrown from slots.
    EXPECT_ANY_THROW(f.B_LocalizaClick());
}
} // namespace
} // namespace zelta::test
