// The header record of the earlier incoming-invoice list: its save rules in
// order, what a refusal leaves behind, the insert and update statements, and
// the walk of a complement chain.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "platform/ui/Guard.h"

namespace zelta::test {
namespace {

using Muda = std::function<void(db::Query&)>;

// The value goes into the current row of the dataset only. A null QVariant, as the chart of
// accounts cases pass for a cost object, is handed on as it is.
void poe(db::Query& q, const char* campo, const QVariant& valor) { q.fieldByName(campo).setValue(valor); }

// Adds nothing to the fixture. TEST_F takes the suite name from the class, so the header rules get
// a suite of their own.
class RegrasCabecalho : public NotaEntradaAntigaTest {};

// The rural producer flag lives on the detail window, not in the row, so the test sets it there
// before any save.
TEST_F(RegrasCabecalho, RuralProducerSeriesMustLieBetween920And969) {
    TF_Nota_Entrada& j = abreNa(300001);
    j.detalhe()->vNFE_Produtor_Rural = 1;
    j.detalhe()->DBEdit_ChaveAcessoNFe->setEnabled(false);   // the key is another rule's matter
    const QString mensagem = QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
                                            "verifique configuração nos Parametros Comerciais, aba Faturamento!");
    // Both limits are tried with their outside neighbours: 919 and 970 are refused, 920 and 969
    // are accepted. An empty series counts as nothing to check and is saved.
    for (const auto& [serie, aceita] : {std::pair{"919", false}, std::pair{"920", true}, std::pair{"969", true},
                                        std::pair{"970", false}, std::pair{"", true}}) {
        // The expectation has to be armed before the save, because the message is shown while
        // grava runs. For an accepted series none is armed.
        if (!aceita) dialogs.expect(mensagem).type(ui::mtError);
        EXPECT_EQ(grava(j, [&](db::Query& q) { poe(q, "SERIE", QString::fromLatin1(serie)); }), aceita) << serie;
        dialogs.verify();
        // A refusal leaves the bad series in the edited row. Cancelling returns the row to what is
        // stored, so the next series is not tried on top of it.
        if (!aceita) j.Q_Nota_Entrada.cancel();
    }
}

// Each refusal with its message, on the open purchase note of the branch.
TEST_F(RegrasCabecalho, EachRuleRefusesWithItsMessage) {
    // Each row spoils one thing on an otherwise good note and names the text and the kind of
    // dialog that must answer it. The lambdas change the row just before the post, as typing
    // would.
    const struct {
        const char* nome;
        Muda muda;
        QString mensagem;
        ui::MsgDlgType tipo;
    } casos[] = {
        {"accounting API note", [](db::Query& q) { poe(q, "IMPORTACAO_QUORVANE_API", 1); },
         QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
                        "cadastro de Manutenção Nota Entrada! "),
         ui::mtError},
        {"no supplier typed", [](db::Query& q) { q.fieldByName("CODIGO_FORNECEDOR").clear(); },
         QStringLiteral("Informe o Fornecedor para prosseguir com o cadastro da Nota de Entrada"), ui::mtError},
        {"no document model", [](db::Query& q) { q.fieldByName("CODIGO_MODELO_DOCUMENTO").clear(); },
         QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), ui::mtError},
        {"inactive supplier", [](db::Query& q) { poe(q, "CODIGO_FORNECEDOR", 99999); },
         QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError},
        {"electronic model without key", [](db::Query& q) { q.fieldByName("CHAVE_ACESSO_NFE").clear(); },
         QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"), ui::mtWarning},
        {"electronic model with a letter series", [](db::Query& q) { poe(q, "SERIE", QStringLiteral("A")); },
         QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"), ui::mtWarning},
        {"key of another note", [](db::Query& q) { poe(q, "NOTA_ENTRADA", 50212); }, QString(), ui::mtWarning},
        {"negative total", [](db::Query& q) { poe(q, "VALOR_TOTAL", -0.01); },
         QStringLiteral("O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos Produtos "
                        "ou dos Serviços ou se o valor do desconto não está deixando o total da nota com valor Negativo!"),
         ui::mtWarning},
        {"expense contract due before the entry",
         [](db::Query& q) {
             // The lambda receives only the query, so it reaches the detail window through the
             // global form pointer. The contract flag and the contract number are set along with
             // the date, so that the due date rule has a contract to look at.
             F_Nota_Entrada->detalhe()->contrato_despesa = 1;
             poe(q, "ID_CONTRATO", 7);
             // The due date is counted from the row's own entry date, one day back, so the case
             // does not depend on which date the demo note carries.
             poe(q, "VENCIMENTO_PARCELA", q.fieldByName("DATA_ENTRADA").asDateTime().addDays(-1));
         },
         QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do título do "
                        "contrato!"),
         ui::mtError},
    };
    for (const auto& c : casos) {
        // The form is opened anew for each case and freed at its end, so a refused row is not
        // carried into the next one.
        TF_Nota_Entrada& j = abreNa(300001);
        // An empty message in the table means that the wording is not pinned: any text of at least
        // one character will do, but the dialog type is still checked.
        if (c.mensagem.isEmpty())
            dialogs.expectMatch(QStringLiteral(".+")).type(c.tipo);
        else
            dialogs.expect(c.mensagem).type(c.tipo);
        EXPECT_FALSE(grava(j, c.muda)) << c.nome;
        dialogs.verify();
        // A refusal must not drop the clerk out of editing. The dataset stays in Edit with the
        // typed values, which is why the case then cancels by hand.
        EXPECT_EQ(j.Q_Nota_Entrada.state(), db::State::Edit) << c.nome;
        j.Q_Nota_Entrada.cancel();
        j.free();
    }
    // Untouched, the note saves.
    TF_Nota_Entrada& j = abreNa(300001);
    // The counterpart to the table: the same note with a harmless remark is saved. This shows that
    // the refusals above come from the spoilt field and not from something already wrong with the
    // demo row.
    EXPECT_TRUE(grava(j, [](db::Query& q) { poe(q, "OBSERVACOES", QStringLiteral("Conferida")); }));
}

