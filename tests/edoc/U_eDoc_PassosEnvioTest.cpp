/*
 * Exercises the steps that surround the sending of electronic invoices: Supplier Pay credit,
 * card-paid orders, trip monitoring and traceability, and bank slips. PassosEnvio seeds a test
 * database, opens a TF_eDoc window and installs a recording checkout; the fixtures derived from it
 * add their own rows and swap further global service clients, which TearDown puts back. A typical
 * test writes its ids into the selection list (key 1 for notes, 14 for loads), calls a step as a
 * free function and compares the window's log, the situation stored for the notes and the lists
 * filled by the doubles. The closing test runs several steps together through a whole send in the
 * demo window.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "edoc/U_eDoc_Nativo.h"
#include "platform/ui/PageControl.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "edoc/U_eDoc_SupplierPay.h"
#include "edoc/U_eDoc_VendasCartao.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/netdoubles/FakeBoletoService.h"
#include "receivables/U_BoletoAPI.h"
#include "frame/UDeDadosParaJSON.h"
#include "platform/core/TextEncoding.h"
#include <QJsonArray>
#include <QJsonDocument>

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// A checkout whose answers each test decides, recording the orders it was asked about.
class CheckoutDeTeste : public ICheckoutCartao {
public:
    // Both arguments are kept as references to the test's own objects. A checkout created before
    // the test changes its answer therefore still gives the new one, and its calls land in a list
    // that outlives it. The caller must keep both alive as long as a checkout may be used.
    explicit CheckoutDeTeste(QStringList& chamadas, std::function<QString(const QString&, const QString&)>& resposta)
        : chamadas_(chamadas), resposta_(resposta) {}
    void ConsultarPagamentoCheckoutOrderNumber(const QString& pedido, QString&, QString& resultado) override {
        // The call is recorded before the answer is worked out, so an order appears in the list
        // even when the answer is an error text. The word in front of the order number tells a
        // query from a capture.
        chamadas_ << QStringLiteral("consulta ") + pedido;
        // An empty function stands for a checkout that accepts everything. The test before the
        // call is needed because invoking an empty std::function throws std::bad_function_call.
        resultado = resposta_ ? resposta_(QStringLiteral("consulta"), pedido) : QStringLiteral("OK");
    }
    void CapturarTransacao(const QString& pedido, QString&, QString& resultado) override {
        // Same scheme as the query, but the answer function receives "captura", so one function
        // can tell the two operations apart.
        chamadas_ << QStringLiteral("captura ") + pedido;
        resultado = resposta_ ? resposta_(QStringLiteral("captura"), pedido) : QStringLiteral("OK");
    }

private:
    QStringList& chamadas_;
    std::function<QString(const QString&, const QString&)>& resposta_;
};

// Base fixture for the steps: company 1, one Supplier Pay customer (100), one ordinary customer
// (200), a card species (7), a slip species (8) and an open window with its manager connection
// configured.
class PassosEnvio : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        insereParametrosManager(1, service.port());
        // The factory hands each new checkout references to this fixture's members, so it must not
        // stay installed after the fixture is gone. The previous factory is kept for TearDown.
        anterior = defineCriadorCheckout([this] { return std::make_unique<CheckoutDeTeste>(chamadas, resposta); });
        // Form 2 is the credit analysis that customer 100 refers to below and customer 200 does
        // not. That difference decides which notes the Supplier Pay steps pick up. The early-send
        // flag starts at 0.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TIPO_ANALISE_CREDITO (FORMA_ANALISE_CREDITO, DESCRICAO, "
                               "SUPPLIER_ENVIO_NFE_FSDA) VALUES (2, 'Supplier Pay', 0)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, FORMA_ANALISE_CREDITO) "
                               "VALUES (100, 'Cliente Supplier', 2)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, FORMA_ANALISE_CREDITO) "
                               "VALUES (200, 'Cliente Comum', 1)"));
        // Species 7 has type CT and API integration 1, which the card steps look for; species 8 is
        // the default of insereNota and leaves a note out of them.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
                               "TIPO_INTEGRACAO_API) VALUES (7, 'Cartão Checkout', 'CT', 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) "
                               "VALUES (8, 'Boleto', 'CO')"));
        // The reference is local to SetUp, whereas the window is used by the whole test, so the
        // window is taken out of it into janela.
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        // A wrong window type gives a null pointer here. The fatal assertion then leaves SetUp
        // before the next line dereferences it, and GoogleTest skips the test body.
        ASSERT_TRUE(janela);
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
    }
    // The factory is restored first, while the objects it refers to still exist, and the window is
    // deleted before the base fixture closes down. GoogleTest also runs this after a fatal failure
    // in SetUp; a null janela is then harmless, since deleting a null pointer does nothing.
    void TearDown() override {
        defineCriadorCheckout(anterior);
        delete janela.data();
        EdocTest::TearDown();
    }

    // A note billing order `pedido` of `cliente`, charged by `especie`.
    void insereNota(int id, const QString& situacao, int forma, int cliente, int especie = 8,
                    const QVariant& autorizacao = QStringLiteral("AUT1"), const QVariant& transacao = QVariant(),
                    double total = 100.0) {
        // Order numbers derive from the note id, which lets tests write them as literals: note 1
        // bills order 501 and carries document number 1001, note 2 bills 502 and carries 1002.
        const int pedido = 500 + id;
        // The authorisation and transaction codes are variants so that a test can store NULL. A
        // null authorisation makes Supplier Pay refuse the order, and a transaction code marks it
        // as already billed.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                               "ID_ESPECIE_COBRANCA, SUPPLIER_CODIGO_AUTORIZACAO, SUPPLIER_CODIGO_TRANSACAO) "
                               "VALUES (:P, 1, :C, :E, :A, :T)"),
                params({{QStringLiteral("P"), pedido}, {QStringLiteral("C"), cliente}, {QStringLiteral("E"), especie},
                        {QStringLiteral("A"), autorizacao}, {QStringLiteral("T"), transacao}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, "
                               "NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, VALOR_TOTAL) VALUES (:ID, 1, :S, :F, :N, 1, 1, :V)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao}, {QStringLiteral("F"), forma},
                        {QStringLiteral("N"), 1000 + id}, {QStringLiteral("V"), total}}));
        // This row joins the fiscal note to its order. It uses the note id as its own sequence as
        // well, so one number serves both for the fiscal note and for the outgoing note.
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                               "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, ESPECIE) VALUES (:ID, 1, :N, :ID, :P, 'NFE')"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), 1000 + id}, {QStringLiteral("P"), pedido}}));
    }
    // Replaces the list under key 1, which the steps read as the user's selection. Without
    // clearing it first, notes selected earlier in the same test would be processed again.
    static void seleciona(const QList<int>& ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
    }
    // Reads the situation from the table, not from the window, so a test sees what a step really
    // stored. A note that does not exist gives an empty text.
    QString situacao(int id) {
        return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                        params({{QStringLiteral("ID"), id}}))
            .toString();
    }
    QStringList log() const {
        QStringList linhas = janela->RichProgresso->toPlainText().split(u'\n');
        // Blank lines are dropped, so the indexes and sizes that the tests check count written
        // lines only, and an untouched pane gives an empty list.
        linhas.removeAll(QString());
        return linhas;
    }
    // A pre-authorisation history row of an order ("F" queries by order number).
    void historico(int pedido, const QString& vigencia, int status, double valor, const QString& operacao = QStringLiteral("F")) {
        // The term is put into the statement as SQL text because it is an expression such as
        // SYSDATE + 1, which a bound parameter would pass as a plain string. The other values are
        // bound. DATA is the current time, which makes a row added later the more recent one.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, "
                               "SEQUENCIAL_PEDIDO, OPERACAO, DATA, VIGENCIA_AUTORIZACAO, VALOR, STATUS) "
                               "VALUES (ZELTA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :P, :O, SYSDATE, %1, :V, :S)")
                    .arg(vigencia),
                params({{QStringLiteral("P"), pedido}, {QStringLiteral("O"), operacao}, {QStringLiteral("V"), valor},
                        {QStringLiteral("S"), status}}));
    }

    // The first value is the same company number that SetUp gives to configurarConexaoManager, and
    // the port of this double is what SetUp stores in the manager parameters.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    // A guarded pointer: if the window is destroyed elsewhere it turns null, and the delete in
    // TearDown does not free the window twice.
    QPointer<TF_eDoc> janela;
    QStringList chamadas;
    // Left empty, this makes the checkout answer OK to everything; a test assigns it to refuse
    // particular orders.
    std::function<QString(const QString&, const QString&)> resposta;
    TCriadorCheckout anterior;
};

// --- Supplier Pay ---------------------------------------------------------------------------

TEST_F(PassosEnvio, SupplierPay_BillableNotesFollowSituationEmissionFormAndTheFsdaFlag) {
    struct Caso {
        const char* nome;
        QString situacao;
        int forma;
        int fsda;
        bool faturavel;
    };
    // An authorised note is billable whatever its form or flag. A note in processing is billable
    // in just one combination, form 5 (FS-DA) with the early-send flag at 1. The last case shows
    // that the flag does not open the way for a note still in typing.
    const Caso casos[] = {
        {"authorised, normal", QStringLiteral("A"), 1, 0, true},
        {"in processing, normal", QStringLiteral("P"), 1, 0, false},
        {"authorised FS-DA, type without early send", QStringLiteral("A"), 5, 0, true},
        {"authorised FS-DA, type with early send", QStringLiteral("A"), 5, 1, true},
        {"FS-DA in processing, type without early send", QStringLiteral("P"), 5, 0, false},
        {"FS-DA in processing, type with early send", QStringLiteral("P"), 5, 1, true},
        {"FS-DA in typing, type with early send", QStringLiteral("D"), 5, 1, false},
    };
    int id = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // There is no WHERE clause, so the flag changes for every credit analysis type, and each
        // case sets it anew without relying on the one before.
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TIPO_ANALISE_CREDITO SET SUPPLIER_ENVIO_NFE_FSDA = :F"),
                params({{QStringLiteral("F"), c.fsda}}));
        insereNota(id, c.situacao, c.forma, 100);
        // Notes from earlier cases stay in the tables. Selecting the current id alone keeps them
        // out of the row counts below.
        seleciona({id});
        db::Query q(DataBaseName());
        // With filtrarAutorizada at 1 the query applies the billing rule; reopening it with 0
        // below keeps the same SQL and lifts the rule, which is how the validation step sees notes
        // not yet authorised.
        q.open(sqlSupplierPayClientes(), {{QStringLiteral("filtrarAutorizada"), 1}});
        EXPECT_EQ(q.rowCount(), c.faturavel ? 1 : 0);
        q.open({{QStringLiteral("filtrarAutorizada"), 0}});
        EXPECT_EQ(q.rowCount(), 1) << "every note of a Supplier Pay customer is validated";
        // A fresh id per case avoids a clash with the note, order and outgoing note that the
        // previous case inserted.
        ++id;
    }
}

TEST_F(PassosEnvio, SupplierPay_SelectionWithoutItsCustomersLogsNothing) {
    // Customer 200 has credit form 1, so the authorised note fails on its customer alone. Each of
    // the three steps must then end without writing even its opening line.
    insereNota(1, QStringLiteral("A"), 1, 200);
    seleciona({1});
    supplierPayValidarPreAutorizacoes(*janela);
    supplierPayEnviarFaturamento(*janela);
    supplierPaySolicitarBoletos(*janela);
    EXPECT_TRUE(log().isEmpty()) << log().join(u'\n').toStdString();
}

TEST_F(PassosEnvio, SupplierPay_FailedPreAuthorisationStopsTheRunAtThatNote) {
    // The null authorisation makes note 1 the failing one. It comes first on purpose, since a run
    // that went on would go on to log note 2. Both notes are in typing because this check comes
    // before the send.
    insereNota(1, QStringLiteral("D"), 1, 100, 8, QVariant());
    insereNota(2, QStringLiteral("D"), 1, 100);
    seleciona({1, 2});
    try {
        supplierPayValidarPreAutorizacoes(*janela);
        // Reached only if nothing was thrown. An exception of a type unrelated to Exception is not
        // caught here, and GoogleTest reports it as a failure.
        FAIL() << "a failed pre-authorisation must stop the send";
    } catch (const Exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("sem pré-autorização"))) << e.what();
        // The message must be the readable one, with the Oracle error prefix removed before it
        // reaches the caller.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("ORA-"))) << "translated: " << e.what();
    }
    // A single line for NFE 1001 proves the stop: had the run gone on, note 2 would have added its
    // own line for NFE 1002.
    EXPECT_EQ(log(), QStringList{QStringLiteral("Supplier Pay - Validando Pré-Autorizações...NFE 1001")});
}

TEST_F(PassosEnvio, SupplierPay_FailedBillingHoldsThatNoteInProcessingAndTheRunGoesOn) {
    insereNota(1, QStringLiteral("A"), 1, 100, 8, QVariant());   // no authorisation: billing refused
    insereNota(2, QStringLiteral("A"), 1, 100);
    seleciona({1, 2});
    supplierPayEnviarFaturamento(*janela);
    // Unlike the validation step, billing keeps its error to the failing note, which goes back to
    // processing, while note 2 stays authorised and is still billed.
    EXPECT_EQ(situacao(1), u"P");
    EXPECT_EQ(situacao(2), u"A");
    const QStringList linhas = log();
    // Two notes give four lines: an opening line and an outcome for each. The fatal assertion
    // protects the fixed indexes that follow.
    ASSERT_EQ(linhas.size(), 4) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas[0], u"Supplier Pay - Enviando Faturamento ...NFE 1001");
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("sem pré-autorização")));
    EXPECT_EQ(linhas[3], u"Supplier Pay - Faturamento OK");
    // Order 502 belongs to note 2. The transaction code stored there is the trace of a successful
    // billing, and the slip request below depends on it.
    EXPECT_FALSE(db.value(QStringLiteral("SELECT SUPPLIER_CODIGO_TRANSACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 502")).isNull());

    // The slip request of the held note is refused (no billing) and logged; the other goes through.
    janela->RichProgresso->clear();
    // The failed billing left note 1 in processing. Setting both notes to authorised makes the
    // missing billing the reason for the refusal, not the situation of the note.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A'"));
    supplierPaySolicitarBoletos(*janela);
    // One success and one refusal are expected: order 502 has a transaction code from the billing
    // above, order 501 has none.
    EXPECT_EQ(log().filter(QStringLiteral("Supplier Pay - Boletos Ok")).size(), 1) << log().join(u'\n').toStdString();
    EXPECT_EQ(log().filter(QStringLiteral("não enviado ao Supplier Pay")).size(), 1);
}

TEST_F(PassosEnvio, SupplierPay_CancellationIsAskedOnceAndAFailureReachesTheCaller) {
    // The note starts as cancelled, with an authorisation and with the transaction code FAT501, so
    // there is a billing to cancel.
    insereNota(1, QStringLiteral("C"), 1, 100, 8, QStringLiteral("AUT1"), QStringLiteral("FAT501"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET DATA_CANCELAMENTO = SYSDATE"));
    supplierPayCancelarNota(*janela, 1);
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Supplier Pay - Solicitando Cancelamento ..."),
                                  QStringLiteral("Supplier Pay - Cancelamento Ok")}));
    // The date stored by the first cancellation is what keeps the second call below silent, so a
    // repeated call does not ask the service twice.
    EXPECT_FALSE(db.value(QStringLiteral("SELECT SUPPLIER_PAY_DATA_CANCELADA FROM ZELTA_NFE.NOTA_FISCAL")).isNull());

    janela->RichProgresso->clear();
    supplierPayCancelarNota(*janela, 1);
    EXPECT_TRUE(log().isEmpty()) << "already recorded at the service";

    // A failing cancellation: the note goes to processing and the error reaches the caller.
    db::oracompat::Routine falha;
    // The routine is registered under the name of the package procedure that the step calls, so
    // the next cancellation runs this body and fails at the service.
    falha.name = QStringLiteral("ZELTA_VEN.PKG_SUPPLIER_PAY.CANCELARFATURAMENTO");
    falha.kind = db::oracompat::Routine::Procedure;
    falha.params = {{QStringLiteral("P_ID_NOTA_FISCAL"), db::ParamDirection::In, db::oracompat::SqlType::number()}};
    falha.body = [](db::oracompat::RoutineCall&) -> QVariant {
        // ORA-20001 lies in the range that Oracle leaves to application errors (20000 to 20999),
        // the kind a package raises with its own text.
        throw db::DatabaseError(QStringLiteral("ORA-20001: Serviço Supplier Pay indisponível"), 20001);
    };
    db.routines().add(falha);
    // The recorded date has to go first. Otherwise the step would take the note as already
    // cancelled, as it did above, and the failing routine would never run.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = NULL"));
    EXPECT_THROW(supplierPayCancelarNota(*janela, 1), Exception);
    // The error both reaches the caller and leaves a mark: the note moves from cancelled to
    // processing.
    EXPECT_EQ(situacao(1), u"P");
}

// --- Card-paid orders -------------------------------------------------------------------------

TEST_F(PassosEnvio, Cartao_PreAuthorisationChecks) {
    struct Caso {
        const char* nome;
        QString vigencia;
        int status;
        double autorizado;
        double total;
        QString erro;   // empty: the note passes
    };
    // The order of the checks shows in the cases. An expired term wins over a good status 7;
    // within the term, statuses 2 and 7 pass and the others are named in the message; the amount
    // comes into play with a good status. The limit is inclusive: 1234.56 against 1234.56 passes
    // and 1234.57 is refused. 1/1440 of a day is one minute.
    const Caso casos[] = {
        {"expired a minute ago, even with status 7", QStringLiteral("SYSDATE - 1/1440"), 7, 100, 100,
         QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 501 expirou!")},
        {"status 7 within its term", QStringLiteral("SYSDATE + 1"), 7, 100, 100, QString()},
        {"status 2 within its term", QStringLiteral("SYSDATE + 1"), 2, 100, 100, QString()},
        {"denied", QStringLiteral("SYSDATE + 1"), 3, 100, 100,
         QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 501 está com status (Negado)")},
        {"unknown status", QStringLiteral("SYSDATE + 1"), 9, 100, 100,
         QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 501 está com status (Chargeback)")},
        {"total equal to the authorised amount", QStringLiteral("SYSDATE + 1"), 7, 1234.56, 1234.56, QString()},
        {"one cent over", QStringLiteral("SYSDATE + 1"), 7, 1234.56, 1234.57,
         QStringLiteral("O Valor da Nota Fiscal (1.234,57) ultrapassa o valor Pré Autorizado no Cartão de Crédito (1.234,56)")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case builds note 1 and order 501 again, because the expected messages name that
        // order. The rows of the previous case must be removed, its history included, or it would
        // be read as well.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO"));
        janela->RichProgresso->clear();
        // The note is card-paid (species 7) and authorised, which makes it a candidate for the
        // check. Its total varies by case and is compared with the amount in the history row.
        insereNota(1, QStringLiteral("A"), 1, 200, 7, QVariant(), QVariant(), c.total);
        // An older row that would pass is not the one read.
        historico(501, QStringLiteral("SYSDATE + 10"), 7, 99999);
        // The update touches the whole table, so it must come before the case's own row is
        // inserted. In this order the generous row is a day old and the case's row is the most
        // recent one.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO SET DATA = SYSDATE - 1"));
        historico(501, c.vigencia, c.status, c.autorizado);
        seleciona({1});
        // The checkout has no answer set and says OK, so a refusal here can come only from the
        // history row.
        verificarVendasCartao(*janela);
        const QStringList linhas = log();
        ASSERT_GE(linhas.size(), 1);
        EXPECT_EQ(linhas[0], u"Integração Vendas Cartão - Consultando Pagamento ...NFE 1001");
        // A passing note leaves the opening line alone and keeps its situation. A refused one adds
        // the reason and is held in processing.
        if (c.erro.isEmpty()) {
            EXPECT_EQ(linhas.size(), 1) << linhas.join(u'\n').toStdString();
            EXPECT_EQ(situacao(1), u"A");
        } else {
            // value(1) gives an empty text when there is no second line, so a missing message
            // fails the comparison instead of reading past the end.
            EXPECT_EQ(linhas.value(1), c.erro);
            EXPECT_EQ(situacao(1), u"P");
        }
    }
}

TEST_F(PassosEnvio, Cartao_CheckoutFailureHoldsTheNoteAndTheNextOneIsStillChecked) {
    // Four notes for four reasons: the first is refused by the checkout, the second passes, the
    // third is not paid by card and the fourth is not authorised.
    insereNota(1, QStringLiteral("A"), 1, 200, 7);
    insereNota(2, QStringLiteral("A"), 1, 200, 7);
    insereNota(3, QStringLiteral("A"), 1, 200, 8);   // not card-paid
    insereNota(4, QStringLiteral("P"), 1, 200, 7);   // not authorised
    // Order 502 is the one that gets a valid pre-authorisation. Order 501 needs none, as its
    // failure comes from the checkout answer.
    historico(502, QStringLiteral("SYSDATE + 1"), 7, 100);
    resposta = [](const QString&, const QString& pedido) {
        return pedido == u"501" ? QStringLiteral("Order Number Link não gerado para o pedido, Verifique.") : QStringLiteral("OK");
    };
    seleciona({1, 2, 3, 4});
    verificarVendasCartao(*janela);
    // Orders 503 and 504 do not appear, so notes outside the rule are filtered out before a
    // request is made. Order 502 comes after the failure of 501, which shows that the run went on.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("consulta 501"), QStringLiteral("consulta 502")}));
    EXPECT_EQ(situacao(1), u"P");
    EXPECT_EQ(situacao(2), u"A");
    EXPECT_TRUE(log().contains(QStringLiteral("Order Number Link não gerado para o pedido, Verifique.")));
}

TEST_F(PassosEnvio, Cartao_NoCardPaidNoteMakesNoCheckoutRequest) {
    // An authorised note of species 8 reaches neither the query nor the capture, and neither step
    // writes an opening line for it.
    insereNota(1, QStringLiteral("A"), 1, 200, 8);
    seleciona({1});
    verificarVendasCartao(*janela);
    capturarVendasCartao(*janela);
    EXPECT_TRUE(chamadas.isEmpty());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(PassosEnvio, Cartao_CaptureOnceEvenWhenAResolveRunsItAgain) {
    insereNota(1, QStringLiteral("A"), 1, 200, 7);
    insereNota(2, QStringLiteral("A"), 1, 200, 7);
    // The successful answer also writes a history row with operation V and status 2 for the order.
    // It is the record of the capture that the second run finds; the refused order 502 gets no
    // such row and stays open for another try.
    resposta = [this](const QString&, const QString& pedido) {
        if (pedido == u"502") return QStringLiteral("Erro ao capturar a transação: Transação expirada");
        historico(pedido.toInt(), QStringLiteral("SYSDATE + 1"), 2, 100, QStringLiteral("V"));
        return QStringLiteral("OK");
    };
    seleciona({1, 2});
    capturarVendasCartao(*janela);
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("captura 501"), QStringLiteral("captura 502")}));
    EXPECT_TRUE(log().contains(QStringLiteral("Integração Vendas Cartão - Transação OK")));
    EXPECT_TRUE(log().contains(QStringLiteral("Erro ao capturar a transação: Transação expirada")));
    EXPECT_EQ(situacao(1), u"A");
    EXPECT_EQ(situacao(2), u"P");

    // The resolve authorises note 2 again and runs the capture once more: only 502 is captured.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A'"));
    // The list is emptied so that the comparison below sees the second run alone. The empty answer
    // function then makes the checkout accept order 502 this time.
    chamadas.clear();
    resposta = nullptr;
    capturarVendasCartao(*janela);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("captura 502")});
    // Note 1 is authorised and card-paid in the second run too. It is recognised as captured and
    // logged as such, so the customer is not charged twice.
    EXPECT_TRUE(log().contains(QStringLiteral("Integração Vendas Cartão - Transação já capturada")));
}

// --- Window helpers ----------------------------------------------------------------------------

TEST_F(PassosEnvio, ParalysisNeedsTheCodeAndTheWord) {
    struct Caso {
        const char* resposta;
        bool paralisado;
        const char* linha;
    };
    // Code and word must both be present. Code 108 followed by another text, or with nothing after
    // it, is not a paralysis. Codes 108 and 109 lead to different log lines.
    const Caso casos[] = {
        {"108|Servico Paralisado Momentaneamente", true, "SEFAZ: Serviço paralizado Momentaneamente"},
        {"109|Servico paralisado sem previsao", true, "SEFAZ: Serviço paralizado sem Previsão"},
        {"108|Lote em processamento", false, ""},
        {"108", false, ""},
        {"100|Autorizado o uso", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        janela->RichProgresso->clear();
        EXPECT_EQ(servicoSefazParalisado(*janela, QString::fromUtf8(c.resposta)), c.paralisado);
        // An empty expected line means that nothing was logged, since joining an empty list gives
        // an empty text.
        EXPECT_EQ(log().join(u'\n'), QString::fromUtf8(c.linha));
    }
}

// The nine characters of the prefix XMLRETOR: are dropped first. With the closing tag present, the
// text is cut right after it and the rest is discarded. Without it, fifteen characters remain, the
// same number that a search result of -1 plus the sixteen characters of the closing tag gives. An
// input shorter than the prefix gives an empty text.
TEST(ProcEventoCTe, CutsAfterTheClosingTagOrKeepsFifteenCharacters) {
    EXPECT_EQ(extrairProcEventoCTe(QStringLiteral("XMLRETOR:<procEventoCTe><a/></procEventoCTe>|resto")),
              QStringLiteral("<procEventoCTe><a/></procEventoCTe>"));
    EXPECT_EQ(extrairProcEventoCTe(QStringLiteral("XMLRETOR:<retEventoCTe>sem o fim")), QStringLiteral("<retEventoCTe>s"));
    EXPECT_EQ(extrairProcEventoCTe(QStringLiteral("curto")), QString());
}

TEST_F(PassosEnvio, TaxableUnitFlagFollowsTheItemsOfTheSelection) {
    QStringList flags;
    bool recusa = false;
    // The handler captures its locals by reference, so switching recusa later turns the same
    // handler from accepting into refusing. It notes the flag value only for the calls it accepts.
    service.on(QStringLiteral("nfe"), QStringLiteral("modo"), [&](const FakeManagerService::Call& c) {
        if (recusa) return service.exception(QStringLiteral("EspdManException"), QStringLiteral("Modo inválido"));
        flags << c.param(QStringLiteral("ImprimirUnidadeTributada"));
        return QStringLiteral("OK");
    });
    insereNota(1, QStringLiteral("A"), 1, 200);
    insereNota(2, QStringLiteral("A"), 1, 200);
    // Note 1 has the same commercial and taxable unit (KG and KG); note 2, inserted next, sells by
    // CX and is taxed by KG. That difference is what the flag has to reflect.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, UNIDADE_COMERCIAL, "
                           "UNIDADE_TRIBUTAVEL) VALUES (1, 1, 1, 'KG', 'KG')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, UNIDADE_COMERCIAL, "
                           "UNIDADE_TRIBUTAVEL) VALUES (2, 2, 1, 'CX', 'KG')"));
    seleciona({1});
    configurarImpressaoUnidadeTributada(*janela);
    // Adding note 2 is enough to change the flag from 0 to 1, although note 1 is still selected:
    // one item with differing units decides for the whole selection.
    seleciona({1, 2});
    configurarImpressaoUnidadeTributada(*janela);
    EXPECT_EQ(flags, (QStringList{QStringLiteral("0"), QStringLiteral("1")}));

    recusa = true;
    // A refusal by the manager is not swallowed: it reaches the caller as an exception.
    EXPECT_THROW(configurarImpressaoUnidadeTributada(*janela), std::exception);
}

TEST_F(PassosEnvio, ReturnLogAndCompanyOfANote) {
    // The second and third arguments land in ACTION and OBSERVACAO, in a single row of the log
    // table.
    Registra_Log_Retorno(QStringLiteral("F_eDoc"), QStringLiteral("Envia MDFe"), QStringLiteral("Retorno 100"));
    const auto linhas = db.rows(QStringLiteral("SELECT FORM, ACTION, OBSERVACAO FROM ZELTA.LOG_ZELTA"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].value(1).toString(), u"Envia MDFe");
    EXPECT_EQ(linhas[0].value(2).toString(), u"Retorno 100");

    insereNota(1, QStringLiteral("A"), 1, 200);
    EXPECT_EQ(empresaNotaFiscal(1), 1.0);
    // An unknown note gives 0 and no exception, so a caller has to treat 0 as no company found.
    EXPECT_EQ(empresaNotaFiscal(99), 0.0);
}


// --- Trip monitoring and traceability ------------------------------------------------------------

class Monitoramento : public PassosEnvio {
protected:
    // The base fixture runs first because these rows and clients need its database. Carrier 1 uses
    // the monitoring service and carrier 2 does not, which is the difference the load rules are
    // tested on.
    void SetUp() override {
        PassosEnvio::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, UTILIZA_SISTEMA_MONITORAMENTO) "
                               "VALUES (1, 'Monitorada', 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, UTILIZA_SISTEMA_MONITORAMENTO) "
                               "VALUES (2, 'Sem monitoramento', 0)"));
        TClientesMonitoramento c;
        c.EnviarViagemMonitoramento = [this](QString&, QString&, QString& mensagem, bool gravar, double romaneio,
                                             double) -> int {
            // The load is listed before the failure is simulated, so the lists hold every attempt
            // and not just the successes.
            enviados << qint64(romaneio);
            EXPECT_TRUE(gravar);
            if (romaneio == falha) throw Exception(QStringLiteral("Timeout"));
            // A return of 0 is a refusal and any message goes with it; 987 plays the part of a
            // protocol number. The step must tell the two apart by the returned number.
            mensagem = romaneio == recusa ? QStringLiteral("0 - Placa inválida") : QStringLiteral("987 - Viagem recebida");
            return romaneio == recusa ? 0 : 987;
        };
        c.CancelarViagemMonitoramento = [this](int protocolo, const QString& romaneio, const QString&, QString& mensagem,
                                               bool, QString&, double) -> int {
            cancelados << romaneio.toLongLong();
            // The protocol is repeated in the message, so a test can check in the log that the
            // number stored with the load was the one passed on.
            mensagem = QStringLiteral("Protocolo %1 cancelado").arg(protocolo);
            return 1;
        };
        c.EnviarRomaneioSafeTrace = [this](QString&, bool, double romaneio, double) {
            rastreados << qint64(romaneio);
            // Traceability has no return value; an exception is its only way to report a failure.
            if (romaneio == falha) throw Exception(QStringLiteral("Recusado Pedido: 1"));
        };
        c.IntegrarViagem = [this](TF_eDoc&, double, double romaneio, QString& retorno) {
            integrados << qint64(romaneio);
            // The text is the same for success and refusal. Only the returned bool separates them,
            // so a refused load is logged with this text after "Erro: ".
            retorno = QStringLiteral("SMP inserida");
            return romaneio != recusa;
        };
        // The clients hold lambdas bound to this fixture, so the earlier set is kept and put back
        // before the fixture's members disappear.
        anteriores = defineClientesMonitoramento(c);
    }
    void TearDown() override {
        defineClientesMonitoramento(anteriores);
        PassosEnvio::TearDown();
    }
    // A load with its carrier and state, and one outgoing invoice per given situation
    // (an empty text leaves the situation null); its first note goes into key 1.
    void insereRomaneio(int romaneio, int transportadora, const QVariant& estado, const QStringList& situacoes,
                        int mestre = 0) {
        // Passing a master load sets the transshipment mark as well as the master number; 0 leaves
        // the mark off and the master null. The protocol is 7000 plus the load number, so load 30
        // carries 7030.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
                               "STATUS_MONITORAMENTO, TRANSBORDO_CARGA, SEQUENCIAL_ROMANEIO_MESTRE, PROTOCOLO_ENVIO_MONI) "
                               "VALUES (:R, 1, :T, :E, :TB, :M, :PR)"),
                params({{QStringLiteral("R"), romaneio}, {QStringLiteral("T"), transportadora}, {QStringLiteral("E"), estado},
                        {QStringLiteral("TB"), mestre ? 1 : 0}, {QStringLiteral("M"), mestre ? QVariant(mestre) : QVariant()},
                        {QStringLiteral("PR"), 7000 + romaneio}}));
        for (const QString& s : situacoes) {
            // The counter runs on across the loads of a test, which keeps the note ids unique: a
            // first load with two invoices takes 1 and 2, and the next load starts at 3.
            ++proximaNota;
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE) VALUES (:N, 1, :N, :N, :R, :S, 200)"),
                    params({{QStringLiteral("N"), proximaNota}, {QStringLiteral("R"), romaneio},
                            {QStringLiteral("S"), s.isEmpty() ? QVariant() : QVariant(s)}}));
            // Comparing addresses, not texts, picks out the first element even when several
            // invoices share a situation. With one note per load selected, a step has to look up
            // the load's other invoices itself to see one that blocks it.
            if (&s == &situacoes.first()) InsereClausulaIn(1, proximaNota);
        }
    }

    QList<qint64> enviados, cancelados, rastreados, integrados;
    // -1 matches no load number, so nothing fails or is refused until a test sets one of these.
    double falha = -1, recusa = -1;
    int proximaNota = 0;
    TClientesMonitoramento anteriores;
};

// Load 10 is the plain case. Loads 11 and 12 are held back by their second invoice, which is not
// in the selection. Load 13 is out by its state and load 15 by its carrier.
TEST_F(Monitoramento, TripXml_LoadRules) {
    LimpaClausulaIn(1);
    insereRomaneio(10, 1, QVariant(), {QStringLiteral("I"), QStringLiteral("I")});    // sent
    insereRomaneio(11, 1, QVariant(), {QStringLiteral("I"), QStringLiteral("G")});    // an invoice still "G"
    insereRomaneio(12, 1, QStringLiteral("P"), {QStringLiteral("I"), QString()});     // an invoice without situation
    insereRomaneio(13, 1, QStringLiteral("A"), {QStringLiteral("I")});                // already sent
    insereRomaneio(14, 1, QVariant(), {QStringLiteral("I")}, 40);                     // transshipment of load 40
    insereRomaneio(15, 2, QVariant(), {QStringLiteral("I")});                         // carrier not monitored
    enviarXMLViagemMonitoramento(*janela);
    // Load 14 appears under its master number 40, so for a transshipped load the service receives
    // the master and not the load itself.
    EXPECT_EQ(enviados, (QList<qint64>{10, 40}));
    EXPECT_TRUE(log().contains(QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: 40")));
    EXPECT_EQ(log().filter(QStringLiteral("Envio do XML Concluído!")).size(), 2);
    EXPECT_EQ(log().filter(QStringLiteral("987 - Viagem recebida")).size(), 2);
}

TEST_F(Monitoramento, TripXml_RefusalAndFailureAreLoggedAndTheNextLoadFollows) {
    LimpaClausulaIn(1);
    insereRomaneio(20, 1, QVariant(), {QStringLiteral("I")});
    insereRomaneio(21, 1, QVariant(), {QStringLiteral("I")});
    insereRomaneio(22, 1, QVariant(), {QStringLiteral("I")});
    // Three equal loads meet three outcomes: 20 is refused by a return of 0, 21 fails with an
    // exception and 22 succeeds.
    recusa = 20;
    falha = 21;
    enviarXMLViagemMonitoramento(*janela);
    // Each load is attempted once, in order, so neither a refusal nor an exception ends the loop.
    EXPECT_EQ(enviados, (QList<qint64>{20, 21, 22}));
    EXPECT_TRUE(log().contains(QStringLiteral("Erro: 0 - Placa inválida")));
    EXPECT_TRUE(log().contains(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: 21. Erro: Timeout")));
    // The completion line belongs to load 22 alone; it must not follow a refusal or a failure.
    EXPECT_EQ(log().filter(QStringLiteral("Envio do XML Concluído!")).size(), 1);
}

// States A and M count as sent and can be cancelled; P cannot. Cancelling also needs every invoice
// of the load to be cancelled: one still issued, or one without a situation, keeps the trip alive.
TEST_F(Monitoramento, TripCancellation_OnlyWhenNoInvoiceIsIssuedOrPending) {
    LimpaClausulaIn(1);
    insereRomaneio(30, 1, QStringLiteral("A"), {QStringLiteral("C")});                    // cancelled
    insereRomaneio(31, 1, QStringLiteral("M"), {QStringLiteral("C")});                    // cancelled
    insereRomaneio(32, 1, QStringLiteral("A"), {QStringLiteral("C"), QStringLiteral("I")}); // still an issued invoice
    insereRomaneio(33, 1, QStringLiteral("A"), {QStringLiteral("C"), QString()});          // an invoice without situation
    insereRomaneio(34, 1, QStringLiteral("P"), {QStringLiteral("C")});                    // never sent
    cancelarIntegracaoViagem(*janela);
    EXPECT_EQ(cancelados, (QList<qint64>{30, 31}));
    // The number 7030 is 7000 plus load 30, the protocol stored by insereRomaneio, and shows that
    // the cancellation uses the one kept with the load.
    EXPECT_TRUE(log().contains(QStringLiteral("Integração Viagem Cancelada! Protocolo 7030 cancelado")));
}

TEST_F(Monitoramento, TripIntegration_StatesAndCompanyLayout) {
    // The company must have trip monitoring turned on, and its layout decides the road: T leads to
    // IntegrarViagem, while R, set further down, does not.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, "
                           "LAYOUT_INTEGRACAO_MONITORAMENTO) VALUES (1, 1, 'T')"));
    // This step takes its loads from key 14, not from the notes under key 1.
    LimpaClausulaIn(14);
    // Nothing under key 14: not even the opening line.
    integrarMonitoramentoViagem(*janela);
    EXPECT_TRUE(log().isEmpty());

    // All six loads use carrier 2, which has no monitoring, so a load that passes shows that this
    // step follows the company's parameters and not the carrier's flag.
    insereRomaneio(50, 2, QVariant(), {QStringLiteral("I")});             // empty state reads "P"
    insereRomaneio(51, 2, QStringLiteral("0"), {QStringLiteral("I")});    // not sent yet
    insereRomaneio(52, 2, QStringLiteral("1"), {QStringLiteral("I")});    // sent
    insereRomaneio(53, 2, QStringLiteral("A"), {QStringLiteral("I")});    // a letter of the XML service
    insereRomaneio(54, 2, QVariant(), {QStringLiteral("G")});             // pending invoice
    insereRomaneio(55, 2, QVariant(), {QStringLiteral("I")});
    // insereRomaneio fills key 1 with notes, so the load numbers have to be put under key 14
    // separately.
    for (int r : {50, 51, 52, 53, 54, 55}) InsereClausulaIn(14, r);
    recusa = 55;
    integrarMonitoramentoViagem(*janela);
    // A null state and state 0 are sent; 1, A and a load with a pending invoice are left out. Load
    // 55 is listed because it was attempted, though refused.
    EXPECT_EQ(integrados, (QList<qint64>{50, 51, 55}));
    EXPECT_EQ(log().first(), u"Iniciando Integração");
    // The two completions belong to loads 50 and 51. Load 55 gives the error line checked next.
    EXPECT_EQ(log().filter(QStringLiteral("Envio da Integração Concluída!")).size(), 2);
    EXPECT_TRUE(log().contains(QStringLiteral("Erro: SMP inserida")));

    // Layout "R" uses the XML service, never the integration.
    integrados.clear();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO_MONITORAMENTO = 'R'"));
    integrarMonitoramentoViagem(*janela);
    EXPECT_TRUE(integrados.isEmpty());
}

// A refusal for one load is written in red and the next load still goes.
TEST_F(Monitoramento, Traceability_IssuedInvoicesOfTakingPartCustomersFailuresLogged) {
    // Traceability depends on the customer taking part. The notes written by insereRomaneio all
    // belong to customer 200, so this turns it on for each load.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE = 200"));
    LimpaClausulaIn(1);
    insereRomaneio(60, 1, QVariant(), {QStringLiteral("I")});
    insereRomaneio(61, 1, QVariant(), {QStringLiteral("I")});
    insereRomaneio(62, 1, QVariant(), {QStringLiteral("G")});   // not issued
    falha = 60;
    enviarXMLSafeTrace(*janela);
    // Load 60 fails and is still listed, since the double records before it throws, and load 61
    // follows it. Load 62 has no issued invoice and is not attempted.
    EXPECT_EQ(rastreados, (QList<qint64>{60, 61}));
    EXPECT_EQ(log().filter(QStringLiteral("Envio do XML Concluído!")).size(), 1);
    EXPECT_EQ(log().filter(QStringLiteral("Falha ao enviar o XML da Safe Trace do Romaneio: 60. Erro: Recusado")).size(), 1)
        << log().join(u'\n').toStdString();
}

TEST_F(Monitoramento, ButtonAsksFirstAndWithoutInstalledClientsEachLoadSaysSo) {
    LimpaClausulaIn(1);
    insereRomaneio(70, 1, QVariant(), {QStringLiteral("I")});
    // The scripted answer No has to stop the click before any load is sent.
    dialogs.expect(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), ui::mrNo);
    BtnMonitoramentoClick(*janela);
    EXPECT_TRUE(enviados.isEmpty());

    defineClientesMonitoramento(TClientesMonitoramento{});
    defineClientesMonitoramento(anteriores);   // the built-in clients
    // The selection is built again before the second click. proximaNota still holds the id of the
    // only note inserted, the one on load 70.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, proximaNota);
    dialogs.expect(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), ui::mrYes);
    BtnMonitoramentoClick(*janela);
    // With the built-in clients in place, confirming leads to one line saying that the integration
    // is not available, and not to an exception.
    EXPECT_TRUE(log().filter(QStringLiteral("não está disponível")).size() == 1) << log().join(u'\n').toStdString();
}

// Without installed clients a step says once that the integration is not
// available, however many loads it would have sent; loads of carriers that
// use no monitoring say nothing at all.
TEST_F(Monitoramento, MissingClientsAreReportedOncePerStepAndUnusedServicesNotAtAll) {
    // An empty set of clients stands for an installation that has none of the services.
    defineClientesMonitoramento(TClientesMonitoramento{});
    LimpaClausulaIn(1);
    insereRomaneio(80, 2, QVariant(), {QStringLiteral("I")});
    insereRomaneio(81, 2, QVariant(), {QStringLiteral("I")});
    // The pane is cleared before the silent part, so that any line found afterwards comes from the
    // three steps called here.
    janela->RichProgresso->clear();
    enviarXMLViagemMonitoramento(*janela);
    enviarXMLSafeTrace(*janela);
    integrarMonitoramentoViagem(*janela);
    EXPECT_TRUE(log().isEmpty()) << log().join(u'\n').toStdString();

    // Three loads of the monitored carrier would be sent, so a message per load would show up as
    // three lines where one is expected.
    for (int r : {82, 83, 84}) insereRomaneio(r, 1, QVariant(), {QStringLiteral("I")});
    // Without this, traceability would have no customer to serve and would stay silent, as it did
    // in the first half.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1"));
    enviarXMLViagemMonitoramento(*janela);
    enviarXMLSafeTrace(*janela);
    const QStringList linhas = log().filter(QStringLiteral("não está disponível"));
    EXPECT_EQ(
        linhas,
        (QStringList{
            QStringLiteral("Atenção! A integração de monitoramento da empresa 1 não está disponível nesta instalação."),
            QStringLiteral(
                "Atenção! A integração de rastreabilidade da empresa 1 não está disponível nesta instalação.")}))
        << log().join(u'\n').toStdString();
    // The notice replaces the usual opening line; a step without a client does not announce a
    // start.
    EXPECT_TRUE(log().filter(QStringLiteral("Iniciando")).isEmpty());
}

// The local-component window installs the same sends after its NF-e road
// (and "Monitoramento" with them); there a traceability failure is written
// in red. Loads with a pending invoice or already sent stay out; a moved
// load goes under its master load.
TEST_F(Monitoramento, LocalComponentWindowSendsAfterItsRoadAndLogsATraceabilityFailure) {
    QTemporaryDir pasta;
    TF_eDoc_Nativo nativo(nullptr, pasta.path(), pasta.path());
    const TPassosEnvioNFe& passos = nativo.passosEnvioNFe;
    // The window has to install all three steps itself. The fatal assertion also stops the test
    // before an empty one is called below.
    ASSERT_TRUE(passos.enviarXMLViagemMonitoramento && passos.enviarXMLSafeTrace && passos.integrarMonitoramentoViagem);
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 1 WHERE CODIGO_CLIENTE = 200"));
    LimpaClausulaIn(1);
    insereRomaneio(90, 1, QVariant(), {QStringLiteral("I")});
    insereRomaneio(91, 1, QVariant(), {QStringLiteral("I")});
    insereRomaneio(92, 1, QVariant(), {QStringLiteral("I"), QString()});   // a note still pending
    insereRomaneio(93, 1, QStringLiteral("A"), {QStringLiteral("I")});     // already sent
    insereRomaneio(94, 1, QVariant(), {QStringLiteral("I")}, 95);          // moved to master load 95
    falha = 90;
    passos.enviarXMLSafeTrace(nativo);
    // The position of the line is needed, not just its presence, because the colour is asked for
    // by line number.
    const QStringList linhas = nativo.RichProgresso->lines();
    const qsizetype n = linhas.indexOf(QStringLiteral("Falha ao enviar o XML da Safe Trace do Romaneio: 90. Erro: Recusado Pedido: 1"));
    ASSERT_GE(n, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(nativo.RichProgresso->lineColor(int(n)), QColor(Qt::red));
    // Traceability applies fewer rules than monitoring: load 92 with a pending invoice, load 93
    // already sent and load 94 moved to a master are all sent, and 94 goes under its own number.
    EXPECT_EQ(rastreados, (QList<qint64>{90, 91, 92, 93, 94}));

    passos.enviarXMLViagemMonitoramento(nativo);
    // The same selection gives another list here: 92 and 93 stay out, and 94 is replaced by its
    // master 95.
    EXPECT_EQ(enviados, (QList<qint64>{90, 91, 95})) << nativo.RichProgresso->lines().join(u'\n').toStdString();
}

// --- Bank slips ----------------------------------------------------------------------------------

class FakeImpressaoBoleto : public TImpressaoBoleto {
public:
    FakeImpressaoBoleto(QStringList& registro, TestDatabase& db) : registro_(registro), db_(db) {}
    // Key 9 is read during the call because the step empties it afterwards; later there would be
    // nothing left to look at. The notes are sorted by number, which gives the recorded text a
    // fixed order.
    bool GerenciarGeracaoBoleto(int operacao, bool enviar, bool somenteLinha) override {
        QStringList titulos;
        for (const auto& r : db_.rows(
                 QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 9 ORDER BY NUMERO")))
            titulos << r.value(0).toString();
        // Everything the step decided is packed into one line: company, operation, flags and
        // notes. A test can then compare a whole call with a single text, such as "sistema
        // empresa=1 op=0 enviar=1 linha=0 unico=1 notas=1,2".
        registro_ << QStringLiteral("sistema empresa=%1 op=%2 enviar=%3 linha=%4 unico=%5 notas=%6")
                         .arg(Empresa).arg(operacao).arg(enviar).arg(somenteLinha).arg(EnviaBoletoApenasSeNaoExistir)
                         .arg(titulos.join(u','));
        return true;
    }

private:
    QStringList& registro_;
    TestDatabase& db_;
};

// Adds bank slips to the base fixture. Each double writes a line that starts with its road
// (sistema, api, pdf or imprime), so the shared list shows both which road was taken and in what
// order.
class Boletos : public PassosEnvio {
protected:
    void SetUp() override {
        PassosEnvio::SetUp();
        TServicosBoleto s;
        s.criaImpressaoBoleto = [this](TF_eDoc&) { return std::make_unique<FakeImpressaoBoleto>(registro, db); };
        // Each title is written with the bank number it has at this moment, which shows whether
        // the step numbered it before handing it over.
        s.EnviarBoletosLote = [this](db::Query& titulos, db::Query&, TF_eDoc&) {
            QStringList t;
            for (titulos.first(); !titulos.eof(); titulos.next())
                t << titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString() + u'=' +
                         titulos.fieldByName("NUMERO_TITULO_BANCO").asString();
            registro << QStringLiteral("api ") + t.join(u',');
        };
        s.GerarPdfBoletoTitulo = [this](TF_eDoc&, db::Query& q, const QString& sistema, const QString&, const QString& origem) {
            registro << QStringLiteral("pdf %1 %2 %3").arg(q.rowCount()).arg(sistema, origem);
        };
        s.ImprimirBoletosLote = [this](TF_eDoc&, db::Query& q, const QString& acao, const QString&) {
            registro << QStringLiteral("imprime %1 %2").arg(q.rowCount()).arg(acao);
        };
        anteriores = defineServicosBoleto(s);
        // Bank 1 collects through account 30, and that account is homologated for species 8. The
        // three rows belong together: titles of bank 1 and species 8 find their account and pass
        // the homologation check.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 'Banco', 30)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO) "
                               "VALUES (30, 1, '12345', '6')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                               "SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 8, 30, 1)"));
    }
    void TearDown() override {
        defineServicosBoleto(anteriores);
        PassosEnvio::TearDown();
    }
    // Note `id` (authorised) on load `romaneio` with two slip titles of the bank's account.
    void notaComTitulos(int id, int romaneio, int especie = 8, const QVariant& numeroBanco = QVariant()) {
        // The authorisation is stored as null, so the order does not get the homologation waiver
        // that a Supplier Pay authorisation gives.
        insereNota(id, QStringLiteral("A"), 1, 200, especie, QVariant());
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :R WHERE ID_NOTA_FISCAL = :ID"),
                params({{QStringLiteral("R"), romaneio}, {QStringLiteral("ID"), id}}));
        // Several notes may share a load, so the load is inserted with the first of them and
        // skipped for the rest.
        if (db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
                     params({{QStringLiteral("R"), romaneio}})).toInt() == 0)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (:R, 1)"),
                    params({{QStringLiteral("R"), romaneio}}));
        // Title ids are ten times the note id plus the instalment: note 1 has titles 11 and 12,
        // note 2 has 21 and 22. The bank number given goes to the first instalment alone, while
        // the second stays null.
        for (int parcela : {1, 2})
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                                   "CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, ID_ESPECIE_COBRANCA, CODIGO_BANCO, SEQUENCIAL_NOTA_SAIDA, "
                                   "NUMERO_TITULO_BANCO) VALUES (:T, 1, :N, 200, 50, SYSDATE + 30, :E, 1, :ID, :NB)"),
                    params({{QStringLiteral("T"), id * 10 + parcela}, {QStringLiteral("N"), QStringLiteral("%1-%2").arg(id).arg(parcela)},
                            {QStringLiteral("E"), especie}, {QStringLiteral("ID"), id},
                            {QStringLiteral("NB"), parcela == 1 ? numeroBanco : QVariant()}}));
    }
    // Sets the remittance type on every account, so no title can fall back on an account with
    // another type.
    void remessa(const QVariant& tipo) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = :T"), params({{QStringLiteral("T"), tipo}}));
    }
    void pagina(ui::TabSheet* p) {
        // One tab is left visible because the step treats the visible page as the list the user
        // works from: the loads page uses the whole selection, the NF-e page the note at its
        // cursor.
        for (ui::TabSheet* t : janela->PageControl1->pages()) t->setTabVisible(t == p);
    }
    // Fills key 1 and opens the matching query, keeping the two in step. The reference points at
    // the fixture's single query, so a later call replaces the rows of an earlier one.
    db::Query& selecao(const QList<int>& ids) {
        seleciona(ids);
        QStringList l;
        for (int id : ids) l << QString::number(id);
        // The null typeable line means that no slip has been made yet, which leads to operation 0;
        // a test that wants a reissue opens the query with a value there.
        sel.open(QStringLiteral("SELECT ID_NOTA_FISCAL id_nota_fiscal, SITUACAO, CAST(NULL AS VARCHAR2(60)) linha_digitavel "
                                "FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (%1) ORDER BY 1").arg(l.join(u',')));
        return sel;
    }

    QStringList registro;
    TServicosBoleto anteriores;
    db::Query sel{DataBaseName()};
};

TEST_F(Boletos, RemittanceTypeChoosesTheRoad) {
    struct Caso {
        QVariant tipo;
        const char* road;
    };
    // A null type takes the same road as SM, and PM and PA go to the API. An unknown type takes no
    // road at all, not a default one.
    const Caso casos[] = {{QVariant(), "sistema"}, {QStringLiteral("SM"), "sistema"}, {QStringLiteral("PM"), "api"},
                          {QStringLiteral("PA"), "api"}, {QStringLiteral("XX"), ""}};
    notaComTitulos(1, 900);
    pagina(janela->TabSheetRomaneio);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo.toString().toStdString());
        remessa(c.tipo);
        registro.clear();
        gerenciarBoletosDocumentos(*janela, selecao({1}));
        // Reading by value(0) gives an empty text when nothing was recorded, so the case with no
        // road does not index an empty list.
        const QString primeiro = registro.value(0);
        if (QByteArray(c.road).isEmpty()) EXPECT_TRUE(registro.isEmpty()) << registro.join(u'\n').toStdString();
        else EXPECT_TRUE(primeiro.startsWith(QString::fromUtf8(c.road))) << registro.join(u'\n').toStdString();
    }
}

TEST_F(Boletos, SystemRoadTakesTheSelectionsInvoicesAndSkipsTradeBills) {
    notaComTitulos(1, 900);
    notaComTitulos(2, 900);
    notaComTitulos(3, 901);   // listed load, not selected
    pagina(janela->TabSheetRomaneio);
    gerenciarBoletosDocumentos(*janela, selecao({1, 2}));
    // Note 3 is absent even though it has titles and an authorised situation: the selection
    // decides. Both notes go in a single call, not one call each.
    EXPECT_EQ(registro, QStringList{QStringLiteral("sistema empresa=1 op=0 enviar=1 linha=0 unico=1 notas=1,2")});
    EXPECT_TRUE(log().contains(QStringLiteral("Geração dos Boletos Concluída...")));
    // Keys 7 and 9 are working lists of the step. They must be empty afterwards, or the next run
    // would add to the leftovers.
    EXPECT_TRUE(db.rows(QStringLiteral("SELECT * FROM ZELTA.CLAUSULA_IN WHERE CHAVE IN (7, 9)")).isEmpty());

    // A typeable line already stored: the slips are sent again.
    registro.clear();
    seleciona({1});
    sel.open(QStringLiteral("SELECT ID_NOTA_FISCAL id_nota_fiscal, SITUACAO, '23790.0000' linha_digitavel "
                            "FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"));
    gerenciarBoletosDocumentos(*janela, sel);
    // The recorded line is split at blanks, and its third part holds the operation. It changes
    // from 0 to 1 when a typeable line is already stored.
    EXPECT_EQ(registro.value(0).section(u' ', 2, 2), u"op=1");

    // Trade bills (species "CA") make no slip.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9, 'Duplicata', 'CA')"));
    // The species is changed on the orders while the titles keep species 8, so it is the order's
    // species that rules a note out.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 9"));
    registro.clear();
    gerenciarBoletosDocumentos(*janela, selecao({1, 2}));
    EXPECT_TRUE(registro.isEmpty());

    // A note that is not authorised gets no slip either.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 8"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P'"));
    gerenciarBoletosDocumentos(*janela, selecao({1, 2}));
    EXPECT_TRUE(registro.isEmpty());
}

TEST_F(Boletos, HomologationGroups) {
    notaComTitulos(1, 900);
    // With no note under key 7 there is nothing to verify, and the answer is false. Callers cannot
    // read false as a failed homologation alone.
    LimpaClausulaIn(7);
    EXPECT_FALSE(verificarHomologacaoBoletosDocumentos()) << "no group";
    InsereClausulaIn(7, 1);
    EXPECT_TRUE(verificarHomologacaoBoletosDocumentos());

    // A second account without homologation fails, with its warning...
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO) "
                           "VALUES (31, 1, '777', '1')"));
    // Title 12 gets a corresponding account of its own, which takes precedence over the bank's
    // account 30. The note now spans two accounts, and a single one without homologation is enough
    // to fail it.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET SEQ_CONTA_CORRESPONDENTE = 31 WHERE SEQUENCIAL_TITULO_RECEBER = 12"));
    dialogs.expectMatch(QStringLiteral("conta 777-1"), ui::mrOk);
    EXPECT_FALSE(verificarHomologacaoBoletosDocumentos());
    // ...unless its order has a Supplier Pay authorisation.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT9'"));
    // No further dialog is scripted here, as the authorisation lifts the requirement and no
    // warning is expected.
    EXPECT_TRUE(verificarHomologacaoBoletosDocumentos());
}

TEST_F(Boletos, ApiRoadNumbersTitlesOnlyWhenTheFirstHasNoNumber) {
    remessa(QStringLiteral("PA"));
    notaComTitulos(1, 900);
    notaComTitulos(2, 900);
    pagina(janela->TabSheetNFe);
    // On the NF-e page the note comes from this query's cursor. It points at note 2 while both
    // notes are selected, so the result tells the two sources apart.
    janela->Q_NFe.open(QStringLiteral("SELECT ID_NOTA_FISCAL FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2"));
    gerenciarBoletosDocumentos(*janela, selecao({1, 2}));
    ASSERT_EQ(registro.size(), 3) << registro.join(u'\n').toStdString();
    // Only the titles of the NF-e at the list's cursor, both numbered.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^api 21=\\d+,22=\\d+$")).match(registro[0]).hasMatch()) << registro[0].toStdString();
    // Slips are registered first, then the PDF is made, then it is printed. Each later stage
    // receives the same two titles.
    EXPECT_EQ(registro[1], u"pdf 2 GESTAO_VENDAS E-DOC");
    EXPECT_EQ(registro[2], u"imprime 2 Print");
    // The working lists of this road must be left empty as well, whichever titles were handled.
    EXPECT_TRUE(db.rows(QStringLiteral("SELECT * FROM ZELTA.CLAUSULA_IN WHERE CHAVE IN (9, 10, 12, 13)")).isEmpty());

    // The first title already numbered: none is numbered, not even the second.
    registro.clear();
    // Note 1 was not touched by the first run, so both of its titles still lack a number; this
    // gives one to title 11 alone.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000000777' WHERE SEQUENCIAL_TITULO_RECEBER = 11"));
    pagina(janela->TabSheetRomaneio);
    gerenciarBoletosDocumentos(*janela, selecao({1}));
    // Title 12 goes out without a number: the first title decides for the whole group, and the
    // step does not fill gaps one by one.
    EXPECT_EQ(registro.value(0), u"api 11=00000000777,12=");
}

// The real slip client against the service double: the record each title
// posts, its bank message bound to its own account, and on the loads page
// only the selection's authorised invoices that are not trade bills.
class BoletosPlugBoleto : public Boletos {
protected:
    void SetUp() override {
        Boletos::SetUp();
        // The field table is global and outlives a test, so it is built only when no earlier test
        // has done so.
        if (!CamposTitulo) CriaCamposJSON();
        // These are the recording doubles installed by the base fixture. They are kept here
        // because registering the real client replaces them, and TearDown goes back through them
        // to the original set.
        servicosAnteriores = servicosBoleto();
        RegistraClienteBoletoAPI();
        // Starting from a copy of the registered services keeps the real posting of slips; only
        // the PDF and the printing are replaced by doubles, so nothing is rendered or printed.
        TServicosBoleto s = servicosBoleto();
        s.GerarPdfBoletoTitulo = [this](TF_eDoc&, db::Query& q, const QString&, const QString&, const QString&) {
            registro << QStringLiteral("pdf %1").arg(q.rowCount());
        };
        s.ImprimirBoletosLote = [this](TF_eDoc&, db::Query& q, const QString&, const QString&) {
            registro << QStringLiteral("imprime %1").arg(q.rowCount());
        };
        defineServicosBoleto(s);
        // The two banks differ on purpose. Account 30 of bank 1 has its own message, which must
        // win over the message of the bank; account 32 of bank 237 has none, so the bank's message
        // applies. The customer gets both a main and a billing address to show which one is
        // posted.
        for (const char* sql : {
                 "INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (2, 'PlugBoleto')",
                 "UPDATE ZELTA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PA', UTILIZA_OBSERVACAO_BOLETO = 1, "
                 "OBSERVACAO_BOLETO = 'Pagável em qualquer agência até o vencimento.', TIPO_IMPRESSAO_PLUGBOLETO = 2 "
                 "WHERE SEQUENCIAL_CONTA_CORRENTE = 30",
                 "UPDATE ZELTA_FIN.BANCO SET LOCAL_PAGAMENTO = 'Pagável em qualquer banco', NUMERO_DOCUMENTO_BOLETO = "
                 "'N', "
                 "OBSERVACAO_BOLETO = 'Mensagem do banco.' WHERE CODIGO_BANCO = 1",
                 "INSERT INTO ZELTA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, OBSERVACAO_BOLETO) "
                 "VALUES (237, 'Bradesco', 32, 'Não receber após 30 dias.')",
                 "INSERT INTO ZELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
                 "TIPO_REMESSA) VALUES (32, 237, '0098765', '4', 'PA')",
                 "UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET MULTA = 2.5 WHERE ID_ESPECIE_COBRANCA = 8",
                 "UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'AÇOUGUE BOI BOM LTDA', CGC = '12.345.678/0001-95', "
                 "ENDERECO = 'Rua Principal', NUMERO = '10', BAIRRO = 'Centro', CEP = '79000-000', "
                 "ENDERECO_COBRANCA = 'Av. Cobrança', NUMERO_COBRANCA = '455', BAIRRO_COBRANCA = 'Vila Nova', "
                 "CEP_COBRANCA = '79002-170' WHERE CODIGO_CLIENTE = 200",
             })
            db.exec(QString::fromUtf8(sql));
        // Comes last, and supplies the rows that point the real client at the service double.
        db.exec(servico.sqlConfiguracao());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: first back to the recording doubles, then the base
        // fixture restores what was there before them.
        defineServicosBoleto(servicosAnteriores);
        Boletos::TearDown();
    }
    QList<QJsonObject> postados() const {
        QList<QJsonObject> lista;
        // The client posts its body in Windows-1252, while the JSON parser expects UTF-8, so the
        // text is converted first; otherwise the accented names would not be read. Each post
        // carries an array, and the titles of all posts are gathered in one list.
        for (const auto& p : servico.pedidos(QStringLiteral("POST"), QStringLiteral("/api/v1/boletos/lote")))
            for (const QJsonValue& v : QJsonDocument::fromJson(core::fromWindows1252(p.body).toUtf8()).array())
                lista << v.toObject();
        return lista;
    }

    FakeBoletoService servico;
    TServicosBoleto servicosAnteriores;
};

TEST_F(BoletosPlugBoleto, EachTitlePostsItsWholeRecordAndItsOwnAccountsMessage) {
    // Numbers are given in advance so that the posted records can be recognised. Title 11 gets its
    // number here and title 12 in the update below.
    notaComTitulos(1, 900, 8, QStringLiteral("00000000101"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR = 1234.57, NUMERO_TITULO_BANCO = '00000000102' "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = 12"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR = 987.61, CODIGO_BANCO = 237 WHERE SEQUENCIAL_TITULO_RECEBER = 11"));
    pagina(janela->TabSheetNFe);
    janela->Q_NFe.open(QStringLiteral("SELECT ID_NOTA_FISCAL FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"));
    gerenciarBoletosDocumentos(*janela, selecao({1}));

    const QList<QJsonObject> boletos = postados();
    ASSERT_EQ(boletos.size(), 2) << log().join(u'\n').toStdString();
    // Going through a variant turns a JSON number into text too, so the table can compare every
    // field as a string.
    auto campo = [&](int i, const char* nome) {
        return boletos[i].value(QString::fromLatin1(nome)).toVariant().toString();
    };
    // Amounts are posted with a decimal comma and a point for thousands: 1234.57 becomes 1.234,57.
    // The messages lose their accents, but the customer's name and the place of payment keep them.
    // The document number is the title's own (1-1) for bank 237 and the invoice's (1001) for bank
    // 1, whose setting is N.
    struct Caso {
        int boleto;
        const char* campo;
        QString esperado;
    } casos[] = {
        // Title 11: bank 237 collected through its own default account 32.
        {0, "TituloNossoNumero", QStringLiteral("00000000101")},
        {0, "TituloValor", QStringLiteral("987,61")},
        {0, "CedenteContaNumero", QStringLiteral("0098765")},
        {0, "CedenteContaCodigoBanco", QStringLiteral("237")},
        {0, "TituloMensagem01", QStringLiteral("Nao receber apos 30 dias.")},
        {0, "TituloNumeroDocumento", QStringLiteral("1-1")},
        // Title 12: bank 1, its account's own message and the invoice as document number.
        {1, "TituloNossoNumero", QStringLiteral("00000000102")},
        {1, "TituloValor", QStringLiteral("1.234,57")},
        {1, "CedenteContaNumero", QStringLiteral("12345")},
        {1, "CedenteContaNumeroDV", QStringLiteral("6")},
        {1, "TituloMensagem01", QStringLiteral("Pagavel em qualquer agencia ate o vencimento.")},
        {1, "TituloNumeroDocumento", QStringLiteral("1001")},
        {1, "TituloLocalPagamento", QStringLiteral("Pagável em qualquer banco")},
        {1, "TituloValorMultaTaxa", QStringLiteral("2,5")},
        // The customer: the billing address when given, digits only where the bank wants digits.
        {1, "SacadoNome", QStringLiteral("AÇOUGUE BOI BOM LTDA")},
        {1, "SacadoCPFCNPJ", QStringLiteral("12345678000195")},
        {1, "SacadoEnderecoLogradouro", QStringLiteral("Av. Cobrança 455")},
        {1, "SacadoEnderecoBairro", QStringLiteral("Vila Nova")},
        {1, "SacadoEnderecoCep", QStringLiteral("79002170")},
        {1, "SacadoEnderecoPais", QStringLiteral("Brasil")},
    };
    for (const Caso& c : casos) EXPECT_EQ(campo(c.boleto, c.campo), c.esperado) << c.boleto << ' ' << c.campo;
    // The identifier given by the integration and the remittance type are written back to the
    // title, and both are checked in one text joined by a slash.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT ID_INTEGRACAO_PLUGBOLETO || '/' || TIPO_REMESSA FROM ZELTA_FIN.TITULO_RECEBER "
                                "WHERE SEQUENCIAL_TITULO_RECEBER = 12"))
            .toString(),
        QStringLiteral("9102/PA"));
    EXPECT_TRUE(log().contains(QStringLiteral("Boleto com título nosso número 00000000102 foi incluído.")));
}

TEST_F(BoletosPlugBoleto, LoadPageSendsOnlyTheSelectionsAuthorisedInvoicesThatAreNotTradeBills) {
    notaComTitulos(1, 900, 8, QStringLiteral("00000000101"));
    notaComTitulos(2, 900); // not authorised
    notaComTitulos(3, 900); // a trade bill
    notaComTitulos(4, 900); // not selected
    // Each title is numbered with its own id padded to eleven digits, so 12 becomes 00000000012
    // and a posted number names its title. Title 11 is left out because it already has
    // 00000000101.
    for (int t : {21, 22, 31, 32, 41, 42, 12})
        db.exec(
            QStringLiteral(
                "UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :N WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
            params(
                {{QStringLiteral("N"), QStringLiteral("%1").arg(t, 11, 10, QChar(u'0'))}, {QStringLiteral("T"), t}}));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 2"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9, 'Duplicata', 'CA')"));
    // Order 503 belongs to note 3. Its titles keep species 8, so the exclusion has to come from
    // the order.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 9 WHERE SEQUENCIAL_PEDIDO = 503"));
    pagina(janela->TabSheetRomaneio);
    gerenciarBoletosDocumentos(*janela, selecao({1, 2, 3}));
    QStringList nossosNumeros;
    for (const QJsonObject& b : postados()) nossosNumeros << b.value(QStringLiteral("TituloNossoNumero")).toString();
    // Four notes share load 900, and the titles of note 1 alone are posted: the load does not
    // widen the selection, and the situation and the species narrow it.
    EXPECT_EQ(nossosNumeros, (QStringList{QStringLiteral("00000000101"), QStringLiteral("00000000012")}))
        << log().join(u'\n').toStdString();
}

// --- The demo load sent to the doubles ----------------------------------------------------------

class DemoPassos : public EdocDemo {
protected:
    // Builds the key from the note id padded to six digits, for example 090031 for note 90031. The
    // record that is sent and the answer to the query both use it, which lets the answer be
    // matched to its note.
    static QString chave(int id) {
        return QStringLiteral("5024122741586300018655001000%1100000001").arg(id % 100000, 6, 10, QChar(u'0')).left(44);
    }
    // Builds one line of the manager's answer, its fields separated by bars. The position of each
    // field matters, so the unused ones are kept as empty texts.
    static QString linhaAutorizada(int id, int numero) {
        return QStringList{QStringLiteral("150300099%1").arg(id), chave(id), QStringLiteral("100"),
                           QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA"), QStringLiteral("S"),
                           QString(), QString(), QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                           QString::number(numero), QStringLiteral("1"), QString()}
            .join(u'|');
    }
};

TEST_F(DemoPassos, DemoLoad_SendRunsSupplierPayCardAndSlipStepsAndDrawsTheLog) {
    preparaDemo(40);
    carregaDemo(db, QStringLiteral("05_modelos_documento.sql"));
    service.on(QStringLiteral("nfe"), QStringLiteral("envia"), [](const FakeManagerService::Call&) { return QStringLiteral("OK"); });
    // The query answers for both notes at once, one line each, as authorised. This is what allows
    // the steps that need an authorised note to run after the send.
    service.on(QStringLiteral("nfe"), QStringLiteral("consulta"), [](const FakeManagerService::Call&) {
        return linhaAutorizada(90031, 12481) + u'\n' + linhaAutorizada(90032, 12482);
    });
    QStringList chamadas, slips;
    std::function<QString(const QString&, const QString&)> resposta;
    const TCriadorCheckout checkoutAnterior =
        defineCriadorCheckout([&] { return std::make_unique<CheckoutDeTeste>(chamadas, resposta); });
    // Starts from the services in place and changes only the slip printer, so the other entries
    // stay as they were.
    TServicosBoleto s = servicosBoleto();
    s.criaImpressaoBoleto = [&](TF_eDoc&) { return std::make_unique<FakeImpressaoBoleto>(slips, db); };
    const TServicosBoleto boletosAnteriores = defineServicosBoleto(s);
    // The doubles refer to local variables of this test. The guard is declared after them and is
    // therefore destroyed before them, which restores the earlier factories in time, even when an
    // assertion leaves the test early.
    auto restaura = qScopeGuard([&] {
        defineCriadorCheckout(checkoutAnterior);
        defineServicosBoleto(boletosAnteriores);
    });

    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10);
    QPointer<TF_eDoc> j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    // The handler is registered now and runs when the window opens inside gerenciarRomaneio, so
    // its body executes after the lines that follow it.
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        ASSERT_TRUE(j->TabSheetRomaneio->tabVisible());
        TEnvioNFe envio(*j);
        // Replaces the building of the full invoice record by a minimal one. The access key must
        // equal the one in the query's answer, or the note would not be found there.
        envio.gerarTX2 = [](TNFe& registro) {
            registro.chave_acesso = chave(registro.id_nota);
            registro.NFe = QStringList{QStringLiteral("INCLUIR"), QStringLiteral("Id_A03=NFe") + registro.chave_acesso,
                                       QStringLiteral("SALVAR")};
        };
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 90031.0);
        InsereClausulaIn(1, 90032.0);
        // The query has to be closed and opened again, since its rows were read before key 1 was
        // filled.
        j->Q_NFeSelecionada.close();
        j->Q_NFeSelecionada.open();
        envio.enviarNFe(j->Q_NFeSelecionada);

        const QStringList linhas = j->RichProgresso->toPlainText().split(u'\n');
        // One line from each family of steps proves that the send reached it: validation, billing,
        // slip request, card capture and slip generation.
        for (const char* esperado : {"Supplier Pay - Validando Pré-Autorizações...NFE 12481", "Supplier Pay - Pré-Autorizações - Ok",
                                     "Supplier Pay - Faturamento OK", "Supplier Pay - Boletos Ok",
                                     "Integração Vendas Cartão - Transação OK", "Geração dos Boletos Concluída..."})
            EXPECT_TRUE(linhas.contains(QString::fromUtf8(esperado))) << esperado << "\n" << linhas.join(u'\n').toStdString();
        // Before the send the card check reads authorised notes only: the notes in typing are captured after it.
        EXPECT_EQ(chamadas, QStringList{QStringLiteral("captura 8502")});
        // Both notes go to the slip printer in one call, as a first issue (op=0), for company 10
        // of the demo load.
        EXPECT_EQ(slips, QStringList{QStringLiteral("sistema empresa=10 op=0 enviar=1 linha=0 unico=1 notas=90031,90032")});
        EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 90032")).toString(), u"A");

        d.resize(1000, 820);
        d.show();
        // Pending paint events are processed before the picture is saved, so that it shows the
        // finished window with its log.
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_envio_passos.png")));
        // Closing the window lets the call to gerenciarRomaneio below return.
        d.close();
    });
    ref->gerenciarRomaneio();
    ref.release();
}

} // namespace
} // namespace zelta::test
