// Reversing billing from the billed-invoices browser: cancelling a printed
// invoice (the order goes with its last live invoice, on either path),
// deleting a generated one (a slaughterhouse's titles and load items with
// it, in one transaction) and undoing an order's billing.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Nota_Faturada.h"
#include "billing/U_Nota_Fiscal_Cancela.h"
#include "platform/db/Field.h"
#include "tests/uisupport/Clerk.h"
#include "frame/U_Erro.h"
#include "platform/db/UpdateSQL.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>
#include <ostream>

namespace zelta::test {
namespace {

class ReversaoNota : public FaturamentoTest {
protected:
    ReversaoNota() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit ReversaoNota(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : FaturamentoTest(std::move(sessao)) {}
    void TearDown() override {
        notas.reset();
        F_Nota_Faturada = nullptr;
        FaturamentoTest::TearDown();
    }
    TF_Nota_Faturada& abreNotas(int romaneio) {
        notas = std::make_unique<TF_Nota_Faturada>();
        notas->romaneio = romaneio;
        F_Nota_Faturada = notas.get();
        showActive(*notas);
        return *notas;
    }
    void ramo(const char* r) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("R"), QString::fromLatin1(r)}}));
    }
    // Cancels invoice `nota` of the open browser with the reason, ticking the reprint box when asked.
    void cancela(int nota, const QString& motivo, bool reimprimir = false, bool* caixaHabilitada = nullptr) {
        ASSERT_TRUE(notas->Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), nota));
        runner.expectForm<TF_Nota_Fiscal_Cancela>([&](TF_Nota_Fiscal_Cancela& c) {
            if (caixaHabilitada) *caixaHabilitada = c.CheckBox1->isEnabled();
            c.Edit1->setText(motivo);
            if (reimprimir && c.CheckBox1->isEnabled()) c.CheckBox1->setChecked(true);
            click(c, QStringLiteral("B_OK"));
        });
        dialogs.expect(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), ui::mrYes);
        dialogs.expect(QStringLiteral("Cancelamento Concluído!"));
        notas->b_CancelarClick();
    }
    QString situacao(const QString& sql) { return db.value(sql).toString(); }
    std::unique_ptr<TF_Nota_Faturada> notas;
};