// With the unified chart of accounts the commitment is a ledger account of the
// note's company (or of the company it is a branch of) and the cost object
// must be one the account takes.
TEST_F(RegrasCabecalho, UnifiedChartOfAccountsChecksTheAccountAndItsCostObject) {
    // EMPENHO.CODIGO_EMPENHO and CONTA_CONTABIL.CONTA carry the same number, which ties a
    // commitment to its account. The note's branch is 11, and the FILIAL row makes it a branch of
    // 10, so accounts of both companies are within reach while 4103, of company 12, is not.
    // Account 4104 does belong to 11, so only its inactive commitment can refuse it. Object 5390
    // is linked to 9101 but inactive, and 5320 is active but not linked, so each fails for one
    // reason alone.
    for (const char* sql : {
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (4101, 'Frete', 1, 1)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (4102, 'Energia', 1, 1)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (4103, 'Outra', 1, 1)",
             "INSERT INTO ZELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (4104, 'Inativa', 0, 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5310, 'Abate', 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5320, 'Desossa', 1)",
             "INSERT INTO ZELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (5390, 'Graxaria', 0)",
             // 4101: the branch's own account, with cost objects; 4102: the head office's, no cost centre.
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
             "POSSUI_OBJETO_CUSTO) VALUES (9101, 4101, 'Fretes', 11, 1, 1)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
             "POSSUI_OBJETO_CUSTO) VALUES (9102, 4102, 'Energia', 10, 0, 0)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
             "POSSUI_OBJETO_CUSTO) VALUES (9103, 4103, 'Outra', 12, 1, 0)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO, "
             "POSSUI_OBJETO_CUSTO) VALUES (9104, 4104, 'Inativa', 11, 1, 0)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9101, 5310)",
             "INSERT INTO ZELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (9101, 5390)",
             "INSERT INTO ZELTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (10, 11)"})
        db.exec(QString::fromUtf8(sql));
    const QString objetoRecusado =
        QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    const QString contaRecusada = QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                                 "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
    const struct {
        int conta;
        QVariant objeto;
        QString mensagem;     // empty: saved
        // What the row must hold after a save. It is read only when the save went through, so the
        // refused cases leave it empty.
        QVariant objetoGravado;
    } casos[] = {
        {4101, 5310, QString(), 5310},              // an object the account takes
        {4101, 5320, objetoRecusado, {}},           // an object it does not take
        {4101, 5390, objetoRecusado, {}},           // taken, but inactive
        {4102, 5310, QString(), QVariant()},        // head office's account without cost centre: the object goes
        {4103, QVariant(), contaRecusada, {}},      // another company's account
        {4104, QVariant(), contaRecusada, {}},      // an inactive commitment
    };
    // Traced for 4102: the account belongs to head office 10 and has no cost centre, so the save
    // passes, and the typed object 5310 must be stored as null. For 4101 the same 5310 is linked
    // and active, and is stored as typed.
    for (const auto& c : casos) {
        TF_Nota_Entrada& j = abreNa(300001);
        j.detalhe()->plano_contas_unificado = 1;
        j.detalhe()->DBEdit_ChaveAcessoNFe->setEnabled(false);
        if (!c.mensagem.isEmpty()) dialogs.expect(c.mensagem);
        // The result is kept because it decides what follows: a saved row is read back from the
        // table, a refused one is cancelled.
        const bool gravou = grava(j, [&](db::Query& q) {
            poe(q, "CODIGO_EMPENHO", c.conta);
            // For 4103 and 4104 the object is null, so the account alone is in question and the
            // message about the object cannot come first.
            poe(q, "CODIGO_OBJETO_CUSTO", c.objeto);
        });
        dialogs.verify();
        EXPECT_EQ(gravou, c.mensagem.isEmpty()) << c.conta << " " << c.objeto.toString().toStdString();
        if (gravou) {
            // Read from the table and not from the dataset, so it shows what the update statement
            // wrote and not what the window holds.
            const QVariant objeto = db.value(QStringLiteral(
                "SELECT CODIGO_OBJETO_CUSTO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
            // Null is compared first, since a null QVariant turns into 0 with toInt and would look
            // like a number.
            EXPECT_EQ(objeto.isNull(), c.objetoGravado.isNull()) << c.conta;
            if (!objeto.isNull()) { EXPECT_EQ(objeto.toInt(), c.objetoGravado.toInt()); }
        } else {
            j.Q_Nota_Entrada.cancel();
        }
        j.free();
    }
}

TEST_F(RegrasCabecalho, ACaseOnlyDuplicateAsksTheSameNoteOfAnotherOriginDoesNot) {
    // A second note with the supplier, number and series of 300001 and the same origin "M". Its
    // species is written in capitals, so it differs from the open note in case only.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                           "SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_NOTA, SERIE, ESPECIE, ORIGEM, SITUACAO, CODIGO_INDICE) "
                           "VALUES (300099, 11, 11101, 1101, 50211, '1', 'NFE', 'M', 'C', 1)"));
    TF_Nota_Entrada& j = abreNa(300001);
    const QString pergunta = QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas "
                                            "caracteres em maiúsculo ou minúsculo no campo \"Espécie\".\nDeseja realmente "
                                            "gravar essa Nota Fiscal?");
    // Answering No must count as a refusal, so grava returns false although no rule has failed
    // outright.
    dialogs.expect(pergunta, ui::mrNo).buttons(ui::mbYesNo);
    EXPECT_FALSE(grava(j, [](db::Query& q) { poe(q, "OBSERVACOES", QStringLiteral("x")); }));
    dialogs.verify();
    // There is no cancel in between: the second save goes on from the row that was left in edit,
    // is asked again, and passes with Yes. An earlier answer is not remembered.
    dialogs.expect(pergunta, ui::mrYes);
    EXPECT_TRUE(grava(j, [](db::Query& q) { poe(q, "OBSERVACOES", QStringLiteral("y")); }));
    dialogs.verify();
    // The same species to the letter is the same paper stored twice: refused, not asked.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ESPECIE = (SELECT ESPECIE FROM ZELTA_MAT.NOTA_ENTRADA "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = 300001) WHERE SEQUENCIAL_NOTA_ENTRADA = 300099"));
    dialogs
        .expect(QStringLiteral("Já existe uma Nota Fiscal lançada para este Fornecedor com o mesmo Número, Série e "
                               "Espécie! Por favor, verifique."))
        .type(ui::mtError);
    EXPECT_FALSE(grava(j, [](db::Query& q) { poe(q, "OBSERVACOES", QStringLiteral("w")); }));
    dialogs.verify();
    // With origin "D" the twin no longer counts as the same note, although number, series,
    // supplier and species still agree. The save passes with no dialog expected.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM = 'D' WHERE SEQUENCIAL_NOTA_ENTRADA = 300099"));
    EXPECT_TRUE(grava(j, [](db::Query& q) { poe(q, "OBSERVACOES", QStringLiteral("z")); }));
    // The question was shown twice in the whole test, once for No and once for Yes. Neither the
    // exact duplicate nor the twin of another origin raised it.
    EXPECT_EQ(dialogs.shownTexts().count(pergunta), 2);
}

