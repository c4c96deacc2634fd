// The cheque tab: its position dialogs on the bank row, the year's digits,
// a value left with "Sair" and cancelling the bank editor.
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/BancosFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace zelta::test {

namespace {

// The question asked on leaving the bank editor with changes not yet saved.
const QString kSalvar = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Each sketch button, the dialog it opens and that dialog's caption.
const struct {
    // The test walks this table, so a new position dialog needs a row here to be covered. The
    // captions are read as UTF-8 and the two names as Latin-1, so the names must stay plain ASCII.
    const char* botao;
    const char* janela;
    const char* titulo;
} kDialogos[] = {{"b_valor", "F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor..."},
                 {"b_extenso1", "F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1..."},
                 {"b_extenso2", "F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2..."},
                 {"b_nominal", "F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal..."},
                 {"b_cidade", "F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data..."},
                 {"b_ano", "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano..."},
                 {"btVencimento", "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento"}};

QString mostrado(QDialog& d, const char* nome) {
    auto* s = find<QSpinBox>(d, QString::fromLatin1(nome));
    return s ? s->text() : QStringLiteral("<none>");
}

} // namespace

TEST_F(BancosTest, ANewBankOpensEveryPositionAtZeroButTheDueDateWhichIsEmpty) {
    abre();
    runner.expectForm<TF_Banco_Detalhe>([&](TF_Banco_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet_Cheque);
        for (const auto& c : kDialogos) {
            // The due date differs from the other six: its positions start empty and it carries a
            // description, whose default ends in a blank.
            const bool vencimento = QLatin1String(c.botao) == QLatin1String("btVencimento");
            // Registered before the click below, because the dialog runs and closes inside that
            // click. The handler must press "Sair", or control would not come back to the loop.
            runner.expect(QString::fromLatin1(c.janela), [&](QDialog& p) {
                EXPECT_EQ(p.windowTitle(), QString::fromUtf8(c.titulo));
                EXPECT_EQ(mostrado(p, "DBSpinEdit_Linha").trimmed(), vencimento ? QString() : QStringLiteral("0"))
                    << c.botao;
                EXPECT_EQ(mostrado(p, "DBSpinEdit_Coluna").trimmed(), vencimento ? QString() : QStringLiteral("0"))
                    << c.botao;
                if (vencimento)
                    EXPECT_EQ(find<QLineEdit>(p, QStringLiteral("DBEdit_Descricao"))->text(),
                              QStringLiteral("BOM PARA "));
                else
                    EXPECT_EQ(focusedName(), QStringLiteral("DBSpinEdit_Linha")) << c.botao;
                click(p, QStringLiteral("B_Sair"));
            });
            click(d, QString::fromLatin1(c.botao));
        }
        // Opening and leaving the dialog must not turn the empty position into a stored 0.
        EXPECT_TRUE(lista->Q_Banco.fieldByName("LINHA_VENCIMENTO").isNull());
        click(d, QStringLiteral("B_Sair"));
    });
    // The handler for the detail window was registered above; this click opens the window and runs
    // it.
    click(*lista, QStringLiteral("B_Novo"));
    // Confirms that the registered windows did open. Without this, a button that opened nothing
    // would leave the checks inside the handlers unrun and the test green.
    runner.verify();
}

