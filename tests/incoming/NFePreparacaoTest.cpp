// The NF-e generation run of billed notes over the demo load 79001: text
// records, their storage, the batch file, the notes left out, numbering in the
// test environment and the conference DANFE of emitter type 1.
#include "incoming/nfe/U_NFe.h"
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Artefatos.h"

#include "platform/core/Exception.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace zelta;
using namespace zelta::test;

namespace {

// Fixture for the generation tests. GoogleTest builds a new object for each test, so each one
// starts with its own temporary folder, an empty arquivo and an empty naoGeradas. SetUp points the
// company's destination parameter at that folder, gera runs the generation, and arquivos, conteudo
// and clausula read back what the run left on disk and in the database.
class NFePreparacaoTest : public LibraryTest {
protected:
    NFePreparacaoTest() : LibraryTest(LibraryLoad{QStringLiteral("faturex")}) {}
    void SetUp() override {
        LibraryTest::SetUp();
        carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql", "19_nfe_preparacao.sql"});
        // The company chosen here must be the one parametros updates, CODIGO_EMPRESA 10; otherwise
        // the run would not see the settings a test makes.
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        // A fatal failure in SetUp keeps the test body from running, so no run starts with an
        // unusable folder in the parameters.
        ASSERT_TRUE(pasta.isValid());
        parametros(QStringLiteral("PASTA_DESTINO_NFE = '%1'").arg(pasta.path()));
    }
    // The text goes into the UPDATE as it stands, so a caller puts quotes round its own string
    // values. It may set several columns at once, separated by commas, as "TIPO_EMISSOR = 1,
    // IMPRIME_DANFE_CONFERENCIA = 0" does.
    void parametros(const QString& set) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 10").arg(set));
    }
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files); }
    // Decoded as Latin-1, where each byte becomes one character. A file that can't be opened gives
    // an empty string, so a check for expected text then fails on the content.
    QString conteudo(const QString& nome) const {
        QFile f(QDir(pasta.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Runs the generation for the load's notes, not interactively unless asked.
    void gera(QList<qint64> notas = {79101, 79102, 79103}, double nfini = -1, int funcao = 0) {
        // The window lives only for this call, so the file name is copied out before it goes. When
        // gerarNFe throws, that copy is skipped and arquivo keeps its earlier value.
        TF_NFe janela;
        janela.gerarNFe(notas, int(notas.size()), QStringLiteral("F"), nfini, funcao);
        arquivo = janela.arquivoGerado();
    }
    // Counts the rows one key holds in ZELTA.CLAUSULA_IN, the table through which the conference
    // report gets its notes. Zero means that nothing is left for a later report to pick up.
    int clausula(int chave) {
        return db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = %1").arg(chave)).value(0).value(0).toInt();
    }

    QTemporaryDir pasta;
    QString arquivo;
    // Filled by the handler of the TF_NFe_Msg window, not by gera, so it stays empty in a test
    // whose handler doesn't add to it.
    QStringList naoGeradas;
};

} // namespace

// The full path with emitter text files: of the three notes, 79101 and 79102 are written as
// numbers 31204 and 31205, and 79103, number 31206, is left out. The form handler has to be
// registered before gera, since the window appears during the run.
TEST_F(NFePreparacaoTest, WritesStoresAndReportsTheNotesLeftOut) {
    // The file written is said above the notes left out, in the one window: no box before it.
    runner.expectForm<TF_NFe_Msg>([this](TF_NFe_Msg& msg) {
        // The two numbers are the first and last note written, so 31206 must not widen the range.
        // The ".*" passes over the user and the time, which change from run to run, and the
        // pattern has no end anchor because the folder after "Salvo em: " is temporary.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Arquivo NFe_31204-31205_.*\\(Romaneio_79001\\)\\.txt gerado com "
                                                      "sucesso!\nSalvo em: "))
                        .match(msg.Label_Arquivo->text())
                        .hasMatch())
            << msg.Label_Arquivo->text().toStdString();
        EXPECT_TRUE(msg.Label_Arquivo->isVisibleTo(&msg));
        // Columns 0 and 2 are joined with a blank, which gives the "Nota: ... Destinatário: ..."
        // text compared after the run.
        for (int i = 0; i < msg.Grid->rowCount(); ++i) naoGeradas << msg.Grid->item(i, 0)->text() + u' ' + msg.Grid->item(i, 2)->text();
        // The hint panel must start closed, since the click that follows is expected to open it
        // and turn the caption into "Dica <<".
        EXPECT_TRUE(msg.Panel_Dica->isHidden());
        msg.BitBtn_Dica->click();
        EXPECT_EQ(msg.BitBtn_Dica->text(), QStringLiteral("Dica <<"));
        // The file's line is added to the window's height: the list keeps its room.
        EXPECT_GT(msg.height(), 370);
        // The growth over 370 has to cover the label itself: with a label 30 high, the window must
        // be at least 400 high.
        EXPECT_GE(msg.height() - 370, msg.Label_Arquivo->height());
        EXPECT_TRUE(salvaArtefato(msg, QStringLiteral("TF_NFe_Msg_dica.png")));
        msg.BitBtn_Ok->click();
    });
    gera();
    // The note without tax rows got no record and is the one reported.
    EXPECT_EQ(naoGeradas, QStringList{QStringLiteral("Nota: 000031206 Destinatário: 2901 - Supermercado Lagoa Azul Ltda")});
    // Fatal on purpose, because first() on an empty list is undefined.
    ASSERT_EQ(arquivos().size(), 1);
    const QString lote = conteudo(arquivos().first());
    // The key opens with the state (MS, 50) and the year and month of issue.
    const QString emissao = db.rows(QStringLiteral("SELECT TO_CHAR(DATA_EMISSAO, 'YYMM') FROM ZELTA_MAT.NOTA_SAIDA "
                                                   "WHERE SEQUENCIAL_NOTA_SAIDA = 79101"))
                                .value(0).value(0).toString();
    // The head gives the number of notes in the batch, here 2 and not the 3 requested. A note
    // issued in December 2026 would open with NFe502612; the date is read from the database so
    // that the test doesn't depend on when the load dates its notes.
    EXPECT_TRUE(lote.startsWith(QStringLiteral("NOTA FISCAL|2|\rA|4.00|NFe50") + emissao)) << qPrintable(lote.left(40));
    // Records are separated by carriage returns alone, so a single line feed anywhere is an error.
    EXPECT_FALSE(lote.contains(u'\n'));
    // Accents removed: the export's city and the plant's name.
    EXPECT_TRUE(lote.contains(QStringLiteral("|Exterior|EX|")));
    EXPECT_TRUE(lote.contains(QStringLiteral("MERCADORIA PRODUZIDA POR Frigorifico Pantanal Carnes Ltda SIF 4121. ")));
    EXPECT_FALSE(lote.contains(QStringLiteral("í")));
    // The weighed item goes out once per lot, each with its lot's weight.
    EXPECT_TRUE(lote.contains(QStringLiteral("|KG|203.8000|15.0000|6126.00|")));
    // Both lots carry the value of the whole item: 203.8 x 15 = 3057.00 and 204.6 x 15 = 3069.00,
    // together 6126.00. Only the quantity differs between the two records.
    EXPECT_TRUE(lote.contains(QStringLiteral("|KG|204.6000|15.0000|6126.00|")));
    // An instalment is numbered by its note's number, a slash and its position.
    EXPECT_TRUE(lote.contains(QStringLiteral("Y07|31204/1|")));
    // Each note's copy is stored; a second run replaces it.
    const auto armazenadas = [this] {
        // Queried anew at each call, so the same lambda shows the table after the first run and
        // again after the second.
        return db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.ARQUIVO_TEXTO_NFE ORDER BY 1"));
    };
    ASSERT_EQ(armazenadas().size(), 2);
    const QString copia = db.rows(QStringLiteral("SELECT NFE FROM ZELTA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 79102"))
                              .value(0).value(0).toString();
    // A stored copy is a batch of one, with its own head. Once the 15 characters of that head are
    // cut off, the rest must appear unchanged in the batch file.
    EXPECT_TRUE(copia.startsWith(QStringLiteral("NOTA FISCAL|1|\rA|")));
    EXPECT_TRUE(lote.contains(copia.mid(QStringLiteral("NOTA FISCAL|1|\r").size())));
    EXPECT_EQ(clausula(2), 0);

    // With no note left out, the success text comes in a plain message box instead of the
    // TF_NFe_Msg window.
    dialogs.expectMatch(QStringLiteral("gerado com sucesso"));
    gera({79101});
    // Still two rows: 79101 was replaced rather than added, and the copy of 79102 from the first
    // run was not touched.
    EXPECT_EQ(armazenadas().size(), 2);
}

