/*
 * Tests the unit that sends electronic invoices (NF-e) in batches to a manager service and records
 * the outcome, together with the window that drives it. The fixture puts notes in a test database
 * and answers the service's calls from its own fields; a test sets those replies, runs a send or a
 * resolve, then reads the note's row, the recorded calls and the coloured log. A send marks the
 * notes as in processing (P), posts one batch, queries the lot and turns the reply rows into new
 * situations, while a resolve asks by key. Replies are read when a call arrives, so a hook that
 * changes them mid-call decides what the next query sees. Derived fixtures add the steps that run
 * around a send and complete runs through the window.
 */
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Controles.h"
#include "platform/core/Exception.h"
#include "platform/net/OwedCall.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Dialogs.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"

#include "frame/U_ZELTA.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>
#include <QSignalBlocker>
#include <optional>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <thread>
#include <memory>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;
using db::oracompat::Routine;
using db::oracompat::RoutineCall;
using db::oracompat::SqlType;

// A 44-digit NF-e key (model 55, normal emission) ending in the note's id.
QString chaveNota(int id) {
    // The id is padded with zeros to three digits, so note 5 contributes 005, and it ends just
    // before index 34, the digit the EPEC tests overwrite with 4. Changing the length of the part
    // before the id would make those tests overwrite the wrong digit. Ids must stay below 1000,
    // because a fourth digit would shift what follows.
    return QStringLiteral("3530011122233300018155001000000%1100000001").arg(id, 3, 10, QChar(u'0')).left(44);
}

// Base fixture for sends and resolves. GoogleTest builds a new object for each test, so the
// recorded lists start empty and the reply fields start unset; a test that loops over several
// cases has to clear them itself between rounds.
class EnvioNFe : public EdocTest {
protected:
    // The base set-up comes first because the parameters and routines go into the database it
    // prepares. The service is a member and is therefore already constructed here, so its port can
    // be written to the parameters of company 1, where the connection later finds it.
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        insereParametrosManager(1, service.port());
        // The server routines the send calls, replaced to observe them.
        Routine regra;
        regra.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.VALIDAREGRATRANSPORTADORA");
        regra.kind = Routine::Procedure;
        regra.params = {{QStringLiteral("P_ID"), db::ParamDirection::In, SqlType::number()}};
        regra.body = [](RoutineCall&) { return QVariant(); };
        db.routines().add(regra);
        // Copied from the rule above to keep the same kind and the single P_ID parameter; just the
        // name and the body differ. The body records the id and changes no row, so a denied note
        // keeps the situation the sending unit gave it.
        Routine denega = regra;
        denega.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE");
        denega.body = [this](RoutineCall& call) {
            denegadas << call.args[0].toInt();
            return QVariant();
        };
        db.routines().add(denega);
        Routine descricao;
        descricao.name = QStringLiteral("ZELTA_NFE.DESCRICAO_SITUACAO");
        descricao.kind = Routine::Function;
        descricao.params = {{QStringLiteral("P_SITUACAO"), db::ParamDirection::In, SqlType::text(1)}};
        descricao.returnType = SqlType::text(200);
        // A letter outside the list comes back unchanged, so C reads as C here.
        descricao.body = [](RoutineCall& call) -> QVariant {
            const QString s = call.args[0].toString();
            return s == u"A" ? QStringLiteral("Autorizada") : s == u"P" ? QStringLiteral("Processamento")
                 : s == u"D" ? QStringLiteral("Digitação") : s == u"G" ? QStringLiteral("Denegada") : s;
        };
        db.routines().add(descricao);

        // The failure flag is tested first, so a refused batch leaves no entry in lotes. An
        // accepted one is recorded before the hook runs, which lets the hook tell by lotes.size()
        // which batch it is in: the size is already 2 while the second batch is being answered.
        service.on(QStringLiteral("nfe"), QStringLiteral("envia"), [this](const FakeManagerService::Call& c) {
            if (falhaEnvio) return service.exception(QStringLiteral("EspdManException"), QStringLiteral("Servico indisponivel"));
            lotes << c.param(QStringLiteral("arquivo"));
            if (aoEnviar) aoEnviar();
            return QStringLiteral("OK");
        });
        // Two kinds of query share this action and are told apart by the requested fields. The
        // cancellation XML query goes to its own list, so filtros holds just the situation
        // queries, whose filter starts with lote= after a send and chave= in a resolve. The reply
        // text is read at the time of the call.
        service.on(QStringLiteral("nfe"), QStringLiteral("consulta"), [this](const FakeManagerService::Call& c) {
            // The cancellation event's XML is asked for on its own.
            if (c.param(QStringLiteral("Campos")) == u"xmlcancdestinatario") {
                consultasXmlCancelamento << c.param(QStringLiteral("Filtro"));
                return respostaXmlCancelamento;
            }
            filtros << c.param(QStringLiteral("Filtro"));
            return resposta;
        });
        // The keys of discarded copies are kept in order, so a test can check both that a discard
        // happened and that it happened once.
        service.on(QStringLiteral("nfe"), QStringLiteral("descarta"), [this](const FakeManagerService::Call& c) {
            descartadas << c.param(QStringLiteral("chaveNota"));
            return QStringLiteral("OK");
        });
        // The key is recorded before the hook runs, so a resolve the service refuses is still
        // listed. What the hook returns is the reply itself, which lets a test answer with an
        // exception or change resposta for the query that follows.
        service.on(QStringLiteral("nfe"), QStringLiteral("resolve"), [this](const FakeManagerService::Call& c) {
            resolvidas << c.param(QStringLiteral("chaveNota"));
            return aoResolver ? aoResolver() : QStringLiteral("OK");
        });
        // By default the answer carries the requested key, so a stored text such as "buscado" plus
        // the key proves that the XML was fetched for that very note and did not come from the
        // reply row.
        service.on(QStringLiteral("nfe"), QStringLiteral("xml"), [this](const FakeManagerService::Call& c) {
            if (respostaXml) return *respostaXml;
            return QStringLiteral("<nfeProc>buscado %1</nfeProc>").arg(c.param(QStringLiteral("ChaveNota")));
        });
    }

    // The document number is 1000 plus the id, which is why the log lines speak of NFe 1001 for
    // note 1. The note starts with document type 1, normal emission and the key of chaveNota;
    // tests that need another value update the row afterwards, before the selection is opened.
    void insereNota(int id, const QString& situacao) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                               "SERIE, TIPO_DOCUMENTO, FORMA_EMISSAO, CHAVE_ACESSO) VALUES (:ID, 1, :S, :N, 1, 1, 1, :K)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao},
                        {QStringLiteral("N"), 1000 + id}, {QStringLiteral("K"), chaveNota(id)}}));
    }

    // The column name is put into the SQL text, since a bind variable can't name a column. A NULL
    // comes back as an empty string, so a test that must tell NULL from empty reads the value with
    // db.value instead.
    QString coluna(int id, const QString& nome) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID").arg(nome),
                        params({{QStringLiteral("ID"), id}}))
            .toString();
    }

    // A reply row of the lot query, in the order of its requested fields.
    static QString linha(int id, const QString& cstat, const QString& motivo, const QString& situacao,
                         const QString& xml = QString()) {
        // The order is protocol, key, status code, reason, situation text, a flag, e-mail,
        // cancellation date, authorisation date, document number, series and cancellation
        // protocol. The positions matter: linhaCancelada fills the same twelve, and the tests
        // check that the dates and protocols land in the matching columns.
        QStringList campos{QStringLiteral("135300000012345"), chaveNota(id), cstat, motivo, situacao,
                           QStringLiteral("S"), QStringLiteral("a@b.com"), QString(),
                           QStringLiteral("02/01/2030 08:30:00"), QString::number(1000 + id), QStringLiteral("1"),
                           QString()};
        QString texto = campos.join(u'|');
        // The recipient XML is a thirteenth field with its own prefix, added when given. Without
        // it the row ends at the cancellation protocol, and the sending unit has to ask for the
        // XML separately.
        if (!xml.isEmpty()) texto += QStringLiteral("|XMLDEST: ") + xml;
        return texto;
    }

    // The window, its service connection ready, and the sending unit with a
    // TX2 writer that records only the note's key.
    struct Envio {
        // A QPointer turns null when the window is deleted, which the looping tests do by hand at
        // the end of a round before building the next window.
        QPointer<TF_eDoc> janela;
        std::unique_ptr<TEnvioNFe> envio;
        // A selection independent of the window's own query, for tests that call the sending unit
        // directly. Tests that go through the window's checks use selecaoDaJanela instead.
        db::Query selecao{DataBaseName()};
    };
    // Builds the window, its connection, the sending unit and an open selection, in that order,
    // since the unit needs the window. The notes must be inserted and adjusted beforehand, because
    // the selection is opened here and reads them as they are now. EXPECT is used because
    // GoogleTest's ASSERT macros work only in functions that return void.
    std::unique_ptr<Envio> preparaEnvio(const QList<int>& ids) {
        auto e = std::make_unique<Envio>();
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        e->janela = dynamic_cast<TF_eDoc*>(ref.janela());
        EXPECT_TRUE(e->janela);
        // The CNPJ has to be the one the service member was created with, and the company the one
        // whose parameters SetUp stored.
        EXPECT_TRUE(e->janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
        e->envio = std::make_unique<TEnvioNFe>(*e->janela);
        // Replaces the building of the full TX2 text, so a note needs no items, customer or taxes
        // to be sent. The key is written both to the record and to the batch text, which lets
        // tests look for Id_A03=NFe followed by the key in lotes. When the id equals falhaTX2 it
        // throws before touching the record.
        e->envio->gerarTX2 = [this](TNFe& registro) {
            if (falhaTX2 == registro.id_nota) throw Exception(QStringLiteral("sem chave de acesso"));
            registro.chave_acesso = chaveNota(registro.id_nota);
            registro.NFe = QStringList{QStringLiteral("INCLUIR"), QStringLiteral("Id_A03=NFe") + registro.chave_acesso,
                                       QStringLiteral("SALVAR")};
        };
        QStringList lista;
        for (int id : ids) lista << QString::number(id);
        // An empty list would give IN (), which isn't valid SQL. Id 0 matches no note, as the
        // tests number theirs from 1, so the selection opens with no rows.
        if (lista.isEmpty()) lista << QStringLiteral("0");
        // The order by id makes the sequence of notes predictable. The test with a failure on note
        // 2 depends on note 1 having been handled before it.
        e->selecao.sql().setText(QStringLiteral("SELECT ID_NOTA_FISCAL, SITUACAO, NUMERO_DOCUMENTO, TIPO_DOCUMENTO, CHAVE_ACESSO, FORMA_EMISSAO FROM ZELTA_NFE.NOTA_FISCAL "
                                                "WHERE ID_NOTA_FISCAL IN (%1) ORDER BY ID_NOTA_FISCAL").arg(lista.join(u',')));
        e->selecao.open();
        return e;
    }

    QStringList log(TF_eDoc& j) const { return j.RichProgresso->toPlainText().split(u'\n'); }

    // The notes under key 1 and the window's selection query over them, as "Envia" and "Resolve" get it.
    static db::Query& selecaoDaJanela(TF_eDoc& j, const QList<int>& ids) {
        // The list under key 1 is emptied first, so ids of an earlier case don't stay selected.
        // The query is then closed and opened again to read the new list and the notes' present
        // situations; calling this a second time after a send therefore shows the notes as that
        // send left them. The result belongs to the window and must not be used after the window
        // is deleted.
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
        j.Q_NFeSelecionada.close();
        j.Q_NFeSelecionada.open();
        return j.Q_NFeSelecionada;
    }

    // FS-DA chosen in the mode list, with the reason given (none when empty).
    static void modoContingencia(TF_eDoc& j, const QString& motivo) {
        // The blocker keeps the change of mode from setting off the slots connected to the combo,
        // so the test sets the state of the screen and nothing else. It lasts until the end of the
        // function.
        const QSignalBlocker bloqueio(j.comboModo);
        j.comboModo->setCurrentIndex(1);
        // Clearing first drops reasons left from an earlier case. With an empty motivo the list
        // stays empty, which the check before a send treats as a missing reason.
        j.ComboBoxMotivoContingencia->clear();
        if (!motivo.isEmpty()) j.ComboBoxMotivoContingencia->addItem(motivo);
    }

    // Leaves one page visible and makes it the active one. The steps run around a send differ by
    // page, so a test picks the page before it sends.
    static void somente(TF_eDoc& j, ui::TabSheet* pagina) {
        for (ui::TabSheet* p : j.PageControl1->pages()) p->setTabVisible(p == pagina);
        j.PageControl1->setActivePage(pagina);
    }

    // A reply row of a note the tax authority holds as cancelled.
    static QString linhaCancelada(int id, const QString& chave) {
        // Status 101 with the situation text CANCELADA, and with the cancellation date and
        // protocol filled in. The key is a parameter because the window tests use notes whose keys
        // come from a script; the id just supplies the document number, 1000 plus id.
        return QStringList{QStringLiteral("135300000012345"), chave, QStringLiteral("101"),
                           QStringLiteral("Cancelamento de NF-e homologado"), QStringLiteral("CANCELADA"),
                           QStringLiteral("S"), QString(), QStringLiteral("05/01/2030 10:20:30"),
                           QStringLiteral("02/01/2030 08:30:00"), QString::number(1000 + id), QStringLiteral("1"),
                           QStringLiteral("135300000000777")}
            .join(u'|');
    }

    // The first value is the CNPJ passed to configurarConexaoManager, and the others are the
    // credentials EnvioNFeJanela writes to the parameters. Changing them here means changing them
    // there too.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    // Reply to the situation query, one row per line. It is read when the query arrives, so it may
    // be set before a send or swapped by a hook during one.
    QString resposta;
    QString respostaXmlCancelamento;
    // Being optional keeps "not set" apart from "set to an empty text": the first gives the
    // default XML, the second makes the service answer with nothing.
    std::optional<QString> respostaXml;   // what nfe/xml answers instead of the note's XML
    QStringList consultasXmlCancelamento;
    // What the service was asked, in order of arrival: batch texts, query filters and discarded
    // keys. An empty list is as much a result as a full one, as it proves that no such call was
    // made.
    QStringList lotes, filtros, descartadas;
    QList<int> denegadas;
    // Id of the note whose TX2 must fail. Zero means none, because no note has id 0.
    int falhaTX2 = 0;
    QStringList resolvidas;
    // Runs inside the nfe/resolve call and gives its reply; when unset the service answers OK.
    // Tests use it to change resposta, so that the query after the resolve finds the note in a new
    // state.
    std::function<QString()> aoResolver;
    // Runs inside the nfe/envia call, after the batch is recorded and before the reply goes out,
    // so it can delay the reply, prepare the next query or mark the batch's place among other
    // steps.
    std::function<void()> aoEnviar;
    bool falhaEnvio = false;
};

