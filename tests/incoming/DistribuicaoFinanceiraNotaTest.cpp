// The financial distribution of an incoming invoice: the balance (a zero-value
// ICMS transfer distributes its credited ICMS), the clerk's rights and the
// approval walks, the row checks in both charts of accounts, the title
// buttons by balance, and the rows added and refused through the dialog.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/support/DemoRows.h"

#include "incoming/detail/DistribuicaoFinanceiraNota.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;
using core::Decimal;
using namespace detalhe_entrada;

// Invoice 110003 is the main subject of these tests. It starts with two distribution rows,
// 1,800.00 distributed and 1,800.00 still open. Invoice 110083 is the contrast, with nothing left
// to distribute. Expected amounts and row counts further down rest on that starting state.
class DistribuicaoFinanceiraNota : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        // Loaded after the base class has put the notes and items in place, since these titles and
        // distribution rows refer to them.
        carregaDemo(db, {"13_titulos_pagar_distribuicao.sql", "41_itens_patrimonio.sql", "83_notas_entrada_distribuicao.sql"});
    }
    // Runs kSqlTotalCusto in a query of its own, without any window open. Each call opens the
    // query again, so it sees whatever the test wrote to the database since the last call.
    Decimal aDistribuir(int nota) {
        db::Query q(DataBaseName());
        q.open(QString::fromUtf8(kSqlTotalCusto), {{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
        return q.fieldByName("A_DISTRIBUIR").asDecimal();
    }
    // Adds a payable title of 1800 to invoice 110003. The first arg fills both places of %1, so
    // titulo(83901, "N") gets the key 83901 and the number '1277-83901'; the second call fills %2
    // and %3 together. The dates are relative to today, so the title is always eight days old and
    // due in twenty.
    void titulo(int id, const char* aprovacao, const char* origem = "A") {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA, "
                               "ORIGEM, CODIGO_FORNECEDOR, VALOR, NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, SITUACAO_APROVACAO) "
                               "VALUES (%1, 10, 110003, '%2', 11103, 1800, '1277-%1', TRUNC(SYSDATE) - 8, TRUNC(SYSDATE) + 20, '%3')")
                    .arg(id)
                    .arg(QLatin1String(origem), QLatin1String(aprovacao)));
    }
    // Parses the amount from text, so that cents are compared as decimals and not after a detour
    // through a binary double.
    static Decimal dec(const char* t) { return Decimal::parse(QString::fromLatin1(t)); }
};

TEST_F(DistribuicaoFinanceiraNota, TheBalanceIsTheTotalOrTheCreditedIcmsOfAZeroTransfer) {
    // Only the undistributed part is returned: the 1,800.00 already spread over this invoice's
    // rows is not in it.
    EXPECT_EQ(aDistribuir(110003), dec("1800.00"));
    EXPECT_EQ(aDistribuir(110083), Decimal());
    // A zero-value ICMS transfer: only its credited ICMS of taxed rows counts.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // Taken before the category is flagged and the tax rows exist: a total of zero then simply
    // leaves a balance of zero.
    EXPECT_EQ(aDistribuir(110001), Decimal());
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // Only the first two rows should count. Each of the others breaks one condition: the third has
    // another taxation type, the fourth another tax type, and the fifth a negative credit.
    const struct {
        int tipoImposto, tipoTributacao;
        const char* credito;
    } linhas[] = {{1, 1, "612.37"}, {1, 3, "48.11"}, {1, 2, "999.99"}, {2, 1, "77.70"}, {1, 1, "-5.00"}};
    // Incremented before use, so the five rows get the keys 8301 to 8305.
    int seq = 8300;
    for (const auto& l : linhas)
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                               "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES (%1, 110001, %2, %3, %4)")
                    .arg(++seq)
                    .arg(l.tipoImposto)
                    .arg(l.tipoTributacao)
                    .arg(QLatin1String(l.credito)));
    // 612.37 + 48.11 = 660.48. Letting the negative row in would give 655.48, and either of the
    // other two would push the sum above the expected value.
    EXPECT_EQ(aDistribuir(110001), dec("660.48"));
}

TEST_F(DistribuicaoFinanceiraNota, RightsComeFromTheStaffRowAndAMissingRowHasNone) {
    // The two rights are independent, as the second and third cases show, and NULL counts as no
    // right. The case without a staff row must stay last: it renames the user's row, after which
    // the UPDATE of a later case would match nothing.
    const struct {
        const char* linha;   // PERMITE_EXCLUIR_DISTRIB_FIN, ALTERAR_DISTRIBUICAO; null: no staff row
        bool altera, aprovados;
    } casos[] = {{"1, 1", true, true}, {"1, 0", true, false}, {"0, 1", false, true}, {"NULL, NULL", false, false},
                 {nullptr, false, false}};
    for (const auto& c : casos) {
        if (c.linha) {
            // The pieces go into the statement unquoted, so "1, 0" sets the columns to 1 and 0,
            // and "NULL, NULL" writes real SQL nulls.
            const QStringList v = QString::fromLatin1(c.linha).split(QStringLiteral(", "));
            db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = %1, ALTERAR_DISTRIBUICAO = %2 "
                                   "WHERE USERNAME = USER")
                        .arg(v[0], v[1]));
        } else {
            // The row stays in the table under another name, so a lookup by USER no longer finds
            // it.
            db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET USERNAME = 'OUTRO_' || USERNAME WHERE USERNAME = USER"));
        }
        // Asked again in each round, so the answer has to follow the row as it was just changed.
        const TDireitosDistribuicao d = DireitosDistribuicao();
        EXPECT_EQ(d.alteraExclui, c.altera) << (c.linha ? c.linha : "no row");
        EXPECT_EQ(d.alteraAprovados, c.aprovados) << (c.linha ? c.linha : "no row");
    }
}

