/*
 * Checks the service-note page from the tx2 text of a note to sending, resolving, mailing and
 * renumbering, against a local double of the manager service. Most cases follow one path: set the
 * company's city, script the double's replies, open the window over key 10, tick notes in its list
 * and hand the resulting selection to a TNFSeEdoc. Outcomes are read from the database, the
 * window's log and the requests the double recorded. The database, the double and the window are
 * shared within a test, so replies and settings have to be in place before the step that reads
 * them. Later fixtures drive the same page through its buttons, where the checks run inside a
 * callback of the modal window.
 */
#include "edoc/U_eDoc_NFSe.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeNFSeManager.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;
using netdoubles::FakeNFSeManager;

// A file that cannot be opened reads as an empty string and reports nothing here. A missing golden
// record therefore shows up later as a text mismatch, because the compared text ends in at least
// one line break.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The service notes of golden/nfse_tx2.sql on the NFS-e page of a window whose
// manager is the NFS-e double.
class PaginaNFSe : public EdocTest {
protected:
    // The order matters: the base fixture comes first, the script then loads the notes, and the
    // update and the key rows build on them. The service double is a member, so it is already
    // constructed and its port is known when it is written to the parameters.
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/nfse_tx2.sql")), QString(),
                              QStringLiteral("nfse_tx2.sql"));
        // The group, user and password must equal those the service member is built with, and the
        // host and port point the window at that double. An UPDATE adds no row, so company 1 must
        // already have its parameters at this point.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P, EDOC_GRUPO = 'Frigo',"
                               " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("P"), service.port()}}));
        // Key 10 stands for a list of notes, not for a note. The window's ID_NOTA_FISCAL parameter
        // is later given this 10, and the list then offers 3001, 3002 and 3003.
        for (int id : {3001, 3002, 3003}) InsereClausulaIn(10, id);
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down. Tests that already deleted it are
        // fine: the QPointer has become null by then, and deleting null does nothing.
        delete janela.data();
        EdocTest::TearDown();
    }

    // A window showing the NFS-e page over key 10, not shown modally.
    void abreJanela() {
        // The reference is local, yet the window is used after this method returns. From then on
        // the fixture tracks it through the QPointer, and the test body or TearDown deletes it.
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(janela);
        // Only the service-note tab stays visible and it is made the active one, so routines that
        // depend on the current page see this page.
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetNFSe);
        janela->PageControl1->setActivePage(janela->TabSheetNFSe);
        // Each query is closed before its parameter changes and opened again afterwards, so the
        // rows belong to the new value and not to whatever the window loaded when it was created.
        janela->Q_NFSe.close();
        janela->Q_NFSe.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(10);
        janela->Q_NFSe.open();
        janela->Q_Parametros.close();
        janela->Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(1);
        janela->Q_Parametros.open();
        // The CNPJ must be the one the service double was built with, since the double's recorded
        // queries are later compared against it.
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
    }

    // The city decides the layout of the text: CUIABA brings the padrao=TecnoNFSe header line,
    // SORVANI leaves it out. The tests that need a certain city set it before they create the
    // window.
    void cidade(const QString& nome) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET MUNICIPIO = :M WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("M"), nome}}));
    }

    // The list ticked for exactly these notes, and the selection made from it.
    db::Query& seleciona(const QList<int>& ids) {
        // Every row is written, with 1 or 0, so ticks from an earlier call do not survive: after
        // {3001, 3003}, a call with {3001} puts 3003 back to 0. The query returned belongs to the
        // window and must not be used once the window is deleted.
        db::Query& lista = janela->Q_NFSe;
        for (lista.first(); !lista.eof(); lista.next()) {
            const bool marcada = ids.contains(int(lista.fieldByName("ID_NOTA_FISCAL").asInteger()));
            lista.edit();
            lista.fieldByName("SEL").setValue(marcada ? 1 : 0);
            lista.post();
        }
        return *janela->selecionarNFSe();
    }
    // Reads the stored row and not the window's list, so a check on it proves that the change
    // reached the database.
    QString situacao(int id) {
        return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                        params({{QStringLiteral("ID"), id}}))
            .toString();
    }
    QString log() const { return janela->RichProgresso->toPlainText(); }

    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    // Must stay declared after the service, because members are built in order of declaration and
    // this one takes the service in its constructor. It is also destroyed first.
    FakeNFSeManager nfse{service};
    QPointer<TF_eDoc> janela;
};

// --- The RPS record ---------------------------------------------------------------------------

