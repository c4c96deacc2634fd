/*
 * Drives the browser of manual outgoing notes over the demo rows: filtering, altering, deleting,
 * handing notes to the e-doc manager, releasing for reprint, printing trade bills and generating
 * taxation on close. The base fixture registers a recording manager in place of the real one;
 * derived fixtures add a second clerk's session, recorded print services or the real local
 * manager. Tests mostly queue the answers to coming dialogs, move the query to a note, act, and
 * then compare the window with the stored rows. Answers have to be queued before the action that
 * asks, and TearDown puts the global registrations back.
 */
#include "invoices/U_Nota_Avulsa.h"
#include "layouts/JanelaNotaAvulsa.h"

#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Nativo.h"
#include "tests/support/LibraryTest.h"
#include "frame/U_ZELTA.h"
#include "frame/U_Erro.h"
#include "platform/db/oracompat/ScriptSplitter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "billing/U_Nota_Faturada.h"
#include "platform/print/PreviewWindow.h"
#include "receivables/U_ImpressaoDuplicata.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/support/DemoRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/Artefatos.h"
#include "platform/db/UpdateSQL.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QTreeView>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// A manager that records what the browser asks of it.
struct GerenciadorFalso : public QWidget, public IImplementsEdoc {
    // One entry for each recorded call, with the number it received, such as "NFe 97112" for a
    // single note or "NFSe 10" for a key.
    QStringList chamadas;
    // Copied while the call runs, since the rows under key 10 belong to the caller and may change
    // once the call returns.
    QList<int> chave10;
    // Makes both recording methods throw. They record first, so a failed call still leaves its
    // entry in chamadas.
    bool falha = false;
    // These three are members because the creator hands out pointers to them, which have to stay
    // valid as long as the manager itself.
    TspdNFe nfe;
    TspdCTe cte;
    TspdMDFe mdfe;

    void parametroControleDataFaturamento(int, const QString&, int) override {}
    void gerenciarRomaneio() override {}
    void gerenciarCTe() override {}
    void gerenciarMDFe() override {}
    void gerenciarViagem() override {}
    // The number is a key of CLAUSULA_IN, not a note: the notes are the rows stored under it. The
    // rows read are those under key 10 whatever number arrives, so the recorded text is what shows
    // that 10 was really passed.
    void gerenciarNFSe(int key) override {
        chamadas << QStringLiteral("NFSe %1").arg(key);
        for (const QVariant& v : lerChave10()) chave10 << v.toInt();
        if (falha) throw Exception(QStringLiteral("Gerenciador fora do ar"));
    }
    void gerenciarOrdemCompra(int) override {}
    void gerenciarNFe(int id, TNFe&) override {
        chamadas << QStringLiteral("NFe %1").arg(id);
        if (falha) throw Exception(QStringLiteral("Gerenciador fora do ar"));
    }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }

    // Uses a query of its own on the application's database, so it sees what the browser has
    // written by the time of the call. Ordering by ROWID stands for the order of insertion, which
    // the test of the selected notes compares.
    static QList<QVariant> lerChave10() {
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 10 ORDER BY ROWID"));
        q.open();
        QList<QVariant> v;
        for (q.first(); !q.eof(); q.next()) v << q.fieldByName("NUMERO").value();
        return v;
    }
};

// Common ground of the note tests: company 11 is current, the demo notes are loaded and the local
// e-doc manager is the recording fake. The window itself is not opened here, so a test can still
// change rows before its first listing.
class NotaAvulsa : public LibraryTest {
protected:
    NotaAvulsa() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit NotaAvulsa(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : LibraryTest(std::move(sessao)) {}

    // Each registration returns the creator it replaces, and the three are kept for TearDown
    // because they are shared by the whole process. Company 11 is made current last, after its
    // demo rows exist, and the window later opens on it.
    void SetUp() override {
        LibraryTest::SetUp();
        manager_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, {});
        // The creator runs only when the browser asks for a manager, and it reads falhar at that
        // moment. A test that wants a failure therefore sets falhar before the click; setting it
        // later would not reach a manager that already exists.
        nativo_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, [this] {
            falso = new GerenciadorFalso;
            falso->falha = falhar;
            TGerenciadorEdocCriado c;
            c.janela = falso;
            c.edoc = falso;
            c.spdNFe = &falso->nfe;
            c.spdCTe = &falso->cte;
            c.spdMDFe = &falso->mdfe;
            return c;
        });
        // An empty creator leaves the window without a detail form, the state in which New and
        // Alter answer with a message.
        detalhe_ = RegistraDetalheNotaAvulsa({});
        carregaDemo(db, QStringLiteral("01_empresas.sql"));
        carregaDemo(db, QStringLiteral("07_componente_local.sql"));
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(11); END;"));
    }

    // The window goes first, while the manager and the database it works with still exist. If the
    // fake has already been destroyed, the QPointer yields null and the delete does nothing. The
    // base class comes last, once nothing here needs the connection.
    void TearDown() override {
        if (TF_Nota_Avulsa* j = F_Nota_Avulsa) j->free();
        delete falso.data();
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, manager_);
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, nativo_);
        RegistraDetalheNotaAvulsa(detalhe_);
        LibraryTest::TearDown();
    }

    // The window is reached through the global F_Nota_Avulsa that ExecutaNotaAvulsa fills. The
    // reference is good only until the window is closed or freed, so tests that open it repeatedly
    // call this again each time.
    TF_Nota_Avulsa& abre() {
        ExecutaNotaAvulsa(false);
        EXPECT_TRUE(F_Nota_Avulsa);
        return *F_Nota_Avulsa;
    }

    // Sets every one of the six boxes, so nothing carries over from an earlier search: passing
    // only "CkbAbertas" ticks that box and clears the other five. The names are object names, not
    // captions. The list changes with the click on B_Localiza, not with the ticks.
    static void localiza(TF_Nota_Avulsa& j, int empresa, const QStringList& caixas) {
        j.combo_empresas->setKeyValue(empresa);
        for (QCheckBox* c : {j.CkbAbertas, j.CkbDivergentes, j.CkbEmEmissao, j.CkbEmitidas, j.CkbCanceladas, j.CkbDenegadas})
            c->setChecked(caixas.contains(c->objectName()));
        ASSERT_TRUE(click(j, QStringLiteral("B_Localiza")));
    }

    // Gives the listed note numbers in the order of the query, as text, so that order and content
    // are compared together. An empty list gives an empty QStringList.
    static QStringList notas(TF_Nota_Avulsa& j) {
        QStringList n;
        db::Query& q = j.Q_Nota_Saida;
        for (int i = 0; i < q.rowCount(); ++i) n << q.atRow(i, [&] { return q.fieldByName("NOTA_SAIDA").asString(); });
        return n;
    }

    // Takes the note number, not the sequential key; note 4401, for one, is stored under key
    // 97111. It returns false when the current filter does not list the note, which is why callers
    // wrap it in ASSERT_TRUE.
    static bool vaiPara(TF_Nota_Avulsa& j, int nota) { return j.Q_Nota_Saida.locate(QStringLiteral("NOTA_SAIDA"), nota); }

    // Becomes null by itself when the manager is destroyed, so isNull tells both that none was
    // created and that the last one is gone.
    QPointer<GerenciadorFalso> falso;
    bool falhar = false;

