/*
 * Drives the NF-e XML export and the e-mail resend of the eDoc window against a fake manager
 * service, an isolated database and scripted dialog answers. The fixture inserts notes and
 * addresses, builds the window on first use and puts note ids under key 1, from which the window's
 * selection query is reopened. Tests then call the single-note functions, the selection checks,
 * the facades or the real buttons, and read the outcome from the service's recorded calls, the
 * files written, and the text and colour of the progress log. Replies and dialog answers have to
 * be set before the call that uses them, because the code under test runs synchronously.
 */
#include "edoc/U_eDoc_ExportacaoNFe.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// Compared with the colour of single log lines: green marks a success line and red a failure or
// refusal.
const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);

// A 44-digit NF-e key ending in the note's id.
QString chaveNota(int id) {
    // The fixed part has 35 digits and the id is zero-padded to 9, which makes 44: id 10 ends in
    // 000000010. An id above 999999999 would lengthen the key and fail the 44-digit check.
    return QStringLiteral("35300111222333000181550010000000001%1").arg(id, 9, 10, QChar(u'0'));
}

class ExportacaoNFe : public EdocTest {
protected:
    // The base set-up comes first because the inserts below need its database. The company's
    // manager parameters carry the fake service's port, so the connection configured later in
    // janela() reaches this service.
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        insereParametrosManager(1, service.port());
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        // The handler reads erroXml when a request arrives, not when it is registered, so a test
        // may set it at any point before the export. The normal reply has a CRLF and accented
        // letters on purpose: the facade test checks how both end up in the file.
        service.on(QStringLiteral("nfe"), QStringLiteral("xml"), [this](const FakeManagerService::Call& c) {
            if (!erroXml.isEmpty()) return service.exception(QStringLiteral("EspdManException"), erroXml);
            return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc>%1 ação</nfeProc>")
                .arg(c.param(QStringLiteral("ChaveNota")));
        });
        // Also read at request time, so one assignment to respostaEmail changes the answer to
        // every later e-mail request.
        service.on(QStringLiteral("nfe"), QStringLiteral("email"), [this](const FakeManagerService::Call&) {
            return respostaEmail;
        });
        // Registered under "*", so "modo" gets this answer for each document kind.
        service.on(QStringLiteral("*"), QStringLiteral("modo"), [](const FakeManagerService::Call&) {
            return QStringLiteral("20/03/2099 00:00:00");
        });
    }

    // The note's number is 1000 + id and its recipient "Cliente <id>", so id 2 appears in messages
    // as 1002 and "Cliente 2". CODIGO_EMPRESA is fixed at 1, the company the window is opened for.
    void insereNota(int id, const QString& situacao, const QString& chave, int entidade = 500, int romaneio = 0) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                               "SERIE, TIPO_DOCUMENTO, FORMA_EMISSAO, CHAVE_ACESSO, DEST_NOME, ID_ENTIDADE_DEST) "
                               "VALUES (:ID, 1, :S, :N, 1, 1, 1, :K, :NOME, :E)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao}, {QStringLiteral("N"), 1000 + id},
                        {QStringLiteral("K"), chave}, {QStringLiteral("NOME"), QStringLiteral("Cliente %1").arg(id)},
                        {QStringLiteral("E"), entidade}}));
        // Zero means the note belongs to no load. Otherwise an outgoing-note row links it to the
        // load, using the one id for the sequence, the note number and ID_NOTA_FISCAL.
        if (romaneio)
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (:ID, 1, :ID, :ID, :R)"),
                    params({{QStringLiteral("ID"), id}, {QStringLiteral("R"), romaneio}}));
    }
    // Gives the note a valid key and the default recipient entity 500, for tests where neither
    // matters.
    void insereNota(int id, const QString& situacao) { insereNota(id, situacao, chaveNota(id)); }

    // TIPO_MAIL decides whether an address is used: the tests take "FA" as a billing address and
    // "CO" as a sales one, which gets no note.
    void insereEmail(int id, int entidade, const QString& email, const QString& tipo) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                               "VALUES (:ID, :E, :M, :T)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("E"), entidade}, {QStringLiteral("M"), email},
                        {QStringLiteral("T"), tipo}}));
    }

    // Builds the window on the first call and returns the same one afterwards, with its manager
    // connection already configured. Rows the window reads while being created must therefore be
    // inserted before the first call, including the indirect ones through log(), corLinha() or
    // selecao().
    TF_eDoc& janela() {
        if (!janela_) {
            IImplementsEdocRef ref;
            CriarGerenciadorEdoc(0, ref, 1);
            janela_ = dynamic_cast<TF_eDoc*>(ref.janela());
            EXPECT_TRUE(janela_);
            EXPECT_TRUE(janela_->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
        }
        // The QPointer does not own the window; if the window is destroyed it turns null and the
        // next call builds a new one.
        return *janela_;
    }

    // The notes under key 1 and the window's selection over them, as the buttons get it.
    db::Query& selecao(const QList<int>& ids) {
        // The key is emptied first so that ids from an earlier selection in the same test do not
        // stay in this one. With an empty list the query opens without rows, which is how the
        // tests get "nothing selected".
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
        TF_eDoc& j = janela();
        // An open query keeps the rows it fetched, so it is closed and reopened after the ids
        // under key 1 have changed.
        j.Q_NFeSelecionada.close();
        j.Q_NFeSelecionada.open();
        return j.Q_NFeSelecionada;
    }

    // The fake records each kind of request it receives, "modo" included, so counts are taken per
    // operation. The order of arrival is kept, which lets tests match the first and second calls
    // to the first and second notes.
    QList<FakeManagerService::Call> chamadas(const QString& operacao) const {
        QList<FakeManagerService::Call> lista;
        for (const auto& c : service.calls())
            if (c.operation == operacao) lista << c;
        return lista;
    }

    QStringList log() { return janela().RichProgresso->lines(); }
    QColor corLinha(int linha) { return janela().RichProgresso->lineColor(linha); }

    // A file that cannot be opened gives a marker instead of an empty string, so a missing file is
    // not mistaken for an empty one in a failed comparison.
    static QString lerArquivo(const QString& caminho) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<ausente>");
        return QString::fromUtf8(f.readAll());
    }

    // The first value is the same CNPJ that janela() passes to configurarConexaoManager.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    // Reply to each e-mail request until a test replaces it, for instance with
    // service.exception(...).
    QString respostaEmail = QStringLiteral("OK,Email enviado com sucesso");
    QString erroXml;   // the service's refusal of the XML request, when set
    TestModalRunner runner;