TEST_F(BancosTest, TheYearDialogOffersFourAndTwoDigitsAndStoresTheCode) {
    // Opens bank 237 in the editor, runs the lambda there and comes back once the window is
    // closed.
    altera(237, [&](TF_Banco_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet_Cheque);
        runner.expectForm<TF_Detalhe_Banco_Cheque_Ano>([&](TF_Detalhe_Banco_Cheque_Ano& a) {
            QStringList itens;
            for (int i = 0; i < a.DBLookupComboBox_Casas->count(); ++i) itens << a.DBLookupComboBox_Casas->itemText(i);
            EXPECT_EQ(itens, (QStringList{QStringLiteral("4 - AAAA"), QStringLiteral("2 - AA")}));
            EXPECT_EQ(a.DBLookupComboBox_Casas->currentText(), QStringLiteral("2 - AA"));
            a.DBLookupComboBox_Casas->setFocus();
            // Index 0 is "4 - AAAA". The field receives the code 4, neither the index nor the
            // text.
            a.DBLookupComboBox_Casas->setCurrentIndex(0);
            // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so
            // the test sends it itself; otherwise code that listens to that signal would not hear
            // of the choice.
            emit a.DBLookupComboBox_Casas->activated(0);
            click(a, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("b_ano"));
        // The dialog writes to the row being edited in the list's dataset; the database gets it
        // with "B_Grava" and is read back after the editor closes.
        EXPECT_EQ(lista->Q_Banco.fieldByName("ANO_QUANTIDADE_CASAS").asInteger(), 4);
        click(d, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(coluna(237, "ANO_QUANTIDADE_CASAS").toInt(), 4);
}

TEST_F(BancosTest, AValueTypedAndLeftWithSairIsKeptAndCancellingTheBankRestoresThePositions) {
    altera(237, [&](TF_Banco_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet_Cheque);
        runner.expectForm<TF_Detalhe_Banco_Cheque_Valores>([&](TF_Detalhe_Banco_Cheque_Valores& v) {
            EXPECT_EQ(v.DBSpinEdit_Linha->value(), 1);
            EXPECT_EQ(v.DBSpinEdit_Coluna->value(), 58);
            // Typed, no Tab: "Sair" still writes it.
            typeInto(v, QStringLiteral("DBSpinEdit_Coluna"), QStringLiteral("63"));
            click(v, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("b_valor"));
        // The click on b_valor has returned, so the dialog is closed, and its value is on the row
        // although the bank is not saved yet.
        EXPECT_EQ(lista->Q_Banco.fieldByName("COLUNA_VALOR").asInteger(), 63);
        runner.expectForm<TF_Detalhe_Banco_Cheque_Vencimento>([&](TF_Detalhe_Banco_Cheque_Vencimento& v) {
            typeInto(v, QStringLiteral("DBSpinEdit_Linha"), QStringLiteral("17"));
            // The description is typed with its closing blank, as in the default text.
            typeInto(v, QStringLiteral("DBEdit_Descricao"), QStringLiteral("PARA DEPÓSITO EM "));
            click(v, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("btVencimento"));
        EXPECT_EQ(lista->Q_Banco.fieldByName("LINHA_VENCIMENTO").asInteger(), 17);
        // The editor's changes are dropped: the stored positions come back.
        dialogs.expect(kSalvar, ui::mrNo);
        // "No" at the question drops the whole edit, including what two dialogs had already put on
        // the row: the column goes from 63 back to 58 and the due-date line from 17 back to null.
        click(d, QStringLiteral("B_Sair"));
    });
    EXPECT_EQ(lista->Q_Banco.fieldByName("COLUNA_VALOR").asInteger(), 58);
    EXPECT_TRUE(lista->Q_Banco.fieldByName("LINHA_VENCIMENTO").isNull());
    // Read from the table itself, to show that 63 did not reach the database either.
    EXPECT_EQ(coluna(237, "COLUNA_VALOR").toInt(), 58);
    // Saved, they are stored with the bank.
    altera(237, [&](TF_Banco_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet_Cheque);
        runner.expectForm<TF_Detalhe_Banco_Cheque_Nominal>([&](TF_Detalhe_Banco_Cheque_Nominal& n) {
            typeInto(n, QStringLiteral("DBSpinEdit_Linha"), QStringLiteral("9"));
            click(n, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("b_nominal"));
        // The second pass differs in its ending: the editor saves, so the position typed in the
        // dialog is kept.
        click(d, QStringLiteral("B_Grava"));
    });
    EXPECT_EQ(coluna(237, "LINHA_NOMINAL").toInt(), 9);
    // Only the line was typed. The column keeps its 6, so saving one position does not disturb its
    // partner.
    EXPECT_EQ(coluna(237, "COLUNA_NOMINAL").toInt(), 6);
}

TEST_F(BancosTest, ChequeTabAndPositionDialogPictures) {
    altera(341, [&](TF_Banco_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet_Cheque);
        EXPECT_EQ(d.DBEdit_QtdCheques->text(), QStringLiteral("3"));
        // The picture is stored for a person to look at; the test checks that it could be saved,
        // not what it shows.
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Banco_Detalhe_Cheque.png")));
        runner.expectForm<TF_Detalhe_Banco_Cheque_Vencimento>([&](TF_Detalhe_Banco_Cheque_Vencimento& v) {
            // Bank 341 has a description of its own, which must be shown in place of the default
            // for a new bank.
            EXPECT_EQ(v.DBEdit_Descricao->text(), QStringLiteral("PRÉ-DATADO PARA "));
            EXPECT_TRUE(salvaArtefato(v, QStringLiteral("TF_Detalhe_Banco_Cheque_Vencimento.png")));
            click(v, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("btVencimento"));
        click(d, QStringLiteral("B_Sair"));
    });
}

} // namespace zelta::test
