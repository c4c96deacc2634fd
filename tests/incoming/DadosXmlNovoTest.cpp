// "Dados XML" of the current family: the manager's replies, the routing of a
// layout to its mapping window, the checks before that window shows, the
// pick-up folder and the clerk's folders.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "incoming/list/U_Dados_XML_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CheckDigit.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "server/autoridade/GerenciadorXmlDouble.h"
#include "tests/support/DocumentoFornecedorTeste.h"
#include "tests/uisupport/Artefatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using V3 = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
using G = GeracaoDeParaXml;

QString chaveDe(const QString& xml) {
    return QRegularExpression(QStringLiteral("Id=\"(?:NFe|CTe)([0-9]{44})\"")).match(xml).captured(1);
}

const QString kCnpjOutraEmpresa = QStringLiteral("27415863000267");

class DadosXmlNovo : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        gerenciador = std::make_unique<netdoubles::GerenciadorXmlDouble>(QStringLiteral("xml"), QStringLiteral("demo"));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = :P, XML_GRUPO = "
                               "'Pantanal', XML_USUARIO = 'xml', XML_SENHA = 'demo', EDOC_DELIMITADOR = '|', "
                               "IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 10"),
                {{QStringLiteral("P"), gerenciador->port()}});
        settingsAnterior_ = qgetenv("ZELTA_USER_SETTINGS");
        qputenv("ZELTA_USER_SETTINGS", QDir(pasta.path()).filePath(QStringLiteral("user.ini")).toLocal8Bit());
        ItemNFe sal;
        sal.codigo = QStringLiteral("SG25");
        sal.descricao = QStringLiteral("SAL GROSSO");
        sal.unidade = QStringLiteral("SC");
        sal.quantidade = QStringLiteral("3.0000");
        sal.valor = QStringLiteral("1234.56");
        nfe = nfeImportacao({sal}, QStringLiteral("1234.56"));
        chave = chaveDe(nfe);
    }
    void TearDown() override {
        if (settingsAnterior_.isEmpty()) qunsetenv("ZELTA_USER_SETTINGS");
        else qputenv("ZELTA_USER_SETTINGS", settingsAnterior_);
        ImportacaoXmlTeste::TearDown();
        gerenciador.reset();
    }
    // The window of company 10 prepared as ImportaXML does, with `acao` run
    // while it shows modally.
    void abre(const std::function<void(TF_Dados_XML_Novo&)>& acao) {
        TF_Dados_XML_Novo d;
        runner.expectForm<TF_Dados_XML_Novo>([&](TF_Dados_XML_Novo& f) {
            acao(f);
            f.close();
        });
        d.ImportaXML(nullptr, 10);
        runner.verify();
    }
    // The NF-e the manager holds for `chave` is imported; the V3 window shows
    // and is closed at once. False when it did not show.
    bool importaNFe(TF_Dados_XML_Novo& d, const QString& k) {
        bool mostrou = false;
        runner.expectForm<V3>([&](V3& m) {
            mostrou = true;
            fornecedor = m.codigo_fornecedor;
            m.close();
        });
        d.edt_ChaveAcesso->setText(k);
        d.B_ImportaClick(nullptr);
        return mostrou;
    }
    // A file of the test's folder (its folders made) holding `bytes`.
    QString arquivo(const QString& nome, const QByteArray& bytes) {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QDir().mkpath(QFileInfo(caminho).path());
        core::writeFileWhole(caminho, bytes);
        return caminho;
    }

    std::unique_ptr<netdoubles::GerenciadorXmlDouble> gerenciador;
    QTemporaryDir pasta;
    QByteArray settingsAnterior_;
    QString nfe, chave;
    double fornecedor = 0;
};

// The NF-e by its key: one GET with the key, group and company digits, each
// URL-encoded, with the three headers and the installation's login; the
// manager's "|" are dropped and the 4.00 window shows with the supplier.
// The dialog says which company the documents are booked into: the one the
// list handed it, by code and name, whichever company came before.
TEST_F(DadosXmlNovo, Opening_NamesTheCompanyTheImportBooksInto) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Frigorífico Pantanal Carnes Ltda' "
                           "WHERE CODIGO_EMPRESA = 10"));
    abre([](TF_Dados_XML_Novo& d) {
        EXPECT_EQ(d.lblEmpresa->text(), QStringLiteral("Empresa (10) Frigorífico Pantanal Carnes Ltda"));
        EXPECT_TRUE(d.lblEmpresa->isVisibleTo(&d));
    });
}

