// The dialog's full-style transit guides as data: each guide form's rows and
// columns, Brelton's wider observation and its columns shifted left.
#include "layouts/certframe/U_Impressao_Guia_Transito_Avulso_Glacen.h"

#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/print/RDprint.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

constexpr int kLinhasGlacen[8] = {36, 38, 40, 42, 44, 46, 49, 51};
constexpr ColunasRodape kColGlacen{30,  60, 80,  103, 122, 37,  107, 37,  107, 49,
                                   107, 37, 107, 49,  107, 104, 64,  101, 115, 150};
constexpr int kLinhasGlacenInedivel[8] = {35, 37, 39, 42, 44, 46, 48, 50};
constexpr ColunasRodape kColGlacenInedivel{30,  60, 80,  103, 122, 37,  107, 37,  107, 49,
                                           107, 36, 107, 49,  107, 104, 64,  101, 115, 150};
constexpr int kLinhasSorrada[8] = {29, 33, 35, 37, 39, 41, 43, 47};
constexpr ColunasRodape kColSorrada{30,  60, 85,  106, 132, 37, 107, 37,  107, 40,
                                    107, 34, 107, 49,  107, 85, 62,  101, 117, 150};
constexpr int kLinhasBrelton[8] = {33, 36, 38, 40, 42, 44, 46, 49};
constexpr ColunasRodape kColBrelton{25, 48, 75, 93, 122, 29, 90, 29, 90, 39, 90, 32, 90, 49, 90, 88, 40, 80, 90, 130};
constexpr int kLarguraBrelton = 131;
constexpr int kDeslocamentoBrelton = -7;

} // namespace

const MembroCompleto& MembroGuiaAvulsaGlacen() {
    static const MembroCompleto m = [] {
        MembroCompleto m = MembroAvulso(QStringLiteral("GLACEN"), true);
        m.comestivel = DescricaoAvulsa(
            m, DescricaoCompleta(m, 17, 18, {8, 80, 103, 122}, RodapeCompleto(kLinhasGlacen, kColGlacen)));
        m.naoComestivel = DescricaoAvulsa(
            m,
            DescricaoCompleta(m, 17, 17, {8, 80, 103, 122}, RodapeCompleto(kLinhasGlacenInedivel, kColGlacenInedivel)));
        return m;
    }();
    return m;
}

const MembroCompleto& MembroGuiaAvulsaGlacenSorrada() {
    static const MembroCompleto m = [] {
        MembroCompleto m = MembroAvulso(QStringLiteral("GLACEN"), true);
        m.comestivel = DescricaoAvulsa(
            m, DescricaoCompleta(m, 17, 12, {8, 85, 106, 130}, RodapeCompleto(kLinhasSorrada, kColSorrada)));
        m.naoComestivel = m.comestivel;
        return m;
    }();
    return m;
}

const MembroCompleto& MembroGuiaAvulsaGlacenPelorra() {
    static const MembroCompleto m = [] {
        MembroCompleto m = MembroAvulso(QStringLiteral("GLACEN"), false, QStringLiteral("/*PRG#8275*/"));
        m.comestivel = DescricaoAvulsa(m, DescricaoGlacenComestivel(m));
        m.naoComestivel = m.comestivel;
        return m;
    }();
    return m;
}

const MembroCompleto& MembroGuiaAvulsaBrelton() {
    static const MembroCompleto m = [] {
        MembroCompleto m = MembroAvulso(QStringLiteral("MARVESTA"));
        m.comestivel = DescricaoAvulsa(m,
                                       DescricaoCompleta(m, 17, 14, {8, 75, 93, 115},
                                                         RodapeCompleto(kLinhasBrelton, kColBrelton), kLarguraBrelton),
                                       kDeslocamentoBrelton);
        m.naoComestivel = m.comestivel;
        return m;
    }();
    return m;
}

void ImprimeGuiaTransitoAvulsoGlacen(DialogoAvulso* forma) {
    ImprimeCertificadoAvulsoCompleto(forma, MembroGuiaAvulsaGlacen());
}
void ImprimeGuiaTransitoAvulsoGlacenSorrada(DialogoAvulso* forma) {
    ImprimeCertificadoAvulsoCompleto(forma, MembroGuiaAvulsaGlacenSorrada());
}
void ImprimeGuiaTransitoAvulsoGlacenPelorra(DialogoAvulso* forma) {
    ImprimeCertificadoAvulsoCompleto(forma, MembroGuiaAvulsaGlacenPelorra());
}
void ImprimeGuiaTransitoAvulsoBrelton(DialogoAvulso* forma) {
    // The dialog gives the guide 44 lines; its footer prints the copies on
    // row 46 and the place and date on row 49, which the page must take.
    print::RDprint& r = (**forma).RDprint1;
    r.TamanhoQteLinhas = std::max(r.TamanhoQteLinhas, kLinhasBrelton[7]);
    ImprimeCertificadoAvulsoCompleto(forma, MembroGuiaAvulsaBrelton());
}

} // namespace zelta::layouts
