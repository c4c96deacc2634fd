#include "tests/orders/PedidosFixture.h"

#include "frame/U_Login_Confirmacao.h"
#include "orders/U_MotivoSintegra.h"
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zelta::test {

// "&Habilitar Pedido" on order 4104, whose customer's registry query failed
// ("N"): the clerk OPERADOR enables it, SUPERVISOR confirms who they are.
class HabilitacaoPedidoTest : public PedidosTest {
protected:
    void SetUp() override {
        PedidosTest::SetUp();
        CredenciaisEmbutidas(QStringLiteral("Data_Base"))
            .GravaSenha(QStringLiteral("supervisor"), QStringLiteral("Segredo#1"), 500);
        direito(1);
    }
    void direito(int libera) {
        db.exec(QStringLiteral(
                    "UPDATE ZELTA_RH.FUNCIONARIO SET LIBERA_PEDIDO_SEM_SINTEGRA = %1 WHERE USERNAME = 'OPERADOR'")
                    .arg(libera));
    }
    static void confirma(TF_Login_Confirmacao& f) {
        f.Usuario->setText(QStringLiteral("supervisor"));
        f.UsuarioExit(f.Usuario);
        f.Senha->setText(QStringLiteral("Segredo#1"));
        click(f, QStringLiteral("B_OK"));
    }
    QString situacaoGravada() {
        return db
            .value(QStringLiteral("SELECT SITUACAO_SINTEGRA FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31104"))
            .toString();
    }
    int ocorrencias() { return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_CLIENTE")).toInt(); }
};

TEST_F(HabilitacaoPedidoTest, EnabledUserGivesAReasonAndTheOrderIsSavedAsEnabledWithItsOccurrence) {
    TF_DigitacaoPedidoDetalhe& f = detalheEmEdicao(4104, {}, true);
    ASSERT_TRUE(f.btnHabilitaPedido->isEnabled());
    // A typed change of the order goes with the enabling's save.
    f.MainTable->fieldByName("PEDIDO_CLIENTE").setValue(QStringLiteral("OC-88419/2"));
    const QString motivo = QStringLiteral("IE reativada em 18/12; comprovante nº 4471-3 conferido");
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& l) { confirma(l); });
    runner.expectForm<TF_MotivoSintegra>([&](TF_MotivoSintegra& m) {
        EXPECT_EQ(m.caption(), QStringLiteral("Motivo para Liberação do Pedido"));
        // A blank reason is refused and the dialog stays.
        m.Memo1->setPlainText(QStringLiteral("   "));
        dialogs.expect(QStringLiteral("Informe um Motivo!")).type(ui::mtWarning);
        click(m, QStringLiteral("btnOk"));
        EXPECT_TRUE(m.isVisible());
        EXPECT_FALSE(m.ok);
        m.Memo1->setPlainText(motivo);
        EXPECT_TRUE(salvaArtefato(m, QStringLiteral("pedido_motivo_habilitacao.png")));
        click(m, QStringLiteral("btnOk"));
    });
    ASSERT_TRUE(click(f, QStringLiteral("btnHabilitaPedido")));
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(f.txtSituacaoConsultaSefaz->text(), QStringLiteral("HABILITADO PELO USUÁRIO"));
    EXPECT_FALSE(f.btnHabilitaPedido->isEnabled());
    EXPECT_EQ(f.MainTable->state(), db::State::Edit);
    EXPECT_EQ(situacaoGravada(), QStringLiteral("F"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT PEDIDO_CLIENTE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31104"))
                  .toString(),
              QStringLiteral("OC-88419/2"));
    const QList<QVariantList> o =
        db.rows(QStringLiteral("SELECT CODIGO_CLIENTE, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, "
                               "DATA, DATA_CRIACAO FROM ZELTA_FIN.OCORRENCIA_CLIENTE"));
    ASSERT_EQ(o.size(), 1);
    const QVariantList& r = o.at(0);
    EXPECT_EQ(r.at(0).toInt(), 2001);
    EXPECT_EQ(r.at(1).toString(), QStringLiteral("O"));
    EXPECT_EQ(r.at(2).toInt(), 0);
    EXPECT_EQ(r.at(3).toString(), motivo);
    EXPECT_EQ(r.at(4).toString(), QStringLiteral("OPERADOR"));
    EXPECT_FALSE(r.at(5).isNull());
    EXPECT_FALSE(r.at(6).isNull());
    // A later save of the window writes no second occurrence.
    f.Grava();
    EXPECT_EQ(ocorrencias(), 1);
}

TEST_F(HabilitacaoPedidoTest, OnlyABlockedOrUncheckedOrderIsEnabledAndOnlyByAnEntitledUser) {
    struct Caso {
        const char* caso;
        const char* situacao;
        int libera; // -1: no employee row
        bool pedeLogin;
        const char* recusa;
    };
    const Caso casos[] = {
        {"query failed", "N", 1, true, nullptr},
        {"blocked", "B", 1, true, nullptr},
        {"registry cleared", "H", 1, false,
         "Não é possivel Habilitar o pedido por que o pedido esta com a situação: HABILITADO"},
        {"already enabled", "F", 1, false, "Não é possivel Habilitar o pedido por que o pedido esta com a situação: "},
        {"no right", "N", 0, false, "Usuário sem permissão para Habilitar o Pedido"},
        {"no employee row", "N", -1, false, "Usuário sem permissão para Habilitar o Pedido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO_SINTEGRA = '%1' WHERE SEQUENCIAL_PEDIDO = 31104")
                    .arg(QLatin1String(c.situacao)));
        direito(1);
        TF_DigitacaoPedidoDetalhe& f = detalheEmEdicao(4104, {}, true);
        // The rights are read when the button is pressed.
        if (c.libera >= 0)
            direito(c.libera);
        else
            db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET USERNAME = 'OUTRO' WHERE USERNAME = 'OPERADOR'"));
        if (c.recusa) {
            QString texto = QString::fromUtf8(c.recusa);
            if (QLatin1String(c.situacao) == u"F") texto += f.txtSituacaoConsultaSefaz->text();
            dialogs.expect(texto).type(ui::mtWarning);
        }
        if (c.pedeLogin)
            runner.expectForm<TF_Login_Confirmacao>(
                [](TF_Login_Confirmacao& l) { click(l, QStringLiteral("B_Cancela")); });
        // The button is disabled for a blocked order; the handler is what decides.
        ui::performClick(f.btnHabilitaPedido);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(situacaoGravada(), QLatin1String(c.situacao));
        EXPECT_EQ(ocorrencias(), 0);
        if (c.libera < 0)
            db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET USERNAME = 'OPERADOR' WHERE USERNAME = 'OUTRO'"));
    }
}

