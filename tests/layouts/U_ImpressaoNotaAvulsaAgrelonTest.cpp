// The Agrelon stand-alone form against its print map, and its company
// dispatch: company 3 to the Ovisto form, 7 to the Terralux form, any other
// printed here; thirteen lines a page carried on, the declaration of a
// lot-controlled product in place of the additional observations, the
// numbering before the form under form control 0 and the stored number
// under any other.
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaAgrelon.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/NotaAvulsaHistoria.h"
#include "tests/support/DemoRows.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using namespace layouts;

class AgrelonAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        DefineRelogioEstacao([] { return QDateTime(QDate(2026, 12, 11), QTime(9, 15, 42)); });
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (9, 'AGRO', "
                           "'MS')"));
        for (int empresa : {3, 9}) sequencia(empresa, 5000);
    }
    void TearDown() override {
        DefineRelogioEstacao({});
        NotaAvulsaTest::TearDown();
    }
    // Invoice 9301 of company 9, printed before as 7030, with `n` items of
    // 10,37 and title 7030-1.
    void umaNota(int n, const char* situacao = "I", int empresa = 9) {
        limpaNotas();
        nota(9301, empresa, 7030, situacao);
        itens(9301, n);
        titulo(9301, 1, QStringLiteral("7030-1"), QDate(2027, 1, 9), 817.53);
        selecao({9301});
    }
    void adicionais(const QString& texto) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :O"),
                params({{QStringLiteral("O"), texto}}));
    }
    void controle(const QVariant& valor) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :C"),
                params({{QStringLiteral("C"), valor}}));
    }
    const print::Document& imprime() {
        ImprimeNotaAvulsaAgrelon(nullptr, &impressora);
        return impressora.documento();
    }
    void guarda(int pagina, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(impressora.documento().page(pagina), 60).save(pasta + u'/' + nome));
    }
};

// From the form's print map: thirteen items fit; a fourteenth carries the
// total out on row 35 and in on row 22 and goes on row 23; twenty-five fill
// the second page, whose break still comes, so the boxes stand on a third.
TEST_F(AgrelonAvulsa, ThirteenItemsFitAndTheBreakAlwaysStartsAPage) {
    for (int n : {13, 14, 25}) {
        SCOPED_TRACE(n);
        umaNota(n);
        EXPECT_EQ(paginas(imprime()), golden(QStringLiteral("avulsa_agrelon_%1.txt").arg(n)));
        EXPECT_EQ(impressora.TamanhoQteLinhas, 66);
        EXPECT_EQ(impressora.TamanhoQteColunas, 166);
    }
    EXPECT_EQ(impressora.documento().pageCount(), 3);
    guarda(0, QStringLiteral("nota_avulsa_agrelon.png"));
}

// The selection's greatest company picks the form: 3 the Ovisto form (its
// "XX" on row 1), 7 the Terralux form (no "XX", the nature on row 8), both
// ending the run silently once they return; 7 and 9 print here, the
// company-7 invoice included, each on its own form.
TEST_F(AgrelonAvulsa, TheGreatestCompanyPicksTheForm) {
    umaNota(1, "I", 3);
    EXPECT_THROW(imprime(), Abort);
    ASSERT_EQ(impressora.documento().pageCount(), 1);
    EXPECT_EQ(linha(impressora.documento(), 1, 1).mid(62, 2), QStringLiteral("XX"));

    umaNota(1, "I", 7);
    EXPECT_THROW(imprime(), Abort);
    ASSERT_EQ(impressora.documento().pageCount(), 1);
    EXPECT_EQ(linha(impressora.documento(), 1, 8).left(11), QStringLiteral(" VENDA DE P"));
    EXPECT_EQ(linha(impressora.documento(), 1, 2), QString());

    umaNota(1, "I", 7);
    nota(9302, 9, 7031, "I");
    item(9302, 1, QStringLiteral("SEMENTE DE SOJA"), 40, 40, 187.35, 7494);
    selecao({9301, 9302});
    const print::Document& d = imprime();
    ASSERT_EQ(d.pageCount(), 2);
    QStringList itens{linha(d, 1, 22).mid(6, 15).trimmed(), linha(d, 2, 22).mid(6, 15).trimmed()};
    itens.sort();
    EXPECT_EQ(itens, QStringList({QStringLiteral("CORTE 01"), QStringLiteral("SEMENTE DE SOJA")}));
    EXPECT_EQ(linha(d, 1, 2).mid(62, 2), QStringLiteral("XX"));
    EXPECT_EQ(linha(d, 2, 2).mid(62, 2), QStringLiteral("XX"));
}

