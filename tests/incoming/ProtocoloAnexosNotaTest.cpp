// The payment protocol of a closed incoming note and the attachments tab:
// the protocol's titles (each once), its payee bank and number formats; the
// note's own attachments beside its titles' (shown, opened, never changed
// here), the refusals of a row without file or description, and a stored
// name with folders opened inside a private folder.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Artefatos.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/ProtocoloPagamentoNota.h"
#include "platform/core/Exception.h"
#include "platform/print/PreviewWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;

// The carrier's closed CT-e 3318 (note 110004) with its three titles, the
// DACTE attached to the note and the delivery receipt to its first title.
class ProtocoloAnexosNota : public DetalheAberto {
protected:
    // The base set-up comes first, since the scripts add their rows to the database it prepares.
    // AnexosTitulosNota calls this method in turn and puts further rows on top of these.
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"13_titulos_pagar.sql", "43_titulos_entrada.sql", "84_notas_entrada_protocolo_anexos.sql"});
    }
    // The preview's pages as text, the protocol printed from the window.
    QStringList imprimeProtocolo(Detalhe& d, int& paginas, const QString& imagem = {}) {
        // Filled by the handler below, which runs while the click on the button is still in
        // progress. That is why the handler may capture this list and the caller's page count by
        // reference: both outlive the modal preview.
        QStringList textos;
        // The handler is registered before the click, because the preview blocks until it is
        // closed. Pages have to be read here, while the window and its document still exist. The
        // cast is to a reference, so a dialog of another class throws std::bad_cast instead of
        // giving a null pointer.
        runner.expect(QStringLiteral("F_Preview"), [&](QDialog& p) {
            auto& janela = dynamic_cast<print::PreviewWindow&>(p);
            paginas = janela.pageCount();
            for (const print::Page& pagina : janela.document().pages()) textos << pagina.texts();
            // A picture is saved just for callers that pass a file name; the default empty name
            // skips it.
            if (!imagem.isEmpty()) {
                EXPECT_TRUE(salvaArtefato(p, imagem));
            }
            // Closing the preview lets the click return; without it the test would stay inside the
            // modal dialog.
            p.reject();
        });
        EXPECT_TRUE(d.btnProtocolo->isEnabled());
        EXPECT_TRUE(click(d, QStringLiteral("btnProtocolo")));
        runner.verify();
        EXPECT_FALSE(d.Q_Protocolo.active()) << "the query is closed after the preview";
        return textos;
    }
};

TEST_F(ProtocoloAnexosNota, ProtocolPrintsEachTitleOnceWithThePayeesBank) {
    // The second title is also listed in the note's due dates: it still prints once.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, "
                           "CODIGO_FORNECEDOR) VALUES (110004, 430402, 11104)"));
    // Note 110004 is closed, so the list has to include closed notes before it can be opened from
    // there.
    abreLista().CkbFechadas->setChecked(true);
    altera(110004, [&](Detalhe& d, db::Query&) {
        int paginas = 0;
        const QStringList textos = imprimeProtocolo(d, paginas, QStringLiteral("nota_entrada_protocolo.png"));
        EXPECT_EQ(paginas, 1);
        // One heading per title, so three. The row added to VENCIMENTOS_NOTA reaches title 430402
        // by a second path; if that path multiplied rows, the count would be 4.
        EXPECT_EQ(textos.count(QStringLiteral("Protocolo de Pagamento")), 3) << textos.join(u'|').toStdString();
        // QStringList compares whole entries, so each expected text must be a printed item of its
        // own: "2947" inside a longer line would not count. The failure message lists the printed
        // texts, joined by bars.
        for (const char* esperado : {"546,68", "728,89", "CTe 3318", "Rota do Pantanal", "Avenida Duque de Caxias, 4821",
                                     "1 - BANCO DO BRASIL S.A.", "2947", "48117", "Marcos Teodoro Arantes",
                                     "Frete Campo Grande - Três Lagoas, carga 5512 (1ª parcela)", "Recepção",
                                     "Conferência", "Autorização"})
            EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado << "\n" << textos.join(u'|').toStdString();
        // Counted as a whole entry too: exactly two printed items read 546,68, so an extra block
        // carrying that amount would show up here as well as in the heading count.
        EXPECT_EQ(textos.count(QStringLiteral("546,68")), 2);
    });
}

