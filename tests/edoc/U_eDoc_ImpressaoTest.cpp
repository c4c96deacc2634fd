/*
 * Checks how the eDoc window prints and previews NF-e, NFS-e, MDF-e and CT-e, and how it handles
 * an imported incoming document. The fixture puts a fake manager service behind the window's
 * connection and recorders behind the print services. Tests insert documents, whose PDFs the same
 * service hands out, select them under a key, run the print or preview, and compare the requests,
 * the merged file's pages, the messages and the progress log. Documents that cannot come from the
 * manager are collected under key 5 or 25 for the local reports, so those keys are read back too.
 * The window is built last in the set-up and destroyed first, because it depends on everything
 * else.
 */
#include "edoc/U_eDoc_Impressao.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;
using netdoubles::FakeReply;

// A one-page PDF that reads `texto`.
QByteArray pdf(const QString& texto) {
    // The bytes are collected in memory, so the fake service can serve the PDF without a file on
    // disk.
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    {
        // The PDF is complete only once the writer is finished, so writer and painter live in a
        // block that ends before dados is returned. The painter is declared second and so
        // destroyed first, while its device still exists.
        QPdfWriter escritor(&buffer);
        QPainter p(&escritor);
        p.drawText(QPointF(500, 500), texto);
    }
    return dados;
}

// A 44-digit key ending in the document's id.
QString chave(int id) { return QStringLiteral("5030011122233300018155001000000000%1").arg(id, 10, 10, QChar(u'0')); }

// One request to "imprime" as the manager received it.
struct Pedido {
    // The document kind as the manager saw it: "nfe", "nfse", "mdfe" or "cte" in these tests.
    QString tipo;
    // Kept as ordered pairs instead of a map, so tests can check the order and the exact spelling
    // of the names ("Url" and "url" both occur).
    netdoubles::Pairs parametros;
};

// The manager window over company 1 in manager-service mode, its connection
// ready, printing through recorded print services. The fake manager answers
// "imprime": with url=1 the address of the document's PDF, which the same
// service serves; otherwise "OK", or an exception for the keys in `recusadas`.
class Impressao : public EdocTest {
protected:
    void SetUp() override {
        // The merged files are named by the second: suites running side by
        // side each get a temporary folder of their own.
        ASSERT_TRUE(temporaria.isValid());
        // qgetenv returns a null array when the variable is not set, which TearDown uses to tell
        // "unset" from "empty". The change is made before the base set-up and the window, so
        // whatever they do already sees the new folder.
        tmpdirAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        EdocTest::SetUp();
        insereParametrosManager(1, service.port());
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        // Gives the company a known city, which the NFS-e requests must send as NomeCidade.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET MUNICIPIO = 'Campo Grande' WHERE CODIGO_EMPRESA = 1"));
        // Every print first tells the manager whether the DANFE shows the taxable unit.
        service.on(QStringLiteral("nfe"), QStringLiteral("modo"), [this](const FakeManagerService::Call& c) {
            unidadeTributada << c.param(QStringLiteral("ImprimirUnidadeTributada"));
            return QStringLiteral("OK");
        });
        // "*" covers each document kind with one handler. The request is recorded before the
        // answer is chosen, so refused requests count in pedidos as well.
        service.on(QStringLiteral("*"), QStringLiteral("imprime"), [this](const FakeManagerService::Call& c) {
            pedidos.push_back({c.kind, c.params});
            const QString documento = c.param(QStringLiteral("ChaveNota"));
            if (recusadas.contains(documento))
                return service.exception(QStringLiteral("EspdManException"), QStringLiteral("Documento não localizado"));
            // Only url=1 gets an address back. The values 0 and 2, used when the manager itself
            // prints, get a plain OK.
            if (c.param(QStringLiteral("url")) != u"1") return QStringLiteral("OK");
            // The address ends in a line break, so the download works only if the caller strips it
            // from the reply.
            return service.baseUrl() + QStringLiteral("/arquivos/") + documento + QStringLiteral(".pdf\r\n");
        });
        // The path "/arquivos/1001.pdf" is looked up as "1001". A name missing from pdfs answers
        // 404, so a test makes a download fail by erasing the entry.
        service.http().onPrefix(QStringLiteral("GET"), QStringLiteral("/arquivos/"), [this](const netdoubles::RecordedRequest& r) {
            const QString documento = QFileInfo(r.path).completeBaseName();
            const auto pdfDoDocumento = pdfs.find(documento);
            if (pdfDoDocumento == pdfs.end()) return FakeReply::text(QStringLiteral("não encontrado"), 404);
            return FakeReply::bytes(pdfDoDocumento->second, "application/pdf");
        });
        // Built after the rows above are in place. The connection belongs to the window, so it has
        // to be configured for each new window.
        janela = std::make_unique<TF_eDoc>(nullptr);
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
    }

    void TearDown() override {
        // The log is read before janela.reset(), because log() goes through the window; after a
        // failure it often tells at which step the run ended.
        if (HasFailure()) ADD_FAILURE() << "log:\n" << log().join(u'\n').toStdString();
        // The window goes before the base tear-down, while the base set-up it relies on still
        // exists.
        janela.reset();
        EdocTest::TearDown();
        // Removed if it was not set before; writing back an empty value would leave TMPDIR
        // defined, which is not the same thing.
        if (tmpdirAnterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAnterior);
    }