private:
    // The creators that were registered before SetUp, put back by TearDown.
    TCriadorGerenciadorEdoc manager_, nativo_;
    TCriadorDetalheNotaAvulsa detalhe_;
};

// The order matches the letters P, D, G, I, C, R that the filter test expects when all six boxes
// are ticked.
const QStringList kTodas{QStringLiteral("CkbAbertas"),  QStringLiteral("CkbDivergentes"), QStringLiteral("CkbEmEmissao"),
                         QStringLiteral("CkbEmitidas"), QStringLiteral("CkbCanceladas"),  QStringLiteral("CkbDenegadas")};

TEST_F(NotaAvulsa, OpensOnTheCurrentCompanyAndTheLast30DaysWithTheOpenAndInEmissionNotes) {
    TF_Nota_Avulsa& j = abre();
    EXPECT_EQ(j.caption(), QStringLiteral("Nota Fiscal de Saída Manual"));
    // Each row gives the box, its caption, its font colour and whether it starts ticked. The three
    // ticked ones explain the opening list below, which holds open, divergent and in-emission
    // notes but not the issued 4404.
    const std::tuple<QCheckBox*, const char*, QColor, bool> caixas[] = {
        {j.CkbAbertas, "Abertas", ui::colors::clBlue, true},       {j.CkbDivergentes, "Divergentes", ui::colors::clRed, true},
        {j.CkbEmEmissao, "Em Emissão", ui::colors::clBlue, true},  {j.CkbEmitidas, "Emitida", ui::colors::clWindowText, false},
        {j.CkbCanceladas, "Cancelada", ui::colors::clRed, false},  {j.CkbDenegadas, "Denegada", QColor(128, 0, 128), false},
    };
    for (const auto& [caixa, legenda, cor, marcada] : caixas) {
        SCOPED_TRACE(legenda);
        EXPECT_EQ(caixa->text(), QString::fromUtf8(legenda));
        EXPECT_EQ(ui::fontColor(caixa), cor);
        EXPECT_EQ(caixa->isChecked(), marcada);
    }
    EXPECT_EQ(j.combo_empresas->keyValue().toInt(), 11);
    EXPECT_EQ(j.DataFinal->date(), QDate::currentDate());
    EXPECT_EQ(j.DataInicial->date(), QDate::currentDate().addDays(-30));
    EXPECT_EQ(j.utiliza_nfe, 1);
    EXPECT_EQ(j.tipo_ambiente, 2);
    EXPECT_EQ(j.tipo_emissor, 1);
    // Newest first, then the higher number; the plant's load notes are not stand-alone.
    EXPECT_EQ(notas(j), (QStringList{"4401", "118", "4402", "4403"}));
    EXPECT_TRUE(j.B_Print->isHidden());
    EXPECT_FALSE(j.Permisses1->itemVisible());
    EXPECT_FALSE(j.Imprime1->itemVisible());

    // The window opens wide enough for every column, "Criação" the last one.
    j.resize(j.width(), 420);
    // The new size has to be laid out before the columns are measured; without this the viewport
    // could still report its old width.
    QCoreApplication::processEvents();
    // Adds up the width of every column. A total no wider than the viewport means that all of them
    // fit without scrolling sideways.
    int colunas = 0;
    for (int c = 0; c < j.DBGrid1->view()->header()->count(); ++c) colunas += j.DBGrid1->view()->columnWidth(c);
    EXPECT_LE(colunas, j.DBGrid1->view()->viewport()->width());
    EXPECT_TRUE(salvaArtefato(j, QStringLiteral("nota_avulsa.png")));
}

// Each search has to replace the letters of the one before: after "abertas" leaves P,
// "divergentes" expects D alone. With no box ticked there are no letters and no notes, rather than
// every note. The last case switches to company 10, so it also shows that the company limits the
// list.
TEST_F(NotaAvulsa, EachBoxPutsItsLetterUnderKeyZeroAndListsItsNotes) {
    const struct {
        const char* nome;
        int empresa;
        QStringList caixas;
        QStringList letras;
        QStringList notas;
    } casos[] = {
        {"nenhuma", 11, {}, {}, {}},
        {"abertas", 11, {"CkbAbertas"}, {"P"}, {"4401", "118"}},
        {"divergentes", 11, {"CkbDivergentes"}, {"D"}, {"4402"}},
        {"em emissao", 11, {"CkbEmEmissao"}, {"G"}, {"4403"}},
        {"emitidas", 11, {"CkbEmitidas"}, {"I"}, {"4404"}},
        {"canceladas e denegadas", 11, {"CkbCanceladas", "CkbDenegadas"}, {"C", "R"}, {"4405", "4406"}},
        {"todas da matriz", 10, kTodas, {"P", "D", "G", "I", "C", "R"}, {"12601", "12602", "245", "12603", "12604"}},
    };
    TF_Nota_Avulsa& j = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        localiza(j, c.empresa, c.caixas);
        QStringList letras;
        for (const QVariantList& l : db.rows(QStringLiteral("SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0")))
            letras << l.value(0).toString();
        EXPECT_EQ(letras, c.letras);
        EXPECT_EQ(notas(j), c.notas);
    }
}

