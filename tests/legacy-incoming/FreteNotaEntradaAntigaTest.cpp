// The freight pieces of the earlier incoming-invoice detail window, on
// company 11's demo CT-e 3402 (note 300004, entered 12 days ago) that paid
// the carriage of notes 50211 (300001, entered yesterday, 5,125.00) and 1390
// (300003, 2,400.00), and came from the freight letter of the branch's CT-e
// 1207; and the exits of the header's accounting codes.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Frete.h"
#include "platform/core/Exception.h"
#include "platform/db/Values.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Frete = TF_Nota_Entrada_Frete;

// Opens a demo invoice with altera, drives the detail window's buttons and exit handlers from
// code, and compares fields, dialogs and stored rows. Setup loads the freight demo rows on top of
// the base fixture's. For the apportioning tab, adiciona opens the small freight dialog, digita
// fills the row that dialog edits, and rateio reads back what reached the table. The dialog and
// the detail window share one dataset, Q_Frete_Nota, so a row left half typed in one is still
// pending in the other. Expected dialogs are queued before the click that raises them and verified
// after it.
class FreteNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        // Comes after the base SetUp, so the script adds its rows to what the base has already
        // prepared in db.
        carregaDemo(db, QStringLiteral("83_notas_entrada_antigas_frete.sql"));
    }
    // Returns the sequence numbers of the notes tied to freight note `frete`, in ascending order,
    // or an empty list when there are none. It reads the table and not Q_Frete_Nota, so a row
    // typed but never stored does not count.
    QStringList rateio(int frete) {
        QStringList notas;
        for (const QVariantList& r : db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_ENTRADA FROM ZELTA_MAT.FRETE_NOTA_ENTRADA "
                                                            "WHERE SEQUENCIAL_NOTA_FRETE = %1 ORDER BY 1")
                                                 .arg(frete)))
            notas << r.value(0).toString();
        return notas;
    }
    // "Adiciona" of the tab, with `acao` on the dialog (closed afterwards when still open).
    void adiciona(Detalhe& d, const std::function<void(Frete&)>& acao) {
        // Registered before the click below, because the handler runs while that click has the
        // dialog open.
        runner.expectForm<Frete>([&](Frete& f) {
            acao(f);
            // A save that succeeds closes the dialog itself and skips this block. After a refusal
            // or a No the typed row is still pending, so it is cancelled first; otherwise the next
            // adiciona would find the dataset in the middle of an insert.
            if (f.isVisible()) {
                if (d.Q_Frete_Nota.state() != db::State::Browse) d.Q_Frete_Nota.cancel();
                f.close();
            }
        });
        ui::performClick(d.B_Adiciona_Nota);
    }
    // Call it only from inside adiciona, while Q_Frete_Nota has a row open for editing. `numero`
    // is the number printed on the note, not its sequence number: 11101 with 50211 stands for note
    // 300001.
    void digita(Detalhe& d, int fornecedor, int numero) {
        d.Q_Frete_Nota.fieldByName("CODIGO_FORNECEDOR").setValue(fornecedor);
        d.Q_Frete_Nota.fieldByName("NOTA_ENTRADA").setValue(numero);
    }
};

// The closed freight note lists its notes with their values and shows its
// freight letter; the buttons stay off; a note without letter hides the group.
TEST_F(FreteNotaEntradaAntiga, TheFreightNoteShowsItsNotesAndItsFreightLetter) {
    altera(300004, [&](Detalhe& d) {
        // A failed ASSERT leaves only this lambda; the statements after altera still run.
        ASSERT_EQ(d.Q_Frete_Nota.recordCount(), 2);
        EXPECT_EQ(d.Q_Frete_Nota.fieldByName("NOTA_ENTRADA").asString(), QStringLiteral("50211"));
        EXPECT_EQ(d.Q_Frete_Nota.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("5.125,00"));
        EXPECT_EQ(d.Q_Frete_Nota.fieldByName("RAZAO_SOCIAL").asString().isEmpty(), false);
        EXPECT_FALSE(d.B_Adiciona_Nota->isEnabled());
        EXPECT_FALSE(d.B_Exclui_Nota->isEnabled());
        // isVisibleTo asks whether the group would show if its tab page did, so the result does
        // not depend on which page is in front.
        EXPECT_TRUE(d.gbCartaFrete->isVisibleTo(d.TabSheetDados));
        EXPECT_EQ(d.Q_CartaFrete.fieldByName("NUMERO_CARTA_FRETE").displayText(), QStringLiteral("11207"));
        EXPECT_EQ(d.Q_CartaFrete.fieldByName("VALOR_CARTA_FRETE").displayText(), QStringLiteral("1.874,62"));
        EXPECT_EQ(d.Q_CartaFrete.fieldByName("VALOR_CTE").displayText(), QStringLiteral("2.310,00"));
        EXPECT_TRUE(d.Q_CartaFrete.fieldByName("EMPRESA_CTE").asString().startsWith(QStringLiteral("11 - ")));
        salvaImagem(*d.gbCartaFrete, QStringLiteral("TF_Nota_Entrada_Detalhe_CartaFrete.png"));
        // The test turns this tab on itself to take the image, so the image is no evidence that
        // the window would show the tab for this note.
        d.TabSheetFrete->setTabVisible(true);
        escolhe(d, d.TabSheetFrete);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Rateio_Frete.png"));
    });
    // Drops the list window left by the first altera, so note 300001 is opened from a fresh one.
    F_Nota_Entrada->free();
    altera(300001, [&](Detalhe& d) {
        EXPECT_FALSE(d.gbCartaFrete->isVisibleTo(d.TabSheetDados));
        EXPECT_FALSE(d.Q_CartaFrete.active());
    });
}

