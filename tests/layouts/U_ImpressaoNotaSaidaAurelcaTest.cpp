#include "frame/U_ZELTA.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaAurelca.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Company 5's invoices of load 77; each item weighed 10,25 kg at 13,457
// (137,93 a row), its ICMS group of nature 5101 with a 250-character
// observation; the load sealed, the order the load's first, a representative.
class SaidaAurelca : public NotaSaidaHistoria {
protected:
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5101, OBSERVACAO = "
                 "RPAD('ICMS DIFERIDO CONFORME ART. 313 DO RICMS SP ', 250, 'ABCDEFGHIJ')",
                 "UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = '778899' WHERE SEQUENCIAL_ROMANEIO = 77",
                 "UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1",
                 "INSERT INTO ZELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, FONE) VALUES (3101, 'JOAO PEREIRA', "
                 "'JOAO VENDAS', '1932114455')",
                 "INSERT INTO ZELTA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME) VALUES (31, 3101, "
                 "'JOAO PEREIRA')",
                 "INSERT INTO ZELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (4, 'LPT4')",
                 "INSERT INTO ZELTA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (5, 'LPT5')",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE) "
                 "VALUES (99, 'REMESSA', '1', 'NS')",
                 "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE) "
                 "VALUES (150, 'AMOSTRA', '1', 'NA')",
             })
            db.exec(QString::fromUtf8(sql));
        // The window read its company's parameters when it was shown.
        janela->Q_Parametros.close();
        janela->Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
        servicos.ports[QStringLiteral("LPT4")] = QStringLiteral("file:/tmp/lpt4");
        servicos.ports[QStringLiteral("LPT5")] = QStringLiteral("file:/tmp/lpt5");
    }

    // An invoice of `produtos` items; its order is the load's `ordem`-th.
    int notaAurelca(int seq, int numero, int produtos, int ordem = 1, const QString& situacao = {}) {
        nota({seq, numero, 5, 901, produtos, situacao});
        exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_UNITARIO = 13.457, PESO = 10.25, "
                            "CODIGO_SITUACAO_TRIBUTARIA = '000', ALIQUOTA_ICMS = 12 WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq}});
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :O, CODIGO_REPRESENTANTE = 31 "
                            "WHERE SEQUENCIAL_PEDIDO = :S"),
             {{QStringLiteral("S"), seq}, {QStringLiteral("O"), ordem}});
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = :T, VALOR_TOTAL = :T + 17.37, "
                            "FRETE = 17.37, PESO_LIQUIDO = :P, PESO_BRUTO = :P + 7.3, SELO_FISCAL = 'SF-20931' "
                            "WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
             {{QStringLiteral("S"), seq},
              {QStringLiteral("T"), (core::Decimal::parse(QStringLiteral("137.93")) * produtos).toDouble()},
              {QStringLiteral("P"), (core::Decimal::parse(QStringLiteral("10.25")) * produtos).toDouble()}});
        return seq;
    }
    // Titles of the invoice's order, one per value.
    void titulos(int seq, std::initializer_list<const char*> valores) {
        int k = 0;
        for (const char* v : valores) {
            ++k;
            exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (:T, 5, "
                                "'0-' || :K, 901, :V, TO_DATE('10/12/2026', 'DD/MM/YYYY'), "
                                "TO_DATE('10/12/2026', 'DD/MM/YYYY') + 14 * :K)"),
                 {{QStringLiteral("T"), seq * 100 + k},
                  {QStringLiteral("K"), k},
                  {QStringLiteral("V"), core::Decimal::parse(QString::fromLatin1(v)).toDouble()}});
            exec(
                QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:T, :S, :S, 0)"),
                {{QStringLiteral("T"), seq * 100 + k}, {QStringLiteral("S"), seq}});
        }
    }
    void aurelca() { executa(&ImprimeNotaSaidaAurelca); }
    void limpa() {
        for (const char* t :
             {"ZELTA_VEN.ITEM_SAIDA_PRODUTO", "ZELTA_FIS.TRIBUTACAO_SAIDA", "ZELTA_MAT.NOTA_SAIDA", "ZELTA_VEN.PEDIDO"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    // The preview's print button pressed on every job.
    void imprimeNaPrevia() {
        servicos.onPreview = [](const print::Document&, const print::PreviewOptions&,
                                const std::function<void()>& imprime) { imprime(); };
    }
    const print::Document& doc() const { return janela->RDprint.documento(); }
    QString at(int pagina, int linha, int coluna, int n = -1) const {
        return LayoutTest::linha(doc(), pagina, linha).mid(coluna - 1, n);
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> p = {}) {
        db.exec(sql, params(p));
    }
};

// Eleven products and the load's seal: eleven rows on the first sheet, the
// total carried to the second with the seal; the due dates three a line
// (tests/layouts/golden/gera_saida_aurelca.py).
TEST_F(SaidaAurelca, TheSheetsOfATwelveRowInvoice) {
    notaAurelca(1, 4711, 11);
    titulos(1, {"380.11", "380.11", "380.11", "380.12"});
    seleciona({1});
    imprimeNaPrevia();
    aurelca();
    ASSERT_EQ(servicos.previews.size(), 1u);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 83);
    EXPECT_EQ(janela->RDprint.PortaComunicacao, QStringLiteral("LPT3"));
    confereGolden(QStringLiteral("saida_aurelca_12.txt"));
    EXPECT_EQ(estado(1), QStringLiteral("I|1|4711|") + QStringLiteral("11/12"));
}

// Eleven rows fit one sheet; twelve break after the eleventh; twenty-two
// make two full sheets, the break coming only while rows remain.
TEST_F(SaidaAurelca, SheetsByRowCount) {
    struct Caso {
        int produtos;
        int folhas;
        const char* rodapeUltima; // line 65 of the last sheet
    } casos[] = {{10, 1, ""}, {11, 2, "Folha 02 / 02"}, {21, 2, "Folha 02 / 02"}, {22, 3, "Folha 03 / 03"}};
    // No observation, so the classifications stay clear of the sheet line.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = NULL"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produtos);
        limpa();
        notaAurelca(1, 4711, c.produtos); // the seal makes one row more
        seleciona({1});
        aurelca();
        ASSERT_EQ(doc().pageCount(), c.folhas);
        EXPECT_EQ(at(c.folhas, 65, 13).trimmed(), QString::fromLatin1(c.rodapeUltima));
        for (int f = 1; f < c.folhas; ++f) {
            EXPECT_EQ(at(f, 65, 13), QStringLiteral("Folha %1 / %2 - Continua...")
                                         .arg(f, 2, 10, QLatin1Char('0'))
                                         .arg(c.folhas, 2, 10, QLatin1Char('0')));
            // On a sheet that both receives and carries a total the carry-out
            // falls on line 37, under the authorisation text.
            EXPECT_EQ(at(f, f == 1 ? 36 : 37, 8, 13), QLatin1String(f == 1 ? "A TRANSPORTAR" : "EMISSAO AUTOR"));
            EXPECT_EQ(at(f + 1, 25, 8, 13), QStringLiteral("DE TRANSPORTE"));
            // A continued sheet repeats the header, not the time, the seal line or the due dates.
            EXPECT_EQ(at(f + 1, 6, 70), QStringLiteral("004711"));
            EXPECT_EQ(at(f + 1, 18, 74), QString());
            EXPECT_EQ(at(f + 1, 19, 14), QString());
        }
        // The carried total: the eleven rows of the first sheet, 11 x 137,93.
        if (c.folhas > 1) {
            EXPECT_EQ(at(2, 25, 65, 10), QStringLiteral("  1.517,23"));
        }
    }
}

