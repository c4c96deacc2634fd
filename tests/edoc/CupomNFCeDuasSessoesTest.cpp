// The writes every NFC-e road shares on a coupon, with another session changing
// the coupon between the read and the write: the manager's log loses no
// session's line, and a situation the authority closed meanwhile is refused
// and written nothing.
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "tests/edoc/NFCeFixture.h"
#include "tests/support/TestDatabase.h"

#include <QTextDocument>
#include <functional>

namespace zelta::test {
namespace {

// Opens two connections from the same arquivo and checks that a coupon write made by nfce on the
// first notices what outro wrote through the second. Each test seeds coupon 9001 through db, lets
// outro change the row, calls the manager, then compares both the exception text and the row that
// is left. A refusal shows as an exception whose text holds kRegistroAlterado.
// ArquivoCompartilhado has to stay the first base: bases are built in the order listed, and
// NFCeTest is handed a connection that arquivo opens.
class CupomNFCeDuasSessoes : private ArquivoCompartilhado, public NFCeTest {
protected:
    CupomNFCeDuasSessoes() : NFCeTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);

    QString logGuardado() {
        // The log is stored as HTML, so it is compared as the text a reader sees: each paragraph
        // becomes a line. Trimming touches the two ends alone, so the three spaces before
        // "Rejeição" inside the log still count.
        QTextDocument d;
        d.setHtml(db.value(QStringLiteral("SELECT LOG_OPERACAO_VENDA FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9001"))
                      .toString());
        return d.toPlainText().trimmed();
    }
};

TEST_F(CupomNFCeDuasSessoes, AnAppendMeanwhileIsKeptAndOneThatNeverStopsIsRefused) {
    // The last case pins the number of tries: the hook adds one line before each update the
    // manager attempts, so five lines of the other session and none of its own mean it gave up
    // after the fifth. Changing that limit changes this expected text.
    const struct {
        const char* nome;
        int vezesDoOutro; // how many of this session's writes the other session's append precedes
        bool recusa;
        const char* depois; // the stored log as plain text
    } casos[] = {
        {"sozinho", 0, false, "primeiro envio\n   Rejeição 539"},
        {"o outro anexa uma vez", 1, false, "primeiro envio\nlinha do outro 1\n   Rejeição 539"},
        {"o outro anexa sempre", 100, true,
         "primeiro envio\nlinha do outro 1\nlinha do outro 2\nlinha do outro 3\nlinha do outro 4\nlinha do outro 5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // This seed begins with the same words the hook looks for, so it must run while no hook is
        // set; otherwise the other session would write before the case had begun.
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA = '<p>primeiro envio</p>'"
                               " WHERE ID_CUPOM = 9001"));
        nfce->setarParametrosEDocNFCe(1, tcDBE, oeGerenciadoreDOC, 11);
        pane->clear();
        pane->addLine(QStringLiteral("   Rejeição 539"));
        int vezes = 0;
        QStringList linhas{QStringLiteral("primeiro envio")};
        db.engine().setStatementHook([&](const QString& sql, bool nested) {
            // Simplifying the whitespace first keeps the match independent of how the manager lays
            // out its SQL. Once vezes reaches the case's count the manager's update goes through
            // undisturbed.
            if (nested || vezes >= c.vezesDoOutro ||
                !sql.simplified().startsWith(QLatin1String("UPDATE ZELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA")))
                return;
            // The other session stores the whole log again, not just its new line. On its first
            // turn vezes goes from 0 to 1 and the row becomes two paragraphs, "primeiro envio" and
            // "linha do outro 1", which no longer match what the manager read.
            linhas << QStringLiteral("linha do outro %1").arg(++vezes);
            outro->execute(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA = '<p>%1</p>'"
                                          " WHERE ID_CUPOM = 9001")
                               .arg(linhas.join(QLatin1String("</p><p>"))));
        });
        QString erro;
        try {
            nfce->RegistrarLogNFCe(QStringLiteral("Gravar"), pane, kCupomNFCe);
        } catch (const std::exception& e) {
            erro = ui::exceptionMessage(e);
        }
        // The hook holds references to vezes, linhas and c, which end with this turn of the loop,
        // so it is removed before they do, and also when the call above threw.
        db.engine().setStatementHook({});
        if (c.recusa)
            EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
        else
            EXPECT_EQ(erro, QString());
        EXPECT_EQ(logGuardado(), QString::fromUtf8(c.depois));
    }
}