TEST_F(NotaAvulsa, AlterAndDeleteFollowTheNotesSituation) {
    TF_Nota_Avulsa& j = abre();
    localiza(j, 11, kTodas);
    // The rows on screen were read before this change. The loop searches again when it switches to
    // company 10, so note 12603 is judged on the values stored by then.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_MANUAL = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 97123"));
    const struct {
        int empresa;
        int nota;
        bool altera, exclui;
    } casos[] = {
        {11, 4401, true, true},   // open
        {11, 4402, true, true},   // open with divergences
        {11, 4403, true, true},   // in emission
        {11, 4404, true, true},   // issued, printed by hand
        {11, 4405, false, false}, // cancelled
        {11, 4406, false, false}, // denied
        {10, 12603, true, false}, // issued by the system
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        // Searches again only when the company changes. The first six cases share the list of
        // company 11 and the seventh switches to 10.
        if (j.combo_empresas->keyValue().toInt() != c.empresa) localiza(j, c.empresa, kTodas);
        ASSERT_TRUE(vaiPara(j, c.nota));
        // The button and its menu item are two ways to the same action, so they have to be enabled
        // and disabled together.
        EXPECT_EQ(j.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(j.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(j.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(j.Exclui1->isEnabled(), c.exclui);
    }
}

TEST_F(NotaAvulsa, DeleteIsRefusedWhileTheNoteHasItemsOrTitlesAndAsksOtherwise) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA) VALUES (88001, 11)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TITULO_RECEBER) "
                           "VALUES (97113, 88001)"));
    // A link to a title that no longer exists does not hold the note back.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TITULO_RECEBER) "
                           "VALUES (97111, 88999)"));
    TF_Nota_Avulsa& j = abre();
    // Asks the table rather than the list, so a note hidden by the filter would still count as
    // existing. The key identifies one row, hence the comparison with 1.
    const auto existe = [&](int id) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :ID"),
                        params({{QStringLiteral("ID"), id}}))
                   .toInt() == 1;
    };
    // Three notes, three outcomes: 118 has items and 4403 has the title linked above, so both are
    // refused without a question. Only 4401 gets as far as the question, because its link points
    // to title 88999, which was never inserted.
    ASSERT_TRUE(vaiPara(j, 118));
    dialogs.expect(QStringLiteral("Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota."));
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    ASSERT_TRUE(vaiPara(j, 4403));
    dialogs.expect(QStringLiteral("Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois excluir a nota."));
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    ASSERT_TRUE(vaiPara(j, 4401));
    // Answering no has to leave the note in place. The same note is then deleted without moving to
    // it again, so the refusal must also keep it current.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    EXPECT_TRUE(existe(97111));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    dialogs.verify();
    EXPECT_FALSE(existe(97111));
    // The two refused notes, 118 and 4403, are still stored under their keys 97117 and 97113.
    EXPECT_TRUE(existe(97117));
    EXPECT_TRUE(existe(97113));
    EXPECT_EQ(notas(j), (QStringList{"118", "4402", "4403"}));
}

// While the window exists the stand-alone layouts reach its print dialog and
// its rural property (never assigned: 0); once it is gone they find no window.
TEST_F(NotaAvulsa, TheLayoutsReachThePrintDialogAndPropertyOnlyWhileTheWindowExists) {
    TF_Nota_Avulsa& j = abre();
    layouts::JanelaNotaAvulsa* janela = layouts::JanelaNotaAvulsaAberta();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->IdPropriedade(), 0);
    EXPECT_EQ(j.id_propriedade, 0);
    // The first answer picks a printer, so the call returns true and the dialog keeps the name.
    // The second, nullopt, stands for a cancelled dialog and has to come back as false.
    dialogs.expectDialog(ui::DialogKind::Print, QStringLiteral("EPSON LX-350"));
    EXPECT_TRUE(janela->ExecutaPrintDialog1());
    EXPECT_EQ(j.PrintDialog1.printerName, QStringLiteral("EPSON LX-350"));
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    EXPECT_FALSE(janela->ExecutaPrintDialog1());
    dialogs.verify();
    j.free();
    // The window's deletion is deferred to the event loop, which does not run here. Delivering the
    // DeferredDelete events by hand destroys it now; otherwise the lookup below could still find
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(layouts::JanelaNotaAvulsaAberta(), nullptr);
}

TEST_F(NotaAvulsa, NewAndAlterSayTheDetailIsNotAvailableYet) {
    TF_Nota_Avulsa& j = abre();
    ASSERT_TRUE(vaiPara(j, 4401));
    // Only part of the message is matched, along with its information type. It appears because
    // SetUp registered no creator for the detail form.
    dialogs.expectMatch(QStringLiteral("ainda não está disponível")).type(ui::mtInformation);
    ASSERT_TRUE(click(j, QStringLiteral("B_Novo")));
    dialogs.expectMatch(QStringLiteral("ainda não está disponível")).type(ui::mtInformation);
    ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
    dialogs.verify();
}

