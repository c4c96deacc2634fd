#include "frame/U_Texto.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacenContinuo.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

QString desde(const print::Document& d, int pagina, int linha, int coluna) {
    return LayoutTest::linha(d, pagina, linha).mid(coluna - 1);
}

// Where each continuous form puts its item block, as its print map gives it.
struct Formulario {
    const char* nome;
    LayoutNotaSaidaFn layout;
    int capacidade;      // counted lines on the first page
    int primeiraItem;    // the first item-block line
    int linhaTransporte; // the carried-total line
    int colunaProduto;   // the product code's column
    int linhaTotais;     // the totals box (products total at 145)
    int linhaTitulo;     // the first title's line
    int colunaTitulo;    // its number's column
    int titulos;         // titles the form prints
};
const Formulario kFormularios[] = {
    {"Continuo", &ImprimeNotaSaidaGlacenContinuo, 25, 28, 53, 2, 57, 21, 107, 4},
    {"Sorrada", &ImprimeNotaSaidaGlacenSorrada, 24, 28, 52, 1, 53, 22, 22, 9},
    {"Morendo", &ImprimeNotaSaidaGlacenMorendo, 25, 27, 52, 2, 52, 19, 107, 6},
};

// The group's companies 2 and 3 (3 in MS, with an inspection number), the plants
// 4 and 5 and company 9 of the Morendo plant. Rows cost 13,457 a kilo: 134,57 each.
class SaidaGlacenContinua : public NotaSaidaHistoria {
protected:
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_FIS.EMPRESA SET RAZAO_SOCIAL = 'GLACEN MATRIZ', SIF = '1234' WHERE CODIGO_EMPRESA = 2",
                 "UPDATE ZELTA_FIS.EMPRESA SET RAZAO_SOCIAL = 'GLACEN CAMPO GRANDE LTDA', SIF = '3321', UF = 'MS' "
                 "WHERE "
                 "CODIGO_EMPRESA = 3",
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, SIF) VALUES (4, "
                 "'GLACEN RAVELO INDUSTRIA DE ALIMENTOS FRIGORIFICADOS LTDA', 'MS', 'FRIG', '4455')",
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, SIF) VALUES (9, "
                 "'MORENDO FRIGORIFICO', 'GO', 'FRIG', '9090')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (2, 3000)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 4000)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 5000)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (9, 9000)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    void nota13457(int seq, int empresa, int itens) {
        nota({seq, 0, empresa, 901, itens});
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 13.457 WHERE "
                               "SEQUENCIAL_NOTA_SAIDA = :S"),
                params({{QStringLiteral("S"), seq}}));
    }
    void titulos(int seq, int quantos) {
        for (int t = 1; t <= quantos; ++t) {
            const int id = seq * 10 + t;
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
                                   "VALOR, DATA_VENCIMENTO) "
                                   "VALUES (:I, :N, :V, TO_DATE('10/12/2026', 'DD/MM/YYYY') + :D)"),
                    params({{QStringLiteral("I"), id},
                            {QStringLiteral("N"), QStringLiteral("0-%1").arg(t)},
                            {QStringLiteral("V"), 123.45 * t},
                            {QStringLiteral("D"), 30 * t}}));
            db.exec(
                QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:I, :S, :S, 0)"),
                params({{QStringLiteral("I"), id}, {QStringLiteral("S"), seq}}));
        }
    }
    void frete(int seq, const char* valor) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = %1 WHERE SEQUENCIAL_NOTA_SAIDA = :S")
                    .arg(QLatin1String(valor)),
                params({{QStringLiteral("S"), seq}}));
    }
    void observacaoCorpo(int seq, const QString& texto) {
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :O WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
            params({{QStringLiteral("O"), texto}, {QStringLiteral("S"), seq}}));
    }
    QString registro(int seq) {
        return render(
            db.rows(QStringLiteral("SELECT NVL(N.SITUACAO, '-'), N.NOTA_SAIDA, S.SEQUENCIA_NOTA "
                                   "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S "
                                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = :S AND S.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
                    params({{QStringLiteral("S"), seq}})));
    }
    void limpa() {
        for (const char* t :
             {"ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO",
              "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER", "ZELTA_FIN.TITULO_RECEBER"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

// A full first page holds its capacity; one line more carries the total of
// the lines printed (a non-round sum) to the next page, which holds one line
// fewer, and the boxes of the page left behind show asterisks.
TEST_F(SaidaGlacenContinua, TheItemBlockCarriesItsTotalPastEachPagesCapacity) {
    for (const Formulario& f : kFormularios) {
        SCOPED_TRACE(f.nome);
        struct Caso {
            int itens;
            int paginas;
        } casos[] = {{f.capacidade, 1}, {f.capacidade + 1, 2}, {2 * f.capacidade - 1, 2}, {2 * f.capacidade, 3}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.itens);
            limpa();
            db.exec(QStringLiteral(
                "UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4000 WHERE CODIGO_EMPRESA = 3"));
            nota13457(1, 3, c.itens);
            seleciona({1});
            executa(f.layout);
            const print::Document& d = documento();
            ASSERT_EQ(d.pageCount(), c.paginas);
            EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 88);
            EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 165);
            EXPECT_EQ(janela->RDprint.TamanhoQteLPP, print::Oito);
            if (c.paginas == 1) {
                EXPECT_TRUE(desde(d, 1, f.primeiraItem + f.capacidade - 1, f.colunaProduto)
                                .startsWith(QStringLiteral("   10")));
                EXPECT_TRUE(desde(d, 1, f.linhaTransporte, 10).left(20).trimmed().isEmpty() ||
                            f.linhaTransporte == f.linhaTotais);
                EXPECT_FALSE(paginas(d).contains(QStringLiteral("A TRANSPORTAR")));
                continue;
            }
            // The first page: the carried total of its rows, asterisks in the total box.
            const QString primeira =
                Picture(QStringLiteral("##,###,##0.00"),
                        (core::Decimal::parse(QStringLiteral("134.57")) * f.capacidade).toVariant());
            EXPECT_TRUE(desde(d, 1, f.linhaTransporte, 38).startsWith(primeira))
                << desde(d, 1, f.linhaTransporte, 1).toStdString();
            if (f.linhaTransporte != f.linhaTotais) {
                EXPECT_EQ(desde(d, 1, f.linhaTransporte, 10),
                          QStringLiteral("A TRANSPORTAR....           ") + primeira);
            }
            EXPECT_EQ(desde(d, 1, f.linhaTotais, 145), QStringLiteral("********"));
            // The second page opens with the same total; the breaking row below it.
            EXPECT_EQ(desde(d, 2, f.primeiraItem, 10), QStringLiteral("DE TRANSPORTE....           ") + primeira);
            EXPECT_TRUE(desde(d, 2, f.primeiraItem + 1, f.colunaProduto).startsWith(QStringLiteral("   10")));
            if (c.paginas == 2) {
                EXPECT_TRUE(desde(d, 2, f.linhaTotais, 145)
                                .startsWith(Picture(QStringLiteral("###,###,##0.00"), 200 * c.itens)));
                if (c.itens == 2 * f.capacidade - 1) {
                    EXPECT_TRUE(desde(d, 2, f.primeiraItem + f.capacidade - 1, f.colunaProduto)
                                    .startsWith(QStringLiteral("   10")))
                        << "a further page holds one line fewer";
                }
            } else {
                // Two pages of rows: 2R - 1 lines carried, the second total one row later.
                const QString segunda =
                    Picture(QStringLiteral("##,###,##0.00"),
                            (core::Decimal::parse(QStringLiteral("134.57")) * (2 * f.capacidade - 1)).toVariant());
                EXPECT_TRUE(desde(d, 2, f.linhaTransporte, 38).startsWith(segunda));
                EXPECT_EQ(desde(d, 3, f.primeiraItem, 10), QStringLiteral("DE TRANSPORTE....           ") + segunda);
            }
            EXPECT_EQ(registro(1), QStringLiteral("I|4001|4001"));
        }
    }
}

// Each form's pages at its capacity and one line past it, as the forms' print
// maps place them (tests/layouts/golden/gera_glacen_continuo.py): the carried
// total at the foot of the first page among the asterisks of its boxes (on
// Morendo the box line is the carried line's, and its asterisks cover part
// of the text), the brought-forward line on the next.
TEST_F(SaidaGlacenContinua, EachFormsPagesAtItsCapacityAndOneLinePast) {
    struct Caso {
        LayoutNotaSaidaFn layout;
        int itens;
        const char* golden;
    } casos[] = {
        {&ImprimeNotaSaidaGlacenContinuo, 25, "saida_continuo_25.txt"},
        {&ImprimeNotaSaidaGlacenContinuo, 26, "saida_continuo_26.txt"},
        {&ImprimeNotaSaidaGlacenSorrada, 24, "saida_sorrada_24.txt"},
        {&ImprimeNotaSaidaGlacenSorrada, 25, "saida_sorrada_25.txt"},
        {&ImprimeNotaSaidaGlacenMorendo, 25, "saida_morendo_25.txt"},
        {&ImprimeNotaSaidaGlacenMorendo, 26, "saida_morendo_26.txt"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.golden);
        limpa();
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4000 WHERE CODIGO_EMPRESA = 3"));
        nota13457(1, 3, c.itens);
        const QVariant total = 134.57 * c.itens;
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = ROUND(:T, 2), VALOR_TOTAL = ROUND(:T, 2)"),
            params({{QStringLiteral("T"), total}}));
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.TRIBUTACAO_SAIDA SET BASE_CALCULO = ROUND(:T, 2), "
                               "IMPOSTO_DEBITADO = ROUND(ROUND(:T, 2) * 0.12, 2)"),
                params({{QStringLiteral("T"), total}}));
        seleciona({1});
        executa(c.layout);
        confereGolden(QString::fromLatin1(c.golden));
    }
}

