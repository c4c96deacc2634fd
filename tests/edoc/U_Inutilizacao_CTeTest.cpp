/*
 * Drives the dialog that voids a range of CT-e numbers, from the parsing of the authority's answer
 * to the row that keeps the protocol. The fixture seeds two carriers and four voidings; abre then
 * runs the modal dialog and hands the open form to the test, which types through preenche and
 * reads the list back through historico. Expected message boxes are queued on dialogs before the
 * click that raises them. FakeCTeManager keeps the requests that reached it, so a stop before
 * sending can be told from a refusal afterwards.
 */
#include "edoc/U_Inutilizacao_CTe.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ToolBar.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeCTeManager.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelta::test {
namespace {

using netdoubles::FakeCTeManager;

// Comes before the field checks: even an attempt with a blank field is first confirmed with Yes
// and only then told what is wrong. So a click on B_Grava needs this answer queued ahead of any
// other message.
const QString kPergunta = QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?");
// The reason is appended straight after the carriage return. The regular expressions below spell
// this prefix out again, so a change of wording has to be made there too.
const QString kProblema = QStringLiteral("Problemas ao inutilizar faixa de numeração!\r");

// A code 102 alone is not a grant: the third answer starts with 151|102 and still has to throw,
// because its text reports a rejection. The message thrown is the part after the second comma
// where the answer has that form, so "EXCEPTION,EEdocException,Serie invalida" gives "Serie
// invalida"; "|563|Duplicidade", which has no commas, comes back whole.
TEST(InutilizacaoCTeResposta, PassesOnlyAGrantWithoutExceptionOrRejection) {
    const struct {
        const char* resposta;
        const char* erro;   // null: passes
    } casos[] = {
        {"151260000088888|102|Inutilizacao de numero homologado", nullptr},
        {"EXCEPTION,EEdocException,Serie invalida", "Serie invalida"},
        {"151|102|rejeicao, cStat 241, Faixa ja utilizada", " Faixa ja utilizada"},
        {"|563|Duplicidade", "|563|Duplicidade"},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        if (!c.erro) {
            EXPECT_NO_THROW(validaExceptionInutilizacaoCTe(QString::fromUtf8(c.resposta)));
            continue;
        }
        try {
            validaExceptionInutilizacaoCTe(QString::fromUtf8(c.resposta));
            // Reached only when nothing was thrown. Without it an answer wrongly let through would
            // leave the try block with no check made.
            ADD_FAILURE() << "passed";
        } catch (const std::exception& e) {
            // Compared whole, blanks included: the rejection keeps the blank that followed its
            // second comma, and the dialog's refusal message below shows that same leading blank.
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.erro));
        }
    }
}

