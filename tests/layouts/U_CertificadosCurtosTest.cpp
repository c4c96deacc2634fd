// The short certificates with a box of their own (Pelmark, Austrena, WDXBeef,
// QZRAlimentos) over the certificate window: item areas, page ends with
// "CONTINUA...", the observation in pieces filled with asterisks, the boxes.
#include "frame/U_Texto.h"
#include "layouts/certificates/U_CertificadosCurtos.h"
#include "layouts/guides/U_GuiasTransitoCurtas.h"
#include "platform/core/Exception.h"
#include "tests/layouts/JanelaCurtaTeste.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace zelta::test {
namespace {

using namespace layouts;

using CertificadosCurtos = JanelaCurta;

QString asteriscos(int n) { return QString(n, u'*'); }

// An edible Pelmark order: ten items a page from row 15, the totals four
// columns left, the whole box from row 25 on every page with that page's
// totals (137.415 × 55 = 7,557.825 kg and 3.25 × 55 = 178.750 on the first,
// the eleventh item's 1,511.565 and 35.750 on the second) and "CONTINUA..."
// on row 25; the rest of the last item area is struck out.
TEST_F(CertificadosCurtos, PelmarkEdibleOrderTenItemsFromRow15AndABoxOnEveryPage) {
    selecao(1);
    relatorio(11);
    const print::Document& doc = imprime(&ImprimeCertificadoSanitarioPelmark);
    guarda(doc, 0, QStringLiteral("certificado_pelmark.png"));
    ASSERT_EQ(doc.pageCount(), 2);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(celula(doc, 1, 15, 4, 25), QStringLiteral("CARNE BOVINA RESFRIADA 01"));
    EXPECT_EQ(celula(doc, 1, 24, 72, 15), QStringLiteral("      1.374,150"));
    EXPECT_EQ(celula(doc, 1, 24, 92, 9), QStringLiteral("    32,50"));
    EXPECT_EQ(celula(doc, 1, 24, 109, 2), QStringLiteral("CX"));
    const struct {
        int linha, coluna;
        QString texto;
    } caixa[] = {
        {25, 22, QStringLiteral("4471")},
        {25, 72, QStringLiteral("      7.557,825")},
        {25, 92, QStringLiteral("  178,750")},
        {25, 109, QStringLiteral("-12 C")},
        {25, 124, QStringLiteral("CONTINUA...")},
        {27, 33, QStringLiteral("CACERES - MT")},
        {28, 33, QStringLiteral("SERRA AZUL")},
        {29, 33, QStringLiteral("SERRA AZUL - S.I.F 2601")},
        {30, 33, QStringLiteral("RODOVIARIO - QBS4A19")},
        {31, 33, QStringLiteral("18:40:00")},
        {31, 89, QStringLiteral("LAC-778")},
        {27, 89, QStringLiteral("FRIGORIFICO SERRA S/A")},
        {28, 89, QStringLiteral("MERCADO CENTRAL LTDA")},
        {29, 89, QStringLiteral("SERRA TRANSPORTES")},
        {30, 89, QStringLiteral("CAMPINAS - SP")},
        {33, 71, QStringLiteral("03")},
        {35, 94, hoje.toString(QStringLiteral("dd"))},
        {35, 107, MesExtenso(hoje.month())},
        {35, 130, hoje.toString(QStringLiteral("yy"))},
    };
    for (const auto& c : caixa)
        EXPECT_EQ(celula(doc, 1, c.linha, c.coluna, int(c.texto.size())), c.texto) << c.linha << "/" << c.coluna;
    EXPECT_EQ(celula(doc, 2, 15, 4, 25), QStringLiteral("CARNE BOVINA RESFRIADA 11"));
    for (int l = 16; l <= 24; ++l) EXPECT_EQ(linha(doc, 2, l).mid(3), asteriscos(132)) << l;
    EXPECT_EQ(celula(doc, 2, 25, 72, 15), QStringLiteral("      1.511,565"));
    EXPECT_EQ(celula(doc, 2, 25, 92, 9), QStringLiteral("   35,750"));
    EXPECT_EQ(coluna(doc, 2, 25, QStringLiteral("CONTINUA")), 0);
    EXPECT_EQ(marcas(), QStringLiteral("1|C|5120;2|-|0"));
}

// Any other order: twelve items from row 12, the box without the edible
// cells and with its own date columns; the three observation texts join with
// nothing between them and open the second page, whose box totals are zero.
TEST_F(CertificadosCurtos, PelmarkOtherOrderTwelveItemsAndTheJoinedObservation) {
    selecao(0);
    relatorio(12);
    f->edObsGeral->setText(QStringLiteral("  ABC "));
    f->Memo1->setPlainText(QStringLiteral("DEF\nGHI"));
    f->DBMemo1->setPlainText(QStringLiteral("JKL"));
    f->edVias->setValue(0);
    const print::Document& doc = imprime(&ImprimeCertificadoSanitarioPelmark);
    ASSERT_EQ(doc.pageCount(), 2);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(celula(doc, 1, 12, 4, 25), QStringLiteral("CARNE BOVINA RESFRIADA 01"));
    EXPECT_EQ(celula(doc, 1, 23, 76, 15), QStringLiteral("      1.648,980"));
    EXPECT_EQ(celula(doc, 1, 23, 96, 9), QStringLiteral("    39,00"));
    EXPECT_EQ(celula(doc, 1, 25, 76, 15), QStringLiteral("     10.718,370"));
    EXPECT_EQ(celula(doc, 1, 25, 96, 9), QStringLiteral("  253,500"));
    EXPECT_EQ(celula(doc, 1, 25, 113, 5), QStringLiteral("-12 C"));
    EXPECT_EQ(celula(doc, 1, 25, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_TRUE(celula(doc, 1, 27, 33, 40).trimmed().isEmpty()) << "no loading point for other orders";
    EXPECT_TRUE(celula(doc, 1, 33, 71, 2).trimmed().isEmpty()) << "no copies for other orders";
    EXPECT_EQ(celula(doc, 1, 27, 89, 21), QStringLiteral("FRIGORIFICO SERRA S/A"));
    EXPECT_EQ(celula(doc, 1, 35, 75, 2), hoje.toString(QStringLiteral("dd")));
    EXPECT_EQ(celula(doc, 1, 35, 103, int(MesExtenso(hoje.month()).size())), MesExtenso(hoje.month()));
    EXPECT_EQ(celula(doc, 1, 35, 121, 2), hoje.toString(QStringLiteral("yy")));
    const QString obs = QStringLiteral("OBS: ABCDEF GHIJKL");
    EXPECT_EQ(linha(doc, 2, 12).mid(3), obs + asteriscos(132 - int(obs.size())));
    for (int l = 13; l <= 23; ++l) EXPECT_EQ(linha(doc, 2, l).mid(3), asteriscos(132)) << l;
    EXPECT_EQ(celula(doc, 2, 25, 76, 15), QStringLiteral("          0,000"));
}

// A selection without invoiced products: the message, nothing printed, no lot marked.
TEST_F(CertificadosCurtos, MembersWithTheProductCheckRefuseASelectionWithoutProducts) {
    for (Layout layout : {&ImprimeCertificadoSanitarioPelmark, &ImprimeCertificadoSanitarioWDXBeef,
                          &ImprimeCertificadoSanitarioQZRAlimentos, &ImprimeGuiaTransitoPelmark}) {
        db.exec(QStringLiteral("DELETE FROM ZELTA_PCP.LOTE_ENTRADA"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO_LOTE"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 41"));
        selecao(QVariant());
        relatorio(3);
        dialogs.expect(QStringLiteral("Não há produtos para imprimir!")).type(ui::mtError);
        EXPECT_THROW(imprime(layout), Abort);
        const print::Document& doc = f->RDprint1.documento();
        EXPECT_TRUE(doc.pageCount() == 0 || doc.page(0).grid().lastUsedLine() == 0);
        EXPECT_EQ(marcas(), QStringLiteral("1|-|0;2|-|0"));
    }
}

// Austrena: 22 rows from row 15; an item whose validity line falls below the
// area (row 37) ends the page, "CONTINUA..." on that last printed row. The
// box has the weight but no quantity, no origin under the other method, the
// report's city and the typed date.
TEST_F(CertificadosCurtos, AustrenaValidityLineBelowTheAreaEndsThePage) {
    const QString validade = QStringLiteral("PRODUCAO 01/12/2026 VALIDADE 01/03/2027");
    relatorio(13, {}, validade, 2);
    f->CheckBox1->setChecked(true);
    const print::Document& doc = imprime(&ImprimeCertificadoSanitarioAustrena);
    guarda(doc, 0, QStringLiteral("certificado_austrena.png"));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 15, 7, 25), QStringLiteral("CARNE BOVINA RESFRIADA 01"));
    EXPECT_EQ(celula(doc, 1, 15, 113, 12), QStringLiteral("        3,25"));
    EXPECT_EQ(celula(doc, 1, 16, 7, 25), QStringLiteral("CARNE BOVINA RESFRIADA 02"));
    EXPECT_EQ(linha(doc, 1, 17).mid(6), validade + asteriscos(150 - int(validade.size())));
    EXPECT_EQ(celula(doc, 1, 36, 7, 25), QStringLiteral("CARNE BOVINA RESFRIADA 12"));
    EXPECT_EQ(linha(doc, 1, 37).mid(6, 128), (validade + asteriscos(150)).left(128));
    EXPECT_EQ(celula(doc, 1, 37, 135, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(celula(doc, 1, 38, 93, 15), QStringLiteral("     10.718,370"));
    EXPECT_FALSE(linha(doc, 1, 38).contains(QStringLiteral("253,50"))) << "no quantity total";
    EXPECT_EQ(celula(doc, 1, 41, 96, 21), QStringLiteral("FRIGORIFICO SERRA S/A"));
    EXPECT_TRUE(celula(doc, 1, 43, 35, 30).trimmed().isEmpty()) << "no origin under the other method";
    EXPECT_EQ(celula(doc, 1, 47, 94, 2), QStringLiteral("03"));
    EXPECT_EQ(celula(doc, 1, 51, 67, 24), AlinhaDireita(QStringLiteral("CACERES"), 24));
    EXPECT_EQ(celula(doc, 1, 51, 115, 2), QStringLiteral("09"));
    EXPECT_EQ(celula(doc, 1, 51, 124, 8), QStringLiteral("Dezembro"));
    EXPECT_EQ(celula(doc, 1, 51, 152, 4), QStringLiteral("2026"));
    EXPECT_EQ(celula(doc, 2, 15, 7, 25), QStringLiteral("CARNE BOVINA RESFRIADA 13"));
    EXPECT_EQ(linha(doc, 2, 16).mid(6, 20), validade.left(20));
    for (int l = 17; l <= 36; ++l) EXPECT_EQ(linha(doc, 2, l).mid(6), asteriscos(150)) << l;
    EXPECT_EQ(celula(doc, 2, 38, 93, 15), QStringLiteral("      1.786,395"));
    confere(doc, QStringLiteral("certificado_austrena_13.txt"));
}

// Under "METODO_C" the origin prints; a consignee edit of blanks prints its
// blanks in the box while the header consignee falls back to the report's;
// the typed sender leads the report's.
TEST_F(CertificadosCurtos, AustrenaUnderMetodoCWithTheEdits) {
    metodoC(true);
    relatorio(2);
    f->edit_consignatario->setText(QStringLiteral("   "));
    f->edit_remetente->setText(QStringLiteral("REMETENTE DIGITADO"));
    const print::Document& doc = imprime(&ImprimeCertificadoSanitarioAustrena);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(celula(doc, 1, 43, 35, 23), QStringLiteral("SERRA AZUL - S.I.F 2601"));
    EXPECT_EQ(celula(doc, 1, 41, 96, 18), QStringLiteral("REMETENTE DIGITADO"));
    EXPECT_TRUE(celula(doc, 1, 42, 98, 20).trimmed().isEmpty());
    EXPECT_EQ(f->Consignatario_Primeiro, QStringLiteral("MERCADO CENTRAL LTDA"));
    EXPECT_EQ(f->Total_Formulario_Peso.toString(), QStringLiteral("412.245"));
}

// WDXBeef: ten lines from row 14; an eleventh opens a second sheet after
// "CONTINUA..." on row 25 (the box moves the row down); each sheet's box
// carries its own totals and the typed date with a two-digit year.
TEST_F(CertificadosCurtos, WDXBeefElevenLinesContinueOnRow25) {
    selecao(1);
    relatorio(11);
    const print::Document& doc = imprime(&ImprimeCertificadoSanitarioWDXBeef);
    guarda(doc, 0, QStringLiteral("certificado_wdxbeef.png"));
    ASSERT_EQ(doc.pageCount(), 2);
    const struct {
        int linha, coluna;
        QString texto;
    } caixa[] = {
        {14, 5, QStringLiteral("CARNE BOVINA RESFRIADA 01")},
        {23, 78, QStringLiteral("      1.374,150")},
        {23, 95, QStringLiteral("    32,50")},
        {23, 111, QStringLiteral("CX")},
        {24, 20, QStringLiteral("4471")},
        {24, 54, QStringLiteral("1")},
        {24, 78, QStringLiteral("      7.557,825")},
        {24, 95, QStringLiteral("  178,750")},
        {24, 111, QStringLiteral("-12 C")},
        {25, 125, QStringLiteral("CONTINUA...")},
        {26, 25, QStringLiteral("CACERES - MT")},
        {26, 93, QStringLiteral("FRIGORIFICO SERRA S/A")},
        {27, 24, QStringLiteral("SERRA AZUL")},
        {27, 94, QStringLiteral("MERCADO CENTRAL LTDA")},
        {28, 28, QStringLiteral("SERRA AZUL - S.I.F 2601")},
        {28, 93, QStringLiteral("SERRA TRANSPORTES")},
        {29, 25, QStringLiteral("RODOVIARIO - QBS4A19")},
        {29, 92, QStringLiteral("CAMPINAS - SP")},
        {30, 29, QStringLiteral("18:40:00")},
        {30, 93, QStringLiteral("LAC-778")},
        {31, 61, QStringLiteral("03")},
        {33, 95, QStringLiteral("09")},
        {33, 105, QStringLiteral("Dezembro")},
        {33, 134, QStringLiteral("26")},
    };
    for (const auto& c : caixa)
        EXPECT_EQ(celula(doc, 1, c.linha, c.coluna, int(c.texto.size())), c.texto) << c.linha << "/" << c.coluna;
    EXPECT_EQ(celula(doc, 2, 14, 5, 25), QStringLiteral("CARNE BOVINA RESFRIADA 11"));
    for (int l = 15; l <= 23; ++l) EXPECT_EQ(linha(doc, 2, l).mid(4), asteriscos(132)) << l;
    EXPECT_EQ(celula(doc, 2, 24, 78, 15), QStringLiteral("      1.511,565"));
    EXPECT_EQ(coluna(doc, 2, 25, QStringLiteral("CONTINUA")), 0);
    confere(doc, QStringLiteral("certificado_wdxbeef_11.txt"));
}

// Ten lines fill the sheet: without an observation one sheet and no
// asterisk row; with one, a second sheet opens with it and its box shows
// sheet totals of zero. The three texts join with one blank each.
TEST_F(CertificadosCurtos, WDXBeefTenLinesWithAndWithoutAnObservation) {
    selecao(1);
    relatorio(10);
    const print::Document& sem = imprime(&ImprimeCertificadoSanitarioWDXBeef);
    ASSERT_EQ(sem.pageCount(), 1);
    EXPECT_FALSE(linha(sem, 1, 23).contains(u'*'));
    EXPECT_EQ(coluna(sem, 1, 25, QStringLiteral("CONTINUA")), 0);
    f->RDprint1.Descartar();
    f->edObsGeral->setText(QStringLiteral("A"));
    f->Memo1->setPlainText(QStringLiteral("B"));
    f->edObsPedido->setText(QStringLiteral("C"));
    const print::Document& com = imprime(&ImprimeCertificadoSanitarioWDXBeef);
    ASSERT_EQ(com.pageCount(), 2);
    EXPECT_EQ(celula(com, 1, 25, 125, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(linha(com, 2, 14).mid(4), QStringLiteral("OBS: A B C") + asteriscos(122));
    EXPECT_EQ(celula(com, 2, 24, 78, 15), QStringLiteral("          0,000"));
}

// QZRAlimentos: eleven lines fill rows 12 to 22, a twelfth continues after
// "CONTINUA..." on row 25; a typed consignee of 40 characters is cut to 34
// in the box and in what the window keeps.
TEST_F(CertificadosCurtos, QZRAlimentosTwelveLinesAndTheConsigneeCutTo34) {
    selecao(1);
    relatorio(12);
    const QString digitado = QStringLiteral("DISTRIBUIDORA DE CARNES E SAO JORGE LTDA");
    ASSERT_EQ(digitado.size(), 40);
    f->edit_consignatario->setText(digitado);
    const print::Document& doc = imprime(&ImprimeCertificadoSanitarioQZRAlimentos);
    guarda(doc, 0, QStringLiteral("certificado_qzr_alimentos.png"));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 12, 7, 25), QStringLiteral("CARNE BOVINA RESFRIADA 01"));
    EXPECT_EQ(celula(doc, 1, 22, 7, 25), QStringLiteral("CARNE BOVINA RESFRIADA 11"));
    EXPECT_EQ(celula(doc, 1, 22, 75, 15), QStringLiteral("      1.511,565"));
    EXPECT_EQ(celula(doc, 1, 22, 120, 2), QStringLiteral("CX"));
    EXPECT_EQ(celula(doc, 1, 24, 75, 15), QStringLiteral("      9.069,390"));
    EXPECT_EQ(celula(doc, 1, 24, 95, 9), QStringLiteral("  214,500"));
    EXPECT_EQ(celula(doc, 1, 25, 125, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(linha(doc, 1, 27).mid(88).trimmed(), digitado.left(34));
    EXPECT_EQ(f->Consignatario_Primeiro, digitado.left(34));
    EXPECT_EQ(celula(doc, 1, 34, 87, 2), QStringLiteral("09"));
    EXPECT_EQ(celula(doc, 1, 34, 95, 8), QStringLiteral("Dezembro"));
    EXPECT_EQ(celula(doc, 1, 34, 132, 2), QStringLiteral("26"));
    EXPECT_EQ(celula(doc, 2, 12, 7, 25), QStringLiteral("CARNE BOVINA RESFRIADA 12"));
    confere(doc, QStringLiteral("certificado_qzr_alimentos_12.txt"));
}

// Every member that prints its observation in pieces: "OBS: " and the text
// filled with asterisks to the piece's width, a text that fills the piece
// exactly has none, one character more opens a second piece; the rows left
// are struck out to the end of the item area.
TEST_F(CertificadosCurtos, ObservationPiecesOfEveryMember) {
    const struct {
        const char* nome;
        Layout layout;
        int linha, coluna, W, ultima;
    } membros[] = {
        {"Pelmark", &ImprimeCertificadoSanitarioPelmark, 16, 4, 132, 24},
        {"Austrena", &ImprimeCertificadoSanitarioAustrena, 16, 7, 150, 36},
        {"WDXBeef", &ImprimeCertificadoSanitarioWDXBeef, 15, 5, 132, 23},
        {"QZRAlimentos", &ImprimeCertificadoSanitarioQZRAlimentos, 13, 7, 130, 22},
        {"guia Pelmark", &ImprimeGuiaTransitoPelmark, 16, 5, 132, 24},
        {"guia Austrena", &ImprimeGuiaTransitoAustrena, 16, 7, 150, 36},
        {"guia WDXBeef", &ImprimeGuiaTransitoWDXBeef, 16, 8, 128, 23},
        {"guia QZRAlimentos", &ImprimeGuiaTransitoQZRAlimentos, 13, 13, 125, 23},
    };
    selecao(1);
    const auto texto = [](int n) { return QStringLiteral("1234567890").repeated(n / 10 + 1).left(n); };
    for (const auto& m : membros)
        // 1 character; exactly the piece with "OBS: "; one more; 125 and 140 characters.
        for (const int n : {1, m.W - 5, m.W - 4, 125, 140}) {
            relatorio(1);
            f->Memo1->setPlainText(texto(n));
            const print::Document& doc = imprime(m.layout);
            const QString tudo = QStringLiteral("OBS: ") + texto(n);
            const QString primeira = tudo.left(m.W), segunda = tudo.mid(m.W);
            EXPECT_EQ(linha(doc, 1, m.linha).mid(m.coluna - 1), primeira + asteriscos(m.W - int(primeira.size())))
                << m.nome << " " << n;
            EXPECT_EQ(linha(doc, 1, m.linha + 1).mid(m.coluna - 1),
                      segunda.isEmpty() ? asteriscos(m.W) : segunda + asteriscos(m.W - int(segunda.size())))
                << m.nome << " " << n;
            EXPECT_EQ(linha(doc, 1, m.ultima).mid(m.coluna - 1), asteriscos(m.W)) << m.nome << " " << n;
            f->RDprint1.Descartar();
        }
}

} // namespace
} // namespace zelta::test
