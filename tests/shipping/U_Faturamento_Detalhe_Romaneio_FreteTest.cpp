/*
 * Drives the load's freight form against an embedded database and checks both what it shows and
 * what it stores. Most cases prepare rows by SQL, open the form from billing through abreFrete,
 * act on it inside a callback, and then read the tables again. Expected dialogs and child forms
 * are queued before the click that raises them, because that click runs the whole exchange. The
 * demo load 5108 carries orders 8112, 8113 and 8114, whose weights of 1,000, 2,000 and 3,000 kg
 * give shares of 1/6, 2/6 and 3/6 in the expected amounts. Tests that loop over cases keep one
 * database for all of them, so earlier changes persist unless a case undoes them.
 */
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "billing/U_Faturamento.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/billing/FaturamentoFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>

#include <QRegularExpression>

namespace zelta::test {
namespace {

// abreFrete expects this text when the form closes with updates still pending, and answers No. It
// must match the form's question character for character.
const QString kSalvar = QStringLiteral("Dados alterados. Deseja gravar o registro?");

TEST(TPedidoFrete, RetentionIsRoundedToCentsWithHalvesToEven) {
    // 0.35 x 50 % and 2.45 x 10 % are ties only when exact (binary doubles put them off by a hair).
    struct Caso {
        // The numbers stay text until Decimal parses them, so no binary double comes between the
        // table and the calculation.
        const char *base, *aliquota, *retido;
    } casos[] = {{"0.25", "50", "0.12"}, {"0.75", "50", "0.38"}, {"1000", "12", "120"},  {"166.67", "12", "20"},
                 {"0", "12", "0"},       {"0.35", "50", "0.18"}, {"2.45", "10", "0.24"}, {"1837.29", "12", "220.47"}};
    for (const Caso& c : casos) {
        TPedidoFrete p;
        p.FBase = core::Decimal::parse(QString::fromLatin1(c.base));
        p.FAliquota = core::Decimal::parse(QString::fromLatin1(c.aliquota));
        EXPECT_EQ(p.CalcularManualRetencaoICMSFrete(false), core::Decimal::parse(QString::fromLatin1(c.retido)))
            << c.base << " x " << c.aliquota << "%";
    }
}

// Load 5108: orders of 1,000, 2,000 and 3,000 kg gross at 0.10 per kg on a
// 10,000 kg truck, opened by "F&echamento" (the company closes freights at billing).
class FreteRomaneioTest : public FaturamentoTest {
protected:
    FreteRomaneioTest() = default;
    // Lets a derived fixture supply the session the form will use, which the two-clerk tests need
    // so that both sessions are opened from the same database file.
    explicit FreteRomaneioTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : FaturamentoTest(std::move(sessao)) {}

    // The base fixture is set up first and the demo scripts are loaded afterwards, through the
    // connection the tests use.
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"03_supervisor.sql", "12_notas_fiscais.sql", "14_romaneio.sql", "16_frete_romaneio.sql"});
    }

    // Opens billing, marks the load and presses the closing button, which brings up the freight
    // form; acao runs while that form is open. The form's handler has to be registered before the
    // click, since the click is what opens it. On return the freight form is closed but the
    // billing window still exists in janela, so a test that calls this more than once frees janela
    // between calls.
    void abreFrete(int romaneio, const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao) {
        TF_Faturamento& f = abre();
        filtros(true, true, true, true);
        marca(romaneio);
        runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio& d) {
            showActive(d);
            acao(d);
            // The action may already have closed the form, in which case there is nothing left to
            // cancel or to leave.
            if (d.isVisible()) {
                // What the calculation left in memory is dropped: every step above wrote at once.
                if (d.MainTable->state() == db::State::Edit) d.MainTable->cancel();
                // The question is expected only if updates remain after the cancel; queued without
                // need, the expectation would stay unanswered. Answering No means that whatever a
                // test later finds in the tables was written before the form closed.
                if (d.MainTable->updatesPending()) dialogs.expect(kSalvar, ui::mrNo);
                click(d, QStringLiteral("B_Sair"));
            }
        });
        click(f, QStringLiteral("b_fechamento"));
    }

    QVariant valor(const QString& sql) { return db::Query::scalar(sql, {}, QVariant()); }

    // Walks the manual grid from first to last row and returns each order's freight in grid order,
    // so the expected lists follow that order too. It leaves the cursor at the end; a test that
    // then edits a row must locate it first.
    static QList<double> fretes(TF_Faturamento_Detalhe_Romaneio& d) {
        QList<double> lista;
        for (d.Q_PedidoFrete.first(); !d.Q_PedidoFrete.eof(); d.Q_PedidoFrete.next())
            lista << d.Q_PedidoFrete.fieldByName("FRETE_PEDIDO").asFloat();
        return lista;
    }

    // Switches to the automatic calculation and gives OPERADOR, the user of the session, the right
    // to close freights. The tests call it before abreFrete, so the form opens with both in place.
    // Nothing here switches the parameter back, so later cases of the same test stay in automatic
    // mode.
    void automatico() {
        parametros({{QStringLiteral("CALCULA_FRETE_AUTOMATICO"), 1}});
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 1 WHERE USERNAME = 'OPERADOR'"));
    }
};

