// The unified chart of accounts on the incoming invoice (the commitment is a
// ledger account; the account decides the cost object) and the list's columns
// that feed the detail window's later tabs.
#include "tests/incoming/NotaEntradaFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"

#include <optional>

namespace zelta::test {
namespace {

// Covers the accounts and cost objects of an incoming note at three moments: when the clerk leaves
// a field, when he searches for a code and when he saves. SetUp builds a small chart in which
// nearly every account stands for one rule, and abreNa opens the list on a note and prepares its
// detail window. The tests then edit the list's query, which the detail window shares, and call
// the window's handlers. Expected messages and dialogs are registered before the action that
// raises them. The closing tests cover card bulletins, the requester and the columns of the list.
const QString kObjetoNaoPermitido =
    QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
// Like the text above, it ends with a space that is part of the expected message.
const QString kContaInvalida = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                              "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");

// Holds the chart and the helpers for these tests. SetUp runs for each test, so rows a test adds,
// such as the link of account 1 to object 504, are not part of the common data.
class ContaContabil : public NotaEntradaTest {
protected:
    // For company 10, commitments 3101, 3102 and 3103 are usable, and so is 3201, whose account
    // belongs to company 20, the head of branch 10. The others each fail one condition: 3104 is
    // inactive, 3105 is not open to finance, 3106 has the child account 310601, and 3202 belongs
    // to company 11. Account 3103 has no cost centre, while 3101 and 3102 do. The texts go through
    // fromUtf8 because the descriptions carry accents.
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        // Company 10 is a branch of company 20, whose accounts it shares.
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (20, 10)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (501, 'Abate', 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (502, 'Desossa', 0)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (503, 'Caldeira', 1)",
                 "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (504, 'Expedição', 1)",
                 // Commitment = account number; 31xx accounts of company 10, 32xx of others.
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3101, 'Sal e condimentos', 1, 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3102, 'Lenha', 1, 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3103, 'Taxas', 1, 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3104, 'Inativa', 0, 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3105, 'Só contábil', 1, 0)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3106, 'Sintética', 1, 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3201, 'Da matriz', 1, 1)",
                 "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (3202, 'De outra empresa', 1, 1)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (1, 10, 3101, 'Sal', 1)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (2, 10, 3102, 'Lenha', 1)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (3, 10, 3103, 'Taxas', 0)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (4, 10, 3104, 'Inativa', 0)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (5, 10, 3105, 'Só contábil', 0)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (6, 10, 3106, 'Sintética', 0)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL_PAI) VALUES (7, 10, 310601, 'Analítica', 0, 6)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (8, 20, 3201, 'Da matriz', 0)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (9, 11, 3202, 'De outra empresa', 0)",
                 // Account 1 allows two objects (one of them inactive); account 2 exactly one.
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 501)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 502)",
                 "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (2, 503)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // The box for closed notes is ticked before the list is read, so a closed note can be found as
    // well.
    TF_Nota_Entrada_Novo& abreNa(int nota) {
        TF_Nota_Entrada_Novo& j = abreLista();
        j.CkbFechadas->setChecked(true);
        j.btnLocalizaClick(nullptr);
        // A non-fatal check, because googletest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(vaiPara(j, nota));
        // Takes DEVOLUCAO from the current row, so it has to come after the move to the note.
        j.detalhe()->HabilitaFornecedorOuCliente(int(j.Q_Nota_Entrada.fieldByName("DEVOLUCAO").asInteger()));
        return j;
    }
    // The search offers exactly these codes; the clerk chooses one.
    void escolhe(const QString& oferecidos, int escolhido) {
        // Registered before the click that opens the search and run while the dialog is up. The
        // values are captured by copy, because escolhe has returned by then.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [oferecidos, escolhido](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            QStringList codigos;
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                codigos << p.Query.fieldByName(QStringLiteral("Código")).asString();
            // The codes are sorted as text, so the list passed in must be in text order. For codes
            // of equal length, as used here, that is also the numeric order.
            codigos.sort();
            EXPECT_EQ(codigos.join(u','), oferecidos);
            // A failed assertion leaves the handler here, so B_OK is not pressed with the wrong
            // row selected.
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), escolhido));
            click(dlg, QStringLiteral("B_OK"));
        });
    }
    // Reads the table and not the window's query, so it shows what was saved. The tests compare a
    // cleared object with an empty QVariant.
    QVariant objetoGravado(int nota) {
        return db::Query::scalar(QStringLiteral("SELECT CODIGO_OBJETO_CUSTO FROM ZELTA_MAT.NOTA_ENTRADA "
                                                "WHERE SEQUENCIAL_NOTA_ENTRADA = :N"),
                                 {{QStringLiteral("N"), nota}});
    }
};

