/*
 * Drives the MDF-e page of a real TF_eDoc window through cancelling, closing, driver inclusion,
 * e-mailing, printing and observation editing, with a test double standing in for the manager. The
 * fixture loads a golden script, authorises two manifests and connects the window to the double. A
 * test then selects manifests, calls the page's functions and compares three records: the requests
 * the double kept, the columns in ZELTA_FIS.MDFE and the text of the progress log. Expected
 * dialogs and modal forms are queued before the call that opens them, because that call runs to
 * its end before the test continues.
 */
#include "edoc/U_eDoc_MDFe_Eventos.h"
#include "edoc/U_eDoc_MDFe.h"
#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_EditorObservacao.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_eDocObservacao.h"
#include "platform/ui/DataControls.h"
#include "platform/core/Exception.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeMDFeManager.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;
using netdoubles::FakeMDFeManager;
using netdoubles::Pairs;

// Access keys under which the double knows manifests 2001 and 2002. Digits 7 to 20 are
// 11222333000181, the same registration number the service double is built with and SetUp passes
// to configurarConexaoManager. The messages name these manifests 301 and 302, not by their ids.
const QString k2001 = QStringLiteral("51261211222333000181580010000003011000020010");
const QString k2002 = QStringLiteral("51261211222333000181580010000003021000020025");

// A file that cannot be opened gives an empty string, the same result as an empty file, so a wrong
// path does not stop the caller here.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QByteArray pdf(const QString& texto) {
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block matters: the painter is destroyed first and then the writer, which
        // completes the PDF in the buffer. Returning dados from inside the block would hand back
        // an unfinished document.
        QPdfWriter escritor(&buffer);
        QPainter p(&escritor);
        p.drawText(QPointF(500, 500), texto);
    }
    return dados;
}

// Gives the first field with that name. A missing field yields a visible marker instead of an
// empty string, so a failed comparison shows whether the field was absent or sent empty.
QString valor(const Pairs& campos, const QString& nome) {
    for (const auto& [n, v] : campos)
        if (n == nome) return v;
    return QStringLiteral("<ausente>");
}
// Keeps the order and any repeated names, so comparing the list with an expected one also checks
// field order and catches extra fields.
QStringList nomes(const Pairs& campos) {
    QStringList l;
    for (const auto& p : campos) l << p.first;
    return l;
}

// Manifests 2001 (authorised, issuer in Cuiabá-MT) and 2002 of
// golden/mdfe_tx2.sql on the MDF-e page of a window whose manager is the MDF-e double.
class EventosMDFe : public EdocTest {
protected:
    // The order counts: the script has to create the rows before the updates change them, and the
    // database, clock and double are prepared before the window is created and opens its queries.
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/mdfe_tx2.sql")), QString(), QStringLiteral("mdfe_tx2.sql"));
        // The port is the one the service double reports, so it is bound at run time. Group, user
        // and password must equal those given to the service member below.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P, EDOC_GRUPO = 'Frigo',"
                               " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("P"), service.port()}}));
        // The protocol, state code and municipality are set here because the closing test expects
        // exactly these values back in the event. Manifest 2003 is left as the script made it, and
        // the tests use it as the one still in typing.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '951260000012345',"
                               " EMITENTE_UF_CODIGO_IBGE = 51, EMITENTE_MUNICIPIO_CODIGO = 5103403 WHERE ID_MDFE IN (2001, 2002)"));
        // A fixed clock makes event times predictable: the cancellation carries
        // 2026-12-17T18:00:00 and the closing 2026-12-17. The authorisation defined below lies one
        // hour earlier.
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
        // These ids go in under number 16, while seleciona works under number 1, so a test can
        // change its selection without touching this list.
        for (int id : {2001, 2002, 2003}) InsereClausulaIn(16, id);
        FakeMDFeManager::Estado autorizada;
        autorizada.dataAutorizacao = QStringLiteral("17/12/2026 17:00:00");
        manager.define(k2001, autorizada);
        manager.define(k2002, autorizada);

        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        // The cast gives null if the created window is of another class. The ASSERT then ends
        // SetUp, and GoogleTest does not run the test body after a fatal failure there, so the
        // tests can use janela unchecked.
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(janela);
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetMDFe);
        janela->PageControl1->setActivePage(janela->TabSheetMDFe);
        // Closing and opening again makes the query read the rows as they stand after the updates
        // above.
        janela->Q_MDFe.close();
        janela->Q_MDFe.open();
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
        TMDFeEdoc(*janela).carregarModosMDFe();
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, since its queries use the database
        // that fixture provides. If SetUp failed early the pointer is null, and deleting null does
        // nothing.
        delete janela.data();
        EdocTest::TearDown();
    }

    // Replaces the selection with the given ids; an empty list leaves nothing selected. The result
    // is the window's own query, not a copy, so a reference kept from an earlier call shows the
    // new rows after the next one.
    db::Query& seleciona(const QList<int>& ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
        janela->Q_MDFeSelecionada.close();
        janela->Q_MDFeSelecionada.open();
        return janela->Q_MDFeSelecionada;
    }
    // The column name is pasted into the SQL because a name cannot be a bound parameter, so pass
    // only literals. A NULL column reads as an empty string, which the isEmpty checks rely on.
    QString coluna(int id, const QString& nome) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIS.MDFE WHERE ID_MDFE = :ID").arg(nome), params({{QStringLiteral("ID"), id}}))
            .toString();
    }
    QString log() const { return janela->RichProgresso->toPlainText(); }
    // Stores the cancellation data in the window. It has to run before cancelarMDFeDocumento,
    // which takes only the id and finds the justification there.
    void confirmaCancelamento(const QString& justificativa) {
        janela->dadosCancelamento(justificativa, QStringLiteral("N"), true, 0, 0, 0);
    }

    // Declared before manager, which is built on it: members are destroyed in reverse order, so
    // the service outlives the manager double.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    FakeMDFeManager manager{service};
    // A QPointer turns null by itself if the window is destroyed during a test, so TearDown cannot
    // delete it twice.
    QPointer<TF_eDoc> janela;
};

