// The referenced-documents tab of the incoming note: the list of every kind
// of reference, the kind and apportionment locked while references exist, a
// whole load referenced through the dialog's own save, freight exclusivity,
// the manual apportionment, the producer note typed by hand with its NF-e key,
// and a reference the XML import could not resolve.
#include "incoming/detail/U_Nota_entrada_Detalhe_Documento_Referenciados_Novo.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/incoming/DetalheAbertoFixture.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/ToolBar.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;
using Dialogo = TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo;

// Fixture for the references tab. The tests drive the real detail window and dialog through their
// public widgets and datasets, then compare what the window lists with what `referencias` reads
// from the table. A test that needs a note without references deletes the seeded rows before
// opening it, because existing rows lock the kind and change the proposed apportionment.
class DocumentosRelacionadosNota : public DetalheAberto {
protected:
    // Runs before each test. The base set-up goes first and the script with the 91046xx notes is
    // loaded after it, on the same `db`.
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"92_notas_entrada_documentos.sql"});
    }
    // Reads the stored rows with a query of its own, so a value that exists in the window's
    // dataset but was never written shows up as a difference. Fields are joined by '|' and rows by
    // ';', with NULL spelled out. Nulls sort last, so outgoing notes come first, then incoming
    // ones, then freight documents: "E|9104602|NULL|NULL|600;C|NULL|NULL|NULL|NULL".
    QString referencias(int nota) {
        return render(db.rows(QStringLiteral("SELECT TIPO, NOTA_ENTRADA_RELACIONADA, NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO, "
                                             "VALOR_RATEIO FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = %1 "
                                             "ORDER BY NOTA_SAIDA_RELACIONADA, NOTA_ENTRADA_RELACIONADA, ID_CTE")
                                  .arg(nota)));
    }
    // Adds a reference: `acao` fills the dialog and presses its buttons; the dialog must be closed by then
    // unless `fica` (a refusal kept it open, the test then leaves it).
    void adiciona(Detalhe& d, const std::function<void(Dialogo&)>& acao, bool fica = false) {
        // The expectations in `acao` run inside the dialog's callback. If the dialog never opened
        // they would be skipped silently, so this flag turns that case into a failure.
        bool mostrou = false;
        // The handler is registered before the button's handler is called, because the dialog
        // opens and is answered within that call.
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            mostrou = true;
            acao(dlg);
            // An accepted save must have closed the dialog, and a refused one must have kept it
            // open. Comparing with `fica` checks both directions.
            EXPECT_EQ(dlg.isVisible(), fica);
            if (dlg.isVisible()) {
                // After a refusal the new row is still being inserted. It is cancelled before the
                // dialog closes, so the list is back in Browse for the check below and the next
                // call starts from a clean row.
                d.q_DocumentosRelacionados.cancel();
                dlg.close();
            }
        });
        d.b_addDocumentosRelacionadosClick(d.b_addDocumentosRelacionados);
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(d.q_DocumentosRelacionados.state(), db::State::Browse);
    }
    static void mostraAba(Detalhe& d) {
        // Clicking the tab is followed by delivery of the queued Qt events, so updates posted by
        // the page change have taken effect before a test looks at widgets or columns.
        clickTab(*d.PageControl1, d.tbsDocumentosRelacionados);
        QCoreApplication::sendPostedEvents();
    }
    static QStringList coluna(db::Query& q, const char* campo) {
        QStringList l;
        // Walks the shared dataset from its first row and does not restore the position, so a test
        // that needs a particular row must locate it afterwards. It takes the display text, which
        // is why amounts are compared as "18437,29" and not as numbers.
        for (q.first(); !q.eof(); q.next()) l << q.fieldByName(campo).displayText();
        return l;
    }
    // An NF-e access key of the rancher's property for note 4817, series 1, issued on `emissao`.
    static QString chaveProdutor(const QDate& emissao, const char* cnpj = "59302714000105", int numero = 4817) {
        // The layout is state, year and month, issuer's CNPJ, model 55 with series 001, the number
        // padded to nine digits, then the emission type and numeric code: 2+4+14+5+9+9 = 43
        // digits. The last nine stay fixed when `numero` changes, so 4818 gives a key that differs
        // in the number and the check digit alone.
        const QString base = QStringLiteral("50") + emissao.toString(QStringLiteral("yyMM")) + QString::fromLatin1(cnpj) +
                             QStringLiteral("55001") + QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) +
                             QStringLiteral("100004817");
        // Modulo 11 check digit: the weights run from 2 to 9 starting at the rightmost digit, then
        // begin again at 2.
        int soma = 0, peso = 2;
        for (int i = base.size() - 1; i >= 0; --i) {
            soma += base.at(i).digitValue() * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        const int resto = soma % 11;
        // Remainders 0 and 1 give digit 0, since 11 minus them would be 11 or 10 and make the key
        // 45 digits long. A remainder of 4 gives 7. The digit is computed for whatever issuer and
        // number are passed, so a key with another issuer is still well formed.
        return base + QString::number(resto < 2 ? 0 : 11 - resto);
    }
};

