// The incoming-invoice list: its gate, search bar, situation boxes, the
// defaults of a new note, deletion and the header's update statements.
#include "tests/incoming/NotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/Colors.h"

#include <QLabel>
#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace zelta::test {
namespace {

// Reads from whatever row the list's query stands on, so inside the new-note callback it returns
// the defaults of the record still being inserted.
QString campo(TF_Nota_Entrada_Novo& j, const char* nome) { return j.Q_Nota_Entrada.fieldByName(nome).asString(); }

// Field indexes as the cases below use them: 0 document number, 1 access key, 2 supplier code, 3
// issuer CNPJ, 4 supplier name. It returns void because ASSERT_TRUE needs that; a failed click
// leaves only this helper, and the calling test goes on.
void pesquisa(TF_Nota_Entrada_Novo& j, int campo, const QString& operador, const QString& valor) {
    j.ComboCampo->setCurrentIndex(campo);
    j.ComboOperador->setCurrentText(operador);
    j.Word_Search->setText(valor);
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
}

// --- Gate and opening ---------------------------------------------------------------

TEST_F(NotaEntradaTest, Gate_OffSaysSoInTheWindowOnAnyOtherValueOpens) {
    carregaNotasDemo();
    // The setting is written before the list opens, since the gate is judged on opening. Here 0
    // shuts it; the second half uses 2 rather than 1 to show that it isn't a plain yes/no flag.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0"));
    // The refusal is said in the window, which stays open with only its way out working: no box.
    TF_Nota_Entrada_Novo& fechada = abreLista();
    EXPECT_FALSE(fechada.vAtivaCadNotaEntrada);
    EXPECT_EQ(fechada.detalhe(), nullptr);
    EXPECT_FALSE(fechada.Q_Nota_Entrada.active());
    // Pending events run first, so a close queued during opening would show up in the visibility
    // check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fechada.isVisible());
    const auto* motivo = fechada.findChild<QLabel*>(QStringLiteral("Label_Desativada"));
    ASSERT_NE(motivo, nullptr);
    EXPECT_EQ(motivo->text(),
              QStringLiteral("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
                             "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" "));
    // The expected value is worked out per widget: true for B_Sair, false for the rest of the
    // toolbar. A button added to the bar later is covered without touching the test.
    for (QWidget* w : fechada.ToolBar1->widgets())
        EXPECT_EQ(w->isEnabled(), w == fechada.B_Sair) << w->objectName().toStdString();
    // isVisibleTo asks about the widget's own state relative to the form, so the answer doesn't
    // depend on the form being on screen.
    EXPECT_FALSE(fechada.Combo_Empresa->isVisibleTo(&fechada));
    EXPECT_TRUE(motivo->isVisibleTo(&fechada));
    dialogs.verify();
    // The refused window is released before the setting changes, and the reference isn't used
    // again; the second half needs a window opened under the new value.
    fechada.free();

    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 2"));
    TF_Nota_Entrada_Novo& aberta = abreLista();
    EXPECT_TRUE(aberta.vAtivaCadNotaEntrada);
    EXPECT_NE(aberta.detalhe(), nullptr);
    EXPECT_TRUE(aberta.Q_Nota_Entrada.active());
}

TEST_F(NotaEntradaTest, Opening_SixtyDayPeriodBoxesFromTheServerAndTheOpenDivergentAndWarnedNotes) {
    carregaNotasDemo();
    TF_Nota_Entrada_Novo& j = abreLista();
    EXPECT_EQ(j.caption(), QStringLiteral("Notas Entrada"));
    EXPECT_EQ(j.DataInicialEd->date(), DataHoraServidor().date().addDays(-60));
    EXPECT_EQ(j.DataFinalEd->date(), DataHoraServidor().date());
    EXPECT_EQ(j.CkbAbertas->text(), QStringLiteral("Abertas"));
    EXPECT_EQ(j.CkbDivergentes->text(), QStringLiteral("Divergentes"));
    EXPECT_EQ(j.CkbFechadas->text(), QStringLiteral("Fechadas"));
    EXPECT_EQ(ui::fontColor(j.CkbDivergentes), ui::colors::clRed);
    EXPECT_TRUE(j.ChkAgAnalise->isHidden());   // no divergence console for company 10
    EXPECT_EQ(j.Combo_Empresa->keyValue().toInt(), 10);
    // QStringList equality is ordered, so this fixes the sequence of the rows as well as which
    // notes appear.
    EXPECT_EQ(notasListadas(j), (QStringList{QStringLiteral("7"), QStringLiteral("48215"), QStringLiteral("9930"),
                                             QStringLiteral("1277")}));
    // The session's supplies flag is on while the list is open.
    EXPECT_EQ(db.session().packageState.value(QStringLiteral("ZELTA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO")).toInt(), 1);
    // The rows take the colour of their situation's box.
    ASSERT_TRUE(vaiPara(j, 110002));
    // The draw handler is called directly with a hand-made cell, so the colour is tested without a
    // paint. The row is the current one and may come back selected; in that case its text colour
    // isn't checked.
    ui::GridCell celula;
    celula.row = j.Q_Nota_Entrada.currentRow();
    j.view_NotasEntradaCustomDrawCell(celula);
    EXPECT_TRUE(celula.selected || celula.textColor == ui::colors::clRed);

    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    // QImage::save doesn't create directories, so the folder has to exist before the picture is
    // written.
    QDir().mkpath(pasta);
    showActive(j);
    EXPECT_TRUE(j.grab().toImage().save(pasta + QStringLiteral("/TF_Nota_Entrada_Novo_demo.png")));
}

TEST_F(NotaEntradaTest, Boxes_EachTickedSituationAndThePeriodDecideTheList) {
    carregaNotasDemo();
    TF_Nota_Entrada_Novo& j = abreLista();
    // The three situations listed on opening are unticked, leaving closed and cancelled; the
    // result shares no note with the opening list.
    for (QCheckBox* c : {j.CkbAbertas, j.CkbAdvertencia, j.CkbDivergentes}) c->setChecked(false);
    j.CkbFechadas->setChecked(true);
    j.CkbCanceladas->setChecked(true);
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    EXPECT_EQ(notasListadas(j), (QStringList{QStringLiteral("3318"), QStringLiteral("48102")}));
    // Moving the start from 60 to 25 days back drops 48102 and keeps 3318, so the period narrows
    // the list together with the boxes.
    j.DataInicialEd->setDate(DataHoraServidor().date().addDays(-25));
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    EXPECT_EQ(notasListadas(j), (QStringList{QStringLiteral("3318")}));
}

// --- Search bar -------------------------------------------------------------------

TEST_F(NotaEntradaTest, Search_ValuesAreBoundNeverSpliced) {
    carregaNotasDemo();
    // The doubled quote is SQL escaping; the stored name is Salinas D'Ávila Ltda. The rename comes
    // before the list opens, and the first case then searches for the part holding the quote.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'Salinas D''Ávila Ltda' WHERE CODIGO_FORNECEDOR = 11101"));
    TF_Nota_Entrada_Novo& j = abreLista();
    // One row per search: nome only labels a failure, notas is the exact ordered result. The
    // "greater" case also shows a numeric comparison: above 9000 it expects 48215, which as text
    // would sort before "9000". The hostile name would match every row if it were spliced into the
    // statement, so it expects none.
    struct Caso {
        const char* nome;
        int campo;
        const char* operador;
        QString valor;
        QStringList notas;
    } casos[] = {
        {"name with a quote", 4, "Contendo", QStringLiteral("D'Ávila"), {QStringLiteral("48215")}},
        {"hostile name", 4, "=", QStringLiteral("x' OR '1'='1"), {}},
        {"number contains", 0, "Contendo", QStringLiteral("9"), {QStringLiteral("9930")}},
        {"number equals", 0, "=", QStringLiteral("1277"), {QStringLiteral("1277")}},
        {"number greater", 0, ">", QStringLiteral("9000"), {QStringLiteral("48215"), QStringLiteral("9930")}},
        {"supplier code", 2, "=", QStringLiteral("11102"), {QStringLiteral("9930")}},
        {"issuer CNPJ typed with its mask", 3, "=", QStringLiteral("04.592.731/0001-24"), {QStringLiteral("9930")}},
        {"name starts", 4, "Iniciado", QStringLiteral("Madeireira"), {QStringLiteral("1277")}},
    };
    // All cases share one window, so each search must fully replace the previous condition; a
    // leftover one would shrink the next result.
    for (const Caso& c : casos) {
        pesquisa(j, c.campo, QString::fromLatin1(c.operador), c.valor);
        EXPECT_EQ(notasListadas(j), c.notas) << c.nome;
        // The statement text is checked after the search has run. For the value "9" this means
        // that no digit 9 may appear anywhere in the SQL.
        EXPECT_FALSE(j.Q_Nota_Entrada.sql().text().contains(c.valor)) << c.nome;
    }
}

TEST_F(NotaEntradaTest, Search_NonNumericDocumentIsRefusedAndTheListLeftClosed) {
    carregaNotasDemo();
    TF_Nota_Entrada_Novo& j = abreLista();
    // Expected dialogs are queued before the click, because the message comes up while the click
    // is being handled.
    dialogs.expect(QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"Documento\"."));
    pesquisa(j, 0, QStringLiteral("="), QStringLiteral("12A"));
    dialogs.verify();
    // After a refusal the query is closed, so the rows of the previous search can't be taken for
    // the answer to this one.
    EXPECT_FALSE(j.Q_Nota_Entrada.active());
}

TEST_F(NotaEntradaTest, Search_AKeyFindsTheNoteWhateverItsDateAndSituation) {
    carregaNotasDemo();
    // The key is read from the demo data instead of being repeated here, so the test follows the
    // data if it changes.
    const QString chave = db.value(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA "
                                                  "WHERE SEQUENCIAL_NOTA_ENTRADA = 110005")).toString();
    TF_Nota_Entrada_Novo& j = abreLista();
    j.ComboCampo->setCurrentIndex(1);
    // Separators are put after the second and sixth characters: ABCDEFGHIJ would become
    // AB-CDEF.GHIJ. The note is found only if the search drops them before comparing.
    j.Word_Search->setText(chave.left(2) + u'-' + chave.mid(2, 4) + u'.' + chave.mid(6));
    // The boxes and the period no longer count while a key is typed.
    EXPECT_FALSE(j.CkbCanceladas->isEnabled());
    EXPECT_FALSE(j.DataInicialEd->isEnabled());
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    // 48102 is absent from the list on opening, so finding it here shows that the default boxes
    // were really set aside.
    EXPECT_EQ(notasListadas(j), QStringList{QStringLiteral("48102")});
}

TEST_F(NotaEntradaTest, Search_AllCompaniesOnTheNotesTabButNotOnTheImportTab) {
    carregaNotasDemo();
    // One of the four notes shown on opening goes to company 12, so the list for company 10 starts
    // with three and reaches four only when all companies are asked for.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_EMPRESA = 12 WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    TF_Nota_Entrada_Novo& j = abreLista();
    EXPECT_EQ(notasListadas(j).size(), 3);
    // Key 0 stands for all companies in this box.
    j.Combo_Empresa->setKeyValue(0);
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    EXPECT_EQ(notasListadas(j).size(), 4);
    // The same button serves both tabs. On the import tab a company is required, so the search is
    // refused and the box returns to company 10.
    j.pgPrincipal->setActivePage(j.tbsImportacaoXML);
    dialogs.expect(QStringLiteral("Empresa não foi selecionada.")).type(ui::mtInformation);
    ASSERT_TRUE(click(j, QStringLiteral("btnLocaliza")));
    dialogs.verify();
    EXPECT_EQ(j.Combo_Empresa->keyValue().toInt(), 10);
}

// --- New, change, delete ----------------------------------------------------------------

struct CasoSerie {
    int pais;
    QString serie;
};

TEST_F(NotaEntradaTest, New_DefaultsOfTheHeaderAndSeriesAOnlyForCountry598) {
    carregaNotasDemo();
    for (const CasoSerie& caso : {CasoSerie{1058, QString()}, CasoSerie{598, QStringLiteral("A")}}) {
        // Without a WHERE, every row of PAIS takes the code, so it doesn't matter which row the
        // company refers to. It must happen before the list opens.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.PAIS SET CODIGO_PAIS = :P"), {db::Param{QStringLiteral("P"), caso.pais}});
        TF_Nota_Entrada_Novo& j = abreLista();
        bool mostrou = false;
        // The callback runs while the detail form is up, inside the click on B_Novo, when the new
        // record holds its defaults but hasn't been saved. It works on the locals by reference,
        // which is fine as they outlive the click.
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            mostrou = true;
            EXPECT_EQ(d.caption(), QStringLiteral("Detalhes Nota Entrada"));
            EXPECT_EQ(campo(j, "SERIE"), caso.serie) << caso.pais;
            const struct {
                const char* nome;
                QString valor;
            } esperados[] = {{"TIPO_FRETE", QStringLiteral("C")},       {"CODIGO_EMPRESA", QStringLiteral("10")},
                             {"SITUACAO", QStringLiteral("A")},        {"DESCRICAO_SITUACAO", QStringLiteral("ABERTA")},
                             {"ORIGEM", QStringLiteral("M")},          {"CONFERIDA", QStringLiteral("N")},
                             {"CODIGO_INDICE", QStringLiteral("1")},   {"IMPORTADA", QStringLiteral("0")},
                             {"TIPO_DOCUMENTOS_RELACIONADOS", QStringLiteral("NE")},
                             {"VALOR_TOTAL", QStringLiteral("0")},     {"RATEIO_MANUAL", QStringLiteral("0")}};
            for (const auto& e : esperados) EXPECT_EQ(campo(j, e.nome), e.valor) << e.nome;
            // Only the date part is compared; the time of day would differ between the two
            // readings.
            EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("DATA_ENTRADA").asDateTime().date(),
                      DataHoraServidor().date());
            // The note's number is already assigned at insertion, before any save.
            EXPECT_GE(j.Q_Nota_Entrada.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 1000);
            EXPECT_FALSE(j.Q_Nota_Entrada.fieldByName("SENHA").isNull());
            EXPECT_EQ(d.Label1->text(), QStringLiteral("Fornecedor"));
            EXPECT_TRUE(d.DBEdit5->isEnabled());
            EXPECT_TRUE(d.DBEdit28->isEnabled());
            // The insert is cancelled before the form closes, so no record is left pending and
            // nothing from this pass is stored for the next one.
            j.Q_Nota_Entrada.cancel();
            d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
        // Without this flag the checks inside the callback could be skipped unnoticed if the form
        // never opened.
        EXPECT_TRUE(mostrou);
        runner.verify();
        // The next country needs a list opened afresh, so this one is released at the end of each
        // pass.
        j.free();
    }
}