// The justification travels as a field of its own, "&" and "=" included.
TEST_F(EventosMDFe, CancelWith135RecordsTheCancellation) {
    // In a form-encoded body "&" separates fields. Pasted in unescaped, this text would end at
    // "Carga devolvida " and the rest would arrive as a further field, which the name list and the
    // value check below would both show.
    const QString justificativa = QStringLiteral("Carga devolvida & refeita: nota=errada");
    confirmaCancelamento(justificativa);
    cancelarMDFeDocumento(*janela, 2001);
    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(manager.cancelamentos.size(), 1);
    const Pairs& campos = manager.cancelamentos[0];
    EXPECT_EQ(nomes(campos), (QStringList{QStringLiteral("ChaveNota"), QStringLiteral("Justificativa"), QStringLiteral("DHEvento")}));
    EXPECT_EQ(valor(campos, QStringLiteral("ChaveNota")), k2001);
    EXPECT_EQ(valor(campos, QStringLiteral("Justificativa")), justificativa);
    // The local time is exact but the offset is left open, so the test passes in whatever time
    // zone it runs.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^2026-12-17T18:00:00[+-][0-9]{2}:[0-9]{2}$"))
                    .match(valor(campos, QStringLiteral("DHEvento")))
                    .hasMatch())
        << valor(campos, QStringLiteral("DHEvento")).toStdString();
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("C"));
    // This number comes from the double's answer to the event. It differs from the authorisation
    // protocol 951260000012345 set in SetUp, so a mix-up of the two would be noticed.
    EXPECT_EQ(coluna(2001, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")), QStringLiteral("951260000099001"));
    EXPECT_EQ(coluna(2001, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")), justificativa);
    EXPECT_FALSE(coluna(2001, QStringLiteral("USUARIO_CANCELAMENTO")).isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("Evento registrado e vinculado a MDF-e"))) << log().toStdString();
}

// A refusal raises the authority's message and the manifest is authorised again.
TEST_F(EventosMDFe, RefusedCancellationPutsTheManifestBackInA) {
    // Makes the double answer the event for this key with a rejection, which is a reply from the
    // authority. The next test has the manager itself raise an exception instead, and the manifest
    // ends in a different status.
    manager.aoCancelar(k2001, QStringLiteral("218"), QStringLiteral("Rejeicao: MDF-e ja esta cancelado"));
    confirmaCancelamento(QStringLiteral("Carga devolvida pelo cliente"));
    try {
        cancelarMDFeDocumento(*janela, 2001);
        // Reached only if nothing was thrown; without it a silently accepted cancellation would
        // pass the try block.
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rejeicao: MDF-e ja esta cancelado"));
    }
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("A"));
    EXPECT_TRUE(coluna(2001, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).isEmpty());
}

// An unreachable manager leaves the manifest in processing for Resolve.
TEST_F(EventosMDFe, CancelWithoutAnAnswerStaysInProcessing) {
    manager.excecaoCancela = {QStringLiteral("EspdManMDFeException"), QStringLiteral("Falha de comunicação com a SEFAZ")};
    confirmaCancelamento(QStringLiteral("Carga devolvida pelo cliente"));
    EXPECT_THROW(cancelarMDFeDocumento(*janela, 2001), Exception);
    // The manifest started as "A", so the change to "P" was stored before the request failed and
    // was not undone. The outcome is unknown at this point, and "A" would invite a second
    // cancellation.
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("P"));
}

