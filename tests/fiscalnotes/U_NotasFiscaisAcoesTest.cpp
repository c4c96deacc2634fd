// The browser's buttons that reach other windows: the manager, the
// correction letters, the events query, the detail form, and the entry's clocks.
#include "fiscalnotes/C_PesquisaGlobalXE.h"
#include "frame/LibraryFrame.h"
#include "frame/U_Erro.h"
#include "frame/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/uisupport/Clerk.h"

#include <memory>
#include <stdexcept>

namespace zelta::test {
namespace {

// Names of the status check boxes that the tests pass to localiza, so that a note isn't missed for
// its status.
const QStringList kTodas{QStringLiteral("CkbEmEmissao"), QStringLiteral("CkbEmitidas"), QStringLiteral("CkbCanceladas"),
                         QStringLiteral("CkbDenegadas")};

// Moves the browser's own cursor to a note and returns false when the list doesn't hold it.
// Callers assert the result, because the buttons act on the current row and a failed move would
// test another note.
bool vaiPara(TF_NotasFiscais& j, int nota) { return j.MainTable.locate(QStringLiteral("NOTA_SAIDA"), nota); }

// A manager window that records what it was asked; `falha` makes gerenciarNFe throw.
class GerenciadorDuplo : public ui::Form, public IImplementsEdoc {
public:
    QList<int> notas;
    // Read at the moment of the call, so it can be set at any time before the click.
    bool falha = false;
    // The local-component window's fiscal components, which the factory configures.
    TspdNFe nfe;
    TspdCTe cte;
    TspdMDFe mdfe;
    void parametroControleDataFaturamento(int, const QString&, int) override {}
    // The operations that report a failure are those a click on an NF-e must not reach; the empty
    // ones may be called without effect on the test.
    void gerenciarRomaneio() override { ADD_FAILURE() << "gerenciarRomaneio"; }
    void gerenciarCTe() override { ADD_FAILURE() << "gerenciarCTe"; }
    void gerenciarMDFe() override { ADD_FAILURE() << "gerenciarMDFe"; }
    void gerenciarViagem() override { ADD_FAILURE() << "gerenciarViagem"; }
    void gerenciarNFSe(int) override { ADD_FAILURE() << "gerenciarNFSe"; }
    void gerenciarOrdemCompra(int) override { ADD_FAILURE() << "gerenciarOrdemCompra"; }
    void gerenciarNFe(int id, TNFe& result) override {
        // Noted before the throw, so a failing call still leaves its id behind.
        notas << id;
        if (falha) throw Exception(QStringLiteral("Serviço do gerenciador fora do ar"));
        result.id_nota = id;
    }
    void fncSetIdentificador(const QString&) override {}
    void fncSetEmitenteCTe(double) override {}
    db::Query* selecionarNFe() override { return nullptr; }
    db::Query* selecionarCTe() override { return nullptr; }
};

// A correction-letter window that answers a number of letters, or fails.
class CartaCorrecaoDupla : public ui::Form, public IImplementsCCe {
public:
    explicit CartaCorrecaoDupla(QString tipo) : tipo(std::move(tipo)) {}
    QString tipo;
    // Has to be set before gerenciarCCE runs, since calling an empty std::function throws
    // std::bad_function_call. registraCartas fills it right after creating the window.
    std::function<void(int id, int& quantidade)> acao;
    // The count travels back through the reference; an action that doesn't touch it leaves the
    // browser's own starting value.
    void gerenciarCCE(int id, int& quantidade) override { acao(id, quantidade); }
    // The browser only opens the letters; sending is the real windows' work.
    void enviarCCE(QObject*) override {}
    void enviarCCE(double, QString&, bool&) override {}
    void EnviarXMLCCeDestinatario(bool) override {}
    void SetParametroMensageiro(const QString&) override {}
    QString getcStat() const override { return {}; }
    bool getcStatusEmail() const override { return false; }
};

// Shares the window doubles and their records among the tests below. The factories capture this
// fixture by pointer, so they may run only while the test object lives.
class NotasFiscaisAcoes : public NotasFiscaisTest {
protected:
    // Registers the manager double; `criados` counts the factory's calls.
    void registraGerenciador(TModoGerenciadorEdoc modo) {
        // Nothing is created at registration. The lambda runs when the browser asks for a manager,
        // and it is then that falhaGerenciador is read, so a test sets the flag before its click.
        RegistraGerenciadorEdoc(modo, [this]() {
            ++criados;
            auto* g = zelta::Application->createForm<GerenciadorDuplo>();
            g->falha = falhaGerenciador;
            gerenciador = g;
            // One object is handed over twice, as the window and as its interface, followed by
            // pointers to its own components, which are valid just as long as the window is.
            return TGerenciadorEdocCriado{g, g, &g->nfe, &g->cte, &g->mdfe};
        });
    }
    // Registers both correction-letter doubles; each records its type and the id it got.
    void registraCartas(std::function<void(int, int&)> acao) {
        // Both windows are registered so that the browser has a real choice; the letter in
        // chamadas then tells which one it took.
        for (auto tipo : {TJanelaCartaCorrecao::ManagerEdoc, TJanelaCartaCorrecao::Componente}) {
            RegistraCartaCorrecao(tipo, [this, tipo, acao]() {
                auto* c = zelta::Application->createForm<CartaCorrecaoDupla>(
                    tipo == TJanelaCartaCorrecao::ManagerEdoc ? QStringLiteral("M") : QStringLiteral("C"));
                // The raw pointer c is captured by a function stored in c itself, so it can't
                // outlive the window.
                c->acao = [this, c, acao](int id, int& n) {
                    // Written before the action runs, so a refusal that throws is recorded too.
                    // The manager's window asked for NF-e 90003 gives "M:90003".
                    chamadas << c->tipo + u':' + QString::number(id);
                    acao(id, n);
                };
                cartas << c;
                return JanelaCriada<IImplementsCCe>{c, c};
            });
        }
    }

