// Billing's print parameters: the load range, the first pre-printed slip
// typed twice, the bank and the print type, each refused as the clerk leaves
// it wrong; a range-only print checks the range alone.
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_Faturamento_Impressao_Parametros.h"
#include "tests/receivables/ReceivablesSupport.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Drives one print-parameters dialog through its own fields and exit handlers, on top of the
// database and message checks the base fixture supplies. A test hands mostra a callback, which
// runs inside showModal, and then reads the modal result and the dialog's public values. The
// dialog outlives each showing, so a second mostra in the same test meets whatever state the first
// one left.
class ImpressaoParametros : public BibliotecaReceber {
protected:
    void TearDown() override {
        // Still null when a test opened nothing. The dialog has no parent to delete it, so it is
        // released here, before the base fixture is torn down.
        if (dialogo) dialogo->free();
        BibliotecaReceber::TearDown();
    }
    // Call at most once per test, since TearDown frees only the dialog the pointer holds last.
    // Calling it before mostra lets a test prepare controls ahead of the showing.
    TF_Faturamento_Impressao_Parametros& cria() {
        dialogo = new TF_Faturamento_Impressao_Parametros(nullptr);
        return *dialogo;
    }
    // Shows the dialog; `acao` runs while it is open. The modal result.
    int mostra(const std::function<void(TF_Faturamento_Impressao_Parametros&)>& acao) {
        if (!dialogo) cria();
        // Registered before showModal, which does not return until the dialog closes; the callback
        // is what ends it.
        runner.expectForm<TF_Faturamento_Impressao_Parametros>([&](TF_Faturamento_Impressao_Parametros& d) {
            acao(d);
            // A refused OK leaves the dialog open, so cancelling here ends the modal loop and
            // yields mrCancel. An accepted OK has already closed it, and its mrOk stands.
            if (d.isVisible()) click(d, QStringLiteral("B_Cancela"));
        });
        const int resultado = dialogo->showModal();
        runner.verify();
        return resultado;
    }
    TestModalRunner runner;
    TF_Faturamento_Impressao_Parametros* dialogo = nullptr;
};

// One row of the OK table: the texts typed into the fields, with "" for a field left blank, and
// the outcome expected.
struct Caso {
    const char* nome;
    const char* inicial;
    // `final` is reserved only in certain declarations, so it is a legal member name.
    const char* final;
    const char* boleto1;
    const char* boleto2;
    const char* banco;
    bool laser;
    const char* recusa; // null: accepted
};

} // namespace

