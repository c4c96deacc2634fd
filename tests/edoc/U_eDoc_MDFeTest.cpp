/*
 * Tests the MDF-e page of the manager window against a database script and a double of the MDF-e
 * manager. Tests tick manifests in the page's list, pass the resulting selection to TMDFeEdoc or
 * to the window's own actions, and then compare three traces: the row in ZELTA_FIS.MDFE, the lists
 * of keys the double recorded, and the lines of the page's log. What the double will answer has to
 * be set before the action, because sending and resolving consult it at once. The last two tests
 * send the demo's manifest through the buttons of the shown window and check the wording and
 * colour of log lines.
 */
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeMDFeManager.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalBlocker>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;
using netdoubles::FakeMDFeManager;

// Keys of manifests 2001 to 2003, whose numbers 301 to 303 appear in the log lines. In k2001 the
// number 000000301 is followed by emission form 1 in the 35th place, and the last digit is a check
// digit. A key must be changed together with its manifest's data.
const QString k2001 = QStringLiteral("51261211222333000181580010000003011000020010");
const QString k2002 = QStringLiteral("51261211222333000181580010000003021000020025");
const QString k2003 = QStringLiteral("51261211222333000181580010000003031000020030");

// Gives an empty string when the file cannot be opened, so a wrong path shows up as an empty
// script or a failed comparison and not as an error here.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The manifests of golden/mdfe_tx2.sql (2003 given its key) on the MDF-e page
// of a window whose manager is the MDF-e double.
class PaginaMDFe : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/mdfe_tx2.sql")), QString(),
                              QStringLiteral("mdfe_tx2.sql"));
        // Points company 1 at the double, whose port is known at run time. Group, user and
        // password repeat those `service` was built with, and this must be done before
        // `configurarConexaoManager` reads them.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P, EDOC_GRUPO = 'Frigo',"
                               " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("P"), service.port()}}));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET CHAVE_ACESSO = :K WHERE ID_MDFE = 2003"), params({{QStringLiteral("K"), k2003}}));
        // Contingency stores this moment as its date, which a test below compares to the minute.
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
        for (int id : {2001, 2002, 2003}) InsereClausulaIn(16, id);

        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(janela);
        // Leaves the MDF-e tab as the one visible page and makes it active, so the window's
        // general actions work on manifests.
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetMDFe);
        janela->PageControl1->setActivePage(janela->TabSheetMDFe);
        // Opened again so that the list reads the rows as they stand after the changes above.
        janela->Q_MDFe.close();
        janela->Q_MDFe.open();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a window that is not connected. TearDown still runs.
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
        mdfe = std::make_unique<TMDFeEdoc>(*janela);
        mdfe->carregarModosMDFe();
    }
    void TearDown() override {
        // `mdfe` was built on the window and goes first. `janela` is a QPointer: had the window
        // been destroyed already it would be null, and deleting null does nothing.
        mdfe.reset();
        delete janela.data();
        EdocTest::TearDown();
    }

    // The list ticked for exactly these manifests, and the selection made from it.
    db::Query& seleciona(const QList<int>& ids) {
        db::Query& lista = janela->Q_MDFe;
        for (lista.first(); !lista.eof(); lista.next()) {
            // Writes 1 or 0 in every row, since the list opens with its rows ticked; setting just
            // the wanted ones would leave the others selected.
            const bool marcada = ids.contains(int(lista.fieldByName("ID_MDFE").asInteger()));
            lista.edit();
            lista.fieldByName("SEL").setValue(marcada ? 1 : 0);
            lista.post();
        }
        return *janela->selecionarMDFe();
    }
    // `nome` is pasted into the SELECT, so it can be an expression such as TO_CHAR(...) as well as
    // a column, while the id is bound. NULL comes back as an empty string; a test that must tell
    // the two apart reads `db.value` itself.
    QString coluna(int id, const QString& nome) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :ID").arg(nome),
                        params({{QStringLiteral("ID"), id}}))
            .toString();
    }
    // One entry per line, so `contains` on it needs the whole line. Tests that look for a fragment
    // join the lines again.
    QStringList log() const { return janela->RichProgresso->toPlainText().split(u'\n'); }
    // Puts the page in contingency, index 1, without running what is connected to the mode combo,
    // so the manager's own mode is not touched. An empty `motivo` leaves the reason combo empty,
    // which is the case the send must refuse.
    void contingencia(const QString& motivo) {
        const QSignalBlocker bloqueio(janela->comboModo);
        janela->comboModo->setCurrentIndex(1);
        janela->ComboBoxMotivoContingencia->clear();
        if (!motivo.isEmpty()) janela->ComboBoxMotivoContingencia->addItem(motivo);
    }
    // Fills the situation, code, text and authorisation time of a state; protocol and other dates
    // keep the double's defaults unless a test sets them.
    static FakeMDFeManager::Estado estado(const QString& situacao, const QString& cstat, const QString& motivo) {
        FakeMDFeManager::Estado e;
        e.situacao = situacao;
        e.cstat = cstat;
        e.motivo = motivo;
        e.dataAutorizacao = QStringLiteral("17/12/2026 18:01:02");
        return e;
    }

    // Declaration order matters here: `manager` is built on `service`, and members are destroyed
    // in reverse, so the service outlives what uses it.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    FakeMDFeManager manager{service};
    QPointer<TF_eDoc> janela;
    std::unique_ptr<TMDFeEdoc> mdfe;
};

