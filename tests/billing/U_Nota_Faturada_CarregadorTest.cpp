// What the billed-invoices window carries for the customers' layouts: the
// text helpers, the amount in words, the printer text file, the statements a
// layout reads (through a test layout called as the trade-bill print calls
// one) and the trade-bill statement chosen for the load.
#include "tests/billing/FaturamentoFixture.h"

#include "billing/U_Nota_Faturada.h"
#include "frame/LibraryFrame.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "tests/uisupport/Clerk.h"

#include <QTemporaryDir>
#include <memory>

namespace zelta::test {
namespace {

class CarregadorNotas : public FaturamentoTest {
protected:
    void TearDown() override {
        notas.reset();
        FaturamentoTest::TearDown();
    }
    TF_Nota_Faturada& janela() {
        if (!notas) notas = std::make_unique<TF_Nota_Faturada>();
        return *notas;
    }
    std::unique_ptr<TF_Nota_Faturada> notas;
};

TEST_F(CarregadorNotas, PaddingHelpersFillOrCutToTheWidth) {
    const struct {
        const char* texto;
        int largura;
        const char *rec, *zero, *space;
    } casos[] = {
        {"12", 5, "   12", "00012", "12   "},
        {"123456", 5, "123456", "123456", "12345"},
        {"12345", 5, "12345", "12345", "12345"},
        {"", 3, "   ", "000", "   "},
        {"AB", 0, "AB", "AB", ""},
        {"Mês", 4, " Mês", "0Mês", "Mês "},
    };
    TF_Nota_Faturada& n = janela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(n.RetRec(texto, c.largura), QString::fromUtf8(c.rec));
        EXPECT_EQ(n.RetZero(texto, c.largura), QString::fromUtf8(c.zero));
        EXPECT_EQ(n.RetSpace(texto, c.largura), QString::fromUtf8(c.space));
    }
}

// Amounts written out as Portuguese writes them: "e" joins the last group
// to the thousands only when it is below a hundred or whole hundreds, whole
// millions take "de" before the currency, singular for one.
TEST_F(CarregadorNotas, TheAmountInWordsIsWrittenInPortuguese) {
    const struct {
        const char* valor;
        const char* texto;
    } casos[] = {
        {"1234.56", "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"16478.40", "dezesseis mil quatrocentos e setenta e oito reais e quarenta centavos"},
        {"1001.99", "mil e um reais e noventa e nove centavos"},
        {"1100.25", "mil e cem reais e vinte e cinco centavos"},
        {"101.05", "cento e um reais e cinco centavos"},
        {"100.10", "cem reais e dez centavos"},
        {"1.01", "um real e um centavo"},
        {"0.01", "um centavo"},
        {"2000000.37", "dois milhões de reais e trinta e sete centavos"},
        {"1250317.83", "um milhão duzentos e cinquenta mil trezentos e dezessete reais e oitenta e três centavos"},
        {"999.995", "mil reais"},
    };
    TF_Nota_Faturada& n = janela();
    EXPECT_EQ(n.Extenso1.Currency, QStringList({QStringLiteral("real"), QStringLiteral("reais"),
                                                QStringLiteral("centavo"), QStringLiteral("centavos")}));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        n.Extenso1.setValue(core::Decimal::parse(QString::fromLatin1(c.valor)));
        EXPECT_EQ(n.Extenso1.Text(), QString::fromUtf8(c.texto));
    }
}

TEST_F(CarregadorNotas, SkippingLinesWritesThemToTheOpenFileAndAClosedOneRaises) {
    TF_Nota_Faturada& n = janela();
    n.num = 3;
    EXPECT_THROW(n.pula_linha(), Exception);
    QTemporaryDir dir;
    n.F.setFileName(dir.filePath(QStringLiteral("nota.txt")));
    ASSERT_TRUE(n.F.open(QIODevice::WriteOnly));
    n.F.write("NOTA 12462");
    n.pula_linha();
    n.F.close();
    ASSERT_TRUE(n.F.open(QIODevice::ReadOnly));
    EXPECT_EQ(n.F.readAll(), QByteArray("NOTA 12462\r\n\r\n\r\n"));
    n.F.close();
}

// What a layout found reading the window's statements for invoice 12462.
struct Leitura {
    int chamadas = 0;
    QStringList itens, pesos, farinha, empresa, titulos, semTitulo, itensLote, observacoes, linhasAurelca;
    QString sqlDuplicata;
    bool observacaoVazia = false;
} leitura;

QString dec(const db::Query& q, const char* campo) { return q.fieldByName(campo).asDecimal().toString(); }

void layout_leitura_teste(TF_Nota_Faturada** forma) {
    TF_Nota_Faturada& j = **forma;
    ++leitura.chamadas;
    const QVariant nota = 91003;
    j.Q_Item_Nota_MetodoC.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota}});
    for (j.Q_Item_Nota_MetodoC.first(); !j.Q_Item_Nota_MetodoC.eof(); j.Q_Item_Nota_MetodoC.next())
        leitura.itens << j.Q_Item_Nota_MetodoC.fieldByName("CODIGO_PRODUTO").asString() + u':' +
                             dec(j.Q_Item_Nota_MetodoC, "TOTAL_ITEM") + u':' +
                             j.Q_Item_Nota_MetodoC.fieldByName("TIPO_FRETE").asString() + u':' +
                             dec(j.Q_Item_Nota_MetodoC, "TOTAL_PRODUTOS") + u':' +
                             j.Q_Item_Nota_MetodoC.fieldByName("QUANTIDADE_REGISTROS").asString();
    j.Q_PesoNota.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota}});
    leitura.pesos << dec(j.Q_PesoNota, "PESO_LIQUIDO") << dec(j.Q_PesoNota, "PESO_BRUTO");
    j.Q_Nota_Farinha.open({{QStringLiteral("sequencial_nota_saida"), nota}});
    for (j.Q_Nota_Farinha.first(); !j.Q_Nota_Farinha.eof(); j.Q_Nota_Farinha.next())
        leitura.farinha << j.Q_Nota_Farinha.fieldByName("TIPO_FRETE").asString() + u':' +
                               dec(j.Q_Nota_Farinha, "TOTAL") + u':' + dec(j.Q_Nota_Farinha, "ALIQUOTA");
    j.Q_PesquisaEmpresa.open({{QStringLiteral("codigo_empresa"), 10}, {QStringLiteral("sequencial_nota_saida"), nota}});
    leitura.empresa << j.Q_PesquisaEmpresa.fieldByName("UF_EMPRESA").asString()
                    << j.Q_PesquisaEmpresa.fieldByName("UF_NOTA").asString();
    j.Q_TituloNota.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota}});
    for (j.Q_TituloNota.first(); !j.Q_TituloNota.eof(); j.Q_TituloNota.next())
        leitura.titulos << j.Q_TituloNota.fieldByName("NUMERO_TITULO").asString() + u':' +
                               dec(j.Q_TituloNota, "VALOR_PARCELA") + u':' + dec(j.Q_TituloNota, "VALOR") + u':' +
                               j.Q_TituloNota.fieldByName("VENCIMENTO").asString() + u':' +
                               j.Q_TituloNota.fieldByName("TOTAL_TITULOS").asString();
    db::Query& d = j.Q_DuplicataSemTitulo;
    d.close();
    d.sql().add(
        QStringLiteral(" AND NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"));
    d.sql().add(QStringLiteral(" ORDER BY NF.NOTA_SAIDA, 3"));
    d.open();
    for (d.first(); !d.eof(); d.next())
        leitura.semTitulo << d.fieldByName("NUMERO_TITULO").asString() + u':' + dec(d, "VALOR") + u':' +
                                 QString::number(d.fieldByName("DATA_EMISSAO")
                                                     .asDateTime()
                                                     .date()
                                                     .daysTo(d.fieldByName("DATA_VENCIMENTO").asDateTime().date()));
    j.Q_Item_Nota.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota}});
    for (j.Q_Item_Nota.first(); !j.Q_Item_Nota.eof(); j.Q_Item_Nota.next())
        leitura.itensLote << j.Q_Item_Nota.fieldByName("CODIGO_PRODUTO").asString() + u':' +
                                 dec(j.Q_Item_Nota, "PESO_LIQUIDO") + u':' + dec(j.Q_Item_Nota, "TOTAL_ITEM") + u':' +
                                 dec(j.Q_Item_Nota, "ALIQUOTA_IPI");
    j.Q_Observacao.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota}});
    for (j.Q_Observacao.first(); !j.Q_Observacao.eof(); j.Q_Observacao.next())
        leitura.observacoes << j.Q_Observacao.fieldByName("OBSERVACAO").asString();
    j.Q_Item_Nota_Aurelca.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), nota}});
    for (j.Q_Item_Nota_Aurelca.first(); !j.Q_Item_Nota_Aurelca.eof(); j.Q_Item_Nota_Aurelca.next()) {
        const db::Query& a = j.Q_Item_Nota_Aurelca;
        leitura.linhasAurelca << a.fieldByName("TIPO").asString() + u'|' + a.fieldByName("CODIGO_PRODUTO").asString() +
                                     u'|' + a.fieldByName("DESCRICAO").asString() + u'|' +
                                     a.fieldByName("OBSERVACAO_CORPO").asString() + u'|' +
                                     a.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").asString() + u'|' +
                                     dec(a, "ALIQUOTA_ICMS") + u'|' +
                                     a.fieldByName("CODIGO_NATUREZA_OPERACAO").asString() + u'|' +
                                     dec(a, "TOTAL_ITEM") + u'|' + dec(a, "TOTAL_PRODUTOS") + u'|' +
                                     a.fieldByName("QUANTIDADE_REGISTROS").asString();
    }
    leitura.sqlDuplicata = j.sql_impressao_duplicata;
    leitura.observacaoVazia = j.Q_Titulo_Observacao.sql().text().trimmed().isEmpty();
}