// The note's own number and series are typed as those of the note it complements, so the message
// prints the pair 50211/1 on both sides.
TEST_F(RegrasCabecalho, ANoteCannotComplementItselfEvenBeforeTheCategoryRules) {
    TF_Nota_Entrada& j = abreNa(300001);
    j.detalhe()->DBEdit_ChaveAcessoNFe->setEnabled(false);
    dialogs.expect(QStringLiteral("O N° da NF(50211/1) não pode ser igual ao N° da NF Complementar(50211/1)"))
        .type(ui::mtWarning);
    EXPECT_FALSE(grava(j, [](db::Query& q) {
        poe(q, "NOTA_COMPLEMENTO", 50211);
        poe(q, "SERIE_COMPLEMENTO", QStringLiteral("1"));
    }));
    dialogs.verify();
}

TEST_F(RegrasCabecalho, KeyOfADisabledKeyEditIsDroppedOnSave) {
    TF_Nota_Entrada& j = abreNa(300001);
    // The enabled state of the edit is what the save looks at. The key itself is not touched here;
    // only a remark is typed.
    j.detalhe()->DBEdit_ChaveAcessoNFe->setEnabled(false);
    EXPECT_TRUE(grava(j, [](db::Query& q) { poe(q, "OBSERVACOES", QStringLiteral("x")); }));
    EXPECT_TRUE(db.value(QStringLiteral("SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
                    .isNull());
}

// The same missing town is tried twice on note 300004, first with the note closed and then after
// it is set to "A". Only the situation differs, so it alone decides whether the freight towns are
// checked.
TEST_F(RegrasCabecalho, FreightTownsAreCheckedOnOpenNotesButNotOnANoteThatStaysClosed) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ORIGEM_FRETE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"));
    {
        // The inner block ends the first form's use before the situation is changed by SQL. The
        // note is then opened again, so that the dataset reads the new situation.
        TF_Nota_Entrada& j = abreNa(300004);
        EXPECT_TRUE(grava(j, [](db::Query& q) { poe(q, "OBSERVACOES", QStringLiteral("fechada")); }));
        j.free();
    }
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_ENTRADA = 300004"));
    TF_Nota_Entrada& j = abreNa(300004);
    // The origin is checked before the destination. With the origin null only its message appears.
    dialogs.expect(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Origem. "
                                  "Por favor, verifique!"));
    EXPECT_FALSE(grava(j, [](db::Query& q) { poe(q, "OBSERVACOES", QStringLiteral("aberta")); }));
    dialogs.verify();
    dialogs.expect(QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município Destino. "
                                  "Por favor, verifique!"));
    // The origin is now filled and the destination cleared on the row still in edit, so the check
    // passes the first town and stops at the second.
    EXPECT_FALSE(grava(j, [](db::Query& q) {
        poe(q, "ORIGEM_FRETE", 5002704);
        q.fieldByName("DESTINO_FRETE").clear();
    }));
    dialogs.verify();
}