// A body note prints a line per carriage return and may break across pages;
// its SUFRAMA discount stands on the line where it ends. A final carriage
// return adds no line, two in a row leave an empty one.
TEST_F(SaidaGlacenContinua, ABodyNoteTakesALinePerCarriageReturnAndMayBreakAcrossPages) {
    struct Caso {
        const char* texto;
        std::vector<const char*> linhas;
    } casos[] = {
        {"ENTREGA NO CD\r\nDOCA 4", {"ENTREGA NO CD", "DOCA 4"}},
        {"ENTREGA NO CD\r\n", {"ENTREGA NO CD"}},
        {"ENTREGA\r\n\r\nDOCA 4", {"ENTREGA", "", "DOCA 4"}},
        {"PORTÃO 2", {"PORTAO 2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        limpa();
        nota13457(1, 2, 3);
        observacaoCorpo(1, QString::fromUtf8(c.texto));
        seleciona({1});
        executa(&ImprimeNotaSaidaGlacenContinuo);
        const print::Document& d = documento();
        for (size_t i = 0; i < c.linhas.size(); ++i)
            EXPECT_EQ(desde(d, 1, 31 + int(i), 11).left(20).trimmed(), QString::fromUtf8(c.linhas[i])) << i;
        EXPECT_TRUE(desde(d, 1, 31 + int(c.linhas.size()), 11).left(20).trimmed().isEmpty());
    }
    // 24 rows, a three-line note whose second line breaks the page, and the ICMS waiver with its discount.
    limpa();
    nota13457(1, 2, 24);
    observacaoCorpo(1, QStringLiteral("LINHA UM\r\nLINHA DOIS\r\nLINHA TRES"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (1, 'IC', 0, 17.83)"));
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenContinuo);
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(desde(d, 1, 52, 11).left(8), QStringLiteral("LINHA UM"));
    EXPECT_EQ(desde(d, 1, 53, 10), QStringLiteral("A TRANSPORTAR....           3.229,68"))
        << "24 rows of 134,57, the note adds nothing";
    EXPECT_EQ(desde(d, 2, 29, 11).left(10), QStringLiteral("LINHA DOIS"));
    EXPECT_EQ(desde(d, 2, 30, 11).left(10), QStringLiteral("LINHA TRES"));
    EXPECT_EQ(desde(d, 2, 31, 11).left(15), QStringLiteral("ICMS DISPENSADO"));
    EXPECT_EQ(desde(d, 2, 31, 140).left(10), QStringLiteral("     17,83")) << "the discount on the note's line";
}

// Four titles on Continuo, six on Morendo, nine in two columns on Sorrada; the
// rest left out. Printed under the invoice's new number.
TEST_F(SaidaGlacenContinua, EachFormPrintsItsTitlesAndLeavesTheRestOut) {
    for (const Formulario& f : kFormularios) {
        SCOPED_TRACE(f.nome);
        limpa();
        nota13457(1, 3, 1);
        titulos(1, 10);
        seleciona({1});
        executa(f.layout);
        const QString todas = paginas(documento());
        for (int t = 1; t <= 10; ++t) {
            const QString numero = QStringLiteral("4001-%1").arg(t);
            if (t > f.titulos) {
                EXPECT_FALSE(todas.contains(numero + u' ')) << t;
                continue;
            }
            int linha = f.linhaTitulo + t - 1, coluna = f.colunaTitulo;
            if (f.titulos == 9 && t > 4) {
                linha = f.linhaTitulo + t - 5;
                coluna = 60;
            }
            EXPECT_EQ(desde(documento(), 1, linha, coluna).left(6), numero) << t;
        }
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4000 WHERE CODIGO_EMPRESA = 3"));
    }
}

// The freight line: base, ICMS and rate for a company in MS (the rate of the
// freight price found with the last product row's freight type, even when a
// text row follows it); the CIF sentence elsewhere and always on Morendo.
TEST_F(SaidaGlacenContinua, TheFreightLineFollowsTheInvoicesCompanyState) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('13010-000', 3509502)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PEC.PRECO_FRETE (CODIGO_EMPRESA, CODIGO_CIDADE, TIPO_FRETE, VALOR) VALUES "
                       "(3, 3509502, 1, 0)"));
    struct Caso {
        LayoutNotaSaidaFn layout;
        int empresa;
        int linha;
        const char* esperado;
    } casos[] = {
        {&ImprimeNotaSaidaGlacenContinuo, 3, 30,
         // The ICMS value's blanks cover the caption's colon, as the form places them.
         "Base Cálculo FRETE:    31,17   Valor ICMS Frete     2,18 Aliq: 7,00"},
        {&ImprimeNotaSaidaGlacenContinuo, 2, 30,
         "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 31,17"},
        {&ImprimeNotaSaidaGlacenMorendo, 3, 29,
         "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 31,17"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        limpa();
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO"));
        nota13457(1, c.empresa, 1);
        frete(1, "31.17");
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ALIQUOTA_FRETE = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                           "VALUES (1, 'CO', 2, 4.13)"));
        seleciona({1});
        executa(c.layout);
        EXPECT_EQ(desde(documento(), 1, c.linha, 11), QString::fromUtf8(c.esperado));
    }
    // Sorrada has no freight line; its freight box still shows the freight by the freight price.
    limpa();
    nota13457(1, 3, 1);
    frete(1, "31.17");
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenSorrada);
    EXPECT_FALSE(paginas(documento()).contains(QStringLiteral("FRETE")));
    EXPECT_EQ(desde(documento(), 1, 56, 19).left(5), QStringLiteral("31,17"));
}

