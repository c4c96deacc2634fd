// The party of an incoming note (supplier or customer) as the clerk types it in
// the detail window's code and CNPJ edits, the party's rural property, the
// header lock once the note has items or titles, and the form locked while the
// note awaits analysis.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

// Checks how the detail window fills, clears and locks the party of an incoming note. Most tests
// open a note through altera, write a code or CNPJ into its dataset, call the window's enter and
// exit handlers by hand and read the result back from the same dataset. The enter handler records
// the current code and the exit handlers work against that record, so enter must come before the
// new value and exit after it. Expected searches and messages are announced before the exit that
// raises them. The typing and caption tests use real keystrokes and focus instead.
class ParteNotaEntrada : public DetalheAberto {
protected:
    // The delete comes after the base data and the demo script, so items from either source are
    // gone. A test that needs a locked note has to insert its own item.
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, QStringLiteral("55_nota_entrada_parte.sql"));
        // The items would lock the party: these tests change it.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (110001, 110006)"));
    }
    // Returns a reference, so tests use it both to read a column and to write one.
    static db::Field& f(db::Query& n, const char* campo) { return n.fieldByName(campo); }
    static QString t(db::Query& n, const char* campo) { return f(n, campo).asString(); }
    // Puts the note in edit and runs the exit as the clerk's leaving the edit would.
    static void entraETroca(TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n, ui::DBEdit* edit, const QVariant& valor) {
        // Calling edit is skipped when the note is already being edited, so several changes can
        // follow one another in the same session.
        if (n.state() != db::State::Edit) n.edit();
        // Must run before the value is written: it records the old code. Recorded afterwards, the
        // new code would look unchanged at the exit. The exit handler itself is left to the test,
        // which may alter other fields in between.
        d.ParteEnter(edit);
        // The edit's own dataField names the column, so DBEdit1 writes the supplier code on a
        // purchase and the customer code on a return note.
        n.fieldByName(edit->dataField()).setValue(valor);
    }
    // True when the caption stands in front of its edit.
    static bool capaNaFrente(QWidget* capa, QWidget* campo) {
        // Qt stacks sibling widgets in the order of children(), later ones in front. Both widgets
        // must share a parent: for one that is not in the list indexOf gives -1, and the
        // comparison would say nothing.
        const QObjectList& filhos = capa->parentWidget()->children();
        return filhos.indexOf(capa) > filhos.indexOf(campo);
    }
};

// The same CNPJ is tried twice, with the code still filled and with it emptied, to show that the
// code decides whether a lookup takes place.
TEST_F(ParteNotaEntrada, Supplier_TypedCodeOrCnpjFillsTheNoteAndAnotherCnpjUnderTheSameCodeChangesNothing) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // A typed CNPJ with the code still there: the code recorded on enter is
        // unchanged, so nothing is looked up.
        entraETroca(d, n, d.DBEdtCNPJPessoa, QStringLiteral("06.831.459/0001-13"));
        d.DBEdtCNPJPessoaExit(d.DBEdtCNPJPessoa);
        // The CNPJ typed belongs to supplier 11103, yet the code stays 11101.
        EXPECT_EQ(f(n, "CODIGO_FORNECEDOR").asInteger(), 11101);
        // Emptying the code and typing the CNPJ looks the supplier up by CNPJ.
        entraETroca(d, n, d.DBEdit1, QVariant());
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_TRUE(f(n, "CGC_FORNECEDOR").isNull()) << "an empty code empties the CNPJ";
        // With code and CNPJ both emptied by the exit above, the same number as before now leads
        // to supplier 11103.
        n.fieldByName("CGC_FORNECEDOR").setAsString(QStringLiteral("06.831.459/0001-13"));
        d.DBEdtCNPJPessoaExit(d.DBEdtCNPJPessoa);
        EXPECT_EQ(f(n, "CODIGO_FORNECEDOR").asInteger(), 11103);
        EXPECT_EQ(f(n, "CODIGO_CLIENTE_FORNECEDOR").asInteger(), 11103);
        EXPECT_EQ(t(n, "RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("Madeireira Aquidauana Paletes Ltda"));
        EXPECT_EQ(t(n, "NOME_CLIENTE_FORNECEDOR"), QStringLiteral("Madeireira Aquidauana Paletes Ltda"));
        EXPECT_EQ(t(n, "UF_CLIENTE_FORNECEDOR"), QStringLiteral("MS"));
        // Despite its name this member holds the supplier's code as text, not a CNPJ. It has to
        // follow the supplier just found.
        EXPECT_EQ(d.vCGCFornecedorold.toString(), QStringLiteral("11103"));
        // A code nobody has leaves the supplier empty, without a message.
        entraETroca(d, n, d.DBEdit1, 987654);
        d.DBEdit1Exit(d.DBEdit1);
        for (const char* c :
             {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "CGC_FORNECEDOR", "NOME_CLIENTE_FORNECEDOR"})
            EXPECT_TRUE(t(n, c).isEmpty()) << c;
        // Covers the whole session up to here: neither the ignored CNPJ nor the unknown code may
        // show a message. Texts that do appear are printed on failure.
        EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << dialogs.shownTexts().join(u'|').toStdString();
    });
}

