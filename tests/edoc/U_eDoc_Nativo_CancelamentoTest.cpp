// NF-e cancellation of the local-component manager: the golden note of
// company 1 (MT), authorised, cancelled through the real NF-e component
// against the authority's double, which checks the event against the
// published schema and its signature.
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "edoc/U_eDoc_Nativo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/SefazNFeDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace zelta::test {
namespace {

// Runs the NF-e page's "Cancela" routine on note 1001 inside a real window and compares what the
// authority's double received, what the note's row holds afterwards and what the window logged.
// SetUp makes the row and the double agree on this key and protocol; a case then disturbs one
// side, with a refusal, a late reply or a database trigger, before calling cancela(). That helper
// drives the window and copies its log, and coluna() reads the row once the window is closed. The
// last test needs no window or database and feeds a reply straight to the parser.
const QString kChave = QStringLiteral("51261211222333000181550010000123451482135774");
const QString kProtocolo = QStringLiteral("151260000012345");
const QString kJustificativa = QStringLiteral("Cliente desistiu da compra na entrega");

// A file that cannot be opened reads as empty text, just like an empty one. Where the accepted
// case compares the saved event with the column, the signature count that follows rules out two
// empty texts passing as equal.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// EDOC_GOLDEN_DIR has to be a string literal, since it is joined to the "/" at compile time.
QString arquivoGolden(const QString& nome) { return QStringLiteral(EDOC_GOLDEN_DIR "/") + nome; }

class CancelamentoNFeNativo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The seed comes before the updates below, which change rows it must already have put
        // there.
        db.engine().runScript(leArquivo(arquivoGolden(QStringLiteral("notas_tx2.sql"))), QString(),
                              QStringLiteral("notas_tx2.sql"));
        // The event's time is taken from this clock: 10:20 here becomes 10:20:00-04:00 in the
        // accepted case.
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 20)));
        // The password given here and the one stored in PARAMETROS below must stay the same text,
        // or the component cannot open the certificate.
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Cert#2030!"), 300, true);
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = :C, "
                               "SENHA_CERTIFICADO = 'Cert#2030!' WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("C"), pasta.filePath(QStringLiteral("a1.pfx"))}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1"));
        db.exec(
            QStringLiteral(
                "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A', NUMERO_PROTOCOLO = :P WHERE ID_NOTA_FISCAL = 1001"),
            params({{QStringLiteral("P"), kProtocolo}}));
        // The double gets the same protocol as the row above. The refusal cases rely on this: they
        // change the row alone and leave the double's copy as it is.
        sefaz.autoriza(kChave, kProtocolo);
        sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MT"));
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The time limit of 2 has to stay below the 3500 ms delay of the time-out case, or the
        // reply would arrive in time. The xml folder named here is where the accepted case looks
        // for the saved event. Both paths go into one arg() call, so a percent sign in the first
        // is not taken for a placeholder.
        ini.write(QStringLiteral("[NFE]\nAmbiente=2\nArquivoServidoresHom=%1\nDiretorioXmlDestinatario=%2/xml/\n"
                                 "TempoLimiteResposta=2\n[NFe]\nIntervaloConsulta=3000\nNumeroTentativas=2\n")
                      .arg(pasta.filePath(QStringLiteral("servidores.ini")), pasta.path())
                      .toUtf8());
        // Closing writes the buffered text out, so the settings are complete on disk before a
        // window can read them.
        ini.close();
        RegistraNativosTeste(pasta.path(), janelas);
    }
    void TearDown() override {
        // Whatever the case drove, the authority answered in its published form.
        EXPECT_TRUE(sefaz.errosEsquemaRespostas().isEmpty()) << sefaz.errosEsquemaRespostas().join(u'\n').toStdString();
        // The windows are released while the fixture's database is still up; the base TearDown
        // comes last.
        LiberaNativosTeste(janelas);
        EdocTest::TearDown();
    }

    // "Cancela" on the NF-e page of the open window over note 1001, confirmed
    // with the justification; `naJanela` runs after it, the window still open.
    void cancela(const std::function<void(TF_eDoc_Nativo&)>& antes,
                 const std::function<void(TF_eDoc_Nativo&)>& naJanela, const QString& erroEsperado = QString()) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1, pasta.path());
        auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
        // A fatal failure here leaves this helper but not the calling test, which goes on to its
        // own checks.
        ASSERT_NE(j, nullptr);
        // This only registers the callback. It runs while gerenciarNFe, at the end of the helper,
        // holds the window open, so the local variables captured by reference are still alive.
        runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
            if (antes) antes(*j);
            LimpaClausulaIn(1);
            InsereClausulaIn(1, 1001);
            // An open query keeps the rows it already read; closing and opening it makes it read
            // the selection just stored under key 1.
            j->Q_NFeSelecionada.close();
            j->Q_NFeSelecionada.open();
            // The answers are scripted before the routine starts, because it stops at each dialog
            // until it is answered. The error, when one is expected, is given as a pattern, so the
            // text after the fixed part may vary.
            dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
            if (!erroEsperado.isEmpty()) dialogs.expectMatch(erroEsperado).type(ui::mtError);
            runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
                t.MemoJustificativaCancelamento->setPlainText(kJustificativa);
                t.B_OK->click();
            });
            const auto rotina = j->rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela);
            // A plain expectation with a guard, not a fatal one: returning from the callback here
            // would skip d.close() and leave the window open.
            EXPECT_TRUE(rotina);
            if (rotina) rotina(*j, j->Q_NFeSelecionada);
            // The log is copied while the window exists, since the tests read it after cancela()
            // has returned. Each call replaces it, so a loop sees the lines of its own run.
            log = j->RichProgresso->lines();
            if (naJanela) naJanela(*j);
            d.close();
        });
        TNFe nfe;
        j->gerenciarNFe(1001, nfe);
    }

    QVariant coluna(const QString& nome) {
        // A column name cannot be a bound parameter, so it is spliced into the text; pass fixed
        // names, as the tests do.
        return db::Query::scalar(
            QStringLiteral("SELECT %1 FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001").arg(nome));
    }
    QString textoLog() const { return log.join(u'\n'); }

    QTemporaryDir pasta;
    netdoubles::SefazNFeDouble sefaz{VerificarAssinaturasNFe};
    // A QPointer turns null when its window is destroyed, so the list never holds a dangling
    // pointer.
    QList<QPointer<TF_eDoc_Nativo>> janelas;
    TestModalRunner runner;
    QStringList log;
};