// The seal row prints on the load's first order only; on a later one its
// line stays blank, and the row still counts.
TEST_F(SaidaAurelca, TheSealOnlyOnTheLoadsFirstOrder) {
    notaAurelca(1, 4711, 2, 1);
    notaAurelca(2, 4712, 2, 2);
    seleciona({2, 1});
    aurelca();
    ASSERT_EQ(servicos.previews.size(), 2u);
    const print::Document primeira = servicos.previewDocuments[0];
    const print::Document segunda = servicos.previewDocuments[1];
    EXPECT_EQ(LayoutTest::linha(primeira, 1, 27).mid(7, 40), QStringLiteral("NUMERO DO LACRE..........:  778899"));
    EXPECT_EQ(LayoutTest::linha(segunda, 1, 6).mid(69, 6), QStringLiteral("004712"));
    EXPECT_EQ(LayoutTest::linha(segunda, 1, 27), QString());
}

// The port follows the billing type: species "NS" with category 99 type 4,
// "NA" with 150 type 5, anything else 3; a type without a port warns and
// ends the run with nothing printed for that invoice.
TEST_F(SaidaAurelca, ThePortOfTheBillingType) {
    struct Caso {
        const char* especie;
        int categoria;
        const char* porta;
    } casos[] = {{"NS", 99, "LPT4"}, {"NA", 150, "LPT5"}, {"NS", 150, "LPT3"}, {"NF", 1, "LPT3"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porta);
        limpa();
        notaAurelca(1, 4711, 1);
        exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ESPECIE = :E, SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
             {{QStringLiteral("E"), QString::fromLatin1(c.especie)}, {QStringLiteral("C"), c.categoria}});
        seleciona({1});
        aurelca();
        EXPECT_EQ(janela->RDprint.PortaComunicacao, QString::fromLatin1(c.porta));
    }

    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 3"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ESPECIE = 'NF', SEQUENCIAL_CATEGORIA_PEDIDO = 1"));
    const size_t antes = servicos.previews.size();
    dialogs.expect(QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento."))
        .type(ui::mtWarning);
    EXPECT_THROW(aurelca(), Abort);
    EXPECT_EQ(servicos.previews.size(), antes);
}

