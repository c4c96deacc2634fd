/*
 * Runs the cancellation of a stand-alone outgoing note through its forms and compares what is left
 * in the database. Every test starts from the same rows and may then change one circumstance: an
 * entry at the receiving company, the link name, a failing routine, the answer given or a second
 * clerk. One helper plays the clerk from the browser to the confirmation, and three others turn
 * the note, its asset and its titles into short strings. Those strings are compared either with
 * the cancelled state or with constants holding the untouched state, so a half-done cancellation
 * shows up.
 */
#include "invoices/U_Nota_Avulsa_Cancela.h"

#include "frame/U_Erro.h"
#include "invoices/U_Nota_Avulsa.h"
#include "platform/db/Database.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "tests/support/LibraryTest.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// Company 81 issues no NF-e of its own, so its notes are cancelled here. Note
// 8190 (number 4417 of 12/03/2026, 3.518,27) moved asset 8101 to the customer
// and transferred its goods to company 11, whose database is reached over the
// link FILIAL11; its title 8191 has a collection instruction, 8192 none.
const char* const kFixture[] = {
    "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')",
    "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (81, 'FRIGORIFICO XINGU', "
    "'DIST')",
    "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, DBLINK) VALUES (11, 'XINGU FILIAL', "
    "'DIST', 'FILIAL11')",
    "INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, CODIGO_BAIXA_CANCELAMENTO_NOTA, "
    "CODIGO_INSTRUCAO_CANCELAMENTO) "
    "VALUES (81, 0, 9, 2)",
    "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMITE_NOTA_AVULSA, "
    "CONTROLE_PATRIMONIAL) "
    "VALUES (8101, 'COMODATO DE EQUIPAMENTO', 1, 1, '1')",
    "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (8101, 'XINGU FILIAL', 1)",
    "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) VALUES (8101, 'XINGU FILIAL', 8101)",
    "INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (8177, 'XINGU FILIAL', "
    "8101)",
    "INSERT INTO ZELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, CODIGO_EMPRESA) VALUES (8111, 'CAMARA FRIA "
    "FILIAL', 11)",
    "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ESPECIE, SERIE, NOTA_SAIDA, ORIGEM, "
    "CODIGO_INDICE, "
    "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS, VALOR_TOTAL, SITUACAO) "
    "VALUES (8190, 81, 'NF', '1', 4417, 'M', 1, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) - 3, 8101, 8101, 3518.27, 3518.27, "
    "'G')",
    "INSERT INTO ZELTA_MAT.TRANSFERENCIA (ID_TRANSFERENCIA, SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA_DESTINO, "
    "CODIGO_ALMOXARIFADO_DESTINO) "
    "VALUES (8101, 8190, 11, 8111)",
    "INSERT INTO ZELTA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, CODIGO_OBJETO_CUSTO, ID_LOCAL, "
    "RESPONSAVEL, "
    "OBSERVACAO_LOCAL, SITUACAO) VALUES (8101, 417, 81, 'BALANCA RODOVIARIA', 930, 77, 'CLIENTE', 'NO CLIENTE', 'T')",
    "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, DESCRICAO, "
    "QUANTIDADE, VALOR_UNITARIO, "
    "VALOR_TOTAL, ID_BEM, OBJETO_CUSTO_BEM_ANTERIOR, ID_LOCAL_BEM_ANTERIOR, RESPONSAVEL_BEM_ANTERIOR, "
    "SITUACAO_ANTERIOR, "
    "OBSERVACAO_LOCAL_BEM_ANTERIOR) VALUES (81901, 8190, 'BALANCA RODOVIARIA', 1, 3518.27, 3518.27, 8101, 412, 12, "
    "'JOAO PEDRO', 'A', "
    "'PATIO DE PESAGEM')",
    "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
    "VALOR_RECEBIDO, "
    "SEQUENCIAL_NOTA_SAIDA) VALUES (8191, 81, '4417-1', 1759.14, 0, 8190)",
    "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
    "VALOR_RECEBIDO, "
    "SEQUENCIAL_NOTA_SAIDA) VALUES (8192, 81, '4417-2', 1759.13, 0, 8190)",
    "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES "
    "(8191, 8190)",
    "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES "
    "(8192, 8190)",
    "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
    "ORIGEM) "
    "VALUES (8191, 8191, 1, 'M')",
};

