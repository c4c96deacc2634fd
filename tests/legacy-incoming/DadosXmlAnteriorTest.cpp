// The earlier family's XML dialog: its settings, the manager request, the
// version routing and the checks before a mapping form is shown.
#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"

#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "tests/support/DocumentoFornecedorTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace zelta::test {

namespace {

using V200 = importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos;

// Every setting the dialog needs, in the order they are checked.
TEST_F(DadosXmlAnteriorTest, Opening_EachMissingSettingIsNamedAndTheDialogStaysClosed) {
    const struct {
        const char* coluna;
        const char* mensagem;
    } casos[] = {{"XML_HOST", "Atenção! Host não configurado!"},
                 {"XML_PORTA", "Atenção! Porta não configurada!"},
                 {"XML_GRUPO", "Atenção! Grupo não configurado!"},
                 {"XML_USUARIO", "Atenção! Usuario não configurado!"},
                 {"XML_SENHA", "Atenção! Senha não configurada!"},
                 {"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}};
    // One dialog serves all the rounds, so ImportaXML has to read the settings row again on each
    // call; a value kept from an earlier round would hide the one now missing.
    TF_Dados_XML d;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        // All six settings are filled again before one is emptied. In the XML_PORTA round, for
        // instance, XML_HOST has its value back, so the message can come only from the port.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = 8079, XML_GRUPO = 'Umuarama', "
            "XML_USUARIO = 'xml', XML_SENHA = 'demo', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 11"));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET %1 = NULL WHERE CODIGO_EMPRESA = 11")
                    .arg(QString::fromLatin1(c.coluna)));
        try {
            d.ImportaXML(nullptr, 11);
            // Reached only when ImportaXML returns without refusing; the failure is recorded and
            // the loop goes on to the next setting.
            ADD_FAILURE() << "no refusal";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
        }
    }
    // A company without a settings row fails on the first check.
    EXPECT_THROW(d.ImportaXML(nullptr, 12), Exception);
    // Covers the six rounds and company 12 together: no form may have been shown by any of those
    // calls.
    EXPECT_TRUE(runner.shown().isEmpty());
}

TEST(DadosXmlRegras, ServerUrl_SchemeAddedOnlyWhenTheHostHasNone) {
    // The port is appended even where it is the scheme's usual one, as with 443 and 80 here. A
    // host that brings http or https keeps its own scheme.
    const struct {
        const char *host, *porta, *url;
    } casos[] = {{"127.0.0.1", "8079", "http://127.0.0.1:8079"},
                 {"https://gerenciador.pantanal.local", "443", "https://gerenciador.pantanal.local:443"},
                 {"http://10.0.0.5", "8080", "http://10.0.0.5:8080"},
                 {"gerenciador", "80", "http://gerenciador:80"}};
    for (const auto& c : casos)
        EXPECT_EQ(dadosxml::ServidorGerenciador(QString::fromLatin1(c.host), QString::fromLatin1(c.porta)),
                  QString::fromLatin1(c.url));
}

TEST(DadosXmlRegras, Versions_NFeByItsAttributeCTeByItsRoot) {
    // The third text has 2.00 on its root and 4.00 on an inner element and must give 2.00, so
    // looking for a known version anywhere in the text is not enough. An unsupported 1.10 gives an
    // empty string, which the caller can tell from the three supported layouts.
    const struct {
        const char *texto, *versao;
    } nfe[] = {{R"(<nfeProc versao="4.00"><NFe><infNFe versao="4.00"/></NFe></nfeProc>)", "4.00"},
               {R"(<nfeProc versao="3.10"/>)", "3.10"},
               {R"(<nfeProc versao="2.00"><x versao="4.00"/></nfeProc>)", "2.00"},
               {R"(<nfeProc versao="1.10"/>)", ""}};
    for (const auto& c : nfe)
        EXPECT_EQ(dadosxml::VersaoNFe(QString::fromLatin1(c.texto)), QString::fromLatin1(c.versao)) << c.texto;
    EXPECT_EQ(dadosxml::VersaoCTe(QStringLiteral("<cteProc versao=\"3.00\"><CTe/></cteProc>")), QStringLiteral("3.00"));
    // A root without the attribute is an ordinary answer, the empty string; the dialog sends such
    // a CT-e to the V2 form.
    EXPECT_EQ(dadosxml::VersaoCTe(QStringLiteral("<cteProc><CTe/></cteProc>")), QString());
    // A document type declaration ends in an exception, not in an empty version, so it can't be
    // mistaken for a CT-e that merely lacks versao.
    EXPECT_THROW(dadosxml::VersaoCTe(QStringLiteral("<!DOCTYPE x [<!ENTITY a 'b'>]><cteProc/>")), std::exception);
}

