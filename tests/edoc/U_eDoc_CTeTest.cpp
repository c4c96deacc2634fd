/*
 * Runs the CT-e page of the document window against a test database and a manager double reached
 * over a port, covering checks, sending, resolving, mode changes, e-mail, XML export,
 * cancellation, undo of billing and observations. A typical test sets row state with SQL, ticks
 * bills through the list's SEL field, calls TCTeEdoc or the page's registered routine, and then
 * compares the table, the log pane and what the double recorded. The page fixture builds the
 * window and the later fixtures extend it, adding e-mail parties or a receivable title. Expected
 * dialogs and modal forms have to be queued before the call that opens them, because their answers
 * run inside that call.
 */
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeCTeManager.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QSignalBlocker>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using netdoubles::FakeCTeManager;
using netdoubles::FakeManagerService;

// The key has to agree with the rest of the setup: its digits 7 to 20 are the tax id
// 11222333000181 that SetUp configures for the connection, and digits 26 to 34 are 000004501, the
// number 4501 that the log messages show for row 3001.
const QString k3001 = QStringLiteral("51261211222333000181570010000045011000030010");
// This key carries the number 812 and a tax id ending in 000262, different from the 000181 in
// 3001's key. SetUp moves only the row's CODIGO_EMPRESA to company 1; the key itself stays as it
// is.
const QString k3002 = QStringLiteral("51261211222333000262570020000008121000030020");

// Gives a null string when the file cannot be opened instead of reporting an error, so an exported
// XML that was not written shows up as a failed comparison in the caller. Decoding as UTF-8 keeps
// accented text comparable with the literals.
QString leArquivoCTe(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The bills of golden/cte_tx2.sql on the CT-e page of a window of company 1
// whose manager is the CT-e double; 3002 is moved to company 1 so both travel
// in one send.
class PaginaCTe : public EdocTest {
protected:
    // The order matters. The base fixture comes first because db is used straight away, the script
    // loads the bills before they are adjusted, and the connection parameters are written before
    // the window is created and its connection configured. A fatal assertion in here skips the
    // test body but still runs TearDown, which therefore has to cope with a missing window or a
    // missing cte.
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.engine().runScript(leArquivoCTe(QStringLiteral(EDOC_GOLDEN_DIR "/cte_tx2.sql")), QString(), QStringLiteral("cte_tx2.sql"));
        // The port comes from the running double, and the group, user and password have to be the
        // same ones that the service member is constructed with. Changing one side alone breaks
        // the agreement between the window and the double.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P, EDOC_GRUPO = 'Frigo',"
                               " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("P"), service.port()}}));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET CODIGO_EMPRESA = 1 WHERE ID_CTE = 3002"));
        // Both ids are entered under 15 before Q_Cte is closed and opened again below; the demo
        // test fills the same list, after clearing it, before its window opens.
        for (int id : {3001, 3002}) InsereClausulaIn(15, id);

        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(janela);
        // Hides the tabs of the other pages, so a test that needs another one, as the mode list
        // test does with the trip page, has to make it visible again first.
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetCTe);
        janela->PageControl1->setActivePage(janela->TabSheetCTe);
        janela->Q_Cte.close();
        janela->Q_Cte.open();
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
        // Built over the window and after its connection is configured. TearDown destroys it
        // before the window for the same reason.
        cte = std::make_unique<TCTeEdoc>(*janela);
        cte->carregarModosCTe();
    }
    // Undoes SetUp in reverse: the object built over the window, then the window, then the base
    // fixture with the database. If SetUp stopped early both pointers are null, and resetting or
    // deleting null does nothing.
    void TearDown() override {
        cte.reset();
        delete janela.data();
        EdocTest::TearDown();
    }

    // Writes SEL on each row of the open list, 1 for the ids given and 0 for the rest, so ticks
    // left by an earlier call are cleared. With {3001}, row 3001 gets 1 and 3002 gets 0; an empty
    // list unticks everything. An id that is not in the list is ignored without an error. The
    // query returned comes from the window and is not the test's to delete.
    db::Query& seleciona(const QList<int>& ids) {
        db::Query& lista = janela->Q_Cte;
        for (lista.first(); !lista.eof(); lista.next()) {
            const bool marcada = ids.contains(int(lista.fieldByName("ID_CTE").asInteger()));
            lista.edit();
            lista.fieldByName("SEL").setValue(marcada ? 1 : 0);
            lista.post();
        }
        return *janela->selecionarCTe();
    }
    // The column name is pasted into the statement because a bind parameter cannot stand for a
    // name; the id is bound. A NULL column comes back as an empty string, so a test that has to
    // tell NULL from a value reads the QVariant itself.
    QString coluna(int id, const QString& nome) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_FIS.CTE WHERE ID_CTE = :ID").arg(nome), params({{QStringLiteral("ID"), id}}))
            .toString();
    }
    // The two bills and their vehicles as the seed has them.
    void recarrega() {
        // Restores what the case tables change and no more. For 3001 that is the situation and the
        // closed flag; other columns of 3001, such as ICMS_BASE, keep whatever a test has written
        // to them.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D', FECHADO = 1, ICMS_CST = '90', ICMS_BASE = 960, ICMS_ALIQUOTA = 12,"
                               " ICMS_REDUCAO_BASE = 20 WHERE ID_CTE = 3002"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D', FECHADO = 1 WHERE ID_CTE = 3001"));
        // Deleting before inserting lets the reset work whether the previous case altered vehicle
        // 3 or removed it. The row returns under the same id, which the adjustments in the case
        // tables address directly.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_VEICULO WHERE ID_CTE_VEICULO = 3"));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, CODIGO_INTERNO, RENAVAM, PLACA, TARA, CAPACIDADE_KG, CAPACIDADE_M3,"
            " TIPO_PROPRIEDADE_VEICULO, TIPO_VEICULO, TIPO_RODADO, TIPO_CARROCERIA, UF, PROPRIETARIO_CNPJ, PROPRIETARIO_RNTRC,"
            " PROPRIETARIO_NOME, PROPRIETARIO_IE, PROPRIETARIO_UF, PROPRIETARIO_TIPO)"
            " VALUES (3, 3002, 'AGR07', '998877', 'NJK3B45', 9100, 27000, 88, 'T', 0, '03', '02', 'MT', '33444555000181', '00776655',"
            " 'TRANSLOG PANTANAL LTDA', '132000111', 'MT', 0)"));
    }
    // The text accumulates over calls, so loops over cases clear the pane before each action;
    // otherwise a message from an earlier case could satisfy a later check.
    QString log() const { return janela->RichProgresso->toPlainText(); }
    // Chooses the road that enviarCTe takes: with 3.00 the bills travel in one lot behind an
    // envelope, while the tests that leave the seed's value get one request per bill. The column
    // changes after SetUp has built the window, so the send has to notice the new value.
    void versao(const QString& v) {
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = :V WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("V"), v}}));
    }
    // Sets the three fields that most answers need. Others, such as numero and dataCancelamento,
    // keep the double's defaults, and the tests that depend on them assign them afterwards.
    static FakeCTeManager::Estado estado(const QString& situacao, const QString& cstat, const QString& motivo) {
        FakeCTeManager::Estado e;
        e.situacao = situacao;
        e.cstat = cstat;
        e.motivo = motivo;
        return e;
    }

    // Declared before manager, which is constructed from it. Members are destroyed in reverse
    // order, so the service also outlives the manager attached to it.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    FakeCTeManager manager{service};
    // A QPointer becomes null if the window is destroyed elsewhere, which keeps the delete in
    // TearDown from running twice on the same object.
    QPointer<TF_eDoc> janela;
    std::unique_ptr<TCTeEdoc> cte;
};

