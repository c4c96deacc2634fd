/*
 * Prints certificates and guides through ImprimeCertificadoCompleto, one MembroCompleto at a time,
 * and checks the pages against golden texts, single cells and a letter map of the item area. The
 * base fixture fills the database with orders, products, invoices and lots; relatorio() then opens
 * the report rows on the window, and imprime() opens the job and runs the member. The order number
 * in the rows ties the two sides together, because it decides whether the goods are edible and
 * which lots get marked. The window and its RDprint1 are shared by all the cases of a test, so a
 * job is discarded before the next one is opened.
 */
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"
#include "platform/ui/DataControls.h"
#include "tests/layouts/LayoutFixture.h"

#include "platform/print/PageRenderer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::test {
namespace {

using namespace layouts;

// One row of the report the certificate window hands to the layouts.
struct Linha {
    // Picks the kind of goods: relatorio() gives order 1 product 10, which is edible, and every
    // other order product 11, which is not. Order 3 is the one that must be refused.
    int pedido = 1;
    QString consignatario = QStringLiteral("MERCADO CENTRAL LTDA");
    QString destino = QStringLiteral("CAMPINAS - SP");
    QString observacao;
};

// Plant 41 (SIF 2601). Order 1 carries an edible product (lots 1 and 2 of
// its own plant, lot 3 of another); order 2 a product that is not edible;
// order 3 has no invoice.
class CertificadoCompleto : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // Parents are inserted before the rows that refer to them. Only order 1 has lots, reached
        // through order item 101: lots 1 and 2 carry the plant's own SIF 2601, lot 3 carries 4410.
        // Product 11 has a NULL in COMESTIVEL, which must count as not edible.
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, SIF, MUNICIPIO) "
                 "VALUES (41, 'FRIGORIFICO GLACEN S/A', 'MT', 'FRIG', 2601, 'BARRA DO GARCAS')",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL) VALUES (10, '10', 'CORTE', 1)",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, COMESTIVEL) VALUES (11, '11', 'SEBO', NULL)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (1, 41)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (2, 41)",
                 "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (3, 41)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (1, 41, 1)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) VALUES (2, 41, 2)",
                 "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (1, 1, 10)",
                 "INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (2, 2, 11)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (101, 1, 10)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1011, 101)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1012, 101)",
                 "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1013, 101)",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (1, 1011, '2601')",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (2, 1012, '2601')",
                 "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, CODIGO_SIF) VALUES (3, 1013, '4410')",
             })
            db.exec(QString::fromUtf8(sql));
        f = std::make_unique<TF_CertificadoInspecao>();
        f->combo_empresas->setCurrentIndex(f->combo_empresas->findData(41));
        // Item 1 stands for a certificate here; the guide tests switch to item 0, and the lots are
        // then marked G instead of C.
        f->ZozazoRadioGroup1->setItemIndex(1);
        // This is the number the marked lots must show afterwards.
        f->NumeroDocumento = 5120;
        f->QuantidadeDiversos = 2;
        f->edVias->setValue(3);
        f->edSerie->setText(QStringLiteral("A"));
        f->ZozazoDateTimeEdit3->setTime(QTime(18, 40));
        // The typed date is the 9th while the report rows carry the 8th, so a printed day tells
        // which of the two the layout used.
        f->edit_data_emissao->setDate(QDate(2026, 12, 9));
        f->RDprint1.TamanhoQteLinhas = 51;
        f->RDprint1.TamanhoQteColunas = 156;
    }
    void TearDown() override {
        f.reset();
        LayoutTest::TearDown();
    }

    // The report rows, in print order.
    void relatorio(const std::vector<Linha>& linhas) {
        QStringList partes;
        int i = 0;
        for (const Linha& l : linhas) {
            // The description holds i in two digits because the query sorts by that text. Weight
            // and quantity follow from i as well: row 2 weighs 2,250.500 and counts 20, so a page
            // total shows which rows went into it.
            ++i;
            partes << QStringLiteral(
                          "SELECT %1 SEQUENCIAL_PEDIDO, %2 SEQUENCIAL_PRODUTO, 'CORTE BOVINO %3' DESCRICAO, %4 PESO, %5 QUANTIDADE, "
                          "'CX' NATUREZA_VOLUME, '%6' CONSIGNATARIO, '%7' DESTINO, 'FRIGORIFICO GLACEN S/A' REMETENTE, "
                          "'GLACEN TRANSPORTES' EMBARCADOR, '%8' OBSERVACAO_CERTIFICADO, '4471 a 4473' NOTAS, "
                          "'BARRA DO GARCAS - MT' PONTO_EMBARQUE, 'GLACEN' MARCA, '' ESTABELECIMENTO_ORIGEM, '2601' SIF, "
                          "'LAC-778' NUMERO_LACRE, 'QBX1A23/QBX9Z87' PLACAS, 'QBX1A23' PLACA_VEICULO, "
                          "TO_DATE('2026-12-08', 'YYYY-MM-DD') DATA_EMISSAO, %9 CODIGO_EMPRESA FROM DUAL")
                          .arg(l.pedido)
                          .arg(l.pedido == 1 ? 10 : 11)
                          .arg(i, 2, 10, QChar(u'0'))
                          .arg(1000.0 * i + 250.5, 0, 'f', 3)
                          .arg(10 * i)
                          .arg(l.consignatario, l.destino, l.observacao)
                          .arg(empresaRelatorio);
        }
        f->Q_Relatorio.close();
        f->Q_Relatorio.open(partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 3"), {});
        // The first row supplies the consignee and destination, so the list must hold at least one
        // row.
        f->iniciaImpressao(linhas.front().consignatario, linhas.front().destino);
    }
    // Gives n equal rows; relatorio() tells them apart later by their position.
    static std::vector<Linha> itens(int n, int pedido = 1, const QString& obs = {}) {
        std::vector<Linha> v(size_t(n), Linha{});
        for (Linha& l : v) {
            l.pedido = pedido;
            l.observacao = obs;
        }
        return v;
    }
    // Prints with the member on an open job and answers the pages.
    const print::Document& imprime(const MembroCompleto& m) {
        // The job is left open and the document belongs to RDprint1. A test therefore reads its
        // pages first and calls Descartar only afterwards, before it prints again.
        f->RDprint1.Abrir();
        ImprimeCertificadoCompleto(*f, m);
        return f->RDprint1.documento();
    }
    void confere(const print::Document& doc, const QString& nome) {
        const QString obtido = paginas(doc);
        const QString esperado = golden(nome);
        // On a difference the printed text is also saved under /tmp, where it can be compared with
        // the golden file. If that file cannot be opened the test goes on, and the comparison
        // below still reports the difference.
        if (obtido != esperado) {
            QFile saida(QStringLiteral("/tmp/obtido_") + nome);
            if (saida.open(QIODevice::WriteOnly))
                saida.write(obtido.toUtf8());
        }
        EXPECT_EQ(obtido, esperado) << nome.toStdString();
    }
    // Gives the lots in id order as id, kind and number, with "-" and 0 for the NULLs: an unmarked
    // lot 3 reads "3|-|0".
    QString marcas() {
        return render(db.rows(QStringLiteral("SELECT ID_LOTE_ENTRADA, NVL(TIPO_DOCUMENTO, '-'), NVL(NUMERO_DOCUMENTO, 0) "
                                             "  FROM ZELTA_PCP.LOTE_ENTRADA ORDER BY ID_LOTE_ENTRADA")));
    }
    // Rows of the item area (16 to 33 in Glacen's edible set) struck out, and those of the observation.
    static std::pair<int, int> xEObservacao(const print::Document& doc, int pagina) {
        int x = 0, obs = 0;
        for (int l = 16; l <= 33; ++l) {
            const QString t = linha(doc, pagina, l).mid(7);
            // Only a row of exactly 120 x's counts as struck out. Any other filled row that does
            // not begin with the items' description counts as observation, so an observation in
            // these tests must not begin with CORTE BOVINO.
            if (t == QString(120, u'x'))
                ++x;
            else if (!t.isEmpty() && !t.startsWith(QStringLiteral("CORTE BOVINO")))
                ++obs;
        }
        return {x, obs};
    }

    // The cell from a column (from 1) of a page (from 1).
    static QString celula(const print::Document& doc, int pagina, int l, int coluna, int largura) {
        return linha(doc, pagina, l).mid(coluna - 1, largura);
    }
    // Each item-area row as a letter: I item, X x-fill, O observation, blank.
    static QString area(const print::Document& doc, int pagina, int F, int P, int coluna) {
        QString s;
        for (int l = F; l < F + P; ++l) {
            const QString t = linha(doc, pagina, l).mid(coluna - 1);
            // Three x's are enough to tell the fill, because its length differs between members
            // (120 or 131). Three items on an area of 16 rows read "III" followed by 13 X's.
            s += t.isEmpty() ? u' ' : t.startsWith(u"xxx") ? u'X' : t.startsWith(u"CORTE BOVINO") ? u'I' : u'O';
        }
        return s;
    }
    // Replaces the answer of the window's query with one row holding this value. The date line of
    // MembroCertificadoBravia depends on it: 0 prints today, 1 the typed date.
    void dadosCertificado(int valor) {
        f->Q_Verifica_Imprime_Dados.close();
        f->Q_Verifica_Imprime_Dados.open(QStringLiteral("SELECT %1 IMPRIME_DADOS_CERTIFICADO FROM DUAL").arg(valor), {});
    }

    std::unique_ptr<TF_CertificadoInspecao> f;
    // Goes into CODIGO_EMPRESA of the report rows only. The company combo stays on 41, so a test
    // can tell which of the two a layout follows. Set it before calling relatorio().
    int empresaRelatorio = 41;
};

