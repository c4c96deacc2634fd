#include "receivables/U_ImpressaoDuplicata.h"
#include "frame/U_ZELTA.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using duplicatas::ExtensoEmPartes;
using duplicatas::LinhasDuplicataGraniva;

// A bill row as the trade-bill query gives it.
QHash<QString, QVariant> linhaDuplicata() {
    return {
        {QStringLiteral("DATA_EMISSAO"), QDateTime(QDate(2026, 3, 5), QTime(0, 0))},
        {QStringLiteral("NOTA_SAIDA"), 4403},
        {QStringLiteral("VALOR"), 1234567.89},
        {QStringLiteral("NUMERO_TITULO"), QStringLiteral("4403-1")},
        {QStringLiteral("DATA_VENCIMENTO"), QDateTime(QDate(2026, 4, 4), QTime(0, 0))},
        {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Supermercado Noroeste Ltda")},
        {QStringLiteral("ENDERECO"), QStringLiteral("Av. Paraná 3120")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Umuarama  ")},
        {QStringLiteral("UF"), QStringLiteral("PR")},
        {QStringLiteral("CEP"), QStringLiteral("87501-000")},
        {QStringLiteral("CGC"), QStringLiteral("41.827.365/0001-71")},
        {QStringLiteral("INSCRICAO_ESTADUAL"), QStringLiteral("9041827365")},
    };
}

QStringList linhas(const QHash<QString, QVariant>& row) {
    return LinhasDuplicataGraniva([&](const QString& c) { return row.value(c); });
}

QString b(int n) { return QString(n, u' '); }

TEST(DuplicataGraniva, EachTextLandsOnItsLineAndColumnOfTheForm) {
    const QStringList l = linhas(linhaDuplicata());
    ASSERT_EQ(l.size(), 36);
    const QString palavras = ExtensoEmPartes(1234567.89, 90, 3).join(QString());
    const struct {
        int linha;
        QString texto;
    } casos[] = {
        {6, b(90) + QStringLiteral("05/03/2026")},
        {10, b(38) + QStringLiteral("004403") + b(17) + QStringLiteral("1.234.567,89") + b(17) + QStringLiteral("4403-1") + b(9) +
                 QStringLiteral("04/04/2026")},
        {17, b(47) + QStringLiteral("Supermercado Noroeste Ltda")},
        {18, b(47) + QStringLiteral("Av. Paraná 3120")},
        {19, b(47) + QStringLiteral("Umuarama") + b(54) + QStringLiteral("PR")},
        {20, b(47) + QStringLiteral("Umuarama - PR") + b(43) + QStringLiteral("87501-000")},
        {21, b(47) + QStringLiteral("Av. Paraná 3120")},
        {22, b(47) + QStringLiteral("41.827.365/0001-71") + b(43) + QStringLiteral("9041827365")},
        {25, b(47) + palavras.left(90)},
        {26, b(47) + palavras.mid(90, 90)},
    };
    QSet<int> usadas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        EXPECT_EQ(l[c.linha - 1], c.texto);
        usadas << c.linha;
    }
    // Nothing else is printed, not even the words' third line for this value.
    for (int i = 1; i <= 36; ++i)
        if (!usadas.contains(i)) {
            EXPECT_TRUE(l[i - 1].isEmpty()) << "linha " << i;
        }
}

TEST(DuplicataGraniva, AmountInWordsContinuesOnTheNextLineWithoutRepeatingText) {
    const struct {
        double valor;
        int linhasUsadas;
    } casos[] = {{2160.00, 1}, {1234567.89, 2}, {0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        const QStringList partes = ExtensoEmPartes(c.valor, 90, 3);
        ASSERT_EQ(partes.size(), 3);
        EXPECT_EQ(partes.join(QString()).toUpper(), partes.join(QString()));
        int usadas = 0;
        for (const QString& p : partes) {
            EXPECT_LE(p.size(), 90);
            if (!p.isEmpty()) ++usadas;
        }
        EXPECT_EQ(usadas, c.linhasUsadas);
    }
    EXPECT_EQ(ExtensoEmPartes(2160.00, 90, 3).first(), QStringLiteral("DOIS MIL CENTO E SESSENTA REAIS"));
    const QStringList longo = ExtensoEmPartes(1234567.89, 90, 3);
    EXPECT_EQ(longo[0].size(), 90);
    EXPECT_EQ(longo[0] + longo[1],
              QStringLiteral("UM MILHÃO DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS"));
    EXPECT_EQ(longo[1], QStringLiteral("VE CENTAVOS"));
    EXPECT_TRUE(longo[2].isEmpty());
}

TEST(DuplicataGraniva, MissingValuesLeaveTheirPlacesBlank) {
    QHash<QString, QVariant> row = linhaDuplicata();
    row[QStringLiteral("DATA_VENCIMENTO")] = QVariant();
    row[QStringLiteral("INSCRICAO_ESTADUAL")] = QVariant();
    row[QStringLiteral("VALOR")] = 0.0;
    const QStringList l = linhas(row);
    EXPECT_TRUE(l[9].endsWith(QStringLiteral("4403-1") + b(9)));
    EXPECT_TRUE(l[9].contains(QStringLiteral("0,00")));
    EXPECT_EQ(l[21], b(47) + QStringLiteral("41.827.365/0001-71") + b(43));
    EXPECT_TRUE(l[24].isEmpty());
}

// --- The text-file members ------------------------------------------------------------------

// The two other text-file forms, each text where the form's position table
// puts it; the customer's block starts on line 16 of both.
TEST(DuplicataTexto, OmbrelAndRibandraPutEachTextOnTheirFormsPositions) {
    QHash<QString, QVariant> row = linhaDuplicata();
    row[QStringLiteral("BAIRRO")] = QStringLiteral("Zona III");
    const QString palavras = ExtensoEmPartes(1234567.89, 90, 3).join(QString());
    struct Caso {
        const char* forma;
        std::function<QStringList(const duplicatas::CampoDuplicata&)> linhas;
        std::vector<std::pair<int, QString>> esperadas;
    } casos[] = {
        {"Ombrel",
         &duplicatas::LinhasDuplicataOmbrel,
         {{8, b(90) + QStringLiteral("05/03/2026")},
          {11, b(38) + QStringLiteral("004403") + b(17) + QStringLiteral("1.234.567,89") + b(17) +
                   QStringLiteral("4403-1") + b(9) + QStringLiteral("04/04/2026")},
          {16, b(47) + QStringLiteral("Supermercado Noroeste Ltda")},
          {17, b(47) + QStringLiteral("Av. Paraná 3120")},
          {18, b(47) + QStringLiteral("Umuarama") + b(11) + QStringLiteral("PR") + b(8) + QStringLiteral("87501-000")},
          {19, b(47) + QStringLiteral("Umuarama - PR")},
          {20, b(47) + QStringLiteral("41.827.365/0001-71") + b(43) + QStringLiteral("9041827365")},
          {22, b(47) + palavras.left(90)},
          {23, b(47) + palavras.mid(90, 90)}}},
        {"Ribandra",
         &duplicatas::LinhasDuplicataRibandra,
         {{7, b(98) + QStringLiteral("05/03/2026")},
          {11, b(35) + QStringLiteral("004403") + b(17) + QStringLiteral("1.234.567,89") + b(17) +
                   QStringLiteral("4403-1") + b(13) + QStringLiteral("04/04/2026")},
          {16, b(39) + QStringLiteral("Supermercado Noroeste Ltda")},
          {17, b(39) + QStringLiteral("Av. Paraná 3120") + b(66 - 15) + b(10) + QStringLiteral("Zona III")},
          {18, b(39) + QStringLiteral("Umuarama") + b(62 - 8) + b(3) + QStringLiteral("PR") + b(8) +
                   QStringLiteral("87501-000")},
          {19, b(39) + QStringLiteral("Umuarama - PR")},
          {20, b(39) + QStringLiteral("41.827.365/0001-71") + b(44) + QStringLiteral("9041827365")},
          {22, b(39) + palavras.left(90)},
          {23, b(39) + palavras.mid(90, 90)}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        const QStringList l = c.linhas([&](const QString& coluna) { return row.value(coluna); });
        ASSERT_EQ(l.size(), 36);
        QSet<int> usadas;
        for (const auto& [linha, texto] : c.esperadas) {
            SCOPED_TRACE(linha);
            EXPECT_EQ(l[linha - 1], texto);
            usadas << linha;
        }
        for (int i = 1; i <= 36; ++i)
            if (!usadas.contains(i)) {
                EXPECT_TRUE(l[i - 1].isEmpty()) << "linha " << i;
            }
    }
    // Ribandra cuts a long address and a long city to their widths.
    row[QStringLiteral("ENDERECO")] = QString(70, u'E');
    row[QStringLiteral("DESCRICAO")] = QString(65, u'C');
    const QStringList l = duplicatas::LinhasDuplicataRibandra([&](const QString& coluna) { return row.value(coluna); });
    EXPECT_EQ(l[16], b(39) + QString(66, u'E') + b(10) + QStringLiteral("Zona III"));
    EXPECT_EQ(l[17], b(39) + QString(62, u'C') + b(3) + QStringLiteral("PR") + b(8) + QStringLiteral("87501-000"));
}

// Bills printed from the billed-invoices window's trade-bill query: the file
// that reaches the local printer, and the marking of the titles.
class DuplicataTextoImpressa : public BibliotecaReceber {
protected:
    void SetUp() override {
        BibliotecaReceber::SetUp();
        escopo = std::make_unique<print::ScopedPrintServices>(servicos);
        servicos.ports[QStringLiteral("LPT1")] = QStringLiteral("device:/dev/usb/lp0");
        for (const char* sql : {
                 "INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, NOME, DESCRICAO, UF) VALUES (9179401, 'UMUARAMA', "
                 "'Umuarama', 'PR')",
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, "
                 "UF, "
                 "CEP, CGC, INSCRICAO_ESTADUAL) VALUES (9179401, 'Supermercado Noroeste', 'Supermercado Noroeste "
                 "Ltda', "
                 "'Av. Paraná', '3120', 'Zona III', 'UMUARAMA', 'PR', '87501-000', '41.827.365/0001-71', '9041827365')",
                 "INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (91794, "
                 "'Carteira', 'CA')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_CLIENTE, DATA_EMISSAO, "
                 "VALOR_TOTAL) VALUES (9179401, 4403, 9179401, DATE '2026-03-05', 1234567.89)",
             })
            db.exec(QString::fromUtf8(sql));
        titulo(9179401, "4403-1", "2026-04-04", "777777.77", "G");
        titulo(9179402, "4403-2", "2026-05-04", "617283.95", "I");
        db.exec("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 9179401)");
        janela.sql_impressao_duplicata = QStringLiteral(
            "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO, TR.DATA_VENCIMENTO, TR.VALOR, "
            "NF.NOTA_SAIDA, C.RAZAO_SOCIAL, TRIM(C.ENDERECO || ' ' || C.NUMERO) ENDERECO, C.CEP, C.CGC, "
            "C.INSCRICAO_ESTADUAL, CI.DESCRICAO, CI.UF FROM ZELTA_MAT.NOTA_SAIDA NF, "
            "ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR, ZELTA_FIN.CLIENTE C, "
            "ZELTA_FIN.CIDADE CI WHERE R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
            "AND TR.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE "
            "AND CI.NOME(+) = C.CIDADE AND CI.UF(+) = C.UF ");
    }
    void TearDown() override {
        escopo.reset();
        BibliotecaReceber::TearDown();
    }
    void titulo(int chave, const char* numero, const char* vencimento, const char* valor, const char* situacao) {
        db.exec(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
            "CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA, SITUACAO_DUPLICATA, ORIGEM) "
            "VALUES (:C, 10, :N, 9179401, DATE '2026-03-05', TO_DATE(:V, 'YYYY-MM-DD'), :VALOR, 91794, :S, 'F')",
            params({{QStringLiteral("C"), chave},
                    {QStringLiteral("N"), QString::fromLatin1(numero)},
                    {QStringLiteral("V"), QString::fromLatin1(vencimento)},
                    {QStringLiteral("VALOR"), core::Decimal::parse(QString::fromLatin1(valor)).toVariant()},
                    {QStringLiteral("S"), QString::fromLatin1(situacao)}}));
        db.exec(
            "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
            "VALUES (:C, 9179401)",
            params({{QStringLiteral("C"), chave}}));
    }
    // The lines of the file sent, without the end of the last one.
    QStringList linhasEnviadas() {
        EXPECT_EQ(servicos.raw.size(), 1u);
        if (servicos.raw.empty()) return {};
        EXPECT_EQ(servicos.raw[0].destination, QStringLiteral("device:/dev/usb/lp0"));
        const QByteArray& bytes = servicos.raw[0].data;
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList l = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }

    print::printtest::RecordingServices servicos;
    std::unique_ptr<print::ScopedPrintServices> escopo;
    layouts::NotaParaImprimir janela{DataBaseName()};
};

// Ombrel: two bills of 36 lines each, condensed print opened on each bill's
// first line and closed after the last; the accented name goes out in the
// form's code page; only the title still "generated" becomes "printed".
TEST_F(DuplicataTextoImpressa, OmbrelsBillsReachThePrinterAndMarkOnlyGeneratedTitles) {
    layouts::NotaParaImprimir* forma = &janela;
    duplicatas::ImprimirDuplicataOmbrel(&forma);
    const QStringList l = linhasEnviadas();
    ASSERT_EQ(l.size(), 2 * 36 + 1);
    EXPECT_EQ(l[0], QStringLiteral("\x1b\x0f"));
    EXPECT_EQ(l[36], QStringLiteral("\x1b\x0f"));
    EXPECT_EQ(l[72], QStringLiteral("\x1b\x12"));
    EXPECT_EQ(l[10], b(38) + QStringLiteral("004403") + b(17) + QStringLiteral("777.777,77") + b(17) +
                         QStringLiteral("4403-1") + b(9) + QStringLiteral("04/04/2026"));
    EXPECT_EQ(l[36 + 10], b(38) + QStringLiteral("004403") + b(17) + QStringLiteral("617.283,95") + b(17) +
                              QStringLiteral("4403-2") + b(9) + QStringLiteral("04/05/2026"));
    EXPECT_EQ(l[16], b(47) + QStringLiteral("Av. Paraná 3120"));
    EXPECT_TRUE(servicos.raw[0].data.contains("Av. Paran\xe1 3120"));
    // The words of 777.777,77 take more than one line of 90.
    const QStringList palavras = ExtensoEmPartes(core::Decimal::parse("777777.77"), 90, 3);
    ASSERT_FALSE(palavras[1].isEmpty());
    EXPECT_EQ(l[21], b(47) + palavras[0]);
    EXPECT_EQ(l[22], b(47) + palavras[1]);
    EXPECT_EQ(render(db.rows("SELECT SEQUENCIAL_TITULO_RECEBER, SITUACAO_DUPLICATA FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER IN (9179401, 9179402) ORDER BY 1")),
              QStringLiteral("9179401|I;9179402|I"));
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'C' WHERE SEQUENCIAL_TITULO_RECEBER = 9179402");
    servicos.raw.clear();
    duplicatas::ImprimirDuplicataOmbrel(&forma);
    EXPECT_EQ(
        db.value("SELECT SITUACAO_DUPLICATA FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9179402")
            .toString(),
        QStringLiteral("C"));
}

// Ribandra reads its own bills: the titles of species "CA" and, for an
// invoice without titles, one bill per instalment; it marks nothing.
TEST_F(DuplicataTextoImpressa, RibandraReadsItsOwnBillsAndMarksNothing) {
    db.exec(
        "INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
        "DESCRICAO) VALUES (9179401, '28/56', '28/56 DIAS')");
    for (const char* sql : {"INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, "
                            "QUANTIDADE_DIAS) VALUES (9179401, 1, 28)",
                            "INSERT INTO ZELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, "
                            "QUANTIDADE_DIAS) VALUES (9179401, 2, 56)",
                            "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES "
                            "(9179402, 9179401)",
                            "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_CLIENTE, "
                            "DATA_EMISSAO, VALOR_TOTAL, SEQUENCIAL_PEDIDO) VALUES (9179402, 4405, 9179401, "
                            "DATE '2026-03-06', 2219.37, 9179402)",
                            "INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 9179402)"})
        db.exec(QString::fromLatin1(sql));
    layouts::NotaParaImprimir* forma = &janela;
    duplicatas::ImprimirDuplicataRibandra(&forma);
    const QStringList l = linhasEnviadas();
    ASSERT_EQ(l.size(), 4 * 36 + 1);
    const struct {
        int conta;
        QString numero;
    } casos[] = {
        {0, b(35) + QStringLiteral("004403") + b(17) + QStringLiteral("777.777,77") + b(17) + QStringLiteral("4403-1") +
                b(13) + QStringLiteral("04/04/2026")},
        {1, b(35) + QStringLiteral("004403") + b(17) + QStringLiteral("617.283,95") + b(17) + QStringLiteral("4403-2") +
                b(13) + QStringLiteral("04/05/2026")},
        {2, b(35) + QStringLiteral("004405") + b(17) + QStringLiteral("2.219,37") + b(17) + QStringLiteral("4405") +
                b(13) + QStringLiteral("03/04/2026")},
        {3, b(35) + QStringLiteral("004405") + b(17) + QStringLiteral("2.219,37") + b(17) + QStringLiteral("4405") +
                b(13) + QStringLiteral("01/05/2026")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conta);
        EXPECT_EQ(l[c.conta * 36], QStringLiteral("\x1b\x0f"));
        EXPECT_EQ(l[c.conta * 36 + 10], c.numero);
        EXPECT_EQ(l[c.conta * 36 + 16],
                  b(39) + QStringLiteral("Av. Paraná 3120") + b(51) + b(10) + QStringLiteral("Zona III"));
    }
    EXPECT_EQ(render(db.rows("SELECT SITUACAO_DUPLICATA FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER IN (9179401, 9179402) ORDER BY 1")),
              QStringLiteral("G;I"));

}

// --- Camdrel ----------------------------------------------------------------------------------

// Camdrel's bills of titles under key 2, each one job, read off the page the
// job made (the preview of each job is kept).
class DuplicataCamdrel : public DuplicataTextoImpressa {
protected:
    void SetUp() override {
        DuplicataTextoImpressa::SetUp();
        for (const char* sql : {
                 "UPDATE ZELTA_FIN.CLIENTE SET TIPO_PESSOA = 'J', CGC = '41827365000171', ENDERECO_COBRANCA = 'Rua "
                 "Marcílio Dias', "
                 "NUMERO_COBRANCA = '88', CEP_COBRANCA = '87501-210', CIDADE_COBRANCA = 'Umuarama', UF_COBRANCA = "
                 "'PR', "
                 "BAIRRO_COBRANCA = 'Centro' WHERE CODIGO_CLIENTE = 9179401",
                 "INSERT INTO ZELTA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (9179401, 'Marcos "
                 "Representações')",
                 "UPDATE ZELTA_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = 9179401, DESCONTO = 37.41, "
                 "DATA_DESCONTO = DATE '2026-03-25', DATA_VENCIMENTO = DATE '2026-03-05' WHERE "
                 "SEQUENCIAL_TITULO_RECEBER = 9179401",
                 "UPDATE ZELTA_FIN.TITULO_RECEBER SET ABATIMENTO = 123.45, DESCONTO = 12.34 WHERE "
                 "SEQUENCIAL_TITULO_RECEBER = 9179402",
                 "UPDATE ZELTA_MAT.NOTA_SAIDA SET DATA_SAIDA = DATE '2026-03-07' WHERE SEQUENCIAL_NOTA_SAIDA = 9179401",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                 "SEQUENCIAL_TITULO_RECEBER, "
                 "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (9179501, 9179401, '03', '18342', '1', "
                 "612.37)",
                 "INSERT INTO ZELTA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                 "SEQUENCIAL_TITULO_RECEBER, "
                 "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (9179502, 9179401, '07', '18409', '1', "
                 "1004.18)",
                 "INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 9179401)",
                 "INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 9179402)",
             })
            db.exec(QString::fromUtf8(sql));
        janela.RDPrintDup.OpcoesPreview.Preview = true;
    }
    // The text at (line, column) of job `n`'s page, `largura` characters.
    QString em(size_t n, int linha, int coluna, int largura) {
        if (n >= servicos.previewDocuments.size()) return QStringLiteral("<sem trabalho>");
        return servicos.previewDocuments[n].page(0).grid().lineText(linha).mid(coluna - 1, largura);
    }
    QString linha(size_t n, int l) {
        if (n >= servicos.previewDocuments.size()) return QStringLiteral("<sem trabalho>");
        return servicos.previewDocuments[n].page(0).grid().lineText(l);
    }
    void imprime() {
        layouts::NotaParaImprimir* forma = &janela;
        duplicatas::ImprimirDuplicataCamdrel(&forma);
    }
};

// Each text where the form's table puts it: the bill due on its emission day
// says "C/Apresen."; the first title has a discount and no rebate, the second
// a rebate, which prints instead of its discount; the observation rows start
// on line 13; the conditions asked once go on line 14 of both bills.
TEST_F(DuplicataCamdrel, EachTextLandsOnItsLineAndColumnOfTheForm) {
    dialogs.expectInput(QStringLiteral("Condições Especiais"), QStringLiteral("5,00%"));
    imprime();
    dialogs.verify();
    ASSERT_EQ(servicos.previewDocuments.size(), 2u);
    const QString valor1 = QStringLiteral("777.777,77").rightJustified(10, u' ');
    const QStringList palavras = duplicatas::ExtensoComponente(core::Decimal::parse("777777.77"));
    const struct {
        size_t conta;
        int linha, coluna;
        QString texto;
    } casos[] = {
        {0, 7, 56, QStringLiteral("05 DE MARÇO DE 2026")},
        {0, 9, 7, QStringLiteral("MARÇO")},
        {0, 9, 22, QStringLiteral("2026")},
        {0, 11, 29, QStringLiteral("4403-1")},
        {0, 11, 38, QStringLiteral("R$")},
        {0, 11, 41, valor1},
        {0, 11, 53, QStringLiteral("4403-1")},
        {0, 11, 62, QStringLiteral("C/Apresen.")},
        {0, 13, 2, QStringLiteral("03")},
        {0, 13, 5, QStringLiteral("18342")},
        {0, 13, 13, QStringLiteral("1")},
        {0, 13, 17, QStringLiteral("    612,37")},
        {0, 14, 17, QStringLiteral("   1004,18")},
        {0, 13, 38, QStringLiteral("37,41").rightJustified(10, u' ')},
        {0, 13, 60, QStringLiteral("25/03/2026")},
        {0, 14, 38, QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES")},
        {0, 15, 39, QStringLiteral("Supermercado Noroeste Ltda")},
        {0, 16, 39, QStringLiteral("Av. Paraná 3120")},
        {0, 17, 39, QStringLiteral("UMUARAMA")},
        {0, 17, 66, QStringLiteral("87501-000")},
        {0, 17, 77, QStringLiteral("PR")},
        {0, 18, 39, QStringLiteral("Rua Marcílio Dias 88 - CEP.87501-210 - Umuarama-PR")},
        {0, 19, 39, QStringLiteral("Centro")},
        {0, 20, 39, QStringLiteral("41.827.365/0001-71")},
        {0, 20, 66, QStringLiteral("9041827365")},
        {0, 22, 38, palavras[0]},
        {0, 23, 38, palavras[1]},
        {0, 24, 38, palavras[2]},
        {0, 31, 29, QStringLiteral("07")},
        {0, 32, 29, QStringLiteral("Carteira")},
        {0, 33, 29, QStringLiteral("REPRESENTANTE.: 9179401 - Marcos Representações")},
        {1, 11, 62, QStringLiteral("04/05/2026")},
        {1, 13, 36, QStringLiteral("R$ 123,45")},
        {1, 14, 38, QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("conta %1 linha %2 coluna %3").arg(c.conta).arg(c.linha).arg(c.coluna).toStdString());
        // A piece of words may end in a blank, which the page does not keep.
        const QString esperado = QString(c.texto).replace(QRegularExpression(QStringLiteral(" +$")), QString());
        EXPECT_EQ(em(c.conta, c.linha, c.coluna, int(c.texto.size())), esperado);
    }
    // The rebate's bill prints no discount beside it.
    EXPECT_EQ(linha(1, 13).trimmed(), QStringLiteral("R$ 123,45"));
    // Words: three pieces of 43, asterisks after the words, no accents.
    EXPECT_EQ(palavras.join(QString()).size(), 129);
    EXPECT_FALSE(palavras.join(QString()).contains(u'Ã'));
    EXPECT_TRUE(palavras[2].endsWith(u'*'));
}

// A rebate given by a commercial agreement says so; the rural property of the
// sale stands in for the customer's place and registration.
TEST_F(DuplicataCamdrel, CommercialAgreementAndTheRuralPropertysPlace) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) VALUES "
             "(91795, 'Abatimento acordo comercial', 'A')",
             "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
             "ID_INSTRUCAO_COBRANCA) "
             "VALUES (9179601, 9179402, 91795)",
             "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO) VALUES (9179601)",
             "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, DESCONTO_CONTRATUAL) "
             "VALUES "
             "(9179601, 9179601, 2.5)",
             "UPDATE ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = 9179601, ID_VENDA_PDV = 9179601 "
             "WHERE SEQUENCIAL_TITULO_RECEBER = 9179402",
             "INSERT INTO ZELTA_FIN.VENDA_PDV (ID_VENDA_PDV, ID_PROPRIEDADE_RURAL) VALUES (9179601, 9179601)",
             "INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, CEP) VALUES (9179601, "
             "'Sítio Boa Vista', '87500-970')",
         })
        db.exec(QString::fromUtf8(sql));
    db.exec(
        "UPDATE ZELTA_PEC.PROPRIEDADE_RURAL SET ENDERECO = 'Estrada Serra dos Dourados', NUMERO = 'km 12', "
        "INSCRICAO_PRODUTOR = '123.456.789' WHERE ID_PROPRIEDADE_RURAL = 9179601");
    dialogs.expectInput(QStringLiteral("Condições Especiais"), QStringLiteral(""));
    imprime();
    dialogs.verify();
    ASSERT_EQ(servicos.previewDocuments.size(), 2u);
    EXPECT_EQ(em(1, 13, 36, 31), QStringLiteral("R$ 123,45 REF. ACORDO COMERCIAL"));
    EXPECT_EQ(em(1, 16, 39, 36), QStringLiteral("Estrada Serra dos Dourados km 12"));
    EXPECT_EQ(em(1, 20, 66, 11), QStringLiteral("123.456.789"));
    // The first title keeps the customer's place; a blank answer prints no conditions.
    EXPECT_EQ(em(0, 16, 39, 15), QStringLiteral("Av. Paraná 3120"));
    EXPECT_EQ(linha(0, 14).mid(30).trimmed(), QString());
}

// The conditions are asked once however many bills print; a title is marked
// printed only when its print dialog is confirmed, and only from "generated".
TEST_F(DuplicataCamdrel, ConditionsAskedOnceAndMarkingOnConfirmedDialogs) {
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SEQUENCIAL_TITULO_RECEBER = 9179402");
    db.exec("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 92999)"); // no such title
    servicos.setupAnswers = {false, true};
    dialogs.expectInput(QStringLiteral("Condições Especiais"), QStringLiteral("4,50%"));
    imprime();
    imprime(); // the same run: not asked again
    dialogs.verify();
    EXPECT_EQ(servicos.setupCalls, 4);
    EXPECT_EQ(janela.CondEspeciais, QStringLiteral("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 4,50% AO MES"));
    EXPECT_EQ(
        render(db.rows("SELECT SITUACAO_DUPLICATA FROM ZELTA_FIN.TITULO_RECEBER "
                       "WHERE SEQUENCIAL_TITULO_RECEBER IN (9179401, 9179402) ORDER BY SEQUENCIAL_TITULO_RECEBER")),
        QStringLiteral("I;I"));
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'C' WHERE SEQUENCIAL_TITULO_RECEBER = 9179401");
    db.exec("UPDATE ZELTA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SEQUENCIAL_TITULO_RECEBER = 9179402");
    servicos.setupAnswers.clear();
    servicos.setupCalls = 0;
    servicos.setupAnswer = false;
    imprime();
    EXPECT_EQ(
        render(db.rows("SELECT SITUACAO_DUPLICATA FROM ZELTA_FIN.TITULO_RECEBER "
                       "WHERE SEQUENCIAL_TITULO_RECEBER IN (9179401, 9179402) ORDER BY SEQUENCIAL_TITULO_RECEBER")),
        QStringLiteral("C;G"));
}

// A run with no bill to print says so, asks nothing and sends nothing to the
// printer: Camdrel's (no special conditions asked), Ombrel's and Ribandra's
// (no file of control codes alone), as Graniva's.
TEST_F(DuplicataCamdrel, AnEmptyRunSaysSoAndSendsNothing) {
    db.exec("DELETE FROM ZELTA.CLAUSULA_IN");
    const struct {
        const char* layout;
        void (*imprime)(layouts::NotaParaImprimir**);
    } casos[] = {{"Camdrel", duplicatas::ImprimirDuplicataCamdrel},
                 {"Ombrel", duplicatas::ImprimirDuplicataOmbrel},
                 {"Ribandra", duplicatas::ImprimirDuplicataRibandra}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.layout);
        layouts::NotaParaImprimir* forma = &janela;
        dialogs.expect(QStringLiteral("Não há duplicatas a serem impressas !")).type(ui::mtInformation);
        c.imprime(&forma);
        dialogs.verify();
        EXPECT_TRUE(servicos.raw.empty());
        EXPECT_TRUE(servicos.previewDocuments.empty());
        EXPECT_EQ(servicos.setupCalls, 0);
    }
    EXPECT_FALSE(janela.VerificouCondEspeciais);
}