// Under the capacity the truck is paid in full: 10,000 kg x 0.10 = 1,000.00, shared as 1/6, 2/6
// and 3/6, gives 166.67, 333.33 and 500.00. Above it each order pays its own weight, 1,000 kg x
// 0.10 = 100.00 for the first. At exactly 6,000 kg both ways give the same amounts, so that case
// fixes the result at the boundary and not the branch taken.
TEST_F(FreteRomaneioTest, TheManualSplitSharesTheCapacityUnderItAndChargesTheWeightAboveIt) {
    struct Caso {
        const char* nome;
        QVariant capacidade;
        QList<double> esperado;
    } casos[] = {
        {"abaixo da capacidade: 10.000 kg pagos e repartidos", 10000, {166.67, 333.33, 500.00}},
        {"acima da capacidade: cada um o seu peso", 5000, {100.00, 200.00, 300.00}},
        {"exatamente na capacidade: repartido", 6000, {100.00, 200.00, 300.00}},
        {"sem veiculo: capacidade 0", QVariant(), {100.00, 200.00, 300.00}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A null capacity takes the vehicle off the load instead of changing the truck. The case
        // has to stay last: with no vehicle on the load, a later change to truck 403 would no
        // longer reach it.
        if (c.capacidade.isNull())
            db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_VEICULO = NULL WHERE SEQUENCIAL_ROMANEIO = 5108"));
        else
            db.exec(QStringLiteral("UPDATE ZELTA_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = :C WHERE CODIGO_EQUIPAMENTO = 403"),
                    params({{QStringLiteral("C"), c.capacidade}}));
        abreFrete(5108, [&c](TF_Faturamento_Detalhe_Romaneio& d) {
            // automatico was not called, so the manual page is the one on offer and the automatic
            // one stays hidden.
            EXPECT_TRUE(d.tsFrete->tabVisible());
            EXPECT_TRUE(d.tsFretePedidoManual->tabVisible());
            EXPECT_FALSE(d.tsFretePedidoAutomatico->tabVisible());
            EXPECT_EQ(fretes(d), c.esperado);
        });
        // Frees the billing window of this case, so that the next abreFrete starts from a new one
        // and reads the changed rows. Clearing the pointer keeps a freed window from being used or
        // freed again.
        if (janela) janela->free();
        janela = nullptr;
    }
}

// The load's total freight is money, shown as every amount is (two places),
// beside its weights (three places).
TEST_F(FreteRomaneioTest, TheTotalFreightShowsAsMoneyBesideTheWeights) {
    abreFrete(5108, [](TF_Faturamento_Detalhe_Romaneio& d) {
        // Only the layout is checked, not the amount: a decimal comma with exactly two digits
        // after it here, and exactly three for the weight below. Dots are let through as thousands
        // separators.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9.]+,[0-9]{2}$")).match(d.lblTotalFrete->text()).hasMatch())
            << d.lblTotalFrete->text().toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9.]+,[0-9]{3}$")).match(d.lblPesoBruto->text()).hasMatch())
            << d.lblPesoBruto->text().toStdString();
    });
}

TEST_F(FreteRomaneioTest, AnOrderWithoutWeightGetsNoFreightEvenWithAnExpenseAndTheProcedureStoresTheSplit) {
    // Both the gross weight and the quantity to bill are cleared, so neither can give the order a
    // share. The expense of 40 set below would show up as a freight of 40 if it were charged
    // without weight.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0, QUANTIDADE_FATURAR = 0 WHERE SEQUENCIAL_PEDIDO = 8112"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET DESPESA_ADICIONAL = 40 WHERE SEQUENCIAL_PEDIDO = 8112"));
    abreFrete(5108, [](TF_Faturamento_Detalhe_Romaneio& d) {
        // 5,000 kg under 10,000: 1,000.00 shared between 2,000 and 3,000 kg.
        EXPECT_EQ(fretes(d), (QList<double>{0.0, 400.00, 600.00}));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_frete.png")));
    });
    // Read after the form was closed without saving, so the split was stored by the calculation
    // itself. 8113 holds 2,000 of the remaining 5,000 kg, hence 1,000.00 x 2/5 = 400.00, and the
    // load keeps the full 1,000.00.
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR_FRETE_PAGAR FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8113")).toDouble(), 400.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR_FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5108")).toDouble(), 1000.0);
}

// Two refusals and one success run through the same button and the same question; only the message
// that follows and its type tell them apart. The successful case comes last because the totals
// checked after the loop are the ones it stores.
TEST_F(FreteRomaneioTest, TheAutomaticCalculationRefusesAsItMustAndCalculatesOtherwise) {
    automatico();
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
        ui::MsgDlgType tipo;
    } casos[] = {
        {"tabela por faixa de kg", "UPDATE ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'K' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 11",
         "ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no programa de "
         "Fechamento Frete Venda.",
         ui::mtError},
        {"frete sem valor", "UPDATE ZELTA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = 0 WHERE ID_PRECO_FRETE_DESTINO_FROTA = 111",
         "ATENÇÃO: Para calcular o frete é necessário informar o Valor Frete (Kg), existente no quadro \"Fretes\" !", ui::mtError},
        {"calculado", "UPDATE ZELTA_VEN.PEDIDO SET RATEIO_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 8112", "Frete Calculado !",
         ui::mtInformation},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromUtf8(c.preparo));
        abreFrete(5108, [this, &c](TF_Faturamento_Detalhe_Romaneio& d) {
            EXPECT_TRUE(d.tsFretePedidoAutomatico->tabVisible());
            EXPECT_TRUE(d.b_CalcularFrete->isEnabled());
            // The two dialogs are queued in the order they appear: the question first, then the
            // outcome of answering Yes.
            dialogs.expect(QStringLiteral("Deseja calcular o frete ?"), ui::mrYes);
            dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
            click(d, QStringLiteral("b_CalcularFrete"));
        });
        if (janela) janela->free();
        janela = nullptr;
        // Puts the price row back to a price by weight at 0.10 per kg. Without this the kind 'K'
        // of the first case would still be there for the next ones, and so would the zero price of
        // the second.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'P' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 11"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = 0.10 WHERE ID_PRECO_FRETE_DESTINO_FROTA = 111"));
    }
    // 6,000 kg at 0.10, unloading 12/t on the 10 t truck, toll 86.40 and insurance 35.00.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR_FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5108")).toDouble(),
                     600.0 + 120.0 + 86.4 + 35.0);
    // Half of the load's total, as 8114 has 3,000 of the 6,000 kg: 841.40 / 2 = 420.70. Unloading
    // is charged on the truck's 10 t (12 x 10 = 120.00) and not on the 6 t loaded, which would
    // give 72.00.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR_FRETE_PAGAR FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8114")).toDouble(),
                     420.7);
}

