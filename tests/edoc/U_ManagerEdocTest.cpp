/*
 * Exercises the Manager eDoc connection against a local HTTP double, from the company's parameters
 * row to the parsed reply. The fixture stores settings that match the double's credentials; a test
 * alters them with an UPDATE, configures the connection and then looks at the request the double
 * recorded or at the error raised. Configuring has to come before a request, because the address,
 * the cookie and the delimiter come from it. Replies are text: linhas cuts the rows, campos cuts
 * the cells, and validaException turns an error reply into EManagerEdoc.
 */
#include "edoc/U_ManagerEdoc.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/net/NetError.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/netdoubles/RefusingPort.h"

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// The window's configuration shows this text in front of the setting's own message. configurarDe
// and configuracaoAusente give the bare message, so those tests compare without the prefix.
const QString kPrefixoErro =
    QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r");

class ManagerEdoc : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        // These values repeat the credentials handed to the service double below, and the port is
        // the one the double reports. Change one side alone and the requests no longer count as
        // authenticated. Only company 1 gets a row here; company 2 stands for a company without
        // parameters.
        insereParametros(1, {{QStringLiteral("EDOC_HOST"), QStringLiteral("127.0.0.1")},
                             {QStringLiteral("EDOC_PORTA"), service.port()},
                             {QStringLiteral("EDOC_GRUPO"), QStringLiteral("Frigo")},
                             {QStringLiteral("EDOC_USUARIO"), QStringLiteral("edoc")},
                             {QStringLiteral("EDOC_SENHA"), QStringLiteral("S3nh@")},
                             {QStringLiteral("EDOC_DELIMITADOR"), QStringLiteral("|")}});
    }

    // A column name cannot be a bound parameter, so it is put into the text with arg, while the
    // value is bound. A null QVariant clears the setting. The connection does not see the change
    // until it is configured again or the parameters are read again.
    void defineParametro(const QString& coluna, const QVariant& valor) {
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET %1 = :v WHERE CODIGO_EMPRESA = 1").arg(coluna),
                params({{QStringLiteral("v"), valor}}));
    }

    // Declared before the connection, so it is built first, in time for SetUp to ask its port, and
    // destroyed after the connection that talks to it.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    // Starts unconfigured; a test that sends requests has to configure it first.
    TConexaoManagerEdoc conexao;
};

// --- Connection -------------------------------------------------------------------

TEST_F(ManagerEdoc, Configurar_EachMissingSettingStopsWithItsMessageInOrder) {
    // The list is in the order in which the settings are expected to be checked; the loop below
    // depends on that order.
    const QList<std::pair<QString, QString>> configuracoes{
        {QStringLiteral("EDOC_HOST"), QStringLiteral("Atenção! Host não configurado!")},
        {QStringLiteral("EDOC_PORTA"), QStringLiteral("Atenção! Porta não configurada!")},
        {QStringLiteral("EDOC_GRUPO"), QStringLiteral("Atenção! Grupo não configurado!")},
        {QStringLiteral("EDOC_USUARIO"), QStringLiteral("Atenção! Usuario não configurado!")},
        {QStringLiteral("EDOC_SENHA"), QStringLiteral("Atenção! Senha não configurada!")},
        {QStringLiteral("EDOC_DELIMITADOR"), QStringLiteral("Atenção! Delimitador não configurado!")},
    };
    // From the last setting to the first: every setting after the missing one is missing too,
    // so the message shows which one is checked first.
    for (qsizetype i = configuracoes.size() - 1; i >= 0; --i) {
        SCOPED_TRACE(configuracoes[i].first.toStdString());
        // Nothing is restored between passes, so the gaps add up. The first pass clears only the
        // delimiter and expects its message; the second clears the password too and expects the
        // password's; the last has all six missing and expects the host's.
        defineParametro(configuracoes[i].first, QVariant());
        // The expectation has to stand before the call that opens the dialog. Verifying at the end
        // of the pass ties the message to this setting and not to a later one.
        dialogs.expect(kPrefixoErro + configuracoes[i].second).type(ui::mtError).buttons(ui::mbOK);
        EXPECT_FALSE(conexao.configurarConexaoManager(1, QString()));
        EXPECT_FALSE(conexao.configurada());
        dialogs.verify();
    }
}