// --- Reply row -> situation of the note -------------------------------------------------------

struct CasoRetorno {
    const char* nome;
    const char* cstat;
    const char* motivo;
    const char* situacaoTexto;
    const char* situacaoNota;   // what the note ends in
    bool descarta;              // the manager's copy is discarded
    bool denega;                // the database's denial routine runs
};

// Shows that neither the code nor the situation text decides alone. Code 100 authorises with
// AUTORIZADA but leaves the note in P with RECEBIDA; REJEITADA returns the note to typing and
// discards the manager's copy for code 539, yet keeps it in P without a discard for the duplicate,
// code 204. The denied note ends in P here because the test's denial routine just records the id.
TEST_F(EnvioNFe, RetornoDoLote_EachReplyRowSetsTheNoteSituation) {
    const CasoRetorno casos[] = {
        {"autorizada", "100", "Autorizado o uso da NF-e", "AUTORIZADA", "A", false, false},
        {"denegada", "302", "Uso Denegado: Irregularidade fiscal do destinatario", "DENEGADA", "P", false, true},
        {"rejeitada", "539", "Rejeicao: CNPJ do destinatario invalido", "REJEITADA", "D", true, false},
        {"duplicidade", "204", "Rejeicao: Duplicidade de NF-e", "REJEITADA", "P", false, false},
        {"recebida autorizada", "100", "Autorizado o uso", "RECEBIDA", "P", false, false},
    };
    int id = 10;
    for (const CasoRetorno& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new id per case gives a new row and a new key, so no case sees what another stored.
        ++id;
        insereNota(id, QStringLiteral("D"));
        // The two lists belong to the fixture and would carry a discard or denial over into the
        // next case.
        descartadas.clear();
        denegadas.clear();
        resposta = linha(id, QString::fromLatin1(c.cstat), QString::fromUtf8(c.motivo), QString::fromLatin1(c.situacaoTexto));
        auto e = preparaEnvio({id});
        const TRetornoManager r = e->envio->transmitirLoteNFe(e->selecao);
        EXPECT_EQ(coluna(id, QStringLiteral("SITUACAO")), QString::fromLatin1(c.situacaoNota));
        EXPECT_EQ(r.chaveAcesso, chaveNota(id));
        EXPECT_EQ(r.codigoRetorno, QString::fromLatin1(c.cstat));
        EXPECT_EQ(descartadas, c.descarta ? QStringList{chaveNota(id)} : QStringList{});
        EXPECT_EQ(denegadas, c.denega ? QList<int>{id} : QList<int>{});
        delete e->janela.data();
    }
}