TEST_F(PaginaMDFe, ListShowsTheClosedManifestsTickedWithTheirNames) {
    db::Query& lista = janela->Q_MDFe;
    ASSERT_EQ(lista.rowCount(), 3);
    lista.first();
    // Rows open ticked. Tests that want fewer manifests go through `seleciona`, and those that
    // want the three can use the list as it opens.
    EXPECT_EQ(lista.fieldByName("SEL").asInteger(), 1);
    EXPECT_EQ(lista.fieldByName("ESPECIE").asString(), QStringLiteral("MDF"));
    EXPECT_EQ(lista.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("Digitação"));
    EXPECT_EQ(lista.fieldByName("MODO").asString(), QStringLiteral("Normal"));
    EXPECT_EQ(lista.fieldByName("DESCRICAO_TIPO_EMITENTE").asString(),
              QStringLiteral("Transportador de carga própria"));
    EXPECT_EQ(lista.fieldByName("TOTAL_QUANTIDADE_DOC").asInteger(), 3);
}

// One lot, one post, the records in selection order; each key consulted once
// and its answer recorded with the send's and the consultation's log rows.
TEST_F(PaginaMDFe, Send_BatchOfThreeIsOnePostWithOneLot) {
    // Just 2002 is given a state of its own; the other two are authorised by the double's default
    // answer. The exact time and log text are therefore checked on 2002.
    manager.aoEnviar(k2002, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do MDF-e")));
    mdfe->enviarMDFe(seleciona({2001, 2002, 2003}));

    ASSERT_EQ(manager.lotes.size(), 1);
    const QStringList linhas = manager.lotes.first().split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.first(), QStringLiteral("Formato=tx2"));
    QStringList ids, lotes;
    for (const QString& l : linhas) {
        // "ID_3=MDFe" is nine characters long, so `mid(9)` leaves the bare 44-digit key.
        if (l.startsWith(QLatin1String("ID_3=MDFe"))) ids << l.mid(9);
        if (l.startsWith(QLatin1String("idLote="))) lotes << l;
    }
    EXPECT_EQ(ids, (QStringList{k2001, k2002, k2003}));
    EXPECT_EQ(lotes.size(), 3);
    // `removeDuplicates` returns how many entries it removed. Three lines of which two are repeats
    // means one lot number shared by the three records.
    EXPECT_EQ(lotes.removeDuplicates(), 2);
    EXPECT_EQ(manager.lotes.first().count(QStringLiteral("incluirenviMDFe")), 3);
    EXPECT_EQ(manager.consultadas, (QStringList{k2001, k2002, k2003, k2001, k2002, k2003}))
        << "each key once, then its XML";
    for (int id : {2001, 2002, 2003}) {
        EXPECT_EQ(coluna(id, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("A")) << id;
        EXPECT_EQ(coluna(id, QStringLiteral("NUMERO_PROTOCOLO")), QStringLiteral("951260000012345"));
        EXPECT_EQ(coluna(id, QStringLiteral("FORMA_EMISSAO")), QStringLiteral("1"));
        // Read without `coluna`, which would turn NULL into an empty string. A normal send must
        // leave the contingency date NULL.
        EXPECT_TRUE(db.value(QStringLiteral("SELECT CONTINGENCIA_DATA FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :ID"),
                             params({{QStringLiteral("ID"), id}})).isNull());
    }
    EXPECT_EQ(coluna(2002, QStringLiteral("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')")), QStringLiteral("17/12/2026 18:01:02"));
    EXPECT_EQ(coluna(2001, QStringLiteral("ARQUIVO_MDFE")), QStringLiteral("<mdfeProc>%1</mdfeProc>").arg(k2001));
    EXPECT_EQ(coluna(2001, QStringLiteral("USUARIO_TRANSMISSAO")), QStringLiteral("OPERADOR"));
    QStringList registros;
    // 22 characters are exactly the length of "Consulta MDFE - 303 - " and of "Retorno MDFE - 303
    // - L", so the varying rest of the entries is cut off. One row is expected for the send and
    // three for the consultations.
    for (const QVariantList& linha : db.rows(QStringLiteral("SELECT SUBSTR(OBSERVACAO, 1, 22) FROM ZELTA.LOG_ZELTA WHERE FORM = 'F_eDoc'")))
        registros << linha.value(0).toString();
    EXPECT_EQ(registros.count(QStringLiteral("Retorno MDFE - 303 - L")), 1) << registros.join(u';').toStdString();
    EXPECT_EQ(registros.filter(QStringLiteral("Consulta MDFE - 303 - ")).size(), 3);
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe 301 adicionado ao lote.")));
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe: 302 : Resultado: 100  Autorizado o uso do MDF-e")));
}

// In contingency the send's line names the key first; a line of a key outside
// the selection is consulted and logged, and changes no manifest.
TEST_F(PaginaMDFe, Send_ContingencyLineAndKeyOutsideTheSelection) {
    const QString alheia = QStringLiteral("51261211222333000181580010000009991000099994");
    // The foreign key answers as authorised, the answer that would change a row if it were applied
    // to one.
    manager.define(alheia, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado")));
    manager.linhasExtrasEnvio << QStringLiteral("LOTE|") + alheia + QStringLiteral("|ENVIADA");
    // The double's mode is set beside the page's, because `contingencia` blocks the signal that
    // would carry the change over.
    manager.modo = QStringLiteral("Contingencia");
    contingencia(QStringLiteral("Falha de comunicação com a SEFAZ"));
    // Manifests that have left typing before the send. Afterwards the count must have grown by
    // one, for 2001 alone.
    const int antes = db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDFE WHERE SITUACAO_MDFE <> 'D'")).toInt();

    mdfe->enviarMDFe(seleciona({2001}));

    // Contingency is another emission form, so another key: form 2 in its 35th digit, under a new check digit.
    const QString k2001Contingencia = QStringLiteral("51261211222333000181580010000003012000020018");
    // Just the first two consultations are compared: the sent manifest under its new key, then the
    // foreign one. In the key the digits before the last have a weighted sum of 364, which leaves
    // 1 modulo 11 and gives check digit 0; form 2 in place of 1 adds 2, and 366 leaves 3, giving
    // 8.
    EXPECT_EQ(manager.consultadas.mid(0, 2), (QStringList{k2001Contingencia, alheia}))
        << manager.consultadas.join(u' ').toStdString();
    EXPECT_EQ(coluna(2001, QStringLiteral("CHAVE_ACESSO")), k2001Contingencia);
    // In contingency the manifest stays in processing, with the form, reason and time of the
    // contingency stored, until the authority has answered.
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("P"));
    EXPECT_EQ(coluna(2001, QStringLiteral("FORMA_EMISSAO")), QStringLiteral("2"));
    EXPECT_EQ(coluna(2001, QStringLiteral("CONTINGENCIA_JUSTIFICATIVA")), QStringLiteral("Falha de comunicação com a SEFAZ"));
    EXPECT_EQ(coluna(2001, QStringLiteral("TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI')")), QStringLiteral("17/12/2026 18:00"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.MDFE WHERE SITUACAO_MDFE <> 'D'")).toInt(), antes + 1);
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe: 301 : Resultado: MDFe emitido em Contingência"))) << log().join(u'\n').toStdString();
}

// A rejection after a send is only shown: the manifest is not discarded
// there; Resolve returns it to typing and discards it at the manager.
TEST_F(PaginaMDFe, Send_RejectionIsNotDiscardedResolveDiscardsIt) {
    // Sets what the key becomes once the lot arrives, so the consultation that follows the send
    // already reads the rejection.
    manager.aoEnviar(
        k2001, estado(QStringLiteral("REJEITADA"), QStringLiteral("611"), QStringLiteral("Rejeição: CIOT inválido")));
    mdfe->enviarMDFe(seleciona({2001}));
    EXPECT_TRUE(manager.descartadas.isEmpty());
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("P"));
    EXPECT_TRUE(log().contains(QStringLiteral("MDFe: 301 : Resultado: 611  Rejeição: CIOT inválido")));

    // Resolve: the manager still says "REJEITADA", so it is resolved there, read
    // again, returned to typing and discarded, ready to be corrected and sent again.
    mdfe->resolverMDFe(seleciona({2001}));
    EXPECT_EQ(manager.resolvidas, QStringList{k2001});
    EXPECT_EQ(manager.descartadas, QStringList{k2001});
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("D"));
    EXPECT_TRUE(log().join(u'\n').contains(QStringLiteral("MDFe: 301 : Resultado: 611  Rejeição: CIOT inválido")));

    // Corrected and sent again, it is authorised.
    manager.aoEnviar(k2001, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"),
                                   QStringLiteral("Autorizado o uso do MDF-e")));
    // This send is possible because Resolve put the row back to "D"; a manifest still in "P" is
    // refused by the selection checks.
    mdfe->enviarMDFe(seleciona({2001}));
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("A"));
    // One lot for each send: resolving posts none.
    EXPECT_EQ(manager.lotes.size(), 2);
}