TEST(DadosXmlRegras, ErrorReplies_OnlyTextThatIsNotXmlIsReadForAnException) {
    // A reply is split at its first two delimiters into marker, class and message. In the "#" case
    // the message keeps its own delimiter, "Falha no banco#linha 2". The marker is recognised in
    // either letter case, and plain text without it gives no error.
    const struct {
        const char *retorno, *delimitador, *erro;
    } casos[] = {
        {"EXCEPTION;EspdManAutenticacaoException;Usuário ou senha inválidos", ";", "Usuário ou senha inválidos"},
        {"exception#Classe#Falha no banco#linha 2", "#", "Falha no banco#linha 2"},
        // The import has removed every "|" already: the whole reply is the message.
        {"EXCEPTIONEspdManXExceptionFalha", "|", "EXCEPTIONEspdManXExceptionFalha"},
        // A document naming an exception in its own texts is a document.
        {"<nfeProc versao=\"4.00\"><infAdic>Exception de ICMS conforme RICMS</infAdic></nfeProc>", "|", ""},
        {"  \r\n<?xml version=\"1.0\"?><nfeProc>EXCEPTION</nfeProc>", "|", ""},
        {"Nota sem erro", "|", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dadosxml::ExcecaoRetorno(QString::fromUtf8(c.retorno), QString::fromLatin1(c.delimitador)),
                  QString::fromUtf8(c.erro))
            << c.retorno;
    // This class has its reply's own text, here "x", replaced by the fixed guidance for a note
    // that was not found.
    EXPECT_EQ(
        dadosxml::ExcecaoRetorno(QStringLiteral("EXCEPTION;EspdManNFeHandleNotFoundException;x"), QStringLiteral(";")),
        dadosxml::MensagemNotaNaoEncontrada());
}

TEST(DadosXmlRegras, AccessKey_ExactlyFortyFourDigits) {
    EXPECT_TRUE(dadosxml::ChaveAcessoValida(kChaveNFe400));
    // Several of these are 44 characters long and fail on their content alone: the one ending in
    // X, the one with a leading blank, and the one with "&grupo=" inside (20 + 7 + 17). A test of
    // length only would let them into the request.
    for (const QString& k : {kChaveNFe400.left(43), kChaveNFe400 + u'1', kChaveNFe400.left(43) + u'X',
                             QStringLiteral(" ") + kChaveNFe400.left(43),
                             kChaveNFe400.left(20) + QStringLiteral("&grupo=") + kChaveNFe400.left(17)})
        EXPECT_FALSE(dadosxml::ChaveAcessoValida(k)) << k.toStdString();
}

// The NF-e 4.00 by its key: one GET of the manager with the key, the group
// and the company's digits, the three headers and the branch's login; the V3
// form is shown with the supplier the dialog found.
TEST_F(DadosXmlAnteriorTest, NFeByKey_RequestsTheManagerAndShowsTheV3Form) {
    // Starts at 0 and is set inside the form's handler, so the comparison with 11101 further down
    // also fails if the handler never ran.
    double fornecedor = 0;
    importa([&](TF_Dados_XML& d) {
        EXPECT_EQ(d.ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(gerenciador->port()));
        d.edt_ChaveAcesso->setText(QStringLiteral("  ") + kChaveNFe400 + QStringLiteral(" "));
        // The message and the form are announced before the click, because the click runs the
        // whole import and comes back only after the form is closed.
        dialogs
            .expect(QStringLiteral(
                "Por favor, informe a data de entrada e a categoria de entrada da nota para que os itens sejam "
                "exibidos!"))
            .type(ui::mtInformation);
        runner.expectForm<TF_Nota_Entrada_DE_PARA_Produtos_V3>([&](TF_Nota_Entrada_DE_PARA_Produtos_V3& f) {
            // Compares addresses: the form must use the shared kGeracaoV3 object itself, not an
            // equal copy.
            EXPECT_EQ(&f.geracao(), &kGeracaoV3);
            fornecedor = f.codigo_fornecedor;
            EXPECT_EQ(f.CNPJEmitente, QStringLiteral("03154872000100"));
            f.close();
        });
        d.B_ImportaClick(nullptr);
        // Read after the form has closed: the recipient stays in the dialog.
        EXPECT_EQ(d.CNPJDestinatario(), QStringLiteral("27415863000267"));
    });
    dialogs.verify();
    EXPECT_EQ(fornecedor, 11101);
    // An assertion that stops the test, since the next line takes the first request and needs the
    // list not to be empty.
    ASSERT_EQ(gerenciador->requestCount(), 1);
    const netdoubles::RecordedRequest r = gerenciador->requests().first();
    EXPECT_EQ(r.path, QStringLiteral("/ManagerAPIWeb/nfe/xml"));
    // The whole list of pairs is compared, so a parameter too many fails as well as one missing.
    // The key arrives without the blanks typed around it.
    EXPECT_EQ(r.query, (netdoubles::Pairs{{QStringLiteral("ChaveNota"), kChaveNFe400},
                                          {QStringLiteral("encode"), QStringLiteral("true")},
                                          {QStringLiteral("grupo"), QStringLiteral("Umuarama")},
                                          {QStringLiteral("cnpj"), QStringLiteral("27415863000267")}}));
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "27415863000267");
    EXPECT_EQ(r.header("grupo"), "Umuarama");
    // Basic authentication sends user and password joined by a colon and encoded in Base64; they
    // must be the ones the double was created with.
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("xml:demo").toBase64());
}

