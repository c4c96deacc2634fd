/*
 * Drives the load detail window as a clerk would and compares what it shows with the rows left in
 * the ZELTA_VEN tables. One fixture covers the import of a warehouse return file into load 5140:
 * its boxes become lots, its divergences are listed, and a second click takes it back. The other
 * covers linking load 5142's items to a remittance, including a second session that changes the
 * same rows. Windows and messages appear while a click is still running, so a test queues what it
 * expects, and what to do in the window, before it clicks. Small query helpers turn table contents
 * into strings or counts, so that one comparison covers several columns or rows.
 */
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"

#include "frame/U_Erro.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "tests/support/TestDatabase.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "shipping/U_FaturamentoRemessaFormacaoLote.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "shipping/U_RetornoArmazenagem.h"
#include "tests/billing/FaturamentoFixture.h"
#include "tests/uisupport/Clerk.h"

#include <sqlite3.h>

#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>

namespace zelta::test {
namespace {

const QString kArquivoDemo = QStringLiteral(ZELTA_DEMO_DIR "/retorno_armazem_5140.txt");
// The trailing space belongs to the message text.
const char* const kSucesso = "Arquivo Importado com Sucesso! ";

// A line of the demo warehouse's layout: order, product, quantity, weight, barcode.
QByteArray linha(const char* pedido, const char* produto, const char* quantidade, const char* peso, const char* barra) {
    // Each record is 70 characters plus CR LF: 10 + 10 + 8 + 10 + 30 and the fixed CX. A negative
    // width pads on the right, a positive one on the left, so product "20031" becomes "0000020031"
    // and weight "18.450" gets four spaces in front. arg() pads but never cuts: a value longer
    // than its column would push the later columns out of place.
    return QStringLiteral("%1%2%3%4%5CX\r\n")
        .arg(QString::fromLatin1(pedido), -10)
        .arg(QString::fromLatin1(produto), 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(quantidade), -8)
        .arg(QString::fromLatin1(peso), 10)
        .arg(QString::fromLatin1(barra), -30)
        .toLatin1();
}

// The billing story plus export load 5140 of the bonded warehouse.
class ExpedicaoArmazem : public FaturamentoTest {
protected:
    // The base fixture goes first, because the scripts run on the db it provides.
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"11_notas_entrada.sql", "12_notas_fiscais.sql", "14_romaneio.sql", "78_retorno_armazem.sql"});
    }

    // Opens the billing window, marks load 5140 and runs acao inside the detail window, already on
    // the warehouse tab. The handler is registered before the b_fechamento click, since the detail
    // window opens and is worked within that click.
    void abreDetalhe(const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao) {
        TF_Faturamento& f = abre();
        filtros(true, true, true, true);
        marca(5140);
        runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio& d) {
            showActive(d);
            d.PageControl1->setActivePage(d.tsExpedicaoArmazem);
            acao(d);
            // This part runs even when an ASSERT in acao fails, because ASSERT returns only from
            // the acao lambda. The window is closed here unless acao has closed it already.
            if (d.isVisible()) {
                // The save question is expected only when the table holds unsaved changes; queued
                // without them, it would wait for a dialog that has no reason to come. The answer
                // is No, so closing the window does not write those changes.
                if (d.MainTable->modified() || d.MainTable->updatesPending())
                    dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                click(d, QStringLiteral("B_Sair"));
            }
        });
        click(f, QStringLiteral("b_fechamento"));
    }

    // Writes the bytes unchanged, as the file is not opened in text mode, and returns the path.
    // The counter gives each call its own name: retorno1.txt, then retorno2.txt. The QFile closes
    // when the function returns, so the content is on disk before the import opens it.
    QString arquivo(const QByteArray& conteudo) {
        const QString nome = pasta.filePath(QStringLiteral("retorno%1.txt").arg(++arquivos));
        QFile f(nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return nome;
    }

    // Imports the file as the clerk does: the button, the file in the dialog,
    // then the messages that follow.
    void importa(TF_Faturamento_Detalhe_Romaneio& d, const QString& nome, std::initializer_list<const char*> mensagens) {
        // The chosen file and the messages are queued in the order in which they come up, all
        // before the click that sets them off. An empty list means that no message is expected, as
        // when the import ends in the error window instead.
        dialogs.expectDialog(ui::DialogKind::OpenFile, nome);
        for (const char* m : mensagens) {
            const QString texto = QString::fromUtf8(m);
            // A leading '/' marks the rest of the text as something to match rather than the
            // literal message; the slash itself is dropped.
            if (texto.startsWith(QLatin1Char('/'))) dialogs.expectMatch(texto.mid(1));
            else dialogs.expect(texto);
        }
        click(d, QStringLiteral("btnImportar"));
    }

    QVariant valor(const QString& sql) { return db::Query::scalar(sql, {}, QVariant()); }
    // Counts lots of these three items alone, so lots of other items in the demo data do not
    // change the result.
    int lotes() {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO IN (81401, 81402, 81411)"))
            .toInt();
    }
    // Gives one TIPO:DESCRICAO entry per divergence, in id order and joined by '|', or an empty
    // string when there are none. Type A is a notice that lets the file be applied; type O keeps
    // it from being applied.
    QString divergencias() {
        QStringList r;
        db::Query q(QStringLiteral("Data_Base"));
        q.open(QStringLiteral("SELECT TIPO, DESCRICAO FROM ZELTA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = 5140 "
                              " ORDER BY ID_ROMANEIO_DIVERGENCIA"));
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName("TIPO").asString() + QLatin1Char(':') + q.fieldByName("DESCRICAO").asString();
        return r.join(QLatin1Char('|'));
    }
    // DECODE treats two NULLs as equal, so an empty column gives NULL and a filled one gives 1.
    // The test learns whether a file is stored without fetching its content.
    bool importado() {
        return !valor(QStringLiteral("SELECT DECODE(ARQUIVO_IMPORTADO, NULL, NULL, 1) FROM ZELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 5140"))
                    .isNull();
    }
    static bool inconsistenciasVisiveis(TF_Faturamento_Detalhe_Romaneio& d) {
        return d.pcArmazem->isTabVisible(d.pcArmazem->indexOf(d.tsInconsistencias));
    }

    // Removed with its files when the fixture is destroyed. GoogleTest builds a new fixture for
    // each test, so both the folder and the counter start afresh.
    QTemporaryDir pasta;
    int arquivos = 0;
};

