/*
 * Drives the document-model form from a model's rows in the database to its printed, previewed or
 * merged result. Choosing a model builds the parameter panel; CriaConsultas then creates the
 * model's queries, AtribuiParametros binds the panel's values to them and MesclaDocumento writes a
 * file per row, so these three run in that order. Merged files go to an office suite, played here
 * by a shell script that logs its arguments, while report models go to the print layer. The tests
 * share the process-wide PATH, which the fixture swaps and restores, and the CLAUSULA_IN table,
 * where lists are kept under a numeric key.
 */
#include "edoc/ArquivoZip.h"
#include "edoc/U_ImprimeDocumento.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_SupplierPay.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "tests/edoc/EdocFixture.h"
#include "platform/print/PreviewWindow.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace zelta::test {
namespace {

// A Word package whose body carries the given text.
QByteArray docx(const QString& corpo) {
    return gravarZip({{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")},
                      {QStringLiteral("word/document.xml"),
                       (QStringLiteral("<w:document><w:body><w:p><w:r><w:t>") + corpo +
                        QStringLiteral("</w:t></w:r></w:p></w:body></w:document>"))
                           .toUtf8()}});
}

// Gives an empty string when the package has no word/document.xml. The open is checked with EXPECT
// because ASSERT returns without a value and cannot stand in a function that returns a QString; a
// failed open is recorded and the reading goes on.
QString corpoDe(const QString& arquivo) {
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    for (const TEntradaZip& e : lerZip(f.readAll()))
        if (e.nome == u"word/document.xml") return QString::fromUtf8(e.dados);
    return QString();
}

class ModelosDocumento : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // An office suite "installed" in a folder of its own: it records how it was run.
        caminhoAnterior = qgetenv("PATH");
        const QString programa = pasta.path() + QStringLiteral("/bin/soffice");
        QDir().mkpath(pasta.path() + QStringLiteral("/bin"));
        QFile script(programa);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script appends one line per run, holding all its arguments, so counting a piece of
        // text in office.log counts the runs that had it. It needs nothing from PATH: the shell
        // has a full path and echo is built in.
        script.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> %1/office.log\n").arg(pasta.path()).toUtf8());
        // The script must be closed before anything runs it: closing flushes the text, and Linux
        // refuses to execute a file that is still open for writing.
        script.close();
        // Without the execute permission a search of PATH would pass the script over and the suite
        // would count as not installed.
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        comOffice(true);

        const QString usuario = db.value(QStringLiteral("SELECT USER FROM DUAL")).toString();
        db.exec(QStringLiteral("INSERT INTO ZELTA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) "
                               "VALUES (1, 1, 'Faturamento')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.GRUPO_DOCUMENTO_PASTA (ID_GRUPO_DOCUMENTO_PASTA, ID_GRUPO_DOCUMENTO, DESCRICAO) "
                               "VALUES (2, 2, 'Diretoria')"));
        // The connected user joins group 1 alone. Models in folder 1 can therefore be opened,
        // while those in folder 2, which belongs to group 2, are reported as not found.
        db.exec(QStringLiteral("INSERT INTO ZELTA.GRUPO_DOCUMENTO_USUARIO (ID_GRUPO_DOCUMENTO, USUARIO) VALUES (1, :U)"),
                params({{QStringLiteral("U"), usuario}}));
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a PATH left changed would reach the
        // tests that run afterwards.
        qputenv("PATH", caminhoAnterior);
        EdocTest::TearDown();
    }
    // Gives "<folder>/bin:/nonexistent" or just "/nonexistent". The machine's own PATH is left out
    // in both cases, so a suite really installed there can neither be started by a test nor hide
    // the case of having none.
    void comOffice(bool sim) {
        qputenv("PATH", (sim ? pasta.path() + QStringLiteral("/bin:") : QString()).toUtf8() + QByteArray("/nonexistent"));
    }
    // Empty text stands for a log that does not exist yet as well as for an empty one; the wait
    // loop for the detached preview depends on that.
    QString registroOffice() const {
        QFile f(pasta.path() + QStringLiteral("/office.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The description is made from the id, so model 7 shows up as "Modelo 7" in labels and
    // messages. The folder decides whether the user may open the model: 1 yes, 2 no.
    void insereModelo(int id, const QString& tipo, const QByteArray& arquivo, const QString& nome, int pastaModelo = 1) {
        db.exec(QStringLiteral("INSERT INTO ZELTA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, DESCRICAO, TIPO, NOME_ARQUIVO, MODELO, "
                               "ID_GRUPO_DOCUMENTO_PASTA) VALUES (:ID, :D, :T, :N, :M, :P)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("D"), QStringLiteral("Modelo %1").arg(id)},
                        {QStringLiteral("T"), tipo}, {QStringLiteral("N"), nome}, {QStringLiteral("M"), arquivo},
                        {QStringLiteral("P"), pastaModelo}}));
    }
    // ORDEM does double duty. It sorts the panel, and for a list it is also the key of its rows in
    // CLAUSULA_IN, which is why the lists below use 30 and are looked up under CHAVE 30. A nonzero
    // interno keeps the parameter off the panel.
    void insereParametro(int modelo, const QString& nome, const QString& tipo, int ordem, const QVariant& padrao = QVariant(),
                         int interno = 0, int tamanho = 80) {
        db.exec(QStringLiteral("INSERT INTO ZELTA.MODELO_DOCUMENTO_PARAMETRO (ID_MODELO_DOCUMENTO, NOME, LABEL, TIPO, "
                               "VALOR_DEFAULT, TAMANHO, ORDEM, PARAMETRO_INTERNO) VALUES (:M, :N, :L, :T, :V, :TAM, :O, :I)"),
                params({{QStringLiteral("M"), modelo}, {QStringLiteral("N"), nome}, {QStringLiteral("L"), nome.toLower()},
                        {QStringLiteral("T"), tipo}, {QStringLiteral("V"), padrao}, {QStringLiteral("TAM"), tamanho},
                        {QStringLiteral("O"), ordem}, {QStringLiteral("I"), interno}}));
    }
    // Writes PESQUISA 0, the mark of a query that feeds the document, not one that serves a
    // parameter's search button. A master of 0 is stored as null, meaning no master query.
    void insereConsulta(int modelo, int id, const QString& nome, const QString& sql, int master = 0) {
        db.exec(QStringLiteral("INSERT INTO ZELTA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
                               "COMANDO_SQL, ID_QUERY_MASTER, PESQUISA) VALUES (:ID, :M, :N, :S, :MS, 0)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("M"), modelo}, {QStringLiteral("N"), nome},
                        {QStringLiteral("S"), sql}, {QStringLiteral("MS"), master ? QVariant(master) : QVariant()}}));
    }
    static void escolhe(TF_ImprimeDocumento& d, int id) {
        // Setting the text from code does not make the field lose focus, so the exit handler is
        // called by hand; it is what loads the model and builds the panel.
        d.edtDocumento->setText(QString::number(id));
        d.edtDocumentoExit();
    }

    // Holds the script, its log and, where a test points DiretorioTemp here, the merged files; all
    // of it goes when the fixture is destroyed.
    QTemporaryDir pasta;
    QByteArray caminhoAnterior;
};

// A parameter's search button: the chosen value and its description for a
// text parameter, a new line for a list. The list's search names the panel's
// other values, which go in as binds: hostile text stays a value.
TEST_F(ModelosDocumento, ParameterSearch_TextTakesValueAndDescription_ListAppendsWithBoundValues) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (2105, 'Frigorífico Boi Gordo', 1)"));
    insereModelo(1, QStringLiteral("D"), docx(QString()), QStringLiteral("termo.docx"));
    insereParametro(1, QStringLiteral("CLIENTE"), QStringLiteral("CARACTER"), 1);
    insereParametro(1, QStringLiteral("PEDIDOS"), QStringLiteral("Lista de Valores"), 30);
    const QString sqlCliente = QStringLiteral("SELECT ID_ENTIDADE CODIGO, NOME FROM ZELTA_VEN.ENTIDADE");
    const QString sqlPedidos =
        QStringLiteral("SELECT ID_ENTIDADE PEDIDO, NOME FROM ZELTA_VEN.ENTIDADE WHERE TO_CHAR(ID_ENTIDADE) = :CLIENTE");
    // The two search queries are inserted directly because insereConsulta always writes PESQUISA
    // 0.
    db.exec(QStringLiteral("INSERT INTO ZELTA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
                           "COMANDO_SQL, PESQUISA) VALUES (11, 1, 'PSQ_CLIENTE', :S, 1)"),
            params({{QStringLiteral("S"), sqlCliente}}));
    db.exec(QStringLiteral("INSERT INTO ZELTA.MODELO_DOCUMENTO_QUERY (ID_MODELO_DOCUMENTO_QUERY, ID_MODELO_DOCUMENTO, NOME, "
                           "COMANDO_SQL, PESQUISA) VALUES (12, 1, 'PSQ_PEDIDOS', :S, 1)"),
            params({{QStringLiteral("S"), sqlPedidos}}));
    // DECODE gives query 11 to CLIENTE and 12 to the other parameter, PEDIDOS. Both are marked as
    // having a description, and still the list must get no label for it.
    db.exec(QStringLiteral("UPDATE ZELTA.MODELO_DOCUMENTO_PARAMETRO SET PESQUISA_DESCRICAO = 1,"
                           " ID_MODELO_DOCUMENTO_QUERY = DECODE(NOME, 'CLIENTE', 11, 12) WHERE ID_MODELO_DOCUMENTO = 1"));
    TF_ImprimeDocumento d;
    struct Pedido {
        QString sql;
        int campo, operador;
        TF_ImprimeDocumento::TBindsPesquisa binds;
    };
    QList<Pedido> pedidos;
    // The search stub captures this variable by reference, so changing it later changes the answer
    // to the next click.
    QVariant resposta = 2105;
    // Takes the place of the search window: it notes what the form asked for and answers at once,
    // so no dialog has to be worked.
    d.abrePesquisa = [&](const QString& sql, int, int campo, int operador, const TF_ImprimeDocumento::TBindsPesquisa& binds) {
        pedidos.append({sql, campo, operador, binds});
        return resposta;
    };
    escolhe(d, 1);
    auto* botao = d.gbParametros->findChild<QPushButton*>(QStringLiteral("psqCLIENTE"));
    ASSERT_TRUE(botao);
    // The button sits 2 pixels right of its field: the field starts at x 104 and is 80 wide, the
    // default TAMANHO, which puts the button at x 186.
    EXPECT_EQ(botao->geometry().topLeft(), QPoint(104 + 80 + 2, 25));
    ASSERT_TRUE(d.gbParametros->findChild<QPushButton*>(QStringLiteral("psqPEDIDOS")));
    EXPECT_FALSE(d.gbParametros->findChild<QLabel*>(QStringLiteral("lblPsqPEDIDOS"))) << "a list has no description";