// One batch with two replies must log two lines with different formats. The authorised note shows
// number and reason; the rejected one also shows its code, followed by two spaces. The text must
// match in full, since it is searched as a whole line before its colour is read.
TEST_F(EnvioNFe, ExibirRetorno_GreenForAuthorisedRedWithTheCodeForRejected) {
    insereNota(1, QStringLiteral("D"));
    insereNota(2, QStringLiteral("D"));
    resposta = linha(1, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA")) +
               u'\n' + linha(2, QStringLiteral("539"), QStringLiteral("Rejeicao: CNPJ invalido"), QStringLiteral("REJEITADA"));
    auto e = preparaEnvio({1, 2});
    e->envio->transmitirLoteNFe(e->selecao);
    const QStringList l = e->janela->RichProgresso->lines();
    const qsizetype verde = l.indexOf(QStringLiteral("NFe: 1001 : Autorizado o uso da NF-e"));
    const qsizetype vermelha = l.indexOf(QStringLiteral("NFe: 1002 : Código 539  Rejeicao: CNPJ invalido"));
    ASSERT_GE(verde, 0);
    ASSERT_GE(vermelha, 0);
    EXPECT_EQ(e->janela->RichProgresso->lineColor(int(verde)), QColor(Qt::darkGreen));
    EXPECT_EQ(e->janela->RichProgresso->lineColor(int(vermelha)), QColor(Qt::red));
}

// Calls the interpreter directly, with no note 5 in the database. Code 124 outweighs the text
// REJEITADA: the note counts as issued in contingency, stays in P, and its description is replaced
// by the contingency message instead of the reason in the row.
TEST_F(EnvioNFe, InterpretarRetorno_EpecSentIsRegisteredInContingency) {
    auto e = preparaEnvio({});
    const TRetornoManager r = e->envio->interpretarRetornoEnvio(
        5, chaveNota(5), QStringLiteral("EPEC"),
        linha(5, QStringLiteral("124"), QStringLiteral("EPEC enviado"), QStringLiteral("REJEITADA")));
    EXPECT_EQ(r.situacao, QStringLiteral("P"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("124"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("NFe emitida em Contingência EPEC"));
    EXPECT_EQ(r.descricaoFormaEmissao, QStringLiteral("EPEC"));
}

// The mode in use must not make a rejection look like a registered contingency note. A row with
// 204 or 468 keeps its own code and reason and leaves descricaoFormaEmissao empty, while
// REGISTRADA takes the mode's name and turns green. The logged number follows the row: the first
// argument is 1 in all the cases, and note 2 still appears as 1002.
TEST_F(EnvioNFe, InterpretarRetorno_InAContingencyModeOnlyARegisteredReplyTakesTheMode) {
    insereNota(1, QStringLiteral("D"));
    insereNota(2, QStringLiteral("D"));
    auto e = preparaEnvio({});
    struct Caso {
        const char* modo;
        QString linha;
        QString logado;
        QColor cor;
    };
    const Caso casos[] = {
        {"EPEC", linha(1, QStringLiteral("204"), QStringLiteral("Rejeicao: Duplicidade de NF-e"), QStringLiteral("REJEITADA")),
         QStringLiteral("NFe: 1001 : Código 204  Rejeicao: Duplicidade de NF-e"), Qt::red},
        {"FS-DA", linha(2, QStringLiteral("204"), QStringLiteral("Rejeicao: Duplicidade de NF-e"), QStringLiteral("REJEITADA")),
         QStringLiteral("NFe: 1002 : Código 204  Rejeicao: Duplicidade de NF-e"), Qt::red},
        // EPEC not yet shared by the national authority: still waiting, with its code and the advice.
        {"EPEC", linha(1, QStringLiteral("468"), QStringLiteral("Rejeicao: NF-e com EPEC nao compartilhado"),
                       QStringLiteral("REJEITADA")).replace(chaveNota(1), chaveNota(1).left(34) + u'4' + chaveNota(1).mid(35)),
         QStringLiteral("NFe: 1001 : Código 468  Rejeicao: NF-e com EPEC nao compartilhado"), Qt::red},
        {"FS-DA", linha(2, QStringLiteral("999"), QStringLiteral("NF-e registrada"), QStringLiteral("REGISTRADA")),
         QStringLiteral("NFe: 1002 : NFe emitida em Contingência FS-DA"), Qt::darkGreen},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.logado.toStdString());
        // The log is emptied so that the line found below was written by this case; the window is
        // shared by all of them.
        e->janela->RichProgresso->clear();
        const TRetornoManager r = e->envio->interpretarRetornoEnvio(1, QString(), QString::fromLatin1(c.modo), c.linha);
        // The emission form is filled exactly when the line is to be green, so the expected colour
        // serves as the expected value here as well.
        EXPECT_EQ(r.descricaoFormaEmissao.isEmpty(), c.cor == QColor(Qt::red));
        e->envio->exibirRetorno(r, QStringLiteral("NFe"));
        const QStringList l = e->janela->RichProgresso->lines();
        const qsizetype i = l.indexOf(c.logado);
        ASSERT_GE(i, 0) << l.join(u'\n').toStdString();
        EXPECT_EQ(e->janela->RichProgresso->lineColor(int(i)), c.cor);
    }
}

// The TX2 module holds a function, not a stored name, and asks it anew each time. The same call
// therefore gives Laser, then Zebra, as the choice in the window changes.
TEST_F(EnvioNFe, ImpressoraDoTX2_IsTheClerksCurrentChoiceInTheWindow) {
    auto e = preparaEnvio({});
    TF_eDoc& j = *e->janela;
    ASSERT_TRUE(e->envio->moduloTX2().impressoraEdoc);
    j.CheckUtilizaImpressaoEdoc->setChecked(true);
    j.preencherImpressorasEdoc(QStringLiteral("Laser;Zebra"), QStringLiteral("Laser"));
    EXPECT_EQ(e->envio->moduloTX2().impressoraEdoc(), QStringLiteral("Laser"));
    // Index 0 is the manager's default, so Laser is 1 and Zebra is 2.
    j.ComboBoxImpressoras->setCurrentIndex(2);
    EXPECT_EQ(e->envio->moduloTX2().impressoraEdoc(), QStringLiteral("Zebra"));
    // The manager's default printer, or printing not through the manager: no printer line.
    j.ComboBoxImpressoras->setCurrentIndex(0);
    EXPECT_EQ(e->envio->moduloTX2().impressoraEdoc(), QString());
    // Zebra is chosen again before the box is unticked, so the empty result can come only from the
    // box and not from the default entry.
    j.ComboBoxImpressoras->setCurrentIndex(2);
    j.CheckUtilizaImpressaoEdoc->setChecked(false);
    EXPECT_EQ(e->envio->moduloTX2().impressoraEdoc(), QString());
    delete e->janela.data();
}

// Traced: the first batch is answered with 468 for a key whose emission digit is 4, the manager's
// copy is discarded, and the note goes out again with ignorarmodo=true. During that second batch
// the reply changes to 100, so the query after it finds the note authorised.
TEST_F(EnvioNFe, Epec_NoteStillInProcessingIsDiscardedAndSentAloneOnce) {
    insereNota(1, QStringLiteral("D"));
    resposta = linha(1, QStringLiteral("468"), QStringLiteral("Rejeicao: NF-e com EPEC nao compartilhado"),
                     QStringLiteral("REJEITADA"));
    // The key's emission-form digit says EPEC.
    resposta.replace(chaveNota(1), chaveNota(1).left(34) + u'4' + chaveNota(1).mid(35));
    auto e = preparaEnvio({1});
    const QString chaveEpec = chaveNota(1).left(34) + u'4' + chaveNota(1).mid(35);
    // Replaces the writer from preparaEnvio, because that one would put back the key with the
    // normal emission digit and the reply would no longer match the note.
    e->envio->gerarTX2 = [&](TNFe& registro) {
        registro.chave_acesso = chaveEpec;
        registro.NFe = QStringList{QStringLiteral("INCLUIR"), QStringLiteral("SALVAR")};
        // The note keeps the key of its emission form, as the form's own write leaves it.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :C WHERE ID_NOTA_FISCAL = 1"),
                params({{QStringLiteral("C"), chaveEpec}}));
    };
    aoEnviar = [&] {
        // The hook runs on both batches but acts on the second alone. The current batch is already
        // counted, so size 2 means the resend is being answered. Changing the reply earlier would
        // authorise the note at the first query and there would be no resend to test.
        if (lotes.size() == 2) {
            resposta = linha(1, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA"));
            resposta.replace(chaveNota(1), chaveEpec);
        }
    };
    e->envio->transmitirLoteNFe(e->selecao);
    EXPECT_EQ(descartadas, QStringList{chaveEpec});
    ASSERT_EQ(lotes.size(), 2);
    EXPECT_FALSE(lotes[0].contains(QStringLiteral("ignorarmodo=true")));
    EXPECT_TRUE(lotes[1].contains(QStringLiteral("ignorarmodo=true")));
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("A"));
}

// The same start as the test before, but the reply stays at 468. The limit is one resend: two
// batches and one discard, after which the note waits in P and the returned description tells the
// clerk to transmit again. Without that limit an unchanged reply would repeat the cycle endlessly.
TEST_F(EnvioNFe, Epec_ResendStillInProcessingIsNotSentAgain) {
    insereNota(1, QStringLiteral("D"));
    const QString chaveEpec = chaveNota(1).left(34) + u'4' + chaveNota(1).mid(35);
    resposta = linha(1, QStringLiteral("468"), QStringLiteral("Rejeicao: EPEC nao compartilhado"), QStringLiteral("REJEITADA"));
    resposta.replace(chaveNota(1), chaveEpec);
    auto e = preparaEnvio({1});
    e->envio->gerarTX2 = [&](TNFe& registro) {
        registro.chave_acesso = chaveEpec;
        registro.NFe = QStringList{QStringLiteral("INCLUIR"), QStringLiteral("SALVAR")};
    };
    const TRetornoManager r = e->envio->transmitirLoteNFe(e->selecao);
    EXPECT_EQ(lotes.size(), 2);
    EXPECT_EQ(descartadas.size(), 1);
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("P"));
    EXPECT_TRUE(r.descricaoRetorno.contains(QStringLiteral("Realize a Trasmissão da NFe Novamente.")));
}