TEST_F(ManagerEdoc, Configurar_CompanyWithoutParametersRowHasNoHost) {
    // A row that does not exist is reported like a row whose settings are all empty: the first
    // check, the host, is the one that speaks.
    dialogs.expect(kPrefixoErro + QStringLiteral("Atenção! Host não configurado!")).type(ui::mtError);
    EXPECT_FALSE(conexao.configurarConexaoManager(2, QString()));
    EXPECT_TRUE(conexao.ServerURL().isEmpty());
}

TEST_F(ManagerEdoc, Configurar_CookieCarriesTheCompanyDigitsOrTheGivenTaxId) {
    // With an empty second argument the cookie takes the tax id of the company itself, digits
    // only.
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    EXPECT_EQ(conexao.ServerURL(), service.baseUrl());
    EXPECT_EQ(conexao.delimitador(), QStringLiteral("|"));
    service.replyRows(QStringLiteral("nfe"), QStringLiteral("status"), {{QStringLiteral("107"), QStringLiteral("Serviço em Operação")}});
    // The double joins the two cells with the delimiter, and get hands the text back whole;
    // cutting it is left to linhas and campos.
    EXPECT_EQ(conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status"))),
              QStringLiteral("107|Serviço em Operação"));
    // The comparison is byte for byte: the order of the keys, the closing semicolon and the
    // password's @, which goes out as it is and not as %40.
    EXPECT_EQ(service.http().lastRequest().header("Cookie"),
              QByteArray("ManagerAPIWeb=cnpj=11222333000181&grupo=Frigo&usuario=edoc&senha=S3nh@;"));
    ASSERT_EQ(service.calls().size(), 1);
    EXPECT_TRUE(service.calls().first().authenticated);

    // Configuring the same object again replaces the cookie. The given tax id takes the place of
    // the company's, and the other parts stay. The double was built with the first tax id, so this
    // step checks only the header.
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QStringLiteral("98765432000198")));
    conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("cte"), QStringLiteral("status")));
    EXPECT_EQ(service.http().lastRequest().header("Cookie"),
              QByteArray("ManagerAPIWeb=cnpj=98765432000198&grupo=Frigo&usuario=edoc&senha=S3nh@;"));
}

TEST_F(ManagerEdoc, Configurar_FromTheWindowsOwnParametersQuery) {
    db::Query q(DataBaseName());
    // The overload takes a query that is already open. P.* brings the EDOC_ columns and the join
    // adds the tax id under the alias cnpj, so no second reading of the company is needed here.
    q.sql() << QStringLiteral("SELECT P.*, E.CGC AS cnpj FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E")
            << QStringLiteral(" WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = 1");
    q.open();
    ASSERT_TRUE(conexao.configurarConexaoManager(q, QString()));
    conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("mdfe"), QStringLiteral("status")));
    EXPECT_TRUE(service.calls().last().authenticated);
}

// A company of the local components whose only setting is the delimiter
// (the incoming notes' key query reads it) uses no manager; any connection
// setting makes it one, to be told what it lacks.
TEST_F(ManagerEdoc, SemConfiguracaoManager_TheDelimiterAloneMakesNoManager) {
    // Clears the five connection settings and leaves the delimiter, the one setting that does not
    // count as a manager's configuration.
    for (const char* coluna : {"EDOC_HOST", "EDOC_PORTA", "EDOC_GRUPO", "EDOC_USUARIO", "EDOC_SENHA"})
        defineParametro(QString::fromLatin1(coluna), QVariant());
    defineParametro(QStringLiteral("EDOC_DELIMITADOR"), QStringLiteral("|"));
    EXPECT_TRUE(TConexaoManagerEdoc::semConfiguracaoManager(*TConexaoManagerEdoc::parametrosManager(1)));
    // One connection setting is enough to change the answer. The group is present but the host is
    // not, so the missing setting named is the host, first in the order of the checks.
    defineParametro(QStringLiteral("EDOC_GRUPO"), QStringLiteral("Frigo"));
    // Read again after the UPDATE, because the parameters fetched for the check above were read
    // before the group was set.
    const auto parametros = TConexaoManagerEdoc::parametrosManager(1);
    EXPECT_FALSE(TConexaoManagerEdoc::semConfiguracaoManager(*parametros));
    EXPECT_EQ(TConexaoManagerEdoc::configuracaoAusente(*parametros), QStringLiteral("Atenção! Host não configurado!"));
}