// Company 10 carries its own goods: carrier 8850 has the company's CNPJ;
// 8851 is another carrier whose voidings never show under 8850.
class InutilizacaoCTe : public EdocDemo {
protected:
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(90);
        // One number serves as entity id, entity code and carrier code, so the code typed into
        // edtEmitente and the id from idEntidadeEmit can be compared directly. Giving them
        // different numbers would mean revising those checks.
        for (const auto& [id, cnpj] : {std::pair{8850, "27.415.863/0001-86"}, std::pair{8851, "61.524.387/0001-70"}}) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_ENTIDADE, CPF_CNPJ)"
                                   " VALUES (:ID, :NOME, 1, :ID, :CNPJ)"),
                    params({{QStringLiteral("ID"), id}, {QStringLiteral("NOME"), QStringLiteral("Carrier %1").arg(id)},
                            {QStringLiteral("CNPJ"), QString::fromLatin1(cnpj)}}));
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, ID_ENTIDADE, NOME,"
                                   " GERAR_CONHECIMENTO_TRANSPORTE) VALUES (:ID, :ID, 'T', 1)"),
                    params({{QStringLiteral("ID"), id}}));
        }
        // Ages are relative to SYSDATE, so the order does not depend on the day of the run: 902 (5
        // days) lists before 901 (20 days). 903 is the newest of 8850 but has no protocol, so it
        // must stay out of the list; that leaves two listed rows out of four stored.
        const char* linhas[] = {
            // id, series, first, last, days ago, protocol, issuer
            "(901, 1, 100, 101, SYSDATE - 20, '150000000000901', 8850)",
            "(902, 2, 200, 205, SYSDATE - 5, '150000000000902', 8850)",
            "(903, 1, 300, 300, SYSDATE - 1, NULL, 8850)",
            "(904, 7, 700, 701, SYSDATE - 2, '150000000000904', 8851)",
        };
        // The values are joined on as SQL text because SYSDATE - 20 is an expression for the
        // database to work out and could not be bound as a plain value.
        for (const char* l : linhas)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL,"
                                   " NUMERO_FINAL, DATA_CRIACAO, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT) VALUES ")
                    + QString::fromLatin1(l));
    }

    // The handler is registered first because showModal does not return until the dialog closes;
    // naTela runs inside that call. An ASSERT that fails in naTela leaves only that lambda, so
    // d.close() still runs and the modal call can end. The form lives on this stack frame: a
    // callback must not keep a reference to it.
    void abre(const std::function<void(TF_Inutilizacao_CTe&)>& naTela) {
        TF_Inutilizacao_CTe dialogo;
        // Set before the dialog is shown; the granted-range test looks for this same 10 in
        // CODIGO_EMPRESA of the stored row.
        dialogo.codigoEmpresa = 10;
        runner.expect(QStringLiteral("F_Inutilizacao_CTe"), [&](QDialog& d) {
            d.show();
            // Lets events posted by the show run before the test reads the form.
            QCoreApplication::processEvents();
            naTela(dialogo);
            d.close();
        });
        dialogo.showModal();
    }

    // Leaves the issuer alone, so the range goes to the carrier the dialog opened with unless the
    // test typed another. Values are texts so that blanks and "0" can be entered as a clerk would.
    static void preenche(TF_Inutilizacao_CTe& t, const QString& serie, const QString& inicial, const QString& final_,
                         const QString& motivo) {
        typeInto(t, QStringLiteral("edtSerie"), serie);
        typeInto(t, QStringLiteral("edtFaixaInicial"), inicial);
        typeInto(t, QStringLiteral("edtFaixaFinal"), final_);
        typeInto(t, QStringLiteral("edtMotivo"), motivo);
    }

    // Protocols come in the order of the data set, so comparing the whole list checks the sorting
    // as well as the content.
    static QStringList historico(TF_Inutilizacao_CTe& t) {
        QStringList s;
        for (int linha = 0; linha < t.Q_Inutilizacoes.recordCount(); ++linha)
            t.Q_Inutilizacoes.atRow(linha, [&] {
                s << t.Q_Inutilizacoes.fieldByName("NUMERO_PROTOCOLO").asString();
            });
        return s;
    }

    // Counts rows of every carrier, with or without a protocol, so it also sees a row that
    // historico cannot show. The seeded total is 4.
    int linhas() { return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_INUTILIZACAO")).toInt(); }

    // Built anew with the fixture object for each test, so inutilizacoes holds only the requests
    // of the running test.
    FakeCTeManager manager{service};
};

