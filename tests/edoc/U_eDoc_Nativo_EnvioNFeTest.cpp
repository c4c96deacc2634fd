// The NF-e road of the local-component manager with a scripted NF-e
// component: batch, receipt polling, reply conversion, state updates, the
// EPEC re-send and "Resolve".
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "edoc/U_eDocTX2.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "platform/db/Query.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/SefazNFeDouble.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "edoc/U_eDoc_Inutilizacao.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zelta::test {
namespace {

// Keys of company 1 (MT), model 55, series 1; `forma` is the emission-form digit.
QString chave(int numero, char forma = '1') {
    // The number is padded to nine digits, followed by the form digit, a fixed block and the
    // number modulo 10. So chave(7, '4') ends in 000000007, 4, 9051734, 7. The last digit is not a
    // computed check digit, so these keys suit the scripted component, which compares them as
    // plain text.
    QString k = QStringLiteral("5126121122233300018155001%1%2%3").arg(numero, 9, 10, QChar(u'0')).arg(QChar(forma)).arg(QStringLiteral("9051734"));
    return k + QString::number(numero % 10);
}

// The parameters do not follow the order of the placeholders: the protocol fills %2, while status
// and reason fill %3 and %4. The single arg call with four strings replaces them in one pass, so a
// percent sign inside a value is not expanded again. Without a protocol the nProt element stays
// but is empty, as the denied and rejected notes of these tests have it.
QString protNFe(const QString& chaveNota, const QString& cStat, const QString& motivo, const QString& protocolo = QString()) {
    return QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>MT</verAplic><chNFe>%1</chNFe>"
                          "<dhRecbto>2026-12-17T10:00:05-04:00</dhRecbto><nProt>%2</nProt><digVal>x</digVal>"
                          "<cStat>%3</cStat><xMotivo>%4</xMotivo></infProt></protNFe>")
        .arg(chaveNota, protocolo, cStat, motivo);
}

// The status and reason here belong to the batch; the notes' own results travel in prots, which is
// zero or more protNFe fragments joined together. A reply of 104 can therefore carry a 100 for one
// note and a 539 for another.
QString retornoRecibo(const QString& cStat, const QString& motivo, const QString& prots = QString()) {
    return QStringLiteral("<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                          "<verAplic>MT</verAplic><nRec>511000012345678</nRec><cStat>%1</cStat><xMotivo>%2</xMotivo>"
                          "<cUF>51</cUF><dhRecbto>2026-12-17T10:00:05-04:00</dhRecbto>%3</retConsReciNFe>")
        .arg(cStat, motivo, prots);
}

// The defaults describe an accepted batch: 103 with a receipt number. A test scripts a refusal by
// passing another status and an empty receipt.
QString retornoEnvio(const QString& cStat = QStringLiteral("103"), const QString& recibo = QStringLiteral("511000012345678")) {
    // An empty receipt drops the whole infRec group instead of leaving an empty nRec, so the reply
    // has nothing to poll with.
    const QString infRec = recibo.isEmpty() ? QString()
                                            : QStringLiteral("<infRec><nRec>%1</nRec><tMed>1</tMed></infRec>").arg(recibo);
    return QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                          "<verAplic>MT</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>51</cUF>"
                          "<dhRecbto>2026-12-17T10:00:00-04:00</dhRecbto>%3</retEnviNFe>")
        .arg(cStat, cStat == u"103" ? QStringLiteral("Lote recebido com sucesso") : QStringLiteral("Rejeicao: lote"), infRec);
}

// An NF-e component whose replies the test scripts; it records every call.
class ComponenteRoteiro : public TspdNFe {
public:
    // Each entry is the step's name, a space and its main argument, for example "Enviar 1" or
    // "Recibo 511000012345678"; signing records the bare name. Entries stay in call order, so a
    // test can check both the sequence and the count.
    QStringList chamadas;
    QStringList lotes;          // texts handed to the conversion
    // Consumed from the front while more than one is left, so the last reply answers any further
    // send. With one entry, every send gets the same answer.
    QStringList envios = {retornoEnvio()};
    QStringList recibos;        // replies of ConsultarRecibo, in order; the last repeats
    // A key that is not in the table gets a null string as its reply, not an error.
    QHash<QString, QString> situacoes;   // ConsultarNF reply by key
    std::function<void()> falhaEm;       // thrown from the step named in `etapaFalha`
    // Empty means that no step fails, since the steps below pass their own non-empty names to
    // falha. It stays set until a test clears it.
    QString etapaFalha;
    bool semConexao = false;             // the step's failure is a connection nobody answered

    // The call and the batch text are recorded before the scripted failure is thrown, so a failed
    // conversion still shows in chamadas and lotes. The returned XML is a fixed stub: tests look
    // at the text that went in, not at the XML that comes out.
    QString ConverterLoteParaXml(const QString& lote, TTipoLote, const QString& layout) override {
        chamadas << QStringLiteral("Converter ") + layout;
        lotes << lote;
        falha(QStringLiteral("Converter"));
        return QStringLiteral("<lote/>");
    }
    // Returns the XML unchanged, with no signature added. Real signatures are checked further
    // down, with the authority's double.
    QString AssinarNota(const QString& xml) override {
        chamadas << QStringLiteral("Assinar");
        falha(QStringLiteral("Assinar"));
        return xml;
    }
    // The first argument is the batch number, and it ends up in the recorded entry. Recording
    // comes before the failure, so a send whose reply is lost still counts as one send; the check
    // that nothing is sent twice depends on that.
    QString EnviarNF(const QString& lote, const QString&) override {
        chamadas << QStringLiteral("Enviar ") + lote;
        falha(QStringLiteral("Enviar"));
        return envios.size() > 1 ? envios.takeFirst() : envios.value(0);
    }
    // The reply is taken from the list before it is examined, so a scripted "falha" uses up its
    // place and the next query gets the next entry. This failure is separate from etapaFalha and
    // has one fixed message.
    QString ConsultarRecibo(const QString& recibo) override {
        chamadas << QStringLiteral("Recibo ") + recibo;
        const QString r = recibos.size() > 1 ? recibos.takeFirst() : recibos.value(0);
        if (r == u"falha") throw Exception(QStringLiteral("Tempo esgotado"));
        return r;
    }
    QString ConsultarNF(const QString& chaveNota) override {
        chamadas << QStringLiteral("Consultar ") + chaveNota;
        return situacoes.value(chaveNota);
    }
    // Counts by prefix, so a short prefix also counts longer entries: "Converter pl_009" matches
    // "Converter pl_009n" as well. The comparison adds 1 for true and 0 for false.
    int quantas(const QString& prefixo) const {
        int n = 0;
        for (const QString& c : chamadas) n += c.startsWith(prefixo);
        return n;
    }

private:
    // Two kinds of failure are told apart. With semConexao the step throws a NetError marked
    // ConnectionRefused, which means that nobody received the request; otherwise it throws a plain
    // Exception, which leaves open whether the request arrived. Both messages carry "Falha em "
    // and the step, so a test can find the cause in whatever reaches it.
    void falha(const QString& etapa) {
        if (etapa != etapaFalha) return;
        if (semConexao)
            throw net::NetError(QStringLiteral("127.0.0.1"), QStringLiteral("POST"), QStringLiteral("Falha em ") + etapa,
                                net::NetFailure::ConnectionRefused);
        throw Exception(QStringLiteral("Falha em ") + etapa);
    }
};