// The checks of a CT-e's vehicles and ICMS group, on the 2.00 bill whose
// vehicles travel as veic groups.
TEST_F(PaginaCTe, TagChecks) {
    // The verdict and the message are separate expectations, since a message does not have to mean
    // a refusal: a bill without a vehicle is logged and still passes. An empty ajuste runs no
    // statement and an empty mensagem demands an empty log. For the capacity case, 1234567 has 7
    // digits against a limit of 6, so the result is false and the log names the plate.
    struct Caso {
        const char* nome;
        const char* ajuste;
        bool valido;
        const char* mensagem;
    } casos[] = {
        {"as typed", "", true, ""},
        {"capacity of 7 digits", "UPDATE ZELTA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567 WHERE ID_CTE_VEICULO = 3", false,
         "ERRO TAG CTe 812.O campo Capacidade (KG) do Veículo NJK3B45 ultrapassou 6 caracteres."},
        {"plate state XX", "UPDATE ZELTA_FIS.CTE_VEICULO SET UF = 'XX' WHERE ID_CTE_VEICULO = 3", false,
         "ERRO TAG CTe 812.O campo UF Placa do Veículo NJK3B45 está incorreto."},
        {"plate state PM straddles two states", "UPDATE ZELTA_FIS.CTE_VEICULO SET UF = 'PM' WHERE ID_CTE_VEICULO = 3", false,
         "ERRO TAG CTe 812.O campo UF Placa do Veículo NJK3B45 está incorreto."},
        {"empty plate state", "UPDATE ZELTA_FIS.CTE_VEICULO SET UF = NULL WHERE ID_CTE_VEICULO = 3", true, ""},
        {"owner state xx", "UPDATE ZELTA_FIS.CTE_VEICULO SET PROPRIETARIO_UF = 'xx' WHERE ID_CTE_VEICULO = 3", false,
         "ERRO TAG CTe 812.O campo UF do Proprietário do Veículo NJK3B45 está incorreto."},
        {"CST 00 without base", "UPDATE ZELTA_FIS.CTE SET ICMS_CST = '00', ICMS_BASE = NULL WHERE ID_CTE = 3002", false,
         "ERRO TAG CTe 812.O campo Base de Cálculo ICMS deverá ser preenchido."},
        {"CST 20 with reduction 0", "UPDATE ZELTA_FIS.CTE SET ICMS_CST = '20', ICMS_REDUCAO_BASE = 0 WHERE ID_CTE = 3002", false,
         "ERRO TAG CTe 812.O campo Alíquota Redução ICMS deverá ser preenchido."},
        {"CST 60 without rate", "UPDATE ZELTA_FIS.CTE SET ICMS_CST = '60', ICMS_ALIQUOTA = NULL WHERE ID_CTE = 3002", false,
         "ERRO TAG CTe 812.O campo Alíquota ICMS deverá ser preenchido."},
        {"no vehicle is only a black line", "DELETE FROM ZELTA_FIS.CTE_VEICULO WHERE ID_CTE = 3002", true,
         "ERRO CTE: 812. É necessário informar um veículo."},
    };
    for (const Caso& c : casos) {
        // The rows are restored before the adjustment and the log is cleared before the check, so
        // a case sees just its own change and its own messages, whatever the previous one did.
        recarrega();
        if (*c.ajuste) db.exec(QString::fromUtf8(c.ajuste));
        janela->RichProgresso->clear();
        // The number serves the messages and the id finds the row: "812" appears in "ERRO TAG CTe
        // 812." while 3002 is the key of the bill being checked.
        EXPECT_EQ(cte->validarTagsCTe(QStringLiteral("812"), 3002), c.valido) << c.nome;
        if (*c.mensagem) EXPECT_TRUE(log().contains(QString::fromUtf8(c.mensagem))) << c.nome << "\n" << log().toStdString();
        else EXPECT_TRUE(log().trimmed().isEmpty()) << c.nome << "\n" << log().toStdString();
    }
}

TEST_F(PaginaCTe, ValidStates) {
    // Case does not matter, and an empty state is accepted, which is what lets the vehicle with a
    // NULL plate state pass in TagChecks.
    for (const char* uf : {"SP", "sp", "RO", "DF", ""}) EXPECT_TRUE(ufValidaCTe(QString::fromLatin1(uf))) << uf;
    // These values catch a lookup that merely searches for the text inside a run of state codes.
    // "PM" and "GR" can arise where two neighbouring codes meet, "S" is part of several, and
    // "SPM", "FNX" and "MGR" start with an accepted code but are too long.
    for (const char* uf : {"XX", "PM", "GR", "SPM", "S", "FNX", "MGR"})
        EXPECT_FALSE(ufValidaCTe(QString::fromLatin1(uf))) << uf;
    EXPECT_TRUE(ufValidaCTe(QStringLiteral("FN")));
}

// The CT-e grid names each bill's situation; the letter stays the row's value.
TEST_F(PaginaCTe, GridShowsTheSituationByName) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3001"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 3002"));
    // The open query still holds the rows it read before the updates above, so it is closed and
    // opened again to pick up the new letters.
    janela->Q_Cte.close();
    janela->Q_Cte.open();
    ui::GridColumn* situacao = nullptr;
    for (ui::GridColumn* c : janela->GridCte->columns())
        if (c->caption() == QStringLiteral("Situação")) situacao = c;
    // The column is found by its caption, so a renamed heading stops the test here instead of
    // handing a null column to displayText.
    ASSERT_NE(situacao, nullptr);
    QStringList vistos;
    for (int linha = 0; linha < janela->Q_Cte.rowCount(); ++linha)
        vistos << janela->GridCte->displayText(linha, situacao);
    // Sorting removes any dependence on the order in which the list returns the two bills.
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("Autorizado"), QStringLiteral("Digitação")}));
    janela->Q_Cte.first();
    // The grid's text is for display alone. The field has to keep its single letter, because the
    // selection and sending rules work with values such as "A", "D" and "P".
    EXPECT_EQ(janela->Q_Cte.fieldByName("SITUACAO").asString().size(), 1);
}

