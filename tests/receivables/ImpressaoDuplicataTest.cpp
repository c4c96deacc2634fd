#include "receivables/U_ImpressaoDuplicata.h"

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

} // namespace
} // namespace zelta::test