TEST_F(RegrasCabecalho, ARefusedPostLeavesTheRowAsTyped) {
    // A cancelled NF-e moves the note to "C" and a disabled key edit clears the
    // key before the negative total refuses: both must be undone.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (4712, 'C')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 4712 WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
    TF_Nota_Entrada& j = abreNa(300001);
    j.detalhe()->DBEdit_ChaveAcessoNFe->setEnabled(false);
    // The key is copied before the save, as the save clears the field for a while when the key
    // edit is disabled.
    const QString chave = j.Q_Nota_Entrada.fieldByName("CHAVE_ACESSO_NFE").asString();
    // An ASSERT, because with an empty key the later comparison would hold even if the key had
    // been lost. 44 is the full length of an NF-e key.
    ASSERT_EQ(chave.size(), 44);
    dialogs.expectMatch(QStringLiteral("^O valor total não pode ser negativo")).type(ui::mtWarning);
    EXPECT_FALSE(grava(j, [](db::Query& q) { poe(q, "VALOR_TOTAL", -10.0); }));
    dialogs.verify();
    db::Query& q = j.Q_Nota_Entrada;
    EXPECT_EQ(q.state(), db::State::Edit);
    // The linked NF-e would have turned this into "C", so "A" shows that the rules' own changes
    // were taken back.
    EXPECT_EQ(q.fieldByName("SITUACAO").asString(), QStringLiteral("A"));
    EXPECT_EQ(q.fieldByName("CHAVE_ACESSO_NFE").asString(), chave);
    // What was typed is not taken back: the refused total stays in the field for the clerk to
    // mend.
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR_TOTAL").asFloat(), -10.0);
    // Mended, the same post goes through and cancels the note.
    EXPECT_TRUE(grava(j, [](db::Query& q) { poe(q, "VALOR_TOTAL", 5125.0); }));
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")).toString(),
              QStringLiteral("C"));
}