TEST_F(PaginaNFSe, GerarNFSe_BothLayoutsMatchTheirGoldenRecordsAndAreStoredOnTheNote) {
    struct Caso {
        const char* cidade;
        int id;
        const char* golden;
    };
    // 3002 has three titles (invoice groups in SORVANI), 3001 only one (none).
    const QList<Caso> casos{{"CUIABA", 3001, "nfse_3001_padrao.tx2"},
                            {"SORVANI", 3002, "nfse_3002_sorvani.tx2"},
                            {"Sorvani", 3001, "nfse_3001_sorvani.tx2"}};
    // The third case spells the city "Sorvani" and still expects the SORVANI record, so the choice
    // of layout must not depend on upper or lower case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        cidade(QString::fromLatin1(c.cidade));
        abreJanela();
        TNFSeEdoc nfse(*janela);
        TNFe registro;
        registro.id_nota = c.id;
        nfse.gerarNFSe(registro);
        // join puts line breaks between lines but none after the last, so one is added to match a
        // golden file that ends in a line break: A and B become "A\nB\n".
        const QString texto = registro.NFe.join(u'\n') + u'\n';
        const QString golden = leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/") + QString::fromLatin1(c.golden));
        EXPECT_EQ(texto.toStdString(), golden.toStdString());
        // The key columns of the tag and item queries never become lines.
        for (const QString& linha : registro.NFe) {
            EXPECT_FALSE(linha.startsWith(QLatin1String("ID_NOTA_FISCAL="))) << linha.toStdString();
            EXPECT_FALSE(linha.startsWith(QLatin1String("IMPOSTORETIDO="))) << linha.toStdString();
        }
        const QString guardado = db.value(QStringLiteral("SELECT ARQUIVO_TX2 FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                                          params({{QStringLiteral("ID"), c.id}}))
                                     .toString();
        // The stored text may break its lines with CRLF or LF, and the split accepts both.
        // Dropping empty parts removes the piece after a final break, which also means the
        // generated record may hold no empty line if the two are to be equal.
        EXPECT_EQ(guardado.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts), registro.NFe);
        // Each case gets a window of its own, so the next city is read afresh. The QPointer turns
        // null here, ready for the next abreJanela.
        delete janela.data();
    }
}

TEST_F(PaginaNFSe, GerarNFSe_PrinterLineFollowsTheUsersPreference) {
    struct Caso {
        const char* nome;
        QVariant utiliza;      // null: no preference row
        int escolha;           // the window's printer list index
        bool linha;
    };
    // The printer index matters only for preference 1: index 0 gives no line, index 1 gives one.
    // With preference 2 the line appears although the window stands on "Padrão", so the name must
    // come from the user's stored preference. With 0 or no row there is no line, even though a
    // printer is chosen.
    const QList<Caso> casos{{"no preference", QVariant(), 1, false},
                            {"printing through the manager off", 0, 1, false},
                            {"ticked, default printer", 1, 0, false},
                            {"ticked, own printer chosen", 1, 1, true},
                            {"another printing mode", 2, 0, true}};
    cidade(QStringLiteral("CUIABA"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case that inserts a preference uses the same id 1, so the row of the previous case
        // has to go first. For the null case this leaves the user with no row at all.
        db.exec(QStringLiteral("DELETE FROM ZELTA.USUARIO_PREFERENCIAS"));
        if (!c.utiliza.isNull())
            db.exec(QStringLiteral("INSERT INTO ZELTA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, ID_ENTIDADE, UTILIZA_IMPRESSAO_EDOC, IMPRESSORA)"
                                   " VALUES (1, 1001, :U, 'FATURAMENTO-02')"),
                    params({{QStringLiteral("U"), c.utiliza}}));
        abreJanela();
        // Replaces whatever printers the window listed with two known entries, so that index 0 and
        // index 1 mean the same on every machine.
        janela->ComboBoxImpressoras->clear();
        janela->ComboBoxImpressoras->addItems({QStringLiteral("Padrão"), QStringLiteral("FATURAMENTO-02")});
        janela->ComboBoxImpressoras->setCurrentIndex(c.escolha);
        TNFSeEdoc nfse(*janela);
        TNFe registro;
        registro.id_nota = 3001;
        nfse.gerarNFSe(registro);
        EXPECT_EQ(registro.NFe.contains(QStringLiteral("IMPRESSORA=FATURAMENTO-02")), c.linha);
        delete janela.data();
    }
}

// --- Sending ----------------------------------------------------------------------------------

TEST_F(PaginaNFSe, Envia_AppliesEachReplyLineAndAnEmptyHandleSkipsOnlyItsLine) {
    cidade(QStringLiteral("CUIABA"));
    // 3001 comes back with a handle: key dialog, resolve, query by handle.
    nfse.aoResolver(3001, FakeNFSeManager::Estado{});
    // 3002's line has no handle part; a second send of it was already registered.
    nfse.linhaEnvio(3002, FakeNFSeManager::LinhaEnvio::SemHandle);
    abreJanela();
    db::Query& selecao = seleciona({3001, 3002});
    ASSERT_EQ(selecao.recordCount(), 2);

    TNFSeEdoc envio(*janela);
    QStringList chaves;
    // Stands in for the key dialog, which would otherwise wait for input, and records the number
    // it was asked about. It must be set before enviarNFSe, which calls it while working through
    // the reply.
    envio.informarChaveNFSe = [&](const QString& numero) { chaves << numero; };
    envio.enviarNFSe(selecao);

    // Both notes travel in a single batch: one header, then one INCLUIRRPS block for each note,
    // which is why the word is counted twice below.
    ASSERT_EQ(nfse.lotes.size(), 1);
    const QStringList lote = nfse.lotes.first().split(QRegularExpression(QStringLiteral("\r?\n")));
    EXPECT_EQ(lote.mid(0, 4), (QStringList{QStringLiteral("formato=tx2"), QStringLiteral("padrao=TecnoNFSe"),
                                           QStringLiteral("nomecidade=CUIABA"), QStringLiteral("INCLUIRRPS")}));
    EXPECT_EQ(lote.count(QStringLiteral("INCLUIRRPS")), 2);
    // The key dialog names the note of the line's handle, not the batch's last.
    EXPECT_EQ(chaves, QStringList{QStringLiteral("501")});
    // Two notes were sent but one resolution is expected, because a resolve request needs the
    // handle and only the reply line of 3001 carried one. Its handle, H3001, is what the request
    // must repeat.
    ASSERT_EQ(nfse.resolucoes.size(), 1);
    EXPECT_EQ(nfse.resolucoes.first().param(QStringLiteral("NomeCidade")), QStringLiteral("CUIABA"));
    EXPECT_EQ(nfse.resolucoes.first().param(QStringLiteral("Handle")), QStringLiteral("H3001"));
    EXPECT_EQ(situacao(3001), QStringLiteral("A"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 3001")).toString(),
              QStringLiteral("NFSE-7788"));
    // The line without a handle changed nothing: the note waits in processing for Resolve.
    EXPECT_EQ(situacao(3002), QStringLiteral("P"));
    EXPECT_TRUE(log().contains(QStringLiteral("NFSe 501 adicionada ao lote."))) << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("NFS-e: 501 : NFSe autorizada pela prefeitura"))) << log().toStdString();
}