TEST_F(DadosXmlAnteriorTest, NFeByKey_RefusedBeforeAnyRequestUnlessFortyFourDigits) {
    importa([&](TF_Dados_XML& d) {
        // The second text is 37 characters long and holds an "&", which in a query string would
        // begin another parameter.
        for (const QString& k : {kChaveNFe400.left(43), kChaveNFe400.left(30) + QStringLiteral("&cnpj=1")}) {
            d.edt_ChaveAcesso->setText(k);
            dialogs.expect(QStringLiteral("Informe uma chave válida! Por favor Verifique!")).type(ui::mtWarning);
            EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        }
        // Blanks alone count as nothing typed and get their own message, so the text is trimmed
        // before the check for a valid key.
        d.edt_ChaveAcesso->setText(QStringLiteral("   "));
        dialogs.expect(QStringLiteral("É necessário informar uma chave de acesso! Por favor Verifique!"))
            .type(ui::mtWarning);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
    });
    dialogs.verify();
    // All three refusals must come before the network is used; the double counts the requests that
    // reach it.
    EXPECT_EQ(gerenciador->requestCount(), 0);
}

// What the manager answers when it fails: the clerk reads the reason in the
// import's error box; nothing is shown after it.
TEST_F(DadosXmlAnteriorTest, NFeByKey_ManagerFailuresAreToldAndStopTheImport) {
    importa([&](TF_Dados_XML& d) {
        // Not found: the guidance first, then the import's error box.
        d.edt_ChaveAcesso->setText(kChaveNFe400.left(40) + QStringLiteral("0000"));
        dialogs.expect(dadosxml::MensagemNotaNaoEncontrada()).type(ui::mtWarning);
        dialogs.expect(dadosxml::MensagemNotaNaoEncontrada());
        // A failed request leaves the click as an Exception, after its message has been shown. The
        // tests of the dialog's own checks expect Abort instead.
        EXPECT_THROW(d.B_ImportaClick(nullptr), Exception);
        dialogs.verify();

        // An error reply of another class: with the branch's "|" as delimiter,
        // which the import removes first, the whole reply is the message.
        gerenciador->excecao(kChaveNFe400, QStringLiteral("EspdManBancoException"), QStringLiteral("Tabela bloqueada"));
        d.edt_ChaveAcesso->setText(kChaveNFe400);
        // Without its "|" separators the reply's three parts run together: EXCEPTION, the class
        // EspdManBancoException and the text "Tabela bloqueada". No part can be split off any
        // more.
        dialogs.expect(QStringLiteral("EXCEPTIONEspdManBancoExceptionTabela bloqueada"));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Exception);
        dialogs.verify();

        // Another login than the installation's.
        d.IdHTTP1.setBasicAuth(QStringLiteral("xml"), QStringLiteral("errada"));
        dialogs.expect(QStringLiteral("EXCEPTIONEspdManAutenticacaoExceptionUsuário ou senha inválidos"));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Exception);
        dialogs.verify();

        // A manager that does not answer within the client's time.
        gerenciador->semResposta();
        // Short limits keep the test from waiting for the client's normal ones.
        d.IdHTTP1.setTimeouts(500, 800);
        // A pattern that accepts any text that is not blank, so the test does not depend on the
        // wording of a timeout.
        dialogs.expectMatch(QStringLiteral("."));
        EXPECT_THROW(d.B_ImportaClick(nullptr), std::exception);
    });
    dialogs.verify();
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Erro ao importar XML"));
    // The list of shown forms also holds the XML dialog itself, so it is filtered by the part of
    // the name that the mapping forms share.
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
}

TEST_F(DadosXmlAnteriorTest, NFeByKey_RecordedKeyIsRefusedWithTheNoteItHas) {
    // Gives the key to a note that is already there. The refusal must quote that note's document
    // number and its entry date, written day first: 2026-12-18 becomes 18/12/2026.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :C, DATA_ENTRADA = DATE '2026-12-18' "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"),
            {{QStringLiteral("C"), kChaveNFe400}});
    importa([&](TF_Dados_XML& d) {
        d.edt_ChaveAcesso->setText(kChaveNFe400);
        dialogs
            .expect(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
                                   "Documento: 50211\rData de Entrada: 18/12/2026"))
            .type(ui::mtError);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
    });
    dialogs.verify();
}