TEST_F(DadosXmlNovo, NFeByKey_RequestsTheManagerAndShowsTheFourHundredWindow) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET XML_GRUPO = 'Pantanal & Cia' WHERE CODIGO_EMPRESA = 10"));
    gerenciador->documento(chave, QStringLiteral("|") + nfe + QStringLiteral("|"));
    abre([&](TF_Dados_XML_Novo& d) {
        EXPECT_EQ(d.ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(gerenciador->port()));
        EXPECT_TRUE(importaNFe(d, QStringLiteral(" ") + chave + QStringLiteral(" ")));
        EXPECT_EQ(d.CNPJDestinatario(), QStringLiteral("27415863000186"));
    });
    dialogs.verify();
    EXPECT_EQ(fornecedor, 11101);
    ASSERT_EQ(gerenciador->requestCount(), 1);
    const netdoubles::RecordedRequest r = gerenciador->requests().first();
    EXPECT_EQ(r.path, QStringLiteral("/ManagerAPIWeb/nfe/xml"));
    EXPECT_EQ(r.query, (netdoubles::Pairs{{QStringLiteral("ChaveNota"), chave},
                                          {QStringLiteral("encode"), QStringLiteral("true")},
                                          {QStringLiteral("grupo"), QStringLiteral("Pantanal & Cia")},
                                          {QStringLiteral("cnpj"), QStringLiteral("27415863000186")}}));
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "27415863000186");
    EXPECT_EQ(r.header("Authorization"), "Basic " + QByteArray("xml:demo").toBase64());
}

// Only 44 digits reach the manager: 43, 45, or a key carrying other query
// fields, are refused before any request (for an NF-e and a folder's CT-e).
TEST_F(DadosXmlNovo, Keys_FortyThreeAndFortyFiveDigitsAreRefused) {
    abre([&](TF_Dados_XML_Novo& d) {
        for (const QString& k : {chave.left(43), chave + u'7', chave.left(30) + QStringLiteral("&cnpj=1")}) {
            SCOPED_TRACE(k.toStdString());
            d.edt_ChaveAcesso->setText(k);
            dialogs.expect(QStringLiteral("Informe uma chave válida! Por favor Verifique!")).type(ui::mtWarning);
            EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        }
        d.RGPTIPO->setItemIndex(1);
        d.RGTipoImportacao->setItemIndex(1);
        d.edt_ChaveAcesso->setText(pasta.path());
        d.edtCaminhoBackup->setText(QDir(pasta.path()).filePath(QStringLiteral("bk")));
        for (const QString& k : {chave.left(43), chave + u'7'}) {
            d.edtChaveAcesso->setText(k);
            dialogs.expect(QStringLiteral("Informe uma chave válida! Por favor Verifique!")).type(ui::mtWarning);
            EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        }
    });
    dialogs.verify();
    EXPECT_EQ(gerenciador->requestCount(), 0);
}

// What the manager answers when it fails, as the clerk reads it: the
// not-found guidance (in any letter case) then the import's error box; any
// other exception loses its first two fields; an unknown layout is refused.
TEST_F(DadosXmlNovo, Retrieval_ManagerRepliesAndTheirMessages) {
    const QString guia = dadosxml::MensagemNotaNaoEncontrada();
    const struct {
        const char* resposta;
        const char* delimitador;
        bool guia;
        const char* erro; // the error box's text; empty: the version warning
    } casos[] = {
        {"EXCEPTION|EspdManNFeHandleNotFoundException|Nota fiscal não encontrada", "|", true, nullptr},
        {"exception;espdmannfehandlenotfoundexception;x", ";", true, nullptr},
        {"EXCEPTION;EspdManBancoException;Tabela bloqueada;tente depois", ";", false, "Tabela bloqueada;tente depois"},
        // "|" is dropped first: with it as delimiter, the whole reply is the message.
        {"EXCEPTION|EspdManBancoException|Tabela bloqueada", "|", false, "EXCEPTIONEspdManBancoExceptionTabela bloqueada"},
        {"<nfeProc versao=\"1.10\"/>", "|", false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_DELIMITADOR = :D WHERE CODIGO_EMPRESA = 10"),
                {{QStringLiteral("D"), QString::fromLatin1(c.delimitador)}});
        gerenciador->documento(chave, QString::fromUtf8(c.resposta));
        abre([&](TF_Dados_XML_Novo& d) {
            d.edt_ChaveAcesso->setText(chave);
            if (c.guia) {
                dialogs.expect(guia).type(ui::mtWarning);
                dialogs.expect(guia);
                EXPECT_THROW(d.B_ImportaClick(nullptr), Exception);
            } else if (QByteArray(c.erro).isEmpty()) {
                dialogs
                    .expect(QStringLiteral(
                        "Versão de XML não suportada! Apenas permitida versão 2.00, 3.10 e 4.00 do layout da NFe!"))
                    .type(ui::mtWarning);
                EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
            } else {
                dialogs.expect(QString::fromUtf8(c.erro));
                EXPECT_THROW(d.B_ImportaClick(nullptr), Exception);
            }
            dialogs.verify();
        });
        if (c.erro && *c.erro) {
            EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Erro ao importar XML"));
        }
    }
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
}

