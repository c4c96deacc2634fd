/*
 * These tests drive the insurance endorsement of CT-es from the integrator's reply text to the
 * rows it leaves in the database. Replies are first read straight from strings; the fixture then
 * builds a company 1 window over a test database, with network doubles for the integrator and the
 * manager. The send and record tests follow one path: EnviarAverbacaoCTe asks the integrator and
 * returns the parsed reply, then gravarRetornoAverbacao writes it to the CT-e's insurance row, the
 * trip order and the MDF-e. The window tests go through the run, the button and the resolve
 * routine, and also read the progress log. The last fixture opens a second session on one database
 * file, so another clerk's commit can fall between the send and the record.
 */
#include "edoc/U_AverbacaoSeguro.h"
#include "edoc/U_eDoc_AverbacaoSeguro.h"
#include "edoc/U_eDoc_CTe.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeAverbacaoSeguro.h"
#include "tests/netdoubles/FakeCTeManager.h"
#include "tests/netdoubles/RefusingPort.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using netdoubles::FakeAverbacaoSeguro;
using netdoubles::FakeCTeManager;
using netdoubles::FakeManagerService;
using Resposta = FakeAverbacaoSeguro::Resposta;

// A file that can't be opened reads as an empty string, the same as an empty file, so the caller
// gets no error from here.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// --- The reply reader --------------------------------------------------------------------------

TEST(LerRetornoAverbacao, ClassifiesAndReadsEachKindOfReply) {
    // One protocol block serves every case, because it sits in different places: directly under
    // the kind element for an endorsement or a test reply, and inside ERRODETALHE for an error.
    const QString protocolo = QStringLiteral("<PROTOCOLO><DATA>17/12/2026</DATA><HORA>18:05:09</HORA>"
                                             "<PROTOCOLONUMERO>PROT-1</PROTOCOLONUMERO></PROTOCOLO>");
    // The document fields always sit directly under the kind element, AVERBADO, TESTE or ERRO, so
    // the reader has to find NUMDOC under each of them.
    const QString doc = QStringLiteral("<NUMDOC>4501</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>2</FILIALDOC>"
                                       "<CNPJEMISSOR>11222333000181</CNPJEMISSOR>");
    // Each case pairs a reply with the kind and the texts expected from it. An empty expected text
    // means the field must stay blank even where the reply carries a value: code 002 comes with
    // PROT-1 in its body, yet protocol, date and time are all expected empty.
    struct Caso {
        const char* nome;
        QString resposta;
        TTipoRetorno tipo;
        QString protocolo, data, hora, codigo, descricao;
    } casos[] = {
        {"endorsed", "<RETORNO><AVERBADO>" + doc + protocolo + "</AVERBADO></RETORNO>", TTipoRetorno::trAverbado, "PROT-1",
         "17/12/2026", "18:05:09", "", ""},
        {"endorsed text beside an error element",
         "<RETORNO><AVERBADO>" + doc + protocolo + "</AVERBADO><ERRO><ERRODETALHE><CODIGO>9</CODIGO></ERRODETALHE></ERRO></RETORNO>",
         TTipoRetorno::trAverbado, "PROT-1", "17/12/2026", "18:05:09", "", ""},
        {"test environment", "<RETORNO><TESTE>" + doc + protocolo + "</TESTE></RETORNO>", TTipoRetorno::trTeste, "PROT-1",
         "17/12/2026", "18:05:09", "", ""},
        {"already endorsed (001)",
         "<RETORNO><ERRO>" + doc + "<ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>Documento ja averbado</DESCCOMPLETA>" +
             protocolo + "</ERRODETALHE></ERRO></RETORNO>",
         TTipoRetorno::trAverbado, "PROT-1", "17/12/2026", "18:05:09", "001", "Documento ja averbado"},
        {"other error code keeps no protocol",
         "<RETORNO><ERRO>" + doc + "<ERRODETALHE><CODIGO>002</CODIGO><DESCCOMPLETA>Apolice nao encontrada</DESCCOMPLETA>" +
             protocolo + "</ERRODETALHE></ERRO></RETORNO>",
         TTipoRetorno::trErroAverbacao, "", "", "", "002", "Apolice nao encontrada"},
        {"missing field elements read empty", "<RETORNO><AVERBADO><NUMDOC>4501</NUMDOC></AVERBADO></RETORNO>",
         TTipoRetorno::trAverbado, "", "", "", "", ""},
    };
    for (const Caso& c : casos) {
        const TXMLAverbacao r = LerRetornoAverbacao(c.resposta);
        EXPECT_EQ(r.tipoRetorno, c.tipo) << c.nome;
        // The reply is kept whole, character for character, because the record step later stores
        // it beside the insurance row.
        EXPECT_EQ(r.XML, c.resposta) << c.nome;
        // The number is a constant here since each reply carries 4501, including the one that has
        // no other field.
        EXPECT_EQ(r.NumDoc, QStringLiteral("4501")) << c.nome;
        EXPECT_EQ(r.ProtocoloAverbacao, c.protocolo) << c.nome;
        EXPECT_EQ(r.DataAverbacao, c.data) << c.nome;
        EXPECT_EQ(r.HoraAverbacao, c.hora) << c.nome;
        // In the case with both AVERBADO and ERRO the endorsement wins, so the code 9 inside the
        // error element must not show up here.
        EXPECT_EQ(r.CodigoErro, c.codigo) << c.nome;
        EXPECT_EQ(r.DescCompletaErro, c.descricao) << c.nome;
    }
}