TEST_F(PaginaMDFe, Send_RefusedWhenTheLoadHasAnInvoiceNotAuthorised_EveryManifestChecked) {
    // Links manifest 2002 to load 7001. The invoice inserted below joins the same load, and that
    // is how the send finds that the manifest carries it.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SEQUENCIAL_ROMANEIO = 7001 WHERE ID_MDFE = 2002"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 1002"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO)"
                           " VALUES (88, 1, 12346, 1002, 7001)"));
    dialogs.expect(QStringLiteral("Atenção! Não foi possível transmitir MDFe: Documento 302\r"
                                  "Possui nota(s) em que a situação não está Autorizada, Cancelada ou Contingência."))
        .type(ui::mtWarning);
    // The warning is followed by Abort, which the caller has to let through. Manifest 2001 has
    // nothing against it and is still not sent: the lot goes whole or not at all. The message
    // names 302, the second selected, so the check does not stop at the first manifest.
    EXPECT_THROW(mdfe->enviarMDFe(seleciona({2001, 2002})), Abort);
    EXPECT_TRUE(manager.lotes.isEmpty());

    // A typed invoice in contingency travels.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 1002"));
    // The invoice is still in "D"; the emission form 2 alone makes it acceptable.
    mdfe->enviarMDFe(seleciona({2001, 2002}));
    EXPECT_EQ(manager.lotes.size(), 1);
}