TEST_F(NFePreparacaoTest, TestEnvironmentNumbersFromTheInitialNumber) {
    dialogs.expectMatch(QStringLiteral("gerado com sucesso"));
    // The initial number goes to the first note and the next one counts up from it, so the two
    // notes become 500 and 501 in the file name as well as in the records.
    gera({79101, 79102}, 500);
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("NFe_500-501_")));
    const QString lote = conteudo(QFileInfo(arquivo).fileName());
    // Model, series and number stand side by side in the B record, which makes this fragment
    // enough to find the note's number.
    EXPECT_TRUE(lote.contains(QStringLiteral("|55|1|500|")));
    EXPECT_TRUE(lote.contains(QStringLiteral("|55|1|501|")));
    // The billing record takes the substituted number too. Its fields are invoice, original value,
    // a blank discount and net value.
    EXPECT_TRUE(lote.contains(QStringLiteral("Y02|500|10170.00| |10170.00|")));

    // In production the notes keep their own numbers.
    parametros(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE = 1"));
    dialogs.expectMatch(QStringLiteral("gerado com sucesso"));
    // The 500 is passed again to show that it is ignored here: the name goes back to 31204, as
    // both first and last number.
    gera({79101}, 500);
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith(QStringLiteral("NFe_31204-31204_")));
}