// Being readable XML is not enough: the element names must match in case and the root must hold a
// known kind. A reply that fails either test raises instead of coming back as a blank result,
// which would look like the valid reply whose fields are merely missing.
TEST(LerRetornoAverbacao, MalformedRepliesRaise) {
    const char* casos[] = {
        "<retorno><averbado><NUMDOC>1</NUMDOC></averbado></retorno>",   // classified endorsed, but names are exact
        "Servico indisponivel",                                          // not XML
        "<RETORNO><OUTRO/></RETORNO>",                                   // an error without ERRO
        "<RETORNO><AVERBADO><NUMDOC>1</NUMDOC></RETORNO>",               // not well formed
    };
    for (const char* c : casos) EXPECT_THROW(LerRetornoAverbacao(QString::fromUtf8(c)), Exception) << c;
}

// Replies built to hold the reader: the shared reader refuses them before any tree is built.
TEST(LerRetornoAverbacao, HostileRepliesAreRefusedByTheSharedReader) {
    // The nesting is two outer elements plus 50,000 inner ones, far past the limit of 256 levels
    // named in the expected message. The closing tags match, so depth is the only thing wrong with
    // this text.
    QString funda = QStringLiteral("<RETORNO><AVERBADO>");
    for (int i = 0; i < 50000; ++i) funda += QStringLiteral("<a>");
    for (int i = 0; i < 50000; ++i) funda += QStringLiteral("</a>");
    funda += QStringLiteral("</AVERBADO></RETORNO>");
    // The expected reason is only a fragment of the message. Both document type cases share one,
    // since the declaration itself is refused whether its entities are written inline or point to
    // a file.
    const struct {
        const char* caso;
        QString resposta;
        const char* motivo;
    } casos[] = {
        {"nested 50,000 deep", funda, "elementos aninhados além de 256 níveis"},
        {"document type with an entity",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                        "<RETORNO><AVERBADO><NUMDOC>&b;</NUMDOC></AVERBADO></RETORNO>"),
         "(DTD) não são aceitas"},
        {"external entity", QStringLiteral("<!DOCTYPE R SYSTEM \"file:///etc/passwd\"><RETORNO><AVERBADO/></RETORNO>"),
         "(DTD) não são aceitas"},
    };
    // The try block stands in for EXPECT_THROW because the text of the message is checked as well
    // as its type.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            LerRetornoAverbacao(c.resposta);
            // Reached only when the reader returns normally; without this line an accepted reply
            // would pass the test unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            // The prefix shows that the shared reader's error was wrapped by the endorsement
            // reader, so the clerk learns which reply was bad as well as why.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Retorno da averbação inválido: XML inválido")))
                << e.message().toStdString();
            // The reasons hold accented letters in UTF-8, so they are converted explicitly before
            // the comparison.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.motivo))) << e.message().toStdString();
        }
    }
}

// The starting insurance row, kept as text because SetUp, recomecaSeguro and the exclusion test
// all insert it again. It is pending ('P') and names no endorsement number, which is why a blank
// number later proves that nothing was recorded.
const QString kSeguro51 = QStringLiteral(
    "INSERT INTO ZELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA, SITUACAO_AVERBACAO)"
    " VALUES (51, 3001, 4, 1, 'P')");

// --- Sending and storing, on a window of company 1 --------------------------------------------------

