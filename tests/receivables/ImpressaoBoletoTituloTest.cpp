// The slip window of one receivable title over the demo titles: what it
// refuses before anything is generated, the slip service's route for an
// account that registers its slips there, the e-mail button by the company's
// setting, and a batch title that fails.
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "tests/netdoubles/FakeBoletoService.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Demo titles: 92201 billed, its account registering slips at the service
// ("PM"); 92203 typed by hand, without account.
class ImpressaoBoletoTitulo : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
        db.exec("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;");
    }
    void TearDown() override {
        if (janela) janela->free();
        if (browse) browse->free();
        BibliotecaReceber::TearDown();
    }
    // The window on title `chave` of a browse positioned on it.
    TF_Titulo_Receber_Novo_Detalhe_Boleto& cria(int chave) {
        browse = new TF_Titulo_Receber_Novo(nullptr);
        db::Query& q = browse->Q_Titulo_Receber;
        q.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
        q.open();
        janela = new TF_Titulo_Receber_Novo_Detalhe_Boleto(browse, F_Titulo_Receber_Novo_Detalhe, nullptr);
        janela->setSequencialTitulo(chave);
        janela->HabilitaDesabilitaComponentes(true);
        return *janela;
    }
    void mostra(const std::function<void(TF_Titulo_Receber_Novo_Detalhe_Boleto&)>& acao) {
        runner.expectForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
            acao(j);
            if (j.isVisible()) click(j, QStringLiteral("B_Sair"));
        });
        janela->showModal();
        runner.verify();
    }
    int boletos(int chave) {
        return db
            .value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                   params({{QStringLiteral("T"), chave}}))
            .toInt();
    }
    TestModalRunner runner;
    TF_Titulo_Receber_Novo* browse = nullptr;
    TF_Titulo_Receber_Novo_Detalhe_Boleto* janela = nullptr;
};

} // namespace

// Each refusal shows its one message (no second one after it) and generates
// nothing; the original due date decides which floor the base date has.
TEST_F(ImpressaoBoletoTitulo, RefusalsBeforeAnythingIsGenerated) {
    struct Caso {
        const char* nome;
        int vencimentoOriginal; // days from today
        int opcao;
        int dataBase; // days from today; 999: empty
        const char* justificativa;
        const char* recusa;
    } casos[] = {
        {"no base date", 15, 0, 999, "Reemissão solicitada.",
         "ATENÇÃO: É necessário informar a Data Base. Por favor verifique."},
        {"nine characters", 15, 0, 0, "Reemissão",
         "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."},
        {"before the due date", 15, 2, 14, "Cliente pediu novo boleto.",
         "A Data Base não pode ser menor que a data de vencimento!"},
        {"overdue, before today", -3, 2, -1, "Cliente pediu novo boleto.",
         "A Data Base não pode ser menor que a data corrente!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + :D WHERE "
            "SEQUENCIAL_TITULO_RECEBER = 92201",
            params({{QStringLiteral("D"), c.vencimentoOriginal}}));
        cria(92201);
        mostra([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
            j.setOpcaoValor(c.opcao);
            if (c.dataBase == 999)
                j.edtDataBase->clearDate();
            else
                j.edtDataBase->setDate(DataHoraServidor().date().addDays(c.dataBase));
            j.mmJustificativa->setPlainText(QString::fromUtf8(c.justificativa));
            dialogs.expect(QString::fromUtf8(c.recusa));
            click(j, QStringLiteral("B_Visualiza"));
            dialogs.verify();
            EXPECT_FALSE(j.getNovoBoletoGerado());
        });
        EXPECT_EQ(boletos(92201), 0);
        janela->free();
        janela = nullptr;
        browse->free();
        browse = nullptr;
    }
}

// The value option "Valor Atualizado" proposes the original due date while it
// is ahead, today once it passed.
TEST_F(ImpressaoBoletoTitulo, TheUpdatedValueProposesItsBaseDate) {
    for (int dias : {12, -4}) {
        db.exec(
            "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TRUNC(SYSDATE) + :D WHERE "
            "SEQUENCIAL_TITULO_RECEBER = 92201",
            params({{QStringLiteral("D"), dias}}));
        cria(92201);
        mostra([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
            j.edtDataBase->clearDate();
            j.opcoesValor->button(2)->click();
            EXPECT_EQ(j.edtDataBase->date(), DataHoraServidor().date().addDays(std::max(dias, 0))) << dias;
        });
        janela->free();
        janela = nullptr;
        browse->free();
        browse = nullptr;
    }
}

