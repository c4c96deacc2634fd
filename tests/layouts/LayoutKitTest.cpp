#include "layouts/AreaItens.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "platform/core/FormatSettings.h"
#include "tests/layouts/LayoutFixture.h"

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using namespace layouts;

TEST(Pictures, NumbersPrintWithBrazilianSeparatorsWhateverTheLocale) {
    core::FormatSettings& atual = core::FormatSettings::current();
    const core::FormatSettings antes = atual;
    atual.decimalSeparator = u'.';
    atual.thousandSeparator = u',';
    struct Caso {
        const char* mascara;
        QVariant valor;
        const char* texto;
    } casos[] = {
        {"#####.00", 0.5, ",50"},
        {"00#.###", 5.25, "005,25"},
        {"#######", 0, ""},
        {"000000", 4521, "004521"},
        {"###,###,##0.00", 1234567.891, "1.234.567,89"},
        {"###,###,##0.00", QVariant(), "0,00"},
        {"###,###,##0.00", -0.005, "-0,01"},
        {"#0.0", 12, "12,0"},
        {"00#.###", 18, "018"},
        {"00", 3, "03"},
        {"###,###,##0.000", 1200.5, "1.200,500"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Picture(QString::fromLatin1(c.mascara), c.valor), QString::fromUtf8(c.texto)) << c.mascara << " " << c.valor.toString().toStdString();
    atual = antes;
}

TEST(Pictures, TaxIdsAreCutByPosition) {
    EXPECT_EQ(PictureCnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(PictureCpf(QStringLiteral("48291357609")), QStringLiteral("482.913.576-09"));
    EXPECT_EQ(PictureDocumentoPorTamanho(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(PictureDocumentoPorTamanho(QStringLiteral("48291357609")), QStringLiteral("482.913.576-09"));
    EXPECT_EQ(PictureDocumentoPorTamanho(QString()), QStringLiteral("..-"));
    // Stored with punctuation: cut as stored, unchecked.
    EXPECT_EQ(PictureDocumentoPorTamanho(QStringLiteral("52.318.467/0001-88")), QStringLiteral("52..31.8.4/67/0-00"));
}

TEST(TextPieces, PiecesOfAWidthAtMostThree) {
    const QString t300(300, u'x');
    const QStringList p = PartesTexto(t300, 143, 3);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].size(), 143);
    EXPECT_EQ(p[1].size(), 143);
    EXPECT_EQ(p[2].size(), 14);
    EXPECT_TRUE(PartesTexto(QString(), 143, 3).isEmpty());
    EXPECT_EQ(PartesTexto(QString(500, u'y'), 122, 3).join(QString()).size(), 366);
    EXPECT_EQ(LinhasQuebradas(QStringLiteral("ABC\r\nDEF")), QStringList({QStringLiteral("ABC"), QStringLiteral("DEF")}));
    EXPECT_EQ(PadLeft(QStringLiteral("7"), 3), QStringLiteral("  7"));
    EXPECT_EQ(PadLeft(QStringLiteral("1234"), 3), QStringLiteral("1234"));
}

// A literal takes the paper its pitch gives it: 17 condensed characters are
// one inch, ten columns at 10 cpi and seventeen at 17 cpi; expanded doubles.
TEST(PositionTables, ALiteralNeedsTheColumnsOfItsWidthAtItsPitch) {
    struct Caso {
        int caracteres;
        print::Fontes fontes;
        print::TamanhoFonte pagina;
        int colunas; // taken from column 100 on
    } casos[] = {
        {17, print::comp17, print::S10cpp, 10},    {18, print::comp17, print::S10cpp, 11},
        {12, print::comp12, print::S10cpp, 10},    {20, print::comp20, print::S10cpp, 10},
        {10, print::expandido, print::S10cpp, 20}, {10, {}, print::S10cpp, 10},
        {10, print::normal, print::S17cpp, 10},    {17, print::comp17, print::S17cpp, 17},
        {12, print::comp12, print::S17cpp, 17},    {17, print::expandido | print::comp17, print::S17cpp, 34},
        {40, print::comp20, print::S20cpp, 40},    {1, print::comp17, print::S10cpp, 1},
    };
    for (const Caso& c : casos) {
        const Posicao mapa[] = {{1, 100, u'"' + QString(c.caracteres, u'X') + u'"', {}, c.fontes}};
        EXPECT_EQ(ColunasNecessarias(80, {mapa}, c.pagina), 100 + c.colunas - 1)
            << c.caracteres << " characters in flags " << int(c.fontes) << " on a page of pitch " << c.pagina;
        print::RDprint r;
        r.FonteTamanhoPadrao = c.pagina;
        r.TamanhoQteColunas = ColunasNecessarias(80, {mapa}, c.pagina);
        std::vector<print::TextoForaDaPagina> fora;
        const auto anterior = print::setAvisoForaDaPagina(
            [&](const QString&, int, const print::TextoForaDaPagina& t) { fora.push_back(t); });
        r.Abrir();
        ImprimeMapa(r, mapa, [](const QString&) { return QVariant(); });
        print::setAvisoForaDaPagina(anterior);
        EXPECT_TRUE(fora.empty()) << "the grid sized for it holds the literal whole";
        r.Descartar();
    }
}

// A block whose texts come from the data: each text that prints whole
// needs its own width at its pitch (a condensed weight of 15 at column 130
// ends on 138 of a page of 10 cpi, on 144 of one of 17); a name that stops
// at the paper's edge, a row whose condition fails and an empty text widen
// nothing.
TEST(PositionTables, TheTextsOfTheDataNeedTheirColumns) {
    const Posicao mapa[] = {
        {1, 130, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, print::comp17},
        {2, 120, QStringLiteral("ANO"), {}, print::comp17},
        {3, 100, QStringLiteral("NOME"), {}, print::normal, {}, false, true},
        {4, 140, QStringLiteral("\"DIVERSOS\""), {}, print::normal, QStringLiteral("diversos")},
        {5, 150, QStringLiteral("VAZIO")},
    };
    const QHash<QString, QVariant> valores{{QStringLiteral("PESO"), QStringLiteral("4175.585")},
                                           {QStringLiteral("ANO"), QStringLiteral("2026")},
                                           {QStringLiteral("NOME"), QString(80, u'N')}};
    const FonteDados dados = [&](const QString& c) { return valores.value(c); };
    bool diversos = false;
    const Condicoes cond{{QStringLiteral("diversos"), [&] { return diversos; }}};
    const struct {
        int declaradas;
        print::TamanhoFonte pitch;
        bool diversos;
        int colunas;
    } casos[] = {
        {136, print::S10cpp, false, 138}, // "      4.175,585" from 130, 15 × 10 / 17 columns
        {150, print::S10cpp, false, 150}, // the declared count holds it
        {136, print::S17cpp, false, 144}, // one column a character
        {136, print::S10cpp, true, 147},  // "DIVERSOS" from 140
    };
    for (const auto& c : casos) {
        diversos = c.diversos;
        EXPECT_EQ(ColunasDosTextos(c.declaradas, mapa, dados, c.pitch, cond), c.colunas)
            << c.declaradas << " declared, pitch " << c.pitch << (c.diversos ? ", with DIVERSOS" : "");
    }
}

TEST(PositionTables, RowsPrintByConditionAndRelativeLine) {
    const Posicao mapa[] = {
        {2, 5, QStringLiteral("NOME")},
        {0, 10, QStringLiteral("VALOR"), {soPositivo(), mascara("##0.00"), alinhaDireita(8)}, {}, {}, true},
        {1, 1, QStringLiteral("\"ESTRANGEIRO\""), {}, print::expandido, QStringLiteral("estrangeiro"), true},
        {3, 200, QStringLiteral("\"FIM\"")},
    };
    EXPECT_EQ(ColunasNecessarias(150, {mapa}), 202) << "a position past the declared columns widens the grid";
    print::RDprint r;
    r.TamanhoQteColunas = ColunasNecessarias(80, {mapa});
    r.Abrir();
    const QHash<QString, QVariant> dados{{QStringLiteral("NOME"), QStringLiteral("ANA")}, {QStringLiteral("VALOR"), 5.5}};
    bool estrangeiro = false;
    const Condicoes cond{{QStringLiteral("estrangeiro"), [&] { return estrangeiro; }}};
    ImprimeMapa(r, mapa, [&](const QString& c) { return dados.value(c); }, 10, cond);
    const print::CharGrid& g = r.documento().page(0).grid();
    EXPECT_EQ(g.lineText(2), QStringLiteral("    ANA"));
    EXPECT_EQ(g.lineText(10), QStringLiteral("             5,50"));
    EXPECT_TRUE(g.lineText(11).isEmpty());
    EXPECT_EQ(g.lineText(3).size(), 202) << "the text at column 200 reaches the page";
    estrangeiro = true;
    ImprimeMapa(r, mapa, [&](const QString& c) { return dados.value(c); }, 10, cond);
    EXPECT_EQ(g.lineText(11), QStringLiteral("ESTRANGEIRO"));
    const QStringList antes = g.text();
    EXPECT_THROW(ImprimeMapa(r, mapa, [&](const QString& c) { return dados.value(c); }, 20, {}), Exception)
        << "a condition the member does not define";
    EXPECT_EQ(g.text(), antes) << "a table with an undefined condition prints none of its rows";
    r.Descartar();
}

// The continuing item area with R = 14: what is printed around each row.
QString plano(int linhas) {
    std::vector<core::Decimal> totais(size_t(linhas), core::Decimal(1));
    QStringList passos;
    for (const PassoContinuacao& p : PlanoContinuacao(totais, 14)) {
        switch (p.tipo) {
        case PassoContinuacao::TransporteEntrada: passos << QStringLiteral("in%1").arg(p.total.toString()); break;
        case PassoContinuacao::Item: passos << QString::number(p.item + 1); break;
        case PassoContinuacao::TransporteSaida: passos << QStringLiteral("out%1").arg(p.total.toString()); break;
        case PassoContinuacao::RodapeContinuacao: passos << QStringLiteral("|%1/%2|").arg(p.folha).arg(p.folhas); break;
        }
    }
    return passos.join(u' ');
}

QString itens(int de, int ate) {
    QStringList l;
    for (int i = de; i <= ate; ++i) l << QString::number(i);
    return l.join(u' ');
}

// One sheet, two families: each row keeps its place and steps, the names a
// family reads under its own columns are renamed by the sheet's names (one
// renaming never feeds another), and a name the sheet does not print is a
// fault of the family's map.
TEST(PositionTables, AFamilyMapsItsColumnsOntoTheSheet) {
    static const Posicao kFolha[] = {{3, 124, QStringLiteral("NUMERO"), {mascara("000000")}},
                                     {10, 90, QStringLiteral("DOCUMENTO")},
                                     {12, 2, QStringLiteral("\"CEP:\"")},
                                     {12, 8, QStringLiteral("NUMERO")}};
    const std::vector<Posicao> mapa =
        MapaDaFamilia(kFolha, {{"NUMERO", "DOCUMENTO"}, {"DOCUMENTO", "DOCUMENTO_VITAMOR"}});
    ASSERT_EQ(mapa.size(), std::size(kFolha));
    const QStringList nomes = {mapa[0].conteudo, mapa[1].conteudo, mapa[2].conteudo, mapa[3].conteudo};
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUMENTO_VITAMOR"),
                                  QStringLiteral("\"CEP:\""), QStringLiteral("DOCUMENTO")}));
    EXPECT_EQ(mapa[0].linha, 3);
    EXPECT_EQ(mapa[0].coluna, 124);
    EXPECT_EQ(TextoPosicao(mapa[0], [](const QString&) { return QVariant(42); }), QStringLiteral("000042"));
    EXPECT_EQ(MapaDaFamilia(kFolha, {}).size(), std::size(kFolha));
    try {
        MapaDaFamilia(kFolha, {{"DOCUMENTO_CLIENTE", "CGC"}});
        ADD_FAILURE() << "a name the sheet does not print was renamed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O papel não imprime o campo DOCUMENTO_CLIENTE que a família renomeia."));
    }
}

