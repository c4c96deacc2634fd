#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaCamdrel.h"
#include "platform/db/Database.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// The stand-alone window with the rural property it holds.
struct JanelaPropriedade : JanelaNotaAvulsa {
    double propriedade = 0;
    bool ExecutaPrintDialog1() override { return true; }
    double IdPropriedade() const override { return propriedade; }
};

const QString kObservacao = QStringLiteral(
    "PEDIDO 7301 - ENTREGA NA CAMARA FRIA 2 DO CLIENTE, DOCA 4, ENTRE 06:00 E "
    "10:00. MANTER A CARGA ENTRE 0 E 4 GRAUS ATE A DESCARGA.");

class CamdrelAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        RegistraJanelaNotaAvulsa(&janela);
        db.exec(
            QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 0, "
                           "CODIGO_POSTO_FISCAL_CAMDREL = '3107-4'"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET ENDERECO = 'RUA DAS PALMEIRAS', NUMERO = '455', "
                           "BAIRRO = 'CENTRO', CIDADE = 'CAMPO GRANDE', CEP = '79002100', FONE = '(67) 3321-4455', "
                           "INSCRICAO_ESTADUAL = '28.345.120-9' WHERE CODIGO_CLIENTE = 7301"));
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        NotaAvulsaTest::TearDown();
    }
    // Invoice 9301 of company 7 (last number 5000), n one-line items, one title.
    void notaCamdrel(int n, const char* situacao = "D") {
        limpaNotas();
        nota(9301, 7, 7030, situacao);
        itens(9301, n);
        observacaoCorpo(9301, kObservacao);
        titulo(9301, 1, situacao == QLatin1String("I") ? QStringLiteral("7030-1") : QStringLiteral("NA-1"),
               QDate(2027, 1, 9), 817.53);
        selecao({9301});
        sequencia(7, 5000);
    }
    QVariant coluna(const QString& sql) { return db.value(sql); }
    double numero(int seq) {
        return db
            .value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                   params({{QStringLiteral("S"), seq}}))
            .toDouble();
    }
    JanelaPropriedade janela;
};

// The pages from the form's print map: 14 item lines fit; a 15th carries the
// running total to a second page whose header repeats (the postal code in its
// hyphened form). The invoice is numbered and marked, with its state, before
// it prints.
TEST_F(CamdrelAvulsa, FourteenLinesFitAndAFifteenthCarriesToASecondPage) {
    for (int n : {14, 15}) {
        SCOPED_TRACE(n);
        notaCamdrel(n);
        ImprimeNotaAvulsaCamdrel(nullptr, &impressora);
        EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_camdrel_%1.txt").arg(n)));
        EXPECT_EQ(impressora.TamanhoQteLinhas, 68);
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
        EXPECT_EQ(numero(9301), 5001);
        EXPECT_EQ(coluna(QStringLiteral("SELECT UF FROM ZELTA_MAT.NOTA_SAIDA")).toString(), QStringLiteral("MS"));
        EXPECT_EQ(numeroTitulo(1), QStringLiteral("5001-1"));
        EXPECT_EQ(sequenciaEmpresa(7), 5001);
    }
}

// The number's six digits on the form; the due-date line prints it whole.
TEST_F(CamdrelAvulsa, TheFormShowsTheLastSixDigits) {
    struct Caso {
        double ultima;
        double gravado;
        const char* formulario;
    } casos[] = {{999999, 1000001, "000001"}, {999998, 999999, "999999"}, {1234566, 1234567, "234567"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.formulario);
        notaCamdrel(1);
        sequencia(7, c.ultima);
        ImprimeNotaAvulsaCamdrel(nullptr, &impressora);
        const print::Document& d = impressora.documento();
        EXPECT_EQ(numero(9301), c.gravado);
        EXPECT_EQ(linha(d, 1, 3).mid(129), QString::fromLatin1(c.formulario));
        EXPECT_EQ(linha(d, 1, 64).mid(123), QString::fromLatin1(c.formulario));
        EXPECT_TRUE(linha(d, 1, 16).mid(44).startsWith(
            QStringLiteral("Titulo : ") + QString::number(qint64(c.gravado)) + QStringLiteral("-1  VENC")));
    }
}

// An invoice already printed keeps its number and nothing is written; with
// the form control off the stored number prints and the invoice is marked
// as every stand-alone form marks it.
TEST_F(CamdrelAvulsa, AReprintAndTheFormControlOff) {
    notaCamdrel(1, "I");
    ImprimeNotaAvulsaCamdrel(nullptr, &impressora);
    EXPECT_EQ(linha(impressora.documento(), 1, 3).mid(129), QStringLiteral("7030"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("7030-1"));

    notaCamdrel(1);
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 1"));
    ImprimeNotaAvulsaCamdrel(nullptr, &impressora);
    EXPECT_EQ(linha(impressora.documento(), 1, 3).mid(129), QStringLiteral("7030"));
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    EXPECT_EQ(numero(9301), 7030);
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("7030-1"));
    EXPECT_EQ(sequenciaEmpresa(7), 7030);
}

// A numbering that fails is undone and stops the run; the invoices numbered
// before keep their numbers and their forms go out, since they were marked
// before they printed.
TEST_F(CamdrelAvulsa, AFailedNumberingIsUndoneAndTheFormsPlacedGoOut) {
    notaCamdrel(2);
    nota(9302, 8, 7031); // company 8 has no sequence
    itens(9302, 1);
    selecao({9301, 9302});
    const size_t antes = servicos.raw.size() + servicos.printed.size();
    EXPECT_THROW(ImprimeNotaAvulsaCamdrel(nullptr, &impressora), Exception);
    EXPECT_EQ(numero(9301), 5001);
    EXPECT_EQ(situacao(9302), QStringLiteral("D"));
    EXPECT_EQ(numero(9302), 7031);
    EXPECT_EQ(servicos.raw.size() + servicos.printed.size(), antes + 1) << "the job was closed and sent";
    EXPECT_EQ(impressora.documento().pageCount(), 1);
}

