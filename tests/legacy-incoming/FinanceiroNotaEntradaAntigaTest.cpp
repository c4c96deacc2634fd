// The detail window of the earlier incoming invoice: the Financeiro tab's
// work, the requester the purchase workflow asks for on save, what the show
// takes from the configuration (unified chart, ledger sheet, foreign numbers)
// and the access-key query panel, over the Umuarama branch's demo notes.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Item.h"
#include "platform/ui/NumberText.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

// Adds two helpers to the shared fixture that work as a pair. anota leaves a remark pending in the
// window's header dataset, and observacoes reads the stored column through separate SQL. A test
// can therefore tell whether a save really reached the table, not just whether the screen changed.
class FinanceiroNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    // Switches to edit only from Browse, so a header that is already being edited keeps its
    // pending changes. Nothing is posted here: the remark stays in the dataset until the window
    // saves it or the test cancels it.
    static void anota(Detalhe& d, const QString& texto) {
        db::Query& q = d.Cabecalho();
        if (q.state() == db::State::Browse) q.edit();
        q.fieldByName("OBSERVACOES").setAsString(texto);
    }
    // NVL turns a null remark into '-', so "nothing was saved" can be compared as ordinary text
    // with the same EXPECT_EQ as a saved remark.
    QString observacoes(int nota) {
        return valor(QStringLiteral("SELECT NVL(OBSERVACOES, '-') FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = %1")
                         .arg(nota))
            .toString();
    }
};

// The salt note's item spreads its 5125.00 over two commitments; a stale
// server row and a row typed by hand are already stored.
void distribuicaoDoItem(TestDatabase& db) {
    // This row and the next share commitment 4101 and cost object 310 and differ only in value, so
    // a rebuild has to merge them: 3000 + 1000 = 4000. The third row, 1125 under 4102/320, stays
    // apart and brings the sum to 5125.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (90001, 300001, 11001, 1101, 4101, 310, 3000)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (90002, 300001, 11001, 1101, 4101, 310, 1000)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (90003, 300001, 11001, 1101, 4102, 320, 1125)"));
    // Commitment 4105 appears in none of the item rows, so this 'A' row can't survive a rebuild.
    // The 'M' row below is the typed one, and its 100 comes on top of what the items distribute.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
                           "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (91001, 300001, 4105, 330, 999, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
                           "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (91002, 300001, 4103, 330, 100, 'M')"));
}