private:
    QPointer<TF_eDoc> janela_;
};

// --- E-mail of one note ---------------------------------------------------------------------------

TEST_F(ExportacaoNFe, EnviarEmail_EachBillingAddressGetsItsOwnRequest) {
    // Of the five rows only two addresses remain: row 3 repeats row 1, row 4 is of type "CO" and
    // row 5 belongs to entity 501, while the call asks for entity 500.
    insereEmail(1, 500, QStringLiteral("financeiro@cliente.com.br"), QStringLiteral("FA"));
    insereEmail(2, 500, QStringLiteral("contas@cliente.com.br"), QStringLiteral("FA"));
    insereEmail(3, 500, QStringLiteral("financeiro@cliente.com.br"), QStringLiteral("FA"));   // the same address twice
    insereEmail(4, 500, QStringLiteral("vendas@cliente.com.br"), QStringLiteral("CO"));      // not a billing address
    insereEmail(5, 501, QStringLiteral("outro@cliente.com.br"), QStringLiteral("FA"));       // another entity
    TF_eDoc& j = janela();
    enviarEmailNFe(j, chaveNota(10), QStringLiteral("Cliente Um"), QStringLiteral("1010"), 500);

    const auto emails = chamadas(QStringLiteral("email"));
    // ASSERT stops here on a wrong count, since the log positions checked further down hold only
    // for two requests.
    ASSERT_EQ(emails.size(), 2);
    QStringList destinatarios;
    for (const auto& c : emails) {
        SCOPED_TRACE(c.param(QStringLiteral("EmailDestinatario")).toStdString());
        EXPECT_EQ(c.method, QStringLiteral("POST"));
        EXPECT_TRUE(c.authenticated);
        destinatarios << c.param(QStringLiteral("EmailDestinatario"));
        EXPECT_EQ(c.param(QStringLiteral("ChaveNota")), chaveNota(10));
        EXPECT_EQ(c.param(QStringLiteral("Assunto")), QStringLiteral("NOTA FISCAL ELETRÔNICA : 1010"));
        EXPECT_EQ(c.param(QStringLiteral("Texto")), QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica"));
        EXPECT_EQ(c.param(QStringLiteral("AnexaPDF")), QStringLiteral("1"));
        // The copy fields have to be sent and be empty; checking the value alone would also pass
        // if they were left out.
        for (const char* vazio : {"EmailCC", "EmailCCo"}) {
            EXPECT_TRUE(c.hasParam(QString::fromLatin1(vazio))) << vazio;
            EXPECT_TRUE(c.param(QString::fromLatin1(vazio)).isEmpty()) << vazio;
        }
    }
    // Sorted because the test fixes which addresses are used, not the order in which they are sent
    // to.
    std::sort(destinatarios.begin(), destinatarios.end());
    EXPECT_EQ(destinatarios, (QStringList{QStringLiteral("contas@cliente.com.br"), QStringLiteral("financeiro@cliente.com.br")}));

    const QString enviado = QStringLiteral("Email enviado com sucesso! Nota: 1010 ! Destinatário :Cliente Um");
    // The two preparation lines appear once and the three sending lines once per address, so two
    // addresses give 2 + 2 * 3 = 8 lines, with the success lines at indexes 4 and 7.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Configurando envio de email..."), QStringLiteral("Carregando parâmetros..."),
                                  QStringLiteral("Enviando email..."), QStringLiteral("Recuperando retorno..."), enviado,
                                  QStringLiteral("Enviando email..."), QStringLiteral("Recuperando retorno..."), enviado}));
    EXPECT_EQ(corLinha(4), kVerde);
    EXPECT_EQ(corLinha(7), kVerde);
}