TEST_F(ExpedicaoArmazem, TheDemoFileIsAppliedWithItsNoticeAndUndoTakesItAllBack) {
    abreDetalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        ASSERT_TRUE(d.tsExpedicaoArmazem->tabVisible());
        EXPECT_EQ(d.btnImportar->text(), QStringLiteral("&Importar"));
        EXPECT_FALSE(inconsistenciasVisiveis(d));
        EXPECT_FALSE(d.btnDetalhes->isEnabled());
        EXPECT_FALSE(d.edtNotaRetorno->isReadOnly());
        EXPECT_EQ(d.MainTable->fieldByName("DESC_ARMAZEM").asString(), QStringLiteral("901 - Porto Seco Corumbá"));

        importa(d, kArquivoDemo, {kSucesso});
        EXPECT_EQ(d.btnImportar->text(), QStringLiteral("Desfazer &Importar"));
        EXPECT_TRUE(importado());
        // The demo file brings one box of product 20031 for order 8141, which asks for two. That
        // is a notice of type A, and the import still goes through.
        EXPECT_EQ(divergencias(), QStringLiteral("A:Pedido 8141, produto 20031: quantidade do arquivo (1) difere da quantidade do pedido (2)."));
        EXPECT_TRUE(inconsistenciasVisiveis(d));
        EXPECT_FALSE(d.btnDetalhes->isEnabled()) << "a divergence, even a notice, keeps the details closed";
        EXPECT_TRUE(d.edtNotaRetorno->isReadOnly());
        // The notice does not block: every box became a lot of its item.
        EXPECT_EQ(lotes(), 6);
        // Three boxes went to item 81401: 18.450 + 17.935 + 18.120 = 54.505. The comma comes from
        // the number being turned into text inside the query.
        EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_PESO || '/' || EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                       " WHERE SEQUENCIAL_ITEM_PEDIDO = 81401")).toString(),
                  QStringLiteral("3/54,505/1"));
        EXPECT_EQ(d.Q_Item_Pedido.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 81402), true);
        // Item 81402 has two boxes, 12.605 + 12.988 = 25.593. Comparing Decimals instead of
        // strings keeps the decimal separator out of the check. With one more box for 81411, the
        // lots come to 3 + 2 + 1 = 6.
        EXPECT_EQ(d.Q_Item_Pedido.fieldByName("QUANTIDADE_PESO").asDecimal() <=> *core::Decimal::tryParse(QStringLiteral("25.593")),
                  std::strong_ordering::equal);
        // Both page controls are switched so that the saved picture shows the list of
        // inconsistencies.
        d.PageControl1->setActivePage(d.tsExpedicaoArmazem);
        d.pcArmazem->setActivePage(d.tsInconsistencias);
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_ExpedicaoArmazem.png")));

        // The same button now undoes the import. The stored file, the lots, the divergences and
        // the item's shipped totals must all go, and the return note must become editable again.
        click(d, QStringLiteral("btnImportar"));
        EXPECT_EQ(d.btnImportar->text(), QStringLiteral("&Importar"));
        EXPECT_FALSE(importado());
        EXPECT_EQ(lotes(), 0);
        EXPECT_EQ(divergencias(), QString());
        EXPECT_FALSE(inconsistenciasVisiveis(d));
        EXPECT_FALSE(d.edtNotaRetorno->isReadOnly());
        EXPECT_EQ(valor(QStringLiteral("SELECT QUANTIDADE_EXPEDIDO || '/' || QUANTIDADE_PESO || '/' || EXPEDIDO FROM ZELTA_VEN.ITEM_PEDIDO "
                                       " WHERE SEQUENCIAL_ITEM_PEDIDO = 81401")).toString(),
                  QStringLiteral("0/0/0"));
    });
    // Checked after the window has closed: neither the import nor its undoing may leave a
    // transaction open.
    EXPECT_FALSE(db.engine().inTransaction());
}