// CT-e 3001 (number 4501) of golden/cte_tx2.sql insured by the issuer with an
// insurer on the web service, travelling on trip order 801 and on MDF-e 9001,
// which has two insurance rows. The integrator's double is the configured endpoint.
class Averbacao : public EdocTest {
protected:
    // Declared explicitly because the constructor below would otherwise suppress the default one,
    // which the plain TEST_F cases need.
    Averbacao() = default;
    // On the first clerk's session of a shared database file.
    explicit Averbacao(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : EdocTest(std::move(sessao)) {}
    // The order matters: settings and base data come first, then the window, whose queries and
    // manager connection depend on them. An ASSERT that fails here keeps the test body from
    // running, but TearDown still runs.
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The old value is saved before it is replaced, so that TearDown can put it back for
        // whatever test runs next in the same process.
        configuracaoAnterior = qgetenv("ZELTA_USER_SETTINGS");
        qputenv("ZELTA_USER_SETTINGS", pasta.filePath(QStringLiteral("user.ini")).toLocal8Bit());
        {
            // The inner block ends the settings object's life before the window is created. The
            // address is taken from the running double, so the code under test reaches it through
            // its normal configuration.
            core::UserSettings configuracao;
            ASSERT_TRUE(configuracao.openKey(QString::fromLatin1(kChaveAverbacaoSeguro), true));
            configuracao.writeString(QStringLiteral("Endereco"), integrador.endereco());
            configuracao.writeInteger(QStringLiteral("TempoLimite"), 5);
        }
        RegistraTF_eDoc();
        // The script has to run first, since the statements below adjust CT-es 3001 and 3002 that
        // it creates.
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/cte_tx2.sql")), QString(), QStringLiteral("cte_tx2.sql"));
        // These credentials repeat the ones the manager double is built with. The port is bound as
        // a parameter because it is known only once the double is listening.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P, EDOC_GRUPO = 'Frigo',"
                               " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("P"), service.port()}}));
        // The fixed clock puts the run two days after the issue date of 15/12/2026, inside the
        // insurer's window of 5 days. It is also the time expected when a reply brings no date.
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(18, 30)));
        // The order follows the references between rows: insurers before the trip's insurance
        // rows, the trip before its order, the MDF-e before its document and insurance rows. The
        // first UPDATE has no WHERE, so every CT-e gets an XML and a cancellation XML built from
        // its own number, which lets a test tell from the text sent which document and which kind
        // went out.
        for (const char* sql : {
                 "UPDATE ZELTA_FIS.CTE SET CODIGO_EMPRESA = 1, SITUACAO = 'A', TIPO_CTE = 0, DATA_EMISSAO = TO_DATE('15/12/2026', 'DD/MM/YYYY'),"
                 " ARQUIVO_CTE = '<cteProc><nCT>' || NUMERO_DOCUMENTO || '</nCT></cteProc>',"
                 " XML_CANCELAMENTO = '<procEventoCTe><nCT>' || NUMERO_DOCUMENTO || '</nCT></procEventoCTe>'",
                 "DELETE FROM ZELTA_FIS.CTE_SEGURO",
                 "INSERT INTO ZELTA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE,"
                 " SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) VALUES (1, 'PORTO SEGURO', 1, '0001', 'frigo', 'S3gur0!', 1, 5)",
                 "INSERT INTO ZELTA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE) VALUES (2, 'MANUAL SEGUROS', 0)",
                 "INSERT INTO ZELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA) VALUES (80, 1)",
                 "INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE) VALUES (801, 80, 3001)",
                 "INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA)"
                 " VALUES (1, 801, 1)",
                 "INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, ID_SEGURADORA)"
                 " VALUES (2, 801, 2)",
                 "INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (9001, 1, 'A')",
                 "INSERT INTO ZELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE) VALUES (1, 9001, 1, 3001)",
                 "INSERT INTO ZELTA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) VALUES (71, 9001, 1)",
                 "INSERT INTO ZELTA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) VALUES (72, 9001, 1)",
             })
            db.exec(QString::fromUtf8(sql));
        // Inserted after the DELETE above, so row 51 is the only insurance row unless a test adds
        // another.
        db.exec(kSeguro51);
        // Both CT-es go into list 15, apart from list 1, which selecao() clears and refills for
        // each run.
        for (int id : {3001, 3002}) InsereClausulaIn(15, id);

        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        // The cast gives null if the window created is of another type, and the ASSERT stops the
        // setup before the pointer is used.
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(janela);
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetCTe);
        janela->PageControl1->setActivePage(janela->TabSheetCTe);
        // Closing and opening again makes the query read its rows afresh, now that the data and
        // the lists are in place.
        janela->Q_Cte.close();
        janela->Q_Cte.open();
        // The CNPJ is the one the manager double is built with; without this connection the
        // resolve routine could not reach it.
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, since its queries use that
        // fixture's database. After a setup that stopped early the pointer is null and the delete
        // does nothing.
        delete janela.data();
        // A null array means the variable did not exist before, so it is removed; a variable that
        // was set but empty is not null and is restored as empty.
        if (configuracaoAnterior.isNull()) qunsetenv("ZELTA_USER_SETTINGS");
        else qputenv("ZELTA_USER_SETTINGS", configuracaoAnterior);
        EdocTest::TearDown();
    }

    // Selects the given CT-es the way the window does, through list 1. The returned reference is
    // always the window's own query, so a second call changes the rows behind a reference handed
    // out earlier, and none outlives the window.
    db::Query& selecao(const QList<int>& ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
        // The list is read when the query opens, so it must be filled before this reopening.
        janela->Q_CTeSelecionada.close();
        janela->Q_CTeSelecionada.open();
        return janela->Q_CTeSelecionada;
    }
    // The argument is pasted into the SELECT as it stands, so it may be an expression such as
    // TO_CHAR(...) or NVL(...) as well as a column. A NULL comes back as an empty string, so
    // callers can't tell the two apart here.
    QString seguro(const QString& coluna) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 51").arg(coluna)).toString();
    }
    // Gives one text per endorsement, insurance row first, such as "71:PROT-9". Ordering by the
    // row's id keeps the list stable, so tests can compare it whole.
    QStringList averbacoesMDFe() {
        QStringList l;
        for (const QVariantList& r : db.rows(QStringLiteral("SELECT ID_MDFE_SEGURO, NUMERO_AVERBACAO FROM ZELTA_FIS.MDFE_SEGURO_AVERBACAO"
                                                             " ORDER BY ID_MDFE_SEGURO_AVERBACAO")))
            l << r.value(0).toString() + u':' + r.value(1).toString();
        return l;
    }
    QString log() const { return janela->RichProgresso->toPlainText(); }
    // Insurance row 51 pending again, the trip without a number, and a manifest
    // that already declares another endorsement and, for a cancellation
    // (`tipo` 1), this one on its second row.
    void recomecaSeguro(int tipo) {
        // The deletes come first because the inserts below reuse fixed ids on each pass of a loop.
        // Afterwards the manifest list reads 71:PROT-0, or 71:PROT-0 and 72:PROT-9 for a
        // cancellation.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.MDFE_SEGURO_AVERBACAO"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO SET NUMERO_AVERBACAO = NULL"));
        // Replacing the row rather than updating it also clears the date, origin and reply texts
        // left by the previous case.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_SEGURO"));
        db.exec(kSeguro51);
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE_SEGURO_AVERBACAO VALUES (1, 71, 'PROT-0')"));
        // PROT-9 is put on row 72, not 71, so a cancellation must find the number on whichever
        // insurance row of the manifest holds it.
        if (tipo == 1) db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE_SEGURO_AVERBACAO VALUES (2, 72, 'PROT-9')"));
    }
    // Another session holds the manifests' endorsements: their write fails.
    void travaAverbacaoMDFe() {
        // RAISE(ABORT) undoes only the failing statement in SQLite, so writes made earlier in the
        // same transaction disappear only if the code under test rolls them back. The quoted name
        // is a single table name with a dot in it, and an empty text from execNativo means
        // success.
        ASSERT_EQ(db.execNativo("CREATE TRIGGER TRAVA_AVERBACAO BEFORE INSERT ON \"ZELTA_FIS.MDFE_SEGURO_AVERBACAO\" BEGIN "
                                "SELECT RAISE(ABORT, 'ORA-00054: resource busy and acquire with NOWAIT specified'); END"),
                  QString());
    }

    // Holds the settings file of this test; the directory and the file are removed when the
    // fixture is destroyed.
    QTemporaryDir pasta;
    QByteArray configuracaoAnterior;
    // Built anew for each test, so the calls it has recorded and the answer chosen for it never
    // carry over between tests.
    FakeAverbacaoSeguro integrador;
    // Must stay declared before manager, which is constructed from it; members are initialised in
    // the order of their declaration.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    FakeCTeManager manager{service};
    // Goes back to null by itself if the window is destroyed elsewhere, so TearDown can't delete
    // it twice.
    QPointer<TF_eDoc> janela;
};