TEST_F(ExportacaoNFe, EnviarEmail_RecipientWithoutBillingAddressGetsTheRedLineAndNoRequest) {
    insereEmail(1, 500, QStringLiteral("vendas@cliente.com.br"), QStringLiteral("CO"));
    struct Caso {
        const char* nome;
        QVariant entidade;
    };
    // A null entity must take the same path as an entity whose only address is of another type: a
    // red line, no error and no request.
    for (const Caso& c : {Caso{"only a sales address", 500}, Caso{"no entity at all", QVariant()}}) {
        SCOPED_TRACE(c.nome);
        // Both cases share one window, so the log is emptied to make the refusal line land at
        // index 2 each time.
        janela().RichProgresso->clear();
        enviarEmailNFe(janela(), chaveNota(10), QStringLiteral("Cliente Um"), QStringLiteral("1010"), c.entidade);
        const QStringList linhas = log();
        ASSERT_EQ(linhas.size(), 3);
        EXPECT_EQ(linhas[2], QStringLiteral("Não  existe email cadastrado para destinatário: Cliente Um, nota :1010"));
        EXPECT_EQ(corLinha(2), kVermelho);
    }
    // Checked after the loop, so it covers both cases.
    EXPECT_TRUE(chamadas(QStringLiteral("email")).isEmpty());
}