// The SIF line names each invoice's own company; Morendo knows company 9 by the group's name.
TEST_F(SaidaGlacenContinua, TheSifLineNamesTheInvoicesOwnCompany) {
    struct Caso {
        LayoutNotaSaidaFn layout;
        int empresa;
        int linha;
        const char* esperado;
    } casos[] = {
        {&ImprimeNotaSaidaGlacenContinuo, 3, 71, "MERCADORIA PRODUZIDA POR GLACEN CAMPO GRANDE LTDA SIF 3321"},
        {&ImprimeNotaSaidaGlacenContinuo, 9, 71, "MERCADORIA PRODUZIDA POR MORENDO FRIGORIFICO SIF 9090"},
        {&ImprimeNotaSaidaGlacenSorrada, 2, 68, "MERCADORIA PRODUZIDA POR GLACEN ALIMENTOS S.A. SIF 1234"},
        {&ImprimeNotaSaidaGlacenMorendo, 9, 66, "MERCADORIA PRODUZIDA POR DORUNA IND. COM. ALIM. LTDA. SIF 9090"},
    };
    int seq = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        ++seq;
        nota13457(seq, c.empresa, 1);
        seleciona({seq});
        executa(c.layout);
        EXPECT_EQ(desde(documento(), 1, c.linha, 3), QString::fromUtf8(c.esperado));
    }
}