// A settled title is left out.
TEST_F(DuplicataCamdrel, ASettledTitleIsNotPrinted) {
    db.exec(
        "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = DATE '2026-03-10' WHERE SEQUENCIAL_TITULO_RECEBER = 9179401");
    dialogs.expectInput(QStringLiteral("Condições Especiais"), QStringLiteral(""));
    imprime();
    ASSERT_EQ(servicos.previewDocuments.size(), 1u);
    EXPECT_EQ(em(0, 11, 29, 6), QStringLiteral("4403-2"));
}

// --- Agrelon ---------------------------------------------------------------------------------

// The window's Agrelon statement (the invoices under key 1, species "CA").
const char* const kSqlAgrelon =
    "SELECT TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO, TR.DATA_VENCIMENTO, TR.DESCONTO, "
    "TR.VALOR VALOR_DUPLICATA, NF.VALOR_TOTAL VALOR_NOTA_SAIDA, TR.MORA_DIARIA, TR.DATA_DESCONTO, "
    "NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA, C.RAZAO_SOCIAL, C.TIPO_PESSOA, TRIM(C.ENDERECO || ' ' || C.NUMERO) "
    "ENDERECO, "
    "NVL(TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA), TRIM(C.ENDERECO || ' ' || C.NUMERO)) "
    "ENDERECO_COBRANCA, "
    "C.CIDADE_COBRANCA PRACA_PAGAMENTO, C.UF_COBRANCA, C.CEP_COBRANCA, C.CEP, NVL(C.CGC, C.CNPJ) CGC, "
    "C.INSCRICAO_ESTADUAL, CI.DESCRICAO, CI.UF "
    "FROM ZELTA_MAT.NOTA_SAIDA NF, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_FIN.TITULO_RECEBER TR, "
    "ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE C, ZELTA_FIN.CIDADE CI "
    "WHERE NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1) "
    "AND R.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA AND TR.SEQUENCIAL_TITULO_RECEBER = "
    "R.SEQUENCIAL_TITULO_RECEBER "
    "AND EC.ID_ESPECIE_COBRANCA(+) = TR.ID_ESPECIE_COBRANCA AND C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE "
    "AND CI.NOME(+) = C.CIDADE AND CI.UF(+) = C.UF ORDER BY TR.NUMERO_TITULO";