TEST_F(NotaEntradaTest, New_RefusedWhileTheComboShowsAllCompanies) {
    carregaNotasDemo();
    TF_Nota_Entrada_Novo& j = abreLista();
    j.Combo_Empresa->setKeyValue(0);
    dialogs.expect(QStringLiteral("Empresa não foi selecionada.")).type(ui::mtInformation);
    ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
    dialogs.verify();
    // The refusal has to come before the detail form is created, not after it has been shown.
    EXPECT_TRUE(runner.shown().isEmpty());
    EXPECT_EQ(j.Combo_Empresa->keyValue().toInt(), 10);
}

TEST_F(NotaEntradaTest, Delete_RefusedWithDeliveredPurchaseOrdersAllowedWithout) {
    carregaNotasDemo();
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(vaiPara(j, 110002));
    // Two dialogs in order: the user confirms first, and only then does the purchase-order check
    // refuse. The count below proves the row survived.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    dialogs.expect(QStringLiteral("NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE "
                                  "COMPRA ANTES DE EXCLUIR A NOTA"))
        .type(ui::mtError);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    dialogs.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110002")).toInt(), 1);

    // With its items gone, note 110003 meets no refusal: the confirmation is the only dialog
    // expected, and an error message would be one too many.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    ASSERT_TRUE(vaiPara(j, 110003));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    dialogs.verify();
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110003")).toInt(), 0);
}