TEST_F(PaginaMDFe, Send_SelectionChecks) {
    // 2001 is in typing and could be sent, but one manifest in processing beside it stops the
    // whole selection. Unlike the invoice check, this one shows its message and returns without
    // throwing.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 2002"));
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido enviar MDFe em Digitação!\r"
                                  "Utilize o botão resolver caso tenha MDFe em Processamento."));
    mdfe->enviarMDFe(seleciona({2001, 2002}));
    dialogs.expect(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    // The page stays in contingency without a reason from here on, which is why the empty
    // selection further down raises two messages.
    contingencia(QString());
    mdfe->enviarMDFe(seleciona({2001}));
    // The checks go on after the first refusal.
    dialogs.expect(QStringLiteral("Atenção! Selecione um MDFe para prosseguir! "));
    dialogs.expect(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
    mdfe->enviarMDFe(seleciona({}));
    EXPECT_TRUE(manager.lotes.isEmpty());
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("D"));

    // A manager that numbers the manifests itself refuses the send.
    manager.numeracaoAutomatica = true;
    {
        // Back to normal mode, so that the lacking reason no longer stops the send and the
        // numbering check is reached. That refusal is written in the log and raises no box.
        const QSignalBlocker bloqueio(janela->comboModo);
        janela->comboModo->setCurrentIndex(0);
    }
    mdfe->enviarMDFe(seleciona({2001}));
    EXPECT_TRUE(manager.lotes.isEmpty());
    EXPECT_TRUE(log().join(u'\n').contains(QStringLiteral("O ducumento MDF-e está com numeração"))) << log().join(u'\n').toStdString();
}

// Each consulted situation and what it records.
struct CasoSituacao {
    const char* nome;
    const char* situacao;
    // Value passed to `aplicarRetornoMDFe`: false as after a send, true as after a resolve.
    bool descarte;
    const char* esperado;
    bool descartado;
    // Text of the reply. It matters for rejections, where it can keep the manifest in processing;
    // rows that leave it out get "ok".
    const char* motivo = "ok";
};

TEST_F(PaginaMDFe, ApplyingReplies_SetterTable) {
    // The same "REJEITADA" ends in "P" without the discard flag, and in "D" with it and a discard
    // at the manager. Three texts keep the row in "P" even with the flag: duplicity, a lot in
    // processing, and an emission date later than the receipt. "RECEBIDA" also stays in "P"
    // despite the flag.
    const CasoSituacao casos[] = {
        {"autorizada", "AUTORIZADA", false, "A", false},
        {"encerrada", "ENCERRADA", false, "E", false},
        {"denegada", "DENEGADA", false, "G", false},
        {"cancelada", "CANCELADA", false, "C", false},
        {"em processamento", "P", false, "P", false},
        {"rejeitada no envio", "REJEITADA", false, "P", false, "Rejeição: CIOT inválido"},
        {"rejeitada no resolve", "REJEITADA", true, "D", true, "Rejeição: CIOT inválido"},
        {"inutilizada no resolve", "INUTILIZADA", true, "D", true, "Numeração inutilizada"},
        {"rejeitada por duplicidade", "REJEITADA", true, "P", false, "Rejeição: Duplicidade de MDF-e"},
        {"lote em processamento", "REJEITADA", true, "P", false, "Lote em processamento"},
        {"emissão posterior", "REJEITADA", true, "P", false,
         "Rejeição: Data de Emissão posterior a data/hora de recebimento"},
        {"recebida", "RECEBIDA", true, "P", false},
    };
    for (const CasoSituacao& c : casos) {
        // In processing, as every road leaves the manifest before the authority answers.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 2001"));
        // Emptied per row, so the discard check below speaks of this reply alone.
        manager.descartadas.clear();
        // The code is 100 in every row, rejections included, so the result expected comes from the
        // situation, the flag and the text, not from the code.
        FakeMDFeManager::Estado e =
            estado(QString::fromUtf8(c.situacao), QStringLiteral("100"), QString::fromUtf8(c.motivo));
        e.dataEncerramento = QStringLiteral("18/12/2026 09:00:00");
        e.protocoloEncerramento = QStringLiteral("951260000099999");
        e.dataCancelamento = QStringLiteral("17/12/2026 19:30:00");
        manager.define(k2001, e);
        // The double supplies the line a consultation would answer, and it is read and applied
        // directly. This reaches the rules for recording without a send or a resolve before them.
        const TRetornoManager r = mdfe->lerRetornoMDFe(manager.linhaConsulta(k2001), 2001);
        mdfe->aplicarRetornoMDFe(r, c.descarte);
        EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QString::fromUtf8(c.esperado)) << c.nome;
        EXPECT_EQ(!manager.descartadas.isEmpty(), c.descartado) << c.nome;
    }
    // Checked after the loop: what the closed and cancelled rows stored must still be there after
    // the rejections that follow them.
    EXPECT_EQ(coluna(2001, QStringLiteral("NUMERO_PROTOCOLO_ENCERRAMENTO")), QStringLiteral("951260000099999"));
    EXPECT_EQ(coluna(2001, QStringLiteral("TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI')")), QStringLiteral("18/12/2026 09:00"));
    EXPECT_EQ(coluna(2001, QStringLiteral("XML_CANCELAMENTO")), QStringLiteral("<procCancMDFe>%1</procCancMDFe>").arg(k2001));
    EXPECT_EQ(coluna(2001, QStringLiteral("TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI')")), QStringLiteral("17/12/2026 19:30"));
    EXPECT_EQ(coluna(2001, QStringLiteral("USUARIO_CANCELAMENTO")), QStringLiteral("OPERADOR"));
    EXPECT_EQ(coluna(2001, QStringLiteral("FORMA_EMISSAO")), QStringLiteral("1"));
}