TEST_F(ImpressaoParametros, OkChecksInTheirOrder) {
    db.exec("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU UNIBANCO S.A.')");
    // Rows share one dialog and run in sequence. The slip rules show in pairs: blank slips are
    // refused on dot-matrix but pass on laser with bank 341, while 1201 against 1210 is refused on
    // both.
    const Caso casos[] = {
        {"no first load", "", "5104", "1201", "1201", "0", false,
         "Romaneio inicial e/ou final deve ser maior que ZERO !"},
        {"no last load", "5104", "0", "1201", "1201", "0", false,
         "Romaneio inicial e/ou final deve ser maior que ZERO !"},
        {"reversed range", "5106", "5104", "1201", "1201", "0", false,
         "Romaneio inicial não pode ser maior que o final !"},
        {"no first slip", "5104", "5106", "", "", "0", false, "Digite o número do primeiro boleto!"},
        {"slips differ", "5104", "5106", "1201", "1210", "0", false, "Número do boleto não confere! Digite novamente!"},
        {"laser, typed slips still differ", "5104", "5106", "1201", "1210", "341", true,
         "Número do boleto não confere! Digite novamente!"},
        {"laser on every bank", "5104", "5106", "", "", "0", true, "Na Impressão a Laser não é permitido o banco 0!"},
        {"laser on one bank", "5104", "5106", "", "", "341", true, nullptr},
        {"dot-matrix on every bank", "5104", "5104", "1201", "1201", "0", false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int resultado = mostra([&](TF_Faturamento_Impressao_Parametros& d) {
            EXPECT_EQ(d.Label5->text(), QStringLiteral("<Todos>"));
            d.Romaneio_Inicial->setText(QString::fromLatin1(c.inicial));
            d.Romaneio_Final->setText(QString::fromLatin1(c.final));
            d.boleto_1->setText(QString::fromLatin1(c.boleto1));
            d.boleto_2->setText(QString::fromLatin1(c.boleto2));
            d.CurrencyEdit1->setText(QString::fromLatin1(c.banco));
            // Setting the text from code moves no focus, so the exit handler is called by hand.
            d.CurrencyEdit1Exit();
            (c.laser ? d.rbLaser : d.rbMatricial)->click();
            // The expectation has to be in place before the click, because the refusal is raised
            // while B_OK is being handled.
            if (c.recusa) dialogs.expect(QString::fromUtf8(c.recusa));
            click(d, QStringLiteral("B_OK"));
            dialogs.verify();
            // Of the refusals in the table, only the mismatch message begins with "Número"; after
            // it both slip fields must be blank, so that the clerk types the number twice again.
            if (c.recusa && QByteArray(c.recusa).startsWith("Número")) {
                EXPECT_TRUE(d.boleto_1->text().isEmpty() && d.boleto_2->text().isEmpty());
            }
        });
        // mrCancel here means that OK was refused and mostra then cancelled.
        EXPECT_EQ(resultado, c.recusa ? int(ui::mrCancel) : int(ui::mrOk));
        if (!c.recusa) {
            EXPECT_EQ(dialogo->Metodo_Impressao, c.laser ? QStringLiteral("L") : QStringLiteral("M"));
            // The bank is held as a number: "341" must come back as 341 and "0" as 0.
            EXPECT_EQ(dialogo->Banco, QString::fromLatin1(c.banco).toDouble());
        }
    }
}

// Laser numbers its own slips: the number fields close; dot-matrix opens them.
// The bank is named as it is left, "<Todos>" for 0.
TEST_F(ImpressaoParametros, PrintTypeAndBank) {
    db.exec("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BANCO BRADESCO S.A.')");
    mostra([&](TF_Faturamento_Impressao_Parametros& d) {
        d.rbLaser->click();
        EXPECT_FALSE(d.boleto_1->isEnabled());
        EXPECT_FALSE(d.boleto_2->isEnabled());
        d.rbMatricial->click();
        EXPECT_TRUE(d.boleto_1->isEnabled());
        d.CurrencyEdit1->setText(QStringLiteral("237"));
        d.CurrencyEdit1Exit();
        EXPECT_EQ(d.Label5->text(), QStringLiteral("BANCO BRADESCO S.A."));
        d.CurrencyEdit1->setText(QStringLiteral("0"));
        d.CurrencyEdit1Exit();
        EXPECT_EQ(d.Label5->text(), QStringLiteral("<Todos>"));
        // Left on laser for the second showing. This one ends by cancel, so the choice has to
        // survive without an OK.
        d.rbLaser->click();
    });
    // The next print starts from the type the last one left.
    mostra([&](TF_Faturamento_Impressao_Parametros& d) {
        EXPECT_EQ(d.Metodo_Impressao, QStringLiteral("L"));
        EXPECT_FALSE(d.boleto_1->isEnabled());
        EXPECT_TRUE(d.CurrencyEdit1->text().isEmpty());
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Impressao_Parametros.png")));
    });
}

// For trade bills billing hides the slip controls: neither the slip number
// nor the bank is checked, whatever the print type left.
TEST_F(ImpressaoParametros, ARangeOnlyPrintChecksTheRangeAlone) {
    // Created ahead of mostra, which then reuses it, so the controls are already hidden when the
    // dialog opens.
    TF_Faturamento_Impressao_Parametros& d0 = cria();
    for (QWidget* w : std::initializer_list<QWidget*>{d0.Label6, d0.boleto_1, d0.Label3, d0.boleto_2, d0.Label4,
                                                      d0.b_banco, d0.CurrencyEdit1, d0.Label5, d0.rgTipoImpressao})
        w->setVisible(false);
    // Laser is the type that refuses bank 0 in the table test, so an mrOk with the bank never
    // typed shows that the check was skipped.
    d0.rbLaser->setChecked(true);
    const int resultado = mostra([&](TF_Faturamento_Impressao_Parametros& d) {
        d.Romaneio_Inicial->setText(QStringLiteral("5104"));
        d.Romaneio_Final->setText(QStringLiteral("5106"));
        click(d, QStringLiteral("B_OK"));
    });
    EXPECT_EQ(resultado, int(ui::mrOk));
}

// The base date opens only for a range where an order uses an index-linked
// price table, on the server's day.
TEST_F(ImpressaoParametros, TheBaseDateFollowsIndexLinkedPriceTables) {
    // Two price tables and two orders: load 9901 uses table 992 with index 1, and load 9905 uses
    // table 991 with index 2. Only index 2 is expected to open the date.
    db.exec(
        "INSERT INTO ZELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO, CODIGO_INDICE) VALUES (991, "
        "'Exportação US$', 2)");
    db.exec(
        "INSERT INTO ZELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO, CODIGO_INDICE) VALUES (992, 'Varejo', "
        "1)");
    db.exec(
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_ROMANEIO) VALUES (99101, "
        "992, 9901)");
    db.exec(
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_ROMANEIO) VALUES (99102, "
        "991, 9905)");
    mostra([&](TF_Faturamento_Impressao_Parametros& d) {
        // 9901 to 9904 meets only the index 1 order, so the date stays closed. 9901 to 9905 takes
        // in load 9905 at its very end, so the upper bound counts. 9906 to 9909 holds no order,
        // and the date must close again after having been open.
        for (auto [inicial, final, aberta] :
             {std::tuple{"9901", "9904", false}, {"9901", "9905", true}, {"9906", "9909", false}}) {
            SCOPED_TRACE(final);
            d.Romaneio_Inicial->setText(QString::fromLatin1(inicial));
            d.Romaneio_Final->setText(QString::fromLatin1(final));
            d.Romaneio_FinalExit();
            EXPECT_EQ(d.ZozazoDateTimeEdit1->isEnabled(), aberta);
            if (aberta) {
                // Only the day is compared, so the time that passes between the two readings does
                // not matter within a day.
                EXPECT_EQ(d.ZozazoDateTimeEdit1->date(), DataHoraServidor().date());
            }
        }
    });
}