TEST_F(DocumentosRelacionadosNota, TheListShowsEachKindAndLocksTheKindWhileReferencesExist) {
    altera(9104601, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "TIPO"), (QStringList{QStringLiteral("Saída"), QStringLiteral("Saída")}));
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "NUMERO_DOCUMENTO"), (QStringList{QStringLiteral("48211"), QStringLiteral("48212")}));
        // The transhipped part is stored under its master load.
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "SEQUENCIAL_ROMANEIO"),
                  (QStringList{QStringLiteral("9104501"), QStringLiteral("9104501")}));
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "VALOR_TOTAL"), (QStringList{QStringLiteral("18437,29"), QStringLiteral("7912,64")}));
        // This note already has two references, so its kind can't change. They are outgoing notes,
        // and for that kind neither the manual apportionment box nor its column is shown.
        EXPECT_FALSE(d.dbcomboTipo->isEnabled());
        EXPECT_FALSE(d.checkRateioManual->isVisible());
        EXPECT_FALSE(d.grdDocumentosRelacionados->columnByField(QStringLiteral("VALOR_RATEIO"))->visible());
        // The company does not close freight at billing: no freight column.
        EXPECT_FALSE(d.grdDocumentosRelacionados->columnByField(QStringLiteral("VALOR_FRETE"))->visible());
        guardaImagem(d, QStringLiteral("nota_entrada_documentos_relacionados.png"));
    });
    // The freight of the purchase orders the referenced note delivered, each order once.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, FRETE) "
                           "SELECT 2026, 9104, 10, 9104301, 187.45 FROM DUAL UNION ALL SELECT 2026, 9105, 10, 9104301, 62.18 FROM DUAL "
                           "UNION ALL SELECT 2026, 9106, 10, 9104301, 40.00 FROM DUAL"));
    // Orders 9104 and 9105 belong to note 9104602, the one referenced by 9104603. Order 9106
    // belongs to another note and is there to be left out.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) "
                           "SELECT 9104602, 2026, 9104 FROM DUAL UNION ALL SELECT 9104602, 2026, 9105 FROM DUAL "
                           "UNION ALL SELECT 9104601, 2026, 9106 FROM DUAL"));
    altera(9104603, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "TIPO"), (QStringList{QStringLiteral("Entrada"), QStringLiteral("CT-e")}));
        // 187,45 + 62,18 = 249,63. Had order 9106 been counted too, the column would read 289,63.
        // The first row is the incoming note.
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "VALOR_FRETE").value(0), QStringLiteral("249,63"));
        // The freight document shows 0,00 here although its stored apportionment is NULL, as
        // `referencias` shows in the tests below.
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "VALOR_RATEIO"), (QStringList{QStringLiteral("600,00"), QStringLiteral("0,00")}));
        EXPECT_TRUE(d.grdDocumentosRelacionados->columnByField(QStringLiteral("VALOR_RATEIO"))->visible());
        // With references present the box is locked, just like the kind: switching it now would
        // leave rows apportioned under the other rule.
        EXPECT_FALSE(d.checkRateioManual->isEnabled());
    });
    altera(9104604, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        // An assertion rather than an expectation, because the field reads that follow need a
        // current row.
        ASSERT_EQ(d.q_DocumentosRelacionados.rowCount(), 1);
        EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("TIPO").asString(), QStringLiteral("Nota Fiscal Produtor"));
        EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("CLIENTE_FORNECEDOR").asString(), QStringLiteral("João Batista Figueiredo"));
        EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("DESC_PROPRIEDADE_RURAL").asString(),
                  QStringLiteral("Fazenda Boa Vista - Camapuã"));
    });
    altera(9104605, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "TIPO"), QStringList{QStringLiteral("CT-e")});
        EXPECT_EQ(coluna(d.q_DocumentosRelacionados, "NUMERO_DOCUMENTO"), QStringList{QStringLiteral("8801")});
    });
    // Without references the kind may change; a kind other than "NE" leaves no manual apportionment.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9104603"));
    altera(9104603, [&](Detalhe& d, db::Query& n) {
        mostraAba(d);
        EXPECT_TRUE(d.dbcomboTipo->isEnabled());
        EXPECT_TRUE(d.checkRateioManual->isVisible());
        // The note's fields can be set only while it is in edit, and the window may already have
        // put it there.
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("TIPO_DOCUMENTOS_RELACIONADOS").setValue(QStringLiteral("NS"));
        // Setting the field from code does not run the combo's close-up handler, so it is called
        // here. That handler hides the box and also resets the note's flag; a hidden box left at 1
        // would go on demanding apportionments.
        d.dbcomboTipoCloseUp(d.dbcomboTipo);
        EXPECT_FALSE(d.checkRateioManual->isVisible());
        EXPECT_EQ(n.fieldByName("RATEIO_MANUAL").asInteger(), 0);
    });
}