// The manager's document must be an NF-e in its namespace naming itself by the
// key asked for: a foreign namespace, an Id that is no key, another
// document's key and a key whose check digit fails are each refused before
// any window reads it.
TEST_F(DadosXmlNovo, Retrieval_ADocumentNotOfTheKeyOrNamespaceIsRefused) {
    const QString outra = chave.left(25) + QStringLiteral("999999999") + chave.mid(34);
    const QString naoConfere = QStringLiteral(") não confere com a Chave de Acesso ") + chave +
                               QStringLiteral(": o XML guardado não é deste documento.");
    const struct {
        const char* nome;
        QString de, para, recusa;
    } casos[] = {
        {"foreign namespace", QStringLiteral("http://www.portalfiscal.inf.br/nfe"), QStringLiteral("http://example.com/nfe"),
         QStringLiteral("O XML da chave ") + chave + QStringLiteral(" não é de uma NF-e nem de um CT-e (elemento <")},
        {"Id not a key", QStringLiteral("Id=\"NFe") + chave, QStringLiteral("Id=\"NFeTest"),
         QStringLiteral("A chave de acesso do XML (NFeTest") + naoConfere},
        {"key of another document", QStringLiteral("Id=\"NFe") + chave, QStringLiteral("Id=\"NFe") + outra,
         QStringLiteral("A chave de acesso do XML (NFe") + outra + naoConfere},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QString texto = nfe;
        ASSERT_TRUE(texto.contains(c.de));
        texto.replace(c.de, c.para);
        gerenciador->documento(chave, texto);
        abre([&](TF_Dados_XML_Novo& d) {
            d.edt_ChaveAcesso->setText(chave);
            dialogs.expectMatch(QStringLiteral("^") + QRegularExpression::escape(c.recusa)).type(ui::mtWarning);
            EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
            dialogs.verify();
        });
    }
    // The key asked for, and the document's own, with a check digit the authority never gives.
    const int digito = chave.at(43).digitValue();
    const QString errada = chave.left(43) + QString::number((digito + 1) % 10);
    QString texto = nfe;
    texto.replace(QStringLiteral("Id=\"NFe") + chave, QStringLiteral("Id=\"NFe") + errada);
    gerenciador->documento(errada, texto);
    abre([&](TF_Dados_XML_Novo& d) {
        d.edt_ChaveAcesso->setText(errada);
        dialogs
            .expect(
                QStringLiteral("A chave de acesso %1 tem o dígito verificador inválido (%2; pelo módulo 11 seria %3): "
                               "não é a chave de um documento autorizado. O documento não foi importado.")
                    .arg(errada)
                    .arg((digito + 1) % 10)
                    .arg(digito))
            .type(ui::mtWarning);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        dialogs.verify();
    });
    // A key of the right digit made of another issuer's CNPJ, the document's Id the same.
    const QString chave43 = chave.left(6) + QStringLiteral("11222333000181") + chave.mid(20, 23);
    const QString deOutro = chave43 + QString::number(core::digitoModulo11(chave43));
    texto = nfe;
    texto.replace(QStringLiteral("Id=\"NFe") + chave, QStringLiteral("Id=\"NFe") + deOutro);
    gerenciador->documento(deOutro, texto);
    abre([&](TF_Dados_XML_Novo& d) {
        d.edt_ChaveAcesso->setText(deOutro);
        dialogs
            .expectMatch(QStringLiteral("^") +
                         QRegularExpression::escape(QStringLiteral("A chave de acesso ") + deOutro +
                                                    QStringLiteral(" não confere com o documento: o CNPJ/CPF do "
                                                                   "emitente é 11222333000181 na chave e ")))
            .type(ui::mtWarning);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        dialogs.verify();
    });
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
    EXPECT_EQ(db.value(QStringLiteral(
                           "SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IN (:C, :E, :O)"),
                       {{QStringLiteral("C"), chave}, {QStringLiteral("E"), errada}, {QStringLiteral("O"), deOutro}})
                  .toInt(),
              0);
}

// Copies the published schema refuses, of the NF-e 4.00 and of an NF-e 3.10
// under the same key: "Dados XML" refuses each naming the element before any
// version's window opens, and stores nothing.
TEST_F(DadosXmlNovo, Retrieval_ADocumentTheSchemaRefusesIsRefusedBeforeAnyWindow) {
    NFeTeste n310;
    n310.versao = QStringLiteral("3.10");
    n310.chave = chave;
    n310.numero = QStringLiteral("48215");
    n310.dets = ItemNFeTeste::de(QStringLiteral("SG25"), QStringLiteral("SAL GROSSO"), QStringLiteral("SC"),
                                 QStringLiteral("3.0000"), QStringLiteral("411.52"), QStringLiteral("1234.56"))
                    .det(n310.versao, 1);
    n310.total = totaisNFe(n310.versao, {{QStringLiteral("vProd"), QStringLiteral("1234.56")},
                                         {QStringLiteral("vNF"), QStringLiteral("1234.56")}});
    for (const QString& documento : {nfe, n310.texto()})
        for (const CopiaForaDoEsquema& c : copiasForaDoEsquema()) {
            const QString texto = c.copia(documento);
            if (documento == nfe) {
                ASSERT_FALSE(texto.isEmpty()) << c.nome;
            }
            if (texto.isEmpty()) continue; // the version's and the order's cases are the 4.00 document's
            SCOPED_TRACE(c.nome);
            gerenciador->documento(chave, texto);
            abre([&](TF_Dados_XML_Novo& d) {
                d.edt_ChaveAcesso->setText(chave);
                recusaCopiaForaDoEsquema(dialogs, c, [&] { d.B_ImportaClick(nullptr); });
            });
        }
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                       {{QStringLiteral("C"), chave}})
                  .toInt(),
              0);
}