// The issuer's own insurance of a normal CT-e not yet cancelled is the only
// one sent; an insurer off the web service is told apart from no insurer.
TEST_F(Averbacao, SendingExclusions) {
    struct Caso {
        const char* nome;
        const char* ajuste;
        TTipoRetorno tipo;
    } casos[] = {
        {"complement CT-e", "UPDATE ZELTA_FIS.CTE SET TIPO_CTE = 1 WHERE ID_CTE = 3001", TTipoRetorno::trNaoPossuiSeguradora},
        {"insured by the sender", "UPDATE ZELTA_FIS.CTE_SEGURO SET RESPONSAVEL_SEGURO = 0", TTipoRetorno::trNaoPossuiSeguradora},
        {"endorsement already cancelled", "UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C'",
         TTipoRetorno::trNaoPossuiSeguradora},
        {"no insurance row", "DELETE FROM ZELTA_FIS.CTE_SEGURO", TTipoRetorno::trNaoPossuiSeguradora},
        {"insurer endorsed by hand", "UPDATE ZELTA_FIS.CTE_SEGURO SET ID_SEGURADORA = 2", TTipoRetorno::trNaoUtilizaWebService},
    };
    for (const Caso& c : casos) {
        // Each case starts from the insured state again. If the first case's TIPO_CTE = 1 stayed
        // in place, later cases would be excluded for that reason, and the last one would no
        // longer reach its own result.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET TIPO_CTE = 0 WHERE ID_CTE = 3001"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_SEGURO"));
        db.exec(kSeguro51);
        db.exec(QString::fromUtf8(c.ajuste));
        EXPECT_EQ(EnviarAverbacaoCTe(0, 3001).tipoRetorno, c.tipo) << c.nome;
    }
    // The exclusions are decided before any call goes out: after all five cases the integrator has
    // heard nothing.
    EXPECT_TRUE(integrador.chamadas().isEmpty());
}

// Kind 0 sends the CT-e, kind 1 its cancellation (even empty); the insurer's
// credentials go as the operation's arguments.
TEST_F(Averbacao, SendsTheXmlOfTheKindWithTheInsurersCredentials) {
    EXPECT_EQ(EnviarAverbacaoCTe(0, 3001).tipoRetorno, TTipoRetorno::trAverbado);
    // With no cancellation XML the kind 1 request still goes out, carrying an empty document, as
    // the second recorded call shows.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET XML_CANCELAMENTO = NULL WHERE ID_CTE = 3001"));
    EnviarAverbacaoCTe(1, 3001);
    const auto chamadas = integrador.chamadas();
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_EQ(chamadas[0].usuario, QStringLiteral("frigo"));
    EXPECT_EQ(chamadas[0].senha, QStringLiteral("S3gur0!"));
    EXPECT_EQ(chamadas[0].codatm, QStringLiteral("0001"));
    EXPECT_EQ(chamadas[0].xmlCTe, QStringLiteral("<cteProc><nCT>4501</nCT></cteProc>"));
    EXPECT_EQ(chamadas[1].xmlCTe, QString());
    // Only kinds 0 and 1 exist. Another value raises, so it can't fall through to one of the two
    // documents.
    EXPECT_THROW(EnviarAverbacaoCTe(2, 3001), Exception);
}