TEST_F(NotaEntradaTest, Update_ZeroCustomerStoredAsNullZeroSupplierKeptOnModify) {
    carregaNotasDemo();
    TF_Nota_Entrada_Novo& j = abreLista();
    // Keys are left out: the electronic-key check has its own tests.
    j.detalhe()->edtChaveAcesso->setEnabled(false);
    ASSERT_TRUE(vaiPara(j, 110001));
    // The lambda changes the fields and grava saves them; its result says whether the save went
    // through.
    ASSERT_TRUE(grava(j, [](db::Query& q) { q.fieldByName("CODIGO_CLIENTE").setAsInteger(0); }));
    // Columns are joined with a bar and a database null prints as NULL, so a customer stored as 0
    // would read 0|11101|0 and fail.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_CLIENTE, CODIGO_FORNECEDOR, DESCONTOS FROM ZELTA_MAT.NOTA_ENTRADA "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))),
              QStringLiteral("NULL|11101|0"));
    ASSERT_TRUE(vaiPara(j, 110006));
    // The reverse case: a zero supplier is stored as 0, not null, and cleared discounts are stored
    // as 0, giving 11201|0|0.
    ASSERT_TRUE(grava(j, [](db::Query& q) {
        q.fieldByName("CODIGO_FORNECEDOR").setAsInteger(0);
        q.fieldByName("DESCONTOS").clear();
    }));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_CLIENTE, CODIGO_FORNECEDOR, DESCONTOS FROM ZELTA_MAT.NOTA_ENTRADA "
                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = 110006"))),
              QStringLiteral("11201|0|0"));
}