// One button closes and reopens the freight, and its caption tells which of the two comes next.
// The whole cycle runs in a single opening of the form, so the captions and enabled states must
// follow each step without reopening it.
TEST_F(FreteRomaneioTest, AClosedFreightIsNotRecalculatedAndReopensForItsUser) {
    automatico();
    abreFrete(5108, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_EQ(d.b_FecharFrete->text(), QStringLiteral("Fechar Frete"));
        dialogs.expect(QStringLiteral("Deseja fechar o cálculo do frete ?"), ui::mrYes);
        click(d, QStringLiteral("b_FecharFrete"));
        EXPECT_EQ(d.b_FecharFrete->text(), QStringLiteral("Reabrir Frete"));
        EXPECT_FALSE(d.b_CalcularFrete->isEnabled());
        EXPECT_FALSE(d.b_AlterarFrete->isEnabled());
        // The closing user is already in the table while the form is still open, so closing does
        // not wait for a save.
        EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO_FECHAMENTO_FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5108")).toString(),
                  QStringLiteral("OPERADOR"));
        // The refusal is the calculation's own, whoever calls it.
        dialogs.expect(QStringLiteral("Deseja calcular o frete ?"), ui::mrYes);
        dialogs.expect(QStringLiteral("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação "
                                      "deverá ser desfeito o fechamento do mesmo !"))
            .type(ui::mtError);
        // The button is disabled while the freight is closed, so the handler is called directly to
        // reach the check inside the calculation. The question still comes first and the refusal
        // only after Yes.
        d.b_CalcularFreteClick(nullptr);
        dialogs.expect(QStringLiteral("Deseja desfazer o fechamento do cálculo do frete ?"), ui::mrYes);
        click(d, QStringLiteral("b_FecharFrete"));
        EXPECT_EQ(d.b_FecharFrete->text(), QStringLiteral("Fechar Frete"));
        EXPECT_TRUE(valor(QStringLiteral("SELECT DATA_FECHAMENTO_FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5108")).isNull());
        // Without a carrier nothing is asked.
        d.MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").clear();
        dialogs.expect(QStringLiteral("Atenção! É necessário informar a Transportadora. Por favor verifique.")).type(ui::mtWarning);
        // Only the warning is queued and no question, so the carrier must be checked before the
        // clerk is asked to confirm. The cleared carrier is an edit in memory, which abreFrete
        // cancels when it closes the form.
        d.b_FecharFreteClick(nullptr);
    });
}