TEST_F(ExpedicaoArmazem, AMandatoryDivergenceKeepsTheFileFromBeingApplied) {
    // The first line is good, the second names a product that order 8140 lacks and the third an
    // order outside the load. The good line shows that nothing is applied in part: lotes() stays
    // at 0.
    const QString nome = arquivo(linha("8140", "20031", "1", "18.450", "A1") + linha("8140", "20099", "1", "11.010", "A2") +
                                 linha("8150", "20031", "1", "17.000", "A3"));
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        // No success follows: the clerk reads that the file was not applied.
        importa(d, nome, {"O Arquivo possui inconsistências. Por favor, verifique! \rO arquivo não foi aplicado à carga: "
                          "desfaça a importação, corrija o arquivo e importe-o novamente."});
        EXPECT_EQ(lotes(), 0);
        EXPECT_TRUE(importado()) << "the file stays stored until the clerk undoes it";
        // Looks for the two mandatory entries by content, which leaves room for others in the
        // list. The line numbers in the messages count from 1.
        const QString achadas = divergencias();
        EXPECT_TRUE(achadas.contains(QStringLiteral("O:Linha 2: o produto 20099 não consta no pedido 8140.")));
        EXPECT_TRUE(achadas.contains(QStringLiteral("O:Linha 3: o pedido 8150 não pertence ao romaneio.")));
        EXPECT_EQ(d.btnImportar->text(), QStringLiteral("Desfazer &Importar"));
        EXPECT_FALSE(d.btnDetalhes->isEnabled());
        EXPECT_TRUE(inconsistenciasVisiveis(d));
    });
}

// A file read in full, without divergence, opens the boxes it wrote.
TEST_F(ExpedicaoArmazem, AFileWithoutDivergenceOpensItsBoxesInTheDetails) {
    QFile demo(kArquivoDemo);
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // One more box of 20031 for order 8141 raises the file's quantity from 1 to the 2 ordered, so
    // the demo file's notice disappears. The demo file has to end in a line break, or the added
    // record would run on from its last one.
    const QString nome = arquivo(demo.readAll() + linha("8141", "20031", "1", "17.688", "7891000200311000717688"));
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        importa(d, nome, {kSucesso});
        EXPECT_EQ(divergencias(), QString());
        EXPECT_FALSE(inconsistenciasVisiveis(d));
        ASSERT_TRUE(d.btnDetalhes->isEnabled());
        runner.expectForm<TF_Faturamento_Detalhe_Romaneio_Remessa>([this](TF_Faturamento_Detalhe_Romaneio_Remessa& r) {
            showActive(r);
            // The demo file's six boxes plus the added one.
            EXPECT_EQ(r.Q_Item_Pedido_Lote.recordCount(), 7);
            // 18.450 + 17.935 + 18.120 + 12.605 + 12.988 + 18.302 + 17.688 over 7 boxes.
            EXPECT_EQ(r.lblPesoTotal->text(), QStringLiteral("116,088"));
            // Seven boxes, shown as every quantity.
            EXPECT_EQ(r.lblQuantidadeTotal->text(), QStringLiteral("7,00"));
            // 116.088 / 7 = 16.584.
            EXPECT_EQ(r.lblPesoMedio->text(), QStringLiteral("16,584"));
            EXPECT_TRUE(salvaArtefato(r, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_Remessa.png")));
            click(r, QStringLiteral("B_Sair"));
        });
        click(d, QStringLiteral("btnDetalhes"));
    });
}