TEST_F(DistribuicaoFinanceiraNota, TitleButtonsFollowTheBalance) {
    // Fixes the start of the cost system at 30 days ago. The entry date of 8 days ago falls after
    // it and the rule applies; the one of 31 days ago at the end falls before it.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 30"));
    // A null QTime beside a valid date gives midnight, which matches the whole-day date that TRUNC
    // stores.
    const QVariant entrada = QDateTime(QDate::currentDate().addDays(-8), QTime());
    // An open balance of either sign blocks all three buttons, even at one cent. At zero, all
    // three open only with situation A and both numbers 0. A credito of 1 closes them all, while
    // situation F or an obrigatorio of 2 leaves just the change button.
    const struct {
        const char* saldo;
        const char* situacao;
        int obrigatorio, credito;
        bool adiciona, modifica, exclui;
    } casos[] = {{"1800.00", "A", 0, 0, false, false, false}, {"-0.01", "A", 0, 0, false, false, false},
                 {"0", "A", 0, 0, true, true, true},             {"0", "A", 0, 1, false, false, false},
                 {"0", "F", 0, 0, false, true, false},           {"0", "A", 2, 0, false, true, false}};
    for (const auto& c : casos) {
        const TBotoesTitulos b = BotoesTitulosPelaDistribuicao(entrada, dec(c.saldo), QString::fromLatin1(c.situacao),
                                                               c.obrigatorio, c.credito);
        // The three button values mean something only when aplica is true, so it is checked first.
        EXPECT_TRUE(b.aplica);
        EXPECT_EQ(std::tuple(b.adiciona, b.modifica, b.exclui), std::tuple(c.adiciona, c.modifica, c.exclui))
            << c.saldo << " " << c.situacao << " " << c.obrigatorio << " " << c.credito;
    }
    // Entered before the cost system began: the buttons are left alone.
    EXPECT_FALSE(BotoesTitulosPelaDistribuicao(QDateTime(QDate::currentDate().addDays(-31), QTime()), dec("10"),
                                               QStringLiteral("A"), 0, 0)
                     .aplica);
}

// The checks of a row before it is stored, in both charts of accounts.
class ChecaLinha : public DistribuicaoFinanceiraNota {
protected:
    void SetUp() override {
        DistribuicaoFinanceiraNota::SetUp();
        // Has to come before the open below: linhas is built with nothing but a database name, and
        // that open passes only the parameter, so the statement must already be in place.
        PreparaDistribuicaoCusto(linhas, upd, total);
        linhas.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110003}});
        // Ledger accounts of company 10 whose numbers are commitment codes
        // (unified chart): 4103 with two cost objects, 4102 with one, 4104
        // without a cost centre, and 4100, a synthetic parent.
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
                 "CODIGO_CONTA_CONTABIL_PAI) VALUES (83100, 4100, 'DESPESAS DE PRODUÇÃO', 10, 0, NULL)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
                 "CODIGO_CONTA_CONTABIL_PAI) VALUES (83103, 4103, 'EMBALAGENS E MATERIAIS', 10, 1, 83100)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
                 "CODIGO_CONTA_CONTABIL_PAI) VALUES (83102, 4102, 'FRETES SOBRE COMPRAS', 10, 1, 83100)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
                 "CODIGO_CONTA_CONTABIL_PAI) VALUES (83104, 4104, 'SAL MINERAL', 10, 0, 83100)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (83103, 320)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (83103, 340)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (83102, 330)"})
            db.exec(QString::fromUtf8(sql));
    }
    // The refusal's text of a new row, empty when it passes.
    QString checa(const QVariant& empenho, const QVariant& objeto, const QVariant& conta, int unificado,
                  int referenciada = 0, const core::Decimal& valor = core::Decimal::parse(QStringLiteral("100.37"))) {
        // Builds an unsaved row and runs the check on it directly, without the dialog. A null
        // QVariant leaves a column empty, which is how the tests leave out a cost object or an
        // account.
        linhas.append();
        linhas.fieldByName("CODIGO_EMPENHO").setValue(empenho);
        linhas.fieldByName("CODIGO_OBJETO_CUSTO").setValue(objeto);
        linhas.fieldByName("CONTA").setValue(conta);
        linhas.fieldByName("VALOR").setAsDecimal(valor);
        // The braces hold the company, the invoice, whether the chart is unified, and the
        // referenced mode. The last two come from the arguments, so these checks need no change to
        // the configuration table.
        const auto r = ChecaLinhaDistribuicao(linhas, {10, 110003, unificado, referenciada});
        // Read before the cancel, which throws the row away together with any account key the
        // check filled in.
        contaGravada = linhas.fieldByName("CODIGO_CONTA_CONTABIL").value();
        // No row is ever posted here, so one call leaves nothing that could use up the balance
        // seen by the next.
        linhas.cancel();
        return r ? r->texto : QString();
    }
    db::Query linhas{DataBaseName()}, total{DataBaseName()};
    db::UpdateSQL upd;
    // Account key left on the row by the latest call of checa; each call overwrites it.
    QVariant contaGravada;
};