// A new note typed in the detail window and saved with its button; then changed.
TEST_F(RegrasCabecalho, InsertLeavesTheCarrierOutTheUpdateWritesItAndKeepsAnImportedKey) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME) VALUES (3101, 'Rota do Oeste')"));
    TF_Nota_Entrada& j = abreLista();
    // Declared outside the handler because it is filled while the window is open and needed after
    // it has closed.
    QVariant novo;
    // The handler must be queued before the click on B_Novo, because it runs while the detail
    // window is shown. The first checks are the values a new row starts with, before anything is
    // typed.
    runner.expectForm<TF_Nota_Entrada_Detalhe>([&](TF_Nota_Entrada_Detalhe& d) {
        db::Query& q = j.Q_Nota_Entrada;
        EXPECT_EQ(q.state(), db::State::Insert);
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 11);
        // The entry date comes from the server's clock, not the local one. Only the date parts are
        // compared, as the time has moved on between the two calls.
        EXPECT_EQ(q.fieldByName("DATA_ENTRADA").asDateTime().date(), DataHoraServidor().date());
        EXPECT_EQ(q.fieldByName("ORIGEM").asString(), QStringLiteral("M"));
        EXPECT_EQ(q.fieldByName("TIPO_FRETE").asString(), QStringLiteral("C"));
        EXPECT_EQ(q.fieldByName("TIPO_DOCUMENTOS_RELACIONADOS").asString(), QStringLiteral("NE"));
        EXPECT_FALSE(q.fieldByName("SENHA").isNull());
        d.DBEdit_ChaveAcessoNFe->setEnabled(false);
        poe(q, "SEQUENCIAL_CATEGORIA_ENTRADA", 1101);
        poe(q, "CODIGO_FORNECEDOR", 11102);
        poe(q, "ID_MODELO_DOCUMENTO_EFD", 55);
        poe(q, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
        poe(q, "ESPECIE", QStringLiteral("NFe"));
        poe(q, "SERIE", QStringLiteral("3"));
        // The dataset calls the number NOTA_ENTRADA, while the table column is NUMERO_NOTA, under
        // which it is read back below.
        poe(q, "NOTA_ENTRADA", 20417);
        poe(q, "DATA_EMISSAO", QDateTime(DataHoraServidor().date(), QTime(0, 0)));
        poe(q, "VALOR_TOTAL", 840.0);
        poe(q, "SEQUENCIAL_TRANSPORTADORA", 3101);
        // The row has its key before it is stored, so it can be noted here and used to find the
        // note afterwards.
        novo = q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
        d.DBEdit1->setText(QStringLiteral("11102"));
        // The first save of a new note is its closing too: the insert stores
        // the note, the closing's write of what was typed brings the carrier,
        // and the validation finds the note without items and, its key edit
        // off, without its key.
        int listadas = -1;
        // This window opens from inside the save, so it is expected within the outer handler. The
        // row count is copied out because the form closes right away.
        runner.expectForm<TF_Consulta_Divergencia_Detalhe_Novo>([&listadas](TF_Consulta_Divergencia_Detalhe_Novo& f) {
            listadas = f.Q_Compra.rowCount();
            f.close();
        });
        dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"),
                       ui::mrYes);
        ui::performClick(d.B_Grava);
        // The two rows are the missing items and the missing key. The starting value of -1 would
        // tell a window that never opened from one with no rows.
        EXPECT_EQ(listadas, 2);
        EXPECT_FALSE(d.DBEdit28->isEnabled());   // the category stays as saved
        d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
    runner.verify();
    dialogs.verify();
    // The %1 stands for the column, filled in by each arg call below, so one statement serves all
    // the reads of the new note.
    const QString linha = QStringLiteral("SELECT %1 FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ") + novo.toString();
    EXPECT_EQ(db.value(linha.arg(QStringLiteral("NUMERO_NOTA"))).toInt(), 20417);
    EXPECT_EQ(db.value(linha.arg(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))).toInt(), 3101);
    // With divergences left open the note is stored as "D", although the clerk chose to leave.
    EXPECT_EQ(db.value(linha.arg(QStringLiteral("SITUACAO"))).toString(), QStringLiteral("D"));
    EXPECT_EQ(db.value(linha.arg(QStringLiteral("VOUCHER"))).toInt(), 0);
    // The note is reopened and the carrier taken out again. Without this the later check would
    // find the carrier from the first save and prove nothing about the update.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'A', SEQUENCIAL_TRANSPORTADORA = NULL "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = ") +
            novo.toString());

    // The update brings the carrier; the key of an imported note stays as stored.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET IMPORTADA = 1, CHAVE_ACESSO_NFE = 'GUARDADA' "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA = ") + novo.toString());
    j.CheckBox6->setChecked(false);
    j.CheckBox6Click(j.CheckBox6);
    // The row was changed by SQL behind the dataset's back, so the list is run again. The locate
    // that follows makes the note current, which the save needs.
    j.b_executaClick(nullptr);
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), novo));
    j.detalhe()->DBEdit_ChaveAcessoNFe->setEnabled(false);
    EXPECT_TRUE(grava(j, [](db::Query& q) {
        // The stored row says 1 and the typed one 0, and the key edit is disabled, which drops the
        // key of an ordinary note. The key must survive all the same.
        poe(q, "IMPORTADA", 0);
        poe(q, "SEQUENCIAL_TRANSPORTADORA", 3101);
    }));
    EXPECT_EQ(db.value(linha.arg(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))).toInt(), 3101);
    EXPECT_EQ(db.value(linha.arg(QStringLiteral("CHAVE_ACESSO_NFE"))).toString(), QStringLiteral("GUARDADA"));
}

