/*
 * Exercises the printing of freight letters through TCartaFreteEdoc, from the ticked CT-e rows of
 * the manager window to the rows a print leaves in the database. The fixture loads two CT-e with
 * letters 11 and 12 and opens the window; a test then registers the preview or message it expects,
 * ticks rows with marca and calls imprimeCartaFrete. The expectations have to be registered before
 * the call, because the preview is answered while the print is still running. What ties one print
 * to the next is the emission table: once a letter has a row there, later prints of it are second
 * copies.
 */
#include "edoc/U_eDoc_CartaFrete.h"
#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/print/PageRenderer.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/Report.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeCTeManager.h"
#include "tests/platform/print/PrintTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>

namespace zelta::test {
namespace {

using netdoubles::FakeCTeManager;
using netdoubles::FakeManagerService;

// A file that cannot be opened and an empty file both give an empty string, so the caller cannot
// tell them apart.
QString leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// CT-e 3001 (4501, series 1, authorised) and 3002 (812, series 2) of
// golden/cte_tx2.sql, each with a letter: 3001's carrier is Transportes Rio
// Brilhante, 3002's is company 1 itself (its own fleet).
class CartaFrete : public EdocTest {
protected:
    // The order matters: the golden script brings the CT-e, the UPDATE without a WHERE puts them
    // all in the same authorised state, and then the letters are attached to them. The window is
    // created last, over finished data.
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        db.engine().runScript(leArquivo(QStringLiteral(EDOC_GOLDEN_DIR "/cte_tx2.sql")), QString(), QStringLiteral("cte_tx2.sql"));
        for (const char* sql : {
                 "UPDATE ZELTA_FIS.CTE SET CODIGO_EMPRESA = 1, SITUACAO = 'A', FORMA_EMISSAO = 1, CIOT = NULL",
                 "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF) VALUES (9101, 'TRANSPORTES RIO BRILHANTE LTDA',"
                 " '08.123.456/0001-49', 'RIO BRILHANTE', 'MS')",
                 "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (9102, 'FRIGORIFICO SERRA AZUL', '11222333000181')",
                 "INSERT INTO ZELTA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, SUBCONTRATADO_ID_ENTIDADE, TOTAL_SUBCONTRATACAO,"
                 " VALOR_INSS, VALOR_SISTSENAT, SUBCONTRATADO_ADIANTAMENTO, VALOR_PEDAGIO, VALOR_IRRF, VALOR_SEGURO)"
                 " VALUES (11, 3001, 9101, 6800, 748, 68, 2720, 486.30, NULL, 58.09)",
                 "INSERT INTO ZELTA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, SUBCONTRATADO_ID_ENTIDADE, TOTAL_SUBCONTRATACAO)"
                 " VALUES (12, 3002, 9102, 3000)",
             })
            db.exec(QString::fromUtf8(sql));
        for (int id : {3001, 3002}) InsereClausulaIn(15, id);
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        janela = dynamic_cast<TF_eDoc*>(ref.janela());
        // A fatal failure here ends SetUp and keeps the test body from running, so the tests use
        // janela without checking it again. TearDown still runs, and deleting a null pointer does
        // nothing.
        ASSERT_TRUE(janela);
        for (ui::TabSheet* p : janela->PageControl1->pages()) p->setTabVisible(p == janela->TabSheetCTe);
        janela->PageControl1->setActivePage(janela->TabSheetCTe);
        // Closing and opening again makes the list read its rows afresh, now that the CT-e page is
        // the active one.
        janela->Q_Cte.close();
        janela->Q_Cte.open();
    }
    void TearDown() override {
        // The reference that created the window was local to SetUp, so the window is deleted here,
        // before the base fixture is taken down. The QPointer turns null if the window has already
        // gone, which rules out a second delete.
        delete janela.data();
        EdocTest::TearDown();
    }

