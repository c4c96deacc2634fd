// The import window's payable titles: a CT-e's titles from its invoice or
// from the carrier's instalment rules, titles typed by hand, and the advance
// titles picked in their own window.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "platform/core/Exception.h"

#include <QAbstractItemModel>
#include <QColor>

namespace zelta::test {
namespace {

// Loads a CT-e or NF-e into the import window, applies an entry category and compares the rows of
// the window's RxMTitulos dataset with the titles expected. One fixture adds the carrier's
// instalment rules and a snapshot of the titles; the one derived from it stores three advances and
// works on the window's Q_Titulo_Adiantamento query, which feeds the picker's grid. Database rows
// have to be in place before the document is loaded. The picker is driven from a handler
// registered with the runner before the click that opens it, and message boxes are announced to
// dialogs before the call that raises them.
QString cte(const QString& cobr) { return cteImportacao(cobr); }

// The one item is worth the whole total, so vNF is also the limit the advances are held against:
// "1500.00" gives the picker a total of 1500.
QString nfe(const QString& vNF) {
    ItemNFe sal;
    sal.codigo = QStringLiteral("SG25");
    sal.descricao = QStringLiteral("SAL GROSSO");
    sal.valor = vNF;
    return nfeImportacao({sal}, vNF);
}

class TitulosImportacao : public ImportacaoXmlTeste {
protected:
    // The CT-e's carrier (entity 11304) starts without the demo's instalment
    // rule; the cases give it their own.
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        // This has to follow the base SetUp, which puts the demo rows in. Deleting by entity
        // removes the carrier whatever its code is.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = 11304"));
    }
    // The carrier's instalment rules (number, percentage, days).
    void regras(std::initializer_list<std::tuple<int, double, int>> parcelas) {
        // The carrier and its instalments meet through rule set 77. Both the code 1901 and that
        // set are fixed, so a second call in one case needs the earlier rows deleted first.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, ID_ENTIDADE, NOME, "
                               "ID_TRANSP_PARAMETROS_REGRAS) VALUES (1901, 11304, 'ROTA DO PANTANAL', 77)"));
        // The ids restart at 1 on each call, another reason to empty the instalment table before
        // calling again.
        int id = 1;
        for (const auto& [numero, percentual, dias] : parcelas)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_PARCELAS, "
                                   "ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, DIAS_VENCIMENTO) VALUES (%1, 77, %2, %3, %4)")
                        .arg(id++)
                        .arg(numero)
                        .arg(percentual)
                        .arg(dias));
    }
    struct Titulo {
        int sequencial;
        // A QVariant keeps a title without a value (null) apart from a title of 0.
        QVariant valor;
        int aprovado;
        QDate vencimento;
        bool operator==(const Titulo& o) const {
            return sequencial == o.sequencial && valor == o.valor && aprovado == o.aprovado && vencimento == o.vencimento;
        }
    };
    // Rows come in dataset order, so comparing the lists also checks the order of the titles. The
    // walk leaves the cursor past the last row; reposition it before reading fields again.
    QList<Titulo> titulos(Janela& j) {
        QList<Titulo> r;
        db::MemDataset& t = j.RxMTitulos;
        for (t.first(); !t.eof(); t.next()) {
            const db::Field& v = t.fieldByName("Valor");
            r << Titulo{int(t.fieldByName("Sequencial").asInteger()), v.isNull() ? QVariant() : QVariant(v.asFloat()),
                        int(t.fieldByName("Aprovado").asInteger()),
                        t.fieldByName("DataVencimento").asDateTime().date()};
        }
        return r;
    }
};