TEST_F(HabilitacaoPedidoTest, CancellingTheReasonChangesNothingButTheOrderIsStillSaved) {
    TF_DigitacaoPedidoDetalhe& f = detalheEmEdicao(4104, {}, true);
    const QString rotulo = f.txtSituacaoConsultaSefaz->text();
    f.MainTable->fieldByName("PEDIDO_CLIENTE").setValue(QStringLiteral("OC-88419/3"));
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& l) { confirma(l); });
    runner.expectForm<TF_MotivoSintegra>([](TF_MotivoSintegra& m) {
        m.Memo1->setPlainText(QStringLiteral("motivo que o clerk desistiu de dar"));
        click(m, QStringLiteral("btnCancelar"));
    });
    ASSERT_TRUE(click(f, QStringLiteral("btnHabilitaPedido")));
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(situacaoGravada(), QStringLiteral("N"));
    EXPECT_EQ(f.txtSituacaoConsultaSefaz->text(), rotulo);
    EXPECT_TRUE(f.btnHabilitaPedido->isEnabled());
    EXPECT_EQ(ocorrencias(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT PEDIDO_CLIENTE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31104"))
                  .toString(),
              QStringLiteral("OC-88419/3"));
    EXPECT_EQ(f.MainTable->state(), db::State::Edit);
}

TEST_F(HabilitacaoPedidoTest, ARefusedSaveIsReportedAndLeavesNoOccurrenceUntilTheOrderIsSaved) {
    // The company needs a delivery date, and the clerk has just cleared it.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = 3 WHERE CODIGO_EMPRESA = 10"));
    TF_DigitacaoPedidoDetalhe& f = detalheEmEdicao(4104, {}, true);
    const QVariant entrega = f.MainTable->fieldByName("DATA_ENTREGA").value();
    f.MainTable->fieldByName("DATA_ENTREGA").clear();
    runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& l) { confirma(l); });
    runner.expectForm<TF_MotivoSintegra>([](TF_MotivoSintegra& m) {
        m.Memo1->setPlainText(QStringLiteral("Liberado pela gerência (chamado 5521)"));
        click(m, QStringLiteral("btnOk"));
    });
    dialogs.expect(QStringLiteral("É necessário informar a data de entrega!"));
    click(f, QStringLiteral("btnHabilitaPedido"));
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(situacaoGravada(), QStringLiteral("N"));
    EXPECT_EQ(ocorrencias(), 0);
    EXPECT_EQ(f.MainTable->state(), db::State::Edit);
    EXPECT_EQ(f.MainTable->fieldByName("SITUACAO_SINTEGRA").asString(), QStringLiteral("F"));
    // The clerk mends the date and saves: the enabling and its reason are stored together.
    f.MainTable->fieldByName("DATA_ENTREGA").setValue(entrega);
    f.Grava();
    EXPECT_EQ(situacaoGravada(), QStringLiteral("F"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT HISTORICO FROM ZELTA_FIN.OCORRENCIA_CLIENTE")).toString(),
              QStringLiteral("Liberado pela gerência (chamado 5521)"));
}

} // namespace zelta::test