// Leftovers of an earlier import of the same session never reach the validation.
TEST_F(ExpedicaoArmazem, StagedLinesOfAnEarlierImportAreIgnored) {
    // The leftover is for order 8141 and product 20031, the very pair that is one box short in the
    // demo file. If it were counted, the quantity would reach 2, the notice would vanish and a
    // seventh lot would appear; the checks below would catch each of these.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, QUANTIDADE, PESO, SEQUENCIAL_PEDIDO, CODIGO_BARRAS) "
                           "VALUES ('20031', 1, 19.001, '8141', 'SOBRA')"));
    abreDetalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        importa(d, kArquivoDemo, {kSucesso});
        EXPECT_EQ(lotes(), 6);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE ID_LOTE = 'SOBRA'")).toInt(), 0);
        EXPECT_TRUE(divergencias().contains(QStringLiteral("quantidade do arquivo (1)")));
    });
}

// A line that cannot be read undoes the whole import, the stored file and the
// divergences of the lines before it included, and the tab says so.
TEST_F(ExpedicaoArmazem, AnUnreadableLineRollsTheImportBack) {
    // The good line comes first, so there is staged work to take back when 81X0 fails to convert
    // to a number.
    const QString nome = arquivo(linha("8140", "20031", "1", "18.450", "A1") + linha("81X0", "20031", "1", "18.450", "A2"));
    abreDetalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        // The failure arrives in the error window, not as a message, which is why importa gets an
        // empty list below.
        runner.expectForm<TF_Erro>([](TF_Erro& e) {
            EXPECT_TRUE(e.Memo1->toPlainText().contains(QStringLiteral("'81X0' não é um valor inteiro válido")));
            e.close();
        });
        importa(d, nome, {});
        EXPECT_FALSE(importado());
        EXPECT_EQ(lotes(), 0);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM")).toInt(), 0);
        EXPECT_EQ(d.btnImportar->text(), QStringLiteral("&Importar"));
        EXPECT_FALSE(d.edtNotaRetorno->isReadOnly());
        // Asked while the detail window is still open, so the rollback must have ended the
        // transaction by itself, not through the closing of the window.
        EXPECT_FALSE(db.engine().inTransaction());
    });
}

TEST_F(ExpedicaoArmazem, ImportWithoutReturnNoteOrLayoutIsRefused) {
    // Only the layout is missing here; the load still has its return note, so the refusal names
    // the layout.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ARMAZEM_EXPORTACAO SET ID_LAYOUT_INTEGRACAO_RET_FAT = NULL WHERE ID_ARMAZEM_EXPORTACAO = 901"));
    abreDetalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        dialogs.expect(QStringLiteral("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! "));
        click(d, QStringLiteral("btnImportar"));
        EXPECT_FALSE(importado());
    });
    // The layout is still missing, yet the message expected now is the one about the return note:
    // that check comes before the layout check.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_ROMANEIO = 5140"));
    // The first billing window is freed and its pointer cleared before abreDetalhe opens billing
    // again, so no stale address stays behind.
    janela->free();
    janela = nullptr;
    abreDetalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        dialogs.expect(QStringLiteral("É necessário informar a Nota de Retorno! "));
        click(d, QStringLiteral("btnImportar"));
        EXPECT_FALSE(importado());
    });
}