// Note 1 brings its XML in the reply row, followed by extra text that must be cut after the
// closing nfeProc tag. Note 2 brings none, so the stored text comes from the nfe/xml call. The
// situation is written "Autorizada" here and in capitals elsewhere, and both must be understood.
TEST_F(EnvioNFe, Autorizada_RecordsDateProtocolAndTheRecipientXml) {
    insereNota(1, QStringLiteral("D"));
    insereNota(2, QStringLiteral("D"));
    resposta = linha(1, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("Autorizada"),
                     QStringLiteral("<nfeProc>um</nfeProc>lixo")) +
               u'\n' + linha(2, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("Autorizada"));
    auto e = preparaEnvio({1, 2});
    e->envio->transmitirLoteNFe(e->selecao);
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_EQ(coluna(1, QStringLiteral("NUMERO_PROTOCOLO")), QStringLiteral("135300000012345"));
    // The date is formatted in the query, so the comparison covers the time of day and doesn't
    // depend on how a date column is turned into text by default.
    EXPECT_EQ(db.value(QStringLiteral("SELECT TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') FROM ZELTA_NFE.NOTA_FISCAL "
                                      "WHERE ID_NOTA_FISCAL = 1")).toString(),
              QStringLiteral("02/01/2030 08:30:00"));
    EXPECT_EQ(coluna(1, QStringLiteral("ARQUIVO_NFE")), QStringLiteral("<nfeProc>um</nfeProc>"));
    // Without the recipient XML in the row, it is fetched by key.
    EXPECT_EQ(coluna(2, QStringLiteral("ARQUIVO_NFE")), QStringLiteral("<nfeProc>buscado %1</nfeProc>").arg(chaveNota(2)));
    // One post, one lot query.
    EXPECT_EQ(lotes.size(), 1);
    EXPECT_TRUE(lotes[0].contains(QStringLiteral("Id_A03=NFe") + chaveNota(1)));
    EXPECT_TRUE(lotes[0].contains(QStringLiteral("Formato=tx2")));
    ASSERT_EQ(filtros.size(), 1);
    EXPECT_TRUE(filtros[0].startsWith(QStringLiteral("lote=")));
    const QStringList l = log(*e->janela);
    EXPECT_TRUE(l.contains(QStringLiteral("NFe: 1001 : Autorizado o uso da NF-e")));
    EXPECT_TRUE(l.contains(QStringLiteral("NFe: 1002 : Autorizado o uso da NF-e")));
}

// Guards against reading the key at a fixed character position. Shortening the protocol from 15
// digits to 1 moves the rest of the row 14 places to the left, and the second row has an empty
// protocol and just five fields. That row belongs to note 99, which is not in the selection, and
// must not disturb note 1.
TEST_F(EnvioNFe, ChaveDaResposta_IsReadByItsFieldWhateverTheProtocolLength) {
    insereNota(1, QStringLiteral("D"));
    // A protocol of other length moves every later position of the row.
    QString row = linha(1, QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("AUTORIZADA"));
    row.replace(QStringLiteral("135300000012345|"), QStringLiteral("1|"));
    resposta = row + QStringLiteral("\n|") + chaveNota(99) + QStringLiteral("|100|Autorizado|AUTORIZADA");
    auto e = preparaEnvio({1});
    e->envio->transmitirLoteNFe(e->selecao);
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_EQ(coluna(1, QStringLiteral("NUMERO_PROTOCOLO")), QStringLiteral("1"));
}

// The batch was accepted and the failure came from the query after it. Going back to D would let
// the clerk send a note the manager already holds, so the note stays in P and the error is passed
// on.
TEST_F(EnvioNFe, ExcecaoNaConsulta_IsRaisedAndTheSentNoteWaitsForResolve) {
    insereNota(1, QStringLiteral("D"));
    resposta = service.exception(QStringLiteral("EspdManNFeException"), QStringLiteral("Lote nao encontrado"));
    auto e = preparaEnvio({1});
    try {
        e->envio->transmitirLoteNFe(e->selecao);
        ADD_FAILURE() << "no error";
    } catch (const Exception& erro) {
        EXPECT_TRUE(erro.message().contains(QStringLiteral("Lote nao encontrado"))) << erro.message().toStdString();
    }
    // The batch reached the service: the note stays in processing.
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("P"));
}

// The manager takes the batch and its reply is lost (the call times out):
// the notes stay in processing, a second "Envia" is refused, and "Resolve"
// asks the manager by key and records what it holds. One batch was sent.
TEST_F(EnvioNFe, RespostaPerdida_LeavesTheNotesInProcessingAndResolveRecordsWithoutASecondBatch) {
    insereNota(1, QStringLiteral("D"));
    insereNota(2, QStringLiteral("D"));
    auto e = preparaEnvio({1, 2});
    // The limit of 300 ms is well under the 800 ms the hook sleeps, so the client gives up while
    // the service still has the batch. The two values must stay clearly apart, or the reply could
    // arrive in time and no error would be raised.
    e->janela->conexaoManager.http().setTimeouts(2000, 300);
    aoEnviar = [] { std::this_thread::sleep_for(std::chrono::milliseconds(800)); };
    try {
        // Uses the window's own selection, since the later steps go through checks that read the
        // notes again from the database.
        e->envio->transmitirLoteNFe(selecaoDaJanela(*e->janela, {1, 2}));
        ADD_FAILURE() << "no error";
    } catch (const net::OwedCallPending& erro) {
        // False means that it is unknown whether the manager took the batch, as opposed to the
        // case below where it answered and just the recording failed.
        EXPECT_FALSE(erro.accepted());
        EXPECT_TRUE(erro.message().startsWith(QStringLiteral("Atenção! O lote de NFe pode ter sido recebido, mas a resposta "
                                                             "não chegou.\rFica pendente")))
            << erro.message().toStdString();
    }
    // Removes the delay. From here on a further batch would be answered at once and show up in
    // lotes, where the counts below would reveal it.
    aoEnviar = nullptr;
    for (int id : {1, 2}) EXPECT_EQ(coluna(id, QStringLiteral("SITUACAO")), QStringLiteral("P"));
    EXPECT_EQ(lotes.size(), 1);
    EXPECT_TRUE(filtros.isEmpty());

    // This local script hides the one the other tests use under the same name, for the rest of
    // this test.
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso "
                                  "tenha NFe em Processamento."),
                   ui::mrOk);
    // The selection is reopened, so the check sees both notes in P and refuses them with the
    // dialog. The batch count staying at 1 proves that nothing went out twice.
    e->envio->enviarNFe(selecaoDaJanela(*e->janela, {1, 2}));
    EXPECT_EQ(lotes.size(), 1);

    resposta = linha(1, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA"));
    // The first query by key already reports the note as authorised, so its state is recorded at
    // once and no nfe/resolve call is needed, which the empty resolvidas confirms.
    e->envio->resolverNFeFacade(selecaoDaJanela(*e->janela, {1}));
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_TRUE(resolvidas.isEmpty());
    EXPECT_EQ(filtros.value(0), QStringLiteral("chave=") + chaveNota(1));
    EXPECT_EQ(lotes.size(), 1);
}

// The manager answers the batch, and the record of its reply is refused (a
// second clerk holds the note's row): the notes stay in processing and the
// clerk is told the manager took them.
TEST_F(EnvioNFe, GravacaoRecusadaAposOEnvio_KeepsTheNotesInProcessingAndSaysSo) {
    insereNota(1, QStringLiteral("D"));
    resposta = linha(1, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA"));
    // The trigger refuses only an update that sets the situation to A. Marking the note as P
    // before the send still works, so the failure falls exactly between the manager's answer and
    // its recording. It is created as a native statement because RAISE is SQLite syntax, and the
    // empty result means it was accepted.
    ASSERT_EQ(db.execNativo("CREATE TRIGGER TRAVA_NOTA BEFORE UPDATE OF SITUACAO ON \"ZELTA_NFE.NOTA_FISCAL\" "
                            "WHEN NEW.SITUACAO = 'A' BEGIN SELECT RAISE(ABORT, 'ORA-00054: resource busy and acquire "
                            "with NOWAIT specified'); END"),
              QString());
    auto e = preparaEnvio({1});
    try {
        e->envio->transmitirLoteNFe(e->selecao);
        ADD_FAILURE() << "no error";
    } catch (const net::OwedCallPending& erro) {
        // True tells the caller that the manager did answer, so the message speaks of a batch
        // accepted but not recorded rather than of a lost reply.
        EXPECT_TRUE(erro.accepted());
        EXPECT_TRUE(erro.message().startsWith(QStringLiteral("Atenção! O lote de NFe foi aceito, mas o retorno não pôde ser "
                                                             "gravado.")))
            << erro.message().toStdString();
    }
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("P"));
    EXPECT_EQ(lotes.size(), 1);
}

// --- Nothing sent, nothing left in processing ------------------------------------------------

TEST_F(EnvioNFe, FalhaNoEnvio_RestoresThePreviousSituationOfEveryNote) {
    insereNota(1, QStringLiteral("D"));
    insereNota(2, QStringLiteral("R"));
    falhaEnvio = true;
    auto e = preparaEnvio({1, 2});
    EXPECT_THROW(e->envio->transmitirLoteNFe(e->selecao), EManagerEdoc);
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_EQ(coluna(2, QStringLiteral("SITUACAO")), QStringLiteral("R"));
    EXPECT_TRUE(filtros.isEmpty());
}