TEST_F(InutilizacaoCTe, OpensOnTheCompanysOwnCarrierWithItsGrantedVoidingsNewestFirst) {
    abre([&](TF_Inutilizacao_CTe& t) {
        EXPECT_EQ(t.idEntidadeEmit(), 8850);
        EXPECT_EQ(TF_Inutilizacao_CTe::emitenteDefault(), 8850);
        EXPECT_EQ(t.edtEmitente->text(), QStringLiteral("8850"));
        EXPECT_EQ(t.lblEmitente->text(), QStringLiteral("Carrier 8850"));
        EXPECT_EQ(historico(t), (QStringList{QStringLiteral("150000000000902"), QStringLiteral("150000000000901")}));
        // Another carrier's code shows that carrier's list; a code no carrier has clears the issuer.
        typeInto(t, QStringLiteral("edtEmitente"), QStringLiteral("8851"));
        // The exit handler is called by hand; the list is expected to follow the typed code once
        // it has run.
        t.edtEmitenteExit();
        EXPECT_EQ(historico(t), QStringList{QStringLiteral("150000000000904")});
        typeInto(t, QStringLiteral("edtEmitente"), QStringLiteral("123456"));
        t.edtEmitenteExit();
        // 0 means no issuer. Name and list have to empty along with it, or the voiding of 8851
        // would stay on screen under a code that belongs to nobody.
        EXPECT_EQ(t.idEntidadeEmit(), 0);
        EXPECT_TRUE(t.lblEmitente->text().isEmpty());
        EXPECT_TRUE(historico(t).isEmpty());
    });
}

// Each case breaks one rule and keeps the other fields valid, so the message shows which check
// stopped it. The short reason has 14 characters; the granted-range test gets through with 15,
// which pins the limit from both sides.
TEST_F(InutilizacaoCTe, ChecksStopBeforeAnyRequest) {
    const struct {
        const char *emitente, *serie, *inicial, *final_, *motivo, *mensagem;
        ui::MsgDlgType tipo;
    } casos[] = {
        {"8850", "1", "", "12", "Numeracao pulada pelo sistema", "O Campo faixa inicial deve ser preenchido!",
         ui::mtError},
        {"8850", "1", "10", "", "Numeracao pulada pelo sistema", "O Campo faixa final deve ser preenchido!",
         ui::mtError},
        {"8850", "", "10", "12", "Numeracao pulada pelo sistema", "O Campo Série deve ser preenchido!", ui::mtError},
        {"", "1", "10", "12", "Numeracao pulada pelo sistema", "O Emitente deve ser preenchido!", ui::mtError},
        // Numbers, not texts: 9 is below 10.
        {"8850", "1", "10", "9", "Numeracao pulada pelo sistema",
         "O campo faixa inicial não pode ser maior que o campo faixa final!", ui::mtWarning},
        {"8850", "1", "10", "12", "Motivo curto 1", "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!",
         ui::mtError},
        // The checks every voiding dialog shares: no number 0, and blanks are no reason.
        {"8850", "1", "0", "12", "Numeracao pulada pelo sistema",
         "As faixas inicial e final devem ser números maiores que zero!", ui::mtError},
        {"8850", "1", "10", "12", "              curto",
         "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", ui::mtError},
    };
    abre([&](TF_Inutilizacao_CTe& t) {
        // All cases share one open dialog, so each retypes all five fields; a value left from the
        // case before would trigger the wrong message.
        for (const auto& c : casos) {
            SCOPED_TRACE(c.mensagem);
            typeInto(t, QStringLiteral("edtEmitente"), QString::fromUtf8(c.emitente));
            // Applies the typed issuer, so the case with no emitente clears the carrier and the
            // next one brings 8850 back.
            t.edtEmitenteExit();
            preenche(t, QString::fromUtf8(c.serie), QString::fromUtf8(c.inicial), QString::fromUtf8(c.final_),
                     QString::fromUtf8(c.motivo));
            dialogs.expect(kPergunta, ui::mrYes).type(ui::mtConfirmation);
            dialogs.expect(QString::fromUtf8(c.mensagem)).type(c.tipo);
            t.B_Grava->click();
            // Verified per case, while SCOPED_TRACE still names it, so a message that never
            // appeared is reported against its own row.
            dialogs.verify();
        }
        // Answering No ends the attempt: no check message is queued after it, although the last
        // case's reason is still invalid.
        dialogs.expect(kPergunta, ui::mrNo);
        t.B_Grava->click();
    });
    EXPECT_TRUE(manager.inutilizacoes.isEmpty());
    EXPECT_EQ(linhas(), 4);
}