// Load 5142's lot-export order and the remittance NF-e 4711 that formed its lot.
class RemessaFormacaoLote : public FaturamentoTest {
protected:
    // Declaring the constructor below removes the implicit default one, which GoogleTest needs to
    // create the fixture for the plain TEST_F cases.
    RemessaFormacaoLote() = default;
    // Takes over a session opened elsewhere, so that a derived fixture can run the windows on a
    // database it shares with a second session.
    explicit RemessaFormacaoLote(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : FaturamentoTest(std::move(sessao)) {}
    void SetUp() override {
        FaturamentoTest::SetUp();
        carregaDemo(db, {"11_notas_entrada.sql", "12_notas_fiscais.sql", "14_romaneio.sql", "78_retorno_armazem.sql",
                         "81_remessa_formacao_lote.sql"});
    }
    // Writes each row as item:material=quantity/RE@note, in item order and separated by spaces,
    // for example 81421:78010=40/261234567890@978101. With no rows the result is an empty string.
    QString exportado() {
        QStringList r;
        db::Query q(QStringLiteral("Data_Base"));
        q.open(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO || ':' || CODIGO_MATERIAL || '=' || QUANTIDADE_EXPORTADA || '/' || "
                              "       NUMERO_RE || '@' || SEQUENCIAL_NOTA_SAIDA L FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO "
                              " ORDER BY SEQUENCIAL_ITEM_PEDIDO"));
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName("L").asString();
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(RemessaFormacaoLote, TheLotDialogLinksTheItemsToTheRemittanceInOneTransaction) {
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    marca(5142);
    runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio& d) {
        showActive(d);
        ASSERT_TRUE(d.tsRemessaFormacaoLote->tabVisible());
        EXPECT_EQ(d.PageControl1->activePage(), d.tsRemessaFormacaoLote);
        // Registered inside the detail window's handler, because the lot dialog opens from a
        // button of that window, on the click further down.
        runner.expectForm<TF_FaturamentoRemessaFormacaoLote>([&](TF_FaturamentoRemessaFormacaoLote& l) {
            showActive(l);
            // The load's only lot-export order comes filled in.
            EXPECT_EQ(l.edtPedido->text(), QStringLiteral("8142"));
            EXPECT_EQ(l.lblCliente->text(), QStringLiteral("Carnes Nobres"));
            EXPECT_FALSE(l.edtNumeroRE->isEnabled());
            // setText does not move the focus, so the enter and exit handlers are called by hand.
            // The exit handler looks up the typed number: it fills the items and recipient,
            // enables the RE field and replaces 4711 with the note's key, 978101, which later ends
            // up in SEQUENCIAL_NOTA_SAIDA.
            l.edtNFeLoteEnter();
            l.edtNFeLote->setText(QStringLiteral("4711"));
            l.edtNFeLoteExit();
            ASSERT_EQ(l.Q_Itens.recordCount(), 2);
            EXPECT_EQ(l.edtNFeLote->text(), QStringLiteral("978101"));
            EXPECT_EQ(l.lblDestinatario->text(), QStringLiteral("Porto Seco Corumbá Armazéns Gerais Ltda"));
            EXPECT_TRUE(l.edtNumeroRE->isEnabled());
            // More than the lot holds is refused and the row keeps what it had.
            l.Q_Itens.first();
            l.Q_Itens.edit();
            l.Q_Itens.fieldByName("QTDE_EXPORTADA").setValue(61);
            // The RE is filled in as well, so that the quantity is the only thing left to refuse.
            l.Q_Itens.fieldByName("NUMERO_RE").setValue(QStringLiteral("261234567890"));
            dialogs.expect(QStringLiteral("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! "));
            EXPECT_ANY_THROW(l.Q_Itens.post());
            EXPECT_EQ(l.Q_Itens.fieldByName("QTDE_EXPORTADA").asString(), QStringLiteral("40"));
            // Typed once for the whole remittance: exportado() below shows the same RE on both
            // rows.
            l.edtNumeroRE->setText(QStringLiteral("261234567890"));
            l.edtNumeroREExit();
            EXPECT_TRUE(salvaArtefato(l, QStringLiteral("TF_FaturamentoRemessaFormacaoLote.png")));
            click(l, QStringLiteral("btnOk"));
        });
        click(d, QStringLiteral("btnIncluiRemessaLote"));
        EXPECT_EQ(d.Q_ItemPedidoExportacao.recordCount(), 2);
        EXPECT_EQ(d.Q_ItemPedidoExportacao.fieldByName("QUANTIDADE_ENVIADA").asString(), QStringLiteral("60"));
        EXPECT_TRUE(salvaArtefato(d, QStringLiteral("TF_Faturamento_Detalhe_Romaneio_RemessaFormacaoLote.png")));
        EXPECT_EQ(exportado(), QStringLiteral("81421:78010=40/261234567890@978101 81422:78020=30/261234567890@978101"));
        // The question comes from the delete button; answering Yes leaves one of the two rows.
        dialogs.expect(QStringLiteral("Deseja excluir o registro?"), ui::mrYes);
        click(d, QStringLiteral("btnExcluiRemessaLote"));
        EXPECT_EQ(d.Q_ItemPedidoExportacao.recordCount(), 1);
        if (d.MainTable->modified() || d.MainTable->updatesPending())
            dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
        click(d, QStringLiteral("B_Sair"));
    });
    click(f, QStringLiteral("b_fechamento"));
}

