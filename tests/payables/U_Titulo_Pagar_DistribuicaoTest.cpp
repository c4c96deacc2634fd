// The financial distribution of a payable title: who may change it, the checks
// before a line is stored, new-line defaults, deletion and its warnings (also
// in goods-return mode), the total check, the regeneration from an incoming
// invoice, and the dialog driven from the page as a clerk would.
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {

// Demo rows of the distribution on top of the titles: commitments 4101 (cattle),
// 4102 (freight), 4103 (packaging), 4104 (salt, non-operating), 4901 (sales,
// a revenue group); cost objects 310, 320, 330 released to OPERADOR, 340 not;
// 13001 fully distributed, 13002 with 30.000,00 of 48.750,00, 13003 in two lines.
class DistribuicaoTest : public TitulosPagarTest {
protected:
    // Declaring the constructor below removes the implicit default one, and the class gtest
    // derives for each TEST_F is built through a default constructor, so it has to be spelled out
    // here.
    DistribuicaoTest() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit DistribuicaoTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : TitulosPagarTest(std::move(sessao)) {}

    // The base set-up runs first because the distribution script adds rows to titles that must
    // already be there. In the reverse order the lines would have no title to hang on.
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, QStringLiteral("13_titulos_pagar_distribuicao.sql"));
    }

    // Both accessors go through `lista`, which is empty until the list is created, so call cria(),
    // abre() or titulo() before using either of them.
    TF_Titulo_Pagar_Detalhe& detalhe() { return *lista->F_Titulo_Pagar_Detalhe; }
    // This is the detail window's own query, not a copy. Its state, pending rows and parameters
    // carry over from one helper call to the next, so each helper has to leave it clean.
    db::Query& custo() { return detalhe().Q_Custo_Titulo_Pagar; }

    // The hidden list on one title, its distribution opened.
    void titulo(int chave) {
        // The list is created once per test and reused, which lets a test call titulo() in a loop.
        // A test that needs `lista` before its first title calls cria() itself.
        if (!lista) cria();
        abreComoChamador();
        posiciona(chave);
        // Close and open again, even for the same title: tests change rows by direct SQL between
        // calls, and an open query would go on showing the lines it read before.
        custo().close();
        custo().open({{QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave}});
    }

    // A new line with these values; posts it. Empty `mensagem`: it must be stored.
    void linha(const QVariant& empenho, const QVariant& objeto, const QString& mensagem, double valor = 100) {
        // The insert comes first because it fills in the new-line defaults, among them the amount
        // still to distribute. VALOR is then overwritten, so the line carries 100 unless the
        // caller gives another value. A null QVariant leaves its field empty, which is how a line
        // without cost object is tested.
        custo().insert();
        custo().fieldByName("CODIGO_EMPENHO").setValue(empenho);
        custo().fieldByName("CODIGO_OBJETO_CUSTO").setValue(objeto);
        custo().fieldByName("VALOR").setAsFloat(valor);
        posta(mensagem);
    }

    // Posts whatever line is being worked on, new or changed, and then undoes it in both outcomes.
    // So one opened title can serve a whole table of cases, and no case sees a line left by the
    // one before.
    void posta(const QString& mensagem) {
        // The state is remembered rather than assumed, since callers arrive from insert() as well
        // as from edit(). A refused post must leave the line in that same state.
        const db::State antes = custo().state();
        if (mensagem.isEmpty()) {
            EXPECT_NO_THROW(custo().post());
            EXPECT_EQ(custo().state(), db::State::Browse);
            // The accepted line is dropped here, so the next case is checked against the same
            // distribution as this one.
            custo().cancelUpdates();
        } else {
            // The expectation is queued before the post because the message appears while post()
            // is running. The throw alone would not tell which check refused the line; the text
            // does.
            dialogs.expect(mensagem);
            EXPECT_ANY_THROW(custo().post()) << mensagem.toStdString();
            EXPECT_EQ(custo().state(), antes) << "the line stays in the dialog to be corrected";
            custo().cancel();
        }
        dialogs.verify();
    }

    int linhasGravadas(int chave) {
        // Counts in the table itself, so a line that exists only in the open grid is not counted.
        // Comparing this with the grid's recordCount() shows whether the two agree.
        return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :C"),
                                 {{QStringLiteral("C"), chave}}, 0)
            .toInt();
    }
};