// On a total of 1000, the first case gives 333.30 twice and leaves 1000 - 666.60 = 333.40 for the
// last title. Its title 0 comes from rule 1 and is approved. In the second case rule 1 is 0 %, so
// title 0 comes from rule 2 with 400.00 and is not approved: being first in the list is not
// enough.
TEST_F(TitulosImportacao, CTe_TheCarriersRulesSplitTheTotalAndTheLastTakesTheResidue) {
    struct Caso {
        // An initializer_list only points at its elements. Brace-initialising casos keeps those
        // arrays alive as long as casos itself; a Caso returned from a function would be left
        // pointing at dead ones.
        std::initializer_list<std::tuple<int, double, int>> regras;
        QList<Titulo> esperados;
    };
    // The due dates count from this day: 30 days give 5 April 2026, 15 days give 21 March.
    const QDate e(2026, 3, 6);
    const Caso casos[] = {
        {{{1, 33.33, 30}, {2, 33.33, 60}, {3, 33.34, 90}},
         {{0, 333.3, 1, e.addDays(30)}, {1, 333.3, 0, e.addDays(60)}, {2, 333.4, 0, e.addDays(90)}}},
        // A rule of 0 % makes no title and does not advance the count.
        {{{1, 0, 10}, {2, 40, 30}, {3, 60, 60}}, {{0, 400.0, 0, e.addDays(30)}, {1, 600.0, 0, e.addDays(60)}}},
        // A single instalment is not approved beforehand.
        {{{1, 100, 15}}, {{0, 1000.0, 0, e.addDays(15)}}},
    };
    for (const Caso& c : casos) {
        // Each pass starts without rules or carrier, since regras writes the same ids again.
        // Leftovers of the three-rule case would otherwise mix into the next one.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.TRANSP_PARAMETROS_PARCELAS"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.TRANSPORTADORA WHERE CODIGO_TRANSPORTADORA = 1901"));
        regras(c.regras);
        Janela& j = carrega(cte(QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig></fat>")), QStringLiteral("CTE"));
        // Category 1102 settles freight by the carrier's rules; under 1101, used in the next
        // cases, the same kind of document takes its titles from its own invoice.
        categoria(j, 1102);
        EXPECT_EQ(titulos(j), c.esperados);
        // The rules' titles are not the clerk's to change.
        EXPECT_FALSE(j.sbInserirTitulo->isEnabled());
        EXPECT_FALSE(j.sbExcluirTitulo->isEnabled());
        EXPECT_TRUE(j.cxGrid2DBTableView1->readOnly());
        // From here on this variable hides the method titulos in the block, so the snapshot has to
        // be taken above it.
        const int titulos = j.RxMTitulos.rowCount();
        // The context menu is a second way to insert a title, so disabled buttons alone would not
        // prove that the list is locked.
        j.Adiciona1->trigger();
        EXPECT_EQ(j.RxMTitulos.rowCount(), titulos);
        // The snapshot left the cursor past the end.
        j.RxMTitulos.first();
        EXPECT_EQ(j.RxMTitulos.fieldByName("RazaoSocial").asString(), QStringLiteral("ROTA DO PANTANAL"));
    }
}

// The carrier does have rules here, two halves that would give 500.00 at 30 and 60 days. The
// expected list shows that they are not used under this category.
TEST_F(TitulosImportacao, CTe_WithoutSettlementTheInvoiceAndTheElementsAfterItGiveTheTitles) {
    // A category that is not of freight: the document's invoice makes the titles.
    regras({{1, 50, 30}, {2, 50, 60}});
    Janela& j = carrega(cte(QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig></fat>"
                                           "<dup><nDup>1</nDup><vDup>500.00</vDup></dup><dup><nDup>2</nDup><vDup>500.00</vDup></dup>")),
                        QStringLiteral("CTE"));
    categoria(j, 1101);
    const QDate e(2026, 3, 6);
    // The fat element gives title 0 with its vOrig of 1000.00. The two dup elements follow as
    // titles 1 and 2 with a null value, although each carries a vDup of 500.00, and all three fall
    // due on the base date.
    EXPECT_EQ(titulos(j), (QList<Titulo>{{0, 1000.0, 0, e}, {1, QVariant(), 0, e}, {2, QVariant(), 0, e}}));
    EXPECT_TRUE(j.sbInserirTitulo->isEnabled());
    EXPECT_FALSE(j.cxGrid2DBTableView1->readOnly());
}

TEST_F(TitulosImportacao, TitlesByHand_CTeOnlySupplierNameFollowsTheCodeAndAnUnchangedExitKeepsThem) {
    Janela& n = carrega(nfe(QStringLiteral("100.00")), QStringLiteral("NFE"));
    const int antes = n.RxMTitulos.rowCount();
    // Calling the handlers directly passes by the enabled state of the buttons.
    n.sbInserirTituloClick(nullptr);
    n.sbExcluirTituloClick(nullptr);
    EXPECT_EQ(n.RxMTitulos.rowCount(), antes);

    Janela& j = carrega(cte(QStringLiteral("<fat><nFat>7731</nFat><vOrig>1000.00</vOrig></fat>")), QStringLiteral("CTE"));
    categoria(j, 1101);
    ASSERT_EQ(j.RxMTitulos.rowCount(), 1);
    j.sbInserirTituloClick(nullptr);
    ASSERT_EQ(j.RxMTitulos.rowCount(), 2);
    // The fields are read without moving the cursor, so this also relies on the insertion leaving
    // the new row current. Number, value and supplier are filled in before anything is typed.
    EXPECT_EQ(j.RxMTitulos.fieldByName("NumeroDuplicata").asString(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(j.RxMTitulos.fieldByName("Valor").asFloat(), 0.0);
    EXPECT_EQ(j.RxMTitulos.fieldByName("Fornecedor").asFloat(), 11104);
    // Another supplier typed: its name follows; an unknown one is refused.
    j.RxMTitulos.edit();
    j.RxMTitulos.fieldByName("Fornecedor").setAsFloat(11101);
    // The name is already there before the post: it follows the assignment to the field, not the
    // saving of the row.
    EXPECT_EQ(j.RxMTitulos.fieldByName("RazaoSocial").asString(),
              db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 11101")).toString());
    // Caught by hand because the message matters too; EXPECT_THROW would check the type alone.
    try {
        j.RxMTitulos.fieldByName("Fornecedor").setAsFloat(99999);
        ADD_FAILURE() << "an unknown supplier was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Fornecedor não existe!"));
    }
    // A known supplier goes back in before the post, whatever the refused assignment left in the
    // field.
    j.RxMTitulos.fieldByName("Fornecedor").setAsFloat(11101);
    j.RxMTitulos.post();
    // Leaving the category editor again without changing it keeps the typed title.
    categoria(j, 1101);
    // Building the titles again would bring the count back to 1, as the change of category at the
    // end does.
    EXPECT_EQ(j.RxMTitulos.rowCount(), 2);
    // The deletion takes the current row, so the cursor goes to the typed title, which stands
    // last.
    j.RxMTitulos.last();
    j.sbExcluirTituloClick(nullptr);
    EXPECT_EQ(j.RxMTitulos.rowCount(), 1);
    // The grid's context menu runs the same buttons.
    j.Adiciona1->trigger();
    EXPECT_EQ(j.RxMTitulos.rowCount(), 2);
    j.Exclui1->trigger();
    EXPECT_EQ(j.RxMTitulos.rowCount(), 1);
    // Another category builds them again.
    j.sbInserirTituloClick(nullptr);
    // This case never calls regras and SetUp removed the carrier, so the rebuilt list is a single
    // title and the one typed by hand is gone.
    categoria(j, 1102);
    EXPECT_EQ(j.RxMTitulos.rowCount(), 1);
}

// --- Advance titles ------------------------------------------------------------------

class AdiantamentosImportacao : public TitulosImportacao {
protected:
    void SetUp() override {
        TitulosImportacao::SetUp();
        // (sequential, value, settled)
        const std::tuple<int, double, bool> titulos[] = {{9101, 700, true}, {9102, 2000, true}, {9103, 100, false}};
        // Both %1 marks take the sequential, which gives numbers such as AD-9103. The settlement
        // date goes in as bare SQL, so an unsettled advance gets a real NULL and not a text.
        for (const auto& [seq, valor, liquidado] : titulos)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, "
                                   "ORIGEM, VALOR, NUMERO_TITULO, DATA_VENCIMENTO, SITUACAO_APROVACAO, DATA_BAIXA) VALUES (%1, 11101, 10, "
                                   "'A', %2, 'AD-%1', TRUNC(SYSDATE), 'A', %3)")
                        .arg(seq)
                        .arg(valor)
                        .arg(liquidado ? QStringLiteral("TRUNC(SYSDATE)") : QStringLiteral("NULL")));
    }
    // Replaces the grid's selection with the given titles, finding each one by its sequential
    // because the rows move when the list is sorted or read again. It moves the query's cursor. A
    // title that is not listed is reported as a failure and the others are still selected.
    void seleciona(TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3& p, std::initializer_list<int> sequenciais) {
        p.DBGrid1->clearSelection();
        db::Query& q = janela_->Q_Titulo_Adiantamento;
        for (int s : sequenciais) {
            bool achou = false;
            for (int r = 0; r < q.rowCount() && !achou; ++r) {
                // Record numbers start at 1 and grid rows at 0, so row r is record r + 1.
                q.setRecNo(r + 1);
                if (q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger() == s) {
                    p.DBGrid1->selectRow(r);
                    achou = true;
                }
            }
            EXPECT_TRUE(achou) << s << " is not offered";
        }
    }
    // Gives the titles in the order the list shows them, so the callers can check sorting as well
    // as content. The cursor ends past the last row.
    QList<int> oferecidos() {
        QList<int> r;
        db::Query& q = janela_->Q_Titulo_Adiantamento;
        for (q.first(); !q.eof(); q.next()) r << int(q.fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger());
        return r;
    }
};