// A lot-controlled product with an observation prints the declaration from
// row 54 in 17 cpi, its seven pieces one a row, in place of the additional
// observations; without an observation it does not, and they print.
TEST_F(AgrelonAvulsa, TheDeclarationReplacesTheAdditionalObservations) {
    const QStringList declaracao = DeclaracaoLoteValidade();
    ASSERT_EQ(declaracao.size(), 7);
    EXPECT_EQ(declaracao.join(QString()).size(), 374);
    EXPECT_EQ(declaracao.first(), QStringLiteral("Declaramos que o(s) produto(s) está(ao) adequadamente embala"));
    EXPECT_EQ(declaracao.last().size(), 14);

    umaNota(1);
    produtoDoItem(1, QStringLiteral("APLICAR COM EPI COMPLETO"), true);
    adicionais(QStringLiteral("ENTREGA NA FAZENDA"));
    const print::Document& d = imprime();
    for (int k = 0; k < 7; ++k) {
        QString peca = declaracao[k];
        while (peca.endsWith(u' ')) peca.chop(1); // the page drops a row's trailing blanks
        EXPECT_EQ(linha(d, 1, 54 + k).mid(1), peca) << k;
    }
    EXPECT_TRUE(paginas(d).contains(QStringLiteral("54:2 comp17 Declaramos")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("ENTREGA NA FAZENDA")));
    EXPECT_EQ(linha(d, 1, 23).mid(6), QStringLiteral("APLICAR COM EPI COMPLETO")) << "the observation under its item";

    umaNota(1);
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PRODUTO"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.MATERIAL"));
    produtoDoItem(1, QString(), true);
    adicionais(QStringLiteral("ENTREGA NA FAZENDA"));
    EXPECT_EQ(linha(imprime(), 1, 54), QStringLiteral("ENTREGA NA FAZENDA"));

    db.exec(
        QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET LOCAL_DEVOLUCAO_EMBALAGEM = 'POSTO DE RECEBIMENTO DOURADOS'"));
    EXPECT_TRUE(
        DeclaracaoLoteValidade().join(QString()).endsWith(QStringLiteral("VAZIA:POSTO DE RECEBIMENTO DOURADOS")));
}

// Additional observations of 42 characters print whole in the page's font;
// of 43, in two 12 cpi pieces of 42 and 1.
TEST_F(AgrelonAvulsa, AdditionalObservationsOf42And43) {
    const QString t42 = QStringLiteral("PRODUTO ENTREGUE NA SEDE DA FAZENDA BOA VI");
    ASSERT_EQ(t42.size(), 42);
    umaNota(1);
    adicionais(t42);
    const print::Document& d = imprime();
    EXPECT_EQ(linha(d, 1, 54), t42);
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("54:1 comp12")));
    adicionais(t42 + u'X');
    const print::Document& e = imprime();
    EXPECT_EQ(linha(e, 1, 54), t42);
    EXPECT_EQ(linha(e, 1, 55), QStringLiteral("X"));
    EXPECT_TRUE(paginas(e).contains(QStringLiteral("54:1 comp12")));
}

// Under form control 0 an invoice not yet printed takes the company's next
// number before its form (never one ending in six zeros), with its titles;
// under any other control, Null too, nothing is numbered, the stored number
// prints on a continued page, and the invoice is still marked printed.
TEST_F(AgrelonAvulsa, NumberedOnlyUnderFormControlZero) {
    umaNota(14, "D");
    titulo(9301, 2, QStringLiteral("999-2"), QDate(2027, 2, 9), 401.17);
    sequencia(9, 999999);
    controle(0);
    const print::Document& d = imprime();
    EXPECT_EQ(linha(d, 2, 2).mid(85), QStringLiteral("1000001"));
    EXPECT_EQ(linha(d, 1, 63).mid(4), QStringLiteral("000001"));
    EXPECT_EQ(numeroTitulo(2), QStringLiteral("1000001-2"));
    EXPECT_EQ(sequenciaEmpresa(9), 1000001);
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));

    for (const QVariant& c : {QVariant(1), QVariant()}) {
        SCOPED_TRACE(c.toString().toStdString());
        umaNota(14, "D");
        sequencia(9, 5000);
        controle(c);
        const print::Document& e = imprime();
        EXPECT_EQ(linha(e, 2, 2).mid(85), QStringLiteral("007030")) << "the stored number";
        EXPECT_EQ(linha(e, 1, 63).mid(4), QStringLiteral("7030"));
        EXPECT_EQ(sequenciaEmpresa(9), 5000);
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    }
}

