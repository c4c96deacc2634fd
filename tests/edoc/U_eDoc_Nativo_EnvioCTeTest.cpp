// The CT-e page of the local-component window: ticked bills in typing go one
// by one through the CT-e component to a double of the state's synchronous
// reception (schema and signature checked, the published codes answered),
// and each reply sets the bill's situation; Resolve asks the situation
// service. The bills are those of golden/cte_tx2.sql.
#include "edoc/U_AverbacaoSeguro.h"
#include "edoc/U_eDocImpressaoDocumentos.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "frame/C_Print_Form5.h"
#include "edoc/U_eDoc_Nativo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/print/Document.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/Application.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeAverbacaoSeguro.h"
#include "tests/netdoubles/FakeSmtpServer.h"
#include "tests/netdoubles/SefazDestinatarioDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace zelta::test {
namespace {

// The 44-digit access key of bill 3001. The tests slice it by position: 51 state, 2612 year and
// month, 14 digits of CNPJ, 57 model, 001 series, 000004501 number, 1 emission form, 00003001
// code, 0 check digit. Counting from zero, the number starts at 25, the form is at 34 and the code
// runs from 35 to 42.
const QString k3001 = QStringLiteral("51261211222333000181570010000045011000030010");

// A file that cannot be opened yields a null string and no error from here, so a wrong path in the
// caller shows only in what follows.
QString leArquivoTeste(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Each test gets a new instance, so the counts of bills and events the double has received start
// again from none. SetUp builds the database rows, the certificate and the window in that order;
// the tests then act through the window and read the result back from the tables and from the
// double.
class EnvioCTeNativo : public EdocTest {
protected:
    void SetUp() override {
        // The base runs first because the lines below already need its db.
        EdocTest::SetUp();
        // A failed ASSERT here ends SetUp and keeps the test body from running, so no test starts
        // without its folder.
        ASSERT_TRUE(pasta.isValid());
        db.engine().runScript(leArquivoTeste(QStringLiteral(EDOC_GOLDEN_DIR "/cte_tx2.sql")), QString(),
                              QStringLiteral("cte_tx2.sql"));
        // Bill 4501 with its NF-e alone: the authority takes one kind of document per bill.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_DOCUMENTO WHERE ID_CTE = 3001 AND CHAVE_ACESSO IS NULL"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_DOCUMENTO_OUTROS WHERE ID_CTE = 3001"));
        // SITUACAO 'D' is typing, the state Envia starts from. FECHADO must be 1 as well, since a
        // bill not closed does not appear in Q_Cte.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D', FECHADO = 1 WHERE ID_CTE = 3001"));
        // The id goes into list 15 before Q_Cte is opened. The tests that want another bill on the
        // page add it to the same list and reopen the query.
        InsereClausulaIn(15, 3001);
        // The file name and password must match the two given to the component below, and the QR
        // code test opens this same file again to check a signature.
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Cte#2031!"), 300, true);
        janela = std::make_unique<TF_eDoc_Nativo>(nullptr, pasta.path(), pasta.path());
        TspdCTe& cte = janela->spdCTe();
        cte.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
        cte.SenhaCertificado = QStringLiteral("Cte#2031!");
        // The call writes the servers file and hands back the value for the component. The state
        // listed is the one set on the component below, and it is also the first part of the
        // paths, such as /MT/CTeConsultaV4, by which the tests look up what the double was asked.
        cte.ArquivoServidoresHom =
            sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), {QStringLiteral("MT")});
        cte.Ambiente = TspdComponenteFiscal::AmbienteHomologacao;
        cte.UF = QStringLiteral("MT");
        cte.DiretorioXmlDestinatario = pasta.path() + u'/';
        cte.CNPJ = QStringLiteral("11222333000181");
        // One tab is left visible and then made the active page. The tests of the trip page repeat
        // this pair of steps with their own tab before running an action.
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetCTe);
        janela->PageControl1->setActivePage(janela->TabSheetCTe);
        janela->Q_Cte.close();
        janela->Q_Cte.open();
        // The modes are loaded before one is picked. Index 0 is Normal and index 1 is FS-DA, and
        // the tests rely on these positions.
        janela->CarregarModosCTe();
        janela->comboModo->setCurrentIndex(0);
    }
    void TearDown() override {
        // The window must go before the base tears down, because its queries work on the fixture's
        // database. Left to the member destructors it would go later, since those run after
        // TearDown.
        janela.reset();
        EdocTest::TearDown();
    }

    // Ticks one bill and unticks the rest, since SEL is written on every listed row: with 3001 and
    // 3002 listed, marca(3001) writes 1 and 0. An id that is not listed leaves nothing ticked and
    // raises no failure here. The cursor ends past the last row, so a caller that needs a current
    // row must locate it afterwards.
    void marca(int id) {
        db::Query& lista = janela->Q_Cte;
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL").setValue(int(lista.fieldByName("ID_CTE").asInteger()) == id ? 1 : 0);
            lista.post();
        }
    }
    // The name is pasted into the SELECT as it comes, so an expression such as TO_CHAR(...) works
    // too, provided it has no %1 or %2 that the second arg() would replace. The value comes back
    // as text, where NULL and an empty string look alike; a test that must tell NULL apart asks
    // db.value directly.
    QString coluna(const QString& nome, int id = 3001) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIS.CTE WHERE ID_CTE = %2").arg(nome).arg(id)).toString();
    }
    // Bill 3001 authorised by the double, its cteProc stored, the list reopened.
    void autoriza() {
        marca(3001);
        janela->executarAcao(TAcaoEdoc::Envia);
        // An ASSERT in a helper returns from the helper alone. The test that called autoriza goes
        // on, so its later failures may be mere consequences of this one.
        ASSERT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("A")) << log().toStdString();
        // The log is emptied so that what a test finds in it afterwards comes from its own action
        // and not from this send.
        janela->RichProgresso->clear();
        janela->Q_Cte.close();
        janela->Q_Cte.open();
    }
    // "Cancela" of the page on bill 3001, confirmed in the dialog with the justification.
    // `depois` scripts what the run shows after the question.
    void cancela(const QString& justificativa = QStringLiteral("Frete emitido para o tomador errado"),
                 const std::function<void()>& depois = nullptr) {
        marca(3001);
        // The answers are scripted before the action runs, because the dialogs are modal and come
        // up inside executarAcao. The question is put first, and whatever `depois` adds follows
        // it.
        dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mrYes);
        if (depois) depois();
        // The handler keeps `justificativa` by reference. That holds because the form opens and
        // closes during the executarAcao call below, before this function returns.
        runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
            t.MemoJustificativaCancelamento->setPlainText(justificativa);
            t.B_OK->click();
        });
        janela->executarAcao(TAcaoEdoc::Cancela);
    }
    QString log() const { return janela->RichProgresso->toPlainText(); }

    // Holds the certificate, the servers file and the component's XML directory, and is removed
    // with the test.
    QTemporaryDir pasta;
    netdoubles::SefazDestinatarioDouble sefaz;
    TestModalRunner runner;
    // Declared last and owned here; TearDown releases it explicitly.
    std::unique_ptr<TF_eDoc_Nativo> janela;
};