TEST_F(AdiantamentosImportacao, ThePickerCapsAtTheTotalRefusesSumsAboveItStopsAtAnUnsettledTitleAndSkipsRepeats) {
    // Registered before the window is even loaded, because the handler runs during the click on
    // btnAdiantamentos further down.
    runner.expect(QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), [this](QDialog& d) {
        auto& p = dynamic_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3&>(d);
        EXPECT_EQ(p.rVALOR_TOTAL, core::Decimal(1500));
        EXPECT_EQ(oferecidos(), (QList<int>{9101, 9102, 9103}));
        // None of these three advances is linked to a purchase order, so the order column has
        // nothing to show. The next case links them and finds it visible.
        EXPECT_FALSE(p.DBGrid1->column(QStringLiteral("DBGrid1OC"))->visible());
        // A title click sorts the list by that column.
        p.DBGrid1TitleClick(nullptr, p.DBGrid1->column(QStringLiteral("DBGrid1VALOR_ABERTO")));
        // By open value: 100, 700, 2000.
        EXPECT_EQ(oferecidos(), (QList<int>{9103, 9101, 9102}));
        // Nothing selected.
        dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));
        // Abort ends the click after the message, and the picker stays open for the next step.
        EXPECT_THROW(p.btnAdicionaVencimentoClick(nullptr), Abort);
        // 700 + 2000 is more than the invoice's 1500.
        seleciona(p, {9101, 9102});
        dialogs.expect(QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor "
                                      "total da nota!"));
        // The refusal adds neither title: 9101 is still offered after the next addition, and 9102
        // is picked on its own right below.
        EXPECT_THROW(p.btnAdicionaVencimentoClick(nullptr), Abort);
        // One title alone above the total is added with the total.
        seleciona(p, {9102});
        // 2000 is cut to the invoice's 1500, the value checked at the end.
        p.btnAdicionaVencimentoClick(nullptr);
        // The added title has left the list, and the order by open value is gone too, as that
        // would put 9103 first.
        EXPECT_EQ(oferecidos(), (QList<int>{9101, 9103}));
        // An unsettled advance stops the picking, naming its number.
        seleciona(p, {9103});
        dialogs.expect(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (AD-9103) para poder "
                                      "inclui-lo nos Vencimentos desta Nota!"));
        EXPECT_THROW(p.btnAdicionaVencimentoClick(nullptr), Abort);
        // Another addition lists the first again; choosing it once more adds nothing.
        seleciona(p, {9101});
        p.btnAdicionaVencimentoClick(nullptr);
        seleciona(p, {9102});
        p.btnAdicionaVencimentoClick(nullptr);
        ui::performClick(p.B_Sair);
    });
    Janela& j = carrega(nfe(QStringLiteral("1500.00")), QStringLiteral("NFE"));
    ui::performClick(j.btnAdiantamentos);
    // The checks inside the handler count only if the picker opened, so an expectation left unmet
    // has to surface here.
    runner.verify();
    dialogs.verify();
    QList<std::tuple<int, double, int>> adiantamentos;
    // The Adiantamento mark separates the picked advances from any other title in the same
    // dataset.
    for (j.RxMTitulos.first(); !j.RxMTitulos.eof(); j.RxMTitulos.next())
        if (j.RxMTitulos.fieldByName("Adiantamento").asInteger() == 1)
            adiantamentos << std::tuple{int(j.RxMTitulos.fieldByName("SequencialTitulo").asInteger()),
                                        j.RxMTitulos.fieldByName("Valor").asFloat(),
                                        int(j.RxMTitulos.fieldByName("Aprovado").asInteger())};
    // In the order they were added, with 9102 listed once despite its second pick. Both arrive
    // approved.
    EXPECT_EQ(adiantamentos, (QList<std::tuple<int, double, int>>{{9102, 1500.0, 1}, {9101, 700.0, 1}}));

    // An advance row is drawn in blue, reads "Adiantamento" and is not edited in the grid.
    QAbstractItemModel* m = j.cxGrid2DBTableView1->view()->model();
    const int valor = j.cxGrid2DBTableView1->columnByField(QStringLiteral("Valor"))->index();
    const int observacao = j.cxGrid2DBTableView1->columnByField(QStringLiteral("AdiantamentoDescricao"))->index();
    // Row 0 is advance 9102, the first one added.
    EXPECT_EQ(m->data(m->index(0, valor), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(m->data(m->index(0, observacao)).toString(), QStringLiteral("Adiantamento"));
    // The grid is unlocked first, so that what refuses the edit is the row being an advance and
    // not a read-only grid.
    j.cxGrid2DBTableView1->setReadOnly(false);
    m->setData(m->index(0, valor), QStringLiteral("10,00"), Qt::EditRole);
    // The loop above left the cursor past the end, so it returns to the row the edit was aimed at.
    j.RxMTitulos.first();
    EXPECT_DOUBLE_EQ(j.RxMTitulos.fieldByName("Valor").asFloat(), 1500.0);
}

// The UPDATE links 9101, 9102 and 9103 to advances 1, 2 and 3 by subtracting 9100, so their orders
// are 2026/55, 2025/7 and 2026/3. Title 9104 is linked to advance 4 directly; its reimbursement of
// 150 equals its value and leaves nothing open.
TEST_F(AdiantamentosImportacao, AdvancesShowTheirPurchaseOrderAndAreOpenNetOfCompensationsAndReimbursements) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, VALOR) VALUES (1, 10, 11101, 2026, 55, 700)",
             "INSERT INTO ZELTA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, VALOR) VALUES (2, 10, 11101, 2025, 7, 2000)",
             "INSERT INTO ZELTA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, VALOR) VALUES (3, 10, 11101, 2026, 3, 100)",
             "INSERT INTO ZELTA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, VALOR) VALUES (4, 10, 11101, 2024, 1, 150)",
             "UPDATE ZELTA_FIN.TITULO_PAGAR SET ID_ADIANTAMENTO_FORNECEDOR = SEQUENCIAL_TITULO_PAGAR - 9100 "
             "WHERE SEQUENCIAL_TITULO_PAGAR IN (9101, 9102, 9103)",
             // A fourth advance the supplier paid back in full is no longer offered.
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, CODIGO_EMPRESA, ORIGEM, VALOR, NUMERO_TITULO, "
             "DATA_VENCIMENTO, SITUACAO_APROVACAO, DATA_BAIXA, ID_ADIANTAMENTO_FORNECEDOR) VALUES (9104, 11101, 10, 'A', 150, 'AD-9104', "
             "TRUNC(SYSDATE), 'A', TRUNC(SYSDATE), 4)",
             // 200.00 of the first advance is being paid back through a receivable still open.
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, DATA_EMISSAO, "
             "DATA_VENCIMENTO) VALUES (8801, 10, 'RS-8801', 200, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30)",
             "INSERT INTO ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 8801, 9101, 200)",
             "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, DATA_EMISSAO, "
             "DATA_VENCIMENTO) VALUES (8802, 10, 'RS-8802', 150, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30)",
             "INSERT INTO ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (2, 8802, 9104, 150)",
             // 300.00 of the second was compensated against another payable.
             "INSERT INTO ZELTA_FIN.COMPENSACAO_ADIANTAMENTO (ID_COMPENSACAO_ADIANTAMENTO, SEQUENCIAL_TITULO_ADIANTAMENTO, "
             "SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (1, 9102, 9999, 300)",
         })
        db.exec(QString::fromUtf8(sql));
    runner.expect(QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"), [this](QDialog& d) {
        auto& p = dynamic_cast<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3&>(d);
        // In the order of their purchase orders.
        EXPECT_EQ(oferecidos(), (QList<int>{9102, 9103, 9101}));
        EXPECT_TRUE(p.DBGrid1->column(QStringLiteral("DBGrid1OC"))->visible());
        struct Linha {
            QString oc;
            double aberto, ressarcimento;
            // Exact comparison of doubles works here because the amounts are whole numbers.
            bool operator==(const Linha& o) const { return oc == o.oc && aberto == o.aberto && ressarcimento == o.ressarcimento; }
        };
        QList<Linha> linhas;
        db::Query& q = janela_->Q_Titulo_Adiantamento;
        for (q.first(); !q.eof(); q.next())
            linhas << Linha{q.fieldByName("OC").asString(), q.fieldByName("VALOR_ABERTO").asFloat(),
                            q.fieldByName("RESSARCIMENTO_ABERTO").asFloat()};
        // 9102 is open for 2000 - 300 = 1700 after its compensation, and 9103 is untouched at 100.
        // 9101 is open for 700 - 200 = 500: the reimbursement lowers it although its receivable is
        // not yet paid, and the 200 shows in its own column.
        EXPECT_EQ(linhas, (QList<Linha>{{QStringLiteral("2025/7"), 1700, 0}, {QStringLiteral("2026/3"), 100, 0},
                                        {QStringLiteral("2026/55"), 500, 200}}));
        // What is left of the first advance is what the invoice takes.
        seleciona(p, {9101});
        // 500 is below the total of 1500, so no cap applies and the open value itself is taken.
        p.btnAdicionaVencimentoClick(nullptr);
        ui::performClick(p.B_Sair);
    });
    Janela& j = carrega(nfe(QStringLiteral("1500.00")), QStringLiteral("NFE"));
    ui::performClick(j.btnAdiantamentos);
    runner.verify();
    dialogs.verify();
    // Stops the case here if nothing was added, since the lines below read the last row.
    ASSERT_FALSE(j.RxMTitulos.isEmpty());
    j.RxMTitulos.last();
    EXPECT_EQ(j.RxMTitulos.fieldByName("SequencialTitulo").asInteger(), 9101);
    // The open 500, not the 700 the advance was issued for.
    EXPECT_DOUBLE_EQ(j.RxMTitulos.fieldByName("Valor").asFloat(), 500.0);
}

} // namespace
} // namespace zelta::test