// A customer's return on a category whose notes the firm prints: its origin
// becomes "D" and its number comes from the server, under the table lock.
TEST_F(RegrasCabecalho, AReturnTheFirmPrintsTakesOriginDAndTheServersNumber) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 11"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0"));
    // The number is asked for before the save and the save must arrive at the same one, so the
    // test counts on this query not using the number up.
    const int proximo = db.value(QStringLiteral("SELECT ZELTA_MAT.GERAR_NUMERO_NFE(11, 'DS') FROM DUAL")).toInt();
    TF_Nota_Entrada& j = abreLista();
    // The settings are written before the list is opened. If the form did not pick them up, the
    // rest would test another path, so the test stops here.
    ASSERT_EQ(j.utiliza_nfe, 1);
    ASSERT_EQ(j.tipo_ambiente, 1);
    db::Query& q = j.Q_Nota_Entrada;
    q.insert();
    // The row is inserted directly, without the detail window being shown, so the switch to the
    // customer side is made by hand. The label checked at the end shows that 1 means customer.
    j.detalhe()->HabilitaFornecedorOuCliente(1);
    j.detalhe()->DBEdit_ChaveAcessoNFe->setEnabled(false);
    const QVariant sequencial = q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    // No number is typed, unlike in the supplier's note above: the save has to supply it. The
    // origin is likewise not set here.
    EXPECT_TRUE(grava(j, [](db::Query& q) {
        poe(q, "SEQUENCIAL_CATEGORIA_ENTRADA", 1103);
        poe(q, "IMPRIME_NOTA", 1);   // as the category's exit leaves it
        poe(q, "CODIGO_CLIENTE", 11201);
        poe(q, "RAZAO_SOCIAL_CLIENTE", QStringLiteral("Casa de Carnes Bonito Ltda"));
        poe(q, "ID_MODELO_DOCUMENTO_EFD", 55);
        poe(q, "CODIGO_MODELO_DOCUMENTO", QStringLiteral("55"));
        poe(q, "ESPECIE", QStringLiteral("NFe"));
        poe(q, "SERIE", QStringLiteral("2"));
        poe(q, "VALOR_TOTAL", 570.0);
    }));
    const QString linha = QStringLiteral("SELECT ORIGEM || '|' || NUMERO_NOTA || '|' || CODIGO_CLIENTE FROM ZELTA_MAT.NOTA_ENTRADA "
                                         "WHERE SEQUENCIAL_NOTA_ENTRADA = ") + sequencial.toString();
    // Origin, number and customer are read in one go, so all three come from the same stored row.
    EXPECT_EQ(db.value(linha).toString(), QStringLiteral("D|%1|11201").arg(proximo));
    EXPECT_EQ(j.detalhe()->Label1->text(), QStringLiteral("Cliente"));
}