// Runs three answers to the same ambiguous CNPJ in one window: no choice, a refused choice and an
// accepted one.
TEST_F(ParteNotaEntrada, Supplier_ACnpjOfSeveralSuppliersAsksWhichAndTheChoiceMustBeActive) {
    const struct {
        const char* caso;
        int escolhe; // 0: the clerk closes the search
        const char* recusa;
    } casos[] = {
        {"none chosen", 0, nullptr},
        {"the deactivated branch", 11122,
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"the active one", 11121, nullptr},
    };
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        for (const auto& c : casos) {
            // Each pass first empties the code and runs its exit, which clears the supplier
            // columns. Without that, a supplier left from another pass could hide a wrong result,
            // and a filled code would keep the CNPJ from being looked up.
            entraETroca(d, n, d.DBEdit1, QVariant());
            d.DBEdit1Exit(d.DBEdit1);
            n.fieldByName("CGC_FORNECEDOR").setAsString(QStringLiteral("07.384.215/0001-00"));
            runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& dlg) {
                auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
                // The deactivated supplier is listed too: the search offers 2 rows, and the
                // refusal comes after the choice.
                EXPECT_EQ(p.Query.recordCount(), 2) << c.caso;
                // Closing the search is no error: the exit returns normally and the supplier stays
                // empty.
                if (!c.escolhe) return dlg.reject();
                ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), c.escolhe)) << c.caso;
                click(dlg, QStringLiteral("B_OK"));
            });
            if (c.recusa) {
                dialogs.expect(QString::fromUtf8(c.recusa)).type(ui::mtError);
                // The error message is followed by Abort, so the exit does not complete for a
                // deactivated supplier.
                EXPECT_THROW(d.DBEdtCNPJPessoaExit(d.DBEdtCNPJPessoa), Abort) << c.caso;
            } else {
                d.DBEdtCNPJPessoaExit(d.DBEdtCNPJPessoa);
            }
            runner.verify();
            dialogs.verify();
            if (c.escolhe != 0 && c.recusa == nullptr) {
                EXPECT_EQ(f(n, "CODIGO_FORNECEDOR").asInteger(), c.escolhe) << c.caso;
                EXPECT_EQ(t(n, "RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("Sal Bonito Distribuidora Ltda")) << c.caso;
                EXPECT_EQ(t(n, "CGC_FORNECEDOR"), QStringLiteral("07.384.215/0001-00")) << c.caso;
            } else {
                // Cancelled and refused choices must end alike, with no code and no name left in
                // the note.
                EXPECT_TRUE(f(n, "CODIGO_FORNECEDOR").isNull()) << c.caso;
                EXPECT_TRUE(f(n, "RAZAO_SOCIAL_FORNECEDOR").isNull()) << c.caso;
            }
        }
    });
}