class CarregadorLayout : public CarregadorNotas {
protected:
    void SetUp() override {
        CarregadorNotas::SetUp();
        static const ExportacaoBiblioteca tabela[] = {ZELTA_EXPORT_ENTRY(layout_leitura_teste)};
        CarregaBiblioteca(QStringLiteral("teste"), tabela);
        leitura = {};
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_DUPLICATA = 'layout_leitura_teste'"));
        // Invoice 12462: a weight item at 2.5 % off and a unit item of another freight type, each with its package.
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (9901, 'Caixa', 0.35)"));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (9902, 'Galão', 1.2)"));
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET SEQUENCIAL_EMBALAGEM = 9901 WHERE SEQUENCIAL_PRODUTO = 7001"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_FRETE, "
                           "SEQUENCIAL_EMBALAGEM) VALUES (7091, '30077', 'Sebo bovino industrial', 'F', 9902)"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, DESCONTO, TIPO_UNIDADE_MEDIDA) "
                           "VALUES (99301, 91003, 7001, 42, 812.337, 18.90, 2.5, 'P')"));
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                           "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) "
                           "VALUES (99302, 91003, 7091, 20, 18.4, 7.35, 'U')"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_SAIDA SET ALIQUOTA_FRETE = 12.5, VALOR_TOTAL = 15116.34, CODIGO_CLIENTE = 2003, "
            " DATA_EMISSAO = TRUNC(SYSDATE) WHERE SEQUENCIAL_NOTA_SAIDA = 91003"));
        // Two titles numbered after the invoice and one of another invoice of the order.
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
            "DATA_VENCIMENTO) VALUES (99401, 10, '12462-1', 7558.17, DATE '2027-01-17')"));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
            "DATA_VENCIMENTO) VALUES (99402, 10, '12462-2', 7558.17, DATE '2027-01-24')"));
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
            "DATA_VENCIMENTO) VALUES (99403, 10, '13001-1', 99.99, DATE '2027-01-24')"));
        for (int t : {99401, 99402, 99403})
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                   "SEQUENCIAL_PEDIDO) "
                                   "VALUES (%1, 8106)")
                        .arg(t));
        // The order's payment condition in three instalments.
        db.exec(QStringLiteral(
            "INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
            "DESCRICAO) VALUES (9901, '283542', '28/35/42 dias')"));
        int parcela = 0;
        for (int dias : {28, 35, 42})
            db.exec(
                QStringLiteral(
                    "INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, QUANTIDADE_DIAS, "
                    "PERCENTUAL) VALUES (9901, %1, %2, 33.33)")
                    .arg(++parcela)
                    .arg(dias));
        db.exec(QStringLiteral(
            "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 9901 WHERE SEQUENCIAL_PEDIDO = 8106"));
    }
    TF_Nota_Faturada& abre() {
        notas = std::make_unique<TF_Nota_Faturada>();
        notas->romaneio = 5104;
        F_Nota_Faturada = notas.get();
        showActive(*notas);
        return *notas;
    }
    void TearDown() override {
        F_Nota_Faturada = nullptr;
        CarregadorNotas::TearDown();
    }
};