// Automatic mode: what the clerk may press by modality, right and freight state.
TEST_F(FreteRomaneioTest, FreightButtonsFollowModalityRightAndState) {
    automatico();
    struct Caso {
        const char* nome;
        int modalidade, direito;
        // The first flag is input, whether the load already has a closing date; the other three
        // are the expected enabled states of the buttons. In the closed case only the close button
        // stays enabled, since it is the way to reopen, while calculating and altering wait for
        // that. Modality 3 disables all three even for a user with the right.
        bool fechado, calcular, fechar, alterar;
        const char* titulo;
    } casos[] = {
        {"modalidade 3", 3, 1, false, false, false, false, "Fechar Frete"},
        {"modalidade 0, direito, aberto", 0, 1, false, true, true, true, "Fechar Frete"},
        {"modalidade 0, direito, fechado", 0, 1, true, false, true, false, "Reabrir Frete"},
        {"modalidade 0, sem direito", 0, 0, false, false, false, false, "Fechar Frete"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Overwrites the right that automatico granted, so each case sets its own.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = :D WHERE USERNAME = 'OPERADOR'"),
                params({{QStringLiteral("D"), c.direito}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1 WHERE SEQUENCIAL_ROMANEIO = 5108"));
        // Modality and closing date are written for every case, so none inherits them from the one
        // before. The empty QVariant binds NULL, which stands for an open freight.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = :M, DATA_FECHAMENTO_FRETE = :F "
                               " WHERE SEQUENCIAL_ROMANEIO = 5108"),
                params({{QStringLiteral("M"), c.modalidade},
                        {QStringLiteral("F"), c.fechado ? QVariant(QDateTime::currentDateTime()) : QVariant()}}));
        abreFrete(5108, [&c](TF_Faturamento_Detalhe_Romaneio& d) {
            EXPECT_EQ(d.b_CalcularFrete->isEnabled(), c.calcular);
            EXPECT_EQ(d.b_FecharFrete->isEnabled(), c.fechar);
            EXPECT_EQ(d.b_AlterarFrete->isEnabled(), c.alterar);
            EXPECT_EQ(d.b_FecharFrete->text(), QString::fromLatin1(c.titulo));
        });
        if (janela) janela->free();
        janela = nullptr;
    }
}

// The login is tried four times from one open freight form: cancelled, with a wrong password, by a
// user without the right, and by one with it. Each press of the alter button needs its own login
// handler queued beforehand.
TEST_F(FreteRomaneioTest, TheSupervisedAlterationNeedsALoginWithTheRightAndAJustification) {
    automatico();
    abreFrete(5108, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        TF_Faturamento& f = *janela;
        // A cancelled login does nothing.
        runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& l) { click(l, QStringLiteral("B_Cancela")); });
        click(d, QStringLiteral("b_AlterarFrete"));
        // A wrong password is refused by the dialog itself.
        runner.expectForm<TF_Login_Confirmacao>([this](TF_Login_Confirmacao& l) {
            l.Usuario->setText(QStringLiteral("SUPERVISOR"));
            l.Senha->setText(QStringLiteral("errada"));
            dialogs.expect(QStringLiteral("Senha e usuário não combinam !")).type(ui::mtError);
            click(l, QStringLiteral("B_OK"));
            // The login stays open after a wrong password, so the handler has to cancel it;
            // otherwise the click that opened it would not return.
            click(l, QStringLiteral("B_Cancela"));
        });
        click(d, QStringLiteral("b_AlterarFrete"));
        // A user without the right.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0 WHERE USERNAME = 'SUPERVISOR'"));
        // Queues one successful login. It is called again before each press that needs one, and
        // ahead of the dialog or form that follows the login.
        const auto login = [this] {
            runner.expectForm<TF_Login_Confirmacao>([](TF_Login_Confirmacao& l) {
                l.Usuario->setText(QStringLiteral("SUPERVISOR"));
                l.Senha->setText(QStringLiteral("Supervisor-Demo"));
                click(l, QStringLiteral("B_OK"));
            });
        };
        login();
        // OPERADOR, who opened the form, still has the right from automatico. The refusal shows
        // that the right is checked for the user who logs in here and not for the one running the
        // session.
        dialogs.expect(QStringLiteral("Usuário sem permissão para alterar o frete !")).type(ui::mtError);
        click(d, QStringLiteral("b_AlterarFrete"));
        // With the right: a short justification is refused by the load's save.
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 1 WHERE USERNAME = 'SUPERVISOR'"));
        login();
        runner.expectForm<TF_Faturamento_Detalhe_Romaneio_Frete>([this, &f](TF_Faturamento_Detalhe_Romaneio_Frete& v) {
            // The billing window carries this flag while the alteration form is open, and it must
            // be down again once the click returns, as checked at the end of the callback.
            EXPECT_TRUE(f.GravandoFreteRomaneio);
            EXPECT_EQ(v.lblValorFrete->text(), QStringLiteral("Valor Frete (Kg)"));
            EXPECT_FALSE(v.edtPedagio->isReadOnly()) << "the toll may be changed";
            EXPECT_TRUE(v.edtSeguro->isReadOnly()) << "the insurance may not";
            v.MainTable->fieldByName("VALOR_FRETE_TABELA").setValue(0.12);
            // With its blanks this text has 16 characters and would pass a limit of more than 15;
            // without them it has 11. The refusal therefore shows that outer blanks do not count.
            v.MainTable->fieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").setValue(QStringLiteral("  tabela nova   "));
            dialogs.expect(QStringLiteral("É Necessário informar uma Justificativa maior que 15 caracteres")).type(ui::mtWarning);
            // The refused save leaves the form open with its values, so a longer justification can
            // be entered and saved in the same form. The second text has 29 characters.
            click(v, QStringLiteral("B_Grava"));
            v.MainTable->fieldByName("JUSTIFICATIVA_ALTERACAO_FRETE")
                .setValue(QStringLiteral("Tabela nova da transportadora"));
            click(v, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_AlterarFrete"));
        EXPECT_FALSE(f.GravandoFreteRomaneio);
    });
    // Read after the forms are closed, so the new price of 0.12 was really stored and did not just
    // stay in the form's dataset.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR_FRETE_TABELA FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5108")).toDouble(),
                     0.12);
}

// The load's freight starts at 1,000.00, the full truck of 10,000 kg at 0.10, and the container is
// given the same value, so the first check has to stay silent.
TEST_F(FreteRomaneioTest, AContainersFreightIsOfferedOnlyWhenItDiffers) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, VALOR_FRETE) "
                           "VALUES (1, 8112, 'MSKU1234565', 1000)"));
    abreFrete(5108, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        // The reference stays bound to the form's field, so each later asFloat reads the value
        // after the answer just given.
        db::Field& frete = d.MainTable->fieldByName("VALOR_FRETE");
        ASSERT_DOUBLE_EQ(frete.asFloat(), 1000.0);
        d.validarFreteContainer();  // equal: nothing asked
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.CONTAINER SET VALOR_FRETE = 1200"));
        // Both amounts appear with four decimals, the container's first and the form's second,
        // with a carriage return before the question. The whole text is compared, so a change of
        // format fails here as well.
        const QString pergunta = QStringLiteral("O Valor do Frete informado no Container(1.200,0000) está diferente do valor informado "
                                                "no Fechamento dessa tela(1.000,0000).\rDeseja usar o valor informado no Container?");
        // No keeps the form's 1,000.00. The values then still differ, so the next call asks the
        // same question again and Yes copies the 1,200.00.
        dialogs.expect(pergunta, ui::IDNO);
        d.validarFreteContainer();
        EXPECT_DOUBLE_EQ(frete.asFloat(), 1000.0);
        dialogs.expect(pergunta, ui::IDYES);
        d.validarFreteContainer();
        EXPECT_DOUBLE_EQ(frete.asFloat(), 1200.0);
    });
}