TEST_F(EventosMDFe, CancelSelectionChecks) {
    // "E" and "D" are treated differently: 2002 as "E" passes the selection check and is stopped
    // by cancelarMDFeDocumento, while as "D" it is already stopped by the selection check.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 2002"));
    // A closed manifest passes the selection check and is refused one by one.
    EXPECT_NO_THROW(validarSelecaoCancelamentoMDFe(*janela, seleciona({2001, 2002})));
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!")).type(ui::mtWarning);
    confirmaCancelamento(QStringLiteral("Carga devolvida pelo cliente"));
    cancelarMDFeDocumento(*janela, 2002);
    EXPECT_TRUE(manager.cancelamentos.isEmpty());
    EXPECT_EQ(coluna(2002, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("E"));

    // The warning lists every offending manifest in one message and leaves out 2001, which is
    // authorised. One bad entry is enough to abort the whole selection.
    dialogs.expect(QStringLiteral("Não é permitido o cancelamento da(s) MDFe(s) 302,303 pois somente é permitido o cancelamento "
                                  "de MDFe Autorizadas! "))
        .type(ui::mtWarning);
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 2002"));
    EXPECT_THROW(validarSelecaoCancelamentoMDFe(*janela, seleciona({2001, 2002, 2003})), Abort);
    dialogs.expect(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! ")).type(ui::mtWarning);
    EXPECT_THROW(validarSelecaoCancelamentoMDFe(*janela, seleciona({})), Abort);
}

// Closed where the issuer is, always as event sequence 1; the consultation
// that follows records the closing.
TEST_F(EventosMDFe, CloseFromAuthorisedAndItsPicture) {
    // The second argument is the button the queued dialog answers with. encerrarFacade asks this
    // question; tests that call encerrarMDFeDocumento directly queue no confirmation.
    dialogs.expect(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes);
    encerrarFacade(*janela, seleciona({2001}));
    ASSERT_EQ(manager.encerramentos.size(), 1) << log().toStdString();
    const Pairs& campos = manager.encerramentos[0];
    EXPECT_EQ(valor(campos, QStringLiteral("ChaveNota")), k2001);
    EXPECT_EQ(valor(campos, QStringLiteral("NumProtocolo")), QStringLiteral("951260000012345"));
    EXPECT_EQ(valor(campos, QStringLiteral("SequenciaEvento")), QStringLiteral("1"));
    // Date, state and municipality are derived, not typed in: the date comes from the fixed clock,
    // and 51 and 5103403 are the issuer columns filled in SetUp.
    EXPECT_EQ(valor(campos, QStringLiteral("DataEncerramento")), QStringLiteral("2026-12-17"));
    EXPECT_EQ(valor(campos, QStringLiteral("CodUfEncerramento")), QStringLiteral("51"));
    EXPECT_EQ(valor(campos, QStringLiteral("CodMunicipioEncerramento")), QStringLiteral("5103403"));
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("E"));
    EXPECT_EQ(coluna(2001, QStringLiteral("NUMERO_PROTOCOLO_ENCERRAMENTO")), QStringLiteral("951260000099002"));
    EXPECT_TRUE(janela->B_Envia->isEnabled());

    // The page as the clerk sees it once back on it: "Encerra" and the DAMDFE buttons.
    janela->PageControl1Change(nullptr);
    // isHidden is used because the window has not been shown yet. isVisible would be false for
    // every button at this point, whatever the page had decided.
    EXPECT_FALSE(janela->B_Encerra->isHidden());
    EXPECT_FALSE(janela->B_Preview->isHidden());
    EXPECT_TRUE(janela->B_InserirCondutor->isHidden());
    janela->resize(1100, 700);
    janela->show();
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("edoc_mdfe_encerrada.png")));
}