// Drives the sending road directly, without opening the window as a dialog. The window supplies
// the mode, the selection query and the progress log, the scripted component stands in for the
// authority, and results are read back from the database. A case that loops over a table has to
// reset the rows, the recorded calls and the log lines it compares.
class EnvioNFeNativo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        insereParametros(1, {{QStringLiteral("MENSAGEIRO"), QStringLiteral("N")}});
        janela = std::make_unique<TF_eDoc_Nativo>(nullptr, pasta.path(), pasta.path());
        // The modes are replaced by a fixed list because the tests choose them by index: 0 is
        // Normal, 1 is SVC-AN and 2 is EPEC. Changing this order changes what those tests
        // exercise.
        janela->comboModo->clear();
        janela->comboModo->addItems({QStringLiteral("Normal"), QStringLiteral("SVC-AN"), QStringLiteral("EPEC")});
        janela->comboModo->setCurrentIndex(0);
        // Replaces the pause between receipt queries with a recorder, so the tests do not sleep
        // and can compare the exact milliseconds requested.
        janela->esperaConsulta = [this](int ms) { esperas << ms; };
        // Points the component at the temporary folder. Tests that need an nfeProc put it there
        // themselves, at the path given by ArquivoXmlDestinatario, because the scripted component
        // writes no files.
        nfe.DiretorioXmlDestinatario = pasta.path() + u'/';
    }

    void insereNota(int id, const QString& situacao, const QString& chaveNota, const QString& recibo = QString(),
                    int tipo = 1) {
        // The row's number is 12000 plus the id, while the key made by chave carries the small
        // number. Note 8 is thus 12008 in the row and 000000008 in its key, which shows where a
        // number in a log line or a return comes from. The emission form is 1 in the row whatever
        // the key says, and an empty key or receipt is stored as NULL.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                               "SERIE, TIPO_DOCUMENTO, FORMA_EMISSAO, CHAVE_ACESSO, NUMERO_RECIBO) "
                               "VALUES (:ID, 1, :S, :N, 1, :T, 1, :K, :R)"),
                params({{QStringLiteral("ID"), id},
                        {QStringLiteral("S"), situacao},
                        {QStringLiteral("N"), 12000 + id},
                        {QStringLiteral("T"), tipo},
                        {QStringLiteral("K"), chaveNota.isEmpty() ? QVariant() : QVariant(chaveNota)},
                        {QStringLiteral("R"), recibo.isEmpty() ? QVariant() : QVariant(recibo)}}));
    }

    // The road with the scripted component and a TX2 of the note's key only.
    std::unique_ptr<TEnvioNFeNativo> road() {
        // The road works on the fixture's window and component by reference, so a new road on each
        // call still shares the log, the selection and the recorded calls.
        auto envio = std::make_unique<TEnvioNFeNativo>(*janela, nfe);
        // Replaces the full record generation with three lines, so a note needs no items,
        // recipient or taxes in the database. The key is read from the row, which keeps the batch
        // text and the scripted protocols on the same key.
        envio->gerarTX2 = [](TNFe& registro) {
            registro.chave_acesso = db::Query::scalar(QStringLiteral("SELECT CHAVE_ACESSO FROM ZELTA_NFE.NOTA_FISCAL "
                                                                     "WHERE ID_NOTA_FISCAL = :id"),
                                                      {{QStringLiteral("id"), registro.id_nota}})
                                        .toString();
            registro.NFe = {tx2::Incluir, QStringLiteral("ID_A03=NFe") + registro.chave_acesso, tx2::Salvar};
        };
        return envio;
    }

    // Selection list 1 is emptied and refilled, then the window's query is closed and reopened so
    // that it reads the new list. The returned reference is the window's own query: a second call
    // changes what an earlier result shows.
    db::Query& seleciona(std::initializer_list<int> ids) {
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
        janela->Q_NFeSelecionada.close();
        janela->Q_NFeSelecionada.open();
        return janela->Q_NFeSelecionada;
    }

    QString situacao(int id) {
        return db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"),
                                 {{QStringLiteral("id"), id}})
            .toString();
    }
    // The name is pasted into the SQL text, not bound, so it may also be an expression such as the
    // TO_CHAR call used for the authorisation date. Pass constant text from the tests only.
    QVariant coluna(int id, const QString& nome) {
        return db::Query::scalar(QStringLiteral("SELECT %1 FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id").arg(nome),
                                 {{QStringLiteral("id"), id}});
    }
    QStringList log() const { return janela->RichProgresso->lines(); }
    // Matches part of a line, so a caller may leave out prefixes such as the note number.
    bool logTem(const QString& texto) const {
        for (const QString& l : log())
            if (l.contains(texto)) return true;
        return false;
    }

    // Declared before the window, so it is destroyed after it and the folder outlives the window
    // that was given its path.
    QTemporaryDir pasta;
    std::unique_ptr<TF_eDoc_Nativo> janela;
    ComponenteRoteiro nfe;
    QList<int> esperas;
};

// --- Receipt polling ----------------------------------------------------------------------------

TEST_F(EnvioNFeNativo, ReceiptIsPolledFiveSecondsAfterTheSendThenAtMostTheConfiguredTimes) {
    // The same key serves all four cases, each with a new row id. The configured number counts
    // retries after the first query, so 2 allows up to three queries. The waits show the same
    // thing: 5000 before the first query, then the configured 700 before each further one.
    const QString k = chave(1);
    const QString autorizada = retornoRecibo(QStringLiteral("104"), QStringLiteral("Lote processado"),
                                             protNFe(k, QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                                                     QStringLiteral("151260000012345")));
    // As the single entry of a case this reply repeats for each query, so in the first two cases
    // polling can end only by running out of attempts.
    const QString emProcessamento = retornoRecibo(QStringLiteral("105"), QStringLiteral("Lote em processamento"));
    const struct {
        const char* caso;
        int tentativas;
        QStringList recibos;
        int consultas;
        QList<int> esperas;
        const char* situacao;
    } casos[] = {
        {"no retries: asked once", 0, {emProcessamento}, 1, {5000}, "P"},
        {"two retries, 105 three times", 2, {emProcessamento}, 3, {5000, 700, 700}, "P"},
        {"a failed query is one more attempt", 2, {QStringLiteral("falha"), autorizada}, 2, {5000, 700}, "A"},
        {"104 at once stops the polling", 2, {autorizada}, 1, {5000}, "A"},
    };
    int id = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The previous case's row has the same key, so it is removed to leave one note for the
        // protocol to match.
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL"));
        insereNota(id, QStringLiteral("D"), k);
        janela->FNumeroTentativas = c.tentativas;
        // Differs from the fixed first wait of 5000, so the recorded list tells the two kinds of
        // wait apart.
        janela->FIntervaloConsultaSefaz = 700;
        nfe.chamadas.clear();
        nfe.recibos = c.recibos;
        esperas.clear();
        janela->RichProgresso->clear();
        road()->enviarLoteNFe(seleciona({id}));
        EXPECT_EQ(nfe.quantas(QStringLiteral("Recibo 511000012345678")), c.consultas);
        EXPECT_EQ(esperas, c.esperas);
        EXPECT_EQ(situacao(id), QString::fromLatin1(c.situacao));
        // The receipt must be stored in both outcomes. A note left in processing needs it most,
        // since Resolve can use it to ask for the whole batch again.
        EXPECT_EQ(coluna(id, QStringLiteral("NUMERO_RECIBO")).toString(), QStringLiteral("511000012345678"));
        if (QLatin1String(c.situacao) == u"P") {
            // The receipt's reason is written in black; the note waits for "Resolve".
            const int linha = int(log().indexOf(QStringLiteral("Lote em processamento")));
            ASSERT_GE(linha, 0) << log().join(u'\n').toStdString();
            EXPECT_EQ(janela->RichProgresso->lineColor(linha), QColor(Qt::black));
        } else {
            // Protocol and time come from the note's protNFe, not from the send reply. The time
            // 10:00:05-04:00 is stored as 10:00:05, so the authority's local time is kept and the
            // offset does not shift it.
            EXPECT_EQ(coluna(id, QStringLiteral("NUMERO_PROTOCOLO")).toString(), QStringLiteral("151260000012345"));
            EXPECT_EQ(coluna(id, QStringLiteral("TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')")).toString(),
                      QStringLiteral("17/12/2026 10:00:05"));
        }
        ++id;
    }
    // The calls were cleared at the start of each case, so this looks at the last one. It fixes
    // the order convert, sign, send before the first receipt query.
    EXPECT_EQ(nfe.chamadas.mid(0, 3), (QStringList{QStringLiteral("Converter pl_009n"), QStringLiteral("Assinar"),
                                                   QStringLiteral("Enviar 1")}));
}