TEST_F(CupomNFCeDuasSessoes, ASituationTheAuthorityClosedMeanwhileIsRefused) {
    TRetornoManager r;
    r.id_documento = kCupomNFCe;
    r.protocolo = QStringLiteral("135260000012345");
    r.chaveAcesso = QStringLiteral("35261211222333000181650010000012341000012341");
    r.dataAutorizacao = QStringLiteral("17/12/2026 10:11:12");
    using Marca = std::function<void()>;
    const Marca processa = [&] { nfce->MarcarNFCeProcessamento(kCupomNFCe); };
    const Marca digita = [&] { nfce->MarcarNFCeDigitacao(kCupomNFCe); };
    const Marca denega = [&] { nfce->MarcarNFCeDenegada(kCupomNFCe); };
    const Marca anula = [&] { nfce->MarcarNFCeNaoTransmitida(kCupomNFCe); };
    const Marca autoriza = [&] { nfce->MarcarNFCeAutorizada(r); };
    // Both statements write without looking at the current situation, so they take effect whatever
    // the case seeded.
    const char* const cancela = "UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'C' WHERE ID_CUPOM = 9001";
    const char* const autorizaOutra =
        "UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'A', NUMERO_PROTOCOLO = '135260000099999' WHERE ID_CUPOM = 9001";
    const struct {
        const char* nome;
        const char* lida;  // the coupon's situation as the road read it
        const char* outro; // what the other session commits meanwhile (none: nullptr)
        // A mark receives the coupon's id or r, never the situation in lida. It therefore has to
        // judge the row as it stands at the moment of writing.
        const Marca& marca;
        bool recusa;
        const char* depois; // situation|protocol
    } casos[] = {
        {"processa em digitação", "D", nullptr, processa, false, "P|NULL"},
        {"processa cancelado por outro", "D", cancela, processa, true, "C|NULL"},
        {"digita em processamento", "P", nullptr, digita, false, "D|NULL"},
        {"digita autorizado por outro", "P", autorizaOutra, digita, true, "A|135260000099999"},
        {"anula em digitação", "D", nullptr, anula, false, "B|NULL"},
        {"anula cancelado por outro", "D", cancela, anula, true, "C|NULL"},
        {"autoriza em processamento", "P", nullptr, autoriza, false, "A|135260000012345"},
        {"autoriza de novo sob o mesmo protocolo", "P", nullptr, autoriza, false, "A|135260000012345"},
        {"autoriza cancelado por outro", "P", cancela, autoriza, true, "C|NULL"},
        {"autoriza o que outro autorizou sob outro protocolo", "P", autorizaOutra, autoriza, true,
         "A|135260000099999"},
        {"denega o que a mesma resposta autorizou", "A", nullptr, denega, false, "G|NULL"},
        {"denega cancelado por outro", "A", cancela, denega, true, "C|NULL"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // This case needs the row the case before it left, authorised under protocol
        // 135260000012345. Resetting it would clear the protocol and test a first authorisation
        // again, so the two cases must stay next to each other and in this order.
        const bool repete = QLatin1String(c.nome).contains(QLatin1String("de novo"));
        if (!repete)
            db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = :S, NUMERO_PROTOCOLO = NULL"
                                   " WHERE ID_CUPOM = 9001"),
                    params({{QStringLiteral("S"), QString::fromLatin1(c.lida)}}));
        // Here the other session's change is complete before the mark is called, so no statement
        // hook is needed.
        if (c.outro) outro->execute(QString::fromLatin1(c.outro));
        QString erro;
        try {
            c.marca();
        } catch (const std::exception& e) {
            erro = ui::exceptionMessage(e);
        }
        if (c.recusa)
            EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
        else
            EXPECT_EQ(erro, QString());
        // Checked after a refusal too: the row must then hold exactly what the other session
        // wrote, with no part of the mark applied.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SITUACAO, NUMERO_PROTOCOLO FROM ZELTA_PDV.CUPOM"
                                                " WHERE ID_CUPOM = 9001"))),
                  QString::fromLatin1(c.depois));
    }
}

TEST_F(CupomNFCeDuasSessoes, TheCancellationProtocolKeepsTheOneAnotherSessionRecorded) {
    const struct {
        const char* nome;
        const char* outro; // what the other session commits meanwhile (none: nullptr)
        bool recusa;
        const char* depois; // situation|cancellation protocol
    } casos[] = {
        {"cancelado por esta sessão", nullptr, false, "C|135260000077777"},
        {"o mesmo protocolo gravado por outro", "UPDATE ZELTA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = '135260000077777'"
                                                 " WHERE ID_CUPOM = 9001",
         false, "C|135260000077777"},
        {"outro protocolo gravado por outro", "UPDATE ZELTA_PDV.CUPOM SET CANCELAMENTO_PROTOCOLO = '135260000088888'"
                                               " WHERE ID_CUPOM = 9001",
         true, "C|135260000088888"},
        {"voltou a autorizado por outro", "UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'A' WHERE ID_CUPOM = 9001", true,
         "A|NULL"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts again from a cancelled coupon without a cancellation protocol, so
        // unlike the situation cases these can be reordered.
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET SITUACAO = 'C', CANCELAMENTO_PROTOCOLO = NULL"
                               " WHERE ID_CUPOM = 9001"));
        if (c.outro) outro->execute(QString::fromUtf8(c.outro));
        QString erro;
        try {
            // Finding 135260000077777 already stored counts as success, which lets the same answer
            // be recorded twice. A different protocol, or a coupon that is no longer cancelled, is
            // refused and stays as it was.
            nfce->GravarProtocoloCancelamentoNFCe(QString(), QStringLiteral("135260000077777"), kCupomNFCe);
        } catch (const std::exception& e) {
            erro = ui::exceptionMessage(e);
        }
        if (c.recusa)
            EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
        else
            EXPECT_EQ(erro, QString());
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SITUACAO, CANCELAMENTO_PROTOCOLO FROM ZELTA_PDV.CUPOM"
                                                " WHERE ID_CUPOM = 9001"))),
                  QString::fromLatin1(c.depois));
    }
}

} // namespace
} // namespace zelta::test