// Below layout 4.00 a lot where every CT-e fails its checks posts nothing:
// the bills stay in typing and the log says why.
TEST_F(PaginaCTe, Lot300WhereAllFailPostsNothing) {
    versao(QStringLiteral("3.00"));
    // Each bill is broken in a different way, 3002 by a capacity of 7 digits and 3001 by a missing
    // ICMS base, so neither is left to go into the lot.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567 WHERE ID_CTE_VEICULO = 3"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ICMS_BASE = NULL WHERE ID_CTE = 3001"));
    cte->enviarCTe(seleciona({3001, 3002}));
    EXPECT_TRUE(manager.lotes.isEmpty());
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_EQ(coluna(3002, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_TRUE(log().contains(QStringLiteral("ultrapassou 6 caracteres"))) << log().toStdString();
}

// Below 4.00 the bills that pass travel in one lot behind the envelope; the
// lot's answers are applied to each.
TEST_F(PaginaCTe, Lot300SendsOneLotAndAppliesTheAnswers) {
    versao(QStringLiteral("3.00"));
    // Breaks 3002 alone. Both bills are still ticked, so the test shows that a failing bill is
    // dropped from the lot without holding back the one that passes.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567 WHERE ID_CTE_VEICULO = 3"));
    cte->enviarCTe(seleciona({3001, 3002}));
    ASSERT_EQ(manager.lotes.size(), 1);
    const QStringList linhas = manager.lotes.first().split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.value(0), QStringLiteral("incluirenviCTe"));
    EXPECT_EQ(linhas.value(2), QStringLiteral("versao=3.00"));
    EXPECT_EQ(linhas.value(4), QStringLiteral("Formato=tx2"));
    // The count finds bills and not the envelope: "incluirenviCTe" does not contain the text
    // "incluirCTe". One occurrence therefore means that one bill travelled.
    EXPECT_EQ(manager.lotes.first().count(QStringLiteral("incluirCTe")), 1) << "3002 failed its checks";
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_EQ(coluna(3001, QStringLiteral("NUMERO_PROTOCOLO")), QStringLiteral("151260000054321"));
    EXPECT_EQ(coluna(3001, QStringLiteral("ARQUIVO_CTE")), QStringLiteral("<cteProc>") + k3001 + QStringLiteral("</cteProc>"));
    EXPECT_EQ(coluna(3002, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_TRUE(log().contains(QStringLiteral("CTe 4501 adicionado ao lote."))) << log().toStdString();
}

// In 4.00 each CT-e is one request; a rejection is not applied during the
// send and the bill waits in processing for Resolve.
TEST_F(PaginaCTe, Send400RejectionStaysInProcessing) {
    // Scripts the answer to the send for 3001's key alone. 3002 has no scripted answer and the
    // double authorises it, so the two bills of one send end differently, "P" and "A".
    manager.aoEnviar(k3001, estado(QStringLiteral("REJEITADA"), QStringLiteral("539"), QStringLiteral("Rejeicao: Duplicidade")));
    cte->enviarCTe(seleciona({3001, 3002}));
    ASSERT_EQ(manager.lotes.size(), 2);
    for (const QString& lote : manager.lotes) {
        EXPECT_TRUE(lote.startsWith(QStringLiteral("Formato=tx2\r\nincluirCTe"))) << lote.left(60).toStdString();
        EXPECT_FALSE(lote.contains(QStringLiteral("incluirenviCTe")));
    }
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("P"));
    EXPECT_EQ(coluna(3002, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    // Even though 3001 was rejected, the send has recorded its form of emission and the text of
    // the record that was sent.
    EXPECT_EQ(coluna(3001, QStringLiteral("FORMA_EMISSAO")), QStringLiteral("1"));
    EXPECT_FALSE(coluna(3001, QStringLiteral("ARQUIVO_TX2")).isEmpty());
}

// Resolve: a bill the manager holds as rejected is posted to resolve and its
// answer applied; one already authorised is applied without a post; a
// paralysis discards the bill at the manager and leaves it in typing.
TEST_F(PaginaCTe, Resolve) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P'"));
    // The double keeps two things apart: define() sets what the manager holds now, while
    // aoResolver() sets the answer to a resolve post. 3001 is held as rejected and becomes
    // authorised through the post; 3002 is already authorised, so its key must not appear in
    // resolvidas.
    manager.define(k3001, estado(QStringLiteral("REJEITADA"), QStringLiteral("204"), QStringLiteral("Rejeicao: Duplicidade")));
    manager.aoResolver(k3001, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")));
    manager.define(k3002, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")));
    cte->resolverCTes(seleciona({3001, 3002}));
    EXPECT_EQ(manager.resolvidas, QStringList{k3001});
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_EQ(coluna(3002, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_TRUE(manager.descartadas.isEmpty());
}

// The result line of a Resolve names the bill by the number of the row being
// resolved when the manager's line carries none, on both roads: the bill the
// manager already holds authorised and the one posted to resolve.
TEST_F(PaginaCTe, ResolveResultNamesTheBillsOwnNumberWhenTheManagerGivesNone) {
    const QString numero = coluna(3001, QStringLiteral("NUMERO_DOCUMENTO"));
    // With a blank number the expected line would become the nameless "CTe:  :" that the end of
    // the loop rules out, so the test makes sure of the number first.
    ASSERT_FALSE(numero.trimmed().isEmpty());
    const QString linha = QStringLiteral("CTe: ") + numero + QStringLiteral(" : Resultado: 100  Autorizado o uso do CT-e");
    struct Caso {
        const char* nome;
        QString situacaoNoManager;
        bool postaResolve;
    };
    const Caso casos[] = {
        {"já autorizado no Manager", QStringLiteral("AUTORIZADA"), false},
        {"rejeitado, resolvido no Manager", QStringLiteral("REJEITADA"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3001"));
        // The double collects the posted keys across cases, so the list is emptied before the 0 or
        // 1 of this case is counted.
        manager.resolvidas.clear();
        // The state leaves numero unset on purpose. The number in the result line can then come
        // only from the row being resolved.
        manager.define(k3001, estado(c.situacaoNoManager, QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")));
        manager.aoResolver(k3001, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")));
        janela->RichProgresso->clear();
        cte->resolverCTes(seleciona({3001}));
        EXPECT_EQ(manager.resolvidas.size(), c.postaResolve ? 1 : 0);
        EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("A"));
        // indexOf compares whole lines, so extra or missing spaces count as a failure. The
        // position found is then used to read the colour of that same line.
        const qsizetype l = janela->RichProgresso->lines().indexOf(linha);
        ASSERT_GE(l, 0) << log().toStdString();
        EXPECT_EQ(janela->RichProgresso->lineColor(int(l)), QColor(Qt::darkGreen));
        EXPECT_FALSE(log().contains(QStringLiteral("CTe:  :"))) << log().toStdString();
    }
}

TEST_F(PaginaCTe, ResolveDuringParalysisDiscardsAndLeavesInTyping) {
    // The bill starts with form 5 so that the later check for form 1 proves that resolving put it
    // back and did not merely find it there.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_CTE = 3001"));
    manager.define(k3001, estado(QStringLiteral("REJEITADA"), QStringLiteral("204"), QStringLiteral("Rejeicao")));
    manager.paralisacao = QStringLiteral("108");
    cte->resolverCTes(seleciona({3001}));
    EXPECT_EQ(manager.descartadas, QStringList{k3001});
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_EQ(coluna(3001, QStringLiteral("FORMA_EMISSAO")), QStringLiteral("1"));
    EXPECT_TRUE(log().contains(QStringLiteral("SEFAZ: Serviço paralizado Momentaneamente"))) << log().toStdString();
}

// A handle the manager no longer has is not discarded again.
TEST_F(PaginaCTe, ResolveWithoutHandleIsNotDiscarded) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3001"));
    manager.define(k3001, estado(QStringLiteral("REJEITADA"), QStringLiteral("204"), QStringLiteral("Rejeicao")));
    // The pair is the manager's exception name and its text. As in the paralysis test the bill
    // returns to typing, but descartadas has to stay empty because the manager holds nothing to
    // discard.
    manager.excecaoResolve = {QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("Handle não encontrado")};
    cte->resolverCTes(seleciona({3001}));
    EXPECT_TRUE(manager.descartadas.isEmpty());
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("D"));
}

// The XML asked of the manager for a bill it authorised: its error never
// takes the place of the copy stored (an authorised one from an earlier
// answer) nor leaves a mark where none was; the log says in red what the
// manager answered. Once the manager gives the XML, it is stored.
TEST_F(PaginaCTe, ResolveWithAnErrorForTheXmlKeepsTheStoredCopy) {
    // The stored copy has a prolog, CRLF line ends and accented words, so trimming, re-encoding or
    // rewriting it would show in the exact comparison below.
    const QString autorizada = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<cteProc versao=\"4.00\"><CTe><infCte><ide><nCT>4501</nCT></ide>"
        "<xObs>Frigorífico São José</xObs></infCte></CTe><protCTe><infProt><nProt>151260000054321</nProt></infProt>"
        "</protCTe></cteProc>\r\n");
    manager.excecaoXml = {QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("CT-e não encontrado")};
    const QString numero = coluna(3001, QStringLiteral("NUMERO_DOCUMENTO"));
    const QString linhaErro = QStringLiteral("CTe: ") + numero +
                              QStringLiteral(" : XML não gravado, o Manager eDoc respondeu: "
                                             "EspdManCTeHandleNotFoundException CT-e não encontrado");
    // Puts 3001 back in processing with a given stored copy, resolves it and returns the raw
    // column value. A null QString is bound as NULL, and the QVariant is returned as it is, so the
    // caller can tell "no copy" from a copy that holds text.
    const auto resolve = [&](const QString& guardado) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P', ARQUIVO_CTE = :X WHERE ID_CTE = 3001"),
                params({{QStringLiteral("X"), guardado.isNull() ? QVariant() : QVariant(guardado)}}));
        FakeCTeManager::Estado autorizado =
            estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e"));
        // Here the manager's answer does carry the number, which the expected error line shows
        // after "CTe: ".
        autorizado.numero = numero;
        manager.define(k3001, autorizado);
        janela->RichProgresso->clear();
        cte->resolverCTes(seleciona({3001}));
        EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("A"));
        return db.value(QStringLiteral("SELECT ARQUIVO_CTE FROM ZELTA_FIS.CTE WHERE ID_CTE = 3001"));
    };
    for (const QString& guardado : {autorizada, QString()}) {
        SCOPED_TRACE(guardado.isNull() ? "sem cópia guardada" : "cópia autorizada guardada");
        const QVariant xml = resolve(guardado);
        // The null test and the text test go together. toString() turns NULL into an empty string,
        // so comparing the text alone would not notice an empty mark left where there was no copy.
        EXPECT_EQ(xml.isNull(), guardado.isNull());
        EXPECT_EQ(xml.toString(), guardado);
        const qsizetype l = janela->RichProgresso->lines().indexOf(linhaErro);
        ASSERT_GE(l, 0) << log().toStdString();
        EXPECT_EQ(janela->RichProgresso->lineColor(int(l)), QColor(Qt::red));
    }
    // Shows that the manager really was asked for the XML. Without this check the stored copy
    // would also survive if no request had been made.
    EXPECT_FALSE(manager.pedidosXml.isEmpty());
    // With the error cleared, the same resolve run over a row without a copy has to store the
    // manager's XML and log no error line.
    manager.excecaoXml = {};
    EXPECT_EQ(resolve(QString()).toString(), QStringLiteral("<cteProc>") + k3001 + QStringLiteral("</cteProc>"));
    EXPECT_FALSE(janela->RichProgresso->lines().contains(linhaErro));
}

// The CT-e and trip pages send CT-e: whichever list the box held, it holds
// the CT-e modes once the page is active, so no NF-e "EPEC" becomes form 8.
TEST_F(PaginaCTe, CTeAndTripPagesLoadTheCTeModes) {
    const QStringList modosCTe{QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"),
                               QStringLiteral("SVC-SP")};
    for (ui::TabSheet* pagina : {janela->TabSheetViagem, janela->TabSheetCTe}) {
        SCOPED_TRACE(pagina->objectName().toStdString());
        // The box is filled with the NF-e modes first, and the next line confirms it by finding
        // "EPEC". A page that failed to reload the list would then be caught, since the CT-e modes
        // loaded in SetUp are gone.
        janela->preencherModosNFe();
        ASSERT_NE(janela->comboModo->findText(QStringLiteral("EPEC")), -1);
        // SetUp hid every tab except the CT-e one, so the trip page has to be shown before it can
        // become active.
        pagina->setTabVisible(true);
        janela->PageControl1->setActivePage(pagina);
        janela->PageControl1Change(janela->PageControl1); // the clerk's click on the tab
        QStringList itens;
        for (int i = 0; i < janela->comboModo->count(); ++i) itens << janela->comboModo->itemText(i);
        EXPECT_EQ(itens, modosCTe);
        // The index refers to the order in modosCTe, where 3 is "SVC-SP". Reading the mode back
        // through cte checks that the form of emission follows the box.
        janela->comboModo->setCurrentIndex(3);
        EXPECT_EQ(cte->formaEmissaoCTe().descricao, QStringLiteral("SVC-SP"));
        if (pagina == janela->TabSheetCTe) {
            EXPECT_TRUE(janela->B_Comprovantes->isHidden());
        }
    }
}

TEST_F(PaginaCTe, SelectionChecks) {
    // "E" checks a selection for sending and "R" for resolving. In the first two cases one of the
    // two ticked bills is unfit, by situation or by being open, and that is enough to refuse the
    // whole selection. The third case needs no adjustment, because both restored bills are in
    // typing and so not ready to be resolved.
    struct Caso {
        const char* operacao;
        const char* ajuste;
        const char* mensagem;
    } casos[] = {
        {"E", "UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3002",
         "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver caso tenha CTe em Processamento."},
        {"E", "UPDATE ZELTA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 3001",
         "Atenção! Somente é permitido enviar CTe fechado e em Digitação!\rUtilize o botão resolver caso tenha CTe em Processamento."},
        {"R", "",
         "Atenção! Somente é permitido resolver CTe em Processamento!\rUtilize o botão enviar caso tenha CTe em Digitação."},
    };
    for (const Caso& c : casos) {
        recarrega();
        if (*c.ajuste) db.exec(QString::fromUtf8(c.ajuste));
        dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtWarning);
        EXPECT_FALSE(cte->validarSelecaoEnvioCTe(seleciona({3001, 3002}), QString::fromLatin1(c.operacao))) << c.mensagem;
    }
    // With both bills closed and in typing the check passes, and no dialog is queued for it.
    recarrega();
    EXPECT_TRUE(cte->validarSelecaoEnvioCTe(seleciona({3001, 3002}), QStringLiteral("E")));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo trip's CT-e in typing, sent from the CT-e page as billing opens it:
// tick, "Envia", the manager double authorises it.
TEST_F(EdocDemo, DemoCTe_IsSentFromTheCTePageAndAuthorised) {
    preparaDemo(40);
    carregaDemo(db, QStringLiteral("34_cte.sql"));
    netdoubles::FakeCTeManager manager(service);
    const QString chave = db.value(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_FIS.CTE WHERE ID_CTE = 95002")).toString();
    ASSERT_EQ(chave.size(), 44);
    // An empty answer means that the key agrees with the parts passed beside it, among them the
    // number 3121 that the result line shows later. The date is counted back from today, so the
    // demo data has to be dated relative to the day of the run.
    EXPECT_EQ(ValidaChaveAcesso(chave, 50, QStringLiteral("27.415.863/0001-86"), QDate::currentDate().addDays(-1), 57, 1, 3121),
              QString());
    // Clearing the list first leaves exactly the two demo bills in it, which the row count inside
    // the window relies on.
    LimpaClausulaIn(15);
    for (int id : {95001, 95002}) InsereClausulaIn(15, id);

    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 10);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    // This registers the body and runs nothing yet. It is run when gerenciarCTe() below opens the
    // window modally, and d.close() at its end lets that call return.
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        d.resize(1000, 640);
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(j->comboModo->count(), 4);
        db::Query& lista = j->Q_Cte;
        ASSERT_EQ(lista.rowCount(), 2);
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            // Ticks the bill in typing and clears the other, so the click on the send button has
            // to produce exactly one lot.
            lista.fieldByName("SEL").setValue(lista.fieldByName("ID_CTE").asInteger() == 95002 ? 1 : 0);
            lista.post();
        }
        j->B_Atualiza->setEnabled(true);
        j->B_Envia->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(manager.lotes.size(), 1);
        EXPECT_TRUE(manager.lotes.value(0).contains(QStringLiteral("XTEXTO_90=RPT2C18")));
        EXPECT_TRUE(manager.lotes.value(0).contains(QStringLiteral("emaildestinatario=fiscal@bompreco.com.br")));
        EXPECT_TRUE(j->RichProgresso->toPlainText().contains(QStringLiteral("CTe: 3121 : Resultado: 100  Autorizado o uso do CT-e")))
            << j->RichProgresso->toPlainText().toStdString();
        // The ticking loop left the list at its end, so the row has to be located again before its
        // situation is read. Reading it from the list shows that the window displays the result.
        ASSERT_TRUE(lista.locate(QStringLiteral("ID_CTE"), 95002));
        EXPECT_EQ(lista.fieldByName("SITUACAO").asString(), QStringLiteral("A"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_cte.png")));
        d.close();
    });
    ref->gerenciarCTe();
    ref.release();
    // Reads the table again after the window has been released, so the authorisation is seen in
    // the database and not just in the window's list. It would also fail if the modal body had not
    // run.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_FIS.CTE WHERE ID_CTE = 95002")).toString(), QStringLiteral("A"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The CT-e's parties by role: 3001's recipient and another taker 7103.
class CTeCancelamentoEmail : public PaginaCTe {};

TEST_F(CTeCancelamentoEmail, EmailGoesToTheTakerOfEachRole) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (7104, 'EXPEDICAO CENTRO OESTE LTDA')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
                           " VALUES (9, 7104, 'nf@expedicaoco.com.br', 'FA')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL)"
                           " VALUES (10, 7103, 'fiscal@bompreco.com.br', 'FA')"));
    // Gives the roles different outcomes: sender and dispatcher are 7104, the receiver is empty,
    // the recipient is 7101 and the other taker is 7103. TOMADOR_SERVICO then picks among them: 0
    // and 1 lead to 7104, 2 finds nobody, 3 leads to 7101 and 4 to 7103; 5 matches no role.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A', ID_ENTIDADE_REMETENTE = 7104, ID_ENTIDADE_EXPEDIDOR = 7104,"
                           " ID_ENTIDADE_RECEBEDOR = NULL, ID_ENTIDADE_DESTINATARIO = 7101, ID_ENTIDADE_TOMADOR = 7103 WHERE ID_CTE = 3001"));
    QStringList enviados;
    // Answers the e-mail request in place of the double's own reply and notes the recipient of
    // each call. Role 3 has two registered addresses and so gives two entries, meaning one request
    // per address. The lambda holds enviados by reference, and the loop clears it before each
    // role.
    service.on(QStringLiteral("cte"), QStringLiteral("email"), [&](const FakeManagerService::Call& c) {
        enviados << c.param(QStringLiteral("EmailDestinatario"));
        EXPECT_EQ(c.param(QStringLiteral("ChaveNota")), k3001);
        EXPECT_EQ(c.param(QStringLiteral("Assunto")), QStringLiteral("Envio de Conhecimento Transporte Eletrônico CT-e: 4501"));
        return QStringLiteral("Email enviado");
    });
    struct Caso {
        int papel;
        QStringList esperado;
        const char* log;
    } casos[] = {
        {0, {QStringLiteral("nf@expedicaoco.com.br")}, "Email enviado! CTe: 4501 ! Destinatário :EXPEDICAO CENTRO OESTE LTDA"},
        {1, {QStringLiteral("nf@expedicaoco.com.br")}, ""},
        {2, {}, "Não existe email cadastrado para destinatário: , cte :4501"},
        {3, {QStringLiteral("compras@atacadopaulista.com.br"), QStringLiteral("fiscal@atacadopaulista.com.br")}, ""},
        {4, {QStringLiteral("fiscal@bompreco.com.br")}, "Destinatário :MERCADO BOM PRECO LTDA"},
        {5, {}, "Não existe email cadastrado para destinatário: , cte :4501"},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET TOMADOR_SERVICO = :P WHERE ID_CTE = 3001"), params({{QStringLiteral("P"), c.papel}}));
        enviados.clear();
        janela->RichProgresso->clear();
        db::Query& selecao = seleciona({3001});
        // The reissue runs on the same selection that the check has accepted, in the order the
        // page would use them.
        ASSERT_TRUE(cte->verificaSelecaoReenviarEmailCTe(selecao));
        cte->gerenciaReenvioEmailsCte(selecao);
        EXPECT_EQ(enviados, c.esperado) << "role " << c.papel;
        if (*c.log) {
            EXPECT_TRUE(log().contains(QString::fromUtf8(c.log))) << "role " << c.papel << "\n" << log().toStdString();
        }
    }
}