TEST_F(PaginaNFSe, Envia_AlreadyExistingRpsIsReadByItsNumberAndSeries) {
    cidade(QStringLiteral("SORVANI"));
    // With a second record in the manager, a lookup that ignored number and series could pick the
    // wrong one and still look successful.
    nfse.define(9999, FakeNFSeManager::Estado{});   // another RPS the manager holds
    FakeNFSeManager::Estado existente;
    // Number 501 and series 2 are those of note 3001 in the database. The lookup filters on both,
    // so the record is found only if they agree.
    existente.nrps = QStringLiteral("501");
    existente.serie = QStringLiteral("2");
    nfse.define(3001, existente);
    nfse.linhaEnvio(3001, FakeNFSeManager::LinhaEnvio::JaExiste);
    abreJanela();
    db::Query& selecao = seleciona({3001});

    TNFSeEdoc envio(*janela);
    int chaves = 0;
    envio.informarChaveNFSe = [&](const QString&) { ++chaves; };
    envio.enviarNFSe(selecao);

    ASSERT_EQ(nfse.lotes.size(), 1);
    EXPECT_FALSE(nfse.lotes.first().contains(QLatin1String("padrao=TecnoNFSe")));
    EXPECT_TRUE(nfse.lotes.first().startsWith(QLatin1String("formato=tx2\r\nnomecidade=SORVANI\r\n")))
        << nfse.lotes.first().toStdString();
    // The filter travels in a web request, where a space may be written as a plus sign. Either
    // spelling is accepted, so the check does not depend on how the double decodes it.
    EXPECT_TRUE(nfse.filtros.contains(QStringLiteral("cnpj=11222333000181 and nrps=501 and serie=2")) ||
                nfse.filtros.contains(QStringLiteral("cnpj=11222333000181+and+nrps=501+and+serie=2")))
        << nfse.filtros.join(u'\n').toStdString();
    // This path has no handle to resolve, so neither the key question nor a resolve request may
    // happen. The situation A comes from the lookup alone.
    EXPECT_EQ(chaves, 0);
    EXPECT_TRUE(nfse.resolucoes.isEmpty());
    EXPECT_EQ(situacao(3001), QStringLiteral("A"));
}

TEST_F(PaginaNFSe, Envia_RefusesNotesNotInTyping) {
    abreJanela();
    db::Query& selecao = seleciona({3003});
    // The expected message must be queued before the call that raises it, and verify afterwards
    // fails if it never came. Note 3003 is in situation P, and the empty batch list shows that the
    // refusal comes before anything is sent.
    dialogs.expectMatch(QStringLiteral("^Atenção! Somente é permitido enviar NFe em Digitação!")).type(ui::mtWarning);
    TNFSeEdoc(*janela).enviarNFSe(selecao);
    dialogs.verify();
    EXPECT_TRUE(nfse.lotes.isEmpty());
    EXPECT_EQ(situacao(3003), QStringLiteral("P"));
}

// --- Resolve ----------------------------------------------------------------------------------

