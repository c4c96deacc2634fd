// The manager's log of a coupon appended while another session appends to the
// same log between the read and the write: no session's line is lost.
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "tests/edoc/NFCeFixture.h"
#include "tests/support/TestDatabase.h"

#include <QTextDocument>

namespace zelta::test {
namespace {

class LogNFCeDuasSessoes : private ArquivoCompartilhado, public NFCeTest {
protected:
    LogNFCeDuasSessoes() : NFCeTest(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);

    QString logGuardado() {
        QTextDocument d;
        d.setHtml(db.value(QStringLiteral("SELECT LOG_OPERACAO_VENDA FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = 9001"))
                      .toString());
        return d.toPlainText().trimmed();
    }
};

TEST_F(LogNFCeDuasSessoes, AnAppendMeanwhileIsKeptAndOneThatNeverStopsIsRefused) {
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
        db.exec(QStringLiteral("UPDATE ZELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA = '<p>primeiro envio</p>'"
                               " WHERE ID_CUPOM = 9001"));
        nfce->setarParametrosEDocNFCe(1, tcDBE, oeGerenciadoreDOC, 11);
        pane->clear();
        pane->addLine(QStringLiteral("   Rejeição 539"));
        int vezes = 0;
        QStringList linhas{QStringLiteral("primeiro envio")};
        db.engine().setStatementHook([&](const QString& sql, bool nested) {
            if (nested || vezes >= c.vezesDoOutro ||
                !sql.simplified().startsWith(QLatin1String("UPDATE ZELTA_PDV.CUPOM SET LOG_OPERACAO_VENDA")))
                return;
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
        db.engine().setStatementHook({});
        if (c.recusa)
            EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
        else
            EXPECT_EQ(erro, QString());
        EXPECT_EQ(logGuardado(), QString::fromUtf8(c.depois));
    }
}

} // namespace
} // namespace zelta::test
