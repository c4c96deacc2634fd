// The billing window's consultation tab on the distributor (company 12): the
// list by NF-e situation and the XML export into a folder, one file per note
// named by its access key, UTF-8 with CRLF, a key that is not one refused
// instead of joined to the folder, and success said only when all were written.
#include "tests/billing/FaturamentoFixture.h"

#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "libs/faturex/ExportadorDanfeNFe.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeView>

#include <iostream>

namespace zelta::test {
namespace {

// The boolean of each pair is the verdict ChaveAcessoValida must give. The key names the exported
// file, so this check stands between a value read from the database and a path on disk.
TEST(ChaveAcesso, OnlyFortyFourDigitsNameAFile) {
    // The cases sit around the one accepted length of 44: the second has 43 digits and the third
    // 45. The fifth is 43 digits and a slash, 44 characters in all, so counting characters alone
    // would accept it. The sixth is a full key followed by a newline, which a pattern ending in a
    // plain $ can let through.
    const std::pair<const char*, bool> casos[] = {
        {"50261208193647000199550010000042111147305821", true},
        {"5026120819364700019955001000004211114730582", false},
        {"502612081936470001995500100000421111473058210", false},
        {"../../../../etc/passwd", false},
        {"5026120819364700019955001000004211114730582/", false},
        {"50261208193647000199550010000042111147305821\n", false},
        {"", false},
    };
    for (const auto& [chave, valida] : casos) EXPECT_EQ(ChaveAcessoValida(QString::fromLatin1(chave)), valida) << chave;
}

TEST(XmlExportado, EveryLineEndsWithCrLfInUtf8) {
    // Two things happen here: the lone LF becomes CRLF, and the last line, which had no ending,
    // gains one. The ç must come out as the two UTF-8 bytes C3 A7; the hex escape ends there
    // because the o after it is no hex digit.
    EXPECT_EQ(XmlComQuebrasCRLF(QStringLiteral("<a>\n<b>Açougue</b></a>")),
              QByteArray("<a>\r\n<b>A\xc3\xa7ougue</b></a>\r\n"));
    // Text that already ends in CRLF comes back unchanged, with neither a doubled CR nor a second
    // ending.
    EXPECT_EQ(XmlComQuebrasCRLF(QStringLiteral("<a/>\r\n")), QByteArray("<a/>\r\n"));
    // A lone CR counts as a line ending too, so a text mixing CR and CRLF comes out with CRLF
    // throughout.
    EXPECT_EQ(XmlComQuebrasCRLF(QStringLiteral("<a>\r<b/>\r\n</a>")), QByteArray("<a>\r\n<b/>\r\n</a>\r\n"));
}

// Common ground for the consultation tests. The helpers notas and marcaTodas reach the window
// through janela and not through the reference abreConsulta returns, so a test opens the window
// first. The demo data give two notes: 4211, authorised, with id 126801, and 4212, cancelled, with
// id 126802.
class ConsultaNFe : public FaturamentoTest {
protected:
    void SetUp() override {
        // The base set-up runs first, since the script and the company call below both work on its
        // db.
        FaturamentoTest::SetUp();
        carregaDemo(db, "66_expedicao_manual.sql");
        // The company is chosen on the session before any window is opened, so the queries of the
        // tab run for company 12.
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(12); END;"));
    }
    TF_Faturamento& abreConsulta() {
        TF_Faturamento& f = abre();
        // The page index is asked of the sheet itself, so moving the tab does not break these
        // tests.
        f.pgcPrincipal->setCurrentIndex(f.tbsConsulta->pageIndex());
        return f;
    }
    // Gives the rows as the grid displays them, in its order, each as number:situation, for
    // instance 4211:Autorizada. Reading goes through atRow because the fields speak for one record
    // at a time.
    QStringList notas() {
        QStringList l;
        db::DataSet& d = janela->Q_ConsultaNFe;
        // A query that is not open gives an empty list and no error, which lets a test ask for the
        // notes before a situation is ticked.
        if (!d.active()) return l;
        for (int r : janela->gridConsulta->displayRows())
            l << d.atRow(r, [&d] {
                return d.fieldByName("NOTA_SAIDA").asString() + u':' + d.fieldByName("DESC_SITUACAO").asString();
            });
        return l;
    }
    void marcaTodas() { click(*janela, QStringLiteral("btnSelecionarTodosConsulta")); }
};

TEST_F(ConsultaNFe, ListsTheNotesOfTheTickedSituationsOnly) {
    TF_Faturamento& f = abreConsulta();
    // Nothing is listed until a situation is ticked.
    EXPECT_TRUE(notas().isEmpty());
    f.cbAutorizadasConsulta->setChecked(true);
    EXPECT_EQ(notas(), QStringList{QStringLiteral("4211:Autorizada")});
    f.cbCanceladasConsulta->setChecked(true);
    // Ticking a second situation adds to the first, and note 4212 is displayed above 4211. The
    // inner parentheses keep the comma of the braces from splitting the macro's arguments.
    EXPECT_EQ(notas(), (QStringList{QStringLiteral("4212:Cancelada"), QStringLiteral("4211:Autorizada")}));
}

// The model is the NF-e's own EFD model, or else its category's.
TEST_F(ConsultaNFe, TheModelIsTheNfesOwnElseItsCategorys) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
                           "VALUES (9055, '55', 'Nota Fiscal Eletrônica')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
                           "VALUES (9065, '65', 'Nota Fiscal de Consumidor Eletrônica')"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET ID_MODELO_DOCUMENTO_EFD = 9065 "
                           "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1266"));
    // Both notes get the same category, whose model is 65, so a 55 in the list can only come from
    // the note's own model.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 1266 "
                           "WHERE CODIGO_EMPRESA = 12 AND NOTA_SAIDA IN (4211, 4212)"));
    // DECODE gives 9055 to the NF-e of note 4211 and NULL to that of 4212. The first then shows
    // its own model, 55, and the second falls back on the category's, 65.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = DECODE(ID_NOTA_FISCAL, "
                           "(SELECT ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 4211), 9055, NULL) "
                           "WHERE ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA IN (4211, 4212))"));
    TF_Faturamento& f = abreConsulta();
    f.cbAutorizadasConsulta->setChecked(true);
    f.cbCanceladasConsulta->setChecked(true);
    db::DataSet& d = f.Q_ConsultaNFe;
    QStringList modelos;
    for (int r : f.gridConsulta->displayRows())
        modelos << d.atRow(r, [&d] {
            return d.fieldByName("NOTA_SAIDA").asString() + u':' + d.fieldByName("MODELO_DOCUMENTO").asString();
        });
    EXPECT_EQ(modelos, (QStringList{QStringLiteral("4212:65"), QStringLiteral("4211:55")}));
}