TEST_F(ParteNotaEntrada, Supplier_ChangingItDropsTheExpenseContractAndTheCustomer) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        // Enter records the supplier the note had and 11102 replaces it, so the exit sees a real
        // change. The customer and the contract fields are filled after that, to give the exit
        // something to clear.
        entraETroca(d, n, d.DBEdit1, 11102);
        f(n, "CODIGO_CLIENTE").setAsInteger(11201);
        // A column the note's dataset does not have is passed over here and in the check below.
        // The 77 is just a value that is not null.
        for (const char* c : {"ID_CONTRATO", "NUMERO_TITULO"})
            if (db::Field* campo = n.findField(QString::fromLatin1(c))) campo->setAsInteger(77);
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_EQ(f(n, "CODIGO_FORNECEDOR").asInteger(), 11102);
        EXPECT_TRUE(f(n, "CODIGO_CLIENTE").isNull());
        for (const char* c : {"ID_CONTRATO", "NUMERO_TITULO"})
            if (db::Field* campo = n.findField(QString::fromLatin1(c))) {
                EXPECT_TRUE(campo->isNull()) << c;
            }
    });
}

// On note 110006 the same two edits work on the customer's columns, so the steps mirror the
// supplier tests with the roles exchanged.
TEST_F(ParteNotaEntrada, Customer_AReturnNoteTakesTheCustomerByCodeOrCnpjAndClearsTheSupplier) {
    altera(110006, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        EXPECT_EQ(d.Label1->text(), QStringLiteral("Cliente"));
        EXPECT_EQ(d.DBEdit1->dataField(), QStringLiteral("CODIGO_CLIENTE"));
        entraETroca(d, n, d.DBEdit1, QVariant());
        // A supplier is put in by hand so that its removal by the customer's exit can be seen.
        f(n, "CODIGO_FORNECEDOR").setAsInteger(11101);
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_TRUE(f(n, "CODIGO_FORNECEDOR").isNull());
        f(n, "CGC_CLIENTE").setAsString(QStringLiteral("09.273.614/0001-11"));
        d.DBEdtCNPJPessoaExit(d.DBEdtCNPJPessoa);
        EXPECT_EQ(f(n, "CODIGO_CLIENTE").asInteger(), 11201);
        EXPECT_EQ(t(n, "RAZAO_SOCIAL_CLIENTE"), QStringLiteral("Casa de Carnes Bonito Ltda"));
        // These two columns are shared by both kinds of party: the supplier test expects the
        // supplier's name and code in them, this one the customer's.
        EXPECT_EQ(t(n, "NOME_CLIENTE_FORNECEDOR"), QStringLiteral("Casa de Carnes Bonito Ltda"));
        EXPECT_EQ(f(n, "CODIGO_CLIENTE_FORNECEDOR").asInteger(), 11201);
        // An inactive customer is refused after its columns were emptied.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 11311"));
        // The code is the one the note already holds, and the exit must still refuse it: the
        // active check does not wait for a different code.
        entraETroca(d, n, d.DBEdit1, 11201);
        dialogs
            .expect(QStringLiteral(
                "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "))
            .type(ui::mtError);
        EXPECT_THROW(d.DBEdit1Exit(d.DBEdit1), Abort);
        dialogs.verify();
    });
}

// The window is opened after these rows are changed, and the masks are then read from the note's
// fields each time the supplier changes.
TEST_F(ParteNotaEntrada, Supplier_CountryAndEntityTypeDecideThePlateAndNumberMasks) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (55, 55, 'Brasil (DDI)')"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ID_PAIS = 55 WHERE ID_ENTIDADE = 11301"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET ID_PAIS = 5860, TIPO_ENTIDADE = 'E' WHERE ID_ENTIDADE = 11302"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET MASCARA_NUMERO_DOCUMENTO = '000-000-0000000'"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        const struct {
            int fornecedor;
            const char* placa;
            const char* numero;
        } casos[] = {{11102, "", ""}, {11101, "LLL 0A00", "000-000-0000000"}};
        // The note starts with supplier 11101, so trying 11102 first makes both passes a real
        // change: the masks are emptied, then put back. The number mask returned is the one
        // written to the parameters above.
        for (const auto& c : casos) {
            entraETroca(d, n, d.DBEdit1, c.fornecedor);
            d.DBEdit1Exit(d.DBEdit1);
            EXPECT_EQ(f(n, "PLACA_VEICULO").editMask(), QString::fromLatin1(c.placa)) << c.fornecedor;
            EXPECT_EQ(f(n, "NOTA_ENTRADA").editMask(), QString::fromLatin1(c.numero)) << c.fornecedor;
            EXPECT_EQ(f(n, "NOTA_ENTRADA").displayFormat(), QString::fromLatin1(c.numero)) << c.fornecedor;
        }
    });
}