TEST_F(Averbacao, IntegratorFaultRaisesAndStoresNothing) {
    integrador.resposta = Resposta::Falha;
    // Accepts an exception of whatever type, since a fault of the service need not arrive as the
    // same class as an unreadable reply, which is checked by type below.
    EXPECT_ANY_THROW(EnviarAverbacaoCTe(0, 3001));
    integrador.resposta = Resposta::Texto;
    // Well-formed XML of an unknown kind: the call itself succeeds and the reader raises, so there
    // is no result to hand to the record step.
    integrador.texto = QStringLiteral("<RETORNO><DESCONHECIDO/></RETORNO>");
    EXPECT_THROW(EnviarAverbacaoCTe(0, 3001), Exception);
    EXPECT_EQ(seguro(QStringLiteral("SITUACAO_AVERBACAO")), QStringLiteral("P"));
}

// The stored state by kind and answer, with the MDF-e's endorsement list.
TEST_F(Averbacao, StoringByKindAndResult) {
    // The expected manifest list is the whole list, so a case fails on a number wrongly added as
    // well as on one wrongly removed. In the endorsed cancellation, for instance, PROT-9 leaves
    // row 72 while the unrelated PROT-0 stays on row 71.
    struct Caso {
        const char* nome;
        int tipo;
        Resposta resposta;
        const char* codigo;
        const char* situacao;
        bool numero;            // the protocol became the endorsement number
        QStringList mdfe;       // the MDF-e's endorsements afterwards
    } casos[] = {
        {"endorsed", 0, Resposta::Averbado, "", "A", true, {QStringLiteral("71:PROT-0"), QStringLiteral("71:PROT-9")}},
        {"already endorsed (001)", 0, Resposta::Erro, "001", "A", true, {QStringLiteral("71:PROT-0"), QStringLiteral("71:PROT-9")}},
        {"refused", 0, Resposta::Erro, "002", "P", false, {QStringLiteral("71:PROT-0")}},
        {"test environment", 0, Resposta::Teste, "", "P", false, {QStringLiteral("71:PROT-0")}},
        {"cancellation endorsed", 1, Resposta::Averbado, "", "C", true, {QStringLiteral("71:PROT-0")}},
        {"cancellation refused", 1, Resposta::Erro, "002", "P", false, {QStringLiteral("71:PROT-0"), QStringLiteral("72:PROT-9")}},
    };
    for (const Caso& c : casos) {
        // Puts back the rows for this kind, so a case never sees what the one before it recorded.
        recomecaSeguro(c.tipo);
        integrador.resposta = c.resposta;
        integrador.codigoErro = QString::fromUtf8(c.codigo);
        integrador.protocolo = QStringLiteral("PROT-9");
        // Sending and recording are separate calls, and the same kind must be given to both,
        // because it decides which document goes out and which state is written.
        const TXMLAverbacao r = EnviarAverbacaoCTe(c.tipo, 3001);
        gravarRetornoAverbacao(r, c.tipo, 3001);
        EXPECT_EQ(seguro(QStringLiteral("SITUACAO_AVERBACAO")), QString::fromUtf8(c.situacao)) << c.nome;
        EXPECT_EQ(seguro(QStringLiteral("NUMERO_AVERBACAO")), c.numero ? QStringLiteral("PROT-9") : QString()) << c.nome;
        EXPECT_EQ(averbacoesMDFe(), c.mdfe) << c.nome;
        // Only a recorded endorsement puts its number on the trip order. A cancellation, even when
        // accepted, leaves the blank that recomecaSeguro set.
        const bool viagem = c.tipo == 0 && c.numero;
        EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_AVERBACAO FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 1"))
                      .toString(),
                  viagem ? QStringLiteral("PROT-9") : QString())
            << c.nome;
        // The other insurer's trip-order row is never touched.
        EXPECT_TRUE(db.value(QStringLiteral("SELECT NUMERO_AVERBACAO FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 2"))
                        .isNull())
            << c.nome;
        // Date, time and reply text are checked only where the answer was recorded as an
        // endorsement. The expected time is the one in the reply, 18:05:09, not the 18:30 of the
        // database clock.
        if (c.tipo == 0 && c.numero) {
            EXPECT_EQ(seguro(QStringLiteral("TO_CHAR(DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI:SS')")), QStringLiteral("17/12/2026 18:05:09"))
                << c.nome;
            EXPECT_EQ(seguro(QStringLiteral("ORIGEM_AVERBACAO")), QStringLiteral("A")) << c.nome;
            EXPECT_TRUE(seguro(QStringLiteral("XML_RETORNO_AVERBACAO")).contains(QStringLiteral("PROT-9"))) << c.nome;
        }
        // A cancellation's reply has its own column, so the reply of the original endorsement is
        // not overwritten.
        if (c.tipo == 1 && c.numero) {
            EXPECT_TRUE(seguro(QStringLiteral("XML_RETORNO_CANCELAMENTO")).contains(QStringLiteral("PROT-9"))) << c.nome;
        }
    }
}