    // Leaves exactly the given CT-e ticked: rows not in the list get SEL = 0, so an earlier
    // selection does not linger and an empty list unticks everything. It takes CT-e ids (3001),
    // while emissoes and imprimeAntes take letter numbers (11).
    void marca(const QList<int>& ids) {
        db::Query& lista = janela->Q_Cte;
        lista.close();
        lista.open();
        for (lista.first(); !lista.eof(); lista.next()) {
            lista.edit();
            lista.fieldByName("SEL").setValue(ids.contains(int(lista.fieldByName("ID_CTE").asInteger())) ? 1 : 0);
            lista.post();
        }
    }
    int emissoes(int carta) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = :C"),
                        params({{QStringLiteral("C"), carta}}))
            .toInt();
    }
    // Makes the letter look printed yesterday, without going through a print. The row id is 900
    // plus the letter, 911 for letter 11, so a second call for the same letter would repeat the
    // id.
    void imprimeAntes(int carta) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CTE_CARTA_FRETE_EMISSAO (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA)"
                               " VALUES (900 + :C, :C, 'OPERADOR', SYSDATE - 1)"),
                params({{QStringLiteral("C"), carta}}));
    }
    void listaUsuario() { db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES ('OPERADOR')")); }
    // The preview the next print shows: its pages and whether the copies carry "Sem Valor".
    void esperaPreview(TCartaFreteEdoc& carta, int paginas, bool semValor, const QString& artefato = QString()) {
        // The handler runs later, inside the print, when this function has already returned. Page
        // count, flag and file name are therefore copied, while carta is held by reference and has
        // to live until the print is over.
        runner.expect(QStringLiteral("F_Preview"), [&carta, paginas, semValor, artefato](QDialog& d) {
            auto& preview = static_cast<print::PreviewWindow&>(d);
            EXPECT_EQ(preview.pageCount(), paginas);
            // The label exists once per copy on the page, and the copies must agree: all marked or
            // all unmarked.
            for (print::ReportItem* l : carta.pplblSemValor) EXPECT_EQ(l->visible, semValor);
            if (!artefato.isEmpty()) {
                const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
                // QImage::save does not create directories, so the folder has to exist first.
                QDir().mkpath(pasta);
                EXPECT_TRUE(print::PageRenderer::toImage(preview.document().page(0), 96).save(pasta + u'/' + artefato));
            }
            // Closing the preview lets the waiting print call go on to its recording step.
            d.close();
        });
    }

    TestModalRunner runner;
    // Declared before manager, which is built from it: members are initialised in order of
    // declaration. Its CNPJ is the one given to entity 9102, the carrier of letter 12.
    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    FakeCTeManager manager{service};
    QPointer<TF_eDoc> janela;
};

TEST_F(CartaFrete, FirstPrintIsShownThenRecordedAndOwnFleetNeverPrints) {
    TCartaFreteEdoc carta(*janela);
    // Both CT-e get ticked below, yet one page is expected: the own fleet's letter must drop out
    // without a message.
    esperaPreview(carta, 1, false);
    marca({3001, 3002});
    carta.imprimeCartaFrete(false);
    // Nothing pending proves that the preview really came up; without this the checks inside the
    // handler could be skipped unnoticed.
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(emissoes(11), 1);
    EXPECT_EQ(emissoes(12), 0) << "the firm's own fleet";
    EXPECT_TRUE(janela->B_Envia->isEnabled());
    // The letter's number and balance as the report reads them.
    ASSERT_EQ(carta.Q_CartaFrete.rowCount(), 1);
    carta.Q_CartaFrete.first();
    // The number reads as series 1 followed by CT-e number 4501, filled with zeros to thirteen
    // digits. The reprint question shows the same number as 14501.
    EXPECT_EQ(carta.Q_CartaFrete.fieldByName("NUMERO_CARTA_FRETE").asString(), QStringLiteral("0000000014501"));
    // The balance is the total less every deduction of letter 11: 6800 - 748 - 68 - 2720 - 486.30
    // - 58.09 = 2719.61. The NULL VALOR_IRRF has to count as zero, or the result would be NULL
    // too.
    EXPECT_NEAR(carta.Q_CartaFrete.fieldByName("SALDO_RECEBER").asFloat(), 2719.61, 0.001);
}