    int criados = 0;
    bool falhaGerenciador = false;
    // A QPointer turns null by itself when the window is deleted, so the tests can ask whether it
    // is alive without touching freed memory.
    QPointer<GerenciadorDuplo> gerenciador;
    QList<QPointer<CartaCorrecaoDupla>> cartas;
    QStringList chamadas;
};

// --- eDoc -----------------------------------------------------------------------

TEST_F(NotasFiscaisAcoes, Edoc_NoteWithoutNFe_InformsAndNeverAsksTheFactory) {
    carregaNotasDemo();
    registraGerenciador(TModoGerenciadorEdoc::ManagerEdoc);
    TF_NotasFiscais& j = abreNavegador();
    const QString mensagem = QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!");
    // Empty list first, then the stand-alone note that has no NF-e yet.
    dialogs.expect(mensagem).type(ui::mtInformation).buttons(ui::mbOK);
    EXPECT_TRUE(click(j, QStringLiteral("Btn_Edoc")));
    // Fills the list. Until then the first click met no current note; from here on the second
    // click meets one that lacks an NF-e.
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12456));
    dialogs.expect(mensagem).type(ui::mtInformation);
    EXPECT_TRUE(click(j, QStringLiteral("Btn_Edoc")));
    // Zero after both clicks: the check comes before the factory, so no manager window was built
    // just to be thrown away.
    EXPECT_EQ(criados, 0);
}

TEST_F(NotasFiscaisAcoes, Edoc_HandsTheNotesNFeToTheCompanysManagerThenReopensTheList) {
    carregaNotasDemo();
    registraGerenciador(TModoGerenciadorEdoc::ManagerEdoc);
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12452));
    int aberturas = 0;
    // Hooked after the move to the note, so the count covers the click alone. The browser's own
    // handler is still called, because replacing it outright would change the behaviour under
    // test.
    j.MainTable.afterScroll = [&](db::DataSet& ds) { ++aberturas; j.MainTableAfterScroll(ds); };
    EXPECT_TRUE(click(j, QStringLiteral("Btn_Edoc")));
    ASSERT_TRUE(gerenciador);
    // The manager gets the NF-e's id, 90003, not the outgoing note's number, 12452.
    EXPECT_EQ(gerenciador->notas, QList<int>{90003});
    EXPECT_EQ(criados, 1);
    EXPECT_EQ(aberturas, 1);   // reopened: the first row became current again
    // Key rows other than 0 have to be gone from this table once the click is over.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE <> 0")).toInt(), 0);
}