TEST_F(ReversaoNota, WithTheNfeEmitterInProductionTheCancelButtonOnlyPointsToIt) {
    TF_Nota_Faturada& n = abreNotas(5104);
    n.utiliza_nfe = 1;
    n.tipo_ambiente = 1;
    n.tipo_emissor = 1;
    dialogs.expect(QStringLiteral("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Zelta."));
    n.b_CancelarClick();
    EXPECT_EQ(situacao(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12463")),
              QStringLiteral("I"));
}

// Order 8107 has two live invoices, 12463 and 12464 (both printed).
class ReversaoCancela : public ReversaoNota, public ::testing::WithParamInterface<const char*> {};

TEST_P(ReversaoCancela, TheOrderIsCancelledOnlyWithItsLastLiveInvoice) {
    ramo(GetParam());
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE NOTA_SAIDA = 12464"));
    abreNotas(5104);
    cancela(12463, QStringLiteral("CLIENTE RECUSOU A MERCADORIA"));
    EXPECT_EQ(situacao(QStringLiteral("SELECT SITUACAO || '/' || OBSERVACOES_LIVROS_FISCAIS FROM ZELTA_MAT.NOTA_SAIDA "
                                      " WHERE NOTA_SAIDA = 12463")),
              QStringLiteral("C/CLIENTE RECUSOU A MERCADORIA"));
    EXPECT_NE(situacao(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8107")),
              QStringLiteral("C"));
    cancela(12464, QStringLiteral("DUPLICIDADE"));
    EXPECT_EQ(situacao(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8107")),
              QStringLiteral("C"));
}

INSTANTIATE_TEST_SUITE_P(Caminhos, ReversaoCancela, ::testing::Values("OUTR", "FRIG"),
                         [](const auto& info) { return std::string(info.param); });

// Two clerks on one database file: while the first is asked to confirm the
// cancellation of 12463 (the last live invoice of order 8107), the other
// cancels it with a reason of his own, re-numbers it for a reprint or undoes
// its billing. Nothing is cancelled, the other's reason stays, the order stays
// live and no success is told.
class ReversaoDuasEstacoes : private ArquivoCompartilhado, public ReversaoNota {
protected:
    ReversaoDuasEstacoes() : ReversaoNota(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

struct CasoCancelamentoConcorrente {
    const char* ramo;
    const char* nome;
    const char* outro;    // what the other clerk commits during the question
    const char* erro;     // "alterado" or "excluido"
    const char* depois;   // NOTA_SAIDA|SITUACAO|OBSERVACOES_LIVROS_FISCAIS of 91004, empty when gone
};

void PrintTo(const CasoCancelamentoConcorrente& c, std::ostream* os) { *os << c.ramo << '/' << c.nome; }

class ReversaoCancelaConcorrente : public ReversaoDuasEstacoes,
                                   public ::testing::WithParamInterface<CasoCancelamentoConcorrente> {};

TEST_P(ReversaoCancelaConcorrente, AnInvoiceChangedMeanwhileIsNotCancelledNorIsItsOrder) {
    const CasoCancelamentoConcorrente& c = GetParam();
    ramo(c.ramo);
    TF_Nota_Faturada& n = abreNotas(5104);
    ASSERT_TRUE(n.Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 12463));
    runner.expectForm<TF_Nota_Fiscal_Cancela>([&](TF_Nota_Fiscal_Cancela& f) {
        f.Edit1->setText(QStringLiteral("DUPLICIDADE"));
        dialogs.expect(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), ui::mrYes).meanwhile([&] {
            db::Params p;
            outro->execute(QString::fromLatin1(c.outro), p);
        });
        runner.expectForm<TF_Erro>([&](TF_Erro& e) {
            EXPECT_EQ(e.Memo1->toPlainText().trimmed(), QString::fromLatin1(c.erro) == QLatin1String("excluido")
                                                             ? db::UpdateSQL::kRegistroExcluido
                                                             : db::UpdateSQL::kRegistroAlterado);
            e.close();
        });
        click(f, QStringLiteral("B_OK"));
        if (f.isVisible()) f.close();
    });
    n.b_CancelarClick();
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NOTA_SAIDA, SITUACAO, OBSERVACOES_LIVROS_FISCAIS "
                                            "  FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91004"))),
              QString::fromLatin1(c.depois));
    EXPECT_NE(situacao(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8107")),
              QStringLiteral("C"));
    EXPECT_FALSE(db.connection().inTransaction());
}

constexpr const char* kCanceladaPeloOutro =
    "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C', OBSERVACOES_LIVROS_FISCAIS = 'CLIENTE DESISTIU' "
    " WHERE SEQUENCIAL_NOTA_SAIDA = 91004";
constexpr const char* kRenumeradaPeloOutro =
    "UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 13463 WHERE SEQUENCIAL_NOTA_SAIDA = 91004";
constexpr const char* kFaturamentoDesfeito = "DELETE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91004";

INSTANTIATE_TEST_SUITE_P(
    Caminhos, ReversaoCancelaConcorrente,
    ::testing::Values(
        CasoCancelamentoConcorrente{"OUTR", "JaCancelada", kCanceladaPeloOutro, "alterado", "12463|C|CLIENTE DESISTIU"},
        CasoCancelamentoConcorrente{"FRIG", "JaCancelada", kCanceladaPeloOutro, "alterado", "12463|C|CLIENTE DESISTIU"},
        CasoCancelamentoConcorrente{"OUTR", "Renumerada", kRenumeradaPeloOutro, "alterado", "13463|I|NULL"},
        CasoCancelamentoConcorrente{"FRIG", "Renumerada", kRenumeradaPeloOutro, "alterado", "13463|I|NULL"},
        CasoCancelamentoConcorrente{"OUTR", "FaturamentoDesfeito", kFaturamentoDesfeito, "excluido", ""},
        CasoCancelamentoConcorrente{"FRIG", "FaturamentoDesfeito", kFaturamentoDesfeito, "excluido", ""}),
    [](const auto& info) { return std::string(info.param.ramo) + info.param.nome; });

TEST_F(ReversaoNota, WithMethodHTheReprintBoxIsOffAndTheServerIsToldNoReprint) {
    ramo("FRIG");
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = 'METODO_H'"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET REIMPRIMIR_NOTA = 1 WHERE SEQUENCIAL_PEDIDO = 8106"));
    abreNotas(5104);
    bool habilitada = true;
    cancela(12462, QStringLiteral("ERRO DE DIGITACAO"), true, &habilitada);
    EXPECT_FALSE(habilitada);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT REIMPRIMIR_NOTA FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8106")).toInt(),
        0);
    EXPECT_EQ(situacao(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12462")),
              QStringLiteral("C"));
}