// An account of remittance type "PA" without a nosso-número: the server
// draws one, the slip is included at the service, rendered, stored with
// origin "M" and the justification, and opened.
TEST_F(ImpressaoBoletoTitulo, TheServiceRouteDrawsTheNumberStoresAndOpensTheSlip) {
    FakeBoletoService servico;
    db.exec(servico.sqlConfiguracao());
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    db.exec(
        "UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PA', NOSSO_NUMERO_INI = 4510, NOSSO_NUMERO_FIM = 4999, "
        "PROXIMO_NOSSO_NUMERO = NULL WHERE SEQUENCIAL_CONTA_CORRENTE = 34102");
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE SEQUENCIAL_TITULO_RECEBER = 92201");
    cria(92201);
    mostra([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
        j.mmJustificativa->setPlainText(QStringLiteral("Reemissão.")); // ten characters pass
        click(j, QStringLiteral("B_Visualiza"));
        EXPECT_TRUE(j.getNovoBoletoGerado());
        EXPECT_FALSE(j.rdgValorDocumento->isEnabled());
    });
    EXPECT_EQ(
        db.value("SELECT NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92201")
            .toString(),
        QStringLiteral("4510"));
    EXPECT_EQ(render(db.rows("SELECT ORIGEM, JUSTIFICATIVA FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE "
                             "SEQUENCIAL_TITULO_RECEBER = 92201")),
              QStringLiteral("M|Reemissão."));
    EXPECT_EQ(servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).size(), 1);
    EXPECT_EQ(impressora.opened.size(), 1);
    EXPECT_TRUE(impressora.printedFilePaths().isEmpty());
}

// The e-mail button follows the company's setting.
TEST_F(ImpressaoBoletoTitulo, EnviaOnlyWhereTheCompanySendsSlips) {
    for (int envia : {0, 1}) {
        db.exec("UPDATE ZELTA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = :E WHERE CODIGO_EMPRESA = 10",
                params({{QStringLiteral("E"), envia}}));
        cria(92201);
        mostra([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
            EXPECT_EQ(j.B_Envia->isVisible(), envia == 1);
            EXPECT_EQ(j.B_Envia->isEnabled(), envia == 1);
            if (envia == 1) {
                EXPECT_TRUE(salvaArtefato(j, QStringLiteral("TF_Titulo_Receber_Novo_Detalhe_Boleto.png")));
            }
        });
        janela->free();
        janela = nullptr;
        browse->free();
        browse = nullptr;
    }
}

// In batch mode a title whose slip fails is recorded as an inconsistency of
// that title, nothing is shown, and the window closes for the next title.
TEST_F(ImpressaoBoletoTitulo, ABatchTitleThatFailsIsRecordedAndTheWindowCloses) {
    // The slip service is not configured: the title cannot get its slip.
    db.exec("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = NULL WHERE UPPER(NOME) = 'PLUGBOLETO'");
    TF_Titulo_Receber_Novo_Detalhe_Boleto& j = cria(92201);
    j.ImpressaoBoletoPelaTelaTituloReceber = true;
    j.HabilitaDesabilitaComponentes(false); // the batch's later titles: no date, no justification
    j.B_VisualizaClick(nullptr);
    EXPECT_TRUE(
        db.value("SELECT MENSAGEM FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = 92201")
            .toString()
            .startsWith(QStringLiteral("Atenção!")));
    EXPECT_FALSE(j.isVisible());
}

// "Envia" on a title the slip service registers ("PA"): the service's slip is
// made, stored and attached to the notice; the slip engine's own slip, which
// the bank never registered, is not made at all.
TEST_F(ImpressaoBoletoTitulo, EnviaOnAServiceTitleSendsTheServicesSlip) {
    FakeBoletoService servico;
    db.exec(servico.sqlConfiguracao());
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    db.exec("UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PA' WHERE SEQUENCIAL_CONTA_CORRENTE = 34102");
    db.exec("UPDATE ZELTA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1 WHERE CODIGO_EMPRESA = 10");
    cria(92201);
    mostra([&](TF_Titulo_Receber_Novo_Detalhe_Boleto& j) {
        j.mmJustificativa->setPlainText(QStringLiteral("Cliente pediu o boleto por e-mail."));
        dialogs.expect(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"));
        click(j, QStringLiteral("B_Envia"));
        dialogs.verify();
        EXPECT_TRUE(j.getNovoBoletoGerado());
    });
    EXPECT_EQ(servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")).size(), 1);
    const QList<QVariantList> boletos = db.rows(
        "SELECT ORIGEM, NOME_ARQUIVO, BOLETO_IMPRESSO FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE "
        "SEQUENCIAL_TITULO_RECEBER = 92201");
    ASSERT_EQ(boletos.size(), 1);
    EXPECT_EQ(boletos[0][0].toString(), QStringLiteral("M"));
    EXPECT_EQ(boletos[0][2].toByteArray(), servico.pdf);
    const QList<QVariantList> anexos = db.rows(
        "SELECT N.DESTINATARIO, A.NOME_ARQUIVO, A.ANEXO FROM ZELTA.NOTIFICACAO N, ZELTA.NOTIFICACAO_ANEXO A "
        "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.CHAVE = '92201'");
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0][0].toString(), QStringLiteral("contas.receber@carnesnobres.com.br"));
    EXPECT_EQ(anexos[0][1].toString(), boletos[0][1].toString());
    EXPECT_EQ(anexos[0][2].toByteArray(), servico.pdf);
    EXPECT_TRUE(impressora.opened.isEmpty() && impressora.printedFilePaths().isEmpty()); // sent, not shown
}