TEST_F(ProtocoloAnexosNota, ProtocolWithoutTitlesWarnsAndShowsNoPreview) {
    // Needed for note 110004 in the second half of the test; note 110001 is open.
    abreLista().CkbFechadas->setChecked(true);
    altera(110001, [&](Detalhe& d, db::Query&) {
        // Note 110001 is open and has no payable titles.
        dialogs.expect(QStringLiteral("Não existe Protocolo a ser impresso!")).type(ui::mtWarning);
        // The handler is called directly, so the warning is checked whatever the enabled state of
        // the button. No preview is announced to the runner, and the query must be closed again on
        // this path too.
        d.btnProtocoloClick(d.btnProtocolo);
        dialogs.verify();
        EXPECT_FALSE(d.Q_Protocolo.active());
    });
    // Without the payee's bank the bank region is left out of the block.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.FORNECEDOR SET CODIGO_BANCO = 0 WHERE CODIGO_FORNECEDOR = 11104"));
    // The note is opened again after the update, so the protocol is read with bank code 0. The
    // other texts are not checked here, just the absence of the bank region.
    altera(110004, [&](Detalhe& d, db::Query&) {
        int paginas = 0;
        const QStringList textos = imprimeProtocolo(d, paginas);
        EXPECT_FALSE(textos.contains(QStringLiteral("Agência:")));
        // The account number is among the texts expected by the first test for the same note,
        // which makes its absence here meaningful: the region is gone, not merely its "Agência:"
        // label.
        EXPECT_FALSE(textos.contains(QStringLiteral("48117")));
    });
}

TEST_F(ProtocoloAnexosNota, ThreeBlocksFillAPageAndTheMiddleOneHasNoCutLine) {
    // A fourth title of the note starts a second page.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                           "NUMERO_TITULO, VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO) VALUES "
                           "(9112001, 10, 11104, '3318/4', 312.47, 'M', 110004, TRUNC(SYSDATE) - 20, TRUNC(SYSDATE) + 100)"));
    // The fourth title has to be stored before the note is opened and the protocol printed; with
    // the three from the scripts it makes four blocks.
    abreLista().CkbFechadas->setChecked(true);
    altera(110004, [&](Detalhe& d, db::Query&) {
        std::vector<std::pair<int, int>> porPagina; // blocks and cut lines of each page
        runner.expect(QStringLiteral("F_Preview"), [&](QDialog& p) {
            for (const print::Page& pagina : dynamic_cast<print::PreviewWindow&>(p).document().pages()) {
                int blocos = 0, cortes = 0;
                // Blocks and cut lines are recognised by the item names of the layout. Each
                // comparison gives 0 or 1, which is added to its counter, so renaming shpBloco or
                // linCorte in the layout would bring the counts to zero.
                for (const print::Item& i : pagina.items()) {
                    blocos += i.name == QLatin1String("shpBloco");
                    cortes += i.name == QLatin1String("linCorte");
                }
                porPagina.emplace_back(blocos, cortes);
            }
            p.reject();
        });
        // An ASSERT inside a lambda returns from the lambda alone. If the click fails, the checks
        // below are skipped but the code after altera still runs.
        ASSERT_TRUE(click(d, QStringLiteral("btnProtocolo")));
        runner.verify();
        // Pairs of blocks and cut lines, in page order: three blocks with two lines on the first
        // page, then the fourth title alone with one line. The comparison covers the number of
        // pages as well, but not which block a line belongs to.
        const std::vector<std::pair<int, int>> esperado{{3, 2}, {1, 1}};
        EXPECT_EQ(porPagina, esperado);
    });
}

TEST_F(ProtocoloAnexosNota, NumberFormatsFollowTheCompanysCountry) {
    // The first two cases differ in the country alone: 5860 gives grouped masks to both numbers,
    // 1058 a plain one to the title and none to the note. The third repeats 5860 with the flag off
    // and expects no mask, so the flag takes precedence over the country.
    const struct {
        bool configuracao;
        int pais;
        const char *titulo, *nota;
    } casos[] = {{true, 5860, "000-###-#######-#;0;", "000-###-#######;0;_"},
                 {true, 1058, "#;0;", ""},
                 {false, 5860, "", ""}};
    for (const auto& c : casos) {
        // A new query for each case, because display formats stay on the query's fields. With a
        // shared one, the empty formats of the third case could not be told from masks left by an
        // earlier case.
        db::Query q(DataBaseName());
        q.sql().setText(detalhe_entrada::SqlProtocolo());
        q.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110004}});
        ASSERT_EQ(q.rowCount(), 3);
        // Applied to a query that is already open, as its fields are what receive the formats.
        detalhe_entrada::MascarasProtocolo(q, c.configuracao, c.pais);
        EXPECT_EQ(q.fieldByName("TITULO").displayFormat(), QString::fromLatin1(c.titulo)) << c.pais << c.configuracao;
        EXPECT_EQ(q.fieldByName("NOTA_ENTRADA").displayFormat(), QString::fromLatin1(c.nota)) << c.pais << c.configuracao;
        // The amount's format is the same in the three cases, whatever the flag or the country.
        // Its second section puts negative amounts in parentheses.
        EXPECT_EQ(q.fieldByName("VALOR_TITULO").displayFormat(), QStringLiteral("#,0.00;(#,0.00)"));
    }
}