TEST_F(DocumentosRelacionadosNota, AClosedNoteKeepsItsReferences) {
    // The references are removed first, since they alone would lock the kind and the manual box.
    // What is disabled below is then due to the closed status.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9104603"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 9104603"));
    // Closed notes are switched on in the list before the note is opened, as it has just become
    // one of them.
    abreLista().CkbFechadas->setChecked(true);
    altera(9104603, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        for (QWidget* w : std::initializer_list<QWidget*>{d.b_addDocumentosRelacionados, d.B_modificaRef, d.b_delDocumentosRelacionados,
                                                          d.dbcomboTipo, d.checkRateioManual})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The pop-up's items press the disabled buttons: nothing opens.
        d.AdicionaDocumento1->trigger();
        EXPECT_EQ(d.q_DocumentosRelacionados.rowCount(), 0);
    });
}

TEST_F(DocumentosRelacionadosNota, AWholeLoadIsReferencedByTheDialogsOwnSave) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9104601"));
    altera(9104601, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        EXPECT_TRUE(d.dbcomboTipo->isEnabled());
        adiciona(d, [&](Dialogo& dlg) {
            EXPECT_EQ(dlg.pc_Notas->activePage(), dlg.ts_nota_saida);
            // A load number with no document number asks the save to take the load's notes
            // together, instead of one chosen note.
            d.q_DocumentosRelacionados.fieldByName("SEQUENCIAL_ROMANEIO").setValue(9104501);
            dlg.B_GravaClick(dlg.B_Grava);
        });
        // Both notes, the transhipped one under the master load, the cancelled one left out; nothing half-posted.
        EXPECT_EQ(referencias(9104601), QStringLiteral("S|NULL|9104511|9104501|NULL;S|NULL|9104512|9104501|NULL"));
        EXPECT_EQ(d.q_DocumentosRelacionados.rowCount(), 2);
        // The rows just saved lock the kind again without the window being reopened.
        EXPECT_FALSE(d.dbcomboTipo->isEnabled());
        // Nothing is left to take: the load is refused and nothing is written.
        adiciona(
            d,
            [&](Dialogo& dlg) {
                d.q_DocumentosRelacionados.fieldByName("SEQUENCIAL_ROMANEIO").setValue(9104501);
                // The message is announced before the save that raises it, and `dialogs` answers
                // it in place of the user. The save then throws Abort, which reaches the test
                // because the handler is called directly.
                dialogs.expect(QStringLiteral("Não existem notas disponíveis para o romaneio informado!")).type(ui::mtInformation);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
            },
            true);
        EXPECT_EQ(d.q_DocumentosRelacionados.rowCount(), 2);
        // The other load's note is referenced by CT-e 7702, a freight document: refused here by number too.
        adiciona(
            d,
            [&](Dialogo& dlg) {
                d.q_DocumentosRelacionados.fieldByName("SEQUENCIAL_ROMANEIO").setValue(9104503);
                dialogs.expect(QStringLiteral("Não existem notas disponíveis para o romaneio informado!")).type(ui::mtInformation);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
                // With a document number filled in, the save checks that single note instead of
                // the load. The id assigned below stands for the choice made in the lookup. The
                // refusal differs from the one for the load: it names the freight document that
                // already holds the note.
                d.q_DocumentosRelacionados.fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("48190"));
                dlg.edt_numero_nota_ns->setText(QStringLiteral("48190"));
                dlg.nota_saida_relacionada = 9104514;
                dialogs.expect(QStringLiteral("Não é permitido referenciar esta nota de saída neste documento de frete pois ela está "
                                              "sendo referenciada no documento CTe-7702-1 do dia ") +
                               QDate::currentDate().addDays(-8).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("!"))
                    .type(ui::mtInformation);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
            },
            true);
    });
    // Read again after the window is closed: the three refusals added nothing to the two rows of
    // the first save.
    EXPECT_EQ(referencias(9104601), QStringLiteral("S|NULL|9104511|9104501|NULL;S|NULL|9104512|9104501|NULL"));
    // A note of another category is no freight document: it may reference that note.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9104605"));
    // The seeded freight reference was deleted above, so the kind can be set to outgoing notes
    // without leaving a row of another kind behind.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'NS' WHERE SEQUENCIAL_NOTA_ENTRADA = 9104605"));
    altera(9104605, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        adiciona(d, [&](Dialogo& dlg) {
            d.q_DocumentosRelacionados.fieldByName("SEQUENCIAL_ROMANEIO").setValue(9104503);
            dlg.B_GravaClick(dlg.B_Grava);
        });
    });
    EXPECT_EQ(referencias(9104605), QStringLiteral("S|NULL|9104514|9104503|NULL"));
}