// Who reprints and how: listed users choose draft or valid copies, others
// get "Sem Valor" copies; only valid copies are recorded.
TEST_F(CartaFrete, SecondCopies) {
    struct Caso {
        const char* nome;
        bool listado;
        int resposta;       // the reprint question's answer (listed users)
        bool rascunho;
        bool imprime, semValor;
        int novasEmissoes;
    } casos[] = {
        {"listed user, draft", true, ui::mrYes, true, true, true, 0},
        {"listed user, valid copy", true, ui::mrYes, false, true, false, 1},
        {"listed user declines", true, ui::mrNo, true, false, false, 0},
        {"other user", false, 0, false, true, true, 0},
    };
    // Placed once, outside the loop, so that even the first case is a reprint.
    imprimeAntes(11);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.PARAMETROS_USUARIO_2VIA"));
        if (c.listado) {
            listaUsuario();
            dialogs.expect(QStringLiteral("Carta Frete  Nº [14501] já impressa.\nDeseja reimprimir?"), c.resposta).checked(c.rascunho);
        }
        // The valid copy leaves its row behind for the following cases, so the total goes 1, 1, 2,
        // 2, 2 from before the loop to its end. Comparing with the count before the print keeps
        // the cases independent.
        const int antes = emissoes(11);
        TCartaFreteEdoc carta(*janela);
        // A declined question registers no preview at all. The picture is asked for by the listed
        // user's draft; the declining case has rascunho set too, but it never reaches this call.
        if (c.imprime) esperaPreview(carta, 1, c.semValor, c.rascunho && c.listado ? QStringLiteral("carta_frete_rascunho.png") : QString());
        marca({3001});
        carta.imprimeCartaFrete(false);
        EXPECT_EQ(runner.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(emissoes(11) - antes, c.novasEmissoes);
    }
}