TEST_F(InutilizacaoCTe, GrantedRangeIsStoredWithItsProtocolAndListedFirst) {
    abre([&](TF_Inutilizacao_CTe& t) {
        // 9 to 10 is the counterpart of the refused 10 to 9: compared as text, "9" would sort
        // after "10" and this valid range would be turned away.
        preenche(t, QStringLiteral("1"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("Quinze letras!!"));
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(QStringLiteral("Inutilizacao de numero homologado")).type(ui::mtInformation);
        t.B_Grava->click();
        dialogs.verify();
        // The protocol is the first part of the answer and the text shown to the clerk is its
        // third, as in the granted answer of the parsing test.
        EXPECT_EQ(TF_Inutilizacao_CTe::ultimoProtocolo(), QStringLiteral("151260000088888"));
        EXPECT_EQ(t.ServerURL(), service.baseUrl());
        EXPECT_EQ(historico(t).value(0), QStringLiteral("151260000088888"));
        // Two seeded voidings plus the new one; 903 is still left out for want of a protocol.
        EXPECT_EQ(historico(t).size(), 3);
        EXPECT_TRUE(t.edtFaixaInicial->text().isEmpty());
        EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_Inutilizacao_CTe.png")));
    });
    // Stops here on a mismatch, because first() below needs an entry to refer to.
    ASSERT_EQ(manager.inutilizacoes.size(), 1);
    const auto& campos = manager.inutilizacoes.first();
    // The carrier is stored with a punctuated CNPJ, while the request has to carry the 14 digits
    // alone.
    EXPECT_EQ(campos.value(QStringLiteral("cnpj")), QStringLiteral("27415863000186"));
    EXPECT_EQ(campos.value(QStringLiteral("Serie")), QStringLiteral("1"));
    EXPECT_EQ(campos.value(QStringLiteral("CTIni")), QStringLiteral("9"));
    EXPECT_EQ(campos.value(QStringLiteral("CTFin")), QStringLiteral("10"));
    EXPECT_EQ(campos.value(QStringLiteral("Justificativa")), QStringLiteral("Quinze letras!!"));
    // Passing through toInt drops a leading zero, so '05' would be expected as "5". The year comes
    // from the database clock, not from the machine running the test.
    EXPECT_EQ(campos.value(QStringLiteral("Ano")),
              QString::number(db::Query::scalar(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'YY') FROM DUAL")).toInt()));
    EXPECT_TRUE(service.calls().last().authenticated);
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO, CODIGO_EMPRESA, ID_ENTIDADE_EMIT,"
                          " USUARIO_CRIACAO, DATA_CRIACAO FROM ZELTA_FIS.CTE_INUTILIZACAO WHERE NUMERO_PROTOCOLO = :P"),
           {{QStringLiteral("P"), QStringLiteral("151260000088888")}});
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("NUMERO_INICIAL").asInteger(), 9);
    EXPECT_EQ(q.fieldByName("NUMERO_FINAL").asInteger(), 10);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 10);
    EXPECT_EQ(q.fieldByName("ID_ENTIDADE_EMIT").asInteger(), 8850);
    EXPECT_EQ(q.fieldByName("MOTIVO").asString(), QStringLiteral("Quinze letras!!"));
    // User and date depend on the run, so only their presence is checked.
    EXPECT_FALSE(q.fieldByName("USUARIO_CRIACAO").asString().isEmpty());
    EXPECT_FALSE(q.fieldByName("DATA_CRIACAO").isNull());
}

