// The homologation check of a collection account's slip settings, over one
// slip row of account 501 (or its correspondent account 777), species 7.
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/QtDialogProvider.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_HomologacaoBoleto.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// Runs VerificaChaveHomologacao over a one-row slip query and checks what it leaves in the pair's
// row, the history and the divergence table. A test writes the pair with par(), loads the current
// settings with linha(), queues the dialog it expects and then calls the check. HOMOLOGADO decides
// the path: NULL or 0 stores a fresh scrambled key and warns, while 1 compares the stored key with
// the current settings and records the differences. The remaining tests cover key layouts, the
// correspondent account, the splitting of keys and the boxes drawn by the real dialogs.
const QString kEmHomologacao = QStringLiteral("ATENÇÃO! Conta Corrente em Homologação!");

class HomologacaoBoleto : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        // A fixed clock lets the snapshot test compare DATA_CHAVE_BOLETO to the second.
        db.setClock(QDateTime(QDate(2026, 3, 17), QTime(9, 41, 7)));
        form = std::make_unique<TF_eDocImpressaoBoleto>();
    }
    void TearDown() override {
        // Reverse of SetUp: the form and its open query must not outlive what the base fixture set
        // up.
        form.reset();
        BibliotecaReceber::TearDown();
    }
    // The pair's row: HOMOLOGADO and VERSAO_CHAVE_BOLETO as SQL texts.
    void par(double conta, const QString& homologado, const QString& versao = QStringLiteral("NULL"),
             const QString& chave = QString()) {
        // The id is the account plus one, so 501 and 502 can stand side by side as 502 and 503.
        // HOMOLOGADO and the version are spliced in as SQL text, which lets "NULL" become a real
        // NULL; the key is bound instead, since scrambled text could hold a quote, and an empty
        // one is bound as null.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                               "SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO, VERSAO_CHAVE_BOLETO, CHAVE_BOLETO) "
                               "VALUES (%1, 7, %2, %3, %4, :CHAVE)")
                    .arg(int(conta) + 1)
                    .arg(conta)
                    .arg(homologado, versao),
                {{QStringLiteral("CHAVE"), chave.isEmpty() ? QVariant() : QVariant(chave)}});
    }
    // One slip row; `observacao` and `local` are the settings the cases change.
    void linha(const QString& observacao, const QString& local = QStringLiteral("PAGÁVEL EM QUALQUER BANCO"),
               const QString& correspondente = QStringLiteral("NULL")) {
        // Opening again replaces the row, so a test changes settings by calling linha() a second
        // time. The payment place is bound and reaches the check unaltered, accents and "|"
        // included.
        form->Q_Impressao_Boleto_Laser.open(
            QStringLiteral("SELECT 92817 SEQUENCIAL_TITULO_RECEBER, 7 ID_ESPECIE_COBRANCA, "
                           "501 SEQ_CONTA_CORRENTE_DEFAULT, %1 SEQ_CONTA_CORRESPONDENTE, :LOCAL LOCAL_PAGAMENTO, "
                           "'17' CARTEIRA, '2,37' PERCENTUAL_MORA_DIARIA, '0004471' CODIGO_CEDENTE, "
                           "'1000' NOSSO_NUMERO_INI, '99999' NOSSO_NUMERO_FIM FROM DUAL")
                .arg(correspondente),
            {{QStringLiteral("LOCAL"), local}});
        // These settings reach the check through form members, not through the query, so both
        // halves have to be set before it runs.
        form->V_ObservacaoBoleto = observacao;
        form->V_PostoAgencia = QStringLiteral("03");
        // Itself a "|" list: the snapshot test finds its first part, 3361, as a value of its own
        // at index 46.
        form->V_DadosAgenciaBoleto = QStringLiteral("3361|7||||");
    }
    QList<QVariantList> divergencias() {
        // Sorting by label gives the rows a fixed order, which the tests rely on when they index
        // them.
        return db.rows(
            QStringLiteral("SELECT SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER, "
                           "CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO "
                           "FROM ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO ORDER BY CAMPO_ALTERADO"));
    }
    // The pair taken into homologation with the current row, then approved.
    void homologaComLinhaAtual(double conta = 501) {
        // Needs linha() beforehand, because the first check builds the key from the row and form
        // as they are now. The approval then changes HOMOLOGADO alone and leaves that key as the
        // reference for later checks. The UPDATE has no WHERE, so it approves every pair in the
        // table.
        par(conta, QStringLiteral("NULL"));
        dialogs.expect(kEmHomologacao);
        VerificaChaveHomologacao(*form);
        dialogs.verify();
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1"));
    }
    std::unique_ptr<TF_eDocImpressaoBoleto> form;
};