// On the open freight note: a note of another entry date asks and No stores
// nothing; Yes stores it; a note of the same entry date asks nothing; a note
// that is not the supplier's, already apportioned or the freight note itself
// is refused; Exclui asks and takes the note out.
TEST_F(FreteNotaEntradaAntiga, ApportioningNotesAsksWhenTheEntryDatesDiffer) {
    // Opening the note is what enables the add button, which the closed note of the previous test
    // keeps off. It is done before altera so that the window loads the new state.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"));
    // Starts from no apportioned notes: the delete button is then off at first, and rateio lists
    // only what this test adds.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.FRETE_NOTA_ENTRADA"));
    // The packaging note came in on the freight's own day.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = (SELECT DATA_ENTRADA FROM ZELTA_MAT.NOTA_ENTRADA "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 300004) WHERE SEQUENCIAL_NOTA_ENTRADA = 300003"));
    // The expected question is put together from the stored dates, because the demo dates move
    // with the day the test runs.
    const QString pergunta = [&] {
        const auto dia = [&](const char* coluna, int nota) {
            return valor(QStringLiteral("SELECT %1 FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %2")
                             .arg(QString::fromLatin1(coluna))
                             .arg(nota))
                .toDateTime()
                .date()
                .toString(QStringLiteral("dd/MM/yyyy"));
        };
        return QStringLiteral("A nota entrada 50211 a qual irá fazer o rateio possui data entrada ") +
               dia("DATA_ENTRADA", 300001) + QStringLiteral(" diferente da nota do frete ") + dia("DATA_EMISSAO", 300004) +
               QStringLiteral(", deseja prosseguir ?");
    }();
    altera(300004, [&](Detalhe& d) {
        ASSERT_TRUE(d.B_Adiciona_Nota->isEnabled());
        EXPECT_FALSE(d.B_Exclui_Nota->isEnabled());
        adiciona(d, [&](Frete& f) {
            digita(d, 11101, 50211);
            dialogs.expect(pergunta, ui::mrNo).type(ui::mtConfirmation);
            ui::performClick(f.B_Grava);
            dialogs.verify();
        });
        EXPECT_TRUE(rateio(300004).isEmpty());
        adiciona(d, [&](Frete& f) {
            digita(d, 11101, 50211);
            // Setting the value from code does not leave the edit, so its exit handler is called
            // by hand to fetch the supplier's name.
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_EQ(d.Q_Frete_Nota.fieldByName("RAZAO_SOCIAL").asString(), QStringLiteral("Salinas Pantanal Sal Grosso Ltda"));
            dialogs.expect(pergunta, ui::mrYes);
            salvaImagem(f, QStringLiteral("TF_Nota_Entrada_Frete.png"));
            ui::performClick(f.B_Grava);
            dialogs.verify();
        });
        EXPECT_EQ(rateio(300004), QStringList{QStringLiteral("300001")});
        EXPECT_TRUE(d.B_Exclui_Nota->isEnabled());
        // Same entry date: nothing asked.
        adiciona(d, [&](Frete& f) {
            digita(d, 11103, 1390);
            ui::performClick(f.B_Grava);
            dialogs.verify();
        });
        // The extra parentheses are needed because the preprocessor would split the macro argument
        // at the comma between the braces. The one-element list above has no such comma.
        EXPECT_EQ(rateio(300004), (QStringList{QStringLiteral("300001"), QStringLiteral("300003")}));
        ASSERT_EQ(d.Q_Frete_Nota.recordCount(), 2);
        // Refused: another supplier's number, a note already in, the freight note itself.
        const QString recusa = QStringLiteral(
            "Nota de entrada não encontrada para este fornecedor, já incluída neste rateio ou cancelada!");
        // One message covers the three reasons, so the cases share `recusa`.
        for (auto [fornecedor, numero] : {std::pair{11102, 50211}, std::pair{11101, 50211}, std::pair{11104, 3402}}) {
            adiciona(d, [&](Frete& f) {
                digita(d, fornecedor, numero);
                dialogs.expect(recusa).type(ui::mtWarning);
                ui::performClick(f.B_Grava);
                dialogs.verify();
                // Unlike a successful save, a refusal keeps the dialog open for correction;
                // adiciona then cancels the row and closes it.
                EXPECT_TRUE(f.isVisible()) << numero;
            });
        }
        EXPECT_EQ(rateio(300004).size(), 2);
        // Puts the cursor on 50211, the row the delete button acts on. That is why 300003 is the
        // one left after the Yes.
        d.Q_Frete_Nota.first();
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        ui::performClick(d.B_Exclui_Nota);
        EXPECT_EQ(rateio(300004).size(), 2);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(d.B_Exclui_Nota);
        dialogs.verify();
        EXPECT_EQ(rateio(300004), QStringList{QStringLiteral("300003")});
        EXPECT_EQ(d.Q_Frete_Nota.recordCount(), 1);
    });
}