// Three notes travel in one batch, and the reply lists its protocols in another order, 2, 9, 1, 3.
// Matching by position would give note 1 the denial meant for note 2; matching by key gives each
// note its own result.
TEST_F(EnvioNFeNativo, EachProtocolGoesToTheNoteOfItsKeyAndOthersAreSkipped) {
    insereNota(1, QStringLiteral("D"), chave(1));
    insereNota(2, QStringLiteral("D"), chave(2));
    insereNota(3, QStringLiteral("D"), chave(3));
    // The four protocols cover a denial (110, to "G"), a key outside the selection, an
    // authorisation (100, to "A") and a rejection (539, back to "D"). Key 9 has no row, so it must
    // be passed over without disturbing those after it.
    nfe.recibos = {retornoRecibo(QStringLiteral("104"), QStringLiteral("Lote processado"),
                                 protNFe(chave(2), QStringLiteral("110"), QStringLiteral("Uso Denegado")) +
                                     protNFe(chave(9), QStringLiteral("100"), QStringLiteral("Autorizado")) +
                                     protNFe(chave(1), QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e"),
                                             QStringLiteral("151260000000001")) +
                                     protNFe(chave(3), QStringLiteral("539"), QStringLiteral("Rejeicao: Duplicidade")))};
    // The authorised note's nfeProc is stored with the note.
    QFile proc(nfe.ArquivoXmlDestinatario(chave(1)));
    ASSERT_TRUE(proc.open(QIODevice::WriteOnly));
    // The accented letter makes the later comparison fail if the file is read in an encoding other
    // than UTF-8.
    proc.write(QStringLiteral("<nfeProc>Açougue</nfeProc>").toUtf8());
    // Closed before sending, so that the content is on disk when the road reads it.
    proc.close();

    const TRetornoManager ultimo = road()->enviarLoteNFe(seleciona({1, 2, 3}));
    EXPECT_EQ(situacao(1), QStringLiteral("A"));
    EXPECT_EQ(situacao(2), QStringLiteral("G"));
    EXPECT_EQ(situacao(3), QStringLiteral("D"));
    EXPECT_EQ(coluna(1, QStringLiteral("ARQUIVO_NFE")).toString(), QStringLiteral("<nfeProc>Açougue</nfeProc>"));
    // No file was put in the folder for the denied note, so its column stays null; the denial
    // itself is recorded all the same.
    EXPECT_TRUE(coluna(2, QStringLiteral("ARQUIVO_NFE")).isNull());
    // The returned object describes the last protocol that was matched, here note 3 with its 539.
    // It is no summary of the batch: notes 1 and 2 had different results.
    EXPECT_EQ(ultimo.id_documento, 3);
    EXPECT_EQ(ultimo.codigoRetorno, QStringLiteral("539"));
    EXPECT_TRUE(logTem(QStringLiteral("Código 539  Rejeicao: Duplicidade"))) << log().join(u'\n').toStdString();
    // Splits the one batch text into lines and counts those that are exactly INCLUIR, one per
    // note. This shows that the three records went into a single conversion.
    EXPECT_EQ(nfe.lotes.value(0).split(QRegularExpression(QStringLiteral("\r?\n"))).count(QStringLiteral("INCLUIR")), 3);
}

// --- Nothing reached the authority -----------------------------------------------------------------

// What a failure at each step leaves: before the batch leaves, or when it
// never reached the authority, the notes go back; once it may have reached
// it (a lost reply), they stay in processing for "Resolve", never sent again.
TEST_F(EnvioNFeNativo, NotesGoBackOnlyWhenTheBatchSurelyNeverReachedTheAuthority) {
    // The deciding difference is in the last two rows, which fail at the same step. A refused
    // connection proves that nothing arrived, so the notes return to "D"; a failure after the
    // request may have left keeps them at "P".
    const struct {
        const char* etapa;
        bool semConexao;
        const char* situacao;
        // The window is in SVC-AN, so the notes receive form 6 on entering the batch. When they go
        // back, the form must return to 1 as well, or a later normal send would start from the
        // contingency form.
        const char* forma;   // the emission form the notes keep
    } casos[] = {
        {"Converter", false, "D", "1"},
        {"Assinar", false, "D", "1"},
        {"Enviar", true, "D", "1"},
        {"Enviar", false, "P", "6"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.etapa) + (c.semConexao ? " refused" : " lost"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL"));
        nfe.chamadas.clear();
        insereNota(1, QStringLiteral("D"), chave(1));
        insereNota(2, QStringLiteral("D"), chave(2));
        // Set inside the loop because a case that ends in "P" switches the window back to Normal.
        janela->comboModo->setCurrentIndex(1);   // SVC-AN, written on the notes as they enter the batch
        nfe.etapaFalha = QString::fromLatin1(c.etapa);
        nfe.semConexao = c.semConexao;
        // Kept in a variable because the second attempt below must run on the same road object
        // that has just failed.
        auto envio = road();
        const QString falha = QStringLiteral("Falha em ") + QString::fromLatin1(c.etapa);
        try {
            envio->enviarLoteNFe(seleciona({1, 2}));
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // For a lost reply the exact text is checked: the warning that the batch may have been
            // received, followed by the original cause. For the other cases it is enough that the
            // cause appears somewhere in the message.
            if (QString::fromLatin1(c.situacao) == u"P")
                EXPECT_EQ(e.message(), QStringLiteral("Atenção! O lote de NFe pode ter sido recebido, mas a resposta não "
                                                      "chegou.\rFica pendente: a próxima tentativa consulta o que foi "
                                                      "recebido, sem enviar de novo.\r") + falha);
            else
                EXPECT_TRUE(e.message().contains(falha)) << e.message().toStdString();
        }
        for (int id : {1, 2}) {
            EXPECT_EQ(situacao(id), QString::fromLatin1(c.situacao));
            EXPECT_EQ(coluna(id, QStringLiteral("FORMA_EMISSAO")).toString(), QString::fromLatin1(c.forma));
        }
        // No step here yields a receipt number, so there must be no polling after the failure.
        EXPECT_EQ(nfe.quantas(QStringLiteral("Recibo")), 0);
        // A second "Envia" after the lost reply is refused for the notes in processing.
        if (QString::fromLatin1(c.situacao) == u"P") {
            // The scripted failure is removed so that a second send, if one were wrongly made,
            // would go through and show up in the count.
            nfe.etapaFalha.clear();
            // Normal mode needs no contingency reason, so the refusal tested next can come from
            // the notes' situation alone.
            janela->comboModo->setCurrentIndex(0);
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver "
                                          "caso tenha NFe em Processamento."),
                           ui::mrOk);
            EXPECT_FALSE(envio->validarSelecaoNFe(seleciona({1, 2}), QStringLiteral("E")));
            // The single send is the one whose reply was lost; the refused second attempt has
            // added none.
            EXPECT_EQ(nfe.quantas(QStringLiteral("Enviar")), 1);
        }
    }
}

// The authority answers, but with a refusal of the whole batch and no receipt. Unlike a lost
// reply, the outcome is known, so the note returns to typing at once and no wait or receipt query
// takes place.
TEST_F(EnvioNFeNativo, ABatchRefusedAtTheDoorLeavesNoNoteInProcessing) {
    insereNota(1, QStringLiteral("D"), chave(1));
    nfe.envios = {retornoEnvio(QStringLiteral("225"), QString())};
    road()->enviarLoteNFe(seleciona({1}));
    EXPECT_EQ(situacao(1), QStringLiteral("D"));
    EXPECT_EQ(nfe.quantas(QStringLiteral("Recibo")), 0);
    EXPECT_TRUE(esperas.isEmpty());
    // A refusal of the batch is logged with a dash between code and reason, while the result of a
    // single note has two spaces there, as in "Código 539  Rejeicao: Duplicidade".
    EXPECT_TRUE(logTem(QStringLiteral("Código 225 - Rejeicao: lote")));
}

// --- Reply conversion -------------------------------------------------------------------------------

