// The sanitary certificates of the Glacen plants, as layout descriptions of the full-style family.
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"

namespace zelta::layouts {

namespace {

// Rows A to H of the footer and the columns of each row's cells.
struct Colunas {
    int notas, serie, peso, quantidade, graus;
    int pontoEmbarque, remetente, marca, consignatario, origem, embarcador, placa, destino;
    int hora, lacre, vias, cidade, dia, mes, ano;
};

std::vector<Posicao> rodape(const int (&l)[8], const Colunas& c) {
    return {CelulaRodape(l[0], c.notas, "NOTAS"),
            CelulaRodape(l[0], c.serie, "SERIE"),
            CelulaRodape(l[0], c.peso, "PESO_FOLHA"),
            CelulaRodape(l[0], c.quantidade, "QUANTIDADE_FOLHA"),
            CelulaRodape(l[0], c.graus, "GRAUS"),
            CelulaRodape(l[1], c.pontoEmbarque, "PONTO_EMBARQUE"),
            CelulaRodape(l[1], c.remetente, "REMETENTE"),
            CelulaRodape(l[2], c.marca, "MARCA"),
            CelulaRodape(l[2], c.consignatario, "CONSIGNATARIO"),
            CelulaRodape(l[3], c.origem, "ORIGEM"),
            CelulaRodape(l[3], c.embarcador, "EMBARCADOR"),
            CelulaRodape(l[4], c.placa, "PLACA"),
            CelulaRodape(l[4], c.destino, "DESTINO"),
            CelulaRodape(l[5], c.hora, "HORA_LACRE"),
            CelulaRodape(l[5], c.lacre, "NUMERO_LACRE"),
            CelulaRodape(l[6], c.vias, "VIAS"),
            CelulaRodape(l[7], c.cidade, "CIDADE"),
            CelulaRodape(l[7], c.dia, "DIA"),
            CelulaRodape(l[7], c.mes, "MES"),
            CelulaRodape(l[7], c.ano, "ANO")};
}

constexpr int kLinhasComestivel[8] = {35, 37, 39, 41, 43, 45, 47, 50};
constexpr int kLinhasNaoComestivel[8] = {34, 36, 38, 40, 42, 45, 47, 49};
constexpr int kLinhasSorrada[8] = {29, 33, 35, 37, 39, 41, 43, 47};
constexpr Colunas kColComestivel{30, 60, 80, 103, 122, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 99, 64, 101, 115, 150};
constexpr Colunas kColNaoComestivel{30, 60, 78, 100, 120, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 95, 62, 101, 115, 150};

DescricaoLayout glacenComestivel(MembroCompleto& m) {
    return DescricaoCompleta(m, 16, 18, {8, 80, 103, 122}, rodape(kLinhasComestivel, kColComestivel));
}

DescricaoLayout sorrada(MembroCompleto& m, int colCidade) {
    Colunas c{30, 60, 85, 106, 132, 37, 106, 37, 106, 40, 106, 34, 106, 49, 106, 85, colCidade, 101, 117, 150};
    return DescricaoCompleta(m, 17, 12, {8, 85, 106, 130}, rodape(kLinhasSorrada, c));
}

} // namespace

const MembroCompleto& MembroCertificadoGlacen() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = glacenComestivel(m);
        m.naoComestivel =
            DescricaoCompleta(m, 19, 14, {8, 78, 100, 119}, rodape(kLinhasNaoComestivel, kColNaoComestivel));
        m.dataDoRelatorio = true;
        m.tagSelect = QStringLiteral("/*PRG# 6111*/");
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoGlacenSorrada() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = sorrada(m, 64);
        m.naoComestivel = sorrada(m, 62);
        m.campoPlaca = QStringLiteral("PLACA_VEICULO");
        m.tagSelect = QStringLiteral("/*PRG# 6111*/");
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoGlacenPelorra() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = glacenComestivel(m);
        m.naoComestivel = m.comestivel;
        m.tagSelect = m.tagUpdate = QStringLiteral("/*PRG# 8274*/");
        return m;
    }();
    return m;
}

void ImprimeCertificadoSanitarioGlacen(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroCertificadoGlacen());
}
void ImprimeCertificadoSanitarioGlacenSorrada(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroCertificadoGlacenSorrada());
}
void ImprimeCertificadoSanitarioGlacenPelorra(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroCertificadoGlacenPelorra());
}

} // namespace zelta::layouts