TEST_F(ContaContabil, SaveRule_TheAccountDecidesTheCostObjectAndMustBelongToTheCompany) {
    // An empty recusa means the save must succeed; objetoGravado is compared in that case alone.
    struct Caso {
        const char* nome;
        QVariant empenho;
        QVariant objeto;
        std::optional<QString> recusa;   // the error shown, when refused
        QVariant objetoGravado;          // the cost object stored, when saved
    };
    // Account 3101 is linked to 501 and 502, and 502 is inactive. Leaving the object empty is
    // still refused there: 501 is not filled in, although it is the one active choice. Account
    // 3102 has the single link 503, which is filled in. Account 3103 has no cost centre, so the
    // 501 given is removed instead of refused. Without a commitment the object is cleared in the
    // same way.
    const Caso casos[] = {
        {"allowed object of a two-object account", 3101, 501, {}, 501},
        {"object not linked to the account", 3101, 504, kObjetoNaoPermitido, {}},
        {"linked but inactive object", 3101, 502, kObjetoNaoPermitido, {}},
        {"no object on a two-object account", 3101, QVariant(), kObjetoNaoPermitido, {}},
        {"single linked object is filled in", 3102, QVariant(), {}, 503},
        {"account without a cost centre clears the object", 3103, 501, {}, QVariant()},
        {"inactive commitment", 3104, QVariant(), kContaInvalida, {}},
        {"commitment not open to the financial module", 3105, QVariant(), kContaInvalida, {}},
        {"account with child accounts", 3106, QVariant(), kContaInvalida, {}},
        {"account of the head company", 3201, QVariant(), {}, QVariant()},
        {"account of an unrelated company", 3202, QVariant(), kContaInvalida, {}},
        {"commitment without any account", 9999, QVariant(), kContaInvalida, {}},
        {"no commitment: the object is cleared", QVariant(), 501, {}, QVariant()},
    };
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1"));
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    // Set on the window by hand, in addition to the configuration row updated before the list was
    // opened.
    j.detalhe()->plano_contas_unificado = 1;
    // The same note serves all the cases. Each sets both fields, so what an earlier case stored
    // does not decide a later one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Registered only for the cases that must be refused; verify then checks the messages
        // after the save.
        if (c.recusa) dialogs.expect(*c.recusa).type(ui::mtError);
        const bool gravou = grava(j, [&](db::Query& q) {
            q.fieldByName("CODIGO_EMPENHO").setValue(c.empenho);
            q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(c.objeto);
        });
        EXPECT_EQ(gravou, !c.recusa.has_value());
        dialogs.verify();
        // After a refusal the table still holds the object of the last successful case, so there
        // is nothing to compare for this one.
        if (gravou) {
            EXPECT_EQ(objetoGravado(110001), c.objetoGravado);
        }
    }
}

TEST_F(ContaContabil, SaveRule_WithoutTheUnifiedChartCommitmentsAreNotAccounts) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    // The test means nothing if the unified chart is on, so this stops it at once.
    ASSERT_EQ(j.detalhe()->plano_contas_unificado, 0);
    EXPECT_TRUE(grava(j, [](db::Query& q) {
        // Both values would be refused under the unified chart: 9999 has no account, and 504 is
        // linked to none of the accounts here.
        q.fieldByName("CODIGO_EMPENHO").setValue(9999);
        q.fieldByName("CODIGO_OBJETO_CUSTO").setValue(504);
    }));
    EXPECT_EQ(objetoGravado(110001), QVariant(504));
}