TEST_F(ParteNotaEntrada, RuralProperty_OnlyAPartyWithAPropertyShowsThePanelAndItsStateGoesToTheNote) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        EXPECT_FALSE(d.pnPropriedade->isVisibleTo(&d)) << "the salt supplier has no farm";
        // Supplier 11123 has one farm, so the exit must show the panel and enable its search
        // button.
        entraETroca(d, n, d.DBEdit1, 11123);
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_TRUE(d.pnPropriedade->isVisibleTo(&d));
        EXPECT_TRUE(d.b_propriedade->isEnabled());
        guardaImagem(d, QStringLiteral("nota_entrada_propriedade_rural.png"));
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            EXPECT_EQ(p.Query.recordCount(), 1) << "only the breeder's own farm";
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), 11831));
            click(dlg, QStringLiteral("B_OK"));
        });
        ui::performClick(d.b_propriedade);
        runner.verify();
        EXPECT_EQ(t(n, "DESC_PROPRIEDADE_RURAL"), QStringLiteral("Fazenda Boa Esperança"));
        // Leaving the party edit again takes the farm's state.
        f(n, "UF_CLIENTE_FORNECEDOR").setAsString(QStringLiteral("SP"));
        // No enter call and no new code this time: the exit alone has to replace SP with the
        // chosen farm's MS.
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_EQ(t(n, "UF_CLIENTE_FORNECEDOR"), QStringLiteral("MS"));
        // A property of someone else is refused.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE) "
                           "VALUES (11832, 'Sítio Alheio', 11301)"));
        // Property 11832 exists but belongs to entity 11301, so what is refused is the owner, not
        // an unknown number.
        f(n, "ID_PROPRIEDADE_RURAL").setAsInteger(11832);
        dialogs.expect(QStringLiteral("Propriedade Rural não cadastrada para este emitente!")).type(ui::mtWarning);
        EXPECT_THROW(d.DBEdit32Exit(d.DBEdit32), Abort);
        dialogs.verify();
        // Back to a supplier without a farm: the panel goes and the note's property with it.
        f(n, "ID_PROPRIEDADE_RURAL").setAsInteger(11831);
        entraETroca(d, n, d.DBEdit1, 11102);
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_FALSE(d.pnPropriedade->isVisibleTo(&d));
        EXPECT_TRUE(f(n, "ID_PROPRIEDADE_RURAL").isNull());
        EXPECT_TRUE(f(n, "DESC_PROPRIEDADE_RURAL").isNull());
    });
}

TEST_F(ParteNotaEntrada, Captions_StandInFrontOfTheEmptyPartyFieldsOnly) {
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        EXPECT_FALSE(capaNaFrente(d.edtCodTransparente, d.DBEdit1)) << "the note has a supplier";
        entraETroca(d, n, d.DBEdit1, QVariant());
        // The clerk has left the code edit for the discount.
        showActive(d);
        // Calling the exit handler does not move the focus, so it is put on another edit
        // beforehand, as it would be after a real exit. Focus needs an active window, hence
        // showActive first.
        d.DBEdit8->setFocus();
        d.DBEdit1Exit(d.DBEdit1);
        EXPECT_TRUE(capaNaFrente(d.edtCodTransparente, d.DBEdit1));
        // The code was the one emptied, but its exit empties the CNPJ too, so both captions come
        // to the front.
        EXPECT_TRUE(capaNaFrente(d.edtCNPJTransparente, d.DBEdtCNPJPessoa));
        EXPECT_EQ(d.edtCodTransparente->text(), QStringLiteral("Código"));
        EXPECT_EQ(d.edtCNPJTransparente->text(), QStringLiteral("CNPJ"));
        // Clicking into a caption hands the focus to the edit behind it.
        showActive(d);
        d.edtCNPJTransparente->setFocus();
        // The caption passes the focus on at once and steps behind its edit, so the clerk types
        // into the real field.
        EXPECT_EQ(focusedName(), QStringLiteral("DBEdtCNPJPessoa"));
        EXPECT_FALSE(capaNaFrente(d.edtCNPJTransparente, d.DBEdtCNPJPessoa));
    });
}