// The TX2 of note 2 fails while the batch is being put together. Note 1 has been handled by then,
// so the failure must undo its change as well; otherwise it would stay in P with no batch ever
// sent.
TEST_F(EnvioNFe, FalhaAoMontarOLote_RestoresTheNotesAlreadyMarked) {
    insereNota(1, QStringLiteral("D"));
    insereNota(2, QStringLiteral("D"));
    falhaTX2 = 2;
    auto e = preparaEnvio({1, 2});
    EXPECT_THROW(e->envio->transmitirLoteNFe(e->selecao), Exception);
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_EQ(coluna(2, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_TRUE(lotes.isEmpty());
}

TEST_F(EnvioNFe, CompraDeGado_EntryAndReturnNotesTogetherAreRefusedBeforeAnyChange) {
    insereNota(1, QStringLiteral("D"));
    insereNota(2, QStringLiteral("D"));
    // Inserted notes have type 1, so this gives the selection one note of each type. It has to
    // happen before preparaEnvio, which opens the selection with that column.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0 WHERE ID_NOTA_FISCAL = 1"));
    auto e = preparaEnvio({1, 2});
    // The refusal is tested with the cattle purchase page as the one visible page. It is shown as
    // an error dialog and the call returns normally, so the test checks the rows and the empty
    // lotes rather than an exception.
    for (ui::TabSheet* p : e->janela->PageControl1->pages()) p->setTabVisible(p == e->janela->TabSheetOrdemCompra);
    dialogs.expect(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de Devolução!"))
        .type(ui::mtError);
    e->envio->transmitirLoteNFe(e->selecao);
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_EQ(coluna(2, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_TRUE(lotes.isEmpty());
}

// --- Resolve ------------------------------------------------------------------------------------

TEST_F(EnvioNFe, Resolve_NoteInProcessingIsResolvedAndItsNewStateApplied) {
    insereNota(1, QStringLiteral("P"));
    resposta = linha(1, QStringLiteral("103"), QStringLiteral("Lote recebido"), QStringLiteral("RECEBIDA"));
    aoResolver = [this] {
        resposta = linha(1, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA"));
        return QStringLiteral("OK");
    };
    auto e = preparaEnvio({1});
    e->envio->resolverNFeFacade(e->selecao);
    EXPECT_EQ(resolvidas, QStringList{chaveNota(1)});
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    ASSERT_FALSE(filtros.isEmpty());
    EXPECT_EQ(filtros.first(), QStringLiteral("chave=") + chaveNota(1));
    EXPECT_TRUE(log(*e->janela).contains(QStringLiteral("NFe: 1001 : Autorizado o uso da NF-e")));
}

// The XML asked of the manager for a note it authorised: its error, or an
// empty answer, never takes the place of the copy stored (an authorised one
// from an earlier answer) nor leaves a mark where none was; the error is
// logged in red as the manager gave it.
TEST_F(EnvioNFe, Resolve_AnErrorForTheXmlKeepsTheStoredCopy) {
    // Accents, the XML declaration and the line breaks at both ends are there on purpose: the
    // stored copy must come back unchanged to the last character.
    const QString autorizada = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc versao=\"4.00\"><NFe><infNFe>Açougue São João</infNFe></NFe>"
        "<protNFe><infProt><nProt>135300000012345</nProt></infProt></protNFe></nfeProc>\r\n");
    const QString erro =
        service.exception(QStringLiteral("EspdManNFeHandleNotFoundException"), QStringLiteral("NF-e não encontrada"));
    const QString linhaErro = QStringLiteral(
        "NFe: 1001 : XML não gravado, o Manager eDoc respondeu: EspdManNFeHandleNotFoundException NF-e não encontrada");
    struct Caso {
        const char* nome;
        QString guardado;   // null: no copy stored
        QString resposta;   // what nfe/xml answers
        bool registra;      // the manager's error is logged
    };
    const Caso casos[] = {
        {"erro sobre a cópia autorizada", autorizada, erro, true},
        {"erro sem cópia guardada", QString(), erro, true},
        {"resposta vazia sobre a cópia autorizada", autorizada, QStringLiteral(""), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case needs note 1 again, with the same number in the expected log line, so the row
        // is deleted and inserted anew.
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"));
        insereNota(1, QStringLiteral("P"));
        // A null QString stands for no copy and becomes a database NULL. An empty QString is a
        // different value in Qt, and the isNull checks below rely on that difference.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :X WHERE ID_NOTA_FISCAL = 1"),
                params({{QStringLiteral("X"), c.guardado.isNull() ? QVariant() : QVariant(c.guardado)}}));
        resposta = linha(1, QStringLiteral("103"), QStringLiteral("Lote recebido"), QStringLiteral("RECEBIDA"));
        aoResolver = [this] {
            resposta = linha(1, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA"));
            return QStringLiteral("OK");
        };
        // This sets the optional even when the text is empty, so the third case really answers
        // with nothing instead of falling back to the default XML.
        respostaXml = c.resposta;
        auto e = preparaEnvio({1});
        e->envio->resolverNFeFacade(e->selecao);
        EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("A"));
        // Read directly and not through coluna, because coluna turns NULL into an empty text and
        // would hide a mark left where no copy was stored.
        const QVariant xml = db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"));
        EXPECT_EQ(xml.isNull(), c.guardado.isNull());
        EXPECT_EQ(xml.toString(), c.guardado);
        const qsizetype l = e->janela->RichProgresso->lines().indexOf(linhaErro);
        EXPECT_EQ(l >= 0, c.registra) << log(*e->janela).join(u'\n').toStdString();
        if (l >= 0) {
            EXPECT_EQ(e->janela->RichProgresso->lineColor(int(l)), QColor(Qt::red));
        }
        delete e->janela.data();
    }
}

// A refusal returns the note to typing in all three cases, but the discard depends on the cause.
// An expired certificate or a note the manager doesn't have leaves its side untouched; any other
// failure, here "Falha no servidor", discards the copy. The first and third cases have the same
// class, so the message must be examined too.
TEST_F(EnvioNFe, Resolve_RefusedByTheServiceSetsTypingAndDiscardsOnlyWhenTheManagerCanRedoIt) {
    struct Caso {
        const char* classe;
        const char* mensagem;
        bool descarta;
    };
    const Caso casos[] = {
        {"EspdManNFeException", "CERTIFICADO VENCIDO EM 01/01/2030", false},
        {"EspdManNFeHandleNotFoundException", "Nota nao encontrada", false},
        {"EspdManNFeException", "Falha no servidor", true},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        ++id;
        insereNota(id, QStringLiteral("P"));
        descartadas.clear();
        resposta = linha(id, QStringLiteral("103"), QStringLiteral("Lote recebido"), QStringLiteral("RECEBIDA"));
        // Captures the current case by reference, which holds because the resolve runs within the
        // same round of the loop.
        aoResolver = [&] { return service.exception(QString::fromLatin1(c.classe), QString::fromLatin1(c.mensagem)); };
        auto e = preparaEnvio({id});
        e->envio->resolverNFeFacade(e->selecao);
        EXPECT_EQ(coluna(id, QStringLiteral("SITUACAO")), QStringLiteral("D"));
        EXPECT_EQ(descartadas, c.descarta ? QStringList{chaveNota(id)} : QStringList{});
        const QStringList l = e->janela->RichProgresso->lines();
        const QString esperado = QString::fromLatin1(c.classe) + u' ' + QString::fromLatin1(c.mensagem);
        const qsizetype pos = l.indexOf(esperado);
        ASSERT_GE(pos, 0);
        EXPECT_EQ(e->janela->RichProgresso->lineColor(int(pos)), QColor(Qt::red));
        delete e->janela.data();
    }
}

// Without a key there is nothing to ask the manager about, so the note goes straight back to D,
// counts as resolved in the log, and no nfe/resolve call is made.
TEST_F(EnvioNFe, Resolve_NoteWithoutKeyGoesBackToTyping) {
    insereNota(1, QStringLiteral("P"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL"));
    auto e = preparaEnvio({1});
    e->envio->resolverNFeFacade(e->selecao);
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    EXPECT_TRUE(log(*e->janela).contains(QStringLiteral("NFe Resolvida!!")));
    EXPECT_TRUE(resolvidas.isEmpty());
}

// Unlike transmitirLoteNFe, which throws, enviarNFe handles the failure itself and writes the
// manager's error class and message to the log. The note is back in D when it returns.
TEST_F(EnvioNFe, EnviarNFe_LogsAFailureInRed) {
    insereNota(1, QStringLiteral("D"));
    falhaEnvio = true;
    auto e = preparaEnvio({1});
    e->envio->enviarNFe(e->selecao);
    EXPECT_TRUE(log(*e->janela).contains(QStringLiteral("EspdManException Servico indisponivel")));
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("D"));
}

// --- Checks before a send or a resolve ---------------------------------------------------------

TEST_F(EnvioNFe, ValidarSelecao_EachFailedCheckWarnsAndSeveralCanShowInOneRun) {
    const QString nenhuma = QStringLiteral("Atenção! Selecione uma nota para prosseguir! ");
    const QString maximo = QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
    const QString soDigitacao = QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão "
                                               "resolver caso tenha NFe em Processamento.");
    const QString soProcessamento = QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize "
                                                   "o botão enviar caso tenha NFe em Digitação.");
    const QString motivo = QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ");
    struct Caso {
        const char* nome;
        const char* operacao;
        QString situacoes;        // one note per letter
        bool contingencia;        // FS-DA without a reason
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"nothing chosen", "E", QString(), false, {nenhuma}},
        {"fifty in typing", "E", QString(50, u'D'), false, {}},
        {"fifty-one", "E", QString(51, u'D'), false, {maximo}},
        {"send with one in processing", "E", QStringLiteral("DP"), false, {soDigitacao}},
        {"resolve with one in typing", "R", QStringLiteral("PD"), false, {soProcessamento}},
        {"resolve has no limit", "R", QString(51, u'P'), false, {}},
        {"contingency without reason", "E", QStringLiteral("D"), true, {motivo}},
        {"resolve needs no reason", "R", QStringLiteral("P"), true, {}},
        {"nothing chosen, no reason", "E", QString(), true, {nenhuma, motivo}},
        {"processing and no reason", "E", QStringLiteral("DP"), true, {soDigitacao, motivo}},
    };
    auto e = preparaEnvio({});
    // Ids keep counting through the cases, so no note is inserted twice. They reach 160 at the
    // end, still within the three digits chaveNota reserves for them.
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<int> ids;
        for (QChar situacao : c.situacoes) {
            insereNota(++id, situacao);
            ids << id;
        }
        db::Query& selecao = selecaoDaJanela(*e->janela, ids);
        // One window serves all the cases, so the mode is set in both branches. Without the reset
        // to index 0, a case after a contingency one would inherit its missing reason.
        if (c.contingencia) modoContingencia(*e->janela, QString());
        else e->janela->comboModo->setCurrentIndex(0);
        for (const QString& m : c.mensagens) dialogs.expect(m).type(ui::mtWarning).buttons(ui::mbOK);
        // The check returns true exactly when no warning is due, so the empty message list doubles
        // as the expected result.
        EXPECT_EQ(e->envio->validarSelecaoEnvioNFe(selecao, QString::fromLatin1(c.operacao)), c.mensagens.isEmpty());
        // Verified in each round, so a warning that did not appear is reported under the case that
        // expected it.
        dialogs.verify();
    }
}

// The counterpart of the contingency cases above: the same mode with a reason in the list gives no
// dialog and lets the send go ahead.
TEST_F(EnvioNFe, ValidarSelecao_ContingencyWithAReasonPasses) {
    insereNota(1, QStringLiteral("D"));
    auto e = preparaEnvio({1});
    modoContingencia(*e->janela, QStringLiteral("Falha de comunicação com a SEFAZ"));
    EXPECT_TRUE(e->envio->validarSelecaoEnvioNFe(selecaoDaJanela(*e->janela, {1}), QStringLiteral("E")));
}

TEST_F(EnvioNFe, Envia_FiftyOneNotesAreRefusedBeforeAnyChange) {
    QList<int> ids;
    for (int id = 1; id <= 51; ++id) {
        insereNota(id, QStringLiteral("D"));
        ids << id;
    }
    auto e = preparaEnvio({});
    dialogs.expect(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s")).type(ui::mtWarning);
    e->envio->enviarNFe(selecaoDaJanela(*e->janela, ids));
    EXPECT_TRUE(lotes.isEmpty());
    // Counting the notes still in D with no transmitting user shows that the refusal came before
    // any of the 51 was marked, not that they were marked and then restored.
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE SITUACAO = 'D' "
                                      "AND USUARIO_TRANSMISSAO IS NULL")).toInt(),
              51);
}