// The plain path, with no reply scripted: the double's own answer is an authorisation, code 100,
// and the test follows it into the state, the protocol, the stored XML and the log.
TEST_F(EnvioCTeNativo, EnviaTakesTheBillFromTypingToAuthorisedWithItsXml) {
    marca(3001);
    janela->executarAcao(TAcaoEdoc::Envia);
    const QString log = janela->RichProgresso->toPlainText();
    // Compared with an empty list instead of by size, so that a failure prints the problems the
    // double found.
    EXPECT_EQ(sefaz.problemas(), QStringList());
    ASSERT_EQ(sefaz.ctesRecebidos().size(), 1) << log.toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("A")) << log.toStdString();
    // The protocol is 150 followed by 12 digits of the key from position 25: the number 000004501,
    // the form 1 and the first two digits of the code, 00. For this bill that makes
    // 150000004501100.
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO")), QStringLiteral("150") + k3001.mid(25, 12));
    // The stored text is the cteProc, the bill joined with the authority's protocol, which is what
    // the DACTE, the export and the insurer later work from.
    EXPECT_TRUE(coluna(QStringLiteral("ARQUIVO_CTE")).contains(QLatin1String("<cteProc")));
    EXPECT_TRUE(log.contains(QStringLiteral("CTe 4501 enviado a SEFAZ."))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("CTe: 4501 : Resultado: 100  Autorizado o uso do CT-e")))
        << log.toStdString();
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("edoc_nativo_envio_cte.png")));
}

TEST_F(EnvioCTeNativo, RepliesSetTheSituationAsTheirCodeSays) {
    // `situacao` is the state the code maps to, which is not always the one found in the table:
    // the two rows with 'D' are expected as 'P' further down.
    const struct {
        const char* cStat;
        const char* situacao;
        const char* linha;
    } casos[] = {
        {"204", "D", "CTe: 4501 : Resultado: 204  Rejeição: Duplicidade de CT-e"},
        {"539", "D", "CTe: 4501 : Resultado: 539  Rejeição: Duplicidade de CT-e, com diferença na Chave de Acesso"},
        {"110", "G", "CTe: 4501 : Resultado: 110  Uso Denegado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        // The previous case left the bill in 'P', so it is put back in typing before the next
        // send.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 3001"));
        // The UPDATE went straight to the table, past the open query. Closing and opening it makes
        // the list show the new state.
        janela->Q_Cte.close();
        janela->Q_Cte.open();
        // The reply is scripted for this key before the send; without it the double would
        // authorise the bill.
        sefaz.respostaEnvioCTe(k3001, QLatin1String(c.cStat));
        marca(3001);
        janela->executarAcao(TAcaoEdoc::Envia);
        const QString log = janela->RichProgresso->toPlainText();
        // A refusal mapped to typing leaves the bill in processing until Resolve.
        const QString esperada = QLatin1String(c.situacao) == u"D" ? QStringLiteral("P") : QLatin1String(c.situacao);
        EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), esperada) << log.toStdString();
        // The log is not cleared between cases by the test. Each expected line carries its own
        // code, so the line of an earlier case cannot satisfy a later one.
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.linha))) << log.toStdString();
    }
}

TEST_F(EnvioCTeNativo, ResolveIsRefusedOutsideTheNormalModeAndAsksTheSituationInIt) {
    // 'P' is processing, the state in which a send without a final answer leaves a bill and from
    // which Resolve takes it on.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3001"));
    janela->Q_Cte.close();
    janela->Q_Cte.open();
    // The box is moved without running AlteraModo, so the refusal has to follow from the box
    // alone.
    janela->comboModo->setCurrentIndex(1); // FS-DA
    dialogs.expect(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), ui::mrOk);
    marca(3001);
    janela->executarAcao(TAcaoEdoc::Resolve);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("P"));
    // The refusal comes before any request: the state is still 'P' and the situation service was
    // not asked.
    EXPECT_TRUE(sefaz.pedidos(QStringLiteral("/MT/CTeConsultaV4")).isEmpty());

    janela->comboModo->setCurrentIndex(0);
    // The same bill in the same state is now accepted, the mode being the one thing changed. Code
    // 100 says the authority holds it as authorised, so it goes from 'P' to 'A'.
    sefaz.situacaoCTe(k3001, QStringLiteral("100"));
    marca(3001);
    janela->executarAcao(TAcaoEdoc::Resolve);
    // Exactly one request in the whole test, which again shows that the refused attempt sent none.
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/MT/CTeConsultaV4")).size(), 1);
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("A"))
        << janela->RichProgresso->toPlainText().toStdString();
}


// A bill the authority reports cancelled is cancelled in the database as one
// unit: its state with the titles' cancellation, or, when the database
// refuses the cancellation, nothing (the bill waits in processing for the
// next Resolve, never cancelled with its titles open).
TEST_F(EnvioCTeNativo, ResolveOfACancelledBillCancelsItAndItsTitlesAsOneUnit) {
    // Both cases get the same answer from the authority and differ in whether the database accepts
    // the cancellation, so the difference between 'C' and 'P' comes from the database alone.
    const struct {
        const char* nome;
        bool recusa;
        const char* situacao;
    } casos[] = {{"cancellation written", false, "C"}, {"database refuses", true, "P"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // DATA_CANCELAMENTO is cleared along with the state, so the second case does not start
        // from what the first one wrote.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P', DATA_CANCELAMENTO = NULL WHERE ID_CTE = 3001"));
        janela->Q_Cte.close();
        janela->Q_Cte.open();
        QStringList cancelamentos;
        // Stands in for the package procedure of this name. It is added anew in each case because
        // the body refers to that case's `c` and `cancelamentos`; it must not be called once the
        // iteration that added it has ended.
        db::oracompat::Routine r;
        r.name = QStringLiteral("ZELTA_FIS.PKG_CTE.CANCELAR_CTE");
        r.kind = db::oracompat::Routine::Procedure;
        r.variadic = true;
        r.body = [&](db::oracompat::RoutineCall& call) -> QVariant {
            // The refusal is thrown before the id is noted, so in that case the list stays empty,
            // as expected below.
            if (c.recusa)
                throw db::DatabaseError(QStringLiteral("ORA-20001: Título 880 baixado não pode ser cancelado"), 20001);
            cancelamentos << call.args.value(0).toString();
            return {};
        };
        db.routines().add(r);
        // 101 is the authority's code for a cancelled bill.
        sefaz.situacaoCTe(k3001, QStringLiteral("101"));
        marca(3001);
        janela->RichProgresso->clear();
        janela->executarAcao(TAcaoEdoc::Resolve);
        EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QLatin1String(c.situacao)) << log().toStdString();
        // One call with the bill's own id. A second call, or one for another bill, would make the
        // lists differ.
        EXPECT_EQ(cancelamentos, c.recusa ? QStringList() : QStringList{QStringLiteral("3001")});
        if (c.recusa) {
            EXPECT_TRUE(log().contains(QStringLiteral("Problemas ao setar a CTe Cancelado"))) << log().toStdString();
        }
        // Checked in both cases: after the refusal too, the transaction must have been ended and
        // not left open for the next action to join.
        EXPECT_FALSE(db.engine().inTransaction());
    }
}