TEST_F(CTeCancelamentoEmail, CancellationReplyCodes) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A'"));
    // Both codes count as a completed cancellation. The situation and protocol are reset for each,
    // otherwise the second pass could succeed on what the first one stored.
    for (const char* codigo : {"101", "135"}) {
        // In processing, as the cancellation leaves the bill before the manager is called.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P', NUMERO_PROTOCOLO_CANCELAMENTO = NULL WHERE ID_CTE = 3001"));
        // The reply has three parts split by "|": protocol, code and reason. For 101 it reads
        // "151260000099999|101|Evento registrado...", so the protocol goes to the bill and the
        // code 101 is returned.
        EXPECT_EQ(cte->validaRetornoCancelamentoCTe(QStringLiteral("151260000099999|%1|Evento registrado e vinculado a CT-e").arg(QString::fromLatin1(codigo)),
                                                    3001, QStringLiteral("FRETE EMITIDO EM DUPLICIDADE")),
                  QString::fromLatin1(codigo));
        EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("C"));
        EXPECT_EQ(coluna(3001, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")), QStringLiteral("151260000099999"));
        EXPECT_EQ(coluna(3001, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")), QStringLiteral("FRETE EMITIDO EM DUPLICIDADE"));
        EXPECT_FALSE(coluna(3001, QStringLiteral("USUARIO_CANCELAMENTO")).isEmpty());
    }
    // For a code that is not a cancellation the call throws with just the third part as its
    // message. ADD_FAILURE covers a call that returns normally, and the checks after the catch
    // show that 3002 kept its situation "A" and got no protocol.
    try {
        cte->validaRetornoCancelamentoCTe(QStringLiteral("|220|Rejeicao: Prazo de cancelamento superior ao previsto"), 3002, QString());
        ADD_FAILURE() << "a rejection was recorded";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rejeicao: Prazo de cancelamento superior ao previsto"));
    }
    EXPECT_EQ(coluna(3002, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_TRUE(coluna(3002, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).isEmpty());
}

// The XML of a bill is asked for with the company's group and tax id besides its key.
TEST_F(PaginaCTe, XmlExportNamesGroupAndTaxId) {
    manager.define(
        k3001, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")));
    db::Query& parametros = janela->Q_Parametros;
    // The query is closed before its parameter changes and opened again afterwards, so its current
    // row is that of company 1. The CNPJ expected in the request is read from this row.
    parametros.close();
    parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(1);
    parametros.open();
    QTemporaryDir pasta;
    cte->exportarXMLCTe(k3001, pasta.path());
    ASSERT_EQ(manager.pedidosXml.size(), 1);
    const netdoubles::Pairs& pedido = manager.pedidosXml.first();
    // Returns a marker when the parameter is missing, so an absent name is not mistaken for one
    // sent empty. The separate check that CNPJ is not empty covers the case where the request and
    // the parameters row are both blank.
    const auto valor = [&](const char* nome) {
        for (const auto& [n, v] : pedido)
            if (n == QLatin1String(nome)) return v;
        return QStringLiteral("<ausente>");
    };
    EXPECT_EQ(valor("Grupo"), QStringLiteral("Frigo"));
    EXPECT_EQ(valor("CNPJ"), janela->Q_Parametros.fieldByName("CNPJ").asString());
    EXPECT_FALSE(valor("CNPJ").isEmpty());
    EXPECT_EQ(valor("chavenota"), k3001);
    // The file is named after the access key with ".xml" added, inside the folder passed in.
    // QTemporaryDir removes the folder when the test ends.
    EXPECT_EQ(leArquivoCTe(pasta.filePath(k3001 + QStringLiteral(".xml"))),
              QStringLiteral("<cteProc>%1</cteProc>").arg(k3001));
}

TEST_F(CTeCancelamentoEmail, ChecksRefuseBeforeAnyRequest) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3001"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3002"));
    // Setting up may already have made calls, so the count is taken here and compared at the end;
    // a refused check must not add one.
    const int chamadas = int(service.calls().size());
    dialogs.expect(QStringLiteral("A(s) CTe(s) 4501 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de "
                                  "CTes Autorizadas ou Canceladas! ")).type(ui::mtWarning);
    // 3001 is in processing and 3002 is authorised. The selection is refused as a whole, but the
    // message names only 4501, the bill that does not qualify. The cancellation and e-mail checks
    // below follow the same pattern.
    EXPECT_FALSE(cte->verificaSelecaoExportaXMLCTe(seleciona({3001, 3002})));
    dialogs.expect(QStringLiteral("Não é permitido o cancelamento da(s) CTe(s) 4501 pois somente é permitido o cancelamento de CTe "
                                  "Autorizadas! ")).type(ui::mtWarning);
    EXPECT_FALSE(cte->verificaSelecaoCancelamentoCTe(seleciona({3001, 3002})));
    dialogs.expect(QStringLiteral("Para a(s) cte(s) 4501 selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                                  "e-mail de CTes Autorizadas ou Canceladas! ")).type(ui::mtWarning);
    EXPECT_FALSE(cte->verificaSelecaoReenviarEmailCTe(seleciona({3001, 3002})));
    EXPECT_EQ(int(service.calls().size()), chamadas);
    EXPECT_TRUE(cte->verificaSelecaoExportaXMLCTe(seleciona({3002})));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The CT-e page's mode list: FS-DA asks the manager for "FSDA" and shows the
// contingency reasons; the status reply moves the list to the manager's mode.
TEST_F(PaginaCTe, ModeChangeAndStatus) {
    ASSERT_EQ(janela->comboModo->count(), 4);
    {
        // Keeps the box from signalling the change, so the mode request comes from the explicit
        // call below and modos ends with one entry. The inner block restores the signals before
        // that call.
        const QSignalBlocker bloqueio(janela->comboModo);
        janela->comboModo->setCurrentIndex(1);
    }
    dialogs.expect(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da Contingência."))
        .type(ui::mtInformation);
    cte->alterarModoCTe(QStringLiteral("FS-DA"));
    EXPECT_EQ(manager.modos, QStringList{QStringLiteral("FSDA")});
    EXPECT_TRUE(janela->GroupBoxMotivoContingencia->isVisibleTo(janela));
    EXPECT_EQ(cte->formaEmissaoCTe().codigo, 5);

    // The reply is a list of NAME=value parts split by "|". "MODOATUAL=SVCSP ativo" moves the box
    // to index 3, whose form is 8; AMBIENTE fills its label with the text after "="; and NORMAL is
    // shown up to the bracket, giving "107 Em operação". Leaving FS-DA also hides the contingency
    // reasons again.
    cte->validarStatusCTe(QStringLiteral("AMBIENTE=2 - Homologação|MODOATUAL=SVCSP ativo|SCAN=Inativo|NORMAL=107 Em operação[Estatística]"));
    EXPECT_EQ(janela->comboModo->currentIndex(), 3);
    EXPECT_EQ(cte->formaEmissaoCTe().codigo, 8);
    EXPECT_EQ(janela->lblAmbiente->text(), QStringLiteral("2 - Homologação"));
    EXPECT_EQ(janela->lblSituacaoSefaz->text(), QStringLiteral("107 Em operação"));
    EXPECT_FALSE(janela->GroupBoxMotivoContingencia->isVisibleTo(janela));
}

} // namespace
} // namespace zelta::test

#include "edoc/U_eDoc_Cancelamento.h"
#include "frame/U_EditorObservacao.h"
#include "invoices/U_eDocObservacao.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>

namespace zelta::test {
namespace {

using db::oracompat::Routine;
using db::oracompat::RoutineCall;

// The CT-e page's "Cancela", undo of billing, observations and ticks over the
// bills of the record tests; 3001 carries a receivable title (id 880).
class CTeAcoes : public PaginaCTe {
protected:
    // Gives 3001 a title and the row that links it to the bill, so titulos() starts at 1. A fall
    // to 0 shows that the database side of a cancellation, denial or undo took effect, and a count
    // still at 1 shows that it was rolled back or did not run.
    void SetUp() override {
        PaginaCTe::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR)"
                               " VALUES (880, 1, 'CTE4501', 2400)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_TITULO_RECEBER (ID_CTE_TITULO_RECEBER, ID_CTE, SEQUENCIAL_TITULO_RECEBER)"
                               " VALUES (1, 3001, 880)"));
    }
    int titulos() { return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE = 3001")).toInt(); }
    // Runs the page's routine of an action over the ticked bills, the list read again first.
    void executa(TAcaoEdoc acao, const QList<int>& ids) {
        // Fetches the routine the page registered for the action, so the test takes the same road
        // as the button. The assertion ends this helper alone and not the calling test.
        const auto rotina = janela->rotinaAcao(TPaginaEdoc::CTe, acao);
        ASSERT_TRUE(rotina);
        // Tests change rows with SQL after SetUp has opened the list, so it is read again before
        // the ticks are written.
        janela->Q_Cte.close();
        janela->Q_Cte.open();
        rotina(*janela, seleciona(ids));
    }
    void cancela(const QString& justificativa) {
        // The confirmation and the justification form are both queued before executa(), because
        // they open while the routine is running. The form's callback types the text and clicks OK
        // from inside that modal loop.
        dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mrYes);
        runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
            t.MemoJustificativaCancelamento->setPlainText(justificativa);
            t.B_OK->click();
        });
        executa(TAcaoEdoc::Cancela, {3001});
    }
    TestModalRunner runner;
};

// Cancela end to end: the manager takes the cancellation, the bill ends
// cancelled with the protocol, the clerk and the manager's date; the
// database's side removed its title; the justification reaches the manager
// whole, "&" and all.
TEST_F(CTeAcoes, CancelaRecordsTheCancelledCTe) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3001"));
    manager.define(k3001, estado(QStringLiteral("AUTORIZADA"), QStringLiteral("100"), QStringLiteral("Autorizado o uso do CT-e")));
    cancela(QStringLiteral("FRETE EMITIDO EM DUPLICIDADE & REFEITO NO CTE 4510"));
    dialogs.verify();
    ASSERT_EQ(manager.cancelamentos.size(), 1);
    // The single false says that no transaction was open when the manager was called. The network
    // wait must not happen while database rows are locked, so whatever was written earlier has to
    // be committed by then.
    EXPECT_EQ(manager.cancelamentosComTransacao, QList<bool>{false}) << "the manager was called with the locks held";
    const auto& pedido = manager.cancelamentos.first();
    EXPECT_EQ(pedido.value(QStringLiteral("ChaveNota")), k3001);
    EXPECT_EQ(pedido.value(QStringLiteral("Justificativa")), QStringLiteral("FRETE EMITIDO EM DUPLICIDADE & REFEITO NO CTE 4510"));
    EXPECT_EQ(pedido.value(QStringLiteral("fuso")), QStringLiteral("-04:00"));
    EXPECT_EQ(pedido.value(QStringLiteral("Grupo")), QStringLiteral("Frigo"));
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("C"));
    EXPECT_EQ(coluna(3001, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")), QStringLiteral("151260000077777"));
    EXPECT_FALSE(coluna(3001, QStringLiteral("USUARIO_CANCELAMENTO")).isEmpty());
    // The date comes from the double's reply and not from the clock, so it can be compared to the
    // minute.
    EXPECT_EQ(db.value(QStringLiteral("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI') FROM ZELTA_FIS.CTE WHERE ID_CTE = 3001"))
                  .toString(),
              QStringLiteral("18/12/2026 09:30"));
    EXPECT_EQ(titulos(), 0);
}

// A refusal of the authority rolls the database's side back and leaves the
// bill in processing for Resolve; it is a result, not a failure: no error
// box, the log says why in red.
TEST_F(CTeAcoes, RefusedCancellationRollsBackAndStaysInProcessing) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3001"));
    FakeCTeManager::Cancelamento recusa;
    // Code 220 is a refusal. By then the bill has already been put in processing, and that state
    // survives while the removal of the title does not, so the test expects "P" together with one
    // title.
    recusa.codigo = QStringLiteral("220");
    recusa.motivo = QStringLiteral("Rejeicao: Prazo de Cancelamento Superior ao Previsto na Legislacao");
    manager.aoCancelar(k3001, recusa);
    dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) CTe(s)?"), ui::mrYes);
    runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("FRETE EMITIDO EM DUPLICIDADE NO CTE 4510"));
        t.B_OK->click();
    });
    executa(TAcaoEdoc::Cancela, {3001});
    dialogs.verify();
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("P"));
    EXPECT_TRUE(coluna(3001, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).isEmpty());
    EXPECT_EQ(titulos(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("Prazo de Cancelamento Superior"))) << log().toStdString();
    const QStringList linhas = janela->RichProgresso->lines();
    // The reason has to stand as a line of its own, since indexOf looks for the whole text of the
    // line, and its position then gives the colour to check.
    const int linha = int(linhas.indexOf(recusa.motivo));
    ASSERT_GE(linha, 0) << log().toStdString();
    EXPECT_EQ(janela->RichProgresso->lineColor(linha), QColor(Qt::red));
}