// Choosing Financeiro saves an open note's header, and for a note entered
// since the cost system started shows the distribution the server rebuilds
// from the items (stale server rows go, typed rows stay) with its totals.
TEST_F(FinanceiroNotaEntradaAntiga, FinanceiroTabSavesTheHeaderAndRebuildsTheServersDistribution) {
    distribuicaoDoItem(db);
    const QString linhas = QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                                          "AND ORIGEM = '%1'");
    // The order of the cases matters, because the rows seeded above are not restored between them.
    // The first case expects the stale server row to be still there, which would fail if it ran
    // after a case that rebuilds the distribution.
    const struct {
        const char* caso;
        const char* custo;       // Data_Sistema_Custo_NE; the note was entered yesterday
        const char* situacao;
        bool visivel;
        bool grava;
    } casos[] = {
        {"cost system started a day after the entry", "TRUNC(SYSDATE)", "A", false, true},
        {"cost system started on the entry day", "TRUNC(SYSDATE) - 1", "A", true, true},
        {"a closed note is not saved", "TRUNC(SYSDATE) - 1", "F", true, false},
    };
    for (const auto& c : casos) {
        // The date goes into the statement unquoted because it is an SQL expression, not a
        // literal. With the note entered yesterday, TRUNC(SYSDATE) falls a day after the entry and
        // TRUNC(SYSDATE) - 1 on the same day, which tests that the limit is inclusive.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET DATA_SISTEMA_CUSTO_NE = ") + QString::fromLatin1(c.custo));
        // Clearing the remark on every pass keeps the text saved by one case from passing as a
        // save made by the next.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = '%1', OBSERVACOES = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                    .arg(QString::fromLatin1(c.situacao)));
        altera(300001, [&](Detalhe& d) {
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            anota(d, QStringLiteral("Conferir rateio"));
            escolhe(d, d.TabSheetCusto);
            // isVisibleTo asks whether the group would show if the tab did, so the answer does not
            // depend on the window being on screen.
            EXPECT_EQ(d.GrCusto->isVisibleTo(d.TabSheetCusto), c.visivel) << c.caso;
            if (c.visivel) {
                // Three rows are the two rebuilt from the items plus the typed one.
                EXPECT_EQ(d.Q_DistribuicaoCusto.recordCount(), 3) << c.caso;
                // 4000 + 1125 from the items and 100 typed make 5225. Against the item's 5125 that
                // leaves 5125 - 5225 = -100 to distribute, so the balance goes negative when typed
                // rows exceed the note, and the label shows it with a decimal comma.
                EXPECT_DOUBLE_EQ(d.Q_Total_Custo.fieldByName("VALOR_DISTRIBUIDO").asFloat(), 5225.0) << c.caso;
                EXPECT_DOUBLE_EQ(d.Q_Total_Custo.fieldByName("A_DISTRIBUIR").asFloat(), -100.0) << c.caso;
                EXPECT_TRUE(d.LabelTotalCusto->text().contains(QStringLiteral("A Distribuir: -100,00"))) << c.caso;
                // Among the cases that show the group, only one has an open note, so the picture
                // is written once.
                if (QByteArray(c.situacao) == "A") {
                    showActive(d);
                    salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Financeiro.png"));
                }
            }
            // Drops whatever is still pending. After this the remark can be in the table only if
            // choosing the tab stored it, which is what the check below the lambda relies on.
            db::Query& q = d.Cabecalho();
            if (q.state() != db::State::Browse) q.cancel();
        });
        EXPECT_EQ(observacoes(300001), c.grava ? QStringLiteral("Conferir rateio") : QStringLiteral("-")) << c.caso;
        // Before the cost system nothing is generated: the stale server row is still there.
        EXPECT_EQ(valor(linhas.arg(QStringLiteral("A"))).toInt(), c.visivel ? 2 : 1) << c.caso;
        // The typed row must remain in all three cases, whether or not the distribution was
        // rebuilt.
        EXPECT_EQ(valor(linhas.arg(QStringLiteral("M"))).toInt(), 1) << c.caso;
        // Frees the list window before the next pass changes the configuration and the note, so
        // that pass does not go on with a window opened under the earlier values.
        F_Nota_Entrada->free();
    }
    // Checks the merged amount itself: the row count alone would not show that 3000 and 1000 were
    // added together under one commitment and cost object.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT VALOR FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 300001 "
                                          "AND ORIGEM = 'A' AND CODIGO_EMPENHO = 4101 AND CODIGO_OBJETO_CUSTO = 310"))
                         .toDouble(),
                     4000.0);
}