// A bill failing its checks is reported and left in typing; the others of
// the run still go. Bill 3002 (number 812) has a plate of no state.
TEST_F(EnvioCTeNativo, EnviaSkipsABillFailingItsChecksAndSendsTheOthers) {
    // 3002 is made fit to send in every respect set here, typing and closed, so that the plate
    // changed next is what stops it.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D', FECHADO = 1 WHERE ID_CTE = 3002"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VEICULO SET UF = 'XX' WHERE ID_CTE = 3002"));
    InsereClausulaIn(15, 3002);
    janela->Q_Cte.close();
    janela->Q_Cte.open();
    db::Query& lista = janela->Q_Cte;
    // The loop is written out because marca ticks a single bill and would untick the first when
    // called for the second.
    for (lista.first(); !lista.eof(); lista.next()) {
        const int id = int(lista.fieldByName("ID_CTE").asInteger());
        lista.edit();
        lista.fieldByName("SEL").setValue(id == 3001 || id == 3002 ? 1 : 0);
        lista.post();
    }
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_TRUE(log().contains(QStringLiteral("ERRO TAG CTe 812.O campo UF Placa do Veículo NJK3B45 está incorreto.")))
        << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("CTe 812 não enviado: corrija os campos indicados."))) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO"), 3002), QStringLiteral("D"));
    // 3001 reaches 'A' in the same run, so the failed check of one bill does not end the loop over
    // the others.
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("A")) << log().toStdString();
    // One bill received, and not two: 812 was held back before the sending and was not refused by
    // the authority.
    EXPECT_EQ(sefaz.ctesRecebidos().size(), 1);
    // The skipped bill was never put in processing nor its form recorded.
    EXPECT_TRUE(db.value(QStringLiteral("SELECT USUARIO_TRANSMISSAO FROM ZELTA_FIS.CTE WHERE ID_CTE = 3002")).isNull());
}

// "FS-DA" on the mode box puts the component in FS-DA and asks the reason.
TEST_F(EnvioCTeNativo, FsdaOnTheModeBoxSetsTheComponentsModeAndAsksTheReason) {
    janela->comboModo->setCurrentIndex(1);
    // Guards the position used above: if the order of the modes changed, the test would stop here
    // and not go on in another mode.
    ASSERT_EQ(janela->comboModo->currentText(), QStringLiteral("FS-DA"));
    dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da "
                                  "Contingência."))
        .type(ui::mtInformation);
    janela->executarAcao(TAcaoEdoc::AlteraModo);
    EXPECT_EQ(janela->spdCTe().ModoOperacao, TModoOperacao::moFSDA);
    EXPECT_TRUE(janela->GroupBoxMotivoContingencia->isVisibleTo(janela.get()));
    // 5 is the emission form of FS-DA and the digit that goes into the key; the QR code test finds
    // it there.
    EXPECT_EQ(janela->RetornaFormaEmissaoCTe().codigo, 5);

    // The way back is tested as well, since the component's mode and the reason box have to return
    // together.
    janela->comboModo->setCurrentIndex(0);
    dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Normal")).type(ui::mtInformation);
    janela->executarAcao(TAcaoEdoc::AlteraModo);
    EXPECT_EQ(janela->spdCTe().ModoOperacao, TModoOperacao::moNormal);
    EXPECT_FALSE(janela->GroupBoxMotivoContingencia->isVisibleTo(janela.get()));
}

// The cancellation event of the published form, signed, with the bill's
// protocol; the authority's registration cancels the bill in the database
// with its protocol, date and the event kept with its answer.
TEST_F(EnvioCTeNativo, CancelaRegisteredEventCancelsTheBillWithTheEventKept) {
    autoriza();
    // The clock is set after the authorisation, so the time applies to the cancellation, and the
    // event can be compared to the second.
    db.setClock(QDateTime(QDate(2026, 12, 20), QTime(10, 40)));
    cancela();
    EXPECT_EQ(sefaz.problemas().join(u'\n').toStdString(), "");
    const QStringList eventos = sefaz.pedidos(QStringLiteral("/MT/CTeRecepcaoEventoV4"));
    ASSERT_EQ(eventos.size(), 1) << log().toStdString();
    // The event is checked as it was received, against the schema of the event alone; the stored
    // one further down has its answer with it and is checked against another schema.
    EXPECT_EQ(netdoubles::errosEsquema(eventos.first(), QStringLiteral("cte-4.00/eventoCTe_v4.00.xsd")).join(u'\n').toStdString(),
              "");
    // The event quotes the protocol of the authorisation, which starts with 150. The protocol the
    // cancellation itself receives starts with 151 and is checked below; the two differ in that
    // prefix alone.
    EXPECT_TRUE(eventos.first().contains(QStringLiteral("<nProt>150") + k3001.mid(25, 12) + QStringLiteral("</nProt>")));
    // The clock's 10:40 must go out with the offset of the state, -04:00, and not as UTC.
    EXPECT_TRUE(eventos.first().contains(QStringLiteral("<dhEvento>2026-12-20T10:40:00-04:00</dhEvento>")))
        << eventos.first().toStdString();
    EXPECT_EQ(sefaz.justificativasCancelamentoCTe(), QStringList{QStringLiteral("Frete emitido para o tomador errado")});

    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("C")) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")), QStringLiteral("151") + k3001.mid(25, 12));
    EXPECT_EQ(coluna(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")), QStringLiteral("Frete emitido para o tomador errado"));
    // The stored time is 11 seconds later than the event's own 10:40:00. Writing the time of the
    // event in its place would fail here.
    EXPECT_EQ(coluna(QStringLiteral("TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')")),
              QStringLiteral("20/12/2026 10:40:11"));
    const QString xml = coluna(QStringLiteral("XML_CANCELAMENTO"));
    EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("cte-4.00/procEventoCTe_v4.00.xsd")).join(u'\n').toStdString(), "")
        << xml.left(400).toStdString();
    QString erro;
    // The signature is checked on the text read back from the table, so a change to the signed
    // part while joining or storing it would show. `erro` gives the reason when it fails.
    EXPECT_EQ(VerificarAssinaturasEvento(xml, &erro), 1) << erro.toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("Evento registrado e vinculado a CT-e"))) << log().toStdString();
    // Asked of the connection the program's own queries get by name: the cancellation must be
    // committed by the time the action ends.
    EXPECT_FALSE(db::Query(DataBaseName()).database().inTransaction());
}