TEST_F(ManagerEdoc, Configurar_AFailedReconfigurationLeavesNoOldConnectionBehind) {
    // A good configuration comes first, so that there is an address, a cookie and a delimiter that
    // the failure could leave behind.
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    defineParametro(QStringLiteral("EDOC_SENHA"), QVariant());
    dialogs.expect(kPrefixoErro + QStringLiteral("Atenção! Senha não configurada!"));
    EXPECT_FALSE(conexao.configurarConexaoManager(1, QString()));
    EXPECT_FALSE(conexao.configurada());
    // Delimiter and cookie are checked apart from configurada(): a cookie left in the headers
    // could go out with a later request under the old credentials.
    EXPECT_TRUE(conexao.delimitador().isEmpty());
    EXPECT_FALSE(conexao.http().headers().contains("Cookie"));
    try {
        // The refusal is raised by the connection itself, before any network traffic; the request
        // count of zero below confirms it.
        conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status")));
        FAIL() << "an unconfigured connection sends nothing";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! A conexão com o Manager eDoc não está configurada."));
    }
    EXPECT_EQ(service.http().requestCount(), 0);
}

// A blank text is no host, group or password (the port is a number: null is its only blank): it stops like a missing
// one. The point-of-sale binding keeps the connection it had; the window's own configuration (above) drops it.
TEST_F(ManagerEdoc, ConfigurarDe_BlankSettingRaisesItsMessageAndKeepsTheConnection) {
    struct Caso {
        const char* coluna;
        const char* branco;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"EDOC_HOST", "   ", "Atenção! Host não configurado!"},
        {"EDOC_GRUPO", "\t", "Atenção! Grupo não configurado!"},
        {"EDOC_USUARIO", "  ", "Atenção! Usuario não configurado!"},
        {"EDOC_SENHA", " ", "Atenção! Senha não configurada!"},
        {"EDOC_DELIMITADOR", "  ", "Atenção! Delimitador não configurado!"},
    };
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    // Kept to compare after each failed attempt: the address alone would not show a cookie that
    // had been half replaced.
    const QByteArray cookie = conexao.http().headers().value("Cookie");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        // The old value is put back at the end of the pass, so just one setting is blank at a time
        // and the message can only be about that one.
        const QVariant antes = db.value(QStringLiteral("SELECT %1 FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1")
                                            .arg(QString::fromLatin1(c.coluna)));
        defineParametro(QString::fromLatin1(c.coluna), QString::fromLatin1(c.branco));
        const auto parametros = TConexaoManagerEdoc::parametrosManager(1);
        EXPECT_EQ(TConexaoManagerEdoc::configuracaoAusente(*parametros), QString::fromUtf8(c.mensagem));
        // Blank text in one column does not turn the company into one without a manager, since its
        // other connection settings are still filled in.
        EXPECT_FALSE(TConexaoManagerEdoc::semConfiguracaoManager(*parametros));
        try {
            conexao.configurarDe(*parametros, QString());
            // ADD_FAILURE does not leave the test as FAIL would, so the column is still restored
            // and the remaining cases run.
            ADD_FAILURE() << "a blank setting configures nothing";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(conexao.ServerURL(), service.baseUrl());
        EXPECT_EQ(conexao.http().headers().value("Cookie"), cookie);
        defineParametro(QString::fromLatin1(c.coluna), antes);
    }
    // No row: nothing changes and nothing is raised.
    EXPECT_FALSE(conexao.configurarDe(*TConexaoManagerEdoc::parametrosManager(2), QString()));
    EXPECT_EQ(conexao.ServerURL(), service.baseUrl());
}