// An open note's own attachment beside one of its title's.
class AnexosTitulosNota : public ProtocoloAnexosNota {
protected:
    // Title 8402001 is inserted before its attachment 8402, which refers to it. The attachment's
    // stored name climbs two folders on purpose, for the test that opens it. Attachment 8403
    // belongs to the note itself, so note 110001 shows one row of each kind.
    void SetUp() override {
        ProtocoloAnexosNota::SetUp();
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
                 "VALOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (8402001, 10, 11101, '48215/1', "
                 "4375.00, 'M', 110001, TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) + 27)",
                 "INSERT INTO ZELTA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
                 "NOME_ARQUIVO, ARQUIVO) VALUES (8402, 8402001, 'Boleto da parcela', '../../boleto.pdf', 'boleto')",
                 "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, "
                 "NOME_ARQUIVO, ARQUIVO) VALUES (8403, 110001, 'Laudo do sal', 'laudo.pdf', 'laudo')",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Moves the cursor to the attachment and tells whether it was found. Kind and number are
    // compared together because the list joins two tables whose keys are independent: the same
    // number may occur as "T" and as "N". When nothing matches, the cursor is left at the end.
    static bool vaiParaAnexo(Detalhe& d, const char* tipo, int id) {
        db::Query& a = d.Q_NotaEntradaAnexos;
        for (a.first(); !a.eof(); a.next())
            if (a.fieldByName("TIPO").asString() == QLatin1String(tipo) && a.fieldByName("ID_ANEXO").asInteger() == id)
                return true;
        return false;
    }
};

TEST_F(AnexosTitulosNota, TitleAttachmentsAreShownButNotChanged) {
    altera(110001, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsAnexos);
        ASSERT_EQ(d.Q_NotaEntradaAnexos.rowCount(), 2);
        // Moving the cursor is what drives the buttons: no handler is called between this line and
        // the checks on them.
        ASSERT_TRUE(vaiParaAnexo(d, "T", 8402));
        EXPECT_EQ(d.Q_NotaEntradaAnexos.fieldByName("ORIGEM").asString(), QStringLiteral("Título - 48215/1"));
        // A title's row carries its number in ID_ANEXO alone; the note's own key stays null, so it
        // cannot be taken for a row of NOTA_ENTRADA_ANEXOS.
        EXPECT_TRUE(d.Q_NotaEntradaAnexos.fieldByName("ID_NOTA_ENTRADA_ANEXOS").isNull());
        EXPECT_FALSE(d.b_modifica_anexo->isEnabled());
        EXPECT_FALSE(d.b_exclui_anexo->isEnabled());
        guardaImagem(d, QStringLiteral("nota_entrada_anexos_titulos.png"));
        // Going to the note's own row must enable the buttons again, which shows that the state
        // follows the current row and is not fixed when the tab opens.
        ASSERT_TRUE(vaiParaAnexo(d, "N", 8403));
        EXPECT_EQ(d.Q_NotaEntradaAnexos.fieldByName("ORIGEM").asString(), QStringLiteral("Nota Entrada"));
        EXPECT_TRUE(d.b_modifica_anexo->isEnabled());
        EXPECT_TRUE(d.b_exclui_anexo->isEnabled());
        // Buttons left enabled (as on a closed note) still do not delete a title's attachment.
        ASSERT_TRUE(vaiParaAnexo(d, "T", 8402));
        // Enabled by hand so that the refusal has to come from the click handler itself, not from
        // the state of the button.
        d.b_exclui_anexo->setEnabled(true);
        dialogs.expect(QStringLiteral("Os anexos dos títulos são mantidos no título a pagar.")).type(ui::mtWarning);
        d.b_exclui_anexoClick(d.b_exclui_anexo);
        dialogs.verify();
    });
    // Counted in the database after the window is done, so a deletion held back until closing
    // would be noticed too.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = 8402")), 1);
}

