/*
 * Runs the NFS-e XML export of the document window against a fake manager and checks the requests
 * sent, the files left in the folder and the boxes shown. The fixture's manager handler records
 * the decoded request and answers with an address on its own HTTP side, where a second handler
 * serves the file and counts the download. The first test opens the window, marks notes in the
 * list query and hands the resulting selection to the export. A text put in resposta replaces the
 * address for the failure cases.
 */
#include "edoc/U_eDoc_NFSe_Exportacao.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeNFSeManager.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;
using netdoubles::FakeNFSeManager;

QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The service notes of golden/nfse_tx2.sql (501 and 502 authorised, 503 in
// processing, all of 15/12/2026) on the NFS-e page of a window whose manager
// answers an export with the address of a file it serves itself.
class ExportacaoNFSe : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/nfse_tx2.sql")), QString(),
                              QStringLiteral("nfse_tx2.sql"));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = :P, EDOC_GRUPO = 'Frigo',"
                               " EDOC_USUARIO = 'edoc', EDOC_SENHA = 'S3nh@', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1"),
                params({{QStringLiteral("P"), service.port()}}));
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (3001, 3002)"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET MUNICIPIO = 'CUIABA' WHERE CODIGO_EMPRESA = 1"));
        for (int id : {3001, 3002, 3003}) InsereClausulaIn(10, id);
        // The manager answers with the address of the note's file; the file is served beside it.
        service.on(QStringLiteral("nfse"), QStringLiteral("exportaxml"), [this](const FakeManagerService::Call& c) {
            // The request arrives as Base64 and is decoded before it is recorded. The note number
            // is cut out between "NInicial=" and the next line break, so
            // "NInicial=501\r\nNFinal=501" gives 501 and the address ends in
            // /arquivos/nfse_501.xml. The trailing line break of the reply must not reach the
            // download.
            const QString pedido = QString::fromUtf8(QByteArray::fromBase64(c.body));
            pedidos << pedido;
            const QString numero = pedido.section(QStringLiteral("NInicial="), 1).section(QStringLiteral("\r\n"), 0, 0);
            return resposta.isEmpty() ? service.baseUrl() + QStringLiteral("/arquivos/nfse_") + numero + QStringLiteral(".xml\r\n")
                                      : resposta;
        });
        service.http().onPrefix(QStringLiteral("GET"), QStringLiteral("/arquivos/"), [this](const netdoubles::RecordedRequest& r) {
            ++downloads;
            return netdoubles::FakeReply::text(QStringLiteral("<CompNfse>") + r.path.section(u'/', -1) +
                                               QStringLiteral("</CompNfse>"));
        });
    }
    void TearDown() override {
        // The window goes before the base fixture takes its database down. The QPointer is null
        // when no window was opened or it is already gone, and deleting null does nothing.
        delete janela.data();
        EdocTest::TearDown();
    }

    void abreJanela() {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(janela);
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetNFSe);
        janela->PageControl1->setActivePage(janela->TabSheetNFSe);
        // Both queries are closed, given their parameter and opened again, so that the new value
        // decides the rows. The 10 is the list number under which SetUp stored ids 3001 to 3003,
        // not the id of a note.
        janela->Q_NFSe.close();
        janela->Q_NFSe.paramByName(QStringLiteral("ID_NOTA_FISCAL")).setValue(10);
        janela->Q_NFSe.open();
        janela->Q_Parametros.close();
        janela->Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(1);
        janela->Q_Parametros.open();
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(1, QStringLiteral("11222333000181")));
    }

    db::Query& seleciona(const QList<int>& ids) {
        db::Query& lista = janela->Q_NFSe;
        for (lista.first(); !lista.eof(); lista.next()) {
            // Writes SEL on each row, 0 as well as 1, so marks from an earlier call do not remain.
            const bool marcada = ids.contains(int(lista.fieldByName("ID_NOTA_FISCAL").asInteger()));
            lista.edit();
            lista.fieldByName("SEL").setValue(marcada ? 1 : 0);
            lista.post();
        }
        return *janela->selecionarNFSe();
    }
    QString log() const { return janela->RichProgresso->toPlainText(); }

    // Declared before nfse, which is built from it: members are constructed in the order of
    // declaration.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    FakeNFSeManager nfse{service};
    QStringList pedidos;
    QString resposta;
    int downloads = 0;
    QPointer<TF_eDoc> janela;
};