// The older cancellation answer (101) cancels the bill as the event's 135 does.
TEST_F(EnvioCTeNativo, CancelaAnsweredWithTheOlderCode101CancelsTheBillToo) {
    autoriza();
    // Scripted after autoriza and under the events, so it changes the answer to the cancellation
    // and not the one to the send.
    sefaz.respostaEvento(k3001, QStringLiteral("101"));
    cancela();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("C")) << log().toStdString();
    // The protocol of the registration is stored just as with 135, so the code that writes it must
    // not depend on the one code.
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")), QStringLiteral("151") + k3001.mid(25, 12));
    EXPECT_TRUE(log().contains(QStringLiteral("Cancelamento de CT-e homologado"))) << log().toStdString();
}

// A refusal of the authority changes nothing in the database but the
// processing mark, which "Resolve" clears.
TEST_F(EnvioCTeNativo, CancelaRefusedEventLeavesTheBillInProcessingWithTheAuthoritysText) {
    autoriza();
    // 220 is the refusal for a cancellation asked too late; its text is looked for in the log at
    // the end.
    sefaz.respostaEvento(k3001, QStringLiteral("220"));
    // The error box appears after the question, so it is scripted through `depois`, which cancela
    // calls once the question is in place.
    cancela(QStringLiteral("Frete emitido para o tomador errado"), [&] {
        dialogs.expect(QStringLiteral("Ocorreu um erro durante o cancelamento da CTe.\rVerifique a mensagem destacada em "
                                      "vermelho no campo \"Progresso\" !"))
            .type(ui::mtError);
    });
    // The double noted the justification, so the event did reach the authority and the refusal is
    // its own, not a check of the window.
    EXPECT_EQ(sefaz.justificativasCancelamentoCTe(), QStringList{QStringLiteral("Frete emitido para o tomador errado")});
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("P"));
    // Both columns are read as text, so NULL counts as empty: nothing of a cancellation was
    // written.
    EXPECT_TRUE(coluna(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).isEmpty());
    EXPECT_TRUE(coluna(QStringLiteral("DATA_CANCELAMENTO")).isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("Rejeição: Prazo de Cancelamento superior ao previsto na Legislação")))
        << log().toStdString();
}

// A bill carried by a manifest in force is refused before anything is
// sent; one in a manifest in typing or cancelled goes.
TEST_F(EnvioCTeNativo, CancelaRefusesABillInAManifestInForce) {
    autoriza();
    // The manifest in force is one with SITUACAO_MDFE 'A'. The next row ties bill 3001 to it
    // through the manifest's documents.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (9001, 1, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_CTE)"
                           " VALUES (1, 9001, 1, 3001)"));
    // The situation inside the quotes is matched by a pattern, so the test does not fix how it is
    // worded.
    cancela(QStringLiteral("Frete emitido para o tomador errado"), [&] {
        dialogs.expectMatch(QStringLiteral("Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com "
                                           "a situação \".*\"!"))
            .type(ui::mtWarning);
    });
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("A"));
    // The bill is still 'A' and not 'P': the refusal comes before the processing mark as well as
    // before the request.
    EXPECT_TRUE(sefaz.pedidos(QStringLiteral("/MT/CTeRecepcaoEventoV4")).isEmpty());

    // The same bill and the same link, with only the manifest's state changed to typing, now let
    // the cancellation through. So the state of the manifest decides and not the link itself.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'D'"));
    janela->Q_Cte.close();
    janela->Q_Cte.open();
    cancela();
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("C")) << log().toStdString();
}

// Send, cancellation and the button end with the endorsement of the bills:
// the insurer's protocol on the insurance row, then its cancellation.
TEST_F(EnvioCTeNativo, SendAndCancellationEndWithTheInsuranceEndorsement) {
    netdoubles::FakeAverbacaoSeguro integrador;
    // The settings file is chosen by an environment variable of the whole process, so the old
    // value is kept to be put back for the tests that follow.
    const QByteArray anterior = qgetenv("ZELTA_USER_SETTINGS");
    qputenv("ZELTA_USER_SETTINGS", pasta.filePath(QStringLiteral("user.ini")).toLocal8Bit());
    // The guard also runs when an ASSERT leaves the test early. A null value means the variable
    // was not set, and it is then removed again instead of being set to an empty text.
    auto volta = qScopeGuard([&] {
        if (anterior.isNull()) qunsetenv("ZELTA_USER_SETTINGS");
        else qputenv("ZELTA_USER_SETTINGS", anterior);
    });
    {
        // The object lives in a block of its own, so it is gone before the first send needs the
        // settings.
        core::UserSettings configuracao;
        ASSERT_TRUE(configuracao.openKey(QString::fromLatin1(kChaveAverbacaoSeguro), true));
        configuracao.writeString(QStringLiteral("Endereco"), integrador.endereco());
        configuracao.writeInteger(QStringLiteral("TempoLimite"), 5);
    }
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.SEGURADORA (ID_SEGURADORA, NOME, UTILIZA_WEB_SERVICE, CODIGO_ATM,"
                           " USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO)"
                           " VALUES (1, 'PORTO SEGURO', 1, '0001', 'frigo', 'S3gur0!', 1, 5)"));
    // The bill's insurance row is tied to the insurer and put in 'P', pending. It goes to 'A' with
    // the send and to 'C' with the cancellation.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_SEGURO SET ID_SEGURADORA = 1, SITUACAO_AVERBACAO = 'P' WHERE ID_CTE = 3001"));
    // Set before the send, because the endorsement is asked for within the same action that
    // authorises the bill.
    integrador.protocolo = QStringLiteral("06513502000001728450010010000045011");

    autoriza();
    ASSERT_EQ(integrador.chamadas().size(), 1) << log().toStdString();
    // The insurer gets the authorised document, the cteProc, so the endorsement has to come after
    // the authority's answer.
    EXPECT_TRUE(integrador.chamadas()[0].xmlCTe.contains(QLatin1String("<cteProc")));
    const auto seguro = [&](const char* c) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 1").arg(QLatin1String(c)))
            .toString();
    };
    EXPECT_EQ(seguro("SITUACAO_AVERBACAO"), QStringLiteral("A"));
    EXPECT_EQ(seguro("NUMERO_AVERBACAO"), integrador.protocolo);
    // The list shows the bill's endorsement, mode, kind and protocol; a bill not closed is not listed.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 3003"));
    InsereClausulaIn(15, 3003);
    janela->Q_Cte.close();
    janela->Q_Cte.open();
    // 3003 is in list 15 like 3001, so its absence is due to FECHADO = 0.
    EXPECT_FALSE(janela->Q_Cte.locate(QStringLiteral("ID_CTE"), 3003));
    ASSERT_TRUE(janela->Q_Cte.locate(QStringLiteral("ID_CTE"), 3001));
    // The list shows a short text for the state: the row's 'A' appears as Aut.
    EXPECT_EQ(janela->Q_Cte.fieldByName("SITUACAO_AVERBACAO").asString(), QStringLiteral("Aut"));
    EXPECT_EQ(janela->Q_Cte.fieldByName("NUMERO_AVERBACAO").asString(), integrador.protocolo);
    EXPECT_EQ(janela->Q_Cte.fieldByName("MODO").asString(), QStringLiteral("Normal"));
    EXPECT_EQ(janela->Q_Cte.fieldByName("DESCRICAO_TIPO_CTE").asString(), QStringLiteral("Normal"));
    // The column joins the protocol with something after " - ". The test fixes the first part and
    // the separator and leaves the rest open.
    EXPECT_TRUE(janela->Q_Cte.fieldByName("PROTOCOLO").asString().startsWith(QStringLiteral("150") + k3001.mid(25, 12) +
                                                                              QStringLiteral(" - ")));
    EXPECT_EQ(janela->Q_Cte.fieldByName("MODELO_DOCUMENTO").asString(), QStringLiteral("57"));

    cancela();
    ASSERT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("C")) << log().toStdString();
    ASSERT_EQ(integrador.chamadas().size(), 2) << log().toStdString();
    // The second call carries the registered event with its answer, so it can be made only once
    // the authority has accepted the cancellation.
    EXPECT_TRUE(integrador.chamadas()[1].xmlCTe.contains(QLatin1String("<procEventoCTe")));
    EXPECT_EQ(seguro("SITUACAO_AVERBACAO"), QStringLiteral("C"));
    EXPECT_TRUE(log().contains(QStringLiteral(" Cancelamento Averbação com Sucesso! Protocolo Averbação: ")))
        << log().toStdString();

    // The button of this window asks no manager control and goes to the insurer.
    janela->FSemControle = true;
    marca(3001);
    janela->executarAcao(TAcaoEdoc::AverbarSeguro);
    // startsWith, where the other checks use contains: the log still held the lines of the
    // cancellation, so the action must have begun it afresh.
    EXPECT_TRUE(log().startsWith(QStringLiteral("Iniciando processo de Averbação Seguro CTe..."))) << log().toStdString();
}