// A row of the manager's NFS-e query read as the shared rule reads every
// document's rows: the situation word, then the motive (a duplicate or a
// batch still in processing keeps the note in processing); a registered or
// pending RPS goes back to typing.
TEST(LeituraNFSe, SituationByTheSharedRuleThenRegisteredOrPendingToTyping) {
    const struct {
        const char *situacao, *motivo, *letra;
    } casos[] = {
        {"AUTORIZADA", "Autorizada", "A"},
        {"cancelada", "Cancelamento homologado", "C"},
        {"DENEGADA", "Uso denegado", "G"},
        {"REJEITADA", "E160 - Aliquota do ISS invalida", "D"},
        {"REJEITADA", "Rejeicao: Duplicidade de RPS", "P"},
        {"REJEITADA", "Lote em processamento", "P"},
        {"REGISTRADA", "RPS registrado", "D"},
        {"PENDENTE", "", "D"},
        {"ENVIADA", "Aguardando a prefeitura", "P"},
    };
    // The pairs that matter most share a situation word: REJEITADA becomes D with a tax-rate
    // motive, but P when the motive speaks of a duplicate or of a batch in processing. The
    // lower-case "cancelada" must still give C.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao + std::string(" / ") + c.motivo);
        // In the manager's row the motive comes before the situation, the reverse of the table
        // above, hence the order of the arguments. Counting from one, the document id is field 2,
        // motive 3, situation 4, number 9 and series 10. The seventh field is empty and must still
        // count, or number and series would shift.
        const QString linha = QStringLiteral("8120|3003|%1|%2|S|fiscal@cliente.com.br||18/12/2026 09:41:07|503|2|")
                                  .arg(QString::fromUtf8(c.motivo), QString::fromUtf8(c.situacao));
        const TRetornoManager r = lerRetornoNFSe(linha, QStringLiteral("|"));
        EXPECT_EQ(r.situacao, QString::fromLatin1(c.letra));
        EXPECT_EQ(r.id_documento, 3003);
        EXPECT_EQ(r.numero_documento, QStringLiteral("503"));
        EXPECT_EQ(r.serie_documento, QStringLiteral("2"));
        // An empty motive takes the situation's description.
        EXPECT_EQ(r.descricaoRetorno, *c.motivo ? QString::fromUtf8(c.motivo) : QString::fromLatin1(c.letra));
    }
}

// Resolve looks a note up by its integration id and, if that misses, a second time by number and
// series. The two flags of a case, temRegistro and achavelPorId, steer which of these lookups
// succeeds.
TEST_F(PaginaNFSe, Resolve_FindsByIdThenByRpsAndSendsBackWhatTheManagerDoesNotHold) {
    struct Caso {
        const char* nome;
        bool temRegistro;
        bool achavelPorId;
        QString situacaoManager;
        QString esperado;
        bool segundaTentativa;
        bool descarte;
    };
    // segundaTentativa is true exactly where the first lookup has to miss: when the record cannot
    // be found by id and when there is no record at all. descarte is true where the manager holds
    // the RPS without having sent it on, so it must be removed there before the note goes back to
    // typing.
    const QList<Caso> casos{
        {"found by integration id", true, true, QStringLiteral("AUTORIZADA"), QStringLiteral("A"), false, false},
        {"found the second time, by RPS", true, false, QStringLiteral("AUTORIZADA"), QStringLiteral("A"), true, false},
        {"found nowhere", false, true, QString(), QStringLiteral("D"), true, false},
        {"registered only", true, true, QStringLiteral("REGISTRADA"), QStringLiteral("D"), false, true},
        {"pending", true, true, QStringLiteral("pendente"), QStringLiteral("D"), false, true},
    };
    cidade(QStringLiteral("CUIABA"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The previous case leaves the note in A or D, so it is put back in processing before the
        // window loads it.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 3003"));
        // The discards are counted per case and the double keeps them across the loop. The record
        // of the previous case has to be forgotten as well, or "found nowhere" would find it.
        nfse.descartes.clear();
        nfse.esquece(3003);
        if (c.temRegistro) {
            FakeNFSeManager::Estado e;
            e.situacao = c.situacaoManager;
            e.nrps = QStringLiteral("503");
            e.serie = QStringLiteral("2");
            // With false as the last argument the double does not find the record by id, only by
            // number 503 and series 2, which are those of note 3003. That is what forces the
            // second attempt.
            nfse.define(3003, e, c.achavelPorId);
        }
        abreJanela();
        db::Query& selecao = seleciona({3003});
        TNFSeEdoc(*janela).resolverNFSe(selecao);
        EXPECT_EQ(situacao(3003), c.esperado) << log().toStdString();
        EXPECT_EQ(log().contains(QStringLiteral("Consultando segunda tentativa......")), c.segundaTentativa);
        if (!c.temRegistro) {
            EXPECT_TRUE(log().contains(QStringLiteral("NFSe não localizada, envie-a novamente...")))
                << log().toStdString();
        }
        // This has to be an ASSERT, because the checks below read the first discard, which does
        // not exist if the list is empty.
        ASSERT_EQ(nfse.descartes.size(), c.descarte ? 1 : 0);
        if (c.descarte) {
            // The company's city and the handle the lookup found.
            EXPECT_EQ(nfse.descartes.first().param(QStringLiteral("NomeCidade")), QStringLiteral("CUIABA"));
            EXPECT_EQ(nfse.descartes.first().param(QStringLiteral("handle")), QStringLiteral("H3003"));
            // The record is really gone from the manager, so a later send of the same note does
            // not meet an RPS that is already registered.
            EXPECT_FALSE(nfse.possui(3003));
        }
        delete janela.data();
    }
}

TEST_F(PaginaNFSe, Descarta_UnknownHandleFailsWithTheLookupsMessage) {
    abreJanela();
    try {
        // The double was told nothing about 3002, so looking up its handle fails before any
        // discard is attempted. The expected text is the discard's own wording followed by the
        // message of that lookup, with the CNPJ and the id searched for.
        TNFSeEdoc(*janela).descartarNFSe(3002);
        // FAIL records the failure and returns from the test without throwing, so the handler
        // below does not catch it.
        FAIL() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager e-Doc! "
                                 "CNPJ 11222333000181Código Integração: 3002"));
    }
}