// The same cases in a whole CT-e 3.00, by file: refused naming the element
// before any window opens, nothing stored.
TEST_F(DadosXmlNovo, CTeFile_ADocumentTheSchemaRefusesIsRefusedBeforeAnyWindow) {
    CTeTeste cte;
    cte.id = QStringLiteral("CTe50260302467183000185570010000077311100077319");
    cte.numero = QStringLiteral("7731");
    for (const CopiaForaDoEsquema& c : copiasCTeForaDoEsquema()) {
        SCOPED_TRACE(c.nome);
        const QString texto = c.copia(cte.texto());
        ASSERT_FALSE(texto.isEmpty());
        const QString caminho = arquivo(QStringLiteral("cte-esquema.xml"), texto.toUtf8());
        abre([&](TF_Dados_XML_Novo& d) {
            d.RGPTIPO->setItemIndex(1);
            d.edt_ChaveAcesso->setText(caminho);
            recusaCopiaForaDoEsquema(dialogs, c, [&] { d.B_ImportaClick(nullptr); });
        });
    }
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                       {{QStringLiteral("C"), cte.id.mid(3)}})
                  .toInt(),
              0);
}

// The layout picks the window: 3.10 and 4.00 in one text is 4.00; 3.10 alone
// goes to the second generation, 2.00 (whatever else) to the first, and a
// generation without a window says so.
TEST_F(DadosXmlNovo, Routing_VersionsGoToTheirGeneration) {
    QString doisLayouts = nfe;
    doisLayouts.replace(QStringLiteral("<ide>"), QStringLiteral("<ide><!-- versao=\"3.10\" -->"));
    gerenciador->documento(chave, doisLayouts);
    abre([&](TF_Dados_XML_Novo& d) { EXPECT_TRUE(importaNFe(d, chave)); });

    QList<G> criadas;
    auto registra = [&](G g) {
        return RegistraDeParaXml(g, [&criadas, g](OrigemDeParaXml& o, QWidget*) -> std::unique_ptr<JanelaDeParaXml> {
            struct JanelaFalsa final : JanelaDeParaXml {
                explicit JanelaFalsa(OrigemDeParaXml& o) : origem(o) {}
                void ExecutaWS() override { origem.setCNPJDestinatario(QStringLiteral("27415863000186")); }
                QString CNPJEmitente() const override { return QStringLiteral("03154872000100"); }
                void setCodigoFornecedor(double c) override { codigo = c; }
                void Mostra() override { EXPECT_EQ(codigo, 11101); }
                QWidget* Janela() override { return nullptr; }
                OrigemDeParaXml& origem;
                double codigo = 0;
            };
            criadas << g;
            EXPECT_EQ(o.EspecieDeParaXml(), QStringLiteral("NFE"));
            return std::make_unique<JanelaFalsa>(o);
        });
    };
    const FabricaDeParaXml v2 = registra(G::NFe310CTe200);
    const FabricaDeParaXml v1 = registra(G::NFe200CTe104);
    QString v310 = nfe, v200 = nfe;
    v310.replace(QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"3.10\""));
    v200.replace(QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"),
                 QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\">"));
    abre([&](TF_Dados_XML_Novo& d) {
        for (const QString& texto : {v310, v200}) {
            gerenciador->documento(chave, texto);
            d.edt_ChaveAcesso->setText(chave);
            d.B_ImportaClick(nullptr);
        }
        EXPECT_EQ(d.ChaveDeParaXml(), chave);
        // Without a window of its generation the 2.00 is not imported.
        RegistraDeParaXml(G::NFe200CTe104, {});
        dialogs.expectMatch(QStringLiteral("^A importação deste layout \\(NF-e 2.00 / CT-e 1.04\\) ainda não está "
                                           "disponível"))
            .type(ui::mtWarning);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
    });
    RegistraDeParaXml(G::NFe310CTe200, v2);
    RegistraDeParaXml(G::NFe200CTe104, v1);
    dialogs.verify();
    EXPECT_EQ(criadas, (QList<G>{G::NFe310CTe200, G::NFe200CTe104}));
}