// A title in dollars prints its value and words at the invoice's quotation
// (a title of US$ 1.234,57 at 5,1234); the invoice's total, number and the
// daily interest go where the form puts them; "_" marks the missing discount
// date. The clerk's refusal of the print dialog does not stop the bill.
TEST_F(DuplicataCamdrel, AgrelonPrintsTheValueInTheTitlesIndex) {
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) SELECT 97, 'Dólar' FROM DUAL "
             "WHERE NOT EXISTS (SELECT 1 FROM ZELTA_FIN.INDICE WHERE CODIGO_INDICE = 97)",
             "UPDATE ZELTA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 97, VALOR = 1234.57, MORA_DIARIA = 1.37, "
             "DATA_DESCONTO = NULL, DESCONTO = 0 WHERE SEQUENCIAL_TITULO_RECEBER = 9179401",
             "DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9179402",
             "UPDATE ZELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 2469.14 WHERE SEQUENCIAL_NOTA_SAIDA = 9179401",
             "INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 9179401)",
         })
        db.exec(QString::fromUtf8(sql));
    db.routines().add([] {
        using namespace db::oracompat;
        Routine r;
        r.name = QStringLiteral("ZELTA_FIN.VALOR_INDICE");
        r.kind = Routine::Function;
        r.params = {{QStringLiteral("P_INDICE"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                    {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)}};
        r.returnType = SqlType::of(SqlType::Number);
        r.body = [](RoutineCall& call) -> QVariant {
            return call.args.value(0).toInt() == 97 ? core::Decimal::parse("5.1234").toVariant() : QVariant(1);
        };
        return r;
    }());
    janela.Q_Impressao_Duplicata_Agrelon.sql().setText(QString::fromUtf8(kSqlAgrelon));
    servicos.setupAnswer = false;
    layouts::NotaParaImprimir* forma = &janela;
    duplicatas::ImprimirDuplicataAgrelon(&forma);
    ASSERT_EQ(servicos.previewDocuments.size(), 1u);
    // 1234,57 × 5,1234 = 6325,195938 → 6.325,20.
    const QStringList palavras = duplicatas::ExtensoComponente(core::Decimal::parse("6325.20"));
    const struct {
        int linha, coluna;
        QString texto;
    } casos[] = {
        {7, 39, QStringLiteral("05 DE MARÇO DE 2026")},
        {12, 3, QStringLiteral("R$")},
        {12, 5, QStringLiteral("  2.469,14")},
        {12, 16, QStringLiteral("4403")},
        {12, 28, QStringLiteral("R$")},
        {12, 30, QStringLiteral("  6.325,20")},
        {12, 41, QStringLiteral("4403-1")},
        {12, 53, QStringLiteral("C/Apresen.")},
        {14, 28, QStringLiteral("      0,00")},
        {14, 43, QStringLiteral("_")},
        {14, 50, QStringLiteral("_")},
        {18, 27, QStringLiteral("Supermercado Noroeste Ltda")},
        {19, 27, QStringLiteral("Rua Marcílio Dias 88")},
        {20, 27, QStringLiteral("Umuarama")},
        {20, 63, QStringLiteral("PR")},
        {21, 27, QStringLiteral("Umuarama")},
        {21, 63, QStringLiteral("87501-210")},
        {22, 27, QStringLiteral("41.827.365/0001-71")},
        {22, 59, QStringLiteral("9041827365")},
        {24, 28, palavras[0].trimmed()},
        {30, 27, QStringLiteral(" 1,37")},
        {32, 23, QStringLiteral("05")},
        {32, 29, QStringLiteral("03")},
        {32, 35, QStringLiteral("2026")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("linha %1 coluna %2").arg(c.linha).arg(c.coluna).toStdString());
        EXPECT_EQ(em(0, c.linha, c.coluna, int(c.texto.size())), c.texto);
    }
}