// An endorsement answered again (the integrator's 001) adds nothing to the
// manifest's second insurance row; a blank date takes the server's clock.
TEST_F(Averbacao, EndorsementAddedToTheManifestOnceAndBlankDateTakesTheServers) {
    integrador.protocolo = QStringLiteral("PROT-9");
    // Blanking both parts makes the reply carry an endorsement without a date or a time, so the
    // record has to take both from the database clock.
    integrador.data.clear();
    integrador.hora.clear();
    gravarRetornoAverbacao(EnviarAverbacaoCTe(0, 3001), 0, 3001);
    integrador.resposta = Resposta::Erro;
    integrador.codigoErro = QStringLiteral("001");
    // Code 001 counts as endorsed, so this second record goes through the same writes as the
    // first. The manifest must still list PROT-9 once, and on its first insurance row only.
    gravarRetornoAverbacao(EnviarAverbacaoCTe(0, 3001), 0, 3001);
    EXPECT_EQ(averbacoesMDFe(), QStringList{QStringLiteral("71:PROT-9")});
    // Compared to the minute, which is enough to recognise the 18:30 set in SetUp.
    EXPECT_EQ(seguro(QStringLiteral("TO_CHAR(DATA_AVERBACAO, 'DD/MM/YYYY HH24:MI')")), QStringLiteral("17/12/2026 18:30"));
}

// The insurer endorses the CT-e and the manifest's row of the number is
// refused (a second clerk holds it): none of the three writes stays, so the
// CT-e is never endorsed while its manifest lacks the number, and the clerk
// reads that the insurer took the endorsement. The retry settles it without a
// second endorsement.
TEST_F(Averbacao, TheEndorsementsWritesGoTogetherOrNotAtAllAndTheRetryAsksWithoutASecondEndorsement) {
    // The double now remembers what it has endorsed and answers a repeated document with the
    // protocol it already holds.
    integrador.guardaAverbados = true;
    integrador.protocolo = QStringLiteral("PROT-9");
    travaAverbacaoMDFe();
    // The run itself must not raise: the failed write has to end up in the log, where the
    // following checks look for it.
    averbarSeguroCTes(*janela, selecao({3001}));
    EXPECT_TRUE(log().contains(QStringLiteral("Atenção! O pedido de averbação do CTe 4501 foi aceito, mas o retorno não "
                                              "pôde ser gravado.")))
        << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Fica pendente: a próxima tentativa repete o mesmo pedido"))) << log().toStdString();
    // NVL makes a NULL state read as pending, so the check asks only that the CT-e is not marked
    // as endorsed.
    EXPECT_NE(seguro(QStringLiteral("NVL(SITUACAO_AVERBACAO, 'P')")), QStringLiteral("A"));
    EXPECT_TRUE(seguro(QStringLiteral("NUMERO_AVERBACAO")).isEmpty());
    EXPECT_TRUE(db.value(QStringLiteral("SELECT NUMERO_AVERBACAO FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE "
                                        "NUMERO_AVERBACAO = 'PROT-9'"))
                    .isNull());
    EXPECT_TRUE(averbacoesMDFe().isEmpty());
    // The endorsement stays owed; the next run asks the integrator with the same
    // CT-e document, which it answers with the protocol it holds.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE WHERE OPERACAO = 'averbaCTe20/0' AND "
                                      "CHAVE = '3001'"))
                  .toInt(),
              1);
    // Lifts the block, so the retry can complete the write that failed.
    ASSERT_EQ(db.execNativo("DROP TRIGGER TRAVA_AVERBACAO"), QString());

    // A later endorsement would carry another protocol: the one held comes back.
    integrador.protocolo = QStringLiteral("PROT-10");
    // Emptied so that the text of the first run can't satisfy the checks on the second.
    janela->RichProgresso->clear();
    averbarSeguroCTes(*janela, selecao({3001}));
    const auto chamadas = integrador.chamadas();
    ASSERT_EQ(chamadas.size(), 2) << log().toStdString();
    EXPECT_EQ(chamadas[1].xmlCTe, chamadas[0].xmlCTe) << "nothing new is sent";
    // Two calls but one endorsement held: the integrator recognised the repeated document.
    EXPECT_EQ(integrador.averbados.size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("Averbação Seguro. CTe 4501 Averbado com Sucesso! Protocolo Averbação: PROT-9")))
        << log().toStdString();
    EXPECT_EQ(seguro(QStringLiteral("SITUACAO_AVERBACAO")), QStringLiteral("A"));
    EXPECT_EQ(seguro(QStringLiteral("NUMERO_AVERBACAO")), QStringLiteral("PROT-9"));
    EXPECT_EQ(averbacoesMDFe(), QStringList{QStringLiteral("71:PROT-9")});
    // The pending entry is removed once the answer is stored; if it stayed, later runs would still
    // take the endorsement as owed.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ENVIO_PENDENTE")).toInt(), 0);
}