// The operation number picks the verb of the refusal: 0 gives "adicionar", 1 "alterar" and 2
// "excluir". Two rights are involved: PERMITE_EXCLUIR_DISTRIB_FIN = 0 refuses even an open title,
// while ALTERAR_DISTRIBUICAO = 0 refuses only an approved or endorsed one. The last two cases take
// that second right away and still pass, one because the title is a forecast, the other because
// approval is switched off.
TEST_F(DistribuicaoTest, PermissionToChangeTheDistribution) {
    const QString semDireito = QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !");
    const QString aprovados = QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou Vistados !");
    struct Caso {
        const char* nota;
        const char* sql;   // applied on top of the demo rows
        int chave;
        int operacao;
        QString mensagem;  // empty: allowed
    } casos[] = {
        {"open title", "", 13001, 0, {}},
        {"no employee row", "UPDATE ZELTA_RH.FUNCIONARIO SET USERNAME = 'OUTRO' WHERE USERNAME = 'OPERADOR'", 13001, 0,
         semDireito.arg(QStringLiteral("adicionar"))},
        {"no right at all", "UPDATE ZELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0 WHERE USERNAME = 'OPERADOR'", 13001, 2,
         semDireito.arg(QStringLiteral("excluir"))},
        {"approved, may change approved", "", 13005, 1, {}},
        {"approved, may not", "UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0 WHERE USERNAME = 'OPERADOR'", 13005, 1,
         aprovados.arg(QStringLiteral("alterar"))},
        {"endorsed, may not",
         "BEGIN UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0 WHERE USERNAME = 'OPERADOR'; "
         "UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'V' WHERE SEQUENCIAL_TITULO_PAGAR = 13001; END;",
         13001, 0, aprovados.arg(QStringLiteral("adicionar"))},
        {"approved forecast", "BEGIN UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0 WHERE USERNAME = 'OPERADOR'; "
                              "UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 13010; END;",
         13010, 2, {}},
        {"approval not in use", "BEGIN UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0 WHERE USERNAME = 'OPERADOR'; "
                                "UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 0; END;",
         13005, 1, {}},
    };
    cria();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        // Everything the cases change is put back first, so their order does not matter. The
        // employee is found by CODIGO_FUNCIONARIO and not by USERNAME, because the "no employee
        // row" case renames the user and a search for OPERADOR would then find nothing to restore.
        db.exec(QStringLiteral("BEGIN UPDATE ZELTA_RH.FUNCIONARIO SET USERNAME = 'OPERADOR', PERMITE_EXCLUIR_DISTRIB_FIN = 1, "
                               "ALTERAR_DISTRIBUICAO = 1 WHERE CODIGO_FUNCIONARIO = 1; UPDATE ZELTA.CONFIG_ZELTA SET APROVACAO_PAGAMENTO = 1; "
                               "UPDATE ZELTA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'N' WHERE SEQUENCIAL_TITULO_PAGAR IN (13001, 13010); END;"));
        if (*c.sql) db.exec(QString::fromLatin1(c.sql));
        // The title is opened after the case's SQL, so that the window reads the approval status
        // the case has just written.
        titulo(c.chave);
        if (c.mensagem.isEmpty()) {
            // In these cases permission is a true result, while a refusal shows its message and
            // throws.
            EXPECT_TRUE(detalhe().VerificaPermissaoDistribuicao(c.operacao));
        } else {
            dialogs.expect(c.mensagem);
            EXPECT_ANY_THROW(detalhe().VerificaPermissaoDistribuicao(c.operacao));
        }
        dialogs.verify();
    }
}