// "Exporta XML" writes the XML the bill keeps; a stored exception text stops it.
TEST_F(EnvioCTeNativo, ExportaXmlWritesTheStoredXmlAndRefusesAnExceptionText) {
    autoriza();
    QTemporaryDir destino;
    marca(3001);
    // Two answers in the order they are asked, the confirmation and then the folder. Both are
    // scripted again for the second export.
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    dialogs.expectDialog(ui::DialogKind::Folder, destino.path());
    janela->executarAcao(TAcaoEdoc::ExportaXML);
    // The file takes its name from the access key, so exported bills do not overwrite one another.
    QFile arquivo(QDir(destino.path()).filePath(k3001 + QStringLiteral(".xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << log().toStdString();
    const QString xml = QString::fromUtf8(arquivo.readAll());
    // The export must give the stored text unchanged: any reformatting would break the signature
    // inside it.
    EXPECT_EQ(xml, coluna(QStringLiteral("ARQUIVO_CTE")));
    EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("cte-4.00/procCTe_v4.00.xsd")).join(u'\n').toStdString(), "");

    // The list is neither reopened nor ticked again. The tick has to outlast the first export, and
    // the text has to be read from the table at the moment of exporting for the refusal to come.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ARQUIVO_CTE = 'EXCEPTION: EspdManCTeException' WHERE ID_CTE = 3001"));
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    dialogs.expectDialog(ui::DialogKind::Folder, destino.path());
    dialogs.expectMatch(QStringLiteral("Problemas ao exportar XML!\r.*")).type(ui::mtError);
    janela->executarAcao(TAcaoEdoc::ExportaXML);
    EXPECT_TRUE(log().contains(QStringLiteral("Problemas ao exportar XML!"))) << log().toStdString();
}

// "Reenvia Email" mails the XML and the DACTE to each billing address of the taker.
TEST_F(EnvioCTeNativo, ReenviaEmailMailsXmlAndDacteToTheTakersBillingAddresses) {
    autoriza();
    netdoubles::FakeSmtpServer smtp;
    // The mail server is configured after autoriza on purpose. Envia also mails the taker, and
    // with the settings in place earlier those messages would be the ones taken below.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :P,"
                           " EMAIL_REMETENTE = 'cte@serraazul.com.br' WHERE CODIGO_EMPRESA = 1"),
            params({{QStringLiteral("P"), smtp.port()}}));
    marca(3001);
    dialogs.expect(QStringLiteral("Deseja reenviar o email da CTe?"), ui::mrYes);
    janela->executarAcao(TAcaoEdoc::ReenviaEmail);
    QStringList destinos;
    // Two messages are awaited, since each address gets its own.
    for (int i = 0; i < 2; ++i) {
        const auto m = smtp.takeMessage();
        ASSERT_TRUE(m.has_value()) << log().toStdString();
        destinos << m->recipients;
        EXPECT_TRUE(m->data.contains(k3001.toLatin1() + ".xml"));
        EXPECT_TRUE(m->data.contains(k3001.toLatin1() + ".pdf"));
    }
    // Sorted because the test does not fix the order in which the addresses are served.
    destinos.sort();
    EXPECT_EQ(destinos, (QStringList{QStringLiteral("compras@atacadopaulista.com.br"),
                                     QStringLiteral("fiscal@atacadopaulista.com.br")}));
    EXPECT_TRUE(log().contains(QStringLiteral("! CTe: 4501 ! Destinatário :ATACADO PAULISTA DE CARNES LTDA")))
        << log().toStdString();
    // Temporary copies go once mailed.
    EXPECT_FALSE(QFile::exists(QDir(janela->GetNomeDiretorioTemp()).filePath(k3001 + QStringLiteral(".pdf"))));
}