// Invoice 12460 of load 5103 with a title and a load item of its own.
struct CasoExclusao {
    const char* ramo;
    int restantes; // title, link and load-item rows of the invoice left afterwards
};

class ReversaoExclui : public ReversaoNota, public ::testing::WithParamInterface<CasoExclusao> {};

TEST_P(ReversaoExclui, ADeletedSlaughterhouseInvoiceTakesItsTitlesAndLoadItemsAlong) {
    ramo(GetParam().ramo);
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
        "VALUES (99801, 10, '12460-9', 1234.57)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (99801, 91001)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, PESO) "
        "VALUES (99901, 5103, 91001, 812.337)"));
    TF_Nota_Faturada& n = abreNotas(5103);
    ASSERT_TRUE(n.Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 12460));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    n.b_excluirClick();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91001"))
                  .toInt(),
              0);
    EXPECT_EQ(
        db
            .value(QStringLiteral(
                "SELECT (SELECT COUNT(1) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 99801) "
                "     + (SELECT COUNT(1) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = "
                "91001) "
                "     + (SELECT COUNT(1) FROM ZELTA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_NOTA_SAIDA = 91001) FROM DUAL"))
            .toInt(),
        GetParam().restantes);
}

INSTANTIATE_TEST_SUITE_P(Ramos, ReversaoExclui, ::testing::Values(CasoExclusao{"FRIG", 0}, CasoExclusao{"OUTR", 3}),
                         [](const auto& info) { return std::string(info.param.ramo); });

// While the first clerk is asked about deleting the slaughterhouse's invoice
// 12460, the other records a receipt on its title: nothing is deleted, and
// the clerk is told why, as undoing the billing tells.
TEST_F(ReversaoDuasEstacoes, ADeletedSlaughterhouseInvoiceIsRefusedWhileItsTitleHasAReceipt) {
    ramo("FRIG");
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
        "VALUES (99801, 10, '12460-9', 1234.57)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (99801, 91001)"));
    TF_Nota_Faturada& n = abreNotas(5103);
    ASSERT_TRUE(n.Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 12460));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes).meanwhile([&] {
        outro->execute(QStringLiteral(
            "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
            "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (ZELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, 99801, 400.19, 400.19, "
            "SYSDATE)"));
    });
    try {
        n.b_excluirClick();
        ADD_FAILURE() << "the invoice was deleted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A nota fiscal 12460 possui título a receber baixado."));
    }
    dialogs.verify();
    EXPECT_FALSE(db.connection().inTransaction());
    EXPECT_EQ(db.value(QStringLiteral(
                           "SELECT (SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91001) "
                           "     + (SELECT COUNT(1) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 99801) "
                           "     + (SELECT COUNT(1) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 91001) "
                           "  FROM DUAL"))
                  .toInt(),
              3);
}

TEST_F(ReversaoNota, UndoingTheBillingOfAnOrderTakesItsInvoiceAway) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET FORMA_FATURAMENTO = 'P'"));
    // Its NF-e is still being typed, so the server takes it back.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 91002"));
    TF_Nota_Faturada& n = abreNotas(5103);
    ASSERT_TRUE(n.Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 12461));
    dialogs.expect(QStringLiteral("Deseja desfazer faturamento?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!"));
    n.B_DesfazerClick();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12461")).toInt(),
              0);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8105")).toString(),
        QStringLiteral("A"));
    EXPECT_EQ(n.Q_Nota_Fiscal.rowCount(), 1);
    EXPECT_EQ(n.Label3->text(), QStringLiteral("1"));
}

TEST_F(ReversaoNota, AnUndoTheServerRefusesChangesNothing) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET FORMA_FATURAMENTO = 'P'"));
    TF_Nota_Faturada& n = abreNotas(5103);
    ASSERT_TRUE(n.Q_Nota_Fiscal.locate(QStringLiteral("NOTA_SAIDA"), 12461));
    dialogs.expect(QStringLiteral("Deseja desfazer faturamento?"), ui::mrYes);
    EXPECT_THROW(n.B_DesfazerClick(), std::exception);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12461")).toInt(),
              1);
}

} // namespace
} // namespace zelta::test