TEST_F(ManagerEdoc, Configurar_HostWithHttpsSchemeSpeaksTls) {
    defineParametro(QStringLiteral("EDOC_HOST"), QStringLiteral("https://127.0.0.1/"));
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    EXPECT_EQ(conexao.ServerURL(), QStringLiteral("https://127.0.0.1:%1").arg(service.port()));
    // The double speaks plain HTTP, so the TLS handshake is what fails.
    try {
        conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status")));
        FAIL() << "a TLS handshake with a plain HTTP service cannot succeed";
    } catch (const net::NetError& e) {
        // The failure kind tells a refused handshake from a refused connection: here the port does
        // answer, but not in TLS.
        EXPECT_EQ(e.failure(), net::NetFailure::Tls) << e.message().toStdString();
    }
}

TEST_F(ManagerEdoc, TransportErrorsRaiseWithoutTheCookie) {
    const netdoubles::RefusingPort fechada;
    // Only the port changes, so configuring still succeeds: it checks that the settings are there
    // and does not try to reach the service.
    defineParametro(QStringLiteral("EDOC_PORTA"), fechada.port());
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    try {
        conexao.post(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("envia")),
                     {{QStringLiteral("arquivo"), QStringLiteral("Formato=tx2")}});
        FAIL() << "nothing listens at that port";
    } catch (const net::NetError& e) {
        EXPECT_EQ(e.failure(), net::NetFailure::ConnectionRefused);
        // The message may be shown to the user, so neither the password nor the cookie's name may
        // be part of it.
        EXPECT_FALSE(e.message().contains(QStringLiteral("S3nh@")));
        EXPECT_FALSE(e.message().contains(QStringLiteral("ManagerAPIWeb=")));
    }
}

// --- Requests and replies -------------------------------------------------------------