// Under the purchase workflow, a category that does not demand orders needs a
// requester on a note without orders: the save stops on the Dados tab.
TEST_F(FinanceiroNotaEntradaAntiga, TheWorkflowAsksForTheRequesterOfANoteWithoutOrders) {
    // The group is inserted once, and the loop then turns it on and off through ATIVO.
    db.exec(QStringLiteral("INSERT INTO ZELTA_GER.GRUPO_WORKFLOW (ID_GRUPO_WORKFLOW, ID_TABELA_BASE, ATIVO) VALUES (1, 1, 1)"));
    const QString mensagem = QStringLiteral("Informe o solicitante da ordem de compra!");
    // The first case is the one that refuses the save. Each of the others changes a single column
    // of it, so every condition is shown to lift the demand on its own. Keep to one difference per
    // row when adding a case.
    const struct {
        const char* caso;
        int workflow;
        const char* obrigaOrdem;
        int contrato;
        bool ordem;
        bool solicitante;
        bool recusa;
    } casos[] = {
        {"no order and no requester", 1, "0", 0, false, false, true},
        {"an order is linked", 1, "0", 0, true, false, false},
        {"the requester is named", 1, "0", 0, false, true, false},
        {"workflow off", 0, "0", 0, false, false, false},
        {"orders compulsory (null reads as 1)", 1, "NULL", 0, false, false, false},
        {"an expense-contract category", 1, "0", 1, false, false, false},
    };
    for (const auto& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_GER.GRUPO_WORKFLOW SET ATIVO = %1").arg(c.workflow));
        // obrigaOrdem is placed in the statement without quotes, so the text "NULL" becomes a real
        // SQL null and not a string.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBRIGATORIO_ORDEM_COMPRA = %1, CONTRATO_DESPESA = %2 "
                               "WHERE CODIGO_CATEGORIA = 1101")
                    .arg(QString::fromLatin1(c.obrigaOrdem))
                    .arg(c.contrato));
        // Removes the link left by an earlier case before the optional insert, so the number of
        // orders depends on the current case alone.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        if (c.ordem)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
                                   "NUMERO_ORDEM_COMPRA, VALOR) VALUES (300001, 2026, 901, 5125)"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES = NULL, CODIGO_FUNCIONARIO = %1 "
                               "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                    .arg(c.solicitante ? QStringLiteral("10") : QStringLiteral("NULL")));
        // The expected message has to be registered before the window opens, because the dialog
        // appears during the click on B_Grava inside the lambda. Cases that save register nothing.
        if (c.recusa) dialogs.expect(mensagem).type(ui::mtError);
        altera(300001, [&](Detalhe& d) {
            // The panel needs all three conditions: workflow on, orders not compulsory and no
            // expense contract. A linked order does not hide it, so in the second case the
            // requester is on screen and yet not demanded.
            EXPECT_EQ(d.panel_Solicitante->isVisibleTo(d.GroupBox1), c.workflow == 1 && QByteArray(c.obrigaOrdem) == "0" && c.contrato == 0)
                << c.caso;
            EXPECT_EQ(d.Q_Ordem_Compra_Entregue.recordCount(), c.ordem ? 1 : 0) << c.caso;
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            anota(d, QStringLiteral("Gravada"));
            // Leaves the Dados tab before saving. Without this the later check that Dados is
            // active would hold even if the refusal never changed the page.
            escolhe(d, d.TabSheetItens);
            d.b_conferir_nota->setEnabled(false); // the closing is another rule's matter
            ui::performClick(d.B_Grava);
            // A save that goes through closes the window, while a refused one leaves it open with
            // the header still in edit.
            EXPECT_EQ(d.isVisible(), c.recusa) << c.caso;
            if (c.recusa) {
                EXPECT_EQ(d.PageControl1->activePage(), d.TabSheetDados) << c.caso;
                EXPECT_EQ(d.Cabecalho().state(), db::State::Edit) << c.caso;
                // Discards the refused edit, so the remark read after the window is gone must
                // still be '-'.
                d.Cabecalho().cancel();
            }
        });
        dialogs.verify();
        EXPECT_EQ(observacoes(300001), c.recusa ? QStringLiteral("-") : QStringLiteral("Gravada")) << c.caso;
        F_Nota_Entrada->free();
    }
}

// What the show takes from the configuration, the counterpart and the
// transport modality.
TEST_F(FinanceiroNotaEntradaAntiga, ShowFollowsTheUnifiedChartTheLedgerSheetAForeignSupplierAndTheModality) {
    // The category carries transport data, so the window shows its transport tab.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET REGISTRO_88_GRF = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // UTILIZA_PLACA = 0 is what hides the plate in the second pass, where the note points to
    // modality 991.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, "
                           "DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) VALUES (991, '4', 'Dutoviário', 0)"));
    // The two passes have every option off and then every option on, so a failure does not tell by
    // itself which option caused it. The tuples must all have the same type, or the braced list
    // won't compile.
    for (const auto& [unificado, contabil, estrangeiro] : {std::tuple{0, 0, false}, std::tuple{1, 1, true}}) {
        // A pipeline carries no vehicle plate; a note without modality shows it.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_MODALIDADE_TRANSPORTE = %1 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")
                    .arg(estrangeiro ? QStringLiteral("991") : QStringLiteral("NULL")));
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = %1, UTILIZA_OBJETO_CUSTO_ENTRADA = %2")
                    .arg(unificado)
                    .arg(contabil));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET TIPO_ENTIDADE = '%1' WHERE ID_ENTIDADE = "
                               "(SELECT ID_ENTIDADE FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101)")
                    .arg(estrangeiro ? QStringLiteral("E") : QStringLiteral("J")));
        // Opens the list directly instead of going through altera, because the masks have to be
        // set on the list's own field before the detail window is shown.
        TF_Nota_Entrada& j = abreNa(300001);
        db::Field& numero = j.Q_Nota_Entrada.fieldByName("NOTA_ENTRADA");
        numero.setDisplayFormat(QStringLiteral("000000000"));
        numero.setEditMask(QStringLiteral("000000000"));
        // Registered before the B_Altera click further down, since that click opens the form this
        // block examines. runner.verify() follows the click.
        runner.expectForm<Detalhe>([&](Detalhe& d) {
            const QString titulo = unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
            EXPECT_EQ(d.L_Empenho->text(), titulo);
            // Column names are the grid's name followed by the field's name, here DBGrid8 and
            // DESCRICAO_EMPENHO. The caption must match the label above, as both change together
            // with the unified chart.
            EXPECT_EQ(d.DBGrid8->column(QStringLiteral("DBGrid8DESCRICAO_EMPENHO"))->caption(), titulo);
            EXPECT_EQ(d.DBGrid8->column(QStringLiteral("DBGrid8CONTA"))->visible(), unificado == 0);
            EXPECT_EQ(d.DBGrid8->column(QStringLiteral("DBGrid8DESCRICAO_CONTA_CONTABIL"))->visible(), unificado == 0);
            EXPECT_EQ(d.tbsContabil->tabVisible(), contabil == 1);
            EXPECT_EQ(d.PageControl2->isVisibleTo(d.TabSheetDados), true);
            // A foreign supplier's number carries no national mask.
            EXPECT_EQ(numero.displayFormat().isEmpty(), estrangeiro);
            EXPECT_EQ(numero.editMask().isEmpty(), estrangeiro);
            EXPECT_EQ(d.v_sequencial_categoria_entrada_old.toInt(), 1101);
            EXPECT_EQ(d.v_codigo_modelo_documento_old.toString(), QStringLiteral("55"));
            EXPECT_EQ(d.B_SelecionarTodos->text(), QStringLiteral("Se&leciona\nTudo"));
            EXPECT_EQ(d.DBEditPlaca->isVisibleTo(d.PnlTransporte), !estrangeiro);
            EXPECT_EQ(d.LabelPlaca->isVisibleTo(d.PnlTransporte), !estrangeiro);
            EXPECT_TRUE(d.Q_VerificaNotasReferenciadas.active());
            EXPECT_FALSE(d.Q_VerificaNotasReferenciadas.fieldByName("REFERENCIADA").isNull());
            d.close();
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
        F_Nota_Entrada->free();
    }
}