// The DACTE of the authorised bill: its key's barcode, protocol and values
// as the cteProc has them; page 1 kept as a picture.
TEST_F(EnvioCTeNativo, DacteOfTheAuthorisedBillShowsItsKeyProtocolAndValues) {
    autoriza();
    // The drawing takes nothing but the XML text, so what is checked below comes from the document
    // and not from the bill's columns.
    const print::Document d = DocumentoDACTE(coluna(QStringLiteral("ARQUIVO_CTE")));
    ASSERT_EQ(d.pageCount(), 1);
    const print::Page& p = d.page(0);
    // Finds the first text item with the given name. A missing item gives an empty string, which
    // fails the comparison and does not stop the test.
    const auto valorDe = [&](const char* nome) {
        for (const print::Item& i : p.items())
            if (i.name == QString::fromUtf8(nome) && i.kind == print::ItemKind::Text) return i.text;
        return QString();
    };
    EXPECT_EQ(valorDe("NÚMERO"), QStringLiteral("4501"));
    // The 44 digits are printed in eleven groups of four; the barcode checked below must carry
    // them without the blanks.
    EXPECT_EQ(valorDe("CHAVE DE ACESSO"), QStringLiteral("5126 1211 2223 3300 0181 5700 1000 0045 0110 0003 0010"));
    EXPECT_TRUE(valorDe("PROTOCOLO DE AUTORIZAÇÃO DE USO").startsWith(QStringLiteral("150") + k3001.mid(25, 12)));
    EXPECT_EQ(valorDe("VALOR TOTAL DO SERVIÇO"), QStringLiteral("8.450,50"));
    EXPECT_EQ(valorDe("VALOR TOTAL DA CARGA"), QStringLiteral("250.760,85"));
    EXPECT_EQ(valorDe("VALOR ICMS"), QStringLiteral("1.014,06"));
    bool codigoChave = false;
    for (const print::Item& i : p.items())
        if (i.kind == print::ItemKind::Bars && i.text == k3001) codigoChave = true;
    EXPECT_TRUE(codigoChave);
    EXPECT_TRUE(salvaArtefato(print::PageRenderer::toImage(p, 110), QStringLiteral("edoc_nativo_dacte.png")));
    // An XML with another root, here that of an NF-e, must be refused by an exception and not
    // drawn as an empty page.
    EXPECT_THROW(DocumentoDACTE(QStringLiteral("<nfeProc/>")), Exception);
}

// The trip page of this window lists the trip's bills through its orders,
// issued by the trip's issuer; a bill in typing is undone through its trip's package.
// "Inutiliza" on the CT-e and trip pages only says the authority ended the
// CT-e disablement (NT 2023.001): no dialog opens, nothing is sent.
TEST_F(EnvioCTeNativo, InutilizaOnTheCTeAndTripPagesShowsTheEndOfTheService) {
    const QString aviso = QStringLiteral(
        "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
        "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001");
    // The same action is run on both pages, each time with the other tabs hidden, so it cannot
    // fall back on the page tested before.
    for (ui::TabSheet* pagina : {janela->TabSheetCTe, janela->TabSheetViagem}) {
        SCOPED_TRACE(pagina->objectName().toStdString());
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == pagina);
        janela->PageControl1->setActivePage(pagina);
        dialogs.expect(aviso).type(ui::mtError);
        janela->executarAcao(TAcaoEdoc::Inutiliza);
        // Verified inside the loop, so a notice missing on the first page is reported there and
        // cannot be made up for by the second.
        dialogs.verify();
    }
    EXPECT_TRUE(sefaz.ctesRecebidos().isEmpty());
}

TEST_F(EnvioCTeNativo, TripPageUndoesTheBillingOfATripsBill) {
    // The plant issues the trip and the bill; bill 3003 bills an order of the
    // trip but was issued by another CNPJ, and stays out of the list.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (7190, 'FRIGORIFICO SERRA AZUL',"
                           " '11222333000181')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (7191, 'SERRA AZUL MATRIZ',"
                           " '11222333000262')"));
    // 3001 is tied to trip 301 and has the trip's issuer, 7190, so it meets both conditions of the
    // list.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ID_CTE_VIAGEM = 301, EMITENTE_ID_ENTIDADE = 7190 WHERE ID_CTE = 3001"));
    // 3003 is closed and tied to order 3 of the same trip; its issuer, 7191, is what keeps it out.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET FECHADO = 1, EMITENTE_ID_ENTIDADE = 7191, ID_CTE_VIAGEM_PEDIDO = 3"
                           " WHERE ID_CTE = 3003"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, ID_EMITENTE) VALUES (301, 1, 7190)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE)"
                           " VALUES (2, 301, 3001)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE)"
                           " VALUES (3, 301, 3003)"));
    // List 14 serves the trip page and holds trips, not bills. It is emptied first so that 301 is
    // the single trip in it.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 301);
    for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetViagem);
    janela->PageControl1->setActivePage(janela->TabSheetViagem);
    janela->Q_Viagem.close();
    janela->Q_Viagem.open();
    // One row also means that 3001, reachable through its trip and through its order, is not
    // listed twice.
    EXPECT_EQ(janela->Q_Viagem.rowCount(), 1);
    EXPECT_FALSE(janela->Q_Viagem.locate(QStringLiteral("ID_CTE"), 3003));
    // Issued by the trip's issuer, 3003 is listed through its order.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET EMITENTE_ID_ENTIDADE = 7190 WHERE ID_CTE = 3003"));
    janela->Q_Viagem.close();
    janela->Q_Viagem.open();
    EXPECT_TRUE(janela->Q_Viagem.locate(QStringLiteral("ID_CTE"), 3003));
    // Located last so that the cursor stands on 3001: the edit below writes the tick on the
    // current row, and 3003 must stay unticked.
    ASSERT_TRUE(janela->Q_Viagem.locate(QStringLiteral("ID_CTE"), 3001));
    janela->Q_Viagem.edit();
    janela->Q_Viagem.fieldByName("SEL").setValue(1);
    janela->Q_Viagem.post();
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    janela->executarAcao(TAcaoEdoc::DesfazerManifestacao);
    dialogs.verify();
    // Undoing removes the bill's row altogether and does not mark it cancelled. The order then no
    // longer points to a bill.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE WHERE ID_CTE = 3001")).toInt(), 0);
    EXPECT_TRUE(db.value(QStringLiteral("SELECT ID_CTE FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE_VIAGEM_PEDIDO = 2")).isNull());
}