// A second clerk, on a session of his own, works on load 5142's lot rows.
class RemessaFormacaoLoteDuasEstacoes : private ArquivoCompartilhado, public RemessaFormacaoLote {
protected:
    // ArquivoCompartilhado is listed first among the bases, so arquivo exists by the time it opens
    // the session handed to RemessaFormacaoLote. The member outro comes after both bases and is
    // destroyed before them. Changing the order of the bases would use arquivo before it is built.
    RemessaFormacaoLoteDuasEstacoes() : RemessaFormacaoLote(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

// Clerk A has the lot rows of load 5142 on screen and is asked to confirm
// deleting 81421's 40; meanwhile clerk B changes that row to 35 or deletes it.
// A's deletion is refused and B's row stays as B left it.
TEST_F(RemessaFormacaoLoteDuasEstacoes, DeletingALotRowTheOtherClerkChangedIsRefused) {
    struct Caso {
        const char* nome;
        const char* outraSessao;
        // A reference, so the text it is bound to must live as long as the table of cases.
        const QString& erro;
        const char* final;
    };
    const Caso casos[] = {
        {"quantidade alterada", "UPDATE ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO SET QUANTIDADE_EXPORTADA = 35 WHERE ID_ITEM_PEDIDO_EXPORTACAO = 914201",
         db::UpdateSQL::kRegistroAlterado, "81421:78010=35/261234567890@978101 81422:78020=30/261234567890@978101"},
        {"excluída", "DELETE FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE ID_ITEM_PEDIDO_EXPORTACAO = 914201",
         db::UpdateSQL::kRegistroExcluido, "81422:78020=30/261234567890@978101"},
    };
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each round starts from the same two rows. The ids are fixed because the other session's
        // SQL and the locate below both name 914201.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
                               "CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) "
                               "VALUES (914201, 81421, 78010, 40, '261234567890', 978101)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
                               "CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) "
                               "VALUES (914202, 81422, 78020, 30, '261234567890', 978101)"));
        marca(5142);
        // Declared outside the handlers, so the text read from the error window can still be
        // checked after both windows have closed.
        QString erro;
        runner.expectForm<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio& d) {
            showActive(d);
            ASSERT_EQ(d.Q_ItemPedidoExportacao.recordCount(), 2);
            ASSERT_TRUE(d.Q_ItemPedidoExportacao.locate(QStringLiteral("ID_ITEM_PEDIDO_EXPORTACAO"), 914201));
            // The other session's statement runs while the confirmation is on screen: after clerk
            // A's window has read the row and before its deletion is sent. Run earlier, the change
            // would already be in the rows A loaded, and there would be no conflict.
            dialogs.expect(QStringLiteral("Deseja excluir o registro?"), ui::mrYes).meanwhile([this, &c] {
                db::Params p;
                outro->execute(QString::fromUtf8(c.outraSessao), p);
            });
            runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
                erro = e.Memo1->toPlainText();
                e.close();
            });
            click(d, QStringLiteral("btnExcluiRemessaLote"));
            // Verified before the closing question may be queued, and the runner again at the end
            // of the round, so an expectation left unmet is reported under its own case.
            dialogs.verify();
            if (d.MainTable->modified() || d.MainTable->updatesPending())
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(f, QStringLiteral("b_fechamento"));
        runner.verify();
        EXPECT_TRUE(erro.contains(c.erro)) << erro.toStdString();
        // In the first case 81421 stays with B's 35, neither deleted nor put back to 40. In the
        // second only 81422 is left.
        EXPECT_EQ(exportado(), QString::fromUtf8(c.final));
    }
}

