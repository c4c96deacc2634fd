/*
 * Runs the shipping file writer, the run that e-mails that file, and the carrier notices against
 * rows inserted in the demo database, then compares text, log lines and queued notifications
 * exactly. The first fixture opens the manager window, whose progress pane is the log read back;
 * the second adds a carrier, its template and its addresses on top. Tests insert layouts,
 * preferences and addresses, open a selection of notes through a shared number list, start the run
 * and read the notification tables. The window comes from the fixture's set-up, so a run can be
 * built only after that, and data must be in place before the selection is sent.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_ArquivoLayout.h"
#include "edoc/U_eDoc_AvisoTransportadora.h"
#include "frame/U_ZELTA.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/ui/LogPane.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "tests/edoc/EdocFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

// The demo company's manager window (not shown) over note 95001 (number
// 12480, recipient entity 95010 "ABC") of two item lines: "CORTE 1,5" worth
// 210 and "X" without a value.
class ArquivoExpedicao : public EdocDemo {
protected:
    // The base set-up comes first because the inserts below need its database connection. The rows
    // are in place before the manager window is created.
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(90);
        insereNota(95001, 12480, QStringLiteral("ABC"), 95010);
        insereItem(95001, 1, QStringLiteral("CORTE 1,5"), 210);
        // The null value on the second item drives the empty-field cases: nothing between
        // separators in text files, an empty last cell in the spreadsheet, 0 in JSON.
        insereItem(95001, 2, QStringLiteral("X"), QVariant());
        // Entity and customer share the number 95010, so the recipient of the note, the owner of
        // the addresses and the customer whose preference is set are all reached with one number.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (95010, 'ABC')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, ID_ENTIDADE) VALUES (95010, 'ABC', 95010)"));
        CriarGerenciadorEdoc(0, ref_, 10);
        janela = dynamic_cast<TF_eDoc*>(ref_.janela());
        // A failed cast ends the set-up here and the test body is not run, so tests use the
        // pointer without checking it again.
        ASSERT_TRUE(janela);
    }
    void TearDown() override {
        // The window reference is given up before the base fixture is torn down, the reverse of
        // the set-up order. The raw window pointer is not to be used after this.
        ref_.release();
        EdocDemo::TearDown();
    }

    // Number, state, recipient and entity vary; series, date and total are fixed. The state
    // defaults to 'A', and the carrier tests later switch it to 'D' to take a note out. The date
    // is given with its own mask, so it does not hang on the session's date format.
    void insereNota(int id, int numero, const QString& destinatario, int entidade, const QString& situacao = "A") {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                               "SITUACAO, FORMA_EMISSAO, DEST_NOME, ID_ENTIDADE_DEST, DATA_EMISSAO, VALOR_TOTAL) "
                               "VALUES (:ID, 10, :N, 1, :S, 1, :D, :E, TO_DATE('10/01/2031', 'DD/MM/YYYY'), 1000)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), numero}, {QStringLiteral("S"), situacao},
                        {QStringLiteral("D"), destinatario}, {QStringLiteral("E"), entidade}}));
    }
    // The key is built from note and item: note 95001, item 2 gives 950012. Item numbers must stay
    // below 10, or the key can run into that of the next note.
    void insereItem(int nota, int item, const QString& descricao, const QVariant& valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO_PRODUTO, "
                               "VALOR_PRODUTO) VALUES (:ID, :NF, :I, :D, :V)"),
                params({{QStringLiteral("ID"), nota * 10 + item}, {QStringLiteral("NF"), nota}, {QStringLiteral("I"), item},
                        {QStringLiteral("D"), descricao}, {QStringLiteral("V"), valor}}));
    }
    // A layout of the kind with its fields (CAMPO, FORMATO) in order; ORDEM
    // leaves gaps so that positions are ranks, not the stored numbers.
    void layout(int id, const QString& tipo, const QList<std::pair<QString, QString>>& campos, int ativo = 1,
                int expedicao = 1) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, FORMATO, "
                               "ATIVO, EXPEDICAO) VALUES (:ID, 'Layout', :T, :A, :E)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("T"), tipo}, {QStringLiteral("A"), ativo},
                        {QStringLiteral("E"), expedicao}}));
        // Field keys join layout and order: the second field of layout 901 gets 901 * 100 + 20 =
        // 90120. Up to ten fields fit; an eleventh in 901 would get 90210, the key of the first
        // field of 902.
        int ordem = 0;
        for (const auto& [campo, formato] : campos) {
            ordem += 10;
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
                                   "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES (:ID, :L, :C, :F, :O)"),
                    params({{QStringLiteral("ID"), id * 100 + ordem}, {QStringLiteral("L"), id},
                            {QStringLiteral("C"), campo}, {QStringLiteral("F"), formato}, {QStringLiteral("O"), ordem}}));
        }
    }
    // The layout's fields as the run reads them.
    void campos(db::Query& q, int idLayout) {
        // The join brings in the heading (DESCRICAO) for each field and drops a field whose name
        // the second view does not list. Sorting by ORDEM fixes the order of the columns in the
        // file.
        q.open(QStringLiteral("SELECT A.CAMPO, D.DESCRICAO, A.FORMATO FROM ZELTA_VEN.V_ARQUIVO_EXPEDICAO A, "
                              "ZELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D WHERE D.CAMPO = A.CAMPO "
                              "AND A.ID_LAYOUT_ARQUIVO_EXP_REC = :L ORDER BY A.ORDEM"),
               {{QStringLiteral("L"), idLayout}});
    }
    // The text file the writer makes of the note's rows in the layout's kind.
    QString escreve(int idLayout, const QString& tipo, int nota = 95001) {
        // Goes round the mail run: the run object serves here just to turn the field list into a
        // query, which is then opened for one note and handed to the writer. A layout's content
        // can thus be checked without customer, address or template.
        TArquivoExpedicao run(*janela);
        db::Query c(DataBaseName());
        campos(c, idLayout);
        db::Query dados(DataBaseName());
        dados.sql().add(run.sqlDadosLayout(c) + QStringLiteral(" ORDER BY 1"));
        // The query text from the run carries a parameter for the note, so it has to be bound here
        // by that name.
        dados.open({{QStringLiteral("ID_NOTA_FISCAL"), nota}});
        // The same name is used on each call, so the exact comparisons in a test that writes
        // several kinds also show that a new file replaces the old one instead of growing it.
        const QString arquivo = pasta.filePath(QStringLiteral("saida.txt"));
        gerarArquivoTextoLayout(dados, tipo, idLayout, arquivo);
        QFile f(arquivo);
        // A fatal assertion cannot be used in a function that returns a value. If the file is
        // absent this check fails and the text comes back empty.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return core::fromWindows1252(f.readAll());
    }
    // Three rows hang together: process 7 with the sender, text 9501 under that process, and the
    // parameter of company 10 that points to the text. A test that skips this call gets the run's
    // complaint about the missing text.
    void autoTexto() {
        db.exec(QStringLiteral("INSERT INTO ZELTA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
                               "VALUES (7, 'Arquivo Expedição', 'expedicao@pantanal.com.br')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                               "VALUES (9501, 7, 'Expedição do pedido <numero_pedido>', 'Segue o arquivo.')"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 9501 WHERE CODIGO_EMPRESA = 10"));
    }
    // The type decides who gets what: the shipping file goes to 'FA' addresses and passes over
    // 'CO', while the carrier notices in these tests go to both.
    void email(int id, int entidade, const QString& endereco, const QString& tipo = "FA") {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                               "VALUES (:ID, :E, :M, :T)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("E"), entidade}, {QStringLiteral("M"), endereco},
                        {QStringLiteral("T"), tipo}}));
    }
    // Overwrites the one demo customer's choice, so a test can call it again and again to move
    // from case to case.
    void preferencia(int enviar, const QVariant& idLayout) {
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = :E, "
                               "ID_LAYOUT_ARQUIVO_EXP_REC = :L WHERE CODIGO_CLIENTE = 95010"),
                params({{QStringLiteral("E"), enviar}, {QStringLiteral("L"), idLayout}}));
    }
    // The list under key 1 is emptied first; numbers left from an earlier call would otherwise
    // join the new selection. The query reads that list when it is opened, so the inserts must
    // come before it.
    void seleciona(db::Query& q, std::initializer_list<int> notas) {
        LimpaClausulaIn(1);
        for (int n : notas) InsereClausulaIn(1, n);
        q.open(QStringLiteral("SELECT NF.*, NF.DEST_NOME NOME_DEST FROM ZELTA_NFE.NOTA_FISCAL NF "
                              "WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1) "
                              "ORDER BY NF.NUMERO_DOCUMENTO"));
    }
    QStringList log() const { return janela->RichProgresso->lines(); }
    // The notification rows as "to|file|attachment text".
    std::string fila() {
        // Reads through the attachments, so a notification without one would not show up here. The
        // carrier tests therefore use their own reader of the notification table.
        QStringList linhas;
        for (const QVariantList& l : db.rows(QStringLiteral("SELECT N.DESTINATARIO, A.NOME_ARQUIVO, A.ANEXO FROM ZELTA.NOTIFICACAO N, "
                                                           "ZELTA.NOTIFICACAO_ANEXO A WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO "
                                                           "ORDER BY N.ID_NOTIFICACAO")))
            linhas << l.at(0).toString() + u'|' + l.at(1).toString() + u'|' + core::fromWindows1252(l.at(2).toByteArray());
        return linhas.join(u';').toStdString();
    }

    // Holds the window that the plain pointer below refers to; the pointer owns nothing and is
    // good from the end of the set-up until the reference is released.
    IImplementsEdocRef ref_;
    TF_eDoc* janela = nullptr;
    // Qt deletes this directory with the fixture object, so files written by the tests need no
    // clean-up of their own.
    QTemporaryDir pasta;
};

// Every text kind over the same seven fields: a number, a padded text, a
// fixed text holding the separators, a date, a text with a decimal comma,
// a value (null on the second line) and zeros.
TEST_F(ArquivoExpedicao, TextKindsWriteEachFieldByItsKindAndPicture) {
    // For the fixed text the format column holds the text itself, not a picture. The layout is
    // stored as kind F, but the writer is told the kind by argument, so one layout serves all the
    // cases below.
    layout(901, QStringLiteral("F"),
           {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("000000000")},
            {QStringLiteral("NOME_DESTINATARIO"), QStringLiteral("XXXXXXXXXX")},
            {QStringLiteral("TEXTO_FIXO_1"), QStringLiteral("FIX;A,B")},
            {QStringLiteral("DATA_EMISSAO"), QStringLiteral("yyyymmdd")},
            {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("XXXXXXXXXXXX")},
            {QStringLiteral("VALOR_ITEM"), QStringLiteral("9999990,00")},
            {QStringLiteral("ZEROS_1"), QStringLiteral("0000")}});
    const struct {
        const char* tipo;
        QString esperado;
    } casos[] = {
        {"F", QStringLiteral("000012480ABC       FIX;A,B20310110CORTE 1,5   210,000000\r\n"
                             "000012480ABC       FIX;A,B20310110X            0000\r\n")},
        {"P", QStringLiteral("000012480;ABC;FIX A,B;20310110;CORTE 1.5;210,00;0000\r\n"
                             "000012480;ABC;FIX A,B;20310110;X;;0000\r\n")},
        {"I", QStringLiteral("000012480|ABC|FIX;A,B|20310110|CORTE 1.5|210,00|0000\r\n"
                             "000012480|ABC|FIX;A,B|20310110|X||0000\r\n")},
        {"T", QStringLiteral("000012480,ABC,FIX;A.B,20310110,CORTE 1.5,210.00,0000\r\n"
                             "000012480,ABC,FIX;A.B,20310110,X,,0000\r\n")},
        {"J", QString()},
    };
    // Kind J is expected to leave an empty file that still exists, since the reader also checks
    // that it opens. JSON content is tested through the whole mail run instead.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(escreve(901, QString::fromLatin1(c.tipo)), c.esperado);
    }
}

// At fixed width the ten X of the picture cut the twelve letters to "ABCDEFGHIJ"; kind P writes
// all twelve. The leading "A;B" keeps its semicolon in P, unlike the same sort of text in third
// place in the test above.
TEST_F(ArquivoExpedicao, FixedWidthCutsLongTextsAndFixedTextLeadsSeparatedKindsUnchanged) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET DEST_NOME = 'ABCDEFGHIJKL' WHERE ID_NOTA_FISCAL = 95001"));
    layout(902, QStringLiteral("F"),
           {{QStringLiteral("TEXTO_FIXO_1"), QStringLiteral("A;B")},
            {QStringLiteral("NOME_DESTINATARIO"), QStringLiteral("XXXXXXXXXX")},
            {QStringLiteral("NUMERO_ITEM"), QStringLiteral("9")}});
    EXPECT_EQ(escreve(902, QStringLiteral("F")), QStringLiteral("A;BABCDEFGHIJ1\r\nA;BABCDEFGHIJ2\r\n"));
    EXPECT_EQ(escreve(902, QStringLiteral("P")), QStringLiteral("A;B;ABCDEFGHIJKL;1\r\nA;B;ABCDEFGHIJKL;2\r\n"));
}

// Literals of the mask stay even where the text runs out: "123" fills two places, then one after
// the point, and the rest are blanks. A text that already holds the literals does not get them
// twice. In the last case the backslash makes the first 9 a literal, so "12" fills the other two
// places and gives "912"; the parts after the semicolons do not appear in the result.
TEST_F(ArquivoExpedicao, EditMaskPlacesTheTextAndFillsWithBlanks) {
    const struct {
        const char* mascara;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"99.999-999", "12345678", "12.345-678"},
        {"99.999-999", "12.345-678", "12.345-678"},
        {"99.999-999", "123", "12.3  -   "},
        {"(99) 9999", "", "(  )     "},
        {"\\999;0;_", "12", "912"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formatarMascaraEdicao(QString::fromLatin1(c.mascara), QString::fromLatin1(c.texto)),
                  QString::fromLatin1(c.esperado))
            << c.mascara << " " << c.texto;
}

// A numeric picture on a text that is no number stops the file at that
// field; the run names the field and queues nothing.
TEST_F(ArquivoExpedicao, BadFormatIsLoggedWithTheFieldAndNothingIsQueued) {
    // Template, address and preference are all in order, so the picture of the second field is the
    // one thing that can stop this run.
    autoTexto();
    email(95011, 95010, QStringLiteral("compras@abc.com.br"));
    // The second field is stored with order 20, yet the message must call it field 2: the log
    // counts by rank.
    layout(903, QStringLiteral("F"),
           {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("000000000")},
            {QStringLiteral("NOME_DESTINATARIO"), QStringLiteral("99999")}});
    preferencia(1, 903);
    db::Query sel(DataBaseName());
    seleciona(sel, {95001});
    TArquivoExpedicao run(*janela);
    run.enviarArquivoExpedicaoEmail(sel);
    EXPECT_EQ(log().last().toStdString(), QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o "
                                           "Layout configurado possui o campo 2 - Nome Destinatario com problema de "
                                           "formato. Por favor, verifique o Cadastro de Layout de Arquivo "
                                           "Expedição/Recepção! ").toStdString());
    // The pane's line index starts at 0, so the last line is the count less one.
    EXPECT_EQ(janela->RichProgresso->lineColor(int(log().size()) - 1), QColor(Qt::red));
    EXPECT_EQ(run.FcontrolaExibicaoMSGExpedicao, 0);
    EXPECT_EQ(fila(), std::string());
    // No file may stay behind in the window's temporary directory after the failure. The name is
    // made from the note number and the extension of the kind, here .txt for F.
    EXPECT_FALSE(QFile::exists(QDir(janela->GetNomeDiretorioTemp()).filePath(QStringLiteral("EXPEDICAO_NF12480.txt"))));
}

// Field names come from a register the clerk edits: a name that is not a
// column of the shipping data, or a heading that cannot be quoted, never
// reaches the query.
TEST_F(ArquivoExpedicao, FieldNamesAreCheckedAgainstTheViewAndHeadingsBeforeTheQuery) {
    // One run object takes all the bad rows in turn, so the field it reports must be set anew on
    // each call.
    TArquivoExpedicao run(*janela);
    // The first name starts with a real column but carries more text; the second is a well-formed
    // name that is no column, so checking the spelling alone would let it through. In the third
    // the double quote would end the quoted heading early, and the fourth heading is blank.
    const struct {
        const char* campo;
        const char* descricao;
    } ruins[] = {
        {"NUMERO_NOTA FROM ZELTA.USUARIO --", "Numero"},
        {"SENHA", "Senha"},
        {"NUMERO_NOTA", "Nota\" FROM DUAL --"},
        {"NUMERO_NOTA", "   "},
    };
    for (const auto& r : ruins) {
        // A one-row dataset in memory takes the place of the field query, so names can be tried
        // without storing them in the register. Fields have to be declared before it is opened.
        db::MemDataset campos;
        campos.addField(QStringLiteral("CAMPO"), db::FieldType::String);
        campos.addField(QStringLiteral("DESCRICAO"), db::FieldType::String);
        campos.open();
        campos.append();
        campos.fieldByName("CAMPO").setAsString(QString::fromLatin1(r.campo));
        campos.fieldByName("DESCRICAO").setAsString(QString::fromLatin1(r.descricao));
        campos.post();
        EXPECT_THROW(run.sqlDadosLayout(campos), std::exception) << r.campo << " " << r.descricao;
        // The position and heading must already be set when the exception leaves the method, with
        // the heading as typed, because this is what lets a caller name the faulty field.
        EXPECT_EQ(run.campoAtual, QStringLiteral("1 - ") + QString::fromLatin1(r.descricao));
    }
}

// A spreadsheet layout queues one e-mail per billing address with the file
// attached: headings without a trailing ";", an empty value for a null under
// "9", and the local file removed.
TEST_F(ArquivoExpedicao, SpreadsheetIsQueuedToEachBillingAddressAndRemoved) {
    // Two addresses are of the billing type and one is not; the third must be missing from the
    // queue.
    autoTexto();
    email(95011, 95010, QStringLiteral("compras@abc.com.br"));
    email(95012, 95010, QStringLiteral("fiscal@abc.com.br"));
    email(95013, 95010, QStringLiteral("vendas@abc.com.br"), QStringLiteral("CO"));
    layout(904, QStringLiteral("E"),
           {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("000000000")},
            {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("XXXXXXXXXXXX")},
            {QStringLiteral("VALOR_ITEM"), QStringLiteral("9999990,00")}});
    preferencia(1, 904);
    db::Query sel(DataBaseName());
    seleciona(sel, {95001});
    TArquivoExpedicao run(*janela);
    run.enviarArquivoExpedicaoEmail(sel);

    // Kind E keeps the comma in "CORTE 1,5", where kind P writes a point. The null value leaves
    // the last cell empty after its semicolon.
    const QString csv = QStringLiteral("Numero Nota;Descricao Produto;Valor Item\r\n000012480;CORTE 1,5;210,00\r\n"
                                       "000012480;X;\r\n");
    // Both places marked %1 are filled by the single argument, so the two addresses are expected
    // to carry the same attachment.
    EXPECT_EQ(fila(), QStringLiteral("compras@abc.com.br|EXPEDICAO_NF12480.csv|%1;fiscal@abc.com.br|EXPEDICAO_NF12480.csv|%1")
                          .arg(csv).toStdString());
    // The columns read here are the same for both addresses, so it does not matter which row is
    // taken; the recipient is left out for that reason. The subject ends in a blank because the
    // order placeholder is replaced by nothing for this note.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_PROCESSO_NOTIFICACAO, TIPO, REMETENTE, ASSUNTO, ENVIADO, TABELA, "
                                            "CHAVE, CODIGO_EMPRESA FROM ZELTA.NOTIFICACAO WHERE ROWNUM = 1"))),
              QStringLiteral("7|E|expedicao@pantanal.com.br|Expedição do pedido |0|ZELTA_NFE.NOTA_FISCAL|95001|10"));
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Configurando Layout Da Expedição para envio de email..."),
                                  QStringLiteral("Carregando parâmetros..."),
                                  QStringLiteral("Envio de email com o Layout da Expedição finalizado.")}));
    EXPECT_FALSE(QFile::exists(QDir(janela->GetNomeDiretorioTemp()).filePath(QStringLiteral("EXPEDICAO_NF12480.csv"))));
}

// Pictures of numbers have no effect in JSON: "0,00" still gives 210, not 210,00. A null value
// becomes 0, where the spreadsheet has an empty cell. The date does follow its picture.
TEST_F(ArquivoExpedicao, JsonWritesNumbersUnquotedAndDatesInTheirPicture) {
    autoTexto();
    email(95011, 95010, QStringLiteral("compras@abc.com.br"));
    layout(905, QStringLiteral("J"),
           {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("0")},
            {QStringLiteral("DATA_EMISSAO"), QStringLiteral("yyyy-mm-dd")},
            {QStringLiteral("TEXTO_FIXO_1"), QStringLiteral("PANTANAL")},
            {QStringLiteral("VALOR_ITEM"), QStringLiteral("0,00")}});
    preferencia(1, 905);
    db::Query sel(DataBaseName());
    seleciona(sel, {95001});
    TArquivoExpedicao(*janela).enviarArquivoExpedicaoEmail(sel);
    EXPECT_EQ(fila(), QStringLiteral("compras@abc.com.br|EXPEDICAO_NF12480.json|"
                                     "[{\"Numero Nota\":12480,\"Data Emissao\":\"2031-01-10\",\"Texto Fixo 1\":\"PANTANAL\","
                                     "\"Valor Item\":210},{\"Numero Nota\":12480,\"Data Emissao\":\"2031-01-10\","
                                     "\"Texto Fixo 1\":\"PANTANAL\",\"Valor Item\":0}]\r\n").toStdString());
}

// What the run after a send logs per customer, by preference and layout.
TEST_F(ArquivoExpedicao, RunChecksEachCustomersPreferenceAndLayout) {
    // The template exists but no address is stored, so the last case can fail for the address
    // alone.
    autoTexto();
    // The two last arguments are active and shipping: 906 is inactive, 907 is active but not for
    // shipping, 908 passes both but has no fields, and 909 is complete.
    layout(906, QStringLiteral("P"), {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("0")}}, 0, 1);
    layout(907, QStringLiteral("P"), {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("0")}}, 1, 0);
    layout(908, QStringLiteral("P"), {});
    layout(909, QStringLiteral("P"), {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("0")}});
    const QString configurando = QStringLiteral("Configurando Layout Da Expedição para envio de email...");
    const QString carregando = QStringLiteral("Carregando parâmetros...");
    // The cases also pin the order of the checks. Layout 906 is reported as inactive even with the
    // preference off, so that check comes before the preference. Layout 908 ends after the two
    // progress lines without a word on the missing address, so the fields are looked at before the
    // addresses.
    const struct {
        const char* caso;
        int enviar;
        int layout;
        QStringList log;
    } casos[] = {
        {"preference off", 0, 909, {}},
        {"inactive layout, preference off", 0, 906,
         {QStringLiteral("Arquivo Expedição não enviado porque o Layout 906 parametrizado nas Preferências do Cliente "
                         "95010 não está Ativo.")}},
        {"not a shipping layout", 1, 907,
         {QStringLiteral("Arquivo Expedição não enviado porque o Layout 907 parametrizado nas Preferências do Cliente "
                         "95010 não é do tipo Expedição.")}},
        {"layout without fields", 1, 908, {configurando, carregando}},
        {"no billing address", 1, 909,
         {configurando, carregando,
          QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                         "documento 12480!")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The window lives through the whole loop, so its log is emptied to keep the lines of one
        // case out of the next.
        janela->RichProgresso->clear();
        preferencia(c.enviar, c.layout);
        db::Query sel(DataBaseName());
        seleciona(sel, {95001});
        TArquivoExpedicao(*janela).enviarArquivoExpedicaoEmail(sel);
        EXPECT_EQ(log(), c.log);
        EXPECT_EQ(fila(), std::string());
    }
}

// Address, layout and preference are complete and the template rows are left out, so the message
// can come from nothing else.
TEST_F(ArquivoExpedicao, MissingAutoTextIsLoggedAndNothingQueued) {
    email(95011, 95010, QStringLiteral("compras@abc.com.br"));
    layout(910, QStringLiteral("T"), {{QStringLiteral("NUMERO_NOTA"), QStringLiteral("0")}});
    preferencia(1, 910);
    db::Query sel(DataBaseName());
    seleciona(sel, {95001});
    TArquivoExpedicao run(*janela);
    run.enviarArquivoExpedicaoEmail(sel);
    EXPECT_EQ(log().last().toStdString(), QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto "
                                           "não foi configurado! Por favor, verifique os Parâmetros Comerciais, aba "
                                           "Faturamento / Arquivo Expedição!").toStdString());
    EXPECT_FALSE(run.vExisteAutoTexto);
    EXPECT_EQ(fila(), std::string());
}

// --- Carrier notices -------------------------------------------------------------------------

class AvisoTransportadora : public ArquivoExpedicao {
protected:
    // The parent's set-up must run first: it provides the connection and the window. The company's
    // billing address and name set here come back as sender and body text of the notices.
    void SetUp() override {
        ArquivoExpedicao::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@pantanal.com.br', "
                               "RAZAO_SOCIAL = 'FRIGORIFICO PANTANAL' WHERE CODIGO_EMPRESA = 10"));
        // Placeholders are written in upper, lower and mixed case on purpose of the checks below,
        // which expect each of them to be filled in. Process 5 is expected again on the queued
        // rows.
        db.exec(QStringLiteral("INSERT INTO ZELTA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                               "VALUES (9502, 5, 'Romaneio <SEQUENCIAL_ROMANEIO> placa <Placa_Veiculo>', "
                               "'<razao_social_transportadora>, notas de <razao_social_empresa>:' || CHR(13) || CHR(10) || "
                               "'<lista_dados_notas>')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (95300, 'Rodo Sul')"));
        transportadora(95200, 1, 9502);
        // The two types differ, and both addresses are expected to get each notice, so counts of
        // queued rows are twice the number of notices.
        email(95301, 95300, QStringLiteral("trafego@rodosul.com.br"), QStringLiteral("CO"));
        email(95302, 95300, QStringLiteral("sac@rodosul.com.br"), QStringLiteral("FA"));
    }
    // All carriers made here belong to entity 95300 and so share its addresses; removing those
    // addresses affects each of them. A null text stands for a carrier without a template.
    void transportadora(int codigo, int enviar, const QVariant& texto) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                               "ENVIAR_EMAIL_TRANSPORTADORA, ID_AUTO_TEXTO) VALUES (:C, 95300, 'RODO SUL LTDA', :E, :T)"),
                params({{QStringLiteral("C"), codigo}, {QStringLiteral("E"), enviar}, {QStringLiteral("T"), texto}}));
    }
    // A load of the carrier with `quantas` authorised invoices numbered from `primeira`.
    void romaneio(int seq, int carrier, int quantas, int primeira) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, "
                               "PLACA_VEICULO) VALUES (:R, 10, :T, 'QAZ1B23')"),
                params({{QStringLiteral("R"), seq}, {QStringLiteral("T"), carrier}}));
        // One number serves as invoice key, document number and outgoing note key: 25 from 96001
        // gives 96001 to 96025. Loads in the same test need ranges that do not overlap, or the
        // keys clash.
        for (int i = 0; i < quantas; ++i) {
            const int id = primeira + i;
            insereNota(id, id, QStringLiteral("ABC"), 95010);
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                   "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, DATA_EMISSAO, PESO_BRUTO, "
                                   "VALOR_TOTAL) VALUES (:ID, 10, :ID, :ID, :R, 77, TO_DATE('10/01/2031', 'DD/MM/YYYY'), "
                                   "1250.5, 3400)"),
                    params({{QStringLiteral("ID"), id}, {QStringLiteral("R"), seq}}));
        }
    }
    void envia(std::initializer_list<int> notas) {
        db::Query sel(DataBaseName());
        seleciona(sel, notas);
        EnviarEmailTransportadora(*janela, sel);
    }
    // Sorted by key to follow the order of queueing, on which the tests rely when they pick a row
    // by index.
    QList<QVariantList> avisos() {
        return db.rows(QStringLiteral("SELECT DESTINATARIO, ASSUNTO, MENSAGEM, REMETENTE, ID_PROCESSO_NOTIFICACAO "
                                      "FROM ZELTA.NOTIFICACAO ORDER BY ID_NOTIFICACAO"));
    }
    // Counts the invoice blocks in a body by their indented label. The indent and colon keep the
    // "notas de" of the template from being counted.
    static int notas(const QString& corpo) { return int(corpo.count(QStringLiteral("     Nota: "))); }
};

// Selecting a single invoice is enough to send the whole load. Its 25 invoices split into 10, 10
// and 5, and each part goes to two addresses, which makes 6 rows.
TEST_F(AvisoTransportadora, TwentyFiveInvoicesGoInNoticesOfTenTenAndFivePerAddress) {
    romaneio(95100, 95200, 25, 96001);
    envia({96001});
    const auto linhas = avisos();
    ASSERT_EQ(linhas.size(), 6);
    QList<int> contagem;
    for (const auto& l : linhas) contagem << notas(l.at(2).toString());
    EXPECT_EQ(contagem, (QList<int>{10, 10, 10, 10, 5, 5}));
    // Rows run part by part, and by address within a part: 0 and 1 are the first ten, 2 and 3 the
    // next ten, 4 and 5 the last five. The closing CONTINUE... belongs to the parts that have a
    // successor, hence rows below 4.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(linhas.at(i).at(2).toString().endsWith(QStringLiteral("CONTINUE...")), i < 4) << i;
    EXPECT_EQ(linhas.at(0).at(0).toString(), QStringLiteral("trafego@rodosul.com.br"));
    EXPECT_EQ(linhas.at(1).at(0).toString(), QStringLiteral("sac@rodosul.com.br"));
    EXPECT_EQ(linhas.at(0).at(1).toString(), QStringLiteral("Romaneio 95100 placa QAZ1B23"));
    EXPECT_EQ(linhas.at(0).at(3).toString(), QStringLiteral("faturamento@pantanal.com.br"));
    EXPECT_EQ(linhas.at(0).at(4).toInt(), 5);
    // Row 4 opens the third part, so its first invoice is 96001 + 20 = 96021. The access key is
    // blank because the inserted notes have none, and the weight 1250.5 is shown with a decimal
    // comma.
    EXPECT_TRUE(linhas.at(4).at(2).toString().startsWith(
        QStringLiteral("RODO SUL LTDA, notas de FRIGORIFICO PANTANAL:\r\n     Pedido: 77\r\n     Nota: 96021\r\n"
                       "     Data: 10/01/2031\r\n     Chave de Acesso: \r\n     Peso Bruto: 1250,5 Kg \r\n")))
        << linhas.at(4).at(2).toString().toStdString();
    // The log has one line per part, not per address: three lines for six rows.
    EXPECT_EQ(log(), (QStringList{QStringLiteral("Enviando e-mail para Transportadora ..."),
                                  QStringLiteral("E-mail do Romaneio (95100) enviado para Transportadora (95200)."),
                                  QStringLiteral("E-mail do Romaneio (95100) enviado para Transportadora (95200)."),
                                  QStringLiteral("E-mail do Romaneio (95100) enviado para Transportadora (95200)."),
                                  QStringLiteral("Envio de email para Transportadora finalizado.")}));
}

// The notices join a transaction the caller holds open: they never commit the
// caller's work, and go with it when the caller undoes it.
TEST_F(AvisoTransportadora, NoticesNeverCommitTheCallersOpenTransaction) {
    romaneio(95100, 95200, 2, 96001);
    db::Database& base = *db::Database::find(DataBaseName());
    {
        // This object is destroyed at the end of the block without a commit, which undoes the work
        // done since it was created.
        db::Transaction chamador(base);
        // The caller's own change is the probe: had the notices committed, the new plate would
        // survive the rollback and the last check would find XXX9Z99.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET PLACA_VEICULO = 'XXX9Z99' WHERE SEQUENCIAL_ROMANEIO = 95100"));
        envia({96001});
        EXPECT_TRUE(base.inTransaction());
        EXPECT_EQ(avisos().size(), 2);
    }
    EXPECT_FALSE(base.inTransaction());
    EXPECT_TRUE(avisos().isEmpty());
    EXPECT_EQ(db.value(QStringLiteral("SELECT PLACA_VEICULO FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 95100")).toString(),
              QStringLiteral("QAZ1B23"));
}

// The boundary of the split: ten invoices fill one part and must not open an empty second one or
// promise more. The two rows are that one notice for two addresses, and the selected invoice lies
// in the middle of the load.
TEST_F(AvisoTransportadora, ExactlyTenInvoicesGiveOneNoticeWithoutContinue) {
    romaneio(95100, 95200, 10, 96001);
    envia({96005});
    const auto linhas = avisos();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(notas(linhas.at(0).at(2).toString()), 10);
    EXPECT_FALSE(linhas.at(0).at(2).toString().contains(QStringLiteral("CONTINUE")));
}

// With two addresses, rows 0 and 1 belong to load 95101 and rows 2 and 3 to load 95100. The higher
// load number comes first although it was selected last, and the invoices of the two loads are not
// mixed.
TEST_F(AvisoTransportadora, TwoLoadsOfOneCarrierGiveSeparateNoticesNewestFirst) {
    romaneio(95100, 95200, 2, 96001);
    romaneio(95101, 95200, 3, 96101);
    envia({96001, 96101});
    const auto linhas = avisos();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(0).at(1).toString(), QStringLiteral("Romaneio 95101 placa QAZ1B23"));
    EXPECT_EQ(notas(linhas.at(0).at(2).toString()), 3);
    EXPECT_EQ(linhas.at(2).at(1).toString(), QStringLiteral("Romaneio 95100 placa QAZ1B23"));
    EXPECT_EQ(notas(linhas.at(2).at(2).toString()), 2);
}

// Who is never told: notes not authorised, carriers that did not ask; and
// what is logged for a carrier without template or address.
TEST_F(AvisoTransportadora, SilentOrLoggedCasesQueueNothing) {
    // With both invoices set to 'D' not even the opening progress line is written, so the log
    // stays empty.
    romaneio(95100, 95200, 2, 96001);
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL IN (96001, 96002)"));
    envia({96001, 96002});
    EXPECT_TRUE(log().isEmpty());

    // This carrier has a template and addresses; the flag 0 alone keeps it silent.
    transportadora(95201, 0, 9502);
    romaneio(95102, 95201, 2, 96201);
    envia({96201});
    EXPECT_TRUE(log().isEmpty());

    transportadora(95202, 1, QVariant());
    romaneio(95103, 95202, 1, 96301);
    envia({96301});
    EXPECT_EQ(log().at(1), QStringLiteral("Texto de E-mail da Transportadora (95202) não configurado!"));

    // The log is emptied because the check that follows wants no lines at all, and the previous
    // send left some.
    janela->RichProgresso->clear();
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 96301"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 95300"));
    // Invoice 96201 still has state 'A' here; it stays silent because its carrier has the flag at
    // 0. The others are in state 'D'.
    envia({96001, 96201, 96301});
    EXPECT_TRUE(log().isEmpty());  // none authorised
    // One authorised invoice is enough to bring load 95100 back, although 96002 stays at 'D'. Its
    // carrier has the flag and a template, so the run gets as far as looking for addresses.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 96001"));
    envia({96001});
    EXPECT_EQ(log().at(1), QStringLiteral("Nenhum e-mail da Transportadora (95200) configurado!"));
    // Covers the whole test: none of the sends above may have queued a row.
    EXPECT_TRUE(avisos().isEmpty());
}

} // namespace
} // namespace zelta::test