TEST_F(ExportacaoNFe, EnviarEmail_ServiceErrorIsLoggedInRedAndTheButtonsComeBack) {
    insereEmail(1, 500, QStringLiteral("a@cliente.com.br"), QStringLiteral("FA"));
    insereEmail(2, 500, QStringLiteral("b@cliente.com.br"), QStringLiteral("FA"));
    // service.exception() builds the reply in the form the manager uses for errors; the class name
    // and the message both come back in the log line.
    respostaEmail = service.exception(QStringLiteral("EspdManException"), QStringLiteral("Servidor SMTP recusou"));
    TF_eDoc& j = janela();
    // Disabled by hand first, otherwise finding the buttons enabled at the end would prove
    // nothing.
    j.habilitarBotoes(false);
    // The refusal must not leave the function: it is turned into a log line. This differs from
    // exportarXMLNFe, which raises to its caller.
    EXPECT_NO_THROW(enviarEmailNFe(j, chaveNota(10), QStringLiteral("Cliente Um"), QStringLiteral("1010"), 500));
    // The first refusal ends the note's run.
    EXPECT_EQ(chamadas(QStringLiteral("email")).size(), 1);
    ASSERT_FALSE(log().isEmpty());
    EXPECT_EQ(log().last(), QStringLiteral("EspdManException Servidor SMTP recusou"));
    EXPECT_EQ(corLinha(int(log().size()) - 1), kVermelho);
    EXPECT_TRUE(j.B_ReenviaEmail->isEnabled());
    EXPECT_TRUE(j.B_Documentos->isEnabled());
}

// --- XML of one note -----------------------------------------------------------------------------

TEST_F(ExportacaoNFe, ExportarXML_RefusesAKeyThatIsNotFortyFourDigitsBeforeAskingTheService) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Three of these are exactly 44 characters long (the one with "../../", the one ending in x
    // and the one starting with a space), so a length check alone would let them through. The
    // others are empty, 25 digits and 45 digits. The key becomes the file name, which is why path
    // characters matter.
    const QStringList chaves{QString(), QStringLiteral("3530011122233300018155001"),
                             QStringLiteral("../../") + chaveNota(1).left(38),
                             chaveNota(1).left(43) + u'x', chaveNota(1) + u'0', u' ' + chaveNota(1).left(43)};
    for (const QString& chave : chaves) {
        SCOPED_TRACE(chave.toStdString());
        dialogs.expect(QStringLiteral("Problemas ao exportar XML!\rChave de acesso inválida: \"%1\". A chave deve ter 44 dígitos.")
                           .arg(chave))
            .type(ui::mtError);
        // Disabled before each key, to show that the buttons come back even though the function
        // leaves by an exception.
        janela().habilitarBotoes(false);
        // A try block is used rather than EXPECT_THROW because the message has to be inspected as
        // well; reaching ADD_FAILURE means nothing was raised.
        try {
            exportarXMLNFe(janela(), chave, pasta.path(), 1);
            ADD_FAILURE() << "not raised";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Problemas ao exportar XML!\rChave de acesso inválida")));
        }
        EXPECT_TRUE(janela().B_ExportaXML->isEnabled());
    }
    EXPECT_TRUE(chamadas(QStringLiteral("xml")).isEmpty());
    // AllEntries also lists subfolders, so a folder created from the key containing "../../" would
    // be noticed.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ExportacaoNFe, ExportarXML_WritesOnlyInsideAnExistingFolderAndNeverThroughALink) {
    QTemporaryDir pasta, fora;
    ASSERT_TRUE(pasta.isValid() && fora.isValid());
    // The target lies in a second temporary folder, so writing through the link would change a
    // file outside the chosen one.
    const QString alvo = fora.filePath(QStringLiteral("alheio.txt"));
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    // The link has exactly the name the export gives to note 1, so the export meets it at its own
    // destination.
    const QString atalho = pasta.filePath(chaveNota(1) + QStringLiteral(".xml"));
    ASSERT_TRUE(QFile::link(alvo, atalho));
    // The two boxes are queued in the order of the two calls below: the link first, then the
    // missing folder.
    dialogs.expectMatch(QStringLiteral("^Problemas ao exportar XML!\rO arquivo .* é um atalho"), ui::mrOk);
    dialogs.expectMatch(QStringLiteral("^Problemas ao exportar XML!\rA pasta \".*inexistente\" não existe\\.$"), ui::mrOk)
        .type(ui::mtError);
    EXPECT_THROW(exportarXMLNFe(janela(), chaveNota(1), pasta.path(), 1), Exception);
    EXPECT_THROW(exportarXMLNFe(janela(), chaveNota(1), pasta.filePath(QStringLiteral("inexistente")), 1), Exception);
    // An exception alone would not show when the refusal happened; the untouched content shows
    // that nothing was written through the link first.
    EXPECT_EQ(lerArquivo(alvo), QStringLiteral("intacto"));
}