// Morendo prints the number a third time, on the last page only.
TEST_F(SaidaGlacenContinua, MorendoPrintsTheNumberThreeTimesOnTheLastPage) {
    nota13457(1, 3, 26);
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenMorendo);
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 2);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(desde(d, p, 3, 145), QStringLiteral("004001"));
        EXPECT_EQ(desde(d, p, 83, 145), QStringLiteral("004001"));
    }
    EXPECT_TRUE(desde(d, 1, 69, 108).left(6).trimmed().isEmpty());
    EXPECT_EQ(desde(d, 2, 69, 108).left(6), QStringLiteral("004001"));
}

// A previewed run and an invoice printed before show the number held and write nothing.
// The load's driver, "Motorista: " and the name's first 80 characters at
// column 2 of each form's line: 78 on the Continuo form, 76 on Sorrada's, 75
// on Morendo's; nothing of it while the load has no driver.
TEST_F(SaidaGlacenContinua, TheDriverLinePrintsOnEachFormsLine) {
    const QString nome = QStringLiteral(
        "JOSE CARLOS DE ALBUQUERQUE PEREIRA DOS SANTOS FILHO TRANSPORTES "
        "RODOVIARIOS DE CARGAS REFRIGERADAS");
    const QString motorista = QStringLiteral("Motorista: ") + nome;
    db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (77, :N)"),
            params({{QStringLiteral("N"), nome}}));
    const int linhas[] = {78, 76, 75};
    for (size_t i = 0; i < std::size(kFormularios); ++i) {
        const Formulario& f = kFormularios[i];
        SCOPED_TRACE(f.nome);
        for (const bool comMotorista : {false, true}) {
            limpa();
            db.exec(
                QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = :M WHERE SEQUENCIAL_ROMANEIO = 77"),
                params({{QStringLiteral("M"), comMotorista ? QVariant(77) : QVariant()}}));
            nota13457(1, 3, 1);
            seleciona({1});
            executa(f.layout);
            if (!comMotorista) {
                EXPECT_FALSE(paginas(documento()).contains(QStringLiteral("Motorista")));
                continue;
            }
            EXPECT_EQ(LayoutTest::linha(documento(), 1, linhas[i]), u' ' + motorista.left(80));
        }
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4000 WHERE CODIGO_EMPRESA = 3"));
    }
}