// The recipient must be the company only in the production environment (1).
TEST_F(DadosXmlAnteriorTest, NFeByKey_RecipientCheckedInProductionOnly) {
    // The same NF-e addressed to 0001-86 instead of the selected company's 0002-67. If the
    // searched text were not in the document, nothing would change and the first round would fail
    // for want of a refusal.
    QString outro = documentoDemo(kChaveNFe400);
    outro.replace(QStringLiteral("<dest><CNPJ>27415863000267</CNPJ>"),
                  QStringLiteral("<dest><CNPJ>27415863000186</CNPJ>"));
    // Registered under the same key as in SetUp; the changed document takes the place of the
    // demo's.
    gerenciador->documento(kChaveNFe400, outro);
    const QString informa = QStringLiteral(
        "Por favor, informe a data de entrada e a categoria de entrada da nota para que os itens sejam exibidos!");
    for (const int ambiente : {1, 2}) {
        SCOPED_TRACE(ambiente);
        // Written before the dialog is opened, and each round opens it anew, so the import works
        // with this round's environment.
        db.exec(
            QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = %1 WHERE CODIGO_EMPRESA = 11")
                .arg(ambiente));
        importa([&](TF_Dados_XML& d) {
            d.edt_ChaveAcesso->setText(kChaveNFe400);
            if (ambiente == 1) {
                dialogs.expect(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."));
                EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
            } else {
                dialogs.expect(informa);
                // The mismatched recipient is still there in environment 2, yet the import goes on
                // to the form.
                runner.expectForm<TF_Nota_Entrada_DE_PARA_Produtos_V3>(
                    [](TF_Nota_Entrada_DE_PARA_Produtos_V3& f) { f.close(); });
                d.B_ImportaClick(nullptr);
            }
        });
        dialogs.verify();
    }
}

TEST_F(DadosXmlAnteriorTest, NFeByKey_IssuerThatIsNoSupplierStops) {
    // The issuer is looked up by the CNPJ kept in ENTIDADE, so emptying that one column is enough;
    // no supplier row has to be deleted.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = 11301"));
    importa([&](TF_Dados_XML& d) {
        d.edt_ChaveAcesso->setText(kChaveNFe400);
        dialogs.expect(QStringLiteral("Fornecedor não cadastrado")).type(ui::mtInformation);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
    });
    dialogs.verify();
}

// Layout 3.10 opens the V2 form, 2.00 the registry's NF-e 2.00 window (with
// the key trimmed); any other layout is refused, and so is a document the
// manager returns for a key that is not its own.
TEST_F(DadosXmlAnteriorTest, NFeByKey_VersionChoosesTheForm) {
    // Another note of the issuer: another code, its check digit right.
    const auto outraChave = [](const QString& k, int codigo) {
        // Keeps 42 digits, replaces the 43rd and works out the 44th. codigo must be a single
        // digit, or the key would grow past 44. The demo key has 0 in that place, so 6, 7 and 8
        // each give a different key.
        const QString k43 = k.left(42) + QString::number(codigo);
        return k43 + QString::number(core::digitoModulo11(k43));
    };
    QString g1 = documentoDemo(kChaveNFe310);
    g1.replace(QStringLiteral("versao=\"3.10\""), QStringLiteral("versao=\"2.00\""));
    const QString g1Chave = outraChave(kChaveNFe310, 8);
    // The document's Id must follow the new key, since the import compares it with the key asked
    // for.
    g1.replace(QStringLiteral("Id=\"NFe") + kChaveNFe310, QStringLiteral("Id=\"NFe") + g1Chave);
    gerenciador->documento(g1Chave, g1);
    const QString alheiaChave = outraChave(kChaveNFe310, 6);
    // Here the Id is left alone on purpose: the text answers for this key but still names
    // kChaveNFe310.
    gerenciador->documento(alheiaChave, documentoDemo(kChaveNFe310));
    // Copied from the 2.00 text, so its Id names g1Chave and not the key it is registered under.
    // The refusal expected for it is the one about the version, which shows that the layout is
    // checked before the Id.
    QString v1 = g1;
    v1.replace(QStringLiteral("versao=\"2.00\""), QStringLiteral("versao=\"1.10\""));
    const QString v1Chave = outraChave(kChaveNFe310, 7);
    gerenciador->documento(v1Chave, v1);
    // Raises the last digit by one, with 9 wrapping round to 0. The demo key ends in 9, so this
    // one ends in 0 and the message must read "0; pelo módulo 11 seria 9".
    const QString erradaChave = kChaveNFe310.left(43) + QString::number((kChaveNFe310.at(43).digitValue() + 1) % 10);
    // The Id is changed as well, so that the comparison of keys passes and the check digit alone
    // is left to refuse.
    gerenciador->documento(
        erradaChave, QString(documentoDemo(kChaveNFe310))
                         .replace(QStringLiteral("Id=\"NFe") + kChaveNFe310, QStringLiteral("Id=\"NFe") + erradaChave));
    const QString informa = QStringLiteral(
        "Por favor, informe a data de entrada e a categoria de entrada da nota para que os itens sejam exibidos!");
    importa([&](TF_Dados_XML& d) {
        d.edt_ChaveAcesso->setText(kChaveNFe310);
        dialogs.expect(informa);
        runner.expectForm<TF_Nota_Entrada_DE_PARA_Produtos_V2>([](TF_Nota_Entrada_DE_PARA_Produtos_V2& f) {
            EXPECT_EQ(f.caption(), QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10"));
            f.close();
        });
        d.B_ImportaClick(nullptr);

        d.edt_ChaveAcesso->setText(QStringLiteral(" ") + g1Chave);
        dialogs.expect(informa);
        runner.expectForm<V200>([&](V200& f) {
            // The cast turns the dialog's address into that of its OrigemDeParaXml part, the one
            // the form holds; the two addresses of one object may differ.
            EXPECT_EQ(&f.origem(), static_cast<OrigemDeParaXml*>(&d));
            EXPECT_EQ(f.origem().ChaveDeParaXml(), g1Chave);
            EXPECT_EQ(f.CNPJEmitente, QStringLiteral("04592731000124"));
            EXPECT_EQ(f.codigo_fornecedor, 11102);
            f.close();
        });
        d.B_ImportaClick(nullptr);

        d.edt_ChaveAcesso->setText(v1Chave);
        dialogs.expect(
            QStringLiteral("Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!"));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);

        d.edt_ChaveAcesso->setText(alheiaChave);
        // The message names both keys, the one inside the document first and the one typed second.
        dialogs.expect(QStringLiteral("A chave de acesso do XML (NFe") + kChaveNFe310 +
                       QStringLiteral(") não confere com a Chave de Acesso ") + alheiaChave +
                       QStringLiteral(": o XML guardado não é deste documento."));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);

        // A document naming itself by the key asked for, whose check digit fails.
        d.edt_ChaveAcesso->setText(erradaChave);
        dialogs.expect(QStringLiteral("A chave de acesso ") + erradaChave +
                       QStringLiteral(" tem o dígito verificador inválido (%1; pelo módulo 11 seria %2): não é a chave "
                                      "de um documento autorizado. O documento não foi importado.")
                           .arg(erradaChave.at(43))
                           .arg(kChaveNFe310.at(43)));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
    });
    dialogs.verify();
}