TEST_F(ChecaLinha, SeparateChart) {
    const QVariant nulo;
    // An empty recusa means the row must pass. In the last two cases commitment and cost object
    // are the good pair 4103 and 320, so only the account number can cause the refusal: 99999 does
    // not exist, and 4100 is the parent of other accounts.
    const struct {
        QVariant empenho, objeto, conta;
        const char* recusa;
    } casos[] = {
        {4103, 320, nulo, ""},
        // The feedlot is not one of OPERADOR's cost objects.
        {4104, 340, nulo, "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"},
        // Shipping is OPERADOR's, but commitment 4101 is not booked to it.
        {4101, 330, nulo, "Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"},
        {4901, nulo, nulo, "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
        {4103, 320, 99999, "Conta Contábil inválida !"},
        {4103, 320, 4100, "Conta Contábil não é do último nível !"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(checa(c.empenho, c.objeto, c.conta, 0), QString::fromUtf8(c.recusa)) << c.empenho.toString().toStdString();
    // A good account number gives the row its account.
    EXPECT_EQ(checa(4103, 320, 4103, 0), QString());
    // The row is given the number 4103 but stores the key 83103. The two are different columns,
    // CONTA and CODIGO_CONTA_CONTABIL.
    EXPECT_EQ(contaGravada.toInt(), 83103);
}

// A row below zero, or above what the invoice's other rows leave of its
// value, is refused before the account checks; the balance to the cent passes.
TEST_F(ChecaLinha, TheValueFitsTheInvoicesBalance) {
    // Clears the demo distribution so that the row inserted below is the only one that takes from
    // the balance.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    // With the 717.46 row below, 2517.83 - 717.46 = 1800.37 is left. That is the highest value a
    // new row may carry.
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 2517.83 WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    // Written straight to the database while linhas is already open from SetUp, so the limit of
    // 1800.37 comes out right only if the check counts this row too.
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (918301, 110003, 4103, 320, 717.46, 'M')"));
    const QString acima = QStringLiteral("Valor maior que saldo a ser Distribuído!!!");
    // Zero and 1800.37 are the two ends that still pass; one cent beyond either end is refused.
    // The negative refusal has its own text, which quotes the value in Brazilian format, -1.000,00
    // for -1000.00.
    const struct {
        const char* valor;
        QString recusa;
    } casos[] = {
        {"-1000.00",
         QStringLiteral("Atenção! O valor da distribuição não pode ser negativo. Valor informado: -1.000,00. "
                        "Por favor verifique!")},
        {"-0.01", QStringLiteral("Atenção! O valor da distribuição não pode ser negativo. Valor informado: -0,01. Por "
                                 "favor verifique!")},
        {"0", QString()},
        {"1800.37", QString()},
        {"1800.38", acima},
        {"2500.00", acima},
    };
    for (const auto& c : casos)
        EXPECT_EQ(checa(4103, 320, QVariant(), 0, 0, core::Decimal::parse(QString::fromLatin1(c.valor))), c.recusa)
            << c.valor;
    // A stored row changed is measured without its own old value.
    linhas.close();
    // Opened again because row 918301 was inserted after SetUp read the set, and the locate below
    // has to find it.
    linhas.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110003}});
    ASSERT_TRUE(linhas.locate(QStringLiteral("ID_NOTA_ENTRADA_CUSTO"), 918301));
    linhas.edit();
    // The full invoice value fits only because the row's own stored 717.46 is left out of the sum.
    // Counting it would keep the limit at 1800.37 and refuse this change.
    linhas.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("2517.83")));
    EXPECT_FALSE(ChecaLinhaDistribuicao(linhas, {10, 110003, 0, 0}).has_value());
    linhas.fieldByName("VALOR").setAsDecimal(core::Decimal::parse(QStringLiteral("2517.84")));
    const auto r = ChecaLinhaDistribuicao(linhas, {10, 110003, 0, 0});
    // Must stop the test when nothing was refused, since the next line reads through the optional.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->texto, acima);
    // Drops the edit, so the stored row keeps its 717.46.
    linhas.cancel();
}