// A pair without an approval stores the snapshot of its settings on every
// slip, with its day, user and layout, a history row, and the warning.
TEST_F(HomologacaoBoleto, APairInHomologationStoresTheSnapshotAndWarns) {
    for (const QString& homologado : {QStringLiteral("NULL"), QStringLiteral("0")}) {
        SCOPED_TRACE(homologado.toStdString());
        // Both tables are emptied for each state; rows left by the NULL round would break the
        // single-row expectations of the "0" round.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.HOMOLOGACAO_BOLETO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.HISTORICO_HOMOLOGACAO"));
        par(501, homologado);
        linha(QStringLiteral("Após o vencimento cobrar mora de R$ 0,37 ao dia."));
        dialogs.expect(kEmHomologacao).type(ui::mtWarning);
        VerificaChaveHomologacao(*form);
        dialogs.verify();

        const QList<QVariantList> hb = db.rows(QStringLiteral(
            "SELECT HOMOLOGADO, CHAVE_BOLETO, DATA_CHAVE_BOLETO, USUARIO_CHAVE_BOLETO, VERSAO_CHAVE_BOLETO "
            "FROM ZELTA_FIN.HOMOLOGACAO_BOLETO"));
        ASSERT_EQ(hb.size(), 1);
        // The check writes 0 even when the column started as NULL.
        EXPECT_EQ(hb[0][0].toInt(), 0);
        // Mode "D" undoes the scrambling that "E" applies in the later tests; only the plain key
        // can be split at its separators.
        const QStringList valores =
            SeparaChaveHomologacao(EmbaralhaTexto(QStringLiteral("D"), hb[0][1].toString(), QString()));
        // Must stop the test on a wrong count, because the fixed indexes below reach up to 53.
        ASSERT_EQ(valores.size(), 58);
        EXPECT_EQ(valores[7], QStringLiteral("PAGÁVEL EM QUALQUER BANCO"));
        EXPECT_EQ(valores[42], QStringLiteral("Após o vencimento cobrar mora de R$ 0,37 ao dia."));
        EXPECT_EQ(valores[46], QStringLiteral("3361"));
        EXPECT_EQ(valores[53], QStringLiteral("1000"));
        EXPECT_NE(hb[0][1].toString(), valores.join(u'|')) << "the stored snapshot is scrambled";
        EXPECT_EQ(hb[0][2].toDateTime(), QDateTime(QDate(2026, 3, 17), QTime(9, 41, 7)));
        EXPECT_EQ(hb[0][3].toString(), UsuarioAtual());
        // The row went in with a NULL version, so a pair that has no layout yet is given layout 1.
        EXPECT_EQ(hb[0][4].toInt(), 1);

        const QList<QVariantList> historico = db.rows(QStringLiteral(
            "SELECT SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, TIPO, SEQUENCIAL_TITULO_RECEBER, USUARIO "
            "FROM ZELTA_FIN.HISTORICO_HOMOLOGACAO"));
        ASSERT_EQ(historico.size(), 1);
        EXPECT_EQ(historico[0][0].toInt(), 501);
        EXPECT_EQ(historico[0][1].toInt(), 7);
        EXPECT_EQ(historico[0][2].toString(), QStringLiteral("B"));
        EXPECT_EQ(historico[0][3].toInt(), 92817);
        EXPECT_TRUE(divergencias().isEmpty());
    }
}

// Once approved, each setting that changed gives one row with its label and
// both values; a "|" typed into a setting no longer shifts the fields after it.
TEST_F(HomologacaoBoleto, AnApprovedPairRecordsEachChangedSetting) {
    const QString obs = QStringLiteral("Após o vencimento cobrar mora de R$ 0,37 ao dia.");
    const QString local = QStringLiteral("PAGÁVEL EM QUALQUER BANCO");
    const struct {
        const char* caso;
        QString observacao, local;
        QList<QStringList> esperadas; // label, old, new
    } casos[] = {
        {"unchanged", obs, local, {}},
        {"observation",
         QStringLiteral("Não receber após 30 dias."),
         local,
         {{QStringLiteral("Observação"), obs, QStringLiteral("Não receber após 30 dias.")}}},
        {"pipe in a value",
         obs,
         QStringLiteral("BANCO A | BANCO B"),
         {{QStringLiteral("Local Pagamento"), local, QStringLiteral("BANCO A | BANCO B")}}},
    };
    // The stored key comes from these same two values, which is why the "unchanged" case expects
    // no row.
    linha(obs, local);
    homologaComLinhaAtual();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        linha(c.observacao, c.local);
        VerificaChaveHomologacao(*form);
        const QList<QVariantList> rows = divergencias();
        // Also shows that a check clears the pair's earlier result: the pipe case runs after the
        // observation case and still expects one row, not two.
        ASSERT_EQ(rows.size(), c.esperadas.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i][0].toInt(), 501);
            EXPECT_EQ(rows[i][1].toInt(), 7);
            EXPECT_EQ(rows[i][2].toInt(), 92817);
            EXPECT_EQ(rows[i][3].toString(), c.esperadas[i][0]);
            EXPECT_EQ(rows[i][4].toString(), c.esperadas[i][1]);
            EXPECT_EQ(rows[i][5].toString(), c.esperadas[i][2]);
        }
        // Takes no argument and must agree with the check just made: false for "unchanged", true
        // for the other two.
        EXPECT_EQ(ExisteDivergenciaHomologacao(), !c.esperadas.isEmpty());
    }
    // An approved pair is never given a new snapshot.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_HOMOLOGACAO")).toInt(), 1);
}