// Copies the published schema refuses of the demo's NF-e 4.00 and 3.10: the
// earlier "Dados XML" refuses each by key naming the element, before any
// window, and stores nothing.
TEST_F(DadosXmlAnteriorTest, NFeByKey_ADocumentTheSchemaRefusesIsRefusedBeforeAnyWindow) {
    importa([&](TF_Dados_XML& d) {
        for (const QString& chave : {kChaveNFe400, kChaveNFe310})
            for (const CopiaForaDoEsquema& c : copiasForaDoEsquema()) {
                const QString texto = c.copia(documentoDemo(chave));
                if (chave == kChaveNFe400) {
                    // Inside a lambda a failed assertion leaves the lambda only; the helper around
                    // it still closes the dialog. For the 4.00 document each case must produce a
                    // text.
                    ASSERT_FALSE(texto.isEmpty()) << c.nome;
                }
                if (texto.isEmpty()) continue; // the version's and the order's cases are the 4.00 document's
                SCOPED_TRACE(std::string(c.nome) + " " + chave.toStdString());
                // Each copy replaces the one before under the same key, so it has to be registered
                // before the click that fetches it.
                gerenciador->documento(chave, texto);
                d.edt_ChaveAcesso->setText(chave);
                recusaCopiaForaDoEsquema(dialogs, c, [&] { d.B_ImportaClick(nullptr); });
            }
    });
    // The error boxes alone would not show whether a mapping form had opened as well.
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IN (:A, :B)"),
                       {{QStringLiteral("A"), kChaveNFe400}, {QStringLiteral("B"), kChaveNFe310}})
                  .toInt(),
              0);
}

// The same cases in a whole CT-e 3.00, by file: refused naming the element
// before any window opens, nothing stored.
TEST_F(DadosXmlAnteriorTest, CTeFile_ADocumentTheSchemaRefusesIsRefusedBeforeAnyWindow) {
    CTeTeste cte;
    // The number below must agree with the one inside this key: digits 26 to 34 after the prefix
    // are 000007731.
    cte.id = QStringLiteral("CTe50260302467183000185570010000077311100077319");
    cte.numero = QStringLiteral("7731");
    // Without the selected company as taker, the refusal could come from the taker's check and not
    // from the schema.
    cte.destinatario = QStringLiteral("<CNPJ>27415863000267</CNPJ>"); // the selected company, the taker
    importa([&](TF_Dados_XML& d) {
        d.RGPTIPO->setItemIndex(1);
        for (const CopiaForaDoEsquema& c : copiasCTeForaDoEsquema()) {
            SCOPED_TRACE(c.nome);
            const QString texto = c.copia(cte.texto());
            // Every CT-e case must apply to this document; unlike the NF-e test above, none may be
            // skipped.
            ASSERT_FALSE(texto.isEmpty());
            // The same file name is used in every round; opening it for writing drops the earlier
            // content.
            d.edt_ChaveAcesso->setText(arquivo(QStringLiteral("cte-esquema.xml"), texto.toUtf8()));
            recusaCopiaForaDoEsquema(dialogs, c, [&] { d.B_ImportaClick(nullptr); });
        }
    });
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
    // The note would be stored under the bare 44 digits, so the three letters "CTe" are cut from
    // the Id.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                       {{QStringLiteral("C"), cte.id.mid(3)}})
                  .toInt(),
              0);
}

