// One action of the partner window at a time: a click that reaches the window
// while an action runs (behind its dialog, or during the log's repaints) is
// dropped, so no operation runs inside another.
#include "integration/partner-tms/window/U_MultiCTe.h"
#include "integration/partner-tms/window/U_MultiCTeMotivoCancelamento.h"

#include "platform/ui/Guard.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/ToolBar.h"
#include "tests/netdoubles/FakeMultiCTe.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zelta::test {
namespace {

using netdoubles::FakeMultiCTe;

QString s(const char* t) { return QString::fromUtf8(t); }

class AcoesMultiCTe : public LibraryTest {
protected:
    void SetUp() override {
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "59_multicte.sql"});
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 20"),
                {{QStringLiteral("URL"), parceiro.baseUrl()}});
        LibraryTest::SetUp();
    }
    void TearDown() override {
        delete janela_;
        LibraryTest::TearDown();
    }
    // Load 5120 as sent to the partner (protocol 66120): every operation is open.
    TF_MultiCTe& abreEnviada() {
        delete janela_;
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ROMANEIO_MULTICTE"));
        // Only the demo's first order is integrated, as a resend or a hand-over finds it.
        db.exec(
            QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 5120 AND "
                           "ID_ITEM_MULTICTE <> 9001"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 1 WHERE ID_ITEM_MULTICTE = 9001"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, "
                           "PROTOCOLO_INTEGRACAO, SITUACAO_CARGA_MULTICTE) VALUES (1, 5120, 66120, 'AgNFe')"));
        janela_ = new TF_MultiCTe();
        janela_->FSequencialRomaneio = 5120;
        janela_->FormShow(nullptr);
        return *janela_;
    }
    QString gravado() {
        QStringList out;
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT PROTOCOLO_INTEGRACAO, SITUACAO_CANCELAMENTO, SITUACAO_CARGA_MULTICTE FROM "
                                    "ZELTA_VEN.ROMANEIO_MULTICTE WHERE SEQUENCIAL_ROMANEIO = 5120 "
                                    "ORDER BY ID_ROMANEIO_MULTICTE")))
            out << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
        return out.join(u';');
    }
    // The clerk clicks every other operation, and each handler is also called
    // as a queued click would call it, whatever its button's state.
    void intromete(TF_MultiCTe& j) {
        ++intromissoes_;
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(j.B_Localiza), j.b_SelecionarTodos, j.b_DesmarcarTodos,
                                   j.b_InverterSelecao, j.btnEnviarNFe, j.btnResolveNFe, j.btnCancelaNFe,
                                   j.btnVisualizaCTe, j.btnImprimeCTe, j.btnVisualizaMDFe, j.btnImprimeMDFe}) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString() << " open while an action runs";
            ui::performClick(b);
        }
        j.btnEnviarNFeClick(nullptr);
        j.btnResolveNFeClick(nullptr);
        j.btnCancelaNFeClick(nullptr);
        j.b_InverterSelecaoClick(nullptr);
        EXPECT_FALSE(j.executaAcao([] { ADD_FAILURE() << "a second action ran inside the first"; }, true));
    }
    // Runs the action on a fresh window, with or without the intruding
    // clicks: the partner's actions it caused and the stored record after it.
    QStringList executa(QAbstractButton* TF_MultiCTe::*botao, bool intrusos) {
        TF_MultiCTe& j = abreEnviada();
        const qsizetype antes = parceiro.acoes().size();
        TestModalRunner modais;
        QAbstractButton* b = j.*botao;
        if (b == j.btnCancelaNFe) {
            modais.expectForm<TF_MultiCTeMotivoCancelamento>([&](TF_MultiCTeMotivoCancelamento& f) {
                if (intrusos) intromete(j);
                f.edtMotivo->setPlainText(QStringLiteral("Cliente refez o pedido com outra data"));
                ui::performClick(f.B_Confirmar);
            });
        } else if (intrusos) {
            // Fires at the first repaint of the log, while the action runs.
            QTimer::singleShot(0, &j, [this, &j] { intromete(j); });
        }
        ui::performClick(b);
        EXPECT_EQ(modais.pending(), 0);
        QStringList feitas = parceiro.acoes().mid(antes);
        feitas << gravado() << j.btnEnviarNFe->text() << QString::number(j.btnCancelaNFe->isEnabled());
        return feitas;
    }
    FakeMultiCTe parceiro;
    TF_MultiCTe* janela_ = nullptr;
    int intromissoes_ = 0;
};

