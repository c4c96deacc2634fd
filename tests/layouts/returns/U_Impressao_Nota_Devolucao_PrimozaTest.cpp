#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Primoza.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class PrimozaTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(831, 7, 6123);
        dcn = referencia(831, 7101);
        selecao({831});
    }
    void imprime() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        ImprimeNotaDevolucaoPrimoza(&janela(831), &impressora());
    }
    int dcn = 0;
};

// 17 rows fit one page without a page number; the 18th goes to a second
// page under the carried total; 34 rows take three pages and say so.
TEST_F(PrimozaTest, CarriesSeventeenThenSixteenRowsAndCountsThePagesTaken) {
    struct Caso {
        int linhas;
        int paginas;
    } casos[] = {{17, 1}, {18, 2}, {34, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        limpaItens();
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'"));
        itens(dcn, c.linhas);
        imprime();
        ASSERT_EQ(documento().pageCount(), c.paginas);
        EXPECT_EQ(texto(1, 35, 14, 8), QStringLiteral("CORTE 17"));
        for (int p = 1; p <= c.paginas; ++p) {
            EXPECT_EQ(texto(p, 3, 144, 6), QStringLiteral("006123")) << p;
            EXPECT_EQ(texto(p, 63, 40, 45).trimmed(), QStringLiteral("Cliente: 7301 - CASA DE CARNES BOM CORTE LTDA"));
            EXPECT_EQ(texto(p, 63, 105, 39).trimmed(), QStringLiteral("Valor Total: 4.905,18"));
            EXPECT_EQ(texto(p, 63, 144, 6), QStringLiteral("006123"));
        }
        if (c.paginas == 1) {
            EXPECT_EQ(texto(1, 59, 1).trimmed(), QString());
            EXPECT_EQ(texto(1, 11, 146, 10), QStringLiteral("09/12/2026"));
            continue;
        }
        EXPECT_EQ(texto(1, 36, 28), QStringLiteral("A TRANSPORTAR....    176,29")) << "17 x 10,37";
        EXPECT_EQ(texto(1, 39, 12, 20), QStringLiteral("EMISSAO AUTORIZADA P"));
        EXPECT_EQ(texto(1, 42, 12, 6), QStringLiteral("******"));
        EXPECT_EQ(texto(1, 59, 2), QStringLiteral("Folha 01 / %1 - Continua...").arg(c.paginas, 2, 10, QChar(u'0')));
        EXPECT_EQ(texto(2, 11, 148, 10), QStringLiteral("09/12/2026")) << "the continued header's date";
        EXPECT_EQ(texto(2, 19, 10), QStringLiteral("DE TRANSPORTE .....  176,29"));
        EXPECT_EQ(texto(2, 20, 14, 8), QStringLiteral("CORTE 18"));
        EXPECT_EQ(texto(c.paginas, 59, 2),
                  QStringLiteral("Folha %1 / %1").arg(c.paginas, 2, 10, QChar(u'0')));
        if (c.paginas == 3) {
            EXPECT_EQ(texto(2, 35, 14, 8), QStringLiteral("CORTE 33"));
            EXPECT_EQ(texto(2, 59, 2), QStringLiteral("Folha 02 / 03 - Continua..."));
            EXPECT_EQ(texto(3, 20, 14, 8), QStringLiteral("CORTE 34"));
        }
    }
}

// A product sold by KG shows its quantity after the description and its
// weight in both columns; another unit with quantity 0 leaves the quantity
// column empty; the observation in pieces of 152; four invoices of five.
TEST_F(PrimozaTest, KgRuleObservationAndFourInvoices) {
    produto(1, QStringLiteral("PICANHA BOVINA RESFRIADA"));
    item(dcn, 1, 1, 3, 12.345, 38.9);
    produto(2, QStringLiteral("BANDEJA DE ISOPOR"), "UN");
    item(dcn, 2, 2, 0, 0, 1.37);
    for (int i = 2; i <= 5; ++i) {
        notaSaida(7100 + i, 7, 71230 + i);
        referencia(831, 7100 + i);
    }
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :O"),
            params({{QStringLiteral("O"), QString(152, u'A') + QString(48, u'B')}}));
    imprime();
    EXPECT_EQ(texto(1, 19, 2, 7), QStringLiteral("   1001"));
    EXPECT_EQ(texto(1, 19, 14, 41).trimmed(), QStringLiteral("PICANHA BOVINA RESFRIADA - 003"));
    EXPECT_EQ(texto(1, 19, 55, 12), QStringLiteral("      12,345"));
    EXPECT_EQ(texto(1, 19, 91, 12), QStringLiteral("      12,345"));
    EXPECT_EQ(texto(1, 19, 126, 10), QStringLiteral("    480,22"));
    EXPECT_EQ(texto(1, 20, 14, 17), QStringLiteral("BANDEJA DE ISOPOR"));
    EXPECT_EQ(texto(1, 20, 88, 17).trimmed(), QString()) << "no quantity for 0 units";
    EXPECT_EQ(texto(1, 37, 1), QString(152, u'A'));
    EXPECT_EQ(texto(1, 38, 1), QString(48, u'B'));
    EXPECT_EQ(texto(1, 54, 23), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    EXPECT_EQ(texto(1, 58, 23, 22), QStringLiteral("NOTA FISCAL Nro. 71234"));
    EXPECT_EQ(texto(1, 59, 1).trimmed(), QString());
    EXPECT_EQ(texto(1, 44, 12, 4), QStringLiteral("0,00")) << "the freight box shows zero";
    EXPECT_EQ(situacao(831), QStringLiteral("I"));
}

// The carrier's tax id by its entity's kind; an id without digits prints
// nothing instead of stopping the run; no carrier prints "O PROPRIO".
TEST_F(PrimozaTest, CarrierTaxIdByKind) {
    itens(dcn, 1);
    struct Caso {
        const char* nome;
        QVariant entidade;
        QString cgc;
        bool semTransportadora;
        const char* impresso;
    } casos[] = {
        {"empresa", 7301, QStringLiteral("52318467000188"), false, "52.318.467/0001-88"},
        {"ponto", 7301, QStringLiteral("."), false, "."},
        {"sem dígitos", 7301, QStringLiteral("ISENTO"), false, ""},
        {"sem entidade", QVariant(), QStringLiteral("52318467000188"), false, "52318467000188"},
        {"sem transportadora", QVariant(), QString(), true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.TRANSPORTADORA SET ID_ENTIDADE = :E, CGC = :C"),
                params({{QStringLiteral("E"), c.entidade}, {QStringLiteral("C"), c.cgc}}));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = :T"),
                params({{QStringLiteral("T"), c.semTransportadora ? QVariant() : QVariant(7401)}}));
        imprime();
        EXPECT_EQ(texto(1, 47, 128).trimmed(), QString::fromUtf8(c.impresso));
        if (c.semTransportadora) {
            EXPECT_EQ(texto(1, 47, 1, 9), QStringLiteral("O PROPRIO"));
        }
    }
}

TEST_F(PrimozaTest, RefusedDialogTouchesNothing) {
    itens(dcn, 1);
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    ImprimeNotaDevolucaoPrimoza(&janela(831), &impressora());
    EXPECT_EQ(documento().pageCount(), 0);
    EXPECT_EQ(situacao(831), QStringLiteral("A"));
}

} // namespace
} // namespace zelta::test
