#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaOmbrel.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Company 5 numbering at print (its sequence at 1000); each item 2 units,
// 10,25 kg at 13,457 (137,93 a row).
class SaidaOmbrel : public NotaSaidaHistoria {
protected:
    int notaOmbrel(int seq, int numero, int itens, const QString& situacao = {}) {
        nota({seq, numero, 5, 901, itens, situacao});
        exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 13.457, PESO = 10.25 "
                            "WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq}});
        return seq;
    }
    void ombrel() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        executa(&ImprimeNotaSaidaOmbrel);
    }
    const print::Document& doc() const { return janela->RDprint.documento(); }
    QString at(int pagina, int linha, int coluna, int n = -1) const {
        return LayoutTest::linha(doc(), pagina, linha).mid(coluna - 1, n);
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.exec(sql, params(p));
    }
    void limpa() {
        for (const char* t :
             {"ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

// One job after the print dialog, a page per invoice in number order, each
// numbered from its company's sequence and written back with it; a cancelled
// dialog prints and numbers nothing; an invoice printed before is numbered
// and written back again, as every invoice the form prints.
TEST_F(SaidaOmbrel, NumbersAndPagesOfARun) {
    notaOmbrel(2, 0, 1);
    notaOmbrel(1, 0, 1);
    notaOmbrel(3, 900, 1, QStringLiteral("I"));
    seleciona({2, 1, 3});
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    executa(&ImprimeNotaSaidaOmbrel);
    EXPECT_EQ(estado(1), QStringLiteral("-|-|0|-"));

    ombrel();
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(at(1, 7, 148, 6), QStringLiteral("001001"));
    EXPECT_EQ(at(2, 68, 107, 6), QStringLiteral("001002"));
    EXPECT_EQ(at(3, 7, 148, 6), QStringLiteral("001003"));
    EXPECT_EQ(estado(1), QStringLiteral("I|1|1001|11/12"));
    EXPECT_EQ(estado(2), QStringLiteral("I|1|1002|11/12"));
    EXPECT_EQ(estado(3), QStringLiteral("I|1|1003|11/12"));
}

// A preview numbers and writes nothing: an invoice not printed yet shows the
// company's next number, one printed before its own.
TEST_F(SaidaOmbrel, APreviewWritesNothingAndShowsAPrintedInvoiceUnderItsOwnNumber) {
    notaOmbrel(1, 0, 1);
    notaOmbrel(2, 900, 1, QStringLiteral("I"));
    seleciona({1, 2});
    janela->RDprint.OpcoesPreview.Preview = true;
    ombrel();
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(at(1, 7, 148, 6), QStringLiteral("001001"));
    EXPECT_EQ(at(2, 7, 148, 6), QStringLiteral("000900"));
    EXPECT_EQ(estado(1), QStringLiteral("-|-|0|-"));
    EXPECT_EQ(estado(2), QStringLiteral("I|-|900|-"));
}

// The body always reads the one-row-per-item statement (NCM, products'
// total), whatever an earlier form left in the item query; the discount
// block and the observations start by item count.
TEST_F(SaidaOmbrel, TheDiscountBlockAndTheObservationsFollowTheItemCount) {
    struct Caso {
        int itens;
        int desconto;    // the block's first line
        int observacoes; // the first observation line
    } casos[] = {{9, 35, 39}, {10, 38, 41}, {12, 36, 39}, {13, 37, 41}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        limpa();
        notaOmbrel(1, 0, c.itens);
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 2.5"));
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR NA DOCA 3'"));
        janela->Q_Item_Nota.sql().setText(QStringLiteral("SELECT 1 CODIGO_PRODUTO FROM DUAL"));
        seleciona({1});
        ombrel();
        EXPECT_EQ(at(1, 28, 60, 8), QStringLiteral("02011001"));
        EXPECT_EQ(at(1, c.desconto, 121, 19), QStringLiteral("SUBTOTAL.........: "));
        const QString produtos =
            PadLeft(Picture(QStringLiteral("###,###,##0.00"),
                            QVariant::fromValue(core::Decimal::parse(QStringLiteral("137.93")) * c.itens)),
                    10);
        EXPECT_EQ(at(1, c.desconto, 147, 10), produtos);
        EXPECT_EQ(at(1, c.observacoes, 9, 18), QStringLiteral("ENTREGAR NA DOCA 3"));
    }
    // 2,5 % of 13 x 137,93 = 1.793,09: 44,83 (44,827 rounded)
    EXPECT_EQ(at(1, 38, 147, 10), QStringLiteral("     44,83"));
}

// A blank volume species prints "DIVERSOS"; the form's own totals and stub.
TEST_F(SaidaOmbrel, TotalsVolumesAndStub) {
    notaOmbrel(1, 0, 2);
    exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ESPECIE_VOLUMES = '  ', VALOR_TOTAL = 293.23"));
    seleciona({1});
    ombrel();
    EXPECT_EQ(at(1, 54, 34, 8), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(at(1, 47, 148, 6), QStringLiteral("293,23"));
    EXPECT_EQ(at(1, 54, 152, 6), QStringLiteral("20,500"));
    EXPECT_EQ(at(1, 68, 107, 6), QStringLiteral("001001"));
    EXPECT_EQ(at(1, 57, 10, 8), QStringLiteral("Nat. Op."));
}

// The fiscal area by the company's base percentage: the ICMS summary, with
// the freight (37,45 at 12 %) taken out when the company prints it; the
// freight-service statement, with the retained ICMS for an invoice of another
// state; nothing for a negative base. The closing lines follow each.
TEST_F(SaidaOmbrel, TheFiscalAreaByBasePercentageAndFreight) {
    notaOmbrel(1, 0, 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = 37.45, ALIQUOTA_FRETE = 12"));
    // The customer's city has a freight price of type 1 for the company.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('13010-000', 99001)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_PEC.PRECO_FRETE (CODIGO_CIDADE, CODIGO_EMPRESA, TIPO_FRETE) VALUES (99001, 5, 1)"));
    seleciona({1});
    struct Texto {
        int linha, coluna;
        const char* texto;
    };
    struct Caso {
        int base;
        int frete;
        const char* uf;
        std::vector<Texto> textos;
    } casos[] = {
        {0,
         0,
         "SP",
         {{57, 10, "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"},
          {58, 10, "   5101"},
          {58, 19, "      200,00"},
          {58, 32, "VENDA NO ESTADO       "},
          {58, 57, "       24,00"},
          {58, 74, "12,00"},
          {59, 10, "FAVOR DEVOLVER O CANHOTO"},
          {60, 10, "Pedido No. - 5001"}}},
        {0,
         1,
         "SP",
         {{58, 19, "      162,55"},
          {58, 57, "       19,51"},
          {59, 10, "Base Cálculo FRETE:"},
          {59, 30, "    37,45"},
          {59, 42, "Valor ICMS Frete"}, // the amount's blank covers the colon, as the form places them
          {59, 58, "     4,49"},
          {59, 67, " Aliq:"},
          {59, 74, "12,00"},
          {60, 10, "FAVOR DEVOLVER"}}},
        {30,
         1,
         "SP",
         {{57, 10, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
          {58, 10, "VALOR DA PRESTACAO R$               37,45"},
          {59, 10, "RESPONSAVEL PELO ICMS - WENDORA EXPORT. DE ALIM. E LOGISTICA LTDA"},
          {60, 10, "FAVOR DEVOLVER"}}},
        {30,
         1,
         "MS",
         {{59, 10, "BASE DE CALCULO    R$               11,24"},
          {60, 10, "ICMS A SER RETIDO  R$                1,35"},
          {61, 10, "RESPONSAVEL PELO ICMS"},
          {62, 10, "FAVOR DEVOLVER"}}},
        {-5, 1, "SP", {{57, 1, ""}, {40, 10, "FAVOR DEVOLVER"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.base) + "/" + std::to_string(c.frete) + "/" + c.uf);
        exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERCENTUAL_BASE = :B, IMPRIME_FRETE_NOTA = :F"),
             {{QStringLiteral("B"), c.base}, {QStringLiteral("F"), c.frete}});
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET UF = :U, SITUACAO = NULL"),
             {{QStringLiteral("U"), QString::fromLatin1(c.uf)}});
        janela->Q_Parametros.close();
        ombrel();
        for (const Texto& t : c.textos) {
            const QString esperado = QString::fromUtf8(t.texto);
            EXPECT_EQ(at(1, t.linha, t.coluna, esperado.isEmpty() ? -1 : int(esperado.size())).toStdString(),
                      esperado.toStdString())
                << t.linha << ":" << t.coluna;
        }
    }
}

} // namespace
} // namespace zelta::test