// The bill sent carries the QR code of its state's consultation; sent in
// FS-DA the code also carries the key signed with the company's certificate.
TEST_F(EnvioCTeNativo, SentBillCarriesItsQrCodeSignedInFsda) {
    // Reads the code from the last bill received, so the same lambda serves both sends. 10 is the
    // length of the opening tag, and the ampersands escaped for XML are turned back. With no bill
    // received, value(-1) gives an empty text and the result is empty.
    const auto qrEnviado = [&] {
        const QString xml = sefaz.ctesRecebidos().value(sefaz.ctesRecebidos().size() - 1);
        const qsizetype a = xml.indexOf(QLatin1String("<qrCodCTe>")), b = xml.indexOf(QLatin1String("</qrCodCTe>"));
        return a < 0 || b < a ? QString() : xml.mid(a + 10, b - a - 10).replace(QLatin1String("&amp;"), QLatin1String("&"));
    };
    marca(3001);
    janela->executarAcao(TAcaoEdoc::Envia);
    EXPECT_EQ(sefaz.problemas().join(u'\n').toStdString(), "");
    const QString endereco = janela->spdCTe().EnderecoQRCode();
    ASSERT_TRUE(endereco.endsWith(QLatin1String("/MT/cte/qrCode"))) << endereco.toStdString();
    EXPECT_EQ(qrEnviado().toStdString(), (endereco + QStringLiteral("?chCTe=") + k3001 + QStringLiteral("&tpAmb=1")).toStdString());

    // FS-DA: the key signed (RSA-SHA1) with the certificate the bill is signed with.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 3001"));
    janela->Q_Cte.close();
    janela->Q_Cte.open();
    // Only the box is moved here, without AlteraModo, so the send itself must take the mode from
    // it.
    janela->comboModo->setCurrentIndex(1);
    // A reason is added and selected, the last one in the box, because contingency asks for one.
    janela->ComboBoxMotivoContingencia->addItem(QStringLiteral("Falha de comunicação com a SEFAZ"));
    janela->ComboBoxMotivoContingencia->setCurrentIndex(janela->ComboBoxMotivoContingencia->count() - 1);
    marca(3001);
    janela->executarAcao(TAcaoEdoc::Envia);
    const QString qr = qrEnviado();
    ASSERT_TRUE(qr.contains(QLatin1String("&sign="))) << qr.toStdString() << log().toStdString();
    // Everything after "&sign=" is taken as the signature, so it has to be the last parameter of
    // the address.
    const QByteArray assinatura = QByteArray::fromBase64(qr.section(QStringLiteral("&sign="), 1).toLatin1());
    QFile pfx(pasta.filePath(QStringLiteral("a1.pfx")));
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    const QByteArray dados = pfx.readAll();
    // d2i_PKCS12 moves the pointer it is given, so it gets this one. `dados` has to live until the
    // call is done.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    PKCS12* pacote = d2i_PKCS12(nullptr, &p, long(dados.size()));
    ASSERT_NE(pacote, nullptr);
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    ASSERT_EQ(PKCS12_parse(pacote, "Cte#2031!", &chave, &certificado, nullptr), 1);
    // The check uses the public key of the certificate, as anyone reading the QR code would. It is
    // a reference of its own and is released separately from the certificate.
    EVP_PKEY* publica = X509_get_pubkey(certificado);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, publica);
    // FS-DA is another emission form, so another key: form 5 in its 35th digit, under a new check digit.
    const QString chaveFsda = qr.section(QStringLiteral("chCTe="), 1).left(44);
    EXPECT_EQ(chaveFsda.left(34), k3001.left(34));
    EXPECT_EQ(chaveFsda.mid(34, 9), QStringLiteral("5") + k3001.mid(35, 8));
    // With form 1 the weighted sum of the first 43 digits is 396, which leaves 0 when divided by
    // 11 and gives check digit 0. The form has weight 2, so 5 in place of 1 adds 8: 404 leaves 8,
    // and 11 - 8 = 3.
    EXPECT_EQ(chaveFsda, QStringLiteral("51261211222333000181570010000045015000030013"));
    EXPECT_EQ(coluna(QStringLiteral("CHAVE_ACESSO")), chaveFsda) << "the bill keeps the key it went with";
    // What is signed is the 44 digits of the key alone, not the whole address.
    const QByteArray texto = chaveFsda.toLatin1();
    EXPECT_EQ(EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                               size_t(assinatura.size()), reinterpret_cast<const unsigned char*>(texto.constData()),
                               size_t(texto.size())),
              1);
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(publica);
    EVP_PKEY_free(chave);
    X509_free(certificado);
    PKCS12_free(pacote);
}


// Preview of two authorised bills and one in typing: the DACTE of each
// authorised one, drawn from its XML, merged into one PDF that is opened;
// then the conference report of the typed one.
TEST_F(EnvioCTeNativo, PreviewMergesTheAuthorisedDactesAndShowsTheTypedOneInConference) {
    // The recorder is declared before the object that installs it, so it is destroyed after it and
    // is still there while installed.
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instala{servicos};
    autoriza();
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A', ARQUIVO_CTE = (SELECT ARQUIVO_CTE FROM ZELTA_FIS.CTE"
                           " WHERE ID_CTE = 3001) WHERE ID_CTE = 3003"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET CODIGO_EMPRESA = 1, DOCUMENTO_MANUAL = 0 WHERE ID_CTE = 3004"));
    // 4503 is the number of bill 3004, the one in typing. The handler must close the window, or
    // the modal run would not return.
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        const auto& preview = static_cast<print::PreviewWindow&>(d);
        const QStringList textos = preview.document().page(0).texts();
        EXPECT_TRUE(textos.contains(QStringLiteral("4503"))) << textos.join(u'|').toStdString();
        d.close();
    });
    // List 1 feeds Q_CTeSelecionada, the set of chosen bills. It is filled by hand because the
    // routine is called directly and not through the ticks of the page.
    LimpaClausulaIn(1);
    for (int id : {3001, 3003, 3004}) InsereClausulaIn(1, id);
    janela->Q_CTeSelecionada.close();
    janela->Q_CTeSelecionada.open();
    const auto rotina = janela->rotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Preview);
    ASSERT_TRUE(rotina);
    rotina(*janela, janela->Q_CTeSelecionada);
    // Nothing pending proves that the conference preview did open; without this, the checks in its
    // handler could be skipped unnoticed.
    EXPECT_EQ(runner.pending(), 0);
    ASSERT_EQ(servicos.opened.size(), 1u) << log().toStdString();
    EXPECT_TRUE(QFileInfo(servicos.opened[0]).fileName().startsWith(QLatin1String("Dactes")));
    // Pages are separated by form feeds in the extracted text, and a trailing one would add an
    // empty part. Two pages match the two authorised bills, since 3003 was given the XML of 3001,
    // whose DACTE has one page.
    const QStringList paginas = print::printtest::pdfText(servicos.opened[0]).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    for (const QString& pagina : paginas) EXPECT_TRUE(pagina.contains(QLatin1String("DACTE")));
}

// A bill of a category issued outside the system is cancelled in the
// database alone, committed, and nothing goes to the authority.
TEST_F(EnvioCTeNativo, CancelaOfABillIssuedOutsideTheSystemCommitsTheDatabasesCancellation) {
    autoriza();
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (9, 1)"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ID_CATEGORIA_CTE = 9 WHERE ID_CTE = 3001"));
    cancela();
    // The bill was authorised through the double first, so the absence of an event is due to the
    // category and not to the bill's state.
    EXPECT_TRUE(sefaz.pedidos(QStringLiteral("/MT/CTeRecepcaoEventoV4")).isEmpty());
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")), QStringLiteral("C")) << log().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")), QStringLiteral("Frete emitido para o tomador errado"));
    EXPECT_FALSE(coluna(QStringLiteral("DATA_CANCELAMENTO")).isEmpty());
    EXPECT_FALSE(db::Query(DataBaseName()).database().inTransaction());
}