TEST_F(ManagerEdoc, Get_ParametersArePercentEncodedIntoTheQuery) {
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    // The second row has empty first and third cells, to show below that an empty cell keeps its
    // place.
    service.replyRows(QStringLiteral("nfe"), QStringLiteral("consulta"),
                      {{QStringLiteral("135240000012345"), QStringLiteral("3524"), QStringLiteral("100"),
                        QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA")},
                       {QStringLiteral(""), QStringLiteral("3525"), QStringLiteral(""), QStringLiteral("Lote em processamento"),
                        QStringLiteral("RECEBIDA")}});
    const QString resposta = conexao.get(
        TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("consulta")),
        {{QStringLiteral("Campos"), QStringLiteral("nprotenvio,chave,cstat")},
         {QStringLiteral("Filtro"), QStringLiteral("chave=3524 & situação")}});
    // Form encoding: a space becomes +, the = and & inside a value become %3D and %26, and an
    // accented letter becomes its UTF-8 bytes, ç giving %C3%A7. Left raw, the & in the filter
    // would end the value at "chave=3524 ". The parameters keep the order in which they were
    // given.
    EXPECT_EQ(service.http().lastRequest().rawQuery,
              QByteArray("Campos=nprotenvio%2Cchave%2Ccstat&Filtro=chave%3D3524+%26+situa%C3%A7%C3%A3o"));
    EXPECT_EQ(service.calls().last().param(QStringLiteral("Filtro")), QStringLiteral("chave=3524 & situação"));

    const QStringList linhas = TConexaoManagerEdoc::linhas(resposta);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(conexao.campos(linhas[0]),
              (QStringList{QStringLiteral("135240000012345"), QStringLiteral("3524"), QStringLiteral("100"),
                           QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA")}));
    // The row starts with the delimiter, so cell 0 is empty and the fifth cell is still at index
    // 4. Dropping empty cells would move RECEBIDA to another index.
    EXPECT_EQ(conexao.campos(linhas[1]).value(0), QString());
    EXPECT_EQ(conexao.campos(linhas[1]).value(4), QStringLiteral("RECEBIDA"));
}

TEST_F(ManagerEdoc, Get_PathAndQueryAsWrittenByTheCaller) {
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    // The handler echoes the parameter it decoded, so the reply proves that the query written in
    // the path reached the service.
    service.on(QStringLiteral("nfe"), QStringLiteral("xml"), [](const FakeManagerService::Call& c) {
        return QStringLiteral("<nfeProc chave=\"%1\"/>").arg(c.param(QStringLiteral("ChaveNota")));
    });
    EXPECT_EQ(conexao.get(QStringLiteral("/ManagerAPIWeb/nfe/xml?ChaveNota=3524")),
              QStringLiteral("<nfeProc chave=\"3524\"/>"));
    EXPECT_EQ(service.http().lastRequest().method, QStringLiteral("GET"));
}

TEST_F(ManagerEdoc, Post_EachFormValueIsPercentEncoded) {
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    service.on(QStringLiteral("nfe"), QStringLiteral("envia"), [](const FakeManagerService::Call&) {
        return QStringLiteral("OK");
    });
    // The batch holds what a form body cannot carry raw: line breaks, = signs, an & and an
    // accented letter.
    const QString lote = QStringLiteral("Formato=tx2\r\nnumerolote=12\r\nxNome=Açougue & Cia");
    EXPECT_EQ(conexao.post(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("envia")),
                           {{QStringLiteral("arquivo"), lote}}),
              QStringLiteral("OK"));
    const netdoubles::RecordedRequest r = service.http().lastRequest();
    EXPECT_EQ(r.method, QStringLiteral("POST"));
    // Only the value is encoded; the = after the field name stays, as it separates name from
    // value. The CR LF pair goes out as %0D%0A, so the line structure of the batch survives, and
    // the decoded value below equals the original.
    EXPECT_EQ(r.body, QByteArray("arquivo=Formato%3Dtx2%0D%0Anumerolote%3D12%0D%0AxNome%3DA%C3%A7ougue+%26+Cia"));
    EXPECT_TRUE(r.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
    EXPECT_EQ(service.calls().last().param(QStringLiteral("arquivo")), lote);

    // A content the caller encoded itself goes out as it is.
    conexao.postConteudo(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("envia")),
                         QByteArray("ChaveNota=3524&Justificativa=Erro+de+digita%C3%A7%C3%A3o"));
    // Encoding this content a second time would send each + as %2B, and the text would come back
    // with plus signs where the spaces belong.
    EXPECT_EQ(service.calls().last().param(QStringLiteral("Justificativa")), QStringLiteral("Erro de digitação"));
}

TEST_F(ManagerEdoc, Replies_SplitByTheCompanysDelimiter) {
    // A second service that joins its cells with a delimiter of two characters; the fixture's own
    // service stays idle in this test.
    FakeManagerService outro({QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                              QStringLiteral("S3nh@")},
                             QStringLiteral("#;"));
    // Port and delimiter are changed before configuring, as both are taken from the row at that
    // moment.
    defineParametro(QStringLiteral("EDOC_PORTA"), outro.port());
    defineParametro(QStringLiteral("EDOC_DELIMITADOR"), QStringLiteral("#;"));
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    outro.replyRows(QStringLiteral("cte"), QStringLiteral("consulta"),
                    {{QStringLiteral("143240000012345"), QStringLiteral("4324"), QStringLiteral("valor|com|barra")}});
    const QString resposta = conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("cte"), QStringLiteral("consulta")));
    // The bars inside the third cell are plain text here. Splitting by a fixed | would give five
    // cells in place of three.
    EXPECT_EQ(conexao.campos(TConexaoManagerEdoc::linhas(resposta).value(0)),
              (QStringList{QStringLiteral("143240000012345"), QStringLiteral("4324"), QStringLiteral("valor|com|barra")}));

    outro.replyException(QStringLiteral("cte"), QStringLiteral("resolve"), QStringLiteral("EspdManCTeHandleNotFoundException"),
                         QStringLiteral("CT-e não encontrado"));
    try {
        // The error reply is cut with the same configured delimiter, and class and message are
        // joined by a space.
        conexao.validaException(conexao.post(TConexaoManagerEdoc::caminho(QStringLiteral("cte"), QStringLiteral("resolve")),
                                             {{QStringLiteral("chaveNota"), QStringLiteral("4324")}}));
        FAIL() << "the service answered with an exception";
    } catch (const EManagerEdoc& e) {
        EXPECT_EQ(e.message(), QStringLiteral("EspdManCTeHandleNotFoundException CT-e não encontrado"));
    }
}