// --- Status, e-mail and numbering --------------------------------------------------------------

TEST_F(PaginaNFSe, Status_SetsTheAreaWithoutAskingTheManager) {
    abreJanela();
    // The button and the label are first given the opposite of what is expected, so the checks
    // prove that the status routine changed them and did not just find them that way.
    janela->B_Atualiza->setEnabled(true);
    janela->lblAmbiente->setText(QStringLiteral("Homologação"));
    // Counted once the window is open, so that requests made while opening it are left out of the
    // comparison.
    const int antes = int(service.calls().size());
    TNFSeEdoc(*janela).atualizarStatusNFSe();
    EXPECT_EQ(int(service.calls().size()), antes);
    EXPECT_FALSE(janela->B_Atualiza->isEnabled());
    EXPECT_EQ(janela->lblAmbiente->text(), QStringLiteral("Produção"));
    EXPECT_EQ(janela->lblSituacaoSefaz->text(), QStringLiteral("-"));
    EXPECT_EQ(janela->lblSituacaoScan->text(), QStringLiteral("-"));
    EXPECT_FALSE(janela->comboModo->isEnabled());
    EXPECT_EQ(janela->comboModo->currentIndex(), 0);
    // The window is never shown in this test, so isVisible would be false for every control.
    // isVisibleTo asks whether the group would appear if the window were shown.
    EXPECT_FALSE(janela->GroupBoxMotivoContingencia->isVisibleTo(janela));
}

TEST_F(PaginaNFSe, Email_SendsOnePostPerBillingAddressAndRefusesUnauthorisedNotes) {
    cidade(QStringLiteral("CUIABA"));
    // Both notes become authorised in the database, which leaves 3003 as the only one that can
    // cause the refusal.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (3001, 3002)"));
    // The mail request carries the note's handle, so the manager must know 3001 for the lookup to
    // return H3001.
    nfse.define(3001, FakeNFSeManager::Estado{});
    abreJanela();

    // A note in processing in the selection: nothing is sent.
    db::Query& mista = seleciona({3001, 3003});
    // One unauthorised note stops the whole selection, but the message names only that note: 503
    // appears and 501 does not.
    dialogs.expectMatch(QStringLiteral("^Para a\\(s\\) NFSe\\(s\\) 503 selecionada\\(s\\) não é permitido envio de email!"))
        .type(ui::mtWarning);
    TNFSeEdoc(*janela).gerenciaReenvioemailsNFSe(mista);
    dialogs.verify();
    EXPECT_TRUE(nfse.emails.isEmpty());

    db::Query& selecao = seleciona({3001});
    dialogs.expect(QStringLiteral("Deseja reenviar o email da NFS-e?"), ui::IDYES);
    TNFSeEdoc(*janela).gerenciaReenvioemailsNFSe(selecao);
    dialogs.verify();
    // One note gives two requests, since its customer has two billing addresses and each gets a
    // post of its own.
    ASSERT_EQ(nfse.emails.size(), 2);
    const auto& primeiro = nfse.emails.first();
    EXPECT_EQ(primeiro.param(QStringLiteral("EmailTomador")), QStringLiteral("fiscal@atacadocuiabano.com.br"));
    EXPECT_EQ(nfse.emails.at(1).param(QStringLiteral("EmailTomador")), QStringLiteral("compras@atacadocuiabano.com.br"));
    EXPECT_EQ(primeiro.param(QStringLiteral("Handle")), QStringLiteral("H3001"));
    EXPECT_EQ(primeiro.param(QStringLiteral("CNPJ")), QStringLiteral("11222333000181"));
    EXPECT_EQ(primeiro.param(QStringLiteral("NomeCidade")), QStringLiteral("CUIABA"));
    EXPECT_EQ(primeiro.param(QStringLiteral("Assunto")), QStringLiteral("Envio de Nota de Serviço Eletronica - 501"));
    EXPECT_TRUE(log().contains(QStringLiteral("Email enviado com sucesso! Nota: 501 ! Destinatário :ATACADO CUIABANO DE CARNES LTDA")))
        << log().toStdString();
    EXPECT_TRUE(janela->B_Envia->isEnabled());

    // No billing address: the red notice, and nothing posted.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ENTIDADE_EMAIL"));
    // The two earlier posts are removed, so an empty list afterwards speaks for this call alone.
    nfse.emails.clear();
    // Calls the sending step directly, past the selection check and the confirmation, so no dialog
    // is queued for it.
    TNFSeEdoc(*janela).enviarEmailNFSe(3001, QStringLiteral("ATACADO CUIABANO DE CARNES LTDA"), QStringLiteral("501"), 7201);
    EXPECT_TRUE(nfse.emails.isEmpty());
    EXPECT_TRUE(log().contains(QStringLiteral("Não existe email cadastrado para destinatário: ATACADO CUIABANO DE CARNES LTDA, nota :501")))
        << log().toStdString();
}

