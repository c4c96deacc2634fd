#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaCarnoval.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

struct JanelaDialogo : JanelaNotaAvulsa {
    bool ExecutaPrintDialog1() override { return true; }
    double IdPropriedade() const override { return 0; }
};

class CarnovalAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        RegistraJanelaNotaAvulsa(&janela);
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
                           "DESCRICAO, CODIGO_CLASSIFICACAO) VALUES (91, '02013000', 'Carnes bovinas', 'A')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', '5')"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS) VALUES (91)"));
        for (int i = 1; i <= 21; ++i)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                                   "ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS) VALUES (:P, :P, 'CORTE', 91, 91)"),
                    params({{QStringLiteral("P"), 1000 + i}}));
        for (int empresa : {2, 3}) sequencia(empresa, 5000);
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        NotaAvulsaTest::TearDown();
    }
    // Invoice 9301 of company 5 with `n` one-line items and five titles,
    // the fifth by due date stored first.
    void notaCarnoval(int n, bool limpa = true) {
        if (limpa) limpaNotas();
        nota(9301, 5, 7030);
        itens(9301, n);
        titulo(9301, 5, QStringLiteral("NA-5"), QDate(2027, 5, 9), 512.66);
        titulo(9301, 3, QStringLiteral("NA-3"), QDate(2027, 3, 10), 977.41);
        titulo(9301, 1, QStringLiteral("NA-1"), QDate(2027, 1, 9), 817.53);
        titulo(9301, 4, QStringLiteral("NA-4"), QDate(2027, 4, 9), 640.08);
        titulo(9301, 2, QStringLiteral("NA-2"), QDate(2027, 2, 8), 1203.17);
        selecao({9301});
    }
    void notaTributaria(const QString& texto) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, "
                               "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) "
                               "VALUES (91, 71, 5, '000', :O)"),
                params({{QStringLiteral("O"), texto}}));
    }
    JanelaDialogo janela;
};

// The sheet from the form's print map: 20 lines fill rows 35 to 54; the
// first four titles by due date; the first print marks the invoice.
TEST_F(CarnovalAvulsa, TwentyLinesFillTheSheet) {
    notaCarnoval(20);
    ImprimeNotaAvulsaCarnoval(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_carnoval_20.txt")));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 100);
    EXPECT_EQ(impressora.TamanhoQteColunas, 165);
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    EXPECT_EQ(numeroTitulo(5), QStringLiteral("7030-5"));
    EXPECT_EQ(sequenciaEmpresa(5), 7030);
}

// A 21st line, an item or a note piece, stops the run with the limit message
// before the sheet is placed: the invoice stays unmarked, and an invoice
// placed before it in the run still goes out, marked.
TEST_F(CarnovalAvulsa, ATwentyFirstLineStopsTheRunBeforeTheSheetIsPlaced) {
    struct Caso {
        int itens;
        bool nota;
    } casos[] = {{21, false}, {20, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_GRUPO_ICMS"));
        // The invoice that fits comes first (the lower key).
        limpaNotas();
        nota(9300, 5, 7031);
        itens(9300, 1);
        notaCarnoval(c.itens, false);
        if (c.nota) notaTributaria(QStringLiteral("ICMS DIFERIDO CONFORME REGULAMENTO."));
        selecao({9300, 9301});
        dialogs.expect(kMensagemCapacidade).type(ui::mtInformation);
        EXPECT_THROW(ImprimeNotaAvulsaCarnoval(nullptr, &impressora), Abort);
        dialogs.verify();
        EXPECT_EQ(impressora.documento().pageCount(), 1);
        EXPECT_EQ(linha(impressora.documento(), 1, 4).mid(105, 6), QStringLiteral("007031"));
        EXPECT_EQ(situacao(9300), QStringLiteral("I"));
        EXPECT_EQ(situacao(9301), QStringLiteral("D"));
    }
}

// The greatest company of the selection: 3 sends it whole to the Ospra form
// (companies 2 and 3); 5 keeps it here, company 3's invoice included.
TEST_F(CarnovalAvulsa, CompanyThreeGoesToTheOspraForm) {
    struct Caso {
        int primeira;
        int segunda;
        bool ospra;
    } casos[] = {{2, 3, true}, {3, 5, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segunda);
        limpaNotas();
        nota(9301, c.primeira, 7030);
        nota(9302, c.segunda, 7031);
        itens(9301, 1);
        itens(9302, 1);
        selecao({9301, 9302});
        if (c.ospra)
            EXPECT_THROW(ImprimeNotaAvulsaCarnoval(nullptr, &impressora), Abort);
        else
            ImprimeNotaAvulsaCarnoval(nullptr, &impressora);
        const print::Document& d = impressora.documento();
        ASSERT_EQ(d.pageCount(), 2);
        EXPECT_EQ(linha(d, 1, 6).mid(107, 2) == QLatin1String("XX"), !c.ospra);
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
        EXPECT_EQ(situacao(9302), QStringLiteral("I"));
    }
}

// Telpo's rows and Quetzo's: Quetzo prints a blank carrier for an invoice
// without one and a zero ICMS base without ICMS, and no breakdown.
TEST_F(CarnovalAvulsa, TelpoAndQuetzoRows) {
    notaCarnoval(1);
    ImprimeNotaAvulsaTelpo(nullptr, &impressora);
    const print::Document& t = impressora.documento();
    EXPECT_EQ(linha(t, 1, 1).mid(126, 6), QStringLiteral("007030"));
    EXPECT_EQ(linha(t, 1, 32).mid(19, 8), QStringLiteral("CORTE 01"));
    EXPECT_EQ(linha(t, 1, 75).mid(96, 8), QStringLiteral("Nat. Op."));

    notaCarnoval(1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = NULL"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.TRIBUTACAO_SAIDA"));
    ImprimeNotaAvulsaQuetzo(nullptr, &impressora);
    const print::Document& q = impressora.documento();
    EXPECT_EQ(linha(q, 1, 7).mid(105, 6), QStringLiteral("007030"));
    EXPECT_EQ(linha(q, 1, 34).mid(19, 8), QStringLiteral("CORTE 01"));
    EXPECT_EQ(linha(q, 1, 60).mid(22, 4), QStringLiteral("0,00"));
    EXPECT_TRUE(linha(q, 1, 67).left(20).trimmed().isEmpty());
    EXPECT_TRUE(linha(q, 1, 78).isEmpty());
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
}

} // namespace
} // namespace zelta::test