    botao->click();
    auto* cliente = d.gbParametros->findChild<QLineEdit*>(QStringLiteral("CLIENTE"));
    EXPECT_EQ(cliente->text(), QStringLiteral("2105"));
    // The stub returned the code only, so the name must have been looked up by the form in the
    // search's own query.
    EXPECT_EQ(d.gbParametros->findChild<QLabel*>(QStringLiteral("lblPsqCLIENTE"))->text(), QStringLiteral("Frigorífico Boi Gordo"));
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].sql, sqlCliente);
    // A text parameter asks with field 1 and operator 2, a list with 2 and 3 further down.
    EXPECT_EQ(std::pair(pedidos[0].campo, pedidos[0].operador), std::pair(1, 2));

    // A typed value unknown to the search clears the description.
    cliente->setText(QStringLiteral("9999"));
    // setText alone triggers nothing here; the exit handler is what looks the value up again and
    // finds no row for 9999.
    d.ParametroExit(QStringLiteral("CLIENTE"));
    EXPECT_TRUE(d.gbParametros->findChild<QLabel*>(QStringLiteral("lblPsqCLIENTE"))->text().isEmpty());

    // The value contains quotes on purpose. The SQL recorded below must equal the stored text to
    // the letter, with this string arriving whole as the single bind for :CLIENTE.
    const QString hostil = QStringLiteral("1' OR '1'='1");
    cliente->setText(hostil);
    auto* lista = d.gbParametros->findChild<QPlainTextEdit*>(QStringLiteral("PEDIDOS"));
    // One line is there beforehand, so the click has to add a second one, giving 77 and 88, and
    // not replace the first.
    lista->setPlainText(QStringLiteral("77"));
    resposta = QStringLiteral("88");
    d.gbParametros->findChild<QPushButton*>(QStringLiteral("psqPEDIDOS"))->click();
    ASSERT_EQ(pedidos.size(), 2);
    EXPECT_EQ(pedidos[1].sql, sqlPedidos) << "the values are never spliced into the search";
    EXPECT_EQ(std::pair(pedidos[1].campo, pedidos[1].operador), std::pair(2, 3));
    ASSERT_EQ(pedidos[1].binds.size(), 1);
    EXPECT_EQ(pedidos[1].binds[0].second.toString(), hostil);
    EXPECT_EQ(lista->toPlainText(), QStringLiteral("77\n88"));
    // Key 30 is the ORDEM of PEDIDOS. The table holds 77, the list as it stood when the search was
    // opened; the 88 chosen afterwards is in the panel but not yet here.
    EXPECT_EQ(db.value(QStringLiteral("SELECT CARACTER FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 30")).toString(), QStringLiteral("77"));
}

