/*
 * Drives the e-Doc manager window TF_eDoc from its entry methods down to its buttons, with a test
 * database, a fake manager service and scripted dialogs around it. A test inserts its notes, hands
 * ids over as rows of CLAUSULA_IN under a key, creates the window through CriarGerenciadorEdoc and
 * calls one of the gerenciar methods. That call blocks while the window is shown modally, so the
 * checks on the open window sit in a callback given to `runner` beforehand, which must close the
 * dialog. Expected message boxes are likewise announced before the step that raises them. The
 * ticked rows of a grid travel back to the database under key 1 and return as the selection query
 * that the action routines receive.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QPointer>
#include <algorithm>
#include <array>
#include <functional>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// Common ground of the window tests: company 1 uses electronic notes, the clock stands still on
// 01/01/2030, and the manager service answers with whatever `vencimento` holds at the time of the
// call.
class EdocJanela : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        // The day counts and start dates in the tests are worked out against this clock, so moving
        // it changes their expected results.
        db.setClock(QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
        // The notice threshold is 50 days. The default expiry of 20/03/2030 is 78 days from the
        // clock, so a window opened by an unrelated test shows no expiry notice.
        insereParametrosManager(1, service.port(), {{QStringLiteral("QTD_DIAS_NOTIFICACAO"), 50}});
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        vencimento = QStringLiteral("20/03/2030 00:00:00");
        // The handler reads `vencimento` through `this` on each request, so assigning the member
        // is enough to change the next reply, whatever document kind the request names.
        service.on(QStringLiteral("*"), QStringLiteral("modo"), [this](const FakeManagerService::Call&) { return vencimento; });
    }

    // A note of company 1; with a load, also its outgoing invoice in that load.
    void insereNota(int id, const QString& situacao, int romaneio = 0, int numero = 0) {
        // The document number falls back to the id when none is given. The exit date is
        // 01/01/2030, the same day as the clock, which the billing date test relies on.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                               "SERIE, TIPO_DOCUMENTO, DEST_NOME, VALOR_TOTAL, FORMA_EMISSAO, DATA_SAIDA) "
                               "VALUES (:ID, 1, :S, :N, 1, 1, 'Cliente', 100, 1, TO_DATE('01/01/2030', 'DD/MM/YYYY'))"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao},
                        {QStringLiteral("N"), numero ? numero : id}}));
        // Without a load no NOTA_SAIDA row exists, so tests that reach a note through its invoice
        // must pass one. The invoice takes the note's id as its sequence and its number, so one
        // value finds all of them.
        if (romaneio)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (:ID, 1, :ID, :ID, :R)"),
                    params({{QStringLiteral("ID"), id}, {QStringLiteral("R"), romaneio}}));
    }

    // Counts the rows still waiting under a CLAUSULA_IN key; 0 means the window has cleared it.
    int chave(int c) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :C"),
                        params({{QStringLiteral("C"), c}}))
            .toInt();
    }

    // The reference ends with this method, but the window lives on, as releasing a reference does
    // not destroy it. A failed cast is reported with EXPECT because ASSERT cannot be used in a
    // function that returns a value; the caller then gets null.
    TF_eDoc* novaJanela() {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        auto* janela = dynamic_cast<TF_eDoc*>(ref.janela());
        EXPECT_NE(janela, nullptr);
        return janela;
    }

    // Goes by the tab's visible flag and not by what is on screen, in the order of the page
    // control.
    static QStringList paginasVisiveis(TF_eDoc& j) {
        QStringList nomes;
        for (ui::TabSheet* p : j.PageControl1->pages())
            if (p->tabVisible()) nomes << p->objectName();
        return nomes;
    }

    // Gives the ids in the row order of the query, which on the load page follows the note number
    // and not the id. A test that compares the list directly depends on that order.
    static QList<int> marcados(db::Query& q) {
        QList<int> ids;
        for (int linha = 0; linha < q.rowCount(); ++linha)
            q.atRow(linha, [&] {
                if (q.fieldByName("SEL").asInteger() == 1)
                    ids << int(q.fieldByName("ID_NOTA_FISCAL").asInteger());
            });
        return ids;
    }

    // The CNPJ and the group given here are the ones the certificate request is expected to carry
    // later.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    // The reply to every "modo" request. Tests also put operation mode texts and service errors in
    // it, not just expiry dates.
    QString vencimento;
    TestModalRunner runner;
};

// --- Entry operations and life cycle -------------------------------------------------

TEST_F(EdocJanela, Factory_ManagerModeCreatesANewWindowPerCallAndReleasingKeepsIt) {
    IImplementsEdocRef a, b;
    CriarGerenciadorEdoc(0, a, 1);
    CriarGerenciadorEdoc(0, b, 1);
    ASSERT_TRUE(dynamic_cast<TF_eDoc*>(a.janela()));
    EXPECT_NE(a.janela(), b.janela());
    EXPECT_EQ(a.janela()->windowTitle(), QStringLiteral("Gerenciador e-Doc"));
    // A QPointer turns null when its object is destroyed, so the window can be checked after the
    // release without touching freed memory.
    QPointer<QWidget> janela = a.janela();
    a.release();
    // deleteLater works through a posted event, and no event loop runs here. Delivering those
    // events by hand would destroy the window now if the release had scheduled it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela.isNull());
}

// Note 999 does not exist: the warning replaces the window, the record keeps id 0 and no modal
// dialog is opened.
TEST_F(EdocJanela, GerenciarNFe_EmptyNoteWarnsAndShowsNothing) {
    TF_eDoc* j = novaJanela();
    dialogs.expect(QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado")).type(ui::mtWarning);
    TNFe nfe;
    j->gerenciarNFe(999, nfe);
    EXPECT_EQ(nfe.id_nota, 0);
    EXPECT_TRUE(runner.shown().isEmpty());
}

TEST_F(EdocJanela, GerenciarNFe_ShowsOnlyTheNotePageAndReturnsItsSituation) {
    insereNota(10, QStringLiteral("A"));
    TF_eDoc* j = novaJanela();
    // The window is destroyed within this test, so its end has to be watched through a QPointer
    // and not through `j`.
    QPointer<TF_eDoc> viva = j;
    // The callback runs while gerenciarNFe is still blocked, so the locals it captures by
    // reference are alive.
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_EQ(paginasVisiveis(*j), QStringList{QStringLiteral("TabSheetNFe")});
        EXPECT_FALSE(j->Panel4->isVisibleTo(j));
        EXPECT_TRUE(j->Panel1->isVisibleTo(j));
        EXPECT_FALSE(j->Pnl_Impressao->isVisibleTo(j));
        EXPECT_FALSE(j->GroupBoxCancelamento->isVisibleTo(j));
        EXPECT_EQ(j->camposNFe.at(QStringLiteral("SITUACAO_NOTA"))->text(), QStringLiteral("Autorizada"));
        // 605 high, or as high as the manager's controls need on the screen so none covers another.
        EXPECT_EQ(j->height(), std::max(605, std::min(j->minimumSizeHint().height(),
                                                      768 - (j->frameGeometry().height() - j->height()))));
        d.close();
    });
    TNFe nfe;
    // Returns after the dialog has closed, with the note's id, situation code and description
    // filled into the record.
    j->gerenciarNFe(10, nfe);
    EXPECT_EQ(nfe.id_nota, 10);
    EXPECT_EQ(nfe.situacao, QStringLiteral("A"));
    EXPECT_EQ(nfe.descricao_situacao, QStringLiteral("Autorizada"));
    // Closed, the window frees itself once its caller is done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(viva.isNull());
}

// With UTILIZA_NFE at 0 the operations panel gives way to the print panel, and the manager service
// is never called. Situation C shows the cancellation box and leaves BtnCancelaFormulario
// disabled.
TEST_F(EdocJanela, GerenciarNFe_PaperCompanyShowsThePaperPanelAndNoOperations) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0"));
    insereNota(10, QStringLiteral("C"));
    TF_eDoc* j = novaJanela();
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_FALSE(j->Panel1->isVisibleTo(j));
        EXPECT_TRUE(j->Pnl_Impressao->isVisibleTo(j));
        EXPECT_FALSE(j->BtnCancelaFormulario->isEnabled());
        EXPECT_TRUE(j->GroupBoxCancelamento->isVisibleTo(j));
        d.close();
    });
    TNFe nfe;
    j->gerenciarNFe(10, nfe);
    EXPECT_TRUE(service.calls().isEmpty());
}

TEST_F(EdocJanela, GerenciarRomaneio_ListsTheLoadNotesTicksPendingOnesAndClearsKey14) {
    insereNota(1, QStringLiteral("D"), 7);
    insereNota(2, QStringLiteral("A"), 7);
    insereNota(3, QStringLiteral("P"), 8);
    insereNota(4, QStringLiteral("D"), 9);   // a load not handed over
    // Loads are handed over as rows under key 14. Loads 7 and 8 bring in notes 1, 2 and 3; load 9
    // has no row, so note 4 stays out of the three records.
    InsereClausulaIn(14, 7);
    InsereClausulaIn(14, 8);
    TF_eDoc* j = novaJanela();
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_EQ(paginasVisiveis(*j), QStringList{QStringLiteral("TabSheetRomaneio")});
        EXPECT_TRUE(j->Panel4->isVisibleTo(j));
        EXPECT_TRUE(j->B_ExportarExcel->isVisibleTo(j));
        EXPECT_EQ(j->Q_Romaneio.recordCount(), 3);
        // Notes in situations D and P start ticked, the one in situation A does not.
        EXPECT_EQ(marcados(j->Q_Romaneio), (QList<int>{1, 3}));
        d.close();
    });
    j->gerenciarRomaneio();
    // The key has to be empty afterwards, or the loads of this call would turn up in the next one.
    EXPECT_EQ(chave(14), 0);
    EXPECT_FALSE(j->Q_Romaneio.active());
}

// Each entry finds no documents to list and must warn without opening the window. The trip entry
// has its own wording, without "(Próprio)".
TEST_F(EdocJanela, GerenciarEntries_EmptyListsWarnWithTheirMessage) {
    struct Caso {
        const char* nome;
        std::function<void(TF_eDoc&)> chamada;
        QString mensagem;
    };
    const QString proprio = QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado");
    const QList<Caso> casos{
        {"OrdemCompra", [](TF_eDoc& j) { j.gerenciarOrdemCompra(5); }, proprio},
        {"CTe", [](TF_eDoc& j) { j.gerenciarCTe(); }, proprio},
        {"Viagem", [](TF_eDoc& j) { j.gerenciarViagem(); },
         QStringLiteral("Nenhum documento eletrônico a ser gerenciado")},
        {"MDFe", [](TF_eDoc& j) { j.gerenciarMDFe(); }, proprio},
        {"NFSe", [](TF_eDoc& j) { j.gerenciarNFSe(10); }, proprio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh window per case keeps one entry method from acting on state left by another.
        TF_eDoc* j = novaJanela();
        dialogs.expect(c.mensagem).type(ui::mtWarning);
        c.chamada(*j);
        // Verifying inside the loop ties a missing warning to its own case; at the end of the test
        // it could belong to any of the five.
        dialogs.verify();
    }
    EXPECT_TRUE(runner.shown().isEmpty());
}

TEST_F(EdocJanela, GerenciarNFSe_ShowsTheNotesUnderTheGivenKey) {
    insereNota(20, QStringLiteral("D"));
    insereNota(21, QStringLiteral("A"));
    // The caller chooses the key for service notes. Key 10 is filled here and passed to
    // gerenciarNFSe below, so the two numbers must match.
    InsereClausulaIn(10, 20);
    InsereClausulaIn(10, 21);
    TF_eDoc* j = novaJanela();
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_EQ(paginasVisiveis(*j), QStringList{QStringLiteral("TabSheetNFSe")});
        EXPECT_TRUE(j->abaNFSeAtiva());
        EXPECT_EQ(j->paginaAtiva(), TPaginaEdoc::NFSe);
        // As on the load page, the note in situation D starts ticked and the one in situation A
        // does not.
        EXPECT_EQ(marcados(j->Q_NFSe), QList<int>{20});
        d.close();
    });
    j->gerenciarNFSe(10);
}

// --- Selection -------------------------------------------------------------------------------

class EdocSelecao : public EdocJanela {
protected:
    // Shows the load page over `quantas` notes and lets `acao` act on it.
    void comRomaneio(int quantas, std::function<void(TF_eDoc&)> acao) {
        // Numbers run against the ids: of 51 notes, note 1 gets number 51 and note 51 gets number
        // 1. This lets a test tell grid order from id order. Situation A means that no row starts
        // ticked.
        for (int i = 1; i <= quantas; ++i) insereNota(i, QStringLiteral("A"), 7, quantas + 1 - i);
        InsereClausulaIn(14, 7);
        TF_eDoc* j = novaJanela();
        // An ASSERT that fails inside `acao` leaves only that function, so the dialog is still
        // closed and gerenciarRomaneio can return.
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            acao(*j);
            d.close();
        });
        j->gerenciarRomaneio();
    }
};

// With 51 rows the window asks before ticking; the tests with three or four rows get no question.
// Numbers 1 to 50 belong to notes 51 down to 2.
TEST_F(EdocSelecao, SelecionarTodos_FiftyOneRowsAnsweredYesTicksTheFirstFiftyInGridOrder) {
    comRomaneio(51, [&](TF_eDoc& j) {
        dialogs.expect(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::IDYES);
        ASSERT_TRUE(test::click(j, QStringLiteral("B_SelecionarTodos")));
        const QList<int> ids = marcados(j.Q_Romaneio);
        EXPECT_EQ(ids.size(), 50);
        // The grid shows the notes by number: the note with the highest number (id 1) is left out.
        EXPECT_FALSE(ids.contains(1));
    });
}

// Answering no does not cancel the command: it ticks all 51 rows.
TEST_F(EdocSelecao, SelecionarTodos_AnsweredNoTicksEveryRow) {
    comRomaneio(51, [&](TF_eDoc& j) {
        dialogs.expect(QStringLiteral("Deseja selecionar apenas as 50 primeiras NFe´s ?"), ui::IDNO);
        ASSERT_TRUE(test::click(j, QStringLiteral("B_SelecionarTodos")));
        EXPECT_EQ(marcados(j.Q_Romaneio).size(), 51);
    });
}

TEST_F(EdocSelecao, DesmarcarEInverter_ActOnEveryRowWithoutWritingTheDatabase) {
    comRomaneio(3, [&](TF_eDoc& j) {
        ASSERT_TRUE(test::click(j, QStringLiteral("B_SelecionarTodos")));
        EXPECT_EQ(marcados(j.Q_Romaneio).size(), 3);
        ASSERT_TRUE(test::click(j, QStringLiteral("B_DesmarcarTodos")));
        EXPECT_TRUE(marcados(j.Q_Romaneio).isEmpty());
        // Ticks a row as a clerk would in the grid: find it, put the query in edit mode, set SEL
        // and post. With note 2 ticked alone, inverting must leave notes 1 and 3.
        j.Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 2);
        j.Q_Romaneio.edit();
        j.Q_Romaneio.fieldByName("SEL").setValue(1);
        j.Q_Romaneio.post();
        ASSERT_TRUE(test::click(j, QStringLiteral("B_InverterSelecao")));
        QList<int> ids = marcados(j.Q_Romaneio);
        // The rows come in note number order, which here runs against the ids, so the list is
        // sorted before it is compared.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (QList<int>{1, 3}));
        // The selection goes under key 1 and comes back as the selection query.
        db::Query* selecao = j.selecionarNFe();
        EXPECT_EQ(selecao->recordCount(), 2);
        EXPECT_EQ(chave(1), 2);
    });
}

// On the load page a send and an e-mail resend are followed by the carriers'
// notices and the shipping file, in that order, on the action's selection;
// the other actions and a failed send are not.
TEST_F(EdocSelecao, Acoes_LoadPageSendAndResendRunCarrierNoticesThenShippingFile) {
    // The routines and both follow-up steps are replaced by recorders, so `passos` shows which
    // ones ran and in what order without sending anything.
    comRomaneio(3, [&](TF_eDoc& j) {
        QStringList passos;
        for (TAcaoEdoc a : {TAcaoEdoc::Envia, TAcaoEdoc::ReenviaEmail, TAcaoEdoc::ExportaXML})
            j.defineRotinaAcao(TPaginaEdoc::NFe, a, [&passos](TF_eDoc&, db::Query&) { passos << QStringLiteral("acao"); });
        // The record count in the entry proves that the step receives the three selected notes and
        // not an empty or different query.
        j.passosEnvioNFe.enviarAvisosTransportadora = [&passos](TF_eDoc&, db::Query& selecao) {
            passos << QStringLiteral("avisos:%1").arg(selecao.recordCount());
        };
        j.passosEnvioNFe.gerarArquivoExpedicao = [&passos](TF_eDoc&, db::Query&) { passos << QStringLiteral("arquivo"); };
        ASSERT_TRUE(test::click(j, QStringLiteral("B_SelecionarTodos")));

        // The list is emptied before each click, so every button is judged by its own steps. The
        // XML export must stop after its action.
        for (const char* botao : {"B_Envia", "B_ReenviaEmail", "B_ExportaXML"}) {
            passos.clear();
            ASSERT_TRUE(test::click(j, QString::fromLatin1(botao)));
            const QStringList esperado = QByteArray(botao) == "B_ExportaXML"
                                             ? QStringList{QStringLiteral("acao")}
                                             : QStringList{QStringLiteral("acao"), QStringLiteral("avisos:3"), QStringLiteral("arquivo")};
            EXPECT_EQ(passos, esperado) << botao;
        }

        passos.clear();
        // This routine records nothing itself, so any entry in `passos` would have to come from a
        // follow-up step that ran despite the failure.
        j.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Envia, [](TF_eDoc&, db::Query&) { throw Exception(QStringLiteral("falhou")); });
        // Called directly and not through the button, because a click hands the exception to the
        // application's handler and EXPECT_THROW would not see it.
        EXPECT_THROW(j.executarAcao(TAcaoEdoc::Envia), Exception);
        EXPECT_TRUE(passos.isEmpty());
    });
}

TEST_F(EdocSelecao, SelecionarNFe_TakesTheTickedRowsTheGridShowsAndCountsRedeliveries) {
    // Orders 51 and 53 are redeliveries; note 4 has no order at all.
    for (int pedido : {51, 52, 53})
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, REENTREGA) VALUES (:P, 1, :R)"),
                params({{QStringLiteral("P"), pedido}, {QStringLiteral("R"), pedido == 52 ? 0 : 1}}));
    // Notes 1, 2 and 3 are linked to orders 51, 52 and 53 while the page is already open, and the
    // grid still answers "Sim" for note 1 afterwards. The redelivery mark therefore cannot come
    // from the first load alone. Note 4 has no order and reads "Não".
    comRomaneio(4, [&](TF_eDoc& j) {
        for (int id : {1, 2, 3})
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = :P WHERE ID_NOTA_FISCAL = :ID"),
                    params({{QStringLiteral("P"), 50 + id}, {QStringLiteral("ID"), id}}));
        ASSERT_TRUE(test::click(j, QStringLiteral("B_SelecionarTodos")));
        EXPECT_EQ(j.Q_Romaneio.lookup(QStringLiteral("ID_NOTA_FISCAL"), 1, QStringLiteral("REENTREGA")).toString(),
                  QStringLiteral("Sim"));
        EXPECT_EQ(j.Q_Romaneio.lookup(QStringLiteral("ID_NOTA_FISCAL"), 4, QStringLiteral("REENTREGA")).toString(),
                  QStringLiteral("Não"));
        // The clerk leaves note 2 out and filters the grid down to notes 1 and 2.
        ASSERT_TRUE(j.Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 2));
        j.Q_Romaneio.edit();
        j.Q_Romaneio.fieldByName("SEL").setValue(0);
        j.Q_Romaneio.post();
        // Leaves a stray row under key 10, so that the count of 0 further down proves that
        // selecionarNFe clears this key.
        InsereClausulaIn(10, 99);
        j.GridRomaneio->columnByField(QStringLiteral("ID_NOTA_FISCAL"))->setFilterValues({QStringLiteral("1"), QStringLiteral("2")});

        db::Query* selecao = j.selecionarNFe();
        // Notes 1, 3 and 4 are ticked and the filter shows 1 and 2, so note 1 is all that meets
        // both conditions. Its order is a redelivery, which makes the counter 1.
        ASSERT_EQ(selecao->recordCount(), 1);
        EXPECT_EQ(selecao->fieldByName("ID_NOTA_FISCAL").asInteger(), 1);
        EXPECT_EQ(j.V_QtdeReentradaSelecionado, 1);
        EXPECT_EQ(chave(10), 0);

        // Without the filter notes 1, 3 and 4 are selected: three rows under key 1, of which 1 and
        // 3 are redeliveries. The earlier single row is replaced, not added to.
        j.GridRomaneio->columnByField(QStringLiteral("ID_NOTA_FISCAL"))->setFilterValues({});
        j.selecionarNFe();
        EXPECT_EQ(chave(1), 3);
        EXPECT_EQ(j.V_QtdeReentradaSelecionado, 2);
    });
}

// The first update has no condition and gives both notes the authorisation data; the second
// touches note 11 alone. The value 'antigo' in the older columns would show up in the labels if
// the page read them.
TEST_F(EdocJanela, GerenciarNFe_ShowsTheAuthorisationAndCancellationProtocolsOfTheNote) {
    insereNota(10, QStringLiteral("A"));
    insereNota(11, QStringLiteral("C"));
    // The older protocol columns are no longer written: the page must not read them.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135300000000010', PROTOCOLO = 'antigo', "
                           "DATA_AUTORIZACAO = TO_DATE('02/01/2030 08:30:00', 'DD/MM/YYYY HH24:MI:SS')"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO_CANCELAMENTO = '135300000000099', "
                           "PROTOCOLO_CANCELAMENTO = 'antigo', USUARIO_CANCELAMENTO = 'FATURAMENTO', "
                           "DATA_CANCELAMENTO = TO_DATE('03/01/2030 09:15:00', 'DD/MM/YYYY HH24:MI:SS') "
                           "WHERE ID_NOTA_FISCAL = 11"));
    // `protocolo` and `cancelamento` are the exact label texts, number and time joined by " - ";
    // an empty `cancelamento` means a blank label and a hidden cancellation box.
    struct Caso {
        int id;
        const char* protocolo;
        const char* cancelamento;
    };
    const Caso casos[] = {
        {10, "135300000000010 - 02/01/2030 08:30:00", ""},
        {11, "135300000000010 - 02/01/2030 08:30:00", "135300000000099 - 03/01/2030 09:15:00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        TF_eDoc* j = novaJanela();
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            EXPECT_EQ(j->camposNFe.at(QStringLiteral("PROTOCOLO"))->text(), QString::fromLatin1(c.protocolo));
            EXPECT_EQ(j->lblCancelamentoProtocolo->text(), QString::fromLatin1(c.cancelamento));
            EXPECT_EQ(j->GroupBoxCancelamento->isVisibleTo(j), c.id == 11);
            d.close();
        });
        TNFe nfe;
        j->gerenciarNFe(c.id, nfe);
    }
}

// --- Routing, buttons and log ------------------------------------------------------------------

TEST_F(EdocJanela, Acoes_RouteByTheVisiblePageAndButtonsComeBackAfterAFailure) {
    // Situation D leaves the note ticked from the start, so the selection holds one record without
    // a click in the grid.
    insereNota(1, QStringLiteral("D"), 7);
    InsereClausulaIn(14, 7);
    TF_eDoc* j = novaJanela();
    QStringList rotas;
    // The load page has no routines of its own and uses those of the NFe page. The buttons are
    // checked from inside the routine, as they are disabled only while it runs.
    j->defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Envia, [&](TF_eDoc& janela, db::Query& selecao) {
        rotas << QStringLiteral("NFe:%1").arg(selecao.recordCount());
        EXPECT_FALSE(janela.B_Envia->isEnabled());
        EXPECT_FALSE(janela.B_Documentos->isEnabled());
        throw Exception(QStringLiteral("falhou"));
    });
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_EQ(j->paginaAtiva(), TPaginaEdoc::NFe);
        // An exception raised behind a button click ends up in the application's handler.
        // Recording its text gives the second entry in `rotas` and shows that the failure is not
        // swallowed.
        ui::Application::instance()->onException = [&](QObject*, const std::exception& e) {
            rotas << QString::fromUtf8(e.what());
        };
        test::click(*j, QStringLiteral("B_Envia"));
        // The buttons must come back although the routine threw; otherwise one failed send would
        // leave the window unusable until it is reopened.
        EXPECT_TRUE(j->B_Envia->isEnabled());
        EXPECT_TRUE(j->B_Documentos->isEnabled());
        d.close();
    });
    j->gerenciarRomaneio();
    ASSERT_EQ(rotas.size(), 2);
    EXPECT_EQ(rotas[0], QStringLiteral("NFe:1"));
}

TEST_F(EdocJanela, Acoes_SemControleRefusesSendResolveAndCancel) {
    TF_eDoc* j = novaJanela();
    // With the flag set, executarAcao answers these three actions with a message and returns. The
    // routines are registered to prove that they are not reached.
    j->FSemControle = true;
    bool chamou = false;
    for (TAcaoEdoc a : {TAcaoEdoc::Envia, TAcaoEdoc::Resolve, TAcaoEdoc::Cancela})
        j->defineRotinaAcao(TPaginaEdoc::NFe, a, [&](TF_eDoc&, db::Query&) { chamou = true; });
    // The three boxes are announced in the order of the calls below, each with the wording of its
    // own action.
    dialogs.expect(QStringLiteral("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."));
    dialogs.expect(QStringLiteral("Atenção! \"Não poder ser efetuado o Evento de Resolver\"! Processo sem Controle."));
    dialogs.expect(QStringLiteral("Atenção! \"Não poder ser efetuado o Cancelamento do Documento Fiscal\"! Processo sem Controle."));
    j->executarAcao(TAcaoEdoc::Envia);
    j->executarAcao(TAcaoEdoc::Resolve);
    j->executarAcao(TAcaoEdoc::Cancela);
    EXPECT_FALSE(chamou);
}

TEST_F(EdocJanela, PaginaAtiva_FollowsTheVisibleAndShowingPage) {
    TF_eDoc* j = novaJanela();
    // Makes exactly the given pages visible and then activates one, so each check starts from a
    // known set of tabs.
    auto mostra = [&](std::initializer_list<ui::TabSheet*> visiveis, ui::TabSheet* ativa) {
        for (ui::TabSheet* p : j->PageControl1->pages()) p->setTabVisible(std::find(visiveis.begin(), visiveis.end(), p) != visiveis.end());
        j->PageControl1->setActivePage(ativa);
    };
    // With several pages visible the active one decides. The trip page counts as CTe and the load
    // page as NFe, so both share the action routines of those pages.
    mostra({j->TabSheetRomaneio, j->TabSheetMDFe, j->TabSheetViagem}, j->TabSheetMDFe);
    EXPECT_EQ(j->paginaAtiva(), TPaginaEdoc::MDFe);
    j->PageControl1->setActivePage(j->TabSheetViagem);
    EXPECT_EQ(j->paginaAtiva(), TPaginaEdoc::CTe);
    j->PageControl1->setActivePage(j->TabSheetRomaneio);
    EXPECT_EQ(j->paginaAtiva(), TPaginaEdoc::NFe);
    mostra({j->TabSheetCTe}, j->TabSheetCTe);
    EXPECT_EQ(j->paginaAtiva(), TPaginaEdoc::CTe);
}

TEST_F(EdocJanela, ExibirLog_ColoursBoldAndEmptyLines) {
    TF_eDoc* j = novaJanela();
    j->exibirLog(QStringLiteral("Gerando TX2"), Qt::black);
    j->exibirLog(QStringLiteral("NFe autorizada"), Qt::darkGreen);
    j->exibirLog(QStringLiteral("Rejeição"), Qt::red);
    // An empty text still takes a row of its own, which makes the count 4. It is passed without a
    // colour, and its colour is not checked.
    j->exibirLog(QString());
    const QStringList linhas = j->RichProgresso->lines();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[3], QString());
    EXPECT_EQ(j->RichProgresso->lineColor(0), QColor(Qt::black));
    EXPECT_EQ(j->RichProgresso->lineColor(1), QColor(Qt::darkGreen));
    EXPECT_EQ(j->RichProgresso->lineColor(2), QColor(Qt::red));
}

// The line is joined to a fixed introduction by a bare carriage return. One box is announced for
// two calls: the empty line goes to the log without a dialog.
TEST_F(EdocJanela, ExibirLog_CountryCode5860AlsoShowsEachLineAsADialog) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
    TF_eDoc* j = novaJanela();
    dialogs.expect(QStringLiteral("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro retornado.\rRejeição"))
        .type(ui::mtWarning);
    j->exibirLog(QStringLiteral("Rejeição"), Qt::red);
    j->exibirLog(QString());
}

// --- Checks and certificate notices ---------------------------------------------------------------

TEST_F(EdocJanela, Certificado_DayThresholds) {
    struct Caso {
        QString data;
        QString aviso;
        bool vermelho;
    };
    // The days are counted by date, without the time. From 01/01/2030 to 19/02 there are 49 days,
    // below the threshold of 50, so the notice appears; 20/02 is exactly 50 and gives none. 02/01
    // at 08:00 is only 22 hours after the clock and still counts as 1 day, and 01/01 at 23:00 is
    // today. A missing date has its own notice and is not shown in red.
    const QList<Caso> casos{
        {QStringLiteral("19/02/2030 08:00:00"), QStringLiteral("Faltam 49 Dia(s) para vencer o Certificado Digital!"), true},
        {QStringLiteral("20/02/2030 08:00:00"), QString(), false},
        {QStringLiteral("02/01/2030 08:00:00"), QStringLiteral("Faltam 1 Dia(s) para vencer o Certificado Digital!"), true},
        {QStringLiteral("01/01/2030 23:00:00"), QStringLiteral("O Certificado Digital Vence Hoje!"), true},
        {QStringLiteral("31/12/2029 08:00:00"), QStringLiteral("O Certificado Digital expirou!"), true},
        {QString(), QStringLiteral("Data de Validade do Certificado não encontrada!"), false},
    };
    TF_eDoc* j = novaJanela();
    // The manager's address and group are read from the company's parameters here; the request
    // below needs them, so the test stops if this fails.
    ASSERT_TRUE(j->conexaoManager.configurarConexaoManager(1, QString()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data.toStdString());
        vencimento = c.data;
        // Clears the style so that a red left by the previous case cannot be taken for this one's
        // result.
        j->lblInfoDataCertificado->setStyleSheet(QString());
        j->VerificaVencimentoCertificado(QStringLiteral("nfe"));
        EXPECT_EQ(j->lblInfoCertificado->text(), c.aviso);
        EXPECT_EQ(j->lblInfoDataCertificado->styleSheet().contains(QStringLiteral("red")), c.vermelho);
    }
    // Looks at the request behind the last case. The document kind is part of the call, and group
    // and CNPJ go along as parameters.
    const FakeManagerService::Call ultima = service.calls().last();
    EXPECT_EQ(ultima.kind, QStringLiteral("nfe"));
    EXPECT_TRUE(ultima.hasParam(QStringLiteral("GETVENCIMENTOCERTIFICADO")));
    EXPECT_EQ(ultima.param(QStringLiteral("Grupo")), QStringLiteral("Frigo"));
    EXPECT_EQ(ultima.param(QStringLiteral("CNPJ")), QStringLiteral("11222333000181"));
}

TEST_F(EdocJanela, Certificado_ServiceErrorShowsInTheWindowAndGoesOn) {
    // The fake service builds a reply in the form of a manager error, which then goes out in place
    // of the date.
    vencimento = service.exception(QStringLiteral("EspdManException"), QStringLiteral("Certificado ausente"));
    TF_eDoc* j = novaJanela();
    ASSERT_TRUE(j->conexaoManager.configurarConexaoManager(1, QString()));
    // No box: the window says it, with the service's reason on the label.
    j->VerificaVencimentoCertificado(QStringLiteral("nfse"));
    EXPECT_EQ(j->lblInfoCertificado->text(),
              QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager eDoc!"));
    EXPECT_TRUE(j->lblInfoCertificado->toolTip().contains(QStringLiteral("Certificado ausente")))
        << j->lblInfoCertificado->toolTip().toStdString();
    // For service notes the request also names the city, by the parameter nomecidade.
    EXPECT_TRUE(service.calls().last().hasParam(QStringLiteral("nomecidade")));
}

// The limit lies between 99 and 100 characters. A short text is shown large and bold with two line
// breaks above it; from 100 on it is small, plain and unchanged, so that long service replies fit.
TEST_F(EdocJanela, FalhaComunicacao_TextSizeDecidesTheLookAndTheButtons) {
    TF_eDoc* j = novaJanela();
    j->exibirFalhaComunicacao(true, QString(99, u'x'));
    EXPECT_TRUE(j->pnlStatusComunicacaoManager->isVisibleTo(j));
    EXPECT_FALSE(j->GroupBoxProgresso->isVisibleTo(j));
    EXPECT_FALSE(j->GroupBoxEdoc->isVisibleTo(j));
    EXPECT_EQ(j->MemoMensagemFalhaComunicacao->font().pointSize(), 12);
    EXPECT_TRUE(j->MemoMensagemFalhaComunicacao->font().bold());
    EXPECT_TRUE(j->MemoMensagemFalhaComunicacao->toPlainText().startsWith(QStringLiteral("\n\n")));
    // While communication is down sending is blocked, but the documents button stays usable.
    EXPECT_FALSE(j->B_Envia->isEnabled());
    EXPECT_TRUE(j->B_Documentos->isEnabled());

    j->exibirFalhaComunicacao(true, QString(100, u'x'));
    EXPECT_EQ(j->MemoMensagemFalhaComunicacao->font().pointSize(), 8);
    EXPECT_FALSE(j->MemoMensagemFalhaComunicacao->font().bold());
    EXPECT_EQ(j->MemoMensagemFalhaComunicacao->toPlainText(), QString(100, u'x'));

    // Passing false undoes all of it: the panel goes, the progress box returns and the buttons
    // work again.
    j->exibirFalhaComunicacao(false, QString());
    EXPECT_FALSE(j->pnlStatusComunicacaoManager->isVisibleTo(j));
    EXPECT_TRUE(j->GroupBoxProgresso->isVisibleTo(j));
    EXPECT_TRUE(j->B_Envia->isEnabled());
}

TEST_F(EdocJanela, CertificadoVencido_FoundInAnyCaseOpensThePanel) {
    TF_eDoc* j = novaJanela();
    // The phrase is found although it is in lower case and in the middle of a reply. What is shown
    // starts at the phrase and stops after date and time, so "pelo emissor" is cut off.
    EXPECT_TRUE(j->verificaCertificadoVencido(QStringLiteral("107|erro: certificado vencido em 01/01/2030 00:00:00 pelo emissor")));
    EXPECT_TRUE(j->pnlStatusComunicacaoManager->isVisibleTo(j));
    // The message is under 100 characters and gets line breaks in front, so the comparison is made
    // on its end.
    EXPECT_TRUE(j->MemoMensagemFalhaComunicacao->toPlainText().endsWith(
        QStringLiteral("Atenção! certificado vencido em 01/01/2030 00:00:00 ")));
    // A reply without the phrase also closes the panel opened by the call before, so the check
    // both raises and withdraws the notice.
    EXPECT_FALSE(j->verificaCertificadoVencido(QStringLiteral("107|Serviço em Operação")));
    EXPECT_FALSE(j->pnlStatusComunicacaoManager->isVisibleTo(j));
}

TEST_F(EdocJanela, ControleDataFaturamento_Table) {
    // One day for each state: the 10th is A, the 11th F, the 12th P and the 13th has no state.
    // Only A lets the operation through.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) VALUES (TO_DATE('10/01/2030','DD/MM/YYYY'), 1, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) VALUES (TO_DATE('11/01/2030','DD/MM/YYYY'), 1, 'F')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) VALUES (TO_DATE('12/01/2030','DD/MM/YYYY'), 1, 'P')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (DATA_FATURAMENTO, CODIGO_EMPRESA, SITUACAO) VALUES (TO_DATE('13/01/2030','DD/MM/YYYY'), 1, NULL)"));
    const QString naoAberta = QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    struct Caso {
        QString faturamento, saida;
        int empresa;
        QString erro;   // empty: allowed
    };
    // Company 2 has no row for the 10th, and no one has a row for the 14th; both count as not
    // opened, as do state P and a null state, while F has its own message. On an open day the
    // note's exit date must equal the billing date: the 9th against the 10th is refused as a
    // different date, the 11th against the 10th as a later one.
    const QList<Caso> casos{
        {QStringLiteral("10/01/2030"), QStringLiteral("10/01/2030"), 1, QString()},
        {QStringLiteral("10/01/2030"), QStringLiteral("10/01/2030"), 2, naoAberta},
        {QStringLiteral("14/01/2030"), QStringLiteral("14/01/2030"), 1, naoAberta},
        {QStringLiteral("12/01/2030"), QStringLiteral("12/01/2030"), 1, naoAberta},
        {QStringLiteral("13/01/2030"), QStringLiteral("13/01/2030"), 1, naoAberta},
        {QStringLiteral("11/01/2030"), QStringLiteral("11/01/2030"), 1,
         QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! ")},
        {QStringLiteral("10/01/2030"), QStringLiteral("09/01/2030"), 1,
         QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
                        "principal! (Data Saída Nota: 09/01/2030 Data de Faturamento: 10/01/2030)")},
        {QStringLiteral("10/01/2030"), QStringLiteral("11/01/2030"), 1,
         QStringLiteral("A Data Movimento 11/01/2030 maior que a Data do Faturamento 10/01/2030")},
    };
    TF_eDoc* j = novaJanela();
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.faturamento + u' ' + c.saida).toStdString());
        if (c.erro.isEmpty()) {
            EXPECT_NO_THROW(j->verificaControleDataFaturamento(c.faturamento, c.saida, c.empresa));
        } else {
            // A refusal is an error box followed by Abort, which stops the caller's operation as
            // well.
            dialogs.expect(c.erro).type(ui::mtError);
            EXPECT_THROW(j->verificaControleDataFaturamento(c.faturamento, c.saida, c.empresa), Abort);
        }
        dialogs.verify();
    }
}

TEST_F(EdocJanela, ControleDataFaturamento_RunsBeforeSendOnTheLoadPageOnlyWhenAsked) {
    insereNota(1, QStringLiteral("D"), 7);
    InsereClausulaIn(14, 7);
    TF_eDoc* j = novaJanela();
    // The first argument switches the check on and the other two are the billing date and the
    // company. The note leaves on the same 01/01/2030, so the refusal comes from the day having no
    // control row and not from a difference in dates.
    j->parametroControleDataFaturamento(1, QStringLiteral("01/01/2030"), 1);
    bool enviou = false;
    j->defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Envia, [&](TF_eDoc&, db::Query&) { enviou = true; });
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        dialogs.expect(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! "));
        // Abort has to leave executarAcao before the send routine runs, which `enviou` confirms.
        EXPECT_THROW(j->executarAcao(TAcaoEdoc::Envia), Abort);
        EXPECT_FALSE(enviou);
        // With the first argument at 0 the date is not looked at, and the same send on the same
        // note goes through.
        j->parametroControleDataFaturamento(0, QString(), 0);
        j->executarAcao(TAcaoEdoc::Envia);
        EXPECT_TRUE(enviou);
        d.close();
    });
    j->gerenciarRomaneio();
}

TEST_F(EdocJanela, RetornaModoCTe_ReadsContingencyAndEnvironment) {
    TF_eDoc* j = novaJanela();
    ASSERT_TRUE(j->conexaoManager.configurarConexaoManager(1, QString()));
    // The service answers mode requests from the same member as expiry requests, so it now holds a
    // list of name=value pairs instead of a date.
    vencimento = QStringLiteral("MODOOPERACAO=NORMAL;AMBIENTE=2");
    EXPECT_EQ(j->retornaModoCTe(), QStringLiteral("NORMAL"));
    // The names are read in any case. FSDA is reported as CONTINGENCIA and sets the mode box to
    // its second entry; environment 2 is shown as Homologação and 1 as Produção.
    vencimento = QStringLiteral("ModoOperacao=FSDA;Ambiente=2");
    EXPECT_EQ(j->retornaModoCTe(), QStringLiteral("CONTINGENCIA"));
    EXPECT_EQ(j->lblAmbiente->text(), QStringLiteral("Homologação"));
    EXPECT_EQ(j->comboModo->currentIndex(), 1);
    vencimento = QStringLiteral("MODOOPERACAO=FSDA;AMBIENTE=1");
    j->retornaModoCTe();
    EXPECT_EQ(j->lblAmbiente->text(), QStringLiteral("Produção"));
}

TEST_F(EdocJanela, ExtrairXMLProc_CutsAfterTheClosingTagOfThePage) {
    TF_eDoc* j = novaJanela();
    // The visible tabs decide which closing tag is looked for. With the CTe and trip pages hidden
    // the cut is made after nfeProc; showing the CTe page switches it to cteProc.
    j->TabSheetCTe->setTabVisible(false);
    j->TabSheetViagem->setTabVisible(false);
    const QString campo = QStringLiteral("<![CDATA[<nfeProc><NFe/></nfeProc>]]>resto");
    // Both the CDATA opening and all that follows the closing tag are dropped, including the text
    // after the end marker.
    EXPECT_EQ(j->extrairXMLProc(campo), QStringLiteral("<nfeProc><NFe/></nfeProc>"));
    j->TabSheetCTe->setTabVisible(true);
    EXPECT_EQ(j->extrairXMLProc(QStringLiteral("<![CDATA[<cteProc/></cteProc>]]>")), QStringLiteral("<cteProc/></cteProc>"));
}

TEST_F(EdocJanela, Consultas_OneValueLookupsAnswerTheirColumnOrEmpty) {
    TF_eDoc* j = novaJanela();
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, CNPJ_INTERMEDIADOR, "
                           "IDENTIFICACAO_PERFIL) VALUES (7, '11222333000181', 'LOJA')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (30, 7)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, FORMATO) VALUES (4, 'J')"));
    // `consulta` is a function, so the lookup runs inside the loop and not while the table is
    // built. An invalid `esperado` stands for a row that does not exist.
    struct Caso {
        const char* nome;
        std::function<QVariant()> consulta;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"cnpj PDV", [&] { return j->cnpjIntermediadorCategoriaPDV(7); }, QStringLiteral("11222333000181")},
        {"cnpj PDV sem linha", [&] { return j->cnpjIntermediadorCategoriaPDV(8); }, QVariant()},
        {"perfil PDV", [&] { return j->perfilCategoriaPDV(7); }, QStringLiteral("LOJA")},
        {"categoria do cupom", [&] { return j->categoriaCupom(30); }, 7},
        {"cupom inexistente", [&] { return j->categoriaCupom(31); }, QVariant()},
        {"formato do layout", [&] { return j->formatoLayoutExpedicao(4); }, QStringLiteral("J")},
        {"layout inexistente", [&] { return j->formatoLayoutExpedicao(5); }, QVariant()},
    };
    for (const Caso& c : casos) {
        const QVariant v = c.consulta();
        // A missing row may come back as an invalid or as a null QVariant, and both count as no
        // answer.
        EXPECT_EQ(v.isValid() && !v.isNull(), c.esperado.isValid()) << c.nome;
        if (c.esperado.isValid()) {
            // Compared as text, because the database may return a number in another QVariant type
            // than the int in the table.
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.nome;
        }
    }
}

TEST_F(EdocJanela, VerificaBO_TrueOnlyWhenTheNotesOrderHasAReturnReport) {
    TF_eDoc* j = novaJanela();
    insereNota(1, QStringLiteral("D"), 9);
    // The load number matters only because insereNota creates the NOTA_SAIDA row, which links a
    // note to its order, when one is given.
    insereNota(2, QStringLiteral("D"), 9);
    // Gives note 1 order 101 and note 2 order 102. The report names order 101 alone, and note 3
    // does not exist, so two of the three answers are false.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 100 + SEQUENCIAL_NOTA_SAIDA"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
                           "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO) VALUES (1, 1, 101)"));
    EXPECT_TRUE(j->VerificaBO(1));
    EXPECT_FALSE(j->VerificaBO(2));
    EXPECT_FALSE(j->VerificaBO(3));
}

TEST_F(EdocJanela, GravarXMLRetornoSefaz_StoresBothTextsUnwrappedAndRefusesAMissingCoupon) {
    TF_eDoc* j = novaJanela();
    db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.CUPOM (ID_CUPOM) VALUES (30)"));
    // Longer than the 4000 bytes of a classic VARCHAR2, so a value stored through such a text
    // would not come back whole.
    const QString longo = QString(5000, u'x');
    // The XML arrives wrapped in CDATA with a line delimiter mark before the end; both are taken
    // off before it is stored.
    j->GravarXMLRetornoSefaz(QStringLiteral("<![CDATA[<nfeProc>") + longo + QStringLiteral("</nfeProc>\\\\linedelimiter]]>"),
                             QStringLiteral("100|Autorizado o uso"), 30);
    EXPECT_EQ(db.value(QStringLiteral("SELECT XML_SEFAZ FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 30")).toString(),
              QStringLiteral("<nfeProc>") + longo + QStringLiteral("</nfeProc>"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT RETORNO_SEFAZ FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 30")).toString(),
              QStringLiteral("100|Autorizado o uso"));
    // A second call replaces the first XML, and a text without a wrapper is stored as it is.
    j->GravarXMLRetornoSefaz(QStringLiteral("<retEnviNFe/>"), QString(), 30);
    EXPECT_EQ(db.value(QStringLiteral("SELECT XML_SEFAZ FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 30")).toString(),
              QStringLiteral("<retEnviNFe/>"));
    // Written with try and catch because the start of the message is checked as well: the failure
    // is passed on behind a fixed introduction.
    try {
        j->GravarXMLRetornoSefaz(QStringLiteral("<x/>"), QString(), 31);
        ADD_FAILURE() << "a missing coupon must fail";
    } catch (const Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Ocorreu o seguinte erro ao gravar o XML de retorno: ")));
    }
}

TEST_F(EdocJanela, GetNomeDiretorioTemp_IsAReadableFolderEndingInASeparator) {
    TF_eDoc* j = novaJanela();
    const QString pasta = j->GetNomeDiretorioTemp();
    ASSERT_FALSE(pasta.isEmpty());
    // The separator at the end lets a file name be appended directly to the result.
    EXPECT_TRUE(pasta.endsWith(QDir::separator()));
    EXPECT_TRUE(QDir(pasta).exists());
}

// Outgoing invoice 7 holds rows 1 and 4 and gives its units back. For each of its materials the
// entry's quantity less what the other invoices use goes to the other row with the lowest id. Its
// own 30 units are not subtracted, which is what frees them.
TEST_F(EdocJanela, ControleICMSSTRetido_GivesTheUnitsBackToTheFirstOtherInvoiceOfTheEntry) {
    TF_eDoc* j = novaJanela();
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (50)"));
    // The quantity on the entry item, 100 for material 900 and 10 for 901, is the ceiling from
    // which the used units are taken.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_MATERIAL, QUANTIDADE) VALUES (1, 50, 900, 100)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_MATERIAL, QUANTIDADE) VALUES (2, 50, 901, 10)"));
    // id, incoming, outgoing, material, used, available
    const std::array<std::array<int, 6>, 6> linhas{{{1, 50, 7, 900, 30, 0},
                                                    {2, 50, 8, 900, 20, 0},
                                                    {3, 50, 9, 900, 25, 0},
                                                    {4, 50, 7, 901, 6, 0},
                                                    {5, 50, 8, 901, 10, 0},
                                                    {6, 50, 20, 900, 5, 0}}};
    for (const auto& l : linhas)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
                               "SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) "
                               "VALUES (%1, %2, %3, %4, %5, %6)")
                    .arg(l[0]).arg(l[1]).arg(l[2]).arg(l[3]).arg(l[4]).arg(l[5]));
    // The invoice number is passed as text; a text that is not a number, as in the last check,
    // raises an exception.
    j->atualizarControleICMSSTRetido(QStringLiteral("7"));
    auto disponivel = [&](int id) {
        return db.value(QStringLiteral("SELECT UNIDADES_DISPONIVEIS FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO "
                                       "WHERE ID_CONTROLE_ICMSST_RETIDO = :ID"),
                        params({{QStringLiteral("ID"), id}}))
            .toDouble();
    };
    // Material 900: 100 - (20 + 25 + 5) = 50 on row 2; material 901: 10 - 10 = 0, nothing written.
    EXPECT_EQ(disponivel(2), 50);
    // The invoice's own row is not changed, nor is row 3, which comes after the receiving one.
    EXPECT_EQ(disponivel(1), 0);
    EXPECT_EQ(disponivel(3), 0);
    EXPECT_EQ(disponivel(5), 0);
    // An invoice without control rows, and one whose entry has no other holder, change nothing.
    j->atualizarControleICMSSTRetido(QStringLiteral("99"));
    // Leaves row 6 as the single holder for the entry, so invoice 20 has no one to give its units
    // to.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA <> 20"));
    j->atualizarControleICMSSTRetido(QStringLiteral("20"));
    EXPECT_EQ(disponivel(6), 0);
    EXPECT_THROW(j->atualizarControleICMSSTRetido(QStringLiteral("sete")), Exception);
}

// A note counts as in force when its start date lies after 01/01/2021 and not after the server's
// clock, for the MDF-e's model and the environment on the label.
TEST_F(EdocJanela, NotaTecnicaVigente_StartDateAfter2021AndNotInTheFuture) {
    TF_eDoc* j = novaJanela();
    // MDF-e 1 gives no model and still matches the rows of model 58 below, while MDF-e 2 is
    // explicitly of model 57 and matches none.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (1, 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, MODELO_CODIGO_DOCUMENTO) VALUES (2, 1, '57')"));
    // Inserts a start date for model 58; the environment is stored as P or H, whereas the window's
    // label carries the full word.
    auto vigencia = [&](int id, const char* nota, double versao, const char* ambiente, const char* data) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_PDV.NOTA_TECNICA_VIGENCIA (ID_NOTA_TECNICA_VIGENCIA, CODIGO_NOTA_TECNICA, "
                               "VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
                               "VALUES (:ID, :N, :V, '58', :A, TO_DATE(:D, 'DD/MM/YYYY'))"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), QString::fromLatin1(nota)},
                        {QStringLiteral("V"), versao}, {QStringLiteral("A"), QString::fromLatin1(ambiente)},
                        {QStringLiteral("D"), QString::fromLatin1(data)}}));
    };
    vigencia(1, "2021.001", 1.01, "P", "01/06/2021");
    vigencia(2, "2022.001", 1.00, "P", "01/06/2031");
    vigencia(3, "2020.001", 1.00, "P", "01/01/2021");
    vigencia(4, "2022.001", 1.00, "H", "01/06/2022");
    struct Caso {
        const char* nota;
        double versao;
        int mdfe;
        const char* ambiente;
        bool vigente;
    };
    const Caso casos[] = {
        {"2021.001", 1.01, 1, "", true},              // empty label reads as production
        {"2022.001", 1.00, 1, "Produção", false},     // starts after the server's clock
        {"2022.001", 1.00, 1, "Homologação", true},   // the environment picks the row
        {"2020.001", 1.00, 1, "Produção", false},     // 01/01/2021 itself is not after it
        {"2019.001", 1.00, 1, "Produção", false},     // no date known
        {"2021.001", 1.01, 2, "Produção", false},     // another model
        {"2021.001", 1.01, 9, "Produção", false},     // unknown MDF-e
    };
    for (const Caso& c : casos) {
        // The environment is not an argument: it is read from the label's text, so the label must
        // be set before each call.
        j->lblAmbiente->setText(QString::fromUtf8(c.ambiente));
        EXPECT_EQ(j->notaTecnicaVigente(QString::fromLatin1(c.nota), c.versao, c.mdfe), c.vigente)
            << c.nota << " " << c.mdfe << " " << c.ambiente;
    }
    j->lblAmbiente->setText(QString());
    // The short form needs just the MDF-e and, with an empty label, reads as production too: true
    // for 1 and false for 2, whose model differs.
    EXPECT_TRUE(j->notaTecnicaVigente(1));
    EXPECT_FALSE(j->notaTecnicaVigente(2));
}

TEST_F(EdocJanela, ChaveAcesso_ClickAndMenuCopyTheKeyAndAnEmptyKeyKeepsTheClipboard) {
    TF_eDoc* j = novaJanela();
    QLabel* chave = j->camposNFe.at(QStringLiteral("CHAVE_ACESSO"));
    const QString numero = QStringLiteral("35300111222333000181550010000000101000000107");
    // Sends the release straight to the label. No press is needed, since the copy reacts to the
    // release.
    auto clica = [&](Qt::MouseButton botao) {
        QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(2, 2), chave->mapToGlobal(QPointF(2, 2)), botao, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(chave, &solta);
    };
    // A marker text in the clipboard makes an unwanted copy visible, as well as a missing one.
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    chave->setText(numero);
    // The right button must not copy, as it belongs to the context menu.
    clica(Qt::RightButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
    clica(Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), numero);

    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    // The action is found by its object name among the label's children. With ActionsContextMenu
    // Qt builds the menu from the label's own actions, so no menu object exists to look for.
    auto* menu = chave->findChild<QAction*>(QStringLiteral("acaoCopiarChaveAcesso"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(chave->contextMenuPolicy(), Qt::ActionsContextMenu);
    menu->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), numero);

    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    // With no key on the label a click leaves the clipboard alone instead of emptying it.
    chave->setText(QString());
    clica(Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
}

TEST_F(EdocJanela, PreferenciaImpressao_ChoiceIsStoredOnCloseAndReadBackOnShow) {
    insereNota(10, QStringLiteral("A"));
    // The user is found by the upper-cased name.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET USERNAME = 'operador', ID_ENTIDADE = 500 WHERE CODIGO_FUNCIONARIO = 1"));
    // The list has blanks around HP1, an empty piece and a final semicolon. Trimmed and without
    // the empty pieces it gives HP1 and Zebra, three entries together with the default.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = ' HP1 ; ;Zebra;' WHERE CODIGO_EMPRESA = 1"));
    // The column name goes into the SQL text because a bind parameter can stand for a value but
    // not for a column.
    auto preferencia = [&](const char* coluna) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA.USUARIO_PREFERENCIAS WHERE ID_ENTIDADE = 500").arg(QString::fromLatin1(coluna)));
    };
    // One full round of the window: open, act, close, destroy. Delivering the deferred deletes
    // makes the second round read its settings from the database and not from a window that is
    // still alive.
    auto abre = [&](const std::function<void(TF_eDoc&)>& naJanela) {
        TF_eDoc* j = novaJanela();
        runner.expect(QStringLiteral("F_eDoc"), [&, j](QDialog& d) {
            naJanela(*j);
            d.close();
        });
        TNFe nfe;
        j->gerenciarNFe(10, nfe);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    abre([](TF_eDoc& j) {
        EXPECT_FALSE(j.CheckUtilizaImpressaoEdoc->isChecked());
        EXPECT_FALSE(j.ComboBoxImpressoras->isVisibleTo(&j));
        // click() behaves like the user's click and emits the signals, so the printer list appears
        // at once.
        j.CheckUtilizaImpressaoEdoc->click();
        EXPECT_TRUE(j.ComboBoxImpressoras->isVisibleTo(&j));
        // The manager's default printer stays first in the filled list, and is chosen when nothing was saved.
        ASSERT_EQ(j.ComboBoxImpressoras->count(), 3);
        EXPECT_EQ(j.ComboBoxImpressoras->itemText(0), QStringLiteral("Impressora Padrão eDoc"));
        EXPECT_EQ(j.ComboBoxImpressoras->itemText(1), QStringLiteral("HP1"));
        EXPECT_EQ(j.ComboBoxImpressoras->currentIndex(), 0);
        // The default entry is reported as an empty name, so its caption never passes for a
        // printer's name.
        EXPECT_EQ(j.impressoraEdocEscolhida(), QString());
        j.ComboBoxImpressoras->setCurrentIndex(2);
        // setCurrentIndex does not emit `activated`, which Qt reserves for a choice made by the
        // user, so the signal is sent by hand.
        emit j.ComboBoxImpressoras->activated(2);
        EXPECT_EQ(j.impressoraEdocEscolhida(), QStringLiteral("Zebra"));
    });
    // The first close creates the user's preference row; after the second round the count is still
    // 1, so that close updates the row and adds none.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.USUARIO_PREFERENCIAS")).toInt(), 1);
    EXPECT_EQ(preferencia("UTILIZA_IMPRESSAO_EDOC").toInt(), 1);
    EXPECT_EQ(preferencia("IMPRESSORA").toString(), QStringLiteral("Zebra"));

    abre([](TF_eDoc& j) {
        EXPECT_TRUE(j.CheckUtilizaImpressaoEdoc->isChecked());
        EXPECT_TRUE(j.ComboBoxImpressoras->isVisibleTo(&j));
        EXPECT_EQ(j.ComboBoxImpressoras->currentText(), QStringLiteral("Zebra"));
        j.CheckUtilizaImpressaoEdoc->click();
        EXPECT_FALSE(j.ComboBoxImpressoras->isVisibleTo(&j));
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.USUARIO_PREFERENCIAS")).toInt(), 1);
    EXPECT_EQ(preferencia("UTILIZA_IMPRESSAO_EDOC").toInt(), 0);
    // Turning the option off also clears the saved printer, so a later switch-on starts again from
    // the default.
    EXPECT_TRUE(preferencia("IMPRESSORA").isNull());
}

// Printer C is not in the list, so the default is chosen. Each call refills the box: the second
// gives the default, A and B, not five entries, and finds B although the list has blanks around
// the names. An empty list leaves the default alone, even with a saved printer.
TEST_F(EdocJanela, PreencherImpressoras_SavedPrinterMissingSelectsTheManagersDefault) {
    TF_eDoc* j = novaJanela();
    j->preencherImpressorasEdoc(QStringLiteral("A;B"), QStringLiteral("C"));
    EXPECT_EQ(j->ComboBoxImpressoras->currentText(), QStringLiteral("Impressora Padrão eDoc"));
    j->preencherImpressorasEdoc(QStringLiteral(" A ;B "), QStringLiteral("B"));
    EXPECT_EQ(j->ComboBoxImpressoras->currentText(), QStringLiteral("B"));
    EXPECT_EQ(j->ComboBoxImpressoras->count(), 3);
    j->preencherImpressorasEdoc(QString(), QStringLiteral("B"));
    EXPECT_EQ(j->ComboBoxImpressoras->count(), 1);
    EXPECT_EQ(j->ComboBoxImpressoras->itemText(0), QStringLiteral("Impressora Padrão eDoc"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

TEST_F(EdocDemo, DemoLoad_OpensTheManagerOverItsNotesAndDrawsIt) {
    // The argument is the number of days left on the certificate, which comes back in the notice
    // checked below.
    preparaDemo(12);
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_EQ(j->Q_Romaneio.recordCount(), 5);
        EXPECT_EQ(j->lblInfoCertificado->text(), QStringLiteral("Faltam 12 Dia(s) para vencer o Certificado Digital!"));
        // Fills the log with a plain, a green, an empty and a red line so that the saved picture
        // shows all of them.
        j->exibirLog(QStringLiteral("Gerando TX2 da NFe 12450..."));
        j->exibirLog(QStringLiteral("NFe 12450 autorizada. Protocolo 150300012345701"), Qt::darkGreen);
        j->exibirLog(QString());
        j->exibirLog(QStringLiteral("NFe 12451: Rejeição 539 - Duplicidade de NF-e"), Qt::red);
        d.resize(1000, 640);
        d.show();
        // Painting happens through events, so they must be processed before the window is saved as
        // a picture, or it could miss the log and the new size.
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_romaneio.png")));
        d.close();
    });
    ref->gerenciarRomaneio();
    // Released after the modal call has returned; until then the reference is still in use by the
    // call itself.
    ref.release();
}

} // namespace
} // namespace zelta::test