TEST_F(ChecaLinha, UnifiedChartAndReferencedInvoices) {
    const QVariant nulo;
    // The cost object of OPERADOR linked to the account passes; the feedlot
    // (not OPERADOR's) on an account with two objects is refused.
    EXPECT_EQ(checa(4103, 320, 4103, 1), QString());
    // Account 4103 is linked to both 320 and 340, so the link itself exists. What fails for 340 is
    // the user's own permission.
    EXPECT_EQ(checa(4103, 340, 4103, 1), QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!"));
    // With one linked object the pair check lets it through; the account's own check does not.
    EXPECT_EQ(checa(4102, 310, nulo, 1),
              QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    // Account 4104 was created with POSSUI_CENTRO_CUSTO 0, so giving it a cost object is itself
    // the error; the same account without one passes next.
    EXPECT_EQ(checa(4104, 340, nulo, 1),
              QStringLiteral("Objeto de Custo não Permitido! A Conta Contábil 4104 não requer Objeto de Custo! Verifique o Cadastro de "
                             "Plano de Contas !"));
    EXPECT_EQ(checa(4104, nulo, nulo, 1), QString());
    // A commitment that is no leaf account of the company.
    const QString invalida = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                            "necessário configurá-la no cadastro de Plano de Contas! ");
    // In the unified chart the commitment number is looked up as an account number. SetUp adds
    // 4100, 4102, 4103 and 4104 but no 4101.
    EXPECT_EQ(checa(4101, nulo, nulo, 1), invalida);

    // Referenced 2: only the stock-expense accounts of the items' groups (the pallets' group has 4103's).
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.MATERIAL SET CODIGO_FAMILIA = 83, CODIGO_GRUPO = 1 WHERE CODIGO_MATERIAL = 11004"));
    // The group points to the account by its key 83103, while the checks below pass its number
    // 4103.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, "
                           "CONTA_DESPESA_ESTOQUE) VALUES (10, 83, 1, 83103)"));
    EXPECT_EQ(checa(4103, 320, 4103, 1, 2), QString());
    // The very row that passed with referenced mode 0 is now refused, because no group of the
    // invoice's items leads to 4104.
    EXPECT_EQ(checa(4104, nulo, nulo, 1, 2), invalida);
    // Referenced 1: only the accounts the related invoices distributed to.
    EXPECT_EQ(checa(4104, nulo, nulo, 1, 1), invalida);
    // Relates invoice 110083 to 110003. The link alone is not enough: the related distribution
    // must also carry the account, which the next statement gives it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, "
                           "NOTA_ENTRADA_RELACIONADA) VALUES (8301, 110003, 110083)"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_CUSTO SET CODIGO_CONTA_CONTABIL = 83104 WHERE ID_NOTA_ENTRADA_CUSTO = 83003"));
    // Same arguments as the refused call before the two statements above, so the link and the
    // account together are what let it through.
    EXPECT_EQ(checa(4104, nulo, nulo, 1, 1), QString());
}

TEST_F(ChecaLinha, TheUnifiedChartsAccountDecidesTheDialogsCostObject) {
    // Written before altera, so that the window and its dialog both open with the unified chart in
    // force.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    altera(110003, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        // The script is registered first and runs later, inside b_AdicionaCustoClick below, while
        // the dialog is open. The verify after that click catches a dialog that never appeared.
        runner.expectForm<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            db::DataSet& l = *f.MainTable;
            EXPECT_EQ(f.Label2->text(), QStringLiteral("Conta Contábil"));
            // The panel is hidden only in the unified chart; with separate charts the same dialog
            // shows it.
            EXPECT_TRUE(f.Panel1->isHidden());
            // The freight account has one cost object: filled and locked.
            l.fieldByName("CODIGO_EMPENHO").setValue(4102);
            // The exit handler is called directly, without real typing or a change of focus, so
            // the test has to bring field and editor to the same value itself.
            f.DBEdit2->setText(QStringLiteral("4102"));
            f.DBEdit2Exit(f.DBEdit2);
            // 330 comes from the single link that SetUp gave account 83102. With one possible
            // answer the clerk has nothing to choose, so the button and the editor are both
            // locked.
            EXPECT_EQ(l.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 330);
            // The commitment number is copied into CONTA, since in this chart the two are the same
            // number.
            EXPECT_EQ(l.fieldByName("CONTA").asInteger(), 4102);
            EXPECT_FALSE(f.b_ObjetoCusto->isEnabled());
            EXPECT_TRUE(f.DBEdit1->isReadOnly());
            // The salt account needs none: cleared.
            l.fieldByName("CODIGO_EMPENHO").setValue(4104);
            f.DBEdit2->setText(QStringLiteral("4104"));
            f.DBEdit2Exit(f.DBEdit2);
            // The 330 filled in for the freight account must not survive the change to 4104,
            // because the row check refuses any cost object on that account.
            EXPECT_TRUE(l.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
            // A commitment that is no account of the company is refused.
            l.fieldByName("CODIGO_EMPENHO").setValue(4101);
            f.DBEdit2->setText(QStringLiteral("4101"));
            dialogs.expect(QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                                          "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"));
            // The handler shows its message and then throws Abort to stop the exit. As the test
            // calls it directly, the exception arrives here.
            EXPECT_THROW(f.DBEdit2Exit(f.DBEdit2), Abort);
            dialogs.verify();
            // Gives up the new row before the dialog closes, so that nothing from this test is
            // stored.
            l.cancel();
            f.close();
        });
        d.b_AdicionaCustoClick(d.b_AdicionaCusto);
        runner.verify();
    });
}