TEST_F(NotaAvulsa, EdocHandsOverTheCurrentNFeAloneOrTheSelectedNotesUnderKey10) {
    // Inserted before the window opens and dated yesterday, so that it falls within the 30 days of
    // the first listing.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, "
                           "DATA_EMISSAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_INDICE) "
                           "VALUES (97130, 11, 4410, 'NFe', '1', TRUNC(SYSDATE) - 1, 'M', 7001, 701, 1)"));
    TF_Nota_Avulsa& j = abre();
    ASSERT_TRUE(vaiPara(j, 4410));
    dialogs.expect(QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
    ASSERT_TRUE(click(j, QStringLiteral("b_eDoc")));
    // The refusal has to come before any manager is created, not from the manager.
    EXPECT_TRUE(falso.isNull());

    // Several rows selected, the current one an NF-e: that note alone.
    j.DBGrid1->clearSelection();
    // Selects every row by index, counting from 0. The locate that follows decides which one is
    // current, and the current note is what the button goes by here.
    for (int r = 0; r < j.Q_Nota_Saida.rowCount(); ++r) j.DBGrid1->selectRow(r);
    ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("NOTA_SAIDA"), 4402));
    ASSERT_TRUE(click(j, QStringLiteral("b_eDoc")));
    ASSERT_FALSE(falso.isNull());
    EXPECT_EQ(falso->chamadas, QStringList{QStringLiteral("NFe 97112")});
    // Removes the first manager so that the checks after the next click can only pass on one
    // created by that click, with an empty record.
    delete falso.data();

    // A service note current: every selected note under key 10, NF-e among them, as the grid lists its selection.
    j.DBGrid1->clearSelection();
    ASSERT_TRUE(vaiPara(j, 4403));
    // recNo counts from 1 and selectRow from 0, hence the subtraction: the first record is grid
    // row 0.
    j.DBGrid1->selectRow(j.Q_Nota_Saida.recNo() - 1);
    ASSERT_TRUE(vaiPara(j, 118));
    j.DBGrid1->selectRow(j.Q_Nota_Saida.recNo() - 1);
    ASSERT_TRUE(click(j, QStringLiteral("b_eDoc")));
    ASSERT_FALSE(falso.isNull());
    EXPECT_EQ(falso->chamadas, QStringList{QStringLiteral("NFSe 10")});
    // Note 4403 (97113) was selected first, yet 118 (97117) comes first here. The keys are handed
    // over in the order of the grid, not in the order of selection.
    EXPECT_EQ(falso->chave10, (QList<int>{97117, 97113}));
}

TEST_F(NotaAvulsa, EdocRefusesACategoryTransmittedOutsideAndLetsTheManagerGoWhenItFails) {
    // The current company is changed before the window opens, so that it starts on company 10
    // instead of the 11 set by the fixture.
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
    TF_Nota_Avulsa& j = abre();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12603));
    dialogs.expect(QStringLiteral("ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo Emissor Quorvane (eDoc)."));
    ASSERT_TRUE(click(j, QStringLiteral("b_eDoc")));
    dialogs.verify();

    // Company 11's manager fails: the error reaches the clerk and the list is read again.
    localiza(j, 11, kTodas);
    // Set while no manager exists: the refusal above came before one was created, so the next
    // click builds one that copies this value.
    falhar = true;
    ASSERT_TRUE(vaiPara(j, 4401));
    // Changes the row behind the window's back. The list still holds the old situation, so finding
    // G in it afterwards proves that it was read again after the failure.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 97111"));
    QString dito;
    auto* app = ui::Application::instance();
    const auto anterior = app->onException;
    // An exception raised during a click reaches the application's handler and not this test, so
    // the handler is replaced to keep its text. The previous one is put back right after the
    // click, before any check can end the test.
    app->onException = [&](QObject*, const std::exception& e) { dito = QString::fromUtf8(e.what()); };
    ASSERT_TRUE(click(j, QStringLiteral("b_eDoc")));
    app->onException = anterior;
    EXPECT_EQ(dito, QStringLiteral("Gerenciador fora do ar"));
    // Located again because reading the list anew need not leave the same note current.
    ASSERT_TRUE(vaiPara(j, 4401));
    EXPECT_EQ(j.Q_Nota_Saida.fieldByName("SITUACAO").asString(), QStringLiteral("G"));
}

// Taxation is generated when the window closes, for the note that is current then; key 97117 is
// note 118. The company's country decides: with Paraguay no row appears, with Brasil one does.
TEST_F(NotaAvulsa, ClosingGeneratesTheTaxationOfABrazilianCompanysNoteOnce) {
    const auto linhas = [&] {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 97117")).toInt();
    };
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (55, 55, 'Brasil')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (600, 600, 'Paraguai')"));
    // Company 11 starts outside Brazil so that the first closing shows the case without taxation,
    // while the table has no row yet for this note.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET ID_PAIS = 600 WHERE CODIGO_EMPRESA = 11"));
    {
        // The block keeps the reference from being used after close, when the window may no longer
        // exist.
        TF_Nota_Avulsa& j = abre();
        ASSERT_TRUE(vaiPara(j, 118));
        j.close();
    }
    EXPECT_EQ(linhas(), 0);
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET ID_PAIS = 55 WHERE CODIGO_EMPRESA = 11"));
    // Two rounds of opening and closing with the same note current. A count of 1 afterwards shows
    // that the second closing added no further row.
    for (int vez = 0; vez < 2; ++vez) {
        TF_Nota_Avulsa& j = abre();
        ASSERT_TRUE(vaiPara(j, 118));
        j.close();
    }
    EXPECT_EQ(linhas(), 1);
    EXPECT_DOUBLE_EQ(db.value(QStringLiteral("SELECT IMPOSTO_DEBITADO FROM ZELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 97117"))
                         .toDouble(),
                     552.0);
}

TEST_F(NotaAvulsa, ReleaseForReprintPutsTheNoteBackInEmission) {
    TF_Nota_Avulsa& j = abre();
    localiza(j, 11, kTodas);
    ASSERT_TRUE(vaiPara(j, 4404));
    // The question and then the success message are expected, in the order they appear. The space
    // at the end belongs to the question's text.
    dialogs.expect(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), ui::mrYes);
    dialogs.expect(QStringLiteral("Processo concluído com sucesso!"));
    j.SpeedButton1Click(nullptr);
    dialogs.verify();
    // The release reads the list again but has to stay on the same note, whose situation goes from
    // issued, I, back to in emission, G.
    EXPECT_EQ(j.Q_Nota_Saida.fieldByName("NOTA_SAIDA").asInteger(), 4404);
    EXPECT_EQ(j.Q_Nota_Saida.fieldByName("SITUACAO").asString(), QStringLiteral("G"));
}

// Two clerks on one database file: the other cancels or re-numbers the note
// while the first is asked about its release.
class NotaAvulsaDuasEstacoes : private ArquivoCompartilhado, public NotaAvulsa {
protected:
    // ArquivoCompartilhado stands first among the bases, so arquivo is already built when this
    // opens the first session on it, and it is destroyed only after NotaAvulsa. Swapping the two
    // bases would use arquivo before its construction.
    NotaAvulsaDuasEstacoes() : NotaAvulsa(arquivo.open()) {}
    // The second clerk's own session on the same file. As a member it closes before the bases are
    // destroyed, and so before the shared file goes.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
};

