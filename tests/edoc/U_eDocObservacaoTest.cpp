// The observation dialog of the managers over the manager's selection: one
// text into every selected document of the kind, in one transaction.
#include "edoc/U_ControleTipoDocumento.h"
#include "invoices/U_eDocObservacao.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <sqlite3.h>

namespace zelta::test {
namespace {

// The manager as the dialog sees it: its NF-e and CT-e selections.
class ManagerSelecao : public IImplementsEdoc {
public:
    // Empty bodies that only satisfy the interface; if the dialog called one of them, no test here
    // would notice.
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    void gerenciarNFSe(int) override {}
    void gerenciarOrdemCompra(int) override {}
    void gerenciarNFe(int, TNFe&) override {}
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    // The dialog gets a pointer to a member, so the manager keeps ownership and has to outlive the
    // dialog. A test opens the query of the kind it needs beforehand; the other one stays closed.
    db::Query* selecionarNFe() override { return &notas; }
    db::Query* selecionarCTe() override { return &ctes; }

    db::Query notas{DataBaseName()};
    db::Query ctes{DataBaseName()};
};

class Observacao : public EdocTest {
protected:
    // Declaring the constructor below removes the implicit default one, which TEST_F needs to
    // build the fixture.
    Observacao() = default;
    // On the first clerk's session of a shared database file.
    explicit Observacao(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : EdocTest(std::move(sessao)) {}
    void SetUp() override {
        EdocTest::SetUp();
        // A note lives in two tables joined by ID_NOTA_FISCAL: the situation is in NOTA_FISCAL,
        // the text in NOTA_SAIDA. The numbers follow from the id, so note 801 has document number
        // 4801.
        for (int id : {801, 802, 803}) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                                   "NUMERO_DOCUMENTO, SERIE, SITUACAO) "
                                   "VALUES (:ID, 1, :ID + 4000, 1, 'D')"),
                    params({{QStringLiteral("ID"), id}}));
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
                                   "NOTA_SAIDA, ID_NOTA_FISCAL, "
                                   "OBSERVACOES_CORPO) VALUES (:ID, 1, :ID + 4000, :ID, 'Pedido do cliente 7781')"),
                    params({{QStringLiteral("ID"), id}}));
        }
        // The CT-e keeps situation and text in the same row, unlike the notes.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, OBSERVACAO) VALUES (901, 1, "
                           "'D', 'Coleta na doca 2')"));
    }

    void selecionaNotas(const QString& ids) {
        // Tests call this once per case, so the previous selection is closed before the new one is
        // opened.
        manager.notas.close();
        manager.notas.open(
            QStringLiteral("SELECT ID_NOTA_FISCAL, SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (%1) "
                           "ORDER BY ID_NOTA_FISCAL")
                .arg(ids));
    }

    // Opens the dialog on the first selected document of the kind and runs `naTela` in it.
    void abre(const QString& tipo, const QString& situacao, const std::function<void(TF_eDocObservacao&)>& naTela) {
        // As the managers open it: cached, with the update of the document's own row.
        db::Query q(DataBaseName());
        db::UpdateSQL atualiza(QStringLiteral("Upd_Observacoes"));
        // The :OLD_ parameters carry the values the row had when it was read. The test on OLD_TIPO
        // limits the statement to notes: for a row of type 'ct' it matches nothing, so a CT-e's
        // text cannot be written through it.
        atualiza.modifySQL().setText(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :OBSERVACOES "
                           "WHERE ID_NOTA_FISCAL = :OLD_ID_DOCUMENTO AND :OLD_TIPO = 'ns'"));
        q.setCachedUpdates(true);
        q.setUpdateObject(&atualiza);
        // Both queries give their columns the same three names, TIPO, OBSERVACOES and
        // ID_DOCUMENTO, so the dialog can be bound to either kind.
        if (tipo == u"ct")
            q.open(QStringLiteral(
                "SELECT 'ct' TIPO, OBSERVACAO OBSERVACOES, ID_CTE ID_DOCUMENTO FROM ZELTA_FIS.CTE WHERE ID_CTE = 901"));
        else
            q.open(
                QStringLiteral("SELECT 'ns' TIPO, OBSERVACOES_CORPO OBSERVACOES, ID_NOTA_FISCAL ID_DOCUMENTO "
                               "FROM ZELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 801"));
        // Declared after the query and its update object, so it is destroyed before the two
        // objects it was given.
        TF_eDocObservacao dialogo;
        dialogo.prc_set_situacaoDocumento(situacao);
        dialogo.prc_set_tipoObservacao(tipo);
        dialogo.prc_set_database(DataBaseName());
        dialogo.prc_set_dsObservacoes(&q);
        dialogo.prc_set_telaEdoc(&manager);
        // Registered before showModal, which does not return until the dialog closes; the callback
        // is what acts on the dialog meanwhile.
        runner.expect(QStringLiteral("F_eDocObservacao"), [&](QDialog& d) {
            QCoreApplication::processEvents();
            naTela(dialogo);
            // After a refused save the dialog is still open. Without this close showModal would
            // not return and the test would hang.
            if (d.isVisible()) d.close();
        });
        dialogo.showModal();
    }

    // Reads the stored text from the database, not from the dialog's query, so edits that were
    // never saved do not show up.
    QString observacao(int id) {
        return db
            .value(
                QStringLiteral("SELECT OBSERVACOES_CORPO FROM ZELTA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = %1").arg(id))
            .toString();
    }

    ManagerSelecao manager;
    TestModalRunner runner;
};

