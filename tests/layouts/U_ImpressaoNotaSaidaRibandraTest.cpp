#include "layouts/outgoing/U_ImpressaoNotaSaidaRibandra.h"
#include "platform/core/Decimal.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Company 5 numbering at print (its sequence at 1000); each item weighed in
// one batch of 10,25 kg at 13,457, as the window's item statement reads it.
class SaidaRibandra : public NotaSaidaHistoria {
protected:
    int notaRibandra(int seq, int numero, int itens, const QString& situacao = {}) {
        nota({seq, numero, 5, 901, itens, situacao});
        exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 13.457, PESO = 10.25 "
                            "WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq}});
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                            "ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) SELECT ID_ITEM_SAIDA_PRODUTO, "
                            "ID_ITEM_SAIDA_PRODUTO, 'L-' || ID_ITEM_SAIDA_PRODUTO, 10.25 "
                            "FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq}});
        return seq;
    }
    void ribandra() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        executa(&ImprimeNotaSaidaRibandra);
    }
    const print::Document& doc() const { return janela->RDprint.documento(); }
    QString at(int pagina, int linha, int coluna, int n = -1) const {
        return LayoutTest::linha(doc(), pagina, linha).mid(coluna - 1, n);
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.exec(sql, params(p));
    }
    void limpa() {
        for (const char* t : {"ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE", "ZELTA_VEN.ITEM_SAIDA_PRODUTO",
                              "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    QString registro(int seq) {
        return render(
            db.rows(QStringLiteral("SELECT NVL(N.SITUACAO, '-'), N.NOTA_SAIDA, S.SEQUENCIA_NOTA "
                                   "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S "
                                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = :S AND S.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
                    params({{QStringLiteral("S"), seq}})));
    }
};

// Whole page as the form's print map places it
// (tests/layouts/golden/gera_ribandra.py).
TEST_F(SaidaRibandra, ThePageOfAnInvoice) {
    notaRibandra(1, 0, 3);
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 413.80, VALOR_TOTAL = 431.17, "
                       "FRETE = 17.37, PESO_BRUTO = 32.4, OBSERVACOES_CORPO = 'MANTER RESFRIADO'"));
    seleciona({1});
    ribandra();
    ASSERT_EQ(servicos.raw.size(), 1u);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 166);
    EXPECT_EQ(paginas(doc()).toStdString(), golden(QStringLiteral("saida_ribandra_3.txt")).toStdString());
    EXPECT_EQ(registro(1), QStringLiteral("I|1001|1001"));
}

// One job, a page per invoice in number order; under form control the
// window's number advances per invoice; a reprint keeps its number and
// writes nothing; a refused dialog prints and writes nothing.
TEST_F(SaidaRibandra, NumbersAndPagesOfARun) {
    notaRibandra(3, 30, 1);
    notaRibandra(1, 10, 1, QStringLiteral("I"));
    notaRibandra(2, 20, 1);
    seleciona({3, 1, 2});
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    executa(&ImprimeNotaSaidaRibandra);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_EQ(registro(2), QStringLiteral("-|20|1000"));

    ribandra();
    ASSERT_EQ(servicos.raw.size(), 1u);
    ASSERT_EQ(doc().pageCount(), 3);
    EXPECT_EQ(at(1, 2, 88, 6), QStringLiteral("000010"));
    EXPECT_EQ(at(2, 2, 88, 6), QStringLiteral("001001"));
    EXPECT_EQ(at(3, 61, 86, 6), QStringLiteral("001002"));
    EXPECT_EQ(registro(1), QStringLiteral("I|10|1002"));
    EXPECT_EQ(registro(2), QStringLiteral("I|1001|1002"));
    EXPECT_EQ(registro(3), QStringLiteral("I|1002|1002"));

    limpa();
    notaRibandra(1, 0, 1);
    notaRibandra(2, 0, 1);
    seleciona({1, 2});
    janela->controla_formulario = 2;
    janela->numero_nota_inicial = 500;
    ribandra();
    EXPECT_EQ(at(1, 2, 88, 6), QStringLiteral("000500"));
    EXPECT_EQ(at(2, 2, 88, 6), QStringLiteral("000501"));
    EXPECT_EQ(registro(2), QStringLiteral("I|501|501"));
    EXPECT_EQ(janela->numero_nota_inicial, 502);
}

// The body text starts on the line the item count gives: 34 under ten items,
// 33 with ten, 35 with eleven or twelve, 36 above; the volume species reads
// "DIVERSOS" when the last item's quantity passes 1.
TEST_F(SaidaRibandra, TheBodyTextFollowsTheItemCount) {
    struct Caso {
        int itens;
        int linha;
    } casos[] = {{9, 34}, {10, 33}, {11, 35}, {12, 35}, {13, 36}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        limpa();
        notaRibandra(1, 0, c.itens);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR NA DOCA 3'"));
        seleciona({1});
        ribandra();
        EXPECT_EQ(at(1, c.linha, 11), QStringLiteral("ENTREGAR NA DOCA 3"));
        EXPECT_EQ(at(1, 49, 20, 8), QStringLiteral("DIVERSOS"));
        EXPECT_EQ(at(1, 22 + c.itens, 83, 10), QStringLiteral("    137,93"));
    }
}

// The additional data by the company's base percentage and freight printing:
// the ICMS summary, with the freight (37,45 at 12 %) taken out when the
// company prints it; the transport service of agreement 25/90; nothing for a
// negative base.
TEST_F(SaidaRibandra, TheAdditionalDataByBasePercentageAndFreight) {
    notaRibandra(1, 10, 1, QStringLiteral("I"));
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
        QVariant base;
        int frete;
        std::vector<Texto> textos;
    } casos[] = {
        {QVariant(),
         0,
         {{52, 2, "Nat Op Base Calc ICMS  Valor do ICMS Aliq"},
          {53, 2, "   5101"},
          {53, 10, "      200,00"},
          {53, 25, "       24,00"},
          {53, 39, "12,00"},
          {54, 1, ""}}},
        {0,
         1,
         {{53, 2, "   5101"},
          {53, 11, "      162,55"},
          {53, 24, "VENDA NO ESTADO       "},
          {53, 49, "       19,51"},
          {53, 66, "12,00"},
          {54, 2, "Base de Cálculo do Frete: "},
          {54, 31, "       37,45"},
          {54, 57, "ICMS Fret"}, // the amount's blanks cover the label's end, as the form places them
          {54, 66, "        4,49"}}},
        {30,
         1,
         {{52, 2, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"},
          {53, 5, "VALOR DA PRESTACAO R$               37,45"},
          {54, 5, "BASE DE CALCULO    R$               11,24"},
          {55, 5, "ICMS A SER RETIDO  R$                1,35"}}},
        {-5, 1, {{52, 1, ""}, {53, 1, ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.base.toString().toStdString() + "/" + std::to_string(c.frete));
        exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERCENTUAL_BASE = :B, IMPRIME_FRETE_NOTA = :F"),
             {{QStringLiteral("B"), c.base}, {QStringLiteral("F"), c.frete}});
        ribandra();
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