TEST_F(DocumentosRelacionadosNota, TheManualApportionmentProposesWhatIsLeftAndStopsAtTheTotal) {
    altera(9104603, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        // 1.000,00 with 600,00 apportioned: a new reference starts at 400,00; one cent more is refused.
        adiciona(d, [&](Dialogo& dlg) {
            EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("VALOR_RATEIO").asMoney(), core::Money::fromInt(400));
            // isHidden looks at the widget's own flag, while isVisible would also depend on its
            // parents being shown.
            EXPECT_FALSE(dlg.edt_valor_rateio->isHidden());
            dlg.nota_entrada_relacionada = 9104605;
            d.q_DocumentosRelacionados.fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("7750"));
            // 600,00 + 400,01 = 1000,01, one cent over the note. The dialog stays open after the
            // refusal, so the corrected amount further down is saved from the same pending row.
            d.q_DocumentosRelacionados.fieldByName("VALOR_RATEIO").setAsMoney(core::Money::parse(QStringLiteral("400.01")));
            dialogs.expect(QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 1000,01 ultrapassou "
                                          "o valor da nota Fiscal R$ 1000! Por Favor Verifique!"))
                .type(ui::mtError);
            EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
            // Reaching the total exactly is accepted.
            d.q_DocumentosRelacionados.fieldByName("VALOR_RATEIO").setAsMoney(core::Money::fromInt(400));
            dlg.B_GravaClick(dlg.B_Grava);
        });
        // Fully apportioned, the next reference starts at 0, which is refused.
        adiciona(
            d,
            [&](Dialogo& dlg) {
                // 1000 - 600 - 400 = 0. A zero proposal is not taken as a value: with manual
                // apportionment on, the save demands one.
                EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("VALOR_RATEIO").asMoney(), core::Money());
                dlg.nota_entrada_relacionada = 9104601;
                d.q_DocumentosRelacionados.fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("7731"));
                dialogs.expect(QStringLiteral("Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos "
                                              "referenciados é obrigatório preencher o Valor de Rateio!"))
                    .type(ui::mtError);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
            },
            true);
        // The incoming note already referenced is refused ("Documento já relacionado!").
        adiciona(
            d,
            [&](Dialogo& dlg) {
                // Note 9104605 was referenced by the first dialog of this test. The new row's
                // apportionment is still zero, yet the duplicate message is the one expected, so
                // that check comes before the demand for an amount.
                dlg.nota_entrada_relacionada = 9104605;
                d.q_DocumentosRelacionados.fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("7750"));
                dialogs.expect(QStringLiteral("Documento já relacionado!")).type(ui::mtInformation);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
            },
            true);
    });
    // The exact-total save is the one row added: 600 + 400 = 1000. The two later attempts left no
    // trace.
    EXPECT_EQ(referencias(9104603),
              QStringLiteral("E|9104602|NULL|NULL|600;E|9104605|NULL|NULL|400;C|NULL|NULL|NULL|NULL"));
}