// The manager closes the manifest ("135") and the record of the closing is
// refused (a second clerk holds the row): the manifest stays in processing,
// the clerk is told the manager took the closing, a second "Encerra" is
// refused without a second closing event, and "Resolve" records the closing
// the manager holds.
TEST_F(EventosMDFe, AClosingWhoseRecordFailsIsNeverSentTwiceAndResolveRecordsIt) {
    // The trigger fires only when the new status is "E", so the earlier step to "P" still goes
    // through and just the final record fails. RAISE(ABORT) undoes the failing update, which
    // leaves "P" in the row. An empty string from execNativo means the statement succeeded.
    ASSERT_EQ(db.execNativo("CREATE TRIGGER TRAVA_MDFE BEFORE UPDATE OF SITUACAO_MDFE ON \"ZELTA_FIS.MDFE\" "
                            "WHEN NEW.SITUACAO_MDFE = 'E' BEGIN SELECT RAISE(ABORT, 'ORA-00054: resource busy and "
                            "acquire with NOWAIT specified'); END"),
              QString());
    dialogs.expect(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes);
    dialogs.expectMatch(QStringLiteral("^Ocorreu um erro durante o Encerramento da MDFe\\..*")).type(ui::mtError);
    encerrarFacade(*janela, seleciona({2001}));
    // Checks here that both dialogs have appeared, before the next phase queues its own, so a
    // missing one is not blamed on the second attempt.
    dialogs.verify();
    EXPECT_TRUE(log().contains(QStringLiteral("Atenção! O encerramento da MDFe foi aceito, mas o retorno não pôde ser "
                                              "gravado.")))
        << log().toStdString();
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("P"));

    dialogs.expect(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"));
    encerrarMDFeDocumento(*janela, 2001);
    // The count is still 1: status "P" is refused before anything reaches the manager.
    EXPECT_EQ(manager.encerramentos.size(), 1);

    // The trigger has to go first, or Resolve would meet the same error when it writes "E".
    ASSERT_EQ(db.execNativo("DROP TRIGGER TRAVA_MDFE"), QString());
    TMDFeEdoc(*janela).resolverMDFe(seleciona({2001}));
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("E"));
    EXPECT_EQ(coluna(2001, QStringLiteral("NUMERO_PROTOCOLO_ENCERRAMENTO")), QStringLiteral("951260000099002"));
    // Resolve obtains the closing protocol without sending another closing event.
    EXPECT_EQ(manager.encerramentos.size(), 1);
}

// A closing the manager refuses leaves the manifest authorised, to be closed again.
TEST_F(EventosMDFe, ARefusedClosingPutsTheManifestBackAsAuthorised) {
    // The same exception class leaves a cancellation in "P", as tested above, but a refused
    // closing returns to "A". Keep the two paths apart when changing the error handling.
    manager.excecaoEncerra = {QStringLiteral("EspdManMDFeException"), QStringLiteral("Rejeicao: MDF-e com CT-e pendente")};
    dialogs.expect(QStringLiteral("Deseja realmente Encerrar esta(s) MDFe(s)?"), ui::mrYes);
    dialogs.expectMatch(QStringLiteral("^Ocorreu um erro durante o Encerramento da MDFe\\..*")).type(ui::mtError);
    encerrarFacade(*janela, seleciona({2001}));
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("A"));
}

TEST_F(EventosMDFe, CloseOnlyFromAuthorised) {
    // A cancelled manifest is refused like one in processing, and its status must stay as it was.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 2001"));
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"));
    encerrarMDFeDocumento(*janela, 2001);
    EXPECT_TRUE(manager.encerramentos.isEmpty());
    EXPECT_EQ(coluna(2001, QStringLiteral("SITUACAO_MDFE")), QStringLiteral("C"));
}

