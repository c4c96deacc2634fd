/*
 * Runs the EPEC contingency window against a demo database and checks its list, ticks, counters,
 * transmission and regeneration. The fixture opens the manager window first, because the dialog is
 * built over it and borrows its resolve action. Tests reach the dialog through a callback that
 * runs while it is shown modally. Two tests put a stub in place of the manager's resolve action,
 * and one registers a recording procedure, so what the dialog asks for can be compared with
 * literal note and item ids.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_EPEC.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/ToolBar.h"
#include "server/StandIns.h"
#include "tests/edoc/EdocFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace zelta::test {
namespace {

// The demo company's manager window (not shown) over the demo EPEC notes
// 90101 (processing), 90102 (registered by the contingency, not yet transmitted) and 90103 (processing).
class ContingenciaEPEC : public EdocDemo {
protected:
    void SetUp() override {
        // The base set-up comes first, then the demo rows, then the manager. The window pointer is
        // taken last because it comes from the reference the manager creation fills.
        EdocDemo::SetUp();
        preparaDemo(90);
        carregaDemo(db, QStringLiteral("09_cancelamentos.sql"));
        CriarGerenciadorEdoc(0, ref_, 10);
        janela = dynamic_cast<TF_eDoc*>(ref_.janela());
        ASSERT_TRUE(janela);
    }
    void TearDown() override {
        // The manager reference is let go while the base fixture is still up. After this line
        // janela must not be used, since it was obtained from ref_.
        ref_.release();
        EdocDemo::TearDown();
    }

    // Builds the dialog, queues a handler for it and then shows it modally, so naTela runs inside
    // showModal and abre returns after the dialog closes. The handler captures the local dialog by
    // reference, which holds because the dialog outlives the modal call.
    void abre(const std::function<void(TF_eDocContingenciaEPEC&)>& naTela) {
        TF_eDocContingenciaEPEC dialogo(*janela);
        runner.expect(QStringLiteral("F_eDocContingenciaEPEC"), [&](QDialog& d) {
            d.show();
            // Lets pending show and paint events run, so the test body sees a window that is
            // already laid out.
            QCoreApplication::processEvents();
            naTela(dialogo);
            d.close();
        });
        dialogo.showModal();
    }

    // Ids of the rows whose SEL is 1, in list order. With SEL at 1, 0, 1 over the three demo notes
    // it gives 90101 and 90103.
    static QList<int> marcados(TF_eDocContingenciaEPEC& t) {
        QList<int> ids;
        for (int linha = 0; linha < t.Q_Nota.rowCount(); ++linha)
            t.Q_Nota.atRow(linha, [&] {
                if (t.Q_Nota.fieldByName("SEL").asInteger() == 1)
                    ids << int(t.Q_Nota.fieldByName("ID_NOTA_FISCAL").asInteger());
            });
        return ids;
    }
    static QList<int> listados(TF_eDocContingenciaEPEC& t) {
        QList<int> ids;
        for (int linha = 0; linha < t.Q_Nota.rowCount(); ++linha)
            ids << t.Q_Nota.atRow(linha, [&] { return int(t.Q_Nota.fieldByName("ID_NOTA_FISCAL").asInteger()); });
        return ids;
    }
    // Fixed order: sent, authorised, with errors. The expected lists in the tests rely on it.
    static QStringList contadores(TF_eDocContingenciaEPEC& t) {
        return {t.lblEnviados->text(), t.lblAutorizados->text(), t.lblErros->text()};
    }

    // Inserts a note for company 10, series 1, with a non-null ARQUIVO_NFE so a test can tell
    // whether regeneration cleared it. Leaving out sequencial stores NULL, which gives a note with
    // no source document to look up.
    void insereNota(int id, int numero, const QString& situacao, int forma, const QString& origem = QStringLiteral("F"),
                    const QVariant& sequencial = QVariant()) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                               "SITUACAO, FORMA_EMISSAO, ORIGEM, SEQUENCIAL_NOTA, ARQUIVO_NFE) "
                               "VALUES (:ID, 10, :NUM, 1, :SIT, :FORMA, :ORIGEM, :SEQ, 'Formato=tx2')"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("NUM"), numero}, {QStringLiteral("SIT"), situacao},
                        {QStringLiteral("FORMA"), forma}, {QStringLiteral("ORIGEM"), origem},
                        {QStringLiteral("SEQ"), sequencial}}));
    }

    // Records what GERAR_ITEM_NFE is asked, in order.
    QList<QVariantList> chamadasItens() {
        // Shared between the routine body and the fixture: the body keeps its own reference, so
        // the list stays alive for as long as either side can still use it.
        auto chamadas = std::make_shared<QList<QVariantList>>();
        db::oracompat::Routine r;
        r.name = QStringLiteral("ZELTA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE");
        r.kind = db::oracompat::Routine::Procedure;
        // The order here fixes the index in each recorded call: the item id is argument 0, which
        // the regeneration test reads.
        r.params = {{QStringLiteral("P_ID_ITEM"), db::ParamDirection::In, db::oracompat::SqlType::of(db::oracompat::SqlType::Number)},
                    {QStringLiteral("P_ORIGEM"), db::ParamDirection::In, db::oracompat::SqlType::text(3)},
                    {QStringLiteral("P_REGERAR"), db::ParamDirection::In, db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
        r.body = [chamadas](db::oracompat::RoutineCall& call) {
            chamadas->append(call.args);
            return QVariant();
        };
        db.routines().add(r);
        itens_ = chamadas;
        return {};
    }
    // Returns a copy of the calls so far, or an empty list when the recorder was not installed.
    QList<QVariantList> itens() const { return itens_ ? *itens_ : QList<QVariantList>{}; }
    // Reads the replication mode from the session's package state. A missing entry also converts
    // to 0, so 0 means off or not set.
    int modoReplicacao() { return db.session().packageState.value(QString::fromLatin1(server::kReplicationMode)).toInt(); }

    // Not owned here: it points at the window held through ref_.
    TF_eDoc* janela = nullptr;

private:
    IImplementsEdocRef ref_;
    std::shared_ptr<QList<QVariantList>> itens_;
};

// Each of the three extra notes breaks one condition of the list: 90104 by its situation, 90106 by
// being authorised, 90105 by its emission form. Before anything is sent, the error counter already
// shows 3, as it counts the listed notes that are not authorised.
TEST_F(ContingenciaEPEC, ListsTheUnauthorisedEpecNotesTickedWithCountersAndTheTickButtons) {
    insereNota(90104, 12393, QStringLiteral("D"), 4);   // in typing: not the window's
    insereNota(90105, 12394, QStringLiteral("P"), 1);   // normal emission
    insereNota(90106, 12395, QStringLiteral("A"), 4);   // already authorised
    abre([&](TF_eDocContingenciaEPEC& t) {
        EXPECT_EQ(listados(t), (QList<int>{90101, 90102, 90103}));
        EXPECT_EQ(marcados(t), (QList<int>{90101, 90102, 90103}));
        EXPECT_EQ(contadores(t), (QStringList{QStringLiteral("Documentos Enviados: 0 / 3"), QStringLiteral("Autorizados: 0"),
                                              QStringLiteral("Com Erro: 3")}));
        t.Q_Nota.first();
        EXPECT_EQ(t.Q_Nota.fieldByName("MODELO").asString(), QStringLiteral("55"));
        // The situation column names each state; a note the contingency registered is not a bare letter.
        QStringList situacoes;
        for (int linha = 0; linha < t.Q_Nota.rowCount(); ++linha)
            situacoes << t.Q_Nota.atRow(
                linha, [&] { return t.Q_Nota.fieldByName("SITUACAO_NOTA").asString(); });
        EXPECT_EQ(situacoes, (QStringList{QStringLiteral("Em Processamento"), QStringLiteral("Emitida em Contingência"),
                                          QStringLiteral("Em Processamento")}));
        // The steps build on each other, starting from all ticked: inverting empties the
        // selection, inverting again fills it, and clearing then has something to clear before the
        // last button ticks all three.
        const struct {
            QPushButton* botao;
            QList<int> esperado;
        } passos[] = {
            {t.B_InverterSelecao, {}},
            {t.B_InverterSelecao, {90101, 90102, 90103}},
            {t.B_DesmarcarTodos, {}},
            {t.B_SelecionarTodos, {90101, 90102, 90103}},
        };
        for (const auto& p : passos) {
            p.botao->click();
            EXPECT_EQ(marcados(t), p.esperado) << p.botao->objectName().toStdString();
        }
    });
}

TEST_F(ContingenciaEPEC, TransmitsOnlyTheTickedNotesThroughTheManagersResolveAndKeepsThemListed) {
    QList<int> resolvidas;
    // Stands in for the real transmission. It notes which rows the dialog hands over, authorises
    // just 90101 in the database and writes one success and one rejection to the manager's log.
    janela->defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Resolve, [&](TF_eDoc& j, db::Query& selecao) {
        for (int linha = 0; linha < selecao.rowCount(); ++linha)
            resolvidas << selecao.atRow(linha, [&] { return int(selecao.fieldByName("ID_NOTA_FISCAL").asInteger()); });
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 90101"));
        j.RichProgresso->clear();
        j.exibirLog(QStringLiteral("NFe 12390 autorizada. Protocolo 150260000512001"), Qt::darkGreen);
        j.exibirLog(QStringLiteral("NFe 12392: Rejeição 539 - Duplicidade de NF-e"), Qt::red);
    });
    abre([&](TF_eDocContingenciaEPEC& t) {
        // The clerk leaves the rejected note out of this run.
        ASSERT_TRUE(t.Q_Nota.locate(QStringLiteral("ID_NOTA_FISCAL"), 90102));
        t.Q_Nota.edit();
        t.Q_Nota.fieldByName("SEL").setValue(0);
        t.Q_Nota.post();
        t.B_Transmitir->click();
        EXPECT_EQ(resolvidas, (QList<int>{90101, 90103}));
        // The authorised note stays in view until the window opens again.
        EXPECT_EQ(listados(t), (QList<int>{90101, 90102, 90103}));
        // Two of three notes were sent and one was authorised. The error count is 3 - 1 = 2, so it
        // includes 90102, which was unticked and not sent.
        EXPECT_EQ(contadores(t), (QStringList{QStringLiteral("Documentos Enviados: 2 / 3"), QStringLiteral("Autorizados: 1"),
                                              QStringLiteral("Com Erro: 2")}));
        // The first two lines were written to the manager's log by the stub and must show up in
        // the dialog's own pane, followed by the dialog's closing line.
        EXPECT_EQ(t.RichProgresso->lines(),
                  (QStringList{QStringLiteral("NFe 12390 autorizada. Protocolo 150260000512001"),
                               QStringLiteral("NFe 12392: Rejeição 539 - Duplicidade de NF-e"),
                               QStringLiteral("Processo Concluído")}));
        // Line indexes start at 0, so this is the rejection, whose colour must survive the copy.
        EXPECT_EQ(t.RichProgresso->lineColor(1), QColor(Qt::red));
        // The button and the sending flag must both be back at rest, or a second run could not
        // start.
        EXPECT_TRUE(t.B_Transmitir->isEnabled());
        EXPECT_FALSE(t.vEnviandoSefaz);
        EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_eDocContingenciaEPEC.png")));
    });
    // A new window forgets the last run: the authorised note is gone.
    abre([&](TF_eDocContingenciaEPEC& t) { EXPECT_EQ(listados(t), (QList<int>{90102, 90103})); });
}

// The note's origin decides which tables supply the items: FE reads the two ITEM_..._NOTA tables,
// DS goes from return 7 through its note 70 to item 701, and F reads the outgoing item 801. Item
// 12 is inserted before 11 to show that calls follow the id, and item 39 belongs to entry 502, so
// it must not appear for 501.
TEST_F(ContingenciaEPEC, RegenerationCallsEachItemOfTheSourceByOriginAndLeavesReplicationOff) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (12, 501)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (11, 501)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ITEM_DESCRICAO_NOTA (ID_ITEM_DESCRICAO_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (31, 501)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.ITEM_DESCRICAO_NOTA (ID_ITEM_DESCRICAO_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (39, 502)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA) VALUES (7, 601)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE) VALUES (70, 7)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA) VALUES (701, 70)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) "
                           "VALUES (801, 901, 1)"));
    insereNota(95001, 1, QStringLiteral("R"), 4, QStringLiteral("FE"), 501);
    insereNota(95002, 2, QStringLiteral("R"), 4, QStringLiteral("DS"), 601);
    insereNota(95003, 3, QStringLiteral("R"), 4, QStringLiteral("F"), 901);
    const struct {
        int nota;
        QList<int> itens;
    } casos[] = {{95001, {11, 12, 31}}, {95002, {701}}, {95003, {801}}};
    chamadasItens();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        // The recorder keeps adding across cases, so each case looks only at calls made after this
        // mark. The first case adds three, so the second starts at index 3 and finds 701.
        const qsizetype antes = itens().size();
        TF_eDocContingenciaEPEC::RegerarNFe(c.nota);
        QList<int> pedidos;
        for (qsizetype i = antes; i < itens().size(); ++i) pedidos << itens()[i][0].toInt();
        EXPECT_EQ(pedidos, c.itens);
        EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                                      {{QStringLiteral("ID"), c.nota}})
                        .isNull());
        EXPECT_EQ(modoReplicacao(), 0);
    }
}

// Note 95010 has no sequencial, so regeneration cannot find its source and throws. The run must
// stop there: no resolve, both buttons enabled again and replication mode back to 0.
TEST_F(ContingenciaEPEC, FailedRegenerationEndsTheRunBeforeTheResolveWithTheServersText) {
    insereNota(95010, 10, QStringLiteral("R"), 4, QStringLiteral("F"));   // no source document
    bool resolveu = false;
    janela->defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Resolve, [&](TF_eDoc&, db::Query&) { resolveu = true; });
    abre([&](TF_eDocContingenciaEPEC& t) {
        QString erro;
        try {
            // Called directly instead of through a click, so the exception reaches the catch
            // below. If nothing is thrown, erro stays empty and the text check fails.
            t.TransmitirNotas(true);
        } catch (const Exception& e) {
            erro = e.message();
        }
        EXPECT_TRUE(erro.contains(QStringLiteral("não encontrada"))) << erro.toStdString();
        EXPECT_FALSE(resolveu);
        EXPECT_TRUE(t.B_Transmitir->isEnabled());
        EXPECT_TRUE(t.b_Resolver->isEnabled());
    });
    EXPECT_EQ(modoReplicacao(), 0);
    // A failed regeneration leaves the note's record as it was.
    EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 95010"))
                    .isValid());
}

TEST_F(ContingenciaEPEC, ManagerAlertOpensTheWindowOverTheCompanysNotes) {
    // The handler is registered before the hook is called, because the window opens during that
    // call. The total of 3 is the three demo notes.
    runner.expectForm<TF_eDocContingenciaEPEC>([](TF_eDocContingenciaEPEC& t) {
        EXPECT_EQ(t.qtdTotal(), 3);
        t.close();
    });
    // Checks that the manager has the hook set before calling it.
    ASSERT_TRUE(janela->abreContingenciaEPEC);
    janela->abreContingenciaEPEC(*janela);
}

} // namespace
} // namespace zelta::test