// A CT-e file: the taker must be the company; a root without versao (the
// bare CTe, without the authorisation's envelope) opens V2.
TEST_F(DadosXmlAnteriorTest, CTeFile_TakerCheckedAndVersionRouted) {
    const QString cte = documentoDemo(kChaveCTe300);
    const QString informa = QStringLiteral(
        "Por favor, informe a data de entrada e a categoria de entrada da nota para que os itens sejam exibidos!");
    const qsizetype inicio = cte.indexOf(QStringLiteral("<CTe>")), fim = cte.indexOf(QStringLiteral("</CTe>"));
    // Both tags must exist, with something before the first one, or the cut below would copy the
    // wrong stretch.
    ASSERT_TRUE(inicio > 0 && fim > inicio);
    // The 5 is the length of the opening tag and the 6 that of the closing one. With the tags at
    // 100 and 900, 801 characters are taken from 105, up to and including the closing tag. The new
    // opening tag declares the namespace itself.
    const QString semVersao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">") +
                              cte.mid(inicio + 5, fim + 6 - inicio - 5);
    QString outroTomador = cte;
    // In a CT-e, 0 makes the sender the taker and 3 the recipient. The demo's sender is the
    // selected company and its recipient is not, so this one change is enough for a refusal.
    outroTomador.replace(QStringLiteral("<toma>0</toma>"), QStringLiteral("<toma>3</toma>"));
    const QString arquivo300 = arquivo(QStringLiteral("cte300.xml"), cte.toUtf8());
    const QString arquivoSemVersao = arquivo(QStringLiteral("semversao.xml"), semVersao.toUtf8());
    const QString arquivoOutro = arquivo(QStringLiteral("outro.xml"), outroTomador.toUtf8());
    importa([&](TF_Dados_XML& d) {
        d.RGPTIPO->setItemIndex(1);
        // Choosing the CT-e type has to bring up the file button and the new label at once, before
        // anything is typed.
        EXPECT_TRUE(d.b_arquivo->isVisibleTo(&d));
        EXPECT_EQ(d.lblComando->text(), QStringLiteral("Arquivo XML"));

        d.edt_ChaveAcesso->setText(arquivo300.chopped(4)); // typed without its extension
        dialogs.expect(informa);
        runner.expectForm<TF_Nota_Entrada_DE_PARA_Produtos_V3>([](TF_Nota_Entrada_DE_PARA_Produtos_V3& f) {
            EXPECT_EQ(f.CNPJTipoCTe, QStringLiteral("Remetente"));
            f.close();
        });
        d.B_ImportaClick(nullptr);
        // The dialog completes the name and leaves the full one in the editor, which the recording
        // and the clerk then see.
        EXPECT_EQ(d.edt_ChaveAcesso->text(), arquivo300);

        d.edt_ChaveAcesso->setText(arquivoSemVersao);
        dialogs.expect(informa);
        runner.expectForm<TF_Nota_Entrada_DE_PARA_Produtos_V2>(
            [](TF_Nota_Entrada_DE_PARA_Produtos_V2& f) { f.close(); });
        d.B_ImportaClick(nullptr);

        d.edt_ChaveAcesso->setText(arquivoOutro);
        dialogs.expect(QStringLiteral(
            "CNPJ do Tomador (09.273.614/0001-11) não confere com a Empresa selecionada (27.415.863/0002-67)"));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);

        // The name now ends in ".xml.nao", and no such file was written.
        d.edt_ChaveAcesso->setText(arquivo300 + QStringLiteral(".nao"));
        dialogs.expect(QStringLiteral("Arquivo Inexistente !")).type(ui::mtError);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
    });
    dialogs.verify();
    // Files are read from disk: not even the accepted ones may ask the manager for anything.
    EXPECT_EQ(gerenciador->requestCount(), 0);
}