// Editing any order row writes it at once; a changed split flag recalculates.
TEST_F(FreteRomaneioTest, EditingAnOrderRowWritesItAndAChangedSplitRecalculates) {
    abreFrete(5108, [this](TF_Faturamento_Detalhe_Romaneio& d) {
        // Opening the form leaves the cursor wherever its own calculation put it, so the third
        // order is located before the edit.
        ASSERT_TRUE(d.Q_PedidoFrete.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 8114));
        d.Q_PedidoFrete.edit();
        d.Q_PedidoFrete.fieldByName("RATEIO_FRETE").setValue(0);
        d.Q_PedidoFrete.fieldByName("VALOR_FRETE").setValue(0.2);
        d.Q_PedidoFrete.post();
        // Read straight after the post with the form still open, so it is the post and not a later
        // save that writes both columns.
        EXPECT_EQ(valor(QStringLiteral("SELECT RATEIO_FRETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8114")).toInt(), 0);
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR_FRETE FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8114")).toDouble(), 0.2);
        // The third order now pays 0.20 on its share of the truck: 166.67 + 333.33 + 1,000.00.
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR_FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5108")).toDouble(),
                         1500.0);
        // The recalculation must leave all three orders in the grid and not only the one that was
        // edited.
        EXPECT_EQ(d.Q_PedidoFrete.recordCount(), 3);
    });
}

// Another clerk, on a session of his own, changes an order of the load while
// its freight grid is open: the grid's row writes nothing over it.
class FreteRomaneioDuasEstacoes : private ArquivoCompartilhado, public FreteRomaneioTest {
protected:
    // The order of the bases matters: ArquivoCompartilhado is named first and so is constructed
    // first, which makes arquivo usable when the form's session is opened from it. It is also
    // destroyed last, after both sessions have gone. Swapping the bases would use arquivo before
    // it exists.
    FreteRomaneioDuasEstacoes() : FreteRomaneioTest(arquivo.open()) {}
    // The second clerk's session, opened on the same file under another user. Changes made through
    // it reach the form's session only by way of the database.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// In each case the clerk edits VALOR_FRETE, but the other session may have changed a different
// column, such as the expense of 12.37. The post must be refused all the same, so the check covers
// more of the row than the column being written.
TEST_F(FreteRomaneioDuasEstacoes, AnOrderRowChangedMeanwhileIsNotOverwritten) {
    struct Caso {
        const char* nome;
        bool automatico;
        const char* outro;
        const char* pedido; // VALOR_FRETE|DESPESA_ADICIONAL|RATEIO_FRETE of order 8114 afterwards
    } casos[] = {
        {"frete mudado por outro", false,
         "UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE = 0.35 WHERE SEQUENCIAL_PEDIDO = 8114", "0.35|NULL|1"},
        {"despesa lançada por outro", false,
         "UPDATE ZELTA_VEN.PEDIDO SET DESPESA_ADICIONAL = 12.37 WHERE SEQUENCIAL_PEDIDO = 8114", "NULL|12.37|1"},
        {"rateio mudado por outro no automático", true,
         "UPDATE ZELTA_VEN.PEDIDO SET RATEIO_FRETE = 0 WHERE SEQUENCIAL_PEDIDO = 8114", "NULL|NULL|0"},
    };
    // Puts order 8114 back to its starting values before each case, so that what the other clerk
    // writes is a real change and nothing is left from the case before.
    const QString inicial = QStringLiteral(
        "UPDATE ZELTA_VEN.PEDIDO SET VALOR_FRETE = NULL, DESPESA_ADICIONAL = NULL, RATEIO_FRETE = 1 WHERE "
        "SEQUENCIAL_PEDIDO = 8114");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The automatic case has to stay last, because the parameter is not switched back and the
        // cases before it work on the manual grid.
        if (c.automatico) automatico();
        db.exec(inicial);
        abreFrete(5108, [&](TF_Faturamento_Detalhe_Romaneio& d) {
            db::Query& grade = c.automatico ? d.Q_FretePedidoAutomatico : d.Q_PedidoFrete;
            ASSERT_TRUE(grade.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 8114));
            // The order of steps is the point here: the grid has already loaded the row, the other
            // clerk then writes, and only after that does this form edit and post from its older
            // copy.
            outro->execute(QString::fromUtf8(c.outro));
            grade.edit();
            grade.fieldByName("VALOR_FRETE").setAsDecimal(core::Decimal::parse(QStringLiteral("0.2")));
            try {
                grade.post();
                ADD_FAILURE() << "the row was written";
            } catch (const db::DatabaseError& e) {
                EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
            }
            // The refused row must not remain as a pending change that a later write could send
            // again.
            EXPECT_FALSE(grade.updatesPending());
        });
        // Only the other clerk's change may remain. The 0.2 typed in the form must not appear, nor
        // may an untouched column change: the first case expects 0.35|NULL|1.
        EXPECT_EQ(
            render(db.rows(QStringLiteral("SELECT VALOR_FRETE, DESPESA_ADICIONAL, RATEIO_FRETE FROM ZELTA_VEN.PEDIDO "
                                          "WHERE SEQUENCIAL_PEDIDO = 8114"))),
            QString::fromUtf8(c.pedido));
        if (janela) janela->free();
        janela = nullptr;
        // Checked at the end of each case, so that an expectation left over is reported under that
        // case's trace and does not carry into the next one.
        runner.verify();
        dialogs.verify();
    }
}