TEST_F(CarregadorLayout, ALayoutReadsTheItemsWeightsFreightStateAndTitlesOfAnInvoice) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET VENCIMENTO_NOTA = NULL"));
    TF_Nota_Faturada& n = abre();
    n.selecao = {{91003, QStringLiteral("Impressa")}};
    n.b_imprime_duplicataClick();
    ASSERT_EQ(leitura.chamadas, 1);
    // 812.337 kg at 18.90 less 2.5 % is 14,969.34; 20 units at 7.35 are 147.00.
    EXPECT_EQ(leitura.itens.join(u';'), QStringLiteral("10010:14969.34:1:15116.34:2;30077:147:2:15116.34:2"));
    // Net 812.337 + 18.4; gross adds 42 boxes of 0.35 and 20 drums of 1.2.
    EXPECT_EQ(leitura.pesos, QStringList({QStringLiteral("830.737"), QStringLiteral("869.437")}));
    EXPECT_EQ(leitura.farinha.join(u';'), QStringLiteral("1:15353.1693:12.5;2:135.24:12.5"));
    EXPECT_EQ(leitura.empresa.first(), QStringLiteral("MS"));
    EXPECT_EQ(leitura.titulos.join(u';'),
              QStringLiteral("12462-1:7558.17:15116.34:17/01/2027:2;12462-2:7558.17:15116.34:24/01/2027:2"));
    EXPECT_EQ(leitura.semTitulo.join(u';'), QStringLiteral("12462:15116.34:28;12462:15116.34:35;12462:15116.34:42"));
    EXPECT_TRUE(leitura.observacaoVazia);
}

