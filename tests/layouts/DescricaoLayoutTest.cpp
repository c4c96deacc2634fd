// A member written only as data: a loading slip of a test firm, described
// page, maps, band and blocks, printed by the shared run and compared with
// its expected pages.
#include "layouts/LayoutKit.h"
#include "tests/layouts/LayoutFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace zelta::test {
namespace {

using namespace layouts;
using B = BlocoLayout;

const Posicao kCabecalho[] = {
    {1, 2, QStringLiteral("\"ROMANEIO DE CARGA\"")},
    {1, 60, QStringLiteral("NUMERO"), {mascara("000000")}, print::expandido},
    {3, 2, QStringLiteral("CLIENTE"), {primeiros(30)}},
    {3, 50, QStringLiteral("DOCUMENTO"), {cnpj()}},
};
const Posicao kPrimeiraPagina[] = {
    {4, 2, QStringLiteral("\"PRIMEIRA VIA\""), {}, {}, QStringLiteral("primeiraVia")},
};
const Posicao kProduto[] = {
    {0, 2, QStringLiteral("CODIGO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 10, QStringLiteral("DESCRICAO"), {primeiros(20)}, {}, {}, true},
    {0, 31, QStringLiteral("QUANTIDADE"), {mascara("##0.000"), padLeft(7)}, {}, QStringLiteral("QUANTIDADE"), true},
    {0, 40, QStringLiteral("TOTAL"), {mascara("#,##0.00"), alinhaDireita(10)}, {}, {}, true},
};
const Posicao kContinua[] = {{20, 2, QStringLiteral("\"******\"")}};
const Posicao kResumo[] = {
    {0, 2, QStringLiteral("CFOP"), {}, {}, {}, true},
    {0, 9, QStringLiteral("BASE"), {mascara("#,##0.00"), alinhaDireita(10)}, {}, {}, true},
    {0, 21, QStringLiteral("ICMS"), {mascara("#,##0.00"), alinhaDireita(10)}, {}, {}, true},
};
const Posicao kTotal[] = {{26, 40, QStringLiteral("VALOR_TOTAL"), {mascara("#,##0.00"), alinhaDireita(10)}}};

DescricaoLayout romaneio() {
    DescricaoLayout d;
    d.pagina = PaginaLayout{30, 80, print::Seis, print::S10cpp, false};
    d.porta = QStringLiteral("LPT2");
    d.cabecalho = {{QStringLiteral("doc"), kCabecalho}};
    d.primeiraPagina = {{QStringLiteral("doc"), kPrimeiraPagina}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.area = {3,
                  5,
                  QStringLiteral("A TRANSPORTAR "),
                  26,
                  QStringLiteral("#,##0.00"),
                  QStringLiteral("DE TRANSPORTE "),
                  26,
                  QStringLiteral("#,##0.00")};
    banda.colunaTotal = QStringLiteral("TOTAL");
    banda.tipos = {{QStringLiteral("CODIGO"), kProduto}, {QStringLiteral("TEXTO"), {}, 10}};
    banda.rodapeContinuacao = {QStringLiteral("doc"), kContinua};
    banda.linhaFolha = 22;
    banda.colunaFolha = 2;
    banda.sufixoFolha = QStringLiteral(" - Continua...");
    d.banda = banda;
    d.blocos = {
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("resumo"),
         .linha = 13,
         .coluna = 2,
         .texto = QStringLiteral("CFOP   BASE        ICMS"),
         .mapa = kResumo},
        {.tipo = B::Lista,
         .fonte = QStringLiteral("ncm"),
         .campo = QStringLiteral("NCM"),
         .deslocamento = 1,
         .coluna = 2,
         .texto = QStringLiteral("NCM: "),
         .separador = QStringLiteral(" / ")},
        {.tipo = B::Partes,
         .fonte = QStringLiteral("observacoes"),
         .campo = QStringLiteral("TEXTO"),
         .linha = 18,
         .partes = {{30, 2}, {30, 2}}},
        {.tipo = B::Vencimentos,
         .fonte = QStringLiteral("vencimentos"),
         .campo = QStringLiteral("DATA"),
         .linha = 21,
         .coluna = 2,
         .texto = QStringLiteral("Vencimentos:"),
         .largura = 40},
        {.tipo = B::Folha, .linha = 22, .coluna = 60},
        {.tipo = B::Pares,
         .fonte = QStringLiteral("ncm"),
         .campo = QStringLiteral("CODIGO"),
         .campo2 = QStringLiteral("NCM"),
         .linha = 23,
         .coluna = 2,
         .porLinha = 2,
         .passo = 20,
         .maximo = 3},
        {.tipo = B::Texto,
         .linha = 25,
         .coluna = 2,
         .texto = QStringLiteral("CONFERIDO EM DUAS FOLHAS"),
         .quando = kVariasFolhas},
        {.tipo = B::Mapa, .fonte = QStringLiteral("doc"), .mapa = kTotal},
    };
    return d;
}

QVariantHash produto(int codigo, const char* descricao, const char* quantidade, const char* total) {
    return {{QStringLiteral("CODIGO"), codigo},
            {QStringLiteral("DESCRICAO"), QString::fromUtf8(descricao)},
            {QStringLiteral("QUANTIDADE"), QString::fromLatin1(quantidade).toDouble()},
            {QStringLiteral("TOTAL"), QString::fromLatin1(total).toDouble()}};
}

DadosLayout dadosRomaneio(LinhasLayout itens) {
    DadosLayout d;
    d.campos.insert(QStringLiteral("doc"), [](const QString& c) -> QVariant {
        if (c == QLatin1String("NUMERO")) return 4521;
        if (c == QLatin1String("CLIENTE")) return QStringLiteral("FRIGORIFICO SERRA DO MAR LTDA - FILIAL NORTE");
        if (c == QLatin1String("DOCUMENTO")) return QStringLiteral("11222333000181");
        if (c == QLatin1String("VALOR_TOTAL")) return 1318.51;
        return {};
    });
    d.linhas.insert(QStringLiteral("itens"), [itens] { return itens; });
    d.linhas.insert(QStringLiteral("resumo"), [] {
        return LinhasLayout{{{QStringLiteral("CFOP"), QStringLiteral("5.101")},
                             {QStringLiteral("BASE"), 1239.61},
                             {QStringLiteral("ICMS"), 148.75}},
                            {{QStringLiteral("CFOP"), QStringLiteral("5.405")},
                             {QStringLiteral("BASE"), 78.9},
                             {QStringLiteral("ICMS"), 0}}};
    });
    d.linhas.insert(QStringLiteral("ncm"), [] {
        return LinhasLayout{
            {{QStringLiteral("CODIGO"), QStringLiteral("A")}, {QStringLiteral("NCM"), QStringLiteral("02013000")}},
            {{QStringLiteral("CODIGO"), QStringLiteral("B")}, {QStringLiteral("NCM"), QStringLiteral("02062000")}},
            {{QStringLiteral("CODIGO"), QStringLiteral("C")}, {QStringLiteral("NCM"), QStringLiteral("05040011")}},
            {{QStringLiteral("CODIGO"), QStringLiteral("D")}, {QStringLiteral("NCM"), QStringLiteral("15021011")}}};
    });
    d.linhas.insert(QStringLiteral("observacoes"), [] {
        return LinhasLayout{{{QStringLiteral("TEXTO"),
                              QStringLiteral("MERCADORIA RESFRIADA, MANTER ENTRE 0 E 4 GRAUS\r\nENTREGA NA DOCA 3")}}};
    });
    d.linhas.insert(QStringLiteral("vencimentos"), [] {
        return LinhasLayout{{{QStringLiteral("DATA"), QStringLiteral("15/01/2027")}},
                            {{QStringLiteral("DATA"), QStringLiteral("15/02/2027")}}};
    });
    d.condicoes.insert(QStringLiteral("primeiraVia"), [] { return true; });
    return d;
}

QString imprime(const DescricaoLayout& descricao, const DadosLayout& dados, int* folhas = nullptr) {
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    AplicaDescricao(r, descricao);
    r.Abrir();
    const int f = ImprimeDescricao(r, descricao, dados);
    if (folhas) *folhas = f;
    EXPECT_EQ(r.PortaComunicacao, QStringLiteral("LPT2"));
    r.Fechar();
    return LayoutTest::paginas(r.documento());
}

// Four rows at three a page: the fourth carries the total to a second page;
// a text row prints line by line, a zero quantity leaves its column blank.
TEST(MembroSoDeDados, LoadingSlipPrintsItsExpectedPages) {
    const LinhasLayout itens{produto(1201, "CONTRAFILE RESFRIADO KG", "412.35", "1234.56"),
                             {{QStringLiteral("TEXTO"), QStringLiteral("LOTE 0412\rVALIDADE 03/2027")}},
                             produto(87, "FIGADO BOVINO", "0", "78.9"),
                             produto(3, "SEBO INDUSTRIAL", "1.5", "5.05")};
    int folhas = 0;
    EXPECT_EQ(imprime(romaneio(), dadosRomaneio(itens), &folhas),
              LayoutTest::golden(QStringLiteral("romaneio_dados.txt")));
    EXPECT_EQ(folhas, 2);
}

// Three rows fit one page: no carry, no "Folha", and the text of two pages stays out.
TEST(MembroSoDeDados, RowsThatFitOnePageCarryNothing) {
    const LinhasLayout itens{produto(1201, "CONTRAFILE RESFRIADO KG", "412.35", "1234.56"),
                             produto(87, "FIGADO BOVINO", "0", "78.9"), produto(3, "SEBO INDUSTRIAL", "1.5", "5.05")};
    int folhas = 0;
    const QString paginas = imprime(romaneio(), dadosRomaneio(itens), &folhas);
    EXPECT_EQ(folhas, 1);
    EXPECT_FALSE(paginas.contains(QStringLiteral("=== page 2")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("TRANSPORT")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("Folha")));
    EXPECT_FALSE(paginas.contains(QStringLiteral("CONFERIDO")));
}

// What a description names and its data lack is the member's error, not a blank page.
TEST(MembroSoDeDados, NamesTheDataLackAreErrorsOfTheMember) {
    struct Caso {
        const char* nome;
        std::function<void(DescricaoLayout&, DadosLayout&)> estraga;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"row source", [](DescricaoLayout&, DadosLayout& d) { d.linhas.remove(QStringLiteral("ncm")); },
         "Fonte de linhas desconhecida no layout: ncm"},
        {"field source", [](DescricaoLayout&, DadosLayout& d) { d.campos.remove(QStringLiteral("doc")); },
         "Fonte de dados desconhecida no layout: doc"},
        {"condition", [](DescricaoLayout&, DadosLayout& d) { d.condicoes.remove(QStringLiteral("primeiraVia")); },
         "Condição de impressão desconhecida: primeiraVia"},
        {"hook",
         [](DescricaoLayout& l, DadosLayout&) {
             l.blocos.push_back({.tipo = B::Gancho, .gancho = QStringLiteral("lacres")});
         },
         "Passo do layout sem código: lacres"},
    };
    for (const Caso& c : casos) {
        DescricaoLayout descricao = romaneio();
        DadosLayout dados = dadosRomaneio({produto(1, "X", "1", "1.01")});
        c.estraga(descricao, dados);
        try {
            imprime(descricao, dados);
            ADD_FAILURE() << c.nome << ": printed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
    }
}

// A weighing sheet of a test firm as fixed sheets: four item rows from line
// 3, each sheet's own weight on line 8, the lot of the row the run stands on
// and whether more sheets follow on line 9, empty rows struck out and an
// observation of up to two lines of ten at the foot of the item rows.
const Posicao kPesagem[] = {
    {0, 2, QStringLiteral("DESCRICAO"), {}, {}, {}, true},
    {0, 20, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(10)}, {}, {}, true},
};
const Posicao kPesoFolha[] = {{8, 20, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(10)}}};
const Posicao kPeFolha[] = {
    {9, 2, QStringLiteral("LOTE")},
    {9, 30, QStringLiteral("\"SEGUE\""), {}, {}, QStringLiteral("!") + kUltimaFolha},
    {9, 30, QStringLiteral("\"ULTIMA\""), {}, {}, kUltimaFolha + QStringLiteral("+!conferida")},
    {9, 30, QStringLiteral("\"ULTIMA CONFERIDA\""), {}, {}, kUltimaFolha + QStringLiteral("+conferida")},
};

DescricaoLayout pesagem() {
    DescricaoLayout d;
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.tipos = {{{}, kPesagem}};
    FolhaLayout folha;
    folha.primeiraLinha = 3;
    folha.linhas = 4;
    folha.somas = {QStringLiteral("PESO")};
    folha.coluna = 2;
    folha.risco = QStringLiteral("----------");
    folha.colunaObservacao = QStringLiteral("OBS");
    folha.larguraObservacao = 10;
    folha.maximoObservacao = 2;
    folha.rodapes = {{kFonteFolha, kPesoFolha}, {kFonteLinha, kPeFolha}};
    folha.depoisLinha = QStringLiteral("conta");
    banda.folha = folha;
    d.banda = banda;
    return d;
}

struct Pesada {
    const char* descricao;
    const char* peso;
    const char* lote;
};

TEST(MembroSoDeDados, FixedSheetsStrikeOutSumPerSheetAndSpillTheObservation) {
    using Linhas = std::vector<std::pair<int, const char*>>; // line and its text from column 1
    struct Caso {
        const char* nome;
        std::vector<Pesada> pesadas;
        QString obs;
        bool conferida;
        std::vector<Linhas> folhas;
    } casos[] = {
        {"two rows, no observation",
         {{"DIANTEIRO", "112.345", "L1"}, {"TRASEIRO", "0.001", "L2"}},
         {},
         false,
         {{{3, " DIANTEIRO            112,345"},
           {4, " TRASEIRO               0,001"},
           {5, " ----------"},
           {6, " ----------"},
           {8, "                     112,346"},
           {9, " L2                          ULTIMA"}}}},
        // Fifteen characters take two lines: they follow the second row, so the
        // third goes to a second sheet, whose foot shows only its own weight.
        {"band after the rows that leave its lines free",
         {{"DIANTEIRO", "112.345", "L1"}, {"TRASEIRO", "0.001", "L2"}, {"PONTA", "7.05", "L3"}},
         QStringLiteral("ABCDEFGHIJKLMNO"),
         true,
         {{{3, " DIANTEIRO            112,345"},
           {4, " TRASEIRO               0,001"},
           {5, " ABCDEFGHIJ"},
           {6, " KLMNO"},
           {8, "                     112,346"},
           {9, " L3                          SEGUE"}},
          {{3, " PONTA                  7,050"},
           {4, " ----------"},
           {5, " ABCDEFGHIJ"},
           {6, " KLMNO"},
           {8, "                       7,050"},
           {9, " L3                          ULTIMA CONFERIDA"}}}},
        // Twenty-five characters on a sheet of two observation lines: the last
        // five go to a further sheet, struck out above them, weighing nothing.
        {"observation spilling",
         {{"MIUDOS", "3.333", "L9"}},
         QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"),
         false,
         {{{3, " MIUDOS                 3,333"},
           {4, " ----------"},
           {5, " ABCDEFGHIJ"},
           {6, " KLMNOPQRST"},
           {8, "                       3,333"},
           {9, " L9                          SEGUE"}},
          {{3, " ----------"},
           {4, " ----------"},
           {5, " ----------"},
           {6, " UVWXY"},
           {8, "                       0,000"},
           {9, " L9                          ULTIMA"}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhasLayout itens;
        for (const Pesada& p : c.pesadas)
            itens.push_back({{QStringLiteral("DESCRICAO"), QString::fromLatin1(p.descricao)},
                             {QStringLiteral("PESO"), QString::fromLatin1(p.peso).toDouble()},
                             {QStringLiteral("LOTE"), QString::fromLatin1(p.lote)},
                             {QStringLiteral("OBS"), c.obs}});
        DadosLayout dados;
        dados.linhas.insert(QStringLiteral("itens"), [itens] { return itens; });
        const bool conferida = c.conferida;
        dados.condicoes.insert(QStringLiteral("conferida"), [conferida] { return conferida; });
        // The hook sees each row, the row the run then stands on and the sheet's sum.
        QStringList vistos;
        dados.ganchosLinha.insert(QStringLiteral("conta"), [&vistos](const PassoFolha& p) {
            vistos << p.linha.value(QStringLiteral("LOTE")).toString() + u'>' +
                          p.atual.value(QStringLiteral("LOTE")).toString() + u'=' +
                          Picture(QStringLiteral("0.000"), p.somas.value(QStringLiteral("PESO")));
        });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 10;
        r.TamanhoQteColunas = 60;
        r.Abrir();
        EXPECT_EQ(ImprimeDescricao(r, pesagem(), dados), int(c.folhas.size()));
        const print::Document& doc = r.documento();
        ASSERT_EQ(doc.pageCount(), int(c.folhas.size()));
        for (size_t f = 0; f < c.folhas.size(); ++f) {
            std::map<int, QString> esperadas;
            for (const auto& [l, t] : c.folhas[f]) esperadas[l] = QString::fromLatin1(t);
            for (int l = 1; l <= 10; ++l)
                EXPECT_EQ(LayoutTest::linha(doc, int(f) + 1, l).trimmed(), esperadas[l].trimmed())
                    << "sheet " << f + 1 << " line " << l;
        }
        if (c.pesadas.size() == 3) {
            EXPECT_EQ(vistos.join(u' '), QStringLiteral("L1>L2=112,345 L2>L3=112,346 L3>L3=7,050"));
        }
        r.Descartar();
    }
}

// A summary block limited to its first rows (a form's boxes for referenced
// invoices); no limit prints every row, no rows print not even the heading.
TEST(MembroSoDeDados, SummaryPrintsAtMostItsLimit) {
    static const Posicao kNota[] = {{0, 4, QStringLiteral("NOTA"), {}, {}, {}, true}};
    const struct {
        int maximo;
        int notas;
        std::map<int, const char*> linhas;
    } casos[] = {
        {2, 3, {{5, "REFERENTE A:"}, {6, "NF 101"}, {7, "NF 102"}}},
        {0, 3, {{5, "REFERENTE A:"}, {6, "NF 101"}, {7, "NF 102"}, {8, "NF 103"}}},
        {4, 1, {{5, "REFERENTE A:"}, {6, "NF 101"}}},
        {4, 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "limit " << c.maximo << ", " << c.notas << " invoices");
        DescricaoLayout d;
        d.blocos = {{.tipo = B::Resumo,
                     .fonte = QStringLiteral("notas"),
                     .linha = 5,
                     .coluna = 4,
                     .texto = QStringLiteral("REFERENTE A:"),
                     .mapa = kNota,
                     .maximo = c.maximo}};
        LinhasLayout notas;
        for (int i = 1; i <= c.notas; ++i)
            notas.push_back({{QStringLiteral("NOTA"), QStringLiteral("NF %1").arg(100 + i)}});
        DadosLayout dados;
        dados.linhas.insert(QStringLiteral("notas"), [notas] { return notas; });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 10;
        r.TamanhoQteColunas = 40;
        r.Abrir();
        ImprimeDescricao(r, d, dados);
        for (int l = 1; l <= 10; ++l) {
            const auto it = c.linhas.find(l);
            EXPECT_EQ(LayoutTest::linha(r.documento(), 1, l).trimmed(),
                      QString::fromLatin1(it == c.linhas.end() ? "" : it->second))
                << "line " << l;
        }
        r.Descartar();
    }
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// Texts flow along the line `passo` blanks apart; one that would end past the
// limit starts the next line at the block's column, one that ends on it stays.
TEST(MembroSoDeDados, FlowingTextsWrapOnlyPastTheirLimit) {
    static const Posicao kTexto[] = {{0, 0, QStringLiteral("NOME")},
                                     {0, 0, QStringLiteral("VALOR"), {mascara("#,##0.00")}}};
    DescricaoLayout d;
    d.pagina = PaginaLayout{10, 40, print::Seis, print::S10cpp, false};
    d.porta = QStringLiteral("LPT2");
    d.blocos = {{.tipo = B::Fluxo,
                 .fonte = QStringLiteral("t"),
                 .linha = 2,
                 .coluna = 3,
                 .separador = QStringLiteral(" "),
                 .mapa = kTexto,
                 .passo = 2,
                 .largura = 29}};
    auto linha = [](const char* nome, double valor) {
        return QVariantHash{{QStringLiteral("NOME"), QString::fromLatin1(nome)}, {QStringLiteral("VALOR"), valor}};
    };
    DadosLayout dados;
    // "AB 1,05" at 3; "CDEFGHIJ 1.204,37" at 12 ends exactly on the limit (17 + 12 = 29);
    // "K 0,10" at 31 would pass it: line 3.
    dados.linhas.insert(QStringLiteral("t"), [&] {
        return LinhasLayout{linha("AB", 1.05), linha("CDEFGHIJ", 1204.37), linha("K", 0.1), linha("L", 0)};
    });
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    const print::Document& doc = r.documento();
    EXPECT_EQ(LayoutTest::linha(doc, 1, 2).trimmed(), QStringLiteral("AB 1,05  CDEFGHIJ 1.204,37"));
    EXPECT_EQ(LayoutTest::linha(doc, 1, 2).indexOf(u'C'), 11);
    // "K 0,10" at 3 (to 8), then "L 0,00" needs 11 to 16: still on line 3.
    EXPECT_EQ(LayoutTest::linha(doc, 1, 3).trimmed(), QStringLiteral("K 0,10  L 0,00"));
    EXPECT_EQ(LayoutTest::linha(doc, 1, 3).indexOf(u'K'), 2);
    EXPECT_TRUE(LayoutTest::linha(doc, 1, 4).trimmed().isEmpty());
}

// Rows side by side: each at its own listed column, its lines relative to the
// block's; rows beyond the list stay off the page.
TEST(MembroSoDeDados, RowsSideBySideTakeTheListedColumnsAndNoMore) {
    static const Posicao kTitulo[] = {{0, 0, QStringLiteral("NUMERO"), {alinhaDireita(8)}, {}, {}, true},
                                      {2, 1, QStringLiteral("VALOR"), {mascara("#,##0.00")}, {}, {}, true}};
    DescricaoLayout d;
    d.pagina = PaginaLayout{10, 40, print::Seis, print::S10cpp, false};
    d.porta = QStringLiteral("LPT2");
    d.blocos = {{.tipo = B::Colunas, .fonte = QStringLiteral("t"), .linha = 4, .mapa = kTitulo, .colunas = {3, 17}}};
    auto titulo = [](const char* numero, double valor) {
        return QVariantHash{{QStringLiteral("NUMERO"), QString::fromLatin1(numero)}, {QStringLiteral("VALOR"), valor}};
    };
    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("t"), [&] {
        return LinhasLayout{titulo("71-1", 817.53), titulo("71-2", 2304.07), titulo("71-3", 5)};
    });
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    const print::Document& doc = r.documento();
    EXPECT_EQ(LayoutTest::linha(doc, 1, 4).left(24), QStringLiteral("      71-1          71-2"));
    EXPECT_EQ(LayoutTest::linha(doc, 1, 6).left(25), QStringLiteral("   817,53        2.304,07"));
    EXPECT_FALSE(LayoutTest::paginas(doc).contains(QStringLiteral("71-3")));
}

// A form's boxes not evenly spaced: row i prints by its own slot's map, on
// the slot's line and columns; rows beyond the slots stay off the page.
TEST(MembroSoDeDados, RowsInSlotsTakeTheirOwnMapsAndNoMore) {
    static const Posicao kVaga1[] = {
        {0, 2, QStringLiteral("NUMERO"), {}, {}, {}, true},
        {0, 9, QStringLiteral("VALOR"), {mascara("#,##0.00"), alinhaDireita(8)}, {}, {}, true}};
    static const Posicao kVaga2[] = {
        {0, 21, QStringLiteral("NUMERO"), {}, {}, {}, true},
        {0, 27, QStringLiteral("VALOR"), {mascara("#,##0.00"), alinhaDireita(8)}, {}, {}, true}};
    static const Posicao kVaga3[] = {{1, 2, QStringLiteral("NUMERO"), {}, {}, {}, true}};
    DescricaoLayout d;
    d.pagina = PaginaLayout{10, 40, print::Seis, print::S10cpp, false};
    d.blocos = {{.tipo = B::Vagas, .fonte = QStringLiteral("t"), .linha = 3, .vagas = {kVaga1, kVaga2, kVaga3}},
                {.tipo = B::Texto, .deslocamento = 3, .coluna = 1, .texto = QStringLiteral("FIM")}};
    auto titulo = [](const char* numero, double valor) {
        return QVariantHash{{QStringLiteral("NUMERO"), QString::fromLatin1(numero)}, {QStringLiteral("VALOR"), valor}};
    };
    DadosLayout dados;
    dados.linhas.insert(QStringLiteral("t"), [&] {
        return LinhasLayout{titulo("71-1", 817.53), titulo("71-2", 2304.07), titulo("71-3", 5), titulo("71-4", 9)};
    });
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    AplicaDescricao(r, d);
    r.Abrir();
    ImprimeDescricao(r, d, dados);
    r.Fechar();
    const print::Document& doc = r.documento();
    EXPECT_EQ(LayoutTest::linha(doc, 1, 3).left(34), QStringLiteral(" 71-1     817,53    71-2  2.304,07"));
    EXPECT_EQ(LayoutTest::linha(doc, 1, 4).trimmed(), QStringLiteral("71-3"));
    EXPECT_EQ(LayoutTest::linha(doc, 1, 4).indexOf(u'7'), 1);
    // The running line stands at the block's start line.
    EXPECT_EQ(LayoutTest::linha(doc, 1, 6).trimmed(), QStringLiteral("FIM"));
    EXPECT_FALSE(LayoutTest::paginas(doc).contains(QStringLiteral("71-4")));
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// A band of fixed pages: each page holds R rows whatever carry lines it
// takes, closes only while rows follow (the carried-out line after its last
// row, the page number "01 / 02" without the word), and the next page opens
// with the carried-in line only while the carried total is above zero.
TEST(MembroSoDeDados, FixedPagesCarryOnlyWhileRowsFollow) {
    static const Posicao kLinha[] = {{0, 2, QStringLiteral("NOME"), {}, {}, {}, true},
                                     {0, 12, QStringLiteral("VALOR"), {mascara("#,##0.00"), padLeft(8)}, {}, {}, true}};
    static const Posicao kSaida[] = {{0, 2, QStringLiteral("\"A>\""), {}, {}, {}, true},
                                     {0, 12, QStringLiteral("TOTAL"), {mascara("#,##0.00"), padLeft(8)}, {}, {}, true}};
    static const Posicao kEntrada[] = {{0, 2, QStringLiteral("\"D>\""), {}, {}, {}, true},
                                       {0, 12, QStringLiteral("TOTAL"), {mascara("#,##0.00"), padLeft(8)}, {}, {}, true}};
    using Paginas = std::vector<std::map<int, const char*>>;
    const struct {
        std::vector<const char*> valores;
        Paginas paginas;
    } casos[] = {
        {{"1.50", "2.25", "0.07", "3.10"},
         {{{4, "R1            1,50"}, {5, "R2            2,25"}, {6, "A>            3,75"}, {10, "01 / 02 +"}},
          {{4, "D>            3,75"}, {5, "R3            0,07"}, {6, "R4            3,10"}, {10, "02 / 02"}}}},
        {{"0", "0", "5.01"},
         {{{4, "R1            0,00"}, {5, "R2            0,00"}, {6, "A>            0,00"}, {10, "01 / 02 +"}},
          {{4, "R3            5,01"}, {10, "02 / 02"}}}},
        {{"1.11", "2.22"}, {{{4, "R1            1,11"}, {5, "R2            2,22"}}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.valores.size() << " rows");
        DescricaoLayout d;
        BandaLayout b;
        b.fonte = QStringLiteral("itens");
        b.area.R = 2;
        b.area.linhaInicial = 3;
        b.colunaTotal = QStringLiteral("VALOR");
        b.tipos = {{{}, kLinha}};
        b.linhaFolha = 10;
        b.colunaFolha = 2;
        b.sufixoFolha = QStringLiteral(" +");
        b.soNumerosFolha = true;
        b.transporteFixo = BandaLayout::TransporteFixo{kSaida, kEntrada};
        d.banda = b;
        d.blocos = {{.tipo = B::Folha, .linha = 10, .coluna = 2, .soNumerosFolha = true}};
        LinhasLayout itens;
        for (size_t i = 0; i < c.valores.size(); ++i)
            itens.push_back({{QStringLiteral("NOME"), QStringLiteral("R%1").arg(i + 1)},
                             {QStringLiteral("VALOR"), core::Decimal::fromVariant(QString::fromLatin1(c.valores[i])).toVariant()}});
        DadosLayout dados;
        dados.linhas.insert(QStringLiteral("itens"), [itens] { return itens; });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 12;
        r.TamanhoQteColunas = 40;
        r.Abrir();
        EXPECT_EQ(ImprimeDescricao(r, d, dados), int(c.paginas.size()));
        ASSERT_EQ(r.documento().pageCount(), int(c.paginas.size()));
        for (size_t p = 0; p < c.paginas.size(); ++p)
            for (int l = 1; l <= 12; ++l) {
                const auto it = c.paginas[p].find(l);
                EXPECT_EQ(LayoutTest::linha(r.documento(), int(p) + 1, l).trimmed(),
                          QString::fromLatin1(it == c.paginas[p].end() ? "" : it->second))
                    << "page " << p + 1 << " line " << l;
            }
        r.Descartar();
    }
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// A band on continuous stationery: every line counted, a text row's further
// lines too; the line that does not fit (or a row that must keep its
// following lines with it) closes the page with the carried-out total, the
// page's boxes struck out, the header again and the carried-in total on its
// next line; only the total column is carried.
TEST(MembroSoDeDados, CountedLinesCarryTheLineThatDoesNotFit) {
    static const Posicao kCab[] = {{1, 2, QStringLiteral("\"CAB\"")}};
    static const Posicao kRisco[] = {{10, 2, QStringLiteral("\"***\"")}};
    static const Posicao kLinha[] = {{0, 2, QStringLiteral("NOME"), {}, {}, {}, true}};
    using Paginas = std::vector<std::map<int, const char*>>;
    struct Linha {
        const char* nome;
        const char* total; // null: a text row
        int seguintes;
    };
    const struct {
        std::vector<Linha> linhas;
        Paginas paginas;
    } casos[] = {
        {{{"P1", "1.10", 0}, {"A\rB", nullptr, 0}, {"P2", "2.20", 0}, {"P3", "3.30", 0}},
         {{{1, "CAB"}, {3, "P1"}, {4, "A"}, {5, "B"}, {6, "S 1,10"}, {10, "***"}},
          {{1, "CAB"}, {3, "E 1,10"}, {4, "P2"}, {5, "P3"}}}},
        {{{"P1", "1.10", 0}, {"P2", "2.20", 2}},
         {{{1, "CAB"}, {3, "P1"}, {4, "S 1,10"}, {10, "***"}}, {{1, "CAB"}, {3, "E 1,10"}, {4, "P2"}}}},
        {{{"P1", "1.10", 0}, {"P2", "2.20", 1}, {"P3", "0.01", 0}}, {{{1, "CAB"}, {3, "P1"}, {4, "P2"}, {5, "P3"}}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.linhas.size() << " rows, first page " << c.paginas.front().size());
        DescricaoLayout d;
        d.cabecalho = {{QStringLiteral("doc"), kCab}};
        BandaLayout b;
        b.fonte = QStringLiteral("itens");
        b.linhasContadas = true;
        b.area.R = 3;
        b.area.linhaInicial = 2;
        b.area.colunaSaida = 2;
        b.area.textoSaida = QStringLiteral("S ");
        b.area.textoEntrada = QStringLiteral("E ");
        b.area.mascaraSaida = QStringLiteral("#,##0.00");
        b.colunaTotal = QStringLiteral("TOTAL");
        b.colunaSeguintes = QStringLiteral("SEGUINTES");
        b.tipos = {{QStringLiteral("TOTAL"), kLinha}, {QStringLiteral("TEXTO"), {}, 2}};
        b.rodapeContinuacao = {QStringLiteral("doc"), kRisco};
        d.banda = b;
        LinhasLayout itens;
        for (const Linha& l : c.linhas) {
            QVariantHash h{{QStringLiteral("SEGUINTES"), l.seguintes}};
            if (l.total) {
                h.insert(QStringLiteral("NOME"), QString::fromLatin1(l.nome));
                h.insert(QStringLiteral("TOTAL"), core::Decimal::fromVariant(QString::fromLatin1(l.total)).toVariant());
            } else {
                h.insert(QStringLiteral("TEXTO"), QString::fromLatin1(l.nome));
            }
            itens.push_back(h);
        }
        DadosLayout dados;
        dados.campos.insert(QStringLiteral("doc"), [](const QString&) { return QVariant(); });
        dados.linhas.insert(QStringLiteral("itens"), [itens] { return itens; });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 12;
        r.TamanhoQteColunas = 40;
        r.Abrir();
        EXPECT_EQ(ImprimeDescricao(r, d, dados), int(c.paginas.size()));
        ASSERT_EQ(r.documento().pageCount(), int(c.paginas.size()));
        for (size_t p = 0; p < c.paginas.size(); ++p)
            for (int l = 1; l <= 12; ++l) {
                const auto it = c.paginas[p].find(l);
                EXPECT_EQ(LayoutTest::linha(r.documento(), int(p) + 1, l).trimmed(),
                          QString::fromLatin1(it == c.paginas[p].end() ? "" : it->second))
                    << "page " << p + 1 << " line " << l;
            }
        r.Descartar();
    }
}

// A block with a lowest line starts there when the running line is above it,
// and on the running line once the rows went past it.
TEST(MembroSoDeDados, ABlockStartsNoHigherThanItsLowestLine) {
    static const Posicao kTotal[] = {{0, 5, QStringLiteral("TOTAL"), {mascara("#,##0.00")}, {}, {}, true},
                                     {1, 5, QStringLiteral("\"FIM\""), {}, {}, {}, true}};
    struct Caso {
        int corrente;
        int esperada;
    };
    for (const Caso caso : {Caso{3, 6}, Caso{6, 6}, Caso{8, 8}}) {
        DescricaoLayout d;
        d.pagina = PaginaLayout{12, 40, print::Seis, print::S10cpp, false};
        d.porta = QStringLiteral("LPT2");
        d.blocos = {{.tipo = B::Linha, .linha = caso.corrente},
                    {.tipo = B::Mapa, .fonte = QStringLiteral("t"), .mapa = kTotal, .linhaMinima = 6}};
        DadosLayout dados;
        dados.campos.insert(QStringLiteral("t"), [](const QString&) { return QVariant(1234.5); });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        AplicaDescricao(r, d);
        r.Abrir();
        ImprimeDescricao(r, d, dados);
        r.Fechar();
        const print::Document& doc = r.documento();
        SCOPED_TRACE(caso.corrente);
        EXPECT_EQ(LayoutTest::linha(doc, 1, caso.esperada).mid(4, 8), QStringLiteral("1.234,50"));
        EXPECT_EQ(LayoutTest::linha(doc, 1, caso.esperada + 1).mid(4, 3), QStringLiteral("FIM"));
        EXPECT_EQ(LayoutTest::paginas(doc).count(QStringLiteral("1.234,50")), 1);
    }
}

} // namespace
} // namespace zelta::test