// The Continuo form's price list: of fourteen products sold at 13,457 below
// their reference price the first twelve, "Pauta Fiscal:" on line 72 at
// column 3, each column's heading on line 73 at its product position (3, 27,
// 51), its four products on lines 74 to 77: the code right-aligned in 7 at the
// product position, the price right-aligned in 12 at 11, 35, 59.
TEST_F(SaidaGlacenContinua, TheContinuoPriceListHoldsTwelveProductsInColumnsOfFour) {
    for (int p = 3; p <= 14; ++p)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
                               "VALUES (50, :P, 21.37)"),
                params({{QStringLiteral("P"), p}}));
    nota13457(1, 3, 14);
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenContinuo);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 72, 3).left(14), QStringLiteral("Pauta Fiscal: "));
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        const int coluna = 3 + 24 * (n / 4), linha = 74 + n % 4;
        if (n % 4 == 0) {
            EXPECT_EQ(desde(d, 1, 73, coluna).left(21), QStringLiteral("Produto   Valor Pauta"));
        }
        EXPECT_EQ(desde(d, 1, linha, coluna).left(7), QStringLiteral("   %1").arg(1001 + n));
        EXPECT_EQ(desde(d, 1, linha, coluna + 8).left(12), n == 0   ? QStringLiteral("       25,00")
                                                           : n == 1 ? QStringLiteral("       20,00")
                                                                    : QStringLiteral("       21,37"));
    }
    for (int linha = 72; linha <= 78; ++linha)
        EXPECT_FALSE(LayoutTest::linha(d, 1, linha).left(80).contains(QStringLiteral("1013"))) << linha;
}