TEST_F(EnvioNFeNativo, ContingencyMarkByModeAndReason) {
    // The mark depends on mode and reason together. In DPEC the number 124 alone is not enough,
    // while in EPEC "EPEC 124 enviado" is marked and "EPEC recebido", without the number, is not.
    // In Normal mode even a reason holding several of these texts gives no mark.
    const struct {
        const char* modo;
        const char* motivo;
        const char* marca;
    } casos[] = {
        {"FS-DA", "Nota Registrada em contingencia 999", "FS-DA"},
        {"FS-DA", "Nota Registrada", ""},
        {"CONTINGENCIA", "registrada", "CONTINGENCIA"},
        {"DPEC", "DPEC recebido 124", "DPEC"},
        {"DPEC", "DPEC 124", ""},
        {"EPEC", "Evento EPEC 124 recebido", "EPEC"},
        {"EPEC", "EPEC 124 enviado", "EPEC"},
        {"EPEC", "EPEC recebido", ""},
        {"Normal", "Registrada 999 EPEC 124 recebido", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(marcaContingenciaNFe(QString::fromLatin1(c.modo), QString::fromLatin1(c.motivo)), QString::fromLatin1(c.marca))
            << c.modo << " / " << c.motivo;

    // The key has form digit 4 while the row says 1, and the row's number is 12001. The expected
    // number 000000001, series 001 and form 4 can therefore come only from the key.
    insereNota(1, QStringLiteral("D"), chave(1, '4'));
    TRetornoManager lido;
    lido.chaveAcesso = chave(1, '4');
    lido.situacao = QStringLiteral("124");
    lido.descricaoSituacao = QStringLiteral("Recebido pelo Sistema de Registro de Eventos EPEC, com vinculacao do evento 124");
    // Status 124 together with the EPEC mark leads to situation "P", not "A": the event is
    // registered, but the note itself still has to be authorised. The description is replaced by
    // the contingency text.
    const TRetornoManager r = road()->converterRetornoNFe(1, lido, QStringLiteral("EPEC"));
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("124"));
    EXPECT_EQ(r.situacao, QStringLiteral("P"));
    EXPECT_EQ(r.descricaoSituacao, QStringLiteral("Processamento"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("NFe emitida em Contingência EPEC"));
    EXPECT_EQ(r.descricaoFormaEmissao, QStringLiteral("EPEC"));
    EXPECT_TRUE(r.EPEC);
    EXPECT_EQ(r.numero_documento, QStringLiteral("000000001"));
    EXPECT_EQ(r.serie_documento, QStringLiteral("001"));
    EXPECT_EQ(r.modeloDocumento, QStringLiteral("55"));
    EXPECT_EQ(r.formaEmissao, QStringLiteral("4"));

    // 468 of an EPEC note asks to wait for the national event; a cStat that is no number is an error.
    lido.situacao = QStringLiteral("468");
    lido.descricaoSituacao = QStringLiteral("Rejeicao: NF-e com Evento EPEC");
    // The mode is now Normal, so the advice for 468 does not depend on the window still being in
    // EPEC.
    EXPECT_TRUE(road()->converterRetornoNFe(1, lido, QStringLiteral("Normal"))
                    .descricaoRetorno.endsWith(QStringLiteral("Realize a Trasmissão da NFe Novamente.")));
    // A letter where a status number belongs makes the conversion throw instead of returning some
    // default situation.
    lido.situacao = QStringLiteral("A");
    try {
        road()->converterRetornoNFe(1, lido, QStringLiteral("Normal"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // The message has two layers, the note's text first and the general document text after
        // it, so the inner error is kept when the outer one is added.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r"
                                                          "Atenção! O Manager eDoc encontrou problemas com este documento!")))
            << e.message().toStdString();
    }
}

// --- EPEC ------------------------------------------------------------------------------------------

TEST_F(EnvioNFeNativo, EpecNoteRegisteredIsSentAgainAloneIgnoringTheModeOnce) {
    // The note goes out twice. The first reply registers the EPEC event with 124, which starts a
    // second send of the same note; the second reply is 105 and must not start a third. Both
    // results leave the note in "P", so the situation alone cannot be what triggers the re-send.
    const QString k = chave(7, '4');
    insereNota(7, QStringLiteral("D"), k);
    janela->comboModo->setCurrentIndex(2);   // EPEC
    janela->ComboBoxMotivoContingencia->addItem(QStringLiteral("Falha de comunicação com a SEFAZ"));
    janela->ComboBoxMotivoContingencia->setCurrentIndex(0);
    const QString registrada = retornoRecibo(QStringLiteral("104"), QStringLiteral("Lote processado"),
                                             protNFe(k, QStringLiteral("124"),
                                                     QStringLiteral("Recebido pelo Sistema de Registro de Eventos EPEC 124")));
    const QString aindaEmProcessamento =
        retornoRecibo(QStringLiteral("104"), QStringLiteral("Lote processado"),
                      protNFe(k, QStringLiteral("105"), QStringLiteral("Lote em processamento")));
    // The first entry answers the receipt query of the first send, the second that of the re-send.
    // Both are 104 for the batch, so each polling ends after one query and the two entries stay
    // matched to the two sends.
    nfe.recibos = {registrada, aindaEmProcessamento};
    road()->enviarLoteNFe(seleciona({7}));

    ASSERT_EQ(nfe.lotes.size(), 2);
    // The first batch must follow the window's EPEC mode, so the line that overrides it may appear
    // only in the second.
    EXPECT_FALSE(nfe.lotes.at(0).contains(tx2::IgnorarModo));
    // The line comes after the record's SALVAR, outside the record, and is the last one of the
    // batch.
    EXPECT_TRUE(nfe.lotes.at(1).trimmed().endsWith(QStringLiteral("SALVAR\r\nignorarmodo=true")));
    // The counts work by prefix: the shorter text matches both conversions and the longer one
    // matches one of them. Together they show that the two sends used different layouts.
    EXPECT_EQ(nfe.quantas(QStringLiteral("Converter pl_009n")), 1);
    EXPECT_EQ(nfe.quantas(QStringLiteral("Converter pl_009")), 2);
    // The second "in processing" reply sends nothing more: the note waits for "Resolve".
    EXPECT_EQ(nfe.quantas(QStringLiteral("Enviar")), 2);
    EXPECT_EQ(situacao(7), QStringLiteral("P"));
    EXPECT_TRUE(logTem(QStringLiteral("Envio NFe...")));
    EXPECT_TRUE(logTem(QStringLiteral("NFe emitida em Contingência EPEC")));
}

// Calls the re-send directly on a note already in processing and has the batch refused without a
// receipt. The refusal must reach the log as the note's own line, with no receipt query after it.
TEST_F(EnvioNFeNativo, RefusedEpecResendLogsItsCodeAndReason) {
    const QString k = chave(8, '4');
    insereNota(8, QStringLiteral("P"), k);
    nfe.envios = {retornoEnvio(QStringLiteral("539"), QString())};
    road()->reenviarNFeAposEPEC(8);
    // The number 000000008 comes from the key, since the row holds 12008. Here the batch's refusal
    // is written in the note's format, because the re-send carries a single note.
    const int linha = int(log().indexOf(QStringLiteral("NFe: 000000008 : Código 539  Rejeicao: lote")));
    ASSERT_GE(linha, 0) << log().join(u'\n').toStdString();
    // Red marks a refusal, in contrast to the black used for a note that is merely waiting.
    EXPECT_EQ(janela->RichProgresso->lineColor(linha), QColor(Qt::red));
    EXPECT_EQ(nfe.quantas(QStringLiteral("Recibo")), 0);
}

// --- Resolve ----------------------------------------------------------------------------------------

TEST_F(EnvioNFeNativo, WholeBatchResolveAsksOnceAndNoFallsBackToNoteByNote) {
    // Both answers must end with the same rows, so the final situations alone cannot tell the two
    // paths apart. The count of queries by key does: none for "Yes", two for "No".
    for (const bool sim : {true, false}) {
        SCOPED_TRACE(sim ? "Yes" : "No");
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL"));
        // Both rows carry the same receipt number, which is what makes them one batch for the
        // question.
        insereNota(1, QStringLiteral("P"), chave(1), QStringLiteral("511000012345678"));
        insereNota(2, QStringLiteral("P"), chave(2), QStringLiteral("511000012345678"));
        nfe.chamadas.clear();
        // Answers the "Yes" path: one receipt query brings the protocols of both notes.
        nfe.recibos = {retornoRecibo(QStringLiteral("104"), QStringLiteral("Lote processado"),
                                     protNFe(chave(1), QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("1")) +
                                         protNFe(chave(2), QStringLiteral("100"), QStringLiteral("Autorizado"), QStringLiteral("2")))};
        // Answers the "No" path: each key has its own reply, with the same protocol number as in
        // the receipt reply.
        for (int n : {1, 2})
            nfe.situacoes.insert(chave(n), QStringLiteral("<retConsSitNFe versao=\"4.00\"><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
                                                          "<chNFe>%1</chNFe>%2</retConsSitNFe>")
                                               .arg(chave(n), protNFe(chave(n), QStringLiteral("100"), QStringLiteral("Autorizado"),
                                                                      QString::number(n))));
        // One expectation is scripted for two notes, so the question belongs to the batch and is
        // not repeated for each note.
        dialogs.expect(QStringLiteral("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?"),
                       sim ? ui::mrYes : ui::mrNo)
            .type(ui::mtConfirmation);
        road()->resolverNFeFacade(seleciona({1, 2}));
        dialogs.verify();
        EXPECT_EQ(situacao(1), QStringLiteral("A"));
        EXPECT_EQ(situacao(2), QStringLiteral("A"));
        // The whole-batch path asks by receipt and must make no query by key; the other path makes
        // one for each note.
        EXPECT_EQ(nfe.quantas(QStringLiteral("Consultar")), sim ? 0 : 2);
        EXPECT_EQ(coluna(2, QStringLiteral("NUMERO_PROTOCOLO")).toString(), QStringLiteral("2"));
    }
}

// One row goes through three states in turn. Without a key there is nothing to ask the authority,
// so Resolve returns the note to typing; the same note is then refused because it is in "D"; put
// back in "P", it is refused again because the mode is not Normal.
TEST_F(EnvioNFeNativo, ResolveOfKeylessNoteBringsItBackToTypingAndOfANoteInTypingIsRefused) {
    insereNota(1, QStringLiteral("P"), QString());
    road()->resolverNFeFacade(seleciona({1}));
    EXPECT_EQ(situacao(1), QStringLiteral("D"));
    EXPECT_EQ(log().mid(0, 2), (QStringList{QStringLiteral("Resolvendo NFe..."), QStringLiteral("NFe Resolvida!!")}));
    // The component was not called at all: this case is settled in the database alone.
    EXPECT_EQ(nfe.chamadas, QStringList());

    dialogs.expect(QStringLiteral("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso tenha "
                                  "NFe em Digitação."))
        .type(ui::mtWarning);
    road()->resolverNFeFacade(seleciona({1}));
    dialogs.verify();

    // Only the normal mode resolves.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 1"));
    janela->comboModo->setCurrentIndex(1);
    dialogs.expect(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!")).type(ui::mtWarning);
    road()->resolverNFeFacade(seleciona({1}));
    dialogs.verify();
    // The refusal by mode must come before any change, since this keyless note would otherwise
    // have gone back to "D" as in the first step.
    EXPECT_EQ(situacao(1), QStringLiteral("P"));
}

// The note has no receipt number, so the query goes by key. A reply of 105 is neither an
// authorisation nor a rejection, so the situation must stay as it is and the user sees the reason
// in the log.
TEST_F(EnvioNFeNativo, ResolveOfANoteStillInProcessingKeepsItAndLogsAPLine) {
    insereNota(1, QStringLiteral("P"), chave(1));
    // The reply has no protNFe, because a note still in processing has no protocol yet.
    nfe.situacoes.insert(chave(1), QStringLiteral("<retConsSitNFe versao=\"4.00\"><cStat>105</cStat>"
                                                  "<xMotivo>Lote em processamento</xMotivo><chNFe>%1</chNFe></retConsSitNFe>")
                                       .arg(chave(1)));
    road()->resolverNFeFacade(seleciona({1}));
    EXPECT_EQ(situacao(1), QStringLiteral("P"));
    EXPECT_TRUE(logTem(QStringLiteral("NFe: 000000001 : Código 105  Lote em processamento"))) << log().join(u'\n').toStdString();
}

// Resolve fills the note's XML from the component's file only where none is
// kept: a column of blanks (the mark older manager answers left) is none, a
// stored copy is never replaced.
TEST_F(EnvioNFeNativo, ResolveFillsABlankXmlFromTheComponentsFileAndKeepsAStoredOne) {
    // Holds the same protocol as the scripted reply, and accented text to show that it comes
    // through file and column unchanged.
    const QString doComponente = QStringLiteral("<nfeProc versao=\"4.00\"><NFe>Açougue São João</NFe>%1</nfeProc>")
                                     .arg(protNFe(chave(1), QStringLiteral("100"), QStringLiteral("Autorizado"),
                                                  QStringLiteral("151260000054321")));
    // Differs from the component's file, so a wrongful replacement is visible. It has no protocol
    // inside, yet being non-blank is enough for it to be kept.
    const QString guardada = QStringLiteral("<nfeProc versao=\"4.00\"><NFe>cópia autorizada guardada</NFe></nfeProc>");
    struct Caso {
        const char* nome;
        QVariant guardado;
        QString esperado;
    };
    const Caso casos[] = {
        {"sem XML", QVariant(), doComponente},
        {"dois brancos", QStringLiteral("  "), doComponente},
        {"brancos e quebras", QStringLiteral(" \r\n\t "), doComponente},
        {"cópia guardada", guardada, guardada},
    };
    {
        // The inner block ends the file object's life, which closes it and writes its content out
        // before the first Resolve reads it. The file then serves all the cases.
        QFile f(nfe.ArquivoXmlDestinatario(chave(1)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(doComponente.toUtf8());
    }
    nfe.situacoes.insert(chave(1), QStringLiteral("<retConsSitNFe versao=\"4.00\"><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
                                                  "<chNFe>%1</chNFe>%2</retConsSitNFe>")
                                       .arg(chave(1), protNFe(chave(1), QStringLiteral("100"), QStringLiteral("Autorizado"),
                                                              QStringLiteral("151260000054321"))));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL"));
        insereNota(1, QStringLiteral("P"), chave(1));
        // The value is bound as a parameter, so NULL, spaces and line breaks reach the column
        // exactly as the table of cases gives them.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :X WHERE ID_NOTA_FISCAL = 1"),
                params({{QStringLiteral("X"), c.guardado}}));
        road()->resolverNFeFacade(seleciona({1}));
        // The authorisation is recorded in each case; keeping the stored XML must not hold back
        // the change of situation.
        EXPECT_EQ(situacao(1), QStringLiteral("A"));
        EXPECT_EQ(coluna(1, QStringLiteral("ARQUIVO_NFE")).toString(), c.esperado);
    }
}

// The write that lands only where no XML is kept: blanks are none; a copy
// another session stored after the road looked is kept, not an error.
TEST_F(EnvioNFeNativo, TheOnlyWithoutXmlWriteTreatsBlanksAsNoneAndKeepsAStoredCopy) {
    const QString novo = QStringLiteral("<nfeProc>do componente</nfeProc>");
    struct Caso {
        const char* nome;
        QVariant guardado;
        // True means that the write may land only where no XML is kept. False is the write that
        // comes with a protocol, which replaces a stored copy, as the last case shows.
        bool somenteSemXml;
        QString esperado;
    };
    const Caso casos[] = {
        {"brancos, só sem XML", QStringLiteral("  "), true, novo},
        {"nulo, só sem XML", QVariant(), true, novo},
        {"cópia guardada, só sem XML", QStringLiteral("<nfeProc>guardada</nfeProc>"), true,
         QStringLiteral("<nfeProc>guardada</nfeProc>")},
        {"cópia guardada, gravação do protocolo", QStringLiteral("<nfeProc>guardada</nfeProc>"), false, novo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL"));
        insereNota(1, QStringLiteral("A"), chave(1));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :X WHERE ID_NOTA_FISCAL = 1"),
                params({{QStringLiteral("X"), c.guardado}}));
        // In the third case there is nothing to write to, because a copy is already there. That
        // must end quietly, since the wanted state, a note with its XML, already exists.
        EXPECT_NO_THROW(gravarXmlNFeArquivo(1, chave(1), novo, c.somenteSemXml));
        EXPECT_EQ(coluna(1, QStringLiteral("ARQUIVO_NFE")).toString(), c.esperado);
    }
    // Blanks are no copy to store, and another note's key is still refused.
    gravarXmlNFeArquivo(1, chave(1), QStringLiteral(" \r\n "), true);
    // The last case left the new XML in the column, so finding it here shows that the blank text
    // did not overwrite it.
    EXPECT_EQ(coluna(1, QStringLiteral("ARQUIVO_NFE")).toString(), novo);
    // The column is made blank again so that the stored copy can't be what stops the next write;
    // the wrong key has to do it.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '  ' WHERE ID_NOTA_FISCAL = 1"));
    EXPECT_THROW(gravarXmlNFeArquivo(1, chave(2), novo, true), std::exception);
    // Compared with the two blanks, not with an empty text, to show that the refused write left
    // the column untouched.
    EXPECT_EQ(coluna(1, QStringLiteral("ARQUIVO_NFE")).toString(), QStringLiteral("  "));
}

// The checks are tried one after another on the same notes, each with the earlier conditions
// satisfied: situation, size of the selection, presence of a contingency reason, and length of
// that reason. A refusal shows one warning and returns false; an accepted selection returns true
// without a dialog.
TEST_F(EnvioNFeNativo, SendChecksOfTheSelection) {
    insereNota(1, QStringLiteral("P"), chave(1));
    dialogs.expect(QStringLiteral("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha NFe "
                                  "em Processamento."))
        .type(ui::mtWarning);
    EXPECT_FALSE(road()->validarSelecaoNFe(seleciona({1}), QStringLiteral("E")));
    dialogs.verify();

    db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL"));
    QList<int> ids;
    // One note more than the limit of 50. Removing number 51 from the selection later leaves
    // exactly 50, so both sides of the limit are tried.
    for (int id = 1; id <= 51; ++id) insereNota(id, QStringLiteral("D"), chave(id));
    // Filled by hand because seleciona takes a fixed list of ids written in the code, not a range.
    LimpaClausulaIn(1);
    for (int id = 1; id <= 51; ++id) InsereClausulaIn(1, id);
    janela->Q_NFeSelecionada.close();
    janela->Q_NFeSelecionada.open();
    dialogs.expect(QStringLiteral("Atenção! Envio não permitido, selecione no máximo 50 NFe´s")).type(ui::mtWarning);
    EXPECT_FALSE(road()->validarSelecaoNFe(janela->Q_NFeSelecionada, QStringLiteral("E")));
    dialogs.verify();
    db.exec(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 51"));
    // The query still holds the rows it read earlier, so it must be reopened to see that the list
    // is now shorter.
    janela->Q_NFeSelecionada.close();
    janela->Q_NFeSelecionada.open();
    EXPECT_TRUE(road()->validarSelecaoNFe(janela->Q_NFeSelecionada, QStringLiteral("E")));

    // A contingency send needs its reason.
    janela->comboModo->setCurrentIndex(1);
    dialogs.expect(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! ")).type(ui::mtWarning);
    EXPECT_FALSE(road()->validarSelecaoNFe(janela->Q_NFeSelecionada, QStringLiteral("E")));
    dialogs.verify();

    // The authority takes a reason of 15 to 256 characters only.
    for (const auto& [motivo, aceito] :
         {std::pair{QStringLiteral("Falha na SEFAZ"), false}, std::pair{QStringLiteral("Falha na SEFAZ!"), true},
          std::pair{QString(257, u'x'), false}}) {
        // The first reason has 14 characters and is refused; the exclamation mark makes it 15 and
        // it is accepted; 257 is one over the upper limit.
        SCOPED_TRACE(motivo.size());
        janela->ComboBoxMotivoContingencia->clear();
        janela->ComboBoxMotivoContingencia->addItem(motivo);
        janela->ComboBoxMotivoContingencia->setCurrentIndex(0);
        // The warning is scripted only for the refused lengths, so the accepted one has to pass
        // without a dialog.
        if (!aceito)
            dialogs
                .expect(
                    QStringLiteral(
                        "Atenção! O motivo da Contingência deve ter de 15 a 256 caracteres!\rInformado: %1 caracteres.")
                        .arg(motivo.size()))
                .type(ui::mtWarning);
        EXPECT_EQ(road()->validarSelecaoNFe(janela->Q_NFeSelecionada, QStringLiteral("E")), aceito);
        dialogs.verify();
    }
}

// --- The whole road through the window, against the authority's doubles ---------------------------

QString arquivoGolden(const QString& nome) { return QStringLiteral(EDOC_GOLDEN_DIR "/") + nome; }

// A file that cannot be opened gives a null string, with no error raised here.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The golden notes of company 1 (MT) in a local-component company, its
// certificate RSA, the NF-e component pointed at the authority's doubles.
class EnvioNFeNativoSefaz : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The notes are loaded first because the parameter row updated below comes into play for
        // the same company 1.
        db.engine().runScript(leArquivo(arquivoGolden(QStringLiteral("notas_tx2.sql"))), QString(), QStringLiteral("notas_tx2.sql"));
        db.setClock(QDateTime(QDate(2026, 12, 17), QTime(18, 0)));
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Cert#2030!"), 300, true);
        // Path and password must match the certificate file just created, since signing opens that
        // file with these values.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = :C, "
                               "SENHA_CERTIFICADO = 'Cert#2030!' WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("C"), pasta.filePath(QStringLiteral("a1.pfx"))}}));
        sefaz.escreveServidores(pasta.filePath(QStringLiteral("servidores.ini")), QStringLiteral("MT"));
        QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The settings point the component at the server list written just above, which leads to
        // the double instead of the real authority. The interval of 3000 and the two attempts are
        // what the recorded waits of the first test are compared with.
        ini.write(QStringLiteral("[NFE]\nAmbiente=2\nArquivoServidoresHom=%1\nDiretorioXmlDestinatario=%2/xml/\n"
                                 "[NFe]\nIntervaloConsulta=3000\nNumeroTentativas=2\n")
                      .arg(pasta.filePath(QStringLiteral("servidores.ini")), pasta.path())
                      .toUtf8());
        ini.close();
        // Comes last, when the certificate, the server list and the settings file are already in
        // the folder that is passed on.
        RegistraNativosTeste(pasta.path(), janelas);
    }
    void TearDown() override {
        // Whatever the case drove, the authority answered in its published form.
        EXPECT_TRUE(sefaz.errosEsquemaRespostas().isEmpty()) << sefaz.errosEsquemaRespostas().join(u'\n').toStdString();
        // The windows are released before the base class tears down, while the database they work
        // on is still set up.
        LiberaNativosTeste(janelas);
        EdocTest::TearDown();
    }

    QTemporaryDir pasta;
    // The double receives the signature check as a function, so it can count the verified
    // signatures of what it is sent.
    netdoubles::SefazNFeDouble sefaz{VerificarAssinaturasNFe};
    // QPointer becomes null when its window is deleted, so a window that freed itself on closing
    // leaves no dangling entry here.
    QList<QPointer<TF_eDoc_Nativo>> janelas;
    TestModalRunner runner;
};

// Goes through the real component: record, conversion, signature, sending, polling and storing.
// The scripted part is the authority's double, which answers over the addresses of the server
// list.
TEST_F(EnvioNFeNativoSefaz, EnviaTakesTheNoteFromTypingToAuthorisedAndKeepsTheLogPicture) {
    // The first receipt query is answered as still in processing and the second with the result,
    // which is why two waits are expected: 5000, then the configured 3000.
    sefaz.processamentosAntes = 1;
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1, pasta.path());
    // The cast checks that the company's settings led to the local-component window and not to
    // another manager.
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    QList<int> esperas;
    QStringList log;
    // Registered before gerenciarNFe, because that call opens the window as a modal dialog and
    // does not return until the callback has closed it.
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        j->esperaConsulta = [&](int ms) { esperas << ms; };
        j->executarAcao(TAcaoEdoc::Envia);
        // Copied out before closing, since the window frees itself when closed and its log goes
        // with it. The checks below use the copies and the database.
        log = j->RichProgresso->lines();
        EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("edoc_nativo_envio_nfe.png")));
        d.close();
    });
    TNFe nfe;
    j->gerenciarNFe(1001, nfe);

    EXPECT_EQ(sefaz.assinaturasVerificadas(), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(sefaz.chavesRecebidas(), QStringList{QStringLiteral("51261211222333000181550010000123451482135774")});
    EXPECT_EQ(esperas, (QList<int>{5000, 3000}));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001")).toString(),
              QStringLiteral("A"))
        << log.join(u'\n').toStdString();
    const QString xml = db::Query::scalar(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001")).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<nfeProc")));
    // The signature is checked again in the stored XML: wrapping the note in nfeProc and passing
    // it through the database must not alter the signed content.
    EXPECT_EQ(VerificarAssinaturasNFe(xml), 1);
    EXPECT_FALSE(db::Query::scalar(QStringLiteral("SELECT NUMERO_RECIBO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001"))
                     .toString()
                     .isEmpty());
    // The batch line uses the plain number, 12345, while the result line uses the nine digits of
    // the key, 000012345.
    EXPECT_TRUE(log.contains(QStringLiteral("12345 adicionado ao lote."))) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("NFe: 000012345 : Autorizado o uso da NF-e"))) << log.join(u'\n').toStdString();
    // The note's record carries the component's groups.
    EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT ARQUIVO_TX2 FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001"))
                    .toString()
                    .startsWith(QStringLiteral("INCLUIR")));
}