// The retention reads the load's kind letter from its own column, so a load
// whose FRETE holds a typed value still retains; rate and code 0 or empty on
// the order take the company's (12 %, 6932), a rate of the order stays.
TEST_F(FreteRomaneioTest, InterstateOrdersOfAKindELoadRetainTheFreightsIcms) {
    struct Caso {
        const char* nome;
        // These three go into the rows before the form opens. The numbers after them are what
        // order 8114 should hold at the end, and they are compared only where retem is true; the
        // other cases just require that no retained value was written.
        QVariant tipo, aliquota, cfop;
        bool retem;
        double aliquotaGravada, retido, cfopGravado;
    } casos[] = {
        {"alíquota e natureza 0: as da empresa", QStringLiteral("E"), 0, 0, true, 12, 60.00, 6932},
        {"sem alíquota nem natureza: as da empresa", QStringLiteral("E"), QVariant(), QVariant(), true, 12, 60.00, 6932},
        {"alíquota e natureza do pedido ficam", QStringLiteral("E"), 7, 6353, true, 7, 35.00, 6353},
        {"outro tipo de frete: nada retido", QStringLiteral("C"), 0, 0, false, 0, 0, 0},
        {"sem tipo de frete: nada retido", QVariant(), 0, 0, false, 0, 0, 0},
    };
    // Only the third order's customer is out of the company's state.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET UF = (SELECT UF FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10) "
                           " WHERE CODIGO_CLIENTE IN (2001, 2003)"));
    // Makes 8114 the only order whose customer is in another state, so in the retaining cases it
    // must get a value while 8112 stays empty.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET UF = 'SP' WHERE CODIGO_CLIENTE = 2004"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET TIPO_FRETE = :T, FRETE = 1850 WHERE SEQUENCIAL_ROMANEIO = 5108"),
                params({{QStringLiteral("T"), c.tipo}}));
        // The retained value and its base are cleared before each case, so a figure found
        // afterwards belongs to this case and an empty one proves that nothing was retained.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET FRETE_ALIQUOTA_ICMS_RETENCAO = :A, FRETE_CFOP_RETENCAO = :C, "
                               "       FRETE_VALOR_ICMS_RETENCAO = NULL, FRETE_BASE_ICMS_RETENCAO = NULL "
                               " WHERE SEQUENCIAL_ROMANEIO = 5108"),
                params({{QStringLiteral("A"), c.aliquota}, {QStringLiteral("C"), c.cfop}}));
        abreFrete(5108, [&c](TF_Faturamento_Detalhe_Romaneio& d) {
            EXPECT_EQ(d.vReterICMSFrete, c.retem);
            EXPECT_EQ(d.gridFretePedido->column(QStringLiteral("colValorRetido"))->visible(), c.retem);
            // The exit handler is called directly, as no focus moves in the test. The stored
            // columns are read only after it has run and the form has closed.
            d.DBEdit101Exit();
        });
        if (janela) janela->free();
        janela = nullptr;
        // Reads one column of one order. The column name goes into the SQL as plain text, which is
        // possible here because the callers below pass literals.
        const auto pedido = [this](const char* coluna, int p) {
            return valor(QStringLiteral("SELECT %1 FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2").arg(QLatin1String(coluna)).arg(p));
        };
        if (c.retem) {
            // 3,000 of 6,000 kg on the 10-tonne truck at 0.10: a freight of 500.00.
            EXPECT_DOUBLE_EQ(pedido("FRETE_BASE_ICMS_RETENCAO", 8114).toDouble(), 500.0);
            EXPECT_DOUBLE_EQ(pedido("FRETE_VALOR_SERVICO_RETENCAO", 8114).toDouble(), 500.0);
            // A rate of 0 or NULL becomes the company's 12 %, so 500.00 x 12 % = 60.00 is
            // retained. An order with its own 7 % keeps it and retains 35.00.
            EXPECT_DOUBLE_EQ(pedido("FRETE_ALIQUOTA_ICMS_RETENCAO", 8114).toDouble(), c.aliquotaGravada);
            EXPECT_DOUBLE_EQ(pedido("FRETE_VALOR_ICMS_RETENCAO", 8114).toDouble(), c.retido);
            EXPECT_DOUBLE_EQ(pedido("FRETE_CFOP_RETENCAO", 8114).toDouble(), c.cfopGravado);
        } else {
            EXPECT_TRUE(pedido("FRETE_VALOR_ICMS_RETENCAO", 8114).isNull());
        }
        // Orders within the state never retain.
        EXPECT_TRUE(pedido("FRETE_VALOR_ICMS_RETENCAO", 8112).isNull());
        // The load's freight value is left as billing typed it.
        EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT FRETE FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5108")).toDouble(), 1850.0);
    }
}