// Right after the send the taker of each bill authorised gets its XML and DACTE, without log lines.
TEST_F(EnvioCTeNativo, EnviaMailsTheTakerOfTheBillJustAuthorised) {
    netdoubles::FakeSmtpServer smtp;
    // Here the server is configured before autoriza, the reverse of the resend test, because the
    // messages wanted are those of the send itself.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :P,"
                           " EMAIL_REMETENTE = 'cte@serraazul.com.br' WHERE CODIGO_EMPRESA = 1"),
            params({{QStringLiteral("P"), smtp.port()}}));
    autoriza();
    for (int i = 0; i < 2; ++i) {
        const auto m = smtp.takeMessage();
        ASSERT_TRUE(m.has_value()) << log().toStdString();
        EXPECT_TRUE(m->data.contains(k3001.toLatin1() + ".pdf"));
    }
    // A third message would mean an address served twice or a bill mailed again.
    EXPECT_FALSE(smtp.takeMessage(300).has_value());
}


// "Imprime" prints the DACTE of the authorised bill on the chosen printer;
// a bill in typing is named and left out.
TEST_F(EnvioCTeNativo, ImprimePrintsTheAuthorisedBillsDacteOnTheChosenPrinter) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instala{servicos};
    autoriza();
    // 3004 has to be closed to be listed at all. It stays in typing, so it can be ticked but not
    // printed.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET CODIGO_EMPRESA = 1, FECHADO = 1 WHERE ID_CTE = 3004"));
    InsereClausulaIn(15, 3004);
    janela->Q_Cte.close();
    janela->Q_Cte.open();
    janela->FNomeImpressora = QStringLiteral("Laser Expedicao");
    db::Query& lista = janela->Q_Cte;
    for (lista.first(); !lista.eof(); lista.next()) {
        lista.edit();
        lista.fieldByName("SEL").setValue(1);
        lista.post();
    }
    dialogs.expect(QStringLiteral("Os Documentos 4503 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                  "Denegados!\rOS outros Documentos Selecionados foram impressos!"))
        .type(ui::mtWarning);
    janela->executarAcao(TAcaoEdoc::Imprime);
    // One job for two ticked bills: the warning about 4503 does not stop the other from being
    // printed.
    ASSERT_EQ(servicos.printed.size(), 1u) << log().toStdString();
    EXPECT_EQ(servicos.printed[0].printerName, QStringLiteral("Laser Expedicao"));
    EXPECT_EQ(servicos.printed[0].title, QStringLiteral("DACTE ") + k3001);
}


// The DACTE is drawn from the XML stored now: blanks in ARQUIVO_CTE (the
// mark older manager answers left) are no XML, and the bill is named instead
// of a reading error, on the printer and in the preview alike.
TEST_F(EnvioCTeNativo, DacteOfABillKeepingBlanksForItsXmlNamesTheBill) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instala{servicos};
    autoriza();
    janela->FNomeImpressora = QStringLiteral("Laser Expedicao");
    // The expected text is built from the bill's own number, and both cases compare with the same
    // sentence.
    const QString semXml =
        QStringLiteral("O CTe ") + coluna(QStringLiteral("NUMERO_DOCUMENTO")) + QStringLiteral(" não tem o XML da autorização gravado.");
    struct Caso {
        const char* nome;
        TAcaoEdoc acao;
        bool lancada;   // raised to the window's handler, else logged in the run's log
    };
    const Caso casos[] = {{"Imprime", TAcaoEdoc::Imprime, true}, {"Preview", TAcaoEdoc::Preview, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Two blanks, not NULL: a test for NULL or for an empty string alone would let them
        // through to the XML reader.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ARQUIVO_CTE = '  ' WHERE ID_CTE = 3001"));
        marca(3001);
        janela->RichProgresso->clear();
        QString erro;
        // Both cases run inside the same try. The message caught is compared for Imprime, and for
        // Preview it is only printed with a failure.
        try {
            janela->executarAcao(c.acao);
        } catch (const std::exception& e) {
            erro = ui::exceptionMessage(e);
        }
        if (c.lancada)
            EXPECT_EQ(erro, semXml) << log().toStdString();
        else
            EXPECT_TRUE(janela->RichProgresso->lines().contains(semXml)) << erro.toStdString() << log().toStdString();
        // Neither a print job nor an opened PDF may be left behind by a bill without its XML.
        EXPECT_TRUE(servicos.printed.empty());
        EXPECT_TRUE(servicos.opened.isEmpty());
        // The action must leave the blanks as they were, neither clearing them nor writing
        // something in their place.
        EXPECT_EQ(coluna(QStringLiteral("ARQUIVO_CTE")), QStringLiteral("  "));
    }
}

// "Documentos" of this window opens the documents dialog on this window: the
// freight letter of the authorised bill is previewed and its first emission recorded.
TEST_F(EnvioCTeNativo, DocumentsDialogPrintsTheFreightLetterOfThisWindowsBill) {
    autoriza();
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF) VALUES (9101,"
                           " 'TRANSPORTES RIO BRILHANTE LTDA', '08.123.456/0001-49', 'RIO BRILHANTE', 'MS')"));
    // VALOR_IRRF is NULL while the other amounts are filled, so the letter has to come out with
    // one of its values missing.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, SUBCONTRATADO_ID_ENTIDADE,"
                           " TOTAL_SUBCONTRATACAO, VALOR_INSS, VALOR_SISTSENAT, SUBCONTRATADO_ADIANTAMENTO, VALOR_PEDAGIO,"
                           " VALOR_IRRF, VALOR_SEGURO) VALUES (11, 3001, 9101, 6800, 748, 68, 2720, 486.30, NULL, 58.09)"));
    marca(3001);
    runner.expectForm<TF_eDocImpressaoDocumentos>([&](TF_eDocImpressaoDocumentos& d) {
        // The preview opens from within this dialog, so its handler is registered here, before the
        // click that brings it up. The closing message is scripted before the click for the same
        // reason.
        runner.expect(QStringLiteral("F_Preview"), [](QDialog& p) {
            EXPECT_EQ(static_cast<print::PreviewWindow&>(p).pageCount(), 1);
            p.close();
        });
        d.chkCartaFrete->setChecked(true);
        dialogs.expect(QStringLiteral("Processo Concluído!"));
        d.B_VisualizaClick(d.B_Visualiza);
        d.close();
    });
    janela->executarAcao(TAcaoEdoc::Documentos);
    EXPECT_EQ(runner.pending(), 0);
    // 11 is the letter's SEQUENCIAL_CARTA_FRETE as inserted above. The count of one shows that the
    // emission is recorded from the preview, without anything being printed.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = 11"))
                  .toInt(),
              1)
        << log().toStdString();
}

} // namespace
} // namespace zelta::test