TEST_F(ExportacaoNFe, ExportarXML_FullDiskKeepsTheOldFileAndSaysSo) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(chaveNota(1) + QStringLiteral(".xml"));
    {
        // The inner block closes the file before the export starts, so its content is on disk by
        // then.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<nfeProc>exportado antes</nfeProc>");
    }
    // The box has to give the cause and also say that the earlier file was kept, which the checks
    // after the export confirm.
    dialogs
        .expectMatch(
            QStringLiteral("^Problemas ao exportar XML!\rNão foi possível gravar o arquivo \".*%1\\.xml\": não há "
                           "espaço livre no disco\\. .*o arquivo anterior, se havia, foi mantido\\.$")
                .arg(chaveNota(1)),
            ui::mrOk)
        .type(ui::mtError);
    {
        // The block limits the simulated full disk to the export, so the object is gone before the
        // folder is read again.
        core::SimulatedFullDisk disco(40);
        EXPECT_THROW(exportarXMLNFe(janela(), chaveNota(1), pasta.path(), 1), Exception);
    }
    EXPECT_EQ(lerArquivo(arquivo), QStringLiteral("<nfeProc>exportado antes</nfeProc>"));
    // Hidden files are listed too, so a partly written temporary file left beside the old one
    // would fail the comparison.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{chaveNota(1) + QStringLiteral(".xml")});
    EXPECT_TRUE(janela().B_ExportaXML->isEnabled());
}