// The key edit stays on every note; only the tax-authority query beside it
// follows the model, the company's parameter and a new note. The result
// label clears itself on the timer's tick.
TEST_F(FinanceiroNotaEntradaAntiga, TheKeyQueryPanelShowsOnlyForANewModel55NoteOfACompanyThatQueries) {
    // Deleting first leaves exactly one parameter row for company 11, with the query turned on,
    // whatever was seeded before.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = 11"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, CONSULTA_CHAVE_ACESSO_SEFAZ) VALUES (11, 1)"));
    altera(300001, [&](Detalhe& d) {
        EXPECT_TRUE(d.Panel19->isVisibleTo(d.Panel1));
        EXPECT_TRUE(d.DBEdit_ChaveAcessoNFe->isVisibleTo(d.Panel1));
        // A stored note is not queried again.
        EXPECT_FALSE(d.PnConsultaChaveAcesso->isVisibleTo(d.Panel19));
        EXPECT_FALSE(d.TimerSefaz->isActive());
        // auxT is set by hand to 0 or 1, so one stored note can play both the new and the stored
        // one. The last three cases each change one column of the first, and each change alone
        // must hide the query.
        const struct {
            const char* caso;
            int auxT;
            const char* modelo;
            bool chaveEditavel;
            bool consulta;
        } casos[] = {{"new model-55 note", 0, "55", true, true},
                     {"stored note", 1, "55", true, false},
                     {"a freight document", 0, "57", true, false},
                     {"the key cannot be typed", 0, "55", false, false}};
        for (const auto& c : casos) {
            d.auxT = c.auxT;
            // The model is changed only in the pending edit, and the cancel at the end of the pass
            // restores it, so no case inherits the model of another.
            d.Cabecalho().edit();
            d.Cabecalho().fieldByName("CODIGO_MODELO_DOCUMENTO").setAsString(QString::fromLatin1(c.modelo));
            d.DBEdit_ChaveAcessoNFe->setEnabled(c.chaveEditavel);
            // Fills and shows the label first. Otherwise the check that the call empties it would
            // pass on a label that was blank already.
            d.LblResultadoSefaz->setText(QStringLiteral("NÃO LOCALIZADA"));
            d.LblResultadoSefaz->show();
            d.ReiniciaConsultaChaveAcesso();
            EXPECT_TRUE(d.LblResultadoSefaz->text().isEmpty()) << c.caso;
            EXPECT_EQ(d.PnConsultaChaveAcesso->isVisibleTo(d.Panel19), c.consulta) << c.caso;
            EXPECT_EQ(d.TimerSefaz->isActive(), c.consulta) << c.caso;
            // Six seconds, checked also in the cases where the timer is not running.
            EXPECT_EQ(d.TimerSefaz->interval(), 6000);
            EXPECT_TRUE(d.Panel19->isVisibleTo(d.Panel1)) << c.caso;
            d.Cabecalho().cancel();
        }
        d.LblResultadoSefaz->setText(QStringLiteral("AUTORIZADA"));
        d.LblResultadoSefaz->show();
        // Calls the tick's handler directly, so the test does not have to wait for the interval.
        d.TimerSefazTimer();
        EXPECT_TRUE(d.LblResultadoSefaz->text().isEmpty());
        // The last case left the panel hidden, so a plain isVisible() would be false whatever the
        // handler did. Asking relative to the panel tests the label's own state.
        EXPECT_FALSE(d.LblResultadoSefaz->isVisibleTo(d.PnConsultaChaveAcesso));
        d.TimerSefaz->stop();
    });
}

