// The Terralux stand-alone form against its print map: nineteen lines a page
// carried on, the product's observation under its item in condensed print,
// the additional observations' two shapes and when a lot-controlled product
// suppresses them, the ISS box's first row, the set-up refused before
// anything is read, and the numbering before the form.
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Terralux.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using namespace layouts;

const QString kObs60 = QStringLiteral("MANTER REFRIGERADO ENTRE 0 E 4 GRAUS CELSIUS APOS ABERTURAXY");
const QString kAdicional42 = QStringLiteral("PRODUTO INSPECIONADO PELO SIF 4470 LOTE 12");

class TerraluxAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        DefineRelogioEstacao([] { return QDateTime(QDate(2026, 12, 11), QTime(9, 15, 42)); });
    }
    void TearDown() override {
        DefineRelogioEstacao({});
        NotaAvulsaTest::TearDown();
    }
    void umaNota(int n, const char* situacao = "D") {
        limpaNotas();
        nota(9301, 7, 7030, situacao);
        itens(9301, n);
        selecao({9301});
    }
    void adicionais(const QString& texto) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :O"),
                params({{QStringLiteral("O"), texto}}));
    }
    const print::Document& imprime() {
        ImprimeNotaAvulsaTerralux(nullptr, &impressora);
        return impressora.documento();
    }
    void guarda(int pagina, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(impressora.documento().page(pagina), 60).save(pasta + u'/' + nome));
    }
};

// From the form's print map: nineteen one-line items fill rows 18 to 36; a
// twentieth carries the total out on row 37, voids the boxes, and goes on
// row 19 of a page whose header reads the time again, after the carry-in.
TEST_F(TerraluxAvulsa, NineteenItemsFitAndATwentiethCarries) {
    for (int n : {19, 20}) {
        SCOPED_TRACE(n);
        umaNota(n);
        const print::Document& d = imprime();
        EXPECT_EQ(paginas(d), golden(QStringLiteral("avulsa_terralux_%1.txt").arg(n)));
        EXPECT_EQ(impressora.TamanhoQteLinhas, 66);
        EXPECT_EQ(impressora.TamanhoQteColunas, 166);
    }
    guarda(0, QStringLiteral("nota_avulsa_terralux.png"));
}

// A 60-character observation takes two condensed rows under its item (55,
// then 5); the additional observations of 42 characters print in 12 cpi.
TEST_F(TerraluxAvulsa, TheProductObservationPrintsUnderItsItem) {
    umaNota(2);
    produtoDoItem(1, kObs60, false);
    adicionais(kAdicional42);
    EXPECT_EQ(paginas(imprime()), golden(QStringLiteral("avulsa_terralux_observacoes.txt")));
}

// 41 characters print whole in the page's font, 42 and more in 12 cpi pieces
// of 42 on up to four rows; a lot-controlled product with an observation
// suppresses them, one without an observation does not.
TEST_F(TerraluxAvulsa, AdditionalObservationsAndTheLotControlledProduct) {
    const QString t41 = kAdicional42.left(41);
    const QString longo = kAdicional42 + kAdicional42 + QStringLiteral("FIM");
    struct Caso {
        QString texto;
        const char* observacaoProduto;
        bool lote;
        QStringList linhas;
        bool comp12;
    } casos[] = {
        {t41, nullptr, false, {t41}, false},
        {longo, nullptr, false, {longo.left(42), longo.mid(42, 42), QStringLiteral("FIM")}, true},
        {t41, "VALIDADE 12 MESES", true, {QString()}, false},
        {t41, "VALIDADE 12 MESES", false, {t41}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString() + (c.lote ? " lote" : ""));
        umaNota(1);
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PRODUTO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.MATERIAL"));
        if (c.observacaoProduto) produtoDoItem(1, QString::fromLatin1(c.observacaoProduto), c.lote);
        adicionais(c.texto);
        const print::Document& d = imprime();
        for (int i = 0; i < c.linhas.size(); ++i) EXPECT_EQ(linha(d, 1, 52 + i).mid(1), c.linhas[i]);
        EXPECT_EQ(linha(d, 1, 52 + int(c.linhas.size())), QString());
        EXPECT_EQ(paginas(d).contains(QStringLiteral("52:2 comp12")), c.comp12);
    }
}