    // imprimePDF 1 makes the program download PDFs and print them locally, while 0 makes the
    // manager print. tarja 1 stamps cancelled notes. It is an UPDATE, so it relies on the row that
    // SetUp inserted.
    void parametrosVendas(int imprimePDF, int tarja) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = :P, NFE_TARJA_CANCELADA = :T "
                               "WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("P"), imprimePDF}, {QStringLiteral("T"), tarja}}));
    }

    // Note `id` numbered 1000 + id; its PDF reads "DOC-<number>".
    void insereNota(int id, const QString& situacao, int forma) {
        // FORMA_EMISSAO matters as much as SITUACAO: in these tests 1 is normal emission, while 2
        // and 5 are contingency, which can make a note printable without authorisation.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, "
                               "NUMERO_DOCUMENTO, SERIE, TIPO_DOCUMENTO, CHAVE_ACESSO, DEST_NOME, VALOR_TOTAL) "
                               "VALUES (:ID, 1, :S, :F, :N, 1, 1, :K, 'Cliente', 100)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao}, {QStringLiteral("F"), forma},
                        {QStringLiteral("N"), 1000 + id}, {QStringLiteral("K"), chave(id)}}));
        pdfs[chave(id)] = pdf(QStringLiteral("DOC-%1").arg(1000 + id));
        // The same PDF is also stored under the note's number, because an NFS-e is fetched by its
        // RPS number and not by a 44-digit key.
        pdfs[QString::number(1000 + id)] = pdfs[chave(id)];
    }

    // Here the document number is the id itself, not 1000 + id, so messages name CT-e 3 as "3".
    // manual = 1 marks a document typed by hand, which goes to a different report.
    void insereCTe(int id, const QString& situacao, int forma, int manual = 0) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                               "FORMA_EMISSAO, CHAVE_ACESSO, DOCUMENTO_MANUAL) VALUES (:ID, 1, :ID, 1, :S, :F, :K, :M)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao}, {QStringLiteral("F"), forma},
                        {QStringLiteral("K"), chave(id)}, {QStringLiteral("M"), manual}}));
        pdfs[chave(id)] = pdf(QStringLiteral("CTE-%1").arg(id));
    }

    // The situation is written to both SITUACAO and SITUACAO_MDFE. No PDF is registered, so a
    // manifest can be printed through the manager here but not downloaded.
    void insereMDFe(int id, const QString& situacao, int forma) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, NUMERO_MDFE, SERIE, SITUACAO, "
                               "SITUACAO_MDFE, FORMA_EMISSAO, CHAVE_ACESSO) VALUES (:ID, 1, :ID, :ID, 1, :S, :S, :F, :K)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("S"), situacao}, {QStringLiteral("F"), forma},
                        {QStringLiteral("K"), chave(id)}}));
    }

    // The ids under key 1 and the window's selection query over them.
    static db::Query& selecao(db::Query& consulta, const std::vector<int>& ids) {
        // Key 1 is shared by all the selection queries, so it is emptied before the new ids go in,
        // and the query is reopened to read them. The query is a parameter because each document
        // kind has its own.
        LimpaClausulaIn(1);
        for (int id : ids) InsereClausulaIn(1, id);
        consulta.close();
        consulta.open();
        return consulta;
    }

    // Shows one page and hides the rest. The window decides which kind of document to act on from
    // its pages, so a second visible page could change the route.
    void somente(ui::TabSheet* pagina) {
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == pagina);
        janela->PageControl1->setActivePage(pagina);
    }

    // Ticks printing through the manager and selects the second entry; the first stands for the
    // manager's default printer and counts as no choice.
    void escolheImpressora(const QString& impressora) {
        janela->CheckUtilizaImpressaoEdoc->setChecked(true);
        janela->ComboBoxImpressoras->clear();
        janela->ComboBoxImpressoras->addItems({QStringLiteral("Impressora Padrão eDoc"), impressora});
        janela->ComboBoxImpressoras->setCurrentIndex(1);
    }

    // Reads back the ids stored under a key. Sorting them by number makes the comparison
    // independent of the order in which they were inserted.
    QList<int> chaveIn(int c) {
        QList<int> ids;
        db::Query q(DataBaseName());
        q.sql().add(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO"));
        q.paramByName(QStringLiteral("C")).setValue(c);
        q.open();
        for (q.first(); !q.eof(); q.next()) ids << int(q.field(0).asInteger());
        return ids;
    }

    // The requests' values of one parameter, in order.
    QStringList parametro(const QString& nome) const {
        // Gives one entry per request, empty where the request lacks the parameter, so positions
        // match those in pedidos. The name is compared with case: "Url" does not find "url".
        QStringList valores;
        for (const Pedido& p : pedidos) {
            QString valor;
            for (const auto& [n, v] : p.parametros)
                if (n == nome) valor = v;
            valores << valor;
        }
        return valores;
    }

    // Names only, in the order sent; comparing the whole list also catches a parameter that was
    // added or left out.
    static QStringList nomes(const Pedido& p) {
        QStringList n;
        for (const auto& par : p.parametros) n << par.first;
        return n;
    }

    QStringList log() const { return janela->RichProgresso->lines(); }

    // Only the first line containing the text is judged: it is false if that line has another
    // colour, even if a later match is red, and also if no line matches.
    bool logEmVermelho(const QString& trecho) const {
        const QStringList linhas = log();
        for (int i = 0; i < linhas.size(); ++i)
            if (linhas[i].contains(trecho)) return janela->RichProgresso->lineColor(i) == QColor(Qt::red);
        return false;
    }

    // The merged file's pages, as text, in order.
    static QStringList paginas(const QString& arquivo) {
        // The extracted text separates pages by form feeds. Empty parts are dropped, so a page
        // without text would not be counted.
        return print::printtest::pdfText(arquivo).split(u'\f', Qt::SkipEmptyParts);
    }

    // The name has to be the prefix followed by exactly 14 digits, such as
    // Danfe20300102030405.pdf, and the file has to lie directly in the temporary folder.
    static void esperaMesclado(const QString& arquivo, const QString& prefixo) {
        EXPECT_TRUE(QFileInfo(arquivo).fileName().contains(QRegularExpression(QStringLiteral("^%1\\d{14}\\.pdf$").arg(prefixo))))
            << arquivo.toStdString();
        EXPECT_EQ(QFileInfo(arquivo).absolutePath() + u'/', PastaTemporaria());
    }

    QTemporaryDir temporaria;
    QByteArray tmpdirAnterior;
    QStringList unidadeTributada;
    // Declared before the window, so by the language's reverse order of destruction it outlives
    // it.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    // Maps a file name without extension to the PDF served for it.
    std::map<QString, QByteArray> pdfs;
    std::vector<Pedido> pedidos;
    // Document keys the fake answers with an exception instead of OK or an address.
    QStringList recusadas;
    print::printtest::RecordingServices servicos;
    // Installs the recorder for the fixture's lifetime. It holds servicos, so it is declared after
    // it and destroyed before it.
    print::ScopedPrintServices instalaServicos{servicos};
    TestModalRunner runner;
    std::unique_ptr<TF_eDoc> janela;
};

// --- Selection check -----------------------------------------------------------------------

TEST_F(Impressao, VerificaSelecaoAutorizada_AcceptsAuthorisedAndContingencyNotesOnly) {
    // Situation and form together decide: "A" passes, and so do "P" with form 5 and "D" with form
    // 2, which are contingency. "P" and "D" with form 1 are refused, as is "C".
    insereNota(1, QStringLiteral("A"), 1);
    insereNota(2, QStringLiteral("P"), 5);
    insereNota(3, QStringLiteral("D"), 2);
    insereNota(4, QStringLiteral("P"), 1);
    insereNota(5, QStringLiteral("D"), 1);
    insereNota(6, QStringLiteral("C"), 1);
    // The refused numbers are both the expected text and the switch: an empty string marks a
    // selection that has to be accepted.
    struct Caso {
        std::vector<int> notas;
        const char* recusadas;  // empty: accepted
    };
    // In the second selection note 1 is fine and 4 and 5 are named as 1004,1005; in the third note
    // 2 is fine and only 1006 is named. One refused note blocks the whole selection.
    const std::vector<Caso> casos{{{1, 2, 3}, ""}, {{1, 4, 5}, "1004,1005"}, {{6, 2}, "1006"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.recusadas);
        db::Query& notas = selecao(janela->Q_NFeSelecionada, caso.notas);
        if (*caso.recusadas == 0) {
            EXPECT_NO_THROW(janela->verificaSelecaoAutorizada(notas));
            continue;
        }
        // The numbers are joined by a comma without a space here, unlike the closing message of
        // the print, which writes "1003, 1004".
        dialogs.expect(QStringLiteral("Não é permitido a impressão dos Documentos da(s) nota(s) ") +
                       QString::fromLatin1(caso.recusadas) +
                       QStringLiteral(" pois somente é permitido a impressão de Documentos de notas fiscais Autorizadas ou "
                                      "Emitidas em Contingência! "))
            .type(ui::mtWarning);
        EXPECT_THROW(janela->verificaSelecaoAutorizada(notas), Abort);
    }
    dialogs.expect(QStringLiteral("Atenção! Selecione uma nota para prosseguir! ")).type(ui::mtWarning);
    // An empty selection is refused as well, by its own message and the same Abort.
    EXPECT_THROW(janela->verificaSelecaoAutorizada(selecao(janela->Q_NFeSelecionada, {})), Abort);
}