// The item row joins what the tab and the item form show: the IPI situation
// and the ICMS situation's tax type, the return report's order and the name
// its product is billed (or exported) under, the withholding lawsuits, the
// origin state's rate derived from the DIFAL; its modify statement stores the
// DIFAL columns, and a null total as 0.
TEST_F(FinanceiroNotaEntradaAntiga, TheItemRowJoinsItsDescriptionsAndItsSaveStoresTheDifalColumns) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) "
                       "VALUES ('T49', 'Outras entradas', 'E')"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'"));
    // The origin rate is left null so that it has to be derived: internal rate 17 less
    // differential 5 gives 12.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_IPI = 'T49', CODIGO_SITUACAO_TRIBUTARIA = '000', "
                           "DIFERENCIAL_ALIQUOTA = 5, ALIQUOTA_ICMS_INTERNO = 17, ALIQUOTA_ESTADO_ORIGEM = NULL, QUANTIDADE_CAIXA = 12 "
                           "WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
    // Two 'P' rows and one 'A' row show that the amounts are summed by type: 100 + 50 = 150 for
    // the principal and 20 for the additional.
    for (const auto& [id, tipo, v] : {std::tuple{1, "P", 100}, std::tuple{2, "P", 50}, std::tuple{3, "A", 20}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, TIPO, VALOR) "
                               "VALUES (%1, 3000011, '%2', %3)")
                    .arg(id)
                    .arg(QString::fromLatin1(tipo))
                    .arg(v));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_NOTA_ENTRADA, "
                           "SEQUENCIAL_PEDIDO, OPERACAO) VALUES (9301, 300001, 7701, 'I')"));
    // The product is tied to the note's item by material 11001 and to the return report by the row
    // below. Its two descriptions differ, so the name shown tells which one was chosen.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO_FATURAMENTO, "
                           "DESCRICAO_EXPORTACAO) VALUES (990001, 'SAL-25', 11001, 'SAL GROSSO 25KG (DEVOLUCAO)', 'COARSE SALT 25KG')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
                           "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (93011, 9301, 7701, 990001)"));
    // The domestic pass must come first, because the export pass adds its rows and updates on top
    // of the same data and nothing undoes them.
    for (const bool exportacao : {false, true}) {
        if (exportacao) {
            // A container for order 7701 holding the same product is what switches the name to the
            // export description. OPERACAO 'P' changes the report's text from Integral to Parcial.
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO) VALUES (9401, 7701)"));
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO) "
                                   "VALUES (94011, 9401, 990001)"));
            db.exec(QStringLiteral("UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET OPERACAO = 'P'"));
            // Gives the item its own rate, equal to the one derived before, so the derived column
            // must now be null even though the figure would be the same.
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_ENTRADA SET ALIQUOTA_ESTADO_ORIGEM = 12 WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"));
        }
        altera(300001, [&](Detalhe& d) {
            escolhe(d, d.TabSheetItens);
            db::Query& i = d.Q_Item_Entrada;
            const auto texto = [&i](const char* n) { return i.fieldByName(n).asString(); };
            EXPECT_EQ(texto("DESCRICAO_SITUACAO_IPI"), QStringLiteral("Outras entradas"));
            EXPECT_EQ(i.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger(), 1);
            EXPECT_EQ(texto("NOME_MATERIAL"), exportacao ? QStringLiteral("COARSE SALT 25KG") : QStringLiteral("SAL GROSSO 25KG (DEVOLUCAO)"));
            EXPECT_EQ(texto("DESC_BOLETIM"), exportacao ? QStringLiteral("Pedido: 7701 - Parcial") : QStringLiteral("Pedido: 7701 - Integral"));
            EXPECT_DOUBLE_EQ(i.fieldByName("PREV_VALOR_PROCESSO_PRINCIPAL").asFloat(), 150.0);
            EXPECT_DOUBLE_EQ(i.fieldByName("PREV_VALOR_PROCESSO_ADICIONAL").asFloat(), 20.0);
            // The origin state's rate is derived only while the item has none of its own.
            EXPECT_EQ(i.fieldByName("ALIQUOTAESTADOORIGEM").isNull(), exportacao);
            if (!exportacao) { EXPECT_DOUBLE_EQ(i.fieldByName("ALIQUOTAESTADOORIGEM").asFloat(), 12.0); }
            EXPECT_EQ(i.fieldByName("QUANTIDADE_CAIXA").displayText(), QStringLiteral("12"));
            EXPECT_EQ(i.fieldByName("DIFAL_BASE_ICMS_DESTINO").displayFormat(), ui::valueMask(ui::ValueKind::Money));
            // Ends the lambda only, so the item is changed in the domestic pass and the export
            // pass just reads.
            if (exportacao) return;
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);
            // Must be registered before the click on b_modifica_item, which opens the item form.
            // The fields are set through the detail window's own item dataset, and the form's
            // Grava then stores them.
            runner.expectForm<TF_Nota_Entrada_Detalhe_Item>([&](TF_Nota_Entrada_Detalhe_Item& item) {
                i.fieldByName("DIFAL_BASE_ICMS_DESTINO").setAsFloat(3000);
                i.fieldByName("DIFAL_VALOR_ICMS_DESTINO").setAsFloat(150);
                i.fieldByName("IMPRIME_OBS_CST_ICMS_NOTA").setAsString(QStringLiteral("090"));
                // A null total is the edge case here; the stored value is expected to be 0.
                i.fieldByName("VALOR_TOTAL").clear();
                item.Grava();
                item.close();
            });
            ui::performClick(d.b_modifica_item);
        });
        F_Nota_Entrada->free();
    }
    // Joining the columns checks them in one comparison. A total stored as null would leave the
    // text ending in a slash, so the final 0 proves that a zero was written. The leading zero of
    // 090 shows that the code is kept as text.
    EXPECT_EQ(valor(QStringLiteral("SELECT DIFAL_BASE_ICMS_DESTINO || '/' || DIFAL_VALOR_ICMS_DESTINO || '/' || IMPRIME_OBS_CST_ICMS_NOTA "
                                   "|| '/' || VALOR_TOTAL FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = 3000011"))
                  .toString(),
              QStringLiteral("3000/150/090/0"));
}