// What stops a cancellation before anything is written or posted; giving up
// in the dialog leaves the bill in processing with nothing posted.
TEST_F(CTeAcoes, CancelarCTeRefusals) {
    // 3001 is still in typing here, so the call stops at the warning and the situation stays "D".
    // The second half authorises the bill to get past this check.
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido cancelar uma CTe na situação \"Autorizada\"!")).type(ui::mtWarning);
    EXPECT_FALSE(cte->cancelarCTe(3001));
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3001"));
    // The false in third place stands for a clerk who gave up in the dialog; the test of a bill
    // issued outside the system passes true there with a justification.
    janela->dadosCancelamento(QString(), QString(), false, 0, 0, 0);
    EXPECT_FALSE(cte->cancelarCTe(3001));
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("P"));
    EXPECT_TRUE(manager.cancelamentos.isEmpty());
    EXPECT_EQ(titulos(), 1);
}

// A bill of a category issued outside the system is cancelled in the
// database only: nothing goes to the manager.
TEST_F(CTeAcoes, CTeIssuedOutsideTheSystemIsCancelledWithoutTheManager) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (5, 1)"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A', ID_CATEGORIA_CTE = 5 WHERE ID_CTE = 3001"));
    // The cancellation data is handed over in advance, so cancelarCTe() can run without opening
    // the form.
    janela->dadosCancelamento(QStringLiteral("EMITIDO NO SISTEMA DA TRANSPORTADORA"), QString(), true, 0, 0, 0);
    EXPECT_TRUE(cte->cancelarCTe(3001));
    EXPECT_TRUE(manager.cancelamentos.isEmpty());
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("C"));
    EXPECT_EQ(coluna(3001, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")), QStringLiteral("EMITIDO NO SISTEMA DA TRANSPORTADORA"));
    EXPECT_EQ(titulos(), 0);
}

// A cancellation met in a reply ("R") also runs the database's side; one the
// window ran itself ("N") does not run it twice.
TEST_F(CTeAcoes, CancellationMetInAReplyRunsTheDatabaseSide) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A'"));
    FakeCTeManager::Estado cancelada = estado(QStringLiteral("CANCELADA"), QStringLiteral("135"), QStringLiteral("Cancelado"));
    cancelada.dataCancelamento = QStringLiteral("17/12/2026 20:15:00");
    manager.define(k3001, cancelada);
    QStringList chamadas;
    Routine r;
    r.name = QStringLiteral("ZELTA_FIS.PKG_CTE.CANCELAR_CTE");
    r.kind = Routine::Procedure;
    r.variadic = true;
    // Replaces the package procedure by name with one that notes its first argument. It is
    // variadic so that the number of arguments in the call does not matter. It holds chamadas by
    // reference, which is why that list lives as long as the test. The titles are untouched, as
    // the real procedure does not run.
    r.body = [&](RoutineCall& call) -> QVariant {
        chamadas << call.args.value(0).toString();
        return {};
    };
    db.routines().add(r);
    // The same reply is applied twice with different origins. After "N" the list is still empty;
    // after "R" it holds exactly "3001", so the procedure ran once in total.
    cte->setarSituacaoCTeCancelado(k3001, QStringLiteral("N"), 3001);
    EXPECT_TRUE(chamadas.isEmpty());
    cte->setarSituacaoCTeCancelado(k3001, QStringLiteral("R"), 3001);
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("3001")});
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("C"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI') FROM ZELTA_FIS.CTE WHERE ID_CTE = 3001"))
                  .toString(),
              QStringLiteral("17/12/2026 20:15"));
}