TEST_F(Impressao, ImpressoraEdocEscolhida_IsTheChosenPrinterOnlyWhenPrintingThroughTheManager) {
    EXPECT_TRUE(janela->impressoraEdocEscolhida().isEmpty());
    escolheImpressora(QStringLiteral("Zebra"));
    EXPECT_EQ(janela->impressoraEdocEscolhida(), QStringLiteral("Zebra"));
    // Index 0 is the default-printer entry, so it gives no name although printing through the
    // manager is still ticked.
    janela->ComboBoxImpressoras->setCurrentIndex(0);
    EXPECT_TRUE(janela->impressoraEdocEscolhida().isEmpty());
    janela->ComboBoxImpressoras->setCurrentIndex(1);
    // The named printer is selected again, but without the tick it is ignored.
    janela->CheckUtilizaImpressaoEdoc->setChecked(false);
    EXPECT_TRUE(janela->impressoraEdocEscolhida().isEmpty());
}

TEST_F(Impressao, GridAtiva_IsThePurchaseOrderOrLoadGridNoneForOneNoteElseTheDefault) {
    struct Caso {
        ui::TabSheet* pagina;
        ui::DataGrid* esperada;
    };
    // The same default, GridCte, is passed in each case, so only the CT-e page returns it; the
    // NF-e page, which shows one note without a grid, must return null and not the default.
    const std::vector<Caso> casos{{janela->TabSheetOrdemCompra, janela->GridOrdemCompra},
                                  {janela->TabSheetRomaneio, janela->GridRomaneio},
                                  {janela->TabSheetNFe, nullptr},
                                  {janela->TabSheetCTe, janela->GridCte}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.pagina->objectName().toStdString());
        somente(caso.pagina);
        EXPECT_EQ(janela->gridAtiva(janela->GridCte), caso.esperada);
    }
    // The load page brings its trip page along: the load grid still counts.
    somente(janela->TabSheetRomaneio);
    // The trip page is the active one here and its own grid is passed as the default, yet the
    // result is the load grid: the visible load page takes precedence.
    janela->TabSheetViagem->setTabVisible(true);
    janela->PageControl1->setActivePage(janela->TabSheetViagem);
    EXPECT_EQ(janela->gridAtiva(janela->GridViagem), janela->GridRomaneio);
}

// --- NF-e print ------------------------------------------------------------------------------

TEST_F(Impressao, ImprimeNFe_PrinterModeAsksTheManagerForThePrintableNotesOnly) {
    parametrosVendas(0, 0);
    // Notes 1 (authorised) and 2 (denied but in contingency, form 2) can be printed; note 3 has
    // the same situation as note 2 with normal emission and cannot.
    insereNota(1, QStringLiteral("A"), 1);
    insereNota(2, QStringLiteral("D"), 2);
    insereNota(3, QStringLiteral("D"), 1);
    escolheImpressora(QStringLiteral("Zebra Expedição"));
    QStringList passos;
    // The hook writes down how many requests had been made when it ran. The expected "unidade:0"
    // shows that it ran once, ahead of the first print request.
    janela->passosEnvioNFe.configurarImpressaoUnidadeTributada = [&](TF_eDoc&) {
        passos << QStringLiteral("unidade:%1").arg(pedidos.size());
    };
    // Unlike verificaSelecaoAutorizada, the print does not refuse a mixed selection: it skips note
    // 3, prints the others and reports both facts in one message.
    dialogs.expect(QStringLiteral("Os Documentos 1003 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                  "Denegados!\rOS outros Documentos Selecionados foram impressos!"))
        .type(ui::mtWarning);
    // The second argument selects the kind: false for NF-e, true for NFS-e.
    TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFeSelecionada, {1, 2, 3}), false);

    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(passos, QStringList{QStringLiteral("unidade:0")});
    for (const Pedido& p : pedidos) {
        EXPECT_EQ(p.tipo, QStringLiteral("nfe"));
        // In printer mode the address parameter is spelled "Url" and sent as 0; the PDF mode
        // spells it "url" and sends 1.
        EXPECT_EQ(nomes(p), (QStringList{QStringLiteral("ChaveNota"), QStringLiteral("Impressora"), QStringLiteral("ModoImpressao"),
                                         QStringLiteral("quantidade"), QStringLiteral("Url")}));
    }
    EXPECT_EQ(parametro(QStringLiteral("ChaveNota")), (QStringList{chave(1), chave(2)}));
    EXPECT_EQ(parametro(QStringLiteral("Impressora")), (QStringList(2, QStringLiteral("Zebra Expedição"))));
    EXPECT_EQ(parametro(QStringLiteral("ModoImpressao")), (QStringList(2, QStringLiteral("Impressora"))));
    EXPECT_EQ(parametro(QStringLiteral("quantidade")), (QStringList(2, QStringLiteral("1"))));
    EXPECT_EQ(parametro(QStringLiteral("Url")), (QStringList(2, QStringLiteral("0"))));
    // When the manager prints, a skipped note is only named in the message and not put under key
    // 5, as it is in PDF mode.
    EXPECT_TRUE(chaveIn(5).isEmpty());
    // The manager does the printing, so no file may reach the local print service.
    EXPECT_TRUE(servicos.printedFiles.empty());
}

TEST_F(Impressao, ImprimeNFe_ClosingMessageSaysWhatWasAndWasNotPrinted) {
    parametrosVendas(0, 0);
    insereNota(1, QStringLiteral("A"), 1);
    insereNota(2, QStringLiteral("A"), 1);
    insereNota(3, QStringLiteral("P"), 1);
    insereNota(4, QStringLiteral("D"), 1);
    struct Caso {
        std::vector<int> notas;
        QString mensagem;
        ui::MsgDlgType tipo;
    };
    // Shared by the warnings in which something was skipped; the second sentence is added only if
    // at least one document was printed.
    const QString nenhum = QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    // Three outcomes: all printed, none printed and some printed. Only the first is shown as
    // information, the other two are warnings.
    const std::vector<Caso> casos{
        {{1, 2}, QStringLiteral("Documentos impressos na impressora padrão!"), ui::mtInformation},
        {{3, 4}, QStringLiteral("Os Documentos 1003, 1004") + nenhum, ui::mtWarning},
        {{1, 4}, QStringLiteral("Os Documentos 1004") + nenhum + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"),
         ui::mtWarning},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        dialogs.expect(caso.mensagem).type(caso.tipo);
        TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFeSelecionada, caso.notas), false);
        // Checked in each pass, so a message that did not appear is charged to its own case and
        // not to the next one.
        EXPECT_EQ(dialogs.pending(), 0);
    }
    // An empty selection is not an error for the print: it warns and returns without raising
    // Abort.
    dialogs.expect(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!")).type(ui::mtWarning);
    TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFeSelecionada, {}), false);
}