// The run: the selection's answers logged with their texts, the test
// environment logged as such, and the cancellations still pending retried
// only within their insurer's window.
TEST_F(Averbacao, RunLogsEachAnswerAndRetriesPendingCancellations) {
    // Row 52 is a cancellation left over: its CT-e is cancelled, the insurance is still pending
    // and an endorsement reply is already stored.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA, SITUACAO_AVERBACAO,"
                           " XML_RETORNO_AVERBACAO) VALUES (52, 3002, 4, 1, 'P', '<RETORNO/>')"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'C' WHERE ID_CTE = 3002"));
    // Only 3001 is selected, so the second call can come only from the retry of pending
    // cancellations that this run makes by itself.
    averbarSeguroCTes(*janela, selecao({3001}));
    auto calls = integrador.chamadas();
    ASSERT_EQ(calls.size(), 2) << log().toStdString();
    // CT-e 3002 has number 812, and the text is its cancellation XML, so the retry went out as
    // kind 1.
    EXPECT_EQ(calls[1].xmlCTe, QStringLiteral("<procEventoCTe><nCT>812</nCT></procEventoCTe>"));
    EXPECT_TRUE(log().contains(QStringLiteral("Averbação Seguro. CTe 4501 Averbado com Sucesso! Protocolo Averbação: "))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Averbação Seguro. CTe 812 Cancelamento Averbação com Sucesso!"))) << log().toStdString();
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO_AVERBACAO FROM ZELTA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 52")).toString(),
              QStringLiteral("C"));

    // Outside the insurer's five days nothing is retried.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'P' WHERE ID_CTE_SEGURO = 52"));
    // From 01/12 to the clock's 17/12 is 16 days, beyond the 5 allowed, whereas the 15/12 used
    // before was 2 days away. The state is set back to pending first, so the date alone keeps the
    // row out.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET DATA_EMISSAO = TO_DATE('01/12/2026', 'DD/MM/YYYY') WHERE ID_CTE = 3002"));
    integrador.resposta = Resposta::Teste;
    janela->RichProgresso->clear();
    averbarSeguroCTes(*janela, selecao({3001}));
    // Two calls from the first run plus one for the selected CT-e. An endorsed CT-e is still sent
    // when it is selected; only the retry is missing.
    EXPECT_EQ(integrador.chamadas().size(), 3);
    EXPECT_TRUE(log().contains(QStringLiteral("Averbação Seguro. CTe 4501 Averbado em ambiente de TESTE do integrador! Averbação pendente."))) << log().toStdString();

    // A refusal names the CT-e by the selection's number and the integrator's code.
    integrador.resposta = Resposta::Erro;
    integrador.codigoErro = QStringLiteral("002");
    janela->RichProgresso->clear();
    averbarSeguroCTes(*janela, selecao({3001}));
    EXPECT_TRUE(log().contains(QStringLiteral("Averbação Seguro. CTe 4501. Erro: 002 | Apolice nao encontrada"))) << log().toStdString();
    // Neither that refusal nor the test environment's answer undoes the
    // endorsement the first run recorded: the CT-e stays endorsed under it.
    EXPECT_EQ(seguro(QStringLiteral("SITUACAO_AVERBACAO")), QStringLiteral("A"));
    EXPECT_FALSE(seguro(QStringLiteral("NUMERO_AVERBACAO")).isEmpty());
}

TEST_F(Averbacao, RunLogsAnUnreachableIntegratorInRed) {
    // Must live until the run is over, as it stands for the port that refuses the connection.
    const netdoubles::RefusingPort fechada;
    {
        // Replaces the address that SetUp wrote; the block ends the settings object before the
        // button's routine reads the address.
        core::UserSettings configuracao;
        ASSERT_TRUE(configuracao.openKey(QString::fromLatin1(kChaveAverbacaoSeguro), true));
        configuracao.writeString(QStringLiteral("Endereco"),
                                 QStringLiteral("http://127.0.0.1:%1/20/index.soap").arg(fechada.port()));
    }
    // A communication failure is handled within the routine and reported in the log, so no
    // exception may reach the window.
    EXPECT_NO_THROW(btnAverbarSeguroClick(*janela, selecao({3001})));
    EXPECT_TRUE(log().contains(QStringLiteral("Falha de comunicação com 127.0.0.1"))) << log().toStdString();
    // The insurer's password travels as an argument of the failed call, so the error text must not
    // carry it into the log.
    EXPECT_FALSE(log().contains(QStringLiteral("S3gur0!")));
    EXPECT_EQ(seguro(QStringLiteral("SITUACAO_AVERBACAO")), QStringLiteral("P"));
}

TEST_F(Averbacao, ButtonRefusedWithoutManagerControl) {
    janela->FSemControle = true;
    // The dialog has to be expected before the action runs, because the action raises it and then
    // aborts.
    dialogs.expect(QStringLiteral("Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem Controle."))
        .type(ui::mtWarning);
    EXPECT_THROW(janela->executarAcao(TAcaoEdoc::AverbarSeguro), Abort);
    // The refusal comes before the send, so nothing has reached the integrator.
    EXPECT_TRUE(integrador.chamadas().isEmpty());
}

// The send and resolve of the window's CT-e page end with the endorsement.
TEST_F(Averbacao, ResolveOfTheWindowEndsWithTheEndorsement) {
    // The CT-e starts as not yet authorised, so the run has to learn of the authorisation from the
    // manager's answer before it can endorse.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3001"));
    FakeCTeManager::Estado e;
    e.situacao = QStringLiteral("AUTORIZADA");
    e.cstat = QStringLiteral("100");
    e.motivo = QStringLiteral("Autorizado o uso do CT-e");
    // The manager double answers by access key, so the prepared state applies only to the CT-e
    // that carries this key.
    manager.define(QStringLiteral("51261211222333000181570010000045011000030010"), e);
    const TF_eDoc::TRotinaAcao resolve = janela->rotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Resolve);
    // The lookup can return an empty callable, and calling one would raise, so the test stops here
    // in that case.
    ASSERT_TRUE(resolve);
    resolve(*janela, selecao({3001}));
    // Resolving sent the endorsement by itself, once, without the endorsement button being used.
    EXPECT_EQ(integrador.chamadas().size(), 1) << log().toStdString();
    EXPECT_EQ(seguro(QStringLiteral("SITUACAO_AVERBACAO")), QStringLiteral("A"));
}