// Leaving the carrier, the vehicle or the sector prices the load again from
// the carrier's calculation (automatic mode).
TEST_F(FreteRomaneioTest, LeavingCarrierVehicleOrSectorCopiesThePriceDataAgain) {
    automatico();
    // A second truck of fleet type 2, for which no price is entered. Its capacity of 27,000 also
    // shows whether the label follows the vehicle.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, UF_PLACA, CAPACIDADE_CARGA, "
                           "       ATIVO_INATIVO, CODIGO_TIPO) VALUES (404, 'Carreta frigorífica 27 t', 'RFT9E87', 'MS', 27000, 'A', 2)"));
    // The new carrier gets only its own row and no freight calculation, which is what the last
    // step of the test relies on.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, ID_ENTIDADE, NOME, RAZAO_SOCIAL) "
                           "VALUES (302, 3001, 'Rodo Sul', 'Rodo Sul Transportes Ltda')"));
    abreFrete(5108, [](TF_Faturamento_Detalhe_Romaneio& d) {
        db::Field& tabela = d.MainTable->fieldByName("VALOR_FRETE_TABELA");
        ASSERT_DOUBLE_EQ(tabela.asFloat(), 0.10);
        EXPECT_TRUE(d.vPermiteAlterarPedagio);
        // Dourados is priced by a closed value.
        d.MainTable->fieldByName("CODIGO_SETOR_ENTREGA").setValue(QStringLiteral("DOU1"));
        // Setting the field from code does not leave the edit control, so the exit handler is
        // called by hand. It turns the sector code into its id, 2, and copies that sector's closed
        // price of 1,450.00.
        d.DBEdit9Exit();
        EXPECT_EQ(d.MainTable->fieldByName("ID_SETOR_ENTREGA").asInteger(), 2);
        EXPECT_DOUBLE_EQ(tabela.asFloat(), 1450.0);
        EXPECT_EQ(d.lblValorFrete->text(), QStringLiteral("Valor Frete"));
        // The trailer's fleet type has no price: none is copied.
        d.MainTable->fieldByName("CODIGO_VEICULO").setValue(404);
        d.DBEdit8Exit();
        // The carrier has a calculation but no price for this fleet type, so the old value is
        // cleared to 0. This differs from the carrier without a calculation further down, which
        // leaves the 1,450.00 alone.
        EXPECT_DOUBLE_EQ(tabela.asFloat(), 0.0);
        EXPECT_EQ(d.lblCapacidade->text(), QStringLiteral("27.000,000"));
        // A carrier without a calculation leaves the values and allows no change.
        d.MainTable->fieldByName("CODIGO_VEICULO").setValue(403);
        // Back on the first truck the 1,450.00 returns, since the sector is still the one set
        // above. It also gives the carrier step a value other than zero to keep.
        d.DBEdit8Exit();
        EXPECT_DOUBLE_EQ(tabela.asFloat(), 1450.0);
        d.MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").setValue(302);
        d.DBEdit3Exit();
        EXPECT_FALSE(d.vPermiteAlterarPedagio);
        EXPECT_DOUBLE_EQ(tabela.asFloat(), 1450.0);
    });
}