TEST_F(Impressao, ImprimeNFe_ManagerRefusalIsLoggedAndNeverReportedAsPrinted) {
    parametrosVendas(0, 0);
    insereNota(1, QStringLiteral("A"), 1);
    insereNota(2, QStringLiteral("A"), 1);
    recusadas << chave(1);
    TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFeSelecionada, {1, 2}), false);
    // The refusal of note 1 ends the walk, so note 2 is never requested.
    EXPECT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(logEmVermelho(QStringLiteral("Documento não localizado"))) << log().join(u'\n').toStdString();
    // After a failure no closing message may appear, since each of them would say or imply that
    // something was printed.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(Impressao, ImprimeNFe_PdfModeMergesTheDownloadsAndPrintsThemHere) {
    parametrosVendas(1, 0);
    insereNota(1, QStringLiteral("A"), 1);
    // Waiting for authorisation but in contingency form 5, so it counts as printable.
    insereNota(2, QStringLiteral("P"), 5);
    insereNota(3, QStringLiteral("D"), 1);
    escolheImpressora(QStringLiteral("Zebra"));
    dialogs.expect(QStringLiteral("Os Documentos 1003 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                  "Denegados!\rOS outros Documentos Selecionados foram impressos!"));
    TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFeSelecionada, {1, 2, 3}), false);

    // One request for each of the two printable notes; note 3 is skipped without asking the
    // manager.
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(parametro(QStringLiteral("ChaveNota")), (QStringList{chave(1), chave(2)}));
    EXPECT_EQ(parametro(QStringLiteral("url")), (QStringList(2, QStringLiteral("1"))));
    EXPECT_EQ(parametro(QStringLiteral("ModoImpressao")), (QStringList(2, QStringLiteral("PDF"))));
    // Each note's PDF lands in the user's folder under its key.
    for (int id : {1, 2}) EXPECT_TRUE(QFile::exists(PastaTemporaria() + chave(id) + QStringLiteral(".pdf")));

    // The two downloads are merged, so the local printer gets a single file and not one per note.
    ASSERT_EQ(servicos.printedFiles.size(), 1u);
    const QString mesclado = servicos.printedFiles[0].first;
    esperaMesclado(mesclado, QStringLiteral("Danfe"));
    // The shell's print verb: the default printer, not the manager's.
    EXPECT_TRUE(servicos.printedFiles[0].second.isEmpty());
    // The pages follow the order of the selection: note 1 and then note 2.
    const QStringList texto = paginas(mesclado);
    ASSERT_EQ(texto.size(), 2);
    EXPECT_TRUE(texto[0].contains(QStringLiteral("DOC-1001")));
    EXPECT_TRUE(texto[1].contains(QStringLiteral("DOC-1002")));
    // In PDF mode the skipped note is kept under key 5, the key from which the conference report
    // takes its notes.
    EXPECT_EQ(chaveIn(5), QList<int>{3});

    // The manager's address for the file is fetched without the installation's credentials.
    int downloads = 0;
    // The service records both its manager requests and the plain downloads, so only paths under
    // /arquivos/ are examined.
    for (const netdoubles::RecordedRequest& r : service.http().requests()) {
        if (!r.path.startsWith(QStringLiteral("/arquivos/"))) continue;
        ++downloads;
        EXPECT_FALSE(r.hasHeader("Cookie"));
        EXPECT_FALSE(r.hasHeader("Authorization"));
    }
    // Without this count the loop above would also pass if no download had taken place.
    EXPECT_EQ(downloads, 2);
}

TEST_F(Impressao, ImprimeNFe_PdfModeDownloadFailurePrintsNothing) {
    parametrosVendas(1, 0);
    insereNota(1, QStringLiteral("A"), 1);
    insereNota(2, QStringLiteral("A"), 1);
    // Without its PDF, note 2 gets an address from the manager and then a 404 when the file is
    // fetched.
    pdfs.erase(chave(2));
    TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFeSelecionada, {1, 2}), false);
    // Note 1 was available, yet it is not printed either: the file is merged and printed only when
    // all downloads succeed.
    EXPECT_TRUE(servicos.printedFiles.empty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    ASSERT_EQ(log().size(), 1);
    EXPECT_EQ(janela->RichProgresso->lineColor(0), QColor(Qt::red));
}