// The checks run in the order a, b, c, e and the first failure gives the message, so each case is
// built to pass the checks before the one it aims at. Commitment 4901 gets a booking to object 310
// for this reason: without it, an earlier check would answer and the group would not be reached.
TEST_F(DistribuicaoTest, ChecksBeforeALineIsStoredInOrder) {
    // Revenue commitment linked like an expense one, so that only its group fails; a
    // commitment booked to slaughter that is not a financial one.
    for (const char* sql : {
             "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4901, 10, 310)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) "
             "VALUES (4105, 'Provisão de Férias', 1301, 1, 0)",
             "INSERT INTO ZELTA_GER.EMPENHO_CONTA (CODIGO_EMPENHO, CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (4105, 10, 310)",
         })
        db.exec(QString::fromUtf8(sql));
    // `metodo` goes into CALCULO_FATURAMENTO and an empty `mensagem` means the line must be
    // stored. Two inputs are tried with and without METODO_C: 4104 without object is refused by a
    // and then stored, and 4102 with 340 is refused by b and then by c.
    struct Caso {
        const char* nota;
        const char* metodo;
        int empenho;
        QVariant objeto;
        QString mensagem;
    } casos[] = {
        {"released pair", "", 4101, 310, {}},
        {"a: no released cost object for the commitment", "", 4104, QVariant(), QStringLiteral("Empenho Inexistente ou não permitido para o usuário!")},
        {"b: cost object not released", "", 4102, 340, QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!")},
        {"c: no cost object looks for object 0", "", 4101, QVariant(),
         QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!")},
        {"b before c: pair not booked", "", 4101, 330, QStringLiteral("Objeto Custo Inexistente ou não permitido para o usuário!")},
        {"c: not a financial commitment", "", 4105, 310, QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!")},
        {"e: revenue group", "", 4901, 310,
         QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !")},
        {"METODO_C skips a and b", "METODO_C", 4104, QVariant(), {}},
        {"METODO_C still runs c", "METODO_C", 4102, 340, QStringLiteral("Empenho não cadastrado ou não permitido para o objeto de custo!")},
    };
    // Opened once for all cases, which works because linha() takes back each line it posts.
    titulo(13001);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        // Written for each case, including those without a method, so that METODO_C cannot stay on
        // for a case that expects checks a and b.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = '%1'").arg(QString::fromLatin1(c.metodo)));
        linha(c.empenho, c.objeto, c.mensagem);
    }
}

TEST_F(DistribuicaoTest, MinimumTermOfTheCompanyTheCommitmentAndTheRelease) {
    // 13001 runs 14 days from emission to due date.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 30 WHERE CODIGO_EMPRESA = 10"));
    titulo(13001);
    // The term of 14 days is compared with the company's 30 and is too short.
    linha(4101, 310, QStringLiteral("O prazo de vencimento deve ser maior que 30 dias!"));
    // A commitment's own minimum wins over the company's.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (10, 4101, 10)"));
    // Now the commitment's 10 applies: 14 days are enough, although the company's 30 is still in
    // force. With 20 in the next step the same 14 days fail again, and the message names 20, not
    // 30.
    linha(4101, 310, {});
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.PARAMETROS_EMPENHO SET DIAS_MINIMO_VENCIMENTO = 20"));
    linha(4101, 310, QStringLiteral("O prazo de vencimento deve ser maior que 20 dias!"));
    // A release of that due date for the user lets the short term through.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                           "USUARIO_LIBERACAO, DATA_VENCIMENTO) VALUES (10, 13101, '4521/1', 'OPERADOR', TRUNC(SYSDATE) + 12)"));
    // The release matches on the due date too: today + 12 is the date of 13001, whose emission
    // lies two days back, which makes the 14 days. The minimum of 20 still stands, so only the
    // release lets this line through.
    linha(4101, 310, {});
    // A settled title ignores the company's minimum but not the commitment's.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.LIBERACAO_VENCIMENTO_PAGAR"));
    // With the commitment's row gone as well, only the company's 30 days are left, so the settled
    // title is tested against that minimum alone.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.PARAMETROS_EMPENHO"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_BAIXA = TRUNC(SYSDATE) WHERE SEQUENCIAL_TITULO_PAGAR = 13001"));
    // The title is opened again so that the list holds the row with its new DATA_BAIXA.
    titulo(13001);
    linha(4101, 310, {});
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS_EMPENHO (ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (10, 4101, 20)"));
    linha(4101, 310, QStringLiteral("O prazo de vencimento deve ser maior que 20 dias!"));
}

// With PLANO_CONTAS_UNIFICADO on, the account whose CONTA equals the commitment's code decides
// which cost objects a line may have. The three commitments cover an account with several objects,
// one with a single object, and no account at all.
TEST_F(DistribuicaoTest, UnifiedChartChecksTheAccountOfTheCommitment) {
    for (const char* sql : {
             "UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1",
             // Packaging: two cost objects; freight: the inactive one only; cattle: no account at all.
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) "
             "VALUES (91, 4103, 'Embalagens', 10, 1)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (91, 320)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (91, 330)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) "
             "VALUES (92, 4102, 'Fretes', 10, 1)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (92, 390)",
         })
        db.exec(QString::fromLatin1(sql));
    titulo(13001);
    // Account 91 is linked to 320 and 330, so 320 is stored. The next line tries 310, which is
    // released to the user but not linked to this account, and is refused.
    linha(4103, 320, {});
    linha(4103, 310,
          QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique no Plano de "
                         "Contas Unificado, aba Objeto Custo!"));
    // One linked cost object: the line takes it, and an inactive one is refused.
    linha(4102, 330, QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    // The pair 4101 and 310 passes the ordinary checks in the other tests. Here it fails only
    // because no account carries 4101, and the steps after this one supply that account through
    // company 12.
    linha(4101, 310,
          QStringLiteral("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
                         "Contas! "));
    // The account of a branch's head office serves the branch.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (12, 10)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO) "
                           "VALUES (93, 4101, 'Gado', 12, 0)"));
    // Written out instead of calling linha(), which would take the line back before its cost
    // object could be read. Account 93 has POSSUI_CENTRO_CUSTO = 0, so the 310 set here must be
    // empty after the post.
    custo().insert();
    custo().fieldByName("CODIGO_EMPENHO").setAsInteger(4101);
    custo().fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(310);
    EXPECT_NO_THROW(custo().post());
    EXPECT_TRUE(custo().fieldByName("CODIGO_OBJETO_CUSTO").isNull()) << "an account without cost centre drops the object";
    custo().cancelUpdates();
}

// Whether the invoice owns the distribution depends on two dates. Entered 2 days ago against a
// start date 10 days ago, the invoice owns it and the lines are locked; moved to 20 days ago, it
// lies before the start and the lines are free.
TEST_F(DistribuicaoTest, InvoiceOwnedDistributionRefusesNewLinesAndOtherCommitments) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, ORIGEM, DATA_ENTRADA) "
                           "VALUES (13901, 10, 77001, 'M', TRUNC(SYSDATE) - 2)"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 13901, ORIGEM = 'M' WHERE SEQUENCIAL_TITULO_PAGAR = 13003"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 10"));
    const QString recusa = QStringLiteral("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de "
                                          "Entrada, é necessário ajustar a Distribuição Financeira da Nota!");
    titulo(13003);
    // 4102 with 330 is a valid pair: the same line is stored at the end of the test, once the
    // invoice's date has moved. So this refusal can only come from the invoice.
    linha(4102, 330, recusa);
    // Amount and note may change; the commitment may not.
    custo().edit();
    custo().fieldByName("VALOR").setAsFloat(2000);
    custo().fieldByName("OBSERVACAO").setAsString(QStringLiteral("ajuste"));
    posta({});
    custo().edit();
    // Only the cost object is changed here, and the commitment stays as it was. That alone is
    // enough for the refusal, so the lock covers the object too.
    custo().fieldByName("CODIGO_OBJETO_CUSTO").setAsInteger(330);
    posta(recusa);
    // An invoice entered before the date is free.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET DATA_ENTRADA = TRUNC(SYSDATE) - 20 WHERE SEQUENCIAL_NOTA_ENTRADA = 13901"));
    // The title is not opened again after the date changed, so the entry date has to be looked up
    // when the line is checked and not kept from the opening.
    linha(4102, 330, {});
}