// "Dados XML" to the 4.00 window: a document without its issuer's signature
// is asked about at the save, before anything is written; "Não" leaves the
// window open and nothing booked, and the same save asks again; "Sim" books
// it with the confirmation in its history.
TEST_F(DadosXmlNovo, NFeByKey_AnUnsignedDocumentIsBookedOnlyOnTheClerksRecordedWord) {
    preparaGravacao();
    const QString texto = nfeImportacao(
        {itemSal(QStringLiteral("SR01"), QStringLiteral("10"), QStringLiteral("123.47"))}, QStringLiteral("123.47"));
    const QString k = chaveDe(texto);
    gerenciador->documento(k, texto);
    const QString pergunta = kPerguntaSemAssinatura + QStringLiteral(".*Deseja importá-lo assim mesmo\\?");
    double sequencia = 0;
    abre([&](TF_Dados_XML_Novo& d) {
        runner.expectForm<V3>([&](V3& m) {
            categoria(m, 1101);
            dialogs.expectMatch(pergunta, ui::mrNo).type(ui::mtConfirmation);
            EXPECT_THROW(m.B_GravaClick(nullptr), Abort);
            EXPECT_EQ(
                db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :C"),
                         {{QStringLiteral("C"), k}})
                    .toInt(),
                0);
            dialogs.expectMatch(pergunta, ui::mrYes).type(ui::mtConfirmation);
            grava(m);
            sequencia = m.SequenciaNotaGravada;
            m.close();
        });
        d.edt_ChaveAcesso->setText(k);
        d.B_ImportaClick(nullptr);
    });
    dialogs.verify();
    ASSERT_GT(sequencia, 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_HISTORICO WHERE "
                                      "SEQUENCIAL_NOTA_ENTRADA = :N AND USUARIO = USER"),
                       {{QStringLiteral("N"), sequencia}})
                  .toInt(),
              1);
}

// In production the recipient must be the company; in homologation (2) the
// authority's test recipient is let through.
TEST_F(DadosXmlNovo, Recipient_ComparedOnlyInProduction) {
    QString outra = nfe;
    outra.replace(QStringLiteral("<CNPJ>27415863000186</CNPJ>"), QStringLiteral("<CNPJ>") + kCnpjOutraEmpresa +
                                                                     QStringLiteral("</CNPJ>"));
    gerenciador->documento(chave, outra);
    abre([&](TF_Dados_XML_Novo& d) {
        d.edt_ChaveAcesso->setText(chave);
        dialogs.expect(QStringLiteral("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        dialogs.verify();
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Erro"));
    });
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2 WHERE CODIGO_EMPRESA = 10"));
    abre([&](TF_Dados_XML_Novo& d) {
        EXPECT_EQ(d.IdentificacaoAmbiente(), QStringLiteral("2"));
        EXPECT_TRUE(importaNFe(d, chave));
        EXPECT_EQ(d.CNPJDestinatario(), kCnpjOutraEmpresa);
    });
    dialogs.verify();
}

// A key an incoming invoice of the company has, and an issuer who is no
// supplier, stop the import before the window shows.
TEST_F(DadosXmlNovo, Refusals_DuplicateKeyAndUnregisteredSupplier) {
    gerenciador->documento(chave, nfe);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = :C, DATA_ENTRADA = DATE '2026-12-18' "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM "
                           "ZELTA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 10)"),
            {{QStringLiteral("C"), chave}});
    const QString numero = db.value(QStringLiteral("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                                                   "CHAVE_ACESSO_NFE = :C"),
                                    {{QStringLiteral("C"), chave}})
                               .toString();
    abre([&](TF_Dados_XML_Novo& d) {
        d.edt_ChaveAcesso->setText(chave);
        dialogs
            .expect(QStringLiteral("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
                                   "Documento: ") +
                    numero + QStringLiteral("\rData de Entrada: 18/12/2026"))
            .type(ui::mtError);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        dialogs.verify();

        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL WHERE CHAVE_ACESSO_NFE = :C"),
                {{QStringLiteral("C"), chave}});
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '11111111000191' WHERE ID_ENTIDADE = 11301"));
        dialogs.expect(QStringLiteral("Fornecedor não cadastrado"));
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Importação XML"));
    });
    dialogs.verify();
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
}