// A bill without a title (an instalment) prints its value for both amounts,
// the customer's own place and no index conversion.
TEST(DuplicataAgrelon, ABillWithoutATitlePrintsItsValueAndTheCustomersPlace) {
    const QVariantHash linha{{QStringLiteral("VALOR"), QStringLiteral("2219.37")},
                             {QStringLiteral("DATA_EMISSAO"), QDateTime(QDate(2026, 3, 6), QTime())},
                             {QStringLiteral("DATA_VENCIMENTO"), QDateTime(QDate(2026, 4, 3), QTime())},
                             {QStringLiteral("ENDERECO"), QStringLiteral("Av. Paraná 3120")},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("Umuarama")},
                             {QStringLiteral("UF"), QStringLiteral("PR")},
                             {QStringLiteral("CEP"), QStringLiteral("87501-000")},
                             {QStringLiteral("CGC"), QStringLiteral("123.456.789-09")}};
    const QVariantHash c = duplicatas::CamposDuplicataAgrelon(linha, QVariant());
    EXPECT_EQ(core::Decimal::fromVariant(c.value(QStringLiteral("VALOR_IMPRESSO"))), core::Decimal::parse("2219.37"));
    EXPECT_EQ(c.value(QStringLiteral("VALOR_NOTA_SAIDA")).toString(), QStringLiteral("2219.37"));
    EXPECT_EQ(c.value(QStringLiteral("ENDERECO_COBRANCA")).toString(), QStringLiteral("Av. Paraná 3120"));
    EXPECT_EQ(c.value(QStringLiteral("PRACA_PAGAMENTO")).toString(), QStringLiteral("Umuarama"));
    EXPECT_EQ(c.value(QStringLiteral("CEP_COBRANCA")).toString(), QStringLiteral("87501-000"));
    EXPECT_EQ(c.value(QStringLiteral("DOCUMENTO_IMPRESSO")).toString(), QStringLiteral("123.456.789-09"));
    EXPECT_EQ(c.value(QStringLiteral("VENCIMENTO_IMPRESSO")).toString(), QStringLiteral("03/04/2026"));
}

} // namespace
} // namespace zelta::test