// The proposal is the title's value less its lines: 48.750,00 - 30.000,00 = 18.750,00 for 13002.
// The title's key and the line's id are also filled on insert, before any post. Each line is
// cancelled, as only the defaults are of interest.
TEST_F(DistribuicaoTest, NewLineProposesWhatIsLeftOrTheWholeValue) {
    titulo(13002);
    custo().insert();
    EXPECT_DOUBLE_EQ(custo().fieldByName("VALOR").asFloat(), 18750);
    EXPECT_EQ(custo().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger(), 13002);
    EXPECT_GE(custo().fieldByName("ID_CUSTO_TITULO_PAGAR").asInteger(), 1000);
    custo().cancel();
    titulo(13001);   // fully distributed: nothing left
    custo().insert();
    EXPECT_DOUBLE_EQ(custo().fieldByName("VALOR").asFloat(), 0);
    custo().cancel();
    titulo(13005);   // no lines: the whole value
    custo().insert();
    EXPECT_DOUBLE_EQ(custo().fieldByName("VALOR").asFloat(), 5180);
    custo().cancel();
}

// Both amounts are turned into text with two decimals and the texts are compared. A total of
// 48749.996 becomes 48.750,00 and passes, while 48749.99 stays 48.749,99 and fails.
TEST_F(DistribuicaoTest, TotalCheckComparesTwoDecimalTexts) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE CODIGO_ESPECIE = 'DUP'"));
    struct Caso {
        int chave;
        const char* linha;  // value written to the title's first line, or none
        QString mensagem;
    } casos[] = {
        {13001, nullptr, {}},
        {13001, "48749.996", {}},
        {13001, "48749.99", QStringLiteral("O total do rateio custo ( 48.749,99 ) não confere com o \nvalor do título ( 48.750,00 ) !")},
        {13002, nullptr, QStringLiteral("O total do rateio custo ( 30.000,00 ) não confere com o \nvalor do título ( 48.750,00 ) !")},
        {13003, nullptr, {}},  // freight bills need no distribution check (TIT)
    };
    cria();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        // The value stays in the table for the cases that follow, so the case that needs the
        // untouched 13001 comes first. The UPDATE has no line key and writes to every line of the
        // title.
        if (c.linha)
            db.exec(QStringLiteral("UPDATE ZELTA_FIN.CUSTO_TITULO_PAGAR SET VALOR = %1 WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                        .arg(QString::fromLatin1(c.linha))
                        .arg(c.chave));
        titulo(c.chave);
        // Verifica_Rateio() returns without checking when this flag is off, so the passing cases
        // would prove nothing without it.
        detalhe().AtivaOuDesativa = true;
        if (c.mensagem.isEmpty()) {
            EXPECT_NO_THROW(detalhe().Verifica_Rateio());
        } else {
            dialogs.expect(c.mensagem);
            EXPECT_ANY_THROW(detalhe().Verifica_Rateio());
            EXPECT_EQ(lista->Q_TituloPagar.state(), db::State::Edit) << "the title is put back to work on";
            // The refused check leaves the title in edit. It is cancelled so that the next case
            // can move the list to another title.
            lista->Q_TituloPagar.cancel();
        }
        dialogs.verify();
    }
    // A window not on the title's work does not check.
    detalhe().AtivaOuDesativa = false;
    EXPECT_NO_THROW(detalhe().Verifica_Rateio());
}