TEST_F(ConsultaNFe, ExportsOneXmlPerNoteNamedByItsKey) {
    TF_Faturamento& f = abreConsulta();
    f.cbAutorizadasConsulta->setChecked(true);
    f.cbCanceladasConsulta->setChecked(true);
    // With rows listed but none selected the button only warns. This expectation is verified
    // before the folder dialog is queued, so the two clicks are not mixed up.
    dialogs.expect(QStringLiteral("Selecione ao menos uma nota para continuar.")).type(ui::mtWarning);
    click(f, QStringLiteral("btnXMLConsulta"));
    dialogs.verify();

    QTemporaryDir pasta;
    const QString chave = QStringLiteral("50261208193647000199550010000042111147305821");
    // A file of the same name is replaced.
    QFile velho(QDir(pasta.path()).filePath(chave + QStringLiteral(".xml")));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
    // Closing flushes the old content to disk before the export opens the same path.
    velho.close();
    marcaTodas();
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    dialogs.expect(QStringLiteral("XML(s) exportado(s) com sucesso!")).type(ui::mtInformation);
    click(f, QStringLiteral("btnXMLConsulta"));
    dialogs.verify();
    // Sorting by name makes the comparison independent of the order in which the files were
    // written.
    QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(arquivos, (QStringList{chave + QStringLiteral(".xml"),
                                     QStringLiteral("50261208193647000199550010000042121369204174.xml")}));
    QFile xml(QDir(pasta.path()).filePath(chave + QStringLiteral(".xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray conteudo = xml.readAll();
    // The opening bytes show three things at once: the old content is gone, the declaration says
    // UTF-8 and the first line ends in CRLF.
    EXPECT_TRUE(conteudo.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc "));
    EXPECT_TRUE(conteudo.endsWith("</nfeProc>\r\n"));
    // The export leaves the ids of the selected notes in CLAUSULA_IN under key 22. They are
    // ordered here because a query without ORDER BY promises no order.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 22 ORDER BY 1"))),
              QStringLiteral("126801;126802"));
}

// An authorised note whose XML was never stored is named, never written as an
// empty file and counted, and no success is claimed; the other note is exported.
TEST_F(ConsultaNFe, ANoteWithoutStoredXmlIsNamedNotWrittenEmpty) {
    TF_Faturamento& f = abreConsulta();
    f.cbAutorizadasConsulta->setChecked(true);
    f.cbCanceladasConsulta->setChecked(true);
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 126802"));
    // The list was filled when the boxes were ticked, before the UPDATE, so it is refreshed, and
    // the rows are selected only after that.
    f.AtualizaConsulta();
    marcaTodas();
    QTemporaryDir pasta;
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    // The handler is queued before the click because the error form appears while the click is
    // being handled. It reads the message and closes the form so that the export can return.
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(),
                  QStringLiteral("Não foi possível exportar o XML de 1 nota(s): "
                                 "50261208193647000199550010000042121369204174 (XML da nota não armazenado)"));
        e.close();
    });
    click(f, QStringLiteral("btnXMLConsulta"));
    dialogs.verify();
    runner.verify();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("50261208193647000199550010000042111147305821.xml")});
}