// The driver search offers the employees of the configured driver function
// only, by code, under their titles; a word of the name picks one, whose code
// the inclusion then sends. A cancelled search sends nothing.
TEST_F(EventosMDFe, DriverSearch_OffersTheDriversByCodeAndGivesTheChosenOne) {
    TestModalRunner runner;
    // Employees 88 and 41 have function 10 and employee 12 has function 3. The drivers are
    // inserted with 88 before 41, so a list in insertion order would fail the check on the codes.
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (7201, 'PAULO ROBERTO SANTOS', "
             "'39053344705')",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (7202, 'ANTONIO MARCOS LIMA', "
             "'11144477735')",
             "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (7203, 'PAULA CRISTINA FERREIRA', "
             "'52998224725')",
             "INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, CODIGO_FUNCAO, NOME) VALUES (88, "
             "7201, 10, 'PAULO')",
             "INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, CODIGO_FUNCAO, NOME) VALUES (41, "
             "7202, 10, 'ANTONIO')",
             "INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, CODIGO_FUNCAO, NOME) VALUES (12, "
             "7203, 3, 'PAULA')",
         })
        db.exec(QString::fromUtf8(sql));
    // The handler runs while the modal form is open inside btnInserirCondutorClick. It captures by
    // reference, which works because that call happens within this test.
    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& d) {
        // The static cast is not checked at run time; it relies on the form name expected by the
        // runner.
        auto& f = static_cast<TF_PesquisaGlobal5&>(d);
        QStringList titulos;
        for (db::Field* c : f.Query.fields()) titulos << c->fieldName();
        EXPECT_EQ(titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("CPF"), QStringLiteral("Nome")}));
        QList<qint64> codigos;
        for (f.Query.first(); !f.Query.eof(); f.Query.next()) codigos << f.Query.fields().first()->asInteger();
        // 12 is missing because of its function, and 41 comes before 88 because the search sorts
        // by code.
        EXPECT_EQ(codigos, (QList<qint64>{41, 88}));
        // The loop above left the cursor past the last row, so it is put back before the picture
        // and the search.
        f.Query.first();
        d.resize(640, 360);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("edoc_mdfe_pesquisa_condutor.png")));
        // "paul" matches the clerk of another function too, but only the driver is offered.
        typeInto(d, QStringLiteral("Word_Search"), QStringLiteral("paul"));
        click(d, QStringLiteral("B_Localiza"));
    });
    btnInserirCondutorClick(*janela, seleciona({2001}));
    runner.verify();
    ASSERT_EQ(manager.condutores.size(), 1) << log().toStdString();
    EXPECT_EQ(valor(manager.condutores[0], QStringLiteral("NomeCondutor")), QStringLiteral("PAULO ROBERTO SANTOS"));

    runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& d) { click(d, QStringLiteral("B_Cancela")); });
    btnInserirCondutorClick(*janela, seleciona({2001}));
    runner.verify();
    // Still the one event from the first search: cancelling the form adds none.
    EXPECT_EQ(manager.condutores.size(), 1);
}

TEST_F(EventosMDFe, DriverInclusion) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (7201, 'PAULO ROBERTO SANTOS', '39053344705')"));
    // Function 5 here is not the function 10 that the search lists. The limit to drivers belongs
    // to the search form; inserirCondutorMDFe accepts the employee code it is given.
    db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, ID_ENTIDADE, CODIGO_FUNCAO, NOME) VALUES (88, 7201, 5, 'PAULO')"));
    // An employee code without an entity ends the inclusion with its red line.
    inserirCondutorMDFe(*janela, seleciona({2001}), 999);
    EXPECT_TRUE(log().contains(QStringLiteral("Condutor 999não localizado..."))) << log().toStdString();
    // The failed lookup must end before the event is sent, so the double has received nothing.
    EXPECT_TRUE(manager.condutores.isEmpty());

    inserirCondutorMDFe(*janela, seleciona({2001}), 88);
    ASSERT_EQ(manager.condutores.size(), 1);
    const Pairs& campos = manager.condutores[0];
    EXPECT_EQ(valor(campos, QStringLiteral("Documento")), QStringLiteral("ICO"));
    EXPECT_EQ(valor(campos, QStringLiteral("NomeCondutor")), QStringLiteral("PAULO ROBERTO SANTOS"));
    EXPECT_EQ(valor(campos, QStringLiteral("CPFCondutor")), QStringLiteral("39053344705"));
    EXPECT_EQ(valor(campos, QStringLiteral("SequenciaEvento")), QStringLiteral("1"));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT ID_ENTIDADE, NOME, CPF FROM ZELTA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 2001 "
                                     "AND ID_ENTIDADE = 7201"))
                  .size(),
              1);
    // A second inclusion is the next event of the manifest, not a duplicate of the first.
    inserirCondutorMDFe(*janela, seleciona({2001}), 88);
    ASSERT_EQ(manager.condutores.size(), 2);
    EXPECT_EQ(valor(manager.condutores[1], QStringLiteral("SequenciaEvento")), QStringLiteral("2"));
    // Rows without a sequence number are filtered out, so only drivers added through an event are
    // compared. The same driver included twice gives two rows, numbered 1 and 2.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT SEQUENCIA_EVENTO FROM ZELTA_FIS.MDFE_MOTORISTA WHERE ID_MDFE = 2001"
                                     " AND SEQUENCIA_EVENTO IS NOT NULL ORDER BY SEQUENCIA_EVENTO")),
              (QList<QVariantList>{{1}, {2}}));

    // Only authorised manifests take another driver.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 2001"));
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido inserir um novo condutor para uma MDFe na situação \"Autorizada\"!"));
    inserirCondutorMDFe(*janela, seleciona({2001}), 88);
    EXPECT_EQ(manager.condutores.size(), 2);
}