// No call at all may reach the service, not even a query. This also means that setting up the
// connection in preparaEnvio makes none.
TEST_F(EnvioNFe, Resolve_NoteInTypingIsRefusedAndNothingIsAsked) {
    insereNota(1, QStringLiteral("D"));
    auto e = preparaEnvio({});
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar "
                                  "caso tenha NFe em Digitação."));
    e->envio->resolverNFeFacade(selecaoDaJanela(*e->janela, {1}));
    EXPECT_TRUE(service.calls().isEmpty());
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("D"));
}

// --- A note the manager reports cancelled ---------------------------------------------------------

TEST_F(EnvioNFe, RetornoCancelada_RecordsTheCancellationWithProtocolDateAndXml) {
    struct Caso {
        const char* nome;
        QString xml;        // the manager's reply to the cancellation XML query
        QString gravado;    // what the note keeps
    };
    const Caso casos[] = {
        {"xml read", QStringLiteral("XMLCANC: <procCancNFe><x/></procCancNFe>resto"), QStringLiteral("<procCancNFe><x/></procCancNFe>")},
        // The note is cancelled all the same; only the XML is missing.
        {"xml refused", service.exception(QStringLiteral("EspdManNFeException"), QStringLiteral("XML indisponivel")), QString()},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        insereNota(++id, QStringLiteral("P"));
        resposta = linhaCancelada(id, chaveNota(id));
        respostaXmlCancelamento = c.xml;
        consultasXmlCancelamento.clear();
        auto e = preparaEnvio({});
        e->envio->resolverNFeFacade(selecaoDaJanela(*e->janela, {id}));
        EXPECT_EQ(coluna(id, QStringLiteral("SITUACAO")), QStringLiteral("C"));
        EXPECT_EQ(coluna(id, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")), QStringLiteral("135300000000777"));
        EXPECT_EQ(db.value(QStringLiteral("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') FROM ZELTA_NFE.NOTA_FISCAL "
                                          "WHERE ID_NOTA_FISCAL = :ID"),
                           params({{QStringLiteral("ID"), id}}))
                      .toString(),
                  QStringLiteral("05/01/2030 10:20:30"));
        EXPECT_EQ(coluna(id, QStringLiteral("XML_CANCELAMENTO")), c.gravado);
        EXPECT_EQ(consultasXmlCancelamento, QStringList{QStringLiteral("chave=") + chaveNota(id)});
        // The database's cancellation ran with the default justification.
        EXPECT_EQ(coluna(id, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")), QStringLiteral("Erro na Digitação da Nota Fiscal"));
        EXPECT_FALSE(coluna(id, QStringLiteral("USUARIO_CANCELAMENTO")).isEmpty());
        // A cancelled note is a final state and not a rejection, so the manager's copy is kept.
        EXPECT_TRUE(descartadas.isEmpty());
        const QStringList l = e->janela->RichProgresso->lines();
        const qsizetype pos = l.indexOf(QStringLiteral("NFe: %1 : Cancelamento de NF-e homologado").arg(1000 + id));
        ASSERT_GE(pos, 0);
        EXPECT_EQ(e->janela->RichProgresso->lineColor(int(pos)), QColor(Qt::darkGreen));
        delete e->janela.data();
    }
}

// Both notes are cancelled through the same window, the one with its own justification first. Note
// 2 must get the default text; if the value read for note 1 were kept between calls, it would be
// stored on note 2 as well.
TEST_F(EnvioNFe, SetarSituacaoNFeCancelada_KeepsEachNotesOwnJustificationAcrossNotes) {
    insereNota(1, QStringLiteral("A"));
    insereNota(2, QStringLiteral("A"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CANCELAMENTO = 'Pedido cancelado pelo cliente' "
                           "WHERE ID_NOTA_FISCAL = 1"));
    auto e = preparaEnvio({});
    e->janela->setarSituacaoNFeCancelada(chaveNota(1), QStringLiteral("1"), QStringLiteral("05/01/2030 10:20:30"), 1);
    e->janela->setarSituacaoNFeCancelada(chaveNota(2), QStringLiteral("2"), QStringLiteral("05/01/2030 10:21:00"), 2);
    EXPECT_EQ(coluna(1, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")), QStringLiteral("Pedido cancelado pelo cliente"));
    EXPECT_EQ(coluna(2, QStringLiteral("JUSTIFICATIVA_CANCELAMENTO")), QStringLiteral("Erro na Digitação da Nota Fiscal"));
    EXPECT_EQ(coluna(2, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")), QStringLiteral("2"));
}

// Once a note is recorded cancelled its Supplier Pay billing is cancelled;
// that step's failure reaches the caller.
TEST_F(EnvioNFe, SetarSituacaoNFeCancelada_CancelsTheSupplierPayBillingAfterwards) {
    insereNota(1, QStringLiteral("A"));
    insereNota(2, QStringLiteral("A"));
    auto e = preparaEnvio({});
    QList<double> pedidas;
    QString situacaoNaHora;
    // The hook reads the note's situation while it runs. That is how the test proves the order:
    // finding C means the cancellation was recorded before the billing was touched.
    e->janela->passosEnvioNFe.supplierPayCancelarNota = [&](TF_eDoc&, double id) {
        pedidas << id;
        situacaoNaHora = coluna(int(id), QStringLiteral("SITUACAO"));
        if (id == 2) throw Exception(QStringLiteral("Supplier Pay indisponível"));
    };
    e->janela->setarSituacaoNFeCancelada(chaveNota(1), QStringLiteral("1"), QStringLiteral("05/01/2030 10:20:30"), 1);
    EXPECT_EQ(pedidas, QList<double>{1});
    EXPECT_EQ(situacaoNaHora, QStringLiteral("C")) << "asked once the cancellation is recorded";
    // The failure for note 2 must come out of the call and not be swallowed. The id is recorded
    // before the throw, so pedidas still lists both notes.
    EXPECT_THROW(e->janela->setarSituacaoNFeCancelada(chaveNota(2), QStringLiteral("2"), QStringLiteral("05/01/2030 10:21:00"), 2),
                 Exception);
    EXPECT_EQ(pedidas, (QList<double>{1, 2}));
}

TEST_F(EnvioNFe, SetarSituacaoNFeCancelada_ARefusedDatabaseCancellationChangesNothing) {
    insereNota(1, QStringLiteral("A"));
    Routine recusa;
    // Registered under the name the cancellation calls, so this body answers instead of the usual
    // routine. It must list the seven parameters of that call; their types are left as Unknown
    // because the body reads none of them.
    recusa.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE");
    recusa.kind = Routine::Procedure;
    for (const char* nome : {"P_ID", "P_REIMPRIME", "P_JUSTIFICATIVA", "P_DATA", "P_MOTIVO", "P_RECEPCAO", "P_PEDIDO"})
        recusa.params.append({QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(SqlType::Unknown)});
    recusa.body = [](RoutineCall&) -> QVariant {
        // A typical Oracle error text: an application code in front and a stack line behind. The
        // clerk should see just the sentence between them, which the check below compares in full.
        throw db::DatabaseError(QStringLiteral("ORA-20001: Nota com titulo baixado. ORA-06512: at line 3"), 20001);
    };
    db.routines().add(recusa);
    auto e = preparaEnvio({});
    try {
        e->janela->setarSituacaoNFeCancelada(chaveNota(1), QStringLiteral("1"), QStringLiteral("05/01/2030 10:20:30"), 1);
        ADD_FAILURE() << "no error";
    } catch (const Exception& erro) {
        // The server's message reaches the clerk without its codes.
        EXPECT_EQ(erro.message(), QStringLiteral("Nota com titulo baixado."));
    }
    // The database refused before anything was stored, so neither the situation nor the
    // cancellation protocol may have changed.
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_TRUE(coluna(1, QStringLiteral("NUMERO_PROTOCOLO_CANCELAMENTO")).isEmpty());
}

// --- The steps other features run around a send ----------------------------------------------------

class EnvioNFePassos : public EnvioNFe {
protected:
    // Installs every step, each recording its name when it runs.
    void instala(TF_eDoc& j) {
        // Returns a function that appends the given name. The name is held as a pointer, which is
        // fine for the string literals passed here because they live as long as the program.
        auto registra = [this](const char* nome) {
            return [this, nome](TF_eDoc&) { passos << QString::fromLatin1(nome); };
        };
        TPassosEnvioNFe& p = j.passosEnvioNFe;
        p.supplierPayValidarPreAutorizacoes = registra("validarPreAutorizacoes");
        p.verificarVendasCartao = registra("verificarVendasCartao");
        p.supplierPayEnviarFaturamento = registra("enviarFaturamento");
        p.supplierPaySolicitarBoletos = registra("solicitarBoletos");
        p.capturarVendasCartao = registra("capturarVendasCartao");
        // Also records how many notes the selection holds, so "boletos:1" proves that the step got
        // the one note sent.
        p.gerenciarBoletosDocumentos = [this](TF_eDoc&, db::Query& selecao) {
            passos << QStringLiteral("boletos:%1").arg(selecao.recordCount());
        };
        p.supplierPayCancelarNota = [this](TF_eDoc&, double id) { passos << QStringLiteral("cancelarNota:%1").arg(id); };
        p.enviarXMLViagemMonitoramento = registra("monitoramento");
        p.enviarXMLSafeTrace = registra("safeTrace");
        p.integrarMonitoramentoViagem = registra("integrarMonitoramento");
        j.utilizaSistemaMonitoramento = true;
        j.utilizaIntegracaoSafeTrace = true;
    }

    // Replaces the company's sales parameters with a row that has monitoring turned on and the
    // given layout. The old row is deleted first, so a loop can change the layout for each case.
    void layoutMonitoramento(const QString& layout) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, "
                               "LAYOUT_INTEGRACAO_MONITORAMENTO) VALUES (1, 1, :L)"),
                params({{QStringLiteral("L"), layout}}));
    }

    QStringList passos;
};

// The page and the layout decide which steps run. The load page adds the Supplier Pay and card
// steps, two before the batch and three after it; the note page has neither. Layouts T and A end
// with integrarMonitoramento, layout R doesn't. A send never asks Supplier Pay to cancel a note,
// so cancelarNota is absent from all three lists.
TEST_F(EnvioNFePassos, Envia_RunsTheStepsAroundTheBatchInOrder) {
    struct Caso {
        const char* nome;
        bool romaneio;
        const char* layout;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"load page, layout T", true, "T",
         {"validarPreAutorizacoes", "verificarVendasCartao", "lote", "enviarFaturamento", "solicitarBoletos",
          "capturarVendasCartao", "boletos:1", "monitoramento", "safeTrace", "integrarMonitoramento"}},
        {"note page, layout A", false, "A", {"lote", "boletos:1", "monitoramento", "safeTrace", "integrarMonitoramento"}},
        {"note page, layout R", false, "R", {"lote", "boletos:1", "monitoramento", "safeTrace"}},
    };
    // The batch marks its own place in the list when it reaches the service, so the expected order
    // shows which steps come before it and which after.
    aoEnviar = [this] { passos << QStringLiteral("lote"); };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        passos.clear();
        insereNota(++id, QStringLiteral("D"));
        layoutMonitoramento(QString::fromLatin1(c.layout));
        resposta = linha(id, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("AUTORIZADA"));
        auto e = preparaEnvio({});
        instala(*e->janela);
        somente(*e->janela, c.romaneio ? e->janela->TabSheetRomaneio : e->janela->TabSheetNFe);
        e->envio->enviarNFe(selecaoDaJanela(*e->janela, {id}));
        EXPECT_EQ(passos, c.esperado);
        EXPECT_EQ(coluna(id, QStringLiteral("SITUACAO")), QStringLiteral("A"));
        delete e->janela.data();
    }
}

TEST_F(EnvioNFePassos, Envia_AFailedStepBeforeTheBatchSendsNothingAndIsLoggedRed) {
    insereNota(1, QStringLiteral("D"));
    auto e = preparaEnvio({});
    instala(*e->janela);
    somente(*e->janela, e->janela->TabSheetRomaneio);
    // Set after instala, which would otherwise put the recording version back. It is the second
    // step, so passos holds just the first: the failure stops the batch and whatever follows it.
    e->janela->passosEnvioNFe.verificarVendasCartao = [](TF_eDoc&) {
        throw Exception(QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 7 expirou!"));
    };
    e->envio->enviarNFe(selecaoDaJanela(*e->janela, {1}));
    EXPECT_EQ(passos, QStringList{QStringLiteral("validarPreAutorizacoes")});
    EXPECT_TRUE(lotes.isEmpty());
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("D"));
    const QStringList l = e->janela->RichProgresso->lines();
    const qsizetype pos = l.indexOf(QStringLiteral("A Pré Autorização do Cartão de Crédito do Pedido 7 expirou!"));
    ASSERT_GE(pos, 0);
    EXPECT_EQ(e->janela->RichProgresso->lineColor(int(pos)), QColor(Qt::red));
}

TEST_F(EnvioNFePassos, Resolve_RunsTheStepsAfterTheNotesAndCancelsEachNoteAtSupplierPay) {
    insereNota(1, QStringLiteral("P"));
    insereNota(2, QStringLiteral("P"));
    // Without keys both notes return to typing with no help from the service, so the test needs no
    // reply and can look at the steps alone.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL"));
    auto e = preparaEnvio({});
    instala(*e->janela);
    somente(*e->janela, e->janela->TabSheetRomaneio);
    e->envio->resolverNFeFacade(selecaoDaJanela(*e->janela, {1, 2}));
    // The load page's three steps after a batch run here too, once for the whole selection, and
    // then cancelarNota runs for each note. The steps that come before a batch, the boletos and
    // the monitoring are not part of a resolve.
    EXPECT_EQ(passos, (QStringList{QStringLiteral("enviarFaturamento"), QStringLiteral("solicitarBoletos"),
                                   QStringLiteral("capturarVendasCartao"), QStringLiteral("cancelarNota:1"),
                                   QStringLiteral("cancelarNota:2")}));
    EXPECT_EQ(coluna(1, QStringLiteral("SITUACAO")), QStringLiteral("D"));
}

// --- From the window ---------------------------------------------------------------------------

// Two complete notes of a load (the TX2 records' own notes), sent from the
// load page of the window.
class EnvioNFeJanela : public EnvioNFe {
protected:
    void SetUp() override {
        EnvioNFe::SetUp();
        QFile semente(QStringLiteral(EDOC_GOLDEN_DIR "/notas_tx2.sql"));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so a missing
        // script is reported here and not as a confusing error later.
        ASSERT_TRUE(semente.open(QIODevice::ReadOnly));
        // The base set-up has already stored parameters for company 1. They are removed because
        // the script brings its own, and the update further down then points those to the test
        // service.
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.PARAMETROS"));
        db.engine().runScript(QString::fromUtf8(semente.readAll()), QString(), QStringLiteral("notas_tx2.sql"));
        // Fixed after the script is loaded, so times taken from the database clock don't depend on
        // when the tests run.
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'M', EDOC_HOST = '127.0.0.1', EDOC_PORTA = :porta, "
                               "EDOC_GRUPO = 'Frigo', EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|' "
                               "WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("porta"), service.port()}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA = 1"));
        service.on(QStringLiteral("*"), QStringLiteral("modo"),
                   [](const FakeManagerService::Call&) { return QStringLiteral("20/03/2030 00:00:00"); });
        service.on(QStringLiteral("*"), QStringLiteral("status"), [](const FakeManagerService::Call&) {
            return QStringLiteral("[Status]\r\nAMBIENTE=Produção|\r\nMODOATUAL=Normal|");
        });
        // Ties both notes to load 7. The load list finds them through these rows together with the
        // selection under key 14 below, and the first test checks that it shows exactly two.
        for (int id : {1001, 1003}) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (:ID, 1, :ID, :ID, 7)"),
                    params({{QStringLiteral("ID"), id}}));
        }
        InsereClausulaIn(14, 7);
    }

    QString chaveDe(int id) { return coluna(id, QStringLiteral("CHAVE_ACESSO")); }
    QString numeroDe(int id) { return coluna(id, QStringLiteral("NUMERO_DOCUMENTO")); }
    // The manager's reply authorising note 1001 alone.
    QString autoriza1001() {
        // The same twelve fields as linha, but with the key and document number read from the
        // stored note. It must be called after SetUp, when the script's notes exist.
        return QStringList{QStringLiteral("135260000001001"), chaveDe(1001), QStringLiteral("100"),
                           QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("Autorizada"), QStringLiteral("S"),
                           QString(), QString(), QStringLiteral("17/12/2026 18:01:00"), numeroDe(1001), QStringLiteral("1"),
                           QString()}
            .join(u'|');
    }

    // Opening the window blocks in a modal loop. The action registered here for the form's name
    // runs inside that loop and has to close the dialog, or the opening call would not return.
    TestModalRunner runner;
};