// A cancelled note is printed from the conference report, stamped
// "Cancelado", only when its company stamps cancelled notes; in both modes.
TEST_F(Impressao, ImprimeNFe_CancelledNoteGoesToTheStampedConferenceOnlyWithTheCompanyFlag) {
    insereNota(1, QStringLiteral("C"), 1);
    insereNota(2, QStringLiteral("A"), 1);
    struct Caso {
        int pdf, tarja;
        QString mensagem;
    };
    // The first two cases show that the stamp does not depend on the print mode. Without the
    // stamp, the cancelled note is reported as not printed, although the message text mentions
    // cancelled ones.
    const std::vector<Caso> casos{
        {0, 1, QStringLiteral("Documentos impressos na impressora padrão!")},
        {1, 1, QStringLiteral("Documentos impressos na impressora padrão!")},
        {0, 0, QStringLiteral("Os Documentos 1001 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                              "Denegados!\rOS outros Documentos Selecionados foram impressos!")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("pdf %1, tarja %2").arg(caso.pdf).arg(caso.tarja).toStdString());
        parametrosVendas(caso.pdf, caso.tarja);
        // The recorder accumulates over the cases, so it is emptied for the size check below.
        servicos.printed.clear();
        // The titles are overwritten with "?" so that text left by the previous case cannot
        // satisfy the check.
        for (print::ReportItem* t : {janela->ppLabelTitulo1, janela->ppLabelTitulo2, janela->ppLabelTitulo3}) t->text = u'?';
        dialogs.expect(caso.mensagem);
        // The cancelled note is the first of the selection, not its current row at the end.
        TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFeSelecionada, {1, 2}), false);
        if (caso.tarja == 1) {
            ASSERT_EQ(servicos.printed.size(), 1u);
            EXPECT_EQ(servicos.printedPageCounts[0], 1);
            EXPECT_EQ(QStringList({janela->ppLabelTitulo1->text, janela->ppLabelTitulo2->text, janela->ppLabelTitulo3->text}),
                      (QStringList{QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")}));
            // Only the cancelled note goes to the report; the authorised one is printed by the
            // normal route.
            EXPECT_EQ(chaveIn(5), QList<int>{1});
        } else {
            EXPECT_TRUE(servicos.printed.empty());
        }
    }
}

TEST_F(Impressao, ImprimeNFSe_SendsTheRpsAndTheCompanyCity) {
    insereNota(1, QStringLiteral("A"), 1);
    // The company's parameter query is opened by hand, because the print is called directly here
    // and not through a window page.
    janela->Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(1);
    janela->Q_Parametros.open();
    escolheImpressora(QStringLiteral("HP"));

    // The same note is printed once in each mode: first by the manager, then by download and local
    // print.
    parametrosVendas(0, 0);
    dialogs.expect(QStringLiteral("Documentos impressos na impressora padrão!"));
    TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFSeSelecionada, {1}), true);
    parametrosVendas(1, 0);
    dialogs.expect(QStringLiteral("Documentos impressos na impressora padrão!"));
    TImpressaoEdoc(*janela).imprimirNotas(selecao(janela->Q_NFSeSelecionada, {1}), true);

    ASSERT_EQ(pedidos.size(), 2u);
    // Both modes identify the document with these four parameters, in this order, and append their
    // own after them.
    const QStringList rps{QStringLiteral("NomeCidade"), QStringLiteral("NumRPS"), QStringLiteral("SerieRPS"),
                          QStringLiteral("ChaveNota")};
    EXPECT_EQ(nomes(pedidos[0]), (rps + QStringList{QStringLiteral("Impressora"), QStringLiteral("ModoImpressao"),
                                                    QStringLiteral("quantidade"), QStringLiteral("Url")}));
    // Here the PDF request for an NFS-e carries no ModoImpressao, unlike that for an NF-e.
    EXPECT_EQ(nomes(pedidos[1]), (rps + QStringList{QStringLiteral("url")}));
    for (const Pedido& p : pedidos) EXPECT_EQ(p.tipo, QStringLiteral("nfse"));
    EXPECT_EQ(parametro(QStringLiteral("NomeCidade")), (QStringList(2, QStringLiteral("Campo Grande"))));
    EXPECT_EQ(parametro(QStringLiteral("NumRPS")), (QStringList(2, QStringLiteral("1001"))));
    EXPECT_EQ(parametro(QStringLiteral("SerieRPS")), (QStringList(2, QStringLiteral("1"))));
    // The second request does not name a printer at all, which parametro() returns as an empty
    // string.
    EXPECT_EQ(parametro(QStringLiteral("Impressora")), (QStringList{QStringLiteral("HP"), QString()}));
    // The NFS-e file is named by its RPS number.
    EXPECT_TRUE(QFile::exists(PastaTemporaria() + QStringLiteral("1001.pdf")));
    // Only the second print, the one in PDF mode, sends a file to the local print service.
    ASSERT_EQ(servicos.printedFiles.size(), 1u);
    EXPECT_TRUE(paginas(servicos.printedFiles[0].first).value(0).contains(QStringLiteral("DOC-1001")));
}

// --- MDF-e and CT-e print ----------------------------------------------------------------------

TEST_F(Impressao, ImprimeMDFe_ManagerPrintsAllButUnauthorisedNormalManifests) {
    // Form 1 is normal emission: "A" and "E" are printed, "P" and "D" are not. Manifest 4 is "D"
    // like manifest 5 but passes because of form 2.
    insereMDFe(1, QStringLiteral("A"), 1);
    insereMDFe(2, QStringLiteral("P"), 1);
    insereMDFe(3, QStringLiteral("E"), 1);
    insereMDFe(4, QStringLiteral("D"), 2);
    insereMDFe(5, QStringLiteral("D"), 1);
    escolheImpressora(QStringLiteral("Zebra"));
    dialogs.expect(QStringLiteral("Os Documentos 2, 5 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                  "Denegados!\rOS outros Documentos Selecionados foram impressos!"))
        .type(ui::mtWarning);
    TImpressaoEdoc(*janela).imprimirMDFe(selecao(janela->Q_MDFeSelecionada, {1, 2, 3, 4, 5}));
    ASSERT_EQ(pedidos.size(), 3u);
    for (const Pedido& p : pedidos) {
        EXPECT_EQ(p.tipo, QStringLiteral("mdfe"));
        EXPECT_EQ(nomes(p), (QStringList{QStringLiteral("ChaveNota"), QStringLiteral("Impressora"), QStringLiteral("ModoImpressao"),
                                         QStringLiteral("quantidade"), QStringLiteral("Url")}));
    }
    // The manifests go out in selection order, and the walk continues past the refused number 2.
    EXPECT_EQ(parametro(QStringLiteral("ChaveNota")), (QStringList{chave(1), chave(3), chave(4)}));
    EXPECT_EQ(parametro(QStringLiteral("Impressora")), (QStringList(3, QStringLiteral("Zebra"))));
    EXPECT_EQ(parametro(QStringLiteral("Url")), (QStringList(3, QStringLiteral("0"))));
}

TEST_F(Impressao, ImprimeCTe_ManagerPrintsAuthorisedCancelledAndContingencyWithItsOwnPrinter) {
    insereCTe(1, QStringLiteral("A"), 1);
    insereCTe(2, QStringLiteral("C"), 1);
    // "E" is refused for a CT-e, although the manifest print accepts it; the two kinds do not
    // share the same rule.
    insereCTe(3, QStringLiteral("E"), 1);
    insereCTe(4, QStringLiteral("D"), 5);
    escolheImpressora(QStringLiteral("Zebra"));
    dialogs.expect(QStringLiteral("Os Documentos 3 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                                  "Denegados!\rOS outros Documentos Selecionados foram impressos!"));
    TImpressaoEdoc(*janela).imprimirCTe(selecao(janela->Q_CTeSelecionada, {1, 2, 3, 4}));
    ASSERT_EQ(pedidos.size(), 3u);
    for (const Pedido& p : pedidos) {
        EXPECT_EQ(p.tipo, QStringLiteral("cte"));
        // The order of the parameters differs from that of NF-e and MDF-e: Url comes second here.
        EXPECT_EQ(nomes(p), (QStringList{QStringLiteral("ChaveNota"), QStringLiteral("Url"), QStringLiteral("Impressora"),
                                         QStringLiteral("ModoImpressao"), QStringLiteral("quantidade")}));
    }
    EXPECT_EQ(parametro(QStringLiteral("ChaveNota")), (QStringList{chave(1), chave(2), chave(4)}));
    EXPECT_EQ(parametro(QStringLiteral("Url")), (QStringList(3, QStringLiteral("2"))));
    // The printer chosen in the window is not passed on for a CT-e: the parameter is sent empty
    // even with "Zebra" selected.
    EXPECT_EQ(parametro(QStringLiteral("Impressora")), (QStringList(3, QString())));
    // The CT-e value is written in lower case, while NF-e sends "Impressora".
    EXPECT_EQ(parametro(QStringLiteral("ModoImpressao")), (QStringList(3, QStringLiteral("impressora"))));
}

TEST_F(Impressao, ImprimeCTe_ManagerErrorStopsTheWalkAndTheButtonsComeBack) {
    insereCTe(1, QStringLiteral("A"), 1);
    insereCTe(2, QStringLiteral("A"), 1);
    insereCTe(3, QStringLiteral("A"), 1);
    // The refusal is placed on the middle document, so the test sees both that the first was sent
    // and that the third was not.
    recusadas << chave(2);
    // The CT-e page lists the documents under key 15, whereas the direct calls in the other tests
    // use the selection under key 1.
    InsereClausulaIn(15, 1);
    InsereClausulaIn(15, 2);
    InsereClausulaIn(15, 3);
    somente(janela->TabSheetCTe);
    janela->Q_Cte.open();
    // Ticks each row as a clerk would. The button's action works on rows whose SEL is 1, so each
    // edit has to be posted before the walk moves on.
    for (janela->Q_Cte.first(); !janela->Q_Cte.eof(); janela->Q_Cte.next()) {
        janela->Q_Cte.edit();
        janela->Q_Cte.fieldByName("SEL").setValue(1);
        janela->Q_Cte.post();
    }
    // Here the manager's error goes up to the caller as EManagerEdoc, unlike the NF-e print, which
    // catches it and writes it in the log.
    try {
        janela->executarAcao(TAcaoEdoc::Imprime);
        ADD_FAILURE() << "the manager's error must reach the caller";
    } catch (const EManagerEdoc& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("Documento não localizado")));
    }
    EXPECT_EQ(parametro(QStringLiteral("ChaveNota")), (QStringList{chave(1), chave(2)}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The buttons must be enabled again although the action ended by an exception.
    for (QPushButton* b : {janela->B_Imprime, janela->B_Preview, janela->B_Envia}) EXPECT_TRUE(b->isEnabled());
}

// --- Preview ---------------------------------------------------------------------------------------

TEST_F(Impressao, PreviewNFe_OpensTheMergedPdfAndShowsTheConferenceForTheOthers) {
    insereNota(1, QStringLiteral("A"), 1);
    insereNota(2, QStringLiteral("D"), 2);
    insereNota(3, QStringLiteral("D"), 1);
    // Registered before the call because previewNFe blocks while the report window is open; the
    // callback does its checks and then closes the window so that the call can return.
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        EXPECT_EQ(QStringList({janela->ppLabelTitulo1->text, janela->ppLabelTitulo2->text, janela->ppLabelTitulo3->text}),
                  (QStringList{QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")}));
        // The merged file was opened before the report.
        EXPECT_EQ(servicos.opened.size(), 1);
        d.close();
    });
    TImpressaoEdoc(*janela).previewNFe(selecao(janela->Q_NFeSelecionada, {1, 2, 3}));
    // Zero shows that the report window really appeared, since the checks inside the callback run
    // only then.
    EXPECT_EQ(runner.pending(), 0);

    EXPECT_EQ(parametro(QStringLiteral("ChaveNota")), (QStringList{chave(1), chave(2)}));
    EXPECT_EQ(parametro(QStringLiteral("ModoImpressao")), (QStringList(2, QStringLiteral("PDF"))));
    // Notes 1 and 2 come as one merged file, opened once; note 3 is left for the conference
    // report.
    ASSERT_EQ(servicos.opened.size(), 1);
    esperaMesclado(servicos.opened[0], QStringLiteral("Danfe"));
    const QStringList texto = paginas(servicos.opened[0]);
    ASSERT_EQ(texto.size(), 2);
    EXPECT_TRUE(texto[0].contains(QStringLiteral("DOC-1001")));
    EXPECT_TRUE(texto[1].contains(QStringLiteral("DOC-1002")));
    EXPECT_TRUE(servicos.printedFiles.empty());
    EXPECT_EQ(chaveIn(5), QList<int>{3});
    // One progress line per downloaded note, naming it by number; note 3 has none, since it is not
    // requested.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Buscando documentos eletrônicos..."),
                                  QStringLiteral("Realizando download da NF-e 1001 ..."),
                                  QStringLiteral("Realizando download da NF-e 1002 ..."),
                                  QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ...")}));
}

TEST_F(Impressao, PreviewNFe_FailedDownloadOpensNothingButTheConferenceStillShows) {
    // The failure ends the walk: what went to key 5 before it is still shown.
    insereNota(1, QStringLiteral("P"), 1);
    // Authorised, so it is requested, and its refusal ends the walk.
    insereNota(2, QStringLiteral("A"), 1);
    insereNota(3, QStringLiteral("D"), 1);
    recusadas << chave(2);
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
        // Note 3 would also belong under key 5, but the walk ended at note 2 before reaching it,
        // so only note 1 is there.
        EXPECT_EQ(chaveIn(5), QList<int>{1});
        d.close();
    });
    // The failed download does not raise to the caller; it is logged in red and the report still
    // opens afterwards.
    TImpressaoEdoc(*janela).previewNFe(selecao(janela->Q_NFeSelecionada, {1, 2, 3}));
    EXPECT_TRUE(servicos.opened.isEmpty());
    EXPECT_TRUE(logEmVermelho(QStringLiteral("Documento não localizado")));
    EXPECT_EQ(runner.pending(), 0);

    dialogs.expect(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!")).type(ui::mtWarning);
    // With nothing selected there is no report window either, only the warning.
    TImpressaoEdoc(*janela).previewNFe(selecao(janela->Q_NFeSelecionada, {}));
}

TEST_F(Impressao, PreviewCTe_DownloadsAuthorisedAndFsdaAndSortsTheRestForTheReports) {
    // Documents 1, 2 and 5 are downloaded (authorised, contingency form 5 and cancelled). Number 3
    // goes to the conference report, and number 4 to the report for documents typed by hand,
    // because its manual flag is 1.
    insereCTe(1, QStringLiteral("A"), 1);
    insereCTe(2, QStringLiteral("D"), 5);
    insereCTe(3, QStringLiteral("P"), 1, 0);
    insereCTe(4, QStringLiteral("D"), 1, 1);
    insereCTe(5, QStringLiteral("C"), 1);
    // The CT-e of the system in processing comes out on the conference DACTE,
    // the one typed by hand on its own report, each with the buttons off.
    const auto relatorio = [this](const QString& titulo, const QString& numero) {
        // Title and number are captured by value, since the callback runs later, when the
        // arguments of relatorio may no longer exist.
        runner.expect(QStringLiteral("F_Preview"), [=, this](QDialog& d) {
            const auto& preview = static_cast<print::PreviewWindow&>(d);
            ASSERT_EQ(preview.pageCount(), 1);
            // The check reads the texts laid out on the page itself, so it shows that the right
            // document was printed on the right form.
            const QStringList textos = preview.document().page(0).texts();
            EXPECT_TRUE(textos.contains(titulo)) << textos.join(u'|').toStdString();
            EXPECT_TRUE(textos.contains(numero)) << textos.join(u'|').toStdString();
            EXPECT_TRUE(textos.contains(QStringLiteral("1/1")));
            EXPECT_FALSE(janela->B_Preview->isEnabled());
            d.close();
        });
    };
    // The two windows are queued in the order in which they must open: the conference DACTE first,
    // the manual one after it.
    relatorio(QStringLiteral("DACTE"), QStringLiteral("3"));
    relatorio(QStringLiteral("CT-e MANUAL"), QStringLiteral("4"));
    TImpressaoEdoc(*janela).previewCTe(selecao(janela->Q_CTeSelecionada, {1, 2, 3, 4, 5}));
    EXPECT_EQ(runner.pending(), 0);
    // Disabled while the reports were open, as the callbacks checked, and enabled again once the
    // preview is over.
    EXPECT_TRUE(janela->B_Preview->isEnabled());
    ASSERT_EQ(pedidos.size(), 3u);
    for (const Pedido& p : pedidos)
        EXPECT_EQ(nomes(p), (QStringList{QStringLiteral("ChaveNota"), QStringLiteral("url")}));
    // Number 5 is cancelled and still requested: a cancelled CT-e is previewed from the manager
    // like an authorised one.
    EXPECT_EQ(parametro(QStringLiteral("ChaveNota")), (QStringList{chave(1), chave(2), chave(5)}));
    ASSERT_EQ(servicos.opened.size(), 1);
    esperaMesclado(servicos.opened[0], QStringLiteral("Dactes"));
    const QStringList texto = paginas(servicos.opened[0]);
    // The merged file has one page per downloaded document, three here, with CT-e 2 on the second.
    ASSERT_EQ(texto.size(), 3);
    EXPECT_TRUE(texto[1].contains(QStringLiteral("CTE-2")));
    // The two groups are kept under separate keys, 5 and 25, so each report picks up only its own
    // documents.
    EXPECT_EQ(chaveIn(5), QList<int>{3});
    EXPECT_EQ(chaveIn(25), QList<int>{4});
}

TEST_F(Impressao, Preview_RoutesByPageThroughTheActionButton) {
    insereNota(1, QStringLiteral("A"), 1);
    // The parameter receives the number of the key that lists the notes, not a note id: key 30
    // holds note 1.
    janela->Q_NFSe.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(30);
    InsereClausulaIn(30, 1);
    somente(janela->TabSheetNFSe);
    janela->Q_NFSe.open();
    // The preview button works on ticked rows, so the note has to be ticked and posted first.
    janela->Q_NFSe.edit();
    janela->Q_NFSe.fieldByName("SEL").setValue(1);
    janela->Q_NFSe.post();
    // Goes through the window's action and not directly to TImpressaoEdoc, so the visible page has
    // to select the NFS-e route.
    janela->executarAcao(TAcaoEdoc::Preview);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, QStringLiteral("nfse"));
    EXPECT_EQ(servicos.opened.size(), 1);
    // The NFS-e preview writes no progress lines.
    EXPECT_TRUE(log().join(QString()).isEmpty());
}

// --- Imported incoming document -------------------------------------------------------------------

class DocumentoImportado : public Impressao {
protected:
    // Note 1 issued by a supplier, of model 55 (NF-e) or 57 (CT-e), shown to the incoming-invoice list.
    void abre(const QString& modelo) {
        // Creates the note and its PDF as if it were the company's own; the update below turns it
        // into a supplier's document.
        insereNota(1, QStringLiteral("A"), 1);
        // The note refers to the model by the row id 9, so the code "55" or "57" is reached only
        // through this table.
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (9, :M)"),
                params({{QStringLiteral("M"), modelo}}));
        // Has no WHERE and so changes each note in the table; the tests of this class have only
        // note 1. A second call in one test needs both tables emptied first, as the ids would
        // repeat.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET EMISSAO_PROPRIA = 0, ID_MODELO_DOCUMENTO_EFD = 9"));
        janela->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
        // The query is closed before its parameter changes and then reopened, so it reads the note
        // as it stands after the update.
        janela->Q_NotasDestinadas.close();
        janela->Q_NotasDestinadas.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(1);
        janela->Q_NotasDestinadas.open();
        somente(janela->TabSheetDFe);
        // A line from before, so the tests can see whether an action starts with an empty log.
        janela->RichProgresso->addLine(QStringLiteral("linha anterior"));
    }
};

TEST_F(DocumentoImportado, Imprime_NFeGoesToTheChosenPrinter) {
    abre(QStringLiteral("55"));
    escolheImpressora(QStringLiteral("Zebra"));
    // The wording is singular here, as this route handles one document and not a selection.
    dialogs.expect(QStringLiteral("Documento impresso na impressora padrão!")).type(ui::mtInformation);
    janela->executarAcao(TAcaoEdoc::Imprime);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, QStringLiteral("nfe"));
    EXPECT_EQ(nomes(pedidos[0]), (QStringList{QStringLiteral("ChaveNota"), QStringLiteral("Impressora"), QStringLiteral("ModoImpressao"),
                                              QStringLiteral("quantidade"), QStringLiteral("Url")}));
    EXPECT_EQ(parametro(QStringLiteral("Impressora")), QStringList{QStringLiteral("Zebra")});
    // The action leaves its kind in vTipo, which gerenciarDocumentoImportado then goes by.
    EXPECT_EQ(janela->vTipo, QStringLiteral("Imprimir"));
    // The log starts afresh.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Buscando documento eletrônico..."),
                                  QStringLiteral("Realizando download da NF-e 1001 ...")}));
    EXPECT_TRUE(janela->B_Imprime->isEnabled());
}