// The pages are counted before the description pieces are known: nineteen
// items of three rows each need more breaks than the count allows, and each
// due break still starts a new page, so no carry line prints over another
// and every item prints once.
TEST_F(TerraluxAvulsa, ABreakBeyondTheCountedPagesStillStartsAPage) {
    umaNota(0);
    for (int i = 1; i <= 19; ++i)
        item(9301, i, QStringLiteral("CORTE %1 ").arg(i, 2, 10, QChar(u'0')) + QString(111, u'A'), 1, 1, 8.296, 10.37);
    const print::Document& d = imprime();
    ASSERT_GE(d.pageCount(), 3);
    int itens = 0;
    for (int p = 1; p <= d.pageCount(); ++p) {
        for (int l = 1; l <= 66; ++l) {
            const QString t = linha(d, p, l);
            if (t.mid(13, 6) == QLatin1String("CORTE ")) ++itens;
            EXPECT_FALSE(t.contains(QStringLiteral("A TRANSPORTAR")) && t.contains(QStringLiteral("DE TRANSPORTE")))
                << p << ':' << l;
            EXPECT_LE(l > 37 && l < 43 ? t.size() : 0, 0) << "nothing between the items and the boxes " << p << ':' << l;
        }
        if (p > 1) {
            EXPECT_TRUE(linha(d, p, 18).contains(QStringLiteral("DE TRANSPORTE"))) << p;
        }
        if (p < d.pageCount()) {
            EXPECT_EQ(linha(d, p, 43).left(11), QStringLiteral(" **********")) << p;
        }
    }
    EXPECT_EQ(itens, 19);
}

// Only the first row of the ISS tax prints in its box; without one, zeros.
TEST_F(TerraluxAvulsa, TheIssBoxPrintsItsFirstRow) {
    umaNota(1);
    EXPECT_EQ(linha(imprime(), 1, 43).left(24), QStringLiteral("     0,00           0,00"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                       "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) "
                       "VALUES (9302, 9301, 11, 1, 1234.57, 5, 61.73)"));
    EXPECT_EQ(linha(imprime(), 1, 43).left(25), QStringLiteral("     1.234,57       61,73"));
}

// A refused set-up ends the run silently before the invoices are read: no
// page, no number, no mark, no job left open.
TEST_F(TerraluxAvulsa, ARefusedSetupReadsAndWritesNothing) {
    umaNota(1);
    servicos.setupAnswer = false;
    EXPECT_THROW(imprime(), Abort);
    EXPECT_EQ(servicos.setupCalls, 1);
    EXPECT_EQ(impressora.documento().pageCount(), 0);
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
    servicos.setupAnswer = true;
    EXPECT_EQ(imprime().pageCount(), 1) << "the component's next job starts clean";
}

// An invoice not yet printed takes the company's next number before its
// form, with its titles; a reprint keeps its number and writes nothing; an
// invoice whose client has no entity still prints.
TEST_F(TerraluxAvulsa, NumberedBeforeTheFormAndReprintedUnchanged) {
    umaNota(1);
    titulo(9301, 1, QStringLiteral("999-2"), QDate(2027, 1, 9), 817.53);
    sequencia(7, 999999);
    imprime();
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA")).toDouble(), 1000001);
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("1000001-2"));
    EXPECT_EQ(sequenciaEmpresa(7), 1000001);

    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'NA-1'"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = 7301"));
    const print::Document& d = imprime();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(linha(d, 1, 18).mid(13, 8), QStringLiteral("CORTE 01"));
    EXPECT_EQ(linha(d, 1, 11).left(20).trimmed(), QString()) << "the entity's name is empty";
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("NA-1")) << "a reprint writes nothing";
    EXPECT_EQ(sequenciaEmpresa(7), 1000001);
}

} // namespace
} // namespace zelta::test