// The header's accounting codes: descriptions filled or cleared, unknown
// commitment passes, inactive or non-financial ones warned in the chart's
// wording, an unknown or inactive cost object warned.
TEST_F(FreteNotaEntradaAntiga, TheHeadersAccountingCodesExits) {
    // 88101 is active and financial, 88102 inactive, 88103 active but not financial. 88999, used
    // below, is deliberately not inserted.
    for (const char* sql :
         {"INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
          "(88101, 'FRETES SOBRE COMPRAS', 1, 1)",
          "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
          "(88102, 'FRETES ANTIGOS', 0, 1)",
          "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES "
          "(88103, 'PROVISAO DE FRETES', 1, 0)",
          "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (881, 'LOGISTICA DE ENTRADA', 1)",
          "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (882, 'EXPEDICAO ANTIGA', 0)"})
        db.exec(QString::fromUtf8(sql));
    // An empty `aviso` means that no dialog is expected, an empty `descricao` that the description
    // must end up blank.
    struct Caso {
        int unificado;
        int empenho;
        const char* aviso;
        const char* descricao;
    };
    // With `unificado` at 1 the same codes are warned about as "Conta Contábil" instead of
    // "Empenho". A warning does not stop the description from being filled: 88102 gives both.
    for (const Caso& c : {Caso{0, 88101, "", "FRETES SOBRE COMPRAS"}, Caso{0, 88102, "Empenho Desativado!!", "FRETES ANTIGOS"},
                          Caso{0, 88103, "Empenho não ativado para Financeiro!!", "PROVISAO DE FRETES"},
                          Caso{0, 88999, "", ""}, Caso{1, 88102, "Conta Contábil Desativada!!", "FRETES ANTIGOS"},
                          Caso{1, 88103, "Conta Contábil não ativada para Financeiro!!", "PROVISAO DE FRETES"}}) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = %1").arg(c.unificado));
        altera(300001, [&](Detalhe& d) {
            d.Cabecalho().fieldByName("CODIGO_EMPENHO").setValue(c.empenho);
            if (*c.aviso) dialogs.expect(QString::fromUtf8(c.aviso)).type(ui::mtWarning);
            d.DBEdit23Exit(d.DBEdit23);
            dialogs.verify();
            EXPECT_EQ(d.Cabecalho().fieldByName("DESCRICAO_EMPENHO").asString(), QString::fromUtf8(c.descricao)) << c.empenho;
            // Discards the typed code, so note 300001 is unchanged when the next case opens it.
            d.Cabecalho().cancel();
        });
        F_Nota_Entrada->free();
    }
    // The last case above left the setting at 1.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 0"));
    altera(300001, [&](Detalhe& d) {
        db::Field& objeto = d.Cabecalho().fieldByName("CODIGO_OBJETO_CUSTO");
        // An unknown cost object is warned about, while the unknown commitment 88999 passes
        // silently. The order matters: 882 leaves its description in the field, so the blank
        // expected for 889 shows that the exit cleared it.
        for (auto [codigo, descricao, avisa] : {std::tuple{881, "LOGISTICA DE ENTRADA", false},
                                                std::tuple{882, "EXPEDICAO ANTIGA", true}, std::tuple{889, "", true}}) {
            objeto.setValue(codigo);
            if (avisa) dialogs.expect(QStringLiteral("Objeto de Custo não esta Ativo!!")).type(ui::mtWarning);
            d.DBEdit24Exit(d.DBEdit24);
            dialogs.verify();
            EXPECT_EQ(d.Cabecalho().fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QString::fromUtf8(descricao)) << codigo;
        }
        d.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