// Another clerk's run records the insurer's answer for the same CT-e between
// this run's call and its record: this answer lands only over the state it
// follows, a late endorsement never revives a cancelled one, a refusal never
// undoes a success, and a refused record keeps nothing of its answer.
class AverbacaoDuasSessoes : private ArquivoCompartilhado, public Averbacao {
protected:
    // The shared file is the first base class, so it already exists when its open() supplies the
    // session for the Averbacao base.
    AverbacaoDuasSessoes() : Averbacao(arquivo.open()) {}
    // The second clerk's session on the same file. It is opened after both bases are constructed,
    // and what it commits is seen by the fixture's own session.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(AverbacaoDuasSessoes, EachAnswerLandsOnlyOverTheStateItFollows) {
    // The last column packs the final state into one text. In "cancelamento" the other clerk marks
    // the row endorsed meanwhile; the cancellation may follow that state, so the result is C with
    // PROT-9, no trip number, and PROT-9 gone from manifest row 72.
    struct Caso {
        const char* nome;
        int tipo;
        Resposta resposta;
        const char* outro; // the other clerk's record on insurance row 51, committed meanwhile ("" none)
        bool recusa;
        const char* depois; // SITUACAO_AVERBACAO|NUMERO_AVERBACAO|trip row 1's number|the manifests' endorsements
    } casos[] = {
        {"endosso", 0, Resposta::Averbado, "", false, "A|PROT-9|PROT-9|71:PROT-0,71:PROT-9"},
        {"endosso, cancelado por outro", 0, Resposta::Averbado,
         "UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C', NUMERO_AVERBACAO = 'PROT-5' WHERE ID_CTE_SEGURO = 51",
         true, "C|PROT-5|NULL|71:PROT-0"},
        {"recusa, averbado por outro", 0, Resposta::Erro,
         "UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'A', NUMERO_AVERBACAO = 'PROT-7' WHERE ID_CTE_SEGURO = 51",
         false, "A|PROT-7|NULL|71:PROT-0"},
        {"cancelamento", 1, Resposta::Averbado, "UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'A' WHERE ID_CTE_SEGURO = 51",
         false, "C|PROT-9|NULL|71:PROT-0"},
        {"o mesmo cancelamento de novo", 1, Resposta::Averbado,
         "UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C', NUMERO_AVERBACAO = 'PROT-9' WHERE ID_CTE_SEGURO = 51",
         false, "C|PROT-9|NULL|71:PROT-0"},
        {"cancelamento, cancelado por outro com outro protocolo", 1, Resposta::Averbado,
         "UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C', NUMERO_AVERBACAO = 'PROT-8' WHERE ID_CTE_SEGURO = 51",
         true, "C|PROT-8|NULL|71:PROT-0,72:PROT-9"},
        {"recusa do cancelamento, cancelado por outro", 1, Resposta::Erro,
         "UPDATE ZELTA_FIS.CTE_SEGURO SET SITUACAO_AVERBACAO = 'C', NUMERO_AVERBACAO = 'PROT-8' WHERE ID_CTE_SEGURO = 51",
         false, "C|PROT-8|NULL|71:PROT-0,72:PROT-9"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recomecaSeguro(c.tipo);
        integrador.resposta = c.resposta;
        // Set for every case but used only by the error replies, where 002 makes them plain
        // refusals rather than the 001 that counts as endorsed.
        integrador.codigoErro = QStringLiteral("002");
        integrador.protocolo = QStringLiteral("PROT-9");
        const TXMLAverbacao r = EnviarAverbacaoCTe(c.tipo, 3001);
        // Runs exactly between the answer and its record. The reply in r was obtained against the
        // earlier state, so the record step has to notice the change on its own. An empty text
        // means the other clerk did nothing.
        if (*c.outro) outro->execute(QString::fromLatin1(c.outro));
        QString erro;
        // The error is kept as text so that refused and accepted cases can go on to the same check
        // of the final state.
        try {
            gravarRetornoAverbacao(r, c.tipo, 3001);
        } catch (const std::exception& e) {
            erro = ui::exceptionMessage(e);
        }
        // A conflict must be reported as a record changed by someone else. The same cancellation
        // with the same protocol is no conflict: PROT-9 over PROT-9 passes silently, while PROT-9
        // over PROT-8 is refused.
        if (c.recusa)
            EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
        else
            EXPECT_EQ(erro, QString());
        // render() writes a NULL as the word NULL, unlike seguro(), so an untouched trip row shows
        // up in the expected text.
        const QString viagem =
            render(db.rows(QStringLiteral("SELECT NUMERO_AVERBACAO FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO_SEGURO "
                                          "WHERE ID_CTE_VIAGEM_PEDIDO_SEGURO = 1")));
        // Joining all the parts checks them together: a refused record must leave the other
        // clerk's state and number, and also the trip and the manifest as they were.
        EXPECT_EQ(seguro(QStringLiteral("SITUACAO_AVERBACAO")) + u'|' + seguro(QStringLiteral("NUMERO_AVERBACAO")) + u'|' +
                      viagem + u'|' + averbacoesMDFe().join(u','),
                  QString::fromLatin1(c.depois));
    }
}

} // namespace
} // namespace zelta::test