// Works with two databases: the inherited db is the issuing company's, destino stands for the
// receiving company's. Expectations on forms and questions have to be registered before the click
// that raises them, which is why the tests go through cancela() instead of clicking themselves.
class CancelaNotaAvulsa : public LibraryTest {
protected:
    // Has to be spelled out because the constructor below suppresses the implicit one, and the
    // plain TEST_F classes are default-constructed.
    CancelaNotaAvulsa() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit CancelaNotaAvulsa(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : LibraryTest(std::move(sessao)) {}

    // The base set-up comes first, and the rows go in before any form is opened. The rows are
    // inserted in the order of the list, so companies, customer and note precede the transfer,
    // item and titles that refer to them by number.
    void SetUp() override {
        LibraryTest::SetUp();
        for (const char* sql : kFixture) db.exec(QString::fromUtf8(sql));
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(81); END;"));
        // Ties the alias declared below to the second database. Its name ends in FILIAL11, the
        // link stored for company 11; a different link in the fixture needs a different alias.
        remota.adopt(&destino.connection());
        // The receiving company's table as its database keeps it: the number under NOTA_ENTRADA.
        destino.exec(QStringLiteral("ALTER TABLE ZELTA_MAT.NOTA_ENTRADA ADD (NOTA_ENTRADA NUMBER(10))"));
    }
    // The browser stays open after cancela(), so it is freed here before the base class tears down
    // what it works on. A test that opened none finds a null pointer and skips this.
    void TearDown() override {
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        LibraryTest::TearDown();
    }

    // The receiving company has entered note 4417 of this supplier on that date.
    void entradaRemota(const QString& emissao) {
        // The date is pasted in as an SQL expression, not as a quoted value, so both databases
        // reckon from SYSDATE. The note was issued at TRUNC(SYSDATE) - 3: passing that same
        // expression gives a match, - 4 misses by one day. Supplier 8177 and the note's customer
        // 8101 share entity 8101.
        destino.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                                    "NUMERO_NOTA, NOTA_ENTRADA, "
                                    "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_ENTRADA) VALUES (1101, 11, 4417, 4417, "
                                    "8177, %1, TRUNC(SYSDATE))")
                         .arg(emissao));
    }

    // Cancels note 8190 from the browser with this reason, answering the confirmation.
    // `erro`: the message the error form shows instead.
    // `enquanto`: what runs while the confirmation is up.
    void cancela(const QString& motivo, int resposta = ui::mrYes, const QString& erro = QString(),
                 const std::function<void()>& enquanto = {}) {
        // The form pointer is dereferenced on the next line, so this call must have set it by the
        // time it returns.
        ExecutaNotaAvulsa(false);
        TF_Nota_Avulsa& j = *F_Nota_Avulsa;
        // With every status ticked, the search does not depend on the status the note has at that
        // moment.
        for (QCheckBox* c :
             {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(true);
        j.B_LocalizaClick(nullptr);
        // Makes note 8190 the current row before the cancel button is pressed. A failed ASSERT
        // leaves only this helper; the calling test goes on and its own checks then fail as well.
        ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 8190));
        // Only registered here; it runs during the click on b_cancela below. It uses the arguments
        // by reference, so it has to run before this helper returns.
        runner.expectForm<TF_Nota_Avulsa_Cancela>([&](TF_Nota_Avulsa_Cancela& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Cancelamento de Nota Fiscal de Saída Avulsa"));
            d.Edit1->setText(motivo);
            // Expected before B_OK is clicked, because that click is what raises the question.
            auto& confirma = dialogs.expect(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), resposta)
                                 .type(ui::mtConfirmation);
            if (enquanto) confirma.meanwhile(enquanto);
            ui::performClick(d.B_OK);
        });
        // Without an expected message no error form is announced. The comparison is by
        // containment, so the form may show more text around the message.
        if (!erro.isEmpty())
            runner.expectForm<TF_Erro>([erro](TF_Erro& e) {
                EXPECT_TRUE(e.Memo1->toPlainText().contains(erro)) << e.Memo1->toPlainText().toStdString();
                click(e, QStringLiteral("SpeedButton1"));
            });
        ASSERT_TRUE(click(j, QStringLiteral("b_cancela")));
        runner.verify();
    }

    // Rendered columns are separated by a bar, rows by a semicolon, and a null reads NULL: the
    // untouched note gives G|NULL, a cancelled one C| followed by the reason.
    QString nota() {
        return render(
            db.rows(QStringLiteral("SELECT SITUACAO, OBSERVACOES_LIVROS_FISCAIS FROM ZELTA_MAT.NOTA_SAIDA WHERE "
                                   "SEQUENCIAL_NOTA_SAIDA = 8190")));
    }
    // The columns are those whose earlier values item 81901 keeps. While the asset is with the
    // customer this gives 930|77|CLIENTE|T|NO CLIENTE; once put back, 412|12|JOAO PEDRO|A|PATIO DE
    // PESAGEM.
    QString bem() {
        return render(db.rows(QStringLiteral(
            "SELECT CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL, SITUACAO, OBSERVACAO_LOCAL FROM ZELTA_FIS.BEM "
            "WHERE ID_BEM = 8101")));
    }
    // The write-off date is reduced to a word so that the expected text does not change with the
    // day, and the ordering keeps 8191 ahead of 8192.
    QString titulos() {
        return render(db.rows(
            QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER, NVL2(DATA_BAIXA, 'BAIXADO', 'ABERTO'), CODIGO_TIPO_BAIXA "
                           "FROM ZELTA_FIN.TITULO_RECEBER ORDER BY 1")));
    }

    // Declared before the alias so that it is destroyed after it: the alias is given a pointer to
    // this database's connection.
    TestDatabase destino;
    db::Database remota{QStringLiteral("DBLINK_FILIAL11")};
};