TEST_F(AnexosTitulosNota, ARowWithoutFileOrDescriptionIsRefused) {
    // Blanks count as missing in both fields. The second case lacks both and still expects the
    // message about the file, which fixes the order of the checks: file first, description second.
    const struct {
        const char *arquivo, *descricao, *mensagem;
    } casos[] = {
        {"", "Laudo", "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."},
        {"   ", "", "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."},
        {"laudo.pdf", "  ", "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."},
    };
    altera(110001, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsAnexos);
        db::Query& a = d.Q_NotaEntradaAnexos;
        for (const auto& c : casos) {
            a.append();
            // A new row must start as the note's own kind, with ID_ANEXO following its own key,
            // before the clerk types anything.
            EXPECT_EQ(a.fieldByName("TIPO").asString(), QStringLiteral("N"));
            EXPECT_EQ(a.fieldByName("ID_ANEXO").value(), a.fieldByName("ID_NOTA_ENTRADA_ANEXOS").value());
            a.fieldByName("NOME_ARQUIVO").setAsString(QString::fromUtf8(c.arquivo));
            a.fieldByName("DESCRICAO").setAsString(QString::fromUtf8(c.descricao));
            dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtError);
            // The message box opens inside post, so it is announced beforehand. Abort then stops
            // the post without a second message.
            EXPECT_THROW(a.post(), Abort) << c.arquivo << "|" << c.descricao;
            dialogs.verify();
            // The refused row is still pending after Abort; it is dropped so that the next case
            // begins with a row of its own.
            a.cancel();
        }
    });
    // One row remains, attachment 8403 from the set-up: none of the three refused rows was stored.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_ANEXOS WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")), 1);
}

TEST_F(AnexosTitulosNota, AStoredPathOpensInsideAPrivateFolder) {
    // Takes the place of the desktop and records the paths it is asked to open, so no viewer
    // starts. It is declared before the scope object that installs it, because locals are
    // destroyed in reverse order and the services must outlive their installation.
    print::printtest::RecordingServices desktop;
    print::ScopedPrintServices servicos(desktop);
    altera(110001, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsAnexos);
        ASSERT_TRUE(vaiParaAnexo(d, "T", 8402));
        d.AbreArquivoAnexo();
        ASSERT_TRUE(vaiParaAnexo(d, "N", 8403));
        d.AbreArquivoAnexo();
        ASSERT_EQ(desktop.opened.size(), 2);
        const QFileInfo titulo(desktop.opened[0]), nota(desktop.opened[1]);
        // From '../../boleto.pdf' the last part alone is kept as the file's name.
        EXPECT_EQ(titulo.fileName(), QStringLiteral("boleto.pdf"));
        EXPECT_TRUE(titulo.absolutePath().startsWith(QDir::tempPath() + QStringLiteral("/zelta-anexo-")))
            << desktop.opened[0].toStdString();
        // Where the copy would land if the stored path were followed: two steps up from a folder
        // directly inside the temporary folder lead to the latter's parent.
        EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/../boleto.pdf")));
        EXPECT_EQ(nota.fileName(), QStringLiteral("laudo.pdf"));
        EXPECT_NE(titulo.absolutePath(), nota.absolutePath());
        // A second file of the same name does not overwrite the first copy.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_ANEXOS SET NOME_ARQUIVO = 'boleto.pdf' WHERE ID_NOTA_ENTRADA_ANEXOS = 8403"));
        // The cursor still stands on attachment 8403 and the list is not refreshed here, so the
        // new name expected below has to be read from the database at the moment of opening.
        d.AbreArquivoAnexo();
        ASSERT_EQ(desktop.opened.size(), 3);
        EXPECT_EQ(QFileInfo(desktop.opened[2]).fileName(), QStringLiteral("boleto.pdf"));
        EXPECT_NE(QFileInfo(desktop.opened[2]).absolutePath(), titulo.absolutePath());
        QFile primeiro(desktop.opened[0]), segundo(desktop.opened[2]);
        ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly) && segundo.open(QIODevice::ReadOnly));
        // Both copies are read back at the end: the first must still hold its own bytes after the
        // second file of the same name was written.
        EXPECT_EQ(primeiro.readAll(), QByteArray("boleto"));
        EXPECT_EQ(segundo.readAll(), QByteArray("laudo"));
    });
}

} // namespace
} // namespace zelta::test