TEST_F(NotaAvulsaDuasEstacoes, ReleaseForReprintLeavesANoteChangedMeanwhileAsTheOtherClerkLeftIt) {
    const struct {
        const char* nome;
        const char* outro;   // what the other clerk commits during the question
        const char* depois;  // NOTA_SAIDA|SITUACAO stored afterwards
    } casos[] = {
        {"cancelada", "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :S", "4404|C"},
        {"renumerada", "UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 5404 WHERE SEQUENCIAL_NOTA_SAIDA = :S", "5404|I"},
    };
    TF_Nota_Avulsa& j = abre();
    localiza(j, 11, kTodas);
    ASSERT_TRUE(vaiPara(j, 4404));
    // The sequential key identifies the note throughout, because one of the cases changes its
    // number from 4404 to 5404 and vaiPara would no longer find it.
    const QVariant chave = j.Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Undoes what the previous case left in the table, so each one starts from note 4404,
        // issued.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4404, SITUACAO = 'I' "
                               " WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                params({{QStringLiteral("S"), chave}}));
        // Closed and opened so that the list holds the values just restored. With the old ones
        // still loaded, the release would meet a changed note before the other clerk had done
        // anything.
        j.Q_Nota_Saida.close();
        j.Q_Nota_Saida.open();
        ASSERT_TRUE(j.Q_Nota_Saida.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), chave));
        dialogs.expect(QStringLiteral("Deseja liberar as Notas Selecionadas para uma nova impressão? "), ui::mrYes)
            .meanwhile([&] {
                // Runs while the question is on screen, after the first clerk's list has read the
                // note and before the release writes it.
                db::Params p = params({{QStringLiteral("S"), chave}});
                outro->execute(QString::fromLatin1(c.outro), p);
            });
        // The handler is called directly, not through a click, so its DatabaseError arrives here
        // instead of at the application's handler. Returning normally means the other clerk's
        // change was overwritten, and that counts as a failure.
        try {
            j.SpeedButton1Click(nullptr);
            ADD_FAILURE() << "the release went through";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
        }
        dialogs.verify();
        // Compares number and situation together, joined by a bar: "5404|I" means that the new
        // number survived and that the situation was not set to G.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NOTA_SAIDA, SITUACAO FROM ZELTA_MAT.NOTA_SAIDA "
                                                " WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                                 params({{QStringLiteral("S"), chave}}))),
                  QString::fromLatin1(c.depois));
        // A release that fails must not leave its transaction open on the first clerk's session.
        EXPECT_FALSE(db.connection().inTransaction());
    }
}

// While the first clerk is asked about deleting note 4401, the other gives it
// a title and records a receipt on it: the note and the title stay.
TEST_F(NotaAvulsaDuasEstacoes, DeletingANoteIsRefusedWhileATitleGivenMeanwhileHasAReceipt) {
    TF_Nota_Avulsa& j = abre();
    ASSERT_TRUE(vaiPara(j, 4401));
    const QVariant chave = j.Q_Nota_Saida.fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    // Existing titles are refused before this question is asked, as an earlier test shows. A title
    // inserted during the question has passed that point, so it has to be caught when the deletion
    // itself runs.
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes).meanwhile([&] {
        db::Params p = params({{QStringLiteral("N"), chave}});
        outro->execute(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                      "NUMERO_TITULO, VALOR) VALUES (88002, 11, '4401-1', 812.43)"));
        outro->execute(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA, "
                                      "SEQUENCIAL_TITULO_RECEBER) VALUES (:N, 88002)"),
                       p);
        outro->execute(QStringLiteral("INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, "
                                      "SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES "
                                      "(ZELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, 88002, 300.17, 300.17, SYSDATE)"));
    });
    // The refusal is shown in the error form, whose text is compared without surrounding blanks.
    // The body closes the form so that the click can return.
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(), QStringLiteral("A nota fiscal 4401 possui título a receber baixado."));
        e.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    runner.verify();
    dialogs.verify();
    // Adds the count of the note to that of the title, so 2 means both are still there and a
    // smaller number means that one was deleted.
    EXPECT_EQ(db.value(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N) "
                                      "     + (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 88002) "
                                      "  FROM DUAL"),
                       params({{QStringLiteral("N"), chave}}))
                  .toInt(),
              2);
    EXPECT_FALSE(db.connection().inTransaction());
}

TEST_F(NotaAvulsa, ListShowsTheServiceActivityAndThePortOfEachNote) {
    // Loaded before the window opens, so that the first search already finds the activities and
    // ports.
    carregaDemo(db, QStringLiteral("08_duplicatas_avulsas.sql"));
    TF_Nota_Avulsa& j = abre();
    localiza(j, 11, kTodas);
    // A null pointer means the field has to be null in the list, not just empty. Note 4403 has
    // neither text and yet has to be listed, so a missing activity or port must not drop the row.
    const struct {
        int nota;
        const char* atividade;
        const char* porto;
    } casos[] = {
        {118, "Abate de reses, exceto suínos, prestado a terceiros", nullptr},
        {4401, nullptr, "Porto de Paranaguá"},
        {4403, nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota);
        ASSERT_TRUE(vaiPara(j, c.nota));
        const db::Field& atividade = j.Q_Nota_Saida.fieldByName("DESCRICAO_COD_ATIVIDADE");
        const db::Field& porto = j.Q_Nota_Saida.fieldByName("DESC_PORTO");
        EXPECT_EQ(atividade.isNull(), c.atividade == nullptr);
        EXPECT_EQ(porto.isNull(), c.porto == nullptr);
        if (c.atividade) {
            EXPECT_EQ(atividade.asString(), QString::fromUtf8(c.atividade));
        }
        if (c.porto) {
            EXPECT_EQ(porto.asString(), QString::fromUtf8(c.porto));
        }
    }
}

// The export the configuration names, as the library's table lists it.
void ex_impressao_duplicata_graniva(TF_Nota_Faturada** forma) { duplicatas::ImprimirDuplicataGraniva(forma); }

// The set-up dialog of the dot-matrix kit, where the clerk picks the preview.
struct ServicosImpressao : print::printtest::RecordingServices {
    // Stands for the clerk ticking the preview in the set-up dialog.
    bool escolhePreview = false;
    // The base class records the call and gives the prepared answer first. The preview is switched
    // on only when the dialog was accepted, as a refused one starts no job.
    bool runSetupDialog(print::JobSettings& settings) override {
        const bool ok = RecordingServices::runSetupDialog(settings);
        if (ok && escolhePreview) settings.preview = true;
        return ok;
    }
};

