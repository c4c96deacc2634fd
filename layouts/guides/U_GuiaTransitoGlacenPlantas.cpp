// The transit guides of the GlacenSorrada and GlacenPelorra plants and of
// Brelton: the Glacen guide's mechanism with their own positions.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"

namespace zelta::layouts {

namespace {

// The year of the last sheet of an edible guide stands two columns left
// when the company prints its own certificate data.
void anoDaGuia(std::vector<Posicao>& rodape, int linha, bool comestivel) {
    if (!comestivel) {
        rodape.push_back(CelulaRodape(linha, 150, "ANO"));
        return;
    }
    rodape.push_back(CelulaRodape(linha, 150, "ANO", QStringLiteral("!") + kUltimaFolha));
    rodape.push_back(CelulaRodape(linha, 150, "ANO", kUltimaFolha + QStringLiteral("+!") + kDadosCertificado));
    rodape.push_back(CelulaRodape(linha, 148, "ANO", kUltimaFolha + u'+' + kDadosCertificado));
}

// A guide's footer rows A to H with its columns, the year by anoDaGuia.
std::vector<Posicao> rodapeGuia(const int (&l)[8], const ColunasRodape& c, bool comestivel) {
    std::vector<Posicao> r = RodapeCompleto(l, c);
    r.pop_back();
    anoDaGuia(r, l[7], comestivel);
    return r;
}

constexpr int kLinhasSorrada[8] = {29, 33, 35, 37, 39, 41, 43, 47};
constexpr int kLinhasPelorra[8] = {35, 37, 39, 41, 43, 45, 47, 50};
constexpr ColunasRodape kColPelorra{30, 60, 80, 103, 122, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 99, 64, 101, 115, 150};

DescricaoLayout sorrada(MembroCompleto& m, bool comestivel) {
    const ColunasRodape c{30, 60, 85, 106, 132, 37, 107, 37, 107, 40, 107, comestivel ? 34 : 37, 107,
                          49, 107, 85, 64, 101, 117, 150};
    return DescricaoCompleta(m, 17, 12, {8, 85, 106, 130}, rodapeGuia(kLinhasSorrada, c, comestivel));
}

DescricaoLayout pelorra(MembroCompleto& m, bool comestivel) {
    return DescricaoCompleta(m, 16, 18, {8, 80, 103, 122}, rodapeGuia(kLinhasPelorra, kColPelorra, comestivel));
}

// Brelton: its own page, 14 items from row 17 at the design's columns less
// 7, lines of 131, the footer down to row 49: the page, set to 48 lines,
// takes the date line's row too, which it would otherwise lose.
DescricaoLayout brelton(MembroCompleto& m) {
    std::vector<Posicao> rodape = {
        CelulaRodape(33, 18, "NOTAS"),          CelulaRodape(33, 41, "SERIE"),
        CelulaRodape(33, 68, "PESO_FOLHA"),     CelulaRodape(33, 86, "QUANTIDADE_FOLHA"),
        CelulaRodape(33, 115, "GRAUS"),         CelulaRodape(36, 22, "PONTO_EMBARQUE"),
        CelulaRodape(36, 83, "REMETENTE"),      CelulaRodape(38, 22, "MARCA"),
        CelulaRodape(38, 83, "CONSIGNATARIO"),  CelulaRodape(40, 32, "ORIGEM"),
        CelulaRodape(40, 83, "EMBARCADOR"),     CelulaRodape(42, 25, "PLACA"),
        CelulaRodape(42, 83, "DESTINO"),        CelulaRodape(44, 42, "HORA_LACRE"),
        CelulaRodape(44, 83, "NUMERO_LACRE"),   CelulaRodape(46, 81, "VIAS"),
        CelulaRodape(49, 33, "CIDADE"),         CelulaRodape(49, 73, "DIA"),
        CelulaRodape(49, 83, "MES"),            CelulaRodape(49, 123, "ANO"),
    };
    m.pagina = PaginaLayout{LinhasNecessarias(48, {rodape}), 136, print::Oito, print::S17cpp, {}};
    return DescricaoCompleta(m, 17, 14, {1, 68, 86, 108}, std::move(rodape), 131);
}

} // namespace

const MembroCompleto& MembroGuiaGlacenSorrada() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = sorrada(m, true);
        m.naoComestivel = sorrada(m, false);
        m.campoPlaca = QStringLiteral("PLACA_VEICULO");
        m.marcaPorItem = false;
        return m;
    }();
    return m;
}

const MembroCompleto& MembroGuiaGlacenPelorra() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = pelorra(m, true);
        m.naoComestivel = pelorra(m, false);
        m.marcaPorItem = false;
        m.tagSelect = m.tagUpdate = QStringLiteral("/*PRG# 8273*/");
        return m;
    }();
    return m;
}

const MembroCompleto& MembroGuiaBrelton() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = brelton(m);
        m.naoComestivel = brelton(m);
        m.marcaPorItem = false;
        m.dataDoRelatorio = true;
        m.paginaAntesDoTeste = true;
        return m;
    }();
    return m;
}

void ImprimeGuiaTransitoGlacenSorrada(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroGuiaGlacenSorrada());
}
void ImprimeGuiaTransitoGlacenPelorra(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroGuiaGlacenPelorra());
}
void ImprimeGuiaTransitoBrelton(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroGuiaBrelton());
}

} // namespace zelta::layouts