// A title click sorts the items by that column, one way and then the other.
TEST_F(FinanceiroNotaEntradaAntiga, ATitleClickSortsTheItems) {
    // The total of 10 is far from the first item's 5125, so the two sort orders can't be confused.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                           "CODIGO_ALMOXARIFADO, VALOR_TOTAL) VALUES (3000012, 300001, 11004, 1101, 10)"));
    altera(300001, [&](Detalhe& d) {
        escolhe(d, d.TabSheetItens);
        // With fewer than two rows no order could be seen. An ASSERT inside a lambda leaves the
        // lambda alone, not the whole test.
        ASSERT_EQ(d.Q_Item_Entrada.recordCount(), 2);
        // Walks the dataset from the first row and returns the totals in the order met. It moves
        // the cursor and leaves it at the end.
        const auto totais = [&d] {
            QList<double> v;
            for (d.Q_Item_Entrada.first(); !d.Q_Item_Entrada.eof(); d.Q_Item_Entrada.next())
                v << d.Q_Item_Entrada.fieldByName("VALOR_TOTAL").asFloat();
            return v;
        };
        ui::GridColumn* coluna = d.DBGrid3->column(QStringLiteral("DBGrid3IVALOR_TOTAL"));
        ASSERT_NE(coluna, nullptr);
        // Calls the title handler directly with the column. The first call must sort upwards, 10
        // before 5125, and the second call on the same column must reverse it.
        d.DBGrid3TitleClick(coluna);
        EXPECT_EQ(totais(), (QList<double>{10, 5125}));
        d.DBGrid3TitleClick(coluna);
        EXPECT_EQ(totais(), (QList<double>{5125, 10}));
        // The items are read again for the note after a sort, as they are after a change.
        d.AbreItens();
        EXPECT_EQ(d.Q_Item_Entrada.recordCount(), 2);
    });
}

} // namespace
} // namespace zelta::test