// Trade bills of the plant's notes: 4403 has two generated bills, 4401 none.
class NotaAvulsaDuplicata : public NotaAvulsa {
protected:
    // The layout is published under the library name before any test clicks the button, because
    // the configuration names it only as text. The table is static so that its entries outlive
    // this call.
    void SetUp() override {
        NotaAvulsa::SetUp();
        carregaDemo(db, QStringLiteral("08_duplicatas_avulsas.sql"));
        static const ExportacaoBiblioteca tabela[] = {ZELTA_EXPORT_ENTRY(ex_impressao_duplicata_graniva)};
        CarregaBiblioteca(QStringLiteral("faturex"), tabela);
        // While this object exists, printing goes through servicos instead of a real printer or
        // dialog.
        escopo = std::make_unique<print::ScopedPrintServices>(servicos);
    }
    // Undoes the set-up in reverse: printing goes back to the earlier services, the library's
    // table is emptied, and then the window and the database go.
    void TearDown() override {
        escopo.reset();
        CarregaBiblioteca(QStringLiteral("faturex"), {});
        NotaAvulsa::TearDown();
    }
    // The printing state of the two bills of note 4403, in the order of their keys. A null state
    // is shown as "-", so that an unmarked title can be told from G, generated, and I, printed.
    QStringList situacoes() {
        QStringList s;
        for (const QVariantList& l : db.rows(QStringLiteral("SELECT NVL(SITUACAO_DUPLICATA, '-') FROM ZELTA_FIN.TITULO_RECEBER "
                                                            "WHERE SEQUENCIAL_TITULO_RECEBER IN (971131, 971132) "
                                                            "ORDER BY SEQUENCIAL_TITULO_RECEBER")))
            s << l.value(0).toString();
        return s;
    }
    // Declared before escopo, so it is destroyed after the object that refers to it.
    ServicosImpressao servicos;
    std::unique_ptr<print::ScopedPrintServices> escopo;
};