TEST_F(SaidaGlacenContinua, PreviewAndAPrintedInvoiceWriteNothing) {
    struct Caso {
        bool preview;
        const char* situacao;
        const char* registro;
    } casos[] = {{true, nullptr, "-|0|4000"}, {false, "I", "I|0|4000"}, {false, nullptr, "I|4001|4001"}};
    int seq = 0;
    for (const Caso& c : casos) {
        ++seq;
        SCOPED_TRACE(seq);
        nota({seq, 0, 3, 901, 1, c.situacao ? QString::fromLatin1(c.situacao) : QString()});
        titulos(seq, 1);
        janela->RDprint.OpcoesPreview.Preview = c.preview;
        seleciona({seq});
        executa(&ImprimeNotaSaidaGlacenContinuo);
        EXPECT_EQ(desde(documento(), 1, 4, 147), QStringLiteral("004001"));
        EXPECT_EQ(registro(seq), QString::fromLatin1(c.registro));
        const QString titulo =
            db.value(
                  QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
                                 "= :I"),
                  params({{QStringLiteral("I"), seq * 10 + 1}}))
                .toString();
        const bool gravada = c.registro[0] == 'I' && c.registro[2] == '4';
        EXPECT_EQ(titulo, gravada ? QStringLiteral("4001-1") : QStringLiteral("0-1"));
        EXPECT_EQ(desde(documento(), 1, 21, 107).left(6),
                  gravada ? QStringLiteral("4001-1") : QStringLiteral("0-1   "));
        if (c.preview) {
            ASSERT_FALSE(servicos.previews.empty());
            EXPECT_EQ(servicos.previews.back().printButton, print::Inativo);
        }
        janela->RDprint.OpcoesPreview.Preview = false;
    }
}

// A valid SUFRAMA registration drops the rates and the summary; an empty
// customer state drops the summary; the NCM list stands in either case.
TEST_F(SaidaGlacenContinua, SuframaAndAnEmptyStateDropTheSummary) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = "
                       "TO_DATE('31/12/2026', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 901"));
    nota13457(1, 3, 2);
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenContinuo);
    const print::Document& d = documento();
    EXPECT_TRUE(desde(d, 1, 28, 153).isEmpty()) << "no ICMS rate";
    EXPECT_EQ(desde(d, 1, 73, 3).left(29), QStringLiteral("CADASTRO SUFRAMA Nº 200123456"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("VENDA NO ESTADO")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Pauta Fiscal")));
    EXPECT_EQ(desde(d, 1, 76, 88).left(10), QStringLiteral("C1-0201100"));

    nota({2, 0, 3, 902, 1});
    seleciona({2});
    executa(&ImprimeNotaSaidaGlacenSorrada);
    EXPECT_FALSE(paginas(documento()).contains(QStringLiteral("VENDA NO ESTADO")));
    EXPECT_EQ(desde(documento(), 1, 73, 3).left(10), QStringLiteral("C1-0201100"));
}

// Three summary rows on Sorrada: the third shares line 73 with the first NCM code,
// as the form places them.
TEST_F(SaidaGlacenContinua, SorradasThirdSummaryRowMeetsTheNcmList) {
    nota13457(1, 3, 2);
    for (int k = 2; k <= 3; ++k)
        db.exec(QStringLiteral(
                    "INSERT INTO ZELTA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                    "ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (:I, 1, 1, 1, :N, 104.37, 7, 7.31, 'OUTRAS')"),
                params({{QStringLiteral("I"), 10 + k}, {QStringLiteral("N"), 5100 + k * 1000}}));
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenSorrada);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 71, 3).left(7), QStringLiteral("   5101"));
    EXPECT_EQ(desde(d, 1, 74, 3).left(10), QStringLiteral("C2-0201100"));
    EXPECT_TRUE(desde(d, 1, 73, 3).startsWith(QStringLiteral("C1-0201100"))) << desde(d, 1, 73, 1).toStdString();
    EXPECT_TRUE(desde(d, 1, 73, 10).contains(QStringLiteral("104,37"))) << "the summary row's base beside the code";
}

// Invoices of the plants print on their own forms, chosen by each invoice's company.
TEST_F(SaidaGlacenContinua, APlantsInvoicePrintsOnThePlantsForm) {
    nota13457(1, 3, 1);
    nota13457(2, 4, 1);
    seleciona({1, 2});
    executa(&ImprimeNotaSaidaGlacenSorrada);
    EXPECT_EQ(registro(1), QStringLiteral("I|4001|4001"));
    EXPECT_EQ(registro(2), QStringLiteral("I|5001|5001"));
    EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 96) << "the last invoice on the Ravelo form";
    EXPECT_EQ(desde(documento(), 1, 3, 120), QStringLiteral("005001"));
}

} // namespace
} // namespace zelta::test