TEST_F(ChecaLinha, TheDialogsCostObjectAndAccountExits) {
    // The chart setting is left as the demo data has it, so the dialog works with separate
    // commitment and account numbers.
    altera(110003, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            db::DataSet& l = *f.MainTable;
            l.fieldByName("CODIGO_EMPENHO").setValue(4103);
            // The feedlot is not OPERADOR's; an inactive object of the user is refused as inactive.
            l.fieldByName("CODIGO_OBJETO_CUSTO").setValue(340);
            f.DBEdit1->setText(QStringLiteral("340"));
            // The expected message is queued before the exit runs, because the handler shows it
            // during the call.
            dialogs.expect(QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"));
            EXPECT_THROW(f.DBEdit1Exit(f.DBEdit1), Abort);
            dialogs.verify();
            // Changed while the dialog is already open, so the refusal below shows that the exit
            // sees the current state of the object. 320 is one the user may otherwise use, so only
            // the inactive mark can stop it.
            db.exec(QStringLiteral("UPDATE ZELTA_GER.OBJETO_CUSTO SET ATIVO = 0 WHERE CODIGO_OBJETO_CUSTO = 320"));
            l.fieldByName("CODIGO_OBJETO_CUSTO").setValue(320);
            f.DBEdit1->setText(QStringLiteral("320"));
            dialogs.expect(QStringLiteral("Objeto de Custo não esta Ativo!!"));
            EXPECT_THROW(f.DBEdit1Exit(f.DBEdit1), Abort);
            dialogs.verify();
            l.fieldByName("CODIGO_OBJETO_CUSTO").clear();
            f.DBEdit1->clear();
            // An account number of the company fills its key; an unknown one is refused.
            l.fieldByName("CONTA").setValue(4103);
            // The clerk gives the number 4103; the exit looks it up and fills both the key 83103
            // and the description.
            f.DBEdit3Exit(f.DBEdit3);
            EXPECT_EQ(l.fieldByName("CODIGO_CONTA_CONTABIL").asInteger(), 83103);
            EXPECT_EQ(l.fieldByName("DESCRICAO_CONTA_CONTABIL").asString(), QStringLiteral("EMBALAGENS E MATERIAIS"));
            l.fieldByName("CONTA").setValue(99999);
            dialogs.expect(QStringLiteral("Conta contábil não cadastrada ou inativa!"));
            EXPECT_THROW(f.DBEdit3Exit(f.DBEdit3), Abort);
            dialogs.verify();
            // Nothing left for the exits to refuse while the dialog goes.
            for (const char* c : {"CONTA", "CODIGO_OBJETO_CUSTO"}) l.fieldByName(c).clear();
            // The editors are emptied as well as the fields, since either could still hold a value
            // that was just refused.
            f.DBEdit1->clear();
            f.DBEdit3->clear();
            l.cancel();
            f.close();
        });
        d.b_AdicionaCustoClick(d.b_AdicionaCusto);
        runner.verify();
    });
}

// The financial tab of the half-distributed pallets invoice, as the clerk uses it.
TEST_F(DistribuicaoFinanceiraNota, AddingARowProposesTheBalanceAndStoresIt) {
    altera(110003, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        // The row count and the labels below have a meaning only once opening the tab has opened
        // this query.
        ASSERT_TRUE(d.Q_DistribuicaoCusto.active());
        EXPECT_EQ(d.Q_DistribuicaoCusto.rowCount(), 2);
        // Open and distributed parts are equal, which puts the invoice total at 3,600.00.
        EXPECT_EQ(d.lblADistribuir->text(), QStringLiteral("1.800,00"));
        EXPECT_EQ(d.lblValorDistribuido->text(), QStringLiteral("1.800,00"));
        // Delivers the events still queued by the tab change, so that the picture shows the
        // finished layout.
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_financeiro.png"));
        runner.expectForm<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            db::DataSet& l = *f.MainTable;
            EXPECT_EQ(l.state(), db::State::Insert);
            // The new row starts with the whole open balance as its value, so a clerk who wants a
            // single row need not type it.
            EXPECT_EQ(l.fieldByName("VALOR").asDecimal(), dec("1800.00"));
            EXPECT_EQ(l.fieldByName("ORIGEM").asString(), QStringLiteral("M"));
            EXPECT_EQ(f.Label2->text(), QStringLiteral("Empenho"));
            EXPECT_FALSE(f.Panel1->isHidden());
            // A commitment OPERADOR may not use is refused on its exit.
            l.fieldByName("CODIGO_EMPENHO").setValue(4104);
            f.DBEdit2->setText(QStringLiteral("4104"));
            dialogs.expect(QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                          "estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"));
            EXPECT_THROW(f.DBEdit2Exit(f.DBEdit2), Abort);
            dialogs.verify();
            l.fieldByName("CODIGO_EMPENHO").setValue(4102);
            f.DBEdit2->setText(QStringLiteral("4102"));
            f.DBEdit2Exit(f.DBEdit2);
            // The exit fills the description from the commitment, something that setting the field
            // alone does not do.
            EXPECT_EQ(l.fieldByName("DESCRICAO_EMPENHO").asString(), QStringLiteral("Fretes sobre Compras"));
            l.fieldByName("CODIGO_OBJETO_CUSTO").setValue(330);
            f.DBEdit1->setText(QStringLiteral("330"));
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_EQ(l.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QStringLiteral("Expedição"));
            // One cent below the proposal, so that a remainder of exactly 0.01 can be checked
            // after the save.
            l.fieldByName("VALOR").setAsDecimal(dec("1799.99"));
            guardaImagem(f, QStringLiteral("nota_entrada_distribuicao_custo.png"));
            // Saving also ends the dialog, so unlike the other scripts this one neither cancels
            // the row nor closes the form.
            click(f, QStringLiteral("B_Grava"));
        });
        d.b_AdicionaCustoClick(d.b_AdicionaCusto);
        runner.verify();
        dialogs.verify();
        // 1800.00 - 1799.99 = 0.01. The test does not reopen the total, so the window has to
        // refresh it once the dialog has stored the row.
        EXPECT_EQ(d.Q_Total_Custo.fieldByName("A_DISTRIBUIR").asDecimal(), dec("0.01"));
    });
    // altera has closed the window without saving the note, so finding the row here shows that the
    // dialog stored it by itself. The keys 83001 and 83002 are the demo rows; leaving them out
    // isolates the new one. ORIGEM follows the value without a separator, hence the M at the end.
    EXPECT_EQ(db.value(QStringLiteral("SELECT CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO || '/' || TO_CHAR(VALOR, 'FM9999.00') || "
                                      "ORIGEM FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 110003 "
                                      "AND ID_NOTA_ENTRADA_CUSTO NOT IN (83001, 83002)"))
                  .toString(),
              QStringLiteral("4102/330/1799.99M"));
}