// The title's value is shared out in the proportions of the invoice's lines, 1000 to 500. From
// 48.750,00 that gives 32.500,00 and 16.250,00, whatever the invoice's own total. Generated lines
// carry ORIGEM 'A'; the line put in by hand has none, which tells the two apart.
TEST_F(DistribuicaoTest, RegenerationFromTheIncomingInvoice) {
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, ORIGEM, DATA_ENTRADA) "
             "VALUES (13902, 10, 77002, 'M', TRUNC(SYSDATE) - 2)",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
             "VALUES (1, 13902, 4101, 310, 1000)",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
             "VALUES (2, 13902, 4102, 330, 500)",
             "UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 13902 WHERE SEQUENCIAL_TITULO_PAGAR = 13002",
         })
        db.exec(QString::fromLatin1(sql));
    // Reads the stored lines as one text, fields parted by "|" and rows by ";". No lines give an
    // empty text, which is what the first two cases expect.
    auto linhas = [this] {
        return render(db.rows(QStringLiteral("SELECT CODIGO_EMPENHO, VALOR, ORIGEM FROM ZELTA_FIN.CUSTO_TITULO_PAGAR "
                                             " WHERE SEQUENCIAL_TITULO_PAGAR = 13002 ORDER BY CODIGO_EMPENHO")));
    };
    struct Caso {
        const char* nota;
        const char* desde;     // Data_Sistema_Custo_NE relative to today, or null
        bool semLinhas;
        const char* esperado;
    } casos[] = {
        {"never set", nullptr, true, ""},
        {"after the emission", "TRUNC(SYSDATE)", true, ""},
        {"lines exist and the value is unchanged", "TRUNC(SYSDATE) - 10", false, "4101|30000|NULL"},
        {"no lines yet", "TRUNC(SYSDATE) - 10", true, "4101|32500|A;4102|16250|A"},
    };
    cria();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET DATA_SISTEMA_CUSTO_NE = %1").arg(c.desde ? QString::fromLatin1(c.desde) : QStringLiteral("NULL")));
        // Each case starts from no lines, since a case that generates some would otherwise change
        // the meaning of the next.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
        if (!c.semLinhas)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                                   "CODIGO_OBJETO_CUSTO, VALOR) VALUES (13802, 13002, 4101, 310, 30000)"));
        titulo(13002);
        detalhe().GeraCustoTituloPagar();
        EXPECT_EQ(linhas(), QString::fromLatin1(c.esperado));
        EXPECT_EQ(custo().recordCount(), linhasGravadas(13002)) << "the grid is read again";
    }
    // A changed value of a title being edited is stored at once and the lines follow it.
    titulo(13002);
    // The case before left generated lines of 32.500,00 and 16.250,00. Existing lines are kept
    // while the value stands, so it is the change to 30.000,00 that has them replaced by 20.000,00
    // and 10.000,00.
    lista->Q_TituloPagar.edit();
    campo("VALOR").setAsFloat(30000);
    detalhe().GeraCustoTituloPagar();
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT VALOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13002")).toDouble(), 30000);
    EXPECT_EQ(linhas(), QStringLiteral("4101|20000|A;4102|10000|A"));
    // Although the value has already been stored, the title must still be in edit, so the clerk
    // can go on with the other fields.
    EXPECT_EQ(lista->Q_TituloPagar.state(), db::State::Edit);
}

// Two clerks on one database file: while the first edits a title of an
// incoming invoice and types a new value, the other changes the stored title.
// Regenerating the distribution refuses the first clerk's value: the other's
// title stands whole and its lines follow it.
class DistribuicaoDuasEstacoes : private ArquivoCompartilhado, public DistribuicaoTest {
protected:
    // Bases are built in the order they are declared, so ArquivoCompartilhado comes first in the
    // list: its `arquivo` must exist before open() is called on it here. Swapping the two bases
    // would use it before it is built.
    DistribuicaoDuasEstacoes() : DistribuicaoTest(arquivo.open()) {}
    // The second session is a member, so it is opened after the first clerk's and closed before
    // it, while the shared file still exists.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FINANCEIRO2"), 102);
};

