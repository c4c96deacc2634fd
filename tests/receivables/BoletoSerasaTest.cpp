// The slip of a title's debt-registry (PEFIN) item over the demo rows
// (demo/59): refused while the item's batch is open; otherwise drawn on a
// passing title, stored on the item and opened, the passing title gone
// again, all in one transaction that a failure undoes whole.
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDir>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Item 92311 (batch 318, closed) covers title 92281; item 92312 (batch 319, open) covers 92282.
class BoletoSerasa : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
        titulos = db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER").toInt();
    }
    void TearDown() override {
        if (browse) browse->free();
        BibliotecaReceber::TearDown();
    }
    // The title window on `chave`, its PEFIN page shown; `acao` runs, then it closes.
    void mostra(int chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao) {
        if (!browse) browse = new TF_Titulo_Receber_Novo(nullptr);
        db::Query& q = browse->Q_Titulo_Receber;
        q.close();
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
        q.open();
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe& d) {
            d.PageControl1->setActivePage(d.tsSerasa);
            d.PageControl1Change(nullptr);
            acao(d);
            if (d.MainTable->state() != db::State::Browse) d.MainTable->cancel();
            click(d, QStringLiteral("B_Sair"));
        });
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(q);
        runner.verify();
    }
    QString item(int id) {
        return render(
            db.rows("SELECT NOME_ARQUIVO, NUMERO_TITULO_BANCO, SEQUENCIAL_TITULO_GERADO, "
                    "LENGTH(BOLETO_IMPRESSO) FROM ZELTA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :I",
                    params({{QStringLiteral("I"), id}})));
    }
    int contaTitulos() { return db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER").toInt(); }

    ServicosGravados servicos;
    print::ScopedPrintServices uso{servicos};
    TestModalRunner runner;
    TF_Titulo_Receber_Novo* browse = nullptr;
    int titulos = 0;
};

TEST_F(BoletoSerasa, ThePageListsTheItemsTitlesAndItsSlip) {
    mostra(92281, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_TRUE(d.btnVisualizaBoletoSerasa->isEnabled());
        ASSERT_EQ(d.Q_OrigemSerasa.recordCount(), 1);
        EXPECT_EQ(d.Q_OrigemSerasa.fieldByName("NUMERO_TITULO").asString(), QStringLiteral("12470-1"));
        EXPECT_EQ(d.Q_OrigemSerasa.fieldByName("VALOR").displayText(), QStringLiteral("7.389,65"));
        ASSERT_EQ(d.Q_BoletoSerasa.recordCount(), 1);
        EXPECT_EQ(d.Q_BoletoSerasa.fieldByName("VALOR_BOLETO").displayText(), QStringLiteral("7.412,38"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Serasa.png")));
    });
    // A title without a communication has nothing to view.
    mostra(92283, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.btnVisualizaBoletoSerasa->isEnabled());
        EXPECT_TRUE(d.Q_BoletoSerasa.isEmpty());
    });
}

TEST_F(BoletoSerasa, AnOpenBatchIsRefusedWithItsRemittanceNumber) {
    mostra(92282, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        dialogs
            .expect(QStringLiteral("Atenção! Não é possivel visualizar o boleto pois a remessa 319 ainda não foi "
                                   "fechada. Por favor, verifique!"))
            .type(ui::mtError);
        click(d, QStringLiteral("btnVisualizaBoletoSerasa"));
        dialogs.verify();
    });
    EXPECT_EQ(item(92312), QStringLiteral("NULL|NULL|NULL|NULL"));
    EXPECT_EQ(contaTitulos(), titulos);
    EXPECT_TRUE(servicos.opened.isEmpty());
}

TEST_F(BoletoSerasa, TheSlipIsStoredOnTheItemAndOpenedAndThePassingTitleIsGone) {
    const QString proximo =
        db.value(
              "SELECT NVL(PROXIMO_NOSSO_NUMERO, NVL(NOSSO_NUMERO_INI, 1)) FROM ZELTA_FIN.CONTA_CORRENTE "
              "WHERE SEQUENCIAL_CONTA_CORRENTE = 34102")
            .toString();
    mostra(92281, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        click(d, QStringLiteral("btnVisualizaBoletoSerasa"));
        EXPECT_EQ(d.Q_BoletoSerasa.fieldByName("NUMERO_TITULO_BANCO").asString(), proximo);
    });
    const QStringList linha = item(92311).split(u'|');
    ASSERT_EQ(linha.size(), 4);
    EXPECT_TRUE(linha[0].endsWith(QStringLiteral(".pdf"))) << linha[0].toStdString();
    EXPECT_EQ(linha[1], proximo);
    EXPECT_EQ(linha[2], QStringLiteral("NULL"));
    EXPECT_GT(linha[3].toInt(), 0);
    EXPECT_EQ(contaTitulos(), titulos);
    // No slip row of a title: the slip belongs to the item.
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE NOME_ARQUIVO = :N",
                       params({{QStringLiteral("N"), linha[0]}}))
                  .toInt(),
              0);
    EXPECT_EQ(servicos.opened.size(), 1);
}

// The number cannot be drawn (the account's range ran out): the passing
// title, the item's mark and any slip are all undone.
TEST_F(BoletoSerasa, AFailureUndoesTheWholeSlip) {
    db.exec(
        "UPDATE ZELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 100, NOSSO_NUMERO_FIM = 199, "
        "PROXIMO_NOSSO_NUMERO = 200 WHERE SEQUENCIAL_CONTA_CORRENTE = 34102");
    db.exec("UPDATE ZELTA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C' WHERE CODIGO_BANCO = 341");
    mostra(92281, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), QStringLiteral("A faixa de nosso-número acabou."));
            e.close();
        });
        click(d, QStringLiteral("btnVisualizaBoletoSerasa"));
        runner.verify();
    });
    EXPECT_EQ(item(92311), QStringLiteral("NULL|NULL|NULL|NULL"));
    EXPECT_EQ(contaTitulos(), titulos);
    EXPECT_EQ(
        db.value("SELECT PROXIMO_NOSSO_NUMERO FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 34102")
            .toInt(),
        200);
    EXPECT_TRUE(servicos.opened.isEmpty());
}

} // namespace