// A CT-e in contingency prints its letter before it is authorised; a normal
// one waits for its authorisation.
TEST_F(CartaFrete, OnlyAuthorisedOrContingencyCTe) {
    // Gives letter 12 an outside carrier as well. Otherwise CT-e 3002 would be left out as own
    // fleet and its missing authorisation would not be what is tested.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_CARTA_FRETE SET SUBCONTRATADO_ID_ENTIDADE = 9101"));
    // Both CT-e have situation P and differ in the emission form alone: 5 lets the letter print, 1
    // brings the warning.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_CTE = 3001"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 1 WHERE ID_CTE = 3002"));
    TCartaFreteEdoc carta(*janela);
    dialogs.expect(QStringLiteral("O CT-e 812 Não esta com situação Autorizada! Por favor Verifique.")).type(ui::mtWarning);
    esperaPreview(carta, 1, false);
    marca({3001, 3002});
    carta.imprimeCartaFrete(false);
    EXPECT_EQ(emissoes(11), 1);
    EXPECT_EQ(emissoes(12), 0);

    dialogs.expect(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!")).type(ui::mtWarning);
    marca({});
    // With nothing ticked the call leaves through an exception, after the warning. The check that
    // follows shows that the send button is enabled again on this way out too.
    EXPECT_THROW(carta.imprimeCartaFrete(false), Abort);
    EXPECT_TRUE(janela->B_Envia->isEnabled());
}

// A print the printer refused is not recorded as printed.
TEST_F(CartaFrete, PrintRecordedOnlyAfterItPrinted) {
    // A printer that refuses every job.
    print::printtest::RecordingServices impressora;
    impressora.printFailures = 1000;
    impressora.printFailureText = QStringLiteral("Impressora sem papel");
    print::ScopedPrintServices instala{impressora};
    TCartaFreteEdoc carta(*janela);
    marca({3001});
    // Passing true sends the letter to the printer instead of the preview, so no F_Preview is
    // expected in this test.
    EXPECT_THROW(carta.imprimeCartaFrete(true), Exception);
    EXPECT_EQ(emissoes(11), 0);

    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instalaBoa{servicos};
    // The same carta object and the same ticked row are used again after the failure. As no
    // emission was recorded, this counts as a first print and no reprint question is expected.
    carta.imprimeCartaFrete(true);
    EXPECT_EQ(servicos.printed.size(), 1u);
    EXPECT_EQ(emissoes(11), 1);
}

// The incoming invoice comes once per letter: with the first print, and not
// again for a reprint whose letter already has one.
TEST_F(CartaFrete, IncomingInvoiceOncePerLetter) {
    auto notas = [&] {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 11")).toInt();
    };
    {
        // Each print gets its own block and its own TCartaFreteEdoc, so the second and third run
        // can know about the first through the database alone.
        TCartaFreteEdoc carta(*janela);
        esperaPreview(carta, 1, false);
        marca({3001});
        carta.imprimeCartaFrete(false);
        // Has to follow the print on the same object; it takes no argument naming the letter.
        carta.geraNotaEntradaCartaFrete();
    }
    EXPECT_EQ(notas(), 1);
    // The invoice carries the gross subcontracted total, not the balance of 2719.61 left after the
    // deductions.
    EXPECT_EQ(db.value(QStringLiteral("SELECT VALOR_SERVICO FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 11")).toDouble(), 6800);
    {
        TCartaFreteEdoc carta(*janela);
        // The user is not in the second-copy list, so this reprint shows "Sem Valor" copies
        // without asking first.
        esperaPreview(carta, 1, true);
        marca({3001});
        carta.imprimeCartaFrete(false);
        carta.geraNotaEntradaCartaFrete();
    }
    EXPECT_EQ(notas(), 1);
    // A letter printed before whose invoice went missing gets it on its reprint.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 11"));
    {
        TCartaFreteEdoc carta(*janela);
        esperaPreview(carta, 1, true);
        marca({3001});
        carta.imprimeCartaFrete(false);
        carta.geraNotaEntradaCartaFrete();
    }
    EXPECT_EQ(notas(), 1);
}

// The letter's texts follow its CIOT code; the carrier's header rule hides
// the issuer header of a letter without one.
TEST_F(CartaFrete, TextsByCiotAndTheCarriersHeaderRule) {
    // The four cases cross a CIOT code, present or empty, with the rule switched off or on. The
    // rule alone hides the title; the header disappears when the rule meets an empty code, and the
    // CIOT captions appear when it meets a filled one.
    struct Caso {
        const char* ciot;
        int retirar;
        QString titulo, subtitulo, memo1;
        bool tituloVisivel, cabecalhoVisivel, legendasVisiveis;
    } casos[] = {
        {"471258963014", 0, "CONTRATO DE TRANSPORTES", "RODOVIÁRIO DE BENS",
         "A T E N Ç Ã O\nNÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS\nREGISTRO NO CIOT: 471258963014", true, true, false},
        {"", 0, "CARTA FRETE", "", "A T E N Ç Ã O\nNO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,\nPLACA E DADOS DO MOTORISTA", true, true,
         false},
        {"471258963014", 1, "CONTRATO DE TRANSPORTES", "RODOVIÁRIO DE BENS",
         "A T E N Ç Ã O\nNÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS\nREGISTRO NO CIOT: 471258963014", false, true, true},
        {"", 1, "CARTA FRETE", "", "A T E N Ç Ã O\nNO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,\nPLACA E DADOS DO MOTORISTA", false,
         false, false},
    };
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET EMITENTE_ID_ENTIDADE = 9101"));
    // The rule sits in the parameters of company 91, tied to entity 9101, and not in those of
    // company 1 that the CT-e belong to. Entity 9101 is here both the issuer and the carrier.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA) VALUES (91, 9101)"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ciot) + " / " + std::to_string(c.retirar));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE SET CIOT = :C WHERE ID_CTE = 3001"), params({{QStringLiteral("C"), QString::fromLatin1(c.ciot)}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET RETIRAR_CABECALHO_CARTA_FRETE = :R WHERE CODIGO_EMPRESA = 91"), params({{QStringLiteral("R"), c.retirar}}));
        // Without this the second case onwards would be reprints of letter 11 rather than first
        // prints.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.CTE_CARTA_FRETE_EMISSAO"));
        TCartaFreteEdoc carta(*janela);
        runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
            EXPECT_EQ(carta.pplblcontrato->text, c.titulo);
            EXPECT_EQ(carta.ppLabel278->text, c.subtitulo);
            EXPECT_EQ(carta.ppMemo1->text, c.memo1);
            // One page holds three copies of the letter, and the rule has to reach all three.
            for (int via = 0; via < 3; ++via) {
                EXPECT_EQ(carta.titulo[via]->visible, c.tituloVisivel);
                EXPECT_EQ(carta.cabecalho[via].front()->visible, c.cabecalhoVisivel);
                EXPECT_EQ(carta.legendasCiot[via].front()->visible, c.legendasVisiveis);
            }
            d.close();
        });
        marca({3001});
        carta.imprimeCartaFrete(false);
        EXPECT_EQ(runner.pending(), 0);
    }
}