// Calls the check directly, without a save. When the account leaves no choice, the button and the
// edit field are locked together: 3102 gets its single object 503, while 3103 and the unknown 9999
// lose theirs. Account 3101 has more than one link, so the field stays open and 504 is kept,
// although it is not linked to that account; refusing it is left to the save rule.
TEST_F(ContaContabil, CheckLocksTheCostObjectAsTheAccountAsks) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    TF_Nota_Entrada_Detalhe_Novo* d = j.detalhe();
    db::Query& n = j.Q_Nota_Entrada;
    // The row holds cost object 504 before each check.
    struct Caso {
        int empenho;
        bool travado;
        QVariant objeto;
    } const casos[] = {{3102, true, 503}, {3101, false, 504}, {3103, true, QVariant()}, {9999, true, QVariant()}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empenho);
        // Puts 504 back in the table itself, so each case starts from an object that the check has
        // to replace, clear or leave alone.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_OBJETO_CUSTO = 504 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
        // The query still holds the rows it read earlier; it has to be closed and opened again to
        // see the update, and then moved back to the note.
        n.close();
        n.open();
        ASSERT_TRUE(vaiPara(j, 110001));
        d->verifica_conta_contabil(c.empenho);
        EXPECT_EQ(n.state(), db::State::Edit);   // the check puts the row in edit itself
        EXPECT_EQ(d->b_objeto_custo->isEnabled(), !c.travado);
        EXPECT_EQ(d->DBEdit24->isReadOnly(), c.travado);
        EXPECT_EQ(n.fieldByName("CODIGO_OBJETO_CUSTO").value(), c.objeto);
        // Filling in the single object must bring its description along, or the clerk would see
        // the new code beside an old name.
        if (c.empenho == 3102) {
            EXPECT_EQ(n.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QStringLiteral("Caldeira"));
        }
        // Leaves the edit state that the check entered, without storing anything, so the next case
        // can close and reopen the query.
        n.cancel();
    }
}

// The two settings of plano_contas_unificado change only the wording of a refusal, not which
// commitments are refused. Code 9999 passes here under both, with an empty description; under the
// unified chart it is the save rule that refuses it.
TEST_F(ContaContabil, CommitmentExit_TheWordsFollowTheChartAndAnUnknownCodePasses) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    TF_Nota_Entrada_Detalhe_Novo* d = j.detalhe();
    db::Query& n = j.Q_Nota_Entrada;
    struct Caso {
        int unificado;
        int empenho;
        const char* mensagem;   // nullptr: accepted
        const char* descricao;
    } const casos[] = {
        {1, 3104, "Conta Contábil Desativada!!", "Inativa"},
        {0, 3104, "Empenho Desativado!!", "Inativa"},
        {1, 3105, "Conta Contábil não ativada para Financeiro!!", "Só contábil"},
        {0, 3105, "Empenho não ativado para Financeiro!!", "Só contábil"},
        {0, 3103, nullptr, "Taxas"},
        {1, 9999, nullptr, ""},
        {0, 9999, nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.unificado).arg(c.empenho).toStdString());
        d->plano_contas_unificado = c.unificado;
        // The first case may find the row in browse state and later ones follow a cancel, so
        // editing starts only when it is needed.
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("CODIGO_EMPENHO").setValue(c.empenho);
        if (c.mensagem) {
            dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtWarning);
            // The handler shows its warning and then throws Abort, which is what stops the exit
            // from the field.
            EXPECT_THROW(d->DBEdit23Exit(d->DBEdit23), Abort);
        } else {
            EXPECT_NO_THROW(d->DBEdit23Exit(d->DBEdit23));
        }
        dialogs.verify();
        // Checked after a refusal too: the description of 3104 or 3105 is filled in although the
        // code was not accepted.
        EXPECT_EQ(n.fieldByName("DESCRICAO_EMPENHO").asString(), QString::fromUtf8(c.descricao));
        n.cancel();
    }
}