// A stored key of another length gives the single count divergence and its
// error box, nothing per field.
TEST_F(HomologacaoBoleto, AStoredKeyOfAnotherLengthGivesTheCountDivergence) {
    // Approved and at layout 1, so the check does compare, but this key has three values against
    // the 58 of the current one.
    par(501, QStringLiteral("1"), QStringLiteral("1"),
        EmbaralhaTexto(QStringLiteral("E"), QStringLiteral("A|B|C"), QString()));
    linha(QStringLiteral("Obs"));
    dialogs.expect(QStringLiteral("Houve Alteração na quantidade de registro que compõem a chave de homologação!"))
        .type(ui::mtWarning);
    VerificaChaveHomologacao(*form);
    const QList<QVariantList> rows = divergencias();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE"));
    // The counts shown are one below the number of values, as a count of separators would be:
    // "A|B|C" gives 2 and the 58 current values give 57.
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("2"));
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("57"));
}

// Layout 2 is not this program's: an approved pair is not compared, and one
// in homologation keeps an empty key with its version.
TEST_F(HomologacaoBoleto, AKeyOfLayoutTwoIsNeitherComparedNorBuilt) {
    // The same short key that yields the count divergence at layout 1; only the version differs,
    // and no row may appear.
    par(501, QStringLiteral("1"), QStringLiteral("2"),
        EmbaralhaTexto(QStringLiteral("E"), QStringLiteral("A|B|C"), QString()));
    // Starts with a key so that the empty one expected below proves the check cleared it.
    par(502, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("ANTIGA"));
    linha(QStringLiteral("Obs"));
    VerificaChaveHomologacao(*form);
    EXPECT_TRUE(divergencias().isEmpty());

    // Opened without linha(), with just the title, species and account columns and none of the
    // settings, since no key is built from them at layout 2.
    form->Q_Impressao_Boleto_Laser.open(
        QStringLiteral("SELECT 92818 SEQUENCIAL_TITULO_RECEBER, 7 ID_ESPECIE_COBRANCA, 502 SEQ_CONTA_CORRENTE_DEFAULT, "
                       "NULL SEQ_CONTA_CORRESPONDENTE FROM DUAL"));
    dialogs.expect(kEmHomologacao);
    VerificaChaveHomologacao(*form);
    const QList<QVariantList> hb =
        db.rows(QStringLiteral("SELECT CHAVE_BOLETO, VERSAO_CHAVE_BOLETO FROM ZELTA_FIN.HOMOLOGACAO_BOLETO WHERE "
                               "SEQUENCIAL_CONTA_CORRENTE = 502"));
    ASSERT_EQ(hb.size(), 1);
    EXPECT_TRUE(hb[0][0].toString().isEmpty());
    EXPECT_EQ(hb[0][1].toInt(), 2);
}

// The correspondent account is the pair's account when the title has one; a
// check replaces that pair's divergences only, another account's stay.
TEST_F(HomologacaoBoleto, TheCorrespondentAccountIsCheckedAndOtherPairsKeepTheirRows) {
    // Account 340 is in neither pair used here, so its row must survive both checks.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.DIVERGENCIA_HOMOLOGACAO_BOLETO (SEQUENCIAL_CONTA_CORRENTE, "
                       "ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_RECEBER, CAMPO_ALTERADO, VALOR_ANTIGO, VALOR_NOVO) "
                       "VALUES (340, 7, 91000, 'Carteira', '09', '17')"));
    // The default account in the row is still 501; finding the history under 777 shows that the
    // correspondent takes precedence.
    linha(QStringLiteral("Obs"), QStringLiteral("PAGÁVEL EM QUALQUER BANCO"), QStringLiteral("777"));
    homologaComLinhaAtual(777);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_HOMOLOGACAO "
                                      "WHERE SEQUENCIAL_CONTA_CORRENTE = 777"))
                  .toInt(),
              1);
    linha(QStringLiteral("Obs nova"), QStringLiteral("PAGÁVEL EM QUALQUER BANCO"), QStringLiteral("777"));
    VerificaChaveHomologacao(*form);
    // The second run must replace the first run's row. With the row of 340 that makes two; adding
    // instead would make three.
    VerificaChaveHomologacao(*form);
    const QList<QVariantList> rows = divergencias();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].toInt(), 340);
    EXPECT_EQ(rows[1][0].toInt(), 777);
    EXPECT_EQ(rows[1][3].toString(), QStringLiteral("Observação"));
}

