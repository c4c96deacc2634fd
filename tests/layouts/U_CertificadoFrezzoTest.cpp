// The sheet certificates of the certificate window: Frezzo's two forms and
// Aurelca's, on the window's rows. Row i of the fixture weighs 137.415 × i and
// counts 3.25 × i, so ten rows weigh 137.415 × 55 = 7,557.825 kg (178.75) and
// eleven 137.415 × 66 = 9,069.390 kg (214.50).
#include "frame/U_Texto.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/U_CertificadoFrezzo.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataControls.h"
#include "tests/layouts/FolhaJanelaFixture.h"

#include <QCheckBox>

namespace zelta::test {
namespace {

using namespace layouts;

class CertificadoFrezzo : public FolhaJanela {};

const QString kAsteriscos73(73, u'*');

// Ten rows fill Frezzo's page: no closing line, the degrees on the footer's
// first row, the totals once. An eleventh row goes on to a second page, whose
// last block carries the totals of every item.
TEST_F(CertificadoFrezzo, TenRowsFillAPageAndTheLastBlockTotalsEveryItem) {
    const struct {
        int itens, paginas;
        const char* golden;
    } casos[] = {{10, 1, "certificado_frezzo_10.txt"}, {11, 2, "certificado_frezzo_11.txt"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        relatorio(c.itens);
        const print::Document& doc = imprime(&ImprimeCertificadoSanitarioFrezzo, f->RDprint1);
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(f->RDprint2.documento().pageCount(), 0);
        EXPECT_EQ(celula(doc, 1, 15, 6, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 01"));
        EXPECT_EQ(celula(doc, 1, 15, 68, 15), QStringLiteral("        137,415"));
        EXPECT_EQ(celula(doc, 1, 15, 92, 10), QStringLiteral("      3,25"));
        EXPECT_EQ(celula(doc, 1, 24, 6, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 10"));
        EXPECT_EQ(celula(doc, 1, 25, 22, 13), QStringLiteral("31301 a 31302"));
        const int u = c.paginas;
        EXPECT_EQ(celula(doc, u, 25, 68, 15), c.itens == 10 ? QStringLiteral("      7.557,825") : QStringLiteral("      9.069,390"));
        EXPECT_EQ(celula(doc, u, 25, 92, 10), c.itens == 10 ? QStringLiteral("    178,75") : QStringLiteral("    214,50"));
        EXPECT_EQ(celula(doc, u, 35, 92, 2), QStringLiteral("08"));
        EXPECT_EQ(celula(doc, u, 35, 102, 8), QStringLiteral("Dezembro"));
        EXPECT_EQ(celula(doc, u, 35, 132, 3), QStringLiteral("26"));
        if (c.itens == 10) {
            EXPECT_EQ(celula(doc, 1, 25, 6, 12), QStringLiteral("Temp.: -12 C"));
        } else {
            EXPECT_EQ(celula(doc, 1, 24, 124, 11), QStringLiteral("CONTINUA..."));
            EXPECT_TRUE(celula(doc, 1, 25, 68, 40).trimmed().isEmpty()); // no totals before the last block
            EXPECT_EQ(celula(doc, 2, 15, 6, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 11"));
            EXPECT_EQ(celula(doc, 2, 16, 6, 73), kAsteriscos73);
            EXPECT_EQ(celula(doc, 2, 17, 6, 12), QStringLiteral("Temp.: -12 C"));
        }
        confere(doc, QString::fromLatin1(c.golden));
        if (c.itens == 11) retrato(doc, 1, "certificado_frezzo_previa.png");
    }
}

// One memo line after a full page: the closing line finds the page full, so
// the observation starts the second page, with no asterisks before it. The
// order's observation follows the memo's text.
TEST_F(CertificadoFrezzo, AMemoLineAfterAFullPageStartsTheNextPage) {
    relatorio(10);
    f->Memo1->setPlainText(QStringLiteral("LOTE CONFERIDO."));
    pedido(QStringLiteral("MANTER ENTRE 0 E 4 GRAUS."));
    const print::Document& doc = imprime(&ImprimeCertificadoSanitarioFrezzo, f->RDprint1);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 24, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(linha(doc, 2, 15), QStringLiteral("     LOTE CONFERIDO. MANTER ENTRE 0 E 4 GRAUS."));
    EXPECT_EQ(celula(doc, 2, 16, 6, 12), QStringLiteral("Temp.: -12 C"));
    // Neither page's block brings a total but the last, which totals all ten.
    EXPECT_EQ(celula(doc, 2, 25, 68, 15), QStringLiteral("      7.557,825"));
}

// Frezzo cuts the observation every 126 characters, each rest trimmed;
// FrezzoPara prints three pieces at most, a one-character observation too,
// and after a third piece the degrees alone.
TEST_F(CertificadoFrezzo, TheObservationIsCutInPiecesOf126) {
    const struct {
        bool para;
        int tamanho;
        std::vector<int> pecas; // lengths of the lines printed after the asterisks
        bool graus;             // the degrees line after the third piece
    } casos[] = {
        {false, 300, {126, 126, 48}, false}, {false, 400, {126, 126, 126, 22}, false},
        {true, 1, {1}, false},               {true, 253, {126, 126, 1}, true},
        {true, 500, {126, 126, 126}, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        relatorio(3);
        f->Memo1->setPlainText(texto(c.tamanho));
        const print::Document& doc = c.para ? imprime(&ImprimeCertificadoSanitarioFrezzoPara, f->RDprint2)
                                            : imprime(&ImprimeCertificadoSanitarioFrezzo, f->RDprint1);
        ASSERT_EQ(doc.pageCount(), 1);
        const int col = c.para ? 4 : 6;
        EXPECT_EQ(celula(doc, 1, 18, col, 73), kAsteriscos73);
        int l = 19;
        for (int n : c.pecas) EXPECT_EQ(linha(doc, 1, l++).mid(col - 1).size(), n) << l - 1;
        if (c.graus) {
            EXPECT_EQ(linha(doc, 1, l++).mid(col - 1), QStringLiteral("-12 C"));
        }
        EXPECT_EQ(linha(doc, 1, l).mid(col - 1, 12), QStringLiteral("Temp.: -12 C"));
    }
    EXPECT_EQ(f->RDprint2.FonteTamanhoPadrao, print::S17cpp);
}

// FrezzoPara's fourteen rows fill its page: with an observation the closing
// step changes the page and prints no asterisks; without one it does nothing.
// Each page's block carries that page's totals: 137.415 × 105 = 14,428.575 kg.
TEST_F(CertificadoFrezzo, FrezzoParaFillsFourteenRowsAndTotalsEachPage) {
    for (const bool observacao : {false, true}) {
        SCOPED_TRACE(observacao);
        relatorio(14);
        f->Memo1->setPlainText(observacao ? QStringLiteral("CARGA REFRIGERADA.") : QString());
        const print::Document& doc = imprime(&ImprimeCertificadoSanitarioFrezzoPara, f->RDprint2);
        ASSERT_EQ(doc.pageCount(), observacao ? 2 : 1);
        EXPECT_EQ(celula(doc, 1, 28, 4, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 14"));
        EXPECT_EQ(celula(doc, 1, 28, 66, 15), QStringLiteral("      1.923,810"));
        EXPECT_EQ(celula(doc, 1, 30, 66, 15), QStringLiteral("     14.428,575"));
        EXPECT_EQ(celula(doc, 1, 30, 85, 10), QStringLiteral("    341,25"));
        EXPECT_EQ(celula(doc, 1, 32, 88, 30), QStringLiteral("1873 - FRIGORIFICO FREZZO LTDA"));
        EXPECT_EQ(celula(doc, 1, 34, 36, 18), QStringLiteral("FRIGORIFICO FREZZO"));
        EXPECT_EQ(celula(doc, 1, 36, 35, 8), QStringLiteral("18:40:00"));
        EXPECT_EQ(celula(doc, 1, 40, 125, 4), QStringLiteral("2026"));
        if (!observacao) {
            EXPECT_EQ(celula(doc, 1, 29, 4, 12), QStringLiteral("Temp.: -12 C"));
            confere(doc, QStringLiteral("certificado_frezzo_para_14.txt"));
            retrato(doc, 1, "certificado_frezzo_para_previa.png");
            continue;
        }
        EXPECT_EQ(celula(doc, 1, 28, 122, 11), QStringLiteral("CONTINUA..."));
        EXPECT_EQ(linha(doc, 2, 15), QStringLiteral("   CARGA REFRIGERADA."));
        EXPECT_EQ(celula(doc, 2, 30, 66, 15), QStringLiteral("          0,000"));
    }
}

// The header values: an override of blanks leaves the row's value; the
// sender and shipper carry the plant's SIF (the shipper's is the sender's
// column); the transfer switch prints its edits, even empty; "DIVERSOS"
// replaces consignee and destination; no seal time and no copies print nothing.
TEST_F(CertificadoFrezzo, TheOverridesTransferEditsAndDiversosFillTheFooter) {
    const struct {
        const char *remetente, *embarcador, *consignatario;
        bool transferencia, diversos;
        const char *remetenteImpresso, *embarcadorImpresso, *consignatarioImpresso, *marca, *destino;
    } casos[] = {
        {"", "", "", false, false, "1873 - FRIGORIFICO FREZZO LTDA", "1873 - FRIGORIFICO FREZZO LTDA",
         "MERCADO BOA CARNE LTDA", "FREZZO - S.I.F.: 1873", "CAMPINAS - SP"},
        {"   ", "  ", "   ", false, false, "1873 - FRIGORIFICO FREZZO LTDA", "1873 - FRIGORIFICO FREZZO LTDA",
         "MERCADO BOA CARNE LTDA", "FREZZO - S.I.F.: 1873", "CAMPINAS - SP"},
        {"FREZZO MATRIZ", "TRANSPORTADORA RAPIDO", "  CASA DE CARNES  ", false, false, "1873 - FREZZO MATRIZ",
         "1873 - TRANSPORTADORA RAPIDO", "CASA DE CARNES", "FREZZO - S.I.F.: 1873", "CAMPINAS - SP"},
        {"FREZZO MATRIZ", "", "", true, false, "", "", "MERCADO BOA CARNE LTDA", "", "CAMPINAS - SP"},
        {"", "", "CASA DE CARNES", false, true, "1873 - FRIGORIFICO FREZZO LTDA", "1873 - FRIGORIFICO FREZZO LTDA",
         "DIVERSOS", "FREZZO - S.I.F.: 1873", "DIVERSOS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.consignatarioImpresso);
        relatorio(2, {}, c.diversos ? QStringLiteral("BELEM - PA") : QString());
        if (c.diversos) {
            f->QuantidadeDiversos = 2;
            f->Consignatario_Ini = QStringLiteral("ACOUGUE SAO JOSE");
        }
        f->edit_remetente->setText(QString::fromLatin1(c.remetente));
        f->edit_embarcador->setText(QString::fromLatin1(c.embarcador));
        f->edit_consignatario->setText(QString::fromLatin1(c.consignatario));
        f->CheckBox2->setChecked(c.transferencia);
        f->ZozazoDateTimeEdit3->setTime(QTime(0, 0));
        f->edVias->setValue(c.transferencia ? 0 : 3);
        const print::Document& doc = imprime(&ImprimeCertificadoSanitarioFrezzo, f->RDprint1);
        EXPECT_EQ(linha(doc, 1, 27).mid(89), QString::fromLatin1(c.remetenteImpresso));
        EXPECT_EQ(linha(doc, 1, 28).mid(27, 62).trimmed(), QString::fromLatin1(c.marca));
        EXPECT_EQ(linha(doc, 1, 28).mid(89), QString::fromLatin1(c.consignatarioImpresso));
        EXPECT_EQ(linha(doc, 1, 29).mid(89), QString::fromLatin1(c.embarcadorImpresso));
        EXPECT_EQ(linha(doc, 1, 29).mid(34, 55).trimmed(), c.transferencia ? QString() : QStringLiteral("FRIGORIFICO FREZZO"));
        EXPECT_EQ(linha(doc, 1, 30).mid(89), QString::fromLatin1(c.destino));
        EXPECT_EQ(linha(doc, 1, 31).mid(34, 50).trimmed(), QString()); // no seal time
        EXPECT_EQ(celula(doc, 1, 33, 71, 2), c.transferencia ? QString() : QStringLiteral("03"));
        EXPECT_EQ(celula(doc, 1, 35, 54, 22).trimmed(), c.transferencia ? QString() : QStringLiteral("PRESIDENTE PRUDENTE -"));
        f->CheckBox2->setChecked(false);
        f->QuantidadeDiversos = 0;
    }
}

// --- Aurelca ---------------------------------------------------------------------

class CertificadoAurelca : public FolhaJanela {
protected:
    void SetUp() override {
        FolhaJanela::SetUp();
        // As the window sets the page for this form before it opens the printer.
        AplicaPagina(f->RDprint1, {44, 94, {}, print::S10cpp, {}});
    }
    const print::Document& aurelca() { return imprime(&ImprimeCertificadoSanitarioAurelca, f->RDprint1); }
};

const QString kAsteriscos90(90, u'*');

// Ten items fill the page; an observation then starts a second page after
// "CONTINUA..." on the row below the last item; an eleventh item does the same
// and takes the asterisks after it. Nothing but the items and the footer print
// without an observation.
TEST_F(CertificadoAurelca, TenItemsFillThePageAndWhatFollowsGoesOn) {
    const struct {
        int itens;
        const char* memo;
        int paginas;
    } casos[] = {{10, "", 1}, {10, "CARGA REFRIGERADA.", 2}, {11, "", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        relatorio(c.itens);
        f->Memo1->setPlainText(QString::fromLatin1(c.memo));
        const print::Document& doc = aurelca();
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(celula(doc, 1, 12, 4, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 01"));
        EXPECT_EQ(celula(doc, 1, 12, 55, 10), QStringLiteral("   137,415"));
        EXPECT_EQ(celula(doc, 1, 12, 66, 7), QStringLiteral("   3,25"));
        EXPECT_EQ(celula(doc, 1, 12, 78, 2), QStringLiteral("CX"));
        EXPECT_EQ(celula(doc, 1, 21, 55, 10), QStringLiteral(" 1.374,150"));
        EXPECT_EQ(celula(doc, 1, 24, 12, 13), QStringLiteral("31301 a 31302"));
        if (c.paginas == 1) {
            EXPECT_TRUE(linha(doc, 1, 22).isEmpty());
            confere(doc, QStringLiteral("certificado_aurelca_10.txt"));
            retrato(doc, 1, "certificado_aurelca_previa.png");
            continue;
        }
        EXPECT_EQ(linha(doc, 1, 22), QStringLiteral("   CONTINUA..."));
        if (c.itens == 10) {
            EXPECT_EQ(linha(doc, 2, 12), QStringLiteral("   CARGA REFRIGERADA."));
        } else {
            EXPECT_EQ(celula(doc, 2, 12, 4, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 11"));
            EXPECT_EQ(celula(doc, 2, 13, 3, 90), kAsteriscos90);
        }
    }
}

// The observation (memo and order) in three pieces of 86 at most: 100
// characters take two lines, 173 three (the last alone), 258 and 300 three full.
TEST_F(CertificadoAurelca, TheObservationTakesThreePiecesOf86) {
    const struct {
        int tamanho;
        std::vector<int> pecas;
    } casos[] = {{100, {86, 14}}, {173, {86, 86, 1}}, {258, {86, 86, 86}}, {300, {86, 86, 86}}, {1, {1}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        relatorio(3);
        // The memo, a blank and the order's ten characters make the observation.
        f->Memo1->setPlainText(c.tamanho > 1 ? texto(c.tamanho - 11) : QString());
        pedido(c.tamanho > 1 ? QStringLiteral("BBBBBBBBBB") : QStringLiteral("B"));
        const print::Document& doc = aurelca();
        EXPECT_EQ(celula(doc, 1, 15, 3, 90), kAsteriscos90);
        int l = 16;
        for (int n : c.pecas) EXPECT_EQ(linha(doc, 1, l++).mid(3).size(), n) << l - 1;
        EXPECT_TRUE(linha(doc, 1, l).isEmpty());
    }
}

// The footer block in the page's default font, and its date: the one typed,
// else the company's billing day, else (no billing day, or a billing-date
// query that fails) today.
TEST_F(CertificadoAurelca, TheDateIsTheTypedOneOrTheBillingDayOrToday) {
    relatorio(0);
    f->Memo1->setPlainText(QStringLiteral("SEM PRODUTOS."));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                           "DATA_FATURAMENTO, SITUACAO) VALUES (1, 5, TO_DATE('2026-12-09', 'YYYY-MM-DD'), 'A')"));
    // No rows: the observation from row 12, the footer with its row cells empty.
    const print::Document& doc = aurelca();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(linha(doc, 1, 12), QStringLiteral("   SEM PRODUTOS."));
    EXPECT_TRUE(celula(doc, 1, 24, 12, 20).trimmed().isEmpty());
    EXPECT_EQ(celula(doc, 1, 24, 45, 1), QStringLiteral("B"));
    EXPECT_EQ(celula(doc, 1, 24, 75, 5), QStringLiteral("-12 C"));
    EXPECT_EQ(linha(doc, 1, 27).mid(16), QStringLiteral("AURELCA - SIF")); // the SIF of no row
    EXPECT_EQ(celula(doc, 1, 28, 23, 7), QStringLiteral("AURELCA"));
    EXPECT_EQ(linha(doc, 1, 28).mid(55), f->Q_Empresa.fieldByName("NOME_EMPRESA").asString());
    EXPECT_EQ(celula(doc, 1, 30, 24, 8), QStringLiteral("18:40:00"));
    EXPECT_EQ(celula(doc, 1, 32, 55, 1), QStringLiteral("3"));

    const struct {
        const char* caso;
        QDate digitada;
        std::function<QVariant()> funcao; // empty: the stand-in over the billing days
        QDate impressa;
    } casos[] = {
        {"billing day", {}, {}, QDate(2026, 12, 9)},
        {"none", {}, [] { return QVariant(); }, QDate::currentDate()},
        {"typed", QDate(2026, 12, 3), [] () -> QVariant { throw db::DatabaseError(QStringLiteral("ORA-20001: fora do ar"), 20001); },
         QDate(2026, 12, 3)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        relatorio(3);
        f->edit_data_emissao->setDate(c.digitada);
        if (c.funcao) faturamento(c.funcao);
        const print::Document& d = aurelca();
        EXPECT_EQ(celula(d, 1, 34, 66, 2), c.impressa.toString(QStringLiteral("dd")));
        EXPECT_EQ(celula(d, 1, 34, 71, 18).trimmed(), MesExtenso(c.impressa.month()));
        EXPECT_EQ(celula(d, 1, 34, 89, 2), c.impressa.toString(QStringLiteral("yy")));
    }
    // A billing-date query that fails dates the certificate today, unreported.
    f->edit_data_emissao->clearDate();
    faturamento([]() -> QVariant { throw db::DatabaseError(QStringLiteral("ORA-20001: fora do ar"), 20001); });
    const QDate hoje = QDate::currentDate();
    const print::Document& d = aurelca();
    EXPECT_EQ(celula(d, 1, 34, 66, 2), hoje.toString(QStringLiteral("dd")));
    EXPECT_EQ(celula(d, 1, 34, 71, 18).trimmed(), MesExtenso(hoje.month()));
    EXPECT_EQ(celula(d, 1, 34, 89, 2), hoje.toString(QStringLiteral("yy")));
}

} // namespace
} // namespace zelta::test