// Only the note without tax rows is asked for, so there is no record to write. The window still
// opens to list it, but without the line about a saved file.
TEST_F(NFePreparacaoTest, NothingReturnedWritesNoFileAndListsEveryNote) {
    runner.expectForm<TF_NFe_Msg>([](TF_NFe_Msg& msg) {
        EXPECT_EQ(msg.Grid->rowCount(), 1);
        EXPECT_TRUE(msg.Label_Arquivo->isHidden());
        msg.BitBtn_Ok->click();
    });
    gera({79103});
    EXPECT_TRUE(arquivos().isEmpty());
    // The window's arquivoGerado must be empty as well, so that a caller can tell that no file
    // came out of the run.
    EXPECT_TRUE(arquivo.isEmpty());
}

TEST_F(NFePreparacaoTest, UnreachableFolderNamesTheFileAndKeepsTheStoredRecords) {
    // A subfolder that was never created inside the new temporary folder, so the save is certain
    // to fail on any machine.
    parametros(QStringLiteral("PASTA_DESTINO_NFE = '%1'").arg(pasta.path() + QStringLiteral("/nao-existe")));
    try {
        gera({79101});
        // FAIL returns from the test instead of throwing, so the handler below does not take it
        // for the expected exception.
        FAIL() << "the run should fail";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(" - Erro ao salvar o arquivo: NFe_31204-31204_")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Verifique se o caminho ") + pasta.path() + QStringLiteral("/nao-existe está acessível.")));
    }
    // The record is stored before the file is saved, and the failed save does not take it back.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ARQUIVO_TEXTO_NFE")).value(0).value(0).toInt(), 1);
    // The failed run leaves key 2 clear, so no later report shows half a run.
    EXPECT_EQ(clausula(2), 0);
}

TEST_F(NFePreparacaoTest, EmitterOneShowsTheConferenceAndOffersTheWebApplication) {
    parametros(QStringLiteral("TIPO_EMISSOR = 1"));
    QUrl aberto;
    // abreNavegador hands out a reference to a replaceable function shared beyond this test. The
    // earlier one is put back after the run, because the replacement refers to the local variable
    // aberto and must not be called once the test ends.
    auto antes = TF_NFe::abreNavegador();
    TF_NFe::abreNavegador() = [&](const QUrl& u) { aberto = u; return true; };
    int paginas = 0;
    runner.expectForm<print::PreviewWindow>([&](print::PreviewWindow& preview) {
        EXPECT_TRUE(salvaArtefato(preview, QStringLiteral("TF_NFe_conferencia.png")));
        // A mark that the preview was opened, not a page count.
        paginas = 1;
        preview.reject();
    });
    // Answering yes is what leads to the address being opened; the replaced function only records
    // it.
    dialogs.expect(QStringLiteral("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?"), ui::mrYes);
    gera({79101, 79102}, -1, 1);
    TF_NFe::abreNavegador() = antes;
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(aberto, QUrl(QStringLiteral("http://127.0.0.1:8089/zelta-nfe/")));
    // With emitter type 1 the notes go by way of the web application, so no text file may appear
    // in the folder.
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(clausula(2), 0);
}