// Unlike the commitment, an unknown object is refused on leaving the field, and with the same
// warning as an inactive one. The description tells the two apart: 502 still shows its name, while
// 9999 shows none.
TEST_F(ContaContabil, CostObjectExit_AnInactiveOrUnknownObjectIsRefused) {
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    TF_Nota_Entrada_Detalhe_Novo* d = j.detalhe();
    db::Query& n = j.Q_Nota_Entrada;
    struct Caso {
        int objeto;
        bool aceito;
        const char* descricao;
    } const casos[] = {{501, true, "Abate"}, {502, false, "Desossa"}, {9999, false, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.objeto);
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("CODIGO_OBJETO_CUSTO").setValue(c.objeto);
        if (c.aceito) {
            EXPECT_NO_THROW(d->DBEdit24Exit(d->DBEdit24));
        } else {
            dialogs.expect(QStringLiteral("Objeto de Custo não esta Ativo!!")).type(ui::mtWarning);
            EXPECT_THROW(d->DBEdit24Exit(d->DBEdit24), Abort);
        }
        dialogs.verify();
        EXPECT_EQ(n.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QString::fromUtf8(c.descricao));
        // Drops the code set for this case, refused or not, so the next one starts from the stored
        // row.
        n.cancel();
    }
}

TEST_F(ContaContabil, Searches_OfferTheCompanysLastLevelAccountsAndTheAccountsOwnObjects) {
    // Account 1 holds two active objects: only they are offered for it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 504)"));
    // Opened after the extra link above is stored. Account 1 now has 501, 502 and 504, of which
    // 502 is inactive.
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    TF_Nota_Entrada_Detalhe_Novo* d = j.detalhe();
    db::Query& n = j.Q_Nota_Entrada;
    d->plano_contas_unificado = 1;
    n.edit();
    // Enabled by hand, so the search can be opened whatever state the window left the button in.
    d->b_empenho->setEnabled(true);
    // Not inactive, not closed to finance, not a parent account, not another company's.
    escolhe(QStringLiteral("3101,3102,3103,3201"), 3101);
    // Runs the search, during which the handler registered by escolhe compares the codes and picks
    // 3101. Account 3201 of the head company is among those offered; the child account 310601 is
    // not, as no commitment has that number.
    d->b_empenhoClick(d->b_empenho);
    runner.verify();
    // The choice must fill both the code and its description in the row being edited.
    EXPECT_EQ(n.fieldByName("CODIGO_EMPENHO").asInteger(), 3101);
    EXPECT_EQ(n.fieldByName("DESCRICAO_EMPENHO").asString(), QStringLiteral("Sal e condimentos"));
    ASSERT_TRUE(d->b_objeto_custo->isEnabled()) << "an account with a cost centre and several objects";
    // 502 is left out as inactive and 503 because it belongs to account 2. The offer depends on
    // the commitment chosen just before, so the two searches cannot change places.
    escolhe(QStringLiteral("501,504"), 504);
    d->b_objeto_custoClick(d->b_objeto_custo);
    runner.verify();
    EXPECT_EQ(n.fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 504);
    EXPECT_EQ(n.fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QStringLiteral("Expedição"));
    n.cancel();
}

TEST_F(ContaContabil, CardBulletin_OnlyAReturnOfAnOrderPaidByCard) {
    // Links two notes to orders through bulletins. Note 110006 leads by bulletin 991 to order
    // 99101, whose payment kind 901 has type CT; note 110003 leads by bulletin 992 to order 99102,
    // whose kind 902 has type BL.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (901, 'Cartão de crédito', 'CT')",
             "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (902, 'Boleto', 'BL')",
             "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (99101, 901)",
             "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (99102, 902)",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA) VALUES (991, 99101, 110006)",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_ENTRADA) VALUES (992, 99102, 110003)",
         })
        db.exec(QString::fromUtf8(sql));
    // The first note is the card order and the second is paid otherwise. Note 110001 has no
    // bulletin in these rows, which must give false and not an error.
    const struct {
        int nota;
        bool cartao;
    } casos[] = {{110006, true}, {110003, false}, {110001, false}};
    for (const auto& c : casos)
        EXPECT_EQ(TF_Nota_Entrada_Detalhe_Novo::PossuiBoletimPedidoCartao(c.nota), c.cartao) << c.nota;
}