// At 32 characters it fits the forty the reason field holds, so it is expected back uncut.
const QString kMotivo = QStringLiteral("Mercadoria devolvida na portaria");
// This and the next two constants are the fixture's own state; they must be changed together with
// the rows above.
const QString kNada = QStringLiteral("G|NULL");
const QString kBemNoCliente = QStringLiteral("930|77|CLIENTE|T|NO CLIENTE");
const QString kTitulosAbertos = QStringLiteral("8191|ABERTO|NULL;8192|ABERTO|NULL");

// Both titles are linked to the note and open, so the instruction row of 8191 is all that sets
// them apart. The 9 and the 2 expected here come from the company's PARAMETROS row, and the
// complement is the title's value 1759.14 written with a decimal comma. Filtering on origin A
// leaves out the instruction the fixture inserted with origin M.
TEST_F(CancelaNotaAvulsa, CancelsTheNotePutsTheAssetBackAndWritesOffTheTitlesWithInstructions) {
    cancela(kMotivo);
    EXPECT_EQ(nota(), QStringLiteral("C|") + kMotivo);
    EXPECT_EQ(bem(), QStringLiteral("412|12|JOAO PEDRO|A|PATIO DE PESAGEM"));
    EXPECT_EQ(titulos(), QStringLiteral("8191|BAIXADO|9;8192|ABERTO|NULL"))
        << "a title without instructions is left alone";
    EXPECT_EQ(render(db.rows(
                  QStringLiteral("SELECT ID_INSTRUCAO_COBRANCA, COMPLEMENTO, ORIGEM FROM ZELTA_FIN.INSTRUCAO_TITULO "
                                 "WHERE SEQUENCIAL_TITULO_RECEBER = 8191 AND ORIGEM = 'A'"))),
              QStringLiteral("2|1759,14|A"));
}