TEST_F(DistribuicaoDuasEstacoes, ANewValueOverATitleChangedMeanwhileIsRefused) {
    // The invoice has a single line, on 4101, so the title's whole value falls on one commitment
    // and the expected line is simply the stored value.
    for (const char* sql : {
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NUMERO_NOTA, ORIGEM, DATA_ENTRADA) "
             "VALUES (13902, 10, 77002, 'M', TRUNC(SYSDATE) - 2)",
             "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) "
             "VALUES (1, 13902, 4101, 310, 1000)",
             "UPDATE ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 13902 WHERE SEQUENCIAL_TITULO_PAGAR = 13002",
             "UPDATE ZELTA.CONFIG_ZELTA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 10",
         })
        db.exec(QString::fromLatin1(sql));
    const struct {
        const char* nome;
        const char* outro;
        const char* depois; // the stored title's VALOR
    } casos[] = {
        {"valor", "UPDATE ZELTA_FIN.TITULO_PAGAR SET VALOR = 41234.57 WHERE SEQUENCIAL_TITULO_PAGAR = 13002", "41234.57"},
        {"vencimento", "UPDATE ZELTA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = DATA_VENCIMENTO + 7 WHERE SEQUENCIAL_TITULO_PAGAR = 13002",
         "48750"},
    };
    cria();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The first case leaves 41234.57 behind, so the value is put back before the second, which
        // expects 48750.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_PAGAR SET VALOR = 48750 WHERE SEQUENCIAL_TITULO_PAGAR = 13002"));
        titulo(13002);
        lista->Q_TituloPagar.edit();
        campo("VALOR").setAsFloat(30000.13);
        // The order is what makes the conflict: the first clerk has read the title and typed
        // 30000.13 before the other session writes. Done earlier, the change would be read along
        // with the title and nothing would clash. The second case changes only the due date, to
        // show that the clash need not be in the value itself.
        outro->execute(QString::fromLatin1(c.outro));
        // A plain try is used so that the message can be compared as well as the type; another
        // database error would then not pass for the expected refusal.
        try {
            detalhe().GeraCustoTituloPagar();
            ADD_FAILURE() << "the title was saved over the other clerk's change";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
        }
        // The refused save must not leave a transaction open.
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT VALOR FROM ZELTA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 13002"))),
                  QString::fromLatin1(c.depois));
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_EMPENHO, VALOR FROM ZELTA_FIN.CUSTO_TITULO_PAGAR "
                                                " WHERE SEQUENCIAL_TITULO_PAGAR = 13002 ORDER BY 1"))),
                  QStringLiteral("4101|") + QString::fromLatin1(c.depois))
            << "the lines follow the stored title, not the refused value";
        // Leaving edit is not enough: cancelUpdates() also drops pending changes, so 30000.13
        // cannot reach the next case.
        lista->Q_TituloPagar.cancel();
        lista->Q_TituloPagar.cancelUpdates();
    }
}

TEST_F(DistribuicaoTest, DeletingWarnsWhatIsLeftAndReturnModeAppliesAtOnce) {
    cria();
    lista->Q_Empresa.open();
    titulo(13003);
    // First line (cost object 310, 2.052,00) goes: 1.368,00 of 3.420,00 stay distributed.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    // The amount named is what the title lacks after the deletion: 3.420,00 - 1.368,00 = 2.052,00.
    // It happens to equal the deleted line; the second deletion, where 3420 is named and not 1368,
    // shows that it is the total missing.
    dialogs.expect(QStringLiteral("Atenção! Faltam 2052 a serem distribuídos na apuração dos custos!!!"));
    detalhe().b_excluiClick();
    dialogs.verify();
    EXPECT_EQ(linhasGravadas(13003), 1);
    // The last line: the whole value is missing.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Atenção! Faltam 3420 a serem distribuídos na apuração dos custos!!!"));
    detalhe().b_excluiClick();
    dialogs.verify();
    EXPECT_EQ(linhasGravadas(13003), 0);

    // Goods-return mode: no question, and the line is gone from the table before any save.
    lista->utiliza_devolucao = 1;
    titulo(13002);
    // Only the warning is queued this time, so the deletion question has no answer waiting. Title
    // 13002 had one line of 30.000,00, and without it the whole 48750 is missing.
    dialogs.expect(QStringLiteral("Atenção! Faltam 48750 a serem distribuídos na apuração dos custos!!!"));
    detalhe().b_excluiClick();
    dialogs.verify();
    EXPECT_EQ(linhasGravadas(13002), 0);
    titulo(13002);
    EXPECT_TRUE(custo().isEmpty()) << "reopening the grid does not bring it back";
}