// Weights by batch, the observations without line breaks, and the typed lines
// that carry the item's own tax figures and the SUFRAMA relief.
TEST_F(CarregadorLayout, ALayoutReadsBatchWeightsObservationsAndTheItemsOwnTaxLines) {
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                       "ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (99501, 99301, 'L-2611', 400.125)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
                       "ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (99502, 99301, 'L-2612', 411.5)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES = 'Pedido do cliente 4471' || CHR(13) || "
                       "CHR(10) || 'entrega na portaria 2' WHERE SEQUENCIAL_NOTA_SAIDA = 91003"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_SITUACAO_TRIBUTARIA = '020', "
                       "ALIQUOTA_ICMS = 7, ALIQUOTA_IPI = 9.9 WHERE ID_ITEM_SAIDA_PRODUTO = 99301"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
                       "ALIQUOTA_IPI) VALUES (99603, '02013000', 3.25)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 99603 WHERE SEQUENCIAL_PRODUTO = 7001"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (91003, 'PR', 2.5, 377.91)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (91003, 'IC', 1.75, 264.53)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (91003, 'SF', 7, 1058.14)"));
    // The weight item's ICMS group for the invoice's category, which checks
    // SUFRAMA, and the region of the customer's state.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                       " VALIDA_SUFRAMA) VALUES (99602, 'Venda Zona Franca', 1, 1)"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 99602 "
                       " WHERE SEQUENCIAL_NOTA_SAIDA = 91003"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 99602, CODIGO_CLIENTE = 2003 "
                       " WHERE SEQUENCIAL_PEDIDO = 8106"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, NOME) SELECT 'MS', 'Mato Grosso do Sul' "
                       " WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTADO WHERE UF = 'MS')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ESTADO SET CODIGO_REGIAO_UF = 4 WHERE UF = 'MS'"));
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 99601 WHERE SEQUENCIAL_PRODUTO = 7001"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, ALIQUOTA, "
        " CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO, CODIGO_NATUREZA_OPERACAO) "
        "VALUES (99601, 99602, 4, 12, '000', 'Reducao da base' || CHR(13) || CHR(10) || 'conforme convenio 89/05', "
        " 6101.1)"));
    const struct {
        const char* caso;
        const char* validade; // of the customer's SUFRAMA registration
        QStringList suframa;  // the lines of kinds 10 and 11
    } casos[] = {
        {"registration expired yesterday", "TRUNC(SYSDATE) - 1", {}},
        {"registration valid today",
         "TRUNC(SYSDATE)",
         {QStringLiteral("10|Desconto de 12% (Art. 84 do anexo I do RICMS)|0"),
          QStringLiteral("11|Cod. Suframa: 200418731|0")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        leitura = {};
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200418731', DATA_VALIDADE_SUFRAMA = %1 "
                               " WHERE CODIGO_CLIENTE = 2003")
                    .arg(QLatin1String(c.validade)));
        TF_Nota_Faturada& n = abre();
        n.selecao = {{91003, QStringLiteral("Impressa")}};
        n.b_imprime_duplicataClick();
        ASSERT_EQ(leitura.chamadas, 1);
        // 400.125 + 411.5 kg of batches at 18.90; the unit item has no batch.
        // The IPI rate is the classification's (3.25), not the item's own 9.9;
        // a product without a classification has none.
        EXPECT_EQ(leitura.itensLote.join(u';'), QStringLiteral("10010:811.625:15339.7125:3.25;30077:0:0:0"));
        // The group's text loses both line breaks, the invoice's own only the carriage return.
        EXPECT_EQ(leitura.observacoes, QStringList({QStringLiteral("Reducao da baseconforme convenio 89/05"),
                                                    QStringLiteral("Pedido do cliente 4471\nentrega na portaria 2")}));
        // The items with their own tax situation and rate and the group's
        // nature of operation; the promotional and the ICMS-relief discounts
        // (only ES and SF stay out of the discount lines); the load's seal.
        const QStringList& l = leitura.linhasAurelca;
        ASSERT_EQ(l.size(), 5 + c.suframa.size()) << l.join(u'\n').toStdString();
        EXPECT_EQ(l[0], QStringLiteral("1|10010|Traseiro bovino com osso||020|7|6101.1|14969.34|15758.78|%1")
                            .arg(5 + c.suframa.size()));
        EXPECT_TRUE(l[1].startsWith(QStringLiteral("1|30077|Sebo bovino industrial|||0||147|"))) << l[1].toStdString();
        QStringList descontos = {l[2].section(u'|', 2, 2) + u'|' + l[2].section(u'|', 7, 7),
                                 l[3].section(u'|', 2, 2) + u'|' + l[3].section(u'|', 7, 7)};
        descontos.sort();
        EXPECT_EQ(descontos, QStringList({QStringLiteral("1.75%|264.53"),
                                          QStringLiteral("DESCONTO PROMOCIONAL.....:  2.50%|377.91")}));
        EXPECT_TRUE(l[4].startsWith(QStringLiteral("3||NUMERO DO LACRE..........:  "))) << l[4].toStdString();
        QStringList suframa;
        for (int i = 5; i < l.size(); ++i)
            suframa << l[i].section(u'|', 0, 0) + u'|' + l[i].section(u'|', 3, 3) + u'|' + l[i].section(u'|', 7, 7);
        EXPECT_EQ(suframa, c.suframa);
        notas.reset();
    }
}