// Two files in the pick-up folder hold the key: the last in name order is
// the one imported, and after the recording it moves to the backup folder
// byte for byte; the other stays.
TEST_F(DadosXmlAnteriorTest, CTeFolder_LastMatchImportedAndMovedWithItsBytes) {
    QByteArray texto = documentoDemo(kChaveCTe300).toUtf8();
    // Windows line ends and the mark in front make these bytes differ from what writing the text
    // out again would give. The import must read them all the same, and the comparison at the end
    // tells a move from a rewrite.
    texto.replace("\n", "\r\n");
    const QByteArray bytes = "\xEF\xBB\xBF" + texto; // as the supplier's program saved it
    const QString coleta = QDir(pasta.path()).filePath(QStringLiteral("coleta"));
    // Neither level of this folder exists yet, so the move has to create both.
    const QString backup = QDir(pasta.path()).filePath(QStringLiteral("importados/2026"));
    // Both names begin with the key. "-cte.xml" sorts before "-procCTe.xml", as "c" comes before
    // "p", so the second is the one to import. The third file lacks the key and must be ignored.
    arquivo(QStringLiteral("coleta/") + kChaveCTe300 + QStringLiteral("-cte.xml"),
            documentoDemo(kChaveCTe300).toUtf8());
    arquivo(QStringLiteral("coleta/") + kChaveCTe300 + QStringLiteral("-procCTe.xml"), bytes);
    arquivo(QStringLiteral("coleta/outro.xml"), "<x/>");
    importa([&](TF_Dados_XML& d) {
        d.RGPTIPO->setItemIndex(1);
        d.RGTipoImportacao->setItemIndex(1);
        EXPECT_EQ(d.lblComando->text(), QStringLiteral("Caminho"));
        EXPECT_TRUE(d.edtCaminhoBackup->isVisibleTo(&d));
        // Two editors with nearly the same name: in folder mode edt_ChaveAcesso holds the folder,
        // while edtChaveAcesso holds the key to look for.
        d.edt_ChaveAcesso->setText(coleta);
        d.edtCaminhoBackup->setText(backup);

        d.edtChaveAcesso->setText(kChaveCTe300.left(43));
        dialogs.expect(QStringLiteral("Informe uma chave válida! Por favor Verifique!"));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        // The right last digit is 3. With 9 the key still has 44 digits, so the search goes ahead
        // and ends with no file found; a wrong check digit is not reported at this point.
        d.edtChaveAcesso->setText(kChaveCTe300.left(43) + u'9');
        dialogs.expect(QStringLiteral("Arquivo xml não encontrado!"));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);

        d.edtChaveAcesso->setText(kChaveCTe300);
        dialogs.expect(QStringLiteral(
            "Por favor, informe a data de entrada e a categoria de entrada da nota para que os itens sejam exibidos!"));
        runner.expectForm<TF_Nota_Entrada_DE_PARA_Produtos_V3>([&](TF_Nota_Entrada_DE_PARA_Produtos_V3& f) {
            // Holds the bare file name; the folder is kept apart from it.
            EXPECT_EQ(d.ArquivoChaveAcesso, kChaveCTe300 + QStringLiteral("-procCTe.xml"));
            // Called by hand because the form is closed without recording. The file must still be
            // in the folder at this moment.
            d.moverXML();
            f.close();
        });
        d.B_ImportaClick(nullptr);
        salvaImagem(d, QStringLiteral("TF_Dados_XML_pasta.png"));
    });
    dialogs.verify();
    QFile movido(QDir(backup).filePath(kChaveCTe300 + QStringLiteral("-procCTe.xml")));
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    EXPECT_EQ(movido.readAll(), bytes);
    // Gone from the folder, so the file was moved and not copied.
    EXPECT_FALSE(QFile::exists(QDir(coleta).filePath(kChaveCTe300 + QStringLiteral("-procCTe.xml"))));
    EXPECT_TRUE(QFile::exists(QDir(coleta).filePath(kChaveCTe300 + QStringLiteral("-cte.xml"))));
}

// A CT-e whose key's check digit fails, by file or by the pick-up folder,
// is refused before either generation's form reads it.
TEST_F(DadosXmlAnteriorTest, CTeFileAndFolder_AKeyWithAWrongCheckDigitIsRefused) {
    const int digito = kChaveCTe300.at(43).digitValue();
    // The demo key ends in 3, so this one ends in 4, and the message must name 4 as found and 3 as
    // worked out.
    const QString errada = kChaveCTe300.left(43) + QString::number((digito + 1) % 10); // check digit wrong on purpose
    const QString recusa = QStringLiteral(
                               "A chave de acesso %1 tem o dígito verificador inválido (%2; pelo módulo 11 seria %3): "
                               "não é a chave de um documento autorizado. O documento não foi importado.")
                               .arg(errada)
                               .arg((digito + 1) % 10)
                               .arg(digito);
    // Replaces the key wherever it stands in the text, so the document agrees with itself and with
    // its file name, and the check digit is what remains to refuse it.
    const QString texto = documentoDemo(kChaveCTe300).replace(kChaveCTe300, errada);
    const QString coleta = QDir(pasta.path()).filePath(QStringLiteral("coleta"));
    arquivo(QStringLiteral("coleta/") + errada + QStringLiteral("-procCTe.xml"), texto.toUtf8());
    // Layout 2.00 belongs to the older form, so with both files the refusal is seen to come before
    // either route is taken.
    QString v200 = texto;
    v200.replace(QStringLiteral("versao=\"3.00\""), QStringLiteral("versao=\"2.00\""));
    const QString arquivo300 = arquivo(QStringLiteral("errada300.xml"), texto.toUtf8());
    const QString arquivo200 = arquivo(QStringLiteral("errada200.xml"), v200.toUtf8());
    importa([&](TF_Dados_XML& d) {
        d.RGPTIPO->setItemIndex(1);
        for (const QString& a : {arquivo300, arquivo200}) {
            SCOPED_TRACE(a.toStdString());
            d.edt_ChaveAcesso->setText(a);
            dialogs.expect(recusa).type(ui::mtWarning);
            EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        }
        d.RGTipoImportacao->setItemIndex(1);
        d.edt_ChaveAcesso->setText(coleta);
        d.edtCaminhoBackup->setText(QDir(pasta.path()).filePath(QStringLiteral("bk")));
        // In folder mode the key is typed correctly for the file: it is found this time, and the
        // refusal comes from its check digit.
        d.edtChaveAcesso->setText(errada);
        dialogs.expect(recusa).type(ui::mtWarning);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
    });
    dialogs.verify();
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :E"),
                       {{QStringLiteral("E"), errada}})
                  .toInt(),
              0);
    // The folder's file stays where it was: nothing was recorded.
    EXPECT_TRUE(QFile::exists(QDir(coleta).filePath(errada + QStringLiteral("-procCTe.xml"))));
}