TEST_F(ConsultaNFe, AKeyThatIsNoKeyIsNeverJoinedToTheFolderAndSuccessIsNotClaimed) {
    TF_Faturamento& f = abreConsulta();
    f.cbAutorizadasConsulta->setChecked(true);
    f.cbCanceladasConsulta->setChecked(true);
    db.exec(
        QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '../../fora' WHERE ID_NOTA_FISCAL = 126802"));
    f.AtualizaConsulta();
    marcaTodas();
    QTemporaryDir raiz;
    // The folder lies two levels down on purpose. Joined to a/b, the key ../../fora would give
    // raiz/a/b/../../fora.xml, that is raiz/fora.xml, which is still inside the temporary
    // directory and can be looked for afterwards.
    QDir(raiz.path()).mkpath(QStringLiteral("a/b"));
    const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("a/b"));
    dialogs.expectDialog(ui::DialogKind::Folder, pasta);
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(
            e.Memo1->toPlainText().trimmed(),
            QStringLiteral("Não foi possível exportar o XML de 1 nota(s): chave de acesso inválida \"../../fora\""));
        e.close();
    });
    click(f, QStringLiteral("btnXMLConsulta"));
    dialogs.verify();
    runner.verify();
    // The valid note is still exported: one bad key does not stop the others.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
              QStringList{QStringLiteral("50261208193647000199550010000042111147305821.xml")});
    EXPECT_FALSE(QFile::exists(QDir(raiz.path()).filePath(QStringLiteral("fora.xml"))));
}

TEST_F(ConsultaNFe, CancellingTheFolderWritesNothing) {
    TF_Faturamento& f = abreConsulta();
    f.cbAutorizadasConsulta->setChecked(true);
    marcaTodas();
    // An empty optional stands for the user closing the folder dialog without choosing.
    dialogs.expectDialog(ui::DialogKind::Folder, std::nullopt);
    click(f, QStringLiteral("btnXMLConsulta"));
    dialogs.verify();
    // The selection is recorded even though the export was cancelled. It holds 126801 alone
    // because only the authorised situation was ticked.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 22"))),
              QStringLiteral("126801"));
    // The DANFE's PDF is not offered yet.
    dialogs.expect(QStringLiteral("Operação ainda não disponível nesta versão do sistema."));
    click(f, QStringLiteral("cxButton7"));
}

// A stand-in NF-e component: records what it was asked and writes a small
// PDF, or fails for one access key as a component refuses a broken XML.
struct ComponenteDanfe : ExportadorDanfe {
    // Not owned: the list belongs to the test and must outlive the component. It has to be set
    // before the first export, which writes to it without a check.
    QStringList* pedidos = nullptr;
    QString falhaChave;
    // Ends in a backslash, so that Danfe\retrato.rtm can follow directly in the path the test
    // expects.
    QString DiretorioTemplates() const override { return QStringLiteral("C:\\Templates\\"); }
    void ExportarDanfe(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf, int copias,
                       const QString& modelo) override {
        exporta(lote, xml, opcao, arquivoPdf, copias, modelo, QString());
    }
    void ExportarDanfeCancelada(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf,
                                int copias, const QString& modelo) override {
        exporta(lote, xml, opcao, arquivoPdf, copias, modelo, QStringLiteral("|cancelada"));
    }
    void exporta(const QString& lote, const QString& xml, int opcao, const QString& arquivoPdf, int copias,
                 const QString& modelo, const QString& marca) {
        // The PDF is named by the access key, so the name without folder and extension tells which
        // note was asked for.
        const QString nome = QFileInfo(arquivoPdf).completeBaseName();
        *pedidos << QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(lote, nome)
                            .arg(opcao)
                            .arg(copias)
                            .arg(modelo)
                            .arg(xml.contains(QStringLiteral("<nfeProc")) ? QStringLiteral("xml")
                                                                          : QStringLiteral("-")) +
                        marca;
        // The refusal comes after the request is recorded, so a test can still see what was asked
        // in the call that failed.
        if (nome == falhaChave) throw Exception(QStringLiteral("XML da NF-e inválido"));
        QFile f(arquivoPdf);
        if (!f.open(QIODevice::WriteOnly)) throw Exception(QStringLiteral("não gravou"));
        f.write("%PDF-1.4\n");
    }
};