TEST_F(NFePreparacaoTest, ConferenceReportPrintsOnePagePerNote) {
    // The report finds its notes in key 2, so the rows are put there by hand and no generation is
    // run.
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 79501)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 79502)"));
    TF_NFe janela;
    print::Report& r = janela.Relatorio();
    const print::Document doc = r.prepare();
    ASSERT_EQ(doc.pageCount(), 2);
    // Each page carries its own note's items and instalments only.
    const QString primeira = doc.page(0).texts().join(u'|');
    // The two texts are compared against each other's contents: anything of one note found on the
    // other's page means that the detail rows were not limited to their own note.
    const QString segunda = doc.page(1).texts().join(u'|');
    EXPECT_TRUE(primeira.contains(QStringLiteral("Supermercado Lagoa Azul Ltda")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("Pantanal Carnes")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("TRASEIRO BOVINO")));
    // Half of the 10.170,00 total, so it identifies an instalment of the first note and must not
    // turn up on the second page.
    EXPECT_TRUE(primeira.contains(QStringLiteral("5.085,00")));
    EXPECT_TRUE(primeira.contains(QStringLiteral("10.170,00")));
    EXPECT_FALSE(primeira.contains(QStringLiteral("FROZEN BEEF STRIPLOIN")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("FROZEN BEEF")));
    EXPECT_FALSE(segunda.contains(QStringLiteral("TRASEIRO")));
    EXPECT_FALSE(segunda.contains(QStringLiteral("5.085,00")));
    const QString artefatos = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    // Saving an image does not create folders, so this one has to exist first; mkpath also
    // succeeds when it already does.
    QDir().mkpath(artefatos);
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 96).save(artefatos + QStringLiteral("/TF_NFe_conferencia_pagina.png")));
    // Cleared, the report has no page.
    db.exec(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 2"));
    // The same report object is prepared again and must read the table anew rather than repeat the
    // earlier pages.
    EXPECT_EQ(r.prepare().pageCount(), 0);
}

// The whole demo, as the host makes it: later files move the plant to another
// CEP, and the load's two taxed notes must still be written.
class NFePreparacaoDemoCompleta : public LibraryTest {
protected:
    NFePreparacaoDemoCompleta() : LibraryTest(LibraryLoad{QStringLiteral("faturex")}) {}
    void SetUp() override {
        LibraryTest::SetUp();
        carregaDemoCompleta(db);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        ASSERT_TRUE(pasta.isValid());
        // The path is bound as a parameter here, so it needs no quoting.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = :P WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("P"), pasta.path()}}));
    }
    QTemporaryDir pasta;
};