// An error text from the manager never replaces a stored XML.
TEST_F(PaginaMDFe, ApplyingReplies_ExceptionTextIsNoXml) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET ARQUIVO_MDFE = '<mdfeProc>antigo</mdfeProc>' WHERE ID_MDFE = 2001"));
    TRetornoManager r;
    r.id_documento = 2001;
    r.chaveAcesso = k2001;
    // An error answer starts with a bar and the exception's class where an XML would start with
    // its tag. The bars become spaces in the log line expected below.
    r.xmlDestinatario = QStringLiteral("|EspdManException|Falha ao ler o XML");
    r.numero_documento = QStringLiteral("301");
    mdfe->gravarXMLMDFe(r);
    EXPECT_EQ(coluna(2001, QStringLiteral("ARQUIVO_MDFE")), QStringLiteral("<mdfeProc>antigo</mdfeProc>"));
    // The clerk reads what the manager answered.
    const qsizetype l = janela->RichProgresso->lines().indexOf(
        QStringLiteral("MDFe: 301 : XML não gravado, o Manager eDoc respondeu: EspdManException Falha ao ler o XML"));
    // `indexOf` gives -1 when the line is absent; stopping here keeps that value from reaching
    // `lineColor`.
    ASSERT_GE(l, 0) << janela->RichProgresso->toPlainText().toStdString();
    EXPECT_EQ(janela->RichProgresso->lineColor(int(l)), QColor(Qt::red));
}

