// The sanitary certificates of the Glacen plants, as layout descriptions of the full-style family.
#include "layouts/DescricaoLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"

namespace zelta::layouts {

namespace {

constexpr int kLinhasComestivel[8] = {35, 37, 39, 41, 43, 45, 47, 50};
constexpr int kLinhasNaoComestivel[8] = {34, 36, 38, 40, 42, 45, 47, 49};
constexpr int kLinhasSorrada[8] = {29, 33, 35, 37, 39, 41, 43, 47};
// The two column sets differ in five places only: 80, 103, 122, 99 and 64 on the edible sheet are
// 78, 100, 120, 95 and 62 on the inedible one.
constexpr ColunasRodape kColComestivel{30, 60, 80, 103, 122, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 99, 64, 101, 115, 150};
constexpr ColunasRodape kColNaoComestivel{30, 60, 78, 100, 120, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 95, 62, 101, 115, 150};

} // namespace

DescricaoLayout DescricaoGlacenComestivel(MembroCompleto& m) {
    // The item columns 80 and 103 repeat the footer's third and fourth, so what the footer prints
    // there lines up with the items; move both together. The inedible pair is 78 and 100,
    // Sorrada's 85 and 106.
    return DescricaoCompleta(m, 16, 18, {8, 80, 103, 122}, RodapeCompleto(kLinhasComestivel, kColComestivel));
}

DescricaoLayout DescricaoGlacenNaoComestivel(MembroCompleto& m) {
    return DescricaoCompleta(m, 19, 14, {8, 78, 100, 119}, RodapeCompleto(kLinhasNaoComestivel, kColNaoComestivel));
}

// One geometry serves both Sorrada sheets: only the city column is passed in, 64 for the edible
// sheet and 62 for the inedible one.
DescricaoLayout DescricaoGlacenSorrada(MembroCompleto& m, int colCidade) {
    ColunasRodape c{30, 60, 85, 106, 132, 37, 106, 37, 106, 40, 106, 34, 106, 49, 106, 85, colCidade, 101, 117, 150};
    return DescricaoCompleta(m, 17, 12, {8, 85, 106, 130}, RodapeCompleto(kLinhasSorrada, c));
}

const MembroCompleto& MembroCertificadoGlacen() {
    // Built once, on the first call, and shared as a const object by later prints, so settings for
    // one print alone cannot go in here.
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = DescricaoGlacenComestivel(m);
        m.naoComestivel = DescricaoGlacenNaoComestivel(m);
        m.dataDoRelatorio = true;
        m.tagSelect = QStringLiteral("/*PRG# 6111*/");
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoGlacenSorrada() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = DescricaoGlacenSorrada(m, 64);
        m.naoComestivel = DescricaoGlacenSorrada(m, 62);
        m.campoPlaca = QStringLiteral("PLACA_VEICULO");
        m.tagSelect = QStringLiteral("/*PRG# 6111*/");
        return m;
    }();
    return m;
}

const MembroCompleto& MembroCertificadoGlacenPelorra() {
    static const MembroCompleto m = [] {
        MembroCompleto m;
        m.comestivel = DescricaoGlacenComestivel(m);
        // Pelorra has no inedible geometry of its own: the finished edible description is copied,
        // so this line must follow the one that builds it.
        m.naoComestivel = m.comestivel;
        m.tagSelect = m.tagUpdate = QStringLiteral("/*PRG# 8274*/");
        return m;
    }();
    return m;
}

void ImprimeCertificadoSanitarioGlacen(TF_CertificadoInspecao** forma) {
    // Both pointers are followed without a test: the caller must pass an existing window.
    ImprimeCertificadoCompleto(**forma, MembroCertificadoGlacen());
}
void ImprimeCertificadoSanitarioGlacenSorrada(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroCertificadoGlacenSorrada());
}
void ImprimeCertificadoSanitarioGlacenPelorra(TF_CertificadoInspecao** forma) {
    ImprimeCertificadoCompleto(**forma, MembroCertificadoGlacenPelorra());
}

} // namespace zelta::layouts