// The invoice is marked printed once its job reaches the printer: a preview
// closed unprinted writes nothing, an invoice printed before is not written
// again, and the series is the company's only when it controls its numbering.
TEST_F(SaidaAurelca, WrittenBackOnceTheJobPrints) {
    notaAurelca(1, 4711, 1);
    notaAurelca(2, 4712, 1, 1, QStringLiteral("I"));
    seleciona({1, 2});
    aurelca();
    EXPECT_EQ(servicos.previews.size(), 2u);
    EXPECT_EQ(estado(1), QStringLiteral("-|-|4711|-"));

    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '3' "
                       "WHERE CODIGO_EMPRESA = 5"));
    imprimeNaPrevia();
    aurelca();
    const QString hoje = QStringLiteral("11/12");
    EXPECT_EQ(estado(1), QStringLiteral("I|3|4711|") + hoje);
    EXPECT_EQ(estado(2), QStringLiteral("I|-|4712|-"));
    // The number printed is the stored one, left in the window's number.
    EXPECT_EQ(janela->numero_nota_inicial, 4712);
}

// Seven titles take three lines (three, three, one); a foreign customer shows
// the placeholder tax id, "ISENTO" and the gross weight, others no gross weight.
TEST_F(SaidaAurelca, DueDatesAndTheForeignCustomer) {
    notaAurelca(1, 4711, 1);
    titulos(1, {"1234.56", "2.07", "3.5", "4444.44", "5.01", "6.02", "7.03"});
    seleciona({1});
    aurelca();
    EXPECT_EQ(at(1, 21, 8, 10), QStringLiteral("24/12/2026"));
    EXPECT_EQ(at(1, 21, 19, 10), QStringLiteral("  1.234,56"));
    EXPECT_EQ(at(1, 21, 71, 10), QStringLiteral("      3,50"));
    EXPECT_EQ(at(1, 22, 19, 10), QStringLiteral("  4.444,44"));
    EXPECT_EQ(at(1, 23, 8, 10), QStringLiteral("18/03/2027"));
    EXPECT_EQ(at(1, 23, 19, 10), QStringLiteral("      7,03"));
    EXPECT_EQ(at(1, 24, 1), QString());
    EXPECT_EQ(at(1, 56, 56, 10), QString(10, u' '));

    db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 902"));
    aurelca();
    EXPECT_EQ(at(1, 14, 53, 18), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(at(1, 18, 53, 6), QStringLiteral("ISENTO"));
    EXPECT_EQ(at(1, 56, 56, 10), QStringLiteral("     17,55"));
}

} // namespace
} // namespace zelta::test