TEST_F(NotasFiscaisAcoes, Edoc_FailingManagerReachesTheErrorHandlerAndTheListIsNotReopened) {
    carregaNotasDemo();
    falhaGerenciador = true;
    registraGerenciador(TModoGerenciadorEdoc::ManagerEdoc);
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12452));
    int aberturas = 0;
    // Counts openings here rather than scrolls, because the point is that the query isn't run
    // again after a failure.
    j.MainTable.afterOpen = [&](db::DataSet& ds) { ++aberturas; j.MainTableAfterOpen(ds); };
    // Registered before the click, which raises the error window and comes back once it is closed.
    runner.expectForm<TF_Erro>([](TF_Erro& e) { e.close(); });
    EXPECT_TRUE(click(j, QStringLiteral("Btn_Edoc")));
    EXPECT_EQ(aberturas, 0);
    // The cursor is still on the note that failed, so the clerk can try again from there.
    EXPECT_EQ(j.MainTable.fieldByName("NOTA_SAIDA").asInteger(), 12452);
}

TEST_F(NotasFiscaisAcoes, Edoc_CompanyWithoutManagerServiceGetsTheComponentManager) {
    carregaNotasDemo();
    // Takes away the value that led to the manager service in the tests above. As just the
    // ComponenteLocal factory is registered, a window that exists at all proves the choice.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = NULL WHERE CODIGO_EMPRESA = 10"));
    registraGerenciador(TModoGerenciadorEdoc::ComponenteLocal);
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12453));
    EXPECT_TRUE(click(j, QStringLiteral("Btn_Edoc")));
    ASSERT_TRUE(gerenciador);
    EXPECT_EQ(gerenciador->notas, QList<int>{90004});
}

// --- Correction letters ----------------------------------------------------------------

TEST_F(NotasFiscaisAcoes, CartaCorrecao_DisabledWhileNoLetterWindowExists) {
    carregaNotasDemo();
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    // No letter, events or detail window has been registered in this test, and each of the three
    // buttons stays disabled although the list has rows.
    EXPECT_FALSE(j.btnCartaCorrecao->isEnabled());
    EXPECT_FALSE(j.btnEventos->isEnabled());
    EXPECT_FALSE(j.B_Altera->isEnabled());
}

struct CasoMensageiro {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest requires.
    const char* nome;
    const char* mensageiro;   // nullptr: no value
    // The letter expected before the colon in chamadas: "M" for the manager's window, "C" for the
    // component's.
    const char* janela;
};

class NotasFiscaisMensageiro : public NotasFiscaisAcoes, public ::testing::WithParamInterface<CasoMensageiro> {};

// "M" leads to the manager's window; no value, or another letter such as "N", leads to the
// component's.
TEST_P(NotasFiscaisMensageiro, CartaCorrecao_WindowFollowsMensageiroAndTheCountReachesOnlyTheShownRow) {
    carregaNotasDemo();
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = :M WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("M"), GetParam().mensageiro ? QVariant(QString::fromLatin1(GetParam().mensageiro))
                                                                 : QVariant()}}));
    registraCartas([](int, int& n) { n = 3; });
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12452));
    ASSERT_TRUE(j.btnCartaCorrecao->isEnabled());
    EXPECT_TRUE(click(j, QStringLiteral("btnCartaCorrecao")));
    EXPECT_EQ(chamadas, QStringList{QString::fromLatin1(GetParam().janela) + QStringLiteral(":90003")});
    // The row shows the 3 that the window answered while the letter table, counted at the end,
    // still holds 2 rows: the number is put into the shown row and not saved.
    EXPECT_EQ(j.MainTable.fieldByName("CCE").asInteger(), 3);
    // A pending update would be sent to the database by a later apply, so the changed cell must
    // not count as an edit.
    EXPECT_FALSE(j.MainTable.updatesPending());
    ASSERT_EQ(cartas.size(), 1);
    EXPECT_TRUE(cartas[0].isNull()) << "the letter window is released after the click";
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL_CCE")).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Mensageiro, NotasFiscaisMensageiro,
                         ::testing::Values(CasoMensageiro{"Manager", "M", "M"},
                                           CasoMensageiro{"Vazio", nullptr, "C"},
                                           CasoMensageiro{"Outro", "N", "C"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(NotasFiscaisAcoes, CartaCorrecao_NoteWithoutNFeIsAskedAsZeroAndARefusalLeavesTheCount) {
    carregaNotasDemo();
    // Throws just for id 0, so the error window appears only if the browser passes a missing NF-e
    // on as zero instead of stopping the click.
    registraCartas([](int id, int&) {
        if (id == 0) throw Exception(QStringLiteral("A NF-e não está autorizada."));
    });
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12456));
    runner.expectForm<TF_Erro>([](TF_Erro& e) { e.close(); });
    EXPECT_TRUE(click(j, QStringLiteral("btnCartaCorrecao")));
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("M:0")});
    EXPECT_EQ(j.MainTable.fieldByName("CCE").asInteger(), 0);
    ASSERT_EQ(cartas.size(), 1);
    EXPECT_TRUE(cartas[0].isNull()) << "released also when the letter window fails";
}