TEST_F(ContaContabil, Requester_AnInactiveEntityIsRefusedAnUnknownCodeLeavesNoName) {
    // The active flag is on the entity and not on the employee, so the check has to go from
    // CODIGO_FUNCIONARIO through ID_ENTIDADE to reach it.
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (99301, 'Joana Batista Ferraz', 1)",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (99302, 'Osvaldo Prates', 0)",
             "INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, NOME) VALUES (7301, 99301, 'Joana Batista Ferraz')",
             "INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, NOME) VALUES (7302, 99302, 'Osvaldo Prates')",
         })
        db.exec(QString::fromUtf8(sql));
    TF_Nota_Entrada_Novo& j = abreNa(110001);
    TF_Nota_Entrada_Detalhe_Novo* d = j.detalhe();
    db::Query& n = j.Q_Nota_Entrada;
    // Code 9999 is accepted with an empty name, in contrast to the cost object, where an unknown
    // code is refused.
    const struct {
        int funcionario;
        bool aceito;
        const char* nome;
    } casos[] = {{7301, true, "Joana Batista Ferraz"}, {7302, false, "Osvaldo Prates"}, {9999, true, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.funcionario);
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("CODIGO_FUNCIONARIO").setValue(c.funcionario);
        if (c.aceito) {
            // The handler is named after DBEdit11 but receives edtSolicitante, the requester's
            // field.
            EXPECT_NO_THROW(d->DBEdit11Exit(d->edtSolicitante));
        } else {
            dialogs.expect(QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "))
                .type(ui::mtError);
            EXPECT_THROW(d->DBEdit11Exit(d->edtSolicitante), Abort);
        }
        dialogs.verify();
        // The name is looked up even for the refused 7302, so the clerk can see whom the message
        // is about.
        EXPECT_EQ(n.fieldByName("NOME").asString(), QString::fromUtf8(c.nome));
        n.cancel();
    }
}