// A denied note's number is spent: the note is denied ("G") with its nfeProc, never put back in typing.
TEST_F(EnvioNFeNativoSefaz, DenialsOfTheIssuerOrRecipientDenyTheNote) {
    // The key of note 1001, under which the double is told what to answer. The same note is sent
    // in each case.
    const QString chave = QStringLiteral("51261211222333000181550010000123451482135774");
    const struct {
        const char* cStat;
        const char* motivo;
    } casos[] = {
        {"301", "Uso Denegado: Irregularidade fiscal do emitente"},
        {"302", "Uso Denegado: Irregularidade fiscal do destinatario"},
        {"303", "Uso Denegado: Destinatario nao habilitado a operar na UF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        // Back to typing so that the note may be sent again, and without XML so that the nfeProc
        // checked below belongs to this case and not to the one before.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 1001"));
        sefaz.respostaNota(chave, QString::fromLatin1(c.cStat), QString::fromLatin1(c.motivo));
        // A closed window frees itself: each send opens its own.
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1, pasta.path());
        auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
        ASSERT_NE(j, nullptr);
        // The wait is skipped and not recorded, as the timing is covered by other tests.
        j->esperaConsulta = [](int) {};
        QStringList log;
        runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
            j->executarAcao(TAcaoEdoc::Envia);
            log = j->RichProgresso->lines();
            d.close();
        });
        TNFe nfe;
        j->gerenciarNFe(1001, nfe);
        EXPECT_EQ(db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001"))
                      .toString(),
                  QStringLiteral("G"))
            << log.join(u'\n').toStdString();
        const QString proc =
            db.value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001"))
                .toString();
        // Even a denial must be stored as a complete nfeProc that meets the schema, because it is
        // the proof of how the number was spent.
        EXPECT_EQ(netdoubles::errosEsquema(proc, QStringLiteral("nfe-4.00/procNFe_v4.00.xsd")), QStringList());
        EXPECT_TRUE(log.contains(
            QStringLiteral("NFe: 000012345 : Código %1  %2").arg(QLatin1String(c.cStat), QLatin1String(c.motivo))))
            << log.join(u'\n').toStdString();
    }
}