TEST_F(ExportacaoNFSe, PageButtonSavesEachNoteByNumberFromTheAddressTheManagerGives) {
    abreJanela();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    db::Query& selecao = seleciona({3001, 3002});
    dialogs.expect(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mrYes).type(ui::mtConfirmation);
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    const auto rotina = janela->rotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::ExportaXML);
    ASSERT_TRUE(rotina);
    rotina(*janela, selecao);
    dialogs.verify();

    ASSERT_EQ(pedidos.size(), 2);
    // Date, number and city come from the note and from the company row that SetUp changed. The
    // same number stands in NInicial and NFinal, so one request covers one note.
    EXPECT_EQ(pedidos[0], QStringLiteral("DtInicial=15/12/2026\r\nDtFinal=15/12/2026\r\nNInicial=501\r\nNFinal=501\r\n"
                                         "Tipo=EMISSAO\r\nNomeCidade=CUIABA\r\nURL=1\r\nCNPJ=11222333000181"));
    EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("501.xml"))), QStringLiteral("<CompNfse>nfse_501.xml</CompNfse>"));
    EXPECT_EQ(leArquivo(pasta.filePath(QStringLiteral("502.xml"))), QStringLiteral("<CompNfse>nfse_502.xml</CompNfse>"));
    EXPECT_TRUE(log().contains(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta.path())) << log().toStdString();
    EXPECT_TRUE(janela->B_ExportaXML->isEnabled());
}

// A note in processing stops the run before the manager is asked; an answer
// that is no web address, or the manager's error, saves nothing and says why.
TEST_F(ExportacaoNFSe, RefusalsAndBadAnswersSaveNothing) {
    abreJanela();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Note 3003 carries number 503, and the box names the note by that number. Note 3001 could be
    // exported, yet the mixed selection is refused as a whole.
    dialogs.expectMatch(QStringLiteral("^A\\(s\\) nota\\(s\\) 503 selecionada\\(s\\) não podem ser exportadas!")).type(ui::mtWarning);
    EXPECT_THROW(exportarXmlNFSeFacade(*janela, seleciona({3001, 3003})), Abort);
    dialogs.verify();
    EXPECT_TRUE(pedidos.isEmpty());

    // The "empty" answer is a single blank because an empty resposta makes the handler give its
    // normal address.
    struct Caso {
        const char* nome;
        QString resposta;
        const char* erro;
    } casos[] = {
        {"a local file", QStringLiteral("file:///etc/passwd"), "O Manager eDoc não retornou o endereço do XML"},
        {"empty", QStringLiteral(" "), "O Manager eDoc não retornou o endereço do XML"},
        {"manager error", service.exception(QStringLiteral("EConsulta"), QStringLiteral("Nota não encontrada")),
         "Nota não encontrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        resposta = c.resposta;
        dialogs.expectMatch(QStringLiteral("^Problemas ao exportar XML!\r.*") + QRegularExpression::escape(QString::fromUtf8(c.erro)))
            .type(ui::mtError);
        // Calls the routine for one note directly, with the folder given, so neither the question
        // nor the folder dialog comes up.
        EXPECT_THROW(exportarXMLNFSe(*janela, pasta.path(), 3001), Exception);
        dialogs.verify();
    }
    // Counted over the three cases: even the file address led to no download.
    EXPECT_EQ(downloads, 0);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace zelta::test