// An account whose slips the bank's service makes ("PA") passes the same
// homologation check as an engine slip: the snapshot the engine's road
// stored while the pair was in homologation is the one the service's road
// builds once the pair is approved; a changed setting then stops the
// service's slip (nothing sent) and the batch hears of it.
TEST_F(ImpressaoBoletoTitulo, AServiceAccountPassesTheSameHomologationCheckAsTheEngine) {
    FakeBoletoService servico;
    db.exec(servico.sqlConfiguracao());
    ServicosGravados impressora;
    print::ScopedPrintServices uso(impressora);
    const QString enviados = QStringLiteral("/api/v1/boletos/lote");
    // One title of the browser's slip batch; what the form found.
    auto lote = [&]() -> bool {
        TF_Titulo_Receber_Novo_Detalhe_Boleto& j = cria(92201);
        j.ImpressaoBoletoPelaTelaTituloReceber = true;
        j.HabilitaDesabilitaComponentes(false);
        j.B_VisualizaClick(nullptr);
        const bool divergente = j.F_eDocImpressaoBoleto->VDivergenciaHomologacao;
        janela->free();
        janela = nullptr;
        browse->free();
        browse = nullptr;
        return divergente;
    };
    auto divergencias = [&] {
        return render(
            db.rows("SELECT CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO FROM "
                    "ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO WHERE SEQUENCIAL_CONTA_CORRENTE = 34102"));
    };

    // As the demo has it: the service account's pair approved with the snapshot
    // of its settings, which have not changed since.
    EXPECT_FALSE(lote());
    EXPECT_EQ(divergencias(), QString());
    EXPECT_EQ(servico.pedidos(QStringLiteral("POST"), enviados).size(), 1);

    // The pair taken back into homologation.
    db.exec(
        "UPDATE ZELTA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = NULL, CHAVE_BOLETO = NULL "
        "WHERE ID_HOMOLOGACAO_BOLETO = 34102");

    // In homologation, through the engine: the snapshot is stored, the clerk warned.
    db.exec("UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'SM' WHERE SEQUENCIAL_CONTA_CORRENTE = 34102");
    dialogs.expect(QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!"));
    EXPECT_FALSE(lote());
    dialogs.verify();
    EXPECT_FALSE(db.value("SELECT CHAVE_BOLETO FROM ZELTA_FIN.HOMOLOGACAO_BOLETO WHERE ID_HOMOLOGACAO_BOLETO = 34102")
                     .toString()
                     .isEmpty());
    EXPECT_EQ(servico.pedidos(QStringLiteral("POST"), enviados).size(), 1); // the engine's slip, not the service's

    // Approved, the account now registers at the service: nothing differs, the slip goes.
    db.exec("UPDATE ZELTA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1 WHERE ID_HOMOLOGACAO_BOLETO = 34102");
    db.exec("UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PA' WHERE SEQUENCIAL_CONTA_CORRENTE = 34102");
    EXPECT_FALSE(lote());
    EXPECT_EQ(divergencias(), QString());
    EXPECT_EQ(servico.pedidos(QStringLiteral("POST"), enviados).size(), 2);

    // The bank's place of payment changes after the approval: the service's slip stops.
    db.exec(
        "UPDATE ZELTA_FIN.BANCO SET LOCAL_PAGAMENTO = 'PAGÁVEL PREFERENCIALMENTE NO ITAÚ' WHERE CODIGO_BANCO = 341");
    dialogs
        .expect(QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi "
                               "alterada!"))
        .type(ui::mtError);
    EXPECT_TRUE(lote());
    dialogs.verify();
    EXPECT_TRUE(divergencias().startsWith(QStringLiteral("Local Pagamento|")));
    EXPECT_TRUE(divergencias().endsWith(QStringLiteral("|PAGÁVEL PREFERENCIALMENTE NO ITAÚ")));
    EXPECT_EQ(servico.pedidos(QStringLiteral("POST"), enviados).size(), 2);
}