// A range disabled on the local road: the dialog asks the window's own
// component, the request is signed and meets its published schema, and the
// granted range is kept with the authority's protocol; a refusal keeps nothing.
TEST_F(EnvioNFeNativoSefaz, LocalDisablementEndToEnd) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1, pasta.path());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    // Counts the stored ranges. The comparison is relative to the count taken before, so rows
    // already loaded do no harm.
    const auto faixas = [this] {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INUTILIZACAO_NFE")).toInt();
    };
    const int antes = faixas();
    {
        TF_Inutilizacao_eDoc dialogo(j);
        dialogs.expect(QStringLiteral("102 - Inutilizacao de numero homologado")).type(ui::mtInformation);
        dialogo.InutilizarFaixa(QStringLiteral("12350"), QStringLiteral("12352"), 1, QStringLiteral("1"),
                                QStringLiteral("Numeracao saltada por falha no faturamento"));
        dialogs.verify();
    }
    // An empty list means that the requests received by the double met their schema.
    EXPECT_EQ(sefaz.errosEsquemaRecebidos(), QStringList());
    ASSERT_EQ(sefaz.inutilizadas().size(), 1);
    const QString pedido = sefaz.inutilizadas().first();
    EXPECT_TRUE(pedido.contains(QStringLiteral("<nNFIni>12350</nNFIni><nNFFin>12352</nNFFin>")))
        << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("Signature")));
    // The range 12350 to 12352 covers three numbers but is kept as one row.
    EXPECT_EQ(faixas(), antes + 1);
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT NUMERO_PROTOCOLO FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 12350"))
            .toString(),
        QStringLiteral("151260000000001"));

    sefaz.recusaInutilizacao = {QStringLiteral("256"), QStringLiteral("Rejeicao: Uma NF-e da faixa ja esta utilizada")};
    {
        TF_Inutilizacao_eDoc dialogo(j);
        dialogs.expect(QStringLiteral("256 - Rejeicao: Uma NF-e da faixa ja esta utilizada")).type(ui::mtInformation);
        // 12345 is the number of golden note 1001, which fits the refusal scripted above. The
        // refusal is decided by the double's setting, not by looking at the note.
        dialogo.InutilizarFaixa(QStringLiteral("12345"), QStringLiteral("12345"), 1, QStringLiteral("1"),
                                QStringLiteral("Numeracao saltada por falha no faturamento"));
        dialogs.verify();
    }
    // Still the single row added before: the refused range left no trace in the table.
    EXPECT_EQ(faixas(), antes + 1);
}