TEST_F(PaginaMDFe, Resolve_Paths) {
    // Puts the manifests in processing, the state in which a sent manifest waits to be resolved.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P'"));
    // Contingency mode: only the message.
    contingencia(QStringLiteral("motivo"));
    dialogs.expect(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
    mdfe->resolverMDFe(seleciona({2001}));
    EXPECT_TRUE(manager.consultadas.isEmpty());
    {
        const QSignalBlocker bloqueio(janela->comboModo);
        janela->comboModo->setCurrentIndex(0);
    }

    // Rejected: resolved, consulted again, back in typing and discarded.
    manager.define(k2001, estado(QStringLiteral("REJEITADA"), QStringLiteral("611"), QStringLiteral("Rejeição")));
    // `define` is what the double answers now and `aoResolver` what it answers after the resolve.
    // Both are rejections here, so the second consultation confirms the first and the row goes
    // back to typing.
    manager.aoResolver(k2001, estado(QStringLiteral("REJEITADA"), QStringLiteral("611"), QStringLiteral("Rejeição")));
    // Authorised meanwhile: recorded without a resolve.
    manager.define(k2002, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado")));
    mdfe->resolverMDFe(seleciona({2001, 2002}));
    EXPECT_EQ(manager.resolvidas, QStringList{k2001});
    EXPECT_EQ(manager.descartadas, QStringList{k2001});
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("D"));
    EXPECT_EQ(coluna(2002, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("A"));
    // One entry for two selected manifests: the authorised one was recorded from its consultation
    // and not resolved.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.LOG_ZELTA WHERE OBSERVACAO LIKE 'Resolve MDFE - %'")).toInt(), 1);

    // The manager lost the manifest: back in typing, nothing to discard.
    manager.descartadas.clear();
    // A situation that is neither final nor a rejection still leads to a resolve, which then fails
    // with the exception set below.
    manager.define(k2003, estado(QStringLiteral("ENVIADA"), QStringLiteral("103"), QStringLiteral("Lote recebido")));
    manager.excecaoResolve = {QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("Handle não encontrado")};
    mdfe->resolverMDFe(seleciona({2003}));
    EXPECT_EQ(coluna(2003, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("D"));
    EXPECT_TRUE(manager.descartadas.isEmpty());
    EXPECT_TRUE(log().join(u'\n').contains(QStringLiteral("Handle não encontrado")));

    // Any other failure of the resolve discards it too.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P' WHERE ID_MDFE = 2003"));
    // Compared with the handle that was not found, this exception leaves the document known to the
    // manager, so a discard is expected.
    manager.excecaoResolve = {QStringLiteral("EspdManException"), QStringLiteral("Serviço indisponível")};
    mdfe->resolverMDFe(seleciona({2003}));
    EXPECT_EQ(manager.descartadas, QStringList{k2003});
}

TEST_F(PaginaMDFe, Export_StopsAtTheSecondDownload) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'A'"));
    // The second of three downloads fails, which shows both sides: what came before is kept and
    // what comes after is not attempted.
    manager.xmlComFalha << k2002;
    QTemporaryDir pasta;
    // The boxes are queued in the order they appear: question, folder choice, error. The last is
    // matched as a pattern because just its start and the part naming the key are fixed.
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    dialogs.expectMatch(QStringLiteral("^Problemas ao exportar XML!\r.*XML não encontrado para a chave %1").arg(k2002))
        .type(ui::mtError);
    seleciona({2001, 2002, 2003});
    // Goes through the window's general action, which picks the routine of the active page and
    // works from the ticks made above.
    janela->executarAcao(TAcaoEdoc::ExportaXML);
    const QString primeiro = pasta.filePath(k2001 + QStringLiteral(".xml"));
    ASSERT_TRUE(QFile::exists(primeiro));
    // The file has an XML declaration and a CR LF before the root element. The first export stays
    // on disk although the action as a whole ended in an error.
    EXPECT_TRUE(leArquivo(primeiro).startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<mdfeProc")));
    EXPECT_FALSE(QFile::exists(pasta.filePath(k2002 + QStringLiteral(".xml"))));
    EXPECT_FALSE(QFile::exists(pasta.filePath(k2003 + QStringLiteral(".xml"))));
    // k2003 was never asked for, so the loop ended at the failure.
    EXPECT_EQ(manager.xmls, (QStringList{k2001, k2002}));
}

// An empty answer is no XML: no empty file, no success line.
TEST_F(PaginaMDFe, Export_RefusesAnEmptyXml) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'A'"));
    // The double answers this key with an empty text and no error, so the export itself has to
    // notice it. The message names the key, and success must not be logged.
    manager.xmlVazio << k2001;
    QTemporaryDir pasta;
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    dialogs
        .expect(QStringLiteral("Problemas ao exportar XML!\rO Manager eDoc não retornou o XML do MDFe de chave %1.")
                    .arg(k2001))
        .type(ui::mtError);
    seleciona({2001});
    janela->executarAcao(TAcaoEdoc::ExportaXML);
    EXPECT_FALSE(QFile::exists(pasta.filePath(k2001 + QStringLiteral(".xml"))));
    EXPECT_FALSE(log().join(u'\n').contains(QStringLiteral("Xml gerado com Sucesso")))
        << log().join(u'\n').toStdString();
}

TEST_F(PaginaMDFe, Export_RefusesManifestsNeitherAuthorisedNorCancelled) {
    // Short numbers make the list in the message easy to read. 2003 is cancelled, hence
    // exportable, and must not be named.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET NUMERO_MDFE = 15 WHERE ID_MDFE = 2001"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET NUMERO_MDFE = 17 WHERE ID_MDFE = 2002"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 2003"));
    // Opening again brings in the new numbers and situations and ticks the three rows, so no
    // selection is made before the action.
    janela->Q_MDFe.close();
    janela->Q_MDFe.open();
    dialogs.expect(QStringLiteral("O(s) MDFe(s) 15,17 selecionado(s) não podem ser exportados! Somente é permitido exportar "
                                  "XML de MDFes Autorizados ou Cancelados! "))
        .type(ui::mtWarning);
    EXPECT_THROW(janela->executarAcao(TAcaoEdoc::ExportaXML), Abort);
    dialogs.expect(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "));
    seleciona({});
    // The check is called directly on the empty selection that `seleciona` has just made. It warns
    // and throws Abort, as the refusal above does.
    EXPECT_THROW(mdfe->verificaSelecaoExportaXMLMDFe(janela->Q_MDFeSelecionada), Abort);
    EXPECT_TRUE(manager.xmls.isEmpty());
}

// Cancelling and mailing again ask first; "No" sends nothing; "Yes" on the e-mail mails each manifest.
TEST_F(PaginaMDFe, CancelAndEmailAskBeforeAnything) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 2001"));
    dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) MDFe(s)?"), ui::mrNo).type(ui::mtConfirmation);
    // `rotinaAcao` returns the routine tied to a page and an action; it is then called with the
    // window and the selection, as the buttons' road would, but without the checks made before it.
    janela->rotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Cancela)(*janela, seleciona({2001}));
    dialogs.expect(QStringLiteral("Deseja reenviar o email da MDFe?"), ui::mrNo).type(ui::mtConfirmation);
    janela->rotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::ReenviaEmail)(*janela, seleciona({2001}));
    dialogs.verify();
    EXPECT_TRUE(manager.cancelamentos.isEmpty());
    EXPECT_TRUE(manager.emails.isEmpty());
}

TEST_F(PaginaMDFe, Ticks_InvertOneZeroOne) {
    // Ticks 1, 0, 1, which the inversion turns into 0, 1, 0. Selecting everything afterwards must
    // give three rows whatever the ticks were.
    seleciona({2001, 2003});
    janela->B_InverterSelecaoClick(nullptr);
    QList<int> marcas;
    db::Query& lista = janela->Q_MDFe;
    for (int linha = 0; linha < lista.rowCount(); ++linha)
        marcas << lista.atRow(linha, [&] { return int(lista.fieldByName("SEL").asInteger()); });
    EXPECT_EQ(marcas, (QList<int>{0, 1, 0}));
    janela->B_SelecionarTodosClick(nullptr);
    EXPECT_EQ(janela->selecionarMDFe()->rowCount(), 3);
}