TEST_F(PaginaNFSe, AtualizarNumeracaoNota_BringsTheStoredNumberIntoTheListAndTheSelection) {
    abreJanela();
    db::Query& selecao = seleciona({3002});
    // The row changes behind the open window: both the list and the selection still hold the old
    // number until atualizarNumeracaoNota reads the stored one again.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 777, SERIE = 9 WHERE ID_NOTA_FISCAL = 3002"));
    atualizarNumeracaoNota(*janela, selecao);
    EXPECT_EQ(selecao.fieldByName("NUMERO_DOCUMENTO").asString(), QStringLiteral("777"));
    db::Query& lista = janela->Q_NFSe;
    // The cursor must stand on note 3002 before its fields are read, because a field returns the
    // value of the current row.
    ASSERT_TRUE(lista.locate(QStringLiteral("ID_NOTA_FISCAL"), 3002));
    EXPECT_EQ(lista.fieldByName("NUMERO_DOCUMENTO").asString(), QStringLiteral("777"));
    EXPECT_EQ(lista.fieldByName("SERIE").asString(), QStringLiteral("9"));
    // Only the window's rows change: the list still ticks its own.
    EXPECT_EQ(lista.fieldByName("SEL").asInteger(), 1);
}

// --- The page as the clerk uses it ---------------------------------------------------------------

class PaginaNFSeJanela : public PaginaNFSe {
protected:
    // Holds the scripted callbacks for modal dialogs, each expected by its dialog's name. A test
    // must queue them before the call that opens the dialog, as that call does not return until
    // the dialog is closed.
    TestModalRunner runner;
};

TEST_F(PaginaNFSeJanela, EnviaButton_SendsTheTickedNotesAndKeepsAPicture) {
    cidade(QStringLiteral("CUIABA"));
    // The company's row goes in before the window is created. With UTILIZA_NFE at 1 the page
    // offers sending, while the test that stores 0 gets the print panel.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
    // abreJanela is not used here because gerenciarNFSe, called at the end, selects the page and
    // loads the notes itself.
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    janela = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(janela);
    // This only queues the callback. Its body runs later, inside gerenciarNFSe, while the window
    // is modal.
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        ASSERT_TRUE(janela->abaNFSeAtiva());
        // Notes in typing and in processing come ticked; the clerk unticks 3003 (in processing).
        db::Query& lista = janela->Q_NFSe;
        ASSERT_TRUE(lista.locate(QStringLiteral("ID_NOTA_FISCAL"), 3003));
        EXPECT_EQ(lista.fieldByName("SEL").asInteger(), 1);
        // Unticking 3003 is needed for the send to go through, since a selection holding a note
        // that is not in typing is refused.
        lista.edit();
        lista.fieldByName("SEL").setValue(0);
        lista.post();
        // Each note the manager took by its handle asks the clerk for the city hall's key first.
        QStringList chaves;
        // Two notes come back with a handle, so two key dialogs are queued before the click, which
        // returns only after both have been answered. The list captured by reference is still
        // alive then.
        for (int i = 0; i < 2; ++i)
            runner.expect(QStringLiteral("F_eDocSetaChaveNFSe"), [&chaves](QDialog& k) {
                chaves << k.findChild<QLineEdit*>(QStringLiteral("edNFSe"))->text();
                // Closing the dialog without a key does not stop the send: both notes are still
                // resolved and end in situation A.
                k.reject();
            });
        ASSERT_TRUE(test::click(*janela, QStringLiteral("B_Envia")));
        EXPECT_EQ(chaves.size(), 2);
        EXPECT_EQ(situacao(3001), QStringLiteral("A"));
        EXPECT_EQ(situacao(3002), QStringLiteral("A"));
        EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("nfse_pagina_envio.png")));
        // Ends the modal window; without it gerenciarNFSe would not return and the check on the
        // batches would never be reached.
        d.close();
    });
    janela->gerenciarNFSe(10);
    EXPECT_EQ(nfse.lotes.size(), 1);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// --- The facades of the shared buttons per page ---------------------------------------------------