// Number, supplier and emission date all agree with note 4417 here. Asset and titles are checked
// too, since a block that came after part of the work would leave them changed.
TEST_F(CancelaNotaAvulsa, AnEntryOfTheNoteInTheReceivingCompanyBlocksItAndNothingChanges) {
    entradaRemota(QStringLiteral("TRUNC(SYSDATE) - 3"));
    cancela(kMotivo, ui::mrYes,
            QStringLiteral("Não é possível cancelar a Nota de Saída porque já existe uma Nota de Entrada de mesmo "
                           "número ligada à ela! "));
    EXPECT_EQ(nota(), kNada);
    EXPECT_EQ(bem(), kBemNoCliente);
    EXPECT_EQ(titulos(), kTitulosAbertos);
}

// Same number and supplier as in the blocking case, one day earlier, so the date alone decides.
TEST_F(CancelaNotaAvulsa, TheSameNumberOnAnotherEmissionDateDoesNotBlock) {
    entradaRemota(QStringLiteral("TRUNC(SYSDATE) - 4"));
    cancela(kMotivo);
    EXPECT_EQ(nota(), QStringLiteral("C|") + kMotivo);
}

// The entry inserted is the very one that blocks when the link is set. The cancellation going
// through therefore shows that the other database was not consulted.
TEST_F(CancelaNotaAvulsa, ATransferToACompanyWithoutLinkIsNotChecked) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET DBLINK = NULL WHERE CODIGO_EMPRESA = 11"));
    entradaRemota(QStringLiteral("TRUNC(SYSDATE) - 3"));
    cancela(QString());
    EXPECT_EQ(nota(), QStringLiteral("C|NULL")) << "an empty reason is stored empty";
}

// The stored name starts like the valid link but carries further text. The message must quote it
// whole and the note must stay uncancelled.
TEST_F(CancelaNotaAvulsa, ALinkNameThatIsNoIdentifierNeverReachesTheStatement) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET DBLINK = 'FILIAL11 WHERE 1=1 --' WHERE CODIGO_EMPRESA = 11"));
    cancela(kMotivo, ui::mrYes,
            QStringLiteral(
                "Nome do link de banco de dados inválido no cadastro da empresa de destino: FILIAL11 WHERE 1=1 --"));
    EXPECT_EQ(nota(), kNada);
    // Letters, digits, underscore, dollar and hash pass, and a dot may join two parts. An empty
    // name, a leading digit, an empty part between dots, or a blank, semicolon or at sign is
    // refused.
    const std::pair<const char*, bool> nomes[] = {{"FILIAL11", true}, {"MASTER.WORLD", true}, {"LINK_2$#", true},
                                                  {"", false},        {"1FILIAL", false},     {"A B", false},
                                                  {"A;DROP", false},  {"A..B", false},        {"X@Y", false}};
    for (const auto& [nome, valido] : nomes) EXPECT_EQ(NomeLinkValido(QString::fromLatin1(nome)), valido) << nome;
}

// The write-off routine is replaced by one that raises an error. Note and asset must read as
// before even though the failure comes from the titles' step, so the cancellation has to stand or
// fall as a whole.
TEST_F(CancelaNotaAvulsa, AFailureWhileTheTitlesAreWrittenOffChangesNothing) {
    db::oracompat::Routine falha;
    falha.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.GERA_CANCELAMENTO_TITULO");
    falha.kind = db::oracompat::Routine::Procedure;
    falha.variadic = true;
    // The return type is written out because the body only throws; left to deduction it would be
    // void.
    falha.body = [](db::oracompat::RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-20010: Título em cobrança no banco."), 20010);
    };
    db.routines().add(falha);
    cancela(kMotivo, ui::mrYes, QStringLiteral("Título em cobrança no banco."));
    EXPECT_EQ(nota(), kNada);
    EXPECT_EQ(bem(), kBemNoCliente);
    EXPECT_EQ(titulos(), kTitulosAbertos);
}