TEST_F(CarregadorLayout, TitlesOfACategoryDueOnPresentationReadCApres) {
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, VENCIMENTO_NOTA) "
        "VALUES (1030, 'Venda à vista na apresentação', 1, 'A')"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1030 WHERE SEQUENCIAL_PEDIDO = 8106"));
    TF_Nota_Faturada& n = abre();
    n.selecao = {{91003, QStringLiteral("Impressa")}};
    n.b_imprime_duplicataClick();
    EXPECT_EQ(leitura.titulos.join(u';'),
              QStringLiteral("12462-1:7558.17:15116.34:C/APRES.:2;12462-2:7558.17:15116.34:C/APRES.:2"));
}

// The statement of the load: another branch's own; a slaughterhouse's plain
// load the titles of any species, or bills without titles when the load has
// merchant orders; a merchant or distributed load one bill per invoice.
TEST_F(CarregadorLayout, ShowingTheWindowChoosesTheTradeBillStatementOfTheLoad) {
    const struct {
        const char* caso;
        const char* ramo;
        double marchant;
        const char* distribuir;
        bool representanteMarchant;
        const char* membro;
    } casos[] = {
        {"outro ramo", "OUTR", 0, "N", false, "Q_Impressao_Duplicata"},
        {"frigorífico", "FRIG", 0, "N", false, "Q_Impressao_Duplicata_MetodoC"},
        {"frigorífico com pedido marchant", "FRIG", 0, "N", true, "Q_DuplicataSemTitulo"},
        {"carga marchant", "FRIG", 2, "N", false, "Q_Duplicata_Marchant"},
        {"carga distribuída", "SOAP", 0, "C", false, "Q_Duplicata_Marchant"},
    };
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_TIPO_COMISSAO) VALUES "
                       "(9931, 'Marchant', 3)"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = :R WHERE CODIGO_EMPRESA = 10"),
                params({{QStringLiteral("R"), QString::fromUtf8(c.ramo)}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = :C WHERE SEQUENCIAL_PEDIDO = 8106"),
                params({{QStringLiteral("C"), c.representanteMarchant ? QVariant(9931) : QVariant()}}));
        notas = std::make_unique<TF_Nota_Faturada>();
        notas->romaneio = 5104;
        notas->MarchantRomaneio = c.marchant;
        notas->DistribuirRomaneio = QString::fromLatin1(c.distribuir);
        showActive(*notas);
        const std::pair<const char*, db::Query*> membros[] = {
            {"Q_Impressao_Duplicata", &notas->Q_Impressao_Duplicata},
            {"Q_Impressao_Duplicata_MetodoC", &notas->Q_Impressao_Duplicata_MetodoC},
            {"Q_DuplicataSemTitulo", &notas->Q_DuplicataSemTitulo},
            {"Q_Duplicata_Marchant", &notas->Q_Duplicata_Marchant}};
        QString esperado;
        for (const auto& [nome, q] : membros)
            if (qstrcmp(nome, c.membro) == 0) esperado = q->sql().text();
        EXPECT_FALSE(esperado.trimmed().isEmpty());
        EXPECT_EQ(notas->sql_impressao_duplicata, esperado);
        notas.reset();
    }
}