TEST_F(ManagerEdoc, Linhas_LineBreaksOfAnyKindAndNoRowForTheLastBreak) {
    // CR LF counts as one break, not two, and a lone LF or CR is a break as well. Four breaks give
    // four rows, as the last one opens no new row.
    EXPECT_EQ(TConexaoManagerEdoc::linhas(QStringLiteral("a|1\r\nb|2\nc|3\rd|4\r\n")),
              (QStringList{QStringLiteral("a|1"), QStringLiteral("b|2"), QStringLiteral("c|3"), QStringLiteral("d|4")}));
    // An empty line between two breaks is kept as an empty row, so only the end of the text is
    // treated differently.
    EXPECT_EQ(TConexaoManagerEdoc::linhas(QStringLiteral("a\r\n\r\nb")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // An empty reply has no rows at all, not one empty row; callers can test the list for
    // emptiness.
    EXPECT_TRUE(TConexaoManagerEdoc::linhas(QString()).isEmpty());
}

TEST_F(ManagerEdoc, ValidaException_CutsClassAndMessage) {
    // validaException cuts with the configured delimiter, and the cases below are written with the
    // company's |.
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    struct Caso {
        QString resposta;
        // No value means that the reply is a normal one and nothing may be raised.
        std::optional<QString> erro;
    };
    // The word is found in any letter case and also inside a longer text. With delimiters, the
    // first cell is dropped, the second is the class and the rest is the message with its own bars
    // intact: "exception|Classe|mensagem|com|barras" gives "Classe mensagem|com|barras". A class
    // without a message gets no trailing space, and a reply without a delimiter is raised whole.
    const QList<Caso> casos{
        {QStringLiteral("EXCEPTION|EspdManNFeHandleNotFoundException|Nota não encontrada"),
         QStringLiteral("EspdManNFeHandleNotFoundException Nota não encontrada")},
        {QStringLiteral("exception|Classe|mensagem|com|barras"), QStringLiteral("Classe mensagem|com|barras")},
        {QStringLiteral("Erro EXCEPTION no servidor|EspdManException|Certificado vencido"),
         QStringLiteral("EspdManException Certificado vencido")},
        {QStringLiteral("EXCEPTION|Só a classe"), QStringLiteral("Só a classe")},
        {QStringLiteral("java.lang.NullPointerException"), QStringLiteral("java.lang.NullPointerException")},
        {QStringLiteral("100|Autorizado o uso da NF-e"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        if (!c.erro) {
            EXPECT_NO_THROW(conexao.validaException(c.resposta));
            continue;
        }
        try {
            conexao.validaException(c.resposta);
            ADD_FAILURE() << "no exception raised";
        } catch (const EManagerEdoc& e) {
            EXPECT_EQ(e.message(), *c.erro);
        }
    }
}

TEST_F(ManagerEdoc, ValidaException_RefusedCredentialsComeBackAsTheServicesError) {
    // A wrong password is still a filled setting, so configuring succeeds; the refusal shows only
    // when a request is made.
    defineParametro(QStringLiteral("EDOC_SENHA"), QStringLiteral("errada"));
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    service.replyRows(QStringLiteral("nfe"), QStringLiteral("status"), {{QStringLiteral("107")}});
    // The refusal arrives as an ordinary reply, so get returns it without raising. A caller that
    // skips validaException would take the error text for data.
    const QString resposta = conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("nfe"), QStringLiteral("status")));
    EXPECT_FALSE(service.calls().last().authenticated);
    EXPECT_THROW(conexao.validaException(resposta), EManagerEdoc);
}

TEST_F(ManagerEdoc, UnknownPathsRaiseTheHttpStatus) {
    ASSERT_TRUE(conexao.configurarConexaoManager(1, QString()));
    try {
        // No reply was registered for this path. Here the failure is in the HTTP status, so get
        // itself raises and there is no text to validate.
        conexao.get(TConexaoManagerEdoc::caminho(QStringLiteral("mdfe"), QStringLiteral("inutiliza")));
        FAIL() << "the service does not offer that path";
    } catch (const net::HttpStatusError& e) {
        EXPECT_EQ(e.status(), 404);
    }
}

} // namespace
} // namespace zelta::test
