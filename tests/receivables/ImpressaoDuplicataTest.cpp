#include "receivables/U_ImpressaoDuplicata.h"
#include "frame/U_ZELTA.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/receivables/ReceivablesSupport.h"

#include <QDateTime>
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
    const QStringList l =
        duplicatas::LinhasDuplicataRibandra([&](const QString& coluna) { return row.value(coluna); });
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
                 "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, "
                 "CEP, CGC, INSCRICAO_ESTADUAL) VALUES (9179401, 'Supermercado Noroeste', 'Supermercado Noroeste Ltda', "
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
        db.exec("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                "CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA, SITUACAO_DUPLICATA, ORIGEM) "
                "VALUES (:C, 10, :N, 9179401, DATE '2026-03-05', TO_DATE(:V, 'YYYY-MM-DD'), :VALOR, 91794, :S, 'F')",
                params({{QStringLiteral("C"), chave},
                        {QStringLiteral("N"), QString::fromLatin1(numero)},
                        {QStringLiteral("V"), QString::fromLatin1(vencimento)},
                        {QStringLiteral("VALOR"), core::Decimal::parse(QString::fromLatin1(valor)).toVariant()},
                        {QStringLiteral("S"), QString::fromLatin1(situacao)}}));
        db.exec("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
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
    EXPECT_EQ(db.value("SELECT SITUACAO_DUPLICATA FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9179402")
                  .toString(),
              QStringLiteral("C"));
}

// Ribandra reads its own bills: the titles of species "CA" and, for an
// invoice without titles, one bill per instalment; it marks nothing. With
// nothing to print only the closing line goes out.
TEST_F(DuplicataTextoImpressa, RibandraReadsItsOwnBillsAndMarksNothing) {
    db.exec("INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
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
        EXPECT_EQ(l[c.conta * 36 + 16], b(39) + QStringLiteral("Av. Paraná 3120") + b(51) + b(10) + QStringLiteral("Zona III"));
    }
    EXPECT_EQ(render(db.rows("SELECT SITUACAO_DUPLICATA FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER IN (9179401, 9179402) ORDER BY 1")),
              QStringLiteral("G;I"));

    db.exec("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0");
    servicos.raw.clear();
    duplicatas::ImprimirDuplicataRibandra(&forma);
    EXPECT_EQ(linhasEnviadas(), QStringList{QStringLiteral("\x1b\x12")});
}

} // namespace
} // namespace zelta::test