TEST_F(PaginaNFSe, Facades_RouteEachPageToItsCheck) {
    struct Caso {
        const char* nome;
        TPaginaEdoc pagina;
        TAcaoEdoc acao;
        QString aviso;   // the check's refusal for notes 3001 and 3003 (in typing and in processing)
    };
    // Notes 3001 and 3003 carry the numbers 501 and 503, and neither is authorised, so the three
    // service-note actions must name both. The patterns are regular expressions: the export one
    // has no anchor and matches the numbers anywhere in its message. The MDF-e routine answers
    // with its own notice whatever the selection holds.
    const QList<Caso> casos{
        {"NFS-e cancel", TPaginaEdoc::NFSe, TAcaoEdoc::Cancela,
         QStringLiteral("^Não é permitido o cancelamento da\\(s\\) nota\\(s\\) 501,503 pois somente é permitido o cancelamento de "
                        "notas fiscais Autorizadas!")},
        {"NFS-e export", TPaginaEdoc::NFSe, TAcaoEdoc::ExportaXML, QStringLiteral("501,503")},
        {"NFS-e e-mail", TPaginaEdoc::NFSe, TAcaoEdoc::ReenviaEmail,
         QStringLiteral("^Para a\\(s\\) NFSe\\(s\\) 501,503 selecionada\\(s\\) não é permitido envio de email!")},
        {"MDF-e disablement", TPaginaEdoc::MDFe, TAcaoEdoc::Inutiliza, QStringLiteral("^Falta Desenvolver!$")},
    };
    abreJanela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The window returns the routine for a page and action as a callable, tested for being set
        // before it is called.
        const TF_eDoc::TRotinaAcao rotina = janela->rotinaAcao(c.pagina, c.acao);
        ASSERT_TRUE(rotina);
        db::Query& selecao = seleciona({3001, 3003});
        dialogs.expectMatch(c.aviso).type(ui::mtWarning);
        // A check may refuse by throwing Abort after its warning or by simply returning. Both are
        // accepted, as the warning itself is what is verified.
        try {
            rotina(*janela, selecao);
        } catch (const Abort&) {
        }
        dialogs.verify();
    }
    // The refused cancel, export and mail left both notes as they were.
    EXPECT_EQ(situacao(3001), QStringLiteral("D"));
    EXPECT_EQ(situacao(3003), QStringLiteral("P"));
    // The CT-e page's disablement opens its own dialog.
    EXPECT_TRUE(janela->rotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Inutiliza));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

TEST_F(PaginaNFSeJanela, GerenciarNFSe_CompanyPrintingOnPaperShowsThePrintPanel) {
    // UTILIZA_NFE at 0 marks the company that prints on paper, and it has to be stored before the
    // window reads it.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)"));
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    janela = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(janela);
    // The window is really on screen inside this callback, so isVisible can be used here, unlike
    // in the status test.
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        EXPECT_TRUE(janela->abaNFSeAtiva());
        EXPECT_FALSE(janela->Panel1->isVisible());
        EXPECT_TRUE(janela->Pnl_Impressao->isVisible());
        EXPECT_FALSE(janela->BtnCancelaFormulario->isEnabled());
        EXPECT_FALSE(janela->B_Comprovantes->isVisible());
        d.close();
    });
    janela->gerenciarNFSe(10);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo's service notes of company 10, handed over under key 10 as the
// stand-alone invoice's "e&Doc" does, sent through the NFS-e double.
class DemoNFSe : public EdocDemo {};