// Developer mode (Ctrl+Shift+M) reads the NF-e from a local file named in
// the edit; the manager is not asked.
TEST_F(DadosXmlNovo, DeveloperMode_NFeFromALocalFile) {
    const QString caminho = arquivo(QStringLiteral("dev/nota"), QByteArray());
    arquivo(QStringLiteral("dev/nota.xml"), nfe.toUtf8());
    abre([&](TF_Dados_XML_Novo& d) {
        QKeyEvent m(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(&d, &m);
        EXPECT_TRUE(d.vAtivaModoDesenvolvedor);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dados XML - Modo Desenvolvedor Ativado"));
        EXPECT_TRUE(importaNFe(d, caminho));
        // The document's own key is what the mapping window and the duplicate check see.
        EXPECT_EQ(d.ChaveDeParaXml(), chave);
        QCoreApplication::sendEvent(&d, &m);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dados XML"));
    });
    dialogs.verify();
    EXPECT_EQ(gerenciador->requestCount(), 0);
}

// The folder import: the CT-e whose name holds the key goes to the 4.00
// window; after the save moverXML puts it in the backup folder, replacing a
// file of that name there, and takes it out of the pick-up folder.
TEST_F(DadosXmlNovo, CTeFolder_ImportedThenMovedOverAnOlderBackup) {
    const QString cte = cteImportacao(QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig><vLiq>1000.00</vLiq></fat>"));
    const QString chaveCte = chaveDe(cte);
    const QString nome = chaveCte + QStringLiteral("-procCTe.xml");
    const QString coleta = QDir(pasta.path()).filePath(QStringLiteral("coleta"));
    const QString backup = QDir(pasta.path()).filePath(QStringLiteral("importados"));
    arquivo(QStringLiteral("coleta/") + nome, cte.toUtf8());
    arquivo(QStringLiteral("importados/") + nome, "<antigo/>");
    abre([&](TF_Dados_XML_Novo& d) {
        d.RGPTIPO->setItemIndex(1);
        d.RGTipoImportacao->setItemIndex(1);
        EXPECT_EQ(d.lblComando->text(), QStringLiteral("Caminho"));
        d.edt_ChaveAcesso->setText(coleta);
        d.edtCaminhoBackup->setText(backup);
        d.edtChaveAcesso->setText(chaveCte.left(40) + QStringLiteral("0000"));
        dialogs.expect(QStringLiteral("Arquivo xml não encontrado!")).type(ui::mtWarning);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        d.edtChaveAcesso->setText(chaveCte);
        bool mostrou = false;
        runner.expectForm<V3>([&](V3& m) {
            mostrou = true;
            EXPECT_EQ(m.nEspecie, QStringLiteral("CTE"));
            EXPECT_EQ(m.nChaveAcesso, chaveCte);
            // The save's last step.
            F_Dados_XML_Novo->moverXML();
            m.close();
        });
        d.B_ImportaClick(nullptr);
        EXPECT_TRUE(mostrou);
        salvaArtefato(d, QStringLiteral("TF_Dados_XML_Novo_pasta.png"));
    });
    dialogs.verify();
    QFile movido(QDir(backup).filePath(nome));
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    EXPECT_EQ(movido.readAll(), cte.toUtf8());
    EXPECT_FALSE(QFile::exists(QDir(coleta).filePath(nome)));
}

// A CT-e chosen as a file has no key typed: the mapping window of either
// generation takes it from the document's Id before it shows, so what is
// read afterwards (the closing, the DANFE) knows the document.
TEST_F(DadosXmlNovo, CTeFile_TheMappingWindowKnowsTheKeyOfTheDocument) {
    const QString cte = cteImportacao(QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig><vLiq>1000.00</vLiq></fat>"));
    const QString chaveCte = chaveDe(cte);
    ASSERT_EQ(chaveCte.size(), 44);
    const struct {
        const char* versao;
        bool segundaGeracao;
    } casos[] = {{"3.00", false}, {"2.00", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.versao);
        const QString texto = QString(cte).replace(QStringLiteral("versao=\"3.00\""),
                                                   QStringLiteral("versao=\"%1\"").arg(QLatin1String(caso.versao)));
        const QString caminho = arquivo(QStringLiteral("cte-%1.xml").arg(QLatin1String(caso.versao)), texto.toUtf8());
        abre([&](TF_Dados_XML_Novo& d) {
            d.RGPTIPO->setItemIndex(1);
            d.edt_ChaveAcesso->setText(caminho);
            QString lida = QStringLiteral("(não mostrou)");
            bool segunda = false;
            runner.expectForm<V3>([&](V3& m) {
                lida = m.nChaveAcesso;
                segunda = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo*>(&m) != nullptr;
                m.close();
            });
            d.B_ImportaClick(nullptr);
            EXPECT_EQ(lida, chaveCte);
            EXPECT_EQ(segunda, caso.segundaGeracao);
        });
    }
    dialogs.verify();
}

// A CT-e file that is missing, or one that is not XML, stops with its own message.
TEST_F(DadosXmlNovo, CTeFile_MissingAndUnreadable) {
    const QString ruim = arquivo(QStringLiteral("ruim.xml"), "<cteProc versao=\"3.00\"><sem fim>");
    abre([&](TF_Dados_XML_Novo& d) {
        d.RGPTIPO->setItemIndex(1);
        EXPECT_EQ(d.lblComando->text(), QStringLiteral("Arquivo XML"));
        d.edt_ChaveAcesso->setText(QDir(pasta.path()).filePath(QStringLiteral("nenhum")));
        dialogs.expect(QStringLiteral("Arquivo Inexistente !")).type(ui::mtError);
        EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
        EXPECT_TRUE(d.edt_ChaveAcesso->text().endsWith(QStringLiteral("nenhum.xml")));
        d.edt_ChaveAcesso->setText(ruim);
        dialogs.expectMatch(QStringLiteral("."));
        EXPECT_THROW(d.B_ImportaClick(nullptr), std::exception);
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Erro ao Recuperar XML do Cte! "));
    });
    dialogs.verify();
}

// A CT-e by file or by the pick-up folder passes the checks of every road
// before any window reads it: a key whose check digit fails, an Id that is
// no key, a folder file that is another key's and an NF-e taken for a CT-e
// are each refused with their reason.
TEST_F(DadosXmlNovo, CTeFileAndFolder_ADocumentNotOfAnAuthorisedKeyIsRefused) {
    const QString cte =
        cteImportacao(QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig><vLiq>1000.00</vLiq></fat>"));
    const QString certa = chaveDe(cte);
    const int digito = certa.at(43).digitValue();
    const QString errada = certa.left(43) + QString::number((digito + 1) % 10); // check digit wrong on purpose
    const QString digitoErrado =
        QStringLiteral(
            "A chave de acesso %1 tem o dígito verificador inválido (%2; pelo módulo 11 seria %3): "
            "não é a chave de um documento autorizado. O documento não foi importado.")
            .arg(errada)
            .arg((digito + 1) % 10)
            .arg(digito);
    const QString comErrada = QString(cte).replace(certa, errada);
    const struct {
        const char* nome;
        QString texto;
        bool pasta;
        QString recusa; // a regular expression
    } casos[] = {
        {"file, wrong check digit", comErrada, false, QRegularExpression::escape(digitoErrado)},
        {"folder, wrong check digit", comErrada, true, QRegularExpression::escape(digitoErrado)},
        {"file, Id not a key", QString(cte).replace(QStringLiteral("Id=\"CTe") + certa, QStringLiteral("Id=\"CTeTest")),
         false, QStringLiteral("^A chave de acesso do XML \\(CTeTest\\) não confere")},
        {"folder, another key's document", cte, true,
         QStringLiteral("^A chave de acesso do XML \\(CTe") + certa +
             QStringLiteral("\\) não confere com a Chave de Acesso ") + errada},
        {"file, an NF-e", nfe, false, QStringLiteral(" não é de um CT-e\\.$")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        abre([&](TF_Dados_XML_Novo& d) {
            d.RGPTIPO->setItemIndex(1);
            if (c.pasta) {
                const QString coleta =
                    QDir(pasta.path()).filePath(QStringLiteral("coleta-") + QString::fromLatin1(c.nome));
                arquivo(QDir(coleta).filePath(errada + QStringLiteral("-procCTe.xml")), c.texto.toUtf8());
                d.RGTipoImportacao->setItemIndex(1);
                d.edt_ChaveAcesso->setText(coleta);
                d.edtCaminhoBackup->setText(QDir(pasta.path()).filePath(QStringLiteral("bk")));
                d.edtChaveAcesso->setText(errada);
            } else {
                d.edt_ChaveAcesso->setText(arquivo(QStringLiteral("cte.xml"), c.texto.toUtf8()));
            }
            dialogs.expectMatch(c.recusa).type(ui::mtWarning);
            EXPECT_THROW(d.B_ImportaClick(nullptr), Abort);
            dialogs.verify();
        });
    }
    EXPECT_TRUE(runner.shown().filter(QStringLiteral("DE_PARA")).isEmpty());
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE IN (:C, :E)"),
                       {{QStringLiteral("C"), certa}, {QStringLiteral("E"), errada}})
                  .toInt(),
              0);
}

// The folders are kept per user under the window's key and come back the
// next time the clerk picks folder mode.
TEST_F(DadosXmlNovo, Preferences_FoldersKeptForTheNextImport) {
    const QString coleta = QDir(pasta.path()).filePath(QStringLiteral("coleta"));
    const QString backup = QDir(pasta.path()).filePath(QStringLiteral("bk"));
    abre([&](TF_Dados_XML_Novo& d) {
        d.RGPTIPO->setItemIndex(1);
        d.RGTipoImportacao->setItemIndex(1);
        EXPECT_EQ(d.edt_ChaveAcesso->text(), QString());
        d.edt_ChaveAcesso->setText(coleta);
        d.edt_ChaveAcessoExit(nullptr);
        d.edtCaminhoBackup->setText(backup);
        d.edtCaminhoBackupExit(nullptr);
        // Back to an NF-e: nothing is written for it.
        d.RGPTIPO->setItemIndex(0);
        d.edt_ChaveAcesso->setText(chave);
        d.edt_ChaveAcessoExit(nullptr);
    });
    core::UserSettings r;
    ASSERT_TRUE(r.openKey(QString::fromLatin1(dadosxml::kChaveRegistro), false));
    EXPECT_EQ(r.readString(QStringLiteral("caminho")), coleta);
    EXPECT_EQ(r.readString(QStringLiteral("caminhoBackup")), backup);
    abre([&](TF_Dados_XML_Novo& d) {
        d.RGPTIPO->setItemIndex(1);
        d.RGTipoImportacao->setItemIndex(1);
        EXPECT_EQ(d.edt_ChaveAcesso->text(), coleta);
        EXPECT_EQ(d.edtCaminhoBackup->text(), backup);
        EXPECT_TRUE(d.edtChaveAcesso->text().isEmpty());
    });
}

// The demo's pick-up folder: its CT-e 2.00 (by its key) and its NF-e 3.10 (in
// developer mode, by the file's name) go to the second generation, which
// reads them through this window; the NF-e's issuer is the demo's packaging
// supplier and its recipient the company.
TEST_F(DadosXmlNovo, DemoFolder_CTeTwoHundredAndNFeThreeTenGoToTheSecondGeneration) {
    const QString demo = QStringLiteral(ZELTA_DEMO_DIR "/dados_xml");
    const QString chaveCte = QStringLiteral("50261202467183000185570010000091201109120111");
    const QString chaveNfe = QStringLiteral("50261204592731000124550020000077331177330108");
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = '04592731000124' WHERE ID_ENTIDADE = 11302"));
    struct Lido {
        QString especie, chave, emitente;
        double fornecedor = 0;
    };
    QList<Lido> lidos;
    struct JanelaLida final : JanelaDeParaXml {
        JanelaLida(OrigemDeParaXml& o, QList<Lido>& l) : origem(o), lidos(l) {}
        QString parte(const char* grupo) const {
            return QRegularExpression(QStringLiteral("<%1><CNPJ>([0-9]+)</CNPJ>").arg(QString::fromLatin1(grupo)))
                .match(origem.TextoDeParaXml())
                .captured(1);
        }
        void ExecutaWS() override {
            lido = {origem.EspecieDeParaXml(), origem.ChaveDeParaXml(), parte("emit"), 0};
            origem.setCNPJDestinatario(parte("dest"));
        }
        QString CNPJEmitente() const override { return lido.emitente; }
        void setCodigoFornecedor(double c) override { lido.fornecedor = c; }
        void Mostra() override { lidos << lido; }
        QWidget* Janela() override { return nullptr; }
        OrigemDeParaXml& origem;
        QList<Lido>& lidos;
        Lido lido;
    };
    const FabricaDeParaXml anterior =
        RegistraDeParaXml(G::NFe310CTe200, [&lidos](OrigemDeParaXml& o, QWidget*) -> std::unique_ptr<JanelaDeParaXml> {
            return std::make_unique<JanelaLida>(o, lidos);
        });
    abre([&](TF_Dados_XML_Novo& d) {
        d.RGPTIPO->setItemIndex(1);
        d.RGTipoImportacao->setItemIndex(1);
        d.edt_ChaveAcesso->setText(demo);
        d.edtCaminhoBackup->setText(QDir(pasta.path()).filePath(QStringLiteral("importados")));
        d.edtChaveAcesso->setText(chaveCte);
        d.B_ImportaClick(nullptr);
        EXPECT_EQ(d.ArquivoChaveAcesso, chaveCte + QStringLiteral("-procCTe.xml"));

        d.RGPTIPO->setItemIndex(0);
        QKeyEvent m(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(&d, &m);
        d.edt_ChaveAcesso->setText(demo + u'/' + chaveNfe + QStringLiteral("-procNFe"));
        d.B_ImportaClick(nullptr);
        EXPECT_EQ(d.CNPJDestinatario(), QStringLiteral("27415863000186"));
    });
    RegistraDeParaXml(G::NFe310CTe200, anterior);
    dialogs.verify();
    ASSERT_EQ(lidos.size(), 2);
    EXPECT_EQ(lidos[0].especie, QStringLiteral("CTE"));
    EXPECT_EQ(lidos[0].chave, chaveCte);
    EXPECT_EQ(lidos[0].emitente, QStringLiteral("02467183000185"));
    EXPECT_EQ(lidos[1].especie, QStringLiteral("NFE"));
    EXPECT_EQ(lidos[1].chave, chaveNfe);
    EXPECT_EQ(lidos[1].fornecedor, 11102);
    EXPECT_EQ(gerenciador->requestCount(), 0);
    // The demo's files stay where they are: only a save moves them.
    EXPECT_TRUE(QFile::exists(demo + u'/' + chaveCte + QStringLiteral("-procCTe.xml")));
}

// The list creates the window with itself as owner; it goes with the list.
TEST_F(DadosXmlNovo, List_OwnsTheInstanceTheMappingWindowsReach) {
    TF_Nota_Entrada_Novo& lista = abreLista();
    ASSERT_TRUE(F_Dados_XML_Novo);
    EXPECT_EQ(F_Dados_XML_Novo->parent(), &lista);
    EXPECT_EQ(lista.findChildren<TF_Dados_XML_Novo*>().size(), 1);
}

TEST(DadosXmlRegrasNovo, RetiraCaracteres_AccentsAndSignsInTheirOrder) {
    const struct {
        const char *de, *para;
    } casos[] = {{"  Ação Fiscal  ", "Acao Fiscal"}, {"Nº 5% & $ @#", "N 5e e s ae"},
                 {"ÅÐØÞßðþÿ", "ADOPBOPy"},           {"Ã‡Ãƒ", "CAƒ"}, {"*Çç´`^~°", "Cc"}};
    for (const auto& c : casos)
        EXPECT_EQ(dadosxml::RetiraCaracteres(QString::fromUtf8(c.de)), QString::fromUtf8(c.para)) << c.de;
}

} // namespace
} // namespace zelta::test