// Gives note 110001 a value for each joined table and reads the list once. Several joins go by the
// note's access key and not by its number, so those rows take the key from the note with an INSERT
// from a SELECT.
TEST_F(ContaContabil, ListCarriesTheColumnsOfTheLaterTabs) {
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) VALUES (71, 'Fazenda Boa Vista', '79300-000')",
             "INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, ID_CIDADE, DESCRICAO) VALUES (5003207, 'CORUMBA', 'MS', 5003207, 'Corumbá')",
             "INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, ID_CIDADE, DESCRICAO) VALUES (3550308, 'SAO PAULO', 'SP', 3550308, 'São Paulo')",
             "INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF, ID_CIDADE, DESCRICAO) VALUES (5107602, 'RONDONOPOLIS', 'MT', 5107602, 'Rondonópolis')",
             "INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79300-000', 5107602)",
             "INSERT INTO ZELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SITUACAO, SEQUENCIAL_PEDIDO, TIPO_OPERACAO) VALUES (81, 'A', 4410, 'I')",
             "INSERT INTO ZELTA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) VALUES (3, 'ROD', 'Rodoviário', NULL)",
             "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, CODIGO_EMPRESA) VALUES (91, '48215/1', 1250.4, 10)",
             "INSERT INTO ZELTA_FIN.CONTRATO (ID_CONTRATO, DESCRICAO) VALUES (61, '  contrato de manutenção  ')",
             "INSERT INTO ZELTA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) "
             "SELECT 1, CHAVE_ACESSO_NFE, '2' FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001",
             "INSERT INTO ZELTA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO) "
             "SELECT 2, CHAVE_ACESSO_NFE, 'CO' FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001",
             "INSERT INTO ZELTA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, ARQUIVO_XML_INVALIDO) "
             "SELECT 5, CHAVE_ACESSO_NFE, 'AUTORIZADA', 'NFE', 0 FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001",
             "INSERT INTO ZELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, CTE_CHAVE_ACESSO) "
             "SELECT 1, CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001",
             "UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_EMPENHO = 3101, CODIGO_OBJETO_CUSTO = 501, ID_PROPRIEDADE_RURAL = 71, "
             "ID_BOLETIM_OCORRENCIA_DEV = 81, ID_MODALIDADE_TRANSPORTE = 3, SEQUENCIAL_TITULO_PAGAR = 91, ID_CONTRATO = 61, "
             "CODIGO_TIPO_LIGACAO = 3, CODIGO_GRUPO_TENSAO = 9, ORIGEM_FRETE = 5003207, DESTINO_FRETE = 3550308 "
             "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001",
             // A customer's return registered through its own window is not listed here.
             "INSERT INTO ZELTA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, CODIGO_EMPRESA, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 10, 110002)",
         })
        db.exec(QString::fromUtf8(sql));
    // Opened after all the rows are in place, because the list is read at this point.
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(j.Q_Nota_Entrada.active());
    // The row in DEVOLUCAO_CLIENTE is what takes 110002 off the list; a note that is listed must
    // still be found right after.
    EXPECT_FALSE(vaiPara(j, 110002));
    ASSERT_TRUE(vaiPara(j, 110001));
    // Some values are derived, not copied. The state MT comes from property 71 through its postal
    // code to city 5107602, while the freight cities are in MS and SP. The contract's text is
    // trimmed and put in capitals. UTILIZA_PLACA is null in the table and reads as 1. The
    // bulletin's text joins order 4410 with the word for type I. Connection type 3 and voltage
    // group 9 are shown as words.
    const std::pair<const char*, QVariant> esperados[] = {
        {"DESCRICAO_EMPENHO", QStringLiteral("Sal e condimentos")},
        {"DESCRICAO_OBJETO_CUSTO", QStringLiteral("Abate")},
        {"DESC_PROPRIEDADE_RURAL", QStringLiteral("Fazenda Boa Vista")},
        {"UF_CLIENTE_FORNECEDOR", QStringLiteral("MT")},   // the property's state before the supplier's
        {"DESC_BOLETIM", QStringLiteral("Pedido: 4410 - Integral")},
        {"CODIGO_MODALIDADE_TRANSPORTE", QStringLiteral("ROD")},
        {"DESCRICAO_MODALIDADE_TRANSP", QStringLiteral("Rodoviário")},
        {"UTILIZA_PLACA", 1},
        {"CID_ORIG_DESC", QStringLiteral("Corumbá")},
        {"CID_DEST_DESC", QStringLiteral("São Paulo")},
        {"DESCRICAO_CONTRATO", QStringLiteral("CONTRATO DE MANUTENÇÃO")},
        {"NUMERO_TITULO_PAGAR", QStringLiteral("48215/1")},
        {"DESC_TIPO_LIGACAO", QStringLiteral("Trifásico")},
        {"DESC_GRUPO_TENSAO", QStringLiteral("B2 - Rural")},
        {"MDE", QStringLiteral("Sim/Confirmado")},
        {"ULTIMO_EVENTO", QStringLiteral("Confirmação da Operação")},
        {"SITUACAO_NFE", QStringLiteral("AUTORIZADA")},
        {"TIPO_CONSULTA", QStringLiteral("NFE")},
        {"MULTICTE", QStringLiteral("Sim")},
        {"SITUACAO", QStringLiteral("A")},   // the note's own situation is not shadowed
        {"ESPECIE", QStringLiteral("NFe")},
    };
    for (const auto& [campo, valor] : esperados) {
        SCOPED_TRACE(campo);
        const db::Field& f = j.Q_Nota_Entrada.fieldByName(campo);
        // The type of the expected value picks the comparison: UTILIZA_PLACA is given as an int
        // and compared as a number, the others as text.
        if (valor.typeId() == QMetaType::Int) EXPECT_EQ(f.asInteger(), valor.toInt());
        else EXPECT_EQ(f.asString(), valor.toString());
    }
    // Checked apart from the table, whose loop compares integers and text but not floating-point
    // values.
    EXPECT_DOUBLE_EQ(j.Q_Nota_Entrada.fieldByName("VALOR_TITULO").asFloat(), 1250.4);
    // A note without any of them still lists, with the columns empty.
    ASSERT_TRUE(vaiPara(j, 110003) || vaiPara(j, 110004));
    // A missing commitment must leave the column null and not drop the note from the list.
    EXPECT_TRUE(j.Q_Nota_Entrada.fieldByName("DESCRICAO_EMPENHO").isNull());
    // This column has a word for both cases, so without a matching row it reads "Não" instead of
    // null.
    EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("MULTICTE").asString(), QStringLiteral("Não"));
}

} // namespace
} // namespace zelta::test