TEST_F(DemoNFSe, DemoServiceNotesAreSentFromTheNFSePage) {
    preparaDemo(200);
    // The demo data is loaded before the double, the key rows and the window are set up, since the
    // notes 97125 and 97126 must exist for the list to show them.
    carregaDemo(db, QStringLiteral("07_componente_local.sql"));
    carregaDemo(db, QStringLiteral("33_nfse.sql"));
    FakeNFSeManager nfse(service);
    // Key 10 is emptied first so that the list holds exactly the two notes added next, as the
    // record count checks.
    LimpaClausulaIn(10);
    InsereClausulaIn(10, 97125);
    InsereClausulaIn(10, 97126);
    IImplementsEdocRef ref;
    // The 10 here is the company, while the 10 given to gerenciarNFSe further down is the key the
    // notes were stored under. They are equal by coincidence and are not interchangeable.
    CriarGerenciadorEdoc(0, ref, 10);
    QPointer<TF_eDoc> janela = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(janela);
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        ASSERT_TRUE(janela->abaNFSeAtiva());
        EXPECT_EQ(janela->Q_NFSe.recordCount(), 2);
        // One key dialog for each of the two notes, queued before the click that opens them and
        // closed without entering a key.
        for (int i = 0; i < 2; ++i)
            runner.expect(QStringLiteral("F_eDocSetaChaveNFSe"), [](QDialog& k) { k.reject(); });
        ASSERT_TRUE(test::click(*janela, QStringLiteral("B_Envia")));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("nfse_demo_envio.png")));
        d.close();
    });
    janela->gerenciarNFSe(10);
    ASSERT_EQ(nfse.lotes.size(), 1);
    const QString lote = nfse.lotes.first();
    EXPECT_TRUE(lote.contains(QLatin1String("nomecidade=CAMPO GRANDE"))) << lote.toStdString();
    // The storage's three instalments travel in the print data as "Parcelado".
    EXPECT_TRUE(lote.contains(QLatin1String("DataVencimentoFatura=Parcelado"))) << lote.toStdString();
    EXPECT_TRUE(lote.contains(QLatin1String("VALORPIS=62.40"))) << lote.toStdString();
    for (int id : {97125, 97126})
        EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"),
                           params({{QStringLiteral("ID"), id}}))
                      .toString(),
                  QStringLiteral("A"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The local-component window of a company whose NF-e go through the fiscal
// components: its NFS-e page still speaks to the manager service, over the
// connection the window makes for the company of the notes.
class PaginaNFSeNativo : public PaginaNFSeJanela {
protected:
    void SetUp() override {
        // The inherited set-up must run first: it loads the notes and the parameters row that the
        // updates below change.
        PaginaNFSeJanela::SetUp();
        RegistraTF_eDoc_Nativo();
        // MENSAGEIRO 'C' is what makes CriarGerenciadorEdoc build the local-component window for
        // company 1, so it must be stored before a test asks for that window.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'C' WHERE CODIGO_EMPRESA = 1"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        cidade(QStringLiteral("CUIABA"));
    }
    int chamadas() const { return int(service.calls().size()); }
};

TEST_F(PaginaNFSeNativo, TheLocalWindowSendsResolvesMailsAndShowsStatusOfItsServiceNotes) {
    FakeNFSeManager::Estado processando;
    processando.situacao = QStringLiteral("AUTORIZADA");
    processando.nrps = QStringLiteral("503");
    processando.serie = QStringLiteral("2");
    // Scripted before the window opens but used only by the Resolve click further down. Until then
    // 3003 is unticked and stays out of the batch.
    nfse.define(3003, processando, false);   // only its RPS finds it
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    janela = dynamic_cast<TF_eDoc*>(ref.janela());
    // The pointer is typed as the base window, so the cast checks that the derived one was really
    // built. Otherwise the callback queued under F_eDoc_Nativo would be waiting for a window of
    // another name.
    ASSERT_TRUE(dynamic_cast<TF_eDoc_Nativo*>(janela.data())) << "the company's notes go through the components";
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        ASSERT_TRUE(janela->abaNFSeAtiva());
        db::Query& lista = janela->Q_NFSe;
        ASSERT_TRUE(lista.locate(QStringLiteral("ID_NOTA_FISCAL"), 3003));
        lista.edit();
        lista.fieldByName("SEL").setValue(0);
        lista.post();
        for (int i = 0; i < 2; ++i)
            runner.expect(QStringLiteral("F_eDocSetaChaveNFSe"), [](QDialog& k) { k.reject(); });
        ASSERT_TRUE(test::click(*janela, QStringLiteral("B_Envia")));
        EXPECT_EQ(situacao(3001), QStringLiteral("A")) << log().toStdString();
        EXPECT_EQ(situacao(3002), QStringLiteral("A")) << log().toStdString();
        ASSERT_EQ(nfse.lotes.size(), 1);
        EXPECT_TRUE(nfse.lotes.first().contains(QLatin1String("nomecidade=CUIABA")));
        EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("edoc_nativo_nfse_envio.png")));

        // The note in processing: the first lookup misses, the RPS finds it authorised.
        for (lista.first(); !lista.eof(); lista.next()) {
            // Each pass rewrites the tick on all rows, so that just one note is selected for the
            // next button: 3003 for Resolve, then 3001 for the mail.
            lista.edit();
            lista.fieldByName("SEL").setValue(lista.fieldByName("ID_NOTA_FISCAL").asInteger() == 3003 ? 1 : 0);
            lista.post();
        }
        ASSERT_TRUE(test::click(*janela, QStringLiteral("B_Resolve")));
        EXPECT_EQ(situacao(3003), QStringLiteral("A")) << log().toStdString();
        EXPECT_TRUE(log().contains(QStringLiteral("Consultando segunda tentativa......"))) << log().toStdString();

        // The authorised note's mail, through the manager, to each billing address.
        nfse.define(3001, FakeNFSeManager::Estado{});
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL").setValue(lista.fieldByName("ID_NOTA_FISCAL").asInteger() == 3001 ? 1 : 0);
            lista.post();
        }
        // The confirmation is queued with its answer before the click, because the routine asks it
        // in the middle of the button's work.
        dialogs.expect(QStringLiteral("Deseja reenviar o email da NFS-e?"), ui::IDYES);
        ASSERT_TRUE(test::click(*janela, QStringLiteral("B_ReenviaEmail")));
        EXPECT_EQ(nfse.emails.size(), 2) << log().toStdString();

        // Status on this page asks nobody.
        const int antes = chamadas();
        // A disabled button would ignore the click, so it is enabled first. The request count was
        // taken just before, which leaves the earlier sending, resolving and mailing out of the
        // comparison.
        janela->B_Atualiza->setEnabled(true);
        ASSERT_TRUE(test::click(*janela, QStringLiteral("B_Atualiza")));
        EXPECT_EQ(chamadas(), antes);
        EXPECT_EQ(janela->lblSituacaoSefaz->text(), QStringLiteral("-"));
        d.close();
    });
    janela->gerenciarNFSe(10);
    // Still one batch after all four buttons: resolving, mailing and the status did not send the
    // notes again.
    EXPECT_EQ(nfse.lotes.size(), 1);
}

} // namespace
} // namespace zelta::test