// Real keystrokes are used because the accounts must go while the code is being typed; no exit
// handler is called by hand here.
TEST_F(ParteNotaEntrada, Typing_AnotherPartyCodeDropsTheCommissionAccounts) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO = 1, VALIDA_COMISSAO_COMPRA = 1 "
                       "WHERE CODIGO_CATEGORIA = 1101"));
    // Both accounts are stored before the window opens, so the note is loaded with them already
    // filled.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_CONTA_CORRENTE_AGENTE = 501, ID_CONTA_CORRENTE_ENTIDADE = 502 "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query& n) {
        n.edit();
        showActive(d);
        // Typed elsewhere, the accounts stay.
        typeInto(d, QStringLiteral("DBEdtCNPJPessoa"), QStringLiteral("1"));
        EXPECT_EQ(f(n, "ID_CONTA_CORRENTE_AGENTE").asInteger(), 501);
        // The accounts survived typing in the CNPJ edit, so their loss is tied to this edit.
        typeInto(d, QStringLiteral("DBEdit1"), QStringLiteral("11102"));
        EXPECT_TRUE(f(n, "ID_CONTA_CORRENTE_AGENTE").isNull());
        EXPECT_TRUE(f(n, "ID_CONTA_CORRENTE_ENTIDADE").isNull());
    });
}

TEST_F(ParteNotaEntrada, Lock_AnItemOrATitleLocksNumberPartySpeciesSeriesAndDates) {
    // SetUp removed the items of both notes, so this single row makes the difference: 110006 must
    // be locked while 110001 stays open.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (119901, 110006, 11005, 1, 10.37, 10.37)"));
    for (const auto& [nota, trava] : {std::pair{110001, false}, std::pair{110006, true}}) {
        altera(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
            for (QWidget* w :
                 {static_cast<QWidget*>(d.DBEdit1), static_cast<QWidget*>(d.DBEdtCNPJPessoa),
                  static_cast<QWidget*>(d.DBEdit2), static_cast<QWidget*>(d.DBEdit3), static_cast<QWidget*>(d.DBEdit25),
                  static_cast<QWidget*>(d.DBDateEdit1), static_cast<QWidget*>(d.dbDataEmissao)})
                EXPECT_EQ(w->isEnabled(), !trava) << nota << " " << w->objectName().toStdString();
            // The date edit is checked for read-only as well as for being disabled, and both have
            // to follow the lock.
            EXPECT_EQ(d.DBDateEdit1->isReadOnly(), trava) << nota;
        });
    }
}

TEST_F(ParteNotaEntrada, AwaitingAnalysis_OnlyItemsConferenceAndTheSendButtonStayUsable) {
    // Status and parameter are written before the window opens, so the form has to come up already
    // locked.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'O' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1"));
    abreLista().ChkAgAnalise->setChecked(true);
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        EXPECT_FALSE(d.pnTopoEsquerdo->isEnabled());
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.tbsTransporte->isEnabled());
        EXPECT_FALSE(d.GroupBox1->isEnabled());
        // The pages for items and conference and the send button must stay enabled while the top
        // panel, saving, transport and GroupBox1 are locked.
        EXPECT_TRUE(d.TabSheetItens->isEnabled());
        EXPECT_TRUE(d.TabSheetConferencia->isEnabled());
        EXPECT_TRUE(d.b_EnviarAnalise->isEnabled());
        // Giving the form back restores what was taken, not more.
        d.HabilitaEdicaoNota(true);
        EXPECT_TRUE(d.tbsTransporte->isEnabled());
        EXPECT_FALSE(d.btnProtocolo->isEnabled()) << "an open note has no protocol";
    });
}

} // namespace
} // namespace zelta::test