TEST_F(ConsultaNFe, TheDanfeOfEachTickedNoteByTheCompanysComponent) {
    QStringList pedidos;
    QString falha;
    // Both variables are captured by reference and falha is copied when a component is made.
    // Setting it later therefore takes effect in the next component made, as the second export
    // below relies on.
    RegistraExportadorDanfe([&](int empresa) -> std::unique_ptr<ExportadorDanfe> {
        EXPECT_EQ(empresa, 12);
        auto c = std::make_unique<ComponenteDanfe>();
        c->pedidos = &pedidos;
        c->falhaChave = falha;
        return c;
    });
    // The registration outlives the test body, while the maker refers to its local variables.
    // Declared after them, the guard runs before they are destroyed and removes the maker even
    // when an ASSERT leaves early.
    const auto desfaz = qScopeGuard([] { RegistraExportadorDanfe(nullptr); });
    TF_Faturamento& f = abreConsulta();
    f.cbAutorizadasConsulta->setChecked(true);
    f.cbCanceladasConsulta->setChecked(true);
    marcaTodas();
    QTemporaryDir pasta;
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    dialogs.expect(QStringLiteral("Danfe(s) exportado(s) com sucesso!")).type(ui::mtInformation);
    click(f, QStringLiteral("cxButton7"));
    dialogs.verify();
    // Each entry reads batch|key|option|copies|model|xml, with a mark for a cancelled note. The
    // order counts as well: 4211 is asked for before 4212, although the grid displays them the
    // other way round.
    EXPECT_EQ(
        pedidos,
        (QStringList{
            QStringLiteral("1|50261208193647000199550010000042111147305821|0|1|C:\\Templates\\Danfe\\retrato.rtm|xml"),
            QStringLiteral(
                "1|50261208193647000199550010000042121369204174|0|1|C:\\Templates\\Danfe\\retrato.rtm|xml|cancelada")}))
        << "without a model of its own the company takes the component's portrait; the cancelled note is marked so";
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);

    // The company's own model, and a note the component refuses: the export stops with its error.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET ARQUIVO_RTM = 'D:\\Modelos\\danfe_paisagem.rtm' "
                           " WHERE CODIGO_EMPRESA = 12"));
    // An UPDATE that finds no row changes nothing and raises no error, so the row is inserted when
    // the company has none.
    if (db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 12")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, ARQUIVO_RTM) "
                               "VALUES (12, 'D:\\Modelos\\danfe_paisagem.rtm')"));
    pedidos.clear();
    falha = QStringLiteral("50261208193647000199550010000042111147305821");
    QTemporaryDir outra;
    dialogs.expectDialog(ui::DialogKind::Folder, outra.path());
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(),
                  QStringLiteral("Falha ao obter a DANFE da NFe!\nXML da NF-e inválido"));
        e.close();
    });
    click(f, QStringLiteral("cxButton7"));
    dialogs.verify();
    runner.verify();
    // Asserted, since first() may not be called on an empty list.
    ASSERT_FALSE(pedidos.isEmpty());
    EXPECT_TRUE(pedidos.first().contains(QStringLiteral("D:\\Modelos\\danfe_paisagem.rtm")));
}