TEST_F(CancelamentoNFeNativo, AcceptedEventCancelsTheNoteWithTheAuthoritysProtocolAndEventXml) {
    // Switches on the double's check of the event's signature, which the other cases leave unset.
    sefaz.verificaEvento = VerificarAssinaturasEvento;
    cancela(nullptr, [&](TF_eDoc_Nativo& j) {
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("edoc_nativo_cancelamento_nfe.png")));
    });

    // What went to the authority: one event of the published form, signed, with the note's protocol.
    ASSERT_EQ(sefaz.lotesEvento().size(), 1) << textoLog().toStdString();
    const QString lote = sefaz.lotesEvento().first();
    EXPECT_EQ(
        netdoubles::errosEsquema(lote, QStringLiteral("nfe-4.00/envEventoCancNFe_v1.00.xsd")).join(u'\n').toStdString(),
        "");
    EXPECT_EQ(VerificarAssinaturasEvento(lote), 1);
    EXPECT_TRUE(lote.contains(QStringLiteral("<nProt>151260000012345</nProt>")));
    EXPECT_TRUE(lote.contains(QStringLiteral("<xJust>Cliente desistiu da compra na entrega</xJust>")));
    // The state's time zone, not the machine's.
    EXPECT_TRUE(lote.contains(QStringLiteral("<dhEvento>2026-12-17T10:20:00-04:00</dhEvento>"))) << lote.toStdString();
    EXPECT_EQ(sefaz.cancelamentos(), QStringList{kChave});

    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")).toString(), QStringLiteral("C")) << textoLog().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).toString(), QStringLiteral("151260009000001"));
    // The event was sent with 10:20:00, so the thirty seconds show that the column holds the
    // registration time from the authority's reply, not the time of sending.
    EXPECT_EQ(coluna(QStringLiteral("DATA_CANCELAMENTO")).toDateTime(),
              QDateTime(QDate(2026, 12, 17), QTime(10, 20, 30)));
    // The event kept is the authority's proof: the signed event with its registration, of the published form.
    const QString xml = coluna(QStringLiteral("XML_CANCELAMENTO")).toString();
    EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("xml/") + kChave + QStringLiteral("-caneve.xml"))), xml)
        << QDir(pasta.filePath(QStringLiteral("xml"))).entryList().join(u' ').toStdString();
    EXPECT_EQ(
        netdoubles::errosEsquema(xml, QStringLiteral("nfe-4.00/procEventoCancNFe_v1.00.xsd")).join(u'\n').toStdString(),
        "")
        << xml.left(600).toStdString() << " ... " << xml.right(400).toStdString();
    QString erroAssinatura;
    EXPECT_EQ(VerificarAssinaturasEvento(xml, &erroAssinatura), 1) << erroAssinatura.toStdString();
    EXPECT_TRUE(textoLog().contains(QStringLiteral("Cancelamento de NF-e homologado"))) << textoLog().toStdString();
}