// A denied bill's number is spent: it is denied and keeps no receivable title.
TEST_F(CTeAcoes, DeniedCTeLeavesNoTitle) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3001"));
    manager.define(k3001, estado(QStringLiteral("DENEGADA"), QStringLiteral("301"),
                                 QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente")));
    // The query only translates the manager's answer, turning DENEGADA into the letter "G". The
    // row is checked after aplicarRetornoCTe(), which does the writing.
    const TRetornoManager r = cte->consultarCTePorChave(k3001, 3001);
    EXPECT_EQ(r.situacao, QStringLiteral("G"));
    cte->aplicarRetornoCTe(r, false);
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("G"));
    EXPECT_EQ(titulos(), 0);
    // Looks at the title itself besides its link to the bill, so a title left behind without a
    // bill would be noticed. The empty cancellation date that follows keeps a denial distinct from
    // a cancellation.
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 880"))
            .toInt(),
        0);
    EXPECT_TRUE(coluna(3001, QStringLiteral("DATA_CANCELAMENTO")).isEmpty());
}

// The denial and the cancellation of its titles are one unit: when the
// titles cannot be cancelled the bill stays as it was, with its titles.
TEST_F(CTeAcoes, ADenialWhoseTitlesCannotBeCancelledLeavesTheBillAsItWas) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 3001"));
    const int antes = titulos();
    Routine r;
    r.name = QStringLiteral("ZELTA_FIS.PKG_CTE.CANCELAR_CTE");
    r.kind = Routine::Procedure;
    r.variadic = true;
    // Makes the database side fail in the middle of the operation, as a title already paid would.
    // The error has to reach the caller, and the bill's new state has to be undone along with it.
    r.body = [](RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-20001: Título 880 baixado não pode ser cancelado"), 20001);
    };
    db.routines().add(r);
    manager.define(k3001, estado(QStringLiteral("DENEGADA"), QStringLiteral("301"),
                                 QStringLiteral("Uso Denegado: Irregularidade fiscal do emitente")));
    const TRetornoManager retorno = cte->consultarCTePorChave(k3001, 3001);
    EXPECT_THROW(cte->aplicarRetornoCTe(retorno, false), std::exception);
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("P"));
    EXPECT_EQ(titulos(), antes);
    // The failing road must also end its transaction. One left open would keep locks and take in
    // later statements.
    EXPECT_FALSE(db.engine().inTransaction());
}