TEST_F(AcoesMultiCTe, AClickDuringAnyActionIsDroppedAndNothingRunsTwiceOrCrosses) {
    struct Caso {
        const char* nome;
        QAbstractButton* TF_MultiCTe::*botao;
    };
    const Caso casos[] = {{"Reenvia", &TF_MultiCTe::btnEnviarNFe},
                          {"Resolve", &TF_MultiCTe::btnResolveNFe},
                          {"Cancela", &TF_MultiCTe::btnCancelaNFe}};
    for (const Caso& c : casos) {
        const QStringList sozinha = executa(c.botao, false);
        ASSERT_FALSE(sozinha.size() <= 4) << c.nome << ": the action called the partner";
        intromissoes_ = 0;
        const QStringList comCliques = executa(c.botao, true);
        EXPECT_EQ(intromissoes_, 1) << c.nome << ": the clicks arrived while it ran";
        EXPECT_EQ(comCliques, sozinha) << c.nome << ": the same calls and the same record as the action alone";
    }
}

TEST_F(AcoesMultiCTe, TheCancellationBehindItsDialogKeepsTheSentLoadItCancels) {
    // The clerk's "Reenvia" queued behind the reason dialog must not resend
    // the orders and rewrite the protocol that the cancellation names.
    intromissoes_ = 0;
    const QStringList feitas = executa(&TF_MultiCTe::btnCancelaNFe, true);
    EXPECT_EQ(intromissoes_, 1);
    EXPECT_FALSE(feitas.join(u' ').contains(s("AdicionarCarga"))) << feitas.join(u' ').toStdString();
    EXPECT_FALSE(feitas.join(u' ').contains(s("AdicionarPedido"))) << feitas.join(u' ').toStdString();
    // One record, the cancelled one: the refresh after it makes no new one,
    // so the load shows as never sent.
    EXPECT_TRUE(feitas.contains(s("66120|C|AgNFe"))) << feitas.join(u' ').toStdString();
    EXPECT_EQ(feitas.mid(feitas.size() - 2), (QStringList{s("Envia"), s("0")}));
}

TEST_F(AcoesMultiCTe, AfterAnActionTheButtonsFollowTheLoadAgainAndTheNextClickRuns) {
    TF_MultiCTe& j = abreEnviada();
    ui::performClick(j.btnResolveNFe);
    EXPECT_TRUE(j.btnEnviarNFe->isEnabled());
    EXPECT_TRUE(j.btnResolveNFe->isEnabled());
    EXPECT_TRUE(j.btnCancelaNFe->isEnabled());
    EXPECT_TRUE(j.B_Localiza->isEnabled());
    EXPECT_TRUE(j.B_Sair->isEnabled());
    bool rodou = false;
    EXPECT_TRUE(j.executaAcao([&] { rodou = true; }, false));
    EXPECT_TRUE(rodou);
    // An action that fails still gives the window back.
    EXPECT_THROW(j.executaAcao([] { throw std::runtime_error("falhou"); }, false), std::runtime_error);
    EXPECT_TRUE(j.btnCancelaNFe->isEnabled());
    EXPECT_TRUE(j.executaAcao([] {}, false));
}

// What a stalled partner leaves: the item rows, the load's record and the log.
QString estado(TestDatabase& db) {
    QStringList out;
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT ID_ITEM_MULTICTE, INTEGRADO, PROTOCOLO_INTEGRACAO, CTE_NUMERO FROM "
                                "ZELTA_VEN.ITEM_MULTICTE ORDER BY ID_ITEM_MULTICTE")))
        out << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString() + u'|' + r[3].toString();
    for (const QVariantList& r : db.rows(QStringLiteral("SELECT PROTOCOLO_INTEGRACAO, SITUACAO_CANCELAMENTO, "
                                                        "SITUACAO_CARGA_MULTICTE FROM ZELTA_VEN.ROMANEIO_MULTICTE")))
        out << r[0].toString() + u'|' + r[1].toString() + u'|' + r[2].toString();
    out << db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG")).toString();
    return out.join(u';');
}