// The authority voids the range and the record is refused (a second clerk
// holds the table): the row stays without a protocol, unlisted, and the clerk
// is told. The next try asks again; the authority answers the range is void
// already, which settles that same row.
TEST_F(InutilizacaoCTe, AVoidedRangeWhoseRecordFailsIsSettledByTheNextTry) {
    // Only UPDATE is blocked. The row can therefore be inserted, and the failure strikes when the
    // protocol is written to it. The ORA-00054 text is what the dialog turns into its "em uso por
    // outro usuário" wording.
    ASSERT_EQ(db.execNativo("CREATE TRIGGER TRAVA_CTE BEFORE UPDATE ON \"ZELTA_FIS.CTE_INUTILIZACAO\" BEGIN "
                            "SELECT RAISE(ABORT, 'ORA-00054: resource busy and acquire with NOWAIT specified'); END"),
              QString());
    // Looks at the table for this one range, with an extra condition where given, since the
    // dialog's list would not show the row without a protocol.
    const auto daFaixa = [this](const char* mais) {
        return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_INUTILIZACAO WHERE NUMERO_INICIAL = 60 "
                                                "AND NUMERO_FINAL = 61 ") + QString::fromLatin1(mais))
            .toInt();
    };
    abre([&](TF_Inutilizacao_CTe& t) {
        preenche(t, QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("61"),
                 QStringLiteral("Numeracao pulada pelo sistema"));
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expectMatch(QStringLiteral("^Problemas ao inutilizar faixa de numeração!\\rAtenção! O pedido de inutilização "
                                           "da faixa 60 a 61 foi aceito, mas o retorno não pôde ser gravado\\..*O registro está em uso por "
                                           "outro usuário.*"))
            .type(ui::mtError);
        t.B_Grava->click();
        dialogs.verify();
        EXPECT_EQ(daFaixa("AND NUMERO_PROTOCOLO IS NULL"), 1);
        EXPECT_EQ(historico(t).size(), 2);

        // The lock has to go before the second click. The range is not typed again: the form still
        // holds 60 to 61 after the failure, so the same request is repeated.
        ASSERT_EQ(db.execNativo("DROP TRIGGER TRAVA_CTE"), QString());
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(QStringLiteral("A faixa já estava inutilizada na SEFAZ por um pedido anterior cuja resposta não "
                                      "chegou: registrada."))
            .type(ui::mtInformation);
        t.B_Grava->click();
        dialogs.verify();
        EXPECT_EQ(historico(t).size(), 3);
    });
    // Two requests but one row: the second try updates the row left by the first and does not
    // insert another.
    EXPECT_EQ(manager.inutilizacoes.size(), 2);
    EXPECT_EQ(daFaixa(""), 1);
    // The status text fills the protocol column, so the row is no longer null there and joins the
    // list, which is why historico grew to 3.
    EXPECT_EQ(daFaixa("AND NUMERO_PROTOCOLO = 'cStat 256'"), 1);
}

TEST_F(InutilizacaoCTe, RefusalAndNonManagerCompanyStoreNothingAndShowWhy) {
    // Makes the fake refuse, with this text as the reason.
    manager.recusaInutilizacao = QStringLiteral("Um numero da faixa ja foi utilizado");
    abre([&](TF_Inutilizacao_CTe& t) {
        preenche(t, QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("52"),
                 QStringLiteral("Numeracao pulada pelo sistema"));
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expect(kProblema + QStringLiteral(" Um numero da faixa ja foi utilizado")).type(ui::mtError);
        t.B_Grava->click();
        dialogs.verify();
        // What was typed stays for another attempt.
        EXPECT_EQ(t.edtFaixaFinal->text(), QStringLiteral("52"));
        EXPECT_EQ(historico(t).size(), 2);

        // Changed while the dialog is open, so the setting has to be read at the click and not
        // remembered from the opening. The fields still hold the refused range, so the second
        // attempt gets past the field checks.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N' WHERE CODIGO_EMPRESA = 10"));
        dialogs.expect(kPergunta, ui::mrYes);
        dialogs.expectMatch(QStringLiteral("^Problemas ao inutilizar faixa de numeração!\\rA partir de 24/04/2023 .*"
                                           "Norma Técnica 2023\\.001$"))
            .type(ui::mtError);
        t.B_Grava->click();
    });
    // The one request is the refused one; the attempt after the parameter change ended before
    // sending. The row count matters as well as the list: a leftover row without a protocol would
    // be invisible in historico but would make this 5.
    EXPECT_EQ(manager.inutilizacoes.size(), 1);
    EXPECT_EQ(linhas(), 4);
}

} // namespace
} // namespace zelta::test