// Escaped values split back to what they were; old keys without escapes too.
TEST(ChaveHomologacao, SplitsEscapedValuesBack) {
    // An empty key is one empty value, not none, and "||" keeps the empty value between. "\|" and
    // "\\" lose their escaping backslash, but a backslash before "n" is no escape and both
    // characters stay. Real line breaks are dropped, so "linha", CR, LF, "1" becomes "linha1".
    const struct {
        QString chave;
        QStringList valores;
    } casos[] = {
        {QString(), {QString()}},
        {QStringLiteral("a|b||c"), {QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}},
        {QStringLiteral("A \\| B|C:\\\\x|D\\n"),
         {QStringLiteral("A | B"), QStringLiteral("C:\\x"), QStringLiteral("D\\n")}},
        {QStringLiteral("linha\r\n1|2"), {QStringLiteral("linha1"), QStringLiteral("2")}},
    };
    for (const auto& c : casos) EXPECT_EQ(SeparaChaveHomologacao(c.chave), c.valores) << c.chave.toStdString();
    // One label for each value of the key, matching the 58 values of the snapshot test.
    EXPECT_EQ(CamposChaveHomologacao().size(), 58);
}

// The boxes the clerk sees in each state, as the real dialogs draw them: the
// warning of a pair in homologation and the error of a key of another length.
TEST_F(HomologacaoBoleto, TheWarningAndTheErrorBoxesAsTheClerkSeesThem) {
    // Runs an action with the real dialogs in place, saves a picture of the box it raises and
    // returns title, text and icon number joined by "|".
    const auto retrata = [&](const QString& arquivo, const std::function<void()>& acao) {
        ui::QtDialogProvider real;
        ui::DialogProvider* antes = ui::Dialogs::setProvider(&real);
        QString visto;
        bool guardou = false;
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No message box is up yet, so the timer tries again 20 ms later.
            if (!caixa) return;
            // Stopped before the box is handled, so that no further tick can act on it a second
            // time.
            espera.stop();
            visto = caixa->windowTitle() + u'|' + caixa->text() + u'|' + QString::number(int(caixa->icon()));
            guardou = salvaArtefato(*caixa, arquivo);
            // Comes last because the click closes the box and lets the action return; text and
            // picture have to be taken first.
            caixa->buttons().first()->click();
        });
        // Started before the action, which does not return while its modal box is open; the timer
        // fires from the box's own event loop.
        espera.start();
        acao();
        // Has to happen before the lambda ends, or the dialogs would keep a pointer to the
        // destroyed local provider.
        ui::Dialogs::setProvider(antes);
        // Stays false when no box appeared, so a silent action fails here as well.
        EXPECT_TRUE(guardou) << arquivo.toStdString();
        return visto;
    };
    par(501, QStringLiteral("0"));
    linha(QStringLiteral("Após o vencimento cobrar mora de R$ 0,37 ao dia."));
    EXPECT_EQ(
        retrata(QStringLiteral("HomologacaoBoleto_Advertencia.png"), [&] { VerificaChaveHomologacao(*form); }),
        QStringLiteral(".:: Advertência ::.|") + kEmHomologacao + u'|' + QString::number(int(QMessageBox::Warning)));

    // Turns the same pair into an approved one with a three-value key. The first check has already
    // moved its version from NULL to 1, so the key is compared.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = 1, CHAVE_BOLETO = :C"),
            {{QStringLiteral("C"), EmbaralhaTexto(QStringLiteral("E"), QStringLiteral("A|B|C"), QString())}});
    // The title says error but the icon is the warning one, in line with the mtWarning expected in
    // the count test.
    EXPECT_EQ(retrata(QStringLiteral("HomologacaoBoleto_Erro.png"), [&] { VerificaChaveHomologacao(*form); }),
              QStringLiteral(".:: Erro ::.|Houve Alteração na quantidade de registro que compõem a chave de "
                             "homologação!|") +
                  QString::number(int(QMessageBox::Warning)));
}

} // namespace
