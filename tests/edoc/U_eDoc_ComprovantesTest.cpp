/*
 * Tests the delivery receipts and stub lists, the dialog that chooses between them, and the dialog
 * that applies a key to a rejected NFS-e. Windows and dialogs are real, while message boxes, modal
 * forms and the printer are replaced by recorders that are told beforehand what to expect. For the
 * receipts, notes go into the database, seleciona turns them into a query, escolhe queues the
 * answer to the choice dialog, and btnComprovanteClick runs the whole path. The resulting
 * documents are then compared as text, with the cells of a page joined by a bar.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocSetaChaveNFSe.h"
#include "edoc/U_eDoc_Comprovantes.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/CheckDigit.h"
#include "platform/print/PageRenderer.h"
#include "platform/ui/LogPane.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "edoc/U_eDoc_Impressao_Comprovantes.h"
#include "platform/core/Exception.h"
#include "platform/ui/ToolBar.h"
#include "server/StandIns.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace zelta::test {
namespace {

// --- Receipts choice ------------------------------------------------------------------------

class EscolhaComprovantes : public EdocDemo {};

// One run of the choice dialog: the boxes to tick, the button to press and what must come of it.
// The result is compared merely as OK or not OK.
struct CasoEscolha {
    const char* nome;
    bool entrega, canhotos;
    const char* botao;  // clicked while the dialog shows
    int resultado;
    bool visualiza;
    bool aviso;  // "Não foi selecionado..." shown and the dialog kept open
};

TEST_F(EscolhaComprovantes, ButtonsSetResultAndPreviewFlag) {
    const CasoEscolha casos[] = {
        {"preview both", true, true, "B_Visualiza", ui::mrOk, true, false},
        {"print receipts only", true, false, "B_Imprime", ui::mrOk, false, false},
        {"print stubs only", false, true, "B_Imprime", ui::mrOk, false, false},
        {"nothing ticked, print", false, false, "B_Imprime", ui::mrCancel, false, true},
        {"nothing ticked, preview", false, false, "B_Visualiza", ui::mrCancel, false, true},
        {"leave", true, true, "B_Sair", ui::mrCancel, false, false},
    };
    for (const CasoEscolha& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_eDoc_Impressao_Comprovantes dialogo;
        bool ficouAberto = false;
        // The warning appears during the click below, so its answer must be queued before the
        // dialog opens.
        if (c.aviso)
            dialogs.expect(QStringLiteral("Não foi selecionado uma opção para impressão!")).type(ui::mtWarning);
        runner.expect(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [&](QDialog& d) {
            // Both kinds are ticked when the dialog opens. This has to be checked before the case
            // sets its own ticks.
            EXPECT_TRUE(dialogo.cbxComprovanteEntrega->isChecked());
            EXPECT_TRUE(dialogo.cbxRelacaoCanhotos->isChecked());
            dialogo.cbxComprovanteEntrega->setChecked(c.entrega);
            dialogo.cbxRelacaoCanhotos->setChecked(c.canhotos);
            find<QAbstractButton>(d, QString::fromLatin1(c.botao))->click();
            QCoreApplication::processEvents();
            // After a refused click the dialog must still be on screen. It is then closed by hand,
            // since showModal would not return otherwise.
            ficouAberto = d.isVisible();
            if (ficouAberto) d.close();
        });
        const int resultado = dialogo.showModal();
        // In the refused cases the result comes from closing the window, so it is checked for not
        // being OK instead of against an exact code.
        EXPECT_EQ(resultado == ui::mrOk, c.resultado == ui::mrOk);
        EXPECT_EQ(dialogo.vVisualiza, c.visualiza);
        EXPECT_EQ(ficouAberto, c.aviso);
        dialogs.verify();
    }
}

TEST_F(EscolhaComprovantes, WindowButtonLeavesCancelAndCaptionsAreTheSystems) {
    TF_eDoc_Impressao_Comprovantes dialogo;
    runner.expect(QStringLiteral("F_eDoc_Impressao_Comprovantes"), [&](QDialog& d) {
        // Shown and given its events first, so that the saved picture has a laid-out window to
        // capture.
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogo.B_Visualiza->text(), QStringLiteral("&Visualiza"));
        EXPECT_EQ(dialogo.B_Imprime->text(), QStringLiteral("Im&prime"));
        EXPECT_EQ(dialogo.B_Sair->text(), QStringLiteral("Sair"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_eDoc_Impressao_Comprovantes.png")));
        d.close();
    });
    // Closing by the window's own button must not count as a choice, or the caller would go on to
    // print.
    EXPECT_NE(dialogo.showModal(), ui::mrOk);
}

// --- NFS-e key fix ----------------------------------------------------------------------------

// The fiscal components' NFS-e database: a file of its own named by the
// deployment setting, holding a rejected note 1234, a sent note 1235 and a
// rejected note of another number.
class ChaveNFSe : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        // The test's own connection to the components' file, separate from db. It fills the table
        // here and reads the rows back after the dialog has written to them.
        componentes = componentesDb.open();
        executa(QStringLiteral(
            "CREATE TABLE TspdNFSe (nrps VARCHAR2(20), nnota VARCHAR2(20), nprotocolo VARCHAR2(200), dtautorizacao DATE, "
            "codverificacao VARCHAR2(60), situacao VARCHAR2(20), cnpj VARCHAR2(14))"));
        const char* const linhas[] = {
            "INSERT INTO TspdNFSe VALUES ('1234', NULL, 'R1', NULL, 'ZZ', 'REJEITADA', '27415863000186')",
            "INSERT INTO TspdNFSe VALUES ('1235', '1235', 'P2', NULL, 'QWER-TYUI', 'ENVIADA', '27415863000186')",
            "INSERT INTO TspdNFSe VALUES ('1236', NULL, 'R3', NULL, 'YY', 'REJEITADA', '27415863000186')",
        };
        for (const char* l : linhas) executa(QString::fromLatin1(l));
        server::installConnectionFactory();
        // The setting belongs to the whole process, so the former value is kept for TearDown. A
        // variable that was not set is saved as an empty value.
        anterior = qgetenv("ZELTA_EDOC_NFSE_DB_FILE");
        qputenv("ZELTA_EDOC_NFSE_DB_FILE", componentesDb.path().toLocal8Bit());
    }
    // Undoes SetUp from the outside in: the setting and the connection factory go back first, then
    // the test's connection closes while its file object is still alive.
    void TearDown() override {
        qputenv("ZELTA_EDOC_NFSE_DB_FILE", anterior);
        db::setConnectionFactory({});
        componentes.reset();
        EdocTest::TearDown();
    }
    // Gives a note's five columns as one text, with NULL showing as nothing between the bars. Note
    // 1234 starts as "|R1||ZZ|REJEITADA": no number, protocol R1, no date, code ZZ. A number
    // without a row gives an empty string.
    QString linha(const QString& nrps) {
        db::Params p{db::Param{QStringLiteral("N"), nrps}};
        const db::Result r = componentes->execute(
            QStringLiteral("SELECT nnota || '|' || nprotocolo || '|' || TO_CHAR(dtautorizacao, 'DD/MM/YYYY') || '|' || "
                           "codverificacao || '|' || situacao FROM TspdNFSe WHERE nrps = :N"),
            p);
        return r.rows.value(0).value(0).toString();
    }
    void executa(const QString& sql) {
        db::Params nenhum;
        componentes->execute(sql, nenhum);
    }
    // Types the key and presses OK on a dialog of note `nota`; true when it closed with OK.
    bool aplica(const QString& nota, const QString& chave) {
        TF_eDocSetaChaveNFSe dialogo;
        dialogo.edNFSe->setText(nota);
        dialogo.edChave->setText(chave);
        dialogo.B_OKClick(dialogo.B_OK);
        return dialogo.modalResult() == ui::mrOk;
    }

    TestDatabaseFile componentesDb;
    std::unique_ptr<db::oracompat::EmbeddedConnection> componentes;
    QByteArray anterior;
};

TEST_F(ChaveNFSe, KeyOfEightOrMoreMarksTheRejectedNoteSent) {
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    dialogs.expect(QStringLiteral("Ok, chave aplicada!"));
    EXPECT_TRUE(aplica(QStringLiteral("1234"), QStringLiteral("ABCD-EFGH")));
    // Applying the key changes the whole row: the number is filled from the RPS number, the
    // protocol becomes the key plus a tail with today's date, the authorisation date is set, the
    // old code ZZ is emptied and the situation turns to ENVIADA. Both %1 markers take the same
    // date.
    EXPECT_EQ(linha(QStringLiteral("1234")),
              QStringLiteral("1234|ABCD-EFGH_%1 00:00:00_1_2705101|%1||ENVIADA").arg(hoje));
    // The other rejected note is left alone.
    EXPECT_EQ(linha(QStringLiteral("1236")), QStringLiteral("|R3||YY|REJEITADA"));
}

// The blank key is eight spaces long, so it would pass a plain length check; it is refused because
// blanks do not count. Note 1235 exists but is already sent, and gets the same answer as the
// unknown 9999.
TEST_F(ChaveNFSe, RefusalsWriteNothing) {
    struct Caso {
        const char* nome;
        const char* nota;
        const char* chave;
        const char* mensagem;
    } casos[] = {
        {"key of 7 characters", "1234", "ABCD-EF", "Informe a chave!"},
        {"blank key", "1234", "        ", "Informe a chave!"},
        {"no note number", "", "ABCD-EFGH", "Informe a chave!"},
        {"note not rejected", "1235",  "ABCD-EFGH",
         "Atenção! Nenhuma NFSe rejeitada com o número 1235 foi encontrada: nada foi alterado."},
        {"unknown note", "9999", "ABCD-EFGH",
         "Atenção! Nenhuma NFSe rejeitada com o número 9999 foi encontrada: nada foi alterado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.expect(QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(aplica(QString::fromLatin1(c.nota), QString::fromLatin1(c.chave)));
        dialogs.verify();
        // Checked after every case, so a refusal that wrote something is reported under the case
        // that caused it.
        EXPECT_EQ(linha(QStringLiteral("1234")), QStringLiteral("|R1||ZZ|REJEITADA"));
        EXPECT_EQ(linha(QStringLiteral("1235")), QStringLiteral("1235|P2||QWER-TYUI|ENVIADA"));
    }
}

TEST_F(ChaveNFSe, TypedTextTravelsAsValuesNeverAsSql) {
    // The text closes a quote and carries a statement of its own. It has to end up in the column
    // character by character, and the rows have to survive.
    const QString hostil = QStringLiteral("X'||'Y'); DELETE FROM TspdNFSe; --");
    dialogs.expect(QStringLiteral("Ok, chave aplicada!"));
    EXPECT_TRUE(aplica(QStringLiteral("1234"), hostil));
    // Compares the beginning alone, because the date tail follows the key. Finding note 1234 at
    // all already shows that the DELETE did not run.
    EXPECT_TRUE(linha(QStringLiteral("1234")).startsWith(QStringLiteral("1234|X'||'Y'); DELETE FROM TspdNFSe; --_")))
        << linha(QStringLiteral("1234")).toStdString();
    EXPECT_EQ(linha(QStringLiteral("1236")), QStringLiteral("|R3||YY|REJEITADA"));
}

TEST_F(ChaveNFSe, MissingSettingRaisesAndKeepsTheDialogOpen) {
    // An empty setting counts as a missing one. The test's own connection was opened in SetUp and
    // does not depend on it, so the row can still be read below.
    qputenv("ZELTA_EDOC_NFSE_DB_FILE", QByteArray());
    TF_eDocSetaChaveNFSe dialogo;
    dialogo.edNFSe->setText(QStringLiteral("1234"));
    dialogo.edChave->setText(QStringLiteral("ABCD-EFGH"));
    // The exception leaves the handler before a result is set, so the dialog does not close as if
    // the key had been applied.
    EXPECT_THROW(dialogo.B_OKClick(dialogo.B_OK), Exception);
    EXPECT_NE(dialogo.modalResult(), ui::mrOk);
    EXPECT_EQ(linha(QStringLiteral("1234")), QStringLiteral("|R1||ZZ|REJEITADA"));
}

TEST_F(ChaveNFSe, KeyIsTypedInUpperCase) {
    TF_eDocSetaChaveNFSe dialogo;
    dialogo.show();
    // Goes through simulated keystrokes on a shown dialog, since it is the typing that puts the
    // text in capitals.
    typeInto(dialogo, QStringLiteral("edChave"), QStringLiteral("abcd-efgh"));
    EXPECT_EQ(dialogo.edChave->text(), QStringLiteral("ABCD-EFGH"));
    // The user cannot change the note number; it is set in code, as aplica does.
    EXPECT_TRUE(dialogo.edNFSe->isReadOnly());
}


// --- Delivery receipts and stub list ----------------------------------------------------------

// The demo company's manager window (not shown) over an authorised note 90480
// of 27 item lines (26 by the kilo, one of 10 boxes with ICMS-ST), with two
// titles and an order, besides the demo notes.
class Comprovantes : public EdocDemo {
protected:
    // The order is inserted before the note that refers to it, and the window is created after all
    // the rows. Later tests add notes of their own, which reach the window's code through the
    // selection query.
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(90);
        carregaDemo(db, QStringLiteral("09_cancelamentos.sql"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
                               "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (9480, 'Venda sem validade fiscal', 1)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, "
                               "ORDEM_CARREGAMENTO) VALUES (9480, 10, 44480, 'F', 7)"));
        insereNota(90480, 12480, QStringLiteral("A"), 1);
        // Each of these lines is worth 10.5 kg x 20 = 210.00. The item number doubles as product
        // code and as the end of the description, which lets a test see which line landed on which
        // page.
        for (int i = 1; i <= 26; ++i)
            db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                                   "DESCRICAO_PRODUTO, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL) "
                                   "VALUES (:ID, 90480, :N, :N, 'CORTE ' || :N, 'KG', 10.5, 20)"),
                    params({{QStringLiteral("ID"), 948000 + i}, {QStringLiteral("N"), i}}));
        // The line by the box is worth 10 x 150 + 12.50 of ICMS-ST = 1512.50.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
                               "DESCRICAO_PRODUTO, UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL, "
                               "VALOR_ICMS_ST) VALUES (948027, 90480, 27, '27', 'CAIXA DE HAMBURGUER', 'CX', 10, 150, 12.5)"));
        // The titles fall due one and two days after 20/01/2031, on the 21st and the 22nd.
        for (int parcela = 1; parcela <= 2; ++parcela)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                                   "VALOR, DATA_VENCIMENTO, SEQUENCIAL_NOTA_SAIDA) "
                                   "VALUES (:ID, 10, '12480-' || :P, 3481.25, TO_DATE('20/01/2031', 'DD/MM/YYYY') + :P, 90480)"),
                    params({{QStringLiteral("ID"), 948100 + parcela}, {QStringLiteral("P"), parcela}}));
        // The billed notes of the demo are NF-e (the billing writes the species in capitals).
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ESPECIE = 'NFE' WHERE SEQUENCIAL_NOTA_SAIDA = 90003"));
        CriarGerenciadorEdoc(0, ref_, 10);
        janela = dynamic_cast<TF_eDoc*>(ref_.janela());
        ASSERT_TRUE(janela);
    }
    void TearDown() override {
        // The reference to the window is given up before the base fixture takes down what the
        // window works on.
        ref_.release();
        EdocDemo::TearDown();
    }

    // Each note its own key: the company's issuer, model and series, then its number and form.
    static QString chave(int numero, int forma) {
        const QString semDigito =
            QStringLiteral("5031012741586300018655001%1%200094801").arg(numero, 9, 10, QLatin1Char('0')).arg(forma);
        return semDigito + QString::number(core::digitoModulo11(semDigito));
    }

    // Writes the fiscal note and its outgoing counterpart under the same id, since the receipts
    // need both. All notes made here share order 9480, load 5001 and the date 10/01/2031. A
    // category of 0 stands for none and is stored as NULL.
    void insereNota(int id, int numero, const QString& situacao, int forma, int categoria = 0) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                               "SITUACAO, FORMA_EMISSAO, DEST_NOME, DEST_CNPJ_CPF, DEST_MUNICIPIO, DEST_UF, SEQUENCIAL_PEDIDO, "
                               "DATA_EMISSAO, VALOR_TOTAL, CHAVE_ACESSO) "
                               "VALUES (:ID, 10, :N, 1, :S, :F, 'Churrascaria Fogo de Chão', '05472619000104', "
                               "'Campo Grande', 'MS', 9480, TO_DATE('10/01/2031', 'DD/MM/YYYY'), 6962.50, "
                               ":CHAVE)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), numero}, {QStringLiteral("S"), situacao},
                        {QStringLiteral("F"), forma}, {QStringLiteral("CHAVE"), chave(numero, forma)}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                               "ESPECIE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:ID, 10, :N, :ID, 'NFe', 5001, :C)"),
                params({{QStringLiteral("ID"), id}, {QStringLiteral("N"), numero},
                        {QStringLiteral("C"), categoria ? QVariant(categoria) : QVariant()}}));
    }

    // The window's selection of the given notes, as "Comprovantes" gets it.
    void seleciona(db::Query& q, std::initializer_list<int> notas) {
        LimpaClausulaIn(1);
        for (int n : notas) InsereClausulaIn(1, n);
        q.open(QStringLiteral("SELECT NF.* FROM ZELTA_NFE.NOTA_FISCAL NF "
                              "WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1) "
                              "ORDER BY NF.NUMERO_DOCUMENTO"));
    }

    // Presses a button of the receipts dialog with the kinds ticked as given.
    void escolhe(const QString& botao, bool entrega, bool canhotos) {
        // The answer is used later, when the dialog opens, so the arguments are captured by value.
        // Queue it before the click that opens the dialog.
        runner.expectForm<TF_eDoc_Impressao_Comprovantes>([=](TF_eDoc_Impressao_Comprovantes& d) {
            d.cbxComprovanteEntrega->setChecked(entrega);
            d.cbxRelacaoCanhotos->setChecked(canhotos);
            find<QAbstractButton>(d, botao)->click();
        });
    }

    // The bar marks the end of a cell, so one search can cover neighbouring cells, and "CORTE 1|"
    // does not match "CORTE 13|".
    static QString texto(const print::Page& pagina) { return pagina.texts().join(u'|'); }

    IImplementsEdocRef ref_;
    TF_eDoc* janela = nullptr;
    print::printtest::RecordingServices impressora;
    std::vector<print::Document> documentos;
};

TEST_F(Comprovantes, TwentySevenLinesPrintThreePagesWithTotalsOnlyOnTheLast) {
    // Switches the payment receipt off for the company; its absence is checked at the end of the
    // test.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 0 WHERE CODIGO_EMPRESA = 10"));
    impressora.onPreview = [&](const print::Document& d, const print::PreviewOptions&, const std::function<void()>&) {
        // Keeps a copy of the document, as the tests look at it after the click has returned.
        documentos.push_back(d);
    };
    print::ScopedPrintServices servicos(impressora);
    db::Query sel(DataBaseName());
    seleciona(sel, {90480});
    escolhe(QStringLiteral("B_Visualiza"), true, false);
    btnComprovanteClick(*janela, sel);

    ASSERT_EQ(documentos.size(), 1u);
    const print::Document& doc = documentos[0];
    ASSERT_EQ(doc.pageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const QString t = texto(doc.page(p));
        EXPECT_TRUE(t.contains(QStringLiteral("Página: %1 / 3").arg(p + 1)));
        EXPECT_TRUE(t.contains(QStringLiteral("1a. Via")));
        EXPECT_TRUE(t.contains(QStringLiteral("Churrascaria Fogo de Chão - CNPJ/CPF: 05472619000104")));
        EXPECT_TRUE(t.contains(QStringLiteral("Pedido: 44480")));
        // The note "continues on the next page" and the totals exclude each other: the first
        // stands on pages 1 and 2, the totals and the receipt text on page 3.
        EXPECT_EQ(t.contains(QStringLiteral("continua na próxima página")), p < 2);
        EXPECT_EQ(t.contains(QStringLiteral("Itens: 27")), p == 2);
        EXPECT_EQ(t.contains(QStringLiteral("Recebemos de")), p == 2);
    }
    // Thirteen lines a page: items 1-13, 14-26, then 27 alone.
    EXPECT_TRUE(texto(doc.page(0)).contains(QStringLiteral("CORTE 13|")));
    EXPECT_FALSE(texto(doc.page(0)).contains(QStringLiteral("CORTE 14|")));
    EXPECT_TRUE(texto(doc.page(1)).contains(QStringLiteral("CORTE 26|")));
    // Boxes times price plus ICMS-ST; by the kilo, weight times price.
    const QString ultima = texto(doc.page(2));
    EXPECT_TRUE(ultima.contains(QStringLiteral("CAIXA DE HAMBURGUER|CX|10|0,000|150,00|1.512,50")));
    EXPECT_TRUE(texto(doc.page(0)).contains(QStringLiteral("CORTE 1|KG|0|10,500|20,00|210,00")));
    // The amount is the sum of the printed lines: 26 x 210.00 + 1512.50 = 6972.50. It differs from
    // the 6962.50 in the note's VALOR_TOTAL, which is what the two titles add up to.
    EXPECT_TRUE(ultima.contains(
        QStringLiteral("Recebemos de Churrascaria Fogo de Chão (05472619000104) a importância de R$ 6.972,50")));
    EXPECT_TRUE(ultima.contains(QStringLiteral("Título 12480-2 Vencimento 22/01/2031 Valor R$ 3.481,25")));
    // The company prints no payment receipt unless its parameter says so.
    EXPECT_FALSE(ultima.contains(QStringLiteral("RECIBO DE PAGAMENTO")));
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(2), 110).save(pasta + QStringLiteral("/comprovante_entrega.png")));
    // The order of the printed note is left for the documents that follow.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 13"))), QStringLiteral("9480"));
}

// Note 90485 of order 9485 (load 9485, driven by João): a "kit churrasco"
// composed of picanha and fraldinha, shipped as three boxes of two slaughter
// lots, and a plain line of sausage. A company that shows the parent on the
// invoice gets the kit broken into the boxes' products on the receipt, and
// one that traces lots gets their slaughter list on a page of its own.
TEST_F(Comprovantes, ComposedItemsBreakIntoTheirBoxesAndTheDeliveredLotsAreTraced) {
    // The rows run from parents to children: driver, load, order, products, composition, boxes,
    // lots, note. The boxes K1 (10 kg) and K3 (8 kg) are picanha from lot 9851, K2 (12 kg) is
    // fraldinha from lot 9852; together they make up the 30 kg of the kit's invoice line.
    const char* const linhas[] = {
        "INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (9485, 'JOÃO PEREIRA DA SILVA')",
        "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_MOTORISTA, PLACA_VEICULO) "
        "VALUES (9485, 10, 9485, 'HRT4B21')",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) "
        "VALUES (9485, 10, 44485, 'F', 9485)",
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9601, 9601, 'KIT CHURRASCO')",
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9611, 9611, 'PICANHA BOVINA')",
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9612, 9612, 'FRALDINHA BOVINA')",
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9613, 9613, 'LINGUICA TOSCANA')",
        "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) "
        "VALUES (96011, 9601, 9611, 1)",
        "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) "
        "VALUES (96012, 9601, 9612, 1)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) "
        "VALUES (94851, 9485, 9601, 40)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, VALOR_UNITARIO) "
        "VALUES (94852, 9485, 9613, 20)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
        "QUANTIDADE) VALUES (948501, 94851, 'K1', 9611, 10, 1)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
        "QUANTIDADE) VALUES (948502, 94851, 'K2', 9612, 12, 1)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
        "QUANTIDADE) VALUES (948503, 94851, 'K3', 9611, 8, 1)",
        "INSERT INTO ZELTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE, ESPECIE, SEQUENCIA_ABATE) "
        "VALUES (9851, 10, TO_DATE('08/01/2031', 'DD/MM/YYYY'), 'BOVINO', 12)",
        "INSERT INTO ZELTA_PEC.LOTE_ABATE (ID_LOTE_ABATE, CODIGO_EMPRESA, DATA_ABATE, ESPECIE, SEQUENCIA_ABATE) "
        "VALUES (9852, 10, TO_DATE('09/01/2031', 'DD/MM/YYYY'), 'BOVINO', 3)",
        "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, ID_LOTE_ABATE) "
        "VALUES (948501, 948501, 'K1', 9851)",
        "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, ID_LOTE_ABATE) "
        "VALUES (948502, 948502, 'K2', 9852)",
        "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, ID_LOTE_ABATE) "
        "VALUES (948503, 948503, 'K3', 9851)",
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, "
        "DEST_NOME, DEST_CNPJ_CPF, SEQUENCIAL_PEDIDO, DATA_EMISSAO, VALOR_TOTAL) VALUES (90485, 10, 12485, 1, 'A', 1, "
        "'Churrascaria Fogo de Chão', '05472619000104', 9485, TO_DATE('10/01/2031', 'DD/MM/YYYY'), 1306)",
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, ESPECIE, "
        "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (90485, 10, 12485, 90485, 'NFe', 9485, 9485)",
        "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO_PRODUTO, "
        "UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL, VALOR_ICMS_ST) "
        "VALUES (948501, 90485, 1, '9601', 'KIT CHURRASCO', 'KG', 30, 40, 6)",
        "INSERT INTO ZELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, DESCRICAO_PRODUTO, "
        "UNIDADE_COMERCIAL, QUANTIDADE_COMERCIAL, VALOR_UNITARIO_COMERCIAL) "
        "VALUES (948502, 90485, 2, '9613', 'LINGUICA TOSCANA', 'KG', 5, 20)",
    };
    for (const char* l : linhas) db.exec(QString::fromUtf8(l));
    impressora.onPreview = [&](const print::Document& d, const print::PreviewOptions&, const std::function<void()>&) {
        documentos.push_back(d);
    };
    print::ScopedPrintServices servicos(impressora);
    // Prints the same note under two parameter settings, clearing the earlier documents first.
    // When the click did not produce exactly one document it returns a blank one instead of
    // indexing the vector, and the page count checked by the caller shows the difference.
    const auto imprime = [&](int exibePai, int rastreabilidade) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 1, EXIBE_PROD_PAI_COMPOSICAO = :E, "
                               "IMP_RASTREAB_COMPROV_ENTREGA = :R WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("E"), exibePai}, {QStringLiteral("R"), rastreabilidade}}));
        documentos.clear();
        db::Query sel(DataBaseName());
        seleciona(sel, {90485});
        escolhe(QStringLiteral("B_Visualiza"), true, false);
        btnComprovanteClick(*janela, sel);
        return documentos.size() == 1 ? documentos[0] : print::Document();
    };

    // The parent shown as such: the invoice's lines as they are, no list.
    print::Document simples = imprime(0, 0);
    ASSERT_EQ(simples.pageCount(), 1);
    QString t = texto(simples.page(0));
    // The kit stays one line: 30 kg x 40 + 6 of ICMS-ST = 1206.00.
    EXPECT_TRUE(t.contains(QStringLiteral("9601|KIT CHURRASCO|KG|0|30,000|40,00|1.206,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Placa: HRT4B21   Motorista: JOÃO PEREIRA DA SILVA"))) << t.toStdString();

    // Broken into the boxes' products, in the order of their first box; the
    // ICMS-ST goes with the weight; the total stays the note's.
    print::Document partes = imprime(1, 1);
    ASSERT_EQ(partes.pageCount(), 2);
    t = texto(partes.page(0));
    EXPECT_FALSE(t.contains(QStringLiteral("KIT CHURRASCO")));
    // Picanha has 10 + 8 = 18 kg and takes 18/30 of the 6.00 tax, so 720 + 3.60 = 723.60.
    // Fraldinha has 12 kg and takes 2.40, so 480 + 2.40 = 482.40. The two add up to the 1206.00 of
    // the unbroken line.
    EXPECT_LT(t.indexOf(QStringLiteral("9611|PICANHA BOVINA|KG|0|18,000|40,00|723,60")),
              t.indexOf(QStringLiteral("9612|FRALDINHA BOVINA|KG|0|12,000|40,00|482,40")));
    // indexOf gives -1 for a missing text, which would also come "before" the other line. This
    // check makes sure the picanha line is really there.
    EXPECT_GE(t.indexOf(QStringLiteral("9611|PICANHA BOVINA|KG|0|18,000|40,00|723,60")), 0) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("9613|LINGUICA TOSCANA|KG|0|5,000|20,00|100,00")));
    // Two products out of the kit plus the sausage.
    EXPECT_TRUE(t.contains(QStringLiteral("Itens: 3")));
    EXPECT_TRUE(t.contains(QStringLiteral("a importância de R$ 1.306,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("RECIBO DE PAGAMENTO")));
    // The slaughter lots on their own page, without the payment receipt.
    const QString r = texto(partes.page(1));
    EXPECT_TRUE(r.contains(QStringLiteral("RASTREABILIDADE DOS PRODUTOS ENTREGUES")));
    // Dates, products, weights and values stand in cells of several lines that must keep the same
    // order: first picanha, slaughtered on the 8th, then fraldinha, slaughtered on the 9th. K1 and
    // K3 share product and lot, so they appear as one entry of 18 kg.
    EXPECT_TRUE(r.contains(QStringLiteral("|08/01/2031\n09/01/2031|"))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("|00009611 - PICANHA BOVINA\n00009612 - FRALDINHA BOVINA|")));
    EXPECT_TRUE(r.contains(QStringLiteral("|18,00\n12,00|")));
    // Here the values are weight times price, without the ICMS-ST that the receipt adds: 18 x 40 =
    // 720 and 12 x 40 = 480.
    EXPECT_TRUE(r.contains(QStringLiteral("|720,00\n480,00"))) << r.toStdString();
    EXPECT_FALSE(r.contains(QStringLiteral("RECIBO DE PAGAMENTO")));
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(print::PageRenderer::toImage(partes.page(1), 110).save(pasta + QStringLiteral("/comprovante_rastreabilidade.png")));

    // Without tracing the list stays out even with lots behind the boxes.
    EXPECT_EQ(imprime(1, 0).pageCount(), 1);
}

TEST_F(Comprovantes, PrintedOnceTheNextPrintIsTheSecondCopyAndTheStubListFollows) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 1 WHERE CODIGO_EMPRESA = 10"));
    std::vector<QString> vias;
    impressora.onPreview = [&](const print::Document& d, const print::PreviewOptions&, const std::function<void()>&) {
        documentos.push_back(d);
    };
    print::ScopedPrintServices servicos(impressora);
    db::Query sel(DataBaseName());
    seleciona(sel, {90480, 90003});
    escolhe(QStringLiteral("B_Imprime"), true, false);
    // Both notes go to the printer as a single job. At thirteen lines a page, 27 lines take three
    // pages and 16 lines take two.
    btnComprovanteClick(*janela, sel);
    ASSERT_EQ(impressora.printed.size(), 1u);
    // Three pages of 90480 and two of the demo's 16-line note 90003.
    EXPECT_EQ(impressora.printedPageCounts[0], 5);

    // The same open selection is used again. The earlier print has been remembered, so the receipt
    // now calls itself the second copy.
    escolhe(QStringLiteral("B_Visualiza"), true, true);
    btnComprovanteClick(*janela, sel);
    // With both kinds ticked two documents come out, the receipts first and the stub list second.
    ASSERT_EQ(documentos.size(), 2u);
    const QString receipt = texto(documentos[0].page(0));
    EXPECT_TRUE(receipt.contains(QStringLiteral("2a. Via")));
    EXPECT_TRUE(receipt.contains(QStringLiteral("RECIBO DE PAGAMENTO")));
    // The stub list: both notes, ordered by load, date and number, with the access key as a barcode.
    ASSERT_EQ(documentos[1].pageCount(), 1);
    const print::Page& canhotos = documentos[1].page(0);
    const QString t = texto(canhotos);
    EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE CANHOTOS")));
    // Note 90003 carries number 12452 and must come before 12480.
    EXPECT_LT(t.indexOf(QStringLiteral("NF-e Nº 12452")), t.indexOf(QStringLiteral("NF-e Nº 12480")));
    EXPECT_EQ(canhotos.findByName(QStringLiteral("ppChave")).size(), 2u);
    // After a run with receipts alone key 13 held the order, 9480. Once the stub list has been
    // made it holds the ids of the listed notes.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 13 ORDER BY NUMERO"))),
              QStringLiteral("90003;90480"));
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("TF_eDoc_comprovantes.png")));
}

// Situation, emission form and category are tried in combination: A and C pass in the normal form,
// while D passes with form 4 or with the category that has no fiscal validity, and is refused
// without either.
TEST_F(Comprovantes, OnlyAuthorisedCancelledContingencyOrNonFiscalNotesHaveReceipts) {
    struct Caso {
        const char* nome;
        const char* situacao;
        int forma;
        int categoria;
        bool permitido;
    } casos[] = {
        {"authorised", "A", 1, 0, true},
        {"cancelled", "C", 1, 0, true},
        {"typing, contingency form", "D", 4, 0, true},
        {"typing, category without fiscal validity", "D", 1, 9480, true},
        {"typing, normal form", "D", 1, 0, false},
        {"processing, normal form", "P", 1, 0, false},
    };
    print::ScopedPrintServices servicos(impressora);
    int id = 90490;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++id;
        // Each case adds a fresh note, starting at id 90491. The number is the id less 78000, so
        // 90491 becomes 12491, in line with 90480 and 12480.
        insereNota(id, id - 78000, QString::fromLatin1(c.situacao), c.forma, c.categoria);
        db::Query sel(DataBaseName());
        // The authorised note 90480 is always selected along with the case's note, so a warning
        // has to name the refused one and leave the other out.
        seleciona(sel, {90480, id});
        if (c.permitido) {
            // For a permitted note it is enough that the choice dialog opens; leaving it keeps the
            // printer untouched, as checked after the loop. For a refused note no dialog is
            // queued, because the warning must come instead of it.
            escolhe(QStringLiteral("B_Sair"), true, true);
        } else {
            dialogs.expect(QStringLiteral("Atenção! Comprovante não permitido para os Documentos: %1. Somente Documentos "
                                          "Autorizados, Cancelados ou em Contingência possuem Comprovante.")
                               .arg(id - 78000))
                .type(ui::mtWarning);
        }
        btnComprovanteClick(*janela, sel);
        dialogs.verify();
        runner.verify();
    }
    EXPECT_TRUE(impressora.previews.empty());
    EXPECT_TRUE(impressora.printed.empty());
}

TEST_F(Comprovantes, ButtonWarnsOnEmptySelectionAndLogsFailures) {
    db::Query vazia(DataBaseName());
    // The query is open but has no rows, which is the state the button's first check has to catch.
    seleciona(vazia, {});
    dialogs.expect(QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!")).type(ui::mtWarning);
    btnComprovanteClick(*janela, vazia);
    dialogs.verify();

    // A selection without the emission form cannot be checked: the clerk sees
    // no error box, the log says what failed, nothing prints.
    print::ScopedPrintServices servicos(impressora);
    db::Query incompleta(DataBaseName());
    // The situation is fixed as D, which alone does not permit a receipt, so the check has to look
    // at the emission form, and that column is absent from this query.
    incompleta.open(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, 'D' SITUACAO FROM ZELTA_NFE.NOTA_FISCAL "
                                   "WHERE ID_NOTA_FISCAL = 90480"));
    btnComprovanteClick(*janela, incompleta);
    const QStringList linhas = janela->RichProgresso->lines();
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.last().startsWith(QStringLiteral("Problemas ao imprimir o Comprovante: "))) << linhas.last().toStdString();
    // The failure is the last line of the log, so its index is the number of lines less one.
    EXPECT_EQ(janela->RichProgresso->lineColor(int(linhas.size()) - 1), QColor(Qt::red));
    EXPECT_TRUE(impressora.previews.empty());
}

TEST_F(Comprovantes, ManagerButtonRoutesTheLoadPageSelection) {
    // The demo load's notes in typing and in processing are ticked with the
    // authorised one: the button names the two that may have no receipt.
    runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        dialogs.expect(QStringLiteral("Atenção! Comprovante não permitido para os Documentos: 12450, 12451. Somente "
                                      "Documentos Autorizados, Cancelados ou em Contingência possuem Comprovante."))
            .type(ui::mtWarning);
        janela->B_Comprovantes->click();
        dialogs.verify();
        // Unticking them leaves the authorised note: the dialog opens on its receipts.
        db::Query& notas = janela->Q_Romaneio;
        for (notas.first(); !notas.eof(); notas.next()) {
            const bool autorizada = notas.fieldByName("ID_NOTA_FISCAL").asInteger() == 90003;
            // Leaves note 90003 as the only one ticked. Each row is posted before moving on, so
            // that the second click reads the new ticks.
            notas.edit();
            notas.fieldByName("SEL").setAsInteger(autorizada ? 1 : 0);
            notas.post();
        }
        bool abriu = false;
        // This second form opens inside the handler of the first, so it is queued right before the
        // click. The flag shows that the click itself brought it up.
        runner.expectForm<TF_eDoc_Impressao_Comprovantes>([&](TF_eDoc_Impressao_Comprovantes& escolha) {
            abriu = true;
            find<QAbstractButton>(escolha, QStringLiteral("B_Sair"))->click();
        });
        janela->B_Comprovantes->click();
        EXPECT_TRUE(abriu);
        d.close();
    });
    // Shows the manager on its load page and returns once the handler above has closed it.
    ref_->gerenciarRomaneio();
}

} // namespace
} // namespace zelta::test