TEST_F(NotaAvulsaDuplicata, PreviewShowsOneBillAPageForTheCurrentNoteAndMarksNothing) {
    TF_Nota_Avulsa& j = abre();
    ASSERT_TRUE(vaiPara(j, 4403));
    servicos.escolhePreview = true;
    QStringList linhas1, linhas2;
    // Takes the text of both pages while the preview is being shown and leaves the print callback
    // unused, so nothing is sent. The ASSERT leaves only this body; the size checks further down
    // then catch the empty line lists.
    servicos.onPreview = [&](const print::Document& doc, const print::PreviewOptions& opcoes, const std::function<void()>&) {
        ASSERT_EQ(doc.pageCount(), 2);
        linhas1 = doc.page(0).grid().text();
        linhas2 = doc.page(1).grid().text();
        print::PreviewWindow preview(doc, opcoes);
        preview.resize(1100, 700);
        EXPECT_TRUE(salvaArtefato(preview, QStringLiteral("nota_avulsa_duplicata.png")));
    };
    ASSERT_TRUE(click(j, QStringLiteral("b_imprime_duplicata")));
    dialogs.verify();
    ASSERT_EQ(servicos.previews.size(), 1u);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_EQ(servicos.setupCalls, 1);

    // What the browser leaves in the print context and under key 0.
    TF_Nota_Faturada& contexto = *j.F_Nota_Faturada;
    // The note's sequential key, not its number: 97113 stands for note 4403. The same key has to
    // be the one row under key 0.
    EXPECT_EQ(contexto.clausula_in, QStringLiteral("97113"));
    EXPECT_EQ(contexto.sql_impressao_duplicata, contexto.Q_Impressao_Duplicata_MetodoC.sql().text());
    EXPECT_FALSE(contexto.VerificouCondEspeciais);
    const QList<QVariantList> chave0 = db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"));
    ASSERT_EQ(chave0.size(), 1);
    EXPECT_EQ(chave0[0].value(0).toInt(), 97113);

    // One bill a page, in title order, each on its own 36-line form.
    const QString emissao = QDate::currentDate().addDays(-5).toString(QStringLiteral("dd/MM/yyyy"));
    // Guards the line indexes used below, which go up to 24.
    ASSERT_GE(linhas1.size(), 27);
    ASSERT_GE(linhas2.size(), 27);
    EXPECT_EQ(linhas1[5], QString(90, u' ') + emissao);
    // Checks columns as well as text. Counting from 0, the number starts at 38, the amount at 38 +
    // 6 + 17 = 61, the title at 61 + 8 + 17 = 86 and the due date at 86 + 6 + 9 = 101. The date is
    // 25 days ahead, 30 days after an issue 5 days ago.
    EXPECT_EQ(linhas1[9], QString(38, u' ') + QStringLiteral("004403") + QString(17, u' ') + QStringLiteral("2.160,00") + QString(17, u' ') +
                              QStringLiteral("4403-1") + QString(9, u' ') + QDate::currentDate().addDays(25).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(linhas2[9].contains(QStringLiteral("4403-2         ") + QDate::currentDate().addDays(55).toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_EQ(linhas1[16].trimmed(), QStringLiteral("Supermercado Noroeste Ltda"));
    EXPECT_EQ(linhas1[19].trimmed(), QStringLiteral("Umuarama - PR") + QString(43, u' ') + QStringLiteral("87501-000"));
    EXPECT_EQ(linhas1[24].trimmed(), QStringLiteral("DOIS MIL CENTO E SESSENTA REAIS"));
    // Looking at the preview alone must leave both titles as generated.
    EXPECT_EQ(situacoes(), (QStringList{"G", "G"}));
}

TEST_F(NotaAvulsaDuplicata, PrintingFromThePreviewMarksTheTitlesPrinted) {
    TF_Nota_Avulsa& j = abre();
    ASSERT_TRUE(vaiPara(j, 4403));
    servicos.escolhePreview = true;
    // Calls the callback the preview was given, as its print button would, so one preview and one
    // print job are recorded.
    servicos.onPreview = [](const print::Document&, const print::PreviewOptions&, const std::function<void()>& imprime) { imprime(); };
    ASSERT_TRUE(click(j, QStringLiteral("b_imprime_duplicata")));
    dialogs.verify();
    EXPECT_EQ(servicos.previews.size(), 1u);
    EXPECT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(situacoes(), (QStringList{"I", "I"}));
}

TEST_F(NotaAvulsaDuplicata, PrintingSendsTheBillsToThePrinterAndMarksOnlyGeneratedTitlesPrinted) {
    // Leaves the second bill without a printing state, while the first stays generated.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 971132"));
    TF_Nota_Avulsa& j = abre();
    ASSERT_TRUE(vaiPara(j, 4403));
    ASSERT_TRUE(click(j, QStringLiteral("b_imprime_duplicata")));
    dialogs.verify();
    EXPECT_TRUE(servicos.previews.empty());
    ASSERT_EQ(servicos.raw.size(), 1u);
    // Both bills are printed, two pages, although only one changes state. The result "I", "-"
    // shows that the marking picks out generated titles while the printing does not.
    EXPECT_EQ(j.F_Nota_Faturada->RDPrintDup.documento().pageCount(), 2);
    EXPECT_EQ(situacoes(), (QStringList{"I", "-"}));
}

// The cases differ in what stops the printing: no layout configured, a name the library does not
// list, the right name in capitals, a note without titles, and a refused set-up dialog. The
// capitals show that the name is matched with regard to case. The refused dialog expects no
// message, since the clerk made that choice.
TEST_F(NotaAvulsaDuplicata, RefusalsPrintNothingAndMarkNothing) {
    const struct {
        const char* caso;
        const char* layout;
        int nota;
        bool recusaSetup;
        const char* mensagem;
    } casos[] = {
        {"sem layout", "", 4403, false, "Não foi possível executar a impressão da(s) duplicata(s)!"},
        {"layout desconhecido", "ex_impressao_duplicata_outra", 4403, false, "Não foi possível executar a impressão da(s) duplicata(s)!"},
        {"caixa diferente", "EX_IMPRESSAO_DUPLICATA_GRANIVA", 4403, false, "Não foi possível executar a impressão da(s) duplicata(s)!"},
        {"nota sem títulos", "ex_impressao_duplicata_graniva", 4401, false, "Não há duplicatas a serem impressas !"},
        {"impressão recusada", "ex_impressao_duplicata_graniva", 4403, true, nullptr},
    };
    TF_Nota_Avulsa& j = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Changed while the window is already open, so the layout's name has to be read at the
        // click and not remembered from the opening.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_DUPLICATA = :L"), {{QStringLiteral("L"), QString::fromLatin1(c.layout)}});
        servicos.setupCalls = 0;
        // The prepared answer to the set-up dialog: false plays the clerk cancelling it.
        servicos.setupAnswers = {!c.recusaSetup};
        ASSERT_TRUE(vaiPara(j, c.nota));
        if (c.mensagem) dialogs.expect(QString::fromUtf8(c.mensagem));
        ASSERT_TRUE(click(j, QStringLiteral("b_imprime_duplicata")));
        dialogs.verify();
        EXPECT_TRUE(servicos.raw.empty());
        EXPECT_TRUE(servicos.previews.empty());
        // A refused job must not leave the report open, or the next case would start on it.
        EXPECT_FALSE(j.F_Nota_Faturada->RDPrintDup.aberto());
        EXPECT_EQ(situacoes(), (QStringList{"G", "G"}));
    }
}

TEST_F(NotaAvulsaDuplicata, TradeBillButtonIsOffWhileTheListIsEmpty) {
    TF_Nota_Avulsa& j = abre();
    EXPECT_TRUE(j.b_imprime_duplicata->isEnabled());
    // No box ticked lists no notes, so there is no current note to print bills for.
    localiza(j, 11, {});
    EXPECT_FALSE(j.b_imprime_duplicata->isEnabled());
    localiza(j, 11, kTodas);
    EXPECT_TRUE(j.b_imprime_duplicata->isEnabled());
}

// The real local manager behind "e&Doc".
class NotaAvulsaGerenciador : public NotaAvulsa {
protected:
    // Registered after the base set-up so that it replaces the fake. The base TearDown still
    // restores the creator that was there before both.
    void SetUp() override {
        NotaAvulsa::SetUp();
        RegistraTF_eDoc_Nativo();
    }
};

TEST_F(NotaAvulsaGerenciador, EdocOpensTheLocalManagerOnTheNote) {
    TF_Nota_Avulsa& j = abre();
    ASSERT_TRUE(vaiPara(j, 4403));
    bool abriu = false;
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        // The manager may be a child of the dialog or the dialog itself, so both are tried.
        auto* m = d.findChild<TF_eDoc_Nativo*>();
        if (!m) m = qobject_cast<TF_eDoc_Nativo*>(&d);
        abriu = true;
        if (m) {
            EXPECT_TRUE(m->TabSheetNFe->tabVisible());
            EXPECT_EQ(m->Q_NFe.fieldByName("ID_NOTA_FISCAL").asInteger(), 97113);
            EXPECT_EQ(m->comboModo->itemText(1), QStringLiteral("SVC-RS"));
        }
        d.close();
    });
    ASSERT_TRUE(click(j, QStringLiteral("b_eDoc")));
    // Set inside the expected dialog's body, so it shows that the dialog really opened.
    EXPECT_TRUE(abriu);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The service-invoice layout's three queries: the manual invoices under key 3
// in number order (a rural property's address and producer registration in
// place of the customer's; a foreign customer without a tax id), each
// invoice's rows in entry order with the weight for "KG", and its distinct
// ISS rows only.
TEST_F(NotaAvulsa, TheServiceLayoutsQueriesReadTheKey3InvoicesTheirRowsAndTheirIss) {
    // The rows are entered out of order on purpose: note 703 before 701 and 702, and item 2 before
    // item 1, so that a query without its own ordering would show. Note 704 has origin A instead
    // of M and must stay out although its key is listed.
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CNPJ, TIPO_PESSOA, UF, CIDADE, ENDERECO, NUMERO, "
             "BAIRRO, CEP, INSCRICAO_ESTADUAL) VALUES (98001, 'AGROPECUARIA RIO CLARO', '11222333000181', 'J', 'TO', "
             "'PALMAS', 'RUA 7', '45', 'CENTRO', '77001-000', '29.123.456-7')",
             "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, CNPJ, TIPO_PESSOA, UF, CIDADE, ENDERECO, NUMERO) "
             "VALUES (98002, 'PARAGUAY CARNES SA', '80012345', 'E', 'EX', 'ASUNCION', 'AV ESPANA', '10')",
             "INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, UF) VALUES (9998001, 'ARAGUAINA', 'TO')",
             "INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('77899-001', 9998001)",
             "INSERT INTO ZELTA_VEN.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP, ENDERECO, BAIRRO, UF, "
             "INSCRICAO_PRODUTOR) VALUES (98001, 'FAZENDA BOA VISTA', '77899-001', 'RODOVIA TO-222 KM 14', 'ZONA "
             "RURAL', 'TO', '29.987.654-3')",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "ORIGEM, ID_PROPRIEDADE_RURAL, TOTAL_PRODUTOS, VALOR_TOTAL) VALUES (98003, 703, 11, 98001, 'M', 98001, "
             "1234.57, 1234.57)",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "ORIGEM) VALUES (98001, 701, 11, 98001, 'M')",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "ORIGEM) VALUES (98002, 702, 11, 98002, 'M')",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "ORIGEM) VALUES (98004, 704, 11, 98001, 'A')",
             "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_PRODUTO, UNIDADE, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, DESCRICAO) VALUES (2, 98003, "
             "'73', 'KG', 3, 1017.35, 0.9137, 929.55, 'ABATE E DESOSSA')",
             "INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_PRODUTO, UNIDADE, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, DESCRICAO) VALUES (1, 98003, "
             "'1204', 'UN', 7, 0, 43.5743, 305.02, 'CONGELAMENTO')",
             "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
             "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (98001, 98003, 11, 1, 5933, 1234.57, 2.5, 30.86, 'ISS RETIDO PELO "
             "TOMADOR DO SERVICO')",
             "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
             "IMPOSTO_DEBITADO, OBSERVACOES) VALUES (98002, 98003, 11, 1, 5933, 1234.57, 2.5, 30.86, 'ISS RETIDO PELO "
             "TOMADOR DO SERVICO')",
             "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
             "IMPOSTO_DEBITADO) VALUES (98003, 98003, 1, 1, 5933, 1234.57, 12, 148.15)",
         })
        db.exec(QString::fromUtf8(sql));
    // Key 3 is emptied first so that only these four notes are under it, and they are entered in
    // an order that is not that of their numbers.
    LimpaClausulaIn(3);
    for (int s : {98003, 98004, 98002, 98001}) InsereClausulaIn(3, s);

    // Built directly instead of through abre, because only its queries are used and nothing has to
    // be shown.
    TF_Nota_Avulsa j;
    j.Q_NotaSaida.open();
    QStringList notas;
    for (j.Q_NotaSaida.first(); !j.Q_NotaSaida.eof(); j.Q_NotaSaida.next()) {
        QStringList c;
        for (const char* col : {"NOTA_SAIDA", "ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CIDADE_CLIENTE", "UF_CLIENTE",
                                "CEP_CLIENTE", "CNPJ_CLIENTE", "INSCRICAO_ESTADUAL_CLIENTE"})
            c << j.Q_NotaSaida.fieldByName(col).asString();
        notas << c.join(u'|');
    }
    // Note 703 belongs to the same customer as 701 but has a rural property, so address, city,
    // postal code and registration come from the property while the tax id stays the customer's.
    // Note 702's customer has type E, and its stored number 80012345 comes out empty.
    EXPECT_EQ(notas, QStringList({
                         QStringLiteral("701|RUA 7 45|CENTRO|PALMAS|TO|77001-000|11222333000181|29.123.456-7"),
                         QStringLiteral("702|AV ESPANA 10||ASUNCION|EX|||"),
                         QStringLiteral("703|RODOVIA TO-222 KM 14|ZONA RURAL|ARAGUAINA|TO|77899-001|11222333000181|"
                                        "29.987.654-3"),
                     }));

    j.Q_Itens.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 98003}});
    QStringList itens;
    for (j.Q_Itens.first(); !j.Q_Itens.eof(); j.Q_Itens.next())
        itens << j.Q_Itens.fieldByName("CODIGO_PRODUTO").asString() + u'|' +
                     j.Q_Itens.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() + u'|' +
                     j.Q_Itens.fieldByName("QUANTIDADE").asDecimal().toString() + u'|' +
                     j.Q_Itens.fieldByName("VALOR_UNITARIO").asDecimal().toString() + u'|' +
                     j.Q_Itens.fieldByName("VALOR_TOTAL").asDecimal().toString();
    // Item 1 comes first although it was inserted last, and codes are padded to six digits. For KG
    // the quantity is the weight, 1017.35, instead of the stored 3, which agrees with the total:
    // 1017.35 x 0.9137 = 929.55 rounded. The UN row keeps its 7.
    EXPECT_EQ(itens, QStringList({QStringLiteral("001204|UN|7|43.5743|305.02"),
                                  QStringLiteral("000073|KG|1017.35|0.9137|929.55")}));

    j.Q_Tributacao.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 98003}});
    ASSERT_FALSE(j.Q_Tributacao.eof());
    // Compared as exact decimals, so no rounding of floating point can hide a difference of a
    // cent.
    EXPECT_EQ(j.Q_Tributacao.fieldByName("IMPOSTO_DEBITADO").asDecimal(),
              core::Decimal::parse(QStringLiteral("30.86")));
    // The stored text "ISS RETIDO PELO TOMADOR DO SERVICO" comes back cut to its first 20
    // characters.
    EXPECT_EQ(j.Q_Tributacao.fieldByName("OBSERVACAO").asString(), QStringLiteral("ISS RETIDO PELO TOMA"));
    // Three tax rows were inserted for this note. The two of type 11 differ only in their key and
    // come back as one, and the one of type 1 is left out, so nothing may follow the first row.
    j.Q_Tributacao.next();
    EXPECT_TRUE(j.Q_Tributacao.eof());
}

} // namespace
} // namespace zelta::test