TEST(ContinuationPages, FourteenRowsFitOnePage) {
    EXPECT_EQ(plano(14), itens(1, 14));
    EXPECT_EQ(PaginasContinuacao(14, 14), 1);
    EXPECT_EQ(PaginasContinuacao(0, 14), 0);
}

TEST(ContinuationPages, FifteenRowsCarryTheTotalToASecondPage) {
    EXPECT_EQ(plano(15), itens(1, 14) + QStringLiteral(" out14 |1/2| in14 15"));
}

TEST(ContinuationPages, TwentySixRowsMakeTwoPages) {
    EXPECT_EQ(plano(26), itens(1, 14) + QStringLiteral(" out14 |1/2| in14 ") + itens(15, 26));
}

TEST(ContinuationPages, TwentyEightRowsCountTheThirdPageTheCarriedLinesMake) {
    EXPECT_EQ(plano(28), itens(1, 14) + QStringLiteral(" out14 |1/3| in14 ") + itens(15, 27) +
                             QStringLiteral(" out27 |2/3| in27 28"));
}

TEST(ContinuationPages, CarriedTotalsOfCentsStayExact) {
    // Rows of R$ 1.234,13 and R$ 0,01: summed in binary floating point the
    // carry after fourteen of them is 8638.980000000001, not the sum.
    std::vector<core::Decimal> totais;
    for (int i = 0; i < 15; ++i)
        totais.push_back(core::Decimal::parse(i % 2 ? QStringLiteral("0.01") : QStringLiteral("1234.13")));
    core::Decimal saida;
    for (const PassoContinuacao& p : PlanoContinuacao(totais, 14))
        if (p.tipo == PassoContinuacao::TransporteSaida) saida = p.total;
    EXPECT_EQ(saida, core::Decimal::parse(QStringLiteral("8638.98")));
    EXPECT_EQ(Picture(QStringLiteral("##,###,##0.00"), saida.toVariant()), QStringLiteral("8.638,98"));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// A continuing item area with the Frezzo form's carry texts, printed page by
// page and compared with the expected pages.
class AreaContinuaPaginas : public ::testing::TestWithParam<int> {};

TEST_P(AreaContinuaPaginas, PagesMatchTheContinuationRule) {
    const int linhas = GetParam();
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    r.TamanhoQteLinhas = 40;
    r.TamanhoQteColunas = 80;
    r.Abrir();
    const auto cabecalho = [&] { r.Imp(1, 1, QStringLiteral("NOTA 004521")); };
    cabecalho();
    const AreaContinua area{14, 4, QStringLiteral("A TRANSPORTAR....    "), 28, QStringLiteral("##,###,##0.00"),
                            QStringLiteral("DE TRANSPORTE .....  "), 10, QStringLiteral("###,###,##0.00")};
    const std::vector<core::Decimal> totais(size_t(linhas), core::Decimal::parse(QStringLiteral("1.5")));
    const ResultadoAreaContinua fim = ImprimeAreaContinua(
        r, area, totais,
        [&](int item, int linha) {
            r.Imp(linha, 2, QStringLiteral("ITEM %1").arg(item + 1, 2, 10, QChar(u'0')));
            r.Imp(linha, 40, Picture(QStringLiteral("##0.00"), totais[size_t(item)].toVariant()));
        },
        [&](int folha, int folhas) { r.Imp(36, 2, TextoFolha(folha, folhas) + QStringLiteral(" - Continua...")); },
        cabecalho);
    r.Imp(34, 2, QStringLiteral("TOTAL ") + Picture(QStringLiteral("###,###,##0.00"), 1.5 * linhas));
    if (fim.folhas > 1)
        r.Imp(36, 2, TextoFolha(fim.folhas, fim.folhas));
    r.Fechar();
    EXPECT_EQ(LayoutTest::paginas(r.documento()), LayoutTest::golden(QStringLiteral("continuacao_%1.txt").arg(linhas)));
}

INSTANTIATE_TEST_SUITE_P(R14, AreaContinuaPaginas, ::testing::Values(14, 15, 26, 28));

} // namespace
} // namespace zelta::test