TEST_F(ExportacaoNFe, ExportarXML_ServiceErrorShowsTheBoxAndRaisesTheSameText) {
    QTemporaryDir pasta;
    erroXml = QStringLiteral("Nota não encontrada");
    // The text is the fixed prefix, a carriage return, then the service's exception class and
    // message joined by a space. The box and the exception must carry it identically.
    const QString esperado = QStringLiteral("Problemas ao exportar XML!\rEspdManException Nota não encontrada");
    dialogs.expect(esperado).type(ui::mtError);
    try {
        exportarXMLNFe(janela(), chaveNota(1), pasta.path(), 1);
        ADD_FAILURE() << "not raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), esperado);
    }
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

// --- Selection checks ------------------------------------------------------------------------------

TEST_F(ExportacaoNFe, VerificaSelecao_RefusesNotesNeitherAuthorisedNorCancelledNamingThem) {
    // Only "A" and "C" are accepted, so of the four notes the refusal names ids 2 and 4, as
    // 1002,1004. The numbers are joined by a comma without a space.
    insereNota(1, QStringLiteral("A"));
    insereNota(2, QStringLiteral("P"));
    insereNota(3, QStringLiteral("C"));
    insereNota(4, QStringLiteral("D"));
    // Pairs each check with its own refusal text, so export and e-mail go through the same three
    // selections.
    struct Caso {
        const char* nome;
        std::function<void(TF_eDoc&, db::Query&)> verifica;
        QString recusa;
    };
    const Caso casos[] = {
        {"export", [](TF_eDoc& j, db::Query& s) { j.verificaSelecaoExportaXml(s); },
         QStringLiteral("A(s) nota(s) 1002,1004 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML "
                        "de notas fiscais Autorizadas ou Canceladas! ")},
        {"e-mail", [](TF_eDoc& j, db::Query& s) { j.verificaSelecaoReenviarEmail(s); },
         QStringLiteral("Para a(s) nota(s) 1002,1004 selecionada(s) não é permitido envio de email! Somente é permitido "
                        "enviar e-mail de notas fiscais Autorizadas ou Canceladas! ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.expect(c.recusa).type(ui::mtWarning);
        // One unacceptable note is enough to refuse the whole selection. Abort stops the action
        // after the warning has already been shown.
        EXPECT_THROW(c.verifica(janela(), selecao({1, 2, 3, 4})), Abort);
        // An empty selection is refused too, with the same text for both checks.
        dialogs.expect(QStringLiteral("Atenção! Selecione uma nota para prosseguir! ")).type(ui::mtWarning);
        EXPECT_THROW(c.verifica(janela(), selecao({})), Abort);
        // No box is queued here: an acceptable selection passes silently.
        EXPECT_NO_THROW(c.verifica(janela(), selecao({1, 3})));
    }
}

// --- Export facade -----------------------------------------------------------------------------------

TEST_F(ExportacaoNFe, ExportarFacade_WritesOneFilePerNoteWithTheServicesXml) {
    insereNota(1, QStringLiteral("A"));
    insereNota(2, QStringLiteral("C"));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TF_eDoc& j = janela();
    // An old line put in the log; the exact comparison below holds only if the facade clears the
    // log before it writes.
    j.exibirLog(QStringLiteral("linha antiga"));
    // The facade asks for confirmation first and for the folder second, and the answers are queued
    // in that order.
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes).type(ui::mtConfirmation);
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    exportarXmlFacade(j, selecao({1, 2}));

    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        // The service sent CRLF after the XML declaration and nothing at the end, while the file
        // has a single LF there and one more at the end. The accented text must come out as UTF-8.
        EXPECT_EQ(lerArquivo(pasta.filePath(chaveNota(id) + QStringLiteral(".xml"))),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc>%1 ação</nfeProc>\n").arg(chaveNota(id)));
    }
    const auto xmls = chamadas(QStringLiteral("xml"));
    ASSERT_EQ(xmls.size(), 2);
    EXPECT_EQ(xmls[0].method, QStringLiteral("GET"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
    // One line per note, a blank one and then the result, which puts the green line at index 3.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Recuperando XML"), QStringLiteral("Recuperando XML"), QString(),
                                  QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta.path()}));
    EXPECT_EQ(corLinha(3), kVerde);
    EXPECT_TRUE(j.B_ExportaXML->isEnabled());
}

TEST_F(ExportacaoNFe, ExportarFacade_NoOrCancelledFolderDoesNothing) {
    insereNota(1, QStringLiteral("A"));
    TF_eDoc& j = janela();
    j.exibirLog(QStringLiteral("linha antiga"));
    // After "no", no folder dialog is queued; after "yes", std::nullopt stands for a folder dialog
    // that was cancelled.
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrNo);
    exportarXmlFacade(j, selecao({1}));
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    dialogs.expectDialog(ui::DialogKind::Folder, std::nullopt);
    exportarXmlFacade(j, selecao({1}));
    EXPECT_TRUE(chamadas(QStringLiteral("xml")).isEmpty());
    // The old line is still there, so the log is cleared only once a folder has been chosen.
    EXPECT_EQ(log(), QStringList{QStringLiteral("linha antiga")});
    EXPECT_TRUE(j.B_ExportaXML->isEnabled());
}