TEST_F(RegrasCabecalho, ComplementChainLeadsToItsFirstNoteAndACycleEnds) {
    // 300101 <- 300102 <- 300103 (each complements the one before), supplier 11101.
    const struct {
        // The complement is kept as text because it goes into the statement without quotes, which
        // lets the first note take a real NULL. Its complement series is still '1', so the missing
        // number alone ends the chain.
        int seq, numero;
        QString complemento;
    } notas[] = {{300101, 7001, QStringLiteral("NULL")}, {300102, 7002, QStringLiteral("7001")}, {300103, 7003, QStringLiteral("7002")}};
    for (const auto& n : notas)
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                               "SEQUENCIAL_CATEGORIA_ENTRADA, NUMERO_NOTA, SERIE, ESPECIE, ORIGEM, SITUACAO, CODIGO_INDICE, "
                               "NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES (%1, 11, 11101, 1101, %2, '1', 'NFe', 'M', 'A', 1, %3, '1')")
                    .arg(n.seq)
                    .arg(n.numero)
                    .arg(n.complemento));
    TF_Nota_Entrada& j = abreLista();
    // The start of the walk is described by hand in the record. From 300103 it goes to number
    // 7002, then to 7001, which complements nothing and is therefore the answer.
    TRetornoNFOrigem nota;
    nota.codigo_empresa = 11;
    nota.sequencial_nota_entrada = 300103;
    nota.cod_cli_for = 11101;
    nota.Nota_Entrada = 7003;
    nota.Serie = QStringLiteral("1");
    nota.Nota_Complemento = 7002;
    nota.Serie_Complemento = QStringLiteral("1");
    const TRetornoNFOrigem primeira = j.BuscaNFOrigem(nota);
    EXPECT_EQ(primeira.sequencial_nota_entrada.toInt(), 300101);
    EXPECT_EQ(primeira.Nota_Entrada.toInt(), 7001);

    // The first note made to complement the last: the walk stops at a note seen before.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 7003 WHERE SEQUENCIAL_NOTA_ENTRADA = 300101"));
    // Now 7001 leads back to 7003, where the walk began. It ends there and answers with the last
    // new note it reached, 300101, not with the starting one.
    const TRetornoNFOrigem ciclo = j.BuscaNFOrigem(nota);
    EXPECT_EQ(ciclo.sequencial_nota_entrada.toInt(), 300101);
    // A note with no origin found is its own answer.
    nota.Nota_Complemento = 9999;
    // Number 9999 matches no note, so the walk takes no step and the record passed in comes back
    // with its own 300103.
    EXPECT_EQ(j.BuscaNFOrigem(nota).sequencial_nota_entrada.toInt(), 300103);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The key with its 14 digits from position 7 replaced and the modulo-11 check
