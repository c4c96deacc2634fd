// The sanitary certificates of the Glacen plants, as data of the full-style engine.
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"

namespace zelta::layouts {

namespace {

using C = CampoRodape;

// Rows A to H of the footer and the columns of each row's cells.
struct Colunas {
    int notas, serie, peso, quantidade, graus;
    int pontoEmbarque, remetente, marca, consignatario, origem, embarcador, placa, destino;
    int hora, lacre, vias, cidade, dia, mes, ano;
};

std::vector<CelulaRodape> rodape(const int (&l)[8], const Colunas& c) {
    return {{l[0], c.notas, C::Notas},         {l[0], c.serie, C::Serie},
            {l[0], c.peso, C::PesoPagina},     {l[0], c.quantidade, C::QuantidadePagina},
            {l[0], c.graus, C::Graus},         {l[1], c.pontoEmbarque, C::PontoEmbarque},
            {l[1], c.remetente, C::Remetente}, {l[2], c.marca, C::Marca},
            {l[2], c.consignatario, C::Consignatario}, {l[3], c.origem, C::Origem},
            {l[3], c.embarcador, C::Embarcador}, {l[4], c.placa, C::Placa},
            {l[4], c.destino, C::Destino},     {l[5], c.hora, C::HoraLacre},
            {l[5], c.lacre, C::NumeroLacre},   {l[6], c.vias, C::Vias},
            {l[7], c.cidade, C::Cidade},       {l[7], c.dia, C::Dia},
            {l[7], c.mes, C::Mes},             {l[7], c.ano, C::Ano}};
}

GeometriaCompleta geometria(int F, int P, std::array<int, 4> itens, const int (&linhas)[8], const Colunas& c) {
    GeometriaCompleta g;
    g.F = F;
    g.P = P;
    g.colDescricao = itens[0];
    g.colPeso = itens[1];
    g.colQuantidade = itens[2];
    g.colNatureza = itens[3];
    g.rodape = rodape(linhas, c);
    return g;
}

constexpr int kLinhasComestivel[8] = {35, 37, 39, 41, 43, 45, 47, 50};
constexpr int kLinhasNaoComestivel[8] = {34, 36, 38, 40, 42, 45, 47, 49};
constexpr int kLinhasSorrada[8] = {29, 33, 35, 37, 39, 41, 43, 47};
constexpr Colunas kColComestivel{30, 60, 80, 103, 122, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 99, 64, 101, 115, 150};
constexpr Colunas kColNaoComestivel{30, 60, 78, 100, 120, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 95, 62, 101, 115, 150};

GeometriaCompleta glacenComestivel() { return geometria(16, 18, {8, 80, 103, 122}, kLinhasComestivel, kColComestivel); }

GeometriaCompleta sorrada(int colCidade) {
    Colunas c{30, 60, 85, 106, 132, 37, 106, 37, 106, 40, 106, 34, 106, 49, 106, 85, colCidade, 101, 117, 150};
    return geometria(17, 12, {8, 85, 106, 130}, kLinhasSorrada, c);
}

} // namespace

const MembroCompleto& MembroCertificadoGlacen() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = glacenComestivel();
        m.naoComestivel = geometria(19, 14, {8, 78, 100, 119}, kLinhasNaoComestivel, kColNaoComestivel);
        m.dataDoRelatorio = true;
        m.tagSelect = QStringLiteral("/*PRG# 6111*/");
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoGlacenSorrada() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = sorrada(64);
        m.naoComestivel = sorrada(62);
        m.campoPlaca = QStringLiteral("PLACA_VEICULO");
        m.tagSelect = QStringLiteral("/*PRG# 6111*/");
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoGlacenPelorra() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = m.naoComestivel = glacenComestivel();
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