TEST_F(NotasFiscaisAcoes, CartaCorrecao_CountThatCannotBeShownGivesTheWarning) {
    carregaNotasDemo();
    // The factory is registered before the browser exists, so the action captures this pointer by
    // reference and finds it filled in by the time of the click.
    TF_NotasFiscais* janela = nullptr;
    registraCartas([&janela](int, int& n) {
        // The answer is valid, but with the table closed there is no row left to put it in; that
        // drives the browser into its warning.
        n = 1;
        janela->MainTable.close();   // the list went away meanwhile
    });
    TF_NotasFiscais& j = abreNavegador();
    janela = &j;
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12452));
    // The first line is fixed, and the .+ after the line break demands some detail of the failure
    // without pinning its words.
    dialogs.expectMatch(QStringLiteral("^Problemas ao atualizar a quantidade de CCe´s!\n.+"));
    EXPECT_TRUE(click(j, QStringLiteral("btnCartaCorrecao")));
}

// --- Events and the detail form ------------------------------------------------------------

// Hands what it was asked to the test when it is released (its members are
// gone by the time QObject::destroyed fires).
class EventosDuplo : public ui::Form, public IConsultaEventosNFe {
public:
    QList<double> ids;
    QList<double>* aoLiberar = nullptr;
    // A destructor's body runs while the members still exist, so ids can be copied out here.
    ~EventosDuplo() override {
        if (aoLiberar) *aoLiberar = ids;
    }
    void ConsultaEventosNFe(double id) override { ids << id; }
};

TEST_F(NotasFiscaisAcoes, Eventos_AsksTheEventsWindowWithTheNotesNFeAndReleasesIt) {
    carregaNotasDemo();
    QPointer<EventosDuplo> eventos;
    QList<double> ids;
    RegistraConsultaEventosNFe([&]() {
        eventos = zelta::Application->createForm<EventosDuplo>();
        // Points at the test's own list, which outlives the window released within the click.
        eventos->aoLiberar = &ids;
        return JanelaCriada<IConsultaEventosNFe>{eventos, eventos};
    });
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12455));
    ASSERT_TRUE(j.btnEventos->isEnabled());
    EXPECT_TRUE(click(j, QStringLiteral("btnEventos")));
    EXPECT_TRUE(eventos.isNull());
    // Note 12455 is asked about by its NF-e id, 90006, exactly once; the interface takes the id as
    // a double.
    EXPECT_EQ(ids, QList<double>{90006.0});
}

// Notes the row the table stands on when it is handed over, which shows that the browser passes
// its own table already placed on the note to edit.
class DetalheDuplo : public ui::Form, public IDetalheNotaFiscal {
public:
    QStringList editadas;
    void AlteraRegistro(db::Query& MTable) override {
        editadas << MTable.fieldByName("NOTA_SAIDA").asString();
    }
};