// digit of the published NF-e key recomputed (weights 2 to 9 from the right).
QString chaveCom(const QString& chave, const QString& documento) {
    // Six digits, the 14 of the document and the 23 after them make 43; the old check digit is
    // left off. An 11-digit CPF is padded on the left, so 52998224725 becomes 00052998224725. The
    // document must be plain digits and no longer than 14, or the positions behind it would shift.
    QString corpo = chave.left(6) + documento.rightJustified(14, u'0') + chave.mid(20, 23);
    int soma = 0, peso = 2;
    for (qsizetype i = corpo.size() - 1; i >= 0; --i) {
        soma += corpo[i].digitValue() * peso;
        // The weights run 2, 3 up to 9 and then start again at 2.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0. A
    // remainder of 7 gives 4.
    return corpo + QString::number(resto < 2 ? 0 : 11 - resto);
}

// A note of a rural property: its key carries the property's number, not the
// supplier's. The number is the property's own CNPJ, else its breeder's (the
// CPF of one without a CNPJ, else his CNPJ), else its entity's.
TEST_F(RegrasCabecalho, ARuralPropertysNoteKeyCarriesThePropertysNumber) {
    carregaDemo(db, QStringLiteral("52_propriedades_rurais.sql"));
    // The order of the cases matters, because each adjustment stays in force for the next. The
    // first switches the breeder's CNPJ off, the second removes the property's own and so falls to
    // the breeder's CPF, the third switches the breeder's CNPJ on, and the fourth detaches the
    // breeder so that the entity is left.
    const struct {
        const char* nome;
        const char* ajuste;
        // Digits only, although the breeder's CNPJ is stored with dots, slash and dash: the number
        // is compared without its punctuation.
        QString numero;
    } casos[] = {
        {"the property's CNPJ", "UPDATE ZELTA_PEC.PECUARISTA SET POSSUI_CNPJ = 0", QStringLiteral("18362540000180")},
        {"the breeder's CPF", "UPDATE ZELTA_PEC.PROPRIEDADE_RURAL SET CNPJ_PROPRIEDADE = NULL",
         QStringLiteral("52998224725")},
        {"the breeder's CNPJ", "UPDATE ZELTA_PEC.PECUARISTA SET POSSUI_CNPJ = 1, CNPJ = '33.418.726/0001-45'",
         QStringLiteral("33418726000145")},
        {"the entity's CPF or CNPJ", "UPDATE ZELTA_PEC.PROPRIEDADE_RURAL SET ID_PECUARISTA = NULL, ID_ENTIDADE = 52001",
         QStringLiteral("52998224725")},
    };
    // Read once, before any case stores a changed key, so all the keys are built from the same
    // demo key.
    const QString chave =
        db.value(QStringLiteral(
                     "SELECT CHAVE_ACESSO_NFE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"))
            .toString();
    ASSERT_EQ(chave.mid(6, 14), QStringLiteral("03154872000100")) << "the demo key carries the supplier's CNPJ";
    // The branch chosen in the list's company filter: its own CNPJ is the key's
    // only other accepted issuer.
    auto abre = [this]() -> TF_Nota_Entrada& {
        TF_Nota_Entrada& j = abreNa(300001);
        j.Combo_Empresa->setKeyValue(11);
        // Running the list again with the company filter set loses the position, so the note has
        // to be located once more.
        j.b_executaClick(nullptr);
        EXPECT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300001));
        j.detalhe()->HabilitaFornecedorOuCliente(
            int(j.Q_Nota_Entrada.fieldByName("DEVOLUCAO").asInteger()));
        return j;
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QString::fromLatin1(c.ajuste));
        TF_Nota_Entrada& j = abre();
        // The (?s) lets the dot match line breaks too, so the phrase is found wherever it stands
        // in a message of several lines.
        dialogs.expectMatch(QStringLiteral("(?s).*CNPJ/CPF inválido.*")).type(ui::mtWarning);
        // In the first case the stored key carries the supplier's number. From the second on it
        // carries that of the case before, which differs from the one now due, so the refusal is
        // still expected.
        EXPECT_FALSE(grava(j, [](db::Query& q) { poe(q, "ID_PROPRIEDADE_RURAL", 52001); }))
            << "the supplier's number passed";
        dialogs.verify();
        j.Q_Nota_Entrada.cancel();
        // The same change with the expected number in the key. No dialog is armed, so the save has
        // to pass in silence.
        EXPECT_TRUE(grava(j, [&](db::Query& q) {
            poe(q, "ID_PROPRIEDADE_RURAL", 52001);
            poe(q, "CHAVE_ACESSO_NFE", chaveCom(chave, c.numero));
        }));
        dialogs.verify();
        j.free();
    }
    // A property whose postal code leads to no known city has no number: only
    // the key's own length and check digit are checked.
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.PROPRIEDADE_RURAL SET CEP = '00000000'"));
    TF_Nota_Entrada& j = abre();
    // The number 11111111000191 belongs to none of the parties above and would be refused if an
    // issuer were known. chaveCom gives the key a matching check digit, so length and digit hold
    // and the note is saved.
    EXPECT_TRUE(grava(j, [&](db::Query& q) {
        poe(q, "ID_PROPRIEDADE_RURAL", 52001);
        poe(q, "CHAVE_ACESSO_NFE", chaveCom(chave, QStringLiteral("11111111000191")));
    }));
}

} // namespace
} // namespace zelta::test