TEST_F(CancelaNotaAvulsa, AnsweringNoWritesNothingAndTheReasonHoldsFortyCharacters) {
    cancela(kMotivo, ui::mrNo);
    EXPECT_EQ(nota(), kNada);
    // Built directly on the browser that cancela() left open, since this part needs only the edit
    // field. It goes out of scope before TearDown frees that browser.
    TF_Nota_Avulsa_Cancela d(F_Nota_Avulsa);
    // One character over the limit: 41 go in and 40 remain.
    d.Edit1->setText(QString(41, QLatin1Char('x')));
    EXPECT_EQ(d.Edit1->text().size(), 40);
}

// Two clerks on one database file: while the first is asked to confirm, the
// other re-numbers note 8190 or cancels it with a reason of its own. Nothing
// of the first clerk's cancellation is written: the note keeps what the other
// left, its asset stays with the customer and its titles stay open.
class CancelaNotaAvulsaDuasEstacoes : private ArquivoCompartilhado, public CancelaNotaAvulsa {
protected:
    // The shared file is the first base so that it exists when its open() supplies the session for
    // the second. Swapping the bases would use it before it is constructed.
    CancelaNotaAvulsaDuasEstacoes() : CancelaNotaAvulsa(arquivo.open()) {}
    // A session of its own, so what this clerk writes does not run inside the first clerk's
    // transaction.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

TEST_F(CancelaNotaAvulsaDuasEstacoes, ANoteChangedDuringTheConfirmationIsLeftAsTheOtherClerkLeftIt) {
    const struct {
        const char* nome;
        const char* outro;  // what the other clerk commits during the question
        const char* erro;   // what the first clerk is told
        const char* depois; // NOTA_SAIDA|SITUACAO|OBSERVACOES_LIVROS_FISCAIS afterwards
    } casos[] = {
        {"renumerada", "UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5417 WHERE SEQUENCIAL_NOTA_SAIDA = 8190",
         "Atenção! O registro foi alterado por outro usuário. Por favor, verifique!", "5417|G|NULL"},
        {"cancelada", "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C', OBSERVACOES_LIVROS_FISCAIS = 'Emitida em "
                      "duplicidade' WHERE SEQUENCIAL_NOTA_SAIDA = 8190",
         "Nota fiscal já cancelada.", "4417|C|Emitida em duplicidade"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the note back to number 4417 and status G. Without it the second case would begin
        // with the 5417 left by the first and miss its expected text.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4417, SITUACAO = 'G', "
                               "OBSERVACOES_LIVROS_FISCAIS = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 8190"));
        // The other clerk's update runs while the question is up, after the first clerk's browser
        // has already loaded and located the note. The answer is still yes, so it is the
        // cancellation itself that must notice the change.
        cancela(kMotivo, ui::mrYes, QString::fromUtf8(c.erro), [&] { outro->execute(QString::fromUtf8(c.outro)); });
        // Checked inside the loop so that an unanswered question is reported under the case it
        // belongs to.
        dialogs.verify();
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NOTA_SAIDA, SITUACAO, OBSERVACOES_LIVROS_FISCAIS FROM "
                                                "ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8190"))),
                  QString::fromUtf8(c.depois));
        EXPECT_EQ(bem(), kBemNoCliente);
        EXPECT_EQ(titulos(), kTitulosAbertos);
        // The refused cancellation must also end its transaction; one left open would carry over
        // into the next case.
        EXPECT_FALSE(db.connection().inTransaction());
        // Frees the browser so that the next case does not work on rows loaded in this one.
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
    }
}

} // namespace
} // namespace zelta::test