TEST_F(DistribuicaoFinanceiraNota, AFullyDistributedInvoiceTakesNoMoreRowsAZeroOneDoes) {
    // 110083 is distributed from its item: nothing left.
    altera(110083, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        // No form is expected here, only the warning: the dialog must not open at all when nothing
        // is left.
        dialogs.expect(QString::fromUtf8(kMsgSemSaldo)).type(ui::mtWarning);
        d.b_AdicionaCustoClick(d.b_AdicionaCusto);
        dialogs.verify();
        // The item's row is changed through the item, and is not deleted here.
        EXPECT_FALSE(d.b_ExcluiCusto->isEnabled());
        dialogs.expect(QStringLiteral("Não é permitido alterar esta Distribuição Financeira pois ela é proveniente da distribuição "
                                      "do item. Por favor, altere a distribuição pelo item !"));
        d.b_ModificaCustoClick(d.b_ModificaCusto);
        dialogs.verify();
    });
    // An invoice of value 0 with nothing distributed still opens a row, of 0.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110001, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            // The balance is zero here just as for 110083. The difference is that this invoice's
            // own value is zero and it has no rows, so the zero does not mean that it is fully
            // distributed.
            EXPECT_EQ(f.MainTable->fieldByName("VALOR").asDecimal(), Decimal());
            f.MainTable->cancel();
            f.close();
        });
        d.b_AdicionaCustoClick(d.b_AdicionaCusto);
        runner.verify();
    });
}

TEST_F(DistribuicaoFinanceiraNota, DeleteChecksTheCurrentTitleModifyWalksTheRest) {
    // Sets up the case in which approval matters: payment approval is switched on, and the user
    // loses the right to touch the distribution of approved titles.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0 WHERE USERNAME = USER"));
    titulo(83901, "N");
    titulo(83902, "A");
    altera(110003, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        ASSERT_EQ(d.Q_Titulo_Pagar.rowCount(), 2);
        d.Q_Titulo_Pagar.first();
        // The cursor must stand on the open title, otherwise the refusal below could come from the
        // current row and would not show that the change looks at the others.
        ASSERT_EQ(d.Q_Titulo_Pagar.fieldByName("SITUACAO_APROVACAO").asString(), QStringLiteral("N"));
        // Enabled by hand, whatever state the window's rules left the button in, because the
        // subject here is what the click handler itself refuses.
        d.b_ModificaCusto->setEnabled(true);
        // Refused although the current title is open: the approved title 83902 further on is
        // enough.
        dialogs.expect(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira de Títulos Aprovados ou "
                                      "Vistados !"));
        d.b_ModificaCustoClick(d.b_ModificaCusto);
        dialogs.verify();
        // The delete looks at the current title only: an open one lets it ask.
        d.Q_Titulo_Pagar.first();
        // The cursor was put back on the open title just before, as the walk made by the change
        // may have moved it.
        d.b_ExcluiCusto->setEnabled(true);
        // Reaching the question is the proof that the check passed. The answer No keeps the row,
        // so the final count can still expect two.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        d.b_ExcluiCustoClick(d.b_ExcluiCusto);
        dialogs.verify();
        // Now the approved title is the current one, and the same button is refused without
        // asking.
        d.Q_Titulo_Pagar.last();
        dialogs.expect(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira de Títulos Aprovados ou "
                                      "Vistados !"));
        d.b_ExcluiCustoClick(d.b_ExcluiCusto);
        dialogs.verify();
    });
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 110003")), 2);
}