TEST_F(DocumentoImportado, Imprime_ExceptionReplyIsLoggedInRedWithoutTheMessage) {
    // Model 57 makes the note a CT-e, so the request goes out as "cte" and with Url 2, as in the
    // CT-e print.
    abre(QStringLiteral("57"));
    recusadas << chave(1);
    janela->executarAcao(TAcaoEdoc::Imprime);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, QStringLiteral("cte"));
    EXPECT_EQ(parametro(QStringLiteral("Url")), QStringList{QStringLiteral("2")});
    // value(1) gives an empty string if the line is missing, so a short log fails the comparison
    // instead of stopping the program.
    EXPECT_EQ(log().value(1), QStringLiteral("Realizando download da CT-e 1001 ..."));
    EXPECT_TRUE(logEmVermelho(QStringLiteral("EXCEPTION")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DocumentoImportado, Visualiza_OpensTheDocumentPdfUnderItsKindsName) {
    // What each model has to produce: the kind requested, the prefix of the merged file's name and
    // the parameters in order.
    struct Caso {
        const char* modelo;
        const char* tipo;
        const char* prefixo;
        QStringList parametros;
    };
    const std::vector<Caso> casos{
        {"55", "nfe", "Danfe", {QStringLiteral("ChaveNota"), QStringLiteral("url"), QStringLiteral("ModoImpressao")}},
        {"57", "cte", "Dactes", {QStringLiteral("ChaveNota"), QStringLiteral("url")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        // abre() inserts the same ids each time, so the rows of the previous case have to go
        // first.
        db.exec(QStringLiteral("DELETE FROM ZELTA_NFE.NOTA_FISCAL"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.MODELO_DOCUMENTO_EFD"));
        // Both recorders accumulate, and the checks below expect exactly one entry per case.
        pedidos.clear();
        servicos.opened.clear();
        abre(QString::fromLatin1(caso.modelo));
        janela->executarAcao(TAcaoEdoc::Preview);
        ASSERT_EQ(pedidos.size(), 1u);
        EXPECT_EQ(pedidos[0].tipo, QString::fromLatin1(caso.tipo));
        EXPECT_EQ(nomes(pedidos[0]), caso.parametros);
        ASSERT_EQ(servicos.opened.size(), 1);
        esperaMesclado(servicos.opened[0], QString::fromLatin1(caso.prefixo));
        EXPECT_TRUE(paginas(servicos.opened[0]).value(0).contains(QStringLiteral("DOC-1001")));
        // Index 2 follows the search line and the download line.
        EXPECT_EQ(log().value(2), QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."));
        EXPECT_EQ(janela->vTipo, QStringLiteral("Visualizar"));
    }
}

// The local window prints and shows an imported incoming NF-e through the
// manager service too, with no printer named (its printers are this computer's).
class DocumentoImportadoNativo : public DocumentoImportado {
protected:
    void SetUp() override {
        DocumentoImportado::SetUp();
        // Takes the place of the window built by the base set-up. The new window is constructed
        // before the old one is destroyed, and its connection has to be configured again because
        // it is held by the window.
        janela = std::make_unique<TF_eDoc_Nativo>(nullptr, temporaria.path(), temporaria.path());
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
    }
};

TEST_F(DocumentoImportadoNativo, ImprimeAndPreviewGoThroughTheManagerService) {
    abre(QStringLiteral("55"));
    // Verified right after the print, so the message cannot be credited to the preview that
    // follows.
    dialogs.expect(QStringLiteral("Documento impresso na impressora padrão!")).type(ui::mtInformation);
    janela->executarAcao(TAcaoEdoc::Imprime);
    dialogs.verify();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].tipo, QStringLiteral("nfe"));
    EXPECT_EQ(parametro(QStringLiteral("ChaveNota")), QStringList{chave(1)});
    // No printer was chosen, so the parameter is sent but empty.
    EXPECT_EQ(parametro(QStringLiteral("Impressora")), QStringList{QString()});
    EXPECT_EQ(parametro(QStringLiteral("ModoImpressao")), QStringList{QStringLiteral("Impressora")});
    // The local window must not print this document from a report of its own.
    EXPECT_TRUE(servicos.printed.empty());

    // Emptied so that the count of one below refers to the preview alone.
    pedidos.clear();
    janela->executarAcao(TAcaoEdoc::Preview);
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(parametro(QStringLiteral("ModoImpressao")), QStringList{QStringLiteral("PDF")});
    ASSERT_EQ(servicos.opened.size(), 1);
    esperaMesclado(servicos.opened[0], QStringLiteral("Danfe"));
    EXPECT_TRUE(paginas(servicos.opened[0]).value(0).contains(QStringLiteral("DOC-1001")));
}

TEST_F(DocumentoImportado, Exporta_SavesTheStoredXmlWhereTheClerkChose) {
    abre(QStringLiteral("55"));
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("escolhido.xml"));
    // vTipo is set by hand because gerenciarDocumentoImportado is called directly; through a
    // button, executarAcao would set it.
    janela->vTipo = QStringLiteral("Exportar");

    // No XML is stored for the key yet, so the document is reported as unavailable and no save
    // dialog is queued.
    janela->gerenciarDocumentoImportado();
    EXPECT_EQ(log(), QStringList{QStringLiteral("Documento eletrônico ainda não disponibilizado pela Sefaz...")});
    EXPECT_TRUE(logEmVermelho(QStringLiteral("ainda não disponibilizado")));

    // Holds an accented letter, so the final byte-by-byte comparison would notice a change of
    // encoding.
    const QByteArray xml = QByteArrayLiteral("<nfeProc versao=\"4.00\">Açougue</nfeProc>");
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) "
                           "VALUES (1, :K, 'nfe/recebida', :X)"),
            params({{QStringLiteral("K"), chave(1)}, {QStringLiteral("X"), xml}}));
    // std::nullopt stands for a cancelled save dialog; the proposed name and the filter can still
    // be read from what was shown.
    dialogs.expectDialog(ui::DialogKind::SaveFile, std::nullopt);
    janela->gerenciarDocumentoImportado();
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The proposal never carries a folder of the stored name.
    EXPECT_EQ(dialogs.shown()[0].value, QStringLiteral("nfe-recebida.xml"));
    EXPECT_EQ(dialogs.shown()[0].filter, QStringLiteral("Xml Files (.xml)|.xml"));
    // The earlier message was cleared, and a cancelled save writes nothing in its place.
    EXPECT_TRUE(log().join(QString()).isEmpty());

    // "Exporta XML" of the window asks for nothing else.
    janela->vTipo.clear();
    dialogs.expectDialog(ui::DialogKind::SaveFile, destino);
    janela->executarAcao(TAcaoEdoc::ExportaXML);
    EXPECT_EQ(janela->vTipo, QStringLiteral("Exportar"));
    QFile salvo(destino);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    // The stored bytes must reach the file unchanged, with no line break added, unlike the export
    // of the company's own notes.
    EXPECT_EQ(salvo.readAll(), xml);
    EXPECT_EQ(log(), QStringList{QStringLiteral("Documento eletrônico salvo na pasta selecionada...")});
    EXPECT_EQ(janela->RichProgresso->lineColor(0), QColor(Qt::darkGreen));
}