// The order items' statement of the Vitamor and Agrelon forms: fiscal data of
// the base product of the item's material, the group row of the rural
// property's state (not the customer's), the substitution ICMS, the purchase
// batches after the product's observation, then the discounts, the groups'
// observations, the invoice's own and the retained substitution; and the
// Agrelon observations drawn from the same rows.
TEST_F(CarregadorLayout, TheOrderItemsStatementCarriesTheSubstitutionOfTheBaseProduct) {
    for (const char* sql : {
             // Product 7001 sells by the box; its material's base product 99889 (KG, a box of 1) holds the fiscal data.
             "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (99881, "
             "'CARNE BOVINA', 'KG')",
             "INSERT INTO ZELTA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (99882, 'BOVINOS RESFRIADOS')",
             "INSERT INTO ZELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (99883, "
             "'02013000')",
             "INSERT INTO ZELTA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO) VALUES (99884, "
             "'15 ', 'CARNES ST')",
             "UPDATE ZELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 99881, QUANTIDADE_CAIXA = 20, CODIGO_UNIDADE_MEDIDA = "
             "'CX', SEQUENCIAL_LINHA = 99882, OBSERVACAO = 'MANTER CONGELADO' WHERE SEQUENCIAL_PRODUTO = 7001",
             "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL, "
             "QUANTIDADE_CAIXA, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, ID_CLASSIFICACAO_FISCAL, "
             "SUBSTITUICAO_TRIBUTARIA, SUBSTITUICAO_PIS_COFINS) VALUES (99889, '10011', 'CARNE BOVINA KG', 99881, 1, "
             "'KG', 99884, 99883, 1, 1)",
             // The unit item retains substitution: 20 drums in boxes of 4 ('E' divides) at 12.37 a box, 17.5 %.
             "UPDATE ZELTA_VEN.PRODUTO SET QUANTIDADE_CAIXA = 4, SUBSTITUICAO_RETENCAO = 1, METODO_CONVERSAO_UNIDADE "
             "= 'E', VALOR_UNITARIO_RETENCAO = 12.37, ALIQUOTA_RETENCAO = 17.5, SEQUENCIAL_GRUPO_ICMS = 99884 "
             "WHERE SEQUENCIAL_PRODUTO = 7091",
             // The group row of region 4 (the property's state); the customer's state is of region 2.
             "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME) SELECT 'MS', 'Mato Grosso do Sul' FROM DUAL "
             " WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTADO WHERE UF = 'MS')",
             "INSERT INTO ZELTA_MAT.ESTADO (UF, NOME) SELECT 'GO', 'Goias' FROM DUAL "
             " WHERE NOT EXISTS (SELECT 1 FROM ZELTA_MAT.ESTADO WHERE UF = 'GO')",
             "UPDATE ZELTA_MAT.ESTADO SET CODIGO_REGIAO_UF = 4 WHERE UF = 'MS'",
             "UPDATE ZELTA_MAT.ESTADO SET CODIGO_REGIAO_UF = 2 WHERE UF = 'GO'",
             "UPDATE ZELTA_FIN.CLIENTE SET UF = 'GO' WHERE CODIGO_CLIENTE = 2003",
             "INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, UF) VALUES (99885, "
             "'FAZENDA SANTA RITA', 'MS')",
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (99890, "
             "'Venda com ST', 1)",
             "UPDATE ZELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 99885, OBSERVACOES = 'Pedido do cliente 4471', "
             " SEQUENCIAL_CATEGORIA_PEDIDO = 99890 WHERE SEQUENCIAL_NOTA_SAIDA = 91003",
             "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
             "ALIQUOTA, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO, MARGEM_LUCRO, REDUCAO_SUBSTITUICAO, "
             "ANULACAO_PROPORCIONAL, ICMS_INTERNO) VALUES (99884, 99890, 4, 12, '010', "
             "'ICMS ST conforme protocolo 11/91', 35.5, 10, 0, 17)",
             "INSERT INTO ZELTA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, "
             "ALIQUOTA, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO) VALUES (99884, 99890, 2, 7, '000', 'REGIAO DO "
             "CLIENTE')",
             // The weight item's purchase batches.
             "UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET SEQUENCIAL_ITEM_PEDIDO = 99886 WHERE ID_ITEM_SAIDA_PRODUTO = "
             "99301",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO) "
             "VALUES (99887, 99886, 'L-2612', 411.5)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO) "
             "VALUES (99888, 99886, 'L-2611', 400.837)",
             "INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
             "VALUES (91003, 'ES', 1.25, 188.96)",
         })
        db.exec(QString::fromUtf8(sql));
    TF_Nota_Faturada& n = abre();
    db::Query& q = n.Q_Item_Pedido;
    q.open({{QStringLiteral("SEQ_NOTA"), 91003}});
    QStringList linhas;
    for (q.first(); !q.eof(); q.next()) {
        auto t = [&q](const char* c) { return q.fieldByName(c).asString(); };
        auto d = [&q](const char* c) {
            return q.fieldByName(c).isNull() ? QStringLiteral("-") : q.fieldByName(c).asDecimal().toString();
        };
        linhas << (t("OBSERVACAO") + u'|' + t("CODIGO_PRODUTO") + u'|' + t("NOME_PRODUTO") + u'|' +
                   t("CLASSIFICACAO_FISCAL") + u'|' + t("CODIGO_ICMS") + u'|' + d("ALIQUOTA_ICMS") + u'|' +
                   t("OBSERVACAO_PRODUTO") + u'|' + d("VALOR_UNITARIO") + u'|' + d("VALOR_TOTAL_PRODUTO") + u'|' +
                   d("VALOR_SUBSTITUICAO") + u'|' + t("NOME_GRUPO") + u'|' + t("NOME_LINHA"));
    }
    // 42 boxes at 18.90 less 2.5 % = 773.96; its substitution ICMS is
    // 773.96 x 1.355 x 0.9 x 17 % - 12 % of 773.96 = 67.58. The drums: 20 / 4 x
    // 12.37 = 61.85 of base and 10.82 retained.
    EXPECT_EQ(
        linhas.join(u'\n').toStdString(),
        QStringLiteral("|10010|Traseiro bovino com osso|02013000|(15)|12|MANTER CONGELADO Lote(s): L-2611, "
                       "L-2612|18.9|773.96|67.58|"
                       "CARNES ST|BOVINOS RESFRIADOS\n"
                       "|30077|Sebo bovino industrial||(15)|12||7.35|147|0|CARNES ST|\n"
                       "||(#) DESCONTO ESPECIAL|||-||1.25|188.96|0|0|\n"
                       "(15) ICMS ST conforme protocolo 11/91|||||-||-|-|0||\n"
                       "Pedido do cliente 4471|||||-||-|-|0|0|\n"
                       "PRODUTO 30077(Sebo bovino industrial)             B.C.S.T.:     61,85    ICMS ST RETIDO:     "
                       "10,82|||||-||-|-|0|CARNES ST|")
            .toStdString());

    db::Query& o = n.Q_Obs_Agrelon;
    o.open({{QStringLiteral("SEQ_NOTA"), 91003}});
    QStringList observacoes;
    for (o.first(); !o.eof(); o.next()) observacoes << o.fieldByName("OBSERVACAO").asString();
    EXPECT_EQ(observacoes.join(u'\n').toStdString(),
              QStringLiteral("(15) ICMS ST conforme protocolo 11/91\n"
                             "* Pis e Cofins recolhido antecipado conf. Lei 10.147/00\n"
                             "PRODUTO 30077(Sebo bovino industrial)             B.C.S.T.:     61,85    ICMS ST "
                             "RETIDO:     10,82\n"
                             "Pedido do cliente 4471")
                  .toStdString());
}