// A cancellation met in a reply is the bill's state and its titles'
// cancellation as one unit: when the database refuses the titles, the bill
// is not left cancelled with them open.
TEST_F(CTeAcoes, ACancellationMetInAReplyThatTheDatabaseRefusesLeavesTheBillAsItWas) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3001"));
    const int antes = titulos();
    manager.define(k3001, estado(QStringLiteral("CANCELADA"), QStringLiteral("135"), QStringLiteral("Cancelado")));
    Routine r;
    r.name = QStringLiteral("ZELTA_FIS.PKG_CTE.CANCELAR_CTE");
    r.kind = Routine::Procedure;
    r.variadic = true;
    r.body = [](RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-20001: Título 880 baixado não pode ser cancelado"), 20001);
    };
    db.routines().add(r);
    // "R" is the origin that runs the database side, so the failing procedure is reached. The bill
    // must still read "A": the cancelled state may not remain when the procedure refuses.
    EXPECT_THROW(cte->setarSituacaoCTeCancelado(k3001, QStringLiteral("R"), 3001), std::exception);
    EXPECT_EQ(coluna(3001, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_EQ(titulos(), antes);
    EXPECT_FALSE(db.engine().inTransaction());
}

// The buttons follow the last CT-e of the ticked ones: an electronic bill
// enables all, a paper "CT" only print and preview, nothing ticked none; a
// category of documents issued outside the system keeps "Cancela".
TEST_F(CTeAcoes, TicksDecideTheButtons) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (5, 1)"));
    // A null especie3002 stands for a bill with no kind but with the manual flag set, and a
    // categoria3002 of 0 is stored as NULL. In "last of two decides" 3001 is followed by 3002 as
    // "CT", and the paper bill's rule wins: print and preview on, send and cancel off.
    struct Caso {
        const char* nome;
        QList<int> marcadas;
        const char* especie3002;
        int categoria3002;
        bool envia, imprime, cancela, termo;
    } casos[] = {
        {"electronic bill", {3002}, "CTe", 0, true, true, true, true},
        {"paper bill", {3002}, "CT", 0, false, true, false, false},
        {"manual flag makes a paper bill", {3002}, nullptr, 0, false, true, false, false},
        {"last of two decides", {3001, 3002}, "CT", 0, false, true, false, false},
        {"nothing ticked", {}, "CTe", 0, false, false, false, true},
        {"outside the system keeps Cancela", {3002}, "CT", 5, false, true, true, false},
    };
    for (const Caso& c : casos) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ESPECIE = :E, DOCUMENTO_MANUAL = :M, ID_CATEGORIA_CTE = :C WHERE ID_CTE = 3002"),
                params({{QStringLiteral("E"), c.especie3002 ? QVariant(QString::fromLatin1(c.especie3002)) : QVariant()},
                        {QStringLiteral("M"), c.especie3002 ? 0 : 1},
                        {QStringLiteral("C"), c.categoria3002 ? QVariant(c.categoria3002) : QVariant()}}));
        // Shown again before each case, because an earlier paper bill may have hidden it and that
        // state would carry over.
        janela->B_TermoCompromisso->show();
        seleciona(c.marcadas);
        cte->selecaoCTeAlterada(janela->Q_Cte);
        EXPECT_EQ(janela->B_Envia->isEnabled(), c.envia) << c.nome;
        EXPECT_EQ(janela->B_Imprime->isEnabled(), c.imprime) << c.nome;
        EXPECT_EQ(janela->B_Preview->isEnabled(), c.imprime) << c.nome;
        EXPECT_EQ(janela->B_Cancela->isEnabled(), c.cancela) << c.nome;
        // isHidden() reports the button's own flag. isVisible() would also depend on the window
        // being shown, which this fixture does not do.
        EXPECT_EQ(!janela->B_TermoCompromisso->isHidden(), c.termo) << c.nome;
    }
    // A click on a tick reaches the handler.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ESPECIE = 'CTe', ID_CATEGORIA_CTE = NULL"));
    seleciona({3001});
    // The buttons are switched off after the ticks are set, so only the handler behind the click
    // can switch them on again. The signal is emitted by hand on the SEL column of the first row.
    janela->habilitarBotoes(false);
    QTreeView* vista = janela->GridCte->view();
    emit vista->clicked(vista->model()->index(0, janela->GridCte->columnByField(QStringLiteral("SEL"))->index()));
    EXPECT_TRUE(janela->B_Envia->isEnabled());
}

// Undo of billing: 3001 travels on load 77's trip 300 and goes through the
// load's undo; 3002 of trip 301 (no load) through its trip's.
TEST_F(CTeAcoes, UndoBillingFollowsEachCTesOwnLoad) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ID_CTE_VIAGEM = 300 WHERE ID_CTE = 3001"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ID_CTE_VIAGEM = 301 WHERE ID_CTE = 3002"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO)"
                           " VALUES (8801, 1, 8801, 77)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE)"
                           " VALUES (1, 300, 8801, 3001)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE)"
                           " VALUES (2, 301, NULL, 3002)"));
    QStringList chamadas;
    // Both procedures are replaced by ones that note their short name and first two arguments.
    // section() with -1 keeps what follows the last dot, so the package prefix is dropped from the
    // notes.
    for (const char* nome : {"ZELTA_FIS.PKG_CTE.DESFATURAR_CTE", "ZELTA_FIS.PKG_CTE.DESFATURAR_CTE_ROMANEIO"}) {
        Routine r;
        r.name = QString::fromLatin1(nome);
        r.kind = Routine::Procedure;
        r.variadic = true;
        r.body = [&chamadas, nome](RoutineCall& call) -> QVariant {
            chamadas << QStringLiteral("%1(%2,%3)").arg(QString::fromLatin1(nome).section(u'.', -1), call.args.value(0).toString(),
                                                        call.args.value(1).toString());
            return {};
        };
        db.routines().add(r);
    }
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    executa(TAcaoEdoc::DesfazerManifestacao, {3001, 3002});
    dialogs.verify();
    // 3001 reaches load 77 through its trip order and invoice 8801, so it goes to the load's
    // procedure with 0 as the first argument. 3002's order has no invoice, so it goes to the
    // trip's procedure with its trip 301.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("DESFATURAR_CTE_ROMANEIO(0,3001)"), QStringLiteral("DESFATURAR_CTE(301,3002)")}));
}