// Holds a line break and a semicolon, so the comparisons also show that the text is stored
// unaltered.
const QString kTexto = QStringLiteral("Entregar até as 10h;\ndoca 3, falar com Sr. Ademir");
// Anchored at both ends and matched letter by letter: any change to the dialog's wording has to be
// made here too.
const QString kPerguntaNFe = QStringLiteral(
    "^Atenção! Existe mais de uma NFe selecionada\\. Esta observação será aplicada em todas NFe´s selecionadas\\.\r"
    "Cofirma a operação\\?$");

TEST_F(Observacao, ThreeSelectedNotesTakeTheTextAfterOneQuestionAndNoneWhenTheClerkSaysNo) {
    const struct {
        const char* caso;
        int resposta;
        bool gravadas;
    } casos[] = {{"Yes", ui::mrYes, true}, {"No", ui::mrNo, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The first pass stores the new text in the three notes, so it is put back; otherwise the
        // "No" pass could not tell an untouched note from a saved one.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Pedido do cliente 7781'"));
        selecionaNotas(QStringLiteral("801, 802, 803"));
        abre(QStringLiteral("ns"), QStringLiteral("D"), [&](TF_eDocObservacao& t) {
            EXPECT_FALSE(t.MemoObservacoes->isReadOnly());
            t.MemoObservacoes->setPlainText(kTexto);
            // Set just before the click that raises the question. The answer comes from the case,
            // and either answer closes the dialog; only the stored text differs.
            dialogs.expectMatch(kPerguntaNFe, c.resposta).kind(ui::DialogKind::MessageBox);
            t.B_OK->click();
            EXPECT_FALSE(t.isVisible());
        });
        dialogs.verify();
        for (int id : {801, 802, 803})
            EXPECT_EQ(observacao(id), c.gravadas ? kTexto : QStringLiteral("Pedido do cliente 7781")) << id;
    }
}

TEST_F(Observacao, OneCTeIsSavedWithoutAQuestion) {
    manager.ctes.open(QStringLiteral("SELECT ID_CTE, SITUACAO FROM ZELTA_FIS.CTE WHERE ID_CTE = 901"));
    abre(QStringLiteral("ct"), QStringLiteral("D"), [&](TF_eDocObservacao& t) {
        // The memo opens with the stored text of the document, so the clerk edits it and does not
        // start from an empty field.
        EXPECT_EQ(t.MemoObservacoes->toPlainText(), QStringLiteral("Coleta na doca 2"));
        t.MemoObservacoes->setPlainText(QStringLiteral("Coleta na doca 4 após as 14h"));
        t.B_OK->click();
    });
    EXPECT_EQ(db.value(QStringLiteral("SELECT OBSERVACAO FROM ZELTA_FIS.CTE WHERE ID_CTE = 901")).toString(),
              QStringLiteral("Coleta na doca 4 após as 14h"));
}

// A cancelled note, or a selection holding a note already authorised, is read-only: the text never reaches them.
TEST_F(Observacao, CancelledNoteOrASelectionWithAnAuthorisedNoteIsReadOnly) {
    // Changes only the stored situation of note 803, which the second case has in its selection.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 803"));
    const struct {
        const char* caso;
        const char* situacao;
        const char* selecao;
    } casos[] = {{"cancelled", "C", "801"}, {"authorised among them", "D", "801, 803"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        selecionaNotas(QString::fromLatin1(c.selecao));
        abre(QStringLiteral("ns"), QString::fromLatin1(c.situacao), [&](TF_eDocObservacao& t) {
            // Both the memo and the button are locked, so the text can be neither changed nor
            // saved.
            EXPECT_TRUE(t.MemoObservacoes->isReadOnly());
            EXPECT_FALSE(t.B_OK->isEnabled());
            EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_eDocObservacao_somente_leitura.png")));
        });
        EXPECT_EQ(observacao(801), QStringLiteral("Pedido do cliente 7781"));
    }
}

// One failing document undoes the others: all selected or none.
TEST_F(Observacao, FailedSaveWritesNoneAndKeepsTheClerksText) {
    // The second note is refused by the database, as a note closed by another clerk's billing would be.
    char* erro = nullptr;
    // The trigger is created on the engine directly, where schema and table form one quoted name.
    // ABORT undoes only the statement that failed, not the ones before it in the transaction, so
    // an unchanged note 801 shows that the dialog rolled the whole save back.
    ASSERT_EQ(
        sqlite3_exec(db.engine().handle(),
                     "CREATE TRIGGER RECUSA_802 BEFORE UPDATE OF OBSERVACOES_CORPO ON \"ZELTA_MAT.NOTA_SAIDA\" "
                     "WHEN OLD.ID_NOTA_FISCAL = 802 BEGIN SELECT RAISE(ABORT, 'ORA-20001: Nota em faturamento'); END",
                     nullptr, nullptr, &erro),
        SQLITE_OK)
        << (erro ? erro : "");
    selecionaNotas(QStringLiteral("801, 802"));
    abre(QStringLiteral("ns"), QStringLiteral("D"), [&](TF_eDocObservacao& t) {
        t.MemoObservacoes->setPlainText(kTexto);
        // The order follows the dialog: first the question about the two notes, then, once the
        // save has failed, the error with the database's own text inside it.
        dialogs.expectMatch(kPerguntaNFe, ui::mrYes);
        dialogs.expectMatch(QStringLiteral("^Problemas ao gravar Observações!\r.*Nota em faturamento.*"))
            .type(ui::mtError);
        t.B_OK->click();
        // The dialog stays open with the typed text, so the clerk can try again without writing it
        // a second time.
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(t.MemoObservacoes->toPlainText(), kTexto);
    });
    // Note 801 comes first in the selection and is not refused by the trigger; it keeps its old
    // text only because the save is one transaction.
    EXPECT_EQ(observacao(801), QStringLiteral("Pedido do cliente 7781"));
    EXPECT_EQ(observacao(802), QStringLiteral("Pedido do cliente 7781"));
}

// Another clerk sends one of the selected documents while the dialog is open:
// the text reaches none of them, and the clerk is told and keeps the text.
class ObservacaoDuasSessoes : private ArquivoCompartilhado, public Observacao {
protected:
    // The shared file's base class is listed first, so arquivo already exists when its first
    // session is passed on to Observacao.
    ObservacaoDuasSessoes() : Observacao(arquivo.open()) {}
    // A second session on the same file, for the other clerk. As a member of the derived class it
    // is closed before the shared file goes away.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(ObservacaoDuasSessoes, ADocumentSentMeanwhileTakesNoTextAndNeitherDoTheOthers) {
    // Each kind runs once undisturbed and once with a change from the other session, so a refusal
    // can be put down to that change alone.
    const struct {
        const char* caso;
        const char* tipo;
        const char* outro; // committed by the other clerk while the dialog is open ("" none)
        bool recusa;
    } casos[] = {
        {"notas", "ns", "", false},
        {"nota enviada por outro", "ns", "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 802", true},
        {"CTe", "ct", "", false},
        {"CTe enviado por outro", "ct", "UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 901", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The other clerk's update is committed and outlives its pass, so situations and texts are
        // put back before the next selection is read.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D'"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D', OBSERVACAO = 'Coleta na doca 2'"));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Pedido do cliente 7781'"));
        const bool cte = QLatin1String(c.tipo) == u"ct";
        if (cte) {
            manager.ctes.close();
            manager.ctes.open(QStringLiteral("SELECT ID_CTE, SITUACAO FROM ZELTA_FIS.CTE WHERE ID_CTE = 901"));
        } else {
            selecionaNotas(QStringLiteral("801, 802, 803"));
        }
        abre(QString::fromLatin1(c.tipo), QStringLiteral("D"), [&](TF_eDocObservacao& t) {
            ASSERT_FALSE(t.MemoObservacoes->isReadOnly());
            t.MemoObservacoes->setPlainText(kTexto);
            // Runs after the selection was read and the dialog opened, so the dialog still holds
            // the situation D while the database already has P. The save has to notice the
            // difference by itself.
            if (*c.outro) outro->execute(QString::fromLatin1(c.outro));
            // Three notes bring the question; the single CT-e does not.
            if (!cte) dialogs.expectMatch(kPerguntaNFe, ui::mrYes);
            // The constant is plain text, so it is escaped before it becomes part of the pattern.
            // The expected refusal is the one for a record that has changed since it was read.
            if (c.recusa)
                dialogs.expectMatch(QStringLiteral("^Problemas ao gravar Observações!\r.*") +
                                    QRegularExpression::escape(db::UpdateSQL::kRegistroAlterado) + QStringLiteral(".*"))
                    .type(ui::mtError);
            t.B_OK->click();
            // The dialog stays open exactly when the save was refused.
            EXPECT_EQ(t.isVisible(), c.recusa);
            if (c.recusa) {
                EXPECT_EQ(t.MemoObservacoes->toPlainText(), kTexto);
            }
        });
        dialogs.verify();
        const QString antes = cte ? QStringLiteral("Coleta na doca 2") : QStringLiteral("Pedido do cliente 7781");
        // In the refused case of the notes only 802 was sent by the other clerk, yet 801 and 803
        // must also keep the old text: one changed document holds back the whole selection.
        const QString depois = c.recusa ? antes : kTexto;
        if (cte)
            EXPECT_EQ(db.value(QStringLiteral("SELECT OBSERVACAO FROM ZELTA_FIS.CTE WHERE ID_CTE = 901")).toString(), depois);
        else
            for (int id : {801, 802, 803}) EXPECT_EQ(observacao(id), depois) << id;
    }
}

} // namespace
} // namespace zelta::test