// Every billing address of the parties once: the CT-e's and the invoices'
// recipients, another document's recipient and the issuer.
TEST_F(EventosMDFe, EmailGoesToTheParties) {
    // Six address rows lead to four mails: 902 is of type VE instead of FA, and 905 and 906 hold
    // the same address for entity 7104, which is mailed once.
    for (const char* sql : {
             "UPDATE ZELTA_FIS.CTE SET ID_ENTIDADE_DESTINATARIO = 7101 WHERE ID_CTE = 77001",
             "UPDATE ZELTA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 7102 WHERE ID_NOTA_FISCAL = 1001",
             "UPDATE ZELTA_FIS.MDFE_DOCUMENTO SET DESTINATARIO_ID_ENTIDADE = 7103 WHERE ID_MDFE_DOCUMENTO = 3",
             "UPDATE ZELTA_FIS.MDFE SET EMITENTE_ID_ENTIDADE = 7104 WHERE ID_MDFE = 2001",
             "INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (901, 7101, 'compras@atacado.com.br', 'FA')",
             "INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (902, 7101, 'vendas@atacado.com.br', 'VE')",
             "INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (903, 7102, 'joao@transportes.com.br', 'FA')",
             "INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (904, 7103, 'recebimento@campinas.com.br', 'FA')",
             "INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (905, 7104, 'fiscal@frigo.com.br', 'FA')",
             "INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (906, 7104, 'fiscal@frigo.com.br', 'FA')",
         })
        db.exec(QString::fromUtf8(sql));
    // The status is set to cancelled because such manifests may be mailed too, not only authorised
    // ones.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 2001"));
    db::Query& selecao = seleciona({2001});
    EXPECT_NO_THROW(verificaSelecaoReenviarEmailMDFe(*janela, selecao));
    gerenciaReenvioEmailsMDFe(*janela, selecao);
    QStringList destinos;
    for (const Pairs& campos : manager.emails) destinos << valor(campos, QStringLiteral("EmailDestinatario"));
    // The mails go out in alphabetical order of address, not in order of entity: the issuer 7104
    // comes second, ahead of 7102 and 7103.
    EXPECT_EQ(destinos, (QStringList{QStringLiteral("compras@atacado.com.br"), QStringLiteral("fiscal@frigo.com.br"),
                                     QStringLiteral("joao@transportes.com.br"), QStringLiteral("recebimento@campinas.com.br")}));
    // value(0) gives an empty list of fields if no mail was sent, so the checks below fail with a
    // message instead of reading outside the list. The const reference keeps the returned
    // temporary alive.
    const Pairs& primeiro = manager.emails.value(0);
    EXPECT_EQ(valor(primeiro, QStringLiteral("Assunto")), QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais"));
    EXPECT_EQ(valor(primeiro, QStringLiteral("AnexaPDF")), QStringLiteral("1"));
    EXPECT_EQ(valor(primeiro, QStringLiteral("ChaveNota")), k2001);
    EXPECT_TRUE(log().contains(QStringLiteral("Email enviado com sucesso! MDFe: 301 ! Destinatário :compras@atacado.com.br")))
        << log().toStdString();

    // A manifest in typing is not mailed.
    dialogs.expect(QStringLiteral("Para a(s) mdfe(s) 303 selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                                  "e-mail de MDFes Autorizadas ou Canceladas! "))
        .type(ui::mtWarning);
    // 2001 is cancelled and therefore allowed, so the warning names only 303. This call also
    // refills the query behind selecao.
    EXPECT_THROW(verificaSelecaoReenviarEmailMDFe(*janela, seleciona({2001, 2003})), Abort);
}

// A contingency manifest still in processing is printed; a normal one in
// typing is named as skipped.
TEST_F(EventosMDFe, PreviewOfAContingencyManifestInProcessing) {
    print::printtest::RecordingServices servicos;
    // While this object lives, files to be opened go to servicos and are only recorded. It is
    // declared after servicos and so is destroyed before it.
    print::ScopedPrintServices instala{servicos};
    manager.pdf = pdf(QStringLiteral("DAMDFE 301"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'P', FORMA_EMISSAO = 2 WHERE ID_MDFE = 2001"));
    previewMDFe(*janela, seleciona({2001}));
    EXPECT_EQ(manager.impressas, QStringList{k2001});
    ASSERT_EQ(servicos.opened.size(), 1);
    EXPECT_TRUE(QFileInfo(servicos.opened[0]).fileName().startsWith(QStringLiteral("MDFe")));
    EXPECT_TRUE(janela->B_Envia->isEnabled());

    // 2002 gets an access key as well, which shows that having a key does not make a manifest
    // printable: its status "D" with normal issue still keeps it out.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'D', FORMA_EMISSAO = 1, CHAVE_ACESSO = :K WHERE ID_MDFE = 2002"),
            params({{QStringLiteral("K"), k2002}}));
    dialogs.expect(QStringLiteral("Os Documentos 302 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\r"
                                  "OS outros Documentos Selecionados foram impressos!"));
    previewMDFe(*janela, seleciona({2001, 2002}));
    // The second preview fetches one more PDF, taking impressas from 1 to 2, but hands no further
    // file over to be opened.
    EXPECT_EQ(servicos.opened.size(), 1);
    EXPECT_EQ(manager.impressas.size(), 2);
}

TEST_F(EventosMDFe, ObservationsAskForManifestsInTyping) {
    dialogs.expect(QStringLiteral("Somente é permitido alterar observações de MDFe em digitaçao!")).type(ui::mtWarning);
    // 2001 is authorised and 2003 is in typing; one manifest in the wrong status is enough to
    // refuse the selection.
    EXPECT_THROW(validarSelecaoObservacaoMDFe(seleciona({2001, 2003})), Abort);
    dialogs.expect(QStringLiteral("Selecione um mdfe para prosseguir!")).type(ui::mtWarning);
    EXPECT_THROW(validarSelecaoObservacaoMDFe(seleciona({})), Abort);
    EXPECT_NO_THROW(validarSelecaoObservacaoMDFe(seleciona({2003})));
}

// A manifest in typing: its complementary information is edited in the
// documents' observation editor and saved.
TEST_F(EventosMDFe, ObservationsEditTheComplementaryInformation) {
    // Registering returns the editor that was set before. An empty one is installed first to show
    // that the button raises an exception when no editor is registered.
    const TEditorObservacaoEdoc anterior = RegistraEditorObservacaoEdoc({});
    // The registered editor outlives the test, so the guard puts the earlier one back on every way
    // out, including an exception.
    auto volta = qScopeGuard([&] { RegistraEditorObservacaoEdoc(anterior); });
    EXPECT_THROW(btnObservacaoMDFeClick(*janela, seleciona({2003})), Exception);
    RegistraEditorObservacaoNotaAvulsa();
    TestModalRunner runner;
    // The handler fills in the form and presses OK while the click function below is waiting for
    // it, so the text is already saved when that function returns.
    runner.expectForm<TF_eDocObservacao>([](TF_eDocObservacao& t) {
        EXPECT_FALSE(t.MemoObservacoes->isReadOnly());
        t.MemoObservacoes->setPlainText(QStringLiteral("CARGA LACRADA - LACRE 00451"));
        t.B_OK->click();
    });
    btnObservacaoMDFeClick(*janela, seleciona({2003}));
    EXPECT_EQ(db.value(QStringLiteral("SELECT INFORMACAO_COMPLEMENTAR FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 2003")).toString(),
              QStringLiteral("CARGA LACRADA - LACRE 00451"));
}

} // namespace
} // namespace zelta::test