TEST_F(PaginaMDFe, StatusAndModeChange) {
    // Enabled first, so that finding it disabled after the consultation proves that the
    // consultation did it.
    janela->B_Atualiza->setEnabled(true);
    mdfe->consultarStatusServicoMDFe();
    EXPECT_EQ(janela->lblAmbiente->text(), QStringLiteral("Produção"));
    EXPECT_EQ(janela->lblSituacaoSefaz->text(), QStringLiteral("107 Serviço em Operação"));
    EXPECT_EQ(janela->comboModo->currentIndex(), 0);
    EXPECT_FALSE(janela->B_Atualiza->isEnabled()) << "the status timer gives the button back";

    dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da Contingência."))
        .type(ui::mtInformation);
    contingencia(QStringLiteral("motivo"));
    // The description comes from `formaEmissaoMDFe`, which reads the page's combo; `contingencia`
    // therefore has to run first, with its signal blocked so that the mode is changed once, by
    // this call.
    mdfe->alterarModoMDFe(mdfe->formaEmissaoMDFe().descricao);
    EXPECT_EQ(manager.modo, QStringLiteral("Contingencia"));
    // `isHidden` and not `isVisible`: the window is not shown in this fixture, and a child of a
    // window that is not shown is never visible.
    EXPECT_FALSE(janela->GroupBoxMotivoContingencia->isHidden());
    EXPECT_EQ(mdfe->formaEmissaoMDFe().codigo, 2);
}