// A long party line never runs under the money column: it gets a smaller
// font while one fits, and beyond that ends in "…"; a short one is untouched.
TEST_F(CartaFrete, LongLinesShrinkOrShortenInsteadOfRunningIntoTheValues) {
    struct Caso {
        const char* nome;
        const char* contratado;
        bool inteira;    // the whole text is printed
        bool fonteMenor; // in a smaller font than the letter's
    } casos[] = {
        {"short", "RB", true, false},
        // The carrier of the fixture: its line was cut at the values before.
        {"long", "TRANSPORTES RIO BRILHANTE LTDA", true, true},
        {"far too long",
         "TRANSPORTES RODOVIARIOS DE CARGAS FRIGORIFICADAS E ARMAZENS GERAIS DO VALE DO RIO BRILHANTE LTDA", false,
         true},
    };
    // Emissions are not cleared between the cases, so the second and third print are "Sem Valor"
    // copies. That does not matter here, as the checks look at the party line and the values
    // beside it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ENTIDADE SET NOME = :N WHERE ID_ENTIDADE = 9101"),
                params({{QStringLiteral("N"), QString::fromLatin1(c.contratado)}}));
        TCartaFreteEdoc carta(*janela);
        print::Document documento;
        runner.expect(QStringLiteral("F_Preview"), [&documento](QDialog& d) {
            // The document is copied out before the window closes, so that its items can be
            // measured once the print has returned.
            documento = static_cast<print::PreviewWindow&>(d).document();
            d.close();
        });
        marca({3001});
        carta.imprimeCartaFrete(false);
        ASSERT_EQ(runner.pending(), 0);
        ASSERT_GE(documento.pageCount(), 1);
        const auto linhas = documento.page(0).findByName(QStringLiteral("ppSubcontratado"));
        const auto valores = documento.page(0).findByName(QStringLiteral("ppTOTAL_SUBCONTRATACAO"));
        ASSERT_FALSE(linhas.empty());
        ASSERT_FALSE(valores.empty());
        const print::Item& linha = *linhas.front();
        const QString esperado =
            QString::fromLatin1(c.contratado) + QStringLiteral(" - CPF/CNPJ 08.123.456/0001-49 - RIO BRILHANTE/MS");
        EXPECT_EQ(linha.text == esperado, c.inteira) << linha.text.toStdString();
        if (!c.inteira) {
            EXPECT_TRUE(linha.text.endsWith(u'…')) << linha.text.toStdString();
            // With the ellipsis taken off, what remains must be the untouched beginning of the
            // full line: shortening cuts at the end and changes nothing before it.
            EXPECT_TRUE(esperado.startsWith(linha.text.chopped(1))) << linha.text.toStdString();
        }
        // 7 points is the letter's normal size for this line and 5 the smallest allowed, even when
        // the text has to be shortened as well.
        EXPECT_EQ(linha.font.pointSizeF() < 7.0, c.fonteMenor) << linha.font.pointSizeF();
        EXPECT_GE(linha.font.pointSizeF(), 5.0);
        // The largest font that holds the line: half a point more would not.
        if (c.inteira && c.fonteMenor) {
            // Measures the same text half a point larger. If that still fitted the box, the line
            // would have been shrunk further than needed. A shortened text is left out, since
            // there the size is not what made it fit.
            QFont maior = linha.font;
            maior.setPointSizeF(linha.font.pointSizeF() + 0.5);
            EXPECT_GT(print::pointMetrics(maior).horizontalAdvance(linha.text), linha.rect.width());
        }
        // What is printed fits its box, and the box ends before the values begin.
        EXPECT_LE(print::pointMetrics(linha.font).horizontalAdvance(linha.text), linha.rect.width() + 0.01);
        EXPECT_LT(linha.rect.right(), valores.front()->rect.left() - 100);
    }
}

} // namespace
} // namespace zelta::test