// A range of CT-e numbers through the window's CT-e component: the request
// is signed, meets the published CT-e 4.00 schema (its Id carries no year,
// unlike the NF-e's), and the reply is read into the manager's return; a
// refusal comes back as the authority's code, and input the schema forbids
// is refused before anything is sent.
TEST_F(EnvioNFeNativoSefaz, CteRangeDisabledThroughTheCteComponent) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1, pasta.path());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    // The CT-e component is set up by hand here, because the settings file of this fixture has
    // sections for the NF-e component only.
    TspdCTe& cte = j->spdCTe();
    cte.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
    cte.SenhaCertificado = QStringLiteral("Cert#2030!");
    cte.ArquivoServidoresHom = pasta.filePath(QStringLiteral("servidores.ini"));
    cte.Ambiente = TspdComponenteFiscal::AmbienteHomologacao;
    cte.UF = QStringLiteral("MT");
    // Contains an ampersand, to show that the reason is escaped when it is placed in the XML.
    const QString just = QStringLiteral("Numeracao saltada & perdida na troca de serie");

    TRetornoManager r;
    // The registration number is given with punctuation and the series and numbers without leading
    // zeros; the request's Id must come out in digits only, at fixed widths.
    j->prcInutilizarCTe(nullptr, QStringLiteral("26"), QStringLiteral("11.222.333/0001-81"), QStringLiteral("57"),
                        QStringLiteral("2"), QStringLiteral("481"), QStringLiteral("487"), just, r);
    EXPECT_EQ(sefaz.errosEsquemaRecebidos(), QStringList());
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("102"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Inutilizacao de numero homologado"));
    EXPECT_EQ(r.protocolo, QStringLiteral("151260000000001"));
    ASSERT_EQ(sefaz.inutilizadas().size(), 1);
    const QString pedido = sefaz.inutilizadas().first();
    // After "ID" come state 51, the 14 digits of the registration number, model 57, then series 2
    // as 002, and 481 and 487 padded to nine digits each.
    EXPECT_TRUE(pedido.contains(QStringLiteral("<infInut Id=\"ID511122233300018157002000000481000000487\">")))
        << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("<xJust>Numeracao saltada &amp; perdida na troca de serie</xJust>")))
        << pedido.toStdString();
    EXPECT_EQ(netdoubles::errosEsquema(pedido, QStringLiteral("cte-4.00/inutCTe_v4.00.xsd")), QStringList());
    EXPECT_EQ(netdoubles::errosEsquema(r.XML.join(u'\n'), QStringLiteral("cte-4.00/retInutCTe_v4.00.xsd")),
              QStringList());

    sefaz.recusaInutilizacao = {QStringLiteral("241"), QStringLiteral("Rejeicao: Um numero da faixa ja foi utilizado")};
    // The same return object is used again and still holds the protocol of the granted range, so
    // the empty protocol checked below shows that a refusal clears it. The range has one number,
    // 480 to 480, which is valid input.
    j->prcInutilizarCTe(nullptr, QStringLiteral("26"), QStringLiteral("11222333000181"), QStringLiteral("57"),
                        QStringLiteral("2"), QStringLiteral("480"), QStringLiteral("480"), just, r);
    EXPECT_EQ(r.codigoRetorno, QStringLiteral("241"));
    EXPECT_EQ(r.descricaoRetorno, QStringLiteral("Rejeicao: Um numero da faixa ja foi utilizado"));
    EXPECT_TRUE(r.protocolo.isEmpty());

    // Taken before the invalid inputs and compared after them. An exception alone would not prove
    // that it was thrown before anything was sent.
    const int pedidos = sefaz.pedidos(QStringLiteral("/ws/CTeInutilizacaoV4"));
    const struct {
        const char *modelo, *inicio, *fim, *justificativa;
    } recusados[] = {
        {"55", "1", "2", "Numeracao saltada por falha"}, // an NF-e model
        {"57", "9", "3", "Numeracao saltada por falha"}, // a range backwards
        {"57", "1", "2", "Curta demais"},                // 12 characters
    };
    // Each row breaks one rule and keeps the others, so each refusal can be put down to its own
    // cause.
    for (const auto& c : recusados) {
        SCOPED_TRACE(c.modelo + std::string(" ") + c.inicio + "-" + c.fim);
        EXPECT_THROW(
            j->prcInutilizarCTe(nullptr, QStringLiteral("26"), QStringLiteral("11222333000181"),
                                QString::fromLatin1(c.modelo), QStringLiteral("2"), QString::fromLatin1(c.inicio),
                                QString::fromLatin1(c.fim), QString::fromLatin1(c.justificativa), r),
            Exception);
    }
    EXPECT_EQ(sefaz.pedidos(QStringLiteral("/ws/CTeInutilizacaoV4")), pedidos);
}