#include "platform/print/Extenso.h"

namespace zelta::test {
namespace {

TEST(Extenso, AmountsInPortugueseWords) {
    struct Caso {
        double valor;
        const char* texto;
    } casos[] = {
        {0, ""},
        {1, "um real"},
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {2.35, "dois reais e trinta e cinco centavos"},
        {100, "cem reais"},
        {101, "cento e um reais"},
        {1000, "mil reais"},
        {1200, "mil e duzentos reais"},
        {1234.5, "mil duzentos e trinta e quatro reais e cinquenta centavos"},
        {13000, "treze mil reais"},
        {1000000, "um milhão de reais"},
        {2500000, "dois milhões quinhentos mil reais"},
        {3000000000.0, "três bilhões de reais"},
    };
    for (const Caso& c : casos) {
        print::TExtenso e;
        e.setValue(c.valor);
        EXPECT_EQ(e.Text(), QString::fromUtf8(c.texto)) << c.valor;
    }
}

// An exact amount: the hundredth a half-cent rounds to is the one the clerk
// typed, and twelve-digit amounts keep their last cents.
TEST(Extenso, ExactAmountsRoundTheirHalfCentUp) {
    const struct {
        const char* valor;
        const char* fim;
    } casos[] = {{"0.285", "vinte e nove centavos"},
                 {"987654321098.76", "noventa e oito reais e setenta e seis centavos"},
                 {"-15.005", "quinze reais e um centavo"}};
    for (const auto& c : casos) {
        print::TExtenso e;
        e.setValue(core::Decimal::parse(QString::fromLatin1(c.valor)));
        EXPECT_TRUE(e.Text().endsWith(QString::fromUtf8(c.fim))) << c.valor << ": " << e.Text().toStdString();
    }
}

// Capitals before the accents go: "TRÊS" prints "TRES", never "TReS".
TEST(Extenso, F10CapitalisesAccentedLettersTooAndDropsAccentsPerPiece) {
    const struct {
        const char* valor;
        const char* texto;
    } casos[] = {{"3", "TRES REAIS"},
                 {"1000000.01", "UM MILHAO DE REAIS E UM CENTAVO"},
                 {"33656.47", "TRINTA E TRES MIL SEISCENTOS E CINQUENTA E SEIS REAIS E QUARENTA E SETE CENTAVOS"}};
    for (const auto& c : casos)
        EXPECT_EQ(layouts::ValorPorExtenso(core::Decimal::parse(QString::fromLatin1(c.valor)), 200),
                  QStringList({QString::fromLatin1(c.texto)}))
            << c.valor;
    EXPECT_TRUE(layouts::ValorPorExtenso(0, 100).isEmpty());
    EXPECT_EQ(layouts::ValorPorExtenso(core::Decimal::parse(QStringLiteral("1234.5")), 20),
              QStringList({QStringLiteral("MIL DUZENTOS E TRINT"), QStringLiteral("A E QUATRO REAIS E C"),
                           QStringLiteral("INQUENTA CENTAVOS")}));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

struct Folha {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo{servicos};
    print::RDprint r;
    Folha() {
        r.TamanhoQteColunas = 170;
        r.Abrir();
    }
    ~Folha() { r.Descartar(); }
    QString linha(int l) const { return r.documento().page(0).grid().lineText(l); }
};

TEST(ObservationPrinters, PiecesAdvanceTheLineOnlyWhenPrinted) {
    Folha f;
    int linha = 10;
    QString texto;
    for (int i = 0; i < 300; ++i) texto += QChar(u'a' + i % 26);
    layouts::ImprimeObservacaoEmPartes(f.r, texto, linha, 143, 2);
    EXPECT_EQ(linha, 13);
    EXPECT_EQ(f.linha(10).mid(1), texto.mid(0, 143));
    EXPECT_EQ(f.linha(11).mid(1), texto.mid(143, 143));
    EXPECT_EQ(f.linha(12).mid(1), texto.mid(286));
    int vazia = 20;
    layouts::ImprimeObservacaoEmPartes(f.r, QString(), vazia, 143, 2);
    EXPECT_EQ(vazia, 20);
}

TEST(ObservationPrinters, BrokenTextPrintsLineByLineAndStaysOnTheLast) {
    Folha f;
    int linha = 5;
    layouts::ImprimeTextoQuebrado(f.r, QStringLiteral("ABC\r\nDÉF"), linha, 3);
    EXPECT_EQ(linha, 6);
    EXPECT_EQ(f.linha(5), QStringLiteral("  ABC"));
    EXPECT_EQ(f.linha(6), QStringLiteral("  DEF"));
}

TEST(CustomerIds, TheFormFollowsThePersonType) {
    EXPECT_EQ(layouts::DocumentoCliente(QStringLiteral("J"), QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(layouts::DocumentoCliente(QStringLiteral("F"), QStringLiteral("48291357609")), QStringLiteral("482.913.576-09"));
    EXPECT_EQ(layouts::DocumentoCliente(QStringLiteral("E"), QStringLiteral("X")), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(layouts::InscricaoCliente(QStringLiteral("E"), QStringLiteral("123")), QStringLiteral("ISENTO"));
    EXPECT_EQ(layouts::InscricaoCliente(QStringLiteral("J"), QStringLiteral("123")), QStringLiteral("123"));
}

} // namespace
} // namespace zelta::test