// The group "Tabela Frete" shows the first price row that fits the load, laid
// out by its kind. Load 5108: sector 1 at 18 km, the 10-tonne truck of fleet
// type 1, 6,000 kg gross.
TEST_F(FreteRomaneioTest, ThePriceTableGroupShowsTheFittingRowByItsKind) {
    // The cases build on one another: their SQL is never undone, so they must stay in this order.
    // The case out of distance uses the table by km that the case before it assigned; its range
    // ends at 50 km, so moving the sector to 80 km leaves no row. The transshipment case still
    // runs at 80 km and finds its row through another calculation, whose table does not go by km.
    struct Caso {
        const char* nome;
        QStringList preparo;
        const char *tabela, *valor, *tipo, *fator;
        // These flags pick the panel that must be visible and thereby which texts are compared:
        // faixaKm and valorKm only with faixa, total and pesoAcima only with bonus. tipo is not
        // compared in the bonus case, whose closed value has a label of its own.
        bool faixa, bonus;
        const char *faixaKm, *valorKm, *total, *pesoAcima;
    } casos[] = {
        {"por peso", {}, "1 - Tabela MS - capital e interior", "0,10", "Peso", "", false, false, "", "", "", ""},
        {"valor fechado com bônus de km e de peso",
         {QStringLiteral("UPDATE ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'FB' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 11"),
          QStringLiteral("UPDATE ZELTA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = 800, PESO_MAXIMO = 5000 WHERE ID_PRECO_FRETE_DESTINO_FROTA = 111"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KM_INICIAL, "
                         "  FAIXA_KM_FINAL, FATOR, TIPO, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) VALUES (1111, 111, 10, 100, 1, 'C', 2, 1.5)")},
         "1 - Tabela MS - capital e interior", "800,00", "", "", false, true, "", "", "828,00", "(Acima Peso Combinado 5.000,000 Kg)"},
        {"faixa de peso: a faixa do peso líquido",
         {QStringLiteral("UPDATE ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'K' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 11"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KG_INICIAL, "
                         "  FAIXA_KG_FINAL, VALOR) VALUES (1, 111, 0, 100000, 900)"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_FAIXA_KG (ID_PRECO_FRETE_FAIXA_KG, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KG_INICIAL, "
                         "  FAIXA_KG_FINAL, VALOR) VALUES (2, 111, 200000, 300000, 1)")},
         "1 - Tabela MS - capital e interior", "900,00", "Faixa Kg", "", false, false, "", "", "", ""},
        {"faixa de km: o fator no lugar do valor",
         {QStringLiteral("UPDATE ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'M' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 11"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KM_INICIAL, "
                         "  FAIXA_KM_FINAL, FATOR, TIPO) VALUES (1112, 111, 0, 100, 1.25, 'R')")},
         "1 - Tabela MS - capital e interior", "", "Faixa Km", "- Fator:1,25 Peso Real(Bruto) qdo acima da capacidade", false, false, "", "",
         "", ""},
        {"tabela por km: a tarifa da faixa que contém a distância",
         {QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO, TIPO_CALCULO_FRETE) "
                         "VALUES (2, 'Tarifa por km MS', 1)"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, "
                         "  ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (21, 2, 1, 'P')"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, ID_PRECO_FRETE_DESTINO_ITEM, "
                         "  TIPO_FROTA, VALOR) VALUES (211, 21, 1, 3.5)"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KM_INICIAL, "
                         "  FAIXA_KM_FINAL, FATOR, TIPO) VALUES (2111, 211, 0, 50, 2.8, 'C')"),
          QStringLiteral("UPDATE ZELTA_VEN.CALCULO_FRETE SET ID_PRECO_FRETE_DESTINO = 2 WHERE ID_CALCULO_FRETE = 1")},
         "2 - Tarifa por km MS", "3,50", "Tarifa", "", true, false, "50,00", "2,80", "", ""},
        {"tabela por km fora da distância: nenhuma linha",
         {QStringLiteral("UPDATE ZELTA_VEN.SETOR_ENTREGA SET DISTANCIA_KM = 80 WHERE ID_SETOR_ENTREGA = 1")}, "", "", "", "", false, false,
         "", "", "", ""},
        {"romaneio com transbordo: o cálculo de transbordo no setor do próprio romaneio",
         {QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO, TIPO_CALCULO_FRETE) "
                         "VALUES (3, 'Transbordo Campo Grande', 0)"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, "
                         "  ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (31, 3, 1, 'F')"),
          QStringLiteral("INSERT INTO ZELTA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, ID_PRECO_FRETE_DESTINO_ITEM, "
                         "  TIPO_FROTA, VALOR) VALUES (311, 31, 1, 650)"),
          QStringLiteral("INSERT INTO ZELTA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, ID_PRECO_FRETE_DESTINO) VALUES (2, 'Transbordo', 3)"),
          QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA_FRETE_VENDA SET ID_CALCULO_TRANSBORDO = 2"),
          QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET POSSUI_ROMANEIO_TRANSBORDO = 1 WHERE SEQUENCIAL_ROMANEIO = 5108")},
         "3 - Transbordo Campo Grande", "650,00", "Valor Fechado", "", false, false, "", "", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rows from earlier cases remain. In the case by km factor the sector's 18 km lies both in
        // the range 10 to 100 left by the bonus case and in the new one from 0 to 100, and the
        // factor expected is the new one's 1.25.
        for (const QString& sql : c.preparo) db.exec(sql);
        abreFrete(5108, [&c](TF_Faturamento_Detalhe_Romaneio& d) {
            QGroupBox* g = d.gbTabelaFrete;
            EXPECT_EQ(d.lblTabela->text(), QString::fromUtf8(c.tabela));
            if (c.bonus) {
                // isVisibleTo asks whether the panel would show if the group did, so the result
                // does not depend on which page is in front.
                EXPECT_FALSE(d.pnlValorTabela->isVisibleTo(g));
                EXPECT_EQ(d.lblValorFechado->text(), QString::fromUtf8(c.valor));
                // The bonuses fit the 8 km by which the 18 km exceed the start of the range at 10:
                // 8 x 2 = 16.00 for distance and 8 x 1.5 = 12.00 for weight, the load's 6,000 kg
                // being above the agreed 5,000. With the closed 800.00 the total is 828.00.
                EXPECT_EQ(d.lblBonusKm->text(), QStringLiteral("16,00"));
                EXPECT_EQ(d.lblBonusPeso->text(), QStringLiteral("12,00"));
                EXPECT_EQ(d.lblTotalTabela->text(), QString::fromUtf8(c.total));
                EXPECT_EQ(d.lblPesoAcima->text(), QString::fromUtf8(c.pesoAcima));
                EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_tabela_frete.png")));
            } else {
                EXPECT_TRUE(d.pnlValorTabela->isVisibleTo(g));
                EXPECT_EQ(d.lblTipoValorTabela->text(), QString::fromUtf8(c.tipo));
                const bool fator = *c.fator != 0;
                // The factor takes the place of the amount, so the two are never expected
                // together. Where a factor is shown the amount label must be hidden and its text
                // is not compared.
                EXPECT_EQ(d.lblValorTabela->isVisibleTo(g), !fator);
                if (fator) {
                    EXPECT_EQ(d.lblFatorTabela->text(), QString::fromUtf8(c.fator));
                } else {
                    EXPECT_EQ(d.lblValorTabela->text(), QString::fromUtf8(c.valor));
                }
            }
            EXPECT_EQ(d.pnlBonus->isVisibleTo(g), c.bonus);
            EXPECT_EQ(d.pnlFaixaKm->isVisibleTo(g), c.faixa);
            if (c.faixa) {
                EXPECT_EQ(d.lblFaixaKm->text(), QString::fromUtf8(c.faixaKm));
                EXPECT_EQ(d.lblValorKm->text(), QString::fromUtf8(c.valorKm));
            }
            EXPECT_EQ(d.lblTipoFrota->text(), *c.tabela ? QStringLiteral("Toco baú frigorífico") : QString());
            // The capacity is expected in every case, even the one without a fitting price row,
            // while the fleet type above is shown only with a row.
            EXPECT_EQ(d.lblCapacidadeTabela->text(), QStringLiteral("10.000,000"));
        });
        if (janela) janela->free();
        janela = nullptr;
    }
}

} // namespace
} // namespace zelta::test