TEST_F(RemessaFormacaoLote, OkRequiresTheREAndAFailureWritesNothing) {
    auto* l = new TF_FaturamentoRemessaFormacaoLote(nullptr);
    // The dialog is created here without an owner, so the guard frees it on every way out,
    // including the early return of a failed ASSERT.
    const auto libera = qScopeGuard([l] { l->free(); });
    // Set before the window is shown, since here no detail window tells the dialog which load it
    // works on.
    l->FSequencialRomaneio = 5142;
    showActive(*l);
    l->edtNFeLote->setText(QStringLiteral("4711"));
    l->edtNFeLoteExit();
    // First attempt: the note is in place but the RE is not, so OK is refused with this message.
    dialogs.expect(QStringLiteral("É obrigatório informar o Número RE."));
    click(*l, QStringLiteral("btnOk"));
    l->edtNumeroRE->setText(QStringLiteral("261234567890"));
    l->edtNumeroREExit();
    // The second row's write fails: the first one goes back too.
    char* erro = nullptr;
    // Sent straight to the SQLite handle, as the trigger is in SQLite's own syntax; the quotes
    // make the dotted name a single table name. It fires for 81422 only, so 81421 has already been
    // written. RAISE(ABORT) undoes just the failing statement and leaves the transaction open, so
    // the first row disappears only if the dialog rolls back.
    ASSERT_EQ(sqlite3_exec(db.engine().handle(),
                           "CREATE TRIGGER FALHA_LOTE BEFORE INSERT ON \"ZELTA_VEN.ITEM_PEDIDO_EXPORTACAO\" "
                           "WHEN NEW.SEQUENCIAL_ITEM_PEDIDO = 81422 BEGIN SELECT RAISE(ABORT, 'ORA-00054: resource busy "
                           "and acquire with NOWAIT specified or timeout expired'); END",
                           nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    // A second clerk holding the row: the clerk reads it in Portuguese, not the server's raw text.
    dialogs.expect(QStringLiteral("Falha ao inserir a Remessa Formação Lote. Erro: Atenção! O registro está em uso por outro "
                                  "usuário. Aguarde um instante e tente novamente."));
    click(*l, QStringLiteral("btnOk"));
    EXPECT_EQ(exportado(), QString());
    // The dialog stays open after the failure, with the clerk's entries still at hand for another
    // try.
    EXPECT_TRUE(l->isVisible());
}

// The reader and the staging, without the window.
class RetornoSemJanela : public ExpedicaoArmazem {};

TEST_F(RetornoSemJanela, ALayoutWithoutQuantityStagesOneAndCodesLoseTheirLeadingZeros) {
    // Without this field the layout has five left, and the quantity column of the file is no
    // longer read.
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.LAYOUT_IMP_CAMPO WHERE NOME = 'QUANTIDADE'"));
    const QList<CampoLayoutRetorno> layout = LayoutRetornoArmazenagem(5140);
    ASSERT_EQ(layout.size(), 5);
    // The quantities 7 and x prove that the column is ignored: both lines are staged with 1, and x
    // would not convert to a number. The order 0000008140 becomes 8140, and the padded product
    // 0000020031 becomes 20031.
    ValidaArquivoRetornoArmazenagem(5140, layout, linha("0000008140", "000020031", "7", "18.450", "B1") +
                                                      linha("8140", "20045", "x", "12.605", "B2"));
    db::Query q(QStringLiteral("Data_Base"));
    q.open(QStringLiteral("SELECT SEQUENCIAL_PEDIDO || ':' || CODIGO_PRODUTO || ':' || QUANTIDADE || ':' || PESO L "
                          "  FROM ZELTA_VEN.TEMP_REMESSA_ARMAZENAGEM ORDER BY CODIGO_BARRAS"));
    QStringList staged;
    for (q.first(); !q.eof(); q.next()) staged << q.fieldByName("L").asString();
    // The weight 18.450 reads back as 18,45, because the number keeps no trailing zero. The
    // parentheses around QStringList are needed: the preprocessor would otherwise split the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ(staged, (QStringList{QStringLiteral("8140:20031:1:18,45"), QStringLiteral("8140:20045:1:12,605")}));
}

} // namespace
} // namespace zelta::test