// The print statement carries the order category's ICMS and freight flags
// and the order's promotional discount, sales region and date, which the
// layouts' totals and closing lines read; a category that says nothing shows
// its ICMS.
TEST_F(CarregadorLayout, ThePrintStatementCarriesTheCategoryFlagsAndTheOrdersDiscount) {
    for (const char* sql : {
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, DESTACA_ICMS, "
             "CATEGORIA_SEROSA, CALCULA_ICMS_SOBRE_FRETE) VALUES (99891, 'Venda de serosa', 1, 0, 1, 1)",
             "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA) VALUES (99892, "
             "'Venda', 1)",
             "UPDATE ZELTA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 2.75, SEQUENCIAL_REGIAO_VENDA = 14, DATA_EMISSAO = "
             "DATE '2026-12-03' WHERE SEQUENCIAL_PEDIDO = 8106",
         })
        db.exec(QString::fromUtf8(sql));
    TF_Nota_Faturada& n = abre();
    for (int categoria : {99891, 99892}) {
        SCOPED_TRACE(categoria);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = %1 "
                               " WHERE SEQUENCIAL_NOTA_SAIDA = 91003")
                    .arg(categoria));
        db::Query& q = n.Q_Imprime_Nota;
        q.close();
        q.sql().setText(n.sql_impressao + QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = 91003"));
        q.open();
        ASSERT_FALSE(q.eof());
        QStringList c;
        for (const char* col : {"DESCRICAO_CATEGORIA", "DESTACA_ICMS", "CATEGORIA_SEROSA", "CALCULA_ICMS_SOBRE_FRETE",
                                "DESCONTO_PROMOCIONAL", "SEQUENCIAL_REGIAO_VENDA"})
            c << (q.fieldByName(col).isNull()                 ? QStringLiteral("-")
                  : qstrcmp(col, "DESCONTO_PROMOCIONAL") == 0 ? q.fieldByName(col).asDecimal().toString()
                                                              : q.fieldByName(col).asString());
        c << q.fieldByName("DATA_PEDIDO").asDateTime().date().toString(Qt::ISODate);
        EXPECT_EQ(c.join(u'|').toStdString(), categoria == 99891
                                                  ? std::string("Venda de serosa|0|1|1|2.75|14|2026-12-03")
                                                  : std::string("Venda|1|-|-|2.75|14|2026-12-03"));
    }
}

} // namespace
} // namespace zelta::test