// A supplier without a CNPJ is a foreign one: the list gives it the state the
// layouts give a party abroad (EX), and keeps it the note's party.
TEST_F(NotaEntradaTest, List_AForeignSupplierIsOfTheStateEX) {
    carregaNotasDemo();
    // The CNPJ is cleared in both places that hold it, the supplier row and its linked ENTIDADE
    // row, before the list reads them on opening.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET CGC = NULL WHERE CODIGO_FORNECEDOR = (SELECT "
                           "CODIGO_FORNECEDOR FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001)"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET CPF_CNPJ = NULL WHERE ID_ENTIDADE = (SELECT F.ID_ENTIDADE "
                           "FROM ZELTA_MAT.FORNECEDOR F, ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
                           "110001 AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR)"));
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(vaiPara(j, 110001));
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("UF_CLIENTE_FORNECEDOR").asString(), QStringLiteral("EX"));
    // The party's code must still be the supplier's own, so the missing CNPJ changes the state
    // only and doesn't detach the supplier.
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("CODIGO_CLIENTE_FORNECEDOR").asInteger(),
              j.Q_Nota_Entrada.fieldByName("CODIGO_FORNECEDOR").asInteger());
    EXPECT_FALSE(j.Q_Nota_Entrada.fieldByName("NOME_CLIENTE_FORNECEDOR").asString().isEmpty());
}