TEST_F(DadosXmlAnteriorTest, MoverXml_NothingForAnNFeOrACTeFile) {
    const QString origem = arquivo(QStringLiteral("coleta/") + kChaveCTe300 + QStringLiteral(".xml"), "<x/>");
    TF_Dados_XML d;
    // These three are set by hand, as an import from the folder would leave them, so that a move
    // would have all it needs. The file may stay only because of the type and mode chosen.
    d.CaminhoChaveAcesso = QFileInfo(origem).path();
    d.CaminhoChaveAcessoBackup = QDir(pasta.path()).filePath(QStringLiteral("bk"));
    d.ArquivoChaveAcesso = QFileInfo(origem).fileName();
    // The first pair is an NF-e, the second a CT-e read from a single file. CT-e with folder mode,
    // the pair {1, 1}, is the one that moves the file and is left out here.
    for (const auto& [tipo, modo] : {std::pair{0, 0}, std::pair{1, 0}}) {
        d.RGPTIPO->setItemIndex(tipo);
        d.RGTipoImportacao->setItemIndex(modo);
        d.moverXML();
        EXPECT_TRUE(QFile::exists(origem));
    }
}

// The folders persist per user under the dialog's key and come back when the
// clerk switches to folder mode.
TEST_F(DadosXmlAnteriorTest, Registry_FoldersRoundTripThroughTheUserSettings) {
    TF_Dados_XML d;
    // A name never saved reads as empty text and does not fail. The settings path in the test's
    // own folder ensures that no earlier value is found.
    EXPECT_EQ(d.carregarRegistro(QStringLiteral("caminho")), QString());
    d.RGPTIPO->setItemIndex(1);
    d.edt_ChaveAcesso->setText(QStringLiteral("/srv/cte/entrada"));
    // Leaving an editor is what saves it, so the handlers are called here as the form would call
    // them.
    d.edt_ChaveAcessoExit(d.edt_ChaveAcesso);
    d.edtCaminhoBackup->setText(QStringLiteral("/srv/cte/importados"));
    d.edtCaminhoBackupExit(d.edtCaminhoBackup);
    core::UserSettings r;
    ASSERT_TRUE(r.openKey(QStringLiteral("Software\\Quorvane\\preferencias\\NotaEntradaImportacaoXML"), false));
    // In file mode the name left in the edit is completed first.
    EXPECT_EQ(r.readString(QStringLiteral("caminho")), QStringLiteral("/srv/cte/entrada.xml"));
    EXPECT_EQ(r.readString(QStringLiteral("caminhoBackup")), QStringLiteral("/srv/cte/importados"));
    // Saved again without the extension, so that the switch below has a real folder to load.
    d.salvarRegistro(QStringLiteral("/srv/cte/entrada"), QStringLiteral("caminho"));
    d.RGTipoImportacao->setItemIndex(1);
    EXPECT_EQ(d.edt_ChaveAcesso->text(), QStringLiteral("/srv/cte/entrada"));
    EXPECT_EQ(d.edtCaminhoBackup->text(), QStringLiteral("/srv/cte/importados"));
    // Going back to NF-e empties the editor, as a path is no key, and locks the choice between
    // file and folder, which belongs to CT-e.
    d.RGPTIPO->setItemIndex(0);
    EXPECT_TRUE(d.edt_ChaveAcesso->text().isEmpty());
    EXPECT_FALSE(d.RGTipoImportacao->isEnabled());
}

TEST_F(DadosXmlAnteriorTest, DeveloperMode_CtrlShiftMTogglesTheCaption) {
    TF_Dados_XML d;
    QKeyEvent liga(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    // Sent straight to the dialog and handled before the call returns, so the dialog need not be
    // shown and the result can be read on the next line.
    QCoreApplication::sendEvent(&d, &liga);
    EXPECT_TRUE(d.vAtivaModoDesenvolvedor);
    EXPECT_EQ(d.caption(), QStringLiteral("Dados XML - Modo Desenvolvedor Ativado"));
    QKeyEvent soCtrl(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier);
    QCoreApplication::sendEvent(&d, &soCtrl);
    // Ctrl+M without Shift must leave the mode as it was.
    EXPECT_TRUE(d.vAtivaModoDesenvolvedor);
    // The same combination again switches the mode off, and the caption loses its addition.
    QCoreApplication::sendEvent(&d, &liga);
    EXPECT_EQ(d.caption(), QStringLiteral("Dados XML"));
}

} // namespace

} // namespace zelta::test