// A report model: its band report kept as text in the model, over the
// model's queries with the panel's values bound; shown in the preview.
TEST_F(ModelosDocumento, ReportModel_PreviewsTheStoredBandReportOverItsQueries) {
    // The name after "data" must be that of one of the model's queries, and fields refer to it as
    // CLIENTES.column. With a 20-high title and 12 for each detail row, the two customers found
    // need 44, well within one page.
    const QByteArray modelo = QByteArrayLiteral(
        "report \"Clientes\"\n"
        "data CLIENTES\n"
        "band title 20\n"
        "label titulo 0 0 300 14 \"Clientes ativos\" bold\n"
        "band detail 12\n"
        "field codigo 0 0 60 12 CLIENTES.ID_ENTIDADE\n"
        "field nome 70 0 300 12 CLIENTES.NOME\n");
    insereModelo(7, QStringLiteral("R"), modelo, QString());
    // The default "A" is bound to :INICIAL, so the query filters with LIKE 'A%': it finds the two
    // names starting with A and leaves the third out.
    insereParametro(7, QStringLiteral("INICIAL"), QStringLiteral("CARACTER"), 1, QStringLiteral("A"));
    insereConsulta(7, 71, QStringLiteral("CLIENTES"),
                   QStringLiteral("SELECT ID_ENTIDADE, NOME FROM ZELTA_VEN.ENTIDADE WHERE NOME LIKE :INICIAL || '%' ORDER BY NOME"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (2101, 'Açougue Central', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (2102, 'Atacadão Sul', 1)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (2103, 'Mercearia Bom Preço', 1)"));
    TestModalRunner runner;
    TF_ImprimeDocumento d;
    escolhe(d, 7);
    // The handler is set up before the click because the preview is modal: B_VisualizaClick does
    // not return until the window closes, and it is the handler that closes it.
    runner.expect(QStringLiteral("F_Preview"), [&](QDialog& janela) {
        EXPECT_EQ(static_cast<print::PreviewWindow&>(janela).pageCount(), 1);
        janela.close();
    });
    d.B_VisualizaClick(d.B_Visualiza);
    EXPECT_EQ(runner.shown().size(), 1);

    // A template the print layer cannot read is told, with its line.
    db.exec(QStringLiteral("UPDATE ZELTA.MODELO_DOCUMENTO SET MODELO = :M WHERE ID_MODELO_DOCUMENTO = 7"),
            params({{QStringLiteral("M"), QByteArrayLiteral("band detail 12\nfield x 0 0 9 9 PEDIDOS.NUMERO\n")}}));
    dialogs.expect(QStringLiteral("Problemas ao carregar o modelo do relatório \"Modelo 7\".\r"
                                  "Modelo de relatório, linha 2: dados desconhecidos: PEDIDOS"))
        .type(ui::mtError);
    d.B_VisualizaClick(d.B_Visualiza);
}

TEST_F(ModelosDocumento, PanelFromTheModelsRows) {
    insereModelo(1, QStringLiteral("D"), docx(QString()), QStringLiteral("termo.docx"));
    insereParametro(1, QStringLiteral("CLIENTE"), QStringLiteral("CARACTER"), 1, QStringLiteral("2105"));
    insereParametro(1, QStringLiteral("DATA_INI"), QStringLiteral("Data"), 2);
    // With ORDEM 30 this list comes last, although it is inserted third; its place is checked
    // below.
    insereParametro(1, QStringLiteral("PEDIDOS"), QStringLiteral("Lista de Valores"), 30);
    insereParametro(1, QStringLiteral("EMPRESA"), QStringLiteral("Numérico"), 4, 10, 1);
    insereParametro(1, QStringLiteral("LOGO"), QStringLiteral("Imagem"), 5);
    TF_ImprimeDocumento d;
    // Measured before a model is chosen, since building the panel makes the form itself grow.
    const int alturaInicial = d.height();
    escolhe(d, 1);
    EXPECT_EQ(d.lblDocumento->text(), u"Modelo 1");
    auto* cliente = d.gbParametros->findChild<QLineEdit*>(QStringLiteral("CLIENTE"));
    ASSERT_TRUE(cliente);
    EXPECT_EQ(cliente->text(), u"2105");
    EXPECT_EQ(cliente->geometry(), QRect(104, 25, 80, 21));
    EXPECT_TRUE(d.gbParametros->findChild<QDateEdit*>(QStringLiteral("DATA_INI")));
    auto* pedidos = d.gbParametros->findChild<QPlainTextEdit*>(QStringLiteral("PEDIDOS"));
    ASSERT_TRUE(pedidos);
    // The tag carries ORDEM, which links the control to its key in CLAUSULA_IN.
    EXPECT_EQ(pedidos->property("tag").toInt(), 30);
    // Rows are 25 apart and start at 25. In the order of ORDEM the shown ones are CLIENTE at 25,
    // DATA_INI at 50, LOGO at 75 and this list at 100, so the internal EMPRESA takes up no row,
    // while LOGO takes one for its label.
    EXPECT_EQ(pedidos->geometry(), QRect(104, 100, 80, 50));
    EXPECT_FALSE(d.gbParametros->findChild<QWidget*>(QStringLiteral("EMPRESA"))) << "internal parameters are not shown";
    EXPECT_TRUE(d.gbParametros->findChild<QLabel*>(QStringLiteral("lblLOGO")));
    EXPECT_FALSE(d.gbParametros->findChild<QWidget*>(QStringLiteral("LOGO"))) << "an unknown type gets its label only";
    // 25 per parameter, 28 more for the list.
    EXPECT_EQ(d.gbParametros->height(), 25 + 4 * 25 + 28);
    // The form grows by the same 128 that the panel gains, so the controls around it keep their
    // space.
    EXPECT_EQ(d.height(), alturaInicial + 4 * 25 + 28);

    // Another model the user may not see.
    insereModelo(2, QStringLiteral("D"), docx(QString()), QStringLiteral("x.docx"), 2);
    dialogs.expect(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."));
    escolhe(d, 2);
    // A model that cannot be opened must also take the earlier panel away, or the values of model
    // 1 would stay on screen under no model. The controls have to be gone by the time the exit
    // handler returns.
    EXPECT_TRUE(d.gbParametros->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_EQ(d.lblDocumento->text(), u"<Nenhum>");
}

TEST_F(ModelosDocumento, BindVariablesTypedByExactNamesInternalOnesStayNullListsGoToTheirKey) {
    insereModelo(1, QStringLiteral("D"), docx(QString()), QStringLiteral("termo.docx"));
    insereParametro(1, QStringLiteral("CLIENTE"), QStringLiteral("CARACTER"), 1);
    insereParametro(1, QStringLiteral("VALOR"), QStringLiteral("Numérico"), 2, QStringLiteral("1.234,50"));
    insereParametro(1, QStringLiteral("DATA_INI"), QStringLiteral("Data"), 3);
    insereParametro(1, QStringLiteral("EMPRESA"), QStringLiteral("Numérico"), 4, 10, 1);
    insereParametro(1, QStringLiteral("PEDIDOS"), QStringLiteral("Lista de Valores"), 30);
    // :cliente and :data_ini are written in lower case while the parameters are in upper case; the
    // types found below show that the names are matched without regard to case.
    insereConsulta(1, 1, QStringLiteral("Principal"),
                   QStringLiteral("SELECT :cliente C, :VALOR V, :data_ini D, :EMPRESA E FROM DUAL"));
    TF_ImprimeDocumento d;
    escolhe(d, 1);
    // This creates the queries and types their binds; the panel's values arrive only with
    // AtribuiParametros, which is why q is fetched in between and read again after it.
    d.CriaConsultas();
    db::Query* q = d.consulta(QStringLiteral("Principal"));
    ASSERT_TRUE(q);
    EXPECT_EQ(q->paramByName(QStringLiteral("cliente")).dataType(), db::FieldType::Unknown) << "upper-case type name";
    EXPECT_EQ(q->paramByName(QStringLiteral("VALOR")).dataType(), db::FieldType::Float);
    EXPECT_EQ(q->paramByName(QStringLiteral("data_ini")).dataType(), db::FieldType::DateTime);
    // An internal parameter still gets its type. Its default of 10 is not bound, so whoever needs
    // a value there has to supply it.
    EXPECT_EQ(q->paramByName(QStringLiteral("EMPRESA")).dataType(), db::FieldType::Float);
    EXPECT_TRUE(q->paramByName(QStringLiteral("EMPRESA")).value().isNull()) << "internal parameters get no default";

    LimpaClausulaIn(30);
    // A leftover row under the same key, to prove that assigning the list replaces the old content
    // and does not add to it.
    InsereClausulaIn(30, QStringLiteral("antigo"));
    // Four lines, one of them blank, must become three rows: the blank line is skipped.
    d.gbParametros->findChild<QPlainTextEdit*>(QStringLiteral("PEDIDOS"))->setPlainText(QStringLiteral("8501\n8502\n\n8503"));
    d.gbParametros->findChild<QDateEdit*>(QStringLiteral("DATA_INI"))->setDate(QDate(2026, 12, 1));
    d.gbParametros->findChild<QLineEdit*>(QStringLiteral("CLIENTE"))->setText(QStringLiteral("2105"));
    d.AtribuiParametros();
    // The default "1.234,50" is in Brazilian notation, so the dot has to be dropped and the comma
    // read as the decimal point to reach 1234.5.
    EXPECT_EQ(q->paramByName(QStringLiteral("VALOR")).value().toDouble(), 1234.5);
    EXPECT_EQ(q->paramByName(QStringLiteral("data_ini")).value().toDateTime().date(), QDate(2026, 12, 1));
    EXPECT_EQ(q->paramByName(QStringLiteral("cliente")).value().toString(), u"2105");
    const auto linhas = db.rows(QStringLiteral("SELECT CARACTER, NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 30 ORDER BY CARACTER"));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].value(0).toString(), u"8501");
    EXPECT_EQ(linhas[2].value(0).toString(), u"8503");
    // List entries go into the text column even when they look like numbers, and NUMERO stays
    // null.
    EXPECT_TRUE(linhas[0].value(1).isNull());
}

TEST_F(ModelosDocumento, MergeOneCopyPerRowPlaceholdersInAnyCase) {
    // The placeholders are escaped, as they are in a real Word body. One is in lower case while
    // its column is NOME_CLIENTE, and <<OUTRO>> matches no column, so it must come through
    // unchanged.
    insereModelo(1, QStringLiteral("D"),
                 docx(QStringLiteral("Cliente: &lt;&lt;nome_cliente&gt;&gt; - &lt;&lt;VALOR&gt;&gt; &lt;&lt;OUTRO&gt;&gt;")),
                 QStringLiteral("termo.docx"));
    // The fixed order matters: the tests below expect customer 1 in the first file and customer 2
    // in the second.
    insereConsulta(1, 1, QStringLiteral("Clientes"),
                   QStringLiteral("SELECT NOME NOME_CLIENTE, '1.500,00' VALOR FROM ZELTA_FIN.CLIENTE ORDER BY CODIGO_CLIENTE"));
    // The names contain &, < and >, which must be escaped on their way into the XML or the
    // document could not be opened.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (1, 'Açougue A & B')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (2, 'Mercado <Central>')"));
    TF_ImprimeDocumento d;
    d.DiretorioTemp = pasta.path() + u'/';
    escolhe(d, 1);
    d.CriaConsultas();
    d.AtribuiParametros();
    const QStringList arquivos = d.MesclaDocumento(
        db.value(QStringLiteral("SELECT MODELO FROM ZELTA.MODELO_DOCUMENTO")).toByteArray(), QStringLiteral("termo.docx"));
    ASSERT_EQ(arquivos.size(), 2);
    // The row's index, counted from 0, goes between the base name and the extension: termo.docx
    // becomes termo0.docx, then termo1.docx for the next row.
    EXPECT_TRUE(arquivos[0].endsWith(QStringLiteral("termo0.docx")));
    EXPECT_TRUE(corpoDe(arquivos[0]).contains(QStringLiteral("Cliente: Açougue A &amp; B - 1.500,00 &lt;&lt;OUTRO&gt;&gt;")))
        << corpoDe(arquivos[0]).toStdString();
    EXPECT_TRUE(corpoDe(arquivos[1]).contains(QStringLiteral("Mercado &lt;Central&gt;")));

    // No rows: no document.
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.CLIENTE"));
    // The queries are created again after the delete so that the merge works on the empty result.
    // It then returns an empty list and does not write a copy with unfilled placeholders.
    d.CriaConsultas();
    EXPECT_TRUE(d.MesclaDocumento(db.value(QStringLiteral("SELECT MODELO FROM ZELTA.MODELO_DOCUMENTO")).toByteArray(),
                                  QStringLiteral("termo.docx"))
                    .isEmpty());
}

TEST_F(ModelosDocumento, OutputThroughTheOfficeSuiteOrSaysThereIsNone) {
    insereModelo(1, QStringLiteral("D"), docx(QStringLiteral("&lt;&lt;X&gt;&gt;")), QStringLiteral("termo.docx"));
    // The stored text is no valid report template, which is what brings out the print layer's
    // message at the end of this test.
    insereModelo(3, QStringLiteral("R"), QByteArray("relatorio"), QStringLiteral("r.rtm"));
    insereConsulta(1, 1, QStringLiteral("P"), QStringLiteral("SELECT 'um' X FROM DUAL"));
    TF_ImprimeDocumento d;
    d.DiretorioTemp = pasta.path() + u'/';

    // Expected dialogs are announced before the click that raises them. No model has been chosen
    // at this point, so the click must stop at this message.
    dialogs.expect(QStringLiteral("Informe um modelo antes !!!"));
    d.B_VisualizaClick(d.B_Visualiza);

    escolhe(d, 1);
    dialogs.expect(QStringLiteral("Processo Concluído!"));
    d.B_VisualizaClick(d.B_Visualiza);
    // The preview starts detached: wait for its record.
    for (int i = 0; i < 100 && registroOffice().isEmpty(); ++i) QThread::msleep(20);
    EXPECT_TRUE(registroOffice().contains(QStringLiteral("termo0.docx"))) << registroOffice().toStdString();

    // The print dialog answers with printer Balcao and 2 copies.
    dialogs.expectDialog(ui::DialogKind::Print, QStringLiteral("Balcao")).printer(QStringLiteral("Balcao"), 2);
    dialogs.expect(QStringLiteral("Processo Concluído!"));
    d.B_ImprimeClick(d.B_Imprime);
    // Two copies mean two runs of the suite, as there is no copy count among the arguments. No
    // wait is needed, unlike for the preview: the runs must be over when the click returns.
    EXPECT_EQ(registroOffice().count(QStringLiteral("--headless --pt Balcao")), 2) << registroOffice().toStdString();

    // With the script off the PATH the same preview has to end in the message; the model is still
    // the one chosen above.
    comOffice(false);
    dialogs.expect(QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!\r"
                                  "Verifique a instalação do Microsoft Office ou OpenOffice"));
    d.B_VisualizaClick(d.B_Visualiza);

    // A report model goes to the print layer, which reads its stored template.
    escolhe(d, 3);
    dialogs.expect(QStringLiteral("Problemas ao carregar o modelo do relatório \"Modelo 3\".\r"
                                  "Modelo de relatório, linha 1: comando desconhecido: relatorio"));
    d.B_VisualizaClick(d.B_Visualiza);
    dialogs.verify();
}

TEST_F(ModelosDocumento, CommitmentTermPrintsTheCompanysModelForTheSelectionsLoads) {
    // This test uses the real manager window, so it has to be registered before
    // CriarGerenciadorEdoc can build it.
    RegistraTF_eDoc();
    insereParametrosManager(1, 1);
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
    // Notes 1 and 2 belong to the same load, 5001, and note 3 to 5002, so three selected notes
    // stand for two loads.
    for (auto [nota, romaneio] : {std::pair{1, 5001}, {2, 5001}, {3, 5002}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                               "SEQUENCIAL_ROMANEIO) VALUES (:N, 1, :N, :R)"),
                params({{QStringLiteral("N"), nota}, {QStringLiteral("R"), romaneio}}));
    // A plain text model: the placeholder is written with bare angle brackets, since there is no
    // XML to escape it for.
    insereModelo(7, QStringLiteral("D"), QByteArray("Cargas: <<ROMANEIOS>>"), QStringLiteral("termo.txt"));
    insereParametro(7, QStringLiteral("SEQUENCIAL_ROMANEIO"), QStringLiteral("Caracter"), 1);
    // The query hands its parameter straight back as a column, so the merged text shows exactly
    // what the button put into SEQUENCIAL_ROMANEIO.
    insereConsulta(7, 1, QStringLiteral("Termo"), QStringLiteral("SELECT :SEQUENCIAL_ROMANEIO ROMANEIOS FROM DUAL"));
    IImplementsEdocRef ref;
    CriarGerenciadorEdoc(0, ref, 1);
    QPointer<TF_eDoc> j = dynamic_cast<TF_eDoc*>(ref.janela());
    ASSERT_TRUE(j);
    LimpaClausulaIn(1);
    // The selection is kept under key 1 and holds the ids of the three notes.
    for (double id : {1.0, 2.0, 3.0}) InsereClausulaIn(1, id);

    dialogs.expect(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                                  "Comerciais aba Faturamento. Verifique!"));
    // With no model configured the click shows the message and then leaves by Abort, so nothing is
    // printed.
    EXPECT_THROW(btnTermoCompromissoClick(*j), Abort);

    // The window stays open and the next click finds the model, so the setting is looked up on
    // each click and not once at the start.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 7"));
    dialogs.expectDialog(ui::DialogKind::Print, QStringLiteral("Expedicao")).printer(QStringLiteral("Expedicao"), 1);
    dialogs.expect(QStringLiteral("Processo Concluído!"));
    btnTermoCompromissoClick(*j);
    dialogs.verify();
    const QString registro = registroOffice();
    EXPECT_EQ(registro.count(QStringLiteral("--headless --pt Expedicao")), 1) << registro.toStdString();
    // The button creates the form itself, and the test cannot set its DiretorioTemp, so the file
    // is looked for in the system's temporary folder. One row in the query gives the single file
    // termo0.txt.
    QFile termo(QDir::tempPath() + QStringLiteral("/termo0.txt"));
    ASSERT_TRUE(termo.open(QIODevice::ReadOnly));
    // Load 5001 appears once although two notes have it, and the loads are joined by \r\n into one
    // parameter value.
    EXPECT_EQ(QString::fromUtf8(termo.readAll()), QStringLiteral("Cargas: 5001\r\n5002"));
    ref.release();
    // Releasing the reference does not free the window, so the test deletes it. The QPointer
    // yields the address while the window still exists.
    delete j.data();
}

TEST_F(EdocDemo, DemoCommitmentTermModel_PanelAndOneCopyPerLoad) {
    preparaDemo(40);
    // Brings in the demo models; the rest of the test depends on this script defining model 1, its
    // parameters and its RTF text.
    carregaDemo(db, QStringLiteral("05_modelos_documento.sql"));
    QTemporaryDir pasta;
    TF_ImprimeDocumento d;
    d.DiretorioTemp = pasta.path() + u'/';
    // The same two steps as escolhe, written out because that helper belongs to the other fixture.
    d.edtDocumento->setText(QStringLiteral("1"));
    d.edtDocumentoExit();
    EXPECT_EQ(d.lblDocumento->text(), u"Termo de Compromisso de Carga");
    auto* romaneio = d.gbParametros->findChild<QLineEdit*>(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    ASSERT_TRUE(romaneio);
    // The panel opens with the model's own default load, which then decides the "Romaneio: 5001"
    // checked in the merged text.
    EXPECT_EQ(romaneio->text(), u"5001");
    d.gbParametros->findChild<QDateEdit*>(QStringLiteral("DATA_TERMO"))->setDate(QDate(2026, 12, 18));
    d.gbParametros->findChild<QPlainTextEdit*>(QStringLiteral("OBSERVACOES"))
        ->setPlainText(QStringLiteral("Carga lacrada\nTemperatura -1 °C"));
    d.show();
    // Pending events are processed so that the form is laid out and painted before its picture is
    // saved.
    QCoreApplication::processEvents();
    EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_ImprimeDocumento.png")));

    d.CriaConsultas();
    d.AtribuiParametros();
    const QStringList arquivos = d.MesclaDocumento(
        db.value(QStringLiteral("SELECT MODELO FROM ZELTA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = 1")).toByteArray(),
        QStringLiteral("termo_compromisso.rtf"));
    // The chosen load gives one row and so one file.
    ASSERT_EQ(arquivos.size(), 1);
    QFile f(arquivos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    // The \par straight after the number shows that the placeholder was replaced in place, with
    // the RTF control word behind it left whole.
    EXPECT_TRUE(texto.contains(QStringLiteral("Romaneio: 5001\\par"))) << texto.toStdString();
    // The date picked in the panel, 2026-12-18, must come out in the order day, month, year.
    EXPECT_TRUE(texto.contains(QStringLiteral("Data: 18/12/2026"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Frigorífico Pantanal Carnes Ltda"))) << texto.toStdString();
    d.close();
}

} // namespace
} // namespace zelta::test