TEST_F(ExportacaoNFe, ExportarFacade_AFailedNoteStopsTheRunAndIsLoggedInRed) {
    // The key "123" makes the first note fail the key check, while the second is valid and would
    // be exported if the run went on.
    insereNota(1, QStringLiteral("A"), QStringLiteral("123"));
    insereNota(2, QStringLiteral("A"));
    QTemporaryDir pasta;
    TF_eDoc& j = janela();
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes);
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    const QString erro =
        QStringLiteral("Problemas ao exportar XML!\rChave de acesso inválida: \"123\". A chave deve ter 44 dígitos.");
    dialogs.expect(erro).type(ui::mtError);
    // exportarXMLNFe raises, but the facade catches the error and writes it to the log, so the
    // caller sees no exception.
    EXPECT_NO_THROW(exportarXmlFacade(j, selecao({1, 2})));
    // Empty although note 2 is valid: the run stopped at note 1, which failed before any request.
    EXPECT_TRUE(chamadas(QStringLiteral("xml")).isEmpty());
    // The log breaks the message's lines as it shows them.
    EXPECT_EQ(log(), (QStringList{QStringLiteral(" ")} + erro.split(u'\r')));
    // The message contains one carriage return and so takes two lines after the initial " ", which
    // makes index 2 its last line.
    EXPECT_EQ(corLinha(2), kVermelho);
    EXPECT_TRUE(j.B_ExportaXML->isEnabled());
}

// --- E-mail facade -----------------------------------------------------------------------------------

TEST_F(ExportacaoNFe, ReenviarFacade_ConfirmedSendsEveryNoteOfTheSelection) {
    // The notes go to different entities with one billing address each, so the test can tell which
    // address was used for which note.
    insereNota(1, QStringLiteral("A"), chaveNota(1), 500);
    insereNota(2, QStringLiteral("C"), chaveNota(2), 501);
    insereEmail(1, 500, QStringLiteral("um@cliente.com.br"), QStringLiteral("FA"));
    insereEmail(2, 501, QStringLiteral("dois@cliente.com.br"), QStringLiteral("FA"));
    TF_eDoc& j = janela();
    j.exibirLog(QStringLiteral("linha antiga"));
    dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrYes).type(ui::mtConfirmation);
    reenviarEmailFacade(j, selecao({1, 2}));
    const auto emails = chamadas(QStringLiteral("email"));
    ASSERT_EQ(emails.size(), 2);
    EXPECT_EQ(emails[0].param(QStringLiteral("ChaveNota")), chaveNota(1));
    EXPECT_EQ(emails[0].param(QStringLiteral("EmailDestinatario")), QStringLiteral("um@cliente.com.br"));
    EXPECT_EQ(emails[1].param(QStringLiteral("ChaveNota")), chaveNota(2));
    EXPECT_EQ(emails[1].param(QStringLiteral("Assunto")), QStringLiteral("NOTA FISCAL ELETRÔNICA : 1002"));
    // The confirmed resend clears the log before it starts.
    EXPECT_FALSE(log().contains(QStringLiteral("linha antiga")));
    EXPECT_TRUE(log().contains(QStringLiteral("Email enviado com sucesso! Nota: 1002 ! Destinatário :Cliente 2")));
    EXPECT_TRUE(j.B_ReenviaEmail->isEnabled());
}