// A key downloaded twice keeps both rows: the export saves the newest, whichever order the rows come in.
TEST_F(DocumentoImportado, Exporta_SavesTheNewestOfTheKeysStoredXml) {
    abre(QStringLiteral("55"));
    QTemporaryDir pasta;
    const QString destino = pasta.filePath(QStringLiteral("escolhido.xml"));
    // A summary and the full document under one key, different enough to show which row was saved.
    const QByteArray resumo = QByteArrayLiteral("<resNFe versao=\"1.01\">resumo</resNFe>");
    const QByteArray completo = QByteArrayLiteral("<nfeProc versao=\"4.00\">completo</nfeProc>");
    // The full document has the higher id, 7 against 3, so taking the first row for the key would
    // save the summary.
    for (const auto& [id, xml] : {std::pair{3, resumo}, std::pair{7, completo}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDE_XMLNFE (ID_MDE_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) "
                               "VALUES (:I, :K, 'nfe', :X)"),
                params({{QStringLiteral("I"), id}, {QStringLiteral("K"), chave(1)}, {QStringLiteral("X"), xml}}));
    janela->vTipo = QStringLiteral("Exportar");
    dialogs.expectDialog(ui::DialogKind::SaveFile, destino);
    janela->gerenciarDocumentoImportado();
    QFile salvo(destino);
    ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvo.readAll(), completo);
}

TEST_F(DocumentoImportado, Imprime_WithoutManagerConnectionWritesTheErrorInRed) {
    abre(QStringLiteral("55"));
    // A company without its manager settings leaves the connection unconfigured.
    dialogs.expectMatch(QStringLiteral(".*"));
    // SetUp gives manager parameters to company 1 only, so configuring for company 2 replaces the
    // working connection by an unconfigured one.
    janela->conexaoManager.configurarConexaoManager(2, QStringLiteral("11222333000181"));
    dialogs.verify();
    // Checks the starting condition; with a connection still configured, the rest would test the
    // normal print.
    ASSERT_FALSE(janela->conexaoManager.configurada());
    janela->executarAcao(TAcaoEdoc::Imprime);
    EXPECT_TRUE(pedidos.empty());
    // The third line, at index 2, is the error in red. The action raises nothing, and the print
    // button is enabled again.
    EXPECT_EQ(log().size(), 3);
    EXPECT_EQ(janela->RichProgresso->lineColor(2), QColor(Qt::red));
    EXPECT_TRUE(janela->B_Imprime->isEnabled());
}

} // namespace
} // namespace zelta::test