// The second CT-e's undo is refused after the first's committed: the clerk
// reads which CT-e stands undone and which not.
TEST_F(CTeAcoes, UndoBillingNamesWhatWasUndoneWhenALaterOneFails) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ID_CTE_VIAGEM = 301 WHERE ID_CTE IN (3001, 3002)"));
    Routine r;
    r.name = QStringLiteral("ZELTA_FIS.PKG_CTE.DESFATURAR_CTE");
    r.kind = Routine::Procedure;
    r.variadic = true;
    r.body = [](RoutineCall& call) -> QVariant {
        // Both bills are on trip 301 and use the same procedure, whose second argument is the
        // bill. 3001 goes through and 3002 fails, which leaves one bill on each side of the
        // message.
        if (call.args.value(1).toInt() == 3002) throw Exception(QStringLiteral("ORA-20001: CTe com título baixado"));
        return {};
    };
    db.routines().add(r);
    const QString numero1 = db.value(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM ZELTA_FIS.CTE WHERE ID_CTE = 3001")).toString();
    const QString numero2 = db.value(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM ZELTA_FIS.CTE WHERE ID_CTE = 3002")).toString();
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mrYes);
    try {
        executa(TAcaoEdoc::DesfazerManifestacao, {3001, 3002});
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CTe com título baixado"))) << e.message().toStdString();
        // The database's own error comes first and the summary is added after it, so the cause and
        // the state of the bills reach the clerk in one message.
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\r\rFaturamento desfeito do(s) CTe(s): %1.\r"
                                                        "Faturamento não desfeito do(s) CTe(s): %2.")
                                             .arg(numero1, numero2)))
            << e.message().toStdString();
    }
}

// With the real package: the undone bill, its groups and titles are gone and
// its trip orders are free; what stops the undo changes nothing.
TEST_F(CTeAcoes, UndoBillingChecksAndEffects) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET ID_CTE_VIAGEM = 301 WHERE ID_CTE = 3001"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, SEQUENCIAL_NOTA_SAIDA, ID_CTE)"
                           " VALUES (2, 301, NULL, 3001)"));
    // Asks the database anew on each call, so the same check serves after every attempt below.
    auto existe = [&] { return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE WHERE ID_CTE = 3001")).toInt() == 1; };

    // The refusals run one after another on the same bill: wrong situation, nothing ticked, the
    // clerk's "no" and a missing permission. None may change it, because the final undo needs the
    // bill still there and in typing.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3001"));
    dialogs.expect(QStringLiteral("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")).type(ui::mtWarning);
    executa(TAcaoEdoc::DesfazerManifestacao, {3001});
    EXPECT_TRUE(existe());

    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D' WHERE ID_CTE = 3001"));
    dialogs.expect(QStringLiteral("Selecione um CTe para prosseguir!")).type(ui::mtWarning);
    executa(TAcaoEdoc::DesfazerManifestacao, {});
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mrNo);
    executa(TAcaoEdoc::DesfazerManifestacao, {3001});
    EXPECT_TRUE(existe());

    // Takes the permission from the connected user's own record. This refusal ends in Abort after
    // the warning, unlike the earlier ones, which simply return. The permission is given back
    // before the last step.
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0 WHERE USERNAME = TRIM(USER)"));
    dialogs.expect(QStringLiteral("O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" "
                                  "sub-aba \"CTe\". Por Favor Verifique!"))
        .type(ui::mtWarning);
    EXPECT_THROW(executa(TAcaoEdoc::DesfazerManifestacao, {3001}), Abort);
    EXPECT_TRUE(existe());
    db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 1"));

    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento do(s) CTe(s) selecionado(s)?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    executa(TAcaoEdoc::DesfazerManifestacao, {3001});
    dialogs.verify();
    EXPECT_FALSE(existe());
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_VEICULO WHERE ID_CTE = 3001")).toInt(), 0);
    // The trip order itself remains and just loses its link to the bill, which frees it to be
    // billed again.
    EXPECT_TRUE(db.value(QStringLiteral("SELECT ID_CTE FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE_VIAGEM_PEDIDO = 2")).isNull());
    // The open list has to have been refreshed as well, or the bill would still be found in it
    // after its row was deleted.
    EXPECT_FALSE(janela->Q_Cte.locate(QStringLiteral("ID_CTE"), 3001));
}

// Observations: only a bill in typing; the editor saves the observation the
// bill's record sends.
TEST_F(CTeAcoes, ObservationsOfABillInTyping) {
    // Registering an empty editor returns the one in place before. The guard below puts it back
    // however the test ends, so the replacement does not reach other tests.
    const TEditorObservacaoEdoc anterior = RegistraEditorObservacaoEdoc({});
    RegistraEditorObservacaoNotaAvulsa();
    auto volta = qScopeGuard([&] { RegistraEditorObservacaoEdoc(anterior); });

    dialogs.expect(QStringLiteral("Selecione um conhecimento para prosseguir!")).type(ui::mtWarning);
    executa(TAcaoEdoc::Observacoes, {});
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3002"));
    dialogs.expect(QStringLiteral("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!")).type(ui::mtWarning);
    // 3001 is in typing, but 3002 beside it is authorised, and that is enough to refuse the
    // selection before any editor opens.
    executa(TAcaoEdoc::Observacoes, {3001, 3002});

    runner.expectForm<TF_eDocObservacao>([&](TF_eDocObservacao& t) {
        EXPECT_FALSE(t.MemoObservacoes->isReadOnly());
        t.MemoObservacoes->setPlainText(QStringLiteral("ENTREGAR NA DOCA 3 ATE AS 06H"));
        t.B_OK->click();
    });
    executa(TAcaoEdoc::Observacoes, {3001});
    dialogs.verify();
    EXPECT_EQ(coluna(3001, QStringLiteral("OBSERVACAO")), QStringLiteral("ENTREGAR NA DOCA 3 ATE AS 06H"));
}

// The editor itself: a document past typing is read-only and cannot be
// saved; an MDF-e's complementary information is saved like any other kind.
TEST_F(CTeAcoes, ObservationEditorKinds) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO) VALUES (61, 1, 'D')"));
    db::Query q(DataBaseName());
    db::UpdateSQL u;
    // The column is renamed to OBSERVACOES, the name the update statement binds. OLD_ID_MDFE is
    // the key as it was read, so the update finds its row by the original value.
    q.sql().setText(QStringLiteral("SELECT ID_MDFE, INFORMACAO_COMPLEMENTAR OBSERVACOES, 'mdf' TIPO FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 61"));
    u.modifySQL().setText(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :OBSERVACOES WHERE ID_MDFE = :OLD_ID_MDFE"));
    // With cached updates an edit stays in memory until it is applied through the update object,
    // so cancelling the form can leave the table untouched.
    q.setCachedUpdates(true);
    q.setUpdateObject(&u);
    // The authorised pass comes first, while the column is still empty: its expected value is an
    // empty string, which could not hold after the pass in typing has saved its text.
    for (const char* situacao : {"A", "D"}) {
        q.close();
        q.open();
        TF_eDocObservacao t;
        t.prc_set_situacaoDocumento(QString::fromLatin1(situacao));
        t.prc_set_tipoObservacao(QStringLiteral("mdf"));
        t.prc_set_dsObservacoes(&q);
        runner.expectForm<TF_eDocObservacao>([&](TF_eDocObservacao& f) {
            EXPECT_EQ(f.MemoObservacoes->isReadOnly(), *situacao == 'A');
            EXPECT_EQ(f.B_OK->isEnabled(), *situacao == 'D');
            if (*situacao == 'A') return f.B_Cancela->click();
            f.MemoObservacoes->setPlainText(QStringLiteral("PERCURSO VIA BR-163"));
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_eDocObservacao.png")));
            f.B_OK->click();
        });
        t.showModal();
        EXPECT_EQ(db.value(QStringLiteral("SELECT INFORMACAO_COMPLEMENTAR FROM ZELTA_FIS.MDFE WHERE ID_MDFE = 61")).toString(),
                  *situacao == 'A' ? QString() : QStringLiteral("PERCURSO VIA BR-163"))
            << situacao;
    }
}

} // namespace
} // namespace zelta::test