TEST_F(DistribuicaoFinanceiraNota, ARetainedTaxsTitleMayBeChangedButNotDeleted) {
    titulo(83901, "N");
    titulo(83902, "N");
    // A filled SEQUENCIAL_TRIBUTACAO_ENTRADA is what marks a title as belonging to a retained tax.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = 8399 WHERE SEQUENCIAL_TITULO_PAGAR = 83902"));
    altera(110003, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        ASSERT_EQ(d.Q_Titulo_Pagar.rowCount(), 2);
        // Moving the cursor is what updates the buttons, so each title is visited in turn and its
        // state read there.
        for (d.Q_Titulo_Pagar.first(); !d.Q_Titulo_Pagar.eof(); d.Q_Titulo_Pagar.next()) {
            const bool retido = !d.Q_Titulo_Pagar.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull();
            EXPECT_TRUE(d.b_modifica_vencimento->isEnabled());
            EXPECT_EQ(d.b_exclui_vencimento->isEnabled(), !retido);
        }
        // A category that credits the fixed asset's ICMS changes none.
        d.Q_Titulo_Pagar.first();
        // Set directly on the window. The buttons are read only after the next move, which makes
        // the window apply its rule with the new value.
        d.v_credito_icms_ativo_permanente = 1;
        d.Q_Titulo_Pagar.next();
        EXPECT_FALSE(d.b_modifica_vencimento->isEnabled());
        EXPECT_FALSE(d.b_exclui_vencimento->isEnabled());
    });
}

TEST_F(DistribuicaoFinanceiraNota, MarkingTicksEveryItemAndKeepsTheCurrentRow) {
    altera(110002, [&](Detalhe& d, db::Query&) {
        db::Query& it = d.Q_Item_Entrada;
        ASSERT_EQ(it.rowCount(), 2);
        // Starts on the last of the two rows, so a pass that left the cursor on the first row, or
        // past the end, would be noticed.
        it.last();
        for (const int valor : {1, 0}) {
            click(d, valor ? QStringLiteral("b_MarcarTodos") : QStringLiteral("b_DesmarcarTodos"));
            // recNo counts from 1, so 2 is the last row; the index of the loop below counts from
            // 0.
            EXPECT_EQ(it.recNo(), 2);
            for (int i = 0; i < it.rowCount(); ++i) {
                // Gives fieldByName row i for the length of one round, so reading every row does
                // not disturb the cursor position being tested.
                const db::DataSet::RowScope linha(it, i);
                EXPECT_EQ(it.fieldByName("SELECIONADO").asInteger(), valor) << i;
            }
        }
        EXPECT_FALSE(d.vSelecao);
    });
    // An invoice without items is left as it is.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    altera(110003, [&](Detalhe& d, db::Query&) {
        // With no row to visit, the click has to end without an error and without creating an
        // item.
        click(d, QStringLiteral("b_MarcarTodos"));
        EXPECT_TRUE(d.Q_Item_Entrada.isEmpty());
    });
}

TEST_F(DistribuicaoFinanceiraNota, AClerkWithoutAStaffRowMayNotChangeOrDelete) {
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET USERNAME = 'OUTRO_' || USERNAME WHERE USERNAME = USER"));
    altera(110003, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        d.b_ModificaCusto->setEnabled(true);
        // This text does not mention approved titles: the general right is missing, so the refusal
        // does not depend on the state of any title.
        dialogs.expect(QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !"));
        d.b_ModificaCustoClick(d.b_ModificaCusto);
        dialogs.verify();
        d.b_ExcluiCusto->setEnabled(true);
        dialogs.expect(QStringLiteral("Usuário não possui permissão para excluir a Distribuição Financeira !"));
        d.b_ExcluiCustoClick(d.b_ExcluiCusto);
        dialogs.verify();
    });
}

TEST_F(DistribuicaoFinanceiraNota, AFailedHeaderSaveKeepsTheClerksTypingAndOpensTheRow) {
    altera(110003, [&](Detalhe& d, db::Query& n) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        // The window may already have put the note in edit state, so edit is called only when
        // needed.
        if (n.state() != db::State::Edit) n.edit();
        n.fieldByName("OBSERVACOES").setAsString(QStringLiteral("Conferir os paletes quebrados"));
        // Another clerk changed the note meanwhile: the header's save fails.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = 1278 WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
        // The change button first saves the note's header. Its row no longer matches the values
        // that were read, because NUMERO_NOTA is now 1278, so the save reports the conflict.
        dialogs.expect(db::UpdateSQL::kRegistroAlterado);
        runner.expectForm<TF_Nota_Entrada_Detalhe_Custo_Novo>([&](TF_Nota_Entrada_Detalhe_Custo_Novo& f) {
            // Edit and not Insert: despite the failed save, the dialog opens on the existing
            // distribution row.
            EXPECT_EQ(f.MainTable->state(), db::State::Edit);
            EXPECT_EQ(f.vchecaFormShow, 1);
            f.MainTable->cancel();
            f.close();
        });
        d.b_ModificaCusto->setEnabled(true);
        d.b_ModificaCustoClick(d.b_ModificaCusto);
        runner.verify();
        dialogs.verify();
        // After the conflict the typed text is still in the field and the note still in edit
        // state, so the clerk loses nothing and can decide what to do.
        EXPECT_EQ(n.fieldByName("OBSERVACOES").asString(), QStringLiteral("Conferir os paletes quebrados"));
        EXPECT_EQ(n.state(), db::State::Edit);
        n.cancel();
        // The other clerk's number stands.
        EXPECT_EQ(conta(QStringLiteral("SELECT NUMERO_NOTA FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110003")), 1278);
        // Queued last because it is answered after this script returns, when altera closes the
        // window. The No leaves the other clerk's note as it is.
        dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
    });
}

