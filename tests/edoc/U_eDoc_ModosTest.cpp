/*
 * Drives the document window against a fake manager service and a test database, checking how its
 * emission mode is chosen, switched, read back and applied to invoices. Modos prepares the
 * parameters and the scripted service replies, which handlers read at call time, so a test can
 * change them after set-up. Tests act through the window's actions, handlers or signals, then
 * check the list, the dialogs, the recorded requests and the stored rows. ModosEnvio adds the
 * send, query, discard and XML replies and runs a whole transmission. Database parameters must be
 * written before the window opens, because opening it reads them.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Modos.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Timer.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <functional>
#include <memory>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// A 44-digit NF-e key of company 1: model and emission-form digit as given.
QString chave(int id, const QString& modelo = QStringLiteral("55"), QChar forma = u'1') {
    // The pieces add up to 44 digits: 20 fixed, 2 of model, 3 fixed, 9 of zero-padded id, 1
    // emission digit, 9 fixed. So chave(1) carries 000000001 and has its emission digit at
    // zero-based position 34, which the send test reads back. The final cut matters only if an
    // argument is longer than expected, for instance an id above nine digits.
    return (QStringLiteral("51300111222333000181") + modelo + QStringLiteral("001%1").arg(id, 9, 10, QChar(u'0')) +
            forma + QStringLiteral("000000011"))
        .left(44);
}

// A status reply laid out as the manager service writes it.
QString statusServico(const QString& modo) {
    // validarStatus takes these fields apart: the environment label keeps "2 - Homologação" whole,
    // while the two service labels lose their leading "0 - " and "1 - ". Changing the separators
    // or prefixes here changes what those label checks mean.
    return QStringLiteral("[Status]\r\n"
                          "AMBIENTE=2 - Homologação|\r\n"
                          "MODOATUAL=%1|\r\n"
                          "SCAN=0 - Serviço SCAN inativo|\r\n"
                          "NORMAL=1 - 107 Serviço em Operação|\r\n"
                          "[Estatística]\r\n"
                          "TempoMedio=1\r\n")
        .arg(modo);
}

// Shared ground for the tests: replies are plain members that the service handlers look up on each
// request, and the requests that matter are counted or recorded in modosPedidos and
// consultasStatus.
class Modos : public EdocTest {
protected:
    // The base set-up runs first because the statements below need its database. The clock is
    // fixed before the certificate's expiry of 20/03/2030, so the certificate is still valid
    // whatever day the tests run. The permission for FS-DA is left unset in the inserted row, and
    // the window treats that as allowed; tests that need it refused write 0 before opening a
    // window.
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.setClock(QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
        insereParametrosManager(1, service.port(), {{QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA"),
                              QStringLiteral("Falha de comunicação com a SEFAZ;Queda de energia")}});
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        // One answer for every use of "modo": the certificate's expiry, the
        // configuration read (getconfig) and the mode switch (Modo=...).
        service.on(QStringLiteral("*"), QStringLiteral("modo"), [this](const FakeManagerService::Call& c) {
            // The order of these checks separates the three uses of one address. A request that
            // reaches the last lines is neither an expiry nor a configuration read, so
            // modosPedidos holds mode switches alone and an empty list proves that no switch was
            // asked for.
            if (c.hasParam(QStringLiteral("GETVENCIMENTOCERTIFICADO"))) return QStringLiteral("20/03/2030 00:00:00");
            if (c.hasParam(QStringLiteral("getconfig"))) return configuracao;
            modosPedidos << c.param(QStringLiteral("Modo"));
            return respostaModo;
        });
        service.on(QStringLiteral("*"), QStringLiteral("status"), [this](const FakeManagerService::Call&) {
            ++consultasStatus;
            return respostaStatus;
        });
    }

    // A window of company 1 on its NF-e page, connected to the service.
    TF_eDoc* janelaNFe() {
        // Prepares the window without showing it, so nothing that belongs to the start-up on show
        // has run; the connection and the mode list are therefore set up by hand. No request
        // reaches the service on this path, which lets tests compare call counts from zero. The
        // pointer stays usable after the local reference is gone, and tests that open several
        // windows in a loop delete it themselves.
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
        // An ASSERT_ macro returns without a value and so needs a void function; a helper that
        // returns a pointer has to use EXPECT_.
        EXPECT_NE(j, nullptr);
        for (ui::TabSheet* p : j->PageControl1->pages()) p->setTabVisible(p == j->TabSheetNFe);
        j->PageControl1->setActivePage(j->TabSheetNFe);
        EXPECT_TRUE(j->conexaoManager.configurarConexaoManager(1, QString()));
        j->preencherModosNFe();
        return j;
    }

    void insereNota(int id, const QString& situacao, int forma, const QString& chaveAcesso, int empresa = 1) {
        // The document number is 1000 plus the id, so note 2 becomes 1002, the same number linha()
        // puts in its reply rows; keep the two in step. An empty key is stored as NULL through an
        // invalid QVariant, which is how the EPEC count test makes a note without a key.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                               "SERIE, TIPO_DOCUMENTO, DEST_NOME, VALOR_TOTAL, FORMA_EMISSAO, CHAVE_ACESSO) "
                               "VALUES (:ID, :E, :S, :N, 1, 1, 'Cliente', 100, :F, :K)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("E"), empresa}, {QStringLiteral("S"), situacao},
                        {QStringLiteral("N"), 1000 + id}, {QStringLiteral("F"), forma},
                        {QStringLiteral("K"), chaveAcesso.isEmpty() ? QVariant() : QVariant(chaveAcesso)}}));
    }

    QVariant coluna(int id, const QString& nome) {
        // A column name cannot be a bound parameter, so it is spliced into the text; callers pass
        // fixed names. An invalid result is meaningful: abreJanela reads it as "no such note", and
        // the send test as a column left NULL.
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID").arg(nome),
                        params({{QStringLiteral("ID"), id}}));
    }

    // Opens the NF-e page of note 10 and runs `acao` while the window shows.
    void abreJanela(const std::function<void(TF_eDoc&)>& acao) {
        // Note 10 is inserted on the first call alone, so a test may open the window several times
        // in a loop without a duplicate id.
        if (!coluna(10, QStringLiteral("ID_NOTA_FISCAL")).isValid()) insereNota(10, QStringLiteral("D"), 1, QString());
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_NE(j, nullptr);
        // The expectation has to be in place before gerenciarNFe, since that call shows the window
        // modally and does not return until it is closed. The runner then calls back with the open
        // dialog, the test's checks run, and close() lets gerenciarNFe finish. By that time the
        // start-up steps have already happened, so dialogs expected from them must be queued
        // before abreJanela is called.
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            acao(*j);
            d.close();
        });
        TNFe nfe;
        j->gerenciarNFe(10, nfe);
    }

    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    // Text of the configuration reply, as name=value lines. The window looks names and mode values
    // up without regard to case or line order, which other tests show by writing numeroautomatico
    // and svcrs in lower case.
    QString configuracao = QStringLiteral("ModoOperacao=Normal\r\nNumeroAutomatico=0\r\nAmbiente=2");
    // The part after the first delimiter ends up, trimmed, as the last line of the window's log;
    // the blanks around it are there to exercise the trimming.
    QString respostaModo = QStringLiteral("OK| Modo de operação alterado ");
    QString respostaStatus = statusServico(QStringLiteral("Normal"));
    QStringList modosPedidos;
    int consultasStatus = 0;
    TestModalRunner runner;
};

// --- Reasons and emission forms ------------------------------------------------------------

TEST_F(Modos, CarregarMotivos_CutsAtSemicolonsTrimsSkipsEmptyAndSelectsNothing) {
    TF_eDoc* j = janelaNFe();
    // Cutting at the semicolons gives five pieces, two of them blank, so three items remain.
    // Nothing is selected afterwards, so motivoContingencia() stays empty until a reason is
    // picked; the second call, with empty text, shows that loading replaces the list instead of
    // adding to it.
    j->carregarMotivosContingencia(QStringLiteral("  Falha SEFAZ ; ;Queda de energia;  ;Sem internet"));
    QStringList itens;
    for (int i = 0; i < j->ComboBoxMotivoContingencia->count(); ++i) itens << j->ComboBoxMotivoContingencia->itemText(i);
    EXPECT_EQ(itens, (QStringList{QStringLiteral("Falha SEFAZ"), QStringLiteral("Queda de energia"), QStringLiteral("Sem internet")}));
    EXPECT_EQ(j->ComboBoxMotivoContingencia->currentIndex(), -1);
    EXPECT_EQ(j->motivoContingencia(), QString());
    j->carregarMotivosContingencia(QString());
    EXPECT_EQ(j->ComboBoxMotivoContingencia->count(), 0);
}

// The index alone does not settle the form: at position 2 the text decides between 6 for SVC-AN, 7
// for SVC-RS and 1 for the old SCAN entry. A disabled FS-DA still maps to 5 with the marker
// dropped from its description, so refusing it is the job of the list's handlers and not of this
// mapping. No selection at all, index -1, counts as Normal.
TEST_F(Modos, FormaEmissao_FollowsTheChosenItem) {
    struct Caso {
        int indice;
        const char* texto;
        int codigo;
        const char* descricao;
    };
    const Caso casos[] = {
        {0, "Normal", 1, "Normal"},   {1, "FS-DA", 5, "FS-DA"},   {1, "FS-DA (Desabilitado)", 5, "FS-DA"},
        {2, "SVC-AN", 6, "SVC-AN"},   {2, "SVC-RS", 7, "SVC-RS"}, {3, "EPEC", 4, "EPEC"},
        {2, "SCAN", 1, "Normal"},     {-1, "", 1, "Normal"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const TFormaEmissao f = formaEmissaoDoModo(c.indice, QString::fromUtf8(c.texto));
        EXPECT_EQ(f.codigo, c.codigo);
        EXPECT_EQ(f.descricao, QString::fromUtf8(c.descricao));
    }
    // The window's form carries the chosen reason.
    TF_eDoc* j = janelaNFe();
    j->carregarMotivosContingencia(QStringLiteral("Falha de comunicação com a SEFAZ;Queda de energia"));
    j->ComboBoxMotivoContingencia->setCurrentIndex(1);
    j->comboModo->setCurrentIndex(2);
    const TFormaEmissao f = j->formaEmissaoNFe();
    EXPECT_EQ(f.codigo, 7);
    EXPECT_EQ(f.descricao, QStringLiteral("SVC-RS"));
    EXPECT_EQ(f.MotivoContingencia, QStringLiteral("Queda de energia"));
}

// The state is written before the window is made, and a fresh window is used per state because the
// third item is decided while the list is being filled. A blank state falls on the SVC-RS side,
// like MT and GO.
TEST_F(Modos, ModosNFe_ThirdItemIsTheVirtualServiceOfTheCompanysState) {
    const std::pair<const char*, const char*> casos[] = {
        {"MT", "SVC-RS"}, {"GO", "SVC-RS"}, {"SP", "SVC-AN"}, {"RS", "SVC-AN"}, {"MG", "SVC-AN"}, {"", "SVC-RS"},
    };
    for (const auto& [uf, svc] : casos) {
        SCOPED_TRACE(uf);
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET UF = :UF WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("UF"), QString::fromLatin1(uf)}}));
        TF_eDoc* j = janelaNFe();
        ASSERT_EQ(j->comboModo->count(), 4);
        EXPECT_EQ(j->comboModo->itemText(0), QStringLiteral("Normal"));
        EXPECT_EQ(j->comboModo->itemText(1), QStringLiteral("FS-DA"));
        EXPECT_EQ(j->comboModo->itemText(2), QString::fromLatin1(svc));
        EXPECT_EQ(j->comboModo->itemText(3), QStringLiteral("EPEC"));
        delete j;
    }
}

// A QComboBox that is emptied and refilled ends up on its first item, so the rebuild has to put
// the shown mode back. Otherwise a window in EPEC would silently turn to Normal when its list is
// refreshed.
TEST_F(Modos, ModosNFe_RebuildKeepsTheModeShown) {
    TF_eDoc* j = janelaNFe();
    j->comboModo->setCurrentIndex(3);
    j->preencherModosNFe();
    EXPECT_EQ(j->comboModo->currentText(), QStringLiteral("EPEC"));
}

// --- FS-DA not allowed ------------------------------------------------------------------------

TEST_F(Modos, FSDANaoPermitido_ItemIsMarkedOnceAndChoosingItWarnsAndLeavesNormal) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0"));
    TF_eDoc* j = janelaNFe();
    EXPECT_FALSE(j->vPermiteContigenciaFSDA);
    EXPECT_EQ(j->comboModo->itemText(1), QStringLiteral("FS-DA (Desabilitado)"));
    // Marking an item that is already marked must not append the suffix a second time.
    desabilitarItemModo(j->comboModo, 1, true);
    EXPECT_EQ(j->comboModo->itemText(1), QStringLiteral("FS-DA (Desabilitado)"));

    // setCurrentIndex does not emit activated(), which Qt keeps for a choice made by the user. The
    // tests therefore move the list first and then emit the signal themselves to stand for the
    // clerk's click. Here the refusal comes before the confirmation question, so a single warning
    // is queued.
    j->comboModo->setCurrentIndex(1);
    dialogs.expect(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.")).type(ui::mtWarning);
    emit j->comboModo->activated(1);
    EXPECT_EQ(j->comboModo->currentIndex(), 0);
    EXPECT_TRUE(modosPedidos.isEmpty());
    EXPECT_EQ(j->formaEmissaoNFe().codigo, 1);
}

// Works on a bare QComboBox, since these helpers need no window. Marking item 1 while it is the
// remembered choice resets the memory to -1; otherwise a later refusal would return the list to an
// item that can no longer be chosen. Unmarking brings the original text back, and an index past
// the end, 7 in a list of 3, is ignored.
TEST_F(Modos, DesabilitarItemModo_ForgetsTheChoiceShowingItAndCanBeUndone) {
    QComboBox lista;
    lista.addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-AN")});
    lista.setCurrentIndex(1);
    lembrarIndiceModo(&lista, 1);
    desabilitarItemModo(&lista, 1, true);
    EXPECT_TRUE(itemModoDesabilitado(&lista, 1));
    EXPECT_EQ(indiceModoLembrado(&lista), -1);
    desabilitarItemModo(&lista, 1, false);
    EXPECT_FALSE(itemModoDesabilitado(&lista, 1));
    EXPECT_EQ(lista.itemText(1), QStringLiteral("FS-DA"));
    desabilitarItemModo(&lista, 7, true);   // out of the list: nothing
    EXPECT_EQ(lista.count(), 3);
}

// The first comboModoChange, on an allowed item, stores index 2 as the remembered choice. The
// second lands on the marked item 1 and returns to that 2, not to Normal, so a refused pick does
// not alter a contingency mode already in use.
TEST_F(Modos, ComboModoChange_AMarkedItemGoesBackToTheRememberedChoice) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0"));
    TF_eDoc* j = janelaNFe();
    j->comboModo->setCurrentIndex(2);
    j->comboModoChange(j->comboModo);
    j->comboModo->setCurrentIndex(1);
    j->comboModoChange(j->comboModo);
    EXPECT_EQ(j->comboModo->currentIndex(), 2);
}

// The custom delegate exists so that the disabled entry can be painted differently; with FS-DA
// allowed the list keeps its ordinary delegate and the checks stop at the null test. The first
// colour is the text and the second the background: a disabled item stays grey on white even under
// the selection, while an enabled one turns from black to white text.
TEST_F(Modos, FormShow_ModeListIsDrawnByHandOnlyWhenFSDAIsNotAllowed) {
    for (int permite : {1, 0}) {
        SCOPED_TRACE(permite);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = :P"),
                params({{QStringLiteral("P"), permite}}));
        abreJanela([&](TF_eDoc& j) {
            auto* desenho = qobject_cast<TModoItemDelegate*>(j.comboModo->itemDelegate());
            EXPECT_EQ(desenho != nullptr, permite == 0);
            EXPECT_EQ(j.vPermiteContigenciaFSDA, permite == 1);
            if (!desenho) return;
            EXPECT_EQ(desenho->cores(1, false).first, QColor(Qt::gray));
            EXPECT_EQ(desenho->cores(1, true), std::make_pair(QColor(Qt::gray), QColor(Qt::white)));
            EXPECT_EQ(desenho->cores(0, false).first, QColor(Qt::black));
            EXPECT_EQ(desenho->cores(2, true).first, QColor(Qt::white));
        });
    }
}

// --- Switching the mode -----------------------------------------------------------------------

TEST_F(Modos, AlterarModo_ConfirmedChangeGoesToTheManagerAndTellsTheClerk) {
    struct Caso {
        int de, para;
        const char* modo;          // what the service is asked for
        const char* mensagem;
        bool grupoMotivo;
    };
    const Caso casos[] = {
        {0, 2, "SVCRS", "Modo de Emissão alterado com sucesso para Contingência SVC-RS\rInforme o Motivo da Contingência.", true},
        {0, 1, "FSDA", "Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da Contingência.", true},
        {0, 3, "EPEC", "Modo de Emissão alterado com sucesso para Contingência EPEC\rInforme o Motivo da Contingência.", true},
        {2, 0, "Normal", "Modo de Emissão alterado com sucesso para Normal", false},
    };
    // Each pass uses a new window because the whole log is compared, and lines left from an
    // earlier switch would break the match. The recorded requests are cleared for the same reason.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modo);
        modosPedidos.clear();
        TF_eDoc* j = janelaNFe();
        j->comboModo->setCurrentIndex(c.de);
        // The previous mode has to be remembered explicitly, as moving the list from code does not
        // go through the handler that stores it. After a confirmed switch the memory must equal
        // the new index, so that a later refusal returns there.
        lembrarIndiceModo(j->comboModo, c.de);
        j->comboModo->setCurrentIndex(c.para);
        // The two dialogs are queued in the order they appear: the question, then the result. The
        // name sent to the manager is the item's text without its hyphen, so "SVC-RS" becomes
        // SVCRS and "FS-DA" becomes FSDA.
        dialogs.expect(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes).buttons(ui::mbYesNo);
        dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtInformation);
        emit j->comboModo->activated(c.para);
        dialogs.verify();
        EXPECT_EQ(modosPedidos, QStringList{QString::fromLatin1(c.modo)});
        EXPECT_EQ(j->comboModo->currentIndex(), c.para);
        EXPECT_EQ(indiceModoLembrado(j->comboModo), c.para);
        // isVisibleTo() asks whether the group would show once its window does. The window is not
        // on screen here, so isVisible() would be false in either case.
        EXPECT_EQ(j->GroupBoxMotivoContingencia->isVisibleTo(j), c.grupoMotivo);
        // The reply's text after its first delimiter is the log.
        EXPECT_EQ(j->RichProgresso->lines(), (QStringList{QStringLiteral("Solicitando alteração de modo ..."),
                                                          QStringLiteral("recuperando retorno ..."),
                                                          QStringLiteral("Modo de operação alterado")}));
        delete j;
    }
}

// While a send waits on the manager, the mode list, its reason and the pages
// are off, and a choice in the list that reaches the window all the same (the
// log lets events through) changes nothing: no mode is asked of the manager
// and the send keeps the mode it was made in. All comes back afterwards.
TEST_F(Modos, DuranteUmEnvio_TheModeListChangesNothingAndComesBackAfterwards) {
    TF_eDoc* j = janelaNFe();
    j->comboModo->setCurrentIndex(0);
    lembrarIndiceModo(j->comboModo, 0);
    bool rodou = false;
    // The send's routine is replaced by the checks themselves, so they run from inside
    // executarAcao while the action counts as in progress. The flag rodou is needed because checks
    // in a routine that was never called would pass unnoticed.
    j->defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Envia, [&](TF_eDoc& janela, db::Query&) {
        rodou = true;
        EXPECT_TRUE(janela.acaoEmAndamento());
        EXPECT_FALSE(janela.comboModo->isEnabled());
        EXPECT_FALSE(janela.ComboBoxMotivoContingencia->isEnabled());
        EXPECT_FALSE(janela.PageControl1->isEnabled());
        janela.comboModo->setCurrentIndex(1);
        dialogs.expect(QStringLiteral("Atenção! Aguarde o término da operação em andamento para mudar o Modo de "
                                      "Transmissão."))
            .type(ui::mtWarning);
        emit janela.comboModo->activated(1);
        EXPECT_EQ(janela.comboModo->currentIndex(), 0);
        EXPECT_EQ(janela.formaEmissaoNFe().codigo, 1);
        // The two ways in answer differently: the list's handler shows a warning and restores the
        // item, while a direct executarAcao throws. The exception is caught here so that the outer
        // send can end normally and the controls can be seen coming back.
        try {
            janela.executarAcao(TAcaoEdoc::AlteraModo);
            ADD_FAILURE() << "a mode change ran inside the send";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Atenção! Aguarde o término da operação em andamento."));
        }
    });
    j->executarAcao(TAcaoEdoc::Envia);
    dialogs.verify();
    EXPECT_TRUE(rodou);
    EXPECT_TRUE(modosPedidos.isEmpty());
    EXPECT_FALSE(j->acaoEmAndamento());
    EXPECT_TRUE(j->comboModo->isEnabled());
    EXPECT_TRUE(j->PageControl1->isEnabled());
    delete j;
}

// Answering no must restore the list as well as skip the request, because formaEmissaoNFe() reads
// the list: left on item 2, the next send would go out in a contingency form that the manager was
// not switched to.
TEST_F(Modos, AlterarModo_AnsweredNoAsksNothingOfTheManagerAndKeepsTheMode) {
    TF_eDoc* j = janelaNFe();
    j->comboModo->setCurrentIndex(2);
    dialogs.expect(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrNo);
    emit j->comboModo->activated(2);
    EXPECT_TRUE(modosPedidos.isEmpty());
    EXPECT_EQ(j->comboModo->currentIndex(), 0);
    EXPECT_EQ(j->formaEmissaoNFe().codigo, 1);
}

// The three modes involved are kept different on purpose: the list starts on Normal, the clerk
// asks for EPEC and the service reports SVCRS. Ending on SVC-RS therefore proves that the list was
// set from the status reply, and was neither left as chosen nor merely put back. An ordinary
// Atualiza is skipped while EPEC is shown, so the refusal path has to query regardless of it.
TEST_F(Modos, AlterarModo_RefusedShowsTheErrorAndTheListFollowsTheService) {
    respostaModo = service.exception(QStringLiteral("EspdManException"), QStringLiteral("Modo inválido"));
    respostaStatus = statusServico(QStringLiteral("SVCRS"));
    TF_eDoc* j = janelaNFe();
    j->comboModo->setCurrentIndex(3);
    dialogs.expect(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r"
                                  "EspdManException Modo inválido"))
        .type(ui::mtError);
    emit j->comboModo->activated(3);
    dialogs.verify();
    EXPECT_EQ(modosPedidos, QStringList{QStringLiteral("EPEC")});
    // Though EPEC was on the list, the status query ran and showed the service's mode.
    EXPECT_EQ(consultasStatus, 1);
    EXPECT_EQ(j->comboModo->currentText(), QStringLiteral("SVC-RS"));
    EXPECT_TRUE(j->GroupBoxMotivoContingencia->isVisibleTo(j));
}

// The confirmation is still asked on this page, and the refusal comes after it as an exception.
// The handler is called directly so that EXPECT_THROW can catch it, rather than having it pass
// through a Qt signal. The list must already be back on item 0 when the exception leaves, as
// nothing later restores it.
TEST_F(Modos, AlterarModo_OnAnotherDocumentsPageIsNotAvailableAndTheListGoesBack) {
    TF_eDoc* j = janelaNFe();
    for (ui::TabSheet* p : j->PageControl1->pages()) p->setTabVisible(p == j->TabSheetNFSe);
    j->comboModo->setCurrentIndex(2);
    dialogs.expect(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mrYes);
    EXPECT_THROW(j->comboModoCloseUp(j->comboModo), Exception);
    EXPECT_EQ(j->comboModo->currentIndex(), 0);
    EXPECT_TRUE(modosPedidos.isEmpty());
}

// --- Service status ---------------------------------------------------------------------------

TEST_F(Modos, ValidarStatus_ReadsEnvironmentModeAndBothServices) {
    TF_eDoc* j = janelaNFe();
    QString modo;
    // "FS" is accepted as well as "FSDA", and both select item 1. The mode text is handed back as
    // the service wrote it, without being turned into the list's wording.
    j->validarStatus(statusServico(QStringLiteral("FS")), modo);
    EXPECT_EQ(modo, QStringLiteral("FS"));
    EXPECT_EQ(j->comboModo->currentIndex(), 1);
    EXPECT_TRUE(j->GroupBoxMotivoContingencia->isVisibleTo(j));
    EXPECT_EQ(j->lblAmbiente->text(), QStringLiteral("2 - Homologação"));
    EXPECT_EQ(j->lblSituacaoScan->text(), QStringLiteral("Serviço SCAN inativo"));
    EXPECT_EQ(j->lblSituacaoSefaz->text(), QStringLiteral("107 Serviço em Operação"));

    const std::pair<const char*, int> modos[] = {{"Normal", 0}, {"NORMAL", 0}, {"FSDA", 1}, {"SVCAN", 2},
                                                 {"SVCRS", 2},  {"EPEC", 3},   {"Outro", 3}};
    // Starting from item 2 makes the first row, Normal, a real change. The rows share one window,
    // so each begins at the index the previous one left; the last row expects the same 3 as EPEC
    // just before it, so keep the order. SVCAN and SVCRS both select item 2, since the list holds
    // a single virtual service.
    j->comboModo->setCurrentIndex(2);
    for (const auto& [nome, indice] : modos) {
        SCOPED_TRACE(nome);
        j->validarStatus(statusServico(QString::fromLatin1(nome)), modo);
        EXPECT_EQ(j->comboModo->currentIndex(), indice);
        EXPECT_EQ(j->GroupBoxMotivoContingencia->isVisibleTo(j), indice != 0);
    }
}

// An exception reply carries none of the status fields, so the mode comes back empty. An empty
// mode must not be taken for Normal: the list stays on 2, or a passing error would end the
// contingency in the window alone.
TEST_F(Modos, ValidarStatus_AnExceptionReplyLeavesLabelsEmptyAndTheModeAlone) {
    TF_eDoc* j = janelaNFe();
    j->comboModo->setCurrentIndex(2);
    QString modo;
    j->validarStatus(service.exception(QStringLiteral("EspdManException"), QStringLiteral("Falha")), modo);
    EXPECT_TRUE(modo.isEmpty());
    EXPECT_EQ(j->comboModo->currentIndex(), 2);
    EXPECT_TRUE(j->lblAmbiente->text().isEmpty());
    EXPECT_TRUE(j->lblSituacaoSefaz->text().isEmpty());
}

// The interval of 180000 ms is three minutes. Within it a second Atualiza returns without a
// request, so the count stays at 1; tick() stands for the time running out, which enables the
// button, stops the timer and lets the count reach 2.
TEST_F(Modos, Atualiza_QueriesTheStatusAtMostOnceUntilTheTimerFires) {
    TF_eDoc* j = janelaNFe();
    j->executarAcao(TAcaoEdoc::Atualiza);
    EXPECT_EQ(consultasStatus, 1);
    EXPECT_FALSE(j->B_Atualiza->isEnabled());
    EXPECT_TRUE(j->TimerAtualizaStatus->running());
    EXPECT_EQ(j->TimerAtualizaStatus->interval(), 180000);
    EXPECT_TRUE(j->RichProgresso->lines().join(QString()).isEmpty());   // the log is cleared after a good query

    j->executarAcao(TAcaoEdoc::Atualiza);
    EXPECT_EQ(consultasStatus, 1);

    j->TimerAtualizaStatus->tick();
    EXPECT_TRUE(j->B_Atualiza->isEnabled());
    EXPECT_FALSE(j->TimerAtualizaStatus->running());
    j->executarAcao(TAcaoEdoc::Atualiza);
    EXPECT_EQ(consultasStatus, 2);
}

// Skipping depends on the mode shown in the list, not on what the service would say. The last
// check covers requests of every kind, so it also shows that preparing the window sends none.
TEST_F(Modos, Atualiza_SkippedInFSDAAndEPECAndForCountryCode5860) {
    TF_eDoc* j = janelaNFe();
    for (int indice : {1, 3}) {
        j->comboModo->setCurrentIndex(indice);
        j->executarAcao(TAcaoEdoc::Atualiza);
    }
    EXPECT_EQ(consultasStatus, 0);
    j->comboModo->setCurrentIndex(0);
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_PAIS_EMPRESA = 5860"));
    j->executarAcao(TAcaoEdoc::Atualiza);
    EXPECT_EQ(consultasStatus, 0);
    EXPECT_TRUE(service.calls().isEmpty());
}

// After an error the log is kept, unlike after a good query, so that the red line can be read. The
// timer still starts, which limits retries to the same pace and brings the button back at its next
// tick.
TEST_F(Modos, Atualiza_ErrorIsLoggedRedAndTheButtonComesBackWithTheTimer) {
    respostaStatus = service.exception(QStringLiteral("EspdManException"), QStringLiteral("Servico fora do ar"));
    TF_eDoc* j = janelaNFe();
    j->executarAcao(TAcaoEdoc::Atualiza);
    const QStringList linhas = j->RichProgresso->lines();
    const qsizetype erro = linhas.indexOf(QStringLiteral("EspdManException Servico fora do ar"));
    ASSERT_GE(erro, 0);
    EXPECT_EQ(j->RichProgresso->lineColor(int(erro)), QColor(Qt::red));
    EXPECT_FALSE(j->B_Atualiza->isEnabled());
    EXPECT_TRUE(j->TimerAtualizaStatus->running());
}

// The status reply itself moves the list to EPEC, a mode in which later queries are skipped, so
// the timer is left disabled instead of running for nothing.
TEST_F(Modos, Atualiza_ServiceInEPECStopsTheStatusTimer) {
    respostaStatus = statusServico(QStringLiteral("EPEC"));
    TF_eDoc* j = janelaNFe();
    j->executarAcao(TAcaoEdoc::Atualiza);
    EXPECT_EQ(j->comboModo->currentText(), QStringLiteral("EPEC"));
    EXPECT_FALSE(j->TimerAtualizaStatus->enabled());
}

// --- Manager's own numbering and the send ------------------------------------------------------

TEST_F(Modos, NumeracaoAutomatica_ReadsTheManagersConfigurationPerDocumentKind) {
    // An unknown kind such as NFSE gives an empty text without contacting the manager, and a reply
    // without the setting gives an empty text too. Callers must therefore read empty as "not known
    // to be automatic", distinct from "1".
    configuracao = QStringLiteral("ModoOperacao=Normal\r\nnumeroautomatico=1\r\nAmbiente=2");
    TF_eDoc* j = janelaNFe();
    const std::pair<const char*, const char*> tipos[] = {{"NFE", "nfe"}, {"NFCE", "nfce"}, {"MDFE", "mdfe"}, {"CTE", "cte"}};
    for (const auto& [tipo, caminho] : tipos) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(j->numeracaoAutomaticaManager(QString::fromLatin1(tipo)), QStringLiteral("1"));
        const FakeManagerService::Call ultima = service.calls().last();
        EXPECT_EQ(ultima.kind, QString::fromLatin1(caminho));
        EXPECT_EQ(ultima.param(QStringLiteral("GetConfig")), QStringLiteral("1"));
    }
    const qsizetype chamadas = service.calls().size();
    EXPECT_EQ(j->numeracaoAutomaticaManager(QStringLiteral("NFSE")), QString());
    EXPECT_EQ(service.calls().size(), chamadas);
    configuracao = QStringLiteral("ModoOperacao=Normal");
    EXPECT_EQ(j->numeracaoAutomaticaManager(QStringLiteral("NFE")), QString());
}

// Adds the send on top of the shared set-up, whose handlers for mode and status stay in force.
class ModosEnvio : public Modos {
protected:
    void SetUp() override {
        Modos::SetUp();
        service.on(QStringLiteral("nfe"), QStringLiteral("envia"), [this](const FakeManagerService::Call&) {
            ++envios;
            return falhaEnvio ? service.exception(QStringLiteral("EspdManException"), QStringLiteral("Fora do ar"))
                              : QStringLiteral("OK");
        });
        service.on(QStringLiteral("nfe"), QStringLiteral("consulta"), [this](const FakeManagerService::Call&) {
            // A reply made on demand wins over the fixed text. It is needed because the send
            // rewrites a note's key when its emission form changes, so a row prepared beforehand
            // would carry a key that no longer matches.
            return respostaNaConsulta ? respostaNaConsulta() : resposta;
        });
        service.on(QStringLiteral("nfe"), QStringLiteral("descarta"), [](const FakeManagerService::Call&) { return QStringLiteral("OK"); });
        service.on(QStringLiteral("nfe"), QStringLiteral("xml"), [](const FakeManagerService::Call&) { return QStringLiteral("<nfeProc/>"); });
    }

    // Sends the notes from a window whose list shows SVC-RS with a reason chosen.
    void envia(const QList<int>& ids) {
        // The list is set by code, so the manager is not asked to switch; the send takes its form
        // from the window, here 7 with the first reason. At least one id is required, as an empty
        // list would produce "IN ()", which is not valid SQL.
        TF_eDoc* j = janelaNFe();
        j->carregarMotivosContingencia(QStringLiteral("Falha de comunicação com a SEFAZ;Queda de energia"));
        j->ComboBoxMotivoContingencia->setCurrentIndex(0);
        j->comboModo->setCurrentIndex(2);
        TEnvioNFe envio(*j);
        // Replaces the generation of the note's text with two lines, while taking the key from the
        // database at that moment, so the batch carries the key as already rewritten for the
        // contingency form.
        envio.gerarTX2 = [this](TNFe& registro) {
            registro.chave_acesso = chaveDe(registro.id_nota);
            registro.NFe = QStringList{QStringLiteral("INCLUIR"), QStringLiteral("SALVAR")};
        };
        QStringList lista;
        for (int id : ids) lista << QString::number(id);
        db::Query selecao(DataBaseName());
        selecao.sql().setText(QStringLiteral("SELECT * FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (%1) "
                                             "ORDER BY ID_NOTA_FISCAL").arg(lista.join(u',')));
        selecao.open();
        // The failure's text is kept in erro instead of being thrown on, so that a test can check
        // both the message and the rows the failed send left behind. An empty erro means the send
        // ran to its end.
        try {
            envio.transmitirLoteNFe(selecao);
        } catch (const Exception& e) {
            erro = e.message();
        }
    }

    QString chaveDe(int id) { return coluna(id, QStringLiteral("CHAVE_ACESSO")).toString(); }

    // A reply row of the lot query.
    QString linha(int id, const QString& cstat, const QString& motivo, const QString& situacao) {
        // Twelve fields joined by a bar, in a fixed order where the position gives the meaning, so
        // blanks must stay in place. The key is read when the row is built, which is why this must
        // be called during the query and not before the send.
        return QStringList{QStringLiteral("135300000012345"), chaveDe(id), cstat, motivo, situacao, QStringLiteral("S"),
                           QString(), QString(), QStringLiteral("02/01/2030 08:30:00"), QString::number(1000 + id),
                           QStringLiteral("1"), QString()}
            .join(u'|');
    }

    QString resposta, erro;
    // The lot's reply made when it is asked for: the manager answers with the keys the batch carried.
    std::function<QString()> respostaNaConsulta;
    int envios = 0;
    bool falhaEnvio = false;
};

// The check comes before a note is touched: although the window shows SVC-RS, the note keeps form
// 1 and no send is counted. Were the form written first, a refused send would leave the note in
// contingency.
TEST_F(ModosEnvio, Envia_RefusedWhileTheManagerNumbersNFeItself) {
    configuracao = QStringLiteral("ModoOperacao=Normal\r\nNumeroAutomatico=1");
    insereNota(1, QStringLiteral("D"), 1, chave(1));
    envia({1});
    EXPECT_EQ(erro, QStringLiteral("Atenção! Operação não permitida!\r    O ducumento NF-e está com numeração\r"
                                   "      automática ativa no ManagerEdoc."));
    EXPECT_EQ(envios, 0);
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")).toString(), QStringLiteral("D"));
    EXPECT_EQ(coluna(1, QStringLiteral("FORMA_EMISSAO")).toInt(), 1);
}

// Three notes show the three outcomes. Note 1 goes from form 1 to 7, is authorised and keeps its
// reason and date. Note 2 takes the same path but is rejected, so its status returns to D, its
// form to 1 and its reason to NULL, ready for another try in whatever mode is current. Note 3
// already has form 4, and the window's form must not replace it.
TEST_F(ModosEnvio, Envia_NormalFormNotesTakeTheWindowsFormAndARejectedOneGoesBackToNormal) {
    insereNota(1, QStringLiteral("D"), 1, chave(1));
    insereNota(2, QStringLiteral("D"), 1, chave(2));
    insereNota(3, QStringLiteral("D"), 4, chave(3, QStringLiteral("55"), u'4'));   // already issued under EPEC
    respostaNaConsulta = [this] {
        return linha(1, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                     QStringLiteral("AUTORIZADA")) +
               u'\n' +
               linha(2, QStringLiteral("539"), QStringLiteral("Rejeicao: CNPJ invalido"), QStringLiteral("REJEITADA"));
    };
    envia({1, 2, 3});
    // The contingency form is in the key: its emission digit says 7 (SVC-RS).
    EXPECT_EQ(chaveDe(1).mid(34, 1), QStringLiteral("7"));
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")).toString(), QStringLiteral("A"));
    EXPECT_EQ(coluna(1, QStringLiteral("FORMA_EMISSAO")).toInt(), 7);
    EXPECT_EQ(coluna(1, QStringLiteral("JUSTIFICATIVA_CONTINGENCIA")).toString(), QStringLiteral("Falha de comunicação com a SEFAZ"));
    EXPECT_TRUE(coluna(1, QStringLiteral("DATA_CONTINGENCIA")).isValid());
    EXPECT_EQ(coluna(2, QStringLiteral("SITUACAO")).toString(), QStringLiteral("D"));
    EXPECT_EQ(coluna(2, QStringLiteral("FORMA_EMISSAO")).toInt(), 1);
    EXPECT_FALSE(coluna(2, QStringLiteral("JUSTIFICATIVA_CONTINGENCIA")).isValid());
    EXPECT_EQ(coluna(3, QStringLiteral("FORMA_EMISSAO")).toInt(), 4);
}

// The failure comes from the send request itself, after the window's form 7 was due to be applied.
// The note must end in form 1 all the same, or it would count as issued in contingency without the
// manager having received it.
TEST_F(ModosEnvio, Envia_NothingSentLeavesTheNotesInTheNormalForm) {
    falhaEnvio = true;
    insereNota(1, QStringLiteral("D"), 1, chave(1));
    envia({1});
    EXPECT_EQ(erro, QStringLiteral("EspdManException Fora do ar"));
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")).toString(), QStringLiteral("D"));
    EXPECT_EQ(coluna(1, QStringLiteral("FORMA_EMISSAO")).toInt(), 1);
}

// The first pair names a note that does not exist and the second an existing note with form 0, so
// each fails for one reason. The ORA-20001 part is an error raised by the database side, and the
// window's own prefix goes in front of it. The final check shows that the refused form was not
// stored.
TEST_F(Modos, SetarFormaEmissao_UnknownNoteOrFormIsRefusedWithTheSystemsPrefix) {
    insereNota(1, QStringLiteral("D"), 1, chave(1));
    for (const auto& [id, forma] : {std::pair{99, 6}, std::pair{1, 0}}) {
        try {
            setarFormaEmissao(id, forma, QStringLiteral("Motivo"));
            ADD_FAILURE() << "accepted " << id << " " << forma;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Problemas ao setar a forma de Emissão para Contingência! ORA-20001")))
                << e.message().toStdString();
        }
    }
    EXPECT_EQ(coluna(1, QStringLiteral("FORMA_EMISSAO")).toInt(), 1);
}

// --- Start-up and the EPEC watch -----------------------------------------------------------------

TEST_F(Modos, FormShow_SelectsTheManagersCurrentMode) {
    configuracao = QStringLiteral("Ambiente=2\r\nModoOperacao=svcrs\r\nNumeroAutomatico=0");
    abreJanela([&](TF_eDoc& j) {
        EXPECT_EQ(j.comboModo->currentText(), QStringLiteral("SVC-RS"));
        EXPECT_TRUE(j.GroupBoxMotivoContingencia->isVisibleTo(&j));
        EXPECT_FALSE(j.pnlStatusComunicacaoManager->isVisibleTo(&j));
        EXPECT_FALSE(j.FSemControle);
        EXPECT_EQ(j.formaEmissaoNFe().codigo, 7);
    });
}

// The page is given as a function because the tab belongs to a window that does not exist yet when
// the table is built. The trip list page, Romaneio, asks the NF-e manager, having no kind of its
// own.
TEST_F(Modos, CarregarModoAtual_AsksTheManagerOfThePagesDocumentKind) {
    configuracao = QStringLiteral("ModoOperacao=FSDA");
    struct Caso {
        const char* nome;
        std::function<ui::TabSheet*(TF_eDoc&)> pagina;
        const char* tipo;
    };
    const Caso casos[] = {
        {"NFe", [](TF_eDoc& j) { return j.TabSheetNFe; }, "nfe"},
        {"Romaneio", [](TF_eDoc& j) { return j.TabSheetRomaneio; }, "nfe"},
        {"MDFe", [](TF_eDoc& j) { return j.TabSheetMDFe; }, "mdfe"},
        {"CTe", [](TF_eDoc& j) { return j.TabSheetCTe; }, "cte"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_eDoc* j = janelaNFe();
        ui::TabSheet* pagina = c.pagina(*j);
        for (ui::TabSheet* p : j->PageControl1->pages()) p->setTabVisible(p == pagina);
        j->PageControl1->setActivePage(pagina);
        // Counting from here, after the page change, isolates the single request that
        // carregarModoAtual must make.
        const qsizetype antes = service.calls().size();
        j->carregarModoAtual();
        ASSERT_EQ(service.calls().size(), antes + 1);
        EXPECT_EQ(service.calls().last().kind, QString::fromLatin1(c.tipo));
        EXPECT_TRUE(service.calls().last().hasParam(QStringLiteral("getconfig")));
        EXPECT_EQ(j->comboModo->currentIndex(), 1);
        // Only the CT-e pages remember their manager's contingency.
        EXPECT_EQ(j->vCTeEmContingencia, QByteArray(c.tipo) == "cte");
        delete j;
    }
}

// Avoids janelaNFe, which fills the list itself and would hide what is tested: a new window shows
// SCAN in third place until the page's handler replaces it.
TEST_F(Modos, PaginaRomaneio_FillsTheNFeModesWithTheCompanysService) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->comboModo->itemText(2), QStringLiteral("SCAN"));
    for (ui::TabSheet* p : j->PageControl1->pages()) p->setTabVisible(p == j->TabSheetRomaneio);
    j->PageControl1->setActivePage(j->TabSheetRomaneio);
    j->PageControl1Change(j->PageControl1);
    EXPECT_EQ(j->comboModo->itemText(2), QStringLiteral("SVC-RS"));
}

TEST_F(Modos, FormShow_UnreachableManagerLeavesTheWindowWithoutControl) {
    int portaFechada = 0;
    {
        // The service lives just long enough to obtain a port number; once it is destroyed nothing
        // listens there, so the connection is refused at once instead of depending on a guessed
        // free port.
        FakeManagerService fechado{{}};
        portaFechada = fechado.port();
    }
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = :P"), params({{QStringLiteral("P"), portaFechada}}));
    abreJanela([&](TF_eDoc& j) {
        EXPECT_TRUE(j.FSemControle);
        EXPECT_TRUE(j.lblInfoCertificado->text().startsWith(QStringLiteral("Não foi possível localizar o certificado digital")));
        EXPECT_TRUE(j.pnlStatusComunicacaoManager->isVisibleTo(&j));
        EXPECT_FALSE(j.GroupBoxEdoc->isVisibleTo(&j));
        EXPECT_FALSE(j.B_Envia->isEnabled());
        const QString texto = j.MemoMensagemFalhaComunicacao->toPlainText();
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [")))
            << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(u']'));
        // The disabled button is not the only barrier: an action started by another route, as here
        // through executarAcao, is still refused with a warning while the window has no control
        // over the manager.
        dialogs.expect(QStringLiteral("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."))
            .type(ui::mtWarning);
        j.executarAcao(TAcaoEdoc::Envia);
    });
}

TEST_F(Modos, ControleEPEC_ThreeNotesInProcessingShowTheAlertWithTheirCount) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5"));
    // Notes 1 to 3 meet all the conditions: in processing, form 4, company 1, and a key of model
    // 55. Each of the five below breaks just one of them, so a wrong total points to the condition
    // that was lost. The model is read from the key, as insereNota gives note 5 the same document
    // type as the rest.
    for (int id : {1, 2, 3}) insereNota(id, QStringLiteral("P"), 4, chave(id, QStringLiteral("55"), u'4'));
    insereNota(4, QStringLiteral("A"), 4, chave(4, QStringLiteral("55"), u'4'));   // authorised
    insereNota(5, QStringLiteral("P"), 4, chave(5, QStringLiteral("65"), u'4'));   // an NFC-e
    insereNota(6, QStringLiteral("P"), 1, chave(6));                               // normal form
    insereNota(7, QStringLiteral("P"), 4, QString());                              // no key
    insereNota(8, QStringLiteral("P"), 4, chave(8, QStringLiteral("55"), u'4'), 2); // another company
    abreJanela([&](TF_eDoc& j) {
        EXPECT_TRUE(j.pnlAlerta->isVisibleTo(&j));
        EXPECT_TRUE(j.pnlAlerta->isEnabled());
        EXPECT_EQ(j.lblAlerta->text(), QStringLiteral("Documentos em Contingência não Autorizados: 3 (Transmitir)"));
        EXPECT_EQ(j.B_Alerta->toolTip(), QStringLiteral("Visualizar e Transmitir Documentos EPEC não Autorizados"));
        EXPECT_TRUE(j.TimerStandBy->enabled());
        // The parameter is in minutes and the timer in milliseconds, so 5 becomes 300000.
        EXPECT_EQ(j.TimerStandBy->interval(), 5 * 60000);
        // The watch counts again at each tick.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (1, 2, 3)"));
        j.TimerStandBy->tick();
        EXPECT_FALSE(j.pnlAlerta->isVisibleTo(&j));
        EXPECT_EQ(j.lblAlerta->text(), QStringLiteral("Documentos em Contingência não Autorizados: 0 (Transmitir)"));
    });
}

// The warning appears during the start-up, so it is queued before the window opens. FS-DA is also
// disallowed here to have something visible that comes later in the start: the missing delegate
// shows that those steps were not reached.
TEST_F(Modos, ControleEPEC_WithoutIntervalWarnsAndStopsTheRestOfTheStart) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0"));
    for (int id : {1, 2, 3}) insereNota(id, QStringLiteral("P"), 4, chave(id, QStringLiteral("55"), u'4'));
    dialogs.expect(QStringLiteral("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da NFe. "
                                  "Por favor Verique!"))
        .type(ui::mtWarning);
    abreJanela([&](TF_eDoc& j) {
        EXPECT_FALSE(j.TimerStandBy->enabled());
        EXPECT_FALSE(j.pnlAlerta->isVisibleTo(&j));
        EXPECT_EQ(qobject_cast<TModoItemDelegate*>(j.comboModo->itemDelegate()), nullptr);
    });
}

// The argument asks for the watch to be on, yet the parameter that is off takes precedence. The
// timer is enabled by hand first, so the check proves that it gets stopped and not simply that it
// never started.
TEST_F(Modos, ControleEPEC_OffKeepsTheWatchStopped) {
    TF_eDoc* j = janelaNFe();
    j->TimerStandBy->setEnabled(true);
    j->HabilitarControleContingenciaEPEC(true);
    EXPECT_FALSE(j->TimerStandBy->enabled());
}

// Three cases in turn. Outside the Normal form the click warns and ends with Abort; in Normal form
// without an opener it warns and returns; with an opener it calls it once. The opener is checked
// before being cleared, since clearing something already empty would prove nothing about the
// default.
TEST_F(Modos, BotaoAlerta_RequiresTheNormalFormAndSaysWhenTheEPECWindowIsMissing) {
    TF_eDoc* j = janelaNFe();
    j->comboModo->setCurrentIndex(3);
    dialogs.expect(QStringLiteral("A forma de emissão deve estar no Modo Normal para realizar as transmissões. "
                                  "Por Favor Verifique"))
        .type(ui::mtWarning);
    EXPECT_THROW(j->B_AlertaClick(j->B_Alerta), Abort);

    j->comboModo->setCurrentIndex(0);
    // An installation without the EPEC window (the window installs it by default).
    ASSERT_TRUE(j->abreContingenciaEPEC);
    j->abreContingenciaEPEC = nullptr;
    dialogs.expectMatch(QStringLiteral("não está disponível")).type(ui::mtWarning);
    j->B_AlertaClick(j->B_Alerta);
    dialogs.verify();

    int aberturas = 0;
    j->abreContingenciaEPEC = [&](TF_eDoc&) { ++aberturas; };
    j->B_AlertaClick(j->B_Alerta);
    EXPECT_EQ(aberturas, 1);
}

// The red count is of NF-e in EPEC: the CT-e, trip and MDF-e pages do not
// show it, not even at the watch's next tick, and the NF-e page shows it again.
TEST_F(Modos, ControleEPEC_TheNFeCountStaysOffTheCTeAndMDFePages) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5"));
    for (int id : {1, 2}) insereNota(id, QStringLiteral("P"), 4, chave(id, QStringLiteral("55"), u'4'));
    abreJanela([&](TF_eDoc& j) {
        ui::TabSheet* nfe = j.PageControl1->activePage();
        EXPECT_TRUE(j.pnlAlerta->isVisibleTo(&j));
        for (ui::TabSheet* pagina : {j.TabSheetCTe, j.TabSheetViagem, j.TabSheetMDFe}) {
            SCOPED_TRACE(pagina->objectName().toStdString());
            pagina->setTabVisible(true);
            // No handler is called by hand: changing the page must hide the alert by itself. The
            // tick that follows recounts the two notes, which would bring the alert back if the
            // watch looked at the count without looking at the page.
            j.PageControl1->setCurrentWidget(pagina);
            ASSERT_EQ(j.PageControl1->activePage(), pagina);
            EXPECT_FALSE(j.pnlAlerta->isVisibleTo(&j));
            j.TimerStandBy->tick();
            EXPECT_FALSE(j.pnlAlerta->isVisibleTo(&j));
        }
        j.PageControl1->setCurrentWidget(nfe);
        EXPECT_TRUE(j.pnlAlerta->isVisibleTo(&j));
        EXPECT_EQ(j.lblAlerta->text(), QStringLiteral("Documentos em Contingência não Autorizados: 2 (Transmitir)"));
    });
}

} // namespace
} // namespace zelta::test