// The numbering inside a transaction the caller left open never commits the
// caller's work: what the caller undoes afterwards is undone.
TEST_F(CamdrelAvulsa, TheNumberingNeverCommitsTheCallersPendingWork) {
    notaCamdrel(1);
    db::Database* base = db::Database::find(QStringLiteral("Data_Base"));
    ASSERT_NE(base, nullptr);
    base->startTransaction();
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET FONE = '(67) 9999-0000' WHERE CODIGO_CLIENTE = 7301"));
    ImprimeNotaAvulsaCamdrel(nullptr, &impressora);
    EXPECT_TRUE(base->inTransaction());
    base->rollback();
    EXPECT_EQ(coluna(QStringLiteral("SELECT FONE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 7301")).toString(),
              QStringLiteral("(67) 3321-4455"));
}

// The stand-alone window's rural property replaces the customer's address,
// its texts bound as values (a quote in them is text, not statement).
TEST_F(CamdrelAvulsa, TheWindowsRuralPropertyTakesTheAddress) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, NOME, DESCRICAO, UF) "
                       "VALUES (5007, 5007, 'SIDROLANDIA', 'SIDROLANDIA', 'MS')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79170000', 5007)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO, CEP, "
                       "INSCRICAO_PRODUTOR, CNPJ_PROPRIEDADE) VALUES (7501, 'FAZENDA', 'ESTRADA D''OESTE KM 4', "
                       "'79170000', '28.114.507-3', '')"));
    janela.propriedade = 7501;
    notaCamdrel(1);
    ImprimeNotaAvulsaCamdrel(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    EXPECT_EQ(linha(d, 1, 13).mid(23, 21), QStringLiteral("ESTRADA D'OESTE KM 4 "));
    EXPECT_EQ(linha(d, 1, 13).mid(80, 1), QStringLiteral("."));
    EXPECT_EQ(linha(d, 1, 15).mid(23, 11), QStringLiteral("SIDROLANDIA"));
    EXPECT_EQ(linha(d, 1, 15).mid(101, 12), QStringLiteral("28.114.507-3"));
    EXPECT_EQ(linha(d, 1, 11).mid(100, 14), QStringLiteral("11222333000181")) << "no property number: the customer's";
    EXPECT_EQ(coluna(QStringLiteral("SELECT UF FROM ZELTA_MAT.NOTA_SAIDA")).toString(), QStringLiteral("MS"));
}

// CamdrelNovo's item row: the IPI rate and value, the other columns moved
// left; the form's quantity box runs under the unit price, which covers it.
TEST_F(CamdrelAvulsa, TheNewFormPrintsTheItemsIpi) {
    notaCamdrel(0);
    item(9301, 1, QStringLiteral("LINGUICA TOSCANA"), 3, 3, 18.37, 55.11, 12, 5);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET IPI_VALOR = 2.76"));
    ImprimeNotaAvulsaCamdrelNovo(nullptr, &impressora);
    const QString l = linha(impressora.documento(), 1, 19);
    EXPECT_EQ(l.mid(79, 3), QStringLiteral("000"));
    EXPECT_EQ(l.mid(87, 8), QStringLiteral("      3,"));
    EXPECT_EQ(l.mid(95, 12), QStringLiteral("       18,37"));
    EXPECT_EQ(l.mid(110, 11), QStringLiteral("      55,11"));
    EXPECT_EQ(l.mid(122, 3), QStringLiteral("12%"));
    EXPECT_EQ(l.mid(126), QStringLiteral(" 5     2,76")) << "the value covers the rate's %";
}

// A tax-group observation takes a blank line and then one line of 55
// characters in condensed print, or two (55 and the next 100) when longer.
TEST_F(CamdrelAvulsa, ATaxGroupObservationTakesABlankLineAndOneOrTwoLines) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', '5')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS) VALUES (91)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                       "SEQUENCIAL_GRUPO_ICMS) VALUES (1001, 1001, 'CORTE', 91)"));
    const QString longa = QString(55, u'A') + QString(100, u'B') + QStringLiteral("FORA");
    struct Caso {
        QString observacao;
        QString primeira;
        QString segunda;
    } casos[] = {
        {QString(55, u'C'), QString(55, u'C'), QString()},
        {longa, QString(55, u'A'), QString(100, u'B')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.observacao.size());
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_GRUPO_ICMS"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, "
                               "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) "
                               "VALUES (91, 71, 5, '000', :O)"),
                params({{QStringLiteral("O"), c.observacao}}));
        notaCamdrel(1);
        ImprimeNotaAvulsaCamdrel(nullptr, &impressora);
        const print::Document& d = impressora.documento();
        EXPECT_EQ(linha(d, 1, 19).mid(32, 8), QStringLiteral("CORTE 01"));
        EXPECT_TRUE(linha(d, 1, 20).isEmpty());
        EXPECT_EQ(linha(d, 1, 21), QString(23, u' ') + c.primeira);
        EXPECT_EQ(linha(d, 1, 22), c.segunda.isEmpty() ? QString() : QString(23, u' ') + c.segunda);
        EXPECT_TRUE(paginas(d).contains(QStringLiteral("21:24 comp17 ") + c.primeira));
    }
}

} // namespace
} // namespace zelta::test