// The component's groups of the TX2: presumed credit, and the DI group after each fuel-origin part.
TEST_F(EnvioNFeNativoSefaz, ComponentGroupsOfTheRecord) {
    // One item gets both a presumed credit and a fuel origin, so their order within the item can
    // be checked. The values 7 and 5600 have no decimals, which makes the padding in the output
    // visible.
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA_CRED_PRESUMIDO (ID_ITEM_NOTA, CODIGO_CREDITO_PRESUMIDO, "
                           "PERCENTUAL_CREDITO_PRESUMIDO, VALOR_CREDITO_PRESUMIDO) VALUES (10021, 'PR800001', 7, 5600)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA_ORIGEM_COMBUSTIVEL (ID_ITEM_NOTA_ORIGEM_COMB, ID_ITEM_NOTA, "
                           "INDICADOR_IMPORTACAO, CODIGO_UF_ORIGEM, PERCENTUAL_ORIGEM) VALUES (1, 10021, 1, 41, 100)"));
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local component" : "manager service");
        TDataModule_TX2NFe dm;
        dm.codigoEmpresa = 1;
        dm.rotuloAmbiente = QStringLiteral("Produção");
        // The one setting that differs between the two rounds; the note and its data are the same,
        // so a difference in the lines comes from this flag.
        dm.gruposComponenteLocal = local;
        TNFe registro;
        registro.id_nota = 1002;
        dm.gerarTX2NFe(registro);
        const QStringList& l = registro.NFe;
        // Cuts out the first item, both end markers included; the search for SALVARITEM starts at
        // the opening marker. With the opening at 10 and the end at 40, mid takes 31 lines.
        const qsizetype inicio = l.indexOf(QStringLiteral("INCLUIRITEM"));
        const qsizetype fim = l.indexOf(QStringLiteral("SALVARITEM"), inicio);
        const QStringList item = l.mid(inicio, fim - inicio + 1);
        // The credit group must appear for the local component and be absent for the manager
        // service, although the row exists in both rounds.
        EXPECT_EQ(item.contains(QStringLiteral("INCLUIRPARTE=I05G")), local);
        if (local) {
            const qsizetype credito = item.indexOf(QStringLiteral("INCLUIRPARTE=I05G"));
            // Five consecutive lines fix the order and the format: the percentage 7 is written
            // with four decimals, the value 5600 with two.
            EXPECT_EQ(item.mid(credito, 5),
                      (QStringList{QStringLiteral("INCLUIRPARTE=I05G"), QStringLiteral("CCREDPRESUMIDO_I05H=PR800001"),
                                   QStringLiteral("PCREDPRESUMIDO_I05I=7.0000"), QStringLiteral("VCREDPRESUMIDO_I05J=5600.00"),
                                   QStringLiteral("SALVARPARTE=I05G")}));
            // The full DI comes before the credit; after LA18 a DI of additions only.
            EXPECT_LT(item.indexOf(QStringLiteral("INCLUIRPARTE=DI")), credito);
            const qsizetype la18 = item.indexOf(QStringLiteral("SALVARPARTE=LA18"));
            ASSERT_GT(la18, 0);
            EXPECT_EQ(item.at(la18 + 1), QStringLiteral("INCLUIRPARTE=DI"));
            EXPECT_EQ(item.at(la18 + 2), QStringLiteral("INCLUIRPARTE=ADI"));
            // The DI of additions closes the item, so nothing may follow it but SALVARITEM.
            EXPECT_EQ(item.mid(item.size() - 3),
                      (QStringList{QStringLiteral("SALVARPARTE=ADI"), QStringLiteral("SALVARPARTE=DI"), QStringLiteral("SALVARITEM")}));
            // The full DI is written in both rounds; the local component gets one more, after
            // LA18.
            EXPECT_EQ(item.count(QStringLiteral("INCLUIRPARTE=DI")), 2);
        } else {
            EXPECT_EQ(item.count(QStringLiteral("INCLUIRPARTE=DI")), 1);
        }
    }
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo's local-component plant (company 11): its note in typing goes
// through the record, the conversion and up to the signature; without the
// plant's certificate nothing leaves and the note stays in typing.
class EnvioNFeNativoDemo : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The companies are loaded before the script of the local-component plant, which builds on
        // them.
        carregaDemo(db, QStringLiteral("01_empresas.sql"));
        carregaDemo(db, QStringLiteral("07_componente_local.sql"));
        RegistraNativosTeste(pasta.path(), janelas);
    }
    void TearDown() override {
        LiberaNativosTeste(janelas);
        EdocTest::TearDown();
    }
    QTemporaryDir pasta;
    QList<QPointer<TF_eDoc_Nativo>> janelas;
    TestModalRunner runner;
};

// Follows one note until signing fails. The record and the batch come first, so the log must
// already show the note added to the batch, and the failure must be its last line, in red. As the
// batch never left, the note has to be back in "D".
TEST_F(EnvioNFeNativoDemo, PlantNoteStopsAtTheMissingCertificateAndStaysInTyping) {
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 11, pasta.path());
    auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
    ASSERT_NE(j, nullptr);
    QStringList log;
    QList<QColor> cores;
    runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
        j->esperaConsulta = [](int) {};
        j->executarAcao(TAcaoEdoc::Envia);
        log = j->RichProgresso->lines();
        // The colours are collected while the window is still open, in step with the lines, so
        // that the last colour belongs to the last line.
        for (int i = 0; i < log.size(); ++i) cores << j->RichProgresso->lineColor(i);
        EXPECT_TRUE(salvaArtefato(*j, QStringLiteral("edoc_nativo_demo_envio.png")));
        d.close();
    });
    TNFe nfe;
    j->gerenciarNFe(97111, nfe);
    EXPECT_TRUE(log.contains(QStringLiteral("4401 adicionado ao lote."))) << log.join(u'\n').toStdString();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Certificado digital não informado"))) << log.join(u'\n').toStdString();
    EXPECT_EQ(cores.last(), QColor(Qt::red));
    // Read from the database after the window has closed, so it is the stored situation and not
    // the one shown on screen.
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 97111")).toString(),
              QStringLiteral("D"));
}

} // namespace
} // namespace zelta::test