// The second search depends on the first: the cost objects offered are those of the commitment
// just chosen, so the two buttons are pressed in this order on one inserted line.
TEST_F(DistribuicaoTest, LookupsOfferOnlyWhatTheUserMayBookAndFillTheLine) {
    titulo(13002);
    TF_Titulo_Pagar_Detalhe_Custo& dialogo = *detalhe().F_Titulo_Pagar_Detalhe_Custo;
    custo().insert();
    // Collects one column over all rows and sorts it, so the comparison does not depend on the
    // order in which the search lists them.
    auto codigos = [](db::Query& q, const QString& coluna) {
        QList<int> l;
        for (int r = 0; r < q.rowCount(); ++r) l << q.atRow(r, [&] { return int(q.fieldByName(coluna).asInteger()); });
        std::sort(l.begin(), l.end());
        return l;
    };
    // Commitments of expense groups booked by the company to a cost object released to the user.
    runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal2&>(d);
        // 4901 is missing because its group is a revenue one, and 4104 because it has no released
        // cost object, the same reason for which check a refuses it.
        EXPECT_EQ(codigos(f.Query, QStringLiteral("Código Empenho")), (QList<int>{4101, 4102, 4103}));
        f.Query.locate(QStringLiteral("Código Empenho"), 4103);
        click(d, QStringLiteral("B_OK"));
    });
    dialogo.b_empenhoClick();
    EXPECT_EQ(custo().fieldByName("CODIGO_EMPENHO").asInteger(), 4103);
    EXPECT_EQ(custo().fieldByName("DESCRICAO_EMPENHO").asString(), QStringLiteral("(4103) Embalagens e Materiais"));
    // Cost objects released to the user that the company books the commitment to.
    runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& d) {
        auto& f = static_cast<TF_PesquisaGlobal2&>(d);
        // 310 is released to the user but the company does not book 4103 to it. 340 is not
        // released at all.
        EXPECT_EQ(codigos(f.Query, QStringLiteral("Código")), (QList<int>{320, 330}));
        f.Query.locate(QStringLiteral("Código"), 320);
        click(d, QStringLiteral("B_OK"));
    });
    dialogo.b_objetoClick();
    runner.verify();
    EXPECT_EQ(custo().fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 320);
    EXPECT_EQ(custo().fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), QStringLiteral("Desossa"));
    // The pair picked through the searches has to pass the checks made on storing: what is offered
    // must also be accepted.
    EXPECT_NO_THROW(custo().post());
    custo().cancelUpdates();
}

TEST_F(DistribuicaoTest, LockedApprovedTitleShowsItsDistributionWithoutTheButtons) {
    abre();
    posiciona(13005);
    // The handler is registered before the click because B_Altera opens the window and returns
    // only after it is closed. The handler does its checks while the window is up, and must press
    // B_Sair to let the test go on.
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        for (QWidget* b : std::initializer_list<QWidget*>{d.b_adiciona, d.b_modifica, d.b_exclui}) EXPECT_FALSE(b->isEnabled());
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    // The next title, open for change, has them back.
    posiciona(13001);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        // Looks at the same three buttons after the locked title, so a lock that stayed on from
        // one title to the next would show here.
        for (QWidget* b : std::initializer_list<QWidget*>{d.b_adiciona, d.b_modifica, d.b_exclui}) EXPECT_TRUE(b->isEnabled());
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
}

TEST_F(DistribuicaoTest, ClerkAddsALineFromThePageAndThePicturesAreKept) {
    abre();
    lista->CheckBox2->setChecked(true);
    lista->B_PesquisaClick();
    posiciona(13002);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet2);
        EXPECT_EQ(d.Label_ADistribuir->text(), QStringLiteral("18.750,00"));
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar.recordCount(), 1);
        // Registered inside the outer handler, before b_adiciona is pressed, since the line's
        // dialog opens within that click. The checks after the click therefore see the grid with
        // the line already added.
        runner.expectForm<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            EXPECT_EQ(c.DBEdit1->text(), QStringLiteral("18.750,00"));
            EXPECT_EQ(c.Label_Empenho->text(), QStringLiteral("Empenho"));
            typeInto(c, QStringLiteral("DBEdit3"), QStringLiteral("4102"));
            typeInto(c, QStringLiteral("DBEdit2"), QStringLiteral("330"));
            typeInto(c, QStringLiteral("DBEdit1"), QStringLiteral("18750"));
            // The descriptions must follow from the typed codes alone, without the search windows.
            EXPECT_EQ(c.DBText2->text(), QStringLiteral("(4102) Fretes sobre Compras"));
            EXPECT_EQ(c.DBText1->text(), QStringLiteral("Expedição"));
            click(c, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_adiciona"));
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar.recordCount(), 2);
        EXPECT_EQ(d.Label_ADistribuir->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Titulo_Pagar_Detalhe_Distribuicao.png")));
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
    dialogs.verify();
    // Read from the table after the windows are closed, so the line must really have been stored
    // and not only shown in the grid.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM ZELTA_FIN.CUSTO_TITULO_PAGAR "
                                            " WHERE SEQUENCIAL_TITULO_PAGAR = 13002 ORDER BY CODIGO_EMPENHO"))),
              QStringLiteral("4101|310|30000;4102|330|18750"));
}