// Half the tab without rows; with rows, as tall as they need, ten at most; never under 115.
TEST(AlturaGrupoDistribuicao, HalfTheTabOrTheRowsUpToTenNeverUnder115) {
    // Without rows, 601 / 2 gives 300 in whole numbers, and 200 / 2 = 100 is raised to 115. With
    // rows, the fixed part is added to the rows: 90 + 2 * 21 = 132. Ten rows give 90 + 10 * 21 =
    // 300, and 37 rows stay at that. One row over a fixed part of 60 gives 81, raised to 115.
    const struct {
        int aba, linhas, fixa, linha, esperado;
    } casos[] = {{601, 0, 90, 21, 300}, {200, 0, 90, 21, 115}, {601, 2, 90, 21, 132},
                 {601, 10, 90, 21, 300}, {601, 37, 90, 21, 300}, {601, 1, 60, 21, 115}, {0, 0, 90, 21, 115}};
    for (const auto& c : casos)
        EXPECT_EQ(AlturaGrupoDistribuicao(c.aba, c.linhas, c.fixa, c.linha), c.esperado)
            << c.aba << " " << c.linhas << " " << c.fixa << " " << c.linha;
}

TEST_F(DistribuicaoFinanceiraNota, TheGroupGrowsWithItsRowsUpToTen) {
    altera(110003, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        QCoreApplication::sendPostedEvents();
        // Equal minimum and maximum mean the layout cannot stretch or squeeze the group, so the
        // maximum alone can be returned as its height.
        auto altura = [&] {
            EXPECT_EQ(d.GrCusto->minimumHeight(), d.GrCusto->maximumHeight()) << "the rule fixes the height";
            return d.GrCusto->maximumHeight();
        };
        // The difference between one row and none cancels the header and frame, leaving the height
        // of a single row whatever font or style is in use.
        const int linha = d.view_DistribuicaoCusto->heightForRows(1) - d.view_DistribuicaoCusto->heightForRows(0);
        ASSERT_GT(linha, 0);
        const int duas = altura();
        EXPECT_GE(duas, 115);
        // Both rows show whole, without scrolling.
        EXPECT_GE(d.view_DistribuicaoCusto->height(), d.view_DistribuicaoCusto->heightForRows(2));
        // Inserts one small row for each key from de to ate, both included, and then has the
        // window read the distribution again, which also sets the new height.
        auto linhas = [&](int de, int ate) {
            for (int id = de; id <= ate; ++id)
                db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, "
                                       "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (%1, 110003, 4102, 330, 0.37, 'M')")
                            .arg(id));
            d.AbreDistribuicaoCusto();
        };
        // Eight rows on top of the two from the demo data make ten, the highest count that still
        // adds height.
        linhas(83101, 83108);
        ASSERT_EQ(d.Q_DistribuicaoCusto.rowCount(), 10);
        const int dez = altura();
        // Works back from ten rows to two. The floor of 115 is needed in the comparison because
        // two rows may come out lower than the minimum the group keeps.
        EXPECT_EQ(duas, std::max(dez - 8 * linha, 115)) << "each row adds its height";
        // Three more rows make thirteen, which must leave the height at that of ten.
        linhas(83109, 83111);
        EXPECT_EQ(altura(), dez) << "no taller than ten rows";
        // Without rows the group takes half the tab.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
        d.AbreDistribuicaoCusto();
        // With no rows left the height comes from the tab, again never below 115.
        EXPECT_EQ(altura(), std::max(d.TabSheetCusto->height() / 2, 115));
    });
}

// The title keeps only a company the clerk may use.
TEST_F(DistribuicaoFinanceiraNota, APayableTitleKeepsOnlyACompanyTheUserMayUse) {
    titulo(83911, "N");
    // Gives the user company 10. Company 12, tried below, is the one the title must not keep.
    db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', 10)"));
    altera(110003, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabSheetCusto);
        db::Query& t = d.Q_Titulo_Pagar;
        ASSERT_FALSE(t.isEmpty());
        // The company is judged at the post. A permitted one stays, while for the other the post
        // still goes through and the field is emptied, with no message or exception expected.
        for (const auto& [empresa, fica] : {std::pair{10, true}, std::pair{12, false}}) {
            t.edit();
            t.fieldByName("CODIGO_EMPRESA").setValue(empresa);
            t.post();
            if (fica)
                EXPECT_EQ(t.fieldByName("CODIGO_EMPRESA").asInteger(), empresa);
            else
                EXPECT_TRUE(t.fieldByName("CODIGO_EMPRESA").isNull()) << empresa;
        }
    });
}

} // namespace
} // namespace zelta::test