// A partner that takes the call and never answers: the time-out set on the
// API ends each action with a clear message, nothing is written, the
// situation refresh does not wait a second time and the window keeps
// handling its events meanwhile.
TEST_F(AcoesMultiCTe, AStalledPartnerEndsEachActionAtTheTimeOutWithoutWritingAndTheWindowStaysAlive) {
    for (QAbstractButton* TF_MultiCTe::*botao : {&TF_MultiCTe::btnEnviarNFe, &TF_MultiCTe::btnResolveNFe}) {
        TF_MultiCTe& j = abreEnviada();
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL, TEMPO_LIMITE_CHAMADA = 1 "
                               "WHERE ID_INTEGRACAO_API = 20"),
                {{QStringLiteral("URL"), parceiro.baseUrl() + QStringLiteral("/Lento")}});
        j.B_LocalizaClick(nullptr);
        const QString antes = estado(db);
        int eventos = 0;
        bool pararAberto = false;
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] {
            ++eventos;
            pararAberto = pararAberto || j.btnParar->isEnabled();
        });
        relogio.start(50);
        QElapsedTimer tempo;
        tempo.start();
        ui::performClick(j.*botao);
        const qint64 ms = tempo.elapsed();
        relogio.stop();
        const QString log = j.RichProgresso->lines().join(u'\n');
        EXPECT_TRUE(log.contains(s("tempo de resposta esgotado (1000 ms)"))) << log.toStdString();
        EXPECT_EQ(j.RichProgresso->lineColor(int(j.RichProgresso->lines().size()) - 1), QColor(255, 0, 0));
        // One call waits; the refresh after the failure does not.
        EXPECT_LT(ms, 6000) << log.toStdString();
        EXPECT_GE(eventos, 10) << "the window handled its events while the call waited";
        EXPECT_TRUE(pararAberto) << "\"Parar\" is open during the call";
        EXPECT_FALSE(j.btnParar->isEnabled());
        EXPECT_TRUE(j.btnEnviarNFe->isEnabled());
        EXPECT_EQ(estado(db), antes) << "nothing written";
    }
}

TEST_F(AcoesMultiCTe, ParaStopsTheWaitingCallAndTheCallsAfterIt) {
    TF_MultiCTe& j = abreEnviada();
    // The default time-out (well under a minute) would end it much later.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL, TEMPO_LIMITE_CHAMADA = NULL "
                           "WHERE ID_INTEGRACAO_API = 20"),
            {{QStringLiteral("URL"), parceiro.baseUrl() + QStringLiteral("/Lento")}});
    j.B_LocalizaClick(nullptr);
    EXPECT_FALSE(j.btnParar->isEnabled()) << "closed while nothing runs";
    EXPECT_EQ(j.tempoLimiteSegundos(), TF_MultiCTe::kTempoLimitePadraoSegundos);
    EXPECT_LT(TF_MultiCTe::kTempoLimitePadraoSegundos, 60);
    const QString antes = estado(db);
    QTimer::singleShot(300, &j, [&j] {
        EXPECT_TRUE(j.btnParar->isEnabled());
        ui::performClick(j.btnParar);
    });
    QElapsedTimer tempo;
    tempo.start();
    // Resolve makes several calls: the one waiting is stopped, the others never leave.
    ui::performClick(j.btnResolveNFe);
    EXPECT_LT(tempo.elapsed(), 10000);
    const QString log = j.RichProgresso->lines().join(u'\n');
    EXPECT_TRUE(log.contains(s("chamada interrompida pelo usuário"))) << log.toStdString();
    EXPECT_EQ(estado(db), antes);
    EXPECT_TRUE(j.btnResolveNFe->isEnabled());
    // The next action runs again.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API = 20"),
            {{QStringLiteral("URL"), parceiro.baseUrl()}});
    j.B_LocalizaClick(nullptr);
    ui::performClick(j.btnResolveNFe);
    EXPECT_FALSE(j.RichProgresso->lines().join(u'\n').contains(s("interrompida"))) << "the stop was for one action";
}

} // namespace
} // namespace zelta::test