// Typed through the line's dialog as a clerk does: a negative line is refused
// (it would let the other lines pass the title's value) and nothing is stored;
// a line of cents leaves exactly the rest to distribute.
TEST_F(DistribuicaoTest, ClerkCannotTypeANegativeLineAndTheRestIsExactToTheCent) {
    abre();
    lista->CheckBox2->setChecked(true);
    lista->B_PesquisaClick();
    posiciona(13002);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet2);
        ASSERT_EQ(d.Label_ADistribuir->text(), QStringLiteral("18.750,00"));
        runner.expectForm<TF_Titulo_Pagar_Detalhe_Custo>([&](TF_Titulo_Pagar_Detalhe_Custo& c) {
            typeInto(c, QStringLiteral("DBEdit3"), QStringLiteral("4102"));
            typeInto(c, QStringLiteral("DBEdit2"), QStringLiteral("330"));
            typeInto(c, QStringLiteral("DBEdit1"), QStringLiteral("-1.000,00"));
            dialogs.expect(
                QStringLiteral("Atenção! O valor da distribuição não pode ser negativo. Valor informado: -1.000,00. "
                               "Por favor verifique!"));
            click(c, QStringLiteral("B_Grava"));
            // Verified before the second save, so the message is tied to the negative amount and
            // not to the corrected one.
            dialogs.verify();
            EXPECT_TRUE(c.isVisible()) << "the line stays in the dialog to be corrected";
            typeInto(c, QStringLiteral("DBEdit1"), QStringLiteral("6.250,33"));
            click(c, QStringLiteral("B_Grava"));
        });
        click(d, QStringLiteral("b_adiciona"));
        // 18.750,00 - 6.250,33 = 12.499,67. The refused -1.000,00 must leave no trace in this
        // figure.
        EXPECT_EQ(d.Label_ADistribuir->text(), QStringLiteral("12.499,67"));
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_EMPENHO, VALOR FROM ZELTA_FIN.CUSTO_TITULO_PAGAR "
                                            " WHERE SEQUENCIAL_TITULO_PAGAR = 13002 ORDER BY CODIGO_EMPENHO"))),
              QStringLiteral("4101|30000;4102|6250.33"));
}

// A distribution table applied from the strip: the title is not saved when
// nothing of it changed, and what its value still lacks (18.750,00 of title
// 13002) is spread over the table's lines to the cent, the last taking the rest.
TEST_F(DistribuicaoTest, ADistributionTableSpreadsWhatTheTitleStillLacks) {
    for (const char* sql : {"UPDATE ZELTA.CONFIG_ZELTA SET PLANO_CONTAS_UNIFICADO = 1",
                            "INSERT INTO ZELTA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (71, 'Gado e fretes')",
                            "INSERT INTO ZELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
                            "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (711, 71, 4101, 310, 33.3333)",
                            "INSERT INTO ZELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
                            "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (712, 71, 4102, 320, 66.6667)"})
        db.exec(QString::fromLatin1(sql));
    abre();
    posiciona(13002);
    runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->setActivePage(d.TabSheet2);
        ASSERT_TRUE(d.Panel12->isVisible());
        auto* tabela = d.Panel12->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        tabela->setText(QStringLiteral("71"));
        // Setting the text does not look the table up. The field is given the focus and then loses
        // it to the grid, as when a clerk tabs out, and its description is expected only after
        // that.
        FocaControle(tabela);
        FocaControle(d.DBGrid2);
        EXPECT_EQ(d.Panel12->findChild<QLabel*>(QStringLiteral("Label44"))->text(), QStringLiteral("Gado e fretes"));
        dialogs.expect(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela Gado e fretes?"), ui::mrYes);
        click(d, QStringLiteral("SpeedButton5"));
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar.rowCount(), 3);
        // The question about saving comes only if the title counts as modified, so it is expected
        // only then. The answer is No, and the lines must be in the table all the same.
        if (d.MainTable->modified()) dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(*lista, QStringLiteral("B_Altera"));
    runner.verify();
    // 33.3333% of 18.750,00 is 6249.99375, stored as 6249.99. The last line takes 18750 - 6249.99
    // = 12500.01, and with the 30000 already there the three lines make exactly 48750. Sorting by
    // id puts the two new lines before the demo line.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR FROM ZELTA_FIN.CUSTO_TITULO_PAGAR "
                                            " WHERE SEQUENCIAL_TITULO_PAGAR = 13002 ORDER BY ID_CUSTO_TITULO_PAGAR"))),
              QStringLiteral("4101|310|6249.99;4102|320|12500.01;4101|310|30000"));
}

} // namespace zelta::test