// A batch of two complete notes is larger than 8 KB: the fake reads any body size.
TEST_F(EnvioNFeJanela, Envia_TwoTickedNotesAreAuthorisedAndLoggedGreen) {
    QStringList linhas;
    for (int id : {1001, 1003})
        linhas << QStringList{QStringLiteral("13526000000%1").arg(id), chaveDe(id), QStringLiteral("100"),
                              QStringLiteral("Autorizado o uso da NF-e"), QStringLiteral("Autorizada"), QStringLiteral("S"),
                              QString(), QString(), QStringLiteral("17/12/2026 18:01:00"), numeroDe(id), QStringLiteral("1"),
                              QString(), QStringLiteral("XMLDEST: <nfeProc>%1</nfeProc>").arg(id)}
                      .join(u'|');
    resposta = linhas.join(u'\n');

    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    QList<std::pair<QString, QColor>> linhasLog;
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        // Registered before the window opens, and run once it is on screen. The two rows are
        // checked first, since ticking everything in an incomplete list would make the later
        // checks misleading.
        ASSERT_EQ(j->Q_Romaneio.rowCount(), 2);
        ASSERT_TRUE(test::click(*j, QStringLiteral("B_SelecionarTodos")));
        ASSERT_TRUE(test::click(*j, QStringLiteral("B_Envia")));
        const QStringList l = j->RichProgresso->lines();
        // The lines and their colours are copied while the window is open, so the checks after it
        // closes work on plain values and not on its widgets.
        for (int i = 0; i < l.size(); ++i) linhasLog.append({l[i], j->RichProgresso->lineColor(i)});
        d.close();
    });
    j->gerenciarRomaneio();

    EXPECT_EQ(coluna(1001, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_EQ(coluna(1003, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_EQ(coluna(1001, QStringLiteral("ARQUIVO_NFE")), QStringLiteral("<nfeProc>1001</nfeProc>"));
    EXPECT_EQ(coluna(1003, QStringLiteral("NUMERO_PROTOCOLO")), QStringLiteral("135260000001003"));
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_TRUE(lotes[0].contains(chaveDe(1001)));
    EXPECT_TRUE(lotes[0].contains(chaveDe(1003)));
    QStringList texto;
    for (const auto& [l, c] : linhasLog)
        if (c == QColor(Qt::darkGreen)) texto << l;
    EXPECT_TRUE(texto.contains(QStringLiteral("NFe: %1 : Autorizado o uso da NF-e").arg(numeroDe(1001))));
    EXPECT_TRUE(texto.contains(QStringLiteral("NFe: %1 : Autorizado o uso da NF-e").arg(numeroDe(1003))));
}

// After the send the list shows the notes' new situations, the sent note
// ticked again and the note the clerk left out still unticked.
TEST_F(EnvioNFeJanela, Envia_TicksTheSentNoteAgainAndKeepsTheClerksOtherTicks) {
    resposta = autoriza1001();
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        // The cursor must be on note 1003 before the edit, as the change applies to the current
        // row. Note 1001 keeps the tick it opened with, so it is the one that gets sent.
        ASSERT_TRUE(j->Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 1003));
        j->Q_Romaneio.edit();
        j->Q_Romaneio.fieldByName("SEL").setValue(0);
        j->Q_Romaneio.post();
        ASSERT_TRUE(test::click(*j, QStringLiteral("B_Envia")));
        // Looks a value up by note id, so the checks don't depend on which row the cursor is on
        // after the list is loaded again.
        auto valor = [&](int id, const char* campo) {
            return j->Q_Romaneio.lookup(QStringLiteral("ID_NOTA_FISCAL"), id, QString::fromLatin1(campo));
        };
        EXPECT_EQ(valor(1001, "SITUACAO").toString(), QStringLiteral("A"));
        // An authorised note opens unticked: it is ticked because it was sent.
        EXPECT_EQ(valor(1001, "SEL").toInt(), 1);
        EXPECT_EQ(valor(1003, "SITUACAO").toString(), QStringLiteral("D"));
        EXPECT_EQ(valor(1003, "SEL").toInt(), 0);
        d.close();
    });
    j->gerenciarRomaneio();
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_FALSE(lotes[0].contains(chaveDe(1003)));
    // The note left out must be unchanged in the database too, not just unticked in the list.
    EXPECT_EQ(coluna(1003, QStringLiteral("SITUACAO")), QStringLiteral("D"));
}