// A foreign client's empty tax id prints the CPF picture's punctuation; a
// description takes a row of 36 per piece, each counted, five at most: 120
// characters four rows, 200 characters five, the 20 past the 180th left out.
TEST_F(AgrelonAvulsa, AForeignClientAndALongDescription) {
    struct Caso {
        int tamanho;
        int linhas;
    } casos[] = {{120, 4}, {200, 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        limpaNotas();
        nota(9301, 9, 7030, "I", 7302);
        const QString longa = QStringLiteral("CALCARIO DOLOMITICO FILLER PRNT 90 ").repeated(6).left(c.tamanho);
        item(9301, 1, longa, 12, 12000, 118.35, 1420.2);
        selecao({9301});
        const print::Document& d = imprime();
        EXPECT_EQ(linha(d, 1, 10).mid(62, 3), QStringLiteral("..-"));
        for (int k = 0; k < c.linhas; ++k)
            EXPECT_EQ(linha(d, 1, 22 + k).mid(6, 36).trimmed(), longa.mid(36 * k, 36).trimmed()) << k;
        EXPECT_EQ(linha(d, 1, 22 + c.linhas), QString());
    }
}

// The demo invoices through the export's entry: the company-9 sale on the
// Agrelon form with the declaration, numbered after the company's last
// number; the company-7 invoice on the Terralux form; the company-3 invoice on
// the Ovisto form, its services breaking to a second form, its retained
// taxes at the foot. A picture of each form is kept.
class AgrelonDemo : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        carregaDemo(db, {"56_notas_avulsas_glacen.sql", "64_notas_avulsas_agrelon.sql"});
        // The other demo loads' companies 3 and 9 and their sequences.
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (9, 'DORUNA', "
                           "'GO')"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, "
                           "9317)"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (9, "
                           "2214)"));
    }
    const print::Document& imprime(int nota) {
        db.exec(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)"),
                params({{QStringLiteral("N"), nota}}));
        try {
            ImprimeNotaAvulsaAgrelon(nullptr, &impressora);
        } catch (const Abort&) {
            // Companies 3 and 7 end the run silently once their form printed.
        }
        return impressora.documento();
    }
    void guarda(const print::Document& d, const char* nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(d.page(0), 60).save(pasta + u'/' + QString::fromLatin1(nome)));
    }
    print::RDprint impressora;
};

TEST_F(AgrelonDemo, EachCompanyPrintsOnItsForm) {
    const print::Document& a = imprime(64101);
    ASSERT_EQ(a.pageCount(), 1);
    EXPECT_EQ(linha(a, 1, 12).mid(1, 36), QStringLiteral("FAZENDA SANTA LUZIA-ROD MS-080 KM 42"));
    EXPECT_EQ(linha(a, 1, 14).mid(62, 12), QStringLiteral("28.901.455-6"));
    EXPECT_EQ(linha(a, 1, 10).mid(62, 14), QStringLiteral("428.615.339-07"));
    EXPECT_TRUE(linha(a, 1, 54).contains(QStringLiteral("Declaramos que o(s) produto(s)")));
    EXPECT_EQ(
        db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 64101"))
            .toInt(),
        2215);
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE "
                                      "SEQUENCIAL_TITULO_RECEBER = 6410102"))
                  .toString(),
              QStringLiteral("2215-2"));
    guarda(a, "nota_avulsa_agrelon_demo.png");

    const print::Document& t = imprime(64102);
    ASSERT_EQ(t.pageCount(), 1);
    EXPECT_EQ(linha(t, 1, 18).mid(13, 27), QStringLiteral("SAL MINERAL 80 P SACO 30 KG"));
    EXPECT_EQ(linha(t, 1, 19).mid(4, 10), QStringLiteral("CONSUMO DI"));
    EXPECT_TRUE(paginas(t).contains(QStringLiteral("52:2 comp12 DESCARGA")));
    guarda(t, "nota_avulsa_terralux_demo.png");

    const print::Document& o = imprime(64103);
    ASSERT_EQ(o.pageCount(), 2);
    EXPECT_EQ(linha(o, 1, 33).mid(1, 38), QStringLiteral("ABATE E ESFOLA DE BOVINOS - 42 CABEÇAS"));
    EXPECT_EQ(linha(o, 2, 53), QStringLiteral(" RETENCAO CONFORME LEI 10833/2003"));
    EXPECT_EQ(linha(o, 2, 41).mid(81), QStringLiteral("1.489,35"));
    EXPECT_EQ(linha(o, 2, 38).mid(81), QStringLiteral("2.337,88"));
    guarda(o, "nota_avulsa_ovisto_demo.png");
}

} // namespace
} // namespace zelta::test