// The bank-slip question follows whatever the answer to the notes' one, only
// for a company that e-mails its slips.
TEST_F(ExportacaoNFe, ReenviarFacade_BankSlipQuestionDependsOnTheCompanyOnly) {
    insereNota(1, QStringLiteral("A"));
    // One company setting with the answers to the two questions, and the operation codes that the
    // slip step must then receive.
    struct Caso {
        const char* nome;
        QVariant enviaBoleto;      // ZELTA_FIN.PARAMETROS.ENVIAR_EMAIL_BOLETO; no row when invalid
        int respostaNota;
        int respostaBoleto;        // mrNone: no question expected
        QList<int> operacoes;
    };
    // The first and third rows separate the two answers: refusing the notes still leads to the
    // slip question, and only the answer to that one decides whether the slip step runs.
    const Caso casos[] = {
        {"no to the notes, yes to the slips", 1, ui::mrNo, ui::mrYes, {1}},
        {"yes to both", 1, ui::mrYes, ui::mrYes, {1}},
        {"no to the slips", 1, ui::mrNo, ui::mrNo, {}},
        {"company without slips by e-mail", 0, ui::mrYes, ui::mrNone, {}},
        {"company without financial parameters", QVariant(), ui::mrNo, ui::mrNone, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without a parameter row, so an invalid QVariant really means a company
        // with no financial parameters.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.PARAMETROS"));
        if (c.enviaBoleto.isValid())
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) VALUES (1, :V)"),
                    params({{QStringLiteral("V"), c.enviaBoleto}}));
        // A new window is built for each case after its parameter row is in place, instead of the
        // shared one from janela().
        TF_eDoc* j = nullptr;
        {
            IImplementsEdocRef ref;
            CriarGerenciadorEdoc(0, ref, 1);
            j = dynamic_cast<TF_eDoc*>(ref.janela());
        }
        ASSERT_TRUE(j);
        // The callback runs while gerenciarNFe below holds the window open as a modal dialog, so
        // it has to be registered before that call.
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            QList<int> operacoes;
            // Replaces the slip step by a recorder, so no slip is generated. It also checks that
            // the button is disabled during the work and that the step gets the one-note
            // selection. It captures operacoes by reference, so it is valid only inside this
            // callback.
            j->passosEnvioNFe.gerarEnviarBoletos = [&](TF_eDoc& janela, db::Query& s, int operacao) {
                EXPECT_FALSE(janela.B_ReenviaEmail->isEnabled());
                EXPECT_EQ(s.recordCount(), 1);
                operacoes << operacao;
            };
            dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), c.respostaNota);
            // With mrNone no answer is queued for the slip question, because the case expects it
            // not to be asked.
            if (c.respostaBoleto != ui::mrNone)
                dialogs.expect(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"),
                               c.respostaBoleto)
                    .type(ui::mtConfirmation);
            ASSERT_TRUE(test::click(*j, QStringLiteral("B_ReenviaEmail")));
            EXPECT_EQ(operacoes, c.operacoes);
            EXPECT_TRUE(j->B_ReenviaEmail->isEnabled());
            // Closing the dialog ends the modal run and lets gerenciarNFe return; without it the
            // test would hang there.
            d.close();
        });
        TNFe nfe;
        j->gerenciarNFe(1, nfe);
        // Verified in each pass, so a question that was not asked is reported under its own case.
        dialogs.verify();
    }
}

// The load page routes both buttons to the NF-e facades, over its ticked notes.
TEST_F(ExportacaoNFe, Botoes_LoadPageRunsTheNFeFacadesOnItsTickedNotes) {
    // Both notes belong to load 7, one authorised and one not, so ticking all of them must lead to
    // a refusal that names only 1002.
    insereNota(1, QStringLiteral("A"), chaveNota(1), 500, 7);
    insereNota(2, QStringLiteral("P"), chaveNota(2), 500, 7);
    // The load page takes its loads from key 14, so load 7 is put there before the page opens.
    InsereClausulaIn(14, 7);
    TF_eDoc& j = janela();
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        ASSERT_TRUE(test::click(j, QStringLiteral("B_SelecionarTodos")));
        // The texts are those of the NF-e selection checks, which shows that the load page's
        // buttons end in the NF-e facades.
        dialogs.expect(QStringLiteral("A(s) nota(s) 1002 selecionada(s) não podem ser exportadas! Somente é permitido "
                                      "exportar XML de notas fiscais Autorizadas ou Canceladas! "));
        test::click(j, QStringLiteral("B_ExportaXML"));
        dialogs.expect(QStringLiteral("Para a(s) nota(s) 1002 selecionada(s) não é permitido envio de email! Somente é "
                                      "permitido enviar e-mail de notas fiscais Autorizadas ou Canceladas! "));
        test::click(j, QStringLiteral("B_ReenviaEmail"));
        EXPECT_TRUE(j.B_ExportaXML->isEnabled());
        d.close();
    });
    j.gerenciarRomaneio();
    // Note 1 is acceptable by itself, yet nothing is requested for it, because the refusal covers
    // the whole selection.
    EXPECT_TRUE(chamadas(QStringLiteral("xml")).isEmpty());
    EXPECT_TRUE(chamadas(QStringLiteral("email")).isEmpty());
}

} // namespace
} // namespace zelta::test