TEST_F(CancelamentoNFeNativo, RefusalsLeaveTheNoteAuthorisedAndTheDatabaseUncancelled) {
    // The two refusals arise differently. The first is dictated to the double as code and message.
    // The second has an empty pair, and the double refuses by itself because the row's
    // 151260000099999 differs from the 151260000012345 it was given in SetUp.
    const struct {
        const char* caso;
        QPair<QString, QString> recusa;
        const char* protocolo; // the note's protocol in the database
        const char* linha;
    } casos[] = {
        {"duplicate event",
         {QStringLiteral("573"), QStringLiteral("Rejeicao: Duplicidade de evento")},
         "151260000012345",
         "Rejeicao: Duplicidade de evento"},
        {"protocol not the note's",
         {},
         "151260000099999",
         "Rejeicao: Protocolo de Autorizacao de Uso difere do cadastrado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Assigned on each pass, so the dictated refusal of the first case does not leak into the
        // second.
        sefaz.recusaCancelamento = c.recusa;
        db.exec(
            QStringLiteral(
                "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A', NUMERO_PROTOCOLO = :P WHERE ID_NOTA_FISCAL = 1001"),
            params({{QStringLiteral("P"), QString::fromLatin1(c.protocolo)}}));
        // No error dialog is scripted: a refusal is an answer, reported in the log, unlike the
        // failures in the next two tests.
        cancela(nullptr, nullptr);
        EXPECT_EQ(coluna(QStringLiteral("SITUACAO")).toString(), QStringLiteral("A")) << textoLog().toStdString();
        EXPECT_TRUE(coluna(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).isNull());
        EXPECT_TRUE(textoLog().contains(QString::fromLatin1(c.linha))) << textoLog().toStdString();
    }
    EXPECT_TRUE(sefaz.cancelamentos().isEmpty());
}

TEST_F(CancelamentoNFeNativo, AuthorityTimeOutLeavesTheNoteInProcessingForResolve) {
    sefaz.atrasoEventoMs = 3500;
    cancela(nullptr, nullptr, QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.*"));
    // Without a reply nobody knows whether the event was registered, so the note may go neither
    // back to "A" nor on to "C".
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")).toString(), QStringLiteral("P")) << textoLog().toStdString();
    EXPECT_TRUE(coluna(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).isNull());
    // No transaction was left open on the session while the authority was asked.
    EXPECT_FALSE(db::Query(DataBaseName()).database().inTransaction());
}

// Cancelled at the authority but refused by the database: nothing of the
// database's cancellation stays, the note stays in processing with the
// authority's answer, and "Resolve" finishes it.
TEST_F(CancelamentoNFeNativo, AuthorityYesDatabaseNoKeepsTheEventForResolve) {
    // The database refuses the cancelled state, as a closed fiscal period's rule would.
    char* erro = nullptr;
    // The WHEN clause lets the change to "P" through, so the run gets as far as the authority and
    // fails only when it writes "C". ABORT undoes the whole statement that fired the trigger.
    ASSERT_EQ(
        sqlite3_exec(db.engine().handle(),
                     "CREATE TRIGGER RECUSA_C BEFORE UPDATE OF SITUACAO ON \"ZELTA_NFE.NOTA_FISCAL\" "
                     "WHEN NEW.SITUACAO = 'C' BEGIN SELECT RAISE(ABORT, 'ORA-20001: Periodo fiscal fechado'); END",
                     nullptr, nullptr, &erro),
        SQLITE_OK)
        << (erro ? erro : "");
    cancela(nullptr, nullptr, QStringLiteral("Ocorreu um erro durante o cancelamento da NFe.*"));
    EXPECT_EQ(coluna(QStringLiteral("SITUACAO")).toString(), QStringLiteral("P")) << textoLog().toStdString();
    // Since the refused statement leaves nothing behind, the protocol and the event's XML must
    // have been written by one that does not set "C".
    EXPECT_EQ(coluna(QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).toString(), QStringLiteral("151260009000001"));
    EXPECT_TRUE(coluna(QStringLiteral("XML_CANCELAMENTO")).toString().contains(QStringLiteral("<procEventoNFe")));
    EXPECT_TRUE(textoLog().contains(QStringLiteral("use \"Resolve\" para concluir"))) << textoLog().toStdString();
}

// When the situation query fails after a registered event, the event's own
// reply gives the cancellation, as the component hands it (namespaced elements).
TEST(LerRetornoCancelamentoEvento, ReadsTheRegisteredEventOfTheComponentsReply) {
    // The leading blank belongs to the value, which is placed directly after each element's name.
    const QString ns = QStringLiteral(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    const QString resposta =
        QStringLiteral(
            "<nfeResultMsg><retEnvEvento%1 versao=\"1.00\"><idLote%1>1</idLote><cStat%1>128</cStat>"
            "<xMotivo%1>Lote de Evento Processado</xMotivo><retEvento%1 versao=\"1.00\"><infEvento%1>"
            "<cStat%1>135</cStat><xMotivo%1>Evento registrado e vinculado a NF-e</xMotivo><chNFe%1>%2</chNFe>"
            "<dhRegEvento%1>2026-12-17T10:20:30-04:00</dhRegEvento><nProt%1>151260009000001</nProt>"
            "</infEvento></retEvento></retEnvEvento></nfeResultMsg>")
            .arg(ns, kChave);
    // The reply carries two statuses, 128 for the lot and 135 for the event inside it. The
    // expected description is the event's, so a parser that stopped at the first cStat and xMotivo
    // would fail here.
    const TRetornoManager r = LerRetornoCancelamentoEvento(resposta, kChave);
    EXPECT_EQ(r.situacao, QStringLiteral("C"));
    EXPECT_EQ(r.protocoloCancelamento, QStringLiteral("151260009000001"));
    // The date changes its format but not its hour: 10:20:30-04:00 stays 10:20:30, with the offset
    // dropped and no conversion to the machine's zone.
    EXPECT_EQ(r.dataCancelamento, QStringLiteral("17/12/2026 10:20:30"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Evento registrado e vinculado a NF-e"));
    EXPECT_EQ(r.chaveAcesso, kChave);
}

} // namespace
} // namespace zelta::test
