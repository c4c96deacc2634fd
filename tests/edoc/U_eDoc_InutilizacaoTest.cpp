/*
 * Drives the number-range voiding dialog as a clerk would and checks what it shows, what it sends
 * and what it leaves in ZELTA_MAT.INUTILIZACAO_NFE. A first test feeds raw replies to the reading
 * functions; the others run on the demo company, where `abre` shows the dialog, `preenche` types
 * the entry and a click on B_Inutilizar starts the work. Message boxes are queued in `dialogs`
 * before the click that raises them, since the click does not return until they are answered. The
 * reply comes either from the manager double or from a local component registered by the test, and
 * the row count tells whether anything was written.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Inutilizacao.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/Clerk.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// --- Reading the manager's replies ------------------------------------------------------

TEST(InutilizacaoResposta, RefusalRulesAndTheTextsShown) {
    // Accepted rows lose their outer spaces, give the protocol up to the first bar and the message
    // after the first comma: "  135300000999|102|Homologado, ok  " reads as "135300000999" and "
    // ok", the space after the comma staying. Refused rows show what follows the second comma, so
    // "135|102|REJEIÇÃO,a,b" shows "b"; with fewer than two commas the reply is shown whole, bars
    // included.
    const struct {
        const char* resposta;
        bool recusada;
        const char* texto;       // refusal: the text shown; acceptance: the message
        const char* protocolo;   // acceptance only
    } casos[] = {
        {"135300000123456|102|Inutilizacao de numero homologado,Faixa 10 a 12", false, "Faixa 10 a 12", "135300000123456"},
        // Without a comma after the protocol the whole rest is the message.
        {"135300000123456|102|Inutilizacao homologada", false, "102 Inutilizacao homologada", "135300000123456"},
        {"  135300000999|102|Homologado, ok  ", false, " ok", "135300000999"},
        // The accepted code does not save a reply that also speaks of a rejection, in any case.
        {"135|102|Rejeição: faixa já inutilizada,x", true, "135|102|Rejeição: faixa já inutilizada,x", ""},
        {"135|102|rejeicao 256,Faixa ja inutilizada,Serie 1", true, "Serie 1", ""},
        {"135|102|REJEIÇÃO,a,b", true, "b", ""},
        {"EXCEPTION,EEdocException,Serie invalida para a empresa", true, "Serie invalida para a empresa", ""},
        {"|563|Duplicidade", true, "|563|Duplicidade", ""},
        {"", true, "", ""},
    };
    for (const auto& c : casos) {
        const QString resposta = QString::fromUtf8(c.resposta);
        SCOPED_TRACE(c.resposta);
        // An ASSERT because the verdict chooses which reader is run below; a wrong verdict ends
        // the test here instead of comparing texts read by the wrong function.
        ASSERT_EQ(respostaInutilizacaoRecusada(resposta), c.recusada);
        if (c.recusada) {
            EXPECT_EQ(textoRecusaInutilizacao(resposta), QString::fromUtf8(c.texto));
        } else {
            // Both are filled by the call through references, so they start empty in every
            // accepted row.
            QString protocolo, mensagem;
            lerRetornoInutilizacao(resposta, protocolo, mensagem);
            EXPECT_EQ(protocolo, QString::fromUtf8(c.protocolo));
            EXPECT_EQ(mensagem, QString::fromUtf8(c.texto));
        }
    }
}

// --- The window over the demo company -----------------------------------------------------

const QString kPergunta = QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?");
// Prefix of the errors raised after the checks have passed. It ends in a carriage return, so the
// cause appended by a test stands on its own line of the box.
const QString kProblema = QStringLiteral("Problemas ao inutilizar faixa de numeração!\r");

// Fixture over the demo data loaded in SetUp, whose script leaves three recorded ranges in the
// table. Tests that expect nothing to be written compare against that three, so a range added to
// the script changes their numbers.
class Inutilizacao : public EdocDemo {
protected:
    void SetUp() override {
        EdocDemo::SetUp();
        // The fixed clock gives the request its year, "30" from 2030, and the recorded row its
        // creation date. With the real date both expectations would drift.
        db.setClock(QDateTime(QDate(2030, 3, 14), QTime(9, 30)));
        preparaDemo(90);
        carregaDemo(db, QStringLiteral("09_cancelamentos.sql"));
        // Starts with no local component registered. The test that expects the component to be
        // unavailable depends on this and registers nothing itself.
        RegistraInutilizacaoLocal({});
    }
    void TearDown() override {
        // A handler registered by a test captures that test's local variables by reference. Left
        // registered, it would point at variables that no longer exist when the next test runs.
        RegistraInutilizacaoLocal({});
        EdocDemo::TearDown();
    }

    // Shows the dialog of `empresa` (NF-e or NFS-e) while `naTela` plays the clerk.
    void abre(int empresa, int nfse, const std::function<void(TF_Inutilizacao_eDoc&)>& naTela) {
        // Company and kind are set before the dialog is shown, and the callback is queued before
        // `showModal`, which blocks until the dialog closes. The callback receives `dialogo` and
        // not `d` because the tests need its typed members. A failed ASSERT in `naTela` leaves
        // just that lambda, so `d.close()` still runs and the modal loop ends.
        TF_Inutilizacao_eDoc dialogo;
        dialogo.codigoEmpresa = empresa;
        dialogo.setarTipoInutilizacao(nfse);
        runner.expect(QStringLiteral("F_Inutilizacao_eDoc"), [&](QDialog& d) {
            d.show();
            QCoreApplication::processEvents();
            naTela(dialogo);
            d.close();
        });
        dialogo.showModal();
    }

    // Types the four text fields by object name and leaves the operation combo alone. A call
    // replaces what a field held, and an empty string empties it; the table of checks reuses one
    // open dialog and relies on both.
    static void preenche(TF_Inutilizacao_eDoc& t, const QString& serie, const QString& inicial, const QString& final_,
                         const QString& motivo) {
        typeInto(t, QStringLiteral("edtSerie"), serie);
        typeInto(t, QStringLiteral("edtFaixaInicial"), inicial);
        typeInto(t, QStringLiteral("edtFaixaFinal"), final_);
        typeInto(t, QStringLiteral("edtMotivo"), motivo);
    }

    // Series in the order the list shows them, so a comparison with it checks the sorting as well
    // as the content. A range still without protocol is not listed; use `linhas` to see those.
    static QStringList series(TF_Inutilizacao_eDoc& t) {
        QStringList s;
        for (int linha = 0; linha < t.Q_Inutilizacoes.recordCount(); ++linha)
            t.Q_Inutilizacoes.atRow(linha, [&] { s << t.Q_Inutilizacoes.fieldByName("SERIE").asString(); });
        return s;
    }

    // Counts in the table itself, including rows the list hides. `filtro` is pasted after WHERE,
    // so it must be a complete condition; the default "1 = 1" counts the whole table.
    int linhas(const QString& filtro = QStringLiteral("1 = 1")) {
        return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE ") + filtro).toInt();
    }
};

// A bad entry is reported after the clerk has answered "Yes", so two boxes are expected per row:
// the question, then the message of the failed check.
TEST_F(Inutilizacao, ChecksStopBeforeAnyRequest) {
    // Every row has one thing wrong, so the table does not fix which check wins when several fail.
    // "1O" ends in a capital letter O, which makes it no number. "Motivo curto 1" has 14
    // characters and is refused, while the accepted-range test passes with the 15 of "Quinze
    // letras!!".
    const struct {
        const char *serie, *inicial, *final_, *motivo, *mensagem;
        ui::MsgDlgType tipo;
    } casos[] = {
        {"1", "", "12", "Numeracao pulada pelo sistema", "O Campo faixa inicial deve ser preenchido!", ui::mtError},
        {"1", "10", "", "Numeracao pulada pelo sistema", "O Campo faixa final deve ser preenchido!", ui::mtError},
        {"", "10", "12", "Numeracao pulada pelo sistema", "O Campo Série deve ser preenchido!", ui::mtError},
        {"1", "12", "10", "Numeracao pulada pelo sistema",
         "O campo faixa inicial não pode ser maior que o campo faixa final!", ui::mtWarning},
        {"1", "10", "12", "Motivo curto 1", "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!",
         ui::mtError},
        {"1", "1O", "12", "Numeracao pulada pelo sistema",
         "As faixas inicial e final devem ser números maiores que zero!", ui::mtError},
    };
    abre(10, 0, [&](TF_Inutilizacao_eDoc& t) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.mensagem);
            preenche(t, QString::fromUtf8(c.serie), QString::fromUtf8(c.inicial), QString::fromUtf8(c.final_),
                     QString::fromUtf8(c.motivo));
            dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
            dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
            t.B_Inutilizar->click();
            // Verified inside the loop, so a box that did not appear is reported under the trace
            // of its own row and does not mix with the boxes queued for the next one.
            dialogs.verify();
        }
        // "No" to the question leaves everything as it was.
        dialogs.expect(kPergunta, ui::mrNo);
        t.B_Inutilizar->click();
    });
    // Looks for the voiding operation by name and not for an empty call list, so another kind of
    // request to the manager would not fail this test.
    EXPECT_TRUE(service.calls().isEmpty() ||
                std::none_of(service.calls().begin(), service.calls().end(),
                             [](const FakeManagerService::Call& c) { return c.operation == u"inutiliza"; }));
    // The three ranges loaded in SetUp and nothing more, after six failed checks and one "No".
    EXPECT_EQ(linhas(), 3);
}

// Follows one range from the typed entry to the stored row: the list before, the request
// parameters, the message shown, the list after and the columns written.
TEST_F(Inutilizacao, AcceptedRangeIsRecordedWithItsProtocolAndTheOperationOfWhenTypingStarted) {
    // By the reading rule, the protocol is the part before the first bar and the clerk sees the
    // part after the comma, which is the text expected below.
    service.on(QStringLiteral("nfe"), QStringLiteral("inutiliza"), [](const FakeManagerService::Call&) {
        return QStringLiteral("135300000777001|102|Inutilizacao de numero homologado,Faixa 12500 a 12502 inutilizada");
    });
    abre(10, 0, [&](TF_Inutilizacao_eDoc& t) {
        EXPECT_EQ(series(t), (QStringList{QStringLiteral("900"), QStringLiteral("2"), QStringLiteral("1")}));
        // The row starts with "1 - Saída"; choosing "Entrada" afterwards does not reach it.
        preenche(t, QStringLiteral("1"), QStringLiteral("12500"), QStringLiteral("12502"),
                 QStringLiteral("Quinze letras!!"));
        // Index 0 is "Entrada". The combo is changed after the typing on purpose: the row already
        // holds its operation by then, and INDICADOR_OPERACAO is expected to stay 1 further down.
        t.cbxOperacao->setCurrentIndex(0);
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(QStringLiteral("Faixa 12500 a 12502 inutilizada")).type(ui::mtInformation);
        t.B_Inutilizar->click();
        EXPECT_EQ(t.protocolo(), QStringLiteral("135300000777001"));
        // The address the dialog worked out for the company must be the double's own, otherwise
        // the recorded calls below would say nothing about this dialog.
        EXPECT_EQ(t.ServerURL(), service.baseUrl());
        // The list shows the new range first and the entry is empty for the next one.
        EXPECT_EQ(series(t).size(), 4);
        // Fields are read from the current row, so the list is moved to its top before the
        // protocol is compared.
        t.Q_Inutilizacoes.first();
        EXPECT_EQ(t.Q_Inutilizacoes.fieldByName("NUMERO_PROTOCOLO").asString(),
                  QStringLiteral("135300000777001"));
        EXPECT_TRUE(t.edtFaixaInicial->text().isEmpty());
        // Zero means no row is waiting to be completed; the next range starts a new one.
        EXPECT_EQ(t.idNovaLinha(), 0);
        EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_Inutilizacao_eDoc.png")));
    });
    const QList<FakeManagerService::Call> chamadas = service.calls();
    // `last()` needs a non-empty list, so the test stops here if nothing was sent. `c` refers into
    // the local `chamadas`, which keeps the call alive until the end.
    ASSERT_FALSE(chamadas.isEmpty());
    const FakeManagerService::Call& c = chamadas.last();
    EXPECT_TRUE(c.authenticated);
    EXPECT_EQ(c.operation, QStringLiteral("inutiliza"));
    // The full set of parameters, so an extra one fails as well as a lacking one. "Ano" is the
    // two-digit year of the fixed clock, and the CNPJ goes without punctuation. The kind of
    // operation is not sent; it lives just in the stored row.
    const netdoubles::Pairs esperados{{QStringLiteral("Grupo"), QStringLiteral("Pantanal")},
                                      {QStringLiteral("CNPJ"), QStringLiteral("27415863000186")},
                                      {QStringLiteral("Ano"), QStringLiteral("30")},
                                      {QStringLiteral("Serie"), QStringLiteral("1")},
                                      {QStringLiteral("NFIni"), QStringLiteral("12500")},
                                      {QStringLiteral("NFFin"), QStringLiteral("12502")},
                                      {QStringLiteral("Justificativa"), QStringLiteral("Quinze letras!!")}};
    EXPECT_EQ(c.params, esperados);
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, CODIGO_EMPRESA, INDICADOR_OPERACAO, "
                          "USUARIO_CRIACAO, DATA_CRIACAO FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE NUMERO_PROTOCOLO = :P"),
           {{QStringLiteral("P"), QStringLiteral("135300000777001")}});
    // Selecting by protocol ties the row to this reply. One row is required before its fields are
    // read.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NUMERO_INICIAL").asInteger(), 12500);
    EXPECT_EQ(q.fieldByName("NUMERO_FINAL").asInteger(), 12502);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 10);
    // 1 is "Saída", the value the row had when typing started, although the combo said "Entrada"
    // at the click.
    EXPECT_EQ(q.fieldByName("INDICADOR_OPERACAO").asInteger(), 1);
    EXPECT_FALSE(q.fieldByName("USUARIO_CRIACAO").asString().isEmpty());
    EXPECT_EQ(q.fieldByName("DATA_CRIACAO").asDateTime().date(), QDate(2030, 3, 14));
}

// Three refusals reached by different roads: a reply that is an exception, code 102 beside the
// word "Rejeicao", and a code other than 102 with no such word. The second has two commas and
// shows what follows the second one; the others have none and are shown whole.
TEST_F(Inutilizacao, RefusalsShowTheServiceTextAndWriteNothing) {
    const struct {
        const char* resposta;
        const char* mostrado;
    } casos[] = {
        {"EXCEPTION|EEdocException|x", "EXCEPTION|EEdocException|x"},
        {"135|102|Rejeicao: 241 - Um numero da faixa ja foi utilizado,cStat 241,Numero 12451 autorizado",
         "Numero 12451 autorizado"},
        {"135|563|Duplicidade de evento", "135|563|Duplicidade de evento"},
    };
    // The handler reads this variable by reference at the moment of the call, so each row sets it
    // before its click and the handler is registered once.
    QString resposta;
    service.on(QStringLiteral("nfe"), QStringLiteral("inutiliza"), [&](const FakeManagerService::Call&) { return resposta; });
    abre(10, 0, [&](TF_Inutilizacao_eDoc& t) {
        preenche(t, QStringLiteral("1"), QStringLiteral("12450"), QStringLiteral("12452"),
                 QStringLiteral("Numeracao pulada pelo sistema"));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.resposta);
            resposta = QString::fromUtf8(c.resposta);
            dialogs.expect(kPergunta, ui::mrYes);
            dialogs.expect(kProblema + QString::fromUtf8(c.mostrado)).type(ui::mtError);
            t.B_Inutilizar->click();
            dialogs.verify();
            // What the clerk typed stays for another attempt.
            EXPECT_EQ(t.edtFaixaFinal->text(), QStringLiteral("12452"));
        }
    });
    // Three attempts at the same range have added nothing to the three loaded rows.
    EXPECT_EQ(linhas(), 3);
}

// The authority voids the range and the record of its protocol is refused (a
// second clerk holds the table): the range's row stays without a protocol and
// the clerk is told the range was taken. The next try of the same range asks
// the authority, which answers it is void already: that settles the same row,
// listed once with the protocol.
TEST_F(Inutilizacao, AVoidedRangeWhoseRecordFailsIsSettledByTheNextTryNeverLost) {
    // Counts the requests and picks the reply: the first accepts, later ones say the range is void
    // already. Read alone, the second reply is a refusal, since it has "Rejeicao" beside 102. The
    // row left pending by the first try is what turns it into a success.
    int pedidos = 0;
    service.on(QStringLiteral("nfe"), QStringLiteral("inutiliza"), [&](const FakeManagerService::Call&) {
        return ++pedidos == 1 ? QStringLiteral("135300000777002|102|Inutilizacao de numero homologado,Faixa 12600 a 12601")
                              : QStringLiteral("135300000777002|102|Rejeicao 256,Uma NF-e da faixa ja esta inutilizada,x");
    });
    // The trigger blocks UPDATE but not INSERT, which is why the pending row can be written before
    // the request while the protocol cannot be stored after it. `execNativo` gives back the error
    // text, so an empty string means the trigger was created. The raised ORA-00054 text is what
    // the dialog turns into "O registro está em uso por outro usuário".
    ASSERT_EQ(db.execNativo("CREATE TRIGGER TRAVA_INUTILIZACAO BEFORE UPDATE ON \"ZELTA_MAT.INUTILIZACAO_NFE\" BEGIN "
                            "SELECT RAISE(ABORT, 'ORA-00054: resource busy and acquire with NOWAIT specified'); END"),
              QString());
    const QString faixa = QStringLiteral("NUMERO_INICIAL = 12600 AND NUMERO_FINAL = 12601");
    abre(10, 0, [&](TF_Inutilizacao_eDoc& t) {
        preenche(t, QStringLiteral("1"), QStringLiteral("12600"), QStringLiteral("12601"),
                 QStringLiteral("Numeracao pulada pelo sistema"));
        dialogs.expect(kPergunta, ui::mrYes);
        // Three parts joined by carriage returns: the usual prefix, the statement that the range
        // was accepted but not recorded, and the database cause in the clerk's words.
        dialogs.expect(kProblema + QStringLiteral("Atenção! O pedido de inutilização da faixa 12600 a 12601 foi aceito, mas "
                                                  "o retorno não pôde ser gravado.\rFica pendente: a próxima tentativa "
                                                  "consulta o que foi recebido, sem enviar de novo.\rAtenção! O registro está "
                                                  "em uso por outro usuário. Aguarde um instante e tente novamente."))
            .type(ui::mtError);
        t.B_Inutilizar->click();
        dialogs.verify();
        EXPECT_EQ(linhas(faixa + QStringLiteral(" AND NUMERO_PROTOCOLO IS NULL")), 1);
        EXPECT_EQ(series(t).size(), 3);   // the list shows no range without its protocol

        // With the trigger gone the update can pass. Nothing is typed again before the click, so
        // the test also shows that the entry survived the failed record.
        ASSERT_EQ(db.execNativo("DROP TRIGGER TRAVA_INUTILIZACAO"), QString());
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(QStringLiteral("A faixa já estava inutilizada na SEFAZ por um pedido anterior cuja resposta não "
                                      "chegou: registrada."))
            .type(ui::mtInformation);
        t.B_Inutilizar->click();
        dialogs.verify();
        EXPECT_EQ(series(t).size(), 4);
    });
    EXPECT_EQ(pedidos, 2);
    // One row for the range and, in the next check, the same count with the protocol: together
    // they show that the pending row was completed and no second one was inserted.
    EXPECT_EQ(linhas(faixa), 1);
    EXPECT_EQ(linhas(faixa + QStringLiteral(" AND NUMERO_PROTOCOLO = '135300000777002'")), 1);
}

// A refusal of a range never sent before leaves no row behind, pending or not.
TEST_F(Inutilizacao, ARefusedRangeLeavesNoPendingRow) {
    // Nearly the same words as the settled retry above, but here no earlier request is pending for
    // the range, so the reply stays a refusal and its third part, "Serie 1", is shown.
    service.on(QStringLiteral("nfe"), QStringLiteral("inutiliza"), [](const FakeManagerService::Call&) {
        return QStringLiteral("135|102|rejeicao 256,Faixa ja inutilizada,Serie 1");
    });
    abre(10, 0, [&](TF_Inutilizacao_eDoc& t) {
        preenche(t, QStringLiteral("1"), QStringLiteral("12700"), QStringLiteral("12701"),
                 QStringLiteral("Numeracao pulada pelo sistema"));
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(kProblema + QStringLiteral("Serie 1")).type(ui::mtError);
        t.B_Inutilizar->click();
    });
    // Filtered by the number alone, so a row left with or without protocol would be counted.
    EXPECT_EQ(linhas(QStringLiteral("NUMERO_INICIAL = 12700")), 0);
}

// Kind 1 opens the dialog for service notes. The handler is registered under "nfse", so a request
// sent to the NF-e operation would not get this reply.
TEST_F(Inutilizacao, ServiceNotesListTheirSeriesOnlyAndGoToTheServiceNotesOperation) {
    service.on(QStringLiteral("nfse"), QStringLiteral("inutiliza"), [](const FakeManagerService::Call&) {
        return QStringLiteral("2030000000123|102|Homologado,RPS 48 a 49 inutilizados");
    });
    abre(10, 1, [&](TF_Inutilizacao_eDoc& t) {
        EXPECT_EQ(series(t), QStringList{QStringLiteral("900")});
        EXPECT_EQ(t.Q_Inutilizacoes.fieldByName("MODO").asString(), QStringLiteral("M"));
        preenche(t, QStringLiteral("900"), QStringLiteral("48"), QStringLiteral("49"),
                 QStringLiteral("RPS gerados em duplicidade"));
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(QStringLiteral("RPS 48 a 49 inutilizados"));
        t.B_Inutilizar->click();
        // The new range also has series 900. Seeing it twice shows that the recorded row carries
        // what the service-note list selects on.
        EXPECT_EQ(series(t), (QStringList{QStringLiteral("900"), QStringLiteral("900")}));
    });
    EXPECT_EQ(service.calls().last().kind, QStringLiteral("nfse"));
    EXPECT_EQ(linhas(QStringLiteral("NUMERO_PROTOCOLO = '2030000000123'")), 1);
}

TEST_F(Inutilizacao, LocalComponentCompanyGoesThroughTheInstalledComponent) {
    // With MENSAGEIRO set to "N" for company 1, the request goes to the registered component and
    // not to the manager.
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("N")}});
    QList<TPedidoInutilizacaoLocal> pedidos;
    // Code, text, protocol and XML lines, in that order. The handler returns this variable by
    // reference capture, so assigning to it later changes the next answer without registering
    // again.
    TRetornoInutilizacaoLocal retorno{QStringLiteral("241"), QStringLiteral("Rejeição: Um número da faixa já foi utilizado"),
                                      QString(), {}};
    RegistraInutilizacaoLocal([&](const TPedidoInutilizacaoLocal& p) {
        pedidos << p;
        return retorno;
    });
    abre(1, 0, [&](TF_Inutilizacao_eDoc& t) {
        preenche(t, QStringLiteral("3"), QStringLiteral("700"), QStringLiteral("705"),
                 QStringLiteral("Numeracao pulada pelo sistema"));
        dialogs.expect(kPergunta, ui::mrYes);
        // The component's answer is shown as "code - text" in an information box, even for a
        // refusal and without the usual problem prefix; the next check shows that no row was kept.
        dialogs.expect(QStringLiteral("241 - Rejeição: Um número da faixa já foi utilizado")).type(ui::mtInformation);
        t.B_Inutilizar->click();
        EXPECT_EQ(linhas(QStringLiteral("CODIGO_EMPRESA = 1")), 0);

        // The same entry is sent again with an accepting answer. The fields are not typed a second
        // time, so a refusal must leave them filled.
        retorno = {QStringLiteral("102"), QStringLiteral("Inutilização de número homologado"),
                   QStringLiteral("151300000000042"), {QStringLiteral("<retInutNFe>"), QStringLiteral("</retInutNFe>")}};
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(QStringLiteral("102 - Inutilização de número homologado"));
        t.B_Inutilizar->click();
    });
    // Both clicks must have reached the component before the first request is indexed. Its year
    // comes from the fixed clock and its CNPJ from company 1.
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[0].ano, QStringLiteral("30"));
    EXPECT_EQ(pedidos[0].cnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(pedidos[0].modelo, QStringLiteral("55"));
    EXPECT_EQ(pedidos[0].numeroInicial, QStringLiteral("700"));
    // The answer's XML arrives as a list of lines and is stored as one text joined by CR LF, with
    // none after the last line.
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT XML FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE NUMERO_PROTOCOLO = "
                                               "'151300000000042' AND CODIGO_EMPRESA = 1"))
                  .toString(),
              QStringLiteral("<retInutNFe>\r\n</retInutNFe>"));
    EXPECT_TRUE(service.calls().isEmpty() ||
                std::none_of(service.calls().begin(), service.calls().end(),
                             [](const FakeManagerService::Call& c) { return c.operation == u"inutiliza"; }));
}

// Same company and parameter as the test above but no component registered. This failure does
// carry the problem prefix and the error icon, unlike a refusal answered by the component.
TEST_F(Inutilizacao, LocalComponentCompanyWithoutTheComponentIsRefused) {
    insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("N")}});
    abre(1, 0, [&](TF_Inutilizacao_eDoc& t) {
        preenche(t, QStringLiteral("3"), QStringLiteral("700"), QStringLiteral("705"),
                 QStringLiteral("Numeracao pulada pelo sistema"));
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(kProblema + QStringLiteral("A inutilização pelo componente local não está disponível nesta instalação."))
            .type(ui::mtError);
        t.B_Inutilizar->click();
    });
    EXPECT_EQ(linhas(QStringLiteral("CODIGO_EMPRESA = 1")), 0);
}

TEST_F(Inutilizacao, ManagerWindowsInutilizaOpensTheDialogOfItsCompany) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10);
    // `j` is borrowed from `ref`, which must stay alive while the window is in use.
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        // Queued before the click, because the voiding dialog is modal inside the manager window's
        // own modal run. Kind 0 and company 10 must have been handed over by the window, as the
        // test sets neither on the dialog.
        runner.expectForm<TF_Inutilizacao_eDoc>([&](TF_Inutilizacao_eDoc& t) {
            EXPECT_EQ(t.tipoInutilizacao(), 0);
            EXPECT_EQ(t.empresa(), 10);
            EXPECT_EQ(t.Q_Inutilizacoes.recordCount(), 3);
            t.close();
        });
        // `click()` does nothing on a disabled button, so it is enabled by hand first.
        j->B_Inutiliza->setEnabled(true);
        j->B_Inutiliza->click();
        d.close();
    });
    // Opens the manager window and returns after the queued callback has closed it.
    ref->gerenciarRomaneio();
    ref.release();
}

} // namespace
} // namespace zelta::test
