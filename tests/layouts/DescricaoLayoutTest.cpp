// A member written only as data: a loading slip of a test firm, described
// page, maps, band and blocks, printed by the shared run and compared with
// its expected pages.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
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

// Sheets of five item rows (lines 3 to 7) whose notes have an area of their
// own, pieces of ten and at most two: either it ends with the rows and the
// notes follow the items (or close the first sheet's area right after the
// item that leaves them free), one struck-out line under them; or it ends a
// row higher and its free rows are struck out down to the notes at its foot.
// Each sheet's rows read I item, N notes piece, - struck out; its foot says
// whether the items filled it, it closed after them, or it is the last.
TEST(MembroSoDeDados, NotesWithAnAreaOfTheirOwnTakeTheRowsTheItemsLeave) {
    static const Posicao kItemArea[] = {{0, 2, QStringLiteral("DESCRICAO"), {}, {}, {}, true}};
    static const Posicao kPe[] = {
        {9, 2, QStringLiteral("\"CHEIA\""), {}, {}, QStringLiteral("!") + kAposItens},
        {9, 2, QStringLiteral("\"APOS\""), {}, {}, kAposItens + QStringLiteral("+!") + kUltimaFolha},
        {9, 2, QStringLiteral("\"ULTIMA\""), {}, {}, kUltimaFolha},
    };
    const QString quinze = QStringLiteral("ABCDEFGHIJKLMNO");
    const struct {
        bool aoPe;
        int itens;
        QString notas;
        std::vector<const char*> folhas; // rows, then the foot
    } casos[] = {
        // Following the items: n = 2 and b = 5 for fifteen characters.
        {false, 1, QStringLiteral("ABC"), {"IN-  ULTIMA"}},
        {false, 2, quinze, {"IINN ULTIMA"}},
        {false, 3, quinze, {"IIINNULTIMA"}},
        {false, 5, quinze, {"IIINNCHEIA", "IINN ULTIMA"}},
        {false, 8, quinze, {"IIINNCHEIA", "IIIIIULTIMA"}},
        {false, 2, {}, {"II-  ULTIMA"}},
        {false, 5, QStringLiteral("  X \r\n"), {"IIIIIAPOS", "N    ULTIMA"}},
        {false, 1, quinze + quinze, {"INNN ULTIMA"}},
        // At the foot of an area one row shorter than the items.
        {true, 1, {}, {"I--- ULTIMA"}},
        {true, 1, quinze, {"I-NN ULTIMA"}},
        {true, 4, quinze, {"IIII APOS", "--NN ULTIMA"}},
        {true, 6, {}, {"IIIIICHEIA", "I--- ULTIMA"}},
        {true, 5, QStringLiteral("X"), {"IIIIIAPOS", "N    ULTIMA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.aoPe << " " << c.itens << " items, " << c.notas.toStdString());
        DescricaoLayout d;
        BandaLayout banda;
        banda.fonte = QStringLiteral("itens");
        banda.tipos = {{{}, kItemArea}};
        FolhaLayout folha;
        folha.primeiraLinha = 3;
        folha.linhas = 5;
        folha.coluna = 2;
        folha.risco = QStringLiteral("----------");
        folha.colunaObservacao = QStringLiteral("NOTAS");
        folha.larguraObservacao = 10;
        folha.maximoObservacao = 2;
        folha.rodapes = {{kFonteLinha, kPe}};
        FolhaLayout::AreaNotas area;
        area.ultimaLinha = c.aoPe ? 6 : 7;
        area.dentroDosItens = !c.aoPe;
        area.riscadasAteLimite = c.aoPe;
        area.colunaRisco = c.aoPe ? 0 : 1;
        folha.areaNotas = area;
        banda.folha = folha;
        d.banda = banda;
        LinhasLayout itens;
        for (int i = 1; i <= c.itens; ++i)
            itens.push_back(
                {{QStringLiteral("DESCRICAO"), QStringLiteral("ITEM %1").arg(i)}, {QStringLiteral("NOTAS"), c.notas}});
        DadosLayout dados;
        dados.linhas.insert(QStringLiteral("itens"), [itens] { return itens; });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 10;
        r.TamanhoQteColunas = 40;
        r.Abrir();
        EXPECT_EQ(ImprimeDescricao(r, d, dados), int(c.folhas.size()));
        const print::Document& doc = r.documento();
        ASSERT_EQ(doc.pageCount(), int(c.folhas.size()));
        for (int f = 0; f < doc.pageCount(); ++f) {
            QString folhaVista;
            for (int l = 3; l <= 7; ++l) {
                const QString t = LayoutTest::linha(doc, f + 1, l).trimmed();
                folhaVista += t.isEmpty() ? u' ' : t.startsWith(u"ITEM") ? u'I' : t.startsWith(u'-') ? u'-' : u'N';
            }
            folhaVista += LayoutTest::linha(doc, f + 1, 9).trimmed();
            EXPECT_EQ(folhaVista, QString::fromLatin1(c.folhas[size_t(f)])) << "sheet " << f + 1;
        }
        // The struck-out line stands at its own column, the pieces at the band's.
        if (!c.aoPe && c.itens == 1 && c.notas.size() == 3) {
            EXPECT_EQ(LayoutTest::linha(doc, 1, 5), QStringLiteral("----------"));
            EXPECT_EQ(LayoutTest::linha(doc, 1, 4), QStringLiteral(" ABC"));
        }
        if (c.notas.size() == 30) {
            EXPECT_EQ(LayoutTest::linha(doc, 1, 5), QStringLiteral(" KLMNOABCDE"));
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

// A sheet band of four item rows from line 3 whose notes take only a sheet's
// first three rows: a note that finds them used starts a sheet, the
// continuation "CONT" stands on the last item of the sheet that ends (its
// first row when it holds none, the run's line where the note asks), an
// item's second line follows it past the sheet's rows, the strike-out stops
// after three rows, and the foot reads the sheet's weight and the row the
// run stands on through one source.
TEST(MembroSoDeDados, SheetRowsTakeTheirOwnLimitAndContinueOnTheirSheetsLastItem) {
    static const Posicao kItem[] = {
        {0, 2, QStringLiteral("DESCRICAO"), {}, {}, {}, true},
        {0, 20, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(10)}, {}, {}, true}};
    static const Posicao kNota[] = {{0, 4, QStringLiteral("NOTA"), {}, {}, {}, true}};
    static const Posicao kPe[] = {{8, 20, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(10)}},
                                  {9, 2, QStringLiteral("SOBRE")}};
    const char* const pesos[] = {"1.237", "2.474", "3.711", "4.948", "6.185", "7.422"};
    struct Celula {
        int linha, coluna;
        const char* texto;
    };
    using Folha = std::vector<Celula>;
    struct Caso {
        const char* nome;
        int itens;
        int notas;
        std::vector<Folha> folhas;
        bool segunda = false; // the last item has a second line
        bool naLinha = false; // the notes' continuation on the line the run reached
    } casos[] = {
        {"six items and five notes",
         6,
         5,
         {{{3, 2, "ITEM1"},
           {3, 25, "1,237"},
           {4, 2, "ITEM2"},
           {4, 25, "2,474"},
           {5, 2, "ITEM3"},
           {5, 25, "3,711"},
           {6, 2, "ITEM4"},
           {6, 25, "4,948"},
           {6, 31, "CONT"},
           {8, 24, "12,370"},
           {9, 2, "ITEM5"}},
          {{3, 2, "ITEM5"},
           {3, 25, "6,185"},
           {4, 2, "ITEM6"},
           {4, 25, "7,422"},
           {4, 31, "CONT"},
           {5, 4, "NOTA1"},
           {8, 24, "13,607"},
           {9, 2, "NOTA2"}},
          {{3, 4, "NOTA2"}, {3, 31, "CONT"}, {4, 4, "NOTA3"}, {5, 4, "NOTA4"}, {8, 25, "0,000"}, {9, 2, "NOTA5"}},
          {{3, 4, "NOTA5"}, {4, 2, "----"}, {5, 2, "----"}, {8, 25, "0,000"}, {9, 2, "NOTA5"}}}},
        // The sheet's first three rows struck out, not its fourth.
        {"one item, no notes",
         1,
         0,
         {{{3, 2, "ITEM1"}, {3, 25, "1,237"}, {4, 2, "----"}, {5, 2, "----"}, {8, 25, "1,237"}, {9, 2, "ITEM1"}}}},
        // A note never takes the fourth row: the sheet ends after three items.
        {"three items and a note",
         3,
         1,
         {{{3, 2, "ITEM1"},
           {3, 25, "1,237"},
           {4, 2, "ITEM2"},
           {4, 25, "2,474"},
           {5, 2, "ITEM3"},
           {5, 25, "3,711"},
           {5, 31, "CONT"},
           {8, 25, "7,422"},
           {9, 2, "NOTA1"}},
          {{3, 4, "NOTA1"}, {4, 2, "----"}, {5, 2, "----"}, {8, 25, "0,000"}, {9, 2, "NOTA1"}}}},
        // The fourth item's second line takes line 7, past the sheet's rows,
        // and the note's continuation stands on line 8, where the run is.
        {"an item's second line never starts a sheet",
         4,
         1,
         {{{3, 2, "ITEM1"},
           {3, 25, "1,237"},
           {4, 2, "ITEM2"},
           {4, 25, "2,474"},
           {5, 2, "ITEM3"},
           {5, 25, "3,711"},
           {6, 2, "ITEM4"},
           {6, 25, "4,948"},
           {7, 2, "SEGUNDA"},
           {7, 25, "0,000"},
           {8, 24, "12,370"},
           {8, 31, "CONT"},
           {9, 2, "NOTA1"}},
          {{3, 4, "NOTA1"}, {4, 2, "----"}, {5, 2, "----"}, {8, 25, "0,000"}, {9, 2, "NOTA1"}}},
         true,
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhasLayout rows;
        for (int i = 1; i <= c.itens; ++i)
            rows.push_back({{QStringLiteral("DESCRICAO"), QStringLiteral("ITEM%1").arg(i)},
                            {QStringLiteral("PESO"), QString::fromLatin1(pesos[i - 1])}});
        if (c.segunda)
            rows.push_back({{QStringLiteral("DESCRICAO"), QStringLiteral("SEGUNDA")}, {QStringLiteral("SEGUE"), true}});
        for (int i = 1; i <= c.notas; ++i)
            rows.push_back({{QStringLiteral("NOTA"), QStringLiteral("NOTA%1").arg(i)},
                            {QStringLiteral("NAO_ITEM"), true},
                            {QStringLiteral("LIMITE"), 3},
                            {QStringLiteral("NA_LINHA"), c.naLinha}});
        BandaLayout banda;
        banda.fonte = QStringLiteral("itens");
        banda.tipos = {{QStringLiteral("NOTA"), kNota}, {{}, kItem}};
        FolhaLayout folha;
        folha.primeiraLinha = 3;
        folha.linhas = 4;
        folha.somas = {QStringLiteral("PESO")};
        folha.coluna = 2;
        folha.risco = QStringLiteral("----");
        folha.textoContinua = QStringLiteral("CONT");
        folha.colunaContinua = 31;
        folha.colunaNaoItem = QStringLiteral("NAO_ITEM");
        folha.rodapes = {{QStringLiteral("pe"), kPe}};
        folha.continuaNaFolha = true;
        folha.colunaLimite = QStringLiteral("LIMITE");
        folha.linhasRisco = 3;
        folha.colunaSegue = QStringLiteral("SEGUE");
        folha.colunaContinuaNaLinha = QStringLiteral("NA_LINHA");
        banda.folha = folha;
        DescricaoLayout d;
        d.banda = banda;
        DadosLayout dados;
        dados.linhas.insert(banda.fonte, [&rows] { return rows; });
        dados.camposFolha.insert(QStringLiteral("pe"), [](const PassoFolha& p, const QString& coluna) -> QVariant {
            if (coluna == u"PESO") return p.somas.value(coluna);
            return p.atual.value(QStringLiteral("NOTA"), p.atual.value(QStringLiteral("DESCRICAO")));
        });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 10;
        r.TamanhoQteColunas = 40;
        r.Abrir();
        EXPECT_EQ(ImprimeDescricao(r, d, dados), int(c.folhas.size()));
        const print::Document& doc = r.documento();
        ASSERT_EQ(doc.pageCount(), int(c.folhas.size()));
        for (size_t f = 0; f < c.folhas.size(); ++f) {
            std::map<int, QString> esperadas;
            for (const Celula& e : c.folhas[f]) {
                QString& l = esperadas[e.linha];
                const QString t = QString::fromLatin1(e.texto);
                if (l.size() < e.coluna - 1 + t.size()) l = l.leftJustified(e.coluna - 1 + int(t.size()));
                l.replace(e.coluna - 1, t.size(), t);
            }
            for (int l = 1; l <= 10; ++l)
                EXPECT_EQ(LayoutTest::linha(doc, int(f) + 1, l), esperadas[l]) << "sheet " << f + 1 << " line " << l;
        }
        r.Descartar();
    }
}

// Documents on a sheet band of four item rows from line 3: after each item a
// group of two notes reserved for where it takes just the sheet's free rows,
// and a new document on a sheet of its own whose predecessor's foot reads the
// ending document's last row.
TEST(MembroSoDeDados, ReservedGroupsPrintOnlyWhereTheyFillTheSheet) {
    static const Posicao kItem[] = {{0, 2, QStringLiteral("LOTE"), {}, {}, {}, true}};
    static const Posicao kNota[] = {{0, 4, QStringLiteral("NOTA"), {}, {}, {}, true}};
    static const Posicao kPe[] = {{9, 2, QStringLiteral("LOTE")}};
    struct Caso {
        const char* nome;
        std::vector<const char*> lotes; // "A1": item 1 of document A
        std::map<int, std::map<int, QString>> folhas;
    } casos[] = {
        {"the second item's group fills the sheet",
         {"A1", "A2", "B1"},
         {{1,
           {{3, QStringLiteral(" A1")},
            {4, QStringLiteral(" A2")},
            {5, QStringLiteral("   RES")},
            {6, QStringLiteral("   RES")},
            {9, QStringLiteral(" A2")}}},
          {2, {{3, QStringLiteral(" B1")}, {9, QStringLiteral(" B1")}}}}},
        // A1's group finds three rows free and is left out; the foot still reads A1.
        {"a document whose group does not fit",
         {"A1", "B1", "B2"},
         {{1, {{3, QStringLiteral(" A1")}, {9, QStringLiteral(" A1")}}},
          {2,
           {{3, QStringLiteral(" B1")},
            {4, QStringLiteral(" B2")},
            {5, QStringLiteral("   RES")},
            {6, QStringLiteral("   RES")},
            {9, QStringLiteral(" B2")}}}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LinhasLayout rows;
        for (const char* lote : c.lotes) {
            const QString l = QString::fromLatin1(lote), doc = l.left(1);
            rows.push_back({{QStringLiteral("LOTE"), l}, {QStringLiteral("DOC"), doc.at(0).unicode()}});
            for (int n = 0; n < 2; ++n)
                rows.push_back({{QStringLiteral("NOTA"), QStringLiteral("RES")},
                                {QStringLiteral("LOTE"), l},
                                {QStringLiteral("DOC"), doc.at(0).unicode()},
                                {QStringLiteral("NAO_ITEM"), true},
                                {QStringLiteral("RESERVA"), n == 0 ? 2 : 0}});
        }
        BandaLayout banda;
        banda.fonte = QStringLiteral("itens");
        banda.tipos = {{QStringLiteral("NOTA"), kNota}, {{}, kItem}};
        FolhaLayout folha;
        folha.primeiraLinha = 3;
        folha.linhas = 4;
        folha.colunaNaoItem = QStringLiteral("NAO_ITEM");
        folha.colunaNovaFolha = QStringLiteral("DOC");
        folha.rodapes = {{kFonteLinha, kPe}};
        folha.colunaReserva = QStringLiteral("RESERVA");
        folha.rodapeAnteriorNaNovaFolha = true;
        banda.folha = folha;
        DescricaoLayout d;
        d.banda = banda;
        DadosLayout dados;
        dados.linhas.insert(banda.fonte, [&rows] { return rows; });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 10;
        r.TamanhoQteColunas = 40;
        r.Abrir();
        EXPECT_EQ(ImprimeDescricao(r, d, dados), int(c.folhas.size()));
        const print::Document& doc = r.documento();
        ASSERT_EQ(doc.pageCount(), int(c.folhas.size()));
        for (const auto& [folhaN, linhas] : c.folhas)
            for (int l = 1; l <= 10; ++l)
                EXPECT_EQ(LayoutTest::linha(doc, folhaN, l), linhas.count(l) ? linhas.at(l) : QString())
                    << "sheet " << folhaN << " line " << l;
        r.Descartar();
    }
}

// A sheet band's foot blocks as data: a block moved by its base column, two
// blocks chosen by the member's condition (the billing method of a form with
// two maps), a block reading what the foot hook set, and a list placed one
// row a cell, each its step further right. Two rows a sheet, three rows.
TEST(MembroSoDeDados, FootBlocksTakeTheirBaseTheirConditionAndTheirList) {
    static const Posicao kItem[] = {{0, 1, QStringLiteral("DESCRICAO"), {}, {}, {}, true}};
    static const Posicao kPeso[] = {{6, 1, QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(9)}}};
    static const Posicao kFolha[] = {{7, 1, QStringLiteral("FOLHA")}, {7, 5, QStringLiteral("\"VIAS\""), {}, {}, QStringLiteral("vias")}};
    static const Posicao kSif[] = {{8, 1, QStringLiteral("SIF")}};
    static const Posicao kOutra[] = {{9, 1, QStringLiteral("SIF")}};
    const LinhasLayout itens = {
        {{QStringLiteral("DESCRICAO"), QStringLiteral("ACEM")}, {QStringLiteral("PESO"), core::Decimal::parse(QStringLiteral("1.507")).toVariant()}},
        {{QStringLiteral("DESCRICAO"), QStringLiteral("PALETA")}, {QStringLiteral("PESO"), core::Decimal::parse(QStringLiteral("2.243")).toVariant()}},
        {{QStringLiteral("DESCRICAO"), QStringLiteral("CUPIM")}, {QStringLiteral("PESO"), core::Decimal::parse(QStringLiteral("0.119")).toVariant()}},
    };
    const struct {
        bool metodo;
        const char* peso1; // line 6 of sheet 1 as printed
        const char* peso2;
        int leiturasOutra;
    } casos[] = {
        // Under the method the weight's map stands ten columns right.
        {true, "              3,750", "              0,119", 2},
        {false, "    3,750", "    0,119", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo ? "method" : "other method");
        DescricaoLayout d;
        BandaLayout banda;
        banda.fonte = QStringLiteral("itens");
        banda.tipos = {{{}, kItem}};
        FolhaLayout folha;
        folha.primeiraLinha = 2;
        folha.linhas = 2;
        folha.somas = {QStringLiteral("PESO")};
        folha.ganchoRodape = QStringLiteral("conta");
        folha.blocosRodape = {
            {kFonteFolha, kPeso, QStringLiteral("metodo"), 10},
            {kFonteFolha, kPeso, QStringLiteral("!metodo")},
            {QStringLiteral("pe"), kFolha},
            {{}, kSif, {}, 2, QStringLiteral("sifs"), 6},
            {{}, kOutra, QStringLiteral("metodo+vias"), 0, QStringLiteral("outra"), 5},
        };
        banda.folha = folha;
        d.banda = banda;
        DadosLayout dados;
        dados.linhas.insert(banda.fonte, [&itens] { return itens; });
        int folhas = 0, leiturasSif = 0, leiturasOutra = 0;
        // The hook runs before the blocks: they read the sheet it counted.
        dados.ganchosLinha.insert(QStringLiteral("conta"), [&folhas](const PassoFolha&) { ++folhas; });
        dados.campos.insert(QStringLiteral("pe"), [&folhas](const QString& n) -> QVariant {
            return n == u"FOLHA" ? QVariant(QStringLiteral("F%1").arg(folhas)) : QVariant();
        });
        dados.linhas.insert(QStringLiteral("sifs"), [&leiturasSif] {
            ++leiturasSif;
            return LinhasLayout{{{QStringLiteral("SIF"), QStringLiteral("1388")}},
                                {{QStringLiteral("SIF"), QStringLiteral("2317")}},
                                {{QStringLiteral("SIF"), QStringLiteral("3104")}}};
        });
        dados.linhas.insert(QStringLiteral("outra"), [&leiturasOutra] {
            ++leiturasOutra;
            return LinhasLayout{{{QStringLiteral("SIF"), QStringLiteral("9")}}};
        });
        const bool metodo = c.metodo;
        dados.condicoes.insert(QStringLiteral("metodo"), [metodo] { return metodo; });
        dados.condicoes.insert(QStringLiteral("vias"), [] { return true; });
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 10;
        r.TamanhoQteColunas = 40;
        r.Abrir();
        EXPECT_EQ(ImprimeDescricao(r, d, dados), 2);
        const print::Document& doc = r.documento();
        ASSERT_EQ(doc.pageCount(), 2);
        const std::map<int, QString> folha1 = {{2, QStringLiteral("ACEM")},
                                               {3, QStringLiteral("PALETA")},
                                               {6, QString::fromLatin1(c.peso1)},
                                               {7, QStringLiteral("F1  VIAS")},
                                               {8, QStringLiteral("  1388  2317  3104")},
                                               {9, c.metodo ? QStringLiteral("9") : QString()}};
        const std::map<int, QString> folha2 = {{2, QStringLiteral("CUPIM")},
                                               {6, QString::fromLatin1(c.peso2)},
                                               {7, QStringLiteral("F2  VIAS")},
                                               {8, QStringLiteral("  1388  2317  3104")},
                                               {9, c.metodo ? QStringLiteral("9") : QString()}};
        for (int l = 1; l <= 10; ++l) {
            EXPECT_EQ(LayoutTest::linha(doc, 1, l), folha1.count(l) ? folha1.at(l) : QString()) << "sheet 1 line " << l;
            EXPECT_EQ(LayoutTest::linha(doc, 2, l), folha2.count(l) ? folha2.at(l) : QString()) << "sheet 2 line " << l;
        }
        // Each foot reads its list afresh; a list whose block does not hold is not read.
        EXPECT_EQ(leiturasSif, 2);
        EXPECT_EQ(leiturasOutra, c.leiturasOutra);
        r.Descartar();
    }
}

// A foot block naming a condition the member lacks is an error of the member.
TEST(MembroSoDeDados, AFootBlocksUnknownConditionIsAnError) {
    static const Posicao kPe[] = {{6, 1, QStringLiteral("\"PE\"")}};
    DescricaoLayout d;
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    FolhaLayout folha;
    folha.primeiraLinha = 2;
    folha.linhas = 2;
    folha.blocosRodape = {{QStringLiteral("pe"), kPe, QStringLiteral("metodo")}};
    banda.folha = folha;
    d.banda = banda;
    DadosLayout dados;
    dados.linhas.insert(banda.fonte, [] { return LinhasLayout{}; });
    dados.campos.insert(QStringLiteral("pe"), [](const QString&) { return QVariant(); });
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    r.TamanhoQteLinhas = 10;
    r.TamanhoQteColunas = 40;
    r.Abrir();
    EXPECT_THROW(ImprimeDescricao(r, d, dados), Exception);
    r.Descartar();
}

// The notex Ombrel box's two print maps as foot blocks at the window's
// column base (3): under method C the SIF label at 27/52, the list from
// 27/58 and the year at 33/150; under the other method the list from 28/52
// and the year at 34/135. Each SIF is a blank and the number, five columns
// after the one before; the map not in force prints nothing and reads no list.
TEST(MembroSoDeDados, TheBoxOfTheMethodInForcePrintsItsSifListAtTheColumnBase) {
    static const Posicao kAntesC[] = {{27, 52, QStringLiteral("\"S.I.F.\"")}};
    static const Posicao kSifC[] = {{27, 58, QStringLiteral("SIF")}};
    static const Posicao kDepoisC[] = {{33, 150, QStringLiteral("ANO")}};
    static const Posicao kSifOutro[] = {{28, 52, QStringLiteral("SIF")}};
    static const Posicao kDepoisOutro[] = {{34, 135, QStringLiteral("ANO")}};
    const struct {
        bool metodoC;
        std::map<int, QString> linhas;
        int leiturasC, leiturasOutro;
    } casos[] = {
        {true,
         {{27, QString(54, u' ') + QStringLiteral("S.I.F. 1388 2317 3104")}, {33, QString(152, u' ') + QStringLiteral("2026")}},
         1,
         0},
        {false,
         {{28, QString(55, u' ') + QStringLiteral("1388 2317 3104")}, {34, QString(137, u' ') + QStringLiteral("2026")}},
         0,
         1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodoC ? "method C" : "other method");
        const FolhaLayout::BlocoRodape blocos[] = {
            {QStringLiteral("quadro"), kAntesC, QStringLiteral("metodoC"), 3},
            {{}, kSifC, QStringLiteral("metodoC"), 3, QStringLiteral("sifsC"), 5},
            {QStringLiteral("quadro"), kDepoisC, QStringLiteral("metodoC"), 3},
            {{}, kSifOutro, QStringLiteral("!metodoC"), 3, QStringLiteral("sifsOutro"), 5},
            {QStringLiteral("quadro"), kDepoisOutro, QStringLiteral("!metodoC"), 3},
        };
        const bool metodoC = c.metodoC;
        const Condicoes condicoes{{QStringLiteral("metodoC"), [metodoC] { return metodoC; }}};
        const FonteDados quadro = [](const QString& n) { return n == u"ANO" ? QVariant(QStringLiteral("2026")) : QVariant(); };
        int leiturasC = 0, leiturasOutro = 0;
        const auto sifs = [] {
            return LinhasLayout{{{QStringLiteral("SIF"), QStringLiteral(" 1388")}},
                                {{QStringLiteral("SIF"), QStringLiteral(" 2317")}},
                                {{QStringLiteral("SIF"), QStringLiteral(" 3104")}}};
        };
        print::printtest::RecordingServices servicos;
        print::ScopedPrintServices escopo(servicos);
        print::RDprint r;
        r.TamanhoQteLinhas = 36;
        r.TamanhoQteColunas = 160;
        r.Abrir();
        for (const FolhaLayout::BlocoRodape& b : blocos)
            ImprimeBlocoRodape(r, b, quadro, [&] {
                ++(b.lista == u"sifsC" ? leiturasC : leiturasOutro);
                return sifs();
            }, condicoes);
        const print::Document& doc = r.documento();
        for (int l = 1; l <= 36; ++l)
            EXPECT_EQ(LayoutTest::linha(doc, 1, l), c.linhas.count(l) ? c.linhas.at(l) : QString()) << "line " << l;
        EXPECT_EQ(leiturasC, c.leiturasC);
        EXPECT_EQ(leiturasOutro, c.leiturasOutro);
        r.Descartar();
    }
}

// A widening block on the Bovanti guide's page (136 columns at 17 cpi): the
// year of issue in the page's pitch at 34/135 takes four columns and
// prints whole on a page widened to 138, a name that stops at the paper's edge
// (the consignee at 27/103, condensed) keeps the columns the widened page
// holds, and neither a cell whose condition fails nor a block left out
// widens the page further.
TEST(MembroSoDeDados, AWideningFootBlockTakesTheColumnsItsWholeTextsNeed) {
    static const Posicao kQuadro[] = {
        {27, 103, QStringLiteral("CONSIGNATARIO"), {}, print::comp17, {}, false, true},
        {31, 140, QStringLiteral("VIAS"), {}, print::comp17, QStringLiteral("vias")},
        {34, 135, QStringLiteral("ANO"), {}, print::normal},
    };
    static const Posicao kFora[] = {{35, 121, QStringLiteral("\"NAO SAI NESTE MAPA\""), {}, print::normal}};
    const QString nome = QStringLiteral("FRIGORIFICO SAO JOAQUIM DE ALIMENTOS DO BRASIL LTDA");
    const FonteDados quadro = [&nome](const QString& n) -> QVariant {
        if (n == u"CONSIGNATARIO") return nome;
        if (n == u"VIAS") return QStringLiteral("0000000000002");
        if (n == u"ANO") return QStringLiteral("2026");
        return {};
    };
    const Condicoes condicoes{{QStringLiteral("vias"), [] { return false; }},
                              {QStringLiteral("outro"), [] { return false; }}};
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo(servicos);
    print::RDprint r;
    r.TamanhoQteLinhas = 51;
    r.TamanhoQteColunas = 136;
    r.FonteTamanhoPadrao = print::S17cpp;
    r.Abrir();
    ImprimeBlocoRodape(r, {{}, kFora, QStringLiteral("outro"), 0, {}, 0, true}, quadro, {}, condicoes);
    ImprimeBlocoRodape(r, {{}, kQuadro, {}, 0, {}, 0, true}, quadro, {}, condicoes);
    EXPECT_EQ(r.TamanhoQteColunas, 138);
    const print::Document& doc = r.documento();
    const print::CharGrid& g = doc.page(0).grid();
    EXPECT_EQ(g.columns(), 138);
    EXPECT_TRUE(g.outside().empty());
    EXPECT_EQ(LayoutTest::linha(doc, 1, 27), QString(102, u' ') + nome.left(36));
    EXPECT_EQ(LayoutTest::linha(doc, 1, 31), QString());
    EXPECT_EQ(LayoutTest::linha(doc, 1, 35), QString());
    EXPECT_EQ(LayoutTest::linha(doc, 1, 34), QString(134, u' ') + QStringLiteral("2026"));
    r.Descartar();
}

} // namespace
} // namespace zelta::test