// The maker the library registers: the company's own NF-e component draws
// each ticked note's DANFE from its stored XML into the chosen folder.
TEST_F(ConsultaNFe, TheDanfeButtonExportsThroughTheCompanysNFeComponent) {
    RegistraExportadorDanfe(&CriaExportadorDanfeNFe);
    const auto desfaz = qScopeGuard([] { RegistraExportadorDanfe(nullptr); });
    TF_Faturamento& f = abreConsulta();
    f.cbAutorizadasConsulta->setChecked(true);
    f.cbCanceladasConsulta->setChecked(true);
    marcaTodas();
    QTemporaryDir pasta;
    dialogs.expectDialog(ui::DialogKind::Folder, pasta.path());
    dialogs.expect(QStringLiteral("Danfe(s) exportado(s) com sucesso!")).type(ui::mtInformation);
    click(f, QStringLiteral("cxButton7"));
    dialogs.verify();
    const QStringList chaves{QStringLiteral("50261208193647000199550010000042111147305821"),
                             QStringLiteral("50261208193647000199550010000042121369204174")};
    for (const QString& chave : chaves) {
        QFile pdf(QDir(pasta.path()).filePath(chave + QStringLiteral(".pdf")));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << chave.toStdString();
        EXPECT_TRUE(pdf.read(5) == "%PDF-") << chave.toStdString();
    }
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
    // What the PDFs say: the cancelled note under its mark, and neither taken
    // for a contingency issue for lacking the protocol in its stored XML.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        // A machine without the tool skips only the reading of the text; the rest of the test
        // still runs.
        std::cerr << "PDF text not checked: pdftotext is not installed (package poppler-utils)\n";
    } else {
        for (int i = 0; i < 2; ++i) {
            QProcess texto;
            // The dash as output file sends the text to standard output, where it is read below.
            texto.start(QStringLiteral("pdftotext"),
                        {QDir(pasta.path()).filePath(chaves[i] + QStringLiteral(".pdf")), QStringLiteral("-")});
            ASSERT_TRUE(texto.waitForFinished(30000));
            const QString t = QString::fromUtf8(texto.readAllStandardOutput());
            // Index 1 is the cancelled note, so the mark is required in its PDF and forbidden in
            // the other.
            EXPECT_EQ(t.contains(QStringLiteral("NF-e CANCELADA")), i == 1) << chaves[i].toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("contingência"))) << chaves[i].toStdString();
            // The key is printed in groups of four digits, so the text to find is 5026 1208.
            EXPECT_TRUE(t.contains(chaves[i].left(4) + u' ' + chaves[i].mid(4, 4))) << "a DANFE of the key";
        }
    }

    // A stored XML that is no NF-e: the component's own error, after the system's text.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<cteProc/>' WHERE CHAVE_ACESSO = :C"),
            {{QStringLiteral("C"), chaves.first()}});
    // Ticking a box that is already ticked signals no change in Qt, so it is unticked first; the
    // list is then read again with the altered XML.
    f.cbAutorizadasConsulta->setChecked(false);
    f.cbAutorizadasConsulta->setChecked(true);
    marcaTodas();
    QTemporaryDir outra;
    dialogs.expectDialog(ui::DialogKind::Folder, outra.path());
    runner.expectForm<TF_Erro>([](TF_Erro& e) {
        EXPECT_EQ(e.Memo1->toPlainText().trimmed(),
                  QStringLiteral("Falha ao obter a DANFE da NFe!\nO XML informado não é de uma nota fiscal "
                                 "eletrônica (NF-e)."));
        e.close();
    });
    click(f, QStringLiteral("cxButton7"));
    dialogs.verify();
    runner.verify();
}

TEST_F(ConsultaNFe, AReturnInvoiceIsListedAsSuchAddressedToItsSupplier) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, UF) "
                           "VALUES (12901, 'Frigorífico Serra Azul Ltda', '41.526.370/0001-07', 'MS')"));
    // Ties the supplier to note 126801, which is the authorised 4211.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_FORNECEDOR) VALUES (12901, 126801, 12901)"));
    TF_Faturamento& f = abreConsulta();
    f.cbAutorizadasConsulta->setChecked(true);
    // Asserted because the fields below are read from the current record without atRow, which is
    // only clear with a single row. A note listed both as a sale and as a return would appear
    // twice here.
    ASSERT_EQ(notas(), QStringList{QStringLiteral("4211:Autorizada")}) << "once, as the return it is";
    db::DataSet& d = f.Q_ConsultaNFe;
    EXPECT_EQ(d.fieldByName("DESC_ORIGEM").asString(), QStringLiteral("Devolução"));
    EXPECT_EQ(d.fieldByName("ORIGEM").asString(), QStringLiteral("D"));
    EXPECT_EQ(d.fieldByName("CODIGO_CLIENTE_FORNECEDOR").asInteger(), 12901);
    EXPECT_EQ(d.fieldByName("NOME_CLIENTE_FORNECEDOR").asString(), QStringLiteral("Frigorífico Serra Azul Ltda"));
}

TEST_F(ConsultaNFe, PicturesTheConsultationTab) {
    TF_Faturamento& f = abreConsulta();
    f.resize(1280, 780);
    f.cbAutorizadasConsulta->setChecked(true);
    f.cbCanceladasConsulta->setChecked(true);
    // Checks that both notes are on screen before the picture is taken, so that it does not show
    // an empty grid.
    EXPECT_EQ(notas().size(), 2);
    EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_Faturamento_consulta.png")));
}

} // namespace
} // namespace zelta::test