TEST_F(NotaEntradaTest, Update_TheStoredKeyStaysOnPrintedOrImportedNotes) {
    carregaNotasDemo();
    // Turns 110001 into the imported case; 110003 is left as it is and serves as the plain note,
    // refused in the same way.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    TF_Nota_Entrada_Novo& j = abreLista();
    const QString nova = QStringLiteral("50000000000000000000550000000000001000000002");
    struct Caso {
        int nota;
    } casos[] = {{110006} /* the firm prints it */, {110001} /* imported */, {110003}};
    for (const Caso& c : casos) {
        // The stored key is read from the table before and after the attempt, not from the list's
        // query, which may still hold the edited value. Compared as strings, a null key equals an
        // empty one.
        const QVariant antes = db.value(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                                                       "SEQUENCIAL_NOTA_ENTRADA = :N"),
                                        {db::Param{QStringLiteral("N"), c.nota}});
        ASSERT_TRUE(vaiPara(j, c.nota));
        // The detail is set for a supplier or a customer from the note's own DEVOLUCAO each time
        // round, so the previous note's setting doesn't carry over.
        j.detalhe()->HabilitaFornecedorOuCliente(int(j.Q_Nota_Entrada.fieldByName("DEVOLUCAO").asInteger()));
        // The typed key does not match the note: refused, the window open or not, and the stored key stays.
        dialogs.expectMatch(QStringLiteral(".*")).type(ui::mtWarning);
        EXPECT_FALSE(grava(j, [&](db::Query& q) { q.fieldByName("CHAVE_ACESSO_NFE").setAsString(nova); }));
        dialogs.verify();
        const QVariant depois = db.value(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE "
                                                        "SEQUENCIAL_NOTA_ENTRADA = :N"),
                                         {db::Param{QStringLiteral("N"), c.nota}});
        EXPECT_EQ(depois.toString(), antes.toString()) << c.nota;
    }
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The list reads its notes once per open, and its company check asks the
// user-company table once per company, not once per note.
TEST_F(NotaEntradaTest, Opening_RunsTheListQueryOnceAndTheCompanyCheckOncePerCompany) {
    carregaNotasDemo();
    int leituras = 0;
    int permissoes = 0;
    // The hook is set before the list opens so that it sees the opening's statements. The line
    // break after the alias N is part of the match: reformatting the list's SQL would make the
    // count 0 and fail the test.
    db.engine().setStatementHook([&](const QString& sql, bool nested) {
        if (!nested && sql.contains(QLatin1String("FROM ZELTA_MAT.NOTA_ENTRADA N\n"))) ++leituras;
        if (nested && sql.contains(QLatin1String("FROM ZELTA.USUARIO_EMPRESA"))) ++permissoes;
    });
    TF_Nota_Entrada_Novo& j = abreLista();
    EXPECT_TRUE(j.Q_Nota_Entrada.active());
    EXPECT_EQ(leituras, 1);
    // The company box and the list ask about the notes' few companies, not each note.
    EXPECT_GE(permissoes, 1);
    // The ceiling is the number of companies, so adding notes can't raise it; one check per note
    // would pass it once the notes outnumber the companies.
    EXPECT_LE(permissoes, db.engine().execute("SELECT COUNT(*) FROM ZELTA_FIS.EMPRESA").rows[0][0].toInt());
    // The hook refers to this test's local counters, so it must be removed before they go out of
    // scope. The checks above are EXPECTs, which let the test reach this line even when they fail.
    db.engine().setStatementHook({});
}

} // namespace
} // namespace zelta::test