TEST_F(NFePreparacaoDemoCompleta, WritesTheTwoTaxedNotesAndListsOnlyTheOneWithoutTaxes) {
    QStringList naoGeradas;
    runner.expectForm<TF_NFe_Msg>([&](TF_NFe_Msg& msg) {
        EXPECT_TRUE(msg.Label_Arquivo->text().contains(QStringLiteral("(Romaneio_79001).txt gerado com sucesso!")));
        for (int i = 0; i < msg.Grid->rowCount(); ++i) naoGeradas << msg.Grid->item(i, 0)->text();
        // The note's number and series are read whole, not cut by the column.
        for (int c : {0, 1})
            EXPECT_GE(msg.Grid->columnWidth(c),
                      msg.Grid->fontMetrics().horizontalAdvance(msg.Grid->item(0, c)->text()) + 6)
                << msg.Grid->item(0, c)->text().toStdString();
        EXPECT_TRUE(salvaArtefato(msg, QStringLiteral("TF_NFe_Msg_demo_completa.png")));
        msg.BitBtn_Ok->click();
    });
    // The plant prints the conference DANFE of what was written: one page per note.
    runner.expectForm<print::PreviewWindow>([](print::PreviewWindow& preview) {
        // One page for each note written; a third would mean that the note left out had also
        // reached the report.
        EXPECT_EQ(preview.pageCount(), 2);
        preview.reject();
    });
    // As the demo entry runs it: every note of load 79001, interactively.
    QList<qint64> notas;
    // The notes are read from the load instead of being fixed, and the order by sequence makes the
    // comparison below reliable.
    for (const QVariantList& r :
         db.rows(QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 79001 ORDER BY 1")))
        notas << r.value(0).toLongLong();
    ASSERT_EQ(notas, (QList<qint64>{79101, 79102, 79103}));
    TF_NFe janela;
    janela.show();
    // Called directly rather than through a helper, since the window must already be shown. The -1
    // leaves the notes their own numbers, and the final 1 asks for the interactive run that brings
    // up the preview.
    janela.gerarNFe(notas, int(notas.size()), QStringLiteral("F"), -1, 1);
    EXPECT_EQ(naoGeradas, QStringList{QStringLiteral("Nota: 000031206")});

    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    QFile f(QDir(pasta.path()).filePath(arquivos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString lote = QString::fromLatin1(f.readAll());
    // Two notes in the batch, the supermarket's and the export, each with its own records.
    EXPECT_TRUE(lote.startsWith(QStringLiteral("NOTA FISCAL|2|\rA|4.00|NFe")));
    // The head also ends in a carriage return, so the first note's A record is counted along with
    // the second's.
    EXPECT_EQ(lote.count(QStringLiteral("\rA|4.00|NFe")), 2);
    EXPECT_TRUE(lote.contains(QStringLiteral("|55|1|31204|")));
    EXPECT_TRUE(lote.contains(QStringLiteral("|55|1|31205|")));
    EXPECT_TRUE(lote.contains(QStringLiteral("|KG|203.8000|15.0000|6126.00|")));
    EXPECT_TRUE(lote.contains(QStringLiteral("|KG|204.6000|15.0000|6126.00|")));
    EXPECT_TRUE(lote.contains(QStringLiteral("Y07|31204/1|")));
    EXPECT_TRUE(lote.contains(QStringLiteral("|Exterior|EX|")));
    EXPECT_FALSE(lote.contains(QStringLiteral("31206")));
    // Limited to the two notes, so copies the demo may hold for others don't alter the count.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA IN (79101, 79102)"))
                  .value(0).value(0).toInt(),
              2);
}

// The name is made of first number, last number, user, day-month-year with the time, and suffix.
// Every part of the time is padded: 18 December 2026 at 9:05:07 gives 18122026090507.
TEST(NFeArquivo, NameLeavesOutWhatAFileNameCannotHold) {
    const QDateTime quando(QDate(2026, 12, 18), QTime(9, 5, 7));
    // Forbidden characters are dropped, not replaced, so "a/b*c?d" becomes "abcd". The suffix is
    // cleaned in the same way as the user: "(Romaneio_<1>)" becomes "(Romaneio_1)".
    const struct {
        const char* usuario;
        const char* sufixo;
        const char* esperado;
    } casos[] = {
        {"OPERADOR", "(Romaneio_79001)", "NFe_500-502_OPERADOR_18122026090507(Romaneio_79001).txt"},
        {"DOMINIO\\joao:silva", "(Romaneio_7)", "NFe_500-502_DOMINIOjoaosilva_18122026090507(Romaneio_7).txt"},
        {"a/b*c?d\"e<f>g|h", "(Romaneio_<1>)", "NFe_500-502_abcdefgh_18122026090507(Romaneio_1).txt"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeArquivoNFe(500, 502, QString::fromLatin1(c.usuario), quando, QString::fromLatin1(c.sufixo)),
                  QString::fromLatin1(c.esperado));
}

// With the conference switched off, emitter type 1 leaves no visible result: no preview, no
// question, no browser, no file and no stored record. What remains to check is that key 2 ends
// empty.
TEST_F(NFePreparacaoTest, EmitterOneWithoutConferenceOnlyFillsAndClearsKeyTwo) {
    parametros(QStringLiteral("TIPO_EMISSOR = 1, IMPRIME_DANFE_CONFERENCIA = 0"));
    bool aberto = false;
    auto antes = TF_NFe::abreNavegador();
    TF_NFe::abreNavegador() = [&](const QUrl&) { return aberto = true; };
    gera({79101, 79102}, -1, 1);
    TF_NFe::abreNavegador() = antes;
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_EQ(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ARQUIVO_TEXTO_NFE")).value(0).value(0).toInt(), 0);
    EXPECT_EQ(clausula(2), 0);
}

// A step the server refuses names the step and then the server's reason as the
// clerk reads it elsewhere, not the raw Oracle text.
TEST_F(NFePreparacaoTest, AStepTheServerRefusesGivesTheReasonInPlainWords) {
    // The table is rebuilt with a mandatory TIPO_ARQUIVO column that the run does not fill, so the
    // server refuses the insert.
    db.exec(QStringLiteral("DROP TABLE ZELTA_MAT.ARQUIVO_TEXTO_NFE"));
    db.exec(
        QStringLiteral("CREATE TABLE ZELTA_MAT.ARQUIVO_TEXTO_NFE (SEQUENCIAL_NOTA_SAIDA NUMBER(10), NFE CLOB, "
                       "DATA_CRIACAO DATE, USUARIO_CRIACAO VARCHAR2(30), TIPO_ARQUIVO VARCHAR2(1) NOT NULL)"));
    try {
        gera({79101});
        FAIL() << "the run should fail";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral(" - Erro ao registro de log: \r")))
            << e.message().toStdString();
        // The Oracle code must be gone, yet the column's name has to survive the translation,
        // since it tells what was missing.
        EXPECT_FALSE(e.message().contains(QStringLiteral("ORA-"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("TIPO_ARQUIVO"))) << e.message().toStdString();
    }
}