TEST_F(PaginaMDFe, DatabaseTests_ModelAndManifestInForce) {
    // Starts at -1 so that the 0 expected for an unknown manifest can only have been written by
    // the function.
    int empresa = -1;
    QString modelo;
    // A manifest stored without a model must be taken as model 58.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET MODELO_CODIGO_DOCUMENTO = NULL WHERE ID_MDFE = 2002"));
    EXPECT_TRUE(modeloMDFe(2002, empresa, modelo));
    EXPECT_EQ(empresa, 1);
    EXPECT_EQ(modelo, QStringLiteral("58"));
    // An unknown id returns false and also clears both outputs, so values of the previous call do
    // not linger.
    EXPECT_FALSE(modeloMDFe(9999, empresa, modelo));
    EXPECT_EQ(empresa, 0);
    EXPECT_TRUE(modelo.isEmpty());

    QString descricao;
    // The document can be named by either of the two ids, with 0 in the place of the other. A
    // manifest in "D" does not count as in force; the same one in "A" does. The description is
    // optional, as the last two calls show.
    EXPECT_FALSE(existeMDFeVigenteDocumento(0, 1001, &descricao)) << "a manifest in typing";
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 2001"));
    EXPECT_TRUE(existeMDFeVigenteDocumento(0, 1001, &descricao));
    EXPECT_EQ(descricao, QStringLiteral("Autorizado"));
    EXPECT_TRUE(existeMDFeVigenteDocumento(77001, 0));
    EXPECT_FALSE(existeMDFeVigenteDocumento(0, 5555));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo's trip manifest sent from the load page to the manager double, as
// a clerk does it: the MDF-e page, tick, "Envia".
TEST_F(EdocDemo, DemoTripManifest_IsSentFromTheLoadPageAndAuthorised) {
    preparaDemo(40);
    carregaDemo(db, QStringLiteral("06_mdfe.sql"));
    // Attached to the fixture's own service, so the demo company's parameters already lead to it.
    netdoubles::FakeMDFeManager manager(service);
    const QString chave = db.value(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 96001")).toString();
    ASSERT_EQ(chave.size(), 44);
    // An empty result means the key is valid for the given date, model 58, series 1 and number
    // 850. The date is counted from today because the demo manifest is dated the day before the
    // run, and a key carries its year and month.
    EXPECT_EQ(ValidaChaveAcesso(chave, 50, QStringLiteral("27.415.863/0001-86"), QDate::currentDate().addDays(-1), 58, 1, 850),
              QString());

    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        d.resize(1000, 640);
        d.show();
        // Chosen while the window is shown, as a clerk would; the events are processed so that the
        // page's list is loaded before it is read.
        j->PageControl1->setCurrentWidget(j->TabSheetMDFe);
        QCoreApplication::processEvents();
        db::Query& lista = j->Q_MDFe;
        ASSERT_EQ(lista.rowCount(), 1);
        EXPECT_EQ(lista.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("Digitação"));
        // The goods' value with its cents and thousands, the document count whole.
        EXPECT_TRUE(lista.fieldByName("TOTAL_VALOR_MERCADORIA_TRANSP").displayText().contains(u','))
            << lista.fieldByName("TOTAL_VALOR_MERCADORIA_TRANSP").displayText().toStdString();
        EXPECT_FALSE(lista.fieldByName("TOTAL_QUANTIDADE_DOC").displayText().contains(u','));
        // The tick is a field of the list, so it is posted before the click; the send works from
        // the ticked rows.
        lista.edit();
        lista.fieldByName("SEL").setValue(1);
        lista.post();
        j->B_Atualiza->setEnabled(true);
        // The whole send runs inside the click: one lot posted, the key consulted and the answer
        // recorded. The checks that follow can therefore look at the double, the log and the list
        // at once.
        j->B_Envia->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(manager.lotes.size(), 1);
        EXPECT_TRUE(manager.lotes.value(0).contains(QStringLiteral("CIOT_RODO_3=471258963014")));
        EXPECT_TRUE(manager.lotes.value(0).contains(QStringLiteral("NAVER_159=0650012261217008501")));
        EXPECT_EQ(manager.lotes.value(0).count(QStringLiteral("incluirinfPrazo")), 2);
        EXPECT_TRUE(j->RichProgresso->toPlainText().contains(QStringLiteral("MDFe: 850 : Resultado: 100  Autorizado o uso do MDF-e")))
            << j->RichProgresso->toPlainText().toStdString();
        // The list was not opened again by the test, so the page itself must have refreshed it
        // after the answer.
        EXPECT_EQ(lista.fieldByName("DESCRICAO_SITUACAO").asString(), QStringLiteral("Autorizado"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_mdfe.png")));
        d.close();
    });
    ref->gerenciarRomaneio();
    ref.release();
    // Read from the table after the window is gone, which shows that the authorisation was stored
    // and not just displayed.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO_MDFE FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 96001")).toString(), QStringLiteral("A"));
}

// How a transport document's result reads in the page's log, in both pages'
// words: the text, and its colour (green done, red pending, typed again or
// denied, black otherwise; the pending form's own text and a cancellation in green).
TEST_F(PaginaMDFe, ResultsReadInTheLogByTheirPagesRule) {
    const QColor verde(Qt::darkGreen), vermelho(Qt::red), preto(Qt::black);
    // The two pages differ in two places. "E" is green for a manifest and black for a CT-e, and
    // the pending form with its own green line is "CONTINGENCIA" for a manifest and "FS-DA" for a
    // CT-e; with the other's form the line is red. That pending line and a cancellation leave out
    // the return code.
    const struct {
        bool cte;
        const char* situacao;
        const char* forma;
        const char* linha;
        QColor cor;
    } casos[] = {
        {true, "A", "NORMAL", "CTe: 77 : Resultado: 100  Texto da SEFAZ", verde},
        {true, "P", "NORMAL", "CTe: 77 : Resultado: 100  Texto da SEFAZ", vermelho},
        {true, "P", "FS-DA", "CTe: 77 : Resultado: Texto da SEFAZ", verde},
        {true, "P", "CONTINGENCIA", "CTe: 77 : Resultado: 100  Texto da SEFAZ", vermelho},
        {true, "D", "NORMAL", "CTe: 77 : Resultado: 100  Texto da SEFAZ", vermelho},
        {true, "G", "NORMAL", "CTe: 77 : Resultado: 100  Texto da SEFAZ", vermelho},
        {true, "C", "NORMAL", "CTe: 77 : Resultado: Texto da SEFAZ", verde},
        {true, "E", "NORMAL", "CTe: 77 : Resultado: 100  Texto da SEFAZ", preto},
        {true, "", "NORMAL", "CTe: 77 : Resultado: 100  Texto da SEFAZ", preto},
        {false, "A", "NORMAL", "MDFe: 77 : Resultado: 100  Texto da SEFAZ", verde},
        {false, "E", "NORMAL", "MDFe: 77 : Resultado: 100  Texto da SEFAZ", verde},
        {false, "P", "CONTINGENCIA", "MDFe: 77 : Resultado: Texto da SEFAZ", verde},
        {false, "P", "FS-DA", "MDFe: 77 : Resultado: 100  Texto da SEFAZ", vermelho},
        {false, "C", "NORMAL", "MDFe: 77 : Resultado: Texto da SEFAZ", verde},
        {false, "", "NORMAL", "MDFe: 77 : Resultado: 100  Texto da SEFAZ", preto},
    };
    // Built on the same window as `mdfe`, so both write to the same log and their lines can be
    // compared in one loop.
    TCTeEdoc cte(*janela);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        // Emptied per row, because the check below expects exactly one line.
        janela->RichProgresso->clear();
        TRetornoManager r;
        r.numero_documento = QStringLiteral("77");
        r.situacao = QString::fromLatin1(c.situacao);
        r.descricaoFormaEmissao = QString::fromLatin1(c.forma);
        // The spaces around the code are deliberate: the line must show it trimmed, followed by
        // two spaces and the text.
        r.codigoRetorno = QStringLiteral(" 100 ");
        r.descricaoRetorno = QStringLiteral("Texto da SEFAZ");
        if (c.cte)
            cte.exibirRetornoCTe(r);
        else
            mdfe->exibirRetornoMDFe(r);
        ASSERT_EQ(janela->RichProgresso->lines(), QStringList{QString::fromUtf8(c.linha)});
        EXPECT_EQ(janela->RichProgresso->lineColor(0), c.cor);
    }
}

} // namespace
} // namespace zelta::test