TEST_F(DocumentosRelacionadosNota, AReferenceIsChangedThroughTheDialogAfterTheNoteIsSaved) {
    altera(9104603, [&](Detalhe& d, db::Query& n) {
        mostraAba(d);
        // The change button acts on the current row, so the test must stand on the incoming-note
        // reference and not on the freight document.
        ASSERT_TRUE(d.q_DocumentosRelacionados.locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9104904));
        // An unsaved change is made to the note on purpose, to show that opening the dialog stores
        // it first.
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("OBSERVACOES").setValue(QStringLiteral("Rateio revisto"));
        bool mostrou = false;
        runner.expectForm<Dialogo>([&](Dialogo& dlg) {
            mostrou = true;
            EXPECT_EQ(dlg.pc_Notas->activePage(), dlg.ts_nota_entrada);
            d.q_DocumentosRelacionados.fieldByName("VALOR_RATEIO").setAsMoney(core::Money::parse(QStringLiteral("550.37")));
            dlg.B_GravaClick(dlg.B_Grava);
            EXPECT_FALSE(dlg.isVisible());
        });
        d.B_modificaRefClick(d.B_modificaRef);
        EXPECT_TRUE(mostrou);
        // Although the note was saved on the way, it must be in edit again once the dialog
        // returns, so the clerk can carry on.
        EXPECT_EQ(n.state(), db::State::Edit);
    });
    // The note was saved before the dialog opened; the reference keeps its note.
    EXPECT_EQ(db.value(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9104603")).toString(),
              QStringLiteral("Rateio revisto"));
    EXPECT_EQ(referencias(9104603), QStringLiteral("E|9104602|NULL|NULL|550.37;C|NULL|NULL|NULL|NULL"));
}