TEST_F(NotasFiscaisAcoes, Altera_EditsTheCurrentNoteInTheDetailFormKeptForTheBrowsersLife) {
    carregaNotasDemo();
    QPointer<DetalheDuplo> detalhe;
    int criados = 0;
    RegistraDetalheNotaFiscal([&]() {
        ++criados;
        detalhe = zelta::Application->createForm<DetalheDuplo>();
        return JanelaCriada<IDetalheNotaFiscal>{detalhe, detalhe};
    });
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12454));
    ASSERT_TRUE(j.B_Altera->isEnabled());
    EXPECT_TRUE(click(j, QStringLiteral("B_Altera")));
    ASSERT_TRUE(vaiPara(j, 12450));
    // Calls the grid's handler directly with the grid as sender: a double click is the second way
    // to the same edit.
    j.DBGrid1->onDblClick(j.DBGrid1);
    ASSERT_TRUE(detalhe);
    EXPECT_EQ(detalhe->editadas, (QStringList{QStringLiteral("12454"), QStringLiteral("12450")}));
    // Two edits, one creation: the second reuses the form that the first made.
    EXPECT_EQ(criados, 1);
    // From here on j refers to a deleted window; only the QPointer may still be asked.
    j.free();
    EXPECT_TRUE(detalhe.isNull()) << "the detail form goes with the browser";
}

// --- The entry's clocks ------------------------------------------------------------------

struct CasoRelogio {
    const char* nome;
    bool modal;
    // Positive when the local clock is ahead, negative when it is behind.
    qint64 segundos;   // local clock minus server clock
    bool mostra;
};

class NotasFiscaisRelogio : public NotasFiscaisTest, public ::testing::WithParamInterface<CasoRelogio> {};

TEST_P(NotasFiscaisRelogio, ModalEntryRefusesClocksMoreThanThreeHoursApart) {
    // Noon keeps the three-hour cases within one day, from 08:59 to 15:01, so a change of date
    // plays no part in them.
    const QDateTime servidor(QDate::currentDate(), QTime(12, 0));
    db.setClock(servidor);
    const CasoRelogio& c = GetParam();
    // A modal entry doesn't return until its window is closed, so the closing has to be arranged
    // beforehand. The non-modal case returns with the window open and is checked afterwards.
    if (c.modal && c.mostra)
        runner.expectForm<TF_NotasFiscais>([](TF_NotasFiscais& j) {
            EXPECT_TRUE(j.MainTable.active());
            j.close();
        });
    if (!c.mostra)
        dialogs.expect(QStringLiteral("Data/hora do servidor é muito diferente do computador local."))
            .type(ui::mtWarning)
            .buttons(ui::mbOK);
    // The second argument stands in for the local clock, so the difference is exact and doesn't
    // depend on the machine that runs the test.
    ExecutaNotasFiscais(c.modal, [&] { return servidor.addSecs(c.segundos); });
    if (c.modal) {
        // Holds for both outcomes: shown and closed, or refused with the warning.
        EXPECT_TRUE(F_NotasFiscais.isNull()) << "a modal browser is freed when the entry returns";
    } else {
        ASSERT_FALSE(F_NotasFiscais.isNull());
        EXPECT_TRUE(F_NotasFiscais->isVisible());
    }
}