TEST_F(CertificadoCompleto, GoldenPagesOfTheGlacenFamily) {
    const QString obs = QStringLiteral("PRODUTO MANTIDO SOB REFRIGERACAO");
    struct Caso {
        const MembroCompleto& membro;
        int pedido;
        const char* golden;
    } casos[] = {
        {MembroCertificadoGlacen(), 1, "glacen_comestivel.txt"},
        {MembroCertificadoGlacen(), 2, "glacen_nao_comestivel.txt"},
        {MembroCertificadoGlacenSorrada(), 1, "glacen_sorrada.txt"},
        {MembroCertificadoGlacenPelorra(), 2, "glacen_pelorra.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        relatorio(itens(3, c.pedido, obs));
        confere(imprime(c.membro), QString::fromLatin1(c.golden));
        // imprime() leaves the job open, so it is dropped here before the next turn opens another.
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, EdibleGoodsChooseTheFirstRowAndThePageLength) {
    // The item area runs from primeira to ultimaLinhaItens: 16 to 33 gives 18 rows for edible
    // goods, 19 to 32 only 14 for the others. The invoice numbers stand two rows below the area,
    // except in the Sorrada certificate, where row 29 follows 28 directly.
    struct Caso {
        const MembroCompleto& membro;
        int pedido, primeira, ultimaLinhaItens, linhaRodape;
    } casos[] = {
        {MembroCertificadoGlacen(), 1, 16, 33, 35},
        {MembroCertificadoGlacen(), 2, 19, 32, 34},
        {MembroCertificadoGlacenPelorra(), 2, 16, 33, 35},
        {MembroCertificadoGlacenSorrada(), 2, 17, 28, 29},
        {MembroGuiaGlacen(), 1, 17, 34, 36},
        {MembroGuiaGlacen(), 2, 17, 33, 35},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        relatorio(itens(1, c.pedido));
        const print::Document& doc = imprime(c.membro);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_TRUE(linha(doc, 1, c.primeira).mid(7).startsWith(QStringLiteral("CORTE BOVINO 01")));
        // One item leaves the rest of the area struck out, from the row right below it to the last
        // item row. The row after that must not begin with an x, which pins the end of the area.
        EXPECT_EQ(linha(doc, 1, c.primeira + 1).mid(7, 3), QStringLiteral("xxx"));
        EXPECT_EQ(linha(doc, 1, c.ultimaLinhaItens).mid(7), QString(120, u'x'));
        EXPECT_FALSE(linha(doc, 1, c.ultimaLinhaItens + 1).mid(7).startsWith(QStringLiteral("x")));
        EXPECT_TRUE(linha(doc, 1, c.linhaRodape).contains(QStringLiteral("4471 a 4473")));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, TheObservationBandGrowsOneLinePer120Characters) {
    // Glacen, edible: F 16, P 18; three items on rows 16 to 18.
    struct Caso {
        // The struck rows are what is left of the area: 18 - 3 items - observation lines. With 121
        // characters the observation needs two lines, which leaves 13; with 960 it needs eight,
        // which leaves 7.
        int comprimento, linhasX, linhasObs, paginas;
    } casos[] = {
        {0, 15, 0, 1}, {1, 14, 1, 1}, {120, 14, 1, 1}, {121, 13, 2, 1}, {960, 7, 8, 1},
        // Longer than the band: its first 960 characters on the band, the rest on a further sheet.
        {961, 7, 8, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comprimento);
        // A running alphabet instead of one repeated letter, so that a lost or doubled character
        // at a line or page break changes what the further sheet shows.
        QString texto;
        for (int i = 0; i < c.comprimento; ++i)
            texto += QChar(u'A' + i % 26);
        f->Memo1->setPlainText(texto);
        relatorio(itens(3));
        const print::Document& doc = imprime(MembroCertificadoGlacen());
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(xEObservacao(doc, 1), std::make_pair(c.linhasX, c.linhasObs));
        if (c.linhasObs > 0) { // the band ends on the last item row of the page
            EXPECT_FALSE(linha(doc, 1, 33).trimmed().isEmpty());
        }
        if (c.paginas == 2) {
            // The 961st character is the 961 % 26th letter of the cycle.
            EXPECT_EQ(linha(doc, 2, 33).mid(7), QStringLiteral("Y"));
            // The further sheet carries no item, so its footer must total zero and not repeat the
            // weight of the first page.
            EXPECT_TRUE(linha(doc, 2, 35).contains(QStringLiteral("0,000")));
        }
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, ItemsAroundTheFirstPagesBand) {
    // 130 characters: two lines, so the first page carries P - B = 16 items.
    const QString obs = QString(130, u'O');
    // 15 items and two observation lines leave one of the 18 rows to strike out, 16 fill the page
    // exactly, and the seventeenth item opens a second page.
    struct Caso {
        int itens, paginas;
        const char* golden;
    } casos[] = {{15, 1, "glacen_15_itens.txt"}, {16, 1, "glacen_16_itens.txt"}, {17, 2, "glacen_17_itens.txt"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        // Here the observation travels in the report rows; the test above types it into Memo1.
        // Both ways lead to the same band.
        relatorio(itens(c.itens, 1, obs));
        const print::Document& doc = imprime(MembroCertificadoGlacen());
        EXPECT_EQ(doc.pageCount(), c.paginas);
        confere(doc, QString::fromLatin1(c.golden));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, GuidePages) {
    struct Caso {
        int itens, pedido;
        QString obs;
        const char* golden;
    } casos[] = {
        {1, 1, {}, "guia_glacen_1_item.txt"},
        {3, 2, QString(130, u'G'), "guia_glacen_obs_130.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        f->ZozazoRadioGroup1->setItemIndex(0);
        // Set on every turn, even to an empty text, so that no case inherits the memo of the one
        // before.
        f->Memo1->setPlainText(c.obs);
        relatorio(itens(c.itens, c.pedido));
        confere(imprime(MembroGuiaGlacen()), QString::fromLatin1(c.golden));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, GuideWithObservationOfThreeItemsStrikesOutTheRowsBetween) {
    f->ZozazoRadioGroup1->setItemIndex(0);
    f->Memo1->setPlainText(QString(130, u'G'));
    // Inedible goods give the guide rows 17 to 33. The 130 characters need two lines (120 + 10)
    // and take the last two rows, 32 and 33, so rows 20 to 31 remain between the items and the
    // observation.
    relatorio(itens(3, 2));
    const print::Document& doc = imprime(MembroGuiaGlacen());
    for (int l = 17; l <= 19; ++l)
        EXPECT_TRUE(linha(doc, 1, l).mid(7).startsWith(QStringLiteral("CORTE BOVINO"))) << l;
    for (int l = 20; l <= 31; ++l)
        EXPECT_EQ(linha(doc, 1, l).mid(7), QString(120, u'x')) << l;
    EXPECT_EQ(linha(doc, 1, 32).mid(7), QString(120, u'G'));
    EXPECT_EQ(linha(doc, 1, 33).mid(7), QString(10, u'G'));
}

TEST_F(CertificadoCompleto, NoProductForTheOrderPrintsNothingAndMarksNothing) {
    relatorio(itens(2, 3));
    // The expectation has to stand before the print, because the message is raised during it.
    dialogs.expect(QStringLiteral("Não há produtos para imprimir!")).type(ui::mtError);
    f->RDprint1.Abrir();
    EXPECT_THROW(ImprimeCertificadoCompleto(*f, MembroCertificadoGlacen()), Abort);
    // The job was opened before the refusal, so its first page exists, but no line on it may have
    // been used.
    EXPECT_EQ(f->RDprint1.documento().page(0).grid().lastUsedLine(), 0);
    EXPECT_EQ(marcas(), QStringLiteral("1|-|0;2|-|0;3|-|0"));
}

TEST_F(CertificadoCompleto, LotsOfTheOwnPlantAreMarkedByKind) {
    struct Caso {
        // Kinds 1 and 2 both mark C and kind 0 marks G, each with the window's document number.
        // Lot 3 belongs to the same order but carries another plant's SIF, so it stays unmarked in
        // every case.
        const MembroCompleto& membro;
        int tipo;
        const char* esperado;
    } casos[] = {
        {MembroCertificadoGlacen(), 1, "1|C|5120;2|C|5120;3|-|0"},
        {MembroCertificadoGlacenPelorra(), 2, "1|C|5120;2|C|5120;3|-|0"},
        {MembroGuiaGlacen(), 0, "1|G|5120;2|G|5120;3|-|0"},
    };
    for (const Caso& c : casos) {
        // The marks are cleared on each turn; otherwise those of the first case would satisfy the
        // second even if its print marked nothing.
        db.exec(QStringLiteral("UPDATE ZELTA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
        f->ZozazoRadioGroup1->setItemIndex(c.tipo);
        relatorio(itens(2));
        imprime(c.membro);
        EXPECT_EQ(marcas(), QString::fromLatin1(c.esperado));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, APrintThatFailsHalfWayLeavesNoLotMarked) {
    relatorio(itens(2));
    // A report without the plate column fails at the first footer.
    f->Q_Relatorio.close();
    // The rows belong to order 1, the one with lots, and carry product 10, so the edible test
    // passes and the print gets under way before the missing column stops it.
    f->Q_Relatorio.open(QStringLiteral("SELECT 1 SEQUENCIAL_PEDIDO, 10 SEQUENCIAL_PRODUTO, 'CORTE' DESCRICAO, 1 PESO, 1 QUANTIDADE, "
                                       "'CX' NATUREZA_VOLUME, 'A' CONSIGNATARIO, 'B' DESTINO, 'R' REMETENTE, 'E' EMBARCADOR, "
                                       "'' OBSERVACAO_CERTIFICADO, '1' NOTAS, 'P' PONTO_EMBARQUE, 'M' MARCA, "
                                       "'' ESTABELECIMENTO_ORIGEM, '2601' SIF, 'L' NUMERO_LACRE FROM DUAL"),
                        {});
    f->RDprint1.Abrir();
    EXPECT_ANY_THROW(ImprimeCertificadoCompleto(*f, MembroCertificadoGlacenSorrada()));
    // A complete print of order 1 would have marked lots 1 and 2. An untouched table shows that no
    // mark outlives a print that throws.
    EXPECT_EQ(marcas(), QStringLiteral("1|-|0;2|-|0;3|-|0"));
}

TEST_F(CertificadoCompleto, FooterCellsFollowTheEditsAndTheDiversosRule) {
    std::vector<Linha> linhas = itens(2);
    // The two rows now differ in consignee and destination, which is what brings the DIVERSOS rule
    // into play.
    linhas[1].consignatario = QStringLiteral("ACOUGUE BOM PRECO");
    linhas[1].destino = QStringLiteral("SANTOS - SP");
    struct Caso {
        // With a count of 2 both cells print DIVERSOS. With a count of 1 they come from different
        // rows: the consignee from the first, the destination from the second. A typed consignee
        // replaces only its own cell.
        int quantidadeDiversos;
        QString consignatarioDigitado;
        const char *consignatario, *destino;
    } casos[] = {
        {2, {}, "DIVERSOS", "DIVERSOS"},
        {1, {}, "MERCADO CENTRAL LTDA", "SANTOS - SP"},
        // Blanks typed: the header value falls back to the report, the cell prints the blanks.
        {2, QStringLiteral("   "), "", "DIVERSOS"},
        {2, QStringLiteral("CASA DE CARNES"), "CASA DE CARNES", "DIVERSOS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consignatario);
        f->QuantidadeDiversos = c.quantidadeDiversos;
        f->edit_consignatario->setText(c.consignatarioDigitado);
        relatorio(linhas);
        const print::Document& doc = imprime(MembroCertificadoGlacen());
        EXPECT_EQ(linha(doc, 1, 39).mid(105).trimmed(), QString::fromLatin1(c.consignatario));
        EXPECT_EQ(linha(doc, 1, 43).mid(105).trimmed(), QString::fromLatin1(c.destino));
        f->RDprint1.Descartar();
    }
}

TEST_F(CertificadoCompleto, FooterSwitches) {
    relatorio(itens(1));
    // Each of these values switches something off: degrees of "0" drop the GRAUS text on row 35,
    // no copies leave row 47 blank, and a seal time of midnight leaves the left part of row 45
    // blank. The typed SIF does the opposite and replaces the row's 2601.
    f->edGrau1->setText(QStringLiteral("0"));
    f->edVias->setValue(0);
    f->ZozazoDateTimeEdit3->setTime(QTime(0, 0));
    f->edit_data_emissao->clearDate();
    f->EdtSIF->setText(QStringLiteral("9999"));
    const print::Document& doc = imprime(MembroCertificadoGlacen());
    EXPECT_FALSE(linha(doc, 1, 35).contains(QStringLiteral("GRAUS")));
    EXPECT_TRUE(linha(doc, 1, 47).trimmed().isEmpty());
    EXPECT_TRUE(linha(doc, 1, 45).left(60).trimmed().isEmpty());
    EXPECT_TRUE(linha(doc, 1, 41).contains(QStringLiteral("SIF - 9999")));
    // No date typed: Glacen takes the invoices' issue date.
    EXPECT_TRUE(linha(doc, 1, 50).contains(QStringLiteral("08")));
    EXPECT_TRUE(linha(doc, 1, 50).contains(QStringLiteral("Dezembro")));
    f->RDprint1.Descartar();

    // The transfer split prints its edits, empty ones included.
    f->CheckBox2->setChecked(true);
    f->edtMarca->setText(QStringLiteral("MARCA TRANSF"));
    f->edGrau1->setText(QString());
    // The report is not opened again, so this second print runs over the same rows as the first.
    const print::Document& doc2 = imprime(MembroCertificadoGlacen());
    EXPECT_TRUE(linha(doc2, 1, 39).contains(QStringLiteral("MARCA TRANSF")));
    // The place of shipment was never typed, so with the split ticked its cell stays empty
    // although the rows carry one.
    EXPECT_FALSE(linha(doc2, 1, 37).contains(QStringLiteral("BARRA DO GARCAS")));
    // EdtSIF still holds 9999 from above, yet with the split ticked no SIF may be printed.
    EXPECT_FALSE(linha(doc2, 1, 41).contains(QStringLiteral("SIF")));
    // The degree text is empty here, not "0", and that does not suppress the cell: the word is
    // printed after a blank.
    EXPECT_EQ(linha(doc2, 1, 35).mid(121), QStringLiteral(" GRAUS"));
}

// The notex members print at their pages: the window sets them before it opens the job.
class CertificadoCompletoNotex : public CertificadoCompleto {
protected:
    void SetUp() override {
        // The base SetUp comes first because it sets a page of 51 by 156, which the two lines
        // below replace.
        CertificadoCompleto::SetUp();
        f->RDprint1.TamanhoQteLinhas = 57;
        f->RDprint1.TamanhoQteColunas = 155;
    }
    // Saves the first page as a picture next to the test program, for a person to look at. Nothing
    // compares the picture; only a failed save fails the test. mkpath creates the missing folders.
    static void guarda(const print::Document& doc, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta + u'/' + nome));
    }
};

// Glacen_Morendo: one geometry for both kinds (items from row 20, 16 a
// page, footer rows 38 to 53), its degrees and place columns by kind, and the
// cells that stand at column 115 on the last sheet.
TEST_F(CertificadoCompletoNotex, MorendoPrintsBothKindsOnOneGeometry) {
    f->edGrau1->setText(QStringLiteral("-18"));
    // Column 115 belongs to different cells for the two kinds. Edible goods have the destination
    // (row 46) and the seal number there. For the others it is the consignee (row 42), and the
    // seal number stays at 112.
    const struct {
        int pedido, graus, cidade;
        int linha115, coluna112Lacre;
        const char* celula115;
    } casos[] = {
        {1, 132, 64, 46, 115, "CAMPINAS - SP"},
        {2, 130, 62, 42, 112, "MERCADO CENTRAL LTDA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedido);
        relatorio(itens(3, c.pedido));
        const print::Document& doc = imprime(MembroCertificadoGlacenMorendo());
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(area(doc, 1, 20, 16, 8), QStringLiteral("III") + QString(13, u'X'));
        EXPECT_EQ(celula(doc, 1, 38, 30, 11), QStringLiteral("4471 a 4473"));
        // 1250.5 + 2250.5 + 3250.5 = 6751.5; 10 + 20 + 30 = 60.
        EXPECT_EQ(celula(doc, 1, 38, 77, 15), AlinhaDireita(QStringLiteral("6.751,500"), 15));
        EXPECT_EQ(celula(doc, 1, 38, 100, 10), AlinhaDireita(QStringLiteral("60,00"), 10));
        EXPECT_EQ(celula(doc, 1, 38, c.graus, 9), QStringLiteral("-18 GRAUS"));
        EXPECT_EQ(celula(doc, 1, c.linha115, 115, 20).trimmed(), QString::fromLatin1(c.celula115));
        EXPECT_EQ(celula(doc, 1, 48, c.coluna112Lacre, 7), QStringLiteral("LAC-778"));
        EXPECT_EQ(celula(doc, 1, 53, c.cidade, 30), AlinhaDireita(QStringLiteral("BARRA DO GARCAS - MT"), 30));
        // Day and two-digit year come from the typed issue date, the 9th, not from the rows' 8th.
        EXPECT_EQ(celula(doc, 1, 53, 101, 2), QStringLiteral("09"));
        EXPECT_EQ(celula(doc, 1, 53, 150, 3).trimmed(), QStringLiteral("26"));
        if (c.pedido == 1) guarda(doc, QStringLiteral("certificado_glacen_morendo.png"));
        f->RDprint1.Descartar();
    }
}

// Morendo's own rules: today for no issue date, "XXXXXX" for no seal time,
// the consignee cut to 36; the seal number of a non-edible page change at 115.
TEST_F(CertificadoCompletoNotex, MorendoCutsTheConsigneeAndMarksAMissingSealTime) {
    const QString longo = QStringLiteral("DISTRIBUIDORA DE CARNES SAO JORGE LTDA ME");
    f->edit_data_emissao->clearDate();
    f->ZozazoDateTimeEdit3->setTime(QTime(0, 0));
    // 17 items are one more than a page holds, so the first page ends with the page-change footer
    // and the second with the final one, and their columns can be compared.
    std::vector<Linha> linhas = itens(17, 2);
    // Every row gets the same long name, so the footer has a single consignee to print although
    // QuantidadeDiversos is 2.
    for (Linha& l : linhas) l.consignatario = longo;
    relatorio(linhas);
    const print::Document& doc = imprime(MembroCertificadoGlacenMorendo());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 48, 49, 6), QStringLiteral("XXXXXX"));
    EXPECT_EQ(celula(doc, 1, 48, 115, 7), QStringLiteral("LAC-778"));
    EXPECT_EQ(celula(doc, 2, 48, 112, 7), QStringLiteral("LAC-778"));
    // The name has 41 characters and the cut leaves it ending in "JORGE LT". The cell is read 40
    // wide, so a longer remainder would show.
    EXPECT_EQ(celula(doc, 1, 42, 112, 40).trimmed(), longo.left(36));
    EXPECT_EQ(celula(doc, 2, 42, 115, 40).trimmed(), longo.left(36));
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(celula(doc, 2, 53, 101, 2), hoje.toString(QStringLiteral("dd")));
    EXPECT_EQ(celula(doc, 2, 53, 150, 3).trimmed(), hoje.toString(QStringLiteral("yy")));
}

// Bravia: Glacen's form four columns right, items from row 18 (16 edible, 14
// not), the date line today's unless the company prints its own data.
TEST_F(CertificadoCompletoNotex, BraviaPrintsFourColumnsRightWithItsDateRule) {
    const QDate hoje = QDate::currentDate();
    // The first two cases differ only in dados, which moves the date line from today to the typed
    // 9th. Inedible goods lose two item rows and have day and year further right, at columns 105
    // and 154.
    const struct {
        int pedido, P, linhaNotas, linhaData, colunaDia, dados;
        QString dia;
        int colunaAno;
        QString ano;
    } casos[] = {
        {1, 16, 35, 49, 96, 0, hoje.toString(QStringLiteral("dd")), 146, hoje.toString(QStringLiteral("yyyy"))},
        {1, 16, 35, 49, 96, 1, QStringLiteral("09"), 146, QStringLiteral("2026")},
        {2, 14, 34, 49, 105, 0, hoje.toString(QStringLiteral("dd")), 154, hoje.toString(QStringLiteral("yyyy"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pedido << " " << c.dados);
        dadosCertificado(c.dados);
        relatorio(itens(3, c.pedido));
        const print::Document& doc = imprime(MembroCertificadoBravia());
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(area(doc, 1, 18, c.P, 12), QStringLiteral("III") + QString(c.P - 3, u'X'));
        EXPECT_EQ(celula(doc, 1, c.linhaNotas, 34, 11), QStringLiteral("4471 a 4473"));
        EXPECT_EQ(celula(doc, 1, c.linhaData, c.colunaDia, 2), c.dia);
        // The four-digit year is whole on the page, also from column 154.
        EXPECT_EQ(celula(doc, 1, c.linhaData, c.colunaAno, 4), c.ano);
        // A year that starts at column 154 ends at 157, past the 155 columns set by the fixture.
        // Text that falls off the page is listed in outside(), so the list has to be empty.
        EXPECT_TRUE(doc.page(0).grid().outside().empty());
        if (c.pedido == 1 && c.dados == 0) guarda(doc, QStringLiteral("certificado_bravia.png"));
        f->RDprint1.Descartar();
    }
}

// Bravia's inedible orders of companies 2 and 6 print a fixed shipper unless
// the transfer split is ticked; edible ones the usual shipper.
TEST_F(CertificadoCompletoNotex, BraviaPrintsAFixedShipperForCompanies2And6) {
    // The fixed shipper needs three things at once: company 2 or 6, inedible goods and no transfer
    // split. The last three cases each break one of them. The cell also moves by kind, to row 40
    // for inedible goods and 41 for edible ones.
    const struct {
        int empresa, pedido;
        bool transferencia;
        const char* embarcador;
        int linha;
    } casos[] = {
        {2, 2, false, "FRIGORIFICO GLACEN S/A", 40},
        {6, 2, false, "IND. COM. ALIM. NOVA VESPERA LTDA", 40},
        {41, 2, false, "GLACEN TRANSPORTES", 40},
        {6, 2, true, "TRANSPORTADORA PARCEIRA", 40},
        {2, 1, false, "GLACEN TRANSPORTES", 41},
    };
    // Typed for all the cases, but it may appear only where the split is ticked.
    f->edtEmbarcador->setText(QStringLiteral("TRANSPORTADORA PARCEIRA"));
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.empresa << " " << c.pedido << " " << c.transferencia);
        // Must be set before relatorio(), which writes it into the rows. The combo still shows 41,
        // so the fixed shipper has to follow the company of the rows.
        empresaRelatorio = c.empresa;
        f->CheckBox2->setChecked(c.transferencia);
        relatorio(itens(1, c.pedido));
        const print::Document& doc = imprime(MembroCertificadoBravia());
        EXPECT_EQ(celula(doc, 1, c.linha, 110, 40).trimmed(), QString::fromLatin1(c.embarcador));
        f->RDprint1.Descartar();
    }
}

// Quetzo sets its own page once the order passed the edible test: edible 16
// from row 20 with the footer from row 37, inedible 11 from row 24 from row
// 36; the fixed sender; the page-change footers of edible goods print today.
TEST_F(CertificadoCompletoNotex, QuetzoSetsItsPageAndPrintsItsFooterMap) {
    const QString obs = QString(100, u'Q');
    const QDate hoje = QDate::currentDate();
    // Both observations fit on one line, so a page holds P - 1 items: 17 edible ones split into 15
    // and 2, 12 inedible ones into 10 and 2. The observation closes both pages, and the second
    // strikes out the rows between: 2 + 13 + 1 = 16 and 2 + 8 + 1 = 11.
    const struct {
        int pedido, itens, F, P, linhaNotas, colunaDia;
        std::vector<QString> areas;
        QString diaPrimeira;
    } casos[] = {
        {1, 17, 20, 16, 37, 101,
         {QString(15, u'I') + u'O', QStringLiteral("II") + QString(13, u'X') + u'O'}, hoje.toString(QStringLiteral("dd"))},
        {2, 12, 24, 11, 36, 86, {QString(10, u'I') + u'O', QStringLiteral("II") + QString(8, u'X') + u'O'},
         QStringLiteral("09")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedido);
        relatorio(itens(c.itens, c.pedido, c.pedido == 1 ? obs : QString(60, u'Q')));
        const print::Document& doc = imprime(MembroCertificadoQuetzo());
        ASSERT_EQ(doc.pageCount(), 2);
        for (int p = 1; p <= 2; ++p)
            EXPECT_EQ(area(doc, p, c.F, c.P, 8), c.areas[size_t(p - 1)]) << "page " << p;
        EXPECT_EQ(celula(doc, 1, c.linhaNotas, 30, 11), QStringLiteral("4471 a 4473"));
        EXPECT_EQ(celula(doc, 1, 53, c.colunaDia, 2), c.diaPrimeira);
        // The final footer prints the typed issue date for both kinds; today's date appears only
        // at the page change of edible goods.
        EXPECT_EQ(celula(doc, 2, 53, c.colunaDia, 2), QStringLiteral("09"));
        EXPECT_EQ(celula(doc, 1, c.pedido == 1 ? 40 : 39, 106, 23), QStringLiteral("FRIGORIFICO QUETZO LTDA"));
        EXPECT_EQ(f->RDprint1.TamanhoQteLinhas, 57);
        EXPECT_EQ(f->RDprint1.TamanhoQteColunas, 155);
        EXPECT_EQ(f->RDprint1.FonteTamanhoPadrao, print::S20cpp);
        if (c.pedido == 1) guarda(doc, QStringLiteral("certificado_quetzo.png"));
        f->RDprint1.Descartar();
    }
}

// Quetzo's origin falls back to the row's SIF, never the typed one; a ticked
// transfer split prints the typed sender, even an empty one.
TEST_F(CertificadoCompletoNotex, QuetzoTakesTheOriginFromTheRowAndTheSenderFromTheSplit) {
    // MembroCertificadoGlacen prints this typed number as the origin. Here it has to be ignored in
    // favour of the row's 2601.
    f->EdtSIF->setText(QStringLiteral("9999"));
    relatorio(itens(1, 1));
    const print::Document& doc = imprime(MembroCertificadoQuetzo());
    EXPECT_EQ(celula(doc, 1, 43, 49, 10), QStringLiteral("SIF - 2601"));
    f->RDprint1.Descartar();
    // The transfer's sender edit was never filled, so the fixed sender gives way to a blank cell.
    f->CheckBox2->setChecked(true);
    relatorio(itens(1, 1));
    const print::Document& marcado = imprime(MembroCertificadoQuetzo());
    EXPECT_EQ(celula(marcado, 1, 40, 106, 23).trimmed(), QString());
}

// An order without products: the message, nothing printed, no lot marked and
// the page set-up as the window left it.
TEST_F(CertificadoCompletoNotex, AQuetzoRefusalLeavesThePageSetUp) {
    relatorio(itens(2, 3));
    dialogs.expect(QStringLiteral("Não há produtos para imprimir!")).type(ui::mtError);
    // 51 differs from the 57 lines this member prints on, so a page set-up made before the refusal
    // would show in the checks below.
    f->RDprint1.TamanhoQteLinhas = 51;
    f->RDprint1.Abrir();
    EXPECT_THROW(ImprimeCertificadoCompleto(*f, MembroCertificadoQuetzo()), Abort);
    EXPECT_EQ(f->RDprint1.TamanhoQteLinhas, 51);
    EXPECT_EQ(f->RDprint1.TamanhoQteColunas, 155);
    EXPECT_EQ(f->RDprint1.TamanhoQteLPP, print::Seis);
    EXPECT_EQ(marcas(), QStringLiteral("1|-|0;2|-|0;3|-|0"));
}

// The Sorrada and Pelorra guides: the Glacen guide at their own rows.
TEST_F(CertificadoCompletoNotex, SorradaAndPelorraGuidesPrintAtTheirRows) {
    // The area always starts with the single item, and an observation takes its last row: 1 + 10 +
    // 1 = 12. The plate column depends on the kind of goods in the Sorrada guide (37 or 34) but
    // not in the Pelorra one (36).
    const struct {
        const MembroCompleto& membro;
        int pedido, F, P, linhaNotas, colunaPlaca;
        const char* obs;
        QString area;
        const char* png;
    } casos[] = {
        {MembroGuiaGlacenSorrada(), 2, 17, 12, 29, 37, "", QStringLiteral("I") + QString(11, u'X'), "guia_glacen_sorrada.png"},
        {MembroGuiaGlacenSorrada(), 1, 17, 12, 29, 34, "", QStringLiteral("I") + QString(11, u'X'), nullptr},
        {MembroGuiaGlacenSorrada(), 2, 17, 12, 29, 37, "OBS", QStringLiteral("I") + QString(10, u'X') + u'O', nullptr},
        {MembroGuiaGlacenPelorra(), 1, 16, 18, 35, 36, "", QStringLiteral("I") + QString(17, u'X'), "guia_glacen_pelorra.png"},
        {MembroGuiaGlacenPelorra(), 2, 16, 18, 35, 36, "", QStringLiteral("I") + QString(17, u'X'), nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.F << " " << c.pedido << " " << c.obs);
        f->ZozazoRadioGroup1->setItemIndex(0);
        relatorio(itens(1, c.pedido, QString::fromLatin1(c.obs)));
        const print::Document& doc = imprime(c.membro);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(area(doc, 1, c.F, c.P, 8), c.area);
        EXPECT_EQ(celula(doc, 1, c.linhaNotas, 30, 11), QStringLiteral("4471 a 4473"));
        // In these cases F = 17 means the Sorrada guide. It prints the vehicle's own plate on row
        // 39, while the Pelorra guide prints the whole list of plates on row 43.
        if (c.F == 17)
            EXPECT_EQ(celula(doc, 1, 39, c.colunaPlaca, 12), QStringLiteral("ROD: QBX1A23"));
        else
            EXPECT_EQ(celula(doc, 1, 43, c.colunaPlaca, 20), QStringLiteral("ROD: QBX1A23/QBX9Z87"));
        if (c.png) guarda(doc, QString::fromLatin1(c.png));
        f->RDprint1.Descartar();
    }
}

// Brelton: its own page, 14 items from row 17 at column 1, lines of 131; the
// observation on the last rows after item 14 - c, again on the last page;
// over 1,048 characters the rest goes to a further sheet.
TEST_F(CertificadoCompletoNotex, BreltonPagesItsItemsAndObservation) {
    // 200 characters need two lines of 131, so 12 items fit before them and the thirteenth goes to
    // a second page that repeats the observation. 1,100 characters fill eight lines (1,048) after
    // five items and one struck row; the other 52 take the last row of a sheet without items.
    const struct {
        int itens, obs;
        std::vector<QString> areas;
    } casos[] = {
        {5, 0, {QString(5, u'I') + QString(9, u'X')}},
        {12, 200, {QString(12, u'I') + QStringLiteral("OO")}},
        {13, 200, {QString(12, u'I') + QStringLiteral("OO"), QStringLiteral("I") + QString(11, u'X') + QStringLiteral("OO")}},
        {14, 0, {QString(14, u'I')}},
        {15, 0, {QString(14, u'I'), QStringLiteral("I") + QString(13, u'X')}},
        {5, 1100, {QString(5, u'I') + u'X' + QString(8, u'O'), QString(13, u'X') + u'O'}},
    };
    f->ZozazoRadioGroup1->setItemIndex(0);
    // The window sets the guide's page before it opens the job; so does the layout.
    f->RDprint1.TamanhoQteLinhas = 48;
    f->RDprint1.TamanhoQteColunas = 136;
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.itens << " items, " << c.obs);
        relatorio(itens(c.itens, 1, QString(c.obs, u'B')));
        const print::Document& doc = imprime(MembroGuiaBrelton());
        ASSERT_EQ(doc.pageCount(), int(c.areas.size()));
        for (int p = 1; p <= doc.pageCount(); ++p)
            EXPECT_EQ(area(doc, p, 17, 14, 1), c.areas[size_t(p - 1)]) << "page " << p;
        // Set to 48 lines, the page takes the date line's row 49 too: the
        // place and date of issue print (they were dropped before).
        EXPECT_EQ(doc.page(0).grid().lines(), 49);
        EXPECT_FALSE(celula(doc, 1, 49, 33, 30).trimmed().isEmpty());
        // Four characters from column 123 show that the date line reaches column 126; their value
        // is not compared.
        EXPECT_EQ(celula(doc, 1, 49, 123, 4).size(), 4);
        for (int p = 0; p < doc.pageCount(); ++p) EXPECT_TRUE(doc.page(p).grid().outside().empty()) << "page " << p + 1;
        EXPECT_EQ(celula(doc, 1, 33, 18, 11), QStringLiteral("4471 a 4473"));
        if (c.itens == 5 && c.obs == 0) {
            // Row 22 is the first one after five items (17 + 5). Asking for 132 columns and
            // getting 131 shows that the fill ends there.
            EXPECT_EQ(celula(doc, 1, 22, 1, 132), QString(131, u'x'));
            guarda(doc, QStringLiteral("guia_brelton.png"));
        }
        f->RDprint1.Descartar();
    }
}

// Quetzo on one page: 11 inedible items fill rows 24 to 34 with no x-fill;
// 10 inedible or 15 edible items leave the last row to a 100-character
// observation; a one-character observation behaves the same.
TEST_F(CertificadoCompletoNotex, QuetzoOnePageCases) {
    // Items and observation lines add up to P in every case (11 + 0, 10 + 1, 10 + 1, 15 + 1), so
    // there is nothing to strike out and no second page. One character takes as much room as a
    // hundred.
    const struct {
        int pedido, itens, obs, F, P;
        QString area;
    } casos[] = {
        {2, 11, 0, 24, 11, QString(11, u'I')},
        {2, 10, 100, 24, 11, QString(10, u'I') + u'O'},
        {2, 10, 1, 24, 11, QString(10, u'I') + u'O'},
        {1, 15, 100, 20, 16, QString(15, u'I') + u'O'},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.pedido << " " << c.itens << " " << c.obs);
        relatorio(itens(c.itens, c.pedido, QString(c.obs, u'Q')));
        const print::Document& doc = imprime(MembroCertificadoQuetzo());
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(area(doc, 1, c.F, c.P, 8), c.area);
        f->RDprint1.Descartar();
    }
}

} // namespace
} // namespace zelta::test