// The clerk ticks the other note and clicks on it while the batch is sent
// (every repaint of the log): the pages take no click meanwhile, and even a
// tick that reaches the list changes nothing sent: the batch and what is
// stored are the notes ticked at the click.
TEST_F(EnvioNFeJanela, Envia_ATickDuringTheSendChangesNeitherTheBatchNorWhatIsStored) {
    resposta = autoriza1001();
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    int cliques = 0;
    bool paginasAbertas = false;
    QTimer clerk;
    // An interval of 0 fires whenever the event loop has nothing else waiting, so the handler gets
    // in each time the send lets events through, for example to repaint the log.
    clerk.setInterval(0);
    QObject::connect(&clerk, &QTimer::timeout, j, [&] {
        // Acts only while an action is running; before and after it the ticks must stay as the
        // test set them.
        if (!j->acaoEmAndamento()) return;
        ++cliques;
        // Remembers if the pages were enabled at any of the ticks. Keeping just the last value
        // could miss a moment in the middle of the send.
        paginasAbertas = paginasAbertas || j->PageControl1->isEnabled();
        if (!j->Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 1003)) return;
        // Once the note is ticked there is nothing more to change, so later runs of the timer just
        // move the cursor to it.
        if (j->Q_Romaneio.fieldByName("SEL").asInteger() == 1) return;
        j->Q_Romaneio.edit();
        j->Q_Romaneio.fieldByName("SEL").setValue(1);
        j->Q_Romaneio.post();
    });
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        ASSERT_TRUE(j->Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 1003));
        j->Q_Romaneio.edit();
        j->Q_Romaneio.fieldByName("SEL").setValue(0);
        j->Q_Romaneio.post();
        // Puts the cursor back on the note to be sent, because unticking 1003 had moved it there.
        // The timer starts after that, so its own moves fall within the send.
        ASSERT_TRUE(j->Q_Romaneio.locate(QStringLiteral("ID_NOTA_FISCAL"), 1001));
        clerk.start();
        ASSERT_TRUE(test::click(*j, QStringLiteral("B_Envia")));
        clerk.stop();
        EXPECT_TRUE(j->PageControl1->isEnabled()) << "the pages take clicks again after the send";
        d.close();
    });
    j->gerenciarRomaneio();
    // Without this the test could pass with the timer never having run during the send, which
    // would prove nothing about the clicks.
    EXPECT_GT(cliques, 0) << "the clicks arrived while the batch was sent";
    EXPECT_FALSE(paginasAbertas) << "the pages take no click while an action runs";
    ASSERT_EQ(lotes.size(), 1);
    EXPECT_TRUE(lotes[0].contains(chaveDe(1001)));
    EXPECT_FALSE(lotes[0].contains(chaveDe(1003)));
    EXPECT_EQ(coluna(1001, QStringLiteral("SITUACAO")), QStringLiteral("A"));
    EXPECT_EQ(coluna(1003, QStringLiteral("SITUACAO")), QStringLiteral("D"));
}

// Resolving a note the clerk had cancelled at the tax authority: the page
// shows it cancelled with its cancellation protocol.
TEST_F(EnvioNFeJanela, Resolve_NoteCancelledAtTheManagerShowsTheCancellationGroup) {
    // A resolve accepts only notes in processing, so the note is put in P before the window opens
    // and reads it.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 1001"));
    resposta = linhaCancelada(1, chaveDe(1001));
    respostaXmlCancelamento = QStringLiteral("XMLCANC: <procCancNFe/></procCancNFe>");
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        // isVisibleTo tells whether the group would show if the window did, so the check is about
        // the group's own state. It is hidden before the resolve, which shows that the resolve is
        // what reveals it.
        EXPECT_FALSE(j->GroupBoxCancelamento->isVisibleTo(j));
        ASSERT_TRUE(test::click(*j, QStringLiteral("B_Resolve")));
        EXPECT_TRUE(j->GroupBoxCancelamento->isVisibleTo(j));
        // The label joins the cancellation protocol and the cancellation date, which are the
        // twelfth and eighth fields of the reply row.
        EXPECT_EQ(j->lblCancelamentoProtocolo->text(), QStringLiteral("135300000000777 - 05/01/2030 10:20:30"));
        EXPECT_EQ(j->camposNFe.at(QStringLiteral("SITUACAO_NOTA"))->text(), QStringLiteral("Cancelada"));
        d.close();
    });
    TNFe nfe;
    // Returns once the action above closes the window, and leaves the note's final state in nfe,
    // so the caller too learns that it is now cancelled.
    j->gerenciarNFe(1001, nfe);
    EXPECT_EQ(nfe.situacao, QStringLiteral("C"));
}

} // namespace
} // namespace zelta::test