// The limit itself is still accepted: 10,740 s (2 h 59) and 10,800 s (3 h, or 0.125 of a day) open
// the browser, 10,860 s (3 h 01) does not, in either direction for the first and last. Without
// modal even 86,400 s, a whole day, opens it.
INSTANTIATE_TEST_SUITE_P(
    Relogios, NotasFiscaisRelogio,
    ::testing::Values(CasoRelogio{"DuasHoras59Adiante", true, 2 * 3600 + 59 * 60, true},
                      CasoRelogio{"DuasHoras59Atras", true, -(2 * 3600 + 59 * 60), true},
                      CasoRelogio{"TresHoras01Adiante", true, 3 * 3600 + 60, false},
                      CasoRelogio{"TresHoras01Atras", true, -(3 * 3600 + 60), false},
                      CasoRelogio{"Exatamente0125Dia", true, 3 * 3600, true},
                      CasoRelogio{"SemModalUmDiaDeDiferenca", false, 86400, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- Start-up and exit -----------------------------------------------------------------------

TEST_F(NotasFiscaisTest, StartUp_CreatesTheXESearchAfterTheFifthAndBeforeTheErrorFormAndLibExitFreesInOrder) {
    QStringList classes;
    for (QWidget* f : zelta::Application->forms()) classes << QString::fromLatin1(f->metaObject()->className());
    const int xe = int(classes.indexOf(QStringLiteral("zelta::TF_PesquisaGlobalXE")));
    // indexOf gives -1 for a missing class; the message then lists the forms that were found.
    ASSERT_GE(xe, 0) << classes.join(u',').toStdString();
    EXPECT_EQ(classes.mid(0, 5), (QStringList{QStringLiteral("zelta::TF_PesquisaGlobal"),
                                              QStringLiteral("zelta::TF_PesquisaGlobal2"),
                                              QStringLiteral("zelta::TF_PesquisaGlobal5"),
                                              QStringLiteral("zelta::TF_PesquisaGlobalXE"),
                                              QStringLiteral("zelta::TF_Erro")}));
    ASSERT_TRUE(F_PesquisaGlobalXE);

    // Each connection holds a share of the list, so a form destroyed after the test body has ended
    // still writes to live memory.
    auto liberados = std::make_shared<QStringList>();
    for (QWidget* f : {static_cast<QWidget*>(F_PesquisaGlobal5.data()), static_cast<QWidget*>(F_PesquisaGlobalXE.data()),
                       static_cast<QWidget*>(F_Erro)}) {
        // Taken now, because destroyed is emitted from QObject's own destructor, when metaObject()
        // no longer reports the derived class.
        const QString nome = QString::fromLatin1(f->metaObject()->className());
        QObject::connect(f, &QObject::destroyed, [liberados, nome] { *liberados << nome; });
    }
    BibliotecaLibExit();
    // The forms must go in this order, each of them once.
    EXPECT_EQ(*liberados, (QStringList{QStringLiteral("zelta::TF_PesquisaGlobal5"),
                                       QStringLiteral("zelta::TF_PesquisaGlobalXE"), QStringLiteral("zelta::TF_Erro")}));
    EXPECT_TRUE(F_PesquisaGlobalXE.isNull());
    // LibExit without the browser ever opened, and a second time, frees nothing more and fails nothing.
    BibliotecaLibExit();
}

} // namespace
} // namespace zelta::test

#include "edoc/U_eDoc.h"
#include "tests/netdoubles/FakeManagerService.h"

#include <QDateTime>

namespace zelta::test {
namespace {

// The manager-service window itself, against the service double on
// 127.0.0.1: the browser's note is the one it manages.
TEST_F(NotasFiscaisTest, Edoc_TheManagerServiceWindowOpensOnTheNotesNFe) {
    netdoubles::FakeManagerService service{{QStringLiteral("27415863000186"), QStringLiteral("Pantanal"),
                                            QStringLiteral("edoc"), QStringLiteral("demo")}};
    // The date is worked out at each call, 200 days ahead, so the answer lies in the future on
    // whatever day the test runs. The zeros aren't format letters and come out as written.
    service.on(QStringLiteral("*"), QStringLiteral("modo"), [](const netdoubles::FakeManagerService::Call&) {
        return QDateTime::currentDateTime().addDays(200).toString(QStringLiteral("dd/MM/yyyy 00:00:00"));
    });
    // Registers the real window where the tests above use a double.
    RegistraTF_eDoc();
    carregaNotasDemo();
    // The double's port is known only at run time, so it is stored in the company's parameters
    // before the click that makes the window connect.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("P"), service.port()}}));
    TF_NotasFiscais& j = abreNavegador();
    localiza(j, 10, kTodas);
    ASSERT_TRUE(vaiPara(j, 12452));
    // Checks that the window holds this one NF-e and no other, then closes it so that the click
    // can return.
    runner.expectForm<TF_eDoc>([](TF_eDoc& e) {
        EXPECT_EQ(e.Q_NFe.recordCount(), 1);
        EXPECT_EQ(e.Q_NFe.fieldByName("ID_NOTA_FISCAL").asInteger(), 90003);
        e.close();
    });
    EXPECT_TRUE(click(j, QStringLiteral("Btn_Edoc")));
    EXPECT_EQ(j.MainTable.recordCount(), 7);   // the list came back
}

} // namespace
} // namespace zelta::test