TEST_F(DocumentosRelacionadosNota, ATypedProducerNfeIsCheckedAgainstThePropertysCnpjBeforeItsKey) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9104604"));
    // The date is taken once and reused for the key's year and month, the typed field and the
    // final comparison, so the three agree even if the test runs across midnight.
    const QDate emissao = QDate::currentDate().addDays(-2);
    altera(9104604, [&](Detalhe& d, db::Query&) {
        mostraAba(d);
        adiciona(
            d,
            [&](Dialogo& dlg) {
                // One dialog and one pending row go through six refusals before the save that
                // succeeds. Each step corrects what the previous message complained about, so the
                // order of the steps follows the order of the save's checks.
                db::Query& q = d.q_DocumentosRelacionados;
                // The rancher and his property come from the note.
                EXPECT_EQ(q.fieldByName("CODIGO_ENTIDADE").asInteger(), 9104701);
                EXPECT_EQ(q.fieldByName("NP_ID_PROPRIEDADE_RURAL").asInteger(), 9104711);
                EXPECT_EQ(q.fieldByName("ESPECIE").asString(), QStringLiteral("NFP"));
                EXPECT_EQ(dlg.pc_Notas->activePage(), dlg.TabNP);
                q.fieldByName("NUMERO_DOCUMENTO").setValue(QStringLiteral("4817"));
                // Each missing datum has its message, in order.
                dialogs.expect(QStringLiteral("A Série deve ser informada ! ")).type(ui::mtInformation);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
                q.fieldByName("SERIE").setValue(QStringLiteral("1"));
                q.fieldByName("NP_MODELO_DOCUMENTO_FISCAL").setValue(5);
                // Called by hand because setting the field does not close the combo. The row began
                // as NFP; with model 5 chosen the species is NFe, which makes the access key
                // mandatory.
                dlg.cbModeloDocumentoCloseUp(dlg.cbModeloDocumento);
                q.fieldByName("DATA_EMISSAO").setValue(QDateTime(emissao, QTime()));
                dlg.dtEmissaoNP->setDate(emissao);
                dialogs.expect(QStringLiteral("A chave de acesso deve ser informada quando espécie for NFe! ")).type(ui::mtInformation);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
                // Another issuer in the key: the CNPJ message, before the key's own check.
                q.fieldByName("CHAVE_ACESSO").setValue(chaveProdutor(emissao, "48291736000192"));
                dialogs.expect(QStringLiteral("O CNPJ 48291736000192 informado na chave de acesso diverge do CNPJ cadastrado na "
                                              "Propriedade rural ou Entidade 59302714000105 !"))
                    .type(ui::mtError);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
                // The right issuer with a wrong check digit, then another number: the key check's own messages.
                QString chave = chaveProdutor(emissao);
                // Position 43 is the last of the 44 digits, the check digit. Adding one modulo 10
                // always changes it and keeps it a single digit: 9 becomes 0.
                chave[43] = QChar(u'0' + (chave.at(43).digitValue() + 1) % 10);
                q.fieldByName("CHAVE_ACESSO").setValue(chave);
                dialogs.expect(QStringLiteral("Chave de Acesso Inválida!\r\n")).type(ui::mtError);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
                // The check digit is right for 4818, so the key passes that test and fails on the
                // comparison with the typed number 4817.
                q.fieldByName("CHAVE_ACESSO").setValue(chaveProdutor(emissao, "59302714000105", 4818));
                dialogs.expect(QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n   Número inválido\r\n"
                                              "Por Favor Corrija a Informação e Tente Novamente!"))
                    .type(ui::mtError);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
                // A property of another rancher is refused and cleared.
                q.fieldByName("CHAVE_ACESSO").setValue(chaveProdutor(emissao));
                // The key is now correct and the property is the one wrong datum. The refusal
                // empties the field, so the property has to be set again before the last save.
                q.fieldByName("NP_ID_PROPRIEDADE_RURAL").setValue(8651);
                dialogs.expect(QStringLiteral("Propriedade Rural inválida para o Pecuarista informado ! ")).type(ui::mtInformation);
                EXPECT_THROW(dlg.B_GravaClick(dlg.B_Grava), Abort);
                EXPECT_TRUE(q.fieldByName("NP_ID_PROPRIEDADE_RURAL").isNull());
                q.fieldByName("NP_ID_PROPRIEDADE_RURAL").setValue(9104711);
                dlg.B_GravaClick(dlg.B_Grava);
            },
            false);
        ASSERT_EQ(d.q_DocumentosRelacionados.rowCount(), 1);
        EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("TIPO").asString(), QStringLiteral("Nota Fiscal Produtor"));
        EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("CLIENTE_FORNECEDOR").asString(), QStringLiteral("João Batista Figueiredo"));
    });
    // The dialog's general fields for number, series, species and date end up in the NP_ columns
    // of the row, and the date is compared by day only.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT TIPO, NP_MODELO_DOCUMENTO_FISCAL, NP_ESPECIE, NP_NUMERO_NOTA_FISCAL_PRODUTOR, "
                                            "NP_SERIE, NP_ID_PROPRIEDADE_RURAL, NP_ID_ENTIDADE, NP_CHAVE_ACESSO, "
                                            "TO_CHAR(NP_DATA_EMISSAO, 'DD/MM/YYYY') FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = 9104604"))),
              QStringLiteral("P|5|NFe|4817|1|9104711|9104701|") + chaveProdutor(emissao) + QStringLiteral("|") +
                  emissao.toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(DocumentosRelacionadosNota, AnInconsistencyIsDeletedButNotChangedWhileTheNoteIsEdited) {
    // A row of type 'I' carries just the model, number and series, with no id of a related note.
    // The list builds its "NFP não encontrada" text from the model.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
                           "MODELO, NUMERO_DOCUMENTO, SERIE) VALUES (9104993, 9104605, 'I', 'NFP', 4903, '2')"));
    altera(9104605, [&](Detalhe& d, db::Query& n) {
        mostraAba(d);
        ASSERT_TRUE(d.q_DocumentosRelacionados.locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9104993));
        EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("TIPO").asString(), QStringLiteral("Inconsistência"));
        EXPECT_EQ(d.q_DocumentosRelacionados.fieldByName("DESCRICAO_FORNECEDOR").asString(), QStringLiteral("NFP não encontrada"));
        if (n.state() == db::State::Browse) n.edit();
        dialogs.expect(QStringLiteral("Operação Não Permitida! Não é possível alterar este registro pois não foi encontrado no sistema "
                                      "após a importação!Por favor, exclua e lance-o novamente!"))
            .type(ui::mtWarning);
        d.B_modificaRefClick(d.B_modificaRef);
        // Verified at once, so the warning is known to have been shown before the deletion
        // question is queued.
        dialogs.verify();
        // Answering no must keep both rows, the freight document and the inconsistency.
        dialogs.expect(QStringLiteral("Confirma exclusão do registro?"), ui::mrNo);
        d.b_delDocumentosRelacionadosClick(d.b_delDocumentosRelacionados);
        EXPECT_EQ(d.q_DocumentosRelacionados.rowCount(), 2);
        // Deletion works on the current row, so it is located again before the question is
        // answered with yes.
        ASSERT_TRUE(d.q_DocumentosRelacionados.locate(QStringLiteral("ID_NOTA_ENTRADA_DOCUMENTOS"), 9104993));
        dialogs.expect(QStringLiteral("Confirma exclusão do registro?"), ui::mrYes);
        d.b_delDocumentosRelacionadosClick(d.b_delDocumentosRelacionados);
        EXPECT_EQ(d.q_DocumentosRelacionados.rowCount(), 1);
    });
    // Counted in the table after the window has closed: the deletion was stored, and one reference
    // of the note remains.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = 9104605")).toInt(),
              1);
}

} // namespace
} // namespace zelta::test
